#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/webdb.h"

namespace orvane::app {

// The running program's version and the newer versions on the vendor's web
// database. Versions are dotted numbers compared number by number, so 26.10 is
// newer than 26.6.
class TControllerZVVersao {
 public:
  // The executable's version: 1 gives the major number, 2 major and minor, 3
  // major, minor and release, 4 all four numbers; any other value is empty.
  static std::string GetBuildInfo(int valor);
  static std::string NuVersao() { return GetBuildInfo(4); }
  static std::string NmVersao() { return "Orvane " + NuVersao(); }
  // Replaces the executable's four-number version for the whole process (the
  // update tests run "older" and "newer" programs); empty restores the build's.
  static void setVersaoExecutavel(std::string versao);

  // <0, 0, >0 as `a` is older than, equal to or newer than `b`. Missing parts
  // count as 0; a part that is not a number compares as text after the numbers.
  static int CompararVersoes(std::string_view a, std::string_view b);

  // The newest available version (status 3) newer than the running one, or an
  // empty text. Errors of the web database reach the caller, and so does an
  // available row whose number is not a version (one to four numbers).
  static std::string UltimaVersaoDisponivel(platform::db::WebConnection& consite);
  static bool HaVersaoNova(const std::string& nuversao);
  static bool HaAtualizacaoObrigatoria(platform::db::WebConnection& consite);
  // The same on the session's web connection.
  static std::string UltimaVersaoDisponivel();
  static bool HaAtualizacaoObrigatoria();

  // The version catalogue of the company database.
  static std::int32_t RegistrarVersao(const std::string& nuversao);
  static void RegistroAvisoUsuario(std::int32_t cdusuario, const std::string& nuversao);
  static bool JaAvisouUsuario(std::int32_t cdusuario, const std::string& nuversao);
};

}  // namespace orvane::app

#pragma once
#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace orvane::persistence {

// Questions about the database's own catalogue, and reading or setting a generator.
// Table and column names are compared upper-cased and bound as parameters.
class TInterbase {
 public:
  static bool ExisteTabela(const std::string& tbl);
  static bool ExisteCampoNaTabela(const std::string& tbl, const std::string& nmcampo);
  static bool ExisteCampoNaTabela(platform::db::Connection& con, const std::string& tbl, const std::string& nmcampo);
  static std::string FirebirdNomeTipoDadosCampo(const std::string& tbl, const std::string& nmcampo);
  static std::string FirebirdCampoChavePrimaria(const std::string& tbl);
  static std::string NomeCampoIndice(const std::string& erro);
  static std::int64_t ObterValorGenerator(const std::string& nmgenerator);
  static void AlteraValorGenerator(const std::string& nmgenerator, const std::string& nugenerator);
  // True when RDB$GENERATORS has the generator.
  static bool ExisteGenerator(const std::string& nmgenerator);
};

}  // namespace orvane::persistence

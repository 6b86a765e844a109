#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::platform::db {
class Connection;
}

namespace orvane::reports {

// A report definition as an SQL script (".rep"): the delete of the row and the
// inserts that recreate it, column for column, in another database. Every text
// goes through the one quoting helper, numbers take a point, dates the
// mm/dd/yyyy forms of the database, the audit columns are "1"; the file is UTF-8.
class TScriptReport {
 public:
  // The script of the rows of `tabela` ("REPORT" or "REPORTUSER", any case)
  // numbered `codigo` (those of the session's company for REPORTUSER).
  static std::string Texto(const std::string& tabela, std::int64_t codigo);
  // The file name of the export in `pasta`: upper-case table, a blank, the number, ".rep".
  static std::filesystem::path Arquivo(const std::filesystem::path& pasta, const std::string& tabela,
                                       std::int64_t codigo);
  // Asks the person for a folder and writes the script there; false (and
  // nothing written) when the person gives none.
  static bool Exportar(const std::string& tabela, std::int64_t codigo);

  // The text of a .rep file: UTF-8, or Windows-1252 for files written before
  // the scripts were UTF-8.
  static std::string Ler(const std::filesystem::path& arquivo);
  // Runs the statements of a script in one transaction of `con` (all or
  // nothing); semicolons and line breaks inside literals belong to them.
  static void Executar(platform::db::Connection& con, const std::string& script);
};

}  // namespace orvane::reports

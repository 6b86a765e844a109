#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

// One statement of a statement list: the text shown to the person (and kept in
// scripts) and what is executed: `sql` with bound `params`, or the text itself
// when `sql` is empty.
struct SqlCommand {
  std::string text;
  std::string sql;
  platform::db::Params params;
};

// The INSERT of a new record with its audit columns set at `agora`, as a
// statement of a list: the record's text for the person and the statement run
// with bound values.
template <class R>
SqlCommand ComandoInsercao(R& registro, core::DateTime agora) {
  registro.AtribuirInsercao(agora);
  std::string texto = registro.Insert(true);
  return SqlCommand{std::move(texto), registro.SQLInsert(), registro.AllParams()};
}

// A list of SQL statements run as one script on the company connection. A
// failing statement rolls its transaction back, shows "Erro na instrução SQL."
// with the choice of viewing the statement, and ends the work with the silent
// abort (core::Abort).
class TCmdSQLList {
 public:
  void Adicionar(std::string asql);
  void Adicionar(SqlCommand command);
  int Count() const { return static_cast<int>(fsql.size()); }
  const std::vector<SqlCommand>& statements() const { return fsql; }

  // `bostep` false: every statement in one transaction (DDL is refused);
  // true: one transaction per statement, each committed before the next.
  // False for an empty list; true after a complete run (the list is then empty).
  bool ExecutaScript(bool bostep = false, bool bosilencioso = false);
  // Every statement in the caller's transaction (DDL is refused); the list stays.
  void Executar(platform::db::Transaction& tr) const;
  std::string GerarListaString() const;
  // Asks for a file name and writes the statements, one a line.
  void SaveToFile() const;

  // One statement in its own transaction.
  static bool Exec(const std::string& value);
  static bool Exec(const SqlCommand& command);
  static bool ExecParams(const std::string& text, const std::string& sql, const platform::db::Params& params) {
    return Exec(SqlCommand{text, sql, params});
  }

  static std::string NomeTemporario();
  static std::string NomeTblTemp();
  // A file of `pasta` named as NomeTemporario names and not there yet, so a new
  // export never writes over an earlier one.
  static std::filesystem::path NomeArquivoLivre(const std::filesystem::path& pasta, const std::string& extensao,
                                                const std::function<std::string()>& nome = NomeTemporario);
  static void InsertTbl();
  static void InsertField();
  static void RelacionarTabelaCampo();

 private:
  [[noreturn]] static void fail(const std::string& shownStatement, const std::string& wholeText,
                                const std::string& dbMessage);
  std::vector<SqlCommand> fsql;
};

}  // namespace orvane::persistence

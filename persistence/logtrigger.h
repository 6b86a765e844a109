#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::core {
class Interaction;
}
namespace orvane::platform::db {
class Connection;
}

namespace orvane::persistence {

// Generates the Firebird scripts of the audit triggers: after every insert,
// update and delete of an audited table <t>, a row goes into log<t> with the
// database user, the kind of operation ("I", "U", "D", or "B" for a blob row),
// the row (or its changed columns) as a JSON text {"<t>":{"COLUMN":"value",...}},
// the database version and the server time. Text values are escaped by the
// stored function orvane_json_str, which the combined script "log.sql" creates
// first.
//
// The operations without a connection use the session's company database and
// person; the overloads that take them are for callers without a session.
class TLogTriggerBase {
 public:
  TLogTriggerBase(const std::filesystem::path& adiretorio, const std::string& atabela);
  // `atabela` must be a plain SQL identifier (std::invalid_argument otherwise).
  TLogTriggerBase(platform::db::Connection& connection, const std::filesystem::path& adiretorio,
                  const std::string& atabela);
  ~TLogTriggerBase();
  TLogTriggerBase(const TLogTriggerBase&) = delete;
  TLogTriggerBase& operator=(const TLogTriggerBase&) = delete;

  // Reads the table's columns (position order) and primary-key columns from the
  // database catalogue, names and type names trimmed (names in upper case).
  void ListarFieldTypeKey();

  static bool tipoBlob(std::string_view atipo);
  static bool tipoInteiro(std::string_view atipo);  // numeric columns
  static bool tipoDate(std::string_view atipo);
  static bool tipoString(std::string_view atipo);

  bool tabelaDetalhe() const;
  // The master of a detail table ("itpedido" -> "pedido"); meaningful only when tabelaDetalhe().
  std::string NomeTabelaMaster() const;
  // "cdempresa," or "<aprefixo>.cdempresa,".
  std::string AplicarCDEmpresa(std::string_view aprefixo) const;
  // "cd<master>," (optionally prefixed) for a detail table, empty otherwise.
  std::string AplicarCDMaster(std::string_view aprefixo) const;
  // True when `atabela` (a table name, any case) is a table of the database.
  bool TabelaExiste(const std::string& atabela);

  const std::filesystem::path& Directory() const { return fDirectory; }
  const std::string& Table() const { return fTable; }
  const std::vector<std::string>& Fields() const { return fField; }
  const std::vector<std::string>& Types() const { return fType; }
  const std::vector<std::string>& Keys() const { return fkey; }
  const std::vector<std::string>& KeyTypes() const { return fkeyType; }

 protected:
  // True for a binary (not text) blob column: it stays out of the JSON text.
  bool blobBinario(std::size_t i) const;
  bool chave(const std::string& campo) const;
  // The SQL expression that gives column `i` of `aprefixo` (new/old) as JSON string content.
  std::string valorJson(std::size_t i, std::string_view aprefixo) const;
  // Saves the lines as `nome` in the output folder (UTF-8, CR LF) and returns them joined.
  std::string Salvar(const std::vector<std::string>& linhas, const std::string& nome) const;

  platform::db::Connection& connection_;
  std::filesystem::path fDirectory;
  std::string fTable;
  std::vector<std::string> fField;
  std::vector<std::string> fType;
  std::vector<int> fSubType;  // blob sub-type of each column (1 = text)
  std::vector<std::string> fkey;
  std::vector<std::string> fkeyType;
};

// The insert trigger (atpop "new") or the delete trigger (atpop "old").
class TLogTriggerJsonInsert : public TLogTriggerBase {
 public:
  TLogTriggerJsonInsert(platform::db::Connection& connection, const std::filesystem::path& adiretorio,
                        const std::string& atabela, const std::string& atpop);

  // Builds the script, saves it as "<atabela> insert.sql" or "<atabela> delete.sql"
  // in `adiretorio` (overwriting) and returns its text.
  static std::string Executar(const std::filesystem::path& adiretorio, const std::string& atabela,
                              const std::string& atpop);
  static std::string Executar(platform::db::Connection& connection, const std::filesystem::path& adiretorio,
                              const std::string& atabela, const std::string& atpop);

  std::string Gerar();

 private:
  std::string ftpop;
};

// The update trigger.
class TLogTriggerJsonUpdate : public TLogTriggerBase {
 public:
  TLogTriggerJsonUpdate(platform::db::Connection& connection, const std::filesystem::path& adiretorio,
                        const std::string& atabela);

  // Builds the script, saves it as "<atabela> update.sql" in `adiretorio` and returns its text.
  static std::string Executar(const std::filesystem::path& adiretorio, const std::string& atabela);
  static std::string Executar(platform::db::Connection& connection, const std::filesystem::path& adiretorio,
                              const std::string& atabela);

  std::string Gerar();
};

// Writes the trigger scripts of the audited tables into a folder the person chooses.
class TLogTrigger {
 public:
  // Asks for a folder; false when the person cancels (nothing written). Otherwise
  // writes three scripts per table and "log.sql" (the stored function, then the
  // update, insert and delete scripts of every table), shows "Arquivos gerados."
  // and returns true.
  static bool ExecutarLista();
  static bool ExecutarLista(platform::db::Connection& connection, core::Interaction& interaction);
  // The same for another list of tables.
  static bool ExecutarLista(platform::db::Connection& connection, core::Interaction& interaction,
                            const std::vector<std::string>& tabelas);

  // The audited tables, in the order the scripts are written.
  static const std::vector<std::string>& Tabelas();
  // Script (SET TERM form, CR LF) that creates or replaces orvane_json_str.
  static std::string FuncaoJson();
};

}  // namespace orvane::persistence

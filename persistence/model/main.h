#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/classe/aviso_tabela.h"
#include "persistence/model/instalacao.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::persistence {

// The web-database account and database.
inline constexpr std::string_view kWebUser = "orvane";
inline constexpr std::string_view kWebDatabase = "orvane_bd";

// The main data module: the company database connection (`confire`), the
// vendor's web database (`consite`), the lock-timeout setting and the lookup
// datasets forms open by table key. One instance for the life of the program.
// An open lookup dataset is read again when a table it reads is announced as
// changed (persistence/classe/aviso_tabela.h), so every form's list of that
// table shows the rows saved meanwhile.
class Tdtmmain {
 public:
  // Reads the web-database settings and the lock timeout of the installation.
  Tdtmmain();
  // Closes the lookup datasets and `confire`.
  ~Tdtmmain();
  Tdtmmain(const Tdtmmain&) = delete;
  Tdtmmain& operator=(const Tdtmmain&) = delete;

  platform::db::Connection confire;
  platform::db::WebConnection consite;

  // What `consite` connects with; an empty host means not configured.
  const platform::db::WebConnectionSettings& consiteSettings() const { return consiteSettings_; }
  int lockTimeoutSeconds() const { return lockTimeoutSeconds_; }
  void setLockTimeoutSeconds(int seconds);

  // The lookup dataset "cds" + key + suffix on `confire` (names compare
  // without regard to case), created on first use with the lookup text of the
  // key and (re)opened: with an operator the text is built again and the
  // dataset reopened; without one an open dataset is refreshed. The filter
  // clause (`field` `op` `value`) is added for the keys that take one; the
  // field must be a column name, the operator a comparison ("=", "<>", "<",
  // ">", "<=", ">=", "!="), and the value reaches SQL as a literal only: quoted
  // for a "bo" field, otherwise a number, an already quoted literal, or quoted.
  // Needs the session (company code and table catalogue).
  platform::db::Query& RetornarDataSourceTabela(const std::string& key, const std::string& value = {},
                                                const std::string& field = {}, const std::string& op = {},
                                                const std::string& suffix = {});
  // Whether `dataset` is one of the lookup datasets (which follow their tables).
  bool listaCompartilhada(const platform::db::Dataset* dataset) const;
  // The lookup text for a key, as RetornarDataSourceTabela uses it.
  static std::string TextoTabela(const std::string& key, const std::string& value, const std::string& field,
                                 const std::string& op);
  // A sales form's payment-terms and collection-type lists: the customer's own
  // when `cdcliente` restricts them, every sales one otherwise; a list already
  // holding that text is not read again.
  static void ListasDoCliente(platform::db::Query& condpagto, platform::db::Query& tpcobranca, std::int64_t cdcliente,
                              bool restringeCondpagto, bool restringeTpcobranca);

  // Filters a dataset of municipalities by state ("cduf=<n>", "cduf is null" for 0).
  static void Municipio_Filtro_(std::int64_t cduf, platform::db::Dataset& cds);
  // Filters a dataset of correction-letter items by group ("... is null" for an empty code).
  static void Carta_correcao_cte_Filtro(const std::string& acodigo, platform::db::Dataset& cds);

  // What to do when `confire` lost its connection (`error` of kind
  // ConnectionLost): asks the person; Yes reconnects and returns (the caller
  // repeats its work; a failing reconnect throws its DbError), No goes offline
  // by aborting the current work (core::Abort), Cancel or any other answer
  // makes the work fail with `error`. Errors of other kinds are rethrown at once.
  void confireRecover(const platform::db::DbError& error, core::Interaction& person);
  // The same, asking through the session's person.
  void confireRecover(const platform::db::DbError& error);

 private:
  platform::db::WebConnectionSettings consiteSettings_;
  int lockTimeoutSeconds_ = kDefaultLockTimeoutSeconds;
  // Declared after `confire`, so the datasets go first.
  std::map<std::string, std::unique_ptr<platform::db::Query>> lookups_;
  // Reads the open lookups of a changed table again; declared last, so it
  // stops before the datasets go.
  std::unique_ptr<OuvinteDeTabelas> ouvinte_;
};

inline constexpr std::string_view kTextoConexaoPerdida =
    "Conexão com o banco de dados perdida.\r\nClique em:\r\n Sim para CONECTAR NOVAMENTE\r\n"
    " Não para modo Off-line\r\n Cancelar para abortar";
inline constexpr std::string_view kCaptionBancoDados = "Banco de Dados";

// The process-wide main data module (installed by the start-up). `dtmmain()`
// throws std::logic_error when none is installed.
Tdtmmain& dtmmain();
bool hasDtmmain();
void setDtmmain(Tdtmmain* module);

}  // namespace orvane::persistence

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

// The shape every search dialog shares: a panel of criteria, "&Localizar"
// running one SELECT built from the filled criteria, a read-only result grid and
// "&Ok" / "&Cancelar". This is its model: the statement, the search, the chosen
// code and the keys; a member says only what is its own (its SELECT with joins,
// criteria, ORDER BY). The Qt dialog is ui/search/view/localizar_base.h.
namespace orvane::ui {

class TListaParalela;

// A criterion of the kinds every search shares, as the criteria panel holds it:
// a period (its first and last day, the edits named after the column with "i"
// and "f"), a range of values (money), or a lookup (a code from the list of a
// reference table, 0 when none is chosen). Each feeds one filter builder.
struct CriterioLocalizar {
  enum class Tipo { Periodo, FaixaValor, Lookup };
  Tipo tipo = Tipo::Periodo;
  std::string nome;    // the criterion's name (the column unless the member says otherwise)
  std::string alias;   // the table alias in the member's SELECT
  std::string coluna;  // the column the condition names
  std::string tabela;  // lookups: the reference table whose list the combo shows
  std::string lista;   // lookups: the main data module's list of that table when not all of its rows (empty: all)
  // Lookups: only the rows whose flag column `listaFlag` holds "S" (empty: no such restriction).
  std::string listaFlag;
  std::string dataInicio, dataFim;       // periods: typed day first (dd/mm/yyyy), empty when not filled
  core::Currency valorInicio, valorFim;  // ranges of values
  std::int64_t codigo = 0;               // lookups

  // Appends its condition to `where` (start mark 0); nothing when not filled.
  void Adicionar(std::string& where) const;
};

class TLocalizarBase {
 public:
  // `tabela` names the key column ("cd" + table); `alias` is the main table's
  // alias in the member's SELECT.
  TLocalizarBase(platform::db::Connection& connection, std::string tabela, std::string alias);
  virtual ~TLocalizarBase();
  TLocalizarBase(const TLocalizarBase&) = delete;
  TLocalizarBase& operator=(const TLocalizarBase&) = delete;

  // ---- what a member declares
  // The fixed SELECT with its joins. The WHERE goes after it, or where the
  // text holds the placeholder ":criterio" (replaced once).
  virtual std::string SelectBase() const = 0;
  virtual std::string OrderBy() const { return {}; }
  // Fixed conditions that do not count as criteria (" and ...").
  virtual std::string CondicoesFixas() const { return {}; }
  // One filter builder per criterion, in order, always with start mark 0.
  virtual void Criterios(std::string& where) const = 0;
  // False for the members that search with the company condition alone.
  virtual bool ExigeCriterio() const { return true; }

  // ---- the search
  std::string MontarCriterio() const;
  std::string MontarConsulta() const;
  // Closes the query, sets its statement and opens it; a missing criterion
  // raises before the query is touched again.
  void Localizar();
  bool OkHabilitado() const { return okEnabled_; }
  // The code of the current row (0 when there is none).
  std::int64_t Codigo() const { return codigo_; }
  // Each call of an entry routine: the chosen code follows the current row
  // again; criteria and results stay.
  void NovaEntrada();
  // Up (38) and down (40) move the result while it has rows; true when used.
  bool Seta(int key);
  // Members that count Enter presses: 1 asks for the search, 2 for "&Ok".
  enum class AcaoEnter { Nenhuma, Localizar, Ok };
  AcaoEnter ContarEnter(int key);
  // Paged or full fetching ("Todos os registros" checked fetches every row).
  TRegistro::ModoBusca ConfigurarBusca(bool todos);
  // Whether the "Todos os registros" box is offered (paging companies only).
  static bool MostrarTodosRegistros();

  // The result rows of a search run elsewhere (on the requeries' connection of
  // TConsultaParalela), shown as Localizar shows its own; hands back the
  // former rows' source, to be freed on that connection's thread.
  std::unique_ptr<platform::db::Query> Mostrar(std::unique_ptr<platform::db::Query> rows, int pagina);
  // After such a search failed: no rows, "&Ok" off; the former source as above.
  std::unique_ptr<platform::db::Query> Fechar();

  platform::db::Query& query() { return *q_; }
  // The same list, which can show rows read on another connection.
  TListaParalela& lista();
  const std::string& tabela() const { return tabela_; }
  const std::string& alias() const { return alias_; }
  // The family's first condition: "where " + alias + ".cdempresa=" + company + " ",
  // the session company unless the member's "Empresa" chose another.
  std::string WhereEmpresa() const;
  // The company searched (0: the session company); one the user may not work
  // in (persistence::EmpresasDoUsuario) raises and leaves the choice as it was.
  void DefinirEmpresa(std::int64_t cdempresa);
  std::int64_t Empresa() const;

  // ---- the criteria the dialog's standard controls hold, in declaration order
  // A period on `coluna` (edits `nome` + "i" and `nome` + "f").
  CriterioLocalizar& DeclararPeriodo(const std::string& coluna, std::string nome = {}, std::string alias = {});
  CriterioLocalizar& DeclararFaixaValor(const std::string& coluna, std::string nome = {}, std::string alias = {});
  // A code of `tabela` on `coluna` ("cd" + table unless given).
  CriterioLocalizar& DeclararLookup(const std::string& tabela, std::string coluna = {}, std::string nome = {},
                                    std::string alias = {});
  // Null when the member declared no criterion of that name.
  CriterioLocalizar* criterio(const std::string& nome);
  const CriterioLocalizar* criterio(const std::string& nome) const;
  const std::vector<CriterioLocalizar>& criterios() const { return criterios_; }
  std::vector<CriterioLocalizar>& criterios() { return criterios_; }
  // The condition of the named criterion (members call them in their own order).
  void AdicionarCriterio(const std::string& nome, std::string& where) const;
  // Every declared criterion's condition, in declaration order.
  void AdicionarCriterios(std::string& where) const;

 private:
  void AtualizarCodigo();
  CriterioLocalizar& declarar(CriterioLocalizar::Tipo tipo, std::string coluna, std::string nome, std::string alias,
                              std::string tabela);
  std::unique_ptr<platform::db::Query> q_;
  std::vector<CriterioLocalizar> criterios_;
  std::string tabela_;
  std::string alias_;
  std::int64_t codigo_ = 0;
  std::int64_t empresa_ = 0;
  bool okEnabled_ = false;
  int enters_ = 0;
};

}  // namespace orvane::ui

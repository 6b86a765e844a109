/*
 * Builds the SQL of the order search from one panel of criteria, and acts on the orders it finds.
 * LerPadrao copies the dialog's standard controls into painel, SelectBase picks the query for the
 * current view, and criterios writes each filter either on the joined tables or through a
 * sub-select over the order's items. In the view with items, opening the main query also reloads
 * itens_, the list from which ColetarPedido and ColetarItens fill the collected set, one record
 * per item code. AlterarStatus and AlterarEntrega change the chosen orders of the session's
 * company and then refresh the list.
 */
#include "ui/search/controller/localizar_pedido.h"

#include <algorithm>
#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;
using Visao = TLocalizarPedido::Visao;

namespace {

// The joins every view shares from the order to its references.
const char* kReferencias =
    " left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente"
    " left join itcontcliente on itcontcliente.cdempresa=pedido.cdempresa and "
    "itcontcliente.cditcontcliente=pedido.cditcontcliente"
    " left join municipio municipiocliente on municipiocliente.cdmunicipio=cliente.cdmunicipio"
    " left join representante on representante.cdempresa=pedido.cdempresa and "
    "representante.cdrepresentante=pedido.cdrepresentante"
    " left join condpagto on condpagto.cdempresa=pedido.cdempresa and condpagto.cdcondpagto=pedido.cdcondpagto"
    " left join tppedido on tppedido.cdempresa=pedido.cdempresa and tppedido.cdtppedido=pedido.cdtppedido"
    " left join stpedido on stpedido.cdempresa=pedido.cdempresa and stpedido.cdstpedido=pedido.cdstpedido"
    " left join tpcobranca on tpcobranca.cdempresa=pedido.cdempresa and tpcobranca.cdtpcobranca=pedido.cdtpcobranca"
    " left join orcamentoatravesde on orcamentoatravesde.cdempresa=pedido.cdempresa and "
    "orcamentoatravesde.cdorcamentoatravesde=pedido.cdorcamentoatravesde";

// The goods receipt that bought what the order's quotation items quoted. A
// sub-select, so several receipts neither repeat the order nor multiply its sums.
const char* kEntradaPedido =
    "(select min(entrada.nuentrada) from itpedido ie join itorcamento io on io.cdempresa=ie.cdempresa and "
    "io.cditorcamento=ie.cditorcamento join itentrada on itentrada.cdempresa=io.cdempresa and "
    "itentrada.cdorcamento=io.cdorcamento join entrada on entrada.cdempresa=itentrada.cdempresa and "
    "entrada.cdentrada=itentrada.cdentrada where ie.cdempresa=pedido.cdempresa and ie.cdpedido=pedido.cdpedido)";

// Each join builder takes an alias prefix p, so the same joins can serve the main query (empty)
// and the EXISTS sub-select ("x") without aliases clashing. The pedido alias is never prefixed: it
// is the outer order in both uses. With tipo "inner", orders without items drop out of the result;
// "left" keeps them.
std::string juncaoItens(const char* tipo, const std::string& p = "") {
  return std::string(" ") + tipo + " join itpedido " + p + "itpedido on " + p + "itpedido.cdempresa=pedido.cdempresa and " +
         p + "itpedido.cdpedido=pedido.cdpedido";
}
// With p = "x" this gives "left join itorcamento xitorcamento on
// xitorcamento.cdempresa=xitpedido.cdempresa and ...", so the itpedido alias with the same prefix
// must already stand earlier in the from clause.
std::string juncaoOrcamento(const std::string& p = "") {
  return " left join itorcamento " + p + "itorcamento on " + p + "itorcamento.cdempresa=" + p +
         "itpedido.cdempresa and " + p + "itorcamento.cditorcamento=" + p + "itpedido.cditorcamento";
}
// Reaches the quotation header through the quotation item, so it must come after juncaoOrcamento
// with the same prefix.
std::string juncaoOrcamentoCabecalho(const std::string& p = "") {
  return " left join orcamento " + p + "orcamento on " + p + "orcamento.cdempresa=" + p + "itorcamento.cdempresa and " +
         p + "orcamento.cdorcamento=" + p + "itorcamento.cdorcamento";
}
std::string juncaoProduto(const char* tipo, const std::string& p = "") {
  return std::string(" ") + tipo + " join produto " + p + "produto on " + p + "produto.cdempresa=" + p +
         "itpedido.cdempresa and " + p + "produto.cdproduto=" + p + "itpedido.cdproduto";
}
// Joins by the item's code, not by the production order's own key, so an item with two production
// orders gives two rows. Queries that sum item quantities leave this join out for that reason and
// filter on ordproducao through EXISTS.
std::string juncaoOrdem(const std::string& p = "") {
  return " left join ordproducao " + p + "ordproducao on " + p + "ordproducao.cdempresa=" + p +
         "itpedido.cdempresa and " + p + "ordproducao.cditpedido=" + p + "itpedido.cditpedido";
}
// Adds the invoice item and its invoice header together, since saida is reachable only through
// itsaida. An item invoiced twice yields two rows, which the item query folds again with its group
// by.
std::string juncaoSaida(const std::string& p = "") {
  return " left join itsaida " + p + "itsaida on " + p + "itsaida.cdempresa=" + p + "itpedido.cdempresa and " + p +
         "itsaida.cditpedido=" + p + "itpedido.cditpedido" + " left join saida " + p + "saida on " + p +
         "saida.cdempresa=" + p + "itsaida.cdempresa and " + p + "saida.cdsaida=" + p + "itsaida.cdsaida";
}

// The item-level tables each view joins; a criterion on another one filters
// through EXISTS over the order's items.
const std::set<std::string>& juntadas(Visao v) {
  // These sets must follow the joins in the Montar... queries. A table listed here but not joined
  // there would make the criterion name an alias the query does not have; a joined table left out
  // here still filters, but through EXISTS.
  static const std::set<std::string> pedido{"pedido", "itpedido", "itorcamento", "produto"};
  static const std::set<std::string> produto{"pedido", "itpedido", "ordproducao", "itorcamento", "orcamento", "produto"};
  static const std::set<std::string> estoque{"pedido", "itpedido", "itorcamento", "orcamento", "produto"};
  switch (v) {
    case Visao::PedidoProduto: return produto;
    case Visao::Estoque: return estoque;
    // The view with items lands here too: its main list is the order list, and its items come from
    // a separate query.
    default: return pedido;
  }
}

// Returns an unfinished condition: the caller appends its own tests on the x-prefixed aliases and
// the closing parenthesis. All item-level tables are joined so that any criterion can use the same
// body. The text must keep its 13-character start " and exists (", because criterios cuts exactly
// that much off when it needs the bare select.
std::string corpoExiste() {
  const std::string x = "x";
  return " and exists (select 1 from itpedido xitpedido" + juncaoOrcamento(x) + juncaoOrcamentoCabecalho(x) +
         juncaoProduto("left", x) + juncaoOrdem(x) + juncaoSaida(x) +
         " where xitpedido.cdempresa=pedido.cdempresa and xitpedido.cdpedido=pedido.cdpedido";
}

// A panel code of 0 means nothing chosen. It becomes null for the filters that take a value and,
// in texto, an empty string for those that take typed text; 5 becomes the number 5 or the text
// "5".
core::Value codigo(std::int64_t c) { return c == 0 ? core::Value(core::Null{}) : core::Value(c); }
std::string texto(std::int64_t c) { return c == 0 ? std::string() : std::to_string(c); }

// Derives the group by from the same column list as the select, so the two cannot drift apart. For
// {a, false}, {sum(b), true}, {c, false} the result is " group by a, c"; when every column is
// flagged as aggregate the result is empty.
std::string agrupar(const std::vector<std::pair<std::string, bool>>& colunas) {
  std::string g;
  for (const auto& [expressao, agregada] : colunas) {
    if (agregada) continue;
    g += (g.empty() ? " group by " : ", ") + expressao;
  }
  return g;
}
// Names are matched to columns by position, so nomes needs at least as many entries as colunas and
// a column inserted in one list needs its entry at the same place in the other. An empty name
// leaves the expression without an alias: "pedido.nupedido" with "" and
// "count(itpedido.cditpedido)" with "nuitem" give "select pedido.nupedido,
// count(itpedido.cditpedido) as nuitem".
std::string selecionar(const std::vector<std::pair<std::string, bool>>& colunas,
                       const std::vector<std::string>& nomes) {
  std::string s = "select ";
  for (std::size_t i = 0; i < colunas.size(); ++i)
    s += (i ? ", " : "") + colunas[i].first + (nomes[i].empty() ? "" : " as " + nomes[i]);
  return s;
}

}  // namespace

// The afterOpen handler set below captures this, so the object must stay at the same address for
// as long as its query can open.
TLocalizarPedido::TLocalizarPedido(db::Connection& connection)
    : TLocalizarBase(connection, "pedido", "pedido"),
      itens_(std::make_unique<db::Query>(connection)),
      coletados_(std::make_unique<db::Dataset>()) {
  // The field names are those of the item query, because coletar copies by name. A field added
  // here is filled only when it is also added to the list in coletar.
  coletados_->defineFields({db::FieldDef::of("cdpedido", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                            db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                            db::FieldDef::of("qtatendida", db::FieldType::Double),
                            db::FieldDef::numeric("vlunitario", 4), db::FieldDef::numeric("vltotal", 4),
                            db::FieldDef::of("cditpedido", db::FieldType::Integer),
                            db::FieldDef::text("nupedido", 10), db::FieldDef::of("dtemissao", db::FieldType::Date)});
  // Stays open from here on; collecting, reading and clearing all work on the open dataset, and
  // clearing deletes records without closing it.
  coletados_->open();
  // The lookups and periods of the dialog's standard controls; their values
  // reach the panel before each search (LerPadrao).
  for (const char* t : {"tppedido", "condpagto", "stpedido", "tpcobranca", "tpag", "representante", "grupo",
                        "stordproducao", "orcamentoatravesde", "paciente"})
    DeclararLookup(t);
  // The payment terms of outgoing documents only.
  criterio("cdcondpagto")->lista = "condpagtos";
  for (const char* c : {"dtemissao", "dtprventrega", "dtfechamento"}) DeclararPeriodo(c);
  // LerPadrao looks the criteria up by these same names, so a name changed on one side only would
  // no longer reach the panel.
  for (const char* c : {"vlproduto", "vltotal", "vlfrete", "vldesconto", "alicms", "vlicms", "alipi", "vlipi"})
    DeclararFaixaValor(c);
  // Each search of the view with items reads the items again.
  query().afterOpen = [this](db::Dataset&) {
    // The main list's views without items leave itens_ untouched. Where it is reloaded, it is
    // closed before the new SQL is set, and MontarConsultaItens raises a validation error when no
    // criterion is given.
    if (visao != Visao::PedidoItens) return;
    itens_->close();
    itens_->setSql(MontarConsultaItens());
    itens_->open();
  };
}

// Copies just the criteria declared in the constructor. Other panel fields, such as faturamento,
// cdproduto or cdcliente, keep the value their caller gave them.
void TLocalizarPedido::LerPadrao() {
  auto cod = [this](const char* n) {
    const CriterioLocalizar* c = criterio(n);
    // A criterion that was not declared reads as code 0, which clears the panel's code. The period
    // and range readers below behave differently: without the criterion they leave the panel's
    // earlier limits in place.
    return c ? c->codigo : 0;
  };
  painel.cdtppedido = cod("cdtppedido");
  painel.cdcondpagto = cod("cdcondpagto");
  painel.cdstpedido = cod("cdstpedido");
  painel.cdtpcobranca = cod("cdtpcobranca");
  painel.cdtpag = cod("cdtpag");
  painel.cdrepresentante = cod("cdrepresentante");
  painel.cdgrupo = cod("cdgrupo");
  painel.cdstordproducao = cod("cdstordproducao");
  painel.cdorcamentoatravesde = cod("cdorcamentoatravesde");
  painel.cdpaciente = cod("cdpaciente");
  auto periodo = [this](const char* n, Periodo& p) {
    if (const CriterioLocalizar* c = criterio(n)) p = {c->dataInicio, c->dataFim};
  };
  periodo("dtemissao", painel.emissao);
  periodo("dtprventrega", painel.entrega);
  periodo("dtfechamento", painel.fechamento);
  auto faixa = [this](const char* n, Faixa& f) {
    if (const CriterioLocalizar* c = criterio(n)) f = {c->valorInicio, c->valorFim};
  };
  faixa("vlproduto", painel.vlproduto);
  faixa("vltotal", painel.vltotal);
  faixa("vlfrete", painel.vlfrete);
  faixa("vldesconto", painel.vldesconto);
  faixa("alicms", painel.alicms);
  faixa("vlicms", painel.vlicms);
  faixa("alipi", painel.alipi);
  faixa("vlipi", painel.vlipi);
}

TLocalizarPedido::~TLocalizarPedido() = default;

// Kept apart from painel so that clearing the criteria does not lift the restriction. The code is
// an integer, so it can be written straight into the SQL text.
std::string TLocalizarPedido::CondicoesFixas() const {
  return representanteFixo != 0 ? " and pedido.cdrepresentante=" + std::to_string(representanteFixo) : std::string();
}

// The table set follows visao even when colunaProdutoVisivel makes SelectBase choose the product
// query. That works because the product query also joins every table of the order view's set.
void TLocalizarPedido::Criterios(std::string& where) const { criterios(where, juntadas(visao)); }

// The item query joins every table a criterion names.
std::string TLocalizarPedido::criterioItens() const {
  static const std::set<std::string> todas{"pedido",     "itpedido", "itorcamento", "orcamento",
                                           "ordproducao", "produto",  "itsaida",     "saida"};
  // The representative preset for the user is a criterion given.
  const std::string inicio = WhereEmpresa();
  // The starting text is kept in inicio so that the comparison after criterios can tell whether
  // anything was added. A filter that adds no text therefore does not count as a criterion.
  std::string where = inicio + CondicoesFixas();
  criterios(where, todas);
  if (where == inicio)
    throw core::ValidationError("É obrigatório o preenchimento de algum critério para realizar a consulta.");
  return where;
}

// Appends the panel's filters to where, with j naming the item-level tables the target query
// already joins. Filters on pedido itself go straight in, as every query here selects from it;
// those on item-level tables pass through aplicar.
void TLocalizarPedido::criterios(std::string& where, const std::set<std::string>& j) const {
  const Painel& c = painel;
  // Each criterion with the aliases it names: straight on the view's tables,
  // or through EXISTS over the order's items.
  auto aplicar = [&](std::initializer_list<const char*> tabelas, const auto& construir) {
    // All the tables a criterion names must be joined before it is applied directly, since its
    // condition is one piece of text and cannot be split between the query and the sub-select. In
    // the order view, which lacks orcamento, the quotation number filter therefore moves into
    // EXISTS whole, itorcamento included.
    const bool direto = std::all_of(tabelas.begin(), tabelas.end(), [&](const char* t) { return j.count(t) > 0; });
    if (direto) {
      // Applied directly, the filter narrows the item rows themselves, so it also narrows what the
      // grouped queries sum: with three items of which one matches the drawing, the order view's
      // nuitem is 1. Through EXISTS the order keeps all its rows.
      construir(std::string(), where);
      return;
    }
    // The condition is built apart first, so that a filter left blank adds no empty EXISTS. Each
    // criterion gets an EXISTS of its own, so two of them can be met by different items of the
    // same order.
    std::string cond;
    construir(std::string("x"), cond);
    if (!cond.empty()) where += corpoExiste() + cond + ")";
  };
  aplicar({"itorcamento"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroTextoIgual(c.nuitem, p + "itorcamento", "nuitem", w, 0);
  });
  aplicar({"orcamento", "itorcamento"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroLikeDuplo(c.cotacao, p + "orcamento", p + "itorcamento", "nucotacao", w, 0, true);
  });
  // The order's own purchase number is the header's: only the item half may go below.
  if (!c.ordcompra.empty()) {
    // This filter cannot use aplicar: its two halves are joined by "or", and the header half must
    // stay on the outer pedido. Both halves are built into separate strings and combined by hand.
    std::string cab, item;
    AdicionarFiltroLike(c.ordcompra, "pedido", "nucotacao", cab, 0, true);
    const bool direto = j.count("itpedido") > 0;
    AdicionarFiltroLike(c.ordcompra, direto ? "itpedido" : "xitpedido", "nucotacao", item, 0, true);
    // Each half is cut after its first "and", the conjunction the filter puts in front, leaving
    // the bare test to place inside "(a or b)". In the EXISTS form, substr(13) drops " and exists
    // (" from corpoExiste so the text starts at "select 1", and the two closing parentheses end
    // the sub-select and the group.
    const std::string a = cab.substr(cab.find("and") + 3), b = item.substr(item.find("and") + 3);
    where += direto ? " and (" + a + " or " + b + ")" : " and (" + a + " or exists (" + corpoExiste().substr(13) + " and " + b + "))";
  }
  aplicar({"itpedido"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroLike(c.desenho, p + "itpedido", "dsdesenho", w, 0, true);
  });
  aplicar({"produto"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroValor(codigo(c.cdgrupo), p + "produto", "cdgrupo", w, 0, false);
  });
  aplicar({"itpedido"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroCodigo(texto(c.cdproduto), p + "itpedido", "cdproduto", w, 0);
  });
  aplicar({"itorcamento"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroCodigo(texto(c.cdorcamento), p + "itorcamento", "cdorcamento", w, 0);
  });
  // Neither the order view nor the stock view joins ordproducao, so there this becomes an EXISTS;
  // in the product view and in the item query it tests the joined row.
  aplicar({"ordproducao"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroCodigo(texto(c.cdordproducao), p + "ordproducao", "cdordproducao", w, 0);
  });
  aplicar({"ordproducao"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroValor(codigo(c.cdstordproducao), p + "ordproducao", "cdstordproducao", w, 0, false);
  });
  AdicionarFiltroCodigo(texto(c.cdprodutoprincipal), "pedido", "cdproduto", where, 0);
  AdicionarFiltroCodigo(texto(c.cdcliente), "pedido", "cdcliente", where, 0);
  AdicionarFiltroValor(codigo(c.cdpaciente), "pedido", "cdpaciente", where, 0, false);
  AdicionarFiltroCodigo(texto(c.cdfornecedor), "pedido", "cdfornecedor", where, 0);
  AdicionarFiltroValor(codigo(c.cdrepresentante), "pedido", "cdrepresentante", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdcondpagto), "pedido", "cdcondpagto", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdstpedido), "pedido", "cdstpedido", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdtppedido), "pedido", "cdtppedido", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdtpcobranca), "pedido", "cdtpcobranca", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdtpag), "pedido", "cdtpag", where, 0, false);
  AdicionarFiltroValor(codigo(c.cdorcamentoatravesde), "pedido", "cdorcamentoatravesde", where, 0, false);
  // Tax values and rates are tested on each item, even though the order header has a vlipi of its
  // own; the ranges on product value, total, freight and discount below test the header.
  auto faixaItem = [&](const Faixa& f, const char* coluna) {
    aplicar({"itpedido"}, [&](const std::string& p, std::string& w) {
      AdicionarFiltroFaixaValor(p + "itpedido", coluna, w, f.inicio, f.fim, 0);
    });
  };
  faixaItem(c.vlicms, "vlicms");
  faixaItem(c.alicms, "alicms");
  faixaItem(c.vlipi, "vlipi");
  faixaItem(c.alipi, "alipi");
  AdicionarFiltroFaixaValor("pedido", "vlproduto", where, c.vlproduto.inicio, c.vlproduto.fim, 0);
  AdicionarFiltroFaixaValor("pedido", "vltotal", where, c.vltotal.inicio, c.vltotal.fim, 0);
  AdicionarFiltroFaixaValor("pedido", "vlfrete", where, c.vlfrete.inicio, c.vlfrete.fim, 0);
  AdicionarFiltroFaixaValor("pedido", "vldesconto", where, c.vldesconto.inicio, c.vldesconto.fim, 0);
  AdicionarFiltroPeriodo(c.emissao.inicio, c.emissao.fim, "pedido", "dtemissao", where, 0);
  AdicionarFiltroPeriodo(c.fechamento.inicio, c.fechamento.fim, "pedido", "dtfechamento", where, 0);
  // No main view joins saida, so there the invoicing period asks whether some item of the order
  // was invoiced within it. Only the item query, which joins the invoices, tests the period on its
  // own rows.
  aplicar({"saida"}, [&](const std::string& p, std::string& w) {
    AdicionarFiltroPeriodo(c.faturamento.inicio, c.faturamento.fim, p + "saida", "dtemissao", w, 0);
  });
  AdicionarFiltroPeriodo(c.entrega.inicio, c.entrega.fim, "pedido", "dtprventrega", where, 0);
}

// Builds the full criteria for the view given, which need not be the current one. The preset
// representative counts as a criterion, so a restricted user can search with an empty panel.
std::string TLocalizarPedido::MontarCriterio(Visao v) const {
  const std::string inicio = WhereEmpresa();
  std::string where = inicio + CondicoesFixas();
  criterios(where, juntadas(v));
  if (where == inicio)
    throw core::ValidationError("É obrigatório o preenchimento de algum critério para realizar a consulta.");
  return where;
}

std::string TLocalizarPedido::SelectBase() const {
  // The stock view is tested first, so it keeps its own query even when the product column is
  // visible. In the remaining views that column alone is enough to switch from one row per order
  // to rows per item.
  if (visao == Visao::Estoque) return MontarConsultaEstoque();
  if (colunaProdutoVisivel || visao == Visao::PedidoProduto) return MontarConsultaProduto();
  return MontarConsultaPedido();
}

// Both columns appear in the select of each of the three main queries, and in the group by of the
// grouped ones, so the same order clause fits them all.
std::string TLocalizarPedido::OrderBy() const { return "order by pedido.dtemissao desc, pedido.nupedido desc"; }

// One row per order; the item sums count the order's items only.
std::string TLocalizarPedido::MontarConsultaPedido() const {
  // The flag marks what stays out of the group by. kEntradaPedido is no aggregate but carries the
  // flag too: it is a sub-select that depends only on pedido.cdempresa and pedido.cdpedido, which
  // are already grouped.
  const std::vector<std::pair<std::string, bool>> c = {
      {"pedido.dtemissao", false}, {"pedido.nupedido", false}, {"pedido.dtfechamento", false},
      {"pedido.cdcliente", false}, {"cliente.nmcliente", false}, {"itcontcliente.nmitcontcliente", false},
      {"uf.sguf", false}, {"municipiocliente.nmmunicipio", false}, {"representante.nmrepresentante", false},
      {"condpagto.nmcondpagto", false}, {"stpedido.nmstpedido", false}, {"stpedido.nucor", false},
      {"orcamentoatravesde.nmorcamentoatravesde", false}, {"tppedido.nmtppedido", false}, {"pedido.dtprventrega", false},
      {"count(itpedido.cditpedido)", true}, {"sum(itpedido.qtatendida)", true}, {"sum(itpedido.qtitem)", true},
      {"pedido.vltotal", false}, {"pedido.vlipi", false}, {"pedido.vlfrete", false}, {"pedido.vldesconto", false},
      {"pedido.prdesconto", false}, {"pedido.vlproduto", false}, {"sum(itpedido.vlicms)", true},
      {"pedido.nucotacao", false}, {"tpcobranca.nmtpcobranca", false}, {"pedido.cdempresa", false},
      {"pedido.cdpedido", false}, {"pedido.cddigitado", false}, {"produtoprincipal.nmproduto", false},
      {kEntradaPedido, true}, {"pedido.nucotacaoorcamento", false},
      {"min(itorcamento.cdorcamento)", true}};
  const std::vector<std::string> n = {"",       "",         "",           "",
                                      "",       "",         "",           "nmmunicipiocliente",
                                      "",       "",         "",           "",
                                      "nmorcamentoatravesde", "", "",     "nuitem",
                                      "qtatendida", "qtitem", "",         "",
                                      "",       "",         "",           "",
                                      "vlicms", "",         "",           "",
                                      "",       "cddigitadoprincipal", "nmprodutoprincipal",
                                      "nuentrada", "",      "cdorcamento"};
  // Only joins that lead from an item to a single parent record are added beside itpedido. A join
  // to production orders or invoices could repeat an item and inflate the count and the sums.
  return selecionar(c, n) + " from pedido" + juncaoItens("inner") + juncaoOrcamento() + juncaoProduto("left") +
         " left join produto produtoprincipal on produtoprincipal.cdempresa=pedido.cdempresa and "
         "produtoprincipal.cdproduto=pedido.cdproduto" +
         kReferencias + " left join uf on uf.cduf=cliente.cduf" + " :criterio" + agrupar(c);
}

// Lists items rather than orders, without grouping; the left joins keep an order that has no
// items. For a status that holds stock, an item of 10 with 4 delivered has qtaberto 6, and a null
// delivered quantity counts as 0, giving 10. In the status column the stock test comes before the
// delivered one, so without stock the text is 'NÃO DISPONÍVEL' whatever was delivered.
std::string TLocalizarPedido::MontarConsultaProduto() const {
  return std::string(
             "select pedido.dtemissao, pedido.nupedido, pedido.dtfechamento, pedido.cdcliente, cliente.nmcliente, "
             "itcontcliente.nmitcontcliente, municipio.nmmunicipio, municipiocliente.nmmunicipio as "
             "nmmunicipiocliente, uf.sguf, representante.nmrepresentante, condpagto.nmcondpagto, stpedido.nmstpedido, "
             "stpedido.nucor, tppedido.nmtppedido, pedido.dtprventrega, itpedido.cddigitado, produto.nmproduto, "
             "produto.qtestoque, produto.qtdisponivel, itpedido.qtatendida, itpedido.qtitem, itpedido.nuitem, "
             "case when stpedido.boestoquedisponivel='S' and coalesce(itpedido.qtatendida,0)<itpedido.qtitem then "
             "itpedido.qtitem-coalesce(itpedido.qtatendida,0) else 0 end as qtaberto, "
             "case when stpedido.boestoquedisponivel='S' then case when coalesce(produto.qtestoque,0)<=0 then "
             "'NÃO DISPONÍVEL' when coalesce(itpedido.qtatendida,0)>=itpedido.qtitem then 'ATENDIDO' else "
             "'DISPONÍVEL' end else '' end as status, "
             "itpedido.vltotal, itpedido.vlipi, itpedido.vlicms, itpedido.nucotacao, tpcobranca.nmtpcobranca, "
             "pedido.cdempresa, pedido.cdpedido, stordproducao.nmstordproducao, itorcamento.cdorcamento, "
             "pedido.nucotacaoorcamento, (select min(entrada.nuentrada) from itentrada join entrada on "
             "entrada.cdempresa=itentrada.cdempresa and entrada.cdentrada=itentrada.cdentrada where "
             "itentrada.cdempresa=pedido.cdempresa and itentrada.cdorcamento=orcamento.cdorcamento) as nuentrada "
             "from pedido") +
         juncaoItens("left") + juncaoOrdem() +
         " left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao" + juncaoOrcamento() +
         juncaoOrcamentoCabecalho() + juncaoProduto("left") + kReferencias +
         " left join pedidoentrega on pedidoentrega.cdempresa=pedido.cdempresa and pedidoentrega.cdpedido=pedido.cdpedido"
         " left join municipio on municipio.cdmunicipio=pedidoentrega.cdmunicipio"
         " left join uf on uf.cduf=cliente.cduf :criterio";
}

// Orders whose open items have stock, for the statuses that hold stock.
std::string TLocalizarPedido::MontarConsultaEstoque() const {
  // stlogistica compares the open items that have stock with all open items of the order. With 3
  // open items and stock for 2, qtlogistica is 2 and the order shows 'NÃO DISPONÍVEL'; with stock
  // for all 3 it shows 'DISPONÍVEL'.
  const std::vector<std::pair<std::string, bool>> c = {
      {"logistica.cdempresa1", false}, {"logistica.cdpedido1", false}, {"logistica.qtlogistica", false},
      {"case when logistica.qtlogistica=(select count(*) from itpedido aberto where aberto.cdempresa=pedido.cdempresa "
       "and aberto.cdpedido=pedido.cdpedido and coalesce(aberto.qtatendida,0)<aberto.qtitem) then 'DISPONÍVEL' else "
       "'NÃO DISPONÍVEL' end",
       false},
      {"pedido.dtemissao", false}, {"pedido.nupedido", false}, {"pedido.dtfechamento", false},
      {"pedido.cdcliente", false}, {"cliente.nmcliente", false}, {"itcontcliente.nmitcontcliente", false},
      {"municipiocliente.nmmunicipio", false}, {"representante.nmrepresentante", false},
      {"condpagto.nmcondpagto", false}, {"stpedido.nmstpedido", false}, {"stpedido.nucor", false},
      {"tppedido.nmtppedido", false}, {"pedido.dtprventrega", false}, {"sum(itpedido.qtatendida)", true},
      {"sum(itpedido.qtitem)", true}, {"pedido.vltotal", false}, {"pedido.vlipi", false},
      {"sum(itpedido.vlicms)", true}, {"pedido.nucotacao", false}, {"tpcobranca.nmtpcobranca", false},
      {"pedido.cdempresa", false}, {"pedido.cdpedido", false}, {"min(itorcamento.cdorcamento)", true}};
  const std::vector<std::string> n = {"", "", "", "stlogistica", "", "", "", "", "", "", "nmmunicipiocliente", "", "",
                                      "", "", "", "", "qtatendida", "qtitem", "", "", "vlicms", "", "", "", "",
                                      "cdorcamento"};
  // The inner join is what limits the list: an order without a single open item in stock has no
  // row in logistica and drops out. Any stock above zero counts, whatever quantity is still open.
  // The count is made in its own sub-select so that the outer joins and criteria cannot change it.
  const std::string derivada =
      " inner join (select ip.cdempresa as cdempresa1, ip.cdpedido as cdpedido1, count(*) as qtlogistica from itpedido ip "
      "join pedido p2 on p2.cdempresa=ip.cdempresa and p2.cdpedido=ip.cdpedido join stpedido s2 on "
      "s2.cdempresa=p2.cdempresa and s2.cdstpedido=p2.cdstpedido join produto pr2 on pr2.cdempresa=ip.cdempresa and "
      "pr2.cdproduto=ip.cdproduto where coalesce(ip.qtatendida,0)<ip.qtitem and pr2.qtestoque>0 and "
      "s2.boestoquedisponivel='S' group by ip.cdempresa, ip.cdpedido) logistica on "
      "logistica.cdempresa1=pedido.cdempresa and logistica.cdpedido1=pedido.cdpedido";
  return selecionar(c, n) + " from pedido" + derivada + juncaoItens("left") + juncaoOrcamento() +
         juncaoOrcamentoCabecalho() + juncaoProduto("left") + kReferencias + " :criterio" + agrupar(c);
}

// The column list serves as both select and group by, which folds the repeated rows that several
// invoices of one item produce. An item with two production orders still gives two rows, as
// cdordproducao is among the columns.
std::string TLocalizarPedido::MontarConsultaItens() const {
  const std::string colunas =
      "itpedido.cdpedido, pedido.cdempresa, itpedido.cddigitado, produto.nmproduto, itpedido.qtatendida, "
      "itpedido.qtitem, itpedido.vlunitario, itpedido.cditpedido, ordproducao.cdordproducao, "
      "stordproducao.nmstordproducao, pedido.nupedido, pedido.dtemissao, itpedido.vltotal";
  return "select " + colunas + " from pedido" +
         " left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente"
         " left join representante on representante.cdempresa=pedido.cdempresa and "
         "representante.cdrepresentante=pedido.cdrepresentante"
         " left join condpagto on condpagto.cdempresa=pedido.cdempresa and condpagto.cdcondpagto=pedido.cdcondpagto"
         " left join stpedido on stpedido.cdempresa=pedido.cdempresa and stpedido.cdstpedido=pedido.cdstpedido" +
         juncaoItens("inner") + juncaoSaida() + juncaoOrdem() +
         " left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao" + juncaoOrcamento() +
         juncaoOrcamentoCabecalho() + juncaoProduto("inner") + " " + criterioItens() +
         " group by " + colunas;
}

void TLocalizarPedido::Localizar() { TLocalizarBase::Localizar(); }

// Leaves representanteFixo as it is, so the user's restriction outlives a cleared panel.
void TLocalizarPedido::LimparCriterio() { painel = Painel(); }

void TLocalizarPedido::PresetRepresentante() {
  // Reset first, so that each early return below leaves the search unrestricted: when the company
  // does not use the option, when the user has no representative record, or when that
  // representative is a supervisor.
  representanteFixo = 0;
  const db::Params e{{"e", session().cdempresa()}};
  if (TGetSQL::getStr("select bopedidorepresentanteview from empresa where cdempresa=:e", e) != "S") return;
  const std::int64_t rep =
      TGetSQL::getInt("select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u",
                      {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
  if (rep == 0) return;
  if (TGetSQL::getStr("select bosupervisor from representante where cdempresa=:e and cdrepresentante=:r",
                      {{"e", session().cdempresa()}, {"r", rep}}) == "S")
    return;
  representanteFixo = rep;
}

// ---------------------------------------------------------------- collecting

bool TLocalizarPedido::coletar(db::Dataset& d) {
  // Copies the current row of d into the collected set and returns false, changing nothing, when
  // its cditpedido is already there. The position guard lives in its own block so that it has
  // finished with the cursor before append starts the new record.
  db::Dataset& c = *coletados_;
  const std::int64_t cd = d.field("cditpedido").asInt64();
  {
    db::DatasetPositionGuard g(c);
    for (c.first(); !c.eof(); c.next())
      if (c.field("cditpedido").asInt64() == cd) return false;
  }
  c.append();
  for (const char* n : {"cdpedido", "cddigitado", "nmproduto", "qtitem", "qtatendida", "vlunitario", "vltotal",
                        "cditpedido", "nupedido", "dtemissao"})
    if (d.hasField(n)) c.field(n).setValue(d.field(n).value());
  c.post();
  return true;
}

// Returns copies in the dataset's order. The method is const but still walks the shared dataset,
// hence the guard. Null quantities and amounts come out as 0.
std::vector<TLocalizarPedido::ItemColetado> TLocalizarPedido::coletados() const {
  std::vector<ItemColetado> out;
  db::Dataset& c = *coletados_;
  db::DatasetPositionGuard g(c);
  for (c.first(); !c.eof(); c.next()) {
    ItemColetado i;
    i.cdpedido = c.field("cdpedido").isNull() ? 0 : c.field("cdpedido").asInt64();
    i.cditpedido = c.field("cditpedido").asInt64();
    i.cddigitado = c.field("cddigitado").asString();
    i.nmproduto = c.field("nmproduto").asString();
    i.nupedido = c.field("nupedido").asString();
    i.qtitem = c.field("qtitem").isNull() ? 0 : c.field("qtitem").asDouble();
    i.qtatendida = c.field("qtatendida").isNull() ? 0 : c.field("qtatendida").asDouble();
    i.vlunitario = c.field("vlunitario").isNull() ? core::Currency() : c.field("vlunitario").asCurrency();
    i.vltotal = c.field("vltotal").isNull() ? core::Currency() : c.field("vltotal").asCurrency();
    i.dtemissao = c.field("dtemissao").asString();
    out.push_back(std::move(i));
  }
  return out;
}

void TLocalizarPedido::LimparColetados() {
  db::Dataset& c = *coletados_;
  // A record still being edited is cancelled before the deletions begin.
  if (c.editing()) c.cancel();
  while (!c.isEmpty()) {
    c.first();
    c.deleteRecord();
  }
}

// Collects the order's items that still have something to deliver and returns how many were new.
// An item of 10 with 4 delivered is taken, one of 10 with 10 delivered is not, and a null ordered
// quantity counts as 0 and is skipped. It reads the rows loaded in itens_, so it returns 0 while
// that query is closed.
int TLocalizarPedido::ColetarPedido(std::int64_t cdpedido) {
  db::Query& q = *itens_;
  if (!q.active()) return 0;
  db::DatasetPositionGuard g(q);
  int n = 0;
  for (q.first(); !q.eof(); q.next()) {
    if (q.field("cdpedido").asInt64() != cdpedido) continue;
    const double qt = q.field("qtitem").isNull() ? 0 : q.field("qtitem").asDouble();
    const double at = q.field("qtatendida").isNull() ? 0 : q.field("qtatendida").asDouble();
    if (qt > at && coletar(q)) ++n;
  }
  return n;
}

// Takes the items named, whether or not they are fully delivered, in the order of the codes given.
// Codes that are not in the loaded list are passed over, and items already collected do not add to
// the result.
int TLocalizarPedido::ColetarItens(const std::vector<std::int64_t>& cditpedidos) {
  db::Query& q = *itens_;
  if (!q.active()) return 0;
  db::DatasetPositionGuard g(q);
  int n = 0;
  for (std::int64_t cd : cditpedidos)
    for (q.first(); !q.eof(); q.next())
      if (q.field("cditpedido").asInt64() == cd) {
        if (coletar(q)) ++n;
        // An item can fill several rows, one per production order; the first is enough.
        break;
      }
  return n;
}

// ---------------------------------------------------------------- changes

void TLocalizarPedido::atualizar() {
  // The counter rises even when the list is closed, so it counts changes made rather than queries
  // run again.
  if (query().active()) query().refresh();
  ++atualizacoes_;
}

// Hands each order to the setStatus callback and returns true when at least one call reports
// success. Without a callback nothing is done.
bool TLocalizarPedido::AlterarStatus(const std::vector<std::int64_t>& cdpedidos, std::int64_t cdstpedido) {
  if (!setStatus) return false;
  bool algum = false;
  struct Fim {
    TLocalizarPedido& l;
    bool& algum;
    bool ok = false;
    ~Fim() {
      // Runs as the function returns. ok is set only after the loop has ended normally, so an
      // exception from setStatus leaves without refreshing the list while the exception is on its
      // way out.
      if (ok && algum) l.atualizar();
    }
  } fim{*this, algum};
  for (std::int64_t cd : cdpedidos) {
    // The callback receives just the order's code, so the check that the order belongs to the
    // session's company has to happen here. Orders that fail it are skipped without stopping the
    // others.
    if (TGetSQL::getInt("select count(*) from pedido where cdempresa=:e and cdpedido=:c",
                        {{"e", session().cdempresa()}, {"c", cd}}) == 0)
      continue;
    if (setStatus(cd, cdstpedido)) algum = true;
  }
  fim.ok = true;
  return algum;
}

// Sets the delivery date on the orders and on all their items in one transaction, so header and
// items change together and the commit is reached only after the whole list has gone through.
bool TLocalizarPedido::AlterarEntrega(const std::vector<std::int64_t>& cdpedidos, core::Date data) {
  if (cdpedidos.empty()) return false;
  bool algum = false;
  db::Transaction tr(query().connection());
  for (std::int64_t cd : cdpedidos) {
    const db::Params p{{"e", session().cdempresa()}, {"c", cd}, {"d", data}};
    if (core::displayText(tr.scalar("select count(*) from pedido where cdempresa=:e and cdpedido=:c",
                                    {{"e", session().cdempresa()}, {"c", cd}})) == "0")
      continue;
    // Set for each order found, even if it already has this date, so the result says that orders
    // were found rather than that rows changed.
    algum = true;
    // A comparison with null is never true in SQL, so the "is null" test is needed to reach rows
    // without a date. Rows that already hold the date are not written again.
    tr.execute("update pedido set dtprventrega=:d where cdempresa=:e and cdpedido=:c and "
               "(dtprventrega is null or dtprventrega<>:d)",
               p);
    tr.execute("update itpedido set dtprventrega=:d where cdempresa=:e and cdpedido=:c and "
               "(dtprventrega is null or dtprventrega<>:d)",
               p);
  }
  tr.commit();
  // Comes after the commit, so that the refreshed list reads the dates already stored.
  if (algum) atualizar();
  return algum;
}

}  // namespace orvane::ui

/*
 * Writes the SQL text behind the sales-order manager's lists and item grids, and tells which table
 * a double-clicked column opens. SqlLista picks the select for a list and closes it with Condicao,
 * which limits it to the session's company and the chosen dates; SqlItens does the same job for
 * the items of one row. Joins to tables that may be absent depend on existeTabelaManager, which
 * asks the database once per table and remembers the answer. The hooks into other screens sit in
 * one shared static at the end.
 */
#include "sales/orders/controller/managerpedido.h"

#include <utility>

#include <cstdio>
#include <map>

#include "session/rotina/datahora.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::sales {

using persistence::session;
using persistence::TGetSQL;

namespace {

// Gives a quoted literal in month/day/year order, which Firebird reads from dates written with
// slashes: 5 March 2024 becomes '03/05/2024'. Swapping day and month would silently select other
// dates. The 12 characters and the terminator fit the 16-byte buffer.
std::string dataSqlManager(core::Date d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "'%02d/%02d/%04d'", c.month, c.day, c.year);
  return b;
}

// A range of one date column: both ends, or from the start on when the end is empty.
std::string faixaManager(const std::string& coluna, core::Date inicio, core::Date fim) {
  // The start decides whether there is a condition at all, so an end given without a start is
  // ignored.
  if (inicio.isEmpty()) return {};
  if (fim.isEmpty()) return " and " + coluna + ">=" + dataSqlManager(inicio);
  return " and " + coluna + " between " + dataSqlManager(inicio) + " and " + dataSqlManager(fim);
}

// Tables some lists join that this database may lack: their names read empty.
bool existeTabelaManager(const std::string& tabela) {
  // Lives as long as the process and keeps negative answers too, so a table created while the
  // program runs is not noticed until a restart.
  static std::map<std::string, bool> visto;
  auto it = visto.find(tabela);
  if (it != visto.end()) return it->second;
  // Firebird stores unquoted names in upper case, so "tpfrete" has to be looked up as TPFRETE.
  const bool existe = TGetSQL::getInt("select count(*) from rdb$relations where rdb$relation_name=:t",
                                      {{"t", core::upperAscii(tabela)}}) > 0;
  visto[tabela] = existe;
  return existe;
}

std::string empresaManager() { return std::to_string(session().cdempresa()); }

// Goes together with juntaTpfreteManager: naming tpfrete without its join would make the statement
// fail. When the table is absent a null column of the same name keeps the result's columns
// unchanged.
std::string nomeTpfreteManager() {
  return existeTabelaManager("tpfrete") ? "tpfrete.nmtpfrete" : "cast(null as varchar(100)) as nmtpfrete";
}
// Starts with a space and ends without one, so it fits between the last join and the text of
// Condicao. The parameter is the table whose cdtpfrete is followed.
std::string juntaTpfreteManager(const std::string& t) {
  return existeTabelaManager("tpfrete") ? " left join tpfrete on tpfrete.cdtpfrete=" + t + ".cdtpfrete" : "";
}

}  // namespace

// Both ends come from one reading of the server's date, so they are exactly 90 days apart: 31
// March 2023 gives a start of 31 December 2022. The client's clock plays no part.
PeriodoManagerPedido TControllerManagerPedido::PeriodoInicial() {
  PeriodoManagerPedido p;
  p.emissaoFim = app::TXDataHora::DtBanco();
  p.emissaoInicio = core::Date(p.emissaoFim.dateTime().addDays(-90));
  return p;
}

// Supplies the where keyword itself, so it has to follow the last join and precede any group by.
// The table passed in needs the columns cdempresa, dtemissao and dtprventrega. For "pedido",
// company 1 and an open period from 5 March 2024 it gives " where pedido.cdempresa=1 and
// pedido.dtemissao>='03/05/2024'".
std::string TControllerManagerPedido::Condicao(const std::string& t, const PeriodoManagerPedido& p) {
  return " where " + t + ".cdempresa=" + empresaManager() + faixaManager(t + ".dtemissao", p.emissaoInicio, p.emissaoFim) +
         faixaManager(t + ".dtprventrega", p.previsaoInicio, p.previsaoFim);
}

std::string TControllerManagerPedido::SqlLista(ListaManagerPedido lista, const PeriodoManagerPedido& p) {
  switch (lista) {
    case ListaManagerPedido::pedido: {
      // Shared tail of the subqueries that reach the quotation behind an order: order item,
      // quotation item, quotation. It refers to the outer pedido row, so it works only inside a
      // select from pedido. An order with no item from a quotation gets null in these columns.
      const std::string orc =
          "from itpedido ip join itorcamento io on io.cdempresa=ip.cdempresa and io.cditorcamento=ip.cditorcamento "
          "join orcamento o on o.cdempresa=io.cdempresa and o.cdorcamento=io.cdorcamento "
          "where ip.cdempresa=pedido.cdempresa and ip.cdpedido=pedido.cdpedido";
      // Product and quotation come from "first 1" subqueries instead of joins, so an order with
      // three items stays one row and its totals are not repeated. The product name spells the
      // path out again because its join to produto has to stand before the where. The payment
      // terms' colour gets the alias nucorcondpagto to keep it apart from the status colour nucor.
      return "select pedido.cdempresa, pedido.cdpedido, pedido.nupedido, pedido.dtemissao, pedido.dtprventrega, "
             "pedido.dtfechamento, pedido.prcomissao, cliente.nmcliente, representante.nmrepresentante, "
             "pedido.cdcondpagto, pedido.cdtpag, condpagto.nmcondpagto, condpagto.nucor as nucorcondpagto, " +
             nomeTpfreteManager() +
             ", pedido.vltotal, pedido.cdcliente, pedido.dsobservacao, tppedido.boitemtp, tppedido.nmtppedido, "
             "stpedido.nmstpedido, stpedido.nucor, pedido.qtitem, pedido.qtatendida, "
             "(select first 1 o.cdproduto " + orc + ") as cdproduto, "
             "(select first 1 o.cddigitado " + orc + ") as cddigitado, "
             "(select first 1 pr.nmproduto from itpedido ip join itorcamento io on io.cdempresa=ip.cdempresa and "
             "io.cditorcamento=ip.cditorcamento join orcamento o on o.cdempresa=io.cdempresa and "
             "o.cdorcamento=io.cdorcamento join produto pr on pr.cdempresa=o.cdempresa and pr.cdproduto=o.cdproduto "
             "where ip.cdempresa=pedido.cdempresa and ip.cdpedido=pedido.cdpedido) as nmproduto, "
             "(select first 1 o.cdorcamento " + orc + ") as cdorcamento "
             "from pedido "
             "left join tppedido on tppedido.cdempresa=pedido.cdempresa and tppedido.cdtppedido=pedido.cdtppedido "
             "left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente "
             "left join stpedido on stpedido.cdempresa=pedido.cdempresa and stpedido.cdstpedido=pedido.cdstpedido "
             "left join representante on representante.cdempresa=pedido.cdempresa and "
             "representante.cdrepresentante=pedido.cdrepresentante "
             "left join condpagto on condpagto.cdempresa=pedido.cdempresa and condpagto.cdcondpagto=pedido.cdcondpagto" +
             juntaTpfreteManager("pedido") + Condicao("pedido", p);
    }
    case ListaManagerPedido::orcamento: {
      // Lists the plain columns of the select below. Firebird rejects a selected column that is
      // neither aggregated nor grouped, so a column added there has to be added here too. The
      // freight name is grouped only when its table exists; the null that replaces it needs no
      // grouping.
      const std::string grupo =
          "orcamento.cdempresa, orcamento.cdorcamento, orcamento.dtemissao, orcamento.dtprventrega, "
          "orcamento.dtfechamento, cliente.nmcliente, representante.nmrepresentante, orcamento.cdcondpagto, "
          "orcamento.cdtpag, condpagto.nmcondpagto, condpagto.nucor, " +
          std::string(existeTabelaManager("tpfrete") ? "tpfrete.nmtpfrete, " : "") +
          "orcamento.vltotal, orcamento.cdcliente, orcamento.dsobservacao, tporcamento.nmtporcamento, "
          "storcamento.nmstorcamento, storcamento.nucor";
      // Items are joined only to be summed: lines of 10 and 5 give one row with qtitem 15, and a
      // quotation without items stays with null sums. The note is cast to varchar here, and the
      // replaceAll on the group list applies the same cast there, because the two expressions have
      // to match.
      return "select orcamento.cdempresa, orcamento.cdorcamento, orcamento.dtemissao, orcamento.dtprventrega, "
             "orcamento.dtfechamento, cliente.nmcliente, representante.nmrepresentante, orcamento.cdcondpagto, "
             "orcamento.cdtpag, condpagto.nmcondpagto, condpagto.nucor as nucorcondpagto, " +
             nomeTpfreteManager() +
             ", orcamento.vltotal, orcamento.cdcliente, cast(orcamento.dsobservacao as varchar(8000)) as dsobservacao, "
             "tporcamento.nmtporcamento, storcamento.nmstorcamento, storcamento.nucor, "
             "sum(itorcamento.qtitem) as qtitem, sum(itorcamento.qtaprovado) as qtaprovado from orcamento "
             "left join itorcamento on itorcamento.cdempresa=orcamento.cdempresa and "
             "itorcamento.cdorcamento=orcamento.cdorcamento "
             "left join tporcamento on tporcamento.cdempresa=orcamento.cdempresa and "
             "tporcamento.cdtporcamento=orcamento.cdtporcamento "
             "left join cliente on cliente.cdempresa=orcamento.cdempresa and cliente.cdcliente=orcamento.cdcliente "
             "left join storcamento on storcamento.cdempresa=orcamento.cdempresa and "
             "storcamento.cdstorcamento=orcamento.cdstorcamento "
             "left join representante on representante.cdempresa=orcamento.cdempresa and "
             "representante.cdrepresentante=orcamento.cdrepresentante "
             "left join condpagto on condpagto.cdempresa=orcamento.cdempresa and "
             "condpagto.cdcondpagto=orcamento.cdcondpagto" +
             juntaTpfreteManager("orcamento") + Condicao("orcamento", p) + " group by " +
             core::replaceAll(grupo, "orcamento.dsobservacao", "cast(orcamento.dsobservacao as varchar(8000))");
    }
    case ListaManagerPedido::ordproducao: {
      // One answer steers the column, its alias and the join, which have to agree within the
      // statement.
      const bool grade = existeTabelaManager("tpgradevalor");
      // Serves both as the group by list and as the base of the select list, so the two cannot
      // drift apart. With no aggregate in the query, the grouping only folds identical rows into
      // one.
      const std::string cols =
          "ordproducao.cdempresa, ordproducao.cdordproducao, ordproducao.dtemissao, ordproducao.dtprventrega, "
          "ordproducao.dtentrega, cliente.nmcliente, pedido.cdcliente, "
          "cast(ordproducao.dsobservacao as varchar(8000)), tpordproducao.nmtpordproducao, "
          "stordproducao.nmstordproducao, itorcamento.cdorcamento, pedido.cdpedido, pedido.nupedido, "
          "ordproducao.cdproduto, ordproducao.cddigitado, produto.nmproduto, " +
          std::string(grade ? "tpgradevalor.nmtpgradevalor" : "cast(null as varchar(100))") +
          ", ordproducao.dsformula, stordproducao.nucor";
      // Aliases belong in the select list but not in the group by, so they are added to a copy.
      // The search text has to equal the expression in cols character for character, or the column
      // loses its name.
      std::string sel = core::replaceAll(cols, "cast(ordproducao.dsobservacao as varchar(8000))",
                                         "cast(ordproducao.dsobservacao as varchar(8000)) as dsobservacao");
      // With the grid table present this replaces the name by itself and changes nothing; without
      // it the null column gains the alias nmtpgradevalor.
      sel = core::replaceAll(sel, grade ? "tpgradevalor.nmtpgradevalor" : "cast(null as varchar(100))",
                             grade ? "tpgradevalor.nmtpgradevalor" : "cast(null as varchar(100)) as nmtpgradevalor");
      // The customer is reached through order item and order. These are left joins, so a
      // production order without an order item is still listed, with customer and order null.
      return "select " + sel +
             " from ordproducao left join produto on produto.cdempresa=ordproducao.cdempresa and "
             "produto.cdproduto=ordproducao.cdproduto "
             "left join itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ordproducao.cditpedido " +
             std::string(grade ? "left join tpgradevalor on tpgradevalor.cdempresa=ordproducao.cdempresa and "
                                 "tpgradevalor.cdtpgradevalor=ordproducao.cdtpgradevalor "
                               : "") +
             "left join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido "
             "left join itorcamento on itorcamento.cdempresa=itpedido.cdempresa and "
             "itorcamento.cditorcamento=itpedido.cditorcamento "
             "left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente "
             "left join tpordproducao on tpordproducao.cdempresa=ordproducao.cdempresa and "
             "tpordproducao.cdtpordproducao=ordproducao.cdtpordproducao "
             "left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao" +
             Condicao("ordproducao", p) + " group by " + cols;
    }
    case ListaManagerPedido::recurso:
      // Each quantity is coalesced before adding, since one null would make the sum null: 40 in
      // operation and no preparation gives 40. The period applies to the production order's dates,
      // not to the planned dates of the resource, and the inner join drops resources without a
      // production order.
      return "select itordproducaorecurso.cditordproducaorecurso, ordproducao.cdordproducao, "
             "stordproducao.nmstordproducao, tpequipamento.nmtpequipamento, cliente.nmcliente, "
             "coalesce(itordproducaorecurso.qtoperacao, 0)+coalesce(itordproducaorecurso.qtpreparacao, 0) as qtitem, "
             "itordproducaorecurso.qtduracao, itordproducaorecurso.dtinicioprevista, "
             "itordproducaorecurso.hrinicioprevista, itordproducaorecurso.dtterminoprevista, "
             "itordproducaorecurso.hrterminoprevista from itordproducaorecurso "
             "left join tpequipamento on tpequipamento.cdempresa=itordproducaorecurso.cdempresa and "
             "tpequipamento.cdtpequipamento=itordproducaorecurso.cdtpequipamento "
             "inner join ordproducao on ordproducao.cdempresa=itordproducaorecurso.cdempresa and "
             "ordproducao.cdordproducao=itordproducaorecurso.cdordproducao "
             "left join itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ordproducao.cditpedido "
             "left join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido "
             "left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente "
             "left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao" +
             Condicao("ordproducao", p);
  }
  // Reached only by a value outside the enum, as each case returns.
  return {};
}

// Takes the company from the caller, unlike SqlLista, which reads it from the session.
std::string TControllerManagerPedido::SqlItens(ListaManagerPedido lista, std::int64_t e, std::int64_t codigo) {
  const std::string emp = std::to_string(e), cd = std::to_string(codigo);
  if (lista == ListaManagerPedido::pedido) {
    const bool tp = existeTabelaManager("tpitpedido");
    // The attended quantity is returned as qtaprovado, the name the quotation items use.
    // Production order and status come from two subqueries with the same ordering, so both
    // normally describe the item's lowest-numbered production order, the one report 503 prints.
    return "select itpedido.nucotacao, itpedido.nuitem, itpedido.cdpedido, itpedido.cditpedido, itpedido.cdproduto, "
           "itpedido.cddigitado, produto.nmproduto, itpedido.qtitem, itorcamento.cdorcamento, "
           "itpedido.qtatendida as qtaprovado, itpedido.vlunitario, " +
           std::string(tp ? "tpitpedido.nmtpitpedido" : "cast(null as varchar(100)) as nmtpitpedido") +
           ", tporcamento.nmtporcamento, (select first 1 op.cdordproducao from ordproducao op where "
           "op.cdempresa=itpedido.cdempresa and op.cditpedido=itpedido.cditpedido order by op.cdordproducao) as "
           "cdordproducao, (select first 1 s.nmstordproducao from ordproducao op join stordproducao s on "
           "s.cdstordproducao=op.cdstordproducao where op.cdempresa=itpedido.cdempresa and "
           "op.cditpedido=itpedido.cditpedido order by op.cdordproducao) as nmstordproducao, itpedido.vltotal "
           "from itpedido left join produto on produto.cdempresa=itpedido.cdempresa and "
           "produto.cdproduto=itpedido.cdproduto " +
           std::string(tp ? "left join tpitpedido on tpitpedido.cdempresa=itpedido.cdempresa and "
                            "tpitpedido.cdtpitpedido=itpedido.cdtpitpedido "
                          : "") +
           "left join itorcamento on itorcamento.cdempresa=itpedido.cdempresa and "
           "itorcamento.cditorcamento=itpedido.cditorcamento left join orcamento on "
           "orcamento.cdempresa=itorcamento.cdempresa and orcamento.cdorcamento=itorcamento.cdorcamento left join "
           "tporcamento on tporcamento.cdempresa=orcamento.cdempresa and tporcamento.cdtporcamento=orcamento.cdtporcamento "
           "where itpedido.cdempresa=" + emp + " and itpedido.cdpedido=" + cd;
  }
  if (lista == ListaManagerPedido::orcamento)
    return "select itorcamento.cdorcamento, itorcamento.cditorcamento, itorcamento.cdproduto, itorcamento.cddigitado, "
           "produto.nmproduto, itorcamento.qtitem, itorcamento.qtaprovado, itorcamento.vlunitario, itorcamento.vltotal "
           "from itorcamento left join produto on produto.cdempresa=itorcamento.cdempresa and "
           "produto.cdproduto=itorcamento.cdproduto where itorcamento.cdempresa=" + emp +
           " and itorcamento.cdorcamento=" + cd;
  return {};
}

std::string TControllerManagerPedido::TabelaAbrir(ListaManagerPedido lista, const std::string& campo, bool item) {
  // Lowering the name makes the match independent of how the dataset spells it: "CdCliente" opens
  // "cliente".
  const std::string c = core::lowerAscii(campo);
  if (item) {
    // Item columns are resolved apart from the list's own, since a name can differ in effect:
    // cdorcamento opens the quotation from an order's items but nothing from the order list.
    if (lista == ListaManagerPedido::pedido) {
      if (c == "cdorcamento") return "orcamento";
      if (c == "cdordproducao") return "ordproducao";
      if (c == "cddigitado") return "produto";
    }
    if (lista == ListaManagerPedido::orcamento && c == "cddigitado") return "produto";
    return {};
  }
  switch (lista) {
    case ListaManagerPedido::pedido:
      if (c == "nupedido") return "pedido";
      if (c == "cddigitado") return "produto";
      if (c == "cdcliente") return "cliente";
      break;
    case ListaManagerPedido::orcamento:
      if (c == "cdorcamento") return "orcamento";
      if (c == "cdcliente") return "cliente";
      break;
    case ListaManagerPedido::ordproducao:
      if (c == "nupedido") return "pedido";
      if (c == "cdcliente") return "cliente";
      if (c == "cdordproducao") return "ordproducao";
      if (c == "cdorcamento") return "orcamento";
      if (c == "cddigitado") return "produto";
      break;
    // No column of the resource list opens a table, so it falls through to the empty result.
    case ListaManagerPedido::recurso: break;
  }
  return {};
}

namespace {
// Starts with its hooks empty, and calling an empty std::function throws, so a caller has to test
// the one it needs.
DialogosManagerPedido& dialogos() {
  static DialogosManagerPedido d;
  return d;
}
}  // namespace

// Replaces the hooks as a set: one left empty in the argument is removed even if installed before.
// To add a single hook, copy the current set, change it and pass it back.
void setDialogosManagerPedido(DialogosManagerPedido d) { dialogos() = std::move(d); }
const DialogosManagerPedido& dialogosManagerPedido() { return dialogos(); }

}  // namespace orvane::sales

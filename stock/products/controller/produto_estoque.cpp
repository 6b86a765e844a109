// The stock, average cost and value balance of a product at a date: the
// average-cost history's row of the day, and the stock documents dated after it.
#include <stdexcept>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/valores.h"
#include "stock/products/controller/produto.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

// The cost and value queries never read history rows before this day.
core::Date inicioCusto() { return core::Date::fromCivil(2003, 12, 31); }

// Text that does not parse gives 0, which valorHistorico takes as "no product" and answers without
// a query.
std::int64_t codigoDe(const std::string& cdproduto) {
  try {
    return core::parseInt64(core::trimBlanks(cdproduto));
  } catch (const std::exception&) {
    return 0;
  }
}

// The product's latest history row on or before the day: its stock (four
// decimals) and date; 0 and the empty date when there is none.
double historico(std::int32_t cdproduto, core::Date dia, core::Date& dtestoque) {
  // The date is cleared before anything else, so a caller can tell "no history" from a row whose
  // stock is 0 by testing the date.
  dtestoque = {};
  if (cdproduto == 0) return 0;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select first 1 qtestoque, dthistorico from hcustomedio where cdempresa=:e and cdproduto=:p "
                   "and dthistorico<=:d order by dthistorico desc");
  st.setAll({{"e", session().cdempresa()}, {"p", cdproduto}, {"d", dia}});
  st.execute();
  double qt = 0;
  if (st.fetch()) {
    qt = quatroCasas(numero(st.value(0)));
    dtestoque = data(st.value(1));
  }
  // The cursor is closed before the commit, as the values needed have already been copied out of
  // the row.
  st.closeCursor();
  tr.commit();
  return qt;
}

// The column name is joined into the SQL, so it must be a fixed name, as in the two callers. The
// lower bound in the range means that a day before 31/12/2003 finds no row, even where older
// history exists.
core::Currency valorHistorico(const char* coluna, const std::string& cdproduto, core::Date dia) {
  const std::int64_t p = codigoDe(cdproduto);
  if (p == 0) return {};
  return TGetSQL::getCurr(std::string("select first 1 ") + coluna +
                              " from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico between :i and "
                              ":d order by dthistorico desc",
                          {{"e", session().cdempresa()}, {"p", p}, {"i", inicioCusto()}, {"d", dia}});
}

// Receipts (only those whose CFOP moves stock when `cfopCompra`) and entry
// invoices less exit invoices (CFOP moving stock), entry moves less exit
// moves, from `de` to `ate`.
double documentos(std::int32_t cdproduto, core::Date de, core::Date ate, bool cfopCompra) {
  // Either form must end so that the item conditions can follow it directly: the first closes its
  // CFOP test with "and", the second just opens the "where".
  const std::string compra =
      cfopCompra ? " join cfop c on c.cdcfop=i.cdcfop where c.boestoque='S' and" : " where";
  // Built piece by piece: GCC 12 warns falsely on a literal-plus-string chain here.
  auto nota = [](const char* tipo) {
    std::string t =
        "(select coalesce(sum(i.qtitem),0) from itsaida i join saida s on s.cdempresa=i.cdempresa and "
        "s.cdsaida=i.cdsaida join cfop c on c.cdcfop=i.cdcfop where i.cdempresa=:e and i.cdproduto=:p and "
        "s.tpentsai='";
    t += tipo;
    t += "' and c.boestoque='S' and s.dtsaida between :a and :b)";
    return t;
  };
  auto movto = [](const char* tipo) {
    std::string t =
        "(select coalesce(sum(i.qtitem),0) from itmovto i join movto m on m.cdempresa=i.cdempresa and "
        "m.cdmovto=i.cdmovto join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto where "
        "i.cdempresa=:e and i.cdproduto=:p and t.tpmovto='";
    t += tipo;
    t += "' and m.dtemissao between :a and :b)";
    return t;
  };
  // Each part turns an empty sum into 0, since one null would make the whole expression null. With
  // receipts 10, entry invoices 2, exit invoices 5, entry moves 1 and exit moves 3, the result is
  // 10 + 2 - 5 + 1 - 3 = 5. The outer select reads rdb$database, Firebird's one-row system table,
  // to give one row.
  const std::string sql =
      "select (select coalesce(sum(i.qtitem),0) from itentrada i join entrada n on n.cdempresa=i.cdempresa and "
      "n.cdentrada=i.cdentrada" +
      compra + " i.cdempresa=:e and i.cdproduto=:p and n.dtsaida between :a and :b) + " + nota("E") + " - " + nota("S") +
      " + " + movto("E") + " - " + movto("S") + " from rdb$database";
  return quatroCasas(
      TGetSQL::getDouble(sql, {{"e", session().cdempresa()}, {"p", cdproduto}, {"a", de}, {"b", ate}}));
}

}  // namespace

core::Currency TControllerProduto::QtEstoqueNoDia(std::int32_t cdproduto, core::Date data) {
  core::Date d;
  return moedaDe(historico(cdproduto, data, d));
}

// The returned date is that of the history row used, which may be well before the day asked for.
double TControllerProduto::QtEstoqueNoDia(std::int32_t cdproduto, core::Date data, core::Date& dtestoque) {
  return historico(cdproduto, data, dtestoque);
}

double TControllerProduto::QtEstoqueNaData(std::int32_t cdproduto, core::Date data, core::Date& dtestoque) {
  return historico(cdproduto, data, dtestoque);
}

double TControllerProduto::QtEstoqueNaData(std::int32_t cdproduto, core::Date data) {
  core::Date d;
  return historico(cdproduto, data, d);
}

core::Currency TControllerProduto::VLCustoMedioNaData(const std::string& cdproduto, core::Date data) {
  return valorHistorico("vlcustomedio", cdproduto, data);
}

// Shares the rules of the average cost: a code that does not parse gives zero, and rows before the
// first cost day are ignored.
core::Currency TControllerProduto::VlSaldoValorProdutoNaData(const std::string& cdproduto, core::Date data) {
  return valorHistorico("vlsaldovalor", cdproduto, data);
}

double TControllerProduto::qtmovimentacao(const std::string& cdproduto, const std::string& tbl, core::Date dti,
                                          core::Date dtf) {
  // The name builds the item, key and type names as well ("entrada" gives itentrada, cdentrada,
  // tpentrada), so any value but these two is refused before it reaches the SQL.
  if (tbl != "entrada" && tbl != "saida") throw std::invalid_argument("tabela de movimentação inválida: " + tbl);
  const std::string sql = "select sum(i.qtitem) from it" + tbl + " i join " + tbl + " t on t.cd" + tbl +
                          "=i.cd" + tbl + " and t.cdempresa=i.cdempresa join tp" + tbl + " tp on tp.cdtp" + tbl +
                          "=t.cdtp" + tbl +
                          " and tp.cdempresa=t.cdempresa where i.cdempresa=:e and i.cdproduto=:p and t.dtsaida "
                          "between :i and :f";
  // Both ends of the period count. Unlike documentos, this sums the items whatever their CFOP and
  // does not part entry invoices from exit ones.
  return quatroCasas(TGetSQL::getDouble(
      sql, {{"e", session().cdempresa()}, {"p", codigoDe(cdproduto)}, {"i", dti}, {"f", dtf}}));
}

core::Currency TControllerProduto::EstoqueRealNaData(std::int32_t cdproduto, core::Date dtbaixa) {
  core::Date d;
  double estoque = historico(cdproduto, dtbaixa, d);
  // The history row already covers its own day, so documents are added from the day after. With a
  // row of 50 dated 10 March and dtbaixa 12 March, the documents of 11 and 12 March are added;
  // with a row dated 12 March, de is the 13th and the 50 is returned as it stands.
  const core::Date de(d.dateTime().addDays(1));
  if (dtbaixa < de) return moedaDe(estoque);
  estoque += documentos(cdproduto, de, dtbaixa, true);
  return moedaDe(estoque);
}

core::Currency TControllerProduto::EstoqueRealParabaixa(std::int32_t cdproduto, core::Date dtbaixa) {
  // The stock now held on the product is read first and serves as a ceiling for the computed
  // figure at the end.
  const double atual = TGetSQL::getDouble("select qtestoque from produto where cdempresa=:e and cdproduto=:p",
                                          {{"e", session().cdempresa()}, {"p", cdproduto}});
  core::Date d;
  double estoque = historico(cdproduto, dtbaixa, d);
  const core::Date hoje(session().serverTimestamp());
  // Without any history row, counting starts today from a stock of 0. With a row dated today, de
  // is tomorrow and the row's stock is returned unchanged.
  const core::Date de = d.isEmpty() ? hoje : core::Date(d.dateTime().addDays(1));
  if (de > hoje) return moedaDe(estoque);
  // If dtbaixa falls before de, the range is reversed, "between" matches nothing and the history
  // figure gains no documents.
  const core::Date ate = de < hoje ? dtbaixa : hoje;
  // Receipts are counted here whatever their CFOP, whereas EstoqueRealNaData leaves out those
  // whose CFOP does not move stock.
  estoque += documentos(cdproduto, de, ate, false);
  // The lower of the two figures wins: a computed 12 against a current stock of 9 gives 9.
  return moedaDe(estoque > atual ? atual : estoque);
}

}  // namespace orvane::stock

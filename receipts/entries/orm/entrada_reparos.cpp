// Repairs of a stored goods receipt: the spreads and ICMS of its items, their
// real costs and the review of their tax situations, each written in one
// transaction with what it changes in stock; and the repair of the stored
// items' untaxed ICMS base, written item by item.
#include <map>
#include <memory>
#include <utility>

#include "core/arredondamento.h"
#include "core/interaction.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "session/reference/orm/cfop.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::receipts {

using persistence::session;
namespace db = platform::db;

namespace {

std::int64_t empresaDaEntrada(const TEntrada& e) { return e.cdempresa != 0 ? e.cdempresa : session().cdempresa(); }

// Reads through the caller's transaction, the same one the repaired items are written in.
void lerItensReparo(db::Transaction& tr, TEntrada& e) {
  e.itentrada.LerSql(tr, "select * from itentrada where cdempresa = :e and cdentrada = :c order by cditentrada",
                     {{"e", empresaDaEntrada(e)}, {"c", e.cdentrada}});
}

// What the stored items were before the repair, by item: the real cost and
// whether anything the stock reads changed.
struct ItensAntes {
  // The update text serves as a fingerprint of the item. The snapshot has to be taken after the
  // items are loaded and before anything is recalculated, or changes would go unnoticed.
  std::map<std::int32_t, std::string> texto;
  std::map<std::int32_t, core::Currency> custo;
  void ler(TEntrada& e) {
    for (auto& it : e.itentrada) {
      texto[it->cditentrada] = it->UpdateSemLog(true);
      custo[it->cditentrada] = it->vlcustoreal;
    }
  }
};

// Writes the items that changed and gives the stock what they change.
void gravarItensReparo(db::Transaction& tr, TEntrada& e, const ItensAntes& antes) {
  persistence::TCmdSQLList sql;
  stock::SaldoDocumentoEstoque saldo;
  for (auto& it : e.itentrada) {
    const auto a = antes.texto.find(it->cditentrada);
    // An item whose update text is the same as before is skipped for both the table and the stock.
    // One that is not in the snapshot counts as changed.
    if (a != antes.texto.end() && a->second == it->UpdateSemLog(true)) continue;
    const std::string texto = it->Update(true);
    sql.Adicionar(persistence::SqlCommand{texto, it->SQLUpdate(), it->AllParams()});
    // An item without a product, or whose CFOP does not move stock, has its row written but passes
    // nothing on to the stock.
    if (it->cdproduto == 0 || !listasCompra().Cfop().boestoque(it->cdcfop)) continue;
    const auto c = antes.custo.find(it->cditentrada);
    // The stock gets the difference and not the new cost: from 100.00 to 103.50 it receives 3.50.
    // The product is marked even when the cost stayed the same, because something else in the item
    // changed.
    const core::Currency diferenca = it->vlcustoreal - (c != antes.custo.end() ? c->second : core::Currency());
    saldo.somar(it->cdproduto, e.dtsaida, 0, diferenca);
    saldo.marcar(it->cdproduto, e.dtsaida);
  }
  sql.Executar(tr);
  saldo.gravar(tr, empresaDaEntrada(e), "Operação de ajuste da compra " + e.nuentrada + "\r");
}

// Unlike the items, the header is not compared with an earlier state: it is written on each call.
void gravarCabecalhoReparo(db::Transaction& tr, TEntrada& e) {
  persistence::TCmdSQLList sql;
  const std::string texto = e.Update(true);
  sql.Adicionar(persistence::SqlCommand{texto, e.SQLUpdate(), e.AllParams()});
  sql.Executar(tr);
}

// The commit is reached only if f returns; an exception from any step leaves without it, so items,
// stock and header are committed together or not at all.
template <class F>
void emTransacaoReparo(F&& f) {
  db::Transaction tr(session().confire());
  f(tr);
  tr.commit();
}

}  // namespace

void TItEntradaList::CalcularImpostoIcmsItem() {
  struct Flags {
    std::string boicms, boipibcicms, boarredondar;
  };
  // The list may hold items of several receipts, so the header flags are kept by company and
  // receipt: forty items of one receipt cost one query.
  std::map<std::pair<std::int64_t, std::int32_t>, Flags> entradas;
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Compra", 1);
  progresso->setMax(0, Count());
  for (auto& it : items) {
    progresso->step(0, "Recalculando Base ICMS não tributável - Compra");
    const std::int64_t cdempresa = it->cdempresa != 0 ? it->cdempresa : session().cdempresa();
    // The entry is created with blank flags before the query. If the header is not found they stay
    // blank, and its items take the zero branch below.
    auto [f, novo] = entradas.try_emplace({cdempresa, it->cdentrada});
    if (novo) {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr,
                       "select tpentrada.boicms, entrada.boipibcicms, entrada.boarredondar from entrada inner join "
                       "tpentrada on tpentrada.cdempresa=entrada.cdempresa and "
                       "tpentrada.cdtpentrada=entrada.cdtpentrada where entrada.cdempresa=:e and entrada.cdentrada=:c");
      st.setAll({{"e", cdempresa}, {"c", it->cdentrada}});
      st.execute();
      if (st.fetch())
        f->second = Flags{st.isNull(0) ? "" : st.asString(0), st.isNull(1) ? "" : st.asString(1),
                          st.isNull(2) ? "" : st.asString(2)};
      tr.commit();
    }
    const Flags& e = f->second;
    if (e.boicms != "S" || it->alicms <= 0) {
      it->vlbaseicmsntributavel = it->vlbaseicmsoriginal = core::Currency();
    } else {
      // With a total of 100.00, a discount of 10.00 and freight of 5.00 the gross is 95.00; an IPI
      // of 8.00 that is part of the base makes it 103.00. If the stored base is 80.00, the untaxed
      // part is 23.00.
      core::Currency bruto = it->vltotal - it->vldesconto + it->vloutdespesa + it->vlseguro + it->vlfrete;
      if (e.boipibcicms == "S") bruto += it->vlipi;
      it->vlbaseicmsoriginal = core::arredondar(bruto, e.boarredondar);
      it->vlbaseicmsntributavel = it->vlbaseicmsoriginal - it->vlbaseicms;
    }
    session().confire().execute(
        "update itentrada set vlbaseicmsoriginal=:o, vlbaseicmsntributavel=:n where cdempresa=:e and cditentrada=:i",
        {{"o", it->vlbaseicmsoriginal}, {"n", it->vlbaseicmsntributavel}, {"e", cdempresa}, {"i", it->cditentrada}});
  }
}

// This form opens and commits its own transaction; the one below works in the caller's and leaves
// the commit to it. The other two repairs are paired in the same way.
void TEntrada::RecalcularDesconto() {
  emTransacaoReparo([&](db::Transaction& tr) { RecalcularDesconto(tr); });
}

// Items in memory are replaced by the stored ones. Each amount is shared out again only where the
// items' sum differs from the header. The ICMS comes after the sharing because its base includes
// the discount and the other expenses.
void TEntrada::RecalcularDesconto(db::Transaction& tr) {
  lerItensReparo(tr, *this);
  ItensAntes antes;
  antes.ler(*this);
  if (itentrada.vldesconto() != vldesconto) RatearDesconto();
  if (itentrada.vlicmssubtrib() != vlicmssubtrib) RatearICMSSubTrib();
  if (itentrada.vloutdespesa() != vloutdespesa) {
    booutdespesaitem = "S";
    RatearOutDespesa();
  }
  for (auto& it : itentrada) it->CalcularImpostoIcmsItem(boipibcicms, boarredondar);
  gravarItensReparo(tr, *this, antes);
  // The header totals are taken from the recalculated items, so they have to follow the loop above
  // and come before the header is written.
  vlbaseicms = itentrada.Soma(&TITentrada::vlbaseicms);
  vlicms = itentrada.Soma(&TITentrada::vlicms);
  gravarCabecalhoReparo(tr, *this);
}

void TEntrada::ReCalcularCustoReal() {
  emTransacaoReparo([&](db::Transaction& tr) { ReCalcularCustoReal(tr); });
}

// Recalculates from the taxes and shares as stored, without redoing them, and leaves the header
// unwritten.
void TEntrada::ReCalcularCustoReal(db::Transaction& tr) {
  lerItensReparo(tr, *this);
  ItensAntes antes;
  antes.ler(*this);
  for (auto& it : itentrada) it->vlcustoreal = it->CalcularVlCustoReal();
  gravarItensReparo(tr, *this, antes);
}

void TEntrada::RecalcularICMSItens(const std::string& aboipibcicms, const std::string& aboarredondar) {
  emTransacaoReparo([&](db::Transaction& tr) { RecalcularICMSItens(tr, aboipibcicms, aboarredondar); });
}

void TEntrada::RecalcularICMSItens(db::Transaction& tr, const std::string& aboipibcicms,
                                   const std::string& aboarredondar) {
  // Items already in memory are used as they are, so the snapshot, and with it what counts as
  // changed, starts from their state at the call and not from the database.
  if (itentrada.Count() == 0) lerItensReparo(tr, *this);
  ItensAntes antes;
  antes.ler(*this);
  // The rules come from the arguments; the header's own boipibcicms and boarredondar are neither
  // read nor changed here.
  for (auto& it : itentrada) it->CalcularImpostoIcmsItem(aboipibcicms, aboarredondar);
  gravarItensReparo(tr, *this, antes);
  vlbaseicms = itentrada.Soma(&TITentrada::vlbaseicms);
  vlicms = itentrada.Soma(&TITentrada::vlicms);
  gravarCabecalhoReparo(tr, *this);
}

}  // namespace orvane::receipts

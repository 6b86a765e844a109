// The invoice items that bill rentals: one rental item turned into an invoice
// item, and one rental item added to a saved invoice.
#include "core/errors.h"
#include "fiscal/taxrules/model/regrast.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saida_regrast.h"
#include "invoicing/invoices/model/saida.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/orm/locacao.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

// Turns a rental item into an invoice item and can add one to an invoice already saved.
// AdicionarItLocacao works on the objects in memory: the invoice type decides whether the
// equipment itself or its rental is billed, and the tax rule is applied last, once product and
// values are known. adicionarcditlocacao loads and checks the records, calls it with the open
// balance, recalculates totals and titles, and then writes everything in one transaction.
void TModelSaida::AdicionarItLocacao(TSaida& saida, const services::TLocacao& locacao,
                                     services::TItLocacao& itlocacao, std::int32_t quantidade) {
  // An invoice without a company code of its own uses the session's company.
  const std::int64_t e = saida.cdempresa != 0 ? saida.cdempresa : session().cdempresa();
  const TTpSaida& tp = saida.tpsaida;
  // The item joins the invoice's list at once, at the end, which is where adicionarcditlocacao
  // looks for it.
  TITSaida& it = *saida.itsaida.New();
  it.cdempresa = e;
  it.cdsaida = saida.cdsaida;
  it.cditsaida = TGerar::GerarCodigo("itsaida");
  it.qtitem = quantidade;
  it.cdlocacao = locacao.cdlocacao;
  if (tp.boduplicata != "S") {
    // The equipment itself is invoiced.
    masterdata::TEquipamento eq;
    eq.Select(e, itlocacao.cdequipamento);
    if (eq.cdproduto == 0)
      throw core::ValidationError("Não está definido o produto no cadstro do equipamento\r" +
                                  std::to_string(itlocacao.cdequipamento) + "-" + eq.nmequipamento + ".");
    it.cdproduto = eq.cdproduto;
    it.cddigitado = std::to_string(eq.cdproduto);
    // A zero equipment price on the rental item falls back to the value in the equipment's own
    // record. Two units at 150.00 give a total of 300.00.
    it.vlunitario = itlocacao.vlunitarioequipamento.isZero() ? eq.vlequipamento.toDouble()
                                                             : itlocacao.vlunitarioequipamento.toDouble();
    it.dsinfadicional = "Número de Série: " + eq.nuserie;
    it.vltotal = Currency::fromDouble(it.vlunitario * it.qtitem);
    it.bogerafinanceiro = "N";
  } else {
    if (tp.aliss > 0) it.aliss = tp.aliss;
    it.cdcfop = saida.cdcfop;
    it.cdproduto = locacao.tplocacao.cdproduto;
    it.cddigitado = std::to_string(locacao.tplocacao.cdproduto);
    it.vlunitario = itlocacao.vlunitario.toDouble();
    // For a daily rental the unit price is derived from the item's total: 900.00 over a quantity
    // of 3 gives 300.00. A quantity of 0 keeps the plain unit price and avoids the division.
    if (locacao.tplocacao.bodiaria == "S" && it.qtitem != 0)
      it.vlunitario = itlocacao.vltotal.toDouble() / it.qtitem;
    it.vlfrete = itlocacao.vlfrete;
    it.vltotal = itlocacao.vltotal;
    it.vldesconto = itlocacao.vldesconto;
    it.prdesconto = itlocacao.prdesconto;
    it.cditlocacao = itlocacao.cditlocacao;
    if (itlocacao.cdcntcusto != 0) {
      it.cdcntcusto = itlocacao.cdcntcusto;
      it.nucntcusto = itlocacao.nucntcusto;
    }
    if (itlocacao.cdplconta != 0) {
      it.cdplconta = itlocacao.cdplconta;
      it.nuplconta = itlocacao.nuplconta;
    }
    services::TlocacaoperiodoList periodos;
    periodos.LerSql("select * from locacaoperiodo where cdempresa = :e and cditlocacao = :i order by cdlocacaoperiodo",
                    {{"e", e}, {"i", itlocacao.cditlocacao}});
    it.cdlocacaoperiodo = periodos.cdlocacaoperiodoultimo();
    it.bogerafinanceiro = "S";
    // Raises the count only in the object; adicionarcditlocacao stores the same increase with its
    // own update, under the same condition on the type.
    if (tp.aliss == 0) itlocacao.qtsaida += quantidade;
    it.nusticms = "900";
    const std::int32_t st = itlocacao.cdstitlocacao;
    if (st == 5 || st == 6 || st == 7) {
      // The item's last return that no invoice item bills yet.
      services::TlocacaodevolucaoList abertas;
      abertas.LerSql(
          "select d.* from locacaodevolucao d left join itsaida s on s.cdempresa = d.cdempresa and "
          "s.cdlocacaodevolucao = d.cdlocacaodevolucao where d.cdempresa = :e and d.cditlocacao = :i and s.cditsaida "
          "is null order by d.cdlocacaodevolucao",
          {{"e", e}, {"i", itlocacao.cditlocacao}});
      // With no open return, the quantity and values set above stand.
      if (!abertas.empty()) {
        // The query orders by code, so the last entry is the return with the highest code. Its
        // figures replace those of the rental item: a daily return of 2 units totalling 180.00
        // gives quantity 2, total 180.00 and unit price 90.00.
        const services::TLocacaoDevolucao& d = *abertas.items.back();
        it.qtitem = d.qtitem;
        it.vlunitario = d.vlunitario.toDouble();
        it.vltotal = d.vltotal;
        if (locacao.tplocacao.bodiaria == "S" && d.qtitem != 0) it.vlunitario = d.vltotal.toDouble() / d.qtitem;
        it.cdlocacaodevolucao = d.cdlocacaodevolucao;
      }
    }
  }
  // The product object is created even when cdproduto is 0, because the lines below dereference
  // it.
  it.produto = std::make_unique<stock::TProduto>();
  if (it.cdproduto != 0) it.produto->Select(e, it.cdproduto);
  if (tp.boibscbs == "S") {
    it.nucstibscbs = it.produto->nucstibscbs;
    it.nucclasstrib = it.produto->nucclasstrib;
    it.predaliq = it.produto->predaliq;
    // The type's codes win over the product's when filled in; an empty one leaves the product's in
    // place.
    if (!tp.nucstibscbs.empty()) it.nucstibscbs = tp.nucstibscbs;
    if (!tp.nucclasstrib.empty()) it.nucclasstrib = tp.nucclasstrib;
    it.pcbs = tp.pcbs;
    it.pibsuf = tp.pibsuf;
    it.pibsmun = tp.pibsmun;
    // Comes after the codes and percentages are set, since it calculates on the item itself.
    it.calcularIBSCBS();
  }
  fiscal::TaxItem t;
  ItemParaRegraST(it, t);
  if (fiscal::TModelRegraSt::GetRegraST(it.produto->nusticms, t, saida.registro)) {
    // The rule's results are copied back only when GetRegraST returns true. Otherwise PIS and
    // COFINS are zeroed, and the CFOP and ICMS code are filled only where still empty, so a billed
    // rental keeps the "900" given above.
    RegraSTParaItem(t, it);
  } else {
    it.nustcofins = "98";
    it.alcofins = 0;
    it.vlbasecofins = Currency();
    it.vlcofins = Currency();
    it.nustpis = "98";
    it.alpis = 0;
    it.vlbasepis = Currency();
    it.vlpis = Currency();
    if (it.cdcfop == 0) it.ConfigurarCFOPdoTpSaida(saida.cdufdestinatario(), tp);
    if (it.nusticms.empty()) it.nusticms = saida.cdtpregimeicms == 1 ? "90" : "900";
  }
}

// Every check that can refuse the item runs before the transaction opens, so a refusal writes
// nothing to the invoice, its titles or the rental.
void TModelSaida::adicionarcditlocacao(std::int32_t acdsaida, std::int32_t acditlocacao) {
  const std::int64_t e = session().cdempresa();
  TSaida s;
  if (!s.LerDados(acdsaida)) throw core::ValidationError("Nota Fiscal inexistente.");
  services::TItLocacao il;
  if (!il.Select(e, acditlocacao))
    throw core::ValidationError("Item " + std::to_string(acditlocacao) + " de locação inexistente.");
  services::TLocacao l;
  l.Select(e, il.cdlocacao);
  if (l.cdcliente != s.cdcliente)
    throw core::ValidationError("Código do cliente (" + std::to_string(l.cdcliente) + ") " +
                                "na locação diferente do código do cliente (" + std::to_string(s.cdcliente) + ") " +
                                "na nota fiscal.");
  // The type is read again only when the loaded one is not the one the invoice names.
  if (s.tpsaida.cdtpsaida != s.cdtpsaida) s.tpsaida.Select(e, s.cdtpsaida);
  // The series set on the type takes precedence over the invoice's own.
  s.serie.Select(e, s.tpsaida.cdserie != 0 ? s.tpsaida.cdserie : s.cdserie);
  // The balance is also the quantity to bill: 10 rented with 7 already invoiced leaves 3.
  const std::int32_t saldo = il.qtitem - il.qtsaida;
  if (s.serie.nudocfiscalicms == "01" && saldo < 1) {
    session().interaction().inform("Equipamento " + il.cddigitado + " " + "de locação " +
                                   std::to_string(il.cdlocacao) + " " + "não possui saldo para faturar.");
    return;
  }
  // The receivables are made anew below: titles already out of the company's
  // hands (a bank slip printed, a bank collection holding them) are not.
  s.duplicata.checkboleto(true);
  std::int32_t cobranca = 0;
  std::string titulo;
  if (s.duplicata.checkcobrancaviculada(cobranca, titulo))
    throw core::ValidationError("Contas a receber " + titulo + " está na cobrança " + std::to_string(cobranca) +
                                ".\rRetire-o da cobrança para poder continuar.");
  s.ConfigurarRegistro();
  l.tplocacao.Select(e, l.cdtplocacao);
  // The size before the call is the index of the new item after it.
  const std::size_t antes = s.itsaida.items.size();
  AdicionarItLocacao(s, l, il, saldo);
  TITSaida& novo = *s.itsaida.items.at(antes);

  // The totals and receivables again, then everything in one transaction.
  s.Calcular();
  // Without a payment condition the list stays empty, and the delete below then leaves the invoice
  // with no stored titles.
  s.duplicata.Clear();
  if (s.cdcondpagto != 0) GerarDuplicata(s);
  db::Transaction tr(session().confire());
  const core::DateTime agora = sales::agoraEm(tr);
  // Adds to the stored count instead of writing the one in memory, with null counted as 0: a
  // stored 7 plus a balance of 3 becomes 10.
  if (s.tpsaida.boduplicata == "S" && s.tpsaida.aliss == 0)
    tr.execute("update itlocacao set qtsaida = coalesce(qtsaida, 0) + :q where cdempresa = :e and cditlocacao = :i",
               {{"q", saldo}, {"e", e}, {"i", acditlocacao}});
  sales::inserirEm(tr, novo, agora);
  // The old titles go before the rebuilt ones are inserted, so the two sets never stand side by
  // side.
  tr.execute("delete from duplicata where cdempresa = :e and cdsaida = :s", {{"e", e}, {"s", s.cdsaida}});
  sales::atualizarEm(tr, s, agora);
  for (auto& d : s.duplicata) {
    d->AtribuirInsercao(agora);
    tr.execute(d->SQLInsert(), d->AllParams());
  }
  // Receives the open transaction, after the new item is in the table, so its work is committed
  // together with it.
  services::TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, acditlocacao, 0);
  tr.commit();
}

}  // namespace orvane::invoicing

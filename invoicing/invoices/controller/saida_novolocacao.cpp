/*
 * Builds an invoice for rental items in a TSaida object, without the invoice screen, and then
 * writes it. The header, the items and the totals are completed in memory first; the series
 * number, the inserts and the rental updates follow in one transaction. Whether the type bills
 * decides both the receivables and the changes to the rental items.
 */
#include "invoicing/invoices/controller/saida_novolocacao.h"

#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

std::int32_t TControllerSaidaNovoLocacao::Novo(services::TLocacao& alocacao, std::int32_t acdtpsaida,
                                               const std::string& adshistorico, std::int32_t acdtpcobranca,
                                               std::int32_t acdtpag, std::int32_t acdcondpagto) {
  // Each call has its own controller, so the invoice object it fills starts fresh.
  TControllerSaidaNovoLocacao c;
  return c.novo(alocacao, acdtpsaida, adshistorico, acdtpcobranca, acdtpag, acdcondpagto);
}

std::int32_t TControllerSaidaNovoLocacao::novo(services::TLocacao& alocacao, std::int32_t acdtpsaida,
                                               const std::string& adshistorico, std::int32_t acdtpcobranca,
                                               std::int32_t acdtpag, std::int32_t acdcondpagto) {
  const std::int64_t e = session().cdempresa();
  TSaida& s = fsaida;
  // ---- header
  alocacao.tplocacao.Select(e, alocacao.cdtplocacao);
  s.tpsaida.Select(e, acdtpsaida);
  const TTpSaida& tp = s.tpsaida;
  s.cdempresa = e;
  // This code is drawn before the write transaction opens, unlike the series number further down.
  s.cdsaida = TGerar::GerarCodigo("saida");
  if (tp.boobservacaotpsaida == "S") s.dsobservacao = tp.dsobservacao;
  s.cdrepresentante = alocacao.cdrepresentante;
  s.dshistorico = adshistorico;
  s.cdtpregimeicms = sessionLists().Empresa().get_cdtpregimeicms();
  s.cdnfefinalidade = 1;
  s.cdindpres = "1";
  s.tpentsai = "S";
  s.cdtpsaida = acdtpsaida;
  s.cdserie = tp.cdserie;
  s.serie.Select(e, s.cdserie);
  s.nudocfiscalicms = s.serie.nudocfiscalicms;
  const core::DateTime agora = session().serverTimestamp();
  s.dtemissao = s.dtsaida = core::Date(agora);
  s.hremissao = s.hrsaida = core::Time(agora);
  s.cdcliente = alocacao.cdcliente;
  s.tpforncliente = "C";
  s.bofreteitem = "S";
  s.ConfigurarRetencao();
  s.cdcondpagto = acdcondpagto;
  s.cdtpag = acdtpag;
  s.cdtpcobranca = acdtpcobranca;
  // Only payment code 99 gets a text, the name of the collection type.
  if (acdtpag == 99)
    s.xpag = persistence::TGetSQL::getStr("select nmtpcobranca from tpcobranca where cdempresa = :e and cdtpcobranca = :c",
                                          {{"e", e}, {"c", acdtpcobranca}});
  s.nustdocumento = s.nudocfiscalicms == "01" ? "00" : "98";
  // The type has two CFOPs, one for a customer in the company's state and one for the others.
  s.cdcfop = s.cdufdestinatario() == sessionLists().Empresa().cduf ? tp.cdcfopduf : tp.cdcfopfuf;
  {
    const masterdata::TcfopList& cfops = sessionLists().Cfop();
    const int i = cfops.indice(s.cdcfop);
    // The session's list is tried first; a negative index means the code is not in it, and the
    // name is read from the table.
    s.dsnaturezaoperacao = i >= 0 ? cfops[static_cast<std::size_t>(i)].nmcfop
                                  : persistence::TGetSQL::getStr("select nmcfop from cfop where cdcfop = :c",
                                                                 {{"c", s.cdcfop}});
  }
  s.ConfigurarRegistro();

  // ---- items: each rental item read again, billed for the listed quantity
  struct Faturado {
    std::int32_t cditlocacao;
    std::int32_t quantidade;
  };
  std::vector<Faturado> faturados;
  const bool cobranca = tp.boduplicata == "S";
  for (const auto& entrada : alocacao.ItLocacao) {
    services::TItLocacao il;
    il.Select(e, entrada->cditlocacao);
    // AdicionarItLocacao may change qtsaida on the item, so the earlier value is kept and the
    // difference is what was billed: 3 before and 5 after records 2. A type that does not bill
    // records nothing, and the rental units stay as they are.
    const std::int32_t antes = il.qtsaida;
    TModelSaida::AdicionarItLocacao(s, alocacao, il, entrada->qtitem);
    if (cobranca) faturados.push_back({il.cditlocacao, il.qtsaida - antes});
  }
  Currency desconto;
  // The header's discount is the sum of the items' discounts and must be set before the totals are
  // calculated.
  for (const auto& it : s.itsaida) desconto += it->vldesconto;
  s.vldesconto = desconto;
  s.Calcular();

  // ---- write: the number, the invoice, its items and receivables, the
  // rental items' invoiced units and status, in one transaction
  db::Transaction tr(session().confire());
  const std::string serie = std::to_string(s.cdserie);
  do {
    // Drawn in the transaction, so a rollback also undoes the counter. If the number is already on
    // an invoice of the series, another is drawn until a free one comes.
    s.nusaida = TGerar::GerarCodigo(tr, "serie", serie);
  } while (TControllerSaida::CodigoNotaFiscal(tr, s.nusaida, s.cdserie) != 0);
  s.duplicata.Clear();
  if (cobranca) TModelSaida::GerarDuplicata(s);
  // One timestamp serves the invoice, its items and its receivables.
  const core::DateTime ts = sales::agoraEm(tr);
  sales::inserirEm(tr, s, ts);
  for (auto& it : s.itsaida) {
    // Items and receivables take the invoice's code just before their insert, after the invoice
    // row exists.
    it->cdsaida = s.cdsaida;
    sales::inserirEm(tr, *it, ts);
  }
  for (auto& d : s.duplicata) {
    d->cdsaida = s.cdsaida;
    d->AtribuirInsercao(ts);
    tr.execute(d->SQLInsert(), d->AllParams());
  }
  // Adds the difference in SQL instead of writing a total, which keeps units billed by another
  // session since the item was read.
  for (const Faturado& f : faturados)
    if (f.quantidade != 0)
      tr.execute("update itlocacao set qtsaida = coalesce(qtsaida, 0) + :q where cdempresa = :e and cditlocacao = :i",
                 {{"q", f.quantidade}, {"e", e}, {"i", f.cditlocacao}});
  // Runs after the units are updated and in the same transaction, so the status step can see the
  // new quantities. Items not tied to a rental item are skipped.
  if (cobranca)
    for (const auto& it : s.itsaida)
      if (it->cditlocacao != 0) services::TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, it->cditlocacao, 0);
  tr.commit();
  return s.cdsaida;
}

}  // namespace orvane::invoicing

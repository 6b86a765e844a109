/*
 * Builds an invoice's receivables and payables in memory, runs checks on it and cancels it in the
 * database. The title builders empty the list they fill, take instalments from the payment terms
 * or from the order's payment rows, and leave saving to the caller. The commission spread works on
 * titles already built and treats the first one as the substitution title when the invoice type
 * separates it. Cancellation loads the invoice through its controller, takes back what it moved,
 * rewrites the row and deletes the dependent rows in one transaction; the loaded object still
 * feeds the steps that run after those rows are gone.
 */
#include "invoicing/invoices/model/saida.h"

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saidastatusordproducao.h"
#include "services/rental/model/itlocacao.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/payment/orm/condpagto.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

// ---------------------------------------------------------------- titles

std::string TModelSaida::NumeroTitulo(std::int64_t nusaida, std::int32_t estilo, std::int32_t n, std::int32_t i) {
  // Receivables and payables both get their number here; the caller passes the company's style for
  // its own kind of title, and the count goes before the position.
  return core::formatInt(nusaida) + masterdata::TEmpresa::Obtertpsequencianuautpagto(estilo, n, i);
}

namespace {

std::string parcela(std::int32_t i, std::int32_t n) { return core::formatInt(i) + "/" + core::formatInt(n); }

// The instalment lines are read in order of `nudias`, so the instalments are built from the
// shortest term to the longest.
bool lerCondicao(TSaida& s, masterdata::TCondpagto& c) {
  if (!c.Select(s.cdempresa, s.cdcondpagto)) return false;
  c.itcondpagto.Ler("cdcondpagto=" + std::to_string(s.cdcondpagto), "nudias");
  return true;
}

// Reads the type again only when the loaded one has another code, so callers can call this freely
// before using `s.tpsaida`. A type code of 0 leaves the object as it is.
void carregarTipo(TSaida& s) {
  if (s.tpsaida.cdtpsaida != s.cdtpsaida && s.cdtpsaida != 0) s.tpsaida.Select(s.cdempresa, s.cdtpsaida);
}

// Appends a title carrying what all titles of the invoice share: codes, number, accounts, customer
// and dates. The caller still has to set the due date, the amount, the balance and the payment
// means. `i` counts from 1 and `n` must be the final number of titles, because both go into the
// number and into the "i/n" text.
finance::TDuplicata& novoTitulo(TSaida& s, std::int32_t i, std::int32_t n) {
  const masterdata::TEmpresa& e = sessionLists().Empresa();
  finance::TDuplicata* d = s.duplicata.New();
  d->cdempresa = s.cdempresa;
  d->cdduplicata = TGerar::GerarCodigo("duplicata");
  d->cdsaida = s.cdsaida;
  d->nuduplicata = TModelSaida::NumeroTitulo(s.nusaida, e.tpsequencianuduplicata, n, i);
  d->dsparcela = parcela(i, n);
  d->dshistorico = s.dshistorico;
  d->cdplconta = s.cdplconta;
  d->nuplconta = s.nuplconta;
  d->cdcntcusto = s.cdcntcusto;
  d->nucntcusto = s.nucntcusto;
  d->cdcliente = s.cdcliente;
  d->cdrepresentante = s.cdrepresentante;
  d->dtemissao = s.dtemissao;
  d->dtentrada = s.dtsaida;
  // The penalty and daily interest rates are the company's at this moment, copied onto the title.
  d->prmulta = e.prmulta;
  d->prmoradiaria = e.prmoradiaria;
  return *d;
}

}  // namespace

bool TModelSaida::GerarDuplicata(TSaida& s) {
  // Cleared before the terms are tested, so an invoice without terms also loses the titles it had
  // in memory.
  s.duplicata.Clear();
  if (s.cdcondpagto == 0) return false;
  masterdata::TCondpagto c;
  lerCondicao(s, c);
  carregarTipo(s);
  masterdata::TRecParcela r;
  r.dtemissao = s.dtemissao;
  r.valor = s.vlliquido;
  r.vlcomissao = s.vlcomissao;
  r.vlbasecofins = s.vlbasecofins;
  r.vlcofins = s.vlcofins;
  r.vlbasepis = s.vlbasepis;
  r.vlpis = s.vlpis;
  // The substitution ICMS leaves the amount to be split and travels in its own field, so it is not
  // counted twice: a net value of 1100.00 with 100.00 of substitution gives `valor` 1000.00 and
  // `vlicmssubtrib` 100.00.
  if (s.tpsaida.boduplicataicmsst == "S") {
    r.valor = s.vlliquido - s.vlicmssubtrib;
    r.vlicmssubtrib = s.vlicmssubtrib;
  }
  c.GerarParcela(r);
  // The count is taken from the generated instalments and not from the lines of the terms, as
  // every title number and "i/n" text depends on it.
  const auto n = static_cast<std::int32_t>(c.parcela.Count());
  for (std::int32_t i = 1; i <= n; ++i) {
    const masterdata::TParcela& p = c.parcela[static_cast<std::size_t>(i - 1)];
    finance::TDuplicata& d = novoTitulo(s, i, n);
    d.cdtpcobranca = s.cdtpcobranca;
    d.cdtpag = s.cdtpag;
    d.cdtband = s.cdtband;
    d.xpag = s.xpag;
    d.caut = s.caut;
    // A new title starts with its extended date equal to the due date and its balance equal to the
    // full amount.
    d.dtvencimento = d.dtprorrogacao = p.dtvencimento;
    d.vlduplicata = d.vlsaldo = p.valor;
    d.vlcomissao = p.vlcomissao;
  }
  return true;
}

bool TModelSaida::GerarDuplicata(TSaida& s, const sales::TPedidoTPagList& linhas) {
  s.duplicata.Clear();
  if (linhas.Count() == 0) return false;
  // The rows are the order's: an invoice of part of it (items left out for
  // want of stock, quantities served in parts) would otherwise owe the whole
  // order. The rows' amounts are then shared in proportion to the invoice's
  // net value, to the cent, the last row taking the remainder; their dates
  // and means stay.
  core::Currency soma;
  for (const auto& l : linhas) soma += l->vlpedidotpag;
  // Rows that already add up to the net value keep their amounts untouched. The test for a
  // positive sum also keeps the division below from dividing by zero.
  const bool proporcional = soma != s.vlliquido && soma.raw() > 0;
  core::Currency restante = s.vlliquido;
  const auto n = static_cast<std::int32_t>(linhas.Count());
  std::int32_t i = 0;
  for (const auto& l : linhas) {
    ++i;
    core::Currency valor = l->vlpedidotpag;
    if (proporcional) {
      if (i == n) {
        valor = restante;
      } else {
        // The product of two raw amounts can exceed 64 bits, hence the 128-bit arithmetic. Rows of
        // 60.00 and 40.00 on a net value of 33.33: the first gives 19.998, rounded to 20.00, and
        // the last takes 33.33 − 20.00 = 13.33, so the titles add up exactly.
        const __int128 bruto = static_cast<__int128>(l->vlpedidotpag.raw()) * s.vlliquido.raw();
        const __int128 metade = soma.raw() * 50;  // half a cent (100 raw units) of the divisor
        const __int128 centavos = (bruto >= 0 ? bruto + metade : bruto - metade) / (static_cast<__int128>(soma.raw()) * 100);
        valor = core::Currency::fromRaw(static_cast<std::int64_t>(centavos * 100));
      }
      // Subtracts the rounded amount, not the exact share, so the rounding differences of the
      // earlier rows end up in the last one.
      restante -= valor;
    }
    finance::TDuplicata& d = novoTitulo(s, i, n);
    d.cdtpcobranca = l->cdtpcobranca;
    d.cdtpag = l->cdtpag;
    d.cdtband = l->cdtband;
    // A payment row without a date falls due on the issue date.
    d.dtvencimento = d.dtprorrogacao = l->dtprorrogacao.isEmpty() ? s.dtemissao : l->dtprorrogacao;
    d.vlduplicata = d.vlsaldo = valor;
    // The PIS and COFINS situations of every title are those of the invoice's first item; an
    // invoice without items leaves them as created.
    if (!s.itsaida.empty()) {
      d.nustpis = s.itsaida.items.front()->nustpis;
      d.nustcofins = s.itsaida.items.front()->nustcofins;
    }
  }
  return true;
}

bool TModelSaida::Gerarautpagto(TSaida& s) {
  // The suppliers of the present payables are remembered before the list is cleared, because
  // regenerating would otherwise lose a supplier chosen per instalment.
  std::vector<std::int64_t> fornecedores;
  for (const auto& a : s.autpagto) fornecedores.push_back(a->cdfornecedor);
  s.autpagto.Clear();
  if (s.cdcondpagto == 0) return false;
  masterdata::TCondpagto c;
  lerCondicao(s, c);
  masterdata::TRecParcela r;
  r.dtemissao = s.dtemissao;
  // Only the net value is handed to the terms here: payables carry no commission and no separate
  // substitution instalment.
  r.valor = s.vlliquido;
  c.GerarParcela(r);
  const auto n = static_cast<std::int32_t>(c.parcela.Count());
  const std::int32_t estilo = sessionLists().Empresa().tpsequencianuautpagto;
  for (std::int32_t i = 1; i <= n; ++i) {
    const masterdata::TParcela& p = c.parcela[static_cast<std::size_t>(i - 1)];
    finance::TAutPagto* a = s.autpagto.New();
    a->cdempresa = s.cdempresa;
    a->cdautpagto = TGerar::GerarCodigo("autpagto");
    a->cdstautpagto = 1;
    a->cdsaida = s.cdsaida;
    a->nuautpagto = NumeroTitulo(s.nusaida, estilo, n, i);
    a->dsparcela = parcela(i, n);
    a->cdtpcobranca = s.cdtpcobranca;
    a->dshistorico = s.dshistorico;
    a->cdplconta = s.cdplconta;
    a->nuplconta = s.nuplconta;
    a->cdcntcusto = s.cdcntcusto;
    a->nucntcusto = s.nucntcusto;
    // The remembered suppliers are reused by position only when the number of instalments is
    // unchanged. Three payables regenerated as three keep theirs; regenerated as two, both take
    // the invoice's supplier.
    a->cdfornecedor = static_cast<std::int32_t>(fornecedores.size()) == n
                          ? fornecedores[static_cast<std::size_t>(i - 1)]
                          : s.cdfornecedor;
    a->dtemissao = s.dtemissao;
    a->dtvencimento = a->dtprorrogacao = p.dtvencimento;
    a->dtentrada = s.dtsaida;
    a->vlautpagto = a->vlsaldo = p.valor;
  }
  return true;
}

// Needs the titles in the order they were generated. Commission is overwritten, not added, so
// calling it again after the invoice commission changes is fine.
void TModelSaida::DistribuicaoComissaoDuplicata(TSaida& s) {
  if (s.duplicata.empty()) return;
  carregarTipo(s);
  const bool st = s.tpsaida.boduplicataicmsst == "S" && s.vlicmssubtrib > Currency();
  auto n = static_cast<std::int32_t>(s.duplicata.Count());
  // The substitution title takes no share, so it does not count in the division either.
  if (st) --n;
  // A substitution title alone takes no commission: there is no other title
  // to give it to.
  if (n <= 0) {
    for (auto& d : s.duplicata) d->vlcomissao = Currency();
    return;
  }
  // Every title but the last gets this share and the last gets what remains. With 10.00 over three
  // titles and a share of 3.33, `dado` reaches 6.66 and the last title receives 3.34.
  const Currency parte = masterdata::parcelaRegular(s.vlcomissao, n);
  Currency dado;
  std::size_t i = 0;
  for (auto& d : s.duplicata) {
    const bool ultima = ++i == s.duplicata.items.size();
    if (st && i == 1)
      d->vlcomissao = Currency();
    else if (ultima)
      d->vlcomissao = s.vlcomissao - dado;
    else {
      d->vlcomissao = parte;
      dado += parte;
    }
  }
}

// ---------------------------------------------------------------- checks

bool TModelSaida::NFEEnviada(std::int32_t acdsaida, std::int64_t acdempresa) {
  TSaida s;
  if (!s.Select(acdempresa, acdsaida)) return false;
  if (s.nudocfiscalicms != "55") return true;
  // Only the length of the key is tested; its digits are not verified.
  return s.nuchavenfe.size() == 44;
}

bool TModelSaida::DuplicidadeNotaFiscal(std::int32_t acdsaida, std::int64_t anusaida, std::int32_t acdserie) {
  // The invoice's own code is left out of the count, so checking a saved invoice does not report
  // it as its own duplicate.
  return persistence::TGetSQL::getInt(
             "select count(*) from saida where cdempresa = :e and cdsaida <> :c and nusaida = :n and cdserie = :s",
             {{"e", session().cdempresa()}, {"c", acdsaida}, {"n", anusaida}, {"s", acdserie}}) > 0;
}

std::string TModelSaida::ObterItemListaServico(TSaida& s) {
  // Only the first item is asked, and the fallback reads `s.tpsaida` as it stands, so the caller
  // must have the type loaded.
  std::int32_t lista = s.itsaida.Count() > 0 ? s.itsaida[0].CodigoListaServico() : 0;
  if (lista == 0) lista = s.tpsaida.cdlistaservico;
  if (lista == 0)
    throw core::ValidationError(
        "Não está preenchido o código do item da lista de serviço no produto ou no tipo de nota fiscal.");
  return core::formatInt(lista);
}

std::string TModelSaida::ObterItemNBS(TSaida& s) {
  std::string nbs = s.itsaida.Count() > 0 ? s.itsaida[0].CodigoNBS() : std::string();
  if (nbs.empty() && s.tpsaida.cdnbs != 0) nbs = core::formatInt(s.tpsaida.cdnbs);
  if (nbs.empty()) throw core::ValidationError("Não está preenchido o código NBS no produto ou no tipo de nota fiscal.");
  return nbs;
}

std::string TModelSaida::ConsistirCFOPDestinatario(TSaida& s) {
  // Without a recipient or a CFOP there is nothing to compare, which counts as passing.
  if ((s.cdcliente == 0 && s.cdfornecedor == 0) || s.cdcfop == 0) return {};
  // A CFOP flagged in the table as allowed for a different state skips the comparison.
  if (sessionLists().Cfop().boufdiferente(s.cdcfop)) return {};
  carregarTipo(s);
  const std::int32_t uf = s.cdufdestinatario();
  const bool igual = uf == sessionLists().Empresa().cduf;
  // The leading digit tells direction and reach. For an "S" type and a recipient in the company's
  // state, 6102 starts with '6' and yields the message asking for "5 ou 7"; 5102 passes. A type
  // that is neither "E" nor "S" gets no message.
  const char primeiro = core::formatInt(s.cdcfop).front();
  std::string faixa;
  if (s.tpsaida.tpentsai == "E") {
    if (igual && primeiro != '1' && primeiro != '3') faixa = "1 ou 3";
    if (!igual && primeiro != '2' && primeiro != '3') faixa = "2 ou 3";
  } else if (s.tpsaida.tpentsai == "S") {
    if (igual && primeiro != '5' && primeiro != '7') faixa = "5 ou 7";
    if (!igual && primeiro != '6' && primeiro != '7') faixa = "6 ou 7";
  }
  if (faixa.empty()) return {};
  return "Número de CFOP inválido!\r" + s.tpsaida.ObterTpFornCliente() + " é da unidade federativa " +
         (igual ? "igual" : "diferente") + " da Empresa.\r" + "Digite um número que comece com " + faixa +
         " para continuar.";
}

// ---------------------------------------------------------------- cancellation

bool TModelSaida::CancelarNF(std::int32_t acdsaida, const std::string& nustdocumento,
                             const std::string& nustdocumentoanterior) {
  db::Transaction tr(session().confire());
  if (!CancelarNF(tr, acdsaida, nustdocumento, nustdocumentoanterior)) return false;
  tr.commit();
  return true;
}

bool TModelSaida::CancelarNF(db::Transaction& tr, std::int32_t acdsaida, const std::string& nustdocumento,
                             const std::string& nustdocumentoanterior) {
  TControllerSaida controle;
  TSaida& s = controle.tela;
  if (!s.LerDados(acdsaida)) return false;
  // Set before the undo below, which must see the status under which the invoice made its moves.
  if (!nustdocumentoanterior.empty()) s.nustdocumento = nustdocumentoanterior;
  for (auto& it : s.itsaida) it->itlotesaida.Ler(it->cditsaida, "cditsaida");
  // Everything the invoice moved is taken back as a delete does, in the same
  // transaction as the cancellation itself; rentals and production orders
  // have the cancellation's own steps below.
  controle.excluir(tr, false);

  // The row is rewritten from a copy, so `s` keeps its items and type for the rental and
  // production steps at the end.
  TSaida c;
  c.CopiarObjeto(s);
  c.vlcancelamento = s.vltotal;
  c.Clear();
  // Set after `Clear`, so that the new status is what gets written.
  c.nustdocumento = nustdocumento;
  const core::DateTime agora = sales::agoraEm(tr);
  sales::atualizarEm(tr, c, agora);

  const db::Params chave{{"e", s.cdempresa}, {"s", s.cdsaida}};
  const std::string itens = "(select cditsaida from itsaida where cdempresa = :e and cdsaida = :s)";
  // Moves and lots are found through the invoice's items, so they must go before `itsaida`;
  // afterwards the subquery would find nothing.
  tr.execute("delete from movto where cdempresa = :e and cditsaida in " + itens, chave);
  tr.execute("delete from itlotesaida where cdempresa = :e and cditsaida in " + itens, chave);
  tr.execute("delete from itsaida where cdempresa = :e and cdsaida = :s", chave);
  // The collection items of the titles go before the titles.
  tr.execute("delete from itcobranca where cdempresa = :e and cdduplicata in (select cdduplicata from duplicata "
             "where cdempresa = :e and cdsaida = :s)",
             chave);
  tr.execute("delete from duplicata where cdempresa = :e and cdsaida = :s", chave);
  tr.execute("delete from autpagto where cdempresa = :e and cdsaida = :s", chave);
  // The service orders made into this invoice are unlinked from it.
  tr.execute("update ordserv set cdsaida = null where cdempresa = :e and cdsaida = :s", chave);
  // These rows are reached through `saidaefd0450` and therefore go before it.
  tr.execute("delete from saidac111 where cdempresa = :e and cdsaidaefd0450 in (select cdsaidaefd0450 from "
             "saidaefd0450 where cdempresa = :e and cdsaida = :s)",
             chave);
  tr.execute("delete from saidaefd0450 where cdempresa = :e and cdsaida = :s", chave);
  tr.execute("delete from saidareferenciada where cdempresa = :e and cdsaida = :s", chave);

  // Rental items go back to their status before invoicing (their invoiced
  // units stay), once the invoice's own items are gone.
  {
    carregarTipo(s);
    if (s.tpsaida.bolocacao == "S") {
      // The two lists run in parallel: the same position holds a rental item and the invoice item
      // that billed it.
      std::vector<std::int32_t> locacoes, itens;
      for (const auto& it : s.itsaida)
        if (it->cdlocacao != 0) {
          locacoes.push_back(it->cditlocacao);
          itens.push_back(it->cditsaida);
        }
      services::TModelItLocacao::processar_exclusao_locacao(tr, locacoes, itens);
    }
  }
  // Production orders lose the invoiced quantity.
  TControllerSaidaStatusOrdProducao::ProcessarCancelamento(tr, s);
  return true;
}

}  // namespace orvane::invoicing

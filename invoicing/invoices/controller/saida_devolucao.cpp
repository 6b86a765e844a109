// The return of an outgoing invoice (declared with the controller in
// saida.h): a new invoice of the return type with the items and quantities
// chosen, its number, taxes and totals and a reference to the returned
// invoice, written in one transaction together with what it moves on the
// returned invoice (its items' returned quantity and its return control) and
// on stock, through the controller's save.
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/model/regrast.h"
#include "invoicing/invoices/controller/entrada_devolucao.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saida_regrast.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

namespace {

// The columns a return item takes from the item it returns.
const char* const kColunasDevolucao[] = {
    "cdproduto", "cdmodbcicms", "cdmodbcsticms", "nusticms", "nustipi", "nustpis", "nustcofins",
    "cdbccalculocredito", "cddigitado", "boalteracustomedio", "qtitem", "vlunitario", "prdesconto", "vldesconto",
    "vloutdespesa", "vlseguro", "vlfrete", "borecuperaicms", "borecuperaajusteicms", "vlbaseicms", "alicms", "vlicms",
    "alicmsred", "vlicmsred", "vlbaseicmsred", "alicmssubtrib", "vlicmssubtrib", "vlbaseicmssubtrib",
    "borecuperaipi", "vlbaseipi", "alipi", "vlipi", "borecuperapis", "vlbasepis", "alpis", "vlpis",
    "borecuperacofins", "vlbasecofins", "alcofins", "vlcofins", "psliquido", "psbruto", "vlcustomedio",
    "prcomissao", "vlcomissao", "vlsaldovalor", "bobaseipiajuste", "boajustetotal", "bobaseicmsajuste",
    "bobasepisajuste", "bobasecofinsajuste", "vlbaseicmsntributavel", "vlbaseicmsoriginal", "vltotalcompleto",
    "vlcontabil", "cdorcamento", "prmrgvladicionadoicmssubtrib"};

// Goes through the column metadata by name, so a name in the list that the record lacks throws
// logic_error at run time instead of being passed over. Fields outside the list, such as vltotal
// and cdcfop, are not brought along; the caller sets them.
void copiarColunas(const TITSaida& de, TITSaida& para) {
  const persistence::RecordMeta& m = TITSaida::Meta();
  for (const char* nome : kColunasDevolucao) {
    const persistence::Column* c = m.find(nome);
    if (!c) throw std::logic_error(std::string("itsaida has no column ") + nome);
    c->set(para, c->get(de));
  }
}

// The further columns a receipt return item takes from the receipt item.
const char* const kColunasEntrada[] = {"vicmsop", "pdif", "vicmsdif", "nucotacao", "nuitem", "dsinfadicional"};

// Source and target are different record types, so each name is looked up twice: colunaItemEntrada
// finds it on the receipt item, Meta() on the invoice item. A name added to either list needs a
// column on both sides.
void copiarDaEntrada(const persistence::TPersistentObject& de, TITSaida& para) {
  const persistence::RecordMeta& ms = TITSaida::Meta();
  auto copiar = [&](const char* nome) {
    const persistence::Column& ce = colunaItemEntrada(de, nome);
    const persistence::Column* cs = ms.find(nome);
    if (!cs) throw std::logic_error(std::string("itsaida has no column ") + nome);
    cs->set(para, ce.get(de));
  };
  for (const char* nome : kColunasDevolucao) copiar(nome);
  for (const char* nome : kColunasEntrada) copiar(nome);
}

// The columns of a receipt item the return reads one by one.
struct ItemEntrada {
  // Takes its own copies of the values. The loop below goes on changing the invoice item through
  // the tax rules and still needs the receipt's figures to compare with and to put back.
  explicit ItemEntrada(const persistence::TPersistentObject& r)
      : cditentrada(valorItemEntrada<std::int32_t>(r, "cditentrada")),
        nusticms(valorItemEntrada<std::string>(r, "nusticms")),
        nucstibscbs(valorItemEntrada<std::string>(r, "nucstibscbs")),
        nucclasstrib(valorItemEntrada<std::string>(r, "nucclasstrib")),
        alipi(valorItemEntrada<double>(r, "alipi")),
        alicms(valorItemEntrada<double>(r, "alicms")),
        alicmsred(valorItemEntrada<double>(r, "alicmsred")),
        pibsuf(valorItemEntrada<double>(r, "pibsuf")),
        pcbs(valorItemEntrada<double>(r, "pcbs")),
        predaliq(valorItemEntrada<double>(r, "predaliq")),
        vlbaseicms(valorItemEntrada<core::Currency>(r, "vlbaseicms")),
        vlicms(valorItemEntrada<core::Currency>(r, "vlicms")),
        vbcibscbs(valorItemEntrada<core::Currency>(r, "vbcibscbs")),
        vcbs(valorItemEntrada<core::Currency>(r, "vcbs")),
        vibsuf(valorItemEntrada<core::Currency>(r, "vibsuf")) {}
  std::int32_t cditentrada;
  std::string nusticms, nucstibscbs, nucclasstrib;
  double alipi, alicms, alicmsred, pibsuf, pcbs, predaliq;
  core::Currency vlbaseicms, vlicms, vbcibscbs, vcbs, vibsuf;
};

// The first `n` characters of a UTF-8 text.
std::string inicio(const std::string& s, std::size_t n) {
  std::size_t i = 0, caracteres = 0;
  while (i < s.size() && caracteres < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how long the character is, so the cut never falls inside one. With "ção"
    // and n = 2, both ç and ã start with 0xC3, i goes 0, 2, 4, and the result is "çã".
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++caracteres;
  }
  // A last character that is cut short can push i past the end; substr then takes just the bytes
  // that exist.
  return s.substr(0, i);
}

}  // namespace

// Builds the return in `tela` and returns its cdsaida once committed. `origem` must arrive with
// its type, items and quantities in place, for none of them is read from the database here: each
// item's qtitem is taken as the quantity being returned.
std::int32_t TControllerSaida::gerarDevolucao(TSaida& origem) {
  const std::int64_t e = session().cdempresa();
  TSaida& n = tela;
  dado.itsaida.Clear();
  n.cdempresa = e;
  n.AtribuirInsercao();
  // The type is taken from the nested tpsaida record, not from origem.cdtpsaida, so the caller has
  // to have the return type loaded there.
  n.cdtpsaida = origem.tpsaida.cdtpsaida;
  n.tpsaida.Select(e, n.cdtpsaida);
  if (!n.tpsaida.dsnaturezaoperacao.empty()) n.dsnaturezaoperacao = n.tpsaida.dsnaturezaoperacao;
  n.tpforncliente = origem.tpforncliente;
  n.cdcliente = origem.cdcliente;
  n.cdfornecedor = origem.cdfornecedor;
  n.cdtpcobranca = origem.cdtpcobranca;
  n.cdtpfrete = origem.cdtpfrete;
  n.cdserie = n.tpsaida.cdserie;
  // Starts from a blank series, so that a type without one does not inherit the series of an
  // earlier invoice in `tela`.
  n.serie = masterdata::TSerie();
  if (n.cdserie != 0) n.serie.Select(e, n.cdserie);
  n.nudocfiscalicms = n.serie.nudocfiscalicms;
  // Drawn without `tr`, unlike the series number below, because the items and the reference need
  // it as their link before anything is written.
  n.cdsaida = TGerar::GerarCodigo("saida");
  const core::DateTime agora = session().serverTimestamp();
  n.dtsaida = n.dtemissao = core::Date(agora);
  n.hrsaida = n.hremissao = core::Time(agora);
  n.nustdocumento = "98";
  n.cdnfefinalidade = 1;
  n.cdindpres = "0";
  n.tpentsai = n.tpsaida.tpentsai;
  // An inbound type also sets the IPI and ICMS recovery flags on the items and is a condition for
  // purpose code 4 on the header.
  const bool entrada = n.tpentsai == "E";

  db::Transaction tr(session().confire());
  // The series number is taken in the transaction that writes the invoice: a
  // failure gives it back.
  const std::string cdserie = std::to_string(n.cdserie);
  // Draws again while the number already belongs to an invoice of the series: if 120 and 121 are
  // taken, the third draw settles on 122.
  do {
    n.nusaida = TGerar::GerarCodigo(tr, "serie", cdserie);
  } while (CodigoNotaFiscal(tr, n.nusaida, n.cdserie) != 0);

  fiscal::TRegistroRegraST registro;
  // Filled once from the header and used for all the items, which is why the header comes before
  // the loop.
  setRegistroRegraST(registro, n);

  for (const auto& p : origem.itsaida) {
    const TITSaida& o = *p;
    TITSaida& it = *n.itsaida.New();
    it.cdempresa = e;
    it.AtribuirInsercao();
    it.cditsaida = TGerar::GerarCodigo("itsaida");
    it.cdsaida = n.cdsaida;
    it.cdsaidadevolucao = origem.cdsaida;
    it.nusaidadevolucao = static_cast<std::int32_t>(origem.nusaida);
    it.cditsaidadevolucao = o.cditsaida;
    copiarColunas(o, it);
    // Worked out again from the returned quantity rather than copied: 3 units at 10.50 give 31.50
    // even if the original item had 8. The discount is not taken off here; it stays in vldesconto.
    it.vltotal = core::Currency::fromDouble(it.qtitem * it.vlunitario);

    stock::TProduto produto;
    produto.Select(e, it.cdproduto);
    fiscal::TaxItem t;
    ItemParaRegraST(it, t);
    // The rule is looked up with no CFOP, whatever ItemParaRegraST put there.
    t.cdcfop = 0;
    const bool regra = fiscal::TModelRegraSt::GetRegraST(produto.nusticms, t, registro);
    // Runs whether or not a rule was found, so the fallback values and the origin's ICMS have to
    // be set after it; placed earlier they could be overwritten.
    RegraSTParaItem(t, it);
    if (!regra) {
      it.nustpis = it.nustcofins = "98";
      it.alpis = it.alcofins = 0;
      it.vlbasepis = it.vlpis = it.vlbasecofins = it.vlcofins = core::Currency();
      // Tests the origin's rate, not the new item's, which the line above may have changed. With a
      // rate of 5 the item keeps its IPI figures and gets situation "00"; with 0 it gets "49" and
      // its IPI is cleared.
      if (o.alipi != 0) {
        it.nustipi = "00";
        if (entrada) it.borecuperaipi = "S";
      } else {
        it.nustipi = "49";
        it.alipi = 0;
        it.vlbaseipi = it.vlipi = core::Currency();
      }
    }
    // Without a rule the item takes the return type's CFOP for the
    // recipient's state, as a receipt return does: an item is never left
    // without CFOP.
    if (it.cdcfop == 0) it.ConfigurarCFOPdoTpSaida(registro.cduf, n.tpsaida);
    // A taxed origin keeps its ICMS situation and rate as it was invoiced.
    if (o.nusticms == "00" || o.nusticms == "20") {
      // Read from `o` because `it` may already hold the rule's values. The reduced rate is put
      // back for "20" alone; for "00" the item keeps what it had.
      it.nusticms = o.nusticms;
      it.alicms = o.alicms;
      it.vlbaseicms = o.vlbaseicms;
      it.vlicms = o.vlicms;
      if (o.nusticms == "20") it.alicmsred = o.alicmsred;
      if (entrada) it.borecuperaicms = "S";
    }
  }
  if (!n.itsaida.empty()) {
    // The first item speaks for the whole invoice: its CFOP becomes the header's, and further down
    // the length of its ICMS code decides the regime.
    const TITSaida& primeiro = *n.itsaida.items.front();
    n.cdcfop = primeiro.cdcfop;
    const std::string nome =
        persistence::TGetSQL::getStr("select nmcfop from cfop where cdcfop = :c", {{"c", n.cdcfop}});
    // Replaces the type's own text whenever there are items, unlike the receipt return, where the
    // CFOP name fills in just for an empty text. The cut counts characters, not bytes.
    n.dsnaturezaoperacao = inicio(nome, 60);
    if (entrada && sessionLists().Cfop().bodevolucao(n.cdcfop)) n.cdnfefinalidade = 4;
  }
  n.Calcular();
  // The code's length tells the regime: a two-character code such as "00" gives 1, a longer one
  // such as "102" gives 2.
  if (!n.itsaida.empty()) n.cdtpregimeicms = n.itsaida.items.front()->nusticms.size() == 2 ? 1 : 2;

  TSaidaReferenciada* r = n.SaidaReferenciada.New();
  r->cdempresa = e;
  r->AtribuirInsercao();
  r->cdsaida = n.cdsaida;
  r->cdsaidareferenciada = TGerar::GerarCodigo("saidareferenciada");
  r->cdsaidaorigem = origem.cdsaida;
  r->nudocumento = static_cast<std::int32_t>(origem.nusaida);
  r->nuchavenfe = origem.nuchavenfe;

  // The header goes in first, as the items and the reference carry its cdsaida; the save that
  // follows works on rows already written in the same transaction.
  sales::inserirEm(tr, n, agora);
  inserirEmLote(tr, n.itsaida);
  inserirEmLote(tr, n.SaidaReferenciada);
  // The returned quantities, the returned invoice's return control and the
  // stock the return brings back.
  salvar(tr);
  tr.commit();
  return n.cdsaida;
}

// Same path as the other overload, but the source is a receipt and the caller names the type. The
// items in entrada.itens must already hold the quantities to return. Items link back through
// cdentrada and cditentrada, and the recovery flags stay as copied or as the rule leaves them.
std::int32_t TControllerSaida::gerarDevolucao(EntradaDevolucao& entrada, std::int32_t acdtpsaida) {
  const std::int64_t e = session().cdempresa();
  TSaida& n = tela;
  dado.itsaida.Clear();
  n.cdempresa = e;
  n.AtribuirInsercao();
  n.cdtpsaida = acdtpsaida;
  n.tpsaida.Select(e, n.cdtpsaida);
  if (!n.tpsaida.dsnaturezaoperacao.empty()) n.dsnaturezaoperacao = n.tpsaida.dsnaturezaoperacao;
  // The receipt's counterpart: its supplier, else its customer.
  n.tpforncliente = entrada.cdfornecedor != 0 ? "F" : "C";
  // Both codes are copied even though tpforncliente names one side: supplier 15 together with
  // customer 8 gives "F" and still keeps customer 8.
  n.cdcliente = entrada.cdcliente;
  n.cdfornecedor = entrada.cdfornecedor;
  n.cdtpcobranca = entrada.cdtpcobranca;
  n.cdtpfrete = entrada.cdtpfrete.empty() ? "9" : entrada.cdtpfrete;
  n.dsobservacao = n.tpsaida.dsobservacao;
  n.cdserie = n.tpsaida.cdserie;
  n.serie = masterdata::TSerie();
  if (n.cdserie != 0) n.serie.Select(e, n.cdserie);
  n.nudocfiscalicms = n.serie.nudocfiscalicms;
  n.cdsaida = TGerar::GerarCodigo("saida");
  const core::DateTime agora = session().serverTimestamp();
  n.dtsaida = n.dtemissao = core::Date(agora);
  n.hrsaida = n.hremissao = core::Time(agora);
  n.nustdocumento = "98";
  n.cdnfefinalidade = 1;
  n.cdindpres = "0";
  n.tpentsai = n.tpsaida.tpentsai;

  db::Transaction tr(session().confire());
  const std::string cdserie = std::to_string(n.cdserie);
  do {
    n.nusaida = TGerar::GerarCodigo(tr, "serie", cdserie);
  } while (CodigoNotaFiscal(tr, n.nusaida, n.cdserie) != 0);

  fiscal::TRegistroRegraST registro;
  setRegistroRegraST(registro, n);
  // The receipt's number as the invoice items and the reference keep it (0
  // for a number that is not numeric).
  std::int64_t nuentrada = 0;
  // Nothing but invalid_argument is absorbed; another exception leaves the method with the
  // transaction uncommitted.
  try {
    nuentrada = core::parseInt64(entrada.nuentrada);
  } catch (const std::invalid_argument&) {
  }
  for (const auto& p : entrada.itens) {
    const ItemEntrada o(*p);
    TITSaida& it = *n.itsaida.New();
    it.cdempresa = e;
    it.AtribuirInsercao();
    it.cditsaida = TGerar::GerarCodigo("itsaida");
    it.cdsaida = n.cdsaida;
    it.cdentrada = entrada.cdentrada;
    it.nuentrada = nuentrada;
    it.cditentrada = o.cditentrada;
    // Has to come before the rule lookup, which reads the item, and before the lines that replace
    // some of the copied columns.
    copiarDaEntrada(*p, it);
    // The item's additional information goes along only when the receipt's type says so.
    if (entrada.boinfadicionaldevolucao != "S") it.dsinfadicional.clear();
    it.vltotal = core::Currency::fromDouble(it.qtitem * it.vlunitario);

    stock::TProduto produto;
    produto.Select(e, it.cdproduto);
    fiscal::TaxItem t;
    ItemParaRegraST(it, t);
    t.cdcfop = 0;
    const bool regra = fiscal::TModelRegraSt::GetRegraST(produto.nusticms, t, registro);
    RegraSTParaItem(t, it);
    if (!regra) {
      // These fallback codes differ from those of the other overload, so the two blocks can't be
      // merged as they stand.
      it.nustpis = it.nustcofins = "49";
      it.alpis = it.alcofins = 0;
      it.vlbasepis = it.vlpis = it.vlbasecofins = it.vlcofins = core::Currency();
      if (o.alipi != 0) {
        it.nustipi = "50";
      } else {
        it.nustipi = "99";
        it.alipi = 0;
        it.vlbaseipi = it.vlipi = core::Currency();
      }
      // Without a rule the type's CFOP for the recipient's state replaces whatever the item holds,
      // not just a zero.
      it.cdcfop = 0;
      it.ConfigurarCFOPdoTpSaida(n.cdufdestinatario(), n.tpsaida);
    }
    if (o.nusticms == "00" || o.nusticms == "20") {
      it.nusticms = o.nusticms;
      it.alicms = o.alicms;
      it.vlbaseicms = o.vlbaseicms;
      it.vlicms = o.vlicms;
      if (o.nusticms == "20") it.alicmsred = o.alicmsred;
    }
    // Each field is settled by itself: the receipt's value if it has one, else the type's. A
    // receipt item with pcbs 0 takes the type's rate while keeping its own nucclasstrib.
    if (n.tpsaida.boibscbs == "S") {
      it.nucstibscbs = !o.nucstibscbs.empty() ? o.nucstibscbs : n.tpsaida.nucstibscbs;
      it.nucclasstrib = !o.nucclasstrib.empty() ? o.nucclasstrib : n.tpsaida.nucclasstrib;
      it.pibsuf = o.pibsuf != 0 ? o.pibsuf : n.tpsaida.pibsuf;
      it.pcbs = o.pcbs != 0 ? o.pcbs : n.tpsaida.pcbs;
      it.vbcibscbs = o.vbcibscbs;
      it.vcbs = o.vcbs;
      it.vibsuf = o.vibsuf;
      it.predaliq = o.predaliq;
      // Amounts brought from the receipt stand as they are; they are calculated only when it had
      // no base.
      if (it.vbcibscbs.isZero()) it.calcularIBSCBS();
    }
  }
  if (!n.itsaida.empty()) n.cdcfop = n.itsaida.items.front()->cdcfop;
  n.Calcular();
  if (!n.itsaida.empty()) n.cdtpregimeicms = n.itsaida.items.front()->nusticms.size() == 2 ? 1 : 2;
  // The type's text wins here. This follows the header CFOP, which the query needs.
  if (n.dsnaturezaoperacao.empty())
    n.dsnaturezaoperacao =
        inicio(persistence::TGetSQL::getStr("select nmcfop from cfop where cdcfop = :c", {{"c", n.cdcfop}}), 60);
  // Not tied to the type's direction as in the other overload; the header CFOP alone decides.
  if (sessionLists().Cfop().bodevolucao(n.cdcfop)) {
    n.tpdevolucao = "E";
    n.cdnfefinalidade = 4;
  }

  TSaidaReferenciada* r = n.SaidaReferenciada.New();
  r->cdempresa = e;
  r->AtribuirInsercao();
  r->cdsaida = n.cdsaida;
  r->cdsaidareferenciada = TGerar::GerarCodigo("saidareferenciada");
  // A receipt is referenced through cdentradaorigem, where the return of an invoice uses
  // cdsaidaorigem.
  r->cdentradaorigem = entrada.cdentrada;
  r->nudocumento = static_cast<std::int32_t>(nuentrada);
  r->nuchavenfe = entrada.nuchavenfe;

  sales::inserirEm(tr, n, agora);
  inserirEmLote(tr, n.itsaida);
  inserirEmLote(tr, n.SaidaReferenciada);
  // The receipt items' issued quantity, the receipt's return control and the
  // stock the return takes out.
  salvar(tr);
  tr.commit();
  return n.cdsaida;
}

}  // namespace orvane::invoicing

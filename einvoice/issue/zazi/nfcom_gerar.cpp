/*
 * Turns one saved outgoing invoice into one NFCom document inside the component it is given. The
 * static entry makes a filler for a single call; gerar loads the invoice into an object the filler
 * owns, checks it, and then either reloads a stored signed text or runs the section methods over a
 * newly added document. The sections share that loaded invoice and the session's company record,
 * and the items pass must follow the totals pass because it completes the IBS totals. Data that
 * cannot be issued raises a ValidationError and ends the fill at that point. In a trial run the
 * updates made here are skipped, except that a newly drawn numeric code is stored.
 */
#include "einvoice/issue/zazi/nfcom_gerar.h"

#include <cmath>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/xml/writer.h"
#include "einvoice/issue/zazi/nfcom_nomes.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/model/setboleto.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice::nfcom {

using app::TXStr;
using core::Currency;
using persistence::TGetSQL;

namespace {

// Kind of stored XML that gerar looks up when the invoice's status says its document was already
// signed.
constexpr int kXmlEnviadoNFCom = 3;

std::string soDigitos(const std::string& s) { return TXStr::removechar(s); }

// Cuts a text to n characters rather than n bytes. Each turn takes one lead byte and then the
// UTF-8 continuation bytes after it (top bits 10), so an accented letter is never split. "São"
// with n = 2 takes one byte for S and two for ã, and returns the three bytes of "Sã".
std::string primeirosNFCom(const std::string& s, std::size_t n) {
  std::size_t i = 0, c = 0;
  while (i < s.size() && c < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++c;
  }
  return s.substr(0, i);
}

// Code 0 stands for no state and gives an empty text without a query.
std::string siglaUF(std::int32_t cduf) {
  if (cduf == 0) return {};
  return TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", cduf}});
}

std::string municipioNFCom(std::int32_t cdmunicipio) {
  if (cdmunicipio == 0) return {};
  return TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c", {{"c", cdmunicipio}});
}

// The integer of a text's digits; a postal code without digits cannot be one.
int inteiroNFCom(const std::string& s, const char* campo) {
  std::string d = soDigitos(s);
  if (d.empty()) throw core::ValidationError(std::string("'") + s + "' não é um valor inteiro válido (" + campo + ").");
  // At most nine digits are converted, because a ten-digit number may not fit an int and std::stoi
  // would throw its own exception. The digits 01310100 give 1310100, as leading zeros do not
  // survive in a number.
  return std::stoi(d.substr(0, 9));
}

// The tolerant twin of inteiroNFCom: a text without digits gives 0 instead of a refusal. It has
// the same nine-digit limit.
int inteiroOuZero(const std::string& s) {
  std::string d = soDigitos(s);
  return d.empty() ? 0 : std::stoi(d.substr(0, 9));
}

double valor(Currency c) { return c.toDouble(); }

const masterdata::TEmpresa& empresaNFCom() { return invoicing::sessionLists().Empresa(); }

// Codes are compared as exact two-character texts. Whatever is not listed becomes cst90, including
// three-digit codes such as "101" or "900".
TCSTIcms cstIcms(const std::string& c) {
  if (c == "00") return TCSTIcms::cst00;
  if (c == "20") return TCSTIcms::cst20;
  if (c == "40") return TCSTIcms::cst40;
  if (c == "41") return TCSTIcms::cst41;
  if (c == "51") return TCSTIcms::cst51;
  return TCSTIcms::cst90;
}

// Gives the place of the code in the list, and itens casts that number straight to the PIS and
// COFINS enumerations. The order of the list must therefore stay equal to the order of their
// enumerators. "06" gives 2, and a code that is not listed, or an empty one, gives 6.
int posicaoPis(const std::string& c) {
  static const char* const kCodigos[] = {"01", "02", "06", "07", "08", "09"};
  for (int i = 0; i < 6; ++i)
    if (c == kCodigos[i]) return i;
  return 6;
}

// The billed unit from the product's unit of measure ("MIN", "MB", "GB", "UN"); a
// unit the layout does not know is billed in megabytes.
TuMed unidadeFaturada(std::int64_t cdempresa, std::int32_t cdunidade) {
  if (cdunidade == 0) return TuMed::umMB;
  // Units are looked up by company and code together. The name is trimmed and upper-cased first,
  // so " gb " matches "GB"; a unit that is not found falls to megabytes like an unknown name.
  const std::string nome = core::upperAscii(core::trimBlanks(TGetSQL::getStr(
      "select nmunidade from unidade where cdempresa = :e and cdunidade = :u", {{"e", cdempresa}, {"u", cdunidade}})));
  if (nome == "MIN" || nome == "MINUTO" || nome == "MINUTOS") return TuMed::umMinuto;
  if (nome == "GB") return TuMed::umGB;
  if (nome == "UN" || nome == "UND" || nome == "UNID" || nome == "UNIDADE") return TuMed::umUN;
  return TuMed::umMB;
}

// The situations an NFCom item can carry; any other code ("515" and "811" among them)
// is none.
TCSTIBSCBS cstIbsCbs(const std::string& c) {
  using T = TCSTIBSCBS;
  static const std::pair<const char*, T> kCodigos[] = {
      {"000", T::cst000}, {"010", T::cst010}, {"011", T::cst011}, {"200", T::cst200}, {"220", T::cst220},
      {"221", T::cst221}, {"222", T::cst222}, {"400", T::cst400}, {"410", T::cst410}, {"510", T::cst510},
      {"550", T::cst550}, {"620", T::cst620}, {"800", T::cst800}, {"810", T::cst810}, {"820", T::cst820},
      {"830", T::cst830}};
  const std::string t = core::trimControl(c);
  for (const auto& [codigo, cst] : kCodigos)
    if (t == codigo) return cst;
  return T::cstNenhum;
}

}  // namespace

// Builds the slip in a local object just to read its typed line. The setting is loaded first, then
// the bank and the assignor are configured from it, then the receivable is added as a title. Only
// the returned text outlives the call.
std::string LinhaDigitavelDuplicata(finance::TDuplicata& duplicata, bool provisoria) {
  // The receivable's own setting, else the company's only active one.
  std::int32_t setboleto = duplicata.cdsetboleto;
  // The fallback applies only when exactly one setting is active. With two or more there is no way
  // to tell which one is meant, so the code stays 0 and the receivable is refused below.
  if (setboleto == 0 && finance::TServiceSetBoleto::QtSetBoletoAtivo() == 1)
    setboleto = finance::TServiceSetBoleto::cdSetBoletoAtivo();
  if (setboleto == 0)
    throw core::ValidationError("A duplicata " + duplicata.nuduplicata +
                                " não tem boleto: a NFCom exige a linha digitável do boleto da primeira duplicata da "
                                "nota.");
  finance::TBoletoZazi glue;
  glue.Carregar(setboleto);
  glue.Configurarbanco();
  glue.ConfigurarCedente();
  // A failed addition and an empty list are both refused, since the next line reads the first
  // title without a further check.
  if (!glue.AdicionarTitulo(setboleto, duplicata, 1, 1, provisoria) || glue.ZAZiBoleto().ListadeBoletos().Count() == 0)
    throw core::ValidationError("Não foi possível montar o boleto da duplicata " + duplicata.nuduplicata + ".");
  finance::bankslips::TZAZiTitulo& t = glue.ZAZiBoleto().ListadeBoletos()[0];
  finance::bankslips::TZAZiBanco& banco = glue.ZAZiBoleto().Banco();
  // The typed line is derived from the bar code, so the bar code is computed first. Punctuation is
  // then dropped because the document takes digits only.
  return soDigitos(banco.MontarLinhaDigitavel(banco.MontarCodigoBarras(t), t));
}

// Keeps a reference to the caller's component, which must outlive the filler, and owns an empty
// invoice object that gerar loads.
TNFComGerar::TNFComGerar(TZAZiNFCom& n) : nfcom(n), fsaida(std::make_unique<invoicing::TSaida>()) {}
TNFComGerar::~TNFComGerar() = default;

// A fresh filler for each call means no invoice data carries over from one issue to the next. The
// trial flag is set before gerar runs, because the update, the numeric code, the items and the
// slip line all depend on it.
bool TNFComGerar::Executar(std::int32_t cdsaida, TZAZiNFCom& ZAZiNFCom, bool ensaio) {
  TNFComGerar g(ZAZiNFCom);
  g.ensaio_ = ensaio;
  return g.gerar(cdsaida);
}

bool TNFComGerar::gerar(std::int32_t cdsaida) {
  empresaNFCom().SetEmitenteConsistir();
  // Earlier notes are dropped first, so a successful call leaves only this invoice's document in
  // the component.
  nfcom.NotasFiscais.Clear();
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) throw core::ValidationError("Nota fiscal " + std::to_string(cdsaida) + " não encontrada.");
  s.checkFrete();
  s.checkPreenchimentoDuplicata();
  s.checkPreenchimentoAutpagto();

  // A document already signed and possibly received by the authority goes again unchanged.
  if (s.nustdocumento == "99" || s.nustdocumento == "96") {
    // The status alone is not enough: when no signed text is stored, control falls through and the
    // document is built anew. When there is one, the return also skips the consistency checks and
    // updates below.
    const std::string enviado = einvoice::TModelSaidaXML::dsxml(s.cdsaida, kXmlEnviadoNFCom);
    if (!enviado.empty()) {
      nfcom.NotasFiscais.LoadFromString(enviado);
      return true;
    }
  }

  // These three steps run before a document is added, so a refusal raised by one of them leaves
  // the component's list empty.
  invoicing::TModelSaida::ConsistirNFE(s);
  invoicing::TModelSaida::AtualizarDadosSaidaParaNFE(s, ensaio_);
  invoicing::TModelSaida::VerifidarFinalidadeDevolucao(s);

  TNFCom& n = nfcom.NotasFiscais.Add().NFCom();
  n.Ide.cUF = empresaNFCom().cduf;
  n.Ide.cMunFG = empresaNFCom().cdmunicipio;
  nfcom.Configuracoes.Geral.SetVersaoDF(TVersaoNFCom::ve100);
  n.infNFCom.Versao = 1.00;
  emitente(n);
  destinatario(n);
  identificacao(n);
  autorizados(n);
  // Must run before itens. This pass writes the state share as the whole IBS, and itens then
  // replaces it with the state and municipal sum; in the opposite order the municipal part would
  // drop out of the total.
  totais(n);
  informacaoAdicional(n);
  itens(n);
  responsavelTecnico(n);
  fatura(n);
  assinante(n);
  return true;
}

void TNFComGerar::emitente(TNFCom& n) {
  const masterdata::TEmpresa& e = empresaNFCom();
  n.Emit.xNome = e.rzsocial;
  n.Emit.CNPJ = soDigitos(e.nucnpj);
  n.Emit.xFant = e.nmempresa;
  n.Emit.IE = e.NuinscestParaNFE();
  TEndereco& a = n.Emit.EnderEmit;
  a.xLgr = e.dsendereco;
  a.nro = e.dsnumero;
  a.xCpl = e.dscomplemento;
  a.xBairro = e.nmbairro;
  a.cMun = e.cdmunicipio;
  a.xMun = municipioNFCom(e.cdmunicipio);
  a.UF = siglaUF(e.cduf);
  // The issuer must have a postal code: one without digits stops the whole fill with a message
  // naming this field.
  a.CEP = inteiroNFCom(e.nucep, "CEP do emitente");
  a.cPais = 1058;
  a.xPais = "BRASIL";
  a.fone = soDigitos(e.nufone1);
  a.email = e.email;
}

void TNFComGerar::destinatario(TNFCom& n) {
  invoicing::TSaida& s = *fsaida;
  // An invoice without a customer leaves the recipient section untouched and raises nothing.
  if (s.cdcliente == 0 || !s.cliente) return;
  const masterdata::TCliente& c = *s.cliente;
  if (c.tppessoa.empty())
    throw core::ValidationError("Tipo de pessoa não está identificado no cliente " + c.nmcliente + ".");
  // The length is counted in characters, not bytes, so accents do not use up the limit. A long
  // address is refused, whereas a long name is cut to 60 characters further down.
  if (core::utf8Length(c.dsendereco) > 60)
    throw core::ValidationError("Endereço do cliente está com mais de 60 caracteres.");
  // Only 1 and 2 have a meaning of their own; 0 and other values count as a recipient who is not a
  // taxpayer.
  n.Dest.indIEDest = c.cdindiedest == 1   ? TindIEDest::inContribuinte
                     : c.cdindiedest == 2 ? TindIEDest::inIsento
                                          : TindIEDest::inNaoContribuinte;
  n.Dest.CNPJCPF = soDigitos(c.cnpjcpf());
  n.Dest.xNome = primeirosNFCom(c.rzsocial, 60);
  n.Dest.IE = soDigitos(c.nuinscest);
  n.Dest.IM = c.nuinscmunicipal;
  TEndereco& a = n.Dest.EnderDest;
  a.xLgr = c.dsendereco;
  a.nro = c.dsnumero;
  a.xCpl = c.dscomplemento;
  a.xBairro = c.nmbairro;
  a.cMun = c.cdmunicipio;
  a.xMun = municipioNFCom(c.cdmunicipio);
  a.UF = siglaUF(c.cduf);
  a.CEP = inteiroNFCom(c.nucep, "CEP do cliente");
  a.cPais = c.cdpais;
  // Country code 0 gives an empty name without a query, while cPais keeps the 0.
  a.xPais = c.cdpais == 0 ? std::string()
                          : TGetSQL::getStr("select nmpais from pais where cdpais = :c", {{"c", c.cdpais}});
  a.fone = soDigitos(c.nufone1);
  a.email = c.email;
}

void TNFComGerar::identificacao(TNFCom& n) {
  invoicing::TSaida& s = *fsaida;
  TIde& ide = n.Ide;
  ide.tpEmis = nfcom.Configuracoes.Geral.FormaEmissao;
  ide.tpAmb = nfcom.Configuracoes.WebServices.Ambiente;
  if (s.cdnfefinalidade == 0)
    throw core::ValidationError("Finalidade de emissão é um campo obrigatório para emissão.");
  ide.verProc = s.verproc;
  using E = TZAZiTipoEmissao;
  const E forma = ide.tpEmis;
  // Only these contingency forms carry a justification and a start time. The reason comes from the
  // session settings, the time from the invoice itself.
  if (forma == E::teContingencia || forma == E::teSCAN || forma == E::teDPEC || forma == E::teSVCAN ||
      forma == E::teSVCRS || forma == E::teSVCSP) {
    ide.xJust = einvoice::TDfeZazi::sessao().nfe.dscontingencia;
    ide.dhCont = s.tsalteracao;
  }
  // The NFCom's numeric code has seven digits; an invoice whose code is not one the
  // layout takes gets a new one, kept on the invoice so that its key stays.
  if (!codigoNumericoNFComValido(s.cnf, static_cast<int>(s.nusaida))) {
    // The previous code is kept because the trial update below uses it as a guard.
    const std::int32_t antes = s.cnf;
    s.cnf = SortearCodigoNFCom(static_cast<int>(s.nusaida));
    if (ensaio_)
      session().confire().execute("update saida set cnf = :n where cdempresa = :e and cdsaida = :s and "
                                  "coalesce(cnf, 0) = :a",
                                  {{"n", s.cnf}, {"e", s.cdempresa}, {"s", s.cdsaida}, {"a", antes}});
    else
      s.Update();
  }
  ide.cNF = s.cnf;
  // Date and time are stored apart and joined here. An invoice issued at 09:30 adds 34,200,000
  // milliseconds to the start of its date.
  ide.dhEmi = s.dtemissao.dateTime().addMs(s.hremissao.msOfDay());
  ide.nNF = static_cast<int>(s.nusaida);
  // Model and series are texts on the invoice: "62" becomes 62, and a series without digits
  // becomes 0.
  ide.modelo = inteiroOuZero(s.nudocfiscalicms);
  ide.serie = inteiroOuZero(s.serie.nuserie);
  ide.finNFCom = TFinalidadeNFCom::fnNormal;
  ide.indPrePago = TIndicador::tiNao;
  ide.indCessaoMeiosRede = TIndicador::tiNao;
  ide.indNotaEntrada = TIndicador::tiNao;
}

void TNFComGerar::autorizados(TNFCom& n) {
  const masterdata::TEmpresa& e = empresaNFCom();
  // Each authorised document number of the company gets an entry of its own in the list.
  for (const auto& a : e.empresanfeautxml) n.autXML.New().CNPJCPF = soDigitos(a->nucnpj);
  // For state code 29 the number given by ObterNucpfContador is added after the listed ones.
  if (e.cduf == 29) n.autXML.New().CNPJCPF = soDigitos(e.ObterNucpfContador());
}

// Takes most amounts from the invoice header, but the relieved ICMS, the discount and the IBS and
// CBS figures from the item list.
void TNFComGerar::totais(TNFCom& n) {
  invoicing::TSaida& s = *fsaida;
  TTotal& t = n.Total;
  t.vBC = valor(s.vlbaseicms);
  t.vICMS = valor(s.vlicms);
  t.vProd = valor(s.vlproduto);
  t.vPIS = valor(s.vlpis);
  t.vCOFINS = valor(s.vlcofins);
  t.vOutro = valor(s.vloutdespesa);
  t.vNF = valor(s.vltotal);
  t.vICMSDeson = valor(s.itsaida.vICMSDeson());
  // The discount of the totals is the sum of the items' (each item carries its own).
  Currency desconto;
  // Items discounted by 5.00, 0.00 and 2.50 give 7.50 here. The sum is kept in Currency and
  // converted once at the end, which avoids adding up rounding errors of doubles.
  for (const auto& it : s.itsaida) desconto = desconto + it->vldesconto;
  t.vDesc = valor(desconto);
  // This filler does not compute these taxes and withholdings, so they are set to an explicit
  // zero.
  t.vFCP = t.vFUNTTEL = t.vFUST = t.vRetPIS = t.vRetCOFINS = t.vRetCSLL = t.vIRRF = 0;
  TIBSCBSTot& ib = t.IBSCBSTot;
  ib.vBCIBSCBS = valor(s.itsaida.vbcibscbs());
  ib.gIBS.gIBSUFTot.vIBSUF = valor(s.itsaida.vibsuf());
  // Holds the state share alone for the moment; itens sets the final value once it has the
  // municipal share.
  ib.gIBS.vIBS = valor(s.itsaida.vibsuf());
  ib.gCBS.vCBS = valor(s.itsaida.vcbs());
}

void TNFComGerar::informacaoAdicional(TNFCom& n) {
  const invoicing::TSaida& s = *fsaida;
  // Without an observation the additional information section is left unset.
  if (s.dsobservacao.empty()) return;
  n.infAdic.infCpl = TXStr::MontarLinha(TXStr::RemoverPipe(s.dsobservacao));
}

// Adds one detail entry per invoice item, in list order and numbered from 1, and closes the IBS
// totals after the loop. It may also complete the invoice's tax regime and an item's Simples
// credit, which are saved only outside a trial.
void TNFComGerar::itens(TNFCom& n) {
  invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresa& e = empresaNFCom();
  int nItem = 0;
  for (auto& itp : s.itsaida) {
    invoicing::TITSaida& it = *itp;
    stock::TProduto& p = it.Lerproduto();
    TDetCollectionItem& d = n.Det.New();
    d.nItem = ++nItem;
    d.indNFComAntPapelFatCentral = TIndicador::tiNao;
    d.Imposto.indSemCST = TIndicador::tiNao;
    d.infAdProd = TXStr::TratarInformacaoAdicional(it.dsinfadicional);
    TProd& pr = d.Prod;
    pr.cProd = it.cddigitado;
    // The description typed on the invoice item wins; the product's own is used only when that is
    // empty.
    pr.xProd = it.nmitsaida.empty() ? p.xProd() : it.nmitsaida;
    pr.CFOP = it.cdcfop;
    p.CheckCest();
    pr.vOutro = valor(it.vloutdespesa);
    pr.vDesc = valor(it.vldesconto);
    pr.vProd = valor(it.vltotal);
    pr.cClass = p.cdcclassZero();
    pr.uMed = unidadeFaturada(s.cdempresa, p.cdunidade);
    pr.qFaturada = it.qtitem;
    pr.vItem = it.vlunitario;
    pr.indDevolucao = TIndicador::tiNao;

    TICMS& ic = d.Imposto.ICMS;
    // boredicms tells whether the ICMS code reduces the base. A positive reduction needs such a
    // code, a negative one is refused only with such a code, and zero passes both tests.
    if (it.alicmsred > 0 && !fiscal::listasFiscais().sticms.boredicms(it.nusticms))
      throw core::ValidationError("ST ICMS " + it.nusticms + " não permite o uso da % de redução de icms.");
    // A negative reduction is no rate at all where the code reduces the base.
    if (it.alicmsred < 0 && fiscal::listasFiscais().sticms.boredicms(it.nusticms))
      throw core::ValidationError("Alíquota de redução de ICMS obrigatório para o ST ICMS " + it.nusticms + ".");
    // A missing regime is copied from the company once; later items find it filled and skip this
    // step. It has to be set before the rate rule below reads it.
    if (s.cdtpregimeicms == 0) {
      s.cdtpregimeicms = e.get_cdtpregimeicms();
      if (!ensaio_) s.Update();
    }
    ic.CST = cstIcms(it.nusticms);
    ic.pRedBC = it.alicmsred;
    ic.vBC = valor(it.vlbaseicms);
    ic.pICMS = it.alicms;
    ic.vICMS = valor(it.vlicms);
    // Under regime 2 the rate is cleared for codes other than "900". Base and amount, set just
    // above, stay as the item has them.
    if (s.cdtpregimeicms == 2 && it.nusticms != "900") ic.pICMS = 0;
    if (e.prsupersimples > 0 && (it.nusticms == "101" || it.nusticms == "201")) {
      it.pCredSN = e.prsupersimples;
      const double credito = (it.vltotal - it.vldesconto).toDouble() * e.prsupersimples / 100.0;
      // The credit is rounded to four decimals. A total of 110.10 less a discount of 10.00 at
      // 1.2345% gives 1.2357345, kept as 1.2357. It stays on the item and is not copied to the
      // document's ICMS group.
      it.vCredICMSSN = Currency::fromDouble(std::round(credito * 10000.0) / 10000.0);
      if (!ensaio_) it.Update();
    }
    ic.vICMSDeson = valor(it.vicmsdeson);
    ic.indSN = TIndicador::tiNao;

    d.Imposto.PIS.CST = static_cast<TCSTPis>(posicaoPis(it.nustpis));
    d.Imposto.PIS.vBC = valor(it.vlbasepis);
    d.Imposto.PIS.pPIS = it.alpis;
    d.Imposto.PIS.vPIS = valor(it.vlpis);
    d.Imposto.COFINS.CST = static_cast<TCSTCofins>(posicaoPis(it.nustcofins));
    d.Imposto.COFINS.vBC = valor(it.vlbasecofins);
    d.Imposto.COFINS.pCOFINS = it.alcofins;
    d.Imposto.COFINS.vCOFINS = valor(it.vlcofins);

    TIBSCBS& ib = d.Imposto.IBSCBS;
    // The codes are demanded only when the item has a CBS rate together with a state or municipal
    // IBS rate. An item without these rates may leave them blank, and its CST then becomes
    // cstNenhum.
    const bool comAliquotas = it.pcbs > 0 && (it.pibsmun > 0 || it.pibsuf > 0);
    if (comAliquotas && (it.nucstibscbs.empty() || it.nucclasstrib.empty()))
      throw core::ValidationError("CST IBS/CBS não está preenchido no produto " + it.cddigitado + ".");
    ib.indDoacao = TIndicadorEx::tieNao;
    ib.CST = cstIbsCbs(it.nucstibscbs);
    ib.cClassTrib = it.nucclasstrib;
    TgIBSCBS& g = ib.gIBSCBS;
    g.vBC = valor(it.vbcibscbs);
    g.vIBS = valor(it.vibsuf) + valor(it.vibsmun);
    g.gIBSUF.pIBS = it.pibsuf;
    g.gIBSUF.gDif.pDif = it.pdifibsuf;
    g.gIBSUF.gDif.vDif = valor(it.vdifibsuf);
    g.gIBSUF.gDevTrib.vDevTrib = valor(it.vdevtribibsuf);
    // One reduction percentage serves the state, municipal and CBS groups, while each group has
    // its own effective rate.
    g.gIBSUF.gRed.pRedAliq = it.predaliq;
    g.gIBSUF.gRed.pAliqEfet = it.paliqefetibsuf;
    g.gIBSUF.vIBS = valor(it.vibsuf);
    // The municipal share is filled from the item as the state share is.
    g.gIBSMun.pIBS = it.pibsmun;
    g.gIBSMun.gDif.pDif = it.pdifibsmun;
    g.gIBSMun.gDif.vDif = valor(it.vdifibsmun);
    g.gIBSMun.gDevTrib.vDevTrib = valor(it.vdevtribibsmun);
    g.gIBSMun.gRed.pRedAliq = it.predaliq;
    g.gIBSMun.gRed.pAliqEfet = it.paliqefetibsmun;
    g.gIBSMun.vIBS = valor(it.vibsmun);
    g.gCBS.pCBS = it.pcbs;
    g.gCBS.gDif.pDif = it.pdifcbs;
    g.gCBS.gDif.vDif = valor(it.vdifcbs);
    g.gCBS.gDevTrib.vDevTrib = valor(it.vdevtribcbs);
    g.gCBS.gRed.pRedAliq = it.predaliq;
    g.gCBS.gRed.pAliqEfet = it.paliqefetcbs;
    g.gCBS.vCBS = valor(it.vcbs);
  }
  n.Total.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun = valor(s.itsaida.vibsmun());
  // Replaces the provisional value from totais. A state share of 1.00 and a municipal share of
  // 0.50 give 1.50.
  n.Total.IBSCBSTot.gIBS.vIBS = valor(s.itsaida.vibsuf()) + valor(s.itsaida.vibsmun());
}

void TNFComGerar::responsavelTecnico(TNFCom& n) {
  const std::int32_t cduf = empresaNFCom().cduf;
  // The group is filled only when the issuer's state is flagged "S" and a CNPJ is configured. If
  // either is missing it stays unset, without an error.
  if (TGetSQL::getStr("select boinfresptec from uf where cduf = :c", {{"c", cduf}}) != "S") return;
  const std::string cnpj = persistence::installationSetting(einvoice::kSettingRespTecCNPJ);
  if (cnpj.empty()) return;
  n.infRespTec.CNPJ = soDigitos(cnpj);
  n.infRespTec.xContato = persistence::installationSetting(einvoice::kSettingRespTecContato);
  n.infRespTec.email = persistence::installationSetting(einvoice::kSettingRespTecEmail);
  n.infRespTec.fone = persistence::installationSetting(einvoice::kSettingRespTecFone);
}

void TNFComGerar::fatura(TNFCom& n) {
  invoicing::TSaida& s = *fsaida;
  TgFat& f = n.gFat;
  f.CompetFat = s.dtcompetfat.dateTime();
  f.dPerUsoIni = s.dtperusoini.dateTime();
  f.dPerUsoFim = s.dtperusofim.dateTime();
  // Both the due date and the bar code come from a receivable, so an invoice without one cannot be
  // issued.
  if (s.duplicata.Count() == 0)
    throw core::ValidationError("A NFCom exige o vencimento da fatura: a nota " + std::to_string(s.nusaida) +
                                " não tem contas a receber.");
  finance::TDuplicata& primeira = s.duplicata[0];
  // Only the first receivable is used, and an extended due date replaces the original: due on the
  // 10th and extended to the 20th gives the 20th.
  f.dVencFat = (primeira.dtprorrogacao.isEmpty() ? primeira.dtvencimento : primeira.dtprorrogacao).dateTime();
  // The trial flag is passed on so that a mere validation takes no slip number. A receivable
  // without a usable slip setting ends the fill here.
  f.codBarras = LinhaDigitavelDuplicata(primeira, ensaio_);
  if (s.cliente) {
    const masterdata::TCliente& c = *s.cliente;
    TEndereco& a = f.enderCorresp;
    a.xLgr = c.dsendereco;
    a.nro = c.dsnumero;
    a.xCpl = c.dscomplemento;
    a.xBairro = c.nmbairro;
    a.cMun = c.cdmunicipio;
    a.xMun = municipioNFCom(c.cdmunicipio);
    // Unlike the recipient's address, a postal code without digits is simply left unset here.
    if (!soDigitos(c.nucep).empty()) a.CEP = inteiroOuZero(c.nucep);
    a.UF = siglaUF(c.cduf);
    a.fone = c.nufone1;
    a.email = c.email;
  }
}

// No contract record is read: the invoice number serves as contract number, and the issue date is
// both its start and its end. Subscriber type and service are the same for each invoice.
void TNFComGerar::assinante(TNFCom& n) {
  const invoicing::TSaida& s = *fsaida;
  Tassinante& a = n.assinante;
  a.iCodAssinante = std::to_string(s.cdcliente);
  a.tpAssinante = TtpAssinante::taResidencial;
  a.tpServUtil = TtpServUtil::suAcessoInternet;
  a.nContrato = std::to_string(s.nusaida);
  a.dContratoIni = s.dtemissao.dateTime();
  a.dContratoFim = s.dtemissao.dateTime();
  a.cUFPrinc = 0;
}

}  // namespace orvane::einvoice::nfcom

/*
 * Turns a stored invoice into the NF-e or NFC-e document held by an NF-e component. gerar drives
 * the work: it loads and checks the invoice in fsaida, then either reloads the XML already sent or
 * adds an empty TNFe for the section methods to fill. The sections share fsaida, the session's
 * company and the component's settings, and some read or replace what an earlier one wrote, so
 * their order matters. With ensaio_ set, the Update calls made here are skipped, though the values
 * still change in memory. Data that cannot be issued is refused with core::ValidationError.
 */
#include "einvoice/issue/zazi/nfe_gerar.h"

#include "session/rotina/validadocumento.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "dfe/common/inifile.h"
#include "platform/os/system.h"
#include "core/errors.h"
#include "dfe/nfe/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/lots/orm/itlote.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/material.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
using app::TXStr;
using core::Currency;
using persistence::TGetSQL;

namespace {

std::string digitos(const std::string& s) { return TXStr::removechar(s); }

// The first `n` characters of a UTF-8 text.
std::string primeiros(const std::string& s, std::size_t n) {
  // i counts bytes and c counts characters. UTF-8 continuation bytes (10xxxxxx) are taken along
  // with their lead byte, so the cut never splits a letter: with n = 2, "ação" gives "aç", which
  // is 3 bytes.
  std::size_t i = 0, c = 0;
  while (i < s.size() && c < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++c;
  }
  return s.substr(0, i);
}

// Code 0 means no state is given: the result is empty and no query runs. nomeMunicipio and
// nomeUnidade treat their codes the same way.
std::string sguf(std::int32_t cduf) {
  if (cduf == 0) return {};
  return TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", cduf}});
}

std::string nomeMunicipio(std::int32_t cdmunicipio) {
  if (cdmunicipio == 0) return {};
  return TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c", {{"c", cdmunicipio}});
}

std::string nomeUnidade(std::int32_t cdunidade) {
  if (cdunidade == 0) return {};
  return TGetSQL::getStr("select nmunidade from unidade where cdunidade = :c", {{"c", cdunidade}});
}

// Reads the digits of a formatted text as a number, so a postal code "01310-100" becomes 1310100,
// without its leading zero. A text without digits, or one too large for int, gives 0 and not an
// exception.
int inteiro(const std::string& s) {
  std::string d = digitos(s);
  if (d.empty()) return 0;
  try {
    return std::stoi(d);
  } catch (const std::exception&) {
    return 0;
  }
}

// Adds the time of day to the date's midnight; 14:30 adds 52,200,000 ms.
core::DateTime juntar(core::Date d, core::Time h) { return d.dateTime().addMs(h.msOfDay()); }

// Two-digit year followed by two-digit month, the period form of the paper-document references:
// March 2024 gives "2403".
std::string aamm(core::Date d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d%02d", c.year % 100, c.month);
  return b;
}

const masterdata::TEmpresa& empresa() { return invoicing::sessionLists().Empresa(); }

// The fiscal model of a goods receipt; empty while the receipts keep no model.
std::string modeloEntrada(std::int64_t cdempresa, std::int32_t cdentrada) {
  // The Firebird catalogue is asked once per process and the answer kept, so a column added while
  // the program runs is noticed only after a restart. Without this test the select below would
  // fail on a database that lacks the column.
  static const bool temModelo =
      TGetSQL::getInt("select count(*) from rdb$relation_fields where rdb$relation_name = 'ENTRADA' and "
                      "rdb$field_name = 'NUDOCFISCALICMS'") > 0;
  if (!temModelo) return {};
  return TGetSQL::getStr("select nudocfiscalicms from entrada where cdempresa = :e and cdentrada = :c",
                         {{"e", cdempresa}, {"c", cdentrada}});
}

// The party a recipient or a reference reads: customer or supplier.
struct Parte {
  const masterdata::TPessoa* pessoa = nullptr;
  std::string nome;
  std::string cnpjcpf;
  std::string nucep, nufone1, isuf;
  std::int32_t cdindiedest = 0;
  bool cliente = false;
};

}  // namespace

TNFEGerar::TNFEGerar(nfe::TZAZiNFe& n) : nfea(n), fsaida(std::make_unique<invoicing::TSaida>()) {}
TNFEGerar::~TNFEGerar() = default;

// Each call uses a new generator, so no invoice data carries over between calls; the document
// itself is left in zazinfe1, and the bool only says whether there is one.
bool TNFEGerar::Executar(std::int32_t cdsaida, nfe::TZAZiNFe& zazinfe1, bool ensaio) {
  TNFEGerar g(zazinfe1);
  g.ensaio_ = ensaio;
  return g.gerar(cdsaida);
}

bool TNFEGerar::CarregarEnviado(const std::string& modelo, nfe::TZAZiNFe& zazinfe1, const std::string& xml) {
  // The component is switched to the NFC-e model and settings before the text is loaded; other
  // models keep the settings the caller gave.
  if (modelo == "65") componenteNFCe(zazinfe1);
  zazinfe1.NotasFiscais.Clear();
  zazinfe1.NotasFiscais.LoadFromString(xml);
  return zazinfe1.NotasFiscais.Count() > 0;
}

bool TNFEGerar::gerar(std::int32_t cdsaida) {
  empresa().SetEmitenteConsistir();
  // Emptied before the invoice is read, so an earlier document cannot remain beside this one or be
  // taken for it if a check below throws.
  nfea.NotasFiscais.Clear();
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) throw core::ValidationError("Nota fiscal " + std::to_string(cdsaida) + " não encontrada.");
  s.checkFrete();
  s.checkPreenchimentoDuplicata();
  s.checkPreenchimentoAutpagto();

  // A document already signed and possibly received by the authority goes again unchanged.
  if (s.nustdocumento == "99" || s.nustdocumento == "96") {
    // Kind 3 is the text kept from the earlier sending. When none is stored, control falls through
    // and the document is built again from the invoice.
    const std::string enviado = TModelSaidaXML::dsxml(s.cdsaida, 3);
    if (!enviado.empty()) {
      if (s.nudocfiscalicms == "65") componenteNFCe();
      nfea.NotasFiscais.LoadFromString(enviado);
      return nfea.NotasFiscais.Count() > 0;
    }
  }

  invoicing::TModelSaida::ConsistirNFE(s);
  invoicing::TModelSaida::AtualizarDadosSaidaParaNFE(s, ensaio_);
  invoicing::TModelSaida::VerifidarFinalidadeDevolucao(s);

  // n refers to the document inside the component, and the sections fill it in place. If one of
  // them throws, the partly filled document stays there until the next Clear, so a caller must not
  // use the component after an exception.
  nfe::TNFe& n = nfea.NotasFiscais.Add().NFe();
  n.Ide.cUF = empresa().cduf;
  n.Ide.cMunFG = empresa().cdmunicipio;
  nfea.Configuracoes.Geral.SetVersaoDF(nfe::TpcnVersaoDF::ve400);
  n.infNFe.Versao = 4.00;
  // The recipient is filled before the destination of the operation is worked out below, because
  // that step compares the recipient's state, and before indIEDest is replaced for a consumer who
  // is not identified.
  emitente(n);
  destinatario(n);
  identificacao(n);
  if (s.cdcliente == 0 && s.cdfornecedor == 0 && s.nudocfiscalicms == "65")
    n.Dest.indIEDest = nfe::TindIEDest::inNaoContribuinte;
  // Destination of the operation.
  if (s.cddestinooperacao != 0) {
    // The stored code decides when it is given: 1 is internal, 2 interstate, and any other
    // non-zero code foreign.
    n.Ide.idDest = s.cddestinooperacao == 1   ? nfe::TpcnDestinoOperacao::doInterna
                   : s.cddestinooperacao == 2 ? nfe::TpcnDestinoOperacao::doInterestadual
                                              : nfe::TpcnDestinoOperacao::doExterior;
  } else {
    // Without a stored code the recipient's state decides. For a company in SP, a recipient in SP
    // is internal, one in RJ interstate and "EX" foreign; an empty state, as with an unidentified
    // consumer, counts as internal.
    const std::string uf = n.Dest.EnderDest.UF;
    n.Ide.idDest = uf.empty() || uf == sguf(empresa().cduf) ? nfe::TpcnDestinoOperacao::doInterna
                   : uf == "EX"                             ? nfe::TpcnDestinoOperacao::doExterior
                                                            : nfe::TpcnDestinoOperacao::doInterestadual;
  }
  // Only "0" and "1" state whether an intermediary took part; any other value, empty included,
  // goes as iiSemOperacao.
  n.Ide.indIntermed = s.cdindintermed == "0"   ? nfe::TindIntermed::iiOperacaoSemIntermediador
                      : s.cdindintermed == "1" ? nfe::TindIntermed::iiOperacaoComIntermediador
                                               : nfe::TindIntermed::iiSemOperacao;
  autorizados(n);
  // Must precede informacaoAdicional, which reads vTotTrib and vProd from the totals filled here.
  totais(n);
  exportacao(n);
  transporte(n);
  informacaoAdicional(n);
  itens(n);
  cobrancaPagamento(n);
  processo(n);
  // Must follow identificacao, because it replaces the print type set there.
  nfce(n);
  responsavelTecnico(n);
  return true;
}

void TNFEGerar::emitente(nfe::TNFe& n) {
  const masterdata::TEmpresa& e = empresa();
  n.Emit.xNome = e.rzsocial;
  n.Emit.CNPJCPF = app::TCheckDocument::SemMascara(e.nucnpj);  // an alphanumeric CNPJ keeps its letters
  n.Emit.xFant = e.nmempresa;
  auto& a = n.Emit.EnderEmit;
  a.xLgr = e.dsendereco;
  a.nro = e.dsnumero;
  a.xCpl = e.dscomplemento;
  a.xBairro = e.nmbairro;
  a.cMun = e.cdmunicipio;
  a.xMun = nomeMunicipio(e.cdmunicipio);
  a.UF = sguf(e.cduf);
  a.CEP = inteiro(e.nucep);
  a.cPais = 1058;
  a.xPais = "BRASIL";
  a.fone = digitos(e.nufone1);
  n.Emit.IE = e.NuinscestParaNFE();
  n.Emit.IM = digitos(e.nuinscmunicipal);
  n.Emit.CNAE = digitos(e.nucnae);
  // The CRT is the company's tax-regime type; an empty one is read as the plain
  // Simples Nacional, as its ICMS regime is (TEmpresa::get_cdtpregimeicms).
  const std::string& crt = e.cdtpregimetributario;
  n.Emit.CRT = crt == "2"   ? nfe::TpcnCRT::crtSimplesExcessoReceita
               : crt == "3" ? nfe::TpcnCRT::crtRegimeNormal
               : crt == "4" ? nfe::TpcnCRT::crtMEI
                            : nfe::TpcnCRT::crtSimplesNacional;
  // An invoice of the normal ICMS regime (two-digit situations) of a company whose
  // CRT takes the CSOSN goes out as the normal regime's; an invoice without a
  // regime takes the company's, as its items do.
  const std::int32_t regime = fsaida->cdtpregimeicms == 0 ? e.get_cdtpregimeicms() : fsaida->cdtpregimeicms;
  const bool crtCsosn = n.Emit.CRT == nfe::TpcnCRT::crtSimplesNacional || n.Emit.CRT == nfe::TpcnCRT::crtMEI;
  // Regime 2 is the one whose items are written with a CSOSN; under any other regime itens writes
  // a CST, which a Simples or MEI CRT would contradict. With tax-regime type "4" and regime 1, the
  // CRT changes from MEI to normal; type "2" is left as it is.
  if (regime != 2 && crtCsosn) n.Emit.CRT = nfe::TpcnCRT::crtRegimeNormal;
}

void TNFEGerar::destinatario(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  // Serves both customer and supplier: what TPessoa holds is read from p, and the values that each
  // class keeps in its own way come as arguments.
  auto preencher = [&](const masterdata::TPessoa& p, const std::string& nome, bool cliente, std::int32_t cdindiedest,
                       const std::string& cnpjcpf, const std::string& nucep, const std::string& nufone1,
                       const std::string& isuf) {
    if (p.tppessoa.empty())
      throw core::ValidationError(std::string("Tipo de pessoa não está identificado no ") +
                                  (cliente ? "cliente " : "fornecedor ") + nome + ".");
    // Counts characters and not bytes, so 60 accented letters still pass. A longer address is
    // refused, whereas a longer name is cut to 60 further down.
    if (core::utf8Length(p.dsendereco) > 60)
      throw core::ValidationError(cliente ? "Endereço do cliente está com mais de 60 caracteres."
                                          : "Endereço do fornecedor está com mais de 60 caracteres.");
    n.Dest.indIEDest = cdindiedest == 1   ? nfe::TindIEDest::inContribuinte
                       : cdindiedest == 2 ? nfe::TindIEDest::inIsento
                                          : nfe::TindIEDest::inNaoContribuinte;
    n.Dest.CNPJCPF = app::TCheckDocument::SemMascara(cnpjcpf);
    n.Dest.xNome = primeiros(p.rzsocial, 60);
    auto& a = n.Dest.EnderDest;
    a.xLgr = p.dsendereco;
    a.nro = p.dsnumero;
    a.xCpl = p.dscomplemento;
    a.xBairro = p.nmbairro;
    a.cMun = p.cdmunicipio;
    a.xMun = nomeMunicipio(p.cdmunicipio);
    a.UF = sguf(p.cduf);
    a.CEP = inteiro(nucep);
    a.cPais = p.cdpais;
    a.xPais = p.cdpais == 0 ? std::string()
                            : TGetSQL::getStr("select nmpais from pais where cdpais = :c", {{"c", p.cdpais}});
    a.fone = digitos(nufone1);
    n.Dest.IE = digitos(p.nuinscest);
    if (cliente) n.Dest.ISUF = isuf;
    // 1058 is the country code emitente writes for Brazil. A party with another country code gets
    // this fixed foreign identifier.
    if (p.cdpais != 1058) n.Dest.idEstrangeiro = "00000";
  };
  if (s.cdcliente != 0 && s.cliente) {
    const masterdata::TCliente& c = *s.cliente;
    preencher(c, c.nmcliente, true, c.cdindiedest, c.cnpjcpf(), c.nucep, c.nufone1, c.isuf);
  }
  // With both parties set, the supplier is written last, so its name, tax id and address are the
  // ones that stand.
  if (s.cdfornecedor != 0 && s.fornecedor) {
    const masterdata::TFornecedor& f = *s.fornecedor;
    preencher(f, f.nmfornecedor, false, f.cdindiedest, f.CNPJCPF(), f.nucep, f.nufone1, {});
  }
}

// Reads the DANFE key of the [Geral] section. A missing file, a missing key and a blank value all
// give 0; any other text must be a single digit from 0 to 5, so "4" gives 4 while "6" and "04"
// throw.
int TNFEGerar::TipoImpressaoIni(const std::filesystem::path& ini) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ini, ec)) return 0;
  const std::string valor = core::trimBlanks(dfe::TIniFile::load(ini).ReadString("Geral", "DANFE", ""));
  if (valor.empty()) return 0;
  // A value the layout has no print type for is not taken for another one.
  if (valor.size() == 1 && valor[0] >= '0' && valor[0] <= '5') return valor[0] - '0';
  throw core::ValidationError("O valor \"" + valor + "\" da chave DANFE da seção [Geral] do arquivo " + ini.string() +
                              " não é um tipo de impressão do DANFE (0 a 5).");
}

void TNFEGerar::identificacao(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  nfe::TIde& ide = n.Ide;
  // The print type of the INI file beside the program (0 when absent).
  ide.tpImp = nfe::TZAZiTipoImpressao::tiSemGeracao;
  {
    std::error_code ec;
    // On Linux this link names the running executable, so /opt/app/erp leads to /opt/app/erp.ini.
    // If the link cannot be read, ec is set and the type stays tiSemGeracao; an invalid value in
    // the file still stops the issue.
    std::filesystem::path ini = std::filesystem::read_symlink("/proc/self/exe", ec);
    ini.replace_extension(".ini");
    if (!ec) ide.tpImp = static_cast<nfe::TZAZiTipoImpressao>(TipoImpressaoIni(ini));
  }
  ide.tpEmis = nfea.Configuracoes.Geral.FormaEmissao;
  ide.tpAmb = nfea.Configuracoes.WebServices.Ambiente;
  if (s.cdnfefinalidade == 0)
    throw core::ValidationError("Finalidade de emissão é um campo obrigatório para emissão.");
  ide.finNFe = TDfeZazi::getNFEFinalidade(s.cdnfefinalidade);
  ide.procEmi = nfe::TZAZiProcessoEmissao::peAplicativoContribuinte;
  ide.verProc = s.verproc;
  ide.indFinal = s.boconsumidorfinal == "S" ? nfe::TpcnConsumidorFinal::cfConsumidorFinal
                                            : nfe::TpcnConsumidorFinal::cfNao;
  // An NFC-e without a presence indicator takes "1". The invoice in memory always receives it,
  // because indPres is read from there just below; the database receives it only outside ensaio_.
  if (s.nudocfiscalicms == "65" && s.cdindpres.empty()) {
    s.cdindpres = "1";
    if (!ensaio_) s.Update();
  }
  ide.indPres = TDfeZazi::getIndPress(s.cdindpres);
  using E = dfe::TZAZiTipoEmissao;
  const E forma = nfea.Configuracoes.Geral.FormaEmissao;
  // The reason and the time of contingency go only with these emission forms; under the others
  // both fields stay untouched.
  if (forma == E::teContingencia || forma == E::teSCAN || forma == E::teDPEC || forma == E::teSVCAN ||
      forma == E::teSVCRS || forma == E::teSVCSP) {
    ide.xJust = TDfeZazi::sessao().nfe.dscontingencia;
    ide.dhCont = s.tsalteracao;
  }
  ide.cNF = s.cnf;
  // An NFC-e carries its issue date and time together and no exit date. Other models carry the
  // issue date at midnight, with the exit moment added only when an exit date exists.
  if (s.nudocfiscalicms == "65") {
    ide.dEmi = juntar(s.dtemissao, s.hremissao);
  } else {
    ide.dEmi = s.dtemissao.dateTime();
    if (!s.dtsaida.isEmpty()) ide.dSaiEnt = juntar(s.dtsaida, s.hrsaida);
    ide.hSaiEnt = s.hrsaida.dateTime();
  }
  ide.nNF = static_cast<int>(s.nusaida);
  // The nature goes as its first 60 characters, the most the layout takes: the
  // one the form takes from a CFOP's name is often longer.
  ide.natOp = primeiros(s.dsnaturezaoperacao, 60);
  ide.tpNF = s.tpentsai == "E" ? nfe::TTipoNFe::tnEntrada : nfe::TTipoNFe::tnSaida;
  ide.modelo = inteiro(s.nudocfiscalicms);
  // A series without digits becomes 0, as inteiro does for any such text.
  ide.serie = inteiro(s.serie.nuserie);
  referenciadas(n);
}

namespace {

// The state of an invoice's or entry's party: its customer, or its supplier.
std::int32_t ufDaParte(std::int64_t cdempresa, std::int64_t cdcliente, std::int64_t cdfornecedor) {
  // The customer is preferred when both codes are given; 0 means there is no party, or no state
  // was found for it.
  if (cdcliente != 0)
    return static_cast<std::int32_t>(TGetSQL::getInt("select cduf from cliente where cdempresa = :e and cdcliente = :c",
                                                     {{"e", cdempresa}, {"c", cdcliente}}));
  if (cdfornecedor != 0)
    return static_cast<std::int32_t>(
        TGetSQL::getInt("select cduf from fornecedor where cdempresa = :e and cdfornecedor = :c",
                        {{"e", cdempresa}, {"c", cdfornecedor}}));
  return 0;
}

// A state registration as the reference carries it: its digits, or "ISENTO".
std::string inscricaoEstadual(const std::string& ie) {
  // The word counts only when the text has no digits: " isento " gives "ISENTO", "123.456" gives
  // "123456", and any other text without digits gives an empty one.
  const std::string d = digitos(ie);
  if (d.empty() && core::upperAscii(core::trimBlanks(ie)) == "ISENTO") return "ISENTO";
  return d;
}

}  // namespace

void TNFEGerar::referenciadas(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  // An untouched item to compare with: a row that sets nothing in ref still equals it at the end
  // of the loop and is dropped.
  static const nfe::TNFrefCollectionItem vazio;
  for (auto& r : s.SaidaReferenciada) {
    nfe::TNFrefCollectionItem ref;
    // When the return type is "C", every row becomes a reference to a fiscal printer's coupon,
    // whether or not it also holds a key.
    if (s.tpdevolucao == "C") {
      ref.RefECF.nCOO = std::to_string(r->nudocumento);
      ref.RefECF.modelo = nfe::TpcnECFModRef::ECFModRef2D;
    } else if (!r->nuchavenfe.empty()) {
      // A key with no goods receipt of origin is taken as an NF-e's. With a receipt, its model
      // decides: 55 goes to refNFe, 57 to refCTe, and any other leaves the row empty.
      if (r->cdentradaorigem == 0) {
        ref.refNFe = r->nuchavenfe;
      } else {
        const std::string modelo = modeloEntrada(s.cdempresa, r->cdentradaorigem);
        if (modelo == "55") ref.refNFe = r->nuchavenfe;
        else if (modelo == "57") ref.refCTe = r->nuchavenfe;
      }
    } else {
      // Paper invoices of origin (outgoing or received) and the rural
      // producer's invoice; the issuer of a received one is this invoice's party.
      const masterdata::TPessoa* parte = s.cliente ? static_cast<const masterdata::TPessoa*>(s.cliente.get())
                                                   : static_cast<const masterdata::TPessoa*>(s.fornecedor.get());
      const bool juridica = parte && parte->tppessoa == "J";
      if (r->cdsaidaorigem != 0) {
        invoicing::TSaida o;
        // Of the company's own invoices only paper model 01 is referenced this way; an origin that
        // cannot be read or has another model leaves ref empty.
        if (o.Select(s.cdempresa, r->cdsaidaorigem) && o.nudocfiscalicms == "01") {
          ref.RefNF.cUF = ufDaParte(s.cdempresa, o.cdcliente, o.cdfornecedor);
          if (juridica) ref.RefNF.CNPJ = digitos(parte->nucnpj);
          ref.RefNF.AAMM = aamm(o.dtemissao);
          ref.RefNF.modelo = inteiro(o.nudocfiscalicms);
          ref.RefNF.serie = inteiro(TGetSQL::getStr("select nuserie from serie where cdempresa = :e and cdserie = :c",
                                                    {{"e", s.cdempresa}, {"c", o.cdserie}}));
          ref.RefNF.nNF = r->nudocumento;
        }
      }
      if (r->cdentradaorigem != 0) {
        const std::string modelo = core::trimBlanks(modeloEntrada(s.cdempresa, r->cdentradaorigem));
        if (modelo == "01" || modelo == "04") {
          platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
          platform::db::Statement e(tr,
                                    "select cdcliente, cdfornecedor, dtemissao, nuserie from entrada "
                                    "where cdempresa = :e and cdentrada = :c");
          e.set("e", s.cdempresa);
          e.set("c", std::int64_t{r->cdentradaorigem});
          e.execute();
          if (e.fetch()) {
            // The state comes from the receipt's own customer or supplier, and not from this
            // invoice's party; a null code is read as 0, meaning none.
            const std::int32_t cduf =
                ufDaParte(s.cdempresa, e.isNull(0) ? 0 : e.asInt64(0), e.isNull(1) ? 0 : e.asInt64(1));
            const core::Value emissao = e.value(2);
            // A null issue date holds no Date, so get_if returns null and the period stays empty.
            const core::Date* dia = std::get_if<core::Date>(&emissao);
            const std::string periodo = dia ? aamm(*dia) : std::string();
            const int serie = e.isNull(3) ? 0 : inteiro(e.asString(3));
            if (modelo == "01") {
              ref.RefNF.cUF = cduf;
              if (juridica) ref.RefNF.CNPJ = digitos(parte->nucnpj);
              ref.RefNF.AAMM = periodo;
              ref.RefNF.modelo = inteiro(modelo);
              ref.RefNF.serie = serie;
              ref.RefNF.nNF = r->nudocumento;
            } else {
              // Model 04, the rural producer's invoice, has its own group. It takes a CPF as well
              // as a CNPJ, and also the state registration, which the model 01 group does not
              // carry.
              ref.RefNFP.cUF = cduf;
              if (parte) ref.RefNFP.CNPJCPF = digitos(juridica ? parte->nucnpj : parte->nucpf);
              if (parte) ref.RefNFP.IE = inscricaoEstadual(parte->nuinscest);
              ref.RefNFP.AAMM = periodo;
              ref.RefNFP.modelo = modelo;
              ref.RefNFP.serie = serie;
              ref.RefNFP.nNF = r->nudocumento;
            }
          }
          tr.commit();
        }
      }
    }
    // A row that names no document the authority can read adds no empty group.
    if (!(ref == vazio)) n.Ide.NFref.New() = ref;
  }
}

void TNFEGerar::autorizados(nfe::TNFe& n) {
  const masterdata::TEmpresa& e = empresa();
  if (const auto* lista = &e.empresanfeautxml)
    for (const auto& a : *lista) n.autXML.New().CNPJCPF = digitos(a->nucnpj);
  // For a company in state code 29 the accountant's CPF is also allowed to obtain the XML; without
  // one on record no entry is added.
  if (e.cduf == 29) {
    const std::string cpf = digitos(e.ObterNucpfContador());
    if (!cpf.empty()) n.autXML.New().CNPJCPF = cpf;
  }
}

// Copies the invoice's stored amounts, except that the IBS/CBS totals, vICMSDeson and vFCP are
// taken from the item list. Changing how itens writes an amount can therefore make the document's
// totals and items disagree.
void TNFEGerar::totais(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  auto& ib = n.Total.IBSCBSTot;
  ib.vBCIBSCBS = s.itsaida.vbcibscbs().toDouble();
  ib.gIBS.gIBSUFTot.vIBSUF = s.itsaida.vibsuf().toDouble();
  // The IBS total equals its state part, since no municipal amount is filled in this group or in
  // the items.
  ib.gIBS.vIBS = s.itsaida.vibsuf().toDouble();
  ib.gCBS.vCBS = s.itsaida.vcbs().toDouble();
  auto& t = n.Total.ICMSTot;
  t.vBC = s.vlbaseicms;
  t.vICMS = s.vlicms;
  t.vBCST = s.vlbaseicmssubtrib;
  t.vST = s.vlicmssubtrib;
  t.vProd = s.vlproduto;
  t.vFrete = s.vlfrete;
  t.vSeg = s.vlseguro;
  t.vDesc = s.vldesconto;
  t.vII = s.vlii;
  t.vIPI = s.vlipi;
  t.vIPIDevol = s.vipidevol;
  t.vPIS = s.vlpis;
  t.vCOFINS = s.vlcofins;
  t.vOutro = s.vloutdespesa;
  t.vNF = s.vltotal;
  t.vTotTrib = s.vltotaltributo;
  t.vFCPST = s.vfcpst;
  t.vICMSDeson = s.itsaida.vICMSDeson();
  // The items' FCP summed into the total: the authority refuses a total that differs.
  Currency fcp;
  for (const auto& it : s.itsaida) fcp += it->vfcp;
  t.vFCP = fcp;
  if (s.aNotaEDifal()) {
    t.vFCPUFDest = s.vfcpufdest;
    t.vICMSUFDest = s.vicmsufdest;
    t.vICMSUFRemet = s.vicmsufremet;
  }
  auto& r = n.Total.retTrib;
  // Each retention goes out only when its own flag is "S"; an amount stored without the flag is
  // left out of the document.
  if (s.boretencaopis == "S") r.vRetPIS = s.vlretencaopis;
  if (s.boretencaocofins == "S") r.vRetCOFINS = s.vlretencaocofins;
  if (s.boretencaocontribsocial == "S") r.vRetCSLL = s.vlcontribsocial;
  if (s.boretencaoirrf == "S") {
    r.vBCIRRF = s.vlbaseirrf;
    r.vIRRF = s.vlirrf;
  }
  if (s.boretencaoinss == "S") {
    r.vBCRetPrev = s.vlbaseinss;
    r.vRetPrev = s.vlretencaoinss;
  }
  if (s.tpsaida.boiss == "S") {
    auto& i = n.Total.ISSQNtot;
    i.vServ = s.vlservico;
    i.vBC = s.vlbaseiss;
    i.vISS = s.vliss;
    i.vPIS = s.vlpis;
    i.vCOFINS = s.vlcofins;
  }
}

void TNFEGerar::exportacao(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  // The state of embarkation marks an export; without it the whole group stays empty, even if the
  // places are filled in.
  if (s.cdufembarque <= 0) return;
  n.exporta.UFembarq = sguf(s.cdufembarque);
  n.exporta.xLocEmbarq = s.dslocalembarque;
  n.exporta.UFSaidaPais = sguf(s.cdufsaida);
  n.exporta.xLocExporta = s.dslocalexporta;
  n.exporta.xLocDespacho = s.dslocaldespacho;
}

void TNFEGerar::transporte(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  n.Transp.modFrete = TDfeZazi::SetModFrete(s.cdtpfrete);
  const std::string nome = s.TransportadoraXnomeRedespacho();
  // The carrier record is dereferenced even when cdtransportadora is 0, so the invoice must hold
  // an object here, with empty fields if there is no carrier.
  const masterdata::TTransportadora& tr = *s.transportadora;
  auto& t = n.Transp.Transporta;
  t.CNPJCPF = s.cdtransportadora != 0 ? tr.f_CNPJCPF() : std::string();
  t.xNome = nome;
  t.IE = digitos(tr.nuinscest);
  t.xEnder = tr.dsendereco;
  t.xMun = nomeMunicipio(tr.cdmunicipio);
  t.UF = sguf(tr.cduf);
  n.Transp.veicTransp.placa = TXStr::RemoverEspacosVazios(s.nuplaca);
  n.Transp.veicTransp.UF = sguf(s.cduf);
  // One volume group is added to each document, even when the invoice gives no quantity or weight.
  auto& v = n.Transp.Vol.New();
  v.qVol = s.qtvolume;
  v.esp = s.dsespecie;
  v.marca = s.dsmarca;
  v.pesoL = Currency::fromDouble(s.psliquido);
  v.pesoB = Currency::fromDouble(s.psbruto);
  v.nVol = s.nuvolume;
}

void TNFEGerar::informacaoAdicional(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  std::string& cpl = n.InfAdic.infCpl;
  const Currency vTotTrib = n.Total.ICMSTot.vTotTrib;
  if (vTotTrib > Currency()) {
    const Currency vProd = n.Total.ICMSTot.vProd;
    // The share of the approximate taxes in the product total: 150.00 of taxes on 1,000.00 of
    // products gives 15. A zero product total gives 0 and so avoids the division.
    const Currency pct = vProd.isZero() ? Currency() : Currency::fromDouble(vTotTrib.toDouble() * 100.0 / vProd.toDouble());
    cpl = "Val Aprox Tributos " + TXStr::FormatarMoedaRs(vTotTrib, 0, "") + "(" + TXStr::FormatarMoeda(pct, 0, "") +
          "%) Fonte: IBPT";
  }
  // The separator is added only between two texts, so an observation standing alone does not start
  // with a line break.
  if (!cpl.empty() && !s.dsobservacao.empty()) cpl += "\r";
  // At this point cpl is empty or holds the tax text. When both it and the observation are empty
  // they compare equal, and nothing is appended.
  if (cpl != s.dsobservacao) cpl += TXStr::MontarLinha(TXStr::RemoverPipe(s.dsobservacao));
  const std::string obscfop = s.GerarObservacaoCFOP();
  if (!obscfop.empty()) cpl += (cpl.empty() ? "" : "\r") + obscfop;
}

void TNFEGerar::processo(nfe::TNFe& n) {
  const invoicing::TSaida& s = *fsaida;
  if (core::trimBlanks(s.nproc).empty()) return;
  auto& p = n.InfAdic.procRef.New();
  p.nProc = core::trimBlanks(s.nproc);
  const std::string ind = core::trimBlanks(s.nuindproc);
  // Any indicator other than "0" to "3", a blank one included, is sent as ipOutros.
  p.indProc = ind == "0"   ? nfe::TpcnIndicadorProcesso::ipSEFAZ
              : ind == "1" ? nfe::TpcnIndicadorProcesso::ipJusticaFederal
              : ind == "2" ? nfe::TpcnIndicadorProcesso::ipJusticaEstadual
              : ind == "3" ? nfe::TpcnIndicadorProcesso::ipSecexRFB
                           : nfe::TpcnIndicadorProcesso::ipOutros;
}

void TNFEGerar::itens(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresa& e = empresa();
  const bool segundaUnidade = TDfeZazi::sessao().nfe.bounidade2tributavel == "S";
  int nItem = 0;
  for (auto& itp : s.itsaida) {
    invoicing::TITSaida& it = *itp;
    stock::TProduto& p = it.Lerproduto();
    nfe::TDetCollectionItem& d = n.Det.New();
    nfe::TProd& pr = d.Prod;
    // Items are numbered from 1 without gaps, in the order of the invoice's list, regardless of
    // any number stored with them.
    pr.nItem = ++nItem;
    // Item information.
    d.infAdProd = TXStr::TratarInformacaoAdicional(it.dsinfadicional);
    d.Imposto.vTotTrib = it.vltotaltributo;
    if (it.pdevol > 0) d.pDevol = Currency::fromDouble(it.pdevol);
    if (it.vipidevol > Currency()) d.vIPIDevol = it.vipidevol;

    // ICMS.
    nfe::TICMS& ic = d.Imposto.ICMS;
    // A positive reduction is refused when the situation code does not reduce the base, so a 10%
    // reduction never goes out under a code that has no place for it.
    if (it.alicmsred > 0 && !fiscal::listasFiscais().sticms.boredicms(it.nusticms))
      throw core::ValidationError("ST ICMS " + it.nusticms + " não permite o uso da % de redução de icms.");
    // A negative reduction is no rate at all where the code reduces the base.
    if (it.alicmsred < 0 && fiscal::listasFiscais().sticms.boredicms(it.nusticms))
      throw core::ValidationError("Alíquota de redução de ICMS obrigatório para o ST ICMS " + it.nusticms + ".");
    ic.orig = TDfeZazi::GetOrigem(p.cdorigem);
    // The first item fills in a missing regime from the company, and the later items then share
    // it. emitente falls back to the same value, which keeps the CRT in agreement with the CSOSN
    // or CST chosen here.
    if (s.cdtpregimeicms == 0) {
      s.cdtpregimeicms = e.get_cdtpregimeicms();
      if (!ensaio_) s.Update();
    }
    const bool simples = s.cdtpregimeicms == 2;
    if (simples) {
      ic.CSOSN = TDfeZazi::GetCSOSNIcms(it.nusticms);
      ic.vCredICMSSN = it.vlicmscredito;
      ic.pCredSN = Currency::fromDouble(it.alicmscredito);
    } else {
      ic.CST = TDfeZazi::GetICMSCST(it.nusticms);
      ic.modBC = TDfeZazi::getModBC(static_cast<std::int32_t>(TGetSQL::getInt(
          "select numodbcicms from modbcicms where cdmodbcicms = :c", {{"c", p.cdmodbcicms}})));
      ic.pRedBC = Currency::fromDouble(it.alicmsred);
    }
    ic.vBC = it.vlbaseicms;
    ic.pICMS = Currency::fromDouble(it.alicms);
    ic.vICMS = it.vlicms;
    ic.vICMSOp = it.vicmsop;
    ic.pDif = Currency::fromDouble(it.pdif);
    ic.vICMSDif = it.vicmsdif;
    // Of the CSOSN codes only 900 keeps the item's own ICMS rate; the others have it cleared after
    // the common assignment above.
    if (simples && it.nusticms != "900") ic.pICMS = Currency();
    ic.modBCST = TDfeZazi::GetModBCSt(static_cast<std::int32_t>(TGetSQL::getInt(
        "select numodbcsticms from modbcsticms where cdmodbcsticms = :c", {{"c", p.cdmodbcsticms}})));
    ic.pMVAST = Currency::fromDouble(it.prmrgvladicionadoicmssubtrib);
    ic.pRedBCST = Currency::fromDouble(it.prredbcicmssubtrib);
    ic.vBCST = it.vlbaseicmssubtrib;
    ic.pICMSST = Currency::fromDouble(it.alicmssubtrib);
    ic.vICMSST = it.vlicmssubtrib;
    // For 101 and 201, a Simples rate set on the company replaces the credit copied from the item
    // above. The new figures also go back to the item, and are saved unless this is an ensaio_.
    if (e.prsupersimples > 0 && (it.nusticms == "101" || it.nusticms == "201")) {
      it.pCredSN = e.prsupersimples;
      // The credit is worked out on the total less the discount and rounded to four decimals:
      // (343.33 - 10.00) at 1.25% is 4.166625, which becomes 4.1666.
      const double credito = (it.vltotal - it.vldesconto).toDouble() * e.prsupersimples / 100.0;
      it.vCredICMSSN = Currency::fromDouble(std::round(credito * 10000.0) / 10000.0);
      if (!ensaio_) it.Update();
      ic.pCredSN = Currency::fromDouble(it.pCredSN);
      ic.vCredICMSSN = it.vCredICMSSN;
    }
    const int st = inteiro(it.nusticms);
    const bool temFcp = it.vfcp > Currency(), temFcpSt = it.vfcpst > Currency();
    // A CST has two digits and a CSOSN three, so their numbers never meet and one switch serves
    // both regimes: "00" is case 0 and "500" is case 500. Codes without a case add nothing here.
    switch (st) {
      case 0:
        // The layout's group for CST 00 has a rate and a value for the FCP but no separate base,
        // so vBCFCP is not filled.
        if (temFcp) {
          ic.pFCP = Currency::fromDouble(it.pfcp);
          ic.vFCP = it.vfcp;
        }
        break;
      case 10: case 70: case 90:
        // The own FCP and the substitution's each go with the item when it has them:
        // the totals count every one, and the authority refuses a total the items
        // do not add up to.
        if (temFcp) {
          ic.pFCP = Currency::fromDouble(it.pfcp);
          ic.vFCP = it.vfcp;
          ic.vBCFCP = it.vbcfcp;
        }
        if (temFcpSt) {
          ic.pFCPST = it.pfcpst;
          ic.vFCPST = it.vfcpst;
          ic.vBCFCPST = it.vbcfcpst;
        }
        break;
      case 20: case 51:
        if (temFcp) {
          ic.pFCP = Currency::fromDouble(it.pfcp);
          ic.vFCP = it.vfcp;
          ic.vBCFCP = it.vbcfcp;
        }
        break;
      case 30: case 201: case 202: case 203: case 900:
        // These codes send only the substitution's FCP; the item's own FCP is not written for
        // them.
        if (temFcpSt) {
          ic.pFCPST = it.pfcpst;
          ic.vFCPST = it.vfcpst;
          ic.vBCFCPST = it.vbcfcpst;
        }
        break;
      case 60: case 500: case 61:
        // The tax was withheld in an earlier operation, so the retained base, rate and amounts are
        // declared here, and the retained FCP only when there is one.
        ic.vBCSTRet = it.vbcstret;
        ic.pST = Currency::fromDouble(it.pst);
        ic.vICMSSubstituto = it.vicmssubstituto;
        ic.vICMSSTRet = it.vicmsstret;
        if (it.vfcpstret > Currency()) {
          ic.vBCFCPSTRet = it.vbcfcpstret;
          ic.pFCPSTRet = Currency::fromDouble(it.pfcpstret);
          ic.vFCPSTRet = it.vfcpstret;
        }
        // Fuel needs the destination amounts as well. With code 60 it moves to cstRep60, except on
        // an NFC-e, where it stays a plain 60 and the destination fields are not filled; code 61
        // gets them under either model.
        if (p.bocombustivel == "S" && ((st == 60 && s.nudocfiscalicms != "65") || st == 61)) {
          if (st == 60) ic.CST = nfe::TCSTIcms::cstRep60;
          else ic.CST = nfe::TCSTIcms::cst61;
          ic.vBCSTDest = it.vbcstdest;
          ic.vICMSSTDest = it.vicmsstdest;
        }
        break;
      default: break;
    }
    ic.vICMSDeson = it.vicmsdeson;
    // Stored codes 1 to 14 are turned into enum values by position, so code 1 is the first
    // enumerator. This relies on the enum keeping its order; a code outside the range means no
    // reason.
    ic.motDesICMS = it.cdmotdesicms >= 1 && it.cdmotdesicms <= 14
                        ? static_cast<nfe::TpcnMotivoDesoneracaoICMS>(it.cdmotdesicms - 1)
                        : nfe::TpcnMotivoDesoneracaoICMS::mdiNenhum;
    // The effective base, value and rate go together or not at all: a single zero among them
    // leaves all three out.
    if (it.vbcefet > Currency() && it.vicmsefet > Currency() && it.picmsefet > 0) {
      ic.vBCEfet = it.vbcefet;
      ic.vICMSEfet = it.vicmsefet;
      ic.pICMSEfet = Currency::fromDouble(it.picmsefet);
    }
    // Interstate difference.
    if (s.aNotaEDifal() && s.bondifal != "S") {
      auto& u = d.Imposto.ICMSUFDest;
      u.vBCUFDest = it.vlbasedifal;
      u.vBCFCPUFDest = it.vlbasedifal;
      u.pFCPUFDest = Currency::fromDouble(it.pfcpufdest);
      u.pICMSUFDest = Currency::fromDouble(it.pICMSUFDest);
      u.pICMSInter = Currency::fromDouble(it.alicms);
      u.pICMSInterPart = Currency::fromDouble(it.picmsinterpart);
      u.vFCPUFDest = it.vfcpufdest;
      u.vICMSUFDest = it.vicmsufdest;
      u.vICMSUFRemet = it.vicmsufremet;
      // Appended to the item's own text, so it has to come after infAdProd is set at the top of
      // the loop.
      d.infAdProd += it.DescricaoDifal(s.bondifal);
    }
    // Product.
    pr.cProd = it.cddigitado;
    pr.NCM = p.nuclfiscal;
    // A description typed on the invoice item takes precedence over the product's own.
    pr.xProd = it.nmitsaida.empty() ? p.xProd() : it.nmitsaida;
    // "SEM GTIN" is the literal the layout expects for a product without a barcode; an empty field
    // would not say that.
    pr.cEAN = p.cean.empty() ? "SEM GTIN" : p.cean;
    pr.cEANTrib = p.ceantrib.empty() ? "SEM GTIN" : p.ceantrib;
    pr.cBenef = p.cdbeneficiofiscal;
    pr.CFOP = std::to_string(it.cdcfop);
    // Both units start as the product's, and each is then replaced by the item's own when it has
    // one.
    pr.uTrib = pr.uCom = nomeUnidade(p.cdunidade);
    if (it.cdunidadetributavel != 0) pr.uTrib = nomeUnidade(it.cdunidadetributavel);
    if (it.cdunidadecomercial != 0) pr.uCom = nomeUnidade(it.cdunidadecomercial);
    // Taxable and commercial quantities start equal. For 24 pieces sold as 2 boxes, qtitem 24
    // stays in qTrib and qtcomercial 2 goes to qCom; the unit prices follow the same rule.
    pr.qTrib = pr.qCom = Currency::fromDouble(it.qtitem);
    if (it.qtcomercial > 0) pr.qCom = Currency::fromDouble(it.qtcomercial);
    pr.vUnCom = it.vlcomercial > 0 ? it.vlcomercial : it.vlunitario;
    pr.vUnTrib = it.vlunitario;
    p.CheckCest();
    pr.CEST = p.nucest;
    if (!pr.CEST.empty()) {
      if (p.cdindescala != 0) pr.indEscala = TDfeZazi::ObterIndEscala(p.cdindescala);
      if (!p.nucnpjfabricante.empty()) pr.CNPJFab = digitos(p.nucnpjfabricante);
    }
    pr.vFrete = it.vlfrete;
    pr.vSeg = it.vlseguro;
    pr.vOutro = it.vloutdespesa;
    pr.vDesc = it.vldesconto;
    pr.xPed = it.nucotacao;
    pr.nItemPed = it.nuitem;
    // Placed after the ordinary unit, quantity and price because it replaces the taxable ones; the
    // commercial ones stay as they are.
    if (segundaUnidade && p.cdunidade2 != 0) {
      pr.uTrib = nomeUnidade(p.cdunidade2);
      if (p.bodividir != "S") {
        // Multiplies the quantity and derives the price from the total, so that the two still
        // yield it: 10 units at factor 2.5 make 25, and a total of 100.00 gives 4.00 each. A zero
        // quantity gives price 0 and not a division by zero.
        const double q = it.qtitem * p.prunidade;
        pr.qTrib = Currency::fromDouble(q);
        pr.vUnTrib = q == 0 ? 0 : it.vltotal.toDouble() / q;
      } else {
        // Here the factor multiplies the price and the quantity is derived: factor 2 on a price of
        // 10.00 gives 20.00, and a total of 100.00 then makes a quantity of 5.
        pr.vUnTrib = p.prunidade * it.vlunitario;
        pr.qTrib = Currency::fromDouble(pr.vUnTrib == 0 ? 0 : it.vltotal.toDouble() / pr.vUnTrib);
      }
    }
    pr.vProd = it.vltotal;
    pr.IndTot = nfe::TpcnIndicadorTotal::itSomaTotalNFe;
    // Fuel: the product's ANP record and the item's fuel origins.
    if (p.bocombustivel == "S") {
      stock::TProdutoCombustivel c;
      c.Select(s.cdempresa, it.cdproduto);
      nfe::TComb& comb = pr.comb;
      if (!c.cdanp.empty()) comb.cProdANP = inteiro(c.cdanp);
      comb.descANP = c.descanp;
      comb.pMixGN = Currency::fromDouble(c.pmixgn);
      comb.pGLP = Currency::fromDouble(c.pglp);
      comb.pGNn = Currency::fromDouble(c.pgnn);
      comb.pGNi = Currency::fromDouble(c.pgni);
      comb.vPart = c.vpart;
      comb.UFcons = sguf(c.cduf);
      stock::TorigcombList origens;
      // Origins belong to the invoice item and not to the product, so the same fuel can declare
      // different states on different items.
      origens.Ler(it.cditsaida, "cditsaida");
      for (auto& o : origens) {
        auto& oc = comb.origComb.New();
        oc.cUFOrig = o->cduf;
        oc.pOrig = Currency::fromDouble(o->porig);
      }
    }
    // Import tax and declarations: the first row gives the declaration, every row's
    // additions go into that one declaration, and the item's import tax is that of
    // all its rows, as the invoice's total counts it (the authority refuses a total
    // of the import tax the items do not add up to).
    {
      invoicing::TitsaidaimportacaoList importacoes;
      importacoes.Ler("cditsaida", static_cast<std::int64_t>(it.cditsaida));
      nfe::TDICollectionItem* di = nullptr;
      for (auto& im : importacoes) {
        auto& ii = d.Imposto.II;
        // The amounts are added and not assigned, because one item may have several import rows.
        ii.vBc += im->vlbaseii;
        ii.vDespAdu += im->vldespesaaduaneira;
        ii.vII += im->vlii;
        ii.vIOF += im->vliof;
        // The declaration is created on the first row only. The pointer stays usable through the
        // loop because no other DI is added to this item.
        if (!di) {
          di = &pr.DI.New();
          di->nDi = im->nudocimportacao;
          di->dDi = im->dtdocimportacao.dateTime();
          di->dDesemb = im->dtdesembaraco.dateTime();
          di->xLocDesemb = nomeMunicipio(im->cdmunicipio);
          di->UFDesemb = sguf(static_cast<std::int32_t>(TGetSQL::getInt(
              "select cduf from municipio where cdmunicipio = :c", {{"c", im->cdmunicipio}})));
          di->cExportador = im->cdexportador;
          di->vAFRMM = im->vafrmm;
        }
        // Additions are read for each import row by its own key, but they all go into the
        // declaration opened by the first row.
        invoicing::TAdicaoImportacaoList adicoes;
        adicoes.Ler("cditsaidaimportacao", static_cast<std::int64_t>(im->cditsaidaimportacao));
        for (auto& a : adicoes) {
          auto& adi = di->adi.New();
          adi.nAdicao = a->nuadicao;
          adi.nSeqAdi = a->nusequencia;
          adi.cFabricante = a->cdfabricante;
          adi.vDescDI = a->vldesconto;
        }
      }
    }
    // IPI.
    auto& ipi = d.Imposto.IPI;
    ipi.clEnq = p.clenq;
    ipi.CNPJProd = digitos(p.nucnpj);
    // The IPI framework code depends on the pair of CFOP and IPI situation, so it is looked up for
    // each item and not taken from the product.
    ipi.cEnq = TGetSQL::getStr("select cdenquadramento from cfopstipi where cdcfop = :c and nustipi = :s",
                               {{"c", it.cdcfop}, {"s", it.nustipi}});
    // An item without an IPI situation is declared under code 99.
    ipi.CST = it.nustipi.empty() ? nfe::TpcnCstIpi::ipi99 : TDfeZazi::GetIPICST(it.nustipi);
    ipi.vBC = it.vlbaseipi;
    ipi.pIPI = Currency::fromDouble(it.alipi);
    ipi.vIPI = it.vlipi;
    // PIS and COFINS; an import (CFOP 3102) leaves the quantity bases empty.
    // Under a situation of other operations (49 to 99) the group carries
    // either the base and rate or the quantity and its value, the quantity
    // winning when it is given: an item taxed there by its base or rate keeps
    // the quantity base empty, or its base and rate would not reach the
    // document.
    auto outrasPorAliquota = [](const std::string& cst, Currency base, double aliquota) {
      const std::string c = core::trimBlanks(cst);
      // Checking for exactly two digits first means stoi cannot throw. "99" with a base of 100.00
      // gives true and leaves the quantity base empty; "01" gives false whatever its base.
      const bool outras = c.size() == 2 && std::isdigit(static_cast<unsigned char>(c[0])) &&
                          std::isdigit(static_cast<unsigned char>(c[1])) && std::stoi(c) >= 49;
      return outras && (base > Currency() || aliquota > 0);
    };
    auto& pis = d.Imposto.PIS;
    pis.CST = TDfeZazi::GetPisCST(it.nustpis);
    pis.vBC = it.vlbasepis;
    pis.pPIS = Currency::fromDouble(it.alpis);
    pis.vPIS = it.vlpis;
    if (it.cdcfop != 3102 && !outrasPorAliquota(it.nustpis, it.vlbasepis, it.alpis))
      pis.qBCProd = Currency::fromDouble(it.qtitem);
    auto& cof = d.Imposto.COFINS;
    cof.CST = TDfeZazi::GetCofinsCST(it.nustcofins);
    cof.vBC = it.vlbasecofins;
    cof.pCOFINS = Currency::fromDouble(it.alcofins);
    cof.vCOFINS = it.vlcofins;
    if (it.cdcfop != 3102 && !outrasPorAliquota(it.nustcofins, it.vlbasecofins, it.alcofins))
      cof.qBCProd = Currency::fromDouble(it.qtitem);
    // IBS and CBS.
    if (!it.checkFillNUCSTIBSCBS())
      throw core::ValidationError("CST IBS/CBS não está preenchido no produto " + it.cddigitado + ".");
    if (!it.checkFillNUCCLASSTRIB())
      throw core::ValidationError("Classificação tributária IBS/CBS não está preenchida no produto " + it.cddigitado +
                                  ".");
    auto& ibs = d.Imposto.IBSCBS;
    using C = nfe::TCSTIBSCBS;
    static const std::pair<const char*, C> csts[] = {
        {"000", C::cst000}, {"010", C::cst010}, {"011", C::cst011}, {"200", C::cst200}, {"220", C::cst220},
        {"221", C::cst221}, {"222", C::cst222}, {"400", C::cst400}, {"410", C::cst410}, {"510", C::cst510},
        {"550", C::cst550}, {"620", C::cst620}, {"800", C::cst800}, {"810", C::cst810}, {"820", C::cst820},
        {"830", C::cst830}};
    // Set first, so that a code absent from the table leaves cstNenhum and not another code's
    // value.
    ibs.CST = C::cstNenhum;
    for (const auto& [codigo, valor] : csts)
      if (it.nucstibscbs == codigo) ibs.CST = valor;
    ibs.cClassTrib = it.nucclasstrib;
    auto& g = ibs.gIBSCBS;
    g.vBC = it.vbcibscbs.toDouble();
    g.vIBS = it.vibsuf.toDouble();
    g.gIBSUF.pIBSUF = it.pibsuf;
    g.gIBSUF.gDif.pDif = it.pdifibsuf;
    g.gIBSUF.gDif.vDif = it.vdifibsuf.toDouble();
    g.gIBSUF.gDevTrib.vDevTrib = it.vdevtribibsuf.toDouble();
    // One reduction percentage per item serves the state, the municipal and the CBS groups alike;
    // only the effective rates differ.
    g.gIBSUF.gRed.pRedAliq = it.predaliq;
    g.gIBSUF.gRed.pAliqEfet = it.paliqefetibsuf;
    g.gIBSUF.vIBSUF = it.vibsuf.toDouble();
    g.gIBSMun.gRed.pRedAliq = it.predaliq;
    g.gCBS.pCBS = it.pcbs;
    g.gCBS.gDif.pDif = it.pdifcbs;
    g.gCBS.gDif.vDif = it.vdifcbs.toDouble();
    g.gCBS.gDevTrib.vDevTrib = it.vdevtribcbs.toDouble();
    g.gCBS.gRed.pRedAliq = it.predaliq;
    g.gCBS.gRed.pAliqEfet = it.paliqefetcbs;
    g.gCBS.vCBS = it.vcbs.toDouble();
    // Lots.
    stock::TitlotesaidaList lotes;
    lotes.Ler(it.cditsaida, "cditsaida");
    for (auto& l : lotes) {
      stock::TItLote lote;
      // Number and dates come from the lot's record, while the quantity is that of this item's lot
      // row, so an item drawn from two lots gets two entries with their own quantities.
      lote.Select(s.cdempresa, l->cditlote);
      auto& r = pr.rastro.New();
      r.nLote = lote.nulote;
      r.qLote = Currency::fromDouble(l->qtitem);
      r.dFab = lote.dtfabricacao.dateTime();
      r.dVal = lote.dtvalidade.dateTime();
    }
  }
}

void TNFEGerar::cobrancaPagamento(nfe::TNFe& n) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  // Without receivable titles the payment group still needs an entry, so one of type "no payment"
  // with value zero is added. This also covers invoices that only generate payables.
  if (s.duplicata.Count() == 0) {
    auto& p = n.pag.New();
    p.tPag = nfe::TpcnFormaPagamento::fpSemPagamento;
    p.vPag = Currency();
  }
  // No titles gives ipOutras. A single one due on the issue date is at sight; a single one due on
  // another day, or two or more of whatever dates, is on term.
  auto indPag = [&](std::size_t quantos, core::Date primeiro) {
    if (quantos == 0) return nfe::TpcnIndicadorPagamento::ipOutras;
    if (quantos > 1 || primeiro != s.dtemissao) return nfe::TpcnIndicadorPagamento::ipPrazo;
    return nfe::TpcnIndicadorPagamento::ipVista;
  };
  auto nDup = [](int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", i);
    return std::string(b);
  };
  if (s.tpsaida.boduplicata == "S") {
    // The first title is dereferenced only when the list has one; otherwise an empty date goes in,
    // which indPag ignores because its count is 0.
    n.Ide.indPag = indPag(s.duplicata.Count(),
                          s.duplicata.Count() ? s.duplicata.begin()->get()->dtvencimento : core::Date());
    if (!nfce && s.duplicata.Count() > 0) {
      n.Cobr.Fat.nFat = std::to_string(s.nusaida);
      // The original value is rebuilt from the net: 90.00 net with a 10.00 discount gives 100.00.
      // An NFC-e carries no billing group, hence the condition.
      n.Cobr.Fat.vOrig = s.vlliquido + s.vldesconto;
      n.Cobr.Fat.vDesc = s.vldesconto;
      n.Cobr.Fat.vLiq = s.vlliquido;
    }
    // Instalments are listed only when the sale is not at sight; they are numbered "001", "002"
    // and so on.
    if (!nfce && n.Ide.indPag != nfe::TpcnIndicadorPagamento::ipVista) {
      int i = 0;
      for (const auto& d : s.duplicata) {
        auto& dup = n.Cobr.Dup.New();
        dup.nDup = nDup(++i);
        dup.dVenc = d->dtvencimento.dateTime();
        dup.vDup = d->vlduplicata;
      }
    }
    if (s.duplicata.Count() > 0) s.duplicata.VerificarSeEstaZerado();
    // Titles that hold what stayed after the change (the point of sale's) still
    // declare what was tendered: the change goes back onto the cash entry.
    Currency troco = s.vltroco > Currency() && s.duplicata.vlduplicata() == s.vltotal ? s.vltroco : Currency();
    for (const auto& d : s.duplicata) {
      if (d->cdtpag == 0)
        throw core::ValidationError("Tipo de pagamento do contas a receber é um campo obrigatorio.");
      n.pag.vTroco = s.vltroco;
      auto& p = n.pag.New();
      p.indPag = s.duplicata.Count() == 1 ? nfe::TpcnIndicadorPagamento::ipVista
                                          : nfe::TpcnIndicadorPagamento::ipPrazo;
      p.tPag = TDfeZazi::ObtertPag(d->cdtpag);
      p.xPag = d->xpag;
      // "Outros" (99) goes with its description or the authority refuses the
      // document: a title that has none is described by its payment type's name.
      if (p.tPag == nfe::TpcnFormaPagamento::fpOutro && core::trimBlanks(p.xPag).empty())
        p.xPag = core::trimBlanks(TGetSQL::getStr("select nmtpag from tpag where cdtpag = :c", {{"c", d->cdtpag}}))
                     .substr(0, 60);
      p.vPag = d->vlduplicata;
      // For a sale of 80.00 paid with 100.00, the title holds 80.00 and the change is 20.00, so
      // vPag becomes 100.00 beside a vTroco of 20.00. Clearing troco keeps a second cash title
      // from receiving the change again.
      if (d->cdtpag == 1 && troco > Currency()) {
        p.vPag += troco;
        troco = Currency();
      }
      // Card details go only with a title that names a card brand; the CNPJ is the one recorded
      // for that brand, and the payment is declared as not integrated.
      if (d->cdtband != 0) {
        p.tBand = TDfeZazi::ObtertBand(d->cdtband);
        p.CNPJ = digitos(TGetSQL::getStr("select nucnpj from tband where cdtband = :c", {{"c", d->cdtband}}));
        p.cAut = d->caut;
        p.tpIntegra = nfe::TtpIntegra::tiPagNaoIntegrado;
      }
    }
  } else if (s.tpsaida.boautpagto == "S") {
    // A payment condition without payables means they have yet to be generated, so the issue
    // stops; without a condition the invoice goes on with no billing group.
    if (s.autpagto.Count() == 0 && s.cdcondpagto != 0)
      throw core::ValidationError("Contas a pagar não foi gerado.\rFavor gerar contas a pagar antes de validar a nfe.");
    n.Ide.indPag = indPag(s.autpagto.Count(),
                          s.autpagto.Count() ? s.autpagto.begin()->get()->dtvencimento : core::Date());
    if (s.autpagto.Count() > 0) {
      n.Cobr.Fat.nFat = std::to_string(s.nusaida);
      // For payables the net value is the invoice's total, and not vlliquido as for receivables.
      n.Cobr.Fat.vOrig = s.vltotal + s.vldesconto;
      n.Cobr.Fat.vDesc = s.vldesconto;
      n.Cobr.Fat.vLiq = s.vltotal;
    }
    if (n.Ide.indPag != nfe::TpcnIndicadorPagamento::ipVista) {
      int i = 0;
      for (const auto& a : s.autpagto) {
        auto& dup = n.Cobr.Dup.New();
        dup.nDup = nDup(++i);
        dup.dVenc = a->dtvencimento.dateTime();
        dup.vDup = a->vlautpagto;
      }
    }
  } else {
    // Reached when the invoice type generates neither receivables nor payables; titles that exist
    // anyway leave indPag as it was.
    n.Ide.indPag = s.duplicata.Count() == 0 ? nfe::TpcnIndicadorPagamento::ipOutras : n.Ide.indPag;
  }
}

void TNFEGerar::nfce(nfe::TNFe& n) {
  if (fsaida->nudocfiscalicms != "65") return;
  // Replaces the print type read from the INI file, which does not apply to an NFC-e.
  n.Ide.tpImp = nfe::TZAZiTipoImpressao::tiNFCe;
  componenteNFCe();
}

void TNFEGerar::componenteNFCe() { componenteNFCe(nfea); }

// Changes the settings of the component it is given, and they stay changed after the call, so a
// component reused for another model has to be configured again.
void TNFEGerar::componenteNFCe(nfe::TZAZiNFe& componente) {
  auto& g = componente.Configuracoes.Geral;
  componente.Configuracoes.Geral.SetModeloDF(nfe::TpcnModeloDF::moNFCe);
  // The security code as the stored values read for an NFC-e: its identifier
  // from `dstoken`, the code itself (a secret reference) from `dsidtoken`.
  const TEmpresaNFE& cfg = TDfeZazi::sessao().nfe;
  g.SetIdCSC(cfg.dstoken.texto());
  // The component receives the name of a secret reference and not the code itself; with no code
  // stored it receives an empty text.
  g.SetCSC(cfg.dsidtoken.texto().empty() ? std::string() : kReferenciaCSCNFCe);
  g.Salvar = true;
  g.SetVersaoDF(nfe::TpcnVersaoDF::ve400);
  g.VersaoQRCode = nfe::TpcnVersaoQrCode::veqr200;
  // Normal emission replaces whatever form the component had, contingency included.
  g.FormaEmissao = dfe::TZAZiTipoEmissao::teNormal;
}

void TNFEGerar::responsavelTecnico(nfe::TNFe& n) {
  const std::int32_t cduf = empresa().cduf;
  // The issuer's state decides whether the group is needed; elsewhere the document goes without
  // it, even if the installation has the data.
  const bool exige = persistence::TGetSQL::getStr("select boinfresptec from uf where cduf = :c", {{"c", cduf}}) == "S";
  if (!exige) return;
  const std::string cnpj = persistence::installationSetting(kSettingRespTecCNPJ);
  // Without the installation's software house nothing can be sent in its name.
  if (cnpj.empty()) return;
  n.infRespTec.CNPJ = digitos(cnpj);
  // These values belong to the installation and not to the company, so every company issuing from
  // it names the same technical contact.
  n.infRespTec.xContato = persistence::installationSetting(kSettingRespTecContato);
  n.infRespTec.email = persistence::installationSetting(kSettingRespTecEmail);
  n.infRespTec.fone = persistence::installationSetting(kSettingRespTecFone);
}

}  // namespace orvane::einvoice

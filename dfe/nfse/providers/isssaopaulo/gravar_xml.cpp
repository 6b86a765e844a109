/*
 * Turns the note held in NFSe into one "RPS" element of the São Paulo layout. GerarXml refreshes
 * the settings, empties the document and writes the children in layout order, calling the other
 * Gerar methods where a child is a group of its own. Both versions share that path: the version
 * sets the occurrence of some amounts and opens the blocks that only version 2 has. The IBS/CBS
 * group comes from the base writer, and the overrides here adjust its names, codes and property to
 * this layout. The signature must already be in the note, since it is only copied.
 */
#include "dfe/nfse/providers/isssaopaulo/gravar_xml.h"

#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// How a row of the layout occurs: always; when filled; always in version 1 and never in
// 2; when filled in version 1 and always in 2; only in version 2, always.
enum class SpOcorre : char { Sempre, SePreenchido, SoV1, FedV1SeV2Sempre, SoV2 };

// The decimal rows of "RPS", in the layout's order, with their place among the text
// rows given by `depois` (the row they follow).
struct SpValor {
  const char* tag;
  K tipo;
  // Turned by spOcorrencia into the occurrence number campo expects, so a row needs no version
  // test of its own.
  SpOcorre ocorre;
  // A plain function pointer: the lambda of a row can capture nothing and reads only the note it
  // is given.
  double (*valor)(const TNFSe&);
};

// The loop in GerarXml writes the rows in this order, so moving a row here moves its element in
// the message. ValorServicos drops out in version 2, where GerarXml writes ValorFinalCobrado
// further down.
const SpValor kSpValoresIniciais[] = {
    {"ValorServicos", K::tcDe2, SpOcorre::SoV1, [](const TNFSe& n) { return n.Servico.Valores.ValorServicos; }},
    {"ValorDeducoes", K::tcDe2, SpOcorre::Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorDeducoes; }},
    {"ValorPIS", K::tcDe2, SpOcorre::FedV1SeV2Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorPis; }},
    {"ValorCOFINS", K::tcDe2, SpOcorre::FedV1SeV2Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorCofins; }},
    {"ValorINSS", K::tcDe2, SpOcorre::FedV1SeV2Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorInss; }},
    {"ValorIR", K::tcDe2, SpOcorre::FedV1SeV2Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorIr; }},
    {"ValorCSLL", K::tcDe2, SpOcorre::FedV1SeV2Sempre, [](const TNFSe& n) { return n.Servico.Valores.ValorCsll; }},
};

// Gives 1 for a row written even when zero, 0 for one written only when filled, and -1 for one the
// loop in GerarXml passes over. For ValorPIS the answer is nrOcorrFed itself, so a PIS of zero is
// absent in version 1 (0) and present in version 2 (1).
int spOcorrencia(SpOcorre o, bool v2, int nrOcorrFed) {
  switch (o) {
    case SpOcorre::Sempre: return 1;
    case SpOcorre::SePreenchido: return 0;
    case SpOcorre::SoV1: return v2 ? -1 : 1;
    case SpOcorre::FedV1SeV2Sempre: return nrOcorrFed;
    case SpOcorre::SoV2: return v2 ? 1 : -1;
  }
  // Reached only by a value outside the enumeration, which is then not written.
  return -1;
}

// A situation that is neither withheld nor normal gives an empty text, so it is not passed off as
// "false".
std::string spSimNao(TnfseSituacaoTributaria t) {
  return t == TnfseSituacaoTributaria::stRetencao ? "true" : t == TnfseSituacaoTributaria::stNormal ? "false" : "";
}

// A kind with no code here gives an empty text instead of falling back to "RPS".
std::string spTipoRps(TTipoRPS t) {
  switch (t) {
    case TTipoRPS::trRPS: return "RPS";
    case TTipoRPS::trNFConjugada: return "RPS-M";
    case TTipoRPS::trCupom: return "RPS-C";
    default: return "";
  }
}

// Keeps ASCII letters as well as digits, so a taxpayer number with letters survives:
// "12.ABC.345/01DE-35" becomes "12ABC34501DE35".
std::string spLetrasDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

bool spNoMunicipio(TTipoTributacaoRPS t) {
  return t == TTipoTributacaoRPS::ttTribnoMun || t == TTipoTributacaoRPS::ttTribnoMunIsento ||
         t == TTipoTributacaoRPS::ttTribnoMunImune;
}

}  // namespace

// The base runs first so that the values set here prevail. GerarXml calls this on every run, so
// FNrOcorr follows the VersaoNFSe of the moment and a value put in it beforehand is overwritten.
void TNFSeW_ISSSaoPaulo::Configuracao() {
  TNFSeWClass::Configuracao();
  FNrOcorr = VersaoNFSe == TVersaoNFSe::ve200 ? 1 : 0;
  NrOcorrCST = NrOcorrcCredPres = NrOcorrCSTReg = -1;
  GerargDif = false;
  GerarImovel = false;
}

// A rate of zero or less returns "0" at once. Any other is normalised first and rounded to four
// places, so the trimming below works on a text of fixed shape.
std::string TNFSeW_ISSSaoPaulo::AliquotaFracao(double aliquota) {
  if (aliquota <= 0) return "0";
  const double f = NormatizarAliquota(aliquota, true);
  char b[32];
  std::snprintf(b, sizeof b, "%.4f", f);
  // 0.05 prints as "0.0500" and is cut to "0.05"; 0.025 ends as "0.025"; 0.5 stops at "0.50",
  // because the loop needs more than two places to drop a zero.
  std::string s = b;
  // "0.00##": two places at least, four at most.
  while (s.size() > 1 && s.back() == '0' && s.size() - s.find('.') > 3) s.pop_back();
  return s;
}

bool TNFSeW_ISSSaoPaulo::GerarXml() {
  Configuracao();
  Opcoes.SuprimirDecimais = true;
  Opcoes.DecimalChar = '.';
  clearAlerts();
  // Emptied so that a second run of the same writer does not keep the "RPS" of the first.
  document_.clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  const std::string ns = provider_.ConfigMsgDados().LoteRps.xmlns;
  XmlElement raiz = document_.createRoot("RPS", ns);

  const TNFSe& n = NFSe;
  const TValores& v = NFSe.Servico.Valores;
  const bool dois = v2();
  campo(raiz, K::tcStr, "#1", "Assinatura", 1, 2000, 1, n.Assinatura);
  raiz.append(GerarChaveRPS());
  campo(raiz, K::tcStr, "#3", "TipoRPS", 1, 5, 1, spTipoRps(n.IdentificacaoRps.Tipo));
  campo(raiz, K::tcDat, "#4", "DataEmissao", 1, 10, 1, n.DataEmissao);
  // Any status other than srNormal goes out as "C".
  campo(raiz, K::tcStr, "#5", "StatusRPS", 1, 1, 1, std::string(n.StatusRps == TStatusRPS::srNormal ? "N" : "C"));
  campo(raiz, K::tcStr, "#6", "TributacaoRPS", 1, 1, 1, provider_.TipoTributacaoRPSToStr(n.TipoTributacaoRPS));
  for (const SpValor& l : kSpValoresIniciais) {
    const int occ = spOcorrencia(l.ocorre, dois, FNrOcorr);
    if (occ >= 0) campo(raiz, l.tipo, "#7", l.tag, 1, 15, occ, l.valor(n));
  }
  campo(raiz, K::tcStr, "#14", "CodigoServico", 1, 5, 1, digitsOf(n.Servico.ItemListaServico));
  // Passed as text because AliquotaFracao has already settled the places and the point.
  campo(raiz, K::tcStr, "#15", "AliquotaServicos", 1, 6, 1, AliquotaFracao(v.Aliquota));
  campo(raiz, K::tcStr, "#16", "ISSRetido", 1, 5, 1, spSimNao(v.IssRetido));
  // This group can come back empty, when the customer has no number to give; "ChaveRPS" and
  // "EnderecoTomador" are created in every case.
  Anexar(raiz, GerarCPFCNPJTomador());
  const TIdentificacao& t = n.Tomador.IdentificacaoTomador;
  campo(raiz, K::tcStr, "#18", "InscricaoMunicipalTomador", 1, 8, 0, digitsOf(t.InscricaoMunicipal));
  campo(raiz, K::tcStr, "#19", "InscricaoEstadualTomador", 1, 19, 0, digitsOf(t.InscricaoEstadual));
  campo(raiz, K::tcStr, "#20", "RazaoSocialTomador", 1, 75, 0, n.Tomador.RazaoSocial);
  raiz.append(GerarEnderecoTomador());
  campo(raiz, K::tcStr, "#22", "EmailTomador", 1, 75, 0, n.Tomador.Contato.Email);
  // The intermediary's document opens the whole block: without it the registration, the retention
  // and the e-mail are left out even when the note has them.
  if (XmlElement inter = GerarCPFCNPJIntermediario()) {
    raiz.append(inter);
    const TDadosIntermediario& i = n.Intermediario;
    campo(raiz, K::tcStr, "#24", "InscricaoMunicipalIntermediario", 1, 8, 0, digitsOf(i.Identificacao.InscricaoMunicipal));
    campo(raiz, K::tcStr, "#25", "ISSRetidoIntermediario", 1, 5, 0, spSimNao(i.IssRetido));
    campo(raiz, K::tcStr, "#26", "EmailIntermediario", 1, 75, 0, i.Contato.Email);
  }
  campo(raiz, K::tcStr, "#27", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(n.Servico.Discriminacao));
  campo(raiz, K::tcDe2, "#28", "ValorCargaTributaria", 1, 15, 0, n.Servico.ValorCargaTributaria);
  campo(raiz, K::tcDe4, "#29", "PercentualCargaTributaria", 1, 5, 0, n.Servico.PercentualCargaTributaria);
  campo(raiz, K::tcStr, "#30", "FonteCargaTributaria", 1, 10, 0, n.Servico.FonteCargaTributaria);
  campo(raiz, K::tcStr, "#31", "CodigoCEI", 1, 12, 0, n.ConstrucaoCivil.nCei);
  campo(raiz, K::tcStr, "#32", "MatriculaObra", 1, 12, 0, n.ConstrucaoCivil.nMatri);
  // The place of the service is told here only when the taxation is not one of the three types of
  // the municipality itself.
  if (!spNoMunicipio(n.TipoTributacaoRPS))
    campo(raiz, K::tcStr, "#33", "MunicipioPrestacao", 1, 7, 0, n.Servico.CodigoMunicipio);
  campo(raiz, K::tcStr, "#34", "NumeroEncapsulamento", 1, 12, 0, n.ConstrucaoCivil.nNumeroEncapsulamento);
  campo(raiz, K::tcDe2, "#35", "ValorTotalRecebido", 1, 15, 0, n.Servico.ValorTotalRecebido);
  campo(raiz, K::tcStr, "#36", "RetencaoPisCofins", 1, 1, 0, tpRetPisCofinsToStr(v.tribFed.tpRetPisCofins));
  if (dois) {
    // A writable reference, because the note itself changes: with an initial value of 150 and a
    // final value of 0, the final becomes 150 and stays so after the writing. With neither filled,
    // the required element goes out as zero.
    TValores& vv = NFSe.Servico.Valores;
    if (vv.ValorFinalCobrado == 0 && vv.ValorInicialCobrado > 0) vv.ValorFinalCobrado = vv.ValorInicialCobrado;
    campo(raiz, K::tcDe2, "#37", "ValorFinalCobrado", 1, 15, 1, vv.ValorFinalCobrado);
  }
  campo(raiz, K::tcDe2, "#38", "ValorMulta", 1, 15, 0, v.ValorMulta);
  campo(raiz, K::tcDe2, "#39", "ValorJuros", 1, 15, 0, v.ValorJuros);
  if (dois) {
    campo(raiz, K::tcDe2, "#40", "ValorIPI", 1, 15, 1, v.ValorIPI);
    const bool suspensa = n.Servico.ExigibilidadeISS == TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo;
    campo(raiz, K::tcStr, "#41", "ExigibilidadeSuspensa", 1, 1, 1, std::string(suspensa ? "1" : "0"));
  }
  campo(raiz, K::tcStr, "#42", "NCM", 1, 15, 0, n.Servico.CodigoNCM);
  if (dois) {
    campo(raiz, K::tcStr, "#43", "NBS", 1, 15, 1, n.Servico.CodigoNBS);
    // One of the two elements is written, never both: a municipality code rules out the country,
    // which is used for a service without one.
    if (!n.Servico.CodigoMunicipio.empty())
      campo(raiz, K::tcStr, "#44", "cLocPrestacao", 7, 7, 1, n.Servico.CodigoMunicipio);
    else
      campo(raiz, K::tcStr, "#44", "cPaisPrestacao", 2, 2, 1, CodPaisToSiglaISO2(n.Servico.CodigoPais));
    const TIBSCBSDPS& ib = n.IBSCBS;
    // One filled item among these is enough to ask for the group; a CST counts when it differs
    // from the enumeration's default value. With none of them, a version 2 note goes out without
    // IBS/CBS.
    if (!ib.dest.xNome.empty() || !ib.imovel.cCIB.empty() || !ib.imovel.ender.CEP.empty() ||
        !ib.imovel.ender.endExt.cEndPost.empty() || !ib.valores.trib.gIBSCBS.cClassTrib.empty() ||
        ib.valores.trib.gIBSCBS.CST != TCSTIBSCBS{})
      Anexar(raiz, GerarIBSCBSNacional(ib));
  }
  return true;
}

// The three rows are required and go out as the note holds them, without reduction to digits;
// LerChaveRPS reads the same three back.
ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarChaveRPS() {
  XmlElement e = CriarElemento("ChaveRPS");
  campo(e, K::tcStr, "#2", "InscricaoPrestador", 1, 11, 1, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  campo(e, K::tcStr, "#2", "SerieRPS", 1, 5, 1, NFSe.IdentificacaoRps.Serie);
  campo(e, K::tcStr, "#2", "NumeroRPS", 1, 12, 1, NFSe.IdentificacaoRps.Numero);
  return e;
}

// The document wins over the foreign number: NIF is written only in version 2 and only when
// CpfCnpj has no letter or digit. With neither, an empty element is returned and the group is left
// out.
ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarCPFCNPJTomador() {
  const TIdentificacao& t = NFSe.Tomador.IdentificacaoTomador;
  const std::string doc = spLetrasDigitos(t.CpfCnpj);
  if (doc.empty() && (!v2() || t.Nif.empty())) return {};
  XmlElement e = CriarElemento("CPFCNPJTomador");
  if (!doc.empty())
    cnpjCpf(e, "#17", "#17", doc, 1, true);
  else
    campo(e, K::tcStr, "#17", "NIF", 1, 40, 1, t.Nif);
  return e;
}

// Every child is optional, so a blank address gives an element without children. "Cidade" carries
// the municipality code, not its name, and "01310-100" is sent as "01310100".
ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarEnderecoTomador() {
  const TEndereco& en = NFSe.Tomador.Endereco;
  XmlElement e = CriarElemento("EnderecoTomador");
  campo(e, K::tcStr, "#21", "TipoLogradouro", 1, 10, 0, en.TipoLogradouro);
  campo(e, K::tcStr, "#21", "Logradouro", 1, 50, 0, en.Endereco);
  campo(e, K::tcStr, "#21", "NumeroEndereco", 1, 9, 0, en.Numero);
  campo(e, K::tcStr, "#21", "ComplementoEndereco", 1, 30, 0, en.Complemento);
  campo(e, K::tcStr, "#21", "Bairro", 1, 50, 0, en.Bairro);
  campo(e, K::tcStr, "#21", "Cidade", 1, 10, 0, en.CodigoMunicipio);
  campo(e, K::tcStr, "#21", "UF", 1, 2, 0, en.UF);
  campo(e, K::tcStr, "#21", "CEP", 1, 8, 0, digitsOf(en.CEP));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarCPFCNPJIntermediario() {
  const std::string doc = digitsOf(NFSe.Intermediario.Identificacao.CpfCnpj);
  if (doc.empty()) return {};
  XmlElement e = CriarElemento("CPFCNPJIntermediario");
  cnpjCpf(e, "#23", "#23", doc, 1, true);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarIBSCBSNacional(const TIBSCBSDPS& ibscbs) {
  XmlElement e = TNFSeWClass::GerarIBSCBSNacional(ibscbs);
  const TDadosimovel& im = NFSe.IBSCBS.imovel;
  // The property needs a cCIB or a street, and also something GerarImovelObra can identify it by.
  // A street alone therefore adds nothing, and neither does a CEP without a street.
  if (e && (!im.cCIB.empty() || !im.ender.xLgr.empty()) &&
      (!im.cCIB.empty() || !NFSe.ConstrucaoCivil.CodigoObra.empty() || !im.ender.CEP.empty() ||
       !im.ender.endExt.cEndPost.empty()))
    Anexar(e, GerarImovelObra());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarDestinatarioIBSCBS(const TDadosdaPessoa& dest) {
  XmlElement e = TNFSeWClass::GerarDestinatarioIBSCBS(dest);
  // Renamed in place, so the value and the position among the siblings stay as the base wrote
  // them.
  if (XmlElement c = e ? e.child("cNaoNIF") : XmlElement()) c.setName("NaoNIF");
  return e;
}

// Works on the elements the base has already built, changing only the text of the kind; lerIBSCBS
// puts the zero back when reading.
std::vector<ZERUdOveRuzize::XmlElement> TNFSeW_ISSSaoPaulo::GerarDocumentos(const TdocumentosCollection& documentos) {
  std::vector<XmlElement> l = TNFSeWClass::GerarDocumentos(documentos);
  for (XmlElement d : l)
    if (XmlElement t = d.child("tpReeRepRes")) {
      const std::string v = t.text();
      const std::size_t p = v.find_first_not_of('0');
      // "01" becomes "1" and "10" stays; a text of zeros only keeps one "0", and an empty one
      // stays empty.
      t.setText(p == std::string::npos ? std::string(v.empty() ? "" : "0") : v.substr(p));
    }
  return l;
}

// Identifies the property in one way only, in this priority: cCIB, then the works' code, then the
// address. The fiscal registration is an extra and does not count as identification.
ZERUdOveRuzize::XmlElement TNFSeW_ISSSaoPaulo::GerarImovelObra() {
  const TDadosimovel& im = NFSe.IBSCBS.imovel;
  XmlElement e = CriarElemento("imovelobra");
  campo(e, K::tcStr, "#45", "inscImobFisc", 1, 30, 0, im.inscImobFisc);
  if (!im.cCIB.empty()) {
    campo(e, K::tcStr, "#45", "cCIB", 1, 8, 1, im.cCIB);
  } else if (!NFSe.ConstrucaoCivil.CodigoObra.empty()) {
    campo(e, K::tcStr, "#45", "cObra", 1, 30, 1, NFSe.ConstrucaoCivil.CodigoObra);
  } else if (!im.ender.CEP.empty() || !im.ender.endExt.cEndPost.empty()) {
    XmlElement end = CriarElemento("end");
    // A CEP excludes the foreign block; without it, the foreign postal code goes with its city and
    // region.
    if (!im.ender.CEP.empty()) {
      campo(end, K::tcStr, "#45", "CEP", 8, 8, 1, im.ender.CEP);
    } else {
      XmlElement ext = CriarElemento("endExt");
      campo(ext, K::tcStr, "#45", "cEndPost", 1, 11, 1, im.ender.endExt.cEndPost);
      campo(ext, K::tcStr, "#45", "xCidade", 1, 60, 1, im.ender.endExt.xCidade);
      campo(ext, K::tcStr, "#45", "xEstProvReg", 1, 60, 1, im.ender.endExt.xEstProvReg);
      Anexar(end, ext);
    }
    // These rows serve both kinds of address and come after the CEP or the foreign block; only the
    // complement may be missing.
    campo(end, K::tcStr, "#45", "xLgr", 1, 255, 1, im.ender.xLgr);
    campo(end, K::tcStr, "#45", "nro", 1, 60, 1, im.ender.nro);
    campo(end, K::tcStr, "#45", "xCpl", 1, 156, 0, im.ender.xCpl);
    campo(end, K::tcStr, "#45", "xBairro", 1, 60, 1, im.ender.xBairro);
    Anexar(e, end);
  }
  return e;
}

}  // namespace orvane::dfe::nfse

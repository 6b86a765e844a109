// The frame of the NFCom: the access key, the document and processed roots, the
// identification group, the supplement, the signature and the protocol.
#include "core/text.h"
#include "dfe/nfcom/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/os/random.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

// Builds an NFCom document from the writer's data in one pass. GerarXml makes a short-lived
// NFComWriterImpl whose run() first settles the numeric code and the access key, stores both back
// in the document data, and then writes the groups under infNFCom, followed by the QR-Code
// supplement, the signature and, for an authorised document, the protocol. The key comes first
// because the Id, the check digit, the signature reference and the technical contact's hash are
// taken from it. The code check here refuses a number out of range, equal to nNF, or made of
// repeated or consecutive digits.
bool codigoNumericoNFComValido(int cNF, int nNF) {
  if (cNF < 0 || cNF > 9999999 || cNF == nNF) return false;
  std::string t = std::to_string(cNF);
  // The range test above caps the text at seven digits, so the subtraction cannot wrap below zero.
  // Padding comes before the digit tests, so 0 is judged as 0000000 and refused as repeated, and
  // 123456 as 0123456 and refused as ascending.
  t.insert(0, 7 - t.size(), '0');
  bool repetido = true, crescente = true;
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i] != t[0]) repetido = false;
    // The sequence wraps from 9 to 0: 7890123 counts as ascending and is refused. Descending runs
    // such as 7654321 pass.
    if (t[i] != static_cast<char>('0' + (t[i - 1] - '0' + 1) % 10)) crescente = false;
  }
  return !repetido && !crescente;
}

// Draws again until the check accepts the number, so the caller gets a usable code without testing
// it.
int SortearCodigoNFCom(int nNF) {
  for (;;) {
    int c = static_cast<int>(platform::os::randomUpTo(9999999));
    if (codigoNumericoNFComValido(c, nNF)) return c;
  }
}

std::string competencia(DateTime d) {
  // An unset date gives an empty text instead of a made-up month; March 2024 gives 202403.
  if (d.toDays() <= 0) return {};
  core::CivilDateTime c = d.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d", c.year, c.month);
  return buf;
}

// ---- TNFComXmlWriter ----

TNFComXmlWriter::TNFComXmlWriter(TNFCom& nfcom) : NFCom(nfcom) {
  usarOpcoes(&Opcoes);
  RegistrarNFCom();
}
TNFComXmlWriter::~TNFComXmlWriter() = default;

// Call it before GerarXml: gRespTec reads IdCSRT and CSRT during the run.
void TNFComXmlWriter::UsarRespTec(const TRespTecConf& conf, const pd::SecretResolver& segredos) {
  IdCSRT = conf.IdCSRT;
  // Cleared before the early return and the lookup, so neither an id of 0 nor a failed lookup
  // leaves the code of an earlier configuration in place.
  CSRT.clear();
  if (IdCSRT == 0) return;
  try {
    CSRT = pd::resolveSecret(segredos, conf.CSRT, "o código de segurança do responsável técnico");
  } catch (const pd::DfeError& e) {
    throw EZAZiException(e.what());
  }
}

bool TNFComXmlWriter::GerarXml() {
  NFComWriterImpl impl(*this);
  impl.run();
  // True means only that the run reached its end; a run that raised alerts returns it too.
  return true;
}

std::string TNFComXmlWriter::XmlText() const { return document_.toString(true, false); }

std::string TNFComXmlWriter::ObterNomeArquivo() const { return pd::onlyDigits(NFCom.infNFCom.ID) + "-NFCom.xml"; }

// ---- one run ----

NFComWriterImpl::NFComWriterImpl(TNFComXmlWriter& w) : w_(w), nf_(w.NFCom), o_(w.Opcoes) {}

std::string NFComWriterImpl::versaoTexto() const { return decimalFixo(nf_.infNFCom.Versao, 2); }

// The offset follows the issuer's state in Ide.cUF and the writer's TimeZone, for the protocol's
// receipt time as well as for the emission and contingency times.
std::string NFComWriterImpl::dataHora(DateTime dt) const {
  return pd::formatDateTimeWithZone(dt, CUFtoUF(nf_.Ide.cUF), w_.TimeZone);
}

void NFComWriterImpl::run() {
  w_.alerts_.clear();
  // total() writes the IBS/CBS totals only if this flag is set again by a group written earlier in
  // the same run. Without the reset, a reused writer would carry the answer of the previous
  // document.
  w_.gerouIBSCBS_ = false;

  // Access key: the authorising-site digit stands between the emission form and the
  // seven-digit numeric code.
  TIde& id = nf_.Ide;
  int cNF = id.cNF;
  // 0 and -1 both ask for a drawn code; other negative values become 0, so -5 gives 0000000 in the
  // key.
  if (cNF == 0 || cNF == -1) cNF = SortearCodigoNFCom(id.nNF);
  else if (cNF < 0) cNF = 0;
  // Keeps the last seven digits, 12345678 becoming 2345678. An eighth digit would otherwise be
  // added into the site digit below.
  cNF %= 10000000;
  core::CivilDateTime emi = id.dhEmi.civil();
  std::string te = TipoEmissaoToStr(id.tpEmis);
  int tpEmisCode = te.empty() ? 0 : te[0] - '0';
  // The site fills the digit above the code: site 2 with code 1234567 is passed as 21234567.
  int site = static_cast<int>(id.nSiteAutoriz);
  w_.chave_ = pd::montarChaveAcesso(id.cUF, emi.year % 100, emi.month, nf_.Emit.CNPJ, id.modelo, id.serie, id.nNF,
                                    tpEmisCode, site * 10000000 + cNF);
  const std::string& key = w_.chave_;
  nf_.infNFCom.ID = "NFCom" + key;
  // The check digit is the last of the 44 characters of the key. The site digit stands at position
  // 35, counted from 0, and the code at 36 to 42.
  id.cDV = key[43] - '0';
  // The code goes back into the document before ide() writes it, so cNF and the key agree. A drawn
  // code is also kept, and generating the same document again does not draw another.
  id.cNF = std::stoi(key.substr(36, 7));

  pd::XmlDocument& d = w_.document_;
  d.clear();
  bool processed = !nf_.procNFCom.nProt.empty();
  XmlElement root, doc;
  if (processed) {
    root = d.createRoot("nfcomProc", kNFComNamespace);
    root.setAttribute("versao", versaoTexto());
    doc = root.addChildNs("NFCom", kNFComNamespace);
  } else {
    // Without a protocol both names stand for the same element, so the code below can add to doc
    // in either case.
    root = doc = d.createRoot("NFCom", kNFComNamespace);
  }

  XmlElement inf = doc.addChild("infNFCom");
  inf.setAttribute("Id", nf_.infNFCom.ID);
  inf.setAttribute("versao", versaoTexto());
  ide(inf);
  emit(inf);
  dest(inf);
  assinante(inf);
  gSub(inf);
  gCofat(inf);
  det(inf);
  pgtoVinc(inf);
  total(inf);
  gFidelidade(inf);
  gFat(inf);
  gFatCentral(inf);
  autXML(inf);
  infAdic(inf);
  // The order of these calls is the order of the elements in infNFCom. Moving one changes the
  // layout, and total() must also stay after the groups that can set its IBS/CBS flag.
  gRespTec(inf);

  if (!nf_.infNFComSupl.qrCodNFCom.empty()) {
    XmlElement supl = doc.addChild("infNFComSupl");
    campo(supl, K::tcStr, "#318", "qrCodNFCom", 50, 1000, 1, nf_.infNFComSupl.qrCodNFCom,
          "Texto com o QR-Code para consulta", false);
  }

  if (escreverAssinatura(o_.GerarTagAssinatura, assinaturaDe(nf_.Signature))) {
    // The reference must equal "#" plus the Id attribute of infNFCom, or the signature would point
    // at nothing. It is rebuilt here in case the data still holds one for another key.
    nf_.Signature.URI = "#NFCom" + key;
    blocoAssinatura(doc, assinaturaDe(nf_.Signature));
  }
  // The protocol hangs from nfcomProc, beside NFCom and not inside it.
  if (processed) protNFCom(root);
}

void NFComWriterImpl::ide(XmlElement inf) {
  const TIde& i = nf_.Ide;
  XmlElement g = inf.addChild("ide");
  campo(g, K::tcInt, "#5", "cUF", 2, 2, 1, i.cUF, "Código IBGE da UF");
  if (!pd::validarCodigoUF(i.cUF)) alerta("#5", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  campo(g, K::tcStr, "#6", "tpAmb", 1, 1, 1, TipoAmbienteToStr(i.tpAmb), "Identificação do Ambiente");
  campo(g, K::tcInt, "#7", "mod", 2, 2, 1, i.modelo, "Modelo do Documento Fiscal");
  campo(g, K::tcInt, "#8", "serie", 1, 3, 1, i.serie, "Série do Documento Fiscal");
  campo(g, K::tcInt, "#9", "nNF", 1, 9, 1, i.nNF, "Numero do Documento Fiscal");
  campo(g, K::tcInt, "#10", "cNF", 7, 7, 1, i.cNF, "Código do Documento Fiscal");
  campo(g, K::tcInt, "#11", "cDV", 1, 1, 1, i.cDV, "Digito Verificador");
  campo(g, K::tcStr, "#12", "dhEmi", 25, 25, 1, dataHora(i.dhEmi), "Data e Hora de Emissão");
  campo(g, K::tcStr, "#13", "tpEmis", 1, 1, 1, TipoEmissaoToStr(i.tpEmis), "Tipo de Emissão");
  campo(g, K::tcInt, "#14", "nSiteAutoriz", 1, 1, 1, static_cast<int>(i.nSiteAutoriz),
        "Numero do Site de Autorização");
  campo(g, K::tcInt, "#15", "cMunFG", 7, 7, 1, i.cMunFG, "Código do município de ocorrência do fato gerador");
  if (!pd::validarCodigoMunicipio(i.cMunFG))
    alerta("#15", "cMunFG", "Código do município de ocorrência do fato gerador", "Conteúdo inválido");
  campo(g, K::tcStr, "#16", "finNFCom", 1, 1, 1, FinalidadeNFComToStr(i.finNFCom), "Finalidade de emissão da NFCom");
  campo(g, K::tcStr, "#17", "tpFat", 1, 1, 1, TipoFaturamentoToStr(i.tpFat), "Tipo de Faturamento da NFCom");
  campo(g, K::tcStr, "#18", "verProc", 1, 20, 1, i.verProc, "Versão do processo de emissão");
  // These three indicators are written only for yes; a no is shown by the missing element.
  if (i.indPrePago == TIndicador::tiSim) campo(g, K::tcStr, "#19", "indPrePago", 1, 1, 1, "1");
  if (i.indCessaoMeiosRede == TIndicador::tiSim) campo(g, K::tcStr, "#19", "indCessaoMeiosRede", 1, 1, 1, "1");
  if (i.indNotaEntrada == TIndicador::tiSim) campo(g, K::tcStr, "#19", "indNotaEntrada", 1, 1, 1, "1");
  if (i.dhCont.toDays() > 0 || !i.xJust.empty()) {
    // A justification without the moment of entry is reported as a missing moment, never
    // written as the zero date-time.
    campo(g, K::tcStr, "#21", "dhCont", 25, 25, 1, i.dhCont.toDays() > 0 ? dataHora(i.dhCont) : std::string(),
          "Data e Hora da entrada em contingência");
    campo(g, K::tcStr, "#22", "xJust", 15, 256, 1, i.xJust, "Justificativa da entrada em contingência");
  }
  const TgCompraGovReduzido& c = i.gCompraGov;
  // The reduction percentage alone decides the group: at 0 the entity type, the operation type and
  // the referenced keys are left out with it.
  if (c.pRedutor > 0) {
    XmlElement gc = g.addChild("gCompraGov");
    campo(gc, K::tcStr, "B32", "tpEnteGov", 1, 1, 1, TipoEnteGovToStr(c.tpEnteGov), "Tipo de Ente governamental");
    campo(gc, K::tcDe4, "B33", "pRedutor", 1, 7, 1, c.pRedutor,
          "Percentual de redução de aliquota em compra governamental");
    campo(gc, K::tcStr, "B34", "tpOperGov", 1, 1, 1, TipoOperGovToStr(c.tpOperGov),
          "Tipo de Operação com o ente governamental");
    for (const auto& r : c.refDFe) campo(gc, K::tcStr, "B35", "refDFeAnt", 44, 44, 1, r.refDFeAnt, "Chave do DFe");
  }
}

// Copies the stored protocol with plain addChild calls, so the length limits given to campo
// elsewhere are not applied. The key is the one stored with the protocol, not the one run() has
// just built.
void NFComWriterImpl::protNFCom(XmlElement root) {
  const TProcDFe& p = nf_.procNFCom;
  XmlElement g = root.addChild("protNFCom");
  g.setAttribute("versao", versaoTexto());
  XmlElement i = g.addChild("infProt");
  // addChild with a text escapes it as element content.
  i.addChild("tpAmb", TipoAmbienteToStr(p.tpAmb));
  i.addChild("verAplic", p.verAplic);
  i.addChild("chNFCom", p.chDFe);
  i.addChild("dhRecbto", dataHora(p.dhRecbto));
  i.addChild("nProt", p.nProt);
  i.addChild("digVal", p.digVal);
  i.addChild("cStat", std::to_string(p.cStat));
  i.addChild("xMotivo", p.xMotivo);
}

}  // namespace orvane::dfe::nfcom

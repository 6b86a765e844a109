/*
 * Drives one writing run and holds the rules for identifiers that the group writers share.
 * GerarXml builds a CTeWriterImpl, whose run settles model and version, builds the access key,
 * stores it back into the document, and then calls the group writers in layout order. The key must
 * come first, since ide, the Id attribute, the signature and the technical responsible's hash use
 * it or its parts. The helpers at the end normalise CNPJ, CPF, state registration and keys, write
 * them through campo, and add alerts for values that fail their check.
 */
#include <random>

#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

constexpr std::string_view kCTeNamespace = "http://www.portalfiscal.inf.br/cte";
constexpr std::string_view kFormatoPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

// Draws an eight-digit code, so it never starts with zero, and repeats until validarCodigoNumerico
// accepts it beside the document number. The generator is kept per thread, so concurrent runs do
// not share its state.
int randomCode(int nCT) {
  thread_local std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<int> dist(10000000, 99999999);
  for (;;) {
    int c = dist(gen);
    if (pd::validarCodigoNumerico(c, nCT)) return c;
  }
}

}  // namespace

// ---- TCTeXmlWriter ----

TCTeXmlWriter::TCTeXmlWriter(TCTe& cte) : CTe(cte) {
  usarOpcoes(&Opcoes);
  RegistrarCTe();
}
TCTeXmlWriter::~TCTeXmlWriter() = default;

void TCTeXmlWriter::UsarRespTec(const TRespTecConf& conf, const pd::SecretResolver& segredos) {
  IdCSRT = conf.IdCSRT;
  // Cleared first, so that neither an identifier of 0 nor a failed lookup leaves the code of
  // earlier settings in place.
  CSRT.clear();
  if (IdCSRT == 0) return;
  try {
    CSRT = pd::resolveSecret(segredos, conf.CSRT, "o código de segurança do responsável técnico");
  } catch (const pd::DfeError& e) {
    throw EZAZiException(e.what());
  }
}

// The result is true whatever the content; a caller learns of problems from the alerts, not from
// this value.
bool TCTeXmlWriter::GerarXml() {
  CTeWriterImpl impl(*this);
  impl.run();
  return true;
}

std::string TCTeXmlWriter::XmlText() const { return document_.toString(true, Opcoes.IdentarXML); }

std::string TCTeXmlWriter::ObterNomeArquivo() const {
  // Reads the Id held in the document rather than chave_, so it needs no earlier run if the Id is
  // already filled. The prefix is removed only at the start; the rest is reduced to letters and
  // digits.
  std::string id = CTe.infCTe.Id;
  if (id.rfind("CTe", 0) == 0) id.erase(0, 3);
  return pd::lettersAndDigits(id) + "-cte.xml";
}

// ---- one run ----

CTeWriterImpl::CTeWriterImpl(TCTeXmlWriter& w) : w_(w), cte_(w.CTe), o_(w.Opcoes) {}

std::string CTeWriterImpl::versaoTexto() const { return decimalFixo(cte_.infCTe.versao, 2); }

std::string CTeWriterImpl::dataHoraZona(DateTime dt) const {
  // An unset moment is no value: a required one is then alerted as missing and an
  // optional one left out, never written as the day the calendar starts on.
  if (dt.isEmpty()) return {};
  // Layout 2.00 takes the moment without an offset, 19 characters such as 2024-05-10T08:30:00;
  // later layouts append one such as -03:00, giving 25. The offset is looked up by the state in
  // ide.cUF.
  if (v2()) return pd::formatDateTimeT(dt);
  return pd::formatDateTimeWithZone(dt, CUFtoUF(cte_.ide.cUF), w_.TimeZone);
}

void CTeWriterImpl::run() {
  w_.alerts_.clear();
  // A format without any placeholder would give alerts that say nothing.
  std::string& fmt = w_.Opcoes.FormatoAlerta;
  bool placeholder = false;
  for (std::string_view p : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
    placeholder = placeholder || fmt.find(p) != std::string::npos;
  // The default is stored back into Opcoes, so it also holds for later runs of this writer.
  if (!placeholder) fmt = std::string(kFormatoPadrao);

  TIde& id = cte_.ide;
  bool ok = false;
  modelo_ = StrToModeloCTe(ok, std::to_string(id.modelo));
  // The simplified CT-e is recognised by its type, which overrides the model found by number.
  // id.modelo is not changed and still goes into the key and the mod field.
  if (id.tpCTe == TpcteTipoCTe::tcCTeSimp || id.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
    modelo_ = TModeloCTe::moCTeSimp;
  versao_ = DblToVersaoCTe(ok, cte_.infCTe.versao);
  w_.ModeloDF = modelo_;
  w_.VersaoDF = versao_;

  // Access key.
  int cCT = id.cCT == 0 ? randomCode(id.nCT) : id.cCT;
  // The key is made of state (2), year and month (4), CNPJ (14), model (2), series (3), number
  // (9), emission type (1), code (8) and check digit (1), 44 in all. The year goes in as two
  // digits, 2024 as 24.
  core::CivilDateTime emi = id.dhEmi.civil();
  std::string te = tpEmisToStr(id.tpEmis);
  int tpEmisCode = te.empty() ? 0 : te[0] - '0';
  w_.chave_ = pd::montarChaveAcesso(id.cUF, emi.year % 100, emi.month, cte_.emit.CNPJ, id.modelo, id.serie,
                                    id.nCT, tpEmisCode, cCT);
  const std::string& key = w_.chave_;
  cte_.infCTe.Id = "CTe" + key;
  id.cDV = key[43] - '0';
  // The code starts at 2+4+14+2+3+9+1 = 35 and the check digit is the last character, at 43.
  // Reading both back from the key keeps ide in step with it, and storing cCT makes a second run
  // reuse a drawn code.
  id.cCT = std::stoi(key.substr(35, 8));

  pd::XmlDocument& d = w_.document_;
  d.clear();
  std::string_view rootName = "CTe", procName = "cteProc";
  bool versaoNaRaiz = false;
  switch (modelo_) {
    case TModeloCTe::moGTVe: rootName = "GTVe"; procName = "GTVeProc"; versaoNaRaiz = true; break;
    case TModeloCTe::moCTeOS: rootName = "CTeOS"; procName = "cteOSProc"; versaoNaRaiz = true; break;
    case TModeloCTe::moCTeSimp: rootName = "CTeSimp"; procName = "cteSimpProc"; break;
    case TModeloCTe::moCTe: break;
  }
  // The protocol number decides on the wrapper. With it, the document becomes a child of the Proc
  // root; without it, root and doc are the same element.
  bool processed = !cte_.procCTe.nProt.empty();
  XmlElement root, doc;
  if (processed) {
    root = d.createRoot(procName, kCTeNamespace);
    root.setAttribute("versao", versaoTexto());
    doc = root.addChildNs(rootName, kCTeNamespace);
  } else {
    root = doc = d.createRoot(rootName, kCTeNamespace);
  }
  if (versaoNaRaiz) doc.setAttribute("versao", versaoTexto());

  XmlElement inf = doc.addChild("infCte");
  inf.setAttribute("Id", cte_.infCTe.Id);
  inf.setAttribute("versao", versaoTexto());
  ide(inf);
  compl_(inf);
  emit(inf);
  switch (modelo_) {
    case TModeloCTe::moCTe:
      rem(inf);
      exped(inf);
      receb(inf);
      dest(inf);
      vPrest(inf);
      imp(inf);
      pgtoVinc(inf);
      infCTeNorm(inf);
      break;
    case TModeloCTe::moCTeOS:
      toma(inf);
      vPrest(inf);
      imp(inf);
      pgtoVinc(inf);
      infCTeNorm(inf);
      break;
    case TModeloCTe::moCTeSimp:
      toma(inf);
      infCarga(inf, cte_.infCarga);
      det(inf);
      infModal(inf, cte_.infModal.rodo, true);
      cobr(inf, cte_.cobr);
      infCteSub(inf, cte_.infCteSub);
      imp(inf);
      pgtoVinc(inf);
      total(inf);
      break;
    case TModeloCTe::moGTVe:
      rem(inf);
      dest(inf);
      origemDestino(inf);
      detGTV(inf);
      break;
  }
  if (isCTe() || isOS()) infCteComp(inf);
  if (isCTe()) infCteAnu(inf);
  autXML(inf);
  if (v3mais()) infRespTec(inf);

  if (!cte_.infCTeSupl.qrCodCTe.empty()) {
    XmlElement supl = doc.addChild("infCTeSupl");
    campo(supl, K::tcStr, "ZX02", "qrCodCTe", 50, 1000, 1, "<![CDATA[" + cte_.infCTeSupl.qrCodCTe + "]]>",
          "Texto com o QR-Code impresso no DACTE", false);
  }

  // The URI must name the Id attribute of infCte, the key with its CTe prefix, and has to be set
  // before the signature block is written from the model.
  if (escreverAssinatura(o_.GerarTagAssinatura, assinaturaDe(cte_.signature))) {
    cte_.signature.URI = "#CTe" + key;
    assinatura(doc);
  }
  if (processed) protCTe(root);
}

void CTeWriterImpl::assinatura(XmlElement doc) {
  const TSignature& s = cte_.signature;
  blocoAssinatura(doc, assinaturaDe(s));
}

// ---- CT-e field rules ----

void CTeWriterImpl::cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf,
                            std::string_view value, int cPais) {
  // A cPais of -1 means that the country plays no part, and 1058 is Brazil. Any other country gets
  // a CNPJ of zeros, whatever the value given.
  if (cPais >= 0 && cPais != 1058) {
    campo(parent, K::tcStr, idCnpj, "CNPJ", 14, 14, 1, "00000000000000", "CNPJ(MF)");
    return;
  }
  std::string v = pd::lettersAndDigits(trimmed(value));
  std::size_t n = v.size();
  // The length decides: up to 11 characters make a CPF, padded with zeros on the left, so
  // 123456789 becomes 00123456789. From 12 on it is a CNPJ, padded or cut to 14. An empty value
  // becomes 14 zeros and skips the check-digit test.
  if (n >= 1 && n <= 11) {
    if (n < 11) v.insert(0, 11 - n, '0');
    campo(parent, K::tcStr, idCpf, "CPF", 0, 11, 1, v);
    if (!pd::validarCPF(v)) alerta(idCpf, "CPF", "", "Conteúdo inválido");
  } else {
    if (n > 14) v.resize(14);
    else if (n < 14) v.insert(0, 14 - n, '0');
    campo(parent, K::tcStr, idCnpj, "CNPJ", 0, 14, 1, v);
    if (n > 0 && !pd::validarCNPJ(v)) alerta(idCnpj, "CNPJ", "", "Conteúdo inválido");
  }
  if (v.size() != 0 && v.size() != 11 && v.size() != 14)
    alerta(std::string(idCnpj) + "-" + std::string(idCpf), "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
}

void CTeWriterImpl::cnpj(XmlElement parent, std::string_view id, std::string_view value) {
  // The CNPJ may be alphanumeric: twelve letters or digits and two check digits.
  std::string v = pd::lettersAndDigits(trimmed(value));
  campo(parent, K::tcStr, id, "CNPJ", 14, 14, 1, v, "CNPJ(MF)");
  if (!v.empty() && !pd::validarCNPJ(v)) alerta(id, "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
}

void CTeWriterImpl::ie(XmlElement parent, std::string_view value, std::string_view ufParte) {
  std::string t = trimmed(value);
  // The exemption is matched in capitals exactly. Other text is reduced to its digits, so 12.345-6
  // is written as 123456.
  if (t == "ISENTO") {
    campo(parent, K::tcStr, "#041", "IE", 0, 14, 1, t, "Inscrição Estadual");
    return;
  }
  std::string d = digitsOf(t);
  campo(parent, K::tcStr, "#041", "IE", 0, 14, 0, d, "Inscrição Estadual");
  if (o_.ValidarInscricoes && !d.empty() && !pd::inscricaoEstadualValida(d, trimmed(ufParte)))
    alerta("#041", "IE", "Inscrição Estadual", "Conteúdo inválido");
}

void CTeWriterImpl::chave(XmlElement parent, std::string_view id, std::string_view tag, std::string_view value, int occ,
                          std::string_view desc, std::string_view checkDesc) {
  // Letters are kept because the CNPJ inside a key may contain them. An empty key skips the check,
  // leaving its absence to campo's occurrence rule.
  std::string k = pd::lettersAndDigits(value);
  campo(parent, K::tcStr, id, tag, 44, 44, occ, k, desc);
  if (!k.empty() && !pd::validarChaveAcesso(k)) alerta(id, tag, checkDesc, "Conteúdo inválido");
}

void CTeWriterImpl::uf(std::string_view id, std::string_view value, std::string_view desc) {
  // Adds an alert and writes no element; the state itself is written elsewhere.
  if (!pd::validarUF(trimmed(value))) alerta(id, "UF", desc, "Conteúdo inválido");
}

}  // namespace orvane::dfe::cte

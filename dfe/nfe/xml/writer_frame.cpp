#include <charconv>
#include <cmath>
#include <random>

#include "core/text.h"
#include "dfe/nfe/xml/namespace.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {


std::string trimmed(std::string_view s) { return core::trimControl(s); }

int randomCode(int nNF) {
  thread_local std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<int> dist(1, 99999999);
  for (;;) {
    int c = dist(gen);
    if (pd::validarCodigoNumerico(c, nNF)) return c;
  }
}

}  // namespace

bool isZero(const core::Currency& c) { return c.raw() == 0; }
bool positive(const core::Currency& c) { return c.raw() > 0; }

// ---- TNFeXmlWriter ----

TNFeXmlWriter::TNFeXmlWriter(TNFe& nfe) : NFe(nfe) { usarOpcoes(&Opcoes); }
TNFeXmlWriter::~TNFeXmlWriter() = default;

bool TNFeXmlWriter::GerarXml() {
  NFeWriterImpl impl(*this);
  impl.run();
  return true;
}

std::string TNFeXmlWriter::XmlText() const { return document_.toString(true, Opcoes.IdentarXML); }

std::string TNFeXmlWriter::ObterNomeArquivo() const { return digitsOf(NFe.infNFe.ID) + "-nfe.xml"; }

// ---- one run ----

NFeWriterImpl::NFeWriterImpl(TNFeXmlWriter& w) : w_(w), nfe_(w.NFe), o_(w.Opcoes) {}

std::string NFeWriterImpl::dataHoraZona(DateTime dt, const std::optional<int>& offset) const {
  if (!ver(3.00)) return pd::formatDateTimeT(dt);
  if (offset) return pd::formatDateTimeT(dt) + pd::formatUtcOffset(*offset);
  return pd::formatDateTimeWithZone(dt, CUFtoUF(nfe_.Ide.cUF), w_.TimeZone);
}

void NFeWriterImpl::run() {
  w_.alerts_.clear();
  gerarIBSCBSTot_ = false;
  versao_ = nfe_.infNFe.Versao;
  usarDe4_ = ver(3.10);
  valor10ou4_ = ver(2.00) ? K::tcDe10 : K::tcDe4;

  // Access key.
  TIde& ide = nfe_.Ide;
  std::string doc = trimmed(nfe_.Avulsa.CNPJ).empty() ? nfe_.Emit.CNPJCPF : nfe_.Avulsa.CNPJ;
  int cNF = ide.cNF;
  // 0 draws a code; a negative value (a document read with the code 00000000) keeps 0.
  if (cNF == 0) cNF = randomCode(ide.nNF);
  else if (cNF < 0) cNF = 0;
  core::CivilDateTime emi = ide.dEmi.civil();
  int tpEmisCode = 0;
  std::string te = tpEmisToStr(ide.tpEmis);
  if (!te.empty()) tpEmisCode = te[0] - '0';
  chave_ = pd::montarChaveAcesso(ide.cUF, emi.year % 100, emi.month, doc, ide.modelo, ide.serie, ide.nNF, tpEmisCode,
                                 cNF);
  nfe_.infNFe.ID = "NFe" + chave_;
  ide.cDV = chave_[43] - '0';
  if (ide.cNF >= 0) ide.cNF = std::stoi(chave_.substr(35, 8));

  pd::XmlDocument& d = w_.document_;
  d.clear();
  XmlElement root, nfeEl;
  bool processed = !nfe_.procNFe.nProt.empty();
  if (processed) {
    root = d.createRoot("nfeProc", kNFeNamespace);
    root.setAttribute("versao", decimalFixo(versao_, 2));
    nfeEl = root.addChildNs("NFe", kNFeNamespace);
  } else {
    root = nfeEl = d.createRoot("NFe", kNFeNamespace);
  }

  infNFe(nfeEl);

  if (!nfe_.infNFeSupl.qrCode.empty()) {
    std::string qr = nfe_.infNFeSupl.qrCode;
    if (qr.find("?p=") == std::string::npos) qr = "<![CDATA[" + qr + "]]>";
    XmlElement supl = nfeEl.addChild("infNFeSupl");
    campo(supl, K::tcStr, "ZX02", "qrCode", 60, 1000, 1, qr, "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    if (ver(4.00))
      campo(supl, K::tcStr, "ZX03", "urlChave", 21, 85, 1, nfe_.infNFeSupl.urlChave,
            "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false);
  }

  if (escreverAssinatura(o_.GerarTagAssinatura, assinaturaDe(nfe_.signature))) {
    nfe_.signature.URI = "#NFe" + digitsOf(nfe_.infNFe.ID);
    assinatura(nfeEl);
  }
  if (processed) protNFe(root);
}

void NFeWriterImpl::infNFe(XmlElement nfeEl) {
  XmlElement inf = nfeEl.addChild("infNFe");
  inf.setAttribute("Id", nfe_.infNFe.ID);
  inf.setAttribute("versao", decimalFixo(versao_, 2));
  ide(inf);
  emit(inf);
  avulsa(inf);
  if (!nfe_.Dest.CNPJCPF.empty() || !nfe_.Dest.idEstrangeiro.empty() || nfe_.Dest.EnderDest.UF == "EX" ||
      nfe_.Ide.modelo != 65)
    dest(inf);
  local(inf, false);
  local(inf, true);
  autXML(inf);
  det(inf);
  total(inf);
  transp(inf);
  cobr(inf);
  if (ver(4.00) || (ver(3.00) && nfe_.Ide.modelo != 55)) pag(inf);
  infIntermed(inf);
  infAdic(inf);
  exporta(inf);
  compra(inf);
  cana(inf);
  if (ver(4.00)) infRespTec(inf);
  agropecuario(inf);
}

void NFeWriterImpl::assinatura(XmlElement nfeEl) {
  const TSignature& s = nfe_.signature;
  blocoAssinatura(nfeEl, assinaturaDe(s));
}

}  // namespace orvane::dfe::nfe

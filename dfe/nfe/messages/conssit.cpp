#include "dfe/nfe/messages/conssit.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/xml/namespace.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

namespace {

TZAZiTipoAmbiente ambienteConsSit(XmlElement p) {
  bool ok = false;
  return StrTotpAmb(ok, lt::Texto(p, "tpAmb"));
}
}  // namespace

std::string TConsSitNFe::GerarXML() const {
  pd::XmlDocument d;
  XmlElement root = d.createRoot("consSitNFe", kNFeNamespace);
  root.setAttribute("versao", Versao);
  root.addChild("tpAmb", tpAmbToStr(tpAmb));
  root.addChild("xServ", "CONSULTAR");
  root.addChild("chNFe", chNFe);
  return d.toString(false, false);
}

std::string TConsSitNFe::ObterNomeArquivo() const { return pd::chaveDoTexto(chNFe) + "-ped-sit.xml"; }

TRetConsSitNFe::TRetConsSitNFe(const std::string& versaoServico)
    : protNFe(versaoServico, std::string("xmlns=\"") + kNFeNamespace + "\"", "nfeProc", "NFe") {}

bool TRetConsSitNFe::LerXml() {
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) {
      Erro = "Resposta sem elemento raiz";
      return false;
    }
    versao = core::trimControl(root.attribute("versao"));
    verAplic = lt::Texto(root, "verAplic");
    tpAmb = ambienteConsSit(root);
    cUF = lt::Inteiro(root, "cUF");
    nRec = lt::Texto(root, "nRec");
    // The document's protocol and cancellation stand once: a second copy would leave
    // its situation to the order of the copies.
    lt::Unicos(root, {"tpAmb", "cUF", "cStat", "xMotivo", "dhRecbto", "chNFe", "protNFe", "retCancNFe"});
    cStat = lt::Inteiro(root, "cStat");
    xMotivo = lt::Texto(root, "xMotivo");
    dhRecbto = lt::DataHora(root, "dhRecbto");
    chNfe = lt::Texto(root, "chNFe");

    // The protocol of authorised, cancelled and denied documents.
    static constexpr int withProtocol[] = {100, 101, 104, 110, 150, 151, 155, 301, 302, 303};
    bool protocol = false;
    for (int s : withProtocol) protocol |= cStat == s;
    if (XmlElement p = root.child("protNFe"); protocol && p) {
      XMLprotNFe = p.standaloneXml();
      if (XmlElement inf = p.child("infProt")) {
        protNFe.tpAmb = ambienteConsSit(inf);
        protNFe.verAplic = lt::Texto(inf, "verAplic");
        protNFe.chDFe = lt::Texto(inf, "chNFe");
        protNFe.dhRecbto = lt::DataHora(inf, "dhRecbto");
        protNFe.nProt = lt::Texto(inf, "nProt");
        protNFe.digVal = lt::Texto(inf, "digVal");
        lt::Unicos(inf, {"cStat", "xMotivo", "nProt", "chNFe", "dhRecbto", "digVal"});
        protNFe.cStat = lt::Inteiro(inf, "cStat");
        protNFe.xMotivo = lt::Texto(inf, "xMotivo");
        protNFe.cMsg = lt::Inteiro(inf, "cMsg");
        protNFe.xMsg = lt::Texto(inf, "xMsg");
      }
    }
    retCancNFe.cStat = 0;
    if (cStat == 101 || cStat == 151 || cStat == 155) {
      if (XmlElement inf = root.child("retCancNFe").child("infCanc")) {
        retCancNFe.tpAmb = ambienteConsSit(inf);
        retCancNFe.verAplic = lt::Texto(inf, "verAplic");
        lt::Unicos(inf, {"cStat", "xMotivo", "nProt", "chNFe", "dhRecbto", "digVal"});
        retCancNFe.cStat = lt::Inteiro(inf, "cStat");
        retCancNFe.xMotivo = lt::Texto(inf, "xMotivo");
        retCancNFe.cUF = lt::Inteiro(inf, "cUF");
        retCancNFe.chNFE = lt::Texto(inf, "chNFe");
        retCancNFe.dhRecbto = lt::DataHora(inf, "dhRecbto");
        retCancNFe.nProt = lt::Texto(inf, "nProt");
      }
    }
    procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
    for (XmlElement e : lt::Repetidos(root, "procEventoNFe", lt::kEventosDeUmDocumento)) {
      TRetEventoNFe& r = procEventoNFe->New().RetEventoNFe;
      r.XmlRetorno = e.standaloneXml();
      r.XML = r.XmlRetorno;
      // An event of the answer that cannot be read makes the answer unreadable: the
      // situation is never judged on part of its events.
      if (!r.LerXml()) {
        Erro = "procEventoNFe: " + r.Erro;
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

}  // namespace orvane::dfe::nfe

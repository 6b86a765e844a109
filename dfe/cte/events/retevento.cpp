#include "dfe/cte/events/retevento.h"

#include "dfe/common/eventfields.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/events/fields_cte.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
namespace lt = leitura;
using platform::dfe::XmlElement;
using E = TZAZiTipoEvento;

namespace {

// Every value of an event or an answer is one element its layout gives once: a second
// copy makes the text unreadable, never read as its first.
std::string txt(XmlElement p, std::string_view tag) {
  lt::Unicos(p, {tag});
  return lt::Texto(p, tag);
}
int num(XmlElement p, std::string_view tag) { return lt::Inteiro(txt(p, tag), tag); }
// The child `tag` the answer gives once (none when absent); a second one refuses it.
XmlElement grupoDaResposta(XmlElement p, std::string_view tag) {
  const std::vector<XmlElement> v = lt::Repetidos(p, tag, 1);
  return v.empty() ? XmlElement() : v.front();
}
core::DateTime dh(XmlElement p, std::string_view tag) { return lt::DataHora(txt(p, tag), tag); }

// "1" production, "2" homologation; absent reads as production. Any other code makes
// the text unreadable: an answer of an environment it does not name is no answer.
TZAZiTipoAmbiente ambiente(const std::string& code) {
  if (code.empty() || code == "1") return TZAZiTipoAmbiente::taProducao;
  if (code == "2") return TZAZiTipoAmbiente::taHomologacao;
  throw EZAZiException("tpAmb: código inválido [" + code + "]");
}

E tipoEvento(const std::string& code) {
  bool ok = false;
  return StrToTpEventoCTe(ok, code);
}

template <class T>
T codigo(T (*conv)(bool&, std::string_view), const std::string& text) {
  bool ok = false;
  return conv(ok, text);
}

void detalhe(XmlElement g, TDetEvento& d) {
  eventos::lerXml(g, detalheLidoCTe(), &d);
  // What the table cannot say. The EPEC's taker sits in its own group.
  XmlElement toma = grupoDaResposta(g, "toma4");
  if (!toma) toma = grupoDaResposta(g, "toma04");
  XmlElement t = toma ? toma : g;
  d.toma = codigo(&StrToTomadorCTe, txt(t, "toma"));
  d.UF = txt(t, "UF");
  d.CNPJCPF = lt::CNPJCPF(t);
  d.IE = txt(t, "IE");
  if (d.xOBS.empty()) d.xOBS = txt(g, "xObs");
  // The cancellation of a disagreement names the protocol it cancels on its own.
  if (d.nProt.empty()) d.nProt = txt(g, "nProtEvPrestDes");
  if (XmlElement p = grupoDaResposta(g, "pgto")) {
    d.pgto.tpMeioPgto = txt(p, "tpMeioPgto");
    d.pgto.CNPJReceb = txt(p, "CNPJReceb");
    d.pgto.CNPJBasePSP = txt(p, "CNPJBasePSP");
    // The request writes the number and the transaction as attributes; an answer may
    // carry them as elements.
    std::string nPag = p.hasAttribute("nPag") ? p.attribute("nPag") : txt(p, "nPag");
    d.pgto.nPag = lt::Inteiro(nPag, "nPag");
    d.pgto.idTransacao = p.hasAttribute("idTransacao") ? p.attribute("idTransacao") : txt(p, "idTransacao");
  }
}

void evento(XmlElement inf, TInfEvento& ev) {
  ev.Id = inf.attribute("Id");
  ev.tpAmb = ambiente(txt(inf, "tpAmb"));
  ev.setcOrgao(num(inf, "cOrgao"));
  ev.CNPJ = lt::CNPJCPF(inf);
  ev.chCTe = txt(inf, "chCTe");
  ev.dhEvento = dh(inf, "dhEvento");
  ev.tpEvento = tipoEvento(txt(inf, "tpEvento"));
  ev.nSeqEvento = num(inf, "nSeqEvento");
  XmlElement det = grupoDaResposta(inf, "detEvento");
  if (!det) return;
  ev.versaoEvento = det.attribute("versaoEvento");
  const TipoEventoCTe* tipo = tipoEventoCTe(ev.tpEvento);
  if (!tipo) return;
  if (XmlElement g = grupoDaResposta(det, tipo->grupo)) detalhe(g, ev.detEvento);
}

}  // namespace

TRetEventoCTe::TRetEventoCTe() { RegistrarCTe(); }

bool TRetEventoCTe::LerXml() {
  erro.clear();
  if (XmlRetorno.empty()) {
    erro = "retorno vazio";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) return false;
    std::string name = root.name();
    auto resposta = [&](XmlElement ret) {
      // The answer registers the one event sent.
      for (XmlElement inf : lt::Repetidos(ret, "infEvento", 1)) {
        // An answer giving its outcome twice says two things: it is not read.
        for (const char* unico : {"cStat", "nProt", "chCTe", "tpEvento", "nSeqEvento"}) lt::Repetidos(inf, unico, 1);
        TRetInfEvento& r = retEvento.New().RetInfEvento;
        r.XML = inf.outerXml();
        r.Id = inf.attribute("Id");
        r.tpAmb = ambiente(txt(inf, "tpAmb"));
        r.verAplic = txt(inf, "verAplic");
        r.cOrgao = num(inf, "cOrgao");
        r.cStat = num(inf, "cStat");
        r.xMotivo = txt(inf, "xMotivo");
        r.chCTe = txt(inf, "chCTe");
        r.tpEvento = tipoEvento(txt(inf, "tpEvento"));
        r.xEvento = txt(inf, "xEvento");
        r.nSeqEvento = num(inf, "nSeqEvento");
        r.CNPJDest = txt(inf, "CNPJDest");
        r.dhRegEvento = dh(inf, "dhRegEvento");
        r.nProt = txt(inf, "nProt");
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
      }
    };
    auto pedido = [&](XmlElement ev) {
      if (XmlElement sig = grupoDaResposta(ev, "Signature")) {
        lt::ValoresAssinatura v = lt::Assinatura(sig);
        signature.URI = v.URI;
        signature.DigestValue = v.DigestValue;
        signature.SignatureValue = v.SignatureValue;
        signature.X509Certificate = v.X509Certificate;
      }
      if (XmlElement inf = grupoDaResposta(ev, "infEvento")) evento(inf, InfEvento);
    };
    if (name == "procEventoCTe") {
      versao = root.attribute("versao");
      XmlElement ev = grupoDaResposta(root, "eventoCTe");
      if (!ev) ev = grupoDaResposta(root, "evento");
      if (!ev) {
        erro = "elemento procEventoCTe/eventoCTe ausente";
        return false;
      }
      pedido(ev);
      if (XmlElement ret = grupoDaResposta(root, "retEventoCTe")) resposta(ret);
    } else if (name == "retEventoCTe") {
      resposta(root);
    } else if (name == "eventoCTe" || name == "evento") {
      pedido(root);
    }
    return true;
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
}

TRetConsSitCTe::TRetConsSitCTe(std::string versaoTexto)
    : protCTe(versaoTexto, "xmlns=\"http://www.portalfiscal.inf.br/cte\"", "cteProc", "CTe"),
      versaoTexto_(std::move(versaoTexto)) {}

bool TRetConsSitCTe::LerXml() {
  erro.clear();
  if (XmlRetorno.empty()) {
    erro = "retorno vazio";
    return false;
  }
  std::string lugar = "retConsSitCTe";
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) return true;
    versao = root.attribute("versao");
    // A situation said twice, or two protocols of one key, say two things: the answer
    // is not read, rather than its first copy being taken for what the authority said.
    lt::Unicos(root, {"tpAmb", "verAplic", "cStat", "xMotivo", "cUF", "dhRecbto", "chCTe", "nRec"});
    verAplic = txt(root, "verAplic");
    tpAmb = ambiente(txt(root, "tpAmb"));
    cUF = num(root, "cUF");
    nRec = txt(root, "nRec");
    cStat = num(root, "cStat");
    xMotivo = txt(root, "xMotivo");
    dhRecbto = dh(root, "dhRecbto");
    chCTe = txt(root, "chCTe");

    bool comProtocolo = cStat == 100 || cStat == 101 || cStat == 104 || cStat == 150 || cStat == 151 || cStat == 155;
    if (comProtocolo) {
      if (XmlElement prot = grupoDaResposta(root, "protCTe")) {
        XMLprotCTe = prot.outerXml();
        if (XmlElement inf = grupoDaResposta(prot, "infProt")) {
          lugar = "protCTe/infProt";
          lt::Unicos(inf, {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo", "infFisco"});
          protCTe.tpAmb = StrToTipoAmbiente(txt(inf, "tpAmb"));
          protCTe.verAplic = txt(inf, "verAplic");
          protCTe.chDFe = txt(inf, "chCTe");
          protCTe.dhRecbto = dh(inf, "dhRecbto");
          protCTe.nProt = txt(inf, "nProt");
          protCTe.digVal = txt(inf, "digVal");
          protCTe.cStat = num(inf, "cStat");
          protCTe.xMotivo = txt(inf, "xMotivo");
          if (XmlElement f = grupoDaResposta(inf, "infFisco")) {
            protCTe.cMsg = num(f, "cMsg");
            protCTe.xMsg = txt(f, "xMsg");
          }
        }
      }
    }
    retCancCTe.cStat = 0;
    lugar = "retConsSitCTe";
    if (cStat == 101 || cStat == 151 || cStat == 155) {
      if (XmlElement c = grupoDaResposta(root, "infCanc")) {
        lugar = "infCanc";
        lt::Unicos(c, {"tpAmb", "verAplic", "cStat", "xMotivo", "cUF", "chCTe", "dhRecbto", "nProt"});
        retCancCTe.tpAmb = ambiente(txt(c, "tpAmb"));
        retCancCTe.verAplic = txt(c, "verAplic");
        retCancCTe.cStat = num(c, "cStat");
        retCancCTe.xMotivo = txt(c, "xMotivo");
        retCancCTe.cUF = num(c, "cUF");
        retCancCTe.chCTe = txt(c, "chCTe");
        retCancCTe.dhRecbto = dh(c, "dhRecbto");
        retCancCTe.nProt = txt(c, "nProt");
      }
    }
    procEventoCTe.Clear();
    // An event of the answer that cannot be read refuses the whole answer.
    int n = 0;
    lugar = "retConsSitCTe";
    for (XmlElement p : lt::Repetidos(root, "procEventoCTe", lt::kEventosDeUmDocumento)) {
      TRetEventoCTe& r = procEventoCTe.New().RetEventoCTe;
      r.XmlRetorno = p.standaloneXml();
      r.XML = r.XmlRetorno;
      lugar = "procEventoCTe " + std::to_string(++n);
      if (!r.LerXml()) throw EZAZiException(r.erro);
    }
    return true;
  } catch (const std::exception& e) {
    erro = lugar + ": " + e.what();
    return false;
  }
}

}  // namespace orvane::dfe::cte

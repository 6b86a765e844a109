#include "dfe/cte/events/retevento.h"

#include "dfe/common/leitura.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
namespace lt = leitura;
using platform::dfe::XmlElement;
using E = TZAZiTipoEvento;

namespace {

std::string txt(XmlElement p, std::string_view tag) { return lt::Texto(p, tag); }
int num(XmlElement p, std::string_view tag) { return lt::Inteiro(p, tag); }
core::DateTime dh(XmlElement p, std::string_view tag) { return lt::DataHora(p, tag); }

TZAZiTipoAmbiente ambiente(const std::string& code) {
  return code == "2" ? TZAZiTipoAmbiente::taHomologacao : TZAZiTipoAmbiente::taProducao;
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

const char* grupoDoTipo(E t) {
  switch (t) {
    case E::teCCe: return "evCCeCTe";
    case E::teCancelamento: return "evCancCTe";
    case E::teEPEC: return "evEPECCTe";
    case E::teMultiModal: return "evRegMultimodal";
    case E::teRegistroPassagem: return "evCTeRegPassagem";
    case E::tePrestDesacordo: return "evPrestDesacordo";
    case E::teGTV: return "evGTV";
    case E::teMDFeAutorizado2: return "evCTeAutorizadoMDFe";
    case E::teComprEntrega: return "evCECTe";
    case E::teCancComprEntrega: return "evCancCECTe";
    case E::teCancPrestDesacordo: return "evCancPrestDesacordo";
    case E::teInsucessoEntregaCTe: return "evIECTe";
    case E::teCancInsucessoEntregaCTe: return "evCancIECTe";
    case E::teRegistroPassagemMDFe: return "evCTeRegPassagemAutoMDFe";
    case E::teVinculoPgto: return "evVincPgto";
    case E::teCancVinculoPgto: return "evCancVincPgto";
    default: return nullptr;
  }
}

void parte(XmlElement g, TInfRemDest& p) {
  p.CNPJCPF = lt::CNPJCPF(g);
  p.IE = txt(g, "IE");
  p.UF = txt(g, "UF");
  p.xNome = txt(g, "xNome");
}

void detalhe(XmlElement g, TDetEvento& d) {
  d.descEvento = txt(g, "descEvento");
  d.nProt = txt(g, "nProt");
  d.xJust = txt(g, "xJust");
  d.vICMS = lt::Dec4(g, "vICMS");
  d.vICMSST = lt::Dec4(g, "vICMSST");
  d.vTPrest = lt::Dec4(g, "vTPrest");
  d.vCarga = lt::Dec4(g, "vCarga");
  // The taker of an EPEC sits in its own group; its values are read from there.
  XmlElement toma = g.child("toma4");
  if (!toma) toma = g.child("toma04");
  XmlElement t = toma ? toma : g;
  d.toma = codigo(&StrToTomadorCTe, txt(t, "toma"));
  d.UF = txt(t, "UF");
  d.CNPJCPF = lt::CNPJCPF(t);
  d.IE = txt(t, "IE");
  bool ok = false;
  std::string modal = txt(g, "modal");
  if (!modal.empty()) d.modal = StrToModalCodigo(ok, modal);
  d.UFIni = txt(g, "UFIni");
  d.UFFim = txt(g, "UFFim");
  d.xOBS = txt(g, "xOBS");
  if (d.xOBS.empty()) d.xOBS = txt(g, "xObs");
  d.dhEntrega = dh(g, "dhEntrega");
  d.nDoc = txt(g, "nDoc");
  d.xNome = txt(g, "xNome");
  d.latitude = lt::Decimal(g, "latitude");
  d.longitude = lt::Decimal(g, "longitude");
  d.hashEntrega = txt(g, "hashEntrega");
  d.dhHashEntrega = dh(g, "dhHashEntrega");
  d.nProtCE = txt(g, "nProtCE");
  d.dhTentativaEntrega = dh(g, "dhTentativaEntrega");
  d.nTentativa = num(g, "nTentativa");
  d.tpMotivo = codigo(&StrToTipoMotivoCTe, txt(g, "tpMotivo"));
  d.xJustMotivo = txt(g, "xJustMotivo");
  d.hashTentativaEntrega = txt(g, "hashTentativaEntrega");
  d.dhHashTentativaEntrega = dh(g, "dhHashTentativaEntrega");
  d.nProtIE = txt(g, "nProtIE");
  // The cancellation of a disagreement refers to its protocol under a name of its own.
  if (d.nProt.empty()) d.nProt = txt(g, "nProtEvPrestDes");
  d.xRegistro = txt(g, "xRegistro");
  for (XmlElement c : g.children("infCorrecao")) {
    auto& item = d.infCorrecao.New();
    item.grupoAlterado = txt(c, "grupoAlterado");
    item.campoAlterado = txt(c, "campoAlterado");
    item.valorAlterado = txt(c, "valorAlterado");
    item.nroItemAlterado = num(c, "nroItemAlterado");
  }
  for (XmlElement x : g.children("infGTV")) {
    auto& item = d.infGTV.New();
    item.nDoc = txt(x, "nDoc");
    item.id = txt(x, "id");
    item.serie = txt(x, "serie");
    item.subserie = txt(x, "subserie");
    item.dEmi = lt::Data(x, "dEmi");
    item.nDV = num(x, "nDV");
    item.qCarga = lt::Dec4(x, "qCarga");
    item.placa = txt(x, "placa");
    item.UF = txt(x, "UF");
    item.RNTRC = txt(x, "RNTRC");
    for (XmlElement e : x.children("infEspecie")) {
      auto& s = item.infEspecie.New();
      s.tpEspecie = codigo(&StrToEspecieCTe, txt(e, "tpEspecie"));
      s.vEspecie = lt::Dec4(e, "vEspecie");
    }
    if (XmlElement r = x.child("rem")) parte(r, item.rem);
    if (XmlElement r = x.child("dest")) parte(r, item.dest);
  }
  for (XmlElement e : g.children("infEntrega")) d.infEntrega.New().chNFe = txt(e, "chNFe");
  if (XmlElement m = g.child("MDFe")) {
    d.MDFe.chMDFe = txt(m, "chMDFe");
    std::string modalMDFe = txt(m, "modal");
    if (!modalMDFe.empty()) d.MDFe.modal = StrToModalCodigo(ok, modalMDFe);
    d.MDFe.dhEmi = dh(m, "dhEmi");
    d.MDFe.nProt = txt(m, "nProt");
    d.MDFe.dhRecbto = dh(m, "dhRecbto");
  }
  if (XmlElement e = g.child("emit")) parte(e, d.emit);
  d.cUFTransito = num(g, "cUFTransito");
  d.cUnidFiscal = num(g, "cUnidFiscal");
  d.xUnidFiscal = txt(g, "xUnidFiscal");
  d.dhPass = dh(g, "dhPass");
  d.CPFFunc = txt(g, "CPFFunc");
  d.xFunc = txt(g, "xFunc");
  d.tpTransm = txt(g, "tpTransm");
  d.tpSentido = txt(g, "tpSentido");
  d.placa = txt(g, "placa");
  d.SegCodBarras = txt(g, "SegCodBarras");
  d.chMDFe = txt(g, "chMDFe");
  d.nProtVincPgto = txt(g, "nProtVincPgto");
  if (XmlElement p = g.child("pgto")) {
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
  XmlElement det = inf.child("detEvento");
  if (!det) return;
  ev.versaoEvento = det.attribute("versaoEvento");
  const char* grupo = grupoDoTipo(ev.tpEvento);
  if (!grupo) return;
  if (XmlElement g = det.child(grupo)) detalhe(g, ev.detEvento);
}

}  // namespace

TRetEventoCTe::TRetEventoCTe() { RegistrarCTe(); }

bool TRetEventoCTe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) return false;
    std::string name = root.name();
    auto resposta = [&](XmlElement ret) {
      for (XmlElement inf : ret.children("infEvento")) {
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
      if (XmlElement sig = ev.child("Signature")) {
        lt::ValoresAssinatura v = lt::Assinatura(sig);
        signature.URI = v.URI;
        signature.DigestValue = v.DigestValue;
        signature.SignatureValue = v.SignatureValue;
        signature.X509Certificate = v.X509Certificate;
      }
      if (XmlElement inf = ev.child("infEvento")) evento(inf, InfEvento);
    };
    if (name == "procEventoCTe") {
      versao = root.attribute("versao");
      XmlElement ev = root.child("eventoCTe");
      if (!ev) ev = root.child("evento");
      if (!ev) return false;
      pedido(ev);
      if (XmlElement ret = root.child("retEventoCTe")) resposta(ret);
    } else if (name == "retEventoCTe") {
      resposta(root);
    } else if (name == "eventoCTe" || name == "evento") {
      pedido(root);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TRetConsSitCTe::TRetConsSitCTe(std::string versaoTexto)
    : protCTe(versaoTexto, "xmlns=\"http://www.portalfiscal.inf.br/cte\"", "cteProc", "CTe"),
      versaoTexto_(std::move(versaoTexto)) {}

bool TRetConsSitCTe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    if (!root) return true;
    versao = root.attribute("versao");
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
      if (XmlElement prot = root.child("protCTe")) {
        XMLprotCTe = prot.outerXml();
        if (XmlElement inf = prot.child("infProt")) {
          protCTe.tpAmb = StrToTipoAmbiente(txt(inf, "tpAmb"));
          protCTe.verAplic = txt(inf, "verAplic");
          protCTe.chDFe = txt(inf, "chCTe");
          protCTe.dhRecbto = dh(inf, "dhRecbto");
          protCTe.nProt = txt(inf, "nProt");
          protCTe.digVal = txt(inf, "digVal");
          protCTe.cStat = num(inf, "cStat");
          protCTe.xMotivo = txt(inf, "xMotivo");
          if (XmlElement f = inf.child("infFisco")) {
            protCTe.cMsg = num(f, "cMsg");
            protCTe.xMsg = txt(f, "xMsg");
          }
        }
      }
    }
    retCancCTe.cStat = 0;
    if (cStat == 101 || cStat == 151 || cStat == 155) {
      if (XmlElement c = root.child("infCanc")) {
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
    for (XmlElement p : root.children("procEventoCTe")) {
      TRetEventoCTe& r = procEventoCTe.New().RetEventoCTe;
      r.XmlRetorno = p.standaloneXml();
      r.XML = r.XmlRetorno;
      r.LerXml();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orvane::dfe::cte

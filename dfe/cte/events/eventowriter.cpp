#include "core/text.h"
#include "dfe/cte/events/eventocte.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;
using K = TZAZiTipoCampo;
using platform::dfe::XmlElement;

namespace {

constexpr std::string_view kCTeNs = "http://www.portalfiscal.inf.br/cte";
constexpr std::string_view kDSigNs = "http://www.w3.org/2000/09/xmldsig#";

std::string pad(int v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

TEventoCTe::TEventoCTe() {
  usarOpcoes(&Opcoes);
  RegistrarCTe();
}

class EventoCTeWriterImpl {
 public:
  explicit EventoCTeWriterImpl(TEventoCTe& e) : e_(e) {}

  void run() {
    bool ok = false;
    e_.VersaoDF = StrToVersaoCTe(ok, e_.Versao);
    e_.clearAlerts();
    pd::XmlDocument& d = e_.document_;
    d.clear();
    XmlElement root = d.createRoot("eventoCTe", kCTeNs);
    root.setAttribute("versao", e_.Versao);
    if (e_.Evento.Count() > 0) {
      TInfEventoCollectionItem& item = e_.Evento[0];
      infEvento(root, item.InfEvento);
      if (!item.signature.URI.empty()) assinatura(root, item.signature);
    }
    e_.XmlEnvio = semQuebras(d.toString(false, false));
  }

  static std::string semQuebras(const std::string& text) { return TEventoCTe::semQuebras(text); }

 private:
  XmlElement campo(XmlElement p, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& v, std::string_view desc = {}) {
    return e_.campo(p, kind, id, tag, min, max, occ, v, desc);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    e_.alerta(id, tag, desc, msg);
  }
  bool v2() const { return e_.VersaoDF == TVersaoCTe::ve200; }

  std::string dataHora(DateTime t, const std::string& uf) const {
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }

  void assinatura(XmlElement root, const TSignature& s) {
    XmlElement sig = root.addChildNs("Signature", kDSigNs);
    XmlElement si = sig.addChild("SignedInfo");
    si.addChild("CanonicalizationMethod").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    si.addChild("SignatureMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    XmlElement ref = si.addChild("Reference");
    ref.setAttribute("URI", s.URI);
    XmlElement tr = ref.addChild("Transforms");
    tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    ref.addChild("DigestMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1");
    ref.addChild("DigestValue", s.DigestValue);
    sig.addChild("SignatureValue", s.SignatureValue);
    sig.addChild("KeyInfo").addChild("X509Data").addChild("X509Certificate", s.X509Certificate);
  }

  // The issuer's CNPJ, or CPF, inside an access key.
  static std::string emitenteDaChave(const std::string& key) {
    if (key.size() < 20) return {};
    std::string doc = key.substr(6, 14);
    if (!pd::validarCNPJ(doc) && doc.compare(0, 3, "000") == 0 && pd::validarCPF(doc.substr(3))) return doc.substr(3);
    return doc;
  }

  void ie(XmlElement g, std::string_view id, const std::string& value, const std::string& uf) {
    std::string t = core::trimControl(value);
    if (t.empty()) return;
    std::string v = t == "ISENTO" ? t : digitsOf(t);
    campo(g, K::tcStr, id, "IE", 0, 14, 0, v, "Inscrição Estadual");
    if (v != "ISENTO" && !pd::inscricaoEstadualValida(v, core::trimControl(uf)))
      alerta(id, "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
  void uf(XmlElement g, std::string_view id, std::string_view tag, const std::string& value, int occ = 1) {
    campo(g, K::tcStr, id, tag, 2, 2, occ, value, "Sigla da UF");
    if ((occ == 1 || !value.empty()) && !pd::validarUF(core::trimControl(value)))
      alerta(id, tag, "Sigla da UF", "Conteúdo inválido");
  }

  void infEvento(XmlElement root, TInfEvento& ev) {
    XmlElement inf = root.addChild("infEvento");
    std::string key = pd::lettersAndDigits(ev.chCTe);
    std::string id = "ID" + ev.TipoEvento() + key + pad(ev.nSeqEvento, e_.VersaoDF == TVersaoCTe::ve400 ? 3 : 2);
    ev.Id = id;
    if (id.size() < 54) alerta("HP07", "ID", "", "ID de Evento inválido");
    inf.setAttribute("Id", id);

    int orgao = ev.cOrgao();
    campo(inf, K::tcInt, "HP08", "cOrgao", 1, 2, 1, orgao, "Código do órgão de recepção do Evento");
    campo(inf, K::tcStr, "HP09", "tpAmb", 1, 1, 1, tpAmbToStr(ev.tpAmb), "Identificação do Ambiente");
    std::string doc = pd::lettersAndDigits(ev.CNPJ);
    if (doc.empty()) doc = emitenteDaChave(key);
    if (doc.size() == 14) {
      campo(inf, K::tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
      if (!pd::validarCNPJ(doc)) alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
      campo(inf, K::tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF");
      if (!pd::validarCPF(doc)) alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    campo(inf, K::tcStr, "HP12", "chCTe", 44, 44, 1, ev.chCTe, "Chave de Acesso");
    if (!pd::validarChaveAcesso(key)) alerta("HP12", "chCTe", "Chave de Acesso", "Chave de CT-e inválida");
    std::string ufOrgao = orgao == 90 || orgao == 91 ? std::string("DF") : CUFtoUF(orgao);
    campo(inf, K::tcStr, "HP13", "dhEvento", 1, 50, 1, dataHora(ev.dhEvento, ufOrgao), "Data e Hora do Evento");
    campo(inf, K::tcStr, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento(), "Tipo do Evento");
    campo(inf, K::tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento, "Sequencial do Evento");
    XmlElement det = inf.addChild("detEvento");
    det.setAttribute("versaoEvento", e_.Versao);
    detalhe(det, ev);
  }

  void desc(XmlElement g, std::string_view id, const TInfEvento& ev) {
    campo(g, K::tcStr, id, "descEvento", 4, 60, 1, ev.DescEvento(), "Descrição do Evento");
  }

  void detalhe(XmlElement det, TInfEvento& ev) {
    TDetEvento& d = ev.detEvento;
    const char* dProt = "Protocolo de Autorização";
    switch (ev.tpEvento) {
      case E::teCCe: {
        XmlElement g = det.addChild("evCCeCTe");
        desc(g, "HP19", ev);
        for (const auto& c : d.infCorrecao) {
          XmlElement x = g.addChild("infCorrecao");
          campo(x, K::tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado, "Grupo Alterado");
          campo(x, K::tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado, "Campo Alterado");
          campo(x, K::tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado, "Valor Alterado");
          campo(x, K::tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado, "Número do Item Alterado");
        }
        e_.limite("#1", "infCorrecao", "", d.infCorrecao.Count(), 990);
        campo(g, K::tcStr, "HP20a", "xCondUso", 1, 5000, 1, kCondicaoUsoCCeCTe, "Condições de uso");
        break;
      }
      case E::teCancelamento: {
        XmlElement g = det.addChild("evCancCTe");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt, dProt);
        campo(g, K::tcStr, "EP04", "xJust", 15, 255, 1, d.xJust, "Justificativa");
        break;
      }
      case E::teEPEC: epec(det, ev); break;
      case E::teMultiModal: {
        XmlElement g = det.addChild("evRegMultimodal");
        desc(g, "HP19", ev);
        campo(g, K::tcStr, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro, "Registro");
        campo(g, K::tcStr, "EP04", "nDoc", 1, 43, 0, d.nDoc, "Número do Documento");
        break;
      }
      case E::tePrestDesacordo: {
        XmlElement g = det.addChild("evPrestDesacordo");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "indDesacordoOper", 1, 1, 1, "1", "Indicador de Desacordo");
        campo(g, K::tcStr, "EP04", "xObs", 15, 255, 1, d.xOBS, "Observação");
        break;
      }
      case E::teCancPrestDesacordo: {
        XmlElement g = det.addChild("evCancPrestDesacordo");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, d.nProt, dProt);
        break;
      }
      case E::teGTV: gtv(det, ev); break;
      case E::teComprEntrega: {
        XmlElement g = det.addChild("evCECTe");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt, dProt);
        campo(g, K::tcStr, "EP05", "dhEntrega", 25, 25, 1, dataHora(d.dhEntrega, d.UF), "Data e Hora da Entrega");
        campo(g, K::tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc, "Documento de quem recebeu");
        campo(g, K::tcStr, "EP06", "xNome", 2, 60, 1, d.xNome, "Nome de quem recebeu");
        campo(g, K::tcDe6, "EP07", "latitude", 1, 10, 0, d.latitude, "Latitude");
        campo(g, K::tcDe6, "EP08", "longitude", 1, 11, 0, d.longitude, "Longitude");
        campo(g, K::tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega, "Hash da Entrega");
        campo(g, K::tcStr, "EP10", "dhHashEntrega", 25, 25, 1, dataHora(d.dhHashEntrega, d.UF),
              "Data e Hora do Hash da Entrega");
        entregas(g, d);
        break;
      }
      case E::teCancComprEntrega:
      case E::teCancInsucessoEntregaCTe: {
        bool ce = ev.tpEvento == E::teCancComprEntrega;
        XmlElement g = det.addChild(ce ? "evCancCECTe" : "evCancIECTe");
        desc(g, "IP02", ev);
        campo(g, K::tcStr, "IP03", "nProt", 15, 15, 1, d.nProt, dProt);
        campo(g, K::tcStr, "IP04", ce ? "nProtCE" : "nProtIE", 15, 15, 1, ce ? d.nProtCE : d.nProtIE,
              "Protocolo do Evento");
        break;
      }
      case E::teInsucessoEntregaCTe: {
        XmlElement g = det.addChild("evIECTe");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt, dProt);
        campo(g, K::tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1, dataHora(d.dhTentativaEntrega, d.UF),
              "Data e Hora da Tentativa de Entrega");
        campo(g, K::tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa, "Número da Tentativa");
        campo(g, K::tcStr, "EP06", "tpMotivo", 1, 1, 1, TipoMotivoCTeToStr(d.tpMotivo), "Motivo do Insucesso");
        if (d.tpMotivo == TtpMotivo::tmOutro)
          campo(g, K::tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo, "Justificativa do Motivo");
        campo(g, K::tcDe6, "EP08", "latitude", 1, 10, 0, d.latitude, "Latitude");
        campo(g, K::tcDe6, "EP09", "longitude", 1, 11, 0, d.longitude, "Longitude");
        campo(g, K::tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega,
              "Hash da Tentativa de Entrega");
        campo(g, K::tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 0, dataHora(d.dhHashTentativaEntrega, d.UF),
              "Data e Hora do Hash da Tentativa de Entrega");
        entregas(g, d);
        break;
      }
      case E::teVinculoPgto: {
        XmlElement g = det.addChild("evVincPgto");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt, dProt);
        XmlElement p = g.addChild("pgto");
        p.setAttribute("nPag", std::to_string(d.pgto.nPag));
        p.setAttribute("idTransacao", d.pgto.idTransacao);
        campo(p, K::tcStr, "#44", "tpMeioPgto", 2, 2, 1, d.pgto.tpMeioPgto, "Meio de Pagamento");
        campo(p, K::tcStr, "#44", "CNPJReceb", 14, 14, 1, d.pgto.CNPJReceb, "CNPJ do Recebedor");
        campo(p, K::tcStr, "#44", "CNPJBasePSP", 8, 8, 1, d.pgto.CNPJBasePSP, "CNPJ base do PSP");
        break;
      }
      case E::teCancVinculoPgto: {
        XmlElement g = det.addChild("evCancVincPgto");
        desc(g, "EP02", ev);
        campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt, dProt);
        campo(g, K::tcStr, "EP04", "nProtVincPgto", 15, 15, 1, d.nProtVincPgto, "Protocolo da Vinculação");
        break;
      }
      default: break;
    }
  }

  void entregas(XmlElement g, const TDetEvento& d) {
    for (const auto& k : d.infEntrega) {
      XmlElement x = g.addChild("infEntrega");
      campo(x, K::tcStr, "EP12", "chNFe", 44, 44, 1, k.chNFe, "Chave da NF-e");
    }
    e_.limite("EP12", "infEntrega", "", d.infEntrega.Count(), 2000);
  }

  void epec(XmlElement det, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    XmlElement g = det.addChild("evEPECCTe");
    desc(g, "EP02", ev);
    campo(g, K::tcStr, "EP04", "xJust", 15, 255, 1, d.xJust, "Justificativa");
    campo(g, K::tcDe2, "EP05", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
    campo(g, K::tcDe2, "EP05", "vICMSST", 1, 15, 1, d.vICMSST, "Valor do ICMS ST");
    campo(g, K::tcDe2, "EP06", "vTPrest", 1, 15, 1, d.vTPrest, "Valor da Prestação");
    campo(g, K::tcDe2, "EP07", "vCarga", 1, 15, 1, d.vCarga, "Valor da Carga");
    XmlElement t = g.addChild(v2() ? "toma04" : "toma4");
    campo(t, K::tcStr, "EP09", "toma", 1, 1, 1, TomadorCTeToStr(d.toma), "Tomador do Serviço");
    uf(t, "EP10", "UF", d.UF);
    e_.cnpjCpf(t, "EP11", "EP12", d.CNPJCPF, 1, true);
    ie(t, "EP13", d.IE, d.UF);
    campo(g, K::tcStr, "EP14", "modal", 2, 2, 1, ModalToStr(d.modal), "Modal");
    uf(g, "EP15", "UFIni", d.UFIni);
    uf(g, "EP16", "UFFim", d.UFFim);
    if (!v2()) {
      campo(g, K::tcStr, "EP17", "tpCTe", 1, 1, 1, "0", "Tipo do CT-e");
      campo(g, K::tcStr, "EP18", "dhEmi", 25, 25, 1, dataHora(d.dhEmi, d.UF), "Data e Hora de Emissão");
    }
  }

  void parte(XmlElement g, std::string_view tag, const TInfRemDest& p, std::string_view idCnpj, std::string_view idCpf,
             std::string_view idIE, std::string_view idUF, std::string_view idNome) {
    XmlElement x = g.addChild(tag);
    e_.cnpjCpf(x, idCnpj, idCpf, p.CNPJCPF, 1, true);
    ie(x, idIE, p.IE, p.UF);
    uf(x, idUF, "UF", p.UF);
    campo(x, K::tcStr, idNome, "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
  }

  void gtv(XmlElement det, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    XmlElement g = det.addChild("evGTV");
    desc(g, "EP02", ev);
    for (const auto& i : d.infGTV) {
      XmlElement x = g.addChild("infGTV");
      campo(x, K::tcStr, "EP04", "nDoc", 1, 20, 1, i.nDoc, "Número do Documento");
      campo(x, K::tcStr, "EP05", "id", 1, 20, 1, i.id, "Identificador");
      campo(x, K::tcStr, "EP06", "serie", 1, 3, 0, i.serie, "Série");
      campo(x, K::tcStr, "EP07", "subserie", 1, 3, 0, i.subserie, "Subsérie");
      campo(x, K::tcDat, "EP08", "dEmi", 10, 10, 1, i.dEmi, "Data de Emissão");
      campo(x, K::tcInt, "EP09", "nDV", 1, 1, 1, i.nDV, "Dígito Verificador");
      campo(x, K::tcDe4, "EP10", "qCarga", 1, 15, 1, i.qCarga, "Quantidade de Carga");
      for (const auto& s : i.infEspecie) {
        XmlElement y = x.addChild("infEspecie");
        campo(y, K::tcStr, "EP12", "tpEspecie", 1, 1, 1, EspecieCTeToStr(s.tpEspecie), "Tipo de Espécie");
        campo(y, K::tcDe2, "EP13", "vEspecie", 1, 15, 0, s.vEspecie, "Valor em Espécie");
      }
      parte(x, "rem", i.rem, "EP15", "EP16", "EP17", "EP18", "EP19");
      parte(x, "dest", i.dest, "EP21", "EP22", "EP23", "EP24", "EP25");
      campo(x, K::tcStr, "EP26", "placa", 1, 7, 0, i.placa, "Placa do Veículo");
      uf(x, "EP27", "UF", i.UF, 0);
      campo(x, K::tcStr, "EP28", "RNTRC", 6, 8, 0, i.RNTRC, "RNTRC");
    }
    e_.limite("#1", "infGTV", "", d.infGTV.Count(), 990);
  }

  TEventoCTe& e_;
};

std::string TEventoCTe::semQuebras(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

bool TEventoCTe::GerarXml() {
  EventoCTeWriterImpl(*this).run();
  return true;
}

std::string TEventoCTe::ObterNomeArquivo(E t) const {
  std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chCTe : std::string();
  std::string lote = std::to_string(idLote);
  switch (t) {
    case E::teCCe: return lote + "-cce.xml";
    case E::teCancelamento:
    case E::teCancSubst: return lote + "-can-eve.xml";
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case E::teEPEC: return chave + "-ped-epec.xml";
    case E::tePedProrrog1:
    case E::tePedProrrog2: return chave + "-ped-prorr.xml";
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2: return chave + "-can-prorr.xml";
    case E::teComprEntregaCTe: return chave + "-comp-entr.xml";
    case E::teCancComprEntregaCTe: return chave + "-can-entr.xml";
    default: break;
  }
  // Every other kind a CT-e event carries is named by its code, so that saving the
  // document of a sent event never fails.
  bool ok = false;
  std::string code = TipoEventoToStr(t);
  if (t != E::teNaoMapeado && StrToTpEventoCTe(ok, code) == t && ok) return chave + "-" + code + "-eve.xml";
  throw EventoException("Obter nome do arquivo de Evento não Implementado!");
}

}  // namespace orvane::dfe::cte

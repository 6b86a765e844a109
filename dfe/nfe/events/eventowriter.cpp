#include "core/text.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;

namespace {

constexpr std::string_view kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";

bool manifestacao(E t) {
  return t == E::teManifDestConfirmacao || t == E::teManifDestCiencia || t == E::teManifDestDesconhecimento ||
         t == E::teManifDestOperNaoRealizada;
}

// The types before whose detail the accents are kept from then on.
bool keepsAccents(E t) {
  switch (t) {
    case E::teAtorInteressadoNFe:
    case E::teCancConcFinanceira:
    case E::tePagIntegLibCredPresAdq:
    case E::teImporALCZFM:
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
    case E::teFornecNaoRealizPagAntec:
    case E::teSolicApropCredPres:
    case E::teDestItemConsPessoal:
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teImobilizacaoItem:
    case E::teSolicApropCredCombustivel:
    case E::teSolicApropCredBensServicos:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
    case E::teAtualizacaoDataPrevisaoEntrega: return true;
    default: return false;
  }
}

std::string two(int v) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

TEventoNFe::TEventoNFe() : fields_(std::make_unique<TNFeXmlWriter>(fieldsModel_)) {}
TEventoNFe::~TEventoNFe() = default;

const std::vector<std::string>& TEventoNFe::ListaDeAlertas() const { return fields_->ListaDeAlertas(); }

class EventoWriterImpl {
 public:
  explicit EventoWriterImpl(TEventoNFe& e) : e_(e), f_(*e.fields_) {}

  void run() {
    e_.fields_->Opcoes = e_.Opcoes;
    f_.clearAlerts();
    pd::XmlDocument& d = e_.document_;
    d.clear();
    XmlElement root = d.createRoot("envEvento", kNFeNamespace);
    root.setAttribute("versao", e_.Versao);
    f_.campo(root, K::tcInt64, "#1", "idLote", 1, 15, 1, e_.idLote, "Numero do Lote");
    for (TInfEventoCollectionItem& item : e_.Evento) evento(root, item);
    f_.limite("#1", "evento", "", e_.Evento.Count(), 20);
    std::string text = d.toString(false, false);
    std::string out;
    out.reserve(text.size());
    for (char c : text)
      if (c != '\r' && c != '\n') out += c;
    e_.XmlEnvio = std::move(out);
  }

 private:
  XmlElement campo(XmlElement p, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& v, std::string_view desc = {}) {
    return f_.campo(p, kind, id, tag, min, max, occ, v, desc);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    f_.alerta(id, tag, desc, msg);
  }

  std::string dataHora(DateTime t, int codigoUF, const std::optional<int>& offset) const {
    if (offset) return pd::formatDateTimeT(t) + pd::formatUtcOffset(*offset);
    std::string uf = codigoUF == 90 || codigoUF == 91 ? std::string("DF") : CUFtoUF(codigoUF);
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }
  std::string dataHoraUF(DateTime t, const std::string& uf, const std::optional<int>& offset) const {
    if (offset) return pd::formatDateTimeT(t) + pd::formatUtcOffset(*offset);
    return pd::formatDateTimeWithZone(t, uf, e_.TimeZone);
  }

  void evento(XmlElement root, TInfEventoCollectionItem& item) {
    TInfEvento& ev = item.InfEvento;
    XmlElement evEl = root.addChildNs("evento", kNFeNamespace);
    evEl.setAttribute("versao", e_.Versao);
    XmlElement inf = evEl.addChild("infEvento");
    std::string key = pd::onlyDigits(ev.chNFe);
    std::string id = "ID" + ev.TipoEvento() + key + two(ev.nSeqEvento);
    if (id.size() < 54) alerta("HP07", "ID", "", "ID de Evento inválido");
    ev.id = id;
    inf.setAttribute("Id", id);

    campo(inf, K::tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
    campo(inf, K::tcStr, "HP09", "tpAmb", 1, 1, 1, tpAmbToStr(ev.tpAmb), "Identificação do Ambiente");
    std::string doc = pd::lettersAndDigits(ev.CNPJ);
    if (doc.empty() && ev.chNFe.size() >= 20) doc = pd::lettersAndDigits(ev.chNFe.substr(6, 14));
    if (doc.size() == 14 && ev.chNFe.size() >= 25 && !manifestacao(ev.tpEvento)) {
      std::string serie = ev.chNFe.substr(22, 3);
      if (serie.find_first_not_of("0123456789") == std::string::npos) {
        int s = std::stoi(serie);
        if (s >= 910 && s <= 969) doc = doc.substr(3);
      }
    }
    if (doc.size() == 14) {
      campo(inf, K::tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
      if (!pd::validarCNPJ(doc)) alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
      campo(inf, K::tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF");
      if (!pd::validarCPF(doc)) alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    campo(inf, K::tcStr, "HP12", "chNFe", 44, 44, 1, ev.chNFe, "Chave do DFe");
    if (!pd::validarChaveAcesso(ev.chNFe)) alerta("HP12", "chNFe", "Chave do DFe", "Chave de NF-e inválida");
    campo(inf, K::tcStr, "HP13", "dhEvento", 1, 50, 1, dataHora(ev.dhEvento, ev.cOrgao(), ev.dhEventoOffset));
    campo(inf, K::tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento());
    campo(inf, K::tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    campo(inf, K::tcStr, "HP16", "verEvento", 1, 4, 1, e_.Versao);
    detEvento(inf, ev);

    if (!item.signature.URI.empty()) {
      const TSignature& s = item.signature;
      XmlElement sig = evEl.addChildNs("Signature", "http://www.w3.org/2000/09/xmldsig#");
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
  }

  void autor(XmlElement g, const TDetEvento& d, bool hp, bool withTpAutor = true) {
    campo(g, K::tcInt, hp ? "HP20" : "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    if (withTpAutor) campo(g, K::tcStr, hp ? "HP21" : "P21", "tpAutor", 1, 1, 1, tpAutorToStr(d.tpAutor));
    campo(g, K::tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
  }
  void autorFixo(XmlElement g, const TDetEvento& d) {
    campo(g, K::tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    campo(g, K::tcStr, "HP21", "tpAutor", 1, 1, 1, "1");
    campo(g, K::tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
  }
  XmlElement itemGroup(XmlElement g, const char* name, int nItem) {
    XmlElement e = g.addChild(name);
    e.setAttribute("nItem", std::to_string(nItem));
    return e;
  }
  void d2(XmlElement g, const char* id, const char* tag, double v) { campo(g, K::tcDe2, id, tag, 1, 15, 1, v); }
  void d4(XmlElement g, const char* id, const char* tag, double v, int max = 15) {
    campo(g, K::tcDe4, id, tag, 1, max, 1, v);
  }
  void u(XmlElement g, const char* id, const char* tag, const std::string& v) { campo(g, K::tcStr, id, tag, 1, 6, 1, v); }

  void detEvento(XmlElement inf, TInfEvento& ev) {
    E t = ev.tpEvento;
    TDetEvento& d = ev.detEvento;
    if (DescEventoDoTipo(t).empty() && t != E::teAtualizacaoDataPrevisaoEntrega) return;
    bool known = true;
    switch (t) {
      case E::teCancelamento: case E::teCancSubst: case E::teCCe: case E::teEPECNFe: case E::teManifDestConfirmacao:
      case E::teManifDestCiencia: case E::teManifDestDesconhecimento: case E::teManifDestOperNaoRealizada:
      case E::tePedProrrog1: case E::tePedProrrog2: case E::teCanPedProrrog1: case E::teCanPedProrrog2:
      case E::teComprEntregaNFe: case E::teCancComprEntregaNFe: case E::teAtorInteressadoNFe:
      case E::teInsucessoEntregaNFe: case E::teCancInsucessoEntregaNFe: case E::teConcFinanceira:
      case E::teCancConcFinanceira: break;
      default: known = keepsAccents(t) || t == E::teCancGenerico;
    }
    if (!known) return;
    if (keepsAccents(t)) {
      e_.Opcoes.RetirarAcentos = false;
      e_.fields_->Opcoes.RetirarAcentos = false;
    }
    XmlElement g = inf.addChild("detEvento");
    g.setAttribute("versao", e_.Versao);
    bool p19 = t == E::teConcFinanceira || t == E::teCancConcFinanceira ||
               (keepsAccents(t) && t != E::teAtorInteressadoNFe);
    campo(g, K::tcStr, p19 ? "P19" : "HP19", "descEvento", 4, 60, 1, ev.DescEvento());

    switch (t) {
      case E::teCancelamento:
        campo(g, K::tcStr, "HP20", "nProt", 15, 17, 1, d.nProt);
        campo(g, K::tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
        break;
      case E::teCancSubst:
        campo(g, K::tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(g, K::tcStr, "HP21", "tpAutor", 1, 1, 1, "1");
        campo(g, K::tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
        campo(g, K::tcStr, "HP23", "nProt", 15, 17, 1, d.nProt);
        campo(g, K::tcStr, "HP24", "xJust", 15, 255, 1, d.xJust);
        campo(g, K::tcStr, "HP25", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe");
        if (!pd::validarChaveAcesso(d.chNFeRef)) alerta("HP31", "chNFeRef", "", "Chave de NF-e Refenciada inválida");
        break;
      case E::teCCe:
        campo(g, K::tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
        campo(g, K::tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
        break;
      case E::teEPECNFe: epec(g, ev); break;
      case E::teManifDestDesconhecimento: campo(g, K::tcStr, "HP20", "xJust", 15, 255, 0, d.xJust); break;
      case E::teManifDestOperNaoRealizada: campo(g, K::tcStr, "HP20", "xJust", 15, 255, 1, d.xJust); break;
      case E::tePedProrrog1:
      case E::tePedProrrog2:
        campo(g, K::tcStr, "HP20", "nProt", 15, 17, 1, d.nProt);
        for (const auto& i : d.itemPedido) {
          XmlElement e = g.addChild("itemPedido");
          e.setAttribute("numItem", std::to_string(i.numItem));
          campo(e, K::tcDe2, "HP22", "qtdeItem", 1, 15, 1, i.qtdeItem);
        }
        f_.limite("#1", "itemPedido", "", d.itemPedido.Count(), 990);
        break;
      case E::teCanPedProrrog1:
      case E::teCanPedProrrog2:
        campo(g, K::tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
        campo(g, K::tcStr, "HP21", "nProt", 15, 17, 1, d.nProt);
        break;
      case E::teComprEntregaNFe:
        autorFixo(g, d);
        campo(g, K::tcStr, "HP23", "dhEntrega", 25, 25, 1, dataHora(d.dhEntrega, d.cOrgaoAutor, d.dhEntregaOffset),
              "Data de emissão");
        campo(g, K::tcStr, "HP24", "nDoc", 2, 20, 1, d.nDoc);
        campo(g, K::tcStr, "HP25", "xNome", 2, 60, 1, d.xNome);
        campo(g, K::tcDe6, "HP26", "latGPS", 1, 10, 0, d.latGPS);
        campo(g, K::tcDe6, "HP27", "longGPS", 1, 11, 0, d.longGPS);
        campo(g, K::tcStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante);
        campo(g, K::tcStr, "HP29", "dhHashComprovante", 25, 25, 1,
              dataHora(d.dhHashComprovante, d.cOrgaoAutor, d.dhHashComprovanteOffset), "Data de emissão");
        break;
      case E::teCancComprEntregaNFe:
        autorFixo(g, d);
        campo(g, K::tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento);
        break;
      case E::teAtorInteressadoNFe: {
        campo(g, K::tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(g, K::tcStr, "HP21", "tpAutor", 1, 1, 1, tpAutorToStr(d.tpAutor));
        campo(g, K::tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
        for (const auto& a : d.autXML) f_.cnpjCpf(g.addChild("autXML"), "HP24", "HP25", a.CNPJCPF, 1, true);
        f_.limite("#1", "autXML", "", d.autXML.Count(), 1);
        campo(g, K::tcStr, "HP27", "tpAutorizacao", 1, 1, 0, tpAutorizacaoToStr(d.tpAutorizacao));
        if (d.tpAutorizacao == TAutorizacao::taPermite)
          campo(g, K::tcStr, "HP28", "xCondUso", 1, 255, 1,
                "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF "
                "deste evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao "
                "download da NF-e");
        break;
      }
      case E::teInsucessoEntregaNFe:
        campo(g, K::tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(g, K::tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
        campo(g, K::tcStr, "P30", "dhTentativaEntrega", 1, 50, 1,
              dataHoraUF(d.dhTentativaEntrega, d.UF, d.dhTentativaEntregaOffset));
        campo(g, K::tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa);
        campo(g, K::tcStr, "P32", "tpMotivo", 1, 1, 1, tpMotivoToStr(d.tpMotivo));
        if (d.tpMotivo == TtpMotivo::tmOutro) campo(g, K::tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
        campo(g, K::tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
        campo(g, K::tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
        campo(g, K::tcStr, "P36", "hashTentativaEntrega", 20, 20, 1, d.hashTentativaEntrega);
        if (!d.dhHashTentativaEntrega.isEmpty())
          campo(g, K::tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
                dataHoraUF(d.dhHashTentativaEntrega, d.UF, d.dhHashTentativaEntregaOffset));
        break;
      case E::teCancInsucessoEntregaNFe:
        campo(g, K::tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(g, K::tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
        campo(g, K::tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento);
        break;
      case E::teConcFinanceira:
        campo(g, K::tcStr, "P20", "verAplic", 1, 20, 1, d.verAplic);
        for (const auto& p : d.detPag) {
          XmlElement e = g.addChild("detPag");
          campo(e, K::tcStr, "P22", "indPag", 1, 1, 0, IndicadorPagamentoToStr(p.indPag), "Indicador da forma de pagamento");
          campo(e, K::tcStr, "P23", "tPag", 2, 2, 1, tPagToStr(p.tPag), "Forma de Pagamento");
          campo(e, K::tcStr, "P24", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
          campo(e, K::tcDe2, "P25", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento");
          campo(e, K::tcDat, "P26", "dPag", 10, 10, 1, p.dPag, "Data de pagamento do Documento de Arrecadação");
          if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
            campo(e, K::tcStr, "P28", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
            campo(e, K::tcStr, "P29", "UFPag", 2, 2, 1, p.UFPag,
                  "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
            campo(e, K::tcStr, "P30", "CNPJIF", 14, 14, 0, p.CNPJIF,
                  "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.");
            campo(e, K::tcStr, "P31", "tBand", 2, 2, 0, tBandToStr(p.tBand), "Bandeira da Operadora de Cartão");
            campo(e, K::tcStr, "P32", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
          }
          if (!p.CNPJReceb.empty() || !p.UFReceb.empty()) {
            campo(e, K::tcStr, "P28", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
            campo(e, K::tcStr, "P29", "UFReceb", 2, 2, 1, p.UFReceb,
                  "UF do CNPJ do estabelecimento beneficiário do pagamento.");
          }
        }
        f_.limite("#1", "detPag", "", d.detPag.Count(), 100);
        break;
      case E::teCancConcFinanceira:
        campo(g, K::tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
        campo(g, K::tcStr, "P23", "nProtEvento", 15, 17, 1, d.nProtEvento);
        break;
      default: reforma(g, ev); break;
    }
  }

  void epec(XmlElement g, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    std::string key = pd::onlyDigits(ev.chNFe);
    std::string modelo = key.size() >= 22 ? key.substr(20, 2) : std::string();
    autorFixo(g, d);
    campo(g, K::tcStr, "HP23", "dhEmi", 1, 50, 1, dataHora(d.dhEmi, d.cOrgaoAutor, d.dhEmiOffset));
    campo(g, K::tcStr, "HP24", "tpNF", 1, 1, 1, tpNFToStr(d.tpNF));
    campo(g, K::tcStr, "HP25", "IE", 2, 14, 1, d.IE);
    bool full = modelo == "55";
    const TDestinatario& t = d.dest;
    bool shortDest = !t.UF.empty() && (!t.CNPJCPF.empty() || !t.idEstrangeiro.empty());
    if (full || shortDest) {
      XmlElement e = g.addChild("dest");
      campo(e, K::tcStr, "HP27", "UF", 2, 2, 1, t.UF);
      std::string doc = pd::lettersAndDigits(t.CNPJCPF);
      if (!t.idEstrangeiro.empty() || t.UF == "EX") {
        campo(e, K::tcStr, "HP30", "idEstrangeiro", 5, 20, 1, t.idEstrangeiro);
      } else if (doc.size() == 14) {
        campo(e, K::tcStr, "HP28", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
        if (!pd::validarCNPJ(doc)) alerta("HP28", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
      } else {
        campo(e, K::tcStr, "HP29", "CPF", 11, 11, 1, doc, "CPF");
        if (!pd::validarCPF(doc)) alerta("HP29", "CPF", "CPF", "Conteúdo inválido");
      }
      if (full) {
        campo(e, K::tcStr, "HP31", "IE", 2, 14, 0, t.IE);
        campo(e, K::tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
        campo(e, K::tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
        campo(e, K::tcDe2, "HP34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária");
      }
    }
    if (!full) {
      campo(g, K::tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
      campo(g, K::tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
    }
  }

  // The detail groups of the tax-reform events.
  void reforma(XmlElement g, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    auto limit = [&](const char* tag, std::size_t n) { f_.limite("#1", tag, "", n, 990); };
    switch (ev.tpEvento) {
      case E::teCancGenerico:
        campo(g, K::tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        campo(g, K::tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
        campo(g, K::tcStr, "HP22", "tpEventoAut", 6, 6, 1, d.tpEventoAut);
        campo(g, K::tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento);
        break;
      case E::tePagIntegLibCredPresAdq:
        autor(g, d, true);
        campo(g, K::tcStr, "P23", "indQuitacao", 1, 1, 1, "1");
        break;
      case E::teImporALCZFM:
        autor(g, d, false);
        for (const auto& i : d.gConsumoZFM) {
          XmlElement e = itemGroup(g, "gConsumo", i.nItem);
          d2(e, "P25", "vIBS", i.vIBS);
          d2(e, "P26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "P28", "qtde", i.gControleEstoque.qtde);
          u(c, "P29", "unidade", i.gControleEstoque.unidade);
        }
        limit("gConsumo", d.gConsumoZFM.Count());
        break;
      case E::tePerecPerdaRouboFurtoTranspContratFornec:
        autor(g, d, false);
        for (const auto& i : d.gPerecimentoForn) {
          XmlElement e = itemGroup(g, "gPerecimento", i.nItem);
          d2(e, "P25", "vIBS", i.vIBS);
          d2(e, "P26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "P28", "qPerecimento", i.gControleEstoque.qPerecimento);
          u(c, "P29", "uPerecimento", i.gControleEstoque.uPerecimento);
          d2(c, "P31", "vIBS", i.gControleEstoque.vIBS);
          d2(c, "P32", "vCBS", i.gControleEstoque.vCBS);
        }
        limit("gPerecimento", d.gPerecimentoForn.Count());
        break;
      case E::teFornecNaoRealizPagAntec:
        autor(g, d, false);
        for (const auto& i : d.gItemNaoFornecido) {
          XmlElement e = itemGroup(g, "gItemNaoFornecido", i.nItem);
          d2(e, "P24", "vIBS", i.vIBS);
          d2(e, "P25", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "P28", "qNaoFornecida", i.gControleEstoque.qNaoFornecida, 14);
          u(c, "P29", "uNaoFornecida", i.gControleEstoque.uNaoFornecida);
        }
        limit("gItemNaoFornecido", d.gItemNaoFornecido.Count());
        break;
      case E::teAtualizacaoDataPrevisaoEntrega:
        autor(g, d, false);
        campo(g, K::tcDat, "P23", "dPrevEntrega", 10, 10, 1, d.dPrevEntrega);
        break;
      case E::teSolicApropCredPres:
        autor(g, d, true);
        for (const auto& i : d.gCredPres) {
          XmlElement e = itemGroup(g, "gCredPres", i.nItem);
          d2(e, "HP22", "vBC", i.vBC);
          auto grupo = [&](const char* name, const TgIBSgCBS& c) {
            if (c.cCredPres == TcCredPres::cpNenhum) return;
            XmlElement x = e.addChild(name);
            campo(x, K::tcStr, "HP27", "cCredPres", 2, 2, 1, CredPresToStr(c.cCredPres),
                  "Código de Classificação do Crédito Presumido");
            campo(x, K::tcDe2, "HP28", "pCredPres", 1, 7, 1, c.pCredPres);
            campo(x, K::tcDe2, "HP29", "vCredPres", 1, 15, 1, c.vCredPres);
          };
          grupo("gIBS", i.gIBS);
          grupo("gCBS", i.gCBS);
        }
        limit("gCredPres", d.gCredPres.Count());
        break;
      case E::teDestItemConsPessoal:
        autor(g, d, true);
        for (const auto& i : d.gConsumo) {
          XmlElement e = itemGroup(g, "gConsumo", i.nItem);
          d2(e, "HP25", "vIBS", i.vIBS);
          d2(e, "HP26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "HP28", "qConsumo", i.gControleEstoque.qConsumo);
          u(c, "HP29", "uConsumo", i.gControleEstoque.uConsumo);
          XmlElement r = e.addChild("DFeReferenciado");
          campo(r, K::tcStr, "HP31", "chaveAcesso", 1, 44, 1, i.DFeReferenciado.chaveAcesso);
          campo(r, K::tcInt, "HP32", "nItem", 1, 3, 1, i.DFeReferenciado.nItem);
        }
        limit("gConsumo", d.gConsumo.Count());
        break;
      case E::tePerecPerdaRouboFurtoTranspContratAqu:
        autor(g, d, true);
        for (const auto& i : d.gPerecimento) {
          XmlElement e = itemGroup(g, "gPerecimento", i.nItem);
          d2(e, "HP25", "vIBS", i.vIBS);
          d2(e, "HP26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "HP28", "qPerecimento", i.gControleEstoque.qPerecimento);
          u(c, "HP29", "uPerecimento", i.gControleEstoque.uPerecimento);
        }
        limit("gPerecimento", d.gPerecimento.Count());
        break;
      case E::teAceiteDebitoApuracaoNotaCredito:
        autor(g, d, true);
        campo(g, K::tcInt, "P23", "indAceitacao", 1, 2, 1, static_cast<int>(d.indAceitacao));
        break;
      case E::teImobilizacaoItem:
        autor(g, d, true);
        for (const auto& i : d.gImobilizacao) {
          XmlElement e = itemGroup(g, "gImobilizacao", i.nItem);
          d2(e, "HP25", "vIBS", i.vIBS);
          d2(e, "HP26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "HP28", "qImobilizado", i.gControleEstoque.qImobilizado);
          u(c, "HP29", "uImobilizado", i.gControleEstoque.uImobilizado);
        }
        limit("gImobilizacao", d.gImobilizacao.Count());
        break;
      case E::teSolicApropCredCombustivel:
        autor(g, d, true);
        for (const auto& i : d.gConsumoComb) {
          XmlElement e = itemGroup(g, "gConsumoComb", i.nItem);
          d2(e, "HP25", "vIBS", i.vIBS);
          d2(e, "HP26", "vCBS", i.vCBS);
          XmlElement c = e.addChild("gControleEstoque");
          d4(c, "HP28", "qComb", i.gControleEstoque.qComb);
          u(c, "HP29", "uComb", i.gControleEstoque.uComb);
        }
        limit("gConsumoComb", d.gConsumoComb.Count());
        break;
      case E::teSolicApropCredBensServicos:
        autor(g, d, true);
        for (const auto& i : d.gCredito) {
          XmlElement e = itemGroup(g, "gCredito", i.nItem);
          d2(e, "HP25", "vCredIBS", i.vCredIBS);
          d2(e, "HP26", "vCredCBS", i.vCredCBS);
        }
        limit("gCredito", d.gCredito.Count());
        break;
      case E::teManifPedTransfCredIBSSucessao:
      case E::teManifPedTransfCredCBSSucessao:
        autor(g, d, false);
        campo(g, K::tcStr, "P23", "indAceitacao", 1, 1, 1, IndAceitacaoToStr(d.indAceitacao));
        break;
      default: break;
    }
  }

  TEventoNFe& e_;
  NFeWriterImpl f_;
};

bool TEventoNFe::GerarXml() {
  EventoWriterImpl w(*this);
  w.run();
  return true;
}

void TEventoNFe::Assinar(const pd::XmlSigner& signer) {
  XmlElement root = document_.root();
  std::size_t i = 0;
  for (XmlElement ev : root.children("evento")) {
    XmlElement inf = ev.child("infEvento");
    if (!inf || i >= Evento.Count()) break;
    pd::SignatureValues v = signer.sign(document_, ev, inf);
    TSignature& s = Evento[i++].signature;
    s.URI = v.uri;
    s.DigestValue = v.digestValue;
    s.SignatureValue = v.signatureValue;
    s.X509Certificate = v.certificate;
  }
  XmlEnvio = document_.toString(false, false);
}

std::string TEventoNFe::ObterNomeArquivo(TZAZiTipoEvento t) const {
  std::string lote = std::to_string(idLote);
  auto key = [&]() -> std::string {
    if (Evento.empty()) throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    return Evento[0].InfEvento.chNFe;
  };
  switch (t) {
    case E::teCCe: return lote + "-cce.xml";
    case E::teCancelamento:
    case E::teCancSubst: return lote + "-can-eve.xml";
    case E::teManifDestConfirmacao:
    case E::teManifDestCiencia:
    case E::teManifDestDesconhecimento:
    case E::teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case E::teEPECNFe: return key() + "-ped-epec.xml";
    case E::tePedProrrog1:
    case E::tePedProrrog2: return key() + "-ped-prorr.xml";
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2: return key() + "-can-prorr.xml";
    case E::teComprEntregaNFe: return key() + "-comp-entr.xml";
    case E::teCancComprEntregaNFe: return key() + "-can-entr.xml";
    case E::teAtorInteressadoNFe: return key() + "-ator-inter.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  }
}

}  // namespace orvane::dfe::nfe

/*
 * Turns an MDF-e event into its request XML and fills the event list back from an XML or an INI
 * text. GerarXml writes only the first event of the list: it builds the Id, then lets EventoWriter
 * add the common fields, the author and the detail group of the event's type, and the signature
 * when there is one. LerXMLFromString parses through TRetEventoMDFe and appends one event per
 * call, while the INI readers replace the whole list and the batch number. The INI side applies
 * the writer's preferences, such as a foreign id over a CNPJ or CPF, so both must be changed
 * together. Doubtful content is reported through alerta when writing, but refused with an
 * exception when reading an INI.
 */
#include "dfe/mdfe/events/evento.h"

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/mdfe/interchange/fields.h"
#include "dfe/mdfe/messages/respostas.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;
using K = TZAZiTipoCampo;
using EV = TZAZiTipoEvento;

namespace {


// Pads the digits to two and puts the sign in front: 7 gives "07", -5 gives "-05", and 123 stays
// "123".
std::string doisDigitos(int n) {
  std::string s = std::to_string(n < 0 ? -n : n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return (n < 0 ? "-" : "") + s;
}

// A negative number is padded to two digits so that the sign makes the third character: -5 gives
// "-05", while 5 gives "005". Widening to long long lets the smallest int be negated without
// overflow.
std::string tresDigitosEv(int n) {
  if (n < 0) {
    std::string s = std::to_string(-static_cast<long long>(n));
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return "-" + s;
  }
  std::string s = std::to_string(n);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

}  // namespace

// An explicit cOrgao wins; otherwise the first two digits of the key give the code, so a key
// beginning with "35" yields 35. The result is 0 when the key is shorter than two characters or
// does not begin with two digits. The casts to unsigned char are needed because isdigit is
// undefined for negative char values.
int TInfEvento::Orgao() const {
  if (cOrgao != 0) return cOrgao;
  if (chMDFe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chMDFe[0])) ||
      !std::isdigit(static_cast<unsigned char>(chMDFe[1])))
    return 0;
  return (chMDFe[0] - '0') * 10 + (chMDFe[1] - '0');
}

// This text is written to the XML as descEvento, so it is message content rather than a label:
// changing a word or adding an accent changes what is sent. A type without an entry gives an empty
// text.
std::string TInfEvento::DescEvento() const {
  switch (tpEvento) {
    case EV::teCancelamento: return "Cancelamento";
    case EV::teEncerramento: return "Encerramento";
    case EV::teInclusaoCondutor: return "Inclusao Condutor";
    case EV::teInclusaoDFe: return "Inclusao DF-e";
    case EV::tePagamentoOperacao: return "Pagamento Operacao MDF-e";
    case EV::teConfirmaServMDFe: return "Confirmacao Servico Transporte";
    case EV::teAlteracaoPagtoServMDFe: return "Alteracao Pagamento Servico MDFe";
    case EV::teEncerramentoFisco: return "Encerramento Fisco";
    case EV::teRegistroPassagemBRId: return "Registro de Passagem BRId";
    case EV::teCCe: return "Carta de Correcao";
    case EV::teManifDestConfirmacao: return "Confirmacao da Operacao";
    case EV::teManifDestCiencia: return "Ciencia da Operacao";
    case EV::teManifDestDesconhecimento: return "Desconhecimento da Operacao";
    case EV::teManifDestOperNaoRealizada: return "Operacao nao Realizada";
    case EV::teEPEC:
    case EV::teEPECNFe: return "EPEC";
    case EV::teMultiModal: return "Registro Multimodal";
    case EV::teRegistroPassagem: return "Registro de Passagem";
    case EV::teRegistroCTe: return "CT-e Autorizado para NF-e";
    case EV::teRegistroPassagemNFeCancelado: return "Registro de Passagem para NF-e Cancelado";
    case EV::teRegistroPassagemNFeRFID: return "Registro de Passagem para NF-e RFID";
    case EV::teCTeCancelado: return "CT-e Cancelado";
    case EV::teMDFeCancelado:
    case EV::teMDFeCancelado2: return "MDF-e Cancelado";
    case EV::teVistoriaSuframa: return "Vistoria SUFRAMA";
    case EV::teConfInternalizacao: return "Confirmacao de Internalizacao da Mercadoria na SUFRAMA";
    case EV::teCTeAutorizado: return "CT-e Autorizado";
    case EV::teMDFeAutorizado:
    case EV::teMDFeAutorizado2: return "MDF-e Autorizado";
    default: return {};
  }
}

// A type the conversion refuses gives an empty text instead of an exception. GerarXml then builds
// an Id that is too short and reports it there.
std::string TInfEvento::TipoEvento() const {
  try {
    return TipoEventoToStr(tpEvento);
  } catch (const std::exception&) {
    return {};
  }
}

// Wording for people, with accents and capitals, kept apart from DescEvento, whose text goes into
// the XML. A type without an entry gives "Não Definido" here, where DescEvento gives an empty
// text.
std::string TInfEvento::DescricaoTipoEvento(TZAZiTipoEvento t) {
  switch (t) {
    case EV::teCCe: return "CARTA DE CORREÇÃO ELETRÔNICA";
    case EV::teCancelamento: return "CANCELAMENTO DO MDF-e";
    case EV::teManifDestConfirmacao: return "CONFIRMAÇÃO DA OPERAÇÃO";
    case EV::teManifDestCiencia: return "CIÊNCIA DA OPERAÇÃO";
    case EV::teManifDestDesconhecimento: return "DESCONHECIMENTO DA OPERAÇÃO";
    case EV::teManifDestOperNaoRealizada: return "OPERAÇÃO NÃO REALIZADA";
    case EV::teEncerramento: return "ENCERRAMENTO";
    case EV::teEPEC:
    case EV::teEPECNFe: return "EPEC";
    case EV::teInclusaoCondutor: return "INCLUSAO CONDUTOR";
    case EV::teMultiModal: return "REGISTRO MULTIMODAL";
    case EV::teRegistroPassagem: return "REGISTRO DE PASSAGEM";
    case EV::teRegistroPassagemBRId: return "REGISTRO DE PASSAGEM BRId";
    case EV::teRegistroCTe: return "CT-e Autorizado para NF-e";
    case EV::teRegistroPassagemNFeCancelado: return "Registro de Passagem para NF-e Cancelado";
    case EV::teRegistroPassagemNFeRFID: return "Registro de Passagem para NF-e RFID";
    case EV::teCTeCancelado: return "CT-e Cancelado";
    case EV::teMDFeCancelado:
    case EV::teMDFeCancelado2: return "MDF-e Cancelado";
    case EV::teVistoriaSuframa: return "Vistoria SUFRAMA";
    case EV::teConfInternalizacao: return "Confirmacao de Internalizacao da Mercadoria na SUFRAMA";
    case EV::teCTeAutorizado: return "CT-e Autorizado";
    case EV::teMDFeAutorizado:
    case EV::teMDFeAutorizado2: return "MDF-e Autorizado";
    case EV::teInclusaoDFe: return "INCLUSAO DF-e";
    case EV::tePagamentoOperacao: return "Pagamento Operacao MDF-e";
    case EV::teEncerramentoFisco: return "ENCERRAMENTO FISCO";
    case EV::teConfirmaServMDFe: return "Confirmacao Servico Transporte";
    case EV::teAlteracaoPagtoServMDFe: return "Alteracao Pagamento Servico MDFe";
    default: return "Não Definido";
  }
}

// ---- request ----

TEventoMDFe::TEventoMDFe() {
  usarOpcoes(&Opcoes);
  RegistrarMDFe();
}

namespace {

// Writes one event into the document of the TEventoMDFe it is given, using that object's field
// writer and alerts. It holds references only, so both the TEventoMDFe and the list item must
// outlive it; GerarXml uses it as a local for that reason.
class EventoWriter {
 public:
  EventoWriter(TEventoMDFe& w, const TInfEventoCollectionItem& item) : w_(w), item_(item), e_(item.InfEvento) {}

  XmlElement campo(XmlElement p, K k, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& v, std::string_view desc = {}) {
    return w_.campo(p, k, id, tag, min, max, occ, v, desc);
  }

  // Adds the common part of the event. The calls stand in the order the elements take in the XML,
  // and the schema expects a fixed sequence, so a new field has to go in at its own place and not
  // at the end.
  void infEvento(XmlElement root, const std::string& id) {
    XmlElement g = root.addChild("infEvento");
    g.setAttribute("Id", id);
    campo(g, K::tcInt, "HP08", "cOrgao", 1, 2, 1, e_.Orgao());
    campo(g, K::tcStr, "HP09", "tpAmb", 1, 1, 1, TipoAmbienteToStr(e_.tpAmb), "Identificação do Ambiente");
    autor(g);
    campo(g, K::tcStr, "HP12", "chMDFe", 44, 44, 1, e_.chMDFe, "Chave do DFe");
    // The field above checks only the length; this one checks the key itself, so 44 characters
    // that do not form a valid key are reported too.
    if (!pd::validarChaveAcesso(e_.chMDFe)) w_.alerta("HP12", "chMDFe", "", "Chave de MDF-e inválida");
    bool v3 = w_.Versao == "3.00";
    std::string dh = pd::formatDateTimeT(e_.dhEvento);
    if (v3) {
      int org = e_.Orgao();
      // Version 3.00 wants the time with its zone, which is found from the state. 90 and 91 are
      // not state codes, so they take the zone of DF; 35 would go through CUFtoUF. Other versions
      // keep the plain date and time, which is why the length limit below is 25 for them and 50
      // for 3.00.
      std::string uf = (org == 90 || org == 91) ? "DF" : CUFtoUF(org);
      dh = pd::formatDateTimeWithZone(e_.dhEvento, uf, w_.TimeZone);
    }
    campo(g, K::tcStr, "HP13", "dhEvento", 1, v3 ? 50 : 25, 1, dh);
    campo(g, K::tcInt, "HP14", "tpEvento", 6, 6, 1, e_.TipoEvento());
    campo(g, K::tcInt, "HP15", "nSeqEvento", 1, 2, 1, e_.nSeqEvento);
    XmlElement det = g.addChild("detEvento");
    det.setAttribute("versaoEvento", w_.Versao);
    detalhe(det);
  }

  // Writes the author as CNPJ or CPF. The series inside the key, characters 23 to 25, decides how
  // the number is read: 910 to 969 marks an issuer identified by CPF. Without a number in the
  // event, the author is taken from the key itself.
  void autor(XmlElement g) {
    std::string digitos = pd::onlyDigits(e_.CNPJCPF);
    std::string chave = e_.chMDFe;
    int serie = -1;
    // With 25 characters or more the substring is exactly three long, and checked to be digits it
    // can be converted without stoi raising. Otherwise the series stays at -1, outside the CPF
    // range.
    if (chave.size() >= 25) {
      std::string s = chave.substr(22, 3);
      if (s.find_first_not_of("0123456789") == std::string::npos) serie = std::stoi(s);
    }
    bool serieCpf = serie >= 910 && serie <= 969;
    // The issuer's number takes 14 characters of the key from index 6. A CPF fills only the last
    // 11 of them, after three zeros, so it starts at index 9. The same padding is cut from a
    // 14-digit number given for a CPF series: "000" followed by 11 digits becomes just those 11.
    if (digitos.empty())
      digitos = serieCpf ? (chave.size() >= 20 ? chave.substr(9, 11) : "") : (chave.size() >= 20 ? chave.substr(6, 14) : "");
    else if (digitos.size() == 14 && serieCpf)
      digitos = digitos.substr(3);
    // Only 14 digits are written as CNPJ. Anything else, an empty text or a wrong length included,
    // goes out as CPF, where validarCPF decides whether an alert is added.
    if (digitos.size() == 14) {
      campo(g, K::tcStr, "HP10", "CNPJ", 14, 14, 1, digitos, "CNPJ(MF)");
      if (!pd::validarCNPJ(digitos)) w_.alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
      campo(g, K::tcStr, "HP11", "CPF", 11, 11, 1, digitos, "CPF");
      if (!pd::validarCPF(digitos)) w_.alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
  }

  // Two switches on the same type: the first names the group, the second fills it after the fields
  // the groups share. A new event type needs a case in both, and one in DescEvento for its
  // description. A type missing from the first leaves detEvento empty.
  void detalhe(XmlElement det) {
    const TDetEvento& d = e_.detEvento;
    std::string_view grupo;
    switch (e_.tpEvento) {
      case EV::teCancelamento: grupo = "evCancMDFe"; break;
      case EV::teEncerramento: grupo = "evEncMDFe"; break;
      case EV::teInclusaoCondutor: grupo = "evIncCondutorMDFe"; break;
      case EV::teInclusaoDFe: grupo = "evIncDFeMDFe"; break;
      case EV::tePagamentoOperacao: grupo = "evPagtoOperMDFe"; break;
      case EV::teConfirmaServMDFe: grupo = "evConfirmaServMDFe"; break;
      case EV::teAlteracaoPagtoServMDFe: grupo = "evAlteracaoPagtoServMDFe"; break;
      default: return;
    }
    XmlElement g = det.addChild(grupo);
    campo(g, K::tcStr, "EP02", "descEvento", 4, 60, 1, e_.DescEvento());
    // The driver inclusion is the one group written here without a protocol number.
    if (e_.tpEvento != EV::teInclusaoCondutor) campo(g, K::tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    // teConfirmaServMDFe has no case here because its group ends with the description and the
    // protocol already written.
    switch (e_.tpEvento) {
      case EV::teCancelamento: campo(g, K::tcStr, "EP04", "xJust", 15, 255, 1, d.xJust); break;
      case EV::teEncerramento:
        campo(g, K::tcDat, "EP04", "dtEnc", 10, 10, 1, d.dtEnc);
        campo(g, K::tcInt, "EP05", "cUF", 2, 2, 1, d.cUF);
        campo(g, K::tcInt, "EP06", "cMun", 7, 7, 1, d.cMun);
        // Written only for yes; a no is expressed by leaving the element out.
        if (d.indEncPorTerceiro == TIndicador::tiSim) campo(g, K::tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, "1");
        break;
      case EV::teInclusaoCondutor: {
        XmlElement c = g.addChild("condutor");
        campo(c, K::tcStr, "EP04", "xNome", 1, 60, 1, d.xNome);
        campo(c, K::tcStr, "EP05", "CPF", 11, 11, 1, d.CPF);
        break;
      }
      case EV::teInclusaoDFe:
        campo(g, K::tcInt, "HP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega);
        campo(g, K::tcStr, "HP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega);
        for (const auto& i : d.infDoc) {
          XmlElement e = g.addChild("infDoc");
          campo(e, K::tcInt, "HP07", "cMunDescarga", 7, 7, 1, i.cMunDescarga);
          campo(e, K::tcStr, "HP08", "xMunDescarga", 2, 60, 1, i.xMunDescarga);
          campo(e, K::tcStr, "HP09", "chNFe", 44, 44, 1, i.chNFe);
        }
        // The count is checked after the loop, so the items past 990 are already in the XML when
        // the excess is reported.
        w_.limite("#1", "infDoc", "", d.infDoc.Count(), 990);
        // The groups the detail wants at least once are named when missing, not left for
        // the schema check to refuse in words of its own.
        if (d.infDoc.Count() == 0) w_.alerta("#1", "infDoc", "Documentos incluídos", "Nenhum valor informado");
        break;
      case EV::tePagamentoOperacao: {
        XmlElement v = g.addChild("infViagens");
        campo(v, K::tcInt, "EP04", "qtdViagens", 5, 5, 1, d.infViagens.qtdViagens);
        campo(v, K::tcInt, "EP04", "nroViagem", 5, 5, 1, d.infViagens.nroViagem);
        pagamentos(g);
        break;
      }
      case EV::teAlteracaoPagtoServMDFe: pagamentos(g); break;
      default: break;
    }
  }

  // The payment groups, shared by the transport operation payment and the change of payment
  // events. For each payment it writes who is paid, the components, the totals, the installments,
  // and the bank data last.
  void pagamentos(XmlElement g) {
    const TinfPagCollection& l = e_.detEvento.infPag;
    for (const auto& p : l) {
      XmlElement e = g.addChild("infPag");
      campo(e, K::tcStr, "HP07", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome");
      // A foreign id takes precedence: when it is filled, CNPJCPF is not written even if it also
      // holds a value.
      if (!p.idEstrangeiro.empty())
        campo(e, K::tcStr, "HP07", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
      else
        cnpjCpf(e, p.CNPJCPF);
      for (const auto& c : p.Comp) {
        XmlElement ce = e.addChild("Comp");
        campo(ce, K::tcStr, "HP07", "tpComp", 2, 2, 1, TpCompMDFeToStr(c.tpComp),
              "Tipo de Componente de Pagamento do Frete");
        campo(ce, K::tcDe2, "HP08", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete");
        campo(ce, K::tcStr, "HP09", "xComp", 2, 60, 0, c.xComp,
              "Descrição do Componente de Pagamento do Frete (Outros)");
      }
      w_.limite("#1", "Comp", "", p.Comp.Count(), 990);
      // Each payment needs at least one component, so the check is made per payment, inside the
      // loop; the one for the payments themselves comes after it.
      if (p.Comp.Count() == 0)
        w_.alerta("#1", "Comp", "Componentes do Pagamento do Frete", "Nenhum valor informado");
      campo(e, K::tcDe2, "HP08", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
      campo(e, K::tcStr, "HP09", "indPag", 1, 1, 1, IndPagMDFeToStr(p.indPag), "Indicador da forma de pagamento");
      campo(e, K::tcDe2, "HP08", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento");
      if (p.indAntecipaAdiant == TIndicador::tiSim) campo(e, K::tcStr, "HP08", "indAntecipaAdiant", 1, 1, 1, "1");
      // Installments are written for payment in installments only. With another indPag, items
      // still in infPrazo are left out of the XML.
      if (p.indPag == TIndPag::ipPrazo) {
        for (const auto& pr : p.infPrazo) {
          XmlElement pe = e.addChild("infPrazo");
          // The installment number has a fixed width of three, so 1 has to be written as "001".
          campo(pe, K::tcStr, "HP07", "nParcela", 3, 3, 1, tresDigitosEv(pr.nParcela), "Numero da Parcela");
          campo(pe, K::tcDat, "HP08", "dVenc", 10, 10, 1, pr.dVenc, "Data de vencimento");
          campo(pe, K::tcDe2, "HP09", "vParcela", 1, 15, 1, pr.vParcela, "Valor da Parcela");
        }
        w_.limite("#1", "infPrazo", "", p.infPrazo.Count(), 990);
      }
      campo(e, K::tcStr, "HP08", "tpAntecip", 1, 1, 0, TpAntecipMDFeToStr(p.tpAntecip),
            "Tipo de Permissão de Antecipação das parcelas");
      // The bank group carries one way of paying: the PIX key if there is one, else the CNPJIPEF,
      // else bank and agency. The last branch also runs when nothing is filled, so the missing
      // bank fields are handled by campo. lerIni chooses in the same order.
      XmlElement b = e.addChild("infBanc");
      if (!p.infBanc.PIX.empty()) {
        campo(b, K::tcStr, "HP19", "PIX", 2, 60, 1, p.infBanc.PIX);
      } else if (!p.infBanc.CNPJIPEF.empty()) {
        campo(b, K::tcStr, "HP19", "CNPJIPEF", 14, 14, 1, p.infBanc.CNPJIPEF,
              "CNPJ da Instituição de pagamento Eletrônico do Frete");
      } else {
        campo(b, K::tcStr, "HP19", "codBanco", 3, 5, 1, p.infBanc.codBanco, "Código do Banco");
        campo(b, K::tcStr, "HP19", "codAgencia", 1, 10, 1, p.infBanc.codAgencia, "Código da Agência");
      }
    }
    w_.limite("#1", "infPag", "", l.Count(), 990);
    if (l.Count() == 0) w_.alerta("#1", "infPag", "Informações do Pagamento do Frete", "Nenhum valor informado");
  }

  // The length decides the kind. One to 11 characters are padded with zeros to a CPF, so
  // "1234567890" becomes "01234567890"; longer values are padded to a 14-character CNPJ, or cut to
  // 14 when they exceed it. An empty text takes the CNPJ branch and is filled with zeros. Letters
  // are kept, only punctuation is dropped, and the result is checked after padding.
  void cnpjCpf(XmlElement g, const std::string& valor) {
    std::string v = pd::lettersAndDigits(core::trimControl(valor));
    if (!v.empty() && v.size() <= 11) {
      v.insert(0, 11 - v.size(), '0');
      campo(g, K::tcStr, "EP12", "CPF", 0, 11, 1, v);
      if (!pd::validarCPF(v)) w_.alerta("EP12", "CPF", "CPF", "Conteúdo inválido");
    } else {
      if (v.size() > 14) v.resize(14);
      else v.insert(0, 14 - v.size(), '0');
      campo(g, K::tcStr, "EP11", "CNPJ", 0, 14, 1, v);
      if (!pd::validarCNPJ(v)) w_.alerta("EP11", "CNPJ", "CNPJ", "Conteúdo inválido");
    }
  }

  void assinatura(XmlElement root) {
    const TSignature& s = item_.signature;
    blocoAssinatura(root, assinaturaDe(s));
  }

 private:
  TEventoMDFe& w_;
  const TInfEventoCollectionItem& item_;
  const TInfEvento& e_;
};

}  // namespace

// Builds the XML of the first event only, so the list must hold one before the call. The alerts
// and the document of the previous run are cleared first, as the object is reused between events,
// and the result is left in XmlEnvio.
bool TEventoMDFe::GerarXml() {
  TInfEventoCollectionItem& item = Evento.Items(0);
  clearAlerts();
  document_.clear();
  TInfEvento& e = item.InfEvento;
  // The Id is "ID" plus the 6-digit type, the 44-digit key and the 2-digit sequence: 2 + 6 + 44 +
  // 2 = 54 characters. Fewer than 54 means the type has no code or the key is incomplete. For a
  // cancellation it starts with "ID110111" and ends with "01" for the first one.
  e.Id = "ID" + e.TipoEvento() + pd::onlyDigits(e.chMDFe) + doisDigitos(e.nSeqEvento);
  if (e.Id.size() < 54) alerta("HP07", "ID", "", "ID de Evento inválido");
  XmlElement root = document_.createRoot("eventoMDFe", kMDFeNamespace);
  root.setAttribute("versao", Versao);
  EventoWriter ew(*this, item);
  ew.infEvento(root, e.Id);
  // The signature block is written only once the item carries one, recognised by its URI; before
  // signing, the same call gives the unsigned request.
  if (!item.signature.URI.empty()) ew.assinatura(root);
  std::string xml = document_.toString(false);
  // Carriage returns and line feeds are taken out wherever they stand, so XmlEnvio is a single
  // line. It is the text to sign and send, since a break added or removed after signing could
  // invalidate the signature.
  std::string limpo;
  limpo.reserve(xml.size());
  for (char c : xml)
    if (c != '\r' && c != '\n') limpo += c;
  XmlEnvio = limpo;
  return true;
}

// The name comes from the key of the first event and from the type passed in, not from the type
// stored in the event. The two inclusion types share the suffix "-inc-eve.xml". A type without a
// name of its own raises, so a new event type needs a case here as well.
std::string TEventoMDFe::ObterNomeArquivo(TZAZiTipoEvento tipo) const {
  const std::string& chave = Evento.Items(0).InfEvento.chMDFe;
  switch (tipo) {
    case EV::teCancelamento: return chave + "-can-eve.xml";
    case EV::teEncerramento: return chave + "-ped-eve.xml";
    case EV::teInclusaoCondutor:
    case EV::teInclusaoDFe: return chave + "-inc-eve.xml";
    case EV::tePagamentoOperacao: return chave + "-pag-eve.xml";
    case EV::teConfirmaServMDFe: return chave + "-ser-eve.xml";
    case EV::teAlteracaoPagtoServMDFe: return chave + "-alt-eve.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  }
}

// ---- reading event documents ----

bool TEventoMDFe::LerXMLFromString(const std::string& xml) {
  TRetEventoMDFe r;
  r.XmlRetorno = xml;
  if (!r.LerXml()) return false;
  TInfEventoCollectionItem& item = Evento.New();
  item.XML = xml;
  item.InfEvento = r.InfEvento;
  // Stored through Orgao(), so an event read without its own code takes the one in the first two
  // digits of its key.
  item.InfEvento.cOrgao = r.InfEvento.Orgao();
  item.signature = r.signature;
  // Only the first answer is kept with the event; an event document with no answer leaves
  // RetInfEvento as New() made it.
  if (r.retEvento.Count() > 0) item.RetInfEvento = r.retEvento.Items(0);
  return true;
}

bool TEventoMDFe::LerXML(const std::filesystem::path& file) {
  // A file larger than any XML read from outside is never loaded.
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // The size is checked before the file is opened. The error_code overload reports a missing file
  // through ec instead of raising, so a file that is missing, too large or cannot be opened gives
  // the same false as a text that does not parse.
  if (ec || size > pd::ParseLimits{}.maxBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  return LerXMLFromString(s.str());
}

// ---- INI ----

namespace {

// The three-digit numbers of the section names: 1 gives "001" and 12 gives "012". A number of four
// digits is not cut, and the list limits of 999 and 990 keep the sections within three.
std::string tres(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}
// Included documents are numbered with four digits, unlike the other lists: the first one is
// infDoc0001.
std::string quatro(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

// Numbers refuse a value that is none, naming "[section] key": a damaged text is
// never read as zero.
int inteiro(const TIniFile& ini, const std::string& sec, std::string_view key, int def) {
  return interchange::ini::integerAt(ini, sec, key, def);
}

double decimal(const TIniFile& ini, const std::string& sec, std::string_view key) {
  return interchange::ini::number(ini.ReadString(sec, key, ""), 0, "[" + sec + "] " + std::string(key));
}

// An empty text or "0" means no date and gives a default DateTime. The form with a time is tried
// first so that the time is kept; a bare date is accepted next, and any other text is refused with
// its section and key, not turned into an empty date.
DateTime data(const TIniFile& ini, const std::string& sec, std::string_view key) {
  std::string t = core::trimControl(ini.ReadString(sec, key, ""));
  if (t.empty() || t == "0") return {};
  DateTime dt;
  if (core::parseDateTimeText(t, dt)) return dt;
  core::Date d;
  if (core::parseDateText(t, d)) return DateTime::fromCivil(d.civil().year, d.civil().month, d.civil().day);
  throw EZAZiException("Data inválida em [" + sec + "] " + std::string(key) + ": \"" + t + "\"");
}

// A code outside its table refuses the text naming "[section] key"; an absent or empty
// key takes `def` (a text of the table), or, with no default, what the conversion gives
// for nothing.
template <class E>
E codigo(const TIniFile& ini, const std::string& sec, std::string_view key, const char* def,
         E (*conv)(bool&, std::string_view)) {
  std::string t = core::trimControl(ini.ReadString(sec, key, ""));
  bool ok = false;
  // With a null default an empty text goes straight to the conversion and its `ok` is not looked
  // at. A default that is given goes through the same check as a value read from the file, so it
  // has to be a code the conversion accepts.
  if (t.empty() && !def) return conv(ok, t);
  if (t.empty()) t = def;
  E v = conv(ok, t);
  if (!ok) throw EZAZiException("Código desconhecido em [" + sec + "] " + std::string(key) + ": \"" + t + "\"");
  return v;
}

// Yes/no flags as the manifest's own INI takes them: "S" or "1" yes, "N", "0" or empty
// no, anything else refused naming its place.
TIndicador indicador(const TIniFile& ini, const std::string& sec, std::string_view key) {
  try {
    return interchange::readFlag(ini.ReadString(sec, key, ""));
  } catch (const std::exception& e) {
    // Raises the error again with the section and key in front, so the user can find the value;
    // readFlag sees only the value and cannot name its place.
    dfe::interchange::ini::refusedAt(e, "[" + sec + "] " + std::string(key));
  }
}

// A list of the text longer than the request admits (the writer's occurrence limit)
// refuses the text, naming the section past it: a text of millions of bare sections
// would otherwise hold an item for each.
void alemDoLimite(const std::string& secao, int n, int max) {
  // The count starts at 1 and the maximum itself is allowed: with 990, item 990 passes and item
  // 991 is refused. Callers check before New(), so no item past the limit is created.
  if (n > max)
    throw EZAZiException("A seção [" + secao + "] passa do limite de " + std::to_string(max) + " ocorrências.");
}

// A section without the key that opens its item (a payment's CNPJCPF or idEstrangeiro,
// an included document's chNFe) ends its list only when nothing follows: one that still
// holds values, or a next item after it, would be dropped unread and the event sent
// without it.
void fimDaLista(const TIniFile& ini, const std::string& secao, const std::string& chave, const std::string& item,
                const std::string& seguinte) {
  // Blank values do not count, so a section whose keys are all empty may still end the list.
  for (const std::string& k : ini.Keys(secao))
    if (!core::trimControl(ini.ReadString(secao, k, "")).empty())
      throw EZAZiException("A seção [" + secao + "] tem valores mas não tem " + chave + ", que abre cada " + item +
                           "; o " + item + " não seria lido.");
  // Looks one number ahead: infDoc0002 without chNFe is refused when infDoc0003 exists.
  if (ini.HasSection(seguinte))
    throw EZAZiException("A seção [" + secao + "] não tem " + chave + " e a lista continua em [" + seguinte +
                         "]; os itens depois dela não seriam lidos.");
}

// A list that ended at `fim` (a missing or "FIM" member) after at least one member,
// with a member numbered past it that still holds its opening key: that member and those
// after it would be dropped unread and the event sent short of them.
void depoisDoFim(const TIniFile& ini, const std::string& prefixo, int fim, const std::string& chave) {
  // When the list ended at its first member nothing was read, so there is no sequence to compare
  // with. Otherwise, with EVENTO001 read and EVENTO002 missing, `fim` is 2 and an EVENTO003 that
  // holds its key is refused.
  if (fim <= 1) return;
  for (const std::string& nome : ini.Sections()) {
    // Only names made of the prefix and exactly three more characters belong to the list. This
    // keeps out the plain "EVENTO" section and the longer names of nested lists, and with the
    // digit check below it keeps stoi within range.
    if (nome.size() != prefixo.size() + 3 || !core::startsWithIgnoreCase(nome, prefixo)) continue;
    const std::string n = nome.substr(prefixo.size());
    if (n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) <= fim) continue;
    const std::string v = core::trimControl(ini.ReadString(nome, chave, ""));
    // A later section that is blank or itself says "FIM" holds nothing to lose, so it is passed
    // over.
    if (v.empty() || v == "FIM") continue;
    throw EZAZiException("A seção [" + nome + "] vem depois do fim da lista em [" + prefixo + tres(fim) +
                         "]; o grupo " + prefixo + " do texto não segue em sequência.");
  }
}

// Declared ahead because lerIniInteiro, which every INI read goes through, stands before it.
void lerIni(TEventoMDFe& ev, const TIniFile& ini);

// A fault anywhere in the text refuses it whole: the list and the batch number stay as
// they were before the call.
void lerIniInteiro(TEventoMDFe& ev, const TIniFile& ini) {
  // Read aside, so that a refused text leaves the events and the batch number as they
  // were; only a text read whole replaces them.
  TEventoMDFe lido;
  lerIni(lido, ini);
  // Only the events and the batch number are carried over, so the version, options and other
  // settings of the caller's object stay as they were.
  ev.Evento = std::move(lido.Evento);
  ev.idLote = lido.idLote;
}

void lerIni(TEventoMDFe& ev, const TIniFile& ini) {
  ev.Evento.Clear();
  // The batch number is in the unnumbered EVENTO section, while the events themselves are in
  // EVENTO001 onwards.
  ev.idLote = inteiro(ini, "EVENTO", "idLote", 0);
  for (int n = 1;; ++n) {
    std::string sec = "EVENTO" + tres(n);
    std::string chave = core::trimControl(ini.ReadString(sec, "chMDFe", ""));
    // A missing section reads as an empty key, so the end of the numbering and an explicit "FIM"
    // both stop here.
    if (chave.empty() || chave == "FIM") {
      depoisDoFim(ini, "EVENTO", n, "chMDFe");
      break;
    }
    alemDoLimite(sec, n, 999);
    TInfEvento& e = ev.Evento.New().InfEvento;
    e.chMDFe = chave;
    e.cOrgao = inteiro(ini, sec, "cOrgao", 0);
    e.CNPJCPF = ini.ReadString(sec, "CNPJCPF", "");
    e.dhEvento = data(ini, sec, "dhEvento");
    e.tpEvento = codigo(ini, sec, "tpEvento", nullptr, StrToTpEventoMDFe);
    e.nSeqEvento = inteiro(ini, sec, "nSeqEvento", 1);
    TDetEvento& d = e.detEvento;
    d.xJust = ini.ReadString(sec, "xJust", "");
    d.nProt = ini.ReadString(sec, "nProt", "");
    d.dtEnc = data(ini, sec, "dtEnc");
    d.cUF = inteiro(ini, sec, "cUF", 0);
    d.cMun = inteiro(ini, sec, "cMun", 0);
    d.xNome = ini.ReadString(sec, "xNome", "");
    d.CPF = ini.ReadString(sec, "CPF", "");
    d.indEncPorTerceiro = indicador(ini, sec, "indEncPorTerceiro");
    d.cMunCarrega = inteiro(ini, sec, "cMunCarrega", 0);
    d.xMunCarrega = ini.ReadString(sec, "xMunCarrega", "");

    // Each event's details in sections numbered after the event (infDoc0010001,
    // infViagens001, infPag001001 and their parts); a text without them gives every
    // event the unnumbered sections, as older texts do.
    std::string ev = tres(n);
    // Within the rest of this loop `ev` is the event's number as text, hiding the TEventoMDFe
    // parameter. The helper gives that number when the first numbered section exists, else an
    // empty text, which leads to the unnumbered names. The choice is made per event and per kind:
    // event 2 may have its own infDoc0020001 and still share infPag001.
    auto own = [&](const std::string& first) { return ini.HasSection(first) ? ev : std::string(); };
    std::string evDoc = own("infDoc" + ev + quatro(1));
    std::string evViag = own("infViagens" + ev);
    std::string evPag = own("infPag" + ev + tres(1));
    d.infDoc.Clear();
    for (int m = 1;; ++m) {
      std::string s = "infDoc" + evDoc + quatro(m);
      std::string ch = core::trimControl(ini.ReadString(s, "chNFe", ""));
      // An explicit "FIM" is a deliberate end and is taken without further checks; a missing key
      // may be a mistake, so fimDaLista looks for values about to be lost.
      if (ch == "FIM") break;
      if (ch.empty()) {
        fimDaLista(ini, s, "chNFe", "documento", "infDoc" + evDoc + quatro(m + 1));
        break;
      }
      alemDoLimite(s, m, 990);
      auto& i = d.infDoc.New();
      i.chNFe = ch;
      i.cMunDescarga = inteiro(ini, s, "cMunDescarga", 0);
      i.xMunDescarga = ini.ReadString(s, "xMunDescarga", "");
    }
    if (ini.HasSection("infViagens" + evViag)) {
      d.infViagens.qtdViagens = inteiro(ini, "infViagens" + evViag, "qtdViagens", 0);
      d.infViagens.nroViagem = inteiro(ini, "infViagens" + evViag, "nroViagem", 0);
    }
    // The payments are read only if the first section is there; unlike the documents, the list is
    // cleared inside this test.
    if (ini.HasSection("infPag" + evPag + tres(1))) {
      d.infPag.Clear();
      for (int p = 1;; ++p) {
        std::string s = "infPag" + evPag + tres(p);
        // The presence of either key opens a payment, even with a blank value, so a payment whose
        // document was left empty is still read and can be reported when written.
        bool temDoc = ini.HasKey(s, "CNPJCPF"), temEst = ini.HasKey(s, "idEstrangeiro");
        if (!temDoc && !temEst) {
          fimDaLista(ini, s, "CNPJCPF nem idEstrangeiro", "pagamento", "infPag" + evPag + tres(p + 1));
          break;
        }
        // The foreign id counts first when it is not blank, and the end mark "FIM" may be in
        // whichever of the two keys is used.
        std::string v = temEst && !ini.ReadString(s, "idEstrangeiro", "").empty() ? ini.ReadString(s, "idEstrangeiro", "")
                                                                                   : ini.ReadString(s, "CNPJCPF", "");
        if (v == "FIM") {
          // Checked for both keys, because a payment after the end may open with either one.
          depoisDoFim(ini, "infPag" + evPag, p, "CNPJCPF");
          depoisDoFim(ini, "infPag" + evPag, p, "idEstrangeiro");
          break;
        }
        alemDoLimite(s, p, 990);
        auto& pg = d.infPag.New();
        pg.xNome = ini.ReadString(s, "xNome", "");
        pg.idEstrangeiro = ini.ReadString(s, "idEstrangeiro", "");
        // CNPJCPF is read only without a foreign id, the same precedence the writer uses.
        if (pg.idEstrangeiro.empty()) pg.CNPJCPF = ini.ReadString(s, "CNPJCPF", "");
        pg.vContrato = decimal(ini, s, "vContrato");
        pg.vAdiant = decimal(ini, s, "vAdiant");
        pg.indPag = codigo(ini, s, "indPag", "0", StrToIndPagMDFe);
        pg.indAntecipaAdiant = indicador(ini, s, "indAntecipaAdiant");
        pg.tpAntecip = codigo(ini, s, "tpAntecip", "", StrToTpAntecipMDFe);
        for (int c = 1;; ++c) {
          // The name joins event, payment and component: event 1, payment 2, component 3 is
          // Comp001002003, or Comp002003 in the unnumbered form. The infPrazo sections follow the
          // same scheme.
          std::string cs = "Comp" + evPag + tres(p) + tres(c);
          std::string vc = ini.ReadString(cs, "vComp", "FIM");
          // A component without vComp ends the list just as "FIM" does, so the value has to be
          // present even when the other keys are filled.
          if (!ini.HasKey(cs, "vComp") || vc == "FIM") {
            // The prefix includes the event and the payment, so only later components of this same
            // payment are searched.
            depoisDoFim(ini, "Comp" + evPag + tres(p), c, "vComp");
            break;
          }
          alemDoLimite(cs, c, 990);
          auto& comp = pg.Comp.New();
          comp.tpComp = codigo(ini, cs, "tpComp", "01", StrToTpCompMDFe);
          comp.vComp = decimal(ini, cs, "vComp");
          comp.xComp = ini.ReadString(cs, "xComp", "");
        }
        // Installments are read only for payment in installments, as the writer writes them; for
        // another indPag their sections are ignored. indPag must therefore be read before this
        // point.
        if (pg.indPag == TIndPag::ipPrazo)
          for (int i = 1;; ++i) {
            std::string ps = "infPrazo" + evPag + tres(p) + tres(i);
            if (!ini.HasKey(ps, "vParcela") || ini.ReadString(ps, "vParcela", "") == "FIM") {
              depoisDoFim(ini, "infPrazo" + evPag + tres(p), i, "vParcela");
              break;
            }
            alemDoLimite(ps, i, 990);
            auto& pr = pg.infPrazo.New();
            pr.nParcela = inteiro(ini, ps, "nParcela", 1);
            pr.dVenc = data(ini, ps, "dVenc");
            pr.vParcela = decimal(ini, ps, "vParcela");
          }
        std::string bs = "infBanc" + evPag + tres(p);
        // One bank section per payment, without a counter of its own: infBanc001002 belongs to
        // payment 2 of event 1. The later keys are read only while the earlier ones are blank, so
        // a payment keeps a single way of being paid.
        if (ini.HasSection(bs)) {
          pg.infBanc.PIX = ini.ReadString(bs, "PIX", "");
          if (pg.infBanc.PIX.empty()) pg.infBanc.CNPJIPEF = ini.ReadString(bs, "CNPJIPEF", "");
          if (pg.infBanc.PIX.empty() && pg.infBanc.CNPJIPEF.empty()) {
            pg.infBanc.codBanco = ini.ReadString(bs, "codBanco", "");
            pg.infBanc.codAgencia = ini.ReadString(bs, "codAgencia", "");
          }
        }
      }
    }
  }
}

}  // namespace

bool TEventoMDFe::LerFromIni(const std::string& iniText) {
  // A quick look for the three characters no usable INI text lacks. It catches, for example, a
  // file name passed in place of the text, which would otherwise read as a batch with no events.
  if (iniText.find('[') == std::string::npos || iniText.find(']') == std::string::npos ||
      iniText.find('=') == std::string::npos)
    throw EZAZiException("String INI informada não é válida.");
  // Goes through lerIniInteiro rather than lerIni, so an exception halfway leaves this object's
  // events and batch number unchanged.
  lerIniInteiro(*this, TIniFile::fromText(iniText, true));
  return true;
}

bool TEventoMDFe::LerFromIniArquivo(const std::filesystem::path& file) {
  // A missing file raises here, naming the path, whereas LerXML answers false for one.
  if (!std::filesystem::exists(file)) throw EZAZiException("Arquivo: " + file.string() + " não encontrado.");
  // The file's text is held to what the text itself must be: one that is no INI (an
  // XML, a damaged copy) is refused, not read as a batch of no events.
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  // The limit is 64 × 1,048,576 = 67,108,864 bytes; the text then passes the same checks as one
  // given directly.
  return LerFromIni(leitura::TextoDoArquivo(file, kMaxBytes, "um arquivo INI"));
}

}  // namespace orvane::dfe::mdfe

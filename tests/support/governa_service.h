/*
 * Each request that the local HTTPS server receives goes through one handler, which checks the
 * HTTP form, the SOAP envelope, the action and the escaped argument, then parses the message
 * inside and compares its identification. Only then is it dispatched to the batch, query or
 * cancellation method, which reads or changes the municipal ledger and wraps its result as the
 * text of a SOAP response. Failures of the envelope come back as SOAP faults, while refusals of
 * the business content come back as ordinary answers with a flag and a reason. One mutex is held
 * for the whole of a request, so the ledger and the recorded lists change one request at a time,
 * and the accessors copy those lists under the same mutex.
 */
#pragma once
// A local Governa NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate (it records whether one came). Each call is a SOAP
// 1.1 operation of the namespace "http://tempuri.org/" whose SOAPAction is that
// namespace followed by the operation, the message escaped in "pArquivoXML" and carrying
// the registration, file version and access key it was told. What it issued lives in
// the municipal ledger of its state folder under the registration (a restart on that
// folder forgets nothing). Each RPS of a batch is issued once ("V" with its NFS-e number
// and code); an RPS outside the layout's schema (written from its element tables), a
// repeated RPS number, or a taker without a name, is flagged "N" with its reason. The
// RPS query answers an issued note of that code, "N" otherwise; a cancellation marks one
// of the registration's notes cancelled and flags a second one, or one never issued,
// "N". The layout flags a refusal with no code of its own: the kit's code heads the text.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace governaservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// Looks only at the direct child of that name. A null element, a missing child and an empty child
// all give the same empty string, so callers can chain lookups without testing each step, but
// cannot tell absent from blank.
inline std::string gvsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoGoverna {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoGoverna(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 901) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    // The handler captures this object's address, so the service has to stay where it was built
    // for as long as the server lives. It is created in the body, after the ledger and the other
    // members exist.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/governa/ws.asmx"); }
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  // These three are compared as exact text with what each message carries, so "04567" does not
  // match "4567". The registration is also the key under which notes are issued and looked up:
  // after changing it, notes issued under the earlier value are no longer found.
  std::string inscricao = "4567";
  std::string versaoArquivo = "3";
  std::string chave = "CHAVE-1";

  // Batches answered with neither results nor validation.
  void lotesSemResultado(bool v) { loteSemResultado_ = v; }
  // Holds the unescaped messages, added once the envelope checks pass but before the message
  // itself is parsed. A malformed message is therefore listed, while a request refused for its
  // SOAPAction is not.
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  // One entry for each RPS examined, in the order received, including those flagged "N"; a taker
  // without a name leaves an empty string. A batch answered without results adds nothing.
  std::vector<std::string> tomadores() const {
    std::lock_guard<std::mutex> l(m_);
    return tomadores_;
  }
  // Counts requests that came with a certificate, not distinct certificates. The count is taken
  // before the other checks, so refused requests are included.
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  // The refusal's text, headed by its code.
  static std::string ocorrencia(const municipal::Recusa& r) { return r.codigo + " - " + r.mensagem; }

  // The document travels as text, so it is escaped once more here although its own texts are
  // already escaped: a reason with "&" is "&amp;" in the document and "&amp;amp;" on the wire. The
  // caller unescapes the Result and parses it as a second document. The operation name is used as
  // a tag, so it must be a valid element name.
  static nt::Reply responder(const std::string& op, const std::string& doc) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                           op + "Response xmlns=\"http://tempuri.org/\"><" + op + "Result>" + pd::escapeXml(doc) +
                           "</" + op + "Result></" + op + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  // Used when the request cannot be taken as a call of a known operation. A refusal that belongs
  // to the layout goes through responder with status 200 instead.
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                       "<faultcode>soap:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  // The flag is fixed at "N", so this builds refusals only; the accepted batch writes its own "V"
  // block. The text is escaped here and must be passed raw, while the element name is inserted as
  // it is.
  static std::string validacao(const std::string& elemento, const std::string& texto) {
    return "<" + elemento + "><tsFlgEtt>N</tsFlgEtt><tsDesOco>" + pd::escapeXml(texto) + "</tsDesOco></" + elemento + ">";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the answer is built, so looking up an RPS and issuing its note cannot interleave
    // with another request. The mutex is not recursive: nothing called from here may use the
    // public accessors that lock it.
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    // Only the start of the type is compared, so "text/xml; charset=utf-8" passes; a missing
    // header becomes an empty string and is refused.
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return falha("POST text/xml esperado");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    // A root that is not an Envelope, a missing Body and an empty Body all end as a null
    // operation, which the single test below refuses.
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != "http://tempuri.org/") return falha("Operacao fora do namespace");
    // SOAP 1.1 clients normally send the action between quotes. Removing them makes the quoted and
    // the bare form compare equal with the namespace followed by the element's name.
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    if (acao != "http://tempuri.org/" + op.name()) return falha("SOAPAction " + acao);
    pd::XmlElement arq = op.child("pArquivoXML");
    // A child element here means that the message was embedded as XML instead of as escaped text;
    // it is refused because only the text is read below.
    if (!arq || arq.firstChild()) return falha("pArquivoXML sem escape");
    mensagens_.push_back(arq.text());
    pd::XmlDocument d;
    try {
      // Second parse: the text of the argument, already unescaped by the first one, is a whole
      // document of its own.
      d = pd::XmlDocument::parseUntrusted(arq.text());
    } catch (const std::exception& e) {
      return falha(std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    const std::string nome = op.name();
    // The last choice is also the default, so an unknown operation takes the cancellation's
    // element names here.
    const char* valida = nome == "RecepcionarLoteRps"              ? "tcValidaLoteRps"
                         : nome == "RecepcionarConsultaRPS"       ? "tcValidaConsultaRPS"
                                                                  : "tcValidaLoteCancelamento";
    const char* retorno = nome == "RecepcionarLoteRps"              ? "tcRetornoLoteRps"
                          : nome == "RecepcionarConsultaRPS"       ? "tcRetornoConsultaRPS"
                                                                   : "tcRetornoLoteCancelamento";
    // Checked before the dispatch, so the three methods can use the registration as the ledger key
    // without comparing it again. It also comes before the operation is known to be valid: an
    // unknown operation with a wrong key gets this refusal, and only with the right identification
    // does it reach the fault at the end.
    if (gvsTexto(raiz, "tsCodCadBic") != inscricao || gvsTexto(raiz, "tsVrsArq") != versaoArquivo ||
        gvsTexto(raiz, "tsChvAcs") != chave)
      return responder(nome, std::string("<") + retorno + ">" + validacao(valida, "Identificacao invalida") + "</" +
                                 retorno + ">");
    // Operation and root element must agree. A "tcConsultaRPS" sent to "RecepcionarLoteRps"
    // matches none of these lines and ends in the fault.
    if (nome == "RecepcionarLoteRps" && raiz.name() == "tcLoteRps") return lote(raiz);
    if (nome == "RecepcionarConsultaRPS" && raiz.name() == "tcConsultaRPS") return consulta(raiz);
    if (nome == "RecepcionarLoteNotasCanceladas" && raiz.name() == "tcLoteCancelamento") return cancelamento(raiz);
    return falha("Mensagem " + raiz.name() + " em " + nome);
  }

  // The schema of the layout's "tcRps", from its element tables (every element written,
  // also when empty; decimals with a comma).
  static const std::string& esquema() {
    // Element order matters, as these are sequences. After the rate comes either the "tsRegRec"
    // group or the "tsFrmTrb" group, and the first allows month and year before the issue date, or
    // the date followed by year and month. The "tsEstServ" group is present whole or absent whole.
    // "tDec" takes an empty text or exactly two decimals after a comma: "1234,50" passes,
    // "1234.50" and "1234,5" fail. "tcItensRps" is required but may hold no item.
    static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="tDec"><xs:restriction base="xs:string"><xs:pattern value="(-?[0-9]{1,13},[0-9]{2})?"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t2"><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t4"><xs:restriction base="xs:string"><xs:maxLength value="4"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tData"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{8}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t100"><xs:restriction base="xs:string"><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t1000"><xs:restriction base="xs:string"><xs:maxLength value="1000"/></xs:restriction></xs:simpleType>
  <xs:element name="tcRps"><xs:complexType><xs:sequence>
    <xs:element name="tcInfRps"><xs:complexType><xs:sequence>
      <xs:element name="tsNumRps"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsCodVer"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsVrsImp"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="1"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsNumDocTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="([0-9]{11}|[0-9]{14})?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsInsEstTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsTlfTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="11"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsInsMunTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsNomTmd" type="t100"/><xs:element name="tsDesEndTmd" type="t100"/>
      <xs:element name="tsNomBaiTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsNomCidTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsCodEstTmd" type="t2"/>
      <xs:element name="tsCEPTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="([0-9]{8})?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsEmlTmd"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsCodAti"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tsPerAlq" type="tDec"/>
      <xs:choice>
        <xs:sequence>
          <xs:element name="tsRegRec" type="t2"/><xs:element name="tsFrmRec" type="t2"/>
          <xs:choice>
            <xs:sequence><xs:element name="tsMesCmp" type="t4"/><xs:element name="tsAnoCmp" type="t4"/><xs:element name="tsDatEmsRps" type="tData"/></xs:sequence>
            <xs:sequence><xs:element name="tsDatEmsRps" type="tData"/><xs:element name="tsAnoCpt" type="t4"/><xs:element name="tsMesCpt" type="t4"/></xs:sequence>
          </xs:choice>
        </xs:sequence>
        <xs:sequence><xs:element name="tsFrmTrb" type="t2"/>
          <xs:element name="tsTipRec"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="1"/></xs:restriction></xs:simpleType></xs:element></xs:sequence>
      </xs:choice>
      <xs:element name="tsVlrRep" type="tDec"/><xs:element name="tsVlrDed" type="tDec"/><xs:element name="tsVlrDsc" type="tDec"/>
      <xs:element name="tsVlrPIS" type="tDec"/><xs:element name="tsVlrCOFINS" type="tDec"/><xs:element name="tsVlrINSS" type="tDec"/>
      <xs:element name="tsVlrIR" type="tDec"/><xs:element name="tsVlrCSLL" type="tDec"/><xs:element name="tsVlrOtrRtn" type="tDec"/>
      <xs:sequence minOccurs="0">
        <xs:element name="tsEstServ" type="t2"/>
        <xs:element name="tsMunSvc"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="7"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="tsDesOtrRtn" type="t1000"/>
      </xs:sequence>
      <xs:element name="tsObs" type="t1000"/>
      <xs:element name="tcItensRps"><xs:complexType><xs:sequence>
        <xs:element name="tcItemRps" minOccurs="0" maxOccurs="unbounded"><xs:complexType><xs:sequence>
          <xs:element name="tsSeqItem"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,2}"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="tsDesSvc" type="t100"/><xs:element name="tsVlrUnt" type="tDec"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
    return x;
  }

  nt::Reply lote(pd::XmlElement raiz) {
    // Nothing received: the ledger is left as it was.
    if (loteSemResultado_) return responder("RecepcionarLoteRps", "<tcRetornoLoteRps></tcRetornoLoteRps>");
    municipal::LivroMunicipal& livro = juiz_.livro();
    // Numbers of this batch that passed the schema and were not in the ledger. It catches what the
    // ledger cannot: if the first RPS "7" is flagged for having no taker name, nothing is issued,
    // yet a second "7" in the same batch is still refused as repeated. An RPS outside the schema
    // never enters the set, so its number stays free.
    std::set<std::string> neste;
    std::string s;
    for (pd::XmlElement rps : raiz.children("tcRps")) {
      pd::XmlElement inf = rps.child("tcInfRps");
      const std::string numero = gvsTexto(inf, "tsNumRps"), tomador = gvsTexto(inf, "tsNomTmd");
      tomadores_.push_back(tomador);
      std::string flag = "V", ocorrencia = "RPS convertido";
      // Each RPS is validated on its own, so one outside the schema does not stop the others of
      // the batch. An empty result means that it conforms.
      const std::string fora = municipal::foraDoSchemaTexto(esquema(), rps.standaloneXml());
      // The first failing test gives the reason. The schema comes first, so the later tests can
      // rely on its shape: a rate that got this far is either empty or has a comma, and the last
      // test therefore refuses just the empty one.
      if (!fora.empty()) flag = "N", ocorrencia = "RPS fora do leiaute: " + fora;
      else if (livro.doRps(inscricao, "", numero) || !neste.insert(municipal::semZeros(numero)).second)
        flag = "N", ocorrencia = juiz_.codigos().rpsRepetido + " - RPS " + numero + " ja convertido";
      else if (tomador.empty()) flag = "N", ocorrencia = "Tomador sem nome";
      else if (gvsTexto(inf, "tsPerAlq").find(',') == std::string::npos) flag = "N", ocorrencia = "Aliquota";
      // Both stay empty for a refused RPS, and their elements are still written, without content.
      std::string nota, codigo;
      if (flag == "V") {
        nota = livro.emitir(inscricao, "", numero).numero;
        // The code is not stored apart: it is derived from the number, so note 15 has "C15". The
        // query and the cancellation rebuild it the same way, and the three places must change
        // together.
        codigo = "C" + nota;
      }
      s += "<tcInfRetRps><tsNumRps>" + numero + "</tsNumRps><tsNumNot>" + nota + "</tsNumNot><tsCodVer>" + codigo +
           "</tsCodVer><tsFlgRet>" + flag + "</tsFlgRet><tsDesOco>" + pd::escapeXml(ocorrencia) + "</tsDesOco></tcInfRetRps>";
    }
    // The batch's own flag is "V" even when every RPS in it was refused; the outcome of each is in
    // its own "tsFlgRet".
    return responder("RecepcionarLoteRps", "<tcRetornoLoteRps><tcValidaLoteRps><tsFlgEtt>V</tsFlgEtt></tcValidaLoteRps>"
                                           "<tcRetRps>" + s + "</tcRetRps></tcRetornoLoteRps>");
  }

  nt::Reply consulta(pd::XmlElement raiz) {
    pd::XmlElement inf = raiz.child("tcInfConsultaRPS");
    // The query spells this element "tsNumRPS", while the batch and the answers use "tsNumRps";
    // XML names are case-sensitive, so the two are not interchangeable.
    const std::string rps = gvsTexto(inf, "tsNumRPS");
    const auto n = juiz_.livro().doRps(inscricao, "", rps);
    // A wrong or missing code gets the same answer as an unknown number, so the reply does not
    // tell which of the two failed.
    if (!n || "C" + n->numero != gvsTexto(inf, "tsCodVer"))
      return responder("RecepcionarConsultaRPS",
                       "<tcRetornoConsultaRPS>" +
                           validacao("tcValidaConsultaRPS", ocorrencia(juiz_.naoEncontrada("RPS " + rps))) +
                           "</tcRetornoConsultaRPS>");
    // A cancelled note is still found and answered as a result, with the flag "C" in place of "V".
    return responder("RecepcionarConsultaRPS",
                     "<tcRetornoConsultaRPS><tcRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>" + n->rps +
                         "</tsNumRps><tsNumNot>" + n->numero + "</tsNumNot><tsCodVer>C" + n->numero +
                         "</tsCodVer><tsFlgRet>" + (n->cancelada ? "C" : "V") + "</tsFlgRet><tsDesOco>" +
                         (n->cancelada ? "Cancelada" : "Normal") +
                         "</tsDesOco></tcInfRetConsultaRPS></tcRetConsultaRPS></tcRetornoConsultaRPS>");
  }

  nt::Reply cancelamento(pd::XmlElement raiz) {
    // Only the first "tcNotCan" is read. If it is missing, the texts below are empty and the
    // request is refused for its reason field.
    pd::XmlElement inf = raiz.child("tcNotCan") ? raiz.child("tcNotCan").child("tcInfNotCan") : pd::XmlElement();
    const std::string numero = gvsTexto(inf, "tsNumNot");
    // Starts as a refusal with the text of a success: each refusal below replaces the text, and
    // only the last branch changes the flag. This local string hides the static method of the same
    // name, which is why the calls below are qualified with the class.
    std::string flag = "N", ocorrencia = "Nota cancelada";
    // Only a note of the registration, by its code, with a reason; once.
    const auto n = juiz_.livro().daNfse(inscricao, numero);
    // A Recusa tests true when there is something to refuse. The cancellation comes last in the
    // chain because it changes the ledger, so a request without a reason or with a wrong code
    // leaves the note untouched.
    if (const municipal::Recusa x = juiz_.campo(!gvsTexto(inf, "tsDesMotCan").empty(), "tsDesMotCan"))
      ocorrencia = ServicoGoverna::ocorrencia(x);
    else if (!n || "C" + n->numero != gvsTexto(inf, "tsCodVer"))
      ocorrencia = ServicoGoverna::ocorrencia(juiz_.nfseDesconhecida(numero));
    else if (const municipal::Recusa y = juiz_.cancelar(inscricao, numero))
      ocorrencia = ServicoGoverna::ocorrencia(y);
    else
      flag = "V";
    // The code is echoed as received, even when it was the cause of the refusal.
    return responder("RecepcionarLoteNotasCanceladas",
                     "<tcRetornoLoteCancelamento><tcRetNotCan><tcInfRetNotCan><tsNumNot>" + numero +
                         "</tsNumNot><tsCodVer>" + gvsTexto(inf, "tsCodVer") + "</tsCodVer><tsFlgRet>" + flag +
                         "</tsFlgRet><tsDesOco>" + pd::escapeXml(ocorrencia) +
                         "</tsDesOco></tcInfRetNotCan></tcRetNotCan></tcRetornoLoteCancelamento>");
  }

  // Guards the lists, the counter and the handlers' use of the ledger; mutable so that the const
  // accessors can lock it.
  mutable std::mutex m_;
  // Atomic because its setter does not take the mutex, so a test can switch it while a request is
  // being handled.
  std::atomic<bool> loteSemResultado_{false};
  std::vector<std::string> mensagens_, tomadores_;
  int certificados_ = 0;
  // The ledger of what it issued (the kit's codes).
  municipal::JuizMunicipal juiz_;
  // Declared last so that it is destroyed first: its handler uses the mutex, the lists and the
  // ledger, which must outlive it.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace governaservico

using governaservico::ServicoGoverna;

}  // namespace orvane::testkit

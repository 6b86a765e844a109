/*
 * Plays the city's side of the Simple web service for tests, keeping what it issues in a ledger on
 * disk. Each request enters through atender, which holds one lock for the whole call, logs the
 * request, then checks the body, the HTTP shape, the operation's namespace and the credentials
 * before it picks a branch. Issuing goes through gravar, which judges the batch and then stores in
 * the ledger the very "Nota" text it answers. Queries send that stored text back, and a
 * cancellation changes only the ledger's mark, which shows when the note is next written out.
 */
#pragma once
// A local Simple service: HTTPS on 127.0.0.1 whose route asks for a client certificate
// without requiring one and records whether one came (the family sends none). Every call
// is a SOAP 1.1 POST whose body is one "tem:" operation (the prefix declared on it) with
// "iCMC", "sLogin" and "sSenha"; "LeRPSeGravaNota" takes the "tNota" batch and turns each
// "Nota" into an NFS-e ("Atualizado OK"), the queries answer the "Nota" of an RPS, a
// number or a period, "CancelarNota" answers "Nota Cancelada". Refusals are "sRetorno"
// texts. Each "Nota" must match the layout's schema (written from its element table);
// the whole batch is judged before any NFS-e is issued. What it issued lives in the
// municipal ledger of its state folder under the provider's CNPJ ("sContribuinte", the
// queries' "sCPFCNPJ", the cancellation's "sContribuinteCanc"), so a restart on that
// folder forgets nothing: an RPS (series and number) once, also within a batch; the
// queries answer only the CNPJ's notes; a cancellation only of its NFS-e, once. The
// layout numbers none of these refusals: the kit's codes head the texts ("L801 - ...").
// A body that is no XML gets the SOAP fault of the service's stack.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace simpleservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// Finds the first direct child by local name, so "tem:iCMC" and "iCMC" both match "iCMC". A null
// element gives a null element back, which lets callers nest lookups, as with "tCancelamentoNota"
// then "CancelamentoNota", and test only the final result.
inline pd::XmlElement smsFilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
// A missing child and an empty one both give "", so the empty() checks further down cover both
// cases.
inline std::string smsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = smsFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// The schema of the layout's "Nota", from its element table.
inline const std::string& smsEsquema() {
  // Built once, on first use, and shared by later calls. The sequences fix the order of elements
  // as well as their presence: "tItens" must be there even with no "Itens" in it, and
  // "sObservacao1" is required while 2 to 10 are optional. Amounts need a point and exactly two
  // decimals, so "1500.00" passes while "1500,00" and "1500.0" fail; "iLinhas" needs two or three
  // digits, so "05" passes and "5" fails.
  static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="t2000"><xs:restriction base="xs:string"><xs:maxLength value="2000"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tInt8"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,8}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tData"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tDec"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,12}\.[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t1"><xs:restriction base="xs:string"><xs:maxLength value="1"/></xs:restriction></xs:simpleType>
  <xs:element name="Nota"><xs:complexType><xs:sequence>
    <xs:element name="sRetorno" type="t2000"/>
    <xs:element name="sContribuinte"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,14}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="iRecibo" type="tInt8"/><xs:element name="dDataRecibo" type="tData"/>
    <xs:element name="iNota" type="tInt8"/>
    <xs:element name="sSerie"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="dDataEmissao" type="tData"/><xs:element name="sCodigoVerificador" type="t2000"/>
    <xs:element name="sSituacao"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="N"/><xs:enumeration value="C"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="sSt" type="t1"/><xs:element name="sTributacao" type="t1"/>
    <xs:element name="nValorTotal" type="tDec"/><xs:element name="nValorIss" type="tDec"/><xs:element name="nValorBaseCalculo" type="tDec"/>
    <xs:element name="tTomador"><xs:complexType><xs:sequence>
      <xs:element name="sCPFTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,14}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sNomeTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sCidadeTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="70"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sEnderecoTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="80"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sEmailTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sUfTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="sTipoTomador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="E"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="iLinhas"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2,3}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="nIrAliquota" type="tDec"/><xs:element name="nIrValor" type="tDec"/><xs:element name="nPisPasep" type="tDec"/>
    <xs:element name="nCofins" type="tDec"/><xs:element name="nInss" type="tDec"/><xs:element name="nCsll" type="tDec"/>
    <xs:element name="tItens"><xs:complexType><xs:sequence>
      <xs:element name="Itens" minOccurs="0" maxOccurs="unbounded"><xs:complexType><xs:sequence>
        <xs:element name="iSequencia"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,3}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="iServico"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,6}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="sCNAE"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="nValorServico" type="tDec"/>
        <xs:element name="sDescricao"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="140"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="nAliquota" type="tDec"/><xs:element name="nValorIss" type="tDec"/><xs:element name="nValorTotal" type="tDec"/>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="sObservacao1"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="100"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="sObservacao2" minOccurs="0" type="t2000"/><xs:element name="sObservacao3" minOccurs="0" type="t2000"/>
    <xs:element name="sObservacao4" minOccurs="0" type="t2000"/><xs:element name="sObservacao5" minOccurs="0" type="t2000"/>
    <xs:element name="sObservacao6" minOccurs="0" type="t2000"/><xs:element name="sObservacao7" minOccurs="0" type="t2000"/>
    <xs:element name="sObservacao8" minOccurs="0" type="t2000"/><xs:element name="sObservacao9" minOccurs="0" type="t2000"/>
    <xs:element name="sObservacao10" minOccurs="0" type="t2000"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
  return x;
}

// A test points its client at url(), changes the public fields to steer the answers, and reads
// chamadas() or pedidos() to see what was sent. To act out a restart, build a second object on the
// path that estado() gives.
class ServicoSimple {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoSimple(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 501) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    // Created in the constructor body, after the ledger exists, because the handler reaches the
    // ledger through the captured this. That capture ties the handler to this object's address;
    // the mutex member already keeps the class from being copied or moved.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/simple/ws.asmx"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // Compared with the parsed text of each request, so they hold plain characters, not XML escapes.
  // The default password contains an ampersand, which makes a client that fails to escape it send
  // a malformed body.
  std::string cmc = "998877", login = "simple.user", senha = "Simpl&s";
  // The next cancellation answers with a "Cabecalho" whose "Sucesso" is "N", once.
  bool cancelamentoRecusado = false;

  // One entry per request, refused ones included. The operation is its local name, and stays empty
  // when the body could not be read or held no operation; corpo is the body as received.
  struct Chamada {
    std::string operacao, corpo;
    bool certificado = false;
  };
  // The server's own record, which keeps the method and headers that chamadas() leaves out.
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // Returns a copy taken under the lock, so a test can walk it while further requests are being
  // logged.
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }

 private:
  // Inserts conteudo as it stands, so it must already be well-formed, escaped XML. For
  // "CancelarNota" the wrappers are "CancelarNotaResponse" and "CancelarNotaResult"; an empty name
  // still gives valid tags, "Response" and "Result". Unprefixed content inherits the default
  // namespace declared on the outer wrapper. Refusals also travel with status 200, so a client
  // must read the text.
  static nt::Reply soap(const std::string& op, const std::string& conteudo) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + op +
                           "Response xmlns=\"http://tempuri.org/\">\n  <" + op + "Result>" + conteudo + "</" + op +
                           "Result></" + op + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  // Escapes here, so callers pass plain text; text escaped beforehand would come out escaped
  // twice.
  static std::string retorno(const std::string& texto) {
    return "<Nota><sRetorno>" + pd::escapeXml(texto) + "</sRetorno></Nota>";
  }
  static std::string retorno(const municipal::Recusa& r) { return retorno(r.codigo + " - " + r.mensagem); }
  // Cancellations answer in their own element, so a refusal has to be joined into "code - message"
  // by the caller before it comes here.
  static std::string retornoCanc(const std::string& texto) {
    return "<CancelamentoNota><sRetornoCanc>" + pd::escapeXml(texto) + "</sRetornoCanc></CancelamentoNota>";
  }
  // The "Nota" of an NFS-e: what was answered when it was issued, its situation now.
  static std::string nota(const municipal::NotaEmitida& n) {
    // The stored text keeps the situation it was issued with, and the cancelled mark is put in on
    // the way out. The search relies on the exact "<sSituacao>N</sSituacao>" that notaNova writes,
    // so the two must change together. Answers use a lower-case "c", while the schema for incoming
    // notes lists "C".
    return n.cancelada ? core::replaceAll(n.documento, "<sSituacao>N</sSituacao>", "<sSituacao>c</sSituacao>")
                       : n.documento;
  }
  static std::string notaNova(const municipal::NotaEmitida& n, pd::XmlElement rps) {
    // Mixes the ledger's entry (numbers, dates, verification code) with amounts, taker and items
    // from the note received. The request's digits and amounts go in unescaped because the schema
    // has already limited them to digits, sign and point; the series and the remarks are free text
    // and are escaped. Only the first two remarks are kept, joined with nothing between them:
    // "abc" and "def" become "abcdef".
    return "<Nota><sRetorno>Atualizado OK</sRetorno><sContribuinte>" + n.prestador + "</sContribuinte><iRecibo>" +
           n.rps + "</iRecibo><dDataRecibo>" + n.data + "</dDataRecibo><iNota>" + n.numero + "</iNota><sSerie>" +
           pd::escapeXml(n.serie) + "</sSerie><dDataEmissao>" + n.data + "</dDataEmissao><sCodigoVerificador>" +
           n.codigoVerificacao + "</sCodigoVerificador><sSituacao>N</sSituacao><nValorTotal>" +
           smsTexto(rps, "nValorTotal") + "</nValorTotal><nValorIss>" + smsTexto(rps, "nValorIss") +
           "</nValorIss><nValorBaseCalculo>" + smsTexto(rps, "nValorBaseCalculo") +
           "</nValorBaseCalculo><tTomador><sCPFTomador>" + smsTexto(smsFilho(rps, "tTomador"), "sCPFTomador") +
           "</sCPFTomador></tTomador>" + smsFilho(rps, "tItens").standaloneXml() + "<sObservacao1>" +
           pd::escapeXml(smsTexto(rps, "sObservacao1") + smsTexto(rps, "sObservacao2")) + "</sObservacao1></Nota>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the answer is built, so requests are judged one at a time and the ledger, the log
    // and the one-shot flag need no lock of their own. The mutex is not recursive: calling
    // chamadas() from here or from gravar would deadlock.
    std::lock_guard<std::mutex> l(m_);
    // An unreadable body is logged with an empty operation and answered before any parsing, so the
    // code below works only on bodies that passed this check.
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty()) {
      chamadas_.push_back({"", r.body, !r.clientCertificate.empty()});
      return municipal::falhaSoap(false, "Requisição inválida: " + ilegivel);
    }
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement op = smsFilho(env.root(), "Body").firstChild();
    std::string nome = op ? op.name() : std::string();
    if (nome.find(':') != std::string::npos) nome = nome.substr(nome.find(':') + 1);
    // Logged ahead of the checks below, so that a test can also see the calls that were refused.
    chamadas_.push_back({nome, r.body, !r.clientCertificate.empty()});
    // The type is matched as a prefix, so "text/xml; charset=utf-8" passes. This refusal is a bare
    // HTTP 415 with no SOAP envelope.
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return nt::respond(415, "");
    // The parsed namespace alone is not enough: the raw search also wants the prefix declared on
    // the operation itself, as its first attribute. With "xmlns:tem" only on the envelope the
    // namespace would resolve, yet the call is refused.
    if (!op || op.namespacePrefix() != "tem" || op.namespaceUri() != "http://tempuri.org/" ||
        r.body.find("<tem:" + nome + " xmlns:tem=") == std::string::npos)
      return soap(nome, retorno("Operação inválida"));
    // Stands before the dispatch, so every operation needs all three values. The answer does not
    // tell which one was wrong.
    if (smsTexto(op, "iCMC") != cmc || smsTexto(op, "sLogin") != login || smsTexto(op, "sSenha") != senha)
      return soap(nome, retorno("Usuário ou senha inválidos"));
    if (nome == "LeRPSeGravaNota") return gravar(nome, op);
    if (nome == "ConsultaNotaporRPS" || nome == "ConsultaNota" || nome == "ListarNotas") {
      const std::string cnpj = smsTexto(op, "sCPFCNPJ");
      if (cnpj.empty()) return soap(nome, retorno(juiz_.campo(false, "sCPFCNPJ")));
      std::string res, pedido;
      // Goes through the whole ledger and skips other providers' notes first, so a number that
      // belongs to another CNPJ is answered as not found.
      for (const municipal::NotaEmitida& n : juiz_.livro().todas()) {
        if (n.prestador != cnpj) continue;
        bool entra = false;
        if (nome == "ConsultaNota") {
          pedido = "NFS-e " + smsTexto(op, "iNota");
          entra = municipal::semZeros(n.numero) == municipal::semZeros(smsTexto(op, "iNota"));
        } else if (nome == "ConsultaNotaporRPS") {
          pedido = "RPS " + smsTexto(op, "iRPS");
          // Number and date must both match. The query reads no series, so notes of two series
          // sharing a number and a date both come back.
          entra = municipal::semZeros(n.rps) == municipal::semZeros(smsTexto(op, "iRPS")) &&
                  n.data == smsTexto(op, "dDataRecibo");
        } else {
          pedido = "período";
          // Plain text comparison follows the calendar because the dates are zero-padded, year
          // first. Both ends count: "2024-03-05" falls within "2024-03-05" to "2024-03-31".
          entra = n.data >= smsTexto(op, "dDataInicial") && n.data <= smsTexto(op, "dDataFinal");
        }
        if (entra) res += nota(n);
      }
      // pedido is filled inside the loop, so it stays empty when the CNPJ has no notes at all; the
      // refusal then speaks of "nota" instead of the number or period asked for.
      return soap(nome, res.empty() ? retorno(juiz_.naoEncontrada(pedido.empty() ? "nota" : pedido)) : res);
    }
    if (nome == "CancelarNota") {
      pd::XmlElement c = smsFilho(smsFilho(op, "tCancelamentoNota"), "CancelamentoNota");
      // Cleared before answering, so just one cancellation is hit. The ledger is not touched,
      // which leaves the NFS-e active for a later attempt. The text still says "Nota Cancelada",
      // so only a client that reads "Sucesso" notices the refusal.
      if (cancelamentoRecusado) {
        cancelamentoRecusado = false;
        return soap(nome, "<Cabecalho><Sucesso>N</Sucesso></Cabecalho>" + retornoCanc("Nota Cancelada"));
      }
      // The order decides which field is named when several are missing; without the
      // "CancelamentoNota" element, that is "sContribuinteCanc".
      for (const char* campo : {"sContribuinteCanc", "iNotaCanc", "sMotivoCanc"})
        if (smsTexto(c, campo).empty()) {
          const municipal::Recusa x = juiz_.campo(false, campo);
          return soap(nome, retornoCanc(x.codigo + " - " + x.mensagem));
        }
      // The call both judges and marks the note in the ledger. A refusal converts to true, so the
      // success answer below is reached only when there was none.
      if (const municipal::Recusa x = juiz_.cancelar(smsTexto(c, "sContribuinteCanc"), smsTexto(c, "iNotaCanc")))
        return soap(nome, retornoCanc(x.codigo + " - " + x.mensagem));
      return soap(nome, retornoCanc("Nota Cancelada"));
    }
    return soap(nome, retorno("Operação desconhecida"));
  }

  // A batch: every "Nota" against the layout and the ledger first, then each issued.
  nt::Reply gravar(const std::string& nome, pd::XmlElement op) {
    std::vector<pd::XmlElement> notas;
    // Starts at the first "Nota" and takes each sibling after it whatever its name; the schema,
    // whose only root is "Nota", then turns away anything else.
    for (pd::XmlElement n = smsFilho(smsFilho(op, "tNota"), "Nota"); n; n = n.nextSibling()) notas.push_back(n);
    if (notas.empty()) return soap(nome, retorno(juiz_.campo(false, "Nota")));
    std::vector<std::pair<std::string, std::string>> rps;
    // This pass only judges and collects the series and number pairs. With three notes of which
    // the third is malformed, the batch is refused before the first gets a number.
    for (pd::XmlElement n : notas) {
      if (const std::string fora = municipal::foraDoSchemaTexto(smsEsquema(), n.standaloneXml()); !fora.empty())
        return soap(nome, retorno(juiz_.codigos().foraDoSchema + " - Arquivo fora do leiaute: " + fora));
      rps.emplace_back(smsTexto(n, "sSerie"), smsTexto(n, "iRecibo"));
    }
    // One CNPJ stands for the batch, since the ledger calls below take a single provider. Reading
    // the first note is possible because an empty batch has already been answered.
    const std::string cnpj = smsTexto(notas[0], "sContribuinte");
    for (pd::XmlElement n : notas)
      if (smsTexto(n, "sContribuinte") != cnpj)
        return soap(nome, retorno(juiz_.campo(false, "sContribuinte de um só prestador")));
    // Receives all pairs in one call, so that repeats within the batch can be judged together with
    // what the ledger holds. It must come before the issuing loop, which has no refusal path of
    // its own.
    if (const municipal::Recusa x = juiz_.envio(cnpj, "", rps)) return soap(nome, retorno(x));
    std::string res;
    for (pd::XmlElement n : notas) {
      const municipal::NotaEmitida e =
          juiz_.livro().emitir(cnpj, smsTexto(n, "sSerie"), smsTexto(n, "iRecibo"), {}, smsTexto(n, "dDataEmissao"));
      // Needs the number and verification code just issued, so it follows emitir. The same string
      // is stored and answered, which is why a later query repeats the original answer.
      const std::string doc = notaNova(e, n);
      juiz_.livro().guardarDocumento(e.numero, doc);
      res += doc;
    }
    return soap(nome, res);
  }

  // Mutable because chamadas() is const and still has to lock.
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  // The ledger of what it issued, under the provider's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  // Declared last so that it is destroyed first, before the ledger, the log and the mutex that its
  // handler uses.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace simpleservico

using simpleservico::ServicoSimple;

}  // namespace orvane::testkit

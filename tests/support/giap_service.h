/*
 * A client request reaches one handler, which records it, may answer a preset plain text, checks
 * method, credentials and content type, parses the body and picks an operation by path and root
 * element. Both issuing operations judge the whole batch before they write to the ledger, so a
 * refused batch leaves no note and no taken number behind. Query and cancellation read the same
 * ledger under the same registration, whichever operation issued the note. One mutex covers the
 * handler from start to end, and the accessors for recorded targets, bodies and certificate counts
 * take it too. A test sets the public fields first, then sends requests to the service's address.
 */
#pragma once
// A local Giap (or Intertec) NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity)
// on a route that asks for no client certificate (it records whether one came). Every
// call must be a POST of "application/xml" to its path carrying the "Authorization"
// (municipal registration "-" key) and "postman-token" (key) headers it was told; wrong
// headers answer status 401. What it issued lives in the municipal ledger of its state
// folder under the registration (a restart on that folder forgets nothing). A batch
// "nfe" of "notaFiscal" documents is issued once per batch number, each document becoming
// an NFS-e of its own number, code and link; the query by verification code answers the
// registration's note ("notaExiste" "Nao" otherwise), a cancellation marks one of its
// notes cancelled, once. Refusals are "notaFiscal" answers with a status and messages, or
// plain text when told so; the layout numbers no status for a repeated batch or RPS or a
// refused cancellation: the kit's three-digit codes. Each "notaFiscal" must match the
// layout's schema (written from its element table) and its RPS is taken once; 1.01's
// signed batch the same, its signer the batch's provider.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace giapservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// A missing parent, a missing child and an empty child all give "", so lookups can be chained on
// an element that may not exist; callers treat "" as absent.
inline std::string gpsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

// The schema of the layout's "notaFiscal" (each group's children in alphabetical order),
// from its element table.
inline const std::string& gpsEsquema() {
  // Every group is an xs:sequence, so order counts as well as content: in "item", "nbs" stands
  // between "cnae" and "codigo", and a document that puts it after "codigo" fails. Amounts (tDec2)
  // need a point and two decimals: "100.00" passes, "100" and "100,00" do not. Rates (tAliq) take
  // two or four decimals, "5.00" or "5.0000", but not "5.000". With no target namespace,
  // "notaFiscal" is expected in none.
  static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="tDec2"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,12}\.[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tAliq"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,10}\.[0-9]{2}([0-9]{2})?"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tInt"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,11}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t"><xs:restriction base="xs:string"><xs:maxLength value="4000"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcEndereco"><xs:sequence>
    <xs:element name="bairro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="25"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="cep"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="cidade"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="complemento" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType>
  <xs:element name="notaFiscal"><xs:complexType><xs:sequence>
    <xs:element name="dadosPrestador"><xs:complexType><xs:sequence>
      <xs:element name="dataEmissao"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}/[0-9]{2}/[0-9]{4}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="im"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="11"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="numeroRps" type="tInt"/>
      <xs:element name="loteRps" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="11"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="numeroNota" minOccurs="0" type="t"/><xs:element name="codigoVerificacao" minOccurs="0" type="t"/>
      <xs:element name="link" minOccurs="0" type="t"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="dadosServico"><xs:complexType><xs:sequence>
      <xs:element name="bairro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="25"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cep"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cidade"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="complemento" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="logradouro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="numero"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="pais"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="uf"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="dadosTomador"><xs:complexType><xs:sequence>
      <xs:element name="bairro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="25"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cep"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cidade"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="complemento" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="documento"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,14}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="email" type="t"/>
      <xs:element name="ie" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,14}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="logradouro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="nomeTomador"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="120"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="numero"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="pais"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tipoDoc"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="F"/><xs:enumeration value="J"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="uf"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="detalheServico"><xs:complexType><xs:sequence>
      <xs:element name="cofins" type="tDec2"/><xs:element name="csll" type="tDec2"/>
      <xs:element name="deducaoMaterial" type="tDec2"/><xs:element name="descontoIncondicional" type="tDec2"/>
      <xs:element name="inss" type="tDec2"/><xs:element name="ir" type="tDec2"/>
      <xs:element name="issRetido"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[01]?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="item"><xs:complexType><xs:sequence>
        <xs:element name="aliquota" type="tAliq"/>
        <xs:element name="cnae" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,8}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="nbs" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,9}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="codigo"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,4}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="descricao"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="4000"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="valor" type="tDec2"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="obs" type="t"/><xs:element name="pisPasep" type="tDec2"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
  return x;
}

// The server's callback holds this object's address, so the object must stay where it was built;
// the mutex member already rules out copying and moving.
class ServicoGiap {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoGiap(std::filesystem::path estado = {})
      : juiz_(municipal::codigosDeTresDigitos(), std::move(estado), 301) {
    // The server is created in the body, after the ledger and the other members exist, because a
    // request may call the handler as soon as it listens.
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    // Lets a connection without a certificate through to the handler, which only counts those that
    // bring one; no operation here refuses for lack of it.
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // The handler expects "/emitir_nfe", "/consulta_nota" or "/cancelar_nota" after this address.
  std::string base() const { return server_->url("/ws/nfe"); }
  std::string origem() const { return server_->url(""); }
  // Comes from the server's own record, not from the lists kept here under the mutex.
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  // Serves both as the first half of the expected credential and as the ledger key. After a
  // change, notes issued under the former value are no longer found by query or cancellation.
  std::string inscricao = "123";
  // The CA of the batch signatures of 1.01 (xmlsec1 checks them against it).
  std::filesystem::path autoridade;
  // Expected twice: alone in "postman-token" and after the registration in "Authorization". With
  // the defaults these are "K1" and "123-K1".
  std::string chave = "K1";
  // The next answer is this plain text (status 200), once.
  std::string textoPuro;

  // Returns a copy made under the lock, with entries such as "POST /ws/nfe/emitir_nfe". Refused
  // requests are listed too, since recording comes before the checks.
  std::vector<std::string> alvos() const {
    std::lock_guard<std::mutex> l(m_);
    return alvos_;
  }
  // Entry i belongs to entry i of alvos(), as the handler appends to both together. The two
  // accessors lock separately, so compare them when no request is under way.
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  // Counts requests, not distinct certificates: three requests with the same certificate add
  // three.
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply xml(int status, const std::string& corpo) {
    return nt::respond(status, corpo, {{"Content-Type", "application/xml"}});
  }
  // Only 401 becomes the HTTP status. Other refusals travel as HTTP 200 with their code in
  // "statusEmissao": a wrong method answers HTTP 200 with 405 inside, so a client has to read the
  // body to see the refusal.
  static nt::Reply recusar(int status, const std::string& mensagem) {
    return xml(status == 401 ? 401 : 200, "<nfeResposta><notaFiscal><statusEmissao>" + std::to_string(status) +
                                              "</statusEmissao><messages>" + pd::escapeXml(mensagem) +
                                              "</messages></notaFiscal></nfeResposta>");
  }
  // The ledger's codes are strings, and std::stoi throws on one that does not start with a number.
  // This is why the constructor gives the ledger the three-digit codes.
  static nt::Reply recusar(const std::string& codigo, const std::string& mensagem) {
    return recusar(std::stoi(codigo), mensagem);
  }
  static nt::Reply recusar(const municipal::Recusa& r) { return recusar(r.codigo, r.mensagem); }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the answer is ready, so requests are judged one at a time and a check of the
    // ledger stays true until the write that follows. The private methods run with it held and
    // must not call alvos(), corpos() or certificadosRecebidos(), which would lock the same
    // non-recursive mutex again.
    std::lock_guard<std::mutex> l(m_);
    alvos_.push_back(r.method + " " + r.target);
    corpos_.push_back(r.body);
    if (!r.clientCertificate.empty()) ++certificados_;
    // Comes before the method and credential checks, so whichever request arrives next uses up the
    // text, even one that would have been refused. It is copied before being cleared because the
    // reply still needs it.
    if (!textoPuro.empty()) {
      const std::string t = textoPuro;
      textoPuro.clear();
      return nt::respond(200, t, {{"Content-Type", "text/plain"}});
    }
    if (r.method != "POST") return recusar(405, "Metodo " + r.method);
    // An absent header counts as "", which does not match the expected values while the key is
    // set.
    if (r.header("Authorization").value_or("") != inscricao + "-" + chave ||
        r.header("postman-token").value_or("") != chave)
      return recusar(401, "Credenciais invalidas");
    // A prefix test, so "application/xml; charset=utf-8" is accepted as well.
    if (r.header("Content-Type").value_or("").rfind("application/xml", 0) != 0)
      return recusar(415, "Content-Type");
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar(400, "XML mal formado");
    }
    pd::XmlElement raiz = d.root();
    if (!raiz) return recusar(400, "XML vazio");
    // Path and root must both fit. The path is compared whole, so a trailing slash ends in the 404
    // below.
    if (r.target == "/ws/nfe/emitir_nfe" && raiz.name() == "nfe") return emitir(raiz);
    if (r.target == "/ws/nfe/emitir_nfe" && raiz.name() == "EnviarLoteRpsEnvio") return emitirAbrasf(raiz);
    if (r.target == "/ws/nfe/consulta_nota" && raiz.name() == "consulta") return consultar(raiz);
    // Cancellation shares the root name "nfe" with issuing; the path and the "cancelaNota" child
    // tell them apart.
    if (r.target == "/ws/nfe/cancelar_nota" && raiz.name() == "nfe" && raiz.child("cancelaNota"))
      return cancelar(raiz.child("cancelaNota"));
    return recusar(404, "Servico desconhecido: " + r.target + " " + raiz.name());
  }

  nt::Reply emitir(pd::XmlElement nfe) {
    const std::vector<pd::XmlElement> docs = nfe.children("notaFiscal");
    if (docs.empty()) return recusar(400, "Nenhuma nota no lote");
    std::string respostas;
    // Its size is the offset of the next number within this batch, as the ledger does not move
    // while the batch is judged.
    std::vector<std::pair<std::string, std::string>> novas;
    // RPS numbers already seen in this request. The ledger cannot reveal a repeat inside the
    // batch, because nothing is issued until the loop ends.
    std::set<std::string> neste;
    // A pass of its own, so a document outside the schema is reported before any registration,
    // batch or RPS refusal, wherever it stands in the batch.
    for (pd::XmlElement n : docs) {
      if (std::string fora = municipal::foraDoSchemaTexto(gpsEsquema(), n.standaloneXml()); !fora.empty())
        return recusar(400, "Documento fora do leiaute: " + fora);
    }
    for (pd::XmlElement n : docs) {
      pd::XmlElement p = n.child("dadosPrestador");
      // The credentials already matched this registration; here the document itself must name it
      // too.
      if (!p || gpsTexto(p, "im") != inscricao) return recusar(400, "Inscricao do prestador");
      const std::string lote = gpsTexto(p, "loteRps");
      // The schema lets "loteRps" be absent, so its presence is demanded here.
      if (lote.empty()) return recusar(juiz_.campo(false, "loteRps"));
      // Looks only at batches taken by earlier requests. Documents of this request may share one
      // number, because it is taken after the loop; taking it here would refuse the second of
      // them.
      if (juiz_.livro().loteTomado(inscricao, lote))
        return recusar(juiz_.codigos().loteRepetido, "Lote " + lote + " ja recebido");
      const std::string rps = gpsTexto(p, "numeroRps");
      // The set holds numbers as semZeros returns them, so two spellings it makes equal count as
      // one RPS. A number must be new to the ledger and to this request.
      if (juiz_.livro().doRps(inscricao, "", rps) || !neste.insert(municipal::semZeros(rps)).second)
        return recusar(juiz_.codigos().rpsRepetido, "Rps " + rps + " ja emitido");
      const std::string data = gpsTexto(p, "dataEmissao");
      if (data.size() != 10 || data[2] != '/' || data[5] != '/') return recusar(400, "Data de emissao " + data);
      pd::XmlElement item = n.child("detalheServico") ? n.child("detalheServico").child("item") : pd::XmlElement();
      if (!item || gpsTexto(item, "codigo").empty() || gpsTexto(item, "valor").find('.') == std::string::npos)
        return recusar(400, "Item do servico");
      // Issued once all the batch is judged.
      const std::string numero = std::to_string(proximoNumero() + static_cast<int>(novas.size()));
      const std::string codigo = "CV" + numero;
      // The number is foretold, not yet issued: if the ledger's last note is 304, three documents
      // get 305, 306 and 307 from offsets 0, 1 and 2.
      novas.emplace_back(numero, codigo);
      respostas += "<notaFiscal><numeroNota>" + numero + "</numeroNota><codigoVerificacao>" + codigo +
                   "</codigoVerificacao><statusEmissao>200</statusEmissao><link>https://nfe.teste/ver?n=" + numero +
                   "&amp;c=" + codigo + "</link><numeroRps>" + gpsTexto(p, "numeroRps") +
                   "</numeroRps><messages>Nota emitida</messages></notaFiscal>";
    }
    // First write to the ledger. A refusal at the third document has returned before this point,
    // so the first two stay unissued and the batch number can be sent again.
    for (pd::XmlElement n : docs) juiz_.livro().tomarLote(inscricao, gpsTexto(n.child("dadosPrestador"), "loteRps"));
    // Must follow the order of the loop that built the answers, since the ledger's own numbers
    // have to fall on those already written there.
    for (pd::XmlElement n : docs) juiz_.livro().emitir(inscricao, "", gpsTexto(n.child("dadosPrestador"), "numeroRps"));
    return xml(200, "<nfeResposta>" + respostas + "</nfeResposta>");
  }

  // 1.01: the ABRASF 1.00 batch, its signature checked with xmlsec1.
  nt::Reply emitirAbrasf(pd::XmlElement raiz) {
    pd::XmlElement lote = raiz.child("LoteRps");
    // The signature must be a direct child of the root, beside "LoteRps"; one placed inside the
    // batch does not count.
    if (!lote || !raiz.child("Signature")) return recusar(400, "Lote sem assinatura");
    // Shared by all instances in the process, each with its own mutex, hence atomic. With the
    // process id it keeps temporary file names from colliding between servers and between test
    // processes.
    static std::atomic<int> seq{0};
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-giap101-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    {
      // The inner block closes the stream, so the whole document is on disk before xmlsec1 opens
      // it.
      std::ofstream o(arq, std::ios::binary);
      o << raiz.standaloneXml();
    }
    std::string saida;
    // xmlsec1 has to be told that "Id" is an ID attribute, or it cannot resolve a signature
    // reference to "#..."; the element is named both bare and with its namespace. `autoridade`
    // starts empty, so a test sending this batch sets it first.
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:Id", "LoteRps", "--id-attr:Id",
                                    lote.namespaceUri() + ":LoteRps", "--trusted-pem", autoridade.string(), arq.string()},
                                   &saida);
    // Removed before the verdict is looked at, so a refused signature leaves no file either.
    std::filesystem::remove(arq);
    if (!ok) return recusar(400, "Assinatura recusada: " + saida);
    // The provider's number is accepted directly under "LoteRps" or inside "CpfCnpj"; the second
    // place is tried only when the first gives nothing.
    std::string cnpj = gpsTexto(lote, "Cnpj");
    if (cnpj.empty() && lote.child("CpfCnpj")) cnpj = gpsTexto(lote.child("CpfCnpj"), "Cnpj");
    // Judges the signer's certificate against that provider. The connection's certificate is left
    // out, being optional on this route.
    if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(raiz), {})) return recusar(x);
    municipal::LivroMunicipal& livro = juiz_.livro();
    const std::string numeroLote = gpsTexto(lote, "NumeroLote");
    if (numeroLote.empty()) return recusar(juiz_.campo(false, "NumeroLote"));
    // Batches are kept by registration, as in emitir(), so a number taken there is refused here
    // too, and the reverse.
    if (livro.loteTomado(inscricao, numeroLote))
      return recusar(juiz_.codigos().loteRepetido, "Lote " + numeroLote + " ja recebido");
    pd::XmlElement lista = lote.child("ListaRps");
    // A missing "ListaRps" becomes an empty list and meets the same refusal as an empty one.
    const std::vector<pd::XmlElement> todos = lista ? lista.children("Rps") : std::vector<pd::XmlElement>();
    std::set<std::string> neste;
    // An RPS without "InfRps" or "IdentificacaoRps" gives an empty element, from which gpsTexto
    // reads "".
    auto idDe = [](pd::XmlElement rps) {
      return rps.child("InfRps") ? rps.child("InfRps").child("IdentificacaoRps") : pd::XmlElement();
    };
    for (pd::XmlElement rps : todos) {
      const std::string serie = gpsTexto(idDe(rps), "Serie"), numero = gpsTexto(idDe(rps), "Numero");
      // Here an RPS is known by series and number together. The "|" keeps pairs apart: series "1"
      // number "23" gives "1|23", series "12" number "3" gives "12|3", while plain joining would
      // make both "123".
      if (livro.doRps(inscricao, serie, numero) || !neste.insert(serie + "|" + municipal::semZeros(numero)).second)
        return recusar(juiz_.codigos().rpsRepetido, "Rps " + numero + " ja emitido");
    }
    // Stands before the batch is taken, so an empty batch does not use up its number.
    if (todos.empty()) return recusar(400, "Lote sem RPS");
    livro.tomarLote(inscricao, numeroLote);
    std::string respostas;
    for (pd::XmlElement rps : todos) {
      pd::XmlElement id = idDe(rps);
      // The ledger's returned number goes straight into the answer; unlike emitir(), nothing has
      // to be foretold, as all refusals are behind.
      const std::string numero = livro.emitir(inscricao, gpsTexto(id, "Serie"), gpsTexto(id, "Numero")).numero;
      respostas += "<notaFiscal><numeroNota>" + numero + "</numeroNota><codigoVerificacao>CV" + numero +
                   "</codigoVerificacao><statusEmissao>200</statusEmissao><numeroRps>" + gpsTexto(id, "Numero") +
                   "</numeroRps><messages/></notaFiscal>";
    }
    return xml(200, "<nfeResposta>" + respostas + "</nfeResposta>");
  }

  nt::Reply consultar(pd::XmlElement c) {
    if (gpsTexto(c, "inscricaoMunicipal") != inscricao) return recusar(400, "Inscricao");
    // The registration's note of that verification code.
    const std::string codigo = gpsTexto(c, "codigoVerificacao");
    // The code is "CV" and the note's number: "CV301" looks up note "301". Without the prefix the
    // ledger is not asked at all.
    const auto n = codigo.rfind("CV", 0) == 0 ? juiz_.livro().daNfse(inscricao, codigo.substr(2)) : std::nullopt;
    // The code is rebuilt from the note found and must equal the one asked for, so only the exact
    // spelling given at issue is answered. Not finding it is an ordinary answer, not a refusal
    // with a status.
    if (!n || "CV" + n->numero != codigo)
      return xml(200, "<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>");
    return xml(200, "<consultaResposta><codVerificacao>" + codigo + "</codVerificacao><notaExiste>" +
                        (n->cancelada ? "Cancelada" : "Sim") + "</notaExiste><numeroNota>" + n->numero +
                        "</numeroNota><wsLink>https://nfe.teste/ver?n=" + n->numero +
                        "</wsLink><dataEmissao>15/03/2024</dataEmissao>" +
                        (n->cancelada ? "<dataCancelamento>05/03/2024</dataCancelamento>" : "") +
                        "</consultaResposta>");
  }

  nt::Reply cancelar(pd::XmlElement c) {
    // Only the presence of a reason is checked; its value has no effect.
    if (gpsTexto(c, "codigoMotivo").empty()) return recusar(400, "Motivo");
    // Only a note of the registration, once.
    const std::string numero = gpsTexto(c, "numeroNota");
    // This call both judges and marks the note. A result that tests true is a refusal; otherwise
    // the note is already cancelled when the answer is built.
    if (const municipal::Recusa x = juiz_.cancelar(inscricao, numero)) return recusar(x);
    return xml(200, "<cancelamentoResposta><NumeroLote>1</NumeroLote><notaFiscal><statusEmissao>200"
                    "</statusEmissao><numeroNota>" + numero + "</numeroNota><messages>Nota cancelada"
                    "</messages></notaFiscal></cancelamentoResposta>");
  }

  // The number the next NFS-e the ledger issues takes.
  int proximoNumero() const {
    // Relies on the ledger listing notes in order of issue, so that the last one holds the highest
    // number. Notes kept in a reused state folder count too.
    const std::vector<municipal::NotaEmitida> todas = juiz_.livro().todas();
    // The 301 of an empty ledger must equal the first number given to the ledger in the
    // constructor, or the numbers emitir() answers would differ from those issued.
    return todas.empty() ? 301 : std::stoi(todas.back().numero) + 1;
  }
  // Mutable so that the const accessors can lock it.
  mutable std::mutex m_;
  std::vector<std::string> alvos_, corpos_;
  int certificados_ = 0;
  // The ledger of what it issued, under the registration.
  municipal::JuizMunicipal juiz_;
  // Declared last and therefore destroyed first, before the ledger, the lists and the mutex that
  // its callback uses.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace giapservico

using giapservico::ServicoGiap;

}  // namespace orvane::testkit

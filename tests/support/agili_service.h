/*
 * Judges a request in stages and answers it from a ledger. `atender` takes the lock, records the
 * request, finds the expected root from the address, parses the body and hands the root element to
 * the handler of that operation. The handlers that change the ledger (`lote`, `gerar`, `cancelar`,
 * `substituir`) run their checks to the end first and write afterwards, so a refusal by those
 * checks issues and cancels nothing. A note's declaration is kept as text in the ledger, and
 * `nfse` builds the answer's markup from it, so an issue and a later query show the same content.
 * Private helpers take no lock and count on `atender` holding it.
 */
#pragma once
// A local Agili NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route that
// asks for no client certificate (it records whether one came all the same). It takes the
// bare XML the Agili layout posts to its seven "/api/..." addresses: each must be a POST
// of "application/xml" whose root is the one of its address, in the family's namespace,
// naming the municipality ("UnidadeGestora") and the issuer's access key it was told.
// A batch needs two RPS at least and the count it declares; a batch number is taken
// once. Each RPS becomes an NFS-e of its own number and code that carries the
// declaration as received, kept in the municipal ledger of its state folder under the
// provider's CNPJ or CPF (a restart on that folder forgets nothing). The queries answer
// the provider's NFS-e asked for (the batch of its protocol, its RPS, its range), a
// cancellation marks one of its notes cancelled once, a substitution cancels one and
// issues the substitute. Refusals are the layout's "MensagemRetorno" lists: each
// declaration against the layout's schema (written from its element tables), the whole
// message judged before anything is issued; the layout numbers none of the ledger's
// refusals, so those carry the kit's codes (a batch number or an RPS repeated, a query
// of what it never issued, a cancellation of an NFS-e not the provider's or cancelled).
// Agili neither signs nor sends a certificate: none is judged.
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

namespace agiliservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// Text of a direct child, or an empty string when the parent is null, the child is missing or the
// child has no text. Callers treat the three cases alike, which lets them pass the result of a
// failed `child` lookup straight in.
inline std::string agsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

// The schema of a declaration of the 1.00 layout, from its element tables.
inline const std::string& agsEsquema() {
  // Order counts inside each xs:sequence, so a declaration with the right elements in another
  // order is refused. Amounts need exactly two decimals with a point: "1234.50" matches tDec2,
  // "1234.5" and "1234,50" do not, and Quantidade needs four, as in "1.0000". DadosTomador must be
  // present but may be empty, since its sequence is optional; once it holds anything,
  // LocalEndereco and one of the two address forms are required. The XML declaration follows the
  // raw string's opening parenthesis directly because nothing, not even a line break, may come
  // before it.
  static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://www.agili.com.br/nfse_v_1.00.xsd"
  targetNamespace="http://www.agili.com.br/nfse_v_1.00.xsd" elementFormDefault="qualified">
  <xs:simpleType name="tDec2"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,12}\.[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tDec4"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,12}\.[0-9]{4}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tData"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tCodigo"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tMunicipio"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{7}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t15"><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="15"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t300"><xs:restriction base="xs:string"><xs:maxLength value="300"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t120"><xs:restriction base="xs:string"><xs:maxLength value="120"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcCpfCnpj"><xs:choice>
    <xs:element name="Cpf"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Cnpj"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{14}"/></xs:restriction></xs:simpleType></xs:element>
  </xs:choice></xs:complexType>
  <xs:complexType name="tcCodigo"><xs:sequence><xs:element name="Codigo" type="tCodigo"/>
    <xs:element name="Descricao" type="t300" minOccurs="0"/></xs:sequence></xs:complexType>
  <xs:complexType name="tcPais"><xs:sequence>
    <xs:element name="CodigoPaisBacen"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Descricao" type="t300" minOccurs="0"/></xs:sequence></xs:complexType>
  <xs:element name="DeclaracaoPrestacaoServico"><xs:complexType><xs:sequence>
    <xs:element name="IdentificacaoPrestador"><xs:complexType><xs:sequence>
      <xs:element name="ChaveDigital"><xs:simpleType><xs:restriction base="xs:string"><xs:length value="32"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="CpfCnpj" type="tcCpfCnpj"/><xs:element name="InscricaoMunicipal" type="t15" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="NfseSubstituida" type="t15" minOccurs="0"/>
    <xs:element name="Rps"><xs:complexType><xs:sequence>
      <xs:element name="IdentificacaoRps"><xs:complexType><xs:sequence>
        <xs:element name="Numero"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="Serie"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="5"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="Tipo" type="tCodigo"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="DataEmissao" type="tData"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="DadosTomador"><xs:complexType><xs:sequence minOccurs="0">
      <xs:element name="IdentificacaoTomador" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="CpfCnpj" type="tcCpfCnpj"/><xs:element name="InscricaoMunicipal" type="t15" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="RazaoSocial" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="115"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="LocalEndereco"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1"/><xs:enumeration value="2"/></xs:restriction></xs:simpleType></xs:element>
      <xs:choice>
        <xs:element name="Endereco"><xs:complexType><xs:sequence>
          <xs:element name="TipoLogradouro" type="t120"/><xs:element name="Logradouro" type="t120"/>
          <xs:element name="Numero"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="Complemento" type="t300" minOccurs="0"/><xs:element name="Bairro" type="t120" minOccurs="0"/>
          <xs:element name="Municipio"><xs:complexType><xs:sequence>
            <xs:element name="CodigoMunicipioIBGE" type="tMunicipio" minOccurs="0"/><xs:element name="Descricao" type="t300" minOccurs="0"/>
            <xs:element name="Uf" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:length value="2"/></xs:restriction></xs:simpleType></xs:element>
          </xs:sequence></xs:complexType></xs:element>
          <xs:element name="Pais" type="tcPais"/>
          <xs:element name="Cep" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{8}"/></xs:restriction></xs:simpleType></xs:element>
        </xs:sequence></xs:complexType></xs:element>
        <xs:element name="EnderecoExterior"><xs:complexType><xs:sequence>
          <xs:element name="Descricao" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="125"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="Pais" type="tcPais"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:choice>
      <xs:element name="Contato" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="Telefone" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,14}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="Email" type="t300" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="InscricaoEstadual" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Intermediario" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="IdentificacaoIntermediario"><xs:complexType><xs:sequence>
        <xs:element name="CpfCnpj" type="tcCpfCnpj"/><xs:element name="InscricaoMunicipal" type="t15" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="RazaoSocial" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="115"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="ConstrucaoCivil" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="CodigoObra" type="t15"/><xs:element name="Art" type="t15"/></xs:sequence></xs:complexType></xs:element>
    <xs:element name="RegimeEspecialTributacao" type="tcCodigo" minOccurs="0"/>
    <xs:element name="OptanteSimplesNacional" type="tCodigo"/><xs:element name="OptanteMEISimei" type="tCodigo"/>
    <xs:element name="ISSQNRetido" type="tCodigo"/>
    <xs:element name="ResponsavelISSQN" type="tcCodigo" minOccurs="0"/>
    <xs:choice minOccurs="0">
      <xs:element name="CodigoCnaeAtividadeEconomica"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="140"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ItemLei116AtividadeEconomica"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="140"/></xs:restriction></xs:simpleType></xs:element>
      <xs:sequence>
        <xs:element name="CodigoAtividadeEconomica"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="140"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="CodigoCnae" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="15"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence>
    </xs:choice>
    <xs:element name="CodigoNBS" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="4"/><xs:maxLength value="12"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="ExigibilidadeISSQN" type="tcCodigo"/>
    <xs:element name="BeneficioProcesso" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="MunicipioIncidencia" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="CodigoMunicipioIBGE" type="tMunicipio"/><xs:element name="Descricao" type="t300" minOccurs="0"/>
      <xs:element name="Uf" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:length value="2"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="ValorServicos" type="tDec2"/><xs:element name="ValorDescontos" type="tDec2"/>
    <xs:element name="ValorPis" type="tDec2"/><xs:element name="ValorCofins" type="tDec2"/>
    <xs:element name="ValorInss" type="tDec2"/><xs:element name="ValorIrrf" type="tDec2"/>
    <xs:element name="ValorCsll" type="tDec2"/><xs:element name="ValorOutrasRetencoes" type="tDec2"/>
    <xs:element name="ValorIBS" type="tDec2"/><xs:element name="AliquotaIBS" type="tDec2"/>
    <xs:element name="ValorCBS" type="tDec2"/><xs:element name="AliquotaCBS" type="tDec2"/>
    <xs:element name="ValorBaseIBSeCBS" type="tDec2"/>
    <xs:element name="ValorBaseCalculoISSQN" type="tDec2" minOccurs="0"/><xs:element name="AliquotaISSQN" type="tDec2" minOccurs="0"/>
    <xs:element name="ValorISSQNCalculado" type="tDec2" minOccurs="0"/><xs:element name="ValorISSQNRecolher" type="tDec2" minOccurs="0"/>
    <xs:element name="ValorDeducaoConstCivil" type="tDec2"/><xs:element name="ValorLiquido" type="tDec2"/>
    <xs:element name="Observacao" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="4000"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Complemento" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="3000"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="ListaServico"><xs:complexType><xs:sequence>
      <xs:element name="DadosServico" maxOccurs="unbounded"><xs:complexType><xs:sequence>
        <xs:element name="Discriminacao"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="2000"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="CodigoCnae" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="11"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="ItemLei116" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="140"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="Quantidade" type="tDec4"/><xs:element name="ValorServico" type="tDec2"/>
        <xs:element name="ValorDesconto" type="tDec2"/>
        <xs:element name="DadosProfissionalParceiro" minOccurs="0"><xs:complexType><xs:sequence>
          <xs:element name="IdentificacaoProfissionalParceiro"><xs:complexType><xs:sequence>
            <xs:element name="CpfCnpj" type="tcCpfCnpj"/>
            <xs:element name="InscricaoMunicipal"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="100"/></xs:restriction></xs:simpleType></xs:element>
          </xs:sequence></xs:complexType></xs:element>
          <xs:element name="RazaoSocial" type="t120"/>
          <xs:element name="PercentualProfissionalParceiro"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,3}\.[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Versao"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1.00"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
  return x;
}

// The server calls `atender` through the lambda set in the constructor, while a test reads the
// records through the public getters, possibly from another thread. The getters that copy a record
// take `m_` themselves, so they must not be called from a handler, which already holds it.
class ServicoAgili {
 public:
  // Compared with the root's namespace in `atender` and written on the answers. The schema text in
  // `agsEsquema` repeats the same value as its target namespace, so a change here has to be made
  // there too, or the declarations stop matching.
  static constexpr const char* kNamespace = "http://www.agili.com.br/nfse_v_1.00.xsd";

  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoAgili(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 701) {
    // The server's identity and the CA for client certificates come from the same test PKI.
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    // Asked for, not required: a client that sends one is recorded.
    tls.clientCaFile = pki.caCert;
    // Without this flag the CA set above would stand for a requirement. With it, a client that
    // sends no certificate still gets through, and `atender` sees an empty `clientCertificate`.
    tls.clientCertOptional = true;
    // Made last in the constructor: the handler captures `this` and may run as soon as the server
    // listens, so the ledger and the fields it reads must exist by then.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // The "/api" is the same prefix that the addresses in `atender` are matched with.
  std::string base() const { return server_->url("/api"); }
  std::string origem() const { return server_->url(""); }
  // Comes from the server's own record, not from the lists guarded by `m_`, so no lock is taken
  // here.
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The kit's codes that `conferirDeclaracao` and `conferirPedido` answer with, so a test can
  // compare a refusal with the code in use instead of a literal.
  const municipal::CodigosFamilia& codigos() const { return juiz_.codigos(); }

  // Compared as exact text with the request's `UnidadeGestora`; a difference is answered E007.
  // Handlers read this field and the key below while serving, so change them before sending
  // requests.
  std::string unidadeGestora = "03507548000110";  // the municipality's CNPJ the requests name
  // A replacement must also be 32 characters long: the schema fixes the length of `ChaveDigital`,
  // so a declaration with a shorter or longer key is refused as outside the schema before the key
  // is compared.
  std::string chave = "0123456789abcdef0123456789ABCDEF";

  // One entry for each refusal, the code, a space and the reason, in the order answered. The
  // caller gets a copy, so later requests do not change it.
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  // Bodies as received, refused requests included, because `atender` stores them before its first
  // check.
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  // Method and address joined by a space, as in "POST /api/GerarNfse"; an unknown address is
  // recorded as well.
  std::vector<std::string> alvos() const {
    std::lock_guard<std::mutex> l(m_);
    return alvos_;
  }
  // Counts requests that came with a certificate, not different certificates: one client sending
  // three requests with the same one adds 3.
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }
  // The reason of the last cancellation taken, as the service read it.
  std::string ultimaJustificativa() const {
    // Empty until a cancellation is taken. A substitution sets it too, since both go through
    // `cancelarNota`; a refused request leaves it as it was.
    std::lock_guard<std::mutex> l(m_);
    return justificativa_;
  }

 private:
  // The HTTP status is 200 for refusals as well, so a client has to read the outcome from the
  // body.
  static nt::Reply xml(const std::string& corpo) {
    return nt::respond(200, corpo, {{"Content-Type", "application/xml"}});
  }
  // Records the refusal and builds its answer in one step. It writes `recusas_` without locking,
  // so the caller must hold `m_`, and it must be called once per refused request or the record
  // gains an extra entry.
  nt::Reply recusar(const std::string& raiz, const std::string& codigo, const std::string& motivo) {
    recusas_.push_back(codigo + " " + motivo);
    // The reason can carry text from the request, such as its address or the parser's message, so
    // it is escaped here, while the record above keeps it plain.
    return xml("<" + raiz + " xmlns=\"" + kNamespace + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo +
               "</Codigo><Mensagem>" + pd::escapeXml(motivo) + "</Mensagem><Correcao>Corrija e envie novamente</Correcao>"
               "</MensagemRetorno></ListaMensagemRetorno></" + raiz + ">");
  }
  // For a verdict returned by one of the `conferir...` methods or by the kit, whose code and
  // message travel together.
  nt::Reply recusar(const std::string& raiz, const municipal::Recusa& r) { return recusar(raiz, r.codigo, r.mensagem); }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the answer is built, so requests are judged one at a time. Two batches with the
    // same number cannot both pass the check before either one takes it. The mutex is not
    // recursive: nothing called from here may lock it again.
    std::lock_guard<std::mutex> l(m_);
    // Recorded before any check, so that a test can also inspect what was refused.
    alvos_.push_back(r.method + " " + r.target);
    corpos_.push_back(r.body);
    if (!r.clientCertificate.empty()) ++certificados_;
    // Matched against the whole target, so a trailing slash or a query string makes the address
    // unknown. The value is the root that the body must have.
    static const std::map<std::string, std::string> raizes = {
        {"/api/EnviarLoteRps", "EnviarLoteRpsEnvio"},      {"/api/GerarNfse", "GerarNfseEnvio"},
        {"/api/ConsultarLoteRps", "ConsultarLoteRpsEnvio"}, {"/api/ConsultarNfseRps", "ConsultarNfseRpsEnvio"},
        {"/api/ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio"}, {"/api/CancelarNfse", "CancelarNfseEnvio"},
        {"/api/SubstituirNfse", "SubstituirNfseEnvio"}};
    auto rota = raizes.find(r.target);
    // With no row there is no operation to name the answer after, so the root is plainly
    // "Resposta".
    if (rota == raizes.end()) return recusar("Resposta", "E001", "Endereço desconhecido: " + r.target);
    // The answer's root follows from the request's: "GerarNfseEnvio" gives "GerarNfseResposta".
    // "EnviarLoteRpsEnvio" gives "EnviarLoteRpsResposta", its first word untouched because
    // "Enviar" does not contain "Envio".
    const std::string resposta = core::replaceAll(rota->second, "Envio", "Resposta");
    if (r.method != "POST") return recusar(resposta, "E002", "Método " + r.method);
    // A prefix test, so "application/xml; charset=utf-8" passes. A missing header reads as empty
    // text and is refused like a wrong one.
    if (r.header("Content-Type").value_or("").rfind("application/xml", 0) != 0)
      return recusar(resposta, "E003", "Content-Type " + r.header("Content-Type").value_or(""));
    // Looked for in the raw text before parsing, so an envelope gets its own code and not the one
    // for an unexpected root. The search covers the whole body and is case-sensitive, so test
    // texts must not contain the word in lower case.
    if (r.body.find("soap") != std::string::npos) return recusar(resposta, "E004", "Envelope SOAP não é aceito");
    // Declared outside the try block because the handlers still walk its elements after the parse.
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return recusar(resposta, "E005", std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    // An address and a message of different operations meet here: a "CancelarNfseEnvio" posted to
    // "/api/GerarNfse" is well-formed but refused with E006.
    if (!raiz || raiz.name() != rota->second || raiz.namespaceUri() != kNamespace)
      return recusar(resposta, "E006", "Elemento raiz ou namespace inesperado");
    if (agsTexto(raiz, "UnidadeGestora") != unidadeGestora) return recusar(resposta, "E007", "Unidade gestora");
    if (rota->second == "EnviarLoteRpsEnvio") return lote(raiz, resposta);
    if (rota->second == "GerarNfseEnvio") return gerar(raiz, resposta);
    if (rota->second == "ConsultarLoteRpsEnvio") return consultarLote(raiz, resposta);
    if (rota->second == "ConsultarNfseRpsEnvio") return consultarRps(raiz, resposta);
    if (rota->second == "ConsultarNfseFaixaEnvio") return consultarFaixa(raiz, resposta);
    if (rota->second == "CancelarNfseEnvio") return cancelar(raiz, resposta);
    // What remains is "SubstituirNfseEnvio". A new row in `raizes` needs its own branch above, or
    // its requests would be handled as substitutions.
    return substituir(raiz, resposta);
  }

  // The provider block every request carries: the key and a CNPJ or CPF of its digits.
  bool prestadorValido(pd::XmlElement p) {
    // A null block fails here, so callers can pass a `child` result unchecked. Queries and
    // cancellation requests are not held against the schema, which makes this their whole check of
    // the provider.
    if (!p || agsTexto(p, "ChaveDigital") != chave) return false;
    pd::XmlElement doc = p.child("CpfCnpj");
    const std::string cnpj = agsTexto(doc, "Cnpj"), cpf = agsTexto(doc, "Cpf");
    // Exactly one of the two must be filled, and at its full length: 14 characters for a Cnpj or
    // 11 for a Cpf. A block with both fails, and so does one with neither. `prestador` relies on
    // this.
    return (cnpj.size() == 14 && cpf.empty()) || (cpf.size() == 11 && cnpj.empty());
  }
  // The provider a block names (its CNPJ or CPF): whose notes the ledger keeps.
  static std::string prestador(pd::XmlElement p) {
    pd::XmlElement doc = p ? p.child("CpfCnpj") : pd::XmlElement();
    // One of the two is empty in a block that passed `prestadorValido`, so joining them yields the
    // one given, without a branch. The result is the owner's key in the ledger.
    return agsTexto(doc, "Cnpj") + agsTexto(doc, "Cpf");
  }
  // Series first, then number: `emitir` unpacks the pair in this order, and the ledger's check
  // receives it so. It is called on declarations that passed `conferirDeclaracao`, where the RPS
  // identification is known to exist.
  static std::pair<std::string, std::string> rpsDe(pd::XmlElement dec) {
    pd::XmlElement id = dec.child("Rps").child("IdentificacaoRps");
    return {agsTexto(id, "Serie"), agsTexto(id, "Numero")};
  }

  // A declaration as the layout wants it: its provider block, the RPS identification and
  // at least one service.
  municipal::Recusa conferirDeclaracao(pd::XmlElement dec) {
    // The schema goes first, so a wrong format gets the kit's code for it and not E016. It
    // describes one declaration, which is why the declaration is cut out as a document of its own;
    // the batch around it is checked field by field in `lote`. A key of the right length but the
    // wrong value passes the schema and is refused by the next check.
    if (std::string fora = municipal::foraDoSchemaTexto(agsEsquema(), dec.standaloneXml()); !fora.empty())
      return {juiz_.codigos().foraDoSchema, "Arquivo em desacordo com o XML Schema: " + fora};
    if (!prestadorValido(dec.child("IdentificacaoPrestador"))) return {"E016", "Prestador da declaração"};
    pd::XmlElement id = dec.child("Rps") ? dec.child("Rps").child("IdentificacaoRps") : pd::XmlElement();
    if (!id || agsTexto(id, "Numero").empty() || agsTexto(id, "Serie").empty()) return {"E016", "Identificação do RPS"};
    if (agsTexto(dec.child("Rps"), "DataEmissao").size() != 10) return {"E016", "Data de emissão"};
    pd::XmlElement lista = dec.child("ListaServico");
    if (!lista || lista.children("DadosServico").empty()) return {"E016", "Lista de serviços"};
    if (agsTexto(dec, "Versao") != "1.00") return {"E016", "Versão da declaração"};
    // An empty verdict tests false, which is what the callers' `if (municipal::Recusa e = ...)`
    // takes as nothing to refuse.
    return {};
  }

  // The declarations of one provider, each judged and none already issued (also within
  // the message); nothing is issued before all pass.
  municipal::Recusa conferirTodas(const std::string& dono, const std::string& numeroLote,
                                  const std::vector<pd::XmlElement>& decs) {
    // Series and number of the declarations, gathered so the ledger can judge them together.
    // Judged singly, an RPS repeated inside one message would look new both times, since nothing
    // has been issued yet.
    std::vector<std::pair<std::string, std::string>> rps;
    for (pd::XmlElement dec : decs) {
      if (municipal::Recusa e = conferirDeclaracao(dec)) return e;
      // A batch belongs to one provider: a declaration naming another one refuses the whole
      // message, even if that declaration is valid by itself.
      if (prestador(dec.child("IdentificacaoPrestador")) != dono) return {"E016", "Prestador da declaração"};
      rps.push_back(rpsDe(dec));
    }
    // `gerar` and `substituir` pass an empty batch number, as their messages have none.
    return juiz_.envio(dono, numeroLote, rps);
  }

  // The NFS-e of one declaration: its own number and code, the declaration as received
  // kept with it.
  std::string emitir(pd::XmlElement dec, const std::string& protocolo = {}) {
    // Issues without judging: the caller must have passed the declaration through `conferirTodas`.
    // The issue date is fixed, so answers do not depend on the clock, and `protocolo` stays empty
    // for a note issued outside a batch.
    const auto [serie, rps] = rpsDe(dec);
    const municipal::NotaEmitida n =
        juiz_.livro().emitir(prestador(dec.child("IdentificacaoPrestador")), serie, rps, protocolo, "2024-03-15T10:20:30");
    // Stored in a second step because the ledger gives the number only when it issues. Without it
    // `nfse` would have no declaration to show.
    juiz_.livro().guardarDocumento(n.numero, dec.outerXml());
    // The number is returned and not `n`, which is a copy made before the declaration was stored;
    // `nfse(numero)` reads the note again with its document.
    return n.numero;
  }
  // The stored declaration and, after a cancellation, its reason ('\x1f' between them).
  std::string nfse(const municipal::NotaEmitida& n) const {
    // The separator cannot occur in a declaration or a reason, because XML 1.0 does not allow
    // U+001F and both came from parsed XML. A note not cancelled has none, and `substr(0, npos)`
    // then takes the whole text. For a document of declaration, '\x1f' and "Valor errado", the cut
    // gives the declaration and the reason "Valor errado".
    const std::size_t corte = n.documento.find('\x1f');
    const std::string declaracao = n.documento.substr(0, corte);
    const std::string motivo = corte == std::string::npos ? std::string() : n.documento.substr(corte + 1);
    // The declaration goes in as it is, being markup already, while the reason was stored as plain
    // text and is escaped on the way out. The code is "-2" with a reason when the ledger marks the
    // note cancelled, "-8" without one otherwise.
    return "<Nfse><Numero>" + n.numero + "</Numero><CodigoAutenticidade>AUT" + n.numero +
           "</CodigoAutenticidade><DataEmissao>" + n.data + "</DataEmissao><SituacaoNfse><Codigo>" +
           (n.cancelada ? "-2" : "-8") + "</Codigo>" +
           (n.cancelada ? "<MotivoCancelamento>" + pd::escapeXml(motivo) + "</MotivoCancelamento>" : "") +
           "</SituacaoNfse><IdentificacaoOrgaoGerador><Municipio><CodigoMunicipioIBGE>5107602</CodigoMunicipioIBGE>"
           "<Uf>MT</Uf></Municipio></IdentificacaoOrgaoGerador>" + declaracao + "</Nfse>";
  }
  // The number must be in the ledger, as the lookup is dereferenced unchecked. Its callers pass
  // what `emitir` has just returned. The provider is left empty because the number alone names the
  // note here.
  std::string nfse(const std::string& numero) const { return nfse(*juiz_.livro().daNfse({}, numero)); }

  nt::Reply lote(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement l = raiz.child("LoteRps");
    // The batch carries its own provider block besides those of its declarations; `conferirTodas`
    // later holds the latter against this one.
    if (!l || !prestadorValido(l.child("IdentificacaoPrestador"))) return recusar(resposta, "E010", "Prestador do lote");
    const std::string dono = prestador(l.child("IdentificacaoPrestador"));
    const std::string numeroLote = agsTexto(l, "NumeroLote");
    if (numeroLote.empty()) return recusar(resposta, "E011", "Número do lote");
    // A missing `ListaRps` becomes an empty list, which the next check refuses with E013.
    std::vector<pd::XmlElement> decs = l.child("ListaRps") ? l.child("ListaRps").children("DeclaracaoPrestacaoServico")
                                                            : std::vector<pd::XmlElement>();
    if (decs.size() < 2) return recusar(resposta, "E013", "O lote precisa de ao menos 2 RPS");
    // Compared as text: for two declarations "2" passes, "02" does not, and neither does a missing
    // count.
    if (agsTexto(l, "QuantidadeRps") != std::to_string(decs.size()))
      return recusar(resposta, "E014", "QuantidadeRps difere dos RPS do lote");
    if (agsTexto(raiz, "Versao") != "1.00") return recusar(resposta, "E015", "Versão");
    if (municipal::Recusa e = conferirTodas(dono, numeroLote, decs)) return recusar(resposta, e);
    // Taken after the last check and before anything is issued: a refused batch keeps its number
    // free for a corrected resend, and an accepted one cannot be sent twice.
    juiz_.livro().tomarLote(dono, numeroLote);
    // Derived from the batch number, so batch "15" gets "PROT15". Two providers that both send a
    // batch "15" share that protocol, which is why `consultarLote` also filters by provider.
    const std::string protocolo = "PROT" + numeroLote;
    std::string corpo = "<" + resposta + " xmlns=\"" + kNamespace + "\"><DataRecebimento>2024-03-15T10:20:31"
                        "</DataRecebimento><Protocolo>" + protocolo + "</Protocolo>";
    // Issued in the order received, and the answer lists the notes in that same order.
    for (pd::XmlElement dec : decs) corpo += nfse(emitir(dec, protocolo));
    return xml(corpo + "</" + resposta + ">");
  }

  nt::Reply gerar(pd::XmlElement raiz, const std::string& resposta) {
    std::vector<pd::XmlElement> decs = raiz.children("DeclaracaoPrestacaoServico");
    // Both none and several are refused; past this line `decs[0]` exists.
    if (decs.size() != 1) return recusar(resposta, "E020", "Uma declaração por envio");
    // Read before the block is validated, which does no harm to the order of checks:
    // `conferirTodas` refuses a bad block before the ledger is asked about this owner.
    const std::string dono = prestador(decs[0].child("IdentificacaoPrestador"));
    if (municipal::Recusa e = conferirTodas(dono, {}, decs)) return recusar(resposta, e);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + nfse(emitir(decs[0])) + "</" + resposta + ">");
  }

  // No notes give an empty `ListaNfse` element, which `consultarFaixa` uses as its answer when
  // nothing lies in the range.
  std::string lista(const std::vector<municipal::NotaEmitida>& notas) const {
    std::string s = "<ListaNfse>";
    for (const municipal::NotaEmitida& n : notas) s += nfse(n);
    return s + "</ListaNfse>";
  }

  // The batch of the provider's protocol.
  nt::Reply consultarLote(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E030", "Prestador");
    const std::string dono = prestador(raiz.child("IdentificacaoPrestador"));
    std::vector<municipal::NotaEmitida> notas;
    // The protocol alone does not tell providers apart, so notes of others that share it are left
    // out.
    for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(agsTexto(raiz, "Protocolo")))
      if (n.prestador == dono) notas.push_back(n);
    // An unknown protocol and one that belongs to another provider get the same refusal, so the
    // answer does not reveal which it was.
    if (notas.empty()) return recusar(resposta, juiz_.naoEncontrada("Protocolo " + agsTexto(raiz, "Protocolo")));
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><Situacao>4</Situacao>" + lista(notas) + "</" +
               resposta + ">");
  }

  nt::Reply consultarRps(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E040", "Prestador");
    pd::XmlElement id = raiz.child("IdentificacaoRps");
    // The type has to be present but takes no part in the lookup, which goes by provider, series
    // and number. A missing `IdentificacaoRps` also ends here, because its type reads as empty.
    if (agsTexto(id, "Tipo").empty()) return recusar(resposta, "E041", "Tipo do RPS");
    const auto n = juiz_.livro().doRps(prestador(raiz.child("IdentificacaoPrestador")), agsTexto(id, "Serie"),
                                       agsTexto(id, "Numero"));
    if (!n) return recusar(resposta, juiz_.naoEncontrada("RPS " + agsTexto(id, "Numero")));
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + nfse(*n) + "</" + resposta + ">");
  }

  // The provider's notes whose numbers lie in the range.
  nt::Reply consultarFaixa(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E050", "Prestador");
    const std::string dono = prestador(raiz.child("IdentificacaoPrestador"));
    // Taken as numbers because text would order "10" before "9" and lose a range from 9 to 10.
    // Missing or non-numeric text counts as 0.
    const long ini = std::atol(agsTexto(raiz, "NumeroNfseInicial").c_str());
    const long fim = std::atol(agsTexto(raiz, "NumeroNfseFinal").c_str());
    std::vector<municipal::NotaEmitida> notas;
    for (const municipal::NotaEmitida& n : juiz_.livro().todas()) {
      const long x = std::atol(n.numero.c_str());
      // Both ends belong to the range: from 5 to 7 gives the provider's notes 5, 6 and 7, and
      // equal ends ask for a single note.
      if (n.prestador == dono && x >= ini && x <= fim) notas.push_back(n);
    }
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + lista(notas) + "</" + resposta + ">");
  }

  // The cancellation request of a cancellation or a substitution: its form, then an
  // NFS-e of the provider it names, not yet cancelled.
  municipal::Recusa conferirPedido(pd::XmlElement ped) {
    // The whole request may be missing, as the callers pass `child` results unchecked; it then
    // ends in the same refusal as a missing identification.
    pd::XmlElement id = ped ? ped.child("IdentificacaoNfse") : pd::XmlElement();
    if (!id || !prestadorValido(id.child("IdentificacaoPrestador"))) return {"E060", "Prestador do pedido"};
    if (agsTexto(ped, "CodigoCancelamento").empty() || agsTexto(ped, "JustificativaCancelamento").empty())
      return {"E060", "Código ou justificativa"};
    if (agsTexto(ped, "Versao") != "1.00") return {"E060", "Versão do pedido"};
    const std::string numero = agsTexto(id, "Numero");
    // Looked up under the provider named in the request, so a note issued to another provider
    // counts as unknown and its state is not told.
    const auto n = juiz_.livro().daNfse(prestador(id.child("IdentificacaoPrestador")), numero);
    if (!n) return juiz_.nfseDesconhecida(numero);
    // Keeps a note from being cancelled twice, and so from getting a second separator and reason
    // in its stored document.
    if (n->cancelada) return {juiz_.codigos().jaCancelada, "NFS-e " + numero + " já está cancelada."};
    return {};
  }
  // Must follow a `conferirPedido` that found nothing to refuse: the lookup below is dereferenced
  // unchecked, and the note is taken as not yet cancelled.
  void cancelarNota(pd::XmlElement ped) {
    pd::XmlElement id = ped.child("IdentificacaoNfse");
    const std::string numero = agsTexto(id, "Numero");
    // Copied out before the cancellation, as the new document is this text with the reason added
    // behind it.
    const std::string documento = juiz_.livro().daNfse({}, numero)->documento;
    juiz_.cancelar(prestador(id.child("IdentificacaoPrestador")), numero);
    justificativa_ = agsTexto(ped, "JustificativaCancelamento");
    // The reason travels inside the document, after '\x1f', where `nfse` finds it. It therefore
    // comes back with the note in later queries, unlike `justificativa_`, which holds the latest
    // one.
    juiz_.livro().guardarDocumento(numero, documento + '\x1f' + justificativa_);
  }

  nt::Reply cancelar(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement ped = raiz.child("PedidoCancelamento");
    // Form, ownership and state are settled here, before `cancelarNota` writes anything.
    if (municipal::Recusa e = conferirPedido(ped)) return recusar(resposta, e);
    cancelarNota(ped);
    // The protocol of the cancellation is derived from the note's number: note "12" gives
    // "CANC12".
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><DataHora>2024-03-16T08:00:00</DataHora>"
               "<ProtocoloRequerimentoCancelamento>CANC" + agsTexto(ped.child("IdentificacaoNfse"), "Numero") +
               "</ProtocoloRequerimentoCancelamento></" + resposta + ">");
  }

  nt::Reply substituir(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement ped = raiz.child("PedidoCancelamento");
    // The cancellation and the substitute are both judged before either takes effect. If the note
    // were cancelled first, a refused substitute would leave the provider with a cancelled note
    // and nothing in its place.
    if (municipal::Recusa e = conferirPedido(ped)) return recusar(resposta, e);
    std::vector<pd::XmlElement> decs = raiz.children("DeclaracaoPrestacaoServico");
    if (decs.size() != 1) return recusar(resposta, "E071", "Uma declaração substituta");
    // Taken from the cancellation request, so `conferirTodas` refuses a substitute that names a
    // provider other than the owner of the note it replaces.
    const std::string dono = prestador(ped.child("IdentificacaoNfse").child("IdentificacaoPrestador"));
    if (municipal::Recusa e = conferirTodas(dono, {}, decs)) return recusar(resposta, e);
    cancelarNota(ped);
    // Issued as an ordinary note with its own number and no protocol, so `consultarRps` and
    // `consultarFaixa` find it like any other.
    const std::string nova = emitir(decs[0]);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><RetSubstituicao><NfseSubstituida><DataHora>"
               "2024-03-17T09:30:00</DataHora></NfseSubstituida><NfseSubstituidora>" + nfse(nova) +
               "</NfseSubstituidora></RetSubstituicao></" + resposta + ">");
  }

  // Mutable so that the const getters can lock it. It guards the lists, the counter and the reason
  // below, and keeps a handler's checks and writes to the ledger together.
  mutable std::mutex m_;
  std::vector<std::string> recusas_, corpos_, alvos_;
  std::string justificativa_;
  int certificados_ = 0;
  // The ledger of what it issued, under the provider's CNPJ or CPF (the kit's codes).
  municipal::JuizMunicipal juiz_;
  // Declared last, so it is destroyed first, while the ledger and lists that its handler uses
  // still exist. A member added for the handler belongs above this line.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace agiliservico

using agiliservico::ServicoAgili;

}  // namespace orvane::testkit

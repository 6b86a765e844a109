/*
 * Answers NFS-e requests over HTTPS through one handler, atender, which logs the request, checks
 * method, credential, content type and address, derives the account and then chooses a query, a
 * cancellation or an emission from the shape of the XML. An emission composes the note's XML once
 * and stores it in the ledger; the queries return that stored text and a cancellation rewrites it,
 * so the three depend on the same literal tags. One mutex is held for the whole request and guards
 * the logs, the account and the ledger. A test sets the public fields first, sends its requests,
 * then reads the logs.
 */
#pragma once
// A local IPM NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) that takes the
// bare "nfse" documents of the IPM own layout. Every POST must carry the Authorization
// value and the query text it was told, as "text/xml"; an emission's NFS-e is built
// from the posted document (numbers and values as sent, its own number and code). What
// it issued lives in the municipal ledger of its state folder, under the account that
// sent it (the Authorization value): a restart on that folder forgets nothing. The
// queries by number, code and RPS answer the account's NFS-e or "not found"; a
// cancellation of one it issued answers it cancelled, once; the DANFSE is a PDF by key
// (the not-found JSON otherwise, and never with credentials). Refusals are IPM messages
// ("code - text"): an "nfse" outside the layout's schema (written from its element
// tables) or that is no XML (00002), an RPS (series and number) of the account that
// already has its NFS-e, an NFS-e or RPS never issued, a second cancellation, a signer
// who is not the provider (the kit's codes, the layout numbers none of these).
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

namespace ipmservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;

// An absent parent, an absent child and an empty child all give an empty string, so callers test
// only for empty text and may pass the result of a lookup that found nothing.
inline std::string ipmTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.find(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

// The schema of the own layout's "nfse" (1.00 and 1.01), from its element tables: decimals
// with a comma, dates day/month/year.
inline const std::string& ipmEsquema() {
  // Built once, on first use, and shared by later calls. The sequences fix the element order, not
  // just the names. Amounts of type tDec2 need a comma and two digits: "1500,00" passes, "1500.00"
  // does not. The tomador takes either identificador, estado and pais or cpfcnpj and ie, and the
  // schema does not tie that choice to tipo. The content of IBSCBS is accepted unchecked, and
  // itens may hold no lista at all.
  static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="tDec2"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,12},[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tDec4"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,10},[0-9]{4}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tDec10"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,4},[0-9]{10}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tData"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}/[0-9]{2}/[0-9]{4}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tTom"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,9}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t100"><xs:restriction base="xs:string"><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t9"><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t3"><xs:restriction base="xs:string"><xs:maxLength value="3"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcQualquer"><xs:sequence><xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/></xs:sequence></xs:complexType>
  <xs:element name="nfse"><xs:complexType><xs:sequence>
    <xs:element name="identificador" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="nfseh?_.{1,74}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="nfse_teste" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="rps" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="nro_recibo_provisorio"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="12"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="serie_recibo_provisorio"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="data_emissao_recibo_provisorio" type="tData"/>
      <xs:element name="hora_emissao_recibo_provisorio"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}:[0-9]{2}:[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="nf"><xs:complexType><xs:sequence>
      <xs:element name="numero" minOccurs="0" type="t9"/>
      <xs:element name="situacao" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="C"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="data_fato_gerador" type="tData" minOccurs="0"/>
      <xs:element name="valor_total" type="tDec2"/><xs:element name="valor_desconto" type="tDec2" minOccurs="0"/>
      <xs:element name="valor_ir" type="tDec2"/><xs:element name="valor_inss" type="tDec2" minOccurs="0"/>
      <xs:element name="valor_contribuicao_social" type="tDec2" minOccurs="0"/><xs:element name="valor_rps" type="tDec2" minOccurs="0"/>
      <xs:element name="pis_cofins" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="cst"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="tipo_retencao"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="base_calculo" type="tDec2" minOccurs="0"/><xs:element name="aliquota_pis" type="tDec2" minOccurs="0"/>
        <xs:element name="aliquota_cofins" type="tDec2" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="valor_pis" type="tDec2" minOccurs="0"/><xs:element name="valor_cofins" type="tDec2" minOccurs="0"/>
      <xs:element name="observacao" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="1000"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="IBSCBS" type="tcQualquer" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="prestador"><xs:complexType><xs:sequence>
      <xs:element name="cpfcnpj"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}|[0-9]{14}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cidade" type="tTom" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="tomador"><xs:complexType><xs:sequence>
      <xs:element name="endereco_informado" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="1"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="tipo"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="F"/><xs:enumeration value="J"/><xs:enumeration value="E"/></xs:restriction></xs:simpleType></xs:element>
      <xs:choice>
        <xs:sequence>
          <xs:element name="identificador"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="estado" type="t100"/><xs:element name="pais" type="t100"/>
        </xs:sequence>
        <xs:sequence>
          <xs:element name="cpfcnpj"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,14}"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="ie"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,16}"/></xs:restriction></xs:simpleType></xs:element>
        </xs:sequence>
      </xs:choice>
      <xs:element name="nome_razao_social" type="t100"/><xs:element name="sobrenome_nome_fantasia" type="t100"/>
      <xs:element name="logradouro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="70"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="email" type="t100"/>
      <xs:element name="numero_residencia" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="8"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="complemento"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ponto_referencia" type="t100"/>
      <xs:element name="bairro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="30"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="cidade" type="t100"/>
      <xs:element name="cep"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,8}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ddd_fone_comercial" type="t3"/><xs:element name="fone_comercial" type="t9"/>
      <xs:element name="ddd_fone_residencial" type="t3"/><xs:element name="fone_residencial" type="t9"/>
      <xs:element name="ddd_fax" type="t3"/><xs:element name="fone_fax" type="t9"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="itens"><xs:complexType><xs:sequence>
      <xs:element name="lista" minOccurs="0" maxOccurs="unbounded"><xs:complexType><xs:sequence>
        <xs:element name="tributa_municipio_prestador"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9SN]"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="codigo_local_prestacao_servico" type="tTom"/>
        <xs:element name="unidade_codigo" type="t9" minOccurs="0"/>
        <xs:element name="unidade_quantidade" type="tDec10" minOccurs="0"/>
        <xs:element name="unidade_valor_unitario" type="tDec10" minOccurs="0"/>
        <xs:element name="codigo_item_lista_servico"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,9}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="codigo_nbs" type="tTom" minOccurs="0"/><xs:element name="codigo_atividade" type="tTom" minOccurs="0"/>
        <xs:element name="descritivo"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="1000"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="aliquota_item_lista_servico" type="tDec4"/>
        <xs:element name="situacao_tributaria"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,4}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="valor_tributavel" type="tDec2" minOccurs="0"/><xs:element name="valor_deducao" type="tDec2" minOccurs="0"/>
        <xs:element name="valor_desconto_incondicional" type="tDec2" minOccurs="0"/><xs:element name="valor_issrf" type="tDec2" minOccurs="0"/>
        <xs:element name="cno" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="15"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="IBSCBS" type="tcQualquer" minOccurs="0"/>
    <xs:element name="genericos" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="linha" maxOccurs="unbounded"><xs:complexType><xs:sequence>
        <xs:element name="titulo" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="descricao" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="200"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="forma_pagamento" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="tipo_pagamento"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-8]?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="parcelas" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="parcela" maxOccurs="unbounded"><xs:complexType><xs:sequence>
          <xs:element name="numero"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="valor" type="tDec2"/><xs:element name="data_vencimento" type="tData"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
</xs:schema>
)";
  return x;
}

// It keeps the NFS-e it issued by number; an emission builds the NFS-e from the posted
// document, with the numbers and values as sent.
class ServicoIPM {
 public:
  // Shapes of the answer to an emission only: the whole note, the note's fields directly under
  // "retorno", or the note followed by a second one for another RPS. The stored note is the same
  // in the three cases, so the queries do not depend on this choice.
  enum class Resposta { Completa, SoCampos, DuasNotas };

  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoIPM(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 501) {
    // The server presents the test CA's certificate, so a client has to trust that CA to connect.
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    // The handler captures this and runs on behalf of the server, so the server starts last, when
    // the ledger and the logs it uses are already built.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/ipm"); }
  // The base without a path. A DANFSE address is this followed by "/ipm/danfse/" and the key,
  // while the POST requests go to url().
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // Handing this folder to a new ServicoIPM makes it continue the same ledger, which is how a test
  // plays a restart.
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  // Compared with the whole header value, scheme included. The account is derived from it too, so
  // changing it between requests also changes whose notes are found. The handler reads these
  // public fields during a request and writing them takes no lock, so set them while no request is
  // running.
  std::string autorizacao;       // the Authorization value every POST must carry
  // Appended to "/ipm" as it stands, so it must bring its own question mark: "?a=1" accepts only
  // the target "/ipm?a=1".
  std::string consultaEsperada;  // the query text every POST must carry ("" for none)
  // Checked by the RPS query and by the cancellation; an emission does not look at it.
  std::string cidade = "6055";   // the TOM code of the issuer's city the requests name
  Resposta resposta = Resposta::Completa;
  // The one key answered with a PDF. It is compared as text and the ledger is not consulted, so a
  // test that wants the PDF of a given note sets that note's key here.
  std::string pdfChave = "43000000000000000000000000000000000000000001";

  // The reasons without their codes, in order of arrival. The 404 of the DANFSE and the 00120
  // answer to a cancellation are built without recusar and do not appear here.
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  // Returned by value under the lock, so the caller's list stays stable while later requests are
  // logged.
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  std::vector<std::string> alvos() const {
    std::lock_guard<std::mutex> l(m_);
    return alvos_;
  }

 private:
  // For requests that break the expected form, as opposed to the ledger's refusals, which bring
  // their own code.
  nt::Reply recusar(const std::string& motivo) { return recusar("00002", motivo); }
  // A refusal travels as HTTP 200, so the client has to read the message to notice it:
  // recusar("cadastro") gives "00002 - cadastro" inside "codigo". The reason may quote the
  // request, such as its target or an element name, hence the escaping. It writes to recusas_
  // without locking, so the caller must already hold m_.
  nt::Reply recusar(const std::string& codigo, const std::string& motivo) {
    recusas_.push_back(motivo);
    return nt::respond(200, "<retorno><mensagem><codigo>" + codigo + " - " + pd::escapeXml(motivo) +
                                "</codigo></mensagem></retorno>",
                       {{"Content-Type", "text/xml"}});
  }
  nt::Reply recusar(const municipal::Recusa& r) { return recusar(r.codigo, r.mensagem); }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the reply is built, so requests are processed one at a time and conta_ cannot
    // change under a handler. The mutex is not recursive: nothing called from here may use
    // recusas(), corpos() or alvos(), which would lock it again.
    std::lock_guard<std::mutex> l(m_);
    // Logged before the checks, so a refused request also leaves its target and body for the test
    // to inspect.
    alvos_.push_back(r.method + " " + r.target);
    corpos_.push_back(r.body);
    if (r.method == "GET") {
      // Checked before the path and the key, so a credential sent with a DANFSE request is
      // reported even when the key would have matched.
      if (r.header("Authorization")) return recusar("credencial enviada no DANFSE");
      const std::string prefixo = "/ipm/danfse/";
      // A comparison with the start of the target; what follows the prefix, any query text
      // included, is taken as the key.
      if (r.target.rfind(prefixo, 0) != 0) return recusar("caminho " + r.target);
      if (r.target.substr(prefixo.size()) == pdfChave)
        return nt::respond(200, "%PDF-1.4\n%danfse de teste\n%%EOF\n", {{"Content-Type", "application/pdf"}});
      // An unknown key is an expected outcome and not a malformed request, so it gets a real HTTP
      // 404 and no entry in recusas().
      return nt::respond(404, R"({"type":"about:blank","title":"Not Found","status":404,"detail":"chave"})",
                         {{"Content-Type", "application/problem+json"}});
    }
    if (r.method != "POST") return recusar("metodo " + r.method);
    // A missing header counts as empty text, so it is refused whenever autorizacao has been set.
    if (r.header("Authorization").value_or("") != autorizacao) return recusar("autorizacao invalida");
    // Only the start is compared, which lets a parameter such as "; charset=utf-8" follow the
    // type.
    if (r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return recusar("content-type");
    if (r.target != "/ipm" + consultaEsperada) return recusar("url " + r.target);
    pd::XmlDocument d;
    // The parser throws on a body that is not well formed; catching it here turns that into an
    // ordinary refusal instead of an exception leaving the handler.
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar("xml invalido");
    }
    pd::XmlElement raiz = d.root();
    if (!raiz) return recusar("xml vazio");
    // The account that sent it owns what it issues.
    conta_ = "C" + std::to_string(std::hash<std::string>{}(autorizacao));
    // A signed request: its signer is the provider it names.
    if (const municipal::Recusa x =
            juiz_.certificados(ipmTexto(raiz.find("prestador"), "cpfcnpj"), municipal::derDoAssinante(raiz), {}))
      return recusar(x);
    // Three of the operations share the root "nfse", so the order of these tests matters. A
    // "pesquisa" child marks a query, an "nf" whose "situacao" is "C" marks a cancellation, and
    // what is left is an emission. The schema also admits "C", so with the emission tested first a
    // cancellation would go to emitir.
    const std::string nome = raiz.name();
    if (nome == "nfse" && raiz.child("pesquisa")) return consultar(raiz.child("pesquisa"));
    if (nome == "consulta_rps") return consultarRps(raiz);
    if (nome == "nfse" && ipmTexto(raiz.child("nf"), "situacao") == "C") return cancelar(raiz);
    if (nome == "nfse") return emitir(raiz);
    return recusar("documento " + nome);
  }

  // The checks come before the ledger is asked for a number, so a refused document uses up no
  // number and its RPS can be sent again once corrected.
  nt::Reply emitir(pd::XmlElement doc) {
    pd::XmlElement nf = doc.child("nf"), prestador = doc.child("prestador"), rps = doc.child("rps");
    // An empty result means the document fits the schema; otherwise the text says what does not
    // fit and goes into the refusal.
    if (std::string fora = municipal::foraDoSchemaTexto(ipmEsquema(), doc.standaloneXml()); !fora.empty())
      return recusar("documento fora do leiaute: " + fora);
    // The schema takes 11 or 14 digits for the provider; this narrows it to the 14 of a CNPJ.
    if (ipmTexto(prestador, "cpfcnpj").size() != 14) return recusar("prestador");
    // An RPS that already has its NFS-e.
    municipal::LivroMunicipal& livro = juiz_.livro();
    // Both are empty when the document has no "rps". The search below is skipped in that case, so
    // documents without RPS are not taken for repeats of one another.
    const std::string serie = ipmTexto(rps, "serie_recibo_provisorio"), nro = ipmTexto(rps, "nro_recibo_provisorio");
    // The search is limited to the account, so two credentials may use the same series and number
    // without clashing.
    if (const auto ja = rps ? livro.doRps(conta_, serie, nro) : std::nullopt)
      return recusar(juiz_.codigos().rpsRepetido, "RPS ja convertido na NFS-e " + ja->numero);
    // A document without RPS is an RPS of its own.
    const std::string numero = livro.emitir(conta_, serie, rps ? nro : std::string()).numero;
    // Date, time, series and status are fixed, so tests can compare them exactly; the link, code
    // and key derive from the number. Number 7 gives the code "AB7" and a link ending in
    // "n=7&amp;c=AB7", with the ampersand already escaped because this text is joined in raw. The
    // cancellation and the query by code search for these exact tags, so a change of spelling here
    // must be repeated there.
    const std::string campos = "<numero_nfse>" + numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
                               "<data_nfse>05/02/2025</data_nfse><hora_nfse>10:20:30-03:00</hora_nfse>"
                               "<situacao_codigo_nfse>1</situacao_codigo_nfse>"
                               "<situacao_descricao_nfse>Emitida</situacao_descricao_nfse>"
                               "<link_nfse>https://nfse.teste/ver?n=" + numero + "&amp;c=AB" + numero + "</link_nfse>"
                               "<cod_verificador_autenticidade>AB" + numero + "</cod_verificador_autenticidade>"
                               "<chave_acesso_nfse_nacional>4300000000000000000000000000000000000000000" + numero +
                               "</chave_acesso_nfse_nacional>";
    // Echoed exactly as posted, or left out when the document had none, so the client can match
    // the note to its RPS.
    const std::string rpsXml = rps ? rps.outerXml() : std::string();
    // Only the total and the IR amount are copied from the posted "nf"; the other amounts and the
    // observation are not echoed. The two values go in unescaped, which works because the schema
    // has already limited them to digits, a comma and a minus sign. Provider, tomador and items
    // are repeated whole.
    auto nota = [&](const std::string& num, const std::string& rpsTexto) {
      return "<nfse>" + rpsTexto + "<nf>" + campos + "<valor_total>" + ipmTexto(nf, "valor_total") +
             "</valor_total><valor_ir>" + ipmTexto(nf, "valor_ir") + "</valor_ir></nf>" + prestador.outerXml() +
             doc.child("tomador").outerXml() + doc.child("itens").outerXml() + "</nfse>";
      (void)num;
    };
    const std::string emitida = nota(numero, rpsXml);
    // Stored before the shape of the answer is chosen, so a later query finds the complete note
    // even when this answer carries only its fields.
    livro.guardarDocumento(numero, emitida);
    if (resposta == Resposta::SoCampos)
      return nt::respond(200, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><retorno><mensagem><codigo>00001 - Sucesso"
                              "</codigo></mensagem>" + campos + "</retorno>",
                         {{"Content-Type", "text/xml"}});
    std::string corpo = "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>" + emitida;
    // The extra note repeats the number and code of the real one and differs by its RPS number,
    // 77, so a client has to pick its note by RPS.
    if (resposta == Resposta::DuasNotas)
      corpo += "<nfse><rps><nro_recibo_provisorio>77</nro_recibo_provisorio></rps><nf>" + campos + "</nf></nfse>";
    return nt::respond(200, corpo + "</retorno>", {{"Content-Type", "text/xml"}});
  }

  // On success the stored note is the whole body, with "nfse" as its root and no "retorno" around
  // it, unlike the answer to an emission. After a cancellation this is the rewritten text. An RPS
  // of another account is answered as not found.
  nt::Reply consultarRps(pd::XmlElement c) {
    if (ipmTexto(c, "cidade") != cidade) return recusar("cidade " + ipmTexto(c, "cidade"));
    if (const auto n = juiz_.livro().doRps(conta_, ipmTexto(c, "serie_rps"), ipmTexto(c, "numero_rps")))
      return nt::respond(200, n->documento, {{"Content-Type", "text/xml"}});
    return recusar(juiz_.naoEncontrada("RPS " + ipmTexto(c, "numero_rps")));
  }

  // Searches by number or by verification code; when both are present the code wins.
  nt::Reply consultar(pd::XmlElement pesquisa) {
    std::string numero = ipmTexto(pesquisa, "numero");
    // The protocol and the verification code are the same code of the NFS-e.
    const std::string codigo = ipmTexto(pesquisa, "codigo_autenticidade");
    if (!codigo.empty()) {
      // The number sent is dropped so that a code without a match cannot fall back on it and
      // return a different note.
      numero.clear();
      // The code is looked for in the stored text, between its opening tag and the next "<", so
      // "AB1" does not match a note whose code is "AB12". Notes of other accounts are skipped.
      for (const municipal::NotaEmitida& n : juiz_.livro().todas())
        if (n.prestador == conta_ && n.documento.find("<cod_verificador_autenticidade>" + codigo + "<") != std::string::npos)
          numero = n.numero;
    }
    // After a code without a match the number is empty here, and the refusal below then names the
    // code instead.
    const auto n = juiz_.livro().daNfse(conta_, numero);
    if (!n) return recusar(juiz_.naoEncontrada("NFS-e " + (numero.empty() ? codigo : numero)));
    // Only a search by number needs "cadastro". It is checked after the lookup, so an unknown
    // number is reported as not found even when "cadastro" is missing too.
    if (codigo.empty() && ipmTexto(pesquisa, "cadastro").empty()) return recusar("cadastro");
    return nt::respond(200, n->documento, {{"Content-Type", "text/xml"}});
  }

  nt::Reply cancelar(pd::XmlElement doc) {
    const std::string numero = ipmTexto(doc.child("nf"), "numero");
    // A cancellation needs a reason in "observacao" and the issuer's city in "prestador". This
    // refusal leaves the ledger as it was, so a corrected request can still cancel the note.
    if (ipmTexto(doc.child("nf"), "observacao").empty() || ipmTexto(doc.child("prestador"), "cidade") != cidade)
      return nt::respond(200, "<retorno><mensagem><codigo>00120 - Cancelamento recusado</codigo></mensagem></retorno>",
                         {{"Content-Type", "text/xml"}});
    const auto nota = juiz_.livro().daNfse(conta_, numero);
    // The ledger decides first, refusing a number never issued or already cancelled; the stored
    // text is changed only after it agrees.
    if (const municipal::Recusa x = juiz_.cancelar(conta_, numero)) return recusar(x);
    // Turns the fixed status of emitir into the cancelled one: code 1 becomes 2, followed by a
    // "situacao" of "C", and "Emitida" becomes "Cancelada" below. Text that differs from what
    // emitir writes would be left unchanged.
    std::string n = core::replaceAll(nota->documento, "<situacao_codigo_nfse>1</situacao_codigo_nfse>",
                                     "<situacao_codigo_nfse>2</situacao_codigo_nfse><situacao>C</situacao>");
    n = core::replaceAll(n, "<situacao_descricao_nfse>Emitida", "<situacao_descricao_nfse>Cancelada");
    // Saved over the earlier text, so later queries by number, code or RPS show the note as
    // cancelled.
    juiz_.livro().guardarDocumento(numero, n);
    return nt::respond(200, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>" + n + "</retorno>",
                       {{"Content-Type", "text/xml"}});
  }

  // Mutable because the const accessors lock it too.
  mutable std::mutex m_;
  // Nothing clears these lists. Each request adds one target and one body, so the same index in
  // alvos_ and corpos_ is the same request; recusas_ grows only on refusals and does not line up
  // with them.
  std::vector<std::string> recusas_, corpos_, alvos_;
  // The ledger of what it issued (the kit's codes) and the account of the request.
  municipal::JuizMunicipal juiz_;
  // Set on each POST before the handlers run and meaningful only while m_ is held. It comes from a
  // hash of autorizacao, so within one run of the program two services with the same value and
  // folder see the same notes.
  std::string conta_;
  // Declared last so that it is destroyed first, while the ledger, the logs and the mutex its
  // handler uses still exist. Keep new members above it.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace ipmservico

using ipmservico::ServicoIPM;

}  // namespace orvane::testkit

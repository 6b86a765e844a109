/*
 * Answers a client under test from inside the test process, so that a test can send real HTTPS
 * calls and then look at what arrived. The server's callback hands each request to atender, which
 * takes the form apart, decodes and parses the message, checks the fields both documents share and
 * passes the root on to lote or cancelar. Those two judge it against the ledger in juiz_ and build
 * the XML answer by hand. One mutex is held for a whole request, and the lists the tests read are
 * filled under it. The public strings and the flag are the test's controls: they set what is
 * expected and ask for odd answers.
 */
#pragma once
// A local CTA NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route that
// asks for no client certificate (it records whether one came). Every call must be a
// POST of a multipart/form-data body with one file part, framed exactly: a boundary
// "----=_Part_3_" and eight upper-case hexadecimal digits, quoted in the content type;
// the part's Content-Type (text/xml, charset Cp1252, its name), binary transfer and
// form-data disposition whose name and file name are the batch number's characters
// (or the NFS-e number's) with "-env-lot.xml" (or "-ped-can.xml"). The message is read
// as Windows-1252. The security key is computed again from the CNPJ, the access key it
// was told and the DataEmissao received. What it issued lives in the municipal ledger of
// its state folder under the CNPJ (a restart on that folder forgets nothing): a batch
// number is taken once; each RPS of a batch judged whole becomes an NFS-e of its own
// number (nothing of a refused batch is issued); a cancellation of one it issued is
// answered cancelled, once. Each RPS must match the layout's schema (written from its
// element tables) and is taken once per provider: one sent before rejects the batch.
// The layout's errors are texts: the kit's code heads those of the ledger.
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace ctaservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// A missing parent, a missing child and an empty child all give "", so callers can chain through
// elements that may be absent. Code that must tell absent from empty has to test the element
// itself.
inline std::string ctsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

// The schema of the layout's "Rps", from its element tables (a required element may come
// empty: the writer sends it so, with its alert).
inline const std::string& ctsEsquema() {
  // The raw string opens directly with the XML declaration, which must be the first thing in a
  // document. The complex types are all sequences, so order counts as much as presence, and
  // RazaoSocial is the one element that may be left out. Patterns ending in "?" accept an empty
  // value, but tDec2 does not: "1234.50" passes, while "1234.5", "1234,50" and "" fail. All five
  // Servico elements are required, so an unused line still needs a quantity and two amounts.
  static const std::string x = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="tDec2"><xs:restriction base="xs:string"><xs:pattern value="-?[0-9]{1,12}\.[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tDataHora"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tMun"><xs:restriction base="xs:string"><xs:pattern value="([0-9]{7})?"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t1"><xs:restriction base="xs:string"><xs:maxLength value="1"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcServico"><xs:sequence>
    <xs:element name="QuantidadeDoItem"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,10}"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="DescritivoDoItem"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="ValorUnitarioDoItem" type="tDec2"/><xs:element name="ValorTotalDoItem" type="tDec2"/>
  </xs:sequence></xs:complexType>
  <xs:element name="Rps"><xs:complexType><xs:sequence>
    <xs:element name="IdentificacaoRps"><xs:complexType><xs:sequence>
      <xs:element name="Numero"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="DataDeEmissao" type="tDataHora"/>
      <xs:element name="Competencia"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}-[0-9]{4}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="LocalDaPrestacao" type="tMun"/><xs:element name="LocalDoRecolhimento" type="tMun"/>
      <xs:element name="CodigoDaObra"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="6"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="TipoDeTributacao"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-5]?"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Servico1" type="tcServico"/><xs:element name="Servico2" type="tcServico"/>
    <xs:element name="Servico3" type="tcServico"/><xs:element name="Servico4" type="tcServico"/>
    <xs:element name="Servico5" type="tcServico"/>
    <xs:element name="Valores"><xs:complexType><xs:sequence>
      <xs:element name="ValorTotalDosServicos" type="tDec2"/><xs:element name="ValorDeducoes" type="tDec2"/>
      <xs:element name="DescontoIncondicionado" type="tDec2"/><xs:element name="DescontoCondicionado" type="tDec2"/>
      <xs:element name="BaseDeCalculoDoISS" type="tDec2"/>
      <xs:element name="Aliquota"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,3}\.[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ValorIss" type="tDec2"/><xs:element name="ValorLiquidoNota" type="tDec2"/>
      <xs:element name="CargaTributariaTotal" type="tDec2"/><xs:element name="ValorCargaTributariaTotal" type="tDec2"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Informacoes"><xs:complexType><xs:sequence>
      <xs:element name="IssRetido"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-3]?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ResponsavelRecolhimento"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[12]?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ItemListaServico"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="8"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="ClassificacaoCNAE"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,9}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="CodigoTributacaoMunicipio"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="ValoresRetencoes"><xs:complexType><xs:sequence>
      <xs:element name="AliquotaPIS" type="tDec2"/><xs:element name="ValorPIS" type="tDec2"/>
      <xs:element name="AliquotaCOFINS" type="tDec2"/><xs:element name="ValorCOFINS" type="tDec2"/>
      <xs:element name="AliquotaCSLL" type="tDec2"/><xs:element name="ValorCSLL" type="tDec2"/>
      <xs:element name="BaseCalculoINSS" type="tDec2"/><xs:element name="AliquotaINSS" type="tDec2"/>
      <xs:element name="ValorINSS" type="tDec2"/><xs:element name="AliquotaIR" type="tDec2"/><xs:element name="ValorIR" type="tDec2"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Observacoes"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="190"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Tomador"><xs:complexType><xs:sequence>
      <xs:element name="Tipo"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[12]?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="CpfCnpj"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="14"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="InscricaoMunicipal"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="15"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="InscricaoEstadual"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="RazaoSocial" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="115"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="Endereco"><xs:complexType><xs:sequence>
      <xs:element name="TipoLogradouro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="50"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="Logradouro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="125"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="Numero"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="Complemento"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="Bairro"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="CodigoMunicipio" type="tMun"/>
      <xs:element name="Uf"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="([A-Z]{2})?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="CodigoPais"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="Cep"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="([0-9]{8})?"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="TelefoneContatoTomador"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{0,11}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="EmailTomador"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="80"/></xs:restriction></xs:simpleType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";
  // Built on the first call and alive until the program ends, so the reference may be kept.
  return x;
}

// Keeps the server, the ledger and the record of calls together. The server's callback captures
// this, so the object must stay at one address; its mutex already rules out copying and moving.
class ServicoCTA {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoCTA(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 101) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    // The certificate is optional so that a client sending none is still served, and one that
    // sends it by mistake is counted by atender rather than cut off.
    tls.clientCertOptional = true;
    // Created in the constructor's body, once every other member exists, because a request may
    // reach atender as soon as the server listens.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // atender compares the request's target with this same path, so the two literals must change
  // together.
  std::string url() const { return server_->url("/wsnfse/"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }

  // Both the expected Cnpj of the message and the provider's key in the ledger: after a change,
  // notes issued under the old value are no longer found. Like the other plain strings here, set
  // it between calls, since atender reads it while answering.
  std::string cnpj = "11222333000181";
  // Not compared with any field of the message. It goes into the hash of chaveEsperada, so a
  // difference shows up as a refused ChaveSeguranca.
  std::string chave = "ABC123";
  std::string producao = "2";
  // The next answer is this plain text, once.
  std::string textoPuro;
  // The RPS whose NFS-e the batch answer dates with a word, and the time of day the
  // cancellation answers give.
  std::string rpsComDataDanificada;
  // The RPS whose NFS-e the answer numbers twice.
  std::string rpsComNumeroRepetido;
  // Goes into hora_nfse exactly as given, with no check of its form.
  std::string horaCancelamento = "10:20:30";
  // The next cancellation is answered with an empty answer element, nothing cancelled.
  std::atomic<bool> semConfirmacao{false};

  // Like the getters below, returns a copy made under the lock, because the server's callback may
  // be appending to the list meanwhile.
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  std::vector<std::string> partes() const {
    std::lock_guard<std::mutex> l(m_);
    return partes_;
  }
  // Counts requests, not connections: two calls that each carry a certificate give 2.
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply xml(const std::string& corpo) { return nt::respond(200, corpo, {{"Content-Type", "text/xml"}}); }
  // Also keeps the reason for recusas(). The caller must already hold m_, which is not recursive,
  // so locking here would hang. The refusal travels with status 200 and a fixed NumeroRPS of 0:
  // the client has to find it in the body, and it names no particular RPS there.
  nt::Reply recusar(const std::string& motivo) {
    recusas_.push_back(motivo);
    return xml("<RetornoLote><Informacoes><Rps><NumeroRPS>0</NumeroRPS><EstadoDoRPS>Rejeitado</EstadoDoRPS>"
               "<ListadeErros>" + motivo + "</ListadeErros></Rps></Informacoes></RetornoLote>");
  }

  // A refused cancellation, in the cancellation's answer and its message list.
  nt::Reply recusarCancelamento(const std::string& motivo) {
    // The list keeps the plain reason and only the answer carries the escaped one, so a test
    // compares against readable text. As in recusar, m_ is already held.
    recusas_.push_back(motivo);
    return xml("<GerarNfseResposta><a><mensagem><codigo/><Mensagem>" + pd::escapeXml(motivo) +
               "</Mensagem><Correcao/></mensagem></a></GerarNfseResposta>");
  }

  static bool hexa8(const std::string& s) {
    // The length is checked first, so an empty or longer tail fails. "0A1B2C3D" passes and
    // "0a1b2c3d" does not.
    if (s.size() != 8) return false;
    for (char c : s)
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
  }
  // Drops spaces, parentheses, commas, hyphens, dots and slashes: "12.345/2024-1" becomes
  // "1234520241". Different numbers can end up with the same name, so a matching part name does
  // not prove that the number matches.
  static std::string nomeParte(const std::string& s) {
    std::string r;
    for (char c : s)
      if (std::string_view(" (),-./").find(c) == std::string_view::npos) r += c;
    return r;
  }
  std::string chaveEsperada(const std::string& dataHora, bool lote) const {
    // Hashed as Windows-1252 bytes, the encoding the message travels in: an accented letter in the
    // key counts as one byte, where UTF-8 would give two and another hash.
    const std::string b = core::utf8ToCp1252(cnpj + chave + dataHora);
    // The two documents use different recipes. A batch takes SHA-256, writes it as 64 lower-case
    // hexadecimal characters and encodes that text, giving 88 base64 characters; a cancellation
    // encodes the SHA-1 result with no hexadecimal step.
    return lote ? pd::base64Encode(pd::hexLower(pd::sha256(b))) : pd::base64Encode(pd::sha1(b));
  }

  // The one file part of the form; empty when the framing is not the form's.
  std::string parte(const nt::ReceivedRequest& r, std::string& nome, std::string& erro) {
    const std::string tipo = r.header("Content-Type").value_or("");
    const std::string pre = "multipart/form-data; boundary=\"";
    // The prefix is tested first, so back() is not reached on an empty header. The comma
    // expression sets erro and then returns an empty string; the later checks do the same.
    if (tipo.rfind(pre, 0) != 0 || tipo.back() != '"') return erro = "Content-Type " + tipo, std::string();
    const std::string b = tipo.substr(pre.size(), tipo.size() - pre.size() - 1);
    // 13 is the length of the fixed prefix, so the substring is exactly what must be the eight
    // digits.
    if (b.rfind("----=_Part_3_", 0) != 0 || !hexa8(b.substr(13))) return erro = "boundary " + b, std::string();
    const std::string& c = r.body;
    const std::string ini = "--" + b + "\r\nContent-Type: text/xml; charset=Cp1252; name=";
    if (c.rfind(ini, 0) != 0) return erro = "cabeçalho da parte", std::string();
    const std::size_t fimNome = c.find("\r\n", ini.size());
    // The name runs to the end of the line, unquoted here, while the disposition line below must
    // repeat it in quotes, twice.
    nome = c.substr(ini.size(), fimNome - ini.size());
    const std::string cab = "\r\nContent-Transfer-Encoding: binary\r\nContent-Disposition: form-data; name=\"" + nome +
                            "\"; filename=\"" + nome + "\"\r\n\r\n";
    if (c.compare(fimNome, cab.size(), cab) != 0) return erro = "disposição da parte", std::string();
    const std::string fim = "\r\n--" + b + "--\r\n";
    // The size test comes first so that the subtraction cannot wrap around and the closing
    // boundary cannot overlap the part's headers. A part with no content still passes.
    if (c.size() < fimNome + cab.size() + fim.size() || c.compare(c.size() - fim.size(), fim.size(), fim) != 0)
      return erro = "fim do formulário", std::string();
    // The content is what remains between headers and closing boundary. With fimNome at 100, cab
    // of 150 bytes and fim of 29, a body of 1279 bytes gives 1279 - 29 - 100 - 150 = 1000.
    return c.substr(fimNome + cab.size(), c.size() - fim.size() - fimNome - cab.size());
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the answer is built, so requests are judged one at a time and the check of a
    // number and its taking in the ledger cannot be split by another call.
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    // Comes before every check: the request is neither judged nor added to the messages, parts or
    // refusals, though a certificate has already been counted. Clearing the text makes it serve a
    // single call.
    if (!textoPuro.empty()) {
      const std::string t = textoPuro;
      textoPuro.clear();
      return nt::respond(200, t, {{"Content-Type", "text/plain"}});
    }
    if (r.method != "POST" || r.target != "/wsnfse/") return recusar("método ou caminho " + r.method + " " + r.target);
    std::string nome, erro;
    const std::string bytes = parte(r, nome, erro);
    // erro decides, not the returned bytes, since a well-framed empty file also gives an empty
    // string.
    if (!erro.empty()) return recusar(erro);
    // Recorded before the XML is parsed, so a malformed message can still be inspected; a badly
    // framed one is in neither list.
    partes_.push_back(nome);
    const std::string msg = core::cp1252ToUtf8(bytes);
    mensagens_.push_back(msg);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception&) {
      return recusar("XML mal formado");
    }
    pd::XmlElement raiz = d.root();
    if (!raiz) return recusar("XML vazio");
    pd::XmlElement p = raiz.child("Prestador");
    const std::string dh = ctsTexto(p, "DataEmissao");
    // The size goes first because it makes the two index reads valid. Only the length and two
    // separators are checked: a value with a time zone after the seconds is longer than 19 and
    // refused.
    if (dh.size() != 19 || dh[4] != '-' || dh[10] != 'T') return recusar("DataEmissao " + dh);
    if (ctsTexto(p, "Cnpj") != cnpj) return recusar("Cnpj");
    if (ctsTexto(raiz, "Producao") != producao) return recusar("Producao");
    // The root's name picks both the key recipe and the handler. Refusals up to this point, a
    // cancellation's wrong key included, use the batch's answer; cancelar has its own.
    if (raiz.name() == "RpsNfse") {
      if (ctsTexto(raiz, "ChaveSeguranca") != chaveEsperada(dh, true)) return recusar("Chave de segurança inválida");
      return lote(raiz, nome);
    }
    if (raiz.name() == "CancelaNfse") {
      if (ctsTexto(raiz, "ChaveSeguranca") != chaveEsperada(dh, false)) return recusar("Chave de segurança inválida");
      return cancelar(raiz, nome);
    }
    return recusar("documento " + raiz.name());
  }

  nt::Reply lote(pd::XmlElement raiz, const std::string& nome) {
    const std::string id = raiz.attribute("Id");
    if (raiz.attribute("versao") != "2.00") return recusar("versão");
    // The name comes from the Id, so a batch sent under another batch's file name is refused.
    if (nome != nomeParte(id) + "-env-lot.xml") return recusar("nome da parte " + nome);
    pd::XmlElement lista = raiz.child("ListaRps");
    const std::vector<pd::XmlElement> rps = lista ? lista.children("Rps") : std::vector<pd::XmlElement>();
    if (rps.empty()) return recusar("Lista de RPS vazia");
    // Each RPS against the layout's schema, the batch number and each RPS taken once.
    for (pd::XmlElement r : rps)
      if (std::string fora = municipal::foraDoSchemaTexto(ctsEsquema(), r.standaloneXml()); !fora.empty())
        return recusar("Arquivo em desacordo com o XML Schema: " + fora);
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (id.empty()) return recusar("Lote sem Id");
    // Only asks; the number is taken further down, once nothing can refuse the batch.
    if (livro.loteTomado(cnpj, id)) return recusar(juiz_.codigos().loteRepetido + " - Lote " + id + " já recebido");
    // Catches a number repeated inside this batch, which the ledger cannot know because nothing of
    // it has been issued yet.
    std::set<std::string> neste;
    for (pd::XmlElement r : rps) {
      const std::string n = ctsTexto(r.child("IdentificacaoRps"), "Numero");
      if (livro.doRps(cnpj, "", n) || !neste.insert(municipal::semZeros(n)).second)
        return recusar(juiz_.codigos().rpsRepetido + " - RPS " + n + " já enviado");
    }
    // The whole batch judged before any NFS-e is issued.
    for (pd::XmlElement r : rps) {
      // The five line totals must add up to the declared total within half a cent. That absorbs
      // binary rounding, as in 10.10 + 20.20 against 30.30, yet a declared 30.31 is 0.01 off and
      // refused.
      double soma = 0;
      for (int n = 1; n <= 5; ++n) {
        pd::XmlElement s = r.child("Servico" + std::to_string(n));
        if (!s) return recusar("Servico" + std::to_string(n));
        soma += std::atof(ctsTexto(s, "ValorTotalDoItem").c_str());
      }
      if (std::fabs(std::atof(ctsTexto(r.child("Valores"), "ValorTotalDosServicos").c_str()) - soma) > 0.005)
        return recusar("ValorTotalDosServicos difere das linhas");
    }
    // No refusal follows this line. A batch refused above leaves its Id and its RPS numbers free,
    // so it can be corrected and sent again under the same Id.
    livro.tomarLote(cnpj, id);
    std::string corpo;
    for (pd::XmlElement r : rps) {
      const std::string rpsNumero = ctsTexto(r.child("IdentificacaoRps"), "Numero");
      const std::string numero = livro.emitir(cnpj, "", rpsNumero).numero;
      // The answer is joined as text, hence the "&amp;" in the link. The repeated number is the
      // real one with a 9 in front: 57 is followed by 957. The total is echoed as received, while
      // the issue date is fixed and does not follow DataEmissao.
      corpo += "<Nfse><IdentificacaoRps><Numero>" + rpsNumero + "</Numero></IdentificacaoRps><NumeroNFSe>" + numero +
               "</NumeroNFSe>" + (rpsNumero == rpsComNumeroRepetido ? "<NumeroNFSe>9" + numero + "</NumeroNFSe>" : "") +
               "<DataEmissaoNFSe>" + (rpsNumero == rpsComDataDanificada ? "ontem" : "15/03/2024") +
               "</DataEmissaoNFSe><LinkNFSe>https://nfse.teste/ver?n=" +
               numero + "&amp;c=CV" + numero + "</LinkNFSe><CodigoVerificacao>CV" + numero +
               "</CodigoVerificacao><ValorTotalDosServicos>" + ctsTexto(r.child("Valores"), "ValorTotalDosServicos") +
               "</ValorTotalDosServicos></Nfse>";
    }
    return xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RetornoLote>\r\n  <Informacoes>" + corpo +
               "</Informacoes>\r\n</RetornoLote>");
  }

  nt::Reply cancelar(pd::XmlElement raiz, const std::string& nome) {
    // Reads and resets the flag in one step, so exactly one cancellation gets the empty answer. It
    // precedes the checks and the ledger, so the note stays uncancelled and a second attempt is
    // judged normally.
    if (semConfirmacao.exchange(false)) return xml("<GerarNfseResposta></GerarNfseResposta>");
    // Without Nfse this stays an empty element and the fields below read as "", so the request
    // ends in a refusal, at the latest for its Justificativa.
    pd::XmlElement id = raiz.child("Nfse") ? raiz.child("Nfse").child("IdentificacaoNfse") : pd::XmlElement();
    const std::string numero = ctsTexto(id, "Numero");
    if (nome != nomeParte(numero) + "-ped-can.xml") return recusarCancelamento("nome da parte " + nome);
    if (raiz.attribute("Id") != numero) return recusarCancelamento("Id");
    if (ctsTexto(id, "Justificativa").empty()) return recusarCancelamento("Justificativa");
    // Only the CNPJ's NFS-e, once.
    if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero))
      return recusarCancelamento(x.codigo + " - " + x.mensagem);
    // The verification code is again "CV" and the number, so it agrees with the one in the batch's
    // answer.
    return xml("<GerarNfseResposta><numero_nfse>" + numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
               "<data_nfse>05/06/2024</data_nfse><hora_nfse>" + horaCancelamento + "</hora_nfse><situacao_codigo_nfse>2"
               "</situacao_codigo_nfse><situacao_descricao_nfse>Cancelada</situacao_descricao_nfse><link_nfse>"
               "https://nfse.teste/ver?n=" + numero + "&amp;s=c</link_nfse><cod_verificador_autenticidade>CV" +
               numero + "</cod_verificador_autenticidade></GerarNfseResposta>");
  }

  // Mutable so that the const getters can lock it.
  mutable std::mutex m_;
  std::vector<std::string> recusas_, mensagens_, partes_;
  int certificados_ = 0;
  // The ledger of what it issued, under the CNPJ.
  municipal::JuizMunicipal juiz_;
  // Declared last and therefore destroyed first, while the mutex, the lists and the ledger that
  // its callback uses still exist.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace ctaservico

using ctaservico::ServicoCTA;

}  // namespace orvane::testkit

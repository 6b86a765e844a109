/*
 * Plays a municipal NFS-e web service over TLS for tests, shaped by the description of a family of
 * municipalities in f_. A request goes through atender to processar, where conferir checks its
 * envelope, operation, body form, schema and signatures and brings the message to the layout's
 * form. responder then issues, finds or cancels notes in the book held by juiz_, and embrulhar
 * puts the answer in a SOAP envelope. Tests can replace, damage or lose an answer beforehand and
 * read back what was received and why it was refused. mutex_ guards those settings and lists, and
 * stays held while an accepted request is answered.
 */
#include "tests/support/abrasf1_service.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <utility>

#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace pd = orvane::platform::dfe;

namespace abrasf1svc {

// Drops the namespace prefix: "nfse:Rps" gives "Rps", and a name without a colon comes back whole.
// The searches below compare by this name, so a client may choose its own prefixes; namespaces are
// checked separately where they matter.
std::string local(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Looks at direct children and returns the first match. A null element gives a null element back,
// so calls can be chained, as in the child of a group that may be absent.
pd::XmlElement filho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (local(c.name()) == nome) return c;
  return {};
}

// Walks the whole subtree in document order and also looks inside a match. The starting element
// itself is not tested, so a caller that may be standing on the wanted element has to add it.
// Results are appended to out, which is not cleared.
void todos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& out) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (local(c.name()) == nome) out.push_back(c);
    todos(c, nome, out);
  }
}

// Takes the first match at whatever depth, so the caller must start from a group narrow enough:
// "Numero" asked of a message's root gives whichever Numero comes first. An absent element and an
// empty one both read as "".
std::string texto(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  if (e) todos(e, nome, v);
  return v.empty() ? std::string() : v.front().text();
}

// Escapes character by character, so text that is already escaped is escaped once more: "&lt;"
// becomes "&amp;lt;". Quotes pass unchanged.
std::string esc(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// A CDATA section ends at the first "]]>", so one inside the text has to be split over two
// sections: "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>", which a parser joins back to the same
// text.
std::string cdata(const std::string& s) {
  std::string r = "<![CDATA[";
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "]]>") == 0) {
      r += "]]]]><![CDATA[>";
      // With the loop's own increment this skips the three characters just written.
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r + "]]>";
}

// The root is the operation's own response element, so a client finds the error list where it
// expects the answer. The message alone is escaped; root and code go in as given.
std::string erro(const std::string& raiz, const std::string& codigo, const std::string& mensagem) {
  return "<" + raiz + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + esc(mensagem) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></" + raiz + ">";
}

// The children of an element, as XML, without the element's own tags.
std::string interior(pd::XmlElement e) {
  std::string r;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) r += c.standaloneXml();
  return r;
}

// The message schema of the ABRASF 1.00 layout, from its element tables: the
// messages whole, the RPS to its groups and values; the parties' groups by name.
const char* const kSchema = R"XSD(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="@NS@" targetNamespace="@NS@"
  elementFormDefault="qualified" attributeFormDefault="unqualified">
  <xs:simpleType name="tsNumero"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsCnpj"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{14}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsCpf"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsIM"><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="15"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsValor"><xs:restriction base="xs:decimal"><xs:minInclusive value="0"/><xs:fractionDigits value="4"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsSimNao"><xs:restriction base="xs:byte"><xs:enumeration value="1"/><xs:enumeration value="2"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsCodMun"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{7}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsData"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcQualquer"><xs:sequence><xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/></xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType>
  <xs:complexType name="tcCpfCnpj"><xs:choice><xs:element name="Cpf" type="tsCpf"/><xs:element name="Cnpj" type="tsCnpj"/></xs:choice></xs:complexType>
  <xs:complexType name="tcIdentificacaoRps"><xs:sequence>
    <xs:element name="Numero" type="tsNumero"/><xs:element name="Serie"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="5"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="Tipo"><xs:simpleType><xs:restriction base="xs:byte"><xs:enumeration value="1"/><xs:enumeration value="2"/><xs:enumeration value="3"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType>
  <xs:complexType name="tcValores"><xs:sequence>
    <xs:element name="ValorServicos" type="tsValor"/><xs:element name="ValorDeducoes" type="tsValor" minOccurs="0"/>
    <!-- ISS Recife's revision of the layout: the total received. -->
    <xs:element name="ValorTotalRecebido" type="tsValor" minOccurs="0"/>
    <xs:element name="ValorPis" type="tsValor" minOccurs="0"/><xs:element name="ValorCofins" type="tsValor" minOccurs="0"/>
    <xs:element name="ValorInss" type="tsValor" minOccurs="0"/><xs:element name="ValorIr" type="tsValor" minOccurs="0"/>
    <xs:element name="ValorCsll" type="tsValor" minOccurs="0"/><xs:element name="IssRetido" type="tsSimNao"/>
    <xs:element name="ValorIss" type="tsValor" minOccurs="0"/><xs:element name="ValorIssRetido" type="tsValor" minOccurs="0"/>
    <xs:element name="OutrasRetencoes" type="tsValor" minOccurs="0"/><xs:element name="BaseCalculo" type="tsValor" minOccurs="0"/>
    <xs:element name="Aliquota" type="tsValor" minOccurs="0"/><xs:element name="ValorLiquidoNfse" type="tsValor" minOccurs="0"/>
    <xs:element name="DescontoIncondicionado" type="tsValor" minOccurs="0"/><xs:element name="DescontoCondicionado" type="tsValor" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:complexType name="tcDadosServico"><xs:sequence>
    <xs:element name="Valores" type="tcValores"/>
    <xs:element name="ItemListaServico"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="5"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="CodigoCnae" type="xs:int" minOccurs="0"/><xs:element name="CodigoTributacaoMunicipio" type="xs:string" minOccurs="0"/>
    <xs:element name="Discriminacao"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="2000"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="CodigoMunicipio" type="tsCodMun"/>
    <!-- ISS Salvador's revision: the NBS and tax-reform codes. -->
    <xs:element name="NBS" type="xs:string" minOccurs="0"/><xs:element name="cClassTrib" type="xs:string" minOccurs="0"/>
    <xs:element name="INDOP" type="xs:string" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:complexType name="tcIdentificacaoPrestador"><xs:sequence>
    <xs:element name="Cnpj" type="tsCnpj"/><xs:element name="InscricaoMunicipal" type="tsIM" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:complexType name="tcInfRps"><xs:sequence>
    <xs:element name="IdentificacaoRps" type="tcIdentificacaoRps"/><xs:element name="DataEmissao" type="xs:dateTime"/>
    <xs:element name="NaturezaOperacao" type="xs:byte"/><xs:element name="RegimeEspecialTributacao" type="xs:byte" minOccurs="0"/>
    <xs:element name="OptanteSimplesNacional" type="tsSimNao"/><xs:element name="IncentivadorCultural" type="tsSimNao"/>
    <xs:element name="Status" type="xs:byte"/><xs:element name="RpsSubstituido" type="tcIdentificacaoRps" minOccurs="0"/>
    <xs:element name="Servico" type="tcDadosServico"/><xs:element name="Prestador" type="tcIdentificacaoPrestador"/>
    <xs:element name="Tomador" type="tcQualquer" minOccurs="0"/><xs:element name="IntermediarioServico" type="tcQualquer" minOccurs="0"/>
    <xs:element name="ConstrucaoCivil" type="tcQualquer" minOccurs="0"/>
  </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType>
  <xs:complexType name="tcRps"><xs:sequence>
    <xs:element name="InfRps" type="tcInfRps"/>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:complexType name="tcLoteRps"><xs:sequence>
    <xs:element name="NumeroLote" type="tsNumero"/><xs:element name="Cnpj" type="tsCnpj"/>
    <xs:element name="InscricaoMunicipal" type="tsIM" minOccurs="0"/><xs:element name="QuantidadeRps" type="xs:int"/>
    <xs:element name="ListaRps"><xs:complexType><xs:sequence><xs:element name="Rps" type="tcRps" maxOccurs="unbounded"/></xs:sequence></xs:complexType></xs:element>
  </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType>
  <xs:element name="EnviarLoteRpsEnvio"><xs:complexType><xs:sequence>
    <xs:element name="LoteRps" type="tcLoteRps"/>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
  <!-- A batch (BH ISS), or the RPS themselves (the unitary send of Recife and Rio). -->
  <xs:element name="GerarNfseEnvio"><xs:complexType><xs:sequence>
    <xs:choice><xs:element name="LoteRps" type="tcLoteRps"/><xs:element name="Rps" type="tcRps" maxOccurs="unbounded"/></xs:choice>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
  <xs:complexType name="tcConsultaProtocolo"><xs:sequence>
    <xs:element name="Prestador" type="tcIdentificacaoPrestador"/><xs:element name="Protocolo" type="xs:string"/>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:element name="ConsultarSituacaoLoteRpsEnvio" type="tcConsultaProtocolo"/>
  <xs:element name="ConsultarLoteRpsEnvio" type="tcConsultaProtocolo"/>
  <xs:element name="ConsultarNfseRpsEnvio"><xs:complexType><xs:sequence>
    <xs:element name="IdentificacaoRps" type="tcIdentificacaoRps"/><xs:element name="Prestador" type="tcIdentificacaoPrestador"/>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
  <xs:element name="ConsultarNfseEnvio"><xs:complexType><xs:sequence>
    <xs:element name="Prestador" type="tcIdentificacaoPrestador"/><xs:element name="NumeroNfse" type="tsNumero" minOccurs="0"/>
    <xs:element name="PeriodoEmissao" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="DataInicial" type="tsData"/><xs:element name="DataFinal" type="tsData"/></xs:sequence></xs:complexType></xs:element>
    <xs:element name="Tomador" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="CpfCnpj" type="tcCpfCnpj"/><xs:element name="InscricaoMunicipal" type="tsIM" minOccurs="0"/></xs:sequence></xs:complexType></xs:element>
    <xs:element name="IntermediarioServico" type="tcQualquer" minOccurs="0"/>
    <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
  <xs:element name="ConsultarNfseFaixaEnvio"><xs:complexType><xs:sequence>
    <xs:element name="Prestador" type="tcIdentificacaoPrestador"/>
    <xs:element name="Faixa"><xs:complexType><xs:sequence>
      <xs:element name="NumeroNfseInicial" type="tsNumero"/><xs:element name="NumeroNfseFinal" type="tsNumero" minOccurs="0"/></xs:sequence></xs:complexType></xs:element>
    <xs:element name="Pagina" type="xs:int"/>
  </xs:sequence></xs:complexType></xs:element>
  <xs:element name="CancelarNfseEnvio"><xs:complexType><xs:sequence>
    <xs:element name="Pedido"><xs:complexType><xs:sequence>
      <xs:element name="InfPedidoCancelamento"><xs:complexType><xs:sequence>
        <xs:element name="IdentificacaoNfse"><xs:complexType><xs:sequence>
          <xs:element name="Numero" type="tsNumero"/><xs:element name="Cnpj" type="tsCnpj"/>
          <xs:element name="InscricaoMunicipal" type="tsIM" minOccurs="0"/><xs:element name="CodigoMunicipio" type="tsCodMun"/>
        </xs:sequence></xs:complexType></xs:element>
        <xs:element name="CodigoCancelamento"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="4"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="MotivoCancelamento" type="xs:string" minOccurs="0"/>
      </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
      <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)XSD";

// The search goes on after the inserted text, so a replacement that contains the searched text, as
// when a schema revision adds an element beside an existing one, does not loop. The searched text
// must not be empty, since an empty text is found at every position.
std::string trocar(std::string s, const std::string& de, const std::string& para) {
  for (std::size_t p = 0; (p = s.find(de, p)) != std::string::npos; p += para.size()) s.replace(p, de.size(), para);
  return s;
}

// The provider a group names: its CNPJ, CPF or municipal registration.
std::string prestadorDe(pd::XmlElement e) {
  // The order decides when a group has more than one of them: the CNPJ wins over the CPF, and both
  // over the municipal registration. The book is keyed by this value, so sending, querying and
  // cancelling must go through the same choice to meet the same notes.
  for (const char* c : {"Cnpj", "Cpf", "InscricaoMunicipal"})
    if (std::string v = texto(e, c); !v.empty()) return v;
  return {};
}

}  // namespace abrasf1svc

using namespace abrasf1svc;

// juiz_ is built from f_ and not from the parameter familia, which has already been moved from by
// then.
Abrasf1Service::Abrasf1Service(FamiliaMunicipal familia, std::filesystem::path estado)
    : f_(std::move(familia)),
      // The 15-digit NFS-e numbers: the year and eleven digits.
      juiz_(municipal::codigosAbrasf(), std::move(estado), f_.numeroQuinze ? 202400000000001 : 1) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  tls.clientCaFile = f_.clientCa;
  // A connection without a client certificate still gets through the handshake. That lets
  // processar judge the certificate later and answer with a message of the layout instead of a
  // broken connection.
  tls.clientCertOptional = true;
  // The counter gives each service of the process its own folder, so two families running side by
  // side do not overwrite each other's schema.
  static std::atomic<int> seq{0};
  const std::filesystem::path pasta = testkit::pastaDoProcesso() / ("abrasf1-" + std::to_string(seq++));
  std::filesystem::create_directories(pasta);
  schema_ = escreverSchema(pasta, f_.nsMensagens, f_.revisaoSchema);
  // The server is created last because its callback uses this object: a request could arrive at
  // once, and conferir needs the schema written above.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); }, tls);
}

// A service namespace made of the service's origin is the origin the request was
// addressed to (scheme, and the host and port of its "Host"), as a web application
// behind a name builds its addresses; without a "Host", the service's own.
std::string Abrasf1Service::servicoNs(const nettest::ReceivedRequest& r) const {
  const std::string marca = "{origem}";
  std::string ns = f_.servicoNs;
  if (std::size_t p = ns.find(marca); p != std::string::npos) {
    const std::optional<std::string> host = r.header("Host");
    ns.replace(p, marca.size(), host && !host->empty() ? "https://" + *host : server_->url(""));
  }
  return ns;
}

Abrasf1Service::~Abrasf1Service() {
  // The server goes before the folder because answering a request reads the schema in it.
  server_.reset();
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(schema_.parent_path(), ec);
}

std::string Abrasf1Service::url(const std::string& path) const { return server_->url(path); }
std::filesystem::path Abrasf1Service::caDoServidor() { return nettest::pki().caCert; }

std::filesystem::path Abrasf1Service::escreverSchema(const std::filesystem::path& pasta, const std::string& ns,
                                                     const std::vector<std::pair<std::string, std::string>>& revisao) {
  std::filesystem::create_directories(pasta);
  const std::filesystem::path f = pasta / "nfse.xsd";
  std::string texto = trocar(kSchema, "@NS@", ns);
  // The revisions are applied in their order, each to the result of the one before, so a later one
  // can match text that an earlier one put in.
  for (const auto& [de, para] : revisao) texto = trocar(texto, de, para);
  std::ofstream o(f, std::ios::binary);
  o << texto;
  return f;
}

// Replaces the answer to the next accepted request, once. That request is still checked and
// recorded, but responder is not called, so it issues or cancels nothing. The separate flag lets
// an empty document be set as well.
void Abrasf1Service::proximoDocumento(std::string doc) {
  std::lock_guard<std::mutex> l(mutex_);
  proximoDoc_ = std::move(doc);
  temProximoDoc_ = true;
}
// Replaces the n-th occurrence of a text in the answers, or all of them when n is 0. Unlike the
// one-time settings it stays in force until it is set again, and an empty text to search for turns
// it off. A document set by proximoDocumento is sent undamaged.
void Abrasf1Service::danificar(std::string de, std::string para, int n) {
  std::lock_guard<std::mutex> l(mutex_);
  danoDe_ = std::move(de);
  danoPara_ = std::move(para);
  danoN_ = n;
}
// The next accepted request gets this body with status 200 and no SOAP envelope, as when a page
// comes back in place of the service. It goes before a document set by proximoDocumento, which
// then waits for the request after.
void Abrasf1Service::proximaPagina(std::string corpo, std::string tipo) {
  std::lock_guard<std::mutex> l(mutex_);
  proximaPagina_ = std::move(corpo);
  tipoPagina_ = std::move(tipo);
  temProximaPagina_ = true;
}

std::vector<nettest::ReceivedRequest> Abrasf1Service::pedidos() const { return server_->requests(); }
// This list and the two below are copied under the lock, so a test can go through its copy while
// the server keeps receiving.
std::vector<std::string> Abrasf1Service::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}
std::vector<std::string> Abrasf1Service::operacoes() const {
  std::lock_guard<std::mutex> l(mutex_);
  return operacoes_;
}
std::vector<std::string> Abrasf1Service::mensagens() const {
  std::lock_guard<std::mutex> l(mutex_);
  return mensagens_;
}

// Returns the reason for refusing a request, or an empty string when it is accepted. op is set as
// soon as the operation is known, even if a later check fails, because processar needs it to
// answer a schema refusal in the layout's form. mensagem ends up with the root op->mensagem names,
// whatever body form carried it.
std::string Abrasf1Service::conferir(const nettest::ReceivedRequest& r, const OperacaoMunicipal*& op,
                                     std::string& mensagem) {
  if (r.method != "POST") return "método " + r.method;
  const std::string tipo = r.header("Content-Type").value_or("");
  std::string acao;
  if (f_.soap12) {
    // SOAP 1.2 carries the action as a parameter of the content type and SOAP 1.1 in the
    // SOAPAction header, so the header in a 1.2 request means the client mixed the two.
    if (r.header("SOAPAction")) return "SOAPAction em SOAP 1.2";
    const std::string marca = "application/soap+xml;action=\"";
    if (tipo.rfind(marca, 0) != 0 || tipo.back() != '"') return "content type " + tipo;
    // What is left between the marker and the closing quote: application/soap+xml;action="urn:a"
    // gives urn:a.
    acao = tipo.substr(marca.size(), tipo.size() - marca.size() - 1);
  } else {
    if (tipo.rfind("text/xml", 0) != 0) return "content type " + tipo;
    auto a = r.header("SOAPAction");
    if (!a) return "sem SOAPAction";
    acao = *a;
    // The action may come with or without quotes. The length check keeps a single quote character
    // from counting as both the opening and the closing one.
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
  }
  pd::XmlDocument d;
  try {
    d = pd::XmlDocument::parseUntrusted(r.body);
  } catch (const std::exception& e) {
    return std::string("envelope ilegível: ") + e.what();
  }
  // The envelope's namespace is what tells the SOAP versions apart, so a 1.1 envelope sent to a
  // 1.2 family is refused here even if its headers were right.
  const std::string nsEnv = f_.soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  if (local(d.root().name()) != "Envelope" || d.root().namespaceUri() != nsEnv) return "envelope de outra versão SOAP";
  pd::XmlElement body = filho(d.root(), "Body");
  pd::XmlElement req = body ? body.firstChild() : pd::XmlElement();
  if (!req) return "sem operação no corpo";
  // op points into f_.operacoes, which is not changed after construction, so the pointer is still
  // good when processar answers. If two operations shared an element name, the later one would be
  // taken.
  for (const OperacaoMunicipal& o : f_.operacoes)
    if (o.elemento == local(req.name())) op = &o;
  if (!op) return "operação desconhecida " + req.name();
  const std::string servicoNs = this->servicoNs(r);
  if (req.namespaceUri() != servicoNs) return "namespace da operação " + req.namespaceUri();
  if (acao != op->acao) return "ação \"" + acao + "\" para " + op->elemento;
  // The body form: the fields, how the texts are carried, the header.
  const CorpoMunicipal corpo = op->corpo.value_or(f_.corpo);
  if (!f_.sufixoInterno.empty()) {
    // Some families wrap the parameters in one more element, named after the operation plus a
    // suffix and in no namespace. From here on req is that inner element, so the body forms below
    // need not know about it.
    req = filho(req, op->elemento + f_.sufixoInterno);
    if (!req || req.namespaceUri() != "") return "sem o elemento " + op->elemento + f_.sufixoInterno;
  }
  // The forms that send a header next to the data. The header itself is checked after the message
  // has been taken out.
  const bool par = corpo == CorpoMunicipal::CdataPar || corpo == CorpoMunicipal::EscapadoPar;
  pd::XmlElement dados = filho(req, op->campo.empty() ? f_.campoDados : op->campo);
  if (corpo == CorpoMunicipal::Rpc) {
    // In this form the message is the text of a field, so child elements are refused, and the user
    // block has to follow that field directly.
    if (req.attribute("encodingStyle") != "http://schemas.xmlsoap.org/soap/encoding/") return "sem o estilo de codificação SOAP";
    if (!dados || dados.firstChild() || local(dados.nextSibling().name()) != "DadosUsuario")
      return "campo " + op->campo + " sem o texto, ou sem DadosUsuario depois dele";
    // Parsing gives the same text for a CDATA section and for escaped text, so the raw body is
    // searched to see which one the client used.
    if (op->cdata != (r.body.find("<![CDATA[") != std::string::npos)) return "forma do campo " + op->campo;
    pd::XmlElement u = dados.nextSibling();
    for (const char* c : {"codMunicipio", "cnpjPrestador", "hashValidador"})
      if (filho(u, c).attribute("type") != "xsd:string") return std::string("DadosUsuario sem o tipo de ") + c;
    std::string hash;
    // The key is compared in lower case. The cast to unsigned char is needed because tolower has
    // no defined result for a negative char.
    for (char c : f_.chave) hash += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (texto(u, "codMunicipio") != f_.codMunicipio || texto(u, "cnpjPrestador") != f_.cnpjPrestador ||
        texto(u, "hashValidador") != hash)
      return "DadosUsuario de outro emitente: " + u.standaloneXml();
    mensagem = dados.text();
    // A bare key is the query's (or the cancellation's) message.
    const std::string v = esc(mensagem);
    // Wrapping the bare key gives the checks and responder below one shape to read: a protocol
    // "PR5" becomes a ConsultarLoteRpsEnvio with that Protocolo. A message not named in these
    // branches, such as a batch, stays as it was sent.
    if (op->mensagem == "ConsultarLoteRpsEnvio") mensagem = "<ConsultarLoteRpsEnvio><Protocolo>" + v + "</Protocolo></ConsultarLoteRpsEnvio>";
    else if (op->mensagem == "ConsultarNfseRpsEnvio")
      mensagem = "<ConsultarNfseRpsEnvio><IdentificacaoRps><Numero>" + v + "</Numero></IdentificacaoRps></ConsultarNfseRpsEnvio>";
    else if (op->mensagem == "ConsultarNfseEnvio") mensagem = "<ConsultarNfseEnvio><NumeroNfse>" + v + "</NumeroNfse></ConsultarNfseEnvio>";
    else if (op->mensagem == "CancelarNfseEnvio")
      mensagem = "<CancelarNfseEnvio><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>" + v +
                 "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  } else if (corpo == CorpoMunicipal::Token) {
    std::vector<pd::XmlElement> filhos;
    for (pd::XmlElement e = req.firstChild(); e; e = e.nextSibling()) filhos.push_back(e);
    // Two token elements and at least one of the message. The check also keeps the subtraction in
    // the next line from going below zero.
    if (filhos.size() < 3) return "operação sem mensagem e token";
    // The pair stands either first or last. With five children and the pair last, k is 3: children
    // 3 and 4 are compared and taken out, and 0 to 2 remain as the message.
    const std::size_t k = op->tokenAntes ? 0 : filhos.size() - 2;
    if (local(filhos[k].name()) != "token_nick" || local(filhos[k + 1].name()) != "token_pass")
      return "token fora do lugar em " + op->elemento;
    if (filhos[k].text() != f_.chave || filhos[k + 1].text() != f_.chaveAutoriz) return "token de outro emitente";
    filhos.erase(filhos.begin() + static_cast<std::ptrdiff_t>(k), filhos.begin() + static_cast<std::ptrdiff_t>(k + 2));
    // The batch travels as markup inside one element, so it is taken whole. The other operations
    // send loose fields, from which the layout's message is rebuilt.
    if (op->mensagem == "EnviarLoteRpsEnvio") {
      if (filhos.size() != 1 || local(filhos[0].name()) != "doc" || !filhos[0].firstChild())
        return "lote fora de ws:doc como marcação";
      mensagem = filhos[0].firstChild().standaloneXml();
    } else {
      std::string conteudo;
      // The fields are written without their prefixes so that they fall in the default namespace
      // given to the rebuilt root.
      for (pd::XmlElement e : filhos) conteudo += "<" + local(e.name()) + ">" + esc(e.text()) + "</" + local(e.name()) + ">";
      const std::string& nsm = op->nsMensagem.empty() ? f_.nsMensagens : op->nsMensagem;
      mensagem = "<" + op->mensagem + " xmlns=\"" + esc(nsm) + "\">" + conteudo + "</" + op->mensagem + ">";
    }
  } else if (corpo == CorpoMunicipal::ChaveConteudo || corpo == CorpoMunicipal::ConteudoChave) {
    std::vector<pd::XmlElement> filhos;
    for (pd::XmlElement e = req.firstChild(); e; e = e.nextSibling()) filhos.push_back(e);
    if (filhos.size() < 2) return "operação sem chave e conteúdo";
    // The two forms differ in which end the key stands at, so a key at the wrong end is refused
    // even when its value is right.
    pd::XmlElement k = corpo == CorpoMunicipal::ChaveConteudo ? filhos.front() : filhos.back();
    if (local(k.name()) != "Chave" || k.text() != f_.chave) return "chave fora do lugar ou errada";
    std::string conteudo;
    for (pd::XmlElement e : filhos)
      if (local(e.name()) != "Chave") conteudo += e.standaloneXml();
    mensagem = "<" + op->mensagem + " xmlns=\"" + esc(f_.nsMensagens) + "\">" + conteudo + "</" + op->mensagem + ">";
  } else if (corpo == CorpoMunicipal::ConteudoNoCampo) {
    if (!dados || !dados.firstChild()) return "campo " + f_.campoDados + " sem o conteúdo da mensagem";
    // This form sends the content of the message without its root element. The root is supplied in
    // the next line, so one that was sent too would end up doubled.
    if (r.body.find("<" + op->mensagem) != std::string::npos) return "a mensagem foi com o seu elemento raiz";
    mensagem = "<" + op->mensagem + " xmlns=\"" + esc(f_.nsMensagens) + "\">" + interior(dados) + "</" + op->mensagem + ">";
  } else if (corpo == CorpoMunicipal::Direto) {
    // Here the message is itself the child of the SOAP body, with no operation element around it.
    if (req.nextSibling()) return "corpo com mais de uma mensagem";
    // The root names the operation; the answer follows the layout's message.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(req.standaloneXml());
    // Renamed to the layout's name so that the root check further down and responder recognise it.
    // It was parsed into a document of its own first, which leaves the envelope as received.
    d.root().setName(op->mensagem);
    mensagem = d.root().standaloneXml();
  } else if (corpo == CorpoMunicipal::BrutoUsuario) {
    pd::XmlElement msg = req.firstChild();
    pd::XmlElement u = msg ? msg.nextSibling() : pd::XmlElement();
    if (!msg || !u || u.nextSibling()) return "operação sem a mensagem e o bloco do usuário";
    if (msg.namespaceUri() != servicoNs) return "raiz da mensagem no namespace " + msg.namespaceUri();
    if (local(u.name()) != "pParam" || u.namespaceUri() != servicoNs) return "bloco do usuário " + u.name();
    pd::XmlElement p1 = filho(u, "P1"), p2 = filho(u, "P2");
    // P1 and P2 have to be neighbours in that order and in the service's namespace with ".Cn"
    // added; an exchanged order is refused even if both values are there.
    if (!p1 || !p2 || local(p1.nextSibling().name()) != "P2" || p1.namespaceUri() != servicoNs + ".Cn" ||
        p2.namespaceUri() != servicoNs + ".Cn")
      return "P1 e P2 fora do contrato de dados";
    if (p1.text() != f_.usuario || p2.text() != f_.senha) return "usuário ou senha de outro emitente";
    // The message the layout knows: its root in the layout's namespace, the content as sent.
    mensagem = "<nfse:" + local(msg.name()) + " xmlns:nfse=\"" + esc(f_.nsMensagens) + "\">" + interior(msg) + "</nfse:" +
               local(msg.name()) + ">";
  } else if (corpo == CorpoMunicipal::Bruto || corpo == CorpoMunicipal::BrutoPrefixado) {
    // Exactly one child: neither an empty operation nor a second element beside the message is
    // accepted.
    if (!req.firstChild() || req.firstChild().nextSibling()) return "operação sem a mensagem como marcação";
    mensagem = req.firstChild().standaloneXml();
  } else if (corpo == CorpoMunicipal::UnicoBruto) {
    if (!dados || !dados.firstChild()) return "campo " + f_.campoDados + " sem a mensagem como marcação";
    mensagem = dados.firstChild().standaloneXml();
  } else {
    if (!dados || dados.firstChild()) return "campo " + f_.campoDados + op->campo + " ausente ou com marcação";
    // The parsed text no longer shows whether it came in a CDATA section, so the raw body is
    // searched for the field's name followed by one. The answer has to agree with the body form in
    // both directions.
    const bool emCdata = r.body.find((op->campo.empty() ? f_.campoDados : op->campo) + "><![CDATA[") != std::string::npos;
    if (emCdata != (corpo == CorpoMunicipal::CdataPar || corpo == CorpoMunicipal::CdataUnico))
      return "forma do campo " + f_.campoDados;
    mensagem = dados.text();
    if (!par && filho(req, f_.campoCabecalho)) return "cabeçalho enviado numa forma sem cabeçalho";
  }
  if (par) {
    // With two fields the header must be present even when the family sets no version for it. When
    // a version is set, the header is parsed as a document of its own, and versaoDados must equal
    // its own setting or, without one, the header's version.
    pd::XmlElement cab = filho(req, f_.campoCabecalho);
    if (!cab) return "sem " + f_.campoCabecalho;
    if (!f_.versaoCabecalho.empty()) {
      const std::string dadosVer = f_.versaoDadosCabecalho.empty() ? f_.versaoCabecalho : f_.versaoDadosCabecalho;
      try {
        pd::XmlDocument c = pd::XmlDocument::parseUntrusted(cab.text());
        if (local(c.root().name()) != "cabecalho" || c.root().attribute("versao") != f_.versaoCabecalho ||
            texto(c.root(), "versaoDados") != dadosVer)
          return "cabeçalho " + cab.text();
      } catch (const std::exception&) {
        return "cabeçalho ilegível";
      }
    }
  }
  pd::XmlDocument m;
  try {
    m = pd::XmlDocument::parseUntrusted(mensagem);
  } catch (const std::exception& e) {
    return std::string("mensagem ilegível: ") + e.what();
  }
  if (!f_.raizRecebida.empty()) {
    if (local(m.root().name()) != f_.raizRecebida) return "mensagem " + m.root().name() + " sem a raiz " + f_.raizRecebida;
    // A family may send the message under a root of its own. After renaming, the text and the
    // parsed document are both made anew, so that later steps work on the same content.
    m.root().setName(op->mensagem);
    mensagem = m.root().standaloneXml();
    m = pd::XmlDocument::parseUntrusted(mensagem);
  }
  if (local(m.root().name()) != op->mensagem) return "mensagem " + m.root().name() + " em " + op->elemento;
  const std::string& nsEsperado = op->nsMensagem.empty() ? f_.nsMensagens : op->nsMensagem;
  if (m.root().namespaceUri() != nsEsperado) return "namespace da mensagem " + m.root().namespaceUri();
  // The schema is given a copy, because the namespace change below is for validation alone;
  // mensagem and the signatures stay as received.
  std::string paraSchema = mensagem;
  if (!op->nsRps.empty()) {
    // A municipality's own RPS namespace: each Rps in it, each InfRps where the operation says.
    std::vector<pd::XmlElement> rps, infs;
    todos(m.root(), "Rps", rps);
    todos(m.root(), "InfRps", infs);
    for (pd::XmlElement e : rps)
      if (e.namespaceUri() != op->nsRps) return "Rps no namespace " + e.namespaceUri();
    for (pd::XmlElement e : infs)
      if (e.namespaceUri() != op->nsInfRps) return "InfRps no namespace " + e.namespaceUri();
    // Its schema is the layout's under that namespace.
    paraSchema = trocar(paraSchema, "\"" + op->nsRps + "\"", "\"" + f_.nsMensagens + "\"");
  }
  if (f_.validarSchema) {
    pd::SchemaCheck c = pd::XmlSchema::load(schema_)->validate(paraSchema);
    // processar recognises this refusal by the prefix "schema: " and cuts off its eight
    // characters, so a change of the prefix has to be made there as well.
    if (!c.valid) return "schema: " + c.message;
  }
  auto assinado = f_.assinados.find(op->mensagem);
  std::vector<pd::XmlElement> assinaturas;
  todos(m.root(), "Signature", assinaturas);
  // A message the family does not list as signed must carry no signature at all; one that is
  // listed goes on to the checks below.
  if (assinado == f_.assinados.end()) {
    if (!assinaturas.empty()) return "assinatura que a família não envia";
    return {};
  }
  std::vector<pd::XmlElement> elementos;
  // The signed element may be the message's root itself.
  if (local(m.root().name()) == assinado->second) elementos.push_back(m.root());
  todos(m.root(), assinado->second, elementos);
  // A batch of two signed InfRps needs at least two signatures. More are allowed, since the batch
  // may be signed as well, and each one present is verified below.
  if (elementos.empty() || assinaturas.size() < elementos.size()) return "sem assinatura de " + assinado->second;
  static std::atomic<int> seq{0};
  for (pd::XmlElement s : assinaturas) {
    // The temporary folder is shared with other processes and the server may answer several
    // requests at once, so the name carries the process id and a counter.
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-abrasf1-assinado-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    // A reference without a URI covers the whole message, wherever the signature stands,
    // where the family signs so.
    pd::XmlElement ref = s.find("Reference");
    // An absent URI and an empty one both read as "" here, and both count as covering the whole
    // message when the family signs that way.
    const bool inteira = f_.semUriMensagemInteira && ref && ref.attribute("URI").empty();
    {
      std::ofstream o(arq, std::ios::binary);
      // Otherwise the file holds the element that contains the signature. That element becomes the
      // root, which is why the path in the arguments looks for the Signature exactly one level
      // below it.
      o << (inteira ? m.root().standaloneXml() : s.parent().standaloneXml());
    }
    // Each signature is checked where it stands: the one directly under the element
    // written to the file (an RPS's inside a signed batch is checked on its own).
    std::vector<std::string> args{"xmlsec1", "--verify", "--node-xpath",
                                  inteira ? "//*[local-name()='Signature']" : "/*/*[local-name()='Signature']",
                                  "--id-attr:" + f_.atributoId, assinado->second};
    // xmlsec1 cannot tell which attribute is an ID without being told, and a reference such as
    // "#rps1" would not be found. The other element names are registered too, because the written
    // part may contain them; the signed one is left out since it is already listed.
    for (const char* outro : {"InfRps", "LoteRps", "InfPedidoCancelamento"})
      if (assinado->second != outro) args.insert(args.end(), {"--id-attr:" + f_.atributoId, outro});
    args.insert(args.end(), {"--trusted-pem", f_.signerCa.string(), arq.string()});
    std::string saida;
    const bool ok = verificarComoXmlsec1(args, &saida);
    // Removed before the result is looked at, so a refused signature leaves no file behind either.
    std::filesystem::remove(arq);
    if (!ok) return "assinatura recusada pelo xmlsec1: " + saida;
  }
  return {};
}

// Only looks; tomar does the writing. It has to run before tomar and under the same lock, so that
// two equal batches arriving together cannot both pass. On a repetition it fills codigo and texto
// for the answer.
bool Abrasf1Service::repetido(const pd::XmlElement& raiz, const std::vector<pd::XmlElement>& infs, bool lote,
                              std::string& codigo, std::string& texto) const {
  const std::string doLote = prestadorDe(filho(raiz, "LoteRps") ? filho(raiz, "LoteRps") : raiz);
  const std::string numeroLote = abrasf1svc::texto(raiz, "NumeroLote");
  // The batch number is judged before the RPS, so a batch sent twice is reported as a repeated
  // batch and not as repeated RPS.
  if (lote && !numeroLote.empty() && juiz_.livro().loteTomado(doLote, numeroLote)) {
    codigo = juiz_.codigos().loteRepetido;
    texto = "O número do lote " + numeroLote + " já foi utilizado por este prestador.";
    return true;
  }
  // Collects the RPS of this message, since the book does not know them yet: the same series and
  // number twice in one batch is a repetition too.
  std::set<std::string> neste;
  for (const pd::XmlElement& i : infs) {
    pd::XmlElement id = filho(i, "IdentificacaoRps");
    // An RPS may name its own provider; the batch's stands in when it does not. tomar makes the
    // same choice, so what is checked here is what gets recorded there.
    const std::string deste = prestadorDe(filho(i, "Prestador")), prestador = deste.empty() ? doLote : deste;
    const std::string serie = abrasf1svc::texto(id, "Serie"), numero = abrasf1svc::texto(id, "Numero");
    if (juiz_.livro().doRps(prestador, serie, numero) ||
        !neste.insert(prestador + "|" + serie + "|" + municipal::semZeros(numero)).second) {
      codigo = juiz_.codigos().rpsRepetido;
      texto = "RPS já informado: série " + serie + ", número " + numero + ".";
      return true;
    }
  }
  return false;
}

// Issues one note for each RPS and does not check for repetitions itself; the callers ask repetido
// first. Without a batch the batch number is not taken.
std::vector<Abrasf1Service::Rps> Abrasf1Service::tomar(const pd::XmlElement& raiz, const std::vector<pd::XmlElement>& infs,
                                                       bool lote, const std::string& protocolo) {
  municipal::LivroMunicipal& livro = juiz_.livro();
  const std::string doLote = prestadorDe(filho(raiz, "LoteRps") ? filho(raiz, "LoteRps") : raiz);
  if (lote) livro.tomarLote(doLote, abrasf1svc::texto(raiz, "NumeroLote"));
  std::vector<Rps> v;
  for (const pd::XmlElement& i : infs) {
    pd::XmlElement id = filho(i, "IdentificacaoRps");
    const std::string deste = prestadorDe(filho(i, "Prestador"));
    const municipal::NotaEmitida n = livro.emitir(deste.empty() ? doLote : deste, abrasf1svc::texto(id, "Serie"),
                                                  abrasf1svc::texto(id, "Numero"), protocolo);
    // The RPS as received is what the NFS-e is built from.
    livro.guardarDocumento(n.numero, i.standaloneXml());
    // The note is read back after its document has been stored, because rpsDa parses that document
    // to find the RPS type. The result is used without a test since the note was issued just
    // above.
    v.push_back(rpsDa(*livro.daNfse({}, n.numero)));
  }
  return v;
}

// The type is read from the RPS kept with the note, so the note must already have its document.
Abrasf1Service::Rps Abrasf1Service::rpsDa(const municipal::NotaEmitida& n) {
  const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.documento);
  return {n.rps,       n.serie,       abrasf1svc::texto(filho(d.root(), "IdentificacaoRps"), "Tipo"),
          n.numero,    n.documento,   n.prestador,
          n.protocolo, n.cancelada};
}

std::vector<Abrasf1Service::Rps> Abrasf1Service::emitidas(const std::string& protocolo) const {
  std::vector<Rps> v;
  // An empty protocol means every note, not none. A caller that reads the protocol from a message
  // has to handle a missing one itself, as responder does.
  for (const municipal::NotaEmitida& n : protocolo.empty() ? juiz_.livro().todas() : juiz_.livro().doProtocolo(protocolo))
    v.push_back(rpsDa(n));
  return v;
}

// Puts one refusal into the family's form: a single text in an error list, a plain "Erro: " line
// that leaves the code out, or the layout's message list.
std::string Abrasf1Service::recusa(const OperacaoMunicipal& op, const std::string& codigo,
                                   const std::string& mensagem) const {
  if (f_.respostaBrasil && op.resposta == "RespostaLoteRps")
    return "<RespostaLoteRps><erros><erro>" + esc(codigo + " - " + mensagem) + "</erro></erros></RespostaLoteRps>";
  if (f_.respostaEletronica) return "Erro: " + mensagem;
  return erro(op.resposta, codigo, mensagem);
}

// Builds the NFS-e from the RPS as it was received, so a client gets back the values it sent. The
// issue dates are constants and the verification code is "CV" plus the number, which lets tests
// compare with fixed texts.
std::string Abrasf1Service::compNfse(const Rps& r) const {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.xmlInfRps);
  pd::XmlElement inf = d.root();
  // Copies what is inside a group without its tags, because the NFS-e names some groups
  // differently: the content of Tomador goes into TomadorServico. An absent group gives an empty
  // one.
  auto copia = [&](const char* nome) {
    pd::XmlElement e = filho(inf, nome);
    return e ? interior(e) : std::string();
  };
  pd::XmlElement prest = filho(inf, "Prestador");
  return "<CompNfse><Nfse><InfNfse Id=\"nfse" + r.nfse + "\"><Numero>" + r.nfse + "</Numero><CodigoVerificacao>CV" + r.nfse +
         "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00</DataEmissao><IdentificacaoRps>" +
         copia("IdentificacaoRps") + "</IdentificacaoRps><DataEmissaoRps>" + esc(texto(inf, "DataEmissao")).substr(0, 10) +
         "</DataEmissaoRps><NaturezaOperacao>" + esc(texto(inf, "NaturezaOperacao")) +
         "</NaturezaOperacao><OptanteSimplesNacional>" + esc(texto(inf, "OptanteSimplesNacional")) +
         "</OptanteSimplesNacional><IncentivadorCultural>" + esc(texto(inf, "IncentivadorCultural")) +
         "</IncentivadorCultural><Competencia>2024-03-15</Competencia><Servico>" + copia("Servico") +
         "</Servico><PrestadorServico><IdentificacaoPrestador>" + (prest ? interior(prest) : std::string()) +
         "</IdentificacaoPrestador><RazaoSocial>Prestadora Teste Ltda</RazaoSocial></PrestadorServico><TomadorServico>" +
         copia("Tomador") + "</TomadorServico><OrgaoGerador><CodigoMunicipio>" + esc(texto(filho(inf, "Servico"), "CodigoMunicipio")) +
         "</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador></InfNfse></Nfse>" + cancelamento(r) + "</CompNfse>";
}

// A cancelled NFS-e comes with its cancellation (the layout's NfseCancelamento after the
// Nfse of its CompNfse).
std::string Abrasf1Service::cancelamento(const Rps& r) {
  // Empty for a note still in force, so compNfse can add the result without asking.
  if (!r.cancelada) return {};
  return "<NfseCancelamento><Confirmacao Id=\"canc" + esc(r.nfse) +
         "\"><Pedido><InfPedidoCancelamento Id=\"ped" + esc(r.nfse) + "\"><IdentificacaoNfse><Numero>" + esc(r.nfse) +
         "</Numero></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
         "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento>";
}

namespace {
// Two numbers alike but for their leading zeros.
bool mesmoNumero(const std::string& a, const std::string& b) {
  // "007" and "7" become the same text. A number of nothing but zeros becomes empty, so "0" and
  // "000" are equal as well.
  auto sem = [](const std::string& s) {
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string() : s.substr(i);
  };
  return sem(a) == sem(b);
}
// An amount in the Brazilian form: thousands by ".", decimals by ",".
std::string valorBrasil(const std::string& v) {
  // An absent amount stays empty, since stod throws on an empty text.
  if (v.empty()) return v;
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", std::stod(v));
  std::string t = b;
  const std::size_t p = t.find('.');
  std::string inteiro = t.substr(0, p), r;
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    // A point goes in wherever the digits still to come are a multiple of three, except at the
    // start: 1234567.5 is first written 1234567.50 and ends as 1.234.567,50.
    if (i > 0 && (inteiro.size() - i) % 3 == 0) r += '.';
    r += inteiro[i];
  }
  return r + "," + t.substr(p + 1);
}
// Turns "2024-03-15" into "2024/03/15", the date form of nfseEletronica.
std::string dataBarras(std::string iso) {
  for (char& c : iso)
    if (c == '-') c = '/';
  return iso;
}
std::string trocarServico(std::string s, const std::string& de, const std::string& para) {
  for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}
std::string diaPrimeiro(const std::string& iso) {
  // "2024-03-15T10:00:00" gives "15/03/2024"; the time is dropped. A text shorter than a date is
  // returned as it is, because substr would throw beyond its end.
  return iso.size() < 10 ? iso : iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}
}  // namespace

std::string Abrasf1Service::compNfseBrasil(const Rps& r) const {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.xmlInfRps);
  pd::XmlElement inf = d.root();
  pd::XmlElement serv = filho(inf, "Servico"), val = filho(serv, "Valores");
  // The layout's name on the left and this answer's name on the right. An amount the RPS does not
  // have still gets its element, left empty.
  static const std::pair<const char*, const char*> valores[] = {
      {"ValorServicos", "ValorServicos"}, {"ValorDeducoes", "ValorDeducoes"}, {"ValorPis", "ValorPIS"},
      {"ValorCofins", "ValorCOFINS"},     {"ValorInss", "ValorINSS"},         {"ValorIr", "ValorIR"},
      {"ValorCsll", "ValorCSLL"},         {"ValorIss", "ValorISS"},           {"OutrasRetencoes", "OutrasRetencoes"},
      {"Aliquota", "AliquotaServicos"},   {"DescontoIncondicionado", "ValorDescontoIncondicionado"},
      {"DescontoCondicionado", "ValorDescontoCondicionado"}};
  std::string v;
  for (const auto& [de, para] : valores)
    v += std::string("<") + para + ">" + valorBrasil(texto(val, de)) + "</" + para + ">";
  // Kept out of the table because it is a 1 or 2 flag, which valorBrasil would turn into an amount
  // such as "1,00".
  v += "<ISSRetido>" + esc(texto(val, "IssRetido")) + "</ISSRetido>";
  pd::XmlElement prest = filho(inf, "Prestador"), tom = filho(inf, "Tomador");
  return "<CompNfse><Nfse><InfNfse Id=\"nfse" + r.nfse + "\"><Numero>" + r.nfse + "</Numero><CodigoVerificacao>CV" + r.nfse +
         "</CodigoVerificacao><DataEmissao>15/03/2024</DataEmissao><NumeroRps>" + esc(r.numero) +
         "</NumeroRps><DataEmissaoRps>" + diaPrimeiro(texto(inf, "DataEmissao")) + "</DataEmissaoRps><NaturezaOperacao>" +
         esc(texto(inf, "NaturezaOperacao")) + "</NaturezaOperacao><Competencia>202403</Competencia><Servico><Valores>" + v +
         "</Valores><ItemListaServico>" + esc(texto(serv, "ItemListaServico")) + "</ItemListaServico><Discriminacao>" +
         esc(texto(serv, "Discriminacao")) + "</Discriminacao><Observacoes>" + esc(texto(serv, "Observacoes")) +
         "</Observacoes><CodigoMunicipio>" + esc(texto(serv, "CodigoMunicipio")) +
         "</CodigoMunicipio></Servico><PrestadorServico><IdentificacaoPrestador><CNPJ>" + esc(texto(prest, "Cnpj")) +
         "</CNPJ><InscricaoMunicipal>" + esc(texto(prest, "InscricaoMunicipal")) +
         "</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>Prestadora Teste Ltda</RazaoSocial></PrestadorServico>"
         "<TomadorServico>" + (tom ? interior(tom) : std::string()) + "</TomadorServico></InfNfse></Nfse></CompNfse>";
}

std::string Abrasf1Service::responderBrasil(const OperacaoMunicipal& op, const std::string& mensagem) {
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
  pd::XmlElement raiz = m.root();
  auto erroBrasil = [](const std::string& t) { return "<RespostaLoteRps><erros><erro>" + esc(t) + "</erro></erros></RespostaLoteRps>"; };
  // The sent batch and the single RPS query share this answer. It takes pointers, so the notes
  // must outlive the call, as they do in both uses below.
  auto notas = [&](const std::vector<const Rps*>& v, const std::string& protocolo) {
    std::string n;
    for (const Rps* r : v) n += "<nota><xml>" + compNfseBrasil(*r) + "</xml></nota>";
    return "<RespostaLoteRps><status>4</status><protocolo>" + esc(protocolo) + "</protocolo><notas>" + n +
           "</notas></RespostaLoteRps>";
  };
  if (op.mensagem == "EnviarLoteRpsEnvio") {
    std::vector<pd::XmlElement> infs;
    todos(raiz, "InfRps", infs);
    if (infs.empty()) return erroBrasil("Nenhum RPS no lote.");
    // The test send checks the batch and issues nothing.
    if (!filho(raiz, "LoteRps")) return "<RespostaLoteRps><status>1</status><protocolo>Teste</protocolo></RespostaLoteRps>";
    if (std::to_string(infs.size()) != texto(raiz, "QuantidadeRps")) return erroBrasil("QuantidadeRps difere dos RPS.");
    // Within this if, texto is the message filled in by repetido and hides the function of the
    // same name. The test runs before a protocol is drawn, so a refused batch uses up neither a
    // protocol nor a number.
    if (std::string codigo, texto; repetido(raiz, infs, true, codigo, texto)) return erroBrasil(codigo + " - " + texto);
    // Here the protocol has to be a plain number: the book's next one plus 9000, without the "PR"
    // that responder puts in front.
    const std::string protocolo = std::to_string(9000 + std::stoll(juiz_.livro().novoProtocolo()));
    tomar(raiz, infs, true, protocolo);
    return "<RespostaLoteRps><status>1</status><protocolo>" + protocolo + "</protocolo></RespostaLoteRps>";
  }
  if (op.mensagem == "ConsultarLoteRpsEnvio") {
    const std::string protocolo = texto(raiz, "Protocolo");
    const std::vector<Rps> lote = emitidas(protocolo);
    if (lote.empty()) return erroBrasil("Protocolo " + protocolo + " desconhecido.");
    std::vector<const Rps*> v;
    for (const Rps& r : lote) v.push_back(&r);
    return notas(v, protocolo);
  }
  // By RPS number alone.
  const std::string numero = texto(raiz, "Numero");
  // The first note with that RPS number answers, whatever its series or provider, because this
  // query carries nothing else to choose by.
  for (const Rps& r : emitidas())
    if (r.numero == numero) return notas({&r}, r.protocolo);
  const municipal::Recusa x = juiz_.naoEncontrada("RPS " + numero);
  return erroBrasil(x.codigo + " - " + x.mensagem);
}

// Writes the note in this service's own document, where Referencia is the RPS number; the queries
// of responderEletronica search by the same value. An absent group leaves empty elements, since
// texto gives "" for a null element.
std::string Abrasf1Service::nfseEletronica(const Rps& r) const {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.xmlInfRps);
  pd::XmlElement inf = d.root();
  pd::XmlElement serv = filho(inf, "Servico"), val = filho(serv, "Valores"), tom = filho(inf, "Tomador");
  pd::XmlElement id = filho(tom, "IdentificacaoTomador"), cond = filho(tom, "CondicaoPagamento");
  return "<NFSE><NF><Numero>" + r.nfse + "</Numero><Data_Emissao>2024/03/15</Data_Emissao><Referencia>" + esc(r.numero) +
         "</Referencia><codigo_servico>" + esc(texto(serv, "ItemListaServico")) + "</codigo_servico></NF><Totais><Valor_Total>" +
         esc(texto(val, "ValorServicos")) + "</Valor_Total><Deducao_Base>0</Deducao_Base><ISS_incluso>" +
         esc(texto(val, "ValorIss")) + "</ISS_incluso></Totais><Retencao><ISS>" + esc(texto(val, "Aliquota")) +
         "</ISS><IRRF>0</IRRF><PIS>0</PIS><COFINS>0</COFINS><CSLL>0</CSLL><INSS>0</INSS></Retencao><InstrucaoPagamento>" +
         esc(texto(cond, "InstrucaoPagamento")) + "</InstrucaoPagamento><dt_cria>2024/03/15</dt_cria><dt_vecto>" +
         esc(dataBarras(texto(cond, "DataVencimento"))) + "</dt_vecto><num_parc>0</num_parc><Prestador><Nome>Prestadora Teste Ltda"
         "</Nome><CNPJ>" + esc(texto(filho(inf, "Prestador"), "Cnpj")) + "</CNPJ></Prestador><Tomador><Nome>" +
         esc(texto(tom, "RazaoSocial")) + "</Nome><CNPJ>" + esc(texto(id, "Cnpj")) + "</CNPJ><Inscr_Municipal>" +
         esc(texto(id, "InscricaoMunicipal")) + "</Inscr_Municipal><xLgr>" + esc(texto(filho(tom, "Endereco"), "Logradouro")) +
         "</xLgr></Tomador><servico><item><qtde>1</qtde><unid>UN</unid><descricao>" + esc(texto(serv, "Discriminacao")) +
         "</descricao><valor_unit>" + esc(texto(val, "ValorServicos")) + "</valor_unit><valor>" + esc(texto(val, "ValorServicos")) +
         "</valor></item></servico><Assinatura>ASS" + r.nfse + "</Assinatura></NFSE>";
}

std::string Abrasf1Service::responderEletronica(const OperacaoMunicipal& op, const std::string& mensagem) {
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
  pd::XmlElement raiz = m.root();
  // A snapshot taken before the request has any effect. achada points into it, so it must live to
  // the end of the method, and it does not show a cancellation made further down.
  const std::vector<Rps> todas = emitidas();
  const Rps* achada = nullptr;
  auto achar = [&](auto&& cond) {
    // There is no early exit, so when several notes match, the last in the list is the one
    // answered.
    for (const Rps& r : todas)
      if (cond(r)) achada = &r;
  };
  if (op.mensagem == "EnviarLoteRpsEnvio") {
    std::vector<pd::XmlElement> infs;
    todos(raiz, "InfRps", infs);
    if (infs.empty() || std::to_string(infs.size()) != texto(raiz, "QuantidadeRps")) return "Erro: lote sem os RPS que declara.";
    if (std::string codigo, texto; repetido(raiz, infs, true, codigo, texto)) return "Erro: " + texto;
    // The answer is the bare number of the first note, even if the batch had more. front() has
    // something to return because an empty batch was refused above.
    return tomar(raiz, infs, true, "UP" + juiz_.livro().novoProtocolo()).front().nfse;
  }
  if (op.mensagem == "ConsultarNfseRpsEnvio") {
    const std::string ref = texto(raiz, "referencia");
    achar([&](const Rps& r) { return r.numero == ref; });
    if (!achada) return "RPS " + ref + " nao localizado";
    return "NOTA FISCAL EMITIDA - NUMERO " + achada->nfse + " - EM 15/03/2024 10:05";
  }
  if (op.mensagem == "ConsultarNfseEnvio") {
    const std::string n = texto(raiz, "numNota");
    achar([&](const Rps& r) { return r.nfse == n; });
    if (!achada) return "Nota " + n + " nao localizada";
    return "<XML>" + nfseEletronica(*achada) + "</XML>";
  }
  if (op.mensagem == "ConsultarLinkNfseEnvio") {
    const std::string ref = texto(raiz, "referencia"), n = texto(raiz, "num_NF");
    achar([&](const Rps& r) { return r.numero == ref && r.nfse == n; });
    if (!achada) return "Nota " + n + " nao localizada";
    return "https://" + f_.hostLinks + "/nfe/visualizar.aspx?nf=" + n + "&b=CV" + n;
  }
  if (op.mensagem == "CancelarNfseEnvio") {
    const std::string n = texto(raiz, "nNF");
    achar([&](const Rps& r) { return r.nfse == n; });
    if (!achada) return "Nota " + n + " nao localizada";
    // Asked before the cancellation, so a request without a reason leaves the note as it was.
    if (texto(raiz, "motivo").empty()) return "Informe o motivo do cancelamento";
    // cancelar returns a refusal that tests true when it refused. The note is known to exist at
    // this point, so the refusal is reported as one already cancelled.
    if (juiz_.cancelar({}, n)) return "Nota " + n + " ja esta cancelada";
    return "Nota " + n + " cancelada com sucesso";
  }
  return "Erro: mensagem desconhecida";
}

// Carries out an accepted message and returns the answer's document without the envelope.
// processar calls it with the lock held, so it must not take mutex_ itself.
std::string Abrasf1Service::responder(const OperacaoMunicipal& op, const std::string& mensagem) {
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
  pd::XmlElement raiz = m.root();
  const std::string& R = op.resposta;
  const std::string ns = " xmlns=\"" + esc(f_.nsMensagens) + "\"";
  // This form covers the operations answered with RespostaLoteRps; the family's other operations
  // go on below in the layout's form, though with its own note format. The other family form,
  // tested next, takes over completely.
  if (f_.respostaBrasil && R == "RespostaLoteRps") return responderBrasil(op, mensagem);
  if (f_.respostaEletronica) return responderEletronica(op, mensagem);
  if (op.mensagem == "EnviarLoteRpsEnvio" || op.mensagem == "GerarNfseEnvio") {
    const std::string lote = texto(raiz, "NumeroLote");
    std::vector<pd::XmlElement> infs;
    todos(raiz, "InfRps", infs);
    // The one-by-one generation carries the RPS without the batch's data.
    if ((filho(raiz, "LoteRps") || op.mensagem == "EnviarLoteRpsEnvio") &&
        std::to_string(infs.size()) != texto(raiz, "QuantidadeRps"))
      return erro(R, "E9", "QuantidadeRps difere dos RPS.");
    if (infs.empty()) return erro(R, "E9", "Nenhum RPS.");
    // Decides whether a batch number is checked and taken. RPS sent on their own have none, and an
    // empty number must not be recorded as used.
    const bool comLote = op.mensagem == "EnviarLoteRpsEnvio" || filho(raiz, "LoteRps");
    // Comes before the protocol is drawn and the notes are issued, so a refused message changes
    // nothing in the book. texto is a string inside this if, not the function.
    if (std::string codigo, texto; repetido(raiz, infs, comLote, codigo, texto)) return erro(R, codigo, texto);
    const std::string protocolo = "PR" + juiz_.livro().novoProtocolo();
    const std::vector<Rps> rps = tomar(raiz, infs, comLote, protocolo);
    // The synchronous send answers with the NFS-e at once.
    std::string lista;
    if (op.mensagem == "GerarNfseEnvio" || f_.nfseNoLote) {
      for (const Rps& r : rps) lista += compNfse(r);
      // The notes go into a ListaNfse unless the family expects them directly under the root of
      // the one-step generation's answer.
      if (!(op.mensagem == "GerarNfseEnvio" && f_.gerarNfseNaRaiz)) lista = "<ListaNfse>" + lista + "</ListaNfse>";
    }
    return "<" + R + ns + "><NumeroLote>" + esc(lote) + "</NumeroLote><DataRecebimento>" +
           (f_.dataRecebimentoDMA ? "15/03/2024" : "2024-03-15T10:00:00") + "</DataRecebimento><Protocolo>" +
           protocolo + "</Protocolo>" + lista + "</" + R + ">";
  }
  const std::string protocolo = texto(raiz, "Protocolo");
  // The provider the query or cancellation names; only its own notes are answered.
  const std::string prestador = prestadorDe(filho(raiz, "Prestador")   ? filho(raiz, "Prestador")
                                            : raiz.find("IdentificacaoNfse") ? raiz.find("IdentificacaoNfse")
                                                                               : raiz);
  // A message that names no provider is answered from every provider's notes.
  auto dele = [&](const Rps& r) { return prestador.empty() || r.prestador == prestador; };
  std::vector<Rps> doLote = emitidas(protocolo);
  // emitidas gives all notes for an empty protocol, so that case has to be emptied by hand. The
  // notes of a protocol come from one send, and the first one stands for the batch when the
  // provider is compared.
  if (protocolo.empty() || (!doLote.empty() && !dele(doLote.front()))) doLote.clear();
  if (op.mensagem == "ConsultarSituacaoLoteRpsEnvio") {
    if (doLote.empty()) return erro(R, "E86", "Protocolo " + protocolo + " desconhecido.");
    return "<" + R + ns + "><NumeroLote>1</NumeroLote><Situacao>4</Situacao></" + R + ">";
  }
  const std::vector<Rps> notas = emitidas();
  auto todas = [&](auto&& f) {
    for (const Rps& r : notas)
      if (dele(r)) f(r);
  };
  if (op.mensagem == "ConsultarLoteRpsEnvio") {
    if (doLote.empty()) return erro(R, "E86", "Protocolo " + protocolo + " desconhecido.");
    std::string lista;
    for (const Rps& r : doLote) lista += compNfse(r);
    return "<" + R + ns + "><ListaNfse>" + lista + "</ListaNfse></" + R + ">";
  }
  if (op.mensagem == "ConsultarNfseRpsEnvio") {
    pd::XmlElement id = filho(raiz, "IdentificacaoRps");
    std::string achada;
    todas([&](const Rps& r) {
      // Series and type count as well as the number, because the same number may exist in another
      // series.
      if (r.numero == texto(id, "Numero") && r.serie == texto(id, "Serie") && r.tipo == texto(id, "Tipo")) achada = compNfse(r);
    });
    if (achada.empty()) return erro(R, "E92", "RPS não encontrado.");
    if (f_.rpsEmLista) achada = "<ListaNfse>" + achada + "</ListaNfse>";
    return "<" + R + ns + ">" + achada + "</" + R + ">";
  }
  if (op.mensagem == "ConsultarNfseEnvio" || op.mensagem == "ConsultarNfseFaixaEnvio") {
    // The single query fills the first name and the range query the second, so the sum is
    // whichever was sent. Names are compared whole, so NumeroNfseInicial is not taken for
    // NumeroNfse.
    const std::string numero = texto(raiz, "NumeroNfse") + texto(raiz, "NumeroNfseInicial");
    std::string lista;
    todas([&](const Rps& r) {
      // Without a number all the provider's notes are listed. The comparison ignores leading
      // zeros, so "0012" finds note 12.
      if (numero.empty() || mesmoNumero(r.nfse, numero)) lista += f_.respostaBrasil ? compNfseBrasil(r) : compNfse(r);
    });
    if (lista.empty()) return erro(R, "E94", "Nenhuma NFS-e encontrada.");
    return "<" + R + ns + "><ListaNfse>" + lista + "</ListaNfse></" + R + ">";
  }
  if (op.mensagem == "CancelarNfseEnvio") {
    pd::XmlElement inf;
    std::vector<pd::XmlElement> v;
    todos(raiz, "InfPedidoCancelamento", v);
    if (!v.empty()) inf = v.front();
    // Reading inside the request group avoids a Numero standing elsewhere in the message. If the
    // group is absent, the number is empty and the judge decides on that.
    const std::string numero = f_.cancelamentoSimples ? texto(raiz, "NumeroNfse") : texto(inf, "Numero");
    // Only an NFS-e the provider was given, once (E78, E79).
    if (const municipal::Recusa x = juiz_.cancelar(prestador, numero)) return erro(R, x.codigo, x.mensagem);
    if (f_.cancelamentoSimples)
      return "<" + R + ns + "><Sucesso>true</Sucesso><DataHora>2024-03-16T09:00:00</DataHora></" + R + ">";
    // The request is echoed with all that it contained, the signature included, followed by the
    // confirmation. The families differ in what encloses this content, which the two returns below
    // settle.
    const std::string dados = "<Pedido>" + interior(filho(raiz, "Pedido")) +
                              "</Pedido><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2024-03-16T09:00:00"
                              "</DataHora></InfConfirmacaoCancelamento>";
    if (f_.cancelamentoDireto)
      return "<" + R + ns + "><Cancelamento><NfseCancelamento>" + dados + "</NfseCancelamento></Cancelamento></" + R + ">";
    return "<" + R + ns + "><Cancelamento><Confirmacao Id=\"conf" + esc(numero) + "\">" + dados +
           "</Confirmacao></Cancelamento></" + R + ">";
  }
  return erro(R, "E1", "Mensagem desconhecida.");
}

// Arms the loss of one answer. With an operation name it waits for that operation; with an empty
// name the next request uses it up, whichever it is.
void Abrasf1Service::perderResposta(municipal::PerdaResposta perda, std::string operacao) {
  std::lock_guard<std::mutex> l(mutex_);
  perda_ = perda;
  operacaoPerdida_ = std::move(operacao);
}

nettest::Reply Abrasf1Service::atender(const nettest::ReceivedRequest& r) {
  std::size_t antes = 0;
  {
    std::lock_guard<std::mutex> l(mutex_);
    // The count tells whether this request was recorded. Without it, a refused request could be
    // taken for the lost operation just because the last accepted one had that name.
    antes = operacoes_.size();
  }
  // Must run outside the lock: processar takes the same mutex, which is not recursive, and would
  // block forever.
  nettest::Reply resposta = processar(r);
  std::lock_guard<std::mutex> l(mutex_);
  const bool desta = operacaoPerdida_.empty() || (operacoes_.size() > antes && operacoes_.back() == operacaoPerdida_);
  if (!desta) return resposta;
  // exchange clears the setting while reading it, so one answer is affected. By now the operation
  // has been carried out: a note whose answer is lost exists in the book, and a client can find it
  // by asking again.
  return municipal::respostaPerdida(std::exchange(perda_, municipal::PerdaResposta::Nenhuma), std::move(resposta));
}

nettest::Reply Abrasf1Service::processar(const nettest::ReceivedRequest& r) {
  // A body that is no XML at all is refused by the service's own stack.
  if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty()) {
    std::lock_guard<std::mutex> l(mutex_);
    recusas_.push_back(ilegivel);
    return municipal::falhaSoap(f_.soap12, "Requisição inválida: " + ilegivel);
  }
  const OperacaoMunicipal* op = nullptr;
  std::string mensagem;
  // Runs before the lock is taken, since schema and signature checks are slow and use nothing that
  // mutex_ guards. From the lock below to the end, one request at a time reads and changes the
  // book.
  const std::string porque = conferir(r, op, mensagem);
  std::lock_guard<std::mutex> l(mutex_);
  if (!porque.empty()) {
    // Every refusal of conferir is recorded for the test to read, but the client is told the
    // reason just for the schema. The others get a plain 400 page without an envelope.
    recusas_.push_back(porque);
    // A message the layout's schema refuses is answered by the layout's message.
    if (op && porque.rfind("schema: ", 0) == 0)
      return embrulhar(r, *op, recusa(*op, municipal::kForaDoSchema,
                                   "Arquivo em desacordo com o XML Schema: " + porque.substr(8)));
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  // Recorded before the certificates are judged, so a request refused for its certificate appears
  // in operacoes and mensagens as well as in recusas.
  operacoes_.push_back(op->elemento);
  mensagens_.push_back(mensagem);
  {
    // The signer's and the connection's certificates are the provider's the message names.
    const pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
    // The first Cnpj in document order counts, and a Cpf is looked for when there is none.
    std::string prestador = abrasf1svc::texto(m.root(), "Cnpj");
    if (prestador.empty()) prestador = abrasf1svc::texto(m.root(), "Cpf");
    if (const municipal::Recusa x = juiz_.certificados(prestador, municipal::derDoAssinante(m.root()), r.clientCertificate)) {
      recusas_.push_back(x.mensagem);
      return embrulhar(r, *op, recusa(*op, x.codigo, x.mensagem));
    }
  }
  if (temProximaPagina_) {
    // The return comes before responder, so the request issues no note, and a document that is
    // also waiting is kept for the next one.
    temProximaPagina_ = false;
    return nettest::respond(200, proximaPagina_, {{"Content-Type", tipoPagina_}});
  }
  // With a document set in advance responder is not called, and the book stays as it was.
  std::string doc = temProximoDoc_ ? proximoDoc_ : responder(*op, mensagem);
  if (!temProximoDoc_ && !danoDe_.empty()) {
    int k = 0;
    for (std::size_t at = doc.find(danoDe_); at != std::string::npos; at = doc.find(danoDe_, at)) {
      // k is counted only when one occurrence is wanted. With danoN_ 2 and "aXbXc", the first X
      // makes k 1 and is passed over, the second is replaced and the loop ends. Either way the
      // search moves past what it has just seen, so a replacement containing the searched text is
      // not replaced again.
      if (danoN_ == 0 || ++k == danoN_) {
        doc.replace(at, danoDe_.size(), danoPara_);
        at += danoPara_.size();
        if (danoN_ != 0) break;
      } else {
        at += danoDe_.size();
      }
    }
  }
  temProximoDoc_ = false;
  return embrulhar(r, *op, doc);
}

// Wraps a document in the operation's Response element and a SOAP envelope. The status is 200 for
// refusals too, since they are stated in the document. The request is needed because the service's
// namespace may depend on its Host.
nettest::Reply Abrasf1Service::embrulhar(const nettest::ReceivedRequest& r, const OperacaoMunicipal& op,
                                         const std::string& doc) const {
  const OperacaoMunicipal* o = &op;
  const std::string servicoNs = this->servicoNs(r);
  std::string resultado;
  if (f_.respostaEletronica) {
    // Text as text ("&b=" of a link left raw, as that service writes it); a document as markup.
    const bool marcacao = !doc.empty() && doc.front() == '<';
    std::string t = marcacao ? doc : esc(doc);
    if (!marcacao) t = trocarServico(t, "&amp;b=", "&b=");
    const std::string corpo =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" +
        o->elemento + "Response xmlns=\"" + esc(servicoNs) + "\"><" + o->resultado + ">" + t + "</" + o->resultado +
        "></" + o->elemento + "Response></s:Body></s:Envelope>";
    return nettest::respond(200, corpo, {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  const RespostaMunicipal forma = o->resultado.empty() ? RespostaMunicipal::Marcacao : o->formaResposta.value_or(f_.formaResposta);
  // An operation without a result element has the document directly under Response, and forma
  // plays no part then.
  if (o->resultado.empty()) resultado = doc;
  else switch (forma) {
    case RespostaMunicipal::Escapada: resultado = "<" + o->resultado + ">" + esc(doc) + "</" + o->resultado + ">"; break;
    case RespostaMunicipal::Cdata: resultado = "<" + o->resultado + ">" + cdata(doc) + "</" + o->resultado + ">"; break;
    case RespostaMunicipal::Marcacao: resultado = "<" + o->resultado + ">" + doc + "</" + o->resultado + ">"; break;
    case RespostaMunicipal::Filhos: {
      // The result element takes the place of the document's root: the children are kept, while
      // the root's name and attributes, its namespace declaration among them, are left out.
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
      resultado = "<" + o->resultado + ">" + interior(d.root()) + "</" + o->resultado + ">";
      break;
    }
  }
  const std::string env = f_.soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  const std::string corpo = "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"" + env + "\"><s:Body><r:" +
                            o->elemento + "Response xmlns:r=\"" + esc(servicoNs) + "\">" + resultado + "</r:" +
                            o->elemento + "Response></s:Body></s:Envelope>";
  return nettest::respond(200, corpo,
                          {{"Content-Type", f_.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8"}});
}

}  // namespace orvane::testkit

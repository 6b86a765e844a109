/*
 * Supplies a small fictitious provider family and the surroundings to run it in: a table of
 * cities, a schema and a configured component. novoAmbiente registers the family, writes the table
 * and the schema into a scratch folder, fills the configuration and chooses the test city last,
 * because the city's entry decides which provider and parameters apply. From there the provider's
 * Preparar and GerarMsgDados methods build the messages, the transport passes them on under test
 * action names, and the TratarRetorno methods read the answers back into the response. The Params
 * of the city switch behaviours on or off, so one family serves many scenarios. The action names,
 * root elements, schema file name and schema folder are repeated in several places and have to be
 * changed together.
 */
#include "tests/dfe/nfse/familia_teste.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfse {

namespace pd = orvane::platform::dfe;
using namespace orvane::dfe::nfse;

namespace {

// Puts the test operations on top of whichever transport base is given, so the same actions run
// over every envelope style that CriarServiceClient can choose. The first string of each operation
// is ignored, and only the message is passed on. Since Base depends on the template argument,
// Executar has to be called through this.
template <class Base>
class TransporteTeste : public Base {
 public:
  using Base::Base;
  // The only operation that hands Executar a namespace declaration; the others pass an empty list
  // there.
  std::string Recepcionar(const std::string&, const std::string& msg) override {
    return this->Executar("urn:teste:RecepcionarLoteRps", msg, {"EnviarLoteRpsEnvioResponse", "EnviarLoteRpsResposta"},
                          {"xmlns:ws=\"http://www.orvane.test/nfse/ws\""});
  }
  std::string GerarToken(const std::string&, const std::string& msg) override {
    return this->Executar("urn:teste:GerarToken", msg, {"GerarTokenEnvioResponse", "GerarTokenResposta"}, {});
  }
  std::string EnviarEvento(const std::string&, const std::string& msg) override {
    return this->Executar("urn:teste:EnviarEvento", msg, {"EnviarEventoEnvioResponse", "EnviarEventoResposta"}, {});
  }
  // Each NFS-e query has an endpoint of its own.
  std::string ConsultarNFSe(const std::string&, const std::string& msg) override {
    return consulta("ConsultarNfse", msg);
  }
  std::string ConsultarNFSePorFaixa(const std::string&, const std::string& msg) override {
    return consulta("ConsultarNfseFaixa", msg);
  }
  std::string ConsultarNFSeServicoPrestado(const std::string&, const std::string& msg) override {
    return consulta("ConsultarNfseServicoPrestado", msg);
  }
  std::string ConsultarNFSeServicoTomado(const std::string&, const std::string& msg) override {
    return consulta("ConsultarNfseServicoTomado", msg);
  }
  std::string ConsultarNFSePorChave(const std::string&, const std::string& msg) override {
    return consulta("ConsultarNfsePorChave", msg);
  }
  std::string ConsultarSituacao(const std::string&, const std::string& msg) override {
    return this->Executar("urn:teste:ConsultarSituacao", msg,
                          {"ConsultarSituacaoLoteRpsEnvioResponse", "ConsultarSituacaoLoteRpsResposta"}, {});
  }

 private:
  // One name yields all three strings: "ConsultarNfseFaixa" gives the action
  // urn:teste:ConsultarNfseFaixa and the names ConsultarNfseFaixaEnvioResponse and
  // ConsultarNfseFaixaResposta. The action has to equal the one configServico lists for the same
  // query.
  std::string consulta(const std::string& nome, const std::string& msg) {
    return this->Executar("urn:teste:" + nome, msg, {nome + "EnvioResponse", nome + "Resposta"}, {});
  }
};

// Searches depth first, in document order, and never tests the starting element itself. A direct
// child with the name ends the search of its level even when its text is empty, whereas an empty
// result from deeper down lets the search go on with the next sibling. An absent element and an
// empty one therefore look the same to the caller.
std::string filhoTexto(pd::XmlElement e, std::string_view nome) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (c.name() == nome) return c.text();
    std::string t = filhoTexto(c, nome);
    if (!t.empty()) return t;
  }
  return {};
}

// The ABRASF message list of an answer into the response's errors.
bool lerMensagens(pd::XmlElement raiz, TNFSeWebserviceResponse& r) {
  // Tells the caller whether the answer was a refusal: the readers of the batch, situation and
  // token answers stop there and leave their result fields as they were.
  bool alguma = false;
  std::vector<pd::XmlElement> pilha{raiz};
  while (!pilha.empty()) {
    pd::XmlElement e = pilha.back();
    pilha.pop_back();
    for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
      if (c.name() == "MensagemRetorno") {
        TZAZiNFSeXProvider::AdicionarErro(r, filhoTexto(c, "Codigo"), filhoTexto(c, "Mensagem"),
                                          filhoTexto(c, "Correcao"));
        alguma = true;
      } else {
        // Only elements that are not messages are searched further, so the inside of a message is
        // not scanned again. The element pushed last is visited first: messages under one parent
        // keep their order, but those of separate lists can come out in the reverse of document
        // order.
        pilha.push_back(c);
      }
    }
  }
  return alguma;
}

// The family itself. Four city parameters steer it: Consultas offers the queries and small
// services, Parametros builds messages from the base's prefixes and attributes, Abrasf2 hands
// documents to the base, and Enquadramento selects the transport. Where one of the first three is
// absent, the matching override takes its other branch, which is either the base's method or the
// family's own short text.
class TProvedorTeste : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  // The same string is the key in registrarFamiliaTeste.
  std::string NomeClasse() const override { return "TZAZiNFSeProviderXTRTecnologia"; }

 protected:
  void Configuracao() override {
    // The base configures first, so that the values assigned below are the ones that remain.
    TZAZiNFSeProviderProprio::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // A batch is sent asynchronously and followed up by asking for its situation; the query of the
    // batch itself is switched off.
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaSitLote = true;
    g.ConsultaLote = false;
    g.ServicosDisponibilizados.EnviarLoteAssincrono = true;
    g.ServicosDisponibilizados.ConsultarSituacao = true;
    ConfigAssinar().Rps = true;
    TConfigSchemas& s = ConfigSchemas();
    // All these messages share the one file that escreverSchemaTeste writes. That file declares no
    // cancellation or substitution element, and no schema name is assigned for those here.
    s.Recepcionar = "teste.xsd";
    s.ConsultarSituacao = "teste.xsd";
    s.GerarToken = "teste.xsd";
    g.ServicosDisponibilizados.GerarToken = true;
    ConfigAssinar().CancelarNFSe = true;
    // Going through pointers to the members sets the five query schemas in one loop; in the schema
    // file the five root elements share one type.
    for (std::string* n : {&s.ConsultarNFSe, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                           &s.ConsultarNFSeServicoTomado, &s.ConsultarNFSePorChave})
      *n = "teste.xsd";
  }

  // The NFS-e query: the query type chooses the service, as the ABRASF families do;
  // the request carries the range, the period or the key asked for.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
    const TInfConsultaNFSe& i = r.InfConsultaNFSe;
    std::string elemento = "ConsultarNfseEnvio";
    // The method and the root element are chosen together and must stay paired, because the method
    // selects the transport operation and the root is what the schema and the service's action
    // table know the message by. A query by range, for example, gets tmConsultarNFSePorFaixa and
    // ConsultarNfseFaixaEnvio. Any type not listed keeps the plain ConsultarNfseEnvio.
    switch (i.tpConsulta) {
      case TtpConsulta::tcPorFaixa:
        r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
        elemento = "ConsultarNfseFaixaEnvio";
        break;
      case TtpConsulta::tcServicoPrestado:
        r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
        elemento = "ConsultarNfseServicoPrestadoEnvio";
        break;
      case TtpConsulta::tcServicoTomado:
        r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
        elemento = "ConsultarNfseServicoTomadoEnvio";
        break;
      case TtpConsulta::tcPorChave:
        r.Metodo = TMetodo::tmConsultarNFSePorChave;
        elemento = "ConsultarNfsePorChaveEnvio";
        break;
      default: r.Metodo = TMetodo::tmConsultarNFSe; break;
    }
    // Writes the form xs:date expects, padded with zeros: 15 March 2024 becomes 2024-03-15. Its
    // ten characters and the terminator fit the buffer of 16.
    auto data = [](core::DateTime d) {
      core::CivilDateTime c = d.civil();
      char b[16];
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
      return std::string(b);
    };
    // The elements are appended in the order of the schema's sequence, which would refuse any
    // other. An absent filter is left out altogether: the schema makes these elements optional,
    // but an empty number, date or key would fail its pattern or type.
    std::string m = "<" + elemento + "><Pedido Id=\"con1\"><Cnpj>" + owner_.Configuracoes.Geral.Emitente.CNPJ + "</Cnpj>";
    if (!i.NumeroIniNFSe.empty()) m += "<NumeroInicial>" + i.NumeroIniNFSe + "</NumeroInicial>";
    if (!i.NumeroFinNFSe.empty()) m += "<NumeroFinal>" + i.NumeroFinNFSe + "</NumeroFinal>";
    if (!i.DataInicial.isEmpty()) m += "<DataInicial>" + data(i.DataInicial) + "</DataInicial>";
    if (!i.DataFinal.isEmpty()) m += "<DataFinal>" + data(i.DataFinal) + "</DataFinal>";
    if (!i.ChaveNFSe.empty()) m += "<Chave>" + i.ChaveNFSe + "</Chave>";
    // The page is written even when no filter is. The schema takes it as a positive integer, so a
    // page of 0 does not pass.
    r.ArquivoEnvio = m + "<Pagina>" + std::to_string(i.Pagina) + "</Pagina></Pedido></" + elemento + ">";
  }

  // Takes only the messages from the answer; any NFS-e in it is not read into the response.
  // Nothing follows the call, so its result is not needed.
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    lerMensagens(d.root(), r);
  }

  // The NFS-e queries and the other services are offered only where the city's Params
  // say "Consultas" (the other tests see them refused). The other services ask for one
  // number; most have no endpoint (the transport refuses), enough to see them signed.
  bool consultas() { return ConfigGeral().Params.TemParametro("Consultas"); }
  // The root name comes from the message configuration, so a service can be pointed at another
  // element without touching this text. The fixed Id is enough because a message holds a single
  // request, and it gives a signature something to refer to.
  static std::string pedido(const TDocElement& e) {
    return "<" + e.DocElemento + "><Pedido Id=\"ped1\"><Numero>1</Numero></Pedido></" + e.DocElemento + ">";
  }
  // This and the small requests after it follow one pattern: without the Consultas parameter the
  // base decides, otherwise the request is built from the element configured for that service. A
  // new service needs both branches to behave like the rest.
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultaLoteRps(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarLote);
  }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultaNFSeporRps(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarNFSeRps);
  }
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultaLinkNFSe(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarLinkNFSe);
  }
  // Of these small requests, the event is the one for which TransporteTeste has an operation.
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararEnviarEvento(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().EnviarEvento);
  }
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultarEvento(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarEvento);
  }
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultarDFe(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarDFe);
  }
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultarParam(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarParam);
  }
  void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararConsultarSeqRps(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ConsultarSeqRps);
  }
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override {
    if (!consultas()) return TZAZiNFSeProviderProprio::PrepararObterDANFSE(r);
    r.ArquivoEnvio = pedido(ConfigMsgDados().ObterDANFSE);
  }

  // The cancellation request: the NFS-e number and a cancellation code of the
  // family's table ("1" or "2"); without a code the step raises.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    const TInfCancelamento& i = r.InfCancelamento;
    if (i.CodCancelamento.empty()) throw orvane::dfe::EZAZiDFeException("Código de Cancelamento não informado");
    if (i.CodCancelamento != "1" && i.CodCancelamento != "2") {
      // An unknown code takes another path than a missing one: "3" leaves an error in the response
      // and no message is written, while an empty code has already thrown above.
      AdicionarErro(r, "E150", "Código de cancelamento inválido: " + i.CodCancelamento);
      return;
    }
    // The text from DefinirIDCancelamento lands inside the start tag directly after the element's
    // name, so it has to bring its own leading space along with the attribute.
    r.ArquivoEnvio = "<CancelarNfseEnvio><Pedido><InfPedidoCancelamento" +
                     DefinirIDCancelamento(owner_.Configuracoes.Geral.Emitente.CNPJ, "", i.NumeroNFSe) +
                     "><Numero>" + i.NumeroNFSe + "</Numero><CodigoCancelamento>" + i.CodCancelamento +
                     "</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  }

  // The substitution carries the signed cancellation request and the new RPS.
  // The substitution's message round the request and the RPS the base wrote.
  std::string GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, const std::string& rps) override {
    // Both pieces go in unchanged. The cancellation request is already signed, and altering signed
    // content would invalidate its signature.
    return "<SubstituirNfseEnvio><SubstituicaoNfse>" + r.PedCanc + rps + "</SubstituicaoNfse></SubstituirNfseEnvio>";
  }
  // Where the city's Params say "Parametros", the messages are built from the base's
  // parameters: prefixes, namespace declarations, Id and version attributes.
  bool parametros() { return ConfigGeral().Params.TemParametro("Parametros"); }
  // The new RPS is taken from p.Xml here, not from the rps argument, which only travels on to the
  // base when Parametros is off.
  std::string GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p,
                                         const std::string& rps) override {
    if (!parametros()) return TZAZiNFSeProviderProprio::GerarMsgDadosSubstituiNFSe(r, p, rps);
    // The parts are joined without separators: a prefix must include its colon, and the namespace
    // and Id texts must start with a space. With the prefix "a:" and the tag "T", the element
    // opens as a:T and closes the same way.
    return "<" + p.Prefixo + p.TagEnvio + p.NameSpace + p.IdAttr + ">" + r.PedCanc + p.Xml + "</" + p.Prefixo +
           p.TagEnvio + ">";
  }
  // Two prefixes are in play: Prefixo marks the root and LoteRps, Prefixo2 marks NumeroLote and
  // ListaRps. With "a:" and "b:" the batch reads a:LoteRps holding b:NumeroLote and b:ListaRps.
  // The Id goes on LoteRps together with the version, whereas the substitution puts its Id on the
  // root.
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p, const std::string& rps) override {
    if (!parametros()) return TZAZiNFSeProviderProprio::GerarMsgDadosEmitir(r, p, rps);
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    return "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao + "><" + t +
           "NumeroLote>" + r.NumeroLote + "</" + t + "NumeroLote><" + t + "ListaRps>" + p.Xml + "</" + t +
           "ListaRps></" + m + "LoteRps></" + m + p.TagEnvio + ">";
  }

  // User and password come from the issuer's configuration, in the order the schema demands. The
  // schema types both as plain strings, so empty credentials still pass it.
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    r.ArquivoEnvio = "<GerarTokenEnvio><Usuario>" + e.WSUser + "</Usuario><Senha>" + e.WSSenha +
                     "</Senha></GerarTokenEnvio>";
  }

  // On a refusal the token is not touched. An answer with neither messages nor a Token element
  // leaves the token empty without adding an error.
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    if (lerMensagens(d.root(), r)) return;
    r.Token = filhoTexto(d.root(), "Token");
  }

  // Does not look at Abrasf2: the RPS made here has the family's short form in every case, while
  // GerarXml below does switch.
  std::string GerarRps(TNotaFiscal& n) override { return rps(n.NFSe()); }

  // Where the city's Params say "Abrasf2", documents go through the ABRASF 2.0x writer
  // and reader and the INI interchange of the provider base.
  bool abrasf2() { return ConfigGeral().Params.TemParametro("Abrasf2"); }
  // Neither this factory nor the reader's below tests the Abrasf2 parameter; that choice is made
  // in GerarXml, LerXML and the two INI methods.
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& n) override {
    return TNFSeWClass::Criar<TNFSeW_ABRASFv2>(*this, n);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& n) override {
    return TNFSeRClass::Criar<TNFSeR_ABRASFv2>(*this, n);
  }

  bool GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) override {
    if (abrasf2()) return TZAZiNFSeProviderProprio::GerarXml(nfse, xml, alertas);
    xml = rps(nfse);
    // Cleared so that warnings the caller still held from an earlier document are not taken for
    // this one's.
    alertas.clear();
    return true;
  }

  // The family's INI text: the RPS identification and the service description; a text
  // without the identification is refused.
  std::string GerarIni(TNFSe& nfse) override {
    if (abrasf2()) return TZAZiNFSeProviderProprio::GerarIni(nfse);
    orvane::dfe::TIniFile ini;
    ini.WriteString("IdentificacaoRps", "Numero", nfse.IdentificacaoRps.Numero);
    ini.WriteString("IdentificacaoRps", "Serie", nfse.IdentificacaoRps.Serie);
    ini.WriteString("Servico", "Discriminacao", nfse.Servico.Discriminacao);
    return ini.toText();
  }

  bool LerIni(const std::string& texto, TNFSe& nfse) override {
    if (abrasf2()) return TZAZiNFSeProviderProprio::LerIni(texto, nfse);
    const orvane::dfe::TIniFile ini = orvane::dfe::TIniFile::fromText(texto);
    // Only a missing section is refused. A missing key inside it reads as empty text, and fields
    // of the note other than the three that GerarIni writes keep their values.
    if (!ini.HasSection("IdentificacaoRps")) throw orvane::dfe::EZAZiDFeException("INI sem IdentificacaoRps");
    nfse.IdentificacaoRps.Numero = ini.ReadString("IdentificacaoRps", "Numero", "");
    nfse.IdentificacaoRps.Serie = ini.ReadString("IdentificacaoRps", "Serie", "");
    nfse.Servico.Discriminacao = ini.ReadString("Servico", "Discriminacao", "");
    return true;
  }

  // An RPS ("Rps") or an NFS-e ("CompNfse" with its "Nfse"); anything else is refused.
  bool LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& tratado) override {
    if (abrasf2()) return TZAZiNFSeProviderProprio::LerXML(xml, nfse, tipo, tratado);
    // The root's name alone decides the kind of document. For an unknown root the exception leaves
    // before the type or the treated text is assigned.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    const std::string raiz = d.root().name();
    if (raiz == "Rps") {
      tipo = TtpXML::txmlRPS;
      nfse.IdentificacaoRps.Numero = filhoTexto(d.root(), "Numero");
    } else if (raiz == "CompNfse") {
      tipo = TtpXML::txmlNFSe;
      // The first Numero in document order wins, so the NFS-e's own number has to come before any
      // other Numero in the document, such as that of its RPS.
      nfse.Numero = filhoTexto(d.root(), "Numero");
      nfse.Servico.Discriminacao = filhoTexto(d.root(), "Discriminacao");
    } else {
      throw orvane::dfe::EZAZiDFeException("Documento desconhecido: " + raiz);
    }
    // The treated text is the input exactly as received; this family normalises nothing.
    tratado = xml;
    return true;
  }

 private:
  std::string rps(const TNFSe& d) {
    // The attribute name can be configured and falls back to Id. Since the test schema requires an
    // attribute called Id, another name does not pass it. The value gets the letters "rps" in
    // front because an XML ID may not start with a digit: number 101 gives rps101. Two RPS with
    // the same number in one batch would give duplicate IDs.
    const std::string id = ConfigGeral().Identificador.empty() ? "Id" : ConfigGeral().Identificador;
    // With a types prefix the RPS element declares its namespace under it.
    const TConfigMsgDados& m = ConfigMsgDados();
    // Two conditions are needed for a prefix: the Parametros parameter and a configured types
    // prefix. With PrefixoTS "tipos" the element becomes tipos:Rps and declares xmlns:tipos
    // itself, so it can be parsed and signed on its own; the elements inside stay without a
    // prefix.
    const std::string raiz = parametros() && !m.PrefixoTS.empty() ? m.PrefixoTS + ":Rps" : "Rps";
    const std::string ns = raiz == "Rps" ? "" : " xmlns:" + m.PrefixoTS + "=\"" + m.XmlRps.xmlns + "\"";
    return "<" + raiz + ns + "><InfRps " + id + "=\"rps" + d.IdentificacaoRps.Numero + "\"><Numero>" +
           d.IdentificacaoRps.Numero + "</Numero><Serie>" + d.IdentificacaoRps.Serie + "</Serie><Cnpj>" +
           d.Prestador.IdentificacaoPrestador.CpfCnpj + "</Cnpj><Discriminacao>" + d.Servico.Discriminacao +
           "</Discriminacao></InfRps></" + raiz + ">";
  }

 protected:

  // The quantity is the count of the component's notes, not a count of the elements in the text
  // received, so the two must agree. The schema wants at least 1 here and accepts up to 50 RPS in
  // the list.
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rps) override {
    return "<EnviarLoteRpsEnvio><LoteRps" + DefinirIDLote(r.NumeroLote) + "><NumeroLote>" + r.NumeroLote +
           "</NumeroLote><QuantidadeRps>" + std::to_string(owner_.NotasFiscais.Count()) + "</QuantidadeRps><ListaRps>" +
           rps + "</ListaRps></LoteRps></EnviarLoteRpsEnvio>";
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    if (lerMensagens(d.root(), r)) return;
    // The batch number sent is replaced by the one in the answer, and becomes empty when the
    // answer has none.
    r.NumeroLote = filhoTexto(d.root(), "NumeroLote");
    r.Protocolo = filhoTexto(d.root(), "Protocolo");
    // An accepted batch without a protocol counts as an error, since the situation query that
    // follows has nothing to ask with and refuses an empty protocol.
    if (r.Protocolo.empty()) AdicionarErro(r, "X202", "Resposta sem protocolo.");
  }

  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    if (r.Protocolo.empty()) {
      AdicionarErro(r, "X101", "Número do Protocolo não informado.");
      return;
    }
    // The protocol also forms the Id, again behind letters: 123 gives sit123. The schema accepts a
    // protocol of 1 to 15 digits only.
    r.ArquivoEnvio = "<ConsultarSituacaoLoteRpsEnvio><Pedido Id=\"sit" + r.Protocolo + "\"><Protocolo>" + r.Protocolo +
                     "</Protocolo></Pedido></ConsultarSituacaoLoteRpsEnvio>";
  }

  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    if (lerMensagens(d.root(), r)) return;
    // The situation is kept as the text received; an answer without that element leaves it empty
    // and adds no error.
    r.Situacao = filhoTexto(d.root(), "Situacao");
  }

  // Builds a new client for the method on each call. The Enquadramento parameter, written into the
  // city's entry by tabelaCidades, picks the transport base and with it the content type.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo m) override {
    const std::string url = EnderecoDoServico(m);
    const std::string e = ConfigGeral().Params.ValorParametro("Enquadramento");
    if (e == "Soap12")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceSoap12>>(owner_, m, url, "POST", "application/soap+xml");
    if (e == "NoSoap")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceNoSoap>>(owner_, m, url, "POST", "application/xml");
    if (e == "Rest")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceRest>>(owner_, m, url, "POST", "application/json");
    if (e == "Misto1Json")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceMisto1>>(owner_, m, url, "POST", "application/json");
    if (e == "Misto3")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceMisto3>>(owner_, m, url, "POST", "text/xml");
    if (e == "Misto4Json")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceMisto4>>(owner_, m, url, "POST", "application/json");
    if (e == "Rest2")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceRest2>>(owner_, m, url, "POST", "application/json");
    if (e == "Multipart")
      return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceMulti2>>(owner_, m, url, "POST", "");
    // Any value not matched above ends here, including a missing or misspelt one, so a typing
    // error in a test's parameter shows up as SOAP 1.1 traffic and not as a failure.
    return std::make_unique<TransporteTeste<TZAZiNFSeXWebserviceSoap11>>(owner_, m, url, "POST", "text/xml");
  }
};

}  // namespace

// Creates the provider directly, without going through the provider manager's registration.
std::shared_ptr<TZAZiNFSeXProvider> criarFamiliaTeste(TZAZiNFSeX& c) { return std::make_shared<TProvedorTeste>(c); }

void registrarFamiliaTeste() {
  // novoAmbiente calls this for each environment, so the flag keeps the registration to one per
  // process, also when several threads arrive together.
  static std::once_flag uma;
  std::call_once(uma, [] {
    TZAZiNFSeXProviderManager::Registrar("TZAZiNFSeProviderXTRTecnologia", [](TZAZiNFSeX& c) {
      return std::make_shared<TProvedorTeste>(c);
    });
  });
}

// The file name must be the one Configuracao assigns. An existing file is replaced, and the stream
// closes on return, so the schema is complete on disk by the time the caller goes on.
void escreverSchemaTeste(const std::filesystem::path& pasta) {
  std::filesystem::create_directories(pasta);
  std::ofstream o(pasta / "teste.xsd");
  // There is no target namespace, so the messages are written without one. A signature is allowed
  // only after InfRps or Pedido, and with processContents="skip" its content is not checked; the
  // batch as a whole has no place for one. Numbers take 1 to 15 digits, a CNPJ exactly 14 and a
  // key exactly 50.
  o << R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:simpleType name="tsNumero"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="tsCnpj"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{14}"/></xs:restriction></xs:simpleType>
  <xs:complexType name="tcRps">
    <xs:sequence>
      <xs:element name="InfRps">
        <xs:complexType>
          <xs:sequence>
            <xs:element name="Numero" type="tsNumero"/>
            <xs:element name="Serie"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="5"/></xs:restriction></xs:simpleType></xs:element>
            <xs:element name="Cnpj" type="tsCnpj"/>
            <xs:element name="Discriminacao"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="2000"/></xs:restriction></xs:simpleType></xs:element>
          </xs:sequence>
          <xs:attribute name="Id" type="xs:ID" use="required"/>
        </xs:complexType>
      </xs:element>
      <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
    </xs:sequence>
  </xs:complexType>
  <xs:element name="EnviarLoteRpsEnvio">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="LoteRps">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="NumeroLote" type="tsNumero"/>
              <xs:element name="QuantidadeRps" type="xs:positiveInteger"/>
              <xs:element name="ListaRps">
                <xs:complexType><xs:sequence><xs:element name="Rps" type="tcRps" maxOccurs="50"/></xs:sequence></xs:complexType>
              </xs:element>
            </xs:sequence>
            <xs:attribute name="Id" type="xs:ID"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
  <xs:element name="GerarTokenEnvio">
    <xs:complexType><xs:sequence><xs:element name="Usuario" type="xs:string"/><xs:element name="Senha" type="xs:string"/></xs:sequence></xs:complexType>
  </xs:element>
  <xs:complexType name="tcConsulta">
    <xs:sequence>
      <xs:element name="Pedido">
        <xs:complexType>
          <xs:sequence>
            <xs:element name="Cnpj" type="tsCnpj"/>
            <xs:element name="NumeroInicial" type="tsNumero" minOccurs="0"/>
            <xs:element name="NumeroFinal" type="tsNumero" minOccurs="0"/>
            <xs:element name="DataInicial" type="xs:date" minOccurs="0"/>
            <xs:element name="DataFinal" type="xs:date" minOccurs="0"/>
            <xs:element name="Chave" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{50}"/></xs:restriction></xs:simpleType></xs:element>
            <xs:element name="Pagina" type="xs:positiveInteger"/>
          </xs:sequence>
          <xs:attribute name="Id" type="xs:ID"/>
        </xs:complexType>
      </xs:element>
      <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
    </xs:sequence>
  </xs:complexType>
  <xs:element name="ConsultarNfseEnvio" type="tcConsulta"/>
  <xs:element name="ConsultarNfseFaixaEnvio" type="tcConsulta"/>
  <xs:element name="ConsultarNfseServicoPrestadoEnvio" type="tcConsulta"/>
  <xs:element name="ConsultarNfseServicoTomadoEnvio" type="tcConsulta"/>
  <xs:element name="ConsultarNfsePorChaveEnvio" type="tcConsulta"/>
  <xs:element name="ConsultarSituacaoLoteRpsEnvio">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Pedido">
          <xs:complexType>
            <xs:sequence><xs:element name="Protocolo" type="tsNumero"/></xs:sequence>
            <xs:attribute name="Id" type="xs:ID"/>
          </xs:complexType>
        </xs:element>
        <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip" minOccurs="0"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";
}

// Sections named by a number are cities and those named by a word hold settings for a provider.
// The entries vary on purpose-relevant points: a city with or without its own version and Params,
// spaces around a provider's name, an empty provider, and a trailing separator in Params. The
// enquadramento text is inserted as it stands, so it can carry further parameters:
// "Rest|Consultas:" yields Enquadramento:Rest|Consultas: in the test city. That city uses the same
// url for both of its environments.
std::string tabelaCidades(const std::string& url, const std::string& enquadramento) {
  return "; Params=Chave1:Valor1[|Chave2:Valor2]\r\n"
         "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\nVersao=***\r\n"
         "ProRecepcionar=https://nfe.prefeitura.sp.gov.br/ws/lotenfe.asmx\r\n"
         "ProLinkURL=https://nfe.prefeitura.sp.gov.br/contribuinte/notaprint.aspx?ccm=%InscMunic%&nf=%NumeroNFSe%&cod=%CodVerif%\r\n"
         "[SpeedGov]\r\nVersao=1.01\r\nParams=APIPropria:\r\n"
         "[2304400]\r\nNome=Cidade Speed A\r\nUF=CE\r\nProvedor=SpeedGov\r\nVersao=1.00\r\nParams=*\r\n"
         "[2304401]\r\nNome=Cidade Speed B\r\nUF=CE\r\nProvedor= SpeedGov \r\n"
         "[Fiorilli]\r\nVersao=1.00\r\nParams=APIPropria:|ServicosPadraoNacional:ConsultarNFSeRps\r\n"
         "[3500105]\r\nNome=Cidade Fiorilli A\r\nUF=SP\r\nProvedor=Fiorilli\r\nVersao=2.00\r\nParams=Assinar:NaoAssinar\r\n"
         "[3500204]\r\nNome=Cidade Fiorilli B\r\nUF=SP\r\nProvedor=Fiorilli\r\n"
         "[4100103]\r\nNome=Cidade ISSNet\r\nUF=PR\r\nProvedor=ISSNet\r\nVersao=2.04\r\nParams=APIPropria:\r\n"
         "[5300108]\r\nNome=Brasilia\r\nUF=DF\r\nProvedor=\r\n"
         "[Equiplano]\r\nParams=Dividir100:\r\n"
         "[4101408]\r\nNome=Cidade Equiplano\r\nUF=PR\r\nProvedor=Equiplano\r\nParams=CodigoCidade:51|Assinar:AssRpsGerarNFSe|\r\n"
         "[4205407]\r\nNome=Cidade SmarAPD\r\nUF=SC\r\nProvedor=SmarAPD\r\nVersao=2.02\r\n"
         "[3550100]\r\nNome=Cidade Versao\r\nUF=SP\r\nProvedor=Tinus\r\nVersao=9.99\r\n"
         "[" + std::to_string(kCidadeTeste) + "]\r\nNome=Cidade Teste\r\nUF=SP\r\nProvedor=XTRTecnologia\r\nVersao=2.04\r\n"
         "Params=Enquadramento:" + enquadramento + "\r\nHomRecepcionar=" + url + "\r\n"
         "HomLinkURL=https://nfse.cidadeteste.test/consulta?ccm=%InscMunic%&nf=%NumeroNFSe%&cod=%CodVerif%\r\n"
         "ProRecepcionar=" + url + "\r\n";
}

std::unique_ptr<Ambiente> novoAmbiente(const std::string& nome, const std::string& url, const std::string& enquadramento) {
  registrarFamiliaTeste();
  auto a = std::make_unique<Ambiente>();
  a->pasta = testdfe::scratchFolder(nome);
  {
    // The inner scope closes the stream, so the table is fully written before the component reads
    // it. Binary mode keeps the line ends exactly as tabelaCidades wrote them.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << tabelaCidades(url, enquadramento);
  }
  // The folder repeats the provider and version of the test city's entry in the table; if either
  // changes there, it has to change here too.
  escreverSchemaTeste(a->pasta / "schemas" / "XTRTecnologia" / "2.04");
  a->comp = std::make_unique<TZAZiNFSeX>();
  TZAZiNFSeX& c = *a->comp;
  TConfiguracoesNFSe& cfg = c.Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
  // Makes the component accept the test service's certificate, which is issued by that service's
  // own authority.
  cfg.WebServices.CertificadosConfiaveis = testkit::MunicipalService::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  const auto& certs = testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  // The configuration holds a reference to the password, not the password. The resolver below
  // answers that one reference and gives an empty text for any other; it keeps its own copy of the
  // password.
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) {
    return ref == "ref.senha" ? senha : std::string();
  };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  // The handlers keep the plain address of the environment. It stays valid when the returned
  // unique_ptr is moved, because the object itself does not move, but the handlers must not run
  // after the environment is destroyed.
  Ambiente* p = a.get();
  c.OnGerarLog = [p](const std::string& m, bool&) { p->log.push_back(m); };
  // Waits are recorded instead of slept through, so tests finish quickly and can check the
  // intervals asked for.
  c.Relogio.Aguardar = [p](int ms) { p->esperas.push_back(ms); };
  // Comes after the paths because the city's provider and parameters are found in the table that
  // IniServicos points to.
  cfg.Geral.SetCodigoMunicipio(kCidadeTeste);
  return a;
}

// Fills just what the family's short RPS and its schema need. The number appears in the
// identification and in the description, so 7 gives "Servico de teste 7" and each RPS can be told
// apart. A negative number would fail the schema's digits-only pattern.
TNotaFiscal& adicionarRps(TZAZiNFSeX& comp, int numero) {
  TNotaFiscal& n = comp.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = std::to_string(numero);
  d.IdentificacaoRps.Serie = "A";
  d.Prestador.IdentificacaoPrestador.CpfCnpj = testdfe::testCertificates().issuerCnpj;
  d.Servico.Discriminacao = "Servico de teste " + std::to_string(numero);
  d.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  return n;
}

testkit::MunicipalServiceConfig configServico(testkit::Enquadramento e, const std::filesystem::path& schema,
                                              bool exigirCertificado) {
  testkit::MunicipalServiceConfig c;
  c.enquadramento = e;
  // Each pair links a message's root element to the action it must arrive under; the actions have
  // to match those TransporteTeste sends.
  c.acoes = {{"EnviarLoteRpsEnvio", "urn:teste:RecepcionarLoteRps"},
             {"ConsultarSituacaoLoteRpsEnvio", "urn:teste:ConsultarSituacao"},
             {"GerarTokenEnvio", "urn:teste:GerarToken"}};
  // Root and action grow from the same name: "ConsultarNfse" gives ConsultarNfseEnvio and
  // urn:teste:ConsultarNfse.
  for (const char* consulta : {"ConsultarNfse", "ConsultarNfseFaixa", "ConsultarNfseServicoPrestado",
                               "ConsultarNfseServicoTomado", "ConsultarNfsePorChave"})
    c.acoes.emplace_back(std::string(consulta) + "Envio", std::string("urn:teste:") + consulta);
  c.schema = schema;
  c.signerCa = testdfe::testCertificates().caPem;
  // The authority for client certificates is set only on request, whereas the one for message
  // signatures is always set.
  if (exigirCertificado) c.clientCa = testdfe::testCertificates().caPem;
  return c;
}

}  // namespace orvane::testnfse

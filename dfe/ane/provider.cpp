/*
 * Runs an exchange with an insurer in the same steps for sending and querying: prepare, sign,
 * validate, transmit and read the answer. GetProvider builds the class for the selected insurer,
 * and SetupConfig fills its configuration from the component's settings and service table. The
 * steps share the answer object owned by the component, and an error recorded in it by one step
 * stops the next. Prepare, client creation and answer reading are left to the class of the
 * insurer, with fluxo keeping the order and the component's status.
 */
#include "dfe/ane/provider.h"

#include "core/text.h"
#include "dfe/ane/component.h"
#include "dfe/ane/providers/atm.h"
#include "dfe/ane/providers/elt.h"
#include "dfe/ane/providers/portoseguro.h"
#include "dfe/ane/webservices/transporte.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;

namespace {

std::string apara(const std::string& s) { return core::trimControl(s); }

// A line without '=' is all name, because substr up to npos takes the whole text; this is how bare
// flags work.
std::string nomeDaLinha(const std::string& linha) { return apara(linha.substr(0, linha.find('='))); }

}  // namespace

// Parses a list separated by '|', with ':' accepted for '='. "A:1|B=2||C" gives the lines A=1, B=2
// and C; the empty item is skipped. asString_ keeps the text as it was before the replacement, for
// the comparison above with the next call.
void TZAZiANeConfigParams::SetAsString(const std::string& texto) {
  std::string t = apara(texto);
  if (t == asString_) return;
  asString_ = t;
  // A new text replaces the parameters: stale ones never win over what it says.
  linhas_.clear();
  for (char& c : t)
    if (c == ':') c = '=';
  std::size_t ini = 0;
  // An empty text gives no lines. After a trailing '|' ini equals the size, where substr still
  // works and returns an empty item.
  while (ini <= t.size() && !t.empty()) {
    std::size_t fim = t.find('|', ini);
    std::string item = t.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    if (!item.empty()) linhas_.push_back(item);
    if (fim == std::string::npos) break;
    ini = fim + 1;
  }
}

bool TZAZiANeConfigParams::TemParametro(const std::string& param) const {
  std::string p = apara(param);
  for (const std::string& l : linhas_)
    if (nomeDaLinha(l) == p) return true;
  return false;
}

// The first line with the name wins. A parameter without '=' and a missing one both give an empty
// text, so TemParametro is needed to tell them apart. Names are compared with letter case.
std::string TZAZiANeConfigParams::ValorParametro(const std::string& param) const {
  std::string p = apara(param);
  for (const std::string& l : linhas_)
    if (nomeDaLinha(l) == p) {
      std::size_t eq = l.find('=');
      return eq == std::string::npos ? std::string() : l.substr(eq + 1);
    }
  return {};
}

// A search inside the value, ignoring ASCII letter case: with X=Abc,Def the value "def" is found.
// Longer values that contain the text match as well.
bool TZAZiANeConfigParams::ParamTemValor(const std::string& param, const std::string& valor) const {
  return core::lowerAscii(ValorParametro(param)).find(core::lowerAscii(valor)) != std::string::npos;
}

namespace {
// Runs in the initialiser list, before the reference owner_ is bound, so a null pointer is never
// dereferenced.
TZAZiANe& exigirComponente(TZAZiANe* owner) {
  if (!owner) throw EZAZiDFeException("Componente ZAZiANe não informado");
  return *owner;
}
}  // namespace

TZAZiANeProvider::TZAZiANeProvider(TZAZiANe* owner) : owner_(exigirComponente(owner)) {}

// The component's own answer object, not a copy: what the flow writes here is what
// TZAZiANe::Enviar reads afterwards.
TANeEnviarResponse& TZAZiANeProvider::EnviarResponse() { return owner_.WebService.Enviar; }
TANeConsultarResponse& TZAZiANeProvider::ConsultarResponse() { return owner_.WebService.Consultar; }

// Keeps the text unchanged both as the document to endorse and as the treated text; nothing is
// parsed or refused here.
bool TZAZiANeProvider::LerXML(const std::string& xml, TANe& ane, std::string& xmlTratado) {
  ane.xmlDFe = xml;
  xmlTratado = xml;
  return true;
}

// Gives "2.00/" once SetupConfig has copied the version.
std::string TZAZiANeProvider::GetSchemaPath() { return VersaoANeToStr(ConfigGeral.Versao) + "/"; }

// Sets the common defaults, overwriting earlier values, so an insurer's own adjustments have to
// come after this call.
void TZAZiANeProvider::SetupConfig() {
  ConfigGeral.UseCertificateHTTP = true;
  ConfigGeral.UseAuthorizationHeader = false;
  ConfigGeral.Identificador = "Id";
  const TGeralConfANe& g = owner_.Configuracoes.Geral;
  ConfigGeral.Seguradora = g.Seguradora();
  ConfigGeral.Versao = g.VersaoDF;
  // An environment other than taProducao is taken as taHomologacao.
  ConfigGeral.Ambiente = owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao
                             ? TZAZiTipoAmbiente::taProducao
                             : TZAZiTipoAmbiente::taHomologacao;
  ConfigMsgDados.Enviar = {};
  ConfigMsgDados.Consultar = {};
  ConfigAssinar = {};
  SetSchemaFile("ANe.xsd");
  ConfigWebServices.AtribVerLote.clear();
  LoadServiceUrls();
}

// Reads the table as it stands in the component without loading it, so LerSeguradoras must have
// run before; otherwise the addresses stay empty.
void TZAZiANeProvider::LoadServiceUrls() {
  const TIniFile& ini = owner_.TabelaServicos();
  const std::string s = owner_.Configuracoes.Geral.xSeguradora();
  TWebserviceInfo& p = ConfigWebServices.Producao;
  TWebserviceInfo& h = ConfigWebServices.Homologacao;
  p.Enviar = ini.ReadString(s, "ProEnviar", "");
  // The query address defaults to the send address, which is why Enviar is read first. An insurer
  // with one address for both needs only ProEnviar and HomEnviar.
  p.Consultar = ini.ReadString(s, "ProConsultar", p.Enviar);
  h.Enviar = ini.ReadString(s, "HomEnviar", "");
  h.Consultar = ini.ReadString(s, "HomConsultar", h.Enviar);
  p.LinkURL = ini.ReadString(s, "ProLinkURL", "");
  h.LinkURL = ini.ReadString(s, "HomLinkURL", "");
  p.XMLNameSpace = ini.ReadString(s, "ProXMLNameSpace", "");
  h.XMLNameSpace = ini.ReadString(s, "HomXMLNameSpace", "");
  p.NameSpace = ini.ReadString(s, "ProNameSpace", "");
  h.NameSpace = ini.ReadString(s, "HomNameSpace", "");
  p.SoapAction = ini.ReadString(s, "ProSoapAction", "");
  h.SoapAction = ini.ReadString(s, "HomSoapAction", "");
  ConfigGeral.Params.SetAsString(ini.ReadString(s, "Params", ""));
}

std::string TZAZiANeProvider::ServiceUrl(TMetodo metodo) const {
  // Looks at the component's current setting, not at the copy in ConfigGeral, so a changed
  // environment counts without a new provider.
  const TWebserviceInfo& w = owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taHomologacao
                                 ? ConfigWebServices.Homologacao
                                 : ConfigWebServices.Producao;
  return metodo == TMetodo::tmEnviar ? w.Enviar : w.Consultar;
}

std::string TZAZiANeProvider::ServiceUrlExigida(TMetodo metodo) const {
  std::string url = ServiceUrl(metodo);
  if (url.empty())
    throw EZAZiDFeException(ConfigGeral.Ambiente == TZAZiTipoAmbiente::taHomologacao
                                ? "Não informado a URL de Homologação, favor entrar em contato com a Seguradora."
                                : "Não informado a URL de Produção, favor entrar em contato com a Seguradora.");
  return url;
}

// Uses one schema for both methods and switches validation on; a provider that wants none has to
// clear Validar afterwards.
void TZAZiANeProvider::SetSchemaFile(const std::string& nome) {
  ConfigSchemas.Enviar = nome;
  ConfigSchemas.Consultar = nome;
  ConfigSchemas.Validar = true;
}

void TZAZiANeProvider::ValidateMessage(TANeWebserviceResponse& resposta, TMetodo metodo) {
  if (!ConfigSchemas.Validar) return;
  const std::string& nome = metodo == TMetodo::tmEnviar ? ConfigSchemas.Enviar : ConfigSchemas.Consultar;
  // Three asterisks in place of a schema name mark a method the insurer does not offer; the
  // recorded error stops the flow before any connection.
  if (nome == "***") {
    resposta.AdicionarErro("X001", "Serviço não implementado pela Seguradora.");
    return;
  }
  std::string mensagem;
  try {
    auto schema = pd::XmlSchema::load(owner_.Configuracoes.Arquivos.PathSchemas / nome);
    pd::SchemaCheck r = schema->validate(resposta.ArquivoEnvio);
    // An empty mensagem means valid further down, so an invalid result without a message needs a
    // text of its own.
    if (!r.valid) mensagem = r.message.empty() ? "documento inválido" : r.message;
  } catch (const std::exception& e) {
    // A schema that cannot be loaded is reported like an invalid document, as X800, and does not
    // leave the flow as an exception.
    mensagem = e.what();
  }
  if (!mensagem.empty()) resposta.AdicionarErro("X800", "Erro de Validação: " + mensagem);
}

// The request is replaced only when signing succeeds; a failure, a missing certificate included,
// becomes error X801 and keeps the unsigned text.
void TZAZiANeProvider::assinar(TANeWebserviceResponse& resposta, const TDocElement& elementos) {
  try {
    resposta.ArquivoEnvio =
        owner_.Assinador().signText(resposta.ArquivoEnvio, elementos.DocElemento, elementos.InfElemento);
  } catch (const std::exception& e) {
    resposta.AdicionarErro("X801", std::string("Erro ao Assinar: ") + e.what());
  }
}

// Signing is off by default, as SetupConfig resets ConfigAssinar; the element names come from
// ConfigMsgDados.
void TZAZiANeProvider::SignSend(TANeEnviarResponse& resposta) {
  if (ConfigAssinar.Enviar) assinar(resposta, ConfigMsgDados.Enviar);
}

void TZAZiANeProvider::SignQuery(TANeConsultarResponse& resposta) {
  if (ConfigAssinar.Consultar) assinar(resposta, ConfigMsgDados.Consultar);
}

// The one path for both methods. It leaves Sucesso alone until the exchange succeeds, so the
// caller must have set it to false. For example, a timeout while sending adds X999, skips the
// reading of an answer and ends idle with Sucesso false.
template <class R>
void TZAZiANeProvider::fluxo(R& resposta, TMetodo metodo) {
  const bool envio = metodo == TMetodo::tmEnviar;
  resposta.Erros.Clear();
  resposta.Alertas.Clear();
  resposta.Resumos.Clear();
  owner_.SetStatus(envio ? TStatusZAZiANe::stANeEnviar : TStatusZAZiANe::stANeConsultar);
  // Called after each step: with an error recorded it puts the status back to idle and tells the
  // flow to stop.
  auto parar = [&] {
    if (resposta.Erros.Count() == 0) return false;
    owner_.SetStatus(TStatusZAZiANe::stANeIdle);
    return true;
  };
  // Decided at compile time, since each branch calls methods that accept only its own answer type.
  if constexpr (std::is_same_v<R, TANeEnviarResponse>) {
    // Outside the try block below, so an exception thrown while preparing reaches the caller of
    // Enviar instead of becoming an error item.
    PrepareSend(resposta);
    if (parar()) return;
    SignSend(resposta);
  } else {
    PrepareQuery(resposta);
    if (parar()) return;
    SignQuery(resposta);
  }
  if (parar()) return;
  ValidateMessage(resposta, metodo);
  if (parar()) return;

  owner_.SetStatus(envio ? TStatusZAZiANe::stANeEnviar : TStatusZAZiANe::stANeAguardaProcesso);
  std::unique_ptr<TZAZiANeWebservice> cliente;
  try {
    // Inside the try block, so a client that cannot be created is also reported as X999.
    cliente = NewServiceClient(metodo);
    if constexpr (std::is_same_v<R, TANeEnviarResponse>) {
      cliente->Prefixo = resposta.Numero;
      resposta.ArquivoRetorno = cliente->Enviar(ConfigMsgDados.DadosCabecalho, resposta.ArquivoEnvio);
    } else {
      cliente->Prefixo = resposta.Protocolo;
      resposta.ArquivoRetorno = cliente->Consultar(ConfigMsgDados.DadosCabecalho, resposta.ArquivoEnvio);
    }
    // Only says that the exchange took place; errors found in the answer turn it back to false
    // below.
    resposta.Sucesso = true;
    resposta.EnvelopeEnvio = cliente->Envio();
    resposta.EnvelopeRetorno = cliente->Retorno();
  } catch (const std::exception& e) {
    // The client is null when its creation threw. Otherwise the envelopes exchanged up to the
    // failure are kept in the answer.
    if (cliente) {
      resposta.EnvelopeEnvio = cliente->Envio();
      resposta.EnvelopeRetorno = cliente->Retorno();
    }
    resposta.AdicionarErro("X999", std::string("Erro de Conexão: ") + e.what());
  }
  cliente.reset();
  if (resposta.Sucesso) {
    owner_.SetStatus(TStatusZAZiANe::stANeAguardaProcesso);
    if constexpr (std::is_same_v<R, TANeEnviarResponse>) ReadSendAnswer(resposta);
    else ReadQueryAnswer(resposta);
    // An answer that carries errors is never a done endorsement.
    if (resposta.Erros.Count() != 0) resposta.Sucesso = false;
  }
  owner_.SetStatus(TStatusZAZiANe::stANeIdle);
}

void TZAZiANeProvider::Enviar() { fluxo(EnviarResponse(), TMetodo::tmEnviar); }
void TZAZiANeProvider::Consultar() { fluxo(ConsultarResponse(), TMetodo::tmConsultar); }

// Gives the text a UTF-8 declaration, replacing one that names another encoding or none. Only the
// declaration changes: the bytes after it are not converted, so they must already be UTF-8.
std::string TZAZiANeProviderProprio::ToUtf8Xml(const std::string& xml) {
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  if (xml.rfind("<?xml", 0) == 0) {
    std::size_t fim = xml.find("?>");
    // Searches only up to the end of the declaration, so a mention of utf-8 in the body does not
    // count.
    if (fim != std::string::npos && core::lowerAscii(xml.substr(0, fim)).find("utf-8") != std::string::npos) return xml;
    return declaracao + (fim == std::string::npos ? xml : xml.substr(fim + 2));
  }
  return declaracao + xml;
}

std::string TZAZiANeProviderProprio::ReplaceLineBreaks(const std::string& texto, const std::string& quebra) {
  std::string r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (c == '\r') {
      // Skips the second half of a CR LF pair, which counts as one break: a, CR LF, b, LF, c with
      // ";" gives a;b;c.
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      r += quebra;
    } else if (c == '\n') {
      r += quebra;
    } else {
      r += c;
    }
  }
  return r;
}

void TZAZiANeProviderProprio::PrepareSend(TANeEnviarResponse&) {
  // The flow calls this outside its try block, so the status has to be put back to idle before
  // throwing.
  owner_.SetStatus(TStatusZAZiANe::stANeIdle);
  throw EZAZiDFeException("Serviço não implementado para esta seguradora.");
}

void TZAZiANeProviderProprio::PrepareQuery(TANeConsultarResponse&) {
  // Idle before the throw for the same reason as in PrepareSend.
  owner_.SetStatus(TStatusZAZiANe::stANeIdle);
  throw EZAZiDFeException("Serviço não implementado para esta seguradora.");
}

// The provider keeps a reference to the component, which must outlive it. Without an insurer the
// result is an empty pointer, which the component reports as no insurer selected.
std::shared_ptr<IZAZiANeProvider> TZAZiANeProviderManager::GetProvider(TZAZiANe& ane) {
  std::shared_ptr<TZAZiANeProvider> p;
  switch (ane.Configuracoes.Geral.Seguradora()) {
    case TSeguradora::segATM: p = std::make_shared<TZAZiANeProviderATM>(&ane); break;
    case TSeguradora::segELT: p = std::make_shared<TZAZiANeProviderELT>(&ane); break;
    case TSeguradora::segPortoSeguro: p = std::make_shared<TZAZiANeProviderPortoSeguro>(&ane); break;
    case TSeguradora::segNenhum: return {};
  }
  // Called on the finished object, because virtual calls made in a base constructor do not reach
  // the derived class.
  p->Init();
  return p;
}

}  // namespace orvane::dfe::ane

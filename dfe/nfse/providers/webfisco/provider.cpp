/*
 * Connects the WebFisco, Facundo and FGMaiss services, each in versions 1.00 and 1.01, to the
 * NFS-e component: one set of rules, with the families differing in action base, writer and
 * reader. A call starts in a Preparar method or in the RPS writer, which produce the flat message;
 * the transport posts it through chamar, and a Tratar method reads the answer. The element "okk"
 * decides each outcome: "OK" for issuing and querying, a link for cancelling. Anything else goes
 * through wfpRecusa, which leaves at least one error in the response. Queries also attach the
 * returned note to the component's list.
 */
#include "dfe/nfse/providers/webfisco/provider.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

// The CNPJ (or CPF) as the layout wants it: its letters and digits, without the mask.
std::string cnpjSemMascara(const std::string& t) {
  // The filter keeps ASCII digits and letters, so an alphanumeric CNPJ survives and letters keep
  // their case: "11.222.333/0001-81" becomes "11222333000181".
  std::string r;
  for (char c : t)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

using WE = pd::XmlElement;

// The action bases the families' municipal hosts publish.
constexpr const char* kBaseWebFisco = "https://www.webfiscotecnologia.com.br/issqn/wservice/";
constexpr const char* kBaseFacundo = "https://www.facundo.com.br/issqn/wservice/";
constexpr const char* kBaseFGMaiss = "https://www.fgmaiss.com.br:443/issqn/wservice/";

std::string wfpTexto(WE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The answer parsed, or the step's error; false stops the step.
bool wfpLer(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  return comum::CarregarResposta(r, d, comum::TSemRaiz::Falha);
}

// An answer that is not "OK": its messages as errors, and one error when it has none,
// so that the call never ends as a success.
void wfpRecusa(pd::XmlElement raiz, TNFSeWebserviceResponse& r) {
  // The count is taken first because the response may already hold errors; only a growth during
  // this call shows that the service gave a message of its own. With "okk" as the message name, a
  // refusal written as the text of okk becomes the error's description, and X201 is added when the
  // answer has no okk element.
  const std::size_t antes = r.Erros.Count();
  TZAZiNFSeProviderWebFisco::ProcessarMensagemErros(raiz, r, "", "okk");
  if (r.Erros.Count() == antes)
    TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService não confirmou a operação (okk ausente).");
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceWebFisco::GetSoapActionBase() { return kBaseWebFisco; }
std::string TZAZiNFSeXWebserviceFacundo::GetSoapActionBase() { return kBaseFacundo; }
std::string TZAZiNFSeXWebserviceFGMaiss::GetSoapActionBase() { return kBaseFGMaiss; }

// Without a provider the answer is false, so issuing falls back to the homologation action rather
// than the production one.
bool TZAZiNFSeXWebserviceWebFisco::Producao() {
  IZAZiNFSeXProvider* p = owner_.Provider();
  return p && p->ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
}

// All four operations pass through here. The SOAP action is the family's base plus the operation's
// path. The two namespace declarations are needed by the messages, whose fields carry
// xsi:type="xsd:string" without declaring either prefix themselves.
std::string TZAZiNFSeXWebserviceWebFisco::chamar(const std::string& caminho, const std::string& msg) {
  msgOrig_ = msg;
  return Executar(GetSoapActionBase() + caminho, msg, {"return", "item"},
                  {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""});
}

std::string TZAZiNFSeXWebserviceWebFisco::GerarNFSe(const std::string&, const std::string& msg) {
  // Issuing is the one operation whose action changes with the environment; querying and
  // cancelling use the same path in both.
  return chamar(Producao() ? "wsnfeenvia.php/EnvNfe" : "wsnfe_teste_homologacao.php/EnvNfe", msg);
}
std::string TZAZiNFSeXWebserviceWebFisco::ConsultarNFSePorRps(const std::string&, const std::string& msg) {
  return chamar("wsnfeconsultaxml.php/ConsultaNfe", msg);
}
std::string TZAZiNFSeXWebserviceWebFisco::ConsultarNFSe(const std::string&, const std::string& msg) {
  // The same action serves both kinds of query: the "tipo" field inside the message tells whether
  // "ctr" is an RPS number or an NFS-e number.
  return chamar("wsnfeconsultaxml.php/ConsultaNfe", msg);
}
std::string TZAZiNFSeXWebserviceWebFisco::Cancelar(const std::string&, const std::string& msg) {
  return chamar("wsnfecancela.php/CancelaNfe", msg);
}

// ---------------- providers ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebFisco(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderWebFisco>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebFisco101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderWebFisco101>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFacundo(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFacundo>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFacundo101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFacundo101>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFGMaiss(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFGMaiss>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFGMaiss101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFGMaiss101>(c);
}

void TZAZiNFSeProviderWebFisco::Configuracao() {
  // The base runs first because it sets the defaults that the lines below replace; called later,
  // it could undo them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.UseCertificateHTTP = false;
  g.DetalharServico = true;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.ConsultarNfse = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  // The messages of this layout have no namespace of their own, so the one of each message kind is
  // cleared; MensagemLogin likewise creates its root without one.
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.GerarNFSe, &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.CancelarNFSe})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

void TZAZiNFSeProviderWebFisco101::Configuracao() {
  // Version 1.01 is the 1.00 setup with two differences, so a setting changed in the parent
  // reaches both versions. The parent must run first, since it turns on the several-services flag
  // that is turned off here.
  TZAZiNFSeProviderWebFisco::Configuracao();
  ConfigGeral().Particularidades.PermiteMaisDeUmServico = false;
  ConfigGeral().Particularidades.AtendeReformaTributaria = true;
}

// The environment only picks the wording of the error; the address itself comes from
// EnderecoDoServico. An address made of blanks counts as missing, and the exception is raised
// while the service client is being created, before any message is sent.
std::string TZAZiNFSeProviderWebFisco::UrlWebFisco(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string url = EnderecoDoServico(metodo);
  if (core::trimControl(url).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return url;
}

// Defines the three factory methods of one provider, so that its writer, reader and transport are
// always chosen together. The arguments go in that order after the provider; a further family or
// version needs its own line below.
#define ORVANE_WEBFISCO_FABRICAS(Provider, Escritor, Leitor, Transporte)                                     \
  std::unique_ptr<TNFSeWClass> Provider::CriarGeradorXml(TNFSe& nfse) {                                    \
    return TNFSeWClass::Criar<Escritor>(*this, nfse);                                                      \
  }                                                                                                        \
  std::unique_ptr<TNFSeRClass> Provider::CriarLeitorXml(TNFSe& nfse) {                                     \
    return TNFSeRClass::Criar<Leitor>(*this, nfse);                                                        \
  }                                                                                                        \
  std::unique_ptr<TZAZiNFSeXWebservice> Provider::CriarServiceClient(TMetodo metodo) {                     \
    return std::make_unique<Transporte>(owner_, metodo, UrlWebFisco(metodo), "POST", "text/xml");          \
  }
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderWebFisco, TNFSeW_WebFisco, TNFSeR_WebFisco, TZAZiNFSeXWebserviceWebFisco)
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderWebFisco101, TNFSeW_WebFisco101, TNFSeR_WebFisco101,
                         TZAZiNFSeXWebserviceWebFisco101)
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderFacundo, TNFSeW_Facundo, TNFSeR_Facundo, TZAZiNFSeXWebserviceFacundo)
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderFacundo101, TNFSeW_Facundo101, TNFSeR_Facundo101,
                         TZAZiNFSeXWebserviceFacundo101)
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderFGMaiss, TNFSeW_FGMaiss, TNFSeR_FGMaiss, TZAZiNFSeXWebserviceFGMaiss)
ORVANE_WEBFISCO_FABRICAS(TZAZiNFSeProviderFGMaiss101, TNFSeW_FGMaiss101, TNFSeR_FGMaiss101,
                         TZAZiNFSeXWebserviceFGMaiss101)
#undef ORVANE_WEBFISCO_FABRICAS

void TZAZiNFSeProviderWebFisco::ProcessarMensagemErros(WE raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                       const std::string& mensagem) {
  if (!raiz) return;
  // One list: a second could hold the error the first does not.
  WE l = lista.empty() ? WE() : comum::FilhoUnico(raiz, lista);
  // With no list name, or when the named list is not found, the messages are looked for directly
  // under the root. That is how wfpRecusa finds okk.
  if (!l) l = raiz;
  for (WE m : l.children(mensagem)) {
    TNFSeEventoCollectionItem& e = r.Erros.New();
    // A message may be structured, with Codigo and Descricao as children, or plain text. For
    // <okk>Nota inexistente</okk> there is no Descricao child, so the element's own text becomes
    // the description.
    e.Codigo = wfpTexto(m, "Codigo");
    e.Descricao = wfpTexto(m, "Descricao");
    if (e.Descricao.empty()) e.Descricao = core::trimControl(m.text());
  }
}

std::string TZAZiNFSeProviderWebFisco::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// The RPS document is already the complete message, root "EnvNfe" included, so it goes out with no
// batch envelope around it.
std::string TZAZiNFSeProviderWebFisco::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  return rpsDoLote;
}

void TZAZiNFSeProviderWebFisco::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!wfpLer(r, d)) return;
  // The comparison with "OK" is exact, case included. Issuing reads nothing but this confirmation;
  // the note's number, link and verification code are picked up by LerConsulta.
  r.Situacao = wfpTexto(d.root(), "okk");
  r.Sucesso = r.Situacao == "OK";
  if (!r.Sucesso) wfpRecusa(d.root(), r);
}

bool TZAZiNFSeProviderWebFisco::ConferirLogin(TNFSeWebserviceResponse& r) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  // A value of blanks is no value.
  auto vazio = [](const std::string& s) { return core::trimControl(s).empty(); };
  // The checks form a chain, so the caller gets one error at a time, for the first value missing.
  // Every query or cancellation must pass here before MensagemLogin, which does not check these
  // values again.
  if (vazio(g.Emitente.CNPJ)) AdicionarErro(r, "X130", "Emitente.CNPJ não informado.");
  else if (vazio(g.Emitente.WSUser)) AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  else if (vazio(g.Emitente.WSSenha)) AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  else if (vazio(g.CNPJPrefeitura)) AdicionarErro(r, "X133", "Geral.CNPJPrefeitura não informado.");
  else return true;
  return false;
}

// Builds the message shared by querying and cancelling. "ctr" holds the number and "tipo" says
// what it numbers: "1" for an NFS-e, "2" for an RPS. A null obs leaves the element out altogether,
// as queries need; a cancellation passes its reason.
std::string TZAZiNFSeProviderWebFisco::MensagemLogin(const char* nomeRaiz, const std::string& ctr, const char* tipo,
                                                    const std::string* obs) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  pd::XmlDocument d;
  WE raiz = d.createRoot(nomeRaiz, "");
  auto campo = [&](const char* nome, const std::string& valor) {
    raiz.addChild(nome, valor).setAttribute("xsi:type", "xsd:string");
  };
  campo("usuario", core::trimControl(g.Emitente.WSUser));
  campo("pass", core::trimControl(g.Emitente.WSSenha));
  // The city's CNPJ goes as configured, while the issuer's loses its mask on the next line.
  campo("prf", g.CNPJPrefeitura);
  campo("usr", cnpjSemMascara(g.Emitente.CNPJ));
  campo("ctr", ctr);
  campo("tipo", tipo);
  if (obs) campo("obs", *obs);
  return d.toString(false);
}

void TZAZiNFSeProviderWebFisco::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (!ConferirLogin(r)) return;
  r.ArquivoEnvio = MensagemLogin("ConsultaNfe", core::trimControl(r.NumeroRps), "2", nullptr);
}

void TZAZiNFSeProviderWebFisco::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // Only a query by number is built here; every other kind is left to the base class. The method
  // is set after the checks, so a refused request leaves it untouched.
  if (i.tpConsulta != TtpConsulta::tcPorNumero) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (!ConferirLogin(r)) return;
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = MensagemLogin("ConsultaNfe", core::trimControl(i.NumeroIniNFSe), "1", nullptr);
}

// numeroRps and codigo refer to fields of r itself, so the RPS number that was asked for is
// replaced by the one in the answer. The fields are filled before okk is judged, and a refused
// query therefore still shows whatever the service returned.
void TZAZiNFSeProviderWebFisco::LerConsulta(TNFSeWebserviceResponse& r, std::string& numeroRps, std::string& codigo) {
  pd::XmlDocument d;
  if (!wfpLer(r, d)) return;
  WE raiz = d.root();
  r.Situacao = wfpTexto(raiz, "okk");
  numeroRps = wfpTexto(raiz, "nfenumerorps");
  r.NumeroNota = wfpTexto(raiz, "nfenumero");
  r.Data = LerDataWebFisco(wfpTexto(raiz, "nfedata"), "nfedata", wfpTexto(raiz, "nfehora"), "nfehora");
  codigo = wfpTexto(raiz, "nfeautenticacao");
  r.Link = core::replaceAll(wfpTexto(raiz, "nfelink"), "&amp;", "&");
  // "SIM" in nfestatus marks a cancelled note. The query still succeeds, because success depends
  // on okk alone.
  if (core::upperLatin(wfpTexto(raiz, "nfestatus")) == "SIM") r.DescSituacao = "NFSe Cancelada";
  r.Sucesso = r.Situacao == "OK";
  if (!r.Sucesso) return wfpRecusa(raiz, r);
  // Only an answer that carries the note is stored as its NFS-e.
  if (r.NumeroNota.empty()) return;
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The RPS number is tried first, as a note just sent may not know its NFS-e number yet; the
  // NFS-e number is the second key. An empty RPS number is never searched for.
  TNotaFiscal* n = numeroRps.empty() ? nullptr : notas.FindByRps(numeroRps);
  if (!n) n = notas.FindByNFSe(r.NumeroNota);
  const std::string xml = raiz.standaloneXml();
  if (n) {
    n->SetXmlNfse(xml);
  } else {
    // A note the component does not hold is loaded from the answer and then taken as the last of
    // the list; n stays null if the list is still empty, and nothing is saved.
    notas.LoadFromString(xml);
    n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
  }
  if (n) SalvarXmlNfse(*n);
}

void TZAZiNFSeProviderWebFisco::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  LerConsulta(r, r.NumeroRps, r.CodigoVerificacao);
}

void TZAZiNFSeProviderWebFisco::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  LerConsulta(r, r.NumeroRps, r.CodigoVerificacao);
}

void TZAZiNFSeProviderWebFisco::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // Zero stands for no RPS number, so one of the two numbers is enough. With RPS 15 and NFS-e
  // "200" both given, the message carries ctr "15" and tipo "2".
  if (core::trimControl(i.NumeroNFSe).empty() && i.NumeroRps == 0)
    return AdicionarErro(r, "X134", "Número da NFSe ou RPS não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (!ConferirLogin(r)) return;
  // The RPS number wins when both are given.
  const bool porRps = i.NumeroRps != 0;
  r.ArquivoEnvio = MensagemLogin("CancelaNfe", porRps ? std::to_string(i.NumeroRps) : core::trimControl(i.NumeroNFSe),
                                 porRps ? "2" : "1", &i.MotCancelamento);
}

void TZAZiNFSeProviderWebFisco::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!wfpLer(r, d)) return;
  const std::string okk = core::replaceAll(wfpTexto(d.root(), "okk"), "&amp;", "&");
  // Both fields receive okk whatever the outcome: the link when the note was cancelled, the
  // service's refusal text otherwise.
  r.RetCancelamento.MsgCanc = r.RetCancelamento.Link = okk;
  // The service answers a cancellation with the cancelled note's link.
  r.Sucesso = okk.rfind("https", 0) == 0 || okk.rfind("http:", 0) == 0 || okk.rfind("www.", 0) == 0;
  r.RetCancelamento.Sucesso = r.Sucesso ? "SIM" : "NÃO";
  // wfpRecusa reads okk again from the document, so the refusal text also ends up among the
  // errors.
  if (!r.Sucesso) wfpRecusa(d.root(), r);
}

}  // namespace orvane::dfe::nfse

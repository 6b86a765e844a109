/*
 * Talks to the city's service in its own SOAP layout: each request is one element of the service
 * namespace with simple children, and each answer is read from its "return" element. Sending a
 * batch needs a session: Emite opens one, keeps its hash in FPHash, lets the base class send the
 * batch and then closes it. Queries and the cancellation carry no hash; each is a Preparar method
 * that checks the input and builds the request, and a TratarRetorno method that reads the answer.
 * MontarXmlNFSe joins an answer's entry with the note's RPS text into an NFS-e.
 */
#include "dfe/nfse/providers/el/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/el/gravar_xml.h"
#include "dfe/nfse/providers/el/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using ELX = pd::XmlElement;

const char* const kElXsd = "el-nfse.xsd";

// One row per batch situation, read in both directions: from code to value, and from value to code
// or description. The first row is also what StrToSituacaoLoteRps returns for an unknown code, so
// its place matters.
struct ElSituacao {
  const char* codigo;
  TSituacaoLoteRps valor;
  const char* descricao;
};
const ElSituacao kElSituacoes[] = {
    {"1", TSituacaoLoteRps::sLoteNaoProcessado, "Lote Não Processado"},
    {"2", TSituacaoLoteRps::sLoteProcessadoErro, "Lote Processado com Erro"},
    {"3", TSituacaoLoteRps::sLoteProcessadoAviso, "Lote Processado com Aviso"},
    {"4", TSituacaoLoteRps::sLoteProcessadoSucesso, "Lote Processado com Sucesso"},
};

// Code and value of a special tax regime. "0" has a row of its own, so having no regime is a known
// code here and not an unreadable one.
struct ElRegime {
  const char* codigo;
  TnfseRegimeEspecialTributacao valor;
};
const ElRegime kElRegimes[] = {
    {"0", TnfseRegimeEspecialTributacao::retNenhum},
    {"1", TnfseRegimeEspecialTributacao::retMicroempresaMunicipal},
    {"2", TnfseRegimeEspecialTributacao::retEstimativa},
    {"3", TnfseRegimeEspecialTributacao::retSociedadeProfissionais},
    {"4", TnfseRegimeEspecialTributacao::retCooperativa},
    {"5", TnfseRegimeEspecialTributacao::retMicroempresarioIndividual},
    {"6", TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP},
};

// A group or value the answer gives once; given twice it refuses the answer, naming it,
// rather than the first copy being taken as what the city said.
ELX elFilho(ELX no, std::string_view nome) {
  // A null node gives a null element, which lets callers chain lookups without testing each step.
  // The check for a second copy has to come before child, which would hand back one of them
  // without complaint.
  if (!no) return {};
  leitura::Unicos(no, {nome});
  return no.child(nome);
}

std::string elTexto(ELX no, std::string_view nome) {
  ELX c = elFilho(no, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// "yyyy-mm-ddThh:nn:ss" (or with a blank, or the date alone) of the answer's element
// `nome`; blank is no date, anything else that is no date refuses the answer, naming it.
core::DateTime elDataHora(const std::string& texto, std::string_view nome) { return leitura::DataResposta(texto, nome); }

// Escapes text for use between tags; quotes are left alone, so the result does not fit an
// attribute value. Going character by character, it does not escape again the ampersands it has
// just written.
std::string elEscapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// The first element of that local name: the node itself or a descendant.
ELX elElemento(ELX no, std::string_view nome) {
  if (!no) return {};
  return no.name() == nome ? no : no.find(nome);
}

// An answer entry's processing date, NFS-e id and number and situation; its RPS id and
// RPS number where the answer carries them.
void elLerEntrada(ELX e, TNFSeWebserviceResponse& r, bool idRps, bool numeroRps) {
  // The date is read first: if it is refused, none of r's other fields has been changed yet. A
  // false flag leaves r.idRps or r.NumeroRps as it was, for callers that keep their own value.
  r.Data = elDataHora(elTexto(e, "dataProcessamento"), "dataProcessamento");
  r.idNota = elTexto(e, "idNota");
  if (idRps) r.idRps = elTexto(e, "idRps");
  r.NumeroNota = elTexto(e, "numero");
  r.Situacao = elTexto(e, "situacao");
  if (numeroRps) r.NumeroRps = elTexto(e, "rpsNumero");
}

}  // namespace

const char* const TZAZiNFSeProviderEL::kNamespaceLayout = "http://www.el.com.br/nfse/xsd/el-nfse.xsd";
const char* const TZAZiNFSeProviderEL::kNamespaceServico = "http://des36.el.com.br:8080/el-issonline/";

// ---------------- transport ----------------

TZAZiNFSeXWebserviceEL::TZAZiNFSeXWebserviceEL(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

// Every service method below ends here. The header they receive is not used, and the message's
// root element is what tells the operations apart.
std::string TZAZiNFSeXWebserviceEL::chamar(const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

// The order counts: the payload may arrive as escaped text inside the SOAP body, so its own XML
// declaration can be found and removed only after the entities are decoded.
std::string TZAZiNFSeXWebserviceEL::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  t = tratamento::DecodificarEntidades(t);
  return tratamento::RemoverDeclaracao(t);
}

std::string TZAZiNFSeXWebserviceEL::AbrirSessao(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::FecharSessao(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::Recepcionar(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::ConsultarSituacao(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::ConsultarLote(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::ConsultarNFSePorRps(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::ConsultarNFSe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceEL::Cancelar(const std::string&, const std::string& m) { return chamar(m); }

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEL(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderEL>(c); }

void TZAZiNFSeProviderEL::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  // The send brings back a protocol, not the notes (see TratarRetornoEmitir); the situation and
  // batch queries fetch the result later.
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.NumMaxRpsEnviar = 5;
  g.DetalharServico = true;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe,
                         &m.AbrirSessao, &m.FecharSessao})
    e->xmlns = kNamespaceLayout;
  TConfigAssinar& a = ConfigAssinar();
  // No message is signed, in line with the authentication above: the issuer is known by password
  // and session hash, not by a certificate.
  a.Rps = a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
      a.CancelarNFSe = false;
  TConfigSchemas& sc = ConfigSchemas();
  for (std::string* n : {&sc.Recepcionar, &sc.ConsultarSituacao, &sc.ConsultarLote, &sc.ConsultarNFSeRps,
                         &sc.ConsultarNFSe, &sc.CancelarNFSe, &sc.AbrirSessao, &sc.FecharSessao})
    *n = kElXsd;
  sc.Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderEL::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_EL>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderEL::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_EL>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderEL::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  // The password goes in the session's opening: never over plain HTTP.
  if (metodo == TMetodo::tmAbrirSessao && core::lowerAscii(url.substr(0, 8)) != "https://")
    throw EZAZiDFeException("O endereço do serviço não é https: as credenciais do emitente não são enviadas a " + url);
  return std::make_unique<TZAZiNFSeXWebserviceEL>(owner_, metodo, url);
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderEL::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const {
  for (const ElSituacao& s : kElSituacoes)
    if (s.valor == t) return s.codigo;
  return {};
}
TSituacaoLoteRps TZAZiNFSeProviderEL::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  // Blanks around the code are ignored, so " 4 " is the batch processed with success. ok alone
  // tells an unknown code from a real "1", as both return the same value.
  const std::string t = core::trimControl(s);
  for (const ElSituacao& x : kElSituacoes)
    if (t == x.codigo) return ok = true, x.valor;
  ok = false;
  return kElSituacoes[0].valor;
}
std::string TZAZiNFSeProviderEL::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  for (const ElSituacao& s : kElSituacoes)
    if (s.valor == t) return s.descricao;
  return {};
}
std::string TZAZiNFSeProviderEL::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const {
  for (const ElRegime& r : kElRegimes)
    if (r.valor == t) return r.codigo;
  // A value without a row gives an empty text, which the RPS writer turns into "0".
  return {};
}
TnfseRegimeEspecialTributacao TZAZiNFSeProviderEL::StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  for (const ElRegime& r : kElRegimes)
    if (t == r.codigo) return ok = true, r.valor;
  ok = false;
  return TnfseRegimeEspecialTributacao::retNenhum;
}
std::string TZAZiNFSeProviderEL::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const {
  if (t == TnfseSituacaoTributaria::stNormal) return "1";
  if (t == TnfseSituacaoTributaria::stRetencao) return "2";
  return {};
}
TnfseSituacaoTributaria TZAZiNFSeProviderEL::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  ok = t == "1" || t == "2";
  return t == "2" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
}
std::string TZAZiNFSeProviderEL::SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const {
  if (t == TnfseSituacaoTributaria::stRetencao) return "Retido";
  if (t == TnfseSituacaoTributaria::stNormal) return "Não Retido";
  return {};
}

// ---------------- messages ----------------

void TZAZiNFSeProviderEL::ProcessarMensagemErros(ELX raiz, TNFSeWebserviceResponse& r) {
  if (!raiz) return;
  // Messages are looked for under "return" or, where the answer has none, right under the root, so
  // that a refusal in either place is found.
  ELX ret = elFilho(raiz, "return") ? elFilho(raiz, "return") : raiz;
  for (ELX m : ret.children("mensagens")) {
    // A message is either a "mensagens" element holding another of that name, or one holding the
    // text itself; the inner one is tried first.
    std::string texto = elTexto(m, "mensagens");
    if (texto.empty()) texto = core::trimControl(m.text());
    TNFSeEventoCollectionItem& e = r.Erros.New();
    // Without a hyphen between blanks there is no code to split off, and the whole text is the
    // description. "E10 - Lote inválido - Corrija" gives code "E10", description "Lote inválido"
    // and correction "Corrija"; a hyphen inside a word does not split.
    if (texto.find(" - ") == std::string::npos) {
      e.Descricao = texto;
      continue;
    }
    const std::vector<std::string> partes = core::split(core::replaceAll(texto, " - ", "|"), '|');
    e.Codigo = partes.size() > 0 ? partes[0] : std::string();
    e.Descricao = partes.size() > 1 ? partes[1] : std::string();
    if (partes.size() == 3) e.Correcao = partes[2];
  }
}

// Builds the request element with its children in the order given; only the outer element has the
// namespace prefix. Names and values are pasted as they are, so callers must pass values already
// escaped, reduced to digits or wrapped in CDATA: a bare ampersand would make the request invalid
// XML.
std::string TZAZiNFSeProviderEL::Requisicao(const char* elemento,
                                            const std::vector<std::pair<const char*, std::string>>& filhos) const {
  std::string s = std::string("<el:") + elemento + " xmlns:el=\"" + kNamespaceServico + "\">";
  for (const auto& [nome, valor] : filhos) s += std::string("<") + nome + ">" + valor + "</" + nome + ">";
  return s + "</el:" + elemento + ">";
}

// Common first step for the queries and the cancellation. False means there is no document to
// read: a blank answer, a parsing error or no root, each already reported in r. A refusal by the
// service still returns true, with its messages in r.Erros and r.Sucesso false, so callers go on
// reading "return".
bool TZAZiNFSeProviderEL::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  if (!d.root()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  ProcessarMensagemErros(d.root(), r);
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

// ---------------- session and send ----------------

void TZAZiNFSeProviderEL::Emite() {
  TNFSeEmiteResponse& r = owner_.WebService.Emite;
  r.Erros.Clear();
  r.Alertas.Clear();
  r.Sucesso = false;
  // AbreSessao empties FPHash before anything else, so an empty one after it means the opening
  // failed, and the reason is already in r. Once a session is open, it is closed after the send
  // whether or not r holds errors.
  AbreSessao(r);
  if (FPHash.empty()) return;
  TZAZiNFSeProviderProprio::Emite();
  FechaSessao(r);
}

void TZAZiNFSeProviderEL::AbreSessao(TNFSeEmiteResponse& envio) {
  // Nothing is sent under an earlier session's hash.
  FPHash.clear();
  // The opening has a response object of its own, so its request and answer texts do not overwrite
  // those of the send; what stops the send is added to envio.
  TNFSeAbreSessaoResponse sessao;
  sessao.NumeroLote = envio.NumeroLote;
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeAbrirSessao);
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The first missing item is reported and the rest are not looked at. The count below speaks for
  // this chain because Emite cleared the list just before.
  if (core::trimControl(envio.NumeroLote).empty()) AdicionarErro(envio, "X111", "Número do Lote não informado.");
  else if (core::trimControl(e.CNPJ).empty()) AdicionarErro(envio, "X130", "Emitente.CNPJ não informado.");
  else if (e.WSSenha.empty()) AdicionarErro(envio, "X120", "Emitente.WSSenha não informada.");
  if (envio.Erros.Count() > 0) return owner_.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
  sessao.ArquivoEnvio = Requisicao("autenticarContribuinte",
                                   {{"identificacaoPrestador", digitsOf(e.CNPJ)}, {"senha", elEscapar(e.WSSenha)}});
  try {
    owner_.SetStatus(TStatusZAZiNFSe::stNFSeEnvioWebService);
    Transmitir(sessao, TMetodo::tmAbrirSessao, envio.NumeroLote, [&](TZAZiNFSeXWebservice& t) {
      return t.AbrirSessao(ConfigMsgDados().DadosCabecalho, sessao.ArquivoEnvio);
    });
  } catch (const std::exception& x) {
    AdicionarErro(envio, "X999", std::string("Erro de Conexão: ") + x.what());
    return owner_.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
  }
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeAguardaProcesso);
  if (core::trimControl(sessao.ArquivoRetorno).empty()) {
    AdicionarErro(envio, "X201", "WebService retornou um XML vazio.");
  } else {
    try {
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(sessao.ArquivoRetorno);
      ProcessarMensagemErros(d.root(), sessao);
      // This hash is what lets Emite go on: GerarMsgDadosEmitir puts it in the batch and
      // FechaSessao hands it back to end the session.
      FPHash = elTexto(d.root(), "return");
      if (FPHash.empty()) AdicionarErro(envio, "X215", "Identificacao do Prestador ou Senha inválida.");
      else sessao.Sucesso = sessao.Erros.Count() == 0;
    } catch (const std::exception& x) {
      // The opening did not give a hash: nothing is sent, and the caller learns why.
      AdicionarErro(envio, "X999", std::string("Erro de Conexão: ") + x.what());
    }
  }
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
}

// Ends the session opened for this send, under the hash still in FPHash, which stays set until the
// next opening clears it. A failed exchange, a blank answer or an unreadable one adds an error to
// envio, next to what the send itself reported.
void TZAZiNFSeProviderEL::FechaSessao(TNFSeEmiteResponse& envio) {
  TNFSeFechaSessaoResponse sessao;
  sessao.NumeroLote = envio.NumeroLote;
  sessao.HashIdent = FPHash;
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeFecharSessao);
  sessao.ArquivoEnvio = Requisicao("finalizarSessao", {{"hashIdentificador", elEscapar(FPHash)}});
  try {
    owner_.SetStatus(TStatusZAZiNFSe::stNFSeEnvioWebService);
    Transmitir(sessao, TMetodo::tmFecharSessao, envio.NumeroLote, [&](TZAZiNFSeXWebservice& t) {
      return t.FecharSessao(ConfigMsgDados().DadosCabecalho, sessao.ArquivoEnvio);
    });
    owner_.SetStatus(TStatusZAZiNFSe::stNFSeAguardaProcesso);
    if (core::trimControl(sessao.ArquivoRetorno).empty()) {
      AdicionarErro(envio, "X201", "WebService retornou um XML vazio.");
    } else {
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(sessao.ArquivoRetorno);
      ProcessarMensagemErros(d.root(), sessao);
      sessao.Sucesso = sessao.Erros.Count() == 0;
    }
  } catch (const std::exception& x) {
    AdicionarErro(envio, "X999", std::string("Erro de Conexão: ") + x.what());
  }
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
}

std::string TZAZiNFSeProviderEL::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  // The list takes each RPS as "<Rps>" + its content + "</Rps>", without declaration or
  // line breaks, the root's attributes and prefixes dropped.
  t = core::replaceAll(core::replaceAll(t, "\r", ""), "\n", "");
  // Inside ListaRps the bare element takes the layout namespace that LoteRps declares, so the RPS
  // needs no declaration of its own.
  return "<Rps>" + ConteudoDoElemento(t, "Rps") + "</Rps>";
}

std::string TZAZiNFSeProviderEL::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const std::string cnpj = digitsOf(e.CNPJ);
  // The batch Id is the number padded with zeros to 13 characters: "42" becomes eleven zeros and
  // "42". A number of 13 characters or more stays whole.
  const std::string id = r.NumeroLote.size() < 13 ? std::string(13 - r.NumeroLote.size(), '0') + r.NumeroLote
                                                   : r.NumeroLote;
  // QuantidadeRps counts the notes loaded in the component, so rpsDoLote must hold one RPS for
  // each of them.
  const std::string lote = std::string("<LoteRps xmlns=\"") + kNamespaceLayout +
                           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xsi:schemaLocation=\"" +
                           kNamespaceLayout + " " + kElXsd + " \"><Id>" + elEscapar(id) + "</Id><NumeroLote>" +
                           elEscapar(r.NumeroLote) + "</NumeroLote><QuantidadeRps>" +
                           std::to_string(owner_.NotasFiscais.Count()) +
                           "</QuantidadeRps><IdentificacaoPrestador><CpfCnpj>" + cnpj +
                           "</CpfCnpj><IndicacaoCpfCnpj>" + (cnpj.size() == 14 ? "2" : "1") +
                           "</IndicacaoCpfCnpj><InscricaoMunicipal>" + digitsOf(e.InscMun) +
                           "</InscricaoMunicipal></IdentificacaoPrestador><ListaRps>" + rpsDoLote +
                           "</ListaRps></LoteRps>";
  // The batch travels as text in a CDATA section, not as child elements of "arquivo".
  // MontarXmlNFSe relies on this when it parses that text again to get the RPS back.
  return Requisicao("EnviarLoteRpsEnvio",
                    {{"identificacaoPrestador", cnpj}, {"hashIdentificador", elEscapar(FPHash)}, {"arquivo", Cdata(lote)}});
}

// Puts the session's hash into a batch message that was built without one. Only an empty
// hashIdentificador element is filled: a message that already has a hash, a message of another
// method, or a call with no hash at hand comes back unchanged.
std::string TZAZiNFSeProviderEL::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo != TMetodo::tmRecepcionar) return mensagem;
  static const std::string vazio = "<hashIdentificador></hashIdentificador>";
  const std::size_t p = mensagem.find(vazio);
  if (p == std::string::npos || FPHash.empty()) return mensagem;
  std::string t = mensagem;
  t.replace(p, vazio.size(), "<hashIdentificador>" + elEscapar(FPHash) + "</hashIdentificador>");
  return t;
}

void TZAZiNFSeProviderEL::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  ELX ret = d.root() ? elFilho(d.root(), "return") : ELX();
  // The messages are read whatever the answer holds: a refusal beside no "return" is still
  // one, and without either nothing says the batch was received.
  ProcessarMensagemErros(d.root(), r);
  if (!ret) {
    if (r.Erros.Count() == 0)
      AdicionarErro(r, "X202", "Resposta sem o elemento return: o recebimento do lote não foi confirmado.");
    r.Sucesso = false;
    return;
  }
  r.Sucesso = r.Erros.Count() == 0;
  try {
    // A date that cannot be read turns the answer into a failure before the batch number and the
    // protocol are taken over.
    r.Data = elDataHora(elTexto(ret, "dataRecebimento"), "dataRecebimento");
  } catch (const std::exception& e) {
    r.Sucesso = false;
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.NumeroLote = elTexto(ret, "numeroLote");
  // The protocol is the key to the later queries: without it PrepararConsultaSituacao and
  // PrepararConsultaLoteRps refuse to build a request.
  r.Protocolo = elTexto(ret, "numeroProtocolo");
}

// ---------------- queries and cancellation ----------------

void TZAZiNFSeProviderEL::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // On a missing protocol no request text is built, and the error in r tells the caller. The other
  // Preparar methods here treat missing input the same way.
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  r.ArquivoEnvio = Requisicao("ConsultarSituacaoLoteRpsEnvio",
                              {{"identificacaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)},
                               {"numeroProtocolo", elEscapar(core::trimControl(r.Protocolo))}});
}

void TZAZiNFSeProviderEL::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  ELX ret = elFilho(d.root(), "return");
  r.NumeroLote = elTexto(ret, "numeroLote");
  r.Situacao = elTexto(ret, "situacaoLoteRps");
  bool ok = false;
  const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
  r.DescSituacao = SituacaoLoteRpsToDescr(s);
}

void TZAZiNFSeProviderEL::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  r.ArquivoEnvio = Requisicao("ConsultarLoteRpsEnvio",
                              {{"identificacaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)},
                               {"numeroProtocolo", elEscapar(core::trimControl(r.Protocolo))}});
}

// Joins the two halves of an NFS-e: id, number and RPS number from the answer's entry, the rest
// copied from the note's own text. An entry with numero 77 and rpsNumero 5, joined to an RPS of
// series "A", gives Numero 77, NumeroRps 5 and Serie "A". xmlRps may be the RPS, the batch request
// or an NFS-e joined earlier, tried in that order; LerXmlNfse reads the result.
std::string TZAZiNFSeProviderEL::MontarXmlNFSe(const std::string& xmlRps, const std::string& entrada) {
  // A note known by its RPS number only (queried with no RPS text at hand) takes what
  // the entry names; the RPS's elements are then absent.
  pd::XmlDocument dr = core::trimControl(xmlRps).empty() ? pd::XmlDocument() : pd::XmlDocument::parseUntrusted(xmlRps);
  pd::XmlDocument de = pd::XmlDocument::parseUntrusted(entrada);
  ELX rps = elElemento(dr.root(), "Rps");
  // The message that went (kept with the invoice) carries its batch as the text of
  // "arquivo".
  pd::XmlDocument lote;
  // The batch text is parsed only when no Rps was found directly. lote is declared outside the if
  // so that the document rps comes from is still alive while its children are copied below.
  if (ELX arquivo = rps ? ELX() : elElemento(dr.root(), "arquivo"); arquivo && !core::trimControl(arquivo.text()).empty()) {
    lote = pd::XmlDocument::parseUntrusted(arquivo.text());
    rps = elElemento(lote.root(), "Rps");
  }
  if (!rps) rps = elElemento(dr.root(), "Nfse");
  // Copies a child with its tags, or nothing when it is absent, so that a missing group leaves no
  // empty element behind.
  auto el = [&](const char* nome) {
    ELX c = rps ? rps.child(nome) : ELX();
    return c ? c.outerXml() : std::string();
  };
  ELX idRps = rps ? rps.child("IdentificacaoRps") : ELX();
  // An NFS-e joined earlier has its series and type here, so a repeated query does not lose them.
  if (!idRps && rps) idRps = rps.child("IdentificacaoNfse");
  ELX tipo = idRps ? idRps.child("Tipo") : ELX();
  ELX serie = idRps ? idRps.child("Serie") : ELX();
  ELX ent = de.root();
  // The NFS-e keeps the series of its RPS.
  return std::string("<notasFiscais xmlns=\"") + kNamespaceLayout + "\"><Nfse><Id>" + elEscapar(elTexto(ent, "idNota")) +
         "</Id>" + el("LocalPrestacao") + el("IssRetido") + el("DataEmissao") + "<IdentificacaoNfse><Numero>" +
         elEscapar(elTexto(ent, "numero")) + "</Numero><NumeroRps>" + elEscapar(elTexto(ent, "rpsNumero")) +
         "</NumeroRps>" + (serie ? serie.outerXml() : std::string("<Serie></Serie>")) +
         (tipo ? tipo.outerXml() : std::string()) + "</IdentificacaoNfse>" + el("DadosPrestador") +
         el("DadosTomador") + el("Servicos") + el("Valores") + el("Status") + "</Nfse></notasFiscais>";
}

// Runs passo on the "return" element and turns what it throws, such as a repeated element or a bad
// date, into an X999 error with Sucesso false. Fields that passo had filled by then stay filled.
void TZAZiNFSeProviderEL::LerRetorno(TNFSeWebserviceResponse& r, const std::function<void(ELX ret)>& passo) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    if (ELX ret = elFilho(d.root(), "return")) passo(ret);
  } catch (const std::exception& e) {
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Finds the note by its RPS number, compared as text ("5" and "05" differ), and stops at the first
// match. False means no loaded note has that number, and nothing is stored.
bool TZAZiNFSeProviderEL::GuardarNFSe(const std::string& numeroRps, const std::string& entrada) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    if (n.NFSe().IdentificacaoRps.Numero != numeroRps) continue;
    // The RPS text is preferred as the source; a note without one falls back on the NFS-e text it
    // already holds.
    n.SetXmlNfse(MontarXmlNFSe(n.XmlRps.empty() ? n.XmlNfse : n.XmlRps, entrada));
    SalvarXmlNfse(n);
    return true;
  }
  return false;
}

void TZAZiNFSeProviderEL::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  LerRetorno(r, [&](ELX ret) {
    ELX grupo = elFilho(ret, "notasFiscais") ? elFilho(ret, "notasFiscais") : ret;
    elLerEntrada(grupo, r, true, true);
    // Without loaded notes there is nothing to attach: the entry's fields in r are the whole
    // result, with no summaries.
    if (owner_.NotasFiscais.Count() == 0) return;
    const std::vector<ELX> entradas = grupo.children("nfeRpsNotaFiscal");
    if (!entradas.empty()) {
      // Every entry's date read first: one that is no date refuses the answer before any
      // note is given its NFS-e. Then every entry is summarised and given to its note.
      std::vector<core::DateTime> datas;
      for (ELX e : entradas) datas.push_back(elDataHora(elTexto(e, "dataProcessamento"), "dataProcessamento"));
      for (std::size_t i = 0; i < entradas.size(); ++i) {
        ELX e = entradas[i];
        TNFSeResumoCollectionItem& s = r.Resumos.New();
        s.NumeroNota = elTexto(e, "numero");
        s.Data = datas[i];
        s.Situacao = elTexto(e, "situacao");
        s.NumeroRps = elTexto(e, "rpsNumero");
        s.CodigoVerificacao = elTexto(e, "idNota");
        GuardarNFSe(s.NumeroRps, e.standaloneXml());
      }
      return;
    }
    // From here on the answer has no list, so the group itself is the single entry, and without an
    // NFS-e number there is nothing to summarise or store.
    if (r.NumeroNota.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota;
    s.Data = r.Data;
    s.Situacao = r.Situacao;
    s.NumeroRps = r.NumeroRps;
    s.CodigoVerificacao = r.idNota;
    // A loaded note that already has this NFS-e number decides the RPS number used for storing;
    // the answer's own is taken only when no such note is found.
    TNotaFiscal* n = owner_.NotasFiscais.FindByNFSe(r.NumeroNota);
    const std::string numeroRps = n ? n->NFSe().IdentificacaoRps.Numero : r.NumeroRps;
    GuardarNFSe(numeroRps, grupo.standaloneXml());
  });
}

void TZAZiNFSeProviderEL::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  r.ArquivoEnvio = Requisicao("ConsultarNfseRpsEnvio",
                              {{"identificacaoRps", elEscapar(core::trimControl(r.NumeroRps))},
                               {"identificacaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)}});
}

void TZAZiNFSeProviderEL::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  LerRetorno(r, [&](ELX ret) {
    // The entry may be wrapped in nfeRpsNotaFiscal or be the "return" itself. It is stored only if
    // it names an NFS-e number; otherwise the loaded note stays as it was.
    ELX e = elFilho(ret, "nfeRpsNotaFiscal") ? elFilho(ret, "nfeRpsNotaFiscal") : ret;
    elLerEntrada(e, r, false, true);
    if (!r.NumeroNota.empty()) GuardarNFSe(r.NumeroRps, e.standaloneXml());
  });
}

void TZAZiNFSeProviderEL::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // The request carries a single note number, so the other kinds of query end here with X001. Only
  // the starting number of the query is sent.
  if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero)
    return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  if (core::trimControl(r.InfConsultaNFSe.NumeroIniNFSe).empty())
    return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = Requisicao("ConsultarNfseEnvio",
                              {{"identificacaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)},
                               {"numeroNfse", elEscapar(core::trimControl(r.InfConsultaNFSe.NumeroIniNFSe))}});
}

void TZAZiNFSeProviderEL::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  LerRetorno(r, [&](ELX ret) {
    elLerEntrada(ret, r, false, true);
    if (!r.NumeroNota.empty()) GuardarNFSe(r.NumeroRps, ret.standaloneXml());
  });
}

void TZAZiNFSeProviderEL::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  if (core::trimControl(r.InfCancelamento.NumeroNFSe).empty())
    return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.ArquivoEnvio = Requisicao("CancelarNfseEnvio",
                              {{"identificacaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ)},
                               {"numeroNfse", elEscapar(core::trimControl(r.InfCancelamento.NumeroNFSe))}});
}

void TZAZiNFSeProviderEL::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  ELX ret = elFilho(d.root(), "return");
  // Neither the cancelled note nor a refusal: nothing confirms the cancellation.
  if (!ret) {
    if (r.Erros.Count() == 0) AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    r.Sucesso = false;
    return;
  }
  try {
    // Both flags are false, so the RPS id and number that r had before the cancellation are kept.
    elLerEntrada(elFilho(ret, "nfeRpsNotaFiscal") ? elFilho(ret, "nfeRpsNotaFiscal") : ret, r, false, false);
  } catch (const std::exception& e) {
    r.Sucesso = false;
    return AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // The entry's situation is the note's status of the layout ("1" normal, "2" cancelled,
  // "3" replaced): a note the city gives back as cancelled is the cancellation taken.
  bool ok = false;
  const std::string situacao = core::trimControl(r.Situacao);
  // The && chain runs from left to right: StrToStatusNFSe sets ok before ok is tested, so an
  // unknown code is not taken for a cancellation. "2" sets SucessoCanc and DataCanc; "1" leaves
  // both as they were, even with no error in r.
  if (!situacao.empty() && StrToStatusNFSe(ok, situacao) == TStatusNFSe::snCancelado && ok) {
    r.SucessoCanc = true;
    r.DataCanc = r.Data;
  }
}

}  // namespace orvane::dfe::nfse

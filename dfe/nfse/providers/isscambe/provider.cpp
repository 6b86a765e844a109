#include "dfe/nfse/providers/isscambe/provider.h"

#include <algorithm>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/isscambe/gravar_xml.h"
#include "dfe/nfse/providers/isscambe/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using CA = pd::XmlElement;

CA caFilho(CA e, std::string_view nome) {
  if (!e) return {};
  for (CA c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
std::string caTexto(CA e, std::string_view nome) {
  CA c = caFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
std::string caElemento(const std::string& tag, const std::string& valor) {
  return "<" + tag + ">" + valor + "</" + tag + ">";
}
std::string caData(core::DateTime d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

const std::pair<TTipoPessoa, const char*> kCaTipoPessoa[] = {{TTipoPessoa::tpPJdoMunicipio, "1"},
                                                             {TTipoPessoa::tpPJforaMunicipio, "2"},
                                                             {TTipoPessoa::tpPF, "3"},
                                                             {TTipoPessoa::tpPFNaoIdentificada, "4"},
                                                             {TTipoPessoa::tpPJforaPais, "5"}};
const std::pair<TSituacaoTrib, const char*> kCaSituacaoTrib[] = {
    {TSituacaoTrib::tsTributadaNoPrestador, "1"}, {TSituacaoTrib::tsFixo, "2"},
    {TSituacaoTrib::tsTibutadaNoTomador, "3"},    {TSituacaoTrib::tsOutroMunicipio, "4"},
    {TSituacaoTrib::tsIsenta, "5"},               {TSituacaoTrib::tsImune, "5"},
    {TSituacaoTrib::tsNaoTributada, "6"}};

template <class E, std::size_t N>
std::string caCodigo(const std::pair<E, const char*> (&t)[N], E v) {
  for (const auto& [e, c] : t)
    if (e == v) return c;
  return {};
}
template <class E, std::size_t N>
E caValor(const std::pair<E, const char*> (&t)[N], bool& ok, std::string_view s) {
  for (const auto& [e, c] : t)
    if (core::equalsIgnoreCase(s, c)) {
      ok = true;
      return e;
    }
  ok = false;
  return t[0].first;
}

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceISSCambe::TZAZiNFSeXWebserviceISSCambe(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                           std::string host)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), host_(std::move(host)) {}

std::string TZAZiNFSeXWebserviceISSCambe::Autenticacao() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return "<auth:authentication xmlns:auth=\"" + pd::escapeXml(host_ + "/nfse-ws/security") + "\">" +
         caElemento("auth:username", pd::escapeXml(e.WSUser)) + caElemento("auth:password", pd::escapeXml(e.WSSenha)) +
         caElemento("auth:CNPJ", digitsOf(e.CNPJ)) + "</auth:authentication>";
}

std::string TZAZiNFSeXWebserviceISSCambe::chamar(const std::string& elemento, const std::string& msg) {
  msgOrig_ = msg;
  const std::string corpo = "<" + elemento + " xmlns=\"" + pd::escapeXml(host_ + "/nfse-ws/xmlschema/v1_0") + "\">" + msg +
                            "</" + elemento + ">";
  return ExecutarRequisicao("", corpo, Autenticacao(), {}, {});
}

std::string TZAZiNFSeXWebserviceISSCambe::GerarNFSe(const std::string&, const std::string& m) {
  return chamar("GeracaoNFSeRequest", m);
}
std::string TZAZiNFSeXWebserviceISSCambe::ConsultarNFSePorFaixa(const std::string&, const std::string& m) {
  return chamar("ConsultarNFSeRequest", m);
}

std::string TZAZiNFSeXWebserviceISSCambe::TratarXmlRetornado(const std::string& resposta) {
  // The city's texts may carry a raw "&" (its print links do): written as "&amp;" first,
  // so that the envelope and the answer still parse.
  std::string t = ExtrairCorpoSoap(tratamento::EscaparEComercialSolto(resposta));
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  return core::trimControl(tratamento::RemoverPrefixos(tratamento::DecodificarEntidades(tratamento::RemoverDeclaracao(t))));
}

std::string TZAZiNFSeXWebserviceISSCambe::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
  const std::string a = "<auth:password>", f = "</auth:password>";
  for (std::size_t p = 0; (p = t.find(a, p)) != std::string::npos;) {
    p += a.size();
    const std::size_t q = t.find(f, p);
    if (q == std::string::npos) break;
    t.replace(p, q - p, "********");
  }
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCambe(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSCambe>(c);
}

void TZAZiNFSeProviderISSCambe::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.ConsultarFaixaNfse = true;
  if (g.QuebradeLinha.empty()) g.QuebradeLinha = ";";
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.GerarNFSe, &m.ConsultarNFSePorFaixa}) e->xmlns.clear();
  // The city's schema is named for every message, but nothing is checked against it.
  SchemaUnico(ConfigSchemas(), "nfse-cambe-schema-v1_0.xsd");
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSCambe::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSCambe>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSCambe::CriarLeitorXml(TNFSe& n) {
  auto r = TNFSeRClass::Criar<TNFSeR_ISSCambe>(*this, n);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSCambe::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  std::string host = core::trimControl(info.NameSpace);
  if (host.empty()) {
    const std::size_t s = url.find("://");
    const std::size_t f = s == std::string::npos ? std::string::npos : url.find('/', s + 3);
    host = url.substr(0, f);
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  return std::make_unique<TZAZiNFSeXWebserviceISSCambe>(owner_, metodo, url, host);
}

std::string TZAZiNFSeProviderISSCambe::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return tratamento::RemoverDeclaracao(t);
}

std::string TZAZiNFSeProviderISSCambe::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

void TZAZiNFSeProviderISSCambe::ProcessarMensagemErros(CA raiz, TNFSeWebserviceResponse& r, const std::string& mensagem,
                                                       const std::string& lista) {
  CA l = caFilho(raiz, lista);
  if (!l) return;
  for (CA m = l.firstChild(); m; m = m.nextSibling()) {
    std::string n = m.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n != mensagem || caTexto(m, "Mensagem").empty()) continue;
    TNFSeEventoCollectionItem& e = r.Erros.New();
    e.Codigo = caTexto(m, "Codigo");
    e.Descricao = caTexto(m, "Mensagem");
    e.Correcao = caTexto(m, "Correcao");
  }
}

void TZAZiNFSeProviderISSCambe::TratarRetornoEspelhos(TNFSeWebserviceResponse& r, bool envio) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    CA raiz = d.root();
    ProcessarMensagemErros(raiz, r, "MensagemRetorno", "ListaMensagemRetorno");
    CA lista = caFilho(raiz, "ListaDadosNFSeInfo");
    // A send is confirmed only by the mirror of a numbered NFS-e.
    const auto semNota = [&] {
      if (envio && r.Erros.Count() == 0 && r.NumeroNota.empty())
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    };
    if (!lista) return semNota();
    TNotasFiscais& notas = owner_.NotasFiscais;
    const auto documento = [](CA dados) {
      return "<ConsultarNFSeResponse><ListaDadosNFSeInfo>" + dados.standaloneXml() +
             "</ListaDadosNFSeInfo></ConsultarNFSeResponse>";
    };
    // Every mirror of the answer read before any note takes one: a damaged later one
    // refuses the answer and changes nothing.
    std::vector<std::string> xmls;
    for (CA dados = lista.firstChild(); dados; dados = dados.nextSibling())
      if (caFilho(caFilho(caFilho(dados, "EspelhoXML"), "NFSe"), "identificacaoNFSe")) xmls.push_back(documento(dados));
    comum::LerNotasAntes(*this, xmls);
    // The one note sent takes the mirror of its send.
    TNotaFiscal* enviada = envio && notas.Count() == 1 && notas[0].XmlNfse.empty() ? &notas[0] : nullptr;
    for (CA dados = lista.firstChild(); dados; dados = dados.nextSibling()) {
      CA id = caFilho(caFilho(caFilho(dados, "EspelhoXML"), "NFSe"), "identificacaoNFSe");
      if (!id) continue;
      r.NumeroNota = caTexto(id, "numero");
      r.Link = core::replaceAll(caTexto(id, "linkImpressao"), "&amp;", "&");
      const std::string xml = documento(dados);
      TNotaFiscal* n = r.NumeroNota.empty() ? nullptr : notas.FindByNFSe(r.NumeroNota);
      if (!n) n = enviada;
      enviada = nullptr;
      if (n) {
        n->SetXmlNfse(xml);
      } else {
        notas.LoadFromString(xml);
        n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
      }
      if (n) SalvarXmlNfse(*n);
    }
    semNota();
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderISSCambe::TratarRetornoEmitir(TNFSeEmiteResponse& r) { TratarRetornoEspelhos(r, true); }

void TZAZiNFSeProviderISSCambe::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: return PrepararConsultaNFSeporFaixa(r);
    case TtpConsulta::tcPorCodigoVerificacao: return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    default: return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  }
}

void TZAZiNFSeProviderISSCambe::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  const std::string cmc =
      caElemento("dadosPrestador", caElemento("prestadorCMC", digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun)));
  const std::string inicio = caElemento("servicosTomados", "2");
  if (i.tpConsulta == TtpConsulta::tcPorFaixa) {
    if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X105", "Número Inicial da NFSe não informado.");
    if (core::trimControl(i.NumeroFinNFSe).empty()) return AdicionarErro(r, "X106", "Número Final da NFSe não informado.");
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    r.ArquivoEnvio = inicio +
                     caElemento("faixaNumero", caElemento("numeroInicial", pd::escapeXml(i.NumeroIniNFSe)) +
                                                   caElemento("numeroFinal", pd::escapeXml(i.NumeroFinNFSe)) +
                                                   caElemento("tipoFaixa", "1")) +
                     cmc;
    return;
  }
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  const bool ini = i.DataInicial > core::DateTime(), fim = i.DataFinal > core::DateTime();
  r.ArquivoEnvio = inicio +
                   (ini && fim ? caElemento("faixaData", caElemento("dataInicial", caData(i.DataInicial)) +
                                                             caElemento("dataFinal", caData(i.DataFinal)) +
                                                             caElemento("tipoFaixa", "1"))
                               : std::string()) +
                   cmc;
}

void TZAZiNFSeProviderISSCambe::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) { TratarRetornoEspelhos(r, false); }

std::string TZAZiNFSeProviderISSCambe::TipoPessoaToStr(TTipoPessoa t) const { return caCodigo(kCaTipoPessoa, t); }
TTipoPessoa TZAZiNFSeProviderISSCambe::StrToTipoPessoa(bool& ok, std::string_view s) const {
  return caValor(kCaTipoPessoa, ok, s);
}
std::string TZAZiNFSeProviderISSCambe::SituacaoTribToStr(TSituacaoTrib t) const { return caCodigo(kCaSituacaoTrib, t); }
TSituacaoTrib TZAZiNFSeProviderISSCambe::StrToSituacaoTrib(bool& ok, std::string_view s) const {
  return caValor(kCaSituacaoTrib, ok, s);
}

}  // namespace orvane::dfe::nfse

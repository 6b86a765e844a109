// PublicSoft (ABRASF 2.03 over REST): each service has its own "/api/..." path under the
// city's URL, the message alone is the POST body ("application/xml"; only the
// asynchronous batch with the XML declaration in front) and the credentials travel in
// headers: "codigoCidade" (the web-service password field holds the city code),
// "token" (the access key for the token request, the token obtained for every other
// call) and "producao" "true" in production only. Every message is signed.
//
// Answer chain: a text that is no XML, or an HTML page, becomes the one message of an
// "a" list; otherwise the base cleaning, the entities decoded, the declaration removed,
// the blanks between tags squeezed, line breaks cleaned and the known prefixes removed.
// The token answer's "Mensagem" is the token only when it is token-shaped and holds no
// "erro" in any letter case; otherwise its messages are the errors.
#include <cctype>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdP = orvane::platform::dfe;

std::string minusculasPublicSoft(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string escaparPublicSoft(const std::string& t) {
  std::string s;
  for (char c : t) s += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return s;
}

// The text of an HTML page: its tags dropped, its blanks squeezed.
std::string textoDaPaginaPublicSoft(const std::string& t) {
  std::string s;
  bool tag = false;
  for (char c : t) {
    if (c == '<') tag = true;
    else if (c == '>') {
      tag = false;
      s += ' ';
    } else if (!tag) s += c;
  }
  std::string r;
  for (char c : s) {
    const bool branco = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (branco && (r.empty() || r.back() == ' ')) continue;
    r += branco ? ' ' : c;
  }
  return core::trimControl(r);
}

std::string tratarRespostaPublicSoft(const std::string& t) {
  const std::string inicio = minusculasPublicSoft(core::trimControl(t).substr(0, 512));
  const bool html = inicio.find("<html") != std::string::npos || inicio.find("<!doctype html") != std::string::npos;
  if (t.find('<') == std::string::npos || t.find('>') == std::string::npos || html) {
    // The text is kept as the message, escaped so that the list stays a document.
    const std::string texto = html ? textoDaPaginaPublicSoft(t) : core::trimControl(t);
    return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" + escaparPublicSoft(texto) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
  }
  std::string s = tratamento::DecodificarEntidades(tratamento::CorpoSoap(t));
  s = tratamento::RemoverDeclaracao(s);
  for (std::string antes; antes != s;) {
    antes = s;
    s = tratamento::ApertarTags(s);
  }
  return tratamento::RemoverPrefixos(tratamento::Limpar(s));
}

// A token: printable, without blanks, of the characters bearer texts use.
bool pareceTokenPublicSoft(const std::string& t) {
  if (t.empty() || t.size() > 4096) return false;
  for (char c : t)
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::string("-._~+/=:").find(c) == std::string::npos) return false;
  return true;
}

pdP::XmlElement elementoPublicSoft(pdP::XmlElement e, const std::string& nome) {
  if (!e) return {};
  std::string n = e.name();
  if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
  if (core::equalsIgnoreCase(n, nome)) return e;
  for (pdP::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pdP::XmlElement x = elementoPublicSoft(c, nome)) return x;
  return {};
}

class TNFSeW_PublicSoft203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_PublicSoft203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrID = 1;
  }
};

class TZAZiNFSeXWebservicePublicSoft203 : public TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest> {
 public:
  using TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest>::TZAZiNFSeXWebserviceFamilia;

  // No message: the access key goes in the "token" header.
  std::string GerarToken(const std::string&, const std::string& msg) override {
    msgOrig_ = msg;
    return ExecutarRequisicao("", msg, "", {}, {});
  }

 protected:
  // The three headers in place of the base step: never an "Authorization".
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override {
    for (auto it = headers.begin(); it != headers.end();)
      it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    headers.emplace_back("codigoCidade", e.WSSenha);
    headers.emplace_back("token", metodo_ == TMetodo::tmGerarToken ? e.WSChaveAcesso : owner_.WebService.GerarToken.Token);
    IZAZiNFSeXProvider* p = owner_.Provider();
    if (p && p->ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao) headers.emplace_back("producao", "true");
  }
  std::string Mascarar(const std::string& texto) const override {
    std::string s = TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest>::Mascarar(texto);
    const std::string& token = owner_.WebService.GerarToken.Token;
    if (token.size() >= 4) s = core::replaceAll(std::move(s), token, "****");
    return s;
  }
};

class TZAZiNFSeProviderPublicSoft203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderPublicSoft203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaPublicSoft(), "TZAZiNFSeProviderPublicSoft203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.RequerChaveAcesso = true;
    g.Autenticacao.Credenciais = {credencial::Senha("Código da cidade"), credencial::ChaveAcesso("Token")};
    g.ServicosDisponibilizados.GerarToken = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigSchemas().Validar = false;
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_PublicSoft203>(*this, nfse);
  }

  // A batch's LoteRps carries no namespace of its own; it keeps its Id, which its
  // signature references. A single RPS keeps the layout's namespace on its message: the
  // RPS was signed in it, and without it the signature would no longer verify.
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    p.NameSpace2.clear();
    TZAZiNFSeProviderFamiliaV2::GerarMsgDadosEmitir(r, p);
  }

  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override {
    r.Clear();
    r.ArquivoEnvio.clear();
  }
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override {
    try {
      pdP::XmlDocument d = pdP::XmlDocument::parseUntrusted(r.ArquivoRetorno);
      pdP::XmlElement m = elementoPublicSoft(d.root(), "Mensagem");
      const std::string texto = m ? core::trimControl(m.text()) : std::string();
      if (minusculasPublicSoft(texto).find("erro") == std::string::npos && pareceTokenPublicSoft(texto)) {
        r.Token = texto;
      } else {
        ProcessarMensagemErros(d.root(), r, "ListaMensagemRetorno", "MensagemRetorno");
        if (r.Erros.Count() == 0)
          AdicionarErro(r, "X999", "Erro de Conexão: Resposta sem token: " + (texto.empty() ? r.ArquivoRetorno : texto));
      }
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
    r.Sucesso = r.Erros.Count() == 0;
  }

  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    std::string url = EnderecoDoServico(metodo);
    using M = TMetodo;
    static const struct {
      M metodo;
      const char* caminho;
    } kCaminhos[] = {{M::tmRecepcionar, "/api/enviar-lote-rps-envio"},
                     {M::tmTeste, "/api/enviar-lote-rps-envio"},
                     {M::tmRecepcionarSincrono, "/api/enviar-lote-rps-sincrono-envio"},
                     {M::tmGerar, "/api/gerar-nfse-envio"},
                     {M::tmConsultarLote, "/api/consultar-lote-rps-envio"},
                     {M::tmConsultarNFSePorRps, "/api/consultar-nfse-rps-envio"},
                     {M::tmConsultarNFSeServicoPrestado, "/api/consultar-nfse-servico-prestado-envio"},
                     {M::tmConsultarNFSeServicoTomado, "/api/consultar-nfse-servico-tomado-envio"},
                     {M::tmCancelarNFSe, "/api/cancelar-nfse-envio"},
                     {M::tmSubstituirNFSe, "/api/substituir-nfse-envio"},
                     {M::tmGerarToken, "/api/gerar-token"}};
    while (!url.empty() && url.back() == '/') url.pop_back();
    for (const auto& c : kCaminhos)
      if (c.metodo == metodo) url += c.caminho;
    return std::make_unique<TZAZiNFSeXWebservicePublicSoft203>(owner_, metodo, url, "application/xml",
                                                               FamiliaPublicSoft(), ServicoNamespace());
  }
};

}  // namespace

const TFamiliaSoap& FamiliaPublicSoft() {
  using M = TMetodo;
  auto o = [](M m, bool declaracao = false) {
    TOperacaoSoap op{m, "", TFormaCorpo::Direto, "", {}};
    op.comDeclaracao = declaracao;
    return op;
  };
  static const TFamiliaSoap f{"PublicSoft203",
                              false,
                              "",
                              {o(M::tmRecepcionar, true), o(M::tmRecepcionarSincrono), o(M::tmGerar),
                               o(M::tmConsultarLote), o(M::tmConsultarNFSePorRps), o(M::tmConsultarNFSeServicoPrestado),
                               o(M::tmConsultarNFSeServicoTomado), o(M::tmCancelarNFSe), o(M::tmSubstituirNFSe)},
                              {tratarRespostaPublicSoft}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPublicSoft203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPublicSoft203>(c);
}

}  // namespace orvane::dfe::nfse

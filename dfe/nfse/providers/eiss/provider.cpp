#include "dfe/nfse/providers/eiss/provider.h"
#include "dfe/common/json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/leitura_json.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/eiss/gravar_json.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
namespace pd = orvane::platform::dfe;

// The CNPJ (or CPF) as the layout wants it: its letters and digits, without the mask.
std::string cnpjSemMascara(const std::string& t) {
  std::string r;
  for (char c : t)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}


std::string eissMensagem(const json& o) {
  auto it = o.find("message");
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The "message" of a JSON answer as the one error.
void eissLerMensagem(const std::string& texto, TNFSeWebserviceResponse& r) {
  if (texto.empty() || texto.front() != '{') return;
  const json o = leitura::Json(texto);
  const std::string m = eissMensagem(o);
  if (!m.empty()) TZAZiNFSeXProvider::AdicionarErro(r, "X999", m);
}

}  // namespace

std::string RetirarQuebrasJson(const std::string& texto) {
  std::string t;
  for (char c : texto)
    if (c != '\r' && c != '\n' && c != '\t') t += c;
  for (const char* br : {"<br >", "<br>", "</br>"}) t = core::replaceAll(std::move(t), br, ";");
  for (const char* x : {"&#xD;", "&#xd;", "&#13;", "&amp;lt;", "&amp;gt;"}) t = core::replaceAll(std::move(t), x, "");
  return t;
}

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceeISS::GerarToken(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceeISS::Recepcionar(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceeISS::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta);
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  return CorrigirFechoJson(RetirarQuebrasJson(RetirarDeclaracaoXml(t)));
}

void TZAZiNFSeXWebserviceeISS::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  if (metodo_ == TMetodo::tmGerarToken) return;
  headers.emplace_back("Authorization", "Bearer " + owner_.WebService.GerarToken.Token);
  headers.emplace_back("Connection", "keep-alive");
  headers.emplace_back("Accept", "*/*");
}

bool TZAZiNFSeXWebserviceeISS::RespostaDeServico(const std::string& corpo) {
  const std::string t = core::trimControl(corpo);
  return !t.empty() && t.front() == '{';
}

std::string TZAZiNFSeXWebserviceeISS::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceRest::Mascarar(texto);
  // A bare-text token answer is the token itself.
  // (The token request itself is a JSON object.)
  const std::string limpo = core::trimControl(texto);
  if (metodo_ == TMetodo::tmGerarToken && !limpo.empty() && limpo.front() != '{') return "********";
  const std::string token = core::trimControl(owner_.WebService.GerarToken.Token);
  if (token.size() >= 3) t = core::replaceAll(std::move(t), token, "********");
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProvidereISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProvidereISS>(c);
}

void TZAZiNFSeProvidereISS::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  // The import answer carries no protocol: there is no batch to ask about afterwards.
  g.ConsultaLote = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = g.FormatoArqRecibo =
      g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso()};
  g.ServicosDisponibilizados.EnviarLoteAssincrono = true;
  g.ServicosDisponibilizados.GerarToken = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProvidereISS::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_eISS>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProvidereISS::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_eISS>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProvidereISS::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceeISS>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                    FpMimeType);
}

std::string TZAZiNFSeProvidereISS::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return RetirarDeclaracaoXml(t);
}

std::string TZAZiNFSeProvidereISS::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string&) {
  // The notes of the list, in order, one comma between two of them.
  std::string notas;
  TNotasFiscais& lista = owner_.NotasFiscais;
  for (std::size_t i = 0; i < lista.Count(); ++i) notas += (i ? "," : "") + lista[i].XmlRps;
  std::string corpo = "{\"Notas\":[" + notas + "]}";
  corpo.erase(std::remove_if(corpo.begin(), corpo.end(), [](char c) { return c == '\r' || c == '\n'; }), corpo.end());
  FpPath = "/Api/Importacao/NotaFiscal/Prestador";
  FpMimeType = "application/json";
  FpMethod = "POST";
  return pd::base64Encode(core::utf8ToCp1252(corpo));
}

void TZAZiNFSeProvidereISS::Emite() {
  // Without a token nothing is sent: one is asked for first.
  if (core::trimControl(owner_.WebService.GerarToken.Token).empty()) {
    GerarToken();
    const TNFSeGerarTokenResponse& t = owner_.WebService.GerarToken;
    if (core::trimControl(t.Token).empty()) {
      TNFSeEmiteResponse& r = owner_.WebService.Emite;
      r.Erros.Clear();
      r.Sucesso = false;
      std::string motivo;
      for (std::size_t i = 0; i < t.Erros.Count(); ++i) motivo += (motivo.empty() ? "" : "; ") + t.Erros[i].Descricao;
      AdicionarErro(r, "X999", "Não foi possível obter o token de acesso; o lote não foi enviado.", motivo);
      return;
    }
  }
  TZAZiNFSeProviderProprio::Emite();
}

void TZAZiNFSeProvidereISS::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    if (texto.front() != '{') {
      // Only a JSON object says the import was taken.
      AdicionarErro(r, "X201", "Resposta do webservice não pôde ser lida: não é um objeto JSON.",
                    "Consulte as notas antes de reenviar o lote.");
      return;
    }
    eissLerMensagem(texto, r);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProvidereISS::PrepararGerarToken(TNFSeGerarTokenResponse& r) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  ojson o = ojson::object();
  o["AccessKey"] = g.Emitente.WSChaveAcesso;
  o["Documento"] = cnpjSemMascara(g.Emitente.CNPJ);
  o["CodigoCidade"] = std::to_string(g.CodigoMunicipio());
  r.ArquivoEnvio = o.dump();
  FpPath = "/Api/Integracao/Token";
  FpMimeType = "application/json";
  FpMethod = "POST";
}

void TZAZiNFSeProvidereISS::TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) {
  try {
    const std::string texto = core::trimControl(r.ArquivoRetorno);
    if (texto.empty()) {
      AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    } else if (texto.front() != '{') {
      r.Token = texto;
    } else {
      const json o = leitura::Json(texto);
      const std::string m = eissMensagem(o);
      if (!m.empty()) AdicionarErro(r, "X999", m);
      else AdicionarErro(r, "X999", "Resposta do webservice sem o token de acesso.");
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse

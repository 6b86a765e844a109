#include "dfe/nfse/providers/bauhaus/provider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/bauhaus/gravar_json.h"
#include "dfe/nfse/providers/leitura_json.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;

std::string bhTexto(const json& o, const char* membro) {
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceBauhaus::GerarNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceBauhaus::TratarXmlRetornado(const std::string& resposta) {
  return CorrigirFechoJson(RetirarDeclaracaoXml(TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta)));
}

void TZAZiNFSeXWebserviceBauhaus::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  headers.emplace_back("Authorization", owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
}

bool TZAZiNFSeXWebserviceBauhaus::RespostaDeServico(const std::string& corpo) {
  const std::string t = core::trimControl(corpo);
  return !t.empty() && t.front() == '{';
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBauhaus(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBauhaus>(c);
}

void TZAZiNFSeProviderBauhaus::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = g.FormatoArqRecibo =
      g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.ServicosDisponibilizados.EnviarUnitario = true;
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

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderBauhaus::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Bauhaus>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderBauhaus::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Bauhaus>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderBauhaus::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceBauhaus>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                       "application/json");
}

void TZAZiNFSeProviderBauhaus::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const std::string serie = core::trimBlanks(notas[i].NFSe().IdentificacaoRps.Serie);
    if (!std::all_of(serie.begin(), serie.end(), [](char c) { return c >= '0' && c <= '9'; }))
      AdicionarErro(r, "X103", "Série do RPS inválida: \"" + serie + "\" (o provedor aceita apenas dígitos).");
  }
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderBauhaus::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return RetirarDeclaracaoXml(t);
}

std::string TZAZiNFSeProviderBauhaus::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  FpMethod = "POST";
  FpPath.clear();
  return rpsDoLote;
}

void TZAZiNFSeProviderBauhaus::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  const json o = json::parse(texto);
  if (!o.is_object()) throw EZAZiDFeException("Resposta do webservice não é um objeto JSON.");
  try {
    LerMensagemJson(texto, r);
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    auto d = o.find("DadosNfse");
    if (d == o.end() || !d->is_object()) {
      // Neither the NFS-e nor a message: nothing says the note was issued.
      r.Sucesso = false;
      AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.", "Consulte o RPS antes de reenviar.");
      return;
    }
    r.NumeroNota = bhTexto(*d, "Numero");
    const std::string mensagem = bhTexto(*d, "Mensagem");
    AvisoAmbienteTeste(mensagem, mensagem, r);
  } catch (const std::exception& e) {
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse

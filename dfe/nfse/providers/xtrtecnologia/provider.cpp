#include "dfe/nfse/providers/xtrtecnologia/provider.h"
#include "dfe/common/json.h"


#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/leitura_json.h"
#include "dfe/nfse/providers/xtrtecnologia/gravar_json.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;

std::string xtrTexto(const json& o, const char* membro) {
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

struct XtrTributacao {
  TTipoTributacaoRPS valor;
  const char* codigo;
};
const XtrTributacao kXtrTributacao[] = {{TTipoTributacaoRPS::ttTribnoMun, "1"},
                                        {TTipoTributacaoRPS::ttTribforaMun, "2"},
                                        {TTipoTributacaoRPS::ttTribnoMunIsento, "3"},
                                        {TTipoTributacaoRPS::ttTribforaMunIsento, "4"}};

}  // namespace

void LerMensagemDadosJson(const std::string& respostaJson, TNFSeWebserviceResponse& r) {
  const json o = leitura::Json(respostaJson, false);
  if (!o.is_object()) return;
  const std::string codigo = core::trimBlanks(xtrTexto(o, "message")), texto = core::trimBlanks(xtrTexto(o, "dados"));
  if (codigo.empty() && texto.empty()) return;
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = codigo;
  e.Descricao = texto;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderXTRTecnologia(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderXTRTecnologia>(c);
}

void TZAZiNFSeProviderXTRTecnologia::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  ConfiguracaoJson();
  TConfigGeral& g = ConfigGeral();
  g.DetalharServico = true;
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::ChaveAcesso("Token")};
  g.ServicosDisponibilizados.EnviarUnitario = true;
  g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
  FpRespostaInvalidaEmErro = true;
  FpSalvarXmlCompactado = false;
  FpDigitosNumeroCancelado = 18;
}

std::string TZAZiNFSeProviderXTRTecnologia::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const {
  for (const XtrTributacao& x : kXtrTributacao)
    if (x.valor == t) return x.codigo;
  return {};
}

TTipoTributacaoRPS TZAZiNFSeProviderXTRTecnologia::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  for (const XtrTributacao& x : kXtrTributacao)
    if (s == x.codigo) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return TTipoTributacaoRPS::ttTribnoMun;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderXTRTecnologia::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_XTRTecnologia>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderXTRTecnologia::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_XTRTecnologia>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderXTRTecnologia::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceXTRTecnologia>(owner_, metodo, EnderecoDoServico(metodo) + FpPath,
                                                             FpMethod, "application/json");
}

void TZAZiNFSeProviderXTRTecnologia::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // More notes than one are refused by the base, before anything else.
  if (notas.Count() <= 1)
    for (std::size_t i = 0; i < notas.Count(); ++i)
      if (notas[i].NFSe().Competencia.isEmpty() || notas[i].NFSe().Competencia.civil().year <= 1899)
        AdicionarErro(r, "X131", "Data de Competencia não informada.");
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderXTRTecnologia::GerarRps(TNotaFiscal& nota) { return RpsEmUmaLinha(nota); }

std::string TZAZiNFSeProviderXTRTecnologia::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) {
  r.ArquivoEnvio = rpsDoLote;
  return TZAZiNFSeProviderBauhaus::GerarMsgDadosEmitir(r, rpsDoLote);
}

void TZAZiNFSeProviderXTRTecnologia::LerMensagensRetorno(const std::string& texto, TNFSeWebserviceResponse& r) {
  LerMensagemDadosJson(texto, r);
}

}  // namespace orvane::dfe::nfse

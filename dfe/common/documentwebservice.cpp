#include "dfe/common/documentwebservice.h"

#include "dfe/common/distdfe.h"
#include "dfe/common/documentcomponent.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

DocumentWebService::DocumentWebService(DocumentComponent& owner, const char* cabecalho, const char* corpo)
    : TDFeWebService(owner), doc_(owner) {
  HeaderElement = cabecalho;
  BodyElement = corpo;
}

void DocumentWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  doc_.DefinirStatusCodigo(CodigoDoStatus());
}

void DocumentWebService::EncerrarServico() { doc_.DefinirStatusCodigo(0); }

std::string DocumentWebService::UrlBaseWsdl() { return std::string(doc_.Familia().nameSpace) + "/wsdl/"; }

std::string DocumentWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.empty()) VersaoServico = VersaoDoLayout();
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void DocumentWebService::DefinirServicoPadrao(const std::string& servico, const std::string& acao) {
  Servico = UrlBaseWsdl() + servico;
  SoapAction = Servico + acao;
}

std::string DocumentWebService::AtributoNamespace() const {
  return std::string("xmlns=\"") + doc_.Familia().nameSpace + "\"";
}

TWebServicesConf& DocumentWebService::WS() { return doc_.Ajustes().WebServices; }

void DocumentWebService::LerResposta(std::initializer_list<std::string_view> elementos, const char*) {
  LerResultado(elementos);
  ExigirResposta();
}

std::string DocumentWebService::ConferirEvento(const std::string& pedido, const std::filesystem::path& schemaPedido,
                                              bool detalhe, const std::filesystem::path& schemaDetalhe) {
  namespace pd = platform::dfe;
  if (schemaPedido.empty()) return "schema do evento não encontrado na pasta de schemas";
  if (pd::SchemaCheck c = doc_.Schema(schemaPedido)->validate(pedido); !c.valid) return c.message;
  if (!detalhe) return {};
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(pedido);
  pd::XmlElement det = doc.root().find("detEvento");
  pd::XmlElement grupo = det ? det.firstChild() : pd::XmlElement();
  std::error_code ec;
  if (!grupo) return "detEvento sem o grupo do evento";
  if (!std::filesystem::is_regular_file(schemaDetalhe, ec))
    return "schema " + schemaDetalhe.filename().string() + " não encontrado";
  if (pd::SchemaCheck c = doc_.Schema(schemaDetalhe)->validate(grupo.standaloneXml()); !c.valid) return c.message;
  return {};
}

std::string LogDaRecepcao(const std::string& versao, TZAZiTipoAmbiente tpAmb, const std::string& verAplic, int cStat,
                          const std::string& xMotivo, int cUF, core::DateTime recebimento, const char* chave,
                          const std::string& valorChave) {
  return LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(tpAmb)}, {"Versão Aplicativo", verAplic},
                      {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}, {"UF", CUFtoUF(cUF)},
                      {"dhRecbto", DataHoraLog(recebimento)}, {chave, valorChave}});
}

std::string LogDoEvento(const std::string& versao, TZAZiTipoAmbiente tpAmb, const std::string& verAplic, int cStat,
                        const std::string& xMotivo, core::DateTime registro) {
  std::string t = LinhasDeLog({{"Versão Layout", versao}, {"Ambiente", tpAmbToStr(tpAmb)}, {"Versão Aplicativo", verAplic},
                               {"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}});
  if (!registro.isEmpty()) t += LinhasDeLog({{"Recebimento", DataHoraLog(registro)}});
  return t;
}

std::string LinhasDaDistribuicao(const TRetDistDFeInt& r) {
  return LinhasDeLog({{"Versão Layout", r.versao}, {"Ambiente", tpAmbToStr(r.tpAmb)}, {"Versão Aplicativo", r.verAplic},
                      {"Status Código", std::to_string(r.cStat)}, {"Status Descrição", r.xMotivo},
                      {"Resposta", DataHoraLog(r.dhResp)}, {"Último NSU", r.ultNSU}, {"Máximo NSU", r.maxNSU}});
}

std::string FalhaDaDistribuicao() { return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente."; }

std::string GzipDoLayout(std::string_view data) {
  std::string out;
  try {
    out = platform::dfe::gzipCompress(data);
  } catch (const platform::dfe::DfeError& e) {
    throw EZAZiDFeException(e.what());
  }
  // The header's extra flags, which name the compression level: the layouts ask for 0.
  if (out.size() > 8) out[8] = 0;
  return out;
}

std::string LinhasDeLog(std::initializer_list<std::pair<const char*, std::string>> linhas) {
  std::string t;
  for (const auto& [rotulo, valor] : linhas) t += std::string(rotulo) + ": " + valor + " \r\n";
  return t;
}

}  // namespace orvane::dfe

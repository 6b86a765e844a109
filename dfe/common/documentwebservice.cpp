#include "dfe/common/documentwebservice.h"

#include "dfe/common/documentcomponent.h"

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

std::string LinhasDeLog(std::initializer_list<std::pair<const char*, std::string>> linhas) {
  std::string t;
  for (const auto& [rotulo, valor] : linhas) t += std::string(rotulo) + ": " + valor + " \r\n";
  return t;
}

}  // namespace orvane::dfe

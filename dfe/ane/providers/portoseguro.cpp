#include "dfe/ane/providers/portoseguro.h"

#include "dfe/ane/component.h"
#include "dfe/ane/providers/elt.h"
#include "dfe/ane/webservices/leitores.h"

namespace orvane::dfe::ane {

void TZAZiANeProviderPortoSeguro::SetupConfig() {
  TZAZiANeProviderProprio::SetupConfig();
  ConfigSchemas.Enviar = "ANe.xsd";
  ConfigSchemas.Consultar = "***";
  ConfigSchemas.Validar = false;
}

std::unique_ptr<TZAZiANeWebservice> TZAZiANeProviderPortoSeguro::NewServiceClient(TMetodo metodo) {
  auto c = std::make_unique<TZAZiANeWebservicePortoSeguro>(owner_, metodo, ServiceUrlExigida(metodo) + caminho_,
                                                           metodoHttp_, "application/json");
  c->Documento = documento_;
  return c;
}

void TZAZiANeProviderPortoSeguro::PrepareSend(TANeEnviarResponse& resposta) {
  const TANe& ane = owner_.Documentos[0].ANe;
  documento_ = ane.xmlDFe;
  // Prepared as ELT's, though the REST call sends no header.
  ConfigMsgDados.DadosCabecalho = TZAZiANeProviderELT::Cabecalho(ane);
  resposta.ArquivoEnvio = TZAZiANeProviderELT::FileByteStream(ane.xmlDFe);
  caminho_.clear();
  metodoHttp_ = "POST";
}

void TZAZiANeProviderPortoSeguro::ReadSendAnswer(TANeEnviarResponse& resposta) {
  LerRespostaELT(resposta, owner_.Documentos.Count() ? ChaveDoDocumento(owner_.Documentos[0].ANe.xmlDFe) : std::string());
}

void TZAZiANeProviderPortoSeguro::PrepareQuery(TANeConsultarResponse& resposta) {
  // The key goes into the address: the 44 digits of an access key and nothing else.
  const std::string& chave = resposta.Chave;
  if (chave.empty()) {
    resposta.AdicionarErro("X126", "Chave do DFe não informada.");
    return;
  }
  if (chave.size() != 44 || SoDigitos(chave) != chave) {
    resposta.AdicionarErro("X126", "Chave do DFe inválida: deve ter 44 dígitos.");
    return;
  }
  caminho_ = "?out=json&download=1&chave[]=" + chave;
  resposta.ArquivoEnvio = caminho_;
  metodoHttp_ = "GET";
}

std::string TZAZiANeWebservicePortoSeguro::Enviar(const std::string& cabecalho, const std::string& msg) {
  const std::string ns = kNameSpaceELT;
  mensagemOriginal_ = "<ANe xmlns:tem=\"" + ns + "\">" + Documento + "</ANe>";
  return RunService(ns + "IELTAverbaService/FileUpload", "<tem:RemoteFileInfo>" + msg + "</tem:RemoteFileInfo>",
                    {"xmlns:tem=\"" + ns + "\""}, {""}, cabecalho);
}

std::string TZAZiANeWebservicePortoSeguro::Consultar(const std::string&, const std::string& msg) {
  mensagemOriginal_ = msg;
  return RunService({}, msg, {}, {});
}

}  // namespace orvane::dfe::ane

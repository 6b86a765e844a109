#include "dfe/ane/providers/elt.h"

#include "dfe/ane/component.h"
#include "dfe/ane/webservices/leitores.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;

std::string TZAZiANeProviderELT::Cabecalho(const TANe& ane) {
  return "<tem:Length>" + std::to_string(ane.xmlDFe.size()) + "</tem:Length>" + "<tem:FileName>" +
         pd::escapeXml(ane.NomeArq) + "</tem:FileName>" + "<tem:CNPJ>" + pd::escapeXml(ane.CNPJ) + "</tem:CNPJ>";
}

std::string TZAZiANeProviderELT::FileByteStream(const std::string& xml) {
  return "<tem:FileByteStream>" + pd::base64Encode(xml) + "</tem:FileByteStream>";
}

void TZAZiANeProviderELT::ReadSendAnswer(TANeEnviarResponse& resposta) {
  LerRespostaELT(resposta, owner_.Documentos.Count() ? ChaveDoDocumento(owner_.Documentos[0].ANe.xmlDFe) : std::string());
}

void TZAZiANeProviderELT::SetupConfig() {
  TZAZiANeProviderProprio::SetupConfig();
  ConfigSchemas.Enviar = "ANe.xsd";
  ConfigSchemas.Consultar = "***";
  ConfigSchemas.Validar = false;
}

std::unique_ptr<TZAZiANeWebservice> TZAZiANeProviderELT::NewServiceClient(TMetodo metodo) {
  auto c = std::make_unique<TZAZiANeWebserviceELT>(owner_, metodo, ServiceUrlExigida(metodo), "POST", "text/xml");
  c->Documento = documento_;
  return c;
}

void TZAZiANeProviderELT::PrepareSend(TANeEnviarResponse& resposta) {
  const TANe& ane = owner_.Documentos[0].ANe;
  documento_ = ane.xmlDFe;
  ConfigMsgDados.DadosCabecalho = Cabecalho(ane);
  resposta.ArquivoEnvio = FileByteStream(ane.xmlDFe);
}

std::string TZAZiANeWebserviceELT::Enviar(const std::string& cabecalho, const std::string& msg) {
  const std::string ns = kNameSpaceELT;
  mensagemOriginal_ = "<ANe xmlns:tem=\"" + ns + "\">" + Documento + "</ANe>";
  return RunService(ns + "IELTAverbaService/FileUpload", "<tem:RemoteFileInfo>" + msg + "</tem:RemoteFileInfo>",
                    {"xmlns:tem=\"" + ns + "\""}, {""}, cabecalho);
}

}  // namespace orvane::dfe::ane

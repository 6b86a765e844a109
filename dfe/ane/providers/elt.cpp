#include "dfe/ane/providers/elt.h"

#include "dfe/ane/component.h"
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

void TZAZiANeProviderELT::LerCodigo(const pd::XmlElement& no, TANeWebserviceResponse& resposta) {
  if (!no) return;
  std::string codigo = TextoFilho(no, "Codigo"), texto = TextoFilho(no, "Resultado");
  if (codigo == "1") resposta.AdicionarAlerta(codigo, texto);
  else if (codigo == "3" || codigo == "7") resposta.AdicionarErro(codigo, texto);
}

void TZAZiANeProviderELT::LerResposta(TANeEnviarResponse& resposta) {
  if (resposta.ArquivoRetorno.empty()) {
    resposta.AdicionarErro("X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(resposta.ArquivoRetorno);
    pd::XmlElement raiz = doc.root();
    LerCodigo(raiz, resposta);
    resposta.Sucesso = resposta.Erros.Count() == 0;
    resposta.CNPJCliente = TextoFilho(raiz, "CNPJ");
    resposta.CTe = TextoFilho(raiz, "CTE");
    resposta.DataHora = DataHoraFilho(raiz, "DataHora");
    resposta.Protocolo = TextoFilho(raiz, "Protocolo");
    resposta.Status = TextoFilho(raiz, "status");
  } catch (const std::exception& e) {
    resposta.Sucesso = false;
    resposta.AdicionarErro("X999", std::string("Erro de Conexão: ") + e.what());
  }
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

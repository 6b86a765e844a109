/*
 * Builds, sends and reads one admCscNFCe request. The same message object yields two texts, the
 * real one for the wire and a masked one for the files, so the message has to be built before the
 * request is saved. The parsed answer is kept in an object that Clear and TratarResposta replace,
 * and the log text is read from it.
 */
#include "dfe/nfe/webservices/admcscnfce.h"

#include "dfe/nfe/component.h"

namespace orvane::dfe::nfe {

// Clear also creates retorno_, so retAdmCSCNFCe() has an object to refer to before the first
// answer arrives.
TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZAZiNFe& owner) : TNFeWebService(owner) { Clear(); }
TAdministrarCSCNFCe::~TAdministrarCSCNFCe() = default;

// The request fields (RaizCNPJ, indOP, idCsc, codigoCsc) keep their values here; only the results
// and the service's own settings are reset.
void TAdministrarCSCNFCe::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stAdmCSCNFCe;
  Layout = TLayOut::LayAdministrarCSCNFCe;
  ArqEnv = "ped-csc";
  ArqResp = "csc";
  retorno_ = std::make_unique<TRetAdmCSCNFCe>();
  dadosMascarados_.clear();
}

void TAdministrarCSCNFCe::PrepararServico() {
  TNFeWebService::PrepararServico();
  // This service keeps its SOAP header in every layout.
  HeaderElement = "nfeCabecMsg";
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
  Servico = UrlBaseWsdl() + "CscNFCe";
  SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe m;
  m.Versao = VersaoServico;
  m.tpAmb = Cfg().WebServices.Ambiente;
  m.raizCNPJ = RaizCNPJ;
  m.indOP = indOP;
  m.idCsc = idCsc;
  m.codigoCsc = codigoCsc;
  DadosMsg = m.GerarXML();
  dadosMascarados_ = m.GerarXMLMascarado();
}

void TAdministrarCSCNFCe::GravarPedido() {
  bool dados = nfe_.ConfGeral().Salvar, soap = nfe_.ConfWebServices().Salvar;
  if (!dados && !soap) return;
  std::string prefixo = PrefixoArquivo();
  if (dados) nfe_.Gravar(prefixo + "-" + ArqEnv + ".xml", dadosMascarados_);
  if (soap) {
    // The masking is done on a local copy, so EnvelopeSoap itself keeps the real code.
    std::string envelope = EnvelopeSoap;
    std::size_t p = envelope.find(DadosMsg);
    if (p != std::string::npos) envelope.replace(p, DadosMsg.size(), dadosMascarados_);
    nfe_.Gravar(prefixo + "-" + ArqEnv + "-soap.xml", envelope);
  }
}

void TAdministrarCSCNFCe::GravarResposta() {
  bool dados = nfe_.ConfGeral().Salvar, soap = nfe_.ConfWebServices().Salvar;
  if (!dados && !soap) return;
  std::string prefixo = PrefixoArquivo();
  if (dados) nfe_.Gravar(prefixo + "-" + ArqResp + ".xml", TRetAdmCSCNFCe::MascararCSC(RetWS));
  if (soap) nfe_.Gravar(prefixo + "-" + ArqResp + "-soap.xml", TRetAdmCSCNFCe::MascararCSC(RetornoWS));
}

bool TAdministrarCSCNFCe::TratarResposta() {
  LerResultado({"admCscNFCeResult"});
  ExigirResposta();
  // A new object for each answer, so that no field of an earlier one shows through where this one
  // is silent.
  retorno_ = std::make_unique<TRetAdmCSCNFCe>();
  retorno_->XmlRetorno = RetWS;
  // A listing read in part would pass for the issuer's whole set of codes.
  if (!retorno_->LerXml())
    throw EZAZiDFeException("Não foi possível ler a resposta da administração do CSC (retAdmCscNFCe): " +
                            retorno_->Erro);
  Msg = retorno_->xMotivo;
  return retorno_->cStat >= 150 && retorno_->cStat <= 153;
}

std::string TAdministrarCSCNFCe::TextoDeLog() {
  return "Versão Layout: " + retorno_->versao + " \r\nAmbiente: " + tpAmbToStr(retorno_->tpAmb) +
         " \r\nStatus Código: " + std::to_string(retorno_->cStat) + " \r\nStatus Descrição: " + retorno_->xMotivo +
         " \r\n";
}

std::string TAdministrarCSCNFCe::TextoDeFalha(const std::exception&) {
  return "WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace orvane::dfe::nfe

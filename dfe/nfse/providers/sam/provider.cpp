#include "dfe/nfse/providers/sam/provider.h"

#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

std::string TZAZiNFSeXWebserviceSam::GetSoapActionBase() { return "https://www.sam.com.br/issqn/wservice/"; }

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSam(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSam>(c); }
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSam101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSam101>(c);
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSam::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Sam>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSam::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Sam>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSam::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceSam>(owner_, metodo, UrlWebFisco(metodo), "POST", "text/xml");
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSam101::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Sam101>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSam101::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Sam101>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSam101::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceSam101>(owner_, metodo, UrlWebFisco(metodo), "POST", "text/xml");
}

}  // namespace orvane::dfe::nfse

/*
 * Turns the WebFisco machinery into its two PriMax variants. A factory function creates the
 * provider for the component it is given, and that provider hands out the matching XML writer, XML
 * reader and service client through its overrides. The client works out its action base whenever
 * it is asked, from the settings of the provider its component holds, so nothing is cached here.
 */
#include "dfe/nfse/providers/primax/provider.h"

#include "core/text.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

namespace {
constexpr const char* kBasePriMax = "https://www.primax.com.br/issqn/wservice/";
}  // namespace

std::string TZAZiNFSeXWebservicePriMax::GetSoapActionBase() {
  IZAZiNFSeXProvider* p = owner_.Provider();
  if (!p) return kBasePriMax;
  const TConfigWebServices& w = p->ConfigWebServices();
  const std::string& s = Producao() ? w.Producao.SoapAction : w.Homologacao.SoapAction;
  // The test runs on the trimmed text, so a setting that trims to nothing falls back to the fixed
  // base just as an empty one does.
  return core::trimControl(s).empty() ? std::string(kBasePriMax) : core::trimControl(s);
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPriMax(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPriMax>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPriMax101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPriMax101>(c);
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderPriMax::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_PriMax>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderPriMax::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_PriMax>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderPriMax::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebservicePriMax>(owner_, metodo, UrlWebFisco(metodo), "POST", "text/xml");
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderPriMax101::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_PriMax101>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderPriMax101::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_PriMax101>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderPriMax101::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebservicePrimax101>(owner_, metodo, UrlWebFisco(metodo), "POST", "text/xml");
}

}  // namespace orvane::dfe::nfse

#include "dfe/nfse/providers/rlz/apipropria.h"

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_RLZAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_RLZAPIPropria"; }
};

class TNFSeR_RLZAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_RLZAPIPropria"; }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderRLZAPIPropria>(c);
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderRLZAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_RLZAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderRLZAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_RLZAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderRLZAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  return std::make_unique<TZAZiNFSeXWebserviceRLZAPIPropria>(owner_, metodo, url + FPath, FMethod, "application/json");
}

}  // namespace orvane::dfe::nfse

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"

// The provider factory: the decision table (provider, version, APIPropria) -> provider
// class is data; the provider families register the classes they build under those
// names. A class of the table that no family has registered yet gives no provider.
namespace orvane::dfe::nfse {

class TZAZiNFSeXProviderManager {
 public:
  using Criador = std::function<std::shared_ptr<TZAZiNFSeXProvider>(TZAZiNFSeX&)>;

  // The class the table names for that choice; empty when it names none.
  static std::string ClasseDoProvedor(TnfseProvedor provedor, TVersaoNFSe versao, bool apiPropria);
  // A new configured provider for the component's settings, or none.
  static IZAZiNFSeXProviderPtr GetProvider(TZAZiNFSeX& componente);
  // Called by each provider family for each class it builds.
  static void Registrar(const std::string& classe, Criador criador);
};

}  // namespace orvane::dfe::nfse

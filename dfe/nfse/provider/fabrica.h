#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  // The providers the table names a registered class for, in the table's order.
  static std::vector<TnfseProvedor> Provedores();
  // The layout versions of the provider's own classes ("2.04"): those the table names,
  // and for a class of every version the one its name carries (1.00 without one).
  // The variants on the national layout (APIPropria) follow the city's switches.
  static std::vector<std::string> Versoes(TnfseProvedor provedor);
};

}  // namespace orvane::dfe::nfse

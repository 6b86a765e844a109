#pragma once
#include <memory>

#include "dfe/nfe/webservices/statusservico.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// The one object through which the NF-e component reaches the authority: one instance
// of every service for the component's lifetime, each keeping its results until its
// next call.
class TWebServices {
 public:
  explicit TWebServices(TZAZiNFe& owner);
  ~TWebServices();
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  TZAZiNFe& ZAZiNFe;
  TNFeStatusServico StatusServico;
  TNFeEnvioWebService EnvioWebService;
};

}  // namespace orvane::dfe::nfe

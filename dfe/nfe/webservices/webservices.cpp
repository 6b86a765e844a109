#include "dfe/nfe/webservices/webservices.h"

#include "dfe/nfe/component.h"

namespace orvane::dfe::nfe {

TWebServices::TWebServices(TZAZiNFe& owner) : ZAZiNFe(owner), StatusServico(owner), EnvioWebService(owner) {}
TWebServices::~TWebServices() = default;

}  // namespace orvane::dfe::nfe

#pragma once
// The Siappa RPS: one flat "Sdt_ws_001_in_gera_nfse_token" record with the provider's
// registration sequence, CNPJ, web-service password and token, the taker, the service
// and the execution option ("T" homologation, "D" production).
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Siappa : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Siappa"; }
};

// The execution option of an environment.
std::string SiappaOpcaoExecucao(TZAZiTipoAmbiente ambiente);

}  // namespace orvane::dfe::nfse

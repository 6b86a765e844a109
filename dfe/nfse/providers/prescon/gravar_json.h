#pragma once
// The Prescon RPS: a JSON array of one object of 46 members, always written, in the
// layout's order (strings and numbers as the layout types them).
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Prescon : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Prescon"; }
  std::string GerarJsonNota();
};

}  // namespace orvane::dfe::nfse

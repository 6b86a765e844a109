#pragma once
// The Bauhaus RPS: one compact JSON object {"DadosNota":{...}}, its members always
// written and in the municipal system's order. The text goes in ConteudoTxt.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Bauhaus : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  std::string NomeClasse() const override { return "TNFSeW_Bauhaus"; }
  bool GerarXml() override;
};

}  // namespace orvane::dfe::nfse

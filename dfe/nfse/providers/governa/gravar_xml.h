#pragma once
// The Governa RPS: "tcRps" > "tcInfRps" with the short "ts" names, decimals with a
// comma; the tax regime decides between the regime, form, dates and place elements and
// the fixed form "11" with the kind of collection; versions 1.00 and 1.01 order the
// dates differently.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Governa : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Governa"; }

 protected:
  XmlElement GerarInfRps();
  XmlElement GerarItensRps();
};

}  // namespace orvane::dfe::nfse

#pragma once
// The RPS of the SmarAPD own layout: one flat, lower-case "nfd" element with the taker,
// the instalments ("tbfatura"), the items ("tbservico"), comma decimals and
// "DD/MM/YYYY" dates.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_SmarAPD : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_SmarAPD"; }

 protected:
  XmlElement GerarTbFatura();
  XmlElement GerarTbServico();
};

}  // namespace orvane::dfe::nfse

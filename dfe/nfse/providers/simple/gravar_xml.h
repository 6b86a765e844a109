#pragma once
// The Simple "Nota" of one RPS: the receipt, the taker group, the federal values, the
// service items and the observation in slices of 100 characters.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Simple : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Simple"; }

 private:
  void GerarTomador(XmlElement raiz);
  void GerarItens(XmlElement raiz);
};

}  // namespace orvane::dfe::nfse

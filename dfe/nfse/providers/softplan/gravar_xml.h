#pragma once
// The SoftPlan "xmlProcessamentoNfpse" (or "xmlProcessamentoNfpseSubstituta" when the
// note replaces an issued NFS-e): elements in alphabetical order, the item rates as
// fractions with four places.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_SoftPlan : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_SoftPlan"; }

 private:
  bool GerarXmlRps();
  bool GerarXmlSubstituta();
  void GerarItensServico(XmlElement raiz, bool curto);
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the SoftPlan "xmlNfpse" (the issued NFS-e) and an RPS document read back.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_SoftPlan : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_SoftPlan"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 private:
  void LerItensServico(XmlElement raiz);
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

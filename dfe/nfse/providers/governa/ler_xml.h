#pragma once
// Reads a Governa "tcRps" (the writer's) or an NFS-e ("Nfse" with its own short names)
// into the document, deriving the totals the documents do not carry.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Governa : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Governa"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  void LerItensRps(XmlElement inf);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the returned Simple "Nota" into the document; an RPS text leaves it as it is.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Simple : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Simple"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 private:
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

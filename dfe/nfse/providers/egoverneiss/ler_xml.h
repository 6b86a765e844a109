#pragma once
// Reads an eGoverneISS note object back into the document (the note, the place of
// service into the provider's address, the taker); any other document is an NFS-e, of
// which only the link is taken. The kind is the root element's local name.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_eGoverneISS : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_eGoverneISS"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 private:
  void LerTomador(XmlElement raiz);
  void LerEnderecoTomador(XmlElement tomador);
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the SmarAPD own layout: the "nfd" RPS as the writer wrote it, or the NFS-e the
// service returns ("nfdok" > "NewDataSet" > "NOTA_FISCAL", with its "ITENS").
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_SmarAPD : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_SmarAPD"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  void LerItens(XmlElement nota);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads a Siappa NFS-e ("NFS_E_XML": "cabecalho" and the record "Reg_NFS_E" of
// "Detalhes_NFS_e"); the RPS record is not read back.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Siappa : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Siappa"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  void LerTomador(XmlElement reg);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

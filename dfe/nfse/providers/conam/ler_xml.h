#pragma once
// Reads a Conam "Reg20Item": the RPS the writer made, or the NFS-e of the batch query
// ("Reg20" > "Reg20Item" with the note's number, code and state), with its "Reg30" taxes.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Conam : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Conam"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);
  // The INI interchange: "TipoXML" "NFSE" (exact case) reads an NFS-e, anything else an
  // RPS; the RPS also takes the IBS/CBS sections the base reads.
  bool LerIni() override;

 protected:
  void LerReg30(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads an AssessorPublico "NOTA": the RPS the writer made (also inside "NOTAS") or an
// NFS-e of the query answers, told apart by the elements of the "NOTA" itself (an NFS-e
// carries its number "COD", its code "RPS" or the provider's "PRESTCPFCNPJ").
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_AssessorPublico : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  // The INI interchange text of an RPS, or of an NFS-e when "TipoXML" is "NFSE".
  bool LerIni() override;
  std::string NomeClasse() const override { return "TNFSeR_AssessorPublico"; }
  bool LerXmlNfse(XmlElement no);
  bool LerXmlRps(XmlElement no);

 protected:
  void LerCancelamento(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

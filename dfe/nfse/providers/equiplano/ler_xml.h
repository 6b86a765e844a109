#pragma once
// Reads an Equiplano RPS ("rps") or NFS-e document into the document model: the NFS-e
// the service returned ("nfse", also inside a "compNfse" or a listed "nfse"), with its
// number, verification code, emission time and cancellation, and the RPS data under
// it. The service list replaces the stated totals by the items' sums.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Equiplano : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Equiplano"; }
  bool LerXmlNfse(XmlElement no);
  bool LerXmlRps(XmlElement no);

 protected:
  void LerTomador(XmlElement no);
  void LerPrestador(XmlElement no);
  void LerListaServicos(XmlElement no);
  void LerRetencoes(XmlElement no);
  void LerCancelamento(XmlElement no);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse

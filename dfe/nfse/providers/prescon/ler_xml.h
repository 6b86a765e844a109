#pragma once
// Reads the Prescon NFS-e page (the XML of "NfeCabecario" or "NfeCabecalho", the
// provider, the taker, the service details and the totals).
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Prescon : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Prescon"; }
  bool LerXmlNfse(XmlElement raiz);
  // "2.5%" or "2,5" as 2.5; 0 when it is no number.
  // The rate with or without "%"; empty reads 0, a text that is no number raises.
  static double AliquotaPrescon(const std::string& texto);

 private:
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the Infisc own layout (1.00 and 1.01) in one pass: the "NFS-e" element (or
// "infNFSe") with its identification, parties, items, totals, expenses, carrier,
// instalments and additional information.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_Infisc : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_Infisc"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz) { return LerXmlNfse(raiz); }

 protected:
  void LerIdentificacao(XmlElement no);
  void LerPrestador(XmlElement no);
  void LerTomador(XmlElement no);
  void LerEndereco(XmlElement no, TEndereco& e);
  void LerItens(XmlElement no);
  void LerTotal(XmlElement no);
  void LerResto(XmlElement no);
};

}  // namespace orvane::dfe::nfse

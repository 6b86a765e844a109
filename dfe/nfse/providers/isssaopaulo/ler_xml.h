#pragma once
// Reads the São Paulo layout into the document model: an "RPS" as the writer wrote it
// (the rate kept as the fraction written) or an "NFe" the municipality returned (the
// rate made a percentage, "C" marking it cancelled with its date). The layout's "|"
// line breaks become CR LF.
#include <string>

#include "dfe/common/component.h"
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSSaoPaulo : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSSaoPaulo"; }
  bool LerXmlRps(XmlElement raiz);
  bool LerXmlNfse(XmlElement raiz);
  TRelogioDFe Relogio;

 protected:
  void LerChaveRPS(XmlElement raiz);
  void LerChaveNFe(XmlElement raiz);
  void LerCPFCNPJPrestador(XmlElement raiz);
  void LerCPFCNPJTomador(XmlElement raiz);
  void LerCPFCNPJIntermediario(XmlElement raiz);
  void LerEnderecoPrestador(XmlElement raiz);
  void LerEnderecoTomador(XmlElement raiz);
  void LerRetornoComplementarIBSCBS(XmlElement raiz);

 private:
  void lerEndereco(XmlElement no, TEndereco& e);
  void lerIBSCBS(XmlElement raiz);
  void valoresDerivados();
  std::string discriminacao(XmlElement raiz) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

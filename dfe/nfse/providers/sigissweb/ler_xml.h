#pragma once
// Reads the SigISSWeb "notafiscal": an RPS, or an NFS-e when it carries "numero_nf".
// The NFS-e amounts are read as cents (the digits of the text over 100, so "1.500,00"
// is 1500.00), its rates as decimals; the "|" line breaks become CR LF.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_SigISSWeb : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_SigISSWeb"; }
  bool LerXmlRps(XmlElement raiz);
  bool LerXmlNfse(XmlElement raiz);
  // An amount of the note written with two decimals (1.234,56 or 1234.56); 0 for an
  // empty text; any other text raises naming the element.
  static double Centavos(const std::string& texto, std::string_view nome = "valor");

 private:
  static double CentavosDe(XmlElement no, std::string_view nome);
  void LerPartes(XmlElement raiz);
  void LerImpostos(XmlElement raiz, double (*ler)(XmlElement, std::string_view));
  void LerObra(XmlElement raiz);
  void LerIntermediario(XmlElement raiz);
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the DSF own layout: an "RPS" as the writer wrote it or a returned note
// ("NumeroNota"/"NumeroNFe"), the TOM codes made IBGE codes again, the "<br >" marker
// CR LF, the deductions and items summed into the values.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSDSF : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSDSF"; }
  bool LerXmlRps(XmlElement raiz);
  bool LerXmlNfse(XmlElement raiz);

 protected:
  void LerDeducoes(XmlElement raiz);
  void LerItens(XmlElement raiz);

 private:
  void lerTomador(XmlElement raiz);
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

class TNFSeR_ISSCampinas : public TNFSeR_ISSDSF {
 public:
  using TNFSeR_ISSDSF::TNFSeR_ISSDSF;
  std::string NomeClasse() const override { return "TNFSeR_ISSCampinas"; }
};

class TNFSeR_Siat : public TNFSeR_ISSDSF {
 public:
  using TNFSeR_ISSDSF::TNFSeR_ISSDSF;
  std::string NomeClasse() const override { return "TNFSeR_Siat"; }
};

}  // namespace orvane::dfe::nfse

#pragma once
// Reads the ISSCambe texts: the NFS-e mirror of an answer (ListaDadosNFSeInfo /
// DadosNFSe / EspelhoXML / NFSe) into the document; an RPS text leaves it as it is.
#include <string>

#include "dfe/common/component.h"
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSCambe : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSCambe"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);
  TRelogioDFe Relogio;

 private:
  void LerIdentificacao(XmlElement g);
  void LerPrestador(XmlElement g);
  void LerTomador(XmlElement g);
  void LerDemaisDados(XmlElement g);
  void municipio(TEndereco& e);
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

}  // namespace orvane::dfe::nfse

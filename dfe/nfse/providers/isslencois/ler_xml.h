#pragma once
// Reads an ISSLencois "Nota": the RPS the writer made ("PASNF" in the text) or the NFS-e
// the municipality returns (situation, PAS, provider, taker, values, cancellation).
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSLencois : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSLencois"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  void LerPASNF(XmlElement raiz);
  void LerTomador(XmlElement raiz);
  void LerEnderecoTomador(XmlElement tomador);
  void LerRecolhimentoFora(XmlElement raiz);
  void LerInformacoes(XmlElement raiz);
  std::string TrocarQuebra(const std::string& s) const;
  TnfseSimNao Retido(XmlElement raiz, std::string_view nome);
};

}  // namespace orvane::dfe::nfse

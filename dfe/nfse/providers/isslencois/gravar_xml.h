#pragma once
// The ISSLencois RPS: "Nota" of the namespace "NotaFiscal-Geracao.xsd" with the PAS
// number and date, the taker, the service text and values, and the tax collected
// elsewhere.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ISSLencois : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSLencois"; }

 protected:
  void GerarPASNF(XmlElement pai);
  void GerarTomador(XmlElement pai);
  void GerarEnderecoTomador(XmlElement pai);
  void GerarRecolhimentoFora(XmlElement pai);
};

}  // namespace orvane::dfe::nfse

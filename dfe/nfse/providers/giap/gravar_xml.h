#pragma once
// The Giap own layout (1.00, also Intertec's): one "notaFiscal" document per note, its
// four groups and their elements in lower camel case, decimals with a point and dates
// as dd/mm/yyyy. The document carries the note's totals in one "item".
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Giap : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Giap"; }

 protected:
  XmlElement GerarDadosPrestador();
  XmlElement GerarDadosServico();
  XmlElement GerarDadosTomador();
  XmlElement GerarDetalheServico();
  XmlElement GerarItem();
};

class TNFSeW_Intertec : public TNFSeW_Giap {
 public:
  using TNFSeW_Giap::TNFSeW_Giap;
  std::string NomeClasse() const override { return "TNFSeW_Intertec"; }
};

}  // namespace orvane::dfe::nfse

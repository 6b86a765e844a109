#pragma once
// The Giap own layout (1.00, also Intertec's): one "notaFiscal" document per note, its
// four groups and their elements in lower camel case, decimals with a point and dates
// as dd/mm/yyyy. The document carries the note's totals in one "item".
#include <string>

#include "dfe/nfse/abrasf/writer_v1.h"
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

// Giap on ABRASF 1.00 (1.01): the ABRASF 1 RPS in the "ns4" types prefix with the taxes
// always written, the taker always present and the rate divided by 100 (unless
// "NaoDividir100"); a note holding an NFS-e is written as its "CompNfse".
class TNFSeW_Giap101 : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Giap101"; }

 protected:
  XmlElement GerarInfNfse();
  XmlElement GerarPrestadorServico();
  XmlElement GerarOrgaoGerador();
};

}  // namespace orvane::dfe::nfse

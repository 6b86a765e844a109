#pragma once
// The CTA RPS (2.00): "Rps" with its identification, five fixed service lines whose
// totals the layout computes from quantity and unit value, the values, the taxation
// information, the federal withholdings, the remarks, the taker and the taker's address
// beside it. No namespace, prefix or attribute.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_CTA200 : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_CTA200"; }

  // The lines the layout has room for.
  static constexpr int kLinhas = 5;
  // "MM-YYYY" of a date (empty for no date).
  static std::string Competencia(const core::DateTime& d);

  double FpValorTotalDosServicos = 0;

 protected:
  XmlElement GerarIdentificacaoRps();
  std::vector<XmlElement> GerarServicos();
  XmlElement GerarValores();
  XmlElement GerarInformacoes();
  XmlElement GerarValoresRetencoes();
  XmlElement GerarTomador();
  XmlElement GerarEnderecoTomador();
};

}  // namespace orvane::dfe::nfse

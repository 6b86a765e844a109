#pragma once
// The ISSCambe "declaracaoPrestacaoServico": the RPS group (when numbered), the
// provider's registration, the taker and "demaisDados", decimals with a point, the rate
// with four places (two with "Aliquota2Casas"), the description's line breaks as the
// provider's marker.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ISSCambe : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSCambe"; }
};

}  // namespace orvane::dfe::nfse

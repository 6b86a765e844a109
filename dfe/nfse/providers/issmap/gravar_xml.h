#pragma once
// The ISSMap "rps" (every value but the access key enciphered, amounts "#.00" with a
// comma) and the Smart4 "NOTA" (plain values, dates day/month/year, the taker, the
// taxes and the service items).
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ISSMap : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSMap"; }
  // "#.00" with a comma: 1500,00, ,50; empty when not positive and `vazioSeNaoPositivo`.
  static std::string ValorISSMap(double v, bool vazioSeNaoPositivo);
};

class TNFSeW_Smart4 : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Smart4"; }
};

}  // namespace orvane::dfe::nfse

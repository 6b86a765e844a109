#pragma once
// The eISS note: one compact JSON object {"NotaFiscal":{...}}, its members always
// written and in the import service's order, the whole text in plain ASCII (accented
// letters as their base letters). The text goes in ConteudoTxt.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_eISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  std::string NomeClasse() const override { return "TNFSeW_eISS"; }
  bool GerarXml() override;

  // Accented Latin letters as their base letters; any other character outside
  // printable ASCII, CR, LF and backspace as a blank.
  static std::string SemAcentos(const std::string& texto);
};

}  // namespace orvane::dfe::nfse

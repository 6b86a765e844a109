#pragma once
// The XTRTecnologia RPS: one compact JSON object of 43 members, every one always
// written (empty texts and zeros included) and in the municipal system's order, with
// the service items under "itens". The text goes in ConteudoTxt; the writer's XML
// document stays empty.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_XTRTecnologia : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  std::string NomeClasse() const override { return "TNFSeW_XTRTecnologia"; }
  bool GerarXml() override;
  std::string GerarJsonRps();

  // "dd/mm/yyyy hh:mm:ss", the date alone at midnight; empty for the empty date.
  static std::string FormatarDataEmissao(const core::DateTime& d);
};

}  // namespace orvane::dfe::nfse

#pragma once
// The Aspec RPS: one JSON array holding one object, compact, its members always
// written and in the order the municipal system reads them. The text goes in
// ConteudoTxt; the writer's XML document stays empty.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Aspec : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  std::string NomeClasse() const override { return "TNFSeW_Aspec"; }
  bool GerarXml() override;

  // The telephone as area code and local number: its digits, a trunk "0" in front
  // dropped; ten digits or more give a two-digit area code and the rest as the
  // number, fewer give no area code. No digit lands in both parts.
  static void DividirTelefone(const std::string& telefone, std::string& ddd, std::string& numero);
};

}  // namespace orvane::dfe::nfse

#pragma once
// The eFrete request writer: the namespaced body of each operation, with the element
// prefixes the operator's services expect and the credentials header of its version.
#include "dfe/ciot/xml/writer.h"

namespace orvane::dfe::ciot {

class TCIOTW_eFrete : public TCIOTWClass {
 public:
  using TCIOTWClass::TCIOTWClass;
  std::string ObterNomeArquivo() override { return {}; }
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TCIOTW_eFrete"; }

  TVersaoCIOT VersaoDF = TVersaoCIOT::ve500;
  // The version written by the last credentials header.
  int Fversao = 0;
};

}  // namespace orvane::dfe::ciot

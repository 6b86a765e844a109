#pragma once
// The GeisWeb RPS "Rps" (1.00 and the tax reform's 1.01: the taker's foreign
// identification, the NCM, NBS and national codes and a reduced IBS/CBS group), in the
// family's schema namespace; the provider signs each one.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_GeisWeb : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_GeisWeb"; }

 private:
  XmlElement GerarServico();
  XmlElement GerarTomadorServico(bool v101);
  XmlElement GerarIBSCBSGeis();
};

}  // namespace orvane::dfe::nfse

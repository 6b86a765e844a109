#pragma once
// The SigISSWeb "notafiscal": one flat document of lower-case elements, amounts and
// rates with a comma and two places, dates day first; the construction work, the
// intermediary and the IBS/CBS rows only when their data is there.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_SigISSWeb : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_SigISSWeb"; }

 private:
  void GerarObra(XmlElement raiz);
  void GerarIntermediario(XmlElement raiz);
  void GerarIBSCBSSigISSWeb(XmlElement raiz);
};

}  // namespace orvane::dfe::nfse

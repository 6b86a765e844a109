#pragma once
// Reads a GeisWeb "Rps" (the writer's, or one an answer returns) or an NFS-e ("Nfse" as
// the answers hold it) into the document; the root element decides which.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_GeisWeb : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_GeisWeb"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 private:
  void LerIdentificacaoRps(XmlElement no);
  void LerGrupos(XmlElement no);
  void Totalizar();
};

}  // namespace orvane::dfe::nfse

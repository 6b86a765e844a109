#pragma once
// The eGoverneISS note object "eis:NotaFiscal": the note's members ("eis1:") in
// alphabetical order, the place of service, the taker ("eis2:" members) and the tax
// reform's fields. The object declares its three prefixes, so that a saved copy reads on
// its own; the messages carry its content under the envelope's declarations.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_eGoverneISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_eGoverneISS"; }

  // The data-contract namespaces of the messages, the note and the taker.
  static const char* const kNsMensagem;
  static const char* const kNsNota;
  static const char* const kNsTomador;

 private:
  XmlElement GerarTomador();
  XmlElement GerarEnderecoTomador();
};

}  // namespace orvane::dfe::nfse

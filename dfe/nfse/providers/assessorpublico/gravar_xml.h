#pragma once
// The AssessorPublico RPS document: one flat upper-case "NOTA" without namespace, dates
// as dd/mm/yyyy, the federal withholdings each with its flag, and one "SERVICO" per item.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_AssessorPublico : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_AssessorPublico"; }

 protected:
  XmlElement GerarServicos();
  void GerarItensServico(XmlElement servicos);
};

}  // namespace orvane::dfe::nfse

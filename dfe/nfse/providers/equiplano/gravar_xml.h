#pragma once
// The Equiplano RPS document: root "rps" in the family's message namespace, the taker
// with its document group, one "servico" from the note's totals (fewer than two items)
// or one per item, the federal withholdings and the IBS/CBS group. Decimals with a
// point, two places.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Equiplano : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Equiplano"; }

  // The item and sub-item numbers of a service-list code: its digits as a number, the
  // first one (two from 1000 on) the item, the next two the sub-item ("01.07" 1 and 7,
  // "14.01" and "14.01.02" 14 and 1). False for a code without a sub-item (a value
  // below 10), leaving both at 0.
  static bool ObterItemSubItem(const std::string& codigo, int& item, int& subItem);

 protected:
  XmlElement GerarTomador();
  XmlElement GerarDocumento();
  XmlElement GerarListaServicos();
  // `indice` is the item, or -1 for the single service from the totals.
  XmlElement GerarServico(int indice, const std::string& codigo);
  XmlElement GerarDeducao();
  XmlElement GerarRetencoes();
  XmlElement GerarIBSCBS();
};

}  // namespace orvane::dfe::nfse

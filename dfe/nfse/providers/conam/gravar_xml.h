#pragma once
// The Conam RPS: one "Reg20Item" with the identification, values, taker, place of
// service and e-mails, then the federal taxes ("Reg30"), the additional fields
// ("Reg40"), the recipient ("Reg50") and the IBS/CBS group ("Reg60_RTC"). Decimals with
// a comma; the counts and the tax sum go to the note for the batch totals.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Conam : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Conam"; }

  int QtdReg30 = 0, QtdReg40 = 0, QtdReg50 = 0;
  double ValReg30 = 0;

 protected:
  XmlElement GerarReg30();
  XmlElement GerarReg40();
  XmlElement GerarReg50();
  XmlElement GerarDestinatario();
  XmlElement GerarEndereco(const Tender& e);
  XmlElement GerarReg60RTC();
};

}  // namespace orvane::dfe::nfse

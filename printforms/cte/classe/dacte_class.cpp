#include "printforms/cte/classe/dacte_class.h"

#include "dfe/cte/component.h"

namespace orvane::printforms {

TZAZiCTeDACTEClass::TZAZiCTeDACTEClass() { SetTipoDACTE(dfe::TZAZiTipoImpressao::tiSemGeracao); }

std::string TZAZiCTeDACTEClass::CaractereQuebraDeLinha() const {
  if (!ZAZiCTE()) return "|";
  const std::string q = ZAZiCTE()->Configuracoes.WebServices.QuebradeLinha;
  return q.empty() ? std::string("|") : q;
}

}  // namespace orvane::printforms

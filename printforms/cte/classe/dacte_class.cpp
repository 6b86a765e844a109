/*
 * Gives the DACTE base class its starting report type and derives the line-break marker and the
 * PDF sub-folder from the linked CT-e component, with a fallback where no component is linked.
 */
#include "printforms/cte/classe/dacte_class.h"

#include "core/datetime.h"
#include "dfe/cte/component.h"

namespace orvane::printforms {

TZAZiCTeDACTEClass::TZAZiCTeDACTEClass() { SetTipoDACTE(dfe::TZAZiTipoImpressao::tiSemGeracao); }

std::string TZAZiCTeDACTEClass::CaractereQuebraDeLinha() const {
  if (!ZAZiCTE()) return "|";
  const std::string q = ZAZiCTE()->Configuracoes.WebServices.QuebradeLinha;
  return q.empty() ? std::string("|") : q;
}

std::string TZAZiCTeDACTEClass::AjustarPathPDF(const std::string& pasta) const {
  const dfe::cte::TZAZiCTe* c = ZAZiCTE();
  if (!c || c->Conhecimentos.Count() == 0) return pasta;
  const dfe::cte::TCTe& cte = c->Conhecimentos.Items(0).CTe();
  const auto& arquivos = c->Configuracoes.Arquivos;
  const core::DateTime data = arquivos.EmissaoPathCTe ? cte.ide.dhEmi : core::DateTime();  // empty: today
  std::string literal;
  if (arquivos.AdicionarLiteral) {
    // A model other than 57, 67 or 0 leaves the literal empty; 0 takes the model name the
    // component reports.
    if (cte.ide.modelo == 57) literal = "CTe";
    else if (cte.ide.modelo == 67) literal = "CTeOS";
    else if (cte.ide.modelo == 0) literal = c->GetNomeModeloDFe();
  }
  return arquivos.GetPath(pasta, literal, cte.emit.CNPJ, cte.emit.IE, data, literal).string();
}

}  // namespace orvane::printforms

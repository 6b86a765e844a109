/*
 * Searches the PIS/COFINS assets: the product and supplier codes are filtered by hand, while the
 * periods and ranges declared in the constructor are left to the base class. The alias given to
 * the base must stay the one used in the FROM.
 */
#include "ui/search/controller/localizar_ativopiscofins.h"

#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarAtivoPISCOFINS::TLocalizarAtivoPISCOFINS(platform::db::Connection& connection)
    : TLocalizarBase(connection, "ativopiscofins", "A") {
  DeclararPeriodo("dtemissao", {}, alias());
  DeclararPeriodo("dtinicio", {}, alias());
  DeclararPeriodo("dttermino", {}, alias());
  DeclararFaixaValor("vlentrada", {}, alias());
  DeclararFaixaValor("vldeducao", {}, alias());
  DeclararFaixaValor("vlsaldo", {}, alias());
}

std::string TLocalizarAtivoPISCOFINS::SelectBase() const {
  // Both joins are left joins, so an asset without a matching product or supplier is still listed,
  // with an empty name.
  return "SELECT A.CDATIVOPISCOFINS,p.nmproduto,f.nmfornecedor,a.dtemissao,a.dtinicio,a.dttermino,a.vlentrada,"
         "a.vldeducao,a.vlsaldo,a.nudocumento FROM ativopiscofins a left join produto p on p.cdproduto=a.cdproduto "
         "and a.cdempresa=p.cdempresa LEFT JOIN FORNECEDOR f ON F.CDFORNECEDOR=a.CDFORNECEDOR and "
         "f.cdempresa=a.cdempresa ";
}

void TLocalizarAtivoPISCOFINS::Criterios(std::string& w) const {
  AdicionarFiltroCodigo(textos.cdproduto, alias(), "cdproduto", w, 0);
  AdicionarFiltroCodigo(textos.cdfornecedor, alias(), "cdfornecedor", w, 0);
  AdicionarCriterios(w);
}

}  // namespace orvane::ui

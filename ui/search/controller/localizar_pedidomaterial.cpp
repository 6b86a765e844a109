/*
 * Builds the list statement of the material-order search and the conditions that narrow it. The
 * constructor declares lookups, periods and a value range on the base class; Criterios then names
 * them by key and adds the typed codes in between. The statement and the conditions are tied by
 * the table aliases p, i, pf and fo, so an alias renamed in one must be renamed in the other.
 */
#include "ui/search/controller/localizar_pedidomaterial.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarPedidoMaterial::TLocalizarPedidoMaterial(platform::db::Connection& connection)
    : TLocalizarBase(connection, "pedidomaterial", "p") {
  DeclararLookup("tppedidomaterial");
  DeclararLookup("tpfornecedor", {}, {}, "FO");
  DeclararLookup("tpaplicacao");
  DeclararLookup("stpedidomaterial");
  DeclararLookup("cntcusto", {}, {}, "I");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtemprego");
  DeclararFaixaValor("vltotal");
}

std::string TLocalizarPedidoMaterial::SelectBase() const {
  // An order with 3 items and 2 suppliers joins to 6 rows, and the group by brings them back to
  // one. No column of i, c, pf or fo is selected; their joins serve the conditions. A newly
  // selected column must enter the group by as well, and a sum over p would count an order once
  // per joined row.
  return "SELECT p.CDPEDIDOMATERIAL,t.nmtppedidomaterial,s.nmstpedidomaterial,s.nucor,f.nmfuncionario,p.DTEMISSAO,"
         "p.DTEMPREGO,p.VLTOTAL FROM PEDIDOMATERIAL P left join stpedidomaterial s on "
         "s.cdstpedidomaterial=p.cdstpedidomaterial left join funcionario f on "
         "f.cdfuncionario=p.cdfuncionariosolicitante and f.cdempresa=p.cdempresa left join tppedidomaterial t on "
         "t.cdtppedidomaterial=p.cdtppedidomaterial and t.cdempresa=p.cdempresa left join itpedidomaterial i on "
         "i.cdpedidomaterial=p.cdpedidomaterial and i.cdempresa=p.cdempresa left join cntcusto c on "
         "c.cdcntcusto=i.cdcntcusto and c.cdempresa=i.cdempresa left join pedidomaterialfornecedor pf on "
         "pf.cdpedidomaterial=p.cdpedidomaterial and pf.cdempresa=p.cdempresa left join fornecedor fo on "
         "fo.cdfornecedor=pf.cdfornecedor and fo.cdempresa=pf.cdempresa :criterio group by p.CDPEDIDOMATERIAL,"
         "t.nmtppedidomaterial,s.nmstpedidomaterial,s.nucor,f.nmfuncionario,p.DTEMISSAO,p.DTEMPREGO,p.VLTOTAL";
}

void TLocalizarPedidoMaterial::Criterios(std::string& w) const {
  for (const char* l : {"cdtppedidomaterial", "cdtpfornecedor", "cdtpaplicacao", "cdstpedidomaterial"})
    AdicionarCriterio(l, w);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionariosolicitante), "P", "cdfuncionariosolicitante", w, 0);
  AdicionarCriterio("cdcntcusto", w);
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "I", "cdproduto", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdrequisicao), "I", "cdrequisicao", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfornecedor), "pf", "cdfornecedor", w, 0);
  for (const char* c : {"dtemissao", "dtemprego", "vltotal"}) AdicionarCriterio(c, w);
}

}  // namespace orvane::ui

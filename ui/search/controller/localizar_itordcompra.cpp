/*
 * Builds the search over purchase-order items and picks the item status to highlight. The item is
 * the row of the result; the order, supplier, product, production order and classification are
 * joined to it for display and filtering. The constructor declares the date, range and lookup
 * criteria, and Criterios puts them together with the typed codes, tag and colour range from
 * textos, which must be filled beforehand. The restriction to items with a lot number comes from
 * CondicoesFixas, so it holds whatever the user typed.
 */
#include "ui/search/controller/localizar_itordcompra.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarItOrdCompra::TLocalizarItOrdCompra(platform::db::Connection& connection)
    : TLocalizarBase(connection, "itordcompra", "itordcompra") {
  TRegistro::SetQueryLocalizar(query(), true);
  // The issue date belongs to the order, not to the item, so the table is named here; SelectBase
  // must keep ORDCOMPRA joined under that name.
  DeclararPeriodo("dtemissao", {}, "ordcompra");
  DeclararFaixaValor("qtitem");
  DeclararFaixaValor("psbruto");
  DeclararFaixaValor("pstara");
  DeclararFaixaValor("qtumidade");
  DeclararLookup("tpitordcompra");
  // The status criterion is tied to the joined stitordcompra table rather than to the item's own
  // column, so it relies on that join.
  DeclararLookup("stitordcompra", {}, {}, "stitordcompra");
}

// The order of the joins matters, since an on clause can refer only to tables named before it: the
// state comes through the supplier, the supplier through the order, and the classification through
// the production order. Left joins keep an item that has no production order yet, with nulls in
// those columns.
std::string TLocalizarItOrdCompra::SelectBase() const {
  // The item status code rides along for the row colour.
  return "SELECT ITORDCOMPRA.NUCOR,ITORDCOMPRA.NUCORCORRIGIDA,TPITORDCOMPRA.NMTPITORDCOMPRA,ITORDCOMPRA.PSBRUTO,"
         "ITORDCOMPRA.NULOTE,ITORDCOMPRA.PSTARA,ITORDCOMPRA.CDORDPRODUCAO,ITORDCOMPRA.QTITEM,ITORDCOMPRA.QTUMIDADE,"
         "itordcompra.qtcarbono,ITORDCOMPRA.NUSEQUENCIA,itordcompra.NUETIQUETAREVISADA,ITORDCOMPRA.QTUMIDADECORRIGIDA,"
         "itordcompra.qthmf,itordcompra.qtglifosato,ordproducao.dtprocesso,ordproducao.qttamborenvasado,"
         "tpestadomel.nmtpestadomel,tppreestufa.nmtppreestufa,ORDCOMPRA.DTEMISSAO,ITORDCOMPRA.CDPRODUTO,"
         "STITORDCOMPRA.NMSTITORDCOMPRA,ordproducao.dstag,PRODUTO.NMPRODUTO,TPFLORADA.nmTPFLORADA,UF.SGUF,"
         "ordproducaoclassificacao.nmordproducaoclassificacao,ITORDCOMPRA.CDITORDCOMPRA,ITORDCOMPRA.CDSTITORDCOMPRA "
         "FROM ITORDCOMPRA "
         "LEFT JOIN TPFLORADA ON TPFLORADA.CDTPFLORADA=ITORDCOMPRA.CDTPFLORADA AND "
         "TPFLORADA.CDEMPRESA=ITORDCOMPRA.CDEMPRESA "
         "LEFT JOIN tpestadomel ON tpestadomel.cdtpestadomel=itordcompra.cdtpestadomel AND "
         "tpestadomel.cdempresa=itordcompra.cdempresa "
         "LEFT JOIN tppreestufa ON tppreestufa.cdtppreestufa=itordcompra.cdtppreestufa AND "
         "tppreestufa.cdempresa=itordcompra.cdempresa "
         "LEFT JOIN STITORDCOMPRA ON STITORDCOMPRA.CDSTITORDCOMPRA=ITORDCOMPRA.CDSTITORDCOMPRA "
         "LEFT JOIN ORDCOMPRA ON ORDCOMPRA.CDEMPRESA=ITORDCOMPRA.CDEMPRESA AND "
         "ORDCOMPRA.CDORDCOMPRA=ITORDCOMPRA.CDORDCOMPRA "
         "LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=ORDCOMPRA.CDEMPRESA AND "
         "FORNECEDOR.CDFORNECEDOR=ORDCOMPRA.CDFORNECEDOR "
         "LEFT JOIN UF ON UF.CDUF=FORNECEDOR.CDUF "
         "LEFT JOIN TPITORDCOMPRA ON TPITORDCOMPRA.CDTPITORDCOMPRA=ITORDCOMPRA.CDTPITORDCOMPRA AND "
         "TPITORDCOMPRA.CDEMPRESA=ITORDCOMPRA.CDEMPRESA "
         "LEFT JOIN PRODUTO ON PRODUTO.CDPRODUTO=ITORDCOMPRA.CDPRODUTO AND PRODUTO.CDEMPRESA=ITORDCOMPRA.CDEMPRESA "
         "LEFT JOIN ordproducao ON ordproducao.cdempresa=itordcompra.cdempresa AND "
         "ordproducao.cdordproducao=itordcompra.cdordproducao "
         "LEFT JOIN ordproducaoclassificacao ON ordproducaoclassificacao.cdempresa=ordproducao.cdempresa AND "
         "ordproducaoclassificacao.cdordproducaoclassificacao=ordproducao.cdordproducaoclassificacao";
}

void TLocalizarItOrdCompra::Criterios(std::string& w) const {
  const Textos& t = textos;
  AdicionarCriterio("dtemissao", w);
  for (const char* c : {"qtitem", "psbruto", "pstara", "qtumidade"}) AdicionarCriterio(c, w);
  // The tag is a column of the production order, so filling it leaves out items that have none.
  AdicionarFiltroLike(core::trimBlanks(t.dstag), "ordproducao", "dstag", w, 0, true);
  // The ends are optionals and are tested for presence, not for value, so 0 is a valid end: 0 and
  // 50 filter, while 20 with an empty end adds nothing.
  if (t.nucori && t.nucorf) AdicionarFiltroFaixaInteiro(*t.nucori, *t.nucorf, "itordcompra", "nucor", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdordcompra), "itordcompra", "cdordcompra", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdproduto), "itordcompra", "cdproduto", w, 0);
  AdicionarCriterio("cdtpitordcompra", w);
  AdicionarCriterio("cdstitordcompra", w);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdordproducao), "itordcompra", "cdordproducao", w, 0);
}

// Goes by position, not by a fixed code: statuses 1, 2 and 5 give 2, while 3, 7 and 9 give 7. With
// a single status the query finds no second row and the result is 0. Inserting a status with a low
// code therefore moves the highlight. Each call runs the query, so a caller that paints many rows
// does better to keep the result.
std::int64_t TLocalizarItOrdCompra::StatusDestacado() const {
  const std::string cd = persistence::TGetSQL::getStr(
      "select cdstitordcompra from stitordcompra order by cdstitordcompra rows 2 to 2", {});
  return cd.empty() ? 0 : core::parseInt64(cd);
}

}  // namespace orvane::ui

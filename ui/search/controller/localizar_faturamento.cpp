/*
 * Builds the billing-run search as two nested selects: the inner one joins, filters and groups,
 * the outer one adds the invoice total and is the level that OrderBy sorts. The constructor
 * declares the status, type, bank slip and date criteria, and Criterios adds them by column name
 * together with the typed product and customer codes. Those codes are public fields read at that
 * moment, so they must be set first.
 */
#include "ui/search/controller/localizar_faturamento.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarFaturamento::TLocalizarFaturamento(platform::db::Connection& connection)
    : TLocalizarBase(connection, "faturamento", "faturamento") {
  DeclararLookup("stfaturamento");
  DeclararLookup("tpfaturamento");
  DeclararLookup("setboleto");
  DeclararPeriodo("dtfaturamento");
  DeclararPeriodo("dtvencimento");
  DeclararPeriodo("dtinicio");
  DeclararPeriodo("dttermino");
}

// A run with 3 customers and 2 products makes 6 joined rows, which the group by folds back into
// one. A new column of the inner tables therefore goes in three places: the inner select, the
// group by and the outer select. The :criterio marker sits before the group by because the
// conditions name tables that the outer level, which sees only FAT, no longer knows. The total is
// null, not 0, for a run without invoices.
std::string TLocalizarFaturamento::SelectBase() const {
  // The customer and product joins serve the criteria only; the invoices'
  // total is a sub-query of the outer level, so neither multiplies it.
  return "select CDEMPRESA,CDFATURAMENTO,CDSTFATURAMENTO,CDSETBOLETO,DTFATURAMENTO,DTVENCIMENTO,DTINICIO,DTTERMINO,"
         "NMSETBOLETO,NMSTFATURAMENTO,NMTPFATURAMENTO,(select sum(vltotal) from saida where "
         "saida.cdempresa=FAT.cdempresa and saida.cdfaturamento=FAT.cdfaturamento) vlsaida FROM (SELECT "
         "FATURAMENTO.CDEMPRESA,FATURAMENTO.CDFATURAMENTO,FATURAMENTO.CDSTFATURAMENTO,FATURAMENTO.CDSETBOLETO,"
         "FATURAMENTO.DTFATURAMENTO,FATURAMENTO.DTVENCIMENTO,FATURAMENTO.DTINICIO,FATURAMENTO.DTTERMINO,"
         "SETBOLETO.NMSETBOLETO,STFATURAMENTO.NMSTFATURAMENTO,TPFATURAMENTO.NMTPFATURAMENTO FROM FATURAMENTO left "
         "join itfatcliente on itfatcliente.cdfaturamento=FATURAMENTO.cdfaturamento and "
         "FATURAMENTO.cdempresa=itfatcliente.cdempresa left join itfatproduto on "
         "itfatproduto.cdfaturamento=FATURAMENTO.cdfaturamento and FATURAMENTO.cdempresa=itfatproduto.cdempresa LEFT "
         "JOIN STFATURAMENTO ON FATURAMENTO.CDSTFATURAMENTO=STFATURAMENTO.CDSTFATURAMENTO LEFT JOIN TPFATURAMENTO ON "
         "FATURAMENTO.CDTPFATURAMENTO=TPFATURAMENTO.CDTPFATURAMENTO and FATURAMENTO.cdempresa=TPFATURAMENTO.cdempresa "
         "LEFT JOIN SETBOLETO ON FATURAMENTO.CDSETBOLETO=SETBOLETO.CDSETBOLETO and "
         "FATURAMENTO.cdempresa=SETBOLETO.cdempresa :criterio group by FATURAMENTO.CDEMPRESA,FATURAMENTO.CDFATURAMENTO,"
         "FATURAMENTO.CDSTFATURAMENTO,FATURAMENTO.CDSETBOLETO,FATURAMENTO.DTFATURAMENTO,FATURAMENTO.DTVENCIMENTO,"
         "FATURAMENTO.DTINICIO,FATURAMENTO.DTTERMINO,SETBOLETO.NMSETBOLETO,STFATURAMENTO.NMSTFATURAMENTO,"
         "TPFATURAMENTO.NMTPFATURAMENTO) FAT";
}

void TLocalizarFaturamento::Criterios(std::string& w) const {
  AdicionarCriterio("cdstfaturamento", w);
  // Product and customer are not columns taken from faturamento but from the joined item tables,
  // so these two filters depend on the itfatproduto and itfatcliente joins of SelectBase.
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "itfatproduto", "cdproduto", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdcliente), "itfatcliente", "cdcliente", w, 0);
  AdicionarCriterio("cdtpfaturamento", w);
  AdicionarCriterio("cdsetboleto", w);
  for (const char* p : {"dtfaturamento", "dtvencimento", "dtinicio", "dttermino"}) AdicionarCriterio(p, w);
}

}  // namespace orvane::ui

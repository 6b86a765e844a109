/*
 * Builds the SQL of one search over either of two tables, the choice resting on negociacao(),
 * which compares the base's table name. The constructor and the methods branch on it, so the
 * aliases, columns and criterion names of a side must agree across them. SelectBase can yield
 * several rows for a plan, and the grouping in OrderBy folds them.
 */
#include "ui/search/controller/localizar_negociacao.h"

#include "ui/search/controller/filtros.h"

namespace orvane::ui {

// Any table name other than negociacao takes the parcelamento side.
TLocalizarNegociacao::TLocalizarNegociacao(platform::db::Connection& connection, std::string tabela)
    : TLocalizarBase(connection, tabela, tabela == "negociacao" ? "N" : "PARCELAMENTO") {
  const bool n = negociacao();
  DeclararLookup(n ? "stnegociacao" : "stparcelamento", {}, {}, alias());
  DeclararPeriodo("dtemissao", {}, alias());
}

std::string TLocalizarNegociacao::SelectBase() const {
  // A plan with 2 titles taken in and 3 given out joins to 6 rows here. That pairing lets both
  // title filters hold on one row.
  if (negociacao())
    return "SELECT N.CDNEGOCIACAO,N.DTEMISSAO,C.NMCLIENTE,N.VLENTRADA,N.VLSAIDA,S.NMSTNEGOCIACAO FROM NEGOCIACAO N LEFT "
           "JOIN CLIENTE c ON C.CDCLIENTE=N.CDCLIENTE and n.cdempresa=c.cdempresa LEFT JOIN STNEGOCIACAO s ON "
           "S.CDSTNEGOCIACAO=N.CDSTNEGOCIACAO left join negociacaoentrada e on e.cdempresa=n.cdempresa and "
           "e.cdnegociacao=n.cdnegociacao left join negociacaosaida g on g.cdempresa=n.cdempresa and "
           "g.cdnegociacao=n.cdnegociacao ";
  return "SELECT PARCELAMENTO.CDPARCELAMENTO,PARCELAMENTO.DTEMISSAO,FORNECEDOR.NMFORNECEDOR,PARCELAMENTO.VLENTRADA,"
         "PARCELAMENTO.VLSAIDA,STPARCELAMENTO.NMSTPARCELAMENTO FROM PARCELAMENTO LEFT JOIN FORNECEDOR ON "
         "FORNECEDOR.CDFORNECEDOR=PARCELAMENTO.CDFORNECEDOR and PARCELAMENTO.cdempresa=FORNECEDOR.cdempresa LEFT JOIN "
         "STPARCELAMENTO ON STPARCELAMENTO.CDSTPARCELAMENTO=PARCELAMENTO.CDSTPARCELAMENTO left join PARCELAMENTOentrada "
         "on PARCELAMENTOENTRADA.cdempresa=PARCELAMENTO.cdempresa and "
         "PARCELAMENTOENTRADA.CDPARCELAMENTO=PARCELAMENTO.CDPARCELAMENTO left join PARCELAMENTOSAIDA on "
         "PARCELAMENTOSAIDA.cdempresa=PARCELAMENTO.cdempresa and "
         "PARCELAMENTOSAIDA.CDPARCELAMENTO=PARCELAMENTO.CDPARCELAMENTO ";
}

std::string TLocalizarNegociacao::OrderBy() const {
  // Each branch must group by all the columns that its SelectBase branch selects.
  if (negociacao())
    return "group by N.CDNEGOCIACAO,N.DTEMISSAO,C.NMCLIENTE,N.VLENTRADA,N.VLSAIDA,S.NMSTNEGOCIACAO";
  return "group by PARCELAMENTO.CDPARCELAMENTO,PARCELAMENTO.DTEMISSAO,FORNECEDOR.NMFORNECEDOR,PARCELAMENTO.VLENTRADA,"
         "PARCELAMENTO.VLSAIDA,STPARCELAMENTO.NMSTPARCELAMENTO";
}

void TLocalizarNegociacao::Criterios(std::string& w) const {
  const bool n = negociacao();
  AdicionarFiltroCodigo(textos.cdpessoa, alias(), n ? "cdcliente" : "cdfornecedor", w, 0);
  // Titles taken in and given out are matched on the same column: nuduplicata for receivables,
  // nuautpagto for payables.
  AdicionarFiltroTextoIgual(textos.entrada, n ? "E" : "parcelamentoentrada", n ? "nuduplicata" : "nuautpagto", w, 0);
  AdicionarFiltroTextoIgual(textos.saida, n ? "G" : "parcelamentosaida", n ? "nuduplicata" : "nuautpagto", w, 0);
  AdicionarCriterio(n ? "cdstnegociacao" : "cdstparcelamento", w);
  AdicionarCriterio("dtemissao", w);
}

}  // namespace orvane::ui

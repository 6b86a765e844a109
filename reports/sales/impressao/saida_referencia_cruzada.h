#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

// What the document query screens ask of the monthly cross-reference: the
// document table ("saida", "entrada" or "movto"), the item measure summed,
// the grouping ("produto", "cliente", "representante" or "uf"; the last
// three for invoices only), the range and the lists (an empty one filters
// nothing).
struct PedidoReferenciaCruzada {
  std::vector<std::string> condpagto, representante;
  std::string tabela, medida, agrupamento;
  core::Date dtf, dti;
  std::vector<std::string> cntcusto, produto, grupo, tpsaida, uf;
};

// The title of a measure over a table and grouping ("Valor vendido mensal
// (por cliente)"); empty for a measure without one.
std::string TituloReferenciaCruzada(const std::string& tabela, const std::string& medida,
                                    const std::string& agrupamento);

// The cross-reference lines: one per entity with the month columns
// `qtjaneiro` to `qtdezembro` (a later year's month replaces an earlier one)
// and `vltotal` of every month of the range; false without lines.
bool PreencherReferenciaCruzada(const PedidoReferenciaCruzada& p, platform::db::Dataset& m);

// Tfrmimprimirreferenciacruzada.imprimir: fills the lines and previews them
// with the template shipped beside the program (invoices by customer with
// their state and municipality); without lines "Não existem registros para
// este critério." and false.
bool ImprimirReferenciaCruzada(const PedidoReferenciaCruzada& p);

}  // namespace orvane::reports

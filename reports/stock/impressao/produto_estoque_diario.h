#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

// What the product query screen asks of the daily stock and of the movement
// card of stock held by or for other parties: product codes, group codes
// (each with its sub-groups), the party kind ("fornecedor" or "cliente") and
// its parties, the code shown ("Código Reduzido" or "Código Alternativo"),
// "Quebrar por grupo" and the range. An empty list sets no filter.
struct PedidoEstoqueTerceiro {
  std::vector<std::string> produto, grupo, parte;
  std::string tipo;
  std::string codigo = "Código Reduzido";
  bool quebrarGrupo = false;
  core::Date dti, dtf;
};

// "Estoque Diário": per product one line per day with movement, the
// quantity, value and average cost after the day's last document, rebuilt
// from the opening of the cost history before the range with the receipts,
// invoices and stock moves of the range (each read once, sorted).
void PreencherEstoqueDiario(const PedidoEstoqueTerceiro& p, platform::db::Dataset& m);
// Fills the sheet and shows its preview (template estoque_diario.rpt beside the program).
bool ImprimirProdutoEstoqueDiario(const PedidoEstoqueTerceiro& p);

// "Ficha de Movimentação - Estoque Terceiro": per product one line per
// receipt and invoice that moves stock of the parties, with the running
// balance over the opening of the party history before the range. False
// when it has no line.
bool PreencherFichaMovimentacaoTerceiro(const PedidoEstoqueTerceiro& p, platform::db::Dataset& m);
// Fills the sheet and shows its preview (template ficha_movimentacao_terceiro.rpt),
// or "Não existem Registros para este Relatório." and false without lines.
bool ImprimirProdutoFichaMovimentacaoTerceiro(const PedidoEstoqueTerceiro& p);

}  // namespace orvane::reports

#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

// What the document query screens ask of the period reports: the document
// table ("saida", "saidaS" the invoices with an open receivable, "entrada",
// "movto", "pedido", "ordserv", "orcamento"), the entity the lines are of
// ("produto", "cliente", "fornecedor", "cntcusto"), its caption, monthly or
// daily, the range and the lists (an empty one filters nothing; the products
// excluded instead of kept with `excluirProdutos`).
struct PedidoSaidaMensal {
  std::string tabela, entidade, caption = "Produto";
  bool diario = false;
  core::Date dtf, dti;
  std::vector<std::string> representante, cliente, cntcusto, etapa, stordserv, tpcliente, uf, tpdocumento, grupo,
      produto, fornecedor;
  bool excluirProdutos = false;
};

// The lines of the period report, period first (`entidadePrimeiro` false:
// ImprimirSaidaMensalProdutoPM) or entity first (PP): per period and entity
// the quantity, the average unit value and the total; a monthly period as
// the year and the month's name. No line is refused with "Não existem
// registros para este critério.".
void PreencherSaidaMensal(const PedidoSaidaMensal& p, bool entidadePrimeiro, platform::db::Dataset& m);
// The title: "Mensal <caption> Q/M" or "Q/P", "Diário <caption> Q/D" or "Q/P".
std::string TituloSaidaMensal(const PedidoSaidaMensal& p, bool entidadePrimeiro);

// Fill the lines and preview them with the template shipped beside the program.
bool ImprimirSaidaMensalProdutoPM(const PedidoSaidaMensal& p);
bool ImprimirSaidaMensalProdutoPP(const PedidoSaidaMensal& p);

}  // namespace orvane::reports

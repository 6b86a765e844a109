#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"

namespace orvane::sales {

// The four lists of the sales-order manager, each of the session company and
// an emission and a delivery-forecast period, and the items of a quotation or
// an order row. Nothing here writes.
enum class ListaManagerPedido { orcamento, pedido, ordproducao, recurso };

// Empty start: no condition on that date. Empty end: the range stays open.
struct PeriodoManagerPedido {
  core::Date emissaoInicio, emissaoFim, previsaoInicio, previsaoFim;
};

// The invoice request of an order row ("Gerar Nota Fiscal"): the order, its
// customer as text, its payment terms and payment means; nothing else.
struct ParamNotaPedido {
  std::int32_t cdpedido = 0;
  std::string cdcliente;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpag = 0;
};

// What the manager opens from other screens, installed by the screens that own
// them: the invoice generation of an order, the customer's financial
// statistics and the customer's receivables. An action whose screen is not
// installed stays disabled.
struct DialogosManagerPedido {
  std::function<void(const ParamNotaPedido&)> gerarNota;
  std::function<void(std::int64_t cdcliente)> estatistica;
  std::function<void(const std::string& cdempresa, const std::string& cdcliente)> duplicatas;
};
void setDialogosManagerPedido(DialogosManagerPedido dialogos);
const DialogosManagerPedido& dialogosManagerPedido();

class TControllerManagerPedido {
 public:
  // The emission pair as the screen opens: the server's date less 90 days to
  // the server's date; the forecast pair empty.
  static PeriodoManagerPedido PeriodoInicial();
  // The common condition on the list's date table.
  static std::string Condicao(const std::string& tabela, const PeriodoManagerPedido& p);
  static std::string SqlLista(ListaManagerPedido lista, const PeriodoManagerPedido& p);
  // The items of the row (quotation or order code); empty for the other lists.
  static std::string SqlItens(ListaManagerPedido lista, std::int64_t cdempresa, std::int64_t codigo);
  // The table a double-click on `campo` opens in the list (or, with `item`,
  // in the item grid); empty when that column opens nothing.
  static std::string TabelaAbrir(ListaManagerPedido lista, const std::string& campo, bool item);
};

}  // namespace orvane::sales

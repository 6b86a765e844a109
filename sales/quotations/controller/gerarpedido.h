#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "platform/db/dataset.h"
#include "sales/orders/orm/pedido.h"
#include "sales/quotations/orm/orcamento.h"

namespace orvane::sales {

// What the "Gerar Pedido" dialog works on without widgets: the quotation, the
// items it may still turn into an order or a production requisition, the grid
// table of those items (`mtb`: boativar, cddigitado, nmproduto, qtitem,
// cdittabela, dtprventrega, dsdesenho, dsdesenhoposicao) and the checks of OK.
// It writes nothing.
class TGerarPedidoOrcamento {
 public:
  TGerarPedidoOrcamento();

  std::string ftbl;  // "pedido" or "requisicaoproducao"
  TOrcamento forcamento;
  TTPPedido ftppedido;  // the chosen order type
  TitorcamentoList fitorcamento;
  platform::db::Dataset mtb;

  // Loads the quotation and refuses what stops the dialog before it shows;
  // fills the grid for no type. Returns the single type's code when the
  // company has exactly one (the combo then is filled and disabled), else 0.
  std::int32_t Preparar(const std::string& tabela, std::int32_t cdorcamento);
  // The grid for a document type (0: none chosen yet).
  void Preencher(std::int32_t cdtp);
  // Loads the order type, fills the grid for it; what the type shows.
  struct Tela {
    bool ordemCompra = false;
    bool dataPrevisao = false;
  };
  Tela MudarTipo(std::int32_t cdtp);
  // "Previsão": "hoje", "amanha", "amanhã", a date or empty, written into every row.
  void Previsao(const std::string& texto);
  static core::Date DataPrevisao(const std::string& texto);
  void Selecionar(char modo);  // 'S' all, 'N' none, 'I' invert
  // Refuses the deletion of the last grid row.
  void ExcluirLinha();
  // The checks of OK in order (each raises with its text); then the chosen
  // rows' quantities and dates go into `fitorcamento`, the others leave it.
  void Confirmar(std::int32_t cdtp, const std::string& nucotacao);

 private:
  bool oferecido(TITOrcamento& item, std::int32_t cdtp);
};

}  // namespace orvane::sales

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::services {

class TlocacaodevolucaoList;

// One row of the return dialog: the item, the units returned, the days
// charged and their value.
struct TLinhaDevolucao {
  std::int32_t cditlocacao = 0;
  std::int32_t cdequipamento = 0;
  std::string nmequipamento;
  std::string nuserie;
  std::string nupatrimonio;
  std::int32_t nudias = 0;
  std::int32_t qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Date dtinicio;
  std::int32_t qtsaldo = 0;
  std::int32_t cdstitlocacao = 0;
};

// The header of a return: delivery date and time, notes, the customer's note.
struct TCabecalhoDevolucao {
  core::Date dtentrega;
  core::Time hrentrega;
  std::string dsobservacao;
  std::int32_t nfdevolucao = 0;
};

// The rules of the return dialog, without the screen: the rows it proposes,
// days and values, the row checks, and the recording of the return document
// with its lines applied to the items in one transaction.
class TControllerLocacaoDevolucao {
 public:
  // Whole days from the start to the delivery, plus one unless one day less
  // is charged.
  static std::int32_t NumeroDias(core::Date dtinicio, core::Date dtentrega, bool bodiamenos);
  // Quantity × unit value (× days for a daily type).
  static core::Currency ValorTotal(std::int32_t qtitem, core::Currency vlunitario, std::int32_t nudias, bool bodiaria);
  // The unit value a typed total gives; a zero quantity or (daily type) zero
  // days is refused with a message.
  static core::Currency ValorUnitario(core::Currency vltotal, std::int32_t qtitem, std::int32_t nudias, bool bodiaria);
  // The rows for the selected items (delivery at `dtentrega`): units out,
  // days, the item's unit value (0 for an invoiced item) and the total.
  static std::vector<TLinhaDevolucao> Linhas(const std::vector<std::int32_t>& itens, core::Date dtentrega,
                                              bool bodiaria, bool bodiamenos);
  // Refuses a delivery before any row's start.
  static void ValidarDataEntrega(const std::vector<TLinhaDevolucao>& linhas, core::Date dtentrega);
  // The row checks in the dialog's order, each naming its field. Days count
  // only for a daily type: a same-day return of one charging a day less has
  // none and is still a return.
  static void ValidarLinha(const TLinhaDevolucao& linha, bool bovlunitariozerado, bool bodiaria);
  // Writes the return document and one line per row, applies each line to
  // its item (balance, status, history) and recomputes the contract, all in
  // one transaction; `devolucoes` gets the new lines in the rows' order.
  static void Registrar(const TCabecalhoDevolucao& cabecalho, const std::vector<TLinhaDevolucao>& linhas,
                        bool bovlunitariozerado, bool bodiaria, TlocacaodevolucaoList& devolucoes);
};

}  // namespace orvane::services

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::services {

class TLocacao;

// How a rental item's status follows the invoices that bill it. Every
// operation runs in the caller's transaction (the invoice save, delete or
// cancellation that causes it), so the rental items, their history and the
// invoice commit or roll back together. Rental items that no longer exist
// are left alone.
class TModelItLocacao {
 public:
  // The item was placed on an invoice (with the return line it bills, or 0):
  // 4 and 9 become 8, 5 the status of the invoiced return, 6 becomes 7, 7
  // becomes 8 while units are out (`qtsaldo`) and 2 otherwise, others stay;
  // the item is updated and a history row written (status 2 may close the
  // contract).
  static void ProcessarInclusaoItLocacaoNaNota(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                               std::int32_t cdlocacaodevolucao,
                                               const std::string& dsjustificativa = {});
  // The items left the invoice being saved (parallel lists: rental item,
  // invoice item, quantity): each takes the status it goes back to, its
  // `qtsaida` falls by the quantity, and a history row is written.
  static void processar_exclusao_locacao_saida(platform::db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                               const std::vector<std::int32_t>& itenssaida,
                                               const std::vector<double>& quantidades);
  // The invoice was cancelled (parallel lists: rental item, invoice item):
  // each item goes back to its status before invoicing, with a history row;
  // `qtsaida` is left as it is and no contract is closed.
  static void processar_exclusao_locacao(platform::db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                         const std::vector<std::int32_t>& itenssaida);
  // Whether the item has a return line.
  static bool ExisteDevolucao(platform::db::Transaction& tr, std::int32_t cditlocacao);
  // The status of an item whose return line is invoiced: 2 (closed) for line
  // 0 or when no other return line of the item is open (billed by no invoice
  // item), 7 while others wait.
  static std::int32_t get_stitlocacao_devolucao(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                                std::int32_t cdlocacaodevolucao);
  // The item is closed (2) or invoiced (8): the adjustment leaves it alone.
  static bool IgnorarStatusFaturadoFechado(platform::db::Transaction& tr, std::int32_t cditlocacao);
  // "Ajustar Status da Locação": the inclusion rule again for every rental
  // item billed by the company's invoices of the type issued between the two
  // dates (both included), one invoice per transaction; always true.
  static bool AjustarStatus(std::int32_t cdtpsaida, core::Date dtfinal, core::Date dtinicial);
};

class TModelHstitlocacao {
 public:
  // A history row of the item entering `status`; status 2 closes the
  // item's contract when every item of it is closed.
  static void Inserir(platform::db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status,
                      const std::string& dsjustificativa = {});
  // The item's newest history status other than 8 (by code); 0 when none.
  static std::int32_t cdstitlocacaoAnteriorFaturado(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                                    std::int64_t cdempresa);
};

class TModelLocacao {
 public:
  // The item's contract takes status 2 when all its items are in status 2.
  static void AtualizarStatus(platform::db::Transaction& tr, std::int32_t cditlocacao);
  // "Recalcular valor do equipamento": every contract of the company issued
  // after `desde` gets its items' unit equipment value and total recomputed
  // and its totals, each contract in its own transaction, without touching
  // the audit columns. `desde` defaults to the setting (01/01/2022).
  static void RecalcularValorEquipamento(std::int64_t cdempresa, core::Date desde = {});
  // The date after which the recomputation works: the machine setting
  // "Software/Orvane/Locacao" › "DataRecalcularValorEquipamento"
  // (dd/mm/yyyy), 01/01/2022 when not set.
  static core::Date DataRecalcularValorEquipamento();
  // Moves the contracts brought from another numbering (`cdantigo`) to their
  // former codes with every row that names them, one contract per
  // transaction.
  static void TrocarCodigoAntigo();
  // One contract moved to its former code `cdantigo` (nothing when it is 0):
  // a copy under that code; its items, accessories, return documents, status
  // history, revision log, attached files, invoice items and the contracts
  // continuing it pointed at it; the old row deleted; in the caller's
  // transaction.
  static void TrocarCodigoAntigo(platform::db::Transaction& tr, const TLocacao& contrato);
  // `vltotal` of the contract's newest return line.
  static core::Currency ObterVlUltimaDevolucao(std::int32_t cdlocacao, std::int64_t cdempresa);
};

}  // namespace orvane::services

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::services {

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
};

}  // namespace orvane::services

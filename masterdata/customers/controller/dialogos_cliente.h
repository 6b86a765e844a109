#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// One line of the customer's financial statistics.
struct LinhaFinanceiro {
  std::string categoria;  // "Estatística", "Atraso", "Crédito"
  std::string rotulo;
  std::string valor;      // as shown
};

struct EstatisticaFinanceira {
  std::vector<LinhaFinanceiro> linhas;
  std::string observacao;  // the financial remark
  bool emDia = true;       // green lines: nothing overdue and orders plus credit used within the limit
};

// The three small customer dialogs' rules: the financial statistics, the CT-e
// settings row and the delivery addresses.
class TControllerClienteDialogos {
 public:
  TControllerClienteDialogos() = delete;

  static EstatisticaFinanceira Financeiro(std::int64_t cdcliente);

  // The CT-e settings: the insurer and the payment terms as they are typed,
  // and the check of "&Salvar" (something must be filled).
  static std::string Seguradora(std::int64_t cdfornecedor);  // the insurer's name; raises when refused
  static void CondicaoCTE(std::int64_t cdcondpagto);
  static void VerificarCTE(platform::db::Dataset& ds);

  // The customer's delivery addresses, for the address choice.
  static std::string SqlEnderecosEntrega(std::int64_t cdcliente);
};

class TModelClienteEntrega {
 public:
  TModelClienteEntrega() = delete;
  // Copies the delivery address into the dataset's delivery fields; nothing
  // when there is no such address.
  static void AtribuirClienteEntrega(std::int32_t cdclienteentrega, platform::db::Dataset& ds);
};

}  // namespace orvane::masterdata

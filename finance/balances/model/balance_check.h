#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::core {
class Progress;
}

namespace orvane::finance {

class BalanceService;

// One stored balance that differs from what its rows make of it.
struct DiferencaSaldo {
  std::string tabela;       // "duplicata", "autpagto", "adntcliente", "adntfornecedor", "conta", "movbancario", "hcontasaldo"
  std::string chave;        // "cdduplicata=5", "cdconta=2 dthcontasaldo=10/03/2026"
  std::string coluna;
  std::string gravado;      // as stored
  std::string recalculado;  // as the rows make it
};

// Recomputes a company's titles, advances and accounts (or one of them) from
// their rows, the way the balance service keeps them, and reports every
// difference. The repair writes through the service.
class BalanceCheck {
 public:
  enum class Alcance { Tudo, Duplicata, Autpagto, AdntCliente, AdntFornecedor, Conta };

  // `codigo` 0: every record of the kind (every kind for Tudo).
  static std::vector<DiferencaSaldo> Verificar(platform::db::Transaction& tr, std::int64_t cdempresa,
                                               Alcance alcance = Alcance::Tudo, std::int32_t codigo = 0);
  // The same in a read transaction of the session's connection.
  static std::vector<DiferencaSaldo> Verificar(std::int64_t cdempresa, Alcance alcance = Alcance::Tudo,
                                               std::int32_t codigo = 0);
  // Recomputes, through the service, every record the check finds different;
  // the number of records written. A progress, when given, takes one step per record.
  static int Reparar(BalanceService& servico, std::int64_t cdempresa, Alcance alcance = Alcance::Tudo,
                     std::int32_t codigo = 0, core::Progress* progresso = nullptr);
};

}  // namespace orvane::finance

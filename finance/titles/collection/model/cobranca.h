#pragma once
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::finance {

class TCobranca;

class TModelCobranca {
 public:
  // Copies into collection `destino` the open receivables (status 1 or 4) of
  // `origem` it does not hold yet, in one transaction; true when any was
  // added. The origin keeps its rows and the receivables their setting.
  static bool AdicionarDuplicataOutraCobranca(std::int32_t origem, std::int32_t destino);
  // The check every road that puts a receivable into a collection makes
  // inside its own transaction, before it writes the row: the receivable's
  // row is locked (a workstation saving a collection with it meanwhile is
  // waited for and then seen) and the other collections that hold it are
  // returned, in order (none: it is free for collection `cdcobranca`).
  static std::vector<std::int64_t> ReservarDuplicata(platform::db::Transaction& tr, std::int64_t cdempresa,
                                                     std::int32_t cdduplicata, std::int32_t cdcobranca);
};

class TModelClienteDebitoAutomatico {
 public:
  static bool ClientePossuiDebitoAutomatico(std::int64_t acdcliente);
};

class TModelCobrancaArquivo {
 public:
  // Stores a written remittance file with its collection, and the
  // collection's new remittance number, in one transaction. With
  // `nuremessaLido` the setting's counter moves to the file's number in the
  // same transaction, only over the value it was read with: false (nothing
  // written) when another workstation spent that number meanwhile.
  static bool Adicionar(const TCobranca& cobranca, const std::string& filename,
                        std::optional<std::int32_t> nuremessaLido = std::nullopt);
};

}  // namespace orvane::finance

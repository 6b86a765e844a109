#pragma once
#include <cstdint>
#include <string>

namespace orvane::finance {

class TCobranca;

class TModelCobranca {
 public:
  // Copies into collection `destino` the open receivables (status 1 or 4) of
  // `origem` it does not hold yet, in one transaction; true when any was
  // added. The origin keeps its rows and the receivables their setting.
  static bool AdicionarDuplicataOutraCobranca(std::int32_t origem, std::int32_t destino);
};

class TModelClienteDebitoAutomatico {
 public:
  static bool ClientePossuiDebitoAutomatico(std::int64_t acdcliente);
};

class TModelCobrancaArquivo {
 public:
  // Stores a written remittance file with its collection, and the
  // collection's new remittance number, in one transaction.
  static void Adicionar(const TCobranca& cobranca, const std::string& filename);
};

}  // namespace orvane::finance

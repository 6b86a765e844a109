#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::services {

// One accessory of a rental offered for a stock move.
struct AcessorioRequisicao {
  bool boativo = true;
  std::int32_t cdproduto = 0;
  std::string nmproduto;
  double qtitem = 0;
  std::int32_t cditlocacaoacessorio = 0;
};

// The accessories of a rental issued from stock (kind 1) or taken back into
// it (kind 2).
class TControllerBaixaRequisicao {
 public:
  static constexpr std::int32_t kBaixa = 1;
  static constexpr std::int32_t kEntrada = 2;

  // Kind 1: the accessories not yet issued whose product has stock for their
  // whole quantity; kind 2: every accessory issued.
  static std::vector<AcessorioRequisicao> Acessorios(std::int32_t cdlocacao, std::int32_t tpmovimento);
  // Each checked accessory: a stock move of the kind on the server's date with
  // its one item, and the accessory's new status, in one transaction per
  // accessory (an error keeps the accessories already moved).
  static void Processar(const std::vector<AcessorioRequisicao>& acessorios, std::int32_t tpmovimento);
};

}  // namespace orvane::services

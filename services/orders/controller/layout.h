#pragma once
#include <string>
#include <utility>
#include <vector>

namespace orvane::services {

class TTPOrdserv;

// What an order type shows on the order form: each target with whether it
// shows. Targets are "pagina:<tab caption>", "grupo:<group>",
// "campo:<column>", "acao:<action>" and "coluna:<grid>.<column>"; a flag
// counts only when it holds exactly "S".
class TLayoutOrdserv {
 public:
  // `inserindo`: a new order being typed (the products tab then also needs
  // `boprodutoinsercao`).
  static std::vector<std::pair<std::string, bool>> Alvos(const TTPOrdserv& tipo, bool inserindo);
  // The page control shows at all.
  static bool Guias(const TTPOrdserv& tipo);
};

}  // namespace orvane::services

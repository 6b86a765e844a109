#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 32, the attendance of the sales orders: the orders of the stored
// command (`porcentagem` attended, `nudias` taken, `cdstpedido`,
// `dtemissao`) counted in one row: attended at 85 % or more within 15 days
// (`qdentrof`), attended otherwise or in part (`qforaf`), open within 15 days
// of the server's date (`qnormal`) or later (`qatrasada`), cancelled
// (`qcancel`) and not attended (`qnatendida`), with the share of each in the
// total of all but the cancelled. Without orders the row holds zeros.
class TPedidoAtendimento {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sql);
};

}  // namespace orvane::reports

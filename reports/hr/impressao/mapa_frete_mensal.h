#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 7, the monthly freight map: the rows of the stored command (one
// carrier's rows consecutive: `nmtransportadora`, `nucpf`, `nudependentes`,
// `dtemissao`, `vlfrete`) become one line per carrier with the freight of
// each calendar month, whatever the year, in `vljaneiro` to `vldezembro` and
// their sum in `vltotal`. Without rows the map has one empty line. The
// catalogue's WHERE goes in at the command's marker behind the company.
class TMapaFreteMensal {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

}  // namespace orvane::reports

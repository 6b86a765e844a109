#pragma once

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::finance {

// Report 643, an invoice with its bank slips: the rows of the print form's
// first query (each a receivable with `cdsetboleto`, `cdduplicata`,
// `dtvencimento`, `nunossonumero` as stored, number and check digit, and
// `vlsaldo`) copied into the memory table with the slip's formatted "nosso
// número", bar code and digitable line of the first row's slip setting. A
// title whose formatted number differs from the stored one is rewritten with
// it, all in one transaction; an unchanged one is not written.
class TFatura643 {
 public:
  static void Processar(platform::db::Dataset& mtbl, platform::db::Dataset& consulta);
};

}  // namespace orvane::finance

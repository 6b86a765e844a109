#pragma once
#include <string>

namespace orvane::platform::db {
class Dataset;
class Field;
}

namespace orvane::accounting {

// The rules of the apportionment-type form over its item rows (`prrateio`,
// `nuplconta` and the account's nature `cdnatureza` of each item).
class TControllerTpRateio {
 public:
  // A percentage typed into an item: not zero, not negative, at most 100.
  static void ValidarPrrateio(platform::db::Dataset& itens);
  // The type's nature may change only when every item whose account has a
  // nature has the new one; the cursor comes back to its row.
  static void ValidarNatureza(platform::db::Dataset& itens, int cdnatureza);
  // The checks of "Salvar", in order: the items' natures, at least one item,
  // the percentages adding up to exactly 100.
  static void ConsistirSalvar(platform::db::Dataset& itens, int cdnatureza);
};

}  // namespace orvane::accounting

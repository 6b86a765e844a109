#pragma once

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

// The ABC classification of a curve report's rows, in the order the stored
// query returns them: `nuitem` the row's position, `pritem` its share of the
// total of `vltotal` in percent, `dscurva` "A" for the first 20 % of the rows,
// "B" up to 50 % and "C" for the rest. With a total of zero no share can be
// taken: every row gets 0 and "C". A table that is not open is left alone.
class TCurvaABC {
 public:
  static void Processar(platform::db::Dataset& m);
};

}  // namespace orvane::reports

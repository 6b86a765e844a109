#pragma once

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::production {

// The rules of the metrology record: a new record's status and date, the
// names of its supplier, employee and instrument, and the next maintenance
// and calibration dates from the last ones (the maintenance by the
// periodicity or by a frequency in days, never both). Qt-free.
class TControllerMetrologia {
 public:
  explicit TControllerMetrologia(platform::db::Dataset& metrologia);

 private:
  void proximaManutencao();
  platform::db::Dataset& q_;
};

}  // namespace orvane::production

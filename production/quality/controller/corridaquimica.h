#pragma once

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::production {

// The rules of the chemical-heat form over its datasets (the heat, its
// elements, its certificates and their production orders, saved together):
// defaults of new rows, the checks of typed codes, the certificate's sales
// order and security number, and the heat number at the save. Qt-free.
class TControllerCorridaQuimica {
 public:
  TControllerCorridaQuimica(platform::db::Dataset& corrida, platform::db::Dataset& elementos,
                            platform::db::Dataset& certificados, platform::db::Dataset& ordens);
  // Before the save: a number another heat of the company holds is refused;
  // a heat without number takes the next one.
  void AntesDeSalvar();

 private:
  platform::db::Dataset& corrida_;
  platform::db::Dataset& elementos_;
  platform::db::Dataset& certificados_;
  platform::db::Dataset& ordens_;
};

}  // namespace orvane::production

#pragma once

namespace orvane::app {

// General routines.
class TXRotinas {
 public:
  TXRotinas() = delete;

  // `valor` to two decimals. With `boarrendonda` false: the nearest cent of the exact
  // binary value, an exact tie to the even cent (2.675 is stored below 2.675 and gives
  // 2.67). With it true: cut at the third decimal and raised by one cent
  // when that digit is above 5, or is 5 and `boamenor` is false; later digits never
  // count. Negative values round as their magnitude does.
  static double roundzv(double valor, bool boarrendonda, bool boamenor);
};

}  // namespace orvane::app

/*
 * Builds an open dataset of five orders, owned by the caller and standing on its first record, and
 * lets gtest print a QString as text. The tests' sums, group sizes and row numbers are worked out
 * from these rows, so changing one changes what they expect.
 */
#pragma once
// Datasets filled by the tests.
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/db/dataset.h"

namespace orvane::widgets_test {

namespace db = orvane::platform::db;
namespace core = orvane::core;

// Orders: cdpedido, nmcliente, dtemissao, vltotal (NUMERIC), qtitem (DOUBLE),
// boentregue ("S"/"N"), nucor.
inline std::unique_ptr<db::Dataset> orders() {
  auto ds = std::make_unique<db::Dataset>();
  ds->name = "pedido";
  std::vector<db::FieldDef> defs = {
      db::FieldDef::of("cdpedido", db::FieldType::Integer, true),
      db::FieldDef::text("nmcliente", 40),
      db::FieldDef::of("dtemissao", db::FieldType::Date),
      db::FieldDef::numeric("vltotal", 4),
      db::FieldDef::of("qtitem", db::FieldType::Double),
      db::FieldDef::text("boentregue", 1),
      db::FieldDef::of("nucor", db::FieldType::Integer),
  };
  defs[1].displayName = "Cliente";
  defs[3].displayName = "Total";
  ds->defineFields(defs);
  ds->open();
  auto row = [&](int cd, const char* cliente, int day, std::int64_t centavos, double qt, const char* bo, int cor) {
    // Values go in the order of defs. Currency's raw unit is a ten-thousandth, so 123450 centavos
    // become 12345000, which is 1234.50.
    ds->appendValues({cd, std::string(cliente), core::Date::fromCivil(2026, 3, day),
                      core::Currency::fromRaw(centavos * 100), qt, std::string(bo), cor});
  };
  row(1, "Ana", 10, 123450, 2.5, "S", 0);
  row(2, "Bruno", 11, 5000, 1, "N", 255);
  row(3, "Ana", 12, 100000000, 10.125, "N", 0xFF0000);
  row(4, "Carla", 13, 99, 0, "S", 0);
  row(5, "Bruno", 14, 25050, 3, "S", 0);
  ds->first();
  return ds;
}

}  // namespace orvane::widgets_test

#include <QString>
#include <ostream>
// Kept in the global namespace, where QString lives, so gtest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Inserting 100,000 rows through the array write against one execution of the
// prepared statement per row (both in one transaction), on the embedded engine
// and through the Firebird server on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

// Four runs share insertRows and differ in two flags: which database file and engine they use, and
// whether the rows go in through the array write or one statement at a time. The rows are built
// once per run, and each iteration recreates the table off the clock before it times the
// insertion. Both database files are made once by files(), which main calls first so that a
// failure there is printed and gives exit code 1.
constexpr int kRows = 100000;

const char* const kTable =
    "RECREATE TABLE benchrow (id INTEGER NOT NULL PRIMARY KEY, cdempresa BIGINT NOT NULL, nmitem VARCHAR(60), "
    "vlitem NUMERIC(18,4), qtitem DOUBLE PRECISION, dtitem DATE)";
const char* const kInsert =
    "INSERT INTO benchrow(id,cdempresa,nmitem,vlitem,qtitem,dtitem)values(:id,:cdempresa,:nmitem,:vlitem,:qtitem,"
    ":dtitem)";

struct Files {
  // Must stay the first member: the two databases are created inside it, and being destroyed last
  // it removes them both.
  BenchFolder folder{"db"};
  std::filesystem::path embedded = orvane::bench::createDatabase(folder, "embedded");
  std::filesystem::path server = orvane::bench::createDatabase(folder, "server");
};

Files& files() {
  static Files f;
  return f;
}

std::vector<std::vector<db::Value>> makeRows() {
  std::vector<std::vector<db::Value>> rows;
  rows.reserve(kRows);
  // Row 1 holds quantity 0.25 and the date 2026-02-02; row 12 wraps to month 1, day 13. Days stay
  // within 1 to 28, so the date exists in every month.
  for (int i = 1; i <= kRows; ++i)
    rows.push_back({std::int32_t{i}, std::int64_t{1}, "Item de teste número " + std::to_string(i),
                    core::Currency::fromRaw(12345678 + i), i * 0.25, core::Date::fromCivil(2026, 1 + i % 12, 1 + i % 28)});
  return rows;
}

void insertRows(benchmark::State& state, bool server, bool array) {
  db::Connection c;
  c.open(orvane::bench::settingsFor(server ? files().server : files().embedded, server));
  const std::vector<std::vector<db::Value>> rows = makeRows();
  for (auto _ : state) {
    state.PauseTiming();
    // Ids start at 1 in each iteration, so without a fresh table the second one would break the
    // primary key.
    db::runScript(c, kTable);
    state.ResumeTiming();
    if (array) {
      db::executeArray(c, kInsert, rows);
    } else {
      db::Transaction tr(c);
      db::Statement st(tr, kInsert);
      for (const auto& r : rows) {
        // Values are bound by position from 0, so the order in makeRows must match the order of
        // the parameters in kInsert.
        for (std::size_t k = 0; k < r.size(); ++k) st.set(k, r[k]);
        st.execute();
      }
      tr.commit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  c.close();
}

}  // namespace

// The flags are server, then array. Wall-clock time is used because the server's work happens in
// another process and does not show in this one's CPU time.
BENCHMARK_CAPTURE(insertRows, array_write_embedded, false, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(insertRows, row_by_row_embedded, false, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(insertRows, array_write_server, true, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(insertRows, row_by_row_server, true, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int rc = 0;
  try {
    files();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  benchmark::Shutdown();
  db::shutdown();
  return rc;
}

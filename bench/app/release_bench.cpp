// "Atualizar IBT Tax" of the release dialog: 12,000 web rows of the company's
// state, read from the MariaDB server on 127.0.0.1 (scripts/services), onto a
// company table already holding 12,000 rows of that state (half of the web
// rows new, half changing stored rows), beside the same rows written as ready
// records by the array writer (insert the new, update the changed) in one
// transaction. Embedded company database; each iteration starts from the
// same stored rows and no stored version.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/classe/dialogo_release.h"
#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "core/text.h"
#include "database/schema.h"
#include "fiscal/taxrules/orm/tabelaibttax.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::fiscal::TTabelaIBTTax;
using orvane::fiscal::TtabelaibttaxList;
using orvane::persistence::TModelFiredacArrayDML;

namespace {

constexpr int kRows = 12000;
constexpr int kChanged = kRows / 2;  // web rows 0..5999 change stored rows
constexpr std::int32_t kUf = 35;
constexpr std::int32_t kFirstNcm = 10000000;
constexpr std::int32_t kOtherNcm = 20000000;  // stored rows the web does not give

double rate(int i, int k) { return (i % 3000 + k * 500) / 100.0; }

// The account scripts/services creates for the tests.
db::WebConnectionSettings webSettings(const std::string& database) {
  const char* dir = std::getenv("ORVANE_SERVICES_DIR");
  std::ifstream in(std::string(dir && *dir ? dir : "/tmp/orvane-services") + "/mariadb.password");
  std::string pw;
  std::getline(in, pw);
  db::WebConnectionSettings s;
  s.host = "127.0.0.1";
  s.user = "orvane_test";
  s.password = core::trimControl(pw);
  s.database = database;
  return s;
}

struct Ambiente {
  BenchFolder folder{"app-release"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "release");
  std::string banco = "orvane_test_bench_release_" + std::to_string(::getpid());
  db::WebConnection web;

  Ambiente() {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    db::WebConnection admin;
    admin.setSettings(webSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    admin.execute("CREATE DATABASE " + banco + " CHARACTER SET utf8mb4");
    web.setSettings(webSettings(banco));
    web.execute("CREATE TABLE versaoibttax (id INT PRIMARY KEY, nome VARCHAR(50))");
    web.execute(
        "CREATE TABLE tabelaibttax (id INT AUTO_INCREMENT PRIMARY KEY, cduf INT, cdncm INT, alnacional DECIMAL(8,2), "
        "alimportado DECIMAL(8,2), alestadual DECIMAL(8,2), almunicipal DECIMAL(8,2), cdversao INT)");
    web.execute("INSERT INTO versaoibttax VALUES (7, '26.1.A')");
    // Web rows: the first half on stored NCMs, the second half new.
    std::string valores;
    for (int i = 0; i < kRows; ++i) {
      const std::int32_t ncm = kFirstNcm + i;
      valores += (valores.empty() ? "" : ",") + std::string("(") + std::to_string(kUf) + "," + std::to_string(ncm);
      for (int k = 0; k < 4; ++k) valores += "," + core::formatDouble(rate(i, k));
      valores += ",7)";
      if ((i + 1) % 2000 == 0) {
        web.execute("INSERT INTO tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal, cdversao) "
                    "VALUES " + valores);
        valores.clear();
      }
    }
  }
  ~Ambiente() {
    db::WebConnection admin;
    admin.setSettings(webSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// 12,000 stored rows of the state: the web's first half with other rates and
// as many NCMs the web does not give; no stored version.
void reset(db::Connection& c) {
  c.execute("delete from tabelaibttax");
  c.execute("delete from versaoibttax");
  std::vector<std::vector<db::Value>> rows;
  for (int i = 0; i < kChanged; ++i) rows.push_back({kUf, kFirstNcm + i, 1.0, 2.0, 3.0, 4.0});
  for (int i = 0; i < kRows - kChanged; ++i) rows.push_back({kUf, kOtherNcm + i, 1.0, 2.0, 3.0, 4.0});
  db::executeArray(c,
                   "insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) "
                   "values (:cduf, :cdncm, :n, :i, :e, :m)",
                   rows);
}

void BM_AtualizarIBTTax(benchmark::State& state) {
  Ambiente& a = ambiente();
  BenchSession s(orvane::bench::settingsFor(a.file, false));
  orvane::bench::NobodyThere pessoa;
  orvane::app::TControllerDialogoRelease ctl(a.web, {"", "", "", "", kUf});
  for (auto _ : state) {
    state.PauseTiming();
    reset(s.confire());
    state.ResumeTiming();
    if (!ctl.AtualizarTabelaIbttax(pessoa)) state.SkipWithError("not updated");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ArrayWriterOfTheSameRows(benchmark::State& state) {
  Ambiente& a = ambiente();
  BenchSession s(orvane::bench::settingsFor(a.file, false));
  TtabelaibttaxList novas, alteradas;
  for (int i = 0; i < kRows; ++i) {
    TTabelaIBTTax* t = (i < kChanged ? alteradas : novas).New();
    t->cduf = kUf;
    t->cdncm = kFirstNcm + i;
    t->alnacional = rate(i, 0);
    t->alimportado = rate(i, 1);
    t->alestadual = rate(i, 2);
    t->almunicipal = rate(i, 3);
  }
  for (auto _ : state) {
    state.PauseTiming();
    reset(s.confire());
    state.ResumeTiming();
    db::Transaction tr(s.confire());
    TModelFiredacArrayDML::Insert(tr, novas);
    TModelFiredacArrayDML::Update(tr, alteradas);
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_AtualizarIBTTax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayWriterOfTheSameRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}

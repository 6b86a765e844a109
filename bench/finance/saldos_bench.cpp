// The balance service beside the same writes without upkeep, and BalanceCheck
// beside one grouped sum over the same rows. Embedded, on a database made as
// the program makes a new one:
// - 10,000 settlements, one per receivable, through the service in one
//   transaction (each locks its title, checks the balance, inserts and
//   recomputes the title), against the same 10,000 inserts by one prepared
//   statement in one transaction under the service's mark; both rolled back;
// - BalanceCheck of 100,000 receivables with 100,000 settlements against one
//   grouped sum of the settlements per title read to the end.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fin = orvane::finance;
using orvane::bench::BenchFolder;

namespace {

// Titles 1 to kBaixas stay open for the write benchmarks and the rest are stored already settled
// in part, so this must stay below kTitulos. The benchmark names repeat both sizes as text.
constexpr int kBaixas = 10000;
constexpr int kTitulos = 100000;

class Ambiente {
 public:
  // The session needs the open connection, and the rows need company 1, so the order here is
  // fixed. A company that does not load throws before any row is written.
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "saldos.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_saldos", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    preencher();
  }
  // Drops the session while its connection is still open, then closes.
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

 private:
  // Stores titles whose balances already agree with the settlements inserted after them, since
  // BalanceCheck compares the two.
  void preencher() {
    std::vector<std::vector<core::Value>> titulos;
    // Title 10,000 gets balance 100, status 1 and nothing settled; title 10,001 gets balance 60,
    // status 4 and 40 settled, and 60 + 40 is again its value of 100.
    for (std::int32_t t = 1; t <= kTitulos; ++t) {
      const bool comBaixa = t > kBaixas;  // the first ones are left for the write benchmarks
      titulos.push_back({t, std::to_string(t), core::Currency::fromUnits(100),
                         core::Currency::fromUnits(comBaixa ? 60 : 100), comBaixa ? 4 : 1,
                         core::Currency::fromUnits(comBaixa ? 40 : 0)});
    }
    // Six values fill seven places: :b goes to both the settled and the received amount.
    db::executeArray(conn_,
                     "insert into duplicata (cdempresa, cdduplicata, nuduplicata, vlduplicata, vlsaldo, cdstduplicata, "
                     "vlbaixa, vlrecebido, dtemissao) values (1, :c, :n, :v, :s, :st, :b, :b, current_date)",
                     titulos);
    // The loop runs inside the server as one statement, so the mark and all the inserts share one
    // transaction. It starts at title 10,001 and gives each title one settlement of 40, keyed by
    // the title's own number, which makes 90,000 rows.
    conn_.execute(
        "EXECUTE BLOCK AS DECLARE t INTEGER = " + std::to_string(kBaixas + 1) +
        "; DECLARE m INTEGER; BEGIN m = RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); WHILE (t <= " +
        std::to_string(kTitulos) +
        ") DO BEGIN INSERT INTO baixa (cdempresa, cdbaixa, cdduplicata, cdtpbaixa, vlbaixa, vlliquido, dtbaixa) "
        "VALUES (1, :t, :t, 1, 40, 40, CURRENT_DATE); t = t + 1; END END");
    // Same bound as the loop above, so just the titles with a settlement get a settlement date.
    conn_.execute("update duplicata set dtbaixa=current_date where cdduplicata>" + std::to_string(kBaixas));
    // After the mass insert, so that the optimizer plans the joins on baixa with the index's
    // present selectivity.
    conn_.execute("SET STATISTICS INDEX ix_baixa_duplicata");
  }

  // Declared before the connection so that it is destroyed after it.
  BenchFolder pasta_{"saldos"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

// Makes 10,000 settlements one by one through the service, all in the caller's transaction, so a
// single rollback undoes them and the next iteration meets the same open titles.
void servico(benchmark::State& state) {
  for (auto _ : state) {
    db::Transaction tr(ambiente->conn());
    fin::BalanceService sv(tr);
    for (std::int32_t t = 1; t <= kBaixas; ++t) {
      fin::TBaixa b;
      // Keys run from 100,001 to 110,000, above the stored ones, which end at 100,000.
      b.cdbaixa = kTitulos + t;
      b.cdduplicata = t;
      // 25 fits within the open balance of 100, so the service's balance check has room for it.
      b.vlbaixa = b.vlliquido = core::Currency::fromUnits(25);
      b.dtbaixa = core::Date::fromCivil(2026, 3, 15);
      sv.incluirBaixa(b);
    }
    tr.rollback();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBaixas);
}

// Writes the same keys, titles, values and date as servico, so the difference between the two is
// the upkeep. Keep both loops in step when changing either.
void semManutencao(benchmark::State& state) {
  for (auto _ : state) {
    db::Transaction tr(ambiente->conn());
    // Set per transaction, since the variable ends with it, and before the first insert.
    tr.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S') from rdb$database");
    // Created outside the loop, so one statement serves all the rows and only the parameters
    // change.
    db::Statement st(tr,
                     "insert into baixa (cdempresa, cdbaixa, cdduplicata, cdtpbaixa, vlbaixa, vlliquido, dtbaixa) "
                     "values (1, :b, :d, 1, :v, :v, :dt)");
    for (std::int32_t t = 1; t <= kBaixas; ++t) {
      st.setAll({{"b", kTitulos + t},
                 {"d", t},
                 {"v", core::Currency::fromUnits(25)},
                 {"dt", core::Date::fromCivil(2026, 3, 15)}});
      st.execute();
    }
    // Inside the measured time, as in servico, so both sides pay for undoing their rows.
    tr.rollback();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBaixas);
}

// The number of differences goes into the report as a counter; a figure above zero does not fail
// the run.
void verificacao(benchmark::State& state) {
  std::size_t diferencas = 0;
  for (auto _ : state) {
    db::Transaction tr(ambiente->conn(), db::Transaction::Mode::ReadOnly);
    diferencas = fin::BalanceCheck::Verificar(tr, 1, fin::BalanceCheck::Alcance::Duplicata).size();
    tr.commit();
  }
  state.counters["diferencas"] = static_cast<double>(diferencas);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

// The left join keeps the 10,000 titles without a settlement, and grouping by the balance as well
// adds no groups, because each title has one balance. The result is one row per title.
void somaAgrupada(benchmark::State& state) {
  std::int64_t linhas = 0;
  for (auto _ : state) {
    db::Transaction tr(ambiente->conn(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select d.cdduplicata, d.vlsaldo, sum(b.vlbaixa) from duplicata d left join baixa b on "
                     "b.cdduplicata=d.cdduplicata where d.cdempresa=1 group by d.cdduplicata, d.vlsaldo");
    st.execute();
    // Reset in each iteration, so the check after the loop compares the last run's rows, not the
    // sum of three.
    linhas = 0;
    while (st.fetch()) ++linhas;
    tr.commit();
  }
  // A short count would mean that less was read than verificacao covers, and the two times could
  // not be compared.
  if (linhas != kTitulos) state.SkipWithError("the sum did not bring every title");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

}  // namespace

// Each plain version is registered just ahead of the one it is compared with. Both write
// benchmarks roll back, so the two readers after them see only the rows preencher stored.
BENCHMARK(semManutencao)->Name("BM_BaixasSemManutencao/10000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(servico)->Name("BM_BaixasPeloServico/10000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(somaAgrupada)->Name("BM_SomaAgrupada/100000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(verificacao)->Name("BM_BalanceCheck/100000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// No ratio is judged here; the exit code is the runner's, and the pairs are compared from its
// report.
int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

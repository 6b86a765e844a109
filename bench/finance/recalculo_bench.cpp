// The book-balance recalculation of an account (TRecalcularSaldoConta) beside
// the least it has to do: one ordered read of the account's moves plus one
// array update of the same rows. Embedded, on a database made as the program
// makes a new one, an account with 100,000 moves over 100 days whose running
// balances are spoiled before every repetition, so that both rewrite every
// move. After the runs the program prints the ratio of the fastest
// repetitions and exits with 1 when the recalculation takes more than twice
// the reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "finance/bank/accounts/model/conta.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fin = orvane::finance;
using orvane::bench::BenchFolder;

namespace {

// The benchmark names repeat this number as text. It should stay a multiple of kDias, because the
// moves per day come from an integer division of the two.
constexpr int kMovimentos = 100000;
constexpr int kDias = 100;

class Ambiente {
 public:
  // Creates the database, opens it, builds the session and loads company 1 before inserting the
  // account and its moves. The moves refer to that account, so its row goes in first.
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "recalculo.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_recalculo", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The opening balance of 0 is dated 101 days back, the day before the first move.
    conn_.execute("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, "
                  "vlsaldo) values (1, 1, 1, 1, 'BANCO', current_date - " + std::to_string(kDias + 1) + ", 0, 0)");
    // 1,000 moves a day, credits of 3 and debits of 1 alternating.
    conn_.execute("EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE m VARCHAR(1); BEGIN m = "
                  "RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_SALDOS', 'R'); WHILE (i <= " + std::to_string(kMovimentos) +
                  ") DO BEGIN INSERT INTO movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, "
                  "dtemissao, vllancamento, vldeposito, vlpagamento, vlsaldo, boconciliado) VALUES (1, :i, 1, "
                  "IIF(MOD(:i, 2) = 0, 12, 11), IIF(MOD(:i, 2) = 0, 'C', 'D'), current_date - " + std::to_string(kDias) +
                  " + (:i - 1) / " + std::to_string(kMovimentos / kDias) + ", IIF(MOD(:i, 2) = 0, 3, 1), "
                  "IIF(MOD(:i, 2) = 0, 3, 0), IIF(MOD(:i, 2) = 0, 0, 1), 0, 'N'); i = i + 1; END END");
  }
  ~Ambiente() {
    // The session uses the connection, so it goes first. The folder, declared before both, is
    // destroyed last.
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  // Every running balance wrong, under the recalculation's mark.
  void estragar() {
    // The right balances run from -1 after the first move to 100,000 after the last, so -123456
    // matches none of them and every row needs a new value.
    conn_.execute("EXECUTE BLOCK AS DECLARE m VARCHAR(1); BEGIN m = RDB$SET_CONTEXT('USER_TRANSACTION', "
                  "'ORVANE_SALDOS', 'R'); UPDATE movbancario SET vlsaldo = -123456 WHERE cdempresa = 1 AND cdconta = 1; END");
  }

 private:
  BenchFolder pasta_{"recalculo"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;
// Fastest times in seconds, 0 until the first measurement. main compares them once ambiente is
// gone.
double melhorRecalculo = 0, melhorReferencia = 0;

void guardar(double& melhor, double s) {
  if (melhor == 0 || s < melhor) melhor = s;
}

void recalculo(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->estragar();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    // Company 1 and account 1, the same pair that estragar spoils and the reference reads.
    fin::TRecalcularSaldoConta::RecalcularSaldo(1, 1);
    guardar(melhorRecalculo, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // Checked after the time is kept, so it adds nothing to the figure. A lower count would mean
    // less work than the reference does, and the ratio would compare unlike things.
    if (fin::TRecalcularSaldoConta::ultimo().movimentosReescritos != kMovimentos) {
      std::fprintf(stderr, "rewritten: %d\n", fin::TRecalcularSaldoConta::ultimo().movimentosReescritos);
      state.SkipWithError("the recalculation did not rewrite every move");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kMovimentos);
}

void referencia(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->estragar();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    // The transaction's start and commit both fall inside the measured time, so the reference pays
    // for making its changes permanent.
    db::Transaction tr(ambiente->conn());
    // The variable belongs to the transaction and the one set by estragar does not carry over, so
    // this transaction sets it again before its update.
    tr.execute("execute block as declare n integer; begin n = rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', "
               "'R'); end");
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(kMovimentos);
    {
      // A running balance depends on the order of the moves. A thousand of them share each date,
      // so the move's code settles the order within a day.
      db::Statement s(tr, "select cdmovbancario, vllancamento, cdnatureza from movbancario where cdempresa=1 and "
                          "cdconta=1 order by dtemissao, cdmovbancario");
      s.execute();
      core::Currency saldo;
      while (s.fetch()) {
        const core::Value v = s.value(1);
        const core::Currency c = std::get<core::Currency>(v);
        // Starts from zero, like the account's opening balance. The first four moves give -1, 2, 1
        // and 4.
        saldo = s.asString(2)[0] == 'C' ? saldo + c : saldo - c;
        // The values follow the order of the parameters in the update below: balance, company,
        // move.
        linhas.push_back({saldo, std::int64_t{1}, s.asInt64(0)});
      }
      // The cursor is closed and the statement destroyed before the update begins. By then all
      // rows are in memory, so reading and writing do not overlap.
      s.closeCursor();
    }
    db::ArrayWriter u(tr, "update movbancario set vlsaldo=:v where cdempresa=:e and cdmovbancario=:m");
    u.execute(linhas);
    tr.commit();
    guardar(melhorReferencia, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (static_cast<int>(linhas.size()) != kMovimentos) {
      state.SkipWithError("the read did not bring every move");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kMovimentos);
}

}  // namespace

BENCHMARK(referencia)->Name("BM_LeituraEAtualizacao/100000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(recalculo)->Name("BM_RecalcularSaldo/100000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  const int rc = orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
  // Without a measured reference, as when a filter leaves it out, there is no ratio to judge and
  // the runner's own result stands.
  if (rc != 0 || melhorReferencia == 0) return rc;
  const double razao = melhorRecalculo / melhorReferencia;
  std::printf("recalculation %.3f s, ordered read plus array update %.3f s: %.2f times\n", melhorRecalculo,
              melhorReferencia, razao);
  // A ratio of exactly 2 passes: 3.0 s against 1.5 s is accepted, 3.1 s is not.
  return razao > 2.0 ? 1 : 0;
}

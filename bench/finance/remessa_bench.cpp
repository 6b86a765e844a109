// A CNAB remittance of a collection of 10,000 slips written by the collection's
// "Gerar Remessa" (the titles read, the layout written, the file stored with its
// number), beside its floor: the same rows read with one plain query and the
// same bytes written with a plain stream. Embedded, on a database made as the
// program makes a new one, with 10,000 receivables of slip setting 1
// (Bradesco, CNAB 400) in collection 1. Each run reports its time, the
// floor's, and what each added to the process's peak memory; the program
// prints the ratio of the fastest repetitions and exits with 1 above 2 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/modulos.h"
#include "bench/db/benchsupport.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/cobranca.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fin = orvane::finance;
using orvane::bench::BenchFolder;

namespace {

// Read once at static initialization. preencher fills the tables by it and both benchmarks count
// their items by it, so the rate stays right at another size.
const int kTitulos = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_TITULOS", 10000);

class Ambiente {
 public:
  // The steps depend on each other: the file must exist before conn_ opens it, the session works
  // over the open connection, and company 1 must load before anything is filled in. A missing
  // company throws, so no benchmark starts on a half-made database.
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "remessa.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_remessa", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The slip form the remittance's setting names, as the program installs it.
    orvane::app::registerSlipPrinting();
    preencher();
  }
  // The session goes first, while its connection is still open. Left to the members' own
  // destruction, it would outlive the close below.
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  const std::filesystem::path& pasta() const { return pasta_.path(); }

 private:
  // Fills in parents before children: company, customer, account, slip setting and collection,
  // then the titles and the items that tie each title to the collection. The keys are fixed
  // because the floor's query and Carregar(1) name them directly.
  void preencher() {
    std::filesystem::create_directories(pasta_.path() / "remessas");
    // An update, since the new database already brings company 1; the constructor has just loaded
    // it.
    conn_.execute(
        "update empresa set rzsocial='METALURGICA EXEMPLO LTDA', nmempresa='EXEMPLO', nucnpj='11.222.333/0001-81', "
        "dsendereco='RUA DA INDUSTRIA', dsnumero='100', nmbairro='CENTRO', nucep='01310-100', nufone1='1133334444', "
        "cdmunicipio=3550308, cduf=35 where cdempresa=1");
    // All titles belong to this one customer, so the floor's join brings the same customer row
    // again for each title.
    conn_.execute(
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, dsnumero, "
        "nmbairro, nucep, cdmunicipio, cduf) values (1, 10, 'CLIENTE', 'CLIENTE LTDA', 'J', '11.444.777/0001-61', "
        "'RUA DAS FLORES', '100', 'CENTRO', '01001-000', 3550308, 35)");
    conn_.execute(
        "insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
        "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 237, 'BRADESCO', '0372-1', '70431-6', '2026-01-01', 0, 0)");
    // The output folder is bound as a parameter because it differs from run to run. It was created
    // above, so the setting never names a folder that is not there.
    conn_.execute(
        "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
        "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, "
        "cdcedente, dsespecie, boaceite, dsinstrucao1, dsinstrucao2, dsboleto, dsboletocarne, dsboletofatura, "
        "dspathremessa) values (1, 1, 1, 'BRADESCO 09', 'S', 0, 0, '400', 1, 1, 1, '09', '1234567', 'DM', 'N', '9', "
        "'02', 'modelo', 'modelo', 'modelo', :p)",
        {{"p", (pasta_.path() / "remessas").string()}});
    conn_.execute(
        "insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa, dtemissao) values (1, 1, 1, 1, "
        "'2026-03-20')");
    // One pass builds both row sets, so title t and item t always pair up. For t = 7 the title is
    // {7, "D7", "7"} and the item {7, 7, "D7"}.
    std::vector<std::vector<core::Value>> titulos, itens;
    for (std::int32_t t = 1; t <= kTitulos; ++t) {
      titulos.push_back({t, "D" + std::to_string(t), std::to_string(t)});
      itens.push_back({t, t, "D" + std::to_string(t)});
    }
    // Values go to the parameters by position, in the order the names first appear: the key to :c,
    // the document number to :n, the bank number to :nn. Moving a column in the text means moving
    // it in the rows too.
    db::executeArray(conn_,
                     "insert into duplicata (cdempresa, cdduplicata, nuduplicata, nunossonumero, cdsetboleto, "
                     "cdcliente, vlduplicata, vlsaldo, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento, "
                     "dtprorrogacao) values (1, :c, :n, :nn, 1, 10, 100, 100, 1, 1, '2026-03-01', '2026-04-10', "
                     "'2026-04-10')",
                     titulos);
    db::executeArray(conn_,
                     "insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values "
                     "(1, :i, 1, :d, :n)",
                     itens);
  }

  // Declared first, so it is destroyed last, after the connection to the database file inside it
  // is gone.
  BenchFolder pasta_{"remessa"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  // Held by pointer because it can only be built once conn_ is open, and must be dropped before
  // conn_ closes.
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

// Built and dropped by the two functions main hands to the runner, not by static initialization or
// destruction.
std::unique_ptr<Ambiente> ambiente;
// The path of the last remittance written. It is the one thing remessa passes to piso, which
// copies that file's bytes.
std::string ultimoArquivo;
// Fastest times in seconds; zero means that nothing was measured yet.
double melhorRemessa = 0, melhorPiso = 0;

double segundos(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
// Keeps the smaller time, taking zero as "none yet". Times of 1.2, 0.9 and 1.1 leave 1.2, then
// 0.9, then 0.9.
void guardar(double& melhor, double s) {
  if (melhor == 0 || s < melhor) melhor = s;
}

// Each iteration loads the same collection afresh and writes it again. The time for the ratio
// comes from t0, which leaves out the memory readings that the library's own clock includes.
void remessa(benchmark::State& state) {
  double pico = 0;
  for (auto _ : state) {
    // The level before the work is read first and the peak reset after it, so the difference below
    // is what this iteration added, not what the process already held.
    const double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto t0 = std::chrono::steady_clock::now();
    fin::TControllerCobranca c;
    c.Carregar(1);
    ultimoArquivo = fin::TBoletoZazi().GerarArquivoRemessa(c.tela);
    guardar(melhorRemessa, segundos(t0));
    pico = std::max(pico, orvane::bench::picoDeMemoriaMiB() - base);
    // The check comes after both measurements, so it costs them nothing. With an empty path the
    // floor finds no bytes and skips itself as well.
    if (ultimoArquivo.empty()) state.SkipWithError("no remittance was written");
  }
  // The largest growth of any iteration, not a mean.
  state.counters["pico_mb"] = benchmark::Counter(pico);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

// The floor: the collection's titles with their customers read whole by one
// statement, and the remittance's bytes written by a plain stream.
void piso(benchmark::State& state) {
  std::string bytes;
  {
    // Read before the loop, so the floor's time covers only the writing of these bytes. An empty
    // or unreadable path leaves the string empty, which the next test catches.
    std::ifstream in(ultimoArquivo, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Returning here leaves melhorPiso at zero, and main then prints no ratio.
  if (bytes.empty()) {
    state.SkipWithError("the remittance runs first");
    return;
  }
  double pico = 0;
  // A name of its own outside the remittance folder, truncated and rewritten in each iteration.
  const std::filesystem::path destino = ambiente->pasta() / "piso.rem";
  for (auto _ : state) {
    const double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto t0 = std::chrono::steady_clock::now();
    std::size_t valores = 0;
    {
      // The inner block ends the statement and the transaction before the file is written.
      db::Transaction tr(ambiente->conn(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr,
                       "select d.*, c.* from itcobranca i join duplicata d on d.cdempresa=i.cdempresa and "
                       "d.cdduplicata=i.cdduplicata join cliente c on c.cdempresa=d.cdempresa and "
                       "c.cdcliente=d.cdcliente where i.cdempresa=1 and i.cdcobranca=1 order by i.cditcobranca");
      st.execute();
      const int n = static_cast<int>(st.columns().size());
      // Every column of every row is asked for, so the floor pays for fetching whole rows. The sum
      // of the type indexes means nothing; it only gives the values a use.
      while (st.fetch())
        for (int k = 0; k < n; ++k) valores += st.value(k).index();
      tr.commit();
    }
    {
      // The block closes the stream, and so flushes it, before the time is taken. Without it,
      // bytes still in the buffer would go unmeasured.
      std::ofstream out(destino, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    benchmark::DoNotOptimize(valores);
    guardar(melhorPiso, segundos(t0));
    pico = std::max(pico, orvane::bench::picoDeMemoriaMiB() - base);
  }
  state.counters["pico_mb"] = benchmark::Counter(pico);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

}  // namespace

// Registered first because benchmarks run in this order and piso needs the file remessa leaves.
// The fixed three iterations give each side the same number of chances at a fastest time.
BENCHMARK(remessa)->Name("BM_RemessaDaCobranca")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(piso)->Name("BM_LerELinhasDaRemessa")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  const int rc = orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
  // A failed run keeps its own code. A floor that was filtered out or skipped leaves zero, which
  // would otherwise be the divisor below.
  if (rc != 0 || melhorPiso == 0) return rc;
  const double razao = melhorRemessa / melhorPiso;
  std::printf("remittance of %d slips %.3f s, its floor %.3f s: %.2f times\n", kTitulos, melhorRemessa, melhorPiso,
              razao);
  // Strictly above the limit fails: 3.0 s over 1.5 s is exactly 2.0 and passes, 3.3 s over 1.5 s
  // is 2.2 and returns 1.
  return razao > 2.0 ? 1 : 0;
}

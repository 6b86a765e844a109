// The OFX statement reader and import on a 50,000-transaction statement (OFX
// 1.x, one element a line, as banks publish it), each beside the least of its
// work: reading the file's lines with std::getline and parsing nothing; one
// array insert of the very lines the import writes. Embedded, on a database
// made as the program makes a new one, with an account of bank 341. The import
// finds no stored line (they are deleted before every repetition), types and
// categories already known after the first run. After the runs the program
// prints the ratios of the fastest repetitions and exits with 1 when parsing
// takes more than 5 times the line reading or the import more than 3 times the
// array insert.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/statements/financeiro/rk_ofx_reader.h"
#include "finance/bank/statements/importacao/ofx.h"
#include "finance/bank/statements/orm/extrato.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "tests/finance/extratos_ofx.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fin = orvane::finance;
using orvane::bench::BenchFolder;

namespace {

// The generator, the completeness checks and the items-per-second figures all use this number. The
// registered benchmark names and the account of the file's header carry 50000 as plain text, so a
// change here has to be repeated there.
constexpr int kTransacoes = 50000;

// Owns all that the four benchmarks share: the folder, the embedded database, the session and the
// generated statement file. One instance serves the whole run, so rows written by one benchmark
// remain until limpar deletes them.
class AmbienteOfx {
 public:
  // The steps depend on each other: the database is created before the connection opens it, the
  // session is built on the open connection, and company 1 is loaded before the account is
  // inserted under it. A missing company throws, so no benchmark gets a half-built environment.
  AmbienteOfx() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "ofx.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_ofx", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The import selects this account by its code 1, and insercao writes its lines under the same
    // company and account. Its dates of 2023-12-31 come before every generated transaction, which
    // all fall in 2024.
    conn_.execute("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, cdbanco, idcobranca, "
                  "nuagencia, dtsaldo, vlsaldoinicial, vlsaldo, dtextrato, boignorardocumentorepetido) values (1, 1, 1, "
                  "1, 'ITAU', 341, '12345-6', '0001', '2023-12-31', 0, 0, '2023-12-31', 'N')");
    // A statement of a year: 50,000 transactions, 200 memo texts, every tenth a cheque.
    fin::teste::ExtratoOfxFicticio e;
    e.transacoes.reserve(kTransacoes);
    for (int i = 0; i < kTransacoes; ++i) {
      fin::teste::TransacaoOfx t;
      // One credit is followed by two debits: i = 0 is a credit, 1 and 2 are debits, 3 is a credit
      // again.
      const bool debito = i % 3 != 0;
      t.tipo = debito ? "DEBIT" : "CREDIT";
      // Spreads the transactions over days 0 to 364. The largest product, 49,999 * 365 =
      // 18,249,635, fits in an int.
      const int dia = i * 365 / kTransacoes;
      // The month is 1 + (dia / 31) % 12 and the day stays within 1 to 28, so the date is valid in
      // every month. For i = 25,000, dia is 182, which gives month 6 and day 15. The dates do not
      // simply ascend: dia 27 is January 28 and dia 28 is January 1.
      const int mes = 1 + dia / 31 % 12, d = 1 + dia % 28;
      char data[32];
      std::snprintf(data, sizeof data, "2024%02d%02d120000[-3:BRT]", mes, d);
      t.data = data;
      // The cents run from 10 to 99, so they have two digits without padding. For i = 1,000, a
      // debit, the whole part is 10 + 3 and the cents 10 + 10, giving "-13.20".
      t.valor = (debito ? "-" : "") + std::to_string(10 + i % 997) + "." + std::to_string(10 + i % 90);
      // Each transaction gets an id of its own, from 1000000 to 1049999.
      t.fitid = std::to_string(1000000 + i);
      if (i % 10 == 0) t.cheque = std::to_string(100000 + i);
      t.memo = "PAGAMENTO FORNECEDOR " + std::to_string(i % 200);
      t.nome = "FAVORECIDO " + std::to_string(i % 50);
      e.transacoes.push_back(std::move(t));
    }
    arquivo_ = pasta_.path() / "extrato.ofx";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a benchmark opens it.
    std::ofstream(arquivo_, std::ios::binary) << fin::teste::ofx(e, fin::teste::LayoutOfx::SgmlUmPorLinha);
  }
  // The session was built on conn_, so it is released before the connection closes. The remaining
  // members then go in reverse order of declaration, which leaves the folder holding the database
  // for last.
  ~AmbienteOfx() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  const std::filesystem::path& arquivo() const { return arquivo_; }
  // Empties only the statement lines. The account, types and categories stay, so a repetition
  // after the first finds them in place.
  void limpar() { conn_.execute("delete from extrato"); }

 private:
  BenchFolder pasta_{"ofx"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  std::filesystem::path arquivo_;
};

// Set by main's first callback and released by its second. The benchmark functions dereference it
// without a check, so they can run only between the two.
std::unique_ptr<AmbienteOfx> ambiente;
// Seconds of the fastest repetition of each benchmark, with 0 meaning not measured yet. They live
// outside ambiente because main reads them after it has been released.
double melhorLinhas = 0, melhorLeitor = 0, melhorArray = 0, melhorImportacao = 0;

void guardarOfx(double& melhor, double s) {
  if (melhor == 0 || s < melhor) melhor = s;
}
double desdeOfx(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The measured time includes opening the file. The summed lengths go to DoNotOptimize so that the
// compiler cannot drop the loop as having no effect.
void linhas(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(ambiente->arquivo(), std::ios::binary);
    std::string linha;
    std::size_t n = 0;
    while (std::getline(in, linha)) n += linha.size();
    benchmark::DoNotOptimize(n);
    guardarOfx(melhorLinhas, desdeOfx(t0));
  }
}

// A new reader is made in each repetition, so construction is timed and no items carry over from
// the one before. A failed or short read leaves the loop before its time is kept, since
// SkipWithError does not end the loop by itself.
void leitor(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    fin::TRkOFXReader r;
    r.OFXFile = ambiente->arquivo();
    if (!r.Process() || r.Count() != kTransacoes) {
      state.SkipWithError("the statement was not read whole");
      break;
    }
    guardarOfx(melhorLeitor, desdeOfx(t0));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTransacoes);
}

// The lines the import writes, built outside the timing from the reader's
// transactions, then written with one array insert.
void insercao(benchmark::State& state) {
  fin::TRkOFXReader r;
  r.OFXFile = ambiente->arquivo();
  r.Process();
  fin::TtpextratoList tipos;
  fin::TcatextratoList categorias;
  fin::TextratoList linhasOfx;
  const core::DateTime agora = orvane::persistence::session().serverTimestamp();
  std::int32_t codigo = 0;
  for (const fin::TOFXItem& t : r.Itens()) {
    fin::TExtrato* l = linhasOfx.New();
    l->cdempresa = 1;
    l->cdconta = 1;
    l->dtemissao = t.MovDate;
    // The sign decides the side: -13.20 becomes nature D with vlpagamento 13.20, while zero or
    // more becomes nature C with vldeposito. vlextrato below keeps the sign.
    l->cdnatureza = t.Value < core::Currency() ? "D" : "C";
    if (t.Value < core::Currency()) l->vlpagamento = -t.Value;
    else l->vldeposito = t.Value;
    l->boconciliado = "N";
    l->vlextrato = l->vlsaldo = t.Value;
    l->nuextrato = t.Document;
    // The texts are turned into codes here, ahead of the timed loop, so the reference figure holds
    // no lookup of types or categories.
    l->cdtpextrato = tipos.getcodigo(t.MovType);
    l->cdcatextrato = categorias.getcodigo(t.Desc);
    l->tsinclusao = l->tsalteracao = agora;
    l->cdusuarioi = l->cdusuarioa = l->cdcomputadori = l->cdcomputadora = 1;
    l->dsobservacao = t.name;
    l->cdextrato = ++codigo;
  }
  for (auto _ : state) {
    // The same lines with the same codes are inserted in every repetition, so the previous ones
    // are deleted first, with the library's clock stopped. The separate clock t0 starts only after
    // that.
    state.PauseTiming();
    ambiente->limpar();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    orvane::persistence::TModelFiredacArrayDML::Insert(linhasOfx);
    guardarOfx(melhorArray, desdeOfx(t0));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTransacoes);
}

void importacao(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->limpar();
    // The account is loaded afresh while the clock is stopped, so the import never starts from an
    // object that an earlier repetition has used.
    fin::TConta conta;
    conta.Select(1);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    core::Date dti, dtf;
    fin::TImportacaoOFX::ImportarArquivo(conta, ambiente->arquivo(), dti, dtf);
    guardarOfx(melhorImportacao, desdeOfx(t0));
    state.PauseTiming();
    // The count runs after the time has been kept. As the table was empty at the start, a total of
    // 50,000 means that this repetition wrote them all.
    const core::Value n = ambiente->conn().scalar("select count(*) from extrato");
    state.ResumeTiming();
    if (std::get<std::int64_t>(n) != kTransacoes) {
      state.SkipWithError("the import did not write every line");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTransacoes);
}

}  // namespace

// The iteration counts are fixed, so the library does not search for one of its own: the best
// figure comes from five runs for the two readings and three for the two database writes.
BENCHMARK(linhas)->Name("BM_LeituraLinhas/50000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(leitor)->Name("BM_LerOfx/50000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(insercao)->Name("BM_InsercaoArray/50000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(importacao)->Name("BM_ImportarOfx/50000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  const int rc = orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<AmbienteOfx>(); }, [] { ambiente.reset(); });
  // A benchmark filter can leave a reference without a measurement. Its time is then still 0, and
  // returning here avoids dividing by it.
  if (rc != 0 || melhorLinhas == 0 || melhorArray == 0) return rc;
  const double leitura = melhorLeitor / melhorLinhas, importar = melhorImportacao / melhorArray;
  std::printf("OFX reader %.3f s, line reading %.3f s: %.2f times (at most 5)\n", melhorLeitor, melhorLinhas, leitura);
  std::printf("OFX import %.3f s, array insert %.3f s: %.2f times (at most 3)\n", melhorImportacao, melhorArray,
              importar);
  // The limits themselves pass: a reader at 0.50 s against 0.10 s of line reading gives 5.00, and
  // only a larger ratio fails.
  return leitura > 5.0 || importar > 3.0 ? 1 : 0;
}

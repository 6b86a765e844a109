// A bank return of 10,000 paid titles read, matched with the setting's
// receivables and settled (one move, 10,000 settlements through the balance
// service, the stored file), beside array-inserting the same rows (the move,
// the settlements, the file) in one transaction. Embedded, on a database made
// as the program makes a new one, with 10,000 receivables of slip setting 1
// (Bradesco, CNAB 400). After each import its move is deleted through the
// balance service, outside the measured time, so the next one settles the
// same titles again. After the runs the program prints the ratio of the
// fastest repetitions and exits with 1 when the import takes more than 4
// times the insertion.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fin = orvane::finance;
namespace bt = orvane::finance::bankslips::testing;
using orvane::bench::BenchFolder;

namespace {

// The benchmark names at the end of the file spell out 10000 as text, so a change here must be
// made there too.
constexpr int kTitulos = 10000;

class Ambiente {
 public:
  // Works from the outside in: database file, connection, session, company, then rows and the
  // return file. The confirmation hook goes in last, before any import can ask for it.
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "retorno.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_retorno", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    preencher();
    // Answers yes to every return dialogue, so the import runs through with nobody at the screen.
    fin::entradasCobranca().ConfirmarRetorno = [](fin::DialogoRetorno&) { return true; };
  }
  // The hooks are shared by the whole process and are put back to their defaults first; then the
  // session goes, while its connection is still open.
  ~Ambiente() {
    fin::entradasCobranca() = {};
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  const std::string& arquivo() const { return arquivo_; }
  // The same content as the file at arquivo(), kept in memory so that the floor can store it
  // without reading the disk.
  const std::string& bytes() const { return bytes_; }

 private:
  // Writes the two halves that must agree: the receivables in the database and the bank's file
  // that pays them.
  void preencher() {
    conn_.execute(
        "update empresa set rzsocial='METALURGICA EXEMPLO LTDA', nucnpj='11.222.333/0001-81', nudiasanteriormovbancario=-1, "
        "nudiasposteriormovbancario=-1 where cdempresa=1");
    conn_.execute(
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj) values (1, 10, 'CLIENTE', "
        "'CLIENTE LTDA', 'J', '11.444.777/0001-61')");
    conn_.execute(
        "insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
        "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 237, 'BRADESCO', '0372-1', '70431-6', '2026-01-01', 0, 0)");
    conn_.execute(
        "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, tparquivocobranca, "
        "nucarteira, cdcedente, nuconvenio, dsboleto) values (1, 1, 1, 'BRADESCO', 'S', '400', '09', '4827316', "
        "'4827316', 'modelo')");
    // Row t of one list and record t of the other describe the same title. For t = 7 both carry
    // bank number "7" and document "D7", which gives the import its match.
    std::vector<std::vector<core::Value>> titulos;
    std::vector<bt::DadosRetorno> retorno;
    for (std::int32_t t = 1; t <= kTitulos; ++t) {
      titulos.push_back({t, "D" + std::to_string(t), std::to_string(t)});
      bt::DadosRetorno d;
      d.nossoNumero = std::to_string(t);
      d.documento = d.seuNumero = "D" + std::to_string(t);
      // The paid value equals the title's full balance of 100, and the fee is zero, so each record
      // settles its title completely.
      d.valor = d.pago = d.recebido = "100.00";
      d.tarifa = "0";
      retorno.push_back(d);
    }
    db::executeArray(conn_,
                     "insert into duplicata (cdempresa, cdduplicata, nuduplicata, nunossonumero, cdsetboleto, "
                     "cdcliente, vlduplicata, vlsaldo, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento, "
                     "dtprorrogacao) values (1, :c, :n, :nn, 1, 10, 100, 100, 1, 1, '2026-03-01', '2026-04-10', "
                     "'2026-04-10')",
                     titulos);
    // Firebird's optimizer plans with a stored selectivity for each index, which ordinary inserts
    // do not refresh; this statement recomputes it.
    conn_.execute("SET STATISTICS INDEX ix_baixa_duplicata");
    arquivo_ = (pasta_.path() / "retorno.ret").string();
    bytes_ = bt::arquivoRetorno(bt::retornoDoBanco(orvane::finance::bankslips::cobBradesco,
                                                   orvane::finance::bankslips::c400, retorno));
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // import opens it. Binary mode keeps the line ends as built.
    std::ofstream(arquivo_, std::ios::binary) << bytes_;
  }

  // First member, so last destroyed: the folder outlasts the connection to the database in it.
  BenchFolder pasta_{"retorno"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  std::string arquivo_, bytes_;
};

std::unique_ptr<Ambiente> ambiente;
// Fastest times in seconds, zero until a first one is kept. main relies on that zero to know that
// the insertion did not run.
double melhorImportacao = 0, melhorInsercao = 0;

// Reads the clock on entry, so the call must directly follow the work it measures; anything placed
// between would be counted.
void guardar(double& melhor, std::chrono::steady_clock::time_point t0) {
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (melhor == 0 || s < melhor) melhor = s;
}

// Each iteration is a full cycle: import, check, undo. Without the undo the second import would
// meet titles already settled.
void importacao(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // Gives the key of the move it created; the check below takes zero as nothing settled.
    const std::int32_t mov = fin::TRetornoCobranca::ReceberArquivoRetorno(1, ambiente->arquivo());
    guardar(melhorImportacao, t0);
    // Stops only the library's clock. The time for the ratio was already taken by guardar above.
    state.PauseTiming();
    if (mov == 0) state.SkipWithError("nothing was settled");
    // Counting the move's settlements catches an import that settled just some of the titles,
    // which would look faster than it is.
    const std::int64_t baixas =
        orvane::persistence::TGetSQL::getInt("select count(*) from baixa where cdmovbancario=:m", {{"m", mov}});
    if (baixas != kTitulos) state.SkipWithError("not every title was settled");
    // Runs in a transaction of its own and finishes before the next import starts. It follows the
    // last iteration too, so the titles are left open.
    fin::BalanceService::emTransacao([&](fin::BalanceService& sv) { sv.excluirMovimento(1, mov); });
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

// Writes the rows of one import with keys chosen here, then rolls them back. That frees the same
// keys for the next iteration and leaves the titles untouched for importacao.
void insercaoEmLote(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    db::Transaction tr(ambiente->conn());
    // A USER_TRANSACTION variable lives only as long as its transaction, so the mark is set anew
    // in each iteration, ahead of the inserts it is meant for.
    tr.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S') from rdb$database");
    // The move carries the total of its settlements: 100 times 10,000 titles is 1,000,000.
    tr.execute("insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
               "vllancamento, vldeposito, boconciliado) values (1, 999999, 1, 3, 'C', '2026-03-17', :v, :v, 'N')",
               {{"v", core::Currency::fromUnits(100 * kTitulos)}});
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(kTitulos);
    // Building the rows is part of the measured time. For t = 1 the row is {900001, 1, 100, "D1"}:
    // settlement key, title, value, number.
    for (std::int32_t t = 1; t <= kTitulos; ++t)
      linhas.push_back({900000 + t, t, core::Currency::fromUnits(100), "D" + std::to_string(t)});
    // Four values serve five places, because :v is named twice and takes a single value for both
    // the settled and the net amount.
    db::ArrayWriter baixas(tr,
                           "insert into baixa (cdempresa, cdbaixa, cdmovbancario, cdduplicata, cdtpbaixa, vlbaixa, "
                           "vlliquido, vljuro, vldesconto, vlabatimento, vlmulta, vldevolucao, vlcomissao, dtbaixa, "
                           "dtapuracao, nubaixa) values (1, :b, 999999, :d, 1, :v, :v, 0, 0, 0, 0, 0, 0, "
                           "'2026-03-17', '2026-03-17', :n)");
    baixas.execute(linhas);
    // The hash column gets a fixed text, so the floor includes no hashing of the file.
    tr.execute("insert into movbancarioarquivoretorno (cdempresa, cdmovbancario, arquivoretorno, dssha256) values "
               "(1, 999999, :a, 'x')",
               {{"a", core::Blob{ambiente->bytes()}}});
    // Comes before guardar, so the time includes undoing the rows and no commit.
    tr.rollback();
    guardar(melhorInsercao, t0);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTitulos);
}

}  // namespace

// The insertion runs first, and its rollback means the import still finds every title open.
BENCHMARK(insercaoEmLote)->Name("BM_InsercaoEmLote/10000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(importacao)->Name("BM_RetornoCobranca/10000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  const int rc = orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
  // Passes on the runner's failure code, and stops before the division when no insertion was
  // measured.
  if (rc != 0 || melhorInsercao == 0) return rc;
  const double razao = melhorImportacao / melhorInsercao;
  std::printf("return import %.3f s, array insertion of its rows %.3f s: %.2f times\n", melhorImportacao, melhorInsercao,
              razao);
  // Exactly 4.0 still passes. An import of 2.0 s against 0.8 s gives 2.5 and returns 0; 3.6 s
  // against 0.8 s gives 4.5 and returns 1.
  return razao > 4.0 ? 1 : 0;
}

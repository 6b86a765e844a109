// The product movement card (246) over 2,000 products and 100,000 stock
// movements (goods receipts, invoices out and in, stock moves out and in over
// a year), as the product query screen asks for it, beside its source queries
// opened alone in the same run. The card should cost at most three times its
// sources: what it adds is the merge in memory, one pass per product.
// Embedded, on a database made as the program makes a new one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "persistence/classe/query.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "reports/stock/impressao/ficha_movimentacao2.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

constexpr int kProdutos = 2000;
// 20,000 rows per source over 2,000 products make 10 of each kind per product, 50 movements on its
// card. It has to stay divisible by 5: the division drops a remainder, and the final check expects
// this exact number.
constexpr int kMovimentos = 100000;  // a fifth of them per source

class Ambiente {
 public:
  // The order is fixed: the database is created, then opened, then the session is built on it and
  // company 1 loaded, the company for which the rows below are written.
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "ficha.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_ficha", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // Step i of the second block writes one movement per source, all for product i mod 2000 + 1
    // and i mod 365 days after 1 January 2026: step 1 goes to product 2 on 2 January, step 365 to
    // product 366 on 1 January. The second invoice and the second stock move of a step add
    // 1,000,000 to their codes to keep apart from the first, which holds up to a million rows per
    // source.
    const std::string n = std::to_string(kProdutos), q = std::to_string(kMovimentos / 5);
    // The statements run in list order, so the product type, unit, movement types and customer
    // exist before the rows that refer to them. The short ones are wrapped in std::string because
    // the elements of the list must share one type, and the concatenated ones are already
    // std::string.
    for (const std::string& sql : {
             std::string("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values "
                         "(1, 901, 'MERC', 'S', 'N')"),
             std::string("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')"),
             std::string("update cfop set boestoque='S' where cdcfop in (1102, 5102)"),
             std::string("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 901, 'SAI', 'S')"),
             std::string("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 902, 'ENT', 'E')"),
             std::string("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE')"),
             "execute block as declare i integer = 1; begin while (i <= " + n +
                 ") do begin insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, cdunidade, nunivel) "
                 "values (1, :i, 'PRODUTO ' || :i, 901, 901, lpad(mod(:i, 20), 2, '0')); insert into hcustomedio "
                 "(cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, :i, "
                 "'2025-12-31', 100, 2, 200); i = i + 1; end end",
             "execute block as declare i integer = 1; declare d date; declare p integer; begin while (i <= " + q +
                 ") do begin d = dateadd(mod(:i, 365) day to date '2026-01-01'); p = mod(:i, " + n +
                 ") + 1; "
                 "insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida) values (1, :i, :i, :d, :d); "
                 "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, "
                 "vlcustomedio, vlsaldovalor) values (1, :i, :i, :p, 1102, 5, 10, 2, 210); "
                 "insert into saida (cdempresa, cdsaida, nusaida, cdcliente, tpentsai, dtemissao, nustdocumento) values "
                 "(1, :i, :i, 1, 'S', :d, '00'); insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, "
                 "qtitem, vlcustomedio, vlsaldovalor) values (1, :i, :i, :p, 5102, 3, 2, 200); "
                 "insert into saida (cdempresa, cdsaida, nusaida, cdcliente, tpentsai, dtemissao, nustdocumento) values "
                 "(1, :i + 1000000, :i + 1000000, 1, 'E', :d, '00'); insert into itsaida (cdempresa, cditsaida, "
                 "cdsaida, cdproduto, cdcfop, qtitem, vlcustomedio, vlsaldovalor) values (1, :i + 1000000, :i + "
                 "1000000, :p, 5102, 1, 2, 202); "
                 "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, :i, 901, :d); insert into "
                 "itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal, vlsaldovalor) values "
                 "(1, :i, :i, :p, 2, 2, 4, 198); "
                 "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, :i + 1000000, 902, :d); "
                 "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal, "
                 "vlsaldovalor) values (1, :i + 1000000, :i + 1000000, :p, 2, 2, 4, 202); "
                 "i = i + 1; end end"})
      conn_.execute(sql);
    // The generated movements lie at most 364 days after 1 January 2026, so this period takes in
    // every one of them; the opening balances are dated the day before it.
    pedido_.dti = core::Date::fromCivil(2026, 1, 1);
    pedido_.dtf = core::Date::fromCivil(2026, 12, 31);
  }
  // The session is released while the connection is still open; the folder, declared first, goes
  // only after the database file has been closed.
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  const orvane::reports::PedidoFicha& pedido() const { return pedido_; }

 private:
  BenchFolder pasta_{"ficha"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  orvane::reports::PedidoFicha pedido_;
};

// Built on the first call, ahead of the timed loop, and kept until the process ends, so the
// iterations read the same data.
Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

double segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Each iteration runs the sources alone and then the whole card, and reports
// both and their ratio; a ratio above 3 marks the run as failed.
void BM_FichaMovimentacao(benchmark::State& state) {
  Ambiente& a = ambiente();
  double fontes = 0, ficha = 0, picoFontes = 0, picoFicha = 0;
  std::size_t linhas = 0;
  for (auto _ : state) {
    // What each adds to the process's peak memory (the high-water mark reset before it).
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    auto t = std::chrono::steady_clock::now();
    // The result is a temporary released at the end of this statement, so freeing it counts in the
    // time of the sources.
    benchmark::DoNotOptimize(orvane::reports::LerFontesFicha(a.pedido()));
    fontes += segundos(t);
    picoFontes = std::max(picoFontes, orvane::bench::picoDeMemoriaMiB() - base);
    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    t = std::chrono::steady_clock::now();
    {
      // The clock is read while the table is still alive, so freeing it is not in the card's time.
      // The peak is a high-water mark and can be read after the block.
      orvane::persistence::TDataClient mtb;
      orvane::reports::TImpressaoFichaMovimentacao2::Executar(mtb, "", false, false, a.pedido().dtf, a.pedido().dti,
                                                              "");
      ficha += segundos(t);
      linhas = static_cast<std::size_t>(mtb.m.recordCount());
    }
    picoFicha = std::max(picoFicha, orvane::bench::picoDeMemoriaMiB() - base);
  }
  state.counters["pico_mb"] = picoFicha;
  state.counters["pico_fontes_mb"] = picoFontes;
  state.counters["fontes_ms"] = fontes * 1000 / static_cast<double>(state.iterations());
  state.counters["ficha_ms"] = ficha * 1000 / static_cast<double>(state.iterations());
  // Both are totals over the same iterations, so their number cancels out.
  state.counters["razao"] = ficha / fontes;
  state.counters["linhas"] = static_cast<double>(linhas);
  // The ratio is judged only when the count is right, since a card with fewer rows would also be
  // cheaper. With the sources at 900 ms in total, the card may take up to 2,700 ms.
  if (linhas != static_cast<std::size_t>(kMovimentos)) state.SkipWithError("the card lost movements");
  else if (ficha > 3 * fontes) state.SkipWithError("the card costs more than three times its sources");
}

}  // namespace

BENCHMARK(BM_FichaMovimentacao)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

// The invoice totals (every item's ICMS, IPI, PIS, COFINS, FCP and approximate
// tax, the spreads and the invoice sums) of invoices of 10, 100 and 1,000
// items, beside reading the same invoice with its items, type, series and
// products (LerDados). Embedded, on a database made as the program makes a
// new one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "stock/products/orm/listas_produtos.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::invoicing::TSaida;

namespace {

// As many as the items of the largest invoice, so no product repeats within an invoice.
constexpr int kProdutos = 1000;

// Keeps the database with the three invoices and the session open while the benchmarks run.
// Nothing in the benchmarks refers to the object: they load invoices by code through TSaida, which
// depends on the session made here being alive.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "invoicing.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_invoicing", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    orvane::invoicing::instalarListasNota(*sessao_);
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    preencher();
    // These lists are read after preencher because the last one, tpproduto, reads a table whose
    // row is written there.
    orvane::fiscal::listasFiscais().sticms.Ler("", "", false);
    orvane::fiscal::listasFiscais().cstibscbs.Ler("", "", false);
    orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
  }
  // The session lists are not members and would outlive this object, so they are replaced by empty
  // ones before the session and the connection go away.
  ~Ambiente() {
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    sessao_.reset();
    conn_.close();
  }

 private:
  void preencher() {
    conn_.execute(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, 'M', 'S', "
        "'N')");
    conn_.execute(
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boicms, boipi, bopis, bocofins, bofrete, "
        "boarredondar, tpentsai) values (1, 1, 'VENDA', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    std::vector<std::vector<core::Value>> produtos;
    for (std::int32_t p = 1; p <= kProdutos; ++p)
      produtos.push_back({p, std::string("PRODUTO ") + std::to_string(p), std::string("7318.15.00")});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, boativar, nuclfiscal) values "
                     "(1, :p, :n, 1, 'S', :c)",
                     produtos);
    // Item codes run on over the three invoices: 1 to 10, 11 to 110 and 111 to 1110.
    std::int32_t cditsaida = 0;
    // The number of items is also the invoice's code and number. The benchmarks rely on this:
    // their argument is both the code to load and the count to expect.
    for (int n : {10, 100, 1000}) {
      conn_.execute(
          "insert into saida (cdempresa, cdsaida, nusaida, cdtpsaida, tpentsai, cdcfop, cdtpregimeicms, "
          "boconsumidorfinal, vlfrete, vldesconto) values (1, :c, :c, 1, 'S', 5102, 1, 'N', 10, 5)",
          {{"c", n}});
      std::vector<std::vector<core::Value>> itens;
      for (int i = 0; i < n; ++i) {
        // Quantities go from 1 to 7 and unit prices from 10 to 59, so the lines differ. The item
        // at i = 8 has quantity 2 at 18.
        ++cditsaida;
        itens.push_back({cditsaida, n, (i % kProdutos) + 1, std::to_string((i % kProdutos) + 1),
                         static_cast<double>(i % 7 + 1), core::Currency::fromUnits(i % 50 + 10)});
      }
      db::executeArray(conn_,
                       "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, "
                       "vlunitario, nusticms, alicms, nustipi, alipi, nustpis, alpis, nustcofins, alcofins, "
                       "bogerafinanceiro) values (1, :i, :s, :p, :d, 5102, :q, :u, '00', 18, '50', 10, '01', 1.65, "
                       "'01', 7.6, 'S')",
                       itens);
    }
  }

  // The session is built from conn_, web_ and pessoa_, so they are declared before it and
  // destroyed after it.
  BenchFolder pasta_{"invoicing"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

// Every iteration loads into a new TSaida, so no iteration finds items left by the one before. The
// count is checked each time, because a load that returned few items would look fast.
void lerDados(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    TSaida nota;
    if (!nota.LerDados(n) || nota.itsaida.Count() != n) state.SkipWithError("the invoice did not load");
    benchmark::DoNotOptimize(nota.itsaida.Count());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

// Loads the invoice once, outside the loop, and computes the same object again and again. The time
// is that of Calcular alone, with no read of the invoice in it.
void calcular(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  TSaida nota;
  if (!nota.LerDados(n)) state.SkipWithError("the invoice did not load");
  for (auto _ : state) {
    nota.Calcular();
    benchmark::DoNotOptimize(nota.vltotal);
  }
  // The items carry an ICMS rate of 18 and the invoice type has boicms 'S', so a total of zero
  // would mean the benchmark timed a computation that left the tax out.
  if (nota.vlicms <= core::Currency()) state.SkipWithError("no ICMS computed");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

}  // namespace

// The arguments must be among the sizes that preencher stores, as there is no invoice under
// another code.
BENCHMARK(lerDados)->Name("BM_LerDados")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(calcular)->Name("BM_Calcular")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The environment is handed over as two functions, one that makes it and one that releases it, so
// building the database stays out of the benchmarks.
int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

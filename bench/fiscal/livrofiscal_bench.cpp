// The fiscal book generator over a month of a company's invoices (20,000 of 5
// items each by default, one CFOP an invoice; ORVANE_BENCH_NOTAS and
// ORVANE_BENCH_ITENS give other sizes) beside the reads of the same rows with the
// generator's own statements (every column fetched). Embedded, on a database
// made by the schema scripts; each iteration deletes the book first.
// BM_GerarSobreLer gives the ratio of the two measured side by side, and what
// each added to the process's peak memory (a run that streams its rows adds
// the same at any size of the month).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/modulos.h"
#include "bench/db/benchsession.h"
#include "bench/db/benchsupport.h"
#include "database/schema.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

// A month of the company of ORVANE_BENCH_NOTAS invoices (20,000 by default)
// of ORVANE_BENCH_ITENS items (5).
const int kNotas = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_NOTAS", 20000);
const int kItens = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_ITENS", 5);

// The benchmark's session, the server clock fixed.
struct SessaoLivro : orvane::bench::BenchSession {
  explicit SessaoLivro(const db::ConnectionSettings& s) : BenchSession(s, core::DateTime::fromCivil(2026, 3, 1)) {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
  }
};

struct Banco {
  orvane::bench::BenchFolder folder{"fiscal-livro"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "livro");
  Banco() {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    c.execute(
        "insert into empresa (cdempresa, nmempresa, cduf, dtiniciolivro, bolivrofiscal, bolivroignorarerro) values "
        "(1, 'Empresa', 35, '2026-01-01', 'S', 'S')");
    c.execute("insert into cliente (cdempresa, cdcliente, cduf, tppessoa, nucnpj) values (1, 1, 35, 'J', "
              "'12345678000195')");
    c.execute("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 1, 0, '1', 'NFe')");
    std::vector<std::vector<db::Value>> notas, itens;
    const std::string chave(44, '3');
    for (int n = 1; n <= kNotas; ++n) {
      notas.push_back({n, n, core::Date::fromCivil(2026, 1, 1 + n % 28), chave});
      for (int i = 0; i < kItens; ++i)
        itens.push_back({(n - 1) * kItens + i + 1, n, n % 2 ? 5102 : 6102, core::Currency::fromUnits(100),
                         core::Currency::fromUnits(18)});
    }
    db::executeArray(c,
                     "insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, "
                     "dtemissao, dtsaida, cdcliente, nuchavenfe, vltotal) values (1, :c, 1, :n, '00', '55', 'S', :d, :d, "
                     "1, :k, 1000)",
                     notas);
    db::executeArray(c,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdcfop, vlcontabil, vlbaseicms, vlicms, "
                     "nusticms, vlbasepis, vlpis, vlbasecofins, vlcofins) values (1, :i, :s, :c, :v, :v, :t, '00', :v, "
                     "1.65, :v, 7.6)",
                     itens);
    c.close();
  }
};

db::ConnectionSettings settings() {
  static Banco b;
  return orvane::bench::settingsFor(b.file, false);
}

void BM_GerarLivroDoMes(benchmark::State& state) {
  SessaoLivro s(settings());
  for (auto _ : state) {
    state.PauseTiming();
    if (!orvane::fiscal::TModelLp1a::dtinicio().isEmpty()) orvane::fiscal::TModelLp1a::Excluir(202601);
    state.ResumeTiming();
    benchmark::DoNotOptimize(orvane::fiscal::TLivroFiscal::InserirLivro());
  }
  state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}

// The generator's statements of the month read whole: the purchases, the goods
// and the service invoices, the CT-e.
std::size_t lerAsLinhasDoMes(db::Connection& c) {
  static const std::vector<std::string> sqls = {
      "select s.nustdocumento, s.cdcliente, s.cdfornecedor, s.nusaida, s.tpentsai, s.cdsaida, s.nudocfiscalicms, "
      "s.dtemissao, s.dtsaida, s.nuchavenfe, s.cdserie, s.vltotal, i.cdspedc197ajuste, i.cditsaida, i.vlicmsajuste, "
      "i.cdcfop, i.borecuperaajusteicms, i.nusticms, i.cdproduto, i.vlcontabil, i.vlbaseicms, i.vlicms, "
      "i.vlbaseicmssubtrib, i.vlicmssubtrib, i.vlbasepis, i.vlpis, i.vlbasecofins, i.vlcofins, i.vlbaseipi, i.vlipi, "
      "i.nustipi, i.borecuperaicms, i.borecuperapis, i.borecuperacofins, i.borecuperaipi, i.qtitem, c.cduf "
      "cdufcliente, f.cduf cduffornecedor, c.tppessoa tppessoacliente, f.tppessoa tppessoafornecedor, c.nucpf "
      "nucpfcliente, f.nucpf nucpffornecedor, c.nucnpj nucnpjcliente, f.nucnpj nucnpjfornecedor, se.nuserie, "
      "se.nmserie from saida s left join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida left join serie "
      "se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie left join cliente c on c.cdempresa=s.cdempresa and "
      "c.cdcliente=s.cdcliente left join fornecedor f on f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor "
      "where s.cdempresa=1 and s.dtemissao between '2026-01-01' and '2026-01-31' and coalesce(se.boservico, 'N')<>'S' "
      "and s.nudocfiscalicms in ('55','65','01','2D','02') order by s.cdserie, s.nusaida, i.cditsaida",
      "select count(*) from saida s left join serie se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie where "
      "s.cdempresa=1 and s.dtemissao between '2026-01-01' and '2026-01-31' and se.boservico='S'",
      "select count(*) from entrada e join itentrada i on i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada where "
      "e.cdempresa=1 and e.dtsaida between '2026-01-01' and '2026-01-31'",
      "select count(*) from cte t where t.cdempresa=1 and t.dtemissao between '2026-01-01' and '2026-01-31'"};
  std::size_t valores = 0;
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  for (const std::string& sql : sqls) {
    db::Statement st(tr, sql);
    st.execute();
    const int n = static_cast<int>(st.columns().size());
    while (st.fetch())
      for (int i = 0; i < n; ++i) valores += st.value(i).index();
  }
  tr.commit();
  return valores;
}

void BM_LerAsLinhasDoMes(benchmark::State& state) {
  SessaoLivro s(settings());
  for (auto _ : state) benchmark::DoNotOptimize(lerAsLinhasDoMes(s.confire()));
  state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}

// Both in every iteration, one right after the other, so that the load of the
// machine weighs on them alike: the time is the generation's, "vezes" the sum
// of the generations over the sum of the reads.
void BM_GerarSobreLer(benchmark::State& state) {
  using Relogio = std::chrono::steady_clock;
  SessaoLivro s(settings());
  double leitura = 0, geracao = 0, memoriaLeitura = 0, memoriaRun = 0;
  for (auto _ : state) {
    if (!orvane::fiscal::TModelLp1a::dtinicio().isEmpty()) orvane::fiscal::TModelLp1a::Excluir(202601);
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto a = Relogio::now();
    benchmark::DoNotOptimize(lerAsLinhasDoMes(s.confire()));
    const auto b = Relogio::now();
    memoriaLeitura = std::max(memoriaLeitura, orvane::bench::picoDeMemoriaMiB() - base);
    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto b2 = Relogio::now();
    benchmark::DoNotOptimize(orvane::fiscal::TLivroFiscal::InserirLivro());
    const auto c = Relogio::now();
    memoriaRun = std::max(memoriaRun, orvane::bench::picoDeMemoriaMiB() - base);
    leitura += std::chrono::duration<double>(b - a).count();
    geracao += std::chrono::duration<double>(c - b2).count();
    state.SetIterationTime(std::chrono::duration<double>(c - b2).count());
  }
  state.counters["leitura_ms"] = benchmark::Counter(leitura * 1000 / static_cast<double>(state.iterations()));
  state.counters["vezes"] = benchmark::Counter(leitura > 0 ? geracao / leitura : 0);
  // What the run and the reading each added to the process's peak memory.
  state.counters["pico_mb"] = benchmark::Counter(memoriaRun);
  state.counters["pico_leitura_mb"] = benchmark::Counter(memoriaLeitura);
}

BENCHMARK(BM_GerarLivroDoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerAsLinhasDoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarSobreLer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}

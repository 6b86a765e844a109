// The EFD ICMS/IPI writer over a month of a company's invoices (20,000 of 5
// items each by default, with C170 lines; ORVANE_BENCH_NOTAS and
// ORVANE_BENCH_ITENS give other sizes) beside the reads of the same rows with
// the writer's own statements of the exits (block 0 units and items; documents,
// items, analytic groups and receivables of block C; every column fetched). Embedded, on a database made by the
// schema scripts, its book built once by the monthly book generator.
// BM_EscreverSobreLer gives the ratio of the two measured side by side, and
// what each added to the process's peak memory.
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
#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

// A month of the company of ORVANE_BENCH_NOTAS invoices (20,000 by default)
// of ORVANE_BENCH_ITENS items (5).
const int kNotas = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_NOTAS", 20000);
const int kItens = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_ITENS", 5);

// Each session gets the same fixed moment, after the month that is written. The registration
// stands in the constructor, so it is in place both when the book is generated and when a file is
// written.
struct SessaoEfd : orvane::bench::BenchSession {
  explicit SessaoEfd(const db::ConnectionSettings& s) : BenchSession(s, core::DateTime::fromCivil(2026, 2, 10)) {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
  }
};

// Builds the whole test database in its constructor. folder must stay declared before file,
// because members are initialised in that order and createDatabase uses the folder.
struct BancoEfd {
  orvane::bench::BenchFolder folder{"sped-efd"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "efd");
  // The rows go in through a plain connection in an inner block, closed before the session opens
  // the same file. The book comes last, since it is generated from the invoices already stored.
  BancoEfd() {
    {
      db::Connection c;
      c.open(orvane::bench::settingsFor(file, false));
      orvane::database::applySchema(c);
      c.execute(
          "insert into empresa (cdempresa, nmempresa, rzsocial, nucnpj, cduf, cdmunicipio, cdind_perfil, cdind_ativ, "
          "nudiavencimentoicms, dtiniciolivro, bolivrofiscal, bolivroignorarerro, boblocok, bogerarspedpordata) values "
          "(1, 'Empresa', 'EMPRESA LTDA', '12.345.678/0001-95', 35, 3550308, 'A', '1', '10', '2026-01-01', 'S', 'S', "
          "'N', 'N')");
      // The accountant the file's opening names.
      c.execute("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, email) values (1, "
                "990001, 'CONTABILIDADE', 'CONTABILIDADE LTDA', '529.982.247-25', 'contabil@empresa.test')");
      // The company is inserted first without an accountant, because the supplier row carries its
      // cdempresa; this update then ties the two together.
      c.execute("update empresa set cdfornecedor=990001, nmcontador='CONTADOR', nucpfcontador='529.982.247-25', "
                "nucrc='1SP000001' where cdempresa=1");
      c.execute(
          "insert into cliente (cdempresa, cdcliente, rzsocial, cduf, cdmunicipio, tppessoa, nucnpj, dsendereco, "
          "nmbairro) values (1, 1, 'CLIENTE', 35, 3550308, 'J', '11.222.333/0001-81', 'RUA A', 'CENTRO')");
      c.execute("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 1, "
                "0, '1', 'NFe', '55')");
      c.execute("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boiss) values (1, 1, 'VENDA', 'S', "
                "'N')");
      // Works whether or not the schema scripts already made unit 1: a matching row is updated,
      // otherwise one is inserted.
      c.execute("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 1, 'UN', "
                "'Unidade') matching (cdempresa, cdunidade)");
      std::vector<std::vector<db::Value>> produtos, notas, itens;
      for (int p = 1; p <= 200; ++p) produtos.push_back({p, "PRODUTO " + std::to_string(p)});
      db::executeArray(c,
                       "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdtpitem, nuclfiscal, "
                       "cdorigem) values (1, :p, :n, 'S', 1, '00', '73181500', '0')",
                       produtos);
      const std::string chave(44, '3');
      for (int n = 1; n <= kNotas; ++n) {
        // The day stays between 1 and 28, so the invoices all fall in January: n = 27 gives the
        // 28th and n = 28 gives the 1st.
        notas.push_back({n, n, core::Date::fromCivil(2026, 1, 1 + n % 28), chave});
        // Item codes run on without gaps or repeats: with 5 items, invoice 2 takes 6 to 10.
        // Products go round the 200 made above, so invoice 39 takes 196 to 200 and invoice 40
        // starts again at 1. The CFOP depends on the invoice alone, so the items of one invoice
        // fall into a single analytic group.
        for (int i = 0; i < kItens; ++i)
          itens.push_back({(n - 1) * kItens + i + 1, n, 1 + (n * kItens + i) % 200, n % 2 ? 5102 : 6102,
                           core::Currency::fromUnits(100), core::Currency::fromUnits(18)});
      }
      // Each row has one value per distinct parameter name, in order of first appearance. :d
      // stands twice in the text but takes one value, so the issue and exit dates are equal.
      db::executeArray(c,
                       "insert into saida (cdempresa, cdsaida, cdserie, cdtpsaida, nusaida, nustdocumento, "
                       "nudocfiscalicms, tpentsai, dtemissao, dtsaida, cdcliente, nuchavenfe, vltotal, vlproduto, "
                       "vlbaseicms, vlicms) values (1, :c, 1, 1, :n, '00', '55', 'S', :d, :d, 1, :k, 1000, 1000, 1000, "
                       "180)",
                       notas);
      // One :v, here 100, fills the totals and the tax bases. The tax amounts follow from it (18%
      // is 18, 1.65% is 1.65, 7.6% is 7.6), so a change of the unit value must change them too.
      db::executeArray(c,
                       "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, cdcfop, vltotal, "
                       "vlcontabil, vlbaseicms, alicms, vlicms, nusticms, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
                       "vlbasecofins, alcofins, vlcofins) values (1, :i, :s, :p, 1, :c, :v, :v, :v, 18, :t, '00', "
                       "'01', :v, 1.65, 1.65, '01', :v, 7.6, 7.6)",
                       itens);
      c.close();
    }
    SessaoEfd s(orvane::bench::settingsFor(file, false));
    orvane::fiscal::TLivroFiscal::InserirLivro();
  }
};

// The static object is built on the first call and reused afterwards, so the database and its book
// are made once per process. The benchmarks call this before their timed loop, so the building is
// in no measurement.
db::ConnectionSettings settingsEfd() {
  static BancoEfd b;
  return orvane::bench::settingsFor(b.file, false);
}

// Runs the writer for book 202601 and returns the number of lines it left in memory. linhas is
// declared before g, which is given it to fill, so it outlives the writer.
std::size_t escreverArquivo() {
  orvane::fiscal::TParamLivro p;
  p.codigo = 202601;
  p.boitem = true;
  p.boduplicata = true;
  std::vector<std::string> linhas;
  orvane::sped::TLivroFiscalDigital g(linhas);
  g.Gerar(p);
  return linhas.size();
}

// The writer's statements over the exits of the month: their units and items
// in block 0, and the pass of the customer exits in block C.
std::size_t lerAsLinhasDoMes(db::Connection& c) {
  const std::string periodo = "s.dtemissao between '2026-01-01' and '2026-01-31'";
  // The blanks at both ends matter, because the text is joined directly to what comes before and
  // after it. The left join keeps products with no tpproduto row.
  const std::string doperiodo =
      " join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join produto pr on pr.cdempresa=i.cdempresa "
      "and pr.cdproduto=i.cdproduto left join tpproduto tp on tp.cdempresa=pr.cdempresa and "
      "tp.cdtpproduto=pr.cdtpproduto ";
  // coalesce turns a missing boservico into 'N'; without it the comparison with 'S' would be
  // unknown and those items would drop out.
  const std::string filtro = " where i.cdempresa=1 and " + periodo +
                             " and s.nudocfiscalicms in ('01','04','1B','55','65') and coalesce(tp.boservico,'N')<>'S'";
  // Each statement covers the full month instead of one invoice at a time. In the group totals
  // every amount is wrapped in coalesce, since one null would make the whole sum of that item
  // null. The last statement keeps only exits that book 202601 holds in itlp1a for cdtpimposto 1,
  // so without the generated book it would return nothing.
  const std::vector<std::string> sqls = {
      // Block 0: the units and items of the exits.
      "select distinct un.cdunidade, un.nmunidade, un.dsunidade from saida s join itsaida i on i.cdempresa=s.cdempresa "
      "and i.cdsaida=s.cdsaida join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade un "
      "on un.cdempresa=p.cdempresa and un.cdunidade=p.cdunidade left join tpproduto tp on tp.cdempresa=p.cdempresa "
      "and tp.cdtpproduto=p.cdtpproduto where s.cdempresa=1 and " +
          periodo +
          " and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdsaida=s.cdsaida) and "
          "s.nudocfiscalicms in ('01','04','1B','55','65') and coalesce(tp.boservico,'N')<>'S'",
      "select distinct p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem from "
      "saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join tpsaida ts on ts.cdempresa=s.cdempresa and "
      "ts.cdtpsaida=s.cdtpsaida where s.cdempresa=1 and " +
          periodo +
          " and coalesce(ts.boiss,'N')<>'S' and coalesce(s.nudocfiscalicms,'') not in "
          "('2D','06','66','28','67','57','08','22','21','29')",
      // Block C.
      "select d.cdsaida as codigo, d.dtvencimento, d.vlduplicata as vldocumento from duplicata d join saida s on "
      "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where d.cdempresa=1 and s.nudocfiscalicms in "
      "('01','04','1B','55') and " +
          periodo + " order by d.cdsaida, d.dtvencimento, d.cdduplicata",
      "select i.cdsaida as codigo, pr.cdorigem, i.cdproduto, i.qtitem, pr.cdunidade, un.nmunidade, un.dsunidade, "
      "pr.nmproduto, pr.cdtpitem, pr.nuclfiscal, i.vltotal, i.vldesconto, i.nusticms, i.cdcfop, i.vlbaseicms, "
      "i.alicms, i.vlicms, i.vlbaseicmssubtrib, i.alicmssubtrib, i.vlicmssubtrib, i.nustipi, i.vlbaseipi, i.alipi, "
      "i.vlipi, i.nustpis, i.vlbasepis, i.alpis, i.vlpis, i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins, "
      "i.borecuperaicms, i.borecuperaipi from itsaida i" +
          doperiodo + "left join unidade un on un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade" + filtro +
          " order by i.cdsaida, i.cdproduto, i.cditsaida",
      "select i.cdsaida as codigo, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, sum(coalesce(i.vltotal,0)+"
      "coalesce(i.vlfrete,0)+coalesce(i.vlicmssubtrib,0)+coalesce(i.vlseguro,0)-coalesce(i.vldesconto,0)+"
      "coalesce(i.vloutdespesa,0)+coalesce(i.vlipi,0)+coalesce(i.vfcpst,0)) as vltotal, sum(coalesce(i.vlbaseicms,0)) "
      "as vlbaseicms, sum(coalesce(i.vlicms,0)) as vlicms, sum(coalesce(i.vlbaseicmssubtrib,0)) as vlbaseicmssubtrib, "
      "sum(coalesce(i.vlicmssubtrib,0)) as vlicmssubtrib, sum(coalesce(i.vlipi,0)) as vlipi from itsaida i" +
          doperiodo + filtro +
          " group by i.cdsaida, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by i.cdsaida, pr.cdorigem, "
          "i.nusticms, i.cdcfop, i.alicms",
      "select s.nudocfiscalicms, s.nustdocumento, 0 as indemit, se.nuserie, s.nusaida, s.cdsaida as codigo, "
      "s.nuchavenfe, s.dtemissao, s.dtsaida, s.vltotal, s.vldesconto, s.vlproduto, s.vlservico, s.cdtpfrete, "
      "s.vlfrete, s.vloutdespesa, s.vlseguro, s.vlbaseicms, s.vlicms, s.vlbaseicmssubtrib, s.vlicmssubtrib, s.vlipi, "
      "s.vlpis, s.vlcofins, s.vlpissubtrib, s.vlcofinssubtrib, s.vlbaseicmsajuste, s.vlicmsajuste, s.alicmsajuste, "
      "s.boicmsajusteitem, s.cdspedc197ajuste, s.tpentsai, p.cdcliente, p.nucnpj, p.nucpf, p.cduf from saida s left "
      "join tpsaida ts on ts.cdempresa=s.cdempresa and ts.cdtpsaida=s.cdtpsaida join cliente p on "
      "p.cdempresa=s.cdempresa and p.cdcliente=s.cdcliente join serie se on se.cdempresa=s.cdempresa and "
      "se.cdserie=s.cdserie where s.cdempresa=1 and " +
          periodo +
          " and s.nudocfiscalicms in ('01','04','1B','55','65') and ts.cdtpsaida is not null and "
          "coalesce(ts.boiss,'N')<>'S' and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and "
          "t.cdsaida=s.cdsaida and t.cdlp1a=202601 and t.cdtpimposto=1) order by se.nuserie, s.nusaida, s.cdsaida"};
  // The sum of the index() values has no meaning of its own. It makes each fetched column be read,
  // and the callers hand it to DoNotOptimize so that the reads are not dropped.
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

// The session is opened before the loop, so the time is the writer's alone. The rate counts items:
// with the defaults one iteration adds 20,000 × 5 = 100,000.
void BM_EscreverArquivo(benchmark::State& state) {
  SessaoEfd s(settingsEfd());
  for (auto _ : state) benchmark::DoNotOptimize(escreverArquivo());
  state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}

void BM_LerAsLinhasDoMes(benchmark::State& state) {
  SessaoEfd s(settingsEfd());
  for (auto _ : state) benchmark::DoNotOptimize(lerAsLinhasDoMes(s.confire()));
  state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}

// Both in every iteration, one right after the other, so that the load of the
// machine weighs on them alike: the time is the writer's, "vezes" the sum of the
// writings over the sum of the reads.
void BM_EscreverSobreLer(benchmark::State& state) {
  using Relogio = std::chrono::steady_clock;
  SessaoEfd s(settingsEfd());
  double leitura = 0, escrita = 0, memoriaLeitura = 0, memoriaRun = 0;
  for (auto _ : state) {
    // The base is taken and the peak reset just before each half, so the difference is what that
    // half added: a base of 120 MiB and a peak of 150 give 30. The largest difference over the
    // iterations is kept.
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto a = Relogio::now();
    benchmark::DoNotOptimize(lerAsLinhasDoMes(s.confire()));
    const auto b = Relogio::now();
    memoriaLeitura = std::max(memoriaLeitura, orvane::bench::picoDeMemoriaMiB() - base);
    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto b2 = Relogio::now();
    benchmark::DoNotOptimize(escreverArquivo());
    const auto c = Relogio::now();
    memoriaRun = std::max(memoriaRun, orvane::bench::picoDeMemoriaMiB() - base);
    leitura += std::chrono::duration<double>(b - a).count();
    escrita += std::chrono::duration<double>(c - b2).count();
    // UseManualTime reports what is set here, so the reads do not enter the benchmark's time.
    state.SetIterationTime(std::chrono::duration<double>(c - b2).count());
  }
  state.counters["leitura_ms"] = benchmark::Counter(leitura * 1000 / static_cast<double>(state.iterations()));
  // A ratio of sums, not a mean of ratios: writes of 2 and 4 s over reads of 1 and 4 s give 6 / 5
  // = 1.2, where the mean would be 1.5. With no read time it is 0.
  state.counters["vezes"] = benchmark::Counter(leitura > 0 ? escrita / leitura : 0);
  // What the run and the reading each added to the process's peak memory.
  state.counters["pico_mb"] = benchmark::Counter(memoriaRun);
  state.counters["pico_leitura_mb"] = benchmark::Counter(memoriaLeitura);
}

BENCHMARK(BM_EscreverArquivo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerAsLinhasDoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscreverSobreLer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The database layer is shut down after the last benchmark, when the sessions have ended;
  // BENCHMARK_MAIN has no place for this call.
  db::shutdown();
  return 0;
}

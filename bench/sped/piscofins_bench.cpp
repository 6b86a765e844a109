// The EFD-Contribuições generator over a March 2024 book of a company's NF-e
// (20,000 of 5 items each by default, every invoice in the book;
// ORVANE_BENCH_NOTAS and ORVANE_BENCH_ITENS give other sizes), beside the
// reads of the same rows with the generator's own statements (the invoice
// source, then per invoice its items and its receivables, and the selections
// of the other blocks), in the same run.
// Embedded, on a database made by the schema scripts; the counter "vezes" is
// the generation's time over the reads' and must stay at or below 2; "pico_mb"
// and "pico_leitura_mb" what each added to the process's peak memory.
// Run: bench_sped_piscofins
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/db/benchsession.h"
#include "bench/db/benchsupport.h"
#include "database/schema.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

// A month of the company of ORVANE_BENCH_NOTAS NF-e (20,000 by default) of
// ORVANE_BENCH_ITENS items (5).
const int kNotas = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_NOTAS", 20000);
const int kItens = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_ITENS", 5);

// Writes a ready month straight into the tables: company, invoices, receivables, items and also
// the book rows, which no book generator makes here. file is made from folder and must stay
// declared after it.
struct Banco {
  orvane::bench::BenchFolder folder{"sped-piscofins"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "piscofins");
  Banco() {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    c.execute("insert into empresa (cdempresa, nmempresa, rzsocial, nucnpj, cduf, cdmunicipio, cdindicadorincidencia, "
              "cdind_reg_cum, cdindescrituracao, bogerarspedpordata) values (1, 'ACME', 'ACME LTDA', "
              "'12345678000195', 35, 3550308, '2', '9', '2', 'N')");
    // The accountant and the activity the file's opening names.
    c.execute("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, email) values (1, "
              "990001, 'CONTABILIDADE', 'CONTABILIDADE LTDA', '529.982.247-25', 'contabil@empresa.test')");
    c.execute("update empresa set cdfornecedor=990001, nmcontador='CONTADOR', nucpfcontador='529.982.247-25', "
              "nucrc='1SP000001', cdindicadoratividade='2' where cdempresa=1");
    // The book of March 2024. Its code 202403 is the one gerar asks for and the one the read
    // statements filter on, so they must all change together.
    c.execute("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, "
              "'2024-03-01', '2024-03-31', 0)");
    c.execute("insert into cliente (cdempresa, cdcliente, rzsocial, cduf, cdpais, cdmunicipio, tppessoa, nucnpj) "
              "values (1, 1, 'CLIENTE', 35, 1058, 3550308, 'J', '11222333000181')");
    // If the schema scripts already made unit 1, matching turns this into an update instead of a
    // second row with the same key.
    c.execute("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'UN') matching "
              "(cdempresa, cdunidade)");
    for (int p = 1; p <= 50; ++p)
      c.execute("insert into produto (cdempresa, cdproduto, nmproduto, cdunidade, cdtpitem, nuclfiscal) values (1, " +
                std::to_string(p) + ", 'PRODUTO " + std::to_string(p) + "', 1, '00', '73181500')");
    c.execute("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nudocfiscalicms, boservico) values (1, 1, "
              "0, '1', '55', 'N')");
    std::vector<std::vector<db::Value>> notas, livro, itens, titulos;
    const std::string chave(44, '3');
    for (int n = 1; n <= kNotas; ++n) {
      // Days run from 1 to 28, so no date leaves March: n = 30 gives 1 + 30 % 28 = 3, the 3rd. The
      // due dates use the same day in April.
      notas.push_back({n, n, core::Date::fromCivil(2024, 3, 1 + n % 28), chave});
      // One book row per invoice, with the same number as row code and invoice code. An invoice
      // without it would fail the exists test on itlp1a and drop out of the sources.
      livro.push_back({n, n});
      titulos.push_back({n, n, core::Date::fromCivil(2024, 4, 1 + n % 28)});
      // Item codes are continuous: with 5 items, invoice 3 takes 11 to 15. The first product moves
      // on by one per invoice, so neighbours share products: invoice 1 has 2 to 6, invoice 2 has 3
      // to 7, and after 50 the count returns to 1.
      for (int i = 0; i < kItens; ++i)
        itens.push_back({(n - 1) * kItens + i + 1, n, 1 + (n + i) % 50, core::Currency::fromUnits(100)});
    }
    // The invoices all go to customer 1, so the selection of invoices with neither customer nor
    // supplier finds none of them. :d is one value used for both dates.
    db::executeArray(c,
                     "insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, "
                     "tpentsai, dtemissao, dtsaida, cdcliente, nuchavenfe, vltotal, vlproduto) values (1, :c, 1, :n, "
                     "'00', '55', 'S', :d, :d, 1, :k, 1000, 1000)",
                     notas);
    db::executeArray(c,
                     "insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdsaida, cdtpimposto, cdcfop) values (1, :i, "
                     "202403, :s, 1, 5102)",
                     livro);
    // These receivables carry their invoice's code. The duplicata selection among the other
    // blocks' statements takes only rows with a null cdsaida, so these are read through the
    // per-invoice statement alone.
    db::executeArray(c,
                     "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, dtvencimento, vlduplicata) "
                     "values (1, :i, :s, 1, :d, 1000)",
                     titulos);
    // A parameter name takes one value from the row, however often it occurs: :v is the total and
    // both bases, here 100, from which the fixed amounts 1.65 and 7.6 follow.
    db::executeArray(c,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vltotal, "
                     "nusticms, nustpis, vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins) values "
                     "(1, :i, :s, :p, 5102, 1, :v, '00', '01', :v, 1.65, 1.65, '01', :v, 7.6, 7.6)",
                     itens);
    c.close();
  }
};

// The first call builds the database and later ones only give its settings. Google Benchmark may
// enter the benchmark function several times to find the iteration count, and the static keeps
// that from building the month again.
db::ConnectionSettings settings() {
  static Banco b;
  return orvane::bench::settingsFor(b.file, false);
}

struct Sessao : orvane::bench::BenchSession {
  explicit Sessao(const db::ConnectionSettings& s) : BenchSession(s, core::DateTime::fromCivil(2026, 3, 1)) {}
};

std::filesystem::path pasta() {
  auto p = std::filesystem::temp_directory_path() / "orvane_bench_piscofins";
  std::filesystem::create_directories(p);
  return p;
}

// Runs the generator once for book 202403 into the emptied folder. The caller times the whole
// function, so the emptying is part of the generation's time.
bool gerar() {
  // Each run writes the month's file anew: the one of the run before would be
  // replaced only when the person says so.
  for (const auto& e : std::filesystem::directory_iterator(pasta())) std::filesystem::remove(e.path());
  orvane::sped::TParamEFD p;
  p.codigo = 202403;
  p.diretorio = pasta();
  orvane::sped::TPisCofins g;
  // A run its error list stopped writes nothing: no figure of the writer.
  if (!g.Gerar(p)) {
    // The messages are joined into the exception's text, one per line. The exception leaves the
    // benchmark loop, so a run that gave no file cannot end in a ratio.
    std::string lista;
    for (const std::string& e : g.ferro()) lista += "\n" + e;
    throw std::runtime_error("the bench's book gave no file, its error list stopped it:" + lista);
  }
  return true;
}

// The generator's statements for these rows, every column fetched.
std::size_t lerAsLinhas(db::Connection& c) {
  // The invoice code must stay the fifth column, because the loop below reads it as column 4,
  // counted from zero. coalesce on nustdocumento keeps invoices with a null status, which "not in"
  // would otherwise drop. The exists tests leave out invoices with no items or no row in book
  // 202403 and, unlike joins, do not repeat an invoice that has several.
  const std::string notas =
      "select d.nudocfiscalicms, d.nustdocumento, r.nuserie, d.nusaida as nudocumento, d.cdsaida as codigo, "
      "d.nuchavenfe, d.dtemissao, d.dtsaida, d.vltotal, d.vldesconto, d.vlproduto, d.vlservico, d.cdtpfrete, "
      "d.vlfrete, d.vloutdespesa, d.vlseguro, d.vlbaseicms, d.vlicms, d.vlbaseicmssubtrib, d.vlicmssubtrib, d.vlipi, "
      "d.vlpis, d.vlcofins, d.tpentsai, d.cdcliente as cdparticipante from saida d join serie r on "
      "r.cdempresa=d.cdempresa and r.cdserie=d.cdserie join cliente p on p.cdempresa=d.cdempresa and "
      "p.cdcliente=d.cdcliente where d.cdempresa=1 and d.nudocfiscalicms in ('01','04','1B','55','65') and "
      "coalesce(d.nustdocumento,'') not in ('02','03','04','05') and exists (select 1 from itsaida i where "
      "i.cdempresa=d.cdempresa and i.cdsaida=d.cdsaida) and exists (select 1 from itlp1a t where "
      "t.cdempresa=d.cdempresa and t.cdlp1a=202403 and t.cdtpimposto=1 and t.cdsaida=d.cdsaida) order by d.cdsaida";
  // Run once for each invoice, with its code in :c. The left join keeps an item whose product is
  // missing, with null product columns.
  const std::string itens =
      "select i.cdproduto, i.qtitem, p.cdunidade, i.vltotal, i.vldesconto, i.nusticms, p.cdorigem as cdorigem, "
      "i.cdcfop, i.vlbaseicms, i.alicms, i.vlicms, i.vlbaseicmssubtrib, i.alicmssubtrib, i.vlicmssubtrib, i.nustipi, "
      "i.vlbaseipi, i.alipi, i.vlipi, i.nustpis, i.vlbasepis, i.alpis, i.vlpis, i.nustcofins, i.vlbasecofins, "
      "i.alcofins, i.vlcofins, d.nusaida as nudocumento, p.nmproduto, p.cdplcontabil0500 from itsaida i join saida d "
      "on d.cdempresa=i.cdempresa and d.cdsaida=i.cdsaida left join produto p on p.cdempresa=i.cdempresa and "
      "p.cdproduto=i.cdproduto where i.cdempresa=1 and i.cdsaida=:c order by i.cdproduto, i.cditsaida";
  const std::string titulos = "select dtvencimento from duplicata where cdempresa=1 and cdsaida=:c";
  // The other selections of the run over the same rows: the units of the
  // period's items, and the invoice sources without participant and of suppliers.
  const std::vector<std::string> outras = {
      "select u.cdunidade, u.nmunidade from saida s join itsaida i on i.cdempresa=s.cdempresa and "
      "i.cdsaida=s.cdsaida join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade u on "
      "u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where s.cdempresa=1 and "
      "coalesce(s.nudocfiscalicms,'') not in ('06','66','28','08','22','29') and s.dtemissao between '2024-03-01' "
      "and '2024-03-31' group by u.cdunidade, u.nmunidade",
      "select d.cdsaida from saida d join serie r on r.cdempresa=d.cdempresa and r.cdserie=d.cdserie where "
      "d.cdempresa=1 and d.nudocfiscalicms in ('01','04','1B','55','65') and coalesce(d.nustdocumento,'') not in "
      "('02','03','04','05') and exists (select 1 from itsaida i where i.cdempresa=d.cdempresa and "
      "i.cdsaida=d.cdsaida) and exists (select 1 from itlp1a t where t.cdempresa=d.cdempresa and t.cdlp1a=202403 "
      "and t.cdtpimposto=1 and t.cdsaida=d.cdsaida) and d.cdcliente is null and d.cdfornecedor is null",
      "select d.cdsaida from saida d join serie r on r.cdempresa=d.cdempresa and r.cdserie=d.cdserie join fornecedor "
      "p on p.cdempresa=d.cdempresa and p.cdfornecedor=d.cdfornecedor where d.cdempresa=1 and d.nudocfiscalicms in "
      "('01','04','1B','55','65') and coalesce(d.nustdocumento,'') not in ('02','03','04','05') and exists (select 1 "
      "from itsaida i where i.cdempresa=d.cdempresa and i.cdsaida=d.cdsaida) and exists (select 1 from itlp1a t "
      "where t.cdempresa=d.cdempresa and t.cdlp1a=202403 and t.cdtpimposto=1 and t.cdsaida=d.cdsaida)",
      // Block C's fiscal printers, block D's own CT-e and block F's sources.
      "select t.cdtpsaida, t.nuserie, t.nucaixa, se.nudocfiscalicms, m.nmmodelo from tpsaida t join serie se on "
      "se.cdempresa=t.cdempresa and se.cdserie=t.cdserie left join modelo m on m.cdempresa=t.cdempresa and "
      "m.cdmodelo=t.cdmodelo where t.cdempresa=1 and t.cdmodelo is not null and t.nuserie is not null and "
      "coalesce(se.nudocfiscalicms, '')<>'65' and exists (select 1 from saida s where s.cdempresa=t.cdempresa and "
      "s.cdtpsaida=t.cdtpsaida and s.dtemissao between '2024-03-01' and '2024-03-31') order by t.cdtpsaida",
      "select c.dtemissao, c.nustdocumento, c.cdcfop, s.nuserie, s.nudocfiscalicms, min(c.nucte) as nuctei, "
      "max(c.nucte) as nuctef, sum(c.vlicms) as vlicms, sum(c.vlreceber) as vlreceber from cte c join serie s on "
      "s.cdempresa=c.cdempresa and s.cdserie=c.cdserie where c.cdempresa=1 and c.dtemissao between '2024-03-01' and "
      "'2024-03-31' and coalesce(c.nustdocumento, '') not in ('02','05','04') and c.cdcfop>=5000 group by "
      "c.dtemissao, c.nustdocumento, c.cdcfop, s.nuserie, s.nudocfiscalicms order by c.dtemissao, s.nuserie, "
      "c.cdcfop, c.nustdocumento",
      "select tpdata from empresaf100 where cdempresa=1",
      "select t.cdautpagto, t.nuautpagto, t.cdfornecedor, t.vlautpagto, t.vlbasepis, t.vlpis, t.vlbasecofins, "
      "t.vlcofins, t.nustpis, t.nustcofins, t.alpis, t.alcofins, t.cdnat_bc_cred, t.cdind_orig_cred, "
      "t.cdplcontabil0500, t.dsdocumento, t.vlsaldo, c.cdind_oper from autpagto t left join stcofins c on "
      "c.nustcofins=t.nustcofins where t.cdempresa=1 and t.nustpis is not null and t.dtentrada between '2024-03-01' "
      "and '2024-03-31' order by 3, 1",
      "select t.cdduplicata, t.nuduplicata, t.cdcliente, t.vlduplicata, t.vlbasepis, t.vlpis, t.vlbasecofins, "
      "t.vlcofins, t.nustpis, t.nustcofins, t.alpis, t.alcofins, t.cdnat_bc_cred, t.cdind_orig_cred, "
      "t.cdplcontabil0500, t.dsdocumento, t.vlsaldo, c.cdind_oper from duplicata t left join stcofins c on "
      "c.nustcofins=t.nustcofins where t.cdempresa=1 and t.nustpis is not null and t.cdsaida is null and "
      "t.dtentrada between '2024-03-01' and '2024-03-31' order by 3, 1",
      "select a.cdbccalculocredito, l.vldeducao from lp1aativopiscofins l join ativopiscofins a on "
      "a.cdempresa=l.cdempresa and a.cdativopiscofins=l.cdativopiscofins where l.cdempresa=1 and l.cdlp1a=202403 "
      "order by l.cdlp1aativopiscofins"};
  // Adds up index() of each value read. The total serves only to keep the fetches from being
  // optimised away.
  std::size_t valores = 0;
  // All the reads share one read-only transaction, which is committed only after each Statement
  // has left its scope.
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  for (const std::string& sql : outras) {
    db::Statement st(tr, sql);
    st.execute();
    const int n = static_cast<int>(st.columns().size());
    while (st.fetch())
      for (int i = 0; i < n; ++i) valores += st.value(i).index();
  }
  // The codes are gathered first, and the invoice statement is destroyed at the end of the block,
  // so the statements per invoice do not run inside its fetch loop. Memory holds one 64-bit code
  // per invoice meanwhile.
  std::vector<std::int64_t> codigos;
  {
    db::Statement st(tr, notas);
    st.execute();
    const int n = static_cast<int>(st.columns().size());
    while (st.fetch()) {
      for (int i = 0; i < n; ++i) valores += st.value(i).index();
      codigos.push_back(st.asInt64(4));
    }
  }
  // Two statements are built and run for each invoice, so 20,000 invoices mean 40,000 executions.
  // The inner loop goes over pointers, which spares a copy of the SQL texts.
  for (std::int64_t cd : codigos)
    for (const std::string* sql : {&itens, &titulos}) {
      db::Statement st(tr, *sql);
      st.set("c", cd);
      st.execute();
      const int n = static_cast<int>(st.columns().size());
      while (st.fetch())
        for (int i = 0; i < n; ++i) valores += st.value(i).index();
    }
  tr.commit();
  return valores;
}

void BM_GerarSobreLer(benchmark::State& state) {
  using Relogio = std::chrono::steady_clock;
  Sessao s(settings());
  double leitura = 0, geracao = 0, memoriaLeitura = 0, memoriaRun = 0;
  for (auto _ : state) {
    // Memory is measured as growth: the current use is noted, the peak cleared, the work done, and
    // the base taken from the new peak. Without the second clearing before gerar, a higher peak of
    // the reads could be counted as the generator's.
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto a = Relogio::now();
    benchmark::DoNotOptimize(lerAsLinhas(s.confire()));
    const auto b = Relogio::now();
    memoriaLeitura = std::max(memoriaLeitura, orvane::bench::picoDeMemoriaMiB() - base);
    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    // Taken after the memory calls, so that they fall between b and b2 and count for neither side.
    const auto b2 = Relogio::now();
    benchmark::DoNotOptimize(gerar());
    const auto c = Relogio::now();
    memoriaRun = std::max(memoriaRun, orvane::bench::picoDeMemoriaMiB() - base);
    leitura += std::chrono::duration<double>(b - a).count();
    geracao += std::chrono::duration<double>(c - b2).count();
    // The time the benchmark reports is the generation's only; the reads show up just in the
    // counters.
    state.SetIterationTime(std::chrono::duration<double>(c - b2).count());
  }
  state.counters["leitura_ms"] = benchmark::Counter(leitura * 1000 / static_cast<double>(state.iterations()));
  // Total over total, so longer iterations weigh more: 9 s of generation over 6 s of reads gives
  // 1.5. With no read time the counter is 0 instead of a division by zero.
  state.counters["vezes"] = benchmark::Counter(leitura > 0 ? geracao / leitura : 0);
  state.counters["pico_mb"] = benchmark::Counter(memoriaRun);
  state.counters["pico_leitura_mb"] = benchmark::Counter(memoriaLeitura);
}

// MinTime looks at the manual time, so its 5 seconds are seconds of generation; with the reads in
// between, the run itself lasts longer.
BENCHMARK(BM_GerarSobreLer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Removed only after the last benchmark, since each call of gerar lists and refills the folder.
  // pasta() makes it again if it is missing, so the call also works when no benchmark ran.
  std::filesystem::remove_all(pasta());
  db::shutdown();
  return 0;
}

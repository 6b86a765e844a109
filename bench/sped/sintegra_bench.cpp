// The Sintegra file of a month of a company's invoices (20,000 of 5 items each
// by default; ORVANE_BENCH_NOTAS and ORVANE_BENCH_ITENS give other sizes) beside
// its floor: the same documents, their participants and items and the month's
// products read with one plain query each, and as many 126-character lines
// written to a file with a plain stream. Embedded, on a database made by the
// schema scripts, its book built once by the monthly book generator.
// BM_GerarSobreLer gives the ratio of the two measured side by side, and what
// each added to the process's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/modulos.h"
#include "bench/db/benchsession.h"
#include "bench/db/benchsupport.h"
#include "database/schema.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "sped/sintegra/classe/sintegra.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

const int kNotas = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_NOTAS", 20000);
const int kItens = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_ITENS", 5);

struct SessaoSintegra : orvane::bench::BenchSession {
  explicit SessaoSintegra(const db::ConnectionSettings& s) : BenchSession(s, core::DateTime::fromCivil(2026, 2, 10)) {
    orvane::app::registerFiscalBookDocuments();
  }
};

struct BancoSintegra {
  orvane::bench::BenchFolder folder{"sped-sintegra"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "sintegra");
  BancoSintegra() {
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
      // Record 11: the company's address, its number and the contact.
      c.execute("update empresa set cdfornecedor=990001, nmcontador='CONTADOR', nucpfcontador='529.982.247-25', "
                "nucrc='1SP000001', dsendereco='RUA DA EMPRESA', dsnumero='100', nmbairro='CENTRO', "
                "nucep='01001-000' where cdempresa=1");
      c.execute(
          "insert into cliente (cdempresa, cdcliente, rzsocial, cduf, cdmunicipio, tppessoa, nucnpj, dsendereco, "
          "nmbairro) values (1, 1, 'CLIENTE', 35, 3550308, 'J', '11.222.333/0001-81', 'RUA A', 'CENTRO')");
      c.execute("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 1, "
                "0, '1', 'NFe', '55')");
      c.execute("update serie set boservico='N' where cdempresa=1");
      c.execute("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values "
                "(1, 1, 'MERCADORIA', 'S', 'N') matching (cdempresa, cdtpproduto)");
      c.execute("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boiss) values (1, 1, 'VENDA', 'S', "
                "'N')");
      c.execute("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 1, 'UN', "
                "'Unidade') matching (cdempresa, cdunidade)");
      std::vector<std::vector<db::Value>> produtos, notas, itens;
      for (int p = 1; p <= 200; ++p) produtos.push_back({p, "PRODUTO " + std::to_string(p)});
      db::executeArray(c,
                       "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdtpitem, nuclfiscal, "
                       "cdorigem, cdtpproduto, alicms) values (1, :p, :n, 'S', 1, '00', '73181500', '0', 1, 18)",
                       produtos);
      const std::string chave(44, '3');
      for (int n = 1; n <= kNotas; ++n) {
        notas.push_back({n, n, core::Date::fromCivil(2026, 1, 1 + n % 28), chave});
        for (int i = 0; i < kItens; ++i)
          itens.push_back({(n - 1) * kItens + i + 1, n, 1 + (n * kItens + i) % 200, n % 2 ? 5102 : 6102,
                           core::Currency::fromUnits(100), core::Currency::fromUnits(18)});
      }
      db::executeArray(c,
                       "insert into saida (cdempresa, cdsaida, cdserie, cdtpsaida, nusaida, nustdocumento, "
                       "nudocfiscalicms, tpentsai, dtemissao, dtsaida, cdcliente, nuchavenfe, vltotal, vlproduto, "
                       "vlbaseicms, vlicms) values (1, :c, 1, 1, :n, '00', '55', 'S', :d, :d, 1, :k, 1000, 1000, 1000, "
                       "180)",
                       notas);
      db::executeArray(c,
                       "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, cdcfop, vltotal, "
                       "vlcontabil, vlbaseicms, alicms, vlicms, nusticms, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
                       "vlbasecofins, alcofins, vlcofins) values (1, :i, :s, :p, 1, :c, :v, :v, :v, 18, :t, '00', "
                       "'01', :v, 1.65, 1.65, '01', :v, 7.6, 7.6)",
                       itens);
      c.close();
    }
    SessaoSintegra s(orvane::bench::settingsFor(file, false));
    orvane::fiscal::TLivroFiscal::InserirLivro();
  }
};

db::ConnectionSettings settingsSintegra() {
  static BancoSintegra b;
  return orvane::bench::settingsFor(b.file, false);
}

const std::filesystem::path& arquivoDeSaida() {
  static orvane::bench::BenchFolder pasta{"sped-sintegra-arquivo"};
  static const std::filesystem::path f = pasta.path() / "sintegra.txt";
  return f;
}

// The program's run: the file built and written as "Sintegra" writes it; the
// lines it holds (126 characters and CR LF each).
std::size_t gerarArquivo() {
  orvane::sped::TSintegra s;
  s.carregar(202601);
  s.gerar(arquivoDeSaida());
  return static_cast<std::size_t>(std::filesystem::file_size(arquivoDeSaida()) / 128);
}

// The floor: the month's exits with their participants, their items and the
// products, one plain query each, every column fetched; then as many lines of
// 126 characters as the run wrote, by a plain stream.
std::size_t lerEEscrever(db::Connection& c, std::size_t linhas) {
  const std::vector<std::string> sqls = {
      "select s.cdsaida, s.nusaida, s.nustdocumento, s.dtemissao, s.nudocfiscalicms, s.tpentsai, r.nuserie, "
      "s.cdtpfrete, s.cdcfop, s.cdfornecedor, s.cdcliente, c.nucnpj, c.nuinscest, c.tppessoa, c.nucpf, u.sguf from "
      "saida s join serie r on r.cdempresa=s.cdempresa and r.cdserie=s.cdserie left join cliente c on "
      "c.cdempresa=s.cdempresa and c.cdcliente=s.cdcliente left join uf u on u.cduf=c.cduf where s.cdempresa=1 and "
      "s.dtemissao between '2026-01-01' and '2026-01-31' order by s.dtemissao, s.nusaida",
      "select i.cdsaida, i.cdproduto, i.qtitem, i.vltotal, i.vldesconto, i.vlbaseicms, i.vlicms, i.alicms, "
      "i.vlbaseicmssubtrib, i.vlicmssubtrib, i.vfcpst, i.alicmssubtrib, i.vlbaseipi, i.vlipi, i.alipi, i.vlfrete, "
      "i.vlseguro, i.vloutdespesa, i.borecuperaicms, i.borecuperaipi, i.nusticms, pr.cdorigem, i.cdcfop from itsaida "
      "i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida left join produto pr on "
      "pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto where i.cdempresa=1 and s.dtemissao between "
      "'2026-01-01' and '2026-01-31' order by i.cdsaida, i.alicms desc, i.cdcfop, i.cditsaida",
      "select p.cdproduto, p.nmproduto, p.nuclfiscal, p.cdunidade, u.nmunidade, p.alipi, p.alicms from produto p "
      "left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=1 order by "
      "p.cdproduto"};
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
  std::ofstream out(arquivoDeSaida(), std::ios::binary | std::ios::trunc);
  const std::string linha = std::string(126, '0') + "\r\n";
  for (std::size_t k = 0; k < linhas; ++k) out << linha;
  return valores;
}

void BM_GerarArquivo(benchmark::State& state) {
  SessaoSintegra s(settingsSintegra());
  for (auto _ : state) benchmark::DoNotOptimize(gerarArquivo());
  state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}

// Both in every iteration, one right after the other, so that the load of the
// machine weighs on them alike: the time is the run's, "vezes" the sum of the
// runs over the sum of the floors.
void BM_GerarSobreLer(benchmark::State& state) {
  using Relogio = std::chrono::steady_clock;
  SessaoSintegra s(settingsSintegra());
  const std::size_t linhas = gerarArquivo();
  double leitura = 0, geracao = 0, memoriaLeitura = 0, memoriaRun = 0;
  for (auto _ : state) {
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto a = Relogio::now();
    benchmark::DoNotOptimize(lerEEscrever(s.confire(), linhas));
    const auto b = Relogio::now();
    memoriaLeitura = std::max(memoriaLeitura, orvane::bench::picoDeMemoriaMiB() - base);
    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto b2 = Relogio::now();
    benchmark::DoNotOptimize(gerarArquivo());
    const auto c = Relogio::now();
    memoriaRun = std::max(memoriaRun, orvane::bench::picoDeMemoriaMiB() - base);
    leitura += std::chrono::duration<double>(b - a).count();
    geracao += std::chrono::duration<double>(c - b2).count();
    state.SetIterationTime(std::chrono::duration<double>(c - b2).count());
  }
  state.counters["linhas"] = benchmark::Counter(static_cast<double>(linhas));
  state.counters["leitura_ms"] = benchmark::Counter(leitura * 1000 / static_cast<double>(state.iterations()));
  state.counters["vezes"] = benchmark::Counter(leitura > 0 ? geracao / leitura : 0);
  state.counters["pico_mb"] = benchmark::Counter(memoriaRun);
  state.counters["pico_leitura_mb"] = benchmark::Counter(memoriaLeitura);
}

BENCHMARK(BM_GerarArquivo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarSobreLer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}

// The goods-receipt search on a company of 100,000 receipts of five items each,
// through the Firebird server on 127.0.0.1 as a workstation reaches it: a
// product criterion (an item criterion) fetching every receipt it finds, as
// "Todos os registros" does, through the search's list, beside a plain query
// of the same statement fetching the same rows. The search's overhead is the
// ratio of the two (at most 1.5).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "database/schema.h"
#include "platform/db/query.h"
#include "ui/search/controller/localizar_entrada.h"

namespace db = orvane::platform::db;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TLocalizarEntrada;

namespace {

constexpr int kReceipts = 100000;
constexpr int kItems = 5;
constexpr int kProducts = 50;

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;

void fill(db::Connection& c) {
  db::Transaction tr(c);
  db::Statement(tr, "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido) values (1, 1, 'COMPRA', "
                    "'CPR')")
      .execute();
  db::Statement(tr, "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 1, "
                    "'FORNECEDOR', 'FORNECEDOR LTDA')")
      .execute();
  db::Statement p(tr, "insert into produto (cdempresa, cdproduto, nmproduto) values (1, :cd, :nm)");
  for (int i = 1; i <= kProducts; ++i) {
    p.set("cd", static_cast<std::int32_t>(i));
    p.set("nm", "PRODUTO " + std::to_string(i));
    p.execute();
  }
  db::Statement e(tr, "insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, dtemissao, "
                      "dtsaida) values (1, :cd, :cd, 1, 1, dateadd(:d day to date '2020-01-01'), "
                      "dateadd(:d day to date '2020-01-01'))");
  db::Statement it(tr, "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, "
                       "vlunitario, vltotal) values (1, :cd, :e, :p, :p, 2, 5, 10)");
  std::uint32_t x = 4242;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  int item = 0;
  for (int i = 1; i <= kReceipts; ++i) {
    e.set("cd", static_cast<std::int32_t>(i));
    e.set("d", static_cast<std::int32_t>(i % 2000));
    e.execute();
    for (int k = 0; k < kItems; ++k) {
      it.set("cd", static_cast<std::int32_t>(++item));
      it.set("e", static_cast<std::int32_t>(i));
      it.set("p", static_cast<std::int32_t>(1 + next() % kProducts));
      it.execute();
    }
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("search");
  const auto file = orvane::bench::createDatabase(*folder, "entrada");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  session = std::make_unique<BenchSession>(orvane::bench::settingsFor(file, true));
}

// The search with a product criterion, every row fetched.
void BM_LocalizarCompraProduto(benchmark::State& state) {
  TLocalizarEntrada m(session->confire());
  m.ConfigurarBusca(true);
  m.textos.cdproduto = "7";
  int linhas = 0;
  for (auto _ : state) {
    m.Localizar();
    linhas = m.query().recordCount();
  }
  state.counters["rows"] = linhas;
}

// The same statement through a plain query, every row fetched.
void BM_ConsultaSimples(benchmark::State& state) {
  TLocalizarEntrada m(session->confire());
  m.textos.cdproduto = "7";
  const std::string sql = m.MontarConsulta();
  db::Query q(session->confire());
  q.setFetchMode(db::FetchMode::All);
  int linhas = 0;
  for (auto _ : state) {
    q.close();
    q.setSql(sql);
    q.open();
    linhas = q.recordCount();
  }
  state.counters["rows"] = linhas;
}

BENCHMARK(BM_LocalizarCompraProduto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConsultaSimples)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

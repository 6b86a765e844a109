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
  // The receipts and their items written by the server itself, in one block.
  db::Statement(tr, "execute block as declare i integer = 1; declare k integer; declare item integer = 0; begin "
                    "while (i <= " + std::to_string(kReceipts) + ") do begin insert into entrada (cdempresa, cdentrada, "
                    "nuentrada, cdtpentrada, cdfornecedor, dtemissao, dtsaida) values (1, :i, :i, 1, 1, dateadd(mod(:i, "
                    "2000) day to date '2020-01-01'), dateadd(mod(:i, 2000) day to date '2020-01-01')); k = 0; while (k < " +
                    std::to_string(kItems) + ") do begin item = item + 1; insert into itentrada (cdempresa, cditentrada, "
                    "cdentrada, cdproduto, cddigitado, qtitem, vlunitario, vltotal) values (1, :item, :i, mod(:i * 7 + :k "
                    "* 13, " + std::to_string(kProducts) + ") + 1, '1', 2, 5, 10); k = k + 1; end i = i + 1; end end")
      .execute();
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
    // The selectivities a maintained database holds (an index created on an empty
    // table keeps none, and the item join would then walk the product index).
    for (const char* ix : {"ix_itentrada_entrada", "ix_itentrada_produto", "ix_entrada_dtsaida"})
      c.execute(std::string("SET STATISTICS INDEX ") + ix);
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

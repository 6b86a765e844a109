// The outgoing-invoice search on a company of 100,000 invoices of five items,
// through the Firebird server on 127.0.0.1 as a workstation reaches it: every
// row of an item criterion (one product) fetched as the dialog fetches it
// with "Todos os registros" (statement built, query opened, sums and grouping
// in the statement), against a raw fetch of the same SQL by the client
// library in the same run.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "database/schema.h"
#include "platform/db/query.h"
#include "ui/search/controller/localizar_saida.h"

namespace db = orvane::platform::db;
namespace fb = Firebird;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TLocalizarSaida;

namespace {

constexpr int kNotas = 100000;
constexpr int kItens = 5;
constexpr int kProdutos = 50;

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;
db::ConnectionSettings server;

// Customers, products and the invoices with their items, in one transaction.
void fill(db::Connection& c) {
  db::Transaction tr(c);
  {
    db::Statement cli(tr, "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) values (1, :c, :n, :n, 'J')");
    for (int i = 1; i <= 200; ++i) {
      cli.set("c", static_cast<std::int64_t>(i));
      cli.set("n", "CLIENTE " + std::to_string(i));
      cli.execute();
    }
    db::Statement prod(tr, "insert into produto (cdempresa, cdproduto, nmproduto) values (1, :c, :n)");
    for (int i = 1; i <= kProdutos; ++i) {
      prod.set("c", static_cast<std::int64_t>(i));
      prod.set("n", "PRODUTO " + std::to_string(i));
      prod.execute();
    }
  }
  db::Statement nota(tr,
                     "insert into saida (cdempresa, cdsaida, nusaida, cdcliente, dtemissao, tpentsai, nustdocumento, "
                     "vlliquido) values (1, :c, :c, :cli, '2026-01-01', 'S', '00', 100)");
  db::Statement item(tr,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, "
                     "vltotal, vlipi, vlicms, vlbaseicms) values (1, :i, :s, :p, :p, 2, 10, 20, 1, 3.6, 20)");
  std::uint32_t x = 777;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  std::int64_t cditsaida = 0;
  for (int n = 1; n <= kNotas; ++n) {
    nota.set("c", static_cast<std::int64_t>(n));
    nota.set("cli", static_cast<std::int64_t>(1 + next() % 200));
    nota.execute();
    for (int k = 0; k < kItens; ++k) {
      item.set("i", ++cditsaida);
      item.set("s", static_cast<std::int64_t>(n));
      item.set("p", static_cast<std::int64_t>(1 + next() % kProdutos));
      item.execute();
    }
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("invoicing_search");
  const auto file = orvane::bench::createDatabase(*folder, "saida");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  server = orvane::bench::settingsFor(file, true);
  session = std::make_unique<BenchSession>(server);
}

std::unique_ptr<TLocalizarSaida> busca() {
  auto b = std::make_unique<TLocalizarSaida>(session->confire());
  b->painel.cdproduto = "7";
  b->ConfigurarBusca(true);
  return b;
}

// The search as the dialog runs it: every row of the product's invoices.
void BM_Busca(benchmark::State& state) {
  auto b = busca();
  int linhas = 0;
  for (auto _ : state) {
    b->Localizar();
    linhas = b->query().recordCount();
  }
  b->query().close();
  state.counters["rows"] = linhas;
}

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The same statement fetched whole by the client library into its buffer.
void BM_Bruto(benchmark::State& state) {
  const std::string sql = busca()->MontarConsulta();
  fb::ThrowStatusWrapper st(master()->getStatus());
  fb::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, server.user.c_str());
  dpb->insertString(&st, isc_dpb_password, server.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  dpb->insertString(&st, isc_dpb_config, "Providers=Remote");
  fb::IAttachment* att = master()->getDispatcher()->attachDatabase(&st, server.database.c_str(),
                                                                   dpb->getBufferLength(&st), dpb->getBuffer(&st));
  dpb->dispose();
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};
  int linhas = 0;
  for (auto _ : state) {
    fb::ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    fb::IStatement* stmt =
        att->prepare(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6, fb::IStatement::PREPARE_PREFETCH_METADATA);
    fb::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    fb::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    linhas = 0;
    while (rs->fetchNext(&st, buf.data()) == fb::IStatus::RESULT_OK) ++linhas;
    benchmark::DoNotOptimize(buf.data());
    rs->close(&st);
    stmt->free(&st);
    meta->release();
    tra->commit(&st);
  }
  att->detach(&st);
  state.counters["rows"] = linhas;
}

BENCHMARK(BM_Busca)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bruto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

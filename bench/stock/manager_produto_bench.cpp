// The product manager's group tree on a company of 1,000 groups (40 at the
// top, 24 under each) and 50,000 products (one in fifty without a group),
// through the Firebird server on 127.0.0.1 as a workstation reaches it: the
// tree with its counts, stock sums, children in level-number order, depths
// and captions, against the fetch of its one statement by the client
// library's raw loop in the same run.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/db/benchsupport.h"
#include "database/schema.h"
#include "platform/db/connection.h"
#include "stock/products/controller/manager_produto.h"

namespace db = orvane::platform::db;
namespace fb = Firebird;
using orvane::bench::BenchFolder;
using orvane::stock::NoGrupo;
using orvane::stock::TControllerManagerProduto;

namespace {

constexpr int kTopo = 40;
constexpr int kFilhos = 24;
// 40 top groups plus 40 × 24 children make 1,000. The product rows draw their group from 1 to this
// total, so it must equal the number of groups fill inserts.
constexpr int kGrupos = kTopo + kTopo * kFilhos;
constexpr int kProdutos = 50000;

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<db::Connection> conexao;
db::ConnectionSettings server;

// Pads to two digits so that level numbers sort as text in numeric order: "02" comes before "10",
// where "2" would come after it. Two digits are enough while both group counts stay below 100.
std::string dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void fill(db::Connection& c) {
  db::Transaction tr(c);
  {
    db::Statement st(tr,
                     "insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, cdgrupopai, boproduto) "
                     "values (1, :cd, :nm, :nivel, :pai, 'S')");
    // Codes run without gaps in tree order: the first top group is 1, its children are 2 to 25,
    // and the next top group is 26.
    int cd = 0;
    for (int t = 1; t <= kTopo; ++t) {
      // The parent's code is kept apart because cd moves on with each child.
      const int topo = ++cd;
      st.set("cd", static_cast<std::int64_t>(topo));
      st.set("nm", "GRUPO " + dois(t));
      st.set("nivel", dois(t));
      // A null parent marks a top group. It has to be set again on each outer pass, since the
      // inner loop leaves the parameter holding the previous group's code.
      st.set("pai", orvane::core::Null{});
      st.execute();
      for (int f = 1; f <= kFilhos; ++f) {
        st.set("cd", static_cast<std::int64_t>(++cd));
        st.set("nm", "SUBGRUPO " + dois(t) + "." + dois(f));
        st.set("nivel", dois(t) + "." + dois(f));
        st.set("pai", static_cast<std::int64_t>(topo));
        st.execute();
      }
    }
  }
  db::Statement st(tr,
                   "insert into produto (cdempresa, cdproduto, nmproduto, boativar, qtestoque, cdgrupo) "
                   "values (1, :cd, :nm, 'S', :qt, :g)");
  // A fixed seed again, so the stock quantities and the spread of products over groups repeat from
  // run to run.
  std::uint32_t x = 1234;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  for (int i = 1; i <= kProdutos; ++i) {
    st.set("cd", static_cast<std::int64_t>(i));
    st.set("nm", "PRODUTO " + std::to_string(i));
    st.set("qt", static_cast<double>(next() % 500));
    // Products 50, 100, 150 and so on get no group, 1,000 in all. The others get 1 + (0 to 999),
    // which is always the code of a group inserted above.
    if (i % 50 == 0)
      st.set("g", orvane::core::Null{});
    else
      st.set("g", static_cast<std::int64_t>(1 + next() % kGrupos));
    st.execute();
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("stock");
  const auto file = orvane::bench::createDatabase(*folder, "manager");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  server = orvane::bench::settingsFor(file, true);
  // Opened only after the filling connection is gone and its rows are committed; BM_Arvore reuses
  // it, so connecting is not part of its timing.
  conexao = std::make_unique<db::Connection>();
  conexao->open(server);
  // The server's page cache warm before the first measured run.
  TControllerManagerProduto::Arvore(*conexao, 1);
}

// The tree as the screen asks for it.
void BM_Arvore(benchmark::State& state) {
  std::size_t nos = 0;
  for (auto _ : state) {
    const std::vector<NoGrupo> arvore = TControllerManagerProduto::Arvore(*conexao, 1);
    // Only the last pass's size survives for the counter; the tree itself is built and destroyed
    // within each pass, so its release is timed too.
    nos = arvore.size();
    benchmark::DoNotOptimize(arvore.data());
  }
  state.counters["nodes"] = static_cast<double>(nos);
}

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The same statement, with the company written in, by the fetch loop.
void BM_ArvoreBruto(benchmark::State& state) {
  std::string sql = TControllerManagerProduto::SqlArvore();
  // The longer name goes first: a search for ":e" can also hit the start of ":e2" and would turn
  // it into "12". One occurrence of each is replaced, and if SqlArvore lost either name, replace
  // would throw std::out_of_range.
  for (const char* p : {":e2", ":e"}) sql.replace(sql.find(p), std::string(p).size(), "1");
  fb::ThrowStatusWrapper st(master()->getStatus());
  fb::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, server.user.c_str());
  dpb->insertString(&st, isc_dpb_password, server.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  dpb->insertString(&st, isc_dpb_config, "Providers=Remote");
  // Attaching happens once, before the timed loop; each pass then pays for its own transaction,
  // prepare, cursor and fetches.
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
    // One buffer of the row's message length serves the whole cursor, each fetch overwriting the
    // row before it.
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    fb::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    // There is no page limit here: the cursor is read to its end, because the tree it is compared
    // with needs every group.
    linhas = 0;
    while (rs->fetchNext(&st, buf.data()) == fb::IStatus::RESULT_OK) ++linhas;
    benchmark::DoNotOptimize(buf.data());
    // The cursor is closed before its statement is freed and its transaction committed. The
    // metadata is a counted reference of its own, so it is released separately on each pass.
    rs->close(&st);
    stmt->free(&st);
    meta->release();
    tra->commit(&st);
  }
  att->detach(&st);
  state.counters["rows"] = linhas;
}

BENCHMARK(BM_Arvore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArvoreBruto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The connection is dropped before the folder that holds its database.
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    conexao.reset();
    folder.reset();
  });
}

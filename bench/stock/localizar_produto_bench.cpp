// The product search's name criterion on a company of 100,000 products,
// through the Firebird server on 127.0.0.1 as a workstation reaches it: the
// statement the dialog builds for a name typed anywhere ("%text%") and from
// the start ("Início"), run through the dialog's query (first page, in pages
// of the company's size), against the same statement read by the client
// library's raw fetch loop in the same run.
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
#include "ui/search/controller/localizar_produto.h"

namespace db = orvane::platform::db;
namespace fb = Firebird;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TLocalizarProduto;

namespace {

constexpr int kRows = 100000;
// Both sides stop at this count: it is the fetch size given to the dialog's query and the row
// limit of the raw loop, so the two must change together.
constexpr int kPage = 100;

// The benchmarks need setUp to have filled this shared state. The lambda in main drops the session
// before the folder, since the session is connected to a database created in that folder.
std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;
db::ConnectionSettings server;

const char* const kItens[] = {"PARAFUSO", "PORCA", "ARRUELA", "REBITE", "CHAPA", "TUBO", "BARRA", "CANTONEIRA",
                              "PERFIL", "VIGA", "BUCHA", "ANEL", "PINO", "EIXO", "MOLA", "ROLAMENTO"};
const char* const kDetalhes[] = {"SEXTAVADO", "ALLEN", "INOX", "GALVANIZADO", "ZINCADO", "LATAO", "ACO 1020",
                                 "ACO 1045", "ALUMINIO", "COBRE", "NYLON", "POLIDO", "FOSFATIZADO", "TEMPERADO"};

// One statement is executed again for each product in a single transaction, and the commit follows
// the loop, so other connections see all 100,000 rows or none.
void fill(db::Connection& c) {
  db::Transaction tr(c);
  db::Statement st(tr,
                   "insert into produto (cdempresa, cdproduto, nmproduto, boativar, qtestoque, bomovto) "
                   "values (1, :cd, :nm, 'S', :qt, 'S')");
  // The constant seed gives a build the same names and stock on each run, which keeps timings
  // comparable; the unsigned product wraps modulo 2^32, as this kind of generator needs.
  std::uint32_t x = 4321;
  // The state keeps its 32 bits, but the caller gets it without the low 8: those bits repeat in
  // short cycles and would show in the % picks.
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  const int ni = sizeof kItens / sizeof *kItens, nd = sizeof kDetalhes / sizeof *kDetalhes;
  for (int i = 1; i <= kRows; ++i) {
    const std::string nm = std::string(kItens[next() % ni]) + " " + kDetalhes[next() % nd] + " " +
                           std::to_string(next() % 100) + "X" + std::to_string(next() % 1000);
    st.set("cd", static_cast<std::int64_t>(i));
    st.set("nm", nm);
    st.set("qt", static_cast<double>(next() % 500));
    st.execute();
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("stock");
  const auto file = orvane::bench::createDatabase(*folder, "produto");
  {
    // This connection lives only inside the block and is destroyed before the measured session is
    // made.
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  server = orvane::bench::settingsFor(file, true);
  session = std::make_unique<BenchSession>(server);
  // The server's page cache warm before the first measured search.
  db::Query q(session->confire());
  // A pattern that starts with % offers no index range on the name, so the count has to look at
  // the name of every product of the company.
  q.setSql("select count(*) from produto p where p.cdempresa=1 and p.nmproduto like '%A%'");
  q.open();
  q.close();
}

// Both dialogo and bruto take their SQL from here, so their timings differ in how the statement is
// read and not in its text.
std::string consulta(TLocalizarProduto& m, const std::string& nome, bool inicio) {
  m.setFiltro(TLocalizarProduto::Texto::nmproduto, TLocalizarProduto::FiltroTexto(TLocalizarProduto::Texto::nmproduto, nome, inicio));
  return m.Consulta();
}

// The search as the dialog runs it.
void dialogo(benchmark::State& state, const std::string& nome, bool inicio) {
  TLocalizarProduto m(session->confire());
  db::Query& q = m.query();
  q.setFetchMode(db::FetchMode::OnDemand, kPage);
  const std::string sql = consulta(m, nome, inicio);
  std::size_t linhas = 0;
  for (auto _ : state) {
    // Each pass closes the result of the one before, so the timed work is close, set and open. The
    // close after the loop ends the last result outside the measurement.
    q.close();
    q.setSql(sql);
    q.open();
    linhas = static_cast<std::size_t>(q.recordCount());
  }
  q.close();
  state.counters["rows"] = static_cast<double>(linhas);
}

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The same statement's first page by the client library's fetch loop.
void bruto(benchmark::State& state, const std::string& nome, bool inicio) {
  // The controller only supplies the SQL text here; its own query is not opened.
  TLocalizarProduto m(session->confire());
  const std::string sql = consulta(m, nome, inicio);
  // This wrapper turns an error status into a C++ exception, which is why the calls below do not
  // test for failure.
  fb::ThrowStatusWrapper st(master()->getStatus());
  fb::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, server.user.c_str());
  dpb->insertString(&st, isc_dpb_password, server.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  // Keeps the client to its remote provider, so the embedded engine cannot open the file in this
  // process and bypass the server.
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
    // The limit is tested before the fetch, so after row 100 no further row is requested; with
    // fewer matches the loop ends when the cursor runs out.
    linhas = 0;
    while (linhas < kPage && rs->fetchNext(&st, buf.data()) == fb::IStatus::RESULT_OK) ++linhas;
    benchmark::DoNotOptimize(buf.data());
    rs->close(&st);
    stmt->free(&st);
    meta->release();
    tra->commit(&st);
  }
  att->detach(&st);
  state.counters["rows"] = linhas;
}

void BM_Nome(benchmark::State& s, const char* nome) { dialogo(s, nome, false); }
void BM_NomeBruto(benchmark::State& s, const char* nome) { bruto(s, nome, false); }
void BM_Inicio(benchmark::State& s, const char* nome) { dialogo(s, nome, true); }
void BM_InicioBruto(benchmark::State& s, const char* nome) { bruto(s, nome, true); }

#define NOME(n)                                                                \
  BENCHMARK_CAPTURE(BM_Nome, n, n)->Unit(benchmark::kMillisecond);             \
  BENCHMARK_CAPTURE(BM_NomeBruto, n, n)->Unit(benchmark::kMillisecond);
// INOX is one of 14 details, so roughly 7,000 names match and the page fills early. XYZ occurs in
// no generated name, so that search must exhaust the products to return nothing.
NOME("INOX")
NOME("ALLEN 4")
NOME("XYZ")
#define INICIO(n)                                                              \
  BENCHMARK_CAPTURE(BM_Inicio, n, n)->Unit(benchmark::kMillisecond);           \
  BENCHMARK_CAPTURE(BM_InicioBruto, n, n)->Unit(benchmark::kMillisecond);
INICIO("P")
INICIO("PARAFUSO INOX")

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

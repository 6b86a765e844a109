// The customer search's type-ahead list on a company of 100,000 customers,
// through the Firebird server on 127.0.0.1 as a workstation reaches it: the
// first page of a typed prefix and of a "contains" requery as the dialog runs
// them (statement built, query opened in pages of the company's size), against
// a raw fetch of the same rows by the client library on the same indexes.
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
#include "ui/search/controller/localizar_cliente.h"

namespace db = orvane::platform::db;
namespace fb = Firebird;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TLocalizarClienteSql;

namespace {

constexpr int kRows = 100000;
constexpr int kPage = 100;  // the page of a company that fetches in steps

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;
db::ConnectionSettings server;

const char* const kNomes[] = {"ANA",   "JOÃO",   "MARIA",  "JOSÉ",    "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO",
                              "PEDRO", "LUCAS",  "LUIZ",   "MARCOS",  "LUÍS",    "GABRIEL",   "RAFAEL", "DANIEL",
                              "MÁRCIA", "JULIANA", "PATRÍCIA", "ALINE", "SANDRA",  "CAMILA",    "AMANDA", "BRUNA"};
const char* const kSobrenomes[] = {"SILVA",    "SANTOS",  "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",
                                   "PEREIRA",  "LIMA",    "GOMES",    "COSTA",   "RIBEIRO",   "MARTINS",  "CARVALHO",
                                   "ALMEIDA",  "LOPES",   "SOARES",   "FERNANDES", "VIEIRA",  "BARBOSA",  "ROCHA",
                                   "DIAS",     "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES",   "MARQUES",  "MACHADO",
                                   "MENDES",   "FREITAS", "CARDOSO",  "RAMOS",   "GONÇALVES", "SANTANA",  "TEIXEIRA"};

// 100,000 customers of company 1 with names of the usual kind, some repeated.
void fill(db::Connection& c) {
  db::Transaction tr(c);
  db::Statement st(tr,
                   "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, nucpf, nufone1, tppessoa) "
                   "values (1, :cd, :nm, :rz, :cpf, :fone, 'F')");
  std::uint32_t x = 12345;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  const int nn = sizeof kNomes / sizeof *kNomes, ns = sizeof kSobrenomes / sizeof *kSobrenomes;
  for (int i = 1; i <= kRows; ++i) {
    std::string nm = std::string(kNomes[next() % nn]) + " " + kSobrenomes[next() % ns] + " " +
                     kSobrenomes[next() % ns] + " " + std::to_string(next() % 1000);
    st.set("cd", static_cast<std::int64_t>(i));
    st.set("nm", nm);
    st.set("rz", nm + " ME");
    char cpf[16], fone[16];
    std::snprintf(cpf, sizeof cpf, "%011u", next() % 100000000u * 1000u + static_cast<unsigned>(i % 1000));
    std::snprintf(fone, sizeof fone, "(11)%04u-%04u", next() % 10000u, static_cast<unsigned>(i % 10000));
    st.set("cpf", std::string(cpf));
    st.set("fone", std::string(fone));
    st.execute();
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("search");
  const auto file = orvane::bench::createDatabase(*folder, "cliente");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  server = orvane::bench::settingsFor(file, true);
  session = std::make_unique<BenchSession>(server);
}

// The list as the dialog opens it: its first page.
void firstPage(benchmark::State& state, const std::string& nome, bool contem) {
  db::Query q(session->confire());
  q.setFetchMode(db::FetchMode::OnDemand, kPage);
  std::size_t linhas = 0;
  for (auto _ : state) {
    q.close();
    q.setSql(TLocalizarClienteSql::ConsultaSimples("nmcliente", nome, contem));
    q.open();
    linhas = static_cast<std::size_t>(q.recordCount());
  }
  q.close();
  state.counters["rows"] = static_cast<double>(linhas);
}

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The same statement's first page read by the client library into its buffer.
void rawFirstPage(benchmark::State& state, const std::string& nome, bool contem) {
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
  const std::string sql = TLocalizarClienteSql::ConsultaSimples("nmcliente", nome, contem);
  int linhas = 0;
  bool plano = true;
  for (auto _ : state) {
    fb::ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    fb::IStatement* stmt = att->prepare(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6,
                                        fb::IStatement::PREPARE_PREFETCH_METADATA);
    if (plano) {  // how Firebird reads it, once per benchmark
      std::fprintf(stderr, "%s %s:%s\n", contem ? "contains" : "prefix", nome.c_str(), stmt->getPlan(&st, false));
      plano = false;
    }
    fb::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    fb::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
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

// What a person types: a prefix growing key by key ("Início"), and substrings
// found on many, on a few and on no customer ("Qualquer parte").
void BM_Prefixo(benchmark::State& s, const char* nome) { firstPage(s, nome, false); }
void BM_PrefixoBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, nome, false); }
void BM_Contem(benchmark::State& s, const char* nome) { firstPage(s, nome, true); }
void BM_ContemBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, nome, true); }

#define PREFIXO(n)                                                                 \
  BENCHMARK_CAPTURE(BM_Prefixo, n, n)->Unit(benchmark::kMillisecond);              \
  BENCHMARK_CAPTURE(BM_PrefixoBruto, n, n)->Unit(benchmark::kMillisecond);
PREFIXO("M")
PREFIXO("MAR")
PREFIXO("MARIA S")
PREFIXO("MARIA SOUZA NUNES")
#define CONTEM(n)                                                                  \
  BENCHMARK_CAPTURE(BM_Contem, n, n)->Unit(benchmark::kMillisecond);               \
  BENCHMARK_CAPTURE(BM_ContemBruto, n, n)->Unit(benchmark::kMillisecond);
CONTEM("SILVA")
CONTEM("SOUZA NUNES")
CONTEM("SOUZA NUNES 12")
CONTEM("XYZ")

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

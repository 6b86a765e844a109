// The type-ahead lists of the customer and product searches on a company of
// 100,000 customers and 100,000 products, through the Firebird server on
// 127.0.0.1 as a workstation reaches it: the first page of a typed prefix and
// of a "contains" requery as the dialogs run them (statement built, chosen
// through the words of the names for "contains", query opened in pages of the
// company's size), against a raw fetch of the same rows by the client library
// on the same indexes, and the plain "contains" statement the lists ran before
// they read through the words.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "database/schema.h"
#include "platform/db/query.h"
#include "ui/search/controller/busca_palavras.h"
#include "ui/search/controller/localizar_cliente.h"
#include "ui/search/controller/localizar_produto.h"

namespace db = orvane::platform::db;
namespace fb = Firebird;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TBuscaPalavras;
using orvane::ui::TLocalizarClienteSql;
using orvane::ui::TLocalizarProduto;

namespace {

// Sets the number of customers and of products alike, and their codes run from 1 to this value.
constexpr int kRows = 100000;
// Used both as the page size of the query and as the row limit of the raw fetch, so the two read
// the same number of rows.
constexpr int kPage = 100;  // the page of a company that fetches in steps

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;
// Kept after setUp because rawFirstPage opens an attachment of its own with the same user,
// password and database as the session.
db::ConnectionSettings server;

// The searched texts at the end of the file depend on these two lists. MARIA, SILVA, SOUZA and
// NUNES have to stay for those cases to find rows, and XYZ has to stay out of them.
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
  // All rows go in through one prepared statement and one transaction, committed after the last
  // row. This avoids a prepare and a commit per customer.
  db::Transaction tr(c);
  db::Statement st(tr,
                   "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, nucpf, nufone1, tppessoa) "
                   "values (1, :cd, :nm, :rz, :cpf, :fone, 'F')");
  std::uint32_t x = 12345;
  // The comma makes the lambda store the new x and return it shifted. The low bits of such a
  // generator repeat after short cycles, so the shift drops eight of them before the % below. From
  // 12345, x becomes 3554416254 and the call returns 13884438.
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  const int nn = sizeof kNomes / sizeof *kNomes, ns = sizeof kSobrenomes / sizeof *kSobrenomes;
  for (int i = 1; i <= kRows; ++i) {
    // 24 first names, 35 * 35 surname pairs and 1,000 numbers allow 29.4 million names, so only
    // few of the 100,000 rows share one.
    std::string nm = std::string(kNomes[next() % nn]) + " " + kSobrenomes[next() % ns] + " " +
                     kSobrenomes[next() % ns] + " " + std::to_string(next() % 1000);
    st.set("cd", static_cast<std::int64_t>(i));
    st.set("nm", nm);
    st.set("rz", nm + " ME");
    // Both texts fit in 16 bytes. A 32-bit number has at most ten digits, so %011u always writes
    // eleven characters, and the phone takes thirteen, each plus the closing zero.
    char cpf[16], fone[16];
    std::snprintf(cpf, sizeof cpf, "%011u", next() % 100000000u * 1000u + static_cast<unsigned>(i % 1000));
    std::snprintf(fone, sizeof fone, "(11)%04u-%04u", next() % 10000u, static_cast<unsigned>(i % 10000));
    st.set("cpf", std::string(cpf));
    st.set("fone", std::string(fone));
    st.execute();
  }
  tr.commit();
}

// The product searches at the end of the file rely on words from these four lists, such as
// PARAFUSO, INOX, M8, PRETO and SEXTAVADO.
const char* const kTipos[] = {"PARAFUSO", "PORCA",  "ARRUELA", "BUCHA",   "PREGO",  "REBITE",   "ABRAÇADEIRA",
                               "CHAVE",    "BROCA",  "DISCO",   "LIXA",    "FITA",   "COLA",     "TINTA",
                               "CABO",     "FIO",    "TOMADA",  "LÂMPADA", "CANO",   "JOELHO",   "REGISTRO"};
const char* const kMateriais[] = {"AÇO", "INOX", "ZINCADO", "LATÃO", "NYLON", "PVC", "COBRE", "ALUMÍNIO"};
const char* const kMedidas[] = {"1/4", "3/8", "1/2", "5/16", "M6", "M8", "M10", "10MM", "20MM", "3/4"};
const char* const kAcabamentos[] = {"SEXTAVADO", "PHILIPS", "FENDA", "ROSCA TOTAL", "CABEÇA CHATA",
                                    "BRANCO",    "PRETO",   "AZUL",  "GALVANIZADO", "POLIDO"};

// 100,000 products of company 1 named as a hardware store names them.
void fillProdutos(db::Connection& c) {
  db::Transaction tr(c);
  db::Statement st(tr, "insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, :cd, :nm, 'S')");
  std::uint32_t x = 54321;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  // The list is taken by reference so that its type stays an array and sizeof counts its elements.
  // Taken by value it would become a pointer and the count would be wrong.
  auto de = [&next](const auto& lista) { return lista[next() % (sizeof lista / sizeof *lista)]; };
  for (int i = 1; i <= kRows; ++i) {
    st.set("cd", static_cast<std::int32_t>(i));
    // The running code at the end makes each product name unique, unlike the customers' names,
    // whose number is drawn.
    st.set("nm", std::string(de(kTipos)) + " " + de(kMateriais) + " " + de(kMedidas) + " " + de(kAcabamentos) +
                     " " + std::to_string(i));
    st.execute();
  }
  tr.commit();
}

// The schema and the rows are written over a connection that ends with the inner block. The
// session is opened only afterwards, on the filled database.
void setUp() {
  folder = std::make_unique<BenchFolder>("search");
  const auto file = orvane::bench::createDatabase(*folder, "cliente");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
    fillProdutos(c);
  }
  server = orvane::bench::settingsFor(file, true);
  session = std::make_unique<BenchSession>(server);
}

// The list as the dialog opens it: its first page. `sql` gives the statement
// (the chosen one of a "contains" requery is picked on the same connection).
void firstPage(benchmark::State& state, const std::function<std::string()>& sql) {
  db::Query q(session->confire());
  // Rows arrive in pages of kPage instead of all at once, so opening a statement that matches
  // thousands of rows still measures only the start of the list.
  q.setFetchMode(db::FetchMode::OnDemand, kPage);
  std::size_t linhas = 0;
  for (auto _ : state) {
    q.close();
    // The statement is built inside the timed loop. For a "contains" search this includes the
    // choice made by Escolher, so its cost counts as part of the requery.
    q.setSql(sql());
    q.open();
    linhas = static_cast<std::size_t>(q.recordCount());
  }
  q.close();
  state.counters["rows"] = static_cast<double>(linhas);
}

std::string clientes(const std::string& nome, bool contem) {
  return TLocalizarClienteSql::ConsultaSimples("nmcliente", nome, contem);
}
// Escolher receives both the word source of the column and the plain "contains" statement, and
// returns the text to run. The 1 is the company that fill writes.
std::string clientesPorPalavras(const std::string& nome) {
  orvane::ui::TLocalizarCliente m(session->confire());
  return TBuscaPalavras::Escolher(session->confire(), m.PalavrasSimples("nmcliente"), 1, nome, clientes(nome, true));
}
std::string produtos(const std::string& nome, bool contem) {
  TLocalizarProduto m(session->confire());
  // The last argument of FiltroTexto is the reverse of contem: a prefix search passes true, a
  // "contains" search passes false.
  m.setFiltro(TLocalizarProduto::Texto::nmproduto,
              TLocalizarProduto::FiltroTexto(TLocalizarProduto::Texto::nmproduto, nome, !contem));
  return m.Consulta();
}
std::string produtosPorPalavras(const std::string& nome) {
  return TBuscaPalavras::Escolher(session->confire(), TLocalizarProduto::PalavrasNome(), 1, nome, produtos(nome, true));
}

fb::IMaster* master() { return fb::fb_get_master_interface(); }

// The same statement's first page read by the client library into its buffer.
void rawFirstPage(benchmark::State& state, const std::string& sql) {
  // With this wrapper a failing client call throws, which is why no status is checked after the
  // calls below.
  fb::ThrowStatusWrapper st(master()->getStatus());
  fb::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, server.user.c_str());
  dpb->insertString(&st, isc_dpb_password, server.password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  // Limits the client library to its network provider, so that it cannot load the engine into this
  // process and skip the server.
  dpb->insertString(&st, isc_dpb_config, "Providers=Remote");
  fb::IAttachment* att = master()->getDispatcher()->attachDatabase(&st, server.database.c_str(),
                                                                   dpb->getBufferLength(&st), dpb->getBuffer(&st));
  // The attach call reads the buffer owned by dpb, so the block can be disposed of only after that
  // call.
  dpb->dispose();
  // A read-only, read-committed transaction that reads the last committed record version and does
  // not wait on locks.
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};
  int linhas = 0;
  bool plano = true;
  for (auto _ : state) {
    // The attachment is opened once, outside the timing. Transaction, prepare, cursor and commit
    // are repeated in each pass, so their round trips are part of the figure.
    fb::ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    fb::IStatement* stmt = att->prepare(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6,
                                        fb::IStatement::PREPARE_PREFETCH_METADATA);
    if (plano) {  // how Firebird reads it, once per benchmark
      std::fprintf(stderr, "%s\n%s\n", sql.substr(0, 160).c_str(), stmt->getPlan(&st, false));
      plano = false;
    }
    fb::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    // Holds a single row. Each fetch overwrites the one before it, so rows are counted but not
    // kept.
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    // No input message is passed, because the searched text is already written into the statement.
    fb::IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    // Reset in each pass. The fetch loop ends at 100 rows or at the first result other than a row,
    // so a search without matches leaves 0.
    linhas = 0;
    while (linhas < kPage && rs->fetchNext(&st, buf.data()) == fb::IStatus::RESULT_OK) ++linhas;
    benchmark::DoNotOptimize(buf.data());
    // A successful close, free, commit or detach also releases its interface. The metadata has no
    // such call and needs an explicit release. The cursor has to be closed before its statement is
    // freed.
    rs->close(&st);
    stmt->free(&st);
    meta->release();
    tra->commit(&st);
  }
  att->detach(&st);
  state.counters["rows"] = linhas;
}

// What a person types: a prefix growing key by key ("Início"), and substrings
// found on many, on a few and on no customer or product ("Qualquer parte"),
// as the lists run them now and as they ran them before (the plain statement).
void BM_Prefixo(benchmark::State& s, const char* nome) { firstPage(s, [&] { return clientes(nome, false); }); }
void BM_PrefixoBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, clientes(nome, false)); }
void BM_Contem(benchmark::State& s, const char* nome) { firstPage(s, [&] { return clientesPorPalavras(nome); }); }
// The statement is chosen once, before rawFirstPage starts timing. The gap to BM_Contem therefore
// includes the cost of choosing as well as that of the query layer.
void BM_ContemBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, clientesPorPalavras(nome)); }
// Times the plain statement through the same query layer as BM_Contem, so the two differ only in
// the statement and the work of choosing it.
void BM_ContemPlano(benchmark::State& s, const char* nome) { firstPage(s, [&] { return clientes(nome, true); }); }
void BM_ProdutoPrefixo(benchmark::State& s, const char* nome) { firstPage(s, [&] { return produtos(nome, false); }); }
void BM_ProdutoPrefixoBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, produtos(nome, false)); }
void BM_ProdutoContem(benchmark::State& s, const char* nome) {
  firstPage(s, [&] { return produtosPorPalavras(nome); });
}
void BM_ProdutoContemBruto(benchmark::State& s, const char* nome) { rawFirstPage(s, produtosPorPalavras(nome)); }
void BM_ProdutoContemPlano(benchmark::State& s, const char* nome) {
  firstPage(s, [&] { return produtos(nome, true); });
}

// The text is given twice: the first becomes the case name, quotes included, and the second is the
// argument. Each text registers the list and its raw fetch side by side.
#define PREFIXO(n)                                                                 \
  BENCHMARK_CAPTURE(BM_Prefixo, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();              \
  BENCHMARK_CAPTURE(BM_PrefixoBruto, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();
// The prefixes go from many rows to almost none. With even draws, "M" begins 3 of 24 first names,
// about 12,500 customers, while "MARIA SOUZA NUNES" fits 1 in 24 * 35 * 35, about 3. The longer
// prefixes can thus return less than a full page.
PREFIXO("M")
PREFIXO("MAR")
PREFIXO("MARIA S")
PREFIXO("MARIA SOUZA NUNES")
#define CONTEM(n)                                                                  \
  BENCHMARK_CAPTURE(BM_Contem, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();               \
  BENCHMARK_CAPTURE(BM_ContemBruto, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();          \
  BENCHMARK_CAPTURE(BM_ContemPlano, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();
CONTEM("SILVA")
CONTEM("MARIA S")
CONTEM("SOUZA NUNES")
CONTEM("SOUZA NUNES 12")
CONTEM("XYZ")
#define PRODUTO_PREFIXO(n)                                                         \
  BENCHMARK_CAPTURE(BM_ProdutoPrefixo, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();       \
  BENCHMARK_CAPTURE(BM_ProdutoPrefixoBruto, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();
PRODUTO_PREFIXO("P")
PRODUTO_PREFIXO("PAR")
PRODUTO_PREFIXO("PARAFUSO INOX")
#define PRODUTO_CONTEM(n)                                                          \
  BENCHMARK_CAPTURE(BM_ProdutoContem, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();        \
  BENCHMARK_CAPTURE(BM_ProdutoContemBruto, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();   \
  BENCHMARK_CAPTURE(BM_ProdutoContemPlano, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();
PRODUTO_CONTEM("INOX")
PRODUTO_CONTEM("INOX M8 PRETO")
PRODUTO_CONTEM("SEXTAVADO 123")
PRODUTO_CONTEM("XYZ")

}  // namespace

int main(int argc, char** argv) {
  // The session goes first, since its database file lies inside the folder.
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

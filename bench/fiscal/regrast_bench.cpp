// GetRegraST (an invoice item row, the CFOP from the request) over 1,000 item
// rows of 200 products under 20 rules of 10 lines with 5 ST rows each, beside
// a loop that makes the same reads per item (the product's rule code, the
// rule's lines, their ST rows) with the raw statement API and keeps the values.
// Embedded, on a database made as the program makes a new one, its index
// statistics brought up to date after the rows were written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/model/regrast.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using namespace orvane::fiscal;
using orvane::bench::BenchFolder;

namespace {

// Each of the 20 rules serves ten of the 200 products, and each product comes up in five of the
// 1,000 items. The baseline expects kLinhas + kLinhas * kST = 10 + 50 = 60 rows per item, so a
// change to these constants has to stay in step with the two arrays below.
constexpr int kRegras = 20;
constexpr int kLinhas = 10;
constexpr int kST = 5;
constexpr int kProdutos = 200;
constexpr int kItens = 1000;

// CFOP, ICMS code, state and regime of the ten lines of every rule.
struct Linha {
  // A zero in uf or regime means the line names none; preencher writes it as NULL and not as 0.
  std::int32_t cfop;
  const char* cst;
  std::int32_t uf, regime;
};
// The position in this array decides the line's code: line i (from 0) of rule r is stored as (r -
// 1) * 10 + i + 1. CFOP 6102 is there twice, once for state 41 and once with no state, and the
// request built in Ambiente asks for 6102 with state 33.
const Linha kModelo[kLinhas] = {{5101, "00", 0, 0},  {5102, "20", 0, 0}, {5405, "60", 0, 0}, {6101, "00", 0, 2},
                                {6102, "00", 41, 0}, {6403, "10", 0, 0}, {6108, "41", 0, 0}, {5949, "90", 0, 0},
                                {6949, "90", 0, 0},  {6102, "00", 0, 0}};
// State 33 is the one the request carries, so one of the five ST rows of every line is for that
// state.
const std::int32_t kEstados[kST] = {31, 35, 41, 43, 33};

std::string senhaAleatoria() {
  std::random_device rd;
  return "bench" + std::to_string(rd()) + std::to_string(rd());
}

// Holds what both benchmarks share: the database with its rules, the session, the item rows and
// the request. It is built once in main, before the first benchmark, so none of this setup is
// timed. The benchmarks reach it through the three accessors.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "fiscal.fdb", false);
    // The database has to exist and be filled before the session is made on the connection and
    // starts reading its tables.
    orvane::app::criarBancoDados(s, senhaAleatoria(), false);
    conn_.open(s);
    preencher();
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_fiscal", pessoa_);
    sessao_->Tabela.Ler("", false);
    // A throw here leaves the constructor unfinished, so ~Ambiente does not run; the members built
    // so far are destroyed in reverse order, the session before the connection. The message
    // reaches the catch in main.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    instalarListasFiscais(*sessao_);
    sessao_->LerDados();
    // The company's state is 35 while the request below names 33, so the two differ for every
    // item.
    sessao_->empresa.cduf = 35;

    itens_.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer), db::FieldDef::text("nusticmsproduto", 3),
                         db::FieldDef::text("nusticms", 3), db::FieldDef::of("cdcfop", db::FieldType::Integer)});
    // The field list is taken back, extended and defined again before the dataset is opened. It
    // ends with 4 + 9 + 10 = 23 fields, and the 19 added here get no value when the items are
    // appended.
    std::vector<db::FieldDef> f = itens_.fieldDefs();
    for (const char* t : {"nustipi", "nustcofins", "nustpis", "boipibcicms", "borecuperaicms", "borecuperaipi",
                          "borecuperacofins", "borecuperapis", "cdbccalculocredito"})
      f.push_back(db::FieldDef::text(t, 3));
    for (const char* r : {"alicms", "alipi", "alcofins", "alpis", "alicmsred", "picmsufdest", "pfcp", "alicmssubtrib",
                          "prmrgvladicionadoicmssubtrib", "pfcpst"})
      f.push_back(db::FieldDef::of(r, db::FieldType::Double));
    itens_.defineFields(f);
    itens_.open();
    // Items 0 to 199 take products 1 to 200 and item 200 starts again at product 1. Neighbouring
    // items therefore have different rules: items 0 to 19 run through rules 1 to 20.
    for (int i = 0; i < kItens; ++i) {
      itens_.append();
      itens_.field("cdproduto").setInteger(i % kProdutos + 1);
      // Every third item from the first on gets "10", which makes 334 of the 1,000; nusticms
      // itself is left without a value.
      itens_.field("nusticmsproduto").setString(i % 3 == 0 ? "10" : "00");
      itens_.post();
    }
    // One request serves all the items and is handed out as const, so what varies from call to
    // call is the item row.
    pedido_.tpentsai = "S";
    pedido_.tabela = "saida";
    pedido_.cduf = 33;
    pedido_.tpregime = 1;
    pedido_.cdcfopduf = 5102;
    pedido_.cdcfopfuf = 6102;
  }
  // The session was made on conn_, so it goes first and the connection is closed after it. The
  // folder of the database file is the first member and thus the last one destroyed.
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }

  db::Dataset& itens() { return itens_; }
  const TRegistroRegraST& pedido() const { return pedido_; }
  db::Connection& conn() { return conn_; }

 private:
  // Writes 20 rules, 200 lines, 1,000 ST rows and 200 products in one transaction, with four
  // statements that are made once and executed again with new parameters. Each parent row is
  // inserted before the rows that name it.
  void preencher() {
    db::Transaction tr(conn_);
    db::Statement regra(tr, "INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, :r, :n)");
    db::Statement linha(tr,
                        "INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, cduf, cdtpregimeitregrast, "
                        "nusticms, nustipi, nustpis, nustcofins, alicms, alipi, alpis, alcofins, borecuperaicms, "
                        "borecuperaipi, borecuperapis, borecuperacofins, boipibcicms) VALUES (1, :l, :r, :c, :u, :g, "
                        ":s, '50', '01', '01', 18, 5, 1.65, 7.6, 'S', 'N', 'S', 'S', 'N')");
    db::Statement st(tr,
                     "INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva, "
                     "pfcpst) VALUES (1, :m, :l, :u, 18, 40, 2)");
    db::Statement produto(tr, "INSERT INTO produto (cdempresa, cdproduto, nmproduto, cdregrast) VALUES (1, :p, 'P', :r)");
    // Both counters run on across the rules and do not restart. The first line of rule 2 gets code
    // 11 and its ST rows get codes 51 to 55.
    std::int32_t cdlinha = 0, cdst = 0;
    for (std::int32_t r = 1; r <= kRegras; ++r) {
      regra.set("r", r);
      regra.set("n", "Regra " + std::to_string(r));
      regra.execute();
      for (const Linha& m : kModelo) {
        linha.set("l", ++cdlinha);
        linha.set("r", r);
        linha.set("c", m.cfop);
        linha.set("u", m.uf ? core::Value(m.uf) : core::Value(core::Null{}));
        linha.set("g", m.regime ? core::Value(m.regime) : core::Value(core::Null{}));
        linha.set("s", std::string(m.cst));
        linha.execute();
        for (std::int32_t u : kEstados) {
          st.set("m", ++cdst);
          // cdlinha still holds the code of the line just inserted, which ties the five ST rows to
          // it.
          st.set("l", cdlinha);
          st.set("u", u);
          st.execute();
        }
      }
    }
    for (std::int32_t p = 1; p <= kProdutos; ++p) {
      produto.set("p", p);
      // Product 1 gets rule 1, product 20 gets rule 20 and product 21 gets rule 1 again.
      produto.set("r", (p - 1) % kRegras + 1);
      produto.execute();
    }
    // The rows are committed first because the statements below go through conn_ and not through
    // this transaction.
    tr.commit();
    // The index statistics of a database in use: made on the empty tables of
    // a new database they lead the optimizer to scan every ST row per read.
    for (const char* ix : {"PK_ITREGRASTMVA", "FK_ITREGRASTMVA_ITREGRAST", "PK_ITREGRAST", "IX_ITREGRAST_CFOP",
                           "FK_ITREGRAST_REGRAST", "PK_PRODUTO", "PK_GRUPO"})
      conn_.execute(std::string("SET STATISTICS INDEX ") + ix);
  }

  BenchFolder pasta_{"fiscal"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  db::Dataset itens_;
  TRegistroRegraST pedido_;
};

// Made inside the try of main and released there before db::shutdown, not left to the destruction
// of globals at exit.
std::unique_ptr<Ambiente> ambiente;

void engine(benchmark::State& state) {
  db::Dataset& ds = ambiente->itens();
  std::int64_t achados = 0;
  for (auto _ : state) {
    // Each pass rewinds to the first item, and from the second pass on the rows hold what the pass
    // before posted into them.
    for (ds.first(); !ds.eof(); ds.next()) {
      // GetRegraST gets the row in edit state, so the edit and the post around the call are part
      // of the measured time.
      ds.edit();
      achados += TModelRegraSt::GetRegraST(false, ds, ambiente->pedido());
      ds.post();
    }
  }
  // The results must add up to one per item, so 3 iterations have to give 3,000. The check stands
  // after the loop and costs no measured time.
  if (achados != static_cast<std::int64_t>(state.iterations()) * kItens) state.SkipWithError("an item found no line");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

// One read of all the rows of a statement into values, as a list reads them.
std::size_t lerTudo(db::Transaction& tr, const char* sql, const db::Params& params,
                    std::vector<std::vector<core::Value>>& rows) {
  // The statement is built on each call, so its cost counts in each of the three reads made per
  // item.
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  // The caller passes the same vector for every item; without the clear, the size returned below
  // would include the rows of earlier items.
  rows.clear();
  const int n = static_cast<int>(st.columns().size());
  while (st.fetch()) {
    std::vector<core::Value>& row = rows.emplace_back();
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.push_back(st.value(i));
  }
  return rows.size();
}

// Makes three reads per item, where the rule code found by the first is the parameter of the other
// two. The values stay in the three vectors until the next item replaces them.
void baseline(benchmark::State& state) {
  db::Dataset& ds = ambiente->itens();
  db::Connection& conn = ambiente->conn();
  std::vector<std::vector<core::Value>> regra, linhas, st;
  std::int64_t lidas = 0;
  for (auto _ : state) {
    for (ds.first(); !ds.eof(); ds.next()) {
      const std::int32_t produto = ds.field("cdproduto").asInteger();
      // The three reads of an item share one read-only transaction, and each item starts and
      // commits its own.
      db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
      lerTudo(tr,
              "select P.cdregrast,g.cdregrast,g1.cdregrast,g2.cdregrast from produto P LEFT JOIN GRUPO G ON "
              "G.CDGRUPO=p.cdgrupo and g.cdempresa=p.cdempresa left join grupo g1 on g1.cdgrupo=g.cdgrupopai and "
              "g1.cdempresa=g.cdempresa left join grupo g2 on g2.cdgrupo=g1.cdgrupopai and "
              "g2.cdempresa=g1.cdempresa where p.cdempresa=:cdempresa and P.cdproduto=:cdproduto",
              {{"cdempresa", std::int64_t{1}}, {"cdproduto", produto}}, regra);
      // The left joins keep the product's row even when it has no group, and the first column is
      // the product's own rule. at() throws when the product was not found.
      const core::Value cdregrast = regra.at(0).at(0);
      lidas += lerTudo(tr, "SELECT * FROM ITREGRAST WHERE CDEMPRESA=:CDEMPRESA AND CDREGRAST=:CDREGRAST ORDER BY CDITREGRAST",
                       {{"CDEMPRESA", std::int64_t{1}}, {"CDREGRAST", cdregrast}}, linhas);
      lidas += lerTudo(tr,
                       "SELECT M.* FROM ITREGRASTMVA M INNER JOIN ITREGRAST I ON I.CDEMPRESA=M.CDEMPRESA AND "
                       "I.CDITREGRAST=M.CDITREGRAST WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDREGRAST=:CDREGRAST ORDER BY "
                       "M.CDITREGRASTMVA",
                       {{"CDEMPRESA", std::int64_t{1}}, {"CDREGRAST", cdregrast}}, st);
      tr.commit();
    }
  }
  // The product read is not counted in lidas, so an item adds 10 lines and 50 ST rows, and one
  // iteration has to reach 60,000.
  if (lidas != static_cast<std::int64_t>(state.iterations()) * kItens * (kLinhas + kLinhas * kST))
    state.SkipWithError("the reads did not find every line and ST row");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

}  // namespace

// One iteration covers 1,000 items, so the milliseconds reported can be read as microseconds per
// item.
BENCHMARK(baseline)->Name("BM_LeituraCrua/1000itens")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(engine)->Name("BM_GetRegraST/1000itens")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // An unknown argument ends the program before the database is made.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int rc = 0;
  try {
    ambiente = std::make_unique<Ambiente>();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  // Runs after a failure too, when the pointer is still empty and the reset does nothing. The
  // connection has to be closed before db::shutdown ends the database layer.
  ambiente.reset();
  benchmark::Shutdown();
  db::shutdown();
  return rc;
}

// The average-cost recalculation as the person starts it (the general run and
// the finished-product run after it) over 2,000 products and 200,000 stream
// rows of one year, 40,000 of each kind (goods receipts, exit and entry
// invoices, entry and exit moves), beside a loop that reads the same five
// streams with the raw fetch loop and array-writes as many rows (the item
// values, one history row per product and day, the products) in one
// transaction. Embedded, on a database made as the program makes a new one.
// Beside them, the replay a saved document runs for one of those products.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/webdb.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/orm/saldo_documento.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::persistence::FixedStatement;
using orvane::persistence::TModelFiredacArrayDML;
using orvane::stock::TRecalculoCustoMedio;

namespace {

// Five streams of 40,000 rows give the 200,000 that the benchmark names below carry as literal
// text, so a change here must be repeated in those names.
constexpr int kProdutos = 2000;
constexpr int kPorFluxo = 40000;
// Must divide kPorFluxo exactly: 40,000 / 10 gives 4,000 documents of each kind. A remainder would
// be dropped by the integer division, and the row count checked at the end of baseline would no
// longer match.
constexpr int kItensPorDocumento = 10;
constexpr int kDias = 365;

// The stream queries of a run over every product.
class Consultas : public TRecalculoCustoMedio {
 public:
  // The order matters: baseline picks the target dataset by position, 0 for goods receipts, 1 and
  // 2 for the two invoice streams, 3 and 4 for the two moves.
  std::vector<std::string> fluxos() const {
    return {makesqlentrada(), makesqlsaidaSaida(), makesqlsaidaEntrada(), makesqlmovtoEntrada(), makesqlmovtoSaida()};
  }
};

// The database, connection and session that all the benchmarks share. The constructor creates and
// opens the database, loads company 1 into the session and only then fills the tables, since the
// dates of the rows come from the server's clock.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "stock.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_stock", pessoa_);
    sessao_->Tabela.Ler("", false);
    // Each row inserted below belongs to company 1, so a run without it could measure nothing; the
    // exception stops the setup.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    hoje_ = core::Date(sessao_->serverTimestamp());
    // The window includes both ends: 1 - 365 moves back 364 days, which with today makes 365.
    inicio_ = core::Date(hoje_.dateTime().addDays(1 - kDias));
    preencher();
  }
  ~Ambiente() {
    // The session was given the connection, so it goes first. Members are destroyed only after
    // this body, and without the reset the connection would close under a live session.
    sessao_.reset();
    conn_.close();
  }

  db::Connection& conn() { return conn_; }
  core::Date inicio() const { return inicio_; }
  core::Date hoje() const { return hoje_; }
  // Counts the history rows from the start of the window on. Both engine and baseline report it,
  // so the amount of history each leaves can be compared.
  std::int64_t historico() {
    db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select count(*) from hcustomedio where cdempresa=1 and dthistorico>=:d");
    st.set("d", inicio_);
    st.execute();
    st.fetch();
    return st.asInt64(0);
  }

 private:
  void preencher() {
    // The one code that every receipt and invoice item below refers to; the items of moves carry
    // none.
    conn_.execute("insert into cfop (cdcfop, boestoque, bocustomedio) values (1, 'S', 'N')");
    conn_.execute("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'R', 'S')");
    std::vector<std::vector<core::Value>> linhas;
    for (std::int32_t p = 1; p <= kProdutos; ++p)
      linhas.push_back({p, std::string("PRODUTO ") + std::to_string(p)});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, boauxiliar) values (1, :p, "
                     ":n, 1, 'N')",
                     linhas);

    // A fixed seed makes the draws repeat from run to run with the same standard library. Adding,
    // removing or reordering a draw changes all the data after it. Only the calendar dates shift,
    // as they are counted from today.
    std::mt19937 gerador(21);
    std::uniform_int_distribution<int> produto(1, kProdutos), dia(0, kDias - 1), qt(1, 10), valor(1, 500);
    const int documentos = kPorFluxo / kItensPorDocumento;
    // The offset runs from 0 to 364, so a date falls between inicio_ and hoje_, both included.
    auto data = [&] { return core::Date(inicio_.dateTime().addDays(dia(gerador))); };
    // Documents of a kind: headers and items, codes from 1.
    auto gerar = [&](const char* cabecalho, const char* item, auto&& colunas) {
      std::vector<std::vector<core::Value>> cab, itens;
      for (std::int32_t d = 1; d <= documentos; ++d) {
        cab.push_back({d, std::to_string(d), data()});
        for (int i = 0; i < kItensPorDocumento; ++i) {
          // Item codes run on without gaps across documents: document 1 has 1 to 10, document 2
          // has 11 to 20 and document 4,000 ends at 40,000.
          const std::int32_t codigo = (d - 1) * kItensPorDocumento + i + 1;
          itens.push_back(colunas(codigo, d));
        }
      }
      db::executeArray(conn_, cabecalho, cab);
      db::executeArray(conn_, item, itens);
    };
    auto compra = [&](std::int32_t c, std::int32_t d) -> std::vector<core::Value> {
      // The quantity is drawn once and kept because it is used twice, as the quantity and as a
      // factor of the value: 3 units at 20 give a value of 60.
      const int q = qt(gerador);
      return {c, d, produto(gerador), static_cast<double>(q), core::Currency::fromUnits(q * valor(gerador))};
    };
    gerar("insert into entrada (cdempresa, cdentrada, nuentrada, dtsaida) values (1, :c, :n, :d)",
          "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vlcustoreal) values "
          "(1, :i, :c, :p, 1, :q, :v)",
          compra);
    // Exit invoices with codes from 1, entry invoices after them.
    for (const char* tipo : {"S", "E"}) {
      // Both kinds live in the same table, so the second starts after the first: exits take 1 to
      // 4,000, entries 4,001 to 8,000, and the first entry item is (4,001 - 1) * 10 + 1 = 40,001.
      const std::int32_t base = tipo[0] == 'S' ? 0 : documentos;
      std::vector<std::vector<core::Value>> cab, itens;
      for (std::int32_t d = 1; d <= documentos; ++d) {
        cab.push_back({base + d, std::to_string(base + d), std::string(tipo), data()});
        for (int i = 0; i < kItensPorDocumento; ++i) {
          const int q = qt(gerador);
          itens.push_back({(base + d - 1) * kItensPorDocumento + i + 1, base + d, produto(gerador),
                           static_cast<double>(q), core::Currency::fromUnits(q * valor(gerador))});
        }
      }
      db::executeArray(
          conn_, "insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao) values (1, :c, :n, :t, :d)",
          cab);
      db::executeArray(conn_,
                       "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlcustoreal) "
                       "values (1, :i, :c, :p, 1, :q, :v)",
                       itens);
    }
    // Entry moves (type 2, their own value) with codes from 1, exit moves (type 1, at the average cost) after them.
    for (std::int32_t tipo : {2, 1}) {
      const std::int32_t base = tipo == 2 ? 0 : documentos;
      std::vector<std::vector<core::Value>> cab, itens;
      for (std::int32_t d = 1; d <= documentos; ++d) {
        cab.push_back({base + d, tipo, data()});
        for (int i = 0; i < kItensPorDocumento; ++i) {
          // The unit value is kept in its own variable because the row stores it beside the total,
          // and the two must agree: q = 4 and u = 25 give 100.
          const int q = qt(gerador), u = valor(gerador);
          itens.push_back({(base + d - 1) * kItensPorDocumento + i + 1, base + d, produto(gerador),
                           static_cast<double>(q), core::Currency::fromUnits(u), core::Currency::fromUnits(q * u)});
        }
      }
      db::executeArray(conn_, "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, :c, :t, :d)",
                       cab);
      db::executeArray(conn_,
                       "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal) "
                       "values (1, :i, :c, :p, :q, :u, :t)",
                       itens);
    }
    // Firebird does not refresh index selectivity as rows are inserted, and its optimizer chooses
    // plans by it. Recomputing it after the load keeps the plans from resting on the figures of
    // empty tables. The names are in upper case because that is how the system tables store
    // unquoted names.
    for (const char* tabela : {"ITENTRADA", "ITSAIDA", "ITMOVTO", "ENTRADA", "SAIDA", "MOVTO", "PRODUTO"}) {
      db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
      db::Statement st(tr,
                       "select trim(rdb$index_name) from rdb$indices where rdb$relation_name=:t and "
                       "rdb$index_inactive is distinct from 1");
      st.set("t", std::string(tabela));
      st.execute();
      std::vector<std::string> indices;
      while (st.fetch()) indices.push_back(st.asString(0));
      // The names are collected first and the reading transaction ended, so no cursor is open on
      // the system tables while the statistics are set.
      tr.commit();
      // An index name is an identifier and cannot be a parameter, hence the concatenation.
      for (const std::string& ix : indices) conn_.execute("SET STATISTICS INDEX " + ix);
    }
  }

  // Declared first so that it is destroyed last, after the connection to the database file inside
  // it.
  BenchFolder pasta_{"stock"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  core::Date hoje_, inicio_;
};

// Empty until the setup callback in main fills it; the benchmarks use it without a check.
std::unique_ptr<Ambiente> ambiente;

// Measures the full recalculation over the whole window. The history count is read after the loop
// and so stays out of the time.
void engine(benchmark::State& state) {
  for (auto _ : state) TRecalculoCustoMedio::Executar({}, {}, ambiente->inicio(), false);
  state.counters["historico"] = static_cast<double>(ambiente->historico());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPorFluxo * 5);
}

db::FieldDef inteiro(const char* n) { return db::FieldDef::of(n, db::FieldType::Integer); }
db::FieldDef valor(const char* n) { return db::FieldDef::numeric(n, 4); }

// The floor for engine: the same streams are read and as many rows written, but with constant
// values in place of computed costs. What engine takes beyond this is the price of the calculation
// and its bookkeeping.
void baseline(benchmark::State& state) {
  const Consultas consultas;
  const std::vector<std::string> fluxos = consultas.fluxos();
  const db::Params params{{"cdempresa", std::int64_t{1}}, {"dti", ambiente->inicio()}, {"dtf", ambiente->hoje()}};
  std::int64_t lidas = 0;
  for (auto _ : state) {
    db::Transaction tr(ambiente->conn());
    // Clears the window's history first; otherwise the second iteration would insert the same
    // product and day pairs again.
    tr.execute("delete from hcustomedio where cdempresa=:e and dthistorico>=:d",
               {{"e", std::int64_t{1}}, {"d", ambiente->inicio()}});
    db::Dataset entrada, saida, movto, historico;
    // appendValues fills the fields by position, so the order here must match the lists in the
    // fetch loop. The moves have two fields more, the unit value and the total.
    entrada.defineFields({inteiro("cditentrada"), db::FieldDef::of("cdempresa", db::FieldType::BigInt),
                          valor("vlcustomedio"), valor("vlsaldovalor")});
    saida.defineFields({inteiro("cditsaida"), db::FieldDef::of("cdempresa", db::FieldType::BigInt),
                        valor("vlcustomedio"), valor("vlsaldovalor")});
    movto.defineFields({inteiro("cditmovto"), db::FieldDef::of("cdempresa", db::FieldType::BigInt),
                        valor("vlunitario"), valor("vltotal"), valor("vlcustomedio"), valor("vlsaldovalor")});
    historico.defineFields({inteiro("cdproduto"), db::FieldDef::of("dthistorico", db::FieldType::Date),
                            valor("vlcustomedio"), db::FieldDef::of("qtestoque", db::FieldType::Double),
                            valor("vlsaldovalor")});
    for (db::Dataset* ds : {&entrada, &saida, &movto, &historico}) ds->open();
    // Lives through all five streams of an iteration, so a product moved on one day by several
    // streams still gets a single history row.
    std::unordered_set<std::int64_t> dias;
    std::vector<core::Value> linha;
    for (std::size_t k = 0; k < fluxos.size(); ++k) {
      db::Statement st(tr, fluxos[k]);
      st.setAll(params);
      st.execute();
      const int n = static_cast<int>(st.columns().size());
      while (st.fetch()) {
        linha.clear();
        // Each column is copied, even those not used later, so that the floor includes the cost of
        // fetching the full row.
        for (int i = 0; i < n; ++i) linha.push_back(st.value(i));
        ++lidas;
        const std::int64_t p = st.asInt64(0), codigo = st.asInt64(1);
        const core::Value custo = core::Currency::fromUnits(1);
        if (k == 0) entrada.appendValues({codigo, std::int64_t{1}, custo, custo});
        else if (k < 3) saida.appendValues({codigo, std::int64_t{1}, custo, custo});
        else movto.appendValues({codigo, std::int64_t{1}, custo, custo, custo, custo});
        // The date is taken by position, as are the product (0) and the item code (1). A change to
        // the select list of any stream must keep these places; std::get throws if the column does
        // not hold a date.
        const core::Value& d = linha[13];
        const std::int64_t dia = std::get<core::Date>(d).dateTime().dayNumber();
        // Product and day are packed in one key, the product in the upper 32 bits: product 2 on
        // day 5 gives 2 * 4,294,967,296 + 5 = 8,589,934,597. This needs a day number that is not
        // negative and fits in 32 bits. insert reports true only the first time a key is seen.
        if (dias.insert((p << 32) | dia).second) historico.appendValues({p, d, custo, 1.0, custo});
      }
    }
    // One row for each of the 2,000 products, whether or not a stream brought it, with values in
    // the order of the parameters in the update: quantity, average cost, balance, company,
    // product.
    std::vector<std::vector<core::Value>> produtos;
    for (std::int32_t p = 1; p <= kProdutos; ++p)
      produtos.push_back({1.0, core::Currency(), core::Currency(), std::int64_t{1}, p});
    TModelFiredacArrayDML::runFixed(FixedStatement::updateItEntrada, entrada, &tr);
    TModelFiredacArrayDML::runFixed(FixedStatement::updateItSaida, saida, &tr);
    TModelFiredacArrayDML::runFixed(FixedStatement::updateItMovto, movto, &tr);
    TModelFiredacArrayDML::InsertHCustoMedio(historico, &tr);
    // The products as the replay writes them, one of the stock's writers.
    orvane::stock::EscritaDoRecalculo(tr, ambiente->inicio());
    db::ArrayWriter(tr,
                    "update produto set qtestoque=:q, vlcustomedio=:v, vlsaldovalor=:s, dtestoque=null "
                    "where cdempresa=:e and cdproduto=:c")
        .execute(produtos);
    // Inside the timed loop, so the cost of making the writes permanent counts in the floor.
    tr.commit();
  }
  // Rows are summed over all iterations: three must bring 600,000. A query that lost or repeated
  // rows would make the comparison with engine meaningless, so the result is marked as an error.
  if (lidas != static_cast<std::int64_t>(state.iterations()) * kPorFluxo * 5)
    state.SkipWithError("the streams did not bring every row");
  state.counters["historico"] = static_cast<double>(ambiente->historico());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPorFluxo * 5);
}

// What a saved document runs for one product with a year of history (about
// a hundred documents of each kind), its pending date set to 19/01/1917 as a
// date typed or scrolled by mistake leaves it: the replay starts at the
// product's first document.
void umProduto(benchmark::State& state) {
  for (auto _ : state) {
    // Setting the date is preparation, not part of the replay, and is kept out of the time. It is
    // repeated in each iteration so that each replay starts from the same pending date, whatever
    // the one before left there.
    state.PauseTiming();
    {
      db::Transaction tr(ambiente->conn());
      // The context variable belongs to the transaction, so it has to be set in the same one as
      // the update and vanishes at the commit.
      tr.execute(
          "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S'); "
          "update produto set dtestoque='1917-01-19' where cdempresa=1 and cdproduto=1; end");
      // The replay is not handed this transaction, so the date must be committed before it starts.
      tr.commit();
    }
    state.ResumeTiming();
    TRecalculoCustoMedio::ExecutarProdutos({1});
  }
}

}  // namespace

// Wall-clock time, as with the two below, since processor time would leave out the waits on disk.
// The iteration count is fixed, so the library does not choose one itself.
BENCHMARK(umProduto)->Name("BM_RecalculoUmProdutoDesde1917/365dias")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(baseline)
    ->Name("BM_LeituraCruaEGravacao/200000linhas")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(engine)
    ->Name("BM_RecalculoCustoMedio/200000linhas")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
  // The environment is built and dropped by callbacks, not as a static object, so the session and
  // connection end in a known order instead of during static destruction.
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

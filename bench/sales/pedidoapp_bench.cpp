// The import of the sales application's orders ("Processar Pedido App") of
// 5,000 pending orders of 10 items each over 200 products, through the
// Firebird server on 127.0.0.1, beside loops that write the same rows (the
// orders, their items, the staging flags and the products' counters) with one
// statement execution per row in one transaction: the orders and items whole,
// as one import stored them, and with only the staging rows' columns (the
// loop this bench first had). Each run starts from the same pending rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "core/text.h"
#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "sales/apporders/importacao/pedido_app.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

// Prepares one database of pending application orders and times three ways of turning them into
// orders. The Ambiente constructor fills the staging tables, runs one real import, keeps copies of
// the order and item rows it stored and then puts the database back to pending. Each timed pass
// begins with reiniciar outside the clock, since the pass before it left orders stored and flags
// set. importacao runs the importer itself, mesmasLinhas replays the kept copies and linhaALinha
// builds narrower rows from staging. They share the connection and the copies through the global
// ambiente, which main has the runner build and release.
constexpr int kPedidos = 5000;
// With 5,000 orders this makes 50,000 item rows, so a loop with one execution per row runs 160,000
// writes: 5,000 orders and their flags, then 50,000 items, counters and item flags.
constexpr int kItens = 10;
constexpr int kProdutos = 200;
constexpr int kClientes = 50;

class Ambiente {
 public:
  Ambiente() {
    // Made on the embedded engine (the program creates local databases only),
    // then used through the server.
    const std::filesystem::path file = pasta_.path() / "sales.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(file, false), orvane::bench::randomPassword(), false);
    using std::filesystem::perms;
    // Read and write for owner, group and others, because the server process that opens the file
    // next may run under another account.
    std::filesystem::permissions(file,
                                 perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                     perms::others_read | perms::others_write,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(file, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_sales", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The session is set up before this point because the importer below is handed neither a
    // connection nor a session.
    preencher();
    // One import first: the row-by-row side writes the very rows it stores.
    orvane::sales::TImportacaoPedidoApp imp;
    if (imp.executar() != kPedidos) throw std::runtime_error("the import left orders out");
    // The copies must be taken before reiniciar deletes the rows they come from. The key order
    // given here fixes which row is number k when mesmasLinhas replays them.
    pedidosImportados = capturar("pedido", "cdpedido");
    itensImportados = capturar("itpedido", "cdpedido, cditpedido");
    reiniciar();
  }
  ~Ambiente() {
    // Destroys the session while its connection is still open; left to the member destructors, it
    // would go only after close had run.
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

  // Back to the pending rows: no orders, nothing imported, counters at rest.
  void reiniciar() {
    // One transaction covers the whole reset, so a failure halfway does not leave orders deleted
    // with their staging flags still set.
    db::Transaction tr(conn_);
    // Items go before the orders they belong to, so no item is left pointing at a deleted order
    // between the two statements.
    tr.execute("delete from itpedido");
    tr.execute("delete from pedido");
    tr.execute("update pedidoapp set boimportado=null");
    tr.execute("update itpedidoapp set boimportado=null");
    // The available quantities are taken from qtestoque, which preencher sets to 100000 and the
    // row loops leave alone, so the subtractions of earlier passes do not add up.
    tr.execute("update produto set qtpedido=0, qtdisponivel=qtestoque, qttransporte=0, qttransportedisponivel=qtestoque");
    tr.commit();
  }
  std::int64_t pedidos() {
    return std::get<std::int64_t>(conn_.scalar("select count(*) from pedido"));
  }

  // The rows of a table as the import stored them, and the insert that writes
  // one of them whole.
  struct Linhas {
    // Has one parameter per column, in the same order as nomes and as the values of each row,
    // which lets a row be bound by position.
    std::string sql;
    std::vector<std::vector<core::Value>> rows;
    // Looks a column up by its lower-case name, since capturar lowers the names it stores; the
    // result indexes a row of rows, and -1 means the table has no such column.
    int coluna(std::string_view nome) const {
      for (std::size_t k = 0; k < nomes.size(); ++k)
        if (nomes[k] == nome) return static_cast<int>(k);
      return -1;
    }
    std::vector<std::string> nomes;
  };
  Linhas pedidosImportados, itensImportados;

 private:
  void preencher() {
    // linhaALinha writes this status number 7 as a literal in its orders, so the two have to
    // change together.
    conn_.execute("insert into stpedido (cdempresa, cdstpedido, nmstpedido, boinsercaoapp) values (1, 7, 'APP', 'S')");
    conn_.execute("insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 1, 'VENDA')");
    conn_.execute("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'R', 'S')");
    conn_.execute(
        "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
        "values (1, 1, 1, 'REPRESENTANTE', 2)");
    std::vector<std::vector<core::Value>> linhas;
    for (std::int32_t c = 1; c <= kClientes; ++c)
      linhas.push_back({std::int64_t{c}, "CLIENTE " + std::to_string(c)});
    db::executeArray(conn_,
                     "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, :c, :n, 'F', 35)",
                     linhas);
    linhas.clear();
    for (std::int32_t p = 1; p <= kProdutos; ++p)
      linhas.push_back({p, "PRODUTO " + std::to_string(p)});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, bocomissao, "
                     "prcomissao, qtestoque, qtpedido, qtdisponivel, qttransporte, qttransportedisponivel) values (1, "
                     ":p, :n, 'S', 1, '00', 'S', 0, 100000, 0, 100000, 0, 100000)",
                     linhas);
    // The fixed seed gives the same orders on every run with the same standard library. Adding,
    // removing or reordering a draw below changes all the data after it, and with it the
    // comparison with earlier timings.
    std::mt19937 sorte(22);
    std::uniform_int_distribution<int> produto(1, kProdutos), cliente(1, kClientes), qt(1, 10), valor(1, 500);
    std::vector<std::vector<core::Value>> cab, itens;
    for (std::int32_t p = 1; p <= kPedidos; ++p) {
      cab.push_back({p, std::int64_t{cliente(sorte)}, "APP" + std::to_string(p)});
      for (int i = 0; i < kItens; ++i) {
        const int q = qt(sorte), v = valor(sorte);
        // Item keys run on without gaps across the orders: order 3 starts at (3 - 1) * 10 + 0 + 1
        // = 21 and ends at 30. The total is quantity times price, at most 10 * 500 = 5000, so the
        // int product cannot overflow.
        itens.push_back({(p - 1) * kItens + i + 1, p, produto(sorte), static_cast<double>(q),
                         core::Currency::fromUnits(v), core::Currency::fromUnits(q * v)});
      }
    }
    db::executeArray(conn_,
                     "insert into pedidoapp (cdempresa, cdpedidoapp, cdcliente, cdrepresentante, cdtppedido, "
                     "cdcondpagto, nupedido, vltotal, dtemissao) values (1, :p, :c, 1, 1, 1, :n, 0, '2026-06-01')",
                     cab);
    db::executeArray(conn_,
                     "insert into itpedidoapp (cdempresa, cditpedidoapp, cdpedidoapp, cdproduto, qtitem, vlunitario, "
                     "vltotal, prdesconto, pracrescimo, vlfrete) values (1, :i, :p, :pr, :q, :v, :t, 0, 0, 0)",
                     itens);
  }

  // Reads a whole table in the given order and builds, from the columns the server reports, the
  // insert that puts a row back. Taking the columns from the result keeps it working when the
  // table gains one. Both arguments are joined into the SQL text, so they must be plain table and
  // column names.
  Linhas capturar(const std::string& tabela, const std::string& ordem) {
    Linhas l;
    db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select * from " + tabela + " order by " + ordem);
    st.execute();
    std::string cols, vals;
    for (const db::FieldDef& c : st.columns()) {
      l.nomes.push_back(orvane::core::lowerAscii(c.name));
      // For columns A and B the lists grow from "A" and ":A" to "A,B" and ":A,:B". The empty check
      // leaves out the leading comma, and for vals it still puts the first colon.
      cols += (cols.empty() ? "" : ",") + c.name;
      vals += (vals.empty() ? ":" : ",:") + c.name;
    }
    l.sql = "insert into " + tabela + " (" + cols + ") values (" + vals + ")";
    while (st.fetch()) {
      std::vector<core::Value>& r = l.rows.emplace_back();
      for (std::size_t k = 0; k < l.nomes.size(); ++k) r.push_back(st.value(static_cast<int>(k)));
    }
    st.closeCursor();
    tr.commit();
    return l;
  }

  // The folder comes first so that it is there for the constructor's path and outlives the
  // connection to the file inside it.
  BenchFolder pasta_{"sales"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

void importacao(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->reiniciar();
    state.ResumeTiming();
    // The importer is created inside the timed part, so its setup counts as part of every import.
    orvane::sales::TImportacaoPedidoApp imp;
    if (imp.executar() != kPedidos) state.SkipWithError("not every order was imported");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

// The same orders and items with only the columns the staging rows give (the
// rest NULL, so less than the import stores), each written by one execution
// of a prepared statement.
void linhaALinha(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->reiniciar();
    state.ResumeTiming();
    db::Transaction tr(ambiente->conn());
    // Holds one staging item in memory, so reading is finished and the cursors are gone before the
    // first insert.
    struct Item {
      std::int32_t cd, pedido, produto;
      double qt;
      core::Value vlunitario, vltotal;
    };
    std::vector<std::vector<core::Value>> cab;
    std::vector<Item> itens;
    {
      // The lock keeps other transactions from changing these pending rows until this one has
      // flagged them and committed.
      db::Statement st(tr, "select cdpedidoapp, cdcliente, nupedido from pedidoapp where cdempresa=1 and boimportado "
                           "is null order by cdpedidoapp with lock");
      st.execute();
      while (st.fetch()) cab.push_back({st.value(0), st.value(1), st.value(2)});
      // No filter on boimportado is needed: reiniciar has just made all orders and items pending,
      // so every item read here belongs to an order in cab.
      db::Statement it(tr, "select cditpedidoapp, cdpedidoapp, cdproduto, qtitem, vlunitario, vltotal from itpedidoapp "
                           "where cdempresa=1 order by cdpedidoapp, cditpedidoapp");
      it.execute();
      while (it.fetch())
        itens.push_back({static_cast<std::int32_t>(it.asInt64(0)), static_cast<std::int32_t>(it.asInt64(1)),
                         static_cast<std::int32_t>(it.asInt64(2)), it.asDouble(3), it.value(4), it.value(5)});
    }
    // The staging key doubles as the order key, so items can name their order without a lookup or
    // a generator. This relies on reiniciar having emptied pedido.
    db::Statement insPedido(tr,
                            "insert into pedido (cdempresa, cdpedido, cdstpedido, cdcliente, cdrepresentante, "
                            "cdtppedido, cdcondpagto, nupedido, dtemissao) values (1, :p, 7, :c, 1, 1, 1, :n, "
                            "'2026-06-01')");
    db::Statement insItem(tr,
                          "insert into itpedido (cdempresa, cditpedido, cdpedido, cdstitpedido, cdproduto, qtitem, "
                          "vlunitario, vltotal) values (1, :i, :p, 1, :pr, :q, :v, :t)");
    db::Statement contador(tr,
                           "update produto set qtpedido=qtpedido+:q, qtdisponivel=qtdisponivel-:q where cdempresa=1 "
                           "and cdproduto=:pr");
    db::Statement app(tr, "update pedidoapp set boimportado='S' where cdempresa=1 and cdpedidoapp=:p");
    db::Statement itApp(tr, "update itpedidoapp set boimportado='S' where cdempresa=1 and cditpedidoapp=:i");
    // Orders are written in full before the first item, so each item's cdpedido already exists
    // when it is inserted.
    for (const auto& c : cab) {
      insPedido.set("p", c[0]);
      insPedido.set("c", c[1]);
      insPedido.set("n", c[2]);
      insPedido.execute();
      app.set("p", c[0]);
      app.execute();
    }
    for (const Item& i : itens) {
      insItem.set("i", i.cd);
      insItem.set("p", i.pedido);
      insItem.set("pr", i.produto);
      insItem.set("q", i.qt);
      insItem.set("v", i.vlunitario);
      insItem.set("t", i.vltotal);
      insItem.execute();
      // The counter moves once per item, not once per product: 50,000 updates fall on 200
      // products, about 250 on each. The quantity is bound once, though the statement uses :q for
      // both the addition and the subtraction.
      contador.set("q", i.qt);
      contador.set("pr", i.produto);
      contador.execute();
      itApp.set("i", i.cd);
      itApp.execute();
    }
    // The commit stays inside the timed part, so the cost of making the rows permanent is counted.
    tr.commit();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

// The rows the import stores (orders and items whole, as captured from one
// import), its staging flags and the products' counters, each written by one
// execution of a prepared statement in one transaction.
void mesmasLinhas(benchmark::State& state) {
  const Ambiente::Linhas& ped = ambiente->pedidosImportados;
  const Ambiente::Linhas& itens = ambiente->itensImportados;
  // The positions are looked up once, outside the timed loop, because they are the same for every
  // captured row.
  const int cdproduto = itens.coluna("cdproduto"), qtitem = itens.coluna("qtitem");
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->reiniciar();
    state.ResumeTiming();
    db::Transaction tr(ambiente->conn());
    // Only the staging keys are read here, to set the flags; the values to insert come from the
    // captured rows.
    std::vector<core::Value> apps, itensApp;
    {
      db::Statement st(tr, "select cdpedidoapp from pedidoapp where cdempresa=1 and boimportado is null order by "
                           "cdpedidoapp with lock");
      st.execute();
      while (st.fetch()) apps.push_back(st.value(0));
      db::Statement it(tr, "select cditpedidoapp from itpedidoapp where cdempresa=1 order by cdpedidoapp, cditpedidoapp");
      it.execute();
      while (it.fetch()) itensApp.push_back(it.value(0));
    }
    db::Statement insPedido(tr, ped.sql);
    db::Statement insItem(tr, itens.sql);
    db::Statement contador(tr,
                           "update produto set qtpedido=qtpedido+:q, qtdisponivel=qtdisponivel-:q where cdempresa=1 "
                           "and cdproduto=:pr");
    db::Statement app(tr, "update pedidoapp set boimportado='S' where cdempresa=1 and cdpedidoapp=:p");
    db::Statement itApp(tr, "update itpedidoapp set boimportado='S' where cdempresa=1 and cditpedidoapp=:i");
    for (std::size_t k = 0; k < ped.rows.size(); ++k) {
      // Binding by position works because capturar wrote the parameters in column order. The rows
      // keep the keys the import gave them, so they fit only into the emptied tables.
      for (std::size_t c = 0; c < ped.rows[k].size(); ++c) insPedido.set(c, ped.rows[k][c]);
      insPedido.execute();
      // Row k is paired with staging key k just to flag each order once; the pairing need not
      // match the order the row came from. It does need as many pending orders as captured ones,
      // which the constructor's check on the import's count provides.
      app.set("p", apps[k]);
      app.execute();
    }
    for (std::size_t k = 0; k < itens.rows.size(); ++k) {
      const auto& r = itens.rows[k];
      for (std::size_t c = 0; c < r.size(); ++c) insItem.set(c, r[c]);
      insItem.execute();
      // Quantity and product come from the captured item itself, so the counters move by what that
      // row stores.
      contador.set("q", r[static_cast<std::size_t>(qtitem)]);
      contador.set("pr", r[static_cast<std::size_t>(cdproduto)]);
      contador.execute();
      // Indexing by k expects one staging item for each captured item.
      itApp.set("i", itensApp[k]);
      itApp.execute();
    }
    tr.commit();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

}  // namespace

// Wall-clock time is used because the server does much of the work outside this process. Three
// fixed iterations keep the run short, as each one handles all 5,000 orders.
BENCHMARK(importacao)
    ->Name("BM_ImportacaoPedidoApp/5000pedidos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(mesmasLinhas)
    ->Name("BM_AsMesmasLinhasUmaInstrucaoPorLinha/5000pedidos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(linhaALinha)
    ->Name("BM_UmaInstrucaoPorLinhaPoucasColunas/5000pedidos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
  // The environment is released by the callback, inside main, instead of being left to the
  // destruction of globals at exit.
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

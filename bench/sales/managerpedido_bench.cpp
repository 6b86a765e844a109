// The sales-order manager's list of 20,000 orders (with the quotation each
// order's items came from) loaded into the screen's list query, beside a raw
// fetch of the same statement reading every column of every row. Through the
// Firebird server on 127.0.0.1 (scripts/services):
// build-*/bench/sales/bench_sales_managerpedido
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"
#include "sales/orders/controller/managerpedido.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace sales = orvane::sales;
using orvane::bench::BenchFolder;

namespace {

// Fills a temporary quotation and order database, then times two ways of reading one list
// statement from it. main passes the building and the teardown of the environment to the bench
// runner as callbacks, and both loops reach its connection through the global ambienteManager, so
// neither can run before it is built. Both take their SQL from sqlLista, so the gap between the
// two times comes from db::Query against a plain cursor. Each pass compares its row count with
// kPedidos, so the filling loop and that constant have to agree.
constexpr int kPedidos = 20000;

class AmbienteManager {
 public:
  AmbienteManager() {
    const std::filesystem::path arquivo = pasta_.path() / "manager.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    // 0777 without the three execute bits leaves 0666: the server process opens this file next,
    // and it may run under another account than the bench that created it.
    std::filesystem::permissions(arquivo, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                              ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_manager", pessoa_);
    sessao_->Tabela.Ler("", false);
    // The company has to be 1, because the rows inserted below carry cdempresa 1.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    conn_.execute("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar) values (1, 1, 'VENDA', 'S')");
    conn_.execute("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 1, 'C', 'S')");
    std::vector<std::vector<core::Value>> clientes;
    for (std::int32_t c = 1; c <= 200; ++c) clientes.push_back({c, "CLIENTE " + std::to_string(c)});
    db::executeArray(conn_, "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :c, :n)", clientes);
    std::vector<std::vector<core::Value>> orcamentos, itorc, pedidos, itens;
    for (std::int32_t p = 1; p <= kPedidos; ++p) {
      // One order in four comes from a quotation, 5,000 in all, and the quotation, its item and
      // the order share the number p. Order 8 gets quotation 8, item 8 and customer 8 % 200 + 1 =
      // 9, while order 9 has no quotation and its item stores NULL in cditorcamento. The customer
      // number stays within the 1 to 200 inserted above.
      if (p % 4 == 0) {
        orcamentos.push_back({p, p % 200 + 1});
        itorc.push_back({p, p});
      }
      pedidos.push_back({p, std::to_string(p), p % 200 + 1, core::Currency::fromUnits(100)});
      itens.push_back({p, p, p % 4 == 0 ? core::Value(p) : core::Value(core::Null{})});
    }
    db::executeArray(conn_,
                     "insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, "
                     "dtemissao, vltotal, vlproduto, cddigitado) values (1, :o, 1, 1, :c, current_date, 0, 0, 'P')",
                     orcamentos);
    db::executeArray(conn_,
                     "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, qtaprovado, vltotal, "
                     "cdstitorcamento) values (1, :i, :o, 1, 0, 0, 1)",
                     itorc);
    db::executeArray(conn_,
                     "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdtppedido, cdstpedido, dtemissao, "
                     "vltotal, qtitem, qtatendida) values (1, :p, :n, :c, 1, 1, current_date, :v, 1, 0)",
                     pedidos);
    db::executeArray(conn_,
                     "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cdstitpedido, "
                     "cditorcamento) values (1, :i, :p, 1, 1, 0, 1, :o)",
                     itens);
  }
  ~AmbienteManager() {
    // The session goes first because it was built on the connection; members are destroyed only
    // after this body, so without the reset the connection would close under a live session.
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

 private:
  // Declared before the connection, so the folder exists when the constructor asks for its path
  // and is destroyed after the connection.
  BenchFolder pasta_{"manager"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<AmbienteManager> ambienteManager;

std::string sqlLista() { return sales::TControllerManagerPedido::SqlLista(sales::ListaManagerPedido::pedido, {}); }

void listaDoGerenciador(benchmark::State& state) {
  const std::string sql = sqlLista();
  for (auto _ : state) {
    db::Query q(ambienteManager->conn());
    q.setSql(sql);
    q.open();
    if (q.recordCount() != kPedidos) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

void leituraCrua(benchmark::State& state) {
  const std::string sql = sqlLista();
  for (auto _ : state) {
    db::Transaction tr(ambienteManager->conn(), db::Transaction::Mode::ReadOnly);
    db::Statement s(tr, sql);
    s.execute();
    const int colunas = static_cast<int>(s.columns().size());
    int linhas = 0;
    while (s.fetch()) {
      // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses, so the
      // cost of getting each column stays in the time.
      for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(s.value(c));
      ++linhas;
    }
    s.closeCursor();
    tr.commit();
    if (linhas != kPedidos) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

}  // namespace

// Real time is measured because much of the work happens in the server process, which this
// process's CPU time would leave out.
BENCHMARK(listaDoGerenciador)->Name("BM_ManagerPedido/20000pedidos")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(leituraCrua)->Name("BM_LeituraCrua/20000pedidos")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambienteManager = std::make_unique<AmbienteManager>(); }, [] { ambienteManager.reset(); });
}

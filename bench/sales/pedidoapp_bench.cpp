// The import of the sales application's orders ("Processar Pedido App") of
// 5,000 pending orders of 10 items each over 200 products, through the
// Firebird server on 127.0.0.1, beside a loop that writes the same rows (the
// orders, their items, the staging flags and the products' counters) with one
// statement execution per row in one transaction. Each run starts from the
// same pending rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/classe/novobanco.h"
#include "app/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "sales/apporders/importacao/pedido_app.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

constexpr int kPedidos = 5000;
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
    preencher();
  }
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

  // Back to the pending rows: no orders, nothing imported, counters at rest.
  void reiniciar() {
    db::Transaction tr(conn_);
    tr.execute("delete from itpedido");
    tr.execute("delete from pedido");
    tr.execute("update pedidoapp set boimportado=null");
    tr.execute("update itpedidoapp set boimportado=null");
    tr.execute("update produto set qtpedido=0, qtdisponivel=qtestoque, qttransporte=0, qttransportedisponivel=qtestoque");
    tr.commit();
  }
  std::int64_t pedidos() {
    return std::get<std::int64_t>(conn_.scalar("select count(*) from pedido"));
  }

 private:
  void preencher() {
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
    std::mt19937 sorte(22);
    std::uniform_int_distribution<int> produto(1, kProdutos), cliente(1, kClientes), qt(1, 10), valor(1, 500);
    std::vector<std::vector<core::Value>> cab, itens;
    for (std::int32_t p = 1; p <= kPedidos; ++p) {
      cab.push_back({p, std::int64_t{cliente(sorte)}, "APP" + std::to_string(p)});
      for (int i = 0; i < kItens; ++i) {
        const int q = qt(sorte), v = valor(sorte);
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
    orvane::sales::TImportacaoPedidoApp imp;
    if (imp.executar() != kPedidos) state.SkipWithError("not every order was imported");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

// The same rows, each written by one execution of a prepared statement.
void linhaALinha(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->reiniciar();
    state.ResumeTiming();
    db::Transaction tr(ambiente->conn());
    struct Item {
      std::int32_t cd, pedido, produto;
      double qt;
      core::Value vlunitario, vltotal;
    };
    std::vector<std::vector<core::Value>> cab;
    std::vector<Item> itens;
    {
      db::Statement st(tr, "select cdpedidoapp, cdcliente, nupedido from pedidoapp where cdempresa=1 and boimportado "
                           "is null order by cdpedidoapp with lock");
      st.execute();
      while (st.fetch()) cab.push_back({st.value(0), st.value(1), st.value(2)});
      db::Statement it(tr, "select cditpedidoapp, cdpedidoapp, cdproduto, qtitem, vlunitario, vltotal from itpedidoapp "
                           "where cdempresa=1 order by cdpedidoapp, cditpedidoapp");
      it.execute();
      while (it.fetch())
        itens.push_back({static_cast<std::int32_t>(it.asInt64(0)), static_cast<std::int32_t>(it.asInt64(1)),
                         static_cast<std::int32_t>(it.asInt64(2)), it.asDouble(3), it.value(4), it.value(5)});
    }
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
      contador.set("q", i.qt);
      contador.set("pr", i.produto);
      contador.execute();
      itApp.set("i", i.cd);
      itApp.execute();
    }
    tr.commit();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPedidos);
}

}  // namespace

BENCHMARK(importacao)
    ->Name("BM_ImportacaoPedidoApp/5000pedidos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(linhaALinha)
    ->Name("BM_UmaInstrucaoPorLinha/5000pedidos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

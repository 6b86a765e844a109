// Persisting a 500-item invoice billed from one sales order through the
// Firebird server on 127.0.0.1: the invoice row, its items with an array
// write and the controller's save synchronisation (order items, the order,
// the products' ordered quantity and stock), all in one transaction, beside
// the same rows and counters written one statement per row in one
// transaction. Each run is rolled back, so every run starts from the same
// data.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/listas_produtos.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::invoicing::TControllerSaida;
using orvane::invoicing::TITSaida;
using orvane::invoicing::TSaida;

namespace {

// One count sizes the products, the order items and the invoice items, and the three share the
// keys 1 to 500, so item i of the invoice always finds product i and order item i.
constexpr int kItens = 500;

// Owns the database folder, the connection and the session that both benchmarks share. The rows
// written by preencher and the invoice built by nota must agree on their keys, otherwise the
// counter updates would match no row.
class Ambiente {
 public:
  Ambiente() {
    const std::filesystem::path arquivo = pasta_.path() / "persistir.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    using std::filesystem::perms;
    // The file was just created in-process under the account running the benchmark, while the
    // server opens it under its own account, so group and others need read and write before the
    // connection below. With replace, the file ends up with exactly these bits.
    std::filesystem::permissions(arquivo,
                                 perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                     perms::others_read | perms::others_write,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_invoicing", pessoa_);
    sessao_->Tabela.Ler("", false);
    // A throw here skips the destructor body, since construction has not finished; the members
    // already built are still destroyed.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    orvane::invoicing::instalarListasNota(*sessao_);
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    orvane::invoicing::listaStdocumento().Ler("", "", false);
    preencher();
  }
  // The process-wide lists are emptied first, then the session goes, because it was built on conn_
  // and must not outlive the open connection.
  ~Ambiente() {
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::invoicing::listaStdocumento().Clear();
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conexao() { return conn_; }

  // The invoice of the order's 500 items, as a builder hands it to the persist step.
  void nota(TSaida& n) const {
    n.cdempresa = 1;
    n.cdsaida = 1;
    n.nusaida = 1;
    n.tpentsai = "S";
    n.cdcfop = 5102;
    n.nustdocumento = "98";
    n.dtemissao = n.dtsaida = core::Date::fromCivil(2026, 3, 10);
    // Item i bills order item i of order 1. Its quantity of 2 at a price of 10 gives the total of
    // 20, and stays below the 10 ordered.
    for (int i = 1; i <= kItens; ++i) {
      TITSaida* it = n.itsaida.New();
      it->cdempresa = 1;
      it->cditsaida = i;
      it->cdsaida = 1;
      it->cdproduto = i;
      it->cddigitado = std::to_string(i);
      it->cdpedido = 1;
      it->cditpedido = i;
      it->cdcfop = 5102;
      it->qtitem = 2;
      it->qtpeca = 1;
      it->vlunitario = 10;
      it->vltotal = core::Currency::fromUnits(20);
    }
  }

 private:
  void preencher() {
    std::vector<std::vector<core::Value>> produtos, itens;
    // The values are bound by position: {p, name} fills :p and :n, and {p, p} fills :i and :p,
    // which gives order item p the product p.
    for (std::int32_t p = 1; p <= kItens; ++p) {
      produtos.push_back({p, std::string("PRODUTO ") + std::to_string(p)});
      itens.push_back({p, p});
    }
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, boativar, qtestoque, qtpedido) values (1, "
                     ":p, :n, 'S', 1000, 10)",
                     produtos);
    conn_.execute("insert into pedido (cdempresa, cdpedido, cdstpedido, qtatendida) values (1, 1, 1, 0)");
    db::executeArray(conn_,
                     "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, qtpeca, "
                     "qtpecaatendida) values (1, :i, 1, :p, 10, 0, 5, 0)",
                     itens);
  }

  // Members are destroyed in reverse order, so the folder, declared first, goes after the
  // connection to the file inside it.
  BenchFolder pasta_{"invoicing-persist"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

// The array road: the invoice row, one array write of the items and the
// controller's save with its array-written counters.
void arrayESalvar(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Controller and invoice are rebuilt outside the clock for each run, so no run sees objects
    // changed by the one before.
    TControllerSaida c;
    ambiente->nota(c.tela);
    state.ResumeTiming();
    db::Transaction tr(ambiente->conexao());
    orvane::sales::inserirEm(tr, c.tela, core::DateTime::fromCivil(2026, 3, 10, 12));
    orvane::invoicing::inserirEmLote(tr, c.tela.itsaida);
    c.salvar(tr);
    // The rollback is timed here and in the other benchmark alike. It also frees invoice key 1 and
    // item keys 1 to 500 for the next run.
    tr.rollback();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

// The same rows and counters, one statement per row.
void linhaALinha(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TSaida n;
    ambiente->nota(n);
    state.ResumeTiming();
    db::Transaction tr(ambiente->conexao());
    orvane::sales::inserirEm(tr, n, core::DateTime::fromCivil(2026, 3, 10, 12));
    for (auto& it : n.itsaida) {
      it->Insert(true);
      tr.execute(it->SQLInsert(), it->AllParams());
      tr.execute("update itpedido set qtatendida = coalesce(qtatendida, 0) + :q, qtpecaatendida = "
                 "coalesce(qtpecaatendida, 0) + :p where cdempresa = :e and cditpedido = :c",
                 {{"q", it->qtitem}, {"p", it->qtpeca}, {"e", it->cdempresa}, {"c", it->cditpedido}});
      // The same order row is updated once per item, so qtatendida climbs in steps of 2 from 0 to
      // 1000.
      tr.execute("update pedido set qtatendida = coalesce(qtatendida, 0) + :q where cdempresa = :e and cdpedido = :c",
                 {{"q", it->qtitem}, {"e", it->cdempresa}, {"c", it->cdpedido}});
      // Must run before the stock update, which reads qtpedido: it goes from 10 to 8 here.
      tr.execute("update produto set qtpedido = coalesce(qtpedido, 0) - :q where cdempresa = :e and cdproduto = :c",
                 {{"q", it->qtitem}, {"e", it->cdempresa}, {"c", it->cdproduto}});
      // The right-hand sides see the row as it was before this statement, so :q is subtracted
      // again in each expression: qtestoque becomes 1000 - 2 = 998 and qtdisponivel 1000 - 2 - 8 =
      // 990. The case keeps the earlier of the stored date and the invoice date.
      tr.execute("update produto set qtestoque = coalesce(qtestoque, 0) - :q, qtdisponivel = coalesce(qtestoque, 0) - "
                 ":q - coalesce(qtpedido, 0), qttransportedisponivel = coalesce(qtestoque, 0) - :q - "
                 "coalesce(qttransporte, 0), dtestoque = case when dtestoque is null or dtestoque > cast(:dt as date) "
                 "then cast(:dt as date) else dtestoque end where cdempresa = :e and cdproduto = :c",
                 {{"q", it->qtitem}, {"dt", n.dtemissao}, {"e", it->cdempresa}, {"c", it->cdproduto}});
    }
    tr.rollback();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

}  // namespace

// Real time is reported because much of the work happens in the server process, which the client's
// CPU time would not show.
BENCHMARK(arrayESalvar)->Name("BM_Persistir500_ArrayESalvar_Servidor")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(linhaALinha)->Name("BM_Persistir500_LinhaALinha_Servidor")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
  // The environment is released by the teardown callback, not at static destruction, because its
  // destructor still uses the process-wide lists.
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

// The sales-order form's totals step (TControllerFormPedido::Calcular) on a
// 300-item order open in the form's datasets, beside TPedido::Calcular on the
// same order and items in memory. The form's step reads the order from its
// datasets, runs the same calculation and writes the header and every item
// back with the field rules suspended. Through the Firebird server on
// 127.0.0.1 (scripts/services): build-*/bench/sales/bench_sales_totais_pedido
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"
#include "platform/widgets/formsurface.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/orm/pedido.h"
#include "ui/record/classe/registro.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace sales = orvane::sales;
namespace widgets = orvane::platform::widgets;
using orvane::bench::BenchFolder;

namespace {

// Both benchmarks use this count: the constructor of Ambiente writes this many items, and each
// pass reports this many as processed. The "300itens" in the registered names is typed by hand, so
// it has to change together with this value.
constexpr int kItens = 300;
constexpr std::int32_t kPedido = 1;

// A form without controls: the rules write only to the datasets.
class SemTela : public widgets::FormSurface {
 public:
  std::vector<std::string> controls(std::optional<int>) const override { return {}; }
  bool has(std::string_view) const override { return false; }
  widgets::ControlKind kind(std::string_view) const override { return widgets::ControlKind::Other; }
  int tag(std::string_view) const override { return 0; }
  bool isEnabled(std::string_view) const override { return false; }
  bool isVisible(std::string_view) const override { return false; }
  void setEnabled(std::string_view, bool) override {}
  void setVisible(std::string_view, bool) override {}
  void setReadOnly(std::string_view, bool) override {}
  void setFocus(std::string_view) override {}
  void setColor(std::string_view, widgets::Color) override {}
  std::string text(std::string_view) const override { return {}; }
  void setText(std::string_view, std::string_view) override {}
};

// Owns the database file, the connection and the session that both benchmarks work on. The
// constructor builds them in that order, since each step needs the one before it.
class Ambiente {
 public:
  Ambiente() {
    const std::filesystem::path arquivo = pasta_.path() / "order.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    // 0777 without the three execute bits gives mode 0666. The Firebird server opens the file
    // under its own account, so the mode has to be set before the connection is opened.
    std::filesystem::permissions(arquivo, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                              ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_order", pessoa_);
    sessao_->Tabela.Ler("", false);
    // A throw here leaves the constructor, so ~Ambiente does not run. The members already built
    // are still destroyed, the session before the connection.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->LerDados();
    // No login takes place here, so the user and workstation codes are assigned directly.
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    conn_.execute("update empresa set cdtpregime=3 where cdempresa=1");
    conn_.execute("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boicms, boipi, boativar) values "
                  "(1, 1, 'VENDA', 'S', 'S', 'S')");
    conn_.execute("insert into pedido (cdempresa, cdpedido, cdtppedido, cdstpedido, nupedido, dtemissao, vlfrete, "
                  "prdesconto) values (1, :p, 1, 1, '1', '2026-06-01', 30, 2)",
                  {{"p", kPedido}});
    std::vector<std::vector<core::Value>> itens;
    // Products cycle through 1 to 50 and quantities through 1 to 7. Item 1 gets product 2 and
    // quantity 2, item 300 gets product 1 and quantity 7.
    for (std::int32_t i = 1; i <= kItens; ++i)
      itens.push_back({i, kPedido, i % 50 + 1, std::to_string(i % 50 + 1), static_cast<double>(i % 7 + 1),
                       core::Currency::fromUnits(50)});
    // Each row carries six values for the six distinct names, in the order in which they first
    // appear. :q and :v occur twice, so the server computes vltotal from the quantity and price of
    // the same row.
    db::executeArray(conn_,
                     "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, vlunitario, "
                     "vltotal, alicms, alipi, cdstitpedido, qtatendida) values (1, :i, :p, :r, :d, :q, :v, :q * :v, 12, "
                     "5, 1, 0)",
                     itens);
  }
  // The session was built on conn_, so it has to go before the connection closes. Left to the
  // members' own destruction, it would only go after this body, with conn_ already closed.
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

 private:
  // Declared first and so destroyed last, after the connection to the database inside it.
  BenchFolder pasta_{"order"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

// The order open in the form's datasets, the rules over them.
struct Formulario {
  // Only the header gets parameter values. The items and payments name the same two columns and
  // are linked to it as master, so the header has to be open before they are.
  explicit Formulario(db::Connection& c) : qry(c), itens(c), pagamentos(c), lotes(c) {
    qry.setSql("SELECT * FROM PEDIDO WHERE CDEMPRESA=:CDEMPRESA AND CDPEDIDO=:CDPEDIDO");
    qry.setUpdateTable("pedido");
    itens.setSql("SELECT * FROM ITPEDIDO WHERE CDEMPRESA=:CDEMPRESA AND CDPEDIDO=:CDPEDIDO ORDER BY CDITPEDIDO");
    itens.setUpdateTable("itpedido");
    itens.setMaster(&qry);
    pagamentos.setSql("SELECT * FROM PEDIDOTPAG WHERE CDEMPRESA=:CDEMPRESA AND CDPEDIDO=:CDPEDIDO");
    pagamentos.setMaster(&qry);
    // Item codes start at 1, so -1 matches none and this dataset opens empty.
    lotes.setSql("SELECT * FROM ITLOTEPEDIDO WHERE CDEMPRESA=:CDEMPRESA AND CDITPEDIDO=-1");
    registro = std::make_unique<orvane::ui::TRegistro>(&tela, "pedido", "Pedido Venda", "o", qry, "edtcodigo", true);
    // The record keeps working with the addresses of these members, so a Formulario has to stay
    // where it was built.
    registro->setSchemaAdapter({&qry, &itens, &pagamentos, &lotes});
    qry.setParam("CDEMPRESA", std::int64_t{1});
    qry.setParam("CDPEDIDO", std::int64_t{kPedido});
    qry.open();
    for (db::Query* q : {&itens, &pagamentos, &lotes}) q->open();
    regras = std::make_unique<sales::TControllerFormPedido>(
        tela, *registro, sales::DatasetsPedido{qry, itens, pagamentos, lotes}, nullptr);
    registro->set_readonly_dados(false);
    // The header enters edit state once, before any timing, so the measured passes do not include
    // this step.
    qry.edit();
  }
  SemTela tela;
  // The datasets are declared before registro and regras, which refer to them, so those two are
  // destroyed first.
  db::Query qry, itens, pagamentos, lotes;
  std::unique_ptr<orvane::ui::TRegistro> registro;
  std::unique_ptr<sales::TControllerFormPedido> regras;
};

// Opening the form stays outside the loop. All passes run on the same open datasets, so from the
// second on the order has already been calculated once.
void passoDoFormulario(benchmark::State& state) {
  Formulario f(ambiente->conn());
  for (auto _ : state) f.regras->Calcular();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

void calcularEmMemoria(benchmark::State& state) {
  sales::TPedido p;
  // SkipWithError does not return: the two loads below still run, and then the timed loop makes no
  // pass.
  if (!p.Select(std::int64_t{1}, std::int64_t{kPedido})) state.SkipWithError("order missing");
  p.tppedido.Select(1, 1);
  p.itpedido.Ler(kPedido);
  for (auto _ : state) p.Calcular();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

}  // namespace

// Wall time counts the waiting that CPU time would leave out. With the passes fixed at 20, the
// library does not search for a count of its own, and the run reports 20 * 300 = 6,000 items.
BENCHMARK(passoDoFormulario)
    ->Name("BM_TotaisDoFormulario/300itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(calcularEmMemoria)
    ->Name("BM_TPedidoCalcular/300itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

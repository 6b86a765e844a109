// The invoice form offscreen: posting the 300th item of an invoice being
// edited (the row's checks, its computation, the invoice's Calcular over
// every item and the write-back into the datasets), beside the headless
// Calcular of the same 300 items. Embedded, on a database made as the
// program makes a new one.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::invoicing::TSaida;

namespace {

// Counts the item that is posted during the benchmark: 299 are stored, while all 300 products
// exist.
constexpr int kItens = 300;
// The code under which preencher stores the one invoice; its SQL has the 1 written out.
constexpr std::int32_t kNota = 1;

// Prepares what the form needs and the headless computation shares: one customer, one invoice of
// 299 items, the session with its code lists, and the data module that the form's side gets
// through setDtmmain.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "formulario.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_formulario", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->empresa.cduf = 35;
    sessao_->empresa.cdtpregimetributario = "3";
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The rows are written before any of the lists below is read, so that the lists see them.
    preencher();
    sessao_->cfop.Ler("", false);
    sessao_->stipi.Ler("");
    sessao_->stpis.Ler("");
    sessao_->stcofins.Ler("");
    // The three install calls come before the loop over codeLists, since the loop loads the lists
    // that are registered by then.
    orvane::fiscal::instalarListasFiscais(*sessao_);
    orvane::stock::instalarListasProdutos(*sessao_);
    orvane::invoicing::instalarListasNota(*sessao_);
    for (const auto& c : sessao_->codeLists()) c.load();
    // A second connection to the same database, opened with the same settings as conn_. It is open
    // before the data module is published on the next line.
    dtm_.confire.open(s);
    orvane::persistence::setDtmmain(&dtm_);
  }
  // The pointer to dtm_ is withdrawn first, since dtm_ is a member and is destroyed right after
  // this body. The three groups of lists are emptied next, while the session and the connection
  // still exist.
  ~Ambiente() {
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    sessao_.reset();
    conn_.close();
  }

 private:
  // The order of the statements matters: the series, the invoice type and the customer are in
  // place before the invoice that names them, and the products before the items.
  void preencher() {
    for (const char* sql :
         {"insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, 'M', 'S', "
          "'N')",
          "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values (1, 1, '55', "
          "'SERIE 1', 1, 'S')",
          "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
          "cdcfopfuf, boicms, boipi, bopis, bocofins, boduplicata, boarredondar) values (1, 1, 'VENDA', 1, 'S', 'C', "
          "5102, 6102, 'S', 'S', 'S', 'S', 'N', 'S')",
          "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, nucpf, cdindiedest) values (1, 1, "
          "'CLIENTE', 'F', 35, '12345678909', 9)",
          "insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
          "nustdocumento, dtemissao, dtsaida, cdcfop, tpentsai, cdtpregimeicms, boconsumidorfinal) values (1, 1, 1, 1, "
          "1, 1, '55', '98', current_date, current_date, 5102, 'S', 1, 'S')"})
      conn_.execute(sql);
    std::vector<std::vector<core::Value>> produtos;
    // One product more than there are stored items; the form's row types "300" as its product code
    // and has to find it.
    for (std::int32_t p = 1; p <= kItens; ++p)
      produtos.push_back({p, std::string("PRODUTO ") + std::to_string(p)});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, boativar, cdtpitem, cdorigem, "
                     "cdgrupo, cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms, qtestoque, vlvenda) values "
                     "(1, :p, :n, 1, 'S', '00', '0', 1, 1, 'S', '73181500', '00', 'S', 18, 1000, 10)",
                     produtos);
    // 299 items stored; the 300th is posted on the form.
    std::vector<std::vector<core::Value>> itens;
    // Item i sells product i, and the loop stops at 299, which leaves item code 300 unused.
    for (int i = 1; i < kItens; ++i)
      itens.push_back({i, i, std::to_string(i), static_cast<double>(i % 7 + 1), core::Currency::fromUnits(i % 50 + 10)});
    db::executeArray(conn_,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, "
                     "vlunitario, vltotal, nusticms, alicms, nustipi, alipi, nustpis, alpis, nustcofins, alcofins, "
                     "borecuperaicms, borecuperaipi, borecuperapis, borecuperacofins, cdusuarioi, cdcomputadori, tsinclusao) "
                     "values (1, :i, 1, :p, :d, 5102, :q, :u, :u, '00', 18, '50', 10, '01', 1.65, '01', 7.6, 'N', 'N', "
                     "'N', 'N', 1, 1, current_timestamp)",
                     itens);
  }

  BenchFolder pasta_{"formulario"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  orvane::persistence::Tdtmmain dtm_;
};

std::unique_ptr<Ambiente> ambiente;

// The 300th row typed as a person types it; the post is what is timed.
void postarItem(benchmark::State& state) {
  // The form is made on each call of this function, before the timed loop. The library may call
  // the function several times to settle the number of iterations, so each call has to leave the
  // invoice with its 299 items.
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  if (!form.Abrir(kNota)) {
    state.SkipWithError("the invoice did not open");
    return;
  }
  // Editing starts through the form's own action, found by its object name, as it would for a
  // user.
  form.findChild<QAction*>("acteditar")->trigger();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  // Appending needs the invoice in edit state. The count also shows whether an earlier call left
  // its 300th item behind.
  if (!q.editing() || it.recordCount() != kItens - 1) {
    state.SkipWithError("the invoice is not in edit with its 299 items");
    return;
  }
  // Appends the row and fills it but does not post it, so the caller decides when the post
  // happens. The values have to match those in calcular below, or the two benchmarks would compute
  // different invoices.
  auto preencherLinha = [&it] {
    it.append();
    it.field("cddigitado").setAsString(std::to_string(kItens));
    it.field("qtitem").setDouble(3);
    it.field("vlunitario").setDouble(25);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("50");
    it.field("alipi").setDouble(10);
    it.field("nustpis").setString("01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString("01");
    it.field("alcofins").setDouble(7.6);
  };
  // One post first: the rows stored above hold NULL in the columns the form
  // computes (an invoice saved by the form holds their values), and the first
  // computation writes them all once.
  preencherLinha();
  it.post();
  // Takes the row away again, so that the timed loop starts from 299 items as well.
  it.deleteRecord();
  for (auto _ : state) {
    // Typing the row and deleting it fall in the paused stretches, which leaves the post as the
    // timed part.
    state.PauseTiming();
    preencherLinha();
    state.ResumeTiming();
    it.post();
    state.PauseTiming();
    // The count is taken before the row is deleted, because 300 is reached only between the post
    // and the delete.
    if (it.recordCount() != kItens) state.SkipWithError("the item did not post");
    it.deleteRecord();
    state.ResumeTiming();
  }
}

// The same 300 items computed headless: the stored 299 and a copy of the
// 300th as the form posts it.
void calcular(benchmark::State& state) {
  // Starts from the 299 stored items and adds the last one in memory. Nothing here saves it, so
  // the database keeps 299 items for the next call.
  TSaida nota;
  if (!nota.LerDados(kNota)) state.SkipWithError("the invoice did not load");
  orvane::invoicing::TITSaida* it = nota.itsaida.New();
  it->cdempresa = 1;
  // The stored items have codes 1 to 299, so 300 does not clash with any of them.
  it->cditsaida = kItens;
  it->cdsaida = kNota;
  it->cdproduto = kItens;
  it->cddigitado = std::to_string(kItens);
  it->cdcfop = 5102;
  it->qtitem = 3;
  it->vlunitario = 25;
  it->nusticms = "00";
  it->alicms = 18;
  it->nustipi = "50";
  it->alipi = 10;
  it->nustpis = "01";
  it->alpis = 1.65;
  it->nustcofins = "01";
  it->alcofins = 7.6;
  // Makes sure that New put the item into the invoice's list, as otherwise 299 items would be
  // timed under the name of 300.
  if (nota.itsaida.Count() != kItens) state.SkipWithError("not 300 items");
  for (auto _ : state) {
    nota.Calcular();
    benchmark::DoNotOptimize(nota.vltotal);
  }
}

}  // namespace

BENCHMARK(postarItem)->Name("BM_FormularioPostarItem300")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calcular)->Name("BM_Calcular300")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, which is when Qt picks its platform plugin.
  // A value already in the environment is kept, so the form can also be run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // On Unix, QApplication takes the locale from the environment. Setting the numeric part back to
  // "C" after it keeps the point as decimal separator in the C library's number functions.
  std::setlocale(LC_NUMERIC, "C");
  // The environment is made and released while app exists, as the form's widgets cannot be created
  // without a QApplication.
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

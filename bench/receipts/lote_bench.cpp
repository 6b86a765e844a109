// The lot step of a goods receipt whose 1,000 items (each in a lot of its
// own) all changed their quantity: the comparison of the stored and screen
// copies, the lots read once each, then the lots and the items' lot codes
// written with array writes; beside the same step written one statement per
// row. Each run rolls its transaction back, so every iteration meets the same
// rows. Reported: the time of each form, the write round trips (the
// connection's statement counter around the writes), the batch size of the
// array writer for the lot rows and the bound ceil(1,000 / batch size) the
// array form keeps to. Through the Firebird server on 127.0.0.1, on a
// database made as the program makes a new one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/controller/entrada_lote.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::receipts::TControllerEntrada;
using orvane::receipts::TControllerEntradaLote;
using orvane::receipts::TEntrada;
using orvane::receipts::TITentrada;

namespace {

constexpr int kItens = 1000;

class Ambiente {
 public:
  Ambiente() {
    const auto arquivo = pasta_.path() / "receipts.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    using std::filesystem::perms;
    std::filesystem::permissions(arquivo, perms::owner_read | perms::owner_write | perms::group_read |
                                              perms::group_write | perms::others_read | perms::others_write,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_receipts", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The entry of 1,000 items, each entering a lot of its own.
    TEntrada e;
    e.cdempresa = 1;
    e.nuentrada = "1";
    for (int i = 1; i <= kItens; ++i) {
      TITentrada* it = e.itentrada.New();
      it->cdproduto = i;
      it->nulote = "L" + std::to_string(i);
      it->qtitem = 10;
      it->vlunitario = 2.5;
    }
    TControllerEntrada::Salvar(e, TEntrada());
    dado_.LerTudo(e.cdentrada);
  }
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }

  db::Connection& conn() { return conn_; }
  const TEntrada& dado() const { return dado_; }
  // The screen copy: every quantity raised by one.
  TEntrada tela() const {
    TEntrada t;
    t.cdempresa = dado_.cdempresa;
    t.cdentrada = dado_.cdentrada;
    for (const auto& it : dado_.itentrada) {
      TITentrada* n = t.itentrada.New();
      *n = *it;
      n->qtitem += 1;
    }
    return t;
  }

 private:
  BenchFolder pasta_{"receipts"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  TEntrada dado_;
};

std::unique_ptr<Ambiente> ambiente;

// The rows one round trip of the array writer carries for the lot rows of
// the step (the writer's own choice for these rows), in `tr`.
int tamanhoDoLote(db::Transaction& tr, const orvane::stock::TitloteList& lotes) {
  db::ArrayWriter w(tr, lotes[0].SQLUpdate());
  std::vector<std::vector<core::Value>> linhas;
  for (const auto& l : lotes) {
    const db::Params p = l->AllParams();
    std::vector<core::Value> linha;
    for (const std::string& nome : w.paramNames())
      for (const auto& [n, v] : p.items())
        if (n == nome) linha.push_back(v);
    linhas.push_back(std::move(linha));
  }
  w.execute(linhas);
  return w.rowsPerBlock();
}

void passo(benchmark::State& state, bool porLinha) {
  std::uint64_t viagens = 0;
  int lote = 0;
  for (auto _ : state) {
    TEntrada tela = ambiente->tela();
    db::Transaction tr(ambiente->conn());
    TControllerEntradaLote c(tr, tela, ambiente->dado());
    c.Sincronizar();
    if (c.lotes().fupdate.Count() != kItens) state.SkipWithError("the step did not change every lot");
    const std::uint64_t antes = ambiente->conn().statementsExecuted();
    c.GravarLotes(porLinha);
    viagens = ambiente->conn().statementsExecuted() - antes;
    if (!porLinha && lote == 0) {
      state.PauseTiming();
      lote = tamanhoDoLote(tr, c.lotes().fupdate);
      state.ResumeTiming();
    }
    tr.rollback();
  }
  state.counters["viagens_escrita"] = static_cast<double>(viagens);
  if (!porLinha) {
    const double limite = std::ceil(static_cast<double>(kItens) / lote);
    state.counters["tamanho_lote"] = lote;
    state.counters["limite_viagens"] = limite;
    if (static_cast<double>(viagens) > limite) state.SkipWithError("the array form took more round trips than its bound");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

void arranjo(benchmark::State& state) { passo(state, false); }
void porLinha(benchmark::State& state) { passo(state, true); }

}  // namespace

BENCHMARK(arranjo)
    ->Name("BM_LoteCompra_GravacaoEmLote/1000itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(porLinha)
    ->Name("BM_LoteCompra_UmaInstrucaoPorLinha/1000itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

// The ICMS rate change of a quotation ("Alterar Alíquota do ICMS") over 500
// cost-priced items (two material rows and one cost row each, 50 products),
// through the Firebird server on 127.0.0.1: `TOrcamento::AlterarAlicms`,
// which writes the quotation and its items (their changed columns) through the
// array write, beside the same steps with each item written by one UPDATE
// execution in one transaction (the record's whole-row UPDATE, and the same
// changed-column UPDATE the array write sends), and the write step alone
// both ways. Each run switches the rate between 12 and 18 so that every item
// changes; each loop is timed after one untimed run of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "sales/orders/orm/transacao.h"
#include "sales/quotations/orm/orcamento.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace sales = orvane::sales;
using orvane::bench::BenchFolder;

namespace {

constexpr int kItens = 500;
constexpr int kProdutos = 50;
constexpr std::int32_t kOrcamento = 1;

class Ambiente {
 public:
  Ambiente() {
    // The program creates local databases only: made embedded, then opened
    // through the server.
    const std::filesystem::path arquivo = pasta_.path() / "quotation.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    std::filesystem::permissions(arquivo, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                              ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_quotation", pessoa_);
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

 private:
  void preencher() {
    conn_.execute("update empresa set cdtpregime=3 where cdempresa=1");
    conn_.execute("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
                  "'MERCADORIA', 'S', 'N')");
    conn_.execute(
        "insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, bocalculo, boitemcusto) values (1, 1, "
        "'CUSTO', 'S', 'S')");
    std::vector<std::vector<core::Value>> linhas;
    for (std::int32_t p = 1; p <= kProdutos; ++p) linhas.push_back({p, "PRODUTO " + std::to_string(p)});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, vlvenda, "
                     "vlcusto) values (1, :p, :n, 'S', 1, '00', 50, 20)",
                     linhas);
    conn_.execute(
        "insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, dtemissao, bofreteitem) values "
        "(1, :o, 1, 1, '2026-06-01', 'S')",
        {{"o", kOrcamento}});
    std::vector<std::vector<core::Value>> itens, materiais, custos;
    for (std::int32_t i = 1; i <= kItens; ++i) {
      const std::int32_t produto = (i - 1) % kProdutos + 1;
      itens.push_back({i, kOrcamento, produto, std::to_string(produto), static_cast<double>(i % 7 + 1)});
      for (int m = 0; m < 2; ++m)
        materiais.push_back({(i - 1) * 2 + m + 1, i, (produto + m) % kProdutos + 1, 1.5 + m,
                             core::Currency::fromUnits(10 + m), core::Currency::fromDouble((10 + m) * (1.5 + m))});
      custos.push_back({i, i, core::Currency::fromUnits(4)});
    }
    db::executeArray(conn_,
                     "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, "
                     "cdstitorcamento, qtitem, vlunitario, alicms, alipi, cdtpicms, alpis, alcofins, prlucro) values (1, "
                     ":i, :o, :p, :d, 1, :q, 50, 12, 5, 2, 1.65, 7.6, 20)",
                     itens);
    db::executeArray(conn_,
                     "insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, "
                     "qtitem, vlunitario, vltotal, vlfinal, alicms, alipi, borecuperaicms, borecuperaipi) values (1, :m, "
                     ":i, :p, :q, :v, :t, :t, 12, 5, 'S', 'N')",
                     materiais);
    db::executeArray(conn_,
                     "insert into itorcamentocusto (cdempresa, cditorcamentocusto, cditorcamento, vlunitario, qtitem, "
                     "vltotal) values (1, :c, :i, :v, 1, :v)",
                     custos);
  }

  BenchFolder pasta_{"quotation"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

// The quotation and the items the person chose (all of them).
void carregar(sales::TOrcamento& o, sales::TitorcamentoList& escolhidos) {
  if (!o.Ler(kOrcamento)) throw std::runtime_error("quotation missing");
  escolhidos.Clear();
  for (auto& i : o.itorcamento.items) *escolhidos.New() = *i;
}

// Runs `passo` once untimed, then timed by `state`: every loop alike starts
// with its statements prepared and the quotation's pages read, as the second
// rate change on a workstation does. `passo` gets no state on the untimed pass.
template <class Passo>
void medir(benchmark::State& state, Passo passo) {
  passo(nullptr);
  for (auto _ : state) passo(&state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kItens);
}

void pausar(benchmark::State* s) {
  if (s) s->PauseTiming();
}
void retomar(benchmark::State* s) {
  if (s) s->ResumeTiming();
}
void semAlteracao(benchmark::State* s) {
  if (!s) throw std::runtime_error("nothing changed");
  s->SkipWithError("nothing changed");
}

void arrayWrite(benchmark::State& state) {
  medir(state, [](benchmark::State* s) {
    pausar(s);
    sales::TOrcamento o;
    sales::TitorcamentoList escolhidos;
    carregar(o, escolhidos);
    const double aliquota = escolhidos.items.front()->alicms == 12 ? 18 : 12;
    retomar(s);
    if (!o.AlterarAlicms(escolhidos, aliquota)) semAlteracao(s);
  });
}

// What AlterarAlicms does, its item writes made one execution per item: the
// quotation, then each item by its record's UPDATE of the whole row
// (`porLinha` "registro"), or by the same UPDATE of the changed columns that
// the array write sends (`porLinha` "alteradas").
void umaInstrucaoPorLinha(benchmark::State& state, bool alteradas) {
  medir(state, [alteradas](benchmark::State* s) {
    pausar(s);
    sales::TOrcamento o;
    sales::TitorcamentoList escolhidos;
    carregar(o, escolhidos);
    const double aliquota = escolhidos.items.front()->alicms == 12 ? 18 : 12;
    retomar(s);
    sales::TitorcamentoList lidos;
    if (!o.RecalcularAlicms(escolhidos, aliquota, lidos)) semAlteracao(s);
    db::Transaction tr(orvane::persistence::session().confire());
    const core::DateTime agora = sales::agoraEm(tr);
    o.GravarCabecalho(tr, agora);  // the header as AlterarAlicms writes it
    for (auto& i : o.itorcamento.items) i->Update(true, agora);  // the audit stamps
    for (auto& p : o.orcamentotpag.items) sales::atualizarEm(tr, *p, agora);
    if (alteradas) {
      namespace p = orvane::persistence;
      for (const auto& c : p::TModelFiredacArrayDML::changedRows(
               p::TModelFiredacArrayDML::records(o.itorcamento), p::TModelFiredacArrayDML::records(lidos),
               p::batchOptionsFor(p::BatchOperation::Update, "itorcamento"))) {
        db::Statement st(tr, c.sql);
        for (const auto& linha : c.rows) {
          for (std::size_t k = 0; k < linha.size(); ++k) st.set(k, linha[k]);
          st.execute();
        }
      }
    } else {
      db::Statement st(tr, o.itorcamento.items.front()->SQLUpdate());
      for (auto& i : o.itorcamento.items) {
        st.setAll(i->AllParams());
        st.execute();
      }
    }
    tr.commit();
  });
}

// The write step alone, the repricing and reloading done untimed before it:
// AlterarAlicms's own write (`porLinha` false), or the quotation as it writes
// it and then each item by its record's whole-row UPDATE, one execution per
// item.
void soAEscrita(benchmark::State& state, bool porLinha) {
  medir(state, [porLinha](benchmark::State* s) {
    pausar(s);
    sales::TOrcamento o;
    sales::TitorcamentoList escolhidos, lidos;
    carregar(o, escolhidos);
    const double aliquota = escolhidos.items.front()->alicms == 12 ? 18 : 12;
    if (!o.RecalcularAlicms(escolhidos, aliquota, lidos)) semAlteracao(s);
    retomar(s);
    if (!porLinha) {
      o.GravarAlteracoes(escolhidos, lidos);  // AlterarAlicms's own write
      return;
    }
    db::Transaction tr(orvane::persistence::session().confire());
    const core::DateTime agora = sales::agoraEm(tr);
    o.GravarCabecalho(tr, agora);  // the header as AlterarAlicms writes it
    for (auto& i : o.itorcamento.items) i->Update(true, agora);  // the audit stamps
    db::Statement st(tr, o.itorcamento.items.front()->SQLUpdate());
    for (auto& i : o.itorcamento.items) {
      st.setAll(i->AllParams());
      st.execute();
    }
    for (auto& p : o.orcamentotpag.items) sales::atualizarEm(tr, *p, agora);
    tr.commit();
  });
}

}  // namespace

BENCHMARK(arrayWrite)
    ->Name("BM_AlterarAlicms/500itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(umaInstrucaoPorLinha, registro, false)
    ->Name("BM_AlterarAlicmsUmUpdatePorLinha/500itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(umaInstrucaoPorLinha, alteradas, true)
    ->Name("BM_AlterarAlicmsUmUpdateDasColunasAlteradasPorLinha/500itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK_CAPTURE(soAEscrita, arrayWrite, false)
    ->Name("BM_AlterarAlicmsSoAEscrita/500itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(soAEscrita, umUpdatePorLinha, true)
    ->Name("BM_AlterarAlicmsSoAEscritaUmUpdatePorLinha/500itens")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}

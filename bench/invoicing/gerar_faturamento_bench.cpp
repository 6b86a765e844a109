// The billing run's "Gerar" over 5,000 monthly contracts of a generated company
// (one order of one item per customer, the run's slip setting numbering every
// receivable), embedded, on a database made as the program makes a new one,
// beside its floor: the same contract rows read with one plain query and the
// same invoice, item and receivable rows written with plain inserts in one
// transaction. Each repetition bills a run of its own (the run's orders are
// written before the clock starts). Each run reports its time, the floor's,
// and what each added to the process's peak memory; the program prints the
// ratio of the fastest repetitions and exits with 1 above 2 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "bench/db/benchsupport.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

// Read from the environment when the program starts, with 5,000 as the default, so it cannot be a
// constexpr. The codes made in novaCorrida limit it to 100,000.
const int kContratos = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_CONTRATOS", 5000);

// Holds the master data that all runs share: the customers, the product, the invoice type, the
// billing type and the slip setting. The orders are not among them; novaCorrida adds those for
// each run, so each call of gerar finds orders that were not billed before.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "faturamento.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_faturamento", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    orvane::invoicing::instalarListasNota(*sessao_);
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // This list is not a member of the session, so the destructor has to clear it separately.
    orvane::invoicing::listaStdocumento().Ler("", "", false);
    preencher();
  }
  ~Ambiente() {
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::invoicing::listaStdocumento().Clear();
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }

  // A run of its own with one order of one item per contract.
  void novaCorrida(std::int32_t run) {
    // The billing row comes first, as the orders below name it through cdfaturamento.
    conn_.execute(
        "insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, cdsetboleto, "
        "dtfaturamento, dtvencimento) values (1, :f, 1, 2, 1, '2026-03-01', '2026-03-10')",
        {{"f", run}});
    std::vector<std::vector<core::Value>> pedidos, itens;
    for (std::int32_t c = 1; c <= kContratos; ++c) {
      // One number serves as the code of the order, the code of its item and, as text, the order's
      // number. Contract 7 of run 2 gets 200007. With more than 100,000 contracts the codes would
      // overlap: contract 100,001 of run 1 would equal contract 1 of run 2.
      const std::int32_t p = run * 100000 + c;
      pedidos.push_back({p, c, run, std::to_string(p)});
      // Prices go from 50 to 56. The quantity is 1, so the same parameter fills both the unit
      // price and the total.
      itens.push_back({p, p, 50 + c % 7});
    }
    db::executeArray(conn_,
                     "insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido) values (1, :p, :c, "
                     ":f, :n)",
                     pedidos);
    db::executeArray(conn_,
                     "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, "
                     "vlunitario, vltotal) values (1, :i, :p, 10, '10', 1, :v, :v)",
                     itens);
  }

 private:
  // Written once. The codes used here (product 10, billing type 1, slip setting 1) are repeated as
  // literals in the SQL of novaCorrida and have to stay the same in both places.
  void preencher() {
    conn_.execute(
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boservico) values (1, 1, '55', "
        "'SERIE', 0, 'N')");
    conn_.execute(
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
        "cdcfopfuf) values (1, 1, 'MENSALIDADES', 1, 'S', 'C', 5102, 6102)");
    conn_.execute(
        "insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, dshistorico) "
        "values (1, 1, 'MENSAL', 1, 'S', 'MENSALIDADE faturamento.dtfaturamento.mm/yyyy')");
    conn_.execute("insert into conta (cdempresa, cdconta, nmconta) values (1, 1, 'BANCO')");
    conn_.execute(
        "insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, nuboleta) values (1, 1, 1, 'B', 0)");
    conn_.execute(
        "insert into produto (cdempresa, cdproduto, nmproduto, boativar, qtestoque, qtpedido) values (1, 10, "
        "'MENSALIDADE', 'S', 0, 0)");
    std::vector<std::vector<core::Value>> clientes;
    for (std::int32_t c = 1; c <= kContratos; ++c)
      clientes.push_back({c, "CLIENTE " + std::to_string(c), 1 + c % 28});
    db::executeArray(conn_,
                     "insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdconta, nudiamensalidade) values "
                     "(1, :c, :n, 35, 1, :d)",
                     clientes);
  }

  BenchFolder pasta_{"faturamento"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;
// Code of the latest run, raised by gerar before each billing. Zero means that none was started,
// which piso checks before it looks for the run's rows.
std::int32_t ultimaCorrida = 0;
// Best times in seconds over all iterations, used by main for the ratio; zero stands for not
// measured yet.
double melhorGerar = 0, melhorPiso = 0;

double segundos(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
// Keeps the smallest time, with the zero of a fresh variable replaced by the first one. Times of
// 5.2, 4.9 and 5.0 leave 4.9.
void guardar(double& melhor, double s) {
  if (melhor == 0 || s < melhor) melhor = s;
}

// Bills a new run in each iteration, since a run already billed would not be the same work. It
// times the call with a clock of its own besides the library's, because main needs the fastest
// single run.
void gerar(benchmark::State& state) {
  double pico = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->novaCorrida(++ultimaCorrida);
    state.ResumeTiming();
    // The memory in use is read first and the peak is reset after it, so that peak minus base is
    // what the billing added and not what the setup had reached.
    const double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = orvane::services::TGerarFaturamento::GerarFaturamento(ultimaCorrida);
    guardar(melhorGerar, segundos(t0));
    // The worst peak of the iterations is kept, while for the time it is the best.
    pico = std::max(pico, orvane::bench::picoDeMemoriaMiB() - base);
    if (!ok) state.SkipWithError("the run billed nothing");
  }
  state.counters["pico_mb"] = benchmark::Counter(pico);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kContratos);
}

// A table's rows as the run wrote them: the writable columns and their values.
struct Linhas {
  // colunas[k] names the value at position k of every row; deslocar and inserir depend on this
  // match.
  std::vector<std::string> colunas;
  std::vector<std::vector<core::Value>> valores;
};

Linhas lerLinhas(const std::string& sql) {
  Linhas l;
  db::Transaction tr(ambiente->conn(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.execute();
  // Positions of the columns that are kept. If the second of three columns is read-only, this
  // holds 0 and 2, and the rows get two values to match the two names.
  std::vector<int> usadas;
  for (std::size_t k = 0; k < st.columns().size(); ++k) {
    // A read-only column, such as a computed one, cannot be given a value in an insert, so it is
    // left out of the names and of the rows.
    if (st.columns()[k].readOnly) continue;
    usadas.push_back(static_cast<int>(k));
    l.colunas.push_back(st.columns()[k].name);
  }
  while (st.fetch()) {
    std::vector<core::Value> linha;
    for (int k : usadas) linha.push_back(st.value(k));
    l.valores.push_back(std::move(linha));
  }
  tr.commit();
  return l;
}

// The same rows under other codes: every code of the run's invoices, items and
// receivables (and the invoice and slip numbers) moved out of the way.
void deslocar(Linhas& l) {
  for (std::size_t k = 0; k < l.colunas.size(); ++k) {
    // Firebird gives unquoted column names in capitals, so the name is lowered before it is
    // compared.
    std::string c = l.colunas[k];
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // The invoice's code moves by the same amount in all three tables, which keeps items and
    // receivables tied to their invoice: invoice 12 becomes 50000012 in each. Other codes, such as
    // the customer's, stay and still point to rows that exist.
    if (c != "cdsaida" && c != "cditsaida" && c != "cdduplicata" && c != "nusaida") continue;
    // Both integer widths are handled, as the type held depends on the column. A value of another
    // type, NULL included, is left as it is.
    for (auto& linha : l.valores)
      if (std::holds_alternative<std::int64_t>(linha[k])) linha[k] = std::get<std::int64_t>(linha[k]) + 50000000;
      else if (std::holds_alternative<std::int32_t>(linha[k])) linha[k] = std::get<std::int32_t>(linha[k]) + 50000000;
  }
}

// Builds one statement for the table and executes it once per row. For two columns a and b the
// text is "insert into t (a, b) values (:p0, :p1)".
void inserir(db::Transaction& tr, const std::string& tabela, const Linhas& l) {
  std::string sql = "insert into " + tabela + " (", vals;
  for (std::size_t k = 0; k < l.colunas.size(); ++k) {
    sql += (k ? ", " : "") + l.colunas[k];
    vals += (k ? ", :p" : ":p") + std::to_string(k);
  }
  db::Statement st(tr, sql + ") values (" + vals + ")");
  for (const auto& linha : l.valores) {
    // Parameters are set by position, counted from 0, in the order in which their names were
    // written above.
    for (std::size_t k = 0; k < linha.size(); ++k) st.set(k, linha[k]);
    st.executeUncounted();
  }
}

// The floor: the run's contracts (orders, items and customers) read whole by
// one statement, and the run's invoices, items and receivables written again
// with plain inserts in one transaction (rolled back after the clock stops).
void piso(benchmark::State& state) {
  // This happens when a filter picks this benchmark alone. Nothing is measured then, and main sees
  // the zero in melhorPiso.
  if (ultimaCorrida == 0) {
    state.SkipWithError("the run goes first");
    return;
  }
  const std::string f = std::to_string(ultimaCorrida);
  // The rows are read before the loop, so fetching the run's output is not charged to the floor.
  Linhas saidas = lerLinhas("select * from saida where cdempresa=1 and cdfaturamento=" + f + " order by cdsaida");
  Linhas itens = lerLinhas(
      "select i.* from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
      "s.cdempresa=1 and s.cdfaturamento=" + f + " order by i.cditsaida");
  Linhas duplicatas = lerLinhas(
      "select d.* from duplicata d join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
      "s.cdempresa=1 and s.cdfaturamento=" + f + " order by d.cdduplicata");
  // A run that wrote fewer invoices would make the floor cheaper than the work it is compared
  // with.
  if (saidas.valores.size() != static_cast<std::size_t>(kContratos)) {
    state.SkipWithError("the run did not write one invoice per contract");
    return;
  }
  // The run's own rows are still in the tables, so inserting them again under the same codes would
  // repeat their keys.
  deslocar(saidas);
  deslocar(itens);
  deslocar(duplicatas);
  double pico = 0;
  for (auto _ : state) {
    const double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    const auto t0 = std::chrono::steady_clock::now();
    std::size_t valores = 0;
    db::Transaction tr(ambiente->conn());
    {
      db::Statement st(tr,
                       "select p.*, i.*, c.* from pedido p join itpedido i on i.cdempresa=p.cdempresa and "
                       "i.cdpedido=p.cdpedido join cliente c on c.cdempresa=p.cdempresa and c.cdcliente=p.cdcliente "
                       "where p.cdempresa=1 and p.cdfaturamento=:f order by p.cdcliente, p.cdpedido, i.cditpedido");
      // The contracts read are those of the run whose invoices are written again below.
      st.set("f", ultimaCorrida);
      st.execute();
      const int n = static_cast<int>(st.columns().size());
      while (st.fetch())
        for (int k = 0; k < n; ++k) valores += st.value(k).index();
    }
    inserir(tr, "saida", saidas);
    inserir(tr, "itsaida", itens);
    inserir(tr, "duplicata", duplicatas);
    benchmark::DoNotOptimize(valores);
    // The clock stops before the transaction ends, so neither a commit nor the rollback counts in
    // the floor.
    guardar(melhorPiso, segundos(t0));
    pico = std::max(pico, orvane::bench::picoDeMemoriaMiB() - base);
    state.PauseTiming();
    // Removes the rows again, as the next iteration inserts the same shifted codes.
    tr.rollback();
    state.ResumeTiming();
  }
  state.counters["pico_mb"] = benchmark::Counter(pico);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kContratos);
}

}  // namespace

// The order of the two registrations matters, because piso copies the rows of the last run that
// gerar billed. With three iterations and no repetitions, runs 1 to 3 are billed and the floor
// works on run 3.
BENCHMARK(gerar)->Name("BM_GerarFaturamento")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(piso)->Name("BM_LerContratosEInserirNotas")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  const int rc = orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
  // Without a floor there is no ratio to judge, and this return also keeps the division below from
  // a zero divisor.
  if (rc != 0 || melhorPiso == 0) return rc;
  const double razao = melhorGerar / melhorPiso;
  std::printf("billing run of %d contracts %.3f s, its floor %.3f s: %.2f times\n", kContratos, melhorGerar,
              melhorPiso, razao);
  // Exactly 2.0 still passes. A run of 3.0 s over a floor of 1.4 s gives 2.14 and the exit code 1.
  return razao > 2.0 ? 1 : 0;
}

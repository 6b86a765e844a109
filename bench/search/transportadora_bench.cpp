// The type-ahead lists of the carrier and vehicle searches on a company of
// 100,000 carriers and 100,000 vehicles, through the Firebird server on
// 127.0.0.1 as a workstation reaches it: the first page of a typed prefix and
// of a "contains" requery as the dialogs send them (the carrier's "Simples"
// list on the name indexes, the vehicle's plate as the family's criterion),
// and the screen thread's part of one keystroke (asking the requeries'
// thread, then taking the first page it hands over).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "database/schema.h"
#include "platform/db/query.h"
#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/controller/localizar_transportadora.h"
#include "ui/search/controller/localizar_veiculo.h"

namespace db = orvane::platform::db;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::ui::TConsultaParalela;
using orvane::ui::TListaParalela;
using orvane::ui::TLocalizarTransportadora;
using orvane::ui::TLocalizarVeiculo;

namespace {

constexpr int kRows = 100000;
constexpr int kPage = 100;

std::unique_ptr<BenchFolder> folder;
std::unique_ptr<BenchSession> session;

const char* const kPalavras[] = {"TRANSPORTES", "LOGÍSTICA", "RODOVIÁRIO", "EXPRESSO", "CARGAS",  "FRETES",
                                 "MUDANÇAS",    "SÃO PAULO", "SUL",        "NORTE",    "BRASIL",  "RÁPIDO",
                                 "ALIANÇA",     "UNIÃO",     "ESTRELA",    "PLANALTO", "LITORAL", "CAMINHOS"};

// 100,000 carriers of company 1 named as carriers are, and one vehicle each.
void fill(db::Connection& c) {
  db::Transaction tr(c);
  db::Statement t(tr,
                  "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, nufone1) "
                  "values (1, :cd, :nm, :rz, '(11)3333-0000')");
  db::Statement v(tr, "insert into veiculo (cdempresa, cdveiculo, cdtransportadora, nuplaca) values (1, :cd, :cd, :pl)");
  std::uint32_t x = 777;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8); };
  const int n = sizeof kPalavras / sizeof *kPalavras;
  for (int i = 1; i <= kRows; ++i) {
    const std::string nm = std::string(kPalavras[next() % n]) + " " + kPalavras[next() % n] + " " +
                           std::to_string(next() % 1000);
    t.set("cd", static_cast<std::int64_t>(i));
    t.set("nm", nm);
    t.set("rz", nm + " LTDA");
    t.execute();
    char placa[9];
    std::snprintf(placa, sizeof placa, "%c%c%c%d%c%02d", 'A' + next() % 26, 'A' + next() % 26, 'A' + next() % 26,
                  static_cast<int>(next() % 10), 'A' + static_cast<int>(next() % 26), static_cast<int>(i % 100));
    v.set("cd", static_cast<std::int32_t>(i));
    v.set("pl", std::string(placa));
    v.execute();
  }
  tr.commit();
}

void setUp() {
  folder = std::make_unique<BenchFolder>("search");
  const auto file = orvane::bench::createDatabase(*folder, "transportadora");
  {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    fill(c);
  }
  session = std::make_unique<BenchSession>(orvane::bench::settingsFor(file, true));
}

std::string transportadoras(const char* nome, bool contem) {
  return TLocalizarTransportadora::SqlSimples("nmtransportadora", nome, contem);
}
std::string veiculos(const char* placa) {
  TLocalizarVeiculo m(session->confire());
  m.textos.nuplaca = placa;
  return m.MontarConsulta();
}

// The list's first page as the dialog reads it.
void firstPage(benchmark::State& state, const std::string& sql) {
  db::Query q(session->confire());
  q.setFetchMode(db::FetchMode::OnDemand, kPage);
  int linhas = 0;
  for (auto _ : state) {
    q.close();
    q.setSql(sql);
    q.open();
    linhas = q.recordCount();
  }
  q.close();
  state.counters["rows"] = linhas;
}

// One keystroke from the screen thread's side: the request handed to the
// requeries' thread, the answer waited for (the screen thread is free
// meanwhile), its first page taken into the list. `tela` is the longest the
// screen thread itself worked in one go.
void keystroke(benchmark::State& state, const std::string& sql) {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::function<void()>> fila;
  TConsultaParalela requery(session->confire().settings(), [&](std::function<void()> tarefa) {
    std::lock_guard l(m);
    fila.push_back(std::move(tarefa));
    cv.notify_one();
  });
  TListaParalela lista(session->confire());
  using relogio = std::chrono::steady_clock;
  double tela = 0;
  int linhas = 0;
  for (auto _ : state) {
    bool pronta = false;
    auto t0 = relogio::now();
    requery.Consultar(
        sql, kPage,
        [&](TConsultaParalela::Rows rows) {
          auto t1 = relogio::now();
          if (auto antiga = lista.Adotar(std::move(rows), kPage)) requery.Descartar(std::move(antiga));
          linhas = lista.recordCount();
          tela = std::max(tela, std::chrono::duration<double, std::milli>(relogio::now() - t1).count());
          pronta = true;
        },
        [&](std::exception_ptr e) { std::rethrow_exception(e); });
    tela = std::max(tela, std::chrono::duration<double, std::milli>(relogio::now() - t0).count());
    while (!pronta) {
      std::function<void()> tarefa;
      {
        std::unique_lock l(m);
        cv.wait(l, [&] { return !fila.empty(); });
        tarefa = std::move(fila.front());
        fila.erase(fila.begin());
      }
      tarefa();
    }
  }
  if (auto antiga = lista.Soltar()) requery.Descartar(std::move(antiga));
  requery.Parar();
  state.counters["rows"] = linhas;
  state.counters["screen_ms"] = tela;
}

void BM_TranspPrefixo(benchmark::State& s, const char* nome) { firstPage(s, transportadoras(nome, false)); }
void BM_TranspContem(benchmark::State& s, const char* nome) { firstPage(s, transportadoras(nome, true)); }
void BM_TranspTecla(benchmark::State& s, const char* nome) { keystroke(s, transportadoras(nome, true)); }
void BM_VeiculoPlaca(benchmark::State& s, const char* placa) { firstPage(s, veiculos(placa)); }
void BM_VeiculoTecla(benchmark::State& s, const char* placa) { keystroke(s, veiculos(placa)); }

#define CASO(bm, n) BENCHMARK_CAPTURE(bm, n, n)->Unit(benchmark::kMillisecond)->UseRealTime();
CASO(BM_TranspPrefixo, "T")
CASO(BM_TranspPrefixo, "TRANSPORTES")
CASO(BM_TranspPrefixo, "TRANSPORTES SUL 12")
CASO(BM_TranspContem, "SUL")
CASO(BM_TranspContem, "CARGAS RÁPIDO")
CASO(BM_TranspContem, "XYZ")
CASO(BM_TranspTecla, "SUL")
CASO(BM_TranspTecla, "XYZ")
CASO(BM_VeiculoPlaca, "A")
CASO(BM_VeiculoPlaca, "ABC")
CASO(BM_VeiculoPlaca, "ZZZ9Z")
CASO(BM_VeiculoTecla, "ABC")
CASO(BM_VeiculoTecla, "ZZZ9Z")

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(argc, argv, setUp, [] {
    session.reset();
    folder.reset();
  });
}

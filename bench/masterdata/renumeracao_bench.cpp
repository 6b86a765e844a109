// "Gerar código reduzido" of the carriers as the report catalogue runs it:
// 20,000 carriers whose codes are their CNPJ digits, each referenced from ten
// tables (vehicles, vouchers, contacts, e-mails, dependants, files, orders,
// quotations, invoices, production orders), renumbered to generator codes in
// one transaction; beside it the same statements (the new code, the copy of
// the row with every column bound, the ten moves and the deletion per
// carrier) written by hand with statements prepared once, in one transaction. Each run starts from the same
// copy of the database. Embedded, on a database made as the program makes one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "masterdata/carriers/model/transportadora.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fs = std::filesystem;
using orvane::bench::BenchFolder;

namespace {

constexpr int kTransportadoras = 20000;

// The ten tables and their key columns; every row points to one carrier.
const std::vector<std::pair<const char*, const char*>> kTabelas = {
    {"veiculo", "cdveiculo"},
    {"transportadoravale", "cdtransportadoravale"},
    {"itconttransportadora", "cditconttransportadora"},
    {"ittransportadoraemail", "cdittransportadoraemail"},
    {"ittransportadoradependente", "cdittransportadoradependente"},
    {"ittransportadoraarquivo", "cdittransportadoraarquivo"},
    {"pedido", "cdpedido"},
    {"orcamento", "cdorcamento"},
    {"saida", "cdsaida"},
    {"ordproducao", "cdordproducao"},
};

std::int64_t cnpj(int i) { return 10000000000000LL + static_cast<std::int64_t>(i) * 1000; }

class Ambiente {
 public:
  Ambiente() {
    base_ = pasta_.path() / "base.fdb";
    db::ConnectionSettings s = orvane::bench::settingsFor(base_, false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    db::Connection c;
    c.open(s);
    preencher(c);
    c.close();
  }

  // A fresh copy of the filled database with a session on it.
  void abrir() {
    fechar();
    const fs::path arquivo = pasta_.path() / "run.fdb";
    fs::copy_file(base_, arquivo, fs::copy_options::overwrite_existing);
    conn_ = std::make_unique<db::Connection>();
    conn_->open(orvane::bench::settingsFor(arquivo, false));
    sessao_ = std::make_unique<orvane::app::TSessao>(*conn_, web_, "orvane_bench_masterdata", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
  }
  void fechar() {
    sessao_.reset();
    if (conn_) conn_->close();
    conn_.reset();
  }
  db::Connection& conn() { return *conn_; }

  // Rows still holding a document code: 0 after a complete run.
  std::int64_t restantes() {
    std::int64_t n = 0;
    db::Transaction tr(*conn_, db::Transaction::Mode::ReadOnly);
    for (const auto& [t, k] : kTabelas) {
      db::Statement st(tr, std::string("select count(*) from ") + t + " where cdtransportadora>=10000000000000");
      st.execute();
      st.fetch();
      n += st.asInt64(0);
    }
    db::Statement st(tr, "select count(*) from transportadora where cdtransportadora>=10000000000000");
    st.execute();
    st.fetch();
    n += st.asInt64(0);
    tr.commit();
    return n;
  }

 private:
  void preencher(db::Connection& c) {
    c.execute("update empresa set botransportadoracdreduzido='S' where cdempresa=1");
    std::vector<std::vector<core::Value>> linhas;
    for (int i = 1; i <= kTransportadoras; ++i)
      linhas.push_back({cnpj(i), "TRANSPORTADORA " + std::to_string(i), std::to_string(cnpj(i))});
    db::executeArray(c,
                     "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucnpj) "
                     "values (1, :c, :n, 'J', :d)",
                     linhas);
    auto referencias = [&](const std::string& sql, auto&& linha) {
      std::vector<std::vector<core::Value>> v;
      for (int i = 1; i <= kTransportadoras; ++i) v.push_back(linha(i));
      db::executeArray(c, sql, v);
    };
    auto simples = [](int i) { return std::vector<core::Value>{i, cnpj(i)}; };
    referencias("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora) values (1, :k, :p, :t)",
                [](int i) { return std::vector<core::Value>{i, "P" + std::to_string(i), cnpj(i)}; });
    referencias("insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, "
                "cdtptransportadoravale, cdsttransportadoravale, vlvalor, vlsaldo, dtemissao) "
                "values (1, :k, :t, 1, 1, 10, 10, '2026-01-01')",
                simples);
    referencias("insert into itconttransportadora (cdempresa, cditconttransportadora, cdtransportadora, "
                "nmitconttransportadora) values (1, :k, :t, 'CONTATO')",
                simples);
    referencias("insert into ittransportadoraemail (cdempresa, cdittransportadoraemail, cdtransportadora) "
                "values (1, :k, :t)",
                simples);
    referencias("insert into ittransportadoradependente (cdempresa, cdittransportadoradependente, cdtransportadora, "
                "cdtpdependenciatransportadora, nmittransportadoradependente, dtnascimento, nucpf, bopendenciairrpf) "
                "values (1, :k, :t, 1, 'DEPENDENTE', '2010-01-01', '00000000000', 'N')",
                simples);
    referencias("insert into ittransportadoraarquivo (cdempresa, cdittransportadoraarquivo, cdtransportadora) "
                "values (1, :k, :t)",
                simples);
    for (const char* t : {"pedido", "orcamento", "saida", "ordproducao"}) {
      const std::string k = std::string("cd") + t;
      referencias(std::string("insert into ") + t + " (cdempresa, " + k + ", cdtransportadora) values (1, :k, :t)",
                  simples);
      // The documents' carrier column is searched by the moves: indexed as a
      // company that keeps thousands of documents would have it.
      c.execute(std::string("create index ix_bench_") + t + " on " + t + " (cdempresa, cdtransportadora)");
    }
    c.execute("create index ix_bench_veiculo on veiculo (cdempresa, cdtransportadora)");
    c.execute("create sequence bench_transportadora");
  }

  BenchFolder pasta_{"masterdata"};
  fs::path base_;
  std::unique_ptr<db::Connection> conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

void BM_GerarCodigoReduzido(benchmark::State& state) {
  Ambiente& a = ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    a.abrir();
    state.ResumeTiming();
    orvane::masterdata::TModelTransportadora::GerarCodigoReduzido();
    state.PauseTiming();
    if (a.restantes() != 0) state.SkipWithError("document codes left after the run");
    a.fechar();
    state.ResumeTiming();
  }
  state.counters["transportadoras"] = kTransportadoras;
}

// The same work by hand: read the rows, then per carrier a generator step, the
// row under its new code, the ten moves and the deletion, all prepared once.
void BM_MesmasInstrucoesDiretas(benchmark::State& state) {
  Ambiente& a = ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    a.abrir();
    state.ResumeTiming();
    db::Transaction tr(a.conn());
    // Every column of every carrier, as the routine reads them.
    std::vector<std::string> colunas;
    std::vector<std::vector<core::Value>> linhas;
    int chave = -1;
    {
      db::Statement st(tr, "select * from transportadora where cdempresa=1");
      st.execute();
      for (const auto& c : st.columns()) colunas.push_back(c.name);
      for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i] == "CDTRANSPORTADORA") chave = static_cast<int>(i);
      while (st.fetch()) {
        std::vector<core::Value> v;
        for (int i = 0; i < static_cast<int>(colunas.size()); ++i) v.push_back(st.value(i));
        linhas.push_back(std::move(v));
      }
    }
    std::string lista, marcas;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      lista += (i ? "," : "") + colunas[i];
      marcas += (i ? ",:" : ":") + colunas[i];
    }
    db::Statement gerador(tr, "select gen_id(bench_transportadora, 1) from rdb$database");
    db::Statement copia(tr, "insert into transportadora (" + lista + ") values (" + marcas + ")");
    std::vector<std::unique_ptr<db::Statement>> movimentos;
    for (const auto& [t, k] : kTabelas)
      movimentos.push_back(std::make_unique<db::Statement>(
          tr, std::string("update ") + t +
                  " set cdtransportadora=:novo where cdempresa=:cdempresa and cdtransportadora=:antigo"));
    db::Statement exclusao(tr, "delete from transportadora where cdempresa=:cdempresa and cdtransportadora=:antigo");
    for (std::vector<core::Value>& linha : linhas) {
      const std::int64_t antigo = std::get<std::int64_t>(linha[chave]);
      gerador.execute();
      gerador.fetch();
      const std::int64_t novo = gerador.asInt64(0);
      gerador.closeCursor();
      linha[chave] = novo;
      for (std::size_t i = 0; i < colunas.size(); ++i) copia.set(i, linha[i]);
      copia.execute();
      for (auto& m : movimentos) {
        m->setAll({{"novo", novo}, {"cdempresa", std::int64_t{1}}, {"antigo", antigo}});
        m->execute();
      }
      exclusao.setAll({{"cdempresa", std::int64_t{1}}, {"antigo", antigo}});
      exclusao.execute();
    }
    tr.commit();
    state.PauseTiming();
    if (a.restantes() != 0) state.SkipWithError("document codes left after the run");
    a.fechar();
    state.ResumeTiming();
  }
  state.counters["transportadoras"] = kTransportadoras;
}

BENCHMARK(BM_GerarCodigoReduzido)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MesmasInstrucoesDiretas)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// "Exportar para Excel" of a user report over 100,000 rows of 12 columns
// (integers, texts, amounts, quantities and dates), as the catalogue runs it,
// beside a loop that fetches the same rows with the raw statement and writes
// them with libxlsxwriter directly (streamed, the same cell types). Embedded,
// on a database made as the program makes a new one.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "reports/catalogue/controller/consulta.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

constexpr int kLinhas = 100000;
// The :where marker has to stay in the text, because BM_BuscarEEscreverDireto looks it up to take
// it out. Ordering by the primary key gives both benchmarks the same sequence of rows.
const char* const kSql =
    "select cdlinha, cdcliente, nmcliente, dsobservacao, vlbruto, vlliquido, qtitem, alicms, dtemissao, "
    "dtvencimento, nuitem, nmcidade from benchexportar :where order by cdlinha";

// The folder is the first member and so the last destroyed, after the connection to the database
// inside it; the session is declared after the two connections and pessoa_, on which it is built.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "exportar.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_exportar", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    conn_.execute(
        "create table benchexportar (cdlinha integer not null primary key, cdcliente integer, nmcliente varchar(60), "
        "dsobservacao varchar(100), vlbruto numeric(18,4), vlliquido numeric(18,4), qtitem double precision, "
        "alicms double precision, dtemissao date, dtvencimento date, nuitem integer, nmcidade varchar(40))");
    // Filled inside the server by one statement, without a round trip per row. Row 1000 gets
    // customer 3 (1000 mod 997), a gross of 1250, a net of 1100 and an issue date 270 days after 1
    // January 2024, which is 27 September, falling due 30 days later.
    conn_.execute(
        "execute block as declare i integer = 1; begin while (i <= " + std::to_string(kLinhas) +
        ") do begin insert into benchexportar values (:i, mod(:i, 997), 'CLIENTE ' || mod(:i, 997), "
        "'OBSERVACAO DA LINHA ' || :i, :i * 1.25, :i * 1.1, :i / 3.0, 18, dateadd(mod(:i, 365) day to date "
        "'2024-01-01'), dateadd(mod(:i, 365) + 30 day to date '2024-01-01'), mod(:i, 50), 'CIDADE ' || mod(:i, 40)); "
        "i = i + 1; end end");
    relatorio_.cdreportuser = 1;
    relatorio_.dstitulo = "BENCH";
    relatorio_.dsrelatorio = kSql;
    // The desktop's opener does nothing here.
    const auto bin = pasta_.path() / "bin";
    std::filesystem::create_directories(bin);
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is made executable.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // The folder goes first in PATH, so a lookup by name finds this xdg-open before the desktop's
    // own.
    setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  }
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  const orvane::reports::TReportUser& relatorio() const { return relatorio_; }
  std::filesystem::path pasta() const { return pasta_.path(); }

 private:
  BenchFolder pasta_{"exportar"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
  orvane::reports::TReportUser relatorio_;
};

// Built on the first call and shared by both benchmarks. They call it ahead of their loops, so
// filling the table is not timed.
Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

void BM_ExportarPlanilha(benchmark::State& state) {
  Ambiente& a = ambiente();
  orvane::reports::TConsulta consulta;
  for (auto _ : state) {
    const auto arquivo = consulta.ExportarPlanilha(a.relatorio());
    benchmark::DoNotOptimize(arquivo);
    std::filesystem::remove(arquivo);
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

// The floor: the same rows fetched and written cell by cell with libxlsxwriter.
void BM_BuscarEEscreverDireto(benchmark::State& state) {
  Ambiente& a = ambiente();
  const std::string sql = std::string(kSql).replace(std::string(kSql).find(":where"), 6, " ");
  const auto arquivo = a.pasta() / "direto.xlsx";
  for (auto _ : state) {
    lxw_workbook_options options{};
    // Streaming keeps only the current row in memory, so rows have to be written from top to
    // bottom; r only grows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(arquivo.c_str(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "exportar");
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    db::Transaction tr(a.conn(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    const auto& colunas = st.columns();
    for (std::size_t c = 0; c < colunas.size(); ++c)
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), colunas[c].name.c_str(), nullptr);
    lxw_row_t r = 1;
    while (st.fetch()) {
      for (std::size_t c = 0; c < colunas.size(); ++c) {
        const int i = static_cast<int>(c);
        // A null leaves its cell empty, and the other values of the row keep their columns.
        if (st.isNull(i)) continue;
        switch (colunas[c].type) {
          case db::FieldType::Text: worksheet_write_string(ws, r, static_cast<lxw_col_t>(c), st.asString(i).c_str(), nullptr); break;
          // A sheet stores a date as a number, so it needs the data format to show as one. The
          // time parts are zero, as the column holds only a day.
          case db::FieldType::Date: {
            const core::CivilDateTime t = std::get<core::Date>(st.value(i)).civil();
            lxw_datetime d{t.year, t.month, t.day, 0, 0, 0};
            worksheet_write_datetime(ws, r, static_cast<lxw_col_t>(c), &d, data);
            break;
          }
          // Integers, amounts and quantities alike go out as doubles, the one number type of a
          // sheet.
          default: worksheet_write_number(ws, r, static_cast<lxw_col_t>(c), st.asDouble(i), nullptr);
        }
      }
      ++r;
    }
    tr.commit();
    // Closing is what assembles the .xlsx and frees the workbook with its sheet and format, so it
    // belongs inside the timing and has to come before the remove.
    workbook_close(wb);
    std::filesystem::remove(arquivo);
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

}  // namespace

BENCHMARK(BM_ExportarPlanilha)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuscarEEscreverDireto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

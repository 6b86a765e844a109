// The invoicing report of the invoice query screen (355, "Analítico
// Faturamento": every item of every outgoing invoice of the period) over a
// month of 20,000 NF-e of 5 items (ORVANE_BENCH_NOTAS and ORVANE_BENCH_ITENS
// give other sizes), written as a PDF as the print form writes it, beside its
// floor measured in the same run: the report's own statement read whole with
// one plain query and the same PDF bytes written by a plain stream. Each
// reports what it added to the process's peak memory. Embedded, on a database
// made as the program makes a new one.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "bench/db/benchsupport.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/webdb.h"
#include "persistence/rotina/retornasql.h"
#include "reports/print/classe/print.h"
#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;

namespace {

// Read once at start-up and used both to fill the tables and to check the rows at the end; the
// defaults give 20,000 × 5 = 100,000 items.
const int kNotas = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_NOTAS", 20000);
const int kItens = orvane::bench::tamanhoDoAmbiente("ORVANE_BENCH_ITENS", 5);
constexpr int kProdutos = 500;
constexpr int kClientes = 200;
// Starts with "and" because it continues the condition of the stored statement. The report and the
// plain query both take this text, so they select the same invoices; dti and dtf of the request
// have to name the same month.
constexpr const char* kPeriodo = " and saida.dtemissao between '2026-01-01' and '2026-01-31'";

// Owns the folder, the database and the session for the whole run. The members stand in order of
// dependence: the folder is declared first and so destroyed last, after the connection to the file
// inside it, and the session, which is built on the connection, comes last.
class Ambiente {
 public:
  Ambiente() {
    db::ConnectionSettings s = orvane::bench::settingsFor(pasta_.path() / "vendas.fdb", false);
    orvane::app::criarBancoDados(s, orvane::bench::randomPassword(), false);
    conn_.open(s);
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_vendas", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    conn_.execute("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 901, '30 DIAS')");
    conn_.execute("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values "
                  "(1, 901, 'MERC', 'S', 'N')");
    conn_.execute("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')");
    std::vector<std::vector<db::Value>> clientes, produtos, notas, itens;
    for (int c = 1; c <= kClientes; ++c) clientes.push_back({c, "CLIENTE " + std::to_string(c)});
    for (int p = 1; p <= kProdutos; ++p) produtos.push_back({p, "PRODUTO DE VENDA " + std::to_string(p)});
    // The day is 1 + n % 28, so each date falls between 1 and 28 January and inside kPeriodo. Item
    // codes go on from one invoice to the next: with 5 items, invoice 2 starts at (2 - 1) × 5 + 0
    // + 1 = 6. Its quantities are 1, 2, 3, 4 and 1 at 25 each, a total of 275.
    for (int n = 1; n <= kNotas; ++n) {
      notas.push_back({n, n, core::Date::fromCivil(2026, 1, 1 + n % 28), 1 + n % kClientes});
      for (int i = 0; i < kItens; ++i)
        itens.push_back({(n - 1) * kItens + i + 1, n, 1 + (n * 7 + i) % kProdutos, 1 + i % 4,
                         core::Currency::fromUnits(25), core::Currency::fromUnits(25 * (1 + i % 4))});
    }
    // Customers and products go in before the invoices that name them, and invoices before their
    // items. The placeholders of a statement stand in the order of the values in each row.
    db::executeArray(conn_, "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :c, :n)", clientes);
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, cdunidade) values (1, :p, "
                     ":n, 901, 901)",
                     produtos);
    db::executeArray(conn_,
                     "insert into saida (cdempresa, cdsaida, nusaida, nustdocumento, nudocfiscalicms, tpentsai, "
                     "dtemissao, cdcliente, cdcondpagto) values (1, :c, :n, '00', '55', 'S', :d, :l, 901)",
                     notas);
    db::executeArray(conn_,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vlunitario, vltotal) "
                     "values (1, :i, :s, :p, :q, :u, :t)",
                     itens);
  }
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  db::Connection& conn() { return conn_; }
  const std::filesystem::path& pasta() const { return pasta_.path(); }

 private:
  BenchFolder pasta_{"vendas"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

// Filled and freed by the two callbacks in main; the benchmark dereferences it unchecked, so it
// can run only between them.
Ambiente* ambiente = nullptr;

double segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// The report's first statement as stored, the screen's condition at its marker.
std::string comandoDoRelatorio() {
  std::string sql = orvane::persistence::TGetSQL::getStr("select dsrelatorio from report where cdreport=355");
  const std::size_t fim = sql.find("+===+");
  if (fim != std::string::npos) sql.resize(fim);
  const std::size_t marca = sql.find(":WHERE");
  if (marca == std::string::npos) throw std::runtime_error("report 355 has no :WHERE marker");
  return sql.replace(marca, 6, kPeriodo);
}

// The same lines painted by hand on a PDF writer, read with the plain query:
// the page header with the columns' headings, each invoice's heading, its
// items' seven columns and its totals, at the layout's places (landscape A4,
// millimetres). What a PDF of these rows costs without the report engine.
double pintarADireto(db::Connection& c, const std::string& sql, const std::filesystem::path& arquivo) {
  const auto t = std::chrono::steady_clock::now();
  QPdfWriter w(QString::fromStdString(arquivo.string()));
  w.setResolution(600);
  w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                              QPageLayout::Millimeter));
  QPainter p(&w);
  const double k = 600 / 25.4;
  // Takes millimetres inside the margins and adds the 10 mm itself, so the usable area runs from 0
  // to 277 across and 0 to 190 down (A4 landscape, 297 × 210, less 20 each way).
  auto r = [k](double x, double y, double wd, double h) { return QRectF((10 + x) * k, (10 + y) * k, wd * k, h * k); };
  QFont normal("DejaVu Sans"), negrito("DejaVu Sans");
  normal.setPointSizeF(8);
  negrito.setPointSizeF(8);
  negrito.setBold(true);
  const double fim = 190;
  double y = 0;
  int pagina = 0;
  // The writer opens with a page, so newPage is skipped on the first call, when pagina is still 0.
  // The bold font is left set, so callers choose their own font after this may have run.
  const auto cabecalho = [&] {
    if (pagina++ > 0) w.newPage();
    p.setFont(negrito);
    p.drawText(r(0, 0, 277, 6), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EMPRESA"));
    p.drawText(r(0, 6, 227, 6), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Analítico Faturamento"));
    p.setFont(normal);
    p.drawText(r(227, 6, 50, 6), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1").arg(pagina));
    p.setFont(negrito);
    const char* const titulos[] = {"Código", "Produto", "Quantidade", "Unitário", "Valor", "IPI", "ICMS ST"};
    const double xs[] = {0, 22, 117, 147, 177, 209, 239}, ws[] = {22, 95, 30, 30, 32, 30, 30};
    for (int i = 0; i < 7; ++i)
      p.drawText(r(xs[i], 18, ws[i], 5), (i < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                 QString::fromUtf8(titulos[i]));
    p.drawLine(r(0, 23, 277, 0).topLeft(), r(0, 23, 277, 0).topRight());
    y = 24;
  };
  // To be called before drawing, as it can move y back to 24. With 166 mm free below the header, a
  // page takes at most 41 item lines of 4 mm (164).
  const auto espaco = [&](double h) {
    if (y + h > fim) cabecalho();
  };
  cabecalho();
  db::Query q(c);
  q.open(sql);
  std::string nota;
  double qt = 0, vl = 0;
  // Prints qt and vl as they stand, so it has to run before they are cleared for the next invoice.
  const auto rodape = [&] {
    espaco(6);
    p.setFont(negrito);
    p.drawText(r(0, y + 1, 117, 4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Total da nota"));
    p.drawText(r(117, y + 1, 30, 4), Qt::AlignRight | Qt::AlignVCenter, QString::number(qt, 'f', 3));
    p.drawText(r(177, y + 1, 32, 4), Qt::AlignRight | Qt::AlignVCenter, QString::number(vl, 'f', 2));
    y += 6;
  };
  for (q.first(); !q.eof(); q.next()) {
    const std::string cd = q.field("CDSAIDA").asString();
    // An empty nota means that no invoice is open yet, so the first row prints no totals. On a
    // later change the old invoice is closed before its sums are reset.
    if (cd != nota) {
      if (!nota.empty()) rodape();
      nota = cd;
      qt = vl = 0;
      espaco(6);
      p.setFont(negrito);
      p.drawText(r(0, y + 1, 277, 5), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString("Nota " + q.field("NUSAIDA").asString() + " de " +
                                        q.field("DTEMISSAO").asString() + " - " + q.field("NMCLIENTE").asString() +
                                        " - " + q.field("NMCONDPAGTO").asString()));
      y += 6;
    }
    espaco(4);
    p.setFont(normal);
    p.drawText(r(0, y, 22, 4), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(q.field("CDPRODUTO").asString()));
    p.drawText(r(22, y, 95, 4), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(q.field("NMPRODUTO").asString()));
    // Positions and widths repeat the last five columns of the header; a change in one place has
    // to be made in the other. The quantity gets three decimals, the amounts two.
    const double xs[] = {117, 147, 177, 209, 239}, ws[] = {30, 30, 32, 30, 30};
    const char* const campos[] = {"QTITEM", "VLUNITARIO", "VLTOTAL", "VLIPI", "VLICMSSUBTRIB"};
    for (int i = 0; i < 5; ++i)
      p.drawText(r(xs[i], y, ws[i], 4), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(q.field(campos[i]).asDouble(), 'f', i == 0 ? 3 : 2));
    qt += q.field("QTITEM").asDouble();
    vl += q.field("VLTOTAL").asDouble();
    y += 4;
  }
  // The last invoice has no following row to close it; with no rows at all there is nothing to
  // close.
  if (!nota.empty()) rodape();
  p.end();
  return segundos(t);
}

// The report as the print form writes it, then its floor; their times, ratio and peaks.
void BM_AnaliticoFaturamento(benchmark::State& state) {
  Ambiente& a = *ambiente;
  const std::string sql = comandoDoRelatorio();
  double relatorio = 0, leitura = 0, escrita = 0, pico = 0, picoPiso = 0, direto = 0, picoDireto = 0;
  std::size_t linhas = 0, bytes = 0;
  for (auto _ : state) {
    // The current memory is read before the peak is reset; the peak less this base is what the
    // report added.
    double base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    auto t = std::chrono::steady_clock::now();
    orvane::reports::TParamReport p;
    p.inicializar();
    p.cdreport = 355;
    p.dssaida = "pdf";
    p.sqlwhere = kPeriodo;
    p.dti = core::Date::fromCivil(2026, 1, 1);
    p.dtf = core::Date::fromCivil(2026, 1, 31);
    const std::filesystem::path pdf = orvane::reports::TfrmPrint::gerar_arquivo_relatorio(p);
    relatorio += segundos(t);
    pico = std::max(pico, orvane::bench::picoDeMemoriaMiB() - base);
    // Read back after the clock and the peak have been taken, so that it counts in neither.
    std::string conteudo;
    {
      std::ifstream in(pdf, std::ios::binary);
      conteudo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(pdf);
    bytes = conteudo.size();

    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    t = std::chrono::steady_clock::now();
    {
      db::Query q(a.conn());
      q.open(sql);
      std::size_t n = 0, tamanho = 0;
      // Each field is turned into text and its length added up, so the values are really fetched
      // and converted; DoNotOptimize keeps the sum from being dropped.
      for (q.first(); !q.eof(); q.next(), ++n)
        for (int c = 0; c < q.fieldCount(); ++c) tamanho += q.field(c).asString().size();
      benchmark::DoNotOptimize(tamanho);
      linhas = n;
    }
    leitura += segundos(t);
    const auto te = std::chrono::steady_clock::now();
    {
      // The block ends before the clock is read, so the stream's flush and close are part of the
      // write time.
      std::ofstream out(a.pasta() / "piso.pdf", std::ios::binary);
      out.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    }
    escrita += segundos(te);
    picoPiso = std::max(picoPiso, orvane::bench::picoDeMemoriaMiB() - base - static_cast<double>(bytes) / 1048576.0);
    std::filesystem::remove(a.pasta() / "piso.pdf");

    base = orvane::bench::memoriaAtualMiB();
    orvane::bench::zerarPicoDeMemoria();
    direto += pintarADireto(a.conn(), sql, a.pasta() / "direto.pdf");
    picoDireto = std::max(picoDireto, orvane::bench::picoDeMemoriaMiB() - base);
    std::filesystem::remove(a.pasta() / "direto.pdf");
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["relatorio_ms"] = relatorio * 1000 / it;
  state.counters["piso_ms"] = (leitura + escrita) * 1000 / it;
  state.counters["leitura_ms"] = leitura * 1000 / it;
  state.counters["razao"] = relatorio / (leitura + escrita);
  state.counters["direto_ms"] = direto * 1000 / it;
  state.counters["pico_direto_mb"] = picoDireto;
  state.counters["pico_mb"] = pico;
  state.counters["pico_piso_mb"] = picoPiso;
  state.counters["linhas"] = static_cast<double>(linhas);
  state.counters["pdf_mb"] = static_cast<double>(bytes) / 1048576.0;
  // Compares the rows of the plain query with the items inserted, multiplied as size_t so that
  // large sizes from the environment do not overflow an int.
  if (linhas != static_cast<std::size_t>(kNotas) * static_cast<std::size_t>(kItens))
    state.SkipWithError("the report's statement lost items");
}

}  // namespace

BENCHMARK(BM_AnaliticoFaturamento)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  // Has to be set before QGuiApplication picks its platform; a value already in the environment is
  // kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = new Ambiente; },
      [] {
        delete ambiente;
        ambiente = nullptr;
      });
}

// A 10-page master-detail report: 20 customers with 24 titles each, through the
// engine (template and fonts loaded once, outside the timing) and painted
// directly with QPainter on a QPdfWriter at the same places.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <unistd.h>

#include "platform/db/dataset.h"
#include "platform/report/engine.h"

namespace {

using namespace orvane;
using platform::db::FieldDef;
using platform::db::FieldType;
namespace report = platform::report;

// The page count follows from these two: a customer takes 7 + 24 × 5 = 127 mm, 20 of them 2,540
// mm, and the 261 mm of body on a page (20 to 281) hold them in ten pages. QPainterDireto has that
// ten written in as total, so a change here has to be carried over there.
constexpr int kClientes = 20;
constexpr int kTitulos = 24;

const char* kModelo = R"(page margins=10,10,10,10
band pageheader Cabecalho height=10
  text Empresa x=0 y=0 w=190 h=8 bold size=12 align=center value="EMPRESA MODELO LTDA"
band master Cliente data=Clientes height=7
  box Faixa x=0 y=0 w=190 h=7
  text Nome x=2 y=0 w=150 h=7 bold value="[Clientes.CDCLIENTE] - [Clientes.NMCLIENTE]"
band detail Titulo data=Titulos height=5
  text Numero x=10 y=0 w=40 h=5 value="[Titulos.NUTITULO]"
  text Valor x=60 y=0 w=30 h=5 align=right value="[Titulos.VLTITULO]"
  line Linha x=10 y=5 w=80 h=0
band pagefooter Rodape height=6
  text Paginas x=0 y=0 w=190 h=6 align=right value="Página [Page] de [TotalPages]"
)";

// The titles carry no customer key: the same 24 rows serve under each customer, so a walk over
// them has to start again at the first row for the next customer.
struct Dados {
  platform::db::Dataset clientes, titulos;
  Dados() {
    clientes.defineFields({FieldDef::of("CDCLIENTE", FieldType::Integer), FieldDef::text("NMCLIENTE", 60)});
    clientes.open();
    for (int i = 1; i <= kClientes; ++i) clientes.appendValues({std::int32_t{i}, "CLIENTE " + std::to_string(i)});
    titulos.defineFields({FieldDef::of("NUTITULO", FieldType::Integer), FieldDef::of("VLTITULO", FieldType::Numeric)});
    titulos.open();
    for (int i = 1; i <= kTitulos; ++i)
      titulos.appendValues({std::int32_t{1000 + i}, core::Currency::fromUnits(i * 10)});
  }
};

// The process id keeps two runs at the same time from writing over each other's file, as in
// motor-1234.pdf.
std::filesystem::path arquivo(const char* nome) {
  return std::filesystem::temp_directory_path() / (std::string(nome) + "-" + std::to_string(::getpid()) + ".pdf");
}

// Filling the datasets and parsing the template stay before the loop, so an iteration pays for
// binding, preparing the pages and writing the PDF. The names given to bind are the ones the
// template uses in data= and in its brackets, and have to change with them.
void Motor(benchmark::State& state) {
  Dados d;
  const report::Template t = report::Template::parse(kModelo);
  const auto file = arquivo("motor");
  int paginas = 0;
  for (auto _ : state) {
    report::Report r(t);
    r.bind("Clientes", d.clientes);
    r.bind("Titulos", d.titulos);
    report::Document doc = r.prepare();
    doc.writePdf(file, {});
    paginas = doc.pageCount();
  }
  state.counters["paginas"] = paginas;
  std::filesystem::remove(file);
}
BENCHMARK(Motor)->Unit(benchmark::kMillisecond);

// The same boxes, lines and texts at the same places, laid out by hand.
void QPainterDireto(benchmark::State& state) {
  Dados d;
  const auto file = arquivo("direto");
  QFont cab("DejaVu Sans"), negrito("DejaVu Sans"), normal("DejaVu Sans");
  cab.setPointSizeF(12);
  cab.setBold(true);
  negrito.setPointSizeF(9);
  negrito.setBold(true);
  normal.setPointSizeF(9);
  int paginas = 0;
  for (auto _ : state) {
    QPdfWriter w(QString::fromStdString(file.string()));
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
    QPainter p(&w);
    // Dots per millimetre, about 47.24 at 1,200 dpi. The page margins are zero, so r takes
    // millimetres from the paper's edge with the 10 mm margin already added: the template's x=2 is
    // 12 here.
    const double k = 1200 / 25.4;
    auto r = [k](double x, double y, double wd, double h) { return QRectF(x * k, y * k, wd * k, h * k); };
    double y = 0;
    int pagina = 0;
    const int total = 10;
    // Draws the footer of the page being left before newPage, since from then on the painter draws
    // on the new page. The first call finds pagina at 0 and skips this, because the writer already
    // starts with a page. y ends at 20: 10 of margin plus 10 of header band.
    auto novaPagina = [&] {
      if (pagina > 0) {
        p.setFont(normal);
        p.drawText(r(10, 281, 190, 6), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(pagina).arg(total));
        w.newPage();
      }
      ++pagina;
      p.setFont(cab);
      p.drawText(r(10, 10, 190, 8), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("EMPRESA MODELO LTDA"));
      y = 20;
    };
    novaPagina();
    for (d.clientes.first(); !d.clientes.eof(); d.clientes.next()) {
      // 281 is 297 less the 10 mm margin and the 6 mm footer. A band ending exactly there still
      // fits: the third customer's box runs from 274 to 281 and stays, and its first title goes to
      // page two.
      if (y + 7 > 281) novaPagina();
      p.setPen(QPen(Qt::black, 0.2 * k));
      p.drawRect(r(10, y, 190, 7));
      p.setFont(negrito);
      p.drawText(r(12, y, 150, 7), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(d.clientes.field(0).asString() + " - " + d.clientes.field(1).asString()));
      y += 7;
      for (d.titulos.first(); !d.titulos.eof(); d.titulos.next()) {
        if (y + 5 > 281) novaPagina();
        p.setFont(normal);
        p.drawText(r(20, y, 40, 5), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(d.titulos.field(0).asString()));
        p.drawText(r(70, y, 30, 5), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(d.titulos.field(1).asString()));
        p.drawLine(QPointF(20 * k, (y + 5) * k), QPointF(100 * k, (y + 5) * k));
        y += 5;
      }
    }
    // novaPagina draws a footer only when leaving a page, so the last page gets its own here.
    p.setFont(normal);
    p.drawText(r(10, 281, 190, 6), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(pagina).arg(total));
    p.end();
    paginas = pagina;
  }
  state.counters["paginas"] = paginas;
  std::filesystem::remove(file);
}
BENCHMARK(QPainterDireto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  report::GuiApplication app;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// DANFE PDFs of 10 and 100 items: through the print component (template and fonts
// loaded once, outside the timing; each run fills the datasets, lays out the sheets
// and writes the PDF), beside the same boxes and texts painted directly with QPainter
// on a QPdfWriter at the same places, in the same run.
// Run on demand: taskset -c 2 build/bench/report/bench_danfe
#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <unistd.h>

#include "platform/report/engine.h"
#include "platform/report/internal.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
namespace pf = orvane::printforms;
namespace tp = orvane::testprint;
using dfe::nfe::TNFe;

// The process id keeps two runs at the same time from writing to the same file.
std::filesystem::path arquivo(const char* nome) {
  return std::filesystem::temp_directory_path() / (std::string(nome) + "-" + std::to_string(::getpid()) + ".pdf");
}

// The argument is the number of items. One component object serves all iterations, so what it
// loaded in the first print is there for the timed ones.
void Motor(benchmark::State& state) {
  TNFe n;
  tp::preencher(n, static_cast<int>(state.range(0)));
  pf::TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  const auto file = arquivo("danfe-motor");
  danfe.NomeDocumento = file.string();
  danfe.ImprimirDANFEPDF(&n);  // the template parsed and the fonts loaded once
  for (auto _ : state) danfe.ImprimirDANFEPDF(&n);
  // Read from the pages of the last print; 0 if the component holds none.
  state.counters["folhas"] = danfe.Dados().Paginas() ? danfe.Dados().Paginas()->pageCount() : 0;
  std::filesystem::remove(file);
}
BENCHMARK(Motor)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The DANFE's boxes, lines and texts at the places of the template, laid out by hand.
struct Pintor {
  QPainter& p;
  // Device dots per millimetre. All places and sizes passed to the methods below are in
  // millimetres.
  double k;
  QFont rotulo, valor, negrito, titulo;
  // Adds a left margin of 6 mm and a top margin of 8 mm, then scales. At 1200 dpi k is about
  // 47.24, so a box at (0, 53) starts near dot (283, 2882). A content width of 198 leaves 6 mm at
  // the right of an A4 sheet.
  QRectF r(double x, double y, double w, double h) const { return QRectF((6 + x) * k, (8 + y) * k, w * k, h * k); }
  void caixa(double x, double y, double w, double h) {
    p.setPen(QPen(Qt::black, 0.2 * k));
    p.drawRect(r(x, y, w, h));
  }
  void texto(double x, double y, double w, double h, const std::string& s, const QFont& f, int flags) {
    p.setFont(f);
    p.drawText(r(x, y, w, h), flags, QString::fromStdString(s));
  }
  // Cells have a fixed height of 7 mm: the caption takes 0.2 to 2.8 and the value 2.8 to 6.8, both
  // 0.7 mm in from the sides. Pass a horizontal alignment alone in al, as the vertical one is
  // added here.
  void celula(double x, double y, double w, const std::string& cap, const std::string& v, int al = Qt::AlignLeft) {
    caixa(x, y, w, 7);
    texto(x + 0.7, y + 0.2, w - 1.4, 2.6, cap, rotulo, Qt::AlignLeft | Qt::AlignVCenter);
    texto(x + 0.7, y + 2.8, w - 1.4, 4, v, valor, al | Qt::AlignVCenter);
  }
};

void QPainterDireto(benchmark::State& state) {
  TNFe n;
  tp::preencher(n, static_cast<int>(state.range(0)));
  const auto file = arquivo("danfe-direto");
  QFont rotulo("DejaVu Sans"), valor("DejaVu Sans"), negrito("DejaVu Sans"), titulo("DejaVu Sans");
  rotulo.setPointSizeF(5);
  valor.setPointSizeF(7);
  negrito.setPointSizeF(8);
  negrito.setBold(true);
  titulo.setPointSizeF(12);
  titulo.setBold(true);
  // The bar shapes are computed once outside the timing; painting them is timed, on each sheet.
  const platform::report::BarcodeShape barras = platform::report::code128cShape(tp::chave(n));
  int folhas = 0;
  for (auto _ : state) {
    QPdfWriter w(QString::fromStdString(file.string()));
    // Must agree with the 1200 / 25.4 given to Pintor below, or the whole layout changes size on
    // the page.
    w.setResolution(1200);
    // Zero page margins put the origin at the paper's corner, so the offsets in Pintor::r are the
    // sole margins.
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
    QPainter painter(&w);
    Pintor p{painter, 1200 / 25.4, rotulo, valor, negrito, titulo};
    const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    const std::string numero = pf::FormatarNumeroDocumento(n.Ide.nNF);
    const double itensPorFolha1 = 26, itensPorFolha = 52;
    const int itens = static_cast<int>(n.Det.Count());
    // Rounds up the sheets after the first. With 10 items the total is 1; with 100 it is 1 + (74 +
    // 51) / 52, cut to 1 + 2 = 3. It is needed beforehand because the first header already prints
    // it.
    const int total = itens <= itensPorFolha1 ? 1 : 1 + static_cast<int>((itens - itensPorFolha1 + itensPorFolha - 1) / itensPorFolha);
    // The running vertical position in millimetres, shared by reference with both lambdas:
    // cabecalho resets it and colunas moves it on.
    double y = 0;
    auto cabecalho = [&](int folha) {
      // The receipt strip belongs to the first sheet. The space stays empty on later ones, so the
      // blocks below keep their places and y ends at 68 on all sheets.
      if (folha == 1) {
        p.caixa(0, 0, 198, 17);
        p.texto(1, 0.6, 155, 7, "RECEBEMOS DE " + n.Emit.xNome + " OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                "ELETRÔNICA INDICADA AO LADO.", rotulo, L | Qt::TextWordWrap);
        p.texto(158, 7, 40, 4, "Nº " + numero, negrito, C);
      }
      p.caixa(0, 20, 82, 33);
      p.texto(24, 21, 57, 9, n.Emit.xNome, negrito, C | Qt::TextWordWrap);
      p.texto(24, 30.5, 57, 22, n.Emit.EnderEmit.xLgr + ", " + n.Emit.EnderEmit.nro + " - " + n.Emit.EnderEmit.xBairro,
              rotulo, C | Qt::TextWordWrap);
      p.caixa(82, 20, 34, 33);
      p.texto(82, 21, 34, 5, "DANFE", titulo, C);
      p.texto(82, 40, 34, 4, "Nº " + numero, negrito, C);
      p.texto(82, 48, 34, 4, "FOLHA " + std::to_string(folha) + "/" + std::to_string(total), valor, C);
      p.caixa(116, 20, 82, 33);
      // Stretches the bar shape from its own units to 76 by 11 mm. Starting at 119, it leaves 3 mm
      // on both sides of the box from 116 to 198.
      const double sx = 76 / barras.width, sy = 11 / barras.height;
      for (const auto& b : barras.rects) painter.fillRect(p.r(119 + b.x * sx, 21 + b.y * sy, b.w * sx, b.h * sy), Qt::black);
      p.texto(116, 36, 82, 4, pf::FormatarChaveAcesso(n.infNFe.ID), negrito, C);
      p.celula(0, 53, 116, "NATUREZA DA OPERAÇÃO", n.Ide.natOp);
      p.celula(116, 53, 82, "PROTOCOLO DE AUTORIZAÇÃO DE USO", n.procNFe.nProt, C);
      p.celula(0, 60, 66, "INSCRIÇÃO ESTADUAL", n.Emit.IE);
      p.celula(66, 60, 66, "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", n.Emit.IEST);
      p.celula(132, 60, 66, "CNPJ / CPF", pf::FormatarCNPJouCPF(n.Emit.CNPJCPF));
      y = 68;
    };
    auto valor2 = [](core::Currency c) { return pf::FormatarValor(c); };
    int folha = 1;
    cabecalho(folha);
    p.celula(0, y + 3, 122, "NOME / RAZÃO SOCIAL", n.Dest.xNome);
    p.celula(122, y + 3, 42, "CNPJ / CPF", pf::FormatarCNPJouCPF(n.Dest.CNPJCPF));
    p.celula(164, y + 3, 34, "DATA DA EMISSÃO", pf::FormatarData(n.Ide.dEmi), C);
    p.celula(0, y + 10, 90, "ENDEREÇO", n.Dest.EnderDest.xLgr);
    p.celula(90, y + 10, 50, "BAIRRO / DISTRITO", n.Dest.EnderDest.xBairro);
    p.celula(140, y + 10, 24, "CEP", pf::FormatarCEP(n.Dest.EnderDest.CEP));
    p.celula(164, y + 10, 34, "DATA DA SAÍDA/ENTRADA", pf::FormatarData(n.Ide.dSaiEnt), C);
    p.celula(0, y + 17, 70, "MUNICÍPIO", pf::NormalizarMunicipio(n.Dest.EnderDest.xMun));
    p.celula(70, y + 17, 10, "UF", n.Dest.EnderDest.UF);
    p.celula(80, y + 17, 35, "FONE / FAX", pf::FormatarFone(n.Dest.EnderDest.fone));
    p.celula(115, y + 17, 49, "INSCRIÇÃO ESTADUAL", n.Dest.IE);
    p.celula(164, y + 17, 34, "HORA DA SAÍDA/ENTRADA", "11:00:00", C);
    y += 26;
    const auto& t = n.Total.ICMSTot;
    const core::Currency tot[16] = {t.vBC, t.vICMS, t.vBCST, t.vST, t.vII, t.vFCP, t.vICMSDeson, t.vProd,
                                    t.vFrete, t.vSeg, t.vDesc, t.vOutro, t.vIPI, t.vPIS, t.vTotTrib, t.vNF};
    // Two rows of eight cells, 8 * 24.75 = 198 mm wide. Index 9, for example, falls in column 1 of
    // the second row, at x 24.75 and y + 10.
    for (int i = 0; i < 16; ++i) p.celula((i % 8) * 24.75, y + 3 + (i / 8) * 7, 24.75, "VALOR", valor2(tot[i]), R);
    y += 18;
    for (int i = 0; i < 6; ++i) p.celula(i * 33, y + 3, 33, "TRANSPORTADOR", i == 1 ? "9 - SEM FRETE" : "");
    for (int i = 0; i < 4; ++i) p.celula(i * 49.5, y + 10, 49.5, "ENDEREÇO", "");
    y += 17;
    // The widths add up to the full 198 mm, and their order is that of the texts in vs below. A
    // changed column needs both arrays and the loop bound of 14.
    const double larg[14] = {18, 52, 12, 9, 8, 8, 14, 14, 14, 13, 12, 11, 7, 6};
    auto colunas = [&] {
      double x = 0;
      for (double wd : larg) {
        p.caixa(x, y + 3, wd, 7);
        p.texto(x + 0.3, y + 3.3, wd - 0.6, 6.4, "COLUNA", rotulo, C | Qt::TextWordWrap);
        x += wd;
      }
      y += 10;
    };
    colunas();
    for (int i = 0; i < itens; ++i) {
      // Breaks before a row that would pass 277 mm, or 285 mm from the paper's top edge. On a
      // later sheet the rows start at 78, so 52 of them fit.
      if (y + 3.8 > 277) {
        painter.setFont(rotulo);
        w.newPage();
        // The order matters: the header resets y to 68 on the new page, and the column titles are
        // then placed from that value.
        cabecalho(++folha);
        colunas();
      }
      const auto& d = n.Det[static_cast<std::size_t>(i)];
      const std::string vs[14] = {d.Prod.cProd, d.Prod.xProd, d.Prod.NCM, "000", d.Prod.CFOP, d.Prod.uCom,
                                  pf::FormatarValor(d.Prod.qCom), pf::FormatarValor(d.Prod.vUnCom), valor2(d.Prod.vProd),
                                  valor2(d.Imposto.ICMS.vBC), valor2(d.Imposto.ICMS.vICMS), valor2(d.Imposto.IPI.vIPI),
                                  valor2(d.Imposto.ICMS.pICMS), valor2(d.Imposto.IPI.pIPI)};
      double x = 0;
      for (int c = 0; c < 14; ++c) {
        // The first two columns, code and description, are aligned left and the others right.
        p.texto(x + 0.4, y + 0.3, larg[c] - 0.8, 3.2, vs[c], rotulo, (c < 2 ? L : R) | Qt::AlignTop);
        x += larg[c];
      }
      painter.setPen(QPen(Qt::black, 0.1 * p.k));
      painter.drawLine(p.r(0, y, 198, 0).topLeft(), p.r(0, y, 198, 0).topRight());
      y += 3.8;
    }
    for (int i = 0; i < 4; ++i) p.celula(i * 49.5, y + 3, 49.5, "ISSQN", "0,00", R);
    p.caixa(0, y + 14, 140, 25);
    p.caixa(140, y + 14, 58, 25);
    // Finishes the PDF inside the timed loop, while the writer still exists, so completing the
    // file counts as it does for the print component.
    painter.end();
    // folha is local to the iteration, so it is copied out for the counter.
    folhas = folha;
  }
  state.counters["folhas"] = folhas;
  std::filesystem::remove(file);
}
BENCHMARK(QPainterDireto)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt's fonts and painting need a GUI application object, so it is created before any benchmark
  // runs and lives until main returns.
  platform::report::GuiApplication app;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

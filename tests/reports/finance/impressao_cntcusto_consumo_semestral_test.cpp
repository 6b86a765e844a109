// The consumption by cost centre of the goods-receipt query (300-302): month
// columns of a window that crosses a year end in time order, the two orders of
// supplier and product, averages over the window's month count, receipts
// outside the window left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/cntcusto_consumo_semestral.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

namespace db = platform::db;

// Seeds one cost centre with three receipts, has the consumption report pivot them into month
// columns and compares the single resulting row, first as a dataset and then as the text of a
// printed page. The tests share the seed and vary the start date, the month count and the
// condition, so a quantity or date changed there moves the expected totals of them all. The last
// test goes through the print form instead of calling Gerar, with a previewer that turns the page
// into text.
class ConsumoCentroCusto : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // The receipts carry quantities 10, 2 and 99. The 99 dwarfs the others, so a window one month
    // too long from November shows at once in the total: 111 instead of 12.
    script(
        "insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 1, 'MATERIAIS');"
        "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo) values (1, 1, 'PAPEL', 1);"
        "insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '01', 'ADMINISTRATIVO');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'PAPELARIA');"
        "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida, vltotal) values (1, 1, 7, '2023-11-10', 100);"
        "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida, vltotal) values (1, 2, 7, '2024-04-05', 60);"
        "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida, vltotal) values (1, 3, 7, '2024-05-02', 999);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcntcusto, qtitem, vlunitario, vltotal) "
        "values (1, 1, 1, 1, 1, 10, 10, 100);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcntcusto, qtitem, vlunitario, vltotal) "
        "values (1, 2, 2, 1, 1, 2, 30, 60);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcntcusto, qtitem, vlunitario, vltotal) "
        "values (1, 3, 3, 1, 1, 99, 10, 999)");
  }
  // A null comes out as a dash, which keeps a month without receipts apart from one that sums to
  // zero. Names and dsano are read as text, the rest as currency, whose text drops trailing zeros.
  static std::string campo(db::Dataset& m, const std::string& c) {
    const db::Field f = m.field(c);
    if (f.isNull()) return "-";
    return c.rfind("nm", 0) == 0 || c == "dsano" ? f.asString() : f.asCurrency().toString();
  }
};

TEST_F(ConsumoCentroCusto, SixMonthsFromNovemberToAprilInTimeOrderWithAveragesOverSix) {
  db::Dataset m;
  reports::TReportCntcustoConsumoSemestral::Gerar(m, 6, "where entrada.cdempresa=1", core::Date::fromCivil(2023, 11, 1));
  ASSERT_EQ(m.recordCount(), 1);
  m.first();
  std::vector<std::string> colunas;
  // Columns are numbered by their place in the window, not by calendar month: 1 is November and 6
  // is April.
  for (int i = 1; i <= 6; ++i)
    colunas.push_back(campo(m, "nmmes" + std::to_string(i)) + " " + campo(m, "qtitem" + std::to_string(i)) + " " +
                      campo(m, "vltotal" + std::to_string(i)));
  EXPECT_EQ(colunas, (std::vector<std::string>{"novembro 10 100", "dezembro - -", "janeiro - -", "fevereiro - -",
                                               "março - -", "abril 2 60"}));
  EXPECT_EQ(campo(m, "nmfornecedor") + " / " + campo(m, "nmproduto"), "PAPELARIA / PAPEL");
  EXPECT_EQ(campo(m, "qttotal"), "12");
  EXPECT_EQ(campo(m, "vltotal"), "160");
  // 12 / 6 gives 2; dividing by the two months that have receipts would give 6.
  EXPECT_EQ(campo(m, "qtmedia"), "2");
  EXPECT_EQ(campo(m, "vlmedia"), "26.6667");
  // The window ends in 2024, but the year shown is that of its first month.
  EXPECT_EQ(campo(m, "dsano"), "2023");
}

TEST_F(ConsumoCentroCusto, TheLayoutValueGivesTheMonthCountAndTheOrderOfTheNames) {
  struct Caso {
    // One number carries both choices: 3, 4 and 6 put the supplier first, while 13 and 16 are the
    // three and six month layouts with the product first.
    int vlinteger;
    int colunas;
    std::string nomes;  // nmfornecedor / nmproduto
  };
  for (const Caso& c : {Caso{3, 3, "PAPELARIA / PAPEL"}, Caso{13, 3, "PAPEL / PAPELARIA"}, Caso{4, 4, "PAPELARIA / PAPEL"},
                        Caso{16, 6, "PAPEL / PAPELARIA"}}) {
    db::Dataset m;
    // The start falls mid-month but whole calendar months count: three from 15 February end with
    // April, so 2 May stays out.
    reports::TReportCntcustoConsumoSemestral::Gerar(m, c.vlinteger, "", core::Date::fromCivil(2024, 2, 15));
    // A column past the month count is absent from the dataset, not merely null.
    EXPECT_EQ(m.hasField("nmmes4"), c.colunas > 3) << c.vlinteger;
    EXPECT_EQ(m.hasField("nmmes6"), c.colunas > 4) << c.vlinteger;
    ASSERT_EQ(m.recordCount(), 1) << c.vlinteger;
    m.first();
    EXPECT_EQ(campo(m, "nmfornecedor") + " / " + campo(m, "nmproduto"), c.nomes) << c.vlinteger;
    // Only April falls in the window of three months from February (and of four, six: May too).
    const std::string total = c.colunas == 3 ? "2" : "101";
    EXPECT_EQ(campo(m, "qttotal"), total) << c.vlinteger;
  }
}

struct PaginaConsumo : platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  // The text is read back from the PDF just written, so arquivo must be set before the print.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = pdfText(arquivo);
  }
};

TEST_F(ConsumoCentroCusto, TheSemesterPrintsItsMonthsAndTheProductRow) {
  reports::registrarRelatoriosFinanceiros();
  PaginaConsumo previa;
  previa.arquivo = pasta / "consumo.pdf";
  // This registers a pointer to a local, so it is cleared again before the test returns.
  platform::report::setPreviewer(&previa);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 300;
  p.vlinteger = 6;
  p.sqlwhere = "where entrada.cdempresa=1";
  // Despite its name, this is text shown on the page.
  p.sqlwhere2 = "Compra Centro Custo Semestral";
  p.dti = core::Date::fromCivil(2023, 11, 1);
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  platform::report::setPreviewer(nullptr);
  const std::string& t = previa.texto;
  for (const char* v : {"Compras por Centro de Custo Semestral - 2023", "Compra Centro Custo Semestral", "novembro",
                        "abril", "ADMINISTRATIVO - MATERIAIS", "PAPELARIA / PAPEL", "Valor total: 160,00"})
    EXPECT_NE(t.find(v), std::string::npos) << v << "\n" << t;
}

}  // namespace
}  // namespace orvane::reportstest

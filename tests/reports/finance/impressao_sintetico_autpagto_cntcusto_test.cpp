// The payables by cost centre (349) on a seeded company with a second company
// beside it: payables charged to one cost centre, apportioned ones split by
// their lines, those of a goods receipt by the share of its items, receipts
// without total left out, and the printed page with its cost-centre totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/finance/impressao/sintetico_autpagto_cntcusto.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

namespace db = platform::db;

// Runs the cost-centre report two ways over one seeded database: straight into a dataset, whose
// rows are compared as text, and through the print form, whose page is read back from a PDF. This
// previewer stands in for the screen: the engine hands it the finished document and it keeps the
// page's text for the test. The seed is laid down anew before each test, so the figures expected
// in both tests come from the same payables and must change together with it.
struct PaginaCentro : platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  // The file has to be written before its text can be read, and the path must have been set by the
  // test beforehand. If nothing calls this, the text stays empty and the searches in it fail.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = pdfText(arquivo);
  }
};

class SinteticoCentroCusto : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // The finance reports are registered before a test asks for one by its code, as the print test
    // does with 349.
    reports::registrarRelatoriosFinanceiros();
    // Codes repeat across companies on purpose: cost centre 1 and supplier code 7 also appear on
    // company 2's records. A join that matched the code without the company would bring in DA
    // OUTRA or the 5000 payable and break the expected rows.
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "update empresa set nmempresa='MATRIZ' where cdempresa=1;"
        "insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '01', 'ADMINISTRATIVO');"
        "insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 2, '02', 'PRODUCAO');"
        "insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (2, 1, '01', 'DA OUTRA');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'FORNECEDOR A');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 8, 'FORNECEDOR B');"
        // Charged to one cost centre.
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdcntcusto, borateio, vlautpagto, "
        "vlsaldo) values (1, 1, 'P1', 7, 1, 'N', 100, 100);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdcntcusto, vlautpagto, vlsaldo) "
        "values (2, 9, 'OUTRA', 7, 1, 5000, 5000);"
        // Apportioned 60/40.
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, borateio, vlautpagto, vlsaldo) values "
        "(1, 2, 'P2', 8, 'S', 1000, 500);"
        "insert into rateio (cdempresa, cdrateio, cdautpagto, cdcntcusto, vlrateio) values (1, 1, 2, 1, 600);"
        "insert into rateio (cdempresa, cdrateio, cdautpagto, cdcntcusto, vlrateio) values (1, 2, 2, 2, 400);"
        // A receipt of 200.00: 150.00 of items to one cost centre, 50.00 to the other; two payables.
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, vltotal) values (1, 1, '55', 7, 200);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdcntcusto, vltotal) values (1, 1, 1, 1, 150);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdcntcusto, vltotal) values (1, 2, 1, 2, 50);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto, vlsaldo) "
        "values (1, 3, 'P3', 7, 1, 120, 120);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto, vlsaldo) "
        "values (1, 4, 'P4', 7, 1, 80, 0);"
        // A receipt without total.
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, vltotal) values (1, 2, '56', 7, 0);"
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdcntcusto, vltotal) values (1, 3, 2, 1, 0);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto, vlsaldo) "
        "values (1, 5, 'P5', 7, 2, 10, 10)");
    // Part of two of them already paid.
    testkit::comMarcaDeSaldos(conn,
                              "update autpagto set vlsaldo=500 where cdautpagto=2;"
                              "update autpagto set vlsaldo=0 where cdautpagto=4");
  }
  // "cost-centre number value balance receipt" of each row, sorted.
  static std::vector<std::string> linhas(db::Dataset& m) {
    // Each row becomes one line of text, so a whole result can be compared at once. A payable
    // without a receipt shows "-" in the last place, which tells it apart from one whose receipt
    // number is empty.
    std::vector<std::string> r;
    for (m.first(); !m.eof(); m.next())
      r.push_back(m.field("nmcntcusto").asString() + " " + m.field("nuautpagto").asString() + " " +
                  m.field("vlautpagto").asCurrency().toString() + " " + m.field("vlsaldo").asCurrency().toString() +
                  " " + (m.field("nuentrada").isNull() ? "-" : m.field("nuentrada").asString()));
    // Sorting makes the comparison independent of the order in which the report delivers its rows,
    // so that order is not tested here.
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(SinteticoCentroCusto, EachPayableGoesUnderItsCostCentresByTheirShares) {
  db::Dataset m;
  reports::TReportSinteticoAutpagtoCntcusto::Gerar(m, "", "");
  // The balance is split by the same share as the value. P2 owes 500 of 1000 and gives 600/1000 of
  // it to the first centre, so 300, and 200 to the second. P3 follows its receipt: 120 x 150/200 =
  // 90 and 120 x 50/200 = 30. P4 is paid, so its shares of 60 and 20 carry a balance of 0. P5 is
  // absent because its receipt totals zero.
  EXPECT_EQ(linhas(m), (std::vector<std::string>{"01-ADMINISTRATIVO P1 100 100 -", "01-ADMINISTRATIVO P2 600 300 -",
                                                 "01-ADMINISTRATIVO P3 90 90 55", "01-ADMINISTRATIVO P4 60 0 55",
                                                 "02-PRODUCAO P2 400 200 -", "02-PRODUCAO P3 30 30 55",
                                                 "02-PRODUCAO P4 20 0 55"}));
  // The screen's condition on the payables applies to all three sources.
  reports::TReportSinteticoAutpagtoCntcusto::Gerar(m, " and autpagto.cdfornecedor in (8)", "");
  // Only P2 belongs to supplier 8. The same dataset is passed again, so this also shows that a new
  // run replaces the earlier rows instead of adding to them.
  EXPECT_EQ(linhas(m), (std::vector<std::string>{"01-ADMINISTRATIVO P2 600 300 -", "02-PRODUCAO P2 400 200 -"}));
  // A condition on the receipts.
  reports::TReportSinteticoAutpagtoCntcusto::Gerar(m, " and autpagto.cdentrada is not null",
                                                   "where entrada.nuentrada<>'55'");
  // The first condition drops P1 and P2, which have no receipt, and the second drops P3 and P4,
  // which belong to receipt 55. That leaves P5 alone, so the empty result comes from its receipt
  // having no total to divide by.
  EXPECT_TRUE(m.isEmpty());
}

TEST_F(SinteticoCentroCusto, ThePrintedPageTotalsEachCostCentre) {
  PaginaCentro previa;
  previa.arquivo = pasta / "centro.pdf";
  // The engine is given the address of a local object, so it has to be taken back before the test
  // ends. The print is checked with EXPECT and not ASSERT so that a false result still reaches
  // that reset.
  platform::report::setPreviewer(&previa);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 349;
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  platform::report::setPreviewer(nullptr);
  const std::string& t = previa.texto;
  EXPECT_NE(t.find("Sintético Centro Custo"), std::string::npos) << t;
  // The first centre adds 100 + 600 + 90 + 60 = 850 and the second 400 + 30 + 20 = 450, which make
  // the 1.300 of the general total. These are the payables' values, not their balances.
  EXPECT_NE(t.find("Total do centro de custo: 850,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total do centro de custo: 450,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total geral: 1.300,00"), std::string::npos) << t;
}

}  // namespace
}  // namespace orvane::reportstest

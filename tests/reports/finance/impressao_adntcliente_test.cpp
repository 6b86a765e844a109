// The customer-advance reports on a seeded company with a second company
// beside it: the card of one customer's advances (304) with its running
// balance, the daily balance of the history (305) and the position at a
// date (307), and the card's printed page read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/adntcliente_ficha_saldo.h"
#include "reports/finance/impressao/adntcliente_saldo.h"
#include "reports/finance/impressao/adntcliente_saldo_diario.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
namespace db = platform::db;

Date diaAdnt(int d) { return Date::fromCivil(2024, 3, d); }

// The fields named, of each row, joined by blanks.
std::vector<std::string> linhasAdnt(db::Dataset& m, const std::vector<const char*>& campos) {
  // The walk starts at the first row and leaves the dataset at its end, so a caller must call
  // first() before reading fields again.
  std::vector<std::string> r;
  for (m.first(); !m.eof(); m.next()) {
    std::string l;
    for (const char* c : campos) {
      const db::Field f = m.field(c);
      // Null shows as "-", which keeps it apart from a stored 0 or an empty text in the expected
      // rows.
      std::string v = f.isNull() ? "-" : f.asString();
      // The prefix of the field's name picks the format: "dt" gives a date as displayed and "vl" a
      // currency value, where 500.00 reads "500". Other fields stay as asString gives them.
      if (!f.isNull() && std::string(c).rfind("dt", 0) == 0) v = core::displayDate(f.asDate());
      if (!f.isNull() && std::string(c).rfind("vl", 0) == 0) v = f.asCurrency().toString();
      l += (l.empty() ? "" : " ") + v;
    }
    r.push_back(l);
  }
  return r;
}

struct PaginaAdnt : platform::report::Previewer {
  // Holds only the latest page: each preview overwrites the file and this text, so one previewer
  // can serve several reports in a row.
  std::string texto;
  std::filesystem::path arquivo;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = pdfText(arquivo);
  }
};

// The seed holds two separate sets of data. The balance history (hadntcliente) feeds the daily
// balance and the position, while the advances with their settlements, bank move and receivable
// feed the card. Customer code 10 exists in both companies with different names and balances, so a
// report that ignored the company would show "ALFA DA OUTRA" or the 999.
class Adiantamentos : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosFinanceiros();
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 10, 'ALFA', 'ALFA LTDA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 20, 'BETA', 'BETA SA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 30, 'GAMA', 'GAMA ME');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (2, 10, 'ALFA', 'ALFA DA OUTRA');"
        // The history of the balances: two customers with the same balance on the 2nd; on the
        // 3rd one goes down by what the other goes up.
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 20, '2024-02-20', 40);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 30, '2024-03-01', 70);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 10, '2024-03-02', 100);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 20, '2024-03-02', 100);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 10, '2024-03-03', 0);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 20, '2024-03-03', 200);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 20, '2024-03-04', 50);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (1, 30, '2024-03-05', 0);"
        "insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (2, 10, '2024-03-04', 999)");
    // Advance 1 has two settlements: one tied to the bank move that brought the 500 in, the other
    // to the receivable that used 200 of it. That leaves the 300 stored as its balance.
    testkit::comMarcaDeSaldos(
        conn,
        // Advance 1: 500.00 in through bank move 1, 200.00 of it settling receivable DP5.
        "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, dtemissao, vladntcliente, vlsaldo, vlutilizado) "
        "values (1, 1, 10, '2024-03-01', 500, 300, 200);"
        // Advance 2 not settled yet; advance 3 without balance nor use.
        "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, dtemissao, vladntcliente, vlsaldo, vlutilizado) "
        "values (1, 2, 10, '2024-03-06', 80, 80, 0);"
        "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, dtemissao, vladntcliente, vlsaldo, vlutilizado) "
        "values (1, 3, 10, '2024-03-07', 0, 0, 0);"
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
        "(1, 1, 1, 'C', '2024-03-01', 500);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, 5, 'DP5', 10, 200);"
        "insert into baixa (cdempresa, cdbaixa, cdadntcliente, cdmovbancario, dtbaixa, vlliquido) values "
        "(1, 1, 1, 1, '2024-03-01', 500);"
        "insert into baixa (cdempresa, cdbaixa, cdadntcliente, cdduplicata, dtbaixa, vlliquido) values "
        "(1, 2, 1, 5, '2024-03-05', 200)");
  }
};

TEST_F(Adiantamentos, TheCardRunsTheBalanceThroughTheMovesInAndTheReceivablesSettled) {
  db::Dataset m;
  // Advance 2 comes first, with its settlement fields at zero. Advance 1 follows with 500 in, then
  // 200 used, so the balance runs 500 and 300; its own value is null on the second row, so the 500
  // is not repeated. Advance 3, with neither balance nor use, gives no row.
  reports::TReportAdntclienteFichaSaldo::Gerar(m, 10);
  // The unsettled advance adds nothing and carries 0 codes and the date 0.
  EXPECT_EQ(linhasAdnt(m, {"cdadntcliente", "cdbaixa", "cdmovbancario", "nuduplicata", "dtbaixa", "vladntcliente",
                           "vllancamento", "vlliquido", "vlsaldo"}),
            (std::vector<std::string>{"2 0 0 - 30/12/1899 80 0 - 0", "1 1 1 - 01/03/2024 500 500 - 500",
                                      "1 2 0 DP5 05/03/2024 - - 200 300"}));
  // linhasAdnt left the dataset past the last row.
  m.first();
  EXPECT_EQ(m.field("nmreport").asString(), "Ficha de Saldo de Adiantamento de Cliente");
  EXPECT_EQ(m.field("rzsocial").asString(), "ALFA LTDA");

  // Customer 20 has balances in the history but no advance, and the card is built from the
  // advances. The dataset still holds customer 10's rows before this call, so the empty result
  // also shows that Gerar replaces them.
  reports::TReportAdntclienteFichaSaldo::Gerar(m, 20);
  EXPECT_TRUE(m.isEmpty());
}

TEST_F(Adiantamentos, TheDailyBalancePrintsOnlyTheDaysTheTotalChanges) {
  db::Dataset m;
  // Each customer's latest balance counts, the one before the period too; equal balances
  // of two customers both count; the other company's history is left out.
  reports::TReportAdntclienteSaldoDiario::Gerar(m, diaAdnt(1), diaAdnt(5));
  // The total of day 1 is 40 + 70 = 110, the 40 being a balance of February. Day 2 gives 100 + 100
  // + 70 = 270, and day 3 gives 0 + 200 + 70, again 270, so it has no row. Day 4 gives 50 + 70 =
  // 120 and day 5 only the 50. The dti of each row is its own day, while dtf stays the end of the
  // period.
  EXPECT_EQ(linhasAdnt(m, {"dtsaldo", "vlsaldo", "dti", "dtf"}),
            (std::vector<std::string>{"01/03/2024 110 01/03/2024 05/03/2024", "02/03/2024 270 02/03/2024 05/03/2024",
                                      "04/03/2024 120 04/03/2024 05/03/2024", "05/03/2024 50 05/03/2024 05/03/2024"}));
  // Customer 20 still has a balance of 50 at this time, but no history row falls in the period, so
  // no day is printed.
  reports::TReportAdntclienteSaldoDiario::Gerar(m, diaAdnt(10), diaAdnt(20));
  EXPECT_TRUE(m.isEmpty()) << "a period without history";
  reports::TReportAdntclienteSaldoDiario::Gerar(m, diaAdnt(5), diaAdnt(1));
  EXPECT_TRUE(m.isEmpty()) << "a reversed period";
}

TEST_F(Adiantamentos, ThePositionListsThePositiveLatestBalancesByCustomer) {
  db::Dataset m;
  reports::TReportAdntclienteSaldo::Gerar(m, diaAdnt(3));
  // On the 3rd customer 10 is down to 0 and drops out. Customer 30's balance dates from the 1st,
  // yet dtsaldo shows the date asked for, not the date of the history row.
  EXPECT_EQ(linhasAdnt(m, {"cdcliente", "rzsocial", "vlsaldo", "dtsaldo"}),
            (std::vector<std::string>{"20 BETA SA 200 03/03/2024", "30 GAMA ME 70 03/03/2024"}));
  reports::TReportAdntclienteSaldo::Gerar(m, diaAdnt(5));
  // Customer 30 reached 0 on the 5th; customer 20 keeps the 50 of the 4th.
  EXPECT_EQ(linhasAdnt(m, {"cdcliente", "vlsaldo"}), (std::vector<std::string>{"20 50"}));
}

TEST_F(Adiantamentos, ThePrintedPagesOfTheCardTheDailyBalanceAndThePosition) {
  PaginaAdnt previa;
  previa.arquivo = pasta / "ficha.pdf";
  // One previewer serves all the prints of this test and is cleared at the end, before the local
  // it points to goes away.
  platform::report::setPreviewer(&previa);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 304;
  // For this report sqlwhere carries the customer's code alone, not a where clause.
  p.sqlwhere = "10";
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  EXPECT_NE(previa.texto.find("Ficha de Saldo de Adiantamento de Cliente"), std::string::npos) << previa.texto;
  EXPECT_NE(previa.texto.find("DP5"), std::string::npos) << previa.texto;
  EXPECT_NE(previa.texto.find("300,00"), std::string::npos) << previa.texto;
  // Text that is more than a code is refused as a whole, with the full text in the message; it is
  // not cut down to the leading 10.
  p.sqlwhere = "10 or 1=1";
  EXPECT_EQ(recusa([&] { reports::TfrmPrint::print(p); }), "Cliente \"10 or 1=1\" inválido.");

  // The daily balance and the position of the bank-movement query, from the request's dates.
  p.sqlwhere.clear();
  p.cdreport = 305;
  p.dti = diaAdnt(1);
  p.dtf = diaAdnt(5);
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  EXPECT_NE(previa.texto.find("Adiantamento Cliente - Saldo Diário"), std::string::npos) << previa.texto;
  // The total of 2 March, 100 + 100 + 70.
  EXPECT_NE(previa.texto.find("270,00"), std::string::npos) << previa.texto;
  p.cdreport = 307;
  p.dti = diaAdnt(3);
  // The position needs a single date, taken from dti; dtf is emptied so that the end of the
  // previous request does not stay behind.
  p.dtf = {};
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  EXPECT_NE(previa.texto.find("BETA SA"), std::string::npos) << previa.texto;
  // The position on the 3rd adds BETA's 200 and GAMA's 70.
  EXPECT_NE(previa.texto.find("Total: 270,00"), std::string::npos) << previa.texto;
  platform::report::setPreviewer(nullptr);
}

}  // namespace
}  // namespace orvane::reportstest

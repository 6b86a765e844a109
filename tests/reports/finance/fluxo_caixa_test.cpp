// The day-by-day cash flows of the bank-movement query on a seeded company
// with a second company beside it: the tracks and running balances of each
// report, the accounts left out of the flow, the companies counted, today's
// split of the realised flow, and the printed page read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/finance/impressao/fluxo_caixa.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
namespace fc = reports::fluxocaixa;

// Days are given by number alone, all in March 2024, so the seeded balances of 28 February lie
// before each period asked for.
Date diaFluxo(int d) { return Date::fromCivil(2024, 3, d); }

// What the preview shows, as text.
struct PaginaFluxo : platform::report::Previewer {
  std::string texto;
  // The test must set this path before printing: the page is written here and then read back from
  // the same file.
  std::filesystem::path arquivo;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = pdfText(arquivo);
  }
};

// Company 1 has account 1 inside the cash flow and account 3 outside it; company 2 has an account
// and a receivable of its own, with much larger values, so that a leak between accounts or
// companies shows at once in the sums. The tests ask Previsto or Realizado for the days 1 to 5 and
// compare each day, flattened to a line of text, with sums that can be worked out from the seed.
class FluxoCaixa : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosFinanceiros();
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "update empresa set nmempresa='MATRIZ' where cdempresa=1;"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa, cdstconta) values (1, 1, 'BANCO FLUXO', 'S', 1);"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa, cdstconta) values (1, 3, 'BANCO FORA', 'N', 1);"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa, cdstconta) values (2, 1, 'BANCO OUTRA', 'S', 1);");
    // Account 1 opens at 1000 by its balance history and at 900 by its statement, and has a later
    // balance of 1500 on the 3rd. The receivable of 300 has 100 still open, and the credit of 200
    // on the same day is the settled part. The debit of 40 belongs to account 3, outside the flow.
    testkit::comMarcaDeSaldos(
        conn,
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-02-28', 1000);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-03-03', 1500);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 3, '2024-02-28', 50);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (2, 1, '2024-02-28', 7000);"
        "insert into hcontaextrato (cdempresa, cdconta, dthcontaextrato, vlsaldo) values (1, 1, '2024-02-28', 900);"
        // 200.00 of the receivable's 300.00 already settled.
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, vlduplicata, vlsaldo, dtprorrogacao) values "
        "(1, 1, '1', 300, 100, '2024-03-02');"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, vlduplicata, vlsaldo, dtprorrogacao) values "
        "(2, 2, '2', 5000, 5000, '2024-03-02');"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtprorrogacao) values "
        "(1, 1, '1', 80, 80, '2024-03-04');"
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
        "(1, 1, 1, 'C', '2024-03-02', 200);"
        "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
        "(1, 2, 3, 'D', '2024-03-02', 40);"
        // A cheque paid: due in and gone out.
        "insert into cheque (cdempresa, cdcheque, cdbanco, cdstcheque, vlcheque, vlsaldo, dtprorrogacao) values "
        "(1, 1, 1, 5, 30, 30, '2024-03-04')");
  }
  // With bosaldo titles count by their open balance, without it by their face value. The list of
  // companies stays empty, which leaves the logged-in company 1.
  fc::Pedido pedido(bool bosaldo = true) {
    fc::Pedido p;
    p.dti = diaFluxo(1);
    p.dtf = diaFluxo(5);
    p.bosaldo = bosaldo;
    return p;
  }
  // "dd in-P out-P in-R out-R balance-P balance-R" of each day (the account fields).
  static std::vector<std::string> saldos(const std::vector<fc::Dia>& v, bool extrato = false) {
    // The extrato flag changes only the last two columns, which then come from the statement
    // balances; the day and the four movement columns are the same either way.
    std::vector<std::string> r;
    for (const fc::Dia& d : v)
      r.push_back(std::to_string(d.dtprorrogacao.civil().day) + " " + d.vlentradaP.toString() + " " +
                  d.vlsaidaP.toString() + " " + d.vlentradaR.toString() + " " + d.vlsaidaR.toString() + " " +
                  (extrato ? d.vlextratocontaP : d.vlsaldocontaP).toString() + " " +
                  (extrato ? d.vlextratocontaR : d.vlsaldocontaR).toString());
    return r;
  }
};

// The second argument of Previsto chooses between separate tracks and one joint track. Joined, day
// 2 takes in 100 + 200 = 300 and day 4 pays out 80 + 30 = 110, so the forecast ends at 1000 + 300
// + 30 - 110 = 1220 while the realised columns stay 0.
TEST_F(FluxoCaixa, TheForecastAndRealisedTracksRunFromTheOpeningBalance) {
  // 418 and 230: open balances; the account outside the flow neither opens nor moves it.
  const std::vector<fc::Dia> v = fc::Previsto(pedido(), false);
  // Both tracks open at 1000. On day 2 the forecast adds the open 100 and the realised track the
  // 200 received, giving 1100 and 1200. On day 4 the forecast adds 30 and takes 80, to 1050, while
  // the realised track loses the cheque's 30, to 1170. The balance of 1500 recorded on the 3rd
  // does not replace the running one.
  EXPECT_EQ(saldos(v), (std::vector<std::string>{"1 0 0 0 0 1000 1000", "2 100 0 200 0 1100 1200",
                                                 "3 0 0 0 0 1100 1200", "4 30 80 0 30 1050 1170",
                                                 "5 0 0 0 0 1050 1170"}));
  EXPECT_EQ(saldos(v, true), (std::vector<std::string>{"1 0 0 0 0 900 900", "2 100 0 200 0 1000 1100",
                                                       "3 0 0 0 0 1000 1100", "4 30 80 0 30 950 1070",
                                                       "5 0 0 0 0 950 1070"}));
  // 100 on day 2, then 30 - 80 on day 4, without the opening 1000.
  EXPECT_EQ(v[3].vlsaldoP.toString(), "50") << "the running sum without the seed";
  EXPECT_EQ(v[0].vlsaldoI.toString(), "1000");
  EXPECT_EQ(v[0].vlextratoI.toString(), "900");

  // 410: face values.
  EXPECT_EQ(fc::Previsto(pedido(false), false)[1].vlentradaP.toString(), "300");
  // 280: every source on the forecast track.
  EXPECT_EQ(saldos(fc::Previsto(pedido(), true)),
            (std::vector<std::string>{"1 0 0 0 0 1000 0", "2 300 0 0 0 1300 0", "3 0 0 0 0 1300 0",
                                      "4 30 110 0 0 1220 0", "5 0 0 0 0 1220 0"}));
  // 475: the opening balance of today.
  fc::Pedido hoje = pedido();
  hoje.bosaldodia = true;
  // Today is given and not read from the clock. With the 4th as today the latest recorded balance
  // is the 1500 of the 3rd, so day 1 opens there and not at 1000.
  hoje.hoje = diaFluxo(4);
  EXPECT_EQ(fc::Previsto(hoje, false)[0].vlsaldocontaP.toString(), "1500");
  // A reversed period.
  fc::Pedido invertido = pedido();
  std::swap(invertido.dti, invertido.dtf);
  EXPECT_TRUE(fc::Previsto(invertido, false).empty());
}

TEST_F(FluxoCaixa, OnlyTheCompaniesOfTheUserAreCountedAndNoneMeansTheLoggedInOne) {
  // Empty text stands for the logged-in company; otherwise the codes come one per line, as in
  // "1\n2" below.
  EXPECT_EQ(fc::Empresas(""), (std::vector<std::int64_t>{1}));
  try {
    fc::Empresas("1\n2");
    // Reached only when Empresas does not throw. Any exception other than ValidationError would
    // leave the test by itself.
    ADD_FAILURE() << "a company the user does not work in";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
  }
  // With this row the user works in company 2, and the very text refused above is accepted.
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (1, 2, 'Standard')");
  fc::Pedido p = pedido();
  p.empresas = fc::Empresas("1\n2");
  ASSERT_EQ(p.empresas, (std::vector<std::int64_t>{1, 2}));
  const std::vector<fc::Dia> v = fc::Previsto(p, false);
  // The opening balances of both companies: 1000 + 7000. Likewise the receivables of day 2 below
  // are 100 + 5000.
  EXPECT_EQ(v[0].vlsaldocontaP.toString(), "8000");
  EXPECT_EQ(v[1].vlentradaP.toString(), "5100");
}

TEST_F(FluxoCaixa, TheRealisedFlowSplitsThePeriodAtToday) {
  struct Caso {
    int hoje;
    std::vector<std::string> esperado;  // "dd in out running balance"
  };
  // The opening is 1050, both accounts of company 1 together (1000 + 50), as this flow also takes
  // the account left out of the others. With today on the 3rd, day 2 has the bank moves, 200 in
  // and 40 out, and day 4 the titles due, 30 in and 80 out. With today on the 10th, day 4 has only
  // the 30 of the cheque gone out. With today on the 1st, day 2 has the 100 still open instead of
  // the moves.
  for (const Caso& c : {
           // Before today the bank moves of every active account, from today on the titles due.
           Caso{3, {"1 0 0 0 1050", "2 200 40 160 1210", "3 0 0 160 1210", "4 30 80 110 1160", "5 0 0 110 1160"}},
           Caso{10, {"1 0 0 0 1050", "2 200 40 160 1210", "3 0 0 160 1210", "4 0 30 130 1180", "5 0 0 130 1180"}},
           Caso{1, {"1 0 0 0 1050", "2 100 0 100 1150", "3 0 0 100 1150", "4 30 80 50 1100", "5 0 0 50 1100"}},
       }) {
    std::vector<std::string> r;
    // Realizado gives its figures in the P fields, whichever side of today a day falls on. Today
    // is an argument, so the result does not depend on the date of the run.
    for (const fc::Dia& d : fc::Realizado(diaFluxo(1), diaFluxo(5), diaFluxo(c.hoje)))
      r.push_back(std::to_string(d.dtprorrogacao.civil().day) + " " + d.vlentradaP.toString() + " " +
                  d.vlsaidaP.toString() + " " + d.vlsaldoP.toString() + " " + d.vlsaldocontaP.toString());
    EXPECT_EQ(r, c.esperado) << "today " << c.hoje;
  }
}

TEST_F(FluxoCaixa, ThePrintedPageShowsEachDay) {
  PaginaFluxo previa;
  previa.arquivo = pasta / "fluxo.pdf";
  // The previewer is set as a pointer to a local, so it has to be cleared before this test
  // returns.
  platform::report::setPreviewer(&previa);
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 418;
  p.dti = diaFluxo(1);
  p.dtf = diaFluxo(5);
  // No output is named in the request, so the page goes to the previewer. EXPECT lets the test go
  // on to clear the pointer even when the print returns false.
  EXPECT_TRUE(reports::TfrmPrint::print(p));
  platform::report::setPreviewer(nullptr);
  const std::string& t = previa.texto;
  EXPECT_NE(t.find("Fluxo de Caixa Saldo Previsto"), std::string::npos) << t;
  EXPECT_NE(t.find("Período: 01/03/2024 a 05/03/2024"), std::string::npos) << t;
  // The heading names only the 1st and the 5th, so the first "04/03/2024" is the row of that day;
  // cut at the line's end, it keeps the figures of other days out of the search. Its balances are
  // the 1050 and 1170 of the query test.
  std::string linha = t.substr(t.find("04/03/2024"));
  linha = linha.substr(0, linha.find('\n'));
  for (const char* v : {"30,00", "80,00", "1.050,00", "1.170,00"})
    EXPECT_NE(linha.find(v), std::string::npos) << linha;
  EXPECT_NE(t.find("Saldo inicial: 1.000,00"), std::string::npos) << t;
}

}  // namespace
}  // namespace orvane::reportstest

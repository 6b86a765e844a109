// The statements as a reader sees them on the printed pages: the income
// statement's paths with their shares, the analytic postings under their
// accounts, the trial balances with every ancestor, the chosen accounts'
// subtrees, the postings of an account the chart lacks and the period's taxes.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "accounting/spreads/controller/baixabaixa.h"
#include "accounting/statements/relatorio/demonstracoes.h"
#include "core/interaction.h"
#include "core/errors.h"
#include "platform/db/connection.h"
#include "reports/print/classe/print.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using core::Date;

class Demonstracoes : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    accounting::registrarRelatoriosDemonstracao();
    struct Conta {
      int cd, pai;
      const char *nu, *nome;
    };
    for (const Conta& c : {Conta{1, 0, "3", "RECEITAS"}, Conta{2, 1, "3.01", "RECEITA BRUTA"},
                           Conta{3, 2, "3.01.001", "VENDAS"}, Conta{4, 2, "3.01.002", "SERVICOS"},
                           Conta{5, 1, "3.02", "DEDUCOES"}, Conta{6, 5, "3.02.001", "DEVOLUCOES"},
                           Conta{7, 0, "4", "DESPESAS"}, Conta{8, 7, "4.01", "ADMINISTRATIVAS"},
                           Conta{9, 8, "4.01.001", "ALUGUEL"}})
      exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) values (1, :c, :p, :n, :m)",
           {{"c", c.cd}, {"p", c.pai ? core::Value(c.pai) : core::Value()}, {"n", std::string(c.nu)},
            {"m", std::string(c.nome)}});
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // A posting of the basis table: the title it came from decides whether it
  // counts when only receivables and payables are asked for.
  void lancar(const std::string& tabela, const std::string& conta, const std::string& dia, const std::string& valor,
              const std::string& doc, bool titulo = true) {
    const Date data = Date::fromCivil(2026, 3, std::stoi(dia));
    exec("insert into " + tabela + " (cdempresa, cd" + tabela +
             ", cdduplicata, dtbaixa, nuplconta, nubaixa, dshistorico, vlbaixa) values (1, :c, :d, :t, :n, :b, :h, " +
             valor + ")",
         {{"c", ++codigo}, {"d", titulo ? core::Value(codigo) : core::Value()}, {"t", data},
          {"n", conta}, {"b", doc}, {"h", "HISTORICO " + doc}});
  }
  void movimento(const std::string& tabela) {
    lancar(tabela, "3.01.001", "20", "200", "D-2");
    lancar(tabela, "3.01.001", "05", "100", "D-1");
    lancar(tabela, "3.01.002", "10", "100", "D-3");
    lancar(tabela, "3.02.001", "11", "-100", "DV-1");
    lancar(tabela, "4.01.001", "12", "-50", "AP-1", false);
    lancar(tabela, "9.99", "13", "10", "X-1");
    lancar(tabela, "3.01.001", "01", "999", "FORA");  // in February's spread, but dated outside the period
    exec("update " + tabela + " set dtbaixa='2026-02-28' where nubaixa='FORA'");
  }
  // The printed lines, each with its runs of blanks made one.
  std::vector<std::string> imprimir(int relatorio, const std::string& contas = {}, bool titulos = false) {
    reports::TParamReport p;
    p.inicializar();
    p.cdreport = relatorio;
    p.dssaida = "pdf";
    // A file of this process's own: the embedded and the server runs print at once.
    p.sqlwhere = "demonstracao" + std::to_string(relatorio) + "-" + std::to_string(::getpid());
    p.dti = Date::fromCivil(2026, 3, 1);
    p.dtf = Date::fromCivil(2026, 3, 31);
    p.cdplconta = contas;
    p.boautpagtoduplicata = titulos;
    EXPECT_TRUE(reports::TfrmPrint::print(p));
    return testreport::lines(testreport::pdfText(reports::TfrmPrint::PastaTemporaria() / (p.sqlwhere + ".pdf")));
  }
  static bool tem(const std::vector<std::string>& v, const std::string& l) { return testreport::hasLine(v, l); }
  static std::string todas(const std::vector<std::string>& v) { return testreport::joinLines(v); }

  std::unique_ptr<testkit::TestSession> s;
  int codigo = 0;
};

// Each path ends at an account without children, with its share of the level
// above and of level 1; the taxes come from the period's invoices.
TEST_F(Demonstracoes, TheIncomeStatementShowsEachPathWithItsShares) {
  movimento("baixabaixa");
  exec("insert into saida (cdempresa, cdsaida, tpentsai, dtemissao) values (1, 1, 'S', '2026-03-15')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, vlicms, vlipi, vlpis, vlcofins, vliss, borecuperapis) "
       "values (1, 1, 1, 18, 5, 1.65, 7.6, 3, 'S')");
  exec("insert into cte (cdempresa, cdcte, dtemissao, vlicms) values (1, 1, '2026-03-02', 2)");
  exec("insert into entrada (cdempresa, cdentrada, dtsaida) values (1, 1, '2026-03-03')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, vlicms, borecuperaicms, vlicmsajuste) values "
       "(1, 1, 1, 12, 'S', 4)");
  // Cancelled, denied and voided documents of the period bore no tax.
  for (const char* st : {"02", "03", "04", "05"}) {
    const int n = 10 + std::atoi(st);
    exec("insert into saida (cdempresa, cdsaida, tpentsai, dtemissao, nustdocumento) values (1, :n, 'S', "
         "'2026-03-15', :st)", {{"n", n}, {"st", st}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, vlicms, vlipi, vlpis, vlcofins, vliss, borecuperapis) "
         "values (1, :n, :n, 100, 100, 100, 100, 100, 'S')", {{"n", n}});
    exec("insert into cte (cdempresa, cdcte, dtemissao, vlicms, nustdocumento) values (1, :n, '2026-03-02', 100, :st)",
         {{"n", n}, {"st", st}});
    exec("insert into entrada (cdempresa, cdentrada, dtsaida, nustdocumento) values (1, :n, '2026-03-03', :st)",
         {{"n", n}, {"st", st}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, vlicms, borecuperaicms, vlicmsajuste) values "
         "(1, :n, :n, 100, 'S', 100)", {{"n", n}});
  }
  const auto l = imprimir(81);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Regime de Baixa - DRE Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Período: 01/03/2026 a 31/03/2026")) << t;
  for (const char* linha : {"3 RECEITAS 300,00", "3.01 RECEITA BRUTA 400,00 133,33 133,33",
                            "3.01.001 VENDAS 300,00 75,00 100,00", "3.01.002 SERVICOS 100,00 25,00 33,33",
                            "3.02 DEDUCOES -100,00 -33,33 -33,33", "3.02.001 DEVOLUCOES -100,00 100,00 -33,33",
                            "4 DESPESAS -50,00", "4.01 ADMINISTRATIVAS -50,00 100,00 100,00",
                            "4.01.001 ALUGUEL -50,00 100,00 100,00",
                            "9.99 Conta não cadastrada no plano de contas 10,00"})
    EXPECT_TRUE(tem(l, linha)) << linha << "\n" << t;
  EXPECT_EQ(t.find("999"), std::string::npos) << "a posting outside the period";
  // Credits of the receipt's ICMS and the invoice's PIS; debits with the CT-e's ICMS.
  for (const char* linha : {"ICMS 12,00 20,00", "IPI 0,00 5,00", "PIS 1,65 1,65", "COFINS 0,00 7,60", "ISS 3,00"})
    EXPECT_TRUE(tem(l, linha)) << linha << "\n" << t;
  // Account order: level 1 "3" before "4" before the unknown "9.99".
  const auto pos = [&](const std::string& x) { return std::find(l.begin(), l.end(), x) - l.begin(); };
  EXPECT_LT(pos("3 RECEITAS 300,00"), pos("4 DESPESAS -50,00"));
  EXPECT_LT(pos("3.02.001 DEVOLUCOES -100,00 100,00 -33,33"), pos("4 DESPESAS -50,00"));
}

// A path stops at level 5: a posting deeper down is in its level-5 ancestor's
// total. A month without postings prints no account and a tax row of zeros.
TEST_F(Demonstracoes, AccountsBelowLevelFiveRollIntoTheirLevelFiveAncestor) {
  const char* niveis[] = {"5", "5.1", "5.1.1", "5.1.1.1", "5.1.1.1.1", "5.1.1.1.1.1"};
  for (int k = 0; k < 6; ++k)
    exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) values (1, :c, :p, :n, :m)",
         {{"c", 20 + k}, {"p", k ? core::Value(19 + k) : core::Value()}, {"n", std::string(niveis[k])},
          {"m", "NIVEL " + std::to_string(k + 1)}});
  lancar("baixabaixa", "5.1.1.1.1.1", "09", "30", "P-6");
  lancar("baixabaixa", "5.1.1.1.1", "09", "12", "P-5");
  const auto l = imprimir(81);
  EXPECT_TRUE(tem(l, "5.1.1.1.1 NIVEL 5 42,00 100,00 100,00")) << todas(l);
  EXPECT_EQ(todas(l).find("5.1.1.1.1.1"), std::string::npos) << todas(l);
  // Every depth in the trial balance.
  EXPECT_TRUE(tem(imprimir(80), "5.1.1.1.1.1 NIVEL 6 30,00"));

  exec("delete from baixabaixa");
  const auto vazio = imprimir(81);
  EXPECT_EQ(todas(vazio).find("NIVEL"), std::string::npos) << todas(vazio);
  EXPECT_TRUE(tem(vazio, "ICMS 0,00 0,00")) << todas(vazio);
  EXPECT_TRUE(tem(vazio, "ISS 0,00")) << todas(vazio);
}

// The spread by settlement date as the income statement prints it: a
// receivable apportioned 60 to sales and 40 to an account off the statement
// (a balance-sheet account), settled for 100, shows revenue of 60,00.
TEST_F(Demonstracoes, AReceivablesShareOffTheStatementIsNotPrintedAsRevenue) {
  exec("update plconta set bodre='S' where cdempresa=1");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, 40, '1.01.001', 'CAIXA', "
       "'N')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE')");
  testkit::comMarcaDeSaldos(
      s->confire(),
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, borateio, vlduplicata, dtemissao, "
      "dtprorrogacao) values (1, 1, 'D1', 1, 'S', 100, '2026-03-02', '2026-03-10');"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, dtbaixa, cdduplicata, vlbaixa, vlliquido) values "
      "(1, 1, '1-1', '2026-03-10', 1, 100, 100)");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 1, 1, 3, '3.01.001', 60)");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 2, 1, 40, '1.01.001', 40)");
  core::SilentProgress p;
  accounting::TControllerBaixabaixa::Gerar(Date::fromCivil(2026, 3, 1), Date::fromCivil(2026, 3, 31), p);
  const auto l = imprimir(81);
  EXPECT_TRUE(tem(l, "3 RECEITAS 60,00")) << todas(l);
  EXPECT_TRUE(tem(l, "3.01.001 VENDAS 60,00 100,00 100,00")) << todas(l);
  EXPECT_EQ(todas(l).find("CAIXA"), std::string::npos) << todas(l);
}

// The statement table the template reads: its fields in order, and a share
// rounded half to even to four places (1 of 128 is 0.78125 %).
TEST_F(Demonstracoes, TheStatementTableHoldsItsFieldsAndSharesToFourPlaces) {
  lancar("baixabaixa", "3.01.001", "05", "1", "A");
  lancar("baixabaixa", "3.02.001", "06", "127", "B");
  reports::TfrmPrint form;
  form.fdados.dti = Date::fromCivil(2026, 3, 1);
  form.fdados.dtf = Date::fromCivil(2026, 3, 31);
  const reports::RelatorioCodificado* passo = reports::TRelatoriosCodificados::passo(81);
  ASSERT_NE(passo, nullptr);
  (*passo)(form);
  db::Dataset& m = form.fmtbl.m;
  std::string campos;
  for (const db::FieldDef& f : m.fieldDefs()) campos += f.name + " ";
  EXPECT_EQ(campos.substr(0, 112),
            "cdplconta nunivel nmplconta nunivel1 nmplconta1 prplconta1 prTplconta1 vlplconta1 nunivel2 nmplconta2 "
            "prplconta2");
  EXPECT_EQ(m.fieldCount(), 28);
  EXPECT_EQ(form.fmtbl.indiceAtivo(), "nunivel");
  ASSERT_EQ(m.recordCount(), 2);
  m.first();
  EXPECT_EQ(m.field("nunivel").asString(), "3.01.001");
  EXPECT_DOUBLE_EQ(m.field("prplconta2").asDouble(), 0.7812);
  EXPECT_DOUBLE_EQ(m.field("prTplconta3").asDouble(), 0.7812);
  EXPECT_TRUE(m.field("prplconta1").isNull());
  EXPECT_TRUE(m.field("nunivel4").isNull());
  EXPECT_EQ(form.fmtbl2.m.fieldCount(), 9);
}

// The example of the owner's sheet: 100.00 on 1.01 and 50.00 on 1.02 give 1
// a total of 150.00 and shares of 66.67 % and 33.33 %; the tax row is the
// period's whatever accounts are chosen; every trial-balance line has a
// `vltotal` of 0.
TEST_F(Demonstracoes, SharesOfTheLevelAboveTheTaxRowAndTheTrialBalanceTotals) {
  for (auto [cd, pai, nu] : {std::tuple{31, 0, "1"}, {32, 31, "1.01"}, {33, 31, "1.02"}})
    exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) values (1, :c, :p, :n, :n)",
         {{"c", cd}, {"p", pai ? core::Value(pai) : core::Value()}, {"n", std::string(nu)}});
  lancar("baixabaixa", "1.01", "07", "100", "A");
  lancar("baixabaixa", "1.02", "08", "50", "B");
  lancar("baixabaixa", "3.01.001", "09", "10", "C");
  exec("insert into saida (cdempresa, cdsaida, tpentsai, dtemissao) values (1, 1, 'S', '2026-03-15')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, vlicms) values (1, 1, 1, 18)");
  const auto todasContas = imprimir(81);
  EXPECT_TRUE(tem(todasContas, "1 1 150,00")) << todas(todasContas);
  EXPECT_TRUE(tem(todasContas, "1.01 1.01 100,00 66,67 66,67")) << todas(todasContas);
  EXPECT_TRUE(tem(todasContas, "1.02 1.02 50,00 33,33 33,33")) << todas(todasContas);
  const auto escolhida = imprimir(81, "32");
  EXPECT_FALSE(tem(escolhida, "1.02 1.02 50,00 33,33 33,33")) << todas(escolhida);
  for (const auto* l : {&todasContas, &escolhida}) EXPECT_TRUE(tem(*l, "ICMS 0,00 18,00")) << todas(*l);

  reports::TfrmPrint form;
  form.fdados.dti = Date::fromCivil(2026, 3, 1);
  form.fdados.dtf = Date::fromCivil(2026, 3, 31);
  (*reports::TRelatoriosCodificados::passo(80))(form);
  db::Dataset& m = form.fmtbl.m;
  ASSERT_EQ(m.recordCount(), 6);  // 1, 1.01, 1.02 and 3, 3.01, 3.01.001
  for (m.first(); !m.eof(); m.next()) EXPECT_TRUE(m.field("vltotal").asCurrency().isZero());
}

// The analytic form lists each posting under its account by date, and an
// ancestor without postings once with its total.
TEST_F(Demonstracoes, TheAnalyticStatementListsThePostingsByDate) {
  movimento("baixacaixa");
  const auto l = imprimir(78);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Regime de Caixa - DRE Analítico Página 1 de 1")) << t;
  const auto pos = [&](const std::string& x) { return std::find(l.begin(), l.end(), x) - l.begin(); };
  const auto conta = pos("3.01.001 VENDAS 300,00"), primeiro = pos("05/03/2026 D-1 HISTORICO D-1 100,00"),
             segundo = pos("20/03/2026 D-2 HISTORICO D-2 200,00");
  EXPECT_LT(conta, primeiro) << t;
  EXPECT_LT(primeiro, segundo) << t;
  EXPECT_LT(segundo, static_cast<long>(l.size())) << t;
  // The ancestors' headings with their totals, and nothing printed under them.
  EXPECT_EQ(l[pos("3 RECEITAS 300,00") + 1], "3.01 RECEITA BRUTA 400,00") << t;
  EXPECT_EQ(l[pos("3.01 RECEITA BRUTA 400,00") + 1], "3.01.001 VENDAS 300,00") << t;
  EXPECT_FALSE(tem(l, "0,00")) << t;
}

// The trial balances: every account with postings and every ancestor of one;
// a chosen account brings its subtree, its ancestors keep only its postings,
// and only titles' postings count when asked.
TEST_F(Demonstracoes, TheTrialBalanceKeepsTheAncestorsOfTheChosenAccounts) {
  movimento("baixacompetencia");
  struct Caso {
    int relatorio;
    std::string contas;
    bool titulos;
    std::vector<std::string> ha, naoHa;
  };
  for (const Caso& c : {Caso{76, "", false,
                             {"3 RECEITAS 300,00", "3.01 RECEITA BRUTA 400,00", "3.01.001 VENDAS 300,00",
                              "3.02.001 DEVOLUCOES -100,00", "4 DESPESAS -50,00", "4.01.001 ALUGUEL -50,00"},
                             {}},
                        Caso{76, "2", false,
                             {"3 RECEITAS 400,00", "3.01 RECEITA BRUTA 400,00", "3.01.002 SERVICOS 100,00"},
                             {"4 DESPESAS -50,00", "3.02 DEDUCOES -100,00"}},
                        Caso{76, "", true, {"3 RECEITAS 300,00"}, {"4 DESPESAS -50,00"}}}) {
    SCOPED_TRACE(c.contas + (c.titulos ? " titulos" : ""));
    const auto l = imprimir(c.relatorio, c.contas, c.titulos);
    for (const std::string& x : c.ha) EXPECT_TRUE(tem(l, x)) << x << "\n" << todas(l);
    for (const std::string& x : c.naoHa) EXPECT_FALSE(tem(l, x)) << x << "\n" << todas(l);
  }
  // The cash basis reads its own table only.
  lancar("baixacaixa", "4.01.001", "15", "-70", "CX-1", false);
  const auto caixa = imprimir(79);
  EXPECT_TRUE(tem(caixa, "4 DESPESAS -70,00")) << todas(caixa);
  EXPECT_TRUE(tem(caixa, "4.01.001 ALUGUEL -70,00")) << todas(caixa);
  EXPECT_EQ(todas(caixa).find("RECEITAS"), std::string::npos) << todas(caixa);
  // With the statement: the receipts' ICMS adjustments join the credits; no ISS.
  exec("insert into entrada (cdempresa, cdentrada, dtsaida) values (1, 1, '2026-03-03')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, vlicms, borecuperaicms, vlicmsajuste) values "
       "(1, 1, 1, 12, 'S', 4)");
  const auto l = imprimir(94);
  EXPECT_TRUE(tem(l, "Regime de Competência - Balancete + DRE Página 1 de 1")) << todas(l);
  EXPECT_TRUE(tem(l, "ICMS 16,00 0,00")) << todas(l);
  EXPECT_TRUE(tem(l, "3.01.001 VENDAS 300,00")) << todas(l);
  EXPECT_EQ(todas(l).find("ISS"), std::string::npos) << todas(l);
}

TEST_F(Demonstracoes, AChosenCodeThatIsNoNumberIsRefused) {
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 80;
  p.dssaida = "pdf";
  p.dti = Date::fromCivil(2026, 3, 1);
  p.dtf = Date::fromCivil(2026, 3, 31);
  p.cdplconta = "2\n1 or 1=1";
  try {
    reports::TfrmPrint::print(p);
    ADD_FAILURE() << "printed";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código inválido na lista de contas: 1 or 1=1.");
  }
}

}  // namespace
}  // namespace orvane::accountingtest

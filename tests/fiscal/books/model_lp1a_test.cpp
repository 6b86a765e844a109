// The period rules of the fiscal books: the period of the next book, the
// running-month refusal, the closed-period guards and the deletion of the
// latest book with everything it holds.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;
using orvane::core::Date;
using orvane::persistence::TGetSQL;

// Day first, the reverse of fromCivil: Dp(15, 1, 2024) is 15 January 2024.
Date Dp(int d, int m, int y) { return Date::fromCivil(y, m, d); }

class PeriodoLivroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test of the fixture. The start date of 15 January, in the middle of a
    // month, lets a test tell the company's date from the first day of the month.
    s.confire().execute("update empresa set dtiniciolivro=:d, bolivrofiscal='S' where cdempresa=1",
                        {{"d", Dp(15, 1, 2024)}});
  }
  // Writes the book row for company 1 directly, so the period can be chosen freely and no rule of
  // the controller is exercised on the way.
  void livro(std::int32_t cd, Date i, Date f) {
    s.confire().execute(
        "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (1, :c, "
        ":i, :f, 0, '0')",
        {{"c", cd}, {"i", i}, {"f", f}});
  }
  std::int64_t conta(const std::string& sql) { return TGetSQL::getInt(sql); }
  orvane::testkit::TestSession s{"livro_periodo"};
};

TEST_F(PeriodoLivroTest, AFirstBookStartsOnTheCompanyDateAndTheNextTakesTheWholeMonth) {
  Date i, f;
  // With no book stored, both ends come back empty and the date tried counts as open.
  EXPECT_TRUE(TControllerLp1a::UltimoDia().isEmpty());
  EXPECT_TRUE(TControllerLp1a::PrimeiroDia().isEmpty());
  EXPECT_TRUE(TControllerLp1a::PermiteAlterarNota(Dp(20, 1, 2024)));
  EXPECT_FALSE(TControllerLp1a::dtemissaoMaiorLivroFiscal(Dp(20, 1, 2024)));
  // Fills both arguments. The first period runs from the company's 15 January to the end of that
  // month.
  TControllerLp1a::DefinirDtInicoFinal(i, f);
  EXPECT_EQ(i, Dp(15, 1, 2024));
  EXPECT_EQ(f, Dp(31, 1, 2024));
  // The book has to be stored before the second call, which then moves on to the month after it: 1
  // to 29 February, 2024 being a leap year.
  livro(202401, i, f);
  TControllerLp1a::DefinirDtInicoFinal(i, f);
  EXPECT_EQ(i, Dp(1, 2, 2024));
  EXPECT_EQ(f, Dp(29, 2, 2024));
}

TEST_F(PeriodoLivroTest, BothEndsOfABookAreClosed) {
  livro(202402, Dp(1, 2, 2024), Dp(29, 2, 2024));
  // Tries the days on either side of each end: 31 January and 1 March are open, 1 and 29 February
  // closed.
  for (auto [d, aberto] : {std::pair{Dp(31, 1, 2024), true}, {Dp(1, 2, 2024), false}, {Dp(29, 2, 2024), false},
                           {Dp(1, 3, 2024), true}})
    EXPECT_EQ(TControllerLp1a::PermiteAlterarNota(d), aberto);
  // True for a date inside the book, false for the day after its end.
  EXPECT_TRUE(TControllerLp1a::dtemissaoMaiorLivroFiscal(Dp(10, 2, 2024)));
  EXPECT_FALSE(TControllerLp1a::dtemissaoMaiorLivroFiscal(Dp(1, 3, 2024)));
}

TEST_F(PeriodoLivroTest, AReceiptInAClosedPeriodOutsideTheBookMayStillChange) {
  livro(202402, Dp(1, 2, 2024), Dp(29, 2, 2024));
  // Ties receipt 50 to the February book. PermiteAlterarCompra takes a receipt code, not a date,
  // so 50 is locked and 51 is not, although a date in that month is closed for PermiteAlterarNota.
  s.confire().execute(
      "insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto) values (1, 1, 202402, 50, 1)");
  EXPECT_FALSE(TControllerLp1a::PermiteAlterarNota(Dp(10, 2, 2024)));
  EXPECT_TRUE(TControllerLp1a::PermiteAlterarCompra(51));
  EXPECT_FALSE(TControllerLp1a::PermiteAlterarCompra(50));
}

TEST_F(PeriodoLivroTest, TheRunningMonthIsRefusedUnlessTheCompanyAllowsIt) {
  const std::string erro = "Não pode gerar livro fiscal antes de terminar o mês vigente.";
  // `oferta`: the refusal offers the company's form at the setting that allows it.
  struct Caso {
    // The current day is passed in, so the result does not depend on the clock.
    Date hoje;
    const char* mesatual;
    bool passa, oferta;
  };
  // The book ends on 31 January 2024. On that very day "N" refuses and "S" lets it through; on 1
  // February "N" passes as well. In December 2023 even "S" is refused, and no form is offered
  // because the setting would not help.
  for (Caso c : {Caso{Dp(31, 1, 2024), "N", false, true}, Caso{Dp(31, 1, 2024), "S", true, false},
                 Caso{Dp(1, 2, 2024), "N", true, false}, Caso{Dp(15, 12, 2023), "S", false, false},
                 // January of the year before is no running month of this book.
                 Caso{Dp(10, 1, 2023), "S", false, false}}) {
    SCOPED_TRACE(c.hoje.civil().year * 10000 + c.hoje.civil().month * 100 + c.hoje.civil().day);
    if (c.passa) {
      EXPECT_NO_THROW(TControllerLp1a::VerificarDtFinal(Dp(31, 1, 2024), c.hoje, c.mesatual));
    } else {
      try {
        TControllerLp1a::VerificarDtFinal(Dp(31, 1, 2024), c.hoje, c.mesatual);
        ADD_FAILURE();
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_EQ(e.what(), erro);
        // MissingSetting is caught here through its base, ValidationError. A null result means a
        // plain refusal that offers no form.
        const auto* falta = dynamic_cast<const orvane::core::MissingSetting*>(&e);
        EXPECT_EQ(falta != nullptr, c.oferta);
        if (falta) {
          EXPECT_EQ(falta->cadastro(), "empresa");
          EXPECT_EQ(falta->campoCadastro(), "bolivrofiscalmesatual");
        }
      }
    }
  }
}

TEST_F(PeriodoLivroTest, AFirstBookWithoutTheCompanyStartDateOffersTheCompanyFormAtIt) {
  // Undoes the date written by SetUp, leaving the first book with nothing to start from.
  s.confire().execute("update empresa set dtiniciolivro=null where cdempresa=1");
  Date i, f;
  try {
    TControllerLp1a::DefinirDtInicoFinal(i, f);
    ADD_FAILURE();
  } catch (const orvane::core::MissingSetting& e) {
    EXPECT_STREQ(e.what(), "Data de início do livro fiscal não está definida no cadastro da empresa.");
    EXPECT_EQ(e.cadastro(), "empresa");
    EXPECT_EQ(e.registro(), 1);
    EXPECT_EQ(e.campoCadastro(), "dtiniciolivro");
  }
}

TEST_F(PeriodoLivroTest, OnlyTheLatestBookIsDeletedAndItTakesAllItsRowsAndGivesBackItsInstalments) {
  livro(202401, Dp(1, 1, 2024), Dp(31, 1, 2024));
  livro(202402, Dp(1, 2, 2024), Dp(29, 2, 2024));
  auto& c = s.confire();
  // The asset stands at instalment 2 with 1000 left of 1200. The row after it records that the
  // February book took instalment 2, worth 100.
  c.execute(
      "insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
      "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
      "nudocumento, qtparcela, dtinicio, dttermino, vldeducao, vlsaldo, vlentrada) values (1, 1, '01', '01', 1, "
      "'50', '50', 1, 1, 1, 2, 10, 12, '2024-01-01', '2025-01-31', 100, 1000, 1200)");
  c.execute(
      "insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, nuparcela, "
      "vldeducao) values (1, 1, 202402, 1, 2, 100)");
  c.execute("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto) values (1, 1, 202402, 1)");
  c.execute("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto) values (1, 3, 202402, 1)");
  // This row names its parent in itregapuracao and not the book, as k235 does with k230, so the
  // deletion has to reach both through their parents.
  c.execute(
      "insert into e111ajuste (cdempresa, cde111ajuste, cditregapuracao, cdtpe111ajuste) values (1, 1, 3, 1)");
  c.execute("insert into k230 (cdempresa, cdk230, cdlp1a) values (1, 1, 202402)");
  c.execute("insert into k235 (cdempresa, cdk235, cdk230) values (1, 1, 1)");
  c.execute(
      "insert into entradaajusteicms (cdempresa, cdentradaajusteicms, cdentrada, cdspedc197ajuste, cdlp1a) values "
      "(1, 1, 1, 1, 202402)");
  try {
    TModelLp1a::Excluir(202401);
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Só é permitido excluir o último livro fiscal.");
  }
  // A code with no stored book is refused with an exception too.
  EXPECT_THROW(TModelLp1a::Excluir(202403), orvane::core::ValidationError);
  EXPECT_TRUE(TModelLp1a::Excluir(202402));
  EXPECT_EQ(conta("select count(*) from lp1a"), 1);
  for (const char* t : {"itlp1a", "itregapuracao", "e111ajuste", "k230", "k235", "lp1aativopiscofins"})
    EXPECT_EQ(conta(std::string("select count(*) from ") + t), 0) << t;
  // The receipt's adjustment outlives the book: its row stays and only the link to the book is
  // cleared.
  EXPECT_EQ(conta("select count(*) from entradaajusteicms where cdlp1a is null"), 1);
  // Giving back the February instalment takes the count from 2 to 1 and the balance from 1000 to
  // 1100.
  EXPECT_EQ(conta("select nuparcela from ativopiscofins"), 1);
  EXPECT_EQ(TGetSQL::getCurr("select vlsaldo from ativopiscofins"), orvane::core::Currency::fromUnits(1100));
  // With February gone, January is the latest book and may now be deleted.
  EXPECT_TRUE(TModelLp1a::Excluir(202401));
}

}  // namespace

// The accounting by settlement date on a seeded company with a second company
// beside it: the title's own account with its interest, the shares of an
// invoice's items and of a receipt's apportionment to the cent, advances, bank
// moves, a partial settlement of an apportioned title, a second run, a run
// that fails while writing, and the sources that cannot be booked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/spreads/controller/baixabaixa.h"
#include "core/interaction.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using accounting::TControllerBaixabaixa;
using core::Date;

// Both ends belong to the month under test. The default settlement date of 10 March falls inside
// it, rows dated 1 and 2 April fall outside, and the last test swaps the two constants to get a
// range with no days.
const Date kInicio = Date::fromCivil(2024, 3, 1);
const Date kFim = Date::fromCivil(2024, 3, 31);

// Each test seeds titles and settlements through the helpers, calls gerar() once the data is in
// place, and reads the booked rows back with linhas(). The helpers write for company 1; company 2
// exists to show that its rows are left alone.
class RegimeBaixa : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    conta(10, "3.01.001", "S");  // sales
    conta(11, "3.01.002", "S");  // services
    conta(12, "3.01.003", "S");  // interest received
    conta(13, "4.01.001", "S");  // expenses
    conta(14, "4.01.002", "N");  // outside the income statement
    // The titles name this cost centre by its number, 1.01.001, while the booked rows are checked
    // for its code, 1, so the two must stay in step with duplicata().
    exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1.01.001', 'LOJA')");
    // Interest is booked on this account: a settlement with vljuro gets its second row on 12
    // because of this setting, not because of anything on the title.
    exec("insert into empresacontabil (cdempresa, cdplcontaduplicatajuros, nuplcontaduplicatajuros) "
         "values (1, 12, '3.01.003')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE A')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORNECEDOR A')");
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // Inserts into titles, settlements, advances and bank moves go through here, the remaining
  // tables through exec(). Keep to that split when seeding more data.
  void saldos(const std::string& sql) { testkit::comMarcaDeSaldos(s->confire(), sql); }
  // The number is bound twice, so it is also the account's name. The last argument decides whether
  // lines on the account are booked: "N" keeps them out.
  void conta(int cd, const std::string& nu, const std::string& dre) {
    exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre, cdnatureza) values (1, :c, :n, :n, :d, "
         "1)",
         {{"c", cd}, {"n", nu}, {"d", dre}});
  }
  // A receivable of customer 1 (invoice 0: none).
  void duplicata(int cd, int saida, const std::string& rateio = "N", const std::string& conta = "null") {
    // The account is spliced in as SQL text, so "null" becomes a real NULL. Any other value gets
    // the number 3.01.001, which matches account 10 alone; another account would need its own
    // number here. The title is worth 100 and its code doubles as its number.
    saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, borateio, cdplconta, "
           "nuplconta, nucntcusto, vlduplicata, dtemissao, dtprorrogacao) values (1, " +
           std::to_string(cd) + ", '" + std::to_string(cd) + "', 1, " + (saida ? std::to_string(saida) : "null") +
           ", '" + rateio + "', " + conta + ", " + (conta == "null" ? "null" : "'3.01.001'") +
           ", '1.01.001', 100, '2024-02-01', '2024-03-05')");
  }
  void baixa(int cd, const std::string& colunas, const std::string& valores, const std::string& data = "2024-03-10") {
    // The column and value lists are spliced in and must agree in order and length. The
    // settlement's number is its code followed by "-1", which is the "1-1" that the histories and
    // the messages show.
    saldos("insert into baixa (cdempresa, cdbaixa, nubaixa, dtbaixa, " + colunas + ") values (1, " +
           std::to_string(cd) + ", '" + std::to_string(cd) + "-1', '" + data + "', " + valores + ")");
  }
  // The net value is given apart from the items, so a test can make them disagree, as the one with
  // a net of zero does. Items are coded from the invoice: the second item of invoice 3 is 32. An
  // eleventh item would collide with the next invoice's first.
  void nota(int cd, const std::string& liquido, const std::vector<std::string>& itens) {
    exec("insert into saida (cdempresa, cdsaida, vlliquido) values (1, " + std::to_string(cd) + ", " + liquido + ")");
    int n = 0;
    for (const std::string& v : itens)
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, nuplconta, vlcontabil) values (1, " +
           std::to_string(cd * 10 + ++n) + ", " + std::to_string(cd) + ", 10, '3.01.001', " + v + ")");
  }
  // The range is fixed, and an exception from the run passes through to the caller, which the
  // failing-run test relies on.
  accounting::ResultadoRegime gerar() {
    core::SilentProgress p;
    return TControllerBaixabaixa::Gerar(kInicio, kFim, p);
  }
  // "account value net" (as the server writes the numbers) of the company's rows of a settlement, in code order.
  std::vector<std::string> linhas(int cdbaixa) {
    std::vector<std::string> v;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    // The order by code matters: the rounding tests expect the row that takes the remainder to
    // come last.
    db::Statement st(tr,
                     "select cdplconta, vlbaixa, vlliquido from baixabaixa where cdempresa=1 and cdbaixa=:b "
                     "order by cdbaixabaixa");
    st.set("b", std::int64_t{cdbaixa});
    st.execute();
    while (st.fetch()) v.push_back(st.asString(0) + " " + st.asString(1) + " " + st.asString(2));
    tr.commit();
    return v;
  }
  std::string str(const std::string& sql) { return persistence::TGetSQL::getStr(sql); }
  std::int64_t num(const std::string& sql) { return persistence::TGetSQL::getInt(sql); }

  // Set in SetUp and released in TearDown; the helpers dereference it, so they work only between
  // the two.
  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(RegimeBaixa, ATitleOnItsOwnAccountBooksTheSettlementAndItsInterest) {
  duplicata(1, 0, "N", "10");
  // The net of 102.5 is the 100 settled plus 2.5 of interest. The account's row carries the whole
  // net and the interest row a net of 0, so the two nets add up to 102.5 and the interest is not
  // counted twice.
  baixa(1, "cdduplicata, vlbaixa, vlliquido, vljuro", "1, 100, 102.5, 2.5");
  const auto r = gerar();
  EXPECT_EQ(r.linhas, 2u);
  EXPECT_EQ(linhas(1), (std::vector<std::string>{"10 100 102.5", "12 2.5 0"}));
  EXPECT_EQ(num("select count(*) from baixabaixa where cdbaixa=1 and cdcntcusto=1 and cdduplicata=1 and "
                "cdcliente=1 and cdempresacliente=1"),
            2);
  EXPECT_EQ(str("select dshistorico from baixabaixa where cdplconta=12"),
            "Contas a receber 1-1 juros 10/03/2024 Cliente CLIENTE A");
  EXPECT_EQ(str("select dshistorico from baixabaixa where cdplconta=10"),
            "Contas a receber 1-1 Baixa 10/03/2024 Cliente CLIENTE A");
  // What the row does not name is NULL, never 0.
  EXPECT_EQ(num("select count(*) from baixabaixa where cdautpagto is null and cdsaida is null and "
                "cdfuncionario is null and cdmovbancario is null"),
            2);
}

TEST_F(RegimeBaixa, AnInvoicesItemsTakeTheirSharesToTheCent) {
  struct Caso {
    const char* liquido;
    std::vector<std::string> itens;
    const char* pago;
    std::vector<std::string> esperado;
  };
  // A share is the payment times the item over the net value, rounded to cents, and the last item
  // takes what is left: 100 * 100 / 300 gives 33.33 twice, then 100 - 66.66 = 33.34. The third
  // case pins ties to the even cent: 1/8 = 0.125 gives 0.12, 3/8 = 0.375 gives 0.38, and 0.5
  // remains. Rounding halves up would give 0.13 and leave 0.49.
  const std::vector<Caso> casos = {
      {"300", {"100", "100", "100"}, "100", {"10 33.33 33.33", "10 33.33 33.33", "10 33.34 33.34"}},
      {"300", {"100", "200"}, "100", {"10 33.33 33.33", "10 66.67 66.67"}},
      {"8", {"1", "3", "4"}, "1", {"10 0.12 0.12", "10 0.38 0.38", "10 0.5 0.5"}},
  };
  // All the cases are seeded before a single run, with invoice, title and settlement sharing the
  // code i + 1, so the shares of one must not leak into another.
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const int cd = static_cast<int>(i) + 1;
    nota(cd, casos[i].liquido, casos[i].itens);
    duplicata(cd, cd);
    baixa(cd, "cdduplicata, vlbaixa, vlliquido", std::to_string(cd) + ", " + casos[i].pago + ", " + casos[i].pago);
  }
  gerar();
  for (std::size_t i = 0; i < casos.size(); ++i) EXPECT_EQ(linhas(static_cast<int>(i) + 1), casos[i].esperado) << i;
  // The items name no product, so the history ends in "Produto " with its trailing space.
  EXPECT_EQ(str("select first 1 dshistorico from baixabaixa where cdbaixa=1"),
            "Contas a receber 1-1 Baixa 10/03/2024 Cliente CLIENTE A Produto ");
}

TEST_F(RegimeBaixa, AReceiptsApportionmentKeepsFourDecimalsAndItsLastRowTakesTheRest) {
  exec("insert into entrada (cdempresa, cdentrada, vlliquido) values (1, 7, 300)");
  saldos("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto) "
         "values (1, 5, '5', 1, 7, 100)");
  // The apportionment hangs on receipt 7, not on payable 5; the run has to reach it through the
  // title's cdentrada.
  for (int i = 1; i <= 3; ++i)
    exec("insert into rateio (cdempresa, cdrateio, cdentrada, cdplconta, nuplconta, vlrateio) values (1, " +
         std::to_string(i) + ", 7, 13, '4.01.001', 100)");
  baixa(1, "cdautpagto, vlbaixa, vlliquido", "5, 100, 100");
  gerar();
  // Four decimals here, against two for invoice items: 100 * 100 / 300 gives 33.3333 twice, and
  // the last row takes 100 - 66.6666 = 33.3334.
  EXPECT_EQ(linhas(1), (std::vector<std::string>{"13 33.3333 33.3333", "13 33.3333 33.3333", "13 33.3334 33.3334"}));
  // These rows name the receipt and the supplier but leave cdautpagto NULL, although the
  // settlement is of a payable.
  EXPECT_EQ(num("select count(*) from baixabaixa where cdentrada=7 and cdfornecedor=1 and cdautpagto is null"), 3);
}

TEST_F(RegimeBaixa, APartialSettlementOfAnApportionedTitleBooksItsShare) {
  // The title has no account of its own, so the accounts can come only from its apportionment
  // rows. Half of the title is settled: 50 * 60 / 100 = 30 and 50 * 40 / 100 = 20.
  duplicata(1, 0, "S");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 1, 1, 10, '3.01.001', 60)");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 2, 1, 11, '3.01.002', 40)");
  baixa(1, "cdduplicata, vlbaixa, vlliquido", "1, 50, 50");
  gerar();
  EXPECT_EQ(linhas(1), (std::vector<std::string>{"10 30 30", "11 20 20"}));
}

// A line whose account is off the income statement is not written, and its
// share stays its own: settled 100, a title apportioned 60 to sales and 40
// off the statement books 60 of sales, not 100. So do an invoice's items
// (an item of 40 on an account off the statement, or apportioned to one,
// which does not fall back on its own account) and a receipt's
// apportionment; three equal lines whose last is off the statement keep
// 33.33 each, the cent of the rounding going with the last.
TEST_F(RegimeBaixa, ALineOffTheIncomeStatementKeepsItsShareToItself) {
  // The column argument picks what is apportioned: a title, an invoice item or a receipt. The
  // value is spliced in as SQL text; the other values are bound.
  auto rateio = [&](int cd, const char* coluna, int chave, int conta, const char* nu, const char* valor) {
    exec(std::string("insert into rateio (cdempresa, cdrateio, ") + coluna + ", cdplconta, nuplconta, vlrateio) "
         "values (1, :r, :k, :c, :n, " + valor + ")",
         {{"r", cd}, {"k", chave}, {"c", conta}, {"n", std::string(nu)}});
  };
  duplicata(1, 0, "S");
  rateio(1, "cdduplicata", 1, 10, "3.01.001", "60");
  rateio(2, "cdduplicata", 1, 14, "4.01.002", "40");
  nota(2, "100", {"60", "40"});
  // Item 22 is the second item of invoice 2, which nota() put on account 10 like the others.
  exec("update itsaida set cdplconta=14, nuplconta='4.01.002' where cditsaida=22");
  duplicata(2, 2);
  nota(3, "100", {"60", "40"});
  // Item 32 still has account 10 itself. If the run fell back on it, settlement 3 would show a
  // second row, "10 40 40".
  rateio(3, "cditsaida", 32, 14, "4.01.002", "40");
  duplicata(3, 3);
  duplicata(4, 0, "S");
  // The weights of title 4 add up to 3, not to its value of 100, so a share is measured against
  // the sum of the rows: 100 * 1 / 3 = 33.33.
  rateio(4, "cdduplicata", 4, 10, "3.01.001", "1");
  rateio(5, "cdduplicata", 4, 10, "3.01.001", "1");
  rateio(6, "cdduplicata", 4, 14, "4.01.002", "1");
  exec("insert into entrada (cdempresa, cdentrada, vlliquido) values (1, 7, 100)");
  saldos("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto) "
         "values (1, 5, '5', 1, 7, 100)");
  rateio(7, "cdentrada", 7, 13, "4.01.001", "60");
  rateio(8, "cdentrada", 7, 14, "4.01.002", "40");
  for (int cd : {1, 2, 3, 4}) baixa(cd, "cdduplicata, vlbaixa, vlliquido", std::to_string(cd) + ", 100, 100");
  baixa(5, "cdautpagto, vlbaixa, vlliquido", "5, 100, 100");
  gerar();
  // Were the remainder given to the last line written rather than the last line of all, settlement
  // 1 would show 100 and settlement 4 would end in 66.67.
  const std::vector<std::vector<std::string>> esperado = {{"10 60 60"},
                                                          {"10 60 60"},
                                                          {"10 60 60"},
                                                          {"10 33.33 33.33", "10 33.33 33.33"},
                                                          {"13 60 60"}};
  for (int cd = 1; cd <= 5; ++cd) EXPECT_EQ(linhas(cd), esperado[static_cast<std::size_t>(cd - 1)]) << cd;
}

TEST_F(RegimeBaixa, AdvancesAndBankMovesAreBookedOnTheMovesAccount) {
  // Move 40 is tied to a settlement below, 41 stands alone inside the range, and 42 stands alone
  // in April.
  saldos("insert into adntcliente (cdempresa, cdadntcliente, cdcliente) values (1, 3, 1);"
         "insert into movbancario (cdempresa, cdmovbancario, cdplconta, nuplconta, dtemissao, vllancamento) "
         "values (1, 40, 11, '3.01.002', '2024-03-02', 500);"
         "insert into movbancario (cdempresa, cdmovbancario, cdplconta, nuplconta, dtemissao, vllancamento, "
         "cdmovimentacao, cdcliente) values (1, 41, 13, '4.01.001', '2024-03-20', 75, 1, 1);"
         "insert into movbancario (cdempresa, cdmovbancario, cdplconta, nuplconta, dtemissao, vllancamento) "
         "values (1, 42, 13, '4.01.001', '2024-04-02', 9)");
  duplicata(1, 0, "N", "10");
  // The advance received, and a title paid out of it (no row).
  baixa(1, "cdadntcliente, cdmovbancario, vlbaixa, vlliquido", "3, 40, 500, 500");
  // Title 1 has account 10, so without the advance this settlement would book 100 there. The money
  // was already booked when the advance came in, hence no row.
  baixa(2, "cdadntcliente, cdduplicata, vlbaixa, vlliquido", "3, 1, 100, 100");
  gerar();
  EXPECT_EQ(linhas(1), (std::vector<std::string>{"11 500 500"}));
  EXPECT_TRUE(linhas(2).empty());
  // The date is the settlement's, 10 March, not the 2 March on which move 40 was issued.
  EXPECT_EQ(str("select dshistorico from baixabaixa where cdbaixa=1"),
            "Adiantamento de Cliente 3 Data 10/03/2024 Cliente CLIENTE A");
  // Move 41 has no settlement: booked on its issue date; 42 is outside the range.
  EXPECT_EQ(num("select count(*) from baixabaixa where cdmovbancario=41 and cdbaixa is null and "
                "dtbaixa='2024-03-20' and vlbaixa=75 and cdplconta=13 and cdcliente=1"),
            1);
  // The movement's name is read from its table rather than spelled out, so the test does not
  // depend on the seeded wording.
  EXPECT_EQ(str("select dshistorico from baixabaixa where cdmovbancario=41"),
            "Movimento bancário 41 " + str("select nmmovimentacao from movimentacao where cdempresa=1 and "
                                           "cdmovimentacao=1") +
                " Data 20/03/2024 Cliente CLIENTE A");
  // Move 40 was booked through settlement 1; a row of its own besides would count the 500 twice.
  EXPECT_EQ(num("select count(*) from baixabaixa where cdmovbancario in (40, 42) and cdbaixa is null"), 0);
}

TEST_F(RegimeBaixa, ASecondRunReplacesTheRangeAndAFailedRunLeavesItAsItWas) {
  duplicata(1, 0, "N", "10");
  baixa(1, "cdduplicata, vlbaixa, vlliquido", "1, 100, 100");
  // Two rows that a run must not delete: this one is a day past the range, and the next lies
  // inside it but belongs to company 2. They share the code 900, so the count of 2 below covers
  // both.
  exec("insert into baixabaixa (cdempresa, cdbaixabaixa, cdplconta, dtbaixa, vlbaixa) values (1, 900, 10, "
       "'2024-04-01', 1)");
  exec("insert into baixabaixa (cdempresa, cdbaixabaixa, cdplconta, dtbaixa, vlbaixa) values (2, 900, 10, "
       "'2024-03-15', 1)");
  gerar();
  const auto primeira = linhas(1);
  gerar();
  EXPECT_EQ(linhas(1), primeira);
  // Comparing linhas() shows the same content; this count also catches leftover rows in the range
  // that belong to no settlement.
  EXPECT_EQ(num("select count(*) from baixabaixa where cdempresa=1 and dtbaixa between '2024-03-01' and "
                "'2024-03-31'"),
            1);
  EXPECT_EQ(num("select count(*) from baixabaixa where cdbaixabaixa=900"), 2);

  // A row the database refuses: the run writes nothing and the earlier rows stay.
  exec("alter table baixabaixa add constraint ck_teste_falha check (vlbaixa <> 777)");
  duplicata(2, 0, "N", "10");
  baixa(2, "cdduplicata, vlbaixa, vlliquido", "2, 777, 777");
  // Settlement 1 is still in the range, so this run also replaces its rows. They survive because
  // the removal is undone together with the failed insert.
  EXPECT_ANY_THROW(gerar());
  EXPECT_EQ(linhas(1), primeira);
  EXPECT_TRUE(linhas(2).empty());
}

TEST_F(RegimeBaixa, WhatCannotBeBookedIsListedAndAnEmptyRangeTouchesNothing) {
  // The net value is the divisor of the shares, so zero leaves nothing to divide by; the
  // settlement is listed instead of booked.
  nota(1, "0", {"100"});
  duplicata(1, 1);
  baixa(1, "cdduplicata, vlbaixa, vlliquido", "1, 100, 100");
  // No title 99 is seeded. The run is expected to go on and report it, not to throw.
  baixa(2, "cdduplicata, vlbaixa, vlliquido", "99, 10, 10");
  const auto r = gerar();
  EXPECT_EQ(r.linhas, 0u);
  EXPECT_EQ(r.ignorados, (std::vector<std::string>{"Baixa 1-1: nota fiscal 1 com valor líquido zero.",
                                                   "Baixa 2-1: contas a receber 99 não encontrado."}));
  EXPECT_EQ(accounting::mensagemFinal(r),
            "Finalizado.\n\nNão lançados:\nBaixa 1-1: nota fiscal 1 com valor líquido zero.\n"
            "Baixa 2-1: contas a receber 99 não encontrado.");

  exec("insert into baixabaixa (cdempresa, cdbaixabaixa, cdplconta, dtbaixa, vlbaixa) values (1, 901, 10, "
       "'2024-03-15', 1)");
  core::SilentProgress p;
  // The ends are swapped, so the range holds no day. Row 901 lies between the two dates and must
  // survive, so neither the deletion nor the booking may put the ends back in order.
  EXPECT_EQ(TControllerBaixabaixa::Gerar(kFim, kInicio, p).linhas, 0u);
  EXPECT_EQ(num("select count(*) from baixabaixa where cdbaixabaixa=901"), 1);
}

}  // namespace
}  // namespace orvane::accountingtest

// The contract rules on a copy of the template database: the French table of
// a negotiation with its due dates, its save with one receivable per
// instalment (all or nothing), the proportional contract value, the list
// helpers, the copies and the instalment calculator.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "services/contracts/model/contrato.h"
#include "services/contracts/orm/contrato.h"
#include "tests/services/contracts/fixture.h"

namespace {

using namespace orvane::services;
namespace core = orvane::core;
namespace db = orvane::platform::db;
using core::Currency;
using core::Date;
using orvane::persistence::TGetSQL;

// Drives the contract models directly, without a screen, and checks both the values they compute
// and the rows they leave in the database. One session is opened for the whole suite, so rows
// written by one test are still there for the next, and the tests that save use contract codes of
// their own. A negotiation is filled in memory, gerar_parcelas turns it into instalments and
// Salvar then writes it; saving before generating is refused. Expected amounts are written as
// text, so no binary floating point enters them. Two tests plant a refusing trigger to show that a
// save or a copy is all or nothing.
Currency reais(const char* s) { return Currency::parse(s); }
class Contratos : public orvane::testkit::contratos::Base {
 protected:
  // gtest calls this once, before the first test of the suite, and the base's TearDownTestSuite
  // deletes the session after the last one. The clock stands at 10 March 2027, 09:00.
  static void SetUpTestSuite() { abrir("Contratos", core::DateTime::fromCivil(2027, 3, 10, 9, 0, 0)); }
  // Inserts a bare contract by SQL, so no model rule runs on it, for the customer 77 that abrir
  // created. The row lasts for the rest of the suite: codes 12, 13, 14, 16 and 20 are taken, and a
  // new test needs another one.
  static void contrato(std::int32_t c, std::int32_t tipo = 1) {
    exec("insert into contrato (cdempresa, cdcontrato, cdstcontrato, cdtpcontrato, cdcliente, nmcontrato, dtemissao) "
         "values (1, :c, 1, :t, 77, 'CONTRATO', '2027-01-15')",
         {{"c", c}, {"t", tipo}});
  }
  // Fills the header only, in memory. ItContratoParcela stays empty until the caller runs
  // gerar_parcelas, and the tests that only generate pass contract code 1 without inserting such a
  // contract.
  static TItContratoNegociacao negociacao(std::int32_t contrato, const char* saldo, double juro, int n, Date emissao,
                                          int dia) {
    TItContratoNegociacao g;
    g.cdcontrato = contrato;
    g.vlsaldo = reais(saldo);
    g.prjuro = juro;
    g.nuparcelas = n;
    g.dtemissao = emissao;
    g.nudia = dia;
    g.nmitcontratonegociacao = "LOTE 12";
    g.boativo = "S";
    g.cdtpcorrecao = 1;
    return g;
  }
};

TEST_F(Contratos, TheFrenchTableOfTenThousandAtOnePercentForTwelveInstalments) {
  TItContratoNegociacao g = negociacao(1, "10000", 1, 12, data(2027, 1, 15), 15);
  g.gerar_parcelas();
  // The instalment is rounded to four decimals before the table is built from it, which is where
  // the remainder in the last balance comes from.
  EXPECT_EQ(g.vlparcela, reais("888.4879"));
  ASSERT_EQ(g.ItContratoParcela.Count(), 12);
  const TItContratoParcela& p1 = g.ItContratoParcela[0];
  // First row: 1% of 10000 is 100, the corrected balance is 10000 + 100, the amortization is
  // 888.4879 - 100 = 788.4879 and the balance left is 10000 - 788.4879 = 9211.5121.
  EXPECT_EQ(p1.vljuros, reais("100"));
  EXPECT_EQ(p1.vlsaldocorrigido, reais("10100"));
  EXPECT_EQ(p1.vlamortizacao, reais("788.4879"));
  EXPECT_EQ(p1.vlsaldodevedor, reais("9211.5121"));
  const TItContratoParcela& p12 = g.ItContratoParcela[11];
  // Last row: the interest on 879.6907 rounds to 8.7969, so 888.4879 - 8.7969 = 879.6910 is
  // amortized, 0.0003 more than was owed. The instalment is not adjusted to close the table at
  // zero.
  EXPECT_EQ(p12.vlsaldo, reais("879.6907"));
  EXPECT_EQ(p12.vljuros, reais("8.7969"));
  // The rounding remainder stays in the last balance.
  EXPECT_EQ(p12.vlsaldodevedor, reais("-0.0003"));
  EXPECT_EQ(p12.nuparcela, 12);
  // The end date is the due date of the last instalment. The first falls on 15 February 2027, so
  // the twelfth falls on 15 January 2028.
  EXPECT_EQ(g.dttermino, data(2028, 1, 15));

  // No rate, a rate below zero (-200 % over an even count divides by zero) or no
  // instalment has no French table, whoever calls.
  const std::pair<double, int> semTabela[] = {{0, 12}, {-1, 12}, {-100, 3}, {-200, 2}, {1, 0}};
  for (const auto& [juro, n] : semTabela) {
    SCOPED_TRACE(std::to_string(juro) + " " + std::to_string(n));
    TItContratoNegociacao sem = negociacao(1, "10000", juro, n, data(2027, 1, 15), 15);
    EXPECT_THROW(sem.gerar_parcelas(), core::ValidationError);
    // The refusal also leaves the list empty, so a caller that catches the error holds no
    // half-built table.
    EXPECT_EQ(sem.ItContratoParcela.Count(), 0);
  }
}

// The first due date lies in the month after the issue, even when the due day is still ahead in
// the month of issue: issued on 5 December with day 10, the first is 10 January. A month that is
// too short shortens only its own date, so day 31 gives 28 February and then 31 March again, not
// 28 March.
TEST_F(Contratos, DueDaysFallBackToTheMonthsLastDay) {
  struct Caso {
    Date emissao;
    int dia;
    std::vector<Date> vencimentos;
  };
  const Caso casos[] = {
      {data(2027, 1, 15), 31, {data(2027, 2, 28), data(2027, 3, 31), data(2027, 4, 30)}},
      {data(2028, 1, 15), 31, {data(2028, 2, 29), data(2028, 3, 31), data(2028, 4, 30)}},
      {data(2027, 12, 5), 10, {data(2028, 1, 10), data(2028, 2, 10), data(2028, 3, 10)}},
  };
  for (const Caso& c : casos) {
    TItContratoNegociacao g = negociacao(1, "3000", 1, 3, c.emissao, c.dia);
    g.gerar_parcelas();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(g.ItContratoParcela[static_cast<std::size_t>(i)].dtparcela, c.vencimentos[static_cast<std::size_t>(i)])
          << c.dia << " " << i;
  }
}

TEST_F(Contratos, SavingGivesOneReceivablePerInstalmentNumberedByTheContract) {
  contrato(12);
  TItContratoNegociacao g = negociacao(12, "24000", 1, 24, data(2027, 1, 15), 10);
  g.gerar_parcelas();
  g.Salvar();
  // Salvar leaves the code of the new negotiation in the object; zero would mean that it got none,
  // and the queries below would then look for nothing.
  ASSERT_NE(g.cditcontratonegociacao, 0);
  const db::Params n{{"n", g.cditcontratonegociacao}};
  EXPECT_EQ(num("select count(*) from itcontratonegociacao where cditcontratonegociacao = :n", n), 1);
  EXPECT_EQ(num("select count(*) from itcontratoparcela where cditcontratonegociacao = :n", n), 24);
  EXPECT_EQ(num("select count(*) from duplicata d join itcontratoparcela p on p.cditcontratoparcela = "
                "d.cditcontratoparcela where p.cditcontratonegociacao = :n",
                n),
            24);
  // The third instalment stands for the others. Its receivable is numbered contract, dash,
  // instalment over total, dash ("12-3/24-"), carries "3/24" as its description and goes to the
  // contract's customer 77. Issued on 15 January with day 10, the due dates run 10 February, 10
  // March, 10 April. The open balance must equal the receivable's own value, since nothing has
  // been paid yet, and so the value is read from the same row instead of being written here.
  const TItContratoParcela& p3 = g.ItContratoParcela[2];
  EXPECT_EQ(TGetSQL::getStr("select nuduplicata || ' ' || dsparcela || ' ' || cdcliente || ' ' || dtvencimento || ' ' || "
                            "vlsaldo from duplicata where cditcontratoparcela = :p",
                            {{"p", p3.cditcontratoparcela}}),
            "12-3/24- 3/24 77 2027-04-10 " + TGetSQL::getStr("select cast(vlduplicata as varchar(30)) from duplicata "
                                                              "where cditcontratoparcela = :p",
                                                              {{"p", p3.cditcontratoparcela}}));
}

// Saving from any caller: a balance of zero or below, or no instalments, writes no
// negotiation and no receivable.
TEST_F(Contratos, ANegotiationWithoutBalanceOrInstalmentsIsNotSaved) {
  // The count of receivables is taken before the cases because earlier tests of the suite may have
  // left some; only the difference matters.
  contrato(16);
  const std::int64_t antes = num("select count(*) from duplicata");
  struct Caso {
    const char* saldo;
    bool gerar;
    const char* mensagem;
  } casos[] = {{"0", true, "Valor do Saldo deve ser maior do que zero."},
               {"-500", true, "Valor do Saldo deve ser maior do que zero."},
               {"3000", false, "Gere as parcelas antes de continuar."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.saldo);
    TItContratoNegociacao g = negociacao(16, c.saldo, 1, 3, data(2027, 1, 15), 10);
    // Stands outside the try on purpose of the check: generating accepts a balance of 0 or -500
    // without an error, and it is Salvar that must refuse it. The third case has a good balance
    // and skips this step, so the empty list alone is the reason for its refusal.
    if (c.gerar) g.gerar_parcelas();
    try {
      g.Salvar();
      ADD_FAILURE() << "saved";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), c.mensagem);
    }
  }
  EXPECT_EQ(num("select count(*) from itcontratonegociacao where cdcontrato = 16"), 0);
  EXPECT_EQ(num("select count(*) from duplicata"), antes);
}

TEST_F(Contratos, AFailingReceivableLeavesNoNegotiationInstalmentOrReceivable) {
  contrato(13);
  exec("create exception contrato_teste 'recusado'");
  // Refuses just the receivable of the second of three instalments. The first and third are
  // acceptable, so the save fails on a part and not on the whole, and what was already written
  // must be undone.
  exec("create trigger duplicata_recusa for duplicata before insert position 99 as begin "
       "if (new.dsparcela = '2/3') then exception contrato_teste; end");
  const std::int64_t antes = num("select count(*) from duplicata");
  TItContratoNegociacao g = negociacao(13, "3000", 1, 3, data(2027, 1, 15), 10);
  g.gerar_parcelas();
  EXPECT_ANY_THROW(g.Salvar());
  // The trigger has to go before the test ends: the database is shared by the suite, and any later
  // negotiation of three instalments would fail on its "2/3".
  exec("drop trigger duplicata_recusa");
  EXPECT_EQ(num("select count(*) from itcontratonegociacao where cdcontrato = 13"), 0);
  // With the negotiation gone there is no code to search by, so this looks for instalments whose
  // negotiation does not exist, over the whole table.
  EXPECT_EQ(num("select count(*) from itcontratoparcela p where not exists (select 1 from itcontratonegociacao n "
                "where n.cdempresa = p.cdempresa and n.cditcontratonegociacao = p.cditcontratonegociacao)"),
            0);
  EXPECT_EQ(num("select count(*) from duplicata"), antes);
}

TEST_F(Contratos, TheProportionalValueAndTheListHelpers) {
  TContrato c;
  c.vlcontrato = reais("1000");
  // A member from 16/03 in the period 01/03 to 31/03 pays 16 of 31 days.
  EXPECT_EQ(c.vlcontratoProporcional(data(2027, 3, 16), data(2027, 3, 1), data(2027, 3, 31)), reais("516.129"));
  // Registered before the period or after it: the full value.
  EXPECT_EQ(c.vlcontratoProporcional(data(2027, 2, 1), data(2027, 3, 1), data(2027, 3, 31)), reais("1000"));
  EXPECT_EQ(c.vlcontratoProporcional(data(2027, 4, 1), data(2027, 3, 1), data(2027, 3, 31)), reais("1000"));
  // Ten days of grace from 11/03: the days after 21/03 of the 30 of the period.
  c.nudiascarencia = 10;
  // The grace ends on 21 March, which leaves 10 days up to the 31st, and 1000 × 10 / 30 =
  // 333.3333. The divisor here is the difference 31 - 1 = 30, while the case without grace above
  // counts both ends and divides by 31.
  EXPECT_EQ(c.vlcontratoProporcional(data(2027, 3, 11), data(2027, 3, 1), data(2027, 3, 31)), reais("333.3333"));

  struct Caso {
    std::vector<Date> datas;
    Date x;
    int indice;
  };
  // The expected indices fit a list with its latest insert in front, March at 0, February at 1 and
  // January at 2. The result is then the position of the nearest date after x: February for 15
  // January, March for 15 February.
  const Caso casos[] = {{{data(2027, 1, 10)}, data(2027, 1, 1), 0},
                        {{data(2027, 1, 10), data(2027, 2, 10), data(2027, 3, 10)}, data(2027, 1, 15), 1},
                        {{data(2027, 1, 10), data(2027, 2, 10), data(2027, 3, 10)}, data(2027, 2, 15), 0}};
  for (const Caso& k : casos) {
    TitcontratoparcelaList l;
    for (Date dt : k.datas) l.Insert(1)->dtparcela = dt;
    EXPECT_EQ(l.indice_parcela_data_superitor(k.x), k.indice) << k.datas.size();
  }

  TcontratoList contratos;
  // Code 0 is no contract: the answer is -1 and the list stays empty. For a real code the answer
  // is its position, and asking again gives the same position without a second entry.
  EXPECT_EQ(contratos.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(contratos.Count(), 0);
  contrato(14);
  EXPECT_EQ(contratos.AdicionarSeNaoExistir(14), 0);
  EXPECT_EQ(contratos.AdicionarSeNaoExistir(14), 0);
  EXPECT_EQ(contratos.Count(), 1);

  TitcontratoList itens;
  TItContrato* a = itens.New();
  a->cdproduto = 5;
  a->vlunitario = reais("10");
  itens.New()->cdproduto = 6;
  TItContrato* b = itens.New();
  b->cdproduto = 5;
  b->vlunitario = reais("12.5");
  // Product 5 is in the list twice, at 10 and then at 12.5, and the later entry's price is
  // returned. A product that is not in the list gives zero, not an error.
  EXPECT_EQ(itens.VlUnitario(5), reais("12.5"));
  EXPECT_EQ(itens.VlUnitario(9), Currency());
}

TEST_F(Contratos, CopiesOfAContractAndOfAType) {
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato, boproduto, bocliente, bonegociacao) values "
       "(1, 3, 'LOCACAO', 'S', 'N', 'S')");
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato) values (1, 7, 'OUTRO')");
  // The copy takes 8, one past the code 7, and not the free 4 next to the original. That code is
  // also appended to the name, so LOCACAO becomes LOCACAO8, and the three flags follow unchanged.
  EXPECT_EQ(TModelContrato::CopiarTipo(3), 8);
  EXPECT_EQ(TGetSQL::getStr("select nmtpcontrato || boproduto || bocliente || bonegociacao from tpcontrato where "
                            "cdempresa = 1 and cdtpcontrato = 8"),
            "LOCACAO8SNS");
  // A type that does not exist gives 0 instead of an error, so callers have to test the result.
  EXPECT_EQ(TModelContrato::CopiarTipo(99), 0);
  // A name of the column's whole width gives way to the copy's code, character by character.
  const std::string longo = std::string(97, 'A') + "ÇÃO";
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato) values (1, 9, '" + longo + "')");
  const std::int32_t tipoLongo = TModelContrato::CopiarTipo(9);
  ASSERT_GT(tipoLongo, 9);
  const std::string sufixo = std::to_string(tipoLongo);
  // The expected name below drops exactly two characters, which holds only while the new code has
  // two digits.
  ASSERT_EQ(sufixo.size(), 2u);
  // The name has 100 characters: 97 letters A and three more. Two make room for the code, leaving
  // 97 letters, Ç and the two digits, again 100. Ç takes two bytes in UTF-8, so a cut counted in
  // bytes would fall at another place.
  EXPECT_EQ(TGetSQL::getStr("select nmtpcontrato from tpcontrato where cdempresa = 1 and cdtpcontrato = :c",
                            {{"c", tipoLongo}}),
            std::string(97, 'A') + "Ç" + sufixo);

  // Uses type 3, inserted at the top of this test, and gives the contract one item and one saved
  // negotiation, so that each kind of row has something to copy.
  contrato(20, 3);
  exec("insert into itcontrato (cdempresa, cditcontrato, cdcontrato, cdproduto, qtitem, vlunitario) values "
       "(1, 201, 20, 5, 2, 10.5)");
  TItContratoNegociacao g = negociacao(20, "1000", 1, 2, data(2027, 1, 15), 10);
  g.gerar_parcelas();
  g.Salvar();
  const std::int32_t copia = TModelContrato::Copiar(20);
  ASSERT_NE(copia, 0);
  const db::Params c{{"c", copia}};
  EXPECT_EQ(num("select count(*) from contrato where cdcontrato = :c and cdtpcontrato = 3 and cdcliente = 77", c), 1);
  EXPECT_EQ(num("select count(*) from itcontrato where cdcontrato = :c and vlunitario = 10.5", c), 1);
  EXPECT_EQ(num("select count(*) from itcontratonegociacao where cdcontrato = :c", c), 1);
  // Instalments and receivables stay with the original.
  EXPECT_EQ(num("select count(*) from itcontratoparcela p join itcontratonegociacao n on n.cdempresa = p.cdempresa "
                "and n.cditcontratonegociacao = p.cditcontratonegociacao where n.cdcontrato = :c",
                c),
            0);

  // A failing insert leaves no part of the copy.
  const std::int64_t contratos = num("select count(*) from contrato");
  // The counts are taken after the successful copy above, so they already include it.
  const std::int64_t itens = num("select count(*) from itcontrato");
  exec("create exception copia_teste 'recusado'");
  // The contract's own negotiation makes the copy reach this insert. Contracts and items are
  // counted afterwards, because a copy cut short here could leave either behind.
  exec("create trigger itcontratonegociacao_recusa for itcontratonegociacao before insert position 99 as begin "
       "exception copia_teste; end");
  EXPECT_ANY_THROW(TModelContrato::Copiar(20));
  exec("drop trigger itcontratonegociacao_recusa");
  EXPECT_EQ(num("select count(*) from contrato"), contratos);
  EXPECT_EQ(num("select count(*) from itcontrato"), itens);
}

TEST_F(Contratos, TheInstalmentCalculatorRoundsStepByStep) {
  TCalculoPrestacao c;
  // The factor f is a percentage that is already rounded when it meets the amount: 10000 × 8.8847
  // / 100 = 888.47. Calculating with full precision throughout would change the result.
  c.prjuros = 1;
  // t = 1.1268 and f = 8.8847 give 888.47, not the 888.4879 of one step.
  EXPECT_EQ(c.CalcularParcelaMensal(12, reais("10000")), reais("888.47"));
  c.numes = 6;
  // The monthly rate is compounded over the six months and rounded to four decimals: 1.01^6 - 1 =
  // 0.06152, kept as 0.0615.
  EXPECT_DOUBLE_EQ(c.taxaPeriodica(), 0.0615);
  // Only whole periods count: 25 / 6 and 24 / 6 both give 4, and 5 months hold no semiannual
  // instalment.
  for (auto [parcelas, periodicas] : {std::pair{25, 4}, {24, 4}, {5, 0}}) {
    c.qtparcelas = parcelas;
    EXPECT_EQ(c.getqtparcelaperiodica(), periodicas) << parcelas;
  }
  TCalculoPrestacao semJuro;
  // With a rate of zero the amount is simply divided, to four decimals. No instalments gives zero
  // rather than a division by zero.
  EXPECT_EQ(semJuro.CalcularParcelaMensal(10, reais("1000")), reais("100"));
  EXPECT_EQ(semJuro.CalcularParcelaMensal(3, reais("1000")), reais("333.3333"));
  EXPECT_EQ(semJuro.CalcularParcelaMensal(0, reais("1000")), Currency());

  // A whole sale with a semiannual intermediate instalment (periodicity 4 of
  // the template) and with none.
  TCalculoPrestacao v;
  v.prjuros = 1;
  v.vlmetroquadrado = reais("100");
  v.qttamanholote = 300;
  v.vlentrada = reais("5000");
  v.qtparcelas = 24;
  v.vlparcelaperiodica = reais("2000");
  v.cdperiodicidade = 4;
  v.dtemissao = data(2027, 1, 31);
  v.processar();
  EXPECT_EQ(v.vlimovel, reais("30000"));
  EXPECT_EQ(v.qtparcelaperiodica, 4);
  // 2000 × (1 − 1.0615^−4) / 0.0615
  EXPECT_EQ(v.vlperiodicidade, reais("6906.4738"));
  // 30000 - 5000 - 6906.4738 leaves 18093.5262 to finance: the intermediate instalments count at
  // their present value, not at 4 × 2000.
  EXPECT_EQ(v.vlfinanciamento, reais("30000") - reais("5000") - v.vlperiodicidade);
  EXPECT_EQ(v.dtprimeiramensal, data(2027, 2, 28));
  EXPECT_EQ(v.dtprimeiraperiodica, data(2027, 7, 31));
  // The same object is processed again with vlparcelaperiodica still at 2000, so code 0 alone must
  // switch the intermediate part off and clear the results of the previous run.
  v.cdperiodicidade = 0;
  v.processar();
  EXPECT_EQ(v.vlperiodicidade, Currency());
  EXPECT_EQ(v.prperiodicidade, 0);
  EXPECT_EQ(v.vlfinanciamento, reais("25000"));
  EXPECT_EQ(v.dtprimeiraperiodica, v.dtemissao);
  v.dtemissao = data(2028, 1, 31);
  v.processar();
  EXPECT_EQ(v.dtprimeiramensal, data(2028, 2, 29));

  // Intermediate instalments over a property value of 0 are refused.
  v.cdperiodicidade = 4;
  // The share of the intermediate instalments is taken over the property value, which becomes 0 ×
  // 300 = 0 here.
  v.vlmetroquadrado = Currency();
  try {
    v.processar();
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("Valor M2"), std::string::npos);
  }
}

}  // namespace

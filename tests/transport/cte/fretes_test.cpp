// Freights paid to vehicle owners against a database copy: the withholding of
// IRRF, INSS and SEST/SENAT over the owner's month, its recomputation in the
// order of issue, the carrier line's rules and the owner's payable.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/errors.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "session/company/orm/empresa.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/controller_cte.h"
#include "transport/cte/model/ctetransportadora.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/orm/tabirpf.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using core::Date;
using persistence::TGetSQL;
using transport::TCTETransportadora;
using transport::TctetransportadoraList;

// Takes text, so a test's amounts reach the decimal type without passing through a double.
Currency reais(const char* v) { return Currency::parse(v); }
// An amount with two decimals (the withholdings are whole cents).
std::string dois(Currency c) {
  // The sign is printed apart from the digits, so -0.50 does not lose its minus when the whole
  // part is 0. The raw value counts ten-thousandths: 586600 prints as 58.66. Anything below a cent
  // is cut, not rounded, so a rounded result in a test comes from the code under test.
  const std::int64_t r = c.raw() < 0 ? -c.raw() : c.raw();
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", c.raw() < 0 ? "-" : "", static_cast<long long>(r / 10000),
                static_cast<long long>(r % 10000 / 100));
  return b;
}

// Each test starts with one company, one tax table of five brackets and two owners: 50, an
// individual, and 60, a legal person. CT-es and carrier lines are added by the tests themselves,
// and a freight counts in the owner's month only once its row is inserted.
class FretesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    empresa.cdempresa = 1;
    // The session holds a pointer to this fixture's own company, so a test can change a percentage
    // or an account in empresa and the next calculation sees it. TearDown clears the session
    // before the company is destroyed.
    transport::sessaoCte().empresa = &empresa;
    // The clock is fixed because the payable's due date is checked against this day.
    s.fixedNow = core::DateTime::fromCivil(2024, 3, 20, 10, 0, 0);
    // IR base 100 %, INSS base 20 % at 11 % with a ceiling of 1000.00,
    // SEST/SENAT 2.5 %, brackets by exclusive upper limit.
    exec("insert into tabirpf (cdtabirpf, nmtabirpf, dtemissao, vldependente, prbasecalculoir, prbaseinss, prinss, "
         "prsestsenat, vlinss) values (1, 'IRPF 2024', '2024-01-01', 0, 100, 20, 11, 2.5, 1000)");
    // Upper limit, rate and deduction of each bracket. A base belongs to the first row whose limit
    // is above it, so 2259.20 falls in the first row and 2259.21 already in the second.
    const char* faixas[][3] = {{"2259.21", "0", "0"},
                               {"2826.66", "7.5", "169.44"},
                               {"3751.06", "15", "381.44"},
                               {"4664.69", "22.5", "662.77"},
                               {"9999999999.99", "27.5", "896.00"}};
    int i = 1;
    for (auto& f : faixas)
      exec("insert into ittabirpf (cdtabirpf, cdittabirpf, vlittabirpf, alittabirpf, vldeducao) values (1, :i, :l, :a, :d)",
           {{"i", i++}, {"l", reais(f[0])}, {"a", std::stod(f[1])}, {"d", reais(f[2])}});
    dono(50, "F", "11122233344");
    dono(60, "J", "");
  }
  void TearDown() override { transport::sessaoCte() = {}; }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  // A lone numeric column comes back formatted, as 1612,15 or 1073, while numbers joined with ||
  // in the SQL keep four decimals and a point, as 15.0000. The expected texts depend on which of
  // the two a query uses.
  std::string texto(const std::string& sql, const platform::db::Params& p = {}) { return TGetSQL::getStr(sql, p); }
  void dono(std::int64_t cd, const char* tppessoa, const char* cpf) {
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, nucnpj, "
         "nudependentes) values (1, :c, :n, :n, :t, :f, :j, 0)",
         {{"c", cd}, {"n", "DONO " + std::to_string(cd)}, {"t", tppessoa}, {"f", cpf},
          {"j", std::string(tppessoa) == "J" ? "12345678000195" : ""}});
  }
  void cte(std::int32_t cd, std::int32_t nucte, Date dia) {
    exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao) values "
         "(1, :c, :n, 1, '57', '00', :d)",
         {{"c", cd}, {"n", nucte}, {"d", dia}});
  }
  // A freight row of owner `dono` on CT-e `cdcte`, computed as the form does.
  TCTETransportadora linha(std::int32_t cdcte, std::int64_t cddono, const char* frete, Date dia,
                           const char* tppessoa = "F") {
    // The row is computed but not stored. The calculation looks at the rows already in the
    // database for that owner and month, so a test must insert one freight before computing the
    // next if they are to accumulate.
    TCTETransportadora r;
    r.cdcte = cdcte;
    // The carrier code follows from the CT-e code, which is why later calls name the line of CT-e
    // 2 as (2, 902).
    r.cdtransportadora = 900 + cdcte;
    r.cdproprietario = cddono;
    r.vlfrete = reais(frete);
    r.bocalcularimposto = "S";
    // A zero CT-e freight switches off the check that the carrier's freight stays below it, so
    // only the withholdings are at work here.
    r.CalcularIRRF(dia, tppessoa, "vlfrete", Currency());
    return r;
  }
  // SEST/SENAT, INSS, IRRF base and IRRF, in this order, from the row in memory. The base is the
  // month's running total, while the other three belong to this row alone.
  std::string impostos(const TCTETransportadora& r) {
    return dois(r.vlsestsenat) + " " + dois(r.vlinss) + " " + dois(r.vlbaseirpf) + " " + dois(r.vlirrf);
  }
  // The same four values as the database holds them, with four decimals. It shows what was
  // written, whereas impostos shows what was computed.
  std::string impostosGravados(std::int32_t cdcte) {
    return texto("select vlsestsenat || ' ' || vlinss || ' ' || vlbaseirpf || ' ' || vlirrf from ctetransportadora "
                 "where cdcte=:c",
                 {{"c", cdcte}});
  }

  testkit::TestSession s{"transport_fretes"};
  masterdata::TEmpresa empresa;
  const Date marco5 = Date::fromCivil(2024, 3, 5), marco10 = Date::fromCivil(2024, 3, 10);
};

TEST_F(FretesTest, WithholdingAccumulatesOverTheOwnersMonth) {
  cte(1, 101, marco5);
  cte(2, 102, marco10);
  TCTETransportadora a = linha(1, 50, "3000", marco5);
  // The INSS base is 20 % of 3000, or 600: 2.5 % of it gives 15.00 and 11 % gives 66.00. Only INSS
  // leaves the IRRF base, 3000 - 66 = 2934, and the tax is 2934 * 15 % - 381.44 = 58.66.
  EXPECT_EQ(impostos(a), "15.00 66.00 2934.00 58.66");
  a.Insert();
  TCTETransportadora b = linha(2, 50, "3000", marco10);
  // The base is both freights less both INSS amounts, 6000 - 132 = 5868. Its tax is 5868 * 27.5 %
  // - 896 = 717.70, and the 58.66 already withheld on the first row comes off.
  EXPECT_EQ(impostos(b), "15.00 66.00 5868.00 659.04") << "the tax on the month minus the first";
  // An INSS ceiling close to what the month holds withholds only the rest.
  exec("update tabirpf set vlinss=100");
  b = linha(2, 50, "3000", marco10);
  // The first row took 66 of the 100, so 34 is left. The base rises to 6000 - 100 = 5900, the
  // month's tax to 726.50, and less 58.66 the row withholds 667.84.
  EXPECT_EQ(impostos(b), "15.00 34.00 5900.00 667.84");
  exec("update tabirpf set vlinss=66");
  b = linha(2, 50, "3000", marco10);
  EXPECT_EQ(b.vlinss, Currency()) << "the ceiling is reached";

  // Another month starts again; a legal-person owner withholds nothing.
  TCTETransportadora abril = linha(3, 50, "3000", Date::fromCivil(2024, 4, 1));
  // The day passed to the calculation decides the month, so the two March freights do not count,
  // while the table dated 1 January still applies.
  EXPECT_EQ(abril.vlirrf, reais("58.66"));
  TCTETransportadora j = linha(4, 60, "3000", marco10, "J");
  j.vldesconto = reais("100");
  j.vlpedagio = reais("50");
  j.vlacrescimo = reais("20");
  j.vldescontoextra = reais("10");
  EXPECT_EQ(impostos(j), "0.00 0.00 0.00 0.00");
  // The payable is worked out from the fields as they stand now, although they were set after the
  // calculation: 3000 - 100 + 50 + 20 - 10. Toll and surcharge add, both discounts subtract.
  EXPECT_EQ(j.GetVlAutpagto(), reais("2960"));
}

TEST_F(FretesTest, BracketsAndMissingTable) {
  transport::TittabirpfList l;
  struct Caso {
    const char* base;
    const char* imposto;
  } casos[] = {{"2259.20", "0.00"},        // the first bracket, rate 0
               {"2259.21", "0.00"},        // the limit is exclusive: 7.5 % - 169.44 gives 0.0008
               {"2500", "18.06"},          // 187.50 - 169.44
               {"2826.66", "42.56"},       // the next bracket again: 15 % - 381.44 gives 42.559
               {"4664.69", "386.79"},      // 27.5 % - 896.00 of the next bracket
               {"9999999999.99", "2749999104.00"}};  // at the highest limit the highest bracket still applies
  // The first argument is the code of the tax table. As dois cuts, 42.559 showing as 42.56 proves
  // that the calculation itself rounds to the cent.
  for (const Caso& k : casos) EXPECT_EQ(dois(l.CalcularVlIRPF(1, reais(k.base))), k.imposto) << k.base;
  // Before the table's first day every withholding is 0.
  TCTETransportadora r = linha(1, 50, "3000", Date::fromCivil(2023, 12, 31));
  EXPECT_EQ(r.vlirrf, Currency());
  EXPECT_EQ(r.vlinss, Currency());
  EXPECT_EQ(r.vlsestsenat, Currency());
}

TEST_F(FretesTest, MonthRecomputationRunsInIssueOrderAndLeavesACancelledCteOut) {
  // The CT-es are recorded in the reverse of their issue order, so a recomputation that followed
  // the order of insertion would give the 58.66 to the wrong row.
  cte(3, 103, marco10);
  cte(2, 102, marco10);  // same day, lower code: computed first
  cte(1, 101, marco5);
  for (std::int32_t c : {1, 2, 3}) {
    TCTETransportadora r;
    r.cdcte = c;
    r.cdtransportadora = 900 + c;
    r.cdproprietario = 50;
    r.vlfrete = reais("3000");
    r.vlsaldo = reais("2500");
    // The rows go in without a call to CalcularIRRF, so their withholdings start at 0 and each
    // figure checked below comes from the recomputation.
    r.bocalcularimposto = "N";  // recomputed whatever the flag
    r.Insert();
  }
  persistence::TCmdSQLList sql;
  // This only queues one update for each row of the owner's month; nothing changes in the database
  // until the list is executed. The day serves to name the month, so the row of the 5th is
  // recomputed too.
  TctetransportadoraList::RecalcularImpostos(sql, 50, marco10);
  ASSERT_EQ(sql.Count(), 3);
  sql.ExecutaScript(false);
  EXPECT_EQ(impostosGravados(1), "15.0000 66.0000 2934.0000 58.6600");
  EXPECT_EQ(impostosGravados(2), "15.0000 66.0000 5868.0000 659.0400");
  // The third: base 9000 - 198 = 8802, tax 8802 * 27.5 % - 896 = 1524.55, minus 717.70.
  EXPECT_EQ(impostosGravados(3), "15.0000 66.0000 8802.0000 806.8500");
  // The balance gives what the withholdings now take: 2500 - 15 - 66 - 806.85.
  EXPECT_EQ(texto("select vlsaldo from ctetransportadora where cdcte=3"), "1612,15");

  // CT-e 1 being cancelled: the month is computed without its row.
  TctetransportadoraList::RecalcularImpostos(sql, 50, marco10, 1);
  // The list is used again without being cleared, and it holds 2 statements, not 5. The cancelled
  // CT-e gets no update of its own.
  ASSERT_EQ(sql.Count(), 2);
  sql.ExecutaScript(false);
  // With CT-e 1 left out, CT-e 2 is the first freight of the month and its tax starts again from
  // 2934.
  EXPECT_EQ(impostosGravados(2), "15.0000 66.0000 2934.0000 58.6600");
}

TEST_F(FretesTest, ASaveRecomputesTheMonthWithItsOwnWritesAndBothOwnersOfAMovedLine) {
  cte(1, 101, marco5);
  cte(2, 102, marco10);
  dono(51, "F", "55566677788");
  // Each row is inserted before the next is computed, so CT-e 2 starts out with the accumulated
  // 659.04 of owner 50.
  for (std::int32_t c : {1, 2}) linha(c, 50, "3000", c == 1 ? marco5 : marco10).Insert();
  // CT-e 1's line moves from owner 50 to owner 51 in the save's transaction,
  // which has not committed when the month is read.
  transport::TControllerCTE ctl;
  // dados keeps the line as stored, with owner 50, and tela the line as edited, with owner 51.
  // dados has to be read before the update below, since the old owner is known only from there.
  ASSERT_TRUE(ctl.dados.Select(1));
  ctl.dados.ctetransportadora.Ler(1, "cdcte");
  ASSERT_TRUE(ctl.tela.Select(1));
  ctl.tela.ctetransportadora.Ler(1, "cdcte");
  ctl.tela.ctetransportadora[0].cdproprietario = 51;
  platform::db::Transaction tr(s.confire());
  tr.execute("update ctetransportadora set cdproprietario=51 where cdcte=1");
  persistence::TCmdSQLList sql;
  // The month is read through the transaction passed in. Read outside it, CT-e 1 would still
  // belong to owner 50, and CT-e 2 would keep accumulating on it.
  ctl.salvar(&sql, &tr);
  EXPECT_EQ(sql.Count(), 2) << "one row of each owner";
  // The recomputed rows go into the same transaction as the move, so the change of owner and its
  // taxes are committed together.
  sql.Executar(tr);
  tr.commit();
  EXPECT_EQ(impostosGravados(2), "15.0000 66.0000 2934.0000 58.6600") << "owner 50 keeps only CT-e 2";
  EXPECT_EQ(impostosGravados(1), "15.0000 66.0000 2934.0000 58.6600") << "owner 51's first freight";
}

TEST_F(FretesTest, CancellingRecomputesTheOwnersMonthWithoutItsRows) {
  cte(1, 101, marco5);
  cte(2, 102, marco10);
  for (std::int32_t c : {1, 2}) {
    TCTETransportadora r = linha(c, 50, "3000", c == 1 ? marco5 : marco10);
    r.Insert();
  }
  EXPECT_EQ(impostosGravados(2), "15.0000 66.0000 5868.0000 659.0400");
  transport::TCte c;
  ASSERT_TRUE(c.Select(1));
  // No statement list is passed here: the cancellation recomputes the owner's month and writes the
  // result by itself.
  ASSERT_TRUE(c.Cancelar());
  EXPECT_EQ(impostosGravados(2), "15.0000 66.0000 2934.0000 58.6600");
}

// Two freights of 3000.00 of one owner, the second with its payable: the
// second withholds SEST 15.00, INSS 66.00 and IRRF 659.04 (the tax on 5868.00
// minus the first's 58.66), so its balance and payable are 2259.96.
// Cancelling the first leaves the second alone in the month: IRRF 58.66, and
// both its balance and its open payable become 3000 - 15 - 66 - 58.66 =
// 2860.34. A payable with something paid on it keeps its amount, and the
// person is told the 600.38 of difference.
TEST_F(FretesTest, CancellingMovesTheBalanceAndTheOpenPayableOfTheOwnersOtherRows) {
  dono(51, "F", "55566677788");
  cte(1, 101, marco5);
  cte(2, 102, marco10);
  cte(3, 103, marco5);
  cte(4, 104, marco10);
  // CT-es 1 and 2 belong to owner 50, 3 and 4 to owner 51; the odd ones are issued on the 5th and
  // the even ones on the 10th. Both owners start with the same figures, and only the payment below
  // sets them apart.
  for (std::int32_t c : {1, 2, 3, 4}) linha(c, c <= 2 ? 50 : 51, "3000", c % 2 ? marco5 : marco10).Insert();
  ASSERT_TRUE(transport::TModelCTETransportadora::GerarAutpagtoLinha(2, 902));
  ASSERT_TRUE(transport::TModelCTETransportadora::GerarAutpagtoLinha(4, 904));
  const auto linhaGravada = [&](int cte) {
    return texto("select vlirrf || ' ' || vlsaldo from ctetransportadora where cdcte=:c", {{"c", cte}});
  };
  const auto pagar = [&](const char* numero) {
    return texto("select vlautpagto || ' ' || vlsaldo from autpagto where nuautpagto=:n", {{"n", std::string(numero)}});
  };
  EXPECT_EQ(linhaGravada(2), "659.0400 2259.9600");
  EXPECT_EQ(pagar("102/RPA"), "2259.9600 2259.9600");
  // 100.00 paid on owner 51's payable.
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) {
    finance::TBaixa b;
    b.cdautpagto = std::stoi(texto("select cdautpagto from autpagto where nuautpagto='104/RPA'"));
    b.vlbaixa = b.vlliquido = reais("100");
    b.dtbaixa = marco10;
    sv.incluirBaixa(b);
  });
  // Messages shown so far are dropped, so the count below covers the two cancellations only.
  s.person.clear();
  for (std::int32_t c : {1, 3}) {
    transport::TCte t;
    ASSERT_TRUE(t.Select(c));
    ASSERT_TRUE(t.Cancelar());
  }
  EXPECT_EQ(linhaGravada(2), "58.6600 2860.3400");
  EXPECT_EQ(pagar("102/RPA"), "2860.3400 2860.3400");
  // The freight line's balance moves even though its payable is left alone. The two then differ by
  // 2860.34 - 2259.96 = 600.38, the amount in the message.
  EXPECT_EQ(linhaGravada(4), "58.6600 2860.3400");
  EXPECT_EQ(pagar("104/RPA"), "2259.9600 2159.9600") << "the paid payable is left";
  // The open payable of owner 50 changes without a word; only the one with a payment gives a
  // message.
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text,
            "O contas a pagar 104/RPA já tem pagamento e não foi alterado.\rValor do contas a pagar: R$ 2.259,96\r"
            "Valor recalculado do frete: R$ 2.860,34\rDiferença: R$ 600,38.");
}

TEST_F(FretesTest, CarrierLineDiscountAdvanceAndBalance) {
  TCTETransportadora r;
  r.cdproprietario = 60;
  r.vlfrete = reais("1000");
  r.prdesconto = 5;
  // The third argument names the field just edited. After vlfrete, the rate gives the amount: 5 %
  // of 1000 is 50.
  r.CalcularIRRF(marco5, "J", "vlfrete", Currency());
  EXPECT_EQ(r.vldesconto, reais("50"));
  EXPECT_EQ(r.vlsaldo, reais("950"));
  r.vldesconto = reais("100");
  r.CalcularIRRF(marco5, "J", "vldesconto", Currency());
  // After vldesconto it works the other way and the amount gives the rate: 100 of 1000 is 10 %.
  EXPECT_DOUBLE_EQ(r.prdesconto, 10);
  r.vldesconto = reais("33.33");
  r.CalcularIRRF(marco5, "J", "VLDESCONTO", Currency());
  // The field name is matched whatever its case, and the rate is kept to two decimals: 3.333
  // becomes 3.33.
  EXPECT_DOUBLE_EQ(r.prdesconto, 3.33);
  TCTETransportadora zero;
  zero.vldesconto = reais("10");
  // The surcharge offsets the discount, so the balance stays at 0 and the rule against a negative
  // balance does not get in the way.
  zero.vlacrescimo = reais("10");
  zero.CalcularIRRF(marco5, "J", "vldesconto", Currency());
  EXPECT_DOUBLE_EQ(zero.prdesconto, 0) << "a discount on no freight has no rate";

  // Advance 40 % of an individual's freight less INSS 22.00 and SEST/SENAT 3.00.
  exec("update tabirpf set prsestsenat=1.5");
  empresa.pradiantamentorpa = 40;
  TCTETransportadora f;
  f.cdcte = 7;
  f.cdproprietario = 50;
  f.vlfrete = reais("1000");
  f.bocalcularimposto = "S";
  f.CalcularIRRF(marco5, "F", "vlfrete", Currency());
  EXPECT_EQ(impostos(f), "3.00 22.00 978.00 0.00");
  // The withholdings come off the advance itself: 40 % of 1000 is 400, less 22 and 3 is 375.
  // Taking 40 % of what remains after them would give 390.
  EXPECT_EQ(f.vladiantamento, reais("375"));
  empresa.pradiantamentorpa = 0;

  // Gives the refusal's text, or an empty text if the line is accepted. The owner is a legal
  // person, so no withholding changes the balance, and an exception of another type still fails
  // the test.
  auto mensagem = [](TCTETransportadora& l, const char* campo, Currency fretecte) {
    try {
      l.CalcularIRRF(Date::fromCivil(2024, 3, 5), "J", campo, fretecte);
    } catch (const core::ValidationError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // The minimum balance is cut to whole units: 30 % of 1234.56 is 370, of 1000.50 is 300.
  empresa.prctesaldo = 30;
  struct Caso {
    const char* frete;
    const char* desconto;
    bool aceito;
  } casos[] = {{"1234.56", "864.56", true}, {"1234.56", "864.57", false}, {"1000.50", "700.50", true},
               {"1000.50", "700.51", false}};
  for (const Caso& k : casos) {
    TCTETransportadora l;
    l.vlfrete = reais(k.frete);
    l.vldesconto = reais(k.desconto);
    const std::string m = mensagem(l, "vldesconto", Currency());
    EXPECT_EQ(m.empty(), k.aceito) << k.frete << " - " << k.desconto;
    if (!k.aceito) {
      EXPECT_EQ(m, "Valor do Saldo não pode ser menor que 30% do valor do frete.\rAltere os valores parar poder continuar.");
    }
  }
  // The minimum is turned off so that the next refusal can come only from the negative balance,
  // 100 - 150 = -50.
  empresa.prctesaldo = 0;
  TCTETransportadora neg;
  neg.vlfrete = reais("100");
  neg.vladiantamento = reais("150");
  EXPECT_EQ(mensagem(neg, "vladiantamento", Currency()),
            "Valor do Saldo não pode ser negativo.\rAltere os valores parar poder continuar.");
  // The carrier's freight must stay below the CT-e's unless the company allows it.
  TCTETransportadora maior;
  maior.vlfrete = reais("800");
  // Equal amounts are refused as well. A CT-e freight of 0 means there is nothing to compare with,
  // and 800.01 is enough to pass.
  EXPECT_EQ(mensagem(maior, "vlfrete", reais("800")), "Valor do Frete deve ser menor do que o valor do Frete do CTE.");
  EXPECT_EQ(mensagem(maior, "vlfrete", Currency()), "");
  EXPECT_EQ(mensagem(maior, "vlfrete", reais("800.01")), "");
  empresa.boctevlfretemaior = "S";
  EXPECT_EQ(mensagem(maior, "vlfrete", reais("800")), "");
}

// Adds one stored freight that is ready to be paid, with the accounts its payable takes from the
// company.
class PagarFreteTest : public FretesTest {
 protected:
  void SetUp() override {
    FretesTest::SetUp();
    cte(1, 131, marco5);
    TCTETransportadora r = linha(1, 50, "1000", marco5);
    // The toll is not part of the withholding base: on 1000 they are 5.00, 22.00 and no IRRF. The
    // payable is 1000 - 27 + 40 = 1013.
    r.vlpedagio = reais("40");
    r.Insert();
    empresa.cdplcontarpa = 7;
    empresa.nuplcontarpa = "2.1.1";
    empresa.cdcntcustorpa = 3;
    empresa.nucntcustorpa = "1.1";
    empresa.cdcntcustocterpa = 4;
    empresa.nucntcustocterpa = "1.2";  // the CT-e's own centre wins
  }
  std::int64_t payables() { return TGetSQL::getInt("select count(*) from autpagto"); }
};

TEST_F(PagarFreteTest, PayableOfTheLineOnce) {
  ASSERT_TRUE(transport::TModelCTETransportadora::GerarAutpagtoLinha(1, 901));
  EXPECT_EQ(texto("select nuautpagto || '|' || dshistorico || '|' || cdstautpagto || '|' || vlautpagto || '|' || "
                  "vlsaldo || '|' || dtvencimento || '|' || cdplconta || '|' || nuplconta || '|' || cdcntcusto || '|' "
                  "|| nucntcusto from autpagto"),
            "131/RPA|PAGTO DE FRETE DO CTE 131|1|1013.0000|1013.0000|2024-03-20|7|2.1.1|4|1.2");
  const std::string cd = texto("select cdautpagto from autpagto");
  // The line keeps the code of its payable; this link marks it as already having one.
  EXPECT_EQ(texto("select cdautpagto from ctetransportadora where cdcte=1"), cd);
  EXPECT_EQ(texto("select cdfornecedor from autpagto"), "11122233344") << "the owner as a supplier";
  // A second click makes no second payable.
  EXPECT_THROW(transport::TModelCTETransportadora::GerarAutpagtoLinha(1, 901), core::ValidationError);
  // The row in memory has no payable code, so the refusal has to come from the database and not
  // from the object passed in.
  TCTETransportadora antiga;
  antiga.cdcte = 1;
  antiga.cdtransportadora = 901;
  EXPECT_THROW(transport::TModelCTETransportadora::GearAutpagto(antiga, 11122233344, 131), core::ValidationError)
      << "a row read before the first payable";
  // The call for a whole CT-e answers false where the call for one line throws.
  EXPECT_FALSE(transport::TModelCTETransportadora::GerarAutpagtoCte(1)) << "after authorisation: it has one";
  EXPECT_EQ(payables(), 1);

  // The payable follows the row while nothing is settled on it.
  TctetransportadoraList l;
  l.Ler(1, "cdcte");
  // The toll changes only in memory, and the payable takes its amount from the row passed in: 1000
  // - 27 + 100 = 1073.
  l[0].vlpedagio = reais("100");
  transport::TModelCTETransportadora::AtualizarAutpagto(l[0]);
  EXPECT_EQ(texto("select vlautpagto || ' ' || vlsaldo from autpagto"), "1073.0000 1073.0000");
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) {
    finance::TBaixa b;
    b.cdautpagto = std::stoi(cd);
    b.vlbaixa = b.vlliquido = reais("10");
    b.dtbaixa = Date::fromCivil(2024, 3, 20);
    sv.incluirBaixa(b);
  });
  // Without the payment the amount would become 973; with 10 settled on the payable it stays as it
  // was.
  l[0].vlpedagio = reais("0");
  transport::TModelCTETransportadora::AtualizarAutpagto(l[0]);
  EXPECT_EQ(texto("select vlautpagto from autpagto"), "1073") << "a settled payable keeps its amount";
}

TEST_F(PagarFreteTest, AdvanceSettlesThePayableInTheSameTransaction) {
  // The supplier's code is the owner's CPF read as a number. The advance has to hang on that same
  // code to belong to the owner being paid.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucpf) values "
       "(1, 11122233344, 'DONO 50', 'DONO 50', 'F', '11122233344')");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao, dshistorico) values (1, 4, 11122233344, 1, 200, 0, 200, '2024-03-01', "
       "'ADTO 4')");
  // More than the advance holds: nothing is written, the line keeps no payable.
  exec("update ctetransportadora set cdadntfornecedor=4, vlutilizado=250 where cdcte=1");
  // The line asks for 250 and the advance holds 200. The payable, its link on the line and the use
  // of the advance are undone together, as the next three checks show.
  EXPECT_ANY_THROW(transport::TModelCTETransportadora::GerarAutpagtoLinha(1, 901));
  EXPECT_EQ(payables(), 0);
  EXPECT_EQ(texto("select coalesce(cdautpagto, 0) from ctetransportadora where cdcte=1"), "0");
  EXPECT_EQ(texto("select vlsaldo from adntfornecedor"), "200");

  exec("update ctetransportadora set vlutilizado=200 where cdcte=1");
  ASSERT_TRUE(transport::TModelCTETransportadora::GerarAutpagtoLinha(1, 901));
  // The advance counts as a settlement: 1013 - 200 = 813 stays open, and the advance's own history
  // is added to that of the payable.
  EXPECT_EQ(texto("select vlbaixa || ' ' || vlsaldo || ' ' || dshistorico from autpagto"),
            "200.0000 813.0000 PAGTO DE FRETE DO CTE 131 - ADTO 4");
  EXPECT_EQ(texto("select vlsaldo from adntfornecedor"), "0");
}

}  // namespace
}  // namespace orvane::transporttest

// The cash-open check, late interest with the business-day rule, and the
// interest still owed over a title's settlements.
#include "finance/bank/moves/controller/movbancario.h"
#include "masterdata/customers/controller/consulta_cliente.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using C = TControllerMovbancario;

class Juros : public SaldosFixture {
 protected:
  Currency juro(core::Date vencimento, core::Date pagamento, double valor = 1000, double mora = 2) {
    return C::JuroDocumento(pagamento.dateTime(), vencimento, reais(mora), reais(valor));
  }
  // Title 1 of 1000.00 at 2 % a month, half of it settled on the 25th with
  // 3.00 of the 5.00 of interest owed.
  TBaixa metadeComJuro() {
    duplicata(1, 1000);
    exec("update duplicata set prmoradiaria=2 where cdduplicata=1");
    TBaixa b;
    b.cdduplicata = 1;
    b.vlbaixa = b.vlliquido = reais(500);
    b.dtbaixa = dia(25);
    b.vljuro = reais(3);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
    return b;
  }
  void feriado(std::int32_t cd, core::Date d, std::int32_t tipo = 1) {
    exec("insert into feriado (cdferiado, cdtpferiado, dtferiado) values (:c, :t, :d)", {{"c", cd}, {"t", tipo}, {"d", d}});
  }
};

TEST_F(Juros, ExemplosDaTabela) {
  EXPECT_EQ(juro(dia(10), dia(20, 4)), Currency::parse("26,6667"));
  EXPECT_EQ(juro(dia(10), dia(25)), Currency::parse("10"));
  EXPECT_EQ(juro(dia(10), dia(10, 5)), Currency::parse("40,40"));
  EXPECT_EQ(juro(dia(10), dia(10)), Currency()) << "paid on the due date";
  EXPECT_EQ(juro(dia(10), dia(9)), Currency()) << "paid early";
  // 31 days with different days of the month: one month and three days.
  EXPECT_EQ(juro(dia(31, 1), dia(3, 3)), Currency::parse("22"));
  // Same day of the month across a year change: three months, no days.
  EXPECT_EQ(juro(dia(15, 11, 2025), dia(15, 2)), Currency::parse("61,208"));
  EXPECT_EQ(juro(dia(15, 8, 2025), dia(15, 11, 2025)), Currency::parse("61,208"));
}

TEST_F(Juros, FimDeSemanaFeriadoECarnaval) {
  // Saturday 7 March 2026.
  EXPECT_EQ(juro(dia(7), dia(9)), Currency()) << "Saturday, paid on Monday";
  EXPECT_EQ(juro(dia(7), dia(10)), Currency::parse("2")) << "paid on Tuesday: three days";
  EXPECT_EQ(juro(dia(8), dia(9)), Currency()) << "Sunday, paid on Monday";
  // A Friday holiday, 3 April 2026, paid on Monday.
  feriado(1, dia(3, 4));
  EXPECT_EQ(juro(dia(3, 4), dia(6, 4)), Currency());
  EXPECT_EQ(juro(dia(3, 4), dia(7, 4)), Currency::parse("2,67")) << "four days, in cents";
  // Carnival 2026: Monday 16 and Tuesday 17 February, type 9.
  feriado(2, dia(16, 2), 9);
  feriado(3, dia(17, 2), 9);
  EXPECT_EQ(juro(dia(16, 2), dia(18, 2)), Currency()) << "due on the carnival Monday, paid on Wednesday";
  EXPECT_EQ(juro(dia(14, 2), dia(18, 2)), Currency()) << "due on the Saturday before, paid on Wednesday";
  EXPECT_EQ(juro(dia(15, 2), dia(18, 2)), Currency()) << "due on the Sunday before, paid on Wednesday";
  EXPECT_TRUE(C::vencimentoferiadopagamentoproximodiautil(dia(16, 2), dia(18, 2)));
  EXPECT_FALSE(C::vencimentoferiadopagamentoproximodiautil(dia(21, 2), dia(25, 2))) << "no carnival that week";
}

TEST_F(Juros, SaldoDeJurosDosTitulos) {
  const TBaixa b = metadeComJuro();
  EXPECT_EQ(C::ValorSaldoJuros("duplicata", 1), Currency::parse("2")) << "5.00 owed, 3.00 charged";
  EXPECT_EQ(C::ValorSaldoJuros("duplicata", 1, b.cdbaixa), Currency());
  TBaixa c = b;
  c.cdbaixa = 0;
  c.vlbaixa = c.vlliquido = reais(100);
  c.vljuro = reais(20);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(c); });
  EXPECT_EQ(C::ValorSaldoJuros("duplicata", 1), Currency()) << "never below zero";
  EXPECT_THROW(C::ValorSaldoJuros("cliente", 1), std::invalid_argument);
}

// The customer form's receivables take these rules: the interest owed over
// the earlier settlements plus the interest on the balance to the day.
TEST_F(Juros, TheCustomersReceivablesOweTheBankMoveInterest) {
  metadeComJuro();
  auto& regras = masterdata::TControllerClienteConsulta::regrasJuros();
  regras = {};
  C::InstalarJurosConsultaCliente();
  const auto r = masterdata::TControllerClienteConsulta::Calcular(1, reais(500), dia(10), 2, 0, Currency(), dia(25));
  regras = {};
  EXPECT_EQ(r.vljurosdia, Currency::parse("2") + juro(dia(10), dia(25), 500)) << "2.00 owed and 15 days on 500.00";
  EXPECT_EQ(r.vltotal, reais(500) + r.vljurosdia);
}

TEST_F(Juros, CaixaAbertoSoNoDiaFechado) {
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 2, '2026-03-10')");
  EXPECT_FALSE(C::CaixaAberto(2, dia(10)));
  EXPECT_TRUE(C::CaixaAberto(2, dia(9)));
  EXPECT_TRUE(C::CaixaAberto(1, dia(10)));
  EXPECT_TRUE(C::CaixaAberto(0, dia(10)));
  EXPECT_TRUE(C::CaixaAberto(2, core::Date()));
}

}  // namespace
}  // namespace orvane::finance::teste

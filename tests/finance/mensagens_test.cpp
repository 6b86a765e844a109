// The component's standard slip lines and the refusals of printing.
#include <gtest/gtest.h>

#include "finance/bankslips/print/boletofc.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Each test starts with one title due 10/03/2026 and worth R$ 200,00. The title lives in the list
// of b and t only refers to it, so b has to be declared first: members are built in declaration
// order.
struct Mensagens : ::testing::Test {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  Mensagens() {
    t.setVencimento(dia(10, 3, 2026));
    t.setValorDocumento(reais("200"));
  }
  // Starts from an empty list, so two calls do not mix their lines. The title itself carries over
  // between calls, with the charges set earlier in the test.
  TStringList linhas() {
    TStringList l;
    b.boleto.AdicionarMensagensPadroes(t, l);
    return l;
  }
};

TEST_F(Mensagens, NothingWithoutChargesOrWhenSwitchedOff) {
  EXPECT_TRUE(linhas().empty());
  t.PercentualMulta = 2;
  // The fine of 2 set above would give a line by now, so the empty result comes from the switch
  // alone.
  b.boleto.ImprimirMensagemPadrao = false;
  EXPECT_TRUE(linhas().empty());
}

TEST_F(Mensagens, Discounts) {
  t.ValorDesconto = reais("10");
  t.TipoDesconto = tdValorFixoAteDataInformada;
  EXPECT_EQ(linhas(), TStringList{""}) << "a fixed discount without its date gives an empty line";

  t.TipoDesconto = tdPercentualAteDataInformada;
  // With a percentage type the slip shows the amount, not the rate: 5% of 200 is R$ 10,00.
  t.ValorDesconto = reais("5");
  t.DataDesconto = dia(10, 5, 2025);
  EXPECT_EQ(linhas(), TStringList{"Conceder desconto de R$ 10,00 para pagamento até 10/05/2025"});

  t.TipoDesconto2 = tdValorAntecipacaoDiaUtil;
  t.ValorDesconto2 = reais("1234.5");
  t.TipoDesconto3 = tdNaoConcederDesconto;
  t.ValorDesconto3 = reais("0.75");
  const TStringList l = linhas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "Conceder desconto de R$ 1.234,50 por dia de antecipaçao útil.");
  EXPECT_EQ(l[2], "Conceder desconto de R$ 0,75 por dia de antecipaçao corrido.");
}

TEST_F(Mensagens, InterestFineAndPaymentLimit) {
  t.ValorMoraJuros = 0.5;
  t.CodigoMoraJuros = cjValorDia;
  // A start equal to the due date is worded as after the due date; the later date further down
  // gives "a partir de" and the date.
  t.DataMoraJuros = t.Vencimento();
  EXPECT_EQ(linhas(), TStringList{"Cobrar juros de R$ 0,50 por dia de atraso para pagamento após o vencimento."});
  t.DataMoraJuros = core::Date();
  EXPECT_EQ(linhas(), TStringList{"Cobrar juros de R$ 0,50 por dia de atraso para pagamento ."});

  // Exempt without a bank mora code: no interest line at all.
  t.CodigoMoraJuros = cjIsento;
  EXPECT_EQ(linhas(), TStringList{});

  // An exempt code with the bank's mora code 2 becomes a monthly rate, and the title keeps it.
  t.CodigoMoraJuros = cjIsento;
  t.setCodigoMora("2");
  t.ValorMoraJuros = 1.5;
  t.DataMoraJuros = dia(12, 3, 2026);
  EXPECT_EQ(linhas(), TStringList{"Cobrar juros de 1,5% ao mês de atraso para pagamento a partir de 12/03/2026."});
  EXPECT_EQ(t.CodigoMoraJuros, cjTaxaMensal);

  // A zero rate drops the interest line although the code stays at cjTaxaMensal, so the fine
  // stands alone.
  t.ValorMoraJuros = 0;
  t.PercentualMulta = 2;
  EXPECT_EQ(linhas(), TStringList{"Cobrar multa de 2,00%  para pagamento após o vencimento."});
  t.MultaValorFixo = true;
  // As a fixed amount the same field is read in reais: 1500.256 is rounded to cents and printed as
  // 1.500,26.
  t.PercentualMulta = 1500.256;
  t.DataMulta = dia(11, 3, 2026);
  EXPECT_EQ(linhas(), TStringList{"Cobrar multa de R$ 1.500,26 para pagamento a partir de 11/03/2026."});

  t.PercentualMulta = 0;
  // The limit is worded by its distance from the due date: 0 days here, 30 days below.
  t.DataLimitePagto = t.Vencimento();
  EXPECT_EQ(linhas(), TStringList{"Não Receber após o Vencimento."});
  t.DataLimitePagto = addDays(t.Vencimento(), 30);
  EXPECT_EQ(linhas(), TStringList{"Não Receber após 30 dias do vencimento."});
}

TEST_F(Mensagens, ProtestNegativationAndRebateInOrder) {
  t.setDataProtesto(addDays(t.Vencimento(), 10));
  t.setTipoDiasNegativacao(diUteis);
  // With no day count the number comes from the date: 11/03/2026 is one working day after Tuesday
  // 10/03/2026, hence 1º.
  t.setDiasDeNegativacao(0);
  t.setDataNegativacao(dia(11, 3, 2026));
  t.ValorAbatimento = reais("15.5");
  t.DataAbatimento = dia(9, 3, 2026);
  EXPECT_EQ(linhas(), (TStringList{"Protestar em 10 dias corridos após o vencimento",
                                   "Negativar no 1º dia útil após o vencimento",
                                   "Conceder abatimento de R$ 15,50 para pagamento ate 09/03/2026"}));
  t.setTipoDiasProtesto(diUteis);
  t.setDiasDeProtesto(0);
  t.setDataProtesto(dia(12, 3, 2026));
  EXPECT_EQ(linhas()[0], "Protestar no 2º dia útil após o vencimento");
}

TEST_F(Mensagens, ProtestInBusinessDaysWithNoDaysIsOnTheFirst) {
  t.setTipoDiasProtesto(diUteis);
  t.setDataProtesto(t.Vencimento());
  // If the setter had counted a day, the line below could pass without testing the zero case.
  ASSERT_EQ(t.DiasDeProtesto(), 0);
  EXPECT_EQ(linhas(), TStringList{"Protestar no 1º dia útil após o vencimento"});
}

TEST(Impressao, RefusalsComeInTheirOrder) {
  TZAZiBoleto boleto;
  EXPECT_EQ(mensagemDe([&] { boleto.Imprimir(); }), "Nenhum componente \"ZAZiBoletoFC\" associado");
  EXPECT_EQ(mensagemDe([&] { boleto.GerarPDF(); }), "Nenhum componente \"ZAZiBoletoFC\" associado");
  TZAZiBoletoFCClass fc;
  boleto.setZAZiBoletoFC(&fc);
  EXPECT_EQ(mensagemDe([&] { boleto.Imprimir(); }), "Banco não definido, impossivel listar boleto");
  EXPECT_EQ(mensagemDe([&] { boleto.GerarPDF(); }), "Nome do cedente não informado");

  Boleto999 b;
  b.boleto.setZAZiBoletoFC(&fc);
  // Both fields are empty and the name is reported, so it is checked before the account. Boleto999
  // starts without titles, which leaves the empty list as the last refusal.
  b.boleto.Cedente().Nome.clear();
  b.boleto.Cedente().setConta("");
  EXPECT_EQ(mensagemDe([&] { b.boleto.Imprimir(); }), "Nome do cedente não informado");
  b.boleto.Cedente().Nome = "Empresa";
  b.boleto.Cedente().setConta("1");
  EXPECT_EQ(mensagemDe([&] { b.boleto.Imprimir(); }), "Lista de Boletos está vazia");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// Due factor, bar code, digitable line, check digits and printed fields of the
// template layout, through the made-up bank 999.
#include <gtest/gtest.h>

#include "finance/bankslips/template/calcdigito.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

TEST(FatorVencimento, FollowsTheTableWithItsRollover) {
  // No bank is installed, so BancoClass is the template itself.
  TZAZiBoleto boleto;
  TZAZiBancoClass& layout = boleto.Banco().BancoClass();
  const struct {
    core::Date data;
    const char* fator;
  } casos[] = {
      {core::Date(), "0000"},          {dia(3, 7, 2000), "1000"},   {dia(4, 7, 2000), "1001"},
      {dia(21, 2, 2025), "9999"},      {dia(22, 2, 2025), "1000"},  {dia(15, 3, 2026), "1386"},
      {dia(8, 10, 1997), "0001"},      {dia(7, 10, 1997), "0000"},  {dia(1, 1, 1980), "0000"},
      {dia(1, 1, 1960), "0000"},       {dia(2, 7, 2000), "0999"},   {dia(13, 10, 2049), "9999"},
      {dia(14, 10, 2049), "1000"},
  };
  // After 9999 the factor restarts at 1000, not at 0, so a cycle has 9000 days. 15/03/2026 is 386
  // days after the restart of 22/02/2025, giving 1386. Dates before 08/10/1997 give 0000 instead
  // of a negative number.
  for (const auto& c : casos)
    EXPECT_EQ(layout.DefineFatorVencimento(c.data), c.fator) << c.data.dateTime().iso();
}

TEST(CodigoBarras, ReproducesTheWorkedExampleOfBank999) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  const std::string cb = b.boleto.Banco().MontarCodigoBarras(t);
  // The parts are 9999, the check digit 5, the factor 1386, 0000123456 for 1234.56, and a free
  // field of 25 digits: 2468013579, 1122, 3344556 and 6770.
  EXPECT_EQ(cb, "99995138600001234562468013579112233445566770");
  // The first three groups hold 9999 plus the free field, each closed by its own modulus-10 digit.
  // The bar code's digit stands alone, and factor and value come last.
  EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(cb, t), "99992.46805 13579.112239 34455.667708 5 13860000123456");

  // Remainder 0 gives the digit 1.
  b.boleto.Cedente().CodigoCedente = "6778";
  const std::string cb2 = b.boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(cb2, "99991138600001234562468013579112233445566778");
  EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(cb2, t), "99992.46805 13579.112239 34455.667781 1 13860000123456");
}

TEST(CodigoBarras, ZeroValueAndNoDueDate) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  t.setVencimento(core::Date());
  t.setValorDocumento(core::Currency());
  const std::string cb = b.boleto.Banco().MontarCodigoBarras(t);
  // Indexes from 0: the check digit is at 4, the factor at 5 to 8 and the value at 9 to 18. Empty
  // data is filled with zeros, so nothing shifts.
  EXPECT_EQ(cb.substr(5, 4), "0000");
  EXPECT_EQ(cb.substr(9, 10), "0000000000");
  EXPECT_EQ(cb[4], '1') << "remainder 10 gives the digit 1 as well";
  EXPECT_EQ(b.boleto.Banco().MontarLinhaDigitavel(cb, t), "99992.46805 13579.112239 34455.667708 1 00000000000000");
}

TEST(CodigoBarras, BarCodeDigitIsNeverZero) {
  TZAZiBoleto boleto;
  TZAZiBancoClass& layout = boleto.Banco().BancoClass();
  // The input is the code without its own digit, 43 characters. 11 - 6 gives 5, while a remainder
  // of 0 would give 11 and becomes 1.
  EXPECT_EQ(layout.CalcularDVCodigoBarras("9999138600001234562468013579112233445566770"), "5");  // r = 6
  EXPECT_EQ(layout.CalcularDVCodigoBarras("9999138600001234562468013579112233445566778"), "1");  // r = 0
  EXPECT_EQ(layout.CalcularDVCodigoBarras("0000000000000000000000000000000000000000000"), "1");  // r = 0
  EXPECT_THROW(layout.CalcularDVCodigoBarras("123"), EZAZiBoleto);
}

TEST(CodigoBarras, RefusesWhatCannotMakeA44DigitCode) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  // In cents this has eleven digits, one more than the value field holds; 99999999.99 below is the
  // largest that fits.
  t.setValorDocumento(reais("100000000.00"));
  EXPECT_NE(mensagemDe([&] { b.boleto.Banco().MontarCodigoBarras(t); }).find("fora da faixa"), std::string::npos);
  t.setValorDocumento(reais("99999999.99"));
  EXPECT_EQ(b.boleto.Banco().MontarCodigoBarras(t).substr(9, 10), "9999999999");
  t.setValorDocumento(reais("-1"));
  EXPECT_THROW(b.boleto.Banco().MontarCodigoBarras(t), EZAZiBoleto);

  // The template has no free field of its own: no bar code rather than a short one.
  TZAZiBoleto semBanco;
  TZAZiTitulo& u = semBanco.CriarTituloNaLista();
  EXPECT_NE(mensagemDe([&] { semBanco.Banco().MontarCodigoBarras(u); }).find("25 dígitos"), std::string::npos);
  // Four digits are no 44-digit bar code, so there is nothing to split into groups.
  EXPECT_THROW(semBanco.Banco().MontarLinhaDigitavel("1234", u), EZAZiBoleto);
}

TEST(CalcDigito, WeightsModuliAndStartingWeight) {
  TZAZiCalcDigito calc;
  calc.CalculoPadrao();
  calc.Documento = "2468013579";
  calc.Calcular();
  // Weights 2 to 9 from the right, then 2 and 3 again, sum to 212; 212 % 11 = 3 and 11 - 3 = 8.
  EXPECT_EQ(calc.SomaDigitos(), 212);
  EXPECT_EQ(calc.ModuloFinal(), 3);
  EXPECT_EQ(calc.DigitoFinal(), 8);

  // Modulus 10, weights 2,1,2,1 ... from the right; products above 9 add their digits.
  calc.MultiplicadorInicial = 1;
  calc.MultiplicadorFinal = 2;
  calc.MultiplicadorAtual = 2;
  calc.FormulaDigito = frModulo10;
  calc.Documento = "999924680";
  calc.Calcular();
  // Digits 0, 8, 6, 4, 2, 9, 9, 9, 9 from the right add 0 + 8 + 3 + 4 + 4 + 9 + 9 + 9 + 9, where 6
  // times 2 is 12 and counts as 3. 60 - 55 gives 5.
  EXPECT_EQ(calc.SomaDigitos(), 55);
  EXPECT_EQ(calc.DigitoFinal(), 5);

  // Counting down: weights 9, 8, ..., 2, then 9 again.
  calc.MultiplicadorInicial = 9;
  calc.MultiplicadorFinal = 2;
  // Zero lets the weights begin at MultiplicadorInicial; the 2 left from the previous case would
  // start them elsewhere.
  calc.MultiplicadorAtual = 0;
  calc.FormulaDigito = frModulo11;
  calc.Documento = "48270000093";
  calc.Calcular();
  // From the right: 27 + 72, five zeros, then 7 x 2, 2 x 9, 8 x 8 and 4 x 7.
  EXPECT_EQ(calc.SomaDigitos(), 223);
}

// The layouts' modulus-11 digit: weights 2 up to the bank's last weight from the
// right and round again; remainders 0 and 1 give 0; other characters are skipped.
TEST(CalcDigito, Modulo11WithTheBanksLastWeight) {
  const struct {
    const char* documento;
    int pesoFinal, digito;
  } casos[] = {
      {"12345", 9, 5},      // 50 % 11 = 6
      {"123456789", 9, 7},  // 202 % 11 = 4
      {"123456789", 8, 9},  // the weights start again after 8: 189 % 11 = 2
      {"5", 9, 1},          // 10 % 11 = 10
      {"6", 9, 0},          // 12 % 11 = 1
      {"0", 9, 0},
      {"1-2", 9, 4},        // as "12"
  };
  // Remainders 0 and 1 would give 11 and 10, which are not single digits; here they become 0,
  // unlike in the bar code, where they become 1.
  for (const auto& c : casos) EXPECT_EQ(DigitoModulo11(c.documento, c.pesoFinal), c.digito) << c.documento;
}

class Banco999Peso7 : public TBanco999 {
 public:
  // Set in the body because a constructor cannot initialise a base class's member in its own list;
  // it replaces whatever TBanco999 left there.
  explicit Banco999Peso7(TZAZiBanco& owner) : TBanco999(owner) { fpModuloMultiplicadorFinal = 7; }
};

TEST(NossoNumero, CheckDigitUsesTheBankWeights) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();  // base "24" + "68013579"
  EXPECT_EQ(b.boleto.Banco().BancoClass().CalcularDigitoVerificador(t), "8");  // weights 2-9
  // The layout is fetched again after this call, since a reference taken earlier would belong to
  // the layout being replaced.
  b.boleto.Banco().InstalarLayout(std::make_unique<Banco999Peso7>(b.boleto.Banco()));
  // The weights restart after 7, so the sum is 140 instead of 212; 140 % 11 = 8 and 11 - 8 = 3.
  EXPECT_EQ(b.boleto.Banco().BancoClass().CalcularDigitoVerificador(t), "3");  // weights 2-7
}

TEST(CamposImpressos, TemplateForms) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  TZAZiBanco& banco = b.boleto.Banco();
  EXPECT_EQ(banco.MontarCampoNossoNumero(t), "68013579");
  EXPECT_EQ(banco.MontarCampoCodigoCedente(t), "1122-3/3344556-8");
  EXPECT_EQ(banco.MontarCampoCarteira(t), "24");
  EXPECT_EQ(banco.BancoClass().DefineAceiteImpressao(t), "N");
  t.Aceite = atSim;
  // The printed slip shows S for the same acceptance that the remittance file writes as A.
  EXPECT_EQ(banco.BancoClass().DefineAceiteImpressao(t), "S");
  EXPECT_EQ(banco.BancoClass().DefineAceite(t), "A");
}

TEST(DadosObrigatorios, ChecksRunInOrderAndStopAtTheFirst) {
  TZAZiBoleto boleto;
  // Each step fills in just the item the last message named, so the next message shows which check
  // follows. Reordering the checks breaks this test.
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "Nome do cedente não informado");
  boleto.Cedente().Nome = "Empresa";
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "Conta não informada");
  boleto.Cedente().setConta("123");
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "Dígito da conta não informado");
  boleto.Cedente().ContaDigito = "1";
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "Agência não informada");
  boleto.Cedente().setAgencia("1");
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "Dígito da agência não informado");
  boleto.Cedente().AgenciaDigito = "0";
  // An empty message means that nothing was thrown. The digit "0" counts as informed.
  EXPECT_EQ(mensagemDe([&] { boleto.ChecarDadosObrigatorios(); }), "");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

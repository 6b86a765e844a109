// Titles, the beneficiary and the bank facade: the setters with rules and the
// selection of the bank layout.
#include <gtest/gtest.h>

#include "finance/bankslips/print/boletofc.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// The setter drops everything that is not a digit, then pads on the left up to the width of the
// selected bank layout: "1-2 34" becomes "1234", then "00001234" at width 8.
TEST(Titulo, NossoNumeroKeepsDigitsZeroFilledToTheBankWidth) {
  Boleto999 b;  // width 8
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  t.setNossoNumero("1-2 34");
  EXPECT_EQ(t.NossoNumero(), "00001234");
  // Nine digits do not fit in eight, so the value is refused instead of truncated. The limit in
  // the message is the layout's width, so it changes with the bank.
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("123456789"); }), "Tamanho Máximo do Nosso Número é: 8");
  EXPECT_EQ(t.NossoNumero(), "00001234") << "a refused value leaves the stored one";
  // Empty input is no error: it is padded like any other value and gives a number made of zeros
  // only.
  t.setNossoNumero("");
  EXPECT_EQ(t.NossoNumero(), "00000000");
}

TEST(Titulo, CarteiraIsZeroFilledToThePortfolioWidth) {
  Boleto999 b;  // portfolio width 2
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  t.setCarteira("9");
  EXPECT_EQ(t.Carteira(), "09");
  // A plain zero is stored as given, without padding, unlike "9", which becomes "09". Code that
  // compares portfolios must therefore expect "0" and not "00".
  t.setCarteira("0");
  EXPECT_EQ(t.Carteira(), "0");
  t.setCarteira("SR");
  EXPECT_EQ(t.Carteira(), "SR");
  t.setCarteira(" 7 ");
  EXPECT_EQ(t.Carteira(), "07");
  // Leading zeros are dropped before the width is applied: twelve characters shrink to "24", which
  // fits the width of 2 exactly.
  t.setCarteira("000000000024");
  EXPECT_EQ(t.Carteira(), "24");
}

// The check is a substring search in the layout's string of accepted codes, not a comparison with
// separate one-character codes.
TEST(Titulo, CodigoMoraMustOccurInTheBankCodes) {
  Boleto999 b;  // accepts "123"
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  t.setCodigoMora("2");
  EXPECT_EQ(t.CodigoMora(), "2");
  EXPECT_EQ(mensagemDe([&] { t.setCodigoMora("4"); }),
            "Código de Mora/Juros informado não é permitido para este banco!");
  EXPECT_EQ(t.CodigoMora(), "2");
  // Every string contains the empty string, so a bare substring search would let this through;
  // empty input needs a refusal of its own.
  EXPECT_EQ(mensagemDe([&] { t.setCodigoMora(""); }),
            "Código de Mora/Juros informado não é permitido para este banco!");
  t.setCodigoMora("23");  // a substring of the accepted codes
  EXPECT_EQ(t.CodigoMora(), "23");
}

TEST(Titulo, CodigoGeracaoOfThreeCharactersNeedsTheBankToIssue) {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  EXPECT_EQ(t.CodigoGeracao(), "2");
  EXPECT_EQ(mensagemDe([&] { t.setCodigoGeracao("ABC"); }), "Código de Geração Inválido!");
  // The title consults the beneficiary when its setter runs, so a change made after the title was
  // created still counts. The same "ABC" refused above is now accepted.
  b.boleto.Cedente().ResponEmissao = tbBancoEmite;
  t.setCodigoGeracao("ABC");
  EXPECT_EQ(t.CodigoGeracao(), "ABC");
  t.setCodigoGeracao("789");
  EXPECT_EQ(t.CodigoGeracao(), "789");
}

TEST(Titulo, ValorDocumentoRoundsToTwoDecimalsByTheAbntRule) {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  const struct {
    const char* dado;
    const char* guardado;
  } casos[] = {{"10.125", "10.12"}, {"10.135", "10.14"}, {"10.1251", "10.13"}, {"10.1249", "10.12"},
               {"-10.125", "-10.12"}, {"0.005", "0"}, {"0.015", "0.02"}};
  for (const auto& c : casos) {
    // Amounts are built from decimal text. A binary double cannot hold 10.135 exactly, and the tie
    // cases depend on the value being exact.
    t.setValorDocumento(reais(c.dado));
    EXPECT_EQ(t.ValorDocumento(), reais(c.guardado)) << c.dado;
  }
}

TEST(Titulo, ProtestDateAndDaysFollowTheDueDate) {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  // Business days: due on a Friday, one business day later is the Monday.
  t.setVencimento(dia(13, 3, 2026));
  t.setTipoDiasProtesto(diUteis);
  // The due date and the kind of days are already set here, so the protest date is computed at
  // once: Friday 13 plus one business day is Monday 16.
  t.setDiasDeProtesto(1);
  EXPECT_EQ(t.DataProtesto(), dia(16, 3, 2026));
  // A Saturday becomes the next Monday; the days are counted again from the due date.
  t.setDataProtesto(dia(21, 3, 2026));
  EXPECT_EQ(t.DataProtesto(), dia(23, 3, 2026));
  // The count is in business days, from the due date to the shifted date: 16, 17, 18, 19, 20 and
  // 23 March make 6. In calendar days it would be 10.
  EXPECT_EQ(t.DiasDeProtesto(), 6);

  // Days given before the due date become a date once it is set; the date then wins.
  TZAZiTitulo& u = b.boleto.CriarTituloNaLista();
  // This title keeps the default kind of days, which the results below show to be calendar days:
  // 10 March plus 5 is 15 March, a Sunday, and it is not moved to Monday.
  u.setDiasDeProtesto(5);
  EXPECT_TRUE(u.DataProtesto().isEmpty());
  u.setVencimento(dia(10, 3, 2026));
  EXPECT_EQ(u.DataProtesto(), dia(15, 3, 2026));
  // With a protest date already present, a new due date leaves that date alone and recomputes the
  // days: from 12 to 15 March is 3, replacing the 5 given at first.
  u.setVencimento(dia(12, 3, 2026));
  EXPECT_EQ(u.DataProtesto(), dia(15, 3, 2026));
  EXPECT_EQ(u.DiasDeProtesto(), 3);

  // Negativation follows the same rules on its own fields.
  u.setDiasDeNegativacao(10);
  EXPECT_EQ(u.DataNegativacao(), dia(22, 3, 2026));
  EXPECT_EQ(u.DataProtesto(), dia(15, 3, 2026));
}

TEST(Titulo, BookletInstalmentsAreCheckedOnlyInTheBookletLayout) {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  t.setParcela(5);  // no print component: any value
  EXPECT_EQ(t.Parcela(), 5);
  // The value goes back to 1 before the booklet layout is attached, so the refused call below has
  // a known value to leave in place.
  t.setParcela(1);

  TZAZiBoletoFCClass fc;
  fc.LayOut = lCarne;
  b.boleto.setZAZiBoletoFC(&fc);
  EXPECT_EQ(mensagemDe([&] { t.setParcela(2); }),
            "Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
  EXPECT_EQ(t.Parcela(), 1);
  // To move forward, the total must be raised before the current instalment. The limit also holds
  // the other way: with instalment 2 stored, lowering the total to 1 is refused.
  t.setTotalParcelas(3);
  t.setParcela(2);
  EXPECT_EQ(t.Parcela(), 2);
  EXPECT_EQ(mensagemDe([&] { t.setTotalParcelas(1); }),
            "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
  EXPECT_EQ(t.TotalParcelas(), 3);
}

TEST(Titulo, NewTitleTakesItsDefaultsFromBeneficiaryAndBank) {
  Boleto999 b;
  // The beneficiary is filled in before the title is created, because the title picks up its
  // defaults at creation.
  b.boleto.Cedente().CaracTitulo = tcCaucionada;
  b.boleto.Cedente().ResponEmissao = tbBancoEmite;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  EXPECT_EQ(t.CaracTitulo, tcCaucionada);
  EXPECT_EQ(t.CarteiraEnvio, tceBanco);
  EXPECT_EQ(t.LocalPagamento, "Pagar preferencialmente nas agencias do Banco Teste");
  // Equality down to the second needs a fixed time source; the machine's clock would never match
  // reliably.
  EXPECT_EQ(t.DataProcessamento, core::DateTime::fromCivil(2026, 3, 14, 10, 20, 30));
  EXPECT_EQ(t.EspecieDoc, "DM");
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRemessaRegistrar);
  EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 1);
  // Indexes start at 0, so with one title in the list, index 1 is already past the end and throws.
  EXPECT_THROW(b.boleto.ListadeBoletos().GetObject(1), std::out_of_range);
}

TEST(Cedente, CnpjCpfIsValidatedAndPunctuated) {
  TZAZiBoleto boleto;
  TZAZiCedente& c = boleto.Cedente();
  c.setCNPJCPF("11222333000181");
  EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
  c.setCNPJCPF("529.982.247-25");  // 11 digits under pJuridica: a CPF
  EXPECT_EQ(c.CNPJCPF(), "529.982.247-25");
  c.setCNPJCPF("12.abc.345/01de-35");  // the alphanumeric CNPJ
  EXPECT_EQ(c.CNPJCPF(), "12.ABC.345/01DE-35");
  // Only the last check digit differs from the valid number above (2 instead of 1). The refusal
  // leaves the previous CNPJ stored.
  EXPECT_NE(mensagemDe([&] { c.setCNPJCPF("11.222.333/0001-82"); }), "");
  EXPECT_EQ(c.CNPJCPF(), "12.ABC.345/01DE-35");
  c.TipoInscricao = pFisica;
  c.setCNPJCPF("00052998224725");  // the CPF of its rightmost 11 digits
  EXPECT_EQ(c.CNPJCPF(), "529.982.247-25");
  // Empty input skips the check-digit validation and clears the field.
  c.setCNPJCPF("");
  EXPECT_EQ(c.CNPJCPF(), "");
}

TEST(Cedente, AgencyAndAccountAreZeroFilledToTheSelectedLayout) {
  Boleto999 b;  // agency 4, account 7
  TZAZiCedente& c = b.boleto.Cedente();
  c.setConta("123");
  EXPECT_EQ(c.Conta(), "0000123");
  // Text that is not purely a number is stored untouched, so the hyphen survives and no padding is
  // added.
  c.setConta("4821-7");
  EXPECT_EQ(c.Conta(), "4821-7");
  c.setConta("99999999999");  // beyond 32 bits: unchanged
  EXPECT_EQ(c.Conta(), "99999999999");
  c.setConta("000003344557");  // as a return file gives it: leading zeros are no part of the range
  EXPECT_EQ(c.Conta(), "3344557");
  // A value of zero is kept as typed, neither stripped nor padded to 7, the same exception as for
  // the portfolio.
  c.setConta("000");
  EXPECT_EQ(c.Conta(), "000");
  c.setAgencia("12");
  EXPECT_EQ(c.Agencia(), "0012");
}

TEST(Banco, SelectsAndKeepsTheLayout) {
  TZAZiBoleto boleto;
  TZAZiBanco& banco = boleto.Banco();
  EXPECT_EQ(banco.TipoCobranca(), cobNenhum);
  EXPECT_EQ(banco.Numero(), 0);
  EXPECT_EQ(banco.Nome(), "Não definido");
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");

  // Same value again: the layout object and a width set on it stay.
  TZAZiBancoClass* antes = &banco.BancoClass();
  // The unusual width serves as a marker: a recreated layout would be back at its constructor's
  // 10, even if it happened to reuse the same address.
  banco.setTamanhoMaximoNossoNum(15);
  banco.setTipoCobranca(cobNenhum);
  EXPECT_EQ(&banco.BancoClass(), antes);
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 15);

  // A bank whose layout is not in this build is refused and changes nothing.
  if (!TZAZiBanco::LayoutRegistrado(cobItau)) {
    // This runs only where cobItau has no registered layout, so the test holds in builds with and
    // without that bank.
    EXPECT_EQ(mensagemDe([&] { banco.setTipoCobranca(cobItau); }),
              "Layout de cobrança não disponível nesta versão: cobItau");
    EXPECT_EQ(banco.TipoCobranca(), cobNenhum);
    EXPECT_EQ(&banco.BancoClass(), antes);
  }

  // An installed layout is replaced by the next selection, cobNenhum included.
  banco.InstalarLayout(std::make_unique<TBanco999>(banco));
  EXPECT_EQ(banco.Numero(), 999);
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Banco Teste");
  // The type was last seen as cobNenhum, yet selecting it again is not treated as "same value"
  // here: the installed layout has to give way.
  banco.setTipoCobranca(cobNenhum);
  EXPECT_EQ(banco.Numero(), 0);
  EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10) << "a fresh template with the constructor's widths";
}

TEST(Banco, RegisteredLayoutsAreCreatedBySelection) {
  // The registry is static and shared by all tests in the process, so the entry must exist before
  // the selection below and is overwritten with nullptr at the end.
  TZAZiBanco::RegistrarLayout(cobBancoMercantil,
                              [](TZAZiBanco& owner) { return std::make_unique<TBanco999>(owner); });
  TZAZiBoleto boleto;
  boleto.Banco().setTipoCobranca(cobBancoMercantil);
  EXPECT_EQ(boleto.Banco().Numero(), 999);
  TZAZiTitulo& antigo = boleto.CriarTituloNaLista();
  boleto.Banco().setTipoCobranca(cobNenhum);
  EXPECT_EQ(antigo.LocalPagamento, "Pagar preferencialmente nas agencias do Banco Teste")
      << "titles keep the text of the layout they were created under";
  TZAZiBanco::RegistrarLayout(cobBancoMercantil, nullptr);
}

TEST(Ocorrencia, TextsComeFromTheSelectedLayout) {
  Boleto999 b;
  TZAZiTitulo& t = b.boleto.CriarTituloNaLista();
  t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação");
  b.boleto.Banco().setTipoCobranca(cobNenhum);
  // The description is looked up in the current layout on each call, not stored with the title.
  // Changing the bank changes it while Tipo stays the same, unlike LocalPagamento, which is copied
  // at creation.
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "");
  EXPECT_EQ(nome(toRetornoLiquidado), "toRetornoLiquidado");
  EXPECT_EQ(nomeSemPrefixo(toRetornoLiquidado), "RetornoLiquidado");
  EXPECT_EQ(nome(toTipoOcorrenciaNenhum), "toTipoOcorrenciaNenhum");
  // Pins the numeric value: inserting or reordering enumerators before this one shifts it and
  // fails here.
  EXPECT_EQ(static_cast<int>(toRetornoConfirmacaoInstrucaoAnuencia), 345);
}

// What the screens show of an occurrence: its words in Portuguese, never the
// name of the value.
TEST(Ocorrencia, ScreensShowTheOccurrenceInPortugueseWords) {
  const std::pair<TZAZiTipoOcorrencia, const char*> casos[] = {
      {toRetornoLiquidado, "Liquidado"},
      {toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
      {toRetornoRegistroRecusado, "Registro recusado"},
      {toRetornoBaixaSimples, "Baixa simples"},
      {toRetornoTituloDDANaoReconhecidoPagador, "Título DDA não reconhecido pagador"},
      {toRetornoEntradaRejeitaCEPIrregular, "Entrada rejeita CEP irregular"},
      {toRetornoBaixaCreditoCCAtravesSispag, "Baixa crédito CC através SISPAG"},
      {toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
       "Tarifa mensal por boleto até 03 envio cobrança ativa eletrônica"},
      {toRetornoLiquidadoOnLine, "Liquidado on-line"},
      {toRetornoEntradaConfirmadaNaCip, "Entrada confirmada na CIP"},
      {toRetornoEncaminhadoACartorio, "Encaminhado a cartório"},
      {toRetornoRemessaRejeitada, "Remessa rejeitada"},
      {toRemessaRegistrar, "Registrar"},
  };
  for (const auto& [tipo, texto_] : casos) EXPECT_EQ(texto(tipo), texto_) << nome(tipo);
  // The count is one past the last valid value; out-of-range input yields empty text instead of an
  // error.
  EXPECT_EQ(texto(static_cast<TZAZiTipoOcorrencia>(kTipoOcorrenciaCount)), "");
  // No return occurrence shows a name of the code: every word is spelled out.
  for (int i = 0; i < kTipoOcorrenciaCount; ++i) {
    const std::string t = texto(static_cast<TZAZiTipoOcorrencia>(i));
    EXPECT_FALSE(t.empty()) << i;
    EXPECT_EQ(t.find("Retorno"), std::string::npos) << t;
    // The search is case-sensitive and compares bytes, so "cartório" passes while an unaccented
    // "cartorio" fails. The space after "nao " limits the match to the end of a word.
    for (const char* sem : {"Cartorio", "cartorio", "titulo", "nao ", "instrucao", "cobranca", "alteracao"})
      EXPECT_EQ(t.find(sem), std::string::npos) << t;
  }
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// HSBC (399): the CNR check digits and the CSB printed nosso numero, both bar codes,
// the CNAB 400 remittance of CSB titles, both return readers and the code tables.
#include "finance/bankslips/banks/hsbc/hsbc.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

struct HSBC : BancoTeste {
  HSBC() : BancoTeste(cobHSBC, "hsbc") {}
};

// Follows one CNR title and one CSB title, because the portfolio decides the length of the nosso
// numero, its check digits and the form of the bar code.
TEST_F(HSBC, CnrCheckDigitsCsbNossoNumeroAndJulianDate) {
  TZAZiTitulo& t = titulo(0);
  t.setCarteira("CNR");
  t.setNossoNumero("48213");
  t.setVencimento(dia(9, 8, 2025));
  EXPECT_EQ(t.NossoNumero(), "0000000048213");
  // The first digit, 7, is modulo 11 of 48213 with weights 9 downwards from the right: the sum 117
  // leaves 7. The 4 is fixed. The last comes from 4821374 + 7305916 + 090825 = 12218115, whose sum
  // 129 leaves 8, so it changes with the beneficiary and the due date.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "748");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "0000000048213-748");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "7305916");
  // Three digits of the day in the year and the last digit of the year: 9 August is day 221 of
  // 2025, hence 2215. An empty date gives zeros instead of failing.
  EXPECT_EQ(TZAZiBancoHSBC::DataJuliana(dia(9, 8, 2025)), "2215");
  EXPECT_EQ(TZAZiBancoHSBC::DataJuliana(core::Date()), "0000");
  const std::string cnr = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cnr.size(), 44u);
  EXPECT_EQ(cnr.substr(0, 4), "3999");
  // The CNR field is the beneficiary code, the number in 13 digits without its check digits, the
  // julian date and a final 2. A CSB title ends in 1.
  EXPECT_EQ(cnr.substr(19), "7305916" "0000000048213" "2215" "2");
  // Without a due date: julian date 0000 in the bar code, 301299 in the sum of the digits.
  t.setVencimento(core::Date());
  // The sum becomes 12428589, whose weighted digits add to 262 and leave 9 modulo 11.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "749") << "4821374 + 7305916 + 301299";
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(39), "0000" "2");
  t.setVencimento(dia(9, 8, 2025));
  // A value the ten digits cannot hold is refused, never cut to another amount.
  const core::Currency valor = t.ValorDocumento();
  // This is 10000000000 cents, eleven digits; the largest value that fits is 99999999.99.
  t.setValorDocumento(reais("100000000.00"));
  EXPECT_NE(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(t); }).find("fora da faixa do código de barras"),
            std::string::npos);
  t.setValorDocumento(valor);

  TZAZiTitulo& c = titulo(1);  // portfolio CSB, nosso numero 00359, agreement 40716
  c.setNossoNumero("358");
  // The agreement 40716, the number filled to 00358 and the check digit 4. The same eleven digits
  // open the CSB bar code field, followed by agency, account, 00 and the final 1.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(c), "40716003584");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(c), "1234-7305916");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(c).substr(19), "40716003584" "1234" "56789" "01" "00" "1");
  EXPECT_EQ(mensagemDe([&] { c.setNossoNumero("123456"); }), "Tamanho Máximo do Nosso Número é: 5");
  c.setCarteira("CNR");
  // The length limit is looked up again at each call, so the portfolio set last decides: five
  // digits for CSB, 13 for CNR.
  EXPECT_EQ(mensagemDe([&] { c.setNossoNumero("1234567890123"); }), "") << "CNR after CSB allows 13 digits";

  c.setCarteira("1");
  EXPECT_EQ(c.Carteira(), "001");
  EXPECT_EQ(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(c); }),
            "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
  c.setCarteira(" ");
  // The allowed length depends on the portfolio, so the portfolio must be set before the number. A
  // blank one counts as not given.
  EXPECT_EQ(mensagemDe([&] { c.setNossoNumero("1"); }),
            "Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
}

TEST_F(HSBC, Cnab400HeaderDetailFineFieldAndTrailer) {
  TZAZiTitulo& a = titulo(0);
  // The first title carries a fine under instruction 22. The second has the same instruction and
  // fine but asks for an abatement, so the two compete for the same columns.
  a.setValorDocumento(reais("1000.00"));
  a.Instrucao1 = "22";
  a.PercentualMulta = 2;
  a.DataMoraJuros = addDays(a.Vencimento(), 3);
  a.setDataProtesto(addDays(a.Vencimento(), 5));
  TZAZiTitulo& b = titulo(1);
  b.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
  b.ValorAbatimento = reais("150.00");
  b.Instrucao1 = "22";
  b.PercentualMulta = 2;
  b.Sacado.CEP = "01310100";
  const std::vector<std::string> r = remessa(c400);
  ASSERT_EQ(r.size(), 4u);

  // The account is built from 0, agency 1234, 55, the agency again and 5678901; the detail record
  // repeats this sequence after the CNPJ.
  EXPECT_EQ(col(r[0], 1, 46), "01REMESSA01COBRANCA       0123455123456789" "01  ");
  EXPECT_EQ(col(r[0], 77, 117), "399HSBC           140326" "01600BPI  LANCV08");
  EXPECT_EQ(col(r[0], 395, 400), "000001");

  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 37), "102" "11222333000181" "0" "1234" "55" "1234" "5678901" "  ");
  EXPECT_EQ(col(d, 63, 79), "40716003584" "000000") << "no discount date";
  EXPECT_EQ(col(d, 108, 110), "101");
  EXPECT_EQ(col(d, 140, 160), "399" "00000" "01" "N" + formatDate(a.DataDocumento, "ddmmyy") + "22" "00");
  // Under instruction 22 the 13 columns are split into ten digits of fine, here 20.00, and three
  // of days, taken from the due date to DataMoraJuros.
  EXPECT_EQ(col(d, 206, 218), "0000002000" "003") << "2% of 1,000.00 and three days";
  EXPECT_EQ(col(d, 327, 334), "01310100");
  EXPECT_EQ(col(d, 391, 400), " " "05" "9" "000002");
  EXPECT_EQ(col(r[2], 109, 110), "04");
  // For an abatement the whole 13 columns are one amount, 150.00. The fine of the title is not
  // sent in them.
  EXPECT_EQ(col(r[2], 206, 218), "0000000015000") << "the abatement, whatever the instruction";
  // The protest days are left as spaces, not zeros, when there is no protest; the first title has
  // 05 here.
  EXPECT_EQ(col(r[2], 392, 393), "  ") << "no protest";
  EXPECT_EQ(r[3], "9" + std::string(393, ' ') + "000004");
}

TEST_F(HSBC, Cnab400RefusesWhatItCannotWrite) {
  TZAZiTitulo& t = titulo(0);
  t.EspecieDoc = "XY";
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Espécie de documento informada incorretamente!");
  t.EspecieDoc = "DP";
  t.setCarteira("CNR");
  // The CNAB 400 remittance is for registered CSB titles, so CNR is refused here although it
  // prints a bar code.
  EXPECT_NE(mensagemDe([&] { remessa(c400); }).find("carteira informada: \"CNR\""), std::string::npos);
  t.setCarteira("CSB");
  // A protest 120 days after the due date, or a fine of 100 %, does not fit its
  // two or four digits: refused instead of being sent as 12 days or 10.00 %.
  t.setDataProtesto(addDays(t.Vencimento(), 120));
  EXPECT_THROW(remessa(c400), CnabFieldError);
  // The protest is cleared first; otherwise it would raise the same exception and the fine would
  // never be tested.
  t.setDataProtesto(core::Date());
  t.Instrucao1 = "15";
  t.PercentualMulta = 100;
  EXPECT_THROW(remessa(c400), CnabFieldError);
  t.PercentualMulta = 0;
  boleto.LayoutRemessa = c240;
  // The stream is used directly because the refusal comes before there are any records for
  // remessa() to check.
  std::ostringstream out;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "O layout do banco HSBC não gera arquivos de remessa CNAB 240.");
}

TEST_F(HSBC, Cnab400ReturnsOfBothForms) {
  DadosRetorno pago;
  pago.ocorrencia = 6;
  pago.nossoNumero = "40716003584";
  DadosRetorno protesto;
  protesto.ocorrencia = 19;
  protesto.nossoNumero = "40716003595";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.nossoNumero = "40716003606";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, protesto, recusado});
  // Column 295 of the second detail holds the answer to the protest request, and A is turned into
  // the text checked below. The other occurrences take their reason from elsewhere or report none.
  l[2].replace(294, 1, "A");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 3);
  // The eleven digits of a CSB number are filled to 13, since the reader stores both portfolios in
  // the same length.
  EXPECT_EQ(lido(0).NossoNumero(), "0040716003584") << "CSB: columns 127-137";
  EXPECT_EQ(lido(0).SeuNumero, "DUP-NF1" + std::string(18, ' '));
  EXPECT_EQ(lido(0).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(0).MotivoRejeicaoComando, TStringList{"00"});
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando, TStringList{"00-Titulo pago com dinheiro"});
  EXPECT_EQ(lido(0).ValorRecebido, reais("1231.06"));
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, TStringList{"A - Aceito"});
  EXPECT_EQ(lido(2).DescricaoMotivoRejeicaoComando, TStringList{"Sem Motivo"});
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA") << "the file's beneficiary, though every check passed";

  // A movement code that is not a number refuses the whole file, naming the place.
  l[1].replace(108, 2, "X ");
  EXPECT_EQ(ler(l), "Arquivo de retorno recusado: linha 2, colunas 109 a 110 (código de ocorrência): \"X \" não é um número");
  // The titles of the earlier successful reading are gone too, so a refused file never leaves old
  // titles that look like its own.
  EXPECT_EQ(lista().Count(), 0);

  // The copy changes only the portfolio and the number, so the differences below come from the
  // portfolio alone.
  DadosRetorno cnr = pago;
  cnr.carteira = "CNR";
  cnr.nossoNumero = "48213";
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {cnr})), "");
  EXPECT_EQ(lido(0).NossoNumero(), "0000000048213") << "CNR: columns 63-75";
  // A CNR detail gives this field six characters, so DUP-NF1 loses its last one, where a CSB
  // detail has 25.
  EXPECT_EQ(lido(0).SeuNumero, "DUP-NF");
  EXPECT_EQ(lido(0).DataCredito, dia(17, 3, 2026));

  l = retornoDoBanco(banco, c400, {pago});
  // Columns 109-119 of the header hold the beneficiary code; changing its last digit from 6 to 7
  // is enough to refuse the file.
  l[0].replace(108, 11, "00007305917");
  EXPECT_EQ(ler(l), "Cedente do arquivo inválido\r\rInformado = 7305916\rEsperado = 00007305917");
  EXPECT_EQ(lista().Count(), 0);
  // The flag accepts the beneficiary of the file, so the very same lines are now read.
  boleto.LeCedenteRetorno = true;
  EXPECT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
}

TEST_F(HSBC, Cnab240ReturnAndCodeTables) {
  DadosRetorno pago;
  pago.nossoNumero = "48213";
  // The reasons are split into pairs of characters, and 00 is kept as a reason of its own instead
  // of being skipped as empty.
  pago.motivos = "0003";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago})), "");
  ASSERT_EQ(lista().Count(), 1);
  const TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.NossoNumero(), "0000000048213");
  // A receiving bank of zeros means the title was paid at the bank itself, so it is stored as 399.
  EXPECT_EQ(t.Liquidacao.Banco, 399) << "bank 000 reads as HSBC";
  EXPECT_EQ(t.ValorPago, reais("1234.56"));
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"00", "03"}));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  // A movement code of letters in segment T refuses the file.
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago});
  // Columns 16-17 of segment T, the third line after the two headers. A code read as 0 would have
  // given the title a wrong occurrence.
  l[2].replace(15, 2, "0X");
  EXPECT_EQ(ler(l), "Arquivo de retorno recusado: linha 3, colunas 16 a 17 (código de ocorrência): \"0X\" não é um número");
  EXPECT_EQ(lista().Count(), 0);

  TZAZiBancoClass& b = layout();
  EXPECT_EQ(b.CodOcorrenciaToTipo(16), toRetornoLiquidado);
  // Two codes may share one occurrence, so it cannot always be turned back into the code that was
  // received.
  EXPECT_EQ(b.CodOcorrenciaToTipo(33), b.CodOcorrenciaToTipo(22));
  EXPECT_EQ(b.CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
  // Reason 77 shares its text with others, and that text starts with 70, not with the code looked
  // up.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77).substr(0, 3), "70-");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 5), "05 - Outros Motivos");
  // The charges: 2 to 6, 8, 12 to 107 and 110, most without their text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 12), "12-Tarifa de registro");
  // A reason in the list without a text gives an empty string, while one outside it gives the
  // general text. The difference lets a caller tell the two apart.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 5), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 107), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 7), "07 - Outros Motivos");
  // The number is filled to two digits at least, so 7 prints as 07 and 108 is kept whole.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 108), "108 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 63), "Entrada para titulo ja cadastrado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 94),
            "94-Título Penhorado – Instrução Não Liberada pela Agência");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

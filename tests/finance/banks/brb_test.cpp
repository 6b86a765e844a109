// BRB (070): ASBACE key and bar code, CNAB 400 remittance with its 39-character
// header, CNAB 400 return, CNAB 240 return through the template reader.
#include "finance/bankslips/banks/brb/brb.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// brb() casts by reference, so a test that runs with another bank's layout installed gets
// std::bad_cast rather than a null pointer.
struct BRB : BancoTeste {
  BRB() : BancoTeste(cobBRB, "brb") {}
  TZAZiBancoBRB& brb() { return dynamic_cast<TZAZiBancoBRB&>(layout()); }
};

// The key is 25 digits: 000, agency 058, account 604312, its digit 7, the modality 2, the nosso
// numero filled to 004711, 070 and the two check digits 10. The printed nosso numero is the key's
// last 12 digits, so both expectations change together.
TEST_F(BRB, AsbaceKeyPrintedFieldsAndBarCode) {
  // Agency 058, account 604312-7, modality 2.
  TZAZiTitulo& t = titulo(0);  // nosso numero 4711
  EXPECT_EQ(brb().MontarChaveASBACE(t), "0000586043127200471107010");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "200471107010");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "000-058.604.312-7");
  t.setVencimento(dia(15, 3, 2025));
  t.setValorDocumento(reais("99.90"));
  // Reads as bank 070, currency 9, check digit 5, due date factor 1021, the value in ten digits of
  // cents and then the key. The factor restarted at 1000 on 22/02/2025, and 15/03/2025 is 21 days
  // later.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "07095102100000099900000586043127200471107010");

  // DV1 uses weights 2 and 1 from the left, adding the digits of each product: the sum 61 leaves
  // 1, so DV1 is 9. With that 9 the modulo 11 sum is 265, which leaves 1 and has no valid DV2. DV1
  // therefore goes up to 0, the sum falls to 247, which leaves 5, and DV2 is 11 - 5 = 6.
  EXPECT_EQ(brb().CalculaDigitosChaveASBACE("00005860431272004721070"), "06") << "DV1 9 raised to 0";
  EXPECT_EQ(brb().CalculaDigitosChaveASBACE("0000586043127200472107099"), "06") << "only 23 characters count";
  t.setNossoNumero("4721");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "200472107006");

  // The modality has one position in the key, after the 13 digits of 000, agency, account and
  // account digit.
  cedente().Modalidade = "23";
  EXPECT_EQ(brb().MontarChaveASBACE(t).substr(13, 1), "2") << "the modality's first character";
  // A nosso numero that does not fit the key's six digits would print another
  // title's key: it is refused, not cut.
  t.setNossoNumero("7654321");
  // The setter takes the seven digits without complaint; the refusal comes only when the key is
  // built.
  EXPECT_EQ(mensagemDe([&] { brb().MontarChaveASBACE(t); }),
            "Valor inválido para o campo nosso número: tem 7 dígitos e o campo 6 (\"7654321\")");
  // A nosso numero that fits is put back so that the blank modality is the only reason left to
  // refuse.
  t.setNossoNumero("4711");
  cedente().Modalidade = " ";
  // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
  // have different types and the braced list cannot be deduced.
  for (auto f : {+[](TZAZiBanco& b, TZAZiTitulo& x) { b.MontarCodigoBarras(x); },
                 +[](TZAZiBanco& b, TZAZiTitulo& x) { b.MontarCampoNossoNumero(x); }})
    EXPECT_EQ(mensagemDe([&] { f(boleto.Banco(), t); }), "Campo Modalidade não informado, impossivel continuar.");
}

TEST_F(BRB, Cnab400RemittanceOfThreeTitles) {
  // The three titles differ so that each one fills the two instruction places in another way:
  // interest with protest, payment limit with fine, and payment limit alone.
  TZAZiTitulo& a = titulo(0);  // interest and a protest 5 calendar days after the due date
  a.ValorMoraJuros = 0.41;
  a.setDataProtesto(addDays(a.Vencimento(), 5));
  a.ValorAbatimento = reais("150.00");
  TZAZiTitulo& b = titulo(1);  // paid by the due date, no interest
  b.DataLimitePagto = b.Vencimento();
  b.EspecieDoc = "dp";
  b.PercentualMulta = 2;
  b.ValorDesconto = reais("12.34");
  b.DataDesconto = dia(10, 4, 2026);
  TZAZiTitulo& c = titulo(2);
  c.EspecieDoc = "DS";
  c.DataLimitePagto = addDays(c.Vencimento(), 10);
  // The {39} lets the short header through the width check in remessa(); any other record must
  // still have 400 bytes.
  const std::vector<std::string> r = remessa(c400, 1, {39});
  ASSERT_EQ(r.size(), 5u);

  // With three titles the header carries 000004, while the trailer, itself the fifth record,
  // carries 000005. The date and time are literals, so they hold only while the fixture keeps the
  // clock fixed.
  EXPECT_EQ(r[0], "DCB001" "075" "058" "604312" "7" "20260314" "102030" "000004") << "39 characters";
  EXPECT_EQ(r[4], "9" + std::string(393, ' ') + "000005");

  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 26), "01" "058" "604312" "7" "11444777000161");
  // Accented letters are written as Latin-1 bytes, one per character. In UTF-8 they would take two
  // bytes and shift each column after them.
  EXPECT_EQ(col(d, 27, 61), espacos("COM\xC9RCIO A\xC7\xC3O LTDA", 35)) << "upper-cased, accents kept";
  EXPECT_EQ(col(d, 62, 113), espacos("RUA DAS FLORES, 100 SALA 2", 35) + espacos("S\xC3O PAULO", 15) + "SP");
  EXPECT_EQ(col(d, 114, 136), "01310100" "2" + espacos("DUP-NF1", 13) + "2");
  EXPECT_EQ(col(d, 137, 157), "01032026" "21" "0" "0" "02" "070" "4827");
  EXPECT_EQ(col(d, 158, 187), std::string(30, ' '));
  EXPECT_EQ(col(d, 188, 221), "15042026" "00000000123456" "200471107010");
  // Code 50 goes with interest by the day, here 0.41 as 41 cents in 14 digits; the abatement of
  // 150.00 follows in the same form. The second title has no interest and gets 00.
  EXPECT_EQ(col(d, 222, 251), "50" "00000000000041" "00000000015000");
  EXPECT_EQ(col(d, 252, 275), "00" "00000000" + std::string(14, '0'));
  // Each instruction is a code and two digits of days: protest 09 with 05 days, then interest 01
  // with 00. The last five digits are the fine's percentage, zero here.
  EXPECT_EQ(col(d, 276, 288), "09" "05" "01" "00" "00000") << "the interest instruction moves to the second place";
  EXPECT_EQ(col(d, 289, 400), espacos("METAL\xDARGICA EXEMPLO LTDA", 40) + std::string(72, ' '));
  // Generating the file writes the chosen instructions back to the title, so a remittance changes
  // the titles it is given.
  EXPECT_EQ(a.Instrucao1, "09");
  EXPECT_EQ(a.Instrucao2, "01");

  const std::string& e = r[2];
  EXPECT_EQ(col(e, 122, 122), "1");
  EXPECT_EQ(col(e, 145, 146), "31") << "dp";
  EXPECT_EQ(col(e, 210, 223), "200471207007" "00");
  EXPECT_EQ(col(e, 252, 275), "53" "10042026" "00000000001234");
  // A limit on the due date itself goes as 13 with 00 days, while the third title's limit ten days
  // later goes as 94 with 10. The fine of 2% is sent with two decimals, as 00200.
  EXPECT_EQ(col(e, 276, 288), "13" "00" "03" "00" "00200") << "payment limit on the due date; the fine";
  EXPECT_EQ(b.Instrucao1, "13");
  EXPECT_EQ(b.Instrucao2, "03");

  EXPECT_EQ(col(r[3], 145, 146), "39") << "DS";
  EXPECT_EQ(col(r[3], 276, 283), "94" "10" "00" "00");
}

TEST_F(BRB, InstructionsThatDoNotFitStopTheRemittanceNamingTheTitle) {
  TZAZiTitulo& t = titulo(0);
  // Interest needs 01, the fine 03 and the protest 09, one more than the record can hold. The
  // remittance stops instead of dropping one of them.
  t.ValorMoraJuros = 0.41;
  t.PercentualMulta = 2;
  t.setDataProtesto(addDays(t.Vencimento(), 5));
  boleto.LayoutRemessa = c400;
  std::ostringstream out;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "BRB: o título NF1 (nosso número 000000004711) precisa das instruções 01, 03 e 09 (protesto); o registro de "
            "remessa tem lugar para duas.");
}

TEST_F(BRB, ModalityConvenioAndNoCnab240Remittance) {
  titulo(0);
  cedente().Convenio = "7";
  std::vector<std::string> r = remessa(c400, 1, {39});
  EXPECT_EQ(col(r[1], 154, 157), "0007") << "zero-filled to 4";
  // A blank agreement is not an error: the field falls back to 0050.
  cedente().Convenio = " ";
  cedente().Modalidade = "3";
  r = remessa(c400, 1, {39});
  EXPECT_EQ(col(r[1], 154, 157), "0050");
  // With modality 3 the nosso numero field goes out as zeros, even though the title has a number.
  EXPECT_EQ(col(r[1], 210, 221), std::string(12, '0')) << "modality 3";

  cedente().Modalidade = "";
  std::ostringstream out;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "Campo Modalidade não informado, impossivel continuar.");
  // The modality is still empty here, so this message also shows that the missing CNAB 240 support
  // is reported before the modality is checked.
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "O layout do banco BRB não gera arquivos de remessa CNAB 240.");
}

TEST_F(BRB, Returns) {
  DadosRetorno pago;
  pago.ocorrencia = 9;
  pago.nossoNumero = "200471107010";
  pago.juros = "1.25";
  pago.iof = "0.10";
  DadosRetorno outra;
  outra.ocorrencia = 3;
  outra.nossoNumero = "200471207007";
  outra.recebido = "0";
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {pago, outra})), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  const TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado) << "09";
  EXPECT_EQ(t.NossoNumero(), "200471107010");
  // The reader keeps the text fields at their full width, 13 and 12 characters, so the trailing
  // spaces are part of the expected values.
  EXPECT_EQ(t.SeuNumero, "DUP-NF1      ");
  EXPECT_EQ(t.NumeroDocumento, "NF1         ");
  EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(t.DataBaixa, dia(17, 3, 2026));
  EXPECT_EQ(t.ValorDocumento(), reais("1234.56"));
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(t.ValorIOF, reais("0.10"));
  // The interest is a floating point value; 1.25 has an exact binary form, which is why an exact
  // comparison works.
  EXPECT_EQ(t.ValorMoraJuros, 1.25);
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias) << "03";
  EXPECT_EQ(lido(1).ValorRecebido, reais("0"));

  // Code 6 is a settlement like the 9 above, 5 is one without registration, and 10 falls into the
  // group of other occurrences.
  const struct {
    int codigo;
    TZAZiTipoOcorrencia tipo;
  } casos[] = {{0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado},
               {5, toRetornoLiquidadoSemRegistro}, {6, toRetornoLiquidado}, {10, toRetornoOutrasOcorrencias}};
  for (const auto& c : casos) EXPECT_EQ(layout().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;

  // The reader's own check of the header (the driver already wants "02RETORNO").
  std::vector<std::string> l = retornoDoBanco(banco, c400, 1);
  l[0].replace(2, 7, "REMESSA");
  // LerRetorno400 is called directly, past the driver that would refuse this header first. The
  // name is set by hand because the message starts with it.
  boleto.NomeArqRetorno = "retorno.ret";
  const TLinhasRetorno linhas = decodificarLinhas(arquivoRetorno(l));
  EXPECT_EQ(mensagemDe([&] { layout().LerRetorno400(linhas); }), "retorno.retnão é um arquivo de retorno do BRB");

  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago, outra})), "") << "CNAB 240 through the template reader";
  // Still two titles after the earlier readings: a new file replaces the list instead of adding to
  // it.
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(lido(0).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(0).NossoNumero(), "200471107010");
  EXPECT_EQ(lido(0).ValorRecebido, reais("1231.06"));
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

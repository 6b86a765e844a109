// Ailos: the nosso numero of account and sequence, the bar code, CNAB 240 segments
// and counts, CNAB 400 records 7 and 5, both returns and the code tables.
#include "tests/finance/banks/fixture.h"

#include <algorithm>

#include "finance/bankslips/banks/ailos/ailos.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Test fixture that passes the base class the bank constant and the key "ailos"; the test bodies
// then work on the boleto, cedente() and titulo() they inherit. GoogleTest builds a new fixture
// object for each TEST_F, so a beneficiary or layout changed in one test is not carried into the
// next through the fixture's own members.
struct Ailos : BancoTeste {
  Ailos() : BancoTeste(cobBancoCECRED, "ailos") {}
  // The cast is to a reference, so a layout of another class would throw std::bad_cast here and
  // fail the test, where a pointer cast would hand back null. The concrete class is needed for
  // ComporNossoNumero.
  TZAZiBancoAilos& ailos() { return dynamic_cast<TZAZiBancoAilos&>(layout()); }
};

// The composed nosso numero is the last seven account digits, the account digit and nine digits of
// sequence: 2398761, 4 and 000000042 give 23987614000000042. The title itself stores just the
// zero-filled sequence, and the account is joined when the number is composed, so a change of
// account further down shows up without setting the number again.
TEST_F(Ailos, NossoNumeroAndBarCode) {
  TZAZiTitulo& t = titulo(0);  // nosso numero 42
  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(t.NossoNumero(), "00000000000000042");
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "23987614000000042");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0101-5/2398761-4");
  EXPECT_EQ(b.LocalPagamento(), "Pagar preferencialmente nas cooperativas do Sistema Ailos.");
  // The due factor restarted at 1000 on 22 February 2025, and 15 March is 21 days later, which
  // gives 1021. A due date before the restart would belong to the old count and change both the
  // factor and the check digit.
  t.setVencimento(dia(15, 3, 2025));  // due factor 1021
  t.setValorDocumento(reais("250.00"));
  // The 44 digits read 085, 9, check digit 8, factor 1021, amount 0000025000, agreement 104782,
  // the composed number and portfolio 01. The check digit is modulo 11 over the other 43 digits
  // with weights 2 to 9 from the right: the sum is 586, the remainder 3, and 11 - 3 = 8.
  EXPECT_EQ(b.MontarCodigoBarras(t), "08598102100000250001047822398761400000004201");
  // This amount is picked to hit the edge of the modulo 11 rule. The weighted sum becomes 626,
  // which is 56 x 11 + 10, so the digit is 11 - 10 = 1 and needs no replacement.
  t.setValorDocumento(reais("1320.75"));
  EXPECT_EQ(b.MontarCodigoBarras(t), "08591102100001320751047822398761400000004201") << "remainder 10 gives 1";

  // An account of eight digits gives up its leading zero: 00102938 with digit 7 contributes
  // 0102938 and 7, so the prefix stays eight characters and the composed number keeps its 17.
  cedente().setConta("00102938");
  cedente().ContaDigito = "7";
  EXPECT_EQ(ailos().ComporNossoNumero(t).substr(0, 8), "01029387");
  // The setter takes ten digits without complaint, and the nine-digit limit shows when the bar
  // code is composed. The setter stands outside the lambda on purpose for the check: if it began
  // to throw, the test would end here instead of comparing the message.
  t.setNossoNumero("1234567890");
  EXPECT_EQ(mensagemDe([&] { b.MontarCodigoBarras(t); }), "O nosso número do AILOS tem até 9 dígitos: 1234567890");
  cedente().setConta("2398761-4");
  cedente().ContaDigito.clear();
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0101-5/0-") << "an account with a separator prints 0";
  // With an empty account the refusal comes from setNossoNumero itself, before anything is
  // composed. Code that fills in a title must therefore set the beneficiary's account first and
  // the nosso numero afterwards.
  cedente().setConta("");
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("1"); }), "Banco Cecred requer que a Conta seja informada.");
}

// Follows two titles through one CNAB 240 file and then regenerates it with changed fields. The
// expected literals are cut at the field borders, and col takes the first and last column, counted
// from 1 and both included, so the pieces of a comparison must add up to last - first + 1
// characters.
TEST_F(Ailos, Cnab240TitlesAndTheirSegments) {
  TZAZiTitulo& t0 = titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  // The fine and the message are what give this title its segments R and S; the first title has
  // neither and is written as P and Q alone. That difference fixes the line positions used in the
  // rest of the test.
  t1.PercentualMulta = 2;
  t1.Mensagem = {"  Primeira ", " Segunda"};
  std::vector<std::string> r = remessa(c240, 57);
  // Ten lines: file header, batch header, P and Q of the first title, P, Q, R and S of the second,
  // batch trailer and file trailer. ASSERT stops the test on another count, since the indexes
  // below would then read past the vector.
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(col(r[0], 1, 72), "08500000" + std::string(9, ' ') + "2" "11222333000181" + spaceFill("104782", 20) +
                                  "00101" "5" "000002398761" "4" " ");
  // The file header carries the beneficiary's name in capitals without accents, while the batch
  // header checked next keeps the name as configured, with its accent as one Latin-1 byte. One
  // byte per character is what keeps the columns after the name in place; a two-byte UTF-8 letter
  // would shift them.
  EXPECT_EQ(col(r[0], 73, 171), spaceFill("METALURGICA EXEMPLO LTDA", 30) + spaceFill("AILOS", 30) +
                                    std::string(10, ' ') + "1" "14032026" "102030" "000057" "087" "00000");
  EXPECT_EQ(col(r[1], 1, 103), "08500011R01  045 2011222333000181" + spaceFill("104782", 20) + "00101" "5"
                               "000002398761" "4" " " + espacos("Metal\xFArgica Exemplo Ltda", 30));
  EXPECT_EQ(col(r[1], 184, 207), "00000057" "14032026" "00000000");
  // This is a reference into r, so it may be used just until r is assigned a new file further
  // down. The checks on segment P all stand before that point, and later ones index r again.
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "0850001300001P 01" "00101" "5" "000002398761" "4" " " +
                               spaceFill("23987614000000042", 20) + "1" "1" "1" "22");
  // Amounts are written in cents without a separator, so 1234.56 becomes 123456 in 15 columns, and
  // dates are day, month and year in eight digits. Interest and discount that are not granted
  // still fill their columns: a code, a date of zeros and an amount of zeros.
  EXPECT_EQ(col(p, 63, 165), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" " " "02" "N" "01032026"
                             "3" "00000000" + std::string(15, '0') + "0" "00000000" + std::string(15, '0'));
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "2" "   " "09" + std::string(10, '0') + " ");
  EXPECT_EQ(col(r[3], 1, 33), "0850001300002Q 012011444777000161");
  EXPECT_EQ(col(r[3], 74, 240), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100" +
                                    espacos("S\xE3o Paulo", 15) + "SP" + std::string(16, '0') + std::string(40, ' ') +
                                    "000" + std::string(28, ' '));
  // The segment number runs through the whole batch and does not restart with a title: the first
  // title takes 1 and 2, so the second begins at 3 with P and goes on to 6 with S.
  EXPECT_EQ(col(r[4], 9, 14) + col(r[5], 9, 14), "00003P" "00004Q");
  // In segment R the code 2 marks a percentage, so 2 % is written as 200 with two implied
  // decimals. No fine date was set in this test, and the file gives 16 April, one day after the
  // due date of 15 April.
  EXPECT_EQ(col(r[6], 1, 89), "0850001300005R 01" + std::string(48, '0') + "2" "16042026" "000000000000200")
      << "the fine dated the day after the due date";
  EXPECT_EQ(col(r[6], 90, 240), std::string(110, ' ') + std::string(16, '0') + " " + std::string(12, '0') + "  0" +
                                    std::string(9, ' '));
  // The message lines arrive with stray blanks around them and leave as one text with a single
  // blank between the two. The field starts at column 19, after the print code 3 in column 18.
  EXPECT_EQ(col(r[7], 1, 58), "0850001300006S 013" + spaceFill("Primeira Segunda", 40));
  // The batch count is the six segments plus the batch header and batch trailer, so 8, and it
  // differs from the 10 lines the file trailer gives, which adds the two file records. The total
  // is the sum of the face amounts: 1234.56 + 1235.56 = 2470.12, written as 247012.
  EXPECT_EQ(col(r[8], 1, 46), "08500015" + std::string(9, ' ') + "000008" "000002" "00000000000247012");
  EXPECT_EQ(col(r[8], 47, 240), std::string(69, '0') + std::string(125, ' '));
  EXPECT_EQ(col(r[9], 1, 35), "08599999" + std::string(9, ' ') + "000001" "000010" "000000");

  // A fixed fine, a percentage as amount, species, interest without a date, negativation.
  t1.MultaValorFixo = true;
  // With MultaValorFixo set, the field PercentualMulta holds an amount and no longer a rate: 10
  // leaves as code 1 with 1000 cents, on the date given here in place of the day after the due
  // date.
  t1.PercentualMulta = 10;
  t1.DataMulta = dia(20, 4, 2026);
  t0.EspecieDoc = "NP";
  // Interest of 1.5 a day is written as 150 cents. As no interest date is given, the date columns
  // hold zeros and the code column reads 3.
  t0.ValorMoraJuros = 1.5;
  t0.CodigoMoraJuros = cjValorDia;
  // Code and days sit side by side in columns 221 to 223: negativation after 15 days gives 2 and
  // 15, where the first file had 3 and 00 for a title without such an order.
  t0.CodigoNegativacao = cnNegativar;
  t0.setDiasDeNegativacao(15);
  r = remessa(c240, 58);
  EXPECT_EQ(col(r[2], 9, 13), "00001") << "a second file starts again";
  EXPECT_EQ(col(r[2], 107, 108) + col(r[2], 118, 141), "04" "3" "00000000" "000000000000150");
  EXPECT_EQ(col(r[2], 221, 223), "215");
  EXPECT_EQ(col(r[6], 66, 89), "1" "20042026" "000000000001000") << "a fixed fine as its amount";
  t1.MultaValorFixo = false;
  // The code cmPercentual, with the fixed flag off, turns the rate into money before writing: 2 %
  // of 1235.56 is 24.7112, cut to cents as 2471 and sent with code 1 as an amount. This contrasts
  // with the first file, where the same rate went out as code 2 and 200.
  t1.CodigoMulta = cmPercentual;
  t1.PercentualMulta = 2;
  EXPECT_EQ(col(remessa(c240)[6], 66, 89), "1" "20042026" "000000000002471") << "2 % of 1235.56";
  // Half a percent of 101.00 is 0.505, exactly between 50 and 51 cents. Rounding half to even
  // gives 50, while the common half-up rule would give 51, so this case tells the two apart.
  t1.PercentualMulta = 0.5;
  t1.setValorDocumento(reais("101.00"));
  EXPECT_EQ(col(remessa(c240)[6], 75, 89), "000000000000050") << "0.5 % of 101.00 is 50.5 cents: half to even";
  // Builds 250 characters from a repeated run of ten digits, so the point where the text is cut
  // can be read from the result. The 222 columns from 19 to 240 hold 200 characters of text and 22
  // blanks.
  std::string longa;
  for (int i = 0; i < 25; ++i) longa += "0123456789";
  t1.Mensagem = {longa};
  EXPECT_EQ(col(remessa(c240)[7], 19, 240), longa.substr(0, 200) + std::string(22, ' '))
      << "characters after the 200th are not written";

  // An issuer setting without a code in this bank's table stops the remittance with a message that
  // names the field and the value, instead of writing a blank or a default code.
  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "AILOS não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}

// In CNAB 400 a title takes a detail record of type 7 and, here with a fine, a record of type 5.
// With header and trailer that makes four lines, and the last six columns number them 000001 to
// 000004 regardless of their type.
TEST_F(Ailos, Cnab400DetailAndFineRecord) {
  TZAZiTitulo& t = titulo(0);
  t.PercentualMulta = 2;
  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA" + std::string(7, ' ') + "0101" "5" "02398761" "4" "000000" +
                      espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + spaceFill("085AILOS", 18) + "140326" "0000057" +
                      std::string(22, ' ') + "0104782" + std::string(258, ' ') + "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 110), "702" "11222333000181" "0101" "5" "02398761" "4" "0104782" + spaceFill("DUP-NF1", 25) +
                                "23987614000000042" "0000" + std::string(7, ' ') + "000" "0000000" "     " "01" "01");
  EXPECT_EQ(col(d, 111, 234), spaceFill("NF1", 10) + "150426" "0000000123456" "085" "0000" " " "01" "N" "010326"
                              "00" "00" + std::string(13, '0') + "000000" + std::string(39, '0') + "02"
                              "11444777000161");
  EXPECT_EQ(col(d, 235, 400), espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 37) + "   " +
                                  spaceFill("RUA DAS FLORES, 100", 40) + spaceFill("CENTRO", 12) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP" + std::string(40, ' ') + "  " " " "000002");
  // The fine record follows its title at once: type 5, 99, code 2 for a percentage, the date and
  // the rate, 2 % being 200. Its date is again the day after the due date, here with a two-digit
  // year.
  EXPECT_EQ(r[2], "5992" "160426" "000000000200" + std::string(372, ' ') + "000003");
  EXPECT_EQ(r[3], "9" + std::string(393, ' ') + "000004");

  // This layout sends the fine as a rate, so a fixed amount is converted against the face amount:
  // 10.00 / 1234.56 is 0.81 %, written as 81. The CNAB 240 test above converts the other way, from
  // rate to amount.
  t.MultaValorFixo = true;
  t.PercentualMulta = 10;
  EXPECT_EQ(col(remessa(c400)[2], 11, 22), "000000000081") << "10.00 of 1234.56 as a percentage";
  t.PercentualMulta = 0;
  // The species is looked up as typed: "dm" in lower case is written as 00, where the first file
  // had 01. The protest date of 25 April lies ten days after the due date, which yields
  // instruction 06 and the day count 10 in columns 392 and 393.
  t.EspecieDoc = "dm";
  t.setDataProtesto(dia(25, 4, 2026));
  r = remessa(c400);
  EXPECT_EQ(col(r[1], 148, 149) + col(r[1], 157, 158) + col(r[1], 392, 393), "00" "06" "10");
  // For a write-off the command column changes to 02, the instruction to 44, and the protest days
  // go blank although the title still has its protest date.
  t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  r = remessa(c400);
  EXPECT_EQ(col(r[1], 109, 110) + col(r[1], 157, 158) + col(r[1], 392, 393), "02" "44" "  ");
  // Columns 102 to 106 hold the collection mark and 107 to 108 the portfolio. A discounted title
  // under portfolio 17 reads 04DSC and 17; going back to portfolio 1 blanks the mark although
  // CaracTitulo still says discounted, and pads the portfolio to 01.
  t.setCarteira("17");
  t.CaracTitulo = tcDescontada;
  EXPECT_EQ(col(remessa(c400)[1], 102, 108), "04DSC17");
  t.setCarteira("1");
  EXPECT_EQ(col(remessa(c400)[1], 102, 108), "     01");
  cedente().TipoInscricao = pOutras;
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }),
            "AILOS não tem código de tipo de inscrição do beneficiário (TipoInscricao) para pOutras");
}

// Reads a return file in which a title is a pair of lines, segment T followed by U. The first half
// checks what lands in the titles, the second half checks how the file's agency and account are
// compared with the configured beneficiary.
TEST_F(Ailos, Cnab240ReturnSegmentsTU) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "42";
  pago.motivos = "04";
  DadosRetorno recusado;
  recusado.nossoNumero = "43";
  recusado.ocorrencia = 3;
  // The reasons come as two-digit codes run together: 094800 splits into 09, 48 and 00. The 00 is
  // not skipped; it has no row in the table and so yields the table's text for unmapped codes as a
  // third description.
  recusado.motivos = "094800";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado});
  l.insert(l.begin() + 2, LinhaRetorno(240).num(1, 3, "085").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "U")
                              .valor(78, 92, "9.99"));  // before any T: its title is lost, the file refused
  EXPECT_EQ(ler(numerado(l)),
            "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o segmento T do seu título");
  EXPECT_EQ(lista().Count(), 0);
  // Taking the stray line out again leaves the file as it was generated, so the same data now
  // reads without a message and the refusal above is shown to come from that one line.
  l.erase(l.begin() + 2);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, (TStringList{"04-Compensação Eletrônica"}));
  EXPECT_EQ(a.NossoNumero(), "23987614000000042");
  EXPECT_EQ(a.Carteira(), "01");
  EXPECT_EQ(a.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(a.ValorPago, reais("0"));
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  // The title's own number comes back with the blanks of its 25 columns, so code that matches it
  // against a stored number has to allow for the padding.
  EXPECT_EQ(a.SeuNumero, spaceFill("DUP-NF1", 25));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando,
            (TStringList{"09-Nosso Número Duplicado", "48-CEP Inválido", "Ocorrencia(02,03,26)- retorno não mapeado"}));
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda");

  // The header's agency, account and document; every segment T's agency and account.
  l = retornoDoBanco(banco, c240, 1);
  // std::string offsets count from 0 and file columns from 1: offset 52 is column 53, the agency,
  // and offset 58 is column 59, the account. The replacement must have the length of the field, or
  // the columns after it move.
  l[0].replace(52, 5, "00102");
  EXPECT_EQ(ler(l), "Agencia: 00102 \\ Conta: 000002398761 do arquivo não correspondem aos dados do Cedente!");
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000002398762");
  EXPECT_NE(ler(l).find("Conta: 000002398762 do arquivo"), std::string::npos) << ler(l);
  l = retornoDoBanco(banco, c240, 2);
  l[4].replace(23, 12, "000002398762");
  EXPECT_EQ(ler(l).rfind("Erro na linha 5 do arquivo de retorno: Agencia: 00101 \\ Conta: 000002398762", 0), 0u)
      << ler(l);
  // With LeCedenteRetorno set, the file's account is no longer compared but copied into the
  // beneficiary. The twelve header digits 000002398762 are reduced to the eight-digit form
  // 02398762, and name and agreement are overwritten as well.
  boleto.LeCedenteRetorno = true;
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000002398762");
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "02398762");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
  EXPECT_EQ(cedente().Convenio, "104782");
}

// A CNAB 400 return has one detail line per title. The four entries cover a settlement, a refusal
// with a known reason, a refusal whose reason is not a number, and an occurrence that maps to no
// type of its own.
TEST_F(Ailos, Cnab400ReturnAndBeneficiary) {
  DadosRetorno pago;
  pago.nossoNumero = "42";
  pago.motivos = "00";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.motivos = "09";
  DadosRetorno ilegivel;
  ilegivel.ocorrencia = 3;
  ilegivel.motivos = "AB";
  DadosRetorno emSer;
  emSer.ocorrencia = 11;
  emSer.motivos = "09";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, recusado, ilegivel, emSer});
  l.insert(l.begin() + 2, LinhaRetorno(400).alfa(1, 1, "5").num(395, 400, 9));  // a fine record: skipped
  l = numerado(l);
  // A refusal's reason is numeric: letters refuse the whole file; blanks are a reason left unfilled.
  EXPECT_EQ(ler(l), "Arquivo de retorno recusado: linha 5, colunas 87 a 88 (motivo da ocorrência): \"AB\" não é um número");
  EXPECT_EQ(lista().Count(), 0);
  // Offset 86 is column 87. Two blanks get through where letters did not, and the title then keeps
  // the two blanks as its reason while the description is that of code 0, which the refusal table
  // does not list.
  l[4].replace(86, 2, "  ");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 4);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.CodigoLiquidacao, "06");
  EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
  EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"00"}));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (TStringList{"Liquidado, retorno não mapeado"}));
  EXPECT_EQ(t.NossoNumero(), "23987614000000042");
  // The amount received is net of the bank's charge: 1234.56 less 3.50 is 1231.06, and the charge
  // is kept in its own field.
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, (TStringList{"09-Data de vencimento inválida"}));
  EXPECT_EQ(lido(2).MotivoRejeicaoComando, (TStringList{"  "}));
  EXPECT_EQ(lido(2).DescricaoMotivoRejeicaoComando, (TStringList{"Recusado, Motivo não mapeado"}));
  // Occurrence 11 has no row in the CNAB 400 table, so its title keeps neither a reason nor a
  // settlement code, although the line carries 09 in the reason columns.
  EXPECT_TRUE(lido(3).MotivoRejeicaoComando.empty());
  EXPECT_TRUE(lido(3).CodigoLiquidacao.empty());
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda") << "the configured beneficiary stays as it is";

  l = retornoDoBanco(banco, c400, 1);
  // Offset 31 is column 32, the start of the eight-digit account in this header. The same altered
  // file is refused first and then accepted once LeCedenteRetorno is set; this time the agreement
  // number goes to CodigoCedente.
  l[0].replace(31, 8, "02398762");
  EXPECT_EQ(ler(l), "Agencia: 0101 \\ Conta: 02398762 do arquivo não correspondem aos dados do Cedente!");
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "02398762");
  EXPECT_EQ(cedente().CodigoCedente, "104782");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
}

// Every row of the occurrence table, in both layouts; every other code is "other".
TEST_F(Ailos, OccurrenceCodesOfBothLayouts) {
  // One row gives the type expected for a code in both layouts. The members c240 and c400 share
  // their names with the layout constants, so l.c240 is an expected type while a bare c240 below
  // is the layout to select.
  struct Linha {
    int codigo;
    TZAZiTipoOcorrencia c240, c400;
  };
  const TZAZiTipoOcorrencia o = toRetornoOutrasOcorrencias;
  // A row with o in one column means that the code has a type in the other layout alone, as 8 does
  // in CNAB 240 and 15 in CNAB 400. Some codes have a type in both but a different one, such as
  // 14, 19 and 25, so a type cannot be judged without the layout.
  const Linha linhas[] = {
      {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
      {3, toRetornoRegistroRecusado, toRetornoComandoRecusado},
      {6, toRetornoLiquidado, toRetornoLiquidado},
      {7, toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoRecebimentoInstrucaoConcederDesconto},
      {8, toRetornoRecebimentoInstrucaoCancelarDesconto, o},
      {9, toRetornoBaixado, toRetornoBaixado},
      {12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido},
      {13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado},
      {14, toRetornoVencimentoAlterado, toRetornoRecebimentoInstrucaoAlterarVencimento},
      {15, o, toRetornoLiquidadoEmCartorio},
      {16, o, toRetornoConfirmacaoAlteracaoJurosMora},
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoAposBaixaOuNaoRegistro},
      {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoConfInstrucaoProtesto},
      {20, toRetornoRecebimentoInstrucaoSustarProtesto, o},
      {22, toRetornoEntradaEmCartorio, o},
      {23, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio},
      {24, toRetornoRetiradoDeCartorio, toRetornoConfInstrucaoSustarProtesto},
      {25, toRetornoBaixaPorProtesto, toRetornoProtestado},
      {26, toRetornoInstrucaoRejeitada, toRetornoInstrucaoRejeitada},
      {27, toRetornoAlteracaoUsoCedente, o},
      {28, toRetornoDebitoTarifas, toRetornoDebitoTarifas},
      {36, toRetornoConfirmacaoEmailSMS, o},
      {37, toRetornoEmailSMSRejeitado, o},
      {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, o},
      {46, toRetornoProtestoOuSustacaoEstornado, o},
      {51, toRetornoTituloDDAReconhecidoPagador, o},
      {52, toRetornoTituloDDANaoReconhecidoPagador, o},
      {76, toRetornoLiquidado, o},
      {77, toRetornoLiquidadoAposBaixaOuNaoRegistro, o},
      {89, toRetornoDevolvidoPeloCartorio, o},
      {91, toRetornoPagadorDDA, o},
      {92, toRetornoEntradaNegativacaoRejeitada, o},
      {93, toRetornoInclusaoNegativacao, o},
      {94, toRetornoExclusaoNegativacao, o},
      {95, toRetornoConfirmacaoEmailSMS, o},
      {96, toRetornoEmailSMSRejeitado, o},
      {97, toRetornoConfirmacaoInstrucaoAnuencia, o},
  };
  TZAZiBancoClass& b = layout();
  // The range runs past both ends of the table, from -1 to the three-digit 100, so a code without
  // a row is tested as well. The expected values start as "other" and a matching row replaces
  // both; the codes in the table are unique, so the search needs no early exit.
  for (int codigo = -1; codigo <= 100; ++codigo) {
    TZAZiTipoOcorrencia esperado240 = o, esperado400 = o;
    for (const Linha& l : linhas)
      if (l.codigo == codigo) esperado240 = l.c240, esperado400 = l.c400;
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(codigo), esperado240) << "CNAB 240, código " << codigo;
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(codigo), esperado400) << "CNAB 400, código " << codigo;
  }
}

// The CNAB 400 settlement texts: type, its code and the code's text; the types of
// the CNAB 240 table only give nothing.
TEST_F(Ailos, Cnab400TypeCodeAndDescription) {
  struct Linha {
    TZAZiTipoOcorrencia tipo;
    const char* codigo;
    const char* descricao;
  };
  // The text begins with the code and a hyphen, except for 28, where an en dash stands in its
  // place, so these strings must be compared as they are and not rebuilt from code and wording.
  // The five last rows expect empty strings for types without a code in this direction.
  const Linha linhas[] = {
      {toRetornoRegistroConfirmado, "02", "02-Confirmação de entrada de título"},
      {toRetornoComandoRecusado, "03", "03-Comando recusado (Motivo indicado na posição 087/088)"},
      {toRetornoLiquidado, "06", "06-Liquidação Normal"},
      {toRetornoRecebimentoInstrucaoConcederDesconto, "07", "07-Confirmação de recebimento da instrução de desconto"},
      {toRetornoBaixado, "09", "09-Baixa de Título"},
      {toRetornoAbatimentoConcedido, "12", "12-Abatimento Concedido"},
      {toRetornoAbatimentoCancelado, "13", "13-Abatimento Cancelado"},
      {toRetornoRecebimentoInstrucaoAlterarVencimento, "14", "14-Alteração de Vencimento do título"},
      {toRetornoLiquidadoEmCartorio, "15", "15-Liquidação em Cartório"},
      {toRetornoConfirmacaoAlteracaoJurosMora, "16", "16-Confirmação de alteração de juros de mora"},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17",
       "17-Liquidação após Baixa ou Liquidação de título não registrado"},
      {toRetornoConfInstrucaoProtesto, "19", "19-Confirmação de recebimento de instruções para protesto"},
      {toRetornoEncaminhadoACartorio, "23", "23-Indicação de encaminhamento a cartório"},
      {toRetornoConfInstrucaoSustarProtesto, "24", "24-Sustar Protesto"},
      {toRetornoProtestado, "25", "25-Protestado e baixado"},
      {toRetornoInstrucaoRejeitada, "26", "26-Instrução rejeitada"},
      {toRetornoDebitoTarifas, "28", "28\u2013Débito de tarifas/custas"},
      {toRetornoRegistroRecusado, "", ""},
      {toRetornoVencimentoAlterado, "", ""},
      {toRetornoRecebimentoInstrucaoCancelarDesconto, "", ""},
      {toRetornoDevolvidoPeloCartorio, "", ""},
      {toRetornoOutrasOcorrencias, "", ""},
  };
  // The layout object is fetched before the loop because the loop variable below is also named
  // layout and hides the method of that name. Running the rows under both layouts shows that this
  // lookup, unlike the one from code to type, does not depend on LayoutRemessa.
  TZAZiBancoClass& b = layout();
  for (TZAZiLayoutRemessa layout : {c400, c240}) {
    boleto.LayoutRemessa = layout;
    for (const Linha& l : linhas) {
      EXPECT_EQ(b.TipoOcorrenciaToCod(l.tipo), l.codigo) << l.descricao;
      EXPECT_EQ(b.TipoOcorrenciaToDescricao(l.tipo), l.descricao) << l.codigo;
    }
  }
}

// A reason code with its expected text, used by the two table tests below. The text points at a
// string literal, which lives as long as the program, so copying rows between vectors is harmless.
struct Motivo {
  int codigo;
  const char* texto;
};

// Reasons of the short tables, row by row, with the text of an unlisted reason.
TEST_F(Ailos, ReasonTablesRowByRow) {
  struct Tabela {
    TZAZiLayoutRemessa layout;
    std::vector<TZAZiTipoOcorrencia> tipos;
    std::vector<Motivo> linhas;
    std::vector<int> foraDaTabela;
    const char* outros;
  };
  // The same reason number has a different text by layout and type: 15 under toRetornoBaixado
  // reads "15-Título Excluído" in CNAB 240 and "15-Protestado" in CNAB 400. The codes listed as
  // outside lie at the edges and in the gaps, such as 16 and 29 around the jump from 15 to 30.
  const Tabela tabelas[] = {
      {c240,
       {toRetornoDebitoTarifas},
       {{1, "01-Tarifa de Extrato de Posição"},
        {2, "02-Tarifa de Manutenção de Título Vencido"},
        {3, "03-Tarifa de Sustação"},
        {4, "04-Tarifa de Protesto"},
        {5, "05-Tarifa de Outras Instruções"},
        {6, "06-Tarifa de Outras Ocorrências"},
        {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
        {8, "08-Custas de Protesto"},
        {9, "09-Custas de Sustação de Protesto"},
        {10, "10-Custas de Cartório Distribuidor"},
        {11, "11-Custas de Edital"},
        {12, "12-Tarifa Sobre Devolução de Título Vencido"},
        {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "14-Tarifa Sobre Reapresentação Automática"},
        {15, "15-Tarifa Sobre Rateio de Crédito"},
        {16, "16-Tarifa Sobre Informações Via Fax"},
        {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
        {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
        {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}},
       {0, 21},
       "Tarifas, retorno não mapeado"},
      {c240,
       {toRetornoBaixado, toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro},
       {{1, "01-Por Saldo"},
        {2, "02-Por Conta"},
        {3, "03-Liquidação no Guichê de Caixa em Dinheiro"},
        {4, "04-Compensação Eletrônica"},
        {5, "05-Compensação Convencional"},
        {6, "06-Por Meio Eletrônico"},
        {7, "07-Após Feriado Local"},
        {8, "08-Em Cartório"},
        {9, "09-Comandada Banco"},
        {10, "10-Comandada Cliente Arquivo"},
        {11, "11-Comandada Cliente On-line"},
        {12, "12-Decurso Prazo - Cliente"},
        {13, "13-Decurso Prazo - Banco"},
        {14, "14-Protestado"},
        {15, "15-Título Excluído"},
        {30, "30-Liquidação no Guichê de Caixa em Cheque"},
        {31, "31-Liquidação em banco correspondente"},
        {32, "32-Liquidação Terminal de Auto-Atendimento"},
        {33, "33-Liquidação na Internet (Home banking)"},
        {34, "34-Liquidado Office Banking"},
        {35, "35-Liquidado Correspondente em Dinheiro"},
        {36, "36-Liquidado Correspondente em Cheque"},
        {37, "37-Liquidado por meio de Central de Atendimento (Telefone)"}},
       {0, 16, 29, 38},
       "Liquidado, retorno não mapeado"},
      {c400,
       {toRetornoBaixado},
       {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}},
       {1, 9},
       "Baixado, Motivo não mapeado"},
      {c400,
       {toRetornoLiquidado, toRetornoLiquidadoEmCartorio},
       {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}},
       {0, 15},
       "Liquidado, retorno não mapeado"},
      {c400,
       {toRetornoRegistroConfirmado},
       {{0, "00-Por meio magnético"}, {50, "50-Sacado DDA"}},
       {1},
       "Confirmado, retorno não mapeado"},
      {c400,
       {toRetornoComandoRecusado},
       {{1, "01-Identificação inválida"},
        {4, "04-Valor do desconto inválido"},
        {5, "05-Espécie de título inválida para carteira"},
        {8, "08-Valor do título/apólice inválido"},
        {9, "09-Data de vencimento inválida"},
        {18, "18-Endereço do sacado não localizado ou incompleto"},
        {24, "24-Valor do abatimento inválido"},
        {27, "27-Nome do sacado/cedente inválido ou não informado"},
        {28, "28-Data do novo vencimento inválida"},
        {30, "30-Registro de título já liquidado"},
        {36, "36-Dias para fichamento de protesto inválido"},
        {37, "37-Data de emissão do título inválida"},
        {38, "38-Data do vencimento anterior a data da emissão do título"},
        {39, "39-Comando de alteração indevido para a carteira"},
        {41, "41-Abatimento não permitido"},
        {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
        {52, "52-Abatimento igual ou maior que o valor do título"},
        {68, "68-Código/Data/Percentual de multa inválido"},
        {69, "69-Valor/Percentual de juros inválido"},
        {80, "80-Nosso número inválido"},
        {81, "81-Data para concessão do desconto inválida"},
        {82, "82-CEP do sacado inválido"},
        {84, "84-Título não localizado na existencia"},
        {99, "99-Outros motivos"}},
       {0, 2, 98},
       "Recusado, Motivo não mapeado"},
  };
  TZAZiBancoClass& b = layout();
  for (const Tabela& t : tabelas) {
    boleto.LayoutRemessa = t.layout;
    for (TZAZiTipoOcorrencia tipo : t.tipos) {
      for (const Motivo& m : t.linhas) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, m.codigo), m.texto);
      for (int codigo : t.foraDaTabela)
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, codigo), t.outros) << "motivo " << codigo;
    }
  }
  // Types without a table of their own describe no reason.
  boleto.LayoutRemessa = c240;
  // An empty string here is a different answer from the unmapped texts above: those belong to a
  // type that has a table without that code, this to a type with no table in the selected layout.
  // The charges type shows it, with twenty rows in CNAB 240 and none in CNAB 400.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 1), "");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRecebimentoInstrucaoConcederDesconto, 5), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 1), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 1), "");
}

// The two long CNAB 240 tables hold every reason the bank lists; the quoted texts
// are checked word for word, every other rejection reads its own code and
// wording, and a code outside the table reads as the table's own text.
TEST_F(Ailos, Cnab240RejectionAndNotaryReasons) {
  struct Tabela {
    std::vector<TZAZiTipoOcorrencia> tipos;
    std::vector<int> chaves;
    std::vector<Motivo> citados;
    std::vector<int> foraDaTabela;
    const char* outros;
  };
  std::vector<int> rejeicao, cartorio;
  // The rejection table is unbroken from 1 to 95. The notary table runs from 1 to 68 and then has
  // four single codes, so the values tested as outside sit right next to those: 69, 71, 88, 91, 98
  // and 100.
  for (int c = 1; c <= 95; ++c) rejeicao.push_back(c);
  for (int c = 1; c <= 68; ++c) cartorio.push_back(c);
  for (int c : {70, 89, 90, 99}) cartorio.push_back(c);
  const Tabela tabelas[] = {
      {{toRetornoInstrucaoRejeitada, toRetornoRegistroConfirmado, toRetornoRegistroRecusado},
       rejeicao,
       {{1, "01-Código do Banco Inválido"},
        {8, "08-Nosso Número Inválido"},
        {9, "09-Nosso Número Duplicado"},
        {16, "16-Data de Vencimento Inválida"},
        {20, "20-Valor do Título Inválido"},
        {45, "45-Nome do Sacado Não Informado"},
        {48, "48-CEP Inválido"},
        {60, "60-Movimento para Título Não Cadastrado"},
        {63, "63-Entrada para Título já Cadastrado"},
        {86, "86-Seu Número Inválido"},
        {95, "95-Contrato não permite o envio de e-mail"}},
       {0, 96, 99},
       "Ocorrencia(02,03,26)- retorno não mapeado"},
      {{toRetornoDevolvidoPeloCartorio},
       cartorio,
       {{1, "01-Data da apresentação inferior à data de vencimento"},
        {7, "07-CNPJ/CPF do sacado inválido/incorreto"},
        {14, "14-CEP incorreto"},
        {53, "53-Título já protestado"},
        {59, "59-Sacado falecido"},
        {70, "70-Dados do cedente em branco ou inválido"},
        {89, "89-Comarca bloqueada"},
        {90, "90-Rejeição cartorária"},
        {99, "99-Estorno por rejeição cartorária"}},
       {0, 69, 71, 88, 91, 98, 100},
       "Devolvido Cartorio, retorno não mapeado"},
  };
  TZAZiBancoClass& b = layout();
  boleto.LayoutRemessa = c240;
  for (const Tabela& t : tabelas)
    for (TZAZiTipoOcorrencia tipo : t.tipos) {
      // A listed code reads its quoted text; the others of the rejection table
      // read their own code and wording; a notary text not at hand reads empty.
      for (int c : t.chaves) {
        const auto citado =
            std::find_if(t.citados.begin(), t.citados.end(), [c](const Motivo& m) { return m.codigo == c; });
        const std::string texto = b.CodMotivoRejeicaoToDescricao(tipo, c);
        // Three outcomes by case: a quoted code must match word for word, another rejection code
        // must have its own prefix and more than three characters after it, and another notary
        // code must be empty. For code 7 the prefix is "07-", so the text needs at least seven
        // characters.
        if (citado != t.citados.end()) EXPECT_EQ(texto, citado->texto) << "motivo " << c;
        else if (t.tipos.front() == toRetornoInstrucaoRejeitada) {
          const std::string prefixo = (c < 10 ? "0" : "") + std::to_string(c) + "-";
          EXPECT_TRUE(texto.rfind(prefixo, 0) == 0 && texto.size() > prefixo.size() + 3) << "motivo " << c << ": " << texto;
        } else EXPECT_EQ(texto, "") << "motivo " << c;
      }
      for (int c : t.foraDaTabela) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, c), t.outros) << "motivo " << c;
    }
}

// The way out to the bank also depends on the layout: cancelling a protest instruction is 11 in
// CNAB 240 and 10 in CNAB 400. A discount request in CNAB 400 gives 01, the same command the
// detail record above carries for a title being registered.
TEST_F(Ailos, RemittanceCodes) {
  TZAZiBancoClass& b = layout();
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "11");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaNegativacaoSerasa), "93");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "10");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "01");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

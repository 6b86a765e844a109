// Sicoob: the weighted nosso numero digit, the free fields of portfolios 1 and 9,
// CNAB 240 segments and counts, CNAB 400 records, both returns and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/sicoob/sicoob.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Covers the Sicoob layouts in both directions: what goes into the number, the bar code and the
// remittance records, and what a return file changes in the titles and in the beneficiary.
// Remittance tests reuse their titles over several calls to remessa, which shows that counters
// start again while edits to a title last. Return tests take a good file, change a few columns and
// expect either one exact refusal or the titles read. Offsets given to replace count from 0, one
// less than the columns that col and the messages use.
struct Sicoob : BancoTeste {
  Sicoob() : BancoTeste(cobBancoob, "sicoob") {}
};

TEST_F(Sicoob, NossoNumeroDigitAndFreeFields) {
  TZAZiTitulo& t = titulo(0);  // portfolio 1, nosso numero 56
  TZAZiBanco& b = boleto.Banco();
  // Agency 4321, beneficiary code 0000098765 and number 0000056 are put in a row and weighted 3,
  // 1, 9, 7 over and over. The sum is 246, which leaves 4 over 11, and 11 - 4 = 7.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "7");
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "0000056-7");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "4321/9876-5");
  t.setNossoNumero("55");
  // 55 lowers the sum by 3 to 243, which leaves 1. That would give 10, so the digit is 0.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "0") << "remainder 1";
  t.setNossoNumero("56");
  // The free field starts at offset 19, after bank, currency, check digit, factor and value.
  // Portfolio 1 gives the beneficiary code nine places and ends the field with two digits after
  // the number and its digit.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(19), "1432100009876500000056701");
  t.setCarteira("9");
  t.setNossoNumero("56");
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 9);
  // Portfolio 9 splits the 25 characters in another way: 9, agency 4321, 01, the code in seven
  // places, the number and its digit in eight, and the parcela in three.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(19), "9432101009876500000567001");
  t.setParcela(0);
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(41), "001") << "a parcela below 1 counts as 1";
  t.setParcela(12);
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(41), "012");
  t.setNossoNumero("0");
  // The number is seven zeros, its digit is 5 because agency and code alone sum to 193, which
  // leaves 6, and 012 is the parcela set above.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(33, 11), "00000005012") << "a nosso numero of zeros is 0 and its digit";
  // Portfolio 9 takes nine digits, but the digit and the bar code hold seven:
  // a longer number is refused, not cut to another title's.
  t.setNossoNumero("1234567");
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(33, 8), "12345674");
  // Both lengths are within the maximum of nine, so the size limit alone does not stop them. The
  // bar code and the printed number have to refuse them with the same message.
  for (const char* longo : {"12345678", "123456789"}) {
    t.setNossoNumero(longo);
    const std::string esperado = std::string("SICOOB: o nosso número ") + longo +
                                 " tem mais de 7 dígitos; o dígito verificador e o código de barras só comportam 7.";
    EXPECT_EQ(mensagemDe([&] { b.MontarCodigoBarras(t); }), esperado);
    EXPECT_EQ(mensagemDe([&] { b.MontarCampoNossoNumero(t); }), esperado);
  }
  // Ten digits, one more than the free field has room for, so that the cut can be seen. Portfolio
  // 3 puts this code where portfolio 1 has the beneficiary code.
  cedente().CodigoTransmissao = "1234567890";
  t.setCarteira("3");
  t.setNossoNumero("56");
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(24, 9), "123456789") << "the transmission code's leftmost 9";
  // The value is dropped. The size asked for next takes no title, so it depends on the title the
  // layout handled last: 9 after portfolio 9, 7 after this one.
  t.NossoNumero();
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 7) << "portfolio 3 reads at 7";
  t.setCarteira("2");
  EXPECT_EQ(mensagemDe([&] { b.MontarCodigoBarras(t); }), "Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
}

TEST_F(Sicoob, Cnab240ThreeTitlesAndTheirSegments) {
  titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  // This title has a code but no interest amount. Writing the file also changes the title itself,
  // whose code is read back as 0 further down.
  t1.setCodigoMora("1");  // without interest it goes as 0
  t1.Mensagem = {"AB", "CD"};
  TZAZiTitulo& t2 = titulo(2);
  t2.ValorMoraJuros = 1.5;
  t2.CodigoMoraJuros = cjValorDia;
  t2.DataMoraJuros = dia(16, 4, 2026);
  t2.setDiasDeProtesto(5);
  // Days and kind of protest go together in columns 221 to 223 as 205: 2 for business days, 05 for
  // the days. A title without protest has 3 and 00 there.
  t2.CodigoNegativacao = cnProtestarUteis;
  t2.PercentualMulta = 2;
  t2.DataMulta = dia(16, 4, 2026);
  std::vector<std::string> r = remessa(c240, 57);
  // Four segments for each title, P Q R S, with two headers and two trailers: 3*4 + 4 = 16. R and
  // S are written even for the first title, which has neither a fine nor a message.
  ASSERT_EQ(r.size(), 16u);
  EXPECT_EQ(col(r[0], 1, 72), "75600000" + std::string(9, ' ') + "2" "11222333000181" + spaceFill("98765", 20) + "0"
                              "4321" "7" "000000012345" "6" "0");
  // Unlike Santander's, this header carries the time, 102030, after the date. The 081 is the
  // layout version, which the return test checks as 81.
  EXPECT_EQ(col(r[0], 103, 171), spaceFill("SICOOB", 30) + std::string(10, ' ') + "1" "14032026" "102030" "000057"
                                 "081" "00000");
  EXPECT_EQ(col(r[1], 1, 73), "75600011R01  040 2011222333000181" + std::string(20, ' ') + "0" "4321" "7"
                              "000000012345" "6" " ");
  const std::string& p = r[2];
  // The number and its digit fill ten places, 0000000567, followed by the parcela's columns. The
  // account is written once, with twelve places and its digit.
  EXPECT_EQ(col(p, 1, 62), "7560001300001P 010" "4321" "7" "000000012345" "6" " " "0000000567" "01" "01" "4" "     "
                           "1" "0" " " "2" "2");
  EXPECT_EQ(col(p, 63, 142), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" " " "02" "N" "01032026" "0"
                             "00000000" + std::string(15, '0') + "0");
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "0" "   " "09" + std::string(10, '0') + " ");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 1, 33), "7560001300002Q 012011444777000161");
  // The postal code goes as eight digits in a row, and the street, its number and its complement
  // share one field of 40.
  EXPECT_EQ(col(q, 74, 169), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100" +
                                 espacos("S\xE3o Paulo", 15) + "SP" "0" + std::string(15, '0'));
  EXPECT_EQ(col(r[4], 9, 18) + col(r[5], 9, 18), "00003R 010" "00004S 013");
  EXPECT_EQ(col(r[6], 118, 141) + col(r[6], 18, 18), "0" "00000000" + std::string(15, '0') + "0")
      << "a mora code without interest goes as 0";
  EXPECT_EQ(t1.CodigoMora(), "0");
  EXPECT_EQ(t1.Sacado.Pessoa, pFisica);
  EXPECT_EQ(col(r[9], 19, 58), spaceFill("ABCD", 40)) << "message lines joined";
  const std::string& p3 = r[10];
  EXPECT_EQ(col(p3, 9, 14) + col(p3, 118, 141), "00009P" "1" "16042026" "000000000000150");
  EXPECT_EQ(col(p3, 221, 223), "205");
  EXPECT_EQ(col(r[12], 66, 89), "2" "16042026" "000000000000200");
  EXPECT_EQ(col(r[13], 9, 14), "00012S");
  // 14 records are the twelve segments with the batch's header and trailer; 3 titles; the total in
  // cents is 123456 + 123556 + 123656 = 370668.
  EXPECT_EQ(col(r[14], 1, 46), "75600015" + std::string(9, ' ') + "000014" "000003" "00000000000370668");
  EXPECT_EQ(col(r[15], 1, 35), "75699999" + std::string(9, ' ') + "000001" "000016" "000000");

  // The same titles are written again. Numbers, title count and total must not carry over from the
  // first call, or the trailer would show 6 titles.
  r = remessa(c240, 58);
  EXPECT_EQ(col(r[2], 9, 14) + col(r[14], 18, 46), "00001P" "000014" "000003" "00000000000370668")
      << "a second file starts again";
  TZAZiTitulo& t0 = lista()[0];
  t0.setCarteira("9");
  // Zeros mean that the title has no number yet, so no digit is added in the record, although the
  // bar code of such a title does get one.
  t0.setNossoNumero("0");
  std::string longa;
  // 250 characters, longer than the 200 that segment S takes, so the last 50 do not appear and
  // columns 219 to 240 stay blank.
  for (int i = 0; i < 25; ++i) longa += "0123456789";
  t0.Mensagem = {longa};
  r = remessa(c240, 59);
  EXPECT_EQ(col(r[2], 38, 47) + col(r[2], 58, 58), "0000000000" "1")
      << "a nosso numero of zeros goes as it is; portfolio 9 is written 1";
  EXPECT_EQ(col(r[5], 19, 240), longa.substr(0, 200) + std::string(22, ' ')) << "five pieces of 40, the rest lost";
  // An issuing kind that has no code stops the file, so no other kind's code is written in its
  // place.
  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "SICOOB não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}

TEST_F(Sicoob, Cnab400HeaderDetailAndSpecies) {
  TZAZiTitulo& t = titulo(0);
  t.ValorMoraJuros = 1.5;
  t.PercentualMulta = 2;
  t.Mensagem = {"Primeira linha de vinte", "Segunda linha de vinte", "Terceira"};
  std::vector<std::string> r = remessa(c400, 57);
  // Messages go into the detail itself and have no record of their own, so one title makes three
  // records.
  ASSERT_EQ(r.size(), 3u);
  // The literal is split after \xC7 because a hex escape takes every hex digit that follows, and
  // the A would become part of it.
  EXPECT_EQ(col(r[0], 1, 107), "01REMESSA01COBRAN\xC7" "A" + std::string(7, ' ') + "43217000098765" + std::string(6, ' ') +
                                   espacos("      METAL\xFARGICA EXEMPLO LTDA", 30) + spaceFill("756BANCOOBCED", 18) +
                                   "140326" "0000057");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 74), "10211222333000181" "4321" "7" "00012345" "6" "000000" + spaceFill("DUP-NF1", 25) +
                               "000000000567");
  EXPECT_EQ(col(d, 75, 110), "01" "00" + std::string(7, ' ') + "000" "0" "00000" "0" "000000" "    " "2" "01" "01");
  // Interest and fine are written with four decimals: 1.5 becomes 015000 and 2 becomes 020000.
  EXPECT_EQ(col(d, 111, 179), spaceFill("NF1", 10) + "150426" "0000000123456" "756" "4321" "7" "01" "0" "010326" "00"
                              "00" "015000" "020000" "2" "000000");
  EXPECT_EQ(col(d, 193, 234), "9" + std::string(25, '0') + "02" "11444777000161");
  // The message lines are joined without a blank between them and cut at 40 characters: 23 of the
  // first line and 17 of the second, so the third line does not appear.
  EXPECT_EQ(col(d, 275, 400), spaceFill("RUA DAS FLORES 100", 37) + spaceFill("CENTRO", 15) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP" + "PRIMEIRA LINHA DE VINTESEGUNDA LINHA DE " +
                                  "00" " " "000002");
  EXPECT_EQ(col(r[2], 1, 1) + col(r[2], 395, 400), "9" "000003");
  t.Sacado.CEP = "1310-100";  // kept as a number somewhere, its leading zero lost
  // Dropping the dash leaves 1310100, seven digits, and the zero goes on the left. On the right it
  // would be another postal code.
  EXPECT_EQ(col(remessa(c400)[1], 327, 334), "01310100") << "digits only, zero-filled on the left";
  EXPECT_EQ(col(remessa(c240)[3], 129, 136), "01310100");

  cedente().TipoInscricao = pFisica;
  cedente().setCNPJCPF("123.456.789-09");
  t.Aceite = atSim;
  // A person's document is filled with blanks on the left to 14 columns, not with zeros, and 01
  // marks it as a person's.
  EXPECT_EQ(col(remessa(c400)[1], 2, 17) + col(remessa(c400)[1], 150, 150), "01" "   12345678909" "1");
  // The last pair shows the fallback: this layout has no code of its own for granting a discount,
  // so the title goes out with 01, the code of a registration.
  for (const auto& [tipo, codigo] : {std::pair{toRemessaAlterarNumeroControle, "08"},
                                     std::pair{toRemessaAlterarOutrosDados, "31"},
                                     std::pair{toRemessaBaixaporPagtoDiretoCedente, "34"},
                                     std::pair{toRemessaConcederDesconto, "01"}}) {
    t.OcorrenciaOriginal.Tipo = tipo;
    EXPECT_EQ(col(remessa(c400)[1], 109, 110), codigo);
  }
  // Put back to a registration, so that the species and portfolio checks below do not run on the
  // last occurrence of the loop.
  t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  t.EspecieDoc = "DMI";
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Espécie de documento informada incorretamente!");
  t.EspecieDoc = "05";
  EXPECT_EQ(col(remessa(c400)[1], 148, 149), "05") << "the bank's own code goes as it is";
  t.EspecieDoc = "DM";
  t.setCarteira("");
  // An empty portfolio is refused without the hint that portfolio 2 gets, which lists the values
  // to use.
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Carteira Inválida.\r\n");
}

TEST_F(Sicoob, Cnab240ReturnSegmentsTUW) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "56";
  pago.motivos = "04";
  DadosRetorno recusado;
  recusado.nossoNumero = "57";
  recusado.ocorrencia = 3;
  recusado.motivos = "0809";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado});
  // Goes after the first title's T and U, at index 4. The next insertion moves it to index 5 until
  // the bad segment U is erased.
  l.insert(l.begin() + 4, LinhaRetorno(240).num(1, 3, "756").num(4, 7, "0001").num(8, 8, "3").num(9, 13, 3)
                              .alfa(14, 14, "W").num(16, 17, "06").alfa(29, 30, "AB"));
  l.insert(l.begin() + 2, LinhaRetorno(240).num(1, 3, "756").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "U")
                              .valor(78, 92, "9.99"));  // before any T: the file is refused
  EXPECT_EQ(ler(numerado(l)),
            "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o segmento T do seu título");
  // A refused file leaves no title in the list, not even those whose lines were correct.
  EXPECT_EQ(lista().Count(), 0);
  l.erase(l.begin() + 2);
  l = numerado(l);
  // The segment W's reason is numeric: letters refuse the file; blanks are a reason left unfilled.
  EXPECT_EQ(ler(l), "Arquivo de retorno recusado: linha 5, colunas 29 a 30 (motivo da ocorrência): \"AB\" não é um número");
  EXPECT_EQ(lista().Count(), 0);
  // Offset 28 is column 29. Two blanks are accepted and kept as a reason of their own, which is
  // then described like code 0.
  l[4].replace(28, 2, "  ");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.CodigoLiquidacao, "04");
  // The first reason comes from segment T and the second from segment W, so the title gathers
  // reasons over several segments.
  EXPECT_EQ(a.MotivoRejeicaoComando, (TStringList{"04", "  "}));
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, (TStringList{"Compensação Eletrônica", "00 - Outros Motivos"}));
  EXPECT_EQ(a.NossoNumero(), "0000056");
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.ValorPago, reais("1234.56"));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.Sacado.CNPJCPF, "11444777000161");
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, (TStringList{"Nosso Número Inválido", "Nosso Número Duplicado"}));
  // The letter reasons of the standard keep their code and their text.
  recusado.motivos = "A4B2B6";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {recusado})), "");
  // Three pairs are given and two come through, A4 and B2. They are kept as text, since a number
  // could not hold the letter.
  EXPECT_EQ(lido(0).MotivoRejeicaoComando, (TStringList{"A4", "B2"}));
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando, (TStringList{"Pagador DDA", "Valor Nominal do Título Conflitante"}));
  // The good file is read again because the read just above replaced the titles and the header
  // data that came from it.
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(boleto.DataCreditoLanc, dia(18, 3, 2026));
  EXPECT_EQ(cedente().Conta(), "000000012345") << "the configured beneficiary stays as it is";

  boleto.LerNossoNumeroCompleto = true;
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago})), "");
  // With the full number on, the check digit 7 stays attached and the text has eight digits
  // instead of seven.
  EXPECT_EQ(lido(0).NossoNumero(), "00000567");
  EXPECT_EQ(layout().LayoutVersaoArquivo(), 81);
  boleto.LerNossoNumeroCompleto = false;

  l = retornoDoBanco(banco, c240, 1);
  // Columns 53 to 57 hold the agency in five digits. The configured 4321 has four, so the
  // comparison has to disregard the leading zero, and only 04322 against 4321 is a difference.
  l[0].replace(52, 5, "04322");
  EXPECT_EQ(ler(l), "Agencia do arquivo 04322 inválida, config 4321");
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000000099999");
  EXPECT_EQ(ler(l), "Conta do arquivo 000000099999 inválida, config 0000000123456");
  l = retornoDoBanco(banco, c240, 1);
  l[1].replace(18, 15, "011444777000161");
  EXPECT_EQ(ler(l), "CNPJ\\CPF do arquivo inválido");
  l = retornoDoBanco(banco, c240, 2);
  l[4].replace(23, 12, "000000099999");
  // rfind with position 0 finds the text only at the very start, so this checks the beginning of
  // the message and leaves the rest open.
  EXPECT_EQ(ler(l).rfind("Erro na linha 5 do arquivo de retorno: Agencia: 04321 \\ Conta: 000000099999", 0), 0u)
      << ler(l);
  // From here the file's beneficiary is taken over instead of compared: the account that was
  // refused above is accepted and replaces the configured one.
  boleto.LeCedenteRetorno = true;
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000000099999");
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "000000099999");
  EXPECT_EQ(cedente().AgenciaDigito, "0");
}

TEST_F(Sicoob, Cnab400ReturnAndBeneficiary) {
  DadosRetorno pago;
  pago.nossoNumero = "56";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, DadosRetorno{}});
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero(), "0000056");
  EXPECT_EQ(t.Carteira(), "1");
  // What is received is the value paid less the bank's charge: 1234.56 - 3.50 = 1231.06.
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(t.MotivoRejeicaoComando.size(), 0u);
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataCreditoLanc, dia(16, 3, 2026));

  // The header's beneficiary code, every detail's agency, account and document.
  l[0].replace(31, 8, "00098766");
  EXPECT_EQ(ler(l), "Agencia: 4321 \\ Conta: 00098766 do arquivo não correspondem aos dados do Cedente!");
  l = retornoDoBanco(banco, c400, 2);
  // The second detail is changed and the first stays good, which shows that the reader compares
  // each detail's account and not just the first.
  l[2].replace(22, 8, "00099999");
  EXPECT_EQ(ler(l).rfind("Erro na linha 3 do arquivo de retorno: Agencia: 4321 \\ Conta: 00099999", 0), 0u) << ler(l);
  l = retornoDoBanco(banco, c400, 1);
  l[1].replace(3, 14, "11444777000161");
  EXPECT_NE(ler(l).find("CNPJ\\CPF: 11444777000161 do arquivo não corresponde"), std::string::npos) << ler(l);
  boleto.LeCedenteRetorno = true;
  // The same lines that were refused one step earlier. With this flag the document in the detail
  // becomes the beneficiary's, and the person type follows it.
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().CNPJCPF(), "11.444.777/0001-61");
  EXPECT_EQ(cedente().TipoInscricao, pJuridica);
}

TEST_F(Sicoob, CodeTables) {
  TZAZiBancoClass& b = layout();
  // 22 is unknown and gives the general occurrence, but 99 is a listed code here and means a
  // refused registration.
  EXPECT_EQ(b.CodOcorrenciaToTipo(22), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(21), toRetornoRecebimentoInstrucaoProtestar);
  EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
  // The rejection list holds every code of the CNAB 240 standard (0 to 89, 91 to
  // 99, 101 to 109, 201 to 205) with the standard's wording; any other code is
  // "outros motivos".
  const struct {
    // The kind of occurrence chooses the list in which the number is looked up: 3 is a settlement
    // at the counter under a settlement, while the refusal list has another text for it.
    TZAZiTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {
      {toRetornoLiquidado, 3, "Liquidação no Guichê de Caixa em Dinheiro"},
      {toRetornoLiquidado, 20, "20 - Outros Motivos"},
      {toRetornoRegistroRecusado, 0, "Outros Motivos"},
      {toRetornoRegistroRecusado, 2, "Código do Registro Detalhe Inválido"},
      {toRetornoAlteracaoDadosRejeitados, 45, "Nome do Sacado Não Informado"},
      {toRetornoRegistroRecusado, 37, "ódigo para Protesto Inválido"},
      {toRetornoRegistroRecusado, 88, "e-mail Lido"},
      {toRetornoInstrucaoRejeitada, 94, "Código da Carteira inválido para envio e-mail"},
      {toRetornoRegistroRecusado, 96, "Número de contrato inválido"},
      {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
      {toRetornoRegistroRecusado, 99, "Rejeição da alteração do número do título dado pelo cedente"},
      {toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
      {toRetornoInstrucaoRejeitada, 101, "Rejeição da alteração do número controle do participante"},
      {toRetornoAlteracaoDadosRejeitados, 110, "110 - Outros Motivos"},
      {toRetornoRegistroConfirmado, 200, "200 - Outros Motivos"},
      {toRetornoRegistroConfirmado, 204, "Valor Máximo/Percentual Inválido"},
      {toRetornoRegistroRecusado, 205, "Valor Mínimo/Percentual Inválido"},
      {toRetornoRegistroRecusado, 206, "206 - Outros Motivos"},
      {toRetornoDebitoTarifas, 7, "Tarifa de Envio de Duplicata ao Pagador"},
      {toRetornoTituloEmSer, 5, ""},
  };
  for (const auto& c : motivos)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;
  // Every reason of the standard (90 is named by 89) has its own text.
  for (int codigo = 1; codigo <= 205; ++codigo) {
    // The loop starts at 1 because the text of code 0 is itself Outros Motivos. 90, 100 and 110 to
    // 200 are left out because they give the general text.
    if (codigo == 90 || codigo == 100 || (codigo > 109 && codigo < 201)) continue;
    const std::string texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
    EXPECT_FALSE(texto.empty()) << "reason " << codigo;
    // A code dropped from the list would still return a text, such as 45 - Outros Motivos, so
    // checking for an empty one is not enough.
    EXPECT_EQ(texto.find("Outros Motivos"), std::string::npos) << "reason " << codigo;
  }
  // Asked before the switch to CNAB 240 below: waiving interest is 11 here and 13 there, so the
  // layout must be set before a code is looked up.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), "11");
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), "13");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaAlterarOutrosDados), "31");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

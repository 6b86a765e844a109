// Banrisul: the ASBACE digits of the nosso numero and the free field, the bar code,
// CNAB 240 segments numbered as written with the batch counts, CNAB 400 records and
// the file's total, both returns and the code tables.
#include <cstdio>

#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/banrisul/banrisul.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Drives the bank's layout class through BancoTeste: titles and beneficiary go in, remittance
// lines come out and are compared by column, and generated return lines are edited and read back.
// The file version, the beneficiary data and the titles persist within a test, and writing a CNAB
// 400 file even changes the title, so the order of the checks matters. banrisul() uses
// dynamic_cast on a reference, which throws std::bad_cast if the fixture holds another class.
struct Banrisul : BancoTeste {
  Banrisul() : BancoTeste(cobBanrisul, "banrisul") {}
  TZAZiBanrisul& banrisul() { return dynamic_cast<TZAZiBanrisul&>(layout()); }
};

TEST_F(Banrisul, NossoNumeroKeyAndBarCode) {
  EXPECT_EQ(TZAZiBanrisul::CalculaDigitosChaveASBACE("00052817"), "41");
  // The first digit starts as 8; the second sum is then 122, remainder 1, so the first becomes 9,
  // the sum 124, remainder 3, and the second digit 8.
  EXPECT_EQ(TZAZiBanrisul::CalculaDigitosChaveASBACE("00052815"), "98") << "remainder 1 raises DV1";
  TZAZiTitulo& t = titulo(0);  // nosso numero 52817
  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "00052817.41");
  t.setNossoNumero("52815");
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "00052815.98");
  t.setNossoNumero("52817");
  // The nine-digit code 448620397 is split into its first seven digits and its last two, with the
  // agency and its digit in front.
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "3071-6/4486203-97");
  // Without an agency digit the dash before it goes as well, so no dangling separator is printed.
  cedente().AgenciaDigito.clear();
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "3071/4486203-97");

  t.setVencimento(dia(7, 7, 2026));  // due factor 1500
  t.setValorDocumento(reais("150.00"));
  // After 041, 9, the check digit 1, the factor 1500 and the amount comes the 25-digit free field:
  // 21, agency 3071, beneficiary 4486203, nosso numero 00052817, 40 and the key digits 83.
  EXPECT_EQ(b.MontarCodigoBarras(t), "04191150000000150002130714486203000528174083")
      << "a nine-digit beneficiary code gives its leftmost 7";
  // The seven-digit form of the code must give the same bar code as the nine-digit one, since the
  // last two digits never enter it.
  cedente().CodigoCedente = "4486203";
  EXPECT_EQ(b.MontarCodigoBarras(t), "04191150000000150002130714486203000528174083");
  for (TZAZiResponEmissao r : {tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite}) {
    cedente().ResponEmissao = r;
    // Offset 19 is the start of the free field. The first of the two digits drops from 2 to 1; the
    // second stays 1.
    EXPECT_EQ(b.MontarCodigoBarras(t).substr(19, 2), "11") << "product 1 unless the beneficiary issues";
  }
  // The typed line has 47 digits; three dots and four spaces bring it to 54.
  EXPECT_EQ(b.MontarLinhaDigitavel(b.MontarCodigoBarras(t), t).size(), 54u);

  // From here the file version changes how the beneficiary code is read and printed, and the
  // setting stays on the layout for the rest of the test.
  banrisul().setLayoutVersaoArquivo(103);
  cedente().CodigoCedente = "0000448620397";
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0000448620397");
  // Offset 21 skips the two leading digits of the free field. Characters 5 to 13 of 0000448620397
  // are 448620397, of which the first seven follow the agency 3071.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(21, 11), "30714486203") << "characters 5 to 13 of a 13-character code";
  cedente().CodigoCedente = "4486203";
  // A code shorter than 13 characters is printed with the agency in front, without the separators
  // of the earlier version.
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "30714486203");

  // Both contact lines come as a single entry joined by a line break, so the list size is 1 and
  // not 2.
  ASSERT_EQ(b.OrientacoesBanco().size(), 1u);
  EXPECT_EQ(b.OrientacoesBanco()[0].rfind("SAC BANRISUL", 0), 0u);
  EXPECT_NE(b.OrientacoesBanco()[0].find("\r\nOUVIDORIA BANRISUL"), std::string::npos);
}

TEST_F(Banrisul, Cnab240ThreeTitlesNumberedAsWritten) {
  titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  // The fine is what makes this title write a segment R; the other two titles have none and write
  // P and Q alone.
  t1.PercentualMulta = 2.5;
  t1.DataMulta = dia(16, 4, 2026);
  TZAZiTitulo& t2 = titulo(2);
  std::vector<std::string> r = remessa(c240, 57);
  // Two headers, P Q, P Q R, P Q and two trailers make 11. The second title is therefore at
  // indexes 4 to 6 and the third starts at 7.
  ASSERT_EQ(r.size(), 11u);
  // The agreement number is the beneficiary code filled with zeros to 13 digits, followed by
  // blanks up to 20 columns.
  EXPECT_EQ(col(r[0], 1, 72), "04100000" + std::string(9, ' ') + "2" "11222333000181" "0000448620397" +
                                  std::string(7, ' ') + "0" "3071" "6" "000000012345" "6" " ");
  EXPECT_EQ(col(r[0], 73, 171), espacos("Metal\xFArgica Exemplo Ltda", 30) + spaceFill("BANRISUL", 30) +
                                    std::string(10, ' ') + "1" "14032026102030" "000057" "040" "00000");
  EXPECT_EQ(col(r[1], 1, 73), "04100011R0100020 2011222333000181" "0000448620397" + std::string(7, ' ') +
                                  "03071" "6" "000000012345" "6" " ");
  EXPECT_EQ(col(r[1], 184, 207), "00000057" "14032026" "00000000");
  const std::string& p = r[2];
  // The digits of the nosso numero follow it directly here, 0005281741, without the dot used on
  // the printed slip.
  EXPECT_EQ(col(p, 1, 62), "0410001300001P 01" "03071" "6" "000000012345" "6" " " "0005281741" +
                               std::string(10, ' ') + "1" "1" "0" "2" "0");
  EXPECT_EQ(col(p, 63, 165), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" "0" "02" "N" "14032026" +
                                 std::string(24, '0') + "0" "00000000" + std::string(15, '0'));
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "000" " " "   " "09" + std::string(10, '0') + " ");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 1, 33), "0410001300002Q 012011444777000161");
  EXPECT_EQ(col(q, 74, 240), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100" +
                                 espacos("S\xE3o Paulo", 15) + "SP" + std::string(16, '0') + std::string(40, ' ') +
                                 "000" + std::string(28, ' '));
  EXPECT_EQ(col(r[5], 18, 33), "1" "000012345678909");
  // The sequence runs on across titles and grows by one for each segment written, so it cannot be
  // worked out from the title's index when some titles have an R.
  EXPECT_EQ(col(r[4], 9, 14) + col(r[5], 9, 14), "00003P" "00004Q");
  const std::string& multa = r[6];
  // Code 2 marks a percentage, written with two decimals: 2.5 becomes 250. Further down the same
  // title with a fixed fine of 10 writes code 1 and 1000.
  EXPECT_EQ(col(multa, 1, 89), "0410001300005R 01" + std::string(48, '0') + "2" "16042026" "000000000000250");
  EXPECT_EQ(col(multa, 90, 240), std::string(90, ' ') + std::string(28, '0') + std::string(33, ' '));
  EXPECT_EQ(col(r[7], 9, 14) + col(r[8], 9, 14), "00006P" "00007Q");
  // Seven segments plus the batch header and trailer make 9 records. The three amounts, 1234.56,
  // 1235.56 and 1236.56, add up to 3706.68.
  EXPECT_EQ(col(r[9], 1, 46), "04100015" + std::string(9, ' ') + "000009" "000003" "00000000000370668");
  EXPECT_EQ(col(r[9], 47, 240), std::string(77, '0') + std::string(117, ' '));
  EXPECT_EQ(col(r[10], 1, 240), "04199999" + std::string(9, ' ') + "000001" "000011" "000000" + std::string(205, ' '));
  // The counter of R segments is back at zero once the file is written, so the next file does not
  // inherit the count.
  EXPECT_EQ(banrisul().FiQtdSegmentoR, 0);

  // A fixed fine, protest and write-off days, interest, discount without a date, species.
  t1.MultaValorFixo = true;
  t1.PercentualMulta = 10;
  // The title made by the first titulo call, whose returned reference was not kept.
  TZAZiTitulo& t0 = lista()[0];
  t0.setDataProtesto(t0.Vencimento());
  t0.DataBaixa = dia(25, 4, 2026);
  t0.DataMoraJuros = dia(16, 4, 2026);
  t0.ValorMoraJuros = 1.5;
  t0.ValorDesconto = reais("5.00");
  // Species are matched without regard to case here: the lower-case dm still gives 02. A name that
  // is not in the table, such as OUTROS below, gives 99.
  t0.EspecieDoc = "dm";
  t2.EspecieDoc = "OUTROS";
  t2.setDataProtesto(dia(20, 4, 2026));
  // A PIX key on the beneficiary adds a segment Y to each title, which changes the indexes again:
  // P Q Y at 2 to 4, P Q R Y at 5 to 8, P Q Y at 9 to 11.
  cedente().PIX.Chave = "11222333000181";
  r = remessa(c240, 58);
  ASSERT_EQ(r.size(), 14u);
  // The discount has an amount but no date, so code 3 is written with a zero date. The mora amount
  // of 1.50 goes with code 1 and its date.
  EXPECT_EQ(col(r[2], 107, 108) + col(r[2], 118, 165), "02" "1" "16042026" "000000000000150" "3" "00000000"
                                                       "000000000000500");
  // A protest date equal to the due date is zero days and writes no protest code at all. The
  // write-off on 25 April is ten days after the due date of 15 April, hence 1 and 010.
  EXPECT_EQ(col(r[2], 221, 227), "000" "1" "010") << "protest on the due date; write-off after it";
  EXPECT_EQ(col(r[4], 0 + 1, 17) + col(r[4], 18, 81), "0410001300003Y 01" "04" + std::string(61, ' ') + "5");
  EXPECT_EQ(col(r[7], 14, 14) + col(r[7], 66, 89), "R" "1" "16042026" "000000000001000");
  // Protest on 20 April is five days after the due date: code 1 followed by 05.
  EXPECT_EQ(col(r[9], 107, 108) + col(r[9], 221, 223), "99" "105");
  EXPECT_EQ(col(r[12], 18, 29), "000012" "000003");
  EXPECT_EQ(col(r[13], 24, 29), "000014");

  t0.Instrucao2 = "3";
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Código de Baixa/Devolução informado incorretamente!");
  // The instruction is emptied so that the next refusals come from the payer's type alone.
  t0.Instrucao2 = "";
  // A payer type without a code stops the file instead of being replaced by a default. CNAB 400
  // treats pOutras differently and writes 99, as its own test shows.
  for (const auto& [pessoa, nome] : {std::pair{pOutras, "pOutras"}, std::pair{pNenhum, "pNenhum"}}) {
    t2.Sacado.Pessoa = pessoa;
    EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
              std::string("Banrisul não tem código de tipo de inscrição do pagador (Sacado.Pessoa) para ") + nome);
  }
}

TEST_F(Banrisul, Cnab240LaterVersion) {
  // The mora code is deliberately left unset here; the amount and date are there to show that they
  // are dropped.
  TZAZiTitulo& t = titulo(0);
  t.ValorMoraJuros = 1.5;
  t.DataMoraJuros = dia(16, 4, 2026);
  t.CodigoNegativacao = cnNaoProtestar;
  banrisul().setLayoutVersaoArquivo(103);
  std::vector<std::string> r = remessa(c240);
  // Besides the version number, the later version leaves blanks in two batch header fields that
  // the earlier one filled with zeros.
  EXPECT_EQ(col(r[0], 164, 166) + col(r[1], 12, 13) + col(r[1], 200, 207), "103" "  " + std::string(8, ' '));
  // The earlier version wrote code 1 with the date and amount for a title like this one; here both
  // fields, 23 columns in all, are zeros.
  EXPECT_EQ(col(r[2], 58, 62) + col(r[2], 118, 141), "11122" "3" + std::string(23, '0'))
      << "a mora code other than 1 or 2 writes code 3";
  EXPECT_EQ(col(r[2], 221, 223) + col(r[2], 230, 240), "300" "0000805076" "1");
  // Code 2 makes the mora value a percentage, so the upper bound of 99.99 applies and 100 is just
  // over it.
  t.setCodigoMora("2");
  t.ValorMoraJuros = 100;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Percentual ValorMoraJuros não pode ser maior que 99,99% !");
}

TEST_F(Banrisul, Cnab400TotalTwiceInOneProcess) {
  TZAZiTitulo& t0 = titulo(0);
  t0.setValorDocumento(reais("100.00"));
  t0.Instrucao1 = "05";
  TZAZiTitulo& t1 = titulo(1);
  t1.setValorDocumento(reais("50.25"));
  // The same titles are written twice with one layout object. 100.00 plus 50.25 must give 15025
  // both times; a total kept from the first file would make the second 30050.
  for (int vez = 0; vez < 2; ++vez) {
    std::vector<std::string> r = remessa(c400, 57);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3], "9" + std::string(26, ' ') + "0000000015025" + std::string(354, ' ') + "000004") << vez;
  }
  std::vector<std::string> r = remessa(c400);
  // The agency and the nine-digit beneficiary code are joined into 13 digits, without the zeros
  // that CNAB 240 puts in front.
  EXPECT_EQ(r[0], "01REMESSA" + std::string(17, ' ') + "3071448620397" + std::string(7, ' ') +
                      espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "041BANRISUL" + std::string(7, ' ') + "140326" +
                      std::string(294, ' ') + "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 110), "1" + std::string(16, ' ') + "3071448620397" + std::string(7, ' ') +
                                spaceFill("DUP-NF1", 25) + "00052817" "41" + std::string(35, ' ') + "1" "01");
  EXPECT_EQ(col(d, 111, 234), spaceFill("NF1", 10) + "150426" "0000000010000" "041" "     " "08" "N" "010326" "23"
                              "  " "0" + std::string(57, ' ') + "02" "11444777000161");
  EXPECT_EQ(col(d, 235, 400), espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 35) + "     " +
                                  spaceFill("RUA DAS FLORES 100 SALA 2", 40) + std::string(10, ' ') + "00" "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP" + std::string(43, ' ') + "000002");
  // Writing the file changes the title itself: the 05 set above is replaced by 23 and the mora
  // code becomes 0. Code that writes the same title again starts from these values.
  EXPECT_EQ(t0.Instrucao1, "23") << "no protest and no write-off: always 23";
  EXPECT_EQ(t0.CodigoMora(), "0");
  // The second payer is a person, so the type is 01 and the 11 digits of the CPF are filled on the
  // left to 14.
  EXPECT_EQ(col(r[2], 219, 234), "01" "00012345678909");
  t0.Sacado.CEP = "1310-100";  // kept as a number somewhere, its leading zero lost
  EXPECT_EQ(col(remessa(c400)[1], 327, 334), "01310100") << "digits only, zero-filled on the left";

  // Clears the 23 left behind by the previous file, so that the protest date set next decides the
  // instruction.
  t0.Instrucao1.clear();
  t0.setDataProtesto(dia(15, 5, 2026));
  t0.ValorMoraJuros = 1.5;
  t0.DataMoraJuros = dia(17, 4, 2026);
  t0.Sacado.Pessoa = pOutras;
  t1.PercentualMulta = 2;
  t1.Instrucao1.clear();
  t1.DataBaixa = dia(25, 4, 2026);
  r = remessa(c400);
  // Protest on 15 May is 30 days after the due date, so instruction 09 goes with 30 in columns 370
  // and 371. The mora of 1.5 is written in cents, 150.
  EXPECT_EQ(col(r[1], 157, 173) + col(r[1], 370, 371), "09" "  " "0" "000000000150" "30");
  // Interest from 17 April starts two days after the due date, written as 02.
  EXPECT_EQ(col(r[1], 219, 220) + col(r[1], 325, 326), "99" "02");
  // Write-off and fine share the two instruction fields as 15 and 18. The fine has one decimal
  // here, so 2 percent is 020, and the write-off falls ten days after the due date.
  EXPECT_EQ(col(r[2], 157, 160) + col(r[2], 322, 324) + col(r[2], 370, 371), "15" "18" "020" "10");

  // A protest 120 days after the due date does not fit the two digits of either
  // layout: refused instead of being sent as 12 days.
  t0.setDataProtesto(addDays(t0.Vencimento(), 120));
  for (TZAZiLayoutRemessa layout : {c400, c240}) {
    // The payer type has to be one that both layouts accept: the pOutras set above makes CNAB 240
    // refuse the title before its protest days are put to the test.
    t0.Sacado.Pessoa = pJuridica;
    EXPECT_THROW(remessa(layout), CnabFieldError) << (layout == c400 ? "CNAB 400" : "CNAB 240");
  }
}

TEST_F(Banrisul, Cnab240ReturnSegmentsTUY) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "52817";
  // The first pair of characters is blank and is skipped, so a single reason, 03, is read.
  pago.motivos = "  03";
  DadosRetorno recusado;
  recusado.nossoNumero = "52818";
  recusado.ocorrencia = 3;
  recusado.motivos = "4899";
  // The empty own number is what makes the reading fall back to the document number, NF1.
  recusado.seuNumero = "";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado, DadosRetorno{}});
  // Index 6 is the third title's segment T, and columns 16 and 17 are the occurrence code. This
  // must be done before the insertion below, which moves that line to index 7.
  l[6].replace(15, 2, "AB");
  // A PIX segment without its transaction identifier: the title cannot be read,
  // so the whole file is refused with the bank's reading message and the place.
  l.insert(l.begin() + 4, LinhaRetorno(240).num(1, 3, "041").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "Y")
                              .alfa(82, 158, "pix.banrisul.example/qr/1"));
  l = numerado(l);
  EXPECT_EQ(ler(l), "Não foi possível realizar a leitura do arquivo de retorno \"retorno.ret\" do(a) BANRISUL\r\n"
                    "Arquivo de retorno recusado: linha 5, colunas 159 a 193 (TXID do PIX): URL e TXID é obrigatório!");
  // The first title was already complete when the error came up, yet none is kept: a refused file
  // leaves the list empty.
  EXPECT_EQ(lista().Count(), 0);
  // Offset 158 is column 159, the first of the identifier.
  l[4].replace(158, 8, "TXID0001");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 3);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.MotivoRejeicaoComando, (TStringList{"03"}));
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, (TStringList{"No próprio banco"}));
  // The nosso numero comes back in eight digits, without its two check digits; the CNAB 400
  // reading keeps them.
  EXPECT_EQ(a.NossoNumero(), "00052817");
  EXPECT_EQ(a.SeuNumero, spaceFill("DUP-NF1", 25));
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.ValorPago, reais("1234.56"));
  EXPECT_EQ(a.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.Sacado.CNPJCPF, "11444777000161");
  // The payer's name is trimmed, while the own number above keeps its 25 columns.
  EXPECT_EQ(a.Sacado.NomeSacado, "COMERCIO ACAO LTDA");
  // The segment Y belongs to the title whose T and U came just before it.
  EXPECT_EQ(a.QrCode.txId, "TXID0001");
  EXPECT_NE(a.QrCode.emv.find("pix.banrisul.example/qr/1"), std::string::npos) << a.QrCode.emv;
  const TZAZiTitulo& b = lido(1);
  EXPECT_EQ(b.SeuNumero, "NF1") << "a blank own number takes the document number";
  EXPECT_EQ(b.DescricaoMotivoRejeicaoComando,
            (TStringList{"48-CEP inválido ou alteração de CEP não permitida", "99 - Outros Motivos"}));
  // The letters AB in the occurrence field do not stop the reading; the title gets the type that
  // the table gives to code 999.
  EXPECT_EQ(lido(2).OcorrenciaOriginal.Tipo, toRetornoEmTransito);
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  EXPECT_EQ(boleto.DataCreditoLanc, dia(18, 3, 2026));
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda") << "the configured beneficiary stays as it is";

  // A return without titles is valid, and the three titles of the previous reading do not remain
  // in the list. The element type is spelled out because the second overload takes a number of
  // titles.
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, std::vector<DadosRetorno>{})), "");
  EXPECT_EQ(lista().Count(), 0);

  l = retornoDoBanco(banco, c240, 1);
  // The account is compared in the batch header, columns 60 to 71, and the message names both
  // agency and account.
  l[1].replace(59, 12, "000000099999");
  const std::string leitura = "Não foi possível realizar a leitura do arquivo de retorno \"retorno.ret\" do(a) BANRISUL\r\n";
  EXPECT_EQ(ler(l), leitura + "Agencia: 03071 \\ Conta: 000000099999 do arquivo não correspondem aos dados do Cedente!");
  l = retornoDoBanco(banco, c240, 2);
  // Each segment T repeats the account. Index 4 is the second title's T, so a matching header and
  // first title do not let the file through.
  l[4].replace(23, 12, "000000099999");
  EXPECT_EQ(ler(l).rfind(leitura + "Erro na linha 5 do arquivo de retorno: Agencia: 03071 \\ Conta: 000000099999", 0), 0u)
      << ler(l);
  l = retornoDoBanco(banco, c240, 1);
  // The CNPJ takes 15 columns in this header with a zero in front; offset 19 skips that zero.
  l[1].replace(19, 14, "11444777000161");
  EXPECT_NE(ler(l).find("CNPJ\\CPF: 11444777000161 do arquivo não corresponde"), std::string::npos) << ler(l);

  // With the flag set, a differing account no longer refuses the file but replaces the configured
  // one, together with the agreement number and the name.
  boleto.LeCedenteRetorno = true;
  l = retornoDoBanco(banco, c240, 1);
  l[1].replace(59, 12, "000000099999");
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "000000099999");
  EXPECT_EQ(cedente().Convenio, "0000448620397");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
}

TEST_F(Banrisul, Cnab400ReturnAndBeneficiary) {
  DadosRetorno pago;
  pago.nossoNumero = "52817";
  pago.motivos = "03";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.motivos = "4899";
  // Eight zeros stand for no due date; the title must then keep the value it was created with.
  recusado.vencimento = "00000000";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, recusado});
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The last two digits are read as they stand in the file, here 00, and are not recomputed: the
  // real ones for 52817 would be 41.
  EXPECT_EQ(t.NossoNumero(), "0005281700") << "with its two digits";
  EXPECT_TRUE(t.MotivoRejeicaoComando.empty()) << "occurrence 06 reads no reasons";
  // The amount paid less the fee: 1234.56 minus 3.50.
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(t.SeuNumero, spaceFill("DUP-NF1", 25));
  const TZAZiTitulo& r = lido(1);
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(r.MotivoRejeicaoComando, (TStringList{"48", "99"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (TStringList{"48-CEP inválido ou alteração de CEP não permitida", "99 - Outros Motivos"}));
  // A fresh title supplies the default due date for the comparison, so the test does not depend on
  // what that default is.
  const TZAZiTitulo novo(boleto);
  EXPECT_EQ(r.Vencimento(), novo.Vencimento()) << "a zero due date is not read";
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  // Reading ten digits needs a wider limit than the eight used elsewhere. If that limit stayed,
  // later titles in the same process would be checked and filled against the wrong width.
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 8) << "the width of the reading does not stay";

  l[0].replace(26, 4, "3072");
  EXPECT_EQ(ler(l), "Agência\\Conta do arquivo inválido");
  l = retornoDoBanco(banco, c400, 1);
  // Columns 27 to 30 hold the agency and 31 to 39 the code; either one differing gives the same
  // refusal.
  l[0].replace(30, 9, "448620398");
  EXPECT_EQ(ler(l), "Agência\\Conta do arquivo inválido");
  l = retornoDoBanco(banco, c400, 1);
  // Twelve digits and a blank shift the boundary: the agency is 071 and the code 448620397. 071 is
  // compared with the configured 71, so leading zeros do not matter.
  l[0].replace(26, 13, "071448620397 ");
  cedente().setAgencia("71");
  EXPECT_EQ(ler(l), "") << "twelve digits: agency of three columns";

  boleto.LeCedenteRetorno = true;
  l = retornoDoBanco(banco, c400, 1);
  l[0].replace(30, 9, "448620398");
  ASSERT_EQ(ler(l), "");
  // The code from the file becomes the account, filled to twelve digits.
  EXPECT_EQ(cedente().Conta(), "000448620398");
  EXPECT_EQ(cedente().Agencia(), "3071");
  // The CNPJ and the account digit end up empty rather than keeping the earlier beneficiary's
  // values beside the new account.
  EXPECT_EQ(cedente().CNPJCPF(), "");
  EXPECT_EQ(cedente().ContaDigito, "");
}

TEST_F(Banrisul, CodeTables) {
  TZAZiBancoClass& b = layout();
  // Both directions of the occurrence tables depend on LayoutRemessa, so it is set before each
  // group of checks.
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(4), toRetornoTransferenciaCarteira);
  EXPECT_EQ(b.CodOcorrenciaToTipo(8), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(999), toRetornoEmTransito);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "19");
  // CNAB 240 has no code of its own for this type and falls back to 01; CNAB 400 has 10.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaSustarProtesto), "01");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(4), toRetornoBaixaLiquidadoEdital);
  EXPECT_EQ(b.CodOcorrenciaToTipo(5), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(23), toRetornoEntradaEmCartorio);
  EXPECT_EQ(b.CodOcorrenciaToTipo(47), toRetornoPagadorDDA);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaSustarProtesto), "10");

  // The reason can be given as text or as a number, and both must reach the same entry. Codes such
  // as A4 or AA exist as text only.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("48")),
            "48-CEP inválido ou alteração de CEP não permitida");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 48),
            "48-CEP inválido ou alteração de CEP não permitida");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("99")), "99 - Outros Motivos");
  // The rejection list: 53 codes, most without their text; 03 is not one of them.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("02")), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoAlteracaoDadosRejeitados, std::string("84")), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, std::string("03")), "03 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, std::string("85")), "85 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, std::string("A4")), "Sacado DDA");
  // A letter code unknown to the group is treated as number zero, so the fallback shows 00 and not
  // A5.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, std::string("A5")), "00 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, std::string("AA")), "Baixa por pagamento");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, std::string("10")), "Comandado cliente Arquivo");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("AA")),
            "Tarifa de formulário Pré-Impresso");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, std::string("95")), "Entidade Pública");
  // A one-digit code is padded to two before it is reported.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoEntradaEmCartorio, std::string("7")), "07 - Outros Motivos");
}

// Every row of both tables. The occurrence codes by layout, the codes the
// tables do not hold included; the reasons by group, each group tried with
// every type it serves, a code outside it and a text code.
TEST_F(Banrisul, EveryOccurrenceAndReasonRow) {
  TZAZiBancoClass& b = layout();
  // One row gives a code and the type expected in each layout. The members c240 and c400 share
  // their names with the layout constants, so o.c240 is an expected type while the bare c240 in
  // the loop below is the layout.
  struct Ocorrencia {
    int codigo;
    TZAZiTipoOcorrencia c240, c400;
  } ocorrencias[] = {
      {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
      {3, toRetornoRegistroRecusado, toRetornoRegistroRecusado},
      {4, toRetornoTransferenciaCarteira, toRetornoBaixaLiquidadoEdital},
      {5, toRetornoReembolsoDevolucaoDescontoVendor, toRetornoOutrasOcorrencias},
      {6, toRetornoLiquidado, toRetornoLiquidado},
      {7, toRetornoLiquidadoParcialmente, toRetornoLiquidadoParcialmente},
      {8, toRetornoOutrasOcorrencias, toRetornoLiquidadoSaldoRestante},
      {9, toRetornoBaixado, toRetornoOutrasOcorrencias},
      {10, toRetornoOutrasOcorrencias, toRetornoBaixadoInstAgencia},
      {11, toRetornoTituloEmSer, toRetornoOutrasOcorrencias},
      {12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido},
      {13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado},
      {14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado},
      {15, toRetornoProtestoImediatoFalencia, toRetornoLiquidadoEmCartorio},
      {16, toRetornoOutrasOcorrencias, toRetornoDadosAlterados},
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoOutrasOcorrencias},
      {18, toRetornoOutrasOcorrencias, toRetornoAlteracaoInstrucao},
      {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar},
      {20, toRetornoInstrucaoCancelada, toRetornoInstrucaoCancelada},
      {21, toRetornoOutrasOcorrencias, toRetornoAguardandoAutorizacaoProtestoEdital},
      {22, toRetornoOutrasOcorrencias, toRetornoProtestoSustado},
      {23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio},
      {24, toRetornoReservado, toRetornoOutrasOcorrencias},
      {25, toRetornoBaixaPorProtesto, toRetornoBaixadoPorDevolucao},
      {26, toRetornoInstrucaoRejeitada, toRetornoDevolvidoPeloCartorio},
      {27, toRetornoDadosAlterados, toRetornoOutrasOcorrencias},
      {28, toRetornoDebitoTarifas, toRetornoOutrasOcorrencias},
      {30, toRetornoAlteracaoDadosRejeitados, toRetornoCobrancaCreditar},
      {31, toRetornoOutrasOcorrencias, toRetornoTransitoPagoCartorio},
      {32, toRetornoOutrasOcorrencias, toRetornoReembolsoTransferenciaDescontoVendor},
      {33, toRetornoOutrasOcorrencias, toRetornoReembolsoDevolucaoDescontoVendor},
      {34, toRetornoOutrasOcorrencias, toRetornoReembolsoNaoEfetuado},
      {40, toRetornoOutrasOcorrencias, toRetornoBaixaPorProtesto},
      {41, toRetornoOutrasOcorrencias, toRetornoDespesasProtesto},
      {42, toRetornoOutrasOcorrencias, toRetornoRecebimentoInstrucaoAlterarDados},
      {43, toRetornoOutrasOcorrencias, toRetornoRelacaoDeTitulos},
      {44, toRetornoOutrasOcorrencias, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
      {45, toRetornoOutrasOcorrencias, toRetornoSustacaoEnvioCartorio},
      {46, toRetornoOutrasOcorrencias, toRetornoDebitoTarifas},
      {47, toRetornoOutrasOcorrencias, toRetornoPagadorDDA},
      {68, toRetornoOutrasOcorrencias, toRetornoAcertoDadosRateioCredito},
      {69, toRetornoOutrasOcorrencias, toRetornoCancelamentoDadosRateio},
      {999, toRetornoEmTransito, toRetornoEmTransito},
      {0, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {1, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {29, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {35, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {70, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {998, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
  };
  // The layout is switched for each row, so both readings come from the same object and no state
  // of one may leak into the other.
  for (const Ocorrencia& o : ocorrencias) {
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.c240) << "240 " << o.codigo;
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.c400) << "400 " << o.codigo;
  }

  // The rejections: 53 codes; the ones whose text the bank's manual holds and
  // is not shipped read empty, every other code falls back.
  const std::string rejeicoes = "01 02 04 05 08 09 10 15 16 17 18 20 21 23 24 25 26 27 28 29 30 32 33 34 37 38 39 40 41 42 43 44 45 46 47 48 49 50 52 53 54 57 58 59 60 62 63 79 80 81 83 84 86";
  // The three rejection types share one list, so each is tried with all the codes from 00 to 99.
  for (TZAZiTipoOcorrencia tipo : {toRetornoRegistroRecusado, toRetornoInstrucaoRejeitada, toRetornoAlteracaoDadosRejeitados}) {
    for (int codigo = 0; codigo <= 99; ++codigo) {
      // Two digits and the terminating zero; the loop's upper bound of 99 is what keeps the text
      // from being cut.
      char dois[3];
      std::snprintf(dois, sizeof dois, "%02d", codigo);
      const bool doGrupo = codigo != 0 && rejeicoes.find(dois) != std::string::npos &&
                           rejeicoes.find(dois) % 3 == 0;
      const std::string texto = b.CodMotivoRejeicaoToDescricao(tipo, std::string(dois));
      // A listed code may read empty or must start with its own number and a dash. Which of them
      // have a text is not decided here; the rows further down fix the ones that must.
      if (!doGrupo)
        EXPECT_EQ(texto, std::string(dois) + " - Outros Motivos") << dois;
      else
        EXPECT_TRUE(texto.empty() || texto.rfind(std::string(dois) + "-", 0) == 0) << dois << ": " << texto;
    }
  }
  // Each row names the type because the same code means different things by group: AA is a payment
  // under a write-off, a form fee under fees, and an unknown code under a settlement. Rows with a
  // fallback text mark the edges and gaps of a group, such as 94 between 93 and 95.
  struct Motivo {
    TZAZiTipoOcorrencia tipo;
    const char* codigo;
    const char* texto;
  } motivos[] = {
      {toRetornoRegistroRecusado, "01", "01-Código do Banco inválido"},
      {toRetornoRegistroRecusado, "08", "08-Nosso Número inválido"},
      {toRetornoRegistroRecusado, "09", "09-Nosso Número duplicado"},
      {toRetornoRegistroRecusado, "16", "16-Data de vencimento inválida - Analisar motivos(*)"},
      {toRetornoRegistroRecusado, "37", "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
      {toRetornoRegistroRecusado, "42", "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
      {toRetornoRegistroRecusado, "48", "48-CEP inválido ou alteração de CEP não permitida"},
      {toRetornoRegistroRecusado, "63", "63-Entrada de título já cadastrado"},
      {toRetornoRegistroRecusado, "86", "86-Seu número inválido (para retorno de alteração)"},
      {toRetornoInstrucaoRejeitada, "63", "63-Entrada de título já cadastrado"},
      {toRetornoAlteracaoDadosRejeitados, "86", "86-Seu número inválido (para retorno de alteração)"},
      {toRetornoRegistroRecusado, "X9", "00 - Outros Motivos"},
      {toRetornoBaixado, "AA", "Baixa por pagamento"},
      {toRetornoBaixado, "00", "00 - Outros Motivos"},
      {toRetornoBaixado, "ZZ", "00 - Outros Motivos"},
      {toRetornoBaixado, "09", "Comandado Banco"},
      {toRetornoBaixado, "10", "Comandado cliente Arquivo"},
      {toRetornoBaixado, "11", "Comandado cliente On-Line"},
      {toRetornoBaixado, "12", "Decurso prazo - cliente"},
      {toRetornoBaixado, "13", "13 - Outros Motivos"},
      {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
      {toRetornoDebitoTarifas, "00", "00 - Outros Motivos"},
      {toRetornoDebitoTarifas, "01", "Tarifa de extrato de posição"},
      {toRetornoDebitoTarifas, "02", "Tarifa de manutenção de título vencido"},
      {toRetornoDebitoTarifas, "03", "Tarifa de sustação e envio para cartório"},
      {toRetornoDebitoTarifas, "04", "Tarifa de protesto"},
      {toRetornoDebitoTarifas, "05", "Tarifa de outras instruções"},
      {toRetornoDebitoTarifas, "06", "Tarifa de outras ocorrências(Registro/Liquidação)"},
      {toRetornoDebitoTarifas, "07", "Tarifa de envio de duplicata ao sacado"},
      {toRetornoDebitoTarifas, "08", "Custas de protesto"},
      {toRetornoDebitoTarifas, "09", "Custas de Sustação de Protesto"},
      {toRetornoDebitoTarifas, "10", "Custas do cartório distribuidor"},
      {toRetornoDebitoTarifas, "11", "Reservado"},
      {toRetornoDebitoTarifas, "12", "12 - Outros Motivos"},
      {toRetornoBaixado, "A4", "00 - Outros Motivos"},
      {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
      {toRetornoRegistroConfirmado, "A5", "00 - Outros Motivos"},
      {toRetornoRegistroConfirmado, "01", "01 - Outros Motivos"},
      {toRetornoTituloEmSer, "70", "Título não selecionado por erro no CNPJ/CPF ou endereço"},
      {toRetornoTituloEmSer, "76", "Banco aguarda cópia autenticada do documento"},
      {toRetornoTituloEmSer, "77", "Título selecionado falta seu número"},
      {toRetornoTituloEmSer, "78", "Título rejeitado pelo cartório por estar irregular"},
      {toRetornoTituloEmSer, "79", "Título não selecionado - praça não atendida"},
      {toRetornoTituloEmSer, "80", "Cartório aguarda autorização para protestar por edital"},
      {toRetornoTituloEmSer, "90", "Protesto sustado por solicitação do cedente"},
      {toRetornoTituloEmSer, "91", "Protesto sustado por alteração no vencimento"},
      {toRetornoTituloEmSer, "92", "Aponte cobrado de título sustado"},
      {toRetornoTituloEmSer, "93", "Protesto sustado por alteração no prazo do protesto"},
      {toRetornoTituloEmSer, "95", "Entidade Pública"},
      {toRetornoTituloEmSer, "97", "Título em cartório"},
      {toRetornoTituloEmSer, "94", "94 - Outros Motivos"},
      {toRetornoLiquidado, "AA", "00 - Outros Motivos"},
      {toRetornoVencimentoAlterado, "48", "48 - Outros Motivos"},
  };
  // Both settlement types use the same eight texts, so they are checked from one list.
  for (TZAZiTipoOcorrencia tipo : {toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro}) {
    const char* textos[] = {"Por saldo - Reservado", "Por conta (parcial)", "No próprio banco", "Compensação Eletrônica",
                            "Compensação Convencional", "Por meio Eletrônico", "Reservado", "Em Cartório"};
    // The index starts at 0 and the codes at 01. Putting a single 0 in front is enough because the
    // highest code is 08.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, "0" + std::to_string(i + 1)), textos[i]) << i + 1;
    // The first code past the list must fall back, which catches a ninth entry added by mistake.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, std::string("09")), "09 - Outros Motivos");
  }
  for (const Motivo& m : motivos)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, std::string(m.codigo)), m.texto) << m.codigo;
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

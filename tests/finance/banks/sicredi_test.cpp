// Sicredi: nosso numero and free field digits, file names, CNAB 400 records with
// their companions, CNAB 240 segments and counts, both returns and the code tables.
#include "tests/finance/banks/fixture.h"
#include <tuple>

#include "finance/bankslips/banks/sicredi/sicredi.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Writes remittance files and reads return files for one bank layout, and compares the fields with
// literal expected text. GoogleTest builds a new fixture object for each test, so changes to the
// beneficiary, titles, clock or layout do not carry over to the next test, but steps inside one
// test build on each other. Remittance tests fill cedente() and titulo(), call remessa() and slice
// its lines with col(), whose columns count from 1 and include both ends. Return tests run the
// other way: retornoDoBanco() makes the lines, the test edits them, ler() reads them and gives
// back "" or the error text, and lido() hands over the titles. LayoutRemessa decides which code
// tables a lookup uses.
struct Sicredi : BancoTeste {
  Sicredi() : BancoTeste(cobSicred, "sicredi") {}
  // The cast is unchecked and holds because the constructor above selects the bank whose layout is
  // this class. Changing the bank in that constructor without changing the type here would be
  // undefined behaviour.
  TZAZiBancoSicredi& sicredi() { return static_cast<TZAZiBancoSicredi&>(layout()); }
};

TEST_F(Sicredi, NossoNumeroFreeFieldAndBarCode) {
  TZAZiTitulo& t = titulo(0);
  t.DataDocumento = dia(2, 5, 2024);
  t.setNossoNumero("457");
  t.setVencimento(dia(15, 5, 2024));
  t.setValorDocumento(reais("150.00"));
  TZAZiBanco& b = boleto.Banco();
  // The last digit is a modulo 11 over cooperative, post, beneficiary code, year, byte and
  // sequence: 0730 05 40219 24 2 00457. With weights 2 to 9 repeating from the right, the products
  // add up to 224, the remainder is 4, and 11 - 4 gives 7. The year comes from DataDocumento, so
  // the date set above is part of the expected value.
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "24/200457-7");
  // Read in pieces: bank 748, currency 9, check digit 2, due date factor 9717 (days from 7 October
  // 1997 to 15 May 2024), value 0000015000, then the 25-digit free field. The free field is 1 1,
  // nosso numero 242004577, cooperative 0730, post 05, code 40219, the digits 1 0, and its own
  // modulo 11 digit, here 4 (sum 403, remainder 7).
  EXPECT_EQ(b.MontarCodigoBarras(t), "74892971700000150001124200457707300540219104");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0730.05.40219");
  EXPECT_EQ(b.LocalPagamento(), "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
  // Lowering the last digit of the code by 2 takes 4 off the weighted sum, because that digit has
  // weight 2: 224 becomes 220, which 11 divides exactly. 11 - 0 would be 11, two characters, so
  // this edge must give 0.
  cedente().CodigoCedente = "40217";
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "24/200457-0") << "remainder 0";
  // Put back because the expectations below spell out code 40219.
  cedente().CodigoCedente = "40219";

  // A post with a letter counts as 00 in the digits; the printed code keeps its digits.
  cedente().AgenciaDigito = "0A";
  EXPECT_EQ(sicredi().DefinePosto(), "00");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0730.00.40219");
  // Offsets given to substr count from 0, unlike col(). The free field starts at offset 19, and 2
  // digits plus the 9 of the nosso numero put the cooperative at offset 30.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(30, 12), "073000402191") << "cooperative, post 00, code, 1";
  cedente().AgenciaDigito = "7";
  // DefinePosto gives a one-digit post back unpadded. The zero that makes it 07 is added while the
  // bar code is put together, so a caller that needs a fixed width has to pad the result itself.
  EXPECT_EQ(sicredi().DefinePosto(), "7");
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(30, 6), "073007");
  cedente().AgenciaDigito = "05";
  cedente().Modalidade = "";
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(19, 2), "11") << "a blank modality charges as 1";

  // Slips the bank issues: a three-character generation code stands for year and
  // byte; without a nosso numero there is none to print and no bar code.
  cedente().ResponEmissao = tbBancoEmite;
  // The generation code takes over from the document date: 252 gives year 25 and byte 2, although
  // DataDocumento is still in 2024. The comparison stops before the check digit, which changes
  // with the year.
  t.setCodigoGeracao("252");
  EXPECT_EQ(b.MontarCampoNossoNumero(t).substr(0, 10), "25/200457-");
  // A number made only of zeros counts as no number at all. The printed field is then empty, while
  // the bar code, which cannot be built without it, raises an error. mensagemDe runs the lambda
  // and returns the text of that error.
  t.setNossoNumero("00000");
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "");
  EXPECT_NE(mensagemDe([&] { b.MontarCodigoBarras(t); }).find("não tem nosso número"), std::string::npos);
  // Both setters reject bad input at the moment of assignment, so a wrong generation code or a
  // number longer than five digits does not wait until a file is written to show up.
  EXPECT_EQ(mensagemDe([&] { t.setCodigoGeracao("1"); }), "Código de Geração Inválido!");
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("123456"); }), "Tamanho Máximo do Nosso Número é: 5");
}

TEST_F(Sicredi, FileNamesOfTheDay) {
  // The clock is replaced because the name carries the date: code 40219, a month character, then
  // the two-digit day. October is the letter O and December the letter D, while March stays the
  // digit 3, which keeps the month to one character.
  boleto.setRelogio([] { return core::DateTime::fromCivil(2026, 10, 7, 9, 0, 0); });
  std::ofstream(pasta / "40219O07.crm") << "x";
  std::ofstream(pasta / "40219O07.rm1") << "x";
  EXPECT_EQ(layout().CalcularNomeArquivoRemessa(), pasta / "40219O07.rm2");
  // The loop starts at 2 because .crm and .rm1 already exist. The extension comes from the files
  // found in the folder: .crm is the first of the day, .rm1 to .rm9 follow, and the tenth repeat
  // drops the r to become .m10, so the extension stays at three characters.
  for (int i = 2; i <= 9; ++i) std::ofstream(pasta / ("40219O07.rm" + std::to_string(i))) << "x";
  EXPECT_EQ(layout().CalcularNomeArquivoRemessa(), pasta / "40219O07.m10");
  // No file exists for this date, so the sequence starts again at .crm even though the folder
  // still holds the October files.
  boleto.setRelogio([] { return core::DateTime::fromCivil(2026, 12, 25, 9, 0, 0); });
  EXPECT_EQ(layout().CalcularNomeArquivoRemessa(), pasta / "40219D25.crm");
  boleto.setRelogio([] { return core::DateTime::fromCivil(2026, 3, 5, 9, 0, 0); });
  titulo(0);
  EXPECT_EQ(boleto.GerarRemessa(1), pasta / "40219305.crm") << "the driver writes under that name";
  boleto.NomeArqRemessa = "../fora.crm";
  EXPECT_NE(mensagemDe([&] { layout().CalcularNomeArquivoRemessa(); }), "") << "only inside the remittance folder";
}

TEST_F(Sicredi, Cnab400DetailAndCompanionRecords) {
  cedente().PIX.TipoChavePIX = tchEmail;
  cedente().PIX.Chave = "financeiro@metalurgica.com.br";
  TZAZiTitulo& t = titulo(0);  // nosso numero 26/200457-2
  t.Mensagem = {"Não receber após o vencimento"};
  // Six lines on purpose: one 5E record holds four, so the fifth and sixth need a second record
  // with two blocks left over.
  t.Informativo = {"i1", "i2", "i3", "i4", "i5", "i6"};
  t.setDataProtesto(addDays(t.Vencimento(), 3));
  t.PercentualMulta = 2;
  t.ValorDesconto2 = reais("10.00");
  t.DataDesconto2 = dia(5, 4, 2026);
  t.QrCode.txId = "Tx457";
  TZAZiSacadoAvalista& a = t.Sacado.SacadoAvalista;
  a.Pessoa = pJuridica;
  a.NomeAvalista = "Garantia Ação SA";
  a.CNPJCPF = "11.222.333/0001-81";
  a.Logradouro = "Rua XV";
  a.Numero = "10";
  a.Bairro = "Centro";
  a.Cidade = "Santos";
  a.UF = "SP";
  a.CEP = "11010-000";
  // The second argument is the file number, which comes back in the header as 0000057. The records
  // follow the order of their type digits, and each ends with its sequence number in columns 395
  // to 400.
  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 9u) << "header; 1 2 5E 5E 6 7 8; trailer";
  EXPECT_EQ(col(r[0], 1, 45), "01REMESSA01COBRANCA       4021911222333000181");
  EXPECT_EQ(col(r[0], 77, 117), "748SICREDI        20260314        0000057");
  EXPECT_EQ(col(r[0], 391, 400), "2.00000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 20), "1AAA H          AAA ") << "charging A, PIX slip, currency, discount and mora letters";
  // Columns 48 to 56 hold the nosso numero with its check digit and no separators, 26/200457-2 as
  // 262004572. Columns 63 to 70 repeat the file date from the header as year, month, day, whereas
  // the due date and document date further on are day, month and two-digit year.
  EXPECT_EQ(col(d, 48, 78), "262004572" "      " "20260314" " " "N" " " "B" "    ");
  // Columns 93 to 96 are the fine with two decimals, so 2 percent is 0200. The value 1234.56 is
  // written in cents as 0000000123456. The closing 06 and 03 are the protest instruction and its
  // days, counted from the due date to the protest date set three days later.
  EXPECT_EQ(col(d, 83, 160), std::string(10, '0') + "0200" + std::string(12, ' ') + "01" + spaceFill("DUP-NF1", 10) +
                                 "150426" "0000000123456" + std::string(9, ' ') + "A" "N" "010326" "06" "03");
  EXPECT_EQ(col(d, 193, 234), "0000" + std::string(22, '0') + "2" "0" "11444777000161");
  // For this charging type the city and state are part of the 40-character address. Type C, tested
  // further down, leaves them out of the address and gives them their own columns after the CEP.
  EXPECT_EQ(col(d, 235, 339), spaceFill("COMERCIO ACAO LTDA", 40) + spaceFill("RUA DAS FLORES,100,CENTRO,SAO PAULO,SP", 40) +
                                  "00000" "000000" " " "01310100" "00000");
  // The guarantor's name is stripped of accents and upper-cased, so "Garantia Ação SA" comes out
  // as GARANTIA ACAO SA. The payer's message in the next record is treated differently and keeps
  // its accents.
  EXPECT_EQ(col(d, 340, 400), "11222333000181" + spaceFill("GARANTIA ACAO SA", 41) + "000002");
  // Writing the file changes the title: afterwards EspecieDoc holds the bank's letter instead of
  // the species the title had before. Code that reads the title after a remittance must expect the
  // letter.
  EXPECT_EQ(t.EspecieDoc, "A") << "the species letter stays in the title";
  EXPECT_EQ(t.CodigoMora(), "A");

  EXPECT_EQ(col(r[2], 1, 21) + col(r[2], 342, 400),
            "2" + std::string(11, ' ') + "262004572" + spaceFill("DUP-NF1", 10) + std::string(43, ' ') + "000003");
  // The expected text is in single-byte Latin characters, E3 for ã and F3 for ó, so that one
  // letter takes one column. A hex escape in C++ runs on for as long as hex digits follow; it ends
  // here because O and S are not hex digits. Before a letter from A to F the literal would have to
  // be split.
  EXPECT_EQ(col(r[2], 22, 101), espacos("N\xE3O RECEBER AP\xF3S O VENCIMENTO", 80)) << "only a-z are upper-cased";
  // A block is a two-digit line number followed by 80 characters, so blocks start at columns 20,
  // 102, 184 and 266. The numbering runs on into the second record, which therefore starts at 05,
  // and its unused blocks keep their numbers 07 and 08 with blank text.
  EXPECT_EQ(col(r[3], 1, 21) + col(r[3], 22, 23) + col(r[3], 102, 105),
            "5E40219" + spaceFill("DUP-NF1", 10) + " A01" "I1" "02I2");
  EXPECT_EQ(col(r[4], 19, 21) + col(r[4], 102, 105) + col(r[4], 184, 185) + col(r[4], 186, 265) + col(r[4], 266, 267),
            "A05" "06I6" "07" + std::string(80, ' ') + "08")
      << "the second informative record: lines 5 and 6, blocks 07 and 08 empty";
  // The nosso numero is right-aligned in its 15 columns here and in record 7, but left-aligned in
  // record 8. Sharing one padding helper between the three would break one of them.
  EXPECT_EQ(col(r[5], 1, 86), "6" "      262004572" + spaceFill("DUP-NF1", 10) + "00000" "11222333000181" +
                                  spaceFill("GARANTIA ACAO SA", 41));
  EXPECT_EQ(col(r[5], 87, 161), spaceFill("RUA XV,10,CENTRO,", 45) + spaceFill("SANTOS", 20) + "11010000" "SP")
      << "the guarantor's CEP as its digits";
  // The payer's document comes before the guarantor's. After them stand the second discount's
  // date, 050426, and its amount of 10.00 as 0000000001000; the date and amount fields behind
  // these are zero because nothing was set for them.
  EXPECT_EQ(col(r[6], 1, 92), "7" "      262004572" + spaceFill("DUP-NF1", 10) + "11444777000161" "11222333000181"
                              "050426" "0000000001000" "000000" + std::string(13, '0'));
  EXPECT_EQ(col(r[7], 1, 75), "8" + spaceFill("262004572", 15) + " H" + std::string(12, ' ') + spaceFill("DUP-NF1", 10) +
                                  std::string(30, ' ') + "Tx457")
      << "the PIX transaction identifier keeps its case";
  // The trailer counts itself: nine records in the file, so its sequence number is 000009.
  EXPECT_EQ(col(r[8], 1, 10) + col(r[8], 395, 400), "9174840219" "000009");

  // A guarantor without state gives no record 6, a write-off no message record,
  // a protest two days after the due date no instruction.
  a.UF = "";
  // The message is still set on the title, so it is the write-off occurrence that suppresses
  // record 2. The other companions go because their own data is emptied: the informative lines,
  // the second discount and the PIX key.
  t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t.Informativo.clear();
  t.ValorDesconto2 = {};
  t.setDataProtesto(addDays(t.Vencimento(), 2));
  cedente().PIX.Chave.clear();
  r = remessa(c400);
  ASSERT_EQ(r.size(), 3u);
  // Occurrence 02 is the write-off, and 0000 shows that a protest two days after the due date
  // gives neither an instruction nor days. Three days, as in the first half, gave 0603.
  EXPECT_EQ(col(r[1], 109, 110) + col(r[1], 157, 160), "02" "0000");
  EXPECT_EQ(col(r[1], 340, 353), "11222333000181") << "the detail still names the guarantor";
}

// The complement of "other data", a fixed fine as its percentage of the value and
// the daily interest of each interest kind.
TEST_F(Sicredi, Cnab400ComplementFineAndDailyInterest) {
  TZAZiTitulo& t = titulo(0);  // 1235.56
  t.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  t.OcorrenciaOriginal.ComplementoOutrosDados = TCompJurosDia;
  t.MultaValorFixo = true;
  // With MultaValorFixo set, this field is an amount of money in spite of its name. 24.7112 over a
  // title of 1234.56 is about 2.0016 percent, which the two-decimal column writes as 0200.
  t.PercentualMulta = 24.7112;
  t.ValorMoraJuros = 3;
  const struct {
    TZAZiCodigoJuros codigo;
    const char* mora;  // 161-173
  } casos[] = {{cjValorMensal, "0000000000010"}, {cjIsento, "0000000000000"}, {cjValorDia, "0000000000300"}};
  // The same title is written again on each pass and only the interest kind changes. A monthly
  // amount of 3 is divided by 30 and gives 0.10 a day, written 10; a daily amount of 3 is written
  // 300; the exempt kind writes zero although ValorMoraJuros still holds 3.
  for (const auto& c : casos) {
    t.CodigoMoraJuros = c.codigo;
    const std::string d = remessa(c400)[1];
    // Column 71 is blank in an ordinary registration and takes the complement's letter here, with
    // occurrence 31 in columns 109 and 110.
    EXPECT_EQ(col(d, 71, 71) + col(d, 93, 96) + col(d, 109, 110) + col(d, 161, 173),
              std::string("B" "0200" "31") + c.mora);
  }
}

TEST_F(Sicredi, Cnab400ChargingTypeC) {
  // Modality 3 is what turns the record into charging type C. It moves the address columns, blanks
  // several fields that type A fills, and allows the booklet form with its instalment number.
  cedente().Modalidade = "3";
  TZAZiTitulo& t = titulo(1);
  t.EspecieDoc = "NP";
  t.TipoImpressao = tipCarne;
  t.setParcela(2);
  t.setTotalParcelas(6);
  t.setDataProtesto(addDays(t.Vencimento(), 5));
  t.CodigoMoraJuros = cjTaxaMensal;
  t.ValorMoraJuros = 3;
  const std::vector<std::string> r = remessa(c400);
  ASSERT_EQ(r.size(), 3u);
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 19), "1C B" + std::string(12, ' ') + "AAB");
  // Columns 75 to 78 hold the instalment and the total, 2 of 6 as 0206. The date that type A
  // writes in columns 63 to 70 is blank here.
  EXPECT_EQ(col(d, 57, 78), " B" + std::string(13, ' ') + "N" "  " "0206");
  // The protest date five days after the due date would be enough for an instruction in type A,
  // yet columns 157 to 160 stay blank for type C. The monthly rate of 3.00 is divided by 30 and
  // written as 0.10.
  EXPECT_EQ(col(d, 149, 173), "C" " " "010326" "    " "0000000000010") << "no aceite, no protest; 3.00 a month";
  EXPECT_EQ(col(d, 193, 220), "    " + std::string(22, '0') + "1" " ");
  // The address stops at the district. The city takes 25 columns from 335 and the state the two
  // after it, columns where type A writes zeros and the start of the guarantor's document.
  EXPECT_EQ(col(d, 275, 366), spaceFill("RUA DAS FLORES,100,CENTRO", 40) + "00000" "000000" " " "01310100" +
                                  spaceFill("SAO PAULO", 25) + "SP" "00000");
  EXPECT_EQ(t.EspecieDoc, "C");
  EXPECT_EQ(t.CodigoMora(), "B");
}

TEST_F(Sicredi, Cnab240SegmentsAndCounts) {
  titulo(0);
  titulo(1);
  std::vector<std::string> r = remessa(c240, 57);
  // File header, lot header, segments P, Q and R for each of two titles, lot trailer and file
  // trailer: 2 + 6 + 2 = 10.
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(col(r[0], 1, 72), "74800000" + std::string(9, ' ') + "2" "11222333000181" + std::string(20, ' ') +
                                  "00730" " " "000000040219" "3" " ");
  EXPECT_EQ(col(r[0], 73, 102), espacos("METAL\xFARGICA EXEMPLO LTDA", 30));
  EXPECT_EQ(col(r[0], 143, 171), "1" "14032026" "102030" "000057" "081" "01600");
  EXPECT_EQ(col(r[1], 1, 73), "74800011R01  040 2" "011222333000181" + std::string(20, ' ') + "00730" " "
                              "000000040219" "3" " ");
  EXPECT_EQ(col(r[1], 184, 207), "00000057" "14032026" "00000000");
  const std::string& p = r[2];
  // Segment P opens the title's group. The nosso numero fills its 20 columns with zeros on the
  // right, not on the left, and the last two digits, 22, are the issuing and distribution codes
  // that follow from ResponEmissao; the next test changes them.
  EXPECT_EQ(col(p, 1, 62), "7480001300001P 01" "00730" " " "000000040219" "3" " " "262004572" + std::string(11, '0') +
                               "1" "1" "1" "22");
  EXPECT_EQ(col(p, 63, 126), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" " " "99" "N" "01032026" "3"
                             "00000000");
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "1" "000" "09" "0000000000" " ");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 1, 73), "7480001300002Q 01" "2" "011444777000161" + spaceFill("COMERCIO ACAO LTDA", 40));
  // This layout writes the number after a comma and a space and leaves the city out of the
  // address, unlike the 400-column record. The CEP is split into five and three digits.
  EXPECT_EQ(col(q, 74, 154), spaceFill("RUA DAS FLORES, 100", 40) + spaceFill("CENTRO", 15) + "01310" "100" +
                                 spaceFill("SAO PAULO", 15) + "SP" "1");
  EXPECT_EQ(col(r[4], 1, 89), "7480001300003R 01" "0" "00000000" + std::string(15, '0') + "0" "00000000" +
                                  std::string(15, '0') + "2" "00000000" + std::string(15, '0'));
  // The sequence number does not restart with the second title; it runs through the whole lot.
  EXPECT_EQ(col(r[5], 9, 14) + col(r[6], 9, 14) + col(r[7], 9, 14), "00004P" "00005Q" "00006R");
  // The lot trailer counts its own header and itself, 1 + 6 + 1 = 8. The file trailer adds the two
  // file records and gives 10.
  EXPECT_EQ(col(r[8], 1, 23) + col(r[8], 24, 115), "74800015         000008" + std::string(92, '0'));
  EXPECT_EQ(col(r[9], 1, 35), "74899999         000001000010000000");

  // With a PIX key every title has a segment Y and nothing is upper-cased.
  cedente().PIX.TipoChavePIX = tchEmail;
  cedente().PIX.Chave = "Financeiro@Metalurgica.com.br";
  // Only the first title gets a transaction identifier, yet both get a segment Y, because the
  // beneficiary's key decides it. The lot then counts 1 + 8 + 1 = 10 records and the file 12.
  lista()[0].QrCode.txId = "Tx457";
  r = remessa(c240, 58);
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(col(r[5], 1, 19), "7480001300004Y 0104");
  EXPECT_EQ(col(r[5], 82, 193), spaceFill("Financeiro@Metalurgica.com.br", 77) + spaceFill("Tx457", 35));
  // The payer's name keeps its mixed case too, so the effect of the key reaches segments other
  // than Y.
  EXPECT_EQ(col(r[3], 34, 73), spaceFill("Comercio Acao Ltda", 40));
  EXPECT_EQ(col(r[9], 9, 14), "00008Y");
  EXPECT_EQ(col(r[10], 18, 23) + col(r[11], 24, 29), "000010" "000012");
}

TEST_F(Sicredi, Cnab240ProtestIssuingAndDigits) {
  TZAZiTitulo& t = titulo(0);
  t.setDataProtesto(addDays(t.Vencimento(), 10));
  t.OcorrenciaOriginal.Tipo = toRemessaExcluirNegativacaoSerasa;
  cedente().ContaDigito = "";
  // Called directly because this string holds both headers, joined by a carriage return and line
  // feed; the two characters after the match are skipped to reach the lot header.
  const std::string headers = layout().GerarRegistroHeader240(1);
  const std::size_t lote = headers.find("\r\n") + 2;
  // The two headers treat an empty digit differently: the file header writes 0 in column 71, the
  // lot header leaves column 72 blank.
  EXPECT_EQ(headers.substr(70, 2) + headers.substr(lote + 71, 2), "0 " "  ") << "an empty account digit";
  cedente().ContaDigito = "3";
  std::vector<std::string> r = remessa(c240);
  // Columns 221 to 223 are an action code and its days, so 910 carries the ten days up to the
  // protest date. Without protest or negativation the previous test found 300 there.
  EXPECT_EQ(col(r[2], 16, 17) + col(r[2], 221, 223), "75" "910");
  t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  // The protest date is cleared before the negativation date is set, so the 804 below, code 8 with
  // four days, comes from the negativation alone.
  t.setDataProtesto({});
  t.setDataNegativacao(addDays(t.Vencimento(), 4));
  cedente().ContaDigito = "3X";
  cedente().ResponEmissao = tbBancoReemite;
  r = remessa(c240);
  EXPECT_EQ(col(r[2], 36, 36) + col(r[2], 61, 62) + col(r[2], 221, 223), "3" "41" "804")
      << "a two-character digit writes its first";
  // An issuing kind without a code in this layout stops the remittance with an error instead of
  // writing a default.
  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "Sicredi não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}

// The discount date goes only for a discount up to a date that has one; the
// species code matches its letters exactly.
TEST_F(Sicredi, Cnab240DiscountDateAndSpecies) {
  TZAZiTitulo& t = titulo(0);
  t.DataDesconto = dia(10, 4, 2026);
  const struct {
    TZAZiTipoDesconto tipo;
    const char* valor;
    const char* especie;
    const char* colunas;  // 107-108, 142-150
  } casos[] = {
      {tdValorFixoAteDataInformada, "5.00", "DMI", "03" "1" "10042026"},
      {tdPercentualAteDataInformada, "5.00", "BP", "32" "2" "10042026"},
      {tdValorAntecipacaoDiaCorrido, "5.00", "dmi", "99" "3" "00000000"},
      {tdValorFixoAteDataInformada, "0.00", "NPR", "13" "1" "00000000"},
  };
  // The loop writes the same title each time, so each case sets type, value and species again. The
  // third case shows two rules at once: lower-case dmi falls to 99, and an early-payment discount
  // keeps its code 3 but gets no date. In the fourth, a zero value drops the date while the code
  // stays 1.
  for (const auto& c : casos) {
    t.TipoDesconto = c.tipo;
    t.ValorDesconto = reais(c.valor);
    t.EspecieDoc = c.especie;
    const std::string p = remessa(c240)[2];
    EXPECT_EQ(col(p, 107, 108) + col(p, 142, 150), c.colunas) << c.especie;
  }
}

TEST_F(Sicredi, Cnab400ReturnReasonsAndPix) {
  DadosRetorno confirmado;
  confirmado.nossoNumero = "457";
  confirmado.ocorrencia = 2;
  // Reasons are pairs of characters, here 00, 03, 00, 00, 00. The leading 00 is kept as a real
  // reason, and the trailing ones are dropped as filler, which leaves two entries.
  confirmado.motivos = "0003000000";
  DadosRetorno protesto;
  protesto.nossoNumero = "458";
  protesto.ocorrencia = 19;
  protesto.motivos = "D";
  DadosRetorno outra;
  outra.nossoNumero = "459";
  outra.carteira = "3";
  outra.motivos = "A8C6";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {confirmado, protesto, outra});
  const std::string pix = LinhaRetorno(400)
                              .alfa(1, 1, "8").alfa(21, 55, "TX457").alfa(57, 133, "https://pix.sicredi.example/qr/457")
                              .alfa(135, 390, "00020101021226900014br.gov.bcb.pix").num(395, 400, 9);
  // The later position is filled first. Once the second insert has pushed the lines down, this
  // record still stands right behind the first detail, the title it belongs to. numerado then
  // renumbers the lines.
  l.insert(l.begin() + 2, pix);
  l.insert(l.begin() + 1, pix);  // before any detail: skipped
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 3);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_EQ(a.MotivoRejeicaoComando, (TStringList{"00", "03"}));
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando,
            (TStringList{"00-Ocorrência aceita, entrada confirmada", "03 - Outros Motivos"}));
  // The eight characters 26200457 are filled with a zero on the left to nine, so the value read
  // back is not the printed number and lacks its check digit.
  EXPECT_EQ(a.NossoNumero(), "026200457") << "eight characters without the digit";
  EXPECT_EQ(a.Carteira(), "A");
  EXPECT_EQ(a.EspecieDoc, "DMI");
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(a.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  // The padding blanks are kept in SeuNumero, so comparing it with an unpadded value would fail.
  EXPECT_EQ(a.SeuNumero, spaceFill("DUP-NF1", 10));
  EXPECT_EQ(a.QrCode.txId, "TX457");
  EXPECT_EQ(a.QrCode.url, "https://pix.sicredi.example/qr/457");
  EXPECT_EQ(a.QrCode.emv, "00020101021226900014br.gov.bcb.pix");
  EXPECT_EQ(lido(1).MotivoRejeicaoComando, TStringList{"D"});
  // The reader's text has spaces round the dash, while a direct lookup of the same code gives
  // "D-Desprezado", as the reason table at the end expects.
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, TStringList{"D - Desprezado"});
  EXPECT_EQ(lido(1).QrCode.txId, "");
  TZAZiTitulo& c = lido(2);
  EXPECT_EQ(c.NossoNumero(), "262004594") << "another portfolio reads the nine columns";
  EXPECT_TRUE(c.Vencimento().isEmpty());
  EXPECT_EQ(c.EspecieDoc, "DM");
  EXPECT_EQ(c.MotivoRejeicaoComando, TStringList{"A8"}) << "one reason for another portfolio";
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  // Reading a return overwrites the file number and date of boleto, but leaves the beneficiary's
  // own data alone.
  EXPECT_EQ(cedente().Agencia(), "0730") << "what the header does not name stays";
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda");
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 5);
  // Letters in an amount or a date refuse the file, naming the line and the field, and
  // no title of it is kept.
  for (auto [coluna, texto, campo] : {std::tuple{254, "12A", "valor recebido"}, {111, "3X", "data da ocorrência"}}) {
    l = retornoDoBanco(banco, c400, 2);
    l[2].replace(static_cast<std::size_t>(coluna - 1), std::string(texto).size(), texto);
    const std::string m = ler(l);
    EXPECT_NE(m.find("linha 3"), std::string::npos) << m;
    EXPECT_NE(m.find(campo), std::string::npos) << m;
    EXPECT_EQ(lista().Count(), 0) << campo;
  }

  // Another beneficiary code, a line of another width.
  l = retornoDoBanco(banco, c400, 1);
  // Offset 26 is column 27, where the header holds the beneficiary code. A different code is
  // refused unless LeCedenteRetorno is set, in which case the code from the file replaces the one
  // in cedente() and the agency stays as it was.
  l[0].replace(26, 5, "40218");
  EXPECT_EQ(ler(l), "Agencia\\Conta do arquivo inválido");
  boleto.LeCedenteRetorno = true;
  EXPECT_EQ(ler(l), "");
  EXPECT_EQ(cedente().CodigoCedente, "40218");
  EXPECT_EQ(cedente().Agencia(), "0730");
  boleto.LeCedenteRetorno = false;
  l = retornoDoBanco(banco, c400, 1);
  l[1].pop_back();
  EXPECT_NE(ler(l).find("399"), std::string::npos) << ler(l);
}

TEST_F(Sicredi, Cnab240ReturnPixAndAnotherBeneficiary) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "457";
  pago.motivos = "04";
  DadosRetorno recusado;
  recusado.nossoNumero = "458";
  recusado.ocorrencia = 3;
  recusado.motivos = "45Z9";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado});
  // Builds a segment Y by hand, with its own sequence number, and with the identifier as the one
  // part that varies. An empty identifier leaves columns 159 to 193 blank.
  auto y = [](int seq, const std::string& txId) {
    return LinhaRetorno(240).num(1, 3, "748").num(4, 7, "0001").num(8, 8, "3").num(9, 13, seq).alfa(14, 14, "Y")
        .num(16, 17, "01").num(18, 19, "04").alfa(82, 158, "https://pix.sicredi.example/qr/v2/cobv/9f1")
        .alfa(159, 193, txId).texto();
  };
  // The back insert comes first so that index 4 still points just behind the first title's two
  // segments. Each segment Y thus follows the title it belongs to.
  l.insert(l.begin() + 6, y(5, ""));
  l.insert(l.begin() + 4, y(3, "TX457"));
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, TStringList{"04 - Compensação eletrônica"});
  EXPECT_EQ(a.NossoNumero(), "026200457");
  EXPECT_EQ(a.Sacado.CNPJCPF, "11444777000161");
  EXPECT_EQ(a.NumeroDocumento, "NF1");
  EXPECT_EQ(a.ValorPago, reais("1234.56"));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.QrCode.txId, "TX457");
  TZAZiTitulo& b = lido(1);
  EXPECT_EQ(b.MotivoRejeicaoComando, (TStringList{"45", "Z9"}));
  // An unknown code still gets an entry, with an empty text, so the two lists stay aligned index
  // by index.
  EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, (TStringList{"45 - Nome do sacado não informado", ""}));
  EXPECT_EQ(b.QrCode.emv, "") << "a segment Y without its transaction identifier";
  EXPECT_EQ(boleto.DataCreditoLanc, dia(18, 3, 2026));

  // With this switch the nine columns are taken whole, 262004574, instead of the padded eight,
  // 026200457.
  boleto.LerNossoNumeroCompleto = true;
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago})), "");
  EXPECT_EQ(lido(0).NossoNumero(), "262004574");

  l = retornoDoBanco(banco, c240, 2);
  // Offset 52 is column 53, the agency in the file header. The message for a header mismatch shows
  // the numbers without their filling zeros, while the one for a segment below names the line and
  // quotes the columns as they stand.
  l[0].replace(52, 5, "00731");
  EXPECT_EQ(ler(l), "Agencia: 0731 \\ Conta: 40219 do arquivo não correspondem aos dados do Cedente!");
  l = retornoDoBanco(banco, c240, 2);
  l[4].replace(23, 12, "000000040218");
  // rfind with position 0 matches only at the start of the text, so this checks a prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(ler(l).rfind("Erro na linha 5 do arquivo de retorno: Agencia: 00730 \\ Conta: 000000040218", 0), 0u)
      << ler(l);
  EXPECT_EQ(lista().Count(), 0);
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(0, 3, "756");
  EXPECT_NE(ler(l), "");
  // Letters in an amount or a date of a segment refuse the file, naming the line and the
  // field, and no title of it is kept.
  for (auto [linha, coluna, texto, campo] : {std::tuple{3, 82, "1X", "valor do título"},
                                             {4, 78, "9A", "valor pago"},
                                             {4, 138, "3Z", "data da ocorrência"}}) {
    l = retornoDoBanco(banco, c240, {pago, recusado});
    l[static_cast<std::size_t>(linha - 1)].replace(static_cast<std::size_t>(coluna - 1), std::string(texto).size(),
                                                   texto);
    const std::string m = ler(l);
    EXPECT_NE(m.find("linha " + std::to_string(linha)), std::string::npos) << m;
    EXPECT_NE(m.find(campo), std::string::npos) << m;
    EXPECT_EQ(lista().Count(), 0) << campo;
  }
}

TEST_F(Sicredi, CodeTables) {
  // No layout has been chosen yet, so these lookups run on the default tables, which are the
  // 400-column ones; line by line the same calls give other answers after the switch to c240
  // below.
  EXPECT_EQ(layout().CodOcorrenciaToTipo(7), toRetornoIntensaoPagamento);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(28), toRetornoDebitoTarifas);
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, "AB"), "AB - Outros Motivos");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, "C6"), "C6-Título já Liquidado");
  // The same code reads differently by type, here in one capital letter, so the texts cannot be
  // merged into one table keyed by code alone.
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, "C6"), "C6-Título já liquidado");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoEntradaNegativacaoRejeitada, "S9"), "S9 - Motivos não identificados");
  // A numeric code is compared by its value, so 000 finds the row 00, and the text shows the
  // two-digit form.
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, "000"), "00-Ocorrência aceita, entrada confirmada");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoChequeDevolvido, "01"), "01 - Motivos não identificados");
  // The long lists hold every code the bank gives, most without their text.
  const struct {
    TZAZiTipoOcorrencia tipo;
    const char *motivo, *texto;
  } motivos400[] = {
      {toRetornoRegistroRecusado, "D9", ""},         {toRetornoRegistroRecusado, "63", "63"},
      {toRetornoRegistroRecusado, "64", "64 - Outros Motivos"}, {toRetornoInstrucaoRejeitada, "L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
      {toRetornoInstrucaoRejeitada, "K9", ""},       {toRetornoInstrucaoRejeitada, "60", "60"},
      {toRetornoInstrucaoRejeitada, "K8", "K8 - Outros Motivos"}, {toRetornoLiquidado, "X0", ""},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "H8", ""}, {toRetornoAlteracaoDadosRejeitados, "39", "39"},
      {toRetornoAlteracaoDadosRejeitados, "41", "41 - Outros Motivos"},
  };
  // Three outcomes are kept apart. A listed letter code without text reads empty, a listed number
  // without text gives the bare number, as 63 does, and a code outside the list gives the
  // fallback, as 64 does.
  for (const auto& c : motivos400)
    EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "19");
  EXPECT_EQ(layout().TipoDescontoToString(tdPercentualSobreValorNominalDiaUtil), "B");
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(7), toRetornoRecebimentoInstrucaoConcederDesconto);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoBaixado, "04"), "04 - Compensação eletrônica");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoBaixado, "14"), "14 - Protestado");
  // Code 14 belongs to the write-off list, so under a settlement it falls back to the general text
  // instead of borrowing "Protestado".
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, "14"), "14 - Outros motivos");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "70"), "70 - Outros motivos");
  // Its rejection list: 01 to 64, 79, 80, 84 to 99 in the interbank wording, and
  // A1 to A8, P1 to P3, P6 (a letter code whose text is not shipped reads empty).
  const struct {
    const char *motivo, *texto;
  } rejeicoes240[] = {
      {"02", "02 - Código do registro detalhe inválido"},
      {"46", "46 - Tipo/número de inscrição do sacado inválidos"},
      {"64", "64 - Número da linha inválido"},
      {"79", "79 - Data de juros de mora inválida"},
      {"84", "84 - Número de autorização inexistente"},
      {"99", "99 - Rejeição da alteração do número do título dado pelo cedente"},
  };
  for (const auto& c : rejeicoes240)
    EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, c.motivo), c.texto) << c.motivo;
  for (const char* motivo : {"A1", "A8", "P2"})
    EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, motivo), "") << motivo;
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, "83"), "83 - Outros motivos");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, "P4"), "");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, "S4"), "S4 - Tarifa de Inclusão Negativação");
  // The code sent for the same occurrence depends on the layout too: 19 in the 400-column file, 11
  // here. Discount types change likewise, from letters to digits.
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "11");
  EXPECT_EQ(layout().TipoDescontoToString(tdPercentualAteDataInformada), "2");
}

// Every occurrence code of both layouts: the layout's own row first, then the
// common one; a code in neither is "other occurrences".
TEST_F(Sicredi, EveryOccurrenceCodeOfBothLayouts) {
  // The members c240 and c400 have the names of the layout constants but hide them only inside the
  // struct. In the loop below the plain names are the layouts and c.c240 and c.c400 are the
  // expected types.
  const struct {
    int codigo;
    TZAZiTipoOcorrencia c240, c400;
  } casos[] = {
      {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
      {3, toRetornoRegistroRecusado, toRetornoRegistroRecusado},
      {6, toRetornoLiquidado, toRetornoLiquidado},
      {7, toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoIntensaoPagamento},
      {8, toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoOutrasOcorrencias},
      {9, toRetornoBaixadoViaArquivo, toRetornoBaixadoViaArquivo},
      {10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia},
      {12, toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoRecebimentoInstrucaoConcederAbatimento},
      {13, toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoRecebimentoInstrucaoCancelarAbatimento},
      {14, toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoRecebimentoInstrucaoAlterarVencimento},
      {15, toRetornoOutrasOcorrencias, toRetornoLiquidadoEmCartorio},
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoAposBaixaOuNaoRegistro},
      {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar},
      {20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto},
      {23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio},
      {24, toRetornoRetiradoDeCartorio, toRetornoEntradaRejeitaCEPIrregular},
      {25, toRetornoBaixaPorProtesto, toRetornoOutrasOcorrencias},
      {26, toRetornoInstrucaoRejeitada, toRetornoOutrasOcorrencias},
      {27, toRetornoAlteracaoUsoCedente, toRetornoBaixaRejeitada},
      {28, toRetornoDebitoTarifas, toRetornoDebitoTarifas},
      {29, toRetornoOutrasOcorrencias, toRetornoRejeicaoSacado},
      {30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados},
      {32, toRetornoOutrasOcorrencias, toRetornoInstrucaoRejeitada},
      {33, toRetornoOutrasOcorrencias, toRetornoAlteracaoDadosNovaEntrada},
      {34, toRetornoOutrasOcorrencias, toRetornoRetiradoDeCartorio},
      {35, toRetornoOutrasOcorrencias, toRetornoAceiteSacado},
      {36, toRetornoBaixaRejeitada, toRetornoOutrasOcorrencias},
      {51, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
      {52, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias},
      {78, toRetornoConfRecPedidoNegativacao, toRetornoConfRecPedidoNegativacao},
      {79, toRetornoConfRecPedidoExclusaoNegativacao, toRetornoConfRecPedidoExclusaoNegativacao},
      {80, toRetornoConfEntradaNegativacao, toRetornoConfEntradaNegativacao},
      {81, toRetornoEntradaNegativacaoRejeitada, toRetornoEntradaNegativacaoRejeitada},
      {82, toRetornoConfExclusaoNegativacao, toRetornoConfExclusaoNegativacao},
      {83, toRetornoExclusaoNegativacaoRejeitada, toRetornoExclusaoNegativacaoRejeitada},
      {84, toRetornoExcusaoNegativacaoOutrosMotivos, toRetornoExcusaoNegativacaoOutrosMotivos},
      {85, toRetornoOcorrenciaInfOutrosMotivos, toRetornoOcorrenciaInfOutrosMotivos},
      {91, toRetornoIntensaoPagamento, toRetornoOutrasOcorrencias},
      {1, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
      {99, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
  };
  // The layout is switched twice per code, so each lookup must follow the current LayoutRemessa
  // and not an earlier choice. Code 24 shows why this matters: it is a withdrawal from the notary
  // in one layout and an irregular CEP in the other, where the withdrawal is 34.
  for (const auto& c : casos) {
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(layout().CodOcorrenciaToTipo(c.codigo), c.c240) << "240 " << c.codigo;
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(layout().CodOcorrenciaToTipo(c.codigo), c.c400) << "400 " << c.codigo;
  }
}

// The reason texts the bank quotes, row by row, under each occurrence type and
// layout; a code read as a number matches its row ("4" is "04").
TEST_F(Sicredi, EveryQuotedReasonTextOfBothLayouts) {
  struct Caso {
    TZAZiTipoOcorrencia tipo;
    const char *motivo, *texto;
  };
  // In spite of its name the table also covers write-offs, fees, confirmations and rejections.
  // Texts are compared exactly, so the trailing blank after "Liquidação PIX" and the double blanks
  // in A6, P1 and P6 are part of the expected value.
  const Caso liquidacao240[] = {
      {toRetornoLiquidado, "01", "01 - Por saldo"},
      {toRetornoLiquidado, "02", "02 - Por conta"},
      {toRetornoLiquidado, "03", "03 - Liquidação no guichê de caixa em dinheiro"},
      {toRetornoLiquidado, "4", "04 - Compensação eletrônica"},
      {toRetornoLiquidado, "05", "05 - Compensação convencional"},
      {toRetornoLiquidado, "06", "06 - Por meio eletrônico"},
      {toRetornoLiquidado, "07", "07 - Após feriado local"},
      {toRetornoLiquidado, "08", "08 - Em cartório"},
      {toRetornoLiquidado, "30", "30 - Liquidação no guichê de caixa em cheque"},
      {toRetornoLiquidado, "31", "31 - Liquidação em banco correspondente"},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "61", "61 - Liquidação PIX "},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "09", "09 - Outros motivos"},
      {toRetornoBaixadoViaArquivo, "01", "01 - Por saldo"},
      {toRetornoBaixadoViaArquivo, "09", "09 - Comandada banco"},
      {toRetornoBaixado, "10", "10 - Comandada cliente arquivo"},
      {toRetornoBaixado, "11", "11 - Comandada cliente on-line"},
      {toRetornoBaixado, "12", "12 - Decurso prazo - cliente"},
      {toRetornoBaixado, "13", "13 - Decurso prazo - banco"},
      {toRetornoBaixadoViaArquivo, "14", "14 - Protestado"},
      {toRetornoBaixado, "15", "15 - Título excluído"},
      {toRetornoBaixado, "16", "16 - Outros motivos"},
      {toRetornoDebitoTarifas, "01", "01 - Tarifa de extrato de posição"},
      {toRetornoDebitoTarifas, "02", "02 - Tarifa de manutenção de título vencido"},
      {toRetornoDebitoTarifas, "03", "03 - Tarifa de sustação"},
      {toRetornoDebitoTarifas, "04", "04 - Tarifa de protesto"},
      {toRetornoDebitoTarifas, "05", "05 - Tarifa de outras instruções"},
      {toRetornoDebitoTarifas, "06", "06 - Tarifa de outras ocorrências"},
      {toRetornoDebitoTarifas, "07", "07 - Outros motivos"},
      {toRetornoDebitoTarifas, "08", "08 - Custas de protesto"},
      {toRetornoDebitoTarifas, "09", "09 - Custas de sustação de protesto"},
      {toRetornoDebitoTarifas, "10", "10 - Custas de cartório distribuidor"},
      {toRetornoDebitoTarifas, "11", "11 - Custas de edital"},
      {toRetornoDebitoTarifas, "12", "12 - Tarifa sobre devolução de título vencido"},
      {toRetornoDebitoTarifas, "13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
      {toRetornoDebitoTarifas, "17", "17 - Tarifa sobre prorrogação de vencimento"},
      {toRetornoDebitoTarifas, "18", "18 - Tarifa sobre alteração de abatimento/desconto"},
      {toRetornoDebitoTarifas, "19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
      {toRetornoDebitoTarifas, "20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
      {toRetornoDebitoTarifas, "S4", "S4 - Tarifa de Inclusão Negativação"},
      {toRetornoDebitoTarifas, "S5", "S5 - Tarifa de Exclusão Negativação"},
      {toRetornoRegistroRecusado, "01", "01 - Código do banco inválido"},
      {toRetornoRegistroConfirmado, "19", "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
      {toRetornoInstrucaoRejeitada, "36", "36 - Concessão de abatimento - já existe abatimento aAnterior"},
      {toRetornoAlteracaoDadosRejeitados, "38", "38 - Prazo para protesto/negativação inválido"},
      {toRetornoRegistroRecusado, "90", "90 - e-mail devolvido - caixa postal cheia "},
      {toRetornoRegistroRecusado, "97",
       "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
      {toRetornoRegistroRecusado, "A5", "A5 - Registro Rejeitado – Título já Liquidado"},
      {toRetornoRegistroRecusado, "A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
      {toRetornoRegistroConfirmado, "P1", "P1 -  Confirmado COM QrCode"},
      {toRetornoRegistroConfirmado, "P6", "P6 -  txid em duplicidade/invalido"},
      {toRetornoRegistroRecusado, "82", "82 - Outros motivos"},
      {toRetornoAceiteSacado, "A1", "A1 - Outros motivos"},
  };
  // Letter codes are case-sensitive: X6 finds its row, x6 gets the fallback with the code as it
  // was given. Numbers are brought to two digits even in a fallback, so 7 reads as 07. The dash
  // differs from row to row and has to be kept as written.
  const Caso motivos400[] = {
      {toRetornoAbatimentoCancelado, "00", "00-Ocorrência aceita, abatimento cancelado"},
      {toRetornoAbatimentoConcedido, "00", "00-Ocorrência aceita, abatimento concedido"},
      {toRetornoAbatimentoConcedido, "01", "01 - Outros Motivos"},
      {toRetornoAlteracaoDadosNovaEntrada, "H4", "H4-Alteração de Carteira"},
      {toRetornoAlteracaoDadosRejeitados, "C5", "C5-Título rejeitado pela centralizadora"},
      {toRetornoAlteracaoDadosRejeitados, "C6", "C6-Título já liquidado"},
      {toRetornoAlteracaoDadosRejeitados, "C7", "C7-Título já baixado"},
      {toRetornoAlteracaoDadosRejeitados, "15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
      {toRetornoAlteracaoDadosRejeitados, "28", "28-Não implementado"},
      {toRetornoBaixadoInstAgencia, "00", "00-Ocorrência aceita, baixado cfe. instruções na agência"},
      {toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
      {toRetornoBaixadoViaArquivo, "00", "00-Ocorrência aceita, baixado automaticamente via arquivo"},
      {toRetornoBaixaRejeitada, "A1", "A1-Praça do sacado não cadastrada"},
      {toRetornoBaixaRejeitada, "C5", "C5-Título rejeitado pela centralizadora"},
      {toRetornoBaixaRejeitada, "C7", "C7-Título já baixado"},
      {toRetornoBaixaRejeitada, "00", "00-Ocorrência aceita, baixa rejeitada"},
      {toRetornoBaixaRejeitada, "07", "07-Agência\\Conta\\dígito inválidos"},
      {toRetornoBaixaRejeitada, "08", "08-Nosso número inválido"},
      {toRetornoBaixaRejeitada, "10", "10-Carteira inválida"},
      {toRetornoBaixaRejeitada, "15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
      {toRetornoBaixaRejeitada, "40", "40-Título com ordem de protesto emitida"},
      {toRetornoBaixaRejeitada, "60", "60-Movimento para título não cadastrado"},
      {toRetornoDebitoTarifas, "A9", "A9-Tarifa de manutenção de título vencido"},
      {toRetornoDebitoTarifas, "B1", "B1-Tarifa de baixa da carteira"},
      {toRetornoDebitoTarifas, "B2", "B2-Não implementado"},
      {toRetornoDebitoTarifas, "B3", "B3-Tarifa de registro de entrada do título"},
      {toRetornoDebitoTarifas, "E1", "E1-Não implementado"},
      {toRetornoDebitoTarifas, "F5", "F5-Tarifa de entrada na rede SICREDI"},
      {toRetornoDebitoTarifas, "S4", "S4-Tarifa de inclusão negativação"},
      {toRetornoDebitoTarifas, "S5", "S5-Tarifa de exclusão negativação"},
      {toRetornoDebitoTarifas, "03", "03-Tarifa de sustação"},
      {toRetornoDebitoTarifas, "04", "04-Tarifa de protesto"},
      {toRetornoDebitoTarifas, "08", "08-Tarifa de custas de protesto"},
      {toRetornoEntradaEmCartorio, "G2", "G2-Título aceito: sem a assinatura do sacado"},
      {toRetornoEntradaEmCartorio, "G3", "G3-Título aceito: rasurado ou rasgado"},
      {toRetornoEntradaEmCartorio, "G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
      {toRetornoEntradaEmCartorio, "G6", "G6-Título aceito: sem endosso ou cedente irregular"},
      {toRetornoEntradaEmCartorio, "G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
      {toRetornoEntradaRejeitaCEPIrregular, "48", "48-CEP irregular"},
      {toRetornoInstrucaoRejeitada, "A4", "A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
      {toRetornoInstrucaoRejeitada, "C6", "C6-Título já liquidado"},
      {toRetornoLiquidado, "A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
      {toRetornoLiquidado, "H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
      {toRetornoLiquidado, "X6", "X6-Pago com cheque - bloqueado 24 horas"},
      {toRetornoLiquidado, "X7", "X7-Pago com cheque - bloqueado 48 horas"},
      {toRetornoLiquidado, "X8", "X8-Pago com cheque - bloqueado 72 horas"},
      {toRetornoLiquidado, "X9", "X9-Pago com cheque - bloqueado 96 horas"},
      {toRetornoLiquidado, "XA", "XA-Pago com cheque - bloqueado 120 horas"},
      {toRetornoLiquidado, "XB", "XB-Pago com cheque - bloqueado 144 horas"},
      {toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
      {toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
      {toRetornoLiquidado, "x6", "x6 - Outros Motivos"},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "C6", "C6-Título já liquidado"},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "H5",
       "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "00", "00-Ocorrência aceita, liquidação após baixa"},
      // A code the bank lists under a type without its text there reads empty, not the
      // text the same code has under another type.
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, "A8", ""},
      {toRetornoLiquidado, "C7", ""},
      {toRetornoRegistroRecusado, "C7", ""},
      {toRetornoRegistroRecusado, "A1", ""},
      {toRetornoLiquidadoEmCartorio, "00", "00-Ocorrência aceita, liquidação em cartório"},
      {toRetornoOcorrenciasDoSacado, "M2", "M2-Não reconhecimento da dívida pelo sacado"},
      {toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
      {toRetornoRecebimentoInstrucaoProtestar, "D", "D-Desprezado"},
      {toRetornoRecebimentoInstrucaoSustarProtesto, "00", "00-Ocorrência aceita, sustação de protesto"},
      {toRetornoRegistroConfirmado, "0", "00-Ocorrência aceita, entrada confirmada"},
      {toRetornoRegistroRecusado, "A4",
       "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo Sacado e Emitente iguais)"},
      {toRetornoRegistroRecusado, "C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
      {toRetornoRegistroRecusado, "J4", "J4-Falta endossodo favorecido para o apresentante"},
      {toRetornoRegistroRecusado, "K2", "K2-Título ja protestado"},
      {toRetornoRegistroRecusado, "L7",
       "L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
      {toRetornoVencimentoAlterado, "00", "00-Ocorrência aceita, vencimento alterado"},
      {toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
      {toRetornoExclusaoNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
      {toRetornoExclusaoNegativacaoRejeitada, "7", "07 - Motivos não identificados"},
      {toRetornoExcusaoNegativacaoOutrosMotivos, "N1", "N1-Decurso de Prazo"},
      {toRetornoExcusaoNegativacaoOutrosMotivos, "N2", "N2-Determinação Judicial"},
      {toRetornoExcusaoNegativacaoOutrosMotivos, "N3", "N3-Solicitação de Empresa Conveniada"},
      {toRetornoExcusaoNegativacaoOutrosMotivos, "N4", "N4-Devolução de Comunicado pelos Correios"},
      {toRetornoExcusaoNegativacaoOutrosMotivos, "N5", "N5-Diversos"},
      {toRetornoOcorrenciaInfOutrosMotivos, "N4", "N4-Devolução de Comunicado pelos Correios"},
      {toRetornoOcorrenciaInfOutrosMotivos, "N5", "N5-Diversos"},
      {toRetornoOcorrenciaInfOutrosMotivos, "N1", "N1 - Outros Motivos"},
      {toRetornoIntensaoPagamento, "H5",
       "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
      {toRetornoRecebimentoInstrucaoConcederDesconto, "00", "00 - Motivos não identificados"},
  };
  // The layout has to be set before the loop, since the same pair can exist in both tables with
  // different texts: a fee with code 08 is "08 - Custas de protesto" here and "08-Tarifa de custas
  // de protesto" in the 400-column layout.
  boleto.LayoutRemessa = c240;
  for (const Caso& c : liquidacao240)
    EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << "240 " << c.tipo << " " << c.motivo;
  boleto.LayoutRemessa = c400;
  for (const Caso& c : motivos400)
    EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << "400 " << c.tipo << " " << c.motivo;
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// Santander: nosso numero digit and free field, CNAB 240 segments with their
// running numbers, CNAB 400 records and trailer, both returns and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/santander/santander.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Checks the text that the Santander code writes and reads, column by column, against literal
// records. A test adds titles with titulo, then either builds records with remessa or feeds edited
// return lines to ler, and looks at the records or at the titles read. Columns given to col count
// from 1 and include both ends, while an index into the records counts from 0. GoogleTest builds a
// new fixture for each test, but inside one test a changed layout, title or beneficiary stays in
// force for the checks after it, so their order matters.
struct Santander : BancoTeste {
  Santander() : BancoTeste(cobSantander, "santander") {}
};

TEST_F(Santander, NossoNumeroDigitFreeFieldAndBarCode) {
  // The digit and the printed number depend on the layout, and these calls take no layout of their
  // own as remessa does, so it has to be set on the boleto first.
  boleto.LayoutRemessa = c240;
  TZAZiTitulo& t = titulo(0);  // nosso numero 73904
  // From the right the digits weigh 2, 3, 4 and so on: 4*2 + 0*3 + 9*4 + 3*5 + 7*6 = 101, which
  // leaves 2 over 11, and 11 - 2 = 9.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "000000073904 9");
  t.setNossoNumero("52817");
  // 52817 sums to 14 + 3 + 32 + 10 + 30 = 89, one more than 88. Taking 1 from 11 gives 10, which
  // does not fit in one digit, so 0 stands for it.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "0") << "remainder 1";
  t.setNossoNumero("73904");
  t.setVencimento(dia(7, 7, 2026));  // due factor 1500
  t.setValorDocumento(reais("150.00"));
  // Reads as bank 033, currency 9, check digit 3, factor 1500, ten digits of value in cents, then
  // the 25 of the free field: 9, beneficiary code 4473021, the number with its digit in 13 places,
  // 0 and portfolio 101.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "03393150000000150009447302100000007390490101");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0301-7/4473021");

  // CNAB 400 takes the digit of the last 7 digits only.
  t.setNossoNumero("912345678");
  boleto.LayoutRemessa = c400;
  // Kept in a variable because the digit is worked out from the number the title holds at the time
  // of the call, and the next line replaces it.
  const std::string de400 = layout().CalcularDigitoVerificador(t);
  t.setNossoNumero("2345678");
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), de400);
  boleto.Configuracoes().WebService.VersaoDF = "V1";
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "000002345678");
  // 000002345678 gets one more zero on the left to fill the 13 places that otherwise hold the
  // number and its digit, so the field keeps its 25 characters.
  EXPECT_EQ(layout().DefineCampoLivreCodigoBarras(t), "9" "4473021" "0000002345678" "0" "101")
      << "V1: the 12 digits alone, zero-filled to 13";
  cedente().CodigoCedente = "447302199";
  // Without an agency digit the printed code still has its dash, 0301-/, and it shows all nine
  // digits of the code that the free field cuts to seven.
  cedente().AgenciaDigito.clear();
  EXPECT_EQ(layout().DefineCampoLivreCodigoBarras(t).substr(1, 7), "4473021") << "a longer code keeps its leftmost 7";
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0301-/447302199");
  EXPECT_EQ(layout().GetLocalPagamento(), "Pagar preferencialmente nas agencias do BANCO SANTANDER");

  // The old portfolio numbers become the bank's codes when the nosso numero is printed.
  for (const auto& [antiga, atual] : {std::pair{"4", "102"}, std::pair{"5", "101"}, std::pair{"6", "201"},
                                      std::pair{"101", "101"}, std::pair{"7", "007"}}) {
    t.setCarteira(antiga);
    // Called for its effect on the title, so the returned text is dropped: formatting the number
    // rewrites the portfolio. Outside 4, 5 and 6 the value stays the same, filled to three digits,
    // as 7 becomes 007.
    boleto.Banco().MontarCampoNossoNumero(t);
    EXPECT_EQ(t.Carteira(), atual) << antiga;
  }
}

TEST_F(Santander, Cnab240RegistrationsAndCounts) {
  titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  // Three lines are needed to see text in segment S, whose columns 19 to 218 open with the third
  // one.
  t1.Mensagem = {"Linha 1", "Linha 2", "Linha 3"};
  t1.setTipoDiasProtesto(diUteis);
  t1.setDiasDeProtesto(5);
  t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t1.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 10u) << "headers, P Q S twice, trailers";
  EXPECT_EQ(col(r[0], 1, 47), "03300000" + std::string(8, ' ') + "2" "011222333000181" "030170004473021");
  // 000057 is the file number passed to remessa. The six blanks after the date are the place of
  // the time, which this bank's header leaves unfilled.
  EXPECT_EQ(col(r[0], 143, 166), "1" "14032026" "      " "000057" "040");
  EXPECT_EQ(col(r[1], 1, 68), "03300011R01  030 2" "011222333000181" + std::string(20, ' ') + "030170004473021");
  const std::string& p = r[2];
  // The account and its digit, 013000123 and 4, go twice, in columns 23 to 32 and again in 33 to
  // 42. The number follows in 45 to 57 with its digit as the last of 13 places.
  EXPECT_EQ(col(p, 1, 62), "0330001300001P 01" "0301" "7" "013000123" "4" "013000123" "4" "  " "0000000739049" "1"
                           "2" "1" "  ");
  EXPECT_EQ(col(p, 63, 118), spaceFill("NF1", 15) + "15042026" "000000000123456" "0000" "0" " " "02" "N" "01032026"
                             "3");
  // The 3 just before, in column 118, says that there is no interest, so its date and its value
  // are zeros.
  EXPECT_EQ(col(p, 119, 141), std::string(23, '0'));
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "0002" "0" "00" "00" + std::string(11, ' '));
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 9, 33), "00002Q 012011444777000161");
  EXPECT_EQ(col(q, 114, 153), spaceFill("Centro", 15) + "01310" "100" + espacos("S\xE3o Paulo", 15) + "SP");
  EXPECT_EQ(col(q, 210, 221), std::string(12, '0'));
  EXPECT_EQ(col(r[4], 9, 18), "00003S 012") << "segment S even without messages";
  EXPECT_EQ(col(r[4], 19, 218), std::string(200, ' '));
  // Column 221 holds 2 for business days, 222 and 223 hold the 05 days, and the last 2 in column
  // 224 is there for the title without protest as well.
  EXPECT_EQ(col(r[5], 9, 14) + col(r[5], 221, 224), "00004P" "2052") << "5 business days of protest";
  EXPECT_EQ(col(r[6], 154, 169), "2" "011444777000161") << "the guarantor's document as letters and digits";
  EXPECT_EQ(col(r[7], 9, 14) + col(r[7], 19, 218), "00006S" + spaceFill("Linha 3", 200));
  // The batch counts its own header and trailer: six segments and two make 8. The file trailer
  // adds the file's header and itself, which makes 10.
  EXPECT_EQ(col(r[8], 1, 23), "03300015         000008");
  EXPECT_EQ(col(r[9], 1, 29), "03399999         000001000010");
}

// The interest block of segment P: code, date and value follow the interest that
// survives the cut to two decimals.
TEST_F(Santander, Cnab240InterestBlock) {
  // The same interest fields are filled in all four cases, so what changes the block is the amount
  // left after the cut: 0.009 becomes 0.00 and is written like no interest, whatever code the
  // title has.
  struct Caso {
    double valor;
    TZAZiCodigoJuros codigo;
    std::string colunas;  // positions 118-141
  } casos[] = {
      {1.5, cjValorDia, "1" "16042026" "000000000000150"},
      {2.0, cjTaxaMensal, "2" "16042026" "000000000000200"},
      {0.009, cjValorDia, "3" "00000000" "000000000000000"},  // under one cent: no interest
      {0.0, cjValorDia, "3" "00000000" "000000000000000"},
  };
  for (const Caso& c : casos) {
    // The list is emptied so that this case's title is the first one and its segment P is record
    // 2, right after the two headers.
    lista().Clear();
    TZAZiTitulo& t = titulo(0);
    t.ValorMoraJuros = c.valor;
    t.CodigoMoraJuros = c.codigo;
    // Set even where no interest is left, which shows that the zeros in the date columns come from
    // the amount and not from an empty date.
    t.DataMoraJuros = dia(16, 4, 2026);
    std::vector<std::string> r = remessa(c240);
    EXPECT_EQ(col(r[2], 118, 141), c.colunas) << c.valor;
  }
}

TEST_F(Santander, Cnab240MixedTitlesStayConsecutive) {
  // The key belongs to the beneficiary, so both registrations get a segment Y, also the third
  // title, which is given no txId here. The write-off gets none.
  cedente().PIX.TipoChavePIX = tchEmail;
  cedente().PIX.Chave = "financeiro@metalurgica.com.br";
  TZAZiTitulo& baixa = titulo(0);
  // A write-off needs only segment P, with movement code 02 in columns 16 and 17. It still uses up
  // a running number, so the next title starts at 00002.
  baixa.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  TZAZiTitulo& multa = titulo(1);
  multa.PercentualMulta = 2;  // no DataMulta
  multa.QrCode.txId = "TX73905";
  titulo(2);
  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 14u) << "headers; P; P Q R Y S; P Q Y S; trailers";
  // One letter per record between the batch header and the batch trailer. R appears only for the
  // title with a fine, and the numbering must run on across titles and optional segments without a
  // gap.
  const char* segmentos = "PPQRYSPQYS";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(col(r[static_cast<std::size_t>(i) + 2], 9, 14),
              zeroFillCut(std::to_string(i + 1), 5) + std::string(1, segmentos[i]))
        << "record " << i + 3;
  EXPECT_EQ(col(r[2], 16, 17), "02");
  EXPECT_EQ(col(r[5], 66, 89), "2" "00000000" "000000000000200") << "a fine without its date writes zeros";
  // The key type stands in column 81, the key in 82 to 158 and the transaction identifier in 159
  // to 193, the same places the return test reads them from.
  EXPECT_EQ(col(r[6], 18, 193), "03" + std::string(61, ' ') + "4" + spaceFill("financeiro@metalurgica.com.br", 77) +
                                    spaceFill("TX73905", 35));
  EXPECT_EQ(col(r[12], 18, 23), "000012");
  EXPECT_EQ(col(r[13], 24, 29), "000014");

  lista().Clear();
  TZAZiTitulo& t = titulo(0);
  t.EspecieDoc = "BCC";
  r = remessa(c240);
  // For species BCC, code 31, the due date columns are zeros although the title has a due date.
  EXPECT_EQ(col(r[2], 78, 85) + col(r[2], 107, 108), "00000000" "31");
  t.EspecieDoc = "XX";
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Espécie de documento informada incorretamente!");
  t.EspecieDoc = "DM";
  t.Instrucao2 = "5";
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Código de Baixa/Devolução informado incorretamente!");
  // Cleared again because remessa refuses the whole file while the value is there, and the account
  // checks below need a file.
  t.Instrucao2 = "";
  // The columns hold nine digits. The three cut from 000654321098 are zeros, so the account is
  // still the same one; the digit 4 is kept apart and does not change.
  cedente().setConta("000654321098");
  r = remessa(c240);
  EXPECT_EQ(col(r[2], 23, 42), "654321098" "4" "654321098" "4") << "an account of 12 digits: its last 9";
  // Its last 9 would be another account.
  cedente().setConta("987654321098");
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "Valor inválido para o campo conta (posições 23 a 31): tem mais de 9 dígitos (\"987654321098\")");
}

TEST_F(Santander, Cnab400RecordsAndTrailer) {
  TZAZiTitulo& t = titulo(0);
  t.Mensagem = {"Não receber após o vencimento", "Segunda linha"};
  // Given as a date, but the record carries days: ten days after the due date come out as
  // instruction 06 and 10 in columns 392 and 393.
  t.setDataProtesto(addDays(t.Vencimento(), 10));
  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(col(r[0], 1, 116), "01REMESSA01COBRANCA       00000030170004473021" +
                                   espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "033" + spaceFill("SANTANDER", 15) +
                                   "140326" + std::string(16, '0'))
      << "only a-z are upper-cased";
  EXPECT_EQ(col(r[0], 392, 400), "000" "000001");
  const std::string& d = r[1];
  // The number takes only seven places here, followed by its digit. 73904 is shorter than that, so
  // the digit is the same 9 as in CNAB 240.
  EXPECT_EQ(col(d, 1, 70), "10211222333000181" "03017000447302100000" + spaceFill("DUP-NF1", 25) + "0073904" "9");
  EXPECT_EQ(col(d, 71, 110), "000000" " " "0" "0000" "00" + std::string(13, '0') + "    " "000000" "5" "01");
  EXPECT_EQ(col(d, 111, 160), spaceFill("NF1", 10) + "150426" "0000000123456" "033" "03017" "01" "N" "010326" "06"
                              "00")
      << "portfolio 101 issued by the beneficiary: 5 and the agency; protest: instruction 06";
  EXPECT_EQ(col(d, 219, 274), "02" "11444777000161" + espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 40));
  EXPECT_EQ(col(d, 275, 351), spaceFill("RUA DAS FLORES 100", 40) + spaceFill("CENTRO", 12) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP");
  EXPECT_EQ(col(d, 382, 400), " I" "3" "4" "      " "10" " " "000002");
  const std::string& m = r[2];
  // Each message line has a two-digit prefix and 50 columns. Its accents are removed as well as
  // its case raised, unlike the names in the header and the detail. The 02 in columns 152 and 153
  // opens a third slot.
  EXPECT_EQ(col(m, 1, 153), "2" + std::string(16, ' ') + "00000030170004473021" + std::string(10, ' ') + "01" +
                                spaceFill("NAO RECEBER APOS O VENCIMENTO", 50) + "02" + spaceFill("SEGUNDA LINHA", 50) +
                                "02");
  EXPECT_EQ(col(m, 383, 400), "I" "3" "4" + std::string(9, ' ') + "000003");
  const std::string& tr = r[3];
  // The record count includes the header and the trailer: header, detail, message and trailer make
  // 4.
  EXPECT_EQ(col(tr, 1, 20), "9" "000004" "0000000123456");
  EXPECT_EQ(col(tr, 21, 400), std::string(374, '0') + "000004");

  // Seven lines: a second message record with lines 4 to 6; the bank issuing portfolio 101: code 1.
  t.Mensagem = {"1", "2", "3", "4", "5", "6", "7"};
  cedente().ResponEmissao = tbBancoEmite;
  r = remessa(c400);
  // Header, detail, two message records and trailer: three lines fit in each message record, and
  // the seventh line gets no record of its own.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(col(r[1], 108, 108) + col(r[1], 143, 147), "1" "00000");
  EXPECT_EQ(col(r[3], 48, 153), "01" + spaceFill("4", 50) + "02" + spaceFill("5", 50) + "02");

  // The PIX record, and a payment kind it has no code for.
  cedente().PIX.TipoChavePIX = tchCNPJ;
  cedente().PIX.Chave = "11222333000181";
  t.TipoPagamento = tpAceita_Qualquer_Valor;
  t.QrCode.txId = "Tx73a";
  r = remessa(c400);
  ASSERT_EQ(r.size(), 6u);
  // The PIX record goes between the detail and its message records, which is why it is record 2
  // here. Its type is 8, and the title's value is written in both value fields.
  EXPECT_EQ(col(r[2], 1, 60), "8" "01" "00" "2" "0000000123456" "00000" "0000000123456" "00000" "2" +
                                  spaceFill("11222333000181", 17));
  EXPECT_EQ(col(r[2], 121, 155), spaceFill("Tx73a", 35)) << "the transaction identifier keeps its case";
  cedente().PIX.TipoChavePIX = tchEmail;
  cedente().PIX.Chave = "Financeiro@Metalurgica.com.br";
  EXPECT_EQ(col(remessa(c400)[2], 44, 120), spaceFill("Financeiro@Metalurgica.com.br", 77)) << "and so does the key";
  // A payment kind without a code stops the file with an error that names the kind, instead of
  // writing some other code.
  t.TipoPagamento = tpSomente_Valor_Minimo;
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }),
            "BANCO SANTANDER não tem código de tipo de pagamento (TipoPagamento) do registro PIX para "
            "tpSomente_Valor_Minimo");
  t.TipoPagamento = tpAceita_Qualquer_Valor;
  t.EspecieDoc = "XYZ";
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Espécie de documento informada incorretamente!");
  t.EspecieDoc = "55";
  EXPECT_EQ(col(remessa(c400)[1], 148, 149), "55") << "a 2-digit code goes as it is";
}

TEST_F(Santander, Cnab400MixedTitlesCountAndTotal) {
  titulo(0);  // a company, 1,234.56
  titulo(1);  // a person, 1,235.56
  const std::vector<std::string> r = remessa(c400);
  // A message record follows each detail even though these titles have no message, so two titles
  // take running numbers 2 to 5.
  ASSERT_EQ(r.size(), 6u) << "header; 1 2; 1 2; trailer";
  EXPECT_EQ(col(r[1], 219, 234) + col(r[1], 395, 400), "02" "11444777000161" "000002");
  EXPECT_EQ(col(r[2], 1, 1) + col(r[2], 395, 400), "2" "000003");
  EXPECT_EQ(col(r[3], 1, 1) + col(r[3], 63, 70), "1" "0073905" + layout().CalcularDigitoVerificador(lista()[1]));
  // A person's document has 11 digits and is zero-filled to 14, with 01 before it where a company
  // has 02.
  EXPECT_EQ(col(r[3], 219, 274), "01" "00012345678909" + espacos("JOS\xE9 DA CONCEI\xE7\xE3O", 40));
  EXPECT_EQ(col(r[3], 395, 400), "000004");
  EXPECT_EQ(col(r[4], 1, 1) + col(r[4], 395, 400), "2" "000005");
  // In cents, 123456 + 123556 = 247012.
  EXPECT_EQ(col(r[5], 1, 20), "9" "000006" "0000000247012") << "the records and the sum of both values";
  EXPECT_EQ(col(r[5], 395, 400), "000006");
}

TEST_F(Santander, Cnab240ReturnReasonsAndPix) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "73904";
  // Reasons are read in pairs, 00 03 00 00 00, and the pairs of zeros are dropped, so one reason
  // is expected.
  pago.motivos = "0003000000";
  DadosRetorno outro;
  outro.nossoNumero = "73905";
  outro.ocorrencia = 99;
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, outro});
  // Placed after the file header, the batch header and the first title's T and U, so that the PIX
  // data goes to that title and not to the second.
  l.insert(l.begin() + 4, LinhaRetorno(240).num(1, 3, "033").num(4, 7, "0001").num(8, 8, "3").num(9, 13, 3)
                              .alfa(14, 14, "Y").num(16, 17, "06").num(18, 19, "03")
                              .alfa(82, 158, "https://pix.santander.example/qr/v2/cobv/51a0").alfa(159, 193, "TX73904"));
  l = numerado(l);
  // ler gives back the refusal message, so an empty text means that the file was accepted.
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.MotivoRejeicaoComando, TStringList{"03"});
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, TStringList{"03-No próprio banco"});
  EXPECT_EQ(a.NossoNumero(), "000000073904");
  // The title's own number keeps the blanks that fill its 25 columns; it is not trimmed.
  EXPECT_EQ(a.SeuNumero, spaceFill("DUP-NF1", 25));
  EXPECT_EQ(a.Sacado.NomeSacado, "COMERCIO ACAO LTDA");
  EXPECT_EQ(a.ValorPago, reais("1234.56"));
  EXPECT_EQ(a.QrCode.txId, "TX73904");
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias) << "an unlisted code";
  // The return line carries the address and the identifier only. The payload is put together while
  // reading, and that takes data of the beneficiary too.
  EXPECT_NE(a.QrCode.emv, "");

  // A payload that cannot be built (the beneficiary has no city) is left out; the
  // file goes on.
  cedente().Cidade.clear();
  ASSERT_EQ(ler(l), "");
  // Still two and not four, because a new read replaces the titles of the one before.
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(lido(0).QrCode.emv, "");
  EXPECT_EQ(lido(0).ValorPago, reais("1234.56"));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);

  // With this on, the number keeps its check digit and has 13 places, though the maximum size
  // stays at 12.
  boleto.LerNossoNumeroCompleto = true;
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago})), "");
  EXPECT_EQ(lido(0).NossoNumero(), "0000000739049");
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 12);
}

TEST_F(Santander, Cnab400ReturnInterestReasonsAndCodeTables) {
  DadosRetorno pago;
  pago.nossoNumero = "73904";
  pago.juros = "1.50";
  DadosRetorno recusado;
  recusado.nossoNumero = "73905";
  recusado.ocorrencia = 3;
  recusado.motivos = "001002003";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, recusado});
  // Offset 266 is column 267. This has to come before the insertion below, which moves the first
  // detail from index 1 to 2.
  l[1].replace(266, 13, "0000000000250");
  l.insert(l.begin() + 1, LinhaRetorno(400).num(1, 1, "2").alfa(3, 79, "https://antes.example").alfa(80, 114, "TX0"));
  l = numerado(l);
  // The trailer counts the records in columns 2 to 7 as well.
  EXPECT_EQ(ler(l), "Arquivo de retorno recusado: linha 5, colunas 2 a 7 (quantidade de registros do arquivo): o trailer "
                    "traz 4 e o arquivo soma 5");
  // numerado renumbers the lines but leaves the trailer's count alone, so it is set by hand:
  // header, PIX line, two details and trailer.
  l.back().replace(1, 6, "000005");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_DOUBLE_EQ(a.ValorMoraJuros, 4.00) << "1.50 and 2.50 in the two interest columns";
  EXPECT_EQ(a.QrCode.emv, "") << "a PIX line before any detail";
  EXPECT_EQ(a.EspecieDoc, "DM");
  EXPECT_EQ(a.Aceite, atNao);
  EXPECT_EQ(a.NossoNumero(), "000000073904");
  // Reasons have three digits in CNAB 400, against two in CNAB 240.
  EXPECT_EQ(lido(1).MotivoRejeicaoComando, (TStringList{"001", "002", "003"}));
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando,
            (TStringList{"001-NOSSO NUMERO NAO NUMERICO", "002-VALOR DO ABATIMENTO NAO NUMERICO",
                         "003-DATA VENCIMENTO NAO NUMERICA"}));

  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(layout().CodOcorrenciaToTipo(17), toRetornoLiquidadoEmCartorio);
  // A code that is not in the list falls back to the number and a general text, whereas a listed
  // code without a text gives an empty string, as 4 and 258 do below.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 999), "999 - Outros Motivos");
  // The CNAB 400 list: 179 reasons, most without their text; 023 is not one of them.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 4), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 258), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 23), "023 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 262), "262 - Outros Motivos");
  // The tables follow the layout set on the boleto: code 17 was a settlement at the notary above
  // and becomes a settlement after write-off here.
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(17), toRetornoLiquidadoAposBaixaOuNaoRegistro);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(26), toRetornoInstrucaoRejeitada);
  // The CNAB 240 refusals: every code of the list is known, with its text as the
  // bank writes it; a code outside it reads empty.
  const struct {
    TZAZiTipoOcorrencia tipo;
    int motivo;
    // Settlement texts carry their code in front, refusal texts stand alone, and the general text
    // is used for a kind of occurrence such as the automatic write-off with 5.
    const char* texto;
  } motivos240[] = {
      {toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
      {toRetornoComandoRecusado, 19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
      {toRetornoComandoRecusado, 65, "A espécie de título não permite a instrução"},
      {toRetornoRegistroRecusado, 92, "Data de Desconto Inválida"},
      {toRetornoRegistroRecusado, 7, "Agencia/conta/DV invalido"},
      {toRetornoComandoRecusado, 64, "Numero da linha invalido"},
      {toRetornoRegistroRecusado, 70, ""},
      {toRetornoLiquidado, 3, "03-No próprio banco"},
      {toRetornoLiquidadoPorConta, 10, ""},
      {toRetornoBaixaAutomatica, 5, "05 - Outros Motivos"},
  };
  for (const auto& c : motivos240)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "10");
  EXPECT_EQ(TZAZiBancoSantander::CodEspecieDocToTipo(7), "LS");
  EXPECT_EQ(TZAZiBancoSantander::CodEspecieDocToTipo(4), "");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// Bradesco: nosso numero digit and free field, CNAB 240 segments on the template's
// headers, CNAB 400 records 1 (444 with an NF-e key), 2 and 7, both returns with
// the PIX record, and the code and reason tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/bradesco/bradesco.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Remittance tests fill titles through the shared fixture, generate lines with remessa and compare
// fixed columns, which col takes as 1-based inclusive ranges. Return tests go the other way: bank
// lines are built from DadosRetorno, read with ler, which gives an empty string on success and the
// error text otherwise, and checked on the titles reached through lido. Titles, beneficiary and
// layout choice belong to the fixture's boleto, so a setting changed inside a test holds until
// that test changes it again. Line counts are asserted before lines are indexed, because a short
// result would make the later column checks read past the end.
struct Bradesco : BancoTeste {
  Bradesco() : BancoTeste(cobBradesco, "bradesco") {}
};

TEST_F(Bradesco, NossoNumeroDigitAndFreeField) {
  TZAZiTitulo& t = titulo(0);  // portfolio 09, nosso numero 93716
  // The setter pads to 11 digits, and those padded digits enter the check digit. Weights 2 to 7
  // repeat from the right over portfolio plus number: 09 and 00000093716 sum to 175, remainder 10
  // by 11, and 11 - 10 gives 1.
  EXPECT_EQ(t.NossoNumero(), "00000093716");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/00000093716-1");
  t.setNossoNumero("93717");
  // The last digit 7 raises the sum to 177, remainder 1. Subtracting from 11 would give 10, which
  // does not fit one position, so the letter P stands in.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/00000093717-P") << "remainder 1";
  t.setNossoNumero("93711");
  // Here the sum is 165, an exact multiple of 11. The subtraction would give 11, so the digit is
  // 0.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/00000093711-0") << "remainder 0";

  t.setNossoNumero("93716");
  EXPECT_EQ(cedente().Agencia() + "|" + cedente().Conta(), "0372|0070431");
  const std::string barras = boleto.Banco().MontarCodigoBarras(t);
  // A fatal assertion, since the substr calls below depend on the length and substr throws when
  // its start lies beyond the end.
  ASSERT_EQ(barras.size(), 44u);
  // Index 4, the bar code's own check digit, is skipped by joining the parts around it. Factor
  // 1417 is 15 April 2026, counted in days from 1000 on 22 February 2025, and the last ten digits
  // are 1234.56 in cents.
  EXPECT_EQ(barras.substr(0, 4) + barras.substr(5, 14), "2379" "1417" "0000123456");
  // The free field must fill exactly 25 positions: branch 4, portfolio 2, nosso numero 11, account
  // 7 and a closing zero.
  EXPECT_EQ(barras.substr(19), "0372" "09" "00000093716" "0070431" "0");
  t.setCarteira("09A");
  EXPECT_EQ(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(t); }).rfind("Campo livre do código de barras", 0), 0u)
      << "a 3-character portfolio (kept as stored) would make a bar code of 45 digits";

  // What the CNAB 400 records send as nosso numero and digit.
  t.setCarteira("09");
  std::string nn, dv;
  layout().DefineNossoNumeroRemessa(nn, dv, t);
  EXPECT_EQ(nn + "-" + dv, "00000093716-1");
  // Zeros under portfolio 09 would compute to 3 (9 times 7 is 63, remainder 8, 11 - 8), so the
  // expected 0 proves that the digit is not calculated in this case.
  cedente().ResponEmissao = tbBancoEmite;
  t.setNossoNumero("0");
  layout().DefineNossoNumeroRemessa(nn, dv, t);
  EXPECT_EQ(nn + "-" + dv, "00000000000-0") << "the bank numbers the slip";
  // Back to slips issued by the client, so that the empty number below is tested apart from the
  // bank-numbered case.
  cedente().ResponEmissao = tbCliEmite;
  TZAZiTitulo semNumero(boleto);  // the setter zero-fills, so only a title never numbered has none
  semNumero.setCarteira("09");
  layout().DefineNossoNumeroRemessa(nn, dv, semNumero);
  EXPECT_EQ(nn + "-" + dv, "-0");
}

TEST_F(Bradesco, Cnab240SegmentsAndCounts) {
  TZAZiTitulo& t0 = titulo(0);
  // Zero protest days must come out as code 3 with 00 days, while the 5 days of the second title
  // give code 1 with 05.
  t0.setDiasDeProtesto(0);
  TZAZiTitulo& t1 = titulo(1);
  t1.SeuNumero.clear();
  t1.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  t1.Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Avalista";
  t1.setDiasDeProtesto(5);
  // Sent as a count of days, not as a date: 15 May is 30 days after 15 April, hence the 030
  // expected in segment P.
  t1.DataBaixa = dia(15, 5, 2026);
  t1.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;

  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 8u) << "two headers, P and Q per title, two trailers";
  EXPECT_EQ(col(r[0], 1, 8) + col(r[0], 164, 171), "23700000" "084" "06250");
  EXPECT_EQ(col(r[1], 14, 16), "042");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 17), "2370001300001P 01");
  // The check digit follows the nosso numero directly, so the first 1 after 00000093716 is that
  // digit and the five positions after it are separate one-digit codes.
  EXPECT_EQ(col(p, 18, 62), "00372" "1" "000000070431" "6" " " "009" "00000" "00000093716" "1" "1" "1" "1" "2" "2");
  EXPECT_EQ(col(p, 63, 117), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" "0" "02" "N" "01032026");
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "2" "000" "09" "0000000000" " ");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 9, 33), "00002Q 012011444777000161");
  // The payer's name is expected in single-byte Latin-1, where an accented letter takes one
  // column. Padding the UTF-8 text by bytes would shift the fields after it.
  EXPECT_EQ(col(q, 34, 73), espacos("Com\xE9rcio A\xE7\xE3o Ltda", 40));
  EXPECT_EQ(col(q, 74, 153), spaceFill("Rua das Flores 100 Sala 2 Centro", 40) + spaceFill("Centro", 15) +
                                 "01310100" + espacos("S\xE3o Paulo", 15) + "SP");
  // Without a guarantor the document type and number are zero-filled and the name is blank, so the
  // columns keep their places.
  EXPECT_EQ(col(q, 154, 212), "0" + std::string(15, '0') + std::string(40, ' ') + "000");

  const std::string& p2 = r[4];
  EXPECT_EQ(col(p2, 9, 17), "00003P 07") << "a discount is movement 07 in CNAB 240";
  EXPECT_EQ(col(p2, 196, 227), spaceFill("NF2", 25) + "1" "05" "1" "030") << "no SeuNumero: the document number";
  EXPECT_EQ(col(r[5], 154, 209), "0" "011444777000161" + spaceFill("Distribuidora Avalista", 40))
      << "the guarantor's document as letters and digits, zero-filled on the left";
  // The batch trailer counts its own header and trailer: 4 segments plus 2 is 6. The file trailer
  // below adds the two file-level lines and reaches 8.
  EXPECT_EQ(col(r[6], 1, 23), "23700015         000006");
  EXPECT_EQ(col(r[7], 1, 29), "23799999         000001000008");

  // A fine without its date adds segment R; the next remittance numbers from 1.
  lista().Clear();
  // The list was emptied first, so this title is alone in the file and its segments start again at
  // 00001.
  TZAZiTitulo& m = titulo(0);
  m.PercentualMulta = 2;
  r = remessa(c240, 58);
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(col(r[2], 9, 14), "00001P");
  const std::string& seg = r[4];
  EXPECT_EQ(col(seg, 1, 17), "2370001300003R 01");
  // The two leading groups are empty discounts. The fine follows as a percentage with two
  // decimals, 2 becoming 200, and its missing date is filled with 16 April, the day after the due
  // date.
  EXPECT_EQ(col(seg, 18, 89), "0" "00000000" + std::string(15, '0') + "0" "00000000" + std::string(15, '0') +
                                  "2" "16042026" "000000000000200");
  EXPECT_EQ(col(seg, 128, 135) + col(seg, 200, 231), "00000000" + std::string(16, '0') + " " +
                                                          std::string(12, '0') + "  3");
  EXPECT_EQ(col(r[5], 18, 23), "000005");
}

TEST_F(Bradesco, Cnab400RecordsMessagesGuarantorAndInvoiceKey) {
  TZAZiTitulo& t0 = titulo(0);
  // The first message travels in record 1 and the remaining ones in record 2, so a title with one
  // message needs no record 2.
  t0.Mensagem = {"Primeira linha", "Não receber após 30 dias", "Terceira linha"};
  TZAZiTitulo& t1 = titulo(1);
  t1.Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Avalista";
  t1.Sacado.SacadoAvalista.Logradouro = "Rua B";
  t1.Sacado.SacadoAvalista.Numero = "7";
  t1.Sacado.SacadoAvalista.Bairro = "Centro";
  // Five digits on purpose: the postal code must be completed with zeros on the right, giving
  // 04538000 in record 7.
  t1.Sacado.SacadoAvalista.CEP = "04538";
  t1.Sacado.SacadoAvalista.Cidade = "São Paulo";
  t1.Sacado.SacadoAvalista.UF = "SP";
  TZAZiDadosNFe nfe;
  // The spaces must be dropped, leaving 44 digits. Appended after column 400 they make the record
  // 444 long, and the sequence number stays at 395 to 400.
  nfe.ChaveNFe = "3526 0311 2223 3300 0181 5500 1000 0012 3410 0000 1236";
  t1.ListaDadosNFe.Add(nfe);

  std::vector<std::string> r = remessa(c400, 57, {444});
  ASSERT_EQ(r.size(), 6u) << "header, 1 and 2, 1 (444) and 7, trailer";
  EXPECT_EQ(col(r[0], 1, 46), "01REMESSA01COBRANCA       00000000000004827316");
  EXPECT_EQ(col(r[0], 77, 117), "237BRADESCO       140326        MX0000057");
  const std::string& d = r[1];
  EXPECT_EQ(d.size(), 400u);
  EXPECT_EQ(col(d, 1, 37), "1" + std::string(20, '0') + "009" "00372" "0070431" "6");
  EXPECT_EQ(col(d, 38, 110), spaceFill("DUP-NF1", 25) + "000" "0" "0000" "00000093716" "1" "0000000000" "2" +
                                 std::string(12, ' ') + "2" "  " "01");
  // The same title that carries species 02 in CNAB 240 carries 01 here, as the two layouts number
  // the species differently. Dates also shrink to two-digit years.
  EXPECT_EQ(col(d, 111, 160), spaceFill("NF1", 10) + "150426" "0000000123456" "00000000" "01" "N" "010326" "0000");
  EXPECT_EQ(col(d, 174, 179), "000000") << "no discount date";
  // Upper-casing touches only the unaccented letters: the bytes for é, ç and ã stay lower case.
  // Messages are treated differently and lose their accents, as NAO shows.
  EXPECT_EQ(col(d, 219, 274), "02" "11444777000161" + espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 40));
  EXPECT_EQ(col(d, 275, 394), spaceFill("RUA DAS FLORES 100 SALA 2 CENTRO", 40) + std::string(12, ' ') + "01310100" +
                                  spaceFill("PRIMEIRA LINHA", 60));
  EXPECT_EQ(col(d, 395, 400), "000002");
  const std::string& m = r[2];
  EXPECT_EQ(col(m, 1, 241), "2" + spaceFill("NAO RECEBER APOS 30 DIAS", 80) + spaceFill("TERCEIRA LINHA", 80) +
                                std::string(80, ' '));
  EXPECT_EQ(col(m, 322, 400), "000000" + std::string(13, '0') + "000000" + std::string(13, '0') + "       " "009"
                              "00372" "0070431" "6" "00000093716" "1" "000003");
  EXPECT_EQ(lista()[0].Mensagem[1], "NAO RECEBER APOS 30 DIAS") << "the title keeps its messages as sent";

  const std::string& nf = r[3];
  ASSERT_EQ(nf.size(), 444u);
  EXPECT_EQ(col(nf, 395, 444), "000004" "35260311222333000181550010000012341000001236");
  EXPECT_EQ(col(nf, 335, 394), std::string(60, ' ')) << "a guarantor without a document: no message either";
  const std::string& g = r[4];
  EXPECT_EQ(col(g, 1, 76), "7" + spaceFill("RUA B 7 CENTRO", 45) + "04538000" + espacos("S\xE3O PAULO", 20) + "SP");
  EXPECT_EQ(col(g, 367, 400), "009" "00372" "0070431" "6" "00000093717" "P" "000005");
  // The sequence runs through the optional records too, so the trailer's number equals the count
  // of lines in the file.
  EXPECT_EQ(col(r[5], 1, 1) + col(r[5], 395, 400), "9000006");
}

TEST_F(Bradesco, Cnab400FineInterestAndSpecies) {
  TZAZiTitulo& t = titulo(0);
  t.setValorDocumento(reais("250.00"));
  t.MultaValorFixo = true;
  // With MultaValorFixo set this is an amount, but the record has room only for a rate: 5.00 over
  // 250.00 is 2%, written 0200.
  t.PercentualMulta = 5;
  t.ValorDesconto = reais("3.00");
  t.DataDesconto = dia(10, 4, 2026);
  TZAZiTitulo& u = titulo(1);
  u.setValorDocumento(reais("300.00"));
  u.CodigoMoraJuros = cjTaxaMensal;
  u.ValorMoraJuros = 3;
  std::vector<std::string> r = remessa(c400);
  EXPECT_EQ(col(r[1], 66, 70), "2" "0200") << "a fixed fine of 5.00 on 250.00 is 2%";
  EXPECT_EQ(col(r[1], 174, 192), "100426" "0000000000300");
  // No fine is set on this title, so flag and rate are zero. It sits at r[2] because the first
  // title has no record 2 or 7 in between.
  EXPECT_EQ(col(r[2], 66, 70), "0" "0000");
  // 3% of 300.00 is 9.00 a month, and over 30 days that is 0.30, or 30 cents in the field.
  EXPECT_EQ(col(r[2], 161, 173), "0000000000030") << "3% a month on 300.00 is 0.30 a day";

  u.EspecieDoc = "XYZ";
  // An unknown species stops the remittance with an error instead of being replaced by a default
  // code.
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Espécie de documento informada incorretamente!");
}

TEST_F(Bradesco, Cnab400ReturnLiquidationPixAndReasons) {
  DadosRetorno normal;
  normal.nossoNumero = "93716";
  DadosRetorno sessentaESeis;
  sessentaESeis.ocorrencia = 66;
  sessentaESeis.nossoNumero = "93717";
  DadosRetorno baixaRejeitada;
  baixaRejeitada.ocorrencia = 27;
  // Reasons are packed as two-character codes, so this holds 77 and XY. The second has no text and
  // must still be reported with its code.
  baixaRejeitada.motivos = "77XY";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {normal, sessentaESeis, baixaRejeitada});
  // The PIX record of the first title: its location and transaction id.
  l.insert(l.begin() + 2, LinhaRetorno(400)
                              .num(1, 1, "4").alfa(29, 105, "https://qr.bradesco.example/pix/v2/cobv/7c1d")
                              .alfa(106, 140, "TX93716").num(395, 400, 3));
  // A second PIX record without its id leaves the second title's PIX data alone.
  l.insert(l.begin() + 4, LinhaRetorno(400).num(1, 1, "4").alfa(29, 105, "https://qr.bradesco.example/x"));
  // The inserted lines pushed the later ones down, so the sequence numbers have to be put in order
  // before the file is read.
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 3);
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.NossoNumero(), "00000093716");
  EXPECT_EQ(a.SeuNumero, "DUP-NF1");
  EXPECT_EQ(a.ValorRecebido, reais("1234.56"));
  EXPECT_EQ(a.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.QrCode.txId, "TX93716");
  // The search text leaves out the scheme, so it matches whether or not the payload keeps it.
  EXPECT_NE(a.QrCode.emv.find("qr.bradesco.example/pix/v2/cobv/7c1d"), std::string::npos) << a.QrCode.emv;
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoLiquidado) << "code 66";
  EXPECT_EQ(lido(1).QrCode.emv, "");
  // The description is derived from the type, not from the code received, so a title settled with
  // code 66 is described as 06.
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
  TZAZiTitulo& c = lido(2);
  EXPECT_EQ(c.OcorrenciaOriginal.Tipo, toRetornoBaixaRejeitada);
  EXPECT_EQ(c.DescricaoMotivoRejeicaoComando,
            (TStringList{"70-Transferencia para desconto nao permitido para a carteira", "XY - Outros Motivos"}));

  // A payload that cannot be built (the beneficiary has no city) is left out; the
  // file goes on.
  cedente().Cidade.clear();
  ASSERT_EQ(ler(l), "");
  // Still three titles after a second read, so reading replaces the list instead of adding to it.
  // The checks below fetch titles through lido again, as a and c were taken from the first read.
  ASSERT_EQ(lista().Count(), 3);
  EXPECT_EQ(lido(0).QrCode.emv, "");
  EXPECT_EQ(lido(0).ValorRecebido, reais("1234.56"));
  EXPECT_EQ(lido(2).OcorrenciaOriginal.Tipo, toRetornoBaixaRejeitada);

  // The whole nosso numero with its digit, and back to 11 digits afterwards.
  boleto.LerNossoNumeroCompleto = true;
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {normal})), "");
  // Twelve characters: the 11 digits followed by the check digit 1.
  EXPECT_EQ(lido(0).NossoNumero(), "000000937161");
  // A file refused while the whole nosso numero is read (a letter in the amount
  // paid) leaves the width as it was.
  std::vector<std::string> quebrado = retornoDoBanco(banco, c400, {normal});
  quebrado[1][259] = 'X';
  EXPECT_NE(ler(quebrado).find("valor"), std::string::npos);
  boleto.LerNossoNumeroCompleto = false;
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {normal})), "");
  EXPECT_EQ(lido(0).NossoNumero(), "00000093716");
}

TEST_F(Bradesco, Cnab240ReturnAndCodeTables) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "93716";
  pago.juros = "1.20";
  // The amount paid includes the interest: 1234.56 plus 1.20.
  pago.pago = "1235.76";
  DadosRetorno transferencia;
  transferencia.ocorrencia = 48;
  transferencia.nossoNumero = "93717";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago, transferencia})), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.NossoNumero(), "00000093716");
  EXPECT_EQ(a.Carteira(), "09");
  EXPECT_DOUBLE_EQ(a.ValorMoraJuros, 1.20);
  EXPECT_EQ(a.ValorRecebido, reais("1235.76"));
  EXPECT_EQ(a.DataOcorrencia, dia(16, 3, 2026));
  // Code 48 has this meaning only in CNAB 240. Under CNAB 400 the same code falls into the other
  // occurrences, as checked further down.
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca);

  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca), "48");
  // The mapping is not symmetric: an unknown code becomes this type, but the type converts back to
  // 02, not 99.
  EXPECT_EQ(layout().CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02") << "a type without a row reads as the entry";
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "07");
  // The text overload is needed for codes with letters, which the integer one used in the table
  // below cannot express.
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, std::string("P8")),
            "P8-Alteração não Permitida - QR CODE Pago ou Cancelado");
  EXPECT_EQ(layout().CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, std::string("01")), "01 - Outros Motivos");
  // Every code the bank lists is known, the texts at hand as the bank writes them
  // and the others empty; a code outside the list is "outros motivos".
  const struct {
    TZAZiTipoOcorrencia tipo;
    // Unknown codes are printed with at least two digits, so 7 gives 07 while 108 keeps its three.
    int motivo;
    // Compared exactly as returned: no code is put in front of a stored text, which is why CEP
    // invalido stands without a number. An empty text means a known code, not a missing one.
    const char* texto;
  } motivos[] = {{toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
                 {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
                 {toRetornoDebitoTarifas, 4, ""},
                 {toRetornoDebitoTarifas, 107, ""},
                 {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
                 {toRetornoDebitoTarifas, 7, "07 - Outros Motivos"},
                 {toRetornoDebitoTarifas, 108, "108 - Outros Motivos"},
                 {toRetornoDebitoTarifas, 1, "01 - Outros Motivos"},
                 {toRetornoRegistroRecusado, 48, "CEP invalido"},
                 {toRetornoRegistroRecusado, 3, "03-Codigo da Ocorrencia Invalida"},
                 {toRetornoRegistroRecusado, 9, ""},
                 {toRetornoRegistroRecusado, 75, ""},
                 {toRetornoRegistroRecusado, 1, "01 - Outros Motivos"},
                 {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
                 {toRetornoRegistroConfirmado, 67, ""},
                 {toRetornoRegistroConfirmado, 2, "02 - Outros Motivos"},
                 {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
                 {toRetornoComandoRecusado, 10, ""},
                 {toRetornoComandoRecusado, 3, "03 - Outros Motivos"},
                 {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail Pagador não recebido"},
                 {toRetornoAlteracaoOutrosDadosRejeitada, 88, ""},
                 {toRetornoAlteracaoOutrosDadosRejeitada, 2, "02 - Outros Motivos"}};
  for (const auto& c : motivos)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;

  // Switching the layout changes what the same bank object answers, so the CNAB 240 table checks
  // must come before this line.
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(6), toRetornoLiquidado);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(48), toRetornoOutrasOcorrencias);
  // The bank's texts as it writes them, misspellings included.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoConfirmacaoPedidoExclNegativacao),
            "74-Confirmação Pedido de Exclusão de Negatativação");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 15),
            "15-Caracteristicas de Cobranca Imcompativeis");
  // The same instruction gives 07 in CNAB 240. Here it gives 01, the code the first title's record
  // carries in the remittance test.
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "01");
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "19");
  EXPECT_EQ(layout().CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
  // An unlisted remittance code reads as a registration, so a caller cannot tell it from a real
  // one by the type alone.
  EXPECT_EQ(layout().CodOcorrenciaToTipoRemessa(77), toRemessaRegistrar);
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

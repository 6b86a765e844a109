// Banco do Brasil: nosso numero and its digit, bar code, printed fields, CNAB 240
// and 400 remittances, both return readers and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/bancobrasil/bancobrasil.h"
#include "finance/bankslips/template/tabelas.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Fixture for the Banco do Brasil tests, built like the other banks' on the shared base. bb()
// casts to a reference, so a layout of a different class would throw std::bad_cast; the version 84
// class below derives from TZAZiBancoBrasil and would still pass.
struct BancoBrasil : BancoTeste {
  BancoBrasil() : BancoTeste(cobBancoDoBrasil, "bb") {}
  TZAZiBancoBrasil& bb() { return dynamic_cast<TZAZiBancoBrasil&>(layout()); }
};

// The agreement's length decides the width of the nosso numero, the presence of a check digit and
// the shape of the bar code's free field. The test therefore changes the agreement or the
// portfolio first and sets the nosso numero again after it, so that the number is padded for the
// new rule.
TEST_F(BancoBrasil, NossoNumeroDigitPrintedFieldsAndFreeFields) {
  TZAZiTitulo& t = titulo(0);  // agreement 4827, portfolio 17, nosso numero 93
  EXPECT_EQ(t.NossoNumero(), "0000093");
  // The digit covers agreement and number together. With weights 9 down to 2 from the right,
  // repeating, 48270000093 sums to 223 and leaves 3 modulo 11, which is the digit; 48270000002
  // sums to 142 and leaves 10, which is written as X.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "3");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "48270000093-3");
  t.setNossoNumero("2");
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "X") << "remainder 10 of 48270000002";
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0372-8/70431-2");
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "17/019");
  cedente().Modalidade.clear();
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "17");

  // Agreement of 4 digits: nosso numero, agency, account and portfolio.
  t.setCarteira("18");
  t.setNossoNumero("93");
  // After the 19 leading digits come agreement 4827, number 0000093, agency 0372, account 00070431
  // and portfolio 18, 25 digits in total. The factor 1417 is 417 days after 22 February 2025,
  // where the count restarted at 1000, for a due date of 15 April 2026.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "00196141700001234564827000009303720007043118");
  // Agreement of 7 digits: six zeros, the 17 digits and the portfolio; no digit printed.
  cedente().Convenio = "4827316";
  t.setCarteira("17");
  t.setNossoNumero("93");
  EXPECT_EQ(t.NossoNumero(), "0000000093");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "00191141700001234560000004827316000000009317");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "48273160000000093");
  // The first group of the typeable line is bank 001, currency 9 and the first five free digits,
  // here zeros from the seven-digit form. Its modulo 10 digit is 9: the doubled 1 and the plain 9
  // add up to 11, and 20 - 11 = 9.
  EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(boleto.Banco().MontarCodigoBarras(t), t).substr(0, 11),
            "00190.00009");

  // 6-digit agreement, portfolio 18 and more than 10 digits: 17 digits, free field ending in 21.
  cedente().Convenio = "482731";
  t.setCarteira("18");
  // Eleven digits are past the limit of ten, which switches this agreement to the 17-digit form.
  // The number is then printed without the agreement in front, and the free field joins 482731,
  // the 17 digits and 21 to reach its 25. A short number goes back to five digits behind the
  // agreement, as 48273100789.
  t.setNossoNumero("12345678901");
  EXPECT_EQ(t.NossoNumero(), "00000012345678901");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "00000012345678901");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19), "4827310000001234567890121");
  t.setNossoNumero("789");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).substr(0, 11), "48273100789");
  // A portfolio whose width is 11 under a 6-digit agreement: the composed number keeps
  // every digit, so two titles never share one, and no bar code is made of it.
  t.setCarteira("11");
  t.setNossoNumero("789");
  EXPECT_EQ(t.NossoNumero(), "00000000789");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).substr(0, 17), "48273100000000789");
  t.setNossoNumero("790");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).substr(0, 17), "48273100000000790");
  // Six digits of agreement and eleven of number make 17, which the ordinary free field cannot
  // take. The check asks just that a message comes back, not for its wording.
  EXPECT_NE(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(t); }), "");
  t.setCarteira("18");

  // An agreement of eight digits is refused when the bar code is built, although the width test
  // below shows that a nosso numero width of 10 is still worked out for it.
  cedente().Convenio = "48273161";
  EXPECT_EQ(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(t); }),
            "Banco do Brasil não gera código de barras para convênio de 8 ou mais dígitos: 48273161");
}

// The width depends on three inputs at once: the agreement's length, the portfolio and the length
// of the number typed. Agreement 482731 gives 5 for portfolio 12, 11 for portfolio 11, and 17 for
// portfolio 16 with an eleven-digit number.
TEST_F(BancoBrasil, NossoNumeroWidthFollowsTheAgreement) {
  const struct {
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
    int largura;
  } casos[] = {
      {"4827", "17", "93", 7},           {"48273", "17", "93", 5},
      {"482731", "12", "93", 5},         {"482731", "11", "93", 11},
      {"482731", "16", "12345678901", 17}, {"4827316", "17", "93", 10},
      {"4827316", "18", "12345678901", 17}, {"48273161", "17", "93", 10},
  };
  for (const auto& c : casos) {
    cedente().Convenio = c.convenio;
    EXPECT_EQ(layout().CalcularTamMaximoNossoNumero(c.carteira, c.nossoNumero, {}), c.largura)
        << c.convenio << " " << c.carteira << " " << c.nossoNumero;
  }
  // A title fresh from the list has no portfolio, and that is reported first, even before the
  // agreement is looked at. Once the portfolio is set, the emptied agreement is the next refusal,
  // so both must be in place before a nosso numero is assigned.
  TZAZiTitulo& t = boleto.CriarTituloNaLista();
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("93"); }),
            "Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
  cedente().Convenio.clear();
  t.setCarteira("17");
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("93"); }),
            "Banco do Brasil requer que o Convênio do Cedente seja informado.");
}

// Builds a file with one plain title and one that uses interest, discount, fine, protest and
// write-off, then a second file with a title more. Unlike Ailos, this bank writes a segment R for
// a title without a fine too, so a title takes three lines.
TEST_F(BancoBrasil, Cnab240HeadersSegmentsAndCounts) {
  titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  t1.ValorMoraJuros = 0.41;
  t1.DataMoraJuros = dia(16, 4, 2026);
  t1.ValorDesconto = reais("10.00");
  t1.DataDesconto = dia(10, 4, 2026);
  t1.PercentualMulta = 2;
  t1.DataMulta = dia(16, 4, 2026);
  t1.CodigoNegativacao = cnProtestarCorrido;
  t1.setDiasDeProtesto(5);
  t1.DataBaixa = dia(15, 5, 2026);
  t1.Mensagem = {"Não receber após 30 dias"};
  t1.EspecieDoc = "XX";
  // The unknown species ends the remittance with an exception, so no lines come back. It has to be
  // replaced before the next call, or that one would fail the same way.
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Espécie de documento informada incorretamente!")
      << "a species neither in the table nor a 2-digit code";
  t1.EspecieDoc = "NP";

  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 10u);
  const std::string& h = r[0];
  EXPECT_EQ(col(h, 1, 8), "00100000");
  // The 20 columns of the agreement block are filled here with 000004827, 0014, portfolio 17,
  // variation 019 and two blanks, and the batch header below repeats them. The agency follows in
  // five digits from column 53.
  EXPECT_EQ(col(h, 18, 57), "2" "11222333000181" "000004827" "0014" "17" "019" "  " "00372");
  EXPECT_EQ(col(h, 58, 72), "8000000070431" "2 ");
  EXPECT_EQ(col(h, 73, 102), "METALURGICA EXEMPLO LTDA      ");
  EXPECT_EQ(col(h, 103, 132), "BANCO DO BRASIL               ");
  EXPECT_EQ(col(h, 143, 171), "11403202610203000005703000000");
  EXPECT_EQ(col(h, 192, 211), std::string(20, '0'));
  EXPECT_EQ(col(h, 223, 228), "CSP000");
  const std::string& lote = r[1];
  EXPECT_EQ(col(lote, 1, 17), "00100011R01  020 ");
  EXPECT_EQ(col(lote, 18, 53), "2011222333000181000004827001417019  ");
  EXPECT_EQ(col(lote, 54, 73), "00372" "8" "000000070431" "2 ");
  EXPECT_EQ(col(lote, 74, 103), espacos("Metal\xFArgica Exemplo Ltda", 30)) << "the batch header keeps the name";
  EXPECT_EQ(col(lote, 184, 207), "000000571403202600000000");

  // Title 1: segments P, Q, R numbered 1 to 3.
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 17), "0010001300001P 01");
  EXPECT_EQ(col(p, 18, 37), "00372" "8" "000000070431" "2 ");
  // The first eleven digits are agreement and number, 4827 and 0000093, and the twelfth is the
  // check digit 3, all left-aligned in 20 columns.
  EXPECT_EQ(col(p, 38, 57), "482700000933        ") << "composed nosso numero and its digit";
  EXPECT_EQ(col(p, 58, 62), "71122") << "portfolio 17 simple: 7; document 1; client issues: 22";
  EXPECT_EQ(col(p, 63, 77), "NF1            ");
  EXPECT_EQ(col(p, 78, 117), "15042026" "000000000123456" "00000 " "02" "N" "01032026");
  EXPECT_EQ(col(p, 118, 165), "3" "00000000" + std::string(15, '0') + "0" "00000000" + std::string(15, '0'));
  EXPECT_EQ(col(p, 196, 240), "DUP-NF1" + std::string(18, ' ') + "3" "00" "0" "000" "09" "0000000000" " ");
  // Building the file changes the titles: the species typed as letters is replaced by its code.
  // The same list goes into a second remittance further down, so the two-digit form must be
  // accepted as input as well.
  EXPECT_EQ(lista()[0].EspecieDoc, "02") << "the title keeps the code";
  EXPECT_EQ(lista()[0].CodigoMora(), "3");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 9, 33), "00002Q 012011444777000161");
  EXPECT_EQ(col(q, 34, 73), espacos("Com\xE9rcio A\xE7\xE3o Ltda", 40));
  EXPECT_EQ(col(q, 74, 153), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100" +
                                 espacos("S\xE3o Paulo", 15) + "SP");
  EXPECT_EQ(col(q, 154, 212), "0" + std::string(15, '0') + std::string(40, ' ') + "000");
  EXPECT_EQ(col(r[4], 9, 17), "00003R 01");

  // Title 2: interest, discount, fine, protest and write-off.
  const std::string& p2 = r[5];
  EXPECT_EQ(col(p2, 9, 14), "00004P");
  EXPECT_EQ(col(p2, 107, 108), "12");
  // Amounts and rates are given in hundredths: 0.41 of interest is 41 and the 10.00 discount is
  // 1000. Both come with code 1 and their own date, whereas the first title had code 3 for
  // interest and 0 for discount with zeros behind them.
  EXPECT_EQ(col(p2, 118, 165), "1" "16042026" "000000000000041" "1" "10042026" "000000000001000");
  // Protest code 1 with 05 days is followed by the write-off as a number of days and not as a
  // date: from the due date of 15 April to 15 May are 30 days, written as 030.
  EXPECT_EQ(col(p2, 221, 227), "1" "05" "0" "030");
  EXPECT_EQ(col(r[6], 18, 33), "1000012345678909");
  const std::string& r2 = r[7];
  EXPECT_EQ(col(r2, 9, 17), "00006R 01");
  EXPECT_EQ(col(r2, 66, 89), "2" "16042026" "000000000000200");
  EXPECT_EQ(col(r2, 100, 139), espacos("N\xE3o receber ap\xF3s 30 dias", 40));
  EXPECT_EQ(col(r2, 200, 231), std::string(32, '0'));

  EXPECT_EQ(col(r[8], 1, 23), "00100015         000008");
  EXPECT_EQ(col(r[9], 1, 29), "00199999         000001000010");

  // A third title sent by e-mail adds a segment S; a second remittance starts again at 1.
  TZAZiTitulo& t2 = titulo(2);
  // Sending by e-mail through the bank adds the segment S, which takes number 10 after the nine
  // segments of the three titles. The file grows from 10 to 14 lines: three for the title and one
  // for the message.
  t2.CarteiraEnvio = tceBancoEmail;
  r = remessa(c240, 58);
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(col(r[2], 9, 14), "00001P");
  EXPECT_EQ(col(r[11], 9, 20), "00010S 01800");
  EXPECT_EQ(col(r[11], 21, 162), spaceFill("financeiro@comercioacao.com.br", 140) + "00");
  EXPECT_EQ(col(r[12], 18, 23), "000012") << "4 entries x 3 + 1 segment S - 1";
  EXPECT_EQ(col(r[13], 24, 29), "000014");
  // The count of message segments is kept in the layout object and goes into the trailer's total.
  // If it were not cleared there, the next file made by the same object would start with the old
  // count and give a total that is too high.
  EXPECT_EQ(bb().QtMsg(), 0) << "the trailer clears the count";
}

// The issue code depends on who prints and how the slip is delivered: reissue by the bank with
// e-mail gives 43, against the 22 of the client's own issue above. Command 02 leaves the write-off
// days blank, where a registration filled them.
TEST_F(BancoBrasil, Cnab240IssueProtestAndWriteOffCodes) {
  TZAZiTitulo& t = titulo(0);
  cedente().ResponEmissao = tbBancoReemite;
  t.CarteiraEnvio = tceBancoEmail;
  t.CodigoNegativacao = cnNegativar;
  t.setDiasDeNegativacao(30);
  t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  std::vector<std::string> r = remessa(c240);
  EXPECT_EQ(col(r[2], 16, 17), "02");
  EXPECT_EQ(col(r[2], 61, 62), "43");
  EXPECT_EQ(col(r[2], 221, 227), "8" "30" "0" "   ") << "negativation days; no write-off days for code 02";

  // Protest with no days is no protest; the portfolio code of portfolio 11.
  t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  // A protest order with zero days is written as code 3 and 00, the same as no order at all. The
  // portfolio code in column 58 changes with the portfolio, 1 for portfolio 11 against 7 for
  // portfolio 17.
  t.CodigoNegativacao = cnProtestarCorrido;
  t.setDiasDeProtesto(0);
  t.setCarteira("11");
  t.setNossoNumero("93");
  cedente().ResponEmissao = tbCliEmite;
  r = remessa(c240);
  EXPECT_EQ(col(r[2], 58, 58) + col(r[2], 221, 223), "1" "3" "00");
}

// A bank on another file layout version: the batch version follows it and the
// paperless-collection fields stay blank.
class BancoBrasilVersao84 : public TZAZiBancoBrasil {
 public:
  explicit BancoBrasilVersao84(TZAZiBanco& owner) : TZAZiBancoBrasil(owner) { fpLayoutVersaoArquivo = 84; }
};

TEST_F(BancoBrasil, Cnab240LayoutVersionOfTheFile) {
  titulo(0);
  // The unique_ptr hands the layout over to the bank, which is also passed in as its owner. The
  // remittance built afterwards must use the installed object: version 084 in the file header
  // brings 043 in the batch header, and columns 223 to 228 turn blank where the default layout
  // writes CSP000.
  boleto.Banco().InstalarLayout(std::make_unique<BancoBrasilVersao84>(boleto.Banco()));
  std::vector<std::string> r = remessa(c240);
  EXPECT_EQ(col(r[0], 164, 166) + "|" + col(r[0], 223, 228) + "|" + col(r[1], 14, 16), "084|      |043");
}

// Each title here gives a detail record and a fine record, the latter even without a fine, so two
// titles make six lines. The references h and d point into r and must not be used once r is
// assigned a new file in the loop below.
TEST_F(BancoBrasil, Cnab400RecordsAndInstructions) {
  TZAZiTitulo& t0 = titulo(0);
  t0.Sacado.NomeSacado = "comércio ação ltda";
  titulo(1).ValorDesconto = reais("5.00");  // no date: 777777
  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 6u) << "header, detail and fine record per title, trailer";
  const std::string& h = r[0];
  EXPECT_EQ(col(h, 1, 46), "01REMESSA01COBRANCA       0372800070431" "2004827");
  EXPECT_EQ(col(h, 47, 107), espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "001BANCODOBRASIL  " "140326" "0000057");
  EXPECT_EQ(col(h, 130, 136), "       ");
  EXPECT_EQ(col(h, 395, 400), "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 37), "10211222333000181" "0372" "8" "00070431" "2" "004827");
  EXPECT_EQ(col(d, 38, 62), spaceFill("DUP-NF1", 25));
  EXPECT_EQ(col(d, 63, 101), "48270000093" "3" "0000" "   " " " "   " "019" + std::string(13, '0'));
  EXPECT_EQ(col(d, 102, 160), "     " "17" "01" "NF1       " "150426" "0000000123456" "001" "0000" " " "01" "N"
                              "010326" "0000");
  EXPECT_EQ(col(d, 174, 179), "000000");
  EXPECT_EQ(col(d, 219, 274), "0211444777000161" + espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 37) + "   ")
      << "records are upper-cased";
  EXPECT_EQ(col(d, 275, 351), spaceFill("RUA DAS FLORES, 100, SALA 2", 40) + spaceFill("CENTRO", 12) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP");
  EXPECT_EQ(col(d, 392, 400), "   " "000002");
  EXPECT_EQ(col(r[2], 1, 25), "5999000000000000000000000");
  EXPECT_EQ(col(r[2], 395, 400), "000003");
  // The first title has no discount and gets zeros in the date columns; the second has an amount
  // but no date, and the columns then hold 777777 instead of a made-up date.
  EXPECT_EQ(col(r[3], 174, 179), "777777") << "a discount without its date";
  EXPECT_EQ(col(r[3], 395, 400), "000004");
  EXPECT_EQ(col(r[5], 1, 1) + col(r[5], 395, 400), "9000006");

  // Instructions and days by the protest deadline.
  struct Caso {
    // A case pairs the first instruction and the protest deadline with the two instruction fields
    // and the day field. Ten calendar days put 06 in the second field when the first is empty, but
    // if 06 is already typed in the first it is not repeated. Four weekdays are told by code 04
    // alone, so the day field stays blank.
    const char* caso;
    std::string i1;
    TZAZiTipoDiasIntrucao tipo;
    int dias;
    std::string instrucoes, campoDias;
  } casos[] = {
      {"4 weekdays", "", diUteis, 4, "0400", "  "},
      {"10 calendar days", "", diCorridos, 10, "0006", "10"},
      {"06 and 10 calendar days", "06", diCorridos, 10, "0600", "10"},
      {"protest-on-day code", "10", diCorridos, 0, "1000", "  "},
  };
  for (const Caso& c : casos) {
    // The list is emptied so that the file holds one title and r[1] is its detail record.
    // References to earlier titles must not be used after this.
    lista().Clear();
    TZAZiTitulo& t = titulo(0);
    t.Instrucao1 = c.i1;
    t.setTipoDiasProtesto(c.tipo);
    t.setDiasDeProtesto(c.dias);
    r = remessa(c400);
    EXPECT_EQ(col(r[1], 157, 160) + "|" + col(r[1], 392, 393), c.instrucoes + "|" + c.campoDias) << c.caso;
  }

  // Negativation: its own record after the fine record, numbered like every record.
  lista().Clear();
  TZAZiTitulo& n = titulo(0);
  // Instruction 88 makes the days count for negativation: they go to columns 392 and 393, and a
  // further record 508 names the agency 10. It comes after the fine record and before the trailer,
  // so the trailer moves to number 5.
  n.Instrucao1 = "88";
  n.setDiasDeProtesto(15);
  n.OrgaoNegativador = "10";
  r = remessa(c400);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(col(r[1], 157, 160) + col(r[1], 392, 393), "880015");
  EXPECT_EQ(col(r[3], 1, 5) + col(r[3], 6, 394), "50810" + std::string(389, ' '));
  EXPECT_EQ(col(r[3], 395, 400), "000004");
  EXPECT_EQ(col(r[4], 395, 400), "000005");

  n.Instrucao1 = "09";
  n.Instrucao2 = "09";
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "A Instrução1 não pode ser igual a Instrução2.");
}

// With seven digits the agreement no longer fits its six columns in the header, which then hold
// zeros, and it moves to columns 130 to 136. The detail becomes type 7 and carries the 17-digit
// number without a check digit; the guarantor adds an A in column 88.
TEST_F(BancoBrasil, Cnab400SevenDigitAgreement) {
  cedente().Convenio = "4827316";
  TZAZiTitulo& t = titulo(0);
  t.TipoPagamento = tpAceita_Qualquer_Valor;
  t.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t.Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Avalista de Produtos";
  t.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  std::vector<std::string> r = remessa(c400);
  EXPECT_EQ(col(r[0], 41, 46) + col(r[0], 130, 136), "000000" "4827316");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 1), "7");
  EXPECT_EQ(col(d, 32, 38), "4827316");
  EXPECT_EQ(col(d, 64, 101), "48273160000000093" "0000" "   " "A" "   " "019" "0000000");
  EXPECT_EQ(col(d, 352, 391), spaceFill("DISTRIBUIDORA AVALIST CNPJ11.444.777/0001-61", 40));
  EXPECT_EQ(col(d, 394, 394), "S");
}

TEST_F(BancoBrasil, Cnab240ReturnReadsSegmentsAndReasons) {
  boleto.LayoutRemessa = c240;
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  // The reason field is text in this layout: A317 splits into A3 and 17, and the first is kept and
  // described although it is no number. The CNAB 400 reader tested below refuses letters.
  recusado.motivos = "A317";
  DadosRetorno pago;
  pago.nossoNumero = "94";
  pago.seuNumero = "DUP-NF2";
  pago.documento = "NF2";
  pago.juros = "1.20";
  pago.pago = "1235.76";
  pago.recebido = "1232.26";
  // The three amounts of the settled title fit together: 1234.56 plus 1.20 interest is the 1235.76
  // paid, and less the 3.50 charge it is the 1232.26 received. A reader that mixed up two of the
  // columns would show it.
  std::vector<std::string> l = retornoDoBanco(banco, c240, {recusado, pago});
  // A segment U before any T belongs to no title: the file is refused.
  l.insert(l.begin() + 2, LinhaRetorno(240).num(1, 3, "001").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "U"));
  EXPECT_EQ(ler(numerado(l)),
            "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o segmento T do seu título");
  EXPECT_EQ(lista().Count(), 0);
  l.erase(l.begin() + 2);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(a.MotivoRejeicaoComando, (TStringList{"A3", "17"}));
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando,
            (TStringList{"Rejeição da alteração dos dados do Sacador/avalista",
                         "17-Data de vencimento anterior a data de emissao"}));
  EXPECT_EQ(a.OcorrenciaOriginal.Descricao(), "03 – Entrada Rejeitada");
  TZAZiTitulo& b = lido(1);
  EXPECT_EQ(b.NossoNumero(), "0000094");
  // The portfolio comes back as 07 and not 17, in line with the 7 that segment P sends for
  // portfolio 17. The portfolio of a returned title is thus not directly comparable with that of
  // the title sent.
  EXPECT_EQ(b.Carteira(), "07");
  EXPECT_EQ(b.SeuNumero, "DUP-NF2");
  EXPECT_EQ(b.NumeroDocumento, "NF2");
  EXPECT_EQ(b.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(b.ValorDocumento(), reais("1234.56"));
  EXPECT_EQ(b.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(b.CodigoLiquidacao, "06");
  EXPECT_DOUBLE_EQ(b.ValorMoraJuros, 1.20);
  EXPECT_EQ(b.ValorPago, reais("1235.76"));
  EXPECT_EQ(b.ValorRecebido, reais("1232.26"));
  EXPECT_EQ(b.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(b.DataCredito, dia(17, 3, 2026));

  // Under a 6-digit agreement the 17-digit nosso numero of column 38 is read whole.
  cedente().Convenio = "482731";
  DadosRetorno longo;
  longo.nossoNumero = "48273100000000123";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {longo})), "");
  EXPECT_EQ(lido(0).NossoNumero(), "48273100000000123");
}

// Compares agency, account and both check digits of the file with the beneficiary. The comparison
// covers the header and the segments T, and one mismatch refuses the file as a whole, even if an
// earlier title was read without trouble.
TEST_F(BancoBrasil, Cnab240ReturnOfAnotherAccountIsRefused) {
  std::vector<std::string> l = retornoDoBanco(banco, c240, 2);
  std::string t = l[4];
  t.replace(23, 12, "000000099999");  // the second segment T names account 99999
  l[4] = t;
  EXPECT_EQ(ler(l).rfind("Erro na linha 5 do arquivo de retorno: Agencia: 00372 \\ Conta: 000000099999", 0), 0u)
      << ler(l);
  EXPECT_EQ(lista().Count(), 0) << "no title of the file is handed on";

  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000000099999");
  EXPECT_EQ(ler(l), "Agencia: 00372 \\ Conta: 000000099999 do arquivo não correspondem aos dados do Cedente!")
      << "the header's account is compared too";
  // Only a check digit differs: the message names the file's digit.
  std::vector<std::string> digito = retornoDoBanco(banco, c240, 1);
  // Index 57 is column 58, the agency digit, and index 70 is column 71, the account digit. The
  // message adds a digit just to the number whose digit differs, so 00372-3 appears in one case
  // and 000000070431-5 in the other.
  digito[0][57] = '3';
  EXPECT_EQ(ler(digito), "Agencia: 00372-3 \\ Conta: 000000070431 do arquivo não correspondem aos dados do Cedente!");
  digito = retornoDoBanco(banco, c240, 1);
  digito[0][70] = '5';
  EXPECT_EQ(ler(digito), "Agencia: 00372 \\ Conta: 000000070431-5 do arquivo não correspondem aos dados do Cedente!");
  // Here l still holds the header with account 99999 that was refused above. With LeCedenteRetorno
  // set it is accepted, and the account is stored with its twelve digits, zeros included, where
  // Ailos shortens it to eight.
  boleto.LeCedenteRetorno = true;
  EXPECT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "000000099999");
}

TEST_F(BancoBrasil, Cnab400ReturnBothAgreementForms) {
  DadosRetorno liquidado;
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.motivos = "33";
  DadosRetorno ilegivel = recusado;
  // An empty reason leaves two blanks in the file. They are read as code 0, kept as two blanks in
  // the title, and described by an empty text because the table has no such row.
  ilegivel.motivos = "";
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {liquidado, recusado, ilegivel})), "");
  ASSERT_EQ(lista().Count(), 3) << "the trailer is no title";
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.CodigoLiquidacao, "6") << "the shorter agreement's reader writes the code as a number";
  EXPECT_EQ(a.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
  EXPECT_EQ(a.NossoNumero(), "0000093");
  EXPECT_EQ(a.Carteira(), "17");
  EXPECT_EQ(a.ValorDocumento(), reais("1234.56"));
  EXPECT_EQ(a.ValorRecebido, reais("1234.56"));
  EXPECT_EQ(a.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, TStringList{"33-Nosso número já existente"});
  EXPECT_EQ(lido(2).MotivoRejeicaoComando, TStringList{"  "}) << "an unreadable reason reads as 0";
  EXPECT_EQ(lido(2).DescricaoMotivoRejeicaoComando, TStringList{""});
  // The shorter agreement's reason is numeric: letters in it refuse the whole file.
  DadosRetorno letras = recusado;
  letras.motivos = "X1";
  const std::string msg = ler(retornoDoBanco(banco, c400, {liquidado, letras}));
  EXPECT_NE(msg.find("linha 3"), std::string::npos) << msg;
  EXPECT_NE(msg.find("colunas 81 a 82"), std::string::npos) << msg;
  EXPECT_NE(msg.find("motivo da recusa"), std::string::npos) << msg;
  EXPECT_EQ(lista().Count(), 0) << "no title of a refused file";

  // Seven-digit agreement: detail type 7, the code as written and the characteristic.
  cedente().Convenio = "4827316";
  std::vector<std::string> l = retornoDoBanco(banco, c400, 0);
  l.insert(l.begin() + 1,
           LinhaRetorno(400)
               .num(1, 1, "7").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "372").alfa(22, 22, "8")
               .num(23, 30, "70431").alfa(31, 31, "2").num(32, 38, "4827316").alfa(39, 63, "DUP-NF7")
               .num(64, 80, "48273160000000093").num(81, 81, "4").alfa(87, 88, "  ").num(107, 108, "17")
               .num(109, 110, "06").num(111, 116, "160326").alfa(117, 126, "NF7").num(147, 152, "150326")
               .valor(153, 165, "50.00").valor(254, 266, "50.00").num(395, 400, 2));
  l.back().replace(394, 6, "000003");
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 1);
  // This reader keeps the code as 06, where the shorter agreement gave 6. It removes the seven
  // agreement digits from the 17-digit number and leaves 0000000093, and the 4 in column 81 makes
  // the title a discounted one.
  EXPECT_EQ(lido(0).CodigoLiquidacao, "06");
  EXPECT_EQ(lido(0).CaracTitulo, tcDescontada);
  EXPECT_EQ(lido(0).NossoNumero(), "0000000093");
  EXPECT_EQ(lido(0).SeuNumero, "DUP-NF7");
}

// Goes through the lookups in both directions, some on the layout object and some through the
// bank. The selected layout changes the meaning of a code: 23 is the entry at the notary in CNAB
// 240 and the forwarding to it in CNAB 400, and 5 differs likewise.
TEST_F(BancoBrasil, CodeTables) {
  boleto.LayoutRemessa = c240;
  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(layout().CodOcorrenciaToTipo(23), toRetornoEntradaEmCartorio);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(5), toRetornoTransferenciaCarteiraBaixa);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02") << "a type without a code reads as the entry";
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02 – Entrada confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), "02");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 106), "Código do Convenente Inválido ou Encerrado");
  // Three answers exist for a reason without its own row: an empty text under a rejected
  // registration, or a text built from the two-digit code, as "05 - Outros Motivos" under a
  // requested write-off and "07 - Outros Motivos" under a stopped protest in CNAB 400.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 70), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), "15-Título Excluído");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 5), "05 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 3), "03-No proprio banco");
  EXPECT_EQ(layout().CodOcorrenciaToTipoRemessa(40), toRemessaAlterarModalidade);

  boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(23), toRetornoEncaminhadoACartorio);
  EXPECT_EQ(layout().CodOcorrenciaToTipo(5), toRetornoLiquidadoSemRegistro);
  // Takes codes to a type and back, which fails if two of them share a type or if a type falls
  // through to the default 02. The comparison is with two digits, as the bank writes them.
  for (int codigo : {17, 21, 22, 46})
    EXPECT_EQ(b.TipoOcorrenciaToCod(layout().CodOcorrenciaToTipo(codigo)), doisDigitos(codigo))
        << "code " << codigo << " maps back to itself";
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoNomeSacadoAlterado), "21");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoTituloPagoEmCheque), "46-Título pago com cheque, aguardando compensação");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 99), "99-Outros motivos");
  // This text has an en dash after the code where its neighbour 99 has a hyphen, so a search for
  // "77-" would not find it.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 77),
            "77–Titulo vencido transferido para a conta 1 – Carteira vinculada");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoProtestoSustado, 7), "07 - Outros Motivos");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// Banco Mercantil (389): nosso numero and bar code, CNAB 400 remittance, returns
// through the template readers, code tables.
#include "finance/bankslips/banks/mercantil/mercantil.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Checks one bank's layout from the single digit up to whole files. Titles set on the fixture's
// boleto go through the layout into a CNAB 400 remittance, whose columns are compared; returns are
// built in both layouts, read back and must give the same titles. The code tables are checked in
// both directions, with the fallbacks for codes and types they lack.
struct Mercantil : BancoTeste {
  Mercantil() : BancoTeste(cobBancoMercantil, "mercantil") {}
  // Gives the tests the members that only this class has; the cast throws std::bad_cast if another
  // layout was loaded.
  TZAZiBancoMercantil& mercantil() { return dynamic_cast<TZAZiBancoMercantil&>(layout()); }
};

TEST_F(Mercantil, NossoNumeroDigitPrintedFieldsAndFreeField) {
  TZAZiTitulo& t = titulo(0);  // agency 0123, modality 22, portfolio 06, nosso numero 000123
  // The digit is modulo 11 over agency, modality, portfolio and nosso numero, 01232206000123, with
  // weights 2 to 9 from the right, starting over after 9. The sum is 102, the remainder 3, and 11
  // - 3 gives 8.
  EXPECT_EQ(mercantil().CalcularDigitoVerificador(t), "8");
  EXPECT_EQ(mercantil().MontarNossoNumeroCompleto(t), "012322060001238");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "22060001238");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0123-4/1234567");
  const std::string codigo = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(codigo.size(), 44u);
  EXPECT_EQ(codigo.substr(0, 4), "3899");
  // The free field is the 15-digit complete nosso numero, then 123456700, then one digit that
  // tells whether the title has a discount.
  EXPECT_EQ(codigo.substr(19), "0123220600012381234567002") << "no discount: 2";
  t.ValorDesconto = reais("5.00");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(43), "0") << "a discount: 0";

  // Changing 123 to 127 raises the sum from 102 to 110, a multiple of 11. Then 11 - 0 would have
  // two digits, so the digit is 0.
  t.setNossoNumero("127");
  EXPECT_EQ(mercantil().CalcularDigitoVerificador(t), "0") << "remainder 0";

  // A modality that is empty or not two characters long gives the default 22, which keeps the
  // complete nosso numero at 15 digits. The 31 set after the loop is used as it stands.
  for (const char* m : {"", "3", "123", " 22 "}) {
    cedente().Modalidade = m;
    EXPECT_EQ(mercantil().Modalidade(), "22") << '"' << m << '"';
  }
  cedente().Modalidade = "31";
  EXPECT_EQ(mercantil().MontarNossoNumeroCompleto(t).substr(4, 2), "31");
}

TEST_F(Mercantil, Cnab400HeaderDetailAndTrailer) {
  TZAZiTitulo& a = titulo(0);
  a.PercentualMulta = 2;
  a.Instrucao1 = "9";
  a.Instrucao2 = "06";
  a.ValorMoraJuros = 0.41;
  a.Aceite = atSim;
  a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Exemplo";
  TZAZiTitulo& b = titulo(1);
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  b.DataDesconto = dia(10, 4, 2026);
  b.ValorDesconto = reais("12.34");
  b.Sacado.CEP = "13010";
  const std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 4u);

  const std::string& h = r[0];
  EXPECT_EQ(col(h, 1, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(col(h, 27, 46), "0123" "011222333000181" " ");
  EXPECT_EQ(col(h, 47, 100), espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "389BANCO MERCANTIL140326");
  EXPECT_EQ(col(h, 382, 400), "01600   " "00057" "000001");

  const std::string& d = r[1];
  // The 2% fine is written as 200 with two implied places. The test sets no fine date, and the one
  // written is the day after the due date.
  EXPECT_EQ(col(d, 1, 28), "1" "092" "0000000000200" + formatDate(addDays(a.Vencimento(), 1), "ddmmyy") + "     ");
  // The title's own number is filled with zeros on the left: 18 of them and the 7 characters of
  // DUP-NF1 make the 25 columns.
  EXPECT_EQ(col(d, 29, 82), "001234567" + std::string(25 - 7, '0') + "DUP-NF1" "012322060001238" "     ");
  // The expected amount is built from the title itself, as cents with zeros put in front up to 10
  // digits, so it follows the fixture's value.
  EXPECT_EQ(col(d, 83, 110), "011222333000181" + centsText(a.ValorDocumento()).insert(0, 10 - centsText(a.ValorDocumento()).size(), '0') + "1" "01");
  // The one-digit instruction 9 gets a leading zero, since each instruction has two columns.
  EXPECT_EQ(col(d, 140, 160), "389" "00000" "01" "S" + formatDate(a.DataDocumento, "ddmmyy") + "09" "06");
  EXPECT_EQ(col(d, 161, 179), "0000000000041" "000000");
  EXPECT_EQ(col(d, 193, 220), std::string(26, '0') + "02");
  EXPECT_EQ(col(d, 221, 234), "11444777000161");
  EXPECT_EQ(col(d, 327, 334), "01310100") << "the CEP's digits";
  EXPECT_EQ(col(d, 352, 400), espacos("AVALISTA EXEMPLO", 30) + std::string(12, ' ') + "1" "000002");

  const std::string& e = r[2];
  EXPECT_EQ(col(e, 2, 17), "000" + std::string(13, '0')) << "no fine";
  EXPECT_EQ(col(e, 109, 110), "02");
  EXPECT_EQ(col(e, 174, 192), "100426" "0000000001234");
  // This payer is a person, kind 01, where the first title's company has 02 before its CNPJ.
  EXPECT_EQ(col(e, 219, 220), "01");
  EXPECT_EQ(col(e, 327, 334), "13010000") << "a five-digit CEP is filled with zeros on the right";
  // The trailer is 9, 393 blanks and the record's own number, 400 columns in all; 4 is also the
  // count of records.
  EXPECT_EQ(r[3], "9" + std::string(393, ' ') + "000004");
}

TEST_F(Mercantil, NoCnab240Remittance) {
  // A title is present, so the refusal comes from the layout and not from an empty list.
  titulo(0);
  boleto.LayoutRemessa = c240;
  std::ostringstream out;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "O layout do banco Banco Mercantil não gera arquivos de remessa CNAB 240.");
}

TEST_F(Mercantil, ReturnsThroughTheTemplateReaders) {
  DadosRetorno pago;
  pago.ocorrencia = 6;
  pago.nossoNumero = "123";
  pago.juros = "1.25";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.nossoNumero = "124";
  recusado.pago = recusado.recebido = "0";
  // The same two titles must read alike in both layouts. The second pass also shows that a reading
  // replaces the list: the count stays 2 instead of growing to 4.
  for (TZAZiLayoutRemessa layout : {c400, c240}) {
    ASSERT_EQ(ler(retornoDoBanco(banco, layout, {pago, recusado})), "") << (layout == c240 ? 240 : 400);
    ASSERT_EQ(lista().Count(), 2);
    const TZAZiTitulo& t = lido(0);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo), "06-Liquidado");
    EXPECT_EQ(t.NossoNumero(), "000123");
    EXPECT_EQ(t.SeuNumero, "DUP-NF1");
    EXPECT_EQ(t.NumeroDocumento, "NF1");
    EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
    EXPECT_EQ(t.ValorMoraJuros, 1.25);
    EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
    EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
    EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), "03-Entrada rejeitada");
  }
}

TEST_F(Mercantil, CodeTables) {
  TZAZiBancoClass& l = layout();
  const struct {
    int codigo;
    TZAZiTipoOcorrencia tipo;
    const char* descricao;
  } casos[] = {
      {2, toRetornoRegistroConfirmado, "02-Entrada confirmada"},
      {16, toRetornoChequePendenteCompensacao, "16-Liquidado com cheque a compensar"},
      {24, toRetornoLiquidadoPorConta, "24-Liquidado pelo Banco Correspondente"},
      {85, toRetornoBaixaPorProtesto, "85-Baixa de título protestado"},
  };
  // Each row must survive the way there and back: code to type, type to description, and type to
  // the code that opens the description.
  for (const auto& c : casos) {
    EXPECT_EQ(l.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    EXPECT_EQ(l.TipoOcorrenciaToCod(c.tipo), std::string(c.descricao).substr(0, 2));
  }
  EXPECT_EQ(l.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias) << "a code the table lacks reads as unknown";
  EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "00-");
  // A type the table lacks has an empty code but the description 00-, so the two methods differ in
  // how they report it.
  EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloEmSer), "");
  EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), "00-");
  EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(2), toRemessaBaixar);
  EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(90), toRemessaOutrasAlteracoes);
  EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(8), toRemessaRegistrar) << "08 is written, not read back";
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

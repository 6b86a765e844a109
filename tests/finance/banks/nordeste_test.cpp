// Banco do Nordeste (004): nosso numero and bar code, the CNAB 400 remittance, the
// CNAB 400 return with its rejections flagged by column, CNAB 240 through the
// template reader, code tables.
#include <tuple>

#include "finance/bankslips/banks/nordeste/nordeste.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Checks a layout that writes CNAB 400 only but reads both formats. Titles on the fixture's boleto
// are written and compared by column; returns are built as lines, altered in place and read again,
// which shows what the reader takes from the file and what it leaves alone. The boleto keeps its
// options, archive date and beneficiary between readings, so the steps inside a test depend on
// their order.
struct Nordeste : BancoTeste {
  Nordeste() : BancoTeste(cobBancoDoNordeste, "nordeste") {}
};

TEST_F(Nordeste, NossoNumeroDigitFreeFieldAndPrintedFields) {
  TZAZiTitulo& t = titulo(0);  // nosso numero 0048214, portfolio 01
  // Modulo 11 with weights from 2 upwards, from the right: for 0048214 that is 8 + 3 + 8 + 40 + 24
  // = 83, remainder 6, and 11 - 6 gives 5.
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "5");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "0048214-5");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "2958 / 0073614-3");
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "21");
  const std::string codigo = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(codigo.size(), 44u);
  EXPECT_EQ(codigo.substr(0, 4), "0049");
  // Agency 2958, account 0073614 and its digit 3, nosso numero 0048214 and its digit 5, operation
  // type 21 and three zeros. The 21 stands for portfolio 01, as in the printed field.
  EXPECT_EQ(codigo.substr(19), "2958007361430048214521000");
  cedente().ContaDigito.clear();
  // The zero holds the digit's place; without it everything after the account would move one
  // position and the field would have 24.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19, 12), "295800736140") << "no account digit: 0";

  EXPECT_EQ(TZAZiBancoNordeste::CarteiraToTipoOperacao("I"), "51");
  EXPECT_EQ(TZAZiBancoNordeste::CarteiraToTipoOperacao("03"), "03");
  EXPECT_EQ(TZAZiBancoNordeste::CarteiraToTipoOperacao("06"), "31");
  t.setNossoNumero("9");  // 0000009: 9 x 2 = 18, remainder 7, digit 4
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "4");
  // Remainder 1 would give 11 - 1 = 10, which does not fit one column, so the digit is 0.
  t.setNossoNumero("6");  // 12, remainder 1: digit 0
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "0");
}

TEST_F(Nordeste, Cnab400HeaderDetailAndTrailer) {
  TZAZiTitulo& a = titulo(0);
  a.setValorDocumento(reais("400.00"));
  a.PercentualMulta = 10;
  // PercentualMulta now holds an amount, 10.00, not a percentage. The record has room for whole
  // percents only, so the writer divides by the document's value and drops the decimals.
  a.MultaValorFixo = true;
  a.Instrucao1 = "6";
  a.Mensagem = {"Primeira linha", "Segunda", "Terceira"};
  TZAZiTitulo& b = titulo(1);
  b.PercentualMulta = 2.9;
  b.setDiasDeProtesto(5);
  cedente().ResponEmissao = tbCliEmite;
  const std::vector<std::string> r = remessa(c400);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(col(r[0], 1, 46), "01REMESSA01COBRANCA       2958" "00" "0073614" "3      ");
  EXPECT_EQ(col(r[0], 77, 100), "004B. DO NORDESTE 140326");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 33), std::string("1") + std::string(16, ' ') + "2958" "00" "0073614" "3" "02")
      << "a fine of 10.00 on 400.00 is 2.5%, written 02";
  EXPECT_EQ(col(d, 63, 70), "00482145");
  EXPECT_EQ(col(d, 108, 110), "4" "01") << "simple collection, the customer issues";
  EXPECT_EQ(col(d, 157, 160), "0600");
  EXPECT_EQ(col(d, 315, 351), spaceFill("SALA 2", 12) + "01310100" + espacos("S\xE3O PAULO", 15) + "SP")
      << "a CEP typed with its hyphen goes as its 8 digits, not cut to 01310-10";
  // Only the first of the three messages is written. Where no protest days were set the two
  // columns hold 99; the second title, with 5 days, has 05.
  EXPECT_EQ(col(d, 352, 400), espacos("PRIMEIRA LINHA", 40) + "99" "0" "000002");
  EXPECT_EQ(col(r[2], 32, 33), "02") << "2.9% truncated";
  EXPECT_EQ(col(r[2], 157, 160), "0000");
  EXPECT_EQ(col(r[2], 392, 393), "05");
  EXPECT_EQ(r[3], "9" + std::string(393, ' ') + "000004");

  // The same title is written again with each occurrence, and the code is read from columns 109
  // and 110. The last type has no code of its own here and gives 01, the code of a registration.
  for (const auto& [tipo, codigo] : {std::pair{toRemessaCancelarInstrucaoProtestoBaixa, "18"},
                                     std::pair{toRemessaCancelarInstrucaoProtesto, "19"},
                                     std::pair{toRemessaOutrasOcorrencias, "31"},
                                     std::pair{toRemessaAlterarOutrosDados, "01"}}) {
    a.OcorrenciaOriginal.Tipo = tipo;
    EXPECT_EQ(col(remessa(c400)[1], 109, 110), codigo);
  }
  // Three digits do not fit the two protest columns, and the remittance fails instead of cutting
  // or shifting them.
  b.setDiasDeProtesto(120);
  EXPECT_NE(mensagemDe([&] { remessa(c400); }).find("DiasDeProtesto"), std::string::npos);
  // Going back to 5 days removes the first error, so the next message can only come from the
  // species.
  b.setDiasDeProtesto(5);
  b.EspecieDoc = "ME";
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }), "Espécie de documento informada incorretamente!");
  // The second title still has its refused species, yet the message is about the layout: that
  // check comes before the titles are looked at.
  boleto.LayoutRemessa = c240;
  std::ostringstream out;
  EXPECT_EQ(mensagemDe([&] { boleto.GerarRemessaStream(1, out); }),
            "O layout do banco Banco do Nordeste não gera arquivos de remessa CNAB 240.");
}

TEST_F(Nordeste, Cnab400ReturnRejectionsByColumn) {
  DadosRetorno recusado;
  recusado.ocorrencia = 51;
  // One character for each column from 280 to 320. A 1 flags a rejection whose number is the
  // column less 279, so index 40 is column 320 and reason 41.
  recusado.motivos = std::string(41, '0');
  recusado.motivos[0] = '1';   // column 280
  recusado.motivos[2] = '1';   // column 282, a reason whose text is not shipped
  recusado.motivos[40] = '1';  // column 320
  DadosRetorno pago;
  pago.ocorrencia = 6;
  pago.nossoNumero = "94";
  // Sixteen zeros end at column 295. A paid detail also has a credit date, whose digits would turn
  // into false reasons if they were read as flags.
  pago.motivos = std::string(16, '0');
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {recusado, pago})), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(lido(0).OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando,
            (TStringList{"01-Falta valor do IOC.", "03-", "41-Dígito Nosso Número com Erro."}));
  // The flagged reasons arrive as texts only; no codes are stored beside them.
  EXPECT_TRUE(lido(0).MotivoRejeicaoComando.empty());
  EXPECT_EQ(lido(0).NossoNumero(), "0000093");
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(1).DataCredito, dia(17, 3, 2026));
  EXPECT_TRUE(lido(1).DescricaoMotivoRejeicaoComando.empty()) << "the credit date is no flag";
  EXPECT_EQ(lido(1).ValorRecebido, reais("1231.06"));
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  EXPECT_NE(cedente().Nome, "Metalúrgica Exemplo Ltda") << "the file's beneficiary, though every check passed";

  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago});
  // Offset 94 is column 95, where the header's date begins. DataArquivo is set beforehand to a
  // date the file does not contain, so an overwrite would show.
  l[0].replace(94, 6, "000000");
  boleto.DataArquivo = dia(1, 1, 2026);
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(boleto.DataArquivo, dia(1, 1, 2026)) << "a header without date leaves it";
  // Offset 32 is column 33, the start of the 7-digit account; one digit of difference is enough
  // for the file to be refused.
  l[0].replace(32, 7, "0073615");
  EXPECT_NE(ler(l).find("não correspondem aos dados do Cedente"), std::string::npos) << ler(l);
  // The title from the reading before is gone too, so a refused file leaves no titles behind.
  EXPECT_EQ(lista().Count(), 0);
  // Asked to, the reader takes the file's beneficiary without comparing it.
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(lista().Count(), 1);
  // Compared as a number, so zeros in front of the account do not matter.
  EXPECT_EQ(toIntOr(cedente().Conta(), 0), 73615);
  EXPECT_NE(cedente().Nome, "Metalúrgica Exemplo Ltda");
  // The kind of inscription: 1 and 11 a person, 2 and 14 a company, any other
  // leaves the beneficiary's as it was.
  for (const auto& [tipo, antes, depois] : {std::tuple{"01", pJuridica, pFisica}, std::tuple{"11", pJuridica, pFisica},
                                            std::tuple{"02", pFisica, pJuridica}, std::tuple{"14", pFisica, pJuridica},
                                            std::tuple{"03", pFisica, pFisica}, std::tuple{"03", pJuridica, pJuridica}}) {
    // Columns 2 and 3 of the detail hold the kind. The beneficiary's is set before each reading;
    // 03 is tried from both kinds, because one alone could not tell an untouched value from a
    // default.
    l[1].replace(1, 2, tipo);
    cedente().TipoInscricao = antes;
    ASSERT_EQ(ler(l), "") << tipo;
    EXPECT_EQ(cedente().TipoInscricao, depois) << tipo;
  }
}

TEST_F(Nordeste, Cnab240ThroughTheTemplateReaderAndCodeTables) {
  DadosRetorno pago;
  pago.motivos = "15";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago})), "");
  ASSERT_EQ(lista().Count(), 1);
  EXPECT_EQ(lido(0).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando, TStringList{"15-Titulo pago com cheque"}) << "HSBC's reasons";
  TZAZiBancoClass& b = layout();
  EXPECT_EQ(b.CodOcorrenciaToTipo(9), toRetornoBaixaSimples);
  EXPECT_EQ(b.CodOcorrenciaToTipo(51), toRetornoRegistroRecusado);
  // Code 3 is not in this bank's table and reads as an unknown occurrence; rejections come as code
  // 51.
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoOutrasOcorrencias);
  // The same rule of column less 279 holds beyond the columns tested above: 356 gives 77 and 355
  // gives 76.
  EXPECT_EQ(TZAZiBancoNordeste::MotivoRejeicaoColuna(356), "77-Dias vencidos superior ao prazo de devolução.");
  EXPECT_EQ(TZAZiBancoNordeste::MotivoRejeicaoColuna(355), "76-") << "a listed reason, not an outside one";
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

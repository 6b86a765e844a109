// Caixa: modality and nosso numero, beneficiary digit and bar code, CNAB 400 and
// 240 remittances, both return readers and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/caixa/caixa.h"

namespace orvane::finance::bankslips::testing {
namespace {

// caixa() gives access to the methods that only this layout has; the cast throws std::bad_cast if
// another bank's layout is installed.
struct Caixa : BancoTeste {
  Caixa() : BancoTeste(cobCaixaEconomica, "caixa") {}
  RAVIrOdiziZurerered& caixa() { return dynamic_cast<RAVIrOdiziZurerered&>(layout()); }
};

TEST_F(Caixa, NossoNumeroBeneficiaryAndBarCode) {
  TZAZiTitulo& t = titulo(0);  // portfolio SR distributed by the beneficiary, nosso numero 4567
  t.setVencimento(dia(15, 5, 2024));
  t.setValorDocumento(reais("250.00"));
  // The first digit is the portfolio, 2 for SR and 1 for RG, and the second is who distributes the
  // slip, 4 for the beneficiary and 1 for the bank. Fifteen digits of number follow. The check
  // digit is modulo 11 with weights 2 to 9 from the right: the sum is 112, and 1120 mod 11 is 9.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "24000000000004567-9");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0871/654321-9");
  // After the 19 leading digits come the code 654321 with its digit 9, then 000, 2, 000, 4,
  // 000004567 and a check digit of these 24. The nosso numero is thus split in groups of three,
  // with the portfolio and distribution digits between them. The factor 9717 stands for
  // 15/05/2024.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "10493971700000250006543219000200040000045677");
  EXPECT_EQ(boleto.Banco().LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");

  t.CarteiraEnvio = tceBanco;
  t.setCarteira("RG");
  // This is the 17-digit form without the check digit, the one the remittance records carry.
  EXPECT_EQ(caixa().DefineNossoNumeroCompleto(t), "11000000000004567");
  // The setter accepts an unknown portfolio; it is refused only when something has to be built
  // from it.
  t.setCarteira("CR");
  EXPECT_EQ(mensagemDe([&] { boleto.Banco().MontarCodigoBarras(t); }), "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
}

// A layout on file version 7, whose beneficiary code has seven digits.
class CaixaVersao7 : public RAVIrOdiziZurerered {
 public:
  // The version is a protected member, so the test needs a derived class to change it; the rest of
  // the layout stays as it is.
  explicit CaixaVersao7(TZAZiBanco& owner) : RAVIrOdiziZurerered(owner) { fpLayoutVersaoArquivo = 7; }
};

TEST_F(Caixa, CheckDigitRemaindersAndBeneficiaryCodeForms) {
  TZAZiTitulo& t = titulo(0);  // portfolio SR distributed by the beneficiary
  // Remainders 0 (nosso numero 2) and 10 (nosso numero 8) both give the digit 0.
  for (const char* nn : {"2", "8"}) {
    // With prefix 24 the number 2 gives the sum 44 and 8 gives 56. Ten times these leaves 0 and 10
    // modulo 11, and neither may be printed as two digits.
    t.setNossoNumero(nn);
    EXPECT_EQ(layout().CalcularDigitoVerificador(t), "0") << nn;
  }
  t.setNossoNumero("4567");
  // The printed code keeps the code as stored; its digit is of the zero-filled code.
  cedente().CodigoCedente = "54321";
  // The weights run from the right, so the filled code 054321 sums to 70, and 700 mod 11 is 7.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0871/54321-7");

  cedente().CodigoCedente = "1234567";
  boleto.Banco().InstalarLayout(std::make_unique<CaixaVersao7>(boleto.Banco()));
  // substr(19) skips bank, currency, check digit, factor and value. The field is seven digits
  // wide: a six-digit code shares it with a check digit, a seven-digit one takes it all. The last
  // digit changes from 7 to 4 because it covers this field as well.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19), "1234567000200040000045674")
      << "a seven-digit code fills the beneficiary field without a check digit";
}

TEST_F(Caixa, Cnab400DetailMessageAndTrailer) {
  TZAZiTitulo& t0 = titulo(0);
  t0.setValorDocumento(reais("250.00"));
  t0.PercentualMulta = 2;
  t0.ValorMoraJuros = 0.08;
  t0.CodigoMoraJuros = cjValorDia;
  t0.DataMoraJuros = dia(16, 4, 2026);
  t0.ValorDesconto = reais("5.00");
  t0.DataDesconto = dia(31, 12, 1999);
  // Seven lines are given on purpose, one more than the message record has room for.
  t0.Mensagem = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "Linha 6", "Linha 7"};
  TZAZiTitulo& t1 = titulo(1);
  t1.setCarteira("RG");
  t1.CarteiraEnvio = tceBanco;
  t1.setDataProtesto(addDays(t1.Vencimento(), 10));

  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 5u) << "header, 1 and 2, 1, trailer";
  // The \xFA is a lower-case accented letter and stays as it is. Upper-casing it by a locale would
  // change a byte the expected header keeps.
  EXPECT_EQ(col(r[0], 1, 103), "01REMESSA01COBRANCA       0871654321 " + std::string(9, ' ') +
                                   espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "104" +
                                   spaceFill("C ECON FEDERAL", 15) + "140326" "   ")
      << "only a-z are upper-cased";
  // The file number given to remessa() is in 390-394 and the record number in 395-400.
  EXPECT_EQ(col(r[0], 390, 400), "00057" "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 84), "10211222333000181" "0871654321" "20" "00" + spaceFill("DUP-NF1", 25) + "24" +
                               "000000000004567" "   " "1" "160426" "1");
  EXPECT_EQ(col(d, 107, 160), "01" "01" + spaceFill("NF1", 10) + "150426" "0000000025000" "104" "00000" "01" "N"
                              "010326" "02" "00");
  // The date is replaced by 777777, but the discount of 5.00 is still sent.
  EXPECT_EQ(col(d, 161, 192), "0000000000008" "777777" "0000000000500") << "a discount date before 2000";
  EXPECT_EQ(col(d, 275, 314), spaceFill("RUA DAS FLORES, 100 SALA 2", 40));
  // The fine goes as an amount in cents, here 5.00, and not as a percentage. The date comes from
  // DataMoraJuros.
  EXPECT_EQ(col(d, 352, 400), "160426" "0000000500" + std::string(22, ' ') + "00" "99" "1" "000002")
      << "2% of 250.00; the mora date stands for the fine's; no protest or write-off: 99 days";
  // As the file is written the layout stores the instruction on the title: 02 without a protest,
  // the same code seen in columns 157-158.
  EXPECT_EQ(lista()[0].Instrucao1, "02");
  const std::string& m = r[2];
  // The message record repeats the beneficiary and the 17-digit nosso numero of the detail before
  // it, then holds six lines of 40 characters from column 143.
  EXPECT_EQ(col(m, 1, 73), "20211222333000181" "0871" "654321 " + std::string(28, ' ') + "24" "000000000004567");
  EXPECT_EQ(col(m, 143, 394), spaceFill("LINHA 1", 40) + spaceFill("LINHA 2", 40) + spaceFill("LINHA 3", 40) +
                                  spaceFill("LINHA 4", 40) + spaceFill("LINHA 5", 40) + spaceFill("LINHA 6", 40) +
                                  std::string(12, ' '))
      << "six lines at most";
  // A message record takes a number of its own, so the second title's detail is record 4 and the
  // trailer 5. A title without messages adds one record only.
  EXPECT_EQ(col(m, 395, 400), "000003");
  const std::string& p = r[3];
  // When the bank distributes the slip the number goes as fifteen zeros after the prefix 11,
  // whatever number the title has.
  EXPECT_EQ(col(p, 57, 73), "11" + std::string(15, '0')) << "RG distributed by the bank";
  // A protest goes as instruction 01, with its ten days in 392-393, where a title without protest
  // has 99.
  EXPECT_EQ(col(p, 157, 160) + col(p, 392, 393), "0100" "10");
  EXPECT_EQ(col(r[4], 1, 1) + col(r[4], 395, 400), "9000005");

  // A fixed fine is sent as its own amount, not as a share of the document's value.
  lista()[0].MultaValorFixo = true;
  // With MultaValorFixo the same field is read as money, so 7.5 becomes 7.50 in cents. As a
  // percentage of 250.00 it would have been 18.75.
  lista()[0].PercentualMulta = 7.5;
  r = remessa(c400, 58);
  EXPECT_EQ(col(r[1], 352, 367), "160426" "0000000750");

  // The issuers the CNAB 400 record has no code for.
  for (const auto& [emissao, nome] : {std::pair{tbBancoReemite, "tbBancoReemite"},
                                      std::pair{tbBancoNaoReemite, "tbBancoNaoReemite"}}) {
    // The portfolios and species were accepted above, so the issuer alone is the cause of the
    // refusal.
    cedente().ResponEmissao = emissao;
    EXPECT_EQ(mensagemDe([&] { remessa(c400); }),
              std::string("Caixa Economica Federal não tem código de emissão do boleto (ResponEmissao) no CNAB 400 "
                          "para ") + nome);
  }
}

TEST_F(Caixa, Cnab240SegmentsCountsAndASecondFile) {
  titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  t1.Mensagem = {"Primeira", "Segunda", "Terceira"};
  t1.PercentualMulta = 2;
  t1.setDiasDeProtesto(5);
  std::vector<std::string> r = remessa(c240, 57);
  // Two headers, three segments for the first title, four for the second and two trailers. The
  // numbers after the letters show that the segment sequence runs on from title to title within
  // the batch.
  ASSERT_EQ(r.size(), 11u) << "headers, P1 Q2 R3, P4 Q5 R6 S7, trailers";
  const std::string& h = r[0];
  // The beneficiary field in 59-65 has seven positions; with layout version 050 a six-digit code
  // is followed by a 0 and not by its check digit.
  EXPECT_EQ(col(h, 1, 72), "10400000" + std::string(9, ' ') + "2" "11222333000181" + std::string(20, '0') + "00871" "0"
                           "6543210" "000000" "0");
  EXPECT_EQ(col(h, 164, 211), "050" "00000" + std::string(20, ' ') + spaceFill("REMESSA-PRODUCAO", 20));
  EXPECT_EQ(col(r[1], 1, 73), "10400011R0100030 2" "011222333000181" "6543210" + std::string(13, '0') + "00871" "0"
                              "654321" "0000000" "0");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "1040001300001P 01" "00871" "0" "6543210" "0000000000" "24" "000000000004567" "112" "20");
  EXPECT_EQ(col(p, 63, 118), spaceFill("NF1", 11) + "    " "15042026" "000000000123456" "00000" "0" "02" "N"
                             "01032026" "3");
  // From column 221: protest code 3 with 00 days, then write-off code 1. With a protest of five
  // days, as in the second title, the same columns hold 1, 05 and 2.
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "1" "000" "09" "0000000000" " ");
  EXPECT_EQ(col(r[3], 9, 17) + col(r[3], 154, 154) + col(r[3], 210, 212), "00002Q 01" "0" "   ");
  EXPECT_EQ(col(r[4], 9, 17), "00003R 01");
  EXPECT_EQ(col(r[5], 9, 14) + col(r[5], 221, 227), "00004P" "1" "05" "2" "000");
  const std::string& seg = r[7];
  EXPECT_EQ(col(seg, 9, 17) + col(seg, 66, 89), "00006R 01" "2" "16042026" "000000000000200");
  // Segment R has room for two message lines. The third is the reason for the extra segment S; a
  // title with two or fewer needs none, like the first one here, which has no messages.
  EXPECT_EQ(col(seg, 100, 229), spaceFill("Primeira", 40) + spaceFill("Segunda", 40) +
                                    spaceFill("financeiro@comercioacao.com.br", 50));
  const std::string& s = r[8];
  EXPECT_EQ(col(s, 9, 18) + col(s, 19, 218), "00007S 013" + spaceFill("Terceira", 200));
  // The batch counts nine records, its seven segments plus its own header and trailer, then two
  // titles and their total of 2470.12. The file trailer counts one batch and all eleven records.
  EXPECT_EQ(col(r[9], 1, 46), "10400015         000009000002" "00000000000247012");
  EXPECT_EQ(col(r[10], 18, 29), "000001" "000011");

  // A second file on the same layout starts again at 1 and 0.
  lista().Clear();
  titulo(0);
  r = remessa(c240, 58);
  EXPECT_EQ(col(r[2], 9, 13), "00001");
  // Three segments and the two batch records make 5, with one title of 1234.56. Counts or totals
  // left from the first file would show here.
  EXPECT_EQ(col(r[5], 18, 46), "000005" "000001" "00000000000123456");

  // A title the bank has not numbered yet.
  lista()[0].setNossoNumero("");
  r = remessa(c240, 59);
  // The prefix 24 is still sent; only the fifteen digits of the number are zero.
  EXPECT_EQ(col(r[2], 41, 57), "24" + std::string(15, '0'));

  // Species match ignoring case; interest without a mora code goes as 1; a protest
  // date on the due date is no protest; a test file says so in its header.
  TZAZiTitulo& t = lista()[0];
  t.EspecieDoc = "dm";
  t.ValorMoraJuros = 1.25;
  t.setDataProtesto(t.Vencimento());
  boleto.Homologacao = true;
  r = remessa(c240, 60);
  EXPECT_EQ(col(r[0], 192, 211), spaceFill("REMESSA-TESTE", 20));
  EXPECT_EQ(col(r[2], 107, 108) + col(r[2], 118, 118) + col(r[2], 127, 141), "02" "1" "000000000000125");
  // The protest date equals the due date, so the fields are the same as for a title without any
  // protest.
  EXPECT_EQ(col(r[2], 221, 227), "3" "00" "1" "000");
  boleto.Homologacao = false;

  // The two record layouts have different sets of issuers: this one is refused in CNAB 240, while
  // the CNAB 400 test refuses tbBancoReemite and tbBancoNaoReemite.
  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "Caixa Economica Federal não tem código de emissão do boleto (ResponEmissao) no CNAB 240 para "
            "tbBancoPreEmite");
}

TEST_F(Caixa, Cnab240ReturnSettlementReasonsAndVersion) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "4567";
  // The reasons are read in pairs: for a settlement 03 says where the title was paid and 01 how,
  // in cash.
  pago.motivos = "0301";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.nossoNumero = "4568";
  recusado.motivos = "08";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado});
  // Columns 97-99 of the first segment T hold the bank that received the payment. Zeros there are
  // read as 104.
  l[2].replace(96, 3, "000");
  // A segment W with a reason and one whose reason is unreadable.
  l.insert(l.end() - 2, LinhaRetorno(240).num(1, 3, "104").num(4, 7, "0001").num(8, 8, "3").num(9, 13, 5)
                            .alfa(14, 14, "W").num(16, 17, "03").alfa(29, 30, "48"));
  // Both segments go in before the two trailers, and numerado then renumbers the records to match
  // the longer file.
  l.insert(l.end() - 2, LinhaRetorno(240).num(1, 3, "104").num(4, 7, "0001").num(8, 8, "3").num(9, 13, 6)
                            .alfa(14, 14, "W").num(16, 17, "03").alfa(29, 30, "X?"));
  l = numerado(l);
  const std::string recusa = ler(l);
  // The unreadable segment stands just before the two trailers, so its line number, counted from
  // 1, is the size less 2. The message names its columns too.
  EXPECT_NE(recusa.find("linha " + std::to_string(l.size() - 2) + ", colunas 29 a 30"), std::string::npos) << recusa;
  EXPECT_NE(recusa.find("motivo da ocorrência"), std::string::npos) << recusa;
  EXPECT_EQ(lista().Count(), 0) << "no title of a refused file";
  // Only the unreadable segment is taken out. The good one stays and gives the last title its
  // second reason, 48.
  l.erase(l.end() - 3);
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  EXPECT_EQ(boleto.DataCreditoLanc, dia(18, 3, 2026));
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.CodigoLiquidacao, "03");
  EXPECT_EQ(a.CodigoLiquidacaoDescricao, "Agências CAIXA");
  EXPECT_EQ(a.Liquidacao.FormaPagto, "Dinheiro");
  EXPECT_EQ(a.Liquidacao.Banco, 104) << "bank 000 is Caixa itself";
  EXPECT_EQ(a.Carteira(), "SR");
  EXPECT_EQ(a.NossoNumero(), "000000000004567");
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.ValorPago, reais("1234.56"));
  EXPECT_EQ(a.ValorRecebido, reais("1231.06"));
  TZAZiTitulo& b = lido(1);
  EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // A segment W adds to the reasons of the title before it. The 08 of segment T is kept as 8,
  // while its description has two digits.
  EXPECT_EQ(b.MotivoRejeicaoComando, (TStringList{"8", "48"}));
  EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, (TStringList{"08-Nosso Número Inválido", "48-CEP Inválido"}));

  // Version 047 keeps the account in 59-64 and its digit in 65.
  l = retornoDoBanco(banco, c240, {pago});
  l[0].replace(58, 7, "6543219").replace(163, 3, "047");
  // With this flag the beneficiary is taken from the file, so a code other than the configured one
  // does not stop the reading.
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().CodigoCedente, "6543219");
  EXPECT_EQ(cedente().ContaDigito, "9");
}

TEST_F(Caixa, Cnab400ReturnAndCodeTables) {
  DadosRetorno liquidado;
  liquidado.ocorrencia = 21;
  liquidado.nossoNumero = "4567";
  // A new title starts with an empty due date, and the reader does not try to turn zeros into a
  // date.
  liquidado.vencimento = "00000000";
  DadosRetorno recusado;
  recusado.ocorrencia = 99;
  recusado.nossoNumero = "4568";
  recusado.motivos = "25";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {liquidado, recusado});
  l[2][0] = '7';  // a detail of type 7 reads like one of type 1
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_TRUE(a.Vencimento().isEmpty()) << "a due date of zeros is left as it was";
  EXPECT_EQ(a.Carteira(), "SR");
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(lido(1).MotivoRejeicaoComando, TStringList{"25"});
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, TStringList{"Dígito do Nosso Número não confere"});

  l = retornoDoBanco(banco, c400, {liquidado});
  // Columns 57-58 hold the portfolio and distribution digits. With 31 no portfolio can be found,
  // so the file is refused.
  l[1].replace(56, 2, "31");
  EXPECT_NE(ler(l).find("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""), std::string::npos);

  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(layout().CodOcorrenciaToTipo(24), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 72), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 56), "Identificacao inválida da empresa na CAIXA");
  // The code tables follow LayoutRemessa and not the file last read, so it has to be set before
  // each group of lookups.
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
  // The rejection list holds every code from 1 to 99, those without their wording
  // yet empty; a code outside a list is "outros motivos".
  const struct {
    // Each row gives an occurrence, a reason and the full text expected. The same reason number
    // can mean different things under different occurrences, so both are needed for a lookup.
    TZAZiTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {
      {toRetornoLiquidado, 1, "01 - Outros Motivos"},
      {toRetornoRegistroRecusado, 8, "08-Nosso Número Inválido"},
      {toRetornoRegistroRecusado, 2, "02-Código do Registro Detalhe Inválido"},
      {toRetornoRegistroRecusado, 80, ""},
      {toRetornoAlteracaoOutrosDadosRejeitada, 19,
       "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
      {toRetornoRegistroConfirmado, 60,
       "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" "
       "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
      {toRetornoRegistroConfirmado, 59, "59-Valor/Percentual da Multa Inválido"},
      {toRetornoInstrucaoRejeitada, 82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
      {toRetornoInstrucaoRejeitada, 98, ""},
      {toRetornoRegistroRecusado, 99, "99-Código de DDD inválido"},
      {toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
      {toRetornoProtestado, 5, ""},
      {toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
      {toRetornoDebitoTarifas, 17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
      {toRetornoDebitoTarifas, 22, "22 - Outros Motivos"},
  };
  // The occurrence and the reason are added to the failure message, since a single line checks the
  // whole table.
  for (const auto& c : motivos)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;
  EXPECT_EQ(RAVIrOdiziZurerered::CodigoLiquidacao_Descricao(1), "");
  // The same instruction has the code 31 in CNAB 240 and 08 in CNAB 400, which is why the layout
  // is switched between the two checks.
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaAlterarPrazoDevolucao), "31");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaAlterarPrazoDevolucao), "08");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

// Itaú: the DAC and free field, species, CNAB 240 segments and counts, the CNAB 400
// records of plain and special portfolios, both returns and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/itau/itau.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Runs one bank's layout end to end: a test fills titles and the beneficiary, writes a remittance
// and compares columns, counted from 1 with both ends included; for a return it builds a file,
// reads it and inspects the resulting titles. Titles, beneficiary and options hang on one boleto
// for the whole test, so a later step sees what an earlier one left unless the list is cleared or
// the option reset. boleto.LayoutRemessa also selects the code tables, which is why it is switched
// before some lookups.
struct Itau : BancoTeste {
  Itau() : BancoTeste(cobItau, "itau") {}
  // Casting to a reference throws std::bad_cast if the layout is of another class, so a wrong
  // registration fails at once instead of giving a null pointer.
  DEVUzAdeveDero& itau() { return dynamic_cast<DEVUzAdeveDero&>(layout()); }
};

TEST_F(Itau, DacFreeFieldAndPrintedFields) {
  TZAZiTitulo& t = titulo(0);  // agency 1234, account 56789-0, portfolio 109, nosso numero 12345
  // The DAC is a modulo 10 digit over agency, account, portfolio and nosso numero, here
  // 12345678910900012345. Weights 2 and 1 alternate from the right and the digits of each product
  // are added: the sum is 73, and 7 more reach the next ten.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "109/00012345-7");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/56789-0");
  const std::string barras = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_EQ(barras.substr(0, 3), "341");
  // The 25 positions are portfolio 109, nosso numero 00012345, its DAC 7, agency 1234, account
  // 56789, account digit 0 and three zeros.
  EXPECT_EQ(barras.substr(19), "1090001234571234567890000");
  // With this portfolio the digit is taken over 11200012345 alone, which sums to 22 and gives 8;
  // agency and account would change the result.
  t.setCarteira("112");
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "8") << "portfolio 112 leaves agency and account out";
  t.setNossoNumero("12349");
  EXPECT_EQ(layout().CalcularDigitoVerificador(t), "0") << "11200012349 sums to 30";
  cedente().ContaDigito = "9";
  // An account typed with its hyphen must still leave a free field of 25 positions, otherwise the
  // bar code would not keep its 44.
  cedente().setConta("5678-9");
  t.setCarteira("109");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19).size(), 25u);
}

TEST_F(Itau, SpeciesAndRegistrationKinds) {
  TZAZiTitulo& t = titulo(0);
  const struct {
    const char* especie;
    TZAZiLayoutRemessa layout;
    const char* codigo;
  } casos[] = {{"ctr", c240, "06"}, {"ctr", c400, "99"}, {" DM ", c400, "01"}, {" DM ", c240, "99"},
               {"BDP", c240, "18"}, {"BDP", c400, "99"}, {"PS", c400, "17"},   {"CPS", c240, "17"}};
  // Each layout has its own species table, so the same text can give two codes: ctr is 06 in CNAB
  // 240 and the catch-all 99 in CNAB 400. The lower-case ctr is still found, and so is DM with
  // blanks around it in CNAB 400.
  for (const auto& c : casos) {
    boleto.LayoutRemessa = c.layout;
    t.EspecieDoc = c.especie;
    EXPECT_EQ(layout().DefineEspecieDoc(t), c.codigo) << c.especie << (c.layout == c240 ? " 240" : " 400");
  }
  t.Sacado.SacadoAvalista.CNPJCPF = "123.456.789-09";
  // In CNAB 400 a guarantor with a document takes the company's place in the detail, and the kind
  // says so: 3 for this CPF, 04 for a CNPJ in the plain portfolio test, against 02 for the
  // beneficiary itself.
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(itau().DefineTipoInscricaoEmpresa(t), "3");
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(itau().DefineTipoInscricaoEmpresa(t), "2") << "the beneficiary's kind in CNAB 240";
  EXPECT_EQ(layout().DefineTipoInscricaoSacado(t), "2");
}

TEST_F(Itau, Cnab240SegmentsCountsAndDayFields) {
  TZAZiTitulo& t0 = titulo(0);
  t0.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t0.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  t0.Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Avalista";
  // Without a protest or negativation code, column 221 is 0 and the two day columns after it are
  // free for the payment limit. The second title leaves the field alone and writes 3 there.
  t0.CodigoNegativacao = cnNenhum;
  t0.DataLimitePagto = dia(15, 5, 2026);  // 30 days after the due date, no protest code
  TZAZiTitulo& t1 = titulo(1);
  // The fine and the second discount are what segment R carries. The first title has neither, so
  // it gets P and Q only.
  t1.PercentualMulta = 2;  // no DataMulta
  t1.ValorDesconto2 = reais("5.00");
  t1.DataDesconto2 = dia(10, 4, 2026);
  t1.DataBaixa = dia(25, 4, 2026);

  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 9u) << "headers, P Q, P Q R, trailers";
  const std::string& h = r[0];
  EXPECT_EQ(col(h, 33, 72), std::string(20, ' ') + "01234" " " "000000056789" " " "0");
  EXPECT_EQ(col(h, 164, 240), "040" "00000" + std::string(54, ' ') + "000" + std::string(12, ' '));
  EXPECT_EQ(col(r[1], 14, 16) + col(r[1], 34, 73), "030" + std::string(20, ' ') + "01234" " " "000000056789" " " "0");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "3410001300001P 01" "0" "1234" " " "0000000" "56789" " " "0" "109" "00012345" "7" +
                               std::string(8, ' ') + "00000");
  EXPECT_EQ(col(p, 63, 118), spaceFill("NF1", 10) + "     " "15042026" "000000000123456" "00000" "0" "01" "N"
                             "01032026" "0");
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "0" "30" "0" "00" + std::string(13, '0') + " ")
      << "the payment limit's 30 days";
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 9, 73), "00002Q 012011444777000161" + espacos("Com\xE9rcio A\xE7\xE3o Ltda", 30) +
                               std::string(10, ' '));
  EXPECT_EQ(col(q, 74, 136), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100");
  EXPECT_EQ(col(q, 154, 212), "2" "011444777000161" + spaceFill("Distribuidora Avalista", 30) +
                                  std::string(10, ' ') + "000");
  // Segments are numbered through the batch, not per title: the first title used 1 and 2, so the
  // second starts at 3 and its R is 5.
  EXPECT_EQ(col(r[4], 9, 14), "00003P");
  EXPECT_EQ(col(r[4], 221, 226), "3" "00" "1" "10") << "write-off 10 days after the due date";
  const std::string& seg = r[6];
  EXPECT_EQ(col(seg, 1, 17), "3410001300005R 01");
  // Amounts and percentages are written without a decimal point, with two implied places: 5.00
  // becomes 500 and the 2% fine 200, both zero-filled to 15 digits.
  EXPECT_EQ(col(seg, 18, 89), "0" "10042026" "000000000000500" "0" "00000000" + std::string(15, '0') + "2" "00000000"
                              "000000000000200")
      << "a fine without its date writes zeros";
  EXPECT_EQ(col(seg, 231, 231), "0");
  // The batch trailer counts its own header and trailer with the five segments, 7 in all, and then
  // the 2 titles. The file trailer counts 1 batch and all 9 records.
  EXPECT_EQ(col(r[7], 1, 29), "34100015         000007000002");
  EXPECT_EQ(col(r[8], 18, 29), "000001000009");

  // No segment R for a write-off; a second remittance starts again at 1.
  lista().Clear();
  TZAZiTitulo& b = titulo(0);
  b.ValorDesconto2 = reais("5.00");
  // The second discount set above would call for a segment R when registering. With a write-off
  // the file is two headers, P, Q and two trailers.
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  r = remessa(c240, 58);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(col(r[2], 9, 17), "00001P 02");
  // The method takes no title, so its answer comes from what the layout holds after writing: the
  // write-off's 02.
  EXPECT_EQ(itau().TipoOcorrenciaRemessa(), "02");

  // A day count of three digits does not fit its two columns.
  b.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  b.DataBaixa = addDays(b.Vencimento(), 120);
  // Only part of the message is compared, which shows that the write-off days caused the failure
  // and leaves the rest of the wording free.
  EXPECT_NE(mensagemDe([&] { remessa(c240); }).find("dias para baixa"), std::string::npos);
}

TEST_F(Itau, Cnab400RecordsOfAPlainPortfolio) {
  // A PIX key on the beneficiary adds a record 3 to each title of the file, as the counts below
  // show.
  cedente().PIX.Chave = "financeiro@metalurgica.com.br";
  TZAZiTitulo& t = titulo(0);
  t.PercentualMulta = 2;
  t.DataMulta = dia(16, 4, 2026);
  t.CodigoNegativacao = cnProtestarUteis;
  t.setTipoDiasProtesto(diUteis);
  t.setDiasDeProtesto(5);
  t.ValorDesconto2 = reais("7.50");
  t.DataDesconto2 = dia(5, 4, 2026);
  TZAZiTitulo& u = titulo(1);
  u.Instrucao1 = "94";
  u.Mensagem = {"  Não receber  ", "após o vencimento"};
  u.QrCode.txId = "Tx12346abcDEF";
  std::vector<std::string> r = remessa(c400, 57);
  // Records of one title stay together and in this order. The first has 1, 2 for the fine, 3 for
  // PIX and 5; the second has no fine and so no record 2.
  ASSERT_EQ(r.size(), 9u) << "header; 1 2 3 5; 1 3 5; trailer";
  // The file uses one byte per character, so \xFA is a single column. Accented letters keep their
  // case because the upper-casing leaves bytes outside a-z alone.
  EXPECT_EQ(col(r[0], 1, 100), "01REMESSA01COBRANCA       1234" "00" "56789" "0" + std::string(8, ' ') +
                                   espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "341" +
                                   spaceFill("BANCO ITAU SA", 15) + "140326")
      << "only a-z are upper-cased";
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 37), "102112223330001811234" "00" "56789" "0" "    " "0000");
  EXPECT_EQ(col(d, 38, 110), spaceFill("DUP-NF1", 25) + "00012345" + std::string(13, '0') + "109" +
                                 std::string(21, ' ') + "I" "01");
  EXPECT_EQ(col(d, 111, 160), spaceFill("NF1", 10) + "150426" "0000000123456" "341" "00000" "01" "N" "010326" "82"
                              "00")
      << "business days of protest: instruction 82";
  // Writing changes the title as well as the record: the instruction derived from business-day
  // protest is stored on it, so a later remittance of this title starts with 82 already set.
  EXPECT_EQ(lista()[0].Instrucao1, "82");
  EXPECT_EQ(col(d, 219, 264), "02" "11444777000161" + espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 30))
      << "only a-z are upper-cased";
  EXPECT_EQ(col(d, 352, 400), std::string(30, ' ') + "    " "000000" "05" " " "000002");
  EXPECT_EQ(col(r[2], 1, 23), "2" "2" "16042026" "0000000000200");
  EXPECT_EQ(col(r[3], 1, 78), "3" + spaceFill("financeiro@metalurgica.com.br", 77))
      << "the PIX key keeps its case while the records around it are upper-cased";
  const std::string& e = r[4];
  EXPECT_EQ(col(e, 1, 121), "5" + spaceFill("FINANCEIRO@COMERCIOACAO.COM.BR", 120));
  // Record 5 also carries the second discount, its date and then 7.50 as 750 over 13 digits. The
  // last six columns number the records of the whole file: header 1, then 1, 2, 3 and 5 as 2 to 5.
  EXPECT_EQ(col(e, 354, 400), "050426" "0000000000750" + std::string(22, ' ') + "000005");
  EXPECT_EQ(col(r[5], 352, 391), espacos("N\xE3O RECEBER AP\xF3S O VENCIMENTO", 40))
      << "instruction 94: the messages trimmed and joined";
  // With a transaction identifier the 77 key columns stay blank, although the beneficiary has a
  // key; the identifier then fills the 64 columns from 79 to 142.
  EXPECT_EQ(col(r[6], 1, 142), "3" + std::string(77, ' ') + spaceFill("Tx12346abcDEF", 64))
      << "the transaction identifier is case-sensitive";
  EXPECT_EQ(col(r[8], 1, 1) + col(r[8], 395, 400), "9000009");

  // A company guarantor is the registered company of the detail and fills record 5.
  lista().Clear();
  cedente().PIX.Chave.clear();
  TZAZiTitulo& g = titulo(0);
  // The e-mail and the PIX key are cleared so that neither can call for a record: the record 5
  // found below comes from the guarantor alone, and no record 3 appears.
  g.Sacado.Email.clear();
  g.Sacado.SacadoAvalista.Pessoa = pJuridica;
  g.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  g.Sacado.SacadoAvalista.NomeAvalista = "Distribuidora Avalista";
  r = remessa(c400);
  ASSERT_EQ(r.size(), 4u) << "header; 1 5; trailer";
  EXPECT_EQ(col(r[1], 1, 17), "1" "04" "11444777000161");
  EXPECT_EQ(col(r[2], 1, 1) + col(r[2], 122, 137) + col(r[2], 395, 400), "5" "02" "11444777000161" "000003");
}

TEST_F(Itau, Cnab400SpecialPortfolioRecords61And62) {
  TZAZiTitulo& t = titulo(0);
  // This portfolio replaces detail 1 with record 61, and puts messages in record 62, two of 69
  // columns each after the type.
  t.setCarteira("102");
  t.Mensagem = {"Primeira linha", "Segunda linha"};
  t.LocalPagamento = "Pagável em qualquer banco";
  t.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  std::vector<std::string> r = remessa(c400);
  ASSERT_EQ(r.size(), 4u);
  const std::string& s = r[1];
  // The DAC is 2, not the 7 of portfolio 109: the 9, which doubled gave 18 and added 9, is now a 2
  // that adds 4, so the sum falls from 73 to 68.
  EXPECT_EQ(col(s, 1, 69), "61" "1234" "00" "56789" "0" "102" "00012345" "2" "0" "R$  " "0000000123456" +
                               spaceFill("DUP-NF1", 10) + "150426" "01" "N" "010326");
  EXPECT_EQ(col(s, 237, 291), spaceFill("PAGAVEL EM QUALQUER BANCO", 55));
  EXPECT_EQ(col(s, 347, 363), "01" "011444777000161") << "the guarantor's document zero-filled on the left";
  EXPECT_EQ(col(r[2], 1, 140), "62" + spaceFill("PRIMEIRA LINHA", 69) + spaceFill("SEGUNDA LINHA", 69));
  EXPECT_EQ(col(r[2], 395, 400), "000003");
  t.Mensagem.clear();
  EXPECT_EQ(remessa(c400).size(), 3u) << "no messages, no record 62";
}

TEST_F(Itau, Cnab400ReturnReasonsLiquidationAndPix) {
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.nossoNumero = "12345";
  // The eight digits yield two reasons, 05 and 07; the zeros between them add none.
  recusado.motivos = "00050007";
  recusado.dataCredito = "00000000";
  DadosRetorno pago;
  pago.nossoNumero = "12346";
  pago.ocorrencia = 7;
  std::vector<std::string> l = retornoDoBanco(banco, c400, {recusado, pago});
  // An extra record that comes before any detail has no title to belong to, and the reader must
  // pass over it without failing or creating one.
  l.insert(l.begin() + 1, LinhaRetorno(400).num(1, 1, "3").alfa(2, 40, "ANTES DE TODO TITULO"));
  // Placed right after the rejected detail, this PIX text must go to that title. The paid one that
  // follows keeps an empty emv.
  l.insert(l.begin() + 3, LinhaRetorno(400).num(1, 1, "3").alfa(2, 60, "00020101021226900014br.gov.bcb.pix"));
  // The two inserted lines shift the rest, so the sequence numbers are written anew before
  // reading.
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2) << "the trailer is known by its type, the last detail is read";
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataCreditoLanc, dia(17, 3, 2026));
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(a.MotivoRejeicaoComando, (TStringList{"05", "07"}));
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando,
            (TStringList{"DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO",
                         "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"}));
  EXPECT_EQ(a.QrCode.emv, "00020101021226900014br.gov.bcb.pix");
  // A date of zeros is read as no date, not as an error.
  EXPECT_TRUE(a.DataCredito.isEmpty());
  EXPECT_EQ(a.NossoNumero(), "00012345");
  EXPECT_EQ(a.Carteira(), "109");
  EXPECT_EQ(a.EspecieDoc, "DM");
  // The name keeps the blanks that fill its 30 columns: 18 characters and 12 blanks.
  EXPECT_EQ(a.Sacado.NomeSacado, "COMERCIO ACAO LTDA" + std::string(12, ' '));
  EXPECT_EQ(a.CodigoLiquidacaoDescricao, "ITAÚ BANKLINE");
  TZAZiTitulo& b = lido(1);
  EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoLiquidadoParcialmente);
  EXPECT_EQ(b.ValorRecebido, reais("1234.56"));
  EXPECT_EQ(b.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(b.DataBaixa, dia(16, 3, 2026));
  EXPECT_EQ(b.Liquidacao.Banco, 341);
  EXPECT_EQ(b.QrCode.emv, "");

  // With its DAC the nosso numero is 9 digits while the file is read, and 8 afterwards.
  boleto.LerNossoNumeroCompleto = true;
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {recusado})), "");
  // The ninth digit is the DAC 7 behind 00012345. The title keeps all nine even though the limit
  // is back to 8 once reading ends.
  EXPECT_EQ(lido(0).NossoNumero(), "000123457");
  EXPECT_EQ(layout().TamanhoMaximoNossoNum(), 8);

  // The file's beneficiary is taken only when asked for.
  l = retornoDoBanco(banco, c400, {pago});
  // These offsets count from 0, unlike col: 32 is column 33 of the header and 23 is column 24 of
  // the detail. Both hold the account and are changed together so that the file agrees with
  // itself.
  l[0].replace(32, 5, "99999");
  l[1].replace(23, 5, "99999");
  boleto.LerNossoNumeroCompleto = false;
  EXPECT_NE(ler(l).find("não correspondem aos dados do Cedente"), std::string::npos);
  // A refused file must leave the beneficiary's account as it was.
  EXPECT_EQ(cedente().Conta(), "56789");
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "99999");
}

TEST_F(Itau, Cnab240ReturnAndCodeTables) {
  // Reading and the lookups further down use the CNAB 240 tables until the layout is switched.
  // Code 94, known here, is an unlisted one in CNAB 400.
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "12345";
  DadosRetorno parcial = pago;
  parcial.ocorrencia = 7;
  DadosRetorno naoNegativar = pago;
  naoNegativar.ocorrencia = 94;
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {pago, parcial, naoNegativar})), "");
  ASSERT_EQ(lista().Count(), 3);
  EXPECT_EQ(lido(0).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(0).NossoNumero(), "00012345");
  EXPECT_EQ(lido(0).Carteira(), "109");
  EXPECT_EQ(lido(0).NumeroDocumento, "NF1");
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias) << "code 07 is CNAB 400's";
  EXPECT_EQ(lido(2).OcorrenciaOriginal.Tipo, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);

  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar),
            "94-Confirma Recebimento de Instrução de não Negativar");
  // A type without a code in the current layout falls back on 02, the confirmed entry, rather than
  // on an empty text.
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "02") << "code 07 is CNAB 400's";
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaSustarProtesto), "18");
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), "01");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout().CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);
  // Reading and writing are not mirror images: 74 is read as this type, yet the type is written as
  // 02, while another type further down is described with 74.
  EXPECT_EQ(layout().CodOcorrenciaToTipo(74), toRetornoConfRecPedidoNegativacao);
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoConfRecPedidoNegativacao), "02") << "no code is written back for it";
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoConfRecPedidoNegativacao), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), "07-Liquidação Parcial – Cobrança Inteligente");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoAlegacaoDoSacado), "25-Alegações do Pagador");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação Normal");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixaCreditoCCAtravesSispag), "59-Baixa Por Crédito em C/C Através do Sispag");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), "09-Baixa Simples");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoChequeDevolvido), "69-Cheque Devolvido");
  // The negativation answers of CNAB 240 keep their codes, and their names, in CNAB 400.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoInstrucaoNegativacaoExpressaRejeitada),
            "74-Instrução de Negativação Expressa Rejeitada");
  EXPECT_EQ(layout().TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), "10");
  // Code 10 is written for toRemessaNaoProtestar but read back as another type, so a round trip
  // through the code does not keep the type.
  EXPECT_EQ(layout().CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtesto);
  EXPECT_EQ(DEVUzAdeveDero::CodigoLiquidacao_Descricao("bl  "), "ITAÚ BANKLINE");
  EXPECT_EQ(DEVUzAdeveDero::CodigoLiquidacao_Descricao("ZZ"), "");
  EXPECT_EQ(DEVUzAdeveDero::CodEspecieToEspecieDoc(0), "99");
  EXPECT_EQ(DEVUzAdeveDero::CodEspecieToEspecieDoc(10), "DV");
  // Each occurrence's reasons hold every code the bank lists for it, some still
  // without their text; a code outside its occurrence's list is "outros motivos".
  const struct {
    TZAZiTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  } motivos[] = {
      {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
      {toRetornoBaixaRejeitada, 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
      {toRetornoBaixaRejeitada, 2, "02 - Outros Motivos"},
      {toRetornoBaixaRejeitada, 1313, "1313 - Outros Motivos"},
      {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO E/OU DO PAGAMENTO"},
      {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
      {toRetornoAlegacaoDoSacado, 1314, "1314 - Outros Motivos"},
      {toRetornoEntradaRejeitadaCarne, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
      {toRetornoInstrucaoRejeitada, 40, ""},
      {toRetornoRegistroRecusado, 16, "16 - Outros Motivos"},
      {toRetornoAlteracaoDadosRejeitados, 87, ""},
      {toRetornoAlteracaoDadosRejeitados, 3, "03 - Outros Motivos"},
      {toRetornoChequeDevolvido, 11, "CHEQUE SEM FUNDOS - 1ª APRESENTAÇÃO"},
      {toRetornoChequeDevolvido, 15, "15 - Outros Motivos"},
      {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
      {toRetornoCobrancaContratual, 17, "17 - Outros Motivos"},
      {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
      {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6379, ""},
      {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 1610, ""},
      {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3988, ""},
      {toRetornoInstrucaoRejeitada, 27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
      {toRetornoInstrucaoRejeitada, 51, ""},
      {toRetornoNegativacaoExpressaInformacional, 6643, ""},
      {toRetornoRegistroConfirmado, 3, "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
      {toRetornoRegistroConfirmado, 4, "04 - Outros Motivos"},
      {toRetornoLiquidado, 5, "05 - Outros Motivos"},
  };
  // The layout is still CNAB 400 from the switch above. Type and reason are printed on failure
  // because the loop alone would not tell which row broke.
  for (const auto& c : motivos)
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.tipo << " " << c.motivo;
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

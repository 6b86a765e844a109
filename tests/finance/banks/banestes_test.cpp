// Banestes: the two nosso numero digits, the ASBACE key and bar code, CNAB 240
// segments and the batch totals by portfolio, CNAB 400 records, both returns and
// the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/banestes/banestes.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Drives one bank layout through the shared BancoTeste fixture: the tests fill titles and the
// beneficiary, write remittance files or read back edited return files, and compare fixed columns.
// The boleto, its beneficiary and its titles are shared within a test, so a value set for one
// check stays in force for the next until it is set back. banestes() reaches the bank's own
// methods through an unchecked static_cast, which holds as long as the constructor's cobBanestes
// selects that class.
struct Banestes : BancoTeste {
  Banestes() : BancoTeste(cobBanestes, "banestes") {}
  TZAZiBancoBanestes& banestes() { return static_cast<TZAZiBancoBanestes&>(layout()); }
};

// The first digit is modulo 10 with weights 2 and 1 from the right, adding the digits of each
// product. The second is modulo 11 with weights 2 to 7 over the key and the first digit. For
// 00052817 the first sum is 5+1+7+2+1 = 16, which gives 4; the second is 120, remainder 10, which
// gives 1.
TEST(ChaveASBACE, DigitsWithTheFirstDigitRaised) {
  struct Caso {
    const char* chave;
    const char* digitos;
  };
  // 00052815 first gives 8, but its second sum of 122 leaves remainder 1, for which there is no
  // single digit. The first digit is raised to 9, the sum becomes 124, remainder 3, and the second
  // digit is 8. The three longer strings are 23-digit keys, long enough for the weights to start
  // over.
  for (const Caso& c : {Caso{"00052817", "41"}, Caso{"00052815", "98"}, Caso{"21307144862030005281740", "83"},
                        Caso{"12345678000000123454021", "36"}, Caso{"00000002000000123454021", "68"}})
    EXPECT_EQ(DigitosChaveASBACE(c.chave), c.digitos) << c.chave;
  EXPECT_THROW(DigitosChaveASBACE("0005281-"), EZAZiBoleto);
  EXPECT_THROW(DigitosChaveASBACE(""), EZAZiBoleto);
}

TEST_F(Banestes, NossoNumeroAsbaceKeyAndBarCode) {
  TZAZiTitulo& t = titulo(0);
  TZAZiBanco& b = boleto.Banco();
  // Both digits are modulo 11 with weights rising from 2 at the right. 12345 sums to 50, remainder
  // 6, digit 5; with that digit appended, 123455 sums to 75, remainder 9, digit 2.
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "00012345-52");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "123/00000012345");
  t.setNossoNumero("12345678");
  // The first sum, 156, leaves 2 and gives 9. The second, 210, leaves 1, where 11 minus 1 would
  // need two digits, so 0 is written.
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "12345678-90") << "a second remainder of 1";
  // The 25 digits are the nosso numero (8), the account (11), one type digit, the bank number 021
  // and the two key digits: 12345678, 00000012345, 4, 021, 36.
  EXPECT_EQ(banestes().CalcularCampoASBACE(t), "1234567800000012345402136");
  t.setNossoNumero("2");
  EXPECT_EQ(banestes().CalcularCampoASBACE(t), "0000000200000012345402168") << "the first digit raised from 5 to 6";

  t.setVencimento(dia(7, 7, 2026));  // due factor 1500
  t.setValorDocumento(reais("150.00"));
  const std::string barras = b.MontarCodigoBarras(t);
  ASSERT_EQ(barras.size(), 44u);
  // The fifth character is the check digit of the whole code. It is cut out here and recomputed on
  // the next line from the other 43, so the two checks together cover all 44.
  EXPECT_EQ(barras.substr(0, 4) + barras.substr(5), "0219" "1500" "0000015000" "0000000200000012345402168");
  EXPECT_EQ(barras.substr(4, 1), layout().CalcularDVCodigoBarras(barras.substr(0, 4) + barras.substr(5)));
  // The key last calculated stays in the layout object and can be read back without a title.
  EXPECT_EQ(banestes().ASBACE(), "0000000200000012345402168");
  t.setValorDocumento(reais("0"));
  // Offset 9 is where the ten digits of the amount start, after bank, currency, check digit and
  // due factor. A zero amount still yields a code.
  EXPECT_EQ(b.MontarCodigoBarras(t).substr(9, 10), "0000000000");

  // Modalidade supplies the type digit that precedes 021 in the key. There is one place for it, so
  // the two-digit 23 below is refused.
  cedente().Modalidade = "2";
  EXPECT_EQ(banestes().CalcularCampoASBACE(t).substr(19, 4), "2021");
  cedente().Modalidade = "23";
  EXPECT_THROW(banestes().CalcularCampoASBACE(t), EZAZiBoleto);
  // Modalidade has to be emptied before the account is tested: a leftover 23 raises the same
  // EZAZiBoleto and would hide what the account does.
  cedente().Modalidade = "";
  cedente().setConta("1234-5");
  EXPECT_THROW(b.MontarCodigoBarras(t), EZAZiBoleto) << "an account with a dash gives no key";
  cedente().AgenciaDigito = "";
  cedente().ContaDigito = "";
  EXPECT_NO_THROW(layout().EhObrigatorioAgenciaDV());
  EXPECT_NO_THROW(layout().EhObrigatorioContaDV());
}

TEST_F(Banestes, Cnab240SegmentsAndPortfolioGroups) {
  TZAZiTitulo& t0 = titulo(0);  // portfolio 11
  t0.Mensagem = {"Linha 1", "Linha 2", "Linha 3"};
  TZAZiTitulo& t1 = titulo(1);
  t1.setCarteira("13");
  t1.EspecieDoc = "DD";
  t1.setCodigoMora("3");
  t1.DataMoraJuros = dia(16, 4, 2026);
  // Indexes 0 and 1 are the file and batch headers, 2 to 5 the first title's P, Q, R and S, 6 to 9
  // the second title's, 10 and 11 the trailers. The 57 is the file number, found again as 000057
  // in the header.
  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 12u) << "headers, P Q R S twice, trailers";
  // col takes the first and last column, both counted from 1 and both included.
  EXPECT_EQ(col(r[0], 1, 72), "02100000" + std::string(9, ' ') + "2" "11222333000181" + std::string(20, ' ') +
                                  "00000" " " "000000012345" "00");
  EXPECT_EQ(col(r[0], 103, 178), spaceFill("BANESTES", 30) + std::string(10, ' ') + "1" "14032026" "102030" "000057"
                                 "040" "00000" "REMESSA");
  EXPECT_EQ(col(r[1], 1, 73), "02100011R01  040 2011222333000181" + std::string(20, ' ') + "00000" " " "000000012345"
                              "0" " ");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "0210001300001P 01" "00000" " " "000000012345" "0" " " "0001234552" + std::string(10, ' ') +
                               "1" "1" " " "2" "2");
  // With no mora code on this title, column 118 is blank and the date and amount after it are
  // zeros.
  EXPECT_EQ(col(p, 63, 142), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" "0" "02" "N" "01032026" " "
                             "00000000" + std::string(15, '0') + "0");
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "2" "000" "09" + std::string(10, '0') + " ");
  const std::string& q = r[3];
  EXPECT_EQ(col(q, 1, 33), "0210001300002Q 012011444777000161");
  EXPECT_EQ(col(q, 74, 169), spaceFill("Rua das Flores", 40) + spaceFill("Centro", 15) + "01310100" +
                                 espacos("S\xE3o Paulo", 15) + "SP" "1" + std::string(15, '0'))
      << "the CEP as its digits";
  // Segment R carries the first two message lines; segment S, checked below, repeats them and adds
  // the third.
  EXPECT_EQ(col(r[4], 1, 17) + col(r[4], 66, 66) + col(r[4], 100, 179),
            "0210001300003R 01" "1" + spaceFill("Linha 1", 40) + spaceFill("Linha 2", 40));
  EXPECT_EQ(col(r[5], 1, 138), "0210001300004S 013" + spaceFill("Linha 1", 40) + spaceFill("Linha 2", 40) +
                                   spaceFill("Linha 3", 40));
  EXPECT_EQ(col(r[6], 58, 58) + col(r[6], 107, 126), "3" "24" "N" "01032026" "3" "00000000")
      << "portfolio 13, species DD, mora code 3 without its date";
  // The code of a portfolio kept with its leading zero is its number.
  for (const auto& [carteira, codigo] : {std::pair{"02", "2"}, std::pair{"3", "3"}, std::pair{"01", "1"}}) {
    t1.setCarteira(carteira);
    EXPECT_EQ(col(remessa(c240, 57)[6], 58, 58), codigo) << carteira;
  }
  // 21 ends in 1 just as 11 does, yet it is refused, so the code is not simply the last digit of
  // whatever is set.
  t1.setCarteira("21");
  EXPECT_EQ(mensagemDe([&] { remessa(c240, 57); }),
            "Valor inválido para o campo carteira (posições 58 a 58): não é um código de carteira de um caractere "
            "(\"21\")");
  const std::string& lote = r[10];
  // After the record count of 10 come four groups, each a count of 6 digits, a value of 17 and
  // three zeros, starting at columns 24, 50, 76 and 102. Portfolio 11 falls in the group at 24 and
  // 13 in the one at 76. The 10 covers the batch with its own header and trailer; the 12 in the
  // file trailer adds the file's two.
  EXPECT_EQ(col(lote, 1, 127), "02100015" + std::string(9, ' ') + "000010" "000001" "00000000000123456" "000"
                               "000000" + std::string(17, '0') + "000" "000001" "00000000000123556" "000" "000000" +
                                   std::string(17, '0') + "000");
  EXPECT_EQ(col(r[11], 1, 35), "02199999" + std::string(9, ' ') + "000001" "000012" "000000");

  // Portfolio 01 counts in the third group, "3" in the second; a new file starts again.
  t0.setCarteira("01");
  t1.setCarteira("3");
  t1.EspecieDoc = "dm";
  r = remessa(c240, 58);
  EXPECT_EQ(col(r[6], 107, 108), "99") << "species are compared with their case";
  // The first title's 1234.56 is now in the group at column 102, although 01 and 11 write the same
  // code 1 in segment P. The zeros at column 24 also show that the counts of the previous file
  // were not carried over.
  EXPECT_EQ(col(r[10], 18, 29) + col(r[10], 76, 81) + col(r[10], 102, 124),
            "000010" "000000" "000001" "000001" "00000000000123456");
}

TEST_F(Banestes, Cnab400DetailAndInstructions) {
  TZAZiTitulo& t = titulo(0);
  t.setDataProtesto(addDays(t.Vencimento(), 10));
  t.Instrucao1 = "01";
  t.Mensagem = {"Não receber após o vencimento"};
  std::vector<std::string> r = remessa(c400);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(col(r[0], 1, 100), "01REMESSA01COBRANCA       00000123456" + std::string(9, ' ') +
                                   espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + "021BANESTES" + std::string(7, ' ') +
                                   "140326");
  EXPECT_EQ(col(r[0], 395, 400), "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 37), "10211222333000181" "00000123456" + std::string(9, ' '));
  EXPECT_EQ(col(d, 38, 110), spaceFill("DUP-NF1", 25) + "0001234552" "0" "000000000" + std::string(6, ' ') + "0000" "0" +
                                 std::string(14, '0') + "1" "01");
  EXPECT_EQ(col(d, 111, 173), spaceFill("NF1", 10) + "150426" "000" "0000123456" "021" "00501" "01" "N" "010326" "P610"
                              "1" + std::string(12, '0'))
      << "a protest date writes P6 and its days, whatever the instructions";
  EXPECT_EQ(col(d, 174, 234), "000000" + std::string(39, '0') + "02" "11444777000161");
  // Only the unaccented letters are raised to capitals: the Latin-1 bytes E3 and F3 pass through
  // in lower case.
  EXPECT_EQ(col(d, 275, 400), spaceFill("RUA DAS FLORES100", 40) + spaceFill("CENTRO", 12) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP" + espacos("N\xE3O RECEBER AP\xF3S O VENCIMENTO", 40) +
                                  "000" "000002");
  EXPECT_EQ(col(r[2], 1, 1) + col(r[2], 2, 394) + col(r[2], 395, 400), "9" + std::string(393, ' ') + "000003");

  // A person as beneficiary: the CPF zero-filled on the left; the bank issuing;
  // portfolio 2 and the instructions without protest.
  cedente().TipoInscricao = pFisica;
  cedente().setCNPJCPF("123.456.789-09");
  cedente().ResponEmissao = tbBancoEmite;
  t.setCarteira("2");
  // The protest date must be cleared first, since it takes precedence over the instructions. The
  // 01 expected below also shows that writing P610 did not overwrite Instrucao1.
  t.setDataProtesto({});
  t.Instrucao2 = "6";
  t.PercentualMulta = 2.5;
  r = remessa(c400);
  EXPECT_EQ(col(r[1], 2, 17), "01" "00012345678909");
  // The fine of 2.5 becomes code 1 and 000000250, a percentage with two decimals. Issue by the
  // bank changes columns 143 to 149 from 00501 and 01 to 00000 and 21, and the one-digit
  // instruction 6 is padded to 06.
  EXPECT_EQ(col(r[1], 73, 82) + col(r[1], 108, 108) + col(r[1], 143, 149) + col(r[1], 157, 160),
            "1" "000000250" "2" "00000" "21" "0106");
  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }),
            "Banestes não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}

TEST_F(Banestes, Cnab400ReturnFeeReasonsAndAccount) {
  DadosRetorno pago;
  pago.nossoNumero = "12345";
  pago.valor = pago.pago = "100.00";
  pago.tarifa = "2.50";
  pago.motivos = "03";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago});
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 1);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.ValorPago, reais("100.00"));
  EXPECT_EQ(t.ValorRecebido, reais("97.50")) << "paid less the fee";
  EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"03", "00", "00", "00", "00"}));
  // The field is read as five two-digit reasons. The 00 pairs stay in the list of codes but add no
  // description, so the two lists differ in length.
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, TStringList{"NO PROPRIO BANCO"});
  EXPECT_EQ(t.NossoNumero(), "00012345");
  EXPECT_EQ(t.Carteira(), "01");
  EXPECT_EQ(t.EspecieDoc, "DM");
  EXPECT_EQ(t.DataCredito, dia(16, 3, 2026));
  EXPECT_EQ(t.CodigoLiquidacao, "03");
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));

  // The account as a whole number: 0123456 is the same account, 3123456 is not.
  l[0].replace(26, 11, "    0123456");
  EXPECT_EQ(ler(l), "");
  // Offsets count from 0, so 26 is column 27. This number ends in the configured account's digits
  // and still does not match.
  l[0].replace(26, 11, "00003123456");
  EXPECT_EQ(ler(l), "Agencia\\Conta do arquivo inválido");
  l = retornoDoBanco(banco, c400, 2);
  // Index 2 is the second detail, so a correct CNPJ in the first one is not enough.
  l[2].replace(3, 14, "11444777000161");
  EXPECT_NE(ler(l).find("CNPJ\\CPF do arquivo inválido"), std::string::npos) << "every detail names the beneficiary";
  // With this flag the beneficiary is taken from the file instead of being compared with it, and
  // the same lines are accepted.
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(lista().Count(), 2);
  EXPECT_EQ(TZAZiBancoBanestes::EspecieRetorno400("21"), "DM");
  EXPECT_EQ(TZAZiBancoBanestes::EspecieRetorno400("  "), "99");
  EXPECT_EQ(TZAZiBancoBanestes::EspecieRetorno400("39"), "DV");
}

TEST_F(Banestes, Cnab240ReturnSegmentsAndBeneficiary) {
  boleto.LayoutRemessa = c240;
  DadosRetorno recusado;
  recusado.nossoNumero = "12345";
  recusado.ocorrencia = 3;
  // Reasons are two characters each; the blank pair between 08 and 48 is skipped, so three come
  // out.
  recusado.motivos = "0108  48";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {recusado, DadosRetorno{}});
  // A segment U before any T: its title is lost, so the file is refused.
  l.insert(l.begin() + 2, LinhaRetorno(240).num(1, 3, "021").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "U")
                              .valor(78, 92, "9.99"));
  // The extra record shifts those after it, so numerado numbers the lines again before they are
  // read.
  EXPECT_EQ(ler(numerado(l)),
            "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o segmento T do seu título");
  EXPECT_EQ(lista().Count(), 0);
  l.erase(l.begin() + 2);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"01", "08", "48"}));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
            (TStringList{"CODIGO DO BANCO INVALIDO", "NOSSO NUMERO INVALIDO", "CEP INVALIDO"}));
  EXPECT_EQ(t.EspecieDoc, "DM");
  EXPECT_EQ(t.Sacado.CNPJCPF, "11444777000161");
  // The name keeps the padding of its 40 columns, so a comparison with the bare name would fail.
  EXPECT_EQ(t.Sacado.NomeSacado, spaceFill("COMERCIO ACAO LTDA", 40));
  EXPECT_EQ(t.ValorPago, reais("1234.56"));
  EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoLiquidado);

  l = retornoDoBanco(banco, c240, 1);
  // Offset 8 is column 9 of the batch header, the letter that tells a return from a remittance.
  l[1].replace(8, 1, "R");
  EXPECT_EQ(ler(l).rfind("Erro na linha 2 do arquivo de retorno: retorno.ret não é um arquivo de retorno.", 0), 0u)
      << ler(l);
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000000099999");
  EXPECT_EQ(ler(l), "Conta do arquivo inválida.");
  l = retornoDoBanco(banco, c240, 2);
  // Index 4 is the second title's segment T, after two headers and the first T and U.
  l[4].replace(23, 12, "000000099999");
  EXPECT_EQ(ler(l), "Erro na linha 5 do arquivo de retorno: Conta do arquivo inválida: 000000099999.")
      << "every segment T, naming the file's account";
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(18, 14, "11444777000161");
  EXPECT_EQ(ler(l), "CNPJ\\CPF do arquivo inválido.");
  boleto.LeCedenteRetorno = true;
  l[0].replace(58, 12, "000000099999");
  ASSERT_EQ(ler(l), "");
  // The twelve columns in the file become the eleven digits this bank uses for an account.
  EXPECT_EQ(cedente().Conta(), "00000099999");
  EXPECT_EQ(cedente().CNPJCPF(), "11.444.777/0001-61");
}

TEST_F(Banestes, CodeTables) {
  TZAZiBancoClass& b = layout();
  EXPECT_EQ(b.CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(98), toRetornoProtestado);
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoBaixaPorProtesto), "25");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixaPorProtesto), "25-Protestado e Baixado");
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02") << "a type without a code of this bank";
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 16), "16 - Outros Motivos");
  // A reason longer than two digits is cut to its first two: 123 is reported as 12.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 123), "12 - Outros Motivos");
  // The rejection list holds 1 to 86, 92 and 98, each with its own text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 63), "ENTRADA TITULO JA CADASTRADO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 86), "SEU NÚMERO INVÁLIDO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 98), "ERRO NA FORMAÇÃO DO CARNÊ");
  // Each code from 1 to 86 must give a text of its own, so a row dropped from the table shows up
  // here as an empty or fallback text.
  for (int codigo = 1; codigo <= 86; ++codigo) {
    const std::string texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
    EXPECT_FALSE(texto.empty()) << "reason " << codigo;
    EXPECT_EQ(texto.find("Outros Motivos"), std::string::npos) << "reason " << codigo;
  }
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 85), "TITULO COM PAGAMENTO VINCULADO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 87), "87 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 92), "SACADO ELETRÔNICO - DDA");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoAlteracaoDadosRejeitados, 97), "97 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 20), "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 20), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoOutrasOcorrencias, 99), "OUTROS MOTIVOS");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaAlterarMulta), "15");
  EXPECT_EQ(TZAZiBancoBanestes::EspecieRetorno240(32), "BDP");
  // An unlisted species reads as empty here, while the CNAB 400 table gave 99 for a blank one.
  EXPECT_EQ(TZAZiBancoBanestes::EspecieRetorno240(25), "");
  boleto.LayoutRemessa = c240;
  // The remittance code depends on LayoutRemessa at the time of the call: the same type gave 15
  // before the layout was switched.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaAlterarMulta), "14");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaRegistrar), "01");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

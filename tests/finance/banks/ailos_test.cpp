// Ailos: the nosso numero of account and sequence, the bar code, CNAB 240 segments
// and counts, CNAB 400 records 7 and 5, both returns and the code tables.
#include "tests/finance/banks/fixture.h"

#include "finance/bankslips/banks/ailos/ailos.h"

namespace orvane::finance::bankslips::testing {
namespace {

struct Ailos : BancoTeste {
  Ailos() : BancoTeste(cobBancoCECRED, "ailos") {}
  TZAZiBancoAilos& ailos() { return dynamic_cast<TZAZiBancoAilos&>(layout()); }
};

TEST_F(Ailos, NossoNumeroAndBarCode) {
  TZAZiTitulo& t = titulo(0);  // nosso numero 42
  TZAZiBanco& b = boleto.Banco();
  EXPECT_EQ(t.NossoNumero(), "00000000000000042");
  EXPECT_EQ(b.MontarCampoNossoNumero(t), "23987614000000042");
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0101-5/2398761-4");
  EXPECT_EQ(b.LocalPagamento(), "Pagar preferencialmente nas cooperativas do Sistema Ailos.");
  t.setVencimento(dia(15, 3, 2025));  // due factor 1021
  t.setValorDocumento(reais("250.00"));
  EXPECT_EQ(b.MontarCodigoBarras(t), "08598102100000250001047822398761400000004201");
  t.setValorDocumento(reais("1320.75"));
  EXPECT_EQ(b.MontarCodigoBarras(t), "08591102100001320751047822398761400000004201") << "remainder 10 gives 1";

  cedente().setConta("00102938");
  cedente().ContaDigito = "7";
  EXPECT_EQ(ailos().ComporNossoNumero(t).substr(0, 8), "01029387");
  t.setNossoNumero("1234567890");
  EXPECT_EQ(mensagemDe([&] { b.MontarCodigoBarras(t); }), "O nosso número do AILOS tem até 9 dígitos: 1234567890");
  cedente().setConta("2398761-4");
  cedente().ContaDigito.clear();
  EXPECT_EQ(b.MontarCampoCodigoCedente(t), "0101-5/0-") << "an account with a separator prints 0";
  cedente().setConta("");
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("1"); }), "Banco Cecred requer que a Conta seja informada.");
}

TEST_F(Ailos, Cnab240TitlesAndTheirSegments) {
  TZAZiTitulo& t0 = titulo(0);
  TZAZiTitulo& t1 = titulo(1);
  t1.PercentualMulta = 2;
  t1.Mensagem = {"  Primeira ", " Segunda"};
  std::vector<std::string> r = remessa(c240, 57);
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(col(r[0], 1, 72), "08500000" + std::string(9, ' ') + "2" "11222333000181" + spaceFill("104782", 20) +
                                  "00101" "5" "000002398761" "4" " ");
  EXPECT_EQ(col(r[0], 73, 171), spaceFill("METALURGICA EXEMPLO LTDA", 30) + spaceFill("AILOS", 30) +
                                    std::string(10, ' ') + "1" "14032026" "102030" "000057" "087" "00000");
  EXPECT_EQ(col(r[1], 1, 103), "08500011R01  045 2011222333000181" + spaceFill("104782", 20) + "00101" "5"
                               "000002398761" "4" " " + espacos("Metal\xFArgica Exemplo Ltda", 30));
  EXPECT_EQ(col(r[1], 184, 207), "00000057" "14032026" "00000000");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "0850001300001P 01" "00101" "5" "000002398761" "4" " " +
                               spaceFill("23987614000000042", 20) + "1" "1" "1" "22");
  EXPECT_EQ(col(p, 63, 165), spaceFill("NF1", 15) + "15042026" "000000000123456" "00000" " " "02" "N" "01032026"
                             "3" "00000000" + std::string(15, '0') + "0" "00000000" + std::string(15, '0'));
  EXPECT_EQ(col(p, 196, 240), spaceFill("DUP-NF1", 25) + "3" "00" "2" "   " "09" + std::string(10, '0') + " ");
  EXPECT_EQ(col(r[3], 1, 33), "0850001300002Q 012011444777000161");
  EXPECT_EQ(col(r[3], 74, 240), spaceFill("Rua das Flores 100 Sala 2", 40) + spaceFill("Centro", 15) + "01310100" +
                                    espacos("S\xE3o Paulo", 15) + "SP" + std::string(16, '0') + std::string(40, ' ') +
                                    "000" + std::string(28, ' '));
  EXPECT_EQ(col(r[4], 9, 14) + col(r[5], 9, 14), "00003P" "00004Q");
  EXPECT_EQ(col(r[6], 1, 89), "0850001300005R 01" + std::string(48, '0') + "2" "16042026" "000000000000200")
      << "the fine dated the day after the due date";
  EXPECT_EQ(col(r[6], 90, 240), std::string(110, ' ') + std::string(16, '0') + " " + std::string(12, '0') + "  0" +
                                    std::string(9, ' '));
  EXPECT_EQ(col(r[7], 1, 58), "0850001300006S 013" + spaceFill("Primeira Segunda", 40));
  EXPECT_EQ(col(r[8], 1, 46), "08500015" + std::string(9, ' ') + "000008" "000002" "00000000000247012");
  EXPECT_EQ(col(r[8], 47, 240), std::string(69, '0') + std::string(125, ' '));
  EXPECT_EQ(col(r[9], 1, 35), "08599999" + std::string(9, ' ') + "000001" "000010" "000000");

  // A fixed fine, a percentage as amount, species, interest without a date, negativation.
  t1.MultaValorFixo = true;
  t1.PercentualMulta = 10;
  t1.DataMulta = dia(20, 4, 2026);
  t0.EspecieDoc = "NP";
  t0.ValorMoraJuros = 1.5;
  t0.CodigoMoraJuros = cjValorDia;
  t0.CodigoNegativacao = cnNegativar;
  t0.setDiasDeNegativacao(15);
  r = remessa(c240, 58);
  EXPECT_EQ(col(r[2], 9, 13), "00001") << "a second file starts again";
  EXPECT_EQ(col(r[2], 107, 108) + col(r[2], 118, 141), "04" "3" "00000000" "000000000000150");
  EXPECT_EQ(col(r[2], 221, 223), "215");
  EXPECT_EQ(col(r[6], 66, 89), "1" "20042026" "000000000001000") << "a fixed fine as its amount";
  t1.MultaValorFixo = false;
  t1.CodigoMulta = cmPercentual;
  t1.PercentualMulta = 2;
  EXPECT_EQ(col(remessa(c240)[6], 66, 89), "1" "20042026" "000000000002471") << "2 % of 1235.56";

  cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }),
            "AILOS não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}

TEST_F(Ailos, Cnab400DetailAndFineRecord) {
  TZAZiTitulo& t = titulo(0);
  t.PercentualMulta = 2;
  std::vector<std::string> r = remessa(c400, 57);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA" + std::string(7, ' ') + "0101" "5" "02398761" "4" "000000" +
                      espacos("METAL\xFARGICA EXEMPLO LTDA", 30) + spaceFill("085AILOS", 18) + "140326" "0000057" +
                      std::string(22, ' ') + "0104782" + std::string(258, ' ') + "000001");
  const std::string& d = r[1];
  EXPECT_EQ(col(d, 1, 110), "702" "11222333000181" "0101" "5" "02398761" "4" "0104782" + spaceFill("DUP-NF1", 25) +
                                "23987614000000042" "0000" + std::string(7, ' ') + "000" "0000000" "     " "01" "01");
  EXPECT_EQ(col(d, 111, 234), spaceFill("NF1", 10) + "150426" "0000000123456" "085" "0000" " " "01" "N" "010326"
                              "00" "00" + std::string(13, '0') + "000000" + std::string(39, '0') + "02"
                              "11444777000161");
  EXPECT_EQ(col(d, 235, 400), espacos("COM\xE9RCIO A\xE7\xE3O LTDA", 37) + "   " +
                                  spaceFill("RUA DAS FLORES, 100", 40) + spaceFill("CENTRO", 12) + "01310100" +
                                  espacos("S\xE3O PAULO", 15) + "SP" + std::string(40, ' ') + "  " " " "000002");
  EXPECT_EQ(r[2], "5992" "160426" "000000000200" + std::string(372, ' ') + "000003");
  EXPECT_EQ(r[3], "9" + std::string(393, ' ') + "000004");

  t.MultaValorFixo = true;
  t.PercentualMulta = 10;
  EXPECT_EQ(col(remessa(c400)[2], 11, 22), "000000000081") << "10.00 of 1234.56 as a percentage";
  t.PercentualMulta = 0;
  t.EspecieDoc = "dm";
  t.setDataProtesto(dia(25, 4, 2026));
  r = remessa(c400);
  EXPECT_EQ(col(r[1], 148, 149) + col(r[1], 157, 158) + col(r[1], 392, 393), "00" "06" "10");
  t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  r = remessa(c400);
  EXPECT_EQ(col(r[1], 109, 110) + col(r[1], 157, 158) + col(r[1], 392, 393), "02" "44" "  ");
  t.setCarteira("17");
  t.CaracTitulo = tcDescontada;
  EXPECT_EQ(col(remessa(c400)[1], 102, 108), "04DSC17");
  t.setCarteira("1");
  EXPECT_EQ(col(remessa(c400)[1], 102, 108), "     01");
  cedente().TipoInscricao = pOutras;
  EXPECT_EQ(mensagemDe([&] { remessa(c400); }),
            "AILOS não tem código de tipo de inscrição do beneficiário (TipoInscricao) para pOutras");
}

TEST_F(Ailos, Cnab240ReturnSegmentsTU) {
  boleto.LayoutRemessa = c240;
  DadosRetorno pago;
  pago.nossoNumero = "42";
  pago.motivos = "04";
  DadosRetorno recusado;
  recusado.nossoNumero = "43";
  recusado.ocorrencia = 3;
  recusado.motivos = "094800";
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago, recusado});
  l.insert(l.begin() + 2, LinhaRetorno(240).num(1, 3, "085").num(4, 7, "0001").num(8, 8, "3").alfa(14, 14, "U")
                              .valor(78, 92, "9.99"));  // before any T: its title is lost, the file refused
  EXPECT_EQ(ler(numerado(l)),
            "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o segmento T do seu título");
  EXPECT_EQ(lista().Count(), 0);
  l.erase(l.begin() + 2);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 2);
  TZAZiTitulo& a = lido(0);
  EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, (TStringList{"04-Compensação Eletrônica"}));
  EXPECT_EQ(a.NossoNumero(), "23987614000000042");
  EXPECT_EQ(a.Carteira(), "01");
  EXPECT_EQ(a.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(a.ValorPago, reais("0"));
  EXPECT_EQ(a.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(a.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(a.SeuNumero, spaceFill("DUP-NF1", 25));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando,
            (TStringList{"09-Nosso Número Duplicado", "48-CEP Inválido", "Ocorrencia(02,03,26)- retorno não mapeado"}));
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda");

  // The header's agency, account and document; every segment T's agency and account.
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(52, 5, "00102");
  EXPECT_EQ(ler(l), "Agencia: 00102 \\ Conta: 000002398761 do arquivo não correspondem aos dados do Cedente!");
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000002398762");
  EXPECT_NE(ler(l).find("Conta: 000002398762 do arquivo"), std::string::npos) << ler(l);
  l = retornoDoBanco(banco, c240, 2);
  l[4].replace(23, 12, "000002398762");
  EXPECT_EQ(ler(l).rfind("Erro na linha 5 do arquivo de retorno: Agencia: 00101 \\ Conta: 000002398762", 0), 0u)
      << ler(l);
  boleto.LeCedenteRetorno = true;
  l = retornoDoBanco(banco, c240, 1);
  l[0].replace(58, 12, "000002398762");
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "02398762");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
  EXPECT_EQ(cedente().Convenio, "104782");
}

TEST_F(Ailos, Cnab400ReturnAndBeneficiary) {
  DadosRetorno pago;
  pago.nossoNumero = "42";
  pago.motivos = "00";
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.motivos = "09";
  DadosRetorno ilegivel;
  ilegivel.ocorrencia = 3;
  ilegivel.motivos = "AB";
  DadosRetorno emSer;
  emSer.ocorrencia = 11;
  emSer.motivos = "09";
  std::vector<std::string> l = retornoDoBanco(banco, c400, {pago, recusado, ilegivel, emSer});
  l.insert(l.begin() + 2, LinhaRetorno(400).alfa(1, 1, "5").num(395, 400, 9));  // a fine record: skipped
  l = numerado(l);
  ASSERT_EQ(ler(l), "");
  ASSERT_EQ(lista().Count(), 4);
  TZAZiTitulo& t = lido(0);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.CodigoLiquidacao, "06");
  EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
  EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"00"}));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (TStringList{"Liquidado, retorno não mapeado"}));
  EXPECT_EQ(t.NossoNumero(), "23987614000000042");
  EXPECT_EQ(t.ValorRecebido, reais("1231.06"));
  EXPECT_EQ(t.ValorDespesaCobranca, reais("3.50"));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
  EXPECT_EQ(lido(1).DescricaoMotivoRejeicaoComando, (TStringList{"09-Data de vencimento inválida"}));
  EXPECT_EQ(lido(2).MotivoRejeicaoComando, (TStringList{"AB"}));
  EXPECT_EQ(lido(2).DescricaoMotivoRejeicaoComando, (TStringList{"Recusado, Motivo não mapeado"}))
      << "a reason that is not a number reads as 0";
  EXPECT_TRUE(lido(3).MotivoRejeicaoComando.empty());
  EXPECT_TRUE(lido(3).CodigoLiquidacao.empty());
  EXPECT_EQ(boleto.NumeroArquivo, 57);
  EXPECT_EQ(boleto.DataArquivo, dia(17, 3, 2026));
  EXPECT_EQ(cedente().Nome, "Metalúrgica Exemplo Ltda") << "the configured beneficiary stays as it is";

  l = retornoDoBanco(banco, c400, 1);
  l[0].replace(31, 8, "02398762");
  EXPECT_EQ(ler(l), "Agencia: 0101 \\ Conta: 02398762 do arquivo não correspondem aos dados do Cedente!");
  boleto.LeCedenteRetorno = true;
  ASSERT_EQ(ler(l), "");
  EXPECT_EQ(cedente().Conta(), "02398762");
  EXPECT_EQ(cedente().CodigoCedente, "104782");
  EXPECT_EQ(cedente().Nome, "METALURGICA EXEMPLO LTDA");
}

TEST_F(Ailos, CodeTables) {
  TZAZiBancoClass& b = layout();
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(76), toRetornoLiquidado);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 0), "Ocorrencia(02,03,26)- retorno não mapeado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 21), "Tarifas, retorno não mapeado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 59), "59-Sacado falecido");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 69),
            "Devolvido Cartorio, retorno não mapeado");
  // The rejection list (1 to 95) and the notary's (1 to 68, 70, 89, 90, 99) hold
  // every code, most without their text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 2), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 95), "95-Contrato não permite o envio de e-mail");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 96), "Ocorrencia(02,03,26)- retorno não mapeado");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 68), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 99), "99-Estorno por rejeição cartorária");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 71),
            "Devolvido Cartorio, retorno não mapeado");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "11");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaNegativacaoSerasa), "93");
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(76), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRecebimentoInstrucaoConcederDesconto, 5), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 90), "90-Baixa automática");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 50), "50-Sacado DDA");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), "10");
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "01");
  EXPECT_EQ(b.TipoOcorrenciaToCod(toRetornoDebitoTarifas), "28");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "28\u2013Débito de tarifas/custas");
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

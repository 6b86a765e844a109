// Banco Safra (422): bar code and printed fields, CNAB 240 and 400 remittances with
// their counters, both return readers and the code tables.
#include "finance/bankslips/banks/safra/safra.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Runs the Safra layout through the component, with titles and beneficiary taken from the shared
// fixture. Outgoing tests change fields of a title, write a file and compare fixed column ranges,
// counted from 1. Return tests go the other way: a built file is read and the resulting titles or
// the refusal message are compared. Titles, beneficiary and layout live on between steps of one
// test, so a value set early, or written back by a remittance, still counts in later files.
struct Safra : BancoTeste {
  Safra() : BancoTeste(cobBancoSafra, "safra") {}
  // The cast is to a reference, so it throws std::bad_cast if another bank's layout is selected.
  // It gives access to FSequencia, which belongs to the Safra class.
  TZAZiBancoSafra& safra() { return dynamic_cast<TZAZiBancoSafra&>(layout()); }
};

TEST_F(Safra, NossoNumeroPrintedFieldsAndBarCode) {
  TZAZiTitulo& t = titulo(0);
  t.setNossoNumero("4711");
  t.setVencimento(dia(15, 3, 2025));
  t.setValorDocumento(reais("99.90"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "000004711");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "02950 / 007812934");
  // Reads as 422, currency 9, check digit 7, due factor 1021, amount 0000009990, then the free
  // field: 7, agency 02950, account with digit 007812934, nosso numero 000004711 and a closing 2.
  // The factor restarted at 1000 on 22/02/2025, and 15/03/2025 is 21 days later. The weighted sum
  // is 653, remainder 4 by 11, and 11 - 4 = 7.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "42297102100000099907029500078129340000047112");
  t.setValorDocumento(reais("250.00"));
  // The amount is chosen for its check digit: the weighted sum becomes 562, remainder 1 by 11, and
  // 11 - 1 = 10 does not fit one column, so 1 is written.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), "42291102100000250007029500078129340000047112")
      << "remainder 1 gives digit 1";
  cedente().ContaDigito.clear();
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "02950 / 007812930");
  // Offset 19 is where the free field starts, after 4 leading digits, the check digit, 4 of due
  // factor and 10 of amount. Its first 15 digits are the fixed 7, the agency and the account with
  // its digit.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19, 15), "702950007812930") << "no account digit: 0";
  // The account's leftmost 8, on the slip and in the code.
  cedente().setConta("781293555");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "02950 / 781293550");
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19, 15), "702950781293550");
  cedente().setAgencia("295");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t).substr(0, 5), "00295");
  t.setVencimento(core::Date());
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(5, 4), "0000") << "no due date";
  // The limit is enforced when the number is set, so ten digits are refused before a slip or file
  // is built.
  EXPECT_EQ(mensagemDe([&] { t.setNossoNumero("1234567890"); }), "Tamanho Máximo do Nosso Número é: 9");
}

TEST_F(Safra, Cnab240SegmentsCountersAndTrailers) {
  TZAZiTitulo& a = titulo(0);
  a.PercentualMulta = 2;
  a.Mensagem = {"Primeira linha"};
  a.setDataProtesto(addDays(a.Vencimento(), 5));
  a.setDiasDeProtesto(5);
  a.setTipoDiasProtesto(diUteis);
  a.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
  a.Sacado.SacadoAvalista.Pessoa = pJuridica;
  TZAZiTitulo& b = titulo(1);
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  std::vector<std::string> r = remessa(c240);
  // File header and batch header, segments P, Q and R of the first title, the lone P of the
  // write-off, then the batch and file trailers.
  ASSERT_EQ(r.size(), 2u + 3u + 1u + 2u);
  EXPECT_EQ(col(r[0], 1, 72), "42200000" + std::string(9, ' ') + "2" "11222333000181" + std::string(20, ' ') +
                                  "02950" " " "000000781293" "4" " ");
  EXPECT_EQ(col(r[0], 143, 171), "1" "14032026" "102030" "000001" "087" "01600");
  EXPECT_EQ(col(r[1], 1, 17), "42200011R01  045 ");
  EXPECT_EQ(col(r[1], 184, 207), "00000001" "14032026" "00000000");
  const std::string& p = r[2];
  EXPECT_EQ(col(p, 1, 62), "4220001300001P 01" "02950" "1" "000000781293" "4" " " + espacos("000004711", 20) +
                               "1" "2" "1" "1" "2");
  EXPECT_EQ(col(p, 221, 229), "2" "05" " " "000" "09") << "business days: 2";
  // Writing the file also stores the protest code in the title. Later remittances in this test
  // start from that stored value, not from an empty one.
  EXPECT_EQ(a.Instrucao1, "2");
  EXPECT_EQ(col(r[3], 14, 18), "Q 012");
  EXPECT_EQ(col(r[3], 154, 169), "2" "011444777000161") << "the guarantor's digits, zero-filled";
  // The rate has two implied decimals: 2% is written as 200, zero-filled to 15 columns.
  EXPECT_EQ(col(r[4], 66, 89), "2" "00000000" "000000000000200") << "a fine without DataMulta: zeros";
  EXPECT_EQ(col(r[4], 100, 179), espacos("Primeira linha", 40) + std::string(40, ' '));
  EXPECT_EQ(col(r[5], 1, 17), "4220001300004P 02") << "a write-off is segment P alone";
  EXPECT_EQ(b.Instrucao1, "3") << "no protest";
  // Counts the segments of the batch, 3 for the first title and 1 for the write-off, not the
  // titles.
  EXPECT_EQ(safra().FSequencia, 4);
  // 6 records are the 4 segments plus the batch's own header and trailer; 2 are the titles. The
  // total includes the written-off title's amount.
  EXPECT_EQ(col(r[6], 1, 46), "42200015" + std::string(9, ' ') + "000006" "000002" "00000000000" +
                                  zeroFillCut(centsText(a.ValorDocumento() + b.ValorDocumento()), 6));
  // One batch and 8 records: the batch's 6 plus the file header and file trailer.
  EXPECT_EQ(col(r[7], 18, 35), "000001" "000008" "000000");

  // A second file of the same layout starts again.
  r = remessa(c240, 2);
  // The segment count stood at 4 after the first file; if it were carried over, this segment would
  // be numbered 00005 and the trailer would count too many records.
  EXPECT_EQ(col(r[2], 9, 13), "00001");
  EXPECT_EQ(col(r[6], 18, 29), "000006" "000002");

  // A species with blanks around it, a protest code of the bank's own, no document
  // number, three message lines and no interest.
  a.EspecieDoc = " DM ";
  a.Instrucao1 = "9";
  a.NumeroDocumento = "";
  a.Mensagem = {"L1", "L2", "L3"};
  a.ValorMoraJuros = 0;
  r = remessa(c240, 3);
  // With no document number, the nosso numero fills that field, padded with blanks to 15. The
  // blanks around DM do not stop it from being found as species 02.
  EXPECT_EQ(col(r[2], 63, 77) + col(r[2], 107, 108), spaceFill("000004711", 15) + "02");
  // Zero interest is written as code 3 with date and amount zeroed.
  EXPECT_EQ(col(r[2], 118, 141), "3" "00000000" + std::string(15, '0'));
  EXPECT_EQ(col(r[2], 221, 223), "9" "05");
  // A code already in the title is kept, even though the title still asks for protest after 5
  // business days.
  EXPECT_EQ(a.Instrucao1, "9");
  // The segment has room for two messages of 40 columns, so L3 is left out and the remaining 61
  // columns are blank.
  EXPECT_EQ(col(r[4], 100, 240), spaceFill("L1", 40) + spaceFill("L2", 40) + std::string(61, ' '));

  a.EspecieDoc = "XX";
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Espécie de documento informada incorretamente!");
  // Each wrong value is replaced by a valid one before the next is tried, so that the message
  // checked belongs to the value under test. The numeric species 17 is accepted as it is.
  a.EspecieDoc = "17";
  cedente().CaracTitulo = tcVendor;
  EXPECT_EQ(mensagemDe([&] { remessa(c240); }), "Banco Safra não tem código de tipo de cobrança (CaracTitulo) para tcVendor");
  cedente().CaracTitulo = tcSimples;
  a.TipoDesconto = tdValorAntecipacaoDiaUtil;
  EXPECT_NE(mensagemDe([&] { remessa(c240); }).find("tdValorAntecipacaoDiaUtil"), std::string::npos);
  a.TipoDesconto = tdNaoConcederDesconto;
  a.Sacado.Pessoa = pNenhum;
  EXPECT_NE(mensagemDe([&] { remessa(c240); }).find("pNenhum"), std::string::npos);
}

TEST_F(Safra, Cnab400DetailTrailerAndTwoFilesInOneProcess) {
  TZAZiTitulo& a = titulo(0);
  a.PercentualMulta = 2;
  a.DataMulta = dia(10, 4, 2025);
  a.Instrucao2 = "16";
  a.Instrucao3 = "05";
  a.Sacado.CEP = "01310-100";
  TZAZiTitulo& b = titulo(1);
  b.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
  b.PercentualMulta = 2;
  b.Instrucao2 = "16";
  b.ValorAbatimento = reais("7.00");
  b.EspecieDoc = "DS";
  // Called for its effect alone: a third title with the fixture's values, which the trailer must
  // count and add up.
  titulo(2);
  // The second pass must give the same records with only the file number changed. Counters or
  // totals left over from the first pass would show in the record numbers and in the trailer.
  for (int vez = 1; vez <= 2; ++vez) {
    const std::vector<std::string> r = remessa(c400, vez);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(col(r[0], 27, 40), "02950007812934");
    EXPECT_EQ(col(r[0], 392, 400), "00" + std::to_string(vez) + "000001");
    const std::string& d = r[1];
    EXPECT_EQ(col(d, 1, 31), "102" "11222333000181" "02950" "00781293" "4");
    EXPECT_EQ(col(d, 63, 71), "000004711");
    EXPECT_EQ(col(d, 106, 110), "05" "1" "01");
    EXPECT_EQ(col(d, 157, 160), "00" "10") << "an Instrucao3 writes 10";
    // For a new title these 13 columns carry the fine: 100425 is its date, 0200 the 2% with two
    // decimals, then three zeros.
    EXPECT_EQ(col(d, 206, 218), "1004250200000");
    EXPECT_EQ(col(d, 327, 334), "01310100") << "the CEP's digits";
    EXPECT_EQ(col(d, 389, 400), "422" "00" + std::to_string(vez) + "000002");
    EXPECT_EQ(col(r[2], 148, 149), "09");
    // This title has the same fine and Instrucao2 as the first, so the occurrence alone decides
    // what the columns hold: here 7.00 as 700 cents.
    EXPECT_EQ(col(r[2], 206, 218), "0000000000700") << "not a new title: the abatement";
    EXPECT_EQ(col(r[4], 369, 376), "00000003");
    EXPECT_EQ(col(r[4], 377, 400),
              zeroFillCut(centsText(a.ValorDocumento() + b.ValorDocumento() + lista()[2].ValorDocumento()), 15) +
                  "00" + std::to_string(vez) + "000005");
  }
  a.DataMulta = core::Date();
  EXPECT_EQ(col(remessa(c400)[1], 206, 218), "0000000200000") << "a fine without DataMulta: zeros for its date";
  // A species the table does not name goes as typed, blanks on the left up to two.
  for (const auto& [typed, written] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ME", "ME"}, {"M", " M"}, {"DMX", "DM"}, {"17", "17"}}) {
    b.EspecieDoc = typed;
    EXPECT_EQ(col(remessa(c400)[2], 148, 149), written) << typed;
  }
}

TEST_F(Safra, ReturnsReasonsAndCodeTables) {
  DadosRetorno recusado;
  recusado.ocorrencia = 3;
  recusado.nossoNumero = "4711";
  recusado.motivos = "03  ";
  DadosRetorno pago;
  pago.nossoNumero = "4712";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {recusado, pago})), "");
  ASSERT_EQ(lista().Count(), 2);
  // CNAB 240 carries reasons as pairs of digits; the blank pair after 03 adds no entry.
  EXPECT_EQ(lido(0).MotivoRejeicaoComando, TStringList{"03"});
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando, TStringList{"003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"});
  EXPECT_EQ(lido(1).NossoNumero(), "000004712");
  EXPECT_EQ(lido(1).OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(lido(1).ValorRecebido, reais("1231.06"));
  EXPECT_EQ(lido(1).DataCredito, dia(17, 3, 2026));

  // The CNAB 240 header is held against the beneficiary by its CNPJ/CPF only.
  std::vector<std::string> l = retornoDoBanco(banco, c240, {pago});
  // Offset 58 is column 59, the start of the 12-digit account. The last digit changes from 3 to 4.
  l[0].replace(58, 12, "000000781294");
  EXPECT_EQ(ler(l), "") << "the header's account is not compared";
  // Built afresh so that the CNPJ is the only difference from a good file.
  l = retornoDoBanco(banco, c240, {pago});
  l[0].replace(18, 14, "11444777000161");
  EXPECT_NE(ler(l).find("do arquivo não corresponde aos dados do Cedente"), std::string::npos) << "the header's CNPJ";

  for (const auto& [motivo, texto] : std::initializer_list<std::pair<const char*, const char*>>{
           {"999", "999 - Outros Motivos"},
           {"115", "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
           {"100", "100 - Outros Motivos"}}) {
    // In CNAB 400 a reason has three digits. The paid title after the refused one shows that
    // reading continues correctly past it.
    recusado.motivos = motivo;
    ASSERT_EQ(ler(retornoDoBanco(banco, c400, {recusado, pago})), "");
    ASSERT_EQ(lista().Count(), 2);
    EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando, TStringList{texto});
    EXPECT_EQ(lido(1).ValorRecebido, reais("1231.06"));
    EXPECT_EQ(lido(1).NossoNumero(), "000004712");
  }
  l = retornoDoBanco(banco, c400, {pago});
  // Columns 77 to 79 of the CNAB 400 header hold the bank's number.
  l[0].replace(76, 3, "237");
  EXPECT_EQ(ler(l), "Arquivo de retorno de banco diferente do Cedente");

  // A reason "00" is a reason too.
  recusado.motivos = "0003";
  ASSERT_EQ(ler(retornoDoBanco(banco, c240, {recusado})), "");
  EXPECT_EQ(lido(0).MotivoRejeicaoComando, (TStringList{"00", "03"}));
  EXPECT_EQ(lido(0).DescricaoMotivoRejeicaoComando,
            (TStringList{"000 - Outros Motivos", "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"}));
  // A segment U before any segment T belongs to no title: the file is refused
  // whole, at that line, and hands on no title.
  DadosRetorno avulso;
  avulso.recebido = "9.99";
  l = retornoDoBanco(banco, c240, {recusado, pago});
  // Index 3 of a one-title file is its segment U, after two headers and the T. It goes in right
  // before the first T, and the records are renumbered so that the misplaced segment is refused,
  // not a broken sequence.
  l.insert(l.begin() + 2, retornoDoBanco(banco, c240, {avulso})[3]);
  EXPECT_EQ(ler(numerado(l)), "Arquivo de retorno recusado: linha 3, coluna 14 (segmento): segmento U sem o "
                              "segmento T do seu título");
  EXPECT_EQ(lista().Count(), 0);
  // The beneficiary's kind comes from the file's first detail even when the
  // beneficiary is not taken from the file.
  boleto.LeCedenteRetorno = false;
  cedente().TipoInscricao = pFisica;
  ASSERT_EQ(ler(retornoDoBanco(banco, c400, {pago})), "");
  EXPECT_EQ(cedente().TipoInscricao, pJuridica);

  TZAZiBancoClass& b = layout();
  // A code outside the table falls back to the generic occurrence and raises no error.
  EXPECT_EQ(b.CodOcorrenciaToTipo(8), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(77), toRetornoRecebimentoInstrucaoAlterarJuros);
  // The same reason 3 has a text under a refused registration; under a payment it gives an empty
  // one.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 0), "000 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 4), "") << "a code of the list without its text";
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 2), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 38), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 13), "013 - CEP FORA DE FAIXA DA CIDADE");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 86), "086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99), "");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100), "100 - Outros Motivos");
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 115),
            "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

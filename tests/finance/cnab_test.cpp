// The field formatters, the template's encoding rules and its CNAB 400/240 headers
// and trailers.
#include <gtest/gtest.h>

#include <functional>

#include "core/text.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

using K = CnabKind;

// The columns count from 1 with both ends included and run without a gap up to 20. Values are
// matched to the fields by position, so a call passes six of them, even for the blank and zero
// fields.
constexpr CnabField kExemplo[] = {
    {1, 1, K::Fixed, "tipo"},
    {2, 6, K::Num, "valor"},
    {7, 12, K::Alpha, "nome"},
    {13, 15, K::AlphaRight, "código"},
    {16, 17, K::Blank, "brancos"},
    {18, 20, K::Zero, "zeros"},
};

TEST(CampoCnab, FillsEachKindToItsWidthInCharacters) {
  // The pieces are 1, 00042, the seven-character name cut to "Ação Ç", the 7 set against the right
  // of its three columns, two blanks and three zeros.
  const std::string r = buildCnabRecord(20, kExemplo, {"1", "42", "Ação Çõ", "7", "", ""});
  EXPECT_EQ(r, "100042Ação Ç  7  000");
  // Counted in characters because ç, ã and Ç take two bytes each in UTF-8: r.size() would be 23.
  EXPECT_EQ(core::utf8Length(r), 20u);
  EXPECT_EQ(buildCnabRecord(20, kExemplo, {"1", "", "a\r\nb\tc", "\x7F", "", ""}), "100000a  b c     000")
      << "control characters of a text would break the record: they become blanks";
}

TEST(CampoCnab, TextFieldsCutByCharactersWhateverTheEncoding) {
  // Each text as the field writes it: cleaned (invalid UTF-8 read as Windows-1252,
  // control characters as blanks), then cut to six characters.
  constexpr CnabField campo[] = {{1, 6, K::Alpha, "nome"}};
  // Some literals are split because a hex escape takes in every hex digit after it, so \x80
  // followed by a would be read as one number; \xAF before x needs no split. The cases include a
  // lone Windows-1252 byte, characters of three and four bytes, an overlong form, a surrogate, a
  // value above U+10FFFF and a sequence cut off at the end.
  const std::string casos[] = {"Ação Çõ", "Caf\xE9 com leite", "\xF0\x9F\x98\x80" "abcdefg", "\xE2\x82\xAC",
                               "abcdef\t", "ab\tcd", "\xC0\xAFxyz", "\xED\xA0\x80" "abc", "\xF4\x90\x80\x80x",
                               "ção\xC3", "aé\x7F"};
  // The expected text comes from the two separate steps, so buildCnabRecord must agree with
  // cleanText followed by spaceFill for each input, padding included.
  for (const std::string& v : casos)
    EXPECT_EQ(buildCnabRecord(6, campo, {v}), spaceFill(cleanText(v), 6)) << v;
  // A literal result as well, since the loop would still pass if both sides went wrong in the same
  // way. The lone byte E9 becomes é and counts as one of the six characters.
  EXPECT_EQ(buildCnabRecord(6, campo, {"Caf\xE9 com leite"}), "Café c");
}

TEST(CampoCnab, UpperCaseTouchesOnlyAsciiLetters) {
  // Every byte value, at every place of a block of eight and in the bytes after the
  // last block.
  for (std::size_t inicio = 0; inicio < 8; ++inicio) {
    // With inicio dots in front, byte value c lands at index inicio + c, so the eight rounds bring
    // each value to each offset. The length is 256 + inicio, which leaves inicio bytes after the
    // last full block.
    std::string todos(inicio, '.');
    // The counter is an int because an eight-bit char never reaches 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) todos += static_cast<char>(c);
    std::string esperado = todos;
    for (char& c : esperado)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    EXPECT_EQ(toUpperAscii(todos), esperado) << inicio;
  }
  EXPECT_EQ(toUpperAscii("Ação é sã"), "AçãO é Sã");
}

TEST(CampoCnab, RefusesNumbersThatDoNotFitInsteadOfCuttingThem) {
  // A try block instead of EXPECT_THROW because the contents of the error are checked too; FAIL
  // keeps the test from passing when nothing is thrown.
  try {
    buildCnabRecord(20, kExemplo, {"1", "123456", "", "", "", ""});
    FAIL() << "no error";
  } catch (const CnabFieldError& e) {
    EXPECT_EQ(e.field(), "valor");
    EXPECT_EQ(e.from(), 2);
    EXPECT_EQ(e.to(), 6);
    EXPECT_EQ(std::string(e.what()),
              "Valor inválido para o campo valor (posições 2 a 6): tem 6 dígitos e o campo 5 (\"123456\")");
  }
  // Four characters would fit in the five columns, so it is the hyphen that is refused.
  EXPECT_THROW(buildCnabRecord(20, kExemplo, {"1", "12-3", "", "", "", ""}), CnabFieldError);
  EXPECT_THROW(zeroFill("123", 2, "dias"), CnabFieldError);
  // zeroFillCut is the variant that does cut: it keeps the first digits of the same text that
  // zeroFill refuses.
  EXPECT_EQ(zeroFillCut("123", 2), "12");
}

TEST(CampoCnab, RefusesTablesThatDoNotCoverTheRecord) {
  // Column 3 belongs to no field.
  constexpr CnabField buraco[] = {{1, 2, K::Num, "a"}, {4, 5, K::Num, "b"}};
  EXPECT_THROW(buildCnabRecord(5, buraco, {"1", "2"}), std::logic_error);
  // The table ends at column 20, so column 21 of the record would have no content defined.
  EXPECT_THROW(buildCnabRecord(21, kExemplo, {"1", "", "", "", "", ""}), std::logic_error);
  // Three values for six fields.
  EXPECT_THROW(buildCnabRecord(20, kExemplo, {"1", "", ""}), std::logic_error);
  // Two characters for the one-column Fixed field raise std::logic_error, where a Num value that
  // is too long raises CnabFieldError.
  EXPECT_THROW(buildCnabRecord(20, kExemplo, {"12", "", "", "", "", ""}), std::logic_error);
}

TEST(CampoCnab, DatesAndAmounts) {
  EXPECT_EQ(formatDate(dia(5, 3, 2026), "ddmmyy"), "050326");
  EXPECT_EQ(formatDate(dia(5, 3, 2026), "ddmmyyyy"), "05032026");
  EXPECT_EQ(formatDate(core::Date(), "ddmmyyyy"), "00000000") << "an empty date is zeros, never 30/12/1899";
  EXPECT_EQ(formatTime(core::DateTime::fromCivil(2026, 3, 5, 9, 8, 7), "hhmmss"), "090807");
  // 12.345 and 12.355 lie halfway between two cents and go to the even one, 1234 and 1236. 12.3451
  // is past the half and goes up to 1235.
  EXPECT_EQ(toCents(reais("12.345")), 1234);  // half to even
  EXPECT_EQ(toCents(reais("12.355")), 1236);
  EXPECT_EQ(toCents(reais("12.3451")), 1235);
  // The length selects the picture: six digits carry a two-digit year, with 26 read as 2026, and
  // eight carry the full year.
  EXPECT_EQ(parseDateDigits("150326"), dia(15, 3, 2026));
  EXPECT_EQ(parseDateDigits("15031999"), dia(15, 3, 1999));
  EXPECT_TRUE(parseDateDigits("000000").isEmpty());
  // A day that does not exist gives an empty date without an error, the same result as zeros. The
  // data reader of CnabLine, tested below, refuses 310226 instead.
  EXPECT_TRUE(parseDateDigits("310226").isEmpty());
  EXPECT_TRUE(parseDateDigits("  0326").isEmpty());
  // The º becomes a blank instead of vanishing, so the text keeps its 14 characters and later
  // columns would not move.
  EXPECT_EQ(removeAccents("São João Ç ñ º"), "Sao Joao C n  ");
}

// The readers of a return line's fields: what fits the picture is read, anything else
// refuses the file naming the line, the columns and the field.
TEST(CampoCnab, TypedReadersRefuseWhatDoesNotFitThePicture) {
  // The pieces fill columns 1-13, 14-26, 27-39, 40-51, 52-57, 58-63, 64-71 and 72-75. Changing the
  // width of one moves all the columns after it. The 7 is the line number that the messages quote.
  const CnabLine l("0000000012345" "00000000123A5" "             " "0000 0012345" "310226" "000000" "   4739 " "47A9",
                   7);
  // The readers take a first column and a width, not a last column. The digits are cents: 12345 is
  // 123.45.
  EXPECT_EQ(l.valor(1, 13, "valor pago"), reais("123.45"));
  EXPECT_EQ(l.valor(27, 13, "valor pago"), core::Currency()) << "a field of blanks was left unfilled";
  EXPECT_TRUE(l.data(58, 6, "data do crédito").isEmpty());
  // Blanks around the digits are dropped, while the quantity below is refused for a blank between
  // its digits.
  EXPECT_EQ(l.digitos(64, 8, "nosso número"), "4739");
  const struct {
    // Each read is stored as a function so that its exception is raised inside mensagemDe and not
    // while the table is being built.
    std::function<void()> ler;
    const char* mensagem;
  } recusas[] = {
      {[&] { l.valor(14, 13, "valor pago"); },
       "Arquivo de retorno recusado: linha 7, colunas 14 a 26 (valor pago): \"00000000123A5\" não é um número"},
      {[&] { l.inteiro(40, 12, "quantidade"); },
       "Arquivo de retorno recusado: linha 7, colunas 40 a 51 (quantidade): \"0000 0012345\" não é um número"},
      {[&] { l.data(52, 6, "vencimento"); },
       "Arquivo de retorno recusado: linha 7, colunas 52 a 57 (vencimento): \"310226\" não é uma data que existe"},
      {[&] { l.digitos(72, 4, "nosso número"); },
       "Arquivo de retorno recusado: linha 7, colunas 72 a 75 (nosso número): \"47A9\" não é um número"},
      {[&] { l.valor(70, 13, "valor pago"); },
       "Arquivo de retorno recusado: linha 7, colunas 70 a 82 (valor pago): a linha termina antes do campo (75 "
       "caracteres)"},
  };
  // In the last case the field starts inside the line but needs columns 70 to 82. It is refused
  // rather than read from the six columns that exist.
  for (const auto& r : recusas) EXPECT_EQ(mensagemDe(r.ler), r.mensagem);
}

TEST(Codigos, EspecieDependsOnTheLayout) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  // Lower case on purpose: the code is still recognised, as 01 in the 400 layout and 02 in the 240
  // one.
  t.EspecieDoc = "dm";
  b.boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout.DefineEspecieDoc(t), "01");
  b.boleto.LayoutRemessa = c240;
  EXPECT_EQ(layout.DefineEspecieDoc(t), "02");
  t.EspecieDoc = "CPR";
  EXPECT_EQ(layout.DefineEspecieDoc(t), "25");
  // An unknown kind falls back to 99 in the 240 layout, but the 400 layout passes the text through
  // unchanged.
  t.EspecieDoc = "XYZ";
  EXPECT_EQ(layout.DefineEspecieDoc(t), "99");
  b.boleto.LayoutRemessa = c400;
  EXPECT_EQ(layout.DefineEspecieDoc(t), "XYZ");
}

TEST(Codigos, InstructionField) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  t.setVencimento(dia(10, 3, 2026));
  // The result is two pairs of digits: the 9 padded to 09, then 00 because no date supplies a
  // number of days.
  t.Instrucao1 = "9";
  EXPECT_EQ(layout.DefineCodigosInstrucao(t), "0900");
  t.Instrucao1 = "123";  // another instruction if cut
  EXPECT_THROW(layout.DefineCodigosInstrucao(t), CnabFieldError);
  // The title is shared by all the steps, so earlier values still count. With 00 here the protest
  // date decides: 06, then the 5 days from 10/03 to 15/03.
  t.Instrucao1 = "00";
  t.setDataProtesto(dia(15, 3, 2026));
  EXPECT_EQ(layout.DefineCodigosInstrucao(t), "0605");
  // Protest after 120 days does not fit the two digits: refused instead of "12".
  t.setDataProtesto(addDays(t.Vencimento(), 120));
  EXPECT_THROW(layout.DefineCodigosInstrucao(t), CnabFieldError);
  // Cleared so that the 120 days do not reach the checks that follow.
  t.setDataProtesto(core::Date());
  t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;  // remittance code 31 at bank 999
  EXPECT_EQ(layout.DefineCodigosInstrucao(t), "9999");
  t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  t.Instrucao2 = "44";
  // 20/03 is 10 days after the due date, which gives the second pair behind the 44.
  t.DataBaixa = dia(20, 3, 2026);
  EXPECT_EQ(layout.DefineCodigosInstrucao(t), "4410");
}

TEST(Codigos, InterestDiscountAndFine) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  t.setVencimento(dia(10, 3, 2026));

  // No interest amount is set yet, which gives code 3 and a date of zeros.
  EXPECT_EQ(layout.DefineCodigoMoraJuros(t), "3");
  EXPECT_EQ(layout.DefineDataMoraJuros(t, "ddmmyyyy"), "00000000");
  // Rounded to 33 cents and written without a decimal separator.
  t.ValorMoraJuros = 0.333;
  EXPECT_EQ(layout.DefineValorMoraJuros(15, t), "000000000000033");
  EXPECT_EQ(layout.DefineCodigoMoraJuros(t), "1");
  t.CodigoMoraJuros = cjValorMensal;
  EXPECT_EQ(layout.DefineCodigoMoraJuros(t), "2");
  t.DataMoraJuros = dia(11, 3, 2026);
  EXPECT_EQ(layout.DefineDataMoraJuros(t, "ddmmyy"), "110326");
  t.setCodigoMora("3");
  EXPECT_EQ(layout.DefineCodigoMoraJuros(t), "3") << "the bank's own code wins";
  // 12345600 cents are eight digits, too many for a width of 5.
  t.ValorMoraJuros = 123456.0;
  EXPECT_THROW(layout.DefineValorMoraJuros(5, t), CnabFieldError);

  EXPECT_EQ(layout.DefineCodigoDesconto(t), "0");
  EXPECT_EQ(layout.DefineDataDesconto(t, "ddmmyy"), "000000");
  t.ValorDesconto = reais("5");
  t.TipoDesconto = tdPercentualAteDataInformada;
  t.DataDesconto = dia(5, 3, 2026);
  EXPECT_EQ(layout.DefineCodigoDesconto(t), "2");
  EXPECT_EQ(layout.DefineDataDesconto(t, "ddmmyy"), "050326");

  EXPECT_EQ(layout.DefineCodigoMulta(t), "0");
  EXPECT_EQ(layout.DefineDataMulta(t, "ddmmyyyy"), "00000000");
  t.PercentualMulta = 2;
  EXPECT_EQ(layout.DefineCodigoMulta(t), "2");
  // DataMulta is still unset. 11/03 is the day after the due date and also the DataMoraJuros set
  // above; a DataMulta of its own replaces it below.
  EXPECT_EQ(layout.DefineDataMulta(t, "ddmmyyyy"), "11032026");
  t.DataMulta = dia(20, 3, 2026);
  EXPECT_EQ(layout.DefineDataMulta(t, "ddmmyyyy"), "20032026");
}

TEST(Codigos, KindsOfPeopleAndDigits) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  // The three arrays are read with the same index. pOutras and pNenhum share 99 for the payer, but
  // the guarantor's code tells them apart as 9 and 0.
  const TZAZiPessoa pessoas[] = {pFisica, pJuridica, pOutras, pNenhum};
  const char* sacado[] = {"01", "02", "99", "99"};
  const char* avalista[] = {"1", "2", "9", "0"};
  for (int i = 0; i < 4; ++i) {
    t.Sacado.Pessoa = pessoas[i];
    t.Sacado.SacadoAvalista.Pessoa = pessoas[i];
    EXPECT_EQ(layout.DefineTipoInscricaoSacado(t), sacado[i]);
    EXPECT_EQ(layout.DefineTipoInscricaoAvalista(t), avalista[i]);
  }
  TZAZiCedente& c = b.boleto.Cedente();
  c.ContaDigito = "12";
  // Only the first character of "12" is used here.
  EXPECT_EQ(layout.DefineDigitoConta(), "1");
  c.AgenciaDigito = "";
  EXPECT_EQ(layout.DefineDigitoAgencia(), "0");
  // A missing joint digit is a blank, whereas the missing branch digit above is a zero.
  EXPECT_EQ(layout.DefineDigitoAgenciaConta(), " ");
  EXPECT_EQ(layout.DefineTipoInscricaoCedente(), "2");
  c.ResponEmissao = tbBancoReemite;
  EXPECT_EQ(layout.DefineResponEmissao(), "4");
  EXPECT_EQ(layout.TipoDescontoToString(tdCancelamentoDesconto), "7");
  t.CaracTitulo = tcDescontada;
  EXPECT_EQ(layout.DefineCaracTitulo(t), "4");
  t.CodigoNegativacao = cnNegativar;
  EXPECT_EQ(layout.DefineCodigoNegativacao(t), "7");
  // The first element spells out std::pair so that the type of the list can be deduced; the bare
  // braces after it are then converted to that type.
  for (auto [envio, codigo] : {std::pair{tceCedente, "2"}, {tceBanco, "1"}, {tceBancoEmail, "1"}}) {
    t.CarteiraEnvio = envio;
    EXPECT_EQ(layout.DefineCarteiraEnvio(t), codigo);
  }
  for (auto [dias, codigo] : {std::pair{diCorridos, "1"}, {diUteis, "2"}}) {
    t.setTipoDiasProtesto(dias);
    EXPECT_EQ(layout.DefineTipoDiasProtesto(t), codigo);
  }
  t.Aceite = atSim;
  EXPECT_EQ(layout.DefineAceite(t), "A");
  t.Aceite = atNao;
  EXPECT_EQ(layout.DefineAceite(t), "N");
  EXPECT_EQ(layout.DefineTipoDocumento(), "1");
  c.TipoDocumento = 2;
  EXPECT_EQ(layout.DefineTipoDocumento(), "2");
  c.Convenio = "12345";
  EXPECT_EQ(layout.DefineConvenio(20), "00000000000000012345");
}

// Columns as the layouts number them: from 1, counted in characters.
std::string col(const std::string& registro, std::size_t de, std::size_t tamanho) {
  // CnabLine counts characters, so columns behind an accented letter stay right where substr would
  // be off by a byte. The result is a string of its own and does not depend on the temporary
  // CnabLine.
  return std::string(CnabLine(registro).copy(de, tamanho));
}

TEST(Registros400, HeaderAndTrailer) {
  Boleto999 b;
  TCnabRemessa remessa;
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  layout.GerarRegistroHeader400(57, remessa);
  // The trailer must come after the header: its sequence number follows the records already in
  // remessa, hence 000002.
  layout.GerarRegistroTrailler400(remessa);
  ASSERT_EQ(remessa.Count(), 2);
  const std::string& h = remessa.Itens()[0];
  ASSERT_EQ(core::utf8Length(h), 400u);
  EXPECT_EQ(col(h, 1, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(col(h, 27, 20), "00000000000000006770");
  EXPECT_EQ(col(h, 47, 30), "METALúRGICA EXEMPLO LTDA      ") << "only a to z are upper-cased";
  EXPECT_EQ(col(h, 77, 18), "999BANCO TESTE    ");
  EXPECT_EQ(col(h, 95, 6), "140326") << "the current date when DataArquivo is 0";
  EXPECT_EQ(col(h, 101, 17), std::string(10, ' ') + "0000057");
  EXPECT_EQ(col(h, 395, 6), "000001");
  const std::string& tr = remessa.Itens()[1];
  EXPECT_EQ(tr, "9" + std::string(393, ' ') + "000002");

  b.boleto.DataArquivo = dia(2, 1, 2026);
  // A fresh remittance, so that the new header is item 0 again.
  TCnabRemessa outra;
  layout.GerarRegistroHeader400(1, outra);
  EXPECT_EQ(col(outra.Itens()[0], 95, 6), "020126");

  // Four characters would fit the 20 columns; the hyphen is what makes the header fail.
  b.boleto.Cedente().CodigoCedente = "12-4";
  TCnabRemessa recusada;
  EXPECT_THROW(layout.GerarRegistroHeader400(1, recusada), CnabFieldError);
}

TEST(Registros240, HeadersOfFileAndBatch) {
  Boleto999 b;
  TZAZiCedente& c = b.boleto.Cedente();
  c.ContaDigito = "85";  // its last character becomes the joint digit
  const std::string texto = b.boleto.Banco().BancoClass().GerarRegistroHeader240(12);
  // Generating the header also writes to the cedente: the joint digit is stored there, not just
  // put in the record.
  EXPECT_EQ(c.DigitoVerificadorAgenciaConta, "5");
  // Both headers come back in one string, and split takes a single character, so CRLF is first
  // reduced to LF.
  const std::vector<std::string> linhas = core::split(core::replaceAll(texto, "\r\n", "\n"), '\n');
  ASSERT_EQ(linhas.size(), 2u);
  const std::string& a = linhas[0];
  ASSERT_EQ(core::utf8Length(a), 240u);
  EXPECT_EQ(col(a, 1, 17), "99900000         ");
  EXPECT_EQ(col(a, 18, 15), "211222333000181");
  EXPECT_EQ(col(a, 33, 20), "00000000000000123456");
  EXPECT_EQ(col(a, 53, 6), "011223");
  // Twelve digits of account, then the 8 and the 5 of ContaDigito.
  EXPECT_EQ(col(a, 59, 14), "00000334455685");
  EXPECT_EQ(col(a, 73, 30), "Metalúrgica Exemplo Ltda      ");
  EXPECT_EQ(col(a, 103, 30), "Banco Teste" + std::string(19, ' '));
  // A 1, the date 14/03/2026 and the time 10:20:30, which therefore have to be fixed for the test.
  EXPECT_EQ(col(a, 143, 15), "114032026102030");
  EXPECT_EQ(col(a, 158, 14), "00001208700000");
  EXPECT_EQ(col(a, 172, 69), std::string(20, ' ') + "REMESSA-PRODUCAO    " + std::string(29, ' '));
  const std::string& l = linhas[1];
  ASSERT_EQ(core::utf8Length(l), 240u);
  EXPECT_EQ(col(l, 1, 17), "99900011R01  045 ");
  // One column wider than in the file header: the type 2, then the number filled to 15 digits
  // instead of 14.
  EXPECT_EQ(col(l, 18, 16), "2011222333000181");
  EXPECT_EQ(col(l, 54, 20), "01122300000334455685");
  EXPECT_EQ(col(l, 184, 16), "0000001214032026");
  EXPECT_EQ(col(l, 200, 8), "00000000");

  // A registration number that is not a valid CNPJ or CPF is left out of the batch header.
  c.TipoInscricao = pFisica;
  c.setCNPJCPF("529.982.247-25");
  const std::string cpf = b.boleto.Banco().BancoClass().GerarRegistroHeader240(12);
  // The search for the line break skips the file header. The 11 digits are filled to 15 behind the
  // type 1.
  EXPECT_EQ(col(cpf.substr(cpf.find("\r\n") + 2), 18, 16), "1000052998224725");
}

TEST(Registros240, TrailersCountTheBatchAndResetTheCounters) {
  Boleto999 b;
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  const std::string segmento(240, 'x');
  const std::string titulo = segmento + "\r\n" + segmento + "\r\n" + segmento;
  TCnabRemessa remessa;
  // One Add may hold several lines: the three items make 2 + 3 + 3 = 8 records, so counting items
  // would give the wrong totals.
  remessa.Add(segmento + "\r\n" + segmento);  // file and batch headers
  remessa.Add(titulo);
  remessa.Add(titulo);
  const std::string t = layout.GerarRegistroTrailler240(remessa);
  ASSERT_EQ(t.size(), 240u + 2 + 240u);
  EXPECT_EQ(t.substr(0, 8), "99900015");
  // Offsets of substr start at 0, so 17 is column 18. The batch has its header, six segments and
  // this trailer: 8.
  EXPECT_EQ(t.substr(17, 6), "000008");
  EXPECT_EQ(t.substr(242, 8), "99999999");
  EXPECT_EQ(t.substr(242 + 17, 6), "000001");
  // The whole file has two headers, six segments and two trailers: 10. The second record starts at
  // 242, after 240 characters and the CRLF.
  EXPECT_EQ(t.substr(242 + 23, 6), "000010");
  EXPECT_EQ(t.substr(242 + 29, 6), "000000");

  // Counters that are set take precedence over the lines in remessa: 4 + 2 = 6 for the batch and 4
  // + 4 = 8 for the file, though remessa still holds eight lines.
  layout.setQtdRegsLote(4);
  layout.setQtdRegsCobranca(2);
  layout.setVlrRegsCobranca(2469.12);
  const std::string c = layout.GerarRegistroTrailler240(remessa);
  EXPECT_EQ(c.substr(17, 6 + 6 + 17), "00000600000200000000000246912");
  EXPECT_EQ(c.substr(242 + 23, 6), "000008");
  // The call clears the counters, so a second trailer would not repeat these totals.
  EXPECT_EQ(layout.QtdRegsLote(), 0);
  EXPECT_EQ(layout.QtdRegsCobranca(), 0);
  EXPECT_EQ(layout.VlrRegsCobranca(), 0);
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing

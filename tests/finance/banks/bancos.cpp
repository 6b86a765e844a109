/*
 * Builds the data the bank tests run on: a beneficiary and a fixed clock for a chosen bank, the
 * titles it bills, and the return files that come back. Each return record is put together column
 * by column from fixed identity data and the values of one DadosRetorno, between headers and
 * trailers whose counts follow from the number of titles. The agency, account and code literals in
 * the return builders repeat what configurarBanco sets, so the two must change together. Other
 * helpers renumber edited files and cut files and records into the pieces a test compares. The
 * code keeps no state between calls except one constant table.
 */
#include "tests/finance/banks/bancos.h"

#include <stdexcept>

#include "core/text.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/bankslips/core/cedente.h"
#include "tests/finance/colunas.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Takes day, month, year and turns them round for fromCivil, which wants the year first: dia(15,
// 4, 2026) is 15 April 2026.
core::Date dia(int d, int m, int y) { return core::Date::fromCivil(y, m, d); }
// Joins characters 0-3 and 6-7, so "17032026" becomes "170326". The argument must be eight digits
// in day, month, year order; with fewer than six characters the second substr throws
// std::out_of_range. It serves the CNAB 400 records with six-column dates, while the CNAB 240
// records take the eight digits unchanged.
std::string ddmmyy(const std::string& ddmmyyyy) { return ddmmyyyy.substr(0, 4) + ddmmyyyy.substr(6, 2); }

// The bank's nosso numero of `d` after `prefixo`, zero-filled to `largura`; a longer
// value stands for the whole field.
std::string comPrefixo(const std::string& prefixo, const std::string& nn, std::size_t largura) {
  // With prefix "4827", value "93" and width 7 the fill is five zeros and the result is
  // "48270000093". A value of exactly seven digits gets the prefix and no fill; from eight digits
  // on it is returned untouched, without the prefix. The size test has to come first, because
  // largura - nn.size() is unsigned and would wrap for a longer value. An empty value yields the
  // prefix and seven zeros.
  return nn.size() > largura ? nn : prefixo + std::string(largura - nn.size(), '0') + nn;
}

// Sets the identity and address that every test beneficiary shares; agency, account and codes are
// left to configurarBanco. The CNPJ is given with punctuation here, and the return records that
// carry it repeat its digits as 11222333000181, so a change must reach those literals too. The
// same goes for the name, which the records hold in unaccented capitals.
void beneficiarioComum(TZAZiCedente& c) {
  c.Nome = "Metalúrgica Exemplo Ltda";
  c.TipoInscricao = pJuridica;
  c.setCNPJCPF("11.222.333/0001-81");
  c.Logradouro = "Avenida Paulista";
  c.NumeroRes = "1000";
  c.Bairro = "Bela Vista";
  c.Cidade = "São Paulo";
  c.UF = "SP";
  c.CEP = "01310-100";
}

// --- Banco do Brasil ----------------------------------------------------------------
// Agency 0372-8, account 70431-2, agreement 4827 (nosso numero of 7 digits), variation 019.

std::vector<std::string> retornoBancoBrasil240(const std::vector<DadosRetorno>& titulos) {
  // Each title becomes two detail records: a segment T with its identity and face value, then a
  // segment U with the amounts and dates of the occurrence. Around them stand a file header, a
  // batch header, a batch trailer and a file trailer, so n titles give 2n + 4 lines and an empty
  // vector gives a file of just those four. The trailers are built last because their counts come
  // from seq.
  std::vector<std::string> l;
  // Each call names a first and a last column, counted from 1 and both included, and then the
  // value: num(1, 3, "001") covers three columns. The chain becomes a std::string when push_back
  // stores it, so a record that needs conditional columns has to be a named LinhaRetorno first, as
  // in retornoSicredi400.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 41, "4827").alfa(42, 45, "0014").alfa(46, 47, "17")
                  .num(48, 50, "19").num(53, 57, "372").alfa(58, 58, "8").num(59, 70, "70431").alfa(71, 71, "2")
                  .alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "BANCO DO BRASIL S.A.")
                  .num(143, 143, "2").num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57)
                  .num(164, 166, "30"));
  // Agency and account sit one column further right than in the file header, 54-58 against 53-57
  // and 60-71 against 59-70, and the CNPJ has fifteen columns instead of fourteen. Moving a field
  // between the two headers needs that shift.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "20").num(18, 18, "2").num(19, 33, "11222333000181").num(34, 42, "4827")
                  .num(54, 58, "372").alfa(59, 59, "8").num(60, 71, "70431").alfa(72, 72, "2")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  // Counts detail records over all titles. It is never reset or wrapped, since both trailers are
  // computed from it; the T and U of the k-th title get 2k - 1 and 2k.
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The increment happens before the remainder, so seq goes on growing and only the five columns
    // 9-13 wrap: detail 100,000, the U of title 50,000, is written as 0 while seq stays at 100000.
    // The nosso numero is the prefixed value from comPrefixo. An empty carteira selects the
    // default "7" for the single column 58.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "372").alfa(23, 23, "8").num(24, 35, "70431")
                    .alfa(36, 36, "2").alfa(38, 57, comPrefixo("4827", d.nossoNumero, 7))
                    .alfa(58, 58, d.carteira.empty() ? "7" : d.carteira).alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "001").num(100, 104, "372")
                    .alfa(106, 130, d.seuNumero).num(131, 132, "09").num(133, 133, "2")
                    .num(134, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    // Eight amounts of fifteen columns each lie back to back from 18 to 137, followed by the two
    // dates in eight digits. pago and recebido have separate fields, 78-92 and 93-107, so a test
    // can make them differ. The record carries no number of the title, so it has to follow
    // directly on the T it belongs to.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  // The batch total covers the details plus the batch's own header and trailer: for one title seq
  // is 2 and the record says 4.
  l.push_back(LinhaRetorno(240).num(1, 3, "001").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  // The file total adds the file header and this trailer to the batch total, so one title gives 6,
  // the number of lines returned. The 1 before it is the number of batches, the same field
  // numerado fills with its batch count.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// One record per title here, so n titles give n + 2 lines. Columns 395-400 number every record,
// header and trailer included, which is why seq starts at 1 for the header and is raised once per
// title and once more at the end: two titles give 1, 2, 3 and 4. The settled amount at 254-266 is
// d.pago; d.recebido has no column in this layout.
std::vector<std::string> retornoBancoBrasil400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "372")
                  .alfa(31, 31, "8").num(32, 39, "70431").alfa(40, 40, "2").num(41, 46, "4827")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "001").alfa(80, 94, "BANCODOBRASIL")
                  .num(95, 100, "170326").num(101, 107, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The four characters of the prefix and the seven digits fill columns 63-73 exactly: "93"
    // gives 48270000093. The digit written after it in column 74 is a fixed "3" and does not
    // follow the number.
    const std::string nn = comPrefixo("4827", d.nossoNumero, 7);
    // The three dates pass through ddmmyy, so they must be full eight-digit strings. The credit
    // date stands before the fee, at 176-181, which leaves the fee the seven columns 182-188,
    // against thirteen in retornoBradesco400. Reasons have two columns, 81-82.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "372")
                    .alfa(22, 22, "8").num(23, 30, "70431").alfa(31, 31, "2").num(32, 37, "004827")
                    .alfa(38, 62, d.seuNumero).num(63, 73, nn).alfa(74, 74, "3").alfa(81, 82, d.motivos)
                    .num(107, 108, d.carteira.empty() ? "17" : d.carteira).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(166, 168, "001")
                    .num(169, 172, "0372").num(176, 181, ddmmyy(d.dataCredito)).valor(182, 188, d.tarifa)
                    .valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(395, 400, ++seq));
  }
  // Because the counter began with the header, the number in the last record equals the number of
  // lines in the file.
  l.push_back(LinhaRetorno(400).alfa(1, 3, "901").num(4, 5, "01").num(395, 400, ++seq));
  return l;
}

// --- Bradesco -------------------------------------------------------------------------
// Agency 0372-1, account 0070431-6, company code 4827316, portfolio 09.

std::vector<std::string> retornoBradesco240(const std::vector<DadosRetorno>& titulos) {
  // Uses the same record sequence and the same counting as retornoBancoBrasil240. The company code
  // has a field of twenty columns in both headers, 33-52 and 34-53, and the nosso numero is laid
  // out differently in the T.
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "237").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 52, "4827316").num(53, 57, "372").alfa(58, 58, "1")
                  .num(59, 70, "70431").alfa(71, 71, "6").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "BRADESCO").num(143, 143, "2").num(144, 151, "17032026")
                  .num(152, 157, "061500").num(158, 163, 57).num(164, 166, "84"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "237").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "42").num(18, 18, "2").num(19, 33, "11222333000181").num(34, 53, "4827316")
                  .num(54, 58, "372").alfa(59, 59, "1").num(60, 71, "70431").alfa(72, 72, "6")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // Columns 38-57 are divided into a three-column portfolio, five columns of zero, eleven
    // columns of nosso numero and its digit. That digit is a fixed "1" whatever the number is, so
    // d.nossoNumero is passed without one.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "237").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "372").alfa(23, 23, "1").num(24, 35, "70431")
                    .alfa(36, 36, "6").num(38, 40, d.carteira.empty() ? "9" : d.carteira).num(41, 45, "0")
                    .num(46, 56, d.nossoNumero).alfa(57, 57, "1").num(58, 58, "1").alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "237").num(100, 104, "372")
                    .alfa(106, 130, d.seuNumero).num(131, 132, "09").num(133, 133, "2")
                    .num(134, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "237").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "237").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "237").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// Portfolio, agency and account are packed into 21-37, right behind the CNPJ. The credit date is
// near the end at 296-301, and the reasons have ten columns at 319-328, so several codes fit where
// retornoBancoBrasil400 has room for two characters.
std::vector<std::string> retornoBradesco400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 46, "4827316")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "237").alfa(80, 94, "BRADESCO")
                  .num(95, 100, "170326").num(101, 108, "1600").num(109, 113, 57).num(380, 385, "170326")
                  .num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero at 71-81 is followed by a fixed digit in 82, as in the CNAB 240 records of
    // this bank. The portfolio defaults to "9" in a field of three columns, and the one in 108 is
    // a constant that d.carteira does not change.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(21, 21, "0")
                    .num(22, 24, d.carteira.empty() ? "9" : d.carteira).num(25, 29, "372").num(30, 36, "70431")
                    .alfa(37, 37, "6").alfa(38, 62, d.seuNumero).num(71, 81, d.nossoNumero).alfa(82, 82, "1")
                    .num(108, 108, "1").num(109, 110, d.ocorrencia).num(111, 116, ddmmyy(d.dataOcorrencia))
                    .alfa(117, 126, d.documento).num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor)
                    .num(166, 168, "237").num(169, 173, "372").alfa(174, 175, "01").valor(176, 188, d.tarifa)
                    .valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(296, 301, ddmmyy(d.dataCredito))
                    .alfa(319, 328, d.motivos).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 3, "923").num(4, 5, "01").num(395, 400, ++seq));
  return l;
}

// --- Itaú ----------------------------------------------------------------------------------
// Agency 1234, account 56789-0, portfolio 109.

std::vector<std::string> retornoItau240(const std::vector<DadosRetorno>& titulos) {
  // The account digit stands one column later than in the two builders above: 72 in the file
  // header, 73 in the batch header and 37 in the T. The column before it is left unwritten in all
  // three, so the digit must not be moved up against the account.
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "341").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(53, 57, "1234").num(59, 70, "56789").num(72, 72, "0")
                  .alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "BANCO ITAU SA").num(143, 143, "2")
                  .num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57).num(164, 166, "040"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "341").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "030").num(18, 18, "2").num(19, 33, "11222333000181").num(54, 58, "1234")
                  .num(60, 71, "56789").num(73, 73, "0").alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // Portfolio and nosso numero touch: "109" at 38-40, eight columns of number at 41-48, then a
    // fixed digit in 49. The document has ten columns here instead of fifteen and the payer's name
    // thirty instead of forty, so longer test values fit other banks but not this one.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "341").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "1234").num(24, 35, "56789").num(37, 37, "0")
                    .num(38, 40, d.carteira.empty() ? "109" : d.carteira).num(41, 48, d.nossoNumero)
                    .num(49, 49, "7").num(58, 58, "0").alfa(59, 68, d.documento).num(74, 81, d.vencimento)
                    .valor(82, 96, d.valor).num(97, 99, "341").num(100, 104, "1234").alfa(106, 130, d.seuNumero)
                    .num(133, 133, "2").num(134, 148, "11444777000161").alfa(149, 178, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "341").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "341").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "341").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// Header, one record per title and trailer, numbered through seq from 1. The agency is followed by
// a literal "00" before the account, in the header at 31-32 and in the details at 22-23.
std::vector<std::string> retornoItau400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "1234")
                  .num(31, 32, "00").num(33, 37, "56789").num(38, 38, "0").alfa(47, 76, "METALURGICA EXEMPLO LTDA")
                  .num(77, 79, "341").alfa(80, 94, "BANCO ITAU SA").num(95, 100, "170326").num(101, 105, "1600")
                  .num(109, 113, 57).num(114, 119, "170326").num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // An empty carteira stands for the test portfolio, so a caller sets it only when a return must
    // show another one.
    const std::string carteira = d.carteira.empty() ? "109" : d.carteira;
    // The nosso numero is written three times, at 63-70, 86-93 and 127-134, and only the second is
    // followed by its digit. A test that edits the record by hand has to change all three to keep
    // them equal. d.outrasDespesas and d.recebido have no columns here, so setting them leaves the
    // file as it was.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "1234")
                    .num(22, 23, "00").num(24, 28, "56789").num(29, 29, "0").alfa(38, 62, d.seuNumero)
                    .num(63, 70, d.nossoNumero).num(83, 85, carteira).num(86, 93, d.nossoNumero).num(94, 94, "7")
                    .alfa(108, 108, "I").num(109, 110, d.ocorrencia).num(111, 116, ddmmyy(d.dataOcorrencia))
                    .alfa(117, 126, d.documento).num(127, 134, d.nossoNumero).num(147, 152, ddmmyy(d.vencimento))
                    .valor(153, 165, d.valor).num(166, 168, "341").num(169, 172, "1234").num(174, 175, "01")
                    .valor(176, 188, d.tarifa).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(296, 301, ddmmyy(d.dataCredito))
                    .alfa(325, 354, "COMERCIO ACAO LTDA").alfa(378, 385, d.motivos).alfa(393, 394, "BL")
                    .num(395, 400, ++seq));
  }
  // This trailer names the bank again in columns 6-8, between its leading codes and the sequence
  // number.
  l.push_back(LinhaRetorno(400).alfa(1, 3, "920").num(4, 5, "01").num(6, 8, "341").num(395, 400, ++seq));
  return l;
}

// --- Caixa ---------------------------------------------------------------------------------
// Agency 00871, beneficiary code 654321 (digit 9), portfolio "SR" distributed by the beneficiary.

std::vector<std::string> retornoCaixa240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The beneficiary code 654321 is split in this header into "65432" at 59-63 and "1" in 64. The
  // batch header holds it whole at 34-39, and so does the T at 24-29. The account set by
  // configurarBanco appears in none of this bank's return records.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "104").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(53, 57, "871").num(58, 58, "0").num(59, 63, "65432")
                  .num(64, 64, "1").alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "CAIXA ECONOMICA FEDERAL")
                  .num(143, 143, "2").num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57)
                  .num(164, 166, "050"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "104").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "030").num(18, 18, "2").num(19, 33, "11222333000181").num(34, 39, "654321")
                  .num(54, 58, "871").alfa(74, 103, "METALURGICA EXEMPLO LTDA").num(184, 191, 57)
                  .num(192, 199, "17032026").num(200, 207, "18032026"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // Columns 40-41 hold two digits, "24" by default, and the fifteen columns after them the nosso
    // numero. d.carteira replaces those two digits, so it is not the "SR" that tituloDoBanco gives
    // to the title.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "104").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "871").num(24, 29, "654321")
                    .num(40, 41, d.carteira.empty() ? "24" : d.carteira).num(42, 56, d.nossoNumero)
                    .alfa(59, 69, d.documento).num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "104")
                    .num(100, 104, "871").alfa(106, 130, d.seuNumero).num(133, 133, "2")
                    .num(134, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA").valor(199, 213, d.tarifa)
                    .alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "104").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "104").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "104").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// The columns differ from the neighbouring CNAB 400 builders: seuNumero starts at 32 instead of
// 38, the nosso numero lies at 59-73 behind its two leading digits, the reasons take two columns
// at 80-81, and the credit date is at 294-299. A field copied from another bank's builder would
// overlap these.
std::vector<std::string> retornoCaixa400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "871")
                  .alfa(31, 37, "654321").alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "104")
                  .alfa(80, 94, "C ECON FEDERAL").num(95, 100, "170326").num(390, 394, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The settled amount is d.pago. d.recebido and d.outrasDespesas are not written, so a test of
    // those two values has to use the CNAB 240 file, whose segment U carries both.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "871")
                    .num(22, 27, "654321").alfa(32, 56, d.seuNumero).num(57, 58, d.carteira.empty() ? "24" : d.carteira)
                    .num(59, 73, d.nossoNumero).alfa(80, 81, d.motivos).num(107, 108, "01").num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(166, 168, "104")
                    .valor(176, 188, d.tarifa).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(294, 299, ddmmyy(d.dataCredito)).num(395, 400, ++seq));
  }
  // The trailer has just its record type and its sequence number; no total or bank number is
  // repeated.
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Santander -----------------------------------------------------------------------------
// Agency 0301-7, account 13000123-4, beneficiary code 4473021, modality 101, portfolio 101.

std::vector<std::string> retornoSantander240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The "2" is in column 17 here, and agency, account and their digits follow the CNPJ directly at
  // 33-47. The batch header goes back to column 18 and holds neither agency nor account.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "033").num(4, 7, "0000").num(8, 8, "0").num(17, 17, "2")
                  .num(19, 32, "11222333000181").num(33, 36, "301").num(37, 37, "7").num(38, 46, "13000123")
                  .num(47, 47, "4").num(53, 61, "4473021").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "BANCO SANTANDER").num(143, 143, "2").num(144, 151, "17032026")
                  .num(158, 163, 57).num(164, 166, "040"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "033").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "030").num(18, 18, "2").num(19, 33, "11222333000181")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The document starts four columns earlier than in the builders above, at 55, and so do the
    // due date, 70-77 instead of 74-81, and the amount, 78-92 instead of 82-96. From seuNumero on
    // the difference is five, ending with the reasons at 209-218 instead of 214-223. The segment U
    // is not shifted. "3017" is agency 0301 with its digit 7.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "033").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 21, "301").num(22, 22, "7").num(23, 31, "13000123")
                    .num(32, 32, "4").num(41, 52, d.nossoNumero).num(53, 53, "9")
                    .num(54, 54, d.carteira.empty() ? "5" : d.carteira).alfa(55, 69, d.documento)
                    .num(70, 77, d.vencimento).valor(78, 92, d.valor).num(93, 95, "033").num(96, 100, "3017")
                    .alfa(101, 125, d.seuNumero).num(128, 128, "2").num(129, 143, "11444777000161")
                    .alfa(144, 183, "COMERCIO ACAO LTDA").valor(194, 208, d.tarifa).alfa(209, 218, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "033").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "033").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "033").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

std::vector<std::string> retornoSantander400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "301")
                  .num(31, 38, "13000123").alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "033")
                  .alfa(80, 94, "SANTANDER").num(95, 100, "170326").num(109, 117, "4473021").num(392, 394, 57)
                  .num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // Chooses what columns 135-136 say: "01" when there are reasons and "00" when the string is
    // empty, so that field and the reason text at 137-145 agree.
    const bool motivos = !d.motivos.empty();
    // Interest is written at 202-214, and 267-279, where the builders above put d.juros, gets a
    // fixed zero. The nosso numero has seven columns before its digit, against twelve in the CNAB
    // 240 file, so a value meant for both layouts must not exceed seven digits.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "301")
                    .num(22, 29, "01300012").alfa(38, 62, d.seuNumero).num(63, 69, d.nossoNumero).num(70, 70, "9")
                    .num(108, 108, d.carteira.empty() ? "5" : d.carteira).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(135, 136, motivos ? "01" : "00").alfa(137, 145, d.motivos)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(166, 168, "033")
                    .num(169, 173, "3017").num(174, 175, "01").valor(176, 188, d.tarifa)
                    .valor(189, 201, d.outrasDespesas).valor(202, 214, d.juros).valor(215, 227, d.iof)
                    .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(254, 266, d.pago)
                    .valor(267, 279, "0").valor(280, 292, d.outrosCreditos).alfa(294, 294, "N")
                    .num(296, 301, ddmmyy(d.dataCredito)).alfa(302, 337, "COMERCIO ACAO LTDA").num(384, 384, "3")
                    .num(385, 385, "4").num(395, 400, ++seq));
  }
  ++seq;  // the trailer's own sequence number, which is also the count of records
  // seq is used twice in this one chain, so it is raised in a statement of its own before it. For
  // two titles it is 4 in both fields.
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(2, 7, seq).num(395, 400, seq));
  return l;
}


// --- Sicredi ---------------------------------------------------------------------------
// Cooperative 0730, post 05, beneficiary code 40219 (also the account), modality 1.

std::string yyyymmdd(const std::string& ddmmyyyy) {
  // Reorders rather than shortens: "18032026" gives "2026" + "03" + "18", that is "20260318". The
  // argument must have all eight digits; with fewer than four characters the first substr throws.
  // Only retornoSicredi400 calls it, for the credit date.
  return ddmmyyyy.substr(4, 4) + ddmmyyyy.substr(2, 2) + ddmmyyyy.substr(0, 2);
}

std::vector<std::string> retornoSicredi240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The beneficiary code and the account are the same number for this bank, so 40219 appears both
  // at 33-37 and at 59-70. The digit "3" is written only beside the account. The post "05" that
  // configurarBanco stores as the agency's digit is not part of any return record.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "748").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 37, "40219").num(53, 57, "730").num(59, 70, "40219")
                  .alfa(71, 71, "3").alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "SICREDI")
                  .num(143, 143, "2").num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57)
                  .num(164, 166, "081"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "748").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "040").num(18, 18, "2").num(19, 33, "11222333000181").num(54, 58, "730")
                  .num(60, 71, "40219").alfa(74, 103, "METALURGICA EXEMPLO LTDA").num(184, 191, 57)
                  .num(192, 199, "17032026").num(200, 207, "18032026"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // For "457" comPrefixo fills to five digits and gives "26200457", and the appended "4"
    // completes "262004574". The "4" is added after the choice comPrefixo makes, so a caller who
    // passes a value longer than five digits gives the prefix but not this last character.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "748").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "730").num(24, 35, "40219").alfa(36, 36, "3")
                    .alfa(38, 57, comPrefixo("262", d.nossoNumero, 5) + "4").alfa(58, 58, d.carteira.empty() ? "1" : d.carteira)
                    .alfa(59, 73, d.documento).num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "748")
                    .num(100, 104, "730").alfa(106, 130, d.seuNumero).num(131, 132, "09").num(133, 133, "2")
                    .num(134, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "748").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "748").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "748").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// Reason columns: 295 (the protest answer) for occurrence 19, else 319-328.
std::vector<std::string> retornoSicredi400(const std::vector<DadosRetorno>& titulos) {
  // Dates come in two forms in this file. The header's date and the credit date are written year
  // first in eight columns, while the occurrence and due dates use the six digits of ddmmyy.
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 31, "40219")
                  .num(32, 45, "11222333000181").num(77, 79, "748").alfa(80, 94, "SICREDI")
                  .num(95, 102, "20260317").num(111, 117, 57).alfa(391, 394, "2.00").num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The record is kept in a variable because the column for the reasons depends on the
    // occurrence; it goes into the list only after that choice.
    LinhaRetorno r(400);
    // Columns 117-126 hold the start of seuNumero, not d.documento, which this record does not
    // use. The cut to ten characters accepts any length, even an empty string: "DUP-NF1" stays
    // whole, while "DUP-NF12345" becomes "DUP-NF1234". The nosso numero is the same nine
    // characters as in the CNAB 240 file, and the amount at 254-266 is d.recebido, not d.pago.
    r.alfa(1, 1, "1").alfa(14, 14, d.carteira.empty() ? "A" : d.carteira)
        .alfa(48, 56, comPrefixo("262", d.nossoNumero, 5) + "4").num(109, 110, d.ocorrencia)
        .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.seuNumero.substr(0, 10)).num(147, 152, ddmmyy(d.vencimento))
        .valor(153, 165, d.valor).alfa(175, 175, "A").valor(176, 188, d.tarifa).valor(189, 201, d.outrasDespesas)
        .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(254, 266, d.recebido)
        .valor(267, 279, d.juros).valor(280, 292, d.outrosCreditos).num(329, 336, yyyymmdd(d.dataCredito))
        .num(395, 400, ++seq);
    // The two places exclude each other, so a record never shows reasons in both. Occurrence 19
    // has a single column and takes one character; the others have ten.
    if (d.ocorrencia == 19) r.alfa(295, 295, d.motivos);
    else r.alfa(319, 328, d.motivos);
    l.push_back(r);
  }
  // The trailer repeats the bank number and the beneficiary code before its sequence number, which
  // is again the line count of the file.
  l.push_back(LinhaRetorno(400).alfa(1, 2, "92").num(3, 5, "748").num(6, 10, "40219").num(395, 400, ++seq));
  return l;
}

// --- Banestes --------------------------------------------------------------------------
// Agency 123, account 00000012345 with digit 6 (00000123456 in the CNAB 400 records).

std::vector<std::string> retornoBanestes240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // No agency is written in this file; the beneficiary is identified by CNPJ and account. The
  // account has no digit in the CNAB 240 records, whereas the CNAB 400 ones join the two.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "021").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(59, 70, "12345").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "BANESTES").num(143, 143, "2").num(144, 151, "17032026").num(158, 163, 57)
                  .num(164, 166, "040"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "021").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "040").num(18, 18, "2").num(19, 33, "11222333000181").num(60, 71, "12345")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The payer's CNPJ and name lie one or two columns further right than in the builders above,
    // at 136-149 and 150-189. The reasons end at 221, two columns earlier, because 222-223 hold a
    // fixed "02"; reasons for this bank must therefore stay within eight characters.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "021").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(24, 35, "12345").num(38, 45, d.nossoNumero)
                    .alfa(58, 58, d.carteira.empty() ? "1" : d.carteira).alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "021").alfa(106, 130, d.seuNumero)
                    .num(133, 133, "2").num(136, 149, "11444777000161").alfa(150, 189, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 221, d.motivos).num(222, 223, "02"));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "021").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "021").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "021").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// The literal "00000123456" is account 12345 with digit 6 appended, filled to eleven places. It
// stands in the header at 27-37 and in each detail at 18-28, so a new test account means changing
// both.
std::vector<std::string> retornoBanestes400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 37, "00000123456")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "021").alfa(80, 94, "BANESTES")
                  .num(95, 100, "170326").num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The face value starts at 156 and has ten columns, where the other CNAB 400 builders so far
    // start at 153 with thirteen. The default portfolio in column 108 is the single digit "1",
    // which is not the "11" that tituloDoBanco sets on the title.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 28, "00000123456")
                    .alfa(38, 62, d.seuNumero).num(63, 70, d.nossoNumero).alfa(83, 84, "03")
                    .num(108, 108, d.carteira.empty() ? "1" : d.carteira).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(156, 165, d.valor).num(174, 175, "01")
                    .valor(176, 188, d.tarifa).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).alfa(319, 328, d.motivos).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Sicoob ----------------------------------------------------------------------------
// Cooperative 4321-7, beneficiary code 98765, account 12345-6, modality 01.

std::vector<std::string> retornoSicoob240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // This header identifies the beneficiary by account 12345 and its digit 6, not by the code
  // 98765. The CNAB 400 header of the same bank does the opposite.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "756").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(53, 57, "4321").alfa(58, 58, "7").num(59, 70, "12345")
                  .alfa(71, 71, "6").alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "SICOOB")
                  .num(143, 143, "2").num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57)
                  .num(164, 166, "081"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "756").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "040").num(18, 18, "2").num(19, 33, "11222333000181").num(54, 58, "4321")
                  .num(60, 71, "12345").alfa(74, 103, "METALURGICA EXEMPLO LTDA").num(184, 191, 57)
                  .num(192, 199, "17032026").num(200, 207, "18032026"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero has seven columns, 40-46, and a fixed "7" as its digit in 47, so
    // d.nossoNumero is passed without a digit. The two columns before it, 38-39, stay unwritten.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "756").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "4321").alfa(23, 23, "7").num(24, 35, "12345")
                    .alfa(36, 36, "6").num(40, 46, d.nossoNumero).num(47, 47, "7").alfa(58, 58, d.carteira.empty() ? "1" : d.carteira)
                    .alfa(59, 73, d.documento).num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "756")
                    .alfa(106, 130, d.seuNumero).num(133, 133, "2").num(134, 148, "11444777000161")
                    .alfa(149, 188, "COMERCIO ACAO LTDA").valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "756").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "756").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "756").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// The header holds the beneficiary code 98765 at 32-39, while the details hold account 12345 and
// its digit at 23-31. The two must not be exchanged when one of them changes in configurarBanco.
std::vector<std::string> retornoSicoob400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "4321")
                  .alfa(31, 31, "7").num(32, 39, "98765").alfa(47, 76, "METALURGICA EXEMPLO LTDA")
                  .alfa(77, 94, "756BANCOOBCED").num(95, 100, "170326").num(101, 107, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The credit date precedes the fee, as in retornoBancoBrasil400, and the fee has seven
    // columns. The settled amount at 254-266 is d.recebido. d.pago and d.motivos have no column
    // here, so reasons for this bank can be tested only through the CNAB 240 file.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "4321")
                    .alfa(22, 22, "7").num(23, 30, "12345").alfa(31, 31, "6").alfa(38, 62, d.seuNumero)
                    .num(67, 73, d.nossoNumero).num(107, 108, d.carteira.empty() ? "01" : d.carteira)
                    .num(109, 110, d.ocorrencia).num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(176, 181, ddmmyy(d.dataCredito))
                    .valor(182, 188, d.tarifa).valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof)
                    .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(254, 266, d.recebido)
                    .valor(267, 279, d.juros).valor(280, 292, d.outrosCreditos).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Banrisul --------------------------------------------------------------------------
// Agency 3071-6, account 12345-6, beneficiary code and agreement 448620397.

std::vector<std::string> retornoBanrisul240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // Code 448620397 is written at 33-45 here and at 34-46 in the batch header, following the
  // one-column shift between the two headers. Agency and account follow with their digits.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "041").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 45, "448620397").num(54, 57, "3071").alfa(58, 58, "6")
                  .num(59, 70, "12345").alfa(71, 71, "6").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "BANRISUL").num(143, 143, "2").num(144, 151, "17032026").num(158, 163, 57)
                  .num(164, 166, "040"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "041").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "020").num(18, 18, "2").num(19, 33, "11222333000181").num(34, 46, "448620397")
                  .num(54, 58, "3071").alfa(59, 59, "6").num(60, 71, "12345").alfa(72, 72, "6")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA").num(200, 207, "18032026"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero takes eight columns, 38-45, with no separate digit field, so any digit has
    // to be part of d.nossoNumero. The payer's CNPJ uses exactly its fourteen digits at 135-148.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "041").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "3071").alfa(23, 23, "6").num(24, 35, "12345")
                    .alfa(36, 36, "6").num(38, 45, d.nossoNumero).alfa(58, 58, d.carteira.empty() ? "1" : d.carteira)
                    .alfa(59, 73, d.documento).num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "041")
                    .alfa(106, 130, d.seuNumero).num(133, 133, "2").num(135, 148, "11444777000161")
                    .alfa(149, 188, "COMERCIO ACAO LTDA").valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "041").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "041").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "041").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// This header leaves out the "01" that the builders above write at 10-11. Columns 31-39 hold the
// beneficiary code instead of the account.
std::vector<std::string> retornoBanrisul400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").alfa(12, 26, "COBRANCA").num(27, 30, "3071").num(31, 39, "448620397")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").alfa(77, 87, "041BANRISUL").num(95, 100, "170326")
                  .num(386, 394, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The thirteen columns 18-30 are the agency 3071 followed by the nine digits of the code
    // 448620397. The reasons stand far to the right at 383-392, just short of the sequence number
    // at 395. The portfolio and d.iof are not written, and the amount at 254-266 is d.recebido.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(18, 30, "3071448620397").alfa(38, 62, d.seuNumero).num(63, 70, d.nossoNumero)
                    .num(71, 72, "00").num(109, 110, d.ocorrencia).num(111, 116, ddmmyy(d.dataOcorrencia))
                    .alfa(117, 126, d.documento).num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor)
                    .valor(176, 188, d.tarifa).valor(189, 201, d.outrasDespesas).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.recebido).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(296, 301, ddmmyy(d.dataCredito)).alfa(383, 392, d.motivos)
                    .num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Ailos ------------------------------------------------------------------------------
// Cooperative 0101-5, account 2398761-4, agreement 104782.

std::vector<std::string> retornoAilos240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The agreement 104782 is written as text in a field of twenty columns, 33-52 here and 34-53 in
  // the batch header.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "085").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").alfa(33, 52, "104782").num(53, 57, "0101").alfa(58, 58, "5")
                  .num(59, 70, "2398761").alfa(71, 71, "4").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "AILOS").num(143, 143, "2").num(144, 151, "17032026").num(158, 163, 57)
                  .num(164, 166, "087"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "085").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "045").num(18, 18, "2").num(19, 33, "11222333000181").alfa(34, 53, "104782")
                  .num(54, 58, "0101").alfa(59, 59, "5").num(60, 71, "2398761").alfa(72, 72, "4")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero is preceded by the account with its digit: 2398761 and 4 give the literal
    // "23987614" at 38-45, and d.nossoNumero fills the nine columns after it. A new account in
    // configurarBanco therefore changes this literal as well as columns 24-36.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "085").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "0101").alfa(23, 23, "5").num(24, 35, "2398761")
                    .alfa(36, 36, "4").num(38, 45, "23987614").num(46, 54, d.nossoNumero)
                    .alfa(58, 58, d.carteira.empty() ? "1" : d.carteira).alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "085").alfa(106, 130, d.seuNumero)
                    .num(133, 133, "2").num(135, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    // This U differs from the one in the builders above. d.recebido is written to both 78-92 and
    // 93-107, and 108-122 takes d.outrosCreditos. d.pago and d.outrasDespesas are not used, so a
    // test for this bank has to set recebido to see a settled amount.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "085").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.recebido)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "085").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "085").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// The header writes its first nineteen columns as one text. The records after it begin with "7"
// rather than the "1" of the other CNAB 400 builders.
std::vector<std::string> retornoAilos400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 19, "02RETORNO01COBRANCA").num(27, 30, "0101").alfa(31, 31, "5").num(32, 39, "2398761")
                  .alfa(40, 40, "4").num(41, 46, "104782").alfa(47, 76, "METALURGICA EXEMPLO LTDA")
                  .alfa(77, 94, "085AILOS").num(95, 100, "170326").num(101, 107, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // seuNumero starts at 39, one column later than usual, because the agreement reaches to 38.
    // The eight digits of account and digit stand before the nosso numero, as in the CNAB 240
    // file. The reasons default to "00" when empty. The received amount is at 306-318, and the
    // columns 254-266 used for it elsewhere stay unwritten.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "7").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "0101")
                    .alfa(22, 22, "5").num(23, 30, "2398761").alfa(31, 31, "4").num(32, 38, "104782")
                    .alfa(39, 63, d.seuNumero).num(64, 71, "23987614").num(72, 80, d.nossoNumero)
                    .alfa(87, 88, d.motivos.empty() ? "00" : d.motivos)
                    .num(107, 108, d.carteira.empty() ? "01" : d.carteira).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(176, 181, ddmmyy(d.dataCredito))
                    .valor(182, 188, d.tarifa).valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof)
                    .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).valor(306, 318, d.recebido).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- the template readers' columns ------------------------------------------------------
// A CNAB 240 return in the columns of the template reader, for the banks that read
// theirs with it: bank number, agency, account and digit of the header and of each
// segment T, the portfolio's width and the nosso numero's.
struct Template240 {
  // The bank number opens all six kinds of record. The members are in the order the constants
  // below list their values, so inserting one in the middle would shift the others without an
  // error between the text members.
  const char* banco;
  // Written to the file header at 53-57 and to each segment T at 18-22, without a digit.
  const char* agencia;
  // Goes to columns 59-70 of the header and 24-35 of each segment T, the latter being the range
  // bancosDosTestes lists for these banks.
  const char* conta;
  // Appears in the file header alone, in column 71; the segment T of this layout has no place for
  // it.
  const char* digito;
  // Has two uses: it is the value for titles without a portfolio of their own, and its length sets
  // the width of the field starting at column 39. A portfolio given in a DadosRetorno should have
  // the same length.
  const char* carteira;
  // Gives the last column of the nosso numero as 45 plus this width: 6 ends at 51, 7 at 52 and 12
  // at 57. Twelve is the largest that fits, since column 58 is written next.
  int larguraNossoNumero;
};

// Builds the CNAB 240 file for any bank described by a Template240, with the same record order and
// counters as the dedicated builders. Only the columns these banks share are filled, so the batch
// header is nearly empty and no payer is written.
std::vector<std::string> retornoTemplate240(const Template240& b, const std::vector<DadosRetorno>& titulos) {
  // Last column of the portfolio field, both ends included: "06" gives 39 + 2 - 1 = 40 and "001"
  // gives 41. It has to stay below 46, where the nosso numero begins.
  const int carteiraAte = 39 + static_cast<int>(std::string(b.carteira).size()) - 1;
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, b.banco).num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(53, 57, b.agencia).num(59, 70, b.conta).alfa(71, 71, b.digito)
                  .alfa(73, 102, "METALURGICA EXEMPLO LTDA").num(143, 143, "2").num(144, 151, "17032026")
                  .num(158, 163, 57));
  l.push_back(LinhaRetorno(240).num(1, 3, b.banco).num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // All identity values come from b, so one loop serves several banks. d.nossoNumero must fit
    // the width given in b; for a width of 6 it lies at 46-51.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, b.banco).num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, b.agencia).num(24, 35, b.conta)
                    .alfa(39, carteiraAte, d.carteira.empty() ? b.carteira : d.carteira)
                    .num(46, 45 + b.larguraNossoNumero, d.nossoNumero).num(58, 58, "1").alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).alfa(106, 130, d.seuNumero)
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    // The amount at 78-92 is d.recebido, and 93-107 stays unwritten. d.pago does not reach the
    // file, which means a test for these banks has to set recebido.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, b.banco).num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.recebido)
                    .valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, b.banco).num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, b.banco).num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// --- Banco Mercantil -----------------------------------------------------------------------
// Agency 0123-4, account 56789-0, beneficiary code 1234567, modality 22, portfolio 06; its
// returns are read by the template readers.

constexpr Template240 kMercantil240{"389", "123", "56789", "0", "06", 6};

// The CNAB 400 counterpart of kMercantil240; the agency, account and portfolio literals here
// repeat those of that constant.
std::vector<std::string> retornoMercantil400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 46, "1234567")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "389").alfa(80, 94, "BANCO MERCANTIL")
                  .num(95, 100, "170326").num(109, 113, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero has six columns, 71-76, the same width kMercantil240 gives for CNAB 240, so
    // one test value serves both layouts. The agency stands at 26-29 and the account at 30-36,
    // with its digit in 37. The settled amount is d.recebido.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181")
                    .num(22, 23, d.carteira.empty() ? "06" : d.carteira).num(26, 29, "0123").num(30, 36, "56789")
                    .num(37, 37, "0").alfa(38, 62, d.seuNumero).num(71, 76, d.nossoNumero).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(166, 168, "389")
                    .valor(176, 188, d.tarifa).valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof)
                    .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(254, 266, d.recebido)
                    .valor(267, 279, d.juros).valor(280, 292, d.outrosCreditos).num(296, 301, ddmmyy(d.dataCredito))
                    .alfa(319, 328, d.motivos).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- HSBC -------------------------------------------------------------------------------------
// Agency 1234, account 56789-01, beneficiary code 7305916 (account 730591-6 in CNAB 240),
// agreement 40716, portfolio CSB. A first title of portfolio "CNR" makes a CNR file.

std::vector<std::string> retornoHSBC240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The beneficiary code 7305916 takes the place of the account and is split into "730591" at
  // 59-70 and "6" in 71. The account 56789 set by configurarBanco is not in the CNAB 240 file.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "399").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(53, 57, "1234").num(59, 70, "730591").alfa(71, 71, "6")
                  .alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "HSBC").num(143, 143, "2")
                  .num(144, 151, "17032026").num(158, 163, 57));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "399").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(18, 18, "2")
                  .num(19, 33, "11222333000181").num(200, 207, "18032026"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // Here the beneficiary code is whole again, in the thirteen columns 24-36, which is why
    // bancosDosTestes lists 36 for this bank. seuNumero, the portfolio and the payer are not
    // written, so a title of this file can be recognised only by nosso numero or document.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "399").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "1234").num(24, 36, "7305916").num(38, 50, d.nossoNumero)
                    .num(58, 58, "1").alfa(59, 73, d.documento).num(74, 81, d.vencimento).valor(82, 96, d.valor)
                    .num(97, 99, "000").num(100, 104, "1234").valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "399").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "399").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "399").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

std::vector<std::string> retornoHSBC400(const std::vector<DadosRetorno>& titulos) {
  // The first title decides for the whole file, and later portfolios are not looked at. The
  // emptiness test must come first, because front() on an empty vector is undefined; an empty list
  // gives the plain form.
  const bool cnr = !titulos.empty() && titulos.front().carteira == "CNR";
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, cnr ? "COBRANCA CNR" : "COBRANCA")
                  .num(28, 31, "1234").num(38, 42, "56789").num(43, 44, "01").alfa(47, 76, "METALURGICA EXEMPLO LTDA")
                  .num(77, 79, "399").alfa(80, 94, "HSBC").num(95, 100, "170326").num(109, 119, "7305916")
                  .num(120, 125, "180326").num(389, 393, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The columns both forms share are written first; the branch below adds those that differ
    // before the record is stored.
    LinhaRetorno r(400);
    r.num(1, 1, "1").num(2, 3, "14").num(4, 17, "11222333000181").num(108, 108, "1").num(109, 110, d.ocorrencia)
        .num(111, 116, ddmmyy(d.dataOcorrencia)).num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor)
        .valor(176, 188, d.tarifa).valor(228, 240, d.abatimento).valor(241, 253, d.desconto)
        .valor(254, 266, d.recebido).valor(267, 279, d.juros).alfa(319, 328, d.motivos).num(395, 400, ++seq);
    // In the CNR form the nosso numero has thirteen columns at 63-75, the credit date is written
    // at 83-88, and 117-126 takes just the first six characters of seuNumero, so "DUP-NF1" becomes
    // "DUP-NF". The other form has the full seuNumero, the document and eleven columns of nosso
    // numero at 127-137, but no credit date.
    if (cnr)
      r.num(63, 75, d.nossoNumero).num(83, 88, ddmmyy(d.dataCredito)).alfa(117, 126, d.seuNumero.substr(0, 6));
    else
      r.alfa(38, 62, d.seuNumero).alfa(117, 126, d.documento).num(127, 137, d.nossoNumero);
    l.push_back(r);
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Banco do Nordeste --------------------------------------------------------------------------
// Agency 2958, account 0073614-3, portfolio 01. `motivos` holds the rejection flags from column 280.

constexpr Template240 kNordeste240{"004", "2958", "73614", "3", "01", 7};

// Uses the agency, account and digit of kNordeste240; the header writes the account as 73614 in
// the seven columns 33-39.
std::vector<std::string> retornoNordeste400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "2958")
                  .num(31, 32, "00").num(33, 39, "73614").num(40, 40, "3").alfa(47, 76, "METALURGICA EXEMPLO LTDA")
                  .num(77, 79, "004").alfa(80, 94, "B. DO NORDESTE").num(95, 100, "170326").num(109, 113, 57)
                  .num(120, 125, "180326").num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // Everything that does not depend on the occurrence is filled here. d.outrosCreditos is left
    // out, since the columns from 280 on, which hold it for other banks, belong to the flags.
    LinhaRetorno r(400);
    r.num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").alfa(38, 62, d.seuNumero)
        .num(63, 69, d.nossoNumero).num(108, 108, "1").num(109, 110, d.ocorrencia)
        .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento).num(147, 152, ddmmyy(d.vencimento))
        .valor(153, 165, d.valor).valor(176, 188, d.tarifa).valor(189, 201, d.outrasDespesas)
        .valor(215, 227, d.iof).valor(228, 240, d.abatimento).valor(241, 253, d.desconto)
        .valor(254, 266, d.recebido).valor(267, 279, d.juros).num(395, 400, ++seq);
    // Occurrence 6 is the one case that writes a credit date, at 296-301. These columns lie in the
    // middle of the range the flags may use for the other occurrences.
    if (d.ocorrencia == 6) {
      r.num(296, 301, ddmmyy(d.dataCredito));
      // Sixteen characters fill 280-295 and stop right before the credit date; without the cut a
      // longer string would run into it.
      if (!d.motivos.empty()) r.alfa(280, 295, d.motivos.substr(0, 16));
    } else if (!d.motivos.empty()) {
      // The field is as long as the string: "0100" covers 280-283. The emptiness test above is
      // needed because length zero would ask for columns 280-279. Up to 115 characters end at 394,
      // just before the sequence number that is already in place.
      r.alfa(280, 279 + static_cast<int>(d.motivos.size()), d.motivos);
    }
    l.push_back(r);
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- Banco Safra ------------------------------------------------------------------------------
// Agency 02950-1, account 00781293-4, beneficiary code 02950007812934, portfolio 1.

std::vector<std::string> retornoSafra240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  // The account is written as 781293 and its digit separately in 71, while the CNAB 400 header
  // runs agency, account and digit together.
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "422").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 41, "4711").num(53, 57, "02950").alfa(58, 58, "1")
                  .num(59, 70, "781293").alfa(71, 71, "4").alfa(73, 102, "METALURGICA EXEMPLO LTDA")
                  .alfa(103, 132, "BANCO SAFRA S/A").num(143, 143, "2").num(144, 151, "17032026")
                  .num(158, 163, 57));
  l.push_back(LinhaRetorno(240).num(1, 3, "422").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    // The nosso numero has nine columns, 38-46. This T holds the agency without its digit and the
    // account without its own; both digits appear in the file header only.
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "422").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "02950").num(24, 35, "781293").num(38, 46, d.nossoNumero)
                    .alfa(58, 58, d.carteira.empty() ? "1" : d.carteira).alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).alfa(106, 130, d.seuNumero)
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "422").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq % 100000).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "422").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "422").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

// The header's "02950007812934" is agency 02950, account 00781293 and digit 4 in one string, the
// same value configurarBanco sets as CodigoCedente. The details hold the three parts in separate
// fields at 18-22, 23-30 and 31.
std::vector<std::string> retornoSafra400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 40, "02950007812934")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "422").alfa(80, 94, "BANCO SAFRA")
                  .num(95, 100, "170326").num(392, 394, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // The reasons have three columns, 105-107, directly before the portfolio in 108. A longer
    // string would need columns that are already taken. The settled amount at 254-266 is
    // d.recebido.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 22, "02950")
                    .num(23, 30, "781293").num(31, 31, "4").alfa(38, 62, d.seuNumero).num(63, 71, d.nossoNumero)
                    .alfa(105, 107, d.motivos).alfa(108, 108, d.carteira.empty() ? "1" : d.carteira)
                    .num(109, 110, d.ocorrencia).num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).alfa(174, 175, "01")
                    .valor(176, 188, d.tarifa).valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof)
                    .valor(228, 240, d.abatimento).valor(241, 253, d.desconto).valor(254, 266, d.recebido)
                    .valor(267, 279, d.juros).valor(280, 292, d.outrosCreditos).num(296, 301, ddmmyy(d.dataCredito))
                    .num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

// --- BRB ----------------------------------------------------------------------------------------
// Agency 058, account 604312-7, modality 2; nosso numero 4711 prints as 200471107010.

constexpr Template240 kBRB240{"070", "58", "604312", "7", "001", 12};

// Dates have eight digits in this CNAB 400 file, in the header as well as in the details, so
// ddmmyy is not used.
std::vector<std::string> retornoBRB400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(77, 79, "070")
                  .alfa(80, 94, "BRB").num(95, 102, "17032026").num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    // Each date is two columns wider than in the other CNAB 400 builders, which moves the fields
    // behind it: the amount is at 157-169 instead of 153-165 and the received amount at 258-270.
    // The nosso numero has twelve columns, so a test passes the full printed form. seuNumero has
    // thirteen, and d.motivos, d.pago and the portfolio have none.
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(71, 82, d.nossoNumero).alfa(93, 105, d.seuNumero).num(109, 110, d.ocorrencia)
                    .num(111, 118, d.dataOcorrencia).alfa(129, 140, d.documento).num(149, 156, d.vencimento)
                    .valor(157, 169, d.valor).valor(180, 192, d.tarifa).valor(206, 218, d.juros)
                    .valor(219, 231, d.iof).valor(232, 244, d.abatimento).valor(245, 257, d.desconto)
                    .valor(258, 270, d.recebido).valor(284, 296, d.outrosCreditos).num(300, 307, d.dataCredito)
                    .num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 1, "9").num(395, 400, ++seq));
  return l;
}

}  // namespace

// A fixed instant, so files and dates that depend on the clock come out the same in each run. It
// lies between the document date, 1 March, and the due date, 15 April, that tituloDoBanco sets.
core::DateTime agoraDosTestes() { return core::DateTime::fromCivil(2026, 3, 14, 10, 20, 30); }

// Prepares boleto for one bank: layouts, clock, bank, file layout and the full beneficiary.
// tituloDoBanco expects the same banco value afterwards, and the returns from retornoDoBanco match
// the beneficiary set here. Fields that a bank's case does not mention keep what the beneficiary
// held before, so a boleto reused for a second bank can carry over values such as Convenio.
void configurarBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout) {
  // Runs on every call, before the bank is chosen.
  registrarLayoutsBancarios();
  // Passes the function itself, not its result, so the boleto asks for the time through it.
  boleto.setRelogio(agoraDosTestes);
  boleto.Banco().setTipoCobranca(banco);
  boleto.LayoutRemessa = layout;
  // A reference, so the assignments below and in beneficiarioComum act on the boleto's own
  // beneficiary.
  TZAZiCedente& c = boleto.Cedente();
  beneficiarioComum(c);
  // Adds what is particular to each bank. These values must agree with the literals in the return
  // builders; the account 70431 with digit 2, for instance, is repeated in both Banco do Brasil
  // files.
  switch (banco) {
    case cobBancoDoBrasil:
      c.setAgencia("0372");
      c.AgenciaDigito = "8";
      c.setConta("70431");
      c.ContaDigito = "2";
      c.Convenio = "4827";
      c.Modalidade = "019";
      c.CodigoCedente = "4827";
      break;
    case cobBradesco:
      c.setAgencia("372");
      c.AgenciaDigito = "1";
      c.setConta("70431");
      c.ContaDigito = "6";
      c.Convenio = "4827316";
      c.CodigoCedente = "4827316";
      break;
    // Neither an agency digit nor a beneficiary code is set here; agency, account and digit are
    // all that the return records of this bank contain.
    case cobItau:
      c.setAgencia("1234");
      c.setConta("56789");
      c.ContaDigito = "0";
      break;
    case cobCaixaEconomica:
      c.setAgencia("871");
      c.setConta("3000012");  // the template requires an account; Caixa's records write the code instead
      c.ContaDigito = "5";
      c.CodigoCedente = "654321";
      break;
    case cobSantander:
      c.setAgencia("0301");
      c.AgenciaDigito = "7";
      c.setConta("13000123");
      c.ContaDigito = "4";
      c.CodigoCedente = "4473021";
      c.Modalidade = "101";
      c.CodigoTransmissao = "030170004473021";
      break;
    case cobSicred:
      c.setAgencia("0730");
      // AgenciaDigito holds the two-character post here, not a check digit.
      c.AgenciaDigito = "05";
      c.setConta("40219");
      c.ContaDigito = "3";
      c.CodigoCedente = "40219";
      c.Modalidade = "1";
      break;
    case cobBanestes:
      c.setAgencia("123");
      c.setConta("12345");
      // The CNAB 400 returns append this digit to the account and write 123456 as one number.
      c.ContaDigito = "6";
      break;
    case cobBancoob:
      c.setAgencia("4321");
      c.AgenciaDigito = "7";
      c.setConta("12345");
      c.ContaDigito = "6";
      c.CodigoCedente = "98765";
      c.Modalidade = "01";
      c.Convenio = "98765";
      break;
    case cobBanrisul:
      c.setAgencia("3071");
      c.AgenciaDigito = "6";
      c.setConta("12345");
      c.ContaDigito = "6";
      c.CodigoCedente = "448620397";
      c.Convenio = "448620397";
      break;
    // Account and digit together give the "23987614" that precedes the nosso numero in this bank's
    // return files.
    case cobBancoCECRED:
      c.setAgencia("0101");
      c.AgenciaDigito = "5";
      c.setConta("2398761");
      c.ContaDigito = "4";
      c.Convenio = "104782";
      break;
    case cobBancoMercantil:
      c.setAgencia("0123");
      c.AgenciaDigito = "4";
      c.setConta("56789");
      c.ContaDigito = "0";
      c.CodigoCedente = "1234567";
      c.Modalidade = "22";
      break;
    case cobHSBC:
      c.setAgencia("1234");
      c.setConta("56789");
      // Two characters, unlike the single digit of the other banks; the CNAB 400 header writes
      // them at 43-44.
      c.ContaDigito = "01";
      c.CodigoCedente = "7305916";
      c.Convenio = "40716";
      break;
    case cobBancoDoNordeste:
      c.setAgencia("2958");
      // The same account as the "73614" in kNordeste240, here with its leading zeros.
      c.setConta("0073614");
      c.ContaDigito = "3";
      break;
    case cobBancoSafra:
      c.setAgencia("02950");
      c.AgenciaDigito = "1";
      c.setConta("781293");
      c.ContaDigito = "4";
      // Agency, account filled to eight places, and digit: 02950 + 00781293 + 4. Changing one of
      // them means changing this string too.
      c.CodigoCedente = "02950007812934";
      break;
    case cobBRB:
      c.setAgencia("058");
      c.AgenciaDigito = "0";
      c.setConta("604312");
      c.ContaDigito = "7";
      c.Modalidade = "2";
      c.Convenio = "4827";
      break;
    // Reached for a bank without test data. The bank, the layout and the common beneficiary data
    // are already set by then, so the boleto should not be used after the exception.
    default: throw std::logic_error("banco sem beneficiário de testes");
  }
}

// Adds one title to boleto and fills it completely; i counts from 0 and makes number, amount,
// payer and nosso numero differ from title to title. The returned reference lets a test change
// single fields afterwards. The numbers "NF" and "DUP-NF" with i + 1 are formed as in
// retornoDoBanco, so title i and record i carry the same ones.
TZAZiTitulo& tituloDoBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, int i) {
  TZAZiTitulo& t = boleto.CriarTituloNaLista();
  const std::string numero = core::formatInt(i + 1);
  t.NumeroDocumento = "NF" + numero;
  t.SeuNumero = "DUP-NF" + numero;
  t.setVencimento(dia(15, 4, 2026));
  t.DataDocumento = dia(1, 3, 2026);
  // The raw value is 12,345,600 for the first title and grows by 10,000 with each one. The LL
  // makes the last multiplication 64-bit: at i = 300,000 the product is 3,012,345,600, more than a
  // 32-bit int holds.
  t.setValorDocumento(core::Currency::fromRaw((123456 + i * 100) * 100LL));
  t.EspecieDoc = "DM";
  TZAZiSacado& s = t.Sacado;
  // Even indexes get a company with a CNPJ and odd ones an individual with a CPF, so two titles
  // are enough to cover both kinds. Return records that name a payer use the company for all
  // titles.
  if (i % 2 == 0) {
    s.Pessoa = pJuridica;
    s.NomeSacado = "Comércio Ação Ltda";
    s.CNPJCPF = "11.444.777/0001-61";
  } else {
    s.Pessoa = pFisica;
    s.NomeSacado = "José da Conceição";
    s.CNPJCPF = "123.456.789-09";
  }
  s.Logradouro = "Rua das Flores";
  s.Numero = "100";
  s.Complemento = "Sala 2";
  s.Bairro = "Centro";
  s.CEP = "01310-100";
  s.Cidade = "São Paulo";
  s.UF = "SP";
  s.Email = "financeiro@comercioacao.com.br";
  // Sets portfolio and nosso numero, starting from a base per bank and adding i, so numbers follow
  // one another. It comes after the common fields because a case may replace one of them, as the
  // HSBC one does with EspecieDoc.
  switch (banco) {
    case cobBancoDoBrasil:
      t.setCarteira("17");
      t.setNossoNumero(core::formatInt(93 + i));
      break;
    case cobBradesco:
      t.setCarteira("09");
      t.setNossoNumero(core::formatInt(93716 + i));
      break;
    case cobItau:
      t.setCarteira("109");
      t.setNossoNumero(core::formatInt(12345 + i));
      break;
    case cobCaixaEconomica:
      t.setCarteira("SR");
      // Set for this bank only; it is the "distributed by the beneficiary" part of the portfolio
      // described above the bank's return builders.
      t.CarteiraEnvio = tceCedente;
      t.setNossoNumero(core::formatInt(4567 + i));
      break;
    case cobSantander:
      t.setCarteira("101");
      t.setNossoNumero(core::formatInt(73904 + i));
      break;
    case cobSicred:
      t.setCarteira("1");
      // The remainder is taken before the sum, so values run from 457 to 99456 and start again at
      // i = 99,000. Titles that far apart share a nosso numero.
      t.setNossoNumero(core::formatInt(457 + i % 99000));  // five digits, also in 100,000-title files
      break;
    case cobBanestes:
      t.setCarteira("11");
      t.setNossoNumero(core::formatInt(12345 + i));
      break;
    case cobBancoob:
      t.setCarteira("1");
      t.setNossoNumero(core::formatInt(56 + i));
      break;
    case cobBanrisul:
      t.setCarteira("1");
      t.setNossoNumero(core::formatInt(52817 + i));
      break;
    case cobBancoCECRED:
      t.setCarteira("1");
      t.setNossoNumero(core::formatInt(42 + i));
      break;
    case cobBancoMercantil:
      t.setCarteira("06");
      t.setNossoNumero(core::formatInt(123 + i));
      break;
    case cobHSBC:
      t.EspecieDoc = "DP";  // HSBC's species table has no DM
      t.setCarteira("CSB");
      // Runs from 358 to 99357 and then repeats, so uniqueness holds only within 99,000
      // consecutive titles.
      t.setNossoNumero(core::formatInt(358 + i % 99000));  // five digits, also in 100,000-title files
      break;
    case cobBancoDoNordeste:
      t.setCarteira("01");
      t.setNossoNumero(core::formatInt(48214 + i));
      break;
    case cobBancoSafra:
      t.setCarteira("1");
      t.setNossoNumero(core::formatInt(4711 + i));
      break;
    case cobBRB:
      // No portfolio is set for this bank. The short number is the one given here; the
      // twelve-digit printed form is what the return records have room for.
      t.setNossoNumero(core::formatInt(4711 + i));
      break;
    // The title has already been added to the list when this is thrown.
    default: throw std::logic_error("banco sem títulos de testes");
  }
  return t;
}

// Picks the builder for a bank and layout and passes the titles through unchanged, in order. Any
// layout other than c240 gets the CNAB 400 file. An empty vector is allowed and yields headers and
// trailers only.
std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout,
                                        const std::vector<DadosRetorno>& titulos) {
  // The banks here are the same fifteen as in configurarBanco, tituloDoBanco and bancosDosTestes.
  // Adding a bank means touching all four places, or the tests that walk the table end in one of
  // the exceptions.
  switch (banco) {
    case cobBancoDoBrasil: return layout == c240 ? retornoBancoBrasil240(titulos) : retornoBancoBrasil400(titulos);
    case cobBradesco: return layout == c240 ? retornoBradesco240(titulos) : retornoBradesco400(titulos);
    case cobItau: return layout == c240 ? retornoItau240(titulos) : retornoItau400(titulos);
    case cobCaixaEconomica: return layout == c240 ? retornoCaixa240(titulos) : retornoCaixa400(titulos);
    case cobSantander: return layout == c240 ? retornoSantander240(titulos) : retornoSantander400(titulos);
    case cobSicred: return layout == c240 ? retornoSicredi240(titulos) : retornoSicredi400(titulos);
    case cobBanestes: return layout == c240 ? retornoBanestes240(titulos) : retornoBanestes400(titulos);
    case cobBancoob: return layout == c240 ? retornoSicoob240(titulos) : retornoSicoob400(titulos);
    case cobBanrisul: return layout == c240 ? retornoBanrisul240(titulos) : retornoBanrisul400(titulos);
    case cobBancoCECRED: return layout == c240 ? retornoAilos240(titulos) : retornoAilos400(titulos);
    // This bank, like two others below, has no CNAB 240 builder of its own and uses
    // retornoTemplate240 with its constant.
    case cobBancoMercantil: return layout == c240 ? retornoTemplate240(kMercantil240, titulos) : retornoMercantil400(titulos);
    case cobHSBC: return layout == c240 ? retornoHSBC240(titulos) : retornoHSBC400(titulos);
    case cobBancoDoNordeste: return layout == c240 ? retornoTemplate240(kNordeste240, titulos) : retornoNordeste400(titulos);
    case cobBancoSafra: return layout == c240 ? retornoSafra240(titulos) : retornoSafra400(titulos);
    case cobBRB: return layout == c240 ? retornoTemplate240(kBRB240, titulos) : retornoBRB400(titulos);
    default: throw std::logic_error("banco sem retorno de testes");
  }
}

// Makes n titles with predictable values and hands them to the overload above, for tests that need
// volume rather than particular contents. Fields not assigned in the loop, among them recebido,
// keep the defaults of DadosRetorno. n must not be negative, since the cast would turn it into a
// huge size.
std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout, int n) {
  std::vector<DadosRetorno> titulos(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    DadosRetorno& d = titulos[static_cast<std::size_t>(i)];
    const std::string numero = core::formatInt(i + 1);
    // Starts at 93 for every bank, which equals the numbering of tituloDoBanco only for Banco do
    // Brasil. For the others a match has to go by seuNumero or document.
    d.nossoNumero = core::formatInt(93 + i);
    d.seuNumero = "DUP-NF" + numero;
    d.documento = "NF" + numero;
    // Records 1, 4, 7 and so on get occurrence 2 and the rest 6, so a file of two or more titles
    // has both kinds.
    d.ocorrencia = i % 3 == 0 ? 2 : 6;
    // The remainder keeps the whole part between 1000 and 9999: the first title has 1000.56, title
    // 9000 has 9999.56 and title 9001 is back at 1000.56. valor and pago are equal, as if paid in
    // full.
    d.valor = d.pago = core::formatInt(1000 + i % 9000) + ".56";
  }
  return retornoDoBanco(banco, layout, titulos);
}

// The table that tests can loop over to cover each bank. The reference stays valid until the
// program ends, and the const keeps one test from altering it for the next.
const std::vector<BancoDosTestes>& bancosDosTestes() {
  // Built on the first call and reused after that. The last two numbers of a row are the columns
  // in which the CNAB 240 segment T above holds the account or beneficiary code: 24-35 as a rule,
  // 23-31 for Santander, 24-29 for Caixa and 24-36 for HSBC. They have to follow any change to
  // those builders.
  static const std::vector<BancoDosTestes> bancos = {
      {"BancoDoBrasil", cobBancoDoBrasil, true, 24, 35},
      {"Nordeste", cobBancoDoNordeste, false, 24, 35},
      {"Banestes", cobBanestes, true, 24, 35},
      {"Santander", cobSantander, true, 23, 31},
      {"Banrisul", cobBanrisul, true, 24, 35},
      {"BRB", cobBRB, false, 24, 35},
      {"Ailos", cobBancoCECRED, true, 24, 35},
      {"Caixa", cobCaixaEconomica, true, 24, 29},
      {"Bradesco", cobBradesco, true, 24, 35},
      {"Itau", cobItau, true, 24, 35},
      {"Mercantil", cobBancoMercantil, false, 24, 35},
      {"HSBC", cobHSBC, false, 24, 36},
      {"Safra", cobBancoSafra, true, 24, 35},
      {"Sicredi", cobSicred, true, 24, 35},
      {"Sicoob", cobBancoob, true, 24, 35},
  };
  return bancos;
}

// Restores sequence numbers and totals after a test has removed, repeated or joined records. It
// works on its own copy, so the caller's vector is unchanged, and it judges each line by length:
// 400 and 240 are renumbered, others are returned as they are. All other columns stay untouched.
std::vector<std::string> numerado(std::vector<std::string> linhas) {
  // Overwrites largura characters from column de, counted from 1, with n filled with zeros on the
  // left: de 395, width 6 and n 12 put "000012" in the last six columns. The line keeps its
  // length.
  auto escrever = [](std::string& l, std::size_t de, std::size_t largura, std::size_t n) {
    std::string v = std::to_string(n);
    // n must have at most largura digits, since the fill length is an unsigned difference. That is
    // why the caller reduces the five-column detail number and why six-column counts are limited
    // to 999,999.
    v.insert(0, largura - v.size(), '0');
    l.replace(de - 1, largura, v);
  };
  // lotes counts batches in the file, noLote the records of the current batch with its header, and
  // detalhes its detail records. The last two start again at each batch header, so a file with
  // several batches is numbered correctly.
  std::size_t lotes = 0, noLote = 0, detalhes = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    std::string& l = linhas[i];
    if (l.size() == 400) {
      // The position in the vector is the number, so the header gets 1 and no counter is needed.
      escrever(l, 395, 6, i + 1);
      continue;
    }
    if (l.size() != 240) continue;
    // Index 7 is column 8, the record type. The file header, type 0, contains no count and falls
    // to default.
    switch (l[7]) {
      // noLote starts at 1 because the batch header itself belongs to the batch total.
      case '1': ++lotes; noLote = 1; detalhes = 0; break;
      // The batch total and the detail number advance together, but only the written number wraps
      // after 99,999.
      case '3': ++noLote; escrever(l, 9, 5, ++detalhes % 100000); break;
      // The trailer is counted before the total is written: header, two details and trailer give
      // 4, the same as seq + 2 in the builders for one title.
      case '5': escrever(l, 18, 6, ++noLote); break;
      // i + 1 is the number of lines up to and including this trailer, so it equals the file total
      // when the trailer is the last line.
      case '9': escrever(l, 18, 6, lotes); escrever(l, 24, 6, i + 1); break;
      default: break;
    }
  }
  return linhas;
}

// Splits a whole file into records without their line ends. Each record, the last one too, must
// end in CR LF. Empty input gives an empty list, and "A\r\n\r\n" gives "A" and an empty record.
std::vector<std::string> registrosDoArquivo(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", inicio);
    // Being strict here lets a test notice a last record without its line end; a lone LF does not
    // count as one either and stays inside the record.
    if (fim == std::string::npos) throw std::runtime_error("linha sem CR LF no fim do arquivo");
    out.push_back(bytes.substr(inicio, fim - inicio));
    // Steps over both characters of the line end. After the last record inicio equals the file
    // size and the loop stops.
    inicio = fim + 2;
  }
  return out;
}

// Fills with spaces on the right up to largura, so "AB" with width 4 becomes "AB" and two spaces.
// Longer text is returned whole, never cut. The width counts bytes, so an accented letter in UTF-8
// takes two.
std::string espacos(const std::string& bytes, std::size_t largura) {
  return bytes.size() >= largura ? bytes : bytes + std::string(largura - bytes.size(), ' ');
}

// Returns the columns de to ate, both included and counted from 1 as in the layout tables and in
// the LinhaRetorno calls: col("ABCDE", 2, 4) is "BCD".
std::string col(const std::string& registro, int de, int ate) {
  // Checked here because substr would quietly return a shorter text when ate lies past the end,
  // and a comparison would then fail without saying why. The test of de comes first, so ate is at
  // least 1 by the time it is cast to an unsigned type.
  if (de < 1 || ate < de || static_cast<std::size_t>(ate) > registro.size())
    throw std::out_of_range("colunas " + std::to_string(de) + "-" + std::to_string(ate) + " de um registro de " +
                            std::to_string(registro.size()));
  // The index is one less than the column, and the length needs the + 1 because both ends count: 2
  // to 4 is index 1, length 3.
  return registro.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

}  // namespace orvane::finance::bankslips::testing

/*
 * Builds the lines of a bank 999 return file, in the 400 and 240 column layouts, as input for
 * tests. Each record kind has a table of fields, and its builder hands that table to
 * buildCnabRecord with one value per field. Values are matched to fields by position, so a change
 * to a table needs the same change in its builder. The builders keep no state: the caller numbers
 * the details and trailers and puts the records in order. Values that a test does not vary are
 * written into the builders.
 */
#include "tests/finance/retorno999.h"

#include <string_view>

#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips::testing {
namespace {

using K = CnabKind;

// The records of a bank-999 return file, in the columns the template readers use.
constexpr CnabField kHeader400[] = {
    {1, 26, K::Fixed, "identificação"},      {27, 46, K::Num, "código da empresa"},
    {47, 76, K::Alpha, "nome da empresa"},    {77, 79, K::Num, "banco"},
    {80, 94, K::Alpha, "nome do banco"},      {95, 100, K::Num, "data do arquivo"},
    {101, 108, K::Blank, "brancos"},          {109, 113, K::Num, "número do arquivo"},
    {114, 379, K::Blank, "brancos"},          {380, 385, K::Num, "data do crédito"},
    {386, 394, K::Blank, "brancos"},          {395, 400, K::Num, "sequencial"},
};

// Columns count from 1 and both ends belong to the field, so 153 to 165 is 13 columns wide. The
// fields follow one another without a gap up to 400; when one is resized, its neighbours must give
// or take the difference.
constexpr CnabField kDetalhe400[] = {
    {1, 1, K::Fixed, "tipo"},                  {2, 3, K::Num, "tipo de inscrição"},
    {4, 17, K::Num, "inscrição"},              {18, 21, K::Zero, "zeros"},
    {22, 24, K::Num, "carteira"},              {25, 25, K::Zero, "zero"},
    {26, 29, K::Num, "agência"},               {30, 36, K::Num, "conta"},
    {37, 37, K::Alpha, "dígito da conta"},     {38, 62, K::Alpha, "uso da empresa"},
    {63, 70, K::Blank, "brancos"},             {71, 78, K::Num, "nosso número"},
    {79, 108, K::Blank, "brancos"},            {109, 110, K::Num, "ocorrência"},
    {111, 116, K::Num, "data da ocorrência"},  {117, 126, K::Alpha, "número do documento"},
    {127, 146, K::Blank, "brancos"},           {147, 152, K::Num, "vencimento"},
    {153, 165, K::Num, "valor"},               {166, 168, K::Num, "banco cobrador"},
    {169, 172, K::Num, "agência cobradora"},   {173, 175, K::Blank, "espécie"},
    {176, 188, K::Num, "tarifa"},              {189, 201, K::Num, "outras despesas"},
    {202, 214, K::Zero, "zeros"},              {215, 227, K::Num, "IOF"},
    {228, 240, K::Num, "abatimento"},          {241, 253, K::Num, "desconto"},
    {254, 266, K::Num, "valor pago"},          {267, 279, K::Num, "juros"},
    {280, 292, K::Num, "outros créditos"},     {293, 294, K::Blank, "brancos"},
    {295, 295, K::Alpha, "aceite da alegação"}, {296, 301, K::Num, "data do crédito"},
    {302, 318, K::Blank, "brancos"},           {319, 328, K::Alpha, "motivos"},
    {329, 394, K::Blank, "brancos"},           {395, 400, K::Num, "sequencial"},
};

constexpr CnabField kTrailer400[] = {
    {1, 4, K::Fixed, "identificação"}, {5, 7, K::Num, "banco"}, {8, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial"}};

// Dates here have eight columns, with a four-digit year, against six in the 400 column records.
// Columns 4 to 8 join the batch number and the record type, 00000 in this header.
constexpr CnabField kHeader240[] = {
    {1, 3, K::Num, "banco"},               {4, 8, K::Fixed, "lote e tipo"},
    {9, 17, K::Blank, "brancos"},          {18, 18, K::Num, "tipo de inscrição"},
    {19, 32, K::Num, "inscrição"},         {33, 52, K::Alpha, "convênio"},
    {53, 57, K::Num, "agência"},           {58, 58, K::Alpha, "dígito da agência"},
    {59, 70, K::Num, "conta"},             {71, 71, K::Alpha, "dígito da conta"},
    {72, 72, K::Blank, "branco"},          {73, 102, K::Alpha, "nome da empresa"},
    {103, 132, K::Alpha, "nome do banco"}, {133, 142, K::Blank, "brancos"},
    {143, 143, K::Alpha, "código retorno"}, {144, 151, K::Num, "data"},
    {152, 157, K::Num, "hora"},            {158, 163, K::Num, "sequencial do arquivo"},
    {164, 240, K::Blank, "brancos"},
};

// Segment T identifies the title (46 to 53 and 59 to 73) and gives the occurrence, but no paid
// amount; that is in segment U.
constexpr CnabField kSegmentoT[] = {
    {1, 3, K::Num, "banco"},                  {4, 8, K::Fixed, "lote e tipo"},
    {9, 13, K::Num, "sequencial"},            {14, 14, K::Fixed, "segmento"},
    {15, 15, K::Blank, "branco"},             {16, 17, K::Num, "ocorrência"},
    {18, 22, K::Num, "agência"},              {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},                {36, 36, K::Alpha, "dígito da conta"},
    {37, 38, K::Blank, "brancos"},            {39, 40, K::Num, "carteira"},
    {41, 45, K::Blank, "brancos"},            {46, 53, K::Num, "nosso número"},
    {54, 57, K::Blank, "brancos"},            {58, 58, K::Alpha, "característica"},
    {59, 73, K::Alpha, "número do documento"}, {74, 81, K::Num, "vencimento"},
    {82, 96, K::Num, "valor"},                {97, 105, K::Zero, "cobradora"},
    {106, 130, K::Alpha, "uso da empresa"},   {131, 198, K::Blank, "brancos"},
    {199, 213, K::Num, "tarifa"},             {214, 223, K::Alpha, "motivos"},
    {224, 240, K::Blank, "brancos"},
};

// This segment names no title. Only its place after a segment T ties it to one, so the two have to
// be written in pairs, T first.
constexpr CnabField kSegmentoU[] = {
    {1, 3, K::Num, "banco"},              {4, 8, K::Fixed, "lote e tipo"},
    {9, 13, K::Num, "sequencial"},        {14, 14, K::Fixed, "segmento"},
    {15, 17, K::Blank, "brancos"},        {18, 32, K::Num, "juros"},
    {33, 47, K::Num, "desconto"},         {48, 62, K::Num, "abatimento"},
    {63, 77, K::Num, "IOF"},              {78, 92, K::Num, "valor pago"},
    {93, 107, K::Num, "valor líquido"},   {108, 122, K::Num, "outras despesas"},
    {123, 137, K::Num, "outros créditos"}, {138, 145, K::Num, "data da ocorrência"},
    {146, 153, K::Num, "data do crédito"}, {154, 240, K::Blank, "brancos"},
};

// A loose layout for segments without a table of their own. Columns 9 to 14 take the sequence and
// the segment letter as one value, such as 00003Y, and the rest is free text.
constexpr CnabField kOutro240[] = {{1, 3, K::Num, "banco"}, {4, 8, K::Alpha, "lote e tipo"},
                                   {9, 14, K::Alpha, "segmento"}, {15, 240, K::Alpha, "resto"}};

}  // namespace

// The values stand in the order of kDetalhe400, 38 for 38 fields. Blank and Zero fields get an
// empty string to hold their place; leaving one out would shift the later values into the wrong
// columns.
std::string detalhe400(const Detalhe400& d, int seq) {
  return buildCnabRecord(400, kDetalhe400,
                         {"1", "02", d.cnpj, "", "24", "", "1122", d.conta, d.digito, d.seuNumero, "", d.nossoNumero, "",
                          d.ocorrencia, d.dataOcorrencia, d.documento, "", d.vencimento, d.valor, "341", "0501", "",
                          d.tarifa, "120", "", "0", d.abatimento, d.desconto, d.pago, d.juros, "0", "", d.aceite,
                          d.credito, "", d.motivos, "", std::to_string(seq)});
}

// The first value fills its 26 columns exactly, counting the seven spaces at its end. Bank and
// company code are parameters, so a test can also build a header that belongs to another bank or
// company.
std::string header400(const std::string& banco, const std::string& codigo) {
  return buildCnabRecord(400, kHeader400,
                         {"02RETORNO01COBRANCA       ", codigo, "METALURGICA EXEMPLO LTDA", banco, "BANCO TESTE",
                          "160326", "", "00321", "", "170326", "", "1"});
}

// Unlike in the header, the bank is fixed at 999 here, so a header for another bank does not
// change the trailer.
std::string trailer400(int seq) { return buildCnabRecord(400, kTrailer400, {"9201", "999", "", std::to_string(seq)}); }

std::string header240(const std::string& cnpj, const std::string& conta) {
  return buildCnabRecord(240, kHeader240,
                         {"999", "00000", "", "2", cnpj, "123456", "01122", "3", conta, "8", "",
                          "METALURGICA EXEMPLO LTDA", "BANCO TESTE", "", "2", "16032026", "101112", "000045", ""});
}

// documento goes in twice: as it is in 59 to 73, and with DUP- in front in 106 to 130, so NF1 also
// gives DUP-NF1. conta varies, but its digit is fixed at 8.
std::string segmentoT(int seq, const std::string& ocorrencia, const std::string& nossoNumero,
                      const std::string& documento, const std::string& motivos, const std::string& carac,
                      const std::string& conta) {
  return buildCnabRecord(240, kSegmentoT,
                         {"999", "00013", std::to_string(seq), "T", "", ocorrencia, "1122", "3", conta, "8", "", "24",
                          "", nossoNumero, "", carac,
                          documento, "15032026", "123456", "", "DUP-" + documento, "", "250", motivos, ""});
}

// pago fills both the paid and the net amount; the 120 of other expenses is not taken off.
std::string segmentoU(int seq, const std::string& pago, const std::string& juros) {
  return buildCnabRecord(240, kSegmentoU,
                         {"999", "00013", std::to_string(seq), "U", "", juros, "0", "0", "0", pago, pago, "120", "0",
                          "16032026", "17032026", ""});
}

std::string outroSegmento240(const std::string& sequencia, const std::string& resto) {
  return buildCnabRecord(240, kOutro240, {"999", "00013", sequencia, resto});
}

}  // namespace orvane::finance::bankslips::testing

/*
 * Writes Banco do Brasil's CNAB 240 and CNAB 400 remittances, composes nosso numero and bar code,
 * and reads both return layouts back into titles. Writers turn title and beneficiary into a list
 * of values that buildCnabRecord places by a column table, so list and table must keep the same
 * order. The length of the beneficiary's agreement, often with the portfolio, decides number
 * width, check digit, free field, CNAB 400 form and return columns. For CNAB 240 the header comes
 * first and the trailer last, because they share sequencialLote_ and fQtMsg with the titles. The
 * writers also store defaults and normalised codes in the title.
 */
#include "finance/bankslips/banks/bancobrasil/bancobrasil.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Banco do Brasil: records are tables of columns filled by buildCnabRecord, code
// tables are constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Num, "tipo de inscrição do beneficiário"},
    {19, 32, K::Num, "inscrição do beneficiário"},
    {33, 41, K::Num, "convênio"},
    {42, 45, K::Fixed, "cobrança cedente"},
    {46, 47, K::Alpha, "carteira"},
    {48, 50, K::Num, "variação da carteira"},
    {51, 52, K::Blank, "brancos"},
    {53, 57, K::Num, "agência"},
    {58, 58, K::Alpha, "dígito da agência"},
    {59, 70, K::Num, "conta"},
    {71, 71, K::Alpha, "dígito da conta"},
    {72, 72, K::Blank, "dígito agência/conta"},
    {73, 102, K::Alpha, "nome do beneficiário"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Fixed, "densidade de gravação"},
    {172, 191, K::Blank, "reservado do banco"},
    {192, 211, K::Fixed, "reservado da empresa"},
    {212, 222, K::Blank, "brancos"},
    {223, 225, K::Alpha, "identificação cobrança sem papel"},
    {226, 228, K::Alpha, "uso exclusivo das VANs"},
    {229, 240, K::Blank, "brancos"},
};

// Close to the file header but not interchangeable with it: the registration takes 15 columns here
// instead of 14, so agreement, agency, account and name all sit one column further right. Blank
// columns still need an entry in the list of values, given as an empty string.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Blank, "brancos"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Num, "tipo de inscrição do beneficiário"},
    {19, 33, K::Num, "inscrição do beneficiário"},
    {34, 42, K::Num, "convênio"},
    {43, 46, K::Fixed, "cobrança cedente"},
    {47, 48, K::Alpha, "carteira"},
    {49, 51, K::Num, "variação da carteira"},
    {52, 53, K::Alpha, "remessa de teste"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::Alpha, "dígito da conta"},
    {73, 73, K::Blank, "dígito agência/conta"},
    {74, 103, K::Alpha, "nome do beneficiário"},
    {104, 143, K::Blank, "mensagem 1"},
    {144, 183, K::Blank, "mensagem 2"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Fixed, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The columns start at 18 because segmento240 puts the common ones in front. The values passed
// with this table therefore open with seven more: bank, batch, record type, sequence, segment
// letter, a blank and the movement. The days for write-off are Alpha, since movements other than
// 01 send three blanks there.
constexpr auto kSegmentoP = segmento240({
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "dígito agência/conta"},
    {38, 57, K::Alpha, "nosso número"},
    {58, 58, K::Num, "carteira"},
    {59, 59, K::Fixed, "cadastramento"},
    {60, 60, K::Num, "tipo de documento"},
    {61, 62, K::Num, "emissão e distribuição"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 106, K::Fixed, "agência cobradora"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Alpha, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Alpha, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Num, "código de desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::Num, "código de protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Fixed, "código de baixa"},
    {225, 227, K::Alpha, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Fixed, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The guarantor shares the record with the payer. A title without one still fills these columns,
// with 0 as the registration type.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Num, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Num, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 212, K::Fixed, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Written for every title, even one with no fine and no further discounts, because the trailer
// counts three segments per title.
constexpr auto kSegmentoR = segmento240({
    {18, 18, K::Num, "código do desconto 2"},
    {19, 26, K::Num, "data do desconto 2"},
    {27, 41, K::Num, "valor do desconto 2"},
    {42, 42, K::Num, "código do desconto 3"},
    {43, 50, K::Num, "data do desconto 3"},
    {51, 65, K::Num, "valor do desconto 3"},
    {66, 66, K::Num, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 99, K::Blank, "informação ao pagador"},
    {100, 139, K::Alpha, "mensagem 3"},
    {140, 199, K::Blank, "mensagem 4"},
    {200, 231, K::Fixed, "débito em conta"},
    {232, 240, K::Blank, "brancos"},
});

// The one optional segment: it follows R when the bank sends the slip by e-mail. Each one written
// has to be counted in fQtMsg, or the trailer's totals come out short.
constexpr auto kSegmentoS = segmento240({
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 20, K::Fixed, "brancos"},
    {21, 160, K::Alpha, "e-mail do pagador"},
    {161, 162, K::Fixed, "zeros"},
    {163, 240, K::Blank, "brancos"},
});

// The totals per portfolio are not computed; the whole range of 92 columns goes as zeros.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 115, K::Zero, "totais por carteira"},
    {116, 240, K::Blank, "brancos"},
};

// The number of batches is a constant because the file header opens a single batch, 0001, which
// the titles and the batch trailer share.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Fixed, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 240, K::Blank, "brancos"},
};

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 30, K::Alpha, "agência"},
    {31, 31, K::Alpha, "dígito da agência"},
    {32, 39, K::Alpha, "conta"},
    {40, 40, K::Alpha, "dígito da conta"},
    {41, 46, K::Num, "convênio de 6 dígitos"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 79, K::Num, "número do banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 107, K::Num, "número da remessa"},
    {108, 129, K::Blank, "brancos"},
    {130, 136, K::Alpha, "convênio de 7 dígitos"},
    {137, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// The detail of both forms: columns 32 to 101 differ (agreement and nosso numero).
#define BB_DETALHE_INICIO                                  \
  {1, 1, K::Fixed, "tipo de registro"},                    \
  {2, 3, K::Num, "tipo de inscrição do beneficiário"},     \
  {4, 17, K::Num, "inscrição do beneficiário"},            \
  {18, 21, K::Num, "agência"},                             \
  {22, 22, K::Alpha, "dígito da agência"},                 \
  {23, 30, K::Alpha, "conta"},                             \
  {31, 31, K::Alpha, "dígito da conta"}
// Shared by kDetalhe7 and kDetalhe1, so a change here alters both forms and must be matched in the
// array `fim` of GerarRegistroTransacao400. Two columns that look numeric are Alpha on purpose:
// the discount date can carry a day count followed by zeros, and the protest days can be blank.
#define BB_DETALHE_FIM                                       \
  {102, 106, K::Alpha, "tipo de cobrança"},                  \
  {107, 108, K::Alpha, "carteira"},                          \
  {109, 110, K::Num, "comando"},                             \
  {111, 120, K::Alpha, "seu número"},                        \
  {121, 126, K::Num, "vencimento"},                          \
  {127, 139, K::Num, "valor do título"},                     \
  {140, 142, K::Fixed, "banco"},                             \
  {143, 146, K::Fixed, "agência cobradora"},                 \
  {147, 147, K::Blank, "dígito da agência cobradora"},       \
  {148, 149, K::Num, "espécie"},                             \
  {150, 150, K::Alpha, "aceite"},                            \
  {151, 156, K::Num, "data de emissão"},                     \
  {157, 160, K::Num, "instruções"},                          \
  {161, 173, K::Num, "juros por dia"},                       \
  {174, 179, K::Alpha, "data do desconto"},                  \
  {180, 192, K::Num, "valor do desconto"},                   \
  {193, 205, K::Num, "valor do IOF"},                        \
  {206, 218, K::Num, "valor do abatimento"},                 \
  {219, 220, K::Num, "tipo de inscrição do pagador"},        \
  {221, 234, K::Num, "inscrição do pagador"},                \
  {235, 271, K::Alpha, "nome do pagador"},                   \
  {272, 274, K::Blank, "brancos"},                           \
  {275, 314, K::Alpha, "endereço do pagador"},               \
  {315, 326, K::Alpha, "bairro do pagador"},                 \
  {327, 334, K::AlphaRight, "CEP do pagador"},               \
  {335, 349, K::Alpha, "cidade do pagador"},                 \
  {350, 351, K::Alpha, "UF do pagador"},                     \
  {352, 391, K::Alpha, "observações"},                       \
  {392, 393, K::Alpha, "dias para protesto"},                \
  {394, 394, K::Alpha, "recebimento divergente"},            \
  {395, 400, K::Num, "sequencial do registro"}

// For agreements of 7 or more digits. Nosso numero takes 17 columns, agreement of 7 plus number of
// 10, and there is no column for a check digit, so this form has one value fewer than kDetalhe1.
constexpr CnabField kDetalhe7[] = {
    BB_DETALHE_INICIO,
    {32, 38, K::AlphaRight, "convênio"},
    {39, 63, K::Alpha, "controle do participante"},
    {64, 80, K::Num, "nosso número"},
    {81, 84, K::Fixed, "número da prestação"},
    {85, 87, K::Blank, "brancos"},
    {88, 88, K::Alpha, "indicativo de sacador"},
    {89, 91, K::Blank, "prefixo do título"},
    {92, 94, K::Num, "variação da carteira"},
    {95, 101, K::Fixed, "conta caução e borderô"},
    BB_DETALHE_FIM,
};

// For agreements of up to 6 digits. The agreement is one column narrower than in kDetalhe7, which
// shifts the participant control to column 38, and nosso numero has 11 columns with its check
// digit apart in column 74.
constexpr CnabField kDetalhe1[] = {
    BB_DETALHE_INICIO,
    {32, 37, K::AlphaRight, "convênio"},
    {38, 62, K::Alpha, "controle do participante"},
    {63, 73, K::AlphaRight, "nosso número"},
    {74, 74, K::Alpha, "dígito do nosso número"},
    {75, 78, K::Fixed, "número da prestação"},
    {79, 81, K::Blank, "brancos"},
    {82, 82, K::Alpha, "indicativo de sacador"},
    {83, 85, K::Blank, "prefixo do título"},
    {86, 88, K::Num, "variação da carteira"},
    {89, 101, K::Fixed, "conta caução, borderô e tipo de cobrança"},
    BB_DETALHE_FIM,
};

#undef BB_DETALHE_INICIO
#undef BB_DETALHE_FIM

// Follows the detail of a new entry, whether or not the title has a fine. It also carries the
// write-off days, for which the detail record has no column of its own.
constexpr CnabField kMulta400[] = {
    {1, 3, K::Fixed, "tipo de registro e serviço"},
    {4, 4, K::Num, "código da multa"},
    {5, 10, K::Num, "data da multa"},
    {11, 22, K::Num, "multa"},
    {23, 25, K::Num, "dias para baixa"},
    {26, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The negativation record; its sequence number keeps the file's numbering whole.
constexpr CnabField kNegativacao400[] = {
    {1, 3, K::Fixed, "tipo de registro e serviço"},
    {4, 5, K::Num, "órgão negativador"},
    {6, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes --------------------------------------------------------------------------

constexpr std::pair<TZAZiTipoOcorrencia, std::string_view> kMovimento240[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaAlterarNomeEnderecoSacado, "12"},
    {toRemessaDispensarJuros, "31"},
};

// Not interchangeable with kMovimento240, as the same code can mean another instruction: 31 waives
// interest there and grants a discount here, and 07 grants a discount there and changes the
// participant control here. Two occurrences share code 10.
constexpr std::pair<TZAZiTipoOcorrencia, std::string_view> kMovimento400[] = {
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarControleParticipante, "07"},
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "11"},
    {toRemessaAlterarNomeEnderecoSacado, "12"},
    {toRemessaConcederDesconto, "31"},
    {toRemessaCancelarDesconto, "32"},
    {toRemessaDispensarMulta, "36"},
    {toRemessaDispensarPrazoLimiteRecebimento, "38"},
    {toRemessaAlterarPrazoLimiteRecebimento, "39"},
    {toRemessaAlterarModalidade, "40"},
};

// The abbreviation is replaced by its code in the title itself when the segments are written. An
// abbreviation missing from this table makes GerarRegistroTransacao240 raise.
constexpr std::pair<std::string_view, std::string_view> kEspecie240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
    {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
    {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
    {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
};

// A separate numbering from the CNAB 240 one: DS is 04 there and 12 here. A species not listed
// here is sent as 00 and raises nothing.
constexpr std::pair<std::string_view, std::string_view> kEspecie400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
};


// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Two digits for one instruction, so that two of them joined fill the four columns of the
// instructions field.
std::string pad2(std::string_view v) { return zeroFillCut(v, 2); }

// Looks an occurrence up in a movement table of any size; the first match wins.
template <std::size_t N>
std::string_view codigoDe(const std::pair<TZAZiTipoOcorrencia, std::string_view> (&tabela)[N],
                          TZAZiTipoOcorrencia tipo) {
  for (const auto& [t, codigo] : tabela)
    if (t == tipo) return codigo;
  // An occurrence without an entry in the table goes out as 01, which the writers treat as a new
  // title: it gets write-off days and, in CNAB 400, the fine record as well. A new instruction
  // must therefore be added to the table before it is used.
  return "01";
}

// A portfolio that is not a number becomes 0, which is in none of the portfolio lists tested
// below, so it takes the default branches.
int numeroCarteira(const TZAZiTitulo& t) { return static_cast<int>(toIntOr(t.Carteira(), 0)); }

bool umDe(int v, std::initializer_list<int> valores) {
  return std::find(valores.begin(), valores.end(), v) != valores.end();
}

// The later of the write-off date and the payment limit, as days after the due
// date zero-filled to 3 ("000" when it is not after the due date).
std::string diasParaBaixa(const TZAZiTitulo& t) {
  // With a due date of 10 March, a write-off date of 5 March and a payment limit of 9 April, the
  // limit is the later one and lies 30 days after the due date, which gives 030.
  const core::Date limite = std::max(t.DataBaixa, t.DataLimitePagto);
  // The negated comparison also covers a limit on the due date itself, so zero days takes this
  // branch too.
  if (limite.isEmpty() || !(limite > t.Vencimento())) return "000";
  return zeroFill(n(daysBetween(t.Vencimento(), limite)), 3, "dias para baixa");
}

// Guards front(), which must not be called on an empty list; a title without messages gives an
// empty text.
std::string primeiraLinha(const TStringList& l) { return l.empty() ? std::string() : l.front(); }

// "ddmmyyyy" or "ddmmyy" columns as a date; an empty date for zeros, a refused file
// for anything that is not a date.
core::Date dataDe(const CnabLine& l, std::size_t coluna, std::size_t tamanho, std::string_view campo) {
  return l.data(coluna, tamanho, campo);
}

}  // namespace

// Sets the bank's constants in the base class. The number 1 is used for the bank columns of most
// records, but the CNAB 400 detail writes 001 as a literal, and the two must agree.
TZAZiBancoBrasil::TZAZiBancoBrasil(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpDigito = 9;
  fpNome = "Banco do Brasil";
  fpNumero = 1;
  // There is no fixed width to give here: it depends on agreement and portfolio, and
  // CalcularTamMaximoNossoNumero works it out per title.
  fpTamanhoMaximoNossoNum = 0;
  fpTamanhoConta = 12;
  fpTamanhoAgencia = 4;
  fpTamanhoCarteira = 2;
  // Must include 1 and 3, the codes GerarRegistroTransacao240 gives a title that has none.
  fpCodigosMoraAceitos = "123";
}

// The layout is not looked at: the answer is the same for CNAB 240 and CNAB 400.
bool TZAZiBancoBrasil::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero -----------------------------------------------------------------------

int TZAZiBancoBrasil::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                                   const std::string&) {
  // The agreement is read from the beneficiary; the last parameter is ignored, so callers may pass
  // an empty one, as SemDigito does. Both the agreement and the portfolio must be filled, or the
  // method raises, and this also reaches the callers that only want a number composed or printed.
  const TZAZiCedente& c = Cedente();
  if (core::trimBlanks(c.Convenio).empty())
    throw EZAZiBoleto(fpNome + " requer que o Convênio do Cedente seja informado.");
  if (core::trimBlanks(carteira).empty())
    throw EZAZiBoleto(fpNome + " requer que a carteira seja informada antes do Nosso Número.");
  const std::string cart = core::trimBlanks(carteira);
  const std::size_t l = core::utf8Length(core::trimBlanks(c.Convenio));
  const std::size_t tam = core::utf8Length(core::trimBlanks(nossoNumero));
  const auto em = [&](std::initializer_list<std::string_view> v) {
    return std::find(v.begin(), v.end(), cart) != v.end();
  };
  // The 17-digit form is chosen by the number's own length. Under a 6-digit agreement with
  // portfolio 18, a number of 11 characters gives 17, while one of 10 falls through to the width
  // of 5 below.
  if (tam > 10 && ((l == 6 && em({"16", "18"})) || (l == 7 && em({"17", "18"})))) return 17;
  // A CNAB 240 return carries the portfolio in one column, which never names the
  // 17-digit portfolios: the 17 digits it sends under a 6-digit agreement are read whole.
  if (lendoRetorno240_ && l == 6 && tam > 10) return 17;
  if (l <= 4) return 7;
  // The order of these tests matters, as the next line relies on this one having taken its
  // portfolios out. A 6-digit agreement gives 5 with portfolio 17 but 11 with portfolio 11.
  // Agreements of 7 or more digits end at 10.
  if (l == 5 || (l == 6 && em({"12", "15", "17", "18"}))) return 5;
  if (l == 6) return 11;
  return 10;
}

// Puts the agreement in front of the title's number, each filled to its own width. Agreement 1234
// with number 56 gives 1234 and 0000056, so 12340000056; agreement 12345 with number 67 gives
// 012345 and 00067. Bar code, printed field, check digit and both remittances build on this text.
std::string TZAZiBancoBrasil::ComporNossoNumero(const TZAZiTitulo& t) {
  const std::string& convenio = Cedente().Convenio;
  const std::size_t l = core::utf8Length(convenio);
  const std::string& nn = t.NossoNumero();
  const int w = CalcularTamMaximoNossoNumero(t.Carteira(), nn, convenio);
  // Zeros on the left only: a number wider than its place stays whole, as cutting it
  // would give every title of an 11-digit width the same nosso numero.
  const auto zeros = [](const std::string& v, std::size_t largura) {
    return v.size() >= largura ? v : std::string(largura - v.size(), '0') + v;
  };
  // Here the number fills all 17 places by itself, so the agreement is not put in front. This has
  // to be tested before the general 6-digit case below, which would add it.
  if ((t.Carteira() == "16" || t.Carteira() == "18") && l == 6 && w == 17) return zeros(nn, 17);
  if (l <= 4) return zeros(convenio, 4) + zeros(nn, 7);
  if (l == 5 || l == 6) return zeros(convenio, 6) + zeros(nn, 5);
  // Keeping the last 10 digits stops the agreement from being added twice: under agreement
  // 1234567, the number 12345670000000089 is cut to 0000000089 and composes to the same 17 digits
  // again. A number shorter than 10 is joined as it stands, with no zeros added here.
  if (l == 7) return convenio + (nn.size() > 10 ? nn.substr(nn.size() - 10) : nn);
  return nn;
}

bool TZAZiBancoBrasil::SemDigito(const TZAZiTitulo& t) {
  const std::size_t l = core::utf8Length(Cedente().Convenio);
  // The 17-digit forms carry no check digit. The printed field and segment P both ask here, so
  // that they agree on whether one is appended.
  return l == 7 || (l == 6 && CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), {}) == 17);
}

// Runs over the composed number, agreement included, and not over the title's number alone. The
// weights are set after CalculoPadrao so that this bank's 9 to 2 are the ones in force.
std::string TZAZiBancoBrasil::CalcularDigitoVerificador(const TZAZiTitulo& t) {
  fpModulo.CalculoPadrao();
  fpModulo.MultiplicadorInicial = 9;
  fpModulo.MultiplicadorFinal = 2;
  fpModulo.Documento = ComporNossoNumero(t);
  fpModulo.Calcular();
  const int resto = fpModulo.ModuloFinal();
  // The remainder itself is the digit, not its complement: 3 gives 3, and 10, which does not fit
  // in one place, gives X. The result is therefore text and needs an Alpha column.
  return resto == 10 ? "X" : n(resto);
}

// --- printed fields and bar code --------------------------------------------------------

std::string TZAZiBancoBrasil::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  const std::string composto = ComporNossoNumero(t);
  return SemDigito(t) ? composto : composto + "-" + CalcularDigitoVerificador(t);
}

std::string TZAZiBancoBrasil::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  // Converting the account to a number drops its leading zeros: agency 1234-5 with account
  // 00006789-0 prints as 1234-5/6789-0. An account that is not a number prints as 0.
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + n(toIntOr(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TZAZiBancoBrasil::MontarCampoCarteira(const TZAZiTitulo& t) {
  const std::string& modalidade = Cedente().Modalidade;
  return modalidade.empty() ? t.Carteira() : t.Carteira() + "/" + modalidade;
}

std::string TZAZiBancoBrasil::MontarCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::size_t l = core::utf8Length(c.Convenio);
  // With 8 or more digits of agreement the free field could not hold 25 digits.
  if (l >= 8)
    throw EZAZiBoleto(fpNome + " não gera código de barras para convênio de 8 ou mais dígitos: " + c.Convenio);
  // The three forms below each reach 25 digits: agreement 6, number 17 and 2 more; six zeros,
  // number 17 and portfolio 2; or number 11, agency 4, account 8 and portfolio 2. The first two
  // differ in where the agreement sits, since the 17-digit number of a 7-digit agreement already
  // begins with it.
  const int w = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), c.Convenio);
  const std::string nn = ComporNossoNumero(t);
  std::string livre;
  if ((t.Carteira() == "18" || t.Carteira() == "16") && l == 6 && w == 17)
    livre = c.Convenio + nn + "21";
  else if (l == 7)
    livre = "000000" + nn + t.Carteira();
  else
    livre = nn + zeroFill(digitsOnly(c.Agencia()), 4, "agência") +
            zeroFill(n(toIntOr(digitsOnly(c.Conta()), 0)), 8, "conta") + t.Carteira();
  return MontarCodigoBarrasCampoLivre(t, livre);
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoBrasil::GerarRegistroHeader240(int numeroRemessa) {
  // Both counters run through the whole batch, so they start again here. Without this a second
  // file would continue the numbering of the first.
  sequencialLote_ = 0;
  fQtMsg = 0;
  const TZAZiCedente& c = Cedente();
  TListadeBoletos& lista = Boleto().ListadeBoletos();
  // The headers have room for one portfolio, and the first title's is taken for the whole file;
  // with no titles it stays blank.
  const std::string carteira = lista.Count() > 0 ? lista[0].Carteira() : std::string();
  int versao = fpLayoutVersaoArquivo;
  static constexpr std::pair<int, std::string_view> kVersoes[] = {{30, "020"}, {40, "030"}, {80, "040"},
                                                                  {82, "041"}, {83, "042"}, {84, "043"},
                                                                  {87, "045"}};
  std::string_view versaoLote = "020";
  bool conhecida = false;
  for (const auto& [arquivo, lote] : kVersoes)
    if (arquivo == versao) {
      versaoLote = lote;
      conhecida = true;
    }
  // A version that is not in the table falls back to 30, and versaoLote still holds 020, its
  // partner. Version 84 goes out with batch version 043, while 50 becomes 30 with 020. The
  // fallback must come before the record is built, because version 30 also fills the columns for
  // paperless billing and VANs.
  if (!conhecida) versao = 30;
  const std::string tipoInscricao = c.TipoInscricao == pJuridica ? "2" : "1";
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  const core::DateTime agora = Agora();
  const std::string data = formatDate(core::Date(agora), "ddmmyyyy");
  const std::string banco = n(fpNumero);

  std::string registro = buildCnabRecord(
      240, kHeaderArquivo240,
      {banco, "0000", "0", "", tipoInscricao, documento, c.Convenio, "0014", carteira, modalidade, "",
       digitsOnly(c.Agencia()), DefineDigitoAgencia(), digitsOnly(c.Conta()), DefineDigitoConta(), "",
       core::upperAscii(removeAccents(spaceFill(c.Nome, 30))), core::upperAscii(fpNome), "", "1", data,
       formatTime(agora, "hhnnss"), n(numeroRemessa), n(versao), "00000", "", std::string(20, '0'), "",
       versao == 30 ? "CSP" : "", versao == 30 ? "000" : "", ""});
  registro += "\r\n";
  // The batch header is appended to the file header, so one call yields one text with two records.
  // The totals in GerarRegistroTrailler240 rely on the two being held as a single remittance
  // entry.
  registro += buildCnabRecord(
      240, kHeaderLote240,
      {banco, "0001", "1", "R", "01", "", versaoLote, "", tipoInscricao, documento, c.Convenio, "0014", carteira,
       modalidade, Boleto().Homologacao ? "TS" : "", digitsOnly(c.Agencia()), DefineDigitoAgencia(),
       digitsOnly(c.Conta()), DefineDigitoConta(), "", c.Nome, "", "", n(numeroRemessa), data, "00000000", ""});
  return registro;
}

std::string TZAZiBancoBrasil::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string banco = n(fpNumero);
  const std::string movimento(codigoDe(kMovimento240, t.OcorrenciaOriginal.Tipo));
  const int carteira = numeroCarteira(t);

  // Nosso numero: portfolios the bank numbers itself go as zeros until it does.
  std::string nossoNumero;
  // All three conditions must hold. A title that already has its number is sent with it even in
  // these portfolios, so that later instructions can name it. A blank or non-numeric number counts
  // as not given.
  if (umDe(carteira, {11, 12, 15, 17, 31, 51}) && c.ResponEmissao != tbCliEmite &&
      toIntOr(t.NossoNumero(), 0) == 0)
    nossoNumero = std::string(20, '0');
  else
    nossoNumero = ComporNossoNumero(t) + (SemDigito(t) ? std::string() : CalcularDigitoVerificador(t));

  const std::string carac = [&] {
    switch (t.CaracTitulo) {
      case tcVinculada: return "2";
      case tcCaucionada: return "3";
      case tcDescontada: return "4";
      case tcVendor: return "5";
      case tcDiretaEspecial: return "7";
      default: return "1";
    }
  }();
  // The code is 7 unless portfolio and kind of title say otherwise. Portfolio 11 with a simple
  // title gives 1, portfolio 17 with a discounted one gives 4, and 31 and 51 pass the kind through
  // whatever it is. Portfolio 17 with a simple title stays at 7, as does 11 with a vendor one.
  std::string codigoCarteira = "7";
  if ((carteira == 11 || carteira == 12) && carac == "1") codigoCarteira = "1";
  else if (((carteira == 11 || carteira == 17) && (carac == "2" || carac == "3")) || carteira == 31)
    codigoCarteira = carac;
  else if (((carteira == 11 || carteira == 17) && carac == "4") || carteira == 51)
    codigoCarteira = carac;

  // Two columns in one value: who issues and who distributes the slip. Delivery by e-mail changes
  // just the second digit, 11 to 13 or 41 to 43, and the same setting adds segment S further down.
  // When the bank does not issue the slip the code is 22.
  std::string emissao;
  switch (c.ResponEmissao) {
    case tbBancoEmite: emissao = t.CarteiraEnvio == tceBancoEmail ? "13" : "11"; break;
    case tbBancoReemite: emissao = t.CarteiraEnvio == tceBancoEmail ? "43" : "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    default: emissao = "22"; break;
  }

  // The species goes as its code and the title keeps the code.
  const std::string especie = core::trimBlanks(t.EspecieDoc);
  bool achou = false;
  for (const auto& [sigla, codigo] : kEspecie240)
    if (especie == sigla) {
      t.EspecieDoc = codigo;
      achou = true;
    }
  // A title written a second time already holds its code, such as 02, which matches no
  // abbreviation and gets through by the two-digit test. Other two-digit codes pass as well,
  // without a check against the table.
  if (!achou && !(especie.size() == 2 && isAllDigits(especie)))
    throw EZAZiBoleto("Espécie de documento informada incorretamente!");

  // The default is stored in the title before DefineDataMoraJuros receives it below. No interest
  // gives 3, an amount gives 1.
  if (t.CodigoMora().empty()) t.setCodigoMora(t.ValorMoraJuros <= 0 ? "3" : "1");
  const std::string codigoMora = core::trimBlanks(t.CodigoMora()).substr(0, 1);
  const bool comJuros = t.ValorMoraJuros > 0;

  // A discount with a date is 1 for an amount or 2 for a percentage until that day. A discount
  // without a date is 3 and keeps the zeros as its date. No discount leaves 0 and zeros.
  std::string codigoDesconto = "0", dataDesconto = "00000000";
  if (t.ValorDesconto.raw() > 0) {
    if (!t.DataDesconto.isEmpty()) {
      codigoDesconto = t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1";
      dataDesconto = formatDate(t.DataDesconto, "ddmmyyyy");
    } else {
      codigoDesconto = "3";
    }
  }

  std::string protesto;
  switch (t.CodigoNegativacao) {
    case cnProtestarCorrido: protesto = "1"; break;
    case cnProtestarUteis: protesto = "2"; break;
    case cnNaoProtestar: protesto = "3"; break;
    case cnNegativar: protesto = "8"; break;
    default: protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1"; break;
  }
  // Negativation and protest keep separate day counts, and the code chosen above says which one
  // applies. Whatever was asked for, no days means no protest: cnProtestarUteis with 5 days gives
  // 2 and 05, but with 0 days it ends as 3 and 00.
  const int dias = protesto == "8" ? t.DiasDeNegativacao() : protesto == "3" ? 0 : t.DiasDeProtesto();
  std::string diasProtesto = "00";
  if (protesto != "3" && dias > 0) diasProtesto = zeroFill(n(dias), 2, "dias para protesto");
  else protesto = "3";

  const std::string baixa = movimento == "01" ? diasParaBaixa(t) : "   ";
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;

  // The counter is raised once per record inside the braces, so the segments must be built in the
  // order they are sent. The first title takes 1 to 3, the next starts at 4, or at 5 after an
  // e-mail segment. Interest is scaled to two decimals: 1.25 is sent as 125.
  std::string registros = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", n(++sequencialLote_), "P", "", movimento, c.Agencia(), DefineDigitoAgencia(), c.Conta(),
       DefineDigitoConta(), "", nossoNumero, codigoCarteira, "1", DefineTipoDocumento(), emissao, t.NumeroDocumento,
       formatDate(t.Vencimento(), "ddmmyyyy"), centsText(t.ValorDocumento()), "00000 ", t.EspecieDoc,
       DefineAceite(t), formatDate(t.DataDocumento, "ddmmyyyy"), codigoMora, DefineDataMoraJuros(t, "ddmmyyyy"),
       comJuros ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "", codigoDesconto, dataDesconto,
       t.ValorDesconto.raw() > 0 ? centsText(t.ValorDesconto) : "", centsText(t.ValorIOF),
       centsText(t.ValorAbatimento), t.SeuNumero, protesto, diasProtesto, "0", baixa, "09", "0000000000", ""});
  registros += "\r\n";
  // A guarantor that is a company is sent as type 2. Otherwise the document decides: 0 without
  // one, 1 with one.
  registros += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", n(++sequencialLote_), "Q", "", movimento, s.Pessoa == pJuridica ? "2" : "1",
       lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
       digitsOnly(s.CEP), s.Cidade, s.UF,
       a.Pessoa == pJuridica ? "2" : (a.CNPJCPF.empty() ? "0" : "1"), lettersAndDigits(a.CNPJCPF),
       a.NomeAvalista, "000", ""});
  registros += "\r\n";
  const bool multa = t.PercentualMulta > 0;
  // A second discount date is sent if its amount is filled and it is later than the first, and a
  // third under the same rule against the second; otherwise the date is left empty. The fine's
  // figure comes from PercentualMulta even when MultaValorFixo makes it an amount: 2.00 is sent as
  // 200.
  registros += buildCnabRecord(
      240, kSegmentoR,
      {banco, "0001", "3", n(++sequencialLote_), "R", "", movimento, codigoDesconto,
       t.ValorDesconto2.raw() > 0 && t.DataDesconto2 > t.DataDesconto ? formatDate(t.DataDesconto2, "ddmmyyyy") : "",
       t.ValorDesconto2.raw() > 0 ? centsText(t.ValorDesconto2) : "", codigoDesconto,
       t.ValorDesconto3.raw() > 0 && t.DataDesconto3 > t.DataDesconto2 ? formatDate(t.DataDesconto3, "ddmmyyyy") : "",
       t.ValorDesconto3.raw() > 0 ? centsText(t.ValorDesconto3) : "",
       !multa ? "0" : (t.MultaValorFixo ? "1" : "2"), multa ? formatDate(t.DataMulta, "ddmmyyyy") : "",
       multa ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "", primeiraLinha(t.Mensagem), "",
       std::string(32, '0'), ""});
  if (t.CarteiraEnvio == tceBancoEmail) {
    registros += "\r\n";
    registros += buildCnabRecord(240, kSegmentoS,
                                 {banco, "0001", "3", n(++sequencialLote_), "S", "", movimento, "8", "00", s.Email,
                                  "00", ""});
    // Must stay tied to the segment above, as the trailer has no other way of knowing how many
    // e-mail segments were written.
    ++fQtMsg;
  }
  return registros;
}

std::string TZAZiBancoBrasil::GerarRegistroTrailler240(TCnabRemessa& aRemessa) {
  const std::string banco = n(fpNumero);
  // The header pair is one entry and every title another, counted as three records each. Two
  // titles and one e-mail segment make 3 entries: 9 + 1 - 1 = 9 records in the batch, which are
  // its header, seven segments and its trailer. The file total is 9 + 1 + 1 = 11, with the file's
  // own header and trailer added.
  const int entradas = aRemessa.Count();
  std::string registro =
      buildCnabRecord(240, kTrailerLote240, {banco, "0001", "5", "", n(entradas * 3 + fQtMsg - 1), "", ""});
  registro += "\r\n";
  registro += buildCnabRecord(240, kTrailerArquivo240, {banco, "9999", "9", "", "000001", n(entradas * 3 + fQtMsg + 1), ""});
  fQtMsg = 0;
  return registro;
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoBrasil::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const std::string convenio = core::trimBlanks(c.Convenio);
  // The agreement goes to one of two places: with 7 or more digits to column 130, leaving zeros at
  // 41, and otherwise to column 41, leaving 130 blank. GerarRegistroTransacao400 makes the same
  // test, so the header agrees with the form of the details.
  const bool sete = core::utf8Length(convenio) >= 7;
  // Keeps the right-hand end, because an account may be stored with up to 12 digits filled with
  // zeros on the left: 000012345678 becomes 12345678.
  const auto direita = [](const std::string& v, std::size_t tamanho) {
    return v.size() > tamanho ? v.substr(v.size() - tamanho) : v;
  };
  const core::Date data = core::Date(Agora());
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", direita(c.Agencia(), 4), c.AgenciaDigito, direita(c.Conta(), 8), c.ContaDigito,
       sete ? "000000" : convenio, c.Nome, n(fpNumero), core::removeAll(fpNome, ' '), formatDate(data, "ddmmyy"),
       n(numeroRemessa), "", sete ? convenio : "", "", "000001"})));
}

void TZAZiBancoBrasil::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const std::string convenio = core::trimBlanks(c.Convenio);
  const bool sete = core::utf8Length(convenio) >= 7;
  const std::string movimento(codigoDe(kMovimento400, t.OcorrenciaOriginal.Tipo));
  const int carteira = numeroCarteira(t);

  std::string nossoNumero, digito;
  // Portfolios 11, 31 and 51 go as zeros in any case; 12, 15 and 17 do so when the beneficiary
  // does not issue the slip. Unlike segment P, a number already in the title is not considered.
  // The zeros fill the width of the form in use.
  if (umDe(carteira, {11, 31, 51}) || (umDe(carteira, {12, 15, 17}) && c.ResponEmissao != tbCliEmite)) {
    nossoNumero = std::string(sete ? 17 : 11, '0');
    digito = " ";
  } else {
    nossoNumero = ComporNossoNumero(t);
    digito = CalcularDigitoVerificador(t);
  }

  std::string tipoCobranca;
  // The kind is read from the beneficiary here, whereas segment P reads it from the title. Other
  // portfolios and kinds leave the five columns blank.
  if (carteira == 11 || carteira == 17) {
    switch (c.CaracTitulo) {
      case tcVinculada: tipoCobranca = "02VIN"; break;
      case tcDescontada: tipoCobranca = "04DSC"; break;
      case tcVendor: tipoCobranca = "08VDR"; break;
      default: break;
    }
  }

  std::string especie = "00";
  for (const auto& [sigla, codigo] : kEspecie400)
    if (t.EspecieDoc == sigla) especie = codigo;

  // Instructions: both are normalised into the title before anything is sent.
  std::string i1 = core::trimBlanks(t.Instrucao1), i2 = core::trimBlanks(t.Instrucao2);
  // 00 and blank both mean no instruction. Reducing them to empty lets two unused instructions
  // pass the equality test below, which would otherwise refuse a pair of zeros.
  if (i1 == "00") i1.clear();
  if (i2 == "00") i2.clear();
  t.Instrucao1 = i1;
  t.Instrucao2 = i2;
  if ((!i1.empty() || !i2.empty()) && i1 == i2) throw EZAZiBoleto("A Instrução1 não pode ser igual a Instrução2.");
  // Drops instruction 06, which takes its number of days from the days column. It is called where
  // that column is needed for something else or must stay blank.
  const auto zerarSeis = [&] {
    if (i1 == "06") i1 = "00";
    if (i2 == "06") i2 = "00";
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;
  };
  std::string g, d;
  // Instruction 88 takes the days column for itself and later adds the negativation record. The
  // protest date is not looked at in this branch.
  if (i1 == "88" || i2 == "88") {
    zerarSeis();
    g = pad2(i1) + pad2(i2);
    d = n(t.DiasDeProtesto());
  } else {
    g = pad2(i1) + pad2(i2);
    const core::Date venc = t.Vencimento(), protesto = t.DataProtesto();
    if (!protesto.isEmpty() && protesto > venc) {
      d = "  ";
      const std::int64_t corridos = daysBetween(venc, protesto);
      const std::int64_t dias = t.TipoDiasProtesto() == diCorridos ? corridos : diasUteisEntre(venc, protesto);
      // Three to five days have codes of their own, and any other count goes as 06 with the days
      // written apart. Due on 10 March with protest on 14 March in calendar days and no
      // instructions, the count is 4, the field becomes 0400 and the days stay blank.
      const std::string p = dias >= 3 && dias <= 5 ? pad2(n(dias)) : "06";
      // The computed code takes the first place if that is free or already holds it, and otherwise
      // the second. When both hold other instructions the field keeps them, so the title's own
      // choice wins.
      if (i1.empty() || i1 == p) g = p + (i2 == p ? "00" : pad2(i2));
      else if (i2.empty() || i2 == p) g = pad2(i1) + p;
      if (p == "06") d = n(corridos);
      const bool seisLivre = i1.empty() || i1 == "06" || i2.empty() || i2 == "06";
      // Places 06 again for calendar days, preferring the second position unless the first already
      // holds 06. With protest 10 days after the due date and no instructions, the field was 0600,
      // and the second of these tests turns it into 0006 with 10 as the days.
      if (t.TipoDiasProtesto() == diCorridos && corridos >= 6 && seisLivre) {
        if (i1.empty() || i1 == "06") g = "06" + pad2(i2);
        if ((i2.empty() || i2 == "06") && i1 != "06") g = pad2(i1) + "06";
        d = n(corridos);
      }
    } else {
      // Reached without a protest date, or with one that is not after the due date. Empty and two
      // blanks are different on purpose: further down the first becomes 00 and the second stays
      // blank.
      d = movimento == "02" ? "" : "  ";
    }
    // Protest-on-day codes carry their own days.
    const auto diaDeProtesto = [](const std::string& i) {
      return umDe(static_cast<int>(toIntOr(i, 0)), {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    };
    // These codes state the days themselves, so the field is rebuilt from the title's instructions
    // alone and the days go blank. This discards what the protest date produced above, so it must
    // run after it.
    if (diaDeProtesto(i1) || diaDeProtesto(i2)) {
      zerarSeis();
      d = "  ";
      g = pad2(i1) + pad2(i2);
    }
  }

  std::string dataDesconto;
  // Three cases share these columns: no discount sends zeros, a discount without a date after 1
  // January 2000 sends 777777, and the remaining ones send their date.
  if (t.ValorDesconto.raw() <= 0) dataDesconto = "000000";
  else if (!(t.DataDesconto > core::Date::fromCivil(2000, 1, 1))) dataDesconto = "777777";
  else dataDesconto = formatDate(t.DataDesconto, "ddmmyy");
  const std::string baixa = movimento == "01" || movimento == "39" ? diasParaBaixa(t) : "   ";
  // A change of the payment limit has no column for its days, so they use the first three of the
  // discount date: 30 days after the due date is sent as 030000. The instructions are zeroed, in
  // the title too. This must come after the steps above, whose results it replaces.
  if (movimento == "39") {
    i1 = i2 = "00";
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;
    g = "0000";
    dataDesconto = baixa + "000";
  }
  // Days for negativation win over protest days whenever there are any. Otherwise an empty text
  // becomes 00, blanks stay blank and a number is filled to two places.
  std::string diasCampo;
  if (t.DiasDeNegativacao() >= 1) diasCampo = zeroFill(n(t.DiasDeNegativacao()), 2, "dias para negativação");
  else if (d.empty()) diasCampo = "00";
  else if (core::trimBlanks(d).empty()) diasCampo = "  ";
  else diasCampo = zeroFill(d, 2, "dias para protesto");

  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  std::string observacao;
  // The cuts make the text fit the 40 columns exactly: 21 for the name, 5 for the label and 14 for
  // a CNPJ, or 25, 4 and 11 for a CPF. The title's first message line, if there is one, replaces
  // the guarantor.
  if (!a.CNPJCPF.empty())
    observacao = a.Pessoa == pJuridica ? firstChars(a.NomeAvalista, 21) + " CNPJ" + a.CNPJCPF
                                       : firstChars(a.NomeAvalista, 25) + " CPF" + a.CNPJCPF;
  if (!primeiraLinha(t.Mensagem).empty()) observacao = primeiraLinha(t.Mensagem);
  std::string endereco = core::trimBlanks(s.Logradouro);
  // The separator is added along with a part that is present, so a missing number or complement
  // leaves no stray comma: street Rua A, number 10 and no complement give Rua A, 10.
  for (const std::string* parte : {&s.Numero, &s.Complemento})
    if (const std::string p = core::trimBlanks(*parte); !p.empty()) endereco += (endereco.empty() ? "" : ", ") + p;
  const std::string tipoSacado = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "00";
  // Taken before the detail is added, hence the plus one. It counts lines rather than titles,
  // because a title can add up to three records, and the two further down repeat the count after
  // each addition.
  const std::string sequencia = n(aRemessa.Linhas() + 1);
  const std::string_view direitaConta =
      std::string_view(c.Conta()).substr(c.Conta().size() > 8 ? c.Conta().size() - 8 : 0);
  const std::string avalista = a.CNPJCPF.empty() ? "" : "A";

  // Columns 1-31 and 102-400 are common to both forms. What is computed is kept in
  // the locals below, what the title and beneficiary hold is read where it is: the
  // record gets views of both.
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  const std::string cedenteDocumento = lettersAndDigits(c.CNPJCPF());
  // A 4-digit agreement is filled with zeros to the six columns, 1234 becoming 001234; other
  // lengths go as they are.
  const std::string convenio1 = sete ? std::string()
                                     : core::utf8Length(convenio) == 4 ? zeroFill(convenio, 6, "convênio") : convenio;
  const std::string vencimento = formatDate(t.Vencimento(), "ddmmyy"), valor = centsText(t.ValorDocumento());
  const std::string aceite = DefineAceite(t), emissao = formatDate(t.DataDocumento, "ddmmyy");
  const std::string mora = n(scaleHalfEven(t.ValorMoraJuros, 2)), desconto = centsText(t.ValorDesconto);
  const std::string iof = centsText(t.ValorIOF), abatimento = centsText(t.ValorAbatimento);
  const std::string sacadoDocumento = lettersAndDigits(s.CNPJCPF), bairro = core::trimBlanks(s.Bairro);
  const std::string cep = digitsOnly(s.CEP), cidade = core::trimBlanks(s.Cidade);
  const std::string_view inicio[] = {sete ? "7" : "1", c.TipoInscricao == pFisica ? "01" : "02", cedenteDocumento,
                                     c.Agencia(), c.AgenciaDigito, direitaConta, c.ContaDigito};
  const std::string_view meio7[] = {convenio, t.SeuNumero, nossoNumero, "0000", "", avalista, "", modalidade, "0000000"};
  const std::string_view meio1[] = {convenio1, t.SeuNumero, nossoNumero, digito, "0000", "", avalista, "", modalidade,
                                    "0000000000000"};
  const std::string_view fim[] = {tipoCobranca, t.Carteira(), movimento, t.NumeroDocumento, vencimento, valor, "001",
                                  "0000", "", especie, aceite, emissao, g, mora, dataDesconto, desconto, iof,
                                  abatimento, tipoSacado, sacadoDocumento, s.NomeSacado, "", endereco, bairro, cep,
                                  cidade, s.UF, observacao, diasCampo,
                                  sete ? (t.TipoPagamento == tpNao_Aceita_Valor_Divergente ? "N" : "S") : "",
                                  sequencia};
  // Sized for kDetalhe1, the longer form with 7, 10 and 31 values. The 7-digit form uses one
  // fewer, so the record is given the first k entries and not the whole array. A column added to
  // one of the tables needs its value at the same place in these lists.
  std::array<std::string_view, std::size(inicio) + std::size(meio1) + std::size(fim)> valores;
  std::size_t k = 0;
  for (std::string_view x : inicio) valores[k++] = x;
  if (sete)
    for (std::string_view x : meio7) valores[k++] = x;
  else
    for (std::string_view x : meio1) valores[k++] = x;
  for (std::string_view x : fim) valores[k++] = x;
  std::string registro = buildCnabRecord(400, sete ? std::span<const CnabField>(kDetalhe7)
                                                         : std::span<const CnabField>(kDetalhe1),
                                               std::span<const std::string_view>(valores.data(), k));
  aRemessa.Add(toUpperAscii(std::move(registro)));
  // Instructions on an existing title end with the detail; the records below belong to a new
  // entry.
  if (movimento != "01") return;

  const bool multa = t.PercentualMulta > 0;
  // Sent even when there is no fine, with code 9 and a zero date, because the write-off days
  // travel in this record.
  aRemessa.Add(buildCnabRecord(400, kMulta400,
                               {"599", !multa ? "9" : (t.MultaValorFixo ? "1" : "2"),
                                multa ? formatDate(t.DataMulta, "ddmmyy") : "000000",
                                n(scaleHalfEven(t.PercentualMulta, 2)), baixa, "", n(aRemessa.Linhas() + 1)}));
  if (i1 == "88" || i2 == "88")
    aRemessa.Add(buildCnabRecord(400, kNegativacao400,
                                 {"508", digitsOnly(t.OrgaoNegativador), "", n(aRemessa.Linhas() + 1)}));
}

void TZAZiBancoBrasil::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // Goes by lines because titles differ in how many records they add, from one to three.
  GerarTrailler400PorLinhas(aRemessa);
}

// --- return readers -----------------------------------------------------------------------

void TZAZiBancoBrasil::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // A bank column that is not a number becomes -1, which can never equal this bank's number.
  checarBancoRetorno(toIntOr(header.copy(1, 3), -1));
  boleto.DataArquivo = dataDe(header, 144, 8, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  const std::string nome(header.field(73, 30));
  const bool fisica = header.copy(18, 1) == "1";
  // A CPF fills the last 11 of the 14 registration columns, so it is read from 22 instead of 19.
  const std::string documento = lettersAndDigits(fisica ? header.copy(22, 11) : header.copy(19, 14));
  std::string convenio(header.field(33, 9));
  // Leading zeros must go because the length of the agreement selects the columns of nosso numero
  // below: 001234567 has to count as 7 digits. With nothing but zeros the search finds no
  // position, min limits it to the size, and the agreement ends up empty.
  convenio.erase(0, std::min(convenio.find_first_not_of('0'), convenio.size()));
  const std::string agencia(header.field(53, 5)), agenciaDigito(header.field(58, 1));
  const std::string conta(header.field(59, 12)), contaDigito(header.field(71, 1));

  // The header names the beneficiary's registration, agency and account.
  ValidarDadosRetorno(agencia, conta, documento, false, agenciaDigito, contaDigito);
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = toIntOr(header.copy(18, 1), 0) == 1 ? pFisica : pJuridica;
    cedente.Nome = nome;
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.Convenio = convenio;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
  }

  // Raises lendoRetorno240_ for the length of the reading, which makes
  // CalcularTamMaximoNossoNumero accept 17 digits under a 6-digit agreement. The destructor lowers
  // it even when a line raises, so that titles handled afterwards get the normal widths.
  struct Leitura {
    bool& flag;
    explicit Leitura(bool& f) : flag(f) { flag = true; }
    ~Leitura() { flag = false; }
  } leitura(lendoRetorno240_);

  const std::size_t l = core::utf8Length(cedente.Convenio);
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& linha, TZAZiTitulo& t) {
        t.SeuNumero = linha.field(106, 25);
        t.NumeroDocumento = linha.field(59, 15);
        t.setCarteira(linha.copy(58, 1));
        if (const core::Date v = dataDe(linha, 74, 8, "vencimento"); !v.isEmpty()) t.setVencimento(v);
        t.setValorDocumento(linha.valor(82, 15, "valor do título"));
        std::size_t de = 38, tamanho = 20;
        // Skips the agreement at the head of the field and leaves out the check digit after the
        // number. With agreement 1234 the field 123400000565 is read from column 42 for 7 digits,
        // giving 0000056. A 6-digit agreement skips six columns unless the field holds exactly 17
        // characters, which are then taken whole; 8 or more digits keep the full 20 columns.
        if (l == 6 && linha.field(38, 20).size() == 17) tamanho = 17;
        else if (l <= 4) de = 42, tamanho = 7;
        else if (l == 5 || l == 6) de = 44, tamanho = 5;
        else if (l == 7) de = 45, tamanho = 10;
        t.setNossoNumero(linha.digitos(de, tamanho, "nosso número"));
        t.ValorDespesaCobranca = linha.valor(199, 15, "tarifa de cobrança");
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.inteiro(16, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = linha.copy(16, 2);
        // Five reasons of two columns each, with blank ones skipped. A1 to A9 become 101 to 109,
        // so that they do not collide with the plain numbers 1 to 9. Other text that is not a
        // number is looked up as 0, but the code as read is kept.
        for (std::size_t col = 214; col <= 222; col += 2) {
          const std::string motivo(linha.copy(col, 2));
          if (core::trimBlanks(motivo).empty()) continue;
          int numero = static_cast<int>(toIntOr(motivo, 0));
          if (motivo.size() == 2 && motivo[0] == 'A' && motivo[1] >= '1' && motivo[1] <= '9')
            numero = 100 + (motivo[1] - '0');
          t.MotivoRejeicaoComando.push_back(motivo);
          t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
        }
      },
      .U = [&](const CnabLine& linha, TZAZiTitulo& t) {
        t.CodigoLiquidacao = linha.copy(16, 2);
        LerValoresRetorno(linha, t, kValoresSegmentoU);
        // Zeros in the file read as an empty date, and the test keeps them from wiping a date the
        // title already has.
        if (const core::Date d = dataDe(linha, 138, 8, "data da ocorrência"); !d.isEmpty()) t.DataOcorrencia = d;
        if (const core::Date d = dataDe(linha, 146, 8, "data do crédito"); !d.isEmpty()) t.DataCredito = d;
      }});
}

namespace {

// The agreement a CNAB 400 return is read under: the file's own with
// `LeCedenteRetorno`, the beneficiary's otherwise.
std::string convenioDoRetorno400(const TZAZiBoleto& boleto, const TZAZiCedente& cedente, const CnabLine& header) {
  if (!boleto.LeCedenteRetorno) return cedente.Convenio;
  // The 6-digit place is tried first, and zeros there mean the agreement is in the 7-digit one. A
  // return has that one at column 150, not at 130 as in the remittance header.
  return toIntOr(header.copy(41, 6), 0) != 0 ? std::string(header.field(41, 6)) : std::string(header.copy(150, 7));
}

}  // namespace

// Agreements of 7 digits have detail records of type 7; the others of type 1.
std::string_view TZAZiBancoBrasil::TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return "1";
  const std::string convenio = convenioDoRetorno400(Boleto(), Cedente(), aRetorno[0]);
  // Each character is a record type, so 17 stands for types 1 and 7. The result must match the
  // types LerRetorno400Convenio passes on, and so the length test here has to stay the same as in
  // LerRetorno400.
  return core::utf8Length(core::trimBlanks(convenio)) >= 7 ? "17" : "1";
}

void TZAZiBancoBrasil::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiCedente& cedente = Cedente();
  // Must come before the length test, because the agreement in the file decides which form its
  // details are read in.
  if (Boleto().LeCedenteRetorno) cedente.Convenio = convenioDoRetorno400(Boleto(), cedente, aRetorno[0]);
  LerRetorno400Convenio(aRetorno, core::utf8Length(core::trimBlanks(cedente.Convenio)) >= 7);
}

void TZAZiBancoBrasil::LerRetorno400Convenio(const TLinhasRetorno& aRetorno, bool sete) {
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));
  const std::string nome(header.field(47, 30));
  const std::string agencia(header.field(27, 4)), agenciaDigito(header.copy(31, 1));
  const std::string conta(header.field(32, 8)), contaDigito(header.copy(40, 1));
  const std::string convenio(sete ? header.copy(150, 7) : header.copy(41, 6));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(101, 7, "número do arquivo"));
  boleto.DataArquivo = dataDe(header, 95, 6, "data de gravação do arquivo");

  ValidarDadosRetorno(agencia, conta, {}, false, {}, {});
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.CodigoCedente = convenio;
    cedente.Convenio = convenio;
  }

  LerDetalhes400(aRetorno, {
      .tipos = sete ? "17" : "1",
      .detalhe = [&](const CnabLine& linha, TZAZiTitulo& t) {
        // The 7-digit agreement is one column wider, which moves the participant control by one.
        // The title's SeuNumero comes back from here because the remittance wrote it here, while
        // NumeroDocumento went to the column named seu número.
        t.SeuNumero = sete ? linha.field(39, 25) : linha.field(38, 25);
        t.NumeroDocumento = linha.field(117, 10);
        const int codigo = static_cast<int>(linha.inteiro(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.CodigoLido = linha.copy(109, 2);
        t.DataOcorrencia = dataDe(linha, 111, 6, "data da ocorrência");
        if (const core::Date v = dataDe(linha, 147, 6, "vencimento"); !v.isEmpty()) t.setVencimento(v);
        t.setValorDocumento(linha.valor(153, 13, "valor do título"));
        t.ValorIOF = linha.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = linha.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = linha.valor(241, 13, "valor do desconto");
        t.ValorRecebido = linha.valor(254, 13, "valor recebido");
        t.ValorMoraJuros = linha.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = linha.valor(280, 13, "outros créditos");
        // Must precede the width calculation below, which reads the portfolio back from the title
        // and raises when it is blank.
        t.setCarteira(linha.copy(107, 2));
        if (sete) {
          // The number field starts at column 64 with the 7 digits of the agreement; the title
          // keeps the 10 after them.
          t.setNossoNumero(linha.digitos(71, 10, "nosso número"));
        } else {
          // The empty number rules out the 17-digit answer, so the width follows from agreement
          // and portfolio alone. With 11 the whole field from column 63 is the number; otherwise
          // the last 5 of its 11 digits are taken.
          const bool onze = CalcularTamMaximoNossoNumero(t.Carteira(), {}, cedente.Convenio) == 11;
          t.setNossoNumero(onze ? linha.digitos(63, 11, "nosso número") : linha.digitos(69, 5, "nosso número"));
        }
        t.ValorDespesaCobranca = linha.valor(182, 7, "tarifa de cobrança");
        t.ValorOutrasDespesas = linha.valor(189, 13, "outras despesas");
        t.DataCredito = dataDe(linha, 176, 6, "data do crédito");

        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
          // The two forms keep the code differently: 06 stays 06 under a 7-digit agreement and
          // becomes 6 under a shorter one. Code that compares CodigoLiquidacao has to allow for
          // both.
          t.CodigoLiquidacao = sete ? std::string(linha.copy(109, 2)) : n(codigo);
          t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // Codes 5 to 8 meet this test as well as the one above, so such a title gets both a
        // settlement code and a reason. From 85 up, the 7-digit form accepts 85 and 86 and the
        // shorter one every code. Unlike in CNAB 240, a blank reason is recorded too.
        const bool recusa = (codigo >= 2 && codigo <= 10) || (sete ? (codigo == 85 || codigo == 86) : codigo >= 85);
        if (recusa) {
          // The shorter agreement's reason is a 9(2) field: letters in it refuse the
          // file (blanks are a reason left unfilled, 0); the seven-digit form reads
          // anything that is not a number as reason 0.
          const std::string motivo(sete ? linha.copy(87, 2) : linha.copy(81, 2));
          const int numero = sete ? static_cast<int>(toIntOr(motivo, 0))
                                  : static_cast<int>(linha.inteiro(81, 2, "motivo da recusa"));
          t.MotivoRejeicaoComando.push_back(motivo);
          t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
        }
        // A file of a 7-digit agreement may also hold type 1 records, whose column 81 belongs to
        // the reason in the shorter form, so the record type is tested as well.
        if (sete && linha.at(1) == '7') {
          switch (linha.at(81)) {
            case '2': t.CaracTitulo = tcVinculada; break;
            case '4': t.CaracTitulo = tcDescontada; break;
            case '7': t.CaracTitulo = tcDiretaEspecial; break;
            case '8': t.CaracTitulo = tcVendor; break;
            default: t.CaracTitulo = tcSimples; break;
          }
        }
      }});
}

}  // namespace orvane::finance::bankslips

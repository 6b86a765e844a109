/*
 * Writes Banco Safra's CNAB 240 and CNAB 400 remittances, reads both returns and builds the
 * printed fields and bar code of its slips. Records are made by pairing a column table with a list
 * of values in the same order. A remittance depends on state kept in the object: the header method
 * stores the number and clears the counters, the transaction methods advance them, and the trailer
 * methods write them out. The calls must therefore run header, titles, trailer, for one remittance
 * at a time. The return readers check the bank first, then the beneficiary, and then fill the
 * titles through callbacks of the template's detail readers.
 */
#include "finance/bankslips/banks/safra/safra.h"

#include <cmath>

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Banco Safra: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Fixed, "tipo de inscrição da empresa"},
    {19, 32, K::Num, "inscrição da empresa"},
    {33, 52, K::Blank, "brancos"},
    {53, 57, K::Num, "agência"},
    {58, 58, K::Blank, "branco"},
    {59, 70, K::Num, "conta"},
    {71, 71, K::AlphaRight, "dígito da conta"},
    {72, 72, K::Blank, "branco"},
    {73, 102, K::Alpha, "nome da empresa"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Fixed, "densidade"},
    {172, 240, K::Blank, "brancos"},
};

// Close to the file header but not the same: the inscription has 15 columns here instead of 14, so
// agency, account and name all start one column later (54 instead of 53 for the agency). Columns
// cannot be copied from one table to the other.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Blank, "brancos"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Fixed, "tipo de inscrição da empresa"},
    {19, 33, K::Num, "inscrição da empresa"},
    {34, 53, K::Blank, "brancos"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Blank, "branco"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::AlphaRight, "dígito da conta"},
    {73, 73, K::Blank, "branco"},
    {74, 103, K::Alpha, "nome da empresa"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Num, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The rows start at column 18 because segmento240 supplies the columns shared by the segments.
// Value lists for a segment therefore begin with seven leading values (bank, batch, record type,
// sequence, segment letter, blank and movement) before the first one that matches a row here.
constexpr auto kSegmentoP = segmento240({
    {18, 22, K::Num, "agência"},
    {23, 23, K::AlphaRight, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::AlphaRight, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 57, K::Alpha, "nosso número"},
    {58, 58, K::AlphaRight, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Fixed, "tipo de documento"},
    {61, 61, K::Fixed, "tipo de cobrança"},
    {62, 62, K::Fixed, "emissão"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Num, "agência cobradora"},
    {106, 106, K::Blank, "branco"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Fixed, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Num, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Fixed, "código do desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::AlphaRight, "código de protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::AlphaRight, "código de baixa"},
    {225, 227, K::Num, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Zero, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The postal code is split over two rows, five digits and three, so the value list needs two
// entries for it.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Fixed, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 133, K::Num, "CEP do pagador"},
    {134, 136, K::Num, "sufixo do CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Fixed, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 212, K::Fixed, "banco correspondente"},
    {213, 232, K::Alpha, "nosso número no correspondente"},
    {233, 240, K::Blank, "brancos"},
});

// The second and third discounts are not supported by the writer: their codes are always "0" and
// their dates and amounts zero. The segment is used for the fine and for two message lines.
constexpr auto kSegmentoR = segmento240({
    {18, 18, K::Fixed, "código do desconto 2"},
    {19, 26, K::Zero, "data do desconto 2"},
    {27, 41, K::Zero, "valor do desconto 2"},
    {42, 42, K::Fixed, "código do desconto 3"},
    {43, 50, K::Zero, "data do desconto 3"},
    {51, 65, K::Zero, "valor do desconto 3"},
    {66, 66, K::Fixed, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 99, K::Blank, "brancos"},
    {100, 139, K::Alpha, "mensagem 1"},
    {140, 179, K::Alpha, "mensagem 2"},
    {180, 240, K::Blank, "brancos"},
});

// Four pairs of quantity and amount, in the order simple, linked, pledged, discounted. That is not
// the order of the collection codes in segment P (1, 5, 3, 4), so the values in
// GerarRegistroTrailler240 must follow this table and not the codes.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "quantidade de títulos em cobrança simples"},
    {30, 46, K::Num, "valor dos títulos em cobrança simples"},
    {47, 52, K::Num, "quantidade de títulos em cobrança vinculada"},
    {53, 69, K::Num, "valor dos títulos em cobrança vinculada"},
    {70, 75, K::Num, "quantidade de títulos em cobrança caucionada"},
    {76, 92, K::Num, "valor dos títulos em cobrança caucionada"},
    {93, 98, K::Num, "quantidade de títulos em cobrança descontada"},
    {99, 115, K::Num, "valor dos títulos em cobrança descontada"},
    {116, 240, K::Blank, "brancos"},
};

// The number of batches is a fixed field, as the writer makes a single batch per file.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Fixed, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 35, K::Zero, "quantidade de contas"},
    {36, 240, K::Blank, "brancos"},
};

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 31, K::Num, "agência"},
    {32, 39, K::Num, "conta"},
    {40, 40, K::Num, "dígito da conta"},
    {41, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 79, K::Num, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 391, K::Blank, "brancos"},
    {392, 394, K::Num, "número da remessa"},
    {395, 400, K::Fixed, "sequencial"},
};

// Columns 206 to 218 have two uses, the rebate or the fine, chosen in GerarRegistroTransacao400.
// The interest date is declared Alpha, unlike the other dates, and receives an empty text when the
// title has none. The remittance number in 392 to 394 is repeated in the header, the details and
// the trailer.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de inscrição do beneficiário"},
    {4, 17, K::Num, "inscrição do beneficiário"},
    {18, 22, K::Num, "agência"},
    {23, 30, K::Num, "conta"},
    {31, 31, K::Num, "dígito da conta"},
    {32, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "seu número"},
    {63, 71, K::Num, "nosso número"},
    {72, 85, K::Blank, "brancos"},
    {86, 91, K::Alpha, "data de juros"},
    {92, 101, K::Blank, "brancos"},
    {102, 102, K::Fixed, "zero"},
    {103, 104, K::Fixed, "zeros"},
    {105, 105, K::Blank, "branco"},
    {106, 107, K::Num, "instrução 3"},
    {108, 108, K::Alpha, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Num, "banco"},
    {143, 147, K::Zero, "agência cobradora"},
    {148, 149, K::Alpha, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução 1"},
    {159, 160, K::Num, "instrução 2"},
    {161, 173, K::Num, "juros"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "multa ou abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 324, K::Alpha, "bairro do pagador"},
    {325, 326, K::Blank, "brancos"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 381, K::Alpha, "avalista"},
    {382, 384, K::Num, "dias para baixa"},
    {385, 387, K::Blank, "brancos"},
    {388, 388, K::Fixed, "tipo de desconto"},
    {389, 391, K::Num, "banco"},
    {392, 394, K::Num, "número da remessa"},
    {395, 400, K::Num, "sequencial"},
};

// Quantity and amount cover the titles added since the last GerarRegistroHeader400.
constexpr CnabField kTrailer400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 368, K::Blank, "brancos"},
    {369, 376, K::Num, "quantidade de títulos"},
    {377, 391, K::Num, "valor total"},
    {392, 394, K::Num, "número da remessa"},
    {395, 400, K::Num, "sequencial"},
};

// --- codes ----------------------------------------------------------------------------

constexpr CodigoOcorrencia kMovimento240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {18, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarOutrosDados},
    {98, toRemessaNaoProtestar},
};

// Not interchangeable with the CNAB 240 table: code 10 grants a discount there and means no
// protest here, 11 cancels a discount there and waives interest here, and 31 also differs. As
// there, a type with no row is written as "01".
constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarExclusivoCliente},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {16, toRemessaCobrarJurosMora},
    {31, toRemessaAlterarValorTitulo},
};

// Shared by the two species tables below; the views point at string literals, so they stay valid
// for the whole run.
struct Especie {
  std::string_view especie, codigo;
};
// The codes depend on the layout: "DM" is "02" here and "01" in CNAB 400, "DS" is "04" here and
// "09" there. In CNAB 240 a title may also carry one of these codes directly.
constexpr Especie kEspecies240[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                    {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// Used by both return readers. A code missing from the list, such as 8 or 22, becomes
// toRetornoOutrasOcorrencias, while the readers keep the code as read in CodigoLido.
constexpr CodigoOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoEntradaBorderoManual},
    {18, toRetornoAlteracaoUsoCedente},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoTransferenciaCedente},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesaCartorio},
    {44, toRetornoDebitoDiretoAutorizado},
    {45, toRetornoDebitoDiretoNaoAutorizado},
    {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo},
    {52, toRetornoAlteracaoDataEmissao},
    {53, toRetornoAlteracaoEspecie},
    {54, toRetornoAlteracaoSeuNumero},
    {60, toRetornoEqualizacaoVendor},
    {77, toRetornoRecebimentoInstrucaoAlterarJuros},
};

// Rejection reasons of a refused entry: every code the bank gives (1 to 99 and
// 115); the texts of most of them are in its return manual and are not shipped,
// so those read empty (the code is kept) rather than as the fall-back text.
constexpr TextoCodigo kMotivosRecusado[] = {
    {1, "001-MOEDA INVÁLIDA"},
    {2, ""},
    {3, "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"},
    {4, ""}, {5, ""}, {6, ""},
    {7, ""},
    {8, ""},
    {9, ""},
    {10, ""},
    {11, "011-NOSSO NÚMERO FORA DA FAIXA"},
    {12, ""},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {14, ""},
    {15, ""},
    {16, ""},
    {17, ""},
    {18, ""},
    {19, ""},
    {20, ""},
    {21, ""},
    {22, ""},
    {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {30, ""},
    {31, ""}, {32, ""}, {33, ""}, {34, ""}, {35, ""}, {36, ""},
    {37, "037 - DATA DE VENCIMENTO INVÁLIDA"},
    {38, ""},
    {39, ""}, {40, ""}, {41, ""},
    {42, "042 - ESPÉCIE DE TÍTULO INVÁLIDO"},
    {43, ""}, {44, ""}, {45, ""}, {46, ""}, {47, ""}, {48, ""}, {49, ""}, {50, ""}, {51, ""}, {52, ""},
    {53, ""},
    {54, "054 - NOME DO SACADO EM BRANCO"},
    {55, ""}, {56, ""}, {57, ""}, {58, ""}, {59, ""}, {60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""},
    {65, "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
    {66, ""}, {67, ""}, {68, ""}, {69, ""}, {70, ""}, {71, ""}, {72, ""}, {73, ""}, {74, ""}, {75, ""},
    {76, ""}, {77, ""}, {78, ""}, {79, ""}, {80, ""}, {81, ""}, {82, ""}, {83, ""}, {84, ""}, {85, ""},
    {86, "086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
    {87, ""}, {88, ""}, {89, ""}, {90, ""}, {91, ""}, {92, ""}, {93, ""}, {94, ""}, {95, ""}, {96, ""},
    {97, ""}, {98, ""}, {99, ""},
    {115, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// The short form is for CNAB 400 and the long one below for CNAB 240: 5 March 2024 gives "050324"
// and "05032024".
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// Keeps the last `tamanho` characters, so surplus leading zeros go first: "0012345" cut to 5 is
// "12345". A shorter text is returned whole and is padded by the caller.
std::string direita(std::string_view v, std::size_t tamanho) {
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// `v` with zeros on the right up to `largura` (an agency of five digits stays as it is).
std::string zerosADireita(std::string_view v, std::size_t largura) {
  // An agency "1234" becomes "12340". Used for the CNAB 240 records only; the CNAB 400 records,
  // the bar code and the printed field go through agencia5, so the two forms should not be mixed.
  std::string r(v);
  if (r.size() < largura) r.append(largura - r.size(), '0');
  return r;
}
// Surplus characters are dropped from the left by `direita` first, which leaves zeroFillCut
// nothing to cut, only a short agency to fill.
std::string agencia5(const TZAZiCedente& c) { return zeroFillCut(direita(c.Agencia(), 5), 5); }
// Eight characters is the account's width in CNAB 400 and in the bar code; the CNAB 240 records
// pass the account itself, since their field has twelve columns.
std::string conta8(const TZAZiCedente& c) { return zeroFillCut(c.Conta(), 8); }

// The code of a value that has none is an error naming the field and the value.
[[noreturn]] void semCodigo(std::string_view campo, std::string_view valor) {
  throw EZAZiBoleto("Banco Safra não tem código de " + std::string(campo) + " para " + std::string(valor));
}

// For the CNAB 240 segments, where a person type outside these three stops the remittance with an
// error naming `campo`. The default branch needs no return because semCodigo never comes back.
// CNAB 400 uses two-digit codes of its own and has a fall-back.
std::string tipoPessoa(TZAZiPessoa p, std::string_view campo) {
  switch (p) {
    case pFisica: return "1";
    case pJuridica: return "2";
    case pOutras: return "9";
    default: semCodigo(campo, nome(p));
  }
}

// Gives the eight raw columns without reading them as a date, so that callers can compare them
// with "00000000" and leave the title's date alone when nothing was sent.
std::string dataOuZeros(const CnabLine& l, std::size_t col) {
  return std::string(l.copy(col, 8));
}

}  // namespace

// The account size is also a reading width: LerRetorno400 takes that many columns from column 23,
// so 8 ends at column 30, just before the digit in column 31. The two layout versions go into the
// CNAB 240 file and batch headers.
TZAZiBancoSafra::TZAZiBancoSafra(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 422;
  fpDigito = 7;
  fpNome = "Banco Safra";
  fpTamanhoAgencia = 5;
  fpTamanhoConta = 8;
  fpTamanhoCarteira = 1;
  fpTamanhoMaximoNossoNum = 9;
  fpLayoutVersaoArquivo = 87;
  fpLayoutVersaoLote = 45;
}

bool TZAZiBancoSafra::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero, bar code, printed fields ----------------------------------------------

std::string TZAZiBancoSafra::MontarCampoNossoNumero(const TZAZiTitulo& titulo) {
  // Always nine characters, which both the bar code and columns 63 to 71 of the CNAB 400 detail
  // rely on.
  return zeroFillCut(direita(titulo.NossoNumero(), 9), 9);
}

std::string TZAZiBancoSafra::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  // The account and its digit are printed together with no hyphen: agency 12345, account 00123456
  // and digit 7 give "12345 / 001234567".
  return agencia5(c) + " / " + conta8(c) + firstChars(zeroFillCut(c.ContaDigito, 1), 1);
}

std::string TZAZiBancoSafra::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  const TZAZiCedente& c = Cedente();
  // Adds up to the 25 characters of a free field: the leading "7", agency 5, account 8, account
  // digit 1, nosso numero 9 and the closing "2". The helpers fix the width of their parts, so a
  // change in one of them shifts everything after it.
  const std::string campoLivre = "7" + agencia5(c) + core::trimBlanks(conta8(c)) +
                                 firstChars(zeroFillCut(c.ContaDigito, 1), 1) + MontarCampoNossoNumero(titulo) + "2";
  return MontarCodigoBarrasCampoLivre(titulo, campoLivre);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoSafra::CodOcorrenciaToTipo(int codigo) {
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZAZiBancoSafra::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  // The reasons belong to refused entries, so other occurrences get an empty text.
  if (tipo != toRetornoRegistroRecusado) return {};
  // The fall-back depends on whether the code has a row, not on whether its text is empty: code 2
  // has a row and gives an empty text, while code 100 has none and gets the generic one.
  return std::string(textoDoCodigo({kMotivosRecusado}, codMotivo).value_or(outrosMotivos(codMotivo, 3)));
}

// Agency in 5 columns from 18 and account in 12 columns from 24, the same places they have in
// segment P of the remittance. The template's reader uses them to check the account of segment T.
TZAZiBancoSafra::ColunasBeneficiario TZAZiBancoSafra::ColunasBeneficiarioSegmentoT() { return {18, 5, 24, 12, false}; }

// --- CNAB 240 -----------------------------------------------------------------------------

std::string TZAZiBancoSafra::GerarRegistroHeader240(int numeroRemessa) {
  // Everything the trailer adds up is cleared here. Without this, a second remittance from the
  // same object would go on with the sequence and totals of the first.
  FNumeroRemessa = numeroRemessa;
  FSequencia = 0;
  FQuantidadeCobrancaSimples = FQuantidadeCobrancaVinculada = FQuantidadeCobrancaCaucionada =
      FQuantidadeCobrancaDescontada = 0;
  FValorCobrancaSimples = FValorCobrancaVinculada = FValorCobrancaCaucionada = FValorCobrancaDescontada =
      core::Currency();
  const TZAZiCedente& c = Cedente();
  const TZAZiBoleto& boleto = Boleto();
  const core::DateTime agora = Agora();
  const std::string tipo = c.TipoInscricao == pFisica ? "1" : "2";
  const std::string agencia = zerosADireita(c.Agencia(), 5);
  // Batch "0000" marks the file header, "0001" the batch with its details and "9999" the file
  // trailer.
  const std::string arquivo = buildCnabRecord(
      240, kHeaderArquivo240,
      {n(fpAOwner->Numero()), "0000", "0", "", tipo, lettersAndDigits(c.CNPJCPF()), "", agencia, "", c.Conta(),
       c.ContaDigito, "", c.Nome, "BANCO SAFRA S/A", "", "1", ddmmyyyy(core::Date(agora)), formatTime(agora, "hhnnss"),
       n(numeroRemessa), n(fpLayoutVersaoArquivo), "01600", ""});
  // The credit date comes from the slip's settings and is written as zeros when it is not set.
  const std::string lote = buildCnabRecord(
      240, kHeaderLote240,
      {"422", "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, lettersAndDigits(c.CNPJCPF()), "", agencia,
       "", c.Conta(), c.ContaDigito, "", c.Nome, "", n(numeroRemessa), ddmmyyyy(core::Date(agora)),
       boleto.DataCreditoLanc.isEmpty() ? "00000000" : ddmmyyyy(boleto.DataCreditoLanc), ""});
  // Two records are returned as one text, joined by a line break, because the file header and
  // batch header open the file together.
  return toUpperAscii(arquivo + "\r\n" + lote);
}

// Returns segment P alone for an instruction, or P, Q and R joined by line breaks for an entry.
// Besides building text it changes state: it advances the sequence, adds to the collection totals
// and rewrites the title's Instrucao1.
std::string TZAZiBancoSafra::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  const std::optional<int> codigo = codigoDoTipo({kMovimento240}, t.OcorrenciaOriginal.Tipo);
  const std::string movimento = codigo ? doisDigitos(*codigo) : "01";

  // Looks for the letters first and then for the code itself: "DM" and "02" both give "02". A code
  // from the CNAB 400 table that is not in this one, such as "01", throws.
  std::string especie;
  const std::string especieDoc = core::trimBlanks(t.EspecieDoc);
  for (const Especie& e : kEspecies240)
    if (especieDoc == e.especie) especie = e.codigo;
  if (especie.empty()) {
    for (const Especie& e : kEspecies240)
      if (t.EspecieDoc == e.codigo) especie = e.codigo;
    if (especie.empty()) throw EZAZiBoleto("Espécie de documento informada incorretamente!");
  }

  std::string cobranca;
  // Picks the collection code and adds the title to the matching total for the batch trailer.
  // Titles are counted whatever their movement, so instructions add to the totals too. A kind
  // without a code throws, since there would be no total to put it in.
  switch (c.CaracTitulo) {
    case tcSimples:
      cobranca = "1";
      ++FQuantidadeCobrancaSimples;
      FValorCobrancaSimples = FValorCobrancaSimples + t.ValorDocumento();
      break;
    case tcVinculada:
      cobranca = "5";
      ++FQuantidadeCobrancaVinculada;
      FValorCobrancaVinculada = FValorCobrancaVinculada + t.ValorDocumento();
      break;
    case tcCaucionada:
      cobranca = "3";
      ++FQuantidadeCobrancaCaucionada;
      FValorCobrancaCaucionada = FValorCobrancaCaucionada + t.ValorDocumento();
      break;
    case tcDescontada:
      cobranca = "4";
      ++FQuantidadeCobrancaDescontada;
      FValorCobrancaDescontada = FValorCobrancaDescontada + t.ValorDocumento();
      break;
    default: semCodigo("tipo de cobrança (CaracTitulo)", nome(c.CaracTitulo));
  }

  std::string desconto;
  // Only these three kinds can be written in CNAB 240; another one throws rather than going out as
  // no discount.
  switch (t.TipoDesconto) {
    case tdNaoConcederDesconto: desconto = "0"; break;
    case tdValorFixoAteDataInformada: desconto = "1"; break;
    case tdPercentualAteDataInformada: desconto = "2"; break;
    default: semCodigo("desconto (TipoDesconto)", nome(t.TipoDesconto));
  }

  // Protest: the code of the kind of days, unless the title names one of the bank's codes.
  std::string diasProtesto = "00";
  // With a protest date and a positive number of days, an Instrucao1 that already is one of the
  // listed codes is kept; otherwise it becomes "2" for working days or "1" for the rest. Five
  // working days thus give code "2" and days "05". The choice is stored in the title because the
  // record below reads it from there.
  if (!t.DataProtesto().isEmpty() && t.DiasDeProtesto() > 0) {
    static constexpr std::string_view kCodigos[] = {"1", "2", "4", "5", "8", "9"};
    bool doBanco = false;
    for (std::string_view k : kCodigos) doBanco = doBanco || t.Instrucao1 == k;
    if (!doBanco) t.Instrucao1 = t.TipoDiasProtesto() == diUteis ? "2" : "1";
    diasProtesto = zeroFill(n(t.DiasDeProtesto()), 2, "dias para protesto");
  } else {
    // Replaces whatever the title had, so an instruction typed without protest days is not sent.
    t.Instrucao1 = "3";
  }

  // Code "3" with a zero date is what a title without interest sends. With interest, the title's
  // own code wins and "1" is the default.
  std::string codigoJuros = "3", dataJuros = "00000000", juros;
  if (t.ValorMoraJuros > 0) {
    codigoJuros = t.CodigoMora().empty() ? "1" : t.CodigoMora();
    if (!t.DataMoraJuros.isEmpty()) dataJuros = ddmmyyyy(t.DataMoraJuros);
  }
  // Code "2" takes its 15-column value from the template's DefineValorMoraJuros; the others write
  // ValorMoraJuros with two implied decimals, 1.50 becoming "150".
  juros = codigoJuros == "2" ? DefineValorMoraJuros(15, t) : n(scaleHalfEven(t.ValorMoraJuros, 2));
  const std::string agencia = zerosADireita(c.Agencia(), 5);

  // The sequence is raised while the list is built, so the first segment after the header is
  // number 1. The agency goes in twice, as the beneficiary's and as the collecting one. A title
  // without a document number sends its nosso numero there. The write-off days are the distance
  // between due date and DataBaixa regardless of sign: due on the 10th and written off on the 25th
  // is 15.
  std::string r = buildCnabRecord(
      240, kSegmentoP,
      {"422", "0001", "3", n(++FSequencia), "P", "", movimento, agencia, c.AgenciaDigito, c.Conta(), c.ContaDigito, "",
       t.NossoNumero(), t.Carteira(), c.TipoCarteira == tctRegistrada ? "1" : "2", c.TipoDocumento == 2 ? "2" : "1",
       cobranca, "2", t.NumeroDocumento.empty() ? t.NossoNumero() : t.NumeroDocumento, ddmmyyyy(t.Vencimento()),
       centsText(t.ValorDocumento()), agencia, "", especie, t.Aceite == atSim ? "A" : "N", ddmmyyyy(t.DataDocumento),
       codigoJuros, dataJuros, juros, desconto,
       t.ValorDesconto > core::Currency() && !t.DataDesconto.isEmpty() ? ddmmyyyy(t.DataDesconto) : "00000000",
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero,
       firstChars(t.Instrucao1, 1), diasProtesto, core::trimBlanks(t.Instrucao2),
       t.DataBaixa.isEmpty() ? "000" : n(std::llabs(daysBetween(t.Vencimento(), t.DataBaixa))), "09", "", ""});
  // The payer and fine segments go with entries only. An instruction therefore uses one sequence
  // number and an entry three, which the trailer's counts depend on.
  if (movimento != "01") return r;

  // Filled to eight digits before the split, so that both substr calls have enough characters:
  // "12345-678" gives "12345" and "678".
  const std::string cep = zeroFill(digitsOnly(s.CEP), 8, "CEP do pagador");
  // Without a guarantor document the code is "0" and tipoPessoa is not called, so an unset person
  // type does not stop the title.
  const std::string avalista = a.CNPJCPF.empty() ? "0" : tipoPessoa(a.Pessoa, "tipo de inscrição do avalista");
  r += "\r\n" + buildCnabRecord(240, kSegmentoQ,
                                {"422", "0001", "3", n(++FSequencia), "Q", "", movimento,
                                 tipoPessoa(s.Pessoa, "tipo de inscrição do pagador"), lettersAndDigits(s.CNPJCPF),
                                 core::trimBlanks(s.NomeSacado), s.Logradouro + " " + s.Numero + " " + s.Complemento,
                                 core::trimBlanks(s.Bairro), cep.substr(0, 5), cep.substr(5, 3),
                                 core::trimBlanks(s.Cidade), s.UF, avalista, lettersAndDigits(a.CNPJCPF),
                                 a.NomeAvalista, "422", t.NossoNumero(), ""});

  // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise; the
  // code "1" or "2" tells the bank which. Both are written with two implied decimals, 2 percent as
  // "200". Without a fine the code is "0" and the date zeros.
  const bool multa = t.PercentualMulta > 0;
  r += "\r\n" + buildCnabRecord(240, kSegmentoR,
                                {"422", "0001", "3", n(++FSequencia), "R", "", movimento, "0", "", "", "0", "", "",
                                 !multa ? "0" : (t.MultaValorFixo ? "1" : "2"),
                                 multa && !t.DataMulta.isEmpty() ? ddmmyyyy(t.DataMulta) : "00000000",
                                 multa ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "", linha(t.Mensagem, 0),
                                 linha(t.Mensagem, 1), ""});
  return r;
}

std::string TZAZiBancoSafra::GerarRegistroTrailler240(TCnabRemessa&) {
  // FSequencia counts the detail segments only. The batch count adds its header and trailer, and
  // the file count further below adds the file's two as well: one entry has 3 segments, giving 5
  // for the batch and 7 for the file. It has to run after the last title.
  const std::string lote = buildCnabRecord(
      240, kTrailerLote240,
      {"422", "0001", "5", "", n(FSequencia + 2), n(FQuantidadeCobrancaSimples), centsText(FValorCobrancaSimples),
       n(FQuantidadeCobrancaVinculada), centsText(FValorCobrancaVinculada), n(FQuantidadeCobrancaCaucionada),
       centsText(FValorCobrancaCaucionada), n(FQuantidadeCobrancaDescontada), centsText(FValorCobrancaDescontada),
       ""});
  const std::string arquivo =
      buildCnabRecord(240, kTrailerArquivo240, {"422", "9999", "9", "", "000001", n(FSequencia + 4), "", ""});
  return lote + "\r\n" + arquivo;
}

// --- CNAB 400 -----------------------------------------------------------------------------

void TZAZiBancoSafra::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  // The number is kept because the details and the trailer repeat it, and the total and count are
  // cleared for the new file.
  FNumeroRemessa = numeroRemessa;
  FTotalTitulos400 = 0;
  FQuantidadeTitulos400 = 0;
  const TZAZiCedente& c = Cedente();
  // The sequence number is fixed at "000001", so the header must be the first line added.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", agencia5(c), conta8(c), firstChars(zeroFillCut(c.ContaDigito, 1), 1), "", c.Nome,
       n(fpNumero), "BANCO SAFRA", ddmmyy(core::Date(Agora())), "", n(numeroRemessa), "000001"})));
}

// Adds one line for the title and only then updates the totals, so a title that throws while its
// record is built is not counted in the trailer.
void TZAZiBancoSafra::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const std::optional<int> codigo = codigoDoTipo({kMovimento400}, t.OcorrenciaOriginal.Tipo);
  const std::string movimento = codigo ? doisDigitos(*codigo) : "01";

  std::string especie;
  const std::string especieDoc = core::trimBlanks(t.EspecieDoc);
  for (const Especie& e : kEspecies400)
    if (especieDoc == e.especie) especie = e.codigo;
  // Unlike CNAB 240, an unknown species is no error here. A longer text is cut, "DMI" going as
  // "DM", and an empty one becomes two blanks.
  if (especie.empty()) {
    // A species the table does not name goes as typed, blanks on the left up to two.
    especie = t.EspecieDoc.size() >= 2 ? t.EspecieDoc.substr(0, 2) : std::string(2 - t.EspecieDoc.size(), ' ') + t.EspecieDoc;
  }

  const std::string i1 = core::trimBlanks(t.Instrucao1), i2 = core::trimBlanks(t.Instrucao2);
  std::string multaOuAbatimento = centsText(t.ValorAbatimento);
  // On an entry with a fine and instruction "16" in either position, the fine takes the place of
  // the rebate, which is then not sent. The 13 columns are the date (6), the percentage with two
  // decimals (4) and three zeros: 2 percent from 10 February 2024 is "1002240200000".
  if (movimento == "01" && t.PercentualMulta > 0 && (firstChars(i1, 2) == "16" || firstChars(i2, 2) == "16"))
    multaOuAbatimento = (t.DataMulta.isEmpty() ? "000000" : ddmmyy(t.DataMulta)) +
                        zeroFill(n(scaleHalfEven(t.PercentualMulta, 2)), 4, "percentual da multa") + "000";
  // An empty or non-numeric third instruction counts as 0. From 1 upwards it is written in columns
  // 106 and 107, and the second instruction is replaced by "10" in the record, so the title's own
  // Instrucao2 is not sent.
  const std::int64_t instrucao3 = toIntOr(core::trimBlanks(t.Instrucao3), 0);

  std::string tipoSacado = "03";
  if (s.Pessoa == pFisica) tipoSacado = "01";
  else if (s.Pessoa == pJuridica) tipoSacado = "02";
  std::string tipoDesconto = "0";
  // Accepts two discount kinds that CNAB 240 refuses, and the kinds not listed go as "0" without
  // an error.
  switch (t.TipoDesconto) {
    case tdValorFixoAteDataInformada: tipoDesconto = "1"; break;
    case tdPercentualAteDataInformada: tipoDesconto = "2"; break;
    case tdValorAntecipacaoDiaCorrido: tipoDesconto = "3"; break;
    case tdPercentualSobreValorNominalDiaCorrido: tipoDesconto = "5"; break;
    default: break;
  }
  // Only a write-off date after the due date counts, which keeps the number of days in columns 382
  // to 384 positive; otherwise "000" is sent.
  const bool baixa = !t.DataBaixa.isEmpty() && t.DataBaixa > t.Vencimento();

  // The 49 values follow the rows of kTransacao400 one for one, empty strings standing in for
  // blank columns and for the collecting agency. The sequence is the number of lines so far plus
  // one, so the first title after the header is number 2.
  aRemessa.Add(buildCnabRecord(
      400, kTransacao400,
      {"1", c.TipoInscricao == pFisica ? "01" : "02", lettersAndDigits(c.CNPJCPF()), agencia5(c), conta8(c),
       firstChars(zeroFillCut(c.ContaDigito, 1), 1), "", t.SeuNumero, MontarCampoNossoNumero(t), "",
       t.DataMoraJuros.isEmpty() ? "" : ddmmyy(t.DataMoraJuros), "", "0", "00", "", n(instrucao3), t.Carteira(),
       movimento, t.NumeroDocumento, ddmmyy(t.Vencimento()), centsText(t.ValorDocumento()), n(fpAOwner->Numero()), "",
       especie, t.Aceite == atSim ? "A" : "N", ddmmyy(t.DataDocumento), i1,
       instrucao3 < 1 ? i2 : std::string("10"), n(scaleHalfEven(t.ValorMoraJuros, 2)),
       t.DataDesconto.isEmpty() ? "000000" : ddmmyy(t.DataDesconto), centsText(t.ValorDesconto),
       centsText(t.ValorIOF), multaOuAbatimento, tipoSacado, lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       s.Logradouro + " " + s.Numero, s.Bairro, "", digitsOnly(s.CEP), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista,
       baixa ? n(daysBetween(t.Vencimento(), t.DataBaixa)) : "000", "", tipoDesconto, "422", n(FNumeroRemessa),
       n(aRemessa.Linhas() + 1)}));
  // The total is kept in currency units as a floating value and turned into cents once, in the
  // trailer, where rounding removes the small binary error: 0.10 plus 0.20 gives 30.
  FTotalTitulos400 += static_cast<long double>(t.ValorDocumento().toDouble());
  ++FQuantidadeTitulos400;
}

void TZAZiBancoSafra::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // Must be the last line added. It counts titles, not lines: a header and two titles give a
  // quantity of 2 and a sequence of 4.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTrailer400,
      {"9", "", n(FQuantidadeTitulos400), n(static_cast<std::int64_t>(std::llround(FTotalTitulos400 * 100))),
       n(FNumeroRemessa), n(aRemessa.Linhas() + 1)})));
}

// --- returns ---------------------------------------------------------------------------

void TZAZiBancoSafra::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // A bank field that is not a number becomes -1 and so matches no bank; the check comes before
  // anything from the file is stored.
  checarBancoRetorno(toIntOr(header.copy(1, 3), -1));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  const std::string nome(header.field(73, 30));
  // Letters are kept and put in upper case, so a document containing letters compares the same
  // however the file writes it.
  const std::string documento = core::upperAscii(lettersAndDigits(header.copy(19, 14)));
  std::string convenio(core::trimBlanks(header.copy(33, 9)));
  // Drops leading zeros but keeps the last character, so "000123" gives "123" and "000" gives "0".
  // When there are only zeros, find_first_not_of returns npos and std::min falls back to the size
  // less one. For an empty text the limit is 0 and nothing is erased.
  convenio.erase(0, std::min(convenio.find_first_not_of('0'), convenio.size() - (convenio.empty() ? 0 : 1)));
  const std::string agencia(header.field(53, 5));
  const std::string agenciaDigito(header.field(58, 1));
  const std::string conta(header.field(59, 12));
  const std::string contaDigito(header.field(71, 1));
  // The header is held against the beneficiary by its CNPJ/CPF only; its agency
  // and account are taken over with the beneficiary (each segment T names the
  // account it belongs to, and that is checked title by title).
  ValidarDadosRetorno({}, {}, documento, false, {}, {});
  // The beneficiary is replaced only when the slip is set to take it from the file; otherwise the
  // configured one stays as it is.
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = toIntOr(header.copy(18, 1), 0) == 1 ? pFisica : pJuridica;
    cedente.Nome = nome;
    // A document the setter refuses is passed over, and the fields after it are still taken.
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

  // Detail records (type 3) only: the trailers are known by their type.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(106, 25);
        t.NumeroDocumento = l.copy(59, 15);
        t.setCarteira(l.copy(58, 1));
        // The title's due date changes only if the file has one: zeros are skipped before parsing,
        // and an empty result is skipped after it.
        if (dataOuZeros(l, 74) != "00000000") {
          const core::Date vencimento = l.data(74, 8, "vencimento");
          if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        }
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        // The field has twenty columns in segment P of the remittance, but the bank's number is
        // nine digits long, so only the first nine are read.
        t.setNossoNumero(l.digitos(38, 9, "nosso número"));
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        // Set the type before reading the reasons below, as CodMotivoRejeicaoToDescricao has texts
        // for the refused type alone.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        LerMotivosRetorno(l, t, kMotivosSegmentoT);
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        // Segment U completes the title begun by segment T with the amounts and dates of the
        // payment. Dates sent as zeros leave the title's own untouched.
        LerValoresRetorno(l, t, kValoresSegmentoU);
        if (dataOuZeros(l, 138) != "00000000") t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        if (dataOuZeros(l, 146) != "00000000") t.DataCredito = l.data(146, 8, "data do crédito");
      }});
}

void TZAZiBancoSafra::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));
  // Columns 27 to 40 are read as one company code of 14 characters, which is compared or stored
  // whole further down.
  const std::string codigo(header.field(27, 14));
  const std::string nome(header.field(47, 30));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(392, 3, "número do arquivo"));

  std::string agencia, agenciaDigito, conta, contaDigito, documento;
  int tipoInscricao = 0;
  // Agency, account and document are taken from the first line after the header. A file with only
  // a header leaves them empty and the inscription type 0.
  if (aRetorno.size() > 1) {
    const CnabLine& l2 = aRetorno[1];
    agencia = l2.field(18, 5);
    // Column 22 is the last of the five agency columns read just above, so the digit stored apart
    // is also part of the agency.
    agenciaDigito = l2.field(22, 1);
    conta = l2.field(23, static_cast<std::size_t>(fpAOwner->TamanhoConta()));
    contaDigito = l2.copy(31, 1);
    documento = l2.copy(4, 14);
    tipoInscricao = static_cast<int>(toIntOr(l2.copy(2, 2), 0));
  }
  ValidarDadosRetorno(agencia, conta, {}, false, {}, {});
  // With a configured beneficiary, the file must carry its company code, compared after filling to
  // the same 14 characters. When the beneficiary is taken from the file there is nothing to
  // compare, and the code is stored instead.
  if (!boleto.LeCedenteRetorno && codigo != zeroFillCut(cedente.CodigoCedente, 14))
    throw EZAZiBoleto("Código da Empresa do arquivo inválido");
  cedente.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
  if (boleto.LeCedenteRetorno) {
    // As in the CNAB 240 reader, a refused document does not keep the other fields from being
    // taken.
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.CodigoCedente = codigo;
    cedente.Nome = nome;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
  }

  // Details are known by their type, so the trailer is skipped wherever it stands.
  LerDetalhes400(aRetorno, {
      .conferir = [&](const CnabLine& l) {
        // Every detail names its beneficiary's agency and account.
        ValidarDadosRetorno(std::string(l.field(18, 5)),
                            std::string(l.field(23, static_cast<std::size_t>(fpAOwner->TamanhoConta()))), {}, false, {},
                            {});
      },
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(38, 25);
        t.setCarteira(l.copy(108, 1));
        t.setNossoNumero(l.digitos(63, 9, "nosso número"));
        const int ocorrencia = static_cast<int>(l.inteiro(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        // Columns 105 to 107 hold a reason only for occurrence 3, a refused entry. The code and
        // its text are added together, so the two lists stay in step even when the text is empty:
        // "013" is looked up as 13. A reason that is not a number is looked up as 0, which has no
        // row and gets the generic text.
        if (ocorrencia == 3) {
          const std::string motivo(l.copy(105, 3));
          t.MotivoRejeicaoComando.push_back(motivo);
          t.DescricaoMotivoRejeicaoComando.push_back(
              CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, static_cast<int>(toIntOr(motivo, 0))));
        }
        t.NumeroDocumento = l.copy(117, 10);
        // A day of "00" means no due date was sent, and the one in the title is kept.
        if (l.copy(147, 2) != "00") {
          const core::Date vencimento = l.data(147, 6, "vencimento");
          if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        }
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        // Stores the two columns as read, without turning them back into letters through
        // kEspecies400, so a title read from a return may hold a code where a typed one holds
        // "DM".
        t.EspecieDoc = l.copy(174, 2);
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        // Interest is a double in the title, while the other amounts here are stored as read,
        // hence the conversion.
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
        // The credit date is set only when a day is present, so titles not yet credited keep the
        // date they had.
        if (l.copy(296, 2) != "00") t.DataCredito = l.data(296, 6, "data do crédito");
      }});
}

}  // namespace orvane::finance::bankslips

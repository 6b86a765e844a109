/*
 * Writes Sicredi (bank 748) remittances, reads its returns in the CNAB 400 and CNAB 240 layouts,
 * and builds the nosso numero, its check digit and the bar code's free field. A record is a table
 * of columns plus a list of values in the same order, so a column added to one needs a value in
 * the other. In CNAB 240 the header clears two counters, the titles advance them and the trailer
 * turns them into record counts, so the calls must come in that order. In CNAB 400 the numbering
 * comes from the lines already in the remittance. The boleto's LayoutRemessa picks the code tables
 * for both directions, and the beneficiary's modality picks between two CNAB 400 details. Returns
 * are checked against bank and beneficiary first, and then fill the boleto's list of titles.
 */
#include "finance/bankslips/banks/sicredi/sicredi.h"

#include <filesystem>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/documento.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Sicredi: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 31, K::Num, "código do beneficiário"},
    {32, 45, K::Num, "CPF/CNPJ do beneficiário"},
    {46, 76, K::Blank, "brancos"},
    {77, 79, K::Fixed, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 102, K::Num, "data de gravação"},
    {103, 110, K::Blank, "brancos"},
    {111, 117, K::Num, "número da remessa"},
    {118, 390, K::Blank, "brancos"},
    {391, 394, K::Fixed, "versão do sistema"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// The detail of charging type "A" (registered with the cooperative's data)...
constexpr CnabField kTransacao1A[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 2, K::Fixed, "tipo de cobrança"},
    {3, 3, K::Fixed, "tipo de carteira"},
    {4, 4, K::Fixed, "tipo de impressão"},
    {5, 5, K::Blank, "branco"},
    {6, 6, K::Alpha, "tipo de boleto"},
    {7, 16, K::Blank, "brancos"},
    {17, 17, K::Fixed, "tipo de moeda"},
    {18, 18, K::Fixed, "tipo de desconto"},
    {19, 19, K::Alpha, "tipo de juros"},
    {20, 47, K::Blank, "brancos"},
    {48, 56, K::Num, "nosso número"},
    {57, 62, K::Blank, "brancos"},
    {63, 70, K::Num, "data da instrução"},
    {71, 71, K::Alpha, "campo alterado"},
    {72, 72, K::Fixed, "postagem do título"},
    {73, 73, K::Blank, "branco"},
    {74, 74, K::Fixed, "emissão do boleto"},
    {75, 76, K::Alpha, "número da parcela"},
    {77, 78, K::Alpha, "total de parcelas"},
    {79, 82, K::Blank, "brancos"},
    {83, 92, K::Num, "desconto por dia de antecipação"},
    {93, 96, K::Num, "percentual de multa"},
    {97, 108, K::Blank, "brancos"},
    {109, 110, K::Num, "instrução"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 148, K::Blank, "brancos"},
    {149, 149, K::Fixed, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução de protesto"},
    {159, 160, K::Num, "dias para protesto"},
    {161, 173, K::Num, "juros por dia"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 194, K::Num, "instrução de negativação"},
    {195, 196, K::Num, "dias para negativação"},
    {197, 205, K::Zero, "zeros"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 219, K::Fixed, "tipo de pessoa do pagador"},
    {220, 220, K::Fixed, "zero"},
    {221, 234, K::Num, "CPF/CNPJ do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 319, K::Zero, "código do pagador na cooperativa"},
    {320, 325, K::Zero, "zeros"},
    {326, 326, K::Blank, "branco"},
    {327, 334, K::Alpha, "CEP do pagador"},
    {335, 339, K::Zero, "código do pagador junto ao cliente"},
    {340, 353, K::Alpha, "CPF/CNPJ do sacador avalista"},
    {354, 394, K::Alpha, "sacador avalista"},
    {395, 400, K::Num, "sequencial do registro"},
};

// ...and of charging type "C" (without the cooperative's registration data).
constexpr CnabField kTransacao1C[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 2, K::Fixed, "tipo de cobrança"},
    {3, 3, K::Fixed, "tipo de carteira"},
    {4, 4, K::Fixed, "tipo de impressão"},
    {5, 5, K::Blank, "branco"},
    {6, 6, K::Alpha, "tipo de boleto"},
    {7, 16, K::Blank, "brancos"},
    {17, 17, K::Fixed, "tipo de moeda"},
    {18, 18, K::Fixed, "tipo de desconto"},
    {19, 19, K::Alpha, "tipo de juros"},
    {20, 47, K::Blank, "brancos"},
    {48, 56, K::Num, "nosso número"},
    {57, 57, K::Blank, "branco"},
    {58, 58, K::Fixed, "tipo de registro do título"},
    {59, 71, K::Blank, "brancos"},
    {72, 72, K::Fixed, "postagem do título"},
    {73, 74, K::Blank, "brancos"},
    {75, 76, K::Alpha, "número da parcela"},
    {77, 78, K::Alpha, "total de parcelas"},
    {79, 82, K::Blank, "brancos"},
    {83, 92, K::Num, "desconto por dia de antecipação"},
    {93, 96, K::Num, "percentual de multa"},
    {97, 108, K::Blank, "brancos"},
    {109, 110, K::Num, "instrução"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 148, K::Blank, "brancos"},
    {149, 149, K::Fixed, "espécie"},
    {150, 150, K::Blank, "branco"},
    {151, 156, K::Num, "data de emissão"},
    {157, 160, K::Blank, "brancos"},
    {161, 173, K::Num, "juros por dia"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 196, K::Blank, "brancos"},
    {197, 218, K::Zero, "zeros"},
    {219, 219, K::Fixed, "tipo de pessoa do pagador"},
    {220, 220, K::Blank, "branco"},
    {221, 234, K::Num, "CPF/CNPJ do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 319, K::Zero, "código do pagador na cooperativa"},
    {320, 325, K::Zero, "zeros"},
    {326, 326, K::Blank, "branco"},
    {327, 334, K::Alpha, "CEP do pagador"},
    {335, 359, K::Alpha, "cidade do pagador"},
    {360, 361, K::Alpha, "UF do pagador"},
    {362, 366, K::Zero, "zeros"},
    {367, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Carries the first four lines of the title's message, 80 columns each. The nosso numero starts at
// column 13 here, while records 6, 7 and 8 start it at column 2, so the tables can't share their
// leading columns.
constexpr CnabField kMensagem2[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 12, K::Blank, "brancos"},
    {13, 21, K::Num, "nosso número"},
    {22, 101, K::Alpha, "mensagem 1"},
    {102, 181, K::Alpha, "mensagem 2"},
    {182, 261, K::Alpha, "mensagem 3"},
    {262, 341, K::Alpha, "mensagem 4"},
    {342, 351, K::Alpha, "seu número"},
    {352, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Holds four numbered lines of 80 columns. The type literal "5E" fills columns 1 and 2, which is
// why the beneficiary's code starts at column 3. GerarRegistroTransacao400 writes one or two of
// these records per title, so eight lines is the limit.
constexpr CnabField kInformativo5[] = {
    {1, 2, K::Fixed, "tipo de registro"},
    {3, 7, K::Num, "código do beneficiário"},
    {8, 17, K::Alpha, "seu número"},
    {18, 18, K::Blank, "branco"},
    {19, 19, K::Fixed, "tipo de cobrança"},
    {20, 21, K::Num, "número da linha"},
    {22, 101, K::Alpha, "linha do informativo"},
    {102, 103, K::Num, "número da linha"},
    {104, 183, K::Alpha, "linha do informativo"},
    {184, 185, K::Num, "número da linha"},
    {186, 265, K::Alpha, "linha do informativo"},
    {266, 267, K::Num, "número da linha"},
    {268, 347, K::Alpha, "linha do informativo"},
    {348, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The nosso numero has 15 columns here for a text of nine digits, so the column kind, not the
// caller, decides on which side the filling goes. The seu numero repeats the detail's ten
// characters.
constexpr CnabField kAvalista6[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 16, K::AlphaRight, "nosso número"},
    {17, 26, K::Alpha, "seu número"},
    {27, 31, K::Zero, "código do sacador avalista"},
    {32, 45, K::Num, "CPF/CNPJ do sacador avalista"},
    {46, 86, K::Alpha, "nome do sacador avalista"},
    {87, 131, K::Alpha, "endereço do sacador avalista"},
    {132, 151, K::Alpha, "cidade do sacador avalista"},
    {152, 159, K::Num, "CEP do sacador avalista"},
    {160, 161, K::Alpha, "UF do sacador avalista"},
    {162, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Takes the second discount, since the detail record has columns for one discount alone. The
// columns of the third discount are of the zero kind and the caller passes them empty, so a third
// discount of the title does not travel in CNAB 400.
constexpr CnabField kDesconto7[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 16, K::AlphaRight, "nosso número"},
    {17, 26, K::Alpha, "seu número"},
    {27, 40, K::Num, "CPF/CNPJ do pagador"},
    {41, 54, K::Num, "CPF/CNPJ do sacador avalista"},
    {55, 60, K::Num, "data do segundo desconto"},
    {61, 73, K::Num, "valor do segundo desconto"},
    {74, 79, K::Zero, "data do terceiro desconto"},
    {80, 92, K::Zero, "valor do terceiro desconto"},
    {93, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Written after the other records of a title when the beneficiary has a PIX key. The "H" in column
// 18 is the same mark that the detail carries in column 6 for such a title, so the two must be
// changed together.
constexpr CnabField kPix8[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 16, K::Alpha, "nosso número"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Fixed, "tipo de boleto"},
    {19, 30, K::Blank, "brancos"},
    {31, 40, K::Alpha, "seu número"},
    {41, 75, K::AlphaRight, "identificador da transação PIX"},
    {76, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The literal "91748" joins the record type, a fixed digit and the bank number into one column
// entry. The bank number is therefore not taken from fpNumero here.
constexpr CnabField kTrailer400[] = {
    {1, 5, K::Fixed, "tipo de registro e banco"},
    {6, 10, K::Num, "código do beneficiário"},
    {11, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Num, "tipo de inscrição do beneficiário"},
    {19, 32, K::Num, "inscrição do beneficiário"},
    {33, 52, K::Blank, "brancos"},
    {53, 57, K::Num, "agência"},
    {58, 58, K::Blank, "branco"},
    {59, 70, K::Num, "conta"},
    {71, 71, K::Alpha, "dígito da conta"},
    {72, 72, K::Alpha, "dígito da agência e conta"},
    {73, 102, K::Alpha, "nome do beneficiário"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Fixed, "densidade de gravação"},
    {172, 240, K::Blank, "brancos"},
};

// The registration number has 15 columns here and 14 in the file header, which moves the agency,
// the account and the name one column to the right: the agency is at 54 to 58 here and at 53 to 57
// there. Column numbers can't be copied from one table to the other.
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
    {34, 53, K::Blank, "brancos"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Blank, "branco"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::Alpha, "dígito da conta"},
    {73, 73, K::Alpha, "dígito da agência e conta"},
    {74, 103, K::Alpha, "nome do beneficiário"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Zero, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The table begins at column 18 because segmento240 puts the leading columns before it. A value
// list for it must open with the seven values of columns 1 to 17: bank, batch, record type,
// sequence, segment letter, a blank and the movement. The same holds for segments Q and R.
constexpr auto kSegmentoP = segmento240({
    {18, 22, K::Num, "agência"},
    {23, 23, K::Blank, "branco"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 57, K::Num, "nosso número"},
    {58, 58, K::Fixed, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Num, "tipo de documento"},
    {61, 62, K::Num, "emissão do boleto"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Blank, "branco"},
    {107, 108, K::Num, "espécie"},
    {109, 109, K::Fixed, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Alpha, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Num, "código do desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::Num, "código para protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Fixed, "código para baixa"},
    {225, 227, K::Fixed, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Fixed, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The payer's postal code is split into five and three digits, and both people's registration
// numbers are text columns, so an absent number stays blank instead of turning into zeros.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Fixed, "tipo de inscrição do pagador"},
    {19, 33, K::Alpha, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 133, K::Num, "CEP do pagador"},
    {134, 136, K::Num, "sufixo do CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::AlphaRight, "UF do pagador"},
    {154, 154, K::Fixed, "tipo de inscrição do avalista"},
    {155, 169, K::Alpha, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Completes segment P, which has room for the first discount alone: the second and third discounts
// and the fine are here. The debit account columns are of the zero kind, and the caller passes
// them empty.
constexpr auto kSegmentoR = segmento240({
    {18, 18, K::Num, "código do desconto 2"},
    {19, 26, K::Num, "data do desconto 2"},
    {27, 41, K::Num, "valor do desconto 2"},
    {42, 42, K::Num, "código do desconto 3"},
    {43, 50, K::Num, "data do desconto 3"},
    {51, 65, K::Num, "valor do desconto 3"},
    {66, 66, K::Fixed, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 199, K::Blank, "brancos"},
    {200, 207, K::Zero, "ocorrência do pagador"},
    {208, 210, K::Zero, "banco do débito"},
    {211, 215, K::Zero, "agência do débito"},
    {216, 216, K::Zero, "dígito da agência do débito"},
    {217, 228, K::Zero, "conta do débito"},
    {229, 230, K::Blank, "brancos"},
    {231, 231, K::Zero, "aviso de débito"},
    {232, 240, K::Blank, "brancos"},
});

// Spelled out from column 1 instead of going through segmento240. The PIX key takes 77 columns
// from 82 and the transaction identifier 35 from 159; LerRetorno240 reads a returned segment Y at
// these same columns.
constexpr CnabField kSegmentoY[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 13, K::Num, "sequencial no lote"},
    {14, 14, K::Fixed, "segmento"},
    {15, 15, K::Blank, "branco"},
    {16, 17, K::Fixed, "movimento"},
    {18, 19, K::Fixed, "identificação do registro opcional"},
    {20, 81, K::Blank, "brancos"},
    {82, 158, K::Alpha, "chave PIX"},
    {159, 193, K::Alpha, "identificador da transação PIX"},
    {194, 240, K::Blank, "brancos"},
};

// The quantity covers the batch with its own header and trailer: the title segments plus 2. The
// totals of the charging columns go out as zeros.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 115, K::Zero, "totais da cobrança"},
    {116, 240, K::Blank, "brancos"},
};

// The quantity covers the whole file: the title segments plus 4, for the header and trailer of the
// batch and of the file. The batch count is a fixed text because GerarRegistroHeader240 opens a
// single batch.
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

// --- codes ------------------------------------------------------------------------

constexpr CodigoOcorrencia kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {45, toRemessaNegativacaoSerasa},
    {75, toRemessaExcluirNegativacaoSerasa},
    {76, toRemessaExcluirNegativacaoSerasaBaixar},
};

// Not a superset of kRemessa400 by number: cancelling a protest instruction is 11 here and 19
// there, and with write-off it is 10 here and 18 there. An occurrence type without a row is sent
// as "01", so a new type must be added to the table of each layout that should send it.
constexpr CodigoOcorrencia kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {12, toRemessaAlterarJurosMora},
    {13, toRemessaDispensarJuros},
    {16, toRemessaAlterarDesconto},
    {17, toRemessaNaoConcederDesconto},
    {31, toRemessaOutrasOcorrencias},
    {45, toRemessaNegativacaoSerasa},
    {75, toRemessaExcluirNegativacaoSerasa},
    {76, toRemessaExcluirNegativacaoSerasaBaixar},
};

// Codes whose meaning belongs to CNAB 240. Code 7 is a granted discount here but a payment
// intention in kRetorno400, and code 27 is a data change here but a rejected write-off there, so
// such rows can't move to kRetornoComum.
constexpr CodigoOcorrencia kRetorno240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {36, toRetornoBaixaRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {91, toRetornoIntensaoPagamento},
};

// Code 10 is listed here and in kRetornoComum with the same type, so it reads the same whichever
// row is found first. It is the one code that this table and the common one share.
constexpr CodigoOcorrencia kRetorno400[] = {
    {7, toRetornoIntensaoPagamento},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

// Searched together with the table of the layout in use. The tables agree on the codes they share,
// so the order of the search has no effect today; giving a code here a different type from the one
// in a layout's table would make the order matter.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfRecPedidoNegativacao},
    {79, toRetornoConfRecPedidoExclusaoNegativacao},
    {80, toRetornoConfEntradaNegativacao},
    {81, toRetornoEntradaNegativacaoRejeitada},
    {82, toRetornoConfExclusaoNegativacao},
    {83, toRetornoExclusaoNegativacaoRejeitada},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos},
    {85, toRetornoOcorrenciaInfOutrosMotivos},
};

// A pair to translate from `especie` to `codigo`. In the two remittance tables the first is the
// title's species and the second the file's code; in kEspeciesRetorno400 the roles are swapped,
// the first being the letter read and the second the species given to the title.
struct Especie {
  std::string_view especie, codigo;
};
// A species that is not listed goes out as "A", the same letter as "DMI".
constexpr Especie kEspecies400[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"},  {"NR", "D"}, {"NS", "E"},
                                    {"RC", "G"},  {"LC", "H"}, {"ND", "I"},  {"DSI", "J"}, {"OS", "K"}};
// A species that is not listed goes out as "99". The codes are text, not numbers, so their leading
// zeros reach the file as written here.
constexpr Especie kEspecies240[] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"}, {"NP", "12"},
                                    {"NPR", "13"}, {"NS", "16"},  {"RC", "17"}, {"ND", "19"}, {"BP", "32"}};
// The species letters of a CNAB 400 return (a blank reads as "OS").
constexpr Especie kEspeciesRetorno400[] = {{"", "OS"}, {"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"},
                                           {"D", "NR"}, {"E", "NS"}, {"G", "RC"},  {"H", "LC"}, {"I", "ND"},
                                           {"J", "DSI"}};

// --- reasons --------------------------------------------------------------------------
// A reason code is a number or two letters; a numeric code matches a row of the same
// number ("5" and "05"), a letter code only its own text. The bank's long lists
// hold every code it gives; the texts of many of its own codes are in its manuals
// and are not shipped, so a numeric one reads as its code alone and a letter one
// empty, rather than as a fall-back.

struct Motivo {
  std::string_view codigo, texto;
};

// The rejection reasons of the interbank CNAB 240 list, in the bank's wording where
// it has its own; its letter codes are the bank's.
constexpr Motivo kMotivos240Rejeicao[] = {
    {"01", "01 - Código do banco inválido"},
    {"02", "02 - Código do registro detalhe inválido"},
    {"03", "03 - Código do segmento inválido"},
    {"04", "04 - Código de movimento não permitido para carteira"},
    {"05", "05 - Código de movimento inválido"},
    {"06", "06 - Tipo/número de inscrição do cedente inválidos"},
    {"07", "07 - Agência/conta/DV inválido"},
    {"08", "08 - Nosso número inválido"},
    {"09", "09 - Nosso número duplicado"},
    {"10", "10 - Carteira inválida"},
    {"11", "11 - Forma de cadastramento do título inválido"},
    {"12", "12 - Tipo de documento inválido"},
    {"13", "13 - Identificação da emissão do bloqueto inválida"},
    {"14", "14 - Identificação da distribuição do bloqueto inválida"},
    {"15", "15 - Características da cobrança incompatíveis"},
    {"16", "16 - Data de vencimento inválida"},
    {"17", "17 - Data de vencimento anterior à data de emissão"},
    {"18", "18 - Vencimento fora do prazo de operação"},
    {"19", "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {"20", "20 - Valor do título inválido"},
    {"21", "21 - Espécie do título inválida"},
    {"22", "22 - Espécie do título não permitida para a carteira"},
    {"23", "23 - Aceite inválido"},
    {"24", "24 - Data da emissão inválida"},
    {"25", "25 - Data da emissão posterior à data de entrada"},
    {"26", "26 - Código de juros de mora inválido"},
    {"27", "27 - Valor/taxa de juros de mora inválido"},
    {"28", "28 - Código do desconto inválido"},
    {"29", "29 - Valor do desconto maior ou igual ao valor do título"},
    {"30", "30 - Desconto a conceder não confere"},
    {"31", "31 - Concessão de desconto - já existe desconto anterior"},
    {"32", "32 - Valor do IOF inválido"},
    {"33", "33 - Valor do abatimento inválido"},
    {"34", "34 - Valor do abatimento maior ou igual ao valor do título"},
    {"35", "35 - Valor a conceder não confere"},
    {"36", "36 - Concessão de abatimento - já existe abatimento aAnterior"},
    {"37", "37 - Código para protesto inválido"},
    {"38", "38 - Prazo para protesto/negativação inválido"},
    {"39", "39 - Pedido de protesto não permitido para o título"},
    {"40", "40 - Título com ordem de protesto emitida"},
    {"41", "41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {"42", "42 - Código para baixa/devolução inválido"},
    {"43", "43 - Prazo para baixa/devolução inválido"},
    {"44", "44 - Código da moeda inválido"},
    {"45", "45 - Nome do sacado não informado"},
    {"46", "46 - Tipo/número de inscrição do sacado inválidos"},
    {"47", "47 - Endereço do sacado não informado"},
    {"48", "48 - CEP inválido"},
    {"49", "49 - CEP sem praça de cobrança (não localizado)"},
    {"50", "50 - CEP referente a um banco correspondente"},
    {"51", "51 - CEP incompatível com a unidade da federação"},
    {"52", "52 - Unidade da federação inválida"},
    {"53", "53 - Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "54 - Sacador/avalista não informado"},
    {"55", "55 - Nosso número no banco correspondente não informado"},
    {"56", "56 - Código do banco correspondente não informado"},
    {"57", "57 - Código da multa inválido"},
    {"58", "58 - Data da multa inválida"},
    {"59", "59 - Valor/percentual da multa inválido"},
    {"60", "60 - Movimento para título não cadastrado"},
    {"61", "61 - Alteração da agência cobradora/DV inválida"},
    {"62", "62 - Tipo de impressão inválido"},
    {"63", "63 - Entrada para título já cadastrado"},
    {"64", "64 - Número da linha inválido"},
    {"79", "79 - Data de juros de mora inválida"},
    {"80", "80 - Data do desconto inválida"},
    {"84", "84 - Número de autorização inexistente"},
    {"85", "85 - Título com pagamento vinculado"},
    {"86", "86 - Seu número inválido"},
    {"87", "87 - e-mail/SMS enviado"},
    {"88", "88 - e-mail lido"},
    {"89", "89 - e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {"90", "90 - e-mail devolvido - caixa postal cheia "},
    {"91", "91 - e-mail/número do celular do sacado não informado"},
    {"92", "92 - Sacado optante por bloqueto eletrônico - e-mail não enviado"},
    {"93", "93 - Código para emissão de bloqueto não permite envio de e-mail"},
    {"94", "94 - Código da carteira inválido para envio de e-mail"},
    {"95", "95 - Contrato não permite o envio de e-mail"},
    {"96", "96 - Número de contrato inválido"},
    {"97", "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {"98", "98 - Rejeição de dispensa de prazo limite de recebimento"},
    {"99", "99 - Rejeição da alteração do número do título dado pelo cedente"},
    {"A1", ""}, {"A2", ""}, {"A3", ""}, {"A4", ""},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", ""}, {"A8", ""},
    {"P1", "P1 -  Confirmado COM QrCode"},
    {"P2", ""}, {"P3", ""},
    {"P6", "P6 -  txid em duplicidade/invalido"},
};
// Serves payments, and is also the second place where a write-off reason is looked up. That works
// because its codes (01 to 08, 30, 31, 61) don't overlap those of kMotivos240Baixa (09 to 15); a
// code in both lists would get the write-off text for a write-off.
constexpr Motivo kMotivos240Liquidacao[] = {
    {"01", "01 - Por saldo"},
    {"02", "02 - Por conta"},
    {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"},
    {"05", "05 - Compensação convencional"},
    {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"},
    {"08", "08 - Em cartório"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"},
    {"31", "31 - Liquidação em banco correspondente"},
    {"61", "61 - Liquidação PIX "},
};
// Searched before kMotivos240Liquidacao for a write-off. Reason "14" gives "14 - Protestado",
// while "08" is not here and takes "08 - Em cartório" from the payments list.
constexpr Motivo kMotivos240Baixa[] = {
    {"09", "09 - Comandada banco"},
    {"10", "10 - Comandada cliente arquivo"},
    {"11", "11 - Comandada cliente on-line"},
    {"12", "12 - Decurso prazo - cliente"},
    {"13", "13 - Decurso prazo - banco"},
    {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
};
// Codes missing here, such as "07" or "14", are described with the general text, as in "07 -
// Outros motivos". The numbers overlap those of the other CNAB 240 lists with other meanings, so
// the occurrence type must pick the list before the code is looked up.
constexpr Motivo kMotivos240Tarifas[] = {
    {"01", "01 - Tarifa de extrato de posição"},
    {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"},
    {"04", "04 - Tarifa de protesto"},
    {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"},
    {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"},
    {"10", "10 - Custas de cartório distribuidor"},
    {"11", "11 - Custas de edital"},
    {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa sobre prorrogação de vencimento"},
    {"18", "18 - Tarifa sobre alteração de abatimento/desconto"},
    {"19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {"20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Exclusão Negativação"},
};

// The CNAB 400 lists start here, one for each meaning a code can have. Code "00" has a different
// text in many of them, so a code can't be described without its occurrence type.
constexpr Motivo kAceitaAbatimentoCancelado[] = {{"00", "00-Ocorrência aceita, abatimento cancelado"}};
constexpr Motivo kAceitaAbatimentoConcedido[] = {{"00", "00-Ocorrência aceita, abatimento concedido"}};
constexpr Motivo kNovaEntrada[] = {{"H4", "H4-Alteração de Carteira"}};
// Rows with an empty text still matter. "33" is listed and reads as "33", while a number that is
// not listed, such as "70", reads as "70 - Outros Motivos"; deleting an empty row would change the
// description the user sees.
constexpr Motivo kAlteracaoRejeitada[] = {
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"C7", "C7-Título já baixado"},
    {"01", ""}, {"05", ""}, {"08", ""},
    {"15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {"28", "28-Não implementado"},
    {"29", ""}, {"33", ""}, {"34", ""}, {"38", ""}, {"39", ""}, {"40", ""}, {"60", ""},
};
constexpr Motivo kBaixadoAgencia[] = {{"00", "00-Ocorrência aceita, baixado cfe. instruções na agência"},
                                      {"14", "14-Titulo protestado"}};
constexpr Motivo kBaixadoArquivo[] = {{"00", "00-Ocorrência aceita, baixado automaticamente via arquivo"}};
constexpr Motivo kBaixaRejeitada[] = {
    {"A1", "A1-Praça do sacado não cadastrada"},
    {"C6", "C6-Título já liquidado"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C7", "C7-Título já baixado"},
    {"00", "00-Ocorrência aceita, baixa rejeitada"},
    {"07", "07-Agência\\Conta\\dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"60", "60-Movimento para título não cadastrado"},
};
constexpr Motivo kTarifas400[] = {
    {"A9", "A9-Tarifa de manutenção de título vencido"},
    {"B1", "B1-Tarifa de baixa da carteira"},
    {"B2", "B2-Não implementado"},
    {"B3", "B3-Tarifa de registro de entrada do título"},
    {"E1", "E1-Não implementado"},
    {"F5", "F5-Tarifa de entrada na rede SICREDI"},
    {"S4", "S4-Tarifa de inclusão negativação"},
    {"S5", "S5-Tarifa de exclusão negativação"},
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"08", "08-Tarifa de custas de protesto"},
};
constexpr Motivo kEntradaCartorio[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};
constexpr Motivo kCepIrregular[] = {{"48", "48-CEP irregular"}};
// Most rows have no text, and the effect depends on the code: "A1" gives an empty description and
// "01" gives "01". Removing them would turn those into "A1 - Outros Motivos" and "01 - Outros
// Motivos".
constexpr Motivo kInstrucaoRejeitada[] = {
    {"A1", ""}, {"A2", ""},
    {"A4", "A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
    {"A5", ""}, {"A6", ""}, {"B4", ""}, {"B5", ""}, {"B6", ""}, {"B7", ""}, {"B8", ""}, {"B9", ""},
    {"C4", ""}, {"C5", ""}, {"C6", "C6-Título já liquidado"}, {"C7", ""}, {"D2", ""}, {"F3", ""}, {"F7", ""},
    {"F8", ""},
    {"F9", ""}, {"G1", ""}, {"G5", ""}, {"G8", ""}, {"G9", ""}, {"H1", ""}, {"L3", ""}, {"L4", ""},
    {"J8", ""}, {"I9", ""}, {"K9", ""}, {"A3", ""}, {"C8", ""}, {"C9", ""}, {"J3", ""}, {"D1", ""},
    {"K1", ""}, {"G4", ""},
    {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
    {"01", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""}, {"07", ""}, {"08", ""}, {"10", ""},
    {"15", ""}, {"16", ""}, {"17", ""}, {"21", ""}, {"22", ""}, {"24", ""}, {"29", ""}, {"31", ""},
    {"33", ""}, {"34", ""}, {"36", ""}, {"38", ""}, {"39", ""}, {"40", ""}, {"41", ""}, {"45", ""},
    {"46", ""}, {"47", ""}, {"60", ""},
};
constexpr Motivo kLiquidado[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C7", ""},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {"H6", ""}, {"H8", ""}, {"X1", ""}, {"X2", ""}, {"X3", ""}, {"X4", ""}, {"X5", ""}, {"X0", ""},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
    {"C6", "C6-Título já Liquidado"},
    {"00", "00-Ocorrência aceita, liquidação normal"},
};
constexpr Motivo kLiquidadoAposBaixa[] = {
    {"A8", ""},
    {"C6", "C6-Título já liquidado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {"H6", ""}, {"H8", ""},
    {"C7", ""},
    {"00", "00-Ocorrência aceita, liquidação após baixa"},
};
constexpr Motivo kLiquidadoCartorio[] = {{"00", "00-Ocorrência aceita, liquidação em cartório"}};
constexpr Motivo kOcorrenciaSacado[] = {{"M2", "M2-Não reconhecimento da dívida pelo sacado"}};
// One-letter codes, matched as text after the blanks around the code are trimmed. LerRetorno400
// describes occurrence 19 by itself and returns before it looks here, so the two wordings have to
// be kept in step by hand.
constexpr Motivo kProtestar[] = {{"A", "A-Aceito"}, {"D", "D-Desprezado"}};
constexpr Motivo kSustarProtesto[] = {{"00", "00-Ocorrência aceita, sustação de protesto"}};
constexpr Motivo kConfirmado[] = {{"00", "00-Ocorrência aceita, entrada confirmada"}};
constexpr Motivo kRecusado[] = {
    {"A1", ""},
    {"A2", ""}, {"A3", ""},
    {"A4", "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo Sacado e Emitente "
           "iguais)"},
    {"B4", ""}, {"B5", ""}, {"B6", ""}, {"B7", ""}, {"B8", ""}, {"B9", ""},
    {"C5", ""},
    {"C6", "C6-Título já liquidado"},
    {"D5", ""}, {"D7", ""}, {"F6", ""}, {"H7", ""}, {"H9", ""}, {"I1", ""}, {"I2", ""}, {"I3", ""},
    {"I4", ""}, {"I5", ""}, {"I6", ""}, {"I7", ""}, {"I8", ""}, {"I9", ""}, {"J1", ""}, {"J2", ""},
    {"J3", ""},
    {"J4", "J4-Falta endossodo favorecido para o apresentante"},
    {"J5", ""}, {"J6", ""}, {"J7", ""}, {"J8", ""}, {"J9", ""}, {"K1", ""},
    {"K2", "K2-Título ja protestado"},
    {"K3", ""}, {"K4", ""}, {"K5", ""}, {"K6", ""}, {"K7", ""}, {"K8", ""}, {"K9", ""}, {"L1", ""},
    {"L2", ""}, {"L3", ""}, {"L4", ""}, {"C1", ""}, {"C2", ""},
    {"C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
    {"C4", ""},
    {"C7", ""},
    {"C8", ""}, {"C9", ""}, {"A6", ""},
    {"L7", "L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
    {"D9", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""}, {"08", ""}, {"09", ""}, {"10", ""},
    {"16", ""}, {"18", ""}, {"20", ""}, {"21", ""}, {"22", ""}, {"24", ""}, {"38", ""}, {"44", ""},
    {"45", ""}, {"46", ""}, {"47", ""}, {"48", ""}, {"49", ""}, {"50", ""}, {"63", ""},
};
constexpr Motivo kVencimentoAlterado[] = {{"00", "00-Ocorrência aceita, vencimento alterado"}};
// Shared by the rejected entry and the rejected exclusion, and both of those rows set
// naoIdentificados, so a code other than "S1" gets the "Motivos não identificados" text.
constexpr Motivo kNegativacaoRejeitada[] = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}};
constexpr Motivo kExclusaoNegativacao[] = {
    {"N1", "N1-Decurso de Prazo"},
    {"N2", "N2-Determinação Judicial"},
    {"N3", "N3-Solicitação de Empresa Conveniada"},
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};
constexpr Motivo kInformacaoOutrosMotivos[] = {
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};
constexpr Motivo kIntencaoPagamento[] = {
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"}};

// Ties an occurrence type to its reasons. `motivos` is a view and owns nothing, so it has to point
// at an array that outlives the table, like the constant arrays above.
struct MotivosDoTipo {
  TZAZiTipoOcorrencia tipo;
  std::span<const Motivo> motivos;
  bool naoIdentificados = false;  // its fall-back is the "Motivos não identificados" text
};
// The search stops at the first row with the wanted type, whether or not the code is in its list,
// so a second row for a type would have no effect. A type without a row gets "Motivos não
// identificados" for whatever code it comes with.
constexpr MotivosDoTipo kMotivos400[] = {
    {toRetornoAbatimentoCancelado, kAceitaAbatimentoCancelado},
    {toRetornoAbatimentoConcedido, kAceitaAbatimentoConcedido},
    {toRetornoAlteracaoDadosNovaEntrada, kNovaEntrada},
    {toRetornoAlteracaoDadosRejeitados, kAlteracaoRejeitada},
    {toRetornoBaixadoInstAgencia, kBaixadoAgencia},
    {toRetornoBaixadoViaArquivo, kBaixadoArquivo},
    {toRetornoBaixaRejeitada, kBaixaRejeitada},
    {toRetornoDebitoTarifas, kTarifas400},
    {toRetornoEntradaEmCartorio, kEntradaCartorio},
    {toRetornoEntradaRejeitaCEPIrregular, kCepIrregular},
    {toRetornoInstrucaoRejeitada, kInstrucaoRejeitada},
    {toRetornoLiquidado, kLiquidado},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidadoAposBaixa},
    {toRetornoLiquidadoEmCartorio, kLiquidadoCartorio},
    {toRetornoOcorrenciasDoSacado, kOcorrenciaSacado},
    {toRetornoRecebimentoInstrucaoProtestar, kProtestar},
    {toRetornoRecebimentoInstrucaoSustarProtesto, kSustarProtesto},
    {toRetornoRegistroConfirmado, kConfirmado},
    {toRetornoRegistroRecusado, kRecusado},
    {toRetornoVencimentoAlterado, kVencimentoAlterado},
    {toRetornoEntradaNegativacaoRejeitada, kNegativacaoRejeitada, true},
    {toRetornoExclusaoNegativacaoRejeitada, kNegativacaoRejeitada, true},
    {toRetornoExcusaoNegativacaoOutrosMotivos, kExclusaoNegativacao},
    {toRetornoOcorrenciaInfOutrosMotivos, kInformacaoOutrosMotivos},
    {toRetornoIntensaoPagamento, kIntencaoPagamento},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
std::string yyyymmdd(core::Date d) { return formatDate(d, "yyyymmdd"); }
// A line past the end of the list reads as empty text. This lets the message and informative
// records ask for a fixed four lines while the title holds fewer.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// The last `tamanho` characters: "12300001" with 5 gives "00001". A shorter text comes back as it
// is, without filling, so "42" stays "42".
std::string direita(std::string_view v, std::size_t tamanho) {
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
// Guards the ddmmyy columns, where the century is lost: 30/12/1899 would go out as "301299" and
// read as a plausible date. An empty date and one before 01/01/2000 both give false, and the
// callers then write "000000".
bool desde2000(core::Date d) { return !d.isEmpty() && !(d < core::Date::fromCivil(2000, 1, 1)); }
// The reason code of a fall-back text: zero-filled to 2, a longer code cut to 2.
std::string nn(const std::string& codigo) {
  // "5" gives "05", "123" gives "12" and an empty code gives "00". The size is tested first
  // because 2 minus a larger size would wrap around in unsigned arithmetic.
  return codigo.size() >= 2 ? codigo.substr(0, 2) : std::string(2 - codigo.size(), '0') + codigo;
}
// A listed reason whose text is not shipped: a numeric code still names
// itself, so a description is never empty for one.
std::string textoDe(const Motivo& m, const std::string& codigo) {
  // The table's text wins whenever it has one, so the code as typed in the file ("5" or "05") does
  // not alter a description that is shipped.
  if (!m.texto.empty()) return std::string(m.texto);
  // Without the test for an empty code, a blank would be described as "00", as if the bank had
  // sent that number.
  return isAllDigits(codigo) && !codigo.empty() ? nn(codigo) : std::string();
}
bool mesmoCodigo(std::string_view tabela, const std::string& codigo) {
  // The two fall-back values differ on purpose of the comparison: if neither side can be
  // converted, -1 and -2 are unequal and the codes don't match. With the same fall-back, two
  // unreadable codes would count as equal.
  if (isAllDigits(tabela) && isAllDigits(codigo) && !codigo.empty()) return toIntOr(tabela, -1) == toIntOr(codigo, -2);
  return tabela == codigo;
}
// Returns the first matching row, or null when the code is not listed. Callers depend on the
// difference between null (an unknown code, general text) and a row with an empty text (a known
// code, handled by textoDe). The pointer refers to the caller's table, not to a copy.
const Motivo* procurar(std::span<const Motivo> motivos, const std::string& codigo) {
  for (const Motivo& m : motivos)
    if (mesmoCodigo(m.codigo, codigo)) return &m;
  return nullptr;
}
// The document of a CNAB field: letters and digits, zero-filled on the left.
std::string documento(std::string_view v, int largura, std::string_view campo) {
  // Letters are kept, not just digits, so a registration number that contains letters is not
  // shortened. An 11-digit CPF in a width of 15 gets four zeros in front. An empty input would
  // become all zeros, which is why callers that want blanks test for it before calling.
  return zeroFill(lettersAndDigits(v), largura, campo);
}
// Charging type "A" for modality 1 (a blank or non-numeric modality counts as 1), else "C".
std::string tipoCobranca(const TZAZiCedente& c) {
  // The result is used twice: it goes into column 2 of the detail and it selects the table,
  // kTransacao1A or kTransacao1C, that the detail is built with.
  return toIntOr(core::trimBlanks(c.Modalidade), 1) == 1 ? "A" : "C";
}
// An instruction of a CNAB 400 detail: "06" and the days when `data` is at least
// three days after the due date, else "00" "00".
std::pair<std::string, std::string> instrucaoPrazo(core::Date vencimento, core::Date data, std::string_view campo) {
  // With a due date on the 10th, a date on the 12th is two days later and gives "00" "00"; one on
  // the 15th gives "06" "05". A date before the due date makes the difference negative and falls
  // in the first case too.
  if (data.isEmpty() || daysBetween(vencimento, data) < 3) return {"00", "00"};
  return {"06", zeroFill(n(daysBetween(vencimento, data)), 2, campo)};
}
// The guard looks at the title's own instalment number even when `valor` is the total, so the two
// columns are either both filled or both blank. Slips that are not printed as a booklet leave them
// blank.
std::string parcela(const TZAZiTitulo& t, int valor) {
  return t.TipoImpressao == tipCarne && t.Parcela() >= 1 ? zeroFill(n(valor), 2, "parcela") : std::string();
}

}  // namespace

// These limits and accepted codes are fields of the base class, set once here. The layout versions
// 81 and 40 go into three-column number fields of the CNAB 240 file and batch headers.
TZAZiBancoSicredi::TZAZiBancoSicredi(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 748;
  fpDigito = 10;
  fpNome = "Sicredi";
  // Five digits is the title's own part of the nosso numero. The full number has nine: two of the
  // year, one of the generation code, these five and the check digit. The return readers ask for a
  // width of 9 for that reason.
  fpTamanhoMaximoNossoNum = 5;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 5;
  fpTamanhoCarteira = 1;
  // Digits and letters are both accepted for the interest code because DefineCodigoMora400 maps
  // "1" and "A" to "A", and "2" and "B" to "B".
  fpCodigosMoraAceitos = "AB0123";
  fpCodigosGeracaoAceitos = "023456789";
  fpLayoutVersaoArquivo = 81;
  fpLayoutVersaoLote = 40;
}

bool TZAZiBancoSicredi::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

std::string TZAZiBancoSicredi::GetLocalPagamento() {
  return "Pagável preferencialmente nas cooperativas de crédito do " + fpNome;
}

// --- nosso numero, free field, printed fields ----------------------------------------

std::string TZAZiBancoSicredi::DefinePosto() const {
  // The post is kept in AgenciaDigito. A single letter in it turns the whole value into "00": "X1"
  // gives "00". Otherwise it is returned without filling, so "5" stays "5" and an empty value
  // stays empty; callers bring it to two digits themselves.
  const std::string& digito = Cedente().AgenciaDigito;
  for (char ch : digito)
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return "00";
  return digito;
}

// Gives the year and generation part of the nosso numero. For a slip the bank issues, a generation
// code of three characters, such as "242", already holds the year and is used alone.
std::string TZAZiBancoSicredi::AnoGeracao(const TZAZiTitulo& t) const {
  if (Cedente().ResponEmissao == tbBancoEmite && core::utf8Length(t.CodigoGeracao()) == 3) return t.CodigoGeracao();
  // A document dated 2024 with generation code "2" gives "242". The year comes from DataDocumento,
  // so changing that date after a slip is printed changes its nosso numero and check digit.
  return formatDate(t.DataDocumento, "yy") + t.CodigoGeracao();
}

// The digit covers agency, post, beneficiary's code, year with generation code, and the last five
// digits of the number. For agency 0100, post 02, code 12345, year 24, generation 2 and number 1
// filled to 00001, the modulus runs over 0100021234524200001, 19 digits. The order and the fixed
// widths matter, because the weights go by position.
std::string TZAZiBancoSicredi::CalcularDigitoVerificador(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  return n(DigitoModulo11(c.Agencia() + zeroFillCut(digitsOnly(DefinePosto()), 2) + zeroFillCut(c.CodigoCedente, 5) +
                          AnoGeracao(t) + direita(t.NossoNumero(), 5)));
}

// Gives the printed form "24/200001-D", D being the check digit. The bar code and both remittance
// layouts take their digits from this text, so a change to its digits changes all of them, while
// the slash and the hyphen are dropped by digitsOnly.
std::string TZAZiBancoSicredi::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  const std::string numero = core::trimBlanks(t.NossoNumero());
  // A slip the bank issues has no number of its own yet, and the empty result tells callers so:
  // the remittances then send zeros and MontarCodigoBarras throws. Without this test the title
  // would get a check digit for number 00000.
  if (Cedente().ResponEmissao == tbBancoEmite && (numero.empty() || numero == "00000")) return {};
  const std::string ano = AnoGeracao(t);
  // `ano` normally has three characters, so the first two go before the slash and the generation
  // code after it, joined to the five digits.
  return ano.substr(0, 2) + "/" + ano.substr(2) + direita(t.NossoNumero(), 5) + "-" + CalcularDigitoVerificador(t);
}

// Agency, post and beneficiary's code separated by dots, as in "0100.02.12345". The post is filled
// to two digits and the code to five, so a short code does not change the shape.
std::string TZAZiBancoSicredi::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  return c.Agencia() + "." + zeroFillCut(digitsOnly(c.AgenciaDigito), 2) + "." + zeroFillCut(c.CodigoCedente, 5);
}

std::string TZAZiBancoSicredi::MontarCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // Leaves nine digits when the parts have their usual widths: "24/200001-D" loses the slash and
  // the hyphen. The free field below depends on that length.
  const std::string nossoNumero = digitsOnly(MontarCampoNossoNumero(t));
  // A slip the bank issues has no bar code until the bank gives it its nosso numero.
  if (nossoNumero.empty())
    throw EZAZiBoleto("O título " + t.NumeroDocumento +
                      " não tem nosso número: o código de barras do Sicredi só é montado com o nosso número que o "
                      "banco atribui");
  // A blank modality counts as "1", as in tipoCobranca. Otherwise its first character is used,
  // because the free field has one position for it.
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  std::string livre = (modalidade.empty() ? std::string("1") : modalidade.substr(0, 1)) + "1" + nossoNumero +
                      zeroFillCut(digitsOnly(c.Agencia()), 4) + zeroFillCut(digitsOnly(DefinePosto()), 2) +
                      zeroFillCut(digitsOnly(c.CodigoCedente), 5) + "10";
  // The digit is computed over the 24 digits before it: 1 of modality, 1 fixed, 9 of nosso numero,
  // 4 of agency, 2 of post, 5 of beneficiary's code and the fixed "10". With it the free field has
  // the 25 digits a Brazilian bank slip bar code reserves for it, so a part with another width
  // would break the bar code.
  livre += n(DigitoModulo11(livre));
  return MontarCodigoBarrasCampoLivre(t, livre);
}

// The width follows fpTamanhoMaximoNossoNum as it stands at the call. With 9 it reads nine digits
// when the component takes the number whole and eight otherwise, which leaves out the check digit
// at the end. The test for a positive width keeps a negative value from becoming a huge size in
// the conversion.
std::string TZAZiBancoSicredi::DefineNossoNumeroRetorno(const CnabLine& l) {
  const int largura = Boleto().LerNossoNumeroCompleto ? fpTamanhoMaximoNossoNum : fpTamanhoMaximoNossoNum - 1;
  return l.digitos(48, static_cast<std::size_t>(largura > 0 ? largura : 0), "nosso número");
}

// The same column that DefineNossoNumeroRetorno and the unregistered branch of LerRetorno400 read
// from; the three have to change together.
int TZAZiBancoSicredi::DefinePosicaoNossoNumeroRetorno() { return 48; }

// A date is given just for the two "until the informed date" discounts, and when both value and
// date are filled. In the other cases the column gets zeros.
std::string TZAZiBancoSicredi::DefineDataDesconto(const TZAZiTitulo& t, std::string_view formato) {
  const bool ateData = t.TipoDesconto == tdValorFixoAteDataInformada || t.TipoDesconto == tdPercentualAteDataInformada;
  if (t.ValorDesconto.raw() > 0 && !t.DataDesconto.isEmpty() && ateData) return formatDate(t.DataDesconto, formato);
  // Takes the number of zeros from the length of the format, which works because a format such as
  // "ddmmyyyy" is as long as its result: eight zeros.
  return std::string(formato.size(), '0');
}

// --- codes ----------------------------------------------------------------------------

std::string TZAZiBancoSicredi::TipoDescontoToString(TZAZiTipoDesconto valor) {
  // CNAB 240 uses the base class's codes, while CNAB 400 has two letters: "B" for the three
  // percentage types and "A" for the rest, a title without discount included. The result depends
  // on the layout set at the moment of the call.
  if (Boleto().LayoutRemessa == c240) return TZAZiBancoClass::TipoDescontoToString(valor);
  return valor == tdPercentualAteDataInformada || valor == tdPercentualSobreValorNominalDiaCorrido ||
                 valor == tdPercentualSobreValorNominalDiaUtil
             ? "B"
             : "A";
}

// Names the changed field for movement "31", where the detail of charging type "A" has a column
// for it. For other movements the caller passes an empty text and does not ask this method. A
// complement without a letter gives a blank.
std::string TZAZiBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TZAZiComplementoOcorrenciaOutrosDados v) {
  switch (v) {
    case TCompDesconto: return "A";
    case TCompJurosDia: return "B";
    case TCompDescontoDiasAntecipacao: return "C";
    case TCompDataLimiteDesconto: return "D";
    case TCompCancelaProtestoAutomatico: return "E";
    case TCompCarteiraCobranca: return "F";
    case TCompCancelaNegativacaoAutomatica: return "G";
    default: return " ";
  }
}

// Cancelling a protest instruction gives "11" in CNAB 240 and "19" in CNAB 400. A type that the
// layout's table lacks is sent as "01": toRemessaConcederDesconto is "07" in CNAB 240 but becomes
// "01" in CNAB 400.
std::string TZAZiBancoSicredi::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kRemessa240}, tipo)
                                                                    : codigoDoTipo({kRemessa400}, tipo);
  return codigo ? doisDigitos(*codigo) : "01";
}

// The table of the layout in use and the common one are searched together. A code in neither gives
// toRetornoOutrasOcorrencias instead of an error, so an unforeseen code doesn't stop the reading
// of a return.
TZAZiTipoOcorrencia TZAZiBancoSicredi::CodOcorrenciaToTipo(int codigo) {
  const auto proprio = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                       : std::span<const CodigoOcorrencia>(kRetorno400);
  return tipoDoCodigo({proprio, kRetornoComum}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Turns the number into two-digit text and leaves the lookup to the text overload, so 5 is looked
// up as "05". The bank's letter codes can't be expressed through this overload.
std::string TZAZiBancoSicredi::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return CodMotivoRejeicaoToDescricao(tipo, doisDigitos(codMotivo));
}

// Describes a reason by the pair of type and code, because the same code means different things
// under different types. The layout in use decides between the switch for CNAB 240 and the
// kMotivos400 table.
std::string TZAZiBancoSicredi::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) {
  const std::string codigo = core::trimBlanks(codMotivo);
  if (Boleto().LayoutRemessa == c240) {
    // Built before the lookup since several branches below end with it. An empty code gives "00 -
    // Outros motivos".
    const std::string outros = nn(codigo) + " - Outros motivos";
    switch (tipo) {
      // Confirmations share the rejection list because a confirmed entry can carry a code too:
      // "P1" in that list reports an entry confirmed with a QR code.
      case toRetornoAlteracaoDadosRejeitados:
      case toRetornoInstrucaoRejeitada:
      case toRetornoRegistroConfirmado:
      case toRetornoRegistroRecusado:
        if (const Motivo* m = procurar(kMotivos240Rejeicao, codigo)) return textoDe(*m, codigo);
        // A number that is not listed keeps the general text, as in "70 - Outros motivos", but an
        // unknown letter code or a blank gives an empty description. The other branches of the
        // switch use the general text for both.
        return isAllDigits(codigo) && !codigo.empty() ? outros : std::string();
      case toRetornoBaixado:
      case toRetornoBaixadoViaArquivo:
        if (const Motivo* m = procurar(kMotivos240Baixa, codigo)) return textoDe(*m, codigo);
        // The fall into the payment case is intended: a write-off reason not found in its own list
        // gets a second lookup in the payments list before the general text is used.
        [[fallthrough]];
      case toRetornoLiquidado:
      case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        if (const Motivo* m = procurar(kMotivos240Liquidacao, codigo)) return textoDe(*m, codigo);
        return outros;
      case toRetornoDebitoTarifas:
        if (const Motivo* m = procurar(kMotivos240Tarifas, codigo)) return textoDe(*m, codigo);
        return outros;
      default: return outros;
    }
  }
  for (const MotivosDoTipo& g : kMotivos400) {
    if (g.tipo != tipo) continue;
    if (const Motivo* m = procurar(g.motivos, codigo)) return textoDe(*m, codigo);
    // Reached when the type has a list but the code is not in it. The return is inside the loop,
    // so no later row is looked at.
    return nn(codigo) + (g.naoIdentificados ? " - Motivos não identificados" : " - Outros Motivos");
  }
  return nn(codigo) + " - Motivos não identificados";
}

// --- the mora, interest and fine of a detail ----------------------------------------------

std::string TZAZiBancoSicredi::DefineCodigoMora400(const TZAZiTitulo& t) {
  // A code filled in the title wins over the interest type; the type is consulted just when the
  // code is something else, blank included. Feeding the result back gives the same letter, so the
  // call stays stable after GerarRegistroTransacao400 stores it in the title.
  const std::string mora = core::trimBlanks(t.CodigoMora());
  if (mora == "1" || mora == "A") return "A";
  if (mora == "2" || mora == "B") return "B";
  return t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjTaxaDiaria ? "B" : "A";
}

double TZAZiBancoSicredi::CalcularMoraDiaria(const TZAZiTitulo& t) {
  switch (t.CodigoMoraJuros) {
    case cjTaxaMensal:
    // Month values are spread over 30 days whatever the month: 3.00 a month gives 0.10 a day. For
    // a rate the result is a daily percentage, for a value it is an amount, and the letter from
    // DefineCodigoMora400 tells the reader of the file which one it is.
    case cjValorMensal: return t.ValorMoraJuros / 30;
    case cjIsento: return 0;
    default: return t.ValorMoraJuros;
  }
}

double TZAZiBancoSicredi::CalcularPercentualMulta(const TZAZiTitulo& t) {
  // Without the fixed-value flag, PercentualMulta already is a percentage. With the flag it holds
  // an amount, despite its name, and is converted below.
  if (!t.MultaValorFixo) return t.PercentualMulta;
  const double valor = t.ValorDocumento().toDouble();
  // A fixed fine of 5.00 on a title of 200.00 gives 2.5 percent. A title with value zero gives 0,
  // which avoids a division by zero.
  return valor > 0 ? t.PercentualMulta / valor * 100 : 0;
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoSicredi::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  // The sequence number is the literal "000001", so the header must be the first line added. The
  // details and the trailer number themselves from the lines already present.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", core::trimBlanks(c.CodigoCedente), lettersAndDigits(c.CNPJCPF()), "", "748",
       "SICREDI", yyyymmdd(core::Date(Agora())), "", n(numeroRemessa), "", "2.00", "000001"})));
}

// Adds one title as a group of consecutive records: the detail (1), then the message (2), the
// informative lines (5), the guarantor (6), the second discount (7) and PIX (8) where the title
// has them. They are tied together by the nosso numero or the seu numero computed once at the top.
// The method also changes the title.
void TZAZiBancoSicredi::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  const std::string tipo = tipoCobranca(c);
  const bool registrada = tipo == "A";
  const bool comPix = !c.PIX.Chave.empty();
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // "24/200001-D" becomes "24200001D", nine digits. A slip the bank will number has an empty
  // printed form, which is filled with zeros here.
  const std::string nossoNumero = zeroFill(digitsOnly(MontarCampoNossoNumero(t)), 9, "nosso número");
  // Uses the document number when the title has no seu numero. It is brought to ten characters
  // here so that the detail and the records that follow carry the same text.
  const std::string seuNumero = spaceFill(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 10);
  const std::string codigoCedente = core::trimBlanks(c.CodigoCedente);

  // The layout's letters stay in the title: its mora code and its species.
  t.setCodigoMora(DefineCodigoMora400(t));
  // Starting from "A" gives a species that is not listed the letter of "DMI", so the column is
  // never left blank.
  std::string especie = "A";
  for (const Especie& e : kEspecies400)
    if (t.EspecieDoc == e.especie) especie = e.codigo;
  // From here on the title holds the layout's letter, not a name such as "DMI". Code that runs
  // later on the same title, such as printing, sees that letter.
  t.EspecieDoc = especie;

  const std::string pagador = lettersAndDigits(s.CNPJCPF);
  // Without the test for an empty number, a title with no guarantor would send 14 zeros instead of
  // blanks in this text column.
  const std::string avalista = a.CNPJCPF.empty() ? std::string() : documento(a.CNPJCPF, 14, "CPF/CNPJ do sacador avalista");
  // Must be called while the record is being built, not earlier: it reads the line count before
  // the new record is added. After the header the count is 1, so the first detail gets 2, and the
  // records that follow it get 3, 4 and so on. A number saved in a variable would repeat.
  auto sequencia = [&] { return n(aRemessa.Linhas() + 1); };
  // Capitals are applied to the finished record, so the values above need no conversion of their
  // own. The PIX record doesn't go through here because its identifier would be altered.
  auto adicionar = [&](std::string registro) { aRemessa.Add(toUpperAscii(std::move(registro))); };
  const std::string impressao = t.TipoImpressao == tipCarne ? "B" : "A";
  // The percentage with two implied decimals: 2.5 becomes "250". Scaling rounds halves to the even
  // digit.
  const std::string multa = n(scaleHalfEven(CalcularPercentualMulta(t), 2));
  const std::string data = yyyymmdd(core::Date(Agora()));
  const std::string postagem = t.CarteiraEnvio == tceBanco ? "S" : "N";
  if (registrada) {
    // Computed in this branch alone because the detail of type "C" has blanks in the columns for
    // protest (157 to 160) and for negativação (193 to 196).
    const auto [protesto, diasProtesto] = instrucaoPrazo(t.Vencimento(), t.DataProtesto(), "dias para protesto");
    const auto [negativacao, diasNegativacao] =
        instrucaoPrazo(t.Vencimento(), t.DataNegativacao(), "dias para negativação");
    // City and state are joined to the address because this detail has no columns for them. The
    // address has 40 columns, so a long street name leaves less room for what follows it.
    std::string endereco = s.Logradouro + "," + s.Numero + "," + s.Bairro + "," + s.Cidade + "," + s.UF;
    // The values follow kTransacao1A entry by entry, with an empty text for the blank and zero
    // columns; dropping one would shift the rest. The person type comes from the length of the
    // number: a CPF has 11 characters and gives "1", a CNPJ has 14 and gives "2".
    adicionar(buildCnabRecord(
        400, kTransacao1A,
        {"1", tipo, "A", impressao, "", comPix ? "H" : "", "", "A", TipoDescontoToString(t.TipoDesconto),
         core::trimBlanks(t.CodigoMora()), "", nossoNumero, "", data,
         movimento == "31" ? CompOcorrenciaOutrosDadosToCodigo(t.OcorrenciaOriginal.ComplementoOutrosDados) : "",
         postagem, "", c.ResponEmissao != tbCliEmite || t.CarteiraEnvio != tceCedente ? "A" : "B",
         parcela(t, t.Parcela()), parcela(t, t.TotalParcelas()), "", centsText(t.ValorDescontoAntDia), multa, "",
         movimento, seuNumero, ddmmyy(t.Vencimento()), centsText(t.ValorDocumento()), "", especie,
         t.Aceite == atSim ? "S" : "N", ddmmyy(t.DataDocumento), protesto, diasProtesto,
         n(scaleHalfEven(CalcularMoraDiaria(t), 2)), desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000",
         centsText(t.ValorDesconto), negativacao, diasNegativacao, "", centsText(t.ValorAbatimento),
         pagador.size() < 12 ? "1" : "2", "0", pagador, removeAccents(s.NomeSacado), removeAccents(endereco), "",
         "", "", digitsOnly(s.CEP), "", avalista, removeAccents(s.Avalista()), sequencia()}));
  } else {
    // Stops at the district, unlike the branch above, since this detail has its own columns for
    // city (335 to 359) and state (360 to 361).
    std::string endereco = s.Logradouro + "," + s.Numero + "," + s.Bairro;
    // Same idea as the other detail but with the columns of kTransacao1C: no instruction date,
    // acceptance, protest, abatement or guarantor, which are blank or zero there. A field added to
    // one detail has no automatic counterpart in the other.
    adicionar(buildCnabRecord(
        400, kTransacao1C,
        {"1", tipo, " ", impressao, "", comPix ? "H" : "", "", "A", TipoDescontoToString(t.TipoDesconto),
         core::trimBlanks(t.CodigoMora()), "", nossoNumero, "", "B", "", postagem, "", parcela(t, t.Parcela()),
         parcela(t, t.TotalParcelas()), "", centsText(t.ValorDescontoAntDia), multa, "", movimento, seuNumero,
         ddmmyy(t.Vencimento()), centsText(t.ValorDocumento()), "", especie, "", ddmmyy(t.DataDocumento), "",
         n(scaleHalfEven(CalcularMoraDiaria(t), 2)), desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000",
         centsText(t.ValorDesconto), "", "", pagador.size() < 12 ? "1" : "2", "", pagador,
         removeAccents(s.NomeSacado), removeAccents(endereco), "", "", "", digitsOnly(s.CEP),
         removeAccents(s.Cidade), s.UF, "", "", sequencia()}));
  }

  // A write-off doesn't send the message, even if the title has one. Lines after the fourth are
  // not written, and missing ones become blank.
  if (!t.Mensagem.empty() && t.OcorrenciaOriginal.Tipo != toRemessaBaixar)
    adicionar(buildCnabRecord(400, kMensagem2,
                              {"2", "", nossoNumero, linha(t.Mensagem, 0), linha(t.Mensagem, 1), linha(t.Mensagem, 2),
                               linha(t.Mensagem, 3), seuNumero, "", sequencia()}));

  if (!t.Informativo.empty()) {
    // Type "A" refers to the title by its seu numero and type "C" by the nosso numero, which has
    // nine digits and gets one zero in front to fill the ten columns: "24200001D" becomes
    // "024200001D".
    const std::string referencia = registrada ? seuNumero : zeroFill(nossoNumero, 10, "nosso número");
    for (std::size_t primeira = 0; primeira == 0 || (primeira == 4 && t.Informativo.size() > 4); primeira += 4) {
      // Numbers the lines across both records: in the second, `primeira` is 4, so the four numbers
      // are 5, 6, 7 and 8.
      const auto bloco = [&](std::size_t i) { return n(static_cast<std::int64_t>(primeira + i + 1)); };
      adicionar(buildCnabRecord(
          400, kInformativo5,
          {"5E", codigoCedente, referencia, "", primeira == 0 ? tipo : "A", bloco(0), linha(t.Informativo, primeira),
           bloco(1), linha(t.Informativo, primeira + 1), bloco(2), linha(t.Informativo, primeira + 2), bloco(3),
           linha(t.Informativo, primeira + 3), "", sequencia()}));
    }
  }

  // Trims before testing, so a field that holds just blanks counts as missing.
  auto preenchido = [](const std::string& v) { return !core::trimBlanks(v).empty(); };
  // The record is written when all six of these fields are filled; a guarantor with one of them
  // missing is left out of it. The number, district and complement are joined into the address but
  // are not required.
  if (preenchido(a.NomeAvalista) && preenchido(a.CNPJCPF) && preenchido(a.Logradouro) && preenchido(a.CEP) &&
      preenchido(a.UF) && preenchido(a.Cidade))
    adicionar(buildCnabRecord(
        400, kAvalista6,
        {"6", nossoNumero, seuNumero, "", lettersAndDigits(a.CNPJCPF), removeAccents(a.NomeAvalista),
         removeAccents(a.Logradouro + "," + a.Numero + "," + a.Bairro + "," + a.Complemento), removeAccents(a.Cidade),
         digitsOnly(a.CEP), a.UF, "", sequencia()}));

  // The value and the presence of a date decide whether the record exists. A date before 2000
  // still produces the record, with "000000" in the date column.
  if (t.ValorDesconto2.raw() > 0 && !t.DataDesconto2.isEmpty())
    adicionar(buildCnabRecord(
        400, kDesconto7,
        {"7", nossoNumero, seuNumero, pagador, lettersAndDigits(a.CNPJCPF),
         desde2000(t.DataDesconto2) ? ddmmyy(t.DataDesconto2) : "000000", centsText(t.ValorDesconto2), "", "", "",
         sequencia()}));

  // The PIX transaction identifier is case-sensitive: in capitals it would name another charge.
  if (comPix)
    aRemessa.Add(buildCnabRecord(
        400, kPix8, {"8", nossoNumero, "", "H", "", toUpperAscii(seuNumero), t.QrCode.txId, "", sequencia()}));
}

void TZAZiBancoSicredi::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // The trailer counts itself: with a header and three records in the remittance the line count is
  // 4 and the trailer gets 5. It has to be the last record added.
  aRemessa.Add(buildCnabRecord(400, kTrailer400,
                               {"91748", core::trimBlanks(Cedente().CodigoCedente), "", n(aRemessa.Linhas() + 1)}));
}

// A name the caller has set is used as it is, without checking whether the file exists. Otherwise
// the name is made from the beneficiary's code, the month and the day, and the first free
// extension is chosen. The name is not reserved: a second call gives the same result until a file
// with that name is in the folder.
std::string TZAZiBancoSicredi::CalcularNomeArquivoRemessa() {
  TZAZiBoleto& boleto = Boleto();
  if (!boleto.NomeArqRemessa.empty()) return caminhoNaPasta(boleto.DirArqRemessa, boleto.NomeArqRemessa);
  const core::Date hoje(Agora());
  // The month takes one character: 1 to 9, then O, N and D for October, November and December.
  // `mes` goes from 1 to 12, hence the minus one in the index.
  static constexpr char kMeses[] = "123456789OND";
  const int mes = std::stoi(formatDate(hoje, "mm"));
  // For code 12345 on 7 October the base is "12345O07", eight characters.
  const std::string base = zeroFillCut(firstChars(Cedente().CodigoCedente, 5), 5) + kMeses[mes - 1] +
                           formatDate(hoje, "dd");
  auto livre = [](const std::string& caminho) {
    std::error_code ec;
    // exists() has to run before `ec` is read, and the order of && guarantees it. An error while
    // looking at the path counts as not free, so a name is never given out when its state is
    // unknown.
    return !std::filesystem::exists(std::filesystem::path(caminho), ec) && !ec;
  };
  std::string caminho = caminhoNaPasta(boleto.DirArqRemessa, base + ".crm");
  // The first file of the day gets ".crm", and the numbering starts with the second.
  for (int i = 1; !livre(caminho); ++i) {
    if (i > 999)
      throw EZAZiBoleto("Não há mais nomes livres para arquivos de remessa de hoje (" + base + ".*) em " +
                        boleto.DirArqRemessa);
    // The number takes room from the letters so that the extension keeps three characters: ".rm1"
    // to ".rm9", ".m10" to ".m99", ".100" to ".999". That is why the search stops after 999, and
    // the stop also ends the loop when the folder can't be examined.
    const std::string extensao = i < 10 ? ".rm" + n(i) : i < 100 ? ".m" + n(i) : "." + n(i);
    caminho = caminhoNaPasta(boleto.DirArqRemessa, base + extensao);
  }
  return caminho;
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoSicredi::GerarRegistroHeader240(int numeroRemessa) {
  // Both counters belong to the remittance being written. Starting from zero here keeps the titles
  // of an earlier remittance out of the sequence numbers and the trailer's totals.
  fTitulos240 = 0;
  fpQtdRegsCobranca = 0;
  const TZAZiCedente& c = Cedente();
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  const std::string tipo = c.TipoInscricao == pFisica ? "1" : "2";
  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  const std::string digitoAgenciaConta = firstChars(c.DigitoVerificadorAgenciaConta, 1);
  // The clock is read once, so the date and time of the file header and the date of the batch
  // header agree even when the call happens at midnight.
  const core::DateTime agora = Agora();
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {banco, "0000", "0", "", tipo, lettersAndDigits(c.CNPJCPF()), "", agencia, "", conta,
       c.ContaDigito.empty() ? "0" : firstChars(c.ContaDigito, 1), digitoAgenciaConta, c.Nome, "SICREDI", "", "1",
       ddmmyyyy(core::Date(agora)), formatTime(agora, "hhnnss"), n(numeroRemessa), n(fpLayoutVersaoArquivo), "01600",
       ""});
  // The line break goes between the records and not after the last one, so the text returned
  // doesn't end with a break. The titles and the trailer follow the same rule.
  r += "\r\n";
  r += buildCnabRecord(240, kHeaderLote240,
                       {banco, "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo,
                        lettersAndDigits(c.CNPJCPF()), "", agencia, "", conta, firstChars(c.ContaDigito, 1),
                        digitoAgenciaConta, c.Nome, "", n(numeroRemessa), ddmmyyyy(core::Date(agora)), "", ""});
  return toUpperAscii(std::move(r));
}

// Gives one title as segments P, Q and R, plus Y when the beneficiary has a PIX key, joined by
// line breaks. The segments share the movement code and have consecutive numbers. Unlike the CNAB
// 400 method, it leaves the species and the interest code of the title as they were.
std::string TZAZiBancoSicredi::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const bool comPix = !c.PIX.Chave.empty();
  // The number of segments per title depends on the beneficiary, not on the title. The trailer
  // multiplies it by the number of titles, so the PIX key must not be added or removed between two
  // titles of a remittance.
  fpQtdRegsCobranca = comPix ? 4 : 3;
  // The index of the title times its segments: with PIX, the third title has index 2, so base is 8
  // and its segments are 9 to 12. The increment comes after the value is used, which makes the
  // first title start at 1.
  const int base = fTitulos240++ * fpQtdRegsCobranca;
  auto sequencia = [&](int k) { return n(base + k); };
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());

  std::string emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = "22"; break;
    case tbBancoEmite: emissao = "11"; break;
    case tbBancoReemite: emissao = "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    case tbBancoPreEmite:
      // The other four options have a code; for this one an error stops the title instead of
      // letting it go out with an empty emission column.
      throw EZAZiBoleto("Sicredi não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
  }
  // "99" goes out for a species without a row in kEspecies240.
  std::string especie = "99";
  for (const Especie& e : kEspecies240)
    if (t.EspecieDoc == e.especie) especie = e.codigo;

  const core::Date venc = t.Vencimento();
  // "3" with zero days is the case without an instruction. Protest is tested first, so a title
  // with both dates sends the protest.
  std::string protesto = "3";
  std::int64_t dias = 0;
  // Here one day after the due date is enough for protest, while negativação below needs three. A
  // due date on the 10th and a protest date on the 15th give "1" and "05".
  if (!t.DataProtesto().isEmpty() && t.DataProtesto() > venc) {
    protesto = "1";
    dias = daysBetween(venc, t.DataProtesto());
  } else if (!t.DataNegativacao().isEmpty() && daysBetween(venc, t.DataNegativacao()) >= 3) {
    protesto = "8";
    dias = daysBetween(venc, t.DataNegativacao());
  }
  // The movements that exclude a negativação override the code chosen above. The days already
  // computed are kept.
  if (movimento == "75" || movimento == "76") protesto = "9";

  std::string nossoNumero = digitsOnly(MontarCampoNossoNumero(t));
  // Fills on the right, because a number column fills on the left: the nine digits must stay at
  // column 38, followed by eleven zeros. LerRetorno240 reads them from that column. An empty nosso
  // numero becomes twenty zeros.
  if (nossoNumero.size() < 20) nossoNumero += std::string(20 - nossoNumero.size(), '0');

  // The value list follows the seven common columns and then kSegmentoP. The interest is sent as
  // stored, next to its code and date, without the conversion to a daily value that the CNAB 400
  // detail makes.
  std::string r = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", sequencia(1), "P", "", movimento, agencia, "", conta, firstChars(c.ContaDigito, 1), "",
       nossoNumero, "1", "1", DefineTipoDocumento(), emissao, t.NumeroDocumento, ddmmyyyy(venc),
       centsText(t.ValorDocumento()), "", "", especie, t.Aceite == atSim ? "A" : "N", ddmmyyyy(t.DataDocumento),
       DefineCodigoMoraJuros(t), ddmmyyyy(t.DataMoraJuros), n(scaleHalfEven(t.ValorMoraJuros, 2)),
       TipoDescontoToString(t.TipoDesconto), DefineDataDesconto(t, "ddmmyyyy"), centsText(t.ValorDesconto),
       centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero, protesto,
       zeroFill(n(dias), 2, "dias para protesto"), "1", "000", "09", "0000000000", ""});

  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  // Keeps a missing registration number blank. Calling documento directly would give fifteen
  // zeros.
  auto inscricao = [](const std::string& v, std::string_view campo) {
    return v.empty() ? std::string() : documento(v, 15, campo);
  };
  // Filling to eight digits puts back a zero lost at the start and makes the two substr calls
  // below valid even for an empty postal code: "1234567" becomes "01234" and "567".
  const std::string cep = zeroFill(digitsOnly(s.CEP), 8, "CEP do pagador");
  // The comma is added just when there is a number, so an address without one does not end in a
  // comma.
  const std::string endereco =
      core::trimBlanks(s.Logradouro + (s.Numero.empty() ? std::string() : ", " + s.Numero));
  r += "\r\n";
  // A person type other than natural or legal gives "9" for the payer and "0" for the guarantor,
  // which is also what a title with neither kind of guarantor sends.
  r += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", sequencia(2), "Q", "", movimento,
       s.Pessoa == pFisica ? "1" : s.Pessoa == pJuridica ? "2" : "9", inscricao(s.CNPJCPF, "inscrição do pagador"),
       removeAccents(s.NomeSacado), endereco, removeAccents(s.Bairro), cep.substr(0, 5), cep.substr(5, 3),
       removeAccents(s.Cidade), s.UF, a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "0",
       inscricao(a.CNPJCPF, "inscrição do avalista"), removeAccents(a.NomeAvalista), "", ""});

  // Always a percentage, since a fixed fine is converted to one. The fine code in the segment can
  // therefore be the constant "2" for both ways of stating a fine.
  const double multa = CalcularPercentualMulta(t);
  r += "\r\n";
  // A discount whose value is zero sends zeros for its date, even if the title has a date left in
  // it. A fine of zero is passed as an empty text and the number column fills it.
  r += buildCnabRecord(
      240, kSegmentoR,
      {banco, "0001", "3", sequencia(3), "R", "", movimento, TipoDescontoToString(t.TipoDesconto2),
       t.ValorDesconto2.raw() != 0 ? ddmmyyyy(t.DataDesconto2) : "00000000", centsText(t.ValorDesconto2),
       TipoDescontoToString(t.TipoDesconto3), t.ValorDesconto3.raw() != 0 ? ddmmyyyy(t.DataDesconto3) : "00000000",
       centsText(t.ValorDesconto3), "2", ddmmyyyy(t.DataMulta), multa > 0 ? n(scaleHalfEven(multa, 2)) : "", "", "",
       "", "", "", "", "", "", ""});

  if (comPix) {
    r += "\r\n";
    r += buildCnabRecord(240, kSegmentoY,
                         {banco, "0001", "3", sequencia(4), "Y", "", "01", "04", "", c.PIX.Chave, t.QrCode.txId, ""});
    // The PIX key and the transaction identifier keep their case.
    return r;
  }
  return toUpperAscii(std::move(r));
}

std::string TZAZiBancoSicredi::GerarRegistroTrailler240(TCnabRemessa&) {
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  // Two titles with PIX give 2 times 4, that is 8. The batch trailer then reports 10 and the file
  // trailer 12. The product must be taken before the counter is cleared on the next line.
  const int registros = fTitulos240 * fpQtdRegsCobranca;
  fTitulos240 = 0;
  std::string r = buildCnabRecord(240, kTrailerLote240, {banco, "0001", "5", "", n(registros + 2), "", ""});
  r += "\r\n";
  r += buildCnabRecord(240, kTrailerArquivo240, {"748", "9999", "9", "", "000001", n(registros + 4), "", ""});
  return r;
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBancoSicredi::SegmentosRetorno240() { return "TUY"; }
// The characters are record types, '1' for a title and '8' for its PIX data, the two that
// LerRetorno400 treats.
std::string_view TZAZiBancoSicredi::TiposRegistroRetorno400(const TLinhasRetorno&) { return "18"; }

void TZAZiBancoSicredi::LerRetorno400(const TLinhasRetorno& aRetorno) {
  // An empty return is ignored and leaves the titles already in the list untouched, since the list
  // is cleared further down.
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // The fall-back of -1 can't equal the bank number, so blank or damaged columns are refused in
  // the same way as another bank's file.
  if (toIntOr(header.copy(77, 3), -1) != fpNumero)
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  const std::string documentoArquivo(header.field(32, 14));
  const std::string codigo(header.field(27, 5));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(111, 7, "número do arquivo"));
  boleto.DataArquivo = header.data(95, 8, "data de gravação do arquivo", OrdemData::AnoMesDia);
  // Compared as numbers, so "00123" matches "123". The different fall-backs, -1 and -2, make two
  // codes that can't be read count as different. The check is skipped when the file's beneficiary
  // is to be adopted, because there is nothing to compare it with.
  if (!boleto.LeCedenteRetorno && toIntOr(codigo, -1) != toIntOr(digitsOnly(cedente.CodigoCedente), -2))
    throw EZAZiBoleto("Agencia\\Conta do arquivo inválido");
  // The file's beneficiary replaces the configured one only when asked to; the
  // header names no agency, account or name, so those stay.
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = pJuridica;
    // Ten zeros at the start mean the header brings no document, and the configured one is kept.
    if (documentoArquivo.substr(0, 10) != "0000000000") {
      // The column has 14 digits for both kinds of document. One that is not a valid CNPJ is taken
      // as a CPF behind three zeros, so the last 11 digits are used. The size test in that branch
      // keeps substr from starting beyond the end of a short text.
      if (!cnpjValido(documentoArquivo)) {
        cedente.TipoInscricao = pFisica;
        cedente.setCNPJCPF(documentoArquivo.size() > 3 ? documentoArquivo.substr(3) : documentoArquivo);
      } else {
        cedente.setCNPJCPF(documentoArquivo);
      }
    }
    cedente.CodigoCedente = codigo;
  }

  // Asks for nine digits for the reading, in place of the five the constructor sets. It is a named
  // object so that it lives until the method returns; as an unnamed temporary it would end on this
  // very line.
  const LarguraNossoNumero largura(*this, 9);
  TListadeBoletos& lista = boleto.ListadeBoletos();
  // Comes after the checks that throw, so a refused file leaves the previous list as it was.
  lista.Clear();
  lista.Reserve(aRetorno.size());
  // The title that the latest type 1 record created. It is null until the first one, so a PIX
  // record that comes earlier is dropped, and it is replaced each time the list grows.
  TZAZiTitulo* atual = nullptr;
  LerLinhas(aRetorno, [&](const CnabLine& l, std::size_t numero) {
    if (numero == aRetorno.size()) return;  // the trailer
    const char tipo = l.at(1);
    if (tipo == '8') {
      // A PIX record without its transaction identifier gives the title no PIX data.
      const std::string txId = core::trimBlanks(std::string(l.copy(21, 35)));
      if (atual && !txId.empty()) {
        atual->QrCode.emv = core::trimBlanks(std::string(l.copy(135, 256)));
        atual->QrCode.txId = txId;
        atual->QrCode.url = core::trimBlanks(std::string(l.copy(57, 77)));
      }
      return;
    }
    if (tipo != '1') return;
    atual = &boleto.CriarTituloNaLista();
    TZAZiTitulo& t = *atual;
    const std::string carteira(l.copy(14, 1));
    // Decides how much of the record is read: with registration there are also a due date, a
    // species, two expenses and up to five reasons.
    const bool comRegistro = carteira == "1" || carteira == "A";
    t.setCarteira(carteira);
    if (comRegistro) {
      t.setNossoNumero(DefineNossoNumeroRetorno(l));
      t.setVencimento(l.data(147, 6, "vencimento"));
      const std::string letra(l.field(175, 1));
      // No match leaves the species of the new title as it was created.
      for (const Especie& e : kEspeciesRetorno400)
        if (letra == e.especie) t.EspecieDoc = e.codigo;
      t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
      t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
    } else {
      // Without registration the nine digits are read in full, whatever LerNossoNumeroCompleto
      // says.
      t.setNossoNumero(l.digitos(48, 9, "nosso número"));
    }
    // The same ten columns fill both numbers, since the record is read for a single reference of
    // the title.
    t.SeuNumero = l.copy(117, 10);
    t.NumeroDocumento = l.copy(117, 10);
    t.setValorDocumento(l.valor(153, 13, "valor do título"));
    t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
    t.ValorDesconto = l.valor(241, 13, "valor do desconto");
    t.ValorRecebido = l.valor(254, 13, "valor recebido");
    t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
    t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
    t.DataCredito = l.data(329, 8, "data do crédito", OrdemData::AnoMesDia);
    const int ocorrencia = static_cast<int>(l.inteiro(109, 2, "código de ocorrência"));
    // The type depends on the layout set in the component: code 7 is a payment intention in CNAB
    // 400 and a granted discount in CNAB 240. The layout has to be right before the reading
    // starts. The description of the reasons below uses this type, so it must be set first.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    // Keeps the code as it came in the file, because the type alone can't give it back: codes
    // without a row all become toRetornoOutrasOcorrencias.
    t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
    t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
    // A protest instruction has its answer in column 295, not in the reason columns. An "A" is
    // described as accepted and anything else as discarded, and the return skips the reasons.
    if (ocorrencia == 19) {
      const std::string aceite(l.copy(295, 1));
      t.MotivoRejeicaoComando.push_back(aceite);
      t.DescricaoMotivoRejeicaoComando.push_back(aceite == "A" ? "A - Aceito" : "D - Desprezado");
      return;
    }
    const int motivos = comRegistro ? 5 : 1;
    for (int i = 0; i < motivos; ++i) {
      // The codes are two characters wide, so the five start at columns 319, 321, 323, 325 and
      // 327.
      const std::string motivo(l.copy(319 + static_cast<std::size_t>(i) * 2, 2));
      // The first reason is kept even if it is "00" or blank, since "00" has a text of its own, as
      // in "00-Ocorrência aceita, liquidação normal". From the second on, those values are just
      // filling. The code and its description are added together, so the two lists keep the same
      // length.
      if (i > 0 && (motivo == "00" || core::trimBlanks(motivo).empty())) continue;
      t.MotivoRejeicaoComando.push_back(motivo);
      t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
  });
}

void TZAZiBancoSicredi::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (toIntOr(header.copy(1, 3), -1) != fpNumero)
    throw EZAZiBoleto("\"" + boleto.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " + core::upperAscii(fpNome));
  const std::string nome(header.field(73, 30));
  // The person type comes from the file when its beneficiary is to be adopted and from the
  // configuration otherwise. It decides which columns hold the document.
  const bool fisica = boleto.LeCedenteRetorno ? header.at(18) == '1' : cedente.TipoInscricao == pFisica;
  // The field runs from column 19 to 32 and is aligned to the right, so a CPF is its last 11
  // digits, from column 22, and a CNPJ is all 14.
  const std::string documentoArquivo(fisica ? header.copy(22, 11) : header.copy(19, 14));
  const std::string codigo(header.copy(33, 5));
  // Takes the last four of the five agency columns (53 to 57), in line with fpTamanhoAgencia.
  const std::string agencia(header.copy(54, 4)), agenciaDigito(header.copy(58, 1));
  const std::string conta(header.copy(59, 12)), contaDigito(header.copy(71, 1));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  // The credit date is in the second line, the batch header, so a file with a single line has
  // none. A day of "00" or blanks means that no date was given, and DataCreditoLanc is left alone.
  if (aRetorno.size() > 1) {
    const std::string credito(aRetorno[1].copy(200, 2));
    if (credito != "00" && !core::trimBlanks(credito).empty())
      boleto.DataCreditoLanc = aRetorno[1].data(200, 8, "data do crédito");
  }
  // Has to run before the block below, which overwrites the beneficiary: afterwards the file's
  // data would be compared with itself.
  ValidarDadosRetorno(agencia, codigo, {}, true, {}, {});
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = fisica ? pFisica : pJuridica;
    cedente.Nome = nome;
    if (documentoArquivo.substr(0, 10) != "0000000000") cedente.setCNPJCPF(documentoArquivo);
    cedente.CodigoCedente = codigo;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = digitsOnly(agenciaDigito);
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
  }

  // The same width as in LerRetorno400, and it must be in place before the segment T handler
  // stores a nosso numero.
  const LarguraNossoNumero largura(*this, 9);
  // The handlers fill a title in steps: T gives the payer, the numbers, the value and the
  // occurrence, U adds the amounts and dates, and Y the PIX data. They hold references to locals
  // of this method, so they can't be kept for use after it returns.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        const char pessoa = l.at(133);
        t.Sacado.Pessoa = pessoa == '1' ? pFisica : pessoa == '2' ? pJuridica : pOutras;
        // The document ends at column 148 and is aligned to the right: 11 digits from 138 for a
        // CPF, 14 from 135 for a CNPJ, and all 15 from 134 when the type is neither.
        t.Sacado.CNPJCPF = pessoa == '1' ? l.copy(138, 11) : pessoa == '2' ? l.copy(135, 14) : l.copy(134, 15);
        t.Sacado.NomeSacado = l.field(149, 40);
        t.NumeroDocumento = l.field(59, 15);
        t.SeuNumero = l.field(106, 25);
        t.setCarteira(l.copy(58, 1));
        // Reads from column 38, where segment P puts the number followed by zeros. Nine digits
        // include the check digit and eight leave it out.
        t.setNossoNumero(l.digitos(38, boleto.LerNossoNumeroCompleto ? 9 : 8, "nosso número"));
        t.setVencimento(l.data(74, 8, "vencimento"));
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        // The occurrence comes before the reasons read at the end of this handler, because the
        // same reason code has different texts under different occurrence types.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        // Five codes of two characters from column 214. Blank ones are ignored.
        LerMotivosRetorno(l, t, {214, 5, 2, MotivoIgnorado::Brancos, true});
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        LerValoresRetorno(l, t, kValoresSegmentoU);
        t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        // A blank credit date falls back to the date of the occurrence, which is why that one is
        // read on the line before.
        t.DataCredito = core::trimBlanks(std::string(l.copy(146, 2))).empty() ? t.DataOcorrencia
                                                                             : l.data(146, 8, "data do crédito");
      },
      .outro = [&](const CnabLine& l, char segmento, TZAZiTitulo* atual) {
        // A segment Y without a title before it is dropped. The columns are those of kSegmentoY:
        // the key has 77 characters from 82 and the transaction identifier 35 from 159.
        if (segmento == 'Y' && atual) {
          GerarPixRetorno(*atual, l.copy(82, 77), l.copy(159, 35));
        }
      },
      .semUltimaLinha = true});
}

}  // namespace orvane::finance::bankslips

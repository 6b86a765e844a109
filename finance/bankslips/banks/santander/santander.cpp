/*
 * Writes remittance files and reads return files for bank 33 in the 240 and 400 column layouts. A
 * remittance record pairs one column table with a list of values in the same order, and
 * buildCnabRecord joins the two. The header methods reset the counters and totals, the transaction
 * methods advance them and the trailer methods write or clear them, so a file must be produced as
 * header, titles, trailer on one object. Boleto().LayoutRemessa chooses the code tables for both
 * directions, which means it must already match the file being written or read. The readers check
 * the bank and the beneficiary in the header stage first, then turn records into titles, attaching
 * PIX data to the title read just before it.
 */
#include "finance/bankslips/banks/santander/santander.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Santander: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 16, K::Blank, "brancos"},
    {17, 17, K::Num, "tipo de inscrição da empresa"},
    {18, 32, K::Num, "inscrição da empresa"},
    {33, 47, K::AlphaRight, "código de transmissão"},
    {48, 72, K::Blank, "brancos"},
    {73, 102, K::Alpha, "nome da empresa"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Blank, "brancos"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 240, K::Blank, "brancos"},
};

// The value list in GerarRegistroHeader240 has one entry for each of these 18 rows, blanks
// included. Adding or removing a row here without the matching value there moves the values after
// it into the wrong columns.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Blank, "brancos"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Num, "tipo de inscrição da empresa"},
    {19, 33, K::Num, "inscrição da empresa"},
    {34, 53, K::Blank, "brancos"},
    {54, 68, K::AlphaRight, "código de transmissão"},
    {69, 73, K::Blank, "brancos"},
    {74, 103, K::Alpha, "nome da empresa"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 240, K::Blank, "brancos"},
};

// Rows start at column 18 because segmento240 supplies the columns before it. The first seven
// values given for a segment (bank, batch, record type, sequence, segment letter, blank, movement)
// belong to that shared part. The nosso número takes 13 columns here: twelve digits and the check
// digit.
constexpr auto kSegmentoP = segmento240({
    {18, 21, K::Num, "agência"},
    {22, 22, K::Num, "dígito da agência"},
    {23, 31, K::Num, "conta"},
    {32, 32, K::Num, "dígito da conta"},
    {33, 41, K::Num, "conta cobrança"},
    {42, 42, K::Num, "dígito da conta cobrança"},
    {43, 44, K::Blank, "brancos"},
    {45, 57, K::Num, "nosso número"},
    {58, 58, K::Num, "tipo de cobrança"},
    {59, 59, K::Num, "forma de cadastramento"},
    {60, 60, K::Num, "tipo de documento"},
    {61, 62, K::Blank, "brancos"},
    {63, 77, K::Alpha, "seu número"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 104, K::Zero, "agência cobradora"},
    {105, 105, K::Fixed, "dígito da agência cobradora"},
    {106, 106, K::Blank, "branco"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Alpha, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Num, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Num, "código do desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 224, K::Alpha, "protesto e baixa"},
    {225, 225, K::Fixed, "zero"},
    {226, 227, K::Num, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 240, K::Blank, "brancos"},
});

// The CEP is split over two fields, five digits and three, and the payer's registration type has a
// single column, so GerarRegistroTransacao240 cuts both before handing them over.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Num, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 133, K::Num, "CEP do pagador"},
    {134, 136, K::Num, "sufixo do CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Num, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 221, K::Zero, "bancos correspondentes"},
    {222, 240, K::Blank, "brancos"},
});

// The two messages share one field of 80 columns, so the caller must pad each to 40 or the second
// would start in the wrong place.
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
    {90, 99, K::Blank, "brancos"},
    {100, 179, K::Alpha, "mensagens 1 e 2"},
    {180, 240, K::Blank, "brancos"},
});

// LerRetorno240 reads the key and the transaction identifier from these same columns (82 to 158
// and 159 to 193), so a change of position concerns both directions.
constexpr auto kSegmentoY = segmento240({
    {18, 19, K::Fixed, "identificação do registro opcional"},
    {20, 80, K::Blank, "brancos"},
    {81, 81, K::Fixed, "tipo da chave PIX"},
    {82, 158, K::Alpha, "chave PIX"},
    {159, 193, K::Alpha, "identificador da transação PIX"},
    {194, 240, K::Blank, "brancos"},
});

// One field of 200 columns holds five messages of 40, which the caller lays out by padding each
// one.
constexpr auto kSegmentoS = segmento240({
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 218, K::Alpha, "mensagens 3 a 7"},
    {219, 240, K::Blank, "brancos"},
});

// The count covers the batch's own header and trailer besides its segments.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 240, K::Blank, "brancos"},
};

// The count of batches is a fixed value because GerarRegistroHeader240 opens a single batch, 0001.
// The count of records covers the two file records and the two batch records besides the segments.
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
    {27, 46, K::Num, "código de transmissão"},
    {47, 76, K::Alpha, "nome da empresa"},
    {77, 79, K::Num, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 116, K::Zero, "zeros"},
    {117, 391, K::Blank, "brancos"},
    {392, 394, K::Fixed, "versão da remessa"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// The nosso número has room for seven digits plus the check digit, which is why the CNAB 400 code
// works on the last seven digits only. Columns 384 and 385 hold the last digit of the account and
// its check digit; the return reader rebuilds the account from the same two columns.
constexpr CnabField kTransacao1[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Num, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 37, K::Alpha, "código de transmissão"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 69, K::Num, "nosso número"},
    {70, 70, K::Num, "dígito do nosso número"},
    {71, 76, K::Num, "data do abatimento"},
    {77, 77, K::Blank, "branco"},
    {78, 78, K::Num, "código da multa"},
    {79, 82, K::Num, "percentual de multa"},
    {83, 84, K::Zero, "moeda"},
    {85, 97, K::Zero, "valor em outra moeda"},
    {98, 101, K::Blank, "brancos"},
    {102, 107, K::Num, "data da multa"},
    {108, 108, K::Num, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Num, "banco"},
    {143, 147, K::Num, "agência cobradora"},
    {148, 149, K::AlphaRight, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução 1"},
    {159, 160, K::Num, "instrução 2"},
    {161, 173, K::Num, "juros"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Num, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Alpha, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 381, K::Blank, "brancos"},
    {382, 383, K::Fixed, "identificador do complemento"},
    {384, 384, K::Alpha, "complemento da conta"},
    {385, 385, K::Alpha, "dígito da conta"},
    {386, 391, K::Blank, "brancos"},
    {392, 393, K::Num, "dias para protesto"},
    {394, 394, K::Blank, "branco"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The limits can be given as values or as percentages. The percentage columns are filled with
// zeros, and the two value columns both receive the title's value.
constexpr CnabField kTransacao8[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de pagamento"},
    {4, 5, K::Num, "quantidade de parcelas"},
    {6, 6, K::Fixed, "tipo de valor"},
    {7, 19, K::Num, "valor máximo"},
    {20, 24, K::Zero, "percentual máximo"},
    {25, 37, K::Num, "valor mínimo"},
    {38, 42, K::Zero, "percentual mínimo"},
    {43, 43, K::Fixed, "tipo da chave PIX"},
    {44, 120, K::Alpha, "chave PIX"},
    {121, 155, K::Alpha, "identificador da transação PIX"},
    {156, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// A record carries three messages of 50 columns, so a title with more than three needs a second
// record, and six is the most that GerarRegistroTransacao400 writes.
constexpr CnabField kTransacao2[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 17, K::Blank, "brancos"},
    {18, 37, K::Num, "código de transmissão"},
    {38, 47, K::Blank, "brancos"},
    {48, 49, K::Fixed, "mensagem"},
    {50, 99, K::Alpha, "mensagem 1"},
    {100, 101, K::Fixed, "mensagem"},
    {102, 151, K::Alpha, "mensagem 2"},
    {152, 153, K::Fixed, "mensagem"},
    {154, 203, K::Alpha, "mensagem 3"},
    {204, 382, K::Blank, "brancos"},
    {383, 383, K::Fixed, "identificador do complemento"},
    {384, 384, K::Num, "complemento da conta"},
    {385, 385, K::Num, "dígito da conta"},
    {386, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Columns 2 to 7 and 395 to 400 receive the same number, since the trailer is the last record and
// its sequence equals the file's record count.
constexpr CnabField kTrailer400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 7, K::Num, "quantidade de registros"},
    {8, 20, K::Num, "valor total dos títulos"},
    {21, 394, K::Zero, "zeros"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes ------------------------------------------------------------------------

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
    {47, toRemessaAlteracaoValorNominal},
    {48, toRemessaAlterarValorMinimo},
    {49, toRemessaAlterarValorMaximo},
    {98, toRemessaNaoProtestar},
};

// Kept apart from kMovimento240 because the two layouts do not offer the same instructions: codes
// 10, 11 and 31 have a row there and none here. TipoOcorrenciaToCodRemessa writes a type without a
// row as 01.
constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {47, toRemessaAlteracaoValorNominal},
    {48, toRemessaAlterarValorMinimo},
    {49, toRemessaAlterarValorMaximo},
    {98, toRemessaNaoProtestar},
};

// Codes whose type is the same in both layouts.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {32, toRetornoIOFInvalido},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
};

// Holds the codes whose type is peculiar to this layout. None of them appears in kRetornoComum, so
// the order in which CodOcorrenciaToTipo searches the two tables does not change a result; keep it
// so when adding a code.
constexpr CodigoOcorrencia kRetorno240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
    {91, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {92, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Codes 17, 24, 25 and 26 exist in both layouts with different types: 17 is a settlement at the
// notary's office here and a settlement after write-off or without registration in CNAB 240. Codes
// 25 and 26 give the same types as 19 and 20 of the common table, so the type alone does not tell
// which code was read.
constexpr CodigoOcorrencia kRetorno400[] = {
    {17, toRetornoLiquidadoEmCartorio},
    {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {62, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// The CNAB 240 reader's own readings, before the table: the DDA codes of the
// return file's segment T.
constexpr CodigoOcorrencia kLeitura240[] = {
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};
// Segment T occurrences whose reasons (columns 209-218) are read.
constexpr int kComMotivos240[] = {3, 6, 9, 17, 26, 30};

// The code is kept as text so that its leading zero survives into the record. Both views point at
// string literals, which live as long as the program.
struct Especie {
  std::string_view especie, codigo;
};
constexpr Especie kEspecies240[] = {{"DM", "02"},  {"DS", "04"},  {"NP", "12"},  {"NR", "13"},
                                    {"RC", "17"},  {"AP", "20"},  {"BCC", "31"}, {"BDP", "32"},
                                    {"BDA", "33"}, {"CH", "97"},  {"ND", "98"}};
// Codes accepted when the title already gives a number instead of a name. The codes 31, 32 and 33
// are not among them, so those species are reached through BCC, BDP and BDA.
constexpr std::string_view kCodigosEspecie240[] = {"02", "04", "12", "13", "17", "20", "97", "98"};
// The numbering is unrelated to that of CNAB 240: DM is 01 here and 02 there, while 02 here is NP.
// A code written into a title by hand is therefore tied to one layout.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                    {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
constexpr TextoCodigo kEspeciesRetorno[] = {{1, "DM"}, {2, "NP"}, {3, "NS"}, {5, "RC"},
                                            {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};

// --- reasons ------------------------------------------------------------------------
// The rejection lists hold every code the bank gives; the CNAB 240 refusals up to
// 64 are those of the FEBRABAN table. The codes whose wording these tables do not
// hold yet read empty (the code is kept). Other codes read as no text (CNAB 240
// refusals) or as the fall-back text.

constexpr TZAZiTipoOcorrencia kTiposRecusado240[] = {toRetornoComandoRecusado, toRetornoRegistroRecusado};
constexpr TextoCodigo kMotivosRecusado240[] = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo de movimento nao permitido para carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente invalidos"},
    {7, "Agencia/conta/DV invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalido"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {14, "Identificacao da distribuicao do bloqueto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie do titulo nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data da emissao invalida"},
    {25, "Data da emissao posterior a data de entrada"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo"},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Valor a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca (nao localizado)"},
    {50, "CEP referente a um banco correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/avalista nao informado"},
    {55, "Nosso numero no banco correspondente nao informado"},
    {56, "Codigo do banco correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao da agencia cobradora/DV invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, "Data de Desconto Inválida"},
};

// The settlement types share one list of reasons, which tells how the title was paid rather than
// why it was refused.
constexpr TZAZiTipoOcorrencia kTiposLiquidado240[] = {toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
                                                      toRetornoLiquidadoPorConta, toRetornoLiquidadoSaldoRestante,
                                                      toRetornoLiquidadoSemRegistro};
constexpr TextoCodigo kMotivosLiquidado240[] = {
    {1, "01-Por saldo"},
    {2, "02-Por conta"},
    {3, "03-No próprio banco"},
    {4, "04-Compensação eletrônica"},
    {5, "05-Compensação convencional"},
    {6, "06-Arquivo magnético"},
    {7, "07-Após feriado local"},
    {8, "08-Em cartório"},
    {9, "09-Pagamento Parcial"},
};

// The group is chosen by the occurrence type because the same number means different things:
// reason 8 is "Nosso numero invalido" for a refused title and "08-Em cartório" for a settled one.
// A type in neither group gets the generic text of outrosMotivos.
constexpr GrupoMotivos kMotivos240[] = {
    {kTiposRecusado240, kMotivosRecusado240},
    {kTiposLiquidado240, kMotivosLiquidado240},
};

// Unlike the CNAB 240 lists, this one is searched without regard to the occurrence type, so a
// number has one meaning in the whole layout. A number with no row, such as 23, falls back to
// outrosMotivos.
constexpr TextoCodigo kMotivos400[] = {
    {1, "001-NOSSO NUMERO NAO NUMERICO"},
    {2, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, "003-DATA VENCIMENTO NAO NUMERICA"},
    {4, ""}, {5, ""}, {6, ""},
    {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
    {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""},
    {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""},
    {29, ""}, {30, ""}, {39, ""}, {41, ""}, {42, ""}, {43, ""}, {44, ""}, {45, ""}, {46, ""}, {47, ""},
    {48, ""}, {49, ""}, {51, ""}, {52, ""}, {53, ""}, {54, ""}, {55, ""}, {56, ""}, {57, ""}, {58, ""},
    {59, ""}, {60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}, {66, ""}, {67, ""}, {68, ""},
    {69, ""}, {70, ""}, {71, ""}, {72, ""},
    {73, "073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO"},
    {74, ""}, {75, ""}, {76, ""}, {77, ""},
    {78, "078-NAO EXISTE ABATIMENTO P/ CANCELAR"},
    {79, ""}, {80, ""}, {81, ""}, {82, ""}, {84, ""}, {85, ""}, {86, ""}, {87, ""}, {89, ""}, {90, ""},
    {91, ""}, {92, ""}, {93, ""}, {94, ""}, {95, ""}, {96, ""}, {97, ""}, {98, ""}, {99, ""}, {100, ""},
    {101, ""}, {102, ""}, {103, ""}, {104, ""}, {105, ""}, {106, ""}, {107, ""}, {108, ""}, {109, ""}, {110, ""},
    {111, ""}, {112, ""}, {113, ""}, {114, ""}, {115, ""}, {116, ""}, {117, ""}, {118, ""}, {119, ""}, {120, ""},
    {121, ""}, {122, ""}, {123, ""}, {124, ""}, {126, ""}, {127, ""}, {128, ""}, {129, ""}, {130, ""}, {131, ""},
    {132, ""}, {133, ""}, {134, ""}, {135, ""}, {136, ""}, {138, ""}, {140, ""}, {141, ""}, {142, ""}, {144, ""},
    {145, ""}, {146, ""}, {147, ""}, {148, ""}, {149, ""}, {150, ""}, {151, ""}, {152, ""}, {154, ""}, {155, ""},
    {156, ""}, {157, ""}, {158, ""}, {160, ""}, {161, ""}, {162, ""}, {163, ""}, {164, ""}, {165, ""}, {166, ""},
    {167, ""}, {168, ""}, {169, ""}, {170, ""}, {199, ""}, {200, ""}, {201, ""}, {202, ""}, {218, ""}, {219, ""},
    {220, ""}, {221, ""}, {222, ""}, {223, ""}, {224, ""}, {225, ""}, {226, ""},
    {228, "228-NUM. LOTE REMESSA NAO NUMERICO (D3R)"},
    {229, ""}, {246, ""}, {247, ""}, {248, ""}, {249, ""}, {250, ""},
    {251, "251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)"},
    {252, ""}, {253, ""}, {254, ""}, {258, ""}, {259, ""}, {260, ""},
    {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// The two-digit year is the date form of the CNAB 400 records; the CNAB 240 ones use the
// four-digit form below.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// An index past the end gives an empty line instead of an access out of range, so the message code
// can ask for fixed positions whatever the title holds.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// A text shorter than the wanted size comes back whole and unpadded, so callers that need an exact
// width wrap it in zeroFillCut. With a size of 7, "000001234567" gives "1234567" and "123" stays
// "123".
std::string direita(std::string_view v, std::size_t tamanho) {
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
// The empty case is tested because size() - 1 is unsigned and would wrap around.
std::string ultimo(std::string_view v) { return v.empty() ? std::string() : std::string(v.substr(v.size() - 1)); }
// An empty date and a date before 1 January 2000 both count as not given; 31 December 1999 is
// false and the next day is true. The CNAB 400 detail then writes zeros for the abatement or
// discount date.
bool desde2000(core::Date d) { return !d.isEmpty() && !(d < core::Date::fromCivil(2000, 1, 1)); }

// There is no default label, so a key type added later falls through to the blank at the end. Both
// callers write their PIX record only when the type is not tchNenhuma, so the blank does not reach
// a file for that value.
std::string tipoChavePix(TZAZiPIXTipoChave tipo) {
  switch (tipo) {
    case tchEmail: return "4";
    case tchCPF: return "1";
    case tchCNPJ: return "2";
    case tchCelular: return "3";
    case tchAleatoria: return "5";
    case tchNenhuma: break;
  }
  return " ";
}

}  // namespace

// These values steer both this class and its base. The bank number is written in each CNAB 240
// record and compared with the return header, the two version numbers go into the file and batch
// headers, and the account length of 11 is the width to which both return readers pad an account
// before it is compared or stored.
TZAZiBancoSantander::TZAZiBancoSantander(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 33;
  fpDigito = 7;
  fpNome = "BANCO SANTANDER";
  fpTamanhoMaximoNossoNum = 12;
  fpTamanhoCarteira = 3;
  fpTamanhoConta = 11;
  fpCodigosMoraAceitos = "123456";
  fpLayoutVersaoArquivo = 40;
  fpLayoutVersaoLote = 30;
  fpDensidadeGravacao = "0";
  fpModuloMultiplicadorInicial = 0;
  fpModuloMultiplicadorFinal = 9;
  fpModuloMultiplicadorAtual = 0;
}

// The parameter is ignored because both layouts have their header, transaction and trailer methods
// in this class.
bool TZAZiBancoSantander::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero, free field, printed fields ----------------------------------------

std::string TZAZiBancoSantander::DefineBaseDigitoNossoNumero(const TZAZiTitulo& t) {
  // CNAB 400 carries seven digits of the nosso número, and the check digit has to be based on
  // those same seven. "000001234567" becomes "1234567", exactly what GerarRegistroTransacao400
  // puts in columns 63 to 69; the two cuts must stay alike.
  if (Boleto().LayoutRemessa == c400) return zeroFillCut(direita(t.NossoNumero(), 7), 7);
  return t.NossoNumero();
}

// Building the field also changes the title. toIntOr makes "5" and "005" equal, and either becomes
// "101", while a portfolio that is already "101" falls to the default and stays.
// DefineCampoLivreCodigoBarras calls this method, so producing the bar code converts the portfolio
// too.
std::string TZAZiBancoSantander::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  // Portfolios 4, 5 and 6 are the bank's old numbers of 102, 101 and 201; the title
  // keeps the current code, which the slip and the files show from then on. The
  // titles of the list are never const objects.
  switch (toIntOr(t.Carteira(), 0)) {
    case 4: const_cast<TZAZiTitulo&>(t).setCarteira("102"); break;
    case 5: const_cast<TZAZiTitulo&>(t).setCarteira("101"); break;
    case 6: const_cast<TZAZiTitulo&>(t).setCarteira("201"); break;
    default: break;
  }
  // A nosso número of "4567" becomes "000000004567", followed by a space and the check digit. With
  // version V1 of the web service the twelve digits go alone.
  const std::string nn = zeroFillCut(t.NossoNumero(), 12);
  if (Boleto().Configuracoes().WebService.VersaoDF == "V1") return nn;
  return nn + " " + CalcularDigitoVerificador(t);
}

// The free field must come to exactly 25 digits: the fixed 9, seven of the beneficiary code,
// thirteen of the nosso número with its check digit, a zero, and three of the modality (1 + 7 + 13
// + 1 + 3). digitsOnly removes the space that MontarCampoNossoNumero puts before the check digit.
std::string TZAZiBancoSantander::DefineCampoLivreCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  return "9" + zeroFillCut(core::trimBlanks(c.CodigoCedente), 7) + zeroFillCut(digitsOnly(MontarCampoNossoNumero(t)), 13) +
         "0" + zeroFillCut(core::trimBlanks(c.Modalidade), 3);
}

// An agency 1234 with digit 5 and beneficiary code 6789012 prints as "1234-5/6789012". The parts
// are joined as configured, without padding.
std::string TZAZiBancoSantander::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// Column 41 applies to segment T and column 63 to the CNAB 400 detail. LerRetorno400 uses 63
// directly in its own read, so the two places have to agree.
int TZAZiBancoSantander::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 41 : 63; }

// --- codes ----------------------------------------------------------------------------

std::string TZAZiBancoSantander::DefineEspecieDoc(const TZAZiTitulo& t) {
  // The result is a two-digit code or an exception, so an unknown species does not reach a record.
  // "DM" gives "02" in CNAB 240 and "01" in CNAB 400.
  const std::string especie = core::trimBlanks(t.EspecieDoc);
  if (Boleto().LayoutRemessa == c240) {
    for (const Especie& e : kEspecies240)
      if (especie == e.especie) return std::string(e.codigo);
    // Names were tried first; what remains may already be a code, and then it is returned
    // unchanged.
    for (std::string_view codigo : kCodigosEspecie240)
      if (especie == codigo) return especie;
  } else {
    for (const Especie& e : kEspecies400)
      if (especie == e.especie) return std::string(e.codigo);
    // A species the table does not name goes as it is only when it is already a code.
    if (especie.size() == 2 && isAllDigits(especie)) return especie;
  }
  // Both layouts end here when neither a name nor a code matched. In CNAB 240 this happens before
  // the title takes its first sequence number, so a refused species leaves no gap in the
  // numbering.
  throw EZAZiBoleto("Espécie de documento informada incorretamente!");
}

// Two digits as CNAB 400 needs them. Segment Q has one column and takes the second character, so
// "01" becomes "1" and "99" becomes "9"; a new value has to make sense in both forms.
std::string TZAZiBancoSantander::DefineTipoInscricaoSacado(const TZAZiTitulo& t) {
  switch (t.Sacado.Pessoa) {
    case pFisica: return "01";
    case pJuridica: return "02";
    case pOutras: return "99";
    default: return "00";
  }
}

// Several kinds share a code: simple, vendor and special direct collection all go as 1, while
// bound, direct and fast simple collection with registration go as 5. The kind cannot be recovered
// from the code. The last return serves a value outside the enumeration.
std::string TZAZiBancoSantander::DefineCaracTitulo(const TZAZiTitulo& t) {
  switch (t.CaracTitulo) {
    case tcSimples: return "1";
    case tcVinculada: return "5";
    case tcCaucionada: return "3";
    case tcDescontada: return "4";
    case tcVendor: return "1";
    case tcDireta: return "5";
    case tcSimplesRapComReg: return "5";
    case tcCaucionadaRapComReg: return "6";
    case tcDiretaEspecial: return "1";
  }
  return "1";
}

// InstrucoesCnab240 uses this as the protest code when the title does not bring an accepted one.
// Any kind other than business days counts as 1.
std::string TZAZiBancoSantander::DefineTipoDiasProtesto(const TZAZiTitulo& t) {
  return t.TipoDiasProtesto() == diUteis ? "2" : "1";
}

// The layout comes from the configured LayoutRemessa and not from the file, and it decides the
// answer for codes such as 17. A code in neither table becomes toRetornoOutrasOcorrencias; the
// readers keep the raw code in CodigoLido so nothing is lost.
TZAZiTipoOcorrencia TZAZiBancoSantander::CodOcorrenciaToTipo(int codigo) {
  const auto layout = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                      : std::span<const CodigoOcorrencia>(kRetorno400);
  return tipoDoCodigo({layout, kRetornoComum}, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZAZiBancoSantander::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  // CNAB 400 is answered first because its list ignores the type, and its fall-back text is asked
  // for with a width of three, the size of that layout's reason codes.
  if (Boleto().LayoutRemessa == c400)
    return std::string(textoDoCodigo({kMotivos400}, codMotivo).value_or(outrosMotivos(codMotivo, 3)));
  const GrupoMotivos* g = grupoDoTipo(kMotivos240, tipo);
  // No list exists for this type, which differs from a type that has a list where the number is
  // absent. Code 9 (automatic write-off), for instance, has its reasons read by LerRetorno240 but
  // belongs to no group.
  if (!g) return outrosMotivos(codMotivo);
  return std::string(textoDoCodigo({g->motivos}, codMotivo).value_or(""));
}

// A type without a row becomes "01", the entry of a new title. In CNAB 240 that value also decides
// whether the segments after P are written, so an instruction type left out of kMovimento240 would
// go out as a complete entry.
std::string TZAZiBancoSantander::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kMovimento240}, tipo)
                                                                    : codigoDoTipo({kMovimento400}, tipo);
  return codigo ? doisDigitos(*codigo) : "01";
}

std::string TZAZiBancoSantander::CodEspecieDocToTipo(int codigo) {
  return std::string(textoDoCodigo({kEspeciesRetorno}, codigo).value_or(""));
}

// The agency is four digits from column 18 and the account nine from column 23, the same places
// that kSegmentoP writes them.
TZAZiBancoSantander::ColunasBeneficiario TZAZiBancoSantander::ColunasBeneficiarioSegmentoT() {
  return {18, 4, 23, 9, false};
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoSantander::GerarRegistroHeader240(int numeroRemessa) {
  // The segments of a new remittance are numbered from 1.
  fpQtdRegsLote = 0;
  fpQtdRegsCobranca = 0;
  fpVlrRegsCobranca = 0;
  // The date and registration data are taken once and used in both records, so the file header and
  // the batch header cannot disagree.
  const TZAZiCedente& c = Cedente();
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  const std::string tipo = DefineTipoInscricaoCedente();
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string data = ddmmyyyy(core::Date(Agora()));
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {banco, "0000", "0", "", tipo, documento, core::trimBlanks(c.CodigoTransmissao), "", c.Nome, fpNome, "", "1",
       data, "", n(numeroRemessa), n(fpLayoutVersaoArquivo), ""});
  // Both headers leave as a single string joined by a line break, with none at the end. The same
  // convention holds for the transaction and trailer methods below.
  r += "\r\n";
  r += buildCnabRecord(240, kHeaderLote240,
                       {banco, "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, documento, "",
                        core::trimBlanks(c.CodigoTransmissao), "", c.Nome, "", n(numeroRemessa), data, ""});
  return r;
}

// Builds the four characters of columns 221 to 224: protest code, two digits of days, and
// write-off code. Five business days with no instructions given produce "2" + "05" + "2", or
// "2052"; without protest and without Instrucao2 the result is "0002". The normalised instructions
// are also stored back in the title.
std::string TZAZiBancoSantander::InstrucoesCnab240(TZAZiTitulo& t) {
  t.Instrucao1 = core::trimBlanks(t.Instrucao1);
  t.Instrucao2 = core::trimBlanks(t.Instrucao2);
  std::string dias = "00";
  // Both a protest date and a positive number of days are required. Failing either, the protest
  // code becomes 0 and the days stay 00, whatever Instrucao1 held.
  if (!t.DataProtesto().isEmpty() && t.DiasDeProtesto() > 0) {
    static constexpr std::string_view kProtesto[] = {"0", "1", "2", "3", "9"};
    if (std::find(std::begin(kProtesto), std::end(kProtesto), t.Instrucao1) == std::end(kProtesto))
      t.Instrucao1 = DefineTipoDiasProtesto(t);
    dias = zeroFill(n(t.DiasDeProtesto()), 2, "dias para protesto");
  } else {
    t.Instrucao1 = "0";
  }
  // The two instructions are treated differently: an unknown Instrucao1 is replaced by the day
  // type above, while an unknown Instrucao2 refuses the title. An empty one counts as 2.
  if (t.Instrucao2.empty()) t.Instrucao2 = "2";
  else if (t.Instrucao2 != "1" && t.Instrucao2 != "2" && t.Instrucao2 != "3")
    throw EZAZiBoleto("Código de Baixa/Devolução informado incorretamente!");
  return t.Instrucao1 + dias + t.Instrucao2;
}

// Writes segment P for every title, and for an entry also Q, R when there is a fine, Y when the
// beneficiary has a PIX key, and S. The checks of species, account and instructions come before
// the first sequencia() call, so a title they refuse uses up no number.
std::string TZAZiBancoSantander::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const std::string especie = DefineEspecieDoc(t);
  // Agency and digit are joined and brought to five characters, which keeps the cuts at 0 to 3 and
  // at 4 inside the string.
  const std::string agencia = zeroFillCut(digitsOnly(c.Agencia()) + c.AgenciaDigito, 5);
  // An account of eleven digits passes if the surplus is zeros: "00123456789" has its first other
  // digit at index 2, which is not below 11 - 9, and goes as 123456789. "01123456789" has it at
  // index 1 and is refused, since cutting it would name another account.
  const std::string digitosConta = digitsOnly(c.Conta());
  // The field holds 9 digits: an account's leading zeros may go, its other digits may not.
  if (digitosConta.size() > 9 && digitosConta.find_first_not_of('0') < digitosConta.size() - 9)
    throw CnabFieldError("conta", 23, 31, digitosConta, "tem mais de 9 dígitos");
  // Positions 0 to 8 are later taken as the account and position 9 as its digit, so this counts on
  // Conta() giving at least nine digits.
  const std::string conta = direita(digitosConta, 9) + digitsOnly(c.ContaDigito);
  const core::Date venc = t.Vencimento();
  // Interest counts once it reaches the smallest unit of its decimals: a rate cut
  // to them that is zero goes as "no interest" (code 3), never as one cent rounded up.
  const bool comJuros = std::floor(t.ValorMoraJuros * std::pow(10.0, fpCasasDecimaisMoraJuros) + 1e-9) > 0;
  // With two decimals a rate of 0.004 scales to 0.4, floors to 0 and gives code 3, while 0.01
  // scales to 1 and keeps the title's own code. The tiny addition above keeps a product that lands
  // just under a whole unit from being floored away.
  const std::string codigoJuros = comJuros ? DefineCodigoMoraJuros(t) : "3";
  const std::string instrucoes = InstrucoesCnab240(t);
  // The write-off date counts only when it is later than the due date. Due on 1 March with
  // write-off on 31 March, the days field receives 30; otherwise it is given no value.
  const bool baixa = !t.DataBaixa.isEmpty() && t.DataBaixa > venc;
  // Every segment takes the next number of the batch, whatever the titles write.
  auto sequencia = [&] { return n(++fpQtdRegsLote); };

  // The elements of a braced list are evaluated from left to right and sequencia() appears once in
  // it, so each record takes exactly one number. The account goes into both the account and the
  // collection account fields. Species 31 sends zeros as due date, and interest code 3 leaves the
  // interest value empty even if DefineCodigoMoraJuros itself returned it.
  std::string r = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", sequencia(), "P", "", movimento, agencia.substr(0, 4), agencia.substr(4, 1),
       conta.substr(0, 9), conta.substr(9, 1), conta.substr(0, 9), conta.substr(9, 1), "",
       t.NossoNumero() + CalcularDigitoVerificador(t), DefineCaracTitulo(t),
       c.TipoCarteira == tctRegistrada ? "1" : "2", c.TipoDocumento == 2 ? "2" : "1", "",
       firstChars(t.NumeroDocumento, 15), especie == "31" ? "00000000" : ddmmyyyy(venc),
       centsText(t.ValorDocumento()), "", "0", "", especie, t.Aceite == atSim ? "A" : "N", ddmmyyyy(t.DataDocumento),
       codigoJuros, comJuros ? DefineDataMoraJuros(t, "ddmmyyyy") : "00000000",
       codigoJuros == "3" ? "" : DefineValorMoraJuros(15, t), DefineCodigoDesconto(t),
       DefineDataDesconto(t, "ddmmyyyy"), centsText(t.ValorDesconto), centsText(t.ValorIOF),
       centsText(t.ValorAbatimento), t.SeuNumero, instrucoes, "0", baixa ? n(daysBetween(venc, t.DataBaixa)) : "",
       "00", ""});
  ++fpQtdRegsCobranca;
  fpVlrRegsCobranca += t.ValorDocumento().toDouble();
  // Instructions on a title the bank already has, such as 02 for write-off, consist of segment P
  // alone. What follows describes a new title.
  if (movimento != "01") return r;

  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  // The digits "01310100" are split into "01310" and "100". The length is tested before the second
  // cut because substr throws when its start lies beyond the end of the string.
  const std::string cep = digitsOnly(s.CEP);
  r += "\r\n";
  r += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", sequencia(), "Q", "", movimento, DefineTipoInscricaoSacado(t).substr(1, 1),
       lettersAndDigits(s.CNPJCPF), core::trimBlanks(s.NomeSacado), s.Logradouro + " " + s.Numero + " " + s.Complemento,
       core::trimBlanks(s.Bairro), firstChars(cep, 5), cep.size() > 5 ? cep.substr(5, 3) : std::string(),
       core::trimBlanks(s.Cidade), s.UF, DefineTipoInscricaoAvalista(t), lettersAndDigits(a.CNPJCPF), a.NomeAvalista,
       "", ""});
  // The fine's percentage is scaled by 100, so 2.5 is written as 250. When the type of the second
  // or third discount is tdNaoConcederDesconto, its date and value are left empty even if the
  // title still holds some.
  if (t.PercentualMulta > 0) {
    const bool d2 = t.TipoDesconto2 != tdNaoConcederDesconto, d3 = t.TipoDesconto3 != tdNaoConcederDesconto;
    r += "\r\n";
    r += buildCnabRecord(
        240, kSegmentoR,
        {banco, "0001", "3", sequencia(), "R", "", movimento, TipoDescontoToString(t.TipoDesconto2),
         d2 ? ddmmyyyy(t.DataDesconto2) : "", d2 && t.ValorDesconto2.raw() > 0 ? centsText(t.ValorDesconto2) : "",
         TipoDescontoToString(t.TipoDesconto3), d3 ? ddmmyyyy(t.DataDesconto3) : "",
         d3 && t.ValorDesconto3.raw() > 0 ? centsText(t.ValorDesconto3) : "", t.MultaValorFixo ? "1" : "2",
         ddmmyyyy(t.DataMulta), n(scaleHalfEven(t.PercentualMulta, 2)), "",
         spaceFill(linha(t.Mensagem, 0), 40) + spaceFill(linha(t.Mensagem, 1), 40), ""});
  }
  // The key belongs to the beneficiary and the transaction identifier to the title, so the
  // condition looks at the beneficiary and applies alike to all entries of the file.
  if (c.PIX.TipoChavePIX != tchNenhuma) {
    r += "\r\n";
    r += buildCnabRecord(240, kSegmentoY,
                         {banco, "0001", "3", sequencia(), "Y", "", movimento, "03", "",
                          tipoChavePix(c.PIX.TipoChavePIX), c.PIX.Chave, t.QrCode.txId, ""});
  }
  // Messages 3 to 7 sit at indexes 2 to 6. Each is padded to 40 columns, missing ones included, so
  // a message keeps its place whatever the length of those before it; five of them fill the 200
  // columns exactly.
  std::string mensagens;
  if (t.Mensagem.size() > 2)
    for (std::size_t i = 2; i < 7; ++i) mensagens += spaceFill(linha(t.Mensagem, i), 40);
  // Segment S goes out for an entry even without messages, so an entry writes at least three
  // segments: P, Q and S.
  r += "\r\n";
  r += buildCnabRecord(240, kSegmentoS, {banco, "0001", "3", sequencia(), "S", "", movimento, "2", mensagens, ""});
  return r;
}

std::string TZAZiBancoSantander::GerarRegistroTrailler240(TCnabRemessa&) {
  const std::string banco = zeroFill(n(fpNumero), 3, "banco");
  // The count is copied before the members are cleared, because both trailers below need it.
  const int registros = fpQtdRegsLote;
  fpQtdRegsLote = 0;
  fpQtdRegsCobranca = 0;
  fpVlrRegsCobranca = 0;
  // Two entries with neither fine nor PIX make six segments. The batch trailer then says 8, adding
  // the batch header and itself, and the file trailer says 10, adding the file header and itself
  // as well.
  std::string r = buildCnabRecord(240, kTrailerLote240, {banco, "0001", "5", "", n(registros + 2), ""});
  r += "\r\n";
  r += buildCnabRecord(240, kTrailerArquivo240, {banco, "9999", "9", "", "000001", n(registros + 4), ""});
  return r;
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoSantander::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  // The trailer writes this total, so it has to restart with each file or the values of the
  // previous one would be added in.
  FvTotalTitulos = 0;
  const TZAZiCedente& c = Cedente();
  // The header's sequence is the constant 000001, while the later records use aRemessa.Linhas() +
  // 1. The two agree only if aRemessa is empty when this method is called.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", core::trimBlanks(c.CodigoTransmissao), c.Nome, "033", "SANTANDER",
       ddmmyy(core::Date(Agora())), "", "", "000", "000001"})));
}

// Returns the days between due date and protest date and makes sure the title carries instruction
// 06. Due on the 10th with protest on the 15th gives "05"; a protest date that is missing, or not
// after the due date, gives "00" and leaves the instructions alone.
std::string TZAZiBancoSantander::InstrucoesCnab400(TZAZiTitulo& t) {
  const core::Date venc = t.Vencimento();
  if (t.DataProtesto().isEmpty() || !(t.DataProtesto() > venc)) return "00";
  const std::string i1 = core::trimBlanks(t.Instrucao1), i2 = core::trimBlanks(t.Instrucao2);
  // The conditional yields a reference to one of the title's two fields, and the assignment goes
  // into that field: the first if it is empty, otherwise the second, whose former content is
  // replaced. If either already says 06, nothing changes.
  if (i1 != "06" && i2 != "06") (i1.empty() ? t.Instrucao1 : t.Instrucao2) = "06";
  return zeroFill(n(daysBetween(venc, t.DataProtesto())), 2, "dias para protesto");
}

// Adds between two and four records for a title: the detail, an optional PIX record, and one or
// two message records. The records go straight into aRemessa, and their numbers depend on how many
// it already holds.
void TZAZiBancoSantander::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  FvTotalTitulos += t.ValorDocumento().toDouble();
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const std::string especie = DefineEspecieDoc(t);
  // This has to run before the detail is built, because it may put 06 into the instruction fields
  // that the detail writes.
  const std::string diasProtesto = InstrucoesCnab400(t);
  const std::string transmissao = core::trimBlanks(c.CodigoTransmissao);

  // The portfolio code from the portfolio and who issues the slips.
  const std::string carteira = t.Carteira();
  // The starting value is the portfolio's first digit, used when no rule below matches. The rules
  // agree with MontarCampoNossoNumero, where 4, 5 and 6 stand for 102, 101 and 201, so a portfolio
  // gives the same code before and after that conversion unless the bank issues the slips.
  std::string codigoCarteira = carteira.empty() ? "0" : carteira.substr(0, 1);
  // This test comes first since it narrows the next one: portfolio 101 is code 1 when the bank
  // issues the slips and code 5 otherwise.
  if (c.ResponEmissao == tbBancoEmite && (carteira == "101" || carteira == "005")) codigoCarteira = "1";
  else if (carteira == "101" || carteira == "005") codigoCarteira = "5";
  else if (carteira == "201" || carteira == "006") codigoCarteira = "6";
  else if (carteira == "102" || carteira == "004") codigoCarteira = "4";
  // A portfolio that starts with something other than a digit ends as 0, so the numeric column
  // always receives a number.
  codigoCarteira = n(toIntOr(codigoCarteira, 0));

  const bool multa = t.PercentualMulta > 0;
  // The same seven digits as DefineBaseDigitoNossoNumero, so that the check digit in the next
  // column belongs to them.
  const std::string nn = zeroFillCut(direita(t.NossoNumero(), 7), 7);
  // The number is read from the count of lines and not advanced, so a record must be added before
  // the next one is built. Two records built first and added later would share a number.
  auto sequencia = [&] { return n(aRemessa.Linhas() + 1); };
  auto adicionar = [&](std::string registro) { aRemessa.Add(toUpperAscii(std::move(registro))); };
  // The transmission code is filled with zeros on the right up to 20: "123456" is followed by
  // fourteen of them. The size is compared first because 20 minus a larger unsigned size would
  // wrap into a huge count. The collecting agency is written for portfolio code 5 alone.
  adicionar(buildCnabRecord(
      400, kTransacao1,
      {"1", c.TipoInscricao == pJuridica ? "02" : "01", lettersAndDigits(c.CNPJCPF()),
       transmissao + std::string(transmissao.size() < 20 ? 20 - transmissao.size() : 0, '0'), t.SeuNumero, nn,
       CalcularDigitoVerificador(t), desde2000(t.DataAbatimento) ? ddmmyy(t.DataAbatimento) : "000000", "",
       multa ? "4" : "0", n(scaleHalfEven(t.PercentualMulta, 2)), "", "", "",
       t.DataMulta.isEmpty() ? "000000" : ddmmyy(t.DataMulta), codigoCarteira,
       TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, ddmmyy(t.Vencimento()),
       centsText(t.ValorDocumento()), "033", codigoCarteira == "5" ? digitsOnly(c.Agencia()) + c.AgenciaDigito : "",
       especie, "N", ddmmyy(t.DataDocumento), core::trimBlanks(t.Instrucao1), core::trimBlanks(t.Instrucao2),
       n(scaleHalfEven(t.ValorMoraJuros, 2)), desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000",
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), DefineTipoInscricaoSacado(t),
       lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro, digitsOnly(s.CEP),
       s.Cidade, s.UF, "", " I", ultimo(c.Conta()), firstChars(c.ContaDigito, 1), "", diasProtesto, "",
       sequencia()}));

  // The PIX record follows its detail directly and precedes the messages. It gives the title's
  // value as both the maximum and the minimum.
  if (c.PIX.TipoChavePIX != tchNenhuma) {
    std::string pagamento;
    // Three of the payment kinds have a code in this record. The fourth is refused with an
    // exception, since any code written for it would tell the bank something else.
    switch (t.TipoPagamento) {
      case tpAceita_Qualquer_Valor: pagamento = "01"; break;
      case tpAceita_Valores_entre_Minimo_Maximo: pagamento = "02"; break;
      case tpNao_Aceita_Valor_Divergente: pagamento = "03"; break;
      case tpSomente_Valor_Minimo:
        throw EZAZiBoleto(
            "BANCO SANTANDER não tem código de tipo de pagamento (TipoPagamento) do registro PIX para "
            "tpSomente_Valor_Minimo");
    }
    // The PIX key and the transaction identifier are case-sensitive: in capitals they
    // would name another key or charge.
    aRemessa.Add(buildCnabRecord(
        400, kTransacao8,
        {"8", pagamento, n(t.QtdeParcelas), "2", centsText(t.ValorDocumento()), "", centsText(t.ValorDocumento()),
         "", tipoChavePix(c.PIX.TipoChavePIX), c.PIX.Chave, t.QrCode.txId, "", sequencia()}));
  }

  // These columns are numeric, so an empty account or digit becomes "0" here, whereas the detail
  // passes the same data on as text.
  const std::string conta = zeroFillCut(ultimo(c.Conta()), 1), digito = zeroFillCut(c.ContaDigito, 1);
  // Writes one record with three messages in a row, starting at the given index. Accents are
  // removed first because adicionar's capitals cover ASCII letters: "é" becomes "e" and then "E".
  auto mensagens = [&](std::size_t primeira) {
    adicionar(buildCnabRecord(
        400, kTransacao2,
        {"2", "", transmissao, "", "01", removeAccents(linha(t.Mensagem, primeira)), "02",
         removeAccents(linha(t.Mensagem, primeira + 1)), "02", removeAccents(linha(t.Mensagem, primeira + 2)), "",
         "I", conta, digito, "", sequencia()}));
  };
  // The first message record is written even when the title has no messages. The second appears
  // when at least one of the messages 4 to 6 has text; later messages are not written.
  mensagens(0);
  if (!(linha(t.Mensagem, 3) + linha(t.Mensagem, 4) + linha(t.Mensagem, 5)).empty()) mensagens(3);
}

void TZAZiBancoSantander::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // The trailer counts itself. With a header, one detail and one message record in the list, this
  // is 4, used both as record count and as sequence.
  const std::string registros = n(aRemessa.Linhas() + 1);
  // The total is turned into cents on writing, so 150.25 goes as 15025. It was summed by
  // GerarRegistroTransacao400 since the last header.
  aRemessa.Add(buildCnabRecord(400, kTrailer400, {"9", registros, n(scaleHalfEven(FvTotalTitulos, 2)), "", registros}));
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBancoSantander::SegmentosRetorno240() { return "TUY"; }
// These are the types that LerRetorno400 has branches for. To read another one, add it here and
// give it a branch there.
std::string_view TZAZiBancoSantander::TiposRegistroRetorno400(const TLinhasRetorno&) { return "12"; }
// The CNAB 400 trailer counts the file's records in columns 2 to 7.
std::span<const TZAZiBancoClass::TotalTrailer400> TZAZiBancoSantander::TotaisTrailer400() {
  static constexpr TotalTrailer400 kTotais[] = {
      {2, 6, TotalTrailer400::Conta::Registros, "quantidade de registros do arquivo"}};
  return kTotais;
}

// An empty file returns before anything is touched. Otherwise the bank number and the beneficiary
// are checked before any field of the beneficiary, the file data or the titles is assigned.
void TZAZiBancoSantander::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (toIntOr(header.copy(1, 3), -1) != fpNumero)
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do banco\r\n" + fpNome);
  const std::string codigo(header.copy(53, 9));
  const std::string nome(header.field(73, 30));
  const std::string agencia(header.copy(33, 4));
  const std::string agenciaDigito(header.copy(37, 1));
  // Nine digits are padded to the class's account length, so "123456789" becomes "00123456789".
  // LerRetorno400 arrives at the same form, which lets both use the same validation.
  const std::string conta = zeroFillCut(digitsOnly(header.copy(38, 9)), fpTamanhoConta);
  const std::string contaDigito(header.copy(47, 1));
  const bool fisica = header.at(17) == '1';
  // The registration field ends at column 32 and is aligned to the right. A CPF is therefore its
  // last 11 columns, from 22, and a CNPJ its last 14, from 19.
  const std::string documento(fisica ? header.field(22, 11) : header.field(19, 14));
  ValidarDadosRetorno(agencia, conta, documento, false, agenciaDigito, contaDigito);
  // The file's beneficiary replaces the configured one only when asked to.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.CodigoCedente = codigo;
    cedente.setCNPJCPF(documento);
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.TipoInscricao = fisica ? pFisica : pJuridica;
  }
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));

  // The width is 13 when the complete nosso número, check digit included, is wanted, and 12
  // otherwise. The object has a name so that it lives until the end of the method, while the
  // segments are read; an unnamed temporary would be gone at the end of this statement.
  const LarguraNossoNumero largura(*this, boleto.LerNossoNumeroCompleto ? 13 : 12);
  // LerSegmentos240 walks the lines and calls one of these handlers for each segment. T brings the
  // title's identity, U its amounts and dates, and the remaining handler takes PIX data. The
  // lambdas capture by reference, which is sound because the walk ends before the method returns.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.setNossoNumero(DefineNossoNumeroRetorno(l));
        t.NumeroDocumento = l.copy(55, 15);
        t.SeuNumero = l.copy(101, 25);
        t.setCarteira(l.copy(54, 1));
        t.setVencimento(l.data(70, 8, "vencimento"));
        t.setValorDocumento(l.valor(78, 15, "valor do título"));
        t.ValorDespesaCobranca = l.valor(194, 15, "tarifa de cobrança");
        // The payer's registration field ends at column 143, so an 11-digit CPF starts at 133
        // while a CNPJ is read from the field's start at 129.
        if (l.at(128) == '1') {
          t.Sacado.Pessoa = pFisica;
          t.Sacado.CNPJCPF = l.field(133, 11);
        } else {
          t.Sacado.Pessoa = pJuridica;
          t.Sacado.CNPJCPF = l.field(129, 15);
        }
        t.Sacado.NomeSacado = l.field(144, 40);
        const int ocorrencia = static_cast<int>(l.inteiro(16, 2, "código de ocorrência"));
        // The reader's own table is asked first, so 51 to 53 are recognised as DDA answers here
        // although CodOcorrenciaToTipo knows 35 to 37 for this layout.
        t.OcorrenciaOriginal.Tipo = tipoDoCodigo({kLeitura240}, ocorrencia).value_or(CodOcorrenciaToTipo(ocorrencia));
        // The raw code is kept because different codes can share a type: 22 and 24 both mean that
        // the title was withdrawn from the notary's office.
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        // The field holds five reasons of two digits each, from column 209 to 218. For occurrences
        // outside the list these columns are not interpreted as reasons.
        if (std::find(std::begin(kComMotivos240), std::end(kComMotivos240), ocorrencia) != std::end(kComMotivos240))
          LerMotivosRetorno(l, t, {209, 5, 2, MotivoIgnorado::SemNumero});
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        LerValoresRetorno(l, t, kValoresSegmentoU);
        t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        t.DataCredito = l.data(146, 8, "data do crédito");
      },
      .outro = [&](const CnabLine& l, char segmento, TZAZiTitulo* atual) {
        // Segment Y comes in several kinds, told apart by columns 18 and 19, and 03 is the PIX
        // one. The pointer is tested because such a segment may come when no title is open to
        // receive it.
        if (segmento == 'Y' && atual && l.copy(18, 2) == "03") {
          GerarPixRetorno(*atual, l.copy(82, 77), l.copy(159, 35));
        }
      }});
}

void TZAZiBancoSantander::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // Two bank numbers are accepted in this layout, whereas LerRetorno240 takes fpNumero alone.
  const std::int64_t banco = toIntOr(header.copy(77, 3), -1);
  if (banco != 33 && banco != 353)
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  const std::string nome(header.field(47, 30));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  boleto.DataCreditoLanc = boleto.DataArquivo;
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(392, 3, "número do arquivo"));
  const std::string codigo(header.copy(109, 9));

  // The beneficiary of a detail: agency, account (with its last digit in column
  // 384) and account digit.
  auto contaDe = [&](const CnabLine& l) {
    // The detail splits the account: eight digits from column 22 and the ninth in column 384.
    // "12345678" and "9" are joined and padded to "00123456789".
    return zeroFillCut(digitsOnly(core::trimBlanks(std::string(l.copy(22, 8)))) + std::string(l.copy(384, 1)),
                       fpTamanhoConta);
  };
  // Document, agency and account are taken from the first detail and not from the header. In a
  // file without details they stay empty, the person stays pJuridica, and the validation below is
  // called with those empty values.
  std::string documento;
  TZAZiPessoa pessoa = pJuridica;
  std::string agencia, conta, contaDigito;
  // The first detail, known by its type (a PIX record may stand before it).
  const auto detalhe = std::find_if(aRetorno.begin() + 1, aRetorno.end(),
                                    [](const CnabLine& l) { return l.at(1) == '1'; });
  if (detalhe != aRetorno.end()) {
    const CnabLine& primeiro = *detalhe;
    agencia = primeiro.field(18, 4);
    conta = contaDe(primeiro);
    contaDigito = primeiro.copy(385, 1);
    // The document field has 14 columns and ends at 17, so a CPF is its last 11, starting at 7.
    if (toIntOr(primeiro.copy(2, 2), 0) == 1) {
      pessoa = pFisica;
      documento = primeiro.copy(7, 11);
    } else {
      documento = primeiro.copy(4, 14);
    }
  }
  // Runs before the configured beneficiary can be replaced, so the comparison is made with the
  // data the program was set up with. No agency digit is passed because none is taken from the
  // detail.
  ValidarDadosRetorno(agencia, conta, documento, false, {}, contaDigito);
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.CodigoCedente = codigo;
    cedente.setCNPJCPF(documento);
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.TipoInscricao = pessoa;
  }

  // The width is 12 whatever LerNossoNumeroCompleto says; in this layout that option changes how
  // many digits are read from the detail instead.
  const LarguraNossoNumero largura(*this, 12);
  TListadeBoletos& lista = boleto.ListadeBoletos();
  lista.Clear();
  // A line creates at most one title, so the number of lines is an upper bound for the list.
  lista.Reserve(aRetorno.size());
  // The title of the latest type 1 record, or null before the first one. The PIX records that
  // follow a detail are attached through it.
  TZAZiTitulo* atual = nullptr;
  // Records are known by their type; the file's structure was checked whole before.
  LerLinhas(aRetorno, [&](const CnabLine& l, std::size_t) {
    const char tipo = l.at(1);
    if (tipo == '2') {
      // A PIX record found before any detail is passed over, since there is no title it could
      // belong to. The key has 77 columns and the identifier 35, the same widths as in the
      // remittance.
      if (atual) GerarPixRetorno(*atual, l.copy(3, 77), l.copy(80, 35));
      return;
    }
    // The remaining types, such as the header and the trailer, create no title.
    if (tipo != '1') return;
    // Every detail names its beneficiary's agency and account.
    ValidarDadosRetorno(std::string(l.field(18, 4)), contaDe(l), {}, false, {}, std::string(l.copy(385, 1)));
    atual = &boleto.CriarTituloNaLista();
    TZAZiTitulo& t = *atual;
    t.SeuNumero = l.copy(38, 25);
    // Column 70 holds the check digit, so reading eight digits from 63 includes it and reading
    // seven leaves it out.
    t.setNossoNumero(l.digitos(63, boleto.LerNossoNumeroCompleto ? 8 : 7, "nosso número"));
    t.setCarteira(l.copy(108, 1));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
    t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
    t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
    t.NumeroDocumento = l.copy(117, 10);
    // Reasons are looked at only when the number in columns 135 and 136 is above zero. They are
    // three groups of three digits at 137, 140 and 143, and blank groups are skipped: "007   228"
    // yields the two reasons 007 and 228.
    if (toIntOr(l.copy(135, 2), 0) > 0)
      for (std::size_t col = 137; col <= 143; col += 3) {
        const std::string motivo(l.copy(col, 3));
        if (motivo == "   " || motivo.empty()) continue;
        // Code and description are added together so that both lists keep the same length and an
        // index in one finds its partner in the other. A reason that is not a number is stored as
        // read and looked up as 0.
        t.MotivoRejeicaoComando.push_back(motivo);
        t.DescricaoMotivoRejeicaoComando.push_back(
            CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(toIntOr(motivo, 0))));
      }
    t.setVencimento(l.data(147, 6, "vencimento"));
    t.setValorDocumento(l.valor(153, 13, "valor do título"));
    // The return gives the species as a number; the title keeps the name, which is what
    // DefineEspecieDoc looks up first.
    t.EspecieDoc = CodEspecieDocToTipo(static_cast<int>(toIntOr(l.copy(174, 2), 0)));
    t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
    t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
    // Interest comes in two separate fields, and the title keeps their sum: 1.50 and 0.25 give
    // 1.75.
    t.ValorMoraJuros = (l.valor(202, 13, "juros de mora") + l.valor(267, 13, "juros de mora")).toDouble();
    t.ValorIOF = l.valor(215, 13, "valor do IOF");
    t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
    t.ValorDesconto = l.valor(241, 13, "valor do desconto");
    t.ValorRecebido = l.valor(254, 13, "valor recebido");
    t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
    // Anything other than N, a blank included, counts as accepted.
    t.Aceite = l.at(294) == 'N' ? atNao : atSim;
    // A record without a credit date leaves the title's field as it was, instead of storing an
    // empty date.
    if (!l.data(296, 6, "data do crédito").isEmpty()) t.DataCredito = l.data(296, 6, "data do crédito");
    t.Sacado.NomeSacado = l.copy(302, 36);
  });
}

}  // namespace orvane::finance::bankslips

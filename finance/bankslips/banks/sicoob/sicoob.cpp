/*
 * Writes CNAB 240 and CNAB 400 remittances for bank 756, reads both kinds of return, and derives
 * the check digit, free field and printed fields of a title. A remittance record pairs a table of
 * columns with a list of values in the same order, so the two must change together. In CNAB 240
 * the file header clears a record counter and a total in cents, titles advance both and the
 * trailer turns them into its counts, so the calls must run in that order. Return readers check
 * the file against the configured beneficiary or, with LeCedenteRetorno, fill the beneficiary from
 * it, then hand lambdas to a shared walker that passes them the records. The layout version kept
 * in the object also decides how wide the nosso numero is, and it is swapped for a moment while a
 * return's number is stored.
 */
#include "finance/bankslips/banks/sicoob/sicoob.h"

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Sicoob: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Fixed, "tipo de inscrição do beneficiário"},
    {19, 32, K::Num, "inscrição do beneficiário"},
    {33, 52, K::Alpha, "convênio"},
    {53, 53, K::Fixed, "zero"},
    {54, 57, K::Num, "agência"},
    {58, 58, K::Alpha, "dígito da agência"},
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
    {167, 171, K::Zero, "densidade de gravação"},
    {172, 240, K::Blank, "brancos"},
};

// The document takes 15 columns here (19 to 33) against 14 in the file header, so what follows
// sits one column further right: the agency starts at 55 instead of 54 and the account at 60
// instead of 59. Column 73, where the joint agency and account digit would fall, is blank in this
// record.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Blank, "brancos"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Fixed, "tipo de inscrição do beneficiário"},
    {19, 33, K::Num, "inscrição do beneficiário"},
    {34, 53, K::Blank, "brancos"},
    {54, 54, K::Fixed, "zero"},
    {55, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::Alpha, "dígito da conta"},
    {73, 73, K::Blank, "branco"},
    {74, 103, K::Alpha, "nome do beneficiário"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Zero, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The list starts at column 18 because the seven values before it (bank, batch, record type,
// sequence, segment letter, a blank and the movement) are put in front by the segmento lambda of
// GerarRegistroTransacao240. Columns of kind Blank and Zero still take a place in the caller's
// list, given there as empty text.
constexpr auto kSegmentoP = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "zero"},
    {19, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 47, K::Num, "nosso número"},
    {48, 49, K::Num, "parcela"},
    {50, 51, K::Num, "modalidade"},
    {52, 52, K::Fixed, "tipo de formulário"},
    {53, 57, K::Blank, "brancos"},
    {58, 58, K::Num, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Blank, "branco"},
    {61, 61, K::Fixed, "emissão do boleto"},
    {62, 62, K::Fixed, "distribuição do boleto"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Blank, "branco"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Fixed, "aceite"},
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
    {221, 221, K::Num, "código para protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Fixed, "código para baixa"},
    {225, 227, K::Blank, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Num, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The guarantor's kind in column 154 is Alpha, unlike the payer's in 18, because its value can be
// a space: that is what a guarantor with a document and Pessoa pNenhum gets.
constexpr auto kSegmentoQ = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Alpha, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 199, K::Alpha, "nome do avalista"},
    {200, 209, K::Blank, "brancos"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Holds the second discount and the fine; the first discount travels in segment P and the third
// one's columns are zeros.
constexpr auto kSegmentoR = segmento240(K::Fixed, {
    {18, 18, K::Num, "código do desconto 2"},
    {19, 26, K::Num, "data do desconto 2"},
    {27, 41, K::Num, "valor do desconto 2"},
    {42, 42, K::Zero, "código do desconto 3"},
    {43, 50, K::Zero, "data do desconto 3"},
    {51, 65, K::Zero, "valor do desconto 3"},
    {66, 66, K::Fixed, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 199, K::Blank, "brancos"},
    {200, 207, K::Num, "data limite de pagamento"},
    {208, 210, K::Zero, "banco do débito"},
    {211, 215, K::Zero, "agência do débito"},
    {216, 216, K::Blank, "branco"},
    {217, 228, K::Zero, "conta do débito"},
    {229, 230, K::Blank, "brancos"},
    {231, 231, K::Zero, "aviso de débito"},
    {232, 240, K::Blank, "brancos"},
});

// Five messages of 40 columns give room for 200 characters of the title's text; what goes beyond
// that is not written.
constexpr auto kSegmentoS = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 58, K::Alpha, "mensagem 1"},
    {59, 98, K::Alpha, "mensagem 2"},
    {99, 138, K::Alpha, "mensagem 3"},
    {139, 178, K::Alpha, "mensagem 4"},
    {179, 218, K::Alpha, "mensagem 5"},
    {219, 240, K::Blank, "brancos"},
});

// Titles and their value are reported under simple collection alone, and the columns of the other
// portfolios are zeros.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "títulos da cobrança simples"},
    {30, 46, K::Num, "valor da cobrança simples"},
    {47, 52, K::Zero, "títulos da cobrança vinculada"},
    {53, 69, K::Zero, "valor da cobrança vinculada"},
    {70, 115, K::Zero, "outras carteiras"},
    {116, 240, K::Blank, "brancos"},
};

// The number of batches is a fixed value because the generator writes one batch, 0001, per file.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Fixed, "banco"},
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
    {12, 19, K::Alpha, "serviço"},
    {20, 26, K::Blank, "brancos"},
    {27, 30, K::AlphaRight, "agência"},
    {31, 31, K::Alpha, "dígito da agência"},
    {32, 40, K::Num, "código do beneficiário"},
    {41, 46, K::Blank, "brancos"},
    {47, 76, K::AlphaRight, "nome do beneficiário"},
    {77, 94, K::Alpha, "banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 107, K::Num, "número da remessa"},
    {108, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// The account has 8 columns here against 12 in CNAB 240, so the caller keeps its last eight
// digits. The nosso numero has 12 columns and ends with its check digit: a seven-digit number and
// its digit fill 67 to 74, and LerRetorno400 reads the number from 67.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de inscrição do beneficiário"},
    {4, 17, K::AlphaRight, "inscrição do beneficiário"},
    {18, 21, K::Num, "agência"},
    {22, 22, K::Alpha, "dígito da agência"},
    {23, 30, K::Num, "conta"},
    {31, 31, K::Alpha, "dígito da conta"},
    {32, 37, K::Zero, "convênio"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 74, K::Num, "nosso número"},
    {75, 76, K::Num, "parcela"},
    {77, 78, K::Zero, "grupo de valor"},
    {79, 85, K::Blank, "brancos"},
    {86, 88, K::Zero, "zeros"},
    {89, 89, K::Zero, "zero"},
    {90, 94, K::Zero, "zeros"},
    {95, 95, K::Zero, "zero"},
    {96, 101, K::Zero, "zeros"},
    {102, 105, K::Blank, "brancos"},
    {106, 106, K::Fixed, "emissão do boleto"},
    {107, 108, K::Num, "modalidade"},
    {109, 110, K::Num, "movimento"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
    {143, 146, K::Num, "agência"},
    {147, 147, K::Alpha, "dígito da agência"},
    {148, 149, K::Alpha, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução 1"},
    {159, 160, K::Num, "instrução 2"},
    {161, 166, K::Num, "juros"},
    {167, 172, K::Num, "multa"},
    {173, 173, K::Fixed, "distribuição do boleto"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 193, K::Fixed, "moeda"},
    {194, 218, K::Zero, "zeros"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 311, K::Alpha, "endereço do pagador"},
    {312, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 391, K::Alpha, "mensagem"},
    {392, 393, K::Num, "dias para protesto"},
    {394, 394, K::Blank, "branco"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes ------------------------------------------------------------------------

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
    {14, toRemessaAlterarMulta},
    {15, toRemessaDispensarMulta},
    {19, toRemessaAlterarPrazoLimiteRecebimento},
    {20, toRemessaDispensarPrazoLimiteRecebimento},
    {23, toRemessaAlterarDadosPagador},
    {31, toRemessaOutrasOcorrencias},
    {31, toRemessaAlterarOutrosDados},
    {45, toRemessaNegativacaoSemProtesto},
};

// The numbers do not carry over from the CNAB 240 table: 12 changes the interest there and the
// payer's data here, and 8 cancels a discount there and changes the control number here. Two types
// can share 31 because the lookup goes from type to code.
constexpr CodigoOcorrencia kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarDadosPagador},
    {31, toRemessaOutrasOcorrencias},
    {31, toRemessaAlterarOutrosDados},
    {34, toRemessaBaixaporPagtoDiretoCedente},
};

// One table serves both return layouts. Several codes may lead to one type, as 40, 42 and 43 do,
// so the type cannot be turned back into the code; the readers keep the original text in
// CodigoLido. The type also picks the reason table in kMotivos, so changing a row here can change
// how that record's reasons read.
constexpr CodigoOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {50, toRetornoTituloPagoEmCheque},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
    {55, toRetornoConfirmacaoPedidoDispensaMulta},
    {56, toRetornoConfirmacaoPedidoCobrancaMulta},
    {60, toRetornoJurosDispensados},
    {80, toRetornoConfirmacaoRecebPedidoNegativacao},
    {98, toRetornoProtestado},
    {99, toRetornoRegistroRecusado},
};

// Pairs the species text of a title with the bank's code. The generators compare the text for
// exact equality, so case matters.
struct Especie {
  std::string_view especie, codigo;
};
// A species missing here goes out as 99, set in GerarRegistroTransacao240.
constexpr Especie kEspecies240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};
// The codes differ from the CNAB 240 ones: DS is 04 there and 12 here, ND is 19 there and 11 here.
// A species missing here makes GerarRegistroTransacao400 throw unless it is already a two-digit
// code.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                    {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// --- reasons ------------------------------------------------------------------------
// Every code of the rejection list of the FEBRABAN CNAB 240 standard (90 has no
// row: code 89's text names it; A1 to A9 are 101 to 109, B1 to B5 201 to 205),
// with the standard's wording as the other CNAB 240 banks carry it; codes outside
// the list read as "outros motivos".

constexpr TZAZiTipoOcorrencia kTiposRejeicao[] = {toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada,
                                                  toRetornoRegistroConfirmado, toRetornoRegistroRecusado};
// Row 0 matters for segment W, whose reason is described even when it is zero; segment T skips
// zeros before the lookup.
constexpr TextoCodigo kMotivosRejeicao[] = {
    {0, "Outros Motivos"},
    {1, "Código do Banco Inválido"},
    {2, "Código do Registro Detalhe Inválido"},
    {3, "Código do Segmento Inválido"},
    {4, "Código de Movimento Não Permitido para Carteira"},
    {5, "Código de Movimento Inválido"},
    {6, "Tipo/Número de Inscrição do Cedente Inválidos"},
    {7, "Agência/Conta/DV Inválido"},
    {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"},
    {10, "Carteira Inválida"},
    {11, "Forma de Cadastramento do Título Inválido"},
    {12, "Tipo de Documento Inválido"},
    {13, "Identificação da Emissão do Bloqueto Inválida"},
    {14, "Identificação da Distribuição do Bloqueto Inválida"},
    {15, "Características da Cobrança Incompatíveis"},
    {16, "Data de Vencimento Inválida"},
    {17, "Data de Vencimento Anterior a Data de Emissão"},
    {18, "Vencimento Fora do Prazo de Operação"},
    {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, "Valor do Título Inválido"},
    {21, "Espécie do Título Inválida"},
    {22, "Espécie do Título Não Permitida para a Carteira"},
    {23, "Aceite Inválido"},
    {24, "Data da Emissão Inválida"},
    {25, "Data da Emissão Posterior a Data de Entrada"},
    {26, "Código de Juros de Mora Inválido"},
    {27, "Valor/Taxa de Juros de Mora Inválido"},
    {28, "Código do Desconto Inválido"},
    {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "Desconto a Conceder Não Confere"},
    {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "Valor do IOF Inválido"},
    {33, "Valor do Abatimento Inválido"},
    {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "Valor a Conceder Não Confere"},
    {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "ódigo para Protesto Inválido"},  // the bank's list has it without its first letter
    {38, "Prazo para Protesto Inválido"},
    {39, "Pedido de Protesto Não Permitido para o Título"},
    {40, "Título com Ordem de Protesto Emitida"},
    {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "Código para Baixa/Devolução Inválido"},
    {43, "Prazo para Baixa/Devolução Inválido"},
    {44, "Código da Moeda Inválido"},
    {45, "Nome do Sacado Não Informado"},
    {46, "Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, "Endereço do Sacado Não Informado"},
    {48, "CEP Inválido"},
    {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "CEP Referente a um Banco Correspondente"},
    {51, "CEP incompatível com a Unidade da Federação"},
    {52, "Unidade da Federação Inválida"},
    {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "Sacador/Avalista Não Informado"},
    {55, "Nosso número no Banco Correspondente Não Informado"},
    {56, "Código do Banco Correspondente Não Informado"},
    {57, "Código da Multa Inválido"},
    {58, "Data da Multa Inválida"},
    {59, "Valor/Percentual da Multa Inválido"},
    {60, "Movimento para Título Não Cadastrado"},
    {61, "Alteração da Agência Cobradora/DV Inválida"},
    {62, "Tipo de Impressão Inválido"},
    {63, "Entrada para Título já Cadastrado"},
    {64, "Número da Linha Inválido"},
    {65, "Código do Banco para Débito Inválido"},
    {66, "Agência/Conta/DV para Débito Inválido"},
    {67, "Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
    {68, "Débito Automático Agendado"},
    {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
    {71, "Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
    {72, "Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
    {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, "Débito Não Agendado - Data Vencimento Inválida"},
    {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, "Data Juros de Mora Inválido"},
    {80, "Data do Desconto Inválida"},
    {81, "Tentativas de Débito Esgotadas - Baixado"},
    {82, "Tentativas de Débito Esgotadas - Pendente"},
    {83, "Limite Excedido"},
    {84, "Número Autorização Inexistente"},
    {85, "Título com Pagamento Vinculado"},
    {86, "Seu Número Inválido"},
    {87, "e-mail/SMS enviado"},
    {88, "e-mail Lido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa "
         "postal cheia"},
    {91, "e-mail/número do celular do sacado não informado"},
    {92, "Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {93, "Código para emissão de bloqueto não permite envio de e-mail"},
    {94, "Código da Carteira inválido para envio e-mail"},
    {95, "Contrato não permite o envio de e-mail"},
    {96, "Número de contrato inválido"},
    {97, "Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {98, "Rejeição de dispensa de prazo limite de recebimento"},
    {99, "Rejeição da alteração do número do título dado pelo cedente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"},
    {202, "Valor Nominal do Título Conflitante"},
    {203, "Tipo de Pagamento Inválido"},
    {204, "Valor Máximo/Percentual Inválido"},
    {205, "Valor Mínimo/Percentual Inválido"},
};

constexpr TZAZiTipoOcorrencia kTiposLiquidacao[] = {toRetornoBaixaPorProtesto, toRetornoBaixaSimples, toRetornoLiquidado,
                                                    toRetornoLiquidadoAposBaixaOuNaoRegistro,
                                                    toRetornoTransferenciaCarteira};
// The codes jump from 15 to 30, and one that falls in the gap gets the text of outrosMotivos.
constexpr TextoCodigo kMotivosLiquidacao[] = {
    {1, "Por Saldo"},
    {2, "Por Conta"},
    {3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por Meio Eletrônico"},
    {7, "Após Feriado Local"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
    {15, "Título Excluído"},
    {30, "Liquidação no Guichê de Caixa em Cheque"},
    {31, "Liquidação em banco correspondente"},
    {32, "Liquidação Terminal de Auto-Atendimento"},
    {33, "Liquidação na Internet (Home banking)"},
    {34, "Liquidado Office Banking"},
    {35, "Liquidado Correspondente em Dinheiro"},
    {36, "Liquidado Correspondente em Cheque"},
    {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
};

constexpr TZAZiTipoOcorrencia kTiposTarifas[] = {toRetornoDebitoTarifas};
constexpr TextoCodigo kMotivosTarifas[] = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Pagador"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// The type of the occurrence selects the table, since the same number means different things: 5 is
// "Código de Movimento Inválido" for a refused registration, "Compensação Convencional" for a
// payment and "Tarifa de Outras Instruções" for a fee. A type listed in none of the groups gets
// the fallback text.
constexpr GrupoMotivos kMotivos[] = {
    {kTiposRejeicao, kMotivosRejeicao},
    {kTiposLiquidacao, kMotivosLiquidacao},
    {kTiposTarifas, kMotivosTarifas},
};

// --- helpers ----------------------------------------------------------------------------

constexpr std::string_view kPesos = "319731973197319731973";

std::string n(std::int64_t v) { return core::formatInt(v); }
// CNAB 400 date columns are six wide and CNAB 240 ones eight, hence two formatters; using the
// wrong one gives a text that does not match its column.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
std::string direita(std::string_view v, std::size_t tamanho) {
  // Drops characters from the left, where a zero-filled field has its padding: "000012345678" cut
  // to 8 gives "12345678". Shorter text comes back as it is, without padding.
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
// A number without its leading zeros; at least one character stays.
std::string semZeros(std::string_view v) {
  // The bound is written as i + 1 so that the last character is never skipped, turning "0000" into
  // "0", and so that empty text, where size() - 1 would wrap, does not enter the loop and stays
  // empty.
  std::size_t i = 0;
  while (i + 1 < v.size() && v[i] == '0') ++i;
  return std::string(v.substr(i));
}
// The first character of a digit, `vazio` when there is none.
std::string primeiro(const std::string& v, std::string_view vazio) {
  // The fallback covers empty text only; a digit given as a space is not empty and is passed on as
  // a space.
  return v.empty() ? std::string(vazio) : firstChars(v, 1);
}
// Used by segment P. The CNAB 400 detail does not call it: it writes 2 for tbCliEmite and 1 for
// anything else, so tbBancoPreEmite is refused in CNAB 240 and accepted in CNAB 400.
std::string emissao(TZAZiResponEmissao r) {
  switch (r) {
    case tbCliEmite: return "2";
    case tbBancoEmite: return "1";
    case tbBancoReemite: return "3";
    case tbBancoNaoReemite: return "4";
    case tbBancoPreEmite: break;
  }
  // Reached by tbBancoPreEmite and by any value outside the cases; the title is refused rather
  // than sent with a made-up code.
  throw EZAZiBoleto("SICOOB não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
}


// Keeps the layout version of a return read whole (810) while it lives.
class VersaoLeitura {
 public:
  // The old version is saved in the initializer list, before the body overwrites the field it came
  // from. Passing false sets 81 whatever the version was before, so a configured 810 does not
  // widen a number that is read short.
  VersaoLeitura(int& versao, bool inteiro) : versao_(versao), antes_(versao) { versao = inteiro ? 810 : 81; }
  // Runs on an exception too, so a record that fails to parse does not leave the temporary version
  // behind for the next remittance header or width calculation.
  ~VersaoLeitura() { versao_ = antes_; }
  // A copy would write the saved version back a second time, possibly after someone else had
  // changed it.
  VersaoLeitura(const VersaoLeitura&) = delete;
  VersaoLeitura& operator=(const VersaoLeitura&) = delete;

 private:
  // The field must outlive this object; it is a member of the bank, and the guard is a local of
  // LerNossoNumero.
  int& versao_;
  int antes_;
};

}  // namespace

TZAZiBancoSicoob::TZAZiBancoSicoob(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  // The record builders and LerRetorno240 spell 756 out as text instead of using this field, so
  // the number lives in several places.
  fpNumero = 756;
  fpDigito = 0;
  fpNome = "SICOOB";
  // A starting value: CalcularTamMaximoNossoNumero overwrites it with 7, 8 or 9 each time it is
  // called.
  fpTamanhoMaximoNossoNum = 9;
  fpTamanhoCarteira = 1;
  fpTamanhoConta = 12;
  // The CNAB 240 generator derives 0, 1 and 2 by itself; a 3 can come only from a code already set
  // on the title.
  fpCodigosMoraAceitos = "0123";
  // Goes into the file header and also steers CalcularTamMaximoNossoNumero, where 810 widens the
  // nosso numero of portfolios 1 to 5. Changing it therefore alters how numbers are formatted as
  // well as what the header says.
  fpLayoutVersaoArquivo = 81;
  fpLayoutVersaoLote = 40;
}

// Both layouts are implemented below, so the argument is ignored.
bool TZAZiBancoSicoob::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero, free field, printed fields ----------------------------------------

int TZAZiBancoSicoob::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                   const std::string&) {
  // The portfolio is compared as a number, so "1" and "01" give the same width, and text that is
  // not a number counts as 0.
  const std::int64_t c = toIntOr(carteira, 0);
  // Portfolio 9 is tested first and gets 9 under any version. Portfolios 1 to 5 get 8 under
  // version 810; everything else, an empty portfolio included, gets 7. The result is stored as
  // well as returned, so the field reflects the last title asked about.
  fpTamanhoMaximoNossoNum = c == 9 ? 9 : c >= 1 && c <= 5 && fpLayoutVersaoArquivo == 810 ? 8 : 7;
  return fpTamanhoMaximoNossoNum;
}

// The digit is a modulus 11 over agency, beneficiary code and nosso numero. It depends on the
// configured beneficiary, so the same number yields another digit once the agency or the code
// changes.
std::string TZAZiBancoSicoob::CalcularDigitoVerificador(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // The digit weighs seven places of the nosso numero, and the bar code of
  // portfolio 9 carries it with its digit in eight: a longer number, cut to
  // its leftmost seven, would be another title's.
  const std::string numero = core::trimBlanks(semZeros(t.NossoNumero()));
  // Leading zeros are gone by now, so a number stored as 000000046 counts as two digits and
  // passes.
  if (numero.size() > 7)
    throw EZAZiBoleto("SICOOB: o nosso número " + numero +
                      " tem mais de 7 dígitos; o dígito verificador e o código de barras só comportam 7.");
  // The fixed widths 4, 10 and 7 add up to the 21 weights of kPesos and keep each digit under its
  // own weight; changing one width would shift all the digits after it.
  const std::string sequencia = zeroFillCut(c.Agencia(), 4) + zeroFillCut(c.CodigoCedente, 10) + zeroFillCut(numero, 7);
  // The sum subtracts '0' from each character, so a letter would silently add a meaningless amount
  // if it got past this check.
  if (!isAllDigits(sequencia))
    throw EZAZiBoleto("Agência, código do beneficiário e nosso número do SICOOB devem ser numéricos: " + sequencia);
  int soma = 0;
  // With agency 3010, code 123 and number 46 the text is 301000000001230000046. The products that
  // are not zero are 9, 9, 7, 6, 3, 28 and 18, which make 80; 80 leaves 3 modulo 11, so the digit
  // is 8.
  for (std::size_t i = 0; i < sequencia.size() && i < kPesos.size(); ++i)
    soma += (sequencia[i] - '0') * (kPesos[i] - '0');
  const int digito = 11 - soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  // Number 45 in the example above sums to 77, leaves 0 and gets digit 0.
  return n(digito > 9 ? 0 : digito);
}

std::string TZAZiBancoSicoob::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  // The width depends on the portfolio and on the layout version in force at this moment.
  const int largura = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), Cedente().Convenio);
  // Number 46 with digit 8 becomes 0000046-8 at width 7 and 000000046-8 in portfolio 9. The zeros
  // are stripped first so that a number stored with more padding than the width is not cut on its
  // significant digits.
  return zeroFillCut(semZeros(t.NossoNumero()), largura) + "-" + CalcularDigitoVerificador(t);
}

std::string TZAZiBancoSicoob::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  const std::string& codigo = c.CodigoCedente;
  // An empty code must leave here: size() - 1 would wrap, and the second substr below would throw
  // std::out_of_range.
  if (codigo.empty()) return c.Agencia() + "/";
  // The last character of the code is taken as its digit, so agency 3010 and code 1234 print as
  // 3010/123-4.
  return c.Agencia() + "/" + codigo.substr(0, codigo.size() - 1) + "-" + codigo.substr(codigo.size() - 1);
}

std::string TZAZiBancoSicoob::MontarCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string carteira = t.Carteira();
  // The comparison is on the exact text, so "01" is refused here although the width calculation
  // treats it like "1".
  if (carteira != "1" && carteira != "3" && carteira != "9")
    throw EZAZiBoleto("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
  // Calling CalcularDigitoVerificador also enforces the limit of seven digits, so number and digit
  // together take at most eight characters and fit the fields below without being cut.
  const std::string numero = semZeros(t.NossoNumero()) + CalcularDigitoVerificador(t);
  const std::string modalidade = zeroFillCut(core::trimBlanks(c.Modalidade), 2);
  std::string fim;
  // For portfolio 9 the order is modality, code, number with digit, installment. Agency 3010,
  // modality 02, code 123, number 46 and the first installment give 9 3010 02 0000123 00000468
  // 001, which is 25 digits.
  if (carteira == "9") {
    fim = modalidade + zeroFillCut(core::trimBlanks(c.CodigoCedente), 7) + zeroFillCut(firstChars(numero, 8), 8) +
          zeroFillCut(n(t.Parcela() < 1 ? 1 : t.Parcela()), 3);
  } else {
    // The transmission code takes precedence; the beneficiary code stands in when it is empty.
    const std::string transmissao = core::trimBlanks(c.CodigoTransmissao.empty() ? c.CodigoCedente : c.CodigoTransmissao);
    // Here the modality comes last and there is no installment. With the same title, portfolio 1
    // and modality 01 the free field is 1 3010 000000123 000000468 01, again 25 digits.
    fim = zeroFillCut(transmissao, 9) + zeroFillCut(firstChars(numero, 9), 9) + modalidade;
  }
  // The five leading digits, portfolio and agency, are common to both forms, so each form must
  // supply exactly 20 more.
  return MontarCodigoBarrasCampoLivre(t, carteira.substr(0, 1) + zeroFillCut(digitsOnly(c.Agencia()), 4) + fim);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoSicoob::CodOcorrenciaToTipo(int codigo) {
  // An unlisted code does not stop the reading; the title keeps the code's text in CodigoLido next
  // to the generic type.
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZAZiBancoSicoob::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return textoDoMotivo(kMotivos, tipo, codMotivo, outrosMotivos(codMotivo));
}

std::string TZAZiBancoSicoob::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  // The table follows the layout currently set on the boleto, so LayoutRemessa must be right
  // before a title is written.
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kRemessa240}, tipo)
                                                                    : codigoDoTipo({kRemessa400}, tipo);
  // A type without a row in the chosen table goes out as 01. A movement that is to be sent in both
  // layouts therefore needs a row in both tables.
  return codigo ? doisDigitos(*codigo) : "01";
}

// Column and width pairs. The agency is taken from 18 for 5, which includes the fixed zero that
// segment P writes before the four digits at 19 to 22; the account is 24 for 12.
TZAZiBancoSicoob::ColunasBeneficiario TZAZiBancoSicoob::ColunasBeneficiarioSegmentoT() { return {18, 5, 24, 12}; }

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoSicoob::GerarRegistroHeader240(int numeroRemessa) {
  // Counter and total are members that outlive one file. Without this reset a second file would go
  // on numbering from the first, and the trailer's counts would include the earlier titles.
  FNumeroSequencialRegistroNoLote = 0;
  fCentavosTotalDocs = 0;
  const TZAZiCedente& c = Cedente();
  const std::string tipo = c.TipoInscricao == pFisica ? "1" : "2";
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  // The clock is read once so that the date and time of the file header and the date of the batch
  // header agree even when midnight passes in between.
  const core::DateTime agora = Agora();
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {"756", "0000", "0", "", tipo, documento, c.Convenio, "0", agencia, primeiro(c.AgenciaDigito, "0"), conta,
       primeiro(c.ContaDigito, "0"), primeiro(c.DigitoVerificadorAgenciaConta, "0"), c.Nome, "SICOOB", "", "1",
       ddmmyyyy(core::Date(agora)), formatTime(agora, "hhnnss"), n(numeroRemessa), n(fpLayoutVersaoArquivo), "", ""});
  // File header and batch header are returned as one text. The line break goes between records and
  // none follows the last, a convention the title and trailer texts keep too.
  r += "\r\n";
  r += buildCnabRecord(240, kHeaderLote240,
                       {"756", "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, documento, "", "0",
                        agencia, primeiro(c.AgenciaDigito, "0"), conta, primeiro(c.ContaDigito, "0"), "", c.Nome, "",
                        n(numeroRemessa), ddmmyyyy(core::Date(agora)), "", ""});
  return r;
}

std::string TZAZiBancoSicoob::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // The reference is not const: the payer's Pessoa and the title's mora code are overwritten
  // below, and the changes stay in the caller's title after the record is written.
  TZAZiSacado& s = t.Sacado;
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // Builds one segment. All segments of a title share the movement and the counter, so they must
  // be built in the order in which they appear in the file.
  auto segmento = [&](std::span<const CnabField> campos, const char* letra,
                      std::initializer_list<std::string_view> resto) {
    const std::string sequencia = n(++FNumeroSequencialRegistroNoLote);
    // These are views, not copies. The record has to be finished before the lambda returns,
    // because sequencia ends with it and the temporaries in the caller's list end with the calling
    // statement.
    std::vector<std::string_view> valores = {"756", "0001", "3", sequencia, letra, "", movimento};
    valores.insert(valores.end(), resto.begin(), resto.end());
    return buildCnabRecord(240, campos, std::span<const std::string_view>(valores));
  };

  // The payer's kind follows from the document; the mora code from the interest.
  s.Pessoa = lettersAndDigits(s.CNPJCPF).size() > 11 ? pJuridica : pFisica;
  // Stays 99 when no row matches, so an unknown species does not refuse the title in this layout.
  std::string especie = "99";
  for (const Especie& e : kEspecies240)
    if (t.EspecieDoc == e.especie) especie = e.codigo;
  // A mora code already on the title is respected. Otherwise it follows from the kind of interest:
  // 1 for an amount per day, 2 for a monthly rate and 0 for anything else or for no interest.
  if (t.CodigoMora().empty()) {
    std::string mora = "0";
    if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == cjValorDia) mora = "1";
    if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == cjTaxaMensal) mora = "2";
    t.setCodigoMora(mora);
  }
  std::string dataJuros = "00000000";
  // Without interest the code is forced to 0, even over one set by the caller, and the date stays
  // zeros. This comes after the derivation above so that it has the last word.
  if (t.ValorMoraJuros <= 0) t.setCodigoMora("0");
  else dataJuros = ddmmyyyy(t.DataMoraJuros);
  const std::string mora = firstChars(t.CodigoMora(), 1);

  std::string protesto;
  // Without an explicit choice in CodigoNegativacao, the kind of days on the title decides between
  // calendar days (1) and working days (2).
  switch (t.CodigoNegativacao) {
    case cnProtestarCorrido: protesto = "1"; break;
    case cnProtestarUteis: protesto = "2"; break;
    case cnNegativar: protesto = "8"; break;
    default: protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1"; break;
  }
  // Code 8 counts days from its own field, so the code must be settled before the days are read.
  const int dias = protesto == "8" ? t.DiasDeNegativacao() : t.DiasDeProtesto();
  // With no days the code becomes 3 whatever was chosen. Working-day protest with 5 days goes out
  // as 2 and 05; with 0 days it goes out as 3 and 00.
  if (dias <= 0) protesto = "3";
  const bool desconto = t.ValorDesconto.raw() > 0;
  // Added in whole cents, so the trailer's total does not pick up rounding errors however many
  // titles there are.
  fCentavosTotalDocs += toCents(t.ValorDocumento());

  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  // An empty or zero number is passed on without a check digit. Any other is formatted and loses
  // its hyphen: 0000046-8 becomes 00000468, which ends at column 47 of the ten-column field and so
  // starts at 40, where the return reader looks for it.
  const std::string nossoNumero = isZeroNumber(t.NossoNumero()) || t.NossoNumero().empty()
                                      ? t.NossoNumero()
                                      : digitsOnly(MontarCampoNossoNumero(t));
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  // The values follow the order of kSegmentoP from column 18. An installment below 1 is written as
  // 1, an empty modality as 02 and portfolio 9 as 1. The interest is scaled to two decimals, so
  // 1.50 becomes 150, and is left empty when the mora code is 0.
  std::string r = segmento(
      kSegmentoP, "P",
      {"0", agencia, primeiro(c.AgenciaDigito, "0"), conta, primeiro(c.ContaDigito, "0"), "", nossoNumero,
       n(t.Parcela() < 1 ? 1 : t.Parcela()), modalidade.empty() ? "02" : modalidade, "4", "",
       t.Carteira() == "9" ? "1" : t.Carteira(), "0", "", emissao(c.ResponEmissao),
       t.CarteiraEnvio == tceCedente ? "2" : "1", t.NumeroDocumento, ddmmyyyy(t.Vencimento()),
       centsText(t.ValorDocumento()), "", "", especie, t.Aceite == atSim ? "A" : "N", ddmmyyyy(t.DataDocumento), mora,
       dataJuros, mora != "0" ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "", TipoDescontoToString(t.TipoDesconto),
       desconto ? ddmmyyyy(t.DataDesconto) : "", desconto ? centsText(t.ValorDesconto) : "", centsText(t.ValorIOF),
       centsText(t.ValorAbatimento), t.SeuNumero, protesto,
       dias > 0 ? zeroFill(n(dias), 2, "dias para protesto") : "00", "0", "", "09", digitsOnly(c.Operacao), ""});

  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  // Without a document the kind stays 0, whatever Pessoa says about the guarantor.
  std::string avalista = "0";
  if (!a.CNPJCPF.empty()) {
    switch (a.Pessoa) {
      case pFisica: avalista = "1"; break;
      case pJuridica: avalista = "2"; break;
      case pOutras: avalista = "9"; break;
      case pNenhum: avalista = " "; break;
    }
  }
  r += "\r\n";
  // s.Pessoa was set above from the length of the document, so the kind and the document agree
  // here even if the caller had filled in something else.
  r += segmento(kSegmentoQ, "Q",
                {s.Pessoa == pJuridica ? "2" : "1", lettersAndDigits(s.CNPJCPF), s.NomeSacado,
                 s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, digitsOnly(s.CEP), s.Cidade, s.UF,
                 avalista, lettersAndDigits(a.CNPJCPF), a.NomeAvalista, "", "", ""});

  const bool desconto2 = t.ValorDesconto2.raw() > 0;
  // PercentualMulta carries the percentage or, when MultaValorFixo is set, the amount; code 2 or 1
  // tells them apart. Either is scaled to two decimals, so 2.5 becomes 250.
  const bool multa = t.PercentualMulta > 0;
  r += "\r\n";
  r += segmento(kSegmentoR, "R",
                {TipoDescontoToString(t.TipoDesconto2), desconto2 ? ddmmyyyy(t.DataDesconto2) : "",
                 desconto2 ? centsText(t.ValorDesconto2) : "", "", "", "", !multa ? "0" : t.MultaValorFixo ? "1" : "2",
                 multa ? ddmmyyyy(t.DataMulta) : "", multa ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "",
                 ddmmyyyy(t.DataLimitePagto), "", "", "", "", "", "", ""});

  // The message lines are joined with nothing between them. Line breaks are dropped because one
  // inside a fixed-length record would split it in two.
  std::string mensagem;
  for (const std::string& l : t.Mensagem)
    for (char ch : l)
      if (ch != '\r' && ch != '\n') mensagem += ch;
  // Pieces of 40 characters.
  auto pedaco = [&](std::size_t i) {
    // Moves forward by the bytes firstChars actually returned, not by 40, so the pieces neither
    // overlap nor skip text where a character takes more than one byte. Past the end of the
    // message the pieces come out empty.
    std::string_view resto = mensagem;
    for (std::size_t k = 0; k < i; ++k) resto.remove_prefix(firstChars(resto, 40).size());
    return firstChars(resto, 40);
  };
  r += "\r\n";
  // Written even when there is no message: the trailer finds the number of titles by dividing the
  // segments by four, so every title must produce P, Q, R and S.
  r += segmento(kSegmentoS, "S", {"3", pedaco(0), pedaco(1), pedaco(2), pedaco(3), pedaco(4), ""});
  return r;
}

std::string TZAZiBancoSicoob::GerarRegistroTrailler240(TCnabRemessa&) {
  const std::int64_t segmentos = FNumeroSequencialRegistroNoLote;
  // Three titles leave the counter at 12. The batch then has 14 records with its own header and
  // trailer, the number of titles is 12 / 4 = 3, and the file trailer below reports 16 with the
  // two file records. Adding or dropping a segment per title means changing the divisor.
  std::string r = buildCnabRecord(
      240, kTrailerLote240, {"756", "0001", "5", "", n(segmentos + 2), n(segmentos / 4), n(fCentavosTotalDocs), "", "", "", ""});
  r += "\r\n";
  r += buildCnabRecord(240, kTrailerArquivo240, {"756", "9999", "9", "", "000001", n(segmentos + 4), "", ""});
  // The total is cleared here as well as in the header; the segment counter is left as it is until
  // the next header.
  fCentavosTotalDocs = 0;
  return r;
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoSicoob::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  // Has to be the first line added: its sequence is the literal 000001, and details number
  // themselves from the lines already present. Upper case is applied to the finished record, so it
  // covers the names as well.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANÇA", "", digitsOnly(c.Agencia()), firstChars(c.AgenciaDigito, 1),
       core::trimBlanks(c.CodigoCedente), "", c.Nome, "756BANCOOBCED", ddmmyy(core::Date(Agora())), n(numeroRemessa),
       "", "000001"})));
}

void TZAZiBancoSicoob::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  // This record has no column for the portfolio, yet a title without one is refused. The checks
  // all come before Add, so a refused title leaves no line behind.
  if (t.Carteira().empty()) throw EZAZiBoleto("Carteira Inválida.\r\n");
  // Also refuses a number of more than seven digits and non-numeric beneficiary data, by throwing.
  const std::string digito = CalcularDigitoVerificador(t);
  const std::string especie = core::trimBlanks(t.EspecieDoc);
  std::string codigoEspecie;
  for (const Especie& e : kEspecies400)
    if (especie == e.especie) codigoEspecie = e.codigo;
  // A species given as the bank's two-digit code goes as it is; any other text
  // would land in a numeric field the bank refuses.
  if (codigoEspecie.empty() && especie.size() == 2 && isAllDigits(especie)) codigoEspecie = especie;
  // "DM" is sent as 01 and "31" passes through as 31, while "XY" ends here. CNAB 240 would send 99
  // in that last case.
  if (codigoEspecie.empty()) throw EZAZiBoleto("Espécie de documento informada incorretamente!");
  std::string mensagem;
  // Each line loses its outer blanks and joins the next directly. The record has 40 columns for
  // the result, against 200 in CNAB 240.
  for (const std::string& l : t.Mensagem) mensagem += core::trimBlanks(l);
  const std::string agencia = digitsOnly(c.Agencia());
  std::string pagador;
  // Pessoa is taken as the caller set it; unlike the CNAB 240 generator, this one does not work it
  // out from the document. Anything other than a person or a company goes out as 99.
  switch (s.Pessoa) {
    case pFisica: pagador = "01"; break;
    case pJuridica: pagador = "02"; break;
    default: pagador = "99"; break;
  }
  // Interest and fine are scaled to four decimals here, against two in CNAB 240: 1.25 becomes
  // 12500 in six columns. The sequence is the number of lines already in the remittance plus one,
  // so the header must have been added and the lines must stay in order.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"1", c.TipoInscricao == pFisica ? "01" : "02", lettersAndDigits(c.CNPJCPF()), agencia,
       primeiro(c.AgenciaDigito, "0"), direita(digitsOnly(c.Conta()), 8), firstChars(c.ContaDigito, 1), "",
       core::trimBlanks(t.SeuNumero), t.NossoNumero() + digito, n(t.Parcela() < 1 ? 1 : t.Parcela()), "", "", "", "",
       "", "", "", "", c.ResponEmissao == tbCliEmite ? "2" : "1", core::trimBlanks(c.Modalidade),
       TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), core::trimBlanks(t.NumeroDocumento),
       ddmmyy(t.Vencimento()), centsText(t.ValorDocumento()), "756", agencia, firstChars(c.AgenciaDigito, 1),
       codigoEspecie, t.Aceite == atSim ? "1" : "0", ddmmyy(t.DataDocumento), core::trimBlanks(t.Instrucao1),
       core::trimBlanks(t.Instrucao2), n(scaleHalfEven(t.ValorMoraJuros, 4)), n(scaleHalfEven(t.PercentualMulta, 4)),
       t.CarteiraEnvio == tceCedente ? "2" : "1", ddmmyy(t.DataDesconto), centsText(t.ValorDesconto), "9", "",
       pagador, lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro,
       digitsOnly(s.CEP), s.Cidade, s.UF, mensagem, zeroFill(n(t.DiasDeProtesto()), 2, "dias para protesto"), "",
       n(aRemessa.Linhas() + 1)})));
}

void TZAZiBancoSicoob::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  GerarTrailler400PorLinhas(aRemessa);
}

// --- returns --------------------------------------------------------------------------------

void TZAZiBancoSicoob::LerNossoNumero(TZAZiTitulo& t, const CnabLine& l, std::size_t coluna) {
  // The remittances put a seven-digit number and its check digit at 40 to 47 in CNAB 240 and 67 to
  // 74 in CNAB 400. Reading seven columns from there leaves the digit out, reading eight takes it
  // in.
  const bool inteiro = Boleto().LerNossoNumeroCompleto;
  // Must stand before the setter, so that a width asked for while the number is stored matches
  // what was read: under 810, portfolios 1 to 5 allow eight digits, otherwise seven. The version
  // returns to its old value when the method ends.
  const VersaoLeitura versao(fpLayoutVersaoArquivo, inteiro);
  t.setNossoNumero(l.digitos(coluna, inteiro ? 8 : 7, "nosso número"));
}

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBancoSicoob::SegmentosRetorno240() { return "TUW"; }

void TZAZiBancoSicoob::LerRetorno240(const TLinhasRetorno& aRetorno) {
  // An empty file is not an error: nothing on the boleto or the beneficiary is touched.
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (header.copy(1, 3) != "756")
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  // Stands in when the file has no batch. Its address is the test for that case further down,
  // which works because lote is a reference to one of the two lines and not a copy.
  const CnabLine vazia;
  // A file without a batch (its header followed by its trailer) names no document.
  const CnabLine& lote = aRetorno.size() > 1 && !semLote(aRetorno) ? aRetorno[1] : vazia;
  // The kind decides which columns hold the document. It comes from the file when the beneficiary
  // is to be read from it, and otherwise from the configuration.
  const bool fisica = boleto.LeCedenteRetorno ? lote.at(18) == '1' : cedente.TipoInscricao == pFisica;
  const std::string nome(header.field(73, 30));
  // Five columns from 53 take in the fixed zero before the agency, so 3010 is read as 03010; the
  // comparison below is numeric for that reason.
  const std::string agencia(header.field(53, 5));
  const std::string conta(header.field(59, 12));
  const std::string contaDigito(header.copy(71, 1));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  // Zeros in the first six columns count as a date left unfilled, and DataCreditoLanc keeps its
  // earlier value.
  if (&lote != &vazia && !isZeroNumber(lote.copy(200, 6)))
    boleto.DataCreditoLanc = lote.data(200, 8, "data do crédito");
  // The document is right-aligned in 15 columns, 19 to 33: a CPF is the last 11, from 23, and a
  // CNPJ the last 14, so the extra zero on the left is cut off.
  const std::string documento = fisica ? direita(core::trimBlanks(std::string(lote.copy(23, 11))), 11)
                                       : direita(core::trimBlanks(std::string(lote.copy(19, 15))), 14);
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = fisica ? pFisica : pJuridica;
    cedente.Nome = nome;
    cedente.setCNPJCPF(documento);
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(semZeros(conta));
    cedente.ContaDigito = contaDigito;
  } else {
    // Skipped without a batch, since the document is read from the batch header; agency and
    // account come from the file header and are still checked.
    if (&lote != &vazia && documento != lettersAndDigits(cedente.CNPJCPF()))
      throw EZAZiBoleto("CNPJ\\CPF do arquivo inválido");
    // The two fallbacks differ on purpose of the comparison: if neither agency is a number, -1
    // against -2 still counts as a mismatch, where equal fallbacks would let the file through.
    if (toIntOr(agencia, -1) != toIntOr(digitsOnly(cedente.Agencia()), -2))
      throw EZAZiBoleto("Agencia do arquivo " + agencia + " inválida, config " + digitsOnly(cedente.Agencia()));
    const std::string configurada = digitsOnly(cedente.Conta()) + cedente.ContaDigito;
    // Account and digit are joined and compared without leading zeros, so 000000012345 with digit
    // 6 matches a configured 12345 and 6.
    if (semZeros(conta + contaDigito) != semZeros(configurada))
      throw EZAZiBoleto("Conta do arquivo " + conta + " inválida, config " + configurada);
  }

  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        const std::string movimento(l.copy(16, 2));
        // Set before the reasons are read, because the type chooses the table their descriptions
        // come from. Text that is not a number becomes 0, which has no row and reads as
        // toRetornoOutrasOcorrencias.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(toIntOr(movimento, 0)));
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        // The portfolio goes in before the nosso numero, whose permitted width depends on it.
        t.setCarteira(l.copy(58, 1));
        LerNossoNumero(t, l, 40);
        t.NumeroDocumento = l.copy(59, 15);
        // The due date as "ddmm" and the last two digits of its year, once the field is a date.
        if (!l.data(74, 8, "vencimento").isEmpty())
          t.setVencimento(parseDateDigits(std::string(l.copy(74, 4)) + std::string(l.copy(80, 2))));
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        t.SeuNumero = l.field(106, 25);
        const char pessoa = l.at(133);
        t.Sacado.Pessoa = pessoa == '1' ? pFisica : pessoa == '2' ? pJuridica : pOutras;
        // The payer's document is right-aligned in columns 134 to 148, so a CPF starts at 138 and
        // a CNPJ at 135. For any other kind the document on the title is left alone.
        if (pessoa == '1') t.Sacado.CNPJCPF = l.copy(138, 11);
        else if (pessoa == '2') t.Sacado.CNPJCPF = l.copy(135, 14);
        t.Sacado.NomeSacado = l.field(149, 40);
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        // For these movements the first pair of reason columns doubles as the payment code; the
        // loop below still reads it as a reason.
        if (movimento == "06" || movimento == "09" || movimento == "17") t.CodigoLiquidacao = l.copy(214, 2);
        // Five reasons of two columns each, at 214, 216, 218, 220 and 222.
        for (std::size_t col = 214; col <= 222; col += 2) {
          // The standard's letter reasons A1 to A9 and B1 to B5 are the table's 101 to
          // 109 and 201 to 205; read as a number they would be lost as 0.
          const std::string lido(l.copy(col, 2));
          const bool letra = lido.size() == 2 && (lido[0] == 'A' || lido[0] == 'B') && lido[1] >= '1' &&
                             lido[1] <= (lido[0] == 'A' ? '9' : '5');
          // "A3" gives 103, "B5" gives 205 and "07" gives 7. "B6" is outside the accepted range,
          // so it is read as a number, becomes 0 and is skipped.
          const int motivo = letra ? (lido[0] == 'A' ? 100 : 200) + (lido[1] - '0') : static_cast<int>(toIntOr(lido, 0));
          if (motivo == 0) continue;
          // The code as text and its description are added together, so equal positions in the two
          // lists belong to the same reason.
          t.MotivoRejeicaoComando.push_back(letra ? lido : doisDigitos(motivo));
          t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        LerValoresRetorno(l, t, kValoresSegmentoU);
        // As with the credit date of the batch, six zeros mean unfilled and the title keeps its
        // date.
        if (!isZeroNumber(l.copy(138, 6))) t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        if (!isZeroNumber(l.copy(146, 6))) t.DataCredito = l.data(146, 8, "data do crédito");
      },
      .outro = [&](const CnabLine& l, char segmento, TZAZiTitulo* atual) {
        // A W record before any title has nothing to attach to and is passed over.
        if (segmento == 'W' && atual) {
          // The reason is a 9(2) field: anything but digits (or blanks, a reason
          // left unfilled) refuses the file.
          const int numero = static_cast<int>(l.inteiro(29, 2, "motivo da ocorrência"));
          atual->MotivoRejeicaoComando.push_back(std::string(l.copy(29, 2)));
          // The description uses the occurrence code of the W record itself, not the type segment
          // T stored on the title. A zero reason is kept here, while segment T drops it.
          atual->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
              CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência"))), numero));
        }
      },
      .semUltimaLinha = true});
}

void TZAZiBancoSicoob::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // The first nine columns hold the record type, the return code and the literal word, so a
  // remittance, which begins with 01REMESSA, is refused.
  if (header.copy(1, 9) != "02RETORNO")
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  const std::string codigo(header.field(32, 8));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(101, 7, "número do arquivo"));

  // The beneficiary of a detail: agency, account and its digit, document.
  auto conferir = [&](const CnabLine& l) {
    // The columns are those the remittance detail uses for the same data: document at 4, agency at
    // 18 and its digit at 22, account at 23 and its digit at 31.
    ValidarDadosRetorno(std::string(l.field(18, 4)), std::string(l.field(23, 8)), std::string(l.field(4, 14)), false,
                        std::string(l.copy(22, 1)), std::string(l.copy(31, 1)));
  };
  // Agency, account and document are the first detail's; a file without titles
  // (header and trailer alone) names none of them.
  const CnabLine* detalhe = nullptr;
  // Starts after the header and stops before the last line, the trailer. Lines of other types are
  // passed over until the first detail is found.
  for (std::size_t i = 1; i + 1 < aRetorno.size() && !detalhe; ++i)
    if (aRetorno[i].at(1) == '1') detalhe = &aRetorno[i];
  if (detalhe) {
    // In this block the name hides the helper function primeiro, which cannot be called here.
    const CnabLine& primeiro = *detalhe;
    boleto.DataCreditoLanc = primeiro.data(111, 6, "data do crédito");
    if (boleto.LeCedenteRetorno) {
      cedente.CodigoCedente = codigo;
      cedente.Nome = header.field(47, 30);
      cedente.setCNPJCPF(primeiro.field(4, 14));
      // Only 01 makes a person; any other value, an unreadable one included, is taken as a
      // company.
      cedente.TipoInscricao = toIntOr(primeiro.copy(2, 2), 0) == 1 ? pFisica : pJuridica;
      cedente.setAgencia(primeiro.field(18, 4));
      cedente.AgenciaDigito = primeiro.field(22, 1);
      cedente.setConta(primeiro.field(23, 8));
      cedente.ContaDigito = primeiro.field(31, 1);
    } else {
      // The header names the beneficiary code, the first detail agency, account and document.
      ValidarDadosRetorno(std::string(primeiro.field(18, 4)), codigo, {}, true, {}, {});
      // Checked here as well as through the hook below, so a foreign file is refused before the
      // walk over the details begins.
      conferir(primeiro);
    }
  }

  LerDetalhes400(aRetorno, {
      .conferir = [&](const CnabLine& l) {
        conferir(l);
      },
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(38, 25);
        // Set before the nosso numero for the same reason as in segment T: the width depends on
        // it.
        t.setCarteira(l.copy(107, 2));
        LerNossoNumero(t, l, 67);
        // A code that is not made of digits refuses the file here, whereas segment T reads it
        // leniently and falls back to the generic type.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        t.NumeroDocumento = l.copy(117, 10);
        t.setVencimento(l.data(147, 6, "vencimento"));
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.DataCredito = l.data(176, 6, "data do crédito");
        t.ValorDespesaCobranca = l.valor(182, 7, "tarifa de cobrança");
        t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        // ValorMoraJuros is a floating-point field that holds an amount or a rate in remittances,
        // so the amount read is converted, unlike the money fields around it.
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
      },
      .semUltimaLinha = true});
}

}  // namespace orvane::finance::bankslips

/*
 * Builds remittance files and reads return files for bank 085 in the CNAB 240 and CNAB 400
 * layouts. Column tables give each record its shape, and the generators pass buildCnabRecord a
 * list of values in the same order as the table's rows. In CNAB 240 the header must be built first
 * because it zeroes the counters that each title raises and the trailer writes; in CNAB 400
 * records are appended to one TCnabRemessa and numbered by its line count. Return readers check
 * the bank and the header before filling titles. Occurrence and reason codes are looked up
 * according to Boleto().LayoutRemessa.
 */
#include "finance/bankslips/banks/ailos/ailos.h"

#include <cmath>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Ailos: records are tables of columns filled by buildCnabRecord, code tables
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
    {53, 57, K::Num, "agência"},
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

// The beneficiary's document takes 15 columns here against 14 in the file header, so every later
// beneficiary column sits one place further right: the agency starts at 54 instead of 53, the
// account at 60 instead of 59. Positions cannot be copied from one header table to the other.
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
    {34, 53, K::Alpha, "convênio"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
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

// The rows start at column 18; columns 1 to 17 are the part shared by the segments, whose values
// the `segmento` lambda of GerarRegistroTransacao240 puts in front. Blank and Zero rows still take
// a place in the value list, so adding or removing a row here means changing the list passed for
// "P" at the same position.
constexpr auto kSegmentoP = segmento240(K::Fixed, {
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 57, K::Alpha, "nosso número"},
    {58, 58, K::Fixed, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Fixed, "tipo de documento"},
    {61, 62, K::Fixed, "emissão e distribuição"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Blank, "dígito da agência cobradora"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Fixed, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Fixed, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Fixed, "código do desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::Fixed, "código para protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Fixed, "código para baixa"},
    {225, 227, K::Blank, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Zero, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// Payer data only. The guarantor and correspondent bank columns are declared Zero or Blank, so
// this layout sends no guarantor; sending one needs both a change of kind here and real values in
// the list for "Q".
constexpr auto kSegmentoQ = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 169, K::Zero, "avalista"},
    {170, 209, K::Blank, "nome do avalista"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Carries the fine and nothing else, and is written only for a title that has one. The code in
// column 66 decides how columns 75 to 89 are read: with 1 they hold an amount in cents, with 2 a
// percentage with two decimals.
constexpr auto kSegmentoR = segmento240(K::Fixed, {
    {18, 65, K::Zero, "descontos 2 e 3"},
    {66, 66, K::Fixed, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 199, K::Blank, "brancos"},
    {200, 215, K::Zero, "débito em conta"},
    {216, 216, K::Blank, "branco"},
    {217, 228, K::Zero, "conta do débito"},
    {229, 230, K::Blank, "brancos"},
    {231, 231, K::Zero, "aviso de débito"},
    {232, 240, K::Blank, "brancos"},
});

// Five messages of 40 columns fill 19 to 218, so a title's joined message has room for 200
// characters. The "S" call passes exactly five pieces to match these rows.
constexpr auto kSegmentoS = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 58, K::Alpha, "mensagem 1"},
    {59, 98, K::Alpha, "mensagem 2"},
    {99, 138, K::Alpha, "mensagem 3"},
    {139, 178, K::Alpha, "mensagem 4"},
    {179, 218, K::Alpha, "mensagem 5"},
    {219, 240, K::Blank, "brancos"},
});

// The record count covers the lot's own header and trailer as well as its segments, while the
// title count rises once per title however many segments it has. The value is in cents, 17 digits
// wide.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "quantidade de títulos"},
    {30, 46, K::Num, "valor dos títulos"},
    {47, 115, K::Zero, "outras carteiras"},
    {116, 240, K::Blank, "brancos"},
};

// The lot count is a Fixed column because a file built here has a single lot. The record count
// covers the whole file, so it is always two more than the count in the lot trailer: the file
// header and this record.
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
    {1, 19, K::Fixed, "identificação do arquivo"},
    {20, 26, K::Blank, "brancos"},
    {27, 30, K::Num, "agência"},
    {31, 31, K::Alpha, "dígito da agência"},
    {32, 39, K::Num, "conta"},
    {40, 40, K::Alpha, "dígito da conta"},
    {41, 46, K::Zero, "zeros"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 94, K::Alpha, "banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 107, K::Num, "número da remessa"},
    {108, 129, K::Blank, "brancos"},
    {130, 136, K::Num, "convênio"},
    {137, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// The nosso número column is 17 wide, 64 to 80, exactly the 8 account digits and 9 sequence digits
// that ComporNossoNumero joins. LerRetorno400 reads it back from the same columns, and the
// portfolio from 107 and 108, so these positions have a counterpart in the reader.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de inscrição do beneficiário"},
    {4, 17, K::Num, "inscrição do beneficiário"},
    {18, 21, K::Num, "agência"},
    {22, 22, K::Alpha, "dígito da agência"},
    {23, 30, K::Num, "conta"},
    {31, 31, K::Alpha, "dígito da conta"},
    {32, 38, K::Num, "convênio"},
    {39, 63, K::Alpha, "uso da empresa"},
    {64, 80, K::Num, "nosso número"},
    {81, 84, K::Zero, "zeros"},
    {85, 91, K::Blank, "brancos"},
    {92, 94, K::Num, "variação da carteira"},
    {95, 101, K::Zero, "zeros"},
    {102, 106, K::Alpha, "tipo de cobrança"},
    {107, 108, K::Alpha, "carteira"},
    {109, 110, K::Num, "movimento"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
    {143, 146, K::Zero, "agência cobradora"},
    {147, 147, K::Blank, "branco"},
    {148, 149, K::Num, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução"},
    {159, 160, K::Zero, "instrução 2"},
    {161, 173, K::Num, "juros"},
    {174, 179, K::Zero, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Zero, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 271, K::Alpha, "nome do pagador"},
    {272, 274, K::Blank, "brancos"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 391, K::Alpha, "mensagem"},
    {392, 393, K::Alpha, "dias para protesto"},
    {394, 394, K::Blank, "branco"},
    {395, 400, K::Num, "sequencial do registro"},
};

// An extra record placed straight after the detail it belongs to, with a sequence number of its
// own. The percentage has two implied decimals, so 2% is written as 200, filled to 12 columns.
constexpr CnabField kMulta400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de serviço"},
    {4, 4, K::Fixed, "código da multa"},
    {5, 10, K::Num, "data da multa"},
    {11, 22, K::Num, "percentual da multa"},
    {23, 394, K::Blank, "brancos"},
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
    {31, toRemessaAlterarNomeEnderecoSacado},
    {93, toRemessaNegativacaoSerasa},
    {94, toRemessaExcluirNegativacaoSerasa},
};

// Read from type to code, so code 10 may stand on two rows: both cancelling types are sent as 10.
// The numbers differ from the CNAB 240 table, where toRemessaCancelarInstrucaoProtesto is 11 and
// toRemessaAlterarNomeEnderecoSacado is 31 instead of 12, so a row must not be copied from one
// table to the other.
constexpr CodigoOcorrencia kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
};

// Used here only from code to type, so several codes may share a type: 6 and 76 both give
// toRetornoLiquidado, 17 and 77 both give toRetornoLiquidadoAposBaixaOuNaoRegistro. A reverse
// lookup on this table would be ambiguous.
constexpr CodigoOcorrencia kRetorno240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {22, toRetornoEntradaEmCartorio},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {46, toRetornoProtestoOuSustacaoEstornado},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {76, toRetornoLiquidado},
    {77, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {89, toRetornoDevolvidoPeloCartorio},
    {91, toRetornoPagadorDDA},
    {92, toRetornoEntradaNegativacaoRejeitada},
    {93, toRetornoInclusaoNegativacao},
    {94, toRetornoExclusaoNegativacao},
    {95, toRetornoConfirmacaoEmailSMS},
    {96, toRetornoEmailSMSRejeitado},
    {97, toRetornoConfirmacaoInstrucaoAnuencia},
};

// Read in both directions, by CodOcorrenciaToTipo and by TipoOcorrenciaToCod, so each type stands
// on one row only; a second row for a type would make its code ambiguous. Its codes are the same
// set as those of kDescricaoRetorno, and a code added here needs its text there as well.
constexpr CodigoOcorrencia kRetorno400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {9, toRetornoBaixado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoConfInstrucaoProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoConfInstrucaoSustarProtesto},
    {25, toRetornoProtestado},
    {26, toRetornoInstrucaoRejeitada},
    {28, toRetornoDebitoTarifas},
};

// The settlement texts of the CNAB 400 occurrences, by their code.
constexpr TextoCodigo kDescricaoRetorno[] = {
    {2, "02-Confirmação de entrada de título"},
    {3, "03-Comando recusado (Motivo indicado na posição 087/088)"},
    {6, "06-Liquidação Normal"},
    {7, "07-Confirmação de recebimento da instrução de desconto"},
    {9, "09-Baixa de Título"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do título"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {17, "17-Liquidação após Baixa ou Liquidação de título não registrado"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Protestado e baixado"},
    {26, "26-Instrução rejeitada"},
    {28, "28\u2013Débito de tarifas/custas"},
};

// --- reasons ------------------------------------------------------------------------
// Each group has the text of the codes it does not list. The long CNAB 240 lists
// are the bank's rejection reasons (the interbank CNAB 240 table, in the wording
// with sacado/cedente) and the notary's reasons for returning a title (the
// protest offices' table of irregularities, plus the bank's 70, 89, 90 and 99).
// The notary texts not at hand are not shipped, so such a code reads empty (it
// is kept) rather than as the group's text.

constexpr TZAZiTipoOcorrencia kTiposRejeicao240[] = {toRetornoInstrucaoRejeitada, toRetornoRegistroConfirmado,
                                                     toRetornoRegistroRecusado};
// Serves the three types that the CNAB 240 return codes 2, 3 and 26 map to. The codes run from 1
// to 95 without a gap, so the group's own text appears only for numbers outside that range, such
// as 96.
constexpr TextoCodigo kRejeicao240[] = {
    {1, "01-Código do Banco Inválido"},
    {2, "02-Código do Registro Detalhe Inválido"},
    {3, "03-Código do Segmento Inválido"},
    {4, "04-Código de Movimento Não Permitido para Carteira"},
    {5, "05-Código de Movimento Inválido"},
    {6, "06-Tipo/Número de Inscrição do Cedente Inválidos"},
    {7, "07-Agência/Conta/DV Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {10, "10-Carteira Inválida"},
    {11, "11-Forma de Cadastramento do Título Inválido"},
    {12, "12-Tipo de Documento Inválido"},
    {13, "13-Identificação da Emissão do Bloqueto Inválida"},
    {14, "14-Identificação da Distribuição do Bloqueto Inválida"},
    {15, "15-Características da Cobrança Incompatíveis"},
    {16, "16-Data de Vencimento Inválida"},
    {17, "17-Data de Vencimento Anterior a Data de Emissão"},
    {18, "18-Vencimento Fora do Prazo de Operação"},
    {19, "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, "20-Valor do Título Inválido"},
    {21, "21-Espécie do Título Inválida"},
    {22, "22-Espécie do Título Não Permitida para a Carteira"},
    {23, "23-Aceite Inválido"},
    {24, "24-Data da Emissão Inválida"},
    {25, "25-Data da Emissão Posterior a Data de Entrada"},
    {26, "26-Código de Juros de Mora Inválido"},
    {27, "27-Valor/Taxa de Juros de Mora Inválido"},
    {28, "28-Código do Desconto Inválido"},
    {29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "30-Desconto a Conceder Não Confere"},
    {31, "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "32-Valor do IOF Inválido"},
    {33, "33-Valor do Abatimento Inválido"},
    {34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "35-Valor a Conceder Não Confere"},
    {36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "37-Código para Protesto Inválido"},
    {38, "38-Prazo para Protesto Inválido"},
    {39, "39-Pedido de Protesto Não Permitido para o Título"},
    {40, "40-Título com Ordem de Protesto Emitida"},
    {41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "42-Código para Baixa/Devolução Inválido"},
    {43, "43-Prazo para Baixa/Devolução Inválido"},
    {44, "44-Código da Moeda Inválido"},
    {45, "45-Nome do Sacado Não Informado"},
    {46, "46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, "47-Endereço do Sacado Não Informado"},
    {48, "48-CEP Inválido"},
    {49, "49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "50-CEP Referente a um Banco Correspondente"},
    {51, "51-CEP incompatível com a Unidade da Federação"},
    {52, "52-Unidade da Federação Inválida"},
    {53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "54-Sacador/Avalista Não Informado"},
    {55, "55-Nosso número no Banco Correspondente Não Informado"},
    {56, "56-Código do Banco Correspondente Não Informado"},
    {57, "57-Código da Multa Inválido"},
    {58, "58-Data da Multa Inválida"},
    {59, "59-Valor/Percentual da Multa Inválido"},
    {60, "60-Movimento para Título Não Cadastrado"},
    {61, "61-Alteração da Agência Cobradora/DV Inválida"},
    {62, "62-Tipo de Impressão Inválido"},
    {63, "63-Entrada para Título já Cadastrado"},
    {64, "64-Número da Linha Inválido"},
    {65, "65-Código do Banco para Débito Inválido"},
    {66, "66-Agência/Conta/DV para Débito Inválido"},
    {67, "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
    {68, "68-Débito Automático Agendado"},
    {69, "69-Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
    {71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
    {72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
    {73, "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, "74-Débito Não Agendado - Data Vencimento Inválida"},
    {75, "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, "77-Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, "78-Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, "79-Data Juros de Mora Inválido"},
    {80, "80-Data do Desconto Inválida"},
    {81, "81-Tentativas de Débito Esgotadas - Baixado"},
    {82, "82-Tentativas de Débito Esgotadas - Pendente"},
    {83, "83-Limite Excedido"},
    {84, "84-Número Autorização Inexistente"},
    {85, "85-Título com Pagamento Vinculado"},
    {86, "86-Seu Número Inválido"},
    {87, "87-e-mail/SMS enviado"},
    {88, "88-e-mail Lido"},
    {89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "90-e-mail devolvido - caixa postal cheia"},
    {91, "91-e-mail/número do celular do sacado não informado"},
    {92, "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {93, "93-Código para emissão de bloqueto não permite envio de e-mail"},
    {94, "94-Código da Carteira inválido para envio e-mail"},
    {95, "95-Contrato não permite o envio de e-mail"},
};

constexpr TZAZiTipoOcorrencia kTiposTarifas240[] = {toRetornoDebitoTarifas};
// Applies to occurrence 28 alone. The same numbers mean other things in the neighbouring tables,
// so the occurrence type has to be known before a fee code can be put into words.
constexpr TextoCodigo kTarifas240[] = {
    {1, "01-Tarifa de Extrato de Posição"},
    {2, "02-Tarifa de Manutenção de Título Vencido"},
    {3, "03-Tarifa de Sustação"},
    {4, "04-Tarifa de Protesto"},
    {5, "05-Tarifa de Outras Instruções"},
    {6, "06-Tarifa de Outras Ocorrências"},
    {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, "08-Custas de Protesto"},
    {9, "09-Custas de Sustação de Protesto"},
    {10, "10-Custas de Cartório Distribuidor"},
    {11, "11-Custas de Edital"},
    {12, "12-Tarifa Sobre Devolução de Título Vencido"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Tarifa Sobre Rateio de Crédito"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
    {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

constexpr TZAZiTipoOcorrencia kTiposLiquidacao240[] = {toRetornoBaixado, toRetornoLiquidado,
                                                       toRetornoLiquidadoAposBaixaOuNaoRegistro};
// Shared by write-offs (9) and settlements (6, 76, 17 and 77), which is why reasons for closing a
// title, such as 12 or 14, stand beside ways of paying it. Codes 16 to 29 have no row and get the
// group's text.
constexpr TextoCodigo kLiquidacao240[] = {
    {1, "01-Por Saldo"},
    {2, "02-Por Conta"},
    {3, "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Por Meio Eletrônico"},
    {7, "07-Após Feriado Local"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {30, "30-Liquidação no Guichê de Caixa em Cheque"},
    {31, "31-Liquidação em banco correspondente"},
    {32, "32-Liquidação Terminal de Auto-Atendimento"},
    {33, "33-Liquidação na Internet (Home banking)"},
    {34, "34-Liquidado Office Banking"},
    {35, "35-Liquidado Correspondente em Dinheiro"},
    {36, "36-Liquidado Correspondente em Cheque"},
    {37, "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};

constexpr TZAZiTipoOcorrencia kTiposCartorio240[] = {toRetornoDevolvidoPeloCartorio};
// Codes with no row at all, such as 69 or 88, get the group's text, which is different from a row
// that is present without its wording. A row should therefore not be deleted merely because its
// text is short.
constexpr TextoCodigo kCartorio240[] = {
    {1, "01-Data da apresentação inferior à data de vencimento"},
    {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""},
    {7, "07-CNPJ/CPF do sacado inválido/incorreto"},
    {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""},
    {14, "14-CEP incorreto"},
    {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""},
    {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""},
    {31, ""}, {32, ""}, {33, ""}, {34, ""}, {35, ""}, {36, ""}, {37, ""}, {38, ""},
    {39, ""}, {40, ""}, {41, ""}, {42, ""}, {43, ""}, {44, ""}, {45, ""}, {46, ""},
    {47, ""}, {48, ""}, {49, ""}, {50, ""}, {51, ""}, {52, ""},
    {53, "53-Título já protestado"},
    {54, ""}, {55, ""}, {56, ""}, {57, ""}, {58, ""},
    {59, "59-Sacado falecido"},
    {60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}, {66, ""}, {67, ""},
    {68, ""},
    {70, "70-Dados do cedente em branco ou inválido"},
    {89, "89-Comarca bloqueada"},
    {90, "90-Rejeição cartorária"},
    {99, "99-Estorno por rejeição cartorária"},
};

// The occurrence type picks the group and only then does the reason number pick the text. Reason 8
// is "08-Nosso Número Inválido" on a refused entry, "08-Custas de Protesto" on a fee and "08-Em
// Cartório" on a settlement. No type belongs to two groups, so their order has no effect; keep it
// that way when adding a type.
constexpr GrupoMotivos kMotivos240[] = {
    {kTiposRejeicao240, kRejeicao240, "Ocorrencia(02,03,26)- retorno não mapeado"},
    {kTiposTarifas240, kTarifas240, "Tarifas, retorno não mapeado"},
    {kTiposLiquidacao240, kLiquidacao240, "Liquidado, retorno não mapeado"},
    {kTiposCartorio240, kCartorio240, "Devolvido Cartorio, retorno não mapeado"},
};

constexpr TZAZiTipoOcorrencia kTiposBaixa400[] = {toRetornoBaixado};
// Zero is a real reason here, a write-off asked for by the client, so a reason of 0 must not be
// treated as "no reason".
constexpr TextoCodigo kBaixa400[] = {
    {0, "00-Solicitada pelo cliente"},
    {15, "15-Protestado"},
    {90, "90-Baixa automática"},
};
constexpr TZAZiTipoOcorrencia kTiposLiquidacao400[] = {toRetornoLiquidado, toRetornoLiquidadoEmCartorio};
constexpr TextoCodigo kLiquidacao400[] = {
    {1, "01-Liquidação normal"},
    {9, "09-Liquidação em cartório"},
};
constexpr TZAZiTipoOcorrencia kTiposConfirmacao400[] = {toRetornoRegistroConfirmado};
// Zero has a meaning of its own in this table too: on a confirmed entry it says "00-Por meio
// magnético", while on a write-off the same 0 is a request by the client.
constexpr TextoCodigo kConfirmacao400[] = {
    {0, "00-Por meio magnético"},
    {50, "50-Sacado DDA"},
};
constexpr TZAZiTipoOcorrencia kTiposRecusa400[] = {toRetornoComandoRecusado};
// Serves occurrence 3 of the CNAB 400 return. The numbering has nothing in common with
// kRejeicao240: nosso número inválido is 80 here and 8 there, so the two lists cannot be merged.
constexpr TextoCodigo kRecusa400[] = {
    {1, "01-Identificação inválida"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {24, "24-Valor do abatimento inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {30, "30-Registro de título já liquidado"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de juros inválido"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// Works like kMotivos240 for the other layout: the type selects the group, the number selects the
// text, and the last member answers for numbers the group does not list. Each type appears in one
// group only.
constexpr GrupoMotivos kMotivos400[] = {
    {kTiposBaixa400, kBaixa400, "Baixado, Motivo não mapeado"},
    {kTiposLiquidacao400, kLiquidacao400, "Liquidado, retorno não mapeado"},
    {kTiposConfirmacao400, kConfirmacao400, "Confirmado, retorno não mapeado"},
    {kTiposRecusa400, kRecusa400, "Recusado, Motivo não mapeado"},
};

// Pairs a title's document kind with its CNAB 400 code. The members are views, so they must point
// at text that lives as long as the table, as the literals below do.
struct Especie {
  std::string_view especie, codigo;
};
// Used by the CNAB 400 detail only; segment P of CNAB 240 makes its own choice, 02 for DM and 04
// for anything else. DM is therefore 01 in one layout and 02 in the other.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                    {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Six-digit form for the CNAB 400 date columns, such as 121 to 126; the CNAB 240 columns are eight
// wide and take the form with the full year.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
// Eight-digit form for the CNAB 240 date columns. Swapping it with the six-digit one would give a
// value that does not fit the column's width.
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// The first character of a digit, `vazio` when there is none.
std::string primeiro(std::string_view v, std::string_view vazio) {
  // Keeps the value to the one column a check digit has. CNAB 240 passes "0" as the substitute for
  // a missing digit, while the CNAB 400 records call firstChars directly and leave it empty.
  return v.empty() ? std::string(vazio) : firstChars(v, 1);
}
// The digits of `v` as a number without leading zeros ("0" when there are none).
std::string numero(std::string_view v) {
  // Punctuation is dropped before zeros are stripped, so "0012.345-6" becomes "123456".
  const std::string d = digitsOnly(v);
  // The loop stops before the last digit, so a value made only of zeros, like "000", still yields
  // "0" and the result is never empty.
  std::size_t i = 0;
  while (i + 1 < d.size() && d[i] == '0') ++i;
  return d.empty() ? std::string("0") : d.substr(i);
}
// The comparison is strict: a date equal to the due date does not count as after it, and an empty
// date never does. Both layouts use this to decide whether a protest term is sent.
bool depois(core::Date d, core::Date venc) { return !d.isEmpty() && d > venc; }
// The fine's date: the one set, else the day after the due date.
core::Date dataDaMulta(const TZAZiTitulo& t) {
  // A title due on 10 March with no date set is fined from 11 March. When the due date is missing
  // too, the empty date is returned as it is, so nothing is calculated from an empty due date.
  return t.DataMulta.isEmpty() && !t.Vencimento().isEmpty() ? addDays(t.Vencimento(), 1) : t.DataMulta;
}

}  // namespace

// Fixes the bank's identity and the field sizes. The record builders write the bank as the literal
// "085" rather than from fpNumero, so the number lives in both places.
TZAZiBancoAilos::TZAZiBancoAilos(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 85;
  fpDigito = 0;
  fpNome = "AILOS";
  // The 17 is 8 digits for the account with its check digit plus 9 for the sequence, the split
  // made in ComporNossoNumero. CalcularTamMaximoNossoNumero returns the same figure and must
  // change along with it.
  fpTamanhoMaximoNossoNum = 17;
  fpTamanhoConta = 8;
  fpTamanhoAgencia = 4;
  fpTamanhoCarteira = 2;
  // Both layout versions go straight into the remittance: this one into columns 164 to 166 of the
  // file header, the next into columns 14 to 16 of the lot header. A change here changes the
  // generated file.
  fpLayoutVersaoArquivo = 87;
  fpLayoutVersaoLote = 45;
}

bool TZAZiBancoAilos::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

std::string TZAZiBancoAilos::GetLocalPagamento() { return "Pagar preferencialmente nas cooperativas do Sistema Ailos."; }

// The length does not depend on the three arguments. The account is still demanded, because the
// nosso número starts with it and could not be composed without one.
int TZAZiBancoAilos::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
  if (Cedente().Conta().empty()) throw EZAZiBoleto("Banco Cecred requer que a Conta seja informada.");
  return 17;
}

// The account digit is not asked for.
void TZAZiBancoAilos::EhObrigatorioContaDV() {}

// --- nosso numero, bar code, printed fields ------------------------------------------

std::string TZAZiBancoAilos::ComporNossoNumero(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // The account and its check digit are joined before filtering, so the digit becomes the last
  // figure of the account part. Account "12345" with digit "6" gives "123456".
  const std::string conta = digitsOnly(c.Conta() + c.ContaDigito), sequencia = digitsOnly(t.NossoNumero());
  // These two checks must come before `numero`, which turns a text without digits into "0"; a
  // missing account or sequence would then pass the length limits and produce a number made of
  // zeros.
  if (conta.empty()) throw EZAZiBoleto("A conta do AILOS não é um número: " + c.Conta() + c.ContaDigito);
  if (sequencia.empty()) throw EZAZiBoleto("O nosso número do AILOS não é um número: " + t.NossoNumero());
  const std::string parteConta = numero(conta), parteSequencia = numero(sequencia);
  // The limit is tested after leading zeros are removed, so an account registered as
  // "000000123456" is accepted. Only significant digits count towards the 8.
  if (parteConta.size() > 8)
    throw EZAZiBoleto("A conta do AILOS tem até 8 dígitos com o seu dígito: " + parteConta);
  // More than 9 significant digits are refused rather than shortened, because two titles that
  // differ only in the lost digits would end up with the same number.
  if (parteSequencia.size() > 9) throw EZAZiBoleto("O nosso número do AILOS tem até 9 dígitos: " + parteSequencia);
  // The checks above leave at most 8 and 9 digits, so this step only pads. Account 12345-6 with
  // sequence 789 gives 00123456 and 000000789, joined as 00123456000000789.
  return zeroFillCut(parteConta, 8) + zeroFillCut(parteSequencia, 9);
}

// The printed number is the same 17 digits used in the bar code and in both remittance layouts,
// with no separators, so the slip and the files cannot disagree.
std::string TZAZiBancoAilos::MontarCampoNossoNumero(const TZAZiTitulo& t) { return ComporNossoNumero(t); }

std::string TZAZiBancoAilos::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  const std::string conta = core::trimBlanks(c.Conta());
  // Leading zeros are dropped from the account but kept in the agency: agency 0101 digit 5 with
  // account 0012345 digit 6 prints as 0101-5/12345-6. An account holding anything but digits
  // prints as 0 instead of raising an error.
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + (isAllDigits(conta) ? numero(conta) : "0") + "-" +
         c.ContaDigito;
}

// The free field has a fixed size of 25 positions: 6 for the agreement, 17 for account and
// sequence, 2 for the portfolio. Any part with another width would shift those after it.
std::string TZAZiBancoAilos::MontarCodigoBarras(const TZAZiTitulo& t) {
  const std::string convenio = numero(Cedente().Convenio);
  // An agreement too long for its 6 places stops the slip here, since cutting it would point the
  // bar code at another agreement. Leading zeros are already gone, so "0012345" passes as 12345.
  if (convenio.size() > 6) throw EZAZiBoleto("O convênio do AILOS tem até 6 dígitos: " + convenio);
  std::string carteira = firstChars(t.Carteira(), 2);
  while (carteira.size() < 2) carteira += '0';
  // Account and sequence as the printed nosso numero carries them.
  return MontarCodigoBarrasCampoLivre(t, zeroFillCut(convenio, 6) + ComporNossoNumero(t) + carteira);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoAilos::CodOcorrenciaToTipo(int codigo) {
  // The table follows the layout set on the TZAZiBoleto, so that setting has to match the file
  // being read. Code 3 is toRetornoRegistroRecusado in CNAB 240 but toRetornoComandoRecusado in
  // CNAB 400. A code without a row becomes toRetornoOutrasOcorrencias instead of failing.
  return (Boleto().LayoutRemessa == c240 ? tipoDoCodigo({kRetorno240}, codigo) : tipoDoCodigo({kRetorno400}, codigo))
      .value_or(toRetornoOutrasOcorrencias);
}

std::string TZAZiBancoAilos::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  // Only the CNAB 400 table is searched, whatever layout is set. toRetornoLiquidado gives 06; a
  // type without a row there gives an empty text, which TipoOcorrenciaToDescricao takes as "no
  // description".
  const std::optional<int> codigo = codigoDoTipo({kRetorno400}, tipo);
  return codigo ? doisDigitos(*codigo) : std::string();
}

std::string TZAZiBancoAilos::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  // The type is turned into its code and the code into the text, so a description exists only for
  // types found in kRetorno400.
  const std::string codigo = TipoOcorrenciaToCod(tipo);
  if (codigo.empty()) return {};
  return std::string(textoDoCodigo({kDescricaoRetorno}, static_cast<int>(toIntOr(codigo, 0))).value_or(""));
}

std::string TZAZiBancoAilos::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  // The layout selects the set of groups and the type selects the group within it. The type must
  // come from CodOcorrenciaToTipo under the same layout, or the number is looked up in a list it
  // was not written for.
  return Boleto().LayoutRemessa == c240 ? textoDoMotivo(kMotivos240, tipo, codMotivo)
                                        : textoDoMotivo(kMotivos400, tipo, codMotivo);
}

std::string TZAZiBancoAilos::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kRemessa240}, tipo)
                                                                    : codigoDoTipo({kRemessa400}, tipo);
  // Neither remittance table has a row for code 1, so 01 is produced only by this fallback. It
  // also means that a type nobody mapped is sent as 01 without an error; a new instruction needs
  // its row in both tables.
  return codigo ? doisDigitos(*codigo) : "01";
}

// The result has two uses: it is written in column 221 of segment P, and
// DefineDataProtestoNegativacao compares it to choose which date and days to keep. Calendar and
// working day protest share code 1.
std::string TZAZiBancoAilos::DefineCodigoNegativacao(const TZAZiTitulo& t) {
  switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
    case cnProtestarUteis: return "1";
    case cnNegativar: return "2";
    default: return "3";
  }
}

// Leaves its result in two members, which GerarRegistroTransacao240 reads right after the call. It
// must run again for every title, or the previous title's term would be used.
void TZAZiBancoAilos::DefineDataProtestoNegativacao(const TZAZiTitulo& t) {
  const std::string codigo = DefineCodigoNegativacao(t);
  if (codigo == "1") {
    fDataProtestoNegativacao = t.DataProtesto();
    fDiasProtestoNegativacao = n(t.DiasDeProtesto());
  } else if (codigo == "2") {
    fDataProtestoNegativacao = t.DataNegativacao();
    fDiasProtestoNegativacao = n(t.DiasDeNegativacao());
  } else {
    fDataProtestoNegativacao = core::Date();
    // With the empty date set just above, `depois` answers false and segment P gets "00", so this
    // "3" does not reach the record.
    fDiasProtestoNegativacao = "3";
  }
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoAilos::GerarRegistroHeader240(int numeroRemessa) {
  // The counters are members that live longer than one file, so they start again here. Without the
  // reset a second remittance from the same object would continue the segment numbering and add
  // the earlier titles to its totals.
  fSegmentos = 0;
  fTitulos = 0;
  fCountRegR = 0;
  fCountRegS = 0;
  fCentavosTotalDocs = 0;
  const TZAZiCedente& c = Cedente();
  const std::string tipo = c.TipoInscricao == pJuridica ? "2" : "1";
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  // The clock is read once, so the date and time of the file header belong to the same instant and
  // the lot header carries the same date, even when a file is generated around midnight.
  const core::DateTime agora = Agora();
  const std::string data = ddmmyyyy(core::Date(agora));
  // Each value goes to the row at the same position in kHeaderArquivo240, including the Blank and
  // Zero rows. A value left out would move all the following ones into the wrong columns.
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {"085", "0000", "0", "", tipo, documento, c.Convenio, agencia, primeiro(c.AgenciaDigito, "0"), conta,
       primeiro(c.ContaDigito, "0"), c.DigitoVerificadorAgenciaConta, core::upperAscii(removeAccents(c.Nome)),
       "AILOS", "", "1", data, formatTime(agora, "hhnnss"), n(numeroRemessa), n(fpLayoutVersaoArquivo), "", ""});
  // Both headers are returned as one text with a line break between the records and none after the
  // last.
  r += "\r\n";
  r += buildCnabRecord(240, kHeaderLote240,
                       {"085", "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, documento, c.Convenio,
                        agencia, primeiro(c.AgenciaDigito, "0"), conta, primeiro(c.ContaDigito, "0"),
                        c.DigitoVerificadorAgenciaConta, c.Nome, "", n(numeroRemessa), data, "", ""});
  return r;
}

// Returns one title as two to four records joined by line breaks: P and Q always, R when there is
// a fine, S when there are messages. Each one takes the next sequence number of the lot, so the
// order of the calls is the order in the file.
std::string TZAZiBancoAilos::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const core::Date venc = t.Vencimento();

  // Two digits that fill columns 61 and 62, who issues the slip and who delivers it. The
  // pre-issued mode has no code, and it is refused here before fTitulos and the total are raised.
  std::string emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = "22"; break;
    case tbBancoEmite: emissao = "11"; break;
    case tbBancoReemite: emissao = "41"; break;
    case tbBancoNaoReemite: emissao = "52"; break;
    case tbBancoPreEmite:
      throw EZAZiBoleto("AILOS não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
  }
  // Code 1 goes with a value per day and 2 with a monthly rate. Without a positive value and a
  // date for it the choice is replaced by 3, so the code never announces interest whose starting
  // date is missing.
  std::string juros = t.CodigoMoraJuros == cjValorDia ? "1" : t.CodigoMoraJuros == cjTaxaMensal ? "2" : "3";
  std::string dataJuros;
  if (t.ValorMoraJuros > 0 && !t.DataMoraJuros.isEmpty()) dataJuros = ddmmyyyy(t.DataMoraJuros);
  else juros = "3";
  const bool desconto = t.ValorDesconto.raw() > 0;
  const std::string protesto = DefineCodigoNegativacao(t);
  // Has to come before the next statement, which reads the date and days this call stores.
  DefineDataProtestoNegativacao(t);
  // The days are sent only when the protest or negativation date falls after the due date; on the
  // same day, or with no date, the column gets "00".
  const std::string diasProtesto =
      depois(fDataProtestoNegativacao, venc) ? zeroFill(fDiasProtestoNegativacao, 2, "dias para protesto") : "00";

  // The fine: a fixed amount as it is, a percentage of the value as its amount
  // (code 1), otherwise the percentage itself (code 2).
  std::string codigoMulta = "2";
  // Holds the number for columns 75 to 89 of segment R, and its unit depends on the branch taken.
  // A fixed fine of 15.50 gives 1550 with code 1, that is, cents.
  std::int64_t multa = 0;
  if (t.MultaValorFixo) {
    codigoMulta = "1";
    if (t.PercentualMulta > 0) multa = std::llround(t.PercentualMulta * 100);
  } else if (t.CodigoMulta == cmPercentual) {
    codigoMulta = "1";
    // Percentage times value is already in cents, because dividing by 100 for the percentage and
    // multiplying by 100 for cents cancel out: 2% of 350.00 is 2 x 350 = 700, or 7.00.
    if (t.PercentualMulta > 0) multa = scaleHalfEven(t.PercentualMulta * t.ValorDocumento().toDouble(), 0);
  } else if (t.PercentualMulta > 0) {
    // Here the percentage itself is sent with two decimals, so 2% becomes 200 under code 2.
    multa = std::llround(t.PercentualMulta * 100);
  }
  // This one-digit code comes from CaracTitulo and not from the title's Carteira(), which CNAB 240
  // records do not send. Any characteristic without a case of its own goes as 1.
  std::string carteira;
  switch (t.CaracTitulo) {
    case tcVinculada: carteira = "2"; break;
    case tcCaucionada: carteira = "3"; break;
    case tcDescontada: carteira = "4"; break;
    default: carteira = "1"; break;
  }

  // Raised once per title, not per segment, since the lot trailer reports titles and records
  // separately.
  ++fTitulos;
  // Added up as whole cents, so the total in the trailer is exactly the sum of the values written
  // in the P segments.
  fCentavosTotalDocs += toCents(t.ValorDocumento());
  // All segments of a title carry the same movement code, so it is worked out once and captured by
  // the lambda below.
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // The values arrive as views of texts that the caller often creates inside the call itself. They
  // stay alive until the call ends, which is enough because the record is built and returned as
  // its own string; the list must not be kept for later.
  auto segmento = [&](std::span<const CnabField> campos, const char* letra,
                      std::initializer_list<std::string_view> resto) {
    // The number is taken by raising the counter first, so the first segment after the header is 1
    // and the lot has no gaps. fSegmentos is also the base for both trailer counts.
    const std::string sequencia = n(++fSegmentos);
    // Seven values for the shared columns 1 to 17; the caller's first value therefore lands on
    // column 18, the first row of the segment's own table.
    std::vector<std::string_view> valores = {"085", "0001", "3", sequencia, letra, "", movimento};
    valores.insert(valores.end(), resto.begin(), resto.end());
    return buildCnabRecord(240, campos, std::span<const std::string_view>(valores));
  };

  // The 34 values follow the rows of kSegmentoP one by one. Amounts are in hundredths, so interest
  // of 1.25 goes as 125, and the 17-digit nosso número sits in a text column of 20.
  std::string r = segmento(
      kSegmentoP, "P",
      {digitsOnly(c.Agencia()), primeiro(c.AgenciaDigito, "0"), digitsOnly(c.Conta()), primeiro(c.ContaDigito, "0"),
       "", ComporNossoNumero(t), carteira, "1", "1", emissao, t.NumeroDocumento, ddmmyyyy(venc),
       centsText(t.ValorDocumento()), "", "", t.EspecieDoc == "DM" ? "02" : "04", t.Aceite == atSim ? "A" : "N",
       ddmmyyyy(t.DataDocumento), juros, dataJuros, t.ValorMoraJuros > 0 ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "",
       t.CodigoDesconto == cdSemDesconto ? "0" : "1",
       desconto && !t.DataDesconto.isEmpty() ? ddmmyyyy(t.DataDesconto) : "", desconto ? centsText(t.ValorDesconto) : "",
       centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero, protesto, diasProtesto, "2", "", "09", "",
       ""});
  r += "\r\n";
  r += segmento(kSegmentoQ, "Q",
                {s.Pessoa == pJuridica ? "2" : "1", lettersAndDigits(s.CNPJCPF), s.NomeSacado,
                 s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, digitsOnly(s.CEP), s.Cidade, s.UF, "",
                 "", "", ""});
  // The percentage field also holds the amount of a fixed fine, so this one test covers both
  // kinds. A title without a fine has no segment R and uses no sequence number.
  if (t.PercentualMulta > 0) {
    r += "\r\n";
    r += segmento(kSegmentoR, "R",
                  {"", codigoMulta, ddmmyyyy(dataDaMulta(t)), n(multa), "", "", "", "", "", "", ""});
    ++fCountRegR;
  }
  if (!t.Mensagem.empty()) {
    std::string mensagem;
    // The lines are joined into one text with a single blank between them, so the line breaks of
    // the original messages are lost and the 40-column pieces may cut in the middle of a word.
    for (const std::string& l : t.Mensagem) mensagem += core::trimBlanks(l) + " ";
    mensagem = core::trimBlanks(mensagem);
    // Returns piece `i` of the message: 90 characters give pieces of 40, 40 and 10, then empty
    // ones. Text after the fifth piece is not sent. The pieces are views into `mensagem`, which
    // outlives the call that uses them.
    auto pedaco = [&](std::size_t i) {
      std::string_view resto = mensagem;
      // Skips what firstChars really returned instead of a flat 40, so a shorter last piece leaves
      // nothing to skip and the view is never moved past its end.
      for (std::size_t k = 0; k < i; ++k) resto.remove_prefix(firstChars(resto, 40).size());
      return firstChars(resto, 40);
    };
    r += "\r\n";
    r += segmento(kSegmentoS, "S", {"3", pedaco(0), pedaco(1), pedaco(2), pedaco(3), pedaco(4), ""});
    ++fCountRegS;
  }
  return r;
}

std::string TZAZiBancoAilos::GerarRegistroTrailler240(TCnabRemessa&) {
  // Two is added for the lot's header and this trailer. Three titles with only P and Q make 6
  // segments, so the lot reports 8 records.
  std::string r = buildCnabRecord(
      240, kTrailerLote240, {"085", "0001", "5", "", n(fSegmentos + 2), n(fTitulos), n(fCentavosTotalDocs), "", ""});
  r += "\r\n";
  // Four is added for the two headers and two trailers; the same three titles give 10 records in
  // the file. It must be computed before the counter is cleared below.
  r += buildCnabRecord(240, kTrailerArquivo240, {"085", "9999", "9", "", "000001", n(fSegmentos + 4), "", ""});
  fSegmentos = 0;
  fpQtdRegsLote = 0;
  return r;
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoAilos::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  // The sequence is the constant 000001, so this has to be the first record put into aRemessa; the
  // later ones take their number from the line count. The bank's "085" starts at column 77, the
  // place where LerRetorno400 looks for it in a return header.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01COBRANCA", "", numero(c.Agencia()), firstChars(c.AgenciaDigito, 1), numero(c.Conta()),
       firstChars(c.ContaDigito, 1), "", c.Nome, "085AILOS", ddmmyy(core::Date(Agora())), n(numeroRemessa), "",
       numero(c.Convenio), "", "000001"})));
}

// Adds the title's detail record and, when there is a fine, a second record behind it. Unlike the
// CNAB 240 generator it returns nothing and keeps no counters: aRemessa holds the lines and gives
// their numbers.
void TZAZiBancoAilos::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const core::Date venc = t.Vencimento();
  std::string beneficiario;
  // The beneficiary must be a person or a company, the two kinds with a code in this layout. The
  // error is raised before the first Add, so a refused title leaves no line behind.
  switch (c.TipoInscricao) {
    case pFisica: beneficiario = "01"; break;
    case pJuridica: beneficiario = "02"; break;
    default:
      throw EZAZiBoleto(std::string("AILOS não tem código de tipo de inscrição do beneficiário (TipoInscricao) para ") +
                        (c.TipoInscricao == pOutras ? "pOutras" : "pNenhum"));
  }
  const std::string carteiraTexto = core::trimBlanks(t.Carteira());
  // The portfolio is compared as a number below, so text with letters is refused instead of
  // silently counting as 0.
  if (!isAllDigits(carteiraTexto)) throw EZAZiBoleto("A carteira do AILOS não é um número: " + t.Carteira());
  const std::int64_t carteira = toIntOr(carteiraTexto, 0);
  std::string tipoCobranca;
  // Only portfolios 11 and 17 state a billing type: a discounted title in 17 gets 04DSC. Any other
  // portfolio, or a characteristic not tested here, leaves the column empty.
  if (carteira == 11 || carteira == 17) {
    if (t.CaracTitulo == tcVinculada) tipoCobranca = "02VIN";
    if (t.CaracTitulo == tcDescontada) tipoCobranca = "04DSC";
    if (t.CaracTitulo == tcVendor) tipoCobranca = "08VDR";
  }
  std::string especie;
  // A kind that is not in the table leaves the code empty and raises no error, so a new document
  // kind needs its row in kEspecies400.
  for (const Especie& e : kEspecies400)
    if (t.EspecieDoc == e.especie) especie = e.codigo;
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  std::string instrucao, dias;
  // A protest term goes only with an entry (01) or a protest request (09), and only when its date
  // is after the due date. Other movements must not carry one, so instruction and days stay empty
  // together.
  if ((movimento == "01" || movimento == "09") && depois(t.DataProtesto(), venc)) {
    instrucao = "06";
    // The days are counted from the dates rather than read from the title: due on 10 March with
    // protest on 15 March gives "05".
    dias = zeroFill(n(daysBetween(venc, t.DataProtesto())), 2, "dias para protesto");
  } else if (movimento == "02") {
    // A write-off (02) goes with instruction 44 and no days.
    instrucao = "44";
  }
  // The number in the last column is the current line count plus one, taken before this record is
  // added, so it is the record's own position: header 1, first detail 2. Adding a line between
  // building and adding a record would break the numbering.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"7", beneficiario, lettersAndDigits(c.CNPJCPF()), numero(c.Agencia()), firstChars(c.AgenciaDigito, 1),
       numero(c.Conta()), firstChars(c.ContaDigito, 1), digitsOnly(c.Convenio), t.SeuNumero, ComporNossoNumero(t), "",
       "", n(toIntOr(core::trimBlanks(c.Modalidade), 0)), "", tipoCobranca, t.Carteira(), movimento,
       t.NumeroDocumento, ddmmyy(venc), centsText(t.ValorDocumento()), "085", "", "", especie,
       t.Aceite == atSim ? "A" : "N", ddmmyy(t.DataDocumento), instrucao, "", n(scaleHalfEven(t.ValorMoraJuros, 2)),
       "", centsText(t.ValorDesconto), "", centsText(t.ValorAbatimento),
       s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "00", lettersAndDigits(s.CNPJCPF), s.NomeSacado, "",
       core::trimBlanks(s.Logradouro) + ", " + core::trimBlanks(s.Numero), core::trimBlanks(s.Bairro),
       digitsOnly(s.CEP), core::trimBlanks(s.Cidade), s.UF, t.Mensagem.empty() ? std::string() : t.Mensagem[0], dias,
       "", n(aRemessa.Linhas() + 1)})));
  // Must follow its detail directly, since the fine record has no title number and belongs to the
  // record before it. A fixed fine of 15.00 on a title of 300.00 becomes 15 x 100 / 300 = 5%,
  // written as 500. A title with no value gives 0, which avoids a division by zero.
  if (t.PercentualMulta > 0) {
    // A fixed fine goes as the percentage it is of the value.
    const double percentual = t.MultaValorFixo ? (t.ValorDocumento().raw() > 0
                                                      ? t.PercentualMulta * 100 / t.ValorDocumento().toDouble()
                                                      : 0.0)
                                               : t.PercentualMulta;
    aRemessa.Add(buildCnabRecord(400, kMulta400,
                                 {"5", "99", "2", ddmmyy(dataDaMulta(t)), n(std::llround(percentual * 100)), "",
                                  n(aRemessa.Linhas() + 1)}));
  }
}

void TZAZiBancoAilos::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  GerarTrailler400PorLinhas(aRemessa);
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBancoAilos::TiposRegistroRetorno400(const TLinhasRetorno&) { return "75"; }  // details and their fine records

void TZAZiBancoAilos::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // The bank is checked before any field of the TZAZiBoleto or TZAZiCedente is written. A text
  // that is not a number becomes -1, which is no bank's number.
  checarBancoRetorno(toIntOr(header.copy(1, 3), -1));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  const std::string nome(header.field(73, 30));
  const std::string documento = lettersAndDigits(header.copy(19, 14));
  // The columns mirror those of the file header sent in the remittance: agency at 53, account at
  // 59, with the check digits at 58 and 71 read separately for the validation.
  const std::string agencia = digitsOnly(header.copy(53, 5)), conta = digitsOnly(header.copy(59, 12));
  // The header's agency and account as well as its document.
  ValidarDadosRetorno(agencia, conta, documento, false, std::string(header.field(58, 1)),
                      std::string(header.field(71, 1)));
  // The registered beneficiary is replaced only when this option is on, and only after the header
  // has been validated. Otherwise the header serves for checking alone.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.TipoInscricao = toIntOr(header.copy(18, 1), 0) == 1 ? pFisica : pJuridica;
    cedente.setCNPJCPF(documento);
    cedente.setConta(conta);
    cedente.setAgencia(agencia);
    cedente.Convenio = digitsOnly(core::trimBlanks(std::string(header.copy(33, 20))));
  }

  // A title is spread over two lines: T brings its identity, value and occurrence, U the amounts
  // and dates of the payment. Each function fills only its own part of the same title and must not
  // reset what the other one sets.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(106, 25);
        t.NumeroDocumento = l.copy(59, 15);
        t.setCarteira(l.copy(58, 1));
        // An unfilled date leaves the title's due date as it was instead of erasing it.
        if (!l.data(74, 8, "vencimento").isEmpty()) t.setVencimento(l.data(74, 8, "vencimento"));
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        t.setNossoNumero(l.digitos(38, 20, "nosso número"));
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência")));
        // The code is also kept as read, because the type can lose it: codes 6 and 76 become the
        // same type, and unknown codes all become toRetornoOutrasOcorrencias.
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        LerMotivosRetorno(l, t, kMotivosSegmentoT);
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.ValorMoraJuros = l.valor(18, 15, "juros de mora").toDouble();
        t.ValorDesconto = l.valor(33, 15, "valor do desconto");
        t.ValorAbatimento = l.valor(48, 15, "valor do abatimento");
        t.ValorIOF = l.valor(63, 15, "valor do IOF");
        t.ValorRecebido = l.valor(78, 15, "valor recebido");
        t.ValorOutrosCreditos = l.valor(108, 15, "outros créditos");
        // Occurrence and credit dates are assigned only when present, so a U segment without a
        // credit, as for a title not yet paid out, does not clear them.
        if (!l.data(138, 8, "data da ocorrência").isEmpty()) t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        if (!l.data(146, 8, "data do crédito").isEmpty()) t.DataCredito = l.data(146, 8, "data do crédito");
      },
      .semUltimaLinha = true});
}

void TZAZiBancoAilos::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // Reads the bank where this layout's header has it, column 77, not column 1 as in CNAB 240. As
  // there, the check comes before any assignment.
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));
  const std::string nome(header.field(47, 30));
  const std::string agencia(header.field(27, 4)), agenciaDigito(header.copy(31, 1));
  const std::string conta(header.field(32, 8)), contaDigito(header.copy(40, 1));
  const std::string codigo(header.copy(41, 6));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  // The file's number where the remittance header writes it.
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(101, 7, "número do arquivo"));
  // The document is passed empty because this reader takes none from the CNAB 400 header; only
  // agency, account and their check digits are compared.
  ValidarDadosRetorno(agencia, conta, {}, false, agenciaDigito, contaDigito);
  // As in CNAB 240, the overwrite waits for the validation. Here the check digits are stored too,
  // along with the code from columns 41 to 46, while the beneficiary's document and type are left
  // alone.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.CodigoCedente = codigo;
  }

  // Only records of type 7 are handed to the function below. TiposRegistroRetorno400 also admits
  // type 5, the fine record, so its presence does not refuse the file, but its content is not
  // copied to the title.
  LerDetalhes400(aRetorno, {
      .tipos = "7",
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(39, 25);
        t.NumeroDocumento = l.copy(117, 10);
        const int ocorrencia = static_cast<int>(l.inteiro(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        // For these occurrences the code is stored a second time as the settlement code, with its
        // text found through the type: 06 gives "06-Liquidação Normal".
        switch (ocorrencia) {
          case 5: case 6: case 7: case 8: case 15: case 46:
            t.CodigoLiquidacao = l.copy(109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
            break;
          default: break;
        }
        // Columns 87 and 88 are taken as a reason only for occurrences 2 to 10. Outside that range
        // they are not read at all, so their content cannot refuse the file there.
        if (ocorrencia >= 2 && ocorrencia <= 10) {
          // The reason is a 9(2) field: anything but digits (or blanks, a reason
          // left unfilled) refuses the file.
          const int numero = static_cast<int>(l.inteiro(87, 2, "motivo da ocorrência"));
          // Code and description are added as a pair, so the same index in both lists refers to
          // the same reason. The code is stored as read, zeros included.
          t.MotivoRejeicaoComando.push_back(std::string(l.copy(87, 2)));
          // Depends on the type assigned above, as the same number has a different text per type:
          // reason 80 on occurrence 3 gives "80-Nosso número inválido", reason 15 on occurrence 9
          // gives "15-Protestado".
          t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
        }
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        t.setVencimento(l.data(147, 6, "vencimento"));
        // Amounts have 13 columns in this layout against 15 in CNAB 240, so the widths cannot be
        // shared between the two readers.
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(306, 13, "valor recebido");
        // The title keeps interest as a floating-point number while the other amounts stay in the
        // money type, hence the conversion on this line alone.
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
        // Columns 64 to 80 hold the whole 17 digits, account part included, as the remittance
        // wrote them. A search for the title by its sequence alone has to allow for the first 8
        // digits.
        t.setNossoNumero(l.digitos(64, 17, "nosso número"));
        t.setCarteira(l.copy(107, 2));
        t.ValorDespesaCobranca = l.valor(182, 7, "tarifa de cobrança");
        t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
        // The credit date is the one date here that may be missing without effect on the title;
        // the occurrence and due dates above are assigned whatever was read.
        if (!l.data(176, 6, "data do crédito").isEmpty()) t.DataCredito = l.data(176, 6, "data do crédito");
      },
      .semUltimaLinha = true});
}

}  // namespace orvane::finance::bankslips

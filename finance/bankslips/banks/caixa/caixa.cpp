/*
 * Writes Caixa remittances in CNAB 400 and CNAB 240, derives the nosso numero, check digits and
 * bar code of a slip, and reads both kinds of return back into titles. Two strings recur
 * throughout: the 17 digits of modality plus number, and the beneficiary code, whose six or seven
 * digits depend on the configured layout versions. The CNAB 240 header clears the batch counters,
 * the title records advance them and the trailer writes and clears them, so they must run in that
 * order. The code tables follow the configured LayoutRemessa, on returns too, so it must match the
 * file.
 */
#include "finance/bankslips/banks/caixa/caixa.h"

#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Caixa: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 30, K::Num, "agência"},
    {31, 37, K::Alpha, "código do beneficiário"},
    {38, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome da empresa"},
    {77, 79, K::Num, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 103, K::Alpha, "versão do código"},
    {104, 389, K::Blank, "brancos"},
    {390, 394, K::Num, "número da remessa"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// GerarRegistroTransacao400 gives 46 values in the order of these 46 columns, so a column added
// here needs its value at the same place there. Columns 57 to 73 hold modality and number apart,
// which is why the writer drops the modality from the 17-digit form.
constexpr CnabField kTransacao1[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Num, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 27, K::Num, "agência e código do beneficiário"},
    {28, 29, K::Num, "emissão do boleto"},
    {30, 31, K::Zero, "zeros"},
    {32, 56, K::Alpha, "uso da empresa"},
    {57, 58, K::Num, "modalidade"},
    {59, 73, K::Num, "nosso número"},
    {74, 76, K::Blank, "brancos"},
    {77, 77, K::Num, "código de juros"},
    {78, 83, K::Num, "data de juros"},
    {84, 84, K::Num, "código do desconto"},
    {85, 106, K::Blank, "brancos"},
    {107, 108, K::Fixed, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Num, "banco"},
    {143, 147, K::Zero, "agência cobradora"},
    {148, 149, K::Num, "espécie"},
    {150, 150, K::Alpha, "aceite"},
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
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 357, K::Num, "data da multa"},
    {358, 367, K::Num, "valor da multa"},
    {368, 389, K::Alpha, "nome do sacador avalista"},
    {390, 391, K::Num, "instrução 3"},
    {392, 393, K::Num, "prazo"},
    {394, 394, K::Fixed, "moeda"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The optional second record of a title. It repeats the beneficiary, modality, nosso numero and
// movement of the detail so that the messages can be tied to their title, and has room for six
// messages of 40 characters.
constexpr CnabField kMensagem400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Num, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 21, K::Num, "agência"},
    {22, 28, K::Alpha, "código do beneficiário"},
    {29, 56, K::Blank, "brancos"},
    {57, 58, K::Num, "modalidade"},
    {59, 73, K::Num, "nosso número"},
    {74, 106, K::Blank, "brancos"},
    {107, 108, K::Fixed, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 139, K::Blank, "brancos"},
    {140, 142, K::Num, "banco"},
    {143, 182, K::Alpha, "mensagem 1"},
    {183, 222, K::Alpha, "mensagem 2"},
    {223, 262, K::Alpha, "mensagem 3"},
    {263, 302, K::Alpha, "mensagem 4"},
    {303, 342, K::Alpha, "mensagem 5"},
    {343, 382, K::Alpha, "mensagem 6"},
    {383, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- CNAB 240 ---------------------------------------------------------------------

constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Num, "tipo de inscrição da empresa"},
    {19, 32, K::Num, "inscrição da empresa"},
    {33, 52, K::Zero, "zeros"},
    {53, 57, K::Num, "agência"},
    {58, 58, K::Alpha, "dígito da agência"},
    {59, 65, K::Num, "código do beneficiário"},
    {66, 72, K::Zero, "zeros"},
    {73, 102, K::Alpha, "nome da empresa"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Zero, "densidade"},
    {172, 191, K::Blank, "brancos"},
    {192, 211, K::Alpha, "situação do arquivo"},
    {212, 240, K::Blank, "brancos"},
};

// The beneficiary code has two places here: seven columns at 34 and six at 60. The second is
// filled only for a six-digit code.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Zero, "zeros"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Num, "tipo de inscrição da empresa"},
    {19, 33, K::Num, "inscrição da empresa"},
    {34, 40, K::Num, "código do beneficiário"},
    {41, 53, K::Zero, "zeros"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
    {60, 65, K::Num, "código do convênio"},
    {66, 73, K::Zero, "zeros"},
    {74, 103, K::Alpha, "nome da empresa"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Zero, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The list starts at column 18 because segments share their first 17 columns. The values for those
// come from the cabeca lambda of GerarRegistroTransacao240, whose seven entries must stand before
// the segment's own.
constexpr auto kSegmentoP = segmento240({
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 30, K::Num, "código do beneficiário"},
    {31, 40, K::Zero, "zeros"},
    {41, 42, K::Num, "modalidade"},
    {43, 57, K::Num, "nosso número"},
    {58, 60, K::Fixed, "carteira, cadastramento e documento"},
    {61, 62, K::Num, "emissão do boleto"},
    {63, 73, K::Alpha, "número do documento"},
    {74, 77, K::Blank, "brancos"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Fixed, "dígito da agência cobradora"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Alpha, "aceite"},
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
    {221, 221, K::Num, "código de protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Num, "código de baixa"},
    {225, 227, K::Num, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Zero, "zeros"},
    {240, 240, K::Blank, "branco"},
});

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
    {210, 212, K::Alpha, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Messages 1 and 2 travel here as one column of 80 characters; segment S takes over from message
// 3.
constexpr auto kSegmentoR = segmento240({
    {18, 65, K::Zero, "descontos 2 e 3"},
    {66, 66, K::Num, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 99, K::Blank, "brancos"},
    {100, 179, K::Alpha, "mensagens 1 e 2"},
    {180, 229, K::Alpha, "e-mail do pagador"},
    {230, 240, K::Blank, "brancos"},
});

// Five messages of 40 characters fill the 200 columns from 19 to 218 as one text, so their padding
// must be done before the value is handed over.
constexpr auto kSegmentoS = segmento240({
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 218, K::Alpha, "mensagens 3 a 7"},
    {219, 240, K::Blank, "brancos"},
});

constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "quantidade de títulos"},
    {30, 46, K::Num, "valor dos títulos"},
    {47, 92, K::Zero, "títulos em outras carteiras"},
    {93, 240, K::Blank, "brancos"},
};

// The batch count is a fixed "000001", since a file from this writer holds one batch.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Fixed, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 240, K::Blank, "brancos"},
};

// --- codes ------------------------------------------------------------------------

constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {3, toRemessaConcederAbatimento},
    {4, toRemessaCancelarAbatimento},
    {5, toRemessaAlterarVencimento},
    {6, toRemessaAlterarUsoEmpresa},
    {7, toRemessaAlterarPrazoProtesto},
    {8, toRemessaAlterarPrazoDevolucao},
    {9, toRemessaAlterarOutrosDados},
    {10, toRemessaAlterarDadosEmissaoBloqueto},
    {11, toRemessaAlterarProtestoDevolucao},
    {12, toRemessaAlterarDevolucaoProtesto},
    {13, toRemessaAlterarValorTitulo},
};

// Two types share code 31, so the table is clear from type to code but not from code to type. The
// writers here use it in the first direction.
constexpr CodigoOcorrencia kMovimento240[] = {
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
    {16, toRemessaAlterarDesconto},
    {17, toRemessaNaoConcederDesconto},
    {18, toRemessaAlterarValorAbatimento},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaAlterarPrazoDevolucao},
    {33, toRemessaAlterarDadosRateioCredito},
    {34, toRemessaPedidoCancelamentoDadosRateioCredito},
    {37, toRemessaAlterarDadosPagador},
    {47, toRemessaAlterarValorTitulo},
};

// The numbers do not mean the same as in CNAB 240: 2 is a confirmed manual write-off here and a
// confirmed registration there, and 6 is a change of company data here and a payment there.
constexpr CodigoOcorrencia kRetorno400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixaManualConfirmada},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoAlteracaoUsoCedente},
    {7, toRetornoPrazoProtestoAlterado},
    {8, toRetornoPrazoDevolucaoAlterado},
    {9, toRetornoDadosAlterados},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {34, toRetornoDebitoTarifas},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {99, toRetornoRegistroRecusado},
};

// LerRetorno240 tests some of these codes as plain numbers (2, 3, 6, 9, 17, 26 and 30) to decide
// what columns 214 and 215 mean, so a change to their types must be weighed against those tests.
constexpr CodigoOcorrencia kRetorno240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {35, toRetornoConfirmacaoInclusaoBancoSacado},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado},
    {37, toRetornoConfirmacaoExclusaoBancoSacado},
    {38, toRetornoEmissaoBloquetoBancoSacado},
    {39, toRetornoManutencaoSacadoRejeitada},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada},
    {41, toRetornoManutencaoBancoSacadoRejeitada},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {46, toRetornoLiquidadoOnLine},
    {47, toRetornoEstornoLiquidacaoOnLine},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo},
};

// Codes and wording match kMotivosBaixaLiquidacao240 without the number in front. Segment T uses
// this list for the settlement description, so the two should be edited together.
constexpr TextoCodigo kLiquidacoes[] = {
    {2, "Casa Lotérica"},
    {3, "Agências CAIXA"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Internet Banking"},
    {7, "Correspondente Bancário"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente via Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
};

// --- reasons ------------------------------------------------------------------------
// The rejection lists hold every code the bank gives (1 to 99, 1 to 71). The CNAB
// 240 reasons up to 59 are those of the FEBRABAN table; the codes whose wording
// these tables do not hold yet read empty (the code is kept). Other codes read as
// the fall-back text (CNAB 240) or as no text (CNAB 400).

constexpr TZAZiTipoOcorrencia kTiposRejeicao240[] = {toRetornoAlteracaoOutrosDadosRejeitada, toRetornoInstrucaoRejeitada,
                                                     toRetornoRegistroConfirmado, toRetornoRegistroRecusado};
// These reasons also serve a confirmed registration, not just refusals. The text of code 60
// contains line breaks, so a description taken from here can span three lines.
constexpr TextoCodigo kMotivosRejeicao240[] = {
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
    {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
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
    {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" "
     "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
    {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}, {66, ""}, {67, ""}, {68, ""}, {69, ""}, {70, ""}, {71, ""},
    {72, ""}, {73, ""}, {74, ""}, {75, ""}, {76, ""}, {77, ""}, {78, ""}, {79, ""}, {80, ""},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {83, ""}, {84, ""}, {85, ""}, {86, ""}, {87, ""}, {88, ""}, {89, ""}, {90, ""}, {91, ""}, {92, ""}, {93, ""},
    {94, ""}, {95, ""}, {96, ""}, {97, ""}, {98, ""},
    {99, "99-Código de DDD inválido"},
};

// Segment T describes settlements through kLiquidacoes instead; this list is reached when a
// segment W reports a reason for occurrence 6 or 9.
constexpr TZAZiTipoOcorrencia kTiposBaixaLiquidacao240[] = {toRetornoBaixado, toRetornoLiquidado};
constexpr TextoCodigo kMotivosBaixaLiquidacao240[] = {
    {2, "02-Casa Lotérica"},
    {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Internet Banking"},
    {7, "07-Correspondente Bancário"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
};

// Occurrence 28 gets its reasons from segment W, as segment T reads none for it. The codes are not
// continuous after 21, and a code in a gap gets the fall-back text.
constexpr TZAZiTipoOcorrencia kTiposTarifas240[] = {toRetornoDebitoTarifas};
constexpr TextoCodigo kMotivosTarifas240[] = {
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
    {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Banco de Sacados"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, "20-Emissão de Bloqueto Padrão CAIXA"},
    {21, "21-Emissão de Bloqueto/Carnê"},
    {31, "31-Emissão de Aviso de Vencido"},
    {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// The type picks the list before the code is looked up, because the lists reuse numbers. Reason 2
// is an invalid detail record for a refusal, "Casa Lotérica" for a payment and an overdue-title
// charge for a tariff debit.
constexpr GrupoMotivos kMotivos240[] = {
    {kTiposRejeicao240, kMotivosRejeicao240},
    {kTiposBaixaLiquidacao240, kMotivosBaixaLiquidacao240},
    {kTiposTarifas240, kMotivosTarifas240},
};

constexpr TZAZiTipoOcorrencia kTiposRecusado400[] = {toRetornoRegistroRecusado};
// Reasons are looked up for refused registrations alone in CNAB 400, the same condition
// LerRetorno400 applies before it reads one.
constexpr TextoCodigo kMotivosRecusado400[] = {
    {1, "Remessa sem registro tipo 0"},
    {2, "Identificação inválida da Empresa na CAIXA"},
    {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""},
    {13, ""}, {14, ""}, {15, ""},
    {16, "Identificação da empresa no Registro tipo 0 difere da identificação no Registro Tipo 1"},
    {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""}, {23, ""},
    {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {25, "Dígito do Nosso Número não confere"},
    {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""}, {32, ""}, {33, ""}, {34, ""}, {35, ""},
    {36, ""}, {37, ""}, {38, ""}, {39, ""}, {40, ""}, {41, ""}, {42, ""}, {43, ""}, {44, ""}, {45, ""},
    {46, ""}, {47, ""}, {48, ""}, {49, ""}, {50, ""}, {51, ""}, {52, ""},
    {53, "“USO DA EMPRESA” obrigatório"},
    {54, "Remessa sem registro tipo 9"},
    {55, ""},
    {56, "Identificacao inválida da empresa na CAIXA"},
    {57, "Identificacao inválida da empresa na CAIXA"},
    {58, "Identificacao inválida da empresa na CAIXA"},
    {59, "Identificacao inválida da empresa na CAIXA"},
    {60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}, {66, ""}, {67, ""}, {68, ""}, {69, ""},
    {70, ""},
    {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

constexpr GrupoMotivos kMotivos400[] = {{kTiposRecusado400, kMotivosRecusado400}};

// The code is the position counted from 1, so "CH" is 01, "DM" is 02 and "CPR" is 25. Inserting or
// reordering an entry renumbers those after it; a new kind may only go at the end.
constexpr std::string_view kEspecies240[] = {"CH", "DM",  "DMI", "DS", "DSI", "DR", "LC",  "NCC", "NCE",
                                             "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS",  "RC",  "FAT",
                                             "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};

struct Especie {
  std::string_view especie, codigo;
};
// The codes skip 04, 07 and 08, so they are stored with their kinds and not derived from the
// position.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// A line past the end reads as empty, so the message builders can ask for fixed positions however
// many messages the title has.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// Keeps the last characters and does not pad: with size 4, "01234" gives "1234" and "12" stays
// "12".
std::string direita(std::string_view v, std::size_t tamanho) {
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
// A value of blanks counts as empty and gives the substitute, which is how a beneficiary without
// an agency digit gets "0".
std::string primeiro(std::string_view v, std::string_view vazio) {
  const std::string t = core::trimBlanks(std::string(v));
  return t.empty() ? std::string(vazio) : t.substr(0, 1);
}

// The code of a value that has none is an error naming the field and the value.
[[noreturn]] void semCodigo(std::string_view campo, std::string_view valor) {
  // Declared as not returning, so a switch whose default calls it cannot go on with an empty code.
  throw EZAZiBoleto("Caixa Economica Federal não tem código de " + std::string(campo) + " para " + std::string(valor));
}

// The names serve the error text alone. A value outside the enumeration gives "?" so that the
// error can still be raised.
std::string nomeResponEmissao(TZAZiResponEmissao r) {
  switch (r) {
    case tbCliEmite: return "tbCliEmite";
    case tbBancoEmite: return "tbBancoEmite";
    case tbBancoReemite: return "tbBancoReemite";
    case tbBancoNaoReemite: return "tbBancoNaoReemite";
    case tbBancoPreEmite: return "tbBancoPreEmite";
  }
  return "?";
}

// "dd/mm/yy" of the line's columns; the property stays as it is for zeros. The
// whole field, from the day to the year, must be a date.
void dataCurta(const CnabLine& l, std::size_t dia, std::size_t mes, std::size_t ano, core::Date& destino,
               std::string_view campo) {
  // Day, month and year are passed as separate columns so that the century of an eight-digit date
  // can be skipped: 192, 194 and 198 read ddmm and the last two year digits, passing over 196 and
  // 197.
  const std::string d = std::string(l.copy(dia, 2)) + std::string(l.copy(mes, 2)) + std::string(l.copy(ano, 2));
  // The field length comes from the columns themselves, 198 + 2 - 192 = 8 with a century and 99 +
  // 2 - 95 = 6 without. The whole field is checked, so the skipped century is validated too.
  if (l.data(dia, ano + 2 - dia, campo).isEmpty() || d == "000000") return;
  destino = parseDateDigits(d);
}

}  // namespace

// With file version 50 and batch version 30 the beneficiary code has six digits. Setting the file
// version to 7, or to 107 with batch version 67, changes it to seven in bar codes and records
// alike.
RAVIrOdiziZurerered::RAVIrOdiziZurerered(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpDigito = 0;
  fpNome = "Caixa Economica Federal";
  fpNumero = 104;
  fpTamanhoAgencia = 5;
  fpTamanhoMaximoNossoNum = 15;
  fpTamanhoCarteira = 2;
  fpLayoutVersaoArquivo = 50;
  fpLayoutVersaoLote = 30;
  fpCodigosMoraAceitos = "123";
  fpOrientacoesBanco.clear();
  fpOrientacoesBanco.push_back(
      "SAC CAIXA: informações, reclamações, sugestões e elogios\r\n"
      "Para pessoas com deficiência auditiva ou de fala\r\n"
      "Ouvidoria");
}

bool RAVIrOdiziZurerered::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

std::string RAVIrOdiziZurerered::GetLocalPagamento() { return "Preferencialmente nas Casas Lotéricas até o valor limite"; }

std::string RAVIrOdiziZurerered::DefineAceiteImpressao(const TZAZiTitulo& t) { return t.Aceite == atSim ? "A" : "N"; }

// Left empty because an agency digit is not required: the CNAB 240 records write "0" when it is
// blank, and the CNAB 400 records have no column for it.
void RAVIrOdiziZurerered::EhObrigatorioAgenciaDV() {}

// --- nosso numero, beneficiary code, bar code ----------------------------------------------

bool RAVIrOdiziZurerered::CodigoCurto() const {
  // True means a seven-digit beneficiary code. Version 107 needs batch version 67 as well; with
  // another batch version the code stays at six digits.
  return fpLayoutVersaoArquivo == 7 || (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67);
}

// Records, check digit and bar code take the code from here, so they agree on its width even when
// the configured text has another length.
std::string RAVIrOdiziZurerered::DefineCodigoCedente() { return zeroFillCut(Cedente().CodigoCedente, CodigoCurto() ? 7 : 6); }

// The first digit comes from the portfolio (RG 1, SR 2) and the second from who sends the slip (4
// for the beneficiary, 1 otherwise). ModalidadeToCarteira reads the first part back, so a new
// modality belongs in both.
std::string RAVIrOdiziZurerered::DefineModalidadeCarteira(const TZAZiTitulo& t) {
  const bool cedente = t.CarteiraEnvio == tceCedente;
  if (t.Carteira() == "RG") return cedente ? "14" : "11";
  if (t.Carteira() == "SR") return cedente ? "24" : "21";
  throw EZAZiBoleto("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
}

// Gives 17 digits. Portfolio RG sent by the beneficiary with number 123 becomes "14" followed by
// "000000000000123". Callers cut it by fixed offsets, so its length must not change.
std::string RAVIrOdiziZurerered::DefineNossoNumeroCompleto(const TZAZiTitulo& t) {
  return DefineModalidadeCarteira(t) + zeroFillCut(digitsOnly(t.NossoNumero()), 15);
}

// The digit covers the modality as well as the number, so the same number in RG and SR is checked
// as two different strings.
std::string RAVIrOdiziZurerered::CalcularDigitoVerificador(const TZAZiTitulo& t) {
  return n(DigitoModulo11(DefineNossoNumeroCompleto(t)));
}

std::string RAVIrOdiziZurerered::CalcularDVCedente(const TZAZiTitulo&) { return n(DigitoModulo11(DefineCodigoCedente())); }

std::string RAVIrOdiziZurerered::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  return DefineNossoNumeroCompleto(t) + "-" + CalcularDigitoVerificador(t);
}

// The slip shows four agency characters although the configured agency may have five, so "01234"
// is printed as "1234".
std::string RAVIrOdiziZurerered::MontarCampoCodigoCedente(const TZAZiTitulo& t) {
  return direita(Cedente().Agencia(), 4) + "/" + Cedente().CodigoCedente + "-" + CalcularDVCedente(t);
}

// The free field must have 25 digits: 7 of the beneficiary, 17 of the nosso numero in a new order
// and 1 check digit over those 24.
std::string RAVIrOdiziZurerered::MontarCodigoBarras(const TZAZiTitulo& t) {
  const std::string nn = DefineNossoNumeroCompleto(t);
  const std::string codigo = DefineCodigoCedente();
  // A six-digit code is completed by its own check digit, while a seven-digit one already fills
  // the place; either way the beneficiary part has seven digits.
  const std::string beneficiario = codigo.size() == 7 ? codigo : zeroFillCut(codigo, 6) + CalcularDVCedente(t);
  // The two modality digits are moved between the groups of the number. "14000000000000123" is
  // taken as 000, 1, 000, 4 and 000000123. The final digit is computed on this order, so the
  // pieces must be joined first.
  const std::string livre = beneficiario + nn.substr(2, 3) + nn.substr(0, 1) + nn.substr(5, 3) + nn.substr(1, 1) +
                            nn.substr(8, 9);
  return MontarCodigoBarrasCampoLivre(t, livre + n(DigitoModulo11(livre)));
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia RAVIrOdiziZurerered::CodOcorrenciaToTipo(int codigo) {
  // The arrays differ in length and therefore in type, so both are turned into spans before one is
  // chosen. The choice looks at the configured layout and not at the file: code 6 is a payment
  // under c240 and a change of company data otherwise.
  const auto tabela = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                      : std::span<const CodigoOcorrencia>(kRetorno400);
  return tipoDoCodigo({tabela}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// The type must be resolved first, since it selects the reason list. A tariff debit with reason 3
// reads "03-Tarifa de Sustação" under CNAB 240, while a refusal with the same number reads as an
// invalid segment.
std::string RAVIrOdiziZurerered::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return Boleto().LayoutRemessa == c240 ? textoDoMotivo(kMotivos240, tipo, codMotivo, outrosMotivos(codMotivo))
                                        : textoDoMotivo(kMotivos400, tipo, codMotivo);
}

// The same type can have a different code in each layout: a changed due date is "06" in CNAB 240
// and "05" in CNAB 400.
std::string RAVIrOdiziZurerered::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kMovimento240}, tipo)
                                                                    : codigoDoTipo({kMovimento400}, tipo);
  // A type without an entry in the chosen table is written as "01". A new registration relies on
  // this, as neither table lists code 1.
  return codigo ? doisDigitos(*codigo) : "01";
}

// The way back from DefineModalidadeCarteira, losing who sent the slip: 11 and 14 both give RG.
// Other values raise, so the return readers keep a modality of 0 away from it.
std::string RAVIrOdiziZurerered::ModalidadeToCarteira(int modalidade) {
  if (modalidade == 11 || modalidade == 14) return "RG";
  if (modalidade == 21 || modalidade == 24) return "SR";
  throw EZAZiBoleto("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
}

// An unlisted code gives an empty description, and the reader still stores the code itself.
std::string RAVIrOdiziZurerered::CodigoLiquidacao_Descricao(int codigo) {
  return std::string(textoDoCodigo({kLiquidacoes}, codigo).value_or(""));
}

// Both lines are padded to 40 even when absent, so the second message starts at column 140
// whatever the length of the first.
std::string RAVIrOdiziZurerered::MontarMensagemSegmentoR(const TZAZiTitulo& t) {
  return spaceFill(linha(t.Mensagem, 0), 40) + spaceFill(linha(t.Mensagem, 1), 40);
}

// Starts at the third message, where segment R stopped, and takes five. With one or two messages
// the result is 200 blanks; an eighth message is not written.
std::string RAVIrOdiziZurerered::MontarMensagemSegmentoS(const TZAZiTitulo& t) {
  std::string s;
  if (t.Mensagem.size() > 2)
    for (std::size_t i = 2; i < 7; ++i) s += spaceFill(linha(t.Mensagem, i), 40);
  return spaceFill(s, 200);
}

// The width follows the configured code. A six-digit code is compared in columns 24 to 29, leaving
// out the zero that segment P adds in column 30 to fill the seventh place.
RAVIrOdiziZurerered::ColunasBeneficiario RAVIrOdiziZurerered::ColunasBeneficiarioSegmentoT() {
  // Segment T repeats segment P's agency (18-22) and beneficiary code (from 24).
  return {18, 5, 24, static_cast<std::uint16_t>(DefineCodigoCedente().size()), true};
}

// --- CNAB 400 ---------------------------------------------------------------------------

void RAVIrOdiziZurerered::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  // The sequence is fixed at 000001 while the details count the lines already added, so this
  // record must be added first. The version text "007" appears just for seven-digit codes;
  // otherwise that column gets an empty value.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", direita(c.Agencia(), 4), DefineCodigoCedente(), "", c.Nome, "104", "C ECON FEDERAL",
       ddmmyy(core::Date(Agora())), CodigoCurto() ? "007" : "", "", n(numeroRemessa), "000001"})));
}

namespace {
// The fine of the CNAB 400 detail is an amount in cents: a fixed fine is that amount
// itself, a percentage fine its share of the document's value.
std::string valorMulta400(const TZAZiTitulo& t) {
  // A fixed fine of 2.00 becomes 200 cents. The percentage field holds an amount in this case,
  // despite its name.
  if (t.MultaValorFixo) return n(scaleHalfEven(t.PercentualMulta, 2));
  // Dividing by 100 for the percentage and multiplying by 100 for the cents cancel out, so no
  // decimals are scaled: 2 percent of 150.00 is 2 x 150 = 300 cents, that is 3.00.
  return n(scaleHalfEven(t.PercentualMulta * t.ValorDocumento().toDouble(), 0));
}
}  // namespace

void RAVIrOdiziZurerered::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const std::string modalidade = DefineModalidadeCarteira(t);
  // Modality 11 sends fifteen zeros even when the title has a number. Other modalities send the
  // number without its two modality digits, which have their own columns.
  const std::string nossoNumero = modalidade == "11" ? std::string(15, '0') : DefineNossoNumeroCompleto(t).substr(2);
  std::string emissao;
  // CNAB 400 has codes for two ways of issuing the slip; the reissue and pre-issue kinds raise
  // here, although CNAB 240 accepts two of them.
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = "20"; break;
    case tbBancoEmite: emissao = "11"; break;
    default: semCodigo("emissão do boleto (ResponEmissao) no CNAB 400", nomeResponEmissao(c.ResponEmissao));
  }
  const std::string codigo = DefineCodigoCedente();
  // Both forms fill the ten columns from 18 to 27: "000" before a seven-digit code, or four agency
  // digits before a six-digit one. Agency 01234 with code 123456 gives "1234123456".
  const std::string beneficiario = codigo.size() == 7 ? "000" + codigo : direita(digitsOnly(c.Agencia()), 4) + codigo;
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const core::Date venc = t.Vencimento();

  const bool mora = t.ValorMoraJuros > 0;
  // "5" stays for a title without interest and for an interest kind other than the daily amount
  // and the monthly rate.
  std::string codigoMora = "5";
  if (mora) {
    // The interest kind decides the code, whether the title names its mora code or not.
    if (t.CodigoMoraJuros == cjValorDia) codigoMora = "1";
    else if (t.CodigoMoraJuros == cjTaxaMensal) codigoMora = "3";
  }
  // Kept in a variable of its own because the fine falls back on it when it has no date.
  const std::string dataMora = mora && !t.DataMoraJuros.isEmpty() ? ddmmyy(t.DataMoraJuros) : "000000";
  std::string codigoDesconto = "0";
  std::string dataDesconto = "000000";
  if (t.ValorDesconto.raw() > 0) {
    // The kind matters only when there is a discount value; without one both code and date stay at
    // zeros. Kinds without a case of their own are written as "1".
    switch (t.TipoDesconto) {
      case tdPercentualAteDataInformada: codigoDesconto = "2"; break;
      case tdValorAntecipacaoDiaCorrido: codigoDesconto = "3"; break;
      case tdValorAntecipacaoDiaUtil: codigoDesconto = "4"; break;
      case tdPercentualSobreValorNominalDiaCorrido: codigoDesconto = "5"; break;
      case tdPercentualSobreValorNominalDiaUtil: codigoDesconto = "6"; break;
      default: codigoDesconto = "1"; break;
    }
    // A date up to 1 January 2000 is replaced by "777777"; a later one, such as 15 March 2025, is
    // written as "150325".
    dataDesconto = t.DataDesconto <= core::Date::fromCivil(2000, 1, 1) ? "777777" : ddmmyy(t.DataDesconto);
  }
  const bool multa = t.PercentualMulta > 0;
  // A fine without its own date takes the interest date, which may itself be zeros. The CNAB 240
  // writer uses the day after the due date in this case.
  const std::string dataMulta = !multa ? "000000" : !t.DataMulta.isEmpty() ? ddmmyy(t.DataMulta) : dataMora;
  std::string especie = "00";
  // The kind must match exactly, upper case and without blanks, unlike in CNAB 240, where it is
  // put in upper case first. A kind not listed leaves "00".
  for (const Especie& e : kEspecies400)
    if (t.EspecieDoc == e.especie) especie = e.codigo;

  // The first two instructions of the title are overwritten here, so what a caller put in them is
  // lost; Instrucao3 is the one that passes through to the record.
  const bool protesto = !t.DataProtesto().isEmpty() && t.DataProtesto() > venc;
  t.Instrucao1 = protesto ? "01" : "02";
  t.Instrucao2 = "00";
  // Protest goes before write-off when a title has both. Due on the 10th with protest on the 15th
  // gives instruction "01" and 5 days; without protest the days run to the write-off date, and
  // with neither date after the due date "99" is sent.
  std::string dias = "99";
  if (protesto) dias = n(daysBetween(venc, t.DataProtesto()));
  else if (!t.DataBaixa.isEmpty() && t.DataBaixa > venc) dias = n(daysBetween(venc, t.DataBaixa));

  const TZAZiSacado& s = t.Sacado;
  const std::string tipoEmpresa = c.TipoInscricao == pFisica ? "01" : "02";
  const std::string documentoEmpresa = lettersAndDigits(c.CNPJCPF());
  // The sequence is the number of lines already in the remittance plus one, so it is right only
  // when the record is added straight away.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao1,
      {"1", tipoEmpresa, documentoEmpresa, beneficiario, emissao, "", t.SeuNumero, modalidade, nossoNumero, "",
       codigoMora, dataMora, codigoDesconto, "", "01", movimento, t.NumeroDocumento, ddmmyy(venc),
       centsText(t.ValorDocumento()), "104", "", especie, t.Aceite == atSim ? "A" : "N", ddmmyy(t.DataDocumento),
       t.Instrucao1, t.Instrucao2, n(scaleHalfEven(t.ValorMoraJuros, 2)), dataDesconto, centsText(t.ValorDesconto),
       centsText(t.ValorIOF), centsText(t.ValorAbatimento), s.Pessoa == pFisica ? "01" : "02",
       lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       core::trimBlanks(s.Logradouro) + ", " + core::trimBlanks(s.Numero) + " " + core::trimBlanks(s.Complemento),
       s.Bairro, digitsOnly(s.CEP), core::trimBlanks(s.Cidade), s.UF, dataMulta,
       multa ? valorMulta400(t) : "",
       s.SacadoAvalista.NomeAvalista, core::trimBlanks(t.Instrucao3), dias, "1", n(aRemessa.Linhas() + 1)})));
  if (!t.Mensagem.empty())
    aRemessa.Add(toUpperAscii(MontarRegistroMensagem400(t, nossoNumero, movimento, aRemessa.Linhas() + 1)));
}

// Number and movement come from the caller so that both records carry the same values, including
// the fifteen zeros of modality 11. Messages after the sixth are not written.
std::string RAVIrOdiziZurerered::MontarRegistroMensagem400(const TZAZiTitulo& t, const std::string& nossoNumero,
                                                        const std::string& movimento, int sequencia) {
  const TZAZiCedente& c = Cedente();
  const TStringList& m = t.Mensagem;
  return buildCnabRecord(
      400, kMensagem400,
      {"2", c.TipoInscricao == pFisica ? "01" : "02", lettersAndDigits(c.CNPJCPF()), direita(digitsOnly(c.Agencia()), 4),
       DefineCodigoCedente(), "", DefineModalidadeCarteira(t), nossoNumero, "", "01", movimento, "", "104", linha(m, 0),
       linha(m, 1), linha(m, 2), linha(m, 3), linha(m, 4), linha(m, 5), "", n(sequencia)});
}

void RAVIrOdiziZurerered::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  GerarTrailler400PorLinhas(aRemessa);
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string RAVIrOdiziZurerered::GerarRegistroHeader240(int numeroRemessa) {
  // A new remittance numbers its segments from 1 and totals from 0, also after
  // one that stopped before its trailers.
  fQtRegLote = 0;
  fQtTitulos = 0;
  fValorTotalDocs = 0;
  const TZAZiCedente& c = Cedente();
  const core::DateTime agora = Agora();
  const std::string banco = n(fpNumero);
  const std::string tipo = c.TipoInscricao == pFisica ? "1" : "2";
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string codigo = DefineCodigoCedente();
  // A six-digit code is filled with a zero on the right and not on the left, so "123456" becomes
  // "1234560" and the code still starts at the first column of its field.
  const std::string codigo7 = codigo + std::string(codigo.size() < 7 ? 7 - codigo.size() : 0, '0');
  const std::string agencia = digitsOnly(c.Agencia());
  const std::string digitoAgencia = primeiro(c.AgenciaDigito, "0");
  const std::string data = ddmmyyyy(core::Date(agora));
  // The Homologacao setting decides whether columns 192 to 211 mark the file as a test or a
  // production remittance.
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {banco, "0000", "0", "", tipo, documento, "", agencia, digitoAgencia, codigo7, "", c.Nome,
       "CAIXA ECONOMICA FEDERAL", "", "1", data, formatTime(agora, "hhnnss"), n(numeroRemessa),
       n(fpLayoutVersaoArquivo), "", "", Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", ""});
  // File header and batch header go back as one string with a line break between them and none at
  // the end; segments and trailers are joined in the same way.
  r += "\r\n";
  // Columns 60 to 65 take the code only when it has six digits. A seven-digit code would not fit
  // there, so zeros are sent and columns 34 to 40 carry it.
  r += buildCnabRecord(240, kHeaderLote240,
                       {banco, "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, documento, codigo7, "",
                        agencia, digitoAgencia, codigo.size() == 6 ? codigo : "000000", "", c.Nome, "",
                        n(numeroRemessa), data, "", ""});
  return r;
}

std::string RAVIrOdiziZurerered::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string banco = n(fpNumero);
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const std::string modalidade = DefineModalidadeCarteira(t);
  // Here an empty number decides for the zeros, while CNAB 400 decides by modality 11. A title of
  // modality 11 that has a number therefore sends it in this layout.
  const std::string nossoNumero =
      core::trimBlanks(t.NossoNumero()).empty() ? std::string(15, '0') : DefineNossoNumeroCompleto(t).substr(2);
  std::string emissao;
  // Resolved before the first segment is built, so a title refused for its issuing kind uses up no
  // segment number.
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = "20"; break;
    case tbBancoEmite: emissao = "11"; break;
    case tbBancoReemite: emissao = "41"; break;
    case tbBancoNaoReemite: emissao = "50"; break;
    default: semCodigo("emissão do boleto (ResponEmissao) no CNAB 240", nomeResponEmissao(c.ResponEmissao));
  }
  const std::string codigo = DefineCodigoCedente();
  const std::string codigo7 = codigo + std::string(codigo.size() < 7 ? 7 - codigo.size() : 0, '0');
  std::string especie = "99";
  const std::string e = core::upperAscii(t.EspecieDoc);
  // The place in the list plus one is the code, so "DM" at index 1 gives "02"; a kind not found
  // keeps "99".
  for (std::size_t i = 0; i < std::size(kEspecies240); ++i)
    if (e == kEspecies240[i]) especie = doisDigitos(static_cast<int>(i + 1));
  const core::Date venc = t.Vencimento();
  const bool mora = t.ValorMoraJuros > 0;
  // Interest without a code is written as "1", and with a code as its first character. A title
  // without interest and without a code gets "3".
  const std::string codigoMora = mora && t.CodigoMora().empty() ? "1" : primeiro(t.CodigoMora(), "3");
  const bool desconto = t.ValorDesconto.raw() > 0;
  // The protest code needs a number of days as well as a date, and the days sent are the title's
  // own count. CNAB 400 works from the distance between the dates instead.
  const bool protesto = !t.DataProtesto().isEmpty() && t.DiasDeProtesto() > 0;
  const bool baixa = !t.DataBaixa.isEmpty() && t.DataBaixa > venc;
  // Used for the write-off code alone: "2" when protest falls after the due date and no write-off
  // date is set, "1" otherwise.
  const bool protestoDepois = !t.DataProtesto().isEmpty() && t.DataProtesto() > venc;
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  // A call takes the next segment number of the batch, so it must be made once per segment and in
  // the order written. The first title has P, Q and R as 1, 2 and 3, and S as 4 when there are
  // messages.
  auto cabeca = [&](const char* segmento) {
    return std::vector<std::string>{banco, "0001", "3", n(++fQtRegLote), segmento, "", movimento};
  };
  // The builder takes views, which point into valores. That vector is a parameter and lives until
  // the record has been returned as a string of its own.
  auto registro = [](std::span<const CnabField> tabela, std::vector<std::string> valores) {
    std::vector<std::string_view> v(valores.begin(), valores.end());
    return buildCnabRecord(240, tabela, std::span<const std::string_view>(v));
  };
  auto juntar = [](std::vector<std::string> a, std::initializer_list<std::string> b) {
    a.insert(a.end(), b);
    return a;
  };

  // "112" fills three one-digit columns at once. The company's own reference falls back on the
  // document number, and inactive interest, discount, protest or write-off leaves its date, amount
  // or days empty for the builder to fill.
  std::string r = registro(
      kSegmentoP,
      juntar(cabeca("P"),
             {digitsOnly(c.Agencia()), primeiro(c.AgenciaDigito, "0"), codigo7, "", modalidade, nossoNumero, "112",
              emissao, t.NumeroDocumento, "", ddmmyyyy(venc), centsText(t.ValorDocumento()), "", "0", especie,
              t.Aceite == atSim ? "A" : "N", ddmmyyyy(t.DataDocumento), codigoMora,
              mora && !t.DataMoraJuros.isEmpty() ? ddmmyyyy(t.DataMoraJuros) : "",
              mora ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "",
              !desconto ? "0" : t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1",
              desconto && !t.DataDesconto.isEmpty() ? ddmmyyyy(t.DataDesconto) : "",
              desconto ? centsText(t.ValorDesconto) : "", centsText(t.ValorIOF), centsText(t.ValorAbatimento),
              t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, protesto ? "1" : "3",
              protesto ? n(t.DiasDeProtesto()) : "", protestoDepois && !baixa ? "2" : "1",
              baixa ? n(daysBetween(venc, t.DataBaixa)) : "", "09", "", ""}));
  r += "\r\n";
  // A guarantor counts as present when it has a name, and without one its type is "0". A payer
  // that is not a company is written as a person, and columns 210 to 212 stay blank for file
  // version 50 but carry "000" otherwise.
  r += registro(kSegmentoQ,
                juntar(cabeca("Q"),
                       {s.Pessoa == pJuridica ? "2" : "1", lettersAndDigits(s.CNPJCPF), s.NomeSacado,
                        s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, digitsOnly(s.CEP), s.Cidade,
                        s.UF, a.NomeAvalista.empty() ? "0" : a.Pessoa == pJuridica ? "2" : "1",
                        lettersAndDigits(a.CNPJCPF), a.NomeAvalista, fpLayoutVersaoArquivo == 50 ? "" : "000", ""}));
  const bool multa = t.PercentualMulta > 0;
  r += "\r\n";
  // A fixed fine and a percentage are told apart by the code, "1" or "2", and both are scaled by
  // two decimals, so 2.00 is sent as 200 either way. Without a fine date the day after the due
  // date is used.
  r += registro(kSegmentoR,
                juntar(cabeca("R"),
                       {"", !multa ? "0" : t.MultaValorFixo ? "1" : "2",
                        !multa ? "" : !t.DataMulta.isEmpty() ? ddmmyyyy(t.DataMulta) : ddmmyyyy(addDays(venc, 1)),
                        multa ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "", MontarMensagemSegmentoR(t), s.Email,
                        ""}));
  // One message is enough for this segment, though it carries text from the third onwards; with
  // one or two messages it goes out with blank text and still counts in the batch.
  if (!t.Mensagem.empty()) {
    r += "\r\n";
    r += registro(kSegmentoS, juntar(cabeca("S"), {t.Verso ? "2" : "3", MontarMensagemSegmentoS(t), ""}));
  }
  // The title enters the totals after its segments are built, so one that raises on the way adds
  // nothing to the count of titles or to their value.
  ++fQtTitulos;
  fValorTotalDocs += t.ValorDocumento().toDouble();
  return r;
}

std::string RAVIrOdiziZurerered::GerarRegistroTrailler240(TCnabRemessa&) {
  const std::string banco = n(fpNumero);
  // The batch count includes the batch header and this trailer. One title without messages has
  // three segments, giving 3 + 2 = 5. The value total is kept as a double and rounded to cents
  // here, once.
  std::string r = buildCnabRecord(240, kTrailerLote240,
                                  {banco, "0001", "5", "", n(fQtRegLote + 2), n(fQtTitulos),
                                   n(scaleHalfEven(fValorTotalDocs, 2)), "", ""});
  r += "\r\n";
  // Four records stand around the segments: the headers and trailers of file and batch. The same
  // single title gives 3 + 4 = 7.
  r += buildCnabRecord(240, kTrailerArquivo240, {banco, "9999", "9", "", "000001", n(fQtRegLote + 4), ""});
  // Cleared after both trailers have used them; clearing between the two records would make the
  // file count wrong.
  fQtRegLote = 0;
  fQtTitulos = 0;
  fValorTotalDocs = 0;
  return r;
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view RAVIrOdiziZurerered::SegmentosRetorno240() { return "TUW"; }
// The detail reader names the same two types in its own list, so a record type added here must be
// added there as well.
std::string_view RAVIrOdiziZurerered::TiposRegistroRetorno400(const TLinhasRetorno&) { return "17"; }

void RAVIrOdiziZurerered::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // Unreadable bank columns become -1, which matches no bank number. The check comes before the
  // boleto and the beneficiary are changed.
  checarBancoRetorno(toIntOr(header.copy(1, 3), -1));
  const std::string nome(header.field(73, 30));
  const std::string agencia(header.field(53, 5));
  // Version 047 files have an account of six digits with the last digit at column 65, other files
  // five digits with it at 64. From "1234567" at column 59 the first reads 123456 and 7, the
  // second 12345 and 6.
  const bool versao047 = header.copy(164, 3) == "047";
  const std::string conta(versao047 ? header.field(59, 6) : header.field(59, 5));
  const std::string digito(versao047 ? header.copy(65, 1) : header.copy(64, 1));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  // Set from the file header even when the beneficiary is not to be taken from the file, because
  // the batch document below is cut according to it.
  cedente.TipoInscricao = header.at(18) == '1' ? pFisica : pJuridica;
  std::string documento;
  bool fisicaNoLote = false;
  // A file without a batch (its header followed by its trailer) names no document.
  if (aRetorno.size() > 1 && !semLote(aRetorno)) {
    const CnabLine& lote = aRetorno[1];
    // The batch dates have eight digits; the columns given skip the century. Zeros leave the
    // boleto's earlier dates as they were.
    dataCurta(lote, 192, 194, 198, boleto.DataArquivo, "data de gravação do arquivo");
    dataCurta(lote, 200, 202, 206, boleto.DataCreditoLanc, "data do crédito");
    // The field has 15 columns from 19 to 33. A company's document is the last 14 of them; for a
    // person reading starts at column 23 to take the last 11.
    documento = cedente.TipoInscricao == pJuridica ? direita(core::trimBlanks(std::string(lote.copy(19, 15))), 14)
                                                   : direita(core::trimBlanks(std::string(lote.copy(23, 11))), 11);
    fisicaNoLote = lote.at(18) == '1';
  }
  // Runs before the block below replaces the beneficiary, otherwise the file would be compared
  // with its own data.
  ValidarDadosRetorno(agencia, conta + digito, documento, true, {}, {});
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.setCNPJCPF(documento);
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(conta);
    cedente.ContaDigito = digito;
    // The code is account and digit put together again, so it has seven digits for version 047 and
    // six for the others.
    cedente.CodigoCedente = conta + digito;
    cedente.TipoInscricao = fisicaNoLote ? pFisica : pJuridica;
  }

  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        // Kept as a number because the branches below depend on the bank's own code. The type
        // would not do, as it depends on the configured layout.
        const int ocorrencia = static_cast<int>(l.inteiro(16, 2, "código de ocorrência"));
        t.SeuNumero = core::trimBlanks(std::string(l.copy(106, 25)));
        t.NumeroDocumento = l.copy(59, 11);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        // "0" is a payer of another kind; a character other than 0, 1 and 2 leaves the kind the
        // title already had.
        switch (l.at(133)) {
          case '0': t.Sacado.Pessoa = pOutras; break;
          case '1': t.Sacado.Pessoa = pFisica; break;
          case '2': t.Sacado.Pessoa = pJuridica; break;
          default: break;
        }
        t.Sacado.CNPJCPF = l.copy(134, 15);
        t.Sacado.NomeSacado = l.copy(149, 40);
        // dataCurta needs a variable to write to and the title offers a setter, so the date is
        // copied out and set again. Zeros in the file therefore put back the same due date.
        core::Date vencimento = t.Vencimento();
        dataCurta(l, 74, 76, 80, vencimento, "vencimento");
        t.setVencimento(vencimento);
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        // A modality of 0 means no portfolio and gives an empty one; passing it on would raise and
        // stop the reading.
        const std::int64_t modalidade = toIntOr(l.copy(40, 2), 0);
        t.setCarteira(modalidade != 0 ? ModalidadeToCarteira(static_cast<int>(modalidade)) : std::string());
        t.setNossoNumero(l.digitos(42, 15, "nosso número"));
        // Columns 214 and 215 change meaning with the occurrence: the settlement channel for 6, 9
        // and 17, a reason for 2, 3, 26 and 30. For other codes they are not read.
        if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
          t.CodigoLiquidacao = l.copy(214, 2);
          t.CodigoLiquidacaoDescricao =
              CodigoLiquidacao_Descricao(static_cast<int>(toIntOr(t.CodigoLiquidacao, 0)));
          const std::int64_t forma = toIntOr(l.copy(216, 2), 0);
          t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
        } else if (ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) {
          // Zero or unreadable text counts as no reason. Reason and description are appended
          // together, so the same index in both lists belongs to the same reason.
          if (const int motivo = static_cast<int>(toIntOr(l.copy(214, 2), 0)); motivo != 0) {
            t.MotivoRejeicaoComando.push_back(n(motivo));
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
          }
        }
        const std::int64_t bancoLiquidacao = toIntOr(l.copy(97, 3), -1);
        // A collecting bank of 000 is recorded as 104, Caixa itself.
        t.Liquidacao.Banco = bancoLiquidacao == 0 ? 104 : static_cast<int>(bancoLiquidacao);
        t.Liquidacao.Agencia = l.copy(100, 5);
        t.Liquidacao.Origem.clear();
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        // The first six of the eight columns are tested: day, month and the first half of the
        // year. Zeros there leave the title's date as it is, and the same holds for the credit
        // date.
        if (!isZeroNumber(l.copy(138, 6))) t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        if (!isZeroNumber(l.copy(146, 6))) t.DataCredito = l.data(146, 8, "data do crédito");
        LerValoresRetorno(l, t, kValoresSegmentoU);
      },
      .outro = [&](const CnabLine& l, char segmento, TZAZiTitulo* atual) {
        // Segment W adds to the title being read, so reasons from segment T stay and those of W
        // follow. Without a current title the segment is passed over.
        if (segmento == 'W' && atual) {
          TZAZiTitulo& t = *atual;
          // The reason is a 9(2) field: anything but digits (or blanks, a reason
          // left unfilled) refuses the file.
          const int motivo = static_cast<int>(l.inteiro(29, 2, "motivo da ocorrência"));
          // The two characters are kept as read, so reason 3 is stored as "03" here, while segment
          // T stores it as "3". A reason of zero is added as well.
          t.MotivoRejeicaoComando.push_back(std::string(l.copy(29, 2)));
          // The type comes from the occurrence in this segment's own columns 16 and 17 and not
          // from the title, since it chooses the reason list.
          t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
              CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência"))), motivo));
        }
      }});
}

void RAVIrOdiziZurerered::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // Bank, name, agency and beneficiary code stand at the columns GerarRegistroHeader400 writes
  // them to, so both sides follow the layout of kHeader400.
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));
  const std::string nome(header.field(47, 30));
  const std::string agencia(header.copy(27, 4));
  const std::string codigo(header.field(31, 7));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(390, 5, "número do arquivo"));
  dataCurta(header, 95, 97, 99, boleto.DataArquivo, "data de gravação do arquivo");
  // The header has no document of the beneficiary, so an empty one is passed. As in CNAB 240, the
  // check must come before the beneficiary is replaced.
  ValidarDadosRetorno(agencia, codigo, {}, true, {}, {});
  // Name, agency and code are replaced; account, digits and document keep their configured values,
  // since nothing is read for them here.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.setAgencia(agencia);
    cedente.CodigoCedente = codigo;
  }

  // Details are the records of types 1 and 7; the trailer (9) is known by its type.
  LerDetalhes400(aRetorno, {
      .tipos = "17",
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(32, 25);
        t.NumeroDocumento = l.copy(117, 10);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
        // The characters are kept beside the type because unlisted codes share the type for other
        // occurrences and could not be told apart later.
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        dataCurta(l, 111, 113, 115, t.DataOcorrencia, "data da ocorrência");
        // As in segment T, the title's own date goes in first, so a due date of zeros changes
        // nothing.
        core::Date vencimento = t.Vencimento();
        dataCurta(l, 147, 149, 151, vencimento, "vencimento");
        t.setVencimento(vencimento);
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
        // Modality and number are read from columns 57 to 73, the same place the remittance detail
        // gives them.
        const std::int64_t modalidade = toIntOr(l.copy(57, 2), 0);
        t.setCarteira(modalidade != 0 ? ModalidadeToCarteira(static_cast<int>(modalidade)) : std::string());
        t.setNossoNumero(l.digitos(59, 15, "nosso número"));
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        dataCurta(l, 294, 296, 298, t.DataCredito, "data do crédito");
        // Columns 80 and 81 are read as a reason for refused registrations alone, the one type
        // kMotivos400 has a list for; zero means that no reason was given.
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
          if (const int motivo = static_cast<int>(toIntOr(l.copy(80, 2), 0)); motivo != 0) {
            t.MotivoRejeicaoComando.push_back(n(motivo));
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
          }
      }});
}

}  // namespace orvane::finance::bankslips

/*
 * Writes Banestes remittance files and reads its return files, in CNAB 240 and CNAB 400, and
 * builds the check digits, the ASBACE key and the barcode. When writing, a record pairs a column
 * table with a list of values in the same order, so the two must change together. In CNAB 240 the
 * header zeroes the segment and portfolio totals, each title adds to them and the trailer prints
 * them, so the three must run in that order. When reading, the file header is checked against the
 * beneficiary or copied into it, and the detail lines then become titles whose codes are
 * translated by the tables.
 */
#include "finance/bankslips/banks/banestes/banestes.h"

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Banestes: records are tables of columns filled by buildCnabRecord, code tables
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
    {33, 52, K::Blank, "brancos"},
    {53, 57, K::Zero, "agência"},
    {58, 58, K::Blank, "branco"},
    {59, 70, K::Num, "conta"},
    {71, 71, K::Zero, "dígito da conta"},
    {72, 72, K::Zero, "dígito da agência e conta"},
    {73, 102, K::Alpha, "nome do beneficiário"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Zero, "densidade de gravação"},
    {172, 178, K::Alpha, "uso do banco"},
    {179, 240, K::Blank, "brancos"},
};

// The beneficiary's inscription takes 15 columns here against 14 in the file header, which pushes
// the account one column to the right: 60 to 71 instead of 59 to 70.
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
    {54, 58, K::Zero, "agência"},
    {59, 59, K::Blank, "branco"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::Zero, "dígito da conta"},
    {73, 73, K::Blank, "branco"},
    {74, 103, K::Alpha, "nome do beneficiário"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Zero, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// The list starts at column 18. Columns 1 to 17 come from `segmento240`, and the `segmento` lambda
// of `GerarRegistroTransacao240` supplies their seven values. The nosso número field is ten
// columns wide, for eight digits and the two check digits, while the return reader takes back only
// the first eight.
constexpr auto kSegmentoP = segmento240(K::Fixed, {
    {18, 22, K::Zero, "agência"},
    {23, 23, K::Blank, "branco"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Zero, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 47, K::Num, "nosso número"},
    {48, 57, K::Blank, "brancos"},
    {58, 58, K::Alpha, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Blank, "branco"},
    {61, 61, K::Fixed, "emissão do boleto"},
    {62, 62, K::Fixed, "distribuição do boleto"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Zero, "dígito da agência cobradora"},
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
    {221, 221, K::Fixed, "código para protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 224, K::Fixed, "código para baixa"},
    {225, 227, K::Num, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Zero, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The payer fills columns 18 to 153 and the guarantor columns 154 to 209. Both document fields
// have 15 columns, one more than a 14-character CNPJ needs.
constexpr auto kSegmentoQ = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Fixed, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 218, K::Blank, "brancos"},
    {219, 220, K::Zero, "zeros"},
    {221, 222, K::Zero, "zeros"},
    {223, 240, K::Blank, "brancos"},
});

// Carries the second discount, the penalty and two messages; the first discount travels in segment
// P. The third discount is declared `K::Zero`, so sending one would mean changing these kinds as
// well as the value list.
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
    {90, 99, K::Blank, "brancos"},
    {100, 139, K::Alpha, "mensagem 1"},
    {140, 179, K::Alpha, "mensagem 2"},
    {180, 199, K::Blank, "brancos"},
    {200, 207, K::Zero, "ocorrência do pagador"},
    {208, 210, K::Zero, "banco do débito"},
    {211, 215, K::Zero, "agência do débito"},
    {216, 216, K::Blank, "branco"},
    {217, 228, K::Zero, "conta do débito"},
    {229, 231, K::Zero, "zeros"},
    {232, 240, K::Blank, "brancos"},
});

// Five messages of 40 columns fill 19 to 218. The first two repeat the messages of segment R.
constexpr auto kSegmentoS = segmento240(K::Fixed, {
    {18, 18, K::Fixed, "tipo de impressão"},
    {19, 58, K::Alpha, "mensagem 1"},
    {59, 98, K::Alpha, "mensagem 2"},
    {99, 138, K::Alpha, "mensagem 3"},
    {139, 178, K::Alpha, "mensagem 4"},
    {179, 218, K::Alpha, "mensagem 5"},
    {219, 240, K::Blank, "brancos"},
});

// The simples, caucionada and descontada totals are groups 0, 1 and 2 of `grupoCarteira`, in that
// order. The vinculada total has no group and stays zero. The first field joins bank, batch and
// record type into one eight-character value.
constexpr CnabField kTrailerLote240[] = {
    {1, 8, K::Fixed, "banco, lote e tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "títulos da cobrança simples"},
    {30, 46, K::Num, "valor da cobrança simples"},
    {47, 49, K::Zero, "zeros"},
    {50, 55, K::Zero, "títulos da cobrança vinculada"},
    {56, 72, K::Zero, "valor da cobrança vinculada"},
    {73, 75, K::Zero, "zeros"},
    {76, 81, K::Num, "títulos da cobrança caucionada"},
    {82, 98, K::Num, "valor da cobrança caucionada"},
    {99, 101, K::Zero, "zeros"},
    {102, 107, K::Num, "títulos da cobrança descontada"},
    {108, 124, K::Num, "valor da cobrança descontada"},
    {125, 127, K::Zero, "zeros"},
    {128, 240, K::Blank, "brancos"},
};

// The record count here covers the whole file, while the count in the batch trailer covers only
// the batch, so the two differ by the file header and the file trailer.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 35, K::Zero, "quantidade de contas"},
    {36, 240, K::Blank, "brancos"},
};

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 37, K::Num, "conta"},
    {38, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome da empresa"},
    {77, 79, K::Fixed, "banco"},
    {80, 87, K::Alpha, "nome do banco"},
    {88, 94, K::Blank, "brancos"},
    {95, 100, K::Num, "data de gravação"},
    {101, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// Return files place some fields elsewhere: the due date is written at column 121 but read at 147,
// and the title value is written at 130 but read at 156. A change to this table therefore does not
// carry over to `LerRetorno400`.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Fixed, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 28, K::Num, "conta"},
    {29, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 72, K::Num, "nosso número"},
    {73, 73, K::Fixed, "código da multa"},
    {74, 82, K::Num, "multa"},
    {83, 88, K::Blank, "brancos"},
    {89, 90, K::Zero, "zeros"},
    {91, 92, K::Zero, "zeros"},
    {93, 93, K::Fixed, "tipo de inscrição do avalista"},
    {94, 107, K::Num, "inscrição do avalista"},
    {108, 108, K::Num, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 129, K::Zero, "zeros"},
    {130, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
    {143, 147, K::Fixed, "agência cobradora"},
    {148, 149, K::Fixed, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 160, K::Alpha, "instruções"},
    {161, 161, K::Fixed, "tipo de juros"},
    {162, 173, K::Num, "juros"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 391, K::Alpha, "mensagem"},
    {392, 393, K::Zero, "prazo"},
    {394, 394, K::Zero, "moeda"},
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
    {13, toRemessaNaoCobrarJurosMora},
    {14, toRemessaAlterarMulta},
    {15, toRemessaDispensarMulta},
    {16, toRemessaAlterarDesconto},
    {18, toRemessaAlterarValorAbatimento},
    {21, toRemessaAlterarNumeroTituloBeneficiario},
    {23, toRemessaAlterarDadosPagador},
    {24, toRemessaAlterarDadosSacadorAvalista},
    {30, toRemessaRecusaAlegacaoPagador},
    {31, toRemessaAlterarOutrosDados},
    {33, toRemessaAlterarDadosRateioCredito},
    {34, toRemessaPedidoCancelamentoDadosRateioCredito},
    {35, toRemessaPedidoDesagendamentoDebietoAutom},
};

// The same number can order something else in the other layout: 7 grants a discount in CNAB 240
// but changes the company's own field here, where the discount is 12. The two tables cannot be
// merged.
constexpr CodigoOcorrencia kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {12, toRemessaConcederDesconto},
    {13, toRemessaCancelarDesconto},
    {14, toRemessaAlterarDesconto},
    {15, toRemessaAlterarMulta},
    {16, toRemessaDispensarMulta},
    {17, toRemessaAlterarJurosMora},
    {18, toRemessaCancelarInstrucaoProtesto},
    {19, toRemessaAlterarValorAbatimento},
    {20, toRemessaCancelarInstrucaoProtestoBaixa},
    {23, toRemessaAlterarDadosPagador},
    {24, toRemessaAlterarDadosSacadorAvalista},
};

// One table of return occurrences for both layouts.
constexpr CodigoOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoSegundaViaInstrumentoProtesto},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {40, toRetornoAlteracaoSeuNumero},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoAlterarSacadorAvalista},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {98, toRetornoProtestado},
    {99, toRetornoRemessaRejeitada},
};

// Holds a text for each code in `kRetorno`. A code added there and not here would be described by
// an empty string.
constexpr TextoCodigo kDescricaoRetorno[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira - Entrada"},
    {5, "05-Transferencia Carteira - Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Título em Carteira(Em Ser)"},
    {12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrência do Sacado"},
    {30, "30-Alteração de Outros Dados Rejeitada"},
    {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, "51-Título DDA Reconhecido pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, "53-Título DDA Recusado pela CIP"},
    {98, "98-Instrução de Protesto Processada"},
    {99, "99-Remessa Rejeitada"},
};

// The CNAB 240 species, by their code (their position in this list from 1).
constexpr std::string_view kEspecies240[] = {"CH", "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                             "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                             "RC", "FAT", "ND",  "AP", "ME",  "PC", "NF", "DD"};
// Read from code to species only, so several codes may share one species: 1 and 21 both give "DM",
// 10 and 30 both give "LC".
constexpr TextoCodigo kEspeciesRetorno400[] = {{1, "DM"},  {2, "NP"},  {3, "NS"},  {4, "CS"},  {5, "RC"},
                                               {10, "LC"}, {11, "DS"}, {21, "DM"}, {22, "NP"}, {23, "NS"},
                                               {24, "CS"}, {25, "RC"}, {30, "LC"}, {31, "DS"}};

// --- reasons ------------------------------------------------------------------------
// Every code of the bank's rejection list: the reasons of the FEBRABAN CNAB
// table of rejected entries and instructions, with the bank's own 92 and 98.

constexpr TZAZiTipoOcorrencia kTiposRejeicao[] = {toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada,
                                                  toRetornoRegistroConfirmado, toRetornoRegistroRecusado};
// Numbers not listed, such as 87, are still described: `CodMotivoRejeicaoToDescricao` turns them
// into "87 - Outros Motivos".
constexpr TextoCodigo kMotivosRejeicao[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DO SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INSCRICAO DO CEDENTE INVALIDOS"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {11, "FORMA DE CADASTRAMENTO DO TITULO INVALIDO"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICACAO DA EMISSAO DO BLOQUETO INVALIDA"},
    {14, "IDENTIFICACAO DA DISTRIBUICAO DO BLOQUETO INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANCA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERACAO"},
    {19, "TITULO A CARGO DE BANCOS CORRESPONDENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDA"},
    {22, "ESPECIE DO TITULO NAO PERMITIDA PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSAO INVALIDA"},
    {25, "DATA DA EMISSAO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS DE MORA INVALIDO"},
    {27, "VALOR/TAXA DE JUROS DE MORA INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSAO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {35, "VALOR A CONCEDER NAO CONFERE"},
    {36, "CONCESSAO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO DE CANCELAMENTO/SUSTACAO PARA TITULOS SEM INSTRUCAO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRICAO DO SACADO INVALIDOS"},
    {47, "ENDERECO DO SACADO NAO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRACA DE COBRANCA (NAO LOCALIZADO)"},
    {50, "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERACAO"},
    {52, "UNIDADE DA FEDERACAO INVALIDA"},
    {53, "TIPO/NUMERO DE INSCRICAO DO SACADOR/AVALISTA INVALIDOS"},
    {54, "SACADOR/AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPONDENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPONDENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR/PERCENTUAL DA MULTA INVALIDO"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERACAO DA AGENCIA COBRADORA/DV INVALIDA"},
    {62, "TIPO DE IMPRESSAO INVALIDO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {64, "NUMERO DA LINHA INVALIDO"},
    {65, "CODIGO DO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA/CONTA/DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BLOQUETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
    {69, "DEBITO NAO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {70, "DEBITO NAO AGENDADO - SACADO NAO CONSTA DO CADASTRO DE AUTORIZANTE"},
    {71, "DEBITO NAO AGENDADO - CEDENTE NAO AUTORIZADO PELO SACADO"},
    {72, "DEBITO NAO AGENDADO - CEDENTE NAO PARTICIPA DA MODALIDADE DEBITO AUTOMATICO"},
    {73, "DEBITO NAO AGENDADO - CODIGO DE MOEDA DIFERENTE DE REAL (R$)"},
    {74, "DEBITO NAO AGENDADO - DATA VENCIMENTO INVALIDA"},
    {75, "DEBITO NAO AGENDADO, CONFORME SEU PEDIDO, TITULO NAO REGISTRADO"},
    {76, "DEBITO NAO AGENDADO, TIPO/NUM. INSCRICAO DO DEBITADO, INVALIDO"},
    {77, "TRANSFERENCIA PARA DESCONTO NAO PERMITIDA PARA A CARTEIRA DO TITULO"},
    {78, "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DEBITO AUTOMATICO"},
    {79, "DATA JUROS DE MORA INVALIDO"},
    {80, "DATA DO DESCONTO INVALIDA"},
    {81, "TENTATIVAS DE DEBITO ESGOTADAS - BAIXADO"},
    {82, "TENTATIVAS DE DEBITO ESGOTADAS - PENDENTE"},
    {83, "LIMITE EXCEDIDO"},
    {84, "NUMERO AUTORIZACAO INEXISTENTE"},
    {85, "TITULO COM PAGAMENTO VINCULADO"},
    {86, "SEU NÚMERO INVÁLIDO"},
    {92, "SACADO ELETRÔNICO - DDA"},
    {98, "ERRO NA FORMAÇÃO DO CARNÊ"},
};

// A write-off and both kinds of settlement share one list of reasons, which tells how the title
// was paid or why it was closed.
constexpr TZAZiTipoOcorrencia kTiposLiquidacao[] = {toRetornoBaixado, toRetornoLiquidado,
                                                    toRetornoLiquidadoAposBaixaOuNaoRegistro};
// These numbers overlap the rejection list with other meanings, so a reason can be read only
// together with its occurrence: 8 is a title paid at the notary here, but an invalid nosso número
// there.
constexpr TextoCodigo kMotivosLiquidacao[] = {
    {1, "POR SALDO"},
    {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},
    {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"},
    {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
    {9, "COMANDADA BANCO"},
    {10, "COMANDADA CLIENTE ARQUIVO"},
    {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"},
    {13, "DECURSO PRAZO BANCO"},
    {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};

// Only the first of these types comes from a code of `kRetorno` (28). The second is still accepted
// when a caller asks for the text of a reason directly.
constexpr TZAZiTipoOcorrencia kTiposTarifas[] = {toRetornoDebitoTarifas, toRetornoTarifaOcorrencias};
// Reasons for charged fees, where the same 8 means protest costs.
constexpr TextoCodigo kMotivosTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// This is the type `CodOcorrenciaToTipo` gives to any code missing from `kRetorno`, so this list
// serves the occurrences the bank table does not know.
constexpr TZAZiTipoOcorrencia kTiposOutras[] = {toRetornoOutrasOcorrencias};
// `CodMotivoRejeicaoToDescricao` recognises this array by its address, because an unlisted reason
// in this group gives an empty text and not the "Outros Motivos" wording of the other groups.
constexpr TextoCodigo kMotivosOutras[] = {
    {1, "REMESSA EM DUPLICIDADE"},
    {2, "ERRO NA SEQUÊNCIA DO REGISTRO"},
    {3, "CÓDIGO DO BANCO INVÁLIDO"},
    {4, "CEDENTE NÃO CADASTRADO"},
    {5, "REGISTRO NÃO É HEADER"},
    {6, "ARQUIVO NAO É REMESSA"},
    {7, "SERVIÇO NÃO É COBRANCA"},
    {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {10, "ERRO NA SEQUÊNCIA DO LOTE"},
    {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
    {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
    {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
    {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
    {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
    {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
    {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
    {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"},
    {19, "CÓDIGO DO REGISTRO INVÁLIDO"},
    {99, "OUTROS MOTIVOS"},
};

// Joins each set of occurrence types to its reason list. No type appears in two sets, so the order
// of the groups does not affect which one is found. A type in no set has no reason texts at all.
constexpr GrupoMotivos kMotivos[] = {
    {kTiposRejeicao, kMotivosRejeicao},
    {kTiposLiquidacao, kMotivosLiquidacao},
    {kTiposTarifas, kMotivosTarifas},
    {kTiposOutras, kMotivosOutras},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Two-digit year, for the six-column dates of CNAB 400; the eight-column dates of CNAB 240 use
// `ddmmyyyy`.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// A title may carry fewer messages than the records have room for; a missing line becomes an empty
// value instead of an out-of-range access.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// True from 1 January 2000 onwards, that day included. An empty date is false, so callers need no
// separate test for it.
bool desde2000(core::Date d) { return !d.isEmpty() && !(d < core::Date::fromCivil(2000, 1, 1)); }
// Strips leading zeros so that two documents padded to different widths compare equal: "00123" and
// "123" both give "123". A text made only of zeros gives an empty string.
std::string semZeros(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && v[i] == '0') ++i;
  return std::string(v.substr(i));
}
// The portfolio group of the CNAB 240 batch trailer: 0 simple, 1 "13" or 3, 2 "01".
int grupoCarteira(const std::string& carteira) {
  // Compared as text, so only the two-digit form "01" counts as group 2.
  if (carteira == "01") return 2;
  // The -1 fallback keeps a portfolio that is not a number from being taken for 3; it ends in
  // group 0.
  if (carteira == "13" || toIntOr(carteira, -1) == 3) return 1;
  return 0;
}
// With no discount, or with a cancelled one, the date goes out as eight zeros, whatever date the
// title still holds.
std::string descontoAte(TZAZiTipoDesconto tipo, core::Date data) {
  return tipo == tdNaoConcederDesconto || tipo == tdCancelamentoDesconto ? "00000000" : ddmmyyyy(data);
}

}  // namespace

// The lengths set here must agree with the ASBACE key: 8 digits of nosso número and 11 of account,
// plus one of modality and the three of "021", make the 23 digits that `CalcularCampoASBACE`
// demands. `fpNumero` is what both return readers compare with the bank code of the file.
TZAZiBancoBanestes::TZAZiBancoBanestes(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 21;
  fpDigito = 3;
  fpNome = "Banestes";
  fpTamanhoMaximoNossoNum = 8;
  fpTamanhoAgencia = 3;
  fpTamanhoConta = 11;
  fpTamanhoCarteira = 2;
  // Both versions are written into the CNAB 240 headers, the first in the file header and the
  // second in the batch header.
  fpLayoutVersaoArquivo = 40;
  fpLayoutVersaoLote = 40;
  fpCodigosMoraAceitos = "01239";
}

bool TZAZiBancoBanestes::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// The agency and account digits are not asked for.
void TZAZiBancoBanestes::EhObrigatorioAgenciaDV() {}
void TZAZiBancoBanestes::EhObrigatorioContaDV() {}

// --- nosso numero, ASBACE key, printed fields ------------------------------------------

std::string TZAZiBancoBanestes::CalcularDigitoVerificador(const TZAZiTitulo& t) {
  // The two digits are chained: the first is computed over the nosso número, the second over the
  // nosso número with the first already appended. Swapping the steps would change the second
  // digit.
  const std::string d1 = n(DigitoModulo11(t.NossoNumero(), 13));
  return d1 + n(DigitoModulo11(t.NossoNumero() + d1, 13));
}

// The printed form puts a hyphen before the check digits; the remittance records append the same
// digits without one.
std::string TZAZiBancoBanestes::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZAZiBancoBanestes::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().Conta();
}

// Builds the key from nosso número, account, modality and bank code, in that order, and then
// appends the check digits computed over those 23 digits. Input that does not fit is refused with
// an exception, so no barcode is made from a short or non-numeric key.
std::string TZAZiBancoBanestes::CalcularCampoASBACE(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // Trimmed first, so a modality of blanks counts as not given and takes the default "4" below.
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  if (modalidade.size() > 1)
    throw EZAZiBoleto("Modalidade do Banestes tem um dígito: " + modalidade);
  const std::string base = firstChars(t.NossoNumero(), 8) + core::trimBlanks(firstChars(c.Conta(), 11)) +
                           (modalidade.empty() ? std::string("4") : modalidade) + "021";
  // The length test catches a short number or account: 8 + 10 + 1 + 3 gives 22 and throws. The
  // digit test catches a letter in any part, the modality included.
  if (base.size() != 23 || !isAllDigits(base))
    throw EZAZiBoleto("A chave ASBACE do Banestes (nosso número, conta e modalidade) deve ter 23 dígitos: " + base);
  return base + DigitosChaveASBACE(base);
}

std::string TZAZiBancoBanestes::MontarCodigoBarras(const TZAZiTitulo& t) {
  // The key is also kept in the member, so after this call `fASBACE` belongs to the title whose
  // barcode was built last.
  fASBACE = CalcularCampoASBACE(t);
  return MontarCodigoBarrasCampoLivre(t, fASBACE);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoBanestes::CodOcorrenciaToTipo(int codigo) {
  // A code outside the table does not stop the reading of a return: 10, for example, becomes
  // `toRetornoOutrasOcorrencias`.
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// A type outside the table has no code of this bank and so no description.
std::string TZAZiBancoBanestes::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  // A type without a code of its own reads as the confirmed entry.
  return doisDigitos(codigoDoTipo({kRetorno}, tipo).value_or(2));
}

std::string TZAZiBancoBanestes::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  // Goes from type to code and from code to text. A type without a code falls back to 2 and so
  // reads "02-Entrada Confirmada", in step with `TipoOcorrenciaToCod`.
  return std::string(textoDoCodigo({kDescricaoRetorno}, codigoDoTipo({kRetorno}, tipo).value_or(2)).value_or(""));
}

// The occurrence type picks the reason list first, since the same number means different things in
// different lists; only then is the number looked up.
std::string TZAZiBancoBanestes::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  const GrupoMotivos* g = grupoDoTipo(kMotivos, tipo);
  // Types such as a changed due date belong to no group, and their reasons have no text.
  if (!g) return {};
  if (const auto texto = textoDoCodigo({g->motivos}, codMotivo)) return std::string(*texto);
  if (g->motivos.data() == kMotivosOutras) return {};
  // Keeps the unknown number visible to the user. The cut to two characters matters only for codes
  // of three digits or more.
  return firstChars(doisDigitos(codMotivo), 2) + " - Outros Motivos";
}

// Chooses the table by the slip's current layout: granting a discount gives "07" in CNAB 240 and
// "12" in CNAB 400.
std::string TZAZiBancoBanestes::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kRemessa240}, tipo)
                                                                    : codigoDoTipo({kRemessa400}, tipo);
  // A type that the chosen table does not hold goes out as "01", so a title without a special
  // instruction needs no table entry.
  return codigo ? doisDigitos(*codigo) : "01";
}

std::string TZAZiBancoBanestes::EspecieRetorno240(int codigo) {
  // The code is the position from 1, hence the subtraction: 2 reads index 1, "DM". The limit 24 is
  // the length of `kEspecies240` and must follow it if the list grows.
  if (codigo >= 1 && codigo <= 24) return std::string(kEspecies240[codigo - 1]);
  // Code 32 lies outside the consecutive list and is handled alone. Anything else, including the
  // -1 that stands for an unreadable field, gives an empty species.
  return codigo == 32 ? "BDP" : "";
}

std::string TZAZiBancoBanestes::EspecieRetorno400(std::string_view codigo) {
  // The blank test needs the raw two columns, untrimmed. It must come before the conversion, which
  // would turn blanks into 0 and so into "DV".
  if (codigo == "  ") return "99";
  // Text that is not a number becomes 0, which the table does not hold, so it ends as "DV" like
  // any unknown code.
  return std::string(textoDoCodigo({kEspeciesRetorno400}, static_cast<int>(toIntOr(codigo, 0))).value_or("DV"));
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoBanestes::GerarRegistroHeader240(int numeroRemessa) {
  // The totals live in members across the calls for one file. Without this reset a second file
  // made by the same object would continue the numbering and the sums of the first.
  fSegmentos = 0;
  for (int i = 0; i < 3; ++i) fTitulos[i] = 0, fCentavos[i] = 0;
  const TZAZiCedente& c = Cedente();
  const std::string tipo = c.TipoInscricao == pJuridica ? "2" : "1";
  // Removes the punctuation of the document but keeps letters as well as digits.
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string conta = digitsOnly(c.Conta());
  // Read once, so that the date in both headers and the time in the first come from the same
  // instant.
  const core::DateTime agora = Agora();
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {"021", "0000", "0", "", tipo, documento, "", "", "", conta, "", "", c.Nome, "BANESTES", "", "1",
       ddmmyyyy(core::Date(agora)), formatTime(agora, "hhnnss"), n(numeroRemessa), n(fpLayoutVersaoArquivo), "",
       "REMESSA", ""});
  // One call returns two lines, the file header and the batch header. The trailer counts both of
  // them by hand, so a line added here must also be added there.
  r += "\r\n";
  r += buildCnabRecord(240, kHeaderLote240,
                       {"021", "0001", "1", "R", "01", "", n(fpLayoutVersaoLote), "", tipo, documento, "", "", "",
                        conta, "", "", c.Nome, "", n(numeroRemessa), ddmmyyyy(core::Date(agora)), "", ""});
  return r;
}

// Produces four lines for a title, segments P, Q, R and S, each taking the next sequence number.
// The segments must be built in this order, since the counter advances as each one is made.
std::string TZAZiBancoBanestes::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // The group is taken from the stored portfolio text, separately from the one-character code
  // written in segment P below.
  const int grupo = grupoCarteira(t.Carteira());
  ++fTitulos[grupo];
  // Summed in whole cents, so a long file gathers no rounding error: 10.50 adds 1050.
  fCentavos[grupo] += toCents(t.ValorDocumento());
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // Puts the seven leading values common to the four segments before the segment's own values, and
  // builds the line.
  auto segmento = [&](std::span<const CnabField> campos, const char* letra,
                      std::initializer_list<std::string_view> resto) {
    std::vector<std::string_view> valores = {"021", "0001", "3", "", letra, "", movimento};
    // The values are views, so the number needs a named string that lives until the record is
    // built; a temporary put straight into the vector would leave a dangling view. The caller's
    // temporaries in `resto` last until the end of the full expression that makes the call.
    const std::string sequencia = n(++fSegmentos);
    valores[3] = sequencia;
    valores.insert(valores.end(), resto.begin(), resto.end());
    return buildCnabRecord(240, campos, std::span<const std::string_view>(valores));
  };

  // The portfolio is kept zero-filled to two digits ("02"): its code is the
  // number, never its first character, and a code of more than one character
  // is refused rather than cut to another portfolio.
  const std::string textoCarteira = core::trimBlanks(t.Carteira());
  const std::int64_t carteira = toIntOr(textoCarteira, -1);
  // Both 1 and 11 are sent as "1", and 13 as "3". Other numbers lose their leading zero, so "02"
  // becomes "2". Text that is not a number is passed on as it stands.
  const std::string codigoCarteira = carteira == 1 || carteira == 11 ? "1"
                                     : carteira == 13               ? "3"
                                     : carteira >= 0                ? n(carteira)
                                                                    : textoCarteira;
  // After the mapping, "12" still has two characters and throws, and so does an empty portfolio. A
  // single letter passes.
  if (codigoCarteira.size() != 1)
    throw CnabFieldError("carteira", 58, 58, textoCarteira, "não é um código de carteira de um caractere");
  // A species missing from the list is sent as "99". A match gives its position from 1, so "DM",
  // at index 1, becomes "02".
  std::string especie = "99";
  for (std::size_t i = 0; i < std::size(kEspecies240); ++i)
    if (t.EspecieDoc == kEspecies240[i]) especie = doisDigitos(static_cast<int>(i + 1));
  std::string protesto;
  // The number of days goes out in its own field next to this code. A value not listed here is
  // sent as "0".
  switch (t.CodigoNegativacao) {
    case cnProtestarCorrido: protesto = "1"; break;
    case cnProtestarUteis: protesto = "2"; break;
    case cnNaoProtestar: protesto = "3"; break;
    case cnCancelamento: protesto = "9"; break;
    default: protesto = "0"; break;
  }
  const core::Date venc = t.Vencimento();
  // A write-off date counts only when it falls after the due date. A title due on the 10th with
  // write-off 30 days later sends code "1" and "030"; without a valid date it sends "2" and "000".
  const bool baixa = !t.DataBaixa.isEmpty() && t.DataBaixa > venc;
  // Only the first character is used, because the column holds one. The code "3" also decides
  // below that the interest date is sent as zeros.
  const std::string mora = firstChars(t.CodigoMora(), 1);
  const std::string conta = digitsOnly(c.Conta());
  // The values follow `kSegmentoP` from column 18 on, with an empty string for each blank or zero
  // field. Interest is scaled to two implied decimals, so 1.25 is written as 125. Any responsible
  // party other than the client or the bank as issuer is sent as "4".
  std::string r = segmento(
      kSegmentoP, "P",
      {"", "", conta, "", "", t.NossoNumero() + CalcularDigitoVerificador(t), "", codigoCarteira, "1", "",
       c.ResponEmissao == tbCliEmite ? "2" : c.ResponEmissao == tbBancoEmite ? "1" : "4",
       t.CarteiraEnvio == tceCedente ? "2" : "1", t.NumeroDocumento, ddmmyyyy(venc), centsText(t.ValorDocumento()), "",
       "", especie, t.Aceite == atNao ? "N" : "A", ddmmyyyy(t.DataDocumento), mora,
       mora == "3" ? "00000000" : ddmmyyyy(t.DataMoraJuros), n(scaleHalfEven(t.ValorMoraJuros, 2)),
       TipoDescontoToString(t.TipoDesconto), descontoAte(t.TipoDesconto, t.DataDesconto),
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero, protesto,
       zeroFill(n(t.DiasDeProtesto()), 2, "dias para protesto"), baixa ? "1" : "2",
       baixa ? zeroFill(n(daysBetween(venc, t.DataBaixa)), 3, "dias para baixa") : "000", "09", "", ""});

  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  r += "\r\n";
  // A guarantor who is neither a natural nor a legal person gets type "0", which also covers a
  // title without one, while a payer who is not a legal person is sent as "1".
  r += segmento(kSegmentoQ, "Q",
                {s.Pessoa == pJuridica ? "2" : "1", lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro, s.Bairro,
                 digitsOnly(s.CEP), s.Cidade, s.UF, a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "0",
                 lettersAndDigits(a.CNPJCPF), a.NomeAvalista, "", "", "", "", ""});
  r += "\r\n";
  // The discount date follows the same rule as in segment P, here with the type of the second
  // discount. A penalty code other than a fixed value is sent as "2".
  r += segmento(kSegmentoR, "R",
                {TipoDescontoToString(t.TipoDesconto2), descontoAte(t.TipoDesconto2, t.DataDesconto2),
                 centsText(t.ValorDesconto2), "", "", "", t.CodigoMulta == cmValorFixo ? "1" : "2",
                 ddmmyyyy(t.DataMulta), n(scaleHalfEven(t.PercentualMulta, 2)), "", linha(t.Mensagem, 0),
                 linha(t.Mensagem, 1), "", "", "", "", "", "", "", ""});
  r += "\r\n";
  // Here `linha` supplies five messages, so a title with three still yields a full record with the
  // last two empty.
  r += segmento(kSegmentoS, "S",
                {"3", linha(t.Mensagem, 0), linha(t.Mensagem, 1), linha(t.Mensagem, 2), linha(t.Mensagem, 3),
                 linha(t.Mensagem, 4), ""});
  return r;
}

// Returns the batch trailer and the file trailer in one string. Its figures come only from the
// members filled by the earlier calls; the remittance passed in is not used.
std::string TZAZiBancoBanestes::GerarRegistroTrailler240(TCnabRemessa&) {
  // The batch holds the segments plus its own header and trailer, hence the 2. One title gives 4
  // segments and a count of 6.
  std::string r = buildCnabRecord(
      240, kTrailerLote240,
      {"02100015", "", n(fSegmentos + 2), n(fTitulos[0]), n(fCentavos[0]), "", "", "", "", n(fTitulos[1]),
       n(fCentavos[1]), "", n(fTitulos[2]), n(fCentavos[2]), "", ""});
  r += "\r\n";
  // The file trailer counts its batch and its records, as every CNAB 240 file does.
  r += buildCnabRecord(240, kTrailerArquivo240, {"021", "9999", "9", "", "1", n(fSegmentos + 4), "", ""});
  return r;
}

// --- CNAB 400 ---------------------------------------------------------------------------

std::string TZAZiBancoBanestes::ContaCnab400() const {
  const TZAZiCedente& c = Cedente();
  const std::string conta = core::trimBlanks(c.Conta());
  // The first character of the account is dropped to make room for its digit in the 11 columns:
  // "00001234567" with digit "8" becomes "00012345678". An account of one character or none
  // contributes nothing, and the digit alone is zero-filled.
  return zeroFill(digitsOnly((conta.size() > 1 ? firstChars(std::string_view(conta).substr(1), 11) : std::string()) +
                             core::trimBlanks(c.ContaDigito)),
                  11, "conta");
}

// The remittance number is ignored, as this header has no column for it. The whole line is put in
// upper case, as are the title records of this layout.
void TZAZiBancoBanestes::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", ContaCnab400(), "", Cedente().Nome, "021", "BANESTES", "",
       ddmmyy(core::Date(Agora())), "", "000001"})));
}

void TZAZiBancoBanestes::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  std::string agenciaCobradora, especie;
  // Who issues the slip sets both the collecting agency and the species code in this layout. The
  // species of the title itself is not consulted, unlike in CNAB 240.
  switch (c.ResponEmissao) {
    case tbCliEmite:
    case tbBancoNaoReemite: agenciaCobradora = "00501", especie = "01"; break;
    case tbBancoEmite:
    case tbBancoReemite: agenciaCobradora = "00000", especie = "21"; break;
    case tbBancoPreEmite:
      // Refused instead of being sent under another issuer's codes.
      throw EZAZiBoleto("Banestes não tem código de emissão do boleto (ResponEmissao) para tbBancoPreEmite");
  }
  const core::Date venc = t.Vencimento();
  std::string instrucoes;
  // A protest date after the due date replaces both instructions: five days later gives "P605".
  // Otherwise the four columns hold the title's two instruction codes, two digits each.
  if (!t.DataProtesto().isEmpty() && t.DataProtesto() > venc)
    instrucoes = "P6" + zeroFill(n(daysBetween(venc, t.DataProtesto())), 2, "dias para protesto");
  else
    instrucoes = zeroFill(core::trimBlanks(t.Instrucao1), 2, "instrução 1") +
                 zeroFill(core::trimBlanks(t.Instrucao2), 2, "instrução 2");
  // Without a guarantor's document the type is "0". With one it is "1" or "2" by kind of person,
  // and "9" for any other kind.
  std::string avalista = "0";
  if (!a.CNPJCPF.empty()) avalista = a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "9";
  const std::string conta = ContaCnab400();
  // The nosso número is cut to eight digits before the two check digits fill the field of ten. The
  // discount date is sent only from 2000 on, and as zeros otherwise. The sequence number is the
  // count of lines already added plus one, so the first title after the header gets 2.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"1", c.TipoInscricao == pFisica ? "01" : "02", lettersAndDigits(c.CNPJCPF()), conta, "", t.SeuNumero,
       firstChars(t.NossoNumero(), 8) + CalcularDigitoVerificador(t), t.PercentualMulta > 0 ? "1" : "0",
       n(scaleHalfEven(t.PercentualMulta, 2)), "", "", "", avalista, lettersAndDigits(a.CNPJCPF),
       firstChars(n(toIntOr(core::trimBlanks(t.Carteira()), 0)), 1),
       TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, ddmmyy(venc), "",
       centsText(t.ValorDocumento()), "021", agenciaCobradora, especie, t.Aceite == atNao ? "N" : "A",
       ddmmyy(t.DataDocumento), instrucoes, t.CodigoMoraJuros == cjValorDia ? "0" : "1",
       n(scaleHalfEven(t.ValorMoraJuros, 2)), desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000",
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento),
       s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99", lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       s.Logradouro + s.Numero, s.Bairro, digitsOnly(s.CEP), s.Cidade, s.UF, linha(t.Mensagem, 0), "", "",
       n(aRemessa.Linhas() + 1)})));
}

void TZAZiBancoBanestes::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // The shared routine of the base class writes this trailer, so none of the CNAB 240 totals are
  // involved.
  GerarTrailler400PorLinhas(aRemessa);
}

// --- returns --------------------------------------------------------------------------------

void TZAZiBancoBanestes::LerRetorno240(const TLinhasRetorno& aRetorno) {
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  // An empty file is an error here, while `LerRetorno400` returns quietly and leaves the list as
  // it was.
  if (aRetorno.empty()) throw EZAZiBoleto(boleto.NomeArqRetorno + " está vazio.");
  const CnabLine& header = aRetorno[0];
  // The -1 fallback makes an unreadable bank code differ from `fpNumero`, so it is refused as
  // well.
  if (header.at(8) != '0' || toIntOr(header.copy(1, 3), -1) != fpNumero)
    throw EZAZiBoleto(boleto.NomeArqRetorno + " não é um arquivo do " + fpNome);
  const bool fisica = header.at(18) == '1';
  // The field is 14 columns wide from 19. A CPF has 11 digits and sits at its right end, so it
  // starts at 22.
  const std::string documento(fisica ? header.copy(22, 11) : header.copy(19, 14));
  // Either the file defines the beneficiary, or it must match the one already set up. The two
  // paths exclude each other, so nothing of the beneficiary is overwritten when it is being
  // checked.
  if (boleto.LeCedenteRetorno) {
    cedente.setConta(n(toIntOr(header.copy(59, 12), 0)));
    cedente.Nome = header.copy(73, 30);
    cedente.TipoInscricao = fisica ? pFisica : pJuridica;
    cedente.setCNPJCPF(documento);
  } else {
    // Compared as numbers, so zero padding and punctuation do not matter. The fallbacks differ, 0
    // for the file and -1 for the beneficiary, so two unreadable values never count as a match.
    if (toIntOr(header.copy(19, 14), 0) != toIntOr(lettersAndDigits(cedente.CNPJCPF()), -1))
      throw EZAZiBoleto("CNPJ\\CPF do arquivo inválido.");
    if (toIntOr(header.copy(59, 12), 0) != toIntOr(digitsOnly(cedente.Conta()), -1))
      throw EZAZiBoleto("Conta do arquivo inválida.");
  }
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  // A file without a date takes today's. This must be settled before the titles are read, because
  // their missing dates fall back to it.
  if (boleto.DataArquivo.isEmpty()) boleto.DataArquivo = core::Date(Agora());
  const core::Date dataArquivo = boleto.DataArquivo;
  // Stands in for a direct date read of a segment: an empty due date or occurrence date becomes
  // the date of the file.
  auto data = [&](const CnabLine& l, std::size_t coluna, std::string_view campo) {
    const core::Date d = l.data(coluna, 8, campo);
    return d.isEmpty() ? dataArquivo : d;
  };

  TListadeBoletos& lista = boleto.ListadeBoletos();
  // Emptied only after the header checks, so a file refused by them leaves the titles of an
  // earlier reading in place.
  lista.Clear();
  // A title normally takes two lines, segments T and U, so half the lines is enough room.
  lista.Reserve(aRetorno.size() / 2);
  // Remembers the title of the last T segment, because the U segment that follows carries amounts
  // but is attached only by its position.
  TZAZiTitulo* atual = nullptr;
  LerLinhas(aRetorno, [&](const CnabLine& l, std::size_t) {
    const char tipo = l.at(8);
    if (tipo == '1') {
      // Column 9 of the batch header tells a return from a remittance: this class writes "R" there
      // in its own files.
      if (l.at(9) != 'T') throw EZAZiBoleto(boleto.NomeArqRetorno + " não é um arquivo de retorno.");
      return;
    }
    // File header and trailers hold no title and are skipped.
    if (tipo != '3') return;
    const char segmento = l.at(14);
    if (segmento == 'T') {
      // Every title names the beneficiary's account where segment P writes it.
      // The message names the account the file gives, so the wrong file can be told apart.
      if (!boleto.LeCedenteRetorno && toIntOr(l.copy(24, 12), 0) != toIntOr(digitsOnly(cedente.Conta()), -1))
        throw EZAZiBoleto("Conta do arquivo inválida: " + std::string(l.field(24, 12)) + ".");
      // The title is added to the list before its fields are read, so if a field throws, the list
      // keeps a partly filled title.
      atual = &boleto.CriarTituloNaLista();
      TZAZiTitulo& t = *atual;
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência")));
      // The raw code is kept beside the translated type, since every unknown code ends as the same
      // type and could not be told apart afterwards.
      t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
      // Takes the first eight columns of the ten that the remittance fills, leaving the two check
      // digits out.
      t.setNossoNumero(l.digitos(38, 8, "nosso número"));
      t.setCarteira(l.copy(58, 1));
      t.NumeroDocumento = l.copy(59, 15);
      t.setVencimento(data(l, 74, "vencimento"));
      t.setValorDocumento(l.valor(82, 15, "valor do título"));
      t.SeuNumero = l.copy(106, 25);
      t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
      const char pessoa = l.at(133);
      t.Sacado.Pessoa = pessoa == '1' ? pFisica : pessoa == '2' ? pJuridica : pOutras;
      // The document ends at column 149 in every case: a CPF starts at 139, a CNPJ at 136, and any
      // other kind takes the whole 15 columns from 135.
      t.Sacado.CNPJCPF = pessoa == '1' ? std::string(l.copy(139, 11))
                         : pessoa == '2' ? std::string(l.copy(136, 14))
                                         : std::string(l.field(135, 15));
      t.Sacado.NomeSacado = l.copy(150, 40);
      LerMotivosRetorno(l, t, {214, 4});
      t.EspecieDoc = EspecieRetorno240(static_cast<int>(toIntOr(l.copy(222, 2), -1)));
    } else if (segmento == 'U' && atual) {
      TZAZiTitulo& t = *atual;
      LerValoresRetorno(l, t, kValoresSegmentoU);
      t.DataOcorrencia = data(l, 138, "data da ocorrência");
    }
  });
}

void TZAZiBancoBanestes::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (toIntOr(header.copy(77, 3), -1) != fpNumero)
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  const std::string nome(header.field(47, 30));
  const std::string conta(header.field(27, 11));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");

  // The beneficiary's document of a detail, by its kind.
  auto documentoDe = [](const CnabLine& l) {
    // As in the other layout, a CPF sits at the right end of the 14-column field: 4 to 17 in full,
    // 7 to 17 for its 11 digits.
    return std::string(toIntOr(l.copy(2, 2), 0) == 1 ? l.copy(7, 11) : l.copy(4, 14));
  };
  auto conferirDocumento = [&](const std::string& documento) {
    // Compared as text without leading zeros and not as numbers, so letters in a document still
    // count.
    if (semZeros(lettersAndDigits(documento)) != semZeros(lettersAndDigits(cedente.CNPJCPF())))
      throw EZAZiBoleto("CNPJ\\CPF do arquivo inválido");
  };
  // The document is the first detail's; a file without titles (headers and trailer
  // alone) names none, and is checked by its account only.
  const CnabLine* primeiro = nullptr;
  // Starts after the header and stops before the last line. With only a header and a trailer, `i +
  // 1` is already 2 and the loop does not run, so `primeiro` stays null.
  for (std::size_t i = 1; i + 1 < aRetorno.size() && !primeiro; ++i)
    if (aRetorno[i].at(1) == '1') primeiro = &aRetorno[i];
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    // Without a detail, only the name and the account are taken from the file, and the beneficiary
    // keeps the document and kind it had.
    if (primeiro) {
      cedente.TipoInscricao = toIntOr(primeiro->copy(2, 2), 0) == 1 ? pFisica : pJuridica;
      cedente.setCNPJCPF(documentoDe(*primeiro));
    }
    cedente.setConta(conta);
  } else {
    if (primeiro) conferirDocumento(documentoDe(*primeiro));
    // The account and its digit, as the remittance writes them, compared as one number.
    if (toIntOr(conta, -1) != toIntOr(ContaCnab400(), -2)) throw EZAZiBoleto("Agencia\\Conta do arquivo inválido");
  }

  LerDetalhes400(aRetorno, {
      .conferir = [&](const CnabLine& l) {
        // The check before the loop covers the first detail only; this one applies the same test
        // to the detail at hand, so titles of two beneficiaries in one file are noticed.
        if (!boleto.LeCedenteRetorno) conferirDocumento(documentoDe(l));
      },
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(38, 25);
        t.NumeroDocumento = l.copy(117, 10);
        // Must be set before the reasons below, because the type chooses the list in which each
        // reason is looked up.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        // Five reasons of two columns each, at 319, 321, 323, 325 and 327.
        for (std::size_t col = 319; col <= 327; col += 2) {
          std::string motivo(l.copy(col, 2));
          if (motivo == "  ") motivo = "00";
          // Every position is stored, "00" included, but a text is added only for a real reason.
          // With one reason in the file there are five codes and one description, so the two lists
          // cannot be paired by index.
          t.MotivoRejeicaoComando.push_back(motivo);
          if (motivo != "00")
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(toIntOr(motivo, 0))));
        }
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        // Passes the raw columns on, because `EspecieRetorno400` tells blanks from an unknown
        // code.
        t.EspecieDoc = EspecieRetorno400(l.copy(174, 2));
        t.setVencimento(l.data(147, 6, "vencimento"));
        t.setValorDocumento(l.valor(156, 10, "valor do título"));
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorPago = l.valor(254, 13, "valor pago");
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        // Needs both amounts already read: 100.00 paid with a fee of 2.50 leaves 97.50 received.
        t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
        t.setNossoNumero(l.digitos(63, 8, "nosso número"));
        t.setCarteira(l.copy(108, 1));
        // The credit date comes from the same columns 111 to 116 as the occurrence date, and also
        // serves as the write-off date. When they are empty, neither field is assigned.
        if (!l.data(111, 6, "data do crédito").isEmpty()) {
          t.DataCredito = l.data(111, 6, "data do crédito");
          t.DataBaixa = t.DataCredito;
        }
        t.CodigoLiquidacao = l.copy(83, 2);
      },
      .semUltimaLinha = true});
}

}  // namespace orvane::finance::bankslips

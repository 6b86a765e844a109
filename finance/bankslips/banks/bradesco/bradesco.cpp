/*
 * Builds Bradesco's collection remittances in the CNAB 240 and CNAB 400 layouts and adapts the
 * shared reading of its returns. For a title, the generators gather values from the title and the
 * assignor, translate the movement through kMovimentos and pair the values by position with a
 * column table. Boleto().LayoutRemessa decides which return tables and which movement column
 * apply. CNAB 240 numbers its segments with the member fpQtdRegsLote, so GerarRegistroHeader240
 * has to run before the first title of a file, while CNAB 400 numbers records from the lines
 * already in the remittance. Codes without a row fall back to fixed defaults.
 */
#include "finance/bankslips/banks/bradesco/bradesco.h"

#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Bradesco: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr auto kSegmentoP = segmento240({
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Num, "dígito da conta"},
    {37, 37, K::Blank, "dígito agência/conta"},
    {38, 40, K::Num, "carteira"},
    {41, 45, K::Fixed, "zeros"},
    {46, 56, K::Num, "nosso número"},
    {57, 57, K::Num, "dígito do nosso número"},
    {58, 58, K::Num, "carteira de cobrança"},
    {59, 59, K::Fixed, "cadastramento"},
    {60, 60, K::Fixed, "tipo de documento"},
    {61, 61, K::Num, "emissão"},
    {62, 62, K::Num, "distribuição"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Fixed, "agência cobradora"},
    {106, 106, K::Fixed, "dígito da agência cobradora"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Alpha, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Num, "código de juros"},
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
    {224, 224, K::Num, "código de baixa"},
    {225, 227, K::Num, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Fixed, "contrato"},
    {240, 240, K::Blank, "branco"},
});

// The rows start at column 18 because segmento240 supplies the leading columns, for which the
// caller passes seven values, from the bank to the movement. The 13 rows here pair by position
// with the 13 values after the movement, so a column added or moved needs the same change in
// GerarRegistroTransacao240.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Num, "tipo de inscrição do pagador"},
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
    {210, 212, K::Fixed, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Rows of kind Blank and Zero still need a value in the caller's list, an empty one, because the
// pairing is by position. Leaving one out would shift each later value into the wrong column.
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
    {90, 127, K::Blank, "informação ao pagador"},
    {128, 135, K::Zero, "data limite"},
    {136, 199, K::Blank, "mensagens"},
    {200, 215, K::Zero, "débito em conta"},
    {216, 216, K::Blank, "branco"},
    {217, 228, K::Zero, "conta para débito"},
    {229, 230, K::Blank, "brancos"},
    {231, 231, K::Fixed, "aviso de débito"},
    {232, 240, K::Blank, "brancos"},
});

// --- CNAB 400 ---------------------------------------------------------------------

// Record 1; with an NF-e key its access key follows column 400 (columns 401-444).
constexpr CnabField kTransacao1[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 21, K::Zero, "débito automático"},
    {22, 24, K::Num, "carteira"},
    {25, 29, K::Num, "agência"},
    {30, 36, K::Num, "conta"},
    {37, 37, K::Num, "dígito da conta"},
    {38, 62, K::Alpha, "controle do participante"},
    {63, 65, K::Fixed, "banco do débito"},
    {66, 66, K::Num, "código da multa"},
    {67, 70, K::Num, "percentual de multa"},
    {71, 81, K::Num, "nosso número"},
    {82, 82, K::Num, "dígito do nosso número"},
    {83, 92, K::Num, "desconto por dia"},
    {93, 93, K::Num, "emissão do boleto"},
    {94, 105, K::Blank, "rateio e endereçamento"},
    {106, 106, K::Fixed, "aviso de débito"},
    {107, 108, K::Blank, "brancos"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 147, K::Fixed, "banco e agência cobradora"},
    {148, 149, K::Alpha, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 160, K::Num, "instruções"},
    {161, 173, K::Num, "juros por dia"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Num, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "primeira mensagem"},
    {327, 334, K::Alpha, "CEP do pagador"},
    {335, 394, K::Alpha, "sacador avalista ou segunda mensagem"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Four messages of 80 columns fill 2 to 321. The identification at the end repeats that of record
// 1 at other columns: the portfolio moves from 22-24 to 367-369 and the nosso número from 71-81 to
// 383-393.
constexpr CnabField kTransacao2[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 81, K::Alpha, "mensagem 1"},
    {82, 161, K::Alpha, "mensagem 2"},
    {162, 241, K::Alpha, "mensagem 3"},
    {242, 321, K::Alpha, "mensagem 4"},
    {322, 327, K::Num, "data do desconto 2"},
    {328, 340, K::Num, "valor do desconto 2"},
    {341, 346, K::Num, "data do desconto 3"},
    {347, 359, K::Num, "valor do desconto 3"},
    {360, 366, K::Blank, "brancos"},
    {367, 369, K::Num, "carteira"},
    {370, 374, K::Num, "agência"},
    {375, 381, K::Num, "conta"},
    {382, 382, K::Alpha, "dígito da conta"},
    {383, 393, K::Num, "nosso número"},
    {394, 394, K::Num, "dígito do nosso número"},
    {395, 400, K::Num, "sequencial do registro"},
};

// From column 367 on, the positions are those of kTransacao2, but the two digit columns have
// another kind, so the tables are not interchangeable.
constexpr CnabField kTransacao7[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 46, K::Alpha, "endereço do avalista"},
    {47, 54, K::Alpha, "CEP do avalista"},
    {55, 74, K::Alpha, "cidade do avalista"},
    {75, 76, K::Alpha, "UF do avalista"},
    {77, 366, K::Blank, "brancos"},
    {367, 369, K::Num, "carteira"},
    {370, 374, K::Num, "agência"},
    {375, 381, K::Num, "conta"},
    {382, 382, K::AlphaRight, "dígito da conta"},
    {383, 393, K::Num, "nosso número"},
    {394, 394, K::AlphaRight, "dígito do nosso número"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes ------------------------------------------------------------------------

constexpr CodigoOcorrencia kRetorno240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {15, toRetornoBaixadoFrancoPagamento},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoAlteracaoSeuNumero},
    {41, toRetornoAcertoControleParticipante},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {43, toRetornoAlterarSacadorAvalista},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto},
    {47, toRetornoProtestoImediatoFalencia},
    // The confirmation of a portfolio transfer is a return occurrence of its own.
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {49, toRetornoTipoCobrancaAlterado},
    {50, toRetornoChequePendenteCompensacao},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
};

// The same number can mean something else in CNAB 240: 15 is a settlement at the registry office
// here and a write-off free of payment there, and 40 is a reversed payment here and a changed
// document number there. Such codes must stay out of kRetornoComum.
constexpr CodigoOcorrencia kRetorno400[] = {
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoTituloPagoEmCheque},
    {18, toRetornoAcertoDepositaria},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {25, toRetornoProtestoImediatoFalencia},
    {27, toRetornoBaixaRejeitada},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {40, toRetornoEstornoPagamento},
    {55, toRetornoTituloSustadoJudicialmente},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
    {74, toRetornoConfirmacaoPedidoExclNegativacao},
};

// Codes with one meaning in both layouts, looked up together with the layout's own table. None of
// them appears in kRetorno240 or kRetorno400, so a code finds one row at most. Types are less
// strict: 6 and 66 share toRetornoLiquidado, and the type of 20 is also that of 46 in kRetorno240.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {66, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao},
};

// Keeps the same codes as kRetorno240. A code added there without a row here would be recognised
// but get an empty description.
constexpr TextoCodigo kDescricao240[] = {
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, "15-Franco de Pagamento"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, "36-Confirmação de Envio de E-mail/SMS"},
    {37, "37-Envio de E-mail/SMS Rejeitado"},
    {38, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
    {44, "44-Título Pago com Cheque Devolvido"},
    {45, "45-Título Pago com Cheque Compensado"},
    {46, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, "49-Alteração de Contrato de Cobrança"},
    {50, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, "51-Título DDA Reconhecido pelo Pagador"},
    {52, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, "53-Título DDA recusado pela CIP"},
    {54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// Mirrors the codes of kRetorno400, and the two have to grow together for the same reason as the
// CNAB 240 pair.
constexpr TextoCodigo kDescricao400[] = {
    {10, "10-Baixado Conforme Instruções da Agência"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Titulo Pago em Cheque - Vinculado"},
    {18, "18-Acerto de Depositária"},
    {21, "21-Acerto do Controle do Participante"},
    {22, "22-Titulo com Pagamento Cancelado"},
    {24, "24-Entrada Rejeitada por CEP Irregular"},
    {25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, "27-Baixa Rejeitada"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, "40-Estorno de Pagamento"},
    {55, "55-Sustado Judicial"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
    {74, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Row 66 repeats the text of row 6, so a settlement reads the same whichever of the two codes its
// type is turned back into.
constexpr TextoCodigo kDescricaoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação Normal"},
    {66, "06-Liquidação Normal"},
    {9, "09-Baixado Automaticamente via Arquivo"},
    {11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {17, "17-Liquidação após baixa ou Título não registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, "23-Entrada do Título em Cartório"},
    {28, "28-Débito de tarifas/custas"},
    {29, "29-Ocorrências do Pagador"},
    {30, "30-Alteração de Outros Dados Rejeitados"},
    {35, "35-Desagendamento do débito automático"},
    {73, "73-Confirmação Recebimento Pedido de Negativação"},
};

// The numbering is that of CNAB 400: 18 and 19 agree with the c400 column of kMovimentos, where
// the CNAB 240 codes for the same two types are 10 and 11.
constexpr CodigoOcorrencia kRemessa[] = {
    {2, toRemessaBaixar},
    {3, toRemessaProtestoFinsFalimentares},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaOutrasOcorrencias},
    {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito},
};

// Movement codes of the remittances: the CNAB 240 code and the CNAB 400 code.
struct Movimento {
  // The search key. TipoOcorrenciaToCodRemessa takes the first row that matches, so a second row
  // for the same type would never be reached.
  TZAZiTipoOcorrencia tipo;
  // Two-digit texts, written to the record as they stand. Where only one layout has a code of its
  // own, the other column holds "01", the same code a type without any row gets.
  std::string_view c240, c400;
};
// A type can differ between the layouts: cancelling the protest instruction goes out as 11 in CNAB
// 240 and as 19 in CNAB 400, and granting a discount as 07 and 01.
constexpr Movimento kMovimentos[] = {
    {toRemessaBaixar, "02", "02"},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaConcederDesconto, "07", "01"},
    {toRemessaCancelarDesconto, "08", "01"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10", "18"},
    {toRemessaCancelarInstrucaoProtesto, "11", "19"},
    {toRemessaDispensarJuros, "13", "01"},
    {toRemessaAlterarNomeEnderecoSacado, "31", "01"},
    {toRemessaAlterarNumeroControle, "01", "08"},
    {toRemessaOutrasOcorrencias, "01", "31"},
    {toRemessaAlterarControleParticipante, "01", "07"},
    {toRemessaTransferenciaCarteira, "01", "23"},
    {toRemessaDevTransferenciaCarteira, "01", "24"},
    {toRemessaProtestoFinsFalimentares, "01", "03"},
    {toRemessaAlterarValorTitulo, "01", "20"},
    {toRemessaDispensarMulta, "15", "01"},
    {toRemessaNegativacaoSemProtesto, "45", "01"},
    {toRemessaBaixaTituloNegativadoSemProtesto, "46", "01"},
};

// --- reasons ------------------------------------------------------------------------
// Keyed by the reason as two digits (or three), as the return carries it. Every
// code the bank lists is a row; the texts of many of them (entry confirmed or
// rejected, instruction rejected, other data rejected, charges) are in its return
// manual and are not shipped, so those read empty (the code is kept) rather than as
// "outros motivos", which the bank uses for codes outside the list.

struct MotivoTexto {
  // The code is text and not a number because the QR code group has the reason "P8". An empty
  // texto marks a known reason without wording, which is not the same as a reason with no row.
  std::string_view codigo, texto;
};
// Ties one list of reasons to the occurrence types that share it. The same reason number has
// different texts in different groups: 15 is a deleted title for a write-off by the branch and a
// payment by cheque for a settlement.
struct GrupoMotivosTexto {
  // A type should appear in one group only, since the search stops at the first group that
  // contains it.
  std::span<const TZAZiTipoOcorrencia> tipos;
  // Both spans only point at their arrays, which therefore have to be constants of static
  // lifetime, as the ones below are.
  std::span<const MotivoTexto> motivos;
};

// CodMotivoRejeicaoToDescricao recognises the QR code group by the address of this very array. A
// group that used a copy of it would be compared by number, and "P8" would no longer be found.
constexpr TZAZiTipoOcorrencia kTiposQrCode[] = {toRetornoAbatimentoCancelado, toRetornoAbatimentoConcedido,
                                                toRetornoVencimentoAlterado};
constexpr MotivoTexto kMotivosQrCode[] = {{"P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"}};

// This type comes from code 30, which both layouts share.
constexpr TZAZiTipoOcorrencia kTiposAlteracaoRejeitada[] = {toRetornoAlteracaoOutrosDadosRejeitada};
constexpr MotivoTexto kMotivosAlteracaoRejeitada[] = {
    {"01", "01-Código do Banco inválido"},
    {"04", ""}, {"05", ""},
    {"08", "08-Nosso número inválido"},
    {"15", ""}, {"16", ""}, {"17", ""}, {"18", ""}, {"24", ""}, {"26", ""}, {"27", ""}, {"28", ""},
    {"29", ""}, {"30", ""}, {"31", ""}, {"32", ""}, {"33", ""}, {"34", ""}, {"38", ""}, {"39", ""},
    {"40", ""}, {"42", ""}, {"46", ""}, {"48", ""}, {"53", ""}, {"54", ""}, {"57", ""}, {"58", ""},
    {"60", ""}, {"79", ""}, {"80", ""}, {"85", ""}, {"88", ""},
    {"91", "91-E-mail Pagador não recebido"},
};

// Reached in CNAB 400 only, where code 10 gives this type. kRetorno240 has no row for it.
constexpr TZAZiTipoOcorrencia kTiposBaixadoAgencia[] = {toRetornoBaixadoInstAgencia};
constexpr MotivoTexto kMotivosBaixadoAgencia[] = {
    {"00", "00-Baixado conforme instrucoes na agencia"},
    {"14", "14-Titulo protestado"},
    {"15", "15-Titulo excluido"},
    {"16", "16-Titulo baixado pelo banco por decurso de prazo"},
    {"20", "20-Titulo baixado e transferido para desconto"},
};

constexpr TZAZiTipoOcorrencia kTiposBaixadoArquivo[] = {toRetornoBaixadoViaArquivo};
constexpr MotivoTexto kMotivosBaixadoArquivo[] = {
    {"00", "00-Ocorrencia aceita"},
    {"10", "10=Baixa comandada pelo cliente"},
};

// The type comes from code 27 of CNAB 400. In CNAB 240 the same number is a confirmed change of
// other data and so leads to no reasons here.
constexpr TZAZiTipoOcorrencia kTiposBaixaRejeitada[] = {toRetornoBaixaRejeitada};
constexpr MotivoTexto kMotivosBaixaRejeitada[] = {
    {"04", "04-Codigo de ocorrencia nao permitido para a carteira"},
    {"07", "07-Agencia\\Conta\\Digito invalidos"},
    {"08", "08-Nosso numero invalido"},
    {"10", "10-Carteira invalida"},
    {"15", "15-Carteira\\Agencia\\Conta\\Nosso Numero invalidos"},
    {"40", "40-Titulo com ordem de protesto emitido"},
    {"42", "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {"60", "60-Movimento para titulo nao cadastrado"},
    {"77", "70-Transferencia para desconto nao permitido para a carteira"},
    {"85", "85-Titulo com pagamento vinculado"},
};

// Code 26 in CNAB 240 and code 32 in CNAB 400 both give this type, so the two layouts share the
// list.
constexpr TZAZiTipoOcorrencia kTiposInstrucaoRejeitada[] = {toRetornoComandoRecusado};
constexpr MotivoTexto kMotivosInstrucaoRejeitada[] = {
    {"01", "01-Código do Banco inválido"},
    {"02", "02-Código do registro detalhe inválido"},
    {"04", ""}, {"05", ""}, {"07", ""}, {"08", ""}, {"10", ""}, {"15", ""}, {"16", ""}, {"17", ""},
    {"18", ""}, {"20", ""}, {"21", ""}, {"22", ""}, {"24", ""}, {"28", ""}, {"29", ""}, {"30", ""},
    {"31", ""}, {"33", ""}, {"34", ""}, {"36", ""}, {"38", ""}, {"39", ""}, {"40", ""}, {"41", ""},
    {"42", ""}, {"45", ""}, {"46", ""}, {"47", ""}, {"48", ""}, {"50", ""}, {"53", ""}, {"60", ""},
    {"85", ""}, {"86", ""},
    {"94", "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};

constexpr TZAZiTipoOcorrencia kTiposTarifas[] = {toRetornoDebitoTarifas};
// The list has gaps and runs into three digits. Reasons 07, 09 to 11, 108 and 109 have no row, so
// 109 reads "109 - Outros Motivos", while 104 is known and reads empty.
constexpr MotivoTexto kMotivosTarifas[] = {
    {"02", "02-Tarifa de permanência título cadastrado"},
    {"03", "03-Tarifa de sustação"},
    {"04", ""}, {"05", ""}, {"06", ""}, {"08", ""}, {"12", ""}, {"13", ""}, {"14", ""}, {"15", ""},
    {"16", ""}, {"17", ""}, {"18", ""}, {"19", ""}, {"20", ""}, {"21", ""}, {"22", ""}, {"23", ""},
    {"24", ""}, {"25", ""}, {"26", ""}, {"27", ""}, {"28", ""}, {"29", ""}, {"30", ""}, {"31", ""},
    {"32", ""}, {"33", ""}, {"34", ""}, {"35", ""}, {"36", ""}, {"37", ""}, {"38", ""}, {"39", ""},
    {"40", ""}, {"41", ""}, {"42", ""}, {"43", ""}, {"44", ""}, {"45", ""}, {"46", ""}, {"47", ""},
    {"48", ""}, {"49", ""}, {"50", ""}, {"51", ""}, {"52", ""}, {"53", ""}, {"54", ""}, {"55", ""},
    {"56", ""}, {"57", ""}, {"58", ""}, {"59", ""}, {"60", ""}, {"61", ""}, {"62", ""}, {"63", ""},
    {"64", ""}, {"65", ""}, {"66", ""}, {"67", ""}, {"68", ""}, {"69", ""}, {"70", ""}, {"71", ""},
    {"72", ""}, {"73", ""}, {"74", ""}, {"75", ""}, {"76", ""}, {"77", ""}, {"78", ""}, {"79", ""},
    {"80", ""}, {"81", ""}, {"82", ""}, {"83", ""}, {"84", ""}, {"85", ""}, {"86", ""}, {"87", ""},
    {"88", ""}, {"89", ""}, {"90", ""}, {"91", ""}, {"92", ""}, {"93", ""}, {"94", ""}, {"95", ""},
    {"96", ""}, {"97", ""}, {"98", ""}, {"99", ""}, {"100", ""}, {"101", ""}, {"102", ""}, {"103", ""},
    {"104", ""}, {"105", ""}, {"106", ""}, {"107", ""},
    {"110", "110-Tarifa reg/pagto Bradesco Expresso"},
};

constexpr TZAZiTipoOcorrencia kTiposDesagendamento[] = {toRetornoDesagendamentoDebitoAutomatico};
constexpr MotivoTexto kMotivosDesagendamento[] = {
    {"81", "81-Tentativas esgotadas, baixado"},
    {"82", "82-Tentativas esgotadas, pendente"},
    {"83", "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo Pagador e baixado, conforme negociação"},
};

// Only CNAB 400 produces this type, from code 24.
constexpr TZAZiTipoOcorrencia kTiposCepIrregular[] = {toRetornoEntradaRejeitaCEPIrregular};
constexpr MotivoTexto kMotivosCepIrregular[] = {{"48", "48-CEP invalido"}};

constexpr TZAZiTipoOcorrencia kTiposLiquidado[] = {toRetornoLiquidado};
constexpr MotivoTexto kMotivosLiquidado[] = {
    {"00", "00-Titulo pago com dinheiro"},
    {"15", "15-Titulo pago com cheque"},
    {"42", "42-Rateio nao efetuado"},
};

// One list serves two types: code 17 of either layout, and code 15 of CNAB 400.
constexpr TZAZiTipoOcorrencia kTiposLiquidadoCartorio[] = {toRetornoLiquidadoAposBaixaOuNaoRegistro,
                                                           toRetornoLiquidadoEmCartorio};
constexpr MotivoTexto kMotivosLiquidadoCartorio[] = {
    {"00", "00-Pago com dinheiro"},
    {"15", "15-Pago com cheque"},
};

constexpr TZAZiTipoOcorrencia kTiposSacado[] = {toRetornoOcorrenciasDoSacado};
// Reason 116 has three digits, which is no trouble for the search because it compares numbers and
// not text of a fixed width.
constexpr MotivoTexto kMotivosSacado[] = {
    {"78", "78-Pagador alega que faturamento e indevido"},
    {"116", "116-Pagador aceita/reconhece o faturamento"},
};

constexpr TZAZiTipoOcorrencia kTiposEntradaConfirmada[] = {toRetornoRegistroConfirmado};
constexpr MotivoTexto kMotivosEntradaConfirmada[] = {
    {"00", "00-Ocorrencia aceita"},
    {"01", "01-Codigo de banco inválido"},
    {"04", ""},
    {"15", "15-Caracteristicas de Cobranca Imcompativeis"},
    {"17", ""}, {"21", ""}, {"24", ""}, {"38", ""}, {"39", ""}, {"43", ""}, {"45", ""}, {"46", ""},
    {"47", ""}, {"48", ""}, {"50", ""}, {"53", ""}, {"54", ""}, {"67", ""}, {"68", ""}, {"69", ""},
    {"70", ""}, {"71", ""}, {"72", ""}, {"73", ""}, {"75", ""}, {"76", ""}, {"86", ""}, {"89", ""},
    {"90", ""},
};

constexpr TZAZiTipoOcorrencia kTiposEntradaRejeitada[] = {toRetornoRegistroRecusado};
constexpr MotivoTexto kMotivosEntradaRejeitada[] = {
    {"02", "02-Codigo do registro detalhe invalido"},
    {"03", "03-Codigo da Ocorrencia Invalida"},
    {"04", ""}, {"05", ""}, {"07", ""}, {"08", ""}, {"09", ""}, {"10", ""}, {"13", ""}, {"16", ""},
    {"18", ""}, {"20", ""}, {"21", ""}, {"22", ""}, {"24", ""}, {"28", ""}, {"38", ""}, {"44", ""},
    {"45", ""}, {"46", ""}, {"47", ""},
    {"48", "CEP invalido"},
    {"50", ""}, {"63", ""}, {"65", ""}, {"66", ""}, {"68", ""}, {"69", ""}, {"70", ""}, {"71", ""},
    {"72", ""}, {"73", ""}, {"74", ""}, {"75", ""},
};

// Searched from the top. A type in none of these groups gets the "Outros Motivos" text for
// whatever reason it carries, so new reason lists take effect only once they have a row here.
constexpr GrupoMotivosTexto kMotivos[] = {
    {kTiposQrCode, kMotivosQrCode},
    {kTiposAlteracaoRejeitada, kMotivosAlteracaoRejeitada},
    {kTiposBaixadoAgencia, kMotivosBaixadoAgencia},
    {kTiposBaixadoArquivo, kMotivosBaixadoArquivo},
    {kTiposBaixaRejeitada, kMotivosBaixaRejeitada},
    {kTiposInstrucaoRejeitada, kMotivosInstrucaoRejeitada},
    {kTiposTarifas, kMotivosTarifas},
    {kTiposDesagendamento, kMotivosDesagendamento},
    {kTiposCepIrregular, kMotivosCepIrregular},
    {kTiposLiquidado, kMotivosLiquidado},
    {kTiposLiquidadoCartorio, kMotivosLiquidadoCartorio},
    {kTiposSacado, kMotivosSacado},
    {kTiposEntradaConfirmada, kMotivosEntradaConfirmada},
    {kTiposEntradaRejeitada, kMotivosEntradaRejeitada},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Drops punctuation and leading zeros: "0123-4" becomes "1234", and text without digits becomes
// "0". The result is not padded to any width, which is left to the record builder.
std::string numeroDe(std::string_view v) { return n(toIntOr(digitsOnly(v), 0)); }
// The test matters because front() on an empty list is undefined behaviour.
std::string primeiraLinha(const TStringList& l) { return l.empty() ? std::string() : l.front(); }
// The index counts from zero, and one past the end reads as an empty text, so the message record
// can ask for four lines however few the title has.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }
// Keeps the rightmost characters: "0012345678" cut to 7 gives "2345678". A shorter value comes
// back as it is, so a caller that needs the exact width must still fill it.
std::string direita(const std::string& v, std::size_t tamanho) {
  // The size is compared first because the subtraction is unsigned and would wrap around for a
  // shorter text.
  return v.size() > tamanho ? v.substr(v.size() - tamanho) : v;
}

// The fine as a percentage of the document (a fixed fine is turned into one).
double percentualMulta(const TZAZiTitulo& t) {
  // Without the fixed-fine flag the field already holds a percentage.
  if (!t.MultaValorFixo) return t.PercentualMulta;
  const double valor = t.ValorDocumento().toDouble();
  // A fixed fine of 10.00 on a document of 500.00 gives 10 / 500 * 100 = 2 percent. A document
  // without a value gives 0 and avoids the division by zero.
  return valor > 0 ? t.PercentualMulta / valor * 100.0 : 0.0;
}

// Interest of one day of delay.
double moraDiaria(const TZAZiTitulo& t) {
  // The document's value is needed by the two rate cases only, while the two amount cases work
  // without it.
  const double valor = t.ValorDocumento().toDouble();
  double mora = 0;
  // On a document of 1000.00, a monthly rate of 3 gives 3 * 1000 / 100 / 30 = 1.00 a day, a
  // monthly amount of 30.00 gives 1.00, and a daily rate of 0.1 gives 1.00. A month counts as 30
  // days whatever its length.
  switch (t.CodigoMoraJuros) {
    case cjValorDia: mora = t.ValorMoraJuros; break;
    case cjTaxaMensal: mora = t.ValorMoraJuros * valor / 100.0 / 30.0; break;
    case cjValorMensal: mora = t.ValorMoraJuros / 30.0; break;
    case cjTaxaDiaria: mora = t.ValorMoraJuros * valor / 100.0; break;
    default: break;
  }
  // When the switch yields zero although interest is set, the figure goes out unchanged as the
  // daily amount. That covers a CodigoMoraJuros not listed above and a rate on a document whose
  // value is zero.
  return mora == 0 && t.ValorMoraJuros > 0 ? t.ValorMoraJuros : mora;
}

}  // namespace

// These members are the bank's parameters for the shared base class. The widths also have to agree
// with the column tables and the barcode's free field in this file.
TZAZiBancoBradesco::TZAZiBancoBradesco(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpDigito = 2;
  fpNome = "BRADESCO";
  fpNumero = 237;
  // Eleven digits, the width of columns 46-56 in segment P and 71-81 in record 1. LerRetorno400
  // widens it by one for a while, so code that runs during a reading may see 12.
  fpTamanhoMaximoNossoNum = 11;
  fpTamanhoAgencia = 4;
  // Matches columns 30-36 of record 1. DefineCampoLivreCodigoBarras writes its own 7 for the
  // account, so a change here has to be made there too.
  fpTamanhoConta = 7;
  fpTamanhoCarteira = 2;
  fpLayoutVersaoArquivo = 84;
  fpLayoutVersaoLote = 42;
  fpDensidadeGravacao = "06250";
  fpModuloMultiplicadorInicial = 0;
  fpModuloMultiplicadorFinal = 7;
  fpCodParametroMovimento = "MX";
  fpCodigosMoraAceitos = "123";
}

// The argument is not looked at: both remittance layouts are offered.
bool TZAZiBancoBradesco::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero, free field ----------------------------------------------------------

std::string TZAZiBancoBradesco::DefineDigitoModulo() {
  // In modulo 11 a remainder of 1 leads to 11 - 1 = 10, which has two digits where the check digit
  // has one place, so the letter P is used. fpModulo keeps the result of a calculation, so this
  // has to be called after the one it is meant for.
  return fpModulo.ModuloFinal() == 1 ? "P" : n(fpModulo.DigitoFinal());
}

// The parts add up to the 25 digits of a barcode's free field: 4 for the agency, 2 for the
// portfolio, 11 for the nosso número, 7 for the account and a closing zero. Agency 123, portfolio
// 09, number 00000000001 and account 12345 give 0123 09 00000000001 0012345 0, without the spaces.
// The portfolio and the nosso número are not padded here, so they must already have their full
// width.
std::string TZAZiBancoBradesco::DefineCampoLivreCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  return zeroFill(digitsOnly(c.Agencia()), fpTamanhoAgencia, "agência") + t.Carteira() + t.NossoNumero() +
         zeroFill(direita(c.Conta(), 7), 7, "conta") + "0";
}

void TZAZiBancoBradesco::DefineNossoNumeroRemessa(std::string& nossoNumero, std::string& digito,
                                                  const TZAZiTitulo& t) {
  // Each branch below replaces the number, but the digit keeps this "0" wherever no check digit is
  // calculated.
  nossoNumero = "0";
  digito = "0";
  const std::string& nn = t.NossoNumero();
  // Who issues the slip decides what a missing number means: when the bank issues it, the number
  // may be left open as zeros; otherwise the title's own number is sent.
  if (Cedente().ResponEmissao == tbBancoEmite) {
    // Empty text and exactly eleven zeros both count as no number. Any other value is taken as one
    // the company assigned, and is sent with its check digit even though the bank issues the slip.
    if (!nn.empty() && nn != std::string(static_cast<std::size_t>(fpTamanhoMaximoNossoNum), '0')) {
      nossoNumero = nn;
      digito = CalcularDigitoVerificador(t);
    } else {
      // The width is asked for by portfolio and agreement instead of taken from
      // fpTamanhoMaximoNossoNum. The digit stays "0" beside these zeros.
      nossoNumero = std::string(
          static_cast<std::size_t>(CalcularTamMaximoNossoNumero(t.Carteira(), nn, Cedente().Convenio)), '0');
    }
  } else {
    // The title's number goes out as it is. An empty one stays empty, and the check digit is then
    // not calculated.
    nossoNumero = nn;
    if (!nn.empty()) digito = CalcularDigitoVerificador(t);
  }
}

// The digit is calculated again on each call and not read from the title, so it follows any change
// to the number or portfolio. The form is portfolio, slash, number, hyphen, digit, and the digit
// may be the letter P.
std::string TZAZiBancoBradesco::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  return t.Carteira() + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZAZiBancoBradesco::DefineEspecieDoc(const TZAZiTitulo& t) {
  // In CNAB 240 the base class's result is returned unchecked. In CNAB 400 the exception leaves
  // GerarRegistroTransacao400 while its first record is still being put together, so none of that
  // title's records have been added by then.
  std::string especie = TZAZiBancoClass::DefineEspecieDoc(t);
  // The CNAB 400 field holds a 2-digit code: a species the table does not know is refused.
  if (Boleto().LayoutRemessa == c400 && !(especie.size() == 2 && isAllDigits(especie)))
    throw EZAZiBoleto("Espécie de documento informada incorretamente!");
  return especie;
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoBradesco::CodOcorrenciaToTipo(int codigo) {
  // The layout's own table has to be chosen first because the numbers overlap: 25 is a write-off
  // after protest in CNAB 240 and a bankruptcy protest instruction in CNAB 400.
  const auto layout = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                      : std::span<const CodigoOcorrencia>(kRetorno400);
  // An unlisted code does not stop the reading; it becomes toRetornoOutrasOcorrencias.
  return tipoDoCodigo({layout, kRetornoComum}, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZAZiBancoBradesco::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  // Uses the same pair of tables as CodOcorrenciaToTipo, read the other way, so the answer for a
  // type depends on the current layout: a refused instruction is 26 in CNAB 240 and 32 in CNAB
  // 400.
  const auto layout = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                      : std::span<const CodigoOcorrencia>(kRetorno400);
  // A type without a row of its own reads as the confirmed entry.
  return doisDigitos(codigoDoTipo({layout, kRetornoComum}, tipo).value_or(2));
}

std::string TZAZiBancoBradesco::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  // The text is found by way of the code, so the code's fallback carries over: a type without a
  // row becomes "02" and is described as "02-Entrada Confirmada".
  const std::string codigo = TipoOcorrenciaToCod(tipo);
  // The layout must be the one the code was just taken from, or a shared number such as 34 would
  // get the other layout's text.
  const auto layout = Boleto().LayoutRemessa == c240 ? std::span<const TextoCodigo>(kDescricao240)
                                                      : std::span<const TextoCodigo>(kDescricao400);
  return std::string(textoDoCodigo({layout, kDescricaoComum}, static_cast<int>(toIntOr(codigo, 0))).value_or(""));
}

std::string TZAZiBancoBradesco::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  // Turns the number into the text form the other overload searches by, so 8 becomes "08" and an
  // unknown reason reads "08 - Outros Motivos".
  return CodMotivoRejeicaoToDescricao(tipo, doisDigitos(codMotivo));
}

std::string TZAZiBancoBradesco::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) {
  // The reason is kept in the fallback as it arrived, so the user still sees the code when there
  // is no text for it.
  const std::string outros = codMotivo + " - Outros Motivos";
  for (const GrupoMotivosTexto& g : kMotivos) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    // Reasons are codes of digits, except in the QR code group; a numeric reason
    // matches its row however many leading zeros it comes with.
    const bool qrCode = g.tipos.data() == kTiposQrCode;
    // A reason that is not a number becomes 999 and a row that is not a number becomes -1. No row
    // is 999, so such values never match each other by accident.
    const std::int64_t numero = toIntOr(codMotivo, 999);
    for (const MotivoTexto& m : g.motivos) {
      // "8", "08" and "008" all find row "08". In the QR code group the text has to be equal, so
      // only "P8" matches there.
      const bool igual = qrCode ? m.codigo == codMotivo : toIntOr(m.codigo, -1) == numero;
      if (igual) return std::string(m.texto);
    }
    // The type's group was found but does not list the reason. The search ends here, so a text
    // from another group, meant for another occurrence, cannot be used.
    return outros;
  }
  return outros;
}

TZAZiTipoOcorrencia TZAZiBancoBradesco::CodOcorrenciaToTipoRemessa(int codigo) {
  // A code without a row is read as a plain registration. The layout is not consulted, so the code
  // has to be in the CNAB 400 numbering of kRemessa.
  return tipoDoCodigo({kRemessa}, codigo).value_or(toRemessaRegistrar);
}

std::string TZAZiBancoBradesco::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const bool c240Layout = Boleto().LayoutRemessa == c240;
  for (const Movimento& m : kMovimentos)
    if (m.tipo == tipo) return std::string(c240Layout ? m.c240 : m.c400);
  // "01" is the registration of a title, the usual movement, which is why it needs no row in
  // kMovimentos.
  return "01";
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBancoBradesco::GerarRegistroHeader240(int numeroRemessa) {
  // The segments of a new remittance are numbered from 1.
  fpQtdRegsLote = 0;
  // The collection totals restart with the counter, so that a second remittance made with the same
  // object does not carry over those of the first.
  fpQtdRegsCobranca = 0;
  fpVlrRegsCobranca = 0;
  return TZAZiBancoClass::GerarRegistroHeader240(numeroRemessa);
}

// Returns the title's segments as one text, P and Q and sometimes R, with line breaks between them
// and none at the end. The counter runs on across titles: if the first uses 1, 2 and 3, the next
// one's segment P is 4.
std::string TZAZiBancoBradesco::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string banco = n(fpNumero);
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const std::string emissao = DefineResponEmissao();
  const core::Date venc = t.Vencimento();
  // "3" with zero days is sent unless the title has both a protest date and a positive number of
  // days. Code and days change together, so that one never goes out without the other.
  std::string protesto = "3", diasProtesto = "00";
  if (!t.DataProtesto().isEmpty() && t.DiasDeProtesto() > 0) {
    protesto = DefineTipoDiasProtesto(t);
    diasProtesto = n(t.DiasDeProtesto());
  }
  // "2" with "000" is the default, and stays when there is no write-off date.
  std::string baixa = "2", diasBaixa = "000";
  // Only a date after the due date counts, so the number of days is at least 1. Due on 10 March
  // with DataBaixa on 9 April gives code "1" and 30 days.
  if (!t.DataBaixa.isEmpty() && t.DataBaixa > venc) {
    baixa = "1";
    diasBaixa = n(daysBetween(venc, t.DataBaixa));
  }
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;

  // Values pair with columns by position: the first seven fill the leading columns, and the 38
  // after the movement follow the rows of kSegmentoP. A braced list is evaluated from left to
  // right, so the counter is raised once for this record. The issue code is passed twice, for
  // columns 61 and 62, and the company's field falls back to NumeroDocumento when SeuNumero is
  // empty.
  std::string registros = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", n(++fpQtdRegsLote), "P", "", movimento, digitsOnly(c.Agencia()), DefineDigitoAgencia(),
       c.Conta(), DefineDigitoConta(), "", t.Carteira(), "00000", t.NossoNumero(), CalcularDigitoVerificador(t),
       DefineCaracTitulo(t), "1", "1", emissao, emissao, t.NumeroDocumento, formatDate(venc, "ddmmyyyy"),
       centsText(t.ValorDocumento()), "00000", "0", DefineEspecieDoc(t), DefineAceite(t),
       formatDate(t.DataDocumento, "ddmmyyyy"), DefineCodigoMoraJuros(t), DefineDataMoraJuros(t, "ddmmyyyy"),
       t.ValorMoraJuros > 0 ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "", DefineCodigoDesconto(t),
       DefineDataDesconto(t, "ddmmyyyy"), t.ValorDesconto.raw() > 0 ? centsText(t.ValorDesconto) : "",
       centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero,
       protesto, diasProtesto, baixa, diasBaixa, "09", "0000000000", ""});
  registros += "\r\n";
  // The tax numbers lose their punctuation but keep letters. The address joins street, number,
  // complement and district for one column of 40, and the district is sent again in its own
  // column.
  registros += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", n(++fpQtdRegsLote), "Q", "", movimento, s.Pessoa == pJuridica ? "2" : "1",
       lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro, s.Bairro, digitsOnly(s.CEP), s.Cidade,
       s.UF, "0", lettersAndDigits(a.CNPJCPF), a.NomeAvalista, "000", ""});
  const bool desconto2 = t.TipoDesconto2 != tdNaoConcederDesconto, desconto3 = t.TipoDesconto3 != tdNaoConcederDesconto;
  // Segment R is written only if there is a second discount, a third one or a fine. Other titles
  // take two records, and the counter does not move for the absent one.
  if (desconto2 || desconto3 || t.PercentualMulta > 0) {
    registros += "\r\n";
    // A discount not in use sends its type code with empty date and amount. The fine goes out as
    // the title states it, times 100, so 2 becomes 200; it does not pass through percentualMulta
    // as in CNAB 400.
    registros += buildCnabRecord(
        240, kSegmentoR,
        {banco, "0001", "3", n(++fpQtdRegsLote), "R", "", movimento, TipoDescontoToString(t.TipoDesconto2),
         desconto2 ? formatDate(t.DataDesconto2, "ddmmyyyy") : "",
         desconto2 && t.ValorDesconto2.raw() > 0 ? centsText(t.ValorDesconto2) : "",
         TipoDescontoToString(t.TipoDesconto3), desconto3 ? formatDate(t.DataDesconto3, "ddmmyyyy") : "",
         desconto3 && t.ValorDesconto3.raw() > 0 ? centsText(t.ValorDesconto3) : "", DefineCodigoMulta(t),
         DefineDataMulta(t, "ddmmyyyy"), t.PercentualMulta > 0 ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "",
         "", "", "", "", "", "", "3", ""});
  }
  return registros;
}

// --- CNAB 400 ---------------------------------------------------------------------------

std::string TZAZiBancoBradesco::MontaInstrucoesCNAB400(const TZAZiTitulo& t, int nRegistro) {
  // The first message has its place in record 1, so this record is needed only from the second on.
  // The caller makes the same test, so the empty text returned here is not added as a record.
  if (t.Mensagem.size() <= 1) return {};
  const TZAZiCedente& c = Cedente();
  std::string nossoNumero, digito;
  // Worked out again from the title, which gives the same number and digit as record 1 and keeps
  // the two records tied to each other.
  DefineNossoNumeroRemessa(nossoNumero, digito, t);
  const TStringList& m = t.Mensagem;
  // Indexes 1 to 4 are the second to fifth messages, and later ones are not sent. Missing discount
  // dates are written as six zeros. The portfolio is parsed to a number, so "09" is handed over as
  // "9" for its three columns.
  return buildCnabRecord(
      400, kTransacao2,
      {"2", linha(m, 1), linha(m, 2), linha(m, 3), linha(m, 4),
       t.DataDesconto2.isEmpty() ? "000000" : formatDate(t.DataDesconto2, "ddmmyy"), centsText(t.ValorDesconto2),
       t.DataDesconto3.isEmpty() ? "000000" : formatDate(t.DataDesconto3, "ddmmyy"), centsText(t.ValorDesconto3), "",
       n(toIntOr(core::trimBlanks(t.Carteira()), 0)), numeroDe(c.Agencia()), numeroDe(c.Conta()), c.ContaDigito,
       nossoNumero, digito, n(nRegistro)});
}

// Adds one to three records per title: always record 1, then record 2 for further messages and
// record 7 for a guarantor with a name. Each takes its number from the lines present at that
// moment, so it must be added before the next is built.
void TZAZiBancoBradesco::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  std::string nossoNumero, digito;
  // Worked out once and used in both record 1 and record 7, so the two identify the same title.
  DefineNossoNumeroRemessa(nossoNumero, digito, t);
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  std::string avalistaOuMensagem;
  // Columns 335 to 394 hold either the guarantor or the first message, and a guarantor's tax
  // number takes precedence. Its parts fill the 60 columns exactly: 15 for the tax number, 2
  // spaces and 43 for the name.
  if (!a.CNPJCPF.empty())
    avalistaOuMensagem = zeroFill(lettersAndDigits(a.CNPJCPF), 15, "inscrição do avalista") + "  " +
                         spaceFill(a.NomeAvalista, 43);
  else
    avalistaOuMensagem = primeiraLinha(t.Mensagem);
  // Code "2" goes with a percentage, which is why a fixed fine is converted by percentualMulta
  // before it is written.
  const bool multa = t.PercentualMulta > 0;
  // A discount date before 1 January 2000 is treated as not set and written as six zeros.
  const core::Date dataDesconto = t.DataDesconto;
  // The list follows the rows of kTransacao1 by position. Percentages and interest are scaled by
  // 100, so a fine of 2 percent becomes 200 in its four columns. The number is the line count plus
  // one: with one line already present, this record is 2.
  std::string registro = toUpperAscii(buildCnabRecord(
      400, kTransacao1,
      {"1", "", n(toIntOr(core::trimBlanks(t.Carteira()), 0)), numeroDe(c.Agencia()), numeroDe(c.Conta()),
       core::trimBlanks(c.ContaDigito), t.SeuNumero, "000", multa ? "2" : "0",
       n(scaleHalfEven(percentualMulta(t), 2)), nossoNumero, digito, centsText(t.ValorDescontoAntDia),
       DefineCarteiraEnvio(t), "", "2", "", TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo),
       t.NumeroDocumento, formatDate(t.Vencimento(), "ddmmyy"), centsText(t.ValorDocumento()), "00000000",
       DefineEspecieDoc(t), "N", formatDate(t.DataDocumento, "ddmmyy"), DefineCodigosInstrucao(t),
       n(scaleHalfEven(moraDiaria(t), 2)),
       dataDesconto < core::Date::fromCivil(2000, 1, 1) ? "000000" : formatDate(dataDesconto, "ddmmyy"),
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), DefineTipoInscricaoSacado(t),
       lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro, s.Mensagem, digitsOnly(s.CEP),
       avalistaOuMensagem, n(aRemessa.Linhas() + 1)}));
  // An invoice's access key follows the record, which the layout then declares 444 wide.
  if (t.ListaDadosNFe.Count() > 0) {
    // Only the first invoice is used, even when the list has more. The key of an NF-e has 44
    // digits, so the record grows from 400 to 444 characters, the width passed to Add below.
    registro += zeroFill(digitsOnly(t.ListaDadosNFe.GetObject(0).ChaveNFe), 44, "chave da NF-e");
    aRemessa.Add(std::move(registro), 444);
  } else {
    aRemessa.Add(std::move(registro));
  }

  if (t.Mensagem.size() > 1) {
    // The messages go in capitals without accents, and the title keeps them so.
    for (std::string& l : t.Mensagem) l = core::upperAscii(removeAccents(l));
    // The line count is read after record 1 was added, so this record gets the following number: 3
    // after a record 1 numbered 2. It is built after the loop above, so it carries the converted
    // messages.
    aRemessa.Add(toUpperAscii(MontaInstrucoesCNAB400(t, aRemessa.Linhas() + 1)));
  }
  // The condition here is the name, while the guarantor's columns in record 1 depend on the tax
  // number, so either can be present without the other.
  if (!a.NomeAvalista.empty()) {
    const std::string cep = digitsOnly(a.CEP);
    // A postal code of eight digits or more is cut to eight and a shorter one gets zeros on the
    // right, so "01310" becomes "01310000". The size test also keeps the unsigned 8 - size from
    // wrapping around.
    aRemessa.Add(toUpperAscii(buildCnabRecord(
        400, kTransacao7,
        {"7", core::trimBlanks(a.Logradouro + " " + a.Numero + " " + a.Bairro),
         cep.size() >= 8 ? cep.substr(0, 8) : cep + std::string(8 - cep.size(), '0'), a.Cidade, a.UF, "",
         t.Carteira(), digitsOnly(c.Agencia()), c.Conta(), c.ContaDigito, nossoNumero, digito,
         n(aRemessa.Linhas() + 1)})));
  }
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBancoBradesco::TiposRegistroRetorno400(const TLinhasRetorno&) { return "14"; }

void TZAZiBancoBradesco::LerRetorno400(const TLinhasRetorno& aRetorno) {
  // Without this option the nosso número is read at its usual width of 11, without the check
  // digit.
  if (!Boleto().LerNossoNumeroCompleto) {
    TZAZiBancoClass::LerRetorno400(aRetorno);
    return;
  }
  // The whole nosso numero (with its digit) for the time of the reading.
  const LarguraNossoNumero largura(*this, fpTamanhoMaximoNossoNum + 1);
  // Has to run while largura is in scope. The base class calls back into DefineNossoNumeroRetorno,
  // which reads the widened member.
  TZAZiBancoClass::LerRetorno400(aRetorno);
}

// The check digit of a whole nosso numero is a digit or "P"; the title keeps its digits.
std::string TZAZiBancoBradesco::DefineNossoNumeroRetorno(const CnabLine& linha) {
  // During a complete reading the width is 12, digit included. It is read from the member on each
  // call for that reason and must not be replaced by a constant 11.
  const int posicao = DefinePosicaoNossoNumeroRetorno(), largura = fpTamanhoMaximoNossoNum;
  // The last column of the number is posicao + largura - 1: from column 71 with a width of 12 that
  // is column 82. If it holds P, the 11 digits before it are returned, since the letter cannot be
  // read as a digit. A numeric check digit goes through the base class with the rest. The test for
  // a width above 1 leaves at least one digit to read.
  if (Boleto().LerNossoNumeroCompleto && largura > 1 && linha.at(static_cast<std::size_t>(posicao + largura - 1)) == 'P')
    return linha.digitos(static_cast<std::size_t>(posicao), static_cast<std::size_t>(largura - 1), "nosso número");
  return TZAZiBancoClass::DefineNossoNumeroRetorno(linha);
}

void TZAZiBancoBradesco::LerRetorno400Transacao4(TZAZiTitulo& titulo, const CnabLine& linha) {
  // The base class reads its part of the record into the title first, and the Pix data is added to
  // that same title afterwards.
  TZAZiBancoClass::LerRetorno400Transacao4(titulo, linha);
  // The two pieces lie side by side: 77 characters from column 29 end at 105, and 35 from column
  // 106 end at 140. Changing one length means moving the other start.
  GerarPixRetorno(titulo, linha.copy(29, 77), linha.copy(106, 35));
}

}  // namespace orvane::finance::bankslips

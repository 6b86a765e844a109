/*
 * Writes Itaú remittance files and reads its return files, in CNAB 240 and CNAB 400, and builds
 * the nosso numero, the bar code's free field and the codes they share. For a remittance the
 * header goes first, then one transaction call per title, which turns the title's types and dates
 * into codes and lays them into the column tables by position. The readers cut columns and take
 * codes back through tables into titles. Several conversions branch on Boleto().LayoutRemessa, so
 * it must be set before they are called. The protest or negativation date sits in two members
 * refreshed for each title before its records are built.
 */
#include "finance/bankslips/banks/itau/itau.h"

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Itaú: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// --- CNAB 240 ---------------------------------------------------------------------

constexpr auto kSegmentoP = segmento240({
    {18, 18, K::Fixed, "zero"},
    {19, 22, K::Num, "agência"},
    {23, 23, K::Blank, "branco"},
    {24, 30, K::Zero, "zeros"},
    {31, 35, K::Num, "conta"},
    {36, 36, K::Blank, "branco"},
    {37, 37, K::Alpha, "dígito da conta"},
    {38, 40, K::AlphaRight, "carteira"},
    {41, 48, K::Num, "nosso número"},
    {49, 49, K::Num, "DAC do nosso número"},
    {50, 57, K::Blank, "brancos"},
    {58, 62, K::Zero, "zeros"},
    {63, 72, K::Alpha, "número do documento"},
    {73, 77, K::Blank, "brancos"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Fixed, "zero"},
    {107, 108, K::Alpha, "espécie"},
    {109, 109, K::Alpha, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Fixed, "zero"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Fixed, "zero"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::Num, "código de protesto ou negativação"},
    {222, 223, K::Num, "dias para protesto ou negativação"},
    {224, 224, K::Num, "código de baixa"},
    {225, 226, K::Num, "dias para baixa"},
    {227, 239, K::Zero, "zeros"},
    {240, 240, K::Blank, "branco"},
});

// The payer comes first and the guarantor second, each with an inscription type of one column.
// CNAB 400 gives that type two columns, which is why the CNAB 240 caller passes the bare digit and
// the CNAB 400 caller puts a "0" before it.
constexpr auto kSegmentoQ = segmento240({
    {18, 18, K::Num, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 63, K::Alpha, "nome do pagador"},
    {64, 73, K::Blank, "brancos"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Num, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 199, K::Alpha, "nome do avalista"},
    {200, 209, K::Blank, "brancos"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
});

// Optional third segment of a title: discounts 2 and 3 and the fine. The first discount is not
// here but in columns 143-165 of segment P. An absent discount or fine keeps its columns, so the
// record is full length whichever of the three caused it to be written.
constexpr auto kSegmentoR = segmento240({
    {18, 18, K::Fixed, "zero"},
    {19, 26, K::Num, "data do desconto 2"},
    {27, 41, K::Num, "valor do desconto 2"},
    {42, 42, K::Fixed, "zero"},
    {43, 50, K::Num, "data do desconto 3"},
    {51, 65, K::Num, "valor do desconto 3"},
    {66, 66, K::Num, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 199, K::Blank, "brancos"},
    {200, 215, K::Zero, "zeros"},
    {216, 216, K::Blank, "branco"},
    {217, 228, K::Zero, "zeros"},
    {229, 230, K::Blank, "brancos"},
    {231, 231, K::Fixed, "zero"},
    {232, 240, K::Blank, "brancos"},
});

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 30, K::Num, "agência"},
    {31, 32, K::Zero, "zeros"},
    {33, 37, K::Num, "conta"},
    {38, 38, K::Num, "dígito da conta"},
    {39, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome da empresa"},
    {77, 79, K::Num, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// Main CNAB 400 record of a title. Columns 38-62 carry SeuNumero and 111-120 NumeroDocumento; the
// return reader takes the first back from 38-62 but the second from 117-126, so remittance and
// return positions can't be assumed equal. Columns 352-391 are a single field here, although the
// caller composes it from up to three parts. The values are matched to this table by position, so
// a column added here needs a value at the same place in GerarRegistroTransacao400.
constexpr CnabField kTransacao1[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Num, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 21, K::Num, "agência"},
    {22, 23, K::Zero, "zeros"},
    {24, 28, K::Num, "conta"},
    {29, 29, K::Alpha, "dígito da conta"},
    {30, 33, K::Blank, "brancos"},
    {34, 37, K::Zero, "instrução cancelada"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 70, K::Num, "nosso número"},
    {71, 83, K::Zero, "quantidade de moeda"},
    {84, 86, K::AlphaRight, "carteira"},
    {87, 107, K::Blank, "uso do banco"},
    {108, 108, K::Fixed, "código da carteira"},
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
    {161, 173, K::Num, "juros de um dia"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Num, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 264, K::Alpha, "nome do pagador"},
    {265, 274, K::Blank, "brancos"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 391, K::Alpha, "sacador avalista ou mensagem"},
    {392, 393, K::Num, "prazo de protesto ou negativação"},
    {394, 394, K::Blank, "branco"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Fine record, written after record 1 when the title has a fine. Its date takes eight columns
// (3-10), so it is formatted ddmmyyyy, unlike the six-digit dates in the other CNAB 400 records.
constexpr CnabField kTransacao2[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 2, K::Fixed, "código da multa"},
    {3, 10, K::Num, "data da multa"},
    {11, 23, K::Num, "multa"},
    {24, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// PIX record: 77 columns for the key (2-78) and 64 for the transaction identifier (79-142). The
// caller fills one or the other, not both.
constexpr CnabField kTransacao3[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 78, K::Alpha, "chave PIX"},
    {79, 142, K::Alpha, "identificador da transação PIX"},
    {143, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The amounts of discounts 2 and 3 are declared as text, unlike the numeric amounts of record 1.
// The caller therefore zero-fills them to the 13 columns itself when the discount exists, and
// passes an empty text when it doesn't.
constexpr CnabField kTransacao5[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 121, K::Alpha, "e-mail do pagador"},
    {122, 123, K::Num, "tipo de inscrição do avalista"},
    {124, 137, K::Num, "inscrição do avalista"},
    {138, 177, K::Alpha, "endereço do avalista"},
    {178, 189, K::Alpha, "bairro do avalista"},
    {190, 197, K::Num, "CEP do avalista"},
    {198, 212, K::Alpha, "cidade do avalista"},
    {213, 214, K::Alpha, "UF do avalista"},
    {215, 353, K::Blank, "brancos"},
    {354, 359, K::Alpha, "data do desconto 2"},
    {360, 372, K::AlphaRight, "valor do desconto 2"},
    {373, 378, K::Alpha, "data do desconto 3"},
    {379, 391, K::AlphaRight, "valor do desconto 3"},
    {392, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Replaces record 1 for the portfolios in kCarteirasEspeciais. It has no column for the movement
// code, the discounts, the daily interest or the fine, so none of these reach the bank for such
// titles. The nosso numero's DAC has a column of its own (26), which record 1 doesn't have.
constexpr CnabField kTransacao61[] = {
    {1, 2, K::Fixed, "tipo de registro"},
    {3, 6, K::Num, "agência"},
    {7, 8, K::Zero, "zeros"},
    {9, 13, K::Num, "conta"},
    {14, 14, K::Alpha, "dígito da conta"},
    {15, 17, K::AlphaRight, "carteira"},
    {18, 25, K::Num, "nosso número"},
    {26, 26, K::Num, "DAC do nosso número"},
    {27, 27, K::Fixed, "zero"},
    {28, 31, K::Alpha, "moeda"},
    {32, 44, K::Num, "valor do título"},
    {45, 54, K::Alpha, "seu número"},
    {55, 60, K::Num, "vencimento"},
    {61, 62, K::Num, "espécie"},
    {63, 63, K::Alpha, "aceite"},
    {64, 69, K::Num, "data de emissão"},
    {70, 71, K::Num, "tipo de inscrição do pagador"},
    {72, 86, K::Num, "inscrição do pagador"},
    {87, 116, K::Alpha, "nome do pagador"},
    {117, 125, K::Blank, "brancos"},
    {126, 165, K::Alpha, "endereço do pagador"},
    {166, 177, K::Alpha, "bairro do pagador"},
    {178, 185, K::Num, "CEP do pagador"},
    {186, 200, K::Alpha, "cidade do pagador"},
    {201, 202, K::Alpha, "UF do pagador"},
    {203, 232, K::Alpha, "nome do avalista"},
    {233, 236, K::Blank, "brancos"},
    {237, 291, K::Alpha, "local de pagamento"},
    {292, 346, K::Blank, "brancos"},
    {347, 348, K::Fixed, "tipo do local de pagamento"},
    {349, 363, K::Num, "inscrição do avalista"},
    {364, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Five messages of 69 columns each: 5 x 69 = 345, which with the two columns of the type ends at
// 347. MontaInstrucoesCNAB400 passes exactly five texts, empty ones included, so that the blanks
// and the sequence number stay in their places.
constexpr CnabField kTransacao62[] = {
    {1, 2, K::Fixed, "tipo de registro"},
    {3, 71, K::Alpha, "mensagem 1"},
    {72, 140, K::Alpha, "mensagem 2"},
    {141, 209, K::Alpha, "mensagem 3"},
    {210, 278, K::Alpha, "mensagem 4"},
    {279, 347, K::Alpha, "mensagem 5"},
    {348, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes ------------------------------------------------------------------------

// The nosso numero's DAC leaves agency and account out for these portfolios.
constexpr std::string_view kCarteirasSemConta[] = {"104", "105", "112", "113", "116", "117", "119", "126", "131",
                                                   "134", "135", "136", "145", "147", "150", "166", "168", "212"};
// Portfolios whose titles go in records 61 and 62.
constexpr std::string_view kCarteirasEspeciais[] = {"102", "103", "107", "172", "173", "196"};

// One document species: its spelling in a CNAB 240 title, its spelling in a CNAB 400 title and the
// two-digit code written to the file. The spellings differ for some, as "CTR" and "CT", both code
// 06.
struct Especie {
  std::string_view c240, c400, codigo;
};
// An empty CNAB 400 spelling means the species doesn't exist in that layout, as with "BDP". The
// search in DefineEspecieDoc must skip such rows, since a title with an empty species would
// otherwise match one and be sent as 18.
constexpr Especie kEspecies[] = {
    {"DM", "DM", "01"},  {"NP", "NP", "02"},   {"NS", "NS", "03"},  {"ME", "ME", "04"},  {"RC", "RC", "05"},
    {"CTR", "CT", "06"}, {"CSG", "CS", "07"},  {"DS", "DS", "08"},  {"LC", "LC", "09"},  {"ND", "ND", "13"},
    {"DD", "DD", "15"},  {"EC", "EC", "16"},   {"CPS", "PS", "17"}, {"BDP", "", "18"},
};

// Codes whose type is the same in both layouts.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {18, toRetornoCobrancaContratual},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoAlegacaoDoSacado},
    {26, toRetornoTarifaAvisoCobranca},
    {27, toRetornoTarifaExtratoPosicao},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoBaixaPorProtesto},
    {33, toRetornoCustasProtesto},
    {34, toRetornoCustasSustacao},
    {35, toRetornoCustasCartorioDistribuidor},
    {36, toRetornoCustasEdital},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, toRetornoTarifaInstrucao},
    {39, toRetornoTarifaOcorrencias},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, toRetornoDebitoMensalTarifasProtestos},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoCustasSustacaoJudicial},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoTarifaMensalLiquidacoesCarteira},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, toRetornoCustasIrregularidade},
    {57, toRetornoInstrucaoCancelada},
    {60, toRetornoEntradaRejeitadaCarne},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, toRetornoTituloSustadoJudicialmente},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, toRetornoNegativacaoExpressaInformacional},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

// Return codes known in CNAB 400 only. None of them is in kRetornoComum or in the CNAB 240 tables,
// so the same number in a CNAB 240 file reads as toRetornoOutrasOcorrencias: 59 is a credit
// through Sispag in one layout and an unlisted code in the other.
constexpr CodigoOcorrencia kRetorno400[] = {
    {7, toRetornoLiquidadoParcialmente},
    {59, toRetornoBaixaCreditoCCAtravesSispag},
    {64, toRetornoEntradaConfirmadaRateioCredito},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples},
    {76, toRetornoChequeCompensado},
};
// CNAB 400 codes read into types that no code is written back for.
constexpr CodigoOcorrencia kSoLeitura400[] = {
    {74, toRetornoConfRecPedidoNegativacao},
    {75, toRetornoConfEntradaNegativacao},
};

// The negativation answers that CNAB 240 reads from 74 and 75 keep those codes in
// either layout; 94 is CNAB 240's alone.
constexpr CodigoOcorrencia kNegativacao240[] = {
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
};
// This 94 is an occurrence code of the return. The "94" tested in GerarRegistroTransacao400 is an
// instruction code of the remittance and has nothing to do with this table.
constexpr CodigoOcorrencia kRetorno240[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
};

// The occurrence names of the bank's return manual, after the code and "-".
constexpr TextoCodigo kDescricao400[] = {
    {7, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, "69-Cheque Devolvido"},
    {71, "71-Entrada Registrada, Aguardando Avaliação"},
    {72, "72-Baixa por Crédito em C/C Através do Sispag sem Título Correspondente"},
    {73, "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, "76-Cheque Compensado"},
};

constexpr TextoCodigo kDescricao240[] = {
    {94, "94-Confirma Recebimento de Instrução de não Negativar"},
};

// Each text already holds its two-digit code, so callers must not put the code in front again. The
// lookup goes through the code that TipoOcorrenciaToCod gives for the type, not through the code
// read from the file.
constexpr TextoCodigo kDescricaoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, "05-Alteração de Dados - Baixa"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial - Cobrança Inteligente"},
    {8, "08-Liquidação em Cartório"},
    {9, "09-Baixa Simples"},
    {10, "10-Baixa por Ter Sido Liquidado"},
    {11, "11-Em Ser (Só no Retorno Mensal)"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Baixas Rejeitadas"},
    {16, "16-Instruções Rejeitadas"},
    {17, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {23, "23-Título Enviado a Cartório/Tarifa"},
    {24, "24-Instrução de Protesto Rejeitada/Sustada/Pendente"},
    {25, "25-Alegações do Pagador"},
    {26, "26-Tarifa de Aviso de Cobrança"},
    {27, "27-Tarifa de Extrato Posição"},
    {28, "28-Tarifa de Relação das Liquidações"},
    {29, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, "30-Débito Mensal de Tarifas (Para Entradas e Baixas)"},
    {32, "32-Baixa por Ter Sido Protestado"},
    {33, "33-Custas de Protesto"},
    {34, "34-Custas de Sustação"},
    {35, "35-Custas de Cartório Distribuidor"},
    {36, "36-Custas de Edital"},
    {37, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, "38-Tarifa de Instrução"},
    {39, "39-Tarifa de Ocorrências"},
    {40, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
    {41, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, "42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, "45-Débito Mensal de Tarifas - Protesto"},
    {46, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, "47-Baixa com Transferência para Desconto"},
    {48, "48-Custas de Sustação Judicial"},
    {49, "49-Alteração de dados extras"},
    {51, "51-Tarifa Mensal Ref. a Entradas Bancos Correspondentes na Carteira"},
    {52, "52-Tarifa Mensal Baixas na Carteira"},
    {53, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, "56-Custas de Irregularidade"},
    {57, "57-Instrução Cancelada"},
    {60, "60-Entrada Rejeitada Carnê"},
    {61, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, "63-Título Sustado Judicialmente"},
    {74, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, "79-Negativação Expressa Informacional"},
    {80, "80-Confirmação de Entrada em Negativação Expressa - Tarifa"},
    {82, "82-Confirmação do Cancelamento de Negativação Expressa - Tarifa"},
    {83, "83-Confirmação da Exclusão de Entrada em Negativação Expressa por Liquidação - Tarifa"},
    {85, "85-Tarifa por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, "88-Tarifa Mensal por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, "93-Tarifa Mensal de Exclusão de Negativação Expressa por Liquidação"},
};

// Used for reading a remittance code into a type. Writing goes through kMovimento240 and
// kMovimento400, and the tables are not mirrors of each other: 10, 18 and 37 read here into types
// other than the ones kMovimento400 writes under those numbers. A new code has to be considered in
// each table separately.
constexpr CodigoOcorrencia kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {30, toRemessaExcluirSacadorAvalista},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencimentoSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
    {49, toRemessaAlterarOutrosDados},
    {71, toRemessaHibrido},
};

// The movements CNAB 240 writes with a code of their own. TipoOcorrenciaToCodRemessa sends any
// type that isn't listed as "01", a new entry, so a type missing here goes out as a registration
// and raises no error.
constexpr CodigoOcorrencia kMovimento240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {10, toRemessaCancelarInstrucaoProtesto},
    {18, toRemessaSustarProtesto},
};

// The same number may stand for different types in the two layouts: 10 is toRemessaNaoProtestar
// here and toRemessaCancelarInstrucaoProtesto in kMovimento240. Types must therefore be looked up
// in the table of the layout being written.
constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaSustarProtesto},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
    {71, toRemessaHibrido},
};

// A payment channel code and its text. The code is text because it mixes letters and digits ("B0",
// "CK"), so the integer lookups used for the other tables don't serve it.
struct Liquidacao {
  std::string_view codigo, texto;
};
// Codes are kept in capitals because CodigoLiquidacao_Descricao raises its argument to capitals
// before comparing. A row in small letters would not be found.
constexpr Liquidacao kLiquidacoes[] = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};

// Way back from the species code of a return to the title's spelling, which is the CNAB 400 one: 6
// gives "CT", not "CTR". Zero, which is also what a blank column reads as in LerRetorno400, gives
// "99"; a code that isn't listed gives "DV".
constexpr TextoCodigo kEspeciesRetorno[] = {
    {0, "99"}, {1, "DM"}, {2, "NP"}, {3, "NS"}, {4, "ME"},  {5, "RC"},  {6, "CT"}, {7, "CS"},
    {8, "DS"}, {9, "LC"}, {13, "ND"}, {15, "DD"}, {16, "EC"}, {17, "PS"},
};

// --- reasons ------------------------------------------------------------------------
// Every reason the bank lists for each occurrence. The reasons whose wording this
// table does not hold yet read empty (the code is kept) rather than as "outros
// motivos", which is for codes outside the list.

constexpr TZAZiTipoOcorrencia kTiposRecusado[] = {toRetornoRegistroRecusado, toRetornoEntradaRejeitadaCarne};
// Shared by a refused entry (occurrence 3) and a refused booklet entry (occurrence 60). Reason
// numbers have a meaning only together with the occurrence: 4 is an invalid state here, but a
// duplicated nosso numero in kMotivosBaixaRejeitada. That is why the reasons are split into groups
// by type and not merged into one table.
constexpr TextoCodigo kMotivosRecusado[] = {
    {3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, "NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
    {9, "AGÊNCIA/CONTA -AGÊNCIA ENCERRADA"},
    {10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {11, "CEP -CEP NÃO NUMÉRICO OU CEP INVÁLIDO"},
    {12, "SACADOR/AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {21, "AG. COBRADORA -CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE OU AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO"},
    {22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {27, "CNPJ INAPTO -CNPJ DO BENEFICIÁRIO INAPTO"},
    {29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR"},
    {35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, "CNPJ/CPF DO PAGADOR -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {56, "DT VENCTO/BCO CORRESP -VENCIMENTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCIMENTO INFERIOR A 8 DIAS"},
    {60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, "DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO"},
    {63, "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {66, "DATA DE VENCTO -INVÁLIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, "CARTEIRA -CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA COBRANÇA"},
    {69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {70, "AGÊNCIA/CONTA -BENEFICIÁRIO NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {80, "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO"},
    {81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {82, "DESCONTO/ABATIMENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {83, "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {84, "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO BENEFICIÁRIO"},
    {85, "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO BENEFICIÁRIO É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {86, "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO OU QUANTIDADE DE LINHAS EXCEDIDAS"},
    {91, "DAC -DAC AGÊNCIA/CONTA CORRENTE INVÁLIDO"},
    {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {94, "ESTADO -SIGLA ESTADO INCOMPATÍVEL COM CEP DO PAGADOR"},
    {95, "CEP -CEP DO PAGADOR NÃO NUMÉRICO OU INVÁLIDO"},
    {96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE PAGADOR INVÁLIDO"},
    {97, "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {98, "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};

constexpr TZAZiTipoOcorrencia kTiposBaixaRejeitada[] = {toRetornoBaixaRejeitada};
// Reasons for occurrence 15. In CNAB 400 they arrive as pairs of digits in columns 378-385, up to
// four for one title.
constexpr TextoCodigo kMotivosBaixaRejeitada[] = {
    {1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {10, "VALOR DO TÍTULO FAZ PARTE DE GARANTIA DE EMPRÉSTIMO"},
    {11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
};

constexpr TZAZiTipoOcorrencia kTiposAlegacao[] = {toRetornoAlegacaoDoSacado};
// Four-digit reasons of occurrence 25. LerRetorno400 takes them whole from columns 302-305, since
// toRetornoAlegacaoDoSacado is in kMotivoDeQuatroDigitos. Some texts end in (DATA) or (VALOR);
// they are returned as they stand, with nothing put in that place.
constexpr TextoCodigo kMotivosAlegacao[] = {
    {1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO E/OU DO PAGAMENTO"},
    {1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {1339, "NÃO RECEBEU A MERCADORIA"},
    {1347, "A MERCADORIA CHEGOU ATRASADA"},
    {1354, "A MERCADORIA CHEGOU AVARIADA"},
    {1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {1396, "DEVOLVEU A MERCADORIA"},
    {1404, "NÃO RECEBEU A FATURA"},
    {1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {1438, "A DUPLICATA FOI CANCELADA"},
    {1446, "QUE NADA DEVE OU COMPROU"},
    {1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {1461, "QUE PAGARÁ O TÍTULO EM: (DATA)"},
    {1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM: (DATA)"},
    {1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM: (DATA)"},
    {1495, "QUE O VENCIMENTO CORRETO É: (DATA)"},
    {1503, "QUE TEM DESCONTO OU ABATIMENTO DE: (VALOR)"},
    {1719, "PAGADOR NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {1727, "PAGADOR ESTÁ EM REGIME DE CONCORDATA"},
    {1735, "PAGADOR ESTÁ EM REGIME DE FALÊNCIA"},
    {1750, "PAGADOR SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {1768, "PAGADOR SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {1776, "NÃO FOI POSSÍVEL A ENTREGA DO BOLETO AO PAGADOR"},
    {1784, "BOLETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {1792, "BOLETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {1800, "BOLETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {1818, "BOLETO NÃO RETIRADO PELO PAGADOR. REENVIADO PELO CORREIO"},
    {1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BOLETO ENVIADO PELO CORREIO"},
    {1834, "BOLETO DDA, DÍVIDA RECONHECIDA PELO PAGADOR"},
    {1842, "BOLETO DDA, DÍVIDA NÃO RECONHECIDA PELO PAGADOR"},
};

constexpr TZAZiTipoOcorrencia kTiposInstrucaoCancelada[] = {toRetornoInstrucaoCancelada};
// Here the four digits name the instruction that was cancelled: 1156 says that a "não protestar"
// instruction no longer holds.
constexpr TextoCodigo kMotivosInstrucaoCancelada[] = {
    {1156, "NÃO PROTESTAR"},
    {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};

constexpr TZAZiTipoOcorrencia kTiposConfirmado[] = {toRetornoRegistroConfirmado};
// Reasons can accompany a successful entry too. For occurrence 2 they are notices about the
// registered title, so a filled reason list doesn't by itself mean that the title was refused.
constexpr TextoCodigo kMotivosConfirmado[] = {
    {1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {2, "ESTADO COM DETERMINAÇÃO LEGAL QUE IMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO CRÉDITO NO PRAZO SOLICITADO"},
    {3, "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
};

constexpr TZAZiTipoOcorrencia kTiposInstrucaoRejeitada[] = {toRetornoInstrucaoRejeitada};
// The empty texts at the end are listed on purpose: CodMotivoRejeicaoToDescricao finds 40 and
// returns an empty text, while 99, which has no row, goes to outrosMotivos. Deleting an empty row
// would change the first result into the second.
constexpr TextoCodigo kMotivosInstrucaoRejeitada[] = {
    {1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {3, "CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {9, "CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {11, "SEGUNDA INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {14, "REGISTRO EM DUPLICIDADE"},
    {15, "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {19, "VALOR DO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {20, "EXISTE SUSTAÇÃO DE PROTESTO PENDENTE PARA O TÍTULO"},
    {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {23, "INSTRUÇÃO NÃO ACEITA"},
    {24, "INSTRUÇÃO INCOMPATÍVEL – EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {25, "INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {26, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {29, "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO"},
    {30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {31, "EXISTE UMA OCORRÊNCIA DO PAGADOR QUE BLOQUEIA A INSTRUÇÃO"},
    {32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {34, "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
    {38, "INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {40, ""}, {41, ""}, {42, ""}, {43, ""}, {45, ""}, {47, ""}, {48, ""}, {49, ""}, {50, ""}, {51, ""},
};

constexpr TZAZiTipoOcorrencia kTiposAlteracaoRejeitada[] = {toRetornoAlteracaoDadosRejeitados};
// Reasons for occurrence 17, a refused change of data. Several mean that the new content equals
// the registered one (5, 8, 13), so the title at the bank is as it was before the request.
constexpr TextoCodigo kMotivosAlteracaoRejeitada[] = {
    {2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {4, "SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {8, "NOME DO PAGADOR COM O MESMO CONTEÚDO"},
    {9, "AGÊNCIA/CONTA INCORRETA"},
    {11, "CEP INVÁLIDO"},
    {12, "NÚMERO INSCRIÇÃO INVÁLIDO DO SACADOR AVALISTA"},
    {13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {20, "ESPÉCIE INVÁLIDA"},
    {21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {23, "DATA DE EMISSÃO ALTERADA PARA POSTERIOR AO VENCIMENTO"},
    {41, ""}, {42, ""}, {43, ""}, {53, ""}, {54, ""}, {55, ""}, {56, ""}, {57, ""}, {60, ""}, {61, ""}, {66, ""},
    {67, ""}, {72, ""}, {73, ""}, {74, ""}, {75, ""}, {76, ""}, {81, ""}, {87, ""},
};

// toRetornoChequeDevolvido comes from code 69, which only CNAB 400 has, so this group serves
// returns of that layout.
constexpr TZAZiTipoOcorrencia kTiposChequeDevolvido[] = {toRetornoChequeDevolvido};
// A returned cheque's reasons are the central bank's cheque return reasons.
constexpr TextoCodigo kMotivosChequeDevolvido[] = {
    {11, "CHEQUE SEM FUNDOS - 1ª APRESENTAÇÃO"},
    {12, "CHEQUE SEM FUNDOS - 2ª APRESENTAÇÃO"},
    {13, "CONTA ENCERRADA"},
    {14, "PRÁTICA ESPÚRIA"},
    {20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA"},
    {21, "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR"},
    {22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA"},
    {23, "CHEQUE DE ÓRGÃO DA ADMINISTRAÇÃO PÚBLICA FEDERAL EM DESACORDO COM O DECRETO-LEI Nº 200"},
    {24, "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL"},
    {25, "CANCELAMENTO DE TALONÁRIO PELO PARTICIPANTE DESTINATÁRIO"},
    {28, "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO"},
    {29, "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA"},
    {30, "FURTO OU ROUBO DE CHEQUE"},
    {31, "ERRO FORMAL"},
    {32, "EMISSÃO IRREGULAR"},
    {33, "DIVERGÊNCIA DE ENDOSSO"},
    {34, "CHEQUE APRESENTADO POR PARTICIPANTE QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO"},
    {35, "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO PARTICIPANTE, OU COM ADULTERAÇÃO"},
    {36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO"},
    {40, "MOEDA INVÁLIDA"},
    {41, "CHEQUE APRESENTADO A PARTICIPANTE QUE NÃO O DESTINATÁRIO"},
    {42, "CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE APRESENTADO"},
    {43, "CHEQUE DEVOLVIDO ANTERIORMENTE, NÃO PASSÍVEL DE REAPRESENTAÇÃO POR PERSISTIR O MOTIVO DA DEVOLUÇÃO"},
    {44, "CHEQUE PRESCRITO"},
    {45, "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A MOVIMENTAR RECURSOS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA"},
    {48, "CHEQUE DE VALOR SUPERIOR A R$ 100,00 EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO"},
    {49, "REMESSA NULA, PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45"},
};

constexpr TZAZiTipoOcorrencia kTiposCobrancaContratual[] = {toRetornoCobrancaContratual};
// Not every row is a refusal: 42 confirms that the instruction was received and is still being
// analysed, while 40 and 41 are final answers.
constexpr TextoCodigo kMotivosCobrancaContratual[] = {
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {41, "AUTOMATICAMENTE REJEITADA"},
    {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};

constexpr TZAZiTipoOcorrencia kTiposNegativacaoRejeitada[] = {toRetornoInstrucaoNegativacaoExpressaRejeitada};
// CodOcorrenciaToTipo gives this type for code 74 of a CNAB 240 file. CNAB 400 reads 74 into
// toRetornoConfRecPedidoNegativacao, which has no group in kMotivos, so its reasons get the text
// of outrosMotivos.
constexpr TextoCodigo kMotivosNegativacaoRejeitada[] = {
    {6007, ""}, {6015, ""}, {6023, ""}, {6031, ""}, {6163, ""}, {6171, ""}, {6379, ""},
};

constexpr TZAZiTipoOcorrencia kTiposProtestoRejeitado[] = {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente};
// Four-digit reasons of occurrence 24, read from columns 302-305 in CNAB 400. The titles keep the
// code, as "3103", beside an empty description.
constexpr TextoCodigo kMotivosProtestoRejeitado[] = {
    {1610, ""}, {3103, ""}, {3111, ""}, {3129, ""}, {3137, ""}, {3145, ""}, {3152, ""}, {3160, ""},
    {3178, ""}, {3186, ""}, {3194, ""}, {3202, ""}, {3210, ""}, {3228, ""}, {3236, ""}, {3244, ""},
    {3251, ""}, {3269, ""}, {3277, ""}, {3285, ""}, {3293, ""}, {3301, ""}, {3319, ""}, {3327, ""},
    {3335, ""}, {3343, ""}, {3350, ""}, {3368, ""}, {3376, ""}, {3384, ""}, {3392, ""}, {3400, ""},
    {3418, ""}, {3426, ""}, {3434, ""}, {3442, ""}, {3459, ""}, {3467, ""}, {3475, ""}, {3483, ""},
    {3491, ""}, {3509, ""}, {3517, ""}, {3525, ""}, {3533, ""}, {3541, ""}, {3558, ""}, {3566, ""},
    {3574, ""}, {3582, ""}, {3590, ""}, {3608, ""}, {3616, ""}, {3624, ""}, {3632, ""}, {3640, ""},
    {3657, ""}, {3665, ""}, {3673, ""}, {3681, ""}, {3699, ""}, {3707, ""}, {3715, ""}, {3723, ""},
    {3731, ""}, {3749, ""}, {3756, ""}, {3764, ""}, {3772, ""}, {3780, ""}, {3798, ""}, {3806, ""},
    {3814, ""}, {3822, ""}, {3830, ""}, {3848, ""}, {3855, ""}, {3863, ""}, {3871, ""}, {3889, ""},
    {3897, ""}, {3905, ""}, {3913, ""}, {3921, ""}, {3939, ""}, {3947, ""}, {3954, ""}, {3962, ""},
    {3970, ""}, {3988, ""},
};

constexpr TZAZiTipoOcorrencia kTiposNegativacaoInformacional[] = {toRetornoNegativacaoExpressaInformacional};
// Reasons of occurrence 79, which both layouts read into the same type because it is in
// kRetornoComum.
constexpr TextoCodigo kMotivosNegativacaoInformacional[] = {
    {6049, ""}, {6056, ""}, {6064, ""}, {6072, ""}, {6080, ""}, {6098, ""}, {6106, ""}, {6114, ""},
    {6122, ""}, {6130, ""}, {6148, ""}, {6155, ""}, {6478, ""}, {6486, ""}, {6494, ""}, {6502, ""},
    {6510, ""}, {6528, ""}, {6536, ""}, {6544, ""}, {6551, ""}, {6569, ""}, {6577, ""}, {6585, ""},
    {6593, ""}, {6601, ""}, {6618, ""}, {6627, ""}, {6635, ""}, {6643, ""},
};

// Joins each list of occurrence types with its reasons. A type stands in one group only, so adding
// a type to a second group would leave its result to the search order of grupoDoTipo. A type
// without a group is allowed: its reasons get the text of outrosMotivos.
constexpr GrupoMotivos kMotivos[] = {
    {kTiposRecusado, kMotivosRecusado},
    {kTiposBaixaRejeitada, kMotivosBaixaRejeitada},
    {kTiposAlegacao, kMotivosAlegacao},
    {kTiposInstrucaoCancelada, kMotivosInstrucaoCancelada},
    {kTiposConfirmado, kMotivosConfirmado},
    {kTiposInstrucaoRejeitada, kMotivosInstrucaoRejeitada},
    {kTiposAlteracaoRejeitada, kMotivosAlteracaoRejeitada},
    {kTiposChequeDevolvido, kMotivosChequeDevolvido},
    {kTiposCobrancaContratual, kMotivosCobrancaContratual},
    {kTiposNegativacaoRejeitada, kMotivosNegativacaoRejeitada},
    {kTiposProtestoRejeitado, kMotivosProtestoRejeitado},
    {kTiposNegativacaoInformacional, kMotivosNegativacaoInformacional},
};

// Occurrences whose reason is one 4-digit code in columns 302-305 of a CNAB 400 detail.
constexpr TZAZiTipoOcorrencia kMotivoDeQuatroDigitos[] = {
    toRetornoAlegacaoDoSacado, toRetornoInstrucaoCancelada, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Six-digit dates are for CNAB 400 columns and the eight-digit ones below for CNAB 240. The
// exception is the fine date of CNAB 400 record 2, which has eight columns.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// Gives an empty text for zero and for negative amounts, so a discount that doesn't exist reaches
// the record as an absent value. IOF and rebate don't pass through here and are written even when
// zero.
std::string centavosSePositivo(core::Currency v) { return v.raw() > 0 ? centsText(v) : std::string(); }

// Exact comparison with a list whose length the compiler takes from the array, so a row can be
// added with no count to update. Blanks count: "112 " is not "112", and a caller whose text may
// carry blanks has to trim it first.
template <std::size_t N>
bool umDe(const std::string_view (&lista)[N], std::string_view v) {
  return std::find(std::begin(lista), std::end(lista), v) != std::end(lista);
}

// Whole days from the due date to `d` when `d` is after it, else none.
std::string diasApos(const TZAZiTitulo& t, core::Date d) {
  // The comparison is strict, so the result is at least "1" and callers can use the empty text as
  // the sign of no date. Due on the 10th, the 15th gives "5"; the 10th itself, an earlier day and
  // an empty date give an empty text.
  return !d.isEmpty() && d > t.Vencimento() ? n(daysBetween(t.Vencimento(), d)) : std::string();
}

// Both blanks are written even when the number or the complement is empty: "RUA A" alone becomes
// "RUA A" followed by two blanks.
std::string endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento) {
  return logradouro + " " + numero + " " + complemento;
}

// The title's messages trimmed and joined with one blank.
std::string mensagens(const TZAZiTitulo& t) {
  // Empty lines at the start add nothing, since the blank is put in only once there is text before
  // it. An empty line in the middle still adds its blank, so "A", "" and "B" come out with two
  // blanks between the letters. The final trim removes what empty lines at the end leave.
  std::string m;
  for (const std::string& l : t.Mensagem) {
    const std::string linha = core::trimBlanks(l);
    if (!m.empty()) m += ' ';
    m += linha;
  }
  return core::trimBlanks(m);
}

// Lets a fixed number of lines be asked for from a shorter list. Record 62 asks for five, and with
// two messages the other three come back empty instead of being read past the end.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }

}  // namespace

// Sets the widths and constants that the base class and the methods below work with. The sizes
// describe Itaú's numbers: agency 4, account 5, portfolio 3 and nosso numero 8 digits, which are
// the widths of the matching columns in the record tables.
DEVUzAdeveDero::DEVUzAdeveDero(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 341;
  fpDigito = 7;
  fpNome = "BANCO ITAU SA";
  // Width without the DAC. It isn't constant: while a return is being read, LarguraNossoNumero may
  // raise it to 9, and methods that use this field, such as MontarCampoNossoNumero, follow it
  // during that time.
  fpTamanhoMaximoNossoNum = 8;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 5;
  fpTamanhoCarteira = 3;
  fpTamanhoNumeroDocumento = 10;
  fpLayoutVersaoArquivo = 40;
  fpLayoutVersaoLote = 30;
  fpDensidadeGravacao = "0";
  // Modulo 10 weights, which alternate between 2 and 1, with 2 as the starting weight. They belong
  // with the frModulo10 formula that DefineBaseDigitoNossoNumero selects; changing either one
  // alone changes the check digits.
  fpModuloMultiplicadorInicial = 1;
  fpModuloMultiplicadorFinal = 2;
  fpModuloMultiplicadorAtual = 2;
  fpCodigosMoraAceitos = "123590919305";
}

// The parameter is ignored, so a layout added to TZAZiLayoutRemessa would be reported as supported
// too until this answer is narrowed.
bool DEVUzAdeveDero::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// --- nosso numero, free field, printed fields ----------------------------------------

std::string DEVUzAdeveDero::DefineBaseDigitoNossoNumero(const TZAZiTitulo& t) {
  // This method does more than return the digits: it also switches fpModulo to modulo 10, the
  // formula that goes with them. Formula and base are set in one place, so a digit is not worked
  // out with a formula left from another calculation.
  fpModulo.FormulaDigito = frModulo10;
  // With agency 1234, account 56789, portfolio 109 and nosso numero 123, the base is 1234 56789
  // 109 00000123, 20 digits. With portfolio 112, which is in kCarteirasSemConta, it is 112
  // 00000123, 11 digits. The same nosso numero can therefore have different DACs in two portfolios
  // or two accounts.
  const std::string nn = zeroFillCut(t.NossoNumero(), fpTamanhoMaximoNossoNum);
  if (umDe(kCarteirasSemConta, t.Carteira())) return t.Carteira() + nn;
  return Cedente().Agencia() + Cedente().Conta() + t.Carteira() + nn;
}

std::string DEVUzAdeveDero::DefineCampoLivreCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // The bar code's free field must have 25 digits: portfolio 3, nosso numero 8, DAC 1, agency 4,
  // account 5, account digit 1 and "000", which adds up to 25. Only the nosso numero is padded
  // here, so agency and account must already be stored with their leading zeros. The width is the
  // literal 8 and not the field, which keeps the sum right if the field is at 9.
  return t.Carteira() + zeroFillCut(t.NossoNumero(), 8) + CalcularDigitoVerificador(t) +
         digitsOnly(c.Agencia() + c.Conta() + c.ContaDigito) + "000";
}

std::string DEVUzAdeveDero::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  // Gives, for example, 109/00000123- followed by the DAC. Record 61 takes the last character of
  // this text as the DAC, so nothing may be added after it.
  return t.Carteira() + "/" + zeroFillCut(t.NossoNumero(), fpTamanhoMaximoNossoNum) + "-" +
         CalcularDigitoVerificador(t);
}

std::string DEVUzAdeveDero::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  // Agency 1234, account 56789 and digit 0 print as 1234/56789-0. Nothing is padded or stripped,
  // so it shows the configured values as they are.
  return c.Agencia() + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string DEVUzAdeveDero::DefineEspecieDoc(const TZAZiTitulo& t) {
  // The layout decides both the spelling looked up and how it is prepared: CNAB 240 compares in
  // capitals, CNAB 400 compares the trimmed text with its case kept. "CTR" gives 06 in the first
  // and "CT" gives 06 in the second.
  if (Boleto().LayoutRemessa == c240) {
    const std::string especie = core::upperAscii(t.EspecieDoc);
    for (const Especie& e : kEspecies)
      if (especie == e.c240) return std::string(e.codigo);
  } else {
    const std::string especie = core::trimBlanks(t.EspecieDoc);
    for (const Especie& e : kEspecies)
      if (!e.c400.empty() && especie == e.c400) return std::string(e.codigo);
  }
  // Any species the layout's column doesn't hold is sent as 99, with no error, so a misspelt
  // species shows up only in the file.
  return "99";
}

std::string DEVUzAdeveDero::DefineTipoInscricaoSacado(const TZAZiTitulo& t) {
  // One digit: 1 for a person, 2 for a company, 9 for any other kind. The CNAB 400 caller puts a
  // "0" before it because the column there has two positions.
  switch (t.Sacado.Pessoa) {
    case pFisica: return "1";
    case pJuridica: return "2";
    default: return "9";
  }
}

std::string DEVUzAdeveDero::DefineTipoInscricaoEmpresa(const TZAZiTitulo& t) {
  // In CNAB 400 a guarantor with a document takes the place of the beneficiary in the inscription
  // columns: 11 characters (CPF) give 3, 14 (CNPJ) give 4 and any other length 9. Punctuation is
  // dropped before counting, but letters are kept. GerarRegistroTransacao400 reads the 3 or 4 to
  // decide whose document goes beside it, so type and document must keep describing the same
  // party.
  const std::string avalista = lettersAndDigits(t.Sacado.SacadoAvalista.CNPJCPF);
  if (Boleto().LayoutRemessa == c400 && !avalista.empty())
    return avalista.size() == 11 ? "3" : avalista.size() == 14 ? "4" : "9";
  switch (Cedente().TipoInscricao) {
    case pFisica: return "1";
    case pJuridica: return "2";
    default: return "9";
  }
}

// Chooses the one date and day count that share the protest or negativation columns and leaves
// them in two members. Both transaction methods call it before building the title's main record;
// without the call the record would carry the values of the title before. Callers write the day
// count only if the date is after the due date, so a count taken from an earlier date isn't sent.
void DEVUzAdeveDero::DefineDataProtestoNegativacao(const TZAZiTitulo& t) {
  const std::string codigo = DefineCodigoNegativacao(t);
  if (codigo == "7") {
    dataProtestoNegativacao_ = t.DataNegativacao();
    diasProtestoNegativacao_ = n(t.DiasDeNegativacao());
  } else if (codigo == "0" && !t.DataLimitePagto.isEmpty()) {
    // With code 0 there is neither protest nor negativation, and the columns carry the payment
    // limit instead. Due on June 1 with a limit of July 1 gives 30. Code 0 without a limit goes on
    // to the next branch and uses the protest date, which may be empty.
    dataProtestoNegativacao_ = t.DataLimitePagto;
    diasProtestoNegativacao_ = n(daysBetween(t.Vencimento(), t.DataLimitePagto));
  } else if (codigo != "3" && codigo != "8") {
    dataProtestoNegativacao_ = t.DataProtesto();
    diasProtestoNegativacao_ = n(t.DiasDeProtesto());
  } else {
    // Codes 3 and 8 carry no date, so both members are cleared rather than left as they were. The
    // empty date makes diasApos answer with an empty text and the record gets "00".
    dataProtestoNegativacao_ = core::Date();
    diasProtestoNegativacao_ = "0";
  }
}

// Left empty so that a beneficiary without an agency digit isn't refused. The records built here
// have no column for such a digit, and LerRetorno400 fills it with "0".
void DEVUzAdeveDero::EhObrigatorioAgenciaDV() {}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia DEVUzAdeveDero::CodOcorrenciaToTipo(int codigo) {
  // The layout has to be set first, because the same number can mean two things: 74 is
  // toRetornoInstrucaoNegativacaoExpressaRejeitada in CNAB 240 and
  // toRetornoConfRecPedidoNegativacao in CNAB 400. A number in none of the tables, as 22, gives
  // toRetornoOutrasOcorrencias. Callers that need the number itself must keep it, as LerRetorno400
  // does in CodigoLido.
  const std::optional<TZAZiTipoOcorrencia> tipo =
      Boleto().LayoutRemessa == c240 ? tipoDoCodigo({kNegativacao240, kRetorno240, kRetornoComum}, codigo)
                                     : tipoDoCodigo({kRetorno400, kSoLeitura400, kRetornoComum}, codigo);
  return tipo.value_or(toRetornoOutrasOcorrencias);
}

std::string DEVUzAdeveDero::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  // CNAB 400 uses kNegativacao240 here and not kSoLeitura400, so the way back is not the exact
  // reverse of CodOcorrenciaToTipo. Do not rely on a code surviving the trip to a type and back;
  // toRetornoOutrasOcorrencias, for one, comes back as "02".
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240
                                        ? codigoDoTipo({kNegativacao240, kRetorno240, kRetornoComum}, tipo)
                                        : codigoDoTipo({kRetorno400, kNegativacao240, kRetornoComum}, tipo);
  // A type without a code of its own in this layout reads as the confirmed entry.
  return doisDigitos(codigo.value_or(2));
}

std::string DEVUzAdeveDero::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  const std::string codigo = TipoOcorrenciaToCod(tipo);
  // The layout's own texts are given ahead of the common ones, because some numbers are in both: 7
  // has a CNAB 400 wording and a common one. Since the search starts from the code of
  // TipoOcorrenciaToCod, a type without a code is described as "02-Entrada Confirmada".
  const auto proprias = Boleto().LayoutRemessa == c240 ? std::span<const TextoCodigo>(kDescricao240)
                                                        : std::span<const TextoCodigo>(kDescricao400);
  return std::string(textoDoCodigo({proprias, kDescricaoComum}, static_cast<int>(toIntOr(codigo, 0))).value_or(""));
}

std::string DEVUzAdeveDero::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  // Two misses lead to the same fallback: a type without a group and a reason that its group
  // doesn't list. A listed reason with an empty text is a hit and returns that empty text, so a
  // caller can tell a known code without wording from an unknown one.
  if (const GrupoMotivos* g = grupoDoTipo(kMotivos, tipo))
    if (auto texto = textoDoCodigo({g->motivos}, codMotivo)) return std::string(*texto);
  return outrosMotivos(codMotivo);
}

TZAZiTipoOcorrencia DEVUzAdeveDero::CodOcorrenciaToTipoRemessa(int codigo) {
  // "01" isn't in kRemessa; it reaches toRemessaRegistrar through this default, and so does any
  // unknown code.
  return tipoDoCodigo({kRemessa}, codigo).value_or(toRemessaRegistrar);
}

std::string DEVUzAdeveDero::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kMovimento240}, tipo)
                                                                    : codigoDoTipo({kMovimento400}, tipo);
  // "01" is the entry of a new title. toRemessaRegistrar has no row in the movement tables and
  // gets its code here, as does every type the layout's table leaves out.
  return codigo ? doisDigitos(*codigo) : "01";
}

std::string DEVUzAdeveDero::CodEspecieToEspecieDoc(int codigo) {
  // Only the CNAB 400 spellings are returned, whatever the layout. Code 18, which kEspecies knows
  // for CNAB 240 only, has no row and gives "DV".
  return std::string(textoDoCodigo({kEspeciesRetorno}, codigo).value_or("DV"));
}

std::string DEVUzAdeveDero::CodigoLiquidacao_Descricao(const std::string& codigo) {
  // Trimmed and put in capitals first, so " b1" finds the row "B1". Blank or unknown codes give an
  // empty text rather than an error, since an occurrence that isn't a payment has no channel to
  // describe.
  const std::string c = core::upperAscii(core::trimBlanks(codigo));
  for (const Liquidacao& l : kLiquidacoes)
    if (c == l.codigo) return std::string(l.texto);
  return {};
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string DEVUzAdeveDero::DefineConvenio(int tamanho) { return std::string(static_cast<std::size_t>(tamanho), ' '); }
// Itaú has one check digit for agency and account together. It goes in the agency/account position
// through DefineDigitoAgenciaConta, and the separate digit positions of agency and account stay
// blank.
std::string DEVUzAdeveDero::DefineDigitoAgencia() { return " "; }
std::string DEVUzAdeveDero::DefineDigitoConta() { return " "; }
std::string DEVUzAdeveDero::DefineDigitoAgenciaConta() { return zeroFillCut(Cedente().ContaDigito, 1); }
// 54 blanks, 3 zeros and 12 blanks make 69 characters, which fill columns 172 to 240 of the file
// header. The total must stay at 69 for the record to keep its length.
std::string DEVUzAdeveDero::DefineComplementoHeader240() {
  return std::string(54, ' ').append("000").append(12, ' ');
}

// The counters live in the object and GerarRegistroTransacao240 only adds to them, so they are
// cleared here, before the base class builds the header. Without this, a second remittance from
// the same object would go on from the numbers and the total of the first.
std::string DEVUzAdeveDero::GerarRegistroHeader240(int numeroRemessa) {
  // The segments of a new remittance are numbered from 1.
  fpQtdRegsLote = 0;
  fpQtdRegsCobranca = 0;
  fpVlrRegsCobranca = 0;
  return TZAZiBancoClass::GerarRegistroHeader240(numeroRemessa);
}

// Returns two or three records as one text, with a line break between them and none at the end.
// fpQtdRegsCobranca grows by one for each title and fpQtdRegsLote by one for each segment: a first
// title with segment R uses numbers 1 to 3, and a second without it uses 4 and 5.
std::string DEVUzAdeveDero::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  ++fpQtdRegsCobranca;
  ++fpQtdRegsLote;
  tipoOcorrenciaRemessa_ = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // A reference to the member and not a copy: the segments below read the movement through it, so
  // the member must not change until the last one is built.
  const std::string& movimento = tipoOcorrenciaRemessa_;
  // Has to come before segment P, which reads the two members this call fills for the present
  // title.
  DefineDataProtestoNegativacao(t);
  fpVlrRegsCobranca += t.ValorDocumento().toDouble();
  const std::string banco = n(fpNumero);
  // An empty text means no write-off date after the due date, and segment P then gets code 0 and
  // "00". Otherwise it gets code 1 and the days: due on June 1 with write-off on July 1 gives 1
  // and 30. The column has two digits, so 99 days is the most it can express.
  const std::string baixa = diasApos(t, t.DataBaixa);
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;

  // Values are matched to columns by position only. The first seven, up to the movement, fill
  // columns 1-17, which segmento240 puts ahead of the table; the other 36 follow kSegmentoP one by
  // one. The empty texts hold the places of the zero and blank columns, so dropping one would
  // shift everything after it. Interest is passed as a whole number with two decimals: 1.25
  // becomes 125.
  std::string registros = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", n(fpQtdRegsLote), "P", "", movimento, "0", digitsOnly(c.Agencia()), "", "",
       digitsOnly(c.Conta()), "", c.ContaDigito, t.Carteira(), t.NossoNumero(), CalcularDigitoVerificador(t), "", "",
       t.NumeroDocumento, "", ddmmyyyy(t.Vencimento()), centsText(t.ValorDocumento()), "", "0", DefineEspecieDoc(t),
       DefineAceite(t), ddmmyyyy(t.DataDocumento), "0", DefineDataMoraJuros(t, "ddmmyyyy"),
       t.ValorMoraJuros > 0 ? n(scaleHalfEven(t.ValorMoraJuros, 2)) : "", "0", DefineDataDesconto(t, "ddmmyyyy"),
       centavosSePositivo(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero,
       DefineCodigoNegativacao(t),
       diasApos(t, dataProtestoNegativacao_).empty() ? "00" : diasProtestoNegativacao_, baixa.empty() ? "0" : "1",
       baixa.empty() ? "00" : baixa, "", ""});
  // Raised before the segment is built, because each segment carries its own number. The line
  // break goes in front of the new segment so that the text doesn't end in one.
  ++fpQtdRegsLote;
  registros += "\r\n";
  registros += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", n(fpQtdRegsLote), "Q", "", movimento, DefineTipoInscricaoSacado(t),
       lettersAndDigits(s.CNPJCPF), s.NomeSacado, "", endereco(s.Logradouro, s.Numero, s.Complemento), s.Bairro,
       digitsOnly(s.CEP), s.Cidade, s.UF, DefineTipoInscricaoAvalista(t), lettersAndDigits(a.CNPJCPF), a.NomeAvalista,
       "", "", ""});
  // Segment R goes along with an entry or a change of data. A write-off ("02"), for instance,
  // sends P and Q only, even if the title has a fine.
  const bool comR = movimento == "01" || movimento == "49" || movimento == "31";
  if (comR && (t.ValorDesconto2.raw() > 0 || t.ValorDesconto3.raw() > 0 || t.PercentualMulta > 0)) {
    ++fpQtdRegsLote;
    // One flag drives the three fine columns, so code, date and value agree. Code 0 means none, 1
    // a fixed amount and 2 a percentage. PercentualMulta holds the value in both cases, with
    // MultaValorFixo telling how to read it: 2.5 is written as 250, that is 2.50 in money or
    // percent.
    const bool multa = t.PercentualMulta > 0;
    registros += "\r\n";
    registros += buildCnabRecord(
        240, kSegmentoR,
        {banco, "0001", "3", n(fpQtdRegsLote), "R", "", movimento, "0",
         t.ValorDesconto2.raw() > 0 ? ddmmyyyy(t.DataDesconto2) : "", centsText(t.ValorDesconto2), "0",
         t.ValorDesconto3.raw() > 0 ? ddmmyyyy(t.DataDesconto3) : "", centsText(t.ValorDesconto3),
         !multa ? "0" : t.MultaValorFixo ? "1" : "2", multa ? ddmmyyyy(t.DataMulta) : "",
         multa ? n(scaleHalfEven(t.PercentualMulta, 2)) : "", "", "", "", "", "", "0", ""});
  }
  return registros;
}

// The records this layout reads; any other refuses the file.
std::string_view DEVUzAdeveDero::TiposRegistroRetorno400(const TLinhasRetorno&) { return "13"; }

void DEVUzAdeveDero::LerRetorno240(const TLinhasRetorno& aRetorno) {
  // By default the width of 8 set in the constructor holds and the DAC is left out of the title's
  // nosso numero. The base class does the reading either way; only the width differs.
  if (!Boleto().LerNossoNumeroCompleto) {
    TZAZiBancoClass::LerRetorno240(aRetorno);
    return;
  }
  // The nosso numero with its DAC, for the time of the reading.
  const LarguraNossoNumero largura(*this, 9);
  // The object above must stay a named local: the width of 9 is meant to last through this call,
  // and a temporary would be destroyed before the reading began.
  TZAZiBancoClass::LerRetorno240(aRetorno);
}

// First column of the nosso numero in a return. With a width of 8, CNAB 400 reads columns 86-93;
// with 9 it reads 86-94, the DAC included. In CNAB 240 the ranges are 41-48 and 41-49.
int DEVUzAdeveDero::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 41 : 86; }
// The portfolio's three digits stand just before the nosso numero in both layouts: 38-40 before
// 41, and 83-85 before 86.
int DEVUzAdeveDero::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 38 : 83; }

// --- CNAB 400 ---------------------------------------------------------------------------

void DEVUzAdeveDero::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  // The remittance number isn't used, as kHeader400 has no column for it. The sequence number is
  // the literal 000001, so the header has to be the first line added; later records take their
  // numbers from the line count and start at 2.
  const TZAZiCedente& c = Cedente();
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", digitsOnly(c.Agencia()), "", c.Conta(), c.ContaDigito, "", c.Nome, n(fpNumero),
       fpNome, ddmmyy(core::Date(Agora())), "", "000001"})));
}

// Proposes an instruction from the title's dates: 81 for protest in running days, 82 in business
// days, 66 for negativation. Protest is tested first and wins if both dates are set. A date on or
// before the due date doesn't count, so due on the 10th with protest on the 10th goes on to the
// negativation test.
std::string DEVUzAdeveDero::DefineCodigosInstrucao(const TZAZiTitulo& t) {
  const core::Date venc = t.Vencimento();
  if (!t.DataProtesto().isEmpty() && t.DataProtesto() > venc) {
    switch (t.TipoDiasProtesto()) {
      case diCorridos: return "81";
      case diUteis: return "82";
    }
    // Reached only for a day type other than the two above. It returns without looking at the
    // negativation date, because the title does have a protest date.
    return {};
  }
  if (!t.DataNegativacao().isEmpty() && t.DataNegativacao() > venc) return "66";
  return {};
}

std::string DEVUzAdeveDero::MontaInstrucoesCNAB400(const TZAZiTitulo& t, int nRegistro) {
  // The caller must not add this empty result as a line; GerarRegistroTransacao400 checks for
  // messages before calling. From the sixth message on nothing is sent, since the record has room
  // for five.
  if (t.Mensagem.empty()) return {};
  const TStringList& m = t.Mensagem;
  return buildCnabRecord(400, kTransacao62,
                         {"62", linha(m, 0), linha(m, 1), linha(m, 2), linha(m, 3), linha(m, 4), "", n(nRegistro)});
}

// Adds a title's records straight to the remittance. A special portfolio gets record 61 and, with
// messages, record 62. Any other gets record 1, followed by 2 for the fine, 3 for PIX and 5 for
// the e-mail or the guarantor, each only when there is something to say. Extra records carry no
// title number, so they must follow the record 1 they belong to.
void DEVUzAdeveDero::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const std::string especie = DefineEspecieDoc(t);
  const std::string aceite = DefineAceite(t);
  const std::string dataMora = DefineDataMoraJuros(t, "ddmmyy");
  const std::string tipoEmpresa = DefineTipoInscricaoEmpresa(t);
  const std::string tipoSacado = "0" + DefineTipoInscricaoSacado(t);
  const std::string instrucao = DefineCodigosInstrucao(t);
  // Changes the title: an Instrucao1 that is blank or zero is filled from the dates, while one
  // chosen by the user is kept. It has to run before i1 is read below, so that record 1 and the
  // message block see the same instruction. The code stays on the title after the call.
  if (zeroFillCut(core::trimBlanks(t.Instrucao1), 2) == "00" && !instrucao.empty()) t.Instrucao1 = instrucao;
  DefineDataProtestoNegativacao(t);
  // Follows tipoEmpresa: 3 and 4 describe the guarantor's document, and the other types go with
  // the beneficiary's own.
  const std::string documentoEmpresa =
      lettersAndDigits(tipoEmpresa == "3" || tipoEmpresa == "4" ? a.CNPJCPF : c.CNPJCPF());
  const std::string mensagem = mensagens(t);
  const std::string i1 = core::trimBlanks(t.Instrucao1), i2 = core::trimBlanks(t.Instrucao2);
  // Content of columns 352-391. In the usual form it is 30 characters of guarantor name, 4 blanks
  // and the 6-digit interest date, 40 in all, which puts the date in 386-391; the name must
  // therefore be padded to exactly 30. Instruction 93 puts the message where the name goes and
  // keeps the date. Instruction 94 sends the message alone, without the date, and is tested first,
  // so it wins over 93.
  std::string blocoG;
  if (i1 != "94" && i2 != "94")
    blocoG = spaceFill(i1 == "93" || i2 == "93" ? firstChars(mensagem, 30) : a.NomeAvalista, 30) + "    " + dataMora;
  else
    blocoG = firstChars(mensagem, 30);
  const std::string carteira = core::trimBlanks(t.Carteira());
  const std::string endSacado = endereco(s.Logradouro, s.Numero, s.Complemento);
  // Capitals are applied to the finished record, so each record added through this lambda gets
  // them. Record 3 goes around it on purpose.
  auto adicionar = [&](std::string registro) { aRemessa.Add(toUpperAscii(std::move(registro))); };
  // Number of the line about to be added. It is worked out while the record is being built, before
  // Add, hence the + 1: with four lines in the file the new record is number 5. Keeping such a
  // number in a variable across two records would repeat it.
  auto sequencia = [&] { return n(aRemessa.Linhas() + 1); };

  // The portfolio is compared trimmed. This branch ends in a return, so a title goes out either as
  // 61 and 62 or as 1, 2, 3 and 5, not as a mix.
  if (umDe(kCarteirasEspeciais, carteira)) {
    const std::string campoNossoNumero = MontarCampoNossoNumero(t);
    std::string avalista = a.CNPJCPF;
    // The DAC is the last character of the printed nosso numero, which spares a second way of
    // working it out. Only the payment place has its accents removed here; the other texts are
    // passed as they are in the title.
    adicionar(buildCnabRecord(
        400, kTransacao61,
        {"61", digitsOnly(c.Agencia()), "", digitsOnly(c.Conta()), c.ContaDigito, t.Carteira(), t.NossoNumero(),
         campoNossoNumero.substr(campoNossoNumero.size() - 1), "0", "R$", centsText(t.ValorDocumento()), t.SeuNumero,
         ddmmyy(t.Vencimento()), especie, aceite, ddmmyy(t.DataDocumento), tipoSacado, lettersAndDigits(s.CNPJCPF),
         s.NomeSacado, "", endSacado, s.Bairro, digitsOnly(s.CEP), s.Cidade, s.UF, a.NomeAvalista,
         "", removeAccents(t.LocalPagamento), "", "01", lettersAndDigits(avalista), "", sequencia()}));
    if (!t.Mensagem.empty()) adicionar(MontaInstrucoesCNAB400(t, aRemessa.Linhas() + 1));
    return;
  }

  const std::string venc = ddmmyy(t.Vencimento());
  // 44 values for the 44 columns of kTransacao1, matched by position. Instrucao1 is read from the
  // title again and so includes a code filled in above. The days in 392-393 are written only when
  // the date chosen by DefineDataProtestoNegativacao is after the due date; otherwise "00" goes
  // out.
  adicionar(buildCnabRecord(
      400, kTransacao1,
      {"1", tipoEmpresa, documentoEmpresa, digitsOnly(c.Agencia()), "", digitsOnly(c.Conta()), c.ContaDigito, "", "",
       t.SeuNumero, t.NossoNumero(), "", t.Carteira(), "", "I", movimento, t.NumeroDocumento, venc,
       centsText(t.ValorDocumento()), n(fpNumero), "", especie, aceite, ddmmyy(t.DataDocumento),
       core::trimBlanks(t.Instrucao1), core::trimBlanks(t.Instrucao2), n(scaleHalfEven(t.ValorMoraJuros, 2)),
       DefineDataDesconto(t, "ddmmyy"), centavosSePositivo(t.ValorDesconto), centsText(t.ValorIOF),
       centsText(t.ValorAbatimento), tipoSacado, lettersAndDigits(s.CNPJCPF), s.NomeSacado, "", endSacado, s.Bairro,
       digitsOnly(s.CEP), s.Cidade, s.UF, blocoG,
       diasApos(t, dataProtestoNegativacao_).empty() ? "00" : diasProtestoNegativacao_, "", sequencia()}));
  // The value is written with two decimals and no point: 2% is 200 with code 2, and a fixed fine
  // of 2.00 is also 200 but with code 1. The code alone tells them apart.
  if (t.PercentualMulta > 0)
    adicionar(buildCnabRecord(400, kTransacao2,
                              {"2", t.MultaValorFixo ? "1" : "2", ddmmyyyy(t.DataMulta),
                               n(scaleHalfEven(t.PercentualMulta, 2)), "", sequencia()}));
  if (!core::trimBlanks(c.PIX.Chave).empty()) {
    // The PIX key and the charge's transaction identifier are written as they are:
    // both are case-sensitive, and in capitals they would name another key or charge.
    const bool comTxId = !t.QrCode.txId.empty();
    // An identifier already names the charge, so the key is left empty when there is one. Without
    // an identifier the key goes alone. The record depends on the beneficiary having a key: with
    // none, an identifier by itself doesn't produce it.
    aRemessa.Add(buildCnabRecord(400, kTransacao3, {"3", comTxId ? "" : c.PIX.Chave, t.QrCode.txId, "", sequencia()}));
  }
  if (!s.Email.empty() || !a.CNPJCPF.empty()) {
    // Date and amount of each discount are filled or left empty together by the same flag. The 13
    // passed to zeroFill is the width of columns 360-372 and 379-391 and has to change with them.
    const bool d2 = t.ValorDesconto2.raw() > 0, d3 = t.ValorDesconto3.raw() > 0;
    adicionar(buildCnabRecord(
        400, kTransacao5,
        {"5", s.Email, "0" + DefineTipoInscricaoAvalista(t), lettersAndDigits(a.CNPJCPF),
         endereco(a.Logradouro, a.Numero, a.Complemento), a.Bairro, digitsOnly(a.CEP), a.Cidade, a.UF, "",
         d2 ? ddmmyy(t.DataDesconto2) : "", d2 ? zeroFill(centsText(t.ValorDesconto2), 13, "valor do desconto 2") : "",
         d3 ? ddmmyy(t.DataDesconto3) : "", d3 ? zeroFill(centsText(t.ValorDesconto3), 13, "valor do desconto 3") : "",
         "", sequencia()}));
  }
}

// Reads a CNAB 400 return in two passes: header and first detail identify the file and its
// beneficiary, then each line is turned into titles. An empty file returns at once and leaves the
// title list as it was; any other starts a new list.
void DEVUzAdeveDero::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // A bank number that can't be read becomes -1, which no bank has, so it can't be mistaken for
  // Itaú's 341.
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));

  const std::string nome(header.field(47, 30));
  const std::string agencia(header.field(27, 4));
  const std::string conta(header.field(33, 5));
  const std::string contaDigito(header.copy(38, 1));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(109, 5, "número do arquivo"));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  boleto.DataCreditoLanc = header.data(114, 6, "data do crédito");

  // Stay empty and pJuridica when the file has no detail, as with a return that brings no
  // movements; the beneficiary's document is only in the details, not in the header.
  std::string documento;
  TZAZiPessoa pessoa = pJuridica;
  // The first detail, known by its type (a PIX record may stand before it).
  const auto detalhe = std::find_if(aRetorno.begin() + 1, aRetorno.end(),
                                    [](const CnabLine& l) { return l.at(1) == '1'; });
  if (detalhe != aRetorno.end()) {
    const CnabLine& primeiro = *detalhe;
    // The document field is 14 columns wide (4-17). A CPF has 11 digits and stands at the right
    // end, so it starts at column 7: 7 + 11 - 1 = 17. Reading it from 4 would bring three filling
    // characters with it.
    if (toIntOr(primeiro.copy(2, 2), 0) == 1) {
      pessoa = pFisica;
      documento = primeiro.copy(7, 11);
    } else {
      documento = primeiro.copy(4, 14);
    }
  }
  // The check has to stay ahead of the block below, which overwrites the beneficiary with the very
  // values being checked.
  ValidarDadosRetorno(agencia, conta, documento, false, {}, contaDigito);
  // The file's beneficiary replaces the configured one only when asked to.
  if (boleto.LeCedenteRetorno) {
    cedente.TipoInscricao = pessoa;
    cedente.Nome = nome;
    cedente.setCNPJCPF(documento);
    cedente.setAgencia(agencia);
    cedente.setConta(conta);
    cedente.AgenciaDigito = "0";
    cedente.ContaDigito = contaDigito;
  }

  // Lives until the end of the method, because DefineNossoNumeroRetorno reads the nosso numero
  // inside the loop below. With 9 the DAC in column 94 becomes part of the number.
  const LarguraNossoNumero largura(*this, boleto.LerNossoNumeroCompleto ? 9 : 8);
  TListadeBoletos& lista = boleto.ListadeBoletos();
  lista.Clear();
  // The line count is an upper limit for the titles, since a title takes at least one line.
  lista.Reserve(aRetorno.size());
  // The last title created, so that a PIX record can be joined to the detail before it. It is null
  // until the first detail; a type 3 line met earlier has no title and is passed over.
  TZAZiTitulo* atual = nullptr;
  // Records are known by their type; the file's structure was checked whole before.
  LerLinhas(aRetorno, [&](const CnabLine& l, std::size_t) {
    const char tipo = l.at(1);
    if (tipo == '3') {
      if (atual) atual->QrCode.emv = core::trimBlanks(std::string(l.copy(2, 390)));
      return;
    }
    if (tipo != '1') return;
    // Every detail names its beneficiary's agency and account.
    ValidarDadosRetorno(std::string(l.field(18, 4)), std::string(l.field(24, 5)), {}, false, {}, {});
    atual = &boleto.CriarTituloNaLista();
    TZAZiTitulo& t = *atual;
    t.SeuNumero = l.copy(38, 25);
    t.NumeroDocumento = l.copy(117, 10);
    t.setCarteira(l.copy(DefinePosicaoCarteiraRetorno(), 3));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
    // The number is kept as read because the type can lose it: codes without a row in the tables
    // all become toRetornoOutrasOcorrencias, and this is where they can still be told apart.
    t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
    t.Sacado.NomeSacado = l.copy(325, 30);
    t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
    t.EspecieDoc = CodEspecieToEspecieDoc(static_cast<int>(toIntOr(l.copy(174, 2), 0)));
    t.setVencimento(l.data(147, 6, "vencimento"));
    t.setValorDocumento(l.valor(153, 13, "valor do título"));
    // Six amounts of 13 columns stand side by side from here: 215, 228, 241, 254, 267 and 280,
    // ending at 292. Each start is the one before plus 13, a quick check when a column is changed.
    t.ValorIOF = l.valor(215, 13, "valor do IOF");
    t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
    t.ValorDesconto = l.valor(241, 13, "valor do desconto");
    t.ValorRecebido = l.valor(254, 13, "valor recebido");
    t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
    t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
    // Relies on the width held by largura and on the start column 86. The printed form and the
    // digit are not checked against each other here.
    t.setNossoNumero(DefineNossoNumeroRetorno(l));
    t.setCarteira(l.copy(DefinePosicaoCarteiraRetorno(), 3));
    t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
    t.CodigoLiquidacao = l.copy(393, 2);
    t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
    // -1 marks a paying bank that can't be read, which keeps it distinct from a bank number of
    // zero in the file.
    t.Liquidacao.Banco = static_cast<int>(toIntOr(l.copy(166, 3), -1));
    t.Liquidacao.Agencia = l.copy(169, 4);
    t.Liquidacao.Origem.clear();
    // A missing date leaves the title's own value instead of writing an empty one over it. The
    // write-off date comes from the same columns as the occurrence date, 111-116, so both are
    // equal whenever the file brings that date, also for occurrences that aren't write-offs.
    if (!l.data(296, 6, "data do crédito").isEmpty()) t.DataCredito = l.data(296, 6, "data do crédito");
    if (!l.data(111, 6, "data da baixa").isEmpty()) t.DataBaixa = l.data(111, 6, "data da baixa");

    // Adds code and text together, so the two lists stay the same length and the same index means
    // the same reason. Codes up to 99 are written with two digits (3 as "03"), longer ones as they
    // are ("1313"). The text depends on the occurrence type, which must be set on the title before
    // this is called.
    auto motivo = [&](int codigo) {
      t.MotivoRejeicaoComando.push_back(std::string(codigo > 99 ? n(codigo) : doisDigitos(codigo)));
      t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, codigo));
    };
    const TZAZiTipoOcorrencia ocorrencia = t.OcorrenciaOriginal.Tipo;
    // The occurrence decides where the reason is. For occurrence 25 with 1313 in columns 302-305
    // the title gets a single reason; taking that type through the pairs below would look in the
    // wrong columns.
    if (std::find(std::begin(kMotivoDeQuatroDigitos), std::end(kMotivoDeQuatroDigitos), ocorrencia) !=
        std::end(kMotivoDeQuatroDigitos)) {
      if (const std::int64_t codigo = toIntOr(l.copy(302, 4), 0); codigo > 0) motivo(static_cast<int>(codigo));
    } else {
      // Four pairs of digits, at 378, 380, 382 and 384. For a refused entry with 03150000 the
      // title gets reasons 03 and 15, and the two zero pairs are passed over. A pair that isn't
      // numeric counts as zero, and the search goes on after a gap instead of stopping at it.
      for (int col = 378; col <= 384; col += 2)
        if (const std::int64_t codigo = toIntOr(l.copy(static_cast<std::size_t>(col), 2), 0); codigo > 0)
          motivo(static_cast<int>(codigo));
    }
  });
}

}  // namespace orvane::finance::bankslips

// Banco do Brasil: the codes of the return and remittance movements, their
// descriptions and the reasons the bank gives for each, per layout.
#include "finance/bankslips/banks/bancobrasil/bancobrasil.h"

#include <optional>
#include <span>
#include <string>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

namespace orvane::finance::bankslips {

namespace {

// Translates the bank's numeric movement codes to occurrence types and back, and both codes and
// reasons to Portuguese text, by lookup in constant tables. The methods that read or describe
// return movements pick their tables from Boleto().LayoutRemessa on each call, with c240 selecting
// one set and any other value the CNAB 400 set, so the layout has to be set before they are
// called. A description is found in two steps, type to code and then code to text. This table
// holds just the codes peculiar to CNAB 240; those that both layouts share are in kRetornoComum.
constexpr CodigoOcorrencia kRetorno240[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {50, toRetornoChequePendenteCompensacao},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
};

// The same number can mean different things in the two layouts, so these rows can't be merged with
// kRetorno240: 5 is toRetornoLiquidadoSemRegistro here but toRetornoTransferenciaCarteiraBaixa
// there, while toRetornoLiquidadoSemRegistro is 17 there. Code 23 is also in kRetornoComum with
// another type, toRetornoEntradaEmCartorio; it is the one code that this table and the common one
// both hold.
constexpr CodigoOcorrencia kRetorno400[] = {
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {41, toRetornoAcertoControleParticipante},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {85, toRetornoInclusaoNegativacao},
    {86, toRetornoExclusaoNegativacao},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Types the CNAB 400 return never reads but whose codes the bank documents.
constexpr CodigoOcorrencia kCodigosExtras400[] = {
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {46, toRetornoTituloPagoEmCheque},
};

// Codes used for both layouts, passed to the lookups after the layout's own table. Before adding a
// row here, check that neither layout uses the number for something else, as CNAB 400 does with
// 23.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio},
    {44, toRetornoChequeDevolvido},
};

// Movements sent to the bank, numbered independently of the return codes: 2 is a write-off request
// here and a confirmed entry in kRetornoComum. Code 1 has no row, so it takes the
// toRemessaRegistrar fallback in CodOcorrenciaToTipoRemessa. One table serves both layouts.
constexpr CodigoOcorrencia kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaOutrasOcorrencias},
    {32, toRemessaCancelarDesconto},
    {40, toRemessaAlterarModalidade},
};

// Keyed by the code that TipoOcorrenciaToCod yields, not by type. Every code of kRetorno240 and
// kRetornoComum has a text here; a code added to either of them without a row here would be
// described by an empty string. The texts already start with their number, so a caller that adds
// the code in front would show it twice.
constexpr TextoCodigo kDescricao240[] = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
};

// Covers every code of kRetorno400, kCodigosExtras400 and kRetornoComum. Types that share a code
// also share its text: toRetornoNomeSacadoAlterado and
// toRetornoRecebimentoInstrucaoAlterarNomeSacado both lead to 21 and so to "21-Alteração do Nome
// do Sacado".
constexpr TextoCodigo kDescricao400[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {17, "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {26, "26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
    {28, "28-Manutenção de titulo vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {41, "41-Alteração do número do controle do participante (25 posições)"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// --- reasons --------------------------------------------------------------------------

constexpr TZAZiTipoOcorrencia kTiposLiquidacao240[] = {toRetornoBaixaAutomatica, toRetornoLiquidado,
                                                       toRetornoLiquidadoSemRegistro};
// Reasons for settlements and automatic write-offs in CNAB 240. For toRetornoBaixaAutomatica this
// is the second table tried, after kMotivosBaixa240; the two have no code in common, so reason 10
// is found here and reason 14 there.
constexpr TextoCodigo kMotivosLiquidacao240[] = {
    {1, "01-Por saldo"},
    {2, "02-Parcial"},
    {3, "03-No proprio banco"},
    {4, "04-Compensacao eletronica"},
    {5, "05-Compensacao convencional"},
    {6, "06-Por meio eletronico"},
    {7, "07-Apos feriado local"},
    {8, "08-Em cartorio"},
    {9, "09-Comandada banco"},
    {10, "10-Comandada cliente arquivo"},
    {11, "11-Comandada cliente on-line"},
    {12, "12-Decurso prazo - cliente"},
    {13, "13-Decurso prazo - banco"},
    {30, "30-Liquidação no Guichê de Caixa em cheque"},
    {99, "99-Liquidado por agendamento"},
};

// The negativation types and their reasons are used by both layouts, through kMotivos240 and
// kMotivos400, so a change to them or to the two reason tables alters the texts of both.
constexpr TZAZiTipoOcorrencia kTiposExclusaoNegativacao[] = {toRetornoConfirmacaoPedidoExclNegativacao,
                                                             toRetornoExclusaoNegativacao};
constexpr TextoCodigo kMotivosExclusaoNegativacao[] = {
    {1, "01-Exclusão cancelada"},
    {2, "02-Negativação excluída no agente negativador"},
    {3, "03-Negativação excluída - devolução pelos correios"},
    {4, "04-Negativação excluída - data de ocorrência decursada"},
    {5, "05-Negativação excluída - determinação judicial"},
    {6, "06-Negativação excluída - contestação do interessado"},
    {7, "07-Negativação excluída - carta não retornou do correio"},
    {8, "08-Exclusão negativação recusada - registro inexistente"},
    {15, "09-Exclusão negativação recusada - motivos diversos"},
};

constexpr TZAZiTipoOcorrencia kTiposInclusaoNegativacao[] = {toRetornoConfirmacaoRecebPedidoNegativacao,
                                                             toRetornoInclusaoNegativacao};
// The numbers overlap those of the exclusion reasons with other meanings: 3 is a cancelled
// inclusion here and an exclusion after a postal return there. The occurrence type has to be known
// before the reason can be read.
constexpr TextoCodigo kMotivosInclusaoNegativacao[] = {
    {1, "01-Negativação aceita no BB"},
    {2, "02-Negativação aceita no agente negativador"},
    {3, "03-Inclusão cancelada"},
    {4, "04-Negativação recusada - pagador menor de idade"},
    {5, "05-Negativação recusada - espécie do boleto não permitida"},
    {6, "06-Negativação recusada - beneficiário não é PJ"},
    {7, "07-Negativação recusada - moeda do boleto não é Real"},
    {8, "08-Negativação recusada - endereço do pagador inválido"},
    {9, "09-Negativação recusada pelo agente negativado"},
    {10, "10-Negativação recusada - situação do boleto não permite NGTV"},
    {11, "11-Negativação recusada - cadastro do benef. desatualizado"},
    {12, "12-Negativação recusada - boleto inexistente"},
    {13, "13-Negativação recusada - pagador não identificado"},
    {14, "14-Recusa de tarifação de negativação"},
    {15, "15-Negativação recusada - motivos diversos"},
};

constexpr TZAZiTipoOcorrencia kTiposTarifas240[] = {toRetornoDebitoTarifas};
// These reasons are looked up for toRetornoDebitoTarifas alone, which is code 28 in CNAB 240. In
// CNAB 400 the code 28 is toRetornoManutencaoTituloVencido, and kMotivos400 has no group for
// tariffs.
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

// The refusal reasons of the CNAB 240 return (codes A1 to A9 read as 101 to 109).
constexpr TZAZiTipoOcorrencia kTiposRecusa240[] = {toRetornoRegistroRecusado};
// The key is an integer, so the alphanumeric codes need numbers above the two-digit range: A4 has
// to arrive as 104 to give "Pagador DDA", since 4 already means a movement not allowed for the
// carteira. The texts of 101 to 109 carry no code in front, unlike those of the other rows.
constexpr TextoCodigo kMotivosRecusa240[] = {
    {1, "01-Codigo do banco invalido"},
    {2, "02-Codigo do registro detalhe invalido"},
    {3, "03-Codigo do segmento invalido"},
    {4, "04-Codigo do movimento nao permitido para carteira"},
    {5, "05-Codigo de movimento invalido"},
    {6, "06-Tipo/numero de inscricao do cedente invalidos"},
    {7, "07-Agencia/Conta/DV invalido"},
    {8, "08-Nosso numero invalido"},
    {9, "09-Nosso numero duplicado"},
    {10, "10-Carteira invalida"},
    {11, "11-Forma de cadastramento do titulo invalido"},
    {12, "12-Tipo de documento invalido"},
    {13, "13-Identificacao da emissao do bloqueto invalida"},
    {14, "14-Identificacao da distribuicao do bloqueto invalida"},
    {15, "15-Caracteristicas da cobranca incompativeis"},
    {16, "16-Data de vencimento invalida"},
    {17, "17-Data de vencimento anterior a data de emissao"},
    {18, "18-Vencimento fora do prazo de operacao"},
    {19, "19-Titulo a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {20, "20-Valor do titulo invalido"},
    {21, "21-Especie do titulo invalida"},
    {22, "22-Especie nao permitida para a carteira"},
    {23, "23-Aceite invalido"},
    {24, "24-Data da emissao invalida"},
    {25, "25-Data da emissao posterior a data"},
    {26, "26-Codigo de juros de mora invalido"},
    {27, "27-Valor/Taxa de juros de mora invalido"},
    {28, "28-Codigo do desconto invalido"},
    {29, "29-Valor do desconto maior ou igual ao valor do titulo"},
    {30, "30-Desconto a conceder nao confere"},
    {31, "31-Concessao de desconto - ja existe desconto anterior"},
    {32, "32-Valor do IOF invalido"},
    {33, "33-Valor do abatimento invalido"},
    {34, "34-Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "35-Abatimento a conceder nao confere"},
    {36, "36-Concessao de abatimento - ja existe abatimento anterior"},
    {37, "37-Codigo para protesto invalido"},
    {38, "38-Prazo para protesto invalido"},
    {39, "39-Pedido de protesto nao permitido para o titulo"},
    {40, "40-Titulo com ordem de protesto emitida"},
    {41, "41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "42-Codigo para baixa/devolucao invalido"},
    {43, "43-Prazo para baixa/devolucao invalido"},
    {44, "44-Codigo da moeda invalido"},
    {45, "45-Nome do sacado nao informado"},
    {46, "46-Tipo/numero de inscricao do sacado invalidos"},
    {47, "47-Endereco do sacado nao informado"},
    {48, "48-CEP invalido"},
    {49, "49-CEP sem praca de cobranca (nao localizado)"},
    {50, "50-CEP referente a um banco correspondente"},
    {51, "51-CEP incompativel com a unidade da federacao"},
    {52, "52-Unidade da federacao invalida"},
    {53, "53-Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "54-Sacador/avalista nao informado"},
    {55, "55-Nosso numero no banco correspondente nao informado"},
    {56, "56-Codigo do banco correspondente nao informado"},
    {57, "57-Codigo da multa invalido"},
    {58, "58-Data da multa invalida"},
    {59, "59-Valor/percentual da multa invalido"},
    {60, "60-Movimento para titulo nao cadastrado"},
    {61, "61-Alteracao da agencia cobradora/DV invalida"},
    {62, "62-Tipo de impressao invalido"},
    {63, "63-Entrada para titulo ja cadastrado"},
    {64, "64-Numero da linha invalido"},
    {65, "65-Codigo do banco para debito invalido"},
    {66, "66-Agencia/conta/DV para debito invalido"},
    {67, "67-Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "88-Arquivo em duplicidade"},
    {99, "99-Contrato inexistente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"},
};

// Pairs a set of occurrence types with the reasons that apply to them. No type appears in two of
// these groups, so their order has no effect; keep it that way, because the lookup hands back a
// single group and a second one for the same type would not be consulted.
constexpr GrupoMotivos kMotivos240[] = {
    {kTiposLiquidacao240, kMotivosLiquidacao240},
    {kTiposExclusaoNegativacao, kMotivosExclusaoNegativacao},
    {kTiposInclusaoNegativacao, kMotivosInclusaoNegativacao},
    {kTiposTarifas240, kMotivosTarifas240},
    {kTiposRecusa240, kMotivosRecusa240},
};

// CNAB 240 reasons that take precedence over the groups above for their types.
constexpr TZAZiTipoOcorrencia kTiposBaixa240[] = {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada,
                                                  toRetornoDebitoEmConta};
// Kept apart from kMotivosLiquidacao240 because toRetornoBaixaAutomatica draws on both tables,
// while one search of the groups gives only one of them. Reason 0 is a real entry, "00-Solicitada
// pelo cliente", and must not be taken to mean that no reason was given.
constexpr TextoCodigo kMotivosBaixa240[] = {
    {0, "00-Solicitada pelo cliente"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {18, "18-Por alteração de carteira"},
    {19, "19-Débito automático"},
    {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"},
    {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"},
    {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"},
    {51, "51-Acerto"},
    {90, "90-Baixa automática"},
};
constexpr TZAZiTipoOcorrencia kTiposEntrada240[] = {toRetornoRegistroConfirmado};
// toRetornoRegistroConfirmado has no group in kMotivos240, so a reason missing from this table,
// such as 12, ends in outrosMotivos and not in an empty text. Here too 0 is a real reason.
constexpr TextoCodigo kMotivosEntrada240[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};
// Searched first, and only for CNAB 240. A miss here isn't final: CodMotivoRejeicaoToDescricao
// goes on to kMotivos240, which is how toRetornoBaixaAutomatica gets its remaining reasons.
constexpr GrupoMotivos kMotivosPrecedentes240[] = {
    {kTiposBaixa240, kMotivosBaixa240},
    {kTiposEntrada240, kMotivosEntrada240},
};

constexpr TZAZiTipoOcorrencia kTiposLiquidacao400[] = {
    toRetornoChequePendenteCompensacao, toRetornoLiquidado,          toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoPorConta,         toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro};
// The CNAB 400 meanings differ from those of CNAB 240 even for the same type: for
// toRetornoLiquidado, reason 4 is "04-Liquidação com cheque a compensar" here and "04-Compensacao
// eletronica" in kMotivosLiquidacao240.
constexpr TextoCodigo kMotivosLiquidacao400[] = {
    {1, "01-Liquidação normal"},
    {2, "02-Liquidação parcial"},
    {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"},
    {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"},
    {9, "09-Liquidação em cartório"},
};

constexpr TZAZiTipoOcorrencia kTiposRecusa400[] = {toRetornoComandoRecusado};
// Applies to toRetornoComandoRecusado, the type of code 3 in CNAB 400; code 3 in CNAB 240 is
// toRetornoRegistroRecusado and has its own list. Reason 9 is an invalid due date here and a
// duplicate nosso numero there. The numbering has gaps: 78, for example, has no row and gives an
// empty text.
constexpr TextoCodigo kMotivosRecusa400[] = {
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {3, "03-Valor dos juros por um dia inválido"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {6, "06-Espécie de valor variável inválido"},
    {7, "07-Prefixo da agência usuária inválido"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {10, "10-Fora do prazo/só admissível na carteira"},
    {11, "11-Inexistência de margem para desconto"},
    {12, "12-O banco não tem agência na praça do sacado"},
    {13, "13-Razões cadastrais"},
    {14, "14-Sacado interligado com o sacador (só admissível em cobrança simples - cart. 11 e 17)"},
    {15, "15-Título sacado contra órgão do Poder Público (só admissível na carteira 11 e sem ordem de protesto)"},
    {16, "16-Título preenchido de forma irregular"},
    {17, "17-Título rasurado"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {19, "19-Código do cedente inválido"},
    {20, "20-Nome/endereço do cliente não informado (ECT)"},
    {21, "21-Carteira inválida"},
    {22, "22-Quantidade de valor variável inválida"},
    {23, "23-Faixa nosso número excedida"},
    {24, "24-Valor do abatimento inválido"},
    {25, "25-Novo número do título dado pelo cedente inválido (Seu número)"},
    {26, "26-Valor do IOF de seguro inválido"},
    {27, "27-Nome do sacado/cedente inválido"},
    {28, "28-Data do novo vencimento inválida"},
    {29, "29-Endereço não informado"},
    {30, "30-Registro de título já liquidado (carteira 17 - tipo 4)"},
    {31, "31-Número do borderô inválido"},
    {32, "32-Nome da pessoa autorizada inválido"},
    {33, "33-Nosso número já existente"},
    {34, "34-Número da prestação do contrato inválido"},
    {35, "35-Percentual de desconto inválido"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior à data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {40, "40-Tipo de moeda inválido"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {43, "43-Código de unidade variável incompatível com a data de emissão do título"},
    {44, "44-Dados para débito ao sacado inválidos"},
    {45, "45-Carteira/variação encerrada"},
    {46, "46-Convênio encerrado"},
    {47, "47-Título tem valor diverso do informado"},
    {48, "48-Motivo de baixa inválido para a carteira"},
    {49, "49-Abatimento a cancelar não consta do título"},
    {50, "50-Comando incompatível com a carteira"},
    {51, "51-Código do convenente inválido"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {53, "53-Título já se encontra na situação pretendida"},
    {54, "54-Título fora do prazo admitido para a conta 1"},
    {55, "55-Novo vencimento fora dos limites da carteira"},
    {56, "56-Título não pertence ao convenente"},
    {57, "57-Variação incompatível com a carteira"},
    {58, "58-Impossível a transferência para a carteira indicada"},
    {59, "59-Título vencido em transferência para a carteira 51"},
    {60, "60-Título com prazo superior a 179 dias em transferência para carteira 51"},
    {61, "61-Título já foi fichado para protesto"},
    {62, "62-Alteração da situação de débito inválida para o código de responsabilidade"},
    {63, "63-DV do nosso número inválido"},
    {64, "64-Título não passível de débito/baixa - situação anormal"},
    {65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório"},
    {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {67, "67-Título/carnê rejeitado"},
    {68, "68-Código/data/percentual de multa inválido"},
    {69, "69-Valor/percentual de juros inválido"},
    {70, "70-Título já se encontra isento de juros"},
    {71, "71-Código de juros inválido"},
    {72, "72-Prefixo da agência cobradora inválido"},
    {73, "73–Numero do controle do participante inválido"},
    {74, "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {76, "76–Título excluído automaticamente por decurso de prazo CIOPE (Desconto/Vendor)"},
    {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {83, "83-Carteira/variação não localizada no cedente"},
    {84, "84-Título não localizado na existência"},
    {99, "99-Outros motivos"},
};

constexpr TZAZiTipoOcorrencia kTiposCobrancaAlterada400[] = {toRetornoTipoCobrancaAlterado,
                                                             toRetornoTituloPagoEmCheque};
// Code 46 read from a CNAB 400 return becomes toRetornoChequePendenteCompensacao, so its reasons
// come from kMotivosLiquidacao400. This table serves code 72 and callers that pass
// toRetornoTituloPagoEmCheque themselves.
constexpr TextoCodigo kMotivosCobrancaAlterada400[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};

// As in kMotivos240, no type belongs to two groups. A type outside all of them, such as
// toRetornoBaixaAutomatica in this layout, has its reason described by outrosMotivos.
constexpr GrupoMotivos kMotivos400[] = {
    {kTiposLiquidacao400, kMotivosLiquidacao400},
    {kTiposRecusa400, kMotivosRecusa400},
    {kTiposExclusaoNegativacao, kMotivosExclusaoNegativacao},
    {kTiposInclusaoNegativacao, kMotivosInclusaoNegativacao},
    {kTiposCobrancaAlterada400, kMotivosCobrancaAlterada400},
};
}  // namespace

// --- codes ------------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoBrasil::CodOcorrenciaToTipo(int codigo) {
  // The two tables are arrays of different lengths and so of different types; converting both to a
  // span gives the conditional one common type. The const reference extends the life of the
  // resulting temporary to the end of the method.
  const auto& layout = Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240)
                                                       : std::span<const CodigoOcorrencia>(kRetorno400);
  // The layout's table is listed ahead of the common one, and that order matters for code 23 in
  // CNAB 400, which both hold. A code in neither table, such as 99, becomes
  // toRetornoOutrasOcorrencias, so an unknown movement raises no error here.
  return tipoDoCodigo({layout, kRetornoComum}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Goes from type to code, and is not an exact inverse of CodOcorrenciaToTipo. Code 99 is read as
// toRetornoOutrasOcorrencias, which has no row in the tables, so it comes back as 2. Code that
// needs the number the bank sent should keep it and not rebuild it from the type.
std::string TZAZiBancoBrasil::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  const bool c240Layout = Boleto().LayoutRemessa == c240;
  const auto& layout = c240Layout ? std::span<const CodigoOcorrencia>(kRetorno240)
                                  : std::span<const CodigoOcorrencia>(kRetorno400);
  // The extra types reuse 21, 22 and 46, which kRetorno400 already assigns to other types. They
  // are therefore added only in this direction, where several types may share a code; as rows of
  // kRetorno400 they would make reading those three codes ambiguous. CNAB 240 gets an empty span,
  // so the list below has the same shape for both layouts.
  const auto extras = c240Layout ? std::span<const CodigoOcorrencia>() : std::span<const CodigoOcorrencia>(kCodigosExtras400);
  // A type without a code of its own reads as the confirmed entry.
  return doisDigitos(codigoDoTipo({layout, extras, kRetornoComum}, tipo).value_or(2));
}

// Works through the code, so the layout changes the text: toRetornoLiquidadoSemRegistro gives 17
// and "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado" in CNAB 240, but 5 and
// "05-Liquidado sem registro" in CNAB 400. A type without a code gets the text of code 2, the
// confirmed entry.
std::string TZAZiBancoBrasil::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  const std::string codigo = TipoOcorrenciaToCod(tipo);
  const auto& textos = Boleto().LayoutRemessa == c240 ? std::span<const TextoCodigo>(kDescricao240)
                                                       : std::span<const TextoCodigo>(kDescricao400);
  // The code comes back as text and is parsed again because the descriptions are keyed by number.
  // The fallback 0 has no row in either table, so it would end in an empty string and not in some
  // other movement's text.
  return std::string(textoDoCodigo({textos}, static_cast<int>(toIntOr(codigo, 0))).value_or(""));
}

// Needs the type as well as the number, since each group numbers its reasons on its own. There are
// three outcomes: the text found, an empty string when the type has a group without that reason,
// and outrosMotivos when the type has no group.
std::string TZAZiBancoBrasil::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  const bool c240Layout = Boleto().LayoutRemessa == c240;
  // Returns only when the reason itself is found; matching the type is not enough. With
  // toRetornoBaixaAutomatica, reason 90 is answered here with "90-Baixa automática", while 12
  // falls through to "12-Decurso prazo - cliente" in kMotivosLiquidacao240.
  if (c240Layout)
    if (const GrupoMotivos* g = grupoDoTipo(kMotivosPrecedentes240, tipo))
      if (auto texto = textoDoCodigo({g->motivos}, codMotivo)) return std::string(*texto);
  const GrupoMotivos* g = grupoDoTipo(c240Layout ? std::span<const GrupoMotivos>(kMotivos240)
                                                 : std::span<const GrupoMotivos>(kMotivos400),
                                      tipo);
  // This check has to come before g->motivos is read below, as a type without a group yields a
  // null pointer.
  if (!g) return outrosMotivos(codMotivo);
  // An unlisted reason of a known group gives an empty text and does not reach outrosMotivos: 21
  // for toRetornoDebitoTarifas in CNAB 240 returns "". Callers that show the result should be
  // ready for that.
  return std::string(textoDoCodigo({g->motivos}, codMotivo).value_or(""));
}

// Ignores the layout, unlike the methods for return codes. Every number without a row in kRemessa
// is taken as a registration, so 1 and an unknown 99 give the same toRemessaRegistrar, and a
// caller that has to tell them apart must check the number beforehand.
TZAZiTipoOcorrencia TZAZiBancoBrasil::CodOcorrenciaToTipoRemessa(int codigo) {
  return tipoDoCodigo({kRemessa}, codigo).value_or(toRemessaRegistrar);
}
}  // namespace orvane::finance::bankslips

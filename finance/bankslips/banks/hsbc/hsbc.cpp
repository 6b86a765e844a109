/*
 * Writes CNAB 400 remittances for titles of portfolio CSB, builds the bar code's free field for
 * CSB and CNR, and reads CNAB 400 and CNAB 240 returns back into titles. The printed nosso numero
 * is the common source: the bar code of a CSB title and its remittance record both take their
 * digits from MontarCampoNossoNumero, so a change there reaches both. In the other direction a
 * reader takes the header first, checks the beneficiary or replaces it with the file's, and then
 * fills the titles record by record. Movement codes become occurrence types on the way in, and
 * those types select the table in which a reason code is looked up.
 */
#include "finance/bankslips/banks/hsbc/hsbc.h"

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// HSBC: records are tables of columns filled by buildCnabRecord, code tables
// constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// Each entry gives first column, last column, kind and name, with both columns counted from 1 and
// included. The entries run without a gap from 1 to 400, and GerarRegistroHeader400 passes its
// values in exactly this order, with an empty text for the blank columns. An entry added or moved
// here needs the same change in that list, or the values after it land in the wrong columns.
constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 27, K::Fixed, "zero"},
    {28, 31, K::Num, "agência"},
    {32, 33, K::Fixed, "subproduto"},
    {34, 37, K::Num, "agência"},
    {38, 44, K::Num, "conta"},
    {45, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 79, K::Fixed, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 105, K::Fixed, "densidade"},
    {106, 108, K::Fixed, "unidade de densidade"},
    {109, 110, K::Blank, "brancos"},
    {111, 117, K::Fixed, "sigla do layout"},
    {118, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial"},
};

// Matched by position with the value list at the end of GerarRegistroTransacao400, one value per
// entry, blank and zero columns included. Columns 63 to 73 are 11 wide because a CSB nosso numero
// is ten digits and a check digit. Columns 206 to 218 are text and not a number, since some of the
// forms written there contain blanks that must stay blanks; the days for protest at 392 are text
// for the same reason.
constexpr CnabField kTransacao400[] = {
    {1, 3, K::Fixed, "tipo de registro e inscrição"},
    {4, 17, K::Num, "inscrição do beneficiário"},
    {18, 18, K::Fixed, "zero"},
    {19, 22, K::Num, "agência"},
    {23, 24, K::Fixed, "subproduto"},
    {25, 28, K::Num, "agência"},
    {29, 35, K::Num, "conta"},
    {36, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "seu número"},
    {63, 73, K::Num, "nosso número"},
    {74, 79, K::Num, "data do desconto"},
    {80, 90, K::Num, "valor do desconto"},
    {91, 96, K::Num, "data do desconto"},
    {97, 107, K::Num, "valor do desconto"},
    {108, 108, K::Fixed, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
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
    {206, 218, K::Alpha, "multa ou abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 312, K::Alpha, "endereço do pagador"},
    {313, 314, K::Blank, "brancos"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 331, K::Num, "CEP do pagador"},
    {332, 334, K::Num, "sufixo do CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 390, K::Alpha, "avalista"},
    {391, 391, K::Alpha, "tipo de bloqueto"},
    {392, 393, K::AlphaRight, "dias para protesto"},
    {394, 394, K::Fixed, "moeda"},
    {395, 400, K::Num, "sequencial"},
};

// Read from type to code when a remittance is written. A type with no entry here is not refused:
// the record goes out with movement 01, so a new kind of instruction must be added to the table
// before it is used.
constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// A document species as letters, with the two-digit code that stands for it in the record.
struct Especie {
  std::string_view especie, codigo;
};
// Looked up by the exact trimmed letters: "DP" is written as 01. A species not listed passes only
// if it is already two digits.
constexpr Especie kEspecies400[] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                    {"DS", "10"}, {"SD", "08"}, {"CE", "09"}, {"PD", "98"}};

// Read from code to type by both return readers. Several codes share a type, such as 6 and 16 for
// toRetornoLiquidado or 3 and 99 for toRetornoRegistroRecusado, so the type cannot give the code
// back; the readers keep the text of the code in CodigoLido for that. Codes that share a type also
// share its reason table.
constexpr CodigoOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoLiquidado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoRecebimentoInstrucaoAlterarDados},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {31, toRetornoLiquidadoPorConta},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {38, toRetornoLiquidadoSemRegistro},
    {99, toRetornoRegistroRecusado},
};

// --- reasons ------------------------------------------------------------------------
// Keyed by occurrence type, then by the reason as a number. The charges hold every
// code the bank lists; the texts of most of them are not shipped, so those read
// empty (the code is kept) rather than as the fall-back text.

constexpr TZAZiTipoOcorrencia kTiposBaixadoAgencia[] = {toRetornoBaixadoInstAgencia};
// The number on the left is the key of the lookup; the number inside the text is only displayed.
constexpr TextoCodigo kMotivosBaixadoAgencia[] = {
    {0, "00-Baixado conforme instrucoes na agencia"},
    {14, "14-Titulo protestado"},
    {15, "15-Titulo excluido"},
    {16, "16-Titulo baixado pelo banco por decurso de prazo"},
    {20, "20-Titulo baixado e transferido para desconto"},
};

constexpr TZAZiTipoOcorrencia kTiposBaixadoArquivo[] = {toRetornoBaixadoViaArquivo};
// Code 0 needs its entry: for movement 9 the CNAB 400 reader looks up the first reason even when
// it is 00. The same holds for the tables reached by movements 2, 6, 10, 15 and 17.
constexpr TextoCodigo kMotivosBaixadoArquivo[] = {
    {0, "00-Ocorrencia aceita"},
    {10, "10=Baixa comandada pelo cliente"},
};

constexpr TZAZiTipoOcorrencia kTiposBaixaRejeitada[] = {toRetornoBaixaRejeitada};
constexpr TextoCodigo kMotivosBaixaRejeitada[] = {
    {4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {7, "07-Agencia\\Conta\\Digito invalidos"},
    {8, "08-Nosso numero invalido"},
    {10, "10-Carteira invalida"},
    {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {40, "40-Titulo com ordem de protesto emitido"},
    {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {60, "60-Movimento para titulo nao cadastrado"},
    {77, "70-Transferencia para desconto nao permitido para a carteira"},
    {85, "85-Titulo com pagamento vinculado"},
};

constexpr TZAZiTipoOcorrencia kTiposDesagendamento[] = {toRetornoDesagendamentoDebitoAutomatico};
constexpr TextoCodigo kMotivosDesagendamento[] = {
    {81, "81-Tentativas esgotadas, baixado"},
    {82, "82-Tentativas esgotadas, pendente"},
    {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
};

constexpr TZAZiTipoOcorrencia kTiposCepIrregular[] = {toRetornoEntradaRejeitaCEPIrregular};
constexpr TextoCodigo kMotivosCepIrregular[] = {{48, "48-CEP invalido"}};

constexpr TZAZiTipoOcorrencia kTiposLiquidado[] = {toRetornoLiquidado};
constexpr TextoCodigo kMotivosLiquidado[] = {
    {0, "00-Titulo pago com dinheiro"},
    {15, "15-Titulo pago com cheque"},
    {42, "42-Rateio nao efetuado"},
};

// Two occurrence types share one table of reasons, which is why the types are kept as an array:
// movements 15 and 17 both read reason 15 as paid by cheque.
constexpr TZAZiTipoOcorrencia kTiposLiquidadoCartorio[] = {toRetornoLiquidadoAposBaixaOuNaoRegistro,
                                                           toRetornoLiquidadoEmCartorio};
constexpr TextoCodigo kMotivosLiquidadoCartorio[] = {
    {0, "00-Pago com dinheiro"},
    {15, "15-Pago com cheque"},
};

constexpr TZAZiTipoOcorrencia kTiposSacado[] = {toRetornoOcorrenciasDoSacado};
constexpr TextoCodigo kMotivosSacado[] = {
    {78, "78-Sacado alega que faturamento e indevido"},
    {116, "116-Sacado aceita/reconhece o faturamento"},
};

constexpr TZAZiTipoOcorrencia kTiposAlteracaoRejeitada[] = {toRetornoAlteracaoOutrosDadosRejeitada};
constexpr TextoCodigo kMotivosAlteracaoRejeitada[] = {
    {1, "01-Código do Banco inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código da ocorrência não numérico"},
    {8, "08-Nosso número inválido"},
    {15, "15-Característica da cobrança incompatível"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior à data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {24, "24-Data de emissão inválida"},
    {26, "26-Código de juros de mora inválido"},
    {27, "27-Valor/taxa de juros de mora inválido"},
    {28, "28-Código de desconto inválido"},
    {29, "29-Valor do desconto maior/igual ao valor do título"},
    {30, "30-Desconto a conceder não confere"},
    {31, "31-Concessão de desconto já existente (desconto anterior)"},
    {32, "32-Valor do IOF inválido"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do título"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título"},
    {40, "40-Título com ordem de protesto emitido"},
    {42, "42-Código para baixa/devolução inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {48, "48-CEP inválido"},
    {53, "53-Tipo/número de inscrição do sacado/avalista inválidos"},
    {54, "54-Sacado/avalista não informado"},
    {57, "57-Código da multa inválido"},
    {58, "58-Data da multa inválida"},
    {60, "60-Movimento para título não cadastrado"},
    {79, "79-Data de juros de mora inválida"},
    {80, "80-Data do desconto inválida"},
    {85, "85-Título com pagamento vinculado"},
    {88, "88-E-mail Sacado não lido no prazo 5 dias"},
    {91, "91-E-mail Sacado não recebido"},
};

constexpr TZAZiTipoOcorrencia kTiposComandoRecusado[] = {toRetornoComandoRecusado};
constexpr TextoCodigo kMotivosComandoRecusado[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Código do registro detalhe inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código de ocorrência não numérico"},
    {7, "07-Agência/Conta/dígito inválidos"},
    {8, "08-Nosso número inválido"},
    {10, "10-Carteira inválida"},
    {15, "15-Características da cobrança incompatíveis"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior à data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"},
    {21, "21-Espécie do título inválida"},
    {22, "22-Espécie não permitida para a carteira"},
    {24, "24-Data de emissão inválida"},
    {28, "28-Código de desconto inválido"},
    {29, "29-Valor do desconto maior/igual ao valor do título"},
    {30, "30-Desconto a conceder não confere"},
    {31, "31-Concessão de desconto - Já existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do título"},
    {36, "36-Concessão abatimento - Já existe abatimento anterior"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título"},
    {40, "40-Título com ordem de protesto emitido"},
    {41, "41-Pedido cancelamento/sustação para título sem instrução de protesto"},
    {42, "42-Código para baixa/devolução inválido"},
    {45, "45-Nome do sacado não informado"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {47, "47-Endereço do sacado não informado"},
    {48, "48-CEP inválido"},
    {50, "50-CEP referente a um banco correspondente"},
    {53, "53-Tipo de inscrição do sacado avalista inválidos"},
    {60, "60-Movimento para título não cadastrado"},
    {85, "85-Título com pagamento vinculado"},
    {86, "86-Seu número inválido"},
    {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};

constexpr TZAZiTipoOcorrencia kTiposTarifas[] = {toRetornoDebitoTarifas};
// An empty text and a missing code give different results. Reason 4 is listed, so its description
// is empty; reason 7 is not, so it gets the text of outrosMotivos. Dropping the empty entries
// would therefore change what the reader stores for those codes.
constexpr TextoCodigo kMotivosTarifas[] = {
    {2, "02-Tarifa de permanência título cadastrado"},
    {3, "03-Tarifa de sustação"},
    {4, ""}, {5, ""}, {6, ""}, {8, ""},
    {12, "12-Tarifa de registro"},
    {13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""},
    {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""}, {32, ""},
    {33, ""}, {34, ""}, {35, ""}, {36, ""}, {37, ""}, {38, ""}, {39, ""}, {40, ""}, {41, ""}, {42, ""},
    {43, ""}, {44, ""}, {45, ""}, {46, ""}, {47, ""}, {48, ""}, {49, ""}, {50, ""}, {51, ""}, {52, ""},
    {53, ""}, {54, ""}, {55, ""}, {56, ""}, {57, ""}, {58, ""}, {59, ""}, {60, ""}, {61, ""}, {62, ""},
    {63, ""}, {64, ""}, {65, ""}, {66, ""}, {67, ""}, {68, ""}, {69, ""}, {70, ""}, {71, ""}, {72, ""},
    {73, ""}, {74, ""}, {75, ""}, {76, ""}, {77, ""}, {78, ""}, {79, ""}, {80, ""}, {81, ""}, {82, ""},
    {83, ""}, {84, ""}, {85, ""}, {86, ""}, {87, ""}, {88, ""}, {89, ""}, {90, ""}, {91, ""}, {92, ""},
    {93, ""}, {94, ""}, {95, ""}, {96, ""}, {97, ""}, {98, ""}, {99, ""}, {100, ""}, {101, ""}, {102, ""},
    {103, ""}, {104, ""}, {105, ""}, {106, ""}, {107, ""},
    {110, "110-Tarifa reg/pagto Bradesco Expresso"},
};

constexpr TZAZiTipoOcorrencia kTiposEntradaConfirmada[] = {toRetornoRegistroConfirmado};
// A confirmed registration can still carry reasons, for instance 68 when the automatic debit was
// not scheduled, so this table holds more than the plain acceptance under 0.
constexpr TextoCodigo kMotivosEntradaConfirmada[] = {
    {0, "00-Ocorrencia aceita"},
    {1, "01-Codigo de banco inválido"},
    {4, "04-Codigo do movimento nao permitido para a carteira"},
    {15, "15-Caracteristicas de Cobranca Incompativeis"},
    {17, "17-Data de vencimento anterior a data de emissao"},
    {21, "21-Especie do titulo invalido"},
    {24, "24-Data da emissao invalida"},
    {38, "38-Prazo para protesto invalido"},
    {39, "39-Pedido para protesto nao permitido para titulo"},
    {43, "43-Prazo para baixa e devolucao invalido"},
    {45, "45-Nome do sacado invalido"},
    {46, "46-Tipo/num. de inscricao do sacado invalidos"},
    {47, "47-Endereco do sacado nao informado"},
    {48, "48-CEP invalido"},
    {50, "50-CEP referente a banco correspondente"},
    {53, "53-No de inscricao do sacado/avalista invalidos (CPF/CNPJ)"},
    {54, "54-Sacado/avalista nao informado"},
    {67, "67-Debito automatico agendado"},
    {68, "68-Debito nao agendado - erro nos dados de remessa"},
    {69, "69-Debito nao agendado - sacado nao consta no cadastro de autorizante"},
    {70, "70-Debito nao agendado - cedente nao autorizado pelo sacado"},
    {71, "71-Debito nao agendado - cedente nao participa da modalidade de debito automatico"},
    {72, "72-Debito nao agendado - codigo de moeda diferente de R$"},
    {73, "73-Debito nao agendado - data de vencimento invalida/vencida"},
    {75, "75-Debito nao agendado - tipo do numero de inscricao do sacado debitado invalido"},
    {86, "86-Seu numero do documento invalido"},
    {89, "89-Email sacado nao enviado - titulo com debito automatico"},
    {90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
};

constexpr TZAZiTipoOcorrencia kTiposEntradaRejeitada[] = {toRetornoRegistroRecusado};
// From code 7 on the texts do not begin with their number. Code that needs the number has to take
// it from MotivoRejeicaoComando, where the CNAB 400 reader stores it beside the description, and
// not cut it out of the text.
constexpr TextoCodigo kMotivosEntradaRejeitada[] = {
    {2, "02-Codigo do registro detalhe invalido"},
    {3, "03-Codigo da ocorrencia invalida"},
    {4, "04-Codigo de ocorrencia nao permitida para a carteira"},
    {5, "05-Codigo de ocorrencia nao numerico"},
    {7, "Agencia\\Conta\\Digito invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {16, "Data de vencimento invalida"},
    {18, "Vencimento fora do prazo de operacao"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {24, "Data de emissao invalida"},
    {28, "Codigo do desconto invalido"},
    {38, "Prazo para protesto invalido"},
    {44, "Agencia cedente nao prevista"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {50, "CEP irregular - banco correspondente"},
    {63, "Entrada para titulo ja cadastrado"},
    {65, "Limite excedido"},
    {66, "Numero autorizacao inexistente"},
    {68, "Debito nao agendado - erro nos dados de remessa"},
    {69, "Debito nao agendado - sacado nao consta no cadastro de autorizante"},
    {70, "Debito nao agendado - cedente nao autorizado pelo sacado"},
    {71, "Debito nao agendado - cedente nao participa do debito automatico"},
    {72, "Debito nao agendado - codigo de moeda diferente de R$"},
    {73, "Debito nao agendado - data de vencimento invalida"},
    {74, "Debito nao agendado - conforme seu pedido, titulo nao registrado"},
    {75, "Debito nao agendado - tipo de numero de inscricao do debitado invalido"},
};

// Pairs each list of types with its reasons. A type appears in one group only, so the order of the
// groups has no effect; keep it so when adding one, because a lookup works with a single group. A
// reason table that is not paired here is never consulted.
constexpr GrupoMotivos kMotivos[] = {
    {kTiposBaixadoAgencia, kMotivosBaixadoAgencia},
    {kTiposBaixadoArquivo, kMotivosBaixadoArquivo},
    {kTiposBaixaRejeitada, kMotivosBaixaRejeitada},
    {kTiposDesagendamento, kMotivosDesagendamento},
    {kTiposCepIrregular, kMotivosCepIrregular},
    {kTiposLiquidado, kMotivosLiquidado},
    {kTiposLiquidadoCartorio, kMotivosLiquidadoCartorio},
    {kTiposSacado, kMotivosSacado},
    {kTiposAlteracaoRejeitada, kMotivosAlteracaoRejeitada},
    {kTiposComandoRecusado, kMotivosComandoRecusado},
    {kTiposTarifas, kMotivosTarifas},
    {kTiposEntradaConfirmada, kMotivosEntradaConfirmada},
    {kTiposEntradaRejeitada, kMotivosEntradaRejeitada},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
// Keeps the last characters of a text and never pads: with a size of 5, "1234567" gives "34567"
// and "12" stays "12". Callers that need a fixed width wrap the result in zeroFillCut.
std::string direita(std::string_view v, std::size_t tamanho) {
  return std::string(v.size() > tamanho ? v.substr(v.size() - tamanho) : v);
}
// Tells a real discount date from an unset one: an empty date, or one before 1 January 2000,
// counts as no discount date and is written as six zeros.
bool desde2000(core::Date d) { return !d.isEmpty() && !(d < core::Date::fromCivil(2000, 1, 1)); }
std::string carteiraDe(const TZAZiTitulo& t) { return core::trimBlanks(t.Carteira()); }
// The number a field holds, or 0 (a movement code the bank left unreadable included).
int inteiro(std::string_view v) { return static_cast<int>(toIntOr(v, 0)); }

}  // namespace

// The size of 13 for the nosso numero is the limit of the portfolios other than CSB;
// CalcularTamMaximoNossoNumero gives the shorter one. fpNome also appears in the message that
// refuses a CNAB 240 file of another bank.
TZAZiBancoHSBC::TZAZiBancoHSBC(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 399;
  fpDigito = 9;
  fpNome = "HSBC";
  fpTamanhoMaximoNossoNum = 13;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 5;
  fpTamanhoCarteira = 3;
}

// Only CNAB 400 remittances are written (of the CSB form).
bool TZAZiBancoHSBC::PossuiRemessa(TZAZiLayoutRemessa layout) const { return layout == c400; }

// Left empty so that no agency digit is demanded; the records written here carry the agency's four
// digits without it.
void TZAZiBancoHSBC::EhObrigatorioAgenciaDV() {}

// The comparison is exact after trimming, so "csb" in small letters does not count as CSB. Nosso
// numero, beneficiary field and remittance all branch on this answer.
bool TZAZiBancoHSBC::CSB(const TZAZiTitulo& titulo) { return carteiraDe(titulo) == "CSB"; }

// The limit depends on the portfolio alone: 5 for CSB, where the agreement number supplies the
// other digits, and 13 for any other. A blank portfolio raises, since neither limit could be
// chosen, so the portfolio has to be known before the nosso numero is set.
int TZAZiBancoHSBC::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                const std::string&) {
  const std::string c = core::trimBlanks(carteira);
  if (c.empty()) throw EZAZiBoleto("Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
  return c == "CSB" ? 5 : fpTamanhoMaximoNossoNum;
}

// The day of the year in three digits followed by the last digit of the year. 1 March 2024 is day
// 31 + 29 + 1 = 61, which gives "0614"; the + 1 makes 1 January day 1 and not day 0. A title
// without a due date gives "0000", so the result is four characters in both cases.
std::string TZAZiBancoHSBC::DataJuliana(core::Date vencimento) {
  if (vencimento.isEmpty()) return "0000";
  const int ano = vencimento.civil().year;
  const std::int64_t dia = daysBetween(core::Date::fromCivil(ano, 1, 1), vencimento) + 1;
  return zeroFillCut(n(dia), 3) + n(ano % 10);
}

// Returns three characters: a first modulus-11 digit over the nosso numero, a fixed "4", and a
// second digit that also binds the beneficiary code and the due date. Changing the due date or the
// code of a title therefore changes its printed number. Only MontarCampoNossoNumero's branch for
// portfolios other than CSB uses it.
std::string TZAZiBancoHSBC::CalcularDigitoVerificador(const TZAZiTitulo& titulo) {
  const std::string n13 = zeroFillCut(direita(titulo.NossoNumero(), 13), 13);
  const std::string d1 = n(DigitoModulo11(n13));
  const std::string codigo = digitsOnly(Cedente().CodigoCedente);
  // The code enters a sum, so it must be a plain number. Testing the trimmed original and not only
  // the extracted digits refuses "12-34", which would otherwise count as 1234. The limit of 15
  // digits keeps the sum well inside 64 bits.
  if (codigo.empty() || codigo.size() > 15 || !isAllDigits(core::trimBlanks(Cedente().CodigoCedente)))
    throw EZAZiBoleto("Código do cedente \"" + Cedente().CodigoCedente + "\" não é um número");
  // A title without a due date adds the date of day 0, 30/12/1899, as the bank's digit does.
  const std::string vencimento = titulo.Vencimento().isEmpty() ? "301299" : formatDate(titulo.Vencimento(), "ddmmyy");
  // An addition of three numbers, not a joining of texts. If nosso numero 123 had a first digit of
  // 7, with code 1234567 and a due date of 05/03/2024, the sum would be 12374 + 1234567 + 50324 =
  // 1297265, and the second digit is taken from that. The date is read as the number ddmmyy, so
  // its leading zero disappears.
  const std::int64_t soma = toIntOr(n13 + d1 + "4", 0) + toIntOr(codigo, 0) + toIntOr(vencimento, 0);
  return d1 + "4" + n(DigitoModulo11(n(soma)));
}

// For portfolios other than CSB the number is followed by a hyphen and the three check characters.
std::string TZAZiBancoHSBC::MontarCampoNossoNumero(const TZAZiTitulo& titulo) {
  if (!CSB(titulo)) return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
  const std::string& nn = titulo.NossoNumero();
  // A CSB number longer than five characters is taken as already holding the agreement number, and
  // its last ten are used. A shorter one gets the agreement number in front: agreement 123 and
  // number 00045 give 0012300045. The check digit is then computed over these ten digits and
  // appended, which makes eleven without a hyphen.
  const std::string t = nn.size() > 5 ? direita(nn, 10)
                                      : zeroFillCut(core::trimBlanks(Cedente().Convenio), 5) + direita(nn, 5);
  return direita(t, 10) + n(DigitoModulo11(t, 7));
}

std::string TZAZiBancoHSBC::MontarCampoCodigoCedente(const TZAZiTitulo& titulo) {
  const TZAZiCedente& c = Cedente();
  return CSB(titulo) ? c.Agencia() + "-" + c.CodigoCedente : c.CodigoCedente;
}

// Only CSB and CNR have a free field here, so any other portfolio raises before anything is built.
std::string TZAZiBancoHSBC::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  const std::string carteira = carteiraDe(titulo);
  if (carteira != "CSB" && carteira != "CNR")
    throw EZAZiBoleto("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
  const TZAZiCedente& c = Cedente();
  // The free field of each form; the frame around it (bank, currency, due factor and
  // value, with the value's range checked) is the template's.
  std::string livre;
  // Both forms must add up to 25 digits. CSB: 11 of nosso numero, 4 of agency, 5 of account, 2 of
  // account digit, "00" and "1". CNR: 7 of beneficiary code, 13 of nosso numero, 4 from
  // DataJuliana and "2". Padding to 13 and then keeping 11 leaves a complete eleven-digit CSB
  // number unchanged. The CNR form carries the nosso numero without its check characters.
  if (carteira == "CSB")
    livre = direita(zeroFillCut(MontarCampoNossoNumero(titulo), 13), 11) + zeroFillCut(digitsOnly(c.Agencia()), 4) +
            zeroFillCut(digitsOnly(c.Conta()), 5) + zeroFillCut(digitsOnly(c.ContaDigito), 2) + "00" + "1";
  else
    livre = zeroFillCut(core::trimBlanks(c.CodigoCedente), 7) + zeroFillCut(direita(titulo.NossoNumero(), 13), 13) +
            DataJuliana(titulo.Vencimento()) + "2";
  return MontarCodigoBarrasCampoLivre(titulo, livre);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoHSBC::CodOcorrenciaToTipo(int codigo) {
  // A code missing from the table does not fail: 16 gives toRetornoLiquidado, while 25 gives
  // toRetornoOutrasOcorrencias.
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Two steps: the type selects a group, then the code is searched in that group alone. The same
// code can thus read differently: 15 is a payment by cheque for toRetornoLiquidado and an excluded
// title for toRetornoBaixadoInstAgencia. If the type has no group, or the group lacks the code,
// the general text of outrosMotivos is returned.
std::string TZAZiBancoHSBC::MotivoRejeicao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  if (const GrupoMotivos* g = grupoDoTipo(kMotivos, tipo))
    if (auto texto = textoDoCodigo({g->motivos}, codMotivo)) return std::string(*texto);
  return outrosMotivos(codMotivo);
}

std::string TZAZiBancoHSBC::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return MotivoRejeicao(tipo, codMotivo);
}

TZAZiBancoHSBC::ColunasBeneficiario TZAZiBancoHSBC::ColunasBeneficiarioSegmentoT() { return {18, 5, 24, 13, true}; }

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoHSBC::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  // The remittance number is received without a name because no column of this record holds it.
  const TZAZiCedente& c = Cedente();
  const std::string agencia = zeroFill(digitsOnly(c.Agencia()), 4, "agência");
  // The account's column is seven wide, for five digits of account and two of account digit, the
  // same split that LerRetorno400 uses when it reads them back. The record number is fixed at
  // 000001, so the header has to be the first line added.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", "0", agencia, "55", agencia, digitsOnly(c.Conta()) + c.ContaDigito, "", c.Nome, "399",
       "HSBC", ddmmyy(core::Date(Agora())), "01600", "BPI", "", "LANCV08", "", "000001"})));
}

// Writes one record per title. Every value is prepared and checked before the single Add at the
// end, so a title that raises leaves no partial line in the remittance.
void TZAZiBancoHSBC::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  // The record has room for the CSB nosso numero only.
  if (!CSB(t))
    throw EZAZiBoleto("HSBC: a remessa CNAB 400 só registra títulos da carteira CSB; carteira informada: \"" +
                      t.Carteira() + "\"");
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const std::optional<int> codigo = codigoDoTipo({kMovimento400}, t.OcorrenciaOriginal.Tipo);
  const std::string movimento = codigo ? doisDigitos(*codigo) : "01";

  const std::string especieDoc = core::trimBlanks(t.EspecieDoc);
  std::string especie;
  for (const Especie& e : kEspecies400)
    if (especieDoc == e.especie) especie = e.codigo;
  // A species without letters in the table may be given directly as its two-digit code, so "98" is
  // sent as it stands. Anything else raises, an empty species included.
  if (especie.empty()) {
    if (especieDoc.size() != 2 || !isAllDigits(especieDoc))
      throw EZAZiBoleto("Espécie de documento informada incorretamente!");
    especie = especieDoc;
  }

  const std::string dataDesconto = desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000";
  const std::string instrucao = core::trimBlanks(t.Instrucao1);
  const double multa = t.PercentualMulta;
  // Days, percentages and amounts that do not fit their digits (or a count of days
  // going backwards) are refused: cut, they would name another fine or another day.
  auto dias = [&](core::Date a, core::Date b) {
    return zeroFill(n(daysBetween(a, b)), 3, "dias de juros");
  };
  // Thirteen zeros mean neither fine nor abatement. The branches below share these columns and the
  // first that applies wins, so an abatement takes precedence over a fine. Each form must be
  // exactly 13 characters long, because the position inside them tells date, rate, amount and days
  // apart.
  std::string multaOuAbatimento(13, '0');
  if ((movimento == "04" || movimento == "05") && t.ValorAbatimento > core::Currency()) {
    // An abatement of 150.00 is written in cents as 0000000015000.
    multaOuAbatimento = zeroFill(centsText(t.ValorAbatimento), 13, "valor do abatimento");
  } else if (multa > 0 && (instrucao == "15" || instrucao == "16")) {
    // Six characters of date, four of rate and three blanks: 2% from 10 April 2024 gives
    // 1004240200 and three blanks. The rate has two decimals, so 2% is 0200.
    multaOuAbatimento = ddmmyy(t.DataMoraJuros) + zeroFill(n(scaleHalfEven(multa, 2)), 4, "multa") + "   ";
  } else if (multa > 0 && (instrucao == "22" || instrucao == "24")) {
    // Here the fine is sent as an amount: 2% of a title of 500.00 is 10.00, written as 0000001000.
    // Three digits of days follow, counted from the due date to DataMoraJuros for instruction 22
    // and 000 for instruction 24.
    const std::string valor =
        zeroFill(n(scaleHalfEven(multa / 100.0 * t.ValorDocumento().toDouble(), 2)), 10, "valor da multa");
    multaOuAbatimento = valor + (instrucao == "22" ? dias(t.Vencimento(), t.DataMoraJuros) : "000");
  } else if (multa > 0 && (instrucao == "73" || instrucao == "74")) {
    // Six blanks, four digits of rate and three of days: 2% starting five days after the due date
    // ends in 0200005.
    multaOuAbatimento = "      " + zeroFill(n(scaleHalfEven(multa, 2)), 4, "multa") + dias(t.Vencimento(), t.DataMoraJuros);
  }
  // Without a protest date the columns stay blank, which differs from 00 days. With one, the days
  // are counted from the due date: due on the 10th and protested on the 15th gives 05. More than
  // 99 days, or a protest date before the due date, is refused.
  const std::string diasProtesto = t.DataProtesto().isEmpty()
                                       ? "  "
                                       : zeroFill(n(daysBetween(t.Vencimento(), t.DataProtesto())), 2, "dias para protesto");

  std::string tipoSacado = "99";
  if (s.Pessoa == pFisica) tipoSacado = "01";
  else if (s.Pessoa == pJuridica) tipoSacado = "02";
  const std::string agencia = zeroFill(digitsOnly(c.Agencia()), 4, "agência");
  // Filling to eight digits is what allows the two cuts below, at 0 and at 5: 1310100 becomes
  // 01310100 and is written as 01310 and 100.
  const std::string cep = zeroFill(digitsOnly(s.CEP), 8, "CEP do pagador");
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"102", lettersAndDigits(c.CNPJCPF()), "0", agencia, "55", agencia, digitsOnly(c.Conta()) + c.ContaDigito, "",
       t.SeuNumero, digitsOnly(MontarCampoNossoNumero(t)), dataDesconto, centsText(t.ValorDesconto), dataDesconto,
       centsText(t.ValorDesconto), "1", movimento, t.NumeroDocumento, ddmmyy(t.Vencimento()),
       centsText(t.ValorDocumento()), "399", "", especie, "N", ddmmyy(t.DataDocumento),
       zeroFill(digitsOnly(t.Instrucao1), 2, "instrução 1"), zeroFill(digitsOnly(t.Instrucao2), 2, "instrução 2"),
       n(scaleHalfEven(t.ValorMoraJuros, 2)), dataDesconto, centsText(t.ValorDesconto), centsText(t.ValorIOF),
       multaOuAbatimento, tipoSacado, lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + s.Numero + s.Complemento,
       "", s.Bairro, cep.substr(0, 5), cep.substr(5, 3), s.Cidade, s.UF, s.Avalista(),
       c.ResponEmissao != tbCliEmite ? "S" : " ", diasProtesto, "9", n(aRemessa.Linhas() + 1)})));
}

// --- returns ---------------------------------------------------------------------------

void TZAZiBancoHSBC::LerRetorno400(const TLinhasRetorno& aRetorno) {
  // An empty file is ignored and leaves slip and beneficiary as they were.
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // Text that is not a number becomes -1 and so cannot pass for a bank number.
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));
  // Decides the layout for the whole file: for CNR the nosso numero, SeuNumero and the credit date
  // come from other columns than in the remaining files.
  const bool cnr = header.field(12, 15) == "COBRANCA CNR";

  const std::string nome(header.field(47, 30));
  const std::string codigo(header.copy(109, 11));
  const std::string agencia(header.field(28, 4));
  const std::string conta(header.field(38, 5));
  const std::string contaDigito(header.copy(43, 2));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(389, 5, "número do arquivo"));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  if (!cnr) boleto.DataCreditoLanc = header.data(120, 6, "data do crédito");

  std::string documento;
  int tipoInscricao = 0;
  // The header has no document, so it is taken from the first record after it. The field spans
  // columns 4 to 17: a CNPJ fills all 14, a CPF only the last 11, from column 7. Any other type
  // leaves the document empty, and the check below is then skipped.
  if (aRetorno.size() > 1) {
    tipoInscricao = inteiro(aRetorno[1].copy(2, 2));
    if (tipoInscricao == 11) documento = aRetorno[1].copy(7, 11);
    else if (tipoInscricao == 14) documento = aRetorno[1].copy(4, 14);
  }

  // When the beneficiary is not to be taken from the file, it must match the configured one. File
  // number and dates have already been stored by now, so they remain set if one of these checks
  // raises.
  if (!boleto.LeCedenteRetorno) {
    if (!documento.empty() && documento != lettersAndDigits(cedente.CNPJCPF()))
      throw EZAZiBoleto("CNPJ\\CPF do arquivo inválido");
    const std::string codigoConfigurado = digitsOnly(cedente.CodigoCedente);
    // Compared as numbers, so leading zeros do not matter. The different fall-backs, -1 for the
    // file and 0 for the configuration, keep two unreadable codes from counting as equal. The
    // agency below is compared as text, where 0123 and 123 differ.
    if (toIntOr(codigo, -1) != toIntOr(codigoConfigurado, 0))
      throw EZAZiBoleto("Cedente do arquivo inválido\r\rInformado = " + codigoConfigurado + "\rEsperado = " + codigo);
    const std::string agenciaConfigurada = digitsOnly(cedente.Agencia());
    if (agencia != agenciaConfigurada)
      throw EZAZiBoleto("Agencia do arquivo inválido\r\rInformado = " + agenciaConfigurada + "\rEsperado = " + agencia);
    if (toIntOr(conta, -1) != toIntOr(cedente.Conta(), 0))
      throw EZAZiBoleto("Conta do arquivo inválido\r\rInformado = " + n(toIntOr(cedente.Conta(), 0)) +
                        "\rEsperado = " + n(toIntOr(conta, 0)));
  }
  // Checked or not, the beneficiary is the file's from here on.
  {
    cedente.Nome = nome;
    if (!cnr && !documento.empty()) {
      // A document that the setter refuses does not stop the reading; the rest of the beneficiary
      // is still taken from the header.
      try {
        cedente.setCNPJCPF(documento);
      } catch (const EZAZiBoleto&) {
      }
    }
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito.clear();
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    // Only type 11 makes a person; every other value, including the 0 of a file without a second
    // line, makes a company.
    cedente.TipoInscricao = tipoInscricao == 11 ? pFisica : pJuridica;
  }

  // Records are known by their type; the file's structure was checked whole before.
  LerDetalhes400(aRetorno, {
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = cnr ? l.copy(117, 6) : l.copy(38, 25);
        t.NumeroDocumento = l.copy(117, 10);
        // The movement is a 9(2) field (blanks read as 00): a code of letters refuses the file.
        const int movimento = static_cast<int>(l.inteiro(109, 2, "código de ocorrência"));
        // The type must be set before the reasons are read further down, because it selects their
        // table.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(movimento);
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        const core::Date vencimento = l.data(147, 6, "vencimento");
        // A title whose record has no due date keeps the one it had.
        if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        t.ValorIOF = core::Currency();
        t.ValorOutrosCreditos = core::Currency();
        t.ValorOutrasDespesas = core::Currency();
        t.setCarteira(l.copy(108, 1));
        // CNR reads 13 digits, the other files 11, the width of the CSB number with its check
        // digit. The portfolio is set first because the maximum size of the number depends on it.
        t.setNossoNumero(cnr ? l.digitos(63, 13, "nosso número") : l.digitos(127, 11, "nosso número"));
        // For CNR the credit date belongs to each title, and zeros mean it is not known yet; for
        // the other files the header gives one date for all.
        if (cnr && !isZeroNumber(l.copy(83, 6))) t.DataCredito = l.data(83, 6, "data do crédito");

        // Adds to both lists together, so a code and its description keep the same index.
        auto motivo = [&](const std::string& c, std::string texto) {
          t.MotivoRejeicaoComando.push_back(c);
          t.DescricaoMotivoRejeicaoComando.push_back(std::move(texto));
        };
        // Movement 19 has its answer as one letter in column 295 and not in the reason columns,
        // hence the early return. Anything but "A", a blank included, is recorded as discarded.
        if (movimento == 19) {
          const std::string c(l.copy(295, 1));
          motivo(c, c == "A" ? "A - Aceito" : "D - Desprezado");
          return;
        }
        // For these movements the first reason is meaningful even as 00, such as paid in cash for
        // movement 6, so it is always looked up.
        const bool sempre = movimento == 2 || movimento == 6 || movimento == 9 || movimento == 10 || movimento == 15 ||
                            movimento == 17;
        // Five reasons of two characters, from columns 319, 321, 323, 325 and 327. Zero is skipped
        // after the first. Movement 2 with 00, 68 and zeros stores two reasons, the acceptance and
        // the debit not scheduled; movement 14 with zeros alone stores one, "Sem Motivo". So each
        // title gets at least one reason here.
        for (int k = 0; k < 5; ++k) {
          std::string c(l.copy(319 + 2 * k, 2));
          if (c == "  " || c.empty()) c = "00";
          const int m = inteiro(c);
          if (k == 0 && !sempre && m == 0) motivo("00", "Sem Motivo");
          else if ((k == 0 && sempre) || m != 0) motivo(c, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
        }
      }});
}

void TZAZiBancoHSBC::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (header.copy(1, 3) != "399")
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);

  const std::string agencia(header.field(53, 5));
  const std::string conta(header.field(59, 12));
  const std::string contaDigito(header.copy(71, 1));
  const std::string nome(header.field(73, 30));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");
  std::string documento;
  // A file without a batch (its header followed by its trailer) names no document.
  if (aRetorno.size() > 1 && !semLote(aRetorno)) {
    const CnabLine& lote = aRetorno[1];
    // The first six of the eight digits decide whether a date is present; with zeros there the
    // stored credit date is left alone.
    if (!isZeroNumber(lote.copy(200, 6))) boleto.DataCreditoLanc = lote.data(200, 8, "data do crédito");
    // The configured kind of beneficiary, not the file's, decides how many digits to take: the
    // last 14 for a company, the last 11 for a person. Both readings end at column 33. It has to
    // happen before TipoInscricao is replaced further down.
    documento = cedente.TipoInscricao == pJuridica ? direita(lote.field(19, 15), 14) : direita(lote.field(23, 11), 11);
  }
  // Called before the beneficiary is overwritten, so that the file's data meets the configured
  // values. Account and digit are passed joined, the same form that is stored in CodigoCedente
  // below.
  ValidarDadosRetorno(agencia, conta + contaDigito, documento, true, {}, {});
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.CodigoCedente = conta + contaDigito;
    // The size is tested first because a file of one line has no second record to look at; it then
    // counts as a company.
    cedente.TipoInscricao = aRetorno.size() > 1 && aRetorno[1].at(18) == '1' ? pFisica : pJuridica;
  }

  // Detail records (type 3) only: the trailers are known by their type.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(16, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        t.setCarteira(l.copy(58, 1));
        t.setNossoNumero(l.digitos(38, 13, "nosso número"));
        // Both fields come from the same 15 columns; SeuNumero is trimmed and NumeroDocumento
        // keeps the text as copied.
        t.SeuNumero = core::trimBlanks(l.copy(59, 15));
        t.NumeroDocumento = l.copy(59, 15);
        const core::Date vencimento = l.data(74, 8, "vencimento");
        if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        const int banco = static_cast<int>(toIntOr(l.copy(97, 3), -1));
        // Zeros in the bank column are taken as this bank: 000 is stored as 399 and 001 as 1.
        // Unreadable text stays -1, so it is not mistaken for a payment at this bank.
        t.Liquidacao.Banco = banco == 0 ? 399 : banco;
        t.Liquidacao.Agencia = l.copy(100, 5);
        t.Liquidacao.Origem.clear();
        t.Liquidacao.FormaPagto.clear();
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        t.CodigoLiquidacao = l.copy(214, 10);
        LerMotivosRetorno(l, t, kMotivosSegmentoT);
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        LerValoresRetorno(l, t, kValoresSegmentoU);
        // Each date is stored only when its digits are not zeros, so a title keeps the date it had
        // when the segment brings none.
        if (!isZeroNumber(l.copy(138, 6))) t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        if (!isZeroNumber(l.copy(146, 6))) t.DataCredito = l.data(146, 8, "data do crédito");
      }});
}

}  // namespace orvane::finance::bankslips

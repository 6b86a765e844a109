/*
 * Writes remittance files and reads return files for bank 041 in the CNAB 240 and CNAB 400
 * layouts, and builds the bar code and the printed number fields of its slips. A remittance is
 * produced in the order header, titles, trailer on the same object: the header call clears the
 * running totals, each title call adds to them, and the trailer call writes them out. Record
 * values are passed by position, so a column table and the value list that fills it must change
 * together. A return reader first checks the bank number in the header line, then gives callbacks
 * to a shared line reader that fill one title at a time. The code tables turn occurrence types
 * into remittance codes, and return codes and reasons into types and texts.
 */
#include "finance/bankslips/banks/banrisul/banrisul.h"

#include <cmath>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Banrisul: records are tables of columns filled by buildCnabRecord, code tables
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
    {33, 45, K::Num, "convênio"},
    {46, 52, K::Blank, "brancos"},
    {53, 53, K::Fixed, "zero"},
    {54, 57, K::Num, "agência"},
    {58, 58, K::Alpha, "dígito da agência"},
    {59, 70, K::Num, "conta"},
    {71, 71, K::Alpha, "dígito da conta"},
    {72, 72, K::Blank, "branco"},
    {73, 102, K::Alpha, "nome do beneficiário"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 157, K::Num, "data e hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Zero, "densidade de gravação"},
    {172, 240, K::Blank, "brancos"},
};

// Not a copy of the file header table: the inscription takes 15 columns here and the agency 5,
// against 14 and 4 there, so the fields after them sit at other positions. The release form and
// the credit date are Fixed because one version writes them as blanks and the other as zeros.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Fixed, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Fixed, "forma de lançamento"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Fixed, "tipo de inscrição do beneficiário"},
    {19, 33, K::Num, "inscrição do beneficiário"},
    {34, 46, K::Num, "convênio"},
    {47, 53, K::Blank, "brancos"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
    {60, 71, K::Num, "conta"},
    {72, 72, K::Alpha, "dígito da conta"},
    {73, 73, K::Blank, "branco"},
    {74, 103, K::Alpha, "nome do beneficiário"},
    {104, 183, K::Blank, "mensagens"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Fixed, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// Columns 1 to 17 are absent from this list; the segmento lambda of GerarRegistroTransacao240
// passes the seven values that come before column 18. The nosso número takes 10 columns, its eight
// digits and the two key digits.
constexpr auto kSegmentoP = segmento240(K::Fixed, {
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "branco"},
    {38, 47, K::Num, "nosso número"},
    {48, 57, K::Blank, "brancos"},
    {58, 58, K::Fixed, "carteira"},
    {59, 59, K::Fixed, "forma de cadastramento"},
    {60, 60, K::Fixed, "tipo de documento"},
    {61, 61, K::Fixed, "emissão do boleto"},
    {62, 62, K::Fixed, "distribuição do boleto"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 105, K::Zero, "agência cobradora"},
    {106, 106, K::Zero, "dígito da agência cobradora"},
    {107, 108, K::Fixed, "espécie"},
    {109, 109, K::Fixed, "aceite"},
    {110, 117, K::Num, "data de processamento"},
    {118, 118, K::Num, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Fixed, "código do desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 223, K::Num, "protesto"},
    {224, 224, K::Alpha, "código para baixa"},
    {225, 227, K::Alpha, "dias para baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Num, "contrato"},
    {240, 240, K::Alpha, "uso livre"},
});

// The guarantor and correspondent bank columns are plain filler, so the writer passes four empty
// values at the end to keep the positions aligned.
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

// Columns 180-240 of segment R: the account debit fields of each version.
const std::string kFimR40 = std::string(28, '0') + std::string(33, ' ');
// Adds up to the 61 columns of the field: 20 blanks (180-199), 16 zeros (200-215), a blank (216),
// 12 zeros (217-228), two blanks and a zero (229-231), 9 blanks (232-240). The other tail also has
// 61 characters, 28 zeros and 33 blanks; a change to one run must be balanced by another.
const std::string kFimR103 = std::string(20, ' ') + std::string(16, '0') + " " + std::string(12, '0') + "  0" +
                             std::string(9, ' ');

// Discounts 2 and 3 are zero filler, so the single discount of a title travels in segment P alone.
// The last field is Fixed because its text already mixes zeros and blanks in the right places.
constexpr auto kSegmentoR = segmento240(K::Fixed, {
    {18, 65, K::Zero, "descontos 2 e 3"},
    {66, 66, K::Fixed, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 179, K::Blank, "brancos"},
    {180, 240, K::Fixed, "débito em conta"},
});

// The segment carries only a marker in column 81; the PIX key itself is not written, it just
// decides whether the segment is produced.
constexpr auto kSegmentoYPix = segmento240(K::Fixed, {
    {18, 19, K::Fixed, "identificação do registro opcional"},
    {20, 80, K::Blank, "brancos"},
    {81, 81, K::Fixed, "PIX"},
    {82, 240, K::Blank, "brancos"},
});

// Holds two invoices side by side, each as number, value, issue date and 44-character key, which
// is why the writer needs something to put in the second half when there is only one.
constexpr auto kSegmentoYNFe = segmento240(K::Fixed, {
    {18, 19, K::Fixed, "identificação do registro opcional"},
    {20, 34, K::Alpha, "número da NF-e 1"},
    {35, 49, K::Num, "valor da NF-e 1"},
    {50, 57, K::Num, "emissão da NF-e 1"},
    {58, 101, K::Alpha, "chave da NF-e 1"},
    {102, 116, K::Alpha, "número da NF-e 2"},
    {117, 131, K::Num, "valor da NF-e 2"},
    {132, 139, K::Num, "emissão da NF-e 2"},
    {140, 183, K::Alpha, "chave da NF-e 2"},
    {184, 240, K::Blank, "brancos"},
});

// The last field spans 194 columns and receives a ready-made run of zeros and blanks, whose split
// depends on the batch layout version.
constexpr CnabField kTrailerLote240[] = {
    {1, 8, K::Fixed, "banco, lote e tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "quantidade de títulos"},
    {30, 46, K::Num, "valor dos títulos"},
    {47, 240, K::Fixed, "totais das outras carteiras"},
};

// The number of batches is Fixed because a remittance written here has exactly one, numbered 0001.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 8, K::Fixed, "banco, lote e tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Fixed, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 35, K::Zero, "quantidade de contas"},
    {36, 240, K::Blank, "brancos"},
};

// --- CNAB 400 ---------------------------------------------------------------------

constexpr CnabField kHeader400[] = {
    {1, 9, K::Fixed, "identificação do arquivo"},
    {10, 26, K::Blank, "brancos"},
    {27, 39, K::Num, "código do beneficiário"},
    {40, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 87, K::Fixed, "banco"},
    {88, 94, K::Blank, "brancos"},
    {95, 100, K::Num, "data de gravação"},
    {101, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// Optional amounts, the fine and the protest days are Alpha although they hold digits: the writer
// passes them already zero-filled to full width, or empty when they do not apply. Turning one into
// Num would change how the empty case is treated.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 17, K::Blank, "brancos"},
    {18, 30, K::Num, "código do beneficiário"},
    {31, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 70, K::Num, "nosso número"},
    {71, 72, K::Num, "dígitos do nosso número"},
    {73, 104, K::Alpha, "mensagem"},
    {105, 107, K::Blank, "brancos"},
    {108, 108, K::Fixed, "tipo de carteira"},
    {109, 110, K::Num, "movimento"},
    {111, 120, K::Alpha, "seu número"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
    {143, 147, K::Blank, "brancos"},
    {148, 149, K::Fixed, "tipo de documento"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::AlphaRight, "instrução 1"},
    {159, 160, K::AlphaRight, "instrução 2"},
    {161, 161, K::Alpha, "código de mora"},
    {162, 173, K::Alpha, "juros por dia"},
    {174, 179, K::Alpha, "data do desconto"},
    {180, 192, K::Alpha, "valor do desconto"},
    {193, 205, K::Alpha, "valor do IOF"},
    {206, 218, K::Alpha, "valor do abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 269, K::Alpha, "nome do pagador"},
    {270, 274, K::Blank, "brancos"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 321, K::Blank, "brancos"},
    {322, 324, K::Alpha, "multa"},
    {325, 326, K::Num, "dias para juros"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 369, K::Blank, "brancos"},
    {370, 371, K::Alpha, "dias para protesto ou baixa"},
    {372, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The total is in cents, 13 columns wide like the amount of a single title.
constexpr CnabField kTrailer400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 27, K::Blank, "brancos"},
    {28, 40, K::Num, "valor dos títulos"},
    {41, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// --- codes ------------------------------------------------------------------------

constexpr CodigoOcorrencia kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {12, toRemessaAlterarJurosMora},
    {14, toRemessaAlterarMulta},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// Shorter than the CNAB 240 list, and not interchangeable with it: stopping a protest is 10 here,
// while 10 has no entry there.
constexpr CodigoOcorrencia kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtesto},
    {16, toRemessaAlterarNumeroDiasProtesto},
};

// The codes both layouts read alike; "AB" is read as 999.
constexpr CodigoOcorrencia kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoParcialmente},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoInstrucaoCancelada},
    {23, toRetornoEntradaEmCartorio},
    {999, toRetornoEmTransito},
};

// Codes that exist only in CNAB 240 or differ from CNAB 400: 25 is a write-off by protest here and
// a write-off by return there. No code may also stand in kRetornoComum, since both tables are
// searched together and one of the two meanings would be lost.
constexpr CodigoOcorrencia kRetorno240[] = {
    {4, toRetornoTransferenciaCarteira},
    {5, toRetornoReembolsoDevolucaoDescontoVendor},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {15, toRetornoProtestoImediatoFalencia},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoReservado},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
};

// Searched together with kRetornoComum under the same rule of no shared codes. Example: 26 means
// returned by the notary here, but a rejected instruction in CNAB 240.
constexpr CodigoOcorrencia kRetorno400[] = {
    {4, toRetornoBaixaLiquidadoEdital},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoDadosAlterados},
    {18, toRetornoAlteracaoInstrucao},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital},
    {22, toRetornoProtestoSustado},
    {25, toRetornoBaixadoPorDevolucao},
    {26, toRetornoDevolvidoPeloCartorio},
    {30, toRetornoCobrancaCreditar},
    {31, toRetornoTransitoPagoCartorio},
    {32, toRetornoReembolsoTransferenciaDescontoVendor},
    {33, toRetornoReembolsoDevolucaoDescontoVendor},
    {34, toRetornoReembolsoNaoEfetuado},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoDespesasProtesto},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoRelacaoDeTitulos},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {45, toRetornoSustacaoEnvioCartorio},
    {46, toRetornoDebitoTarifas},
    {47, toRetornoPagadorDDA},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
};

// The member order matters: the table below fills it by position, text first and code second.
struct Especie {
  std::string_view especie, codigo;
};
// Texts are compared whole and case-sensitively, so "DMI" gives "03" and is not caught by "DM". A
// text missing from the list leaves the default "02" of the writer.
constexpr Especie kEspecies240[] = {{"DM", "02"}, {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"},
                                    {"LC", "07"}, {"NP", "12"},  {"PC", "22"}, {"CC", "31"},
                                    {"BDP", "32"}, {"OUTROS", "99"}};

// --- reasons ------------------------------------------------------------------------
// The bank's rejection list holds every code it gives; the texts of most of them
// are in its return manual and are not shipped, so those read empty (the code is
// kept) rather than as the fall-back text. Text codes ("AA", "A4") are looked up
// before the numbers.

constexpr TZAZiTipoOcorrencia kTiposRejeicao[] = {toRetornoRegistroRecusado, toRetornoInstrucaoRejeitada,
                                                  toRetornoAlteracaoDadosRejeitados};
// Listing a number with an empty text differs from leaving it out: 2 is found and yields "", while
// 3 is absent and goes on to outrosMotivos. Removing the empty entries would change the text
// returned for them.
constexpr TextoCodigo kMotivosRejeicao[] = {
    {1, "01-Código do Banco inválido"},
    {2, ""}, {4, ""}, {5, ""},
    {8, "08-Nosso Número inválido"},
    {9, "09-Nosso Número duplicado"},
    {10, ""}, {15, ""},
    {16, "16-Data de vencimento inválida - Analisar motivos(*)"},
    {17, ""}, {18, ""}, {20, ""}, {21, ""}, {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""},
    {29, ""}, {30, ""}, {32, ""}, {33, ""}, {34, ""},
    {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {38, ""}, {39, ""}, {40, ""}, {41, ""},
    {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
    {43, ""}, {44, ""}, {45, ""}, {46, ""}, {47, ""},
    {48, "48-CEP inválido ou alteração de CEP não permitida"},
    {49, ""}, {50, ""}, {52, ""}, {53, ""}, {54, ""}, {57, ""}, {58, ""}, {59, ""}, {60, ""}, {62, ""},
    {63, "63-Entrada de título já cadastrado"},
    {79, ""}, {80, ""}, {81, ""}, {83, ""}, {84, ""},
    {86, "86-Seu número inválido (para retorno de alteração)"},
};

// Among the return tables only code 9 of CNAB 240 leads to this type; the CNAB 400 write-offs map
// to other types.
constexpr TZAZiTipoOcorrencia kTiposBaixa[] = {toRetornoBaixado};
// Numbers mean something only inside their group: 10 is a write-off sent by file here, but a
// notary cost under the tariffs.
constexpr TextoCodigo kMotivosBaixa[] = {
    {9, "Comandado Banco"},
    {10, "Comandado cliente Arquivo"},
    {11, "Comandado cliente On-Line"},
    {12, "Decurso prazo - cliente"},
};

// Reached with reasons from CNAB 240 code 28. CNAB 400 code 46 gives the same type, but
// LerRetorno400 collects no reasons for it.
constexpr TZAZiTipoOcorrencia kTiposTarifas[] = {toRetornoDebitoTarifas};
// Holds the numbered tariffs only; the lettered code "AA" of this type is answered before the
// table is consulted.
constexpr TextoCodigo kMotivosTarifas[] = {
    {1, "Tarifa de extrato de posição"},
    {2, "Tarifa de manutenção de título vencido"},
    {3, "Tarifa de sustação e envio para cartório"},
    {4, "Tarifa de protesto"},
    {5, "Tarifa de outras instruções"},
    {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
    {7, "Tarifa de envio de duplicata ao sacado"},
    {8, "Custas de protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas do cartório distribuidor"},
    {11, "Reservado"},
};

// Two types share one list of texts: an ordinary settlement (code 6) and one after write-off or
// without registration (code 17 of CNAB 240).
constexpr TZAZiTipoOcorrencia kTiposLiquidacao[] = {toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro};
// Tells how or where the payment was made. Reason "03" on a settled title reads "No próprio
// banco", while "03" on a tariff is about stopping a protest.
constexpr TextoCodigo kMotivosLiquidacao[] = {
    {1, "Por saldo - Reservado"},
    {2, "Por conta (parcial)"},
    {3, "No próprio banco"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por meio Eletrônico"},
    {7, "Reservado"},
    {8, "Em Cartório"},
};

// This type has a group with no numbered texts, so a numeric reason ends in outrosMotivos. Its one
// known reason, "A4", is handled earlier as text.
constexpr TZAZiTipoOcorrencia kTiposConfirmacao[] = {toRetornoRegistroConfirmado};

// Comes from code 11 of CNAB 240, which has no counterpart in the CNAB 400 table.
constexpr TZAZiTipoOcorrencia kTiposEmSer[] = {toRetornoTituloEmSer};
// The numbering has gaps: 93 is found, 94 is not and gets the fall-back text.
constexpr TextoCodigo kMotivosEmSer[] = {
    {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {76, "Banco aguarda cópia autenticada do documento"},
    {77, "Título selecionado falta seu número"},
    {78, "Título rejeitado pelo cartório por estar irregular"},
    {79, "Título não selecionado - praça não atendida"},
    {80, "Cartório aguarda autorização para protestar por edital"},
    {90, "Protesto sustado por solicitação do cedente"},
    {91, "Protesto sustado por alteração no vencimento"},
    {92, "Aponte cobrado de título sustado"},
    {93, "Protesto sustado por alteração no prazo do protesto"},
    {95, "Entidade Pública"},
    {97, "Título em cartório"},
};

// Pairs each set of types with its texts. A type belongs to one group only, because grupoDoTipo
// hands back a single group; a second one for the same type would not be consulted along with the
// first.
constexpr GrupoMotivos kMotivos[] = {
    {kTiposRejeicao, kMotivosRejeicao},   {kTiposBaixa, kMotivosBaixa},
    {kTiposTarifas, kMotivosTarifas},     {kTiposLiquidacao, kMotivosLiquidacao},
    {kTiposConfirmacao, {}},              {kTiposEmSer, kMotivosEmSer},
};

// --- helpers ----------------------------------------------------------------------------

std::string n(std::int64_t v) { return core::formatInt(v); }
// Two-digit year, as the six-column dates of CNAB 400 need.
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
// Four-digit year, as the eight-column dates of CNAB 240 need.
std::string ddmmyyyy(core::Date d) { return formatDate(d, "ddmmyyyy"); }
// Cuts a value to the single column of a check digit or code, so a longer configured text cannot
// spill into the field.
std::string primeiro(std::string_view v) { return firstChars(v, 1); }
// Strictly after the due date, and false for an empty date. With a due date of the 10th, the 10th
// gives false and the 15th gives true.
bool depois(core::Date d, core::Date venc) { return !d.isEmpty() && d > venc; }

}  // namespace

// Sets the bank's identity and field widths that the base class and the readers use. The
// eight-digit nosso número leaves its two key digits out; LerRetorno400 widens it to ten for the
// time of a reading.
TZAZiBanrisul::TZAZiBanrisul(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 41;
  fpDigito = 8;
  fpNome = "Banrisul";
  fpTamanhoMaximoNossoNum = 8;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 12;
  fpTamanhoCarteira = 1;
  // The default file version; it is written in the file header, and Versao103() selects the other
  // variant of the records.
  fpLayoutVersaoArquivo = 40;
  // Being below 60, this default makes the batch trailer use the tail with 77 zeros.
  fpLayoutVersaoLote = 20;
  fpCodigosMoraAceitos = "0123";
  // Cleared first so that the list holds just this bank's text, whatever was in it before.
  fpOrientacoesBanco.clear();
  fpOrientacoesBanco.push_back("SAC BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200");
}

// The layout is left unnamed because the answer is the same for each of them.
bool TZAZiBanrisul::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// The agency digit is not asked for.
void TZAZiBanrisul::EhObrigatorioAgenciaDV() {}

// --- nosso numero, free field, printed fields ----------------------------------------

std::string TZAZiBanrisul::CalculaDigitosChaveASBACE(std::string_view chave) { return DigitosChaveASBACE(chave); }

// Number 123 becomes "00000123", a dot and the two key digits computed over those eight digits.
// Segment P calls this method too and strips the dot, so the text must go on holding exactly ten
// digits.
std::string TZAZiBanrisul::MontarCampoNossoNumero(const TZAZiTitulo& t) {
  const std::string numero = zeroFillCut(t.NossoNumero(), 8);
  return numero + "." + CalculaDigitosChaveASBACE(numero);
}

// Builds the 25-digit free field: issuer (1), a fixed "1", agency (4), beneficiary code (7), nosso
// número (8), "40" and two key digits. The first parts make 23 digits, and the key digits cover
// all of them.
std::string TZAZiBanrisul::MontarCodigoBarras(const TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  // In version 103 a code of 13 characters starts with the four of the agency, which are dropped
  // because the agency has its own place in the field. The length is measured on the raw text,
  // before punctuation is removed.
  const std::string codigo = Versao103() && c.CodigoCedente.size() == 13
                                 ? digitsOnly(std::string_view(c.CodigoCedente).substr(4))
                                 : digitsOnly(c.CodigoCedente);
  // The leading digit is "2" when the beneficiary issues the slip and "1" otherwise. Each part is
  // forced to a fixed width, since a shorter one would shift what follows and change the key
  // digits.
  const std::string base = std::string(c.ResponEmissao == tbCliEmite ? "2" : "1") + "1" +
                           zeroFillCut(firstChars(core::trimBlanks(c.Agencia()), 4), 4) + zeroFillCut(codigo, 7) +
                           zeroFillCut(t.NossoNumero(), 8) + "40";
  // The key digits must be computed last, from the finished base; a later change to any part would
  // make them wrong.
  return MontarCodigoBarrasCampoLivre(t, base + CalculaDigitosChaveASBACE(base));
}

// The code as printed on the slip. Version 103 shows one run of digits with the agency in front;
// the others show agency, optional digit, slash, seven digits, hyphen and two digits.
std::string TZAZiBanrisul::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  const std::string& codigo = c.CodigoCedente;
  // A 13-character code already includes the agency, so adding it again would print it twice.
  if (Versao103()) return codigo.size() == 13 ? codigo : c.Agencia() + codigo;
  std::string r = firstChars(c.Agencia(), 4);
  if (!c.AgenciaDigito.empty()) r += "-" + c.AgenciaDigito;
  // substr throws when the start lies beyond the end of the text, so a part that starts at or
  // after the end comes back empty. Code "12345" with agency 1234 prints as "1234/12345-" instead
  // of raising.
  auto parte = [&](std::size_t de, std::size_t tamanho) {
    return de < codigo.size() ? codigo.substr(de, tamanho) : std::string();
  };
  // Agency 1234 without a digit and code 123456789 give "1234/1234567-89".
  return r + "/" + parte(0, 6) + parte(6, 1) + "-" + parte(7, 2);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBanrisul::CodOcorrenciaToTipo(int codigo) {
  // The two arrays have different lengths and therefore different types; the explicit span gives
  // the conditional a common one. A layout other than c240 is read with the CNAB 400 table.
  const std::span<const CodigoOcorrencia> proprios =
      Boleto().LayoutRemessa == c240 ? std::span<const CodigoOcorrencia>(kRetorno240) : kRetorno400;
  // An unlisted code, including the 0 that stands for an unreadable one, becomes
  // toRetornoOutrasOcorrencias and raises nothing.
  return tipoDoCodigo({proprios, kRetornoComum}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Turns the number into the two-digit text the other overload expects, so both give the same
// answer. Lettered reasons can only come in as text.
std::string TZAZiBanrisul::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return CodMotivoRejeicaoToDescricao(tipo, doisDigitos(codMotivo));
}

// Lettered codes are tested first because they have no numeric value: "AA" would become 0 below.
// The same letters mean different things by type, so both are compared.
std::string TZAZiBanrisul::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) {
  const std::string codigo = core::trimBlanks(codMotivo);
  if (codigo == "AA" && tipo == toRetornoBaixado) return "Baixa por pagamento";
  if (codigo == "AA" && tipo == toRetornoDebitoTarifas) return "Tarifa de formulário Pré-Impresso";
  if (codigo == "A4" && tipo == toRetornoRegistroConfirmado) return "Sacado DDA";
  // "08" becomes 8. A text that is not a number becomes 0, which none of the reason tables lists.
  const int numero = static_cast<int>(toIntOr(codigo, 0));
  if (const GrupoMotivos* g = grupoDoTipo(kMotivos, tipo))
    if (const auto texto = textoDoCodigo({g->motivos}, numero)) return std::string(*texto);
  // Reached when the type has no group or its group lacks the number.
  return outrosMotivos(numero);
}

// The tables are searched by type here, the reverse of the return direction.
std::string TZAZiBanrisul::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  // The layout picks the table, because the same request can have a code in one layout and none in
  // the other.
  const std::optional<int> codigo = Boleto().LayoutRemessa == c240 ? codigoDoTipo({kRemessa240}, tipo)
                                                                    : codigoDoTipo({kRemessa400}, tipo);
  // "01" is the code for a type the chosen table does not list. A write-off request gives "02" in
  // both layouts.
  return codigo ? doisDigitos(*codigo) : "01";
}

// --- CNAB 240 ---------------------------------------------------------------------------

std::string TZAZiBanrisul::GerarRegistroHeader240(int numeroRemessa) {
  // The totals live in the object between calls, so they must start from zero here; otherwise a
  // second remittance would continue the record numbers and sums of the first.
  fSegmentos = 0;
  fTitulos = 0;
  fCentavos240 = 0;
  FiQtdSegmentoR = 0;
  FiQtdSegmentoY = 0;
  const TZAZiCedente& c = Cedente();
  // A beneficiary of any other kind is written as "9", whereas a payer of another kind is refused
  // in GerarRegistroTransacao240.
  const std::string tipo = c.TipoInscricao == pFisica ? "1" : c.TipoInscricao == pJuridica ? "2" : "9";
  const std::string documento = lettersAndDigits(c.CNPJCPF());
  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  // The clock is read once, so that the file header and the batch header carry the same date even
  // around midnight.
  const core::DateTime agora = Agora();
  const std::string data = ddmmyyyy(core::Date(agora));
  // The date (8 digits) and the time (6 digits) are joined to fill one 14-column field.
  std::string r = buildCnabRecord(
      240, kHeaderArquivo240,
      {"041", "0000", "0", "", tipo, documento, digitsOnly(c.Convenio), "", "0", agencia, primeiro(c.AgenciaDigito),
       conta, primeiro(c.ContaDigito), "", c.Nome, "BANRISUL", "", "1", data + formatTime(agora, "hhnnss"),
       n(numeroRemessa), n(fpLayoutVersaoArquivo), "", ""});
  r += "\r\n";
  // Version 103 keeps letters in the agreement and leaves the release form and credit date blank;
  // the others keep digits only and write zeros.
  r += buildCnabRecord(
      240, kHeaderLote240,
      {"041", "0001", "1", "R", "01", Versao103() ? "  " : "00", n(fpLayoutVersaoLote), "", tipo, documento,
       Versao103() ? lettersAndDigits(c.Convenio) : digitsOnly(c.Convenio), "", agencia, primeiro(c.AgenciaDigito),
       conta, primeiro(c.ContaDigito), "", c.Nome, "", n(numeroRemessa), data,
       Versao103() ? "        " : "00000000", ""});
  return r;
}

// Returns segments P and Q, then R for a fine and up to two Y segments, joined by line breaks with
// none at the end. It also changes the title: an empty Instrucao2 is filled in, and segment P
// reads it from there.
std::string TZAZiBanrisul::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const core::Date venc = t.Vencimento();
  const bool v103 = Versao103();

  // The write-off code and days.
  // A blank code (the one a former remittance stored) counts as none.
  const std::string baixa = core::trimBlanks(t.Instrucao2);
  // Tested on the trimmed text, so " 1 " passes. The value written later is trimmed in the same
  // way.
  if (!baixa.empty() && baixa != "0" && baixa != "1" && baixa != "2")
    throw EZAZiBoleto("Código de Baixa/Devolução informado incorretamente!");
  // Without a code, a write-off date after the due date gives "1", and no such date gives a blank.
  // The blank is worked out anew next time, while a stored "1" counts as given.
  if (baixa.empty()) t.Instrucao2 = depois(t.DataBaixa, venc) ? "1" : " ";
  // Due on 10 March with write-off on 9 April is 30 days, written "030". Without a date the field
  // stays empty.
  const std::string diasBaixa =
      t.DataBaixa.isEmpty() ? "" : zeroFill(n(daysBetween(venc, t.DataBaixa)), 3, "dias para baixa");

  // The protest block.
  std::string protesto = "000";
  // The block has three digits, a code and two digits of days. In version 103 the explicit choice
  // not to protest wins over a protest date.
  if (v103 && t.CodigoNegativacao == cnNaoProtestar) {
    protesto = "300";
  } else if (!t.DataProtesto().isEmpty()) {
    // Counted from the due date; zero or fewer days means no protest.
    const std::int64_t dias = daysBetween(venc, t.DataProtesto());
    // A count of 100 days or more does not fit: cut to two digits it would name
    // another protest day, so it is refused.
    const std::string d = dias > 0 ? zeroFill(n(dias), 2, "dias para protesto") : "00";
    // Five days become "05" and then "105"; "00" turns the whole block into "000", so that code 1
    // is not sent without days.
    protesto = d == "00" ? "000" : "1" + d;
  }

  // The interest block: code, date and value.
  std::string jurosCodigo = "0", jurosData, jurosValor;
  // Version 103 goes by the title's mora code and always sends a code; the other versions look
  // only at whether there is an interest date.
  if (v103) {
    const std::string mora = core::trimBlanks(t.CodigoMora());
    // Any value other than "1" or "2", blank included, counts as 3.
    const int codigo = mora == "1" ? 1 : mora == "2" ? 2 : 3;
    // Stands as the result, with no date or value, for a discounted title, a zero rate or a mora
    // code counted as 3.
    jurosCodigo = "3";
    if (t.CaracTitulo != tcDescontada && t.ValorMoraJuros > 0 && codigo != 3) {
      // The limit applies to code 2, where the value is a percentage; for code 1 the same field
      // may be larger.
      if (codigo == 2 && t.ValorMoraJuros > 99.99)
        throw EZAZiBoleto("Percentual ValorMoraJuros não pode ser maior que 99,99% !");
      jurosCodigo = n(codigo);
      jurosData = ddmmyyyy(t.DataMoraJuros);
      // Two decimals without a separator: 1.5 is written as 150 for either code.
      jurosValor = n(scaleHalfEven(t.ValorMoraJuros, 2));
    }
  } else if (!t.DataMoraJuros.isEmpty()) {
    // Here the date alone turns interest on. Without it the code stays "0" and both fields stay
    // empty.
    jurosCodigo = "1";
    jurosData = ddmmyyyy(t.DataMoraJuros);
    jurosValor = n(scaleHalfEven(t.ValorMoraJuros, 2));
  }

  // Tested once and used for the code, the date and the value, so the three discount fields agree.
  const bool desconto = t.ValorDesconto.raw() > 0;
  std::string carteira;
  // Types without a case of their own share "1". CNAB 400 uses letters for some of these types, so
  // the two switches cannot be merged.
  switch (t.CaracTitulo) {
    case tcVinculada: carteira = "2"; break;
    case tcCaucionada: carteira = "3"; break;
    case tcDescontada: carteira = "4"; break;
    default: carteira = "1"; break;
  }
  std::string especie = "02";
  for (const Especie& e : kEspecies240)
    if (core::trimBlanks(t.EspecieDoc) == e.especie) especie = e.codigo;
  // Three outcomes in version 103, with the PIX key taking precedence over who distributes the
  // slip; other versions send "0".
  std::string distribuicao = "0";
  if (v103)
    distribuicao = !c.PIX.Chave.empty() ? "P" : c.IdentDistribuicao == tbClienteDistribui ? "2" : "1";
  std::string contrato;
  // Only these two kinds of title in version 103 carry a contract; for the rest the field is left
  // empty.
  if (v103 && t.CaracTitulo == tcSimples) contrato = "805076";
  if (v103 && t.CaracTitulo == tcDescontada) contrato = "603015";

  std::string pagador;
  // CNAB 240 accepts just two kinds of payer here, so the rest raise, while the CNAB 400 record
  // writes "99" for them.
  switch (s.Pessoa) {
    case pFisica: pagador = "1"; break;
    case pJuridica: pagador = "2"; break;
    default:
      throw EZAZiBoleto(std::string("Banrisul não tem código de tipo de inscrição do pagador (Sacado.Pessoa) para ") +
                        (s.Pessoa == pOutras ? "pOutras" : "pNenhum"));
  }

  // Placed after the checks above, so a title they refuse is neither counted nor added to the
  // batch value.
  ++fTitulos;
  // Summed as whole cents, so that no rounding error builds up over many titles.
  fCentavos240 += toCents(t.ValorDocumento());
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  // Writes one segment, supplying the seven values that come first in all of them: bank, batch,
  // record type, sequence, letter, a blank and the movement code. The caller passes only the
  // values from column 18 on.
  auto segmento = [&](std::span<const CnabField> campos, const char* letra,
                      std::initializer_list<std::string_view> resto) {
    // Each segment takes the next number in the batch, so the calls must follow the order of the
    // lines in the file. The text needs a named variable because the list below only holds views
    // of it.
    const std::string sequencia = n(++fSegmentos);
    std::vector<std::string_view> valores = {"041", "0001", "3", sequencia, letra, "", movimento};
    valores.insert(valores.end(), resto.begin(), resto.end());
    return buildCnabRecord(240, campos, std::span<const std::string_view>(valores));
  };

  const std::string agencia = digitsOnly(c.Agencia()), conta = digitsOnly(c.Conta());
  // The discount code is "0" without a discount, "1" with a date and "3" for a discount without
  // one, which also leaves the date empty. An empty SeuNumero is replaced by the document number.
  // Instrucao2 is read after the write-off step above has filled it.
  std::string r = segmento(
      kSegmentoP, "P",
      {agencia, primeiro(c.AgenciaDigito), conta, primeiro(c.ContaDigito), "", digitsOnly(MontarCampoNossoNumero(t)),
       "", carteira, "1", v103 ? "1" : "0", c.ResponEmissao == tbCliEmite ? "2" : "1", distribuicao,
       t.NumeroDocumento, ddmmyyyy(venc), centsText(t.ValorDocumento()), "", "", especie,
       t.Aceite == atSim ? "A" : "N", ddmmyyyy(core::Date(t.DataProcessamento)), jurosCodigo, jurosData, jurosValor,
       !desconto ? "0" : t.DataDesconto.isEmpty() ? "3" : "1",
       desconto && !t.DataDesconto.isEmpty() ? ddmmyyyy(t.DataDesconto) : "", desconto ? centsText(t.ValorDesconto) : "",
       centsText(t.ValorIOF), centsText(t.ValorAbatimento), t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero,
       protesto, primeiro(core::trimBlanks(t.Instrucao2)), diasBaixa, "09", contrato, v103 ? "1" : ""});

  r += "\r\n";
  // Written for every title. Street, number and complement share a single 40-column field,
  // separated by blanks.
  r += segmento(kSegmentoQ, "Q",
                {pagador, lettersAndDigits(s.CNPJCPF), s.NomeSacado,
                 s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, digitsOnly(s.CEP), s.Cidade, s.UF, "",
                 "", "", ""});

  if (t.PercentualMulta > 0) {
    // A fixed fine is in cents: 2.50 gives 250. A percentage is first rounded to one decimal and
    // then written with two: 2.25 becomes 23 tenths and so 230. CNAB 400 writes the percentage
    // with one decimal, so both layouts state the same rate.
    const std::int64_t multa = t.MultaValorFixo ? std::llround(t.PercentualMulta * 100)
                                                : std::llround(t.PercentualMulta * 10) * 10;
    r += "\r\n";
    r += segmento(kSegmentoR, "R",
                  {"", t.MultaValorFixo ? "1" : "2", ddmmyyyy(t.DataMulta), n(multa), "", v103 ? kFimR103 : kFimR40});
    // Kept apart from fSegmentos, which the lambda has already increased; adding this count to the
    // batch total would count the segment twice.
    ++FiQtdSegmentoR;
  }
  // Depends on the beneficiary's key and not on the version, so with a key configured each title
  // gets this segment.
  if (!c.PIX.Chave.empty()) {
    r += "\r\n";
    r += segmento(kSegmentoYPix, "Y", {"04", "", "5", ""});
    ++FiQtdSegmentoY;
  }
  const TZAZiListadeNFes& nfes = t.ListaDadosNFe;
  // The first invoice decides: without a positive value in it the segment is not written, even if
  // a second one exists. No more than two invoices are sent.
  if (v103 && nfes.Count() > 0 && nfes.GetObject(0).ValorNFe.raw() > 0) {
    const TZAZiDadosNFe& a = nfes.GetObject(0);
    const bool segunda = nfes.Count() > 1;
    // An empty invoice stands in for a missing second one, so the list below needs no second form.
    // It has to outlive b, which may refer to it.
    const TZAZiDadosNFe vazia;
    const TZAZiDadosNFe& b = segunda ? nfes.GetObject(1) : vazia;
    r += "\r\n";
    // The missing second key is written as 44 zeros, since an empty text would not give zeros in
    // an Alpha column.
    r += segmento(kSegmentoYNFe, "Y",
                  {"52", a.NumNFe, centsText(a.ValorNFe), ddmmyyyy(a.EmissaoNFe), a.ChaveNFe, b.NumNFe,
                   centsText(b.ValorNFe), ddmmyyyy(b.EmissaoNFe), segunda ? b.ChaveNFe : std::string(44, '0'), ""});
    ++FiQtdSegmentoY;
  }
  return r;
}

// Closes the batch and the file in two lines. The totals must be those of the titles just written,
// so it has to follow the last GerarRegistroTransacao240 and come before the next header call.
std::string TZAZiBanrisul::GerarRegistroTrailler240(TCnabRemessa&) {
  // Both tails have 194 characters (69 + 125 and 77 + 117), the width of the field.
  static const std::string kFimLote60 = std::string(69, '0') + std::string(125, ' ');
  static const std::string kFimLote = std::string(77, '0') + std::string(117, ' ');
  // The batch count adds its own header and trailer to the segments: two titles with P and Q only
  // make 4 segments and a count of 6.
  std::string r = buildCnabRecord(240, kTrailerLote240,
                                  {"04100015", "", n(fSegmentos + 2), n(fTitulos), n(fCentavos240),
                                   fpLayoutVersaoLote > 59 ? kFimLote60 : kFimLote});
  r += "\r\n";
  // The file count adds the file header and trailer as well, so those same 4 segments give 8.
  r += buildCnabRecord(240, kTrailerArquivo240, {"04199999", "", "000001", n(fSegmentos + 4), "", ""});
  FiQtdSegmentoR = 0;
  FiQtdSegmentoY = 0;
  return r;
}

// --- CNAB 400 ---------------------------------------------------------------------------

std::string TZAZiBanrisul::CodigoCnab400() const {
  // The 13-digit code shared by the header and the title records: four of the agency followed by
  // the digits of the beneficiary code. Agency 1234 with code 123456789 gives 1234123456789; a
  // shorter result gets zeros in front.
  const TZAZiCedente& c = Cedente();
  return zeroFill(firstChars(core::trimBlanks(c.Agencia()), 4) + digitsOnly(c.CodigoCedente), 13,
                  "código do beneficiário");
}

void TZAZiBanrisul::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  fCentavos400 = 0;
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA", "", CodigoCnab400(), "", Cedente().Nome, "041BANRISUL", "", ddmmyy(core::Date(Agora())), "",
       "000001"})));
}

// Adds one line per title. Like the CNAB 240 writer it completes the title itself, so the mora
// code and instructions chosen here stay in it afterwards.
void TZAZiBanrisul::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const core::Date venc = t.Vencimento();

  // The title is completed first: mora code and the two instructions.
  if (t.CodigoMora().empty()) t.setCodigoMora("0");
  // Both need a date strictly after the due date. When both hold, protest wins, for the
  // instruction here and for the days further down, so the two fields describe the same action.
  const bool protesta = depois(t.DataProtesto(), venc), baixa = depois(t.DataBaixa, venc);
  // An instruction already present is kept; only a blank one is filled.
  if (protesta) {
    if (core::trimBlanks(t.Instrucao1).empty()) t.Instrucao1 = "09";
  } else if (baixa) {
    if (core::trimBlanks(t.Instrucao1).empty()) t.Instrucao1 = "15";
  } else {
    // With neither protest nor write-off ahead, the first instruction is replaced even if it was
    // filled in.
    t.Instrucao1 = "23";
  }
  // The second instruction announces the fine, whose rate goes in its own field; an instruction
  // given by the caller has priority.
  if (t.PercentualMulta > 0 && core::trimBlanks(t.Instrucao2).empty()) t.Instrucao2 = "18";

  std::string carteira;
  // Unlike CNAB 240, only linked and vendor titles stand out here; pledged and discounted ones are
  // written as "1".
  switch (t.CaracTitulo) {
    case tcVinculada: carteira = "C"; break;
    case tcVendor: carteira = "F"; break;
    default: carteira = "1"; break;
  }
  std::string documento;
  // Depends on who issues the slip; anything but an issue or reissue by the bank is "08".
  switch (c.ResponEmissao) {
    case tbBancoEmite: documento = "06"; break;
    case tbBancoReemite: documento = "04"; break;
    default: documento = "08"; break;
  }
  // A zero or negative amount gives an empty text instead of a row of zeros; a positive one is
  // filled to the full width here because the column is Alpha.
  auto centavos = [](core::Currency v, int largura, std::string_view campo) {
    return v.raw() > 0 ? zeroFill(centsText(v), largura, campo) : std::string();
  };
  // Days that do not fit the two digits are refused rather than cut to another count.
  std::string dias;
  // A protest five days after the due date is written "05". With neither action the field stays
  // blank.
  if (protesta) dias = zeroFill(n(daysBetween(venc, t.DataProtesto())), 2, "dias para protesto");
  else if (baixa) dias = zeroFill(n(daysBetween(venc, t.DataBaixa)), 2, "dias para baixa");

  // Adds to its own total, separate from the CNAB 240 one, in whole cents.
  fCentavos400 += toCents(t.ValorDocumento());
  // Fixed to eight digits before the key digits are computed, so that the number written and the
  // number they cover are the same.
  const std::string nossoNumero = zeroFillCut(t.NossoNumero(), 8);
  // The line number is worked out before the line is added: with only the header present Linhas()
  // is 1, so the first title gets 2. A fine of 2% is written "020", one decimal in three digits.
  // Interest days are sent only for a date after the due date.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"1", "", CodigoCnab400(), "", t.SeuNumero, nossoNumero, CalculaDigitosChaveASBACE(nossoNumero),
       t.Mensagem.empty() ? std::string() : t.Mensagem[0], "", carteira,
       TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, ddmmyy(venc),
       centsText(t.ValorDocumento()), "041", "", documento, t.Aceite == atSim ? "A" : "N", ddmmyy(t.DataDocumento),
       core::trimBlanks(t.Instrucao1), core::trimBlanks(t.Instrucao2), primeiro(core::trimBlanks(t.CodigoMora())),
       t.ValorMoraJuros > 0 ? zeroFill(n(scaleHalfEven(t.ValorMoraJuros, 2)), 12, "juros por dia") : "",
       t.DataDesconto.isEmpty() ? "" : ddmmyy(t.DataDesconto), centavos(t.ValorDesconto, 13, "valor do desconto"),
       centavos(t.ValorIOF, 13, "valor do IOF"), centavos(t.ValorAbatimento, 13, "valor do abatimento"),
       s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99", lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       "", s.Logradouro + " " + s.Numero + " " + s.Complemento, "",
       t.PercentualMulta > 0 ? zeroFill(n(std::llround(t.PercentualMulta * 10)), 3, "multa") : "",
       depois(t.DataMoraJuros, venc) ? n(daysBetween(venc, t.DataMoraJuros)) : "", digitsOnly(s.CEP), s.Cidade, s.UF,
       "", dias, "", n(aRemessa.Linhas() + 1)})));
}

void TZAZiBanrisul::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  aRemessa.Add(buildCnabRecord(400, kTrailer400, {"9", "", n(fCentavos400), "", n(aRemessa.Linhas() + 1)}));
}

// --- returns --------------------------------------------------------------------------------

// The records this layout reads; any other refuses the file.
std::string_view TZAZiBanrisul::SegmentosRetorno240() { return "TUY"; }

// An empty file returns at once and changes nothing. The bank check stays outside the try block,
// so a file of another bank gets its own message and not the reading one.
void TZAZiBanrisul::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  const CnabLine& header = aRetorno[0];
  // Text that is not a number reads as -1, which can never equal the bank number, so such a header
  // is refused too.
  if (toIntOr(header.copy(1, 3), -1) != fpNumero)
    throw EZAZiBoleto("\"" + boleto.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
                      core::upperAscii(fpNome));
  // Past the bank check, a file that cannot be read whole is refused with the
  // bank's reading message, followed by what stopped it and where.
  try {
    LerRetorno240Banrisul(aRetorno);
  } catch (const std::exception& e) {
    // Whatever kind of exception stopped the reading, callers see an EZAZiBoleto that still holds
    // the first message.
    throw EZAZiBoleto("Não foi possível realizar a leitura do arquivo de retorno \"" + boleto.NomeArqRetorno +
                      "\" do(a) " + core::upperAscii(fpNome) + "\r\n" + e.what());
  }
}

// Relies on its caller having checked that there is a first line and that it belongs to this bank.
void TZAZiBanrisul::LerRetorno240Banrisul(const TLinhasRetorno& aRetorno) {
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  const std::string nome(header.field(73, 30));
  // Only '1' means an individual; any other character is taken as a company.
  const bool fisica = header.at(18) == '1';
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  boleto.DataArquivo = header.data(144, 8, "data de gravação do arquivo");

  // Stands in for the batch header when there is none, so the fields below come out blank without
  // a branch for each.
  const CnabLine vazia;
  // A file without a batch (its header followed by its trailer) names no beneficiary
  // data of a batch header.
  const CnabLine& lote = aRetorno.size() > 1 && !semLote(aRetorno) ? aRetorno[1] : vazia;
  const std::string convenio(lote.field(34, 13)), agencia(lote.field(54, 5)), agenciaDigito(lote.field(59, 1));
  const std::string conta(lote.field(60, 12)), contaDigito(lote.field(72, 1));
  // The inscription takes 15 columns from 19; the last 14 are enough for a CNPJ.
  const std::string documento = lettersAndDigits(lote.copy(20, 14));
  // Compares addresses to learn whether a real batch header was found; without one the earlier
  // credit date is kept.
  if (&lote != &vazia) boleto.DataCreditoLanc = lote.data(200, 8, "data do crédito");
  // Must run before the block below, while cedente still holds its own data and not the values
  // just read from the file.
  ValidarDadosRetorno(agencia, conta, documento, false, agenciaDigito, contaDigito);
  // Name and kind of person come from the file header, the rest from the batch header. Without a
  // batch the latter are overwritten with blanks.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.TipoInscricao = fisica ? pFisica : pJuridica;
    cedente.setCNPJCPF(documento);
    cedente.Convenio = convenio;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
  }

  // The reader calls T with a title to fill and U with the title it belongs to; other segments
  // arrive in .outro with the current title, which may be null.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& l, TZAZiTitulo& t) {
        const char pessoa = l.at(133);
        t.Sacado.Pessoa = pessoa == '1' ? pFisica : pessoa == '2' ? pJuridica : pOutras;
        // The inscription is right-aligned in columns 134-148, so its start depends on the kind: a
        // CPF is the last 11 (from 138), a CNPJ the last 14 (from 135), and anything else takes
        // all 15.
        t.Sacado.CNPJCPF = pessoa == '1' ? l.copy(138, 11) : pessoa == '2' ? l.copy(135, 14) : l.copy(134, 15);
        t.Sacado.NomeSacado = l.field(149, 40);
        t.NumeroDocumento = l.field(59, 15);
        const std::string seuNumero(l.copy(106, 25));
        // The blank test uses a trimmed copy, but a number that is present keeps its padding.
        t.SeuNumero = core::trimBlanks(seuNumero).empty() ? t.NumeroDocumento : seuNumero;
        t.setCarteira(l.copy(58, 1));
        // Reads eight digits from column 38, which leaves the two key digits in columns 46 and 47
        // out of the title.
        t.setNossoNumero(l.digitos(38, fpTamanhoMaximoNossoNum, "nosso número"));
        t.setVencimento(l.data(74, 8, "vencimento"));
        t.setValorDocumento(l.valor(82, 15, "valor do título"));
        t.ValorDespesaCobranca = l.valor(199, 15, "tarifa de cobrança");
        const std::string ocorrencia(l.copy(16, 2));
        // "AB" is the one lettered code with a meaning and is mapped to 999, its entry in
        // kRetornoComum. Other text becomes 0 and so an unlisted occurrence.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia == "AB" ? 999 : static_cast<int>(toIntOr(ocorrencia, 0)));
        t.OcorrenciaOriginal.CodigoLido = l.copy(16, 2);
        // Five reasons of two characters, in columns 214 to 223.
        for (std::size_t col = 214; col <= 222; col += 2) {
          const std::string motivo(l.copy(col, 2));
          // Skips a blank pair without ending the loop, so a reason after a gap is still read; the
          // empty test covers a line that ends earlier.
          if (motivo == "  " || motivo.empty()) continue;
          t.MotivoRejeicaoComando.push_back(motivo);
          // Needs the occurrence type set above, because the same number has another text under
          // another type. One description is added per reason, which keeps the two lists in step.
          t.DescricaoMotivoRejeicaoComando.push_back(
              CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, core::trimBlanks(motivo)));
        }
      },
      .U = [&](const CnabLine& l, TZAZiTitulo& t) {
        // Only completes the title with amounts and dates; its identity comes from segment T.
        LerValoresRetorno(l, t, kValoresSegmentoU);
        t.DataOcorrencia = l.data(138, 8, "data da ocorrência");
        t.DataCredito = l.data(146, 8, "data do crédito");
      },
      .outro = [&](const CnabLine& l, char segmento, TZAZiTitulo* atual) {
        // Ignores other letters, and also a Y segment that arrives before any title.
        if (segmento != 'Y' || !atual) return;
        // A PIX charge names its location and its transaction identifier; one
        // without the other is a title that cannot be read.
        const std::string url = core::trimBlanks(std::string(l.copy(82, 77)));
        const std::string txId = core::trimBlanks(std::string(l.copy(159, 35)));
        // No location means no PIX charge, so the title is kept as it is.
        if (url.empty()) return;
        if (txId.empty()) l.recusar(159, 193, "TXID do PIX", "URL e TXID é obrigatório!");
        atual->QrCode.PIXQRCodeRuzavezo(url, txId, *atual);
      }});
}

// Differs from the CNAB 240 reader in that reading errors go to the caller as they were raised,
// without the added message.
void TZAZiBanrisul::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  if (toIntOr(header.copy(77, 3), -1) != fpNumero)
    throw EZAZiBoleto("\"" + boleto.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
                      core::upperAscii(fpNome));
  // The nosso numero comes with its two digits while the file is read.
  const LarguraNossoNumero largura(*this, 10);
  const std::string nome(header.field(47, 30));
  std::string agencia(header.field(27, 4)), conta(header.field(31, 9));
  // Agency and account fill 13 columns from 27. Twelve digits mean a three-digit agency with the
  // account moved one column left: "123123456789" would read as agency 1231, and is split instead
  // into 123, filled to "0123", and account 123456789.
  if (digitsOnly(agencia).size() + digitsOnly(conta).size() == 12) {
    agencia = zeroFillCut(core::trimBlanks(std::string(header.copy(27, 3))), 4);
    conta = header.field(30, 9);
  }
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(386, 9, "número do arquivo"));
  boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  // The file supplies only name, agency and account; the other beneficiary data is cleared so that
  // nothing from an earlier beneficiary remains beside them.
  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nome;
    cedente.setAgencia(agencia);
    cedente.setConta(conta);
    cedente.setCNPJCPF("");
    cedente.Convenio.clear();
    cedente.AgenciaDigito.clear();
    cedente.ContaDigito.clear();
  } else if (agencia != digitsOnly(cedente.Agencia()) || conta != digitsOnly(cedente.CodigoCedente)) {
    // The account in the file is compared with the digits of CodigoCedente, not with Conta,
    // because the header carries the beneficiary code in that place.
    throw EZAZiBoleto("Agência\\Conta do arquivo inválido");
  }

  LerDetalhes400(aRetorno, {
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        // Ten digits, the number and its two key digits, which is why the width was raised above;
        // the CNAB 240 reader stores eight.
        t.setNossoNumero(l.digitos(63, 10, "nosso número"));
        t.SeuNumero = l.copy(38, 25);
        t.NumeroDocumento = l.copy(117, 10);
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        // Interest is held as a floating-point number, unlike the neighbouring amounts, so it
        // needs the conversion.
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(280, 13, "outros créditos");
        // An empty due date leaves the one the title has; the credit date below follows the same
        // rule, while the occurrence date is assigned even when empty.
        if (!l.data(147, 6, "vencimento").isEmpty()) t.setVencimento(l.data(147, 6, "vencimento"));
        if (!l.data(296, 6, "data do crédito").isEmpty()) t.DataCredito = l.data(296, 6, "data do crédito");
        t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        const int ocorrencia = static_cast<int>(l.inteiro(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        // Only these three occurrences have reasons read from the line. Types 16 and 18 belong to
        // no group of kMotivos, so their descriptions come from outrosMotivos; 3 uses the
        // rejection texts.
        if (ocorrencia != 3 && ocorrencia != 16 && ocorrencia != 18) return;
        // Five pairs in columns 383 to 392, read with the same rule for blank ones as in CNAB 240.
        for (std::size_t col = 383; col <= 391; col += 2) {
          const std::string motivo(l.copy(col, 2));
          if (motivo == "  " || motivo.empty()) continue;
          t.MotivoRejeicaoComando.push_back(motivo);
          t.DescricaoMotivoRejeicaoComando.push_back(
              CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, core::trimBlanks(motivo)));
        }
      },
      .semUltimaLinha = true});
}

}  // namespace orvane::finance::bankslips

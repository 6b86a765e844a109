/*
 * Translates CIOT enumerations to text and back through constant tables private to this source. A
 * name table holds bare texts in enum order, so position is the only link between a value and its
 * text, while a code table pairs each INI code with its value. The public functions keep no state:
 * they hand their argument and the matching table to the shared lookup templates, arrayToStr and
 * arrayFromStr for names, toStr and fromStr for codes. A new enum value must be entered in each
 * table of its type, and in the name table at its own position.
 */
#include "dfe/ciot/codes/conversions.h"

#include "dfe/common/codelookup.h"

namespace orvane::dfe::ciot {

using lookup::arrayFromStr;
using lookup::arrayToStr;
using lookup::fromStr;
using lookup::Pair;
using lookup::toStr;

namespace {

// The order must be that of tpTipoConta: tcContaPoupanca is ordinal 2 and takes the third text,
// "ContaPoupanca". Swapping two entries still compiles but exchanges the texts of two values.
constexpr std::string_view kConta[] = {"Indefinido", "ContaCorrente", "ContaPoupanca", "ContaPagamentos"};
// Code and ordinal agree here, so tcContaPagamentos is "3" in this table and 3 from
// TpTipoContaToInt. Keep both in step when a type is added.
constexpr Pair<tpTipoConta> kContaIni[] = {{"0", tpTipoConta::tcIndefinido},
                                           {"1", tpTipoConta::tcContaCorrente},
                                           {"2", tpTipoConta::tcContaPoupanca},
                                           {"3", tpTipoConta::tcContaPagamentos}};

// The texts count from left to right across both lines: "Saco", which opens the second line, is
// entry 5 and belongs to teSaco.
constexpr std::string_view kEmbalagem[] = {"Indefinido", "Bigbag", "Pallet",   "Granel", "Container",
                                           "Saco",       "Caixa",  "Unitario", "Fardo",  "Tanque"};
using EM = tpTipoEmbalagem;
constexpr Pair<EM> kEmbalagemIni[] = {{"0", EM::teIndefinido}, {"1", EM::teBigbag},    {"2", EM::tePallet},
                                      {"3", EM::teGranel},     {"4", EM::teContainer}, {"5", EM::teSaco},
                                      {"6", EM::teCaixa},      {"7", EM::teUnitario},  {"8", EM::teFardo},
                                      {"9", EM::teTanque}};

// The underscore in "TAC_Agregado" is part of the text that is written, so changing it changes the
// output.
constexpr std::string_view kViagem[] = {"Indefinido", "Padrao", "TAC_Agregado", "Frota", "Fracionado"};
// All five values are paired here, Fracionado with "4".
constexpr Pair<TpTipoViagem> kViagemIni[] = {{"0", TpTipoViagem::Indefinido},
                                             {"1", TpTipoViagem::Padrao},
                                             {"2", TpTipoViagem::TAC_Agregado},
                                             {"3", TpTipoViagem::Frota},
                                             {"4", TpTipoViagem::Fracionado}};

// There is no undefined member in this enumeration: position 0 is already a real payment type.
constexpr std::string_view kPagamento[] = {"TransferenciaBancaria", "eFRETE", "Parceiro", "Outros",
                                           "DepositoAgendado"};
using PG = TpTipoPagamento;
// The codes start at "1", one above the ordinal: Outros is ordinal 3 but code "4". Printing the
// ordinal instead of using this table would give the code of the neighbouring value, and "0"
// stands for no entry.
constexpr Pair<PG> kPagamentoIni[] = {{"1", PG::TransferenciaBancaria},
                                      {"2", PG::eFRETE},
                                      {"3", PG::Parceiro},
                                      {"4", PG::Outros},
                                      {"5", PG::DepositoAgendado}};

constexpr std::string_view kUnidade[] = {"Indefinido", "Tonelada", "Kg"};
using UM = TpUnidadeDeMedidaDaMercadoria;
constexpr Pair<UM> kUnidadeIni[] = {{"0", UM::umIndefinido}, {"1", UM::umTonelada}, {"2", UM::umKg}};

// Close to the texts of kDiferenca but not the same: the middle one here is
// "QuebraSomenteUltrapassado", there "SomenteUltrapassado". The two tables cannot be merged.
constexpr std::string_view kCalculo[] = {"SemQuebra", "QuebraSomenteUltrapassado", "QuebraIntegral"};
using TC = TpViagemTipoDeCalculo;
// Codes run from "1" to "3" over ordinals 0 to 2, so QuebraIntegral is ordinal 2 and code "3".
constexpr Pair<TC> kCalculoIni[] = {
    {"1", TC::SemQuebra}, {"2", TC::QuebraSomenteUltrapassado}, {"3", TC::QuebraIntegral}};

// "Absoluto" belongs to tpValorAbsoluto, so a text cannot be derived from the enum name by cutting
// its prefix.
constexpr std::string_view kProporcao[] = {"Nenhum", "Porcentagem", "Absoluto"};
using PR = TpTipoProporcao;
constexpr Pair<PR> kProporcaoIni[] = {{"0", PR::tpNenhum}, {"1", PR::tpPorcentagem}, {"2", PR::tpValorAbsoluto}};

constexpr std::string_view kDiferenca[] = {"SemDiferenca", "SomenteUltrapassado", "Integral"};
using DF = TpDiferencaFrete;
// Shifted by one like kCalculoIni: Integral is ordinal 2 and code "3".
constexpr Pair<DF> kDiferencaIni[] = {{"1", DF::SemDiferenca}, {"2", DF::SomenteUltrapassado}, {"3", DF::Integral}};

constexpr std::string_view kBase[] = {"QuantidadeDesembarque", "QuantidadeMenor"};
using BC = TpDiferencaFreteBaseCalculo;
// Two real cases and no undefined one: QuantidadeMenor is ordinal 1 and code "2".
constexpr Pair<BC> kBaseIni[] = {{"1", BC::QuantidadeDesembarque}, {"2", BC::QuantidadeMenor}};

constexpr std::string_view kCategoria[] = {"Adiantamento", "Estadia", "Quitacao", "SemCategoria", "Frota"};
using CP = TpTipoCategoriaPagamento;
// tcpSemCategoria has a code of its own, "4". A value-initialised variable of this type is
// therefore tcpAdiantamento, ordinal 0, and not "without category".
constexpr Pair<CP> kCategoriaIni[] = {{"1", CP::tcpAdiantamento},
                                      {"2", CP::tcpEstadia},
                                      {"3", CP::tcpQuitacao},
                                      {"4", CP::tcpSemCategoria},
                                      {"5", CP::tcpFrota}};

constexpr std::string_view kEntrega[] = {"", "RedeCredenciada", "Cliente"};
using ED = TpEntregaDocumentacao;
constexpr Pair<ED> kEntregaIni[] = {{"0", ED::edNenhum}, {"1", ED::edRedeCredenciada}, {"2", ED::edCliente}};

// This table is searched in both directions, by TpTipoRodadoToStr and StrToTpTipoRodado, so its
// texts must stay distinct or a read would be ambiguous.
constexpr std::string_view kRodado[] = {"NaoAplicavel", "Truck", "Toco", "Cavalo"};
using TR = TpTipoRodado;
constexpr Pair<TR> kRodadoIni[] = {
    {"0", TR::trNaoAplicavel}, {"1", TR::trTruck}, {"2", TR::trToco}, {"3", TR::trCavalo}};

// Also read in both directions: the spelling "Granelera" is what is written and what is looked up
// on reading.
constexpr std::string_view kCarroceria[] = {"NaoAplicavel",   "Aberta",        "FechadaOuBau",
                                            "Granelera",      "PortaContainer", "Sider"};
using CA = TpTipoCarroceria;
constexpr Pair<CA> kCarroceriaIni[] = {{"0", CA::tcNaoAplicavel}, {"1", CA::tcAberta},
                                       {"2", CA::tcFechadaOuBau}, {"3", CA::tcGranelera},
                                       {"4", CA::tcPortaContainer}, {"5", CA::tcSider}};

constexpr std::string_view kPessoa[] = {"Indefinido", "Fisica", "Juridica"};
using PE = tpTipoPessoa;
constexpr Pair<PE> kPessoaIni[] = {{"0", PE::tpIndefinido}, {"1", PE::tpFisica}, {"2", PE::tpJuridica}};

// Used for reading only: "ETC" at position 1 becomes tpETC. The type has no INI codes here.
constexpr std::string_view kProprietario[] = {"TAC", "ETC", "CTC"};
// Used for reading only, by StrToTpEstadoCIOT: "Cancelado" at position 2 becomes ecCancelado.
constexpr std::string_view kEstado[] = {"EmViagem", "Encerrado", "Cancelado"};

// The message text of a cargo type is its number, so tpPerigosaGranelSolido, ordinal 7, is "7".
// The entries must stay in ascending order without gaps for that to hold.
constexpr std::string_view kCarga[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
using CG = tpTipoCarga;
// Gives the same digits as kCarga for each value; a new cargo type has to be entered in both
// tables with the same number.
constexpr Pair<CG> kCargaIni[] = {{"0", CG::tpNaoAplicavel},
                                  {"1", CG::tpGranelsolido},
                                  {"2", CG::tpGranelLiquido},
                                  {"3", CG::tpFrigorificada},
                                  {"4", CG::tpConteinerizada},
                                  {"5", CG::tpCargaGeral},
                                  {"6", CG::tpNeogranel},
                                  {"7", CG::tpPerigosaGranelSolido},
                                  {"8", CG::tpPerigosaGranelLiquido},
                                  {"9", CG::tpPerigosaCargaFrigorificada},
                                  {"10", CG::tpPerigosaConteinerizada},
                                  {"11", CG::tpPerigosaCargaGeral},
                                  {"12", CG::tpGranelPressurizada}};

// Fourteen numbers for fourteen document types, with the text equal to the ordinal: tdpOrdemColeta
// is "11".
constexpr std::string_view kDocPamcard[] = {"0", "1", "2",  "3",  "4",  "5",  "6",
                                            "7", "8", "9", "10", "11", "12", "13"};

// The order must follow TpOperacao. The texts also end up in the message Enviar gives for an
// operation that is not available.
constexpr std::string_view kOperacao[] = {
    "Login", "Logout", "GravarProprietario", "GravarVeiculo", "GravarMotorista", "Adicionar", "AdicionarViagem",
    "AdicionarPagamento", "ObterCodigoIOT", "ObterPdf", "Retificar", "Cancelar", "CancelarPagamento", "Encerrar",
    "ConsultarTipoCarga", "AlterarDataLiberacaoPagamento", "RegistrarQtdeMercadoriaDesembarque",
    "RegistrarPagamentoQuitacao", "IncluirRota", "Roteirizar", "IncluirCartaoPortador", "ConsultaViagem",
    "ConsultaParcela", "ConsultarCartao", "ConsultarConta", "ConsultarFavorecido", "ConsultarFrota",
    "ConsultarRNTRC", "ConsultarTAG", "PagamentoPedagio"};
// Stops the build when a text is added or dropped without updating the count. It guards the number
// of entries, not their order, and it does not look at the enum. The bound 29 in IntToTpOperacao
// is the last index of these 30 entries.
static_assert(sizeof(kOperacao) / sizeof(kOperacao[0]) == 30);

// These are the first half of the keys in the service table: LerServicoDeParams appends the
// version, so "Pamcard" becomes "Pamcard_5.00". A text changed here must be changed in the tables
// too.
constexpr std::string_view kServico[] = {"eFreteLogon",      "eFreteProprietarios",
                                         "eFreteVeiculos",   "eFreteMotoristas",
                                         "eFreteOperacaoTransporte", "eFreteFaturamentoTransportadora",
                                         "Pamcard"};

}  // namespace

std::string TpTipoContaToStr(tpTipoConta v) { return arrayToStr(v, kConta); }
std::string TpTipoContaToIni(tpTipoConta v) { return toStr(v, kContaIni); }
// The result says nothing about failure by itself; ok has to be tested before the value is used.
tpTipoConta IniToTpTipoConta(bool& ok, std::string_view s) { return fromStr(ok, s, kContaIni); }
// A plain cast: the number is the position in the enum, so reordering tpTipoConta changes it.
int TpTipoContaToInt(tpTipoConta v) { return static_cast<int>(v); }

std::string TpTipoEmbalagemToStr(tpTipoEmbalagem v) { return arrayToStr(v, kEmbalagem); }
std::string TpTipoEmbalagemToIni(tpTipoEmbalagem v) { return toStr(v, kEmbalagemIni); }
tpTipoEmbalagem IniToTpTipoEmbalagem(bool& ok, std::string_view s) { return fromStr(ok, s, kEmbalagemIni); }

std::string TpTipoViagemToStr(TpTipoViagem v) { return arrayToStr(v, kViagem); }
std::string TpTipoViagemToIni(TpTipoViagem v) { return toStr(v, kViagemIni); }
TpTipoViagem IniToTpTipoViagem(bool& ok, std::string_view s) { return fromStr(ok, s, kViagemIni); }

std::string TpTipoPagamentoToStr(TpTipoPagamento v) { return arrayToStr(v, kPagamento); }
std::string TpTipoPagamentoToIni(TpTipoPagamento v) { return toStr(v, kPagamentoIni); }
// Testing ok matters more here than for types with an undefined member: the first value,
// TransferenciaBancaria, is a real payment type and cannot be told from a fallback.
TpTipoPagamento IniToTpTipoPagamento(bool& ok, std::string_view s) { return fromStr(ok, s, kPagamentoIni); }

std::string TpUnidadeDeMedidaDaMercadoriaToStr(TpUnidadeDeMedidaDaMercadoria v) { return arrayToStr(v, kUnidade); }
std::string TpUnidadeDeMedidaDaMercadoriaToIni(TpUnidadeDeMedidaDaMercadoria v) { return toStr(v, kUnidadeIni); }
TpUnidadeDeMedidaDaMercadoria IniToTpUnidadeDeMedidaDaMercadoria(bool& ok, std::string_view s) {
  return fromStr(ok, s, kUnidadeIni);
}

std::string TpViagemTipoDeCalculoToStr(TpViagemTipoDeCalculo v) { return arrayToStr(v, kCalculo); }
std::string TpViagemTipoDeCalculoToIni(TpViagemTipoDeCalculo v) { return toStr(v, kCalculoIni); }
TpViagemTipoDeCalculo IniToTpViagemTipoDeCalculo(bool& ok, std::string_view s) { return fromStr(ok, s, kCalculoIni); }

std::string TpTipoProporcaoToStr(TpTipoProporcao v) { return arrayToStr(v, kProporcao); }
std::string TpTipoProporcaoToIni(TpTipoProporcao v) { return toStr(v, kProporcaoIni); }
TpTipoProporcao IniToTpTipoProporcao(bool& ok, std::string_view s) { return fromStr(ok, s, kProporcaoIni); }

std::string TpDiferencaFreteToStr(TpDiferencaFrete v) { return arrayToStr(v, kDiferenca); }
std::string TpDiferencaFreteToIni(TpDiferencaFrete v) { return toStr(v, kDiferencaIni); }
TpDiferencaFrete IniToTpDiferencaFrete(bool& ok, std::string_view s) { return fromStr(ok, s, kDiferencaIni); }

std::string TpDiferencaFreteBaseCalculoToStr(TpDiferencaFreteBaseCalculo v) { return arrayToStr(v, kBase); }
std::string TpDiferencaFreteBaseCalculoToIni(TpDiferencaFreteBaseCalculo v) { return toStr(v, kBaseIni); }
TpDiferencaFreteBaseCalculo IniToTpDiferencaFreteBaseCalculo(bool& ok, std::string_view s) {
  return fromStr(ok, s, kBaseIni);
}

std::string TpTipoCategoriaPagamentoToStr(TpTipoCategoriaPagamento v) { return arrayToStr(v, kCategoria); }
std::string TpTipoCategoriaPagamentoToIni(TpTipoCategoriaPagamento v) { return toStr(v, kCategoriaIni); }
TpTipoCategoriaPagamento IniToTpTipoCategoriaPagamento(bool& ok, std::string_view s) {
  return fromStr(ok, s, kCategoriaIni);
}

std::string TpEntregaDocumentacaoToStr(TpEntregaDocumentacao v) { return arrayToStr(v, kEntrega); }
std::string TpEntregaDocumentacaoToIni(TpEntregaDocumentacao v) { return toStr(v, kEntregaIni); }
TpEntregaDocumentacao IniToTpEntregaDocumentacao(bool& ok, std::string_view s) { return fromStr(ok, s, kEntregaIni); }

std::string TpTipoRodadoToStr(TpTipoRodado v) { return arrayToStr(v, kRodado); }
// The target type is given explicitly because it cannot be deduced from the text or the table. The
// last argument is the type name for the error message.
TpTipoRodado StrToTpTipoRodado(std::string_view s) { return arrayFromStr<TpTipoRodado>(s, kRodado, "TpTipoRodado"); }
std::string TpTipoRodadoToIni(TpTipoRodado v) { return toStr(v, kRodadoIni); }
TpTipoRodado IniToTpTipoRodado(bool& ok, std::string_view s) { return fromStr(ok, s, kRodadoIni); }

std::string TpTipoCarroceriaToStr(TpTipoCarroceria v) { return arrayToStr(v, kCarroceria); }
TpTipoCarroceria StrToTpTipoCarroceria(std::string_view s) {
  return arrayFromStr<TpTipoCarroceria>(s, kCarroceria, "TpTipoCarroceria");
}
std::string TpTipoCarroceriaToIni(TpTipoCarroceria v) { return toStr(v, kCarroceriaIni); }
TpTipoCarroceria IniToTpTipoCarroceria(bool& ok, std::string_view s) { return fromStr(ok, s, kCarroceriaIni); }

std::string TpTipoPessoaToStr(tpTipoPessoa v) { return arrayToStr(v, kPessoa); }
tpTipoPessoa StrToTpTipoPessoa(std::string_view s) { return arrayFromStr<tpTipoPessoa>(s, kPessoa, "tpTipoPessoa"); }
std::string TpTipoPessoaToIni(tpTipoPessoa v) { return toStr(v, kPessoaIni); }
tpTipoPessoa IniToTpTipoPessoa(bool& ok, std::string_view s) { return fromStr(ok, s, kPessoaIni); }

TpTipoProprietario StrToTpTipoProprietario(std::string_view s) {
  return arrayFromStr<TpTipoProprietario>(s, kProprietario, "TpTipoProprietario");
}
// The name passed for the message is "TpEstadoCIOT" with a capital T, unlike the enum itself; code
// that compares messages has to expect that spelling.
tpEstadoCIOT StrToTpEstadoCIOT(std::string_view s) { return arrayFromStr<tpEstadoCIOT>(s, kEstado, "TpEstadoCIOT"); }

std::string TpTipoCargaToStr(tpTipoCarga v) { return arrayToStr(v, kCarga); }
tpTipoCarga StrToTpTipoCarga(std::string_view s) { return arrayFromStr<tpTipoCarga>(s, kCarga, "tpTipoCarga"); }
std::string TpTipoCargaToIni(tpTipoCarga v) { return toStr(v, kCargaIni); }
tpTipoCarga IniToTpTipoCarga(bool& ok, std::string_view s) { return fromStr(ok, s, kCargaIni); }

// Conversion goes one way only; there is no reader for this type here.
std::string TpTipoDocumentoPamcardToStr(tpTipoDocumentoPamcard v) { return arrayToStr(v, kDocPamcard); }

int TpOperacaoToInt(TpOperacao v) { return static_cast<int>(v); }
TpOperacao IntToTpOperacao(int n) {
  // The cast below would accept any int, so this check is what keeps out numbers that have no
  // operation: 29 gives opPagamentoPedagio, 30 and -1 throw. The bound must grow together with
  // TpOperacao and kOperacao.
  if (n < 0 || n > 29) throw EZAZiException("Valor inteiro inválido para TpOperacao: " + std::to_string(n));
  return static_cast<TpOperacao>(n);
}
std::string TpOperacaoToStr(TpOperacao v) { return arrayToStr(v, kOperacao); }

std::string LayOutCIOTToServico(TLayOutCIOT v) { return arrayToStr(v, kServico); }
// The argument is ignored since ve500 is the only version. With two decimals this number becomes
// the "5.00" that ends each service key.
double VersaoCIOTToDbl(TVersaoCIOT) { return 5.00; }
int VersaoCIOTToInt(TVersaoCIOT) { return 5; }

}  // namespace orvane::dfe::ciot

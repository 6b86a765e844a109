/*
 * Translates between the enums of the CT-e and the codes, names and versions written in its XML,
 * in both directions. Each list is a constant table, and the public functions are thin lookups
 * over them, most generated in pairs by one macro. Readers generated that way report through ok
 * whether the text was known, so callers should test it before using the value. A few functions
 * further down choose by switch instead, linking a layout to its schema and a schema to its name.
 * Nothing here keeps state, apart from RegistrarCTe, which hands the event reader to the common
 * code.
 */
#include "dfe/cte/codes/conversions.h"

#include <cmath>

#include "dfe/common/codelookup.h"

namespace orvane::dfe::cte {

using lookup::Pair;
using lookup::fromStr;
using lookup::toStr;

namespace {

// This table and the next two hold codes without enum values, so position is the link: the order
// must follow the enum, and a new member needs its code at the same place.
constexpr std::string_view kModeloNF[] = {"01", "04"};
// The empty first code stands for the enum's first member, which is written as no text; "1"
// belongs to the second member.
constexpr std::string_view kClassDuto[] = {"", "1", "2", "3"};
constexpr std::string_view kContratacao[] = {"", "1", "2", "3"};

using FP = TpcteFormaPagamento;
// From here on each pair names its enum value, so neither the order of the rows nor the numbering
// of the enum matters.
constexpr Pair<FP> kFormaPagamento[] = {{"0", FP::fpPago}, {"1", FP::fpAPagar}, {"2", FP::fpOutros}};
using TC = TpcteTipoCTe;
constexpr Pair<TC> kTipoCTe[] = {{"0", TC::tcNormal},  {"1", TC::tcComplemento}, {"2", TC::tcAnulacao},
                                 {"3", TC::tcSubstituto}, {"4", TC::tcGTVe},   {"5", TC::tcCTeSimp},
                                 {"6", TC::tcSubstCTeSimpl}};
using TS = TpcteTipoServico;
// There is no code "5": tsMultimodal is "4" and tsTranspPessoas "6". The code therefore cannot be
// worked out from a position.
constexpr Pair<TS> kTipoServico[] = {{"0", TS::tsNormal},        {"1", TS::tsSubcontratacao}, {"2", TS::tsRedespacho},
                                     {"3", TS::tsIntermediario}, {"4", TS::tsMultimodal},     {"6", TS::tsTranspPessoas},
                                     {"7", TS::tsTranspValores}, {"8", TS::tsExcessoBagagem}, {"9", TS::tsGTV}};
// Here "0" means yes and "1" no, the reverse of kLotacao below; the two cannot share a yes/no
// table.
constexpr Pair<TpcteRetira> kRetira[] = {{"0", TpcteRetira::rtSim}, {"1", TpcteRetira::rtNao}};
using TM = TpcteTomador;
constexpr Pair<TM> kTomador[] = {{"0", TM::tmRemetente},    {"1", TM::tmExpedidor}, {"2", TM::tmRecebedor},
                                 {"3", TM::tmDestinatario}, {"4", TM::tmOutros}};
constexpr Pair<TpcteLotacao> kLotacao[] = {{"0", TpcteLotacao::ltNao}, {"1", TpcteLotacao::ltSim}};
using DR = TpcteDirecao;
// The codes are the initials of the Portuguese names, so west is "O" and east is "L".
constexpr Pair<DR> kDirecao[] = {{"N", DR::drNorte}, {"L", DR::drLeste}, {"S", DR::drSul}, {"O", DR::drOeste}};
using TT = TpcteTipoTrafego;
constexpr Pair<TT> kTrafego[] = {
    {"0", TT::ttProprio}, {"1", TT::ttMutuo}, {"2", TT::ttRodoferroviario}, {"3", TT::ttRodoviario}};
using TD = TpcteTipoDataPeriodo;
// "-1" is the entry for a period type that was not informed, kept apart from "0", which states
// that there is no date.
constexpr Pair<TD> kDataPeriodo[] = {{"0", TD::tdSemData},      {"1", TD::tdNaData},     {"2", TD::tdAteData},
                                     {"3", TD::tdApartirData},  {"4", TD::tdNoPeriodo},  {"-1", TD::tdNaoInformado}};
using TH = TpcteTipoHorarioIntervalo;
// Follows the same scheme as the date periods, with "-1" for not informed and "0" for no set time.
constexpr Pair<TH> kHorario[] = {{"0", TH::thSemHorario},     {"1", TH::thNoHorario},   {"2", TH::thAteHorario},
                                 {"3", TH::thApartirHorario}, {"4", TH::thNoIntervalo}, {"-1", TH::thNaoInformado}};
using DO = TpcteTipoDocumento;
// Codes are text and the leading zero belongs to them: the first one is "00", not "0".
constexpr Pair<DO> kTipoDocumento[] = {
    {"00", DO::tdDeclaracao}, {"10", DO::tdDutoviario}, {"59", DO::tdCFeSAT}, {"65", DO::tdNFCe}, {"99", DO::tdOutros}};
using DA = TpcteTipoDocumentoAnterior;
// The numbering runs from "00" to "13" and then jumps to "99" for other documents.
constexpr Pair<DA> kDocAnterior[] = {{"00", DA::daCTRC}, {"01", DA::daCTAC}, {"02", DA::daACT},  {"03", DA::daNF7},
                                     {"04", DA::daNF27}, {"05", DA::daCAN},  {"06", DA::daCTMC}, {"07", DA::daATRE},
                                     {"08", DA::daDTA},  {"09", DA::daCAI},  {"10", DA::daCCPI}, {"11", DA::daCA},
                                     {"12", DA::daTIF},  {"13", DA::daBL},   {"99", DA::daOutros}};
// One of the two lists here with letter codes: "P" for own and "T" for third party.
constexpr Pair<TpcteTipoPropriedade> kPropriedade[] = {{"P", TpcteTipoPropriedade::tpProprio},
                                                       {"T", TpcteTipoPropriedade::tpTerceiro}};
// Starts at "1"; the list has no "0".
constexpr Pair<TpcteTrafegoMutuo> kTrafegoMutuo[] = {{"1", TpcteTrafegoMutuo::tmOrigem},
                                                     {"2", TpcteTrafegoMutuo::tmDestino}};
constexpr Pair<TpcnindNegociavel> kNegociavel[] = {{"0", TpcnindNegociavel::inNaoNegociavel},
                                                   {"1", TpcnindNegociavel::inNegociavel}};
constexpr Pair<TpcteTipoVeiculo> kVeiculo[] = {{"0", TpcteTipoVeiculo::tvTracao}, {"1", TpcteTipoVeiculo::tvReboque}};
constexpr Pair<TEspecie> kEspecie[] = {{"1", TEspecie::teNumerario},
                                       {"2", TEspecie::teCheque},
                                       {"3", TEspecie::teMoeda},
                                       {"4", TEspecie::teOutros}};
using RS = TpcteRspSeg;
// Codes "0" to "3" match those of kTomador for sender, dispatcher, receiver and recipient, but "4"
// differs: here it is the CT-e issuer, there it is others.
constexpr Pair<RS> kRspSeg[] = {{"0", RS::rsRemetente},    {"1", RS::rsExpedidor},   {"2", RS::rsRecebedor},
                                {"3", RS::rsDestinatario}, {"4", RS::rsEmitenteCTe}, {"5", RS::rsTomadorServico}};
using IM = TpInfManu;
// The two-digit form of the handling information, used by the pair generated as TpInfManuCTeV3.
constexpr Pair<IM> kInfManuV3[] = {{"01", IM::imCEEAV}, {"02", IM::imAPCDEA}, {"03", IM::imSAC},   {"04", IM::imAPDENR},
                                   {"05", IM::imAPQI},  {"06", IM::imGSR},    {"07", IM::imNR},    {"08", IM::imAPCC},
                                   {"09", IM::imAAGA},  {"10", IM::imPI965},  {"11", IM::imPI966}, {"12", IM::imPI967},
                                   {"13", IM::imPI968}, {"14", IM::imPI969},  {"15", IM::imPI970}, {"99", IM::imOUTRO}};
// The same enum with one-digit codes. It has no rows for imPI965 to imPI970, so those values have
// a code only in the table above.
constexpr Pair<IM> kInfManuV2[] = {{"1", IM::imCEEAV}, {"2", IM::imAPCDEA}, {"3", IM::imSAC},  {"4", IM::imAPDENR},
                                   {"5", IM::imAPQI},  {"6", IM::imGSR},    {"7", IM::imNR},   {"8", IM::imAPCC},
                                   {"9", IM::imAAGA},  {"99", IM::imOUTRO}};
using UM = TpUniMed;
constexpr Pair<UM> kUniMed[] = {
    {"1", UM::umKG}, {"2", UM::umKGG}, {"3", UM::umLitros}, {"4", UM::umTI}, {"5", UM::umUnidades}};
using TF = TtpFretamento;
// The empty code stands for no charter type, so an absent text and tfNenhum correspond.
constexpr Pair<TF> kFretamento[] = {{"", TF::tfNenhum}, {"1", TF::tfEventual}, {"2", TF::tpContinuo}};
using CP = TtpComp;
constexpr Pair<CP> kComp[] = {{"1", CP::tcCustodia}, {"2", CP::tcEmbarque}, {"3", CP::tcTempodeespera},
                              {"4", CP::tcMalote},   {"5", CP::tcAdValorem}, {"6", CP::tcOutros}};
constexpr Pair<TtpNumerario> kNumerario[] = {{"1", TtpNumerario::tnNacional}, {"2", TtpNumerario::tnEstrangeiro}};
// The empty code pairs with crtNenhum, which lets a missing tax regime be told from the codes "1"
// to "4".
constexpr Pair<TCRT> kCRT[] = {{"", TCRT::crtNenhum},
                               {"1", TCRT::crtSimplesNacional},
                               {"2", TCRT::crtSimplesExcessoReceita},
                               {"3", TCRT::crtRegimeNormal},
                               {"4", TCRT::crtSimplesNacionalMEI}};
constexpr Pair<TtpMotivo> kMotivo[] = {{"1", TtpMotivo::tmNaoEncontrado},
                                       {"2", TtpMotivo::tmRecusa},
                                       {"3", TtpMotivo::tmInexistente},
                                       {"4", TtpMotivo::tmOutro}};
constexpr Pair<TtpPrest> kPrest[] = {{"1", TtpPrest::tpTotal}, {"2", TtpPrest::tpParcial}};
// The versions are matched as text with two decimals, "4.00" and not "4"; a number goes through
// DblToVersaoCTe instead.
constexpr Pair<TVersaoCTe> kVersao[] = {
    {"2.00", TVersaoCTe::ve200}, {"3.00", TVersaoCTe::ve300}, {"4.00", TVersaoCTe::ve400}};
// The simplified CT-e shares the model code 57; the code is read back only into the
// three models (the writer tells the simplified CT-e by its type).
constexpr Pair<TModeloCTe> kModeloToStr[] = {{"57", TModeloCTe::moCTe},
                                             {"64", TModeloCTe::moGTVe},
                                             {"67", TModeloCTe::moCTeOS},
                                             {"57", TModeloCTe::moCTeSimp}};
// Because of this table a simplified CT-e does not survive a round trip: moCTeSimp is written
// "57", and "57" is read as moCTe.
constexpr Pair<TModeloCTe> kModeloFromStr[] = {
    {"57", TModeloCTe::moCTe}, {"64", TModeloCTe::moGTVe}, {"67", TModeloCTe::moCTeOS}};
using L = TLayOutCTe;
// The texts are service names, and they do not always repeat the enum's name:
// "CTeConsultaProtocolo" is LayCTeConsulta and "RecepcaoEvento" is LayCTeEvento. The two URL
// layouts that LayOutCTeToSchema knows have no row here.
constexpr Pair<L> kLayout[] = {{"CTeRecepcao", L::LayCTeRecepcao},
                               {"CTeRetRecepcao", L::LayCTeRetRecepcao},
                               {"CTeCancelamento", L::LayCTeCancelamento},
                               {"CTeInutilizacao", L::LayCTeInutilizacao},
                               {"CTeConsultaProtocolo", L::LayCTeConsulta},
                               {"CTeStatusServico", L::LayCTeStatusServico},
                               {"CTeConsultaCadastro", L::LayCTeCadastro},
                               {"RecepcaoEvento", L::LayCTeEvento},
                               {"RecepcaoEventoAN", L::LayCTeEventoAN},
                               {"CTeDistribuicaoDFe", L::LayCTeDistDFeInt},
                               {"CTeRecepcaoOS", L::LayCTeRecepcaoOS},
                               {"CTeRecepcaoSinc", L::LayCTeRecepcaoSinc},
                               {"CTeRecepcaoGTVe", L::LayCTeRecepcaoGTVe},
                               {"CTeRecepcaoSimp", L::LayCTeRecepcaoSimp}};
using EV = TZAZiTipoEvento;
// Only the reading direction uses this table, through StrToTpEventoCTe. A new event type needs its
// row here before its code can be recognized. "-99999" is the entry of teNaoMapeado.
constexpr Pair<EV> kEventos[] = {{"-99999", EV::teNaoMapeado},
                                 {"110110", EV::teCCe},
                                 {"110111", EV::teCancelamento},
                                 {"110113", EV::teEPEC},
                                 {"110160", EV::teMultiModal},
                                 {"110170", EV::teGTV},
                                 {"110180", EV::teComprEntrega},
                                 {"110181", EV::teCancComprEntrega},
                                 {"610110", EV::tePrestDesacordo},
                                 {"310610", EV::teMDFeAutorizado2},
                                 {"310611", EV::teMDFeCancelado2},
                                 {"310620", EV::teRegistroPassagem},
                                 {"610111", EV::teCancPrestDesacordo},
                                 {"110190", EV::teInsucessoEntregaCTe},
                                 {"110191", EV::teCancInsucessoEntregaCTe},
                                 {"510630", EV::teRegistroPassagemMDFe},
                                 {"110300", EV::teVinculoPgto},
                                 {"110301", EV::teCancVinculoPgto}};

// Indexed by the numeric value of TSchemaCTe, so names must stand in the enum's order, with no
// gaps; one inserted in the wrong place shifts all that follow. Each begins with the three letters
// "sch", which SchemaCTeToStr cuts off.
constexpr std::string_view kSchemaNames[] = {
    "schErro", "schCTe", "schCTeOS", "schGTVe", "schcancCTe", "schInutCTe", "schEventoCTe", "schCTeSimp",
    "schconsReciCTe", "schconsSitCTe", "schconsStatServCTe", "schconsCad", "schcteModalAereo",
    "schcteModalAquaviario", "schcteModalDutoviario", "schcteModalFerroviario", "schcteModalRodoviario",
    "schcteMultiModal", "schevEPECCTe", "schevCancCTe", "schevRegMultimodal", "schevCCeCTe", "schdistDFeInt",
    "schcteModalRodoviarioOS", "schevPrestDesacordo", "schevGTV", "schevCECTe", "schevCancCECTe",
    "schevCancPrestDesacordo", "schevIECTe", "schevCancIECTe", "schevVincPgto", "schevCancVincPgto"};

}  // namespace

// Reads the table by position: the first enum member gives "01" and the second "04".
std::string ModeloNFCTeToStr(TpcteModeloNF v) { return lookup::arrayToStr(v, kModeloNF); }
// Unlike the generated readers, this one and the two like it below take no ok flag; they hand the
// enum's name to the lookup along with the table.
TpcteModeloNF StrToModeloNFCTe(std::string_view s) {
  return lookup::arrayFromStr<TpcteModeloNF>(s, kModeloNF, "TpcteModeloNF");
}
// The first member gives an empty text, so a caller that writes the result has to expect one.
std::string ClassDutoCTeToStr(TclassDuto v) { return lookup::arrayToStr(v, kClassDuto); }
TclassDuto StrToClassDutoCTe(std::string_view s) {
  return lookup::arrayFromStr<TclassDuto>(s, kClassDuto, "TclassDuto");
}
std::string TipoContratacaoCTeToStr(TtpContratacao v) { return lookup::arrayToStr(v, kContratacao); }
// The empty text is itself an entry of the table and reads as the first member.
TtpContratacao StrToTipoContratacaoCTe(std::string_view s) {
  return lookup::arrayFromStr<TtpContratacao>(s, kContratacao, "TtpContratacao");
}

// One line of the list below defines two functions. TipoCTe, for example, yields TipoCTeToStr,
// which gives "4" for tcGTVe, and StrToTipoCTe, which gives tcGTVe back for "4". Both use the same
// table, so writing and reading cannot drift apart.
#define ORVANE_CTE_LISTA(Nome, Enum, Tabela)                                              \
  std::string Nome##ToStr(Enum v) { return toStr(v, Tabela); }                           \
  Enum StrTo##Nome(bool& ok, std::string_view s) { return fromStr(ok, s, Tabela); }
// A new list needs a table of pairs, a line here and the two declarations in the header. The enum
// named in the line must be the one of the table. The macro is undefined after the last line so
// that it stays local.
ORVANE_CTE_LISTA(FormaPagamentoCTe, TpcteFormaPagamento, kFormaPagamento)
ORVANE_CTE_LISTA(TipoCTe, TpcteTipoCTe, kTipoCTe)
ORVANE_CTE_LISTA(TipoServicoCTe, TpcteTipoServico, kTipoServico)
ORVANE_CTE_LISTA(RetiraCTe, TpcteRetira, kRetira)
ORVANE_CTE_LISTA(TomadorCTe, TpcteTomador, kTomador)
ORVANE_CTE_LISTA(LotacaoCTe, TpcteLotacao, kLotacao)
ORVANE_CTE_LISTA(DirecaoCTe, TpcteDirecao, kDirecao)
ORVANE_CTE_LISTA(TipoTrafegoCTe, TpcteTipoTrafego, kTrafego)
ORVANE_CTE_LISTA(TipoDataPeriodoCTe, TpcteTipoDataPeriodo, kDataPeriodo)
ORVANE_CTE_LISTA(TipoHorarioIntervaloCTe, TpcteTipoHorarioIntervalo, kHorario)
ORVANE_CTE_LISTA(TipoDocumentoCTe, TpcteTipoDocumento, kTipoDocumento)
ORVANE_CTE_LISTA(TipoDocumentoAnteriorCTe, TpcteTipoDocumentoAnterior, kDocAnterior)
ORVANE_CTE_LISTA(TipoPropriedadeCTe, TpcteTipoPropriedade, kPropriedade)
ORVANE_CTE_LISTA(TrafegoMutuoCTe, TpcteTrafegoMutuo, kTrafegoMutuo)
ORVANE_CTE_LISTA(IndNegociavelCTe, TpcnindNegociavel, kNegociavel)
ORVANE_CTE_LISTA(TipoVeiculoCTe, TpcteTipoVeiculo, kVeiculo)
ORVANE_CTE_LISTA(EspecieCTe, TEspecie, kEspecie)
ORVANE_CTE_LISTA(RspSegCTe, TpcteRspSeg, kRspSeg)
ORVANE_CTE_LISTA(TpInfManuCTeV3, TpInfManu, kInfManuV3)
ORVANE_CTE_LISTA(UniMedCTe, TpUniMed, kUniMed)
ORVANE_CTE_LISTA(TipoFretamentoCTe, TtpFretamento, kFretamento)
ORVANE_CTE_LISTA(TipoCompCTe, TtpComp, kComp)
ORVANE_CTE_LISTA(TipoNumerarioCTe, TtpNumerario, kNumerario)
ORVANE_CTE_LISTA(CRTCTe, TCRT, kCRT)
ORVANE_CTE_LISTA(TipoMotivoCTe, TtpMotivo, kMotivo)
ORVANE_CTE_LISTA(TipoPrestCTe, TtpPrest, kPrest)
ORVANE_CTE_LISTA(VersaoCTe, TVersaoCTe, kVersao)
#undef ORVANE_CTE_LISTA

std::string ModeloCTeToStr(TModeloCTe v) { return toStr(v, kModeloToStr); }
// Reads from its own table of three models, so the result is never moCTeSimp; that model has to be
// told by the type of the CT-e.
TModeloCTe StrToModeloCTe(bool& ok, std::string_view s) { return fromStr(ok, s, kModeloFromStr); }

// Writes the one-digit codes: imCEEAV is "1" here and "01" through TpInfManuCTeV3ToStr. There is
// no matching reader for this form.
std::string TpInfManuCTeToStr(TpInfManu v) { return toStr(v, kInfManuV2); }

// The final return is reached only by a value outside the enum; 0 is no valid version, so it
// cannot be mistaken for one.
double VersaoCTeToDbl(TVersaoCTe v) {
  switch (v) {
    case TVersaoCTe::ve200: return 2.00;
    case TVersaoCTe::ve300: return 3.00;
    case TVersaoCTe::ve400: return 4.00;
  }
  return 0;
}

// The exact comparison is sound because 2, 3 and 4 have exact binary forms. Anything else, such as
// 3.1, sets ok to false and returns ve200 merely as a filler, so the result has no meaning without
// ok.
TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
  ok = true;
  if (d == 2.00) return TVersaoCTe::ve200;
  if (d == 3.00) return TVersaoCTe::ve300;
  if (d == 4.00) return TVersaoCTe::ve400;
  ok = false;
  return TVersaoCTe::ve200;
}

// The modal part takes the version of the CT-e itself, whichever the mode of transport: version
// 4.00 gives "4.00" for road and air alike. The modes are listed one by one without a default, so
// a compiler that warns about unhandled enum values can point out a new one.
std::string VersaoModalCTe(TVersaoCTe versao, TModal modal) {
  switch (modal) {
    case TModal::mdRodoviario:
    case TModal::mdAereo:
    case TModal::mdAquaviario:
    case TModal::mdFerroviario:
    case TModal::mdDutoviario:
    case TModal::mdMultimodal: return VersaoCTeToStr(versao);
  }
  return {};
}

// Separates the models that share a code: moCTeSimp gives "CTeSimp" here although its code is
// "57", like that of moCTe. A model without its own case is named "CTe".
std::string ModeloCTeToNome(TModeloCTe v) {
  switch (v) {
    case TModeloCTe::moGTVe: return "GTVe";
    case TModeloCTe::moCTeOS: return "CTeOS";
    case TModeloCTe::moCTeSimp: return "CTeSimp";
    default: return "CTe";
  }
}

// The two URL layouts have no pair in the table, so they have no service name to return.
std::string LayOutCTeToServico(TLayOutCTe v) { return toStr(v, kLayout); }
// Reads the same table backwards; the names in it are all different, so each one leads to a single
// layout.
TLayOutCTe ServicoToLayOutCTe(bool& ok, std::string_view s) { return fromStr(ok, s, kLayout); }

// Several layouts can share one schema, so the way back is not unique: schCTe serves both
// reception layouts and schEventoCTe both event layouts.
TSchemaCTe LayOutCTeToSchema(TLayOutCTe v) {
  using S = TSchemaCTe;
  switch (v) {
    case L::LayCTeRecepcao:
    case L::LayCTeRecepcaoSinc: return S::schCTe;
    case L::LayCTeRetRecepcao: return S::schconsReciCTe;
    case L::LayCTeCancelamento: return S::schcancCTe;
    case L::LayCTeInutilizacao: return S::schInutCTe;
    case L::LayCTeConsulta: return S::schconsSitCTe;
    case L::LayCTeStatusServico: return S::schconsStatServCTe;
    case L::LayCTeCadastro: return S::schconsCad;
    case L::LayCTeEvento:
    case L::LayCTeEventoAN: return S::schEventoCTe;
    case L::LayCTeDistDFeInt: return S::schdistDFeInt;
    case L::LayCTeRecepcaoOS: return S::schCTeOS;
    case L::LayCTeRecepcaoGTVe: return S::schGTVe;
    case L::LayCTeRecepcaoSimp: return S::schCTeSimp;
    // These two layouts are addresses for consultation, not messages, so they have no schema and
    // give schErro.
    case L::LayCTeURLQRCode:
    case L::LayURLConsultaCTe: return S::schErro;
  }
  // Catches a number outside the enum, as the switch has no default; the result is the same
  // schErro, which callers can test for.
  return S::schErro;
}

// Usually follows LayOutCTeToSchema: LayCTeStatusServico leads to schconsStatServCTe, and from
// there to "consStatServCTe".
std::string SchemaCTeToStr(TSchemaCTe v) {
  auto i = static_cast<std::size_t>(v);
  // The cast to an unsigned type turns a negative number into a very large one, so this single
  // test covers both ends. An unknown schema gives an empty text.
  if (i >= std::size(kSchemaNames)) return {};
  // Skips the "sch" prefix. schErro is no exception and comes out as "Erro", so a caller has to
  // test the enum and not look for an empty name.
  return std::string(kSchemaNames[i].substr(3));
}

// Has the signature that RegistrarTipoDFe takes by pointer in RegistrarCTe; changing its
// parameters breaks that registration.
TZAZiTipoEvento StrToTpEventoCTe(bool& ok, std::string_view s) { return fromStr(ok, s, kEventos); }

// Has to be called explicitly; nothing in this code registers the reader on its own at start-up.
// The name "CTe" is the key under which it is handed over.
void RegistrarCTe() { RegistrarTipoDFe(&StrToTpEventoCTe, "CTe"); }

}  // namespace orvane::dfe::cte

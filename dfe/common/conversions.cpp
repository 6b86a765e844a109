/*
 * Converts the fiscal codes of electronic documents between text and enum values, largely through
 * constant tables. Two forms exist side by side: the array form takes the enum's ordinal as table
 * index and raises on unknown text, while the list form searches code and value pairs and reports
 * failure through ok. Array tables and their enums must therefore change together. Event codes
 * repeat between document families, so reading them goes through a mutex-guarded registry, which a
 * family has to join with RegistrarTipoDFe before StrToTpEventoDFe can find its parser.
 */
#include "dfe/common/conversions.h"

#include <mutex>

#include "dfe/common/codelookup.h"

namespace orvane::dfe {

using lookup::arrayFromStr;
using lookup::arrayToStr;
using lookup::fromStr;
using lookup::Pair;
using lookup::toStr;

// ---- generic lookups ----

int ProcurarEnumerado(bool& ok, std::string_view text, const std::vector<std::string>& codes, const std::vector<int>& values) {
  // Returns at the first match, so with a duplicate code the earlier entry wins, unlike
  // StrToEnumeradoVar, where the later one does. Codes {"A","a"} with values {1,2} give 1 here for
  // "a" and 2 there.
  ok = false;
  for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i)
    if (lookup::sameIgnoringCase(codes[i], text)) {
      ok = true;
      return values[i];
    }
  // Without a match the first value is only a placeholder, and 0 takes its place when the list is
  // empty, so the caller has to look at ok before using the result.
  return values.empty() ? 0 : values[0];
}

std::string TextoDoEnumerado(int value, const std::vector<std::string>& codes, const std::vector<int>& values) {
  return EnumeradoVarToStr(value, codes, values);
}

int StrToEnumeradoVar(bool& ok, std::string_view text, const std::vector<std::string>& codes, const std::vector<int>& values) {
  ok = false;
  int r = values.empty() ? 0 : values[0];
  // Runs to the end without leaving early, so the last matching entry decides. The shorter of the
  // two vectors bounds the search: with three codes and two values the third code is never
  // compared, and no index passes either end.
  for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i)
    if (lookup::sameIgnoringCase(codes[i], text)) {
      r = values[i];
      ok = true;
    }
  return r;
}

std::string EnumeradoVarToStr(int value, const std::vector<std::string>& codes, const std::vector<int>& values) {
  std::string r;
  // Keeps overwriting r, so when several codes share a value the last one is written: codes
  // {"1","01"} with values {5,5} give "01" for 5. An unlisted value gives an empty text, which
  // looks the same as a listed empty code.
  for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i)
    if (values[i] == value) r = codes[i];
  return r;
}

// ---- general codes ----

namespace {

using TI = TZAZiTipoImpressao;
// Array tables are indexed by the enum's ordinal in both directions, so their order has to follow
// the enum declaration. A code inserted in the middle shifts the later ones without a compile
// error. The list table next to it names the value in each row and does not depend on the enum's
// order, but its first row is the value returned for unknown text.
const std::string_view kTipoImpressao[] = {"0", "1", "2", "3", "4", "5"};
const Pair<TI> kTipoImpressaoL[] = {{"0", TI::tiSemGeracao}, {"1", TI::tiRetrato}, {"2", TI::tiPaisagem},
                                    {"3", TI::tiSimplificado}, {"4", TI::tiNFCe}, {"5", TI::tiMsgEletronica}};

using TE = TZAZiTipoEmissao;
// Codes start at "1" while ordinals start at 0: ordinal 3 is written "4", and "4" is read back as
// ordinal 3.
const std::string_view kTipoEmissao[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const Pair<TE> kTipoEmissaoL[] = {{"1", TE::teNormal}, {"2", TE::teContingencia}, {"3", TE::teSCAN},
                                  {"4", TE::teDPEC},   {"5", TE::teFSDA},         {"6", TE::teSVCAN},
                                  {"7", TE::teSVCRS},  {"8", TE::teSVCSP},        {"9", TE::teOffLine}};

using TA = TZAZiTipoAmbiente;
const std::string_view kTipoAmbiente[] = {"1", "2"};
// The first row is what StrTotpAmb returns for unreadable text, here taProducao with ok false. A
// caller that ignores ok would take bad input for the production environment.
const Pair<TA> kTipoAmbienteL[] = {{"1", TA::taProducao}, {"2", TA::taHomologacao}};

using TP = TZAZiProcessoEmissao;
const std::string_view kProcEmi[] = {"0", "1", "2", "3", "4"};
const Pair<TP> kProcEmiL[] = {{"0", TP::peAplicativoContribuinte}, {"1", TP::peAvulsaFisco},
                              {"2", TP::peAvulsaContribuinte}, {"3", TP::peContribuinteAplicativoFisco},
                              {"4", TP::peProvedorAssinaturaAutorizacao}};

const std::string_view kTipoNF[] = {"0", "1"};
const Pair<TTipoNFe> kTipoNFL[] = {{"0", TTipoNFe::tnEntrada}, {"1", TTipoNFe::tnSaida}};

// The order is not numeric: ordinal 0 is written "1" and ordinal 1 is written "0". Printing the
// enum's number instead of going through the table would give the opposite answer.
const std::string_view kIndicador[] = {"1", "0"};
const Pair<TIndicador> kIndicadorL[] = {{"1", TIndicador::tiSim}, {"0", TIndicador::tiNao}};

// The empty text is a code of its own here: StrToIndicadorEx("") gives ordinal 0 and the list form
// sets ok true, while the plain indicator above rejects the same input.
const std::string_view kIndicadorEx[] = {"", "1", "0"};
const Pair<TIndicadorEx> kIndicadorExL[] = {
    {"", TIndicadorEx::tieNenhum}, {"1", TIndicadorEx::tieSim}, {"0", TIndicadorEx::tieNao}};

const std::string_view kIndIEDest[] = {"1", "2", "9"};
const Pair<TindIEDest> kIndIEDestL[] = {
    {"1", TindIEDest::inContribuinte}, {"2", TindIEDest::inIsento}, {"9", TindIEDest::inNaoContribuinte}};

const std::string_view kIndIncentivo[] = {"1", "2"};
const Pair<TindIncentivo> kIndIncentivoL[] = {{"1", TindIncentivo::iiSim}, {"2", TindIncentivo::iiNao}};

using RT = TRegTribISSQN;
// Here "0" sits last, at ordinal 6, while the list below has it first, which makes RTISSNenhum the
// result for unreadable text. The two may differ in order because only this table depends on
// position.
const std::string_view kRegTrib[] = {"1", "2", "3", "4", "5", "6", "0"};
const Pair<RT> kRegTribL[] = {{"0", RT::RTISSNenhum},
                              {"1", RT::RTISSMicroempresaMunicipal},
                              {"2", RT::RTISSEstimativa},
                              {"3", RT::RTISSSociedadeProfissionais},
                              {"4", RT::RTISSCooperativa},
                              {"5", RT::RTISSMEI},
                              {"6", RT::RTISSMEEPP}};

const std::string_view kTpIntegra[] = {"", "1", "2"};
const Pair<TtpIntegra> kTpIntegraL[] = {
    {"", TtpIntegra::tiNaoInformado}, {"1", TtpIntegra::tiPagIntegrado}, {"2", TtpIntegra::tiPagNaoIntegrado}};

const std::string_view kIndAceitacao[] = {"0", "1"};

// Used for reading only. Unknown text returns snAutorizado with ok false, so the flag has to be
// checked before a document is treated as authorised.
const Pair<TSituacaoDFe> kSituacaoL[] = {{"1", TSituacaoDFe::snAutorizado},
                                         {"2", TSituacaoDFe::snDenegado},
                                         {"3", TSituacaoDFe::snCancelado},
                                         {"4", TSituacaoDFe::snEncerrado}};

// The leading zero is part of the code. Neither form trims or pads, so "1" does not match "01":
// the array form raises and the list form sets ok false.
const std::string_view kModal[] = {"01", "02", "03", "04", "05", "06"};
const Pair<TModal> kModalL[] = {{"01", TModal::mdRodoviario}, {"02", TModal::mdAereo},      {"03", TModal::mdAquaviario},
                                {"04", TModal::mdFerroviario}, {"05", TModal::mdDutoviario}, {"06", TModal::mdMultimodal}};

const std::string_view kRodado[] = {"00", "01", "02", "03", "04", "05", "06"};
const Pair<TTipoRodado> kRodadoL[] = {{"00", TTipoRodado::trNaoAplicavel}, {"01", TTipoRodado::trTruck},
                                      {"02", TTipoRodado::trToco},         {"03", TTipoRodado::trCavaloMecanico},
                                      {"04", TTipoRodado::trVAN},          {"05", TTipoRodado::trUtilitario},
                                      {"06", TTipoRodado::trOutros}};

const std::string_view kCarroceria[] = {"00", "01", "02", "03", "04", "05"};
const Pair<TTipoCarroceria> kCarroceriaL[] = {
    {"00", TTipoCarroceria::tcNaoAplicavel}, {"01", TTipoCarroceria::tcAberta},         {"02", TTipoCarroceria::tcFechada},
    {"03", TTipoCarroceria::tcGraneleira},   {"04", TTipoCarroceria::tcPortaContainer}, {"05", TTipoCarroceria::tcSider}};

const std::string_view kUnidTransp[] = {"1", "2", "3", "4", "5", "6", "7"};
const Pair<TUnidTransp> kUnidTranspL[] = {{"1", TUnidTransp::utRodoTracao}, {"2", TUnidTransp::utRodoReboque},
                                          {"3", TUnidTransp::utNavio},      {"4", TUnidTransp::utBalsa},
                                          {"5", TUnidTransp::utAeronave},   {"6", TUnidTransp::utVagao},
                                          {"7", TUnidTransp::utOutros}};

const std::string_view kUnidCarga[] = {"1", "2", "3", "4"};
const Pair<TUnidCarga> kUnidCargaL[] = {{"1", TUnidCarga::ucContainer},
                                        {"2", TUnidCarga::ucULD},
                                        {"3", TUnidCarga::ucPallet},
                                        {"4", TUnidCarga::ucOutros}};

const std::string_view kTpProp[] = {"0", "1", "2"};
const Pair<TtpProp> kTpPropL[] = {
    {"0", TtpProp::tpTACAgregado}, {"1", TtpProp::tpTACIndependente}, {"2", TtpProp::tpOutros}};

const std::string_view kUnidMed[] = {"00", "01", "02", "03", "04", "05"};
const Pair<TUnidMed> kUnidMedL[] = {{"00", TUnidMed::uM3},      {"01", TUnidMed::uKG},     {"02", TUnidMed::uTON},
                                    {"03", TUnidMed::uUNIDADE}, {"04", TUnidMed::uLITROS}, {"05", TUnidMed::uMMBTU}};

const std::string_view kNavegacao[] = {"0", "1"};
const Pair<TTipoNavegacao> kNavegacaoL[] = {{"0", TTipoNavegacao::tnInterior}, {"1", TTipoNavegacao::tnCabotagem}};

}  // namespace

std::string TipoImpressaoToStr(TI v) { return arrayToStr(v, kTipoImpressao); }
// Throws EZAZiException for text outside the table, such as "6", with the enum's name in the
// message. StrTotpImp below takes the same text, returns tiSemGeracao and sets ok false. Where a
// code in this section has both readers, they differ in this same way.
TI StrToTipoImpressao(std::string_view s) { return arrayFromStr<TI>(s, kTipoImpressao, "TZAZiTipoImpressao"); }
std::string tpImpToStr(TI v) { return toStr(v, kTipoImpressaoL); }
TI StrTotpImp(bool& ok, std::string_view s) { return fromStr(ok, s, kTipoImpressaoL); }

std::string TipoEmissaoToStr(TE v) { return arrayToStr(v, kTipoEmissao); }
TE StrToTipoEmissao(std::string_view s) { return arrayFromStr<TE>(s, kTipoEmissao, "TZAZiTipoEmissao"); }
std::string tpEmisToStr(TE v) { return toStr(v, kTipoEmissaoL); }
TE StrTotpEmis(bool& ok, std::string_view s) { return fromStr(ok, s, kTipoEmissaoL); }

std::string TipoAmbienteToStr(TA v) { return arrayToStr(v, kTipoAmbiente); }
TA StrToTipoAmbiente(std::string_view s) { return arrayFromStr<TA>(s, kTipoAmbiente, "TZAZiTipoAmbiente"); }
std::string tpAmbToStr(TA v) { return toStr(v, kTipoAmbienteL); }
TA StrTotpAmb(bool& ok, std::string_view s) { return fromStr(ok, s, kTipoAmbienteL); }

std::string ProcessoEmissaoToStr(TP v) { return arrayToStr(v, kProcEmi); }
TP StrToProcessoEmissao(std::string_view s) { return arrayFromStr<TP>(s, kProcEmi, "TZAZiProcessoEmissao"); }
std::string procEmiToStr(TP v) { return toStr(v, kProcEmiL); }
TP StrToprocEmi(bool& ok, std::string_view s) { return fromStr(ok, s, kProcEmiL); }

std::string TipoNFToStr(TTipoNFe v) { return arrayToStr(v, kTipoNF); }
std::string tpNFToStr(TTipoNFe v) { return toStr(v, kTipoNFL); }
TTipoNFe StrTotpNF(bool& ok, std::string_view s) { return fromStr(ok, s, kTipoNFL); }

std::string IndicadorToStr(TIndicador v) { return arrayToStr(v, kIndicador); }
TIndicador StrToIndicador(std::string_view s) { return arrayFromStr<TIndicador>(s, kIndicador, "TIndicador"); }
std::string IndicadorListaToStr(TIndicador v) { return toStr(v, kIndicadorL); }
TIndicador StrToIndicadorLista(bool& ok, std::string_view s) { return fromStr(ok, s, kIndicadorL); }

std::string IndicadorExToStr(TIndicadorEx v) { return arrayToStr(v, kIndicadorEx); }
TIndicadorEx StrToIndicadorEx(std::string_view s) { return arrayFromStr<TIndicadorEx>(s, kIndicadorEx, "TIndicadorEx"); }
std::string IndicadorExListaToStr(TIndicadorEx v) { return toStr(v, kIndicadorExL); }
TIndicadorEx StrToIndicadorExLista(bool& ok, std::string_view s) { return fromStr(ok, s, kIndicadorExL); }

std::string IndIEDestToStr(TindIEDest v) { return arrayToStr(v, kIndIEDest); }
TindIEDest StrToIndIEDest(std::string_view s) { return arrayFromStr<TindIEDest>(s, kIndIEDest, "TindIEDest"); }
std::string IndIEDestListaToStr(TindIEDest v) { return toStr(v, kIndIEDestL); }
TindIEDest StrToIndIEDestLista(bool& ok, std::string_view s) { return fromStr(ok, s, kIndIEDestL); }

std::string IndIncentivoToStr(TindIncentivo v) { return arrayToStr(v, kIndIncentivo); }
std::string IndIncentivoListaToStr(TindIncentivo v) { return toStr(v, kIndIncentivoL); }
TindIncentivo StrToindIncentivo(bool& ok, std::string_view s) { return fromStr(ok, s, kIndIncentivoL); }

std::string RegTribISSQNToStr(RT v) { return arrayToStr(v, kRegTrib); }
std::string cRegTribToStr(RT v) { return toStr(v, kRegTribL); }
RT StrTocRegTrib(bool& ok, std::string_view s) { return fromStr(ok, s, kRegTribL); }

std::string TipoIntegracaoToStr(TtpIntegra v) { return arrayToStr(v, kTpIntegra); }
std::string tpIntegraToStr(TtpIntegra v) { return toStr(v, kTpIntegraL); }
TtpIntegra StrTotpIntegra(bool& ok, std::string_view s) { return fromStr(ok, s, kTpIntegraL); }

std::string IndAceitacaoToStr(TIndAceitacao v) { return arrayToStr(v, kIndAceitacao); }
// Text other than "0" or "1", empty text included, raises; there is no ok flag to test, so a
// caller has to be ready for the exception.
TIndAceitacao StrToIndAceitacao(std::string_view s) {
  return arrayFromStr<TIndAceitacao>(s, kIndAceitacao, "TIndAceitacao");
}

TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kSituacaoL); }

std::string ModalToStr(TModal v) { return arrayToStr(v, kModal); }
TModal StrToModal(std::string_view s) { return arrayFromStr<TModal>(s, kModal, "TModal"); }
std::string ModalCodigoToStr(TModal v) { return toStr(v, kModalL); }
TModal StrToModalCodigo(bool& ok, std::string_view s) { return fromStr(ok, s, kModalL); }

std::string TipoRodadoToStr(TTipoRodado v) { return arrayToStr(v, kRodado); }
TTipoRodado StrToTipoRodado(std::string_view s) { return arrayFromStr<TTipoRodado>(s, kRodado, "TTipoRodado"); }
std::string tpRodToStr(TTipoRodado v) { return toStr(v, kRodadoL); }
TTipoRodado StrTotpRod(bool& ok, std::string_view s) { return fromStr(ok, s, kRodadoL); }

std::string TipoCarroceriaToStr(TTipoCarroceria v) { return arrayToStr(v, kCarroceria); }
TTipoCarroceria StrToTipoCarroceria(std::string_view s) {
  return arrayFromStr<TTipoCarroceria>(s, kCarroceria, "TTipoCarroceria");
}
std::string tpCarToStr(TTipoCarroceria v) { return toStr(v, kCarroceriaL); }
TTipoCarroceria StrTotpCar(bool& ok, std::string_view s) { return fromStr(ok, s, kCarroceriaL); }

std::string UnidTranspToStr(TUnidTransp v) { return arrayToStr(v, kUnidTransp); }
TUnidTransp StrToUnidTransp(std::string_view s) { return arrayFromStr<TUnidTransp>(s, kUnidTransp, "TUnidTransp"); }
std::string tpUnidTranspToStr(TUnidTransp v) { return toStr(v, kUnidTranspL); }
TUnidTransp StrTotpUnidTransp(bool& ok, std::string_view s) { return fromStr(ok, s, kUnidTranspL); }

std::string UnidCargaToStr(TUnidCarga v) { return arrayToStr(v, kUnidCarga); }
TUnidCarga StrToUnidCarga(std::string_view s) { return arrayFromStr<TUnidCarga>(s, kUnidCarga, "TUnidCarga"); }
std::string tpUnidCargaToStr(TUnidCarga v) { return toStr(v, kUnidCargaL); }
TUnidCarga StrTotpUnidCarga(bool& ok, std::string_view s) { return fromStr(ok, s, kUnidCargaL); }

std::string TipoProprietarioToStr(TtpProp v) { return arrayToStr(v, kTpProp); }
TtpProp StrToTipoProprietario(std::string_view s) { return arrayFromStr<TtpProp>(s, kTpProp, "TtpProp"); }
std::string tpPropToStr(TtpProp v) { return toStr(v, kTpPropL); }
TtpProp StrTotpProp(bool& ok, std::string_view s) { return fromStr(ok, s, kTpPropL); }

std::string UnidMedToStr(TUnidMed v) { return arrayToStr(v, kUnidMed); }
TUnidMed StrToUnidMed(std::string_view s) { return arrayFromStr<TUnidMed>(s, kUnidMed, "TUnidMed"); }
std::string cUnidToStr(TUnidMed v) { return toStr(v, kUnidMedL); }
TUnidMed StrTocUnid(bool& ok, std::string_view s) { return fromStr(ok, s, kUnidMedL); }

std::string TipoNavegacaoToStr(TTipoNavegacao v) { return arrayToStr(v, kNavegacao); }
TTipoNavegacao StrToTipoNavegacao(std::string_view s) {
  return arrayFromStr<TTipoNavegacao>(s, kNavegacao, "TTipoNavegacao");
}
std::string tpNavToStr(TTipoNavegacao v) { return toStr(v, kNavegacaoL); }
TTipoNavegacao StrTotpNav(bool& ok, std::string_view s) { return fromStr(ok, s, kNavegacaoL); }

// ---- tax situation codes ----

namespace {

using OM = TOrigemMercadoria;
// The empty code comes last, at ordinal 10, which keeps ordinals 0 to 9 equal to their digits. In
// the list form empty text gives oeVazio with ok true, while unknown text gives the first row,
// oeNacional, with ok false.
const std::string_view kOrigem[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
const Pair<OM> kOrigemL[] = {{"0", OM::oeNacional},
                             {"1", OM::oeEstrangeiraImportacaoDireta},
                             {"2", OM::oeEstrangeiraAdquiridaBrasil},
                             {"3", OM::oeNacionalConteudoImportacaoSuperior40},
                             {"4", OM::oeNacionalProcessosBasicos},
                             {"5", OM::oeNacionalConteudoImportacaoInferiorIgual40},
                             {"6", OM::oeEstrangeiraImportacaoDiretaSemSimilar},
                             {"7", OM::oeEstrangeiraAdquiridaBrasilSemSimilar},
                             {"8", OM::oeNacionalConteudoImportacaoSuperior70},
                             {"9", OM::oeReservadoParaUsoFuturo},
                             {"", OM::oeVazio}};

using CI = TCSTIcms;
// The codes as written out. They repeat, since several variants share one code: ordinals 14, 15
// and 18 are all written "90", and 17 is written "10" like ordinal 2. The table cannot serve for
// reading, because the first match would hide the later variants.
const std::string_view kCstWritten[] = {"",   "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70",
                                        "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53",
                                        "61", "01", "12", "13", "14", "21", "72", "73", "74", "20"};
// Reading twin of kCstWritten, with a distinct text per ordinal so that a variant can be told from
// the plain code: "90" gives ordinal 14, "91" ordinal 15 and "90part" ordinal 18. Written text
// therefore does not always read back as the same value; a caller that knows the variant has to
// pass its own text. Both tables and the descriptions hold 34 entries in one order, and a new
// value needs its place in all three.
const std::string_view kCstRead[] = {"",    "00", "10",     "20",     "30",    "40",    "41", "45", "50",
                                     "51",  "60", "70",     "80",     "81",    "90",    "91", "SN", "10part",
                                     "90part", "41rep", "60rep", "02", "15", "53",   "61", "01", "12",
                                     "13",  "14", "21",     "72",     "73",    "74",    "20part"};
// Indexed by ordinal like the two tables above, so an entry out of step would describe another
// code. From ordinal 25 on the text is the bare code: the value read from "20part" is described as
// just "20".
const std::string_view kCstDescricao[] = {
    "VAZIO",
    "00 - TRIBUTAÇÃO NORMAL DO ICMS",
    "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
    "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS",
    "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
    "40 - ICMS ISENÇÃO",
    "41 - ICMS NÃO TRIBUTADO",
    "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO",
    "50 - ICMS SUSPENSÃO",
    "51 - ICMS DIFERIDO",
    "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA",
    "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
    "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST",
    "81 - ICMS DEVIDO À OUTRA UF",
    "90 - ICMS OUTROS",
    "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE",
    "90 - SIMPLES NACIONAL",
    "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA",
    "90 - OUTROS - PARTILHA",
    "41 - NÃO TRIBUTADO - REPASSE",
    "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE",
    "02 - Tributação monofásica própria sobre combustíveis",
    "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis",
    "53 - Tributação monofásica sobre combustíveis com recolhimento diferido",
    "61 - Tributação monofásica sobre combustíveis cobrada anteriormente",
    "01",
    "12",
    "13",
    "14",
    "21",
    "72",
    "73",
    "74",
    "20"};
// The list form holds 26 values: the variants without an entry are left out.
const Pair<CI> kCstWrittenL[] = {
    {"", CI::cstVazio},   {"00", CI::cst00},     {"10", CI::cst10},     {"20", CI::cst20},  {"30", CI::cst30},
    {"40", CI::cst40},    {"41", CI::cst41},     {"45", CI::cst45},     {"50", CI::cst50},  {"51", CI::cst51},
    {"60", CI::cst60},    {"70", CI::cst70},     {"80", CI::cst80},     {"81", CI::cst81},  {"90", CI::cst90},
    {"90", CI::cstICMSOutraUF}, {"SN", CI::cstICMSSN}, {"10", CI::cstPart10}, {"90", CI::cstPart90},
    {"41", CI::cstRep41}, {"60", CI::cstRep60},  {"02", CI::cst02},     {"15", CI::cst15},  {"53", CI::cst53},
    {"61", CI::cst61},    {"20", CI::cstPart20}};
// Same texts as kCstRead, but matched without regard to case, so "10PART" is accepted here and
// raises in StrToCSTICMS. Values left out of the list differ too: "72" returns cstVazio with ok
// false here, while the array form reads it as ordinal 30.
const Pair<CI> kCstReadL[] = {
    {"", CI::cstVazio},        {"00", CI::cst00},          {"10", CI::cst10},         {"20", CI::cst20},
    {"30", CI::cst30},         {"40", CI::cst40},          {"41", CI::cst41},         {"45", CI::cst45},
    {"50", CI::cst50},         {"51", CI::cst51},          {"60", CI::cst60},         {"70", CI::cst70},
    {"80", CI::cst80},         {"81", CI::cst81},          {"90", CI::cst90},         {"91", CI::cstICMSOutraUF},
    {"SN", CI::cstICMSSN},     {"10part", CI::cstPart10},  {"90part", CI::cstPart90}, {"41rep", CI::cstRep41},
    {"60rep", CI::cstRep60},   {"02", CI::cst02},          {"15", CI::cst15},         {"53", CI::cst53},
    {"61", CI::cst61},         {"20part", CI::cstPart20}};

using CS = TCSOSNIcms;
const std::string_view kCsosn[] = {"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
const Pair<CS> kCsosnL[] = {{"", CS::csosnVazio},   {"101", CS::csosn101}, {"102", CS::csosn102}, {"103", CS::csosn103},
                            {"201", CS::csosn201}, {"202", CS::csosn202}, {"203", CS::csosn203}, {"300", CS::csosn300},
                            {"400", CS::csosn400}, {"500", CS::csosn500}, {"900", CS::csosn900}};

// One table for both PIS and COFINS, so TCSTPis and TCSTCofins must declare their values in this
// same order. The codes have gaps and the ordinals do not: "49" follows "09" at ordinal 9, and
// "99" is ordinal 32.
const std::string_view kPisCodes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                      "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                      "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};

// Reads an array table in the manner of the list form: the index of the matching code becomes the
// enum value, so "50" gives ordinal 10. Unknown text gives ordinal 0, the value written as "01",
// with ok false. The table holds no code twice, so running on after a match changes nothing.
template <class E>
E listFromArray(bool& ok, std::string_view s) {
  ok = false;
  E r = static_cast<E>(0);
  for (std::size_t i = 0; i < std::size(kPisCodes); ++i)
    if (lookup::sameIgnoringCase(kPisCodes[i], s)) {
      r = static_cast<E>(i);
      ok = true;
    }
  return r;
}

const std::string_view kCstIbsCbs[] = {"",    "000", "010", "011", "200", "220", "221", "222", "400", "410",
                                       "510", "515", "550", "620", "800", "810", "811", "820", "830"};
// With the empty entry at 0, the ordinal equals the code's number, here and in the two tables
// below: "07" is ordinal 7. Empty text is valid input and gives ordinal 0 instead of raising.
const std::string_view kCredPres[] = {"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"};
const std::string_view kEnteGov[] = {"", "1", "2", "3", "4", "5", "6"};
const std::string_view kOperGov[] = {"", "1", "2", "3", "4"};

}  // namespace

std::string OrigemToStr(OM v) { return arrayToStr(v, kOrigem); }
std::string origToStr(OM v) { return toStr(v, kOrigemL); }
OM StrToorig(bool& ok, std::string_view s) { return fromStr(ok, s, kOrigemL); }

std::string CSTICMSToStr(CI v) { return arrayToStr(v, kCstWritten); }
CI StrToCSTICMS(std::string_view s) { return arrayFromStr<CI>(s, kCstRead, "TCSTIcms"); }
// Values without a row, such as the one CSTICMSToStr writes as "72", come out empty here, the same
// text as for cstVazio.
std::string CSTICMSVarToStr(CI v) { return toStr(v, kCstWrittenL); }
CI StrToCSTICMSVar(bool& ok, std::string_view s) { return fromStr(ok, s, kCstReadL); }
std::string CSTICMSToDescricao(CI v) { return arrayToStr(v, kCstDescricao); }

std::string CSOSNToStr(CS v) { return arrayToStr(v, kCsosn); }
std::string CSOSNIcmsToStr(CS v) { return toStr(v, kCsosnL); }
CS StrToCSOSNIcms(bool& ok, std::string_view s) { return fromStr(ok, s, kCsosnL); }

// Several codes share one group: 103, 300 and 400 go to "102", and 203 goes to "202". The empty
// value, like a value without a case, gives an empty text, so the caller has to handle a result
// that names no group.
std::string CSOSNToGrupoICMSSN(CS v) {
  switch (v) {
    case CS::csosn101: return "101";
    case CS::csosn102:
    case CS::csosn103:
    case CS::csosn300:
    case CS::csosn400: return "102";
    case CS::csosn201: return "201";
    case CS::csosn202:
    case CS::csosn203: return "202";
    case CS::csosn500: return "500";
    case CS::csosn900: return "900";
    default: return "";
  }
}

std::string CSTPISToStr(TCSTPis v) { return arrayToStr(v, kPisCodes); }
std::string CSTPISListaToStr(TCSTPis v) { return arrayToStr(v, kPisCodes); }
TCSTPis StrToCSTPIS(bool& ok, std::string_view s) { return listFromArray<TCSTPis>(ok, s); }
std::string CSTCOFINSToStr(TCSTCofins v) { return arrayToStr(v, kPisCodes); }
std::string CSTCOFINSListaToStr(TCSTCofins v) { return arrayToStr(v, kPisCodes); }
TCSTCofins StrToCSTCOFINS(bool& ok, std::string_view s) { return listFromArray<TCSTCofins>(ok, s); }

std::string CSTIBSCBSToStr(TCSTIBSCBS v) { return arrayToStr(v, kCstIbsCbs); }
TCSTIBSCBS StrToCSTIBSCBS(std::string_view s) { return arrayFromStr<TCSTIBSCBS>(s, kCstIbsCbs, "TCSTIBSCBS"); }
std::string CredPresToStr(TcCredPres v) { return arrayToStr(v, kCredPres); }
TcCredPres StrToCredPres(std::string_view s) { return arrayFromStr<TcCredPres>(s, kCredPres, "TcCredPres"); }
std::string TipoEnteGovToStr(TtpEnteGov v) { return arrayToStr(v, kEnteGov); }
TtpEnteGov StrToTipoEnteGov(std::string_view s) { return arrayFromStr<TtpEnteGov>(s, kEnteGov, "TtpEnteGov"); }
std::string TipoOperGovToStr(TtpOperGov v) { return arrayToStr(v, kOperGov); }
TtpOperGov StrToTipoOperGov(std::string_view s) { return arrayFromStr<TtpOperGov>(s, kOperGov, "TtpOperGov"); }

// ---- event kinds ----

namespace {

// The row's position is the event's ordinal, so going from value to code is a plain index. The way
// back is not unique: "110112" stands both for Encerramento and for CancelamentoPorSubstituicao,
// and "110117" for ExcessoBagagem and an unnamed row. A code needs its document family to be
// understood, which is why StrToTpEventoDFe takes one.
struct EventRow {
  std::string_view code;
  std::string_view name;
};

// In the order of TZAZiTipoEvento; an empty name marks the kinds without a folder name.
const EventRow kEventos[] = {
    {"-99999", "NaoMapeado"},
    {"110110", "CCe"},
    {"110111", "Cancelamento"},
    {"210200", "ManifDestConfirmacao"},
    {"210210", "ManifDestCiencia"},
    {"210220", "ManifDestDesconhecimento"},
    {"210240", "ManifDestOperNaoRealizada"},
    {"110112", "Encerramento"},
    {"110113", "EPEC"},
    {"110114", "InclusaoCondutor"},
    {"110160", "MultiModal"},
    {"310620", "RegistroPassagem"},
    {"510620", "RegistroPassagemBRId"},
    {"110140", "EPECNFe"},
    {"610600", "RegistroCTe"},
    {"610501", "RegistroPassagemNFeCancelado"},
    {"610550", "RegistroPassagemNFeRFID"},
    {"610601", "CTeCancelado"},
    {"610611", "MDFeCancelado"},
    {"990900", "VistoriaSuframa"},
    {"111500", "PedProrrog1"},
    {"111501", "PedProrrog2"},
    {"111502", "CanPedProrrog1"},
    {"111503", "CanPedProrrog2"},
    {"411500", "EventoFiscoPP1"},
    {"411501", "EventoFiscoPP2"},
    {"411502", "EventoFiscoCPP1"},
    {"411503", "EventoFiscoCPP2"},
    {"610500", "RegistroPassagemNFe"},
    {"990910", "ConfInternalizacao"},
    {"000000", "CTeAutorizado"},
    {"610610", "MDFeAutorizado"},
    {"610110", "PrestDesacordo"},
    {"110170", "GTV"},
    {"310610", "MDFeAutorizado2"},
    {"110115", "NaoEmbarque"},
    {"310611", "MDFeCancelado2"},
    {"610614", "MDFeAutorizadoComCTe"},
    {"610510", "RegPasNfeProMDFe"},
    {"610514", "RegPasNfeProMDFeCte"},
    {"610554", "RegPasAutMDFeComCte"},
    {"610615", "CancelamentoMDFeAutComCTe"},
    {"790700", "AverbacaoExportacao"},
    {"240130", "AutCteComplementar"},
    {"240131", "CancCteComplementar"},
    {"240140", "CTeSubstituicao"},
    {"240150", "CTeAnulacao"},
    {"240160", "LiberacaoEPEC"},
    {"240170", "LiberacaoPrazoCanc"},
    {"440130", "AutorizadoRedespacho"},
    {"440140", "AutorizadoRedespIntermed"},
    {"440150", "AutorizadoSubcontratacao"},
    {"440160", "AutorizadoServMultimodal"},
    {"110112", "CancelamentoPorSubstituicao"},
    {"110116", "AlteracaoPoltrona"},
    {"110180", ""},
    {"110181", ""},
    {"110115", ""},
    {"240140", ""},
    {"240150", ""},
    {"240170", ""},
    {"110116", ""},
    {"110117", "ExcessoBagagem"},
    {"310112", "EncerramentoFisco"},
    {"110130", "ComprEntregaNFe"},
    {"110131", "CancComprEntregaNFe"},
    {"110150", "AtorInteressadoNFe"},
    {"610130", "ComprEntregaCTe"},
    {"610131", "CancComprEntregaCTe"},
    {"110117", ""},
    {"110118", ""},
    {"610111", "CancPrestDesacordo"},
    {"110190", "InsucessoEntregaCTe"},
    {"110191", "CancInsucessoEntregaCTe"},
    {"110192", ""},
    {"110193", ""},
    {"110750", "ConcFinanceira"},
    {"110751", "CancConcFinanceira"},
    {"510630", "RegistroPassagemMDFe"},
    {"110001", "CancGenerico"},
    {"112110", "PagIntegLibCredPresAdq"},
    {"112120", "ImporALCZFM"},
    {"112130", "PerecPerdaRouboFurtoTranspContratFornec"},
    {"112140", "FornecNaoRealizPagAntec"},
    {"211110", "SolicApropCredPres"},
    {"211120", "DestItemConsPessoal"},
    {"211124", "PerecPerdaRouboFurtoTranspContratAqu"},
    {"211128", "AceiteDebitoApuracaoNotaCredito"},
    {"211130", "ImobilizacaoItem"},
    {"211140", "SolicApropCredCombustivel"},
    {"211150", "SolicApropCredBensServicos"},
    {"212110", "ManifPedTransfCredIBSSucessao"},
    {"212120", "ManifPedTransfCredCBSSucessao"},
    {"112150", "AtualizacaoDataPrevisaoEntrega"},
    {"110300", "VinculoPagamento"},
    {"110301", "CancVinculoPgto"},
};
// Ties the row count to the last enumerator: a value inserted before it without a row, or a row
// too many, stops the build. Only the count is checked, so two swapped rows still compile and
// would write each other's codes. A value added after the last one has to be named here in its
// place, or it is not counted.
static_assert(std::size(kEventos) == static_cast<std::size_t>(TZAZiTipoEvento::teCancVinculoPgto) + 1);

// The name is kept in upper case, the form in which both registry functions search.
struct Family {
  TStrToTpEvento parser;
  std::string name;
};

// Guards registry() in the two functions that use it. The vector is a local static built at first
// use, so another unit can register its parser while static objects are still being initialised,
// whatever the order of the units.
std::mutex registryMutex;
std::vector<Family>& registry() {
  static std::vector<Family> r;
  return r;
}

// Changes ASCII letters only; the bytes of accented letters pass unchanged and the locale plays no
// part. It lets "NFe" and "nfe" name the same family.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return u;
}

struct State {
  std::string_view uf;
  int code;
};
const State kStates[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
                         {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
                         {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
                         {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};

// The position is the TSchemaDFe ordinal, so the order has to follow that enum. The names carry
// the "sch" prefix that StrToSchemaDFe adds when the text comes without it.
const std::string_view kSchemaNames[] = {"schresNFe",    "schresEvento",   "schprocNFe",     "schprocEventoNFe",
                                         "schresCTe",    "schprocCTe",     "schprocCTeOS",   "schprocEventoCTe",
                                         "schresMDFe",   "schprocMDFe",    "schprocEventoMDFe", "schresBPe",
                                         "schprocBPe",   "schprocEventoBPe", "schprocGTVe",  "schprocCTeSimp"};

}  // namespace

std::string TpEventoToStr(TZAZiTipoEvento v) {
  // A negative value becomes a huge index in the unsigned cast, so one comparison covers both ends
  // of the table, and a value outside it gives an empty text.
  auto i = static_cast<std::size_t>(v);
  return i < std::size(kEventos) ? std::string(kEventos[i].code) : std::string();
}

std::string TipoEventoToStr(TZAZiTipoEvento v) { return TpEventoToStr(v); }

std::string TipoEventoToNome(TZAZiTipoEvento v) {
  auto i = static_cast<std::size_t>(v);
  // An empty result has two meanings: the value lies outside the table, or its row has no folder
  // name, as with code "110180". A caller that builds a path from it has to allow for both.
  return i < std::size(kEventos) ? std::string(kEventos[i].name) : std::string();
}

// The first registration of a name stays; a later one is ignored without notice, even with another
// parser, so "nfe" after "NFe" changes nothing. Search and insertion share one lock, so two
// threads cannot both add the same family.
void RegistrarTipoDFe(TStrToTpEvento parser, std::string_view nomeDFe) {
  std::string name = upper(nomeDFe);
  std::lock_guard lock(registryMutex);
  for (const auto& f : registry())
    if (f.name == name) return;
  registry().push_back({parser, name});
}

TZAZiTipoEvento StrToTpEventoDFe(bool& ok, std::string_view code, std::string_view nomeDFe) {
  std::string name = upper(nomeDFe);
  ok = false;
  TZAZiTipoEvento r = TZAZiTipoEvento::teNaoMapeado;
  // Held while the parser runs. std::mutex is not recursive, so a parser must not call
  // RegistrarTipoDFe or StrToTpEventoDFe itself. When no family has the name, or its parser is
  // empty, teNaoMapeado and ok false stand and nothing is raised.
  std::lock_guard lock(registryMutex);
  for (const auto& f : registry())
    if (f.name == name && f.parser) r = f.parser(ok, code);
  return r;
}

std::string CUFtoUF(int cUF) {
  for (const auto& s : kStates)
    if (s.code == cUF) return std::string(s.uf);
  return {};
}

// Letters are compared exactly, so "SP" gives 35 while "sp" gives -1. No state has the number -1,
// and CUFtoUF turns it into an empty text.
int UFtoCUF(std::string_view uf) {
  for (const auto& s : kStates)
    if (s.uf == uf) return s.code;
  return -1;
}

TSchemaDFe StrToSchemaDFe(std::string_view schema) {
  // Cuts the name at the first underscore, which drops a version suffix: "resNFe_v1.01.xsd"
  // becomes "resNFe", then "schresNFe" on the next line, the entry at ordinal 0. Without an
  // underscore find returns npos and the whole text is kept.
  std::string kind(schema.substr(0, schema.find('_')));
  if (kind.compare(0, 3, "sch") != 0) kind = "sch" + kind;
  for (std::size_t i = 0; i < std::size(kSchemaNames); ++i)
    if (lookup::sameIgnoringCase(kSchemaNames[i], kind)) return static_cast<TSchemaDFe>(i);
  // The message shows the text after the cut and the added prefix, not the argument: "abc_v1" is
  // reported as "schabc".
  throw EZAZiException("\"" + kind + "\" não é um valor TSchemaDFe válido.");
}

}  // namespace orvane::dfe

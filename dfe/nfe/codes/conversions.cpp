/*
 * Converts between the short codes written in fiscal documents and the C++ enums, and turns some
 * of those enums and codes into printable Portuguese text. Most conversions are one-line calls
 * that pass a constant table to shared lookup templates; a writer and its reader use the same
 * table. A second group uses bare string arrays, where position carries the meaning, and the
 * printed texts index their lists by enum value, so enumerator order matters there. Schema
 * selection runs from a service layout through LayOutToSchema, or from an event code through
 * CodigoEventoToSchema. RegistrarConversoesNFe has to run before the event reader is registered
 * under "NFe".
 */
#include "dfe/nfe/codes/conversions.h"

#include <cmath>

#include "dfe/common/codelookup.h"

namespace orvane::dfe::nfe {

using lookup::arrayFromStr;
using lookup::arrayToStr;
using lookup::fromStr;
using lookup::Pair;
using lookup::toStr;

namespace {

using IP = TpcnIndicadorPagamento;
// Every row ties a code to its enumerator, so the order of the rows does not decide what a code
// means. The blank row makes an absent value a state of its own, ipNenhum, instead of an unknown
// code.
const Pair<IP> kIndPag[] = {{"0", IP::ipVista}, {"1", IP::ipPrazo}, {"2", IP::ipOutras}, {"", IP::ipNenhum}};
// Holds the same four codes as kIndPag but without enumerators, so the position must equal the
// enum value. The two tables serve different function pairs for the same enum, and a new code has
// to go into both to keep them in agreement.
const std::string_view kIndPagA[] = {"0", "1", "2", ""};

using MB = TpcnDeterminacaoBaseIcms;
// The number belongs to this enum alone. Code "0" here is the added-value margin, while in
// kModBCST the margin is "4" and "0" is the fixed price table, so the two tables cannot stand in
// for each other.
const Pair<MB> kModBC[] = {{"0", MB::dbiMargemValorAgregado}, {"1", MB::dbiPauta}, {"2", MB::dbiPrecoTabelado},
                           {"3", MB::dbiValorOperacao}, {"", MB::dbiNenhum}};

using MS = TpcnDeterminacaoBaseIcmsST;
// Seven codes plus blank. Price list codes fill "0" to "3" here, which pushes the margin to "4",
// the guideline value to "5" and the operation value to "6".
const Pair<MS> kModBCST[] = {{"0", MS::dbisPrecoTabelado},   {"1", MS::dbisListaNegativa},
                             {"2", MS::dbisListaPositiva},   {"3", MS::dbisListaNeutra},
                             {"4", MS::dbisMargemValorAgregado}, {"5", MS::dbisPauta},
                             {"6", MS::dbisValordaOperacao}, {"", MS::dbisNenhum}};

using MD = TpcnMotivoDesoneracaoICMS;
// Codes are written without a leading zero and have gaps: after "12" come "16" and "90". The enum
// value therefore cannot be computed from the number, nor the number from the enum; both
// directions need the table.
const Pair<MD> kMotDes[] = {{"1", MD::mdiTaxi},
                            {"2", MD::mdiDeficienteFisico},
                            {"3", MD::mdiProdutorAgropecuario},
                            {"4", MD::mdiFrotistaLocadora},
                            {"5", MD::mdiDiplomaticoConsular},
                            {"6", MD::mdiAmazoniaLivreComercio},
                            {"7", MD::mdiSuframa},
                            {"8", MD::mdiVendaOrgaosPublicos},
                            {"9", MD::mdiOutros},
                            {"10", MD::mdiDeficienteCondutor},
                            {"11", MD::mdiDeficienteNaoCondutor},
                            {"12", MD::mdiOrgaoFomento},
                            {"16", MD::mdiOlimpiadaRio2016},
                            {"90", MD::mdiSolicitadoFisco},
                            {"", MD::mdiNenhum}};

using CI = TpcnCstIpi;
// The rows are not in numeric order: "00", "49", "50" and "99" come first, then the rest. Since
// code and enumerator sit side by side, sorting by number does not change any pairing. There is no
// blank row, so an empty string has no value in this table.
const Pair<CI> kCstIpi[] = {{"00", CI::ipi00}, {"49", CI::ipi49}, {"50", CI::ipi50}, {"99", CI::ipi99},
                            {"01", CI::ipi01}, {"02", CI::ipi02}, {"03", CI::ipi03}, {"04", CI::ipi04},
                            {"05", CI::ipi05}, {"51", CI::ipi51}, {"52", CI::ipi52}, {"53", CI::ipi53},
                            {"54", CI::ipi54}, {"55", CI::ipi55}};

using PR = TpcnIndicadorProcesso;
// Codes jump from "4" to "9". The sixth row therefore has code "9" but position 5, and
// indProcToDescricao depends on position rather than code.
const Pair<PR> kIndProc[] = {{"0", PR::ipSEFAZ},    {"1", PR::ipJusticaFederal}, {"2", PR::ipJusticaEstadual},
                             {"3", PR::ipSecexRFB}, {"4", PR::ipCONFAZ},         {"9", PR::ipOutros}};

using CR = TpcnCRT;
// Two codes, blank and "3", lead to crtRegimeNormal. Reading is therefore not reversible: once
// parsed, a blank and a "3" are the same value, and CRTToStr can give back just one of the two
// texts. The order of these rows matters for that reason, so do not rearrange them without
// checking how toStr picks a row.
const Pair<CR> kCRT[] = {{"", CR::crtRegimeNormal},
                         {"1", CR::crtSimplesNacional},
                         {"2", CR::crtSimplesExcessoReceita},
                         {"3", CR::crtRegimeNormal},
                         {"4", CR::crtMEI}};

// The row for "1" stands before the row for "0", so the position in the table is not the code.
// Read the pairs, not the order.
const Pair<TpcnIndicadorTotal> kIndTot[] = {{"1", TpcnIndicadorTotal::itSomaTotalNFe},
                                            {"0", TpcnIndicadorTotal::itNaoSomaTotalNFe}};

using EC = TpcnECFModRef;
// The blank code has its own enumerator, ECFModRefVazio, which keeps "no model given" apart from
// the three real models.
const Pair<EC> kECF[] = {{"", EC::ECFModRefVazio}, {"2B", EC::ECFModRef2B}, {"2C", EC::ECFModRef2C}, {"2D", EC::ECFModRef2D}};

using ST = TpcnISSQNcSitTrib;
// Letter codes instead of digits, with blank as a separate state. Each letter is the initial of
// the enumerator's suffix, for example "R" for RETIDA and "S" for SUBSTITUTA.
const Pair<ST> kSitTrib[] = {{"", ST::ISSQNcSitTribVazio},
                             {"N", ST::ISSQNcSitTribNORMAL},
                             {"R", ST::ISSQNcSitTribRETIDA},
                             {"S", ST::ISSQNcSitTribSUBSTITUTA},
                             {"I", ST::ISSQNcSitTribISENTA}};

const Pair<TpcnDestinoOperacao> kIdDest[] = {{"1", TpcnDestinoOperacao::doInterna},
                                             {"2", TpcnDestinoOperacao::doInterestadual},
                                             {"3", TpcnDestinoOperacao::doExterior}};

const Pair<TpcnConsumidorFinal> kIndFinal[] = {{"0", TpcnConsumidorFinal::cfNao},
                                               {"1", TpcnConsumidorFinal::cfConsumidorFinal}};

using PC = TpcnPresencaComprador;
// Codes run from "0" to "5" and then skip to "9" for the remaining cases. An empty string has no
// row, so absence is not expressed by this enum.
const Pair<PC> kIndPres[] = {{"0", PC::pcNao},
                             {"1", PC::pcPresencial},
                             {"2", PC::pcInternet},
                             {"3", PC::pcTeleatendimento},
                             {"4", PC::pcEntregaDomicilio},
                             {"5", PC::pcPresencialForaEstabelecimento},
                             {"9", PC::pcOutros}};

using FP = TpcnFormaPagamento;
// Codes are two characters wide with a leading zero, "01" and not "1". The rows are out of numeric
// order near the end: "20" to "22" follow "99", and "91" stands between "22" and "23". The same
// sequence is used by the text list in tPagToDescricao, so compare both when adding a payment
// form.
const Pair<FP> kTPag[] = {{"01", FP::fpDinheiro},
                          {"02", FP::fpCheque},
                          {"03", FP::fpCartaoCredito},
                          {"04", FP::fpCartaoDebito},
                          {"05", FP::fpCreditoLoja},
                          {"10", FP::fpValeAlimentacao},
                          {"11", FP::fpValeRefeicao},
                          {"12", FP::fpValePresente},
                          {"13", FP::fpValeCombustivel},
                          {"14", FP::fpDuplicataMercantil},
                          {"15", FP::fpBoletoBancario},
                          {"16", FP::fpDepositoBancario},
                          {"17", FP::fpPagamentoInstantaneo},
                          {"18", FP::fpTransfBancario},
                          {"19", FP::fpProgramaFidelidade},
                          {"90", FP::fpSemPagamento},
                          {"98", FP::fpRegimeEspecial},
                          {"99", FP::fpOutro},
                          {"20", FP::fpPagamentoInstantaneoEstatico},
                          {"21", FP::fpCreditoEmLojaPorDevolucao},
                          {"22", FP::fpFalhaHardware},
                          {"91", FP::fpPagamentoPosterior},
                          {"23", FP::fpPagInstantaneoPIXAutomatico},
                          {"24", FP::fpTEFBookTransfer}};

using BC = TpcnBandeiraCartao;
// Codes "01" to "27" are contiguous, then "99" covers other brands and blank means no brand. The
// first 28 rows follow the same sequence as the names in tBandToDescricao; the blank row has no
// name there.
const Pair<BC> kTBand[] = {{"01", BC::bcVisa},       {"02", BC::bcMasterCard}, {"03", BC::bcAmericanExpress},
                           {"04", BC::bcSorocred},   {"05", BC::bcDinersClub}, {"06", BC::bcElo},
                           {"07", BC::bcHipercard},  {"08", BC::bcAura},       {"09", BC::bcCabal},
                           {"10", BC::bcAlelo},      {"11", BC::bcBanesCard},  {"12", BC::bcCalCard},
                           {"13", BC::bcCredz},      {"14", BC::bcDiscover},   {"15", BC::bcGoodCard},
                           {"16", BC::bcGreenCard},  {"17", BC::bcHiper},      {"18", BC::bcJcB},
                           {"19", BC::bcMais},       {"20", BC::bcMaxVan},     {"21", BC::bcPolicard},
                           {"22", BC::bcRedeCompras}, {"23", BC::bcSodexo},    {"24", BC::bcValeCard},
                           {"25", BC::bcVerocheque}, {"26", BC::bcVR},         {"27", BC::bcTicket},
                           {"99", BC::bcOutros},     {"", BC::bcNenhum}};

using VT = TpcnTipoViaTransp;
// Widths are mixed: "9" is followed by "10", without zero padding. Codes are text, so the written
// form has to be kept as it stands here.
const Pair<VT> kViaTransp[] = {{"1", VT::tvMaritima},         {"2", VT::tvFluvial},  {"3", VT::tvLacustre},
                               {"4", VT::tvAerea},            {"5", VT::tvPostal},   {"6", VT::tvFerroviaria},
                               {"7", VT::tvRodoviaria},       {"8", VT::tvConduto},  {"9", VT::tvMeiosProprios},
                               {"10", VT::tvEntradaSaidaFicta}, {"11", VT::tvCourier}, {"12", VT::tvEmMaos},
                               {"13", VT::tvPorReboque}};

const Pair<TpcnTipoIntermedio> kIntermedio[] = {{"1", TpcnTipoIntermedio::tiContaPropria},
                                                {"2", TpcnTipoIntermedio::tiContaOrdem},
                                                {"3", TpcnTipoIntermedio::tiEncomenda}};

using IS = TpcnindISS;
const Pair<IS> kIndISS[] = {{"1", IS::iiExigivel},  {"2", IS::iiNaoIncidencia},           {"3", IS::iiIsencao},
                            {"4", IS::iiExportacao}, {"5", IS::iiImunidade},              {"6", IS::iiExigSuspDecisaoJudicial},
                            {"7", IS::iiExigSuspProcessoAdm}};

// Three states, not two: "0" says explicitly that the amount is not part of the total, while blank
// says nothing was stated. Folding blank into "0" would lose that difference when a document is
// written again.
const Pair<TIndSomaPISST> kSomaPis[] = {{"", TIndSomaPISST::ispNenhum},
                                        {"0", TIndSomaPISST::ispPISSTNaoCompoe},
                                        {"1", TIndSomaPISST::ispPISSTCompoe}};
// Mirrors kSomaPis with the same three codes, but for a separate enum, so the two tables have to
// be changed individually.
const Pair<TIndSomaCOFINSST> kSomaCofins[] = {{"", TIndSomaCOFINSST::iscNenhum},
                                              {"0", TIndSomaCOFINSST::iscCOFINSSTNaoCompoe},
                                              {"1", TIndSomaCOFINSST::iscCOFINSSTCompoe}};

using FN = TpcnFinalidadeNFe;
const Pair<FN> kFinNFe[] = {{"1", FN::fnNormal},    {"2", FN::fnComplementar}, {"3", FN::fnAjuste},
                            {"4", FN::fnDevolucao}, {"5", FN::fnCredito},      {"6", FN::fnDebito}};

using TO = TpcnTipoOperacao;
// "0" comes last, after "1" to "3". VeiculosTipoOperStr lists its texts in this same sequence.
const Pair<TO> kTpOp[] = {{"1", TO::toVendaConcessionaria}, {"2", TO::toFaturamentoDireto},
                          {"3", TO::toVendaDireta}, {"0", TO::toOutros}};

const Pair<TpcnCondicaoVeiculo> kCondVeic[] = {{"1", TpcnCondicaoVeiculo::cvAcabado},
                                               {"2", TpcnCondicaoVeiculo::cvInacabado},
                                               {"3", TpcnCondicaoVeiculo::cvSemiAcabado}};

const Pair<TpcnTipoArma> kTpArma[] = {{"0", TpcnTipoArma::taUsoPermitido}, {"1", TpcnTipoArma::taUsoRestrito}};

const Pair<TpcnIndEscala> kIndEscala[] = {
    {"S", TpcnIndEscala::ieRelevante}, {"N", TpcnIndEscala::ieNaoRelevante}, {"", TpcnIndEscala::ieNenhum}};

using MF = TpcnModalidadeFrete;
// Codes "0" to "4" and then "9" for no freight. In modFreteToDesStr the no-freight text is at
// position 5, because that list has no gap.
const Pair<MF> kModFrete[] = {{"0", MF::mfContaEmitente},    {"1", MF::mfContaDestinatario},
                              {"2", MF::mfContaTerceiros},   {"3", MF::mfProprioRemetente},
                              {"4", MF::mfProprioDestinatario}, {"9", MF::mfSemFrete}};

// Blank and "0" are different answers: blank is iiSemOperacao, while "0" states an operation
// without an intermediary.
const Pair<TindIntermed> kIndIntermed[] = {{"", TindIntermed::iiSemOperacao},
                                           {"0", TindIntermed::iiOperacaoSemIntermediador},
                                           {"1", TindIntermed::iiOperacaoComIntermediador}};

using TA = TtpAto;
// Two-digit codes with gaps, so "08" keeps its zero and is followed by "10", "12", "14" and "15".
const Pair<TA> kTpAto[] = {{"", TA::taNenhum},           {"08", TA::taTermoAcordo}, {"10", TA::taRegimeEspecial},
                           {"12", TA::taAutorizacaoEspecifica}, {"14", TA::taAjusteSNIEF}, {"15", TA::taConvenioICMS}};

const Pair<TindImport> kIndImport[] = {{"0", TindImport::iiNacional}, {"1", TindImport::iiImportado}};
const Pair<TmotRedAdRem> kMotRedAdRem[] = {{"1", TmotRedAdRem::motTranspColetivo}, {"9", TmotRedAdRem::motOutros}};

using AU = TpcnTipoAutor;
// Codes "4" and "7" have no row, and "9" stands before "8".
const Pair<AU> kTpAutor[] = {{"1", AU::taEmpresaEmitente}, {"2", AU::taEmpresaDestinataria}, {"3", AU::taEmpresa},
                             {"5", AU::taFisco},           {"6", AU::taRFB},                 {"9", AU::taOutros},
                             {"8", AU::taEmpresaSucessora}};

// Blank stands for "not informed" and is separate from "0", which is an explicit refusal of
// permission.
const Pair<TAutorizacao> kTpAutorizacao[] = {{"0", TAutorizacao::taNaoPermite},
                                             {"1", TAutorizacao::taPermite},
                                             {"", TAutorizacao::taNaoInformar}};

const Pair<TtpMotivo> kTpMotivo[] = {{"1", TtpMotivo::tmNaoEncontrado},
                                     {"2", TtpMotivo::tmRecusa},
                                     {"3", TtpMotivo::tmInexistente},
                                     {"4", TtpMotivo::tmOutro}};

const Pair<TpcnIndOperacao> kIndOp[] = {{"1", TpcnIndOperacao::ioConsultaCSC},
                                        {"2", TpcnIndOperacao::ioNovoCSC},
                                        {"3", TpcnIndOperacao::ioRevogaCSC}};

// Position is the meaning in this array and the next three, as no enumerator is named beside a
// code. Here blank takes position 0, so position and number agree: position 3 holds "3". Inserting
// an entry in the middle would silently shift the ones after it to other enum values.
const std::string_view kTipoGuia[] = {"", "1", "2", "3", "4", "5", "6", "7"};
// Also aligned with its number, but zero padded: position 3 holds "03". New codes belong at the
// end, together with a new last enumerator.
const std::string_view kNFDebito[] = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
const std::string_view kNFCredito[] = {"", "01", "02", "03", "04", "05", "06"};
// Blank takes position 0 and "0" is a real code, so position and number differ by one: "0" is at
// position 1 and "4" at position 5. Casting the number straight to the enum would pick the
// neighbour below.
const std::string_view kCredPresZFM[] = {"", "0", "1", "2", "3", "4"};

using EV = TZAZiTipoEvento;
// Event codes are six digits; "-99999" is the one exception and gives teNaoMapeado a text form.
// This list is wider than kSchemaEventos: "610600" and "110180", for example, are known events
// here but have no schema there. An event that needs its own schema must be added to both tables.
const Pair<EV> kEventosNFe[] = {{"-99999", EV::teNaoMapeado},
                                {"110110", EV::teCCe},
                                {"110111", EV::teCancelamento},
                                {"110112", EV::teCancSubst},
                                {"110140", EV::teEPECNFe},
                                {"111500", EV::tePedProrrog1},
                                {"111501", EV::tePedProrrog2},
                                {"111502", EV::teCanPedProrrog1},
                                {"111503", EV::teCanPedProrrog2},
                                {"210200", EV::teManifDestConfirmacao},
                                {"210210", EV::teManifDestCiencia},
                                {"210220", EV::teManifDestDesconhecimento},
                                {"210240", EV::teManifDestOperNaoRealizada},
                                {"610600", EV::teRegistroCTe},
                                {"610614", EV::teMDFeAutorizadoComCTe},
                                {"790700", EV::teAverbacaoExportacao},
                                {"990900", EV::teVistoriaSuframa},
                                {"990910", EV::teConfInternalizacao},
                                {"110180", EV::teComprEntrega},
                                {"610554", EV::teRegPasAutMDFeComCte},
                                {"610510", EV::teRegPasNfeProMDFe},
                                {"610615", EV::teCancelamentoMDFeAutComCTe},
                                {"610610", EV::teMDFeAutorizado},
                                {"110130", EV::teComprEntregaNFe},
                                {"110131", EV::teCancComprEntregaNFe},
                                {"110150", EV::teAtorInteressadoNFe},
                                {"610130", EV::teComprEntregaCTe},
                                {"610131", EV::teCancComprEntregaCTe},
                                {"610601", EV::teCTeCancelado},
                                {"110192", EV::teInsucessoEntregaNFe},
                                {"110193", EV::teCancInsucessoEntregaNFe},
                                {"610514", EV::teRegPasNfeProMDFeCte},
                                {"610500", EV::teRegistroPassagemNFe},
                                {"110750", EV::teConcFinanceira},
                                {"110751", EV::teCancConcFinanceira},
                                {"510630", EV::teRegistroPassagemMDFe},
                                {"110001", EV::teCancGenerico},
                                {"112110", EV::tePagIntegLibCredPresAdq},
                                {"112120", EV::teImporALCZFM},
                                {"112130", EV::tePerecPerdaRouboFurtoTranspContratFornec},
                                {"112140", EV::teFornecNaoRealizPagAntec},
                                {"211110", EV::teSolicApropCredPres},
                                {"211120", EV::teDestItemConsPessoal},
                                {"211124", EV::tePerecPerdaRouboFurtoTranspContratAqu},
                                {"211128", EV::teAceiteDebitoApuracaoNotaCredito},
                                {"211130", EV::teImobilizacaoItem},
                                {"211140", EV::teSolicApropCredCombustivel},
                                {"211150", EV::teSolicApropCredBensServicos},
                                {"212110", EV::teManifPedTransfCredIBSSucessao},
                                {"212120", EV::teManifPedTransfCredCBSSucessao},
                                {"112150", EV::teAtualizacaoDataPrevisaoEntrega}};

}  // namespace

// In the pairs from here to IndOperacaoToStr and its reader, both directions use one table, so a
// row added there is written and read alike. A reader has to return some enum value even for a
// code it cannot match, which is why callers need to look at ok before they use the result.
std::string IndpagToStr(IP v) { return toStr(v, kIndPag); }
IP StrToIndpag(bool& ok, std::string_view s) { return fromStr(ok, s, kIndPag); }
std::string modBCToStr(MB v) { return toStr(v, kModBC); }
MB StrTomodBC(bool& ok, std::string_view s) { return fromStr(ok, s, kModBC); }
std::string modBCSTToStr(MS v) { return toStr(v, kModBCST); }
MS StrTomodBCST(bool& ok, std::string_view s) { return fromStr(ok, s, kModBCST); }
std::string motDesICMSToStr(MD v) { return toStr(v, kMotDes); }
MD StrTomotDesICMS(bool& ok, std::string_view s) { return fromStr(ok, s, kMotDes); }
std::string CSTIPIToStr(CI v) { return toStr(v, kCstIpi); }
CI StrToCSTIPI(bool& ok, std::string_view s) { return fromStr(ok, s, kCstIpi); }
std::string indProcToStr(PR v) { return toStr(v, kIndProc); }
PR StrToindProc(bool& ok, std::string_view s) { return fromStr(ok, s, kIndProc); }
// Written through a table where two codes share a value, see kCRT.
std::string CRTToStr(CR v) { return toStr(v, kCRT); }
CR StrToCRT(bool& ok, std::string_view s) { return fromStr(ok, s, kCRT); }
std::string indTotToStr(TpcnIndicadorTotal v) { return toStr(v, kIndTot); }
TpcnIndicadorTotal StrToindTot(bool& ok, std::string_view s) { return fromStr(ok, s, kIndTot); }
std::string ECFModRefToStr(EC v) { return toStr(v, kECF); }
EC StrToECFModRef(bool& ok, std::string_view s) { return fromStr(ok, s, kECF); }
std::string ISSQNcSitTribToStr(ST v) { return toStr(v, kSitTrib); }
ST StrToISSQNcSitTrib(bool& ok, std::string_view s) { return fromStr(ok, s, kSitTrib); }
std::string idDestToStr(TpcnDestinoOperacao v) { return toStr(v, kIdDest); }
TpcnDestinoOperacao StrToidDest(bool& ok, std::string_view s) { return fromStr(ok, s, kIdDest); }
std::string indFinalToStr(TpcnConsumidorFinal v) { return toStr(v, kIndFinal); }
TpcnConsumidorFinal StrToindFinal(bool& ok, std::string_view s) { return fromStr(ok, s, kIndFinal); }
std::string indPresToStr(PC v) { return toStr(v, kIndPres); }
PC StrToindPres(bool& ok, std::string_view s) { return fromStr(ok, s, kIndPres); }
std::string tPagToStr(FP v) { return toStr(v, kTPag); }
FP StrTotPag(bool& ok, std::string_view s) { return fromStr(ok, s, kTPag); }
std::string tBandToStr(BC v) { return toStr(v, kTBand); }
BC StrTotBand(bool& ok, std::string_view s) { return fromStr(ok, s, kTBand); }
std::string tpViaTranspToStr(VT v) { return toStr(v, kViaTransp); }
VT StrTotpViaTransp(bool& ok, std::string_view s) { return fromStr(ok, s, kViaTransp); }
std::string tpIntermedioToStr(TpcnTipoIntermedio v) { return toStr(v, kIntermedio); }
TpcnTipoIntermedio StrTotpIntermedio(bool& ok, std::string_view s) { return fromStr(ok, s, kIntermedio); }
std::string indISSToStr(IS v) { return toStr(v, kIndISS); }
IS StrToindISS(bool& ok, std::string_view s) { return fromStr(ok, s, kIndISS); }
std::string indSomaPISSTToStr(TIndSomaPISST v) { return toStr(v, kSomaPis); }
TIndSomaPISST StrToindSomaPISST(bool& ok, std::string_view s) { return fromStr(ok, s, kSomaPis); }
std::string indSomaCOFINSSTToStr(TIndSomaCOFINSST v) { return toStr(v, kSomaCofins); }
TIndSomaCOFINSST StrToindSomaCOFINSST(bool& ok, std::string_view s) { return fromStr(ok, s, kSomaCofins); }
std::string finNFeToStr(FN v) { return toStr(v, kFinNFe); }
FN StrTofinNFe(bool& ok, std::string_view s) { return fromStr(ok, s, kFinNFe); }
std::string tpOpToStr(TO v) { return toStr(v, kTpOp); }
TO StrTotpOp(bool& ok, std::string_view s) { return fromStr(ok, s, kTpOp); }
std::string condVeicToStr(TpcnCondicaoVeiculo v) { return toStr(v, kCondVeic); }
TpcnCondicaoVeiculo StrTocondVeic(bool& ok, std::string_view s) { return fromStr(ok, s, kCondVeic); }
std::string tpArmaToStr(TpcnTipoArma v) { return toStr(v, kTpArma); }
TpcnTipoArma StrTotpArma(bool& ok, std::string_view s) { return fromStr(ok, s, kTpArma); }
std::string indEscalaToStr(TpcnIndEscala v) { return toStr(v, kIndEscala); }
TpcnIndEscala StrToindEscala(bool& ok, std::string_view s) { return fromStr(ok, s, kIndEscala); }
std::string modFreteToStr(MF v) { return toStr(v, kModFrete); }
MF StrTomodFrete(bool& ok, std::string_view s) { return fromStr(ok, s, kModFrete); }
std::string indIntermedToStr(TindIntermed v) { return toStr(v, kIndIntermed); }
TindIntermed StrToindIntermed(bool& ok, std::string_view s) { return fromStr(ok, s, kIndIntermed); }
std::string tpAtoToStr(TA v) { return toStr(v, kTpAto); }
TA StrTotpAto(bool& ok, std::string_view s) { return fromStr(ok, s, kTpAto); }
std::string indImportToStr(TindImport v) { return toStr(v, kIndImport); }
TindImport StrToindImport(bool& ok, std::string_view s) { return fromStr(ok, s, kIndImport); }
std::string motRedAdRemToStr(TmotRedAdRem v) { return toStr(v, kMotRedAdRem); }
TmotRedAdRem StrTomotRedAdRem(bool& ok, std::string_view s) { return fromStr(ok, s, kMotRedAdRem); }
std::string tpAutorToStr(AU v) { return toStr(v, kTpAutor); }
AU StrTotpAutor(bool& ok, std::string_view s) { return fromStr(ok, s, kTpAutor); }
std::string tpAutorizacaoToStr(TAutorizacao v) { return toStr(v, kTpAutorizacao); }
TAutorizacao StrTotpAutorizacao(bool& ok, std::string_view s) { return fromStr(ok, s, kTpAutorizacao); }
std::string tpMotivoToStr(TtpMotivo v) { return toStr(v, kTpMotivo); }
TtpMotivo StrTotpMotivo(bool& ok, std::string_view s) { return fromStr(ok, s, kTpMotivo); }
std::string IndOperacaoToStr(TpcnIndOperacao v) { return toStr(v, kIndOp); }
TpcnIndOperacao StrToIndOperacao(bool& ok, std::string_view s) { return fromStr(ok, s, kIndOp); }

// The position-based pairs start here. Their readers have no ok parameter, so a caller cannot
// detect an unmatched code through a flag; the type name is passed along as text, and the reaction
// to a bad code is left to arrayFromStr. The enum must be named as a template argument because the
// string array does not reveal it.
std::string IndicadorPagamentoToStr(IP v) { return arrayToStr(v, kIndPagA); }
IP StrToIndicadorPagamento(std::string_view s) { return arrayFromStr<IP>(s, kIndPagA, "TpcnIndicadorPagamento"); }
std::string TipoGuiaToStr(TtpGuia v) { return arrayToStr(v, kTipoGuia); }
TtpGuia StrToTipoGuia(std::string_view s) { return arrayFromStr<TtpGuia>(s, kTipoGuia, "TtpGuia"); }
std::string TipoNFDebitoToStr(TtpNFDebito v) { return arrayToStr(v, kNFDebito); }
TtpNFDebito StrToTipoNFDebito(std::string_view s) { return arrayFromStr<TtpNFDebito>(s, kNFDebito, "TtpNFDebito"); }
std::string TipoNFCreditoToStr(TtpNFCredito v) { return arrayToStr(v, kNFCredito); }
TtpNFCredito StrToTipoNFCredito(std::string_view s) {
  return arrayFromStr<TtpNFCredito>(s, kNFCredito, "TtpNFCredito");
}
// Depends on the one-step offset in kCredPresZFM: the enumerator with value 1 is written as "0",
// and the one with value 0 as blank.
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) { return arrayToStr(v, kCredPresZFM); }
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s) {
  return arrayFromStr<TTpCredPresIBSZFM>(s, kCredPresZFM, "TTpCredPresIBSZFM");
}

// Its signature, flag first and then the code, is the one that RegistrarConversoesNFe passes on as
// a function pointer. Changing the parameters means changing what the registry accepts.
TZAZiTipoEvento StrToTpEventoNFe(bool& ok, std::string_view code) { return fromStr(ok, code, kEventosNFe); }

// Hands over a pointer to a plain function, which stays valid for the whole run, so nothing has to
// be kept alive or released. Call it during start-up, before code that looks up "NFe" event types
// through the registry.
void RegistrarConversoesNFe() { RegistrarTipoDFe(&StrToTpEventoNFe, "NFe"); }

// ---- printed texts ----

std::string tPagToDescricao(FP v, std::string_view xPag) {
  // The texts are found by enum value, not by payment code: "Outro" is at position 17 although its
  // code is "99", and "PIX - Estático" follows at 18 with code "20". The enumerators have to be
  // declared in this sequence. A new payment form needs its text at the position matching its enum
  // value.
  static constexpr std::string_view texts[] = {
      "Dinheiro", "Cheque", "Cartão de Crédito", "Cartão de Débito", "Cartão da Loja (Private Label)",
      "Vale Alimentação", "Vale Refeição", "Vale Presente", "Vale Combustível", "Duplicata Mercantil",
      "Boleto Bancário", "Deposito Bancário", "PIX - Dinâmico", "Transferência Bancária", "Programa Fidelidade",
      "Sem Pagamento", "Regime Especial NFF", "Outro", "PIX - Estático", "Crédito em Loja",
      "Falha de hardware do sistema emissor", "Pagamento Posterior", "PIX - Automatico", "TEF - Book Transfer"};
  // The caller's own description wins just for fpOutro. With an empty xPag the code falls through
  // to the list and prints "Outro"; for other payment forms xPag is ignored.
  if (v == FP::fpOutro && !xPag.empty()) return std::string(xPag);
  auto i = static_cast<std::size_t>(v);
  // The bound check turns a value beyond the list into an empty text instead of a read past the
  // array. A negative value would become a huge index through the cast and fail the same check.
  return i < std::size(texts) ? std::string(texts[i]) : std::string();
}

// Works like tPagToDescricao, with the enum value as the index and an empty result beyond the
// list.
std::string tBandToDescricao(BC v) {
  // 28 names, positions 0 to 27. "Outros" is at position 27 while its code is "99". There is no
  // entry for bcNenhum, so its enum value must lie after these 28 for it to print as empty.
  static constexpr std::string_view names[] = {
      "Visa",      "MasterCard", "AmericanExpress", "Sorocred", "Diners Club", "Elo",       "Hipercard",
      "Aura",      "Cabal",      "Alelo",           "BanesCard", "CalCard",    "Credz",     "Discover",
      "GoodCard",  "GreenCard",  "Hiper",           "JcB",       "Mais",       "MaxVan",    "Policard",
      "RedeCompras", "Sodexo",   "ValeCard",        "Verocheque", "VR",        "Ticket",    "Outros"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(names) ? std::string(names[i]) : std::string();
}

std::string indProcToDescricao(PR v) {
  // Position 5 holds "OUTROS", whose document code is "9". Use the enum here, not the parsed
  // digit.
  static constexpr std::string_view t[] = {"SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL", "SECEX / RFB", "CONFAZ", "OUTROS"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(t) ? std::string(t[i]) : std::string();
}

// Picks the freight label by enum value, then replaces two of them for layout 4.00. The version
// changes just the wording; the leading digit stays the same.
std::string modFreteToDesStr(MF v, TpcnVersaoDF versao) {
  // The digit inside the text is the document code, the position is the enum value. They agree for
  // 0 to 4 and part at the end, where position 5 reads "9 - SEM FRETE".
  static constexpr std::string_view t[] = {"0 - EMITENTE", "1 - DEST/REM", "2 - TERCEIROS",
                                           "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
  auto i = static_cast<std::size_t>(v);
  // Checked before the version test, so an out-of-range value gives an empty text for each
  // version.
  if (i >= std::size(t)) return {};
  // For 4.00, code 0 reads "0 - REMETENTE" instead of "0 - EMITENTE", and code 1 reads "1 -
  // DESTINATARIO" instead of "1 - DEST/REM". The test is for equality, so another version added to
  // the enum would get the older labels until it is named here.
  if (versao == TpcnVersaoDF::ve400) {
    if (v == MF::mfContaEmitente) return "0 - REMETENTE";
    if (v == MF::mfContaDestinatario) return "1 - DESTINATARIO";
  }
  return std::string(t[i]);
}

namespace {

// Strict reader for unsigned decimal numbers. Signs, spaces and letters are rejected, leading
// zeros are accepted, so "07" and "7" both give 7. Zero is returned on failure as well as for "0",
// so the flag is what tells them apart.
int readInt(std::string_view s, bool& ok) {
  // An empty string never enters the loop, so this line is what marks it as a failure. It also
  // gives the caller's uninitialised flag a value on each path.
  ok = !s.empty();
  int v = 0;
  for (char c : s) {
    // The size test runs before the multiplication. The largest value that passes is 100000000,
    // and one more digit makes at most 1000000009, which fits a 32-bit int. For "1000000010" the
    // value is already 100000001 before the last digit, so it is refused.
    if (c < '0' || c > '9' || v > 100000000) {
      ok = false;
      // Drops the digits read so far, so "12A" gives 0 and a false flag rather than 12.
      return 0;
    }
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// Uses a switch because the codes have a gap between 4 and 9. A number without a label is kept in
// the output directly before the fallback text: 5 gives "5NÃO DEFINIDO".
std::string VeiculosRestricaoStr(int tpRest) {
  switch (tpRest) {
    case 0: return "0-NÃO HÁ";
    case 1: return "1-ALIENAÇÃO FIDUCIÁRIA";
    case 2: return "2-RESERVA DE DOMICÍLIO";
    case 3: return "3-RESERVA DE DOMÍNIO";
    case 4: return "4-PENHOR DE VEÍCULOS";
    case 9: return "9-OUTRAS";
    default: return std::to_string(tpRest) + "NÃO DEFINIDO";
  }
}

// Takes the colour as text and compares it as a number, so "7" and "07" both print "07-GRENÁ".
// Input that is not a number from 1 to 16 is repeated unchanged before the fallback: "17" gives
// "17NÃO DEFINIDA", and an empty string gives just the fallback.
std::string VeiculosCorDENATRANStr(std::string_view cCor) {
  static constexpr std::string_view t[] = {"01-AMARELO", "02-AZUL",   "03-BEGE",    "04-BRANCA", "05-CINZA",   "06-DOURADA",
                                           "07-GRENÁ",   "08-LARANJA", "09-MARROM", "10-PRATA",  "11-PRETA",   "12-ROSA",
                                           "13-ROXA",    "14-VERDE",  "15-VERMELHA", "16-FANTASIA"};
  bool ok;
  int v = readInt(cCor, ok);
  // The flag is tested first, then the range. Codes start at 1 and the array at 0, hence v - 1:
  // code 16 reads position 15, the last one.
  if (ok && v >= 1 && v <= 16) return std::string(t[v - 1]);
  return std::string(cCor) + "NÃO DEFINIDA";
}

std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo v) {
  // Here the enum value is the index, without subtracting 1, so the first enumerator must be 0 for
  // "1-ACABADO" to match. This differs from the functions that take a raw code number.
  static constexpr std::string_view t[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(t) ? std::string(t[i]) : std::string();
}

// The match is exact and case-sensitive. "r", an empty string and other input give the fallback,
// which does not repeat the input as the colour and fuel functions do.
std::string VeiculosVinStr(std::string_view vin) {
  if (vin == "R") return "R-REMARCADO";
  if (vin == "N") return "N-NORMAL";
  return "NÃO DEFINIDA";
}

std::string VeiculosEspecieStr(int espVeic) {
  static constexpr std::string_view t[] = {"01-PASSAGEIRO", "02-CARGA",   "03-MISTO",  "04-CORRIDA",
                                           "05-TRAÇÃO",     "06-ESPECIAL", "07-COLEÇÃO"};
  // The limit 7 is written by hand and has to grow with the list. Code 7 reads position 6; codes 0
  // and 8 take the fallback, for example "8NÃO DEFINIDA".
  if (espVeic >= 1 && espVeic <= 7) return std::string(t[espVeic - 1]);
  return std::to_string(espVeic) + "NÃO DEFINIDA";
}

std::string VeiculosTipoStr(int tpVeic) {
  static constexpr std::string_view t[] = {
      "01-BICICLETA",        "02-CICLOMOTOR",        "03-MOTONETA",        "04-MOTOCICLETA",      "05-TRICICLO",
      "06-AUTOMÓVEL",        "07-MICROONIBUS",       "08-ONIBUS",          "09-BONDE",            "10-REBOQUE",
      "11-SEMI-REBOQUE",     "12-CHARRETE",          "13-CAMIONETA",       "14-CAMINHÃO",         "15-CARROÇA",
      "16-CARRO DE MÃO",     "17-CAMINHÃO TRATOR",   "18-TRATOR DE RODAS", "19-TRATOR DE ESTEIRAS", "20-TRATOR MISTO",
      "21-QUADRICICLO",      "22-CHASSI/PLATAFORMA", "23-CAMINHONETE",     "24-SIDE-CAR",         "25-UTILITÁRIO",
      "26-MOTOR-CASA"};
  // Range and offset must follow the list: 26 labels, with code 26 at position 25. If a label is
  // added without raising the limit, its code still prints as undefined.
  if (tpVeic >= 1 && tpVeic <= 26) return std::string(t[tpVeic - 1]);
  return std::to_string(tpVeic) + "NÃO DEFINIDO";
}

// Same method as the colour function, through readInt, so "2" and "02" both print "02-GASOLINA".
std::string VeiculosCombustivelStr(std::string_view tpComb) {
  static constexpr std::string_view t[] = {
      "01-ÁLCOOL",          "02-GASOLINA",           "03-DIESEL",             "04-GASOGÊNIO",
      "05-GÁS METANO",      "06-ELETRICO/F INTERNA", "07-ELETRICO/F EXTERNA", "08-GASOLINA/GNC",
      "09-ÁLCOOL/GNC",      "10-DIESEL / GNC",       "11-VIDE CAMPO OBSERVAÇÃO", "12-ÁLCOOL/GNV",
      "13-GASOLINA/GNV",    "14-DIESEL/GNV",         "15-GÁS NATURAL VEICULAR", "16-ÁLCOOL/GASOLINA",
      "17-GASOLINA/ÁLCOOL/GNV", "18-GASOLINA/ELÉTRICO", "19-GASOLINA/ÁLCOOL/ELÉTRICO", "20-GÁS/NATURAL/LIQUEFEITO",
      "21-DIESEL/ELÉTRICO", "22-HÍBRIDO",            "23-HÍBRIDO PLUG-IN",    "24-ELÉTRICO",
      "25-CÉLULA COMBUSTÍVEL", "26-HÍBRIDO/GÁS NATURAL VEICULAR", "27-ETANOL/ELÉTRICO"};
  bool ok;
  int v = readInt(tpComb, ok);
  // Code 16 reads position 15, "16-ÁLCOOL/GASOLINA". Codes above 27, zero and non-numeric text go
  // to the fallback with the original text in front.
  if (ok && v >= 1 && v <= 27) return std::string(t[v - 1]);
  return std::string(tpComb) + "NÃO DEFINIDO";
}

// The label is chosen by enum value, so toOutros must have value 3 to reach "0-OUTROS", although
// its document code is "0".
std::string VeiculosTipoOperStr(TO v) {
  static constexpr std::string_view t[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL", "3-VENDA DIRETA",
                                           "0-OUTROS"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(t) ? std::string(t[i]) : std::string();
}

// Compares with named enumerators, so it does not depend on their numeric values. A value that is
// neither of the two gives an empty text.
std::string ArmaTipoStr(TpcnTipoArma v) {
  return v == TpcnTipoArma::taUsoPermitido ? "0-USO PERMITIDO" : v == TpcnTipoArma::taUsoRestrito ? "1-USO RESTRITO" : "";
}

// ---- service, schema, model and version codes ----

namespace {

const Pair<TpcnModeloDF> kModelo[] = {{"55", TpcnModeloDF::moNFe}, {"65", TpcnModeloDF::moNFCe}};
// The texts carry two decimals, "3.10" and not "3.1". VersaoComDuasCasas produces the same form
// from a number.
const Pair<TpcnVersaoDF> kVersao[] = {{"2.00", TpcnVersaoDF::ve200},
                                      {"3.00", TpcnVersaoDF::ve300},
                                      {"3.10", TpcnVersaoDF::ve310},
                                      {"4.00", TpcnVersaoDF::ve400}};
// The text is the bare major number, while the enumerator names end in three digits.
const Pair<TpcnVersaoQrCode> kVersaoQr[] = {{"0", TpcnVersaoQrCode::veqr000},
                                            {"1", TpcnVersaoQrCode::veqr100},
                                            {"2", TpcnVersaoQrCode::veqr200},
                                            {"3", TpcnVersaoQrCode::veqr300}};

using LO = TLayOut;
// Three event layouts share "RecepcaoEvento" and three URL layouts share a blank name. A layout
// always leads to one name, but a name cannot lead back to each of its layouts: reading
// "RecepcaoEvento" returns a single one of the three. Keep the layout itself where that difference
// matters.
const Pair<LO> kServicos[] = {{"NfeRecepcao", LO::LayNfeRecepcao},
                              {"NfeRetRecepcao", LO::LayNfeRetRecepcao},
                              {"NfeCancelamento", LO::LayNfeCancelamento},
                              {"NfeInutilizacao", LO::LayNfeInutilizacao},
                              {"NfeConsultaProtocolo", LO::LayNfeConsulta},
                              {"NfeStatusServico", LO::LayNfeStatusServico},
                              {"NfeConsultaCadastro", LO::LayNfeCadastro},
                              {"RecepcaoEvento", LO::LayNFeCCe},
                              {"RecepcaoEvento", LO::LayNFeEvento},
                              {"RecepcaoEvento", LO::LayNFeEventoAN},
                              {"NfeConsultaDest", LO::LayNFeConsNFeDest},
                              {"NfeDownloadNF", LO::LayNFeDownloadNFe},
                              {"NfeAutorizacao", LO::LayNfeAutorizacao},
                              {"NfeRetAutorizacao", LO::LayNfeRetAutorizacao},
                              {"AdministrarCSCNFCe", LO::LayAdministrarCSCNFCe},
                              {"NFeDistribuicaoDFe", LO::LayDistDFeInt},
                              {"EventoEPEC", LO::LayNFCeEPEC},
                              {"", LO::LayNFeURLQRCode},
                              {"", LO::LayURLConsultaNFe},
                              {"", LO::LayURLConsultaNFCe}};

using SN = TSchemaNFe;
// Enumerator names as text, found by enum value in SchemaNFeToStr. Each entry starts with "sch",
// which that function cuts off, so a new entry needs the same three letters in front.
const std::string_view kSchemaNames[] = {
    "schErro", "schNfe", "schcancNFe", "schInutNFe", "schEnvCCe", "schEnvEventoCancNFe", "schEnvConfRecebto",
    "schEnvEPEC", "schconsReciNFe", "schconsSitNFe", "schconsStatServ", "schconsCad", "schenvEvento",
    "schconsNFeDest", "schdownloadNFe", "schretEnviNFe", "schadmCscNFCe", "schdistDFeInt", "scheventoEPEC",
    "schCancSubst", "schPedProrrog1", "schPedProrrog2", "schCanPedProrrog1", "schCanPedProrrog2",
    "schManifDestConfirmacao", "schManifDestCiencia", "schManifDestDesconhecimento", "schManifDestOperNaoRealizada",
    "schCompEntrega", "schCancCompEntrega", "schAtorInteressadoNFe", "schInsucessoEntregaNFe",
    "schCancInsucessoEntregaNFe", "schConcFinanceira", "schCancConcFinanceira", "schCancGenerico",
    "schPagIntegLibCredPresAdq", "schImporALCZFM", "schPerecPerdaRouboFurtoTranspContratFornec",
    "schFornecNaoRealizPagAntec", "schSolicApropCredPres", "schDestItemConsPessoal",
    "schPerecPerdaRouboFurtoTranspContratAqu", "schAceiteDebitoApuracaoNotaCredito", "schImobilizacaoItem",
    "schSolicApropCredCombustivel", "schSolicApropCredBensServicos", "schManifPedTransfCredIBSSucessao",
    "schManifPedTransfCredCBSSucessao", "schAtualizacaoDataPrevisaoEntrega"};
// Stops the build when an entry is added or removed without updating the count. It checks the
// number of names, not their order or their match with the enum, so those remain to be compared by
// hand.
static_assert(std::size(kSchemaNames) == 50);

// Used in both directions: CodigoEventoToSchema goes from code to schema, and SchemaEventoToStr
// goes back. Each code and each schema appears once, which keeps the two directions consistent.
const Pair<SN> kSchemaEventos[] = {{"110001", SN::schCancGenerico},
                                   {"110110", SN::schEnvCCe},
                                   {"110111", SN::schcancNFe},
                                   {"110112", SN::schCancSubst},
                                   {"110140", SN::schEnvEPEC},
                                   {"111500", SN::schPedProrrog1},
                                   {"111501", SN::schPedProrrog2},
                                   {"111502", SN::schCanPedProrrog1},
                                   {"111503", SN::schCanPedProrrog2},
                                   {"210200", SN::schManifDestConfirmacao},
                                   {"210210", SN::schManifDestCiencia},
                                   {"210220", SN::schManifDestDesconhecimento},
                                   {"210240", SN::schManifDestOperNaoRealizada},
                                   {"110130", SN::schCompEntrega},
                                   {"110131", SN::schCancCompEntrega},
                                   {"110150", SN::schAtorInteressadoNFe},
                                   {"110192", SN::schInsucessoEntregaNFe},
                                   {"110193", SN::schCancInsucessoEntregaNFe},
                                   {"110750", SN::schConcFinanceira},
                                   {"110751", SN::schCancConcFinanceira},
                                   {"112110", SN::schPagIntegLibCredPresAdq},
                                   {"112120", SN::schImporALCZFM},
                                   {"112130", SN::schPerecPerdaRouboFurtoTranspContratFornec},
                                   {"112140", SN::schFornecNaoRealizPagAntec},
                                   {"211110", SN::schSolicApropCredPres},
                                   {"211120", SN::schDestItemConsPessoal},
                                   {"211124", SN::schPerecPerdaRouboFurtoTranspContratAqu},
                                   {"211128", SN::schAceiteDebitoApuracaoNotaCredito},
                                   {"211130", SN::schImobilizacaoItem},
                                   {"211140", SN::schSolicApropCredCombustivel},
                                   {"211150", SN::schSolicApropCredBensServicos},
                                   {"212110", SN::schManifPedTransfCredIBSSucessao},
                                   {"212120", SN::schManifPedTransfCredCBSSucessao},
                                   {"112150", SN::schAtualizacaoDataPrevisaoEntrega}};

}  // namespace

std::string ModeloDFToStr(TpcnModeloDF v) { return toStr(v, kModelo); }
TpcnModeloDF StrToModeloDF(bool& ok, std::string_view s) { return fromStr(ok, s, kModelo); }
// A choice of two: a value other than moNFCe gives "NFe".
std::string ModeloDFToPrefixo(TpcnModeloDF v) { return v == TpcnModeloDF::moNFCe ? "NFCe" : "NFe"; }
std::string VersaoDFToStr(TpcnVersaoDF v) { return toStr(v, kVersao); }

TpcnVersaoDF DblToVersaoDF(bool& ok, double versao) {
  ok = true;
  if (versao < 3) return TpcnVersaoDF::ve200;
  // 3.1 is compared as an exact decimal, so the double nearest to 3.10 counts as 3.10.
  if (std::llround(versao * 1000000.0) < 3100000) return TpcnVersaoDF::ve300;
  // The tests go upwards and each relies on the ones before it. At this point the version is
  // already known to be at least 3.10 after rounding.
  if (versao < 4) return TpcnVersaoDF::ve310;
  return TpcnVersaoDF::ve400;
}

// Inverse of DblToVersaoDF for the four named versions: ve310 gives 3.10, which is converted back
// to ve310.
double VersaoDFToDbl(TpcnVersaoDF v) {
  switch (v) {
    case TpcnVersaoDF::ve200: return 2.00;
    case TpcnVersaoDF::ve300: return 3.00;
    case TpcnVersaoDF::ve310: return 3.10;
    case TpcnVersaoDF::ve400: return 4.00;
  }
  // Reached just for a value that is none of the listed enumerators. As the switch has no default,
  // a compiler can warn when a new version lacks its case.
  return 0;
}

std::string VersaoQrCodeToStr(TpcnVersaoQrCode v) { return toStr(v, kVersaoQr); }
// Uses the numeric value of the enumerator directly, so the enum values must be the version
// numbers themselves. Reordering the enum would change the result here without touching the table
// used by VersaoQrCodeToStr.
double VersaoQrCodeToDbl(TpcnVersaoQrCode v) { return static_cast<double>(static_cast<int>(v)); }
// Builds the text by integer arithmetic, so the separator is a point whatever the locale. Expects
// zero or more, as the digits are taken from the remainder.
std::string VersaoComDuasCasas(double v) {
  // Rounds once, before splitting, so a carry reaches the whole part: 2.999 becomes 300 and prints
  // "3.00". For 3.1 the value is 310, giving "3." and then the digits 1 and 0.
  long long h = std::llround(v * 100.0);
  std::string s = std::to_string(h / 100) + ".";
  int f = static_cast<int>(h % 100);
  // Two separate digits keep the zero in front of small fractions: 4.05 gives 405, then 0 and 5,
  // so "4.05" and not "4.5".
  s += static_cast<char>('0' + f / 10);
  s += static_cast<char>('0' + f % 10);
  return s;
}

std::string LayOutToServico(LO v) { return toStr(v, kServicos); }
LO ServicoToLayOut(bool& ok, std::string_view s) {
  // The three URL layouts have no service name: an empty name is no service.
  if (s.empty()) {
    // Without this early exit a blank name would be searched in a table that has blank rows for
    // the URL layouts. The returned layout is a placeholder, to be used just when ok is true.
    ok = false;
    return LO::LayNfeRecepcao;
  }
  return fromStr(ok, s, kServicos);
}

// Chooses the schema for a whole service message. For events this is the envelope; the schema of a
// particular event comes from its code, through CodigoEventoToSchema.
SN LayOutToSchema(LO v) {
  switch (v) {
    case LO::LayNfeRecepcao: return SN::schNfe;
    case LO::LayNfeRetRecepcao: return SN::schconsReciNFe;
    case LO::LayNfeCancelamento: return SN::schcancNFe;
    case LO::LayNfeInutilizacao: return SN::schInutNFe;
    case LO::LayNfeConsulta: return SN::schconsSitNFe;
    case LO::LayNfeStatusServico: return SN::schconsStatServ;
    case LO::LayNfeCadastro: return SN::schconsCad;
    // The three event layouts share one envelope schema, just as they share one service name.
    case LO::LayNFeCCe:
    case LO::LayNFeEvento:
    case LO::LayNFeEventoAN: return SN::schenvEvento;
    case LO::LayNFeConsNFeDest: return SN::schconsNFeDest;
    case LO::LayNFeDownloadNFe: return SN::schdownloadNFe;
    // Same schema as LayNfeRecepcao above, so the layout cannot be recovered from the schema.
    case LO::LayNfeAutorizacao: return SN::schNfe;
    case LO::LayNfeRetAutorizacao: return SN::schretEnviNFe;
    case LO::LayAdministrarCSCNFCe: return SN::schadmCscNFCe;
    case LO::LayDistDFeInt: return SN::schdistDFeInt;
    case LO::LayNFCeEPEC: return SN::scheventoEPEC;
    // Takes in the three URL layouts, which have no message to check. A layout added without a
    // case also ends here, so callers should treat schErro as "no schema".
    default: return SN::schErro;
  }
}

std::string SchemaNFeToStr(SN v) {
  auto i = static_cast<std::size_t>(v);
  // Cuts the leading "sch" and keeps the rest with its case: schcancNFe gives "cancNFe", schEnvCCe
  // gives "EnvCCe". A value past the table gives an empty text.
  return i < std::size(kSchemaNames) ? std::string(kSchemaNames[i].substr(3)) : std::string();
}

// Searches for an exact text match, so the code must come without spaces or padding. "210200"
// gives schManifDestConfirmacao; "610600", a known event without a row, gives schErro and a false
// flag.
SN CodigoEventoToSchema(bool& ok, std::string_view codigo) {
  ok = false;
  for (const auto& p : kSchemaEventos)
    if (codigo == p.code) {
      // The flag starts as false and is raised just on a match, so the path after the loop needs
      // no change to it.
      ok = true;
      return p.value;
    }
  return SN::schErro;
}

// Goes from an event schema back to its code and puts "e" in front: schEnvCCe gives "e110110".
std::string SchemaEventoToStr(SN v) {
  std::string code = toStr(v, kSchemaEventos);
  // Schemas that belong to no event, such as schNfe, have no row in the table. The empty test
  // keeps a lone "e" from being returned as if it were a name.
  return code.empty() ? std::string() : "e" + code;
}

}  // namespace orvane::dfe::nfe

/*
 * Turns the text codes of electronic documents into scoped enumerations and back, so that the
 * document families share one vocabulary. A code read from a document goes through a parser to
 * become an enumerator, and a `ToStr` function gives the text again when the value is written.
 * Failure reaches the caller by exception or through `ok`, depending on the parser chosen. Event
 * codes take another route: a family first registers its parser under a name, and later lookups go
 * through that name, so registration has to come before the first lookup.
 */
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The code conversions shared by every electronic-document family: the general codes,
// the tax situation codes, the event kinds, the state codes, the schema kinds of
// distributed documents and the registry of the families' event-code parsers.
//
// Two forms exist side by side. The array form (`XxxToStr` / `StrToXxx` without an ok
// flag) indexes a table by the value and parses exactly, raising EZAZiException with
// "Valor string inválido para <enumeração>: <código>" on an unknown code. The list form
// (with an `ok` flag) searches two parallel lists, ignores letter case, lets the later
// of two matching entries win and falls back to the first listed value with ok false.
// Nothing trims a code before converting it.
namespace orvane::dfe {

// Inherits the constructors of std::runtime_error, so it is built from a message alone, and a
// handler for std::runtime_error or std::exception catches it too. The messages hold accented
// Portuguese letters, so `what()` must be shown in the encoding they were compiled with.
class EZAZiException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- generic lookups over parallel lists (codes and ordinals) ----
int ProcurarEnumerado(bool& ok, std::string_view text, const std::vector<std::string>& codes, const std::vector<int>& values);
// The two lists are matched by position: entry i of `codes` belongs to entry i of `values`. With
// codes {"1", "2"} and values {0, 1}, the value 1 stands for "2". An entry added to one list alone
// would shift or break the pairs after it.
std::string TextoDoEnumerado(int value, const std::vector<std::string>& codes, const std::vector<int>& values);
// Under the list rules, codes {"A", "a"} with values {0, 1} give 1 for the text "a", because both
// entries match without regard to case and the later one wins. The text "x" gives 0 with `ok`
// false. That fallback needs a first entry, so the lists must not be empty. The int result has to
// be cast back to its enumeration, and the cast does not check the range.
int StrToEnumeradoVar(bool& ok, std::string_view text, const std::vector<std::string>& codes, const std::vector<int>& values);
std::string EnumeradoVarToStr(int value, const std::vector<std::string>& codes, const std::vector<int>& values);

// ---- general codes ----
enum class TZAZiTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// Ordinals start at 0 and serve as table positions, so teSVCAN is 5 whatever text its code has.
// Write the result of the conversion functions into a document, not the cast number. A member
// inserted in the middle moves those after it and requires the same change in the array tables.
enum class TZAZiTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
// A value-initialised variable of this type is taProducao, since that member has ordinal 0. Code
// that must not select production by default has to set the field explicitly.
enum class TZAZiTipoAmbiente { taProducao, taHomologacao };
enum class TZAZiProcessoEmissao {
  peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco,
  peProvedorAssinaturaAutorizacao
};
enum class TTipoNFe { tnEntrada, tnSaida };
enum class TIndicador { tiSim, tiNao };
// Unlike TIndicador, this has a member for "neither", and it sits at ordinal 0. A
// value-initialised TIndicadorEx is therefore tieNenhum, while a value-initialised TIndicador is
// tiSim. The ordinals of the two types do not line up either: tiSim is 0 and tieSim is 1, so a
// cast between them changes the meaning.
enum class TIndicadorEx { tieNenhum, tieSim, tieNao };
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
enum class TindIncentivo { iiSim, iiNao };
// The "none" member is the last one here, at ordinal 6, so value initialisation gives
// RTISSMicroempresaMunicipal and not RTISSNenhum.
enum class TRegTribISSQN {
  RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP,
  RTISSNenhum
};
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum class TIndAceitacao { iaNaoAceite, iaAceite };
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum class TModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum class TTipoRodado { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum class TTipoCarroceria { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
enum class TUnidTransp { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum class TUnidCarga { ucContainer, ucULD, ucPallet, ucOutros };
enum class TtpProp { tpTACAgregado, tpTACIndependente, tpOutros };
enum class TUnidMed { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
enum class TTipoNavegacao { tnInterior, tnCabotagem };

// Types shared by the writers, without code conversions.
enum class TZAZiTipoCampo {
  // The number in the tcDe names cannot be computed from the ordinal over the whole run. From
  // tcDe2 (ordinal 6) to tcDe8 (ordinal 12) it is the ordinal minus 4, but tcDe10 follows directly
  // at ordinal 13.
  tcStr, tcInt, tcDatHor, tcDat, tcHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10,
  tcDatCFe, tcHorCFe, tcDatVcto, tcBool, tcStrOrig, tcNumStr, tcInt64
};
enum class TZAZiTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout { prlPadrao, prlBarra };

// In this group and those below, the parser's signature tells the form: without `ok` it belongs to
// the array pair, with `ok` to the list pair. The list pair has the shorter, tag-like name here;
// elsewhere it carries a suffix such as Lista, Codigo or Var. A code changed in one form must be
// changed in the other as well, or text written by one may not be read by the other.
std::string TipoImpressaoToStr(TZAZiTipoImpressao v);
// Because the match is exact, " 1" is not the code "1" and raises. A null `const char*` must not
// be passed to any of these parsers, since building a std::string_view from it is undefined
// behaviour.
TZAZiTipoImpressao StrToTipoImpressao(std::string_view s);
std::string tpImpToStr(TZAZiTipoImpressao v);
// `ok` is a non-const reference, so the caller has to supply a bool variable. Read it before using
// the result: after a failure the returned enumerator is an ordinary member and looks like a real
// answer.
TZAZiTipoImpressao StrTotpImp(bool& ok, std::string_view s);

std::string TipoEmissaoToStr(TZAZiTipoEmissao v);
TZAZiTipoEmissao StrToTipoEmissao(std::string_view s);
std::string tpEmisToStr(TZAZiTipoEmissao v);
TZAZiTipoEmissao StrTotpEmis(bool& ok, std::string_view s);

std::string TipoAmbienteToStr(TZAZiTipoAmbiente v);
TZAZiTipoAmbiente StrToTipoAmbiente(std::string_view s);
std::string tpAmbToStr(TZAZiTipoAmbiente v);
TZAZiTipoAmbiente StrTotpAmb(bool& ok, std::string_view s);

std::string ProcessoEmissaoToStr(TZAZiProcessoEmissao v);
TZAZiProcessoEmissao StrToProcessoEmissao(std::string_view s);
std::string procEmiToStr(TZAZiProcessoEmissao v);
TZAZiProcessoEmissao StrToprocEmi(bool& ok, std::string_view s);

std::string TipoNFToStr(TTipoNFe v);
std::string tpNFToStr(TTipoNFe v);
// The only parser for TTipoNFe is this one with the flag, so an unknown code never raises here and
// goes unnoticed if `ok` is ignored.
TTipoNFe StrTotpNF(bool& ok, std::string_view s);

std::string IndicadorToStr(TIndicador v);
TIndicador StrToIndicador(std::string_view s);
std::string IndicadorListaToStr(TIndicador v);
TIndicador StrToIndicadorLista(bool& ok, std::string_view s);

std::string IndicadorExToStr(TIndicadorEx v);
TIndicadorEx StrToIndicadorEx(std::string_view s);
std::string IndicadorExListaToStr(TIndicadorEx v);
TIndicadorEx StrToIndicadorExLista(bool& ok, std::string_view s);

std::string IndIEDestToStr(TindIEDest v);
TindIEDest StrToIndIEDest(std::string_view s);
std::string IndIEDestListaToStr(TindIEDest v);
TindIEDest StrToIndIEDestLista(bool& ok, std::string_view s);

std::string IndIncentivoToStr(TindIncentivo v);
std::string IndIncentivoListaToStr(TindIncentivo v);
TindIncentivo StrToindIncentivo(bool& ok, std::string_view s);

std::string RegTribISSQNToStr(TRegTribISSQN v);
std::string cRegTribToStr(TRegTribISSQN v);
TRegTribISSQN StrTocRegTrib(bool& ok, std::string_view s);

std::string TipoIntegracaoToStr(TtpIntegra v);
std::string tpIntegraToStr(TtpIntegra v);
TtpIntegra StrTotpIntegra(bool& ok, std::string_view s);

std::string IndAceitacaoToStr(TIndAceitacao v);
// TIndAceitacao has only the exact, raising parser, so a caller that expects unknown codes has to
// catch EZAZiException.
TIndAceitacao StrToIndAceitacao(std::string_view s);

// Parsing is the only direction offered for TSituacaoDFe; no function here writes the value back
// as text.
TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s);

std::string ModalToStr(TModal v);
TModal StrToModal(std::string_view s);
std::string ModalCodigoToStr(TModal v);
TModal StrToModalCodigo(bool& ok, std::string_view s);

std::string TipoRodadoToStr(TTipoRodado v);
TTipoRodado StrToTipoRodado(std::string_view s);
std::string tpRodToStr(TTipoRodado v);
TTipoRodado StrTotpRod(bool& ok, std::string_view s);

std::string TipoCarroceriaToStr(TTipoCarroceria v);
TTipoCarroceria StrToTipoCarroceria(std::string_view s);
std::string tpCarToStr(TTipoCarroceria v);
TTipoCarroceria StrTotpCar(bool& ok, std::string_view s);

std::string UnidTranspToStr(TUnidTransp v);
TUnidTransp StrToUnidTransp(std::string_view s);
std::string tpUnidTranspToStr(TUnidTransp v);
TUnidTransp StrTotpUnidTransp(bool& ok, std::string_view s);

std::string UnidCargaToStr(TUnidCarga v);
TUnidCarga StrToUnidCarga(std::string_view s);
std::string tpUnidCargaToStr(TUnidCarga v);
TUnidCarga StrTotpUnidCarga(bool& ok, std::string_view s);

std::string TipoProprietarioToStr(TtpProp v);
TtpProp StrToTipoProprietario(std::string_view s);
std::string tpPropToStr(TtpProp v);
TtpProp StrTotpProp(bool& ok, std::string_view s);

std::string UnidMedToStr(TUnidMed v);
TUnidMed StrToUnidMed(std::string_view s);
std::string cUnidToStr(TUnidMed v);
TUnidMed StrTocUnid(bool& ok, std::string_view s);

std::string TipoNavegacaoToStr(TTipoNavegacao v);
TTipoNavegacao StrToTipoNavegacao(std::string_view s);
std::string tpNavToStr(TTipoNavegacao v);
TTipoNavegacao StrTotpNav(bool& ok, std::string_view s);

// ---- tax situation codes ----
enum class TOrigemMercadoria {
  // The empty member comes last, at ordinal 10, unlike cstVazio and csosnVazio, which are 0. A
  // value-initialised origin is therefore oeNacional, and "not given" has to be set as oeVazio.
  oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo, oeVazio
};
enum class TCSTIcms {
  // The order is not numeric: cst50 has ordinal 8, while cst02 comes at 21 and cst01 at 25.
  // Comparing members with `<` or testing a range thus says nothing about their codes. New members
  // belong at the end, as cstPart20 does, so that existing positions in the tables stay put.
  cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
  cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01, cst12,
  cst13, cst14, cst21, cst72, cst73, cst74, cstPart20
};
enum class TCSOSNIcms {
  csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
enum class TCSTPis {
  // TCSTPis and TCSTCofins list the same 33 numbers in the same order, so equal ordinals carry
  // equal numbers, but the compiler keeps the types apart. The numbers have gaps, so the ordinal
  // is not the code: pis09 is 8, pis49 is 9 and pis60 is 17.
  pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
  pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99
};
enum class TCSTCofins {
  cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
  cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99
};
enum class TCSTIBSCBS {
  cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550, cst620,
  cst800, cst810, cst811, cst820, cst830
};
enum class TcCredPres { cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13 };
enum class TtpEnteGov { tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios, tcgConsorcioPublico, tcgComiteGestorIBS };
enum class TtpOperGov { togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoPagRealizado, togRecebimentoPagFornecPosterior };

std::string OrigemToStr(TOrigemMercadoria v);
std::string origToStr(TOrigemMercadoria v);
TOrigemMercadoria StrToorig(bool& ok, std::string_view s);

std::string CSTICMSToStr(TCSTIcms v);
TCSTIcms StrToCSTICMS(std::string_view s);
std::string CSTICMSVarToStr(TCSTIcms v);
// If two members are listed with the same code, the later entry is returned, so writing a value
// and parsing it again can give a different member.
TCSTIcms StrToCSTICMSVar(bool& ok, std::string_view s);
std::string CSTICMSToDescricao(TCSTIcms v);

std::string CSOSNToStr(TCSOSNIcms v);
std::string CSOSNIcmsToStr(TCSOSNIcms v);
TCSOSNIcms StrToCSOSNIcms(bool& ok, std::string_view s);
std::string CSOSNToGrupoICMSSN(TCSOSNIcms v);

std::string CSTPISToStr(TCSTPis v);
std::string CSTPISListaToStr(TCSTPis v);
// PIS, like COFINS, CSOSN and the goods origin, can be parsed only with the flag. The IBS/CBS
// group below is the reverse: its parsers have no flag and raise.
TCSTPis StrToCSTPIS(bool& ok, std::string_view s);

std::string CSTCOFINSToStr(TCSTCofins v);
std::string CSTCOFINSListaToStr(TCSTCofins v);
TCSTCofins StrToCSTCOFINS(bool& ok, std::string_view s);

std::string CSTIBSCBSToStr(TCSTIBSCBS v);
TCSTIBSCBS StrToCSTIBSCBS(std::string_view s);
std::string CredPresToStr(TcCredPres v);
TcCredPres StrToCredPres(std::string_view s);
std::string TipoEnteGovToStr(TtpEnteGov v);
TtpEnteGov StrToTipoEnteGov(std::string_view s);
std::string TipoOperGovToStr(TtpOperGov v);
TtpOperGov StrToTipoOperGov(std::string_view s);

// ---- event kinds, states, schema kinds, family registry ----
enum class TZAZiTipoEvento {
  // teNaoMapeado is both the value-initialised state and the answer for a family without a
  // registered parser, so handle it before acting on an event. Members with similar names are
  // distinct values: a branch for teMDFeAutorizado does not cover teMDFeAutorizado2, nor does
  // teComprEntrega cover teComprEntregaNFe or teComprEntregaCTe.
  teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
  teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
  teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
  teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
  teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2, teRegistroPassagemNFe,
  teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV, teMDFeAutorizado2,
  teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe, teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao, teAutCteComplementar,
  teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC, teLiberacaoPrazoCanc,
  teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao, teautorizadoServMultimodal,
  teCancSubst, teAlteracaoPoltrona, teComprEntrega, teCancComprEntrega, teInclusaoDFe, teAutorizadoSubstituicao,
  teAutorizadoAjuste, teLiberacaoPrazoCancelado, tePagamentoOperacao, teExcessoBagagem, teEncerramentoFisco,
  teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teComprEntregaCTe, teCancComprEntregaCTe,
  teConfirmaServMDFe, teAlteracaoPagtoServMDFe, teCancPrestDesacordo, teInsucessoEntregaCTe,
  teCancInsucessoEntregaCTe, teInsucessoEntregaNFe, teCancInsucessoEntregaNFe, teConcFinanceira,
  teCancConcFinanceira, teRegistroPassagemMDFe, teCancGenerico, tePagIntegLibCredPresAdq, teImporALCZFM,
  tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
  teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu, teAceiteDebitoApuracaoNotaCredito,
  teImobilizacaoItem, teSolicApropCredCombustivel, teSolicApropCredBensServicos, teManifPedTransfCredIBSSucessao,
  teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega, teVinculoPgto, teCancVinculoPgto
};

enum class TSchemaDFe {
  // schresEvento names no family, whereas the schprocEvento members exist separately for NFe, CTe,
  // MDFe and BPe. Code that receives schresEvento has to learn the family from elsewhere.
  schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
  schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe, schprocGTVe, schprocCTeSimp
};

// There is no direct inverse for these three. Text becomes an event kind through StrToTpEventoDFe,
// which also needs the family name, because each family brings its own parser and the same code
// may give different kinds.
std::string TpEventoToStr(TZAZiTipoEvento v);
std::string TipoEventoToStr(TZAZiTipoEvento v);
std::string TipoEventoToNome(TZAZiTipoEvento v);

// A family's parser of event codes: ok flag and code in, event kind out; never raises.
using TStrToTpEvento = TZAZiTipoEvento (*)(bool& ok, std::string_view code);
// Adds the parser under the name in capital letters unless that name is registered.
void RegistrarTipoDFe(TStrToTpEvento parser, std::string_view nomeDFe);
// The kind that the family's parser gives; teNaoMapeado with ok false when nothing is
// registered under the name.
TZAZiTipoEvento StrToTpEventoDFe(bool& ok, std::string_view code, std::string_view nomeDFe);

// Neither this function nor UFtoCUF, which goes the other way, has an `ok` parameter, so success
// cannot be read from a flag as with the list parsers.
std::string CUFtoUF(int cUF);
int UFtoCUF(std::string_view uf);

// Throws EZAZiException: "\"schXyz\" não é um valor TSchemaDFe válido."
TSchemaDFe StrToSchemaDFe(std::string_view schema);

}  // namespace orvane::dfe

/*
 * Declares the closed sets of values used for CT-e documents and the functions that turn them into
 * text codes, version numbers and schema names and back. Most pairs of functions come from one
 * macro, which fixes their shape: value to text, and text to value with an ok flag. Three pairs
 * have no flag and report a bad code by exception instead. Layouts and schemas form a chain of
 * their own, from layout to schema to the text that begins a schema file's name.
 */
#pragma once
// The enumerations of the CT-e family and their codes in the XML, in the interchange
// and in the web-service settings. List form: value to code takes the last entry of
// the value; code to value ignores letter case, takes the last match and gives the
// first listed value with ok false for an unknown code. Array form: an unknown code
// raises "Valor string inválido para <enumeração>: <código>".
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"

namespace orvane::dfe::cte {

enum class TpcnTamanhoPapel { tpA4, tpA4_2vias, tpA5 };
enum class TpcteModeloNF { moNF011AAvulsa, moNFProdutor };
// The component keeps this status as an int and casts it both ways, and the family record in
// component.cpp takes the ordinal of stCTeEmail, which is 9. Inserting or moving an entry changes
// those integers.
enum class TStatusZAZiCTe {
  stCTeIdle, stCTeStatusServico, stCTeRecepcao, stCTeRetRecepcao, stCTeConsulta, stCTeCancelamento,
  stCTeInutilizacao, stCTeRecibo, stCTeCadastro, stCTeEmail, stCTeCCe, stCTeEvento, stCTeDistDFeInt,
  stCTeEnvioWebService
};
enum class TVersaoCTe { ve200, ve300, ve400 };
// schErro doubles as the "nothing matched" answer of the schema lookups, so test for it before
// using a result as a schema.
enum class TSchemaCTe {
  schErro, schCTe, schCTeOS, schGTVe, schcancCTe, schInutCTe, schEventoCTe, schCTeSimp, schconsReciCTe,
  schconsSitCTe, schconsStatServCTe, schconsCad, schcteModalAereo, schcteModalAquaviario, schcteModalDutoviario,
  schcteModalFerroviario, schcteModalRodoviario, schcteMultiModal, schevEPECCTe, schevCancCTe, schevRegMultimodal,
  schevCCeCTe, schdistDFeInt, schcteModalRodoviarioOS, schevPrestDesacordo, schevGTV, schevCECTe, schevCancCECTe,
  schevCancPrestDesacordo, schevIECTe, schevCancIECTe, schevVincPgto, schevCancVincPgto
};
// A layout is also the key for an address in the services table. LayCTeURLQRCode and
// LayURLConsultaCTe are used that way, to find the QR code and consultation addresses.
enum class TLayOutCTe {
  LayCTeRecepcao, LayCTeRetRecepcao, LayCTeCancelamento, LayCTeInutilizacao, LayCTeConsulta, LayCTeStatusServico,
  LayCTeCadastro, LayCTeEvento, LayCTeEventoAN, LayCTeDistDFeInt, LayCTeRecepcaoOS, LayCTeRecepcaoSinc,
  LayCTeRecepcaoGTVe, LayCTeURLQRCode, LayURLConsultaCTe, LayCTeRecepcaoSimp
};
enum class TModeloCTe { moCTe, moGTVe, moCTeOS, moCTeSimp };
enum class TpcteFormaPagamento { fpPago, fpAPagar, fpOutros };
enum class TpcteTipoCTe { tcNormal, tcComplemento, tcAnulacao, tcSubstituto, tcGTVe, tcCTeSimp, tcSubstCTeSimpl };
enum class TpcteTipoServico {
  tsNormal, tsSubcontratacao, tsRedespacho, tsIntermediario, tsMultimodal, tsTranspPessoas, tsTranspValores,
  tsExcessoBagagem, tsGTV
};
// "Yes" comes first here, so rtSim is 0 and rtNao is 1, the reverse of TpcteLotacao, where ltNao
// is 0. A bool cast to this type would come out inverted; use the named values.
enum class TpcteRetira { rtSim, rtNao };
// The first four values each point to a party of the document. tmOutros points to none, so
// GerarChaveContingencia finds no taker through it. The tm prefix recurs in TpcteTrafegoMutuo and
// TtpMotivo, which the scoped enums keep apart.
enum class TpcteTomador { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum class TpcteLotacao { ltNao, ltSim };
enum class TpcteDirecao { drNorte, drLeste, drSul, drOeste };
enum class TpcteTipoTrafego { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum class TpcteTipoDataPeriodo { tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado };
enum class TpcteTipoHorarioIntervalo {
  thSemHorario, thNoHorario, thAteHorario, thApartirHorario, thNoIntervalo, thNaoInformado
};
enum class TpcteTipoDocumento { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum class TpcteTipoDocumentoAnterior {
  daCTRC, daCTAC, daACT, daNF7, daNF27, daCAN, daCTMC, daATRE, daDTA, daCAI, daCCPI, daCA, daTIF, daBL, daOutros
};
enum class TpcteTipoPropriedade { tpProprio, tpTerceiro };
enum class TpcteTrafegoMutuo { tmOrigem, tmDestino };
enum class TpcnindNegociavel { inNaoNegociavel, inNegociavel };
enum class TpcteTipoVeiculo { tvTracao, tvReboque };
enum class TpcteRspSeg { rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico };
enum class TEspecie { teNumerario, teCheque, teMoeda, teOutros };
enum class TpInfManu {
  imCEEAV, imAPCDEA, imSAC, imAPDENR, imAPQI, imGSR, imNR, imAPCC, imAAGA, imPI965, imPI966, imPI967, imPI968,
  imPI969, imPI970, imOUTRO
};
enum class TpUniMed { umKG, umKGG, umLitros, umTI, umUnidades };
enum class TtpFretamento { tfNenhum, tfEventual, tpContinuo };
enum class TtpComp { tcCustodia, tcEmbarque, tcTempodeespera, tcMalote, tcAdValorem, tcOutros };
enum class TtpNumerario { tnNacional, tnEstrangeiro };
enum class TCRT { crtNenhum, crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesNacionalMEI };
enum class TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum class TtpPrest { tpTotal, tpParcial };
enum class TclassDuto { tcdNenhum, tcdGasoduto, tcdMineroduto, tcdOleoduto };
enum class TtpContratacao { tcNenhum, tcPontaPonto, tcCapacidadeEntrada, tcCapacidadeSaida };

// Array form.
std::string ModeloNFCTeToStr(TpcteModeloNF v);
TpcteModeloNF StrToModeloNFCTe(std::string_view s);
std::string ClassDutoCTeToStr(TclassDuto v);
TclassDuto StrToClassDutoCTe(std::string_view s);
std::string TipoContratacaoCTeToStr(TtpContratacao v);
TtpContratacao StrToTipoContratacaoCTe(std::string_view s);

// List form.
#define ORVANE_CTE_LISTA(Nome, Enum) \
  std::string Nome##ToStr(Enum v);   \
  Enum StrTo##Nome(bool& ok, std::string_view s);
// This line declares FormaPagamentoCTeToStr(TpcteFormaPagamento) and StrToFormaPagamentoCTe(bool&
// ok, std::string_view). A text search for either full name finds no declaration, so search for
// the first macro argument. Read ok before the value, since a failed conversion still returns a
// valid-looking entry.
ORVANE_CTE_LISTA(FormaPagamentoCTe, TpcteFormaPagamento)
ORVANE_CTE_LISTA(TipoCTe, TpcteTipoCTe)
ORVANE_CTE_LISTA(TipoServicoCTe, TpcteTipoServico)
ORVANE_CTE_LISTA(RetiraCTe, TpcteRetira)
ORVANE_CTE_LISTA(TomadorCTe, TpcteTomador)
ORVANE_CTE_LISTA(LotacaoCTe, TpcteLotacao)
ORVANE_CTE_LISTA(DirecaoCTe, TpcteDirecao)
ORVANE_CTE_LISTA(TipoTrafegoCTe, TpcteTipoTrafego)
ORVANE_CTE_LISTA(TipoDataPeriodoCTe, TpcteTipoDataPeriodo)
ORVANE_CTE_LISTA(TipoHorarioIntervaloCTe, TpcteTipoHorarioIntervalo)
ORVANE_CTE_LISTA(TipoDocumentoCTe, TpcteTipoDocumento)
ORVANE_CTE_LISTA(TipoDocumentoAnteriorCTe, TpcteTipoDocumentoAnterior)
ORVANE_CTE_LISTA(TipoPropriedadeCTe, TpcteTipoPropriedade)
ORVANE_CTE_LISTA(TrafegoMutuoCTe, TpcteTrafegoMutuo)
ORVANE_CTE_LISTA(IndNegociavelCTe, TpcnindNegociavel)
ORVANE_CTE_LISTA(TipoVeiculoCTe, TpcteTipoVeiculo)
ORVANE_CTE_LISTA(EspecieCTe, TEspecie)
ORVANE_CTE_LISTA(RspSegCTe, TpcteRspSeg)
ORVANE_CTE_LISTA(TpInfManuCTeV3, TpInfManu)
ORVANE_CTE_LISTA(UniMedCTe, TpUniMed)
ORVANE_CTE_LISTA(TipoFretamentoCTe, TtpFretamento)
ORVANE_CTE_LISTA(TipoCompCTe, TtpComp)
ORVANE_CTE_LISTA(TipoNumerarioCTe, TtpNumerario)
ORVANE_CTE_LISTA(CRTCTe, TCRT)
ORVANE_CTE_LISTA(TipoMotivoCTe, TtpMotivo)
ORVANE_CTE_LISTA(TipoPrestCTe, TtpPrest)
ORVANE_CTE_LISTA(VersaoCTe, TVersaoCTe)
ORVANE_CTE_LISTA(ModeloCTe, TModeloCTe)
#undef ORVANE_CTE_LISTA

// Layout 2.00: one digit; the PI codes have none. No reverse.
std::string TpInfManuCTeToStr(TpInfManu v);

// Schema lookups take the version as a double, not as TVersaoCTe, so this is the bridge between
// the two.
double VersaoCTeToDbl(TVersaoCTe v);
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// The modal's layout version text; the empty text for a mode outside the six.
std::string VersaoModalCTe(TVersaoCTe versao, TModal modal);
// Gives the model's name, while ModeloCTeToStr gives its code; only the code has a way back,
// StrToModeloCTe.
std::string ModeloCTeToNome(TModeloCTe v);

std::string LayOutCTeToServico(TLayOutCTe v);
TLayOutCTe ServicoToLayOutCTe(bool& ok, std::string_view s);
// First half of the lookup in GerarNomeArqSchema, which passes the result straight to
// SchemaCTeToStr.
TSchemaCTe LayOutCTeToSchema(TLayOutCTe v);
// The text becomes the start of a file name, before "_v", the version and ".xsd", so changing it
// means renaming the schema files. GerarNomeArqSchema takes an empty text or "Erro" as no schema.
std::string SchemaCTeToStr(TSchemaCTe v);

// Check ok as well as the value, as IdentificaSchema does: the value alone does not show that the
// code was recognised.
TZAZiTipoEvento StrToTpEventoCTe(bool& ok, std::string_view s);
// Registers the family "CTe" with the shared event-kind registry (done once at start).
void RegistrarCTe();

}  // namespace orvane::dfe::cte

#pragma once
// The enumerations of the NFCom family (model 62, layout 1.00) and their code texts. To
// text never fails; from text compares exactly with the codes in declaration order and
// raises EZAZiException "Valor string inválido para <tipo>: <texto>" for any other text.
// The event-code reader alone reports an unknown code through its ok flag.
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"

namespace orvane::dfe::nfcom {

enum class TStatusNFCom {
  stNFComIdle, stNFComStatusServico, stNFComRecepcao, stNFComRetRecepcao, stNFComRecibo, stNFComConsulta,
  stNFComEvento, stNFComDistDFeInt, stNFComEnvioWebService, stNFComEmail
};
enum class TVersaoNFCom { ve100 };
enum class TSchemaNFCom {
  schErroNFCom, schconsStatServNFCom, schNFCom, schconsReciNFCom, schconsSitNFCom, schEventoNFCom, schdistDFeInt,
  schevCancNFCom, schevVincPgto, schevCancVincPgto
};
enum class TLayOutNFCom {
  LayNFComStatusServico, LayNFComRecepcao, LayNFComRetRecepcao, LayNFComConsulta, LayNFComEvento, LayDistDFeInt,
  LayNFComURLQRCode, LayURLConsultaNFCom
};
enum class TVersaoQrCode { veqr000, veqr100, veqr200 };
enum class TSiteAutorizador { sa0, sa1, sa2, sa3, sa4, sa5, sa6, sa7, sa8, sa9 };
// The NFCom's own indicator; the shared one of the other families is a different type.
enum class TIndicador { tiSim, tiNao };
enum class TFinalidadeNFCom { fnNormal, fnSubstituicao, fnAjuste };
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
enum class TTipoFaturamento { tfNormal, tfCentralizado, tfCofaturamento };
enum class TtpAssinante {
  taComercial, taIndustrial, taResidencial, taProdutorRural, taOrgaoPublico, taPrestadorServicoTeleCom,
  taMissoesDiplomaticas, taIgrejasTemplos, taOutros
};
enum class TtpServUtil {
  suTelefonia, suComunicacaoDados, suTVAssinatura, suAcessoInternet, suMultimidia, suOutros, suCombo
};
enum class TmotSub {
  msErroPreco, msErroCadastral, msDecisaoJudicial, msErroTributacao, msDescontServico, msComplValores
};
enum class TuMed { umMinuto, umMB, umGB, umUN };
enum class TCSTIcms { cst00, cst20, cst40, cst41, cst51, cst90, cstICMSSN };
enum class TCSTPis { pis01, pis02, pis06, pis07, pis08, pis09, pis49 };
enum class TCSTCofins { cof01, cof02, cof06, cof07, cof08, cof09, cof49 };
enum class TtpProc { tpSEFAZ, tpJusticaFederal, tpJusticaEstadual };
enum class TtpRessarc { tpCobrancaIndevida, tpInterrupcao, tpOutros };
enum class TCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };

std::string SiteAutorizadorToStr(TSiteAutorizador v);
TSiteAutorizador StrToSiteAutorizador(std::string_view s);
std::string IndicadorNFComToStr(TIndicador v);
TIndicador StrToIndicadorNFCom(std::string_view s);
std::string FinalidadeNFComToStr(TFinalidadeNFCom v);
TFinalidadeNFCom StrToFinalidadeNFCom(std::string_view s);
std::string indIEDestNFComToStr(TindIEDest v);
TindIEDest StrToindIEDestNFCom(std::string_view s);
std::string TipoFaturamentoToStr(TTipoFaturamento v);
TTipoFaturamento StrToTipoFaturamento(std::string_view s);
std::string tpAssinanteToStr(TtpAssinante v);
TtpAssinante StrTotpAssinante(std::string_view s);
std::string tpServUtilToStr(TtpServUtil v);
TtpServUtil StrTotpServUtil(std::string_view s);
std::string motSubToStr(TmotSub v);
TmotSub StrTomotSub(std::string_view s);
std::string uMedToStr(TuMed v);
TuMed StrTouMed(std::string_view s);
std::string CSTICMSNFComToStr(TCSTIcms v);
TCSTIcms StrToCSTICMSNFCom(std::string_view s);
std::string CSTPISNFComToStr(TCSTPis v);
TCSTPis StrToCSTPISNFCom(std::string_view s);
std::string CSTCOFINSNFComToStr(TCSTCofins v);
TCSTCofins StrToCSTCOFINSNFCom(std::string_view s);
std::string tpProcToStr(TtpProc v);
TtpProc StrTotpProc(std::string_view s);
std::string tpRessarcToStr(TtpRessarc v);
TtpRessarc StrTotpRessarc(std::string_view s);
std::string CRTNFComToStr(TCRT v);
TCRT StrToCRTNFCom(std::string_view s);
std::string LayOutNFComToServico(TLayOutNFCom v);
TLayOutNFCom ServicoToLayOutNFCom(std::string_view s);

std::string VersaoNFComToStr(TVersaoNFCom v);
double VersaoNFComToDbl(TVersaoNFCom v);
// 1.00 exactly gives ve100; any other number raises, written with two decimals.
TVersaoNFCom DblToVersaoNFCom(double v);
double VersaoQrCodeToDbl(TVersaoQrCode v);
// The name without "sch" ("NFCom", "consSitNFCom"), which names the schema files.
std::string SchemaNFComToStr(TSchemaNFCom v);
// The base name of an event's own schema ("evCancNFCom"); empty for the other values.
std::string SchemaEventoToStr(TSchemaNFCom v);
TSchemaNFCom LayOutNFComToSchema(TLayOutNFCom v);
// The caption of a unit of measure, as the printed form shows it.
std::string UnidadeNFComToStr(TuMed v);
// An NFCom event code, letter case ignored; an unknown code gives teNaoMapeado with ok
// false and never raises.
TZAZiTipoEvento StrToTpEventoNFCom(bool& ok, std::string_view s);
// Registers the event-code reader under "NFCom" (done once at start; repeating is harmless).
void RegistrarNFCom();

}  // namespace orvane::dfe::nfcom

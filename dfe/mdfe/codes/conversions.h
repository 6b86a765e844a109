#pragma once
// The enumerations of the MDF-e family and their codes in the XML and in the web-service
// settings. To code: the code of the value, empty for a value without one. From code:
// letter case ignored, the last matching entry wins, an unknown code gives the first
// listed value with ok false; nothing raises.
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"

namespace orvane::dfe::mdfe {

enum class TTpEmitenteMDFe { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum class TTransportadorMDFe { ttNenhum, ttETC, ttTAC, ttCTC };
enum class TModalMDFe { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum class TRspSegMDFe { rsEmitente, rsTomadorServico };
enum class TCarga {
  tcGranelSolido, tcGranelLiquido, tcFrigorificada, tcConteinerizada, tcCargaGeral, tcNeogranel,
  tcPerigosaGranelSolido, tcPerigosaGranelLiquido, tcPerigosaCargaFrigorificada, tcPerigosaConteinerizada,
  tcPerigosaCargaGeral, tcGranelPressurizada
};
enum class TIndPag { ipVista, ipPrazo };
enum class TComp { tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros };
enum class TtpValePed { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };
enum class TcategCombVeic {
  tcNenhum, tcVeicCom2Eixos, tcVeicCom3Eixos, tcVeicCom4Eixos, tcVeicCom5Eixos, tcVeicCom6Eixos, tcVeicCom7Eixos,
  tcVeicCom8Eixos, tcVeicCom9Eixos, tcVeicCom10Eixos, tcVeicComAcima10Eixos
};
enum class TtpAntecip { taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao };
enum class TVersaoMDFe { ve100, ve300 };
enum class TLayOutMDFe {
  LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico, LayMDFeEvento, LayMDFeConsNaoEnc,
  LayMDFeDistDFeInt, LayMDFeRecepcaoSinc, LayMDFeURLQRCode, LayURLConsultaMDFe
};
enum class TSchemaMDFe {
  schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
  schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
  schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe, schevPagtoOperMDFe,
  schevConfirmaServMDFe, schevAlteracaoPagtoServMDFe
};
enum class TStatusZAZiMDFe {
  stMDFeIdle, stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta, stMDFeRecibo, stMDFeEmail,
  stMDFeEvento, stMDFeDistDFeInt, stMDFeEnvioWebService
};

std::string TpEmitenteMDFeToStr(TTpEmitenteMDFe v);
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, std::string_view s);
std::string TransportadorMDFeToStr(TTransportadorMDFe v);
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, std::string_view s);
std::string ModalMDFeToStr(TModalMDFe v);
TModalMDFe StrToModalMDFe(bool& ok, std::string_view s);
std::string RespSeguroMDFeToStr(TRspSegMDFe v);
TRspSegMDFe StrToRespSeguroMDFe(bool& ok, std::string_view s);
// "EMITENTE" or "TOMADOR SERVICO", as the printed form shows it.
std::string RespSeguroMDFeToStrText(TRspSegMDFe v);
std::string TpCargaMDFeToStr(TCarga v);
TCarga StrToTpCargaMDFe(bool& ok, std::string_view s);
std::string IndPagMDFeToStr(TIndPag v);
TIndPag StrToIndPagMDFe(bool& ok, std::string_view s);
std::string TpCompMDFeToStr(TComp v);
TComp StrToTpCompMDFe(bool& ok, std::string_view s);
std::string TpValePedMDFeToStr(TtpValePed v);
TtpValePed StrToTpValePedMDFe(bool& ok, std::string_view s);
std::string CategCombVeicMDFeToStr(TcategCombVeic v);
TcategCombVeic StrToCategCombVeicMDFe(bool& ok, std::string_view s);
std::string TpAntecipMDFeToStr(TtpAntecip v);
TtpAntecip StrToTpAntecipMDFe(bool& ok, std::string_view s);
// The high-performance indicator: "1" for yes, the empty code for no.
std::string IndAltoDesempMDFeToStr(TIndicador v);
TIndicador StrToIndAltoDesempMDFe(bool& ok, std::string_view s);

std::string VersaoMDFeToStr(TVersaoMDFe v);
// 1 and 3 exactly; anything else ve100 with ok false.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double v);
double VersaoMDFeToDbl(TVersaoMDFe v);
// The versaoModal of the mode group: "1.00" or "3.00" for every mode.
std::string GetVersaoModalMDFe(TVersaoMDFe v, TModalMDFe modal);

std::string LayOutMDFeToServico(TLayOutMDFe v);
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s);
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v);
// The schema's name without its "sch" ("consSitMDFe").
std::string SchemaMDFeToStr(TSchemaMDFe v);

// The MDF-e event codes; an unlisted code gives teNaoMapeado with ok false.
TZAZiTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view s);

// Registers the event-code parser under "MDFe" (done once at start-up too).
void RegistrarMDFe();

}  // namespace orvane::dfe::mdfe

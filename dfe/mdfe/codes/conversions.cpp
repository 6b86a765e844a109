#include "dfe/mdfe/codes/conversions.h"

#include "dfe/common/codelookup.h"

namespace orvane::dfe::mdfe {

using lookup::fromStr;
using lookup::Pair;
using lookup::toStr;

namespace {

using TE = TTpEmitenteMDFe;
constexpr Pair<TE> kTpEmit[] = {
    {"1", TE::teTransportadora}, {"2", TE::teTranspCargaPropria}, {"3", TE::teTranspCTeGlobalizado}};
using TT = TTransportadorMDFe;
constexpr Pair<TT> kTransp[] = {{"0", TT::ttNenhum}, {"1", TT::ttETC}, {"2", TT::ttTAC}, {"3", TT::ttCTC}};
using MO = TModalMDFe;
constexpr Pair<MO> kModal[] = {
    {"1", MO::moRodoviario}, {"2", MO::moAereo}, {"3", MO::moAquaviario}, {"4", MO::moFerroviario}};
constexpr Pair<TRspSegMDFe> kRespSeg[] = {{"1", TRspSegMDFe::rsEmitente}, {"2", TRspSegMDFe::rsTomadorServico}};
constexpr Pair<TRspSegMDFe> kRespSegTexto[] = {{"EMITENTE", TRspSegMDFe::rsEmitente},
                                               {"TOMADOR SERVICO", TRspSegMDFe::rsTomadorServico}};
using CA = TCarga;
constexpr Pair<CA> kCarga[] = {{"01", CA::tcGranelSolido},
                               {"02", CA::tcGranelLiquido},
                               {"03", CA::tcFrigorificada},
                               {"04", CA::tcConteinerizada},
                               {"05", CA::tcCargaGeral},
                               {"06", CA::tcNeogranel},
                               {"07", CA::tcPerigosaGranelSolido},
                               {"08", CA::tcPerigosaGranelLiquido},
                               {"09", CA::tcPerigosaCargaFrigorificada},
                               {"10", CA::tcPerigosaConteinerizada},
                               {"11", CA::tcPerigosaCargaGeral},
                               {"12", CA::tcGranelPressurizada}};
constexpr Pair<TIndPag> kIndPag[] = {{"0", TIndPag::ipVista}, {"1", TIndPag::ipPrazo}};
constexpr Pair<TComp> kComp[] = {{"01", TComp::tcValePedagio},
                                 {"02", TComp::tcImpostos},
                                 {"03", TComp::tcDespesas},
                                 {"04", TComp::tcFrete},
                                 {"99", TComp::tcOutros}};
using VP = TtpValePed;
constexpr Pair<VP> kValePed[] = {
    {"", VP::tvpNenhum}, {"01", VP::tvpTAG}, {"02", VP::tvpCupom}, {"03", VP::tvpCartao}, {"04", VP::tvpLeituraPlaca}};
using CV = TcategCombVeic;
constexpr Pair<CV> kCateg[] = {{"", CV::tcNenhum},           {"02", CV::tcVeicCom2Eixos}, {"04", CV::tcVeicCom3Eixos},
                               {"06", CV::tcVeicCom4Eixos},  {"07", CV::tcVeicCom5Eixos}, {"08", CV::tcVeicCom6Eixos},
                               {"10", CV::tcVeicCom7Eixos},  {"11", CV::tcVeicCom8Eixos}, {"12", CV::tcVeicCom9Eixos},
                               {"13", CV::tcVeicCom10Eixos}, {"14", CV::tcVeicComAcima10Eixos}};
using AN = TtpAntecip;
constexpr Pair<AN> kAntecip[] = {{"", AN::taNenhum},
                                 {"0", AN::taNaoPermiteAntecipar},
                                 {"1", AN::taPermiteAntecipar},
                                 {"2", AN::taPermiteAnteciparComConfirmacao}};
constexpr Pair<TIndicador> kAltoDesemp[] = {{"1", TIndicador::tiSim}, {"", TIndicador::tiNao}};
constexpr Pair<TVersaoMDFe> kVersao[] = {{"1.00", TVersaoMDFe::ve100}, {"3.00", TVersaoMDFe::ve300}};
using LA = TLayOutMDFe;
constexpr Pair<LA> kServico[] = {{"MDFeRecepcao", LA::LayMDFeRecepcao},
                                 {"MDFeRetRecepcao", LA::LayMDFeRetRecepcao},
                                 {"MDFeConsultaProtocolo", LA::LayMDFeConsulta},
                                 {"MDFeStatusServico", LA::LayMDFeStatusServico},
                                 {"RecepcaoEvento", LA::LayMDFeEvento},
                                 {"MDFeConsNaoEnc", LA::LayMDFeConsNaoEnc},
                                 {"MDFeDistDFeInt", LA::LayMDFeDistDFeInt},
                                 {"MDFeRecepcaoSinc", LA::LayMDFeRecepcaoSinc},
                                 {"", LA::LayMDFeURLQRCode},
                                 {"", LA::LayURLConsultaMDFe}};
using EV = TZAZiTipoEvento;
constexpr Pair<EV> kEvento[] = {{"-99999", EV::teNaoMapeado},
                                {"110111", EV::teCancelamento},
                                {"110112", EV::teEncerramento},
                                {"110114", EV::teInclusaoCondutor},
                                {"110115", EV::teInclusaoDFe},
                                {"110116", EV::tePagamentoOperacao},
                                {"310112", EV::teEncerramentoFisco},
                                {"510620", EV::teRegistroPassagemBRId},
                                {"110117", EV::teConfirmaServMDFe},
                                {"110118", EV::teAlteracaoPagtoServMDFe}};
constexpr std::string_view kSchemaNomes[] = {
    "Erro",        "MDFe",           "EventoMDFe",        "consReciMDFe",      "consSitMDFe",
    "consStatServMDFe", "mdfeModalAereo", "mdfeModalAquaviario", "mdfeModalFerroviario", "mdfeModalRodoviario",
    "evCancMDFe",  "evEncMDFe",      "evIncCondutorMDFe", "distDFeInt",        "consMDFeNaoEnc",
    "evInclusaoDFeMDFe", "evPagtoOperMDFe", "evConfirmaServMDFe", "evAlteracaoPagtoServMDFe"};

// Registered when the program starts.
const bool kRegistrado = (RegistrarMDFe(), true);

}  // namespace

std::string TpEmitenteMDFeToStr(TTpEmitenteMDFe v) { return toStr(v, kTpEmit); }
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kTpEmit); }
std::string TransportadorMDFeToStr(TTransportadorMDFe v) { return toStr(v, kTransp); }
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kTransp); }
std::string ModalMDFeToStr(TModalMDFe v) { return toStr(v, kModal); }
TModalMDFe StrToModalMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kModal); }
std::string RespSeguroMDFeToStr(TRspSegMDFe v) { return toStr(v, kRespSeg); }
TRspSegMDFe StrToRespSeguroMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kRespSeg); }
std::string RespSeguroMDFeToStrText(TRspSegMDFe v) { return toStr(v, kRespSegTexto); }
std::string TpCargaMDFeToStr(TCarga v) { return toStr(v, kCarga); }
TCarga StrToTpCargaMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kCarga); }
std::string IndPagMDFeToStr(TIndPag v) { return toStr(v, kIndPag); }
TIndPag StrToIndPagMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kIndPag); }
std::string TpCompMDFeToStr(TComp v) { return toStr(v, kComp); }
TComp StrToTpCompMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kComp); }
std::string TpValePedMDFeToStr(TtpValePed v) { return toStr(v, kValePed); }
TtpValePed StrToTpValePedMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kValePed); }
std::string CategCombVeicMDFeToStr(TcategCombVeic v) { return toStr(v, kCateg); }
TcategCombVeic StrToCategCombVeicMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kCateg); }
std::string TpAntecipMDFeToStr(TtpAntecip v) { return toStr(v, kAntecip); }
TtpAntecip StrToTpAntecipMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kAntecip); }
std::string IndAltoDesempMDFeToStr(TIndicador v) { return toStr(v, kAltoDesemp); }
TIndicador StrToIndAltoDesempMDFe(bool& ok, std::string_view s) { return fromStr(ok, s, kAltoDesemp); }

std::string VersaoMDFeToStr(TVersaoMDFe v) { return toStr(v, kVersao); }

TVersaoMDFe DblToVersaoMDFe(bool& ok, double v) {
  ok = v == 1 || v == 3;
  return v == 3 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100;
}

double VersaoMDFeToDbl(TVersaoMDFe v) {
  switch (v) {
    case TVersaoMDFe::ve100: return 1;
    case TVersaoMDFe::ve300: return 3;
  }
  return 0;
}

std::string GetVersaoModalMDFe(TVersaoMDFe v, TModalMDFe modal) {
  if (ModalMDFeToStr(modal).empty()) return {};
  return VersaoMDFeToStr(v);
}

std::string LayOutMDFeToServico(TLayOutMDFe v) { return toStr(v, kServico); }

TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s) {
  // The two address layouts carry no service name and are never looked up by one.
  ok = false;
  TLayOutMDFe r = kServico[0].value;
  for (const auto& p : kServico)
    if (!p.code.empty() && lookup::sameIgnoringCase(p.code, s)) {
      r = p.value;
      ok = true;
    }
  return r;
}

TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v) {
  switch (v) {
    case LA::LayMDFeRecepcao:
    case LA::LayMDFeRecepcaoSinc: return TSchemaMDFe::schMDFe;
    case LA::LayMDFeRetRecepcao: return TSchemaMDFe::schconsReciMDFe;
    case LA::LayMDFeConsulta: return TSchemaMDFe::schconsSitMDFe;
    case LA::LayMDFeStatusServico: return TSchemaMDFe::schconsStatServMDFe;
    case LA::LayMDFeEvento: return TSchemaMDFe::schEventoMDFe;
    case LA::LayMDFeConsNaoEnc: return TSchemaMDFe::schconsMDFeNaoEnc;
    case LA::LayMDFeDistDFeInt: return TSchemaMDFe::schdistDFeInt;
    case LA::LayMDFeURLQRCode:
    case LA::LayURLConsultaMDFe: return TSchemaMDFe::schErro;
  }
  return TSchemaMDFe::schErro;
}

std::string SchemaMDFeToStr(TSchemaMDFe v) {
  auto i = static_cast<std::size_t>(v);
  return i < std::size(kSchemaNomes) ? std::string(kSchemaNomes[i]) : std::string();
}

TZAZiTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view s) {
  TZAZiTipoEvento r = fromStr(ok, s, kEvento);
  if (!ok) r = TZAZiTipoEvento::teNaoMapeado;
  return r;
}

void RegistrarMDFe() {
  (void)kRegistrado;
  RegistrarTipoDFe(&StrToTpEventoMDFe, "MDFe");
}

}  // namespace orvane::dfe::mdfe

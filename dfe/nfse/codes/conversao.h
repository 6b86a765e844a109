#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dfe/nfse/codes/tipos.h"

// The code texts of the NFS-e enumerations, and the generic lookups the providers use
// with code lists of their own.
//
// Two shapes serve the pairs. A list pair (`XxxToStr(v)` and `StrToXxx(ok, s)`)
// compares texts without regard to letter case (the shared folding, accented letters
// included), lets the later of two matching entries win, and gives the first listed
// value with ok false for a text it does not know; a value it does not list gives the
// empty text. A table pair (`StrToXxx(s)` without a flag) compares exactly (letter
// case counts, nothing trimmed) and raises EZAZiException "Valor string inválido para
// <tipo>: <texto>" for a text it does not know.
namespace orvane::dfe::nfse {

// ---- generic lookups over two parallel lists (code texts and ordinals) ----
// The value of the last entry whose text equals `s` ignoring case, with ok true; the
// first value of the list with ok false when none does. Both lists are non-empty and
// of one length.
int StrToEnumValor(bool& ok, std::string_view s, const std::vector<std::string>& texts,
                   const std::vector<int>& values);
// The text of the last entry holding the value; empty when none does.
std::string EnumValorToStr(int value, const std::vector<std::string>& texts, const std::vector<int>& values);
// The text in Windows-1252 with every accented letter as its base letter and the
// other characters outside printable ASCII (line breaks aside) as a blank: the form the
// JSON families send and answer in.
std::string SemAcentos(const std::string& texto);

// The provider whose value name is "pro" followed by `name` (letter case ignored,
// nothing trimmed); proNenhum when none is.
TnfseProvedor StrToProvedor(std::string_view name);
// The provider's name as the city table writes it (its value name without "pro").
std::string ProvedorToStr(TnfseProvedor p);

// ---- services, versions and queries ----
std::string MetodoToStr(TMetodo v);
std::string ModoEnvioToStr(TmodoEnvio v);
std::string VersaoNFSeToStr(TVersaoNFSe v);
TVersaoNFSe StrToVersaoNFSe(bool& ok, std::string_view s);
std::string StatusNFSeToStr(TStatusNFSe v);
TStatusNFSe StrToStatusNFSe(bool& ok, std::string_view s);
std::string tpConsultaToStr(TtpConsulta v);
TtpConsulta StrTotpConsulta(bool& ok, std::string_view s);
TtpPeriodo StrTotpPeriodo(bool& ok, std::string_view s);
TtpRetorno StrTotpRetorno(bool& ok, std::string_view s);
std::string ParamMunicToStr(TParamMunic v);
TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(std::string_view s);

// ---- municipal layouts ----
std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao v);
TnfseNaturezaOperacao StrToNaturezaOperacao(std::string_view s);
std::string TipoEmissaoToStr(TTipoEmissao v);
TTipoEmissao StrToTipoEmissao(bool& ok, std::string_view s);
std::string EmpreitadaGlobalToStr(TEmpreitadaGlobal v);
TEmpreitadaGlobal StrToEmpreitadaGlobal(bool& ok, std::string_view s);
std::string FreteToStr(TnfseFrete v);
TnfseFrete StrToFrete(bool& ok, std::string_view s);
std::string CanhotoToStr(TnfseCanhoto v);
TnfseCanhoto StrToCanhoto(bool& ok, std::string_view s);
std::string RegRecToStr(TRegRec v);
TRegRec StrToRegRec(bool& ok, std::string_view s);
std::string FrmRecToStr(TFrmRec v);
TFrmRec StrToFrmRec(bool& ok, std::string_view s);
std::string OperacaoToStr(TOperacao v);
TOperacao StrToOperacao(bool& ok, std::string_view s);
std::string UnidadeToStr(TUnidade v);
TUnidade StrToUnidade(bool& ok, std::string_view s);
std::string TipoLancamentoToStr(TTipoLancamento v);
TTipoLancamento StrToTipoLancamento(bool& ok, std::string_view s);
std::string LocalPrestacaoToStr(TLocalPrestacao v);
TLocalPrestacao StrToLocalPrestacao(bool& ok, std::string_view s);
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(std::string_view s);

// ---- national layout ----
std::string tpEmitToStr(TtpEmit v);
TtpEmit StrTotpEmit(bool& ok, std::string_view s);
std::string OptanteSNToStr(TOptanteSN v);
TOptanteSN StrToOptanteSN(bool& ok, std::string_view s);
std::string RegimeApuracaoSNToStr(TRegimeApuracaoSN v);
TRegimeApuracaoSN StrToRegimeApuracaoSN(bool& ok, std::string_view s);
std::string cMotivoToStr(TcMotivo v);
TcMotivo StrTocMotivo(bool& ok, std::string_view s);
std::string mdPrestacaoToStr(TmdPrestacao v);
TmdPrestacao StrTomdPrestacao(bool& ok, std::string_view s);
std::string vincPrestToStr(TvincPrest v);
TvincPrest StrTovincPrest(bool& ok, std::string_view s);
std::string mecAFComexPToStr(TmecAFComexP v);
TmecAFComexP StrTomecAFComexP(bool& ok, std::string_view s);
std::string mecAFComexTToStr(TmecAFComexT v);
TmecAFComexT StrTomecAFComexT(bool& ok, std::string_view s);
std::string MovTempBensToStr(TMovTempBens v);
TMovTempBens StrToMovTempBens(bool& ok, std::string_view s);
std::string categToStr(Tcateg v);
Tcateg StrTocateg(bool& ok, std::string_view s);
std::string objetoToStr(Tobjeto v);
Tobjeto StrToobjeto(bool& ok, std::string_view s);
std::string categVeicToStr(TcategVeic v);
TcategVeic StrTocategVeic(bool& ok, std::string_view s);
std::string rodagemToStr(Trodagem v);
Trodagem StrTorodagem(bool& ok, std::string_view s);
std::string tribISSQNToStr(TtribISSQN v);
TtribISSQN StrTotribISSQN(bool& ok, std::string_view s);
std::string tpImunidadeToStr(TtpImunidade v);
TtpImunidade StrTotpImunidade(bool& ok, std::string_view s);
std::string tpRetISSQNToStr(TtpRetISSQN v);
TtpRetISSQN StrTotpRetISSQN(bool& ok, std::string_view s);
std::string tpBMToStr(TtpBM v);
TtpBM StrTotpBM(bool& ok, std::string_view s);
std::string tpSuspToStr(TtpSusp v);
TtpSusp StrTotpSusp(bool& ok, std::string_view s);
std::string CSTToStr(TCST v);
TCST StrToCST(bool& ok, std::string_view s);
std::string CSTPisToStr(TCSTPis v);
TCSTPis StrToCSTPis(bool& ok, std::string_view s);
std::string tpRetPisCofinsToStr(TtpRetPisCofins v);
TtpRetPisCofins StrTotpRetPisCofins(bool& ok, std::string_view s);
// The printed form's text of the withholding kind; "-" for a value outside the list.
std::string tpRetPisCofinsDescricao(TtpRetPisCofins v);
std::string indTotTribToStr(TindTotTrib v);
TindTotTrib StrToindTotTrib(bool& ok, std::string_view s);
std::string ambGerToStr(TambGer v);
TambGer StrToambGer(bool& ok, std::string_view s);
std::string tpEmisToStr(TtpEmis v);
TtpEmis StrTotpEmis(bool& ok, std::string_view s);
std::string procEmiToStr(TprocEmi v);
TprocEmi StrToprocEmi(bool& ok, std::string_view s);
std::string NaoNIFToStr(TNaoNIF v);
TNaoNIF StrToNaoNIF(bool& ok, std::string_view s);

// ---- events of the national layout ----
std::string tpEventoToStr(TtpEvento v);
TtpEvento StrTotpEvento(bool& ok, std::string_view s);
std::string tpEventoDescricao(TtpEvento v);

// ---- tax reform and newer national-layout fields (table pairs) ----
std::string cMotivoEmisTIToStr(TcMotivoEmisTI v);
TcMotivoEmisTI StrTocMotivoEmisTI(std::string_view s);
std::string IdLocalIncidenciaToStr(TIdLocalIncidencia v);
TIdLocalIncidencia StrToIdLocalIncidencia(std::string_view s);
std::string finNFSeToStr(TfinNFSe v);
TfinNFSe StrTofinNFSe(std::string_view s);
std::string indFinalToStr(TindFinal v);
// A text that is empty once its blanks are trimmed gives ifNao; any other text is
// compared as it stands.
TindFinal StrToindFinal(std::string_view s);
std::string indDestToStr(TindDest v);
TindDest StrToindDest(std::string_view s);
std::string tipoChaveDFeToStr(TtipoChaveDFe v);
TtipoChaveDFe StrTotipoChaveDFe(std::string_view s);
std::string tpReeRepResToStr(TtpReeRepRes v);
TtpReeRepRes StrTotpReeRepRes(std::string_view s);
std::string tpOperGovNFSeToStr(TtpOperGovNFSe v);
bool TryStrTotpOperGovNFSe(std::string_view s, TtpOperGovNFSe& value);
TtpOperGovNFSe StrTotpOperGovNFSe(std::string_view s);

}  // namespace orvane::dfe::nfse

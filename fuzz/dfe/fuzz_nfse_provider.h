/*
 * Lets code that needs an IZAZiNFSeXProvider run with no real provider behind it. The config
 * accessors hand out references to objects the provider owns, so settings written through them
 * stay for later calls; that is the state it keeps. Apart from the class name, the other methods
 * ignore their input and answer at once: yes-or-no methods say false, text methods give an empty
 * string, and conversions from text report failure through ok. No call depends on another having
 * come first.
 */
#pragma once
// A provider of plain defaults for the NFS-e reader targets: its code conversions give
// their first value, its services do nothing. The service list beside the executable
// is not read here.
#include <string>
#include <string_view>

#include "dfe/nfse/provider/provider.h"

namespace orvane::fuzz {

using namespace orvane::dfe::nfse;
namespace n = orvane::dfe::nfse;

#pragma clang diagnostic ignored "-Wunused-parameter"

// A pure virtual method added to the interface needs a body here too, or this class becomes
// abstract and can't be created. The override keyword turns a changed signature in the base into a
// compile error instead of a second, unrelated method.
class TFuzzProvider : public n::IZAZiNFSeXProvider {
 public:
  std::string NomeClasse() const override { return "TFuzzProvider"; }
  // The accessors return references to members: two calls give the same object, and the reference
  // is good only while the provider lives.
  TConfigGeral& ConfigGeral() override { return g_; }
  TConfigWebServices& ConfigWebServices() override { return w_; }
  TConfigMsgDados& ConfigMsgDados() override { return m_; }
  TConfigAssinar& ConfigAssinar() override { return a_; }
  TConfigSchemas& ConfigSchemas() override { return s_; }
  // False for every version, and AlteraVersao leaves the configs as they were, so asking for a
  // version changes nothing.
  bool SuportaVersao(TVersaoNFSe v) override { return false; }
  void AlteraVersao(TVersaoNFSe v) override {}
  // xml and alertas are left as the caller passed them, so after the false they may still hold
  // earlier content.
  bool GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) override { return false; }
  // tipo is not assigned either: a caller that reads it after the false must have given it a value
  // before the call.
  bool LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado) override { return false; }
  std::string GerarIni(TNFSe& nfse) override { return {}; }
  bool LerIni(const std::string& ini, TNFSe& nfse) override { return false; }
  // From here to ObterDANFSE the bodies are empty: no request is made and no error is raised, so
  // the call itself doesn't tell the caller that nothing was done.
  void GeraLote() override {}
  void Emite() override {}
  void PreparaEmite() override {}
  void ConsultaSituacao() override {}
  void ConsultaLoteRps() override {}
  void ConsultaNFSeporRps() override {}
  void ConsultaNFSe() override {}
  void ConsultaLinkNFSe() override {}
  void CancelaNFSe() override {}
  void SubstituiNFSe() override {}
  void GerarToken() override {}
  void EnviarEvento() override {}
  void ConsultarEvento() override {}
  void ConsultarDFe() override {}
  void ConsultarParam() override {}
  void ConsultarSeqRps() override {}
  void ObterDANFSE() override {}
  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override { return {}; }
  // The text is not looked at: "1" and "" both come back with ok false and a value-initialised
  // result. A caller that ignores ok goes on with that value as if it had been read.
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string SimNaoToStr(TnfseSimNao t) const override { return {}; }
  TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string SimNaoOpcToStr(TnfseSimNaoOpc t) const override { return {}; }
  TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override { return {}; }
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override { return {}; }
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override { return {}; }
  TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string TipoPessoaToStr(TTipoPessoa t) const override { return {}; }
  TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const override { return {}; }
  TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string TipoRPSToStr(TTipoRPS t) const override { return {}; }
  TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string SituacaoTribToStr(TSituacaoTrib t) const override { return {}; }
  TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string TributacaoToStr(TTributacao t) const override { return {}; }
  TTributacao StrToTributacao(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string TipoDeducaoToStr(TTipoDeducao t) const override { return {}; }
  TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string DeducaoPorToStr(TDeducaoPor t) const override { return {}; }
  TDeducaoPor StrToDeducaoPor(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override { return {}; }
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string CondicaoPagToStr(TnfseCondicaoPagamento t) const override { return {}; }
  TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string StatusRPSToStr(TStatusRPS t) const override { return {}; }
  TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string tpDedRedToStr(TtpDedRed t) const override { return {}; }
  TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) const override { ok = false; return {}; }
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override { return {}; }
  std::string SimNaoDescricao(TnfseSimNao t) const override { return {}; }
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override { return {}; }
  std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override { return {}; }
  std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const override { return {}; }
  std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS t) const override { return {}; }
  std::string TributacaoDescricao(TTributacao t) const override { return {}; }
  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override { return {}; }

 private:
  // Held by value, so each provider starts with its own default-built configs. One provider reused
  // across inputs carries over whatever was written into them before.
  TConfigGeral g_;
  TConfigWebServices w_;
  TConfigMsgDados m_;
  TConfigAssinar a_;
  TConfigSchemas s_;
};

}  // namespace orvane::fuzz

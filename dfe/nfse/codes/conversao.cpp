#include "dfe/nfse/codes/conversao.h"

#include <cstddef>
#include <iterator>

#include "core/text.h"
#include "dfe/common/codelookup.h"

namespace orvane::dfe::nfse {

namespace lk = lookup;

std::string SemAcentos(const std::string& texto) {
  static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo ouuuuypy";
  const std::string cp = core::isValidUtf8(texto) ? core::utf8ToCp1252(texto) : texto;
  std::string s;
  s.reserve(cp.size());
  for (unsigned char b : cp) {
    if (b >= 0xC0) s += kBase[b - 0xC0];
    else if (b == 10 || b == 13 || b == 8 || (b >= 32 && b <= 126)) s += static_cast<char>(b);
    else s += ' ';
  }
  return s;
}

// ---- generic lookups ----

int StrToEnumValor(bool& ok, std::string_view s, const std::vector<std::string>& texts,
                   const std::vector<int>& values) {
  int r = -1;
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
    if (core::equalsIgnoreCase(texts[i], s)) r = values[i];
  ok = r != -1;
  if (!ok) r = values.empty() ? -1 : values[0];
  return r;
}

std::string EnumValorToStr(int value, const std::vector<std::string>& texts, const std::vector<int>& values) {
  std::string r;
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
    if (values[i] == value) r = texts[i];
  return r;
}

namespace {

#define ORVANE_NFSE_PROVEDOR_NOME(n) "pro" #n,
constexpr std::string_view kProvedores[] = {ORVANE_NFSE_PROVEDORES(ORVANE_NFSE_PROVEDOR_NOME)};
#undef ORVANE_NFSE_PROVEDOR_NOME
static_assert(std::size(kProvedores) == 143 && static_cast<int>(TnfseProvedor::proXTRTecnologia) == 142);

}  // namespace

std::string ProvedorToStr(TnfseProvedor p) {
  const auto i = static_cast<std::size_t>(p);
  return i < std::size(kProvedores) ? std::string(kProvedores[i].substr(3)) : std::string();
}

TnfseProvedor StrToProvedor(std::string_view name) {
  std::string procurado = "pro" + std::string(name);
  for (std::size_t i = 0; i < std::size(kProvedores); ++i)
    if (core::equalsIgnoreCase(kProvedores[i], procurado)) return static_cast<TnfseProvedor>(i);
  return TnfseProvedor::proNenhum;
}

// A list pair: to text and, when `fromName` is given, from text.
#define ORVANE_LISTA_TEXTO(T, toName, ...)                                   \
  namespace {                                                                \
  constexpr lk::Pair<T> k##toName[] = {__VA_ARGS__};                         \
  }                                                                          \
  std::string toName(T v) { return lk::toStr(v, k##toName); }

#define ORVANE_LISTA(T, toName, fromName, ...)                               \
  ORVANE_LISTA_TEXTO(T, toName, __VA_ARGS__)                                 \
  T fromName(bool& ok, std::string_view s) { return lk::fromStrFolded(ok, s, k##toName); }

// A table pair indexed by the ordinal, exact on reading.
#define ORVANE_TABELA(T, toName, fromName, ...)                              \
  namespace {                                                                \
  constexpr std::string_view k##toName[] = {__VA_ARGS__};                    \
  }                                                                          \
  std::string toName(T v) { return lk::arrayToStr(v, k##toName); }           \
  T fromName(std::string_view s) { return lk::arrayFromStr<T>(s, k##toName, #T); }

// ---- services, versions and queries ----

using M = TMetodo;
ORVANE_LISTA_TEXTO(TMetodo, MetodoToStr,
  {"Recepcionar Lote Assíncrono", M::tmRecepcionar}, {"Consultar a Situacao", M::tmConsultarSituacao},
  {"Consultar o Lote de Rps", M::tmConsultarLote}, {"Consultar NFSe Por Rps", M::tmConsultarNFSePorRps},
  {"Consultar NFSe", M::tmConsultarNFSe}, {"Consultar NFSe Por Faixa", M::tmConsultarNFSePorFaixa},
  {"Consultar NFSe Serviço Prestado", M::tmConsultarNFSeServicoPrestado},
  {"Consultar NFSe Serviço Tomado", M::tmConsultarNFSeServicoTomado}, {"Cancelar NFSe", M::tmCancelarNFSe},
  {"Gerar NFSe", M::tmGerar}, {"Gerar Lote de RPS", M::tmGerarLote},
  {"Recepcionar Lote Síncrono", M::tmRecepcionarSincrono}, {"Substituir NFSe", M::tmSubstituirNFSe},
  {"Abrir Sessão", M::tmAbrirSessao}, {"Fechar Sessão", M::tmFecharSessao}, {"Teste", M::tmTeste},
  {"Todos", M::tmTodos}, {"Gerar Token", M::tmGerarToken}, {"Enviar Evento", M::tmEnviarEvento},
  {"Consultar Evento", M::tmConsultarEvento}, {"Consultar DFe", M::tmConsultarDFe},
  {"Consultar Parâmetros", M::tmConsultarParam}, {"Consultar Sequencia de Rps", M::tmConsultarSeqRps},
  {"Consultar Link da NFSe", M::tmConsultarLinkNFSe}, {"Consultar NFSe Por Chave", M::tmConsultarNFSePorChave},
  {"Obter DANFSE", M::tmObterDANFSE})

using ME = TmodoEnvio;
ORVANE_LISTA_TEXTO(TmodoEnvio, ModoEnvioToStr,
  {"Automatico", ME::meAutomatico}, {"Enviar Lote Assíncrono", ME::meLoteAssincrono},
  {"Enviar Lote Síncrono", ME::meLoteSincrono}, {"Gerar NFSe", ME::meUnitario},
  {"Teste de Envio de Lote", ME::meTeste})

using V = TVersaoNFSe;
ORVANE_LISTA(TVersaoNFSe, VersaoNFSeToStr, StrToVersaoNFSe,
  {"1.00", V::ve100}, {"1.01", V::ve101}, {"1.02", V::ve102}, {"1.03", V::ve103}, {"2.00", V::ve200},
  {"2.01", V::ve201}, {"2.02", V::ve202}, {"2.03", V::ve203}, {"2.04", V::ve204}, {"3.02", V::ve302})

ORVANE_LISTA(TStatusNFSe, StatusNFSeToStr, StrToStatusNFSe,
  {"1", TStatusNFSe::snNormal}, {"2", TStatusNFSe::snCancelado}, {"3", TStatusNFSe::snSubstituido})

using C = TtpConsulta;
ORVANE_LISTA(TtpConsulta, tpConsultaToStr, StrTotpConsulta,
  {"1", C::tcPorNumero}, {"2", C::tcPorFaixa}, {"3", C::tcPorPeriodo}, {"4", C::tcServicoPrestado},
  {"5", C::tcServicoTomado}, {"6", C::tcPorCodigoVerificacao}, {"7", C::tcPorChave})

namespace {
constexpr lk::Pair<TtpPeriodo> kPeriodo[] = {{"1", TtpPeriodo::tpEmissao}, {"2", TtpPeriodo::tpCompetencia}};
constexpr lk::Pair<TtpRetorno> kRetorno[] = {{"XML", TtpRetorno::trXml}, {"PDF", TtpRetorno::trPDF}};
constexpr std::string_view kServicoAPI[] = {"ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento",
                                            "ConsultarEvento",  "ConsultarDFe",          "ConsultarParam",
                                            "ObterDANFSE"};
}  // namespace

TtpPeriodo StrTotpPeriodo(bool& ok, std::string_view s) { return lk::fromStrFolded(ok, s, kPeriodo); }
TtpRetorno StrTotpRetorno(bool& ok, std::string_view s) { return lk::fromStrFolded(ok, s, kRetorno); }

using P = TParamMunic;
ORVANE_LISTA_TEXTO(TParamMunic, ParamMunicToStr,
  {"Aliquota", P::pmAliquota}, {"HistoricoAliquota", P::pmHistoricoAliquota}, {"Convenio", P::pmConvenio},
  {"RegimesEspeciais", P::pmRegimesEspeciais}, {"Retencoes", P::pmRetencoes}, {"Beneficios", P::pmBeneficios})

TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(std::string_view s) {
  return lk::arrayFromStr<TServicoAPIPadraoNacional>(s, kServicoAPI, "TServicoAPIPadraoNacional");
}

// ---- municipal layouts ----

namespace {
#define ORVANE_NFSE_NATUREZA_CODIGO(n) #n,
constexpr std::string_view kNaturezas[] = {ORVANE_NFSE_NATUREZAS(ORVANE_NFSE_NATUREZA_CODIGO) ""};
#undef ORVANE_NFSE_NATUREZA_CODIGO
static_assert(std::size(kNaturezas) == static_cast<std::size_t>(TnfseNaturezaOperacao::noNenhum) + 1);
}  // namespace

std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao v) { return lk::arrayToStr(v, kNaturezas); }
TnfseNaturezaOperacao StrToNaturezaOperacao(std::string_view s) {
  return lk::arrayFromStr<TnfseNaturezaOperacao>(s, kNaturezas, "TnfseNaturezaOperacao");
}

ORVANE_LISTA(TTipoEmissao, TipoEmissaoToStr, StrToTipoEmissao,
  {"N", TTipoEmissao::teNormalNFSe}, {"C", TTipoEmissao::teContigenciaNFSe})
ORVANE_LISTA(TEmpreitadaGlobal, EmpreitadaGlobalToStr, StrToEmpreitadaGlobal,
  {"1", TEmpreitadaGlobal::EgConstrucaoCivil}, {"2", TEmpreitadaGlobal::EgOutros})
ORVANE_LISTA(TnfseFrete, FreteToStr, StrToFrete, {"0", TnfseFrete::tfPrestador}, {"1", TnfseFrete::tfTomador})
ORVANE_LISTA(TnfseCanhoto, CanhotoToStr, StrToCanhoto,
  {"0", TnfseCanhoto::tcNenhum}, {"1", TnfseCanhoto::tcCabecalho}, {"2", TnfseCanhoto::tcRodape})

using RR = TRegRec;
ORVANE_LISTA(TRegRec, RegRecToStr, StrToRegRec,
  {"", RR::regNenhum}, {"00", RR::regMovimento}, {"02", RR::regCancelado}, {"03", RR::regIsento},
  {"04", RR::regImune}, {"07", RR::regNaoIncidencia}, {"08", RR::regEstimativa}, {"09", RR::regSocLiberal},
  {"11", RR::regSimplesNacional}, {"12", RR::regMEI})

using FR = TFrmRec;
ORVANE_LISTA(TFrmRec, FrmRecToStr, StrToFrmRec,
  {"", FR::frmNenhum}, {"00", FR::frmNormal}, {"01", FR::frmRetidoNaFonte}, {"03", FR::frmSimplesNacional},
  {"04", FR::frmFixoAnual}, {"05", FR::frmSemRecolhimento}, {"06", FR::frmDevidoOutroMunicipio},
  {"07", FR::frmFixoMensal})

using O = TOperacao;
ORVANE_LISTA(TOperacao, OperacaoToStr, StrToOperacao,
  {"A", O::toSemDeducao}, {"B", O::toComDeducaoMateriais}, {"C", O::toImuneIsenta},
  {"D", O::toDevolucaoSimplesRemessa}, {"J", O::toIntermediacao})

using U = TUnidade;
ORVANE_LISTA(TUnidade, UnidadeToStr, StrToUnidade,
  {"1", U::tuHora}, {"2", U::tuQtde}, {"3", U::tuMetroQuadrado}, {"4", U::tuMetro}, {"5", U::tuUnidadeMigrada5},
  {"6", U::tuMetroCubico}, {"7", U::tuQuilo})

using TL = TTipoLancamento;
ORVANE_LISTA(TTipoLancamento, TipoLancamentoToStr, StrToTipoLancamento,
  {"N", TL::tlDevidoNoMunicPrestador}, {"T", TL::tlDevidoNoMunicTomador}, {"P", TL::tlSimplesNacional},
  {"R", TL::tlIsentoImune}, {"C", TL::tlCancelado})

ORVANE_LISTA(TLocalPrestacao, LocalPrestacaoToStr, StrToLocalPrestacao,
  {"1", TLocalPrestacao::lpMunicipio}, {"2", TLocalPrestacao::lpForaMunicipio})

namespace {
constexpr std::string_view kLogradouro[] = {"1", "2"};
}
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(std::string_view s) {
  return lk::arrayFromStr<TLogradouroLocalPrestacaoServico>(s, kLogradouro, "TLogradouroLocalPrestacaoServico");
}

// ---- national layout ----

ORVANE_LISTA(TtpEmit, tpEmitToStr, StrTotpEmit,
  {"1", TtpEmit::tePrestador}, {"2", TtpEmit::teTomador}, {"3", TtpEmit::teIntermediario})
ORVANE_LISTA(TOptanteSN, OptanteSNToStr, StrToOptanteSN,
  {"1", TOptanteSN::osnNaoOptante}, {"2", TOptanteSN::osnOptanteMEI}, {"3", TOptanteSN::osnOptanteMEEPP})
ORVANE_LISTA(TRegimeApuracaoSN, RegimeApuracaoSNToStr, StrToRegimeApuracaoSN,
  {"1", TRegimeApuracaoSN::raFederaisMunicipalpeloSN}, {"2", TRegimeApuracaoSN::raFederaisSN},
  {"3", TRegimeApuracaoSN::raFederaisMunicipalforaSN})

using CM = TcMotivo;
ORVANE_LISTA(TcMotivo, cMotivoToStr, StrTocMotivo,
  {"01", CM::cmDesenquadramento}, {"02", CM::cmEnquadramento}, {"03", CM::cmInclusao}, {"04", CM::cmExclusao},
  {"05", CM::cmRejeicao}, {"99", CM::cmOutros})

using MP = TmdPrestacao;
ORVANE_LISTA(TmdPrestacao, mdPrestacaoToStr, StrTomdPrestacao,
  {"0", MP::mpDesconhecido}, {"1", MP::mpTransfronteirico}, {"2", MP::mpConsumoBrasil},
  {"3", MP::mpMovimentoTempPessoasFisicas}, {"4", MP::mpConsumoExterior}, {"", MP::mpNenhum})

using VP = TvincPrest;
ORVANE_LISTA(TvincPrest, vincPrestToStr, StrTovincPrest,
  {"0", VP::vpSemVinculo}, {"1", VP::vpControlada}, {"2", VP::vpControladora}, {"3", VP::vpColigada},
  {"4", VP::vpMatriz}, {"5", VP::vpFilial}, {"6", VP::vpOutro}, {"9", VP::vpDesconhecido})

using MAP = TmecAFComexP;
ORVANE_LISTA(TmecAFComexP, mecAFComexPToStr, StrTomecAFComexP,
  {"00", MAP::mapsDesconhecido}, {"01", MAP::mapsNenhum}, {"02", MAP::mapsACC}, {"03", MAP::mapsACE},
  {"04", MAP::mapsBNDESPos}, {"05", MAP::mapsBNDESPre}, {"06", MAP::mapsFGE}, {"07", MAP::mapsPROEXEqual},
  {"08", MAP::mapsPROEXFinanc})

using MAT = TmecAFComexT;
ORVANE_LISTA(TmecAFComexT, mecAFComexTToStr, StrTomecAFComexT,
  {"00", MAT::matsDesconhecido}, {"01", MAT::matsNenhum}, {"02", MAT::matsAdmPublica}, {"03", MAT::matsAlugueis},
  {"04", MAT::matsArredondamento}, {"05", MAT::matsComissao}, {"06", MAT::matsDespesas},
  {"07", MAT::matsEventosFIFASubsidiaria}, {"08", MAT::matsEventosFIFA}, {"09", MAT::matsFretes},
  {"10", MAT::matsMaterialAeronautico}, {"11", MAT::matsPromocaoBens}, {"12", MAT::matsPromocaoTuristicos},
  {"13", MAT::matsPromocaoBrasilExt}, {"14", MAT::matsPromocaoServicoExt}, {"15", MAT::matsRECINE},
  {"16", MAT::matsRECOPA}, {"17", MAT::matsPatentes}, {"18", MAT::matsREICOMP}, {"19", MAT::matsREIDI},
  {"20", MAT::matsREPENEC}, {"21", MAT::matsREPES}, {"22", MAT::matsRETAERO}, {"23", MAT::matsRETID},
  {"24", MAT::matsRoyalties}, {"25", MAT::matsServicosAvaliacao}, {"26", MAT::matsZPE})

ORVANE_LISTA(TMovTempBens, MovTempBensToStr, StrToMovTempBens,
  {"0", TMovTempBens::mtDesconhecido}, {"1", TMovTempBens::mtNao}, {"2", TMovTempBens::mtVincDeclImport},
  {"3", TMovTempBens::mtVincDeclExport})
ORVANE_LISTA(Tcateg, categToStr, StrTocateg,
  {"1", Tcateg::cLocacao}, {"2", Tcateg::cSubLocacao}, {"3", Tcateg::cArrendamento},
  {"4", Tcateg::cDireitoPassagem}, {"5", Tcateg::cPermissao})
ORVANE_LISTA(Tobjeto, objetoToStr, StrToobjeto,
  {"1", Tobjeto::oFerrovia}, {"2", Tobjeto::oRodovia}, {"3", Tobjeto::oPostes}, {"4", Tobjeto::oCabos},
  {"5", Tobjeto::oDutos}, {"6", Tobjeto::oCondutos})

using CV = TcategVeic;
ORVANE_LISTA(TcategVeic, categVeicToStr, StrTocategVeic,
  {"00", CV::cvDesconhecido}, {"01", CV::cvAutomovel}, {"02", CV::cvCaminhao},
  {"03", CV::cvAutomovelComSemiReboque}, {"04", CV::cvCaminhaoComSemiReboque}, {"05", CV::cvAutomovelComReboque},
  {"06", CV::cvCaminhaoComReboque}, {"07", CV::cvCaminhaoTratorComSemiReboque}, {"08", CV::cvMotocicleta},
  {"09", CV::cvVeiculoEspecial}, {"10", CV::cvVeiculoIsento})

ORVANE_LISTA(Trodagem, rodagemToStr, StrTorodagem, {"1", Trodagem::trSimples}, {"2", Trodagem::trDupla})
ORVANE_LISTA(TtribISSQN, tribISSQNToStr, StrTotribISSQN,
  {"1", TtribISSQN::tiOperacaoTributavel}, {"2", TtribISSQN::tiImunidade}, {"3", TtribISSQN::tiExportacao},
  {"4", TtribISSQN::tiNaoIncidencia})

using TI = TtpImunidade;
ORVANE_LISTA(TtpImunidade, tpImunidadeToStr, StrTotpImunidade,
  {"", TI::timNenhum}, {"0", TI::timImunidade}, {"1", TI::timPatrimonio}, {"2", TI::timTemplos},
  {"3", TI::timPatrimonioPartidos}, {"4", TI::timLivros}, {"5", TI::timFonogramas})

ORVANE_LISTA(TtpRetISSQN, tpRetISSQNToStr, StrTotpRetISSQN,
  {"1", TtpRetISSQN::trNaoRetido}, {"2", TtpRetISSQN::trRetidoPeloTomador},
  {"3", TtpRetISSQN::trRetidoPeloIntermediario})
ORVANE_LISTA(TtpBM, tpBMToStr, StrTotpBM,
  {"1", TtpBM::tbIsencao}, {"2", TtpBM::tbReducaoBCperc}, {"3", TtpBM::tbReducaoBCvalor},
  {"4", TtpBM::tbAliquota}, {"", TtpBM::tbNenhum})
ORVANE_LISTA(TtpSusp, tpSuspToStr, StrTotpSusp,
  {"", TtpSusp::tsNenhum}, {"1", TtpSusp::tsDecisaoJudicial}, {"2", TtpSusp::tsProcessoAdm})

using S = TCST;
ORVANE_LISTA(TCST, CSTToStr, StrToCST,
  {"", S::cstVazio}, {"00", S::cst00}, {"01", S::cst01}, {"02", S::cst02}, {"03", S::cst03}, {"04", S::cst04},
  {"05", S::cst05}, {"06", S::cst06}, {"07", S::cst07}, {"08", S::cst08}, {"09", S::cst09}, {"49", S::cst49},
  {"50", S::cst50}, {"51", S::cst51}, {"52", S::cst52}, {"53", S::cst53}, {"54", S::cst54}, {"55", S::cst55},
  {"56", S::cst56}, {"60", S::cst60}, {"61", S::cst61}, {"62", S::cst62}, {"63", S::cst63}, {"64", S::cst64},
  {"65", S::cst65}, {"66", S::cst66}, {"67", S::cst67}, {"70", S::cst70}, {"71", S::cst71}, {"72", S::cst72},
  {"73", S::cst73}, {"74", S::cst74}, {"75", S::cst75}, {"98", S::cst98}, {"99", S::cst99})

using SP = TCSTPis;
ORVANE_LISTA(TCSTPis, CSTPisToStr, StrToCSTPis,
  {"", SP::cstPisVazio}, {"00", SP::cstPis00}, {"01", SP::cstPis01}, {"02", SP::cstPis02}, {"03", SP::cstPis03},
  {"04", SP::cstPis04}, {"05", SP::cstPis05}, {"06", SP::cstPis06}, {"07", SP::cstPis07}, {"08", SP::cstPis08},
  {"09", SP::cstPis09}, {"49", SP::cstPis49})

using RP = TtpRetPisCofins;
ORVANE_LISTA(TtpRetPisCofins, tpRetPisCofinsToStr, StrTotpRetPisCofins,
  {"0", RP::trpiscofinscsllNaoRetido}, {"1", RP::trpcRetido}, {"2", RP::trpcNaoRetido},
  {"3", RP::trpiscofinscsllRetido}, {"4", RP::trpiscofinsRetidocsllNaoRetido},
  {"5", RP::trPisRetidoCofinsCsllNaoRetido}, {"6", RP::trCofinsRetidoPisCsllNaoRetido},
  {"7", RP::trCofinsCsllRetidoPisNaoRetido}, {"8", RP::trCsllRetidoPisCofinsNaoRetido},
  {"9", RP::trPisCsllRetidoCofinsNaoRetido})

std::string tpRetPisCofinsDescricao(TtpRetPisCofins v) {
  static constexpr std::string_view kDescricoes[] = {
      "PIS/COFINS/CSLL Não Retidos",      "PIS/COFINS Retidos",
      "PIS/COFINS Não Retidos",           "PIS/COFINS/CSLL Retidos",
      "PIS/COFINS Retidos, CSLL Não Retido", "PIS Retido, COFINS/CSLL Não Retido",
      "COFINS Retido, PIS/CSLL Não Retido", "PIS Não Retido, COFINS/CSLL Retidos",
      "PIS/COFINS Não Retidos, CSLL Retido", "COFINS Não Retido, PIS/CSLL Retidos"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(kDescricoes) ? std::string(kDescricoes[i]) : std::string("-");
}

ORVANE_LISTA(TindTotTrib, indTotTribToStr, StrToindTotTrib, {"0", TindTotTrib::indNao}, {"1", TindTotTrib::indSim})
ORVANE_LISTA(TambGer, ambGerToStr, StrToambGer, {"1", TambGer::agPrefeitura}, {"2", TambGer::agSistemaNacional})
ORVANE_LISTA(TtpEmis, tpEmisToStr, StrTotpEmis, {"1", TtpEmis::tePadraoNacional}, {"2", TtpEmis::teProprio})
ORVANE_LISTA(TprocEmi, procEmiToStr, StrToprocEmi,
  {"1", TprocEmi::peWebService}, {"2", TprocEmi::peWebFisco}, {"3", TprocEmi::peAppFisco})
ORVANE_LISTA(TNaoNIF, NaoNIFToStr, StrToNaoNIF,
  {"0", TNaoNIF::tnnNaoInformado}, {"1", TNaoNIF::tnnDispensado}, {"2", TNaoNIF::tnnNaoExigencia})

// ---- events ----

using E = TtpEvento;
ORVANE_LISTA(TtpEvento, tpEventoToStr, StrTotpEvento,
  {"e101101", E::teCancelamento}, {"e105102", E::teCancelamentoSubstituicao},
  {"e101103", E::teAnaliseParaCancelamento}, {"e105104", E::teCancelamentoDeferido},
  {"e105105", E::teCancelamentoIndeferido}, {"e202201", E::teConfirmacaoPrestador},
  {"e203202", E::teConfirmacaoTomador}, {"e204203", E::teConfirmacaoIntermediario},
  {"e205204", E::teConfirmacaoTacita}, {"e202205", E::teRejeicaoPrestador}, {"e203206", E::teRejeicaoTomador},
  {"e204207", E::teRejeicaoIntermediario}, {"e205208", E::teAnulacaoRejeicao},
  {"e305101", E::teCancelamentoPorOficio}, {"e305102", E::teBloqueioPorOficio},
  {"e305103", E::teDesbloqueioPorOficio})

ORVANE_LISTA_TEXTO(TtpEvento, tpEventoDescricao,
  {"Cancelamento de NFS-e", E::teCancelamento},
  {"Cancelamento de NFS-e por Substituição", E::teCancelamentoSubstituicao},
  {"Solicitação de Análise Fiscal para Cancelamento de NFS-e", E::teAnaliseParaCancelamento},
  {"Cancelamento de NFS-e Deferido por Análise Fiscal", E::teCancelamentoDeferido},
  {"Cancelamento de NFS-e Indeferido por Análise Fiscal", E::teCancelamentoIndeferido},
  {"Manifestação de NFS-e - Confirmação do Prestador", E::teConfirmacaoPrestador},
  {"Manifestação de NFS-e - Confirmação do Tomador", E::teConfirmacaoTomador},
  {"Manifestação de NFS-e - Confirmação do Intermediário", E::teConfirmacaoIntermediario},
  {"Confirmação Tácita", E::teConfirmacaoTacita},
  {"Manifestação de NFS-e - Rejeição do Prestador", E::teRejeicaoPrestador},
  {"Manifestação de NFS-e - Rejeição do Tomador", E::teRejeicaoTomador},
  {"Manifestação de NFS-e - Rejeição do Intermediário", E::teRejeicaoIntermediario},
  {"Anulação da Rejeição", E::teAnulacaoRejeicao},
  {"Cancelamento de NFS-e por Ofício", E::teCancelamentoPorOficio},
  {"Bloqueio de NFS-e por Ofício", E::teBloqueioPorOficio},
  {"Desbloqueio de NFS-e por Ofício", E::teDesbloqueioPorOficio})

// ---- tax reform and newer national-layout fields ----

ORVANE_TABELA(TcMotivoEmisTI, cMotivoEmisTIToStr, StrTocMotivoEmisTI, "", "1", "2", "3", "4")
ORVANE_TABELA(TIdLocalIncidencia, IdLocalIncidenciaToStr, StrToIdLocalIncidencia,
              "0", "1", "2", "3", "4", "5", "6", "7")
ORVANE_TABELA(TfinNFSe, finNFSeToStr, StrTofinNFSe, "0", "1", "2")
ORVANE_TABELA(TindDest, indDestToStr, StrToindDest, "0", "1")
ORVANE_TABELA(TtipoChaveDFe, tipoChaveDFeToStr, StrTotipoChaveDFe, "1", "2", "3", "9")
ORVANE_TABELA(TtpReeRepRes, tpReeRepResToStr, StrTotpReeRepRes, "01", "02", "03", "04", "99")

namespace {
constexpr std::string_view kIndFinal[] = {"1", "0"};
constexpr std::string_view kOperGov[] = {"", "1", "2", "3", "4", "5"};
}  // namespace

std::string indFinalToStr(TindFinal v) { return lk::arrayToStr(v, kIndFinal); }
TindFinal StrToindFinal(std::string_view s) {
  if (core::trimBlanks(s).empty()) return TindFinal::ifNao;
  return lk::arrayFromStr<TindFinal>(s, kIndFinal, "TindFinal");
}

std::string tpOperGovNFSeToStr(TtpOperGovNFSe v) { return lk::arrayToStr(v, kOperGov); }
bool TryStrTotpOperGovNFSe(std::string_view s, TtpOperGovNFSe& value) {
  for (std::size_t i = 0; i < std::size(kOperGov); ++i)
    if (kOperGov[i] == s) {
      value = static_cast<TtpOperGovNFSe>(i);
      return true;
    }
  return false;
}
TtpOperGovNFSe StrTotpOperGovNFSe(std::string_view s) {
  TtpOperGovNFSe v{};
  if (!TryStrTotpOperGovNFSe(s, v))
    throw EZAZiException("Valor string inválido para TtpOperGovNFSe: " + std::string(s));
  return v;
}

}  // namespace orvane::dfe::nfse

/*
 * Declares the closed value sets of the NFS-e layer, and no behaviour. No enumerator is given an
 * explicit number, so a value is its position in its list, and inserting or reordering entries
 * renumbers those that follow. The two longest enums are generated from macro lists; the others
 * are written out. All are scoped, which lets several share a prefix such as tr, te, tc or ts
 * without clashing.
 */
#pragma once
#include <cstdint>

#include "dfe/common/conversions.h"

// The enumerations of the NFS-e layer: the services, versions and query kinds of the
// component, the providers, and the types of the document model's fields. Each is
// one byte; its first value is what a fresh field holds unless a constructor says
// otherwise. The code texts live in conversao.h.
namespace orvane::dfe::nfse {

using dfe::EZAZiException;
using dfe::TCSTIBSCBS;
using dfe::TcCredPres;
using dfe::TIndicador;
using dfe::TtpEnteGov;

// ---- component: services, send modes, versions, queries ----
enum class TMetodo : std::uint8_t {
  // tmTodos is not the end of the list: it sits at 16, and nine services follow it, from
  // tmGerarToken at 17 to tmObterDANFSE at 25. A loop that stops at tmTodos would miss those nine.
  tmRecepcionar, tmConsultarSituacao, tmConsultarLote, tmConsultarNFSePorRps, tmConsultarNFSe,
  tmConsultarNFSePorFaixa, tmConsultarNFSeServicoPrestado, tmConsultarNFSeServicoTomado, tmCancelarNFSe, tmGerar,
  tmGerarLote, tmRecepcionarSincrono, tmSubstituirNFSe, tmAbrirSessao, tmFecharSessao, tmTeste, tmTodos,
  tmGerarToken, tmEnviarEvento, tmConsultarEvento, tmConsultarDFe, tmConsultarParam, tmConsultarSeqRps,
  tmConsultarLinkNFSe, tmConsultarNFSePorChave, tmObterDANFSE
};
enum class TmodoEnvio : std::uint8_t { meAutomatico, meLoteAssincrono, meLoteSincrono, meUnitario, meTeste };
// The names rise with the positions, so the built-in comparison ranks versions correctly: ve103
// (3) is less than ve200 (4). A new version has to go in its numeric place to keep that true.
enum class TVersaoNFSe : std::uint8_t { ve100, ve101, ve102, ve103, ve200, ve201, ve202, ve203, ve204, ve302 };
enum class TStatusNFSe : std::uint8_t { snNormal, snCancelado, snSubstituido };
// The situation of a batch the municipality received; the provider base codes the
// first four, the families the others.
enum class TSituacaoLoteRps : std::uint8_t {
  // The positions do not follow the progress of a batch: sLoteEmProcessamento is 5, after
  // sLoteProcessadoSucesso at 3. Test for the exact values, not for "at least" one of them.
  sLoteNaoRecibo, sLoteNaoProcessado, sLoteProcessadoErro, sLoteProcessadoSucesso, sLoteProcessadoAviso,
  sLoteEmProcessamento, sLoteValidado, sLoteImportado
};
// There is no value for "not chosen"; a zeroed field reads as tcPorNumero. The tc prefix returns
// in TnfseCanhoto and TtipoChaveDFe, so the type name must be written with the value.
enum class TtpConsulta : std::uint8_t {
  tcPorNumero, tcPorFaixa, tcPorPeriodo, tcServicoPrestado, tcServicoTomado, tcPorCodigoVerificacao, tcPorChave
};
enum class TtpPeriodo : std::uint8_t { tpEmissao, tpCompetencia };
enum class TtpRetorno : std::uint8_t { trXml, trPDF };
enum class TParamMunic : std::uint8_t {
  pmAliquota, pmHistoricoAliquota, pmConvenio, pmRegimesEspeciais, pmRetencoes, pmBeneficios
};
// The service keys of the national-standard web-service table, in the table's order.
enum class TServicoAPIPadraoNacional : std::uint8_t {
  // These positions do not match those of TMetodo, so a cast between the two picks the wrong
  // service: sapConsultarNFSePorChave is 1, while tmConsultarNFSePorChave is 24.
  sapConsultarNFSeRPS, sapConsultarNFSePorChave, sapEnviarEvento, sapConsultarEvento, sapConsultarDFe,
  sapConsultarParam, sapObterDANFSE
};

// ---- providers: the value names are "pro" and the provider name of the city table ----
#define ORVANE_NFSE_PROVEDORES(X)                                                                                   \
  X(Nenhum) X(PadraoNacional) X(Abaco) X(ABase) X(Actcon) X(Adm) X(ADPM) X(AEG) X(Agili) X(Aspec)                  \
  X(AssessorPublico) X(Asten) X(Bauhaus) X(Betha) X(BHISS) X(BWSistemas) X(Centi) X(CIGA) X(Citta) X(Conam)         \
  X(Contass) X(Coplan) X(CTA) X(CTAConsult) X(DataSmart) X(DBSeller) X(DeISS) X(Desenvolve) X(Digifred) X(DSF)     \
  X(eGoverneISS) X(eISS) X(EL) X(Elmar) X(EloTech) X(Equiplano) X(eReceita) X(Etherium) X(Facundo) X(FGMaiss)      \
  X(fintelISS) X(Fiorilli) X(Fisco) X(FISSLex) X(Futurize) X(GeisWeb) X(geNFe) X(GestaoISS) X(Giap) X(Ginfes)      \
  X(Giss) X(GovBR) X(GovDigital) X(Governa) X(HM2) X(Horus) X(iiBrasil) X(Infisc) X(Intertec) X(IPM) X(Isaneto)     \
  X(ISSBarueri) X(ISSCamacari) X(ISSCambe) X(ISSCampinas) X(ISSCuritiba) X(ISSDigital) X(ISSDSF) X(ISSe)            \
  X(ISSFortaleza) X(ISSGoiania) X(ISSIntel) X(ISSJoinville) X(ISSLegal) X(ISSLencois) X(ISSMap) X(ISSNatal)        \
  X(ISSNet) X(ISSPortoVelho) X(ISSRecife) X(ISSRio) X(ISSSalvador) X(ISSSaoPaulo) X(ISSSJP) X(ISSVitoria) X(Kalana) \
  X(Lexsom) X(Libre) X(Link3) X(MegaSoft) X(MetropolisWeb) X(Mitra) X(ModernizacaoPublica) X(NEAInformatica)      \
  X(NFEletronica) X(NFSeBrasil) X(NotaInteligente) X(Prescon) X(PriMax) X(Prodata) X(PRODAUB) X(Pronim) X(Publica) \
  X(PublicSoft) X(RLZ) X(Sam) X(Saatri) X(SafeWeb) X(SH3) X(Siam) X(SiapNet) X(Siappa) X(SiapSistemas) X(Siat)     \
  X(SigCorp) X(Sigep) X(SigISS) X(SigISSWeb) X(SilTecnologia) X(Simple) X(SimplISS) X(Sintese) X(SisPMJP)          \
  X(Sistemas4R) X(SmarAPD) X(Smart4) X(SoftPlan) X(SpeedGov) X(SSInformatica) X(Sudoeste) X(SysISS) X(SystemPro)   \
  X(TcheInfo) X(Tecnos) X(Thema) X(Tinus) X(Tiplan) X(Tributus) X(VersaTecnologia) X(Virtual) X(WebFisco)         \
  X(WebISS) X(XTRTecnologia)

// Pastes "pro" before each list entry, so X(Nenhum) becomes proNenhum. Only this helper is
// undefined after use; the list macro stays defined, so code that includes this header can expand
// the same names in the same order.
#define ORVANE_NFSE_PROVEDOR_VALOR(n) pro##n,
// proNenhum is first and therefore zero. A new provider needs only a new entry in the list, but
// one placed in the middle changes the number of every provider after it. The byte leaves room for
// 256 values.
enum class TnfseProvedor : std::uint8_t { ORVANE_NFSE_PROVEDORES(ORVANE_NFSE_PROVEDOR_VALOR) };
#undef ORVANE_NFSE_PROVEDOR_VALOR

// ---- model: nature of the operation (the code of a value is its name without "no") ----
#define ORVANE_NFSE_NATUREZAS(X)                                                                                    \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(17) X(18) X(50) X(51)     \
  X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69)      \
  X(70) X(71) X(72) X(78) X(79) X(81) X(91) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110) \
  X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(121) X(200) X(201) X(202) X(203) X(300) X(301)  \
  X(302) X(304) X(305) X(400) X(401) X(501) X(511) X(512) X(515) X(521) X(522) X(539) X(541) X(549) X(551) X(601)  \
  X(602) X(603) X(611) X(612) X(613) X(615) X(616) X(621) X(622) X(701) X(702) X(704) X(705) X(711) X(712) X(901)  \
  X(902) X(911) X(912) X(921) X(931) X(951) X(952) X(971) X(981) X(991)

// Pastes "no" before the number, since an enumerator cannot start with a digit: X(101) becomes
// no101.
#define ORVANE_NFSE_NATUREZA_VALOR(n) no##n,
// The number in a name is not the stored value. The list skips 16, so no17 is stored as 16 and
// no50 as 18; no991 would not even fit in the byte as a number. Casting a code to this type, or
// the reverse, therefore gives a wrong result from 16 upwards. noNenhum comes last, at 113, so a
// zeroed field holds no0 and not "none".
enum class TnfseNaturezaOperacao : std::uint8_t { ORVANE_NFSE_NATUREZAS(ORVANE_NFSE_NATUREZA_VALOR) noNenhum };
#undef ORVANE_NFSE_NATUREZA_VALOR

// ---- model: the other field types ----
enum class TCST : std::uint8_t {
  // cstVazio takes position 0, so each code is shifted by at least one: cst00 is 1 and cst09 is
  // 10. The gaps in the codes shift the rest further, with cst49 at 11 and cst60 at 19. Codes have
  // to be mapped by name, not by arithmetic.
  cstVazio, cst00, cst01, cst02, cst03, cst04, cst05, cst06, cst07, cst08, cst09, cst49, cst50, cst51, cst52, cst53,
  cst54, cst55, cst56, cst60, cst61, cst62, cst63, cst64, cst65, cst66, cst67, cst70, cst71, cst72, cst73, cst74,
  cst75, cst98, cst99
};
enum class TCSTPis : std::uint8_t {
  // The twelve values stand at the same positions as the first twelve of TCST, up to 49 at
  // position 11. TCST goes on from cst50 at 12, which has no counterpart here.
  cstPisVazio, cstPis00, cstPis01, cstPis02, cstPis03, cstPis04, cstPis05, cstPis06, cstPis07, cstPis08, cstPis09,
  cstPis49
};
enum class TDeducaoPor : std::uint8_t { dpNenhum, dpPercentual, dpValor };
// No value means "not given": a zeroed field reads as EgConstrucaoCivil, so the field alone cannot
// show whether it was ever set.
enum class TEmpreitadaGlobal : std::uint8_t { EgConstrucaoCivil, EgOutros };
enum class TFrmRec : std::uint8_t {
  frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
  frmDevidoOutroMunicipio, frmFixoMensal
};
enum class TIdLocalIncidencia : std::uint8_t {
  liMunicipio, liMunicipioAdquirente, liLocalEntrega, liLocalPrestacao, liLocalEvento, liLocalImovel,
  liLocalIncidenciaIBS, liViaExplorada
};
enum class TLocalPrestacao : std::uint8_t { lpMunicipio, lpForaMunicipio };
enum class TLogradouroLocalPrestacaoServico : std::uint8_t { llpTomador, llpPrestador };
// Keeps "unknown" apart from "no": a zeroed field is mtDesconhecido, and mtNao has to be set on
// purpose.
enum class TMovTempBens : std::uint8_t { mtDesconhecido, mtNao, mtVincDeclImport, mtVincDeclExport };
enum class TNaoNIF : std::uint8_t { tnnNaoInformado, tnnDispensado, tnnNaoExigencia };
enum class TOperacao : std::uint8_t {
  toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao
};
enum class TOptanteSN : std::uint8_t { osnNaoOptante, osnOptanteMEI, osnOptanteMEEPP };
enum class TRegRec : std::uint8_t {
  regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
  regSimplesNacional, regMEI
};
// The zero value is already a definite regime, so an untouched field looks the same as one set to
// raFederaisMunicipalpeloSN.
enum class TRegimeApuracaoSN : std::uint8_t { raFederaisMunicipalpeloSN, raFederaisSN, raFederaisMunicipalforaSN };
enum class TSituacaoTrib : std::uint8_t {
  tsTributadaNoPrestador, tsTibutadaNoTomador, tsIsenta, tsImune, tsNaoTributada, tsFixo, tsOutroMunicipio
};
enum class TStatusRPS : std::uint8_t { srNormal, srCancelado };
enum class TTipoDeducao : std::uint8_t {
  tdNenhum, tdMateriais, tdSubEmpreitada, tdValor, tdVeiculacao, tdPercentual, tdPercMateriais, tdIntermediacao,
  tdEquipamento, tdServicos, tdConstrucaoCivil, tdMercadorias, tdDeducaoVal, tdDecisJudicial,
  tdDeducaoIncentivoFiscal
};
enum class TTipoEmissao : std::uint8_t { teNormalNFSe, teContigenciaNFSe };
enum class TTipoLancamento : std::uint8_t {
  tlDevidoNoMunicPrestador, tlDevidoNoMunicTomador, tlSimplesNacional, tlIsentoImune, tlCancelado
};
enum class TTipoPessoa : std::uint8_t { tpPFNaoIdentificada, tpPF, tpPJdoMunicipio, tpPJforaMunicipio, tpPJforaPais };
// trNone is last, at 3, so a field that should hold it must be assigned; a zeroed one is trRPS.
enum class TTipoRPS : std::uint8_t { trRPS, trNFConjugada, trCupom, trNone };
enum class TTipoTributacaoRPS : std::uint8_t {
  // The first eight values come in pairs, "no" at an even position and "fora" at the odd one after
  // it: ttTribnoMunImune is 4 and ttTribforaMunImune is 5. The pattern ends at 7; the last three
  // have no partner.
  ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
  ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos, ttSimplesNacional, ttRetidonoMun
};
enum class TTributacao : std::uint8_t {
  // The zero value is ttIsentaISS, not the ordinary ttTributavel, which is at 5. Taxable services
  // need the field set explicitly.
  ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
  ttTributavelFixo, ttTributavelSN, ttMEI
};
enum class TUnidade : std::uint8_t {
  // The 5 in tuUnidadeMigrada5 is part of the name and not its position, which is 4.
  tuHora, tuQtde, tuMetroQuadrado, tuMetro, tuUnidadeMigrada5, tuMetroCubico, tuQuilo
};
enum class TambGer : std::uint8_t { agPrefeitura, agSistemaNacional };
enum class TcMotivo : std::uint8_t {
  cmDesenquadramento, cmEnquadramento, cmInclusao, cmExclusao, cmRejeicao, cmOutros
};
enum class TcMotivoEmisTI : std::uint8_t {
  meNenhum, meImportacao, meObrigadoEmitir, meEmitidoPorRecusa, meEmitidoPorRejeitar
};
enum class Tcateg : std::uint8_t { cLocacao, cSubLocacao, cArrendamento, cDireitoPassagem, cPermissao };
enum class TcategVeic : std::uint8_t {
  // Here the unknown value is the zero one, unlike TvincPrest, where vpDesconhecido comes last.
  cvDesconhecido, cvAutomovel, cvCaminhao, cvAutomovelComSemiReboque, cvCaminhaoComSemiReboque,
  cvAutomovelComReboque, cvCaminhaoComReboque, cvCaminhaoTratorComSemiReboque, cvMotocicleta, cvVeiculoEspecial,
  cvVeiculoIsento
};
enum class TfinNFSe : std::uint8_t { fnfsRegular, fnfsCredito, fnfsDebito };
enum class TindDest : std::uint8_t { idTomadorAdquirenteDestinatarioIguais, idTomadorAdquirenteIguais };
// Yes is 0 and no is 1, the reverse of TindTotTrib on the next line. Neither can be cast to the
// other, and a cast of this one to bool gives the opposite answer.
enum class TindFinal : std::uint8_t { ifSim, ifNao };
enum class TindTotTrib : std::uint8_t { indNao, indSim };
enum class TmdPrestacao : std::uint8_t {
  // mpDesconhecido (0) and mpNenhum (5) are two separate values at opposite ends, so a test for
  // one does not cover the other.
  mpDesconhecido, mpTransfronteirico, mpConsumoBrasil, mpMovimentoTempPessoasFisicas, mpConsumoExterior, mpNenhum
};
enum class TmecAFComexP : std::uint8_t {
  // Unknown and none are separate here too, but side by side at 0 and 1; TmecAFComexT begins the
  // same way.
  mapsDesconhecido, mapsNenhum, mapsACC, mapsACE, mapsBNDESPos, mapsBNDESPre, mapsFGE, mapsPROEXEqual,
  mapsPROEXFinanc
};
enum class TmecAFComexT : std::uint8_t {
  matsDesconhecido, matsNenhum, matsAdmPublica, matsAlugueis, matsArredondamento, matsComissao, matsDespesas,
  matsEventosFIFASubsidiaria, matsEventosFIFA, matsFretes, matsMaterialAeronautico, matsPromocaoBens,
  matsPromocaoTuristicos, matsPromocaoBrasilExt, matsPromocaoServicoExt, matsRECINE, matsRECOPA, matsPatentes,
  matsREICOMP, matsREIDI, matsREPENEC, matsREPES, matsRETAERO, matsRETID, matsRoyalties, matsServicosAvaliacao,
  matsZPE
};
enum class TnfseCanhoto : std::uint8_t { tcNenhum, tcCabecalho, tcRodape };
enum class TnfseCondicaoPagamento : std::uint8_t {
  cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito, cpDeposito, cpCheque, cpPIX
};
enum class TnfseExigibilidadeISS : std::uint8_t {
  exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
  exiSuspensaProcessoAdministrativo, exiISSFixo
};
enum class TnfseFrete : std::uint8_t { tfPrestador, tfTomador };
enum class TnfseRegimeEspecialTributacao : std::uint8_t {
  // retOutros is at 14 with nine more regimes after it, so it does not mark the end. Several names
  // are close but distinct: retMicroempresarioIndividual, retMicroempresarioEmpresaPP,
  // retEmpresaPP and retMicroEmpresario are four different values.
  retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
  retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido, retSimplesNacional,
  retImune, retEmpresaIndividualRELI, retEmpresaPP, retMicroEmpresario, retOutros, retMovimentoMensal,
  retISSQNAutonomos, retISSQNSociedade, retNotarioRegistrador, retTribFaturamentoVariavel, retFixo, retIsencao,
  retExigibSuspensaJudicial, retExigibSuspensaAdm
};
// The zero value names the taker of the service; "nobody" is rtNenhum at 3 and must be assigned.
enum class TnfseResponsavelRetencao : std::uint8_t { rtTomador, rtPrestador, rtIntermediario, rtNenhum };
// Yes is 0, so a zeroed field means yes, and a cast to bool turns snNao into true. Compare with
// the named values.
enum class TnfseSimNao : std::uint8_t { snSim, snNao };
// The first two positions agree with TnfseSimNao; the third adds "not given", which is not the
// zero value, so a zeroed field still says yes.
enum class TnfseSimNaoOpc : std::uint8_t { snoSim, snoNao, snoNenhum };
enum class TnfseSituacaoTributaria : std::uint8_t {
  stRetencao, stNormal, stSubstituicao, stNenhum, stRetidoForaMunicipio, stDevidoForaMunicipioNaoRetido
};
enum class Tobjeto : std::uint8_t { oFerrovia, oRodovia, oPostes, oCabos, oDutos, oCondutos };
enum class TprocEmi : std::uint8_t { peWebService, peWebFisco, peAppFisco };
enum class Trodagem : std::uint8_t { trSimples, trDupla };
enum class TtipoChaveDFe : std::uint8_t { tcNFSe, tcNFe, tcCTe, tcOutro };
// tbNenhum comes last, so a zeroed field claims tbIsencao.
enum class TtpBM : std::uint8_t { tbIsencao, tbReducaoBCperc, tbReducaoBCvalor, tbAliquota, tbNenhum };
enum class TtpDedRed : std::uint8_t {
  drAlimentacao, drMateriais, drProducaoExt, drReembolso, drRepasseConsorciado, drRepassePlanoSaude, drServicos,
  drSubEmpreitada, drProfissionalParceiro, drOutrasDeducoes
};
enum class TtpEmis : std::uint8_t { tePadraoNacional, teProprio };
enum class TtpEmit : std::uint8_t { tePrestador, teTomador, teIntermediario };
enum class TtpImunidade : std::uint8_t {
  timNenhum, timImunidade, timPatrimonio, timTemplos, timPatrimonioPartidos, timLivros, timFonogramas
};
enum class TtpOperGovNFSe : std::uint8_t {
  togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoRealizado, togRecebimentoPagPosterior,
  togFornecimentoRecebimento
};
// The digits are part of the name: trrr01 is 0 and trrr99 is 4.
enum class TtpReeRepRes : std::uint8_t { trrr01, trrr02, trrr03, trrr04, trrr99 };
enum class TtpRetISSQN : std::uint8_t { trNaoRetido, trRetidoPeloTomador, trRetidoPeloIntermediario };
enum class TtpRetPisCofins : std::uint8_t {
  // Eight of the ten values spell out each mix of PIS, COFINS and CSLL, withheld or not. The other
  // two, trpcRetido and trpcNaoRetido, are values of their own, so a test for "nothing withheld"
  // that names only one of the NaoRetido values does not match the other.
  trpiscofinscsllNaoRetido, trpcRetido, trpcNaoRetido, trpiscofinscsllRetido, trpiscofinsRetidocsllNaoRetido,
  trPisRetidoCofinsCsllNaoRetido, trCofinsRetidoPisCsllNaoRetido, trCofinsCsllRetidoPisNaoRetido,
  trCsllRetidoPisCofinsNaoRetido, trPisCsllRetidoCofinsNaoRetido
};
enum class TtpSusp : std::uint8_t { tsNenhum, tsDecisaoJudicial, tsProcessoAdm };
enum class TtpXML : std::uint8_t { txmlRPS, txmlNFSe, txmlEspelho };
enum class TtribISSQN : std::uint8_t { tiOperacaoTributavel, tiImunidade, tiExportacao, tiNaoIncidencia };
enum class TvincPrest : std::uint8_t {
  vpSemVinculo, vpControlada, vpControladora, vpColigada, vpMatriz, vpFilial, vpOutro, vpDesconhecido
};
enum class TtpEvento : std::uint8_t {
  // teNenhum is last, at 16, so a zeroed field is teCancelamento, a real event. Code that means
  // "no event" has to assign teNenhum.
  teCancelamento, teCancelamentoSubstituicao, teAnaliseParaCancelamento, teCancelamentoDeferido,
  teCancelamentoIndeferido, teConfirmacaoPrestador, teConfirmacaoTomador, teConfirmacaoIntermediario,
  teConfirmacaoTacita, teRejeicaoPrestador, teRejeicaoTomador, teRejeicaoIntermediario, teAnulacaoRejeicao,
  teCancelamentoPorOficio, teBloqueioPorOficio, teDesbloqueioPorOficio, teNenhum
};

}  // namespace orvane::dfe::nfse

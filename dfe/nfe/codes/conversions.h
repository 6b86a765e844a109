/*
 * Provides the shared vocabulary of the NF-e code: scoped enumerations for document fields, print
 * settings, component states, service layouts and schemas, and the functions that carry their
 * values to and from text or numbers. A parsing function takes its code as a string_view and
 * answers with an enumeration value, while its ToStr partner hands back a string the caller owns.
 * The later families chain together: a layout becomes a service name, that name leads to a schema,
 * and the schema gives the start of a schema file name. The order of some members carries meaning,
 * because callers compare them with less-than. The event codes also need a registration step,
 * which the TZAZiNFe constructor performs.
 */
#pragma once
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"

// The NF-e code conversions: each enumeration of an NF-e field tied to its code text,
// the NF-e event codes, the DANFE texts of some codes, and the service, schema, model
// and version codes. List pairs take an `ok` flag (case-blind, later match wins,
// first value as default); array pairs raise EZAZiException on an unknown code.
namespace orvane::dfe::nfe {

using dfe::EZAZiException;

// Two pairs convert this type: IndpagToStr with StrToIndpag, which has an `ok` flag, and
// IndicadorPagamentoToStr with StrToIndicadorPagamento, which has none. Moving a caller from one
// pair to the other also changes how a failure reaches it.
enum class TpcnIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TpcnDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// dbisNenhum (255) is the marker of an empty code read from a document.
enum class TpcnDeterminacaoBaseIcmsST : unsigned char {
  // The seven real members count from 0 to 6 and the marker sits at 255, the largest value an
  // unsigned char holds, so new members can follow dbisValordaOperacao without meeting it.
  dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta,
  dbisValordaOperacao, dbisNenhum = 255
};
// mdiNenhum (255) is the marker of an empty code read from a document.
enum class TpcnMotivoDesoneracaoICMS : unsigned char {
  // Values run from mdiTaxi = 0 to mdiSolicitadoFisco = 13 and then jump to 255. A table indexed
  // by this value needs a test for mdiNenhum first.
  mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco, mdiNenhum = 255
};
// The declaration order is not numeric: ipi49 has the value 1 and ipi01 the value 4. Never cast a
// number to this type or compare members by size; go through StrToCSTIPI and CSTIPIToStr.
enum class TpcnCstIpi {
  ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
// The prefix ip also belongs to TpcnIndicadorPagamento. Only the scoping of enum class keeps
// ipOutros here and ipOutras there from being mixed up silently.
enum class TpcnIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros };
enum class TpcnCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TpcnIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
enum class TpcnECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TpcnISSQNcSitTrib {
  ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
enum class TpcnDestinoOperacao { doInterna, doInterestadual, doExterior };
enum class TpcnConsumidorFinal { cfNao, cfConsumidorFinal };
enum class TpcnPresencaComprador {
  pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros
};
enum class TpcnFormaPagamento {
  // fpOutro is not the last member: it has the value 17 and six more follow it, up to 23. A loop
  // over the payment forms must therefore not stop at fpOutro.
  fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
  fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
  fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
  fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior,
  fpPagInstantaneoPIXAutomatico, fpTEFBookTransfer
};
// bcNenhum (255) means no card brand: the initial value of a payment.
enum class TpcnBandeiraCartao : unsigned char {
  // Zero is bcVisa, so a value-initialised field would claim a brand. A field of this type needs
  // bcNenhum written as its initial value.
  bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcAlelo,
  bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais, bcMaxVan,
  bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros, bcNenhum = 255
};
enum class TpcnTipoViaTransp {
  tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
  tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
enum class TpcnTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TpcnindISS {
  iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm
};
// Here yes comes first and has the value 0, the reverse of TpcnConsumidorFinal, where cfNao is 0.
// A cast from bool would turn the meaning round.
enum class TpcnindISSRet { iirSim, iirNao };
enum class TIndSomaPISST { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TpcnFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
enum class TpcnTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum class TpcnCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TpcnTipoArma { taUsoPermitido, taUsoRestrito };
// The member for "none" stands last, with the value 2, whereas TIndSomaPISST and TtpAto have
// theirs first. A zero-initialised value of this type is ieRelevante, so "none" must be set
// explicitly.
enum class TpcnIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TpcnModalidadeFrete {
  mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};
enum class TindIntermed { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
enum class TtpAto { taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS };
enum class TindImport { iiNacional, iiImportado };
enum class TmotRedAdRem { motTranspColetivo, motOutros };
enum class TtpGuia { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };
enum class TtpNFDebito {
  tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
  tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};
enum class TtpNFCredito {
  tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores, tcTransferenciaCreditoSucessao,
  tcRetornoRecusaParcial
};
enum class TTpCredPresIBSZFM {
  tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios, tcpBensInformaticaOutros
};
// TtpAto, TpcnTipoArma and TAutorizacao use the prefix ta as well, so the type name in front of a
// member is what tells them apart.
enum class TpcnTipoAutor {
  taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora
};
enum class TAutorizacao { taNaoPermite, taPermite, taNaoInformar };
enum class TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum class TpcnIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };

// Settings of the printed forms and of the writer, without conversions.
enum class TpcnPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TpcnImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum class TpcnInformacoesDePagamento { eipNunca, eipAdicionais, eipQuadro };
enum class TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// Service, schema, model and version codes.
enum class TpcnModeloDF { moNFe, moNFCe };
// Keep the members in ascending order of version. EhAutorizacao tests for "below ve310" and
// AjustarVersaoQRCode for "up to ve310" by comparing the enumeration values directly.
enum class TpcnVersaoDF { ve200, ve300, ve310, ve400 };
// Ascending order matters here too, since GetURLQRCode compares with less-than against veqr200.
// AjustarVersaoQRCode answers veqr000 for documents up to 3.10 and raises a configured veqr000 to
// veqr100 for later ones.
enum class TpcnVersaoQrCode { veqr000, veqr100, veqr200, veqr300 };
enum class TLayOut {
  // NotaFiscal::Validar chooses between LayNfeRecepcao and LayNfeAutorizacao through
  // EhAutorizacao, and the schema file is then looked up from the chosen layout.
  LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta, LayNfeStatusServico,
  LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao,
  LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe,
  LayURLConsultaNFCe
};
enum class TStatusZAZiNFe {
  // TZAZiNFe::SetStatus notifies only when the value differs from the current one. Two consecutive
  // steps that must both be announced therefore need different members, or a return to another
  // state between them.
  stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento, stNFeInutilizacao,
  stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest, stDownloadNFe, stAdmCSCNFCe,
  stDistDFeInt, stEnvioWebService
};
enum class TSchemaNFe {
  // schErro is first and so has the value 0, which makes a value-initialised schema an error
  // rather than a usable one.
  schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
  schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
  schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
  schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia, schManifDestDesconhecimento,
  schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega, schAtorInteressadoNFe, schInsucessoEntregaNFe,
  schCancInsucessoEntregaNFe, schConcFinanceira, schCancConcFinanceira, schCancGenerico, schPagIntegLibCredPresAdq,
  schImporALCZFM, schPerecPerdaRouboFurtoTranspContratFornec, schFornecNaoRealizPagAntec, schSolicApropCredPres,
  schDestItemConsPessoal, schPerecPerdaRouboFurtoTranspContratAqu, schAceiteDebitoApuracaoNotaCredito,
  schImobilizacaoItem, schSolicApropCredCombustivel, schSolicApropCredBensServicos, schManifPedTransfCredIBSSucessao,
  schManifPedTransfCredCBSSucessao, schAtualizacaoDataPrevisaoEntrega
};

// ---- list pairs ----
std::string IndpagToStr(TpcnIndicadorPagamento v);
// `ok` is a non-const reference, so the caller must pass a named bool. Without looking at it, the
// default ipVista of an unknown code cannot be told from a real ipVista; the same holds for the
// other list pairs.
TpcnIndicadorPagamento StrToIndpag(bool& ok, std::string_view s);
std::string modBCToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrTomodBC(bool& ok, std::string_view s);
std::string modBCSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool& ok, std::string_view s);
std::string motDesICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool& ok, std::string_view s);
std::string CSTIPIToStr(TpcnCstIpi v);
TpcnCstIpi StrToCSTIPI(bool& ok, std::string_view s);
std::string indProcToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToindProc(bool& ok, std::string_view s);
std::string CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool& ok, std::string_view s);
std::string indTotToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToindTot(bool& ok, std::string_view s);
std::string ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool& ok, std::string_view s);
std::string ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, std::string_view s);
std::string idDestToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToidDest(bool& ok, std::string_view s);
std::string indFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToindFinal(bool& ok, std::string_view s);
std::string indPresToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToindPres(bool& ok, std::string_view s);
std::string tPagToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrTotPag(bool& ok, std::string_view s);
std::string tBandToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrTotBand(bool& ok, std::string_view s);
std::string tpViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrTotpViaTransp(bool& ok, std::string_view s);
std::string tpIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrTotpIntermedio(bool& ok, std::string_view s);
std::string indISSToStr(TpcnindISS v);
TpcnindISS StrToindISS(bool& ok, std::string_view s);
std::string indSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToindSomaPISST(bool& ok, std::string_view s);
std::string indSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToindSomaCOFINSST(bool& ok, std::string_view s);
std::string finNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrTofinNFe(bool& ok, std::string_view s);
std::string tpOpToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrTotpOp(bool& ok, std::string_view s);
std::string condVeicToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrTocondVeic(bool& ok, std::string_view s);
std::string tpArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrTotpArma(bool& ok, std::string_view s);
std::string indEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToindEscala(bool& ok, std::string_view s);
std::string modFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrTomodFrete(bool& ok, std::string_view s);
std::string indIntermedToStr(TindIntermed v);
TindIntermed StrToindIntermed(bool& ok, std::string_view s);
std::string tpAtoToStr(TtpAto v);
TtpAto StrTotpAto(bool& ok, std::string_view s);
std::string indImportToStr(TindImport v);
TindImport StrToindImport(bool& ok, std::string_view s);
std::string motRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrTomotRedAdRem(bool& ok, std::string_view s);
std::string tpAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrTotpAutor(bool& ok, std::string_view s);
std::string tpAutorizacaoToStr(TAutorizacao v);
TAutorizacao StrTotpAutorizacao(bool& ok, std::string_view s);
std::string tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool& ok, std::string_view s);
std::string IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool& ok, std::string_view s);

// ---- array pairs (raise on an unknown code) ----
std::string IndicadorPagamentoToStr(TpcnIndicadorPagamento v);
// With no flag in the signature there is no default to fall back on. Test an optional field for
// presence before the call, or be ready for the exception.
TpcnIndicadorPagamento StrToIndicadorPagamento(std::string_view s);
std::string TipoGuiaToStr(TtpGuia v);
TtpGuia StrToTipoGuia(std::string_view s);
std::string TipoNFDebitoToStr(TtpNFDebito v);
TtpNFDebito StrToTipoNFDebito(std::string_view s);
std::string TipoNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrToTipoNFCredito(std::string_view s);
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s);

// ---- event codes ----
TZAZiTipoEvento StrToTpEventoNFe(bool& ok, std::string_view code);
// Registers the NF-e event-code parser under "NFe"; call once at start-up (again is harmless).
void RegistrarConversoesNFe();

// ---- printed texts ----
std::string tPagToDescricao(TpcnFormaPagamento v, std::string_view xPag);
std::string tBandToDescricao(TpcnBandeiraCartao v);
std::string indProcToDescricao(TpcnIndicadorProcesso v);
std::string modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao);
std::string VeiculosRestricaoStr(int tpRest);
std::string VeiculosCorDENATRANStr(std::string_view cCorDENATRAN);
std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo v);
std::string VeiculosVinStr(std::string_view vin);
std::string VeiculosEspecieStr(int espVeic);
std::string VeiculosTipoStr(int tpVeic);
std::string VeiculosCombustivelStr(std::string_view tpComb);
std::string VeiculosTipoOperStr(TpcnTipoOperacao v);
std::string ArmaTipoStr(TpcnTipoArma v);

// ---- service, schema, model and version codes ----
std::string ModeloDFToStr(TpcnModeloDF v);
// Takes the model number as text, so a numeric field is converted first: NotaFiscal::Validar
// passes std::to_string(modelo), for example "65".
TpcnModeloDF StrToModeloDF(bool& ok, std::string_view s);
// The prefix does more than appear in messages: GerarNomeArqSchemaEvento appends it to the EPEC
// schema name, so a changed spelling makes the program look for a different file.
std::string ModeloDFToPrefixo(TpcnModeloDF v);
std::string VersaoDFToStr(TpcnVersaoDF v);
TpcnVersaoDF DblToVersaoDF(bool& ok, double versao);
// A new note stores this number as its version, and Validar later turns it back with
// DblToVersaoDF. The two functions must agree on each version, or the wrong layout may be chosen.
double VersaoDFToDbl(TpcnVersaoDF v);
std::string VersaoQrCodeToStr(TpcnVersaoQrCode v);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);
// A layout or service version as the file and service names carry it: two decimals
// and "." ("4.00", "1.01").
std::string VersaoComDuasCasas(double versao);
// GerarNomeArqSchema sends a layout through this function and straight back through
// ServicoToLayOut. A layout whose service name the second function does not accept gets no schema
// file.
std::string LayOutToServico(TLayOut v);
TLayOut ServicoToLayOut(bool& ok, std::string_view s);
TSchemaNFe LayOutToSchema(TLayOut v);
// An empty result means there is no schema file to look for; GerarNomeArqSchema then returns an
// empty path. Otherwise the text is compared with file names in lower case.
std::string SchemaNFeToStr(TSchemaNFe v);
// Gives the first part of an event schema file name. GerarNomeArqSchemaEvento adds the model
// prefix for schEnvEPEC, then "_v", the version and ".xsd", so 1.0 ends in "_v1.00.xsd".
std::string SchemaEventoToStr(TSchemaNFe v);
// The detail schema of an event code ("110110" -> schEnvCCe); schErro and ok false for
// a code the event service does not handle.
TSchemaNFe CodigoEventoToSchema(bool& ok, std::string_view codigo);

}  // namespace orvane::dfe::nfe

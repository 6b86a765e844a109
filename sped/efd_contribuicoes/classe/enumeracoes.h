/*
 * Ties each enumeration to a DescritorEnum and offers two templates that convert through it.
 * CodigoEnum casts a value to its position and looks up the code; LerEnum reads a code into a
 * position and casts it back. The enumerators carry no explicit values, so their order is the
 * contract with the code lists in enumeracoes.cpp: a value inserted, removed or moved here needs
 * the same change there, along with any `vazio` or `reserva` that points past it. The macro list
 * at the end declares the specialization of Descritor for each enumeration.
 */
#pragma once
// The coded fields of the EFD-Contribuições file: each enumeration in declaration
// order, with its writing conversion (value to the code of the file) and its
// reading conversion (code to value), both driven by one table per enumeration.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::sped::contribuicoes {

// How a code is read back.
enum class ModoLeitura {
  // The code that matches exactly; else the decimal number (plus `deslocamento`)
  // as the position. An empty code gives `vazio`.
  Posicao,
  // The first value whose code is equal.
  Tabela,
};

// An aggregate filled by position in enumeracoes.cpp, so a new member belongs at the end: placed
// in the middle, it would shift the arguments of the existing tables. The pointers are not owned;
// the tables pass string literals, which last for the whole program.
struct DescritorEnum {
  const char* nome;
  // The index is the numeric value of the enumerator. Repeats are allowed, and "" marks a value
  // that is written as an empty field.
  std::vector<std::string> codigos;  // in declaration order
  // Tables that give only a code list get this default, and so also accept the number of a
  // position: for TZAZiTipoItem "7" reads like "07".
  ModoLeitura modo = ModoLeitura::Posicao;
  // A position, not a code: 6 in TZAZiIndFrt means tfNenhum. It is consulted before the list, so a
  // "" entry in `codigos` has no effect on reading in this mode.
  int vazio = 0;          // Posicao: the value of an empty code
  // -1 suits lists whose codes start at 1, where "2" is position 1. It applies only after the
  // exact match has failed.
  int deslocamento = 0;   // Posicao: added to the number read
  // Also a position. TZAZiOrigemProcesso sets 3, so an unknown "7" reads as opNenhum and nothing
  // is raised. In Tabela mode it catches an empty code too when the list has no "".
  int reserva = -1;       // the value when nothing matches; -1 raises `erroLeitura`
  // The text holds one %s, which receives the code that was read. It has no effect when `reserva`
  // is zero or more.
  const char* erroLeitura = nullptr;  // nullptr: "Valor informado [%s] deve estar entre (codes)"
  const char* erroEscrita = nullptr;  // nullptr: a value outside the list writes an empty field
  // Called first, even for an empty code, and any negative result passes on to the normal steps.
  // It is a plain function pointer, so a lambda given here cannot capture.
  int (*especial)(std::string_view) = nullptr;  // a reading that overrides the table (-1: none)
};

// The code of position `pos`; raises `erroEscrita` (or gives "") outside the list.
std::string EscreverCodigo(const DescritorEnum& d, int pos);
// The position the code reads as; raises std::runtime_error with the reading message.
int LerCodigo(const DescritorEnum& d, std::string_view codigo);

// Has no general body: each enumeration supplies its own specialization, declared at the end of
// this header and defined in enumeracoes.cpp.
template <class E>
const DescritorEnum& Descritor();

// CodigoEnum(csfOutros) casts to 2 and gives "99". A number cast to the type from outside the list
// follows `erroEscrita`.
template <class E>
std::string CodigoEnum(E v) {
  return EscreverCodigo(Descritor<E>(), static_cast<int>(v));
}
// LerEnum<TZAZiCodSitF>("02") finds position 1 and gives csfCancelado. The cast checks nothing, so
// `vazio`, `reserva` and the results of `especial` must be positions that exist in the
// enumeration.
template <class E>
E LerEnum(std::string_view codigo) {
  return static_cast<E>(LerCodigo(Descritor<E>(), codigo));
}

// Identification, period and company.
enum TZAZiVersaoLeiauteSPEDContribuicoes { vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202, vlVersao310, vlVersao320 };
enum TZAZiIndMov { imComDados, imSemDados };
enum TZAZiTipoEscrit { tpEscrOriginal, tpEscrRetificadora };
enum TZAZiIndSitEsp { indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum };
enum TZAZiIndNatPJ {
  indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal, indNatPJSocEmpresariaGeralSCP,
  indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum
};
// The last value is position 5 but is written "9"; the others are written as their own position.
enum TZAZiIndAtiv { indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira, indAtivoImobiliaria, indAtivoOutros };
// The codes start at 1: codEscrOpIncAmbos is position 2 and is written "3".
enum TZAZiCodIncTrib { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };
enum TZAZiIndAproCred { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };
enum TZAZiCodTipoCont { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };
// The third code is "9", matched exactly before the offset of -1 comes into play.
enum TZAZiIndRegCum { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };
enum TZAZiTipoItem {
  tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
  tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
// The value equals the number of the table, 0 meaning none, so "12" reads as codIndiTabXII. Codes
// outside the list also read as 0.
enum TZAZiIndCodIncidencia {
  codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV, codIndTabVI, codIndTabVII,
  codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII
};
// The codes jump from "05" to "09", which is ncgOutras at position 5. The table is strict: "9"
// without its zero raises.
enum TZAZiNaturezaConta { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };
enum TZAZiIndCTA { indCTASintetica, indCTAnalitica };

// Documents.
enum TZAZiIndOper { itoContratado, itoPrestado };
enum TZAZiIndEmit { iedfProprio, iedfTerceiro };
enum TZAZiIndTipoOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum TZAZiEmitente { edEmissaoPropria, edTerceiros };
// tpSemPagamento is written "9" and tpNenhum as an empty field; an empty field reads back as
// tpNenhum through `vazio` = 3.
enum TZAZiIndPgto { tpVista, tpPrazo, tpSemPagamento, tpNenhum };
enum TZAZiIndFrt {
  tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente,
  tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
enum TZAZiCodSit {
  sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado, sdfComplementar,
  sdfExtComplementar, sdfEspecial
};
// The positions 0, 1 and 2 stand for "00", "02" and "99". Writing a value outside them raises
// instead of leaving the field empty.
enum TZAZiCodSitF { csffRegular, csfCancelado, csfOutros };
enum TZAZiDoctoImporta { diImportacao, diSimplificadaImport };
enum TZAZiIndMovFisica { mfSim, mfNao };
enum TZAZiApuracaoIPI { iaMensal, iaDecendial, iaVazio };
// The codes are "1" and "2". Anything else, an empty field included, reads as IndEscriConsolidado
// because the reserve is 0.
enum TZAZiIndEscrituracao { IndEscriConsolidado, IndEscriIndividualizado };
enum TZAZiLocalExecServico { lesExecutPais, lesExecutExterior };
// nfcOutras, position 6, is written "9" and is also the reserve, so unknown and empty codes read
// as it.
enum TZAZiNaturezaFrtContratado {
  nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred, nfcCompraNaoGeraCred, nfcTransfAcabadosPJ,
  nfcTransfNaoAcabadosPJ, nfcOutras
};
enum TZAZiIndRec {
  irPropServPrestados, irPropCobDebitos, irPropServPrePagAnterior, irPropServPrePagAtual, irPropServOutrosComunicacao,
  irCFaturamento, irServAFaturar, irNaoAcumulativa, irTerceiros, irOutras
};
// The positions run 0 to 3 for "1", "3", "9" and the empty field.
enum TZAZiOrigemProcesso { opJusticaFederal, opSecexRFB, opOutros, opNenhum };

// Credits, bases and contributions.
enum TZAZiNatBcCred {
  // bccVazio must stay first: it keeps every other value equal to the number of its code,
  // bccEstoqueAberturaBens being 18 and "18".
  bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo, bccEnergiaEletricaTermica,
  bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria, bccConArrendamentoMercantil,
  bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis, bccDevolucaoSujeita,
  bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido, bccAtImobCustoOrcado,
  bccAtPresServ, bccEstoqueAberturaBens
};
enum TZAZiIndOrigCred { opcMercadoInterno, opcImportacao, opcVazio };
// There is no value for "02", so from the second one on the position is two less than the code:
// iocInstalacoes is 1 and "03". Reading goes through its own function, which gives iocOutros for
// whatever it does not place.
enum TZAZiIdentBemImob { iocEdificacoesBenfeitorias, iocInstalacoes, iocMaquinas, iocEquipamentos, iocVeiculos, iocOutros };
// ubiOutros is position 3, written "9", and also what empty and unknown codes read as: "7" gives
// 6, which is outside the list, and falls to the reserve.
enum TZAZiIndUtilBemImob { ubiProducaoBensDestinadosVenda, ubiPrestacaoServicos, ubiLocacaoTerceiros, ubiOutros };
enum TZAZiIndNrParc { inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra };
enum TZAZiIndTpOperacaoReceita { indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida };
enum TZAZiInd_Rec { crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros };
enum TZAZiIndNatRetFonte {
  indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal, indRetPesJuridicasDireitoPri,
  indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes
};
enum TZAZiIndNatDeducao { indNaoAcumulativa, indAcumulativa };
enum TZAZiIndOrigemDiversas { indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM, indSTNaoOCFatoGeradorPres, indOutrasDeducoes };
// The codes have gaps that the positions do not: ccRTMIPreAgroindustria is 5 and "106", and
// ccRTMIImportacao is 6 and "108". A number can therefore not be turned into a position by
// arithmetic, and the table accepts exact codes only.
enum TZAZiCodCred {
  ccRTMIAliqBasica, ccRTMIAliqDiferenciada, ccRTMIAliqUnidProduto, ccRTMIEstAbertura, ccRTMIAquiEmbalagem,
  ccRTMIPreAgroindustria, ccRTMIImportacao, ccRTMIAtivImobiliaria, ccRTMIOutros, ccRNTMIAliqBasica,
  ccRNTMIAliqDiferenciada, ccRNTMIAliqUnidProduto, ccRNTMIEstAbertura, ccRNTMIAquiEmbalagem, ccRNTMIPreAgroindustria,
  ccRNTMIImportacao, ccRNTMIOutros, ccREAliqBasica, ccREAliqDiferenciada, ccREAliqUnidProduto, ccREEstAbertura,
  ccREAquiEmbalagem, ccREPreAgroindustria, ccREPreAgroindustriaPCR, ccREImportacao, ccREOutros
};
enum TZAZiIndCredOri { icoOperProprias, icoEvenFusaoCisao };
enum TZAZiIndDescCred { idcTotal, idcParcial };
enum TZAZiIndAJ { indAjReducao, indAjAcressimo };
// The first twelve values are "01" to "12"; codAjIcmsDestDFCompl, position 12, is "25".
enum TZAZiCodAj {
  codAjAcaoJudicial, codAjProAdministrativo, codAjLegTributaria, codAjEspRTI, codAjOutrasSituacaoes, codAjEstorno,
  codAjCPRBAdocaoRegCaixa, codAjCPRBDiferValRecPer, codAjCPRBAdicValDifPerAnt, codAjLCP224Isencao,
  codAjLCP224AliqZero, codAjLCP224ConcesCredTrib, codAjIcmsDestDFCompl
};
enum TZAZiNatCredDesc { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };
enum TZAZiIndTipCoop { itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos, itcOutras };
// The codes come in groups: positions 0 to 3 are "01" to "04", 4 and 5 are "31" and "32", 6 to 9
// are "51" to "54", 10 to 12 are "70" to "72", and 13 is "99".
enum TZAZiCodCont {
  ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto, ccNaoAcumAliqBasicaAtivImobiliaria,
  ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica, ccAcumAliqDiferenciada, ccAcumAliqUnidProduto,
  ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria, ccApuradaSCPNaoCumulativa, ccApuradaSCPCumulativa,
  ccPISPasepSalarios
};
enum TZAZiTabCodAjBaseCalcContrib {
  tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaICMSDestacado, tcaOutrVlrsDecJudicial,
  tcaOutrVlrsSemDecJudicial
};
enum TZAZiIndicadorApropAjuste { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };

// Tax situation codes. The PIS and COFINS tables share their codes and endings.
#define ORVANE_EFDPC_CST_PC(P)                                                                                   \
  P##ValorAliquotaNormal, P##ValorAliquotaDiferenciada, P##QtdeAliquotaUnidade, P##MonofaticaAliquotaZero,        \
      P##ValorAliquotaPorST, P##AliquotaZero, P##IsentaContribuicao, P##SemIncidenciaContribuicao,                \
      P##SuspensaoContribuicao, P##OutrasOperacoesSaida, P##CredVincExclRecTribMercInt,                           \
      P##CredVincExclRecNaoTribMercInt, P##CredVinExclRecExportacao, P##CredVinRecTribNaoTribMercInt,             \
      P##CredVinRecTribMercIntEExportacao, P##CredVinRecNaoTribMercIntEExportacao,                                \
      P##CredVincRecTribENaoTribMercIntEExportacao, P##CredPresAquiExclRecTribMercInt,                            \
      P##CredPresAquiExclRecNaoTribMercInt, P##CredPresAquiExclExclRecExportacao,                                 \
      P##CredPresAquiRecTribNaoTribMercInt, P##CredPresAquiRecTribMercIntEExportacao,                             \
      P##CredPresAquiRecNaoTribMercIntEExportacao, P##CredPresAquiRecTribENaoTribMercIntEExportacao,              \
      P##OutrasOperacoes_CredPresumido, P##OperAquiSemDirCredito, P##OperAquiComIsensao,                          \
      P##OperAquiComSuspensao, P##OperAquiAliquotaZero, P##OperAqui_SemIncidenciaContribuicao,                    \
      P##OperAquiPorST, P##OutrasOperacoesEntrada, P##OutrasOperacoes, P##Nenhum
// Unscoped enumerators share the namespace, so the pasted prefix is what keeps these names apart
// from the COFINS ones. stpisNenhum, the last, is position 33: it is written as an empty field and
// takes the unknown codes.
enum TZAZiCstPis { ORVANE_EFDPC_CST_PC(stpis) };
enum TZAZiCstCofins { ORVANE_EFDPC_CST_PC(stcofins) };
#undef ORVANE_EFDPC_CST_PC
// A shorter list with its own positions, not interchangeable with the two above: position 1 is
// "06" here and "02" there. A "02" read through this type falls to stpiscofinsNenhum.
enum TZAZiCstPisCofins {
  stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero, stpiscofinsOperIsentaContribuicao,
  stpiscofinsOperSemIncidenciaContribuicao, stpiscofinsOperComSuspensaoContribuicao,
  stpiscofinsOutrasOperacoesSaida, stpiscofinsOutrasDespesas, stpiscofinsNenhum
};
// Entries take positions 0 to 6 ("00" to "05" and "49") and exits 7 to 13 ("50" to "55" and "99").
// stipiVazio, 14, is the empty field and the reserve.
enum TZAZiCstIpi {
  stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta, stipiEntradaNaoTributada,
  stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada, stipiSaidaTributadaZero,
  stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune, stipiSaidaComSuspensao, stipiOutrasSaidas, stipiVazio
};
// The eleven endings of the ICMS situations (00, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90).
#define ORVANE_EFDPC_CST_ICMS(P)                                                                                 \
  P##TributadaIntegralmente, P##TributadaComCobracaPorST, P##ComReducaoBaseCalculo,                               \
      P##IsentaComCobracaPorST, P##Isenta, P##NaoTributada, P##Suspensao, P##Diferimento,                        \
      P##CobradoAnteriormentePorST, P##ComReducaoPorST, P##Outros
// The same eleven endings in the same order, but named by digits: D = 3 gives csticms300 to
// csticms390.
#define ORVANE_EFDPC_CST_ICMS_ESTADUAL(D)                                                                        \
  csticms##D##00, csticms##D##10, csticms##D##20, csticms##D##30, csticms##D##40, csticms##D##41, csticms##D##50, \
      csticms##D##51, csticms##D##60, csticms##D##70, csticms##D##90
// Must expand in the order that codigosCstIcms builds: 0 for none, eleven per origin from 1 to 99,
// the sticmsSimplesNacional values from 100 to 109 and the TributacaoMonofasica values from 110 to
// 121. Several codes belong to two values, and reading gives the lower one: "102" reads as 101,
// not 114.
enum TZAZiCstIcms {
  sticmsNenhum,
  ORVANE_EFDPC_CST_ICMS(sticms),
  ORVANE_EFDPC_CST_ICMS(sticmsEstrangeiraImportacaoDireta),
  ORVANE_EFDPC_CST_ICMS(sticmsEstrangeiraAdqMercInt),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(3),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(4),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(5),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(6),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(7),
  ORVANE_EFDPC_CST_ICMS_ESTADUAL(8),
  sticmsSimplesNacionalTributadaComPermissaoCredito,
  sticmsSimplesNacionalTributadaSemPermissaoCredito,
  sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta,
  sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
  sticmsSimplesNacionalTributadaSemPermissaoCreditoComST,
  sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST,
  sticmsSimplesNacionalImune,
  sticmsSimplesNacionalNaoTributada,
  sticmsSimplesNacionalCobradoAnteriormentePorST,
  sticmsSimplesNacionalOutros,
  sticmsTributacaoMonofasicaPropriaCombustives,
  sticmsTributacaoMonofasicaPropriaComRetencaoCombustiveis,
  sticmsTributacaoMonofasicaComRecolhimentoDiferidoCombustiveis,
  sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente,
  sticmsEstrangeiraImportacaoDiretaTributacaoMonofasicaPropriaCombustives,
  sticmsEstrangeiraImportacaoDiretaTributacaoMonofasicaPropriaComRetencaoCombustiveis,
  sticmsEstrangeiraImportacaoDiretaTributacaoMonofasicaComRecolhimentoDiferidoCombustiveis,
  sticmsEstrangeiraImportacaoDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaComRetencaoCombustiveis,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaComRecolhimentoDiferidoCombustiveis,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente
};
#undef ORVANE_EFDPC_CST_ICMS
#undef ORVANE_EFDPC_CST_ICMS_ESTADUAL

// Applies X to each enumeration that has a table. A new enumeration needs an entry here and an
// ORVANE_EFDPC_DEFINE in enumeracoes.cpp.
#define ORVANE_EFDPC_DESCRITORES(X)                                                                              \
  X(TZAZiVersaoLeiauteSPEDContribuicoes) X(TZAZiIndMov) X(TZAZiTipoEscrit) X(TZAZiIndSitEsp) X(TZAZiIndNatPJ)    \
  X(TZAZiIndAtiv) X(TZAZiCodIncTrib) X(TZAZiIndAproCred) X(TZAZiCodTipoCont) X(TZAZiIndRegCum) X(TZAZiTipoItem)  \
  X(TZAZiIndCodIncidencia) X(TZAZiNaturezaConta) X(TZAZiIndCTA) X(TZAZiIndOper) X(TZAZiIndEmit)                 \
  X(TZAZiIndTipoOper) X(TZAZiEmitente) X(TZAZiIndPgto) X(TZAZiIndFrt) X(TZAZiCodSit) X(TZAZiCodSitF)            \
  X(TZAZiDoctoImporta) X(TZAZiIndMovFisica) X(TZAZiApuracaoIPI) X(TZAZiIndEscrituracao) X(TZAZiLocalExecServico) \
  X(TZAZiNaturezaFrtContratado) X(TZAZiIndRec) X(TZAZiOrigemProcesso) X(TZAZiNatBcCred) X(TZAZiIndOrigCred)      \
  X(TZAZiIdentBemImob) X(TZAZiIndUtilBemImob) X(TZAZiIndNrParc) X(TZAZiIndTpOperacaoReceita) X(TZAZiInd_Rec)     \
  X(TZAZiIndNatRetFonte) X(TZAZiIndNatDeducao) X(TZAZiIndOrigemDiversas) X(TZAZiCodCred) X(TZAZiIndCredOri)     \
  X(TZAZiIndDescCred) X(TZAZiIndAJ) X(TZAZiCodAj) X(TZAZiNatCredDesc) X(TZAZiIndTipCoop) X(TZAZiCodCont)         \
  X(TZAZiTabCodAjBaseCalcContrib) X(TZAZiIndicadorApropAjuste) X(TZAZiCstPis) X(TZAZiCstCofins)                 \
  X(TZAZiCstPisCofins) X(TZAZiCstIpi) X(TZAZiCstIcms)

// Only declares the specialization. C++ wants it declared before a use that would instantiate the
// template, which holds here because CodigoEnum and LerEnum look up Descritor<E> only when they
// are instantiated themselves.
#define ORVANE_EFDPC_DECLARA(E) \
  template <>                   \
  const DescritorEnum& Descritor<E>();
// Has to follow the enumerations, since their names must already be known.
ORVANE_EFDPC_DESCRITORES(ORVANE_EFDPC_DECLARA)
#undef ORVANE_EFDPC_DECLARA

}  // namespace orvane::sped::contribuicoes

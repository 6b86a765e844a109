/*
 * Holds the rules of one invoice item: its column mapping, the values derived from its amounts,
 * the lookups through its product, the defaults taken from product or invoice type, and the checks
 * before an NF-e is issued. The derived values are computed afresh from the amount fields and
 * store nothing. The product is loaded on first need and kept in produto, which the service codes,
 * the product defaults and the checks share. Defaults are written to the item's fields in memory,
 * so the order of those calls matters, and ConsistirNFE reports the first failing rule by
 * throwing.
 */
#include "invoicing/invoices/orm/itsaida.h"

#include <initializer_list>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

using namespace persistence;
using core::Currency;

// The metadata is built once, on the first call, and the same object is returned afterwards. A
// persisted field needs its entry here besides its declaration. The name in quotes is the database
// column and need not match the member's spelling, as pICMSUFDest shows.
const RecordMeta& TITSaida::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TITSaida::cditsaida, "cditsaida", Pk));
    c.push_back(col(&TITSaida::cdsaida, "cdsaida", FK | AObrigatorio));
    c.push_back(col(&TITSaida::cdunidadecomercial, "cdunidadecomercial", FK));
    c.push_back(col(&TITSaida::cdunidadetributavel, "cdunidadetributavel", FK));
    c.push_back(col(&TITSaida::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&TITSaida::cditpedido, "cditpedido", FK));
    c.push_back(col(&TITSaida::cdpedido, "cdpedido", FK));
    c.push_back(col(&TITSaida::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TITSaida::cdtpcomissao, "cdtpcomissao", FK));
    c.push_back(col(&TITSaida::cdlocacao, "cdlocacao", FK));
    c.push_back(col(&TITSaida::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&TITSaida::cdlocacaodevolucao, "cdlocacaodevolucao", FK));
    c.push_back(col(&TITSaida::cdlocacaoperiodo, "cdlocacaoperiodo", FK));
    c.push_back(col(&TITSaida::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&TITSaida::cditordcompra, "cditordcompra", FK));
    c.push_back(col(&TITSaida::cditordserv, "cditordserv", FK));
    c.push_back(col(&TITSaida::cdordserv, "cdordserv", FK));
    c.push_back(col(&TITSaida::cditentrada, "cditentrada", FK));
    c.push_back(col(&TITSaida::cdmodbcsticms, "cdmodbcsticms", FK));
    c.push_back(col(&TITSaida::cdproduto, "cdproduto", FK));
    c.push_back(col(&TITSaida::cdplconta, "cdplconta", FK));
    c.push_back(col(&TITSaida::cdmodbcicms, "cdmodbcicms", FK));
    c.push_back(col(&TITSaida::cdcfop, "cdcfop", FK));
    c.push_back(col(&TITSaida::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TITSaida::nustpis, "nustpis", FK));
    c.push_back(col(&TITSaida::nusticms, "nusticms", FK));
    c.push_back(col(&TITSaida::nucclasstrib, "nucclasstrib", FK));
    c.push_back(col(&TITSaida::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&TITSaida::nustcofins, "nustcofins", FK));
    c.push_back(col(&TITSaida::nustipi, "nustipi", FK));
    c.push_back(col(&TITSaida::cdentrada, "cdentrada", FK));
    c.push_back(col(&TITSaida::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&TITSaida::cdsaidadevolucao, "cdsaidadevolucao", FK));
    c.push_back(col(&TITSaida::cditsaidadevolucao, "cditsaidadevolucao", FK));
    c.push_back(col(&TITSaida::cdmotdesicms, "cdmotdesicms", FK));
    c.push_back(col(&TITSaida::nuordserv, "nuordserv", FK));
    c.push_back(col(&TITSaida::nuentrada, "nuentrada", FK));
    c.push_back(col(&TITSaida::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&TITSaida::cdlp1a, "cdlp1a", FK));
    c.push_back(col(&TITSaida::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&TITSaida::cditlote, "cditlote", FK));
    c.push_back(col(&TITSaida::nucstibscbs, "nucstibscbs", FK));
    c.push_back(col(&TITSaida::nupedido, "nupedido"));
    c.push_back(col(&TITSaida::vlbaseicmsred, "vlbaseicmsred"));
    c.push_back(col(&TITSaida::prredbcicmssubtrib, "prredbcicmssubtrib"));
    c.push_back(col(&TITSaida::vlbaseiss, "vlbaseiss"));
    c.push_back(col(&TITSaida::aliss, "aliss"));
    c.push_back(col(&TITSaida::vliss, "vliss"));
    c.push_back(col(&TITSaida::vlbasepisred, "vlbasepisred"));
    c.push_back(col(&TITSaida::alpisred, "alpisred"));
    c.push_back(col(&TITSaida::vlpisred, "vlpisred"));
    c.push_back(col(&TITSaida::vlbasecofinsred, "vlbasecofinsred"));
    c.push_back(col(&TITSaida::alcofinsred, "alcofinsred"));
    c.push_back(col(&TITSaida::vlcofinsred, "vlcofinsred"));
    c.push_back(col(&TITSaida::bocomissao, "bocomissao"));
    c.push_back(col(&TITSaida::vlirrf, "vlirrf"));
    c.push_back(col(&TITSaida::boicmsincidesipi, "boicmsincidesipi"));
    c.push_back(col(&TITSaida::boicmsred, "boicmsred"));
    c.push_back(col(&TITSaida::alicmscredito, "alicmscredito"));
    c.push_back(col(&TITSaida::vlicmscredito, "vlicmscredito"));
    c.push_back(col(&TITSaida::boipibcicms, "boipibcicms"));
    c.push_back(col(&TITSaida::nucotacao, "nucotacao"));
    c.push_back(col(&TITSaida::nuitem, "nuitem"));
    c.push_back(col(&TITSaida::vlinss, "vlinss"));
    c.push_back(col(&TITSaida::vlbaseinss, "vlbaseinss"));
    c.push_back(col(&TITSaida::alinss, "alinss"));
    c.push_back(col(&TITSaida::vlbaseirrf, "vlbaseirrf"));
    c.push_back(col(&TITSaida::alirrf, "alirrf"));
    c.push_back(col(&TITSaida::vltotaltributo, "vltotaltributo"));
    c.push_back(col(&TITSaida::prtotaltributo, "prtotaltributo"));
    c.push_back(col(&TITSaida::qtpeca, "qtpeca"));
    c.push_back(col(&TITSaida::dsobservacao, "dsobservacao"));
    c.push_back(col(&TITSaida::pfcpufdest, "pfcpufdest"));
    c.push_back(col(&TITSaida::pICMSUFDest, "picmsufdest"));
    c.push_back(col(&TITSaida::picmsinterpart, "picmsinterpart"));
    c.push_back(col(&TITSaida::vfcpufdest, "vfcpufdest"));
    c.push_back(col(&TITSaida::vicmsufdest, "vicmsufdest"));
    c.push_back(col(&TITSaida::vicmsufremet, "vicmsufremet"));
    c.push_back(col(&TITSaida::vldifal, "vldifal"));
    c.push_back(col(&TITSaida::vlbasedifal, "vlbasedifal"));
    c.push_back(col(&TITSaida::vbcfcp, "vbcfcp"));
    c.push_back(col(&TITSaida::pfcp, "pfcp"));
    c.push_back(col(&TITSaida::vfcp, "vfcp"));
    c.push_back(col(&TITSaida::vbcfcpst, "vbcfcpst"));
    c.push_back(col(&TITSaida::pfcpst, "pfcpst"));
    c.push_back(col(&TITSaida::pst, "pst"));
    c.push_back(col(&TITSaida::vbcfcpstret, "vbcfcpstret"));
    c.push_back(col(&TITSaida::pfcpstret, "pfcpstret"));
    c.push_back(col(&TITSaida::vfcpstret, "vfcpstret"));
    c.push_back(col(&TITSaida::pdevol, "pdevol"));
    c.push_back(col(&TITSaida::vipidevol, "vipidevol"));
    c.push_back(col(&TITSaida::vbcefet, "vbcefet"));
    c.push_back(col(&TITSaida::picmsefet, "picmsefet"));
    c.push_back(col(&TITSaida::vicmsefet, "vicmsefet"));
    c.push_back(col(&TITSaida::vbcstret, "vbcstret"));
    c.push_back(col(&TITSaida::vicmsstret, "vicmsstret"));
    c.push_back(col(&TITSaida::vbcstdest, "vbcstdest"));
    c.push_back(col(&TITSaida::vicmsstdest, "vicmsstdest"));
    c.push_back(col(&TITSaida::pCredSN, "pcredsn"));
    c.push_back(col(&TITSaida::vCredICMSSN, "vcredicmssn"));
    c.push_back(col(&TITSaida::borecuperapis, "borecuperapis"));
    c.push_back(col(&TITSaida::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&TITSaida::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&TITSaida::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&TITSaida::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&TITSaida::vlseguro, "vlseguro"));
    c.push_back(col(&TITSaida::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&TITSaida::vlicmsred, "vlicmsred"));
    c.push_back(col(&TITSaida::vlpis, "vlpis"));
    c.push_back(col(&TITSaida::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&TITSaida::vlfrete, "vlfrete"));
    c.push_back(col(&TITSaida::vlicms, "vlicms"));
    c.push_back(col(&TITSaida::vlcomissao, "vlcomissao"));
    c.push_back(col(&TITSaida::vllucro, "vllucro"));
    c.push_back(col(&TITSaida::vlcofins, "vlcofins"));
    c.push_back(col(&TITSaida::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TITSaida::vlunitario, "vlunitario"));
    c.push_back(col(&TITSaida::vlcustomedio, "vlcustomedio"));
    c.push_back(col(&TITSaida::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TITSaida::vldesconto, "vldesconto"));
    c.push_back(col(&TITSaida::vltotal, "vltotal"));
    c.push_back(col(&TITSaida::vlcusto, "vlcusto"));
    c.push_back(col(&TITSaida::vlipi, "vlipi"));
    c.push_back(col(&TITSaida::vlsaldovalor, "vlsaldovalor"));
    c.push_back(col(&TITSaida::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TITSaida::vlbasepis, "vlbasepis"));
    c.push_back(col(&TITSaida::prcomissao, "prcomissao"));
    c.push_back(col(&TITSaida::prdesconto, "prdesconto"));
    c.push_back(col(&TITSaida::alicmsred, "alicmsred"));
    c.push_back(col(&TITSaida::psliquido, "psliquido"));
    c.push_back(col(&TITSaida::alicms, "alicms"));
    c.push_back(col(&TITSaida::psbruto, "psbruto"));
    c.push_back(col(&TITSaida::alipi, "alipi"));
    c.push_back(col(&TITSaida::alcofins, "alcofins"));
    c.push_back(col(&TITSaida::alpis, "alpis"));
    c.push_back(col(&TITSaida::qtitem, "qtitem"));
    c.push_back(col(&TITSaida::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&TITSaida::prmrgvladicionadoicmssubtrib, "prmrgvladicionadoicmssubtrib"));
    c.push_back(col(&TITSaida::boalteracustomedio, "boalteracustomedio"));
    c.push_back(col(&TITSaida::cddigitado, "cddigitado"));
    c.push_back(col(&TITSaida::nuplconta, "nuplconta"));
    c.push_back(col(&TITSaida::dsinfadicional, "dsinfadicional"));
    c.push_back(col(&TITSaida::nucntcusto, "nucntcusto"));
    c.push_back(col(&TITSaida::vltotalcompleto, "vltotalcompleto"));
    c.push_back(col(&TITSaida::vlbaseicmsntributavel, "vlbaseicmsntributavel"));
    c.push_back(col(&TITSaida::vlbaseicmsoriginal, "vlbaseicmsoriginal"));
    c.push_back(col(&TITSaida::vlcontabil, "vlcontabil"));
    c.push_back(col(&TITSaida::vfcpst, "vfcpst"));
    c.push_back(col(&TITSaida::vlbasecontribsocial, "vlbasecontribsocial"));
    c.push_back(col(&TITSaida::vlcontribsocial, "vlcontribsocial"));
    c.push_back(col(&TITSaida::vlliquido, "vlliquido"));
    c.push_back(col(&TITSaida::vlretencaopis, "vlretencaopis"));
    c.push_back(col(&TITSaida::vlretencaocofins, "vlretencaocofins"));
    c.push_back(col(&TITSaida::vlretencaocontribsocial, "vlretencaocontribsocial"));
    c.push_back(col(&TITSaida::vlretencaoirrf, "vlretencaoirrf"));
    c.push_back(col(&TITSaida::vlretencaoiss, "vlretencaoiss"));
    c.push_back(col(&TITSaida::vlretencaoinss, "vlretencaoinss"));
    c.push_back(col(&TITSaida::vlliquidosemretencao, "vlliquidosemretencao"));
    c.push_back(col(&TITSaida::vlliquidosemipi, "vlliquidosemipi"));
    c.push_back(col(&TITSaida::vlretencao, "vlretencao"));
    c.push_back(col(&TITSaida::bobasesemicms, "bobasesemicms"));
    c.push_back(col(&TITSaida::bobasesemipi, "bobasesemipi"));
    c.push_back(col(&TITSaida::bobasesemiss, "bobasesemiss"));
    c.push_back(col(&TITSaida::qtentrada, "qtentrada"));
    c.push_back(col(&TITSaida::bogerafinanceiro, "bogerafinanceiro"));
    c.push_back(col(&TITSaida::vicmssubstituto, "vicmssubstituto"));
    c.push_back(col(&TITSaida::qtcomercial, "qtcomercial"));
    c.push_back(col(&TITSaida::vlcomercial, "vlcomercial"));
    c.push_back(col(&TITSaida::nusaidadevolucao, "nusaidadevolucao"));
    c.push_back(col(&TITSaida::vicmsdeson, "vicmsdeson"));
    c.push_back(col(&TITSaida::borateio, "borateio"));
    c.push_back(col(&TITSaida::vicmsop, "vicmsop"));
    c.push_back(col(&TITSaida::vicmsdif, "vicmsdif"));
    c.push_back(col(&TITSaida::pdif, "pdif"));
    c.push_back(col(&TITSaida::borecuperaajusteicms, "borecuperaajusteicms"));
    c.push_back(col(&TITSaida::bodifalajuste, "bodifalajuste"));
    c.push_back(col(&TITSaida::boicmssubtribajuste, "boicmssubtribajuste"));
    c.push_back(col(&TITSaida::bobaseicmssubtribajuste, "bobaseicmssubtribajuste"));
    c.push_back(col(&TITSaida::bobaseipiajuste, "bobaseipiajuste"));
    c.push_back(col(&TITSaida::bobasepisajuste, "bobasepisajuste"));
    c.push_back(col(&TITSaida::bobaseicmsajuste, "bobaseicmsajuste"));
    c.push_back(col(&TITSaida::boajustetotal, "boajustetotal"));
    c.push_back(col(&TITSaida::bobasecofinsajuste, "bobasecofinsajuste"));
    c.push_back(col(&TITSaida::boicmsajuste, "boicmsajuste"));
    c.push_back(col(&TITSaida::boicmscreditoajuste, "boicmscreditoajuste"));
    c.push_back(col(&TITSaida::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&TITSaida::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&TITSaida::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&TITSaida::vlcustoreal, "vlcustoreal"));
    c.push_back(col(&TITSaida::nmitsaida, "nmitsaida"));
    c.push_back(col(&TITSaida::nulote, "nulote"));
    c.push_back(col(&TITSaida::vbcis, "vbcis"));
    c.push_back(col(&TITSaida::pis, "pis"));
    c.push_back(col(&TITSaida::pisespec, "pisespec"));
    c.push_back(col(&TITSaida::vis, "vis"));
    c.push_back(col(&TITSaida::nucst, "nucst"));
    c.push_back(col(&TITSaida::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&TITSaida::pibsuf, "pibsuf"));
    c.push_back(col(&TITSaida::pdifibsuf, "pdifibsuf"));
    c.push_back(col(&TITSaida::vdifibsuf, "vdifibsuf"));
    c.push_back(col(&TITSaida::vdevtribibsuf, "vdevtribibsuf"));
    c.push_back(col(&TITSaida::paliqefetibsuf, "paliqefetibsuf"));
    c.push_back(col(&TITSaida::predaliq, "predaliq"));
    c.push_back(col(&TITSaida::vibsuf, "vibsuf"));
    c.push_back(col(&TITSaida::pibsmun, "pibsmun"));
    c.push_back(col(&TITSaida::pdifibsmun, "pdifibsmun"));
    c.push_back(col(&TITSaida::vdifibsmun, "vdifibsmun"));
    c.push_back(col(&TITSaida::vdevtribibsmun, "vdevtribibsmun"));
    c.push_back(col(&TITSaida::paliqefetibsmun, "paliqefetibsmun"));
    c.push_back(col(&TITSaida::vibsmun, "vibsmun"));
    c.push_back(col(&TITSaida::pcbs, "pcbs"));
    c.push_back(col(&TITSaida::pdifcbs, "pdifcbs"));
    c.push_back(col(&TITSaida::vdifcbs, "vdifcbs"));
    c.push_back(col(&TITSaida::vdevtribcbs, "vdevtribcbs"));
    c.push_back(col(&TITSaida::paliqefetcbs, "paliqefetcbs"));
    c.push_back(col(&TITSaida::vcbs, "vcbs"));
    c.push_back(col(&TITSaida::nucstreg, "nucstreg"));
    c.push_back(col(&TITSaida::nucclasstribreg, "nucclasstribreg"));
    c.push_back(col(&TITSaida::paliqefetregibsuf, "paliqefetregibsuf"));
    c.push_back(col(&TITSaida::vtribregibsuf, "vtribregibsuf"));
    c.push_back(col(&TITSaida::paliqefetregibsmun, "paliqefetregibsmun"));
    c.push_back(col(&TITSaida::vtribregibsmun, "vtribregibsmun"));
    c.push_back(col(&TITSaida::paliqefetregcbs, "paliqefetregcbs"));
    c.push_back(col(&TITSaida::vtribregcbs, "vtribregcbs"));
    c.push_back(col(&TITSaida::cdccredpresibs, "cdccredpresibs"));
    c.push_back(col(&TITSaida::pcredpresibs, "pcredpresibs"));
    c.push_back(col(&TITSaida::vcredpresibs, "vcredpresibs"));
    c.push_back(col(&TITSaida::vcredprescondsusibs, "vcredprescondsusibs"));
    c.push_back(col(&TITSaida::cdccredprescbs, "cdccredprescbs"));
    c.push_back(col(&TITSaida::pcredprescbs, "pcredprescbs"));
    c.push_back(col(&TITSaida::vcredprescbs, "vcredprescbs"));
    c.push_back(col(&TITSaida::vcredprescondsuscbs, "vcredprescondsuscbs"));
    c.push_back(col(&TITSaida::qbcmono, "qbcmono"));
    c.push_back(col(&TITSaida::adremibs, "adremibs"));
    c.push_back(col(&TITSaida::adremcbs, "adremcbs"));
    c.push_back(col(&TITSaida::vibsmono, "vibsmono"));
    c.push_back(col(&TITSaida::vcbsmono, "vcbsmono"));
    c.push_back(col(&TITSaida::qbcmonoreten, "qbcmonoreten"));
    c.push_back(col(&TITSaida::adremibsreten, "adremibsreten"));
    c.push_back(col(&TITSaida::vibsmonoreten, "vibsmonoreten"));
    c.push_back(col(&TITSaida::adremcbsreten, "adremcbsreten"));
    c.push_back(col(&TITSaida::vcbsmonoreten, "vcbsmonoreten"));
    c.push_back(col(&TITSaida::qbcmonoret, "qbcmonoret"));
    c.push_back(col(&TITSaida::adremibsret, "adremibsret"));
    c.push_back(col(&TITSaida::vibsmonoret, "vibsmonoret"));
    c.push_back(col(&TITSaida::adremcbsret, "adremcbsret"));
    c.push_back(col(&TITSaida::vcbsmonoret, "vcbsmonoret"));
    c.push_back(col(&TITSaida::pdifibsmono, "pdifibsmono"));
    c.push_back(col(&TITSaida::vibsmonodif, "vibsmonodif"));
    c.push_back(col(&TITSaida::pdifcbsmono, "pdifcbsmono"));
    c.push_back(col(&TITSaida::vcbsmonodif, "vcbsmonodif"));
    c.push_back(col(&TITSaida::vtotibsmonoitem, "vtotibsmonoitem"));
    c.push_back(col(&TITSaida::vtotcbsmonoitem, "vtotcbsmonoitem"));
    c.push_back(col(&TITSaida::vibstransfcred, "vibstransfcred"));
    c.push_back(col(&TITSaida::vcbstransfcred, "vcbstransfcred"));
    c.push_back(col(&TITSaida::nitem, "nitem"));
    c.push_back(col(&TITSaida::chaveacessorefenciado, "chaveacessorefenciado"));
    c.push_back(col(&TITSaida::nitemreferenciado, "nitemreferenciado"));
    c.push_back(col(&TITSaida::vlicmsaproveitamento, "vlicmsaproveitamento"));
    c.push_back(col(&TITSaida::vlbaseicmsaproveitamento, "vlbaseicmsaproveitamento"));
    // The column list is moved into the metadata, so nothing can be added to c after this. The
    // lambda gives the persistence layer a way to create an empty item.
    c.push_back(col(&TITSaida::alicmsaproveitamento, "alicmsaproveitamento"));    return RecordMeta("itsaida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TITSaida>(); });
  }();
  return meta;
}

// Defined where produto.h is included: destroying the unique_ptr held in produto needs the
// complete TProduto type.
TITSaida::TITSaida() = default;
TITSaida::~TITSaida() = default;

// ---------------------------------------------------------------- derived values

Currency TITSaida::Vloperacao() const {
  // The item total plus the charges on top of it, less the discount. With vltotal 100, IPI 10,
  // freight 5, discount 3 and the rest zero this gives 112. VL_RED_BC and ObterVLContabil build on
  // it.
  return vltotal + vlipi + vloutdespesa + vlfrete + vlicmssubtrib + vlseguro - vldesconto;
}
Currency TITSaida::ObterVLContabil() const { return Vloperacao() + vipidevol; }
// The part of the operation value outside the ICMS base, floored at zero. An operation of 112 with
// a base of 100 gives 12; with a base of 120 the difference of -8 becomes 0.
Currency TITSaida::VL_RED_BC() const {
  const Currency v = Vloperacao() - vlbaseicms;
  return v < Currency() ? Currency() : v;
}
// Leaves out IPI, other expenses and tax substitution, which the operation value includes: a total
// of 100, less 3, plus freight of 5 gives 102 here against 112 there.
Currency TITSaida::ObterValorBase() const { return vltotal - vldesconto + vlseguro + vlfrete; }
// The sum has the same seven terms as Vloperacao in another order, so the two agree as long as a
// change to one is made in the other as well.
Currency TITSaida::CalcularVlATributar() const {
  return vltotal + vlipi + vloutdespesa - vldesconto + vlfrete + vlseguro + vlicmssubtrib;
}
// The percentage is applied in double and turned back into money by moeda: 112 at a prtotaltributo
// of 18.5 gives 20.72. The stored vltotaltributo is neither read nor updated.
Currency TITSaida::CalcularVlTotalTributo() const { return moeda(CalcularVlATributar().toDouble() * prtotaltributo / 100); }
Currency TITSaida::ObterVlTotalTributo() const { return arredondarH(CalcularVlTotalTributo()); }

// The item's cost once recoverable taxes are taken off; a flag counts when it is exactly S. With a
// sum of 112 and ICMS of 18, recovering ICMS gives 94, and recovering an IPI of 10 as well gives
// 84.
Currency TITSaida::CalcularVlCustoReal() const {
  Currency v = vltotal + vlfrete - vldesconto + vlipi + vloutdespesa + vlseguro + vlicmssubtrib;
  if (sim(borecuperaicms)) v -= vlicms;
  if (sim(borecuperapis)) v -= vlpis;
  if (sim(borecuperacofins)) v -= vlcofins;
  // IPI was added in the sum above, so this takes it out again. ICMS, PIS and Cofins were not
  // added separately, and their subtraction lowers the item's price itself.
  if (sim(borecuperaipi)) v -= vlipi;
  return v;
}

bool TITSaida::SeAlgumPesoZerado() const { return !(psliquido != 0 && psbruto != 0); }

// The match is on the whole text: 30 is a code of the normal regime and the three-digit ones
// belong to Simples Nacional, so a code such as 030 does not match.
bool TITSaida::STICMS_30_201_202_203_900() const {
  for (const char* c : {"30", "201", "202", "203", "900"})
    if (nusticms == c) return true;
  return false;
}

// One of the three marks is enough, so an order number in nupedido counts even when both codes are
// zero. limparPedido resets exactly these three, after which this returns false.
bool TITSaida::informacaopedidopreenchida() const { return cdpedido > 0 || cditpedido > 0 || !nupedido.empty(); }
// The CBS rate must go with at least one IBS rate, state or municipal. With pcbs 0.9 and pibsuf
// 0.1 the item counts as filled even if pibsmun is 0; with pcbs 0 it does not, whatever the IBS
// rates are.
bool TITSaida::CheckFillIBSCBS() const { return pcbs > 0 && (pibsmun > 0 || pibsuf > 0); }
// True means nothing is lacking: an item without the rates passes, and the result is false just
// when the rates are filled and the class code is empty.
bool TITSaida::checkFillNUCCLASSTRIB() const { return !CheckFillIBSCBS() || !nucclasstrib.empty(); }
bool TITSaida::checkFillNUCSTIBSCBS() const { return !CheckFillIBSCBS() || !nucstibscbs.empty(); }

// ---------------------------------------------------------------- lookups

stock::TProduto& TITSaida::Lerproduto() {
  if (!produto) produto = std::make_unique<stock::TProduto>();
  // The cached product is replaced when the item's code has changed, or when the code is set but
  // the cached object has no company, as a blank one has none. Changing cdproduto from 7 to 9
  // therefore reloads on the next call, and a reference obtained before that call is left
  // dangling.
  if (produto->cdproduto != cdproduto || (cdproduto != 0 && produto->cdempresa == 0)) {
    produto = std::make_unique<stock::TProduto>();
    // Code zero skips the query and leaves the blank product. An item whose own company is still 0
    // is looked up under the session's company.
    if (cdproduto != 0) produto->Select(cdempresa != 0 ? cdempresa : session().cdempresa(), cdproduto);
  }
  return *produto;
}

namespace {
// The equipment type's column reached from a rental item; 0 when a step is missing.
std::int64_t doTipoEquipamento(std::int64_t cdempresa, std::int32_t cditlocacao, const char* coluna) {
  // An item with no rental item behind it is answered without a query.
  if (cditlocacao == 0) return 0;
  // The column name becomes part of the SQL text, so it has to be a constant from the code, as
  // both callers pass; company and rental item are bound. Each join also matches cdempresa,
  // keeping the equipment and its type in the rental item's company.
  return TGetSQL::getInt(std::string("select t.") + coluna +
                             " from itlocacao i join equipamento e on e.cdempresa = i.cdempresa and e.cdequipamento = "
                             "i.cdequipamento join tpequipamento t on t.cdempresa = e.cdempresa and t.cdtpequipamento "
                             "= e.cdtpequipamento where i.cdempresa = :e and i.cditlocacao = :i",
                         {{"e", cdempresa}, {"i", cditlocacao}});
}
}  // namespace

// The product's own code wins, and the equipment type of the rental is consulted when the product
// has none. If neither has one the text is empty, not 0, so a caller can test it with empty().
std::string TITSaida::CodigoNBS() {
  const stock::TProduto& p = Lerproduto();
  if (p.cdnbs != 0) return core::formatInt(p.cdnbs);
  const std::int64_t cd = doTipoEquipamento(cdempresa != 0 ? cdempresa : session().cdempresa(), cditlocacao, "cdnbs");
  return cd != 0 ? core::formatInt(cd) : std::string();
}

// Follows the same order as CodigoNBS but returns the number itself, with 0 for no code found in
// either place.
std::int32_t TITSaida::CodigoListaServico() {
  const stock::TProduto& p = Lerproduto();
  if (p.cdlistaservico != 0) return p.cdlistaservico;
  return static_cast<std::int32_t>(
      doTipoEquipamento(cdempresa != 0 ? cdempresa : session().cdempresa(), cditlocacao, "cdlistaservico"));
}

// ---------------------------------------------------------------- changes

void TITSaida::limparPedido() {
  // The three fields are cleared together because informacaopedidopreenchida looks at each of
  // them; one left behind would still count as order data. The change is in memory and is not
  // saved here.
  cdpedido = 0;
  cditpedido = 0;
  nupedido.clear();
}

// Chooses the CFOP from the invoice type by two questions: whether acduf is the company's own
// state, and whether the item's ICMS code means tax substitution. nusticms must be set before the
// call.
void TITSaida::ConfigurarCFOPdoTpSaida(std::int32_t acduf, const TTpSaida& tpsaida) {
  // A CFOP already present is kept. ConfigurarItSaidaProduto assigns one without such a test, so
  // if it runs first and the product supplies a code, the invoice type has no say.
  if (cdcfop != 0) return;
  const bool subst = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  if (acduf == sessionLists().Empresa().cduf) {
    // The condition covers both tests, so a substitution item falls back to the ordinary code when
    // the type has none for it: with cdcfopdufsubtrib 5405 and cdcfopduf 5102 the result is 5405,
    // and with the first at 0 it is 5102.
    cdcfop = subst && tpsaida.cdcfopdufsubtrib != 0 ? tpsaida.cdcfopdufsubtrib : tpsaida.cdcfopduf;
  } else {
    cdcfop = subst && tpsaida.cdcfopfufsubtrib != 0 ? tpsaida.cdcfopfufsubtrib : tpsaida.cdcfopfuf;
  }
}

// Copies cost and tax settings from the product over whatever the item holds, including an
// existing CFOP. vltotal and vldesconto must already be filled, because the ICMS base is taken
// from them.
void TITSaida::ConfigurarItSaidaProduto() {
  const stock::TProduto& p = Lerproduto();
  vlcusto = p.vlcusto;
  nusticms = p.nusticms;
  cdmodbcicms = p.cdmodbcicms;
  cdmodbcsticms = p.cdmodbcsticms;
  cdcfop = p.getcfop();
  // ICMS is calculated here for code 00 alone; with another code the item's rate, base and value
  // stay as they were.
  if (p.nusticms == "00") {
    alicms = p.alicms;
    // Freight and insurance are not part of this base, unlike in ObterValorBase. A total of 100
    // less 10 at a rate of 18 gives a base of 90 and ICMS of 16.20.
    vlbaseicms = vltotal - vldesconto;
    vlicms = moeda(vlbaseicms.toDouble() * alicms / 100);
  }
}

// ---------------------------------------------------------------- check before issuing

std::string TITSaida::nomeProduto() { return cddigitado + " - " + Lerproduto().nmproduto; }

namespace {
std::string semSituacao(const std::string& artigo, const std::string& produto, const char* imposto,
                        std::int32_t cdcfop) {
  return artigo + produto + "\r" + "não está configurado a situação tributária do " + imposto + " para o CFOP " +
         core::formatInt(cdcfop) + "\r" + "Altere a regra de situação tributária do produto no seu cadastro " + "\r" +
         "ou configure diretamente no item da nota exibindo os campos necessários do imposto.";
}
// Keeps the ASCII digits, so a field holding nothing but mask punctuation such as ../- comes out
// empty and counts as not filled in.
std::string digitos(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}
}  // namespace

// Checks one item against the tax regime passed in, where the messages show 2 to be Simples
// Nacional and 1 the normal regime. The first broken rule throws and the later ones are not looked
// at. No amount or code of the item is changed, though its product may be loaded.
void TITSaida::ConsistirNFE(std::int32_t cdtpregimeicms) {
  const std::string produto = nomeProduto();
  // The limit counts characters rather than bytes: an accented letter takes two bytes in UTF-8 but
  // counts once. Exactly 500 passes and 501 is refused.
  if (core::utf8Length(dsinfadicional) > 500)
    throw core::ValidationError("Produto " + produto + "\r" +
                                "excedeu o limite de 500 caracteres na informação adicional.");
  // This has to come before the length tests: an empty code has length 0 and would pass both of
  // them.
  if (nusticms.empty()) throw core::ValidationError(semSituacao("Produto ", produto, "ICMS", cdcfop));
  // The length tells the two code tables apart: normal-regime codes have two digits and those of
  // Simples Nacional three. Regime 2 refuses 00 and accepts 102, and the next test does the
  // reverse for regime 1.
  if (cdtpregimeicms == 2 && nusticms.size() == 2)
    throw core::ValidationError("Produto " + produto + "\r" +
                                "está com o tipo de regime como \"Simples Nacional\" mas a situação tributária do "
                                "ICMS é do regime \"Normal\".");
  if (cdtpregimeicms == 1 && nusticms.size() == 3)
    throw core::ValidationError("Produto " + produto + "\r" +
                                "está com o tipo de regime como \"Normal\" mas a situação tributária do ICMS é do "
                                "regime \"Simples Nacional\".");
  // Under Simples Nacional code 900 is the one that may carry an ICMS value; with 102 an amount of
  // 0.01 is already refused, and zero passes.
  if (cdtpregimeicms == 2 && nusticms != "900" && vlicms > Currency())
    throw core::ValidationError("O produto " + produto + "\r" +
                                "está configurado o tipo de regime ICMS como simples nacional mas está com destaque "
                                "de imposto." + "\r" +
                                "Altere o tipo de regime de ICMS para tributação normal ou retire o destaque de ICMS "
                                "da nota.");
  // These three situations are required whatever the regime, and are reported one at a time in the
  // order Cofins, PIS, IPI.
  if (nustcofins.empty()) throw core::ValidationError(semSituacao("O produto ", produto, "Cofins", cdcfop));
  if (nustpis.empty()) throw core::ValidationError(semSituacao("O produto ", produto, "PIS", cdcfop));
  if (nustipi.empty()) throw core::ValidationError(semSituacao("O produto ", produto, "IPI", cdcfop));
  const stock::TProduto& p = Lerproduto();
  // The enquadramento code is demanded when the product carries a CNPJ with at least one digit.
  // Both fields are reduced to digits first, so 999 satisfies the rule while a code of letters or
  // punctuation counts as missing.
  if (!digitos(p.nucnpj).empty() && digitos(p.cdenq).empty())
    throw core::ValidationError("O produto " + produto + "\r" + "não está configurado o código de enquadramento.");
}

}  // namespace orvane::invoicing

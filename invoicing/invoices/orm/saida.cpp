/*
 * Maps an outgoing invoice to the table saida and ties it to its items, installments, payables,
 * references and recipient. LerDados loads the header first and then what its codes point to; the
 * checks, questions and texts work on that loaded state, so they need it to be current. Some
 * setters change memory only, while others end in Update() and save at once. InsertTudo writes a
 * new invoice with its items and installments, and the cancellation methods return SQL text
 * without running it. Where both a customer and a supplier are set, the supplier decides the
 * recipient's data.
 */
#include "invoicing/invoices/orm/saida.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/cfop.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

using namespace persistence;
using core::Currency;

// The table is built on the first call and shared by all invoices afterwards. Each entry ties a
// member to its column, so a new persistent field needs a line here as well as its member; a field
// left out is not mapped by this table.
const RecordMeta& TSaida::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The one column marked Pk here. The company code is not in this table, although the reads in
    // this file pass it along with cdsaida.
    c.push_back(col(&TSaida::cdsaida, "cdsaida", Pk));
    c.push_back(col(&TSaida::cdtpsaida, "cdtpsaida", FK));
    c.push_back(col(&TSaida::cdserie, "cdserie", FK));
    c.push_back(col(&TSaida::cdcliente, "cdcliente", FK));
    c.push_back(col(&TSaida::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TSaida::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TSaida::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TSaida::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TSaida::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TSaida::cdtpag, "cdtpag", FK));
    c.push_back(col(&TSaida::cdtband, "cdtband", FK));
    c.push_back(col(&TSaida::cdplconta, "cdplconta", FK));
    c.push_back(col(&TSaida::nuplconta, "nuplconta"));
    c.push_back(col(&TSaida::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TSaida::nucntcusto, "nucntcusto"));
    c.push_back(col(&TSaida::cdcfop, "cdcfop", FK));
    c.push_back(col(&TSaida::cdtpregimeicms, "cdtpregimeicms", FK));
    c.push_back(col(&TSaida::cdindpres, "cdindpres", FK));
    c.push_back(col(&TSaida::cdnfefinalidade, "cdnfefinalidade", FK));
    c.push_back(col(&TSaida::cdtpformaemissaonfe, "cdtpformaemissaonfe", FK));
    c.push_back(col(&TSaida::cdversaodfnfe, "cdversaodfnfe", FK));
    c.push_back(col(&TSaida::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TSaida::cduf, "cduf", FK));
    c.push_back(col(&TSaida::cdufsaida, "cdufsaida", FK));
    c.push_back(col(&TSaida::cdufembarque, "cdufembarque", FK));
    c.push_back(col(&TSaida::cdufocorrencia, "cdufocorrencia", FK));
    c.push_back(col(&TSaida::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TSaida::cdtransporte, "cdtransporte", FK));
    c.push_back(col(&TSaida::cdordserv, "cdordserv", FK));
    c.push_back(col(&TSaida::cdfaturamento, "cdfaturamento", FK));
    c.push_back(col(&TSaida::cdsaidadevolucao, "cdsaidadevolucao", FK));
    c.push_back(col(&TSaida::cdtpsaidaecf, "cdtpsaidaecf", FK));
    c.push_back(col(&TSaida::cdnfsetiporps, "cdnfsetiporps", FK));
    c.push_back(col(&TSaida::cdnfsenaturezaoperacao, "cdnfsenaturezaoperacao", FK));
    c.push_back(col(&TSaida::cdnfseresponsavelretencao, "cdnfseresponsavelretencao", FK));
    c.push_back(col(&TSaida::cdnfsetribnac, "cdnfsetribnac", FK));
    c.push_back(col(&TSaida::cdnfseindop, "cdnfseindop", FK));
    c.push_back(col(&TSaida::cdresponsavelretencao, "cdresponsavelretencao", FK));
    // The FK mark does not follow the name's prefix: this column and cmunfg and cmunfgibs below
    // carry it without beginning with cd.
    c.push_back(col(&TSaida::nuindproc, "nuindproc", FK));
    c.push_back(col(&TSaida::nproc, "nproc"));
    c.push_back(col(&TSaida::cddestinooperacao, "cddestinooperacao", FK));
    c.push_back(col(&TSaida::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&TSaida::cdindintermed, "cdindintermed", FK));
    c.push_back(col(&TSaida::cmunfg, "cmunfg", FK));
    c.push_back(col(&TSaida::cmunfgibs, "cmunfgibs", FK));
    c.push_back(col(&TSaida::cdtpnfdebito, "cdtpnfdebito", FK));
    c.push_back(col(&TSaida::cdtpnfcredito, "cdtpnfcredito", FK));
    c.push_back(col(&TSaida::cdmunicipioobra, "cdmunicipioobra", FK));
    c.push_back(col(&TSaida::cdufobra, "cdufobra", FK));
    c.push_back(col(&TSaida::nusaida, "nusaida"));
    c.push_back(col(&TSaida::nudocfiscalicms, "nudocfiscalicms"));
    c.push_back(col(&TSaida::nustdocumento, "nustdocumento"));
    c.push_back(col(&TSaida::tpentsai, "tpentsai"));
    c.push_back(col(&TSaida::tpforncliente, "tpforncliente"));
    c.push_back(col(&TSaida::dtemissao, "dtemissao"));
    c.push_back(col(&TSaida::hremissao, "hremissao"));
    c.push_back(col(&TSaida::dtsaida, "dtsaida"));
    c.push_back(col(&TSaida::hrsaida, "hrsaida"));
    c.push_back(col(&TSaida::dtreferencia, "dtreferencia"));
    c.push_back(col(&TSaida::dtcompetencia, "dtcompetencia"));
    c.push_back(col(&TSaida::dtcompetfat, "dtcompetfat"));
    c.push_back(col(&TSaida::dtperusoini, "dtperusoini"));
    c.push_back(col(&TSaida::dtperusofim, "dtperusofim"));
    c.push_back(col(&TSaida::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TSaida::nuchavenfeauxiliar, "nuchavenfeauxiliar"));
    c.push_back(col(&TSaida::nuchavenfse, "nuchavenfse"));
    c.push_back(col(&TSaida::nurecibonfe, "nurecibonfe"));
    c.push_back(col(&TSaida::nulote, "nulote"));
    c.push_back(col(&TSaida::nuprotocoloautorizacao, "nuprotocoloautorizacao"));
    c.push_back(col(&TSaida::tsprotocoloautorizacao, "tsprotocoloautorizacao"));
    c.push_back(col(&TSaida::nuprotocolodenegacao, "nuprotocolodenegacao"));
    c.push_back(col(&TSaida::nuprotocolocancelamento, "nuprotocolocancelamento"));
    c.push_back(col(&TSaida::nuprotocoloinutilizacao, "nuprotocoloinutilizacao"));
    c.push_back(col(&TSaida::dscancelamento, "dscancelamento"));
    c.push_back(col(&TSaida::nseqevento, "nseqevento"));
    c.push_back(col(&TSaida::cnf, "cnf"));
    c.push_back(col(&TSaida::cdv, "cdv"));
    c.push_back(col(&TSaida::indpag, "indpag"));
    c.push_back(col(&TSaida::tpimp, "tpimp"));
    c.push_back(col(&TSaida::tpemis, "tpemis"));
    c.push_back(col(&TSaida::tpamb, "tpamb"));
    c.push_back(col(&TSaida::procemi, "procemi"));
    c.push_back(col(&TSaida::finnfe, "finnfe"));
    c.push_back(col(&TSaida::verproc, "verproc"));
    c.push_back(col(&TSaida::xpag, "xpag"));
    c.push_back(col(&TSaida::caut, "caut"));
    c.push_back(col(&TSaida::nurps, "nurps"));
    c.push_back(col(&TSaida::nunfse, "nunfse"));
    c.push_back(col(&TSaida::nucaixa, "nucaixa"));
    c.push_back(col(&TSaida::nucupom, "nucupom"));
    c.push_back(col(&TSaida::nucnae, "nucnae"));
    c.push_back(col(&TSaida::dsnaturezaoperacao, "dsnaturezaoperacao"));
    c.push_back(col(&TSaida::tpdevolucao, "tpdevolucao"));
    c.push_back(col(&TSaida::boenviado, "boenviado"));
    c.push_back(col(&TSaida::boemailenviado, "boemailenviado"));
    c.push_back(col(&TSaida::boexportado, "boexportado"));
    c.push_back(col(&TSaida::dsobservacao, "dsobservacao"));
    c.push_back(col(&TSaida::dshistorico, "dshistorico"));
    c.push_back(col(&TSaida::vlproduto, "vlproduto"));
    c.push_back(col(&TSaida::vlservico, "vlservico"));
    c.push_back(col(&TSaida::vltotal, "vltotal"));
    c.push_back(col(&TSaida::vlliquido, "vlliquido"));
    c.push_back(col(&TSaida::vlliqsdesc, "vlliqsdesc"));
    c.push_back(col(&TSaida::vldesconto, "vldesconto"));
    c.push_back(col(&TSaida::prdesconto, "prdesconto"));
    c.push_back(col(&TSaida::vlfrete, "vlfrete"));
    c.push_back(col(&TSaida::vlseguro, "vlseguro"));
    c.push_back(col(&TSaida::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&TSaida::vlii, "vlii"));
    c.push_back(col(&TSaida::vafrmm, "vafrmm"));
    c.push_back(col(&TSaida::vltroco, "vltroco"));
    c.push_back(col(&TSaida::vlcancelamento, "vlcancelamento"));
    c.push_back(col(&TSaida::vllucro, "vllucro"));
    c.push_back(col(&TSaida::vlcomissao, "vlcomissao"));
    c.push_back(col(&TSaida::prcomissao, "prcomissao"));
    c.push_back(col(&TSaida::vltotaltributo, "vltotaltributo"));
    c.push_back(col(&TSaida::prtotaltributo, "prtotaltributo"));
    c.push_back(col(&TSaida::vnftot, "vnftot"));
    c.push_back(col(&TSaida::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&TSaida::vlicms, "vlicms"));
    c.push_back(col(&TSaida::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&TSaida::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TSaida::vfcpst, "vfcpst"));
    c.push_back(col(&TSaida::vlbaseicmsred, "vlbaseicmsred"));
    c.push_back(col(&TSaida::vlicmsred, "vlicmsred"));
    c.push_back(col(&TSaida::vlisentaicms, "vlisentaicms"));
    c.push_back(col(&TSaida::vlouticms, "vlouticms"));
    c.push_back(col(&TSaida::vlicmssfrete, "vlicmssfrete"));
    c.push_back(col(&TSaida::vlbaseicmsaproveitamento, "vlbaseicmsaproveitamento"));
    c.push_back(col(&TSaida::vlicmsaproveitamento, "vlicmsaproveitamento"));
    c.push_back(col(&TSaida::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&TSaida::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&TSaida::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&TSaida::vfcpufdest, "vfcpufdest"));
    c.push_back(col(&TSaida::vicmsufdest, "vicmsufdest"));
    c.push_back(col(&TSaida::vicmsufremet, "vicmsufremet"));
    c.push_back(col(&TSaida::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TSaida::vlipi, "vlipi"));
    c.push_back(col(&TSaida::vlisentaipi, "vlisentaipi"));
    c.push_back(col(&TSaida::vloutipi, "vloutipi"));
    c.push_back(col(&TSaida::vlipisfrete, "vlipisfrete"));
    c.push_back(col(&TSaida::vipidevol, "vipidevol"));
    c.push_back(col(&TSaida::vlbasepis, "vlbasepis"));
    c.push_back(col(&TSaida::vlpis, "vlpis"));
    c.push_back(col(&TSaida::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TSaida::vlcofins, "vlcofins"));
    c.push_back(col(&TSaida::vlbasepissubtrib, "vlbasepissubtrib"));
    c.push_back(col(&TSaida::vlpissubtrib, "vlpissubtrib"));
    c.push_back(col(&TSaida::alpissubtrib, "alpissubtrib"));
    c.push_back(col(&TSaida::vlbasecofinssubtrib, "vlbasecofinssubtrib"));
    c.push_back(col(&TSaida::vlcofinssubtrib, "vlcofinssubtrib"));
    c.push_back(col(&TSaida::alcofinssubtrib, "alcofinssubtrib"));
    c.push_back(col(&TSaida::vlbaseiss, "vlbaseiss"));
    c.push_back(col(&TSaida::vliss, "vliss"));
    c.push_back(col(&TSaida::vlbaseinss, "vlbaseinss"));
    c.push_back(col(&TSaida::vlinss, "vlinss"));
    c.push_back(col(&TSaida::alinss, "alinss"));
    c.push_back(col(&TSaida::vlbaseirrf, "vlbaseirrf"));
    c.push_back(col(&TSaida::vlirrf, "vlirrf"));
    c.push_back(col(&TSaida::alirrf, "alirrf"));
    c.push_back(col(&TSaida::vlbasecontribsocial, "vlbasecontribsocial"));
    c.push_back(col(&TSaida::vlcontribsocial, "vlcontribsocial"));
    c.push_back(col(&TSaida::alcontribsocial, "alcontribsocial"));
    c.push_back(col(&TSaida::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&TSaida::vibsuf, "vibsuf"));
    c.push_back(col(&TSaida::vibsmun, "vibsmun"));
    c.push_back(col(&TSaida::vibs, "vibs"));
    c.push_back(col(&TSaida::vcbs, "vcbs"));
    c.push_back(col(&TSaida::vis, "vis"));
    c.push_back(col(&TSaida::vdifibsuf, "vdifibsuf"));
    c.push_back(col(&TSaida::vdevtribibsuf, "vdevtribibsuf"));
    c.push_back(col(&TSaida::vdifibsmun, "vdifibsmun"));
    c.push_back(col(&TSaida::vdevtribibsmun, "vdevtribibsmun"));
    c.push_back(col(&TSaida::vcredpresibs, "vcredpresibs"));
    c.push_back(col(&TSaida::vcredprescondsusibs, "vcredprescondsusibs"));
    c.push_back(col(&TSaida::vdifcbs, "vdifcbs"));
    c.push_back(col(&TSaida::vdevtribcbs, "vdevtribcbs"));
    c.push_back(col(&TSaida::vcredprescbs, "vcredprescbs"));
    c.push_back(col(&TSaida::vcredprescondsuscbs, "vcredprescondsuscbs"));
    c.push_back(col(&TSaida::vibsmono, "vibsmono"));
    c.push_back(col(&TSaida::vcbsmono, "vcbsmono"));
    c.push_back(col(&TSaida::vibsmonoreten, "vibsmonoreten"));
    c.push_back(col(&TSaida::vcbsmonoreten, "vcbsmonoreten"));
    c.push_back(col(&TSaida::vibsmonoret, "vibsmonoret"));
    c.push_back(col(&TSaida::vcbsmonoret, "vcbsmonoret"));
    c.push_back(col(&TSaida::boretencaoiss, "boretencaoiss"));
    c.push_back(col(&TSaida::boretencaopis, "boretencaopis"));
    c.push_back(col(&TSaida::boretencaocofins, "boretencaocofins"));
    c.push_back(col(&TSaida::boretencaoinss, "boretencaoinss"));
    c.push_back(col(&TSaida::boretencaoirrf, "boretencaoirrf"));
    c.push_back(col(&TSaida::boretencaocontribsocial, "boretencaocontribsocial"));
    c.push_back(col(&TSaida::alpisretencao, "alpisretencao"));
    c.push_back(col(&TSaida::alcofinsretencao, "alcofinsretencao"));
    c.push_back(col(&TSaida::vlretencaoiss, "vlretencaoiss"));
    c.push_back(col(&TSaida::vlretencaopis, "vlretencaopis"));
    c.push_back(col(&TSaida::vlretencaocofins, "vlretencaocofins"));
    c.push_back(col(&TSaida::vlretencaoinss, "vlretencaoinss"));
    c.push_back(col(&TSaida::vlretencaoirrf, "vlretencaoirrf"));
    c.push_back(col(&TSaida::vlretencaocontribsocial, "vlretencaocontribsocial"));
    c.push_back(col(&TSaida::vlretencao, "vlretencao"));
    c.push_back(col(&TSaida::vlliquidosemretencao, "vlliquidosemretencao"));
    c.push_back(col(&TSaida::vlliquidosemipi, "vlliquidosemipi"));
    c.push_back(col(&TSaida::psbruto, "psbruto"));
    c.push_back(col(&TSaida::psliquido, "psliquido"));
    c.push_back(col(&TSaida::qtvolume, "qtvolume"));
    c.push_back(col(&TSaida::nuvolume, "nuvolume"));
    c.push_back(col(&TSaida::dsmarca, "dsmarca"));
    c.push_back(col(&TSaida::dsespecie, "dsespecie"));
    c.push_back(col(&TSaida::nuplaca, "nuplaca"));
    c.push_back(col(&TSaida::nmredespacho, "nmredespacho"));
    c.push_back(col(&TSaida::dslocalembarque, "dslocalembarque"));
    c.push_back(col(&TSaida::dslocalexporta, "dslocalexporta"));
    c.push_back(col(&TSaida::dslocaldespacho, "dslocaldespacho"));
    c.push_back(col(&TSaida::boconsumidorfinal, "boconsumidorfinal"));
    c.push_back(col(&TSaida::boitemdesconto, "boitemdesconto"));
    c.push_back(col(&TSaida::bofreteitem, "bofreteitem"));
    c.push_back(col(&TSaida::booutdespesaitem, "booutdespesaitem"));
    c.push_back(col(&TSaida::boratearpeso, "boratearpeso"));
    c.push_back(col(&TSaida::bodigitarvltotal, "bodigitarvltotal"));
    c.push_back(col(&TSaida::bodigitarvlliquido, "bodigitarvlliquido"));
    c.push_back(col(&TSaida::bonvafrmm, "bonvafrmm"));
    c.push_back(col(&TSaida::boicmsajusteitem, "boicmsajusteitem"));
    c.push_back(col(&TSaida::boajustevlicmsajuste, "boajustevlicmsajuste"));
    c.push_back(col(&TSaida::bondifal, "bondifal"));
    c.push_back(col(&TSaida::bodescontocomissao, "bodescontocomissao"));
    c.push_back(col(&TSaida::boimportacao, "boimportacao"));
    c.push_back(col(&TSaida::borateio, "borateio"));
    c.push_back(col(&TSaida::boretorno, "boretorno"));
    c.push_back(col(&TSaida::nucepobra, "nucepobra"));
    c.push_back(col(&TSaida::dsenderecoobra, "dsenderecoobra"));
    c.push_back(col(&TSaida::dsnumeroobra, "dsnumeroobra"));
    c.push_back(col(&TSaida::dscomplementoobra, "dscomplementoobra"));
    c.push_back(col(&TSaida::nmbairroobra, "nmbairroobra"));
    c.push_back(col(&TSaida::dsxml, "dsxml"));
    // The columns are moved into the metadata together with that of the base record. The closing
    // lambda lets the persistence layer create an empty TSaida knowing only the metadata.
    c.push_back(col(&TSaida::dsxmlcancel, "dsxmlcancel"));    return RecordMeta("saida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TSaida>(); });
  }();
  return meta;
}

// Constructor and destructor are defined here, where the includes make the types held by
// unique_ptr complete, as destroying them requires.
TSaida::TSaida() = default;
TSaida::~TSaida() = default;

namespace {
const Currency kZeroSaida;
std::string empresaTexto(std::int64_t cdempresa) { return core::formatInt(cdempresa); }
}  // namespace

// ---------------------------------------------------------------- set-up

void TSaida::Clear() {
  // Walks over pointers to the members so that one loop resets all the amounts. A field not named
  // in this method keeps its value, among them cdsaida, the dates and the NF-e keys, so a new
  // amount has to be added here if it should be reset. The child lists are emptied by LimparDados.
  for (Currency* v : {&vlbaseicms, &vlicms, &vlbaseicmssubtrib, &vlicmssubtrib, &vlbaseipi, &vlipi, &vlbaseiss,
                      &vliss, &vlbaseinss, &vlinss, &vlbasecontribsocial, &vlcontribsocial, &vlbaseirrf, &vlirrf,
                      &vlservico, &vlcomissao, &vlfrete, &vltotal, &vlproduto, &vlliquido, &vlbasepis, &vlpis,
                      &vlbasecofins, &vlcofins, &vldesconto, &vllucro, &vloutdespesa, &vlseguro, &vlliqsdesc,
                      &vlisentaicms, &vlouticms, &vlicmssfrete, &vlisentaipi, &vloutipi, &vlipisfrete,
                      &vlbaseicmsred, &vlicmsred, &vlbaseicmsaproveitamento, &vlicmsaproveitamento})
    *v = kZeroSaida;
  alinss = alcontribsocial = alirrf = prcomissao = prdesconto = 0;
  psbruto = psliquido = 0;
  qtvolume = 0;
  cduf = cdrepresentante = cdcfop = cdcondpagto = cdtpcobranca = cdtpag = cdtransporte = cdordserv = 0;
  cdplconta = cdcntcusto = 0;
  // The customer and supplier objects already read stay in place; lerCliente and lerFornecedor
  // compare codes and replace them when next asked.
  cdcliente = cdfornecedor = cdtransportadora = 0;
  nuplconta.clear();
  nucntcusto.clear();
  cdtpfrete.clear();
  boimportacao.clear();
  for (std::string* f : {&boretencaoiss, &boretencaopis, &boretencaocofins, &boretencaoinss, &boretencaoirrf,
                         &boretencaocontribsocial})
    f->clear();
  dshistorico.clear();
  nuplaca.clear();
  dsobservacao.clear();
}

// Empties the lists in memory, as LerDados does before it fills them again; the header fields stay
// as they are.
void TSaida::LimparDados() {
  itsaida.Clear();
  duplicata.Clear();
  autpagto.Clear();
  SaidaReferenciada.Clear();
}

// Changes memory only, so the caller has to save. It leaves the receipt number alone, which
// LimparDadosEnvio does clear.
void TSaida::ZerarCamposNFE() {
  nuchavenfe.clear();
  nuprotocoloautorizacao.clear();
  nuprotocolodenegacao.clear();
  nuprotocolocancelamento.clear();
  nuprotocoloinutilizacao.clear();
  nseqevento = 0;
}

// Saves at once, unlike ZerarCamposNFE, and keeps the protocols of denial, cancellation and
// voiding.
void TSaida::LimparDadosEnvio() {
  nuchavenfe.clear();
  nuprotocoloautorizacao.clear();
  nurecibonfe.clear();
  Update();
}

// Prepares a new consumer invoice (model "65") and leaves the issue date to the caller. It has to
// run before ConfigurarItSaida and AlimentarDuplicata, which copy the company, the user and
// computer stamps and cdsaida from here.
void TSaida::ConfigurarSaidaSemDtemissao() {
  SessionContext& s = session();
  boconsumidorfinal = "S";
  cdtpregimeicms = sessionLists().Empresa().get_cdtpregimeicms();
  vltroco = vldesconto = kZeroSaida;
  cdempresa = s.cdempresa();
  cdusuarioi = cdusuarioa = s.cdusuario();
  cdcomputadori = cdcomputadora = s.cdcomputador();
  // The code is taken now, not on insert, because items and installments need it as their link to
  // the invoice.
  cdsaida = TGerar::GerarCodigo("saida");
  tpentsai = "S";
  nustdocumento = "98";
  nudocfiscalicms = "65";
  cdtpag = 1;
  cdnfefinalidade = 1;
  // For model "65", checkFrete accepts freight "9" only with cdindpres "1", and cdindpres is not
  // set here.
  cdtpfrete = "9";
}

// Copies the invoice's identity and stamps into the item and gives it a code of its own. The
// invoice must already have its cdsaida. An empty tsinclusao may be copied too, since InsertTudo
// fills it in later.
void TSaida::ConfigurarItSaida(TITSaida& item) const {
  item.cdempresa = cdempresa;
  item.cdusuarioi = cdusuarioi;
  item.cdusuarioa = cdusuarioa;
  item.cdcomputadori = cdcomputadori;
  item.cdcomputadora = cdcomputadora;
  item.tsinclusao = tsinclusao;
  item.tsalteracao = tsalteracao;
  item.cdsaida = cdsaida;
  item.cditsaida = TGerar::GerarCodigo("itsaida");
  item.nustipi = "99";
  // The ICMS values start from zero, so any tax calculation has to come after this call.
  item.alicms = 0;
  item.vlbaseicms = item.vlicms = item.vlbaseicmsaproveitamento = item.vlicmsaproveitamento = kZeroSaida;
}

// Keeps the customer read last and reads again only when cdcliente has changed, so a later change
// to that customer's row is not seen. The reference is valid until the next reload, which destroys
// the object.
masterdata::TCliente& TSaida::lerCliente() {
  if (!cliente || cliente->cdcliente != cdcliente) {
    cliente = std::make_unique<masterdata::TCliente>();
    // If the row is not found, the code is still stored in the blank customer. The next call then
    // finds equal codes and does not repeat the query.
    if (cdcliente != 0 && !cliente->Select(session().cdempresa(), cdcliente)) cliente->cdcliente = cdcliente;
  }
  return *cliente;
}

// Follows the same caching rule as lerCliente, including the stored code after a failed read.
masterdata::TFornecedor& TSaida::lerFornecedor() {
  if (!fornecedor || fornecedor->cdfornecedor != cdfornecedor) {
    fornecedor = std::make_unique<masterdata::TFornecedor>();
    if (cdfornecedor != 0 && !fornecedor->Select(session().cdempresa(), cdfornecedor))
      fornecedor->cdfornecedor = cdfornecedor;
  }
  return *fornecedor;
}

// Gathers in registro what the invoice type and the recipient say. It needs tpsaida loaded and
// tpentsai filled, if necessary by AtribuirTpEntSai. With neither customer nor supplier, the state
// and regime already in registro remain.
void TSaida::ConfigurarRegistro() {
  registro.cdcfopduf = tpsaida.cdcfopduf;
  registro.cdcfopfuf = tpsaida.cdcfopfuf;
  registro.cdcfopdufsubtrib = tpsaida.cdcfopdufsubtrib;
  registro.cdcfopfufsubtrib = tpsaida.cdcfopfufsubtrib;
  if (cdcliente != 0) {
    const masterdata::TCliente& c = lerCliente();
    registro.cduf = c.cduf;
    registro.tpregime = c.obtertpregime();
  }
  // Comes after the customer so that a supplier, when present, replaces the state and regime, in
  // line with cdufdestinatario.
  if (cdfornecedor != 0) {
    const masterdata::TFornecedor& f = lerFornecedor();
    registro.cduf = f.cduf;
    registro.tpregime = f.Obtertpregime();
  }
  registro.tpentsai = tpentsai;
  registro.tabela = "saida";
}

void TSaida::ConfigurarRetencao() {
  // An invoice type that states its own ISS rule takes precedence, and then nothing is read from
  // the customer.
  if (!tpsaida.boiss.empty() || cdcliente == 0) return;
  masterdata::TClienteRetencao r;
  // A customer without a retention row leaves the flags as they were. A row that is found
  // overwrites ISS, PIS, COFINS and social contribution; the INSS and IRRF flags are not touched.
  if (!r.Select(session().cdempresa(), cdcliente)) return;
  boretencaoiss = r.boiss;
  boretencaopis = r.bopis;
  boretencaocofins = r.bocofins;
  boretencaocontribsocial = r.bocsll;
}

void TSaida::AtribuirTpEntSai() {
  if (!tpentsai.empty()) return;
  // CFOPs from 5000 up are outgoing operations and lower ones incoming: 5102 gives "S" and 1102
  // gives "E". A CFOP still at 0 also gives "E", so set it first.
  tpentsai = cdcfop > 4999 ? "S" : "E";
}

void TSaida::AtualizarDataHoraEmissao() {
  // The clock is read once and split into date and time. Two reads around midnight could pair one
  // day's date with the next day's hour.
  const core::DateTime agora = session().serverTimestamp();
  dtemissao = dtsaida = core::Date(agora);
  hremissao = hrsaida = core::Time(agora);
  Update();
}

// Moves an invoice not issued today to the server's date and carries its installments along. The
// times of issue and exit are not changed, unlike in AtualizarDataHoraEmissao.
void TSaida::VerificarDataEmissao() {
  const core::Date hoje(session().serverTimestamp());
  if (hoje == dtemissao) return;
  dtemissao = dtsaida = hoje;
  Update();
  // The installments are read again from the database before they are redated, so changes to them
  // that exist only in memory are dropped.
  duplicata.Clear();
  duplicata.Ler(cdsaida, "cdsaida");
  duplicata.AtualizarDtEmissao(hoje);
}

void TSaida::GerarNumeroLote() {
  TSaida atual;
  // The saved row decides, not this object, whose copy may be older. If the row is not found,
  // nothing changes and no number is drawn.
  if (!atual.Select(cdempresa != 0 ? cdempresa : session().cdempresa(), cdsaida)) return;
  if (atual.nulote != 0) {
    // A lot already given is taken over with its status, and nothing is saved, so repeated calls
    // keep the same number.
    nulote = atual.nulote;
    nustdocumento = atual.nustdocumento;
    return;
  }
  // gen_id advances a Firebird generator, which works outside transactions: a number once drawn is
  // not handed out again, even if the Update below fails.
  nulote = static_cast<std::int32_t>(TGetSQL::getInt("select gen_id(numlote, 1) from rdb$database"));
  nustdocumento = "99";
  Update();
}

// Builds each number from nusaida plus a suffix that depends on the company's style, the number of
// installments and the position counted from 1. It needs the final nusaida and the complete list,
// because adding an installment changes the count for all of them.
void TSaida::AtualizarNumeroDuplicata() {
  const std::int32_t estilo = sessionLists().Empresa().tpsequencianuduplicata;
  const auto n = static_cast<std::int32_t>(duplicata.Count());
  std::int32_t i = 0;
  for (auto& d : duplicata) {
    ++i;
    d->nuduplicata = core::formatInt(nusaida) + masterdata::TEmpresa::Obtertpsequencianuautpagto(estilo, n, i);
    d->Update();
  }
}

// Adds one installment for the whole invoice, due on the issue date and with its full value open.
// vltotal, dtemissao and nusaida must be final before the call. Nothing is saved here; InsertTudo
// writes it. Each further call would add another installment of the full value.
void TSaida::AlimentarDuplicata() {
  finance::TDuplicata* d = duplicata.New();
  d->cdempresa = cdempresa;
  d->cdusuarioi = cdusuarioi;
  d->cdusuarioa = cdusuarioa;
  d->cdcomputadori = cdcomputadori;
  d->cdcomputadora = cdcomputadora;
  d->tsinclusao = tsinclusao;
  d->tsalteracao = tsalteracao;
  d->cdsaida = cdsaida;
  d->cdcliente = cdcliente;
  d->cdduplicata = TGerar::GerarCodigo("duplicata");
  d->vlduplicata = d->vlsaldo = vltotal;
  d->cdtpag = 1;
  d->dtvencimento = d->dtprorrogacao = d->dtentrada = d->dtemissao = dtemissao;
  // The plain invoice number, without the suffix that AtualizarNumeroDuplicata adds.
  d->nuduplicata = core::formatInt(nusaida);
}

// ---------------------------------------------------------------- loading and inserting

bool TSaida::LerDados(std::int32_t acdsaida) {
  cdsaida = acdsaida;
  // On failure the lists and related records have not been refreshed, so the caller must test the
  // result before using them.
  if (!Select(session().cdempresa(), acdsaida)) return false;
  itsaida.Clear();
  if (cdsaida != 0) itsaida.Ler(cdsaida, "cdsaida");
  // Dropped even if the codes are unchanged, so that loading the invoice also reads its recipient
  // afresh.
  cliente.reset();
  fornecedor.reset();
  if (cdcliente != 0) lerCliente();
  if (cdfornecedor != 0) lerFornecedor();
  // Replaced by a blank before the test, as are the other related records below. Otherwise an
  // invoice without a series would keep that of the invoice loaded before it.
  serie = masterdata::TSerie();
  if (cdserie != 0) serie.Select(cdempresa, cdserie);
  tpsaida = TTpSaida();
  if (cdtpsaida != 0) tpsaida.Select(cdempresa, cdtpsaida);
  duplicata.Clear();
  autpagto.Clear();
  if (cdsaida != 0) {
    duplicata.Ler(cdsaida, "cdsaida");
    autpagto.Ler(cdsaida, "cdsaida");
  }
  // From here on the carrier exists even when the invoice has none, which leaves a blank object
  // and not a null pointer.
  transportadora = std::make_unique<masterdata::TTransportadora>();
  if (cdtransportadora != 0) transportadora->Select(cdempresa, cdtransportadora);
  cfop = std::make_unique<masterdata::TCFOP>();
  if (cdcfop != 0) {
    // This Select takes no arguments, so the key has to be in the object first.
    cfop->cdcfop = cdcfop;
    cfop->Select();
  }
  SaidaReferenciada.Clear();
  if (cdsaida != 0) SaidaReferenciada.Ler("cdsaida", static_cast<std::int64_t>(cdsaida));
  // Works on the item list, so it has to come after the items were read above; it fetches their
  // products in blocks instead of one by one.
  itsaida.LerProdutos();
  SaidaEFD0450.Clear();
  if (cdsaida != 0) SaidaEFD0450.Ler(static_cast<std::int64_t>(cdsaida), "cdsaida");
  return true;
}

// Builds the inserts twice over: as text lines for the return value, and as commands with
// parameters for execution. It covers the invoice, its items with their origcomb rows, and the
// installments; autpagto and SaidaReferenciada are not part of it.
std::string TSaida::InsertTudo(bool boscript) {
  std::string texto;
  TCmdSQLList lista;
  auto adicionar = [&](TPersistentObject& r, const std::string& linha) {
    texto += linha + "\r\n";
    // The statement and its parameters are read after Insert(true) has produced the line, because
    // that call is evaluated as an argument before this lambda runs.
    lista.Adicionar(SqlCommand{linha, r.SQLInsert(), r.AllParams()});
  };
  // Goes first so that the invoice row precedes the rows that refer to it, and so that the loops
  // below copy tsinclusao after this Insert has run.
  adicionar(*this, Insert(true));
  for (auto& it : itsaida) {
    // The items take the invoice's stamp rather than one server read each.
    if (it->tsinclusao.isEmpty()) it->tsinclusao = it->tsalteracao = tsinclusao;
    adicionar(*it, it->Insert(true));
    for (auto& o : it->origcomb) {
      // These rows follow their item for the same reason, and take the same stamp if they have
      // none.
      if (o->tsinclusao.isEmpty()) o->tsinclusao = o->tsalteracao = tsinclusao;
      adicionar(*o, o->Insert(true));
    }
  }
  for (auto& d : duplicata) {
    if (d->tsinclusao.isEmpty()) d->tsinclusao = d->tsalteracao = tsinclusao;
    adicionar(*d, d->Insert(true));
  }
  // With boscript true nothing is executed and the caller only receives the text.
  if (!boscript) lista.ExecutaScript(false, true);
  return texto;
}

// ---------------------------------------------------------------- texts and recipient

std::string TSaida::GerarObservacaoCFOP() {
  // Gives the CFOP message with the ICMS credit filled in, or an empty text when the invoice has
  // no such credit.
  if (vlicmsaproveitamento <= kZeroSaida) return {};
  for (auto& it : itsaida) {
    // The first item with a credit rate supplies both the CFOP and the rate; the items after it
    // are not looked at.
    if (it->alicmsaproveitamento <= 0) continue;
    masterdata::TcfopList* lista = const_cast<masterdata::TcfopList*>(&sessionLists().Cfop());
    // The CFOP has to be in the session's list before its message is asked for on the next line.
    // That list is shared, so the entry stays there for later users.
    lista->AdicionarSeNaoExistir(it->cdcfop);
    std::string msg = lista->dsmensagem(it->cdcfop);
    // Replaces every occurrence of a mark, whatever its case. It searches a lowercase copy and
    // cuts from the original, which works because lowering ASCII letters keeps all positions. With
    // mark "<a>" and value "7", "x <A> y <a> z" is matched at 2 and 8 and becomes "x 7 y 7 z".
    // Inserted values are not searched again.
    auto trocar = [&msg](const std::string& marca, const std::string& valor) {
      const std::string marcaMin = core::lowerAscii(marca);
      std::string out;
      std::size_t i = 0;
      const std::string minusculo = core::lowerAscii(msg);
      while (true) {
        const std::size_t p = minusculo.find(marcaMin, i);
        if (p == std::string::npos) break;
        out += msg.substr(i, p - i) + valor;
        i = p + marca.size();
      }
      msg = out + msg.substr(i);
    };
    // The rate is the item's and loses its thousands dots; the value put in next is that of the
    // whole invoice and keeps them.
    trocar("<alicmsaproveitamento>",
           core::removeAll(app::TXStr::getmoeda(arredondarB(moeda(it->alicmsaproveitamento))), '.'));
    trocar("<VLICMSAPROVEITAMENTO>", app::TXStr::getmoeda(vlicmsaproveitamento));
    return msg;
  }
  return {};
}

std::string TSaida::TransportadoraXnomeRedespacho() {
  // Reads the carrier again if its code changed after LerDados, or if none was loaded.
  if (!transportadora || transportadora->cdtransportadora != cdtransportadora) {
    transportadora = std::make_unique<masterdata::TTransportadora>();
    if (cdtransportadora != 0) transportadora->Select(session().cdempresa(), cdtransportadora);
  }
  std::string out = transportadora->rzsocial;
  // Both names share one text: carrier "A" with redispatch "B" gives "A/B".
  if (!nmredespacho.empty()) out += "/" + nmredespacho;
  return out;
}

// The supplier's state replaces the customer's when both are set; without either the answer is 0.
std::int32_t TSaida::cdufdestinatario() {
  std::int32_t uf = 0;
  if (cdcliente != 0) uf = lerCliente().cduf;
  if (cdfornecedor != 0) uf = lerFornecedor().cduf;
  return uf;
}

// Leaves texto as it came when the invoice has no recipient, so the caller should give it a
// starting value.
void TSaida::nucnpjdestinatario(std::string& texto) {
  if (cdcliente != 0) texto = lerCliente().nucnpj;
  if (cdfornecedor != 0) texto = lerFornecedor().nucnpj;
}

// ---------------------------------------------------------------- checks

void TSaida::CheckDtHrSaida() const {
  // Midnight counts as no time given, since its milliseconds are 0; such an invoice passes without
  // an exit date.
  if (hrsaida.msOfDay() > 0 && dtsaida.isEmpty())
    throw core::ValidationError("Hora de saida não pode estar preenchido se a data de saída não estiver.");
}

void TSaida::checkFrete() const {
  // The two tests below tie freight "9" and presence "1" together for model "65": "9" with "1"
  // passes, another freight with "1" fails the first test, and "9" with another presence fails the
  // second. Other models are not tested.
  if (nudocfiscalicms != "65") return;
  const SessionLists& l = sessionLists();
  if (cdtpfrete != "9" && cdindpres == "1")
    throw core::ValidationError("O tipo de frete tem que ser \"" + l.nomeTpFrete("9") +
                                "\" para NFCE com operação presencial." + "\r" + "Atualmente está como " +
                                l.nomeTpFrete(cdtpfrete) + ".");
  if (cdtpfrete == "9" && cdindpres != "1")
    throw core::ValidationError("O tipo de frete não pode ser \"" + l.nomeTpFrete("9") +
                                "\" para NFCE com operação presencial com entrega a domicílio.");
}

// Weights are demanded only when the invoice carries freight. An invoice without items passes,
// because PesoPreenchido is true for an empty list.
void TSaida::CheckPesoPreenchidoItem() const {
  if (vlfrete > kZeroSaida && !itsaida.PesoPreenchido())
    throw core::ValidationError("Peso não foi preenchido nos itens para o tipo de frete " +
                                sessionLists().nomeTpFrete(cdtpfrete) + "." + "\r" +
                                "Favor preencher antes de continuar.");
}

// Tests one direction only: installments on a type that does not allow them. A type with "S" and
// no installments passes. It relies on tpsaida and the list as loaded by LerDados.
void TSaida::checkPreenchimentoDuplicata() const {
  if (tpsaida.boduplicata != "S" && !duplicata.empty())
    throw core::ValidationError(
        "O tipo de nota fiscal não está definido contas a receber mas tem contas a receber preenchido na nota fiscal");
}

// The same one-way rule for the payables, decided by boautpagto.
void TSaida::checkPreenchimentoAutpagto() const {
  if (tpsaida.boautpagto != "S" && !autpagto.empty())
    throw core::ValidationError(
        "O tipo de nota fiscal não está definido contas a pagar mas tem contas a pagar preenchido na nota fiscal");
}

// Without ISS retention the code may be 0 (empty) or 2; with retention it must be 1 or 3, so an
// empty one is then refused.
void TSaida::ConsistirReponsavelRetencao() const {
  if (!sim(boretencaoiss) && cdresponsavelretencao != 0 && cdresponsavelretencao != 2)
    throw core::ValidationError("Quando não há retenção o responsável da retenção deve ser Prestador ou vazio.");
  if (sim(boretencaoiss) && cdresponsavelretencao != 1 && cdresponsavelretencao != 3)
    throw core::ValidationError("Quando há retenção o responsável da retenção deve ser o tomador ou intermediário.");
}

// Does not check that the invoice is a return; the caller has to apply it to returns only.
void TSaida::VerificarPreenchimentoRefenciada() const {
  if (SaidaReferenciada.empty())
    throw core::ValidationError(
        "Para nota fiscal de devolução é necessário pelo menos alguma nota fiscal referenciada.\rFavor preencher na "
        "aba \"Referenciada\".");
}

// ---------------------------------------------------------------- predicates

bool TSaida::CanceladoDenegadoInutilizado() const {
  // The status is compared as two-character text, so the leading zero is part of the code.
  return nustdocumento == "02" || nustdocumento == "03" || nustdocumento == "04" || nustdocumento == "05";
}
bool TSaida::dtemissaoVazia() const { return dtemissao.isEmpty(); }
// An empty exit date does not count as earlier, and an exit on the day of issue is accepted.
bool TSaida::dtsaidaMenorDtemissao() const { return !dtsaida.isEmpty() && dtsaida < dtemissao; }

// An invoice without installments counts as not paid. A single installment in status 1 or 4 is
// enough for false.
bool TSaida::DuplicatasPagas() const {
  if (duplicata.empty()) return false;
  for (const auto& d : duplicata)
    if (d->cdstduplicata == 1 || d->cdstduplicata == 4) return false;
  return true;
}

bool TSaida::VerificarEnviarPDFDestinatario() {
  // When a supplier is set, its flag alone decides and the customer is not asked.
  if (cdfornecedor != 0) return lerFornecedor().bonenviarpdf == "S";
  return cdcliente != 0 && lerCliente().bonenviarpdf == "S";
}

// Needs an outgoing invoice to a customer who is the final consumer, under a CFOP that carries the
// difference and lies between 6001 and 6999, the interstate range: 6102 can qualify, while 5102
// cannot.
bool TSaida::aNotaEDifal() const {
  if (tpentsai != "S" || cdcliente == 0 || !sim(boconsumidorfinal)) return false;
  return sessionLists().Cfop().bodifal(cdcfop) && cdcfop > 6000 && cdcfop < 7000;
}

// ---------------------------------------------------------------- cancellation statements

std::string TSaida::excluirmovto() const {
  // The rows are found through the invoice's items, so this statement has to run while those items
  // still exist. As in the builders below, only numbers are joined into the text.
  return "delete from movto where cdempresa=" + empresaTexto(cdempresa) +
         " and cditsaida in (select cditsaida from itsaida where cdempresa=" + empresaTexto(cdempresa) +
         " and cdsaida=" + core::formatInt(cdsaida) + ");";
}
// Finds the rows through the invoice's installments, so it must run before they are deleted.
std::string TSaida::ExcluirItCobranca() const {
  return "delete from itcobranca where cdempresa=" + empresaTexto(cdempresa) +
         " and cdduplicata in (select cdduplicata from duplicata where cdempresa=" + empresaTexto(cdempresa) +
         " and cdsaida=" + core::formatInt(cdsaida) + ");";
}
// Removes the links in which this invoice's items are the sale; ExcluirDevolucao removes those in
// which they are the return.
std::string TSaida::ExcluirDevolucaoVenda() const {
  return "delete from devolucao where cdempresa=" + empresaTexto(cdempresa) +
         " and cditsaidavenda in (select cditsaida from itsaida where cdempresa=" + empresaTexto(cdempresa) +
         " and cdsaida=" + core::formatInt(cdsaida) + ");";
}
std::string TSaida::ExcluirDevolucao() const {
  return "delete from devolucao where cdempresa=" + empresaTexto(cdempresa) +
         " and cditsaidadevolucao in (select cditsaida from itsaida where cdempresa=" + empresaTexto(cdempresa) +
         " and cdsaida=" + core::formatInt(cdsaida) + ");";
}
// The service order itself stays and only loses its link to this invoice.
std::string TSaida::LimparOrdServ() const {
  return "update ordserv set cdsaida=null where cdempresa=" + empresaTexto(cdempresa) +
         " and cdsaida=" + core::formatInt(cdsaida) + ";";
}

// Works on a list of its own, read from the database, so unsaved changes in itsaida play no part
// and the items held there keep their old cost. Each row is saved separately as the loop goes.
void TSaida::ReCalcularCustoReal() {
  TItsaidaList lista;
  lista.Ler(cdsaida, "cdsaida");
  for (auto& it : lista) {
    it->vlcustoreal = it->CalcularVlCustoReal();
    it->Update();
  }
}

}  // namespace orvane::invoicing

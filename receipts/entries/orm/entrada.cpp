/*
 * Maps the receipt header and its lines to the tables entrada and itentrada, and loads a stored
 * receipt with what hangs from it. The two Meta methods pair members with column names for the
 * persistence layer, and registerReceiptRecords hands those descriptions over. LerTudo reads the
 * header row first, because the child queries use the company and entry codes of that row. Lots
 * and process rows go one level deeper, under the items and notes already loaded. Nothing here
 * calculates an amount or writes to the database.
 */
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/itentradamarkup.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using namespace persistence;

namespace {
// Shared ending of both Meta methods. It takes over the column list, links the record to the
// description of TRegistroOrvane by address, and adds a factory that makes an empty R, so a row
// can be created without naming its type.
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

// The description is built on the first call and kept in a function-local static, so later calls
// return the same object, and C++ runs that build once even with several threads. The compiler
// checks the member in a pair but not the text beside it, so a misspelt column name still builds.
const RecordMeta& TITentrada::Meta() {
  static const RecordMeta m = [] {
    using R = TITentrada;
    // The columns are held by unique_ptr, which cannot be moved out of an initializer list, so the
    // vector is filled with push_back.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditentrada, "cditentrada", Pk));
    c.push_back(col(&R::cdentrada, "cdentrada", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::cdcfop, "cdcfop", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    // Situation codes are text because leading zeros count: "00" kept as a number would become 0
    // and no longer match.
    c.push_back(col(&R::nusticms, "nusticms", FK));
    c.push_back(col(&R::nustipi, "nustipi", FK));
    c.push_back(col(&R::nustpis, "nustpis", FK));
    c.push_back(col(&R::nustcofins, "nustcofins", FK));
    c.push_back(col(&R::nucstibscbs, "nucstibscbs", FK));
    c.push_back(col(&R::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&R::cdmodbcicms, "cdmodbcicms", FK));
    c.push_back(col(&R::cdmodbcsticms, "cdmodbcsticms", FK));
    c.push_back(col(&R::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&R::cdnaturezafrete, "cdnaturezafrete", FK));
    c.push_back(col(&R::cdorigem, "cdorigem", FK));
    c.push_back(col(&R::cdunidadetributavel, "cdunidadetributavel", FK));
    c.push_back(col(&R::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&R::cdlp1a, "cdlp1a", FK));
    c.push_back(col(&R::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&R::cditordcompra, "cditordcompra", FK));
    c.push_back(col(&R::cdtpitordcompra, "cdtpitordcompra", FK));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&R::cdsaida, "cdsaida"));
    c.push_back(col(&R::cditsaida, "cditsaida", FK));
    c.push_back(col(&R::nusaida, "nusaida"));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdtpflorada, "cdtpflorada", FK));
    c.push_back(col(&R::cditlote, "cditlote", FK));
    c.push_back(col(&R::nulote, "nulote"));
    c.push_back(col(&R::nucotacao, "nucotacao"));
    c.push_back(col(&R::nuitem, "nuitem"));
    c.push_back(col(&R::dsitentrada, "dsitentrada"));
    c.push_back(col(&R::dsinfadicional, "dsinfadicional"));
    // Quantities, unit prices, rates and weights are double while money amounts are
    // core::Currency, so a new column needs the member type that fits its kind.
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtitemtributavel, "qtitemtributavel"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vlunitariotributavel, "vlunitariotributavel"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vltotalcompleto, "vltotalcompleto"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::prfrete, "prfrete"));
    c.push_back(col(&R::vlseguro, "vlseguro"));
    c.push_back(col(&R::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&R::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::vlipi, "vlipi"));
    c.push_back(col(&R::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&R::alicms, "alicms"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::alicmsred, "alicmsred"));
    c.push_back(col(&R::vlbaseicmsred, "vlbaseicmsred"));
    c.push_back(col(&R::vlicmsred, "vlicmsred"));
    c.push_back(col(&R::prredbcicms, "prredbcicms"));
    c.push_back(col(&R::vlbaseicmsoriginal, "vlbaseicmsoriginal"));
    c.push_back(col(&R::vlbaseicmsntributavel, "vlbaseicmsntributavel"));
    c.push_back(col(&R::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&R::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&R::prmrgvladicionadoicmssubtrib, "prmrgvladicionadoicmssubtrib"));
    c.push_back(col(&R::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&R::pfcpst, "pfcpst"));
    c.push_back(col(&R::vfcpst, "vfcpst"));
    c.push_back(col(&R::vlicmsdifaliquota, "vlicmsdifaliquota"));
    c.push_back(col(&R::vicmsop, "vicmsop"));
    c.push_back(col(&R::pdif, "pdif"));
    c.push_back(col(&R::vicmsdif, "vicmsdif"));
    c.push_back(col(&R::vicmsdeson, "vicmsdeson"));
    c.push_back(col(&R::bodeduzdeson, "bodeduzdeson"));
    c.push_back(col(&R::vlbasepis, "vlbasepis"));
    c.push_back(col(&R::alpis, "alpis"));
    c.push_back(col(&R::vlpis, "vlpis"));
    c.push_back(col(&R::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&R::alcofins, "alcofins"));
    c.push_back(col(&R::vlcofins, "vlcofins"));
    c.push_back(col(&R::vlpisret, "vlpisret"));
    c.push_back(col(&R::vlcofinsret, "vlcofinsret"));
    c.push_back(col(&R::vlcontribsocial, "vlcontribsocial"));
    c.push_back(col(&R::vlirrf, "vlirrf"));
    c.push_back(col(&R::vliss, "vliss"));
    c.push_back(col(&R::vlinss, "vlinss"));
    c.push_back(col(&R::vlretencao, "vlretencao"));
    c.push_back(col(&R::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&R::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&R::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&R::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&R::pcbs, "pcbs"));
    c.push_back(col(&R::vcbs, "vcbs"));
    c.push_back(col(&R::pibsuf, "pibsuf"));
    c.push_back(col(&R::vibsuf, "vibsuf"));
    c.push_back(col(&R::pibsmun, "pibsmun"));
    c.push_back(col(&R::vibsmun, "vibsmun"));
    c.push_back(col(&R::predaliq, "predaliq"));
    c.push_back(col(&R::vlcontabil, "vlcontabil"));
    c.push_back(col(&R::vlcustoreal, "vlcustoreal"));
    c.push_back(col(&R::vlcusto, "vlcusto"));
    c.push_back(col(&R::vlcustomedio, "vlcustomedio"));
    c.push_back(col(&R::vlsaldovalor, "vlsaldovalor"));
    c.push_back(col(&R::prcomissao, "prcomissao"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    c.push_back(col(&R::prvigor, "prvigor"));
    c.push_back(col(&R::psbruto, "psbruto"));
    c.push_back(col(&R::psliquido, "psliquido"));
    c.push_back(col(&R::qtsaida, "qtsaida"));
    c.push_back(col(&R::qthora, "qthora"));
    c.push_back(col(&R::nukm, "nukm"));
    c.push_back(col(&R::dtfabricacao, "dtfabricacao"));
    c.push_back(col(&R::dtvalidade, "dtvalidade"));
    // Flags are strings that start empty in a new item, neither "S" nor "N". The ligado helper
    // tests for "S" alone, so to it an empty flag is off.
    c.push_back(col(&R::boicmsajuste, "boicmsajuste"));
    c.push_back(col(&R::bobaseicmsajuste, "bobaseicmsajuste"));
    c.push_back(col(&R::boajusteipi, "boajusteipi"));
    c.push_back(col(&R::bobaseipiajuste, "bobaseipiajuste"));
    c.push_back(col(&R::bobasepisajuste, "bobasepisajuste"));
    c.push_back(col(&R::bobasecofinsajuste, "bobasecofinsajuste"));
    c.push_back(col(&R::boajustetotal, "boajustetotal"));
    c.push_back(col(&R::bodiferencialaliquota, "bodiferencialaliquota"));
    c.push_back(col(&R::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&R::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&R::borecuperapis, "borecuperapis"));
    c.push_back(col(&R::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&R::borecuperaipiespecial, "borecuperaipiespecial"));
    c.push_back(col(&R::borecuperaajusteicms, "borecuperaajusteicms"));
    c.push_back(col(&R::boicmscreditoajuste, "boicmscreditoajuste"));
    c.push_back(col(&R::boalteracustomedio, "boalteracustomedio"));
    c.push_back(col(&R::bogerafinanceiro, "bogerafinanceiro"));
    c.push_back(col(&R::boipibcicms, "boipibcicms"));
    c.push_back(col(&R::bobasesemicms, "bobasesemicms"));
    c.push_back(col(&R::bobasesemipi, "bobasesemipi"));
    c.push_back(col(&R::borateio, "borateio"));
    // A member without a pair above has no column in this description. That is the case of
    // itloteentrada, whose rows sit in a table of their own.
    return metaDe<R>("itentrada", std::move(c));
  }();
  return m;
}

// Built in the same way as the item's description. Names such as vlfrete, vldesconto and cdcfop
// occur in both tables: here they belong to the document, in itentrada to the line.
const RecordMeta& TEntrada::Meta() {
  static const RecordMeta m = [] {
    using R = TEntrada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdentrada, "cdentrada", Pk));
    c.push_back(col(&R::cdtpentrada, "cdtpentrada", FK));
    c.push_back(col(&R::cdcfop, "cdcfop", FK));
    c.push_back(col(&R::cduf, "cduf", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&R::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&R::cdtpligacaoc500, "cdtpligacaoc500", FK));
    c.push_back(col(&R::cdgrupotensaoc500, "cdgrupotensaoc500", FK));
    c.push_back(col(&R::cdclconsumoenergia, "cdclconsumoenergia", FK));
    c.push_back(col(&R::cdclconsumoagua, "cdclconsumoagua", FK));
    c.push_back(col(&R::cdprotocolo, "cdprotocolo", FK));
    c.push_back(col(&R::cdentradact, "cdentradact", FK));
    c.push_back(col(&R::nuentradact, "nuentradact"));
    c.push_back(col(&R::cdmunicipioinicio, "cdmunicipioinicio", FK));
    c.push_back(col(&R::cdmunicipiotermino, "cdmunicipiotermino", FK));
    c.push_back(col(&R::cdctefinalidadeemissao, "cdctefinalidadeemissao", FK));
    c.push_back(col(&R::cdtpctebpe, "cdtpctebpe", FK));
    // The number is text, so "000123" keeps its zeros and is not equal to "123".
    c.push_back(col(&R::nuentrada, "nuentrada"));
    c.push_back(col(&R::nuserie, "nuserie"));
    c.push_back(col(&R::nusubserie, "nusubserie"));
    c.push_back(col(&R::nudocfiscalicms, "nudocfiscalicms"));
    c.push_back(col(&R::nustdocumento, "nustdocumento"));
    c.push_back(col(&R::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&R::nuchavenfse, "nuchavenfse"));
    c.push_back(col(&R::nseqevento, "nseqevento"));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtsaida, "dtsaida"));
    c.push_back(col(&R::dtentrada, "dtentrada"));
    c.push_back(col(&R::hrentrada, "hrentrada"));
    c.push_back(col(&R::tpforncliente, "tpforncliente"));
    c.push_back(col(&R::nuplaca, "nuplaca"));
    c.push_back(col(&R::qtvolume, "qtvolume"));
    c.push_back(col(&R::nmespecievolume, "nmespecievolume"));
    c.push_back(col(&R::nmespecie, "nmespecie"));
    c.push_back(col(&R::dsespecie, "dsespecie"));
    c.push_back(col(&R::psbruto, "psbruto"));
    c.push_back(col(&R::psliquido, "psliquido"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    c.push_back(col(&R::dsxml1, "dsxml1"));
    c.push_back(col(&R::xpag, "xpag"));
    c.push_back(col(&R::boarredondar, "boarredondar"));
    c.push_back(col(&R::bofreteitem, "bofreteitem"));
    c.push_back(col(&R::boseguroitem, "boseguroitem"));
    c.push_back(col(&R::bodescontoitem, "bodescontoitem"));
    c.push_back(col(&R::booutdespesaitem, "booutdespesaitem"));
    c.push_back(col(&R::boicmsstitem, "boicmsstitem"));
    c.push_back(col(&R::boicmsajusteitem, "boicmsajusteitem"));
    c.push_back(col(&R::boajustevlicmsajuste, "boajustevlicmsajuste"));
    c.push_back(col(&R::boicmssubtribntotal, "boicmssubtribntotal"));
    c.push_back(col(&R::boipibcicms, "boipibcicms"));
    c.push_back(col(&R::boretencaopis, "boretencaopis"));
    c.push_back(col(&R::boretencaocofins, "boretencaocofins"));
    c.push_back(col(&R::bopagtovista, "bopagtovista"));
    c.push_back(col(&R::booptantesimples, "booptantesimples"));
    c.push_back(col(&R::bonaoconferido, "bonaoconferido"));
    c.push_back(col(&R::boexportado, "boexportado"));
    c.push_back(col(&R::borateio, "borateio"));
    c.push_back(col(&R::boretorno, "boretorno"));
    // The totals are stored columns, so a read brings back the figures as last saved. Changing an
    // item in memory leaves them as they were until the header is recomputed with Calcular.
    c.push_back(col(&R::vlproduto, "vlproduto"));
    c.push_back(col(&R::vlservico, "vlservico"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlliquido, "vlliquido"));
    c.push_back(col(&R::vlliqsdesc, "vlliqsdesc"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::vlseguro, "vlseguro"));
    c.push_back(col(&R::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&R::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&R::vlipi, "vlipi"));
    c.push_back(col(&R::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&R::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&R::vfcpst, "vfcpst"));
    c.push_back(col(&R::vlbasepis, "vlbasepis"));
    c.push_back(col(&R::vlpis, "vlpis"));
    c.push_back(col(&R::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&R::vlcofins, "vlcofins"));
    c.push_back(col(&R::vlpissubtrib, "vlpissubtrib"));
    c.push_back(col(&R::vlbasepissubtrib, "vlbasepissubtrib"));
    c.push_back(col(&R::alpissubtrib, "alpissubtrib"));
    c.push_back(col(&R::vlcofinssubtrib, "vlcofinssubtrib"));
    c.push_back(col(&R::vlbasecofinssubtrib, "vlbasecofinssubtrib"));
    c.push_back(col(&R::alcofinssubtrib, "alcofinssubtrib"));
    c.push_back(col(&R::vliss, "vliss"));
    c.push_back(col(&R::vlisssdesc, "vlisssdesc"));
    c.push_back(col(&R::vlirrf, "vlirrf"));
    c.push_back(col(&R::vlinss, "vlinss"));
    c.push_back(col(&R::vlcontribsocial, "vlcontribsocial"));
    c.push_back(col(&R::vlpisret, "vlpisret"));
    c.push_back(col(&R::vlcofinsret, "vlcofinsret"));
    c.push_back(col(&R::vlretencao, "vlretencao"));
    c.push_back(col(&R::vlicmssfretencontrib, "vlicmssfretencontrib"));
    c.push_back(col(&R::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&R::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&R::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&R::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&R::vcbs, "vcbs"));
    c.push_back(col(&R::vibsuf, "vibsuf"));
    c.push_back(col(&R::vibsmun, "vibsmun"));
    c.push_back(col(&R::prlucro, "prlucro"));
    // The items, payables, type and partners held by TEntrada have no pair above: the columns
    // carry their codes at most, and the objects need a load of their own.
    return metaDe<R>("entrada", std::move(c));
  }();
  return m;
}

// Reads level by level, since lots need the loaded items and processes need the loaded notes.
// False means the header was not found; true says nothing about the lists, which may be empty. The
// supplier and customer objects are not loaded here, so a caller that needs them calls
// AtualizarParceiros.
bool TEntrada::LerTudo(std::int32_t acdentrada) {
  // Emptied before the lookup, so a receipt that is not found does not leave behind the items and
  // payables of the one held before.
  itentrada.Clear();
  autpagto.Clear();
  // The session's company limits the search, so an entry code that exists in another company alone
  // is not found. The queries below take cdempresa and cdentrada from the row just read.
  if (!Select(session().cdempresa(), acdentrada)) return false;
  // Ordering by the item code fixes the positions in the list, so two loads of the same rows give
  // an item the same index. The codes are bound as parameters and not joined into the text.
  itentrada.LerSql("select * from itentrada where cdempresa = :e and cdentrada = :c order by cditentrada",
                   {{"e", cdempresa}, {"c", cdentrada}});
  // Reset first, because a header with cdtpentrada 0 skips the Select and would otherwise keep the
  // flags of the type held before. The result of the Select is not tested, so a type that cannot
  // be found does not make the load fail.
  tpentrada = TTpEntrada();
  if (cdtpentrada != 0) tpentrada.Select(cdempresa, cdtpentrada);
  // One query brings the lot rows of the whole receipt instead of one query per item. The join is
  // there because the entry code is filtered on the item's row.
  stock::TitloteentradaList linhas;
  linhas.LerSql(
      "select l.* from itloteentrada l inner join itentrada i on i.cdempresa=l.cdempresa and "
      "i.cditentrada=l.cditentrada where i.cdempresa = :e and i.cdentrada = :c order by l.cditloteentrada",
      {{"e", cdempresa}, {"c", cdentrada}});
  for (auto& l : linhas.items) {
    // Position of the lot's item in the loaded list. With items 10, 11 and 15, a lot row whose
    // cditentrada is 15 gives 2; a negative result means that no item has the code.
    const int i = itentrada.indice(l->cditentrada);
    // The row is moved, so the item becomes its owner and linhas keeps a null pointer in its
    // place; linhas must not be read after this loop. Rows arrive by cditloteentrada and push_back
    // keeps that order within an item. A row without a loaded item stays in linhas and is freed on
    // return.
    if (i >= 0) itentrada[static_cast<std::size_t>(i)].itloteentrada.items.push_back(std::move(l));
  }
  entradaefd0450.LerSql("select * from entradaefd0450 where cdempresa = :e and cdentrada = :c order by cdentradaefd0450",
                        {{"e", cdempresa}, {"c", cdentrada}});
  // Runs one query per note, by the note's own code and not the entry's: a receipt with 3 notes
  // makes 3 queries, one without notes makes none.
  for (auto& n : entradaefd0450)
    n->entradac111.LerSql("select * from entradac111 where cdempresa = :e and cdentradaefd0450 = :n order by "
                          "cdentradac111",
                          {{"e", cdempresa}, {"n", n->cdentradaefd0450}});
  EntradaReferenciada.LerSql(
      "select * from entradareferenciada where cdempresa = :e and cdentrada = :c order by cdentradareferenciada",
      {{"e", cdempresa}, {"c", cdentrada}});
  // The query has no condition on the state of a payable, so settled ones are not filtered out. An
  // entry without payables still loads successfully.
  autpagto.LerSql("select * from autpagto where cdempresa = :e and cdentrada = :c order by cdautpagto",
                  {{"e", cdempresa}, {"c", cdentrada}});
  return true;
}

// Calling Meta() here builds the two descriptions if nothing has asked for them yet, and passes on
// the same objects that later calls return. The other receipt records come from the two functions
// called last, so a new receipt table has to be added here or in one of them to be registered
// along with these.
void registerReceiptRecords() {
  registerRecord(TEntrada::Meta());
  registerRecord(TITentrada::Meta());
  registerReceiptEfdRecords();
  registerReceiptMarkupRecords();
}

}  // namespace orvane::receipts

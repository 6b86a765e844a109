/*
 * Maps the invoice type to table tpsaida, chooses the CFOP an invoice gets from it, and keeps
 * lists of types. Meta ties members to columns for the record layer; the other methods of TTpSaida
 * work on the loaded fields, with the series read on demand into `serie`. The CFOP fields form two
 * sets, a main one and one whose names contain "outro", split by the buyer's state and by tax
 * substitution. TtpsaidaList searches its rows in list order, and some of its lookups read missing
 * data first while others answer from what is loaded.
 */
#include "invoicing/types/orm/tpsaida.h"

#include <array>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::invoicing {

using namespace persistence;

// Built once, on the first call, and shared by all instances afterwards; C++ makes that
// initialisation of a local static thread-safe. A new persistent field needs its member and a line
// in this list, with the name spelled as in the table.
const RecordMeta& TTpSaida::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The type's code is the one column of this list marked Pk, although records are read by
    // company and code together.
    c.push_back(col(&TTpSaida::cdtpsaida, "cdtpsaida", Pk));
    c.push_back(col(&TTpSaida::nmtpsaida, "nmtpsaida"));
    c.push_back(col(&TTpSaida::nmreduzido, "nmreduzido"));
    c.push_back(col(&TTpSaida::cdserie, "cdserie", FK));
    c.push_back(col(&TTpSaida::tpentsai, "tpentsai"));
    c.push_back(col(&TTpSaida::tpforncliente, "tpforncliente"));
    c.push_back(col(&TTpSaida::cdcfopduf, "cdcfopduf", FK));
    c.push_back(col(&TTpSaida::cdcfopdufsubtrib, "cdcfopdufsubtrib", FK));
    c.push_back(col(&TTpSaida::cdcfopfuf, "cdcfopfuf", FK));
    c.push_back(col(&TTpSaida::cdcfopfufsubtrib, "cdcfopfufsubtrib", FK));
    c.push_back(col(&TTpSaida::cdcfopeuf, "cdcfopeuf", FK));
    c.push_back(col(&TTpSaida::cdcfopeufsubtrib, "cdcfopeufsubtrib", FK));
    c.push_back(col(&TTpSaida::cdtpitem, "cdtpitem"));
    c.push_back(col(&TTpSaida::cdtpitemoutro, "cdtpitemoutro"));
    c.push_back(col(&TTpSaida::cdcfopdufoutro, "cdcfopdufoutro", FK));
    c.push_back(col(&TTpSaida::cdcfopdufoutrosubtrib, "cdcfopdufoutrosubtrib", FK));
    c.push_back(col(&TTpSaida::cdcfopfufoutro, "cdcfopfufoutro", FK));
    c.push_back(col(&TTpSaida::cdcfopfufoutrosubtrib, "cdcfopfufoutrosubtrib", FK));
    c.push_back(col(&TTpSaida::cdcfopeufoutro, "cdcfopeufoutro", FK));
    // The word order differs from the siblings: "subtriboutro" here, "outrosubtrib" for the
    // in-state and out-of-state columns. Member and column both use this spelling, so keep it when
    // writing queries.
    c.push_back(col(&TTpSaida::cdcfopeufsubtriboutro, "cdcfopeufsubtriboutro", FK));
    c.push_back(col(&TTpSaida::dsnaturezaoperacao, "dsnaturezaoperacao"));
    c.push_back(col(&TTpSaida::boicms, "boicms"));
    c.push_back(col(&TTpSaida::boicmssubst, "boicmssubst"));
    c.push_back(col(&TTpSaida::boicmsred, "boicmsred"));
    c.push_back(col(&TTpSaida::boipi, "boipi"));
    c.push_back(col(&TTpSaida::boiss, "boiss"));
    c.push_back(col(&TTpSaida::bopis, "bopis"));
    c.push_back(col(&TTpSaida::bocofins, "bocofins"));
    c.push_back(col(&TTpSaida::bocontribsocial, "bocontribsocial"));
    c.push_back(col(&TTpSaida::alcontribsocial, "alcontribsocial"));
    c.push_back(col(&TTpSaida::boinss, "boinss"));
    c.push_back(col(&TTpSaida::alinss, "alinss"));
    c.push_back(col(&TTpSaida::boirrf, "boirrf"));
    c.push_back(col(&TTpSaida::alirrf, "alirrf"));
    c.push_back(col(&TTpSaida::aliss, "aliss"));
    c.push_back(col(&TTpSaida::boissobrigatorio, "boissobrigatorio"));
    c.push_back(col(&TTpSaida::boipibcicms, "boipibcicms"));
    c.push_back(col(&TTpSaida::boicmsoutdespesareembolso, "boicmsoutdespesareembolso"));
    c.push_back(col(&TTpSaida::bonaoconsistesticmscfop, "bonaoconsistesticmscfop"));
    c.push_back(col(&TTpSaida::boalicmsnaoconsistir, "boalicmsnaoconsistir"));
    c.push_back(col(&TTpSaida::bonalicmsred, "bonalicmsred"));
    c.push_back(col(&TTpSaida::boicmsajuste, "boicmsajuste"));
    c.push_back(col(&TTpSaida::alicmsajuste, "alicmsajuste"));
    c.push_back(col(&TTpSaida::cdspedc197ajuste, "cdspedc197ajuste", FK));
    c.push_back(col(&TTpSaida::cdtpregimeicms, "cdtpregimeicms", FK));
    c.push_back(col(&TTpSaida::boibscbs, "boibscbs"));
    c.push_back(col(&TTpSaida::nucstibscbs, "nucstibscbs"));
    c.push_back(col(&TTpSaida::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&TTpSaida::pcbs, "pcbs"));
    c.push_back(col(&TTpSaida::pibsuf, "pibsuf"));
    c.push_back(col(&TTpSaida::pibsmun, "pibsmun"));
    c.push_back(col(&TTpSaida::cdlistaservico, "cdlistaservico", FK));
    c.push_back(col(&TTpSaida::cdnbs, "cdnbs", FK));
    c.push_back(col(&TTpSaida::cdnfsetribnac, "cdnfsetribnac"));
    c.push_back(col(&TTpSaida::nutribmunicipio, "nutribmunicipio"));
    c.push_back(col(&TTpSaida::nucfps, "nucfps"));
    c.push_back(col(&TTpSaida::boduplicata, "boduplicata"));
    c.push_back(col(&TTpSaida::boduplicataicmsst, "boduplicataicmsst"));
    c.push_back(col(&TTpSaida::bovlduplicatadiferentevltotal, "bovlduplicatadiferentevltotal"));
    c.push_back(col(&TTpSaida::boautpagto, "boautpagto"));
    c.push_back(col(&TTpSaida::boautpagtofornecedor, "boautpagtofornecedor"));
    c.push_back(col(&TTpSaida::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TTpSaida::cdtpag, "cdtpag", FK));
    c.push_back(col(&TTpSaida::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TTpSaida::bocomissao, "bocomissao"));
    c.push_back(col(&TTpSaida::botpcomissao, "botpcomissao"));
    c.push_back(col(&TTpSaida::bodescontocomissao, "bodescontocomissao"));
    c.push_back(col(&TTpSaida::borepresentanteobrigatorio, "borepresentanteobrigatorio"));
    c.push_back(col(&TTpSaida::borepresentanteusuario, "borepresentanteusuario"));
    c.push_back(col(&TTpSaida::boarredondar, "boarredondar"));
    c.push_back(col(&TTpSaida::bolucro, "bolucro"));
    c.push_back(col(&TTpSaida::bocheckcusto, "bocheckcusto"));
    c.push_back(col(&TTpSaida::bocontrolepreco, "bocontrolepreco"));
    c.push_back(col(&TTpSaida::bovlunitarioobrigatorio, "bovlunitarioobrigatorio"));
    c.push_back(col(&TTpSaida::vlunitariominimo, "vlunitariominimo"));
    c.push_back(col(&TTpSaida::boentrada, "boentrada"));
    c.push_back(col(&TTpSaida::bodevolucao, "bodevolucao"));
    c.push_back(col(&TTpSaida::bopedido, "bopedido"));
    c.push_back(col(&TTpSaida::bogerarpedidodireto, "bogerarpedidodireto"));
    c.push_back(col(&TTpSaida::boorcamento, "boorcamento"));
    c.push_back(col(&TTpSaida::boorcamentoobrigatorio, "boorcamentoobrigatorio"));
    c.push_back(col(&TTpSaida::boordcompra, "boordcompra"));
    c.push_back(col(&TTpSaida::boordserv, "boordserv"));
    c.push_back(col(&TTpSaida::boordproducao, "boordproducao"));
    c.push_back(col(&TTpSaida::bolocacao, "bolocacao"));
    c.push_back(col(&TTpSaida::bopedidocompra, "bopedidocompra"));
    c.push_back(col(&TTpSaida::boimportacao, "boimportacao"));
    c.push_back(col(&TTpSaida::boexportacao, "boexportacao"));
    c.push_back(col(&TTpSaida::boobservacaotpsaida, "boobservacaotpsaida"));
    c.push_back(col(&TTpSaida::dsobservacao, "dsobservacao"));
    c.push_back(col(&TTpSaida::boobservacaocliente, "boobservacaocliente"));
    c.push_back(col(&TTpSaida::boobservacaofornecedor, "boobservacaofornecedor"));
    c.push_back(col(&TTpSaida::bodshistoriconf, "bodshistoriconf"));
    c.push_back(col(&TTpSaida::bodshistoricoobrigatorio, "bodshistoricoobrigatorio"));
    c.push_back(col(&TTpSaida::boinfadicional, "boinfadicional"));
    c.push_back(col(&TTpSaida::boitemdsinfadicional, "boitemdsinfadicional"));
    c.push_back(col(&TTpSaida::boitemdsinfadicionallocalizacao, "boitemdsinfadicionallocalizacao"));
    c.push_back(col(&TTpSaida::dsespecie, "dsespecie"));
    c.push_back(col(&TTpSaida::dsmarca, "dsmarca"));
    c.push_back(col(&TTpSaida::boredespacho, "boredespacho"));
    c.push_back(col(&TTpSaida::bofrete, "bofrete"));
    c.push_back(col(&TTpSaida::boexibirpeso, "boexibirpeso"));
    c.push_back(col(&TTpSaida::bosumqtitem, "bosumqtitem"));
    c.push_back(col(&TTpSaida::boitemunidade, "boitemunidade"));
    c.push_back(col(&TTpSaida::bonmproduto, "bonmproduto"));
    c.push_back(col(&TTpSaida::bolote, "bolote"));
    c.push_back(col(&TTpSaida::boorigcomb, "boorigcomb"));
    c.push_back(col(&TTpSaida::boexibirvlbaseicms, "boexibirvlbaseicms"));
    c.push_back(col(&TTpSaida::boexibirbaseicmsajuste, "boexibirbaseicmsajuste"));
    c.push_back(col(&TTpSaida::boexibiralpis, "boexibiralpis"));
    c.push_back(col(&TTpSaida::boexibiralcofins, "boexibiralcofins"));
    c.push_back(col(&TTpSaida::boexibirstpis, "boexibirstpis"));
    c.push_back(col(&TTpSaida::boexibirstcofins, "boexibirstcofins"));
    c.push_back(col(&TTpSaida::boexibirstipi, "boexibirstipi"));
    c.push_back(col(&TTpSaida::boexibircdorigem, "boexibircdorigem"));
    c.push_back(col(&TTpSaida::bocntcusto, "bocntcusto"));
    c.push_back(col(&TTpSaida::bocntcustofornecedor, "bocntcustofornecedor"));
    c.push_back(col(&TTpSaida::boplconta, "boplconta"));
    c.push_back(col(&TTpSaida::boplcontafornecedor, "boplcontafornecedor"));
    c.push_back(col(&TTpSaida::boclienteatraso, "boclienteatraso"));
    c.push_back(col(&TTpSaida::bolimitecredito, "bolimitecredito"));
    c.push_back(col(&TTpSaida::nucasadecimalquantidade, "nucasadecimalquantidade"));
    c.push_back(col(&TTpSaida::nucasadecimalvlunitario, "nucasadecimalvlunitario"));
    c.push_back(col(&TTpSaida::bovisualizarimpressao, "bovisualizarimpressao"));
    c.push_back(col(&TTpSaida::bogerarrpa, "bogerarrpa"));
    c.push_back(col(&TTpSaida::boobra, "boobra"));
    c.push_back(col(&TTpSaida::emailcopia, "emailcopia"));
    c.push_back(col(&TTpSaida::dstituloemail, "dstituloemail"));
    c.push_back(col(&TTpSaida::dsassuntoemail, "dsassuntoemail"));
    // The last argument lets the record layer create an empty TTpSaida without knowing the class.
    c.push_back(col(&TTpSaida::emailenvioautomatico, "emailenvioautomatico"));    return RecordMeta("tpsaida", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpSaida>(); });
  }();
  return meta;
}

namespace {
// Zero and negative codes both count as not filled in the checks built on this.
bool preenchido(std::int32_t cfop) { return cfop > 0; }
}  // namespace

void TTpSaida::LerSerie() {
  // Keeps a series already loaded for the same code, so repeated calls cost no query. The company
  // code tells a loaded record from a blank one, and a changed `cdserie` causes a new read.
  if (cdserie == 0 || (serie.cdserie == cdserie && serie.cdempresa != 0)) return;
  serie = masterdata::TSerie();
  // A type that has no company yet uses the session's. After a failed read the member is blank
  // again, so no half-read series stays behind and the next call tries once more.
  if (!serie.Select(cdempresa != 0 ? cdempresa : session().cdempresa(), cdserie)) serie = masterdata::TSerie();
}

// A value other than "E" reads as an exit, a blank one included.
std::string TTpSaida::NomeTpEntSai() const { return tpentsai == "E" ? "entrada" : "saída"; }
// Just "S" gives 1; a blank direction falls to 2.
std::int32_t TTpSaida::cdnaturezaPeloTpEntSai() const { return tpentsai == "S" ? 1 : 2; }
std::string TTpSaida::ObterTpFornCliente() const { return tpforncliente == "F" ? "Fornecedor" : "Cliente"; }

// Looks at the main set and ignores the "outro" fields. Pass a filled code: 0 would match any of
// the six fields left at 0.
bool TTpSaida::CFOPEstaConfigurado(std::int32_t cdcfop) const {
  return cdcfop == cdcfopduf || cdcfop == cdcfopeuf || cdcfop == cdcfopfuf || cdcfop == cdcfopfufsubtrib ||
         cdcfop == cdcfopdufsubtrib || cdcfop == cdcfopeufsubtrib;
}

// A pair is incomplete when one side is filled and the other is not: 5102 with 0 answers true,
// 5102 with 6102 false. Two empty sides are not incomplete; CFOPNaoPreenchido covers that case.
// The `euf` and "outro" fields play no part.
bool TTpSaida::cfopincompleto() const {
  return preenchido(cdcfopduf) != preenchido(cdcfopfuf) || preenchido(cdcfopdufsubtrib) != preenchido(cdcfopfufsubtrib);
}

// True only when the four main in-state and out-of-state fields are empty. A type with nothing but
// an `euf` or "outro" code still counts as not filled.
bool TTpSaida::CFOPNaoPreenchido() const {
  return !preenchido(cdcfopduf) && !preenchido(cdcfopfuf) && !preenchido(cdcfopdufsubtrib) &&
         !preenchido(cdcfopfufsubtrib);
}

// True when the plain in-state and out-of-state codes are both filled and the remaining ten fields
// are empty, which leaves the state alone to decide the CFOP. A single substitution code is enough
// to make it false.
bool TTpSaida::preenchidoUmCFOP() const {
  if (!preenchido(cdcfopduf) || !preenchido(cdcfopfuf)) return false;
  for (std::int32_t c : {cdcfopdufsubtrib, cdcfopfufsubtrib, cdcfopeuf, cdcfopeufsubtrib, cdcfopdufoutro,
                         cdcfopdufoutrosubtrib, cdcfopfufoutro, cdcfopfufoutrosubtrib, cdcfopeufoutro,
                         cdcfopeufsubtriboutro})
    if (preenchido(c)) return false;
  return true;
}

// Answers true when none of the seven flags is on, and false as soon as one is. Read the result
// that way round, whatever the name suggests.
bool TTpSaida::TributacaoAtivo() const {
  for (const std::string* f : {&boipi, &boicms, &boicmssubst, &boicmsred, &boiss, &bopis, &bocofins})
    if (sim(*f)) return false;
  return true;
}

// Considers the plain codes alone and may answer 0; the ObterCFOPDestinatario overload below falls
// back to substitution.
std::int32_t TTpSaida::ObterCfop(std::int32_t cduf) const {
  return cduf == sessionLists().Empresa().cduf ? cdcfopduf : cdcfopfuf;
}

// The plain code wins and the substitution code fills in when it is 0. In the company's own state,
// 0 plain with 5405 for substitution gives 5405; with 5102 plain the answer is 5102.
std::int32_t TTpSaida::ObterCFOPDestinatario(std::int32_t cduf) const {
  if (cduf == sessionLists().Empresa().cduf) return cdcfopduf != 0 ? cdcfopduf : cdcfopdufsubtrib;
  return cdcfopfuf != 0 ? cdcfopfuf : cdcfopfufsubtrib;
}

std::int32_t TTpSaida::ObterCFOPDestinatario(const std::string& nusticms, const std::string& acdtpitem,
                                             std::int32_t cduf, const std::string& tbldestinatario) {
  // The series gives the document model, which the recipient test below needs.
  LerSerie();
  // The set: the second one for a product of its item type when the type names
  // both sets; none for a product of a third item type.
  bool outro = false;
  // With `cdtpitem` "00" and `cdtpitemoutro` "04", a product "00" uses the main set, "04" the
  // "outro" set, and "07" gets 0. If either type is empty, products are not told apart and the
  // main set serves them all.
  if (!cdtpitem.empty() && !cdtpitemoutro.empty() && acdtpitem != cdtpitem) {
    if (acdtpitem != cdtpitemoutro) return 0;
    outro = true;
  }
  // The set is settled first, so the choice by substitution and state below is written once for
  // both sets.
  const std::int32_t dufst = outro ? cdcfopdufoutrosubtrib : cdcfopdufsubtrib;
  const std::int32_t fufst = outro ? cdcfopfufoutrosubtrib : cdcfopfufsubtrib;
  const std::int32_t duf = outro ? cdcfopdufoutro : cdcfopduf;
  const std::int32_t euf = outro ? cdcfopeufoutro : cdcfopeuf;
  const std::int32_t fuf = outro ? cdcfopfufoutro : cdcfopfuf;
  const bool subst = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  // Both conditions are needed: no recipient table was given and the model does not take a
  // recipient. The invoice then counts as in-state whatever `cduf` holds.
  const bool semDestinatario =
      tbldestinatario.empty() && !fiscal::listasFiscais().DocFiscalICMS.bodestinatario(serie.nudocfiscalicms);
  const bool mesmoEstado = cduf == sessionLists().Empresa().cduf;
  // Substitution is decided before the state code 99 is looked at, so an item with substitution
  // and state 99 gets the out-of-state substitution code; the `euf` substitution fields are not
  // consulted.
  if (subst) return semDestinatario || mesmoEstado ? dufst : fufst;
  if (semDestinatario || mesmoEstado) return duf;
  // State 99 takes the `euf` code; other states different from the company's take the out-of-state
  // one. Any of these may be 0 when the type leaves it empty, so the caller has to expect 0.
  return cduf == 99 ? euf : fuf;
}

// Answers a fragment to append to an existing where clause, for example " and cdtpsaida=12". An
// order without a linked type gives an empty text, which adds no restriction.
std::string TTpSaida::get_cdtpsaida(std::int32_t cdpedido) {
  const std::int64_t cd = TGetSQL::getInt(
      "select t.cdtpsaida from pedido p join tppedido t on t.cdempresa = p.cdempresa and t.cdtppedido = p.cdtppedido "
      "where p.cdempresa = :e and p.cdpedido = :p",
      {{"e", session().cdempresa()}, {"p", cdpedido}});
  return cd != 0 ? " and cdtpsaida=" + core::formatInt(cd) : std::string();
}

bool TTpSaida::cfopboestoque(std::int32_t acdtpsaida) {
  *this = TTpSaida();
  // The object was reset just before, so whatever it held is replaced by the type asked for. A
  // type that cannot be read answers true.
  if (!Select(session().cdempresa(), acdtpsaida)) return true;
  const masterdata::TcfopList& cfops = sessionLists().Cfop();
  // One filled CFOP without the stock mark, in either set, makes the answer false. Empty fields
  // are skipped, so a type with no CFOP at all answers true.
  for (std::int32_t c : {cdcfopduf, cdcfopdufsubtrib, cdcfopfuf, cdcfopfufsubtrib, cdcfopeuf, cdcfopeufsubtrib,
                         cdcfopdufoutro, cdcfopdufoutrosubtrib, cdcfopfufoutro, cdcfopfufoutrosubtrib, cdcfopeufoutro,
                         cdcfopeufsubtriboutro})
    if (c >= 1 && !cfops.boestoque(c)) return false;
  return true;
}

bool TTpSaida::se_cfop_nao_preenchido_tipo_nota_fiscal(std::int32_t acdtpsaida) {
  // The record in memory is reused when it is already the type asked for, edits not yet saved
  // included. Otherwise it is replaced, so do not call this on an object whose contents are still
  // needed.
  if (cdtpsaida != acdtpsaida) {
    *this = TTpSaida();
    // The result of the read is not tested: when it fails, the answer comes from the record that
    // was just reset.
    Select(session().cdempresa(), acdtpsaida);
  }
  return CFOPNaoPreenchido();
}

void TTpSaida::VerificarConfiguracaoCFOP() const {
  // Lets a type with no CFOP at all pass, as its pairs are equally empty. VerificarCFOPPreenchido
  // refuses that one, so a caller that needs usable CFOPs has to run both.
  if (cfopincompleto())
    throw core::ValidationError(
        "As configurações de CFOP do tipo de nota fiscal estão incompletas favor corrigir antes de continuar.");
}

void TTpSaida::VerificarCFOPPreenchido() const {
  if (CFOPNaoPreenchido())
    throw core::ValidationError("As configurações de CFOP do tipo de nota fiscal não estão preenchidas.");
}

void TTpSaida::verificarConfiguracaoEmail() const {
  // The title is checked before the subject, so a type lacking both reports the title first.
  if (dstituloemail.empty()) throw core::ValidationError("Título do email não está definido no tipo de nota fiscal.");
  if (dsassuntoemail.empty())
    throw core::ValidationError("Assunto do email não está definido no tipo de nota fiscal.");
}

// ---------------------------------------------------------------- list

bool TtpsaidaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With `boselect` the text runs as given and `sqlorderby` is ignored, so any ordering must be
  // inside the statement.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("tpsaida", sqlwhere, sqlorderby, true));
}

bool TtpsaidaList::Ler(const std::string& cdfield, std::int64_t codigo) {
  // A column name cannot be a bound parameter, so it is joined to the text after passing
  // checkSqlIdentifier; the company and the value are bound.
  return LerSql("select * from tpsaida where cdempresa = :e and " + core::checkSqlIdentifier(cdfield) + " = :c",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

int TtpsaidaList::Indice(std::int32_t acdtpsaida) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpsaida == acdtpsaida) return static_cast<int>(i);
  return -1;
}

int TtpsaidaList::CarregarRegistro(std::int32_t acdtpsaida) {
  int i = Indice(acdtpsaida);
  if (i >= 0) return i;
  auto t = std::make_unique<TTpSaida>();
  // A type that cannot be read is not added, so the list holds no blank rows and the same code is
  // queried again next time.
  if (!t->Select(session().cdempresa(), acdtpsaida)) return -1;
  items.push_back(std::move(t));
  return Count() - 1;
}

// The list keeps ownership. The pointer survives later additions, because the vector moves its
// smart pointers and not the records.
TTpSaida* TtpsaidaList::AdicionarSeNaoExistir(std::int32_t acdtpsaida) {
  const int i = CarregarRegistro(acdtpsaida);
  return i >= 0 ? items[static_cast<std::size_t>(i)].get() : nullptr;
}

std::string TtpsaidaList::boduplicataicmsst(std::int32_t acdtpsaida) {
  // May query the database and append the type, unlike the three getters that follow.
  TTpSaida* t = AdicionarSeNaoExistir(acdtpsaida);
  return t ? t->boduplicataicmsst : std::string();
}

// Uses loaded rows alone, as do tpentsai and tpforncliente: a type not in the list gives an empty
// text, just as an empty field would. Call CarregarRegistro first when the difference matters.
std::string TtpsaidaList::boiss(std::int32_t acdtpsaida) const {
  const int i = Indice(acdtpsaida);
  return i >= 0 ? items[static_cast<std::size_t>(i)]->boiss : std::string();
}
std::string TtpsaidaList::tpentsai(std::int32_t acdtpsaida) const {
  const int i = Indice(acdtpsaida);
  return i >= 0 ? items[static_cast<std::size_t>(i)]->tpentsai : std::string();
}
std::string TtpsaidaList::tpforncliente(std::int32_t acdtpsaida) const {
  const int i = Indice(acdtpsaida);
  return i >= 0 ? items[static_cast<std::size_t>(i)]->tpforncliente : std::string();
}

std::int32_t TtpsaidaList::cdtpsaida98() {
  for (auto& t : items) {
    // May cost one query for each type until a match is found; the series then stays in the item,
    // so a following cdserie98 reuses it.
    t->LerSerie();
    if (t->serie.nudocfiscalicms == "98") return t->cdtpsaida;
  }
  return 0;
}

// Walks the list in the same order as cdtpsaida98, so on an unchanged list the two answers belong
// to the same type.
std::int32_t TtpsaidaList::cdserie98() {
  for (auto& t : items) {
    t->LerSerie();
    if (t->serie.nudocfiscalicms == "98") return t->cdserie;
  }
  return 0;
}

// Several types may share a series; the first in list order is the answer, and 0 means none.
std::int32_t TtpsaidaList::codigoSerie(std::int32_t acdserie) const {
  for (const auto& t : items)
    if (t->cdserie == acdserie) return t->cdtpsaida;
  return 0;
}

// Codes 3, 7 and 12 give "3,7,12". An empty list gives an empty text, which a caller building an
// SQL "in (...)" has to handle beforehand.
std::string TtpsaidaList::getcdtpsaida() const {
  std::string out;
  for (const auto& t : items) {
    if (!out.empty()) out += ",";
    out += core::formatInt(t->cdtpsaida);
  }
  return out;
}

std::int32_t TtpsaidaList::cdtpsaidafromcfop(std::int32_t acdcfop) const {
  for (const auto& t : items) {
    // Searches both sets, twelve fields in all, whereas primeiroComCfop looks at the six of the
    // main set.
    for (std::int32_t c : {t->cdcfopduf, t->cdcfopdufsubtrib, t->cdcfopfuf, t->cdcfopfufsubtrib, t->cdcfopeuf,
                           t->cdcfopeufsubtrib, t->cdcfopdufoutro, t->cdcfopdufoutrosubtrib, t->cdcfopfufoutro,
                           t->cdcfopfufoutrosubtrib, t->cdcfopeufoutro, t->cdcfopeufsubtriboutro})
      if (c == acdcfop) return t->cdtpsaida;
  }
  // With no match the answer is type 1, not 0 as in codigoSerie, so a result of 1 does not by
  // itself show that the CFOP was found.
  return 1;
}

std::int32_t TtpsaidaList::primeiroComCfop(std::int32_t acdcfop, bool abodiretorio, bool aboerro) const {
  for (const auto& t : items)
    if (t->CFOPEstaConfigurado(acdcfop)) return t->cdtpsaida;
  const std::string texto = "Não existe tipo de nota fiscal configurado para o cfop " + core::formatInt(acdcfop) + ".";
  // Three outcomes without a match: `abodiretorio` false throws and `aboerro` is not looked at;
  // true with `aboerro` shows the message and answers 0; true without it answers 0 silently.
  if (!abodiretorio) throw core::ValidationError(texto);
  if (aboerro) session().interaction().inform(texto);
  return 0;
}

std::int32_t TtpsaidaList::cdtpsaidadocfop(std::int32_t acdcfop, std::int32_t acdserie, bool abodiretorio,
                                           bool aboerro) {
  // The series filters the read and not the search. A list that already has rows is searched as it
  // stands, so use an empty list for each series; otherwise the answer may belong to another one.
  if (items.empty())
    LerSql("select * from tpsaida where cdempresa = :e and cdserie = :s order by cdtpsaida",
           {{"e", session().cdempresa()}, {"s", acdserie}});
  return primeiroComCfop(acdcfop, abodiretorio, aboerro);
}

std::int32_t TtpsaidaList::cdtpsaidadocfop(std::int32_t acdcfop, bool abodiretorio, bool aboerro) {
  // Ordering by code makes the lowest matching type the answer, whatever its series. Later calls
  // search the same rows without reading again.
  if (items.empty())
    LerSql("select * from tpsaida where cdempresa = :e order by cdtpsaida", {{"e", session().cdempresa()}});
  return primeiroComCfop(acdcfop, abodiretorio, aboerro);
}

}  // namespace orvane::invoicing

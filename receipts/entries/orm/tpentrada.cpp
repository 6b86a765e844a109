/*
 * Maps the entry type to its table, checks its settings for contradictions and picks the CFOP that
 * a receipt's items take. Both CFOP lookups first ask the shared fiscal lists whether the ICMS
 * situation carries tax substitution, then choose between the in-state and out-of-state code. The
 * list class loads types by SQL and also serves as a cache: a type asked for by code is searched
 * in memory first and read from the database when absent. Reads by key or by field use the company
 * of the current session.
 */
#include "receipts/entries/orm/tpentrada.h"

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::receipts {

using namespace persistence;

const RecordMeta& TTpEntrada::Meta() {
  // Built once, on the first call. The last argument is the factory that makes an empty record of
  // this class.
  static const RecordMeta m = [] {
    using R = TTpEntrada;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpentrada, "cdtpentrada", Pk));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::cdcfopduf, "cdcfopduf"));
    c.push_back(col(&R::cdcfopdufsubtrib, "cdcfopdufsubtrib"));
    c.push_back(col(&R::cdcfopfuf, "cdcfopfuf"));
    c.push_back(col(&R::cdcfopfufsubtrib, "cdcfopfufsubtrib"));
    c.push_back(col(&R::nmtpentrada, "nmtpentrada"));
    c.push_back(col(&R::nmreduzido, "nmreduzido"));
    c.push_back(col(&R::tpforncliente, "tpforncliente"));
    c.push_back(col(&R::nudocfiscalicms, "nudocfiscalicms"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::cdtpfrete, "cdtpfrete"));
    c.push_back(col(&R::boicms, "boicms"));
    c.push_back(col(&R::boicmssubst, "boicmssubst"));
    c.push_back(col(&R::boipi, "boipi"));
    c.push_back(col(&R::bopis, "bopis"));
    c.push_back(col(&R::bocofins, "bocofins"));
    c.push_back(col(&R::boibscbs, "boibscbs"));
    c.push_back(col(&R::boipibcicms, "boipibcicms"));
    c.push_back(col(&R::bofrete, "bofrete"));
    c.push_back(col(&R::boretencaopis, "boretencaopis"));
    c.push_back(col(&R::boretencaocofins, "boretencaocofins"));
    c.push_back(col(&R::boretencaocontribsocial, "boretencaocontribsocial"));
    c.push_back(col(&R::boretencaoinss, "boretencaoinss"));
    c.push_back(col(&R::boretencaoirrf, "boretencaoirrf"));
    c.push_back(col(&R::boretencaoiss, "boretencaoiss"));
    c.push_back(col(&R::bopisret, "bopisret"));
    c.push_back(col(&R::bocofinsret, "bocofinsret"));
    c.push_back(col(&R::boautpagto, "boautpagto"));
    c.push_back(col(&R::bodtprrogacaosegunda, "bodtprrogacaosegunda"));
    c.push_back(col(&R::bodshistoriconf, "bodshistoriconf"));
    c.push_back(col(&R::bocntcusto, "bocntcusto"));
    c.push_back(col(&R::boplconta, "boplconta"));
    c.push_back(col(&R::bodevolucao, "bodevolucao"));
    c.push_back(col(&R::boordcompra, "boordcompra"));
    c.push_back(col(&R::boordproducao, "boordproducao"));
    c.push_back(col(&R::boorcamento, "boorcamento"));
    c.push_back(col(&R::boorcamentoobrigatorio, "boorcamentoobrigatorio"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::bomarkup, "bomarkup"));
    c.push_back(col(&R::bolote, "bolote"));
    c.push_back(col(&R::bokm, "bokm"));
    c.push_back(col(&R::bofuncionario, "bofuncionario"));
    c.push_back(col(&R::bonaturezafrete, "bonaturezafrete"));
    c.push_back(col(&R::boinfadicional, "boinfadicional"));
    c.push_back(col(&R::boinfadicionaldevolucao, "boinfadicionaldevolucao"));
    c.push_back(col(&R::boexibiralpis, "boexibiralpis"));
    c.push_back(col(&R::boexibirnustpis, "boexibirnustpis"));
    c.push_back(col(&R::boexibirvlpis, "boexibirvlpis"));
    c.push_back(col(&R::boexibirrecuperapis, "boexibirrecuperapis"));
    c.push_back(col(&R::boexibiralcofins, "boexibiralcofins"));
    c.push_back(col(&R::boexibirnustcofins, "boexibirnustcofins"));
    c.push_back(col(&R::boexibirvlcofins, "boexibirvlcofins"));
    c.push_back(col(&R::boexibirrecuperacofins, "boexibirrecuperacofins"));
    c.push_back(col(&R::boexibirbccalculocredito, "boexibirbccalculocredito"));
    c.push_back(col(&R::boexibirsticms, "boexibirsticms"));
    c.push_back(col(&R::boexibirrecuperaicms, "boexibirrecuperaicms"));
    c.push_back(col(&R::boexibirstipi, "boexibirstipi"));
    c.push_back(col(&R::boexibirrecuperaipi, "boexibirrecuperaipi"));
    c.push_back(col(&R::boexibirdesconto, "boexibirdesconto"));
    c.push_back(col(&R::boexibircdorigem, "boexibircdorigem"));
    c.push_back(col(&R::bocalcedtrib, "bocalcedtrib"));
    c.push_back(col(&R::bodescricaoitens, "bodescricaoitens"));
    c.push_back(col(&R::bodigitado, "bodigitado"));
    return RecordMeta("tpentrada", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

namespace {
// An exact match: an empty flag, "N" or a lower-case "s" all count as no.
bool sim(const std::string& flag) { return flag == "S"; }
// Looks at the first digit of the written number, so 1102 starts with '1'. Zero, an unset code,
// starts with nothing.
bool comecaCom(std::int32_t cfop, char digito) { return cfop != 0 && core::formatInt(cfop).front() == digito; }
}  // namespace

void TTpEntrada::Consistir() const {
  // Broken rules are collected rather than thrown one by one, so the user sees them together.
  std::vector<std::string> erros;
  if (core::trimBlanks(nmtpentrada).empty()) erros.push_back("Nome é um campo obrigatório.");
  if (sim(boicms) && sim(boretencaoiss))
    erros.push_back("Não é permitido marcar ICMS e Retenção de ISS no mesmo tipo de compra.");
  if (sim(boipi) && sim(boretencaoiss))
    erros.push_back("Não é permitido marcar IPI e Retenção de ISS no mesmo tipo de compra.");
  if (sim(bofrete) && nudocfiscalicms == "67")
    erros.push_back("Frete não é permitido para documento fiscal icms " + nudocfiscalicms + ".");
  if (sim(bofrete) && sim(boretencaoiss))
    erros.push_back("Não é permitido marcar frete e Retenção de ISS no mesmo tipo de compra.");
  // A code of 0 means not filled in and passes. With cdcfopduf 2102 and cdcfopdufsubtrib 0 one
  // message is added; two wrong codes add the same message twice.
  for (std::int32_t cfop : {cdcfopduf, cdcfopdufsubtrib})
    if (cfop != 0 && !comecaCom(cfop, '1')) erros.push_back("CFOP de dentro do estado deve começar com 1.");
  for (std::int32_t cfop : {cdcfopfuf, cdcfopfufsubtrib})
    if (cfop != 0 && !comecaCom(cfop, '2')) erros.push_back("CFOP de fora do estado deve começar com 2.");
  if (tpforncliente == "C" && sim(boautpagto))
    erros.push_back("Contas a pagar não pode estar ativado quando o tipo de pessoa é Cliente.");
  if (erros.empty()) return;
  std::string texto = "Inconsistência no cadastro do tipo de compra: ";
  // Each message goes on its own line after the heading, split by a carriage return.
  for (const std::string& e : erros) texto += "\r" + e;
  throw core::ValidationError(texto);
}

bool TTpEntrada::NaoTemImposto() const {
  // Pointers let the loop visit the flags without copying the strings. Only these six decide the
  // answer; boibscbs and the other withholdings are not consulted.
  for (const std::string* f : {&boipi, &boicms, &boicmssubst, &boretencaoiss, &bopis, &bocofins})
    if (sim(*f)) return false;
  return true;
}

std::int32_t TTpEntrada::ObterCFOP(const std::string& cfop, const std::string& nusticms, const std::string& sguf,
                                   const std::string& sgufEmpresa) const {
  const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  // The situation picks the pair first, and the issuer's CFOP then picks one code of it. The
  // result can still be 0 when the type has that code unset.
  const std::int32_t dentro = st ? cdcfopdufsubtrib : cdcfopduf;
  const std::int32_t fora = st ? cdcfopfufsubtrib : cdcfopfuf;
  const std::string c = core::trimBlanks(cfop);
  if (c.empty()) return 0;
  // A leading 6 settles it without looking at the states. A leading 5 is checked against them:
  // "5102" from the company's own state gives the in-state code, from another state the
  // out-of-state one.
  if (c.front() == '6') return fora;
  if (c.front() == '5') return core::equalsIgnoreCase(sguf, sgufEmpresa) ? dentro : fora;
  return 0;
}

std::int32_t TTpEntrada::getcdcfop(const std::string& nusticms, std::int32_t cduf, std::int32_t cdufEmpresa) const {
  const fiscal::TsticmsList& lista = fiscal::listasFiscais().sticms;
  // The situation must be listed before it is asked about substitution; ObterCFOP makes no such
  // check.
  if (nusticms.empty() || cduf == 0 || !lista.codigoExiste(nusticms)) return 0;
  const bool st = lista.boicmssubtrib(nusticms);
  // States are compared by code here, where ObterCFOP compares abbreviations without regard to
  // case.
  if (cduf == cdufEmpresa) return st ? cdcfopdufsubtrib : cdcfopduf;
  return st ? cdcfopfufsubtrib : cdcfopfuf;
}

bool TtpentradaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect, sqlwhere holds the whole statement and sqlorderby is not used.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("tpentrada", sqlwhere, sqlorderby, true));
}

bool TtpentradaList::Ler(const std::string& cdfield, std::int64_t codigo) {
  // A column name cannot be bound as a parameter, so it passes through checkSqlIdentifier before
  // joining the text; the company and the value are bound.
  return LerSql("select * from tpentrada where cdempresa=:e and " + core::checkSqlIdentifier(cdfield) + "=:c",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// Returns the first match, or -1, which the methods below rely on to tell that a type is absent.
int TtpentradaList::Indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpentrada == acodigo) return static_cast<int>(i);
  return -1;
}

int TtpentradaList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  if (const int i = Indice(acodigo); i >= 0) return i;
  // The new record joins the list before it is loaded. If the row is not found it is taken off
  // again, so a failed lookup leaves the list as it was; t must not be used after that.
  TTpEntrada* t = New();
  if (!t->Select(session().cdempresa(), acodigo)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

// The list keeps ownership of the record, so the caller must not delete the pointer. It is null
// when the code has no row.
TTpEntrada* TtpentradaList::AdicionarSeNaoExistirObjeto(std::int32_t acodigo) {
  const int i = AdicionarSeNaoExistir(acodigo);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

std::int32_t TtpentradaList::cdtpentradafromcfop(std::int32_t acdcfop) const {
  // List order decides when several types share a CFOP.
  for (const auto& t : items)
    if (t->cdcfopduf == acdcfop || t->cdcfopdufsubtrib == acdcfop || t->cdcfopfuf == acdcfop ||
        t->cdcfopfufsubtrib == acdcfop)
      return t->cdtpentrada;
  // This is a type code, not a position in the list.
  return 1;
}

}  // namespace orvane::receipts

/*
 * Maps settlement rows to the table `baixa` and computes the amounts derived from them, for one
 * row or over a list. The per-row totals work on the fields in memory; only the commission also
 * reads the database, through the receivable that the settlement keeps after its first load. List
 * totals run through one summing helper that is given the column to add. The code here stores no
 * result back into a row, so callers assign what they want kept.
 */
#include "finance/titles/payables/orm/baixa.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;

// The description is built once, on the first call, and shared by every later one. A field takes
// part in the column list only through its line here, so a new column needs both the member and a
// `col` entry. The closing lambda gives the persistence layer an empty settlement to fill.
const RecordMeta& TBaixa::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TBaixa::cdbaixa, "cdbaixa", Pk));
    c.push_back(col(&TBaixa::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&TBaixa::cdtpbaixa, "cdtpbaixa", FK));
    c.push_back(col(&TBaixa::cdadntcliente, "cdadntcliente", FK));
    c.push_back(col(&TBaixa::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&TBaixa::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&TBaixa::cdadntfornecedor, "cdadntfornecedor", FK));
    c.push_back(col(&TBaixa::cdcheque, "cdcheque", FK));
    c.push_back(col(&TBaixa::cdnegociacaoentrada, "cdnegociacaoentrada", FK));
    c.push_back(col(&TBaixa::cdadntclientedestino, "cdadntclientedestino", FK));
    c.push_back(col(&TBaixa::cdadntfornecedordestino, "cdadntfornecedordestino", FK));
    c.push_back(col(&TBaixa::cdparcelamentoentrada, "cdparcelamentoentrada", FK));
    c.push_back(col(&TBaixa::nustpis, "nustpis", FK));
    c.push_back(col(&TBaixa::nustcofins, "nustcofins", FK));
    c.push_back(col(&TBaixa::nubaixa, "nubaixa"));
    c.push_back(col(&TBaixa::dtbaixa, "dtbaixa"));
    c.push_back(col(&TBaixa::dtapuracao, "dtapuracao"));
    c.push_back(col(&TBaixa::vlmulta, "vlmulta"));
    c.push_back(col(&TBaixa::vljuro, "vljuro"));
    c.push_back(col(&TBaixa::vlbaixa, "vlbaixa"));
    c.push_back(col(&TBaixa::vldesconto, "vldesconto"));
    c.push_back(col(&TBaixa::vlabatimento, "vlabatimento"));
    c.push_back(col(&TBaixa::vldevolucao, "vldevolucao"));
    c.push_back(col(&TBaixa::vlliquido, "vlliquido"));
    c.push_back(col(&TBaixa::vljurosnrecebido, "vljurosnrecebido"));
    c.push_back(col(&TBaixa::vlcomissao, "vlcomissao"));
    c.push_back(col(&TBaixa::prcomissao, "prcomissao"));
    c.push_back(col(&TBaixa::vlcambialpositivo, "vlcambialpositivo"));
    c.push_back(col(&TBaixa::vlcambialnegativo, "vlcambialnegativo"));
    c.push_back(col(&TBaixa::vlretencaopis, "vlretencaopis"));
    c.push_back(col(&TBaixa::vlretencaocofins, "vlretencaocofins"));
    c.push_back(col(&TBaixa::vlretencaocontribsocial, "vlretencaocontribsocial"));
    c.push_back(col(&TBaixa::vlretencaoirrf, "vlretencaoirrf"));
    c.push_back(col(&TBaixa::vlretencaoiss, "vlretencaoiss"));
    c.push_back(col(&TBaixa::vlretencaoinss, "vlretencaoinss"));
    c.push_back(col(&TBaixa::vlliquidosemretencao, "vlliquidosemretencao"));
    c.push_back(col(&TBaixa::vlliquidosemipi, "vlliquidosemipi"));
    c.push_back(col(&TBaixa::vlretencao, "vlretencao"));
    c.push_back(col(&TBaixa::vlbasepis, "vlbasepis"));
    c.push_back(col(&TBaixa::vlpis, "vlpis"));
    c.push_back(col(&TBaixa::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TBaixa::vlcofins, "vlcofins"));
    c.push_back(col(&TBaixa::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TBaixa::vlipi, "vlipi"));
    c.push_back(col(&TBaixa::vlicms, "vlicms"));
    c.push_back(col(&TBaixa::vltarifa, "vltarifa"));
    c.push_back(col(&TBaixa::vliss, "vliss"));
    c.push_back(col(&TBaixa::vljurosantecipacao, "vljurosantecipacao"));
    c.push_back(col(&TBaixa::vltaxa, "vltaxa"));
    return RecordMeta("baixa", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TBaixa>(); });
  }();
  return meta;
}

TBaixa::TBaixa() = default;
TBaixa::~TBaixa() = default;
// The unique_ptr member rules out a defaulted copy. `duplicata_` is not named in the initialiser,
// so it starts null in the new object, and two settlements never own the same receivable.
TBaixa::TBaixa(const TBaixa& other) : TRegistroOrvane(other) { CopiarObjeto(other); }
TBaixa& TBaixa::operator=(const TBaixa& other) {
  if (this != &other) CopiarObjeto(other);
  return *this;
}

// Creates an empty receivable and reads nothing; ObterVlComissao does the loading. The settlement
// keeps ownership of the returned object.
TDuplicata& TBaixa::duplicata() {
  if (!duplicata_) duplicata_ = std::make_unique<TDuplicata>();
  return *duplicata_;
}

// Receipt 100, interest 5, fine 2 and discount 3 give 104. The result is not stored in
// `vlliquido`, the column that the list total adds up.
core::Currency TBaixa::ObterVlLiquido() const { return vlbaixa + vljuro + vlmulta - vldesconto - vlabatimento; }

// ObterVlComissao subtracts the same six amounts but names them itself, so a deduction added here
// must be added there too.
core::Currency TBaixa::vldeducoes() const {
  return vldevolucao + vldesconto + vlabatimento + vltarifa + vljurosantecipacao + vlcambialnegativo;
}

// Adds the six withheld taxes one by one and does not read `vlretencao`. Receipt 1000, return 50,
// PIS 6.50, COFINS 30 and IPI 100 give 886.50.
core::Currency TBaixa::vltotal() const {
  return vlbaixa - vldevolucao + vlretencaopis + vlretencaocofins + vlretencaocontribsocial + vlretencaoirrf +
         vlretencaoiss + vlretencaoinss - vlipi;
}

core::Currency TBaixa::ObterVlComissao() {
  // The query runs only when an advance is set. A row without a company code of its own is looked
  // up under the session's company.
  if (cdadntcliente != 0 &&
      TGetSQL::getInt("select cdrepresentante from adntcliente where cdempresa=:e and cdadntcliente=:a",
                      {{"e", cdempresa ? cdempresa : session().cdempresa()}, {"a", cdadntcliente}}) != 0)
    return {};
  if (cdduplicata == 0) return {};
  TDuplicata& d = duplicata();
  // A receivable already held under the same code is reused without a query, so later changes to
  // its row are not seen; another code forces a new load. A failed load yields 0.
  if (d.cdduplicata != cdduplicata && !d.Select(cdduplicata)) return {};
  if (d.vlcomissao <= core::Currency()) return {};
  // A receivable of face value 0 earns no commission (and divides by nothing).
  if (d.vlduplicata.isZero()) return {};
  core::Currency base = vlbaixa - vldesconto - vlabatimento - vldevolucao - vltarifa - vlcambialnegativo -
                        vljurosantecipacao;
  // Deductions larger than the receipt end in commission 0, never in a negative one.
  if (base < core::Currency()) base = {};
  // The receivable's `vlcomissao` is an amount, not a rate: base 500 on face value 1000 is 50
  // percent, and of a commission of 80 that gives 40. Casting first keeps the whole chain in
  // floating point. The scales of base and face value cancel out, which leaves the one scale
  // divided away below.
  const long double r = static_cast<long double>(base.raw()) * 100 / d.vlduplicata.raw() * d.vlcomissao.raw() / 100;
  return moeda(r / core::Currency::kScale);
}

// ---- the list

std::string TbaixaList::sqlDelete() const {
  // Only builds text and executes nothing; an empty list gives an empty string.
  std::string out;
  for (const auto& b : items) out += comandoExcluir(*b).text + "\r";
  return out;
}

// Takes a pointer to the column's member, so one loop serves every stored column. An empty list
// gives the starting value of `t`.
core::Currency TbaixaList::soma(core::Currency TBaixa::*campo) const {
  core::Currency t;
  for (const auto& b : items) t += (*b).*campo;
  return t;
}

core::Currency TbaixaList::vlbaixa() const { return soma(&TBaixa::vlbaixa); }
core::Currency TbaixaList::vlliquido() const { return soma(&TBaixa::vlliquido); }
core::Currency TbaixaList::vlbasepis() const { return soma(&TBaixa::vlbasepis); }
core::Currency TbaixaList::vlbasecofins() const { return soma(&TBaixa::vlbasecofins); }
core::Currency TbaixaList::vlpis() const { return soma(&TBaixa::vlpis); }
core::Currency TbaixaList::vlcofins() const { return soma(&TBaixa::vlcofins); }
core::Currency TbaixaList::vlbaseipi() const { return soma(&TBaixa::vlbaseipi); }
core::Currency TbaixaList::vlipi() const { return soma(&TBaixa::vlipi); }
core::Currency TbaixaList::vlicms() const { return soma(&TBaixa::vlicms); }
core::Currency TbaixaList::vldesconto() const { return soma(&TBaixa::vldesconto); }
core::Currency TbaixaList::vldevolucao() const { return soma(&TBaixa::vldevolucao); }

// The row total is computed and has no member to point at, so `soma` cannot serve here.
core::Currency TbaixaList::vltotal() const {
  core::Currency t;
  for (const auto& b : items) t += b->vltotal();
  return t;
}

// With false the rows are not read and the result is 0.
core::Currency TbaixaList::vliss(bool aboissforabasepiscofins) const {
  return aboissforabasepiscofins ? soma(&TBaixa::vliss) : core::Currency();
}

core::Currency TbaixaList::vldescontof500() const {
  // Trailing blanks are cut before the comparison, and anything but "S" leaves ISS out. The
  // setting is read on each call, for the session's company and not for that of the rows. ICMS 18,
  // discount 5, return 10 and ISS 3 give 36 with "S", otherwise 33.
  const bool fora = core::trimRight(TGetSQL::getStr("select boissforabasepiscofins from empresa where cdempresa=:e",
                                                    {{"e", session().cdempresa()}})) == "S";
  return vliss(fora) + vlicms() + vldesconto() + vldevolucao();
}

}  // namespace orvane::finance

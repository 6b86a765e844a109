/*
 * Loads accounts into memory and answers lookups by scanning them in list order, so a repeated
 * level code resolves to its first entry. Apart from the Ler overloads, only AdicionarSeNaoExistir
 * goes to the database; the other lookups see just what is loaded.
 */
#include "accounting/accounts/lista/plconta.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

using persistence::TGetSQL;

// With `boselect` the text runs as given and `sqlorderby` is ignored.
bool TplcontaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("plconta", sqlwhere, sqlorderby, true));
}

bool TplcontaList::Ler(std::int64_t codigo, const std::string& cdfield) {
  // A column name cannot be a bound parameter, so it is checked before it is joined to the SQL.
  const std::string& c = core::checkSqlIdentifier(cdfield);
  return LerSql("select * from plconta where cdempresa=:e and " + c + "=:c",
                {{"e", persistence::session().cdempresa()}, {"c", codigo}});
}

int TplcontaList::indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdplconta == acodigo) return static_cast<int>(i);
  return -1;
}

// Returns the list position of the account, found or just appended, or -1 when the database does
// not have it either.
int TplcontaList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  const int i = indice(acodigo);
  if (i >= 0) return i;
  auto conta = std::make_unique<TPlConta>();
  if (!conta->Select(std::int64_t{acodigo})) return -1;
  items.push_back(std::move(conta));
  return Count() - 1;
}

std::int32_t TplcontaList::codigodonivel(const std::string& anivel) const {
  for (const auto& c : items)
    if (c->nunivel == anivel) return c->cdplconta;
  return 0;
}

std::string TplcontaList::NiveldoCodigo(std::int32_t acdplconta) const {
  const int i = indice(acdplconta);
  return i < 0 ? std::string() : items[i]->nunivel;
}

bool TplcontaList::bodreNao(std::int32_t acodigo) const {
  const int i = indice(acodigo);
  return i < 0 || items[i]->bodre != "S";
}

bool TplcontaList::bodreNao(const std::string& anunivel) const {
  for (const auto& c : items)
    if (c->nunivel == anunivel) return c->bodre != "S";
  return true;
}

}  // namespace orvane::accounting

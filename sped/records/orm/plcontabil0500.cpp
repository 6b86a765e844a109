/*
 * Maps the accounts of register 0500 and their CFOP rows to tables, and picks the account code
 * that a register names. Carregar loads the company's accounts first and then spreads the CFOP
 * rows among them; the lookup by CFOP depends on those rows being in place. Both Obtercod_cta
 * overloads walk the list in its loaded order, so when several accounts fit equally, the first one
 * wins.
 */
#include "sped/records/orm/plcontabil0500.h"

#include "persistence/sessioncontext.h"

namespace orvane::sped {

using namespace persistence;

// The description is built on the first call and shared afterwards. Each col ties a member to its
// column name, so a new stored member needs an entry here as well.
const RecordMeta& TItplcontabil0500::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItplcontabil0500::cditplcontabil0500, "cditplcontabil0500", Pk));
    c.push_back(col(&TItplcontabil0500::cdcfop, "cdcfop", FK));
    c.push_back(col(&TItplcontabil0500::cdplcontabil0500, "cdplcontabil0500", FK | AObrigatorio));
    return RecordMeta("itplcontabil0500", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItplcontabil0500>(); });
  }();
  return meta;
}

const RecordMeta& TPlcontabil0500::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPlcontabil0500::cdplcontabil0500, "cdplcontabil0500", Pk));
    c.push_back(col(&TPlcontabil0500::cdtpplcontabil0500, "cdtpplcontabil0500"));
    c.push_back(col(&TPlcontabil0500::nmplcontabil0500, "nmplcontabil0500"));
    c.push_back(col(&TPlcontabil0500::dtplcontabil0500, "dtplcontabil0500"));
    c.push_back(col(&TPlcontabil0500::tpindcta, "tpindcta"));
    c.push_back(col(&TPlcontabil0500::nustpis, "nustpis"));
    c.push_back(col(&TPlcontabil0500::nunivelreferenciado, "nunivelreferenciado"));
    c.push_back(col(&TPlcontabil0500::nunivel, "nunivel"));
    c.push_back(col(&TPlcontabil0500::dsconta, "dsconta"));
    c.push_back(col(&TPlcontabil0500::bom400, "bom400"));
    c.push_back(col(&TPlcontabil0500::bom410, "bom410"));
    c.push_back(col(&TPlcontabil0500::bom800, "bom800"));
    c.push_back(col(&TPlcontabil0500::bom810, "bom810"));
    c.push_back(col(&TPlcontabil0500::bod201, "bod201"));
    c.push_back(col(&TPlcontabil0500::bod205, "bod205"));
    return RecordMeta("plcontabil0500", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPlcontabil0500>(); });
  }();
  return meta;
}

bool Titplcontabil0500List::Ler(std::int64_t codigo, const std::string& cdfield) { return LerMestre(cdfield, codigo); }

bool Titplcontabil0500List::TemCfop(std::int32_t cdcfop) const {
  for (const auto& i : items)
    if (i->cdcfop == cdcfop) return true;
  return false;
}

bool Tplcontabil0500List::Ler(std::int64_t codigo, const std::string& cdfield) { return LerMestre(cdfield, codigo); }

// Linear scan by key; -1 means not found, and callers test for it before they index items.
int Tplcontabil0500List::Indice(std::int32_t avalue) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdplcontabil0500 == avalue) return static_cast<int>(i);
  return -1;
}

std::string Tplcontabil0500List::Obtercod_cta(std::int32_t avalue, const std::string& anmcampo,
                                              const std::string& anustpis) const {
  if (anmcampo == "cdplcontabil0500") {
    const int i = Indice(avalue);
    return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->dsconta;
  }
  if (anmcampo != "cdcfop") return {};
  // The pass for the exact situation runs before the one for accounts without any, whatever their
  // order in the list. With account A (no situation) and B (01) both taking CFOP 5102, a request
  // for 01 gives B and one for 06 gives A.
  if (!anustpis.empty())
    for (const auto& c : items)
      if (!c->nustpis.empty() && c->nustpis == anustpis && c->itplcontabil0500.TemCfop(avalue)) return c->dsconta;
  for (const auto& c : items)
    if (c->nustpis.empty() && c->itplcontabil0500.TemCfop(avalue)) return c->dsconta;
  return {};
}

std::string Tplcontabil0500List::Obtercod_cta(const std::string& tpregistro) const {
  // The register name selects a member pointer, so one loop serves all six flags. The comparison
  // is case-sensitive, and an unknown name leaves the pointer null and gives an empty text.
  std::string TPlcontabil0500::*flag = nullptr;
  if (tpregistro == "m400")
    flag = &TPlcontabil0500::bom400;
  else if (tpregistro == "m410")
    flag = &TPlcontabil0500::bom410;
  else if (tpregistro == "m800")
    flag = &TPlcontabil0500::bom800;
  else if (tpregistro == "m810")
    flag = &TPlcontabil0500::bom810;
  else if (tpregistro == "d201")
    flag = &TPlcontabil0500::bod201;
  else if (tpregistro == "d205")
    flag = &TPlcontabil0500::bod205;
  if (!flag) return {};
  for (const auto& c : items)
    if ((*c).*flag == "S") return c->dsconta;
  return {};
}

void Tplcontabil0500List::Carregar() {
  LerSql("SELECT * FROM PLCONTABIL0500 WHERE CDEMPRESA=:e ORDER BY CDPLCONTABIL0500", {{"e", session().cdempresa()}});
  // The CFOPs of every account in one query.
  Titplcontabil0500List todos;
  todos.LerSql("SELECT * FROM ITPLCONTABIL0500 WHERE CDEMPRESA=:e ORDER BY CDITPLCONTABIL0500",
               {{"e", session().cdempresa()}});
  for (auto& it : todos.items) {
    const int i = Indice(it->cdplcontabil0500);
    if (i >= 0) items[static_cast<std::size_t>(i)]->itplcontabil0500.items.push_back(std::move(it));
  }
}

}  // namespace orvane::sped

/*
 * Maps colours to their table and keeps a list that serves as an in-memory cache of them. Lookups
 * by code or name search the loaded entries; the two adding methods append an entry when the
 * search fails, one by reading the colour and the other by creating it.
 */
#include "stock/products/orm/cor.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

using namespace persistence;

const RecordMeta& TCor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCor::cdcor, "cdcor", Pk));
    c.push_back(col(&TCor::nmcor, "nmcor", AObrigatorio));
    return RecordMeta("cor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCor>(); });
  }();
  return meta;
}

int TCorList::AdicionarSeNaoExistir(std::int32_t avalue) {
  if (avalue == 0) return -1;
  int i = indice(avalue);
  if (i >= 0) return i;
  TCor* c = New();
  // `New` has already appended the entry that `Select` fills, so a failed load must take it off
  // again, or an empty colour would stay in the list.
  if (!c->Select(session().cdempresa(), avalue)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

std::string TCorList::Nome(std::int32_t acodigo) const {
  int i = indice(acodigo);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmcor;
}

std::int32_t TCorList::Codigo(const std::string& anome) const {
  // Tests before decrementing, so the unsigned index runs from the last entry to 0 without
  // wrapping, and an empty list skips the loop.
  for (std::size_t i = items.size(); i-- > 0;)
    if (items[i]->nmcor == anome) return items[i]->cdcor;
  return -1;
}

std::int32_t TCorList::codigodonome(const std::string& anome) const {
  int i = indiceDe(&TCor::nmcor, anome);
  return i < 0 ? -1 : items[static_cast<std::size_t>(i)]->cdcor;
}

std::int32_t TCorList::InserirSeNaoExistirRetornaCodigo(const std::string& anome) {
  if (core::trimControl(anome).empty()) return 0;
  std::string maiusculo = core::upperLatin(anome);
  // Only entries in memory are compared, so the list has to be loaded beforehand.
  for (const auto& c : items)
    if (c->nmcor == maiusculo) return c->cdcor;
  TCor* c = New();
  c->cdcor = static_cast<std::int32_t>(TGerar::GerarCodigo("cor"));
  // Stored in upper case, as the lookup above compares: a second call with
  // the name in another case finds this colour instead of creating another.
  c->nmcor = maiusculo;
  c->Insert();
  return c->cdcor;
}

}  // namespace orvane::stock

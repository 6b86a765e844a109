#include "session/company/orm/rmatividade.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TRmatividade::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRmatividade::cdrmatividade, "cdrmatividade", Pk));
    c.push_back(col(&TRmatividade::nmrmatividade, "nmrmatividade", AObrigatorio));
    return RecordMeta("rmatividade", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TRmatividade>(); });
  }();
  return meta;
}

std::int32_t TrmatividadeList::Codigo(const std::string& anome) const {
  std::int32_t result = -1;
  for (const auto& r : items)
    if (r->nmrmatividade == anome) result = r->cdrmatividade;
  return result;
}

std::string TrmatividadeList::Nome(std::int32_t acodigo) const {
  int i = indice(acodigo);
  return i < 0 ? std::string() : items[i]->nmrmatividade;
}

int TrmatividadeList::indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdrmatividade == acodigo) return static_cast<int>(i);
  return -1;
}

}  // namespace orvane::masterdata

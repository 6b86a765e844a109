/*
 * Maps the payment-means record to its table and answers lookups over a list already held in
 * memory. Getters that start from the record's code search with `indice`, the reverse one with
 * `indicetpag`; both report a miss as a negative position, which the getters turn into 0 or an
 * empty string.
 */
#include "finance/titles/payables/orm/tpcobranca.h"

namespace orvane::finance {

using namespace persistence;

const RecordMeta& TTpCobranca::Meta() {
  // Built by the lambda on the first call and shared by later ones, so every caller gets a
  // reference to the same object.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCobranca::cdtpcobranca, "cdtpcobranca", Pk));
    c.push_back(col(&TTpCobranca::cdconta, "cdconta", FK));
    c.push_back(col(&TTpCobranca::cdtpag, "cdtpag", FK));
    c.push_back(col(&TTpCobranca::cdtband, "cdtband", FK));
    c.push_back(col(&TTpCobranca::cdmovimentacao, "cdmovimentacao", FK));
    c.push_back(col(&TTpCobranca::nmtpcobranca, "nmtpcobranca"));
    c.push_back(col(&TTpCobranca::bobaixarpdv, "bobaixarpdv"));
    c.push_back(col(&TTpCobranca::boavista, "boavista"));
    c.push_back(col(&TTpCobranca::dsobservacao, "dsobservacao"));
    return RecordMeta("tpcobranca", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpCobranca>(); });
  }();
  return meta;
}

std::int32_t TtpcobrancaList::cdtpag(std::int32_t acdtpcobranca) const {
  int i = indice(acdtpcobranca);
  return i < 0 ? 0 : items[i]->cdtpag;
}

std::int32_t TtpcobrancaList::cdtband(std::int32_t acdtpcobranca) const {
  int i = indice(acdtpcobranca);
  return i < 0 ? 0 : items[i]->cdtband;
}

// Both outputs are cleared before the search, so an unknown code leaves zeros and not the caller's
// earlier values.
void TtpcobrancaList::PreencherTpag(std::int32_t acdtpcobranca, std::int32_t& acdtpag, std::int32_t& acdtband) const {
  acdtpag = 0;
  acdtband = 0;
  int i = indice(acdtpcobranca);
  if (i < 0) return;
  acdtpag = items[i]->cdtpag;
  acdtband = items[i]->cdtband;
}

std::string TtpcobrancaList::nmtpcobranca(std::int32_t acdtpcobranca) const {
  int i = indice(acdtpcobranca);
  return i < 0 ? std::string() : items[i]->nmtpcobranca;
}

std::int32_t TtpcobrancaList::cdtpcobranca(std::int32_t acdtpag) const {
  int i = indicetpag(acdtpag);
  return i < 0 ? 0 : items[i]->cdtpcobranca;
}

// Scans from the front, so when several means share a payment code the first one loaded wins.
int TtpcobrancaList::indicetpag(std::int32_t acdtpag) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpag == acdtpag) return static_cast<int>(i);
  return -1;
}

}  // namespace orvane::finance

/*
 * Maps the tax burden table and its version records, finds a burden row by state and NCM, and adds
 * up its rates.
 */
#include "fiscal/taxrules/orm/tabelaibttax.h"

namespace orvane::fiscal {

using namespace persistence;

const RecordMeta& TTabelaIBTTax::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // State and NCM form the key together, so the same NCM has one row per state.
    c.push_back(col(&TTabelaIBTTax::cduf, "cduf", Pk));
    c.push_back(col(&TTabelaIBTTax::cdncm, "cdncm", Pk));
    c.push_back(col(&TTabelaIBTTax::alnacional, "alnacional", AObrigatorio));
    c.push_back(col(&TTabelaIBTTax::alimportado, "alimportado", AObrigatorio));
    c.push_back(col(&TTabelaIBTTax::alestadual, "alestadual", AObrigatorio));
    c.push_back(col(&TTabelaIBTTax::almunicipal, "almunicipal", AObrigatorio));
    return RecordMeta("tabelaibttax", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TTabelaIBTTax>(); });
  }();
  return meta;
}

double TTabelaIBTTax::aliquota(bool bonacional) const {
  // Only the federal part depends on the origin. With 13.45 national, 15.45 imported, 18 state and
  // 0 municipal, national goods give 31.45 and imported goods 33.45.
  return (bonacional ? alnacional : alimportado) + alestadual + almunicipal;
}

int TtabelaibttaxList::indice(std::int32_t cduf, std::int32_t cdncm) const {
  // Both values must match; each call scans from the first row, so its cost grows with the list.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cduf == cduf && items[i]->cdncm == cdncm) return static_cast<int>(i);
  return -1;
}

const RecordMeta& TVersaoIbttax::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TVersaoIbttax::cdversaoibttax, "cdversaoibttax", Pk));
    c.push_back(col(&TVersaoIbttax::nmversaoibttax, "nmversaoibttax", AObrigatorio));
    return RecordMeta("versaoibttax", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TVersaoIbttax>(); });
  }();
  return meta;
}

}  // namespace orvane::fiscal

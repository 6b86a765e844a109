/*
 * Describes the three rating records to the persistence layer, column by column, and enters them
 * in its registry. The descriptions are built once each and then shared by every caller.
 */
#include "purchasing/rating/orm/avaliacaoiqf.h"

namespace orvane::purchasing {

using namespace persistence;

// The function-local static is built on the first call, so no start-up order between source files
// matters. Each column ties a member to its column name.
const RecordMeta& TItAvaliacaoIQF::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItAvaliacaoIQF::cditavaliacaoiqf, "cditavaliacaoiqf", Pk));
    c.push_back(col(&TItAvaliacaoIQF::cdavaliacaoiqf, "cdavaliacaoiqf", FK | AObrigatorio));
    c.push_back(col(&TItAvaliacaoIQF::cdtpcriterioiqf, "cdtpcriterioiqf", FK | AObrigatorio));
    c.push_back(col(&TItAvaliacaoIQF::boresposta, "boresposta", AObrigatorio));
    return RecordMeta("itavaliacaoiqf", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItAvaliacaoIQF>(); });
  }();
  return meta;
}

const RecordMeta& TTpCriterioIQF::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCriterioIQF::cdtpcriterioiqf, "cdtpcriterioiqf", Pk));
    c.push_back(col(&TTpCriterioIQF::nmtpcriterioiqf, "nmtpcriterioiqf", AObrigatorio));
    c.push_back(col(&TTpCriterioIQF::boativo, "boativo", AObrigatorio));
    return RecordMeta("tpcriterioiqf", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpCriterioIQF>(); });
  }();
  return meta;
}

const RecordMeta& TAvaliacaoIQF::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAvaliacaoIQF::cdavaliacaoiqf, "cdavaliacaoiqf", Pk));
    // Without AObrigatorio, because a new rating starts with no status.
    c.push_back(col(&TAvaliacaoIQF::cdstavaliacaoiqf, "cdstavaliacaoiqf", FK));
    c.push_back(col(&TAvaliacaoIQF::cdordcompra, "cdordcompra", FK));
    // Optional too: a rating of the whole order names no item.
    c.push_back(col(&TAvaliacaoIQF::cditordcompra, "cditordcompra", FK));
    c.push_back(col(&TAvaliacaoIQF::dsobservacao, "dsobservacao"));
    c.push_back(col(&TAvaliacaoIQF::nurnc, "nurnc"));
    c.push_back(col(&TAvaliacaoIQF::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TAvaliacaoIQF::hremissao, "hremissao", AObrigatorio));
    return RecordMeta("avaliacaoiqf", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TAvaliacaoIQF>(); });
  }();
  return meta;
}

// Scans from the front, so the first match wins. With criteria 4, 7 and 9, indice(7) gives 1 and
// indice(5) gives -1. The position holds only while the list is unchanged.
int TtpcriterioiqfList::indice(std::int32_t cdtpcriterioiqf) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpcriterioiqf == cdtpcriterioiqf) return static_cast<int>(i);
  return -1;
}

// Taking the Meta() addresses here also builds the descriptions; being statics, they stay valid
// afterwards.
void registerRatingRecords() {
  for (const RecordMeta* m : {&TAvaliacaoIQF::Meta(), &TItAvaliacaoIQF::Meta(), &TTpCriterioIQF::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::purchasing

/*
 * Ties the item type record to the tpitem table and answers questions about a type from its code:
 * each lookup turns the code into a position through indiceDe and reads one field of that entry, a
 * negative position giving the neutral answer.
 */
#include "stock/products/orm/tpitem.h"

namespace orvane::stock {

using namespace persistence;

// The lambda runs on the first call alone, and the same RecordMeta serves later calls. A persisted
// field needs its own entry here, since the member's declaration doesn't name its column.
const RecordMeta& TTpItem::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpItem::cdtpitem, "cdtpitem", Pk));
    c.push_back(col(&TTpItem::cdcfop, "cdcfop", FK));
    c.push_back(col(&TTpItem::nmtpitem, "nmtpitem", AObrigatorio));
    c.push_back(col(&TTpItem::bonuclfiscal, "bonuclfiscal"));
    c.push_back(col(&TTpItem::bomovto, "bomovto"));
    c.push_back(col(&TTpItem::bonfce, "bonfce"));
    c.push_back(col(&TTpItem::boh010, "boh010"));
    c.push_back(col(&TTpItem::boestoque, "boestoque"));
    c.push_back(col(&TTpItem::boordproducao, "boordproducao"));
    return RecordMeta("tpitem", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpItem>(); });
  }();
  return meta;
}

bool TtpitemList::flag(const std::string& value, std::string TTpItem::*campo) const {
  int i = indiceDe(&TTpItem::cdtpitem, value);
  return i >= 0 && items[static_cast<std::size_t>(i)].get()->*campo == "S";
}

std::int32_t TtpitemList::cdcfop(const std::string& value) const {
  int i = indiceDe(&TTpItem::cdtpitem, value);
  return i < 0 ? 0 : items[static_cast<std::size_t>(i)]->cdcfop;
}

std::string TtpitemList::nmtpitem(const std::string& value) const {
  int i = indiceDe(&TTpItem::cdtpitem, value);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmtpitem;
}

}  // namespace orvane::stock

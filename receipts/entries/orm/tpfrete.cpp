/*
 * Maps the freight modes, reads them by SQL and looks them up by code. nome and bocte both go
 * through indice and turn its -1 into an empty name or false.
 */
#include "receipts/entries/orm/tpfrete.h"

#include "persistence/rotina/retornasql.h"

namespace orvane::receipts {

using namespace persistence;

const RecordMeta& Ttpfrete::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Ttpfrete::cdtpfrete, "cdtpfrete", Pk));
    c.push_back(col(&Ttpfrete::nmtpfrete, "nmtpfrete"));
    c.push_back(col(&Ttpfrete::bocte, "bocte"));
    return RecordMeta("tpfrete", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<Ttpfrete>(); });
  }();
  return m;
}

bool TtpfreteList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect, sqlwhere is the whole statement and sqlorderby is not used.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("tpfrete", sqlwhere, sqlorderby, false));
}

// Codes are compared as text, so "1" and "01" differ.
int TtpfreteList::indice(const std::string& acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpfrete == acodigo) return static_cast<int>(i);
  return -1;
}

bool TtpfreteList::bocte(const std::string& acodigo) const {
  const int i = indice(acodigo);
  return i >= 0 && items[static_cast<std::size_t>(i)]->bocte == "S";
}

std::string TtpfreteList::nome(const std::string& acodigo) const {
  const int i = indice(acodigo);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmtpfrete;
}

TtpfreteList& listaTpfrete() {
  // One list for the whole process; until it is filled, each code answers as not listed.
  static TtpfreteList l;
  return l;
}

}  // namespace orvane::receipts

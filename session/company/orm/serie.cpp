/*
 * Describes the "serie" table to the record layer and decides, from a series' document model,
 * which parts of the invoice form apply. Meta pairs each column with the member it fills and hands
 * in the parent record's metadata, while the Exibir methods read nudocfiscalicms alone and change
 * nothing.
 */
#include "session/company/orm/serie.h"

#include <initializer_list>

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TSerie::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSerie::cdserie, "cdserie", Pk));
    c.push_back(col(&TSerie::nudocfiscalicms, "nudocfiscalicms", FK));
    c.push_back(col(&TSerie::nmserie, "nmserie"));
    c.push_back(col(&TSerie::nuserie, "nuserie"));
    c.push_back(col(&TSerie::nusequencia, "nusequencia", AObrigatorio));
    c.push_back(col(&TSerie::boservico, "boservico"));
    c.push_back(col(&TSerie::boativar, "boativar"));
    c.push_back(col(&TSerie::email, "email"));
    c.push_back(col(&TSerie::nutentativaoffline, "nutentativaoffline"));
    c.push_back(col(&TSerie::boignoraravisosequencia, "boignoraravisosequencia"));
    return RecordMeta("serie", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TSerie>(); });
  }();
  return meta;
}

namespace {
// Compares whole codes, case included: "2D" is found in a list that holds it, "2d" is not.
bool umDe(const std::string& v, std::initializer_list<const char*> codigos) {
  for (const char* c : codigos)
    if (v == c) return true;
  return false;
}
}  // namespace

bool TSerie::ExibirNFE() const { return umDe(nudocfiscalicms, {"55", "65", "62"}); }
bool TSerie::ExibirNFSE() const { return nudocfiscalicms == "98"; }
bool TSerie::ExibirNUCLFISCAL() const { return umDe(nudocfiscalicms, {"55", "20", "02", "65", "2D", "01", "00"}); }

}  // namespace orvane::masterdata

/*
 * Ties TSaidaEFD0450 and TSaidaC111, which refers to it through cdsaidaefd0450, to their tables.
 * The lists read their rows by the value of one column, and Excluir deletes record by record,
 * gathering what each deletion returns.
 */
#include "sped/records/orm/saidaefd0450.h"

namespace orvane::sped {

using namespace persistence;

const RecordMeta& TSaidaC111::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSaidaC111::cdsaidac111, "cdsaidac111", Pk));
    c.push_back(col(&TSaidaC111::cdtpc111, "cdtpc111", FK));
    c.push_back(col(&TSaidaC111::cdsaidaefd0450, "cdsaidaefd0450", FK));
    c.push_back(col(&TSaidaC111::nuprocesso, "nuprocesso"));
    return RecordMeta("saidac111", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSaidaC111>(); });
  }();
  return meta;
}

TIndProc TSaidaC111::IND_PROC() const {
  switch (cdtpc111) {
    case 0:
      return TIndProc::opSefaz;
    case 1:
      return TIndProc::opJusticaFederal;
    case 2:
      return TIndProc::opJusticaEstadual;
    case 3:
      return TIndProc::opSecexRFB;
    case 9:
      return TIndProc::opOutros;
    // The codes are not contiguous: 4 to 8, negative numbers and anything above 9 end here as
    // opNenhum.
    default:
      return TIndProc::opNenhum;
  }
}

const RecordMeta& TSaidaEFD0450::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSaidaEFD0450::cdsaidaefd0450, "cdsaidaefd0450", Pk));
    c.push_back(col(&TSaidaEFD0450::cdsaida, "cdsaida", FK));
    c.push_back(col(&TSaidaEFD0450::cdefd0450, "cdefd0450", FK));
    c.push_back(col(&TSaidaEFD0450::dscomplemento, "dscomplemento"));
    return RecordMeta("saidaefd0450", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSaidaEFD0450>(); });
  }();
  return meta;
}

bool Tsaidac111List::Ler(std::int64_t codigo, const std::string& cdfield) { return LerMestre(cdfield, codigo); }

bool Tsaidaefd0450List::Ler(std::int64_t codigo, const std::string& cdfield) { return LerMestre(cdfield, codigo); }

// boscript is handed unchanged to each Delete. The loop takes no record out of items, so the list
// keeps its length afterwards.
std::string Tsaidaefd0450List::Excluir(bool boscript) {
  std::string r;
  for (auto& n : items) {
    // The separator is added only once r holds text, so empty results at the start leave no
    // leading CR; "a" and "b" give a, CR, b.
    if (!r.empty()) r += "\r";
    r += n->Delete(boscript);
  }
  return r;
}

}  // namespace orvane::sped

#pragma once
#include <cstdint>
#include <string>

#include "accounting/costcentres/orm/cntcusto.h"
#include "persistence/lista/recordlist.h"
#include "platform/db/dataset.h"

// The second list of cost centres (the one the statements use) shares its
// name with the record's own list; it lives in a namespace of its own.
namespace orvane::accounting::lista {

class TcntcustoList : public persistence::TRecordList<TCntcusto> {
 public:
  // With `boselect` a whole SELECT; otherwise a WHERE text for `cntcusto` with
  // the company filter, in the given order.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The company's cost centres whose column `cdfield` holds `codigo`, unordered.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& Dataset) { return TRecordList::Ler(Dataset); }

  int indice(std::int32_t acodigo) const;
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  std::int32_t codigodonivel(const std::string& anivel) const;  // 0 when absent
  bool Existe(const std::string& anucntcusto) const;
  bool Existe(std::int32_t acdcntcusto) const { return indice(acdcntcusto) >= 0; }
};

}  // namespace orvane::accounting::lista

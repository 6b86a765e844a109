#pragma once
#include <cstdint>
#include <string>

#include "accounting/accounts/orm/plconta.h"
#include "persistence/lista/recordlist.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

// The typed list of accounts the statements and batch writes use (besides
// TPlContaList): lookups by code, level code and income-statement flag.
class TplcontaList : public persistence::TRecordList<TPlConta> {
 public:
  // With `boselect` a whole SELECT; otherwise a WHERE text for `plconta` with
  // the company filter, in the given order.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The company's accounts whose column `cdfield` holds `codigo`, unordered.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& Dataset) { return TRecordList::Ler(Dataset); }

  int indice(std::int32_t acodigo) const;
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  std::int32_t codigodonivel(const std::string& anivel) const;  // 0 when absent
  std::string NiveldoCodigo(std::int32_t acdplconta) const;
  // True when the account is not listed or is not in the income statement.
  bool bodreNao(std::int32_t acodigo) const;
  bool bodreNao(const std::string& anunivel) const;
};

}  // namespace orvane::accounting

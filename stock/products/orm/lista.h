#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "platform/db/dataset.h"

namespace orvane::stock {

namespace lista {
// "SELECT <table>.* FROM <table> WHERE ..." for a WHERE text: the logged-in
// company is added unless the text starts with the company condition or a
// join, and an empty text reads the company's rows; `boselect` takes the text
// as the whole SELECT.
std::string sqlWhere(const std::string& tabela, const std::string& sqlwhere, const std::string& sqlorderby,
                     bool boselect);
// The rows of the logged-in company whose column `campo` (cd<table> when
// empty) equals the bound :CODIGO, in the order of the column `ordem` when
// given. Names are checked identifiers.
std::string sqlCampo(const std::string& tabela, const std::string& campo, const std::string& ordem = {});
}  // namespace lista

// The typed-list pattern of the product tables: load by a WHERE text (or a
// whole SELECT), by one column's code, or from a dataset; each load empties
// the list first and answers whether a row was read.
template <class T>
class TListaEstoque : public persistence::TRecordList<T> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return this->LerSql(lista::sqlWhere(T::Meta().table(), sqlwhere, sqlorderby, boselect));
  }
  bool Ler(std::int64_t codigo, const std::string& cdfield) {
    return this->LerSql(lista::sqlCampo(T::Meta().table(), cdfield), {{"CODIGO", codigo}});
  }
  bool Ler(platform::db::Dataset& ds) { return persistence::TRecordList<T>::Ler(ds); }

  // The first record whose member equals the value; -1 when none.
  template <class B, class M, class V>
  int indiceDe(M B::*membro, const V& valor) const {
    for (std::size_t i = 0; i < this->items.size(); ++i)
      if (static_cast<const B&>(*this->items[i]).*membro == valor) return static_cast<int>(i);
    return -1;
  }
  // Takes the record at `i` out of the list.
  void Remover(int i) { this->items.erase(this->items.begin() + i); }
};

}  // namespace orvane::stock

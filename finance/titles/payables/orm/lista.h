#pragma once
#include <cstdint>
#include <string>

#include "finance/titles/payables/orm/valores.h"
#include "persistence/lista/recordlist.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::finance {

// What the typed lists of the money records share: loading by a WHERE text
// (with the session company's filter), by a column and code, and from a
// dataset; finding a record by its code; adding it from the table when it is
// not listed; and writing every record.
template <class T, std::int32_t T::*Codigo>
class TListaFinanceira : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  using persistence::TRecordList<T>::items;

  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return this->LerSql(boselect ? sqlwhere
                                 : persistence::TGetSQL::selectWhere(T::Meta().table(), sqlwhere, sqlorderby, true));
  }
  bool Ler(std::int64_t codigo, const std::string& cdfield) {
    return this->LerSql(persistence::TGetSQL::selectFrom(T::Meta().table(), codigo, cdfield, ""));
  }

  int indice(std::int32_t value) const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if ((*items[i]).*Codigo == value) return static_cast<int>(i);
    return -1;
  }
  int indice(std::int64_t acdempresa, std::int32_t value) const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if ((*items[i]).*Codigo == value && items[i]->cdempresa == acdempresa) return static_cast<int>(i);
    return -1;
  }
  // The listed record; otherwise a new one loaded by its key, kept even when
  // no row holds the code.
  T* CodigoToObjeto(std::int32_t value) {
    int i = indice(value);
    if (i >= 0) return items[i].get();
    T* r = persistence::TRecordList<T>::New();
    r->Select(value);
    return r;
  }
  T* CodigoToObjeto(std::int64_t acdempresa, std::int32_t value) {
    int i = indice(acdempresa, value);
    if (i >= 0) return items[i].get();
    T* r = persistence::TRecordList<T>::New();
    r->cdempresa = acdempresa;
    (*r).*Codigo = value;
    carregarRegistro(*r, "select * from " + T::Meta().table() + " where cdempresa=:e and cd" + T::Meta().table() + "=:c",
                     {{"e", acdempresa}, {"c", value}});
    return r;
  }
  // The listed record with the code (the last when several); otherwise the
  // row loaded by key; null, with nothing added, when no row exists.
  T* AdicionarSeNaoExistir(std::int32_t value) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if ((**it).*Codigo == value) return it->get();
    T* r = persistence::TRecordList<T>::New();
    if (!r->Select(value)) {
      items.pop_back();
      return nullptr;
    }
    return r;
  }

  void Insert() {
    for (auto& r : items) r->Insert(false);
  }
  void SQLInsert(bool boscript) {
    for (auto& r : items) r->Insert(boscript);
  }
  void SQLInsert(persistence::TCmdSQLList& sql, bool) {
    for (auto& r : items) {
      const std::string texto = r->InsertRegistra(true);
      sql.Adicionar(persistence::SqlCommand{texto, r->SQLInsert(), r->AllParams()});
    }
  }
  void Excluir(bool boscript) {
    for (auto& r : items) r->Delete(boscript);
  }
  void Excluir(persistence::TCmdSQLList& sql, bool) {
    for (auto& r : items) sql.Adicionar(comandoExcluir(*r));
  }
};

}  // namespace orvane::finance

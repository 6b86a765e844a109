#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/persistentobject.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A fiscal item type (two digits, the item types of the EFD ICMS/IPI), shared
// by every company, with the flags that tell documents how to treat its
// products. Flags hold "S" (yes) or anything else (no).
class TTpItem : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpItem)
 public:
  std::string cdtpitem;
  std::int32_t cdcfop = 0;
  std::string nmtpitem;
  std::string bonuclfiscal;
  std::string bomovto;
  std::string bonfce;
  std::string boh010;
  std::string boestoque;
  std::string boordproducao;
};

// The item types. Every lookup compares the code exactly; a code no type has
// (the empty code included) reads as a type with every flag off, CFOP 0 and
// an empty name.
class TtpitemList : public TListaEstoque<TTpItem> {
 public:
  bool bomovto(const std::string& value) const { return flag(value, &TTpItem::bomovto); }
  bool boestoque(const std::string& value) const { return flag(value, &TTpItem::boestoque); }
  bool bonfce(const std::string& value) const { return flag(value, &TTpItem::bonfce); }
  bool bonuclfiscal(const std::string& value) const { return flag(value, &TTpItem::bonuclfiscal); }
  bool boordproducao(const std::string& value) const { return flag(value, &TTpItem::boordproducao); }
  std::int32_t cdcfop(const std::string& value) const;
  std::string nmtpitem(const std::string& value) const;

 private:
  bool flag(const std::string& value, std::string TTpItem::*campo) const;
};

}  // namespace orvane::stock

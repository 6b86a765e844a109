#pragma once
#include <cstdint>
#include <string>

#include "hr/hourbank/orm/rhhora.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::hr {

// The balances an hour document moves: each item moves its employee's total
// (`qthoraextra`) and balance of its overtime kind by its hours, up for an
// entry type ("E"), down for an exit type ("S"). `fdado` holds the document
// as stored when opened, `ftela` as on screen; a save undoes the stored items
// and applies the screen's, a delete undoes the stored ones. "Stored" is the
// document as committed when the save runs (another workstation may have
// saved it since it was opened here); `fdado` stands for it only when the
// company has no such document yet. The moves run in the transaction that
// writes the document itself. The form is hr/hourbank/view/rhhora.h.
class TControllerRhHora {
 public:
  TRhHora ftela;
  TRhHora fdado;

  void Salvar(platform::db::Transaction& tr);
  void Excluir(platform::db::Transaction& tr);
  // The document and its items under new codes, their hours applied, in one
  // transaction; the new code, 0 when the document does not exist.
  static std::int32_t Copiar(std::int64_t acodigo);
  // The kind ("E" or "S") of an hour type.
  static std::string Tipo(std::int32_t cdtprhhora);
  // One item's move, with kind `tipo`, in `tr`.
  static void Aplicar(platform::db::Transaction& tr, const TItRhHora& item, const std::string& tipo);
  static std::string Inverter(const std::string& tipo) { return tipo == "S" ? "E" : "S"; }
};

}  // namespace orvane::hr

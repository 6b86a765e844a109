#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::receipts {

// "Copiar Nota de Serviço": a new goods receipt made from a stored one (a
// recurring service invoice of the same supplier) with the number, series,
// issue date and either the due date of its one payable or payment terms the
// person gives; the copy is stored at once with its items and payables, in
// one transaction. The dialog is receipts/entries/view/copiar_entrada.h.
class TControllerCopiarEntrada {
 public:
  // Loads the receipt to copy and proposes the copy's fields; refused when
  // it does not exist.
  explicit TControllerCopiarEntrada(std::int32_t acdentrada);

  // What the person gives.
  std::string nuentrada, nuserie;
  core::Date dtemissao, dtvencimento;
  std::int32_t cdcondpagto = 0;
  // The due date and the terms on the dialog: shown for a type with
  // payables; an origin with one payable proposes its due date (kept as many
  // days after the issue as the origin's) and hides the terms, any other the
  // origin's terms with the due date disabled.
  bool vencimentoVisivel = false, vencimentoHabilitado = false, condpagtoVisivel = false;

  // Leaving the issue date: the due date follows it.
  void SairEmissao();
  // The checks of "OK", in order; each refusal names its field.
  void Consistir() const;
  // The copy stored; its code.
  std::int32_t Gravar();

  const TEntrada& origem() const { return forigem; }

 private:
  TEntrada forigem;
  std::int64_t fdiferencadias = 0;
};

}  // namespace orvane::receipts

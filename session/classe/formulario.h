#pragma once
#include <cstdint>

#include "platform/db/dataset.h"

namespace orvane::app {

// What the form manager needs of a module form's record controller: the state
// of the record (browse, edit, insert), the saving and the cancelling of its
// pending edit. The record-form controller implements it.
class RegistroFormulario {
 public:
  virtual ~RegistroFormulario() = default;
  // The state of the controller's dataset.
  virtual platform::db::Dataset::State Status_cds() const = 0;
  // Cancels the pending edit. With abocancelamento true a user whose option
  // asks for it confirms first; false when the edit was kept.
  virtual bool Cancelar(bool abocancelamento) = 0;
  // Saves the pending edit as the form's own "Salvar" does (its checks, its
  // refusal's message); true when the record is no longer being edited.
  virtual bool Salvar() = 0;

  bool editando() const {
    auto s = Status_cds();
    return s == platform::db::Dataset::State::Edit || s == platform::db::Dataset::State::Insert;
  }
};

// A module form as the main window sees it. The form's widget implements it
// besides being a widget whose object name begins with "frm".
class FormularioModulo {
 public:
  virtual ~FormularioModulo() = default;
  // The record-form controller, or null for forms that edit no records.
  virtual RegistroFormulario* registro() { return nullptr; }
};

}  // namespace orvane::app

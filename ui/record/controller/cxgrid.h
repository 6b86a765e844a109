#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/layoutstore.h"

namespace orvane::ui {

// Each user's column layout of each grid view, kept in `usuariogrid` (one row
// per user, form and view; the form is the row of `form` whose `nmcomponente`
// is the form's name in upper case). Grids apply it when the form is created
// and save it whenever a column is moved or resized.
class TControllerCxGrid : public platform::widgets::LayoutStore {
 public:
  // The form's code; raises "Formulário " + name + " não cadastrado." + CR +
  // "Favor informar a Orvane." when the form is not registered.
  static std::int32_t CodigoFormulario(const std::string& anmform);

  std::optional<platform::widgets::GridLayout> load(const platform::widgets::LayoutKey& key) override;
  void save(const platform::widgets::LayoutKey& key, const platform::widgets::GridLayout& layout) override;

  // The row colour of status grids: a `nucor` other than 0 paints the row's
  // text in that colour (blue-green-red order) and bold; pure red (255) is
  // also struck out. Text or 0 leaves the row as it is.
  static platform::widgets::RowStyle AplicarNucor(const platform::db::Dataset& row);
};

// The row colour of grids that show bank-account colours: a row whose
// `nucorconta` holds a colour has its text in that colour and bold; any other
// row follows the status colour (TControllerCxGrid::AplicarNucor).
class TControllerLocalizar {
 public:
  static platform::widgets::RowStyle tbvCustomDrawCell(const platform::db::Dataset& row);
};

}  // namespace orvane::ui

/*
 * Builds the cell colour rules of the return-control grids. A rule compares the column's field
 * name, whatever its case, with the ones it knows, reads the quantities it needs from the row at
 * hand, asks the controller for a colour and paints it over the style it was given. Cells of other
 * columns keep their style.
 */
#include "ui/search/view/cores_devolucao.h"

#include <optional>
#include <string>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "ui/search/controller/cores_devolucao.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// An empty cell counts as 0.
double numeroCelula(const db::Dataset& d, const char* campo) {
  return d.hasField(campo) && !d.field(campo).isNull() ? d.field(campo).asDouble() : 0;
}

// Bold comes only together with a colour; without one the style goes back as it came.
widgets::RowStyle pintar(widgets::RowStyle s, std::optional<unsigned> cor) {
  if (cor) {
    s.color = cor;
    s.bold = true;
  }
  return s;
}

}  // namespace

widgets::CellStyleRule CoresControleDevolucao(const char* devolvida) {
  // Copied into a string held by the rule, which outlives this call and so can't rely on the
  // caller's pointer.
  const std::string campoDevolvido = devolvida;
  return [campoDevolvido](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    if (core::equalsIgnoreCase(campo, "NUDIAS")) return pintar(s, devolucao::CorDias(numeroCelula(d, "nudias")));
    if (core::equalsIgnoreCase(campo, campoDevolvido))
      return pintar(s, devolucao::CorDevolucao(numeroCelula(d, campoDevolvido.c_str()), numeroCelula(d, "qtitem")));
    if (core::equalsIgnoreCase(campo, "QTSALDO")) return pintar(s, devolucao::CorSaldo(numeroCelula(d, "qtsaldo")));
    return s;
  };
}

widgets::CellStyleRule CoresQtDevolvida(const char* devolvida) {
  const std::string campoDevolvido = devolvida;
  return [campoDevolvido](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    if (core::equalsIgnoreCase(campo, campoDevolvido))
      return pintar(s, devolucao::CorQtDevolvida(numeroCelula(d, campoDevolvido.c_str()), numeroCelula(d, "qtitem")));
    return s;
  };
}

}  // namespace orvane::ui::view

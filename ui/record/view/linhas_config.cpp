/*
 * Turns the descriptions of a document type's settings into grid columns in one pass, where the
 * latest group heading becomes the band of the columns after it. A group yields no column, so
 * positions in the result differ from positions in the input. Lookup lists come from the main data
 * module, and a list that cannot be had leaves its column plain instead of failing the form.
 */
#include "ui/record/view/linhas_config.h"

#include <exception>
#include <string>

#include "persistence/model/main.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// Null covers three cases: no table named, no data module yet, or a standard exception while
// getting the list.
db::Dataset* listaConfig(const char* tabela) {
  if (!tabela || !persistence::hasDtmmain()) return nullptr;
  try {
    return &persistence::dtmmain().RetornarDataSourceTabela(tabela);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::vector<widgets::Column> colunasConfig(const std::vector<LinhaConfig>& linhas) {
  std::vector<widgets::Column> cols;
  std::string grupo;
  for (const LinhaConfig& l : linhas) {
    if (l.tipo == TipoLinha::Grupo) {
      grupo = l.rotulo;
      continue;
    }
    widgets::Column c;
    c.field = l.campo;
    c.name = std::string("row") + l.campo;
    // Four blanks per level indent the caption: level 2 puts eight before the label. `nivel` must
    // not be negative, as the cast would make it huge.
    c.caption = std::string(static_cast<std::size_t>(l.nivel) * 4, ' ') + l.rotulo;
    c.band = grupo;
    switch (l.tipo) {
      case TipoLinha::Marca: c.kind = widgets::ColumnKind::Check; break;
      case TipoLinha::Inteiro:
        c.editor = widgets::Editor::Calc;
        c.mask = "0";
        break;
      case TipoLinha::Taxa:
        c.editor = widgets::Editor::Calc;
        c.mask = "##0.00";
        break;
      case TipoLinha::Lista:
        if (db::Dataset* d = listaConfig(l.lista)) {
          c.lookup = d;
          c.lookupKey = std::string("cd") + l.lista;
          c.lookupList = std::string("nm") + l.lista;
        }
        break;
      default: c.kind = widgets::ColumnKind::Text; break;
    }
    cols.push_back(std::move(c));
  }
  return cols;
}

}  // namespace orvane::ui::view

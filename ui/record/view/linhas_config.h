#pragma once
#include <vector>

#include "platform/widgets/datagrid.h"

// The settings of a document type shown as one record laid out in rows:
// group headings, check boxes, texts, numbers and lookup lists.
namespace orvane::ui::view {

enum class TipoLinha { Grupo, Marca, Texto, Memo, Inteiro, Taxa, Lista };

struct LinhaConfig {
  const char* campo;  // null for a group row
  const char* rotulo;
  TipoLinha tipo;
  int nivel;          // rows are indented under the row before them of a lower level
  const char* lista;  // the lookup table of a list row
};

// The grid's columns of `linhas`: each group row names the band of the rows
// after it; lists look up "cd"/"nm" + table in the main data module's list of
// that table (a plain column without it).
std::vector<platform::widgets::Column> colunasConfig(const std::vector<LinhaConfig>& linhas);

}  // namespace orvane::ui::view

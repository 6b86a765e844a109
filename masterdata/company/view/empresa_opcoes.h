#pragma once
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::masterdata::view {

// One row of the company's options tree: its depth, the column of `empresa`
// it edits (empty for a heading), how it is edited, its caption and, by kind,
// the choices ("value=text;..."), the lookup list or the mask; integer rows
// may carry the spin editor's bounds.
struct OpcaoEmpresa {
  enum class Tipo { Grupo, Marca, Texto, Pasta, Segredo, Inteiro, Decimal, Dinheiro, Data, Hora, Lista, Escolha, Cnpj };
  int nivel;
  const char* coluna;
  Tipo tipo;
  const char* titulo;
  const char* extra;
  int minimo = 0;
  int maximo = 0;
};

// Every option of the company, in the tree's order and nesting.
const std::vector<OpcaoEmpresa>& opcoesEmpresa();

// The options tree over the company row: captions in the first column, the
// editors (named after their columns) in the second. Folder rows choose a
// folder, the RPA account and cost-centre rows and the predominant product
// open their searches, all only while the row is being edited. A column this
// database does not have is left out.
QTreeWidget* arvoreOpcoes(platform::db::Dataset& ds, QWidget* pai);

}  // namespace orvane::masterdata::view

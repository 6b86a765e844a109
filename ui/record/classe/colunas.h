#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::ui {

// One column of an editable grid over a catalogue table, as the field
// catalogue (`campo`, `tabelacampopropriedade`) describes it.
struct ColunaGrade {
  std::string campo;    // the dataset field (as the dataset names it)
  std::string caption;  // empty: the field name
  int width = 0;        // 0: the grid's own
  int colindex = 0;     // 0: field order
  bool visivel = true;
  bool somenteLeitura = false;
  bool check = false;       // "S"/"N" as a check box
  bool cor = false;         // a colour value chosen from the named colours ("Cor", `nucor`)
  bool maiusculas = false;  // upper-case text editor
  std::string buttonedit;   // a lookup button on the cell, when not empty
  bool focavel = true;      // false: the cursor passes over the column
  // The editor class the catalogue names ("TcxCurrencyEditProperties",
  // "TcxCalcEditProperties", "TcxDateEditProperties", "TcxLookupComboBoxProperties",
  // "TcxCheckBoxProperties", "TcxBlobEditProperties", "TcxTextEditProperties"); empty: by the field.
  std::string propriedade;
  std::string displayformat;  // the display format of numbers, when set
  // Lookup columns: the list (the main data module's list of the catalogue
  // table named by the column's list source), the list column shown, and the
  // key column of the list (the field's own name).
  platform::db::Dataset* lista = nullptr;
  std::string listaCampo;
  std::string listaChave;
};

// The columns of the editable grid of table `tbl` over `ds`: every field but
// the audit and company columns, with captions, widths, visibility, focus,
// editors, lists and display formats from the field catalogue; the key column
// reads "Código", the name column "Nome" (300 wide, upper case).
std::vector<ColunaGrade> ConfigurarColunasGrade(const std::string& tbl, const platform::db::Dataset& ds);

// What the grids built from the catalogue may do to the rows of a table: each
// operation is allowed unless `restricaooperacaoregistro` holds a row of its
// kind for the table's catalogue code (1 inserting, 2 deleting, 3 changing).
// A table outside the catalogue (code 0) has no restrictions.
struct OperacoesGrade {
  bool inserir = true;
  bool excluir = true;
  bool alterar = true;
};
OperacoesGrade RestricoesOperacao(std::int32_t cdtabela);

}  // namespace orvane::ui

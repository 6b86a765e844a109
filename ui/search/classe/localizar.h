#pragma once
#include <string>

#include "platform/widgets/formsurface.h"

// The lookup buttons of code edits (an ellipsis button or F11): each opens the
// search of one table and, when a row is chosen, writes the code (or the
// document number, or the plate) into the edit and the record's name into the
// label. A cancelled search leaves edit and label exactly as they were.
// Edits and labels are named controls of the form's surface.
namespace orvane::ui {

class TLocalizar {
 public:
  using Surface = platform::widgets::FormSurface;
  static void edtcdclientePropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  static bool edtcdfornecedorPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  static void edtcdtransportadoraPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  static void edtcdprodutoPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  static void edtcdfuncionarioPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  static void edtcdequipamentoPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl);
  // The generic name search of any table; true when a row was chosen.
  static bool edtcodigoPropertiesButtonClick(const std::string& tabela, Surface& f, const std::string& edt,
                                             const std::string& lbl);
  static void edtcdorcamentoPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtcdordproducaoPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtcdordcompraPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtnuctePropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtnusaidaPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtnuduplicataPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtnupedidoPropertiesButtonClick(Surface& f, const std::string& edt);
  static void edtnuplacaveiculoPropertiesButtonClick(Surface& f, const std::string& edt);

  // The search of a criteria code edit by its name ("edtcd" + table, label
  // "lblnm" + table): the table's own search, or the generic one.
  static bool PesquisarEdit(Surface& f, const std::string& edt);
  // The same for an edit named otherwise, of `tabela` with its label `lbl`.
  static bool PesquisarEdit(Surface& f, const std::string& edt, const std::string& tabela, const std::string& lbl);

  // Empties every entry control of the form and the name labels (tag 2);
  // grids and buttons keep their state. (The Qt form also clears its check
  // boxes and radio groups.)
  static void LimparCriterio(Surface& f);

  // The name of a typed code beside its criteria edit (OnExit): empty or "0"
  // clears the label (false); a code without a row takes the focus back and
  // raises "Código %s inexistente na tabela %s".
  static bool EditLocalizarExit(Surface& f, const std::string& tbl, const std::string& nmcomponente,
                                const std::string& cdnu);
  // Leaving a plate or document-number edit: a typed value must be the `campo` of a
  // row of `tbl` (a whole number when `inteiro`), else the focus goes back and
  // "Código %s inexistente na tabela %s" is raised with the value and `nome`.
  static void ConferirExistente(Surface& f, const std::string& edt, const std::string& tbl, const std::string& campo,
                                const std::string& nome, bool inteiro);
  // Code edits take digits, Backspace, Enter and Ctrl+V only.
  static void KeyPressControl(char32_t& key);
};

}  // namespace orvane::ui

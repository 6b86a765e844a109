#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/value.h"

class QWidget;

namespace orvane::core {
class MissingSetting;
}

// Making a row of a table from the form that needs it, and coming back to
// that form with everything it had typed.
namespace orvane::ui::view::registro {

// Makes one row of `tabela` for the form `sobre` and gives its key; nothing
// when the person cancels or closes, or may not make one. The form of a
// table is the module form the main window opens with "act" + table, else the
// main window's table form when the table has a table entry there, else the
// quick insert (a name); `nome`, a name the person typed (a search's text),
// goes into the new row's name ("nm" + table); a module may install another
// for a table none of these makes (registrarCadastro). The form opens over
// `sobre` as a modal window of its own (not among the main window's forms),
// through the shared form base, so the logged-in user's rights apply: a user
// whose rights keep them from inserting into it (from editing it, with
// `registro`) is told so and nothing opens. It starts in "Novo" (with
// `registro`, on that row in "Editar"), at the control of field `campo` when
// one is named; its first save that writes closes it.
std::optional<core::Value> cadastrar(QWidget* sobre, const std::string& tabela, std::int64_t registro = 0,
                                     const std::string& campo = {}, const std::string& nome = {});

// What makes a row of a table whose rows no form of the main window makes one
// at a time (the product groups, made in the product manager's tree). The
// rights are those of "actnovo" on the form `formulario` and of the main
// window's entry `entrada` that opens it.
using Cadastro = std::function<std::optional<core::Value>(QWidget* sobre)>;
void registrarCadastro(const std::string& tabela, Cadastro cadastro, const std::string& formulario = {},
                       const std::string& entrada = {});

// Declares that `controle` takes rows of `tabela`: F2 or Insert on it, while
// its record is being edited, makes one (cadastrar) and puts its key in
// through `escrever`, or into the control's field when none is given. The
// lookup boxes and code edits of the record forms declare themselves
// (ligarCadastros); a form declares the controls it builds its own way.
void cadastroDoCampo(QWidget* controle, const std::string& tabela,
                     std::function<void(const core::Value& chave)> escrever = {});
// What F2 does on a declared control (a form's link label calls it): false
// when the control is not declared or its value cannot be written now.
bool cadastrarNoCampo(QWidget* controle);

// Every lookup box and code edit of the form whose list or field is the key of
// a table ("cd" + table) and that is not declared yet takes F2 and Insert; the
// lookup columns and the code columns of another table's key of its grids
// take F2. RecordFormWindow calls it as the form is concluded.
void ligarCadastros(QWidget* form);

// A refusal for something not made yet: asks the refusal's text and "Deseja
// cadastrar agora?"; on Yes makes it (cadastrar, with the refusal's table, row
// and field) and, when the refused field's control takes rows of that table,
// puts the new key there; true when it was made (a form that refused to go
// on can then go on). What the person typed there (the refused line
// edit's text, a grid cell's, or the text in that field of the form's record)
// goes into a new row (not one opened to edit) as typed into its own box or
// cell of the same field (a plate typed into a manifest is the new vehicle's
// plate, a code typed the new row's code where the person types it) or,
// typed as a name, into its name, wherever the new row left that empty. A box
// refused so keeps what was typed when its key was not put in (declined,
// cancelled, or a row of another table made), and takes the focus; a grid
// cell opens again with it. The action wrapper (ui/dialogs/view/dialogo.h)
// and the boxes of the record forms call it.
bool oferecerCadastro(QWidget* form, const core::MissingSetting& recusa);

// The control of `form` that edits field `campo`: the one of that object name
// (or "cbx" or "edt" + it, any letter case), else the data-aware control over
// that field; null when there is none.
QWidget* controleDoCampo(QWidget* form, const std::string& campo);

// The form's own lookup lists (boxes and grid columns over queries that are
// not the main data module's shared lists, which follow their tables
// themselves) are read again when a table they read is announced as changed.
// RecordFormWindow calls it as the form is built.
void seguirListas(QWidget* form);

}  // namespace orvane::ui::view::registro

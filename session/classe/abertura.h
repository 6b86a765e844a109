#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::app {

// What opening a record needs of the main window.
class JanelaPrincipal {
 public:
  virtual ~JanelaPrincipal() = default;
  // Whether the action may run now: built, enabled and shown.
  virtual bool acaoDisponivel(std::string_view acao) const = 0;
  // Runs the action as from the menu (logged, through the form manager); false
  // when it did not run or the person chose to stay on the current form.
  virtual bool executarAcao(std::string_view acao) = 0;
  // The form manager's current form, lower case ("frmcliente"); empty when none.
  virtual std::string formularioAtual() const = 0;
};

// A table word that opens records: the action that brings its form forward and
// the name of that form.
struct PalavraTabela {
  std::string palavra;
  std::string acao;        // empty: the word opens nothing (rpa)
  std::string formulario;  // lower case
  bool codigo64 = false;   // the code is passed with all 64 bits
};

// The words in the order they are tested; nullopt for a word not listed.
std::optional<PalavraTabela> PalavraDaTabela(std::string_view tbl);

// Opens record `codigo` of table `tbl` in its module form: only when the form's
// action is available; the action runs first (with the save question of the
// current form) unless that form is current; then the record opener the
// module registered for the word. True when the record was handed to the form.
// A code that does not fit the 32 bits of a word with 32-bit codes opens nothing.
bool Abrirformulario(JanelaPrincipal& janela, std::string_view tbl, std::int64_t codigo);

// A command of the command box: the action it runs and the word whose record a
// code opens (empty: a code does nothing).
struct Comando {
  std::string acao;
  std::string palavra;
  std::int64_t codigo = 0;  // 0: no code
};

// The typed text without accents, "|", apostrophes and surrounding blanks, in
// lower case, split into command and code ("cliente 15"); nullopt when the
// command is not one of the box's.
std::optional<Comando> InterpretarComando(std::string_view texto);

// Runs what the command box was given (Enter): with a code, the record opens
// through Abrirformulario; without one, the action runs. Commands whose action
// is not available do nothing.
void ExecutarComando(JanelaPrincipal& janela, std::string_view texto);

}  // namespace orvane::app

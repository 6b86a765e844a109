#pragma once
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace orvane::app::view {

// What a module registers for the main window to open its form: the factory
// (the form, a widget whose object name begins with "frm", created with the
// main window as parent; it may implement app::FormularioModulo) and what runs
// each time the form is brought forward (optional).
struct RegistroModulo {
  std::function<QWidget*(QWidget* owner)> criar;
  std::function<void(QWidget* form)> aoTrazer;
};

// The form that a main-window action opens; the action counts as built.
void registerModuleForm(std::string_view acao, RegistroModulo registro);
void registerModuleForm(std::string_view acao, std::function<QWidget*(QWidget* owner)> criar);
const RegistroModulo* moduleForm(std::string_view acao);

// The generic table form, created for each table action in the host panel and
// loaded with that table's rows; a table action counts as built once the
// schema creates its table.
using FabricaTabela = std::function<QWidget*(QWidget* panel, const std::string& tabela)>;
void registerTableForm(FabricaTabela criar);
const FabricaTabela* tableForm();

// Drops the registrations of forms, actions and openers (tests).
void clearFormRegistrations();

}  // namespace orvane::app::view

/*
 * Keeps the factories that open forms: one per module action, keyed by lower-case action name, and
 * a single one for table forms. Registering also marks actions as built in ActionCatalogue, so the
 * registrations and the catalogue's marks are cleared together.
 */
#include "session/view/formularios.h"

#include <map>
#include <stdexcept>

#include "session/classe/catalogo.h"
#include "core/text.h"
#include "database/schema.h"

namespace orvane::app::view {

namespace {

// Created on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, RegistroModulo>& modulos() {
  static std::map<std::string, RegistroModulo> m;
  return m;
}

FabricaTabela& tabela() {
  static FabricaTabela f;
  return f;
}

}  // namespace

void registerModuleForm(std::string_view acao, RegistroModulo registro) {
  // Checked before anything is stored: an unknown action or one of another kind throws and leaves
  // the map unchanged.
  const ActionEntry* e = ActionCatalogue::instance().find(acao);
  if (!e || e->kind != ActionKind::ModuleForm)
    throw std::invalid_argument("the main window opens no module form with " + std::string(acao));
  modulos()[core::lowerAscii(acao)] = std::move(registro);
  ActionCatalogue::instance().markBuilt(acao);
}

void registerModuleForm(std::string_view acao, std::function<QWidget*(QWidget* owner)> criar) {
  registerModuleForm(acao, RegistroModulo{std::move(criar), {}});
}

const RegistroModulo* moduleForm(std::string_view acao) {
  auto it = modulos().find(core::lowerAscii(acao));
  // An entry with an empty factory is reported as missing.
  return it == modulos().end() || !it->second.criar ? nullptr : &it->second;
}

void registerTableForm(FabricaTabela criar) {
  tabela() = std::move(criar);
  // A table action counts as built once the schema creates its table.
  for (const ActionEntry& e : ActionCatalogue::instance().actions())
    if (e.kind == ActionKind::TableForm && database::schemaCreatesTable(e.table))
      ActionCatalogue::instance().markBuilt(e.name);
}

const FabricaTabela* tableForm() { return tabela() ? &tabela() : nullptr; }

void clearFormRegistrations() {
  modulos().clear();
  tabela() = nullptr;
  ActionCatalogue::instance().clearRegistrations();
}

}  // namespace orvane::app::view

/*
 * Condenses a user's parallel rights lists into two sets of forbidden names and filters a form's
 * enable and show requests through them. Names get the same trimming and upper-casing when stored
 * and when asked for, so both sides must keep using one key function. Empty sets forbid nothing.
 */
#include "ui/record/classe/form_rights.h"

#include <algorithm>

#include "session/classe/permissao.h"
#include "session/classe/sessao.h"
#include "session/orm/usuario.h"
#include "core/text.h"

namespace orvane::ui {

namespace {

std::string chave(std::string_view nome) { return core::upperLatin(core::trimBlanks(nome)); }

// Erasing is what lets a later entry lift an earlier one: "N" followed by "S" for the same
// component leaves it allowed.
void marcar(std::set<std::string>& conjunto, const std::string& nome, bool restrito) {
  if (restrito) conjunto.insert(nome);
  else conjunto.erase(nome);
}

}  // namespace

FormRights FormRights::of(const app::TUsuario& u, std::string_view formName) {
  FormRights r;
  const std::string form = chave(formName);
  if (form.empty()) return r;
  // The four lists are read by a common index, so the shortest one sets the limit.
  const std::size_t n = std::min({u.Formulario.size(), u.Componente.size(), u.Ativar.size(), u.visivel.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (chave(u.Formulario[i]) != form || chave(u.Componente[i]) == "TRV") continue;
    const std::string nome = chave(app::ChavePermissao(u.Componente[i]));
    if (nome.empty()) continue;
    marcar(r.noEnable_, nome, core::trimBlanks(u.Ativar[i]) == "N");
    marcar(r.noShow_, nome, core::trimBlanks(u.visivel[i]) == "N");
  }
  return r;
}

FormRights FormRights::ofSession(std::string_view formName) {
  const app::TSessao* s = app::TSessao::instance();
  return s ? of(s->usuario, formName) : FormRights();
}

bool FormRights::mayEnable(std::string_view name) const { return !noEnable_.count(chave(name)); }
bool FormRights::mayShow(std::string_view name) const { return !noShow_.count(chave(name)); }

void RightsSurface::setEnabled(std::string_view name, bool enabled) {
  // Only a request to enable can be altered; disabling passes through. New rights act on later
  // calls, not on states already set.
  if (enabled && !rights_.mayEnable(name)) enabled = false;
  inner_.setEnabled(name, enabled);
}

void RightsSurface::setVisible(std::string_view name, bool visible) {
  if (visible && !rights_.mayShow(name)) visible = false;
  inner_.setVisible(name, visible);
}

}  // namespace orvane::ui

/*
 * Applies a user's rights entries to the components of a form and answers questions about single
 * tree nodes and grid columns. The entries are parallel lists in TUsuario (Formulario, Componente,
 * Ativar, visivel, comdesc), so one index describes one entry. Names are compared trimmed and in
 * upper case. RestaurarPermissaoMain undoes the applied state for some component kinds, and a
 * separate process-wide registry holds the tree nodes that rights can name.
 */
#include "session/classe/permissao.h"

#include <algorithm>
#include <map>

#include "session/classe/sessao.h"
#include "session/orm/usuario.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"

namespace orvane::app {

namespace {

using Kind = FormComponents::Kind;

// An empty or unknown value allows; a lower-case "n" does not restrict either.
bool restringe(const std::string& valor) { return core::trimBlanks(valor) == "N"; }

// The first component of each upper-case name, and the names in order.
struct Indice {
  std::vector<std::string> nomes;
  std::map<std::string, std::string> porNome;

  // emplace keeps the entry already there, so of two components whose names differ only in case
  // the first in form order wins.
  explicit Indice(const FormComponents& form) : nomes(form.components()) {
    for (const std::string& n : nomes) porNome.emplace(core::upperLatin(n), n);
  }
  // The pointer leads into porNome and is valid as long as this Indice lives.
  const std::string* find(const std::string& chave) const {
    auto it = porNome.find(chave);
    return it == porNome.end() ? nullptr : &it->second;
  }
};

// Reads the state first, so a form already in the wanted state gets no setter call.
void setEnabled(FormComponents& form, const std::string& nome, bool valor) {
  if (form.isEnabled(nome) != valor) form.setEnabled(nome, valor);
}
void setVisible(FormComponents& form, const std::string& nome, bool valor) {
  if (form.isVisible(nome) != valor) form.setVisible(nome, valor);
}

bool acaoDoControlador(const std::string& nome) {
  const std::string n = core::lowerAscii(nome);
  return n == "actsalvar" || n == "actexcluir" || n == "acteditar" || n == "actcancelar";
}

// Brings node text and rights description to one form, so "Relatório" and " RELATORIO" match.
std::string textoNo(std::string_view texto) {
  return core::upperLatin(core::trimBlanks(TXStr::RetiraAcentos(texto, false)));
}

// Every entry of the form that names the tree view removes the first node
// with its description when it restricts.
void aplicarArvore(FormComponents& form, const std::string& arvore, const std::string& nomeForm, const TUsuario& u) {
  const std::string arvoreU = core::upperLatin(arvore);
  for (std::size_t j = 0; j < u.Formulario.size(); ++j) {
    if (core::upperLatin(core::trimBlanks(u.Formulario[j])) != nomeForm ||
        core::upperLatin(core::trimBlanks(u.Componente[j])) != arvoreU)
      continue;
    // comdesc may be shorter than the other lists; a missing description counts as empty text.
    const std::string desc = textoNo(j < u.comdesc.size() ? u.comdesc[j] : std::string());
    const bool corta = restringe(u.visivel[j]) || restringe(u.Ativar[j]);
    // Read again for each entry, because an earlier deletion shifts the indexes of the nodes after
    // it.
    std::vector<std::string> nos = form.nodeTexts(arvore);
    for (std::size_t k = 0; k < nos.size(); ++k) {
      if (textoNo(nos[k]) != desc) continue;
      if (corta) {
        form.deleteNode(arvore, static_cast<int>(k));
        break;
      }
    }
  }
}

}  // namespace

// "qryCliente.nome" gives "qryCliente", while "edtNome.x" stays whole because the cut applies to
// the "qry" prefix alone.
std::string ChavePermissao(std::string_view componente) {
  std::string c = core::trimBlanks(componente);
  if (core::startsWithIgnoreCase(c, "qry")) {
    std::size_t p = c.find('.');
    if (p != std::string::npos) c = c.substr(0, p);
  }
  return c;
}

// Entries are applied in list order, so with two entries for one component the later one decides:
// "N" followed by "S" leaves it enabled, except for the four actions of acaoDoControlador. Entries
// that name no component of the form are skipped.
void AplicarPermissaoUsuario(FormComponents& form, const TUsuario& u) {
  const FormComponents::Lote lote(form);
  const std::string nomeForm = core::upperLatin(form.formName());
  const Indice indice(form);
  for (std::size_t i = 0; i < u.Formulario.size() && i < u.Componente.size(); ++i) {
    if (core::upperLatin(core::trimBlanks(u.Formulario[i])) != nomeForm) continue;
    const std::string* nome = indice.find(core::upperLatin(ChavePermissao(u.Componente[i])));
    if (!nome) continue;
    const bool ativar = !restringe(u.Ativar[i]), visivel = !restringe(u.visivel[i]);
    switch (form.kind(*nome)) {
      case Kind::Action:
        // For the controller's actions a right can take away but not give: "N" disables actSalvar,
        // anything else leaves its enabled state as it was.
        if (!ativar) setEnabled(form, *nome, false);
        else if (!acaoDoControlador(*nome)) setEnabled(form, *nome, true);
        setVisible(form, *nome, visivel);
        break;
      case Kind::MenuItem:
      case Kind::TabSheet:
      case Kind::GroupBox:
      case Kind::Control:
        setEnabled(form, *nome, ativar);
        setVisible(form, *nome, visivel);
        break;
      // A label follows visivel alone; its Ativar is ignored.
      case Kind::Label:
        setVisible(form, *nome, visivel);
        break;
      case Kind::GridColumn:
        if (form.isEditable(*nome) != ativar) form.setEditable(*nome, ativar);
        setVisible(form, *nome, visivel);
        break;
      case Kind::TreeView:
        aplicarArvore(form, *nome, nomeForm, u);
        break;
      case Kind::Other:
        break;
    }
  }
}

void AplicarPermissaoUsuario(FormComponents& form) {
  if (TSessao* s = TSessao::instance()) AplicarPermissaoUsuario(form, s->usuario);
}

// Unlike the component rules, one restricting entry is enough here: a later "S" entry with the
// same text does not bring the node back.
bool PermissaoNoArvore(const TUsuario& u, std::string_view form, std::string_view no) {
  const std::string nomeForm = core::upperLatin(core::trimBlanks(form));
  const std::string texto = textoNo(no);
  for (std::size_t i = 0; i < u.Formulario.size() && i < u.Componente.size(); ++i)
    if (core::upperLatin(core::trimBlanks(u.Formulario[i])) == nomeForm &&
        core::upperLatin(core::trimBlanks(u.Componente[i])) == "TRV" && i < u.comdesc.size() &&
        textoNo(u.comdesc[i]) == texto && (restringe(u.visivel[i]) || restringe(u.Ativar[i])))
      return false;
  return true;
}

void ConferirNoDaArvore(std::string_view form, std::string_view no) {
  const TSessao* s = TSessao::instance();
  if (s && !PermissaoNoArvore(s->usuario, form, no))
    throw core::ValidationError("Usuário sem permissão para executar \"" + core::trimBlanks(no) + "\".");
}

// The result is true for a hidden column, not for a permitted one. Without components or a
// matching entry it is false; entries "N" then "S" also give false.
bool PermissaoColunaGrade(const FormComponents& form, std::string_view coluna, const TUsuario& u) {
  if (form.components().empty()) return false;
  const std::string nomeForm = core::upperLatin(form.formName());
  const std::string colunaU = core::upperLatin(coluna);
  bool oculta = false;
  for (std::size_t i = 0; i < u.Formulario.size() && i < u.Componente.size(); ++i)
    if (core::upperLatin(core::trimBlanks(u.Formulario[i])) == nomeForm && core::upperLatin(ChavePermissao(u.Componente[i])) == colunaU)
      oculta = restringe(u.visivel[i]);
  return oculta;
}

void AlternarAcoesLogin(FormComponents& form, const std::vector<std::string>& acoes, bool conectado) {
  const FormComponents::Lote lote(form);
  for (const std::string& a : acoes) {
    form.setEnabled(a, conectado);
    form.setVisible(a, conectado);
  }
  // Has to follow the first loop, which gave the "Login" action the same state as the others; here
  // it is reversed.
  for (const std::string& a : acoes)
    if (form.caption(a) == "Login") {
      form.setEnabled(a, !conectado);
      form.setVisible(a, !conectado);
    }
}

// Needs the rights of the user who is leaving, since the entries tell which components to reset.
// Labels, other controls, grid columns and deleted tree nodes are not restored.
void RestaurarPermissaoMain(FormComponents& form, const TUsuario& u) {
  const FormComponents::Lote lote(form);
  const std::string nomeForm = core::upperLatin(form.formName());
  for (const std::string& nome : form.components()) {
    const Kind k = form.kind(nome);
    if (k != Kind::Action && k != Kind::MenuItem && k != Kind::TabSheet && k != Kind::GroupBox) continue;
    const std::string nomeU = core::upperLatin(nome);
    for (std::size_t i = 0; i < u.Formulario.size() && i < u.Componente.size(); ++i) {
      if (core::upperLatin(core::trimBlanks(u.Formulario[i])) != nomeForm || core::upperLatin(core::trimBlanks(u.Componente[i])) != nomeU)
        continue;
      setEnabled(form, nome, true);
      setVisible(form, nome, true);
      break;
    }
  }
}

namespace {

// The map is created on first use, so a registration made during static initialisation finds it
// ready.
std::map<std::string, std::function<std::vector<std::string>()>>& arvores() {
  static std::map<std::string, std::function<std::vector<std::string>()>> m;
  return m;
}

}  // namespace

void RegistrarArvoreDireitos(const std::string& form, std::function<std::vector<std::string>()> nos) {
  const std::string chave = core::upperLatin(core::trimBlanks(form));
  if (nos) arvores()[chave] = std::move(nos);
  else arvores().erase(chave);
}

// Runs the registered functions on each call, so the nodes are as current as those functions make
// them. Duplicates are found after trimming but with regard to case: "Vendas " and "Vendas" become
// one, "VENDAS" stays separate.
std::vector<std::pair<std::string, std::vector<std::string>>> ArvoresDireitos() {
  std::vector<std::pair<std::string, std::vector<std::string>>> r;
  for (const auto& [form, nos] : arvores()) {
    std::vector<std::string> unicos;
    for (std::string& n : nos()) {
      n = core::trimBlanks(n);
      if (!n.empty() && std::find(unicos.begin(), unicos.end(), n) == unicos.end()) unicos.push_back(std::move(n));
    }
    r.emplace_back(form, std::move(unicos));
  }
  return r;
}

}  // namespace orvane::app

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::app {

class TUsuario;

// The components of a form as the rights and the company switches see them:
// named actions, menu items, tab sheets, group boxes, labels, other controls,
// grid columns and tree views, in the form's component order. The screen
// layer implements it over a live form.
class FormComponents {
 public:
  enum class Kind { Action, MenuItem, TabSheet, GroupBox, Label, Control, GridColumn, TreeView, Other };

  virtual ~FormComponents() = default;
  // The form's name (its object name).
  virtual std::string formName() const = 0;
  // The names of the components, in the form's component order.
  virtual std::vector<std::string> components() const = 0;
  // Names compare without regard to letter case; Other when there is none.
  virtual Kind kind(std::string_view name) const = 0;
  // Enabled and shown are separate states: an action hidden keeps the enabled
  // state it was given and has it again once shown.
  virtual bool isEnabled(std::string_view name) const = 0;
  virtual bool isVisible(std::string_view name) const = 0;
  virtual void setEnabled(std::string_view name, bool enabled) = 0;
  virtual void setVisible(std::string_view name, bool visible) = 0;
  // Actions: the caption, and the checked state of option actions (setting it
  // does not run the action).
  virtual std::string caption(std::string_view name) const = 0;
  virtual bool isChecked(std::string_view name) const = 0;
  virtual void setChecked(std::string_view name, bool checked) = 0;
  // Grid columns: whether the column's values may be edited.
  virtual bool isEditable(std::string_view name) const = 0;
  virtual void setEditable(std::string_view name, bool editable) = 0;
  // Tree views: the texts of every node by absolute index (each node before
  // its children), and the deletion of one node with its children.
  virtual std::vector<std::string> nodeTexts(std::string_view name) const = 0;
  virtual void deleteNode(std::string_view name, int index) = 0;

  // While a Lote lives, the form's names are looked up in an index made once
  // instead of a walk over the form each time: for a run of rules over
  // hundreds of names, during which the form gains and loses no components.
  class Lote {
   public:
    explicit Lote(FormComponents& form) : form_(form) { form_.abrirLote(); }
    ~Lote() { form_.fecharLote(); }
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

   private:
    FormComponents& form_;
  };

 protected:
  virtual void abrirLote() {}
  virtual void fecharLote() {}
};

// The component a rights entry names: its trimmed name, or for a dataset field
// ("qry..." with a "." and the field) the part before the first ".".
std::string ChavePermissao(std::string_view componente);

// Applies the logged-in user's rights entries of this form to its components:
// for each entry of the form, the first component with the entry's name takes
// the entry's "Ativar" and "visivel" ("N" restricts, anything else allows).
// Save, delete, edit and cancel actions are never enabled here (their form's
// controller decides); dataset components are never changed.
void AplicarPermissaoUsuario(FormComponents& form, const TUsuario& usuario);
// The rights entry of the session user, when there is a session.
void AplicarPermissaoUsuario(FormComponents& form);

// Whether the rights let a node of the form's tree (its "trv") run: not when
// an entry of the form names the tree ("TRV") and the node's text (without
// accents, in any case) with "Ativar" or "visivel" "N", whatever another
// entry of the same text says, as the applier takes such a node off the tree.
bool PermissaoNoArvore(const TUsuario& usuario, std::string_view form, std::string_view no);
// What a query screen's rules call before they run a node of its tree (a
// report, an export, a function): a node the session user's rights take is
// refused with core::ValidationError "Usuário sem permissão para executar
// "<node>"." The screen has taken the node off its tree already; this holds
// when the run is reached all the same. Nothing is refused without a session.
void ConferirNoDaArvore(std::string_view form, std::string_view no);

// True when the rights hide that grid column of the form (the last entry naming
// it decides).
bool PermissaoColunaGrade(const FormComponents& form, std::string_view coluna, const TUsuario& usuario);

// Every listed action enabled and shown when conectado, disabled and hidden
// otherwise; the one captioned "Login" gets the opposite.
void AlternarAcoesLogin(FormComponents& form, const std::vector<std::string>& acoes, bool conectado);

// Enables and shows the actions, menu items, tab sheets and group boxes that
// the user's rights name on this form, so the next user starts unrestricted.
void RestaurarPermissaoMain(FormComponents& form, const TUsuario& usuario);

// The nodes of the query screens' trees that run a report, an export or a
// function, as the rights name them: by the screen's form and the node's
// text ("TRV" entries). Each screen's module registers its tree once, every
// node of it whatever a company's settings take off the screen, so the
// security manager can keep a permission for each (TModelManagerUser::
// RegistrarArvores). Registering a form again replaces its nodes; an empty
// function takes the form out.
void RegistrarArvoreDireitos(const std::string& form, std::function<std::vector<std::string>()> nos);
// The registered screens, by form name in upper case, each with its nodes in
// the order given, once each.
std::vector<std::pair<std::string, std::vector<std::string>>> ArvoresDireitos();

// The texts of the nodes without children of a tree whose nodes have
// `texto` and `filhos` (what a screen's tree runs), in order.
template <class No>
void FolhasDaArvore(const std::vector<No>& nos, std::vector<std::string>& folhas) {
  for (const No& n : nos) {
    if (n.filhos.empty()) folhas.push_back(n.texto);
    else FolhasDaArvore(n.filhos, folhas);
  }
}
template <class No>
std::vector<std::string> FolhasDaArvore(const std::vector<No>& raizes) {
  std::vector<std::string> folhas;
  for (const No& r : raizes) FolhasDaArvore(r.filhos, folhas);
  return folhas;
}

}  // namespace orvane::app

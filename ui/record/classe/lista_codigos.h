#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
class Field;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

// The lists of chosen codes of the search dialogs (a list view "lsv" + table
// fed by a code edit "edtcd" + table, a name edit "edtnm" + table and a
// search): each item is a code with its name; the searches read the codes
// back, one per line.
namespace orvane::ui {

struct ListaCodigos {
  struct Item {
    std::string codigo;
    std::string nome;
  };
  std::vector<Item> itens;
  int foco = -1;  // the focused item, -1 for none

  bool tem(const std::string& codigo) const;
  // The codes, one per line.
  std::string codigos() const;
};

// The multi-select searches of tables with a dialog of their own (customers,
// suppliers, products, production orders), installed by their subsystems:
// the chosen codes, one per line, empty when cancelled.
using PesquisaMultipla = std::function<std::string()>;
void registrarPesquisaMultipla(const std::string& tabela, PesquisaMultipla pesquisa);
void removerPesquisaMultipla(const std::string& tabela);
// Null when none is installed.
const PesquisaMultipla* pesquisaMultipla(const std::string& tabela);

class TFrm {
 public:
  // The table a list or edit stands for: the component name without its
  // prefix ("lsv", "edtcd", "edtnm"), with the kinds that stand for another
  // table (attendants and those responsible are employees, senders and
  // recipients customers; a supervisor only when added through a search).
  static std::string TabelaDoComponente(const std::string& nome, bool supervisor = false);

  // Codes one per line with their names, each once.
  static void Adicionardireto(const std::string& tbl, const std::string& cd, ListaCodigos& lsv);
  // The codes chosen in the table's search.
  static void AdicionarListView(ListaCodigos& lsv, const std::string& nomeLista, const std::string& tabela = {});
  // Enter in the code edit: the typed code when it exists (the edit is then
  // emptied); anything else is ignored. `key` 13 is consumed.
  static void AdicionarCodigoListView(ListaCodigos& lsv, const std::string& nomeLista, std::string& edtcd,
                                      char32_t& key, const std::string& tabela = {});
  // Enter in the name edit: the code of the typed name (free-text lists keep the text).
  static void AdicionarNomeListView(ListaCodigos& lsv, const std::string& nomeEdit, std::string& edtnm, char32_t& key,
                                    const std::string& tabela = {});
  static void ExcluirListView(ListaCodigos& lsv, bool botodos);

  // Type-ahead of a name edit: the first name of the table that starts with
  // the typed text (the company's rows for per-company tables).
  struct Completar {
    std::string texto;   // the whole name
    int inicio = 0;      // the selection: from the typed length
    int tamanho = 0;     // to the end
    std::string codigo;  // the row's key
  };
  static std::optional<Completar> PreencherNomeListView(const std::string& texto, const std::string& nomeEdit,
                                                        const std::string& tabela = {});

  // Validation of an employee code typed into a data-bound field: an empty
  // field empties `nmfield`; an unknown code raises "Código %s inexistente na
  // tabela Funcionário", an employee whose status does not allow documents
  // "Funcionário está no status ... que não permite ser inserido no " +
  // `fexibe` + "."; otherwise `nmfield` gets the employee's name. A refusal
  // moves the focus to the field's control on `form`.
  static void cdfuncionarioonvalidade(platform::db::Dataset& dataset, platform::db::Field& sender,
                                      const std::string& fexibe, const std::string& cdfield, const std::string& nmfield,
                                      platform::widgets::FormSurface* form = nullptr);

  // Lookup buttons of data-bound code fields. Each does nothing unless
  // `DataSet` inserts or edits (the supplier lookup instead needs the form's
  // first "actsalvar" action enabled, and puts a browsing row into edit); a
  // search that chooses nothing changes nothing. The code goes into the key
  // field, the name into the name field when the dataset has one and into the
  // form's name label when it has one.
  using Surface = platform::widgets::FormSurface;
  static void edtcodigoPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet, const std::string& atbl);
  static void edtcodigoPropertiesButtonClickString(Surface* form, platform::db::Dataset& DataSet,
                                                   const std::string& atbl);
  static void edtcdcfopPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet);
  // The customer search as the customers subsystem installs it (with its
  // new-record buttons); `bonovo` is kept for the callers.
  static void edtcdclientePropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet, bool bonovo);
  static void edtcdtransportadoraPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet);
  // Customer or carrier (`atbl`) into "cd" + `atbluse` (or + `atbl`).
  static void edtCodigoGenericoPropertiesButtonClick(const std::string& atbl, const std::string& atbluse,
                                                     Surface* form, platform::db::Dataset& DataSet);
  static void edtcdfornecedorPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet,
                                                   const std::string& nmfield, const std::string& lblnmfornecedor,
                                                   bool bonovo);
  // The product search (no presets; "&Novo" with `bonovo`), only while the
  // form's "actsalvar" is enabled: the chosen code into `nmfield` (a browsing
  // row is put in edit), the product's name into the label `lblnmproduto`.
  static void edtcdprodutoPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet,
                                                const std::string& nmfield, const std::string& lblnmproduto,
                                                bool bonovo);
  // The employee search, in any state of the row (a browsing row is put in
  // edit): the chosen code into `nmfield`, the employee's name into the field
  // `nmnome` when the dataset has it and into the form's label "lbl" + `nmnome`.
  static void edtcdfuncionarioPropertiesButtonClick(Surface* form, platform::db::Dataset& DataSet,
                                                    const std::string& nmfield, const std::string& nmnome);
  // Several customers, one row each: one chosen code goes into the current
  // row; several add a row for each code the dataset does not have yet.
  static void edtClientePropertiesButtonClickMult(platform::db::Dataset& DataSet);

  // The search button beside a criteria code edit `edt` (and its name label
  // `lbl`, empty for none) of the table `tab`, else of the edit's name without
  // its first five characters: accounts (of nature `acdnatureza` when not 0)
  // and cost centres through their hierarchical search, any other table
  // through the generic one. The edit shows the code (the level number for
  // accounts and cost centres), the label its name; an inactive account or
  // cost centre takes the focus and is refused. False when nothing was chosen.
  static bool btnfindClick(Surface& form, const std::string& edt, const std::string& lbl, const std::string& tab,
                           int acdnatureza = 0);

  // Post or cancel a dataset that inserts or edits; others are left alone.
  static void PostDetail(platform::db::Dataset& dataset);
  static void CancelDetail(platform::db::Dataset& dataset);
  static bool ExisteField(const platform::db::Dataset& Dataset, const std::string& nmfield);
  // The position of the form's first control of that name among its controls; -1 when none.
  static int IndexComponent(const Surface& form, const std::string& nmcomponente);
  static bool ExisteComponente(const Surface& form, const std::string& nmcomponente);
  // The title of a report run from a tree node: `titulo` and the texts from
  // the top node down to the node (at most three levels), joined by " \ ";
  // empty for deeper nodes.
  static std::string NomeRelatorioDaConsulta(const std::string& titulo, const std::vector<std::string>& caminho);

  // Marital-status choices.
  static std::vector<std::string> ConfigurarCDESTCIVEL();
};

}  // namespace orvane::ui

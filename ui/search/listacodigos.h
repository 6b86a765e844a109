#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

  // Marital-status choices.
  static std::vector<std::string> ConfigurarCDESTCIVEL();
};

}  // namespace orvane::ui

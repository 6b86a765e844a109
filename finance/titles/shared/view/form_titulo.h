#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "core/currency.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::finance {
class TControllerFrmTitulo;
}

namespace orvane::finance::view {

// The window the receivable and payable forms share: the record road wired to
// the title's rules (the form's save with its checks, "Excluir" after the
// title's checks, "Editar" and "Cancelar" locking and freeing the fields), the
// toolbar's menus of actions, the level edits of the account and cost centre,
// the F100 page, the settlement toolbar, the rows a double click opens, and
// the actions whose road is the same for both (apportionment, files, F100
// defaults, instalments). Each form builds its own fields and actions
// (finance/titles/receivables/view/duplicata.h, payables/view/autpagto.h);
// the rights stay with RecordFormWindow.
class TfrmTitulo : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  void actExcluirExecute();
  void actArquivoExecute();
  void actConfigurarExecute();

 protected:
  TfrmTitulo(QWidget* owner, const char* nome, const char* titulo);

  // The record controller over the title's query, opened empty, with the
  // rules of `ctl`: `tabela` and `exibe` name the title.
  void abrirTitulo(platform::db::Query& qry, TControllerFrmTitulo& ctl, const std::string& tabela,
                   const std::string& exibe);
  // The record actions: `salvar` is the form's save, `novo` runs after "Novo".
  void ligarAcoesTitulo(std::function<void()> salvar, std::function<void()> novo);
  // "Salvar": the title's checks, the record controller's save, and the
  // fields freed; with `liberarSeFalhar` a refusal that left the row frees
  // them too.
  void salvarTitulo(bool liberarSeFalhar);

  // An action named `nome` (tag `tag`) running `f` through the action
  // wrapper, added to the form and to `menu` when given.
  QAction* novaAcao(QMenu* menu, const char* nome, const char* texto, int tag, std::function<void()> f);
  // A toolbar button opening a menu of actions.
  std::pair<QAction*, QMenu*> botaoMenu(const char* nome, const char* texto);
  // The toolbar of a page's settlement actions ("tlbbaixa").
  QToolBar* barraBaixa(QWidget* pagina,
                       std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> acoes);
  // The F100 page with its "Configurar"; `valorAntesDaBase` puts "Valor PIS"
  // before "Base PIS".
  void paginaF100(QTabWidget* pgc, platform::db::Dataset& ds, bool valorAntesDaBase);

  // The form of `tabela` at row `codigo`, outside editing.
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  // The current title read again.
  void reabrir();
  // The apportionment of the current title.
  void rateio(const std::string& tabela, std::int32_t codigo, int natureza, core::Currency valor,
              std::int32_t cdplconta, std::int32_t cdcntcusto);
  // The instalment plan `cd` made by its dialog (0: none) announced and opened.
  void abrirParcelamento(std::int32_t cd, const char* mensagem);

  // A column of a dataset with a current row, or 0.
  static std::int64_t inteiro(const platform::db::Dataset& ds, const char* c);
  // A level-number edit (account, cost centre) whose F11 or button opens the
  // hierarchical search of `tabela` while the row is edited.
  static QWidget* nivelBusca(platform::db::Dataset& ds, const char* nome, const std::string& tabela, int natureza,
                             QWidget* pai);
  static QWidget* somenteLeitura(QWidget* w);

 private:
  platform::db::Query* qryTitulo_ = nullptr;
  TControllerFrmTitulo* titulo_ = nullptr;
};

}  // namespace orvane::finance::view

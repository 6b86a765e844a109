#pragma once
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/dialogs/controller/dlttabela.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// The body of the generic table editor: the title line, the grid toolbar
// ("Filtrar", "Exportar Excel", "Agrupar", "Alterar Contador"), the navigator
// (insert, delete, post, cancel), the grid, and the memo and tree of
// revision and log tables. The dialog and the main window's table form both
// show it.
class TabelaGrade : public QWidget {
  Q_OBJECT
 public:
  // Prepares the model (raises when the table is not in the catalogue).
  TabelaGrade(std::unique_ptr<TDltTabela> modelo, QWidget* parent = nullptr);
  ~TabelaGrade() override;

  TDltTabela& modelo() { return *modelo_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  QLabel* pnl() const { return pnl_; }
  QAction* actfiltrar() const { return actfiltrar_; }
  QAction* actexportarexcel() const { return actexportarexcel_; }
  QAction* actagrupar() const { return actagrupar_; }
  QAction* actalterarcontador() const { return actalterarcontador_; }
  QAction* actinserir() const { return actinserir_; }
  QAction* actexcluir() const { return actexcluir_; }
  QAction* actgravar() const { return actgravar_; }
  QAction* actcancelar() const { return actcancelar_; }
  QPlainTextEdit* memdsrevisao() const { return memo_; }
  QTreeWidget* trv() const { return trv_; }

  // The lookup button of the current cell's column (F11 in the grid).
  void LocalizarColunaAtual();
  // The row changed: title line, memo and log tree.
  void AtualizarLinha();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TDltTabela> modelo_;
  QLabel* pnl_ = nullptr;
  QToolBar* barra_ = nullptr;
  platform::widgets::DataGrid* grd_ = nullptr;
  QAction* actfiltrar_ = nullptr;
  QAction* actexportarexcel_ = nullptr;
  QAction* actagrupar_ = nullptr;
  QAction* actalterarcontador_ = nullptr;
  QAction* actinserir_ = nullptr;
  QAction* actexcluir_ = nullptr;
  QAction* actgravar_ = nullptr;
  QAction* actcancelar_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QTreeWidget* trv_ = nullptr;
  QSplitter* spl_ = nullptr;
  int ouvinte_ = 0;
};

// The generic table editor as a modal dialog ("&Fechar" posts a pending row
// and closes).
class Tfrmdlttabela : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlttabela(const TRecTabela& rectabela, QWidget* parent = nullptr);
  // The same with the caller's rules for the table (TDltTabela::Regras).
  Tfrmdlttabela(const TRecTabela& rectabela, TDltTabela::Regras regras, QWidget* parent = nullptr);
  TabelaGrade& grade() const { return *grade_; }
  QPushButton* btnfechar() const { return btnfechar_; }
  void btnfecharClick();

  // Shows the rows of the options' table and returns when the person closes it;
  // every change is written as it is posted.
  static void Abrir_dlg_Tabela(const TRecTabela& rectabela);
  static void Abrir_dlg_Tabela(const TRecTabela& rectabela, TDltTabela::Regras regras);
  // The rows of `nmtabela` whose "cd" + `atblorigem` is `acodigo`.
  static void ExibirTabela(const std::string& atblorigem, std::int64_t acodigo, const std::string& nmtabela);

 private:
  void montar(std::unique_ptr<TDltTabela> modelo);
  TabelaGrade* grade_ = nullptr;
  QPushButton* btnfechar_ = nullptr;
};

// The main window's table form: every row of `tabela` (the company's, when the
// table has `cdempresa`), editable as the catalogue allows, in a borderless
// widget (object name "frmTabela1") put into `panel`, with the logged-in
// user's rights applied. Null, after telling the person, when the table cannot
// be shown.
QWidget* AbrirFrmTabela(QWidget* panel, const std::string& tabela);

}  // namespace orvane::ui::view

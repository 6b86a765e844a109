#pragma once
#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/classe/dialogo_release.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::app::view {

// The release dialog ("Release"): the tree of the company's tickets, the open
// tickets and the release history, the ticket grid and the ticket page; the
// bar "Release" with Novo, Editar, the staff's Tela, Versão, Status and Tipo
// (edited in the grid), "Baixar nova versão" and "Atualizar IBT Tax". The
// rules are TControllerDialogoRelease's.
class TfrmRelease : public QDialog {
  Q_OBJECT
 public:
  TfrmRelease(std::unique_ptr<TControllerDialogoRelease> controller, QWidget* parent = nullptr);
  ~TfrmRelease() override;
  // The dialog for the session's company and user, run through the dialogs' runner.
  static void AbrirRelease(QWidget* parent = nullptr);

  TControllerDialogoRelease& controller() const { return *ctl_; }
  QTreeWidget* trv() const { return trv_; }
  QAction* acao(const char* nome) const;
  // The grid shown (tickets, or the staff's table) and its rows.
  platform::widgets::DataGrid* grade() const;
  platform::db::Dataset& chamados() const { return *chamados_; }
  QWidget* tbschamado() const { return tbschamado_; }
  // The node at the path of texts ({"Chamados", "Em aberto"}); a click on it.
  QTreeWidgetItem* no(const std::string& pai, const std::string& filho) const;
  void clicar(QTreeWidgetItem* no);

  // The ticket page's controls.
  QComboBox* cbxtela;
  QComboBox* cbxtipo;
  QComboBox* cbxstatus;
  QComboBox* cbxcliente;
  QComboBox* cbxversao;
  QPlainTextEdit* memdszvchamado;
  QLineEdit* edttarefa;
  QPushButton* btnok;
  QPushButton* btncancelar;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void aoClicar(QTreeWidgetItem* no);
  void mostrarChamados(const platform::db::WebResult& r, bool versaoVisivel);
  void aoMover();
  void edicao(bool ligada);
  void novo();
  void editar();
  void ok();
  void cancelar();
  void tabelaEquipe(const std::string& tabela);
  void executar(const std::function<void()>& fazer);
  void carregarCombos();
  void mostrarNoPagina(const Chamado& c);

  std::unique_ptr<TControllerDialogoRelease> ctl_;
  QToolBar* bar_ = nullptr;
  QTreeWidget* trv_ = nullptr;
  QStackedWidget* grades_ = nullptr;
  QWidget* tbschamado_ = nullptr;
  std::unique_ptr<platform::db::Dataset> chamados_;
  std::unique_ptr<platform::db::Dataset> tipos_, status_, telas_, versoes_, stversoes_;
  struct Tabela {
    std::unique_ptr<platform::db::Dataset> linhas;
    platform::widgets::DataGrid* grade = nullptr;
  };
  std::map<std::string, Tabela> equipe_;
  platform::widgets::DataGrid* grdchamado_ = nullptr;
  std::string tabelaEquipe_;
  Chamado editado_;
  bool editando_ = false;
  bool carregando_ = false;
  bool mostrado_ = false;
};

// Registers the dialog as the main window's "actlogalteracao".
void registerReleaseForms();

}  // namespace orvane::app::view

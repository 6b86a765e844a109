#pragma once
#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/column.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/localizar_base.h"

class QAction;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orvane::platform::widgets {
class DataGrid;
class WidgetSurface;
}  // namespace orvane::platform::widgets

namespace orvane::ui::view {

// A code edit of a criteria panel or a form: digits, Backspace, Enter and
// Ctrl+V only; F11 or its button asks for the table's search.
class EdtCodigo : public QLineEdit {
  Q_OBJECT
 public:
  explicit EdtCodigo(QWidget* parent = nullptr);
  QAction* botao() const { return botao_; }

 signals:
  void pesquisar();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* botao_;
};

// A "Sim" / "Não" / "Ambos" choice of a flag criterion (rdg + column).
class RadioSimNao : public QWidget {
  Q_OBJECT
 public:
  explicit RadioSimNao(const QString& titulo, QWidget* parent = nullptr);
  // 0 "Sim", 1 "Não", 2 "Ambos", -1 none.
  int indice() const;
  void setIndice(int i);

 private:
  QGroupBox* grupo_;
  QRadioButton* itens_[3];
};

// The Qt shape of every search dialog: the criteria panel above, "&Localizar",
// the read-only result grid with its toolbar ("Filtro", "Agrupar", "Excel",
// "Limpar Critério") and "Todos os registros", and "&Ok" (the default button,
// enabled while the last search found rows) / "&Cancelar". A member adds its
// criteria and columns and copies its criteria into its model in
// LerCriterios; the model builds the statement.
class TfrmLocalizarBase : public QDialog {
  Q_OBJECT
 public:
  TfrmLocalizarBase(TLocalizarBase& modelo, const QString& caption, QWidget* parent = nullptr);
  ~TfrmLocalizarBase() override;

  // ---- what a member builds
  QLineEdit* AdicionarTexto(const QString& rotulo, const QString& nome);
  // A code edit "edtcd" + table with its name label "lblnm" + table (tag 2):
  // F11 or the button opens the table's search, leaving the edit shows the name.
  EdtCodigo* AdicionarCodigo(const QString& rotulo, const std::string& tabela);
  RadioSimNao* AdicionarSimNao(const QString& titulo, const QString& nome);
  void DefinirColunas(std::vector<platform::widgets::Column> colunas);
  // Saves the user's column layout of the result grid on every move or resize.
  void SalvarLayouts(const std::string& nomeFormulario);
  // Row colours from the result's `nucor`.
  void ColorirPorNucor();
  // Counting Enter presses: the first searches, the second presses "&Ok".
  void setContarEnter(bool on) { contarEnter_ = on; }

  // ---- the entry routine's part: the chosen code, 0 when cancelled
  std::int64_t Executar();

  // ---- handlers (also reached by tests)
  void btnFindClick();
  void LimparCriterio();

  TLocalizarBase& modelo() { return modelo_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  QPushButton* btnFind() const { return btnFind_; }
  QPushButton* btnOk() const { return btnOk_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }
  QCheckBox* ckballrecords() const { return ckballrecords_; }
  QAction* actfiltro() const { return actfiltro_; }
  QAction* actagrupar() const { return actagrupar_; }
  QAction* actexcel() const { return actexcel_; }
  QAction* actlimparcriterio() const { return actlimparcriterio_; }
  platform::widgets::WidgetSurface& surface() const { return *surface_; }

 protected:
  // Copies the criteria of the panel into the model before a search.
  virtual void LerCriterios() {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void observarTeclas(QWidget* w);
  void atualizarOk();

  TLocalizarBase& modelo_;
  QGridLayout* criterios_ = nullptr;
  int linha_ = 0;
  platform::widgets::DataGrid* grd_ = nullptr;
  QToolBar* barra_ = nullptr;
  QPushButton* btnFind_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
  QCheckBox* ckballrecords_ = nullptr;
  QAction* actfiltro_ = nullptr;
  QAction* actagrupar_ = nullptr;
  QAction* actexcel_ = nullptr;
  QAction* actlimparcriterio_ = nullptr;
  std::unique_ptr<platform::widgets::WidgetSurface> surface_;
  TControllerCxGrid layouts_;
  bool contarEnter_ = false;
};

}  // namespace orvane::ui::view

#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

#include "ui/dialogs/controller/novo_tabela.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui::view {

// Moves a record from its stage or status to another one of the same table,
// with the justification the table asks for.
class Tfrmmudaretapa : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmmudaretapa(const TParametroMudardePara& p, QWidget* parent = nullptr);
  ~Tfrmmudaretapa() override;
  // The chosen stage's code (0 when cancelled); the justification goes back in `value`.
  static std::int64_t DlgMudardePara(TParametroMudardePara& value);

  QLabel* lblatual() const { return lblatual_; }
  QLabel* lblnmatual() const { return lblnmatual_; }
  QComboBox* cbx() const { return cbx_; }
  QPlainTextEdit* memdsjutificativa() const { return mem_; }
  QLabel* lbljustificativa() const { return lbljust_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancel() const { return cancel_; }

 private:
  void atualizarOk();
  std::unique_ptr<TMudarEtapa> modelo_;
  QLabel *lblatual_, *lblnmatual_, *lbljust_;
  QComboBox* cbx_;
  QPlainTextEdit* mem_;
  QPushButton *ok_, *cancel_;
};

}  // namespace orvane::ui::view

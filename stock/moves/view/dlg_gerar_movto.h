#pragma once
#include <QDialog>

#include <memory>

#include "stock/moves/controller/gerar_movto.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock::view {

// "Gerar Movimentação de Estoque": the open lines of a requisition to tick
// and, in the return mode, to change; the date; "&OK" runs the checks of the
// rules (stock/moves/controller/gerar_movto.h) and a refusal keeps it open.
class TfrmdlgGerarMovto : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgGerarMovto(TControllerGerarMovto& dialogo, QWidget* parent = nullptr);
  ~TfrmdlgGerarMovto() override;

  platform::db::Dataset& linhas() const { return *mtb_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  QDateEdit* edtdata() const { return data_; }
  QComboBox* cbxtipo() const { return tipo_; }
  QPushButton* btnok() const { return ok_; }
  void dataAlterada();
  void ok();

 private:
  void lerLinhas();
  void mostrarLinhas();

  TControllerGerarMovto& c_;
  std::unique_ptr<platform::db::Dataset> mtb_;
  platform::widgets::DataGrid* grade_;
  QComboBox* tipo_;
  QDateEdit* data_;
  QPushButton* ok_;
};

// The dialog the settlement and return open (installed by the stock screens).
class DialogoGerarMovtoQt : public DialogoGerarMovto {
 public:
  bool Executar(TControllerGerarMovto& dialogo) override;
};

}  // namespace orvane::stock::view

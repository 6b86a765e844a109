#pragma once
#include <QDialog>

#include <memory>

#include "stock/moves/controller/gerar_movto.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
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
// The purchase modes (a request from a requisition, a quotation or purchase
// order from a request) choose the type of what they make in the type box
// and, for the purchase order, the supplier and payment terms; no date.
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
  QLineEdit* edtfornecedor() const { return fornecedor_; }
  QComboBox* cbxcondpagto() const { return condpagto_; }
  void dataAlterada();
  void fornecedorAlterado();
  void ok();

 private:
  void lerLinhas();
  void mostrarLinhas();

  TControllerGerarMovto& c_;
  std::unique_ptr<platform::db::Dataset> mtb_;
  platform::widgets::DataGrid* grade_;
  QComboBox* tipo_;
  QDateEdit* data_;
  QLineEdit* fornecedor_;
  QLabel* nmfornecedor_;
  QComboBox* condpagto_;
  QPushButton* ok_;
};

// The dialog the settlement and return open (installed by the stock screens).
class DialogoGerarMovtoQt : public DialogoGerarMovto {
 public:
  bool Executar(TControllerGerarMovto& dialogo) override;
};

}  // namespace orvane::stock::view

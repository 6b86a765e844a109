#pragma once
#include <QDialog>

#include <memory>

class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance {
struct DialogoRetorno;
}

namespace orvane::finance::view {

// "Importar Retorno de Cobrança": one row per title of a bank return file, in
// file order, with the receivable matched to it; the five amounts summed in
// the footer; "&OK" settles, "&Cancelar" (Esc) gives up.
class TfrmdialogoRetornoCobranca : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdialogoRetornoCobranca(const DialogoRetorno& dialogo, QWidget* parent = nullptr);
  ~TfrmdialogoRetornoCobranca() override;

  platform::db::Dataset& cds() const { return *cds_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  QPushButton* btnOk() const { return ok_; }
  QPushButton* btnCancelar() const { return cancelar_; }

  // Shows the titles; true when the person confirmed with "&OK".
  static bool ImportarRetornoCobranca(DialogoRetorno& dialogo);

 private:
  std::unique_ptr<platform::db::Dataset> cds_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QPushButton *ok_ = nullptr, *cancelar_ = nullptr;
};

}  // namespace orvane::finance::view

#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>

class QPushButton;

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::invoicing {
class TControllerItsaidaImportacao;
}

namespace orvane::invoicing::view {

// "Importação": the import declaration of one invoice item (document,
// clearance, import values, the clearance state and city) and the additions
// of the declaration in a grid. OK checks the dates and the additions, then
// writes the declaration and its additions together; a refused check or a
// failed write keeps the dialog open with what was typed. Cancel writes
// nothing.
class Tfrmdlgitsaidaimportacao : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgitsaidaimportacao(std::int32_t cditsaida, bool editar, std::int64_t cdempresa, QWidget* parent = nullptr);
  ~Tfrmdlgitsaidaimportacao() override;

  // True when the person confirmed and the declaration was written; with
  // `editar` false the data are shown with OK disabled.
  static bool Executar(std::int32_t cditsaida, bool editar, std::int64_t cdempresa, QWidget* parent = nullptr);

  TControllerItsaidaImportacao& controlador() const { return *ctl_; }
  void btnOkClick();

 private:
  std::unique_ptr<TControllerItsaidaImportacao> ctl_;
  platform::widgets::DataGrid* tbv_ = nullptr;
};

}  // namespace orvane::invoicing::view

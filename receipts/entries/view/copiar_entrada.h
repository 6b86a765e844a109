#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace orvane::receipts {
class TControllerCopiarEntrada;
}

namespace orvane::receipts::view {

// "Copiar Nota de Serviço": the number, series, issue date and the due date
// or payment terms of a copy of a stored goods receipt; the rules are
// receipts/entries/controller/copiar_entrada.h.
class Tfrmcopiarentrada : public QDialog {
  Q_OBJECT
 public:
  Tfrmcopiarentrada(std::int32_t acdentrada, QWidget* parent = nullptr);
  ~Tfrmcopiarentrada() override;

  // The new receipt's code; 0 when the dialog was cancelled.
  static std::int32_t Copiar(std::int32_t acdentrada, QWidget* parent = nullptr);

  void btnokClick();
  std::int32_t copia() const { return copia_; }

 private:
  void lerCampos();
  std::unique_ptr<TControllerCopiarEntrada> c_;
  QLineEdit* edtnuentrada_ = nullptr;
  QLineEdit* edtnuserie_ = nullptr;
  QDateEdit* edtdtemissao_ = nullptr;
  QDateEdit* edtdtvencimento_ = nullptr;
  QComboBox* cbxcdcondpagto_ = nullptr;
  std::int32_t copia_ = 0;
};

}  // namespace orvane::receipts::view

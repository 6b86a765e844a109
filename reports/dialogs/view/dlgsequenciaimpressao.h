#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

class QPushButton;
class QSpinBox;

namespace orvane::reports::view {

// Asks for a numbered range to print (seal numbers, labels): "Início" and
// "Término", in sequence and above zero.
class Tfrmdlgsequenciaimpressao : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgsequenciaimpressao(QWidget* parent = nullptr);
  // True with the two numbers when the person confirms; the variables are
  // left alone otherwise.
  static bool ObterSequenciaImpressao(const std::string& texto, std::int64_t& inicio, std::int64_t& termino);

  // The handlers (public so tests reach them).
  void btnokClick();
  void sairInicio();
  void sairTermino();
  QSpinBox* edtinicio() const { return inicio_; }
  QSpinBox* edttermino() const { return termino_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void zeroInicio();
  void ordem(QSpinBox* foco);
  QSpinBox* inicio_;
  QSpinBox* termino_;
  QPushButton* ok_;
  QPushButton* cancelar_;
  bool verificando_ = false;
};

}  // namespace orvane::reports::view

#pragma once
#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The event-text dialog ("Evento"): the text of a correction letter or the
// justification of a cancellation, typed into a memo; "&OK" is enabled only
// when the text holds at least 15 characters besides the surrounding blanks.
// The same dialog asks the reason of a change of a supplier's quality index.
namespace orvane::einvoice::view {

class Tfrmdlgcartacorrecao : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgcartacorrecao(QWidget* parent = nullptr);

  // True with the text cleaned for the XML; false (and the text left) when cancelled.
  static bool GerarCartaCorrecao(std::string& texto);
  // The same dialog captioned "Motivo de Alteração de IQF": the text as typed.
  static bool getMotivoAlteracaoIQF(std::string& texto);

  QLabel* lbl() const { return lbl_; }
  QPlainTextEdit* mem() const { return mem_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 private:
  QLabel* lbl_;
  QPlainTextEdit* mem_;
  QPushButton* ok_;
  QPushButton* cancelar_;
};

}  // namespace orvane::einvoice::view

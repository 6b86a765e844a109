#pragma once
#include <string>
#include <vector>

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace orvane::services::view {

// "Anotação": the kind of an annotation (one of the list, a kind's template
// filling the text) and its text, for the internal notes of the service-order
// form and of the work queue. The block appended is
// services/orders/model/anotacao.h.
class TfrmAnotacao : public QDialog {
 public:
  explicit TfrmAnotacao(QWidget* pai);
  std::string tipo() const;
  std::string texto() const;
  // Lines joined by line feeds.
  static std::string juntar(const std::vector<std::string>& linhas);
  // The plain lines of a stored rich-text note.
  static std::string textoDaNota(const std::string& rtf);

 private:
  QComboBox* tipo_;
  QPlainTextEdit* texto_;
};

}  // namespace orvane::services::view

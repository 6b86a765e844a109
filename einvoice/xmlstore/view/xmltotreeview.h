#pragma once
#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// The XML viewer: any XML text as a tree of its elements with their values
// ("Tree View"), as the indented document ("XML") and as plain text
// ("Texto"), without accents, under the caller's title; "Fechar" closes it.
// Nothing is written to disk.
namespace orvane::einvoice::view {

class Tfrmdlgxmltotreeview : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgxmltotreeview(QWidget* parent = nullptr);

  // Shows the text (the tree mode is the only one); nothing is shown for a text
  // without elements. A text that is not XML raises the parser's error.
  static void ExibirXMLEmArvore(const std::string& titulo, const std::string& xml, bool boarvore = true);
  // Fills the views; false when the text has no element to show.
  bool carregar(const std::string& titulo, const std::string& xml);

  QTabWidget* pgc() const { return pgc_; }
  QTreeWidget* trv() const { return trv_; }
  QPlainTextEdit* mem() const { return mem_; }
  QPlainTextEdit* wbxml() const { return wbxml_; }
  QPushButton* btnfechar() const { return fechar_; }

 private:
  QTabWidget* pgc_;
  QTreeWidget* trv_;
  QPlainTextEdit* wbxml_;
  QPlainTextEdit* mem_;
  QPushButton* fechar_;
};

}  // namespace orvane::einvoice::view

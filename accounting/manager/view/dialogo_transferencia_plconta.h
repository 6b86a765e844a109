#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvane::platform::widgets {
class WidgetSurface;
}

namespace orvane::accounting::view {

// The transfer dialog ("Transferência entre Plano de Contas"): origin and
// destination accounts by level code, each with its search (also F11) and its
// name beside it; the search of one is limited to the nature of the account
// typed in the other. OK stays disabled until both level codes are filled.
class Tfrmdlgtransferenciaplconta : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgtransferenciaplconta(QWidget* parent = nullptr);
  ~Tfrmdlgtransferenciaplconta() override;

  // The origin comes preset (0 for none); true when the person confirmed,
  // with both codes set.
  static bool Transferir(std::int32_t& acdplcontaorigem, std::int32_t& acdplcontadestino, QWidget* parent = nullptr);

  // Leaving an editor ("plcontaorigem" or "plcontadestino"): the account's
  // name into its label, an unknown level code refused; OK follows the editors.
  void sair(const char* sufixo);
  // The search button of an editor.
  void buscar(const char* sufixo);

 private:
  QLineEdit* edtorigem_ = nullptr;
  QLineEdit* edtdestino_ = nullptr;
  QPushButton* btnok_ = nullptr;
  std::unique_ptr<platform::widgets::WidgetSurface> tela_;
};

}  // namespace orvane::accounting::view

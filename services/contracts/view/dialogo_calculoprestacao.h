#pragma once
#include <memory>

#include <QDialog>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::services {
class TCalculoPrestacao;
}

namespace orvane::services::view {

// "Cálculo de Prestação": the plot-sale calculator. Leaving any input but the
// issue date recomputes the property value, the intermediate instalments'
// share, the amount financed, the monthly instalment and the first due dates.
// Nothing is stored.
class TfrmdlgCalculoPrestacao : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgCalculoPrestacao(QWidget* parent = nullptr);
  ~TfrmdlgCalculoPrestacao() override;

  static void Executar(QWidget* parent = nullptr);
  // The fields of the dialog (inputs and results), one row.
  platform::db::Dataset& dados() const { return *prm_; }
  const TCalculoPrestacao& calculo() const { return *calculo_; }
  void calcular();

 private:
  std::unique_ptr<platform::db::Dataset> prm_;
  std::unique_ptr<TCalculoPrestacao> calculo_;
};

}  // namespace orvane::services::view

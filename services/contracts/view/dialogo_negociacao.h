#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

class QSpinBox;
class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::services {
class TItContratoNegociacao;
}

namespace orvane::services::view {

// "Gerar Parcelamento de Contrato": one negotiation of a contract. "Gerar"
// checks the fields, computes the instalments by the French table and shows
// them; "OK" stores the negotiation computed by the last "Gerar" with its
// instalments and one receivable each, all in one transaction (a failure
// leaves the dialog open with what was typed).
class TfrmdlgGerarNegociacaoContrato : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgGerarNegociacaoContrato(std::int32_t cdcontrato, QWidget* parent = nullptr);
  ~TfrmdlgGerarNegociacaoContrato() override;

  // Shows the dialog for the contract; true when a negotiation was stored.
  static bool GerarNegociacaoContrato(std::int32_t cdcontrato, QWidget* parent = nullptr);

  void btngerarClick();
  void btnokClick();
  platform::db::Dataset& campos() const { return *prm_; }
  platform::db::Dataset& previa() const { return *mtb_; }
  QSpinBox* edtnuparcela() const { return edtnuparcela_; }
  QSpinBox* edtdiavencimento() const { return edtdiavencimento_; }
  const TItContratoNegociacao& negociacao() const { return *negociacao_; }

 private:
  // Focuses the field and refuses with the message.
  [[noreturn]] void recusar(const char* controle, const std::string& mensagem);
  std::int32_t cdcontrato_;
  std::unique_ptr<TItContratoNegociacao> negociacao_;
  std::unique_ptr<platform::db::Dataset> prm_;
  std::unique_ptr<platform::db::Dataset> mtb_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QSpinBox* edtnuparcela_ = nullptr;
  QSpinBox* edtdiavencimento_ = nullptr;
  QPushButton* btngerar_ = nullptr;
};

}  // namespace orvane::services::view

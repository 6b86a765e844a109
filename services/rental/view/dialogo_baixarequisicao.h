#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::services::view {

// "Baixa Requisição" / "Entrada Requisição": the accessories of a rental
// issued from stock (kind 1) or taken back (kind 2). One checked row per
// accessory offered; "&Ok" moves the checked ones.
class TfrmBaixaRequisicao : public QDialog {
  Q_OBJECT
 public:
  TfrmBaixaRequisicao(std::int32_t cdlocacao, std::int32_t tpmovimento, QWidget* parent = nullptr);
  ~TfrmBaixaRequisicao() override;

  // Shows the dialog; true when it was confirmed and the moves written.
  static bool ProcessarRequisicao(std::int32_t cdlocacao, std::int32_t tpmovimento, QWidget* parent = nullptr);

  platform::db::Dataset& linhas() const { return *mtb_; }
  void btnokClick();

 private:
  std::int32_t tpmovimento_;
  std::unique_ptr<platform::db::Dataset> mtb_;
};

}  // namespace orvane::services::view

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_negociacao.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

// "Localizar Negociação Contas a Receber" and "Localizar Parcelamento Contas a
// Pagar": one row is chosen; the chosen code, 0 when cancelled.
class TfrmLocalizarNegociacao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarNegociacao(QWidget* parent = nullptr);
  ~TfrmLocalizarNegociacao() override;
  TLocalizarNegociacao& modeloNegociacao() { return *modelo_; }

 protected:
  TfrmLocalizarNegociacao(std::unique_ptr<TLocalizarNegociacao> m, const QString& titulo, QWidget* parent);
  void LerCriterios() override;

 private:
  std::unique_ptr<TLocalizarNegociacao> modelo_;
};

class TfrmLocalizarParcelamento : public TfrmLocalizarNegociacao {
  Q_OBJECT
 public:
  explicit TfrmLocalizarParcelamento(QWidget* parent = nullptr);
};

std::int64_t LocalizarNegociacao();
std::int64_t LocalizarParcelamento();
// Installs both under their tables in the searches registry.
void registrarPesquisasNegociacao();

}  // namespace orvane::ui::view

/*
 * Declares search dialogs for bank and stock movements, cheques and bank collections. Each dialog
 * owns its search model and reads its own criteria into it through LerCriterios, which the shared
 * base calls before a search runs. The entry routines give back the chosen code as a plain
 * integer, so a caller needs neither the dialog nor the model.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_banco.h"
#include "ui/search/view/localizar_base.h"

class QComboBox;
class QShowEvent;

namespace orvane::ui::view {

// "Localizar Movimento Bancário".
class TfrmLocalizarMovBancario : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarMovBancario(QWidget* parent = nullptr);
  ~TfrmLocalizarMovBancario() override;
  TLocalizarMovBancario& modeloMov() { return *modelo_; }
  QComboBox* cbxorigem() const { return origem_; }

 protected:
  void LerCriterios() override;
  // The base calls this from its direct search, once the model's Localizar has returned without an
  // exception; a search through LocalizarParalelo doesn't pass here.
  void Localizado() override;
  void showEvent(QShowEvent* event) override;

 private:
  // The base constructor wants a reference to a model, yet bases are built before members, so the
  // model arrives here ready made. On destruction the order reverses: modelo_ is gone before the
  // base destructor runs.
  explicit TfrmLocalizarMovBancario(std::unique_ptr<TLocalizarMovBancario> m, QWidget* parent);
  std::unique_ptr<TLocalizarMovBancario> modelo_;
  QComboBox *origem_ = nullptr, *natureza_ = nullptr;
};

// "Localizar Cheque".
class TfrmLocalizarCheque : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarCheque(QWidget* parent = nullptr);
  ~TfrmLocalizarCheque() override;
  TLocalizarCheque& modeloCheque() { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  explicit TfrmLocalizarCheque(std::unique_ptr<TLocalizarCheque> m, QWidget* parent);
  std::unique_ptr<TLocalizarCheque> modelo_;
};

// "Localizar Cobrança Bancária".
class Tfrmlocalizarcobranca : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit Tfrmlocalizarcobranca(QWidget* parent = nullptr);
  ~Tfrmlocalizarcobranca() override;
  TLocalizarCobranca& modeloCobranca() { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  explicit Tfrmlocalizarcobranca(std::unique_ptr<TLocalizarCobranca> m, QWidget* parent);
  std::unique_ptr<TLocalizarCobranca> modelo_;
};

// "Localizar Movimentação" (stock moves).
class TfrmLocalizarMovto : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarMovto(QWidget* parent = nullptr);
  ~TfrmLocalizarMovto() override;
  TLocalizarMovto& modeloMovto() { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  explicit TfrmLocalizarMovto(std::unique_ptr<TLocalizarMovto> m, QWidget* parent);
  std::unique_ptr<TLocalizarMovto> modelo_;
};

// The entry routines: the chosen code, 0 when cancelled.
std::int64_t LocalizarMovbancario();
std::int64_t LocalizarCheque();
std::int64_t LocalizarCobranca();
std::int64_t LocalizarMovto();
// Installs the four in the searches registry ("movbancario", "cheque",
// "cobranca", "movto").
void registrarPesquisasBanco();

}  // namespace orvane::ui::view

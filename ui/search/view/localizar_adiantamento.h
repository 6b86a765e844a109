#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_adiantamento.h"
#include "ui/search/view/localizar_base.h"

class QComboBox;

namespace orvane::ui::view {

// "Localizar Adiantamento Cliente": a status given fixes the "Status" combo
// (and searches again when the result holds rows); one row is chosen.
class TfrmLocalizarAdntCliente : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarAdntCliente(QWidget* parent = nullptr);
  ~TfrmLocalizarAdntCliente() override;
  std::int64_t Localizar(std::int32_t cdstatus);
  TLocalizarAdiantamento& modeloAdnt() { return *modelo_; }
  QComboBox* cbxstatus() const;

 protected:
  void LerCriterios() override;

 private:
  explicit TfrmLocalizarAdntCliente(std::unique_ptr<TLocalizarAdiantamento> m, QWidget* parent);
  std::unique_ptr<TLocalizarAdiantamento> modelo_;
};

// "Localizar Adiantamento Fornecedor": a supplier or a status given fixes its
// control; "&Ok" is the default button. The single-choice entry keeps one row
// selected, the multiple-choice entry any number.
class TfrmLocalizarAdntFornecedor : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarAdntFornecedor(QWidget* parent = nullptr);
  ~TfrmLocalizarAdntFornecedor() override;
  // The chosen `cdadntfornecedor`, 0 when cancelled.
  static std::int64_t Localizaradntfornecedor(std::int32_t cdstatus, std::int64_t cdfornecedor);
  // The chosen codes joined by "\r" into `codigos` (cleared first; empty when
  // cancelled); the result is the current row's code.
  static std::int64_t LocalizaradntfornecedorMult(std::int32_t cdstatus, std::string& codigos,
                                                  std::int64_t cdfornecedor);
  TLocalizarAdiantamento& modeloAdnt() { return *modelo_; }
  QComboBox* cbxstatus() const;

 protected:
  void LerCriterios() override;

 private:
  explicit TfrmLocalizarAdntFornecedor(std::unique_ptr<TLocalizarAdiantamento> m, QWidget* parent);
  void preparar(std::int32_t cdstatus, std::int64_t cdfornecedor, bool varios);
  std::string selecionados();
  std::unique_ptr<TLocalizarAdiantamento> modelo_;
  // The supplier the last call fixed (0: none).
  std::int64_t fornecedorFixo_ = 0;
};

// The customer-advance search's entry routine.
std::int64_t LocalizarAdntCliente(std::int32_t cdstatus = 0);
// Installs both in the searches registry ("adntcliente", "adntfornecedor").
void registrarPesquisasAdiantamento();

}  // namespace orvane::ui::view

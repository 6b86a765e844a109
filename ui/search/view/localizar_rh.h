#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_rh.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;

namespace orvane::ui::view {

// "Localizar RH Master": occurrence masters by type and periods.
class TfrmLocalizarrhmaster : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarrhmaster(QWidget* parent = nullptr);
  ~TfrmLocalizarrhmaster() override;
  TLocalizarRhMaster& modeloRh() const { return *modelo_; }

 private:
  TfrmLocalizarrhmaster(std::unique_ptr<TLocalizarRhMaster> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarRhMaster> modelo_;
};

// "Localizar Treinamento": trainings by type, periods and participant, the
// hours summed in the footer.
class TfrmLocalizarTreinamento : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarTreinamento(QWidget* parent = nullptr);
  ~TfrmLocalizarTreinamento() override;
  TLocalizarTreinamento& modeloRh() const { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarTreinamento(std::unique_ptr<TLocalizarTreinamento> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarTreinamento> modelo_;
  QLineEdit* edtcdfuncionario_ = nullptr;
};

// "Localizar RH Ocorrência": occurrences by type, employee and day, newest first.
class TfrmLocalizarRHOcorrencia : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarRHOcorrencia(QWidget* parent = nullptr);
  ~TfrmLocalizarRHOcorrencia() override;
  TLocalizarRhOcorrencia& modeloRh() const { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarRHOcorrencia(std::unique_ptr<TLocalizarRhOcorrencia> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarRhOcorrencia> modelo_;
  QLineEdit* edtcdfuncionario_ = nullptr;
};

// "Localizar Controle de Hora Extra": one row per sheet item, the quantities
// summed in the footer.
class TfrmLocalizarRHHora : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarRHHora(QWidget* parent = nullptr);
  ~TfrmLocalizarRHHora() override;
  TLocalizarRhHora& modeloRh() const { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarRHHora(std::unique_ptr<TLocalizarRhHora> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarRhHora> modelo_;
  QLineEdit* edtcdfuncionario_ = nullptr;
};

std::int64_t LocalizarRhMaster();
std::int64_t LocalizarTreinamento();
std::int64_t LocalizarRhOcorrencia();
std::int64_t LocalizarRhHora();

// Registers the four as the searches of tables rhmaster, treinamento,
// rhocorrencia and rhhora.
void registrarPesquisasRh();

}  // namespace orvane::ui::view

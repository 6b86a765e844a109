#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

#include "finance/titles/instalments/controller/gerar_parcelamento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::platform::db {
class Query;
}

namespace orvane::finance::view {

// "Gerar Parcelamento de Contas a Receber": the header of the split, "Gerar",
// the editable rows and "OK" / "Cancelar". The rules are
// TControllerGerarParcelamentoDuplicata; the dialog only binds its fields.
class TfrmdlgGerarParcelamentoDuplicata : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgGerarParcelamentoDuplicata(QWidget* parent = nullptr);
  ~TfrmdlgGerarParcelamentoDuplicata() override;

  // Free generation: the first new title's code, 0 when cancelled or nothing
  // was written. Re-split of an invoice's or a CT-e's receivables: whether
  // they were replaced (a refusal on loading shows no dialog).
  static std::int32_t GerarParcelamentoDuplicata();
  static bool Redefinir(std::int32_t cdsaida, std::int32_t cdcte);

  TControllerGerarParcelamentoDuplicata& controller() { return ctl_; }
  void carregar();
  // The header's fields read into the rules and written back.
  void lerTela();
  void mostrarTela();
  void btnGerarClick();
  void btnOkClick();
  std::int32_t resultado() const { return resultado_; }

  QLineEdit *edtcdcliente = nullptr, *edtnudocumento = nullptr, *edtdshistorico = nullptr, *edtvltotal = nullptr,
            *edtvlparcela = nullptr, *edtnudiavencimento = nullptr, *edtnuplconta = nullptr, *edtnucntcusto = nullptr;
  QLabel *lblnmcliente = nullptr, *lblnmplconta = nullptr, *lblnmcntcusto = nullptr;
  QDateEdit* edtdtemissao = nullptr;
  QComboBox *cbxcondpagto = nullptr, *cbxtpcobranca = nullptr, *cbxtpag = nullptr;
  QSpinBox* edtnuparcela = nullptr;
  QCheckBox* ckbavista = nullptr;
  QPushButton *btngerar = nullptr, *btnok = nullptr, *btncancelar = nullptr;
  platform::widgets::DataGrid* grd = nullptr;
  // The lists the grid's code columns show their names or level numbers from.
  std::vector<std::unique_ptr<platform::db::Query>> listas;

 private:
  TControllerGerarParcelamentoDuplicata ctl_;
  std::int32_t resultado_ = 0;
  bool carregando_ = false;
};

// "Gerar Parcelamento de Contas a Pagar", the payable twin
// (TControllerGerarParcelamentoAutpagto).
class TfrmdlgGerarParcelamentoAutpagto : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgGerarParcelamentoAutpagto(QWidget* parent = nullptr);
  ~TfrmdlgGerarParcelamentoAutpagto() override;

  // Free generation for a supplier; re-split of a goods receipt's payables.
  static std::int32_t GerarParcelamento();
  static bool Redefinir(std::int32_t cdentrada);

  TControllerGerarParcelamentoAutpagto& controller() { return ctl_; }
  void carregar();
  void lerTela();
  void mostrarTela();
  void btnGerarClick();
  void btnOkClick();
  std::int32_t resultado() const { return resultado_; }

  QLineEdit *edtcdfornecedor = nullptr, *edtnudocumento = nullptr, *edtdshistorico = nullptr, *edtvltotal = nullptr,
            *edtvlparcela = nullptr, *edtnudiavencimento = nullptr, *edtnuplconta = nullptr, *edtnucntcusto = nullptr;
  QLabel *lblnmfornecedor = nullptr, *lblnmplconta = nullptr, *lblnmcntcusto = nullptr;
  QDateEdit *edtdtemissao = nullptr, *edtdtentrada = nullptr, *edtdtinicial = nullptr;
  QSpinBox *edtnuparcelainicial = nullptr, *edtnuparcela = nullptr, *edtnudias = nullptr;
  QComboBox *cbxtpcobranca = nullptr, *cbxtpag = nullptr;
  QCheckBox* ckbemissaovencimento = nullptr;
  QPushButton *btngerar = nullptr, *btnok = nullptr, *btncancelar = nullptr;
  platform::widgets::DataGrid* grd = nullptr;
  // The lists the grid's code columns show their names or level numbers from.
  std::vector<std::unique_ptr<platform::db::Query>> listas;

 private:
  TControllerGerarParcelamentoAutpagto ctl_;
  std::int32_t resultado_ = 0;
  bool carregando_ = false;
};

}  // namespace orvane::finance::view

#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QGroupBox;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::services::view {

// "Contrato": a contract with its customer, package and excess products,
// grace rules, items with agreed prices, service-order terms and the
// read-only negotiations with their instalments. What shows follows the
// contract's type (one table of flag and parts); header and items are saved
// together. "Negociação" creates a negotiation, "Cálculo Prestação" opens the
// plot-sale calculator, "Copiar" copies the contract and opens the copy.
class TfrmContrato : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmContrato(QWidget* owner = nullptr);
  ~TfrmContrato() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actnegociacaoExecute();
  void actcalculoprestacaoExecute();
  void actcopiarExecute();
  void actitcontratopacienteExecute();
  // Shows or hides the parts of the form by the type's flags; nothing for type 0.
  void aplicarTipo(std::int64_t cdtpcontrato);
  // A new item row of the contract (the contract is posted first when new).
  void NovoItem();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::db::Query& qrynegociacao() const { return *qrynegociacao_; }
  platform::db::Query& qryparcela() const { return *qryparcela_; }
  static TfrmContrato*& ativo();

 protected:
  void aoMostrar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void produto(const char* campo, const char* nome);
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
  std::unique_ptr<platform::db::Query> qrynegociacao_;
  std::unique_ptr<platform::db::Query> qryparcela_;
  platform::widgets::DataGrid* grditens_ = nullptr;
  QGroupBox* gbxcliente_ = nullptr;
  QWidget* inicio_ = nullptr;
  QWidget* final_ = nullptr;
  QWidget* vlcontrato_ = nullptr;
  QWidget* excedente_ = nullptr;
  QWidget* nmexcedente_ = nullptr;
  QWidget* mensalidade_ = nullptr;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::services::view

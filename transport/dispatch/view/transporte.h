#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::transport {
struct ConsultasTransporte;
class TControllerFormTransporte;
}  // namespace orvane::transport

namespace orvane::transport::view {

// "Transporte": a carrier's departure with the sales orders it takes and the
// products loaded of each; "Gerar Nota Fiscal" and "Gerar todas as Notas
// Fiscais" make the orders' invoices, which carry the dispatch.
class Tfrmtransporte : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtransporte(QWidget* owner = nullptr);
  ~Tfrmtransporte() override;

  bool Abrir(std::int64_t cdtransporte);
  // The carrier, an order, an invoice or a product in its own form.
  void AbrirRelacionado(const std::string& tabela, std::int64_t codigo);
  void actSalvarExecute();
  void GerarNota(bool todas);
  ConsultasTransporte& consultas() const { return *c_; }
  TControllerFormTransporte& regras() const { return *ctl_; }

  static Tfrmtransporte*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarAberturas(QWidget* nmtransportadora, platform::widgets::DataGrid* pedidos,
                      platform::widgets::DataGrid* itens);
  std::unique_ptr<ConsultasTransporte> c_;
  std::unique_ptr<TControllerFormTransporte> ctl_;
};

}  // namespace orvane::transport::view

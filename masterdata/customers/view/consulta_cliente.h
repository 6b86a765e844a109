#pragma once
#include <string>
#include <vector>

#include "masterdata/customers/controller/relatorio_cliente.h"
#include "ui/record/view/tela_relatorio.h"

namespace orvane::masterdata::view {

// The customer query screen ("Consulta Cliente", Consultas › Cliente): the
// customer reports, printed through the print form, and four maintenance
// functions over the company's customers, each asked Yes/No first.
class TfrmConsultaCliente : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaCliente(QWidget* owner = nullptr);
  ~TfrmConsultaCliente() override;

  // The filters of the screen as they stand.
  TControllerRelatorioCliente::Filtro filtro() const;
  // The request of the last report printed (for tests; printing is the print form's).
  const PedidoRelatorio& ultimo() const { return ultimo_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  PedidoRelatorio ultimo_;
};

}  // namespace orvane::masterdata::view

#pragma once
#include <string>
#include <vector>

#include "masterdata/representatives/controller/relatorio_representante.h"
#include "ui/record/view/tela_relatorio.h"

namespace orvane::masterdata::view {

// The representative query screen ("Consulta Representante", Consultas ›
// Representante): the commission and sales reports, printed through the
// print form.
class TfrmConsultaRepresentante : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaRepresentante(QWidget* owner = nullptr);
  ~TfrmConsultaRepresentante() override;

  TControllerRelatorioRepresentante::Filtro filtro() const;
  const PedidoRelatorio& ultimo() const { return ultimo_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  PedidoRelatorio ultimo_;
};

}  // namespace orvane::masterdata::view

#pragma once
#include <string>
#include <vector>

#include "stock/moves/controller/consulta_movto.h"
#include "ui/record/view/tela_relatorio.h"

namespace orvane::stock::view {

// "Consulta Movimentação de Estoque" (Consultas › Movimentação Estoque): the
// reports over the stock moves of a period with their product, group, cost
// centre, move type and account lists, printed through the print form, and
// the function "Ajustar plano de contas". The rules are
// stock/moves/controller/consulta_movto.h.
class TfrmConsultaMovto : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaMovto(QWidget* owner = nullptr);
  ~TfrmConsultaMovto() override;

  FiltroMovto filtro() const;
  // The last report printed: its number and condition.
  std::int32_t ultimoReport() const { return ultimoReport_; }
  const std::string& ultimoWhere() const { return ultimoWhere_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  std::int32_t ultimoReport_ = 0;
  std::string ultimoWhere_;
};

}  // namespace orvane::stock::view

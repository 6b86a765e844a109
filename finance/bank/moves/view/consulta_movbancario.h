#pragma once
#include <optional>
#include <string>
#include <vector>

#include "finance/bank/moves/controller/consulta_movbancario.h"
#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;

namespace orvane::finance::view {

// The finance report screen ("Consulta Movimento Bancário",
// actconsultaMovBancario) over TControllerConsultaMovBancario: the tree of
// reports, the filters of the chosen node, and "Gerar" handing the node's
// request to the print form. The accounting rebuilds, indicators and exports
// are listed but their runs belong to the accounting subsystem.
class TfrmConsultaMovBancario : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaMovBancario(QWidget* owner = nullptr);
  ~TfrmConsultaMovBancario() override;

  // What the screen holds now.
  TControllerConsultaMovBancario::Selecao selecao() const;
  // The request of the last "Gerar" (printing is the print form's).
  const std::optional<TControllerConsultaMovBancario::Pedido>& ultimoPedido() const { return ultimo_; }
  QCheckBox* ckbconciliado() const { return conciliado_; }
  QCheckBox* ckbtitulos() const { return titulos_; }
  QCheckBox* ckbcsv() const { return csv_; }
  QComboBox* cbxnatureza() const { return natureza_; }
  QCheckBox* ckbinverso(bool cliente) const { return cliente ? clienteInverso_ : fornecedorInverso_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  TControllerConsultaMovBancario::Config config_;
  std::optional<TControllerConsultaMovBancario::Pedido> ultimo_;
  QCheckBox *conciliado_ = nullptr, *titulos_ = nullptr, *csv_ = nullptr;
  QCheckBox *clienteInverso_ = nullptr, *fornecedorInverso_ = nullptr;
  QComboBox* natureza_ = nullptr;
};

}  // namespace orvane::finance::view

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace orvane::receipts {
class TControllerConsultaEntrada;
}

namespace orvane::receipts::view {

// "Consulta Compra" (Consultas > Compra): the goods-receipt reports and the
// maintenance functions over stored receipts. Each report node builds its
// WHERE texts from the periods and the code lists of its tabs and hands them
// with its number to the print form; each function node runs over its
// period and tells its message. The rules are TControllerConsultaEntrada's
// (receipts/entries/controller/consulta_entrada.h).
class TfrmConsultaEntrada : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaEntrada(QWidget* owner = nullptr);
  ~TfrmConsultaEntrada() override;

  TControllerConsultaEntrada& regras() const { return *ctl_; }
  QCheckBox* ckbboretencao() const { return retencao_; }
  QCheckBox* ckbprodutoinversa() const { return inversa_; }
  QGroupBox* rdgPeriodicidade() const { return periodicidade_; }
  QComboBox* cbxpor() const { return por_; }
  // Whether the tree holds a node of that text.
  bool temNo(const std::string& texto) const;
  // The request the last "Gerar" of a report node handed to the print form.
  struct Pedido {
    std::int32_t cdreport = 0;
    std::string sqlwhere, sqlwhere2;
    std::int32_t vlinteger = 0;
  };
  const Pedido& ultimoPedido() const { return pedido_; }

 protected:
  void aoMostrar() override;
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  void podar();
  void lerCriterios();
  std::unique_ptr<TControllerConsultaEntrada> ctl_;
  QCheckBox* retencao_ = nullptr;
  QCheckBox* inversa_ = nullptr;
  QGroupBox* periodicidade_ = nullptr;
  std::vector<QRadioButton*> radios_;
  QLabel* lblorder_ = nullptr;
  QComboBox* por_ = nullptr;
  Pedido pedido_;
};

}  // namespace orvane::receipts::view

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/tela_relatorio.h"

class QCheckBox;

namespace orvane::invoicing {
class TControllerConsultaSaida;
}

namespace orvane::invoicing::view {

// "Consulta Nota Fiscal" (Consultas > Nota Fiscal): the invoice reports and
// the invoice maintenance functions. Each report node builds its WHERE text
// from the period and the code lists of its tabs and hands it with its
// number to the print form; each function node runs over the period and
// tells its message. The rules are TControllerConsultaSaida's
// (invoicing/invoices/controller/consulta_saida.h).
class TfrmConsultaSaida : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaSaida(QWidget* owner = nullptr);
  ~TfrmConsultaSaida() override;

  TControllerConsultaSaida& regras() const { return *ctl_; }
  QCheckBox* ckbprodutoinversa() const { return inversa_; }
  QCheckBox* ckbnrecebido() const { return nrecebido_; }
  // Whether the tree holds a node of that text.
  bool temNo(const std::string& texto) const;

 protected:
  void aoMostrar() override;
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  void podar();
  void lerCriterios();
  std::unique_ptr<TControllerConsultaSaida> ctl_;
  QCheckBox* inversa_ = nullptr;
  QCheckBox* nrecebido_ = nullptr;
};

}  // namespace orvane::invoicing::view

#pragma once
#include <QDialog>

#include <memory>

#include "sales/quotations/controller/detalheorcamento.h"

class QTabWidget;

namespace orvane::sales {
class TModelComercialOrcamento;
}

namespace orvane::sales::view {

// "Detalhar Item Orçamento": one quotation item with its materials, freight,
// outsourced services, resources and drawings, its cost and price
// composition and the two pies of what makes up its price
// (sales/quotations/controller/detalheorcamento.h holds the rules). "&OK"
// writes everything in one transaction; when the write fails the dialog stays
// open with the message and the edits.
class Tfrmdlgdetalheorcamento : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgdetalheorcamento(const TparamDetalheOrcamento& p, QWidget* parent = nullptr);
  ~Tfrmdlgdetalheorcamento() override;

  // True only when the item was open for editing and OK wrote it.
  static bool dlgDetalharorcamento(const TparamDetalheOrcamento& p);
  void btnokClick();
  // Refills the pie of the active composition tab.
  void AtualizarGraficos();

  TControllerDetalheOrcamento& regras() const { return *regras_; }
  TModelComercialOrcamento& graficos() const { return *graficos_; }
  bool gravado() const { return gravado_; }

 private:
  std::unique_ptr<TControllerDetalheOrcamento> regras_;
  std::unique_ptr<TModelComercialOrcamento> graficos_;
  QTabWidget* pgc_ = nullptr;
  bool gravado_ = false;
};

}  // namespace orvane::sales::view

#pragma once
#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sales/quotations/controller/detalheorcamento.h"

class QChartView;
class QTabWidget;

namespace orvane::sales {
class TModelComercialOrcamento;
}

namespace orvane::sales::view {

// One row of a composition panel: its field, caption, indentation under the
// row above, the group of tax rows it belongs to (shown by the regime) and
// whether it is only shown.
struct LinhaComposicao {
  const char* campo;
  const char* titulo;
  int nivel = 0;
  const char* grupo = "";
  bool somenteLeitura = false;
};

// The rows as captions and editors in a scrolling column; the widgets of each
// group come back so the regime can show or hide them. The editors are named
// "edt" + field + `sufixo`.
std::map<std::string, std::vector<QWidget*>> painelComposicao(QWidget* pai, platform::db::Dataset& ds,
                                                              const std::vector<LinhaComposicao>& linhas,
                                                              const char* sufixo = "");
// A pie of the rows of `fatias` (its "nome" and "valor").
void preencherPizza(QChartView* v, platform::db::Dataset& fatias);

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

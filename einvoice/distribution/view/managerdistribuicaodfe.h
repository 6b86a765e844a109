#pragma once
#include <memory>
#include <string>

#include "einvoice/distribution/controller/distribuicao.h"
#include "ui/record/view/record_form_window.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// "Distribuição DFE" (Gerenciador): the keys the distribution service handed
// the company, by status filter and by type, year and month; "Consultar DFe"
// runs the query under the waiting rule; the manifestation events, the DANFE
// and the XML export of the keys chosen; the packets and events of the key
// under the cursor below. A cancelled key is drawn red and struck out, a key
// already in a goods receipt has its number blue and bold.
namespace orvane::einvoice::view {

class TfrmmanagerDistribuicaoDFE : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmmanagerDistribuicaoDFE(QWidget* owner);
  ~TfrmmanagerDistribuicaoDFE() override;

  // Reloads the list under a filter (the month condition dropped).
  void filtrar(TSTDFE filtro);
  TSTDFE filtro() const { return fstdfe_; }
  // Reloads the list, the header and the tree.
  void atualizar();
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydistribuicao() const { return *qrydistribuicao_; }
  platform::db::Query& qryevento() const { return *qryevento_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  QTreeWidget* trv() const { return trv_; }
  QLabel* rotulo(const char* nome) const;

 protected:
  void aoMostrar() override;

 private:
  void executar(const char* acao, const std::function<void()>& fazer);
  void carregar(const std::string& condicaoMes);
  void montarArvore();
  void aoMudarLinha();
  void manifestar(std::int32_t tipo);
  std::vector<std::int32_t> chavesEscolhidas() const;

  TSTDFE fstdfe_ = TSTDFE::sdtodas;
  std::unique_ptr<platform::db::Query> qry_, qrydistribuicao_, qryevento_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QTreeWidget* trv_ = nullptr;
  QLabel* pnl_ = nullptr;
};

// Registers the manager as the main window's "actmanagerdistribuicaodfe".
void registerDistribuicaoForms();

}  // namespace orvane::einvoice::view

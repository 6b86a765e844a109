#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/titles/payables/controller/frm_autpagto.h"
#include "finance/titles/shared/view/form_titulo.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Contas a Pagar" (Movimentação): one payable title on the record
// controller with its settlements; copy, settlement, netting against a
// receivable, deleting a settlement, the totals' repair, the instalments,
// the apportionment, the files, the three approvals and their history, and
// reports 567, 542 and 500. The rules are TControllerFrmAutpagto.
class TfrmAutPagto : public TfrmTitulo {
  Q_OBJECT
 public:
  explicit TfrmAutPagto(QWidget* owner = nullptr);
  ~TfrmAutPagto() override;
  static TfrmAutPagto*& ativo();
  bool Abrir(std::int64_t codigo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrybaixa() const { return *qrybaixa_; }
  platform::widgets::DataGrid* grdbaixa() const { return grdbaixa_; }
  TControllerFrmAutpagto& controller() { return *ctl_; }
  QLabel* lbldocumento() const { return lbldocumento_; }

  void actSalvarExecute();
  void actCopiarExecute();
  void actBaixaExecute();
  void actEncontroContasExecute();
  void actExcluirBaixaExecute();
  void actAjustarBaixaExecute();
  void actParcelamentoExecute();
  void actRateioExecute();
  void actVisualizarAprovacaoExecute();
  // One of the six approval steps of the mirrored title.
  void aprovacao(bool (TAutPagto::*passo)());
  void imprimir(std::int32_t cdreport);

 protected:
  void aoMostrar() override;

 private:
  void criarAcoes();
  void criarCampos();
  void registroMudou();

  std::unique_ptr<platform::db::Query> qry_, qrybaixa_;
  std::unique_ptr<TControllerFrmAutpagto> ctl_;
  platform::widgets::DataGrid* grdbaixa_ = nullptr;
  QLabel *lbldocumento_ = nullptr, *lblnudocumento_ = nullptr, *lblfornecedor_ = nullptr;
};

}  // namespace orvane::finance::view

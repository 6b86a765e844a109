#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/titles/receivables/controller/frm_duplicata.h"
#include "finance/titles/shared/view/form_titulo.h"

class QLabel;
class QMenu;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Contas a Receber" (Movimentação, Ctrl+Alt+R): one receivable title on the
// record controller, opened by its number or, in the "Nosso Número" mode of
// F8, by its slip number; the money actions start here (settlement, netting,
// deleting or re-dating a settlement, the totals' repair, the instalments),
// with the slip, reports 331 and 88, the apportionment and the files; the
// consultation grid shows the settlements, collections or collection
// contacts. The rules are TControllerFrmDuplicata.
class TfrmDuplicata : public TfrmTitulo {
  Q_OBJECT
 public:
  explicit TfrmDuplicata(QWidget* owner = nullptr);
  ~TfrmDuplicata() override;
  static TfrmDuplicata*& ativo();
  bool Abrir(std::int64_t codigo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::widgets::DataGrid* grdconsulta() const { return grdconsulta_; }
  TControllerFrmDuplicata& controller() { return *ctl_; }
  QLabel* lblcodigo() const { return lblcodigo_; }
  QLabel* lblorigem() const { return lblorigem_; }
  TControllerFrmDuplicata::Consulta consulta() const { return consulta_; }

  // The actions, also reached by tests.
  void actSalvarExecute();
  void actBaixaExecute();
  void actEncontroContasExecute();
  void actExcluirBaixaExecute();
  void actAlterarDataApuracaoExecute();
  void actAjustarBaixaExecute();
  void actParcelamentoExecute();
  void actImprimirBoletoExecute();
  void actEmailBoletoExecute();
  void actImprimirDuplicataExecute();
  // Report 331 of the title e-mailed to the customer's addresses.
  void actEmailDuplicataExecute();
  void actImprimirReciboExecute();
  void actRateioExecute();
  void mostrarConsulta(TControllerFrmDuplicata::Consulta c);
  // F8 in the code edit, and Enter by the mode.
  void ProximoModo();
  void CodigoDigitado();

 protected:
  void aoMostrar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarCampos();
  void criarAcoes();
  void registroMudou();
  std::int32_t codigoAtual() const;

  std::unique_ptr<platform::db::Query> qry_, qryconsulta_;
  std::unique_ptr<TControllerFrmDuplicata> ctl_;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  QWidget* barraBaixa_ = nullptr;
  QLabel *lblcodigo_ = nullptr, *lblorigem_ = nullptr, *lblnuorigem_ = nullptr, *lblcliente_ = nullptr;
  TControllerFrmDuplicata::Origem origem_;
  TControllerFrmDuplicata::Consulta consulta_ = TControllerFrmDuplicata::Consulta::Nenhuma;
};

// Registers the title screens with the main window (the receivable and
// payable forms, the instalment plans, the renegotiations, the title report
// screens), their record openers, the title searches and what those searches
// ask of these screens.
void registerTitleForms();

}  // namespace orvane::finance::view

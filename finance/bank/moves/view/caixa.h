#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "finance/bank/moves/controller/caixa.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QToolBar;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

class TfrmConciliacao;

// The cash box screen ("Caixa Financeiro", actcaixafinanceiro): one account
// over a period, its bank moves with the titles the focused move received or
// paid beneath them, and its actions with their captions and shortcuts over
// TControllerCaixaFinanceiro. "Retorno Cobrança" imports a bank return of the
// account's slip setting; "Extrato Agregado" hides the settlements and shows
// under each move the statement lines reconciled with it; "Depósito
// Identificado" writes the sheet of the focused settlement of a payable
// (worksheet "deposito") and opens it.
class Tfrmcaixafinanceiro : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmcaixafinanceiro(QWidget* parent = nullptr);
  ~Tfrmcaixafinanceiro() override;

  // Opens the screen on a bank move.
  bool Abrir(std::int32_t cdmovbancario);
  // The screen while it is open (null otherwise).
  static Tfrmcaixafinanceiro*& ativo();
  // Reloads the period from the database.
  void Carregar();

  TControllerCaixaFinanceiro& controlador() { return c_; }
  QAction* acao(const std::string& nome) const { return acoes_.at(nome); }
  QComboBox* cbxconta() const { return conta_; }
  QDateEdit* edtdti() const { return dti_; }
  QDateEdit* edtdtf() const { return dtf_; }
  QLabel* lblsaldo() const { return saldo_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  // The settlements of the focused move, and the statement lines of the moves
  // while "Extrato Agregado" is on.
  platform::widgets::DataGrid* gradeBaixas() const { return grdbaixa_; }
  platform::db::Dataset& qrybaixa() const { return *qrybaixa_; }
  platform::db::Dataset& qryextratoview() const { return *qryextratoview_; }
  bool extratoAgregado() const { return agregado_; }
  platform::db::Dataset& qry() const { return *qry_; }
  int linhaFocada() const;
  QTabWidget* paginas() const { return paginas_; }
  // The detail panel's one tab, chosen by the focused move's module.
  QTabWidget* abasDetalhe() const { return abasdetalhe_; }
  // The "Conciliação" page.
  TfrmConciliacao* conciliacao() const { return conciliacao_; }

 private:
  QAction* criar(const std::string& nome, const QString& caption, const QString& atalho,
                 std::function<void()> fazer);
  void montar();
  void atualizarAcoes();
  void editar();
  void imprimir(const TControllerCaixaFinanceiro::Impressao& p);
  void carregarBaixas();
  void carregarExtratoAgregado();
  void depositoIdentificado();

  TControllerCaixaFinanceiro c_;
  std::map<std::string, QAction*> acoes_;
  QToolBar* barra_ = nullptr;
  QComboBox* conta_ = nullptr;
  QDateEdit *dti_ = nullptr, *dtf_ = nullptr;
  QLabel* saldo_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  TfrmConciliacao* conciliacao_ = nullptr;
  std::unique_ptr<platform::db::Dataset> qry_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QWidget* detalhe_ = nullptr;
  QLabel* lbldetalhe_ = nullptr;
  QTabWidget* abasdetalhe_ = nullptr;
  QWidget *pgbaixa_ = nullptr, *pginfo_ = nullptr;
  QLabel* info_ = nullptr;
  std::unique_ptr<platform::db::Dataset> qrybaixa_, qryextratoview_;
  platform::widgets::DataGrid* grdbaixa_ = nullptr;
  bool agregado_ = false;
  bool carregando_ = false;
};

}  // namespace orvane::finance::view

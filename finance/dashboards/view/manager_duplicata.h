#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/dashboards/controller/gerenciador_cobranca.h"
#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::accounting::dashboards::view {

// The collection dashboard ("Gerenciador de Contas a Receber"): the open and
// overdue receivables of the company, dragged into the company's collection
// statuses; under each status its customers, their receivables, the
// collection contacts and history of the focused one; the protocol (504) and
// the customer e-mails of the screen.
class TfrmManagerDuplicata : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmManagerDuplicata(QWidget* owner = nullptr);
  ~TfrmManagerDuplicata() override;

  // The day the lists count from (the database server's date).
  void setRelogio(std::function<core::Date()> relogio) { relogio_ = std::move(relogio); }

  // Selects the node of that text (and shows its lists).
  void Selecionar(const std::string& no);
  // A drop of the receivable grid's selected rows on the node of that text.
  void Soltar(const std::string& alvo);
  void Novo();
  void Editar();
  void Salvar();
  void Cancelar();
  void Excluir();
  void ImprimirProtocolo();

  QTreeWidget* arvore() const { return trv_; }
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrycliente() const { return *qrycliente_; }
  platform::db::Query& qrycontato() const { return *qrycontato_; }
  platform::db::Query& qryhistorico() const { return *qryhistorico_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  platform::widgets::DataGrid& gradeCliente() const { return *gradeCliente_; }
  QTabWidget* contato() const { return ntb_; }
  QGroupBox* painelCliente() const { return pnlcliente_; }
  QGroupBox* painelContato() const { return pnlcontato_; }
  std::string chave() const;

 protected:
  void aoMostrar() override;

 private:
  void montarArvore();
  void aoEscolher();
  void carregarDuplicatas();
  void carregarContatos();
  void estados();
  void mostrarPagina(int i);
  std::vector<std::int32_t> selecionadas() const;
  QTreeWidgetItem* no(const std::string& texto) const;
  QAction* acao(const char* nome, const char* texto, std::function<void()> f, const char* atalho = nullptr);

  std::function<core::Date()> relogio_;
  std::vector<TControllerGerenciadorCobranca::Status> statuses_;
  std::unique_ptr<platform::db::Query> qry_, qrycliente_, qrycontato_, qryhistorico_;
  platform::widgets::DataGrid *grade_ = nullptr, *gradeCliente_ = nullptr, *gradeContato_ = nullptr,
                              *gradeHistorico_ = nullptr;
  QTreeWidget* trv_ = nullptr;
  QGroupBox *pnlcliente_ = nullptr, *pnlcontato_ = nullptr;
  QTabWidget* ntb_ = nullptr;
  QLineEdit *edtdtcontato_ = nullptr, *edtdtagendamento_ = nullptr;
  QCheckBox* ckbtodos_ = nullptr;
  QPlainTextEdit* memdscontato_ = nullptr;
  QToolButton *btnimprimir_ = nullptr, *btnemail_ = nullptr;
  QAction* actemail_ = nullptr;
  // The contact on the entry page: 0 a new one, -1 none.
  std::int32_t editando_ = -1;
  bool montada_ = false;
};

}  // namespace orvane::accounting::dashboards::view

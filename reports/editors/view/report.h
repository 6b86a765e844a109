#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Query;
}

namespace orvane::reports::view {

// The editor of report definitions on the record-form controller: the header
// (name, menu order, type, status, form, title, print mode, copies), the tabs
// "Script do Relatório", "Comando SQL" and "Opcoes", and "Designer", "Script"
// and "Copiar". The two editors differ in their table and in a few rules.
class TfrmReportBase : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  ~TfrmReportBase() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": a type, a template the engine reads, the print mode.
  void actSalvarExecute();
  // "Designer": the template edited on the definition's live data; a template
  // that comes back is stored and the row saved and opened again.
  void actDesignerExecute();
  // "Script": the definition as a .rep file in a folder the person chooses.
  void actScriptExecute();
  // "Copiar": the definition under a new number, opened.
  void actCopiarExecute();

 protected:
  TfrmReportBase(QWidget* owner, const char* nome, const char* titulo, bool usuario);
  void aoMostrar() override;
  // Whether the person may change the definitions of this table.
  virtual bool podeAlterar() const { return true; }
  // Refuses a change the person may not make.
  void exigirAlteracao() const;

  const bool usuario_;
  const std::string tabela_, exibe_;

 private:
  void atualizarCabecalho();
  std::int64_t codigoAtual() const;

  std::unique_ptr<platform::db::Query> qry_;
  QLabel* pnl_ = nullptr;
};

// Tabelas > "Relatório": the definitions the system ships (table report),
// shared by every company, so only an administrator changes them.
class TfrmReport : public TfrmReportBase {
  Q_OBJECT
 public:
  explicit TfrmReport(QWidget* owner = nullptr);
  static TfrmReport*& ativo();
  ~TfrmReport() override;

 protected:
  bool podeAlterar() const override;
};

// Tabelas > "Relatório do Usuário": the company's own reports (table
// reportuser), offered in the print and e-mail menus of their form.
class TfrmReportUser : public TfrmReportBase {
  Q_OBJECT
 public:
  explicit TfrmReportUser(QWidget* owner = nullptr);
  static TfrmReportUser*& ativo();
  ~TfrmReportUser() override;
};

// The two editors' menu actions and record openers.
void registerEditorForms();

}  // namespace orvane::reports::view

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QAction;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// The bank and cash account form ("Conta Corrente"): the account row with its
// bank-slip settings, saved together by the record-form controller. The
// settings' three secrets are stored protected and shown masked.
class TfrmConta : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmConta(QWidget* owner = nullptr);
  ~TfrmConta() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrysetboleto() const { return *qrysetboleto_; }
  platform::widgets::DataGrid* grdsetboleto() const { return grade_; }
  bool Abrir(std::int64_t codigo);
  // The first account form open (the main form's "conta <código>" shows the account in it).
  static TfrmConta*& ativo();
  // "Salvar": the type, number and digit checks, then the save.
  void actSalvarExecute();

 private:
  void criarCampos();
  void gruposDoTipo();
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem);
  // "Layout Boleto": the print template `campo` of the slip setting shown
  // (the stored report `cdreport`'s when empty) in the report designer.
  void editarModelo(const std::string& campo, std::int32_t cdreport);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrysetboleto_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QWidget *gbxcadastro_ = nullptr, *gbxvalores_ = nullptr, *gbxextrato_ = nullptr, *gbxboleto_ = nullptr;
  core::Date dtextratoGravada_;
  std::string nomeGravado_;
  std::vector<QAction*> modelos_;
  int ouvinte_ = -1;
};

// The protection of the bank-slip settings' secrets at rest.
std::string protegerSegredo(const std::string& plain);
std::string abrirSegredo(const std::string& stored);

// Registers the bank screens with the main window ("Cadastro > Conta", ...)
// and installs the settlement form's entry points for the title screens.
void registerBankForms();

}  // namespace orvane::finance::view

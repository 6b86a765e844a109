#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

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
  // "Salvar": the type, number and digit checks, then the save.
  void actSalvarExecute();

 private:
  void criarCampos();
  void gruposDoTipo();
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrysetboleto_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QWidget *gbxcadastro_ = nullptr, *gbxvalores_ = nullptr, *gbxextrato_ = nullptr, *gbxboleto_ = nullptr;
  core::Date dtextratoGravada_;
  std::string nomeGravado_;
};

// The protection of the bank-slip settings' secrets at rest.
std::string protegerSegredo(const std::string& plain);
std::string abrirSegredo(const std::string& stored);

// Registers the bank screens with the main window ("Cadastro > Conta", ...)
// and installs the settlement form's entry points for the title screens.
void registerBankForms();

}  // namespace orvane::finance::view

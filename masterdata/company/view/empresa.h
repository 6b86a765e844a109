#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QLabel;
class QPushButton;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DbImage;
}

namespace orvane::masterdata::view {

// The company form ("Empresa"): the logged-in company's identity, address,
// tax and accountant data, its logo, the options tree and the NFS-e regime
// codes, over the company row itself. A new company is written together with
// the basic tables it receives from company 1; every save reads the session's
// data again.
class TfrmEmpresa : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmEmpresa(QWidget* owner = nullptr);
  ~TfrmEmpresa() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": the state registration, the RPA account and cost-centre codes,
  // quotation approval, the stock date, the save (with the basic tables of a
  // new company), the session's data read again.
  void actSalvarExecute();
  void qryBeforePost(platform::db::Dataset& ds);
  // The logo bar: "Adicionar", "Excluir", "Salvar".
  void btnAdicionarLogoClick();
  void btnExcluirLogoClick();
  void btnSalvarLogoClick();
  static TfrmEmpresa*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarCadastro();
  void criarLogomarca();
  void atualizarCabecalho();
  void lerSessao();
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina = {});

  std::unique_ptr<platform::db::Query> qry_;
  QLabel* pnl_ = nullptr;
  QLabel* lblcontador_ = nullptr;
  platform::widgets::DbImage* logo_ = nullptr;
  bool novo_ = false;
};

// Registers the company form for its menu action and its record opener.
void registerCompanyForms();

}  // namespace orvane::masterdata::view

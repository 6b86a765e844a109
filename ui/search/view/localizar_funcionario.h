#pragma once
#include <cstdint>
#include <memory>

#include "ui/search/controller/localizar_funcionario.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;

namespace orvane::platform::db {
class Query;
}

namespace orvane::ui::view {

// "Localizar Funcionário", a member of the search-dialog family: page
// "Simples" lists every employee of the company, narrowed while a name is
// typed ("&Qualquer parte") or with the cursor on the first name beginning
// with it ("&Início"), filtered by status; page "Normal" is the family's page
// with the criteria over the employee's record. It lives once, so what was
// typed stays between calls.
class TfrmLocalizarFuncionario : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarFuncionario(QWidget* parent = nullptr);
  ~TfrmLocalizarFuncionario() override;

  // The entry routine's work: the chosen employee, 0 when cancelled.
  std::int64_t Localizar();

  // ---- reached by the dialog's own handlers and by tests
  void nomeAlterado();
  void statusAlterado();
  QTabWidget* paginas() const { return paginas_; }
  QLineEdit* edtNome() const { return edtNome_; }
  QRadioButton* rdgInicio() const { return inicio_; }
  QRadioButton* rdgQualquer() const { return qualquer_; }
  QPushButton* btnOkSimples() const { return btnOkSimples_; }
  platform::db::Query& listaSimples() const { return modelo_->simples(); }
  platform::db::Query& listaNormal() const { return modelo_->query(); }
  platform::widgets::DataGrid* gradeSimples() const { return grd_; }
  TLocalizarFuncionario& modeloFuncionario() const { return *modelo_; }
  // The shared municipality list behind "Cidade" (null when this database has none).
  platform::db::Query* listaMunicipios() const { return municipios_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void LerCriterios() override;

 private:
  TfrmLocalizarFuncionario(std::unique_ptr<TLocalizarFuncionario> modelo, QWidget* parent);
  void criarSimples();
  void criarNormal();
  void filtrarMunicipios();
  bool teclaPrevia(QKeyEvent* k);
  void escolhido(platform::db::Query& lista);

  std::unique_ptr<TLocalizarFuncionario> modelo_;
  platform::db::Query* municipios_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QLineEdit* edtNome_ = nullptr;
  QRadioButton* inicio_ = nullptr;
  QRadioButton* qualquer_ = nullptr;
  QRadioButton* status_[3] = {nullptr, nullptr, nullptr};
  platform::widgets::DataGrid* grd_ = nullptr;
  QPushButton* btnOkSimples_ = nullptr;
};

// The entry routine: the chosen employee, 0 when cancelled.
std::int64_t LocalizarFuncionario();

}  // namespace orvane::ui::view

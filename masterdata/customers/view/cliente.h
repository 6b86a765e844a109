#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "app/classe/formulario.h"

class QAction;
class QShowEvent;
class QTabWidget;
class QLineEdit;
class QLabel;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class WidgetSurface;
class DataGrid;
}
namespace orvane::ui {
class TRegistro;
class TControllerCxGrid;
}

namespace orvane::masterdata {
struct FormularioCliente;
}
namespace orvane::hr {
class TsalariominimoList;
}

namespace orvane::masterdata::view {

// The customer form ("Cliente"): the record-form controller over the customer
// row, the save and field rules of the customer, the history page.
class TfrmCliente : public QWidget, public app::FormularioModulo {
  Q_OBJECT
 public:
  explicit TfrmCliente(QWidget* owner = nullptr);
  ~TfrmCliente() override;

  app::RegistroFormulario* registro() override;
  ui::TRegistro& controlador() const { return *reg_; }
  platform::db::Query& qry() const { return *qry_; }
  // The owners, professions and risks of the customer on screen, saved with it.
  platform::db::Query& qryitproprietario() const { return *qryitproprietario_; }
  platform::db::Query& qryclienteprofissao() const { return *qryclienteprofissao_; }
  platform::db::Query& qryclienteprofissaorisco() const { return *qryclienteprofissaorisco_; }
  // Opens the record of `tabela` whose code is in `campo` of the customer row,
  // through the main window; only while browsing and with the code filled.
  bool AbrirRelacionado(const std::string& tabela, const std::string& campo);
  // The form's action by name ("actnovo", "actsalvar", ...).
  QAction* acao(const std::string& nome) const;
  // Shows the history of that kind for the customer on screen.
  void SetQuery(const std::string& chave);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  QTabWidget* paginas() const { return pgc_; }
  // Opens the document of the current history row whose `coluna` was
  // double-clicked, through the main window; false when nothing opens.
  bool AbrirDocumento(const std::string& coluna);
  // The credit in use shown on the "&Financeiro" page (empty until shown).
  QString creditoUtilizado() const;
  // The customer form most recently created (null when none is open).
  static TfrmCliente*& ativo();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void criarCampos();
  void atualizarCabecalho();
  void criarConsulta(QWidget* pagina);
  void executar(const std::function<void()>& f);
  void atualizarCredito();
  void criarProprietarios(QWidget* pagina);
  void criarRiscos(QWidget* pagina);
  void aplicarTipoCliente();
  void acoesDoTipo();
  void seguirCodigo();
  QWidget* codigoNome(const char* campo, const char* nome, std::function<void()> buscar, QWidget* pai,
                      const char* tabelaAberta = nullptr);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<hr::TsalariominimoList> salarios_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryitproprietario_;
  std::unique_ptr<platform::db::Query> qryclienteprofissao_;
  std::unique_ptr<platform::db::Query> qryclienteprofissaorisco_;
  std::unique_ptr<platform::widgets::WidgetSurface> tela_;
  std::unique_ptr<ui::TRegistro> reg_;
  std::unique_ptr<FormularioCliente> form_;
  std::unique_ptr<app::RegistroFormulario> registro_;
  QTabWidget* pgc_ = nullptr;
  QLineEdit* edtcodigo_ = nullptr;
  QLabel* pnl_ = nullptr;
  QLabel* lblrzsocial_ = nullptr;
  QWidget* gbxjuridica_ = nullptr;
  QWidget* gbxfisica_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::unique_ptr<ui::TControllerCxGrid> layouts_;
  QLabel* lblcredito_ = nullptr;
  QWidget* tbsfinanceiro_ = nullptr;
  std::int64_t fcdclienteestatisca_ = 0;
  bool temRecebiveis_ = false;
  std::string consultaAtiva_;
  platform::widgets::DataGrid* grdproprietario_ = nullptr;
  platform::widgets::DataGrid* grdprofissao_ = nullptr;
  platform::widgets::DataGrid* grdrisco_ = nullptr;
  // The customer type's actions "Campanha" and "Filial".
  bool tipoCampanha_ = false;
  bool tipoFilial_ = false;
  // While the new customer's code is written into its detail rows.
  bool seguindoCodigo_ = false;
  std::vector<int> ouvintes_;
};

// Registers the customer and supplier forms as the main window's "actCliente"
// and "actFornecedor", and their searches as the tables' own search dialogs.
void registerForms();

}  // namespace orvane::masterdata::view

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::ui {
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
class TfrmCliente : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmCliente(QWidget* owner = nullptr);
  ~TfrmCliente() override;

  platform::db::Query& qry() const { return *qry_; }
  // The owners, professions and risks of the customer on screen, saved with it.
  platform::db::Query& qryitproprietario() const { return *qryitproprietario_; }
  platform::db::Query& qryclienteprofissao() const { return *qryclienteprofissao_; }
  platform::db::Query& qryclienteprofissaorisco() const { return *qryclienteprofissaorisco_; }
  // Opens the record of `tabela` whose code is in `campo` of the customer row,
  // through the main window; only while browsing and with the code filled.
  bool AbrirRelacionado(const std::string& tabela, const std::string& campo);
  // Shows the history of that kind for the customer on screen.
  void SetQuery(const std::string& chave);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  // The items of every document of the kind shown, under each its own.
  platform::db::Query& qryitconsulta() const { return *qryitconsulta_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }
  // Opens the document of the current history row whose `coluna` was
  // double-clicked, through the main window; false when nothing opens.
  bool AbrirDocumento(const std::string& coluna);
  // The credit in use shown on the "&Financeiro" page (empty until shown).
  QString creditoUtilizado() const;
  // The first customer form still open (null when none is open): a form
  // opened over another to make a row does not take its place.
  static TfrmCliente*& ativo();

 private:
  void criarCampos();
  void atualizarCabecalho();
  void criarConsulta(QWidget* pagina);
  // "Filtrar" and "Exportar Excel" under the history of the kinds that offer them.
  void botoesNavegador(const std::string& chave);
  void executar(const std::function<void()>& f);
  void atualizarCredito();
  void criarProprietarios(QWidget* pagina);
  void criarRiscos(QWidget* pagina);
  void aplicarTipoCliente();
  void acoesDoTipo();
  void historicoVisivel();
  void seguirCodigo();
  QWidget* codigoNome(const char* campo, const char* nome, std::function<void()> buscar, QWidget* pai,
                      const char* tabelaAberta = nullptr);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<hr::TsalariominimoList> salarios_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryitconsulta_;
  std::unique_ptr<platform::db::Query> qryitproprietario_;
  std::unique_ptr<platform::db::Query> qryclienteprofissao_;
  std::unique_ptr<platform::db::Query> qryclienteprofissaorisco_;
  std::unique_ptr<FormularioCliente> form_;
  QTabWidget* pgc_ = nullptr;  // the base's page control
  QLabel* pnl_ = nullptr;
  QLabel* lblrzsocial_ = nullptr;
  QWidget* gbxjuridica_ = nullptr;
  QWidget* gbxfisica_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  QToolBar* navconsulta_ = nullptr;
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

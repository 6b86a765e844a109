#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::masterdata::view {

// The carrier form ("Transportadora"): the record-form controller over the
// carrier row with the carrier's defaults, field rules and save checks.
class TfrmTransportadora : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTransportadora(QWidget* owner = nullptr);
  ~TfrmTransportadora() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": the age check, the required fields, then the controller's save.
  void actSalvarExecute();
  // The row checks before the carrier row is posted.
  void qryBeforePost(platform::db::Dataset& ds);
  static TfrmTransportadora*& ativo();
  // The "Consulta" page: the history shown ("compra", "notafiscal" or empty)
  // and its two levels.
  const std::string& consultaAtiva() const { return consultaAtiva_; }
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::db::Query& qryitconsulta() const { return *qryitconsulta_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  void atualizarCabecalho();
  void mascarasFone();
  void documentosHabilitados();
  void aposGravar();
  void criarConsulta(QWidget* pagina);
  // Loads the history of that key (empty: none) for the carrier shown.
  void SetQuery(const std::string& chave);
  void paginaConsulta(bool visivel);
  void imprimir(std::int32_t cdreport);
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina = {});

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryitconsulta_;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  QWidget* tbsconsulta_ = nullptr;
  std::string consultaAtiva_;
  QTabWidget* pgc_ = nullptr;
  QLabel* pnl_ = nullptr;
  QLabel* lblrzsocial_ = nullptr;
  QWidget* gbxjuridica_ = nullptr;
  QWidget* gbxfisica_ = nullptr;
  QWidget* gbxcnh_ = nullptr;
  bool cepLigado_ = true;
};

// Whole years of 365.25 days from `nascimento` to `hoje` (the carrier's age
// rule: not calendar birthdays).
std::int64_t anosCorridos(core::Date nascimento, core::Date hoje);

// Registers the carrier and vehicle forms, their menu actions and record openers.
void registerCarrierForms();

}  // namespace orvane::masterdata::view

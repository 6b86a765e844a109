#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Dataset;
class Query;
}

namespace orvane::masterdata::view {

// The representative form ("Representante"): the record-form controller over
// the representative row and its contacts, with the person rules and the
// sales-force application settings.
class TfrmRepresentante : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmRepresentante(QWidget* owner = nullptr);
  ~TfrmRepresentante() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitcontrepresentante() const { return *qryitcont_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // The "Consulta" page: the list of the kind whose button is down (empty key:
  // none) for the representative shown, and the items of its current row.
  void SetQuery(const std::string& chave);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::db::Query& qryitconsulta() const { return *qryitconsulta_; }
  // The print menu's entries: 327 "Cadastro", 328 "Contato".
  void imprimir(std::int32_t cdreport);
  void qryBeforePost(platform::db::Dataset& ds);
  static TfrmRepresentante*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  void criarConsulta(QWidget* pagina);
  void seguirItens();
  void atualizarCabecalho();
  void mascarasFone();
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina = {});

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryitcont_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryitconsulta_;
  std::string consultaAtiva_;
  QTabWidget* pgc_ = nullptr;
  QLabel* pnl_ = nullptr;
  QLabel* lblrzsocial_ = nullptr;
  QWidget* gbxjuridica_ = nullptr;
  QWidget* gbxfisica_ = nullptr;
  bool cepLigado_ = true;
};

// Registers the representative form, its menu action and its record opener.
void registerRepresentativeForms();

}  // namespace orvane::masterdata::view

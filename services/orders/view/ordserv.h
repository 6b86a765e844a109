#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QPushButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::services::view {

// "Ordem de Serviço": the order's header (number, type, status, stage,
// customer, equipment, people, terms and totals), the tabs its type switches
// on (products, outside services, remarks, solution, internal notes with
// their "Novo" annotations) and the stage history. The toolbar moves the
// order to another stage ("Mudar Etapa"), makes its invoice ("Gerar Nota")
// and starts a revision copy ("Revisão"); "Opções" holds the check-lists,
// the revision list and the letters.
class TfrmOrdServ : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmOrdServ(QWidget* owner = nullptr);
  ~TfrmOrdServ() override;

  bool Abrir(std::int64_t nuordserv);
  void actSalvarExecute();
  void actMudarEtapaExecute();
  void actGerarNotaExecute();
  void actRevisaoExecute();
  // The type's switches applied to the screen.
  void AplicarTipoOrdserv();
  // Appends an annotation to the internal remark or solution.
  void NovaAnotacao(const char* campo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitordserv() const { return *qryit_; }
  platform::widgets::DataGrid& grdItens() const { return *grdit_; }
  static TfrmOrdServ*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  void criarPaginas();
  void letra(int qual);
  // A stored report of the order, after the check-list it asks for (stopped
  // quietly while that is incomplete).
  void imprimirRelatorio(std::int32_t cdreport, const char* checkList);
  // The consultations, read while their page (or toggle) shows them.
  void consultarOsAnterior();
  void consultarNotas();
  std::int32_t cdordserv() const;
  std::unique_ptr<platform::db::Query> qry_, qryit_, qryext_, qryetapa_;
  std::unique_ptr<platform::db::Query> qryosanterior_, qryconsulta_, qryitconsulta_;
  QWidget* paginaOsAnterior_ = nullptr;
  QPushButton* notaFiscal_ = nullptr;
  platform::widgets::DataGrid* grdit_ = nullptr;
  platform::widgets::DataGrid* grdext_ = nullptr;
  std::int32_t tpequipamentoEdicao_ = 0;
};

}  // namespace orvane::services::view

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QPushButton;
class QTabWidget;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::services {
class TControllerFormOrdserv;
}

namespace orvane::services::view {

// "Ordem de Serviço": the order's header (number, entry and exit, type,
// status, priority, freight, revision), its customer or supplier with the
// contact, its equipment, its people and terms, the discount and totals;
// the tabs its type switches on (products, outside services, further
// equipment, accessories, claimed and found defects, the general pages of
// delivery, estimate, repair, return, commissions and others, the stage
// history, the remarks and internal notes with their "Novo" annotations, the
// earlier orders of the serial, the invoices made, the odometer and the
// dates). The toolbar moves the order to another stage ("Mudar Etapa"),
// makes its invoice ("Gerar Nota") and starts a revision copy ("Revisão");
// "Imprimir" holds the order's reports and letters, "Opções" the attached
// files, the check-lists, the seals and the revision list. The field rules
// are services/orders/controller/form_ordserv.h; the pages are built in
// ordserv_paginas.cpp and ordserv_geral.cpp.
class TfrmOrdServ : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmOrdServ(QWidget* owner = nullptr);
  ~TfrmOrdServ() override;

  // The order of that internal code (not its number); false when there is none.
  bool Abrir(std::int64_t cdordserv);
  void actSalvarExecute();
  void actMudarEtapaExecute();
  void actGerarNotaExecute();
  void actRevisaoExecute();
  // The type's switches applied to the screen.
  void AplicarTipoOrdserv();
  // "Desconto por item" applied to the screen: the order's discount edits or
  // the items' discount columns.
  void AplicarModoDesconto();
  // Appends an annotation to the internal remark or solution.
  void NovaAnotacao(const char* campo);
  // "Inserir" beside "Contato": a new contact of the order's customer.
  void InserirContato();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitordserv() const { return *qryit_; }
  platform::db::Query& qryitacessorio() const { return *qryacessorio_; }
  platform::db::Query& qryitdefapr() const { return *qrydefapr_; }
  platform::db::Query& qryitdefenc() const { return *qrydefenc_; }
  platform::db::Query& qryitequipamento() const { return *qryequipamento_; }
  platform::db::Query& qryitordservexterno() const { return *qryext_; }
  platform::widgets::DataGrid& grdItens() const { return *grdit_; }
  TControllerFormOrdserv& regras() const { return *regras_; }
  static TfrmOrdServ*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarConsultas();
  void criarCampos();
  void criarGrupos();
  void criarPaginas();
  // The pages "Geral" (with its own pages), "KM/Horímetro" and "Datas".
  QWidget* criarPaginaGeral();
  QWidget* criarPaginaKm();
  QWidget* criarPaginaDatas();
  void criarAcoes();
  void criarImpressao();
  void letra(int qual);
  // A stored report of the order, after the check-list it asks for (stopped
  // quietly while that is incomplete).
  void imprimirRelatorio(std::int32_t cdreport, const char* checkList);
  // The generic table editor over a table of the order's rows.
  void tabelaDaOrdem(const char* tabela, bool editar, bool inserir);
  // The consultations, read while their page (or toggle) shows them.
  void consultarOsAnterior();
  void consultarNotas();
  void abrirContatos();
  // The caption panel: "Ordem de Serviço - " and the name of the order's stage,
  // red for an equipment under contract.
  void atualizarPainel();
  // The customer's (or supplier's) group in the colour of its status.
  void aplicarPessoa();
  // Enter in the number edit: the order of the typed number, else the offer
  // of a new one (or the refusal while "Novo" is not allowed).
  void abrirPeloNumero();
  // The double clicks on captions, names and code cells that open related
  // records, and the party's description on its caption and name.
  void ligarAberturas();
  void aplicarPrioridade();
  void mostrarEntradaSaida();
  void aplicarEquipamentoTexto();
  // The approval date against the delivery forecast, when the type shows it.
  void conferirAprovacao();
  std::int32_t cdordserv() const;
  std::unique_ptr<platform::db::Query> qry_, qryit_, qryext_, qryetapa_;
  std::unique_ptr<platform::db::Query> qryacessorio_, qrydefapr_, qrydefenc_, qryequipamento_, qrycontato_;
  std::unique_ptr<platform::db::Query> qryosanterior_, qryconsulta_, qryitconsulta_;
  std::unique_ptr<TControllerFormOrdserv> regras_;
  QWidget* paginaOsAnterior_ = nullptr;
  QTabWidget* paginasGeral_ = nullptr;
  QPushButton* notaFiscal_ = nullptr;
  platform::widgets::DataGrid* grdit_ = nullptr;
  platform::widgets::DataGrid* grdext_ = nullptr;
  std::int32_t tpequipamentoEdicao_ = 0;
  // The order number last typed in the code edit.
  std::string ultimoNumero_;
};

}  // namespace orvane::services::view

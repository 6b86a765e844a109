#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
class QAction;
namespace orvane::sales {
class TControllerFormPedido;
}

namespace orvane::sales::view {

// "Pedido Venda": the sales order on screen, its header with the customer and
// totals panels, the items grid and the tabs of payment lines, notes,
// delivery address and the commercial data. The rules (the screen by order
// type, the header's events, the totals and the save with its checks) are the
// controller's (sales/orders/controller/form_pedido.h); this form builds the
// controls and forwards its actions.
class TfrmPedido : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmPedido(QWidget* owner = nullptr);
  ~TfrmPedido() override;

  bool Abrir(std::int64_t cdpedido);
  void actNovoExecute();
  void actSalvarExecute();
  void actCancelarExecute();
  void actExcluirExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitpedido() const { return *qryitpedido_; }
  platform::db::Query& qrypedidotpag() const { return *qrypedidotpag_; }
  platform::db::Query& qryitlotepedido() const { return *qryitlotepedido_; }
  platform::widgets::DataGrid& tbv() const { return *tbv_; }
  TControllerFormPedido& regras() const { return *regras_; }
  // The "Consulta" tab: the invoices made from the order ("saida"), the
  // customer's open advances ("adntcliente") or the purchases of the order's
  // quotations ("entrada"); a double-click opens the row's record.
  void AbrirConsulta(const std::string& tabela);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }
  // The production orders of the focused item (shown by "Exibir Ordem Produção").
  platform::db::Query& qryordproducao() const { return *qryordproducao_; }
  platform::db::Query& qryitcontcliente() const { return *qryitcontcliente_; }
  // Opens the record of `tabela` whose code is the header's field `campo`
  // (what a double-click on its caption or name does); false when the order
  // is being edited or names none.
  bool abrirRelacionado(const std::string& tabela, const std::string& campo);

  static TfrmPedido*& ativo();

 protected:
  void aoMostrar() override;

 private:
  class Colunas;
  void criarCampos();
  void criarPaginas();
  void criarAcoes();
  // The item codes of the grid's selected rows (the focused one when none is
  // selected), or of every row in grid order.
  std::vector<std::int64_t> itensDaGrade(bool selecionados) const;
  // The stored order shown (not being edited), or 0.
  std::int64_t pedidoMostrado() const;
  void aplicarAlternancia(QAction* a);
  void exibirOrdProducao(bool sim);
  void abrirOrdensProducaoItem();
  void abrirContatos(std::int64_t cdcliente);
  void ligarAberturas();
  void lotesDoItem();
  // F11 or the cell's button on an item column: the product search on the
  // code, the cost-centre and chart-of-accounts searches on theirs, the
  // quotation items on "Orçamento".
  void buscarColunaItem();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryitpedido_;
  std::unique_ptr<platform::db::Query> qrypedidotpag_;
  std::unique_ptr<platform::db::Query> qryitlotepedido_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryordproducao_;
  // The lots with stock of the focused item's product, offered in its lot grid.
  std::unique_ptr<platform::db::Query> qryitlote_;
  std::unique_ptr<platform::db::Query> qryitcontcliente_;
  // The payment-terms, order-type and collection-type lists of the header's
  // combo boxes: the form's own, so a customer's rows replace every row here only.
  std::unique_ptr<platform::db::Query> listacondpagto_;
  std::unique_ptr<platform::db::Query> listatppedido_;
  std::unique_ptr<platform::db::Query> listatpcobranca_;
  void listasCliente(std::int64_t cdcliente, bool condpagto, bool tpcobranca);
  QWidget* paginaOrdProducao_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::string ftbl_consulta_;
  void criarConsulta(QWidget* pagina);
  platform::widgets::DataGrid* tbv_ = nullptr;
  platform::widgets::DataGrid* tbvpedidotpag_ = nullptr;
  platform::widgets::DataGrid* tbvitlotepedido_ = nullptr;
  std::unique_ptr<Colunas> colunas_;
  std::unique_ptr<TControllerFormPedido> regras_;
};

}  // namespace orvane::sales::view

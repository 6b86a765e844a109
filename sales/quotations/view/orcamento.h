#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QAction;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::sales {
class TControllerFormOrcamento;
class TModelComercialOrcamento;
}

namespace orvane::sales::view {

// "Orçamento": the quotation on screen, its header, customer and values
// panels, the item grid with the rows below the focused item, and the tabs of
// notes, status history, commercial data, payment lines and delivery
// address. The rules are the controller's
// (sales/quotations/controller/form_orcamento.h); the form builds the
// controls, the status menu and the options, and forwards its actions.
class TfrmOrcamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmOrcamento(QWidget* owner = nullptr);
  ~TfrmOrcamento() override;

  bool Abrir(std::int64_t cdorcamento);
  void actNovoExecute();
  void actSalvarExecute();
  void actCancelarExecute();
  void actExcluirExecute();
  void actEditarExecute();
  // "Gerar Pedido" and "Gerar Requisição Produção".
  void actGerarPedidoExecute();
  void actGerarRequisicaoProducaoExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::db::Query& qryitorcamentomaterial() const { return *material_; }
  platform::db::Query& qryitorcamentorecurso() const { return *recurso_; }
  platform::db::Query& qryitorcamentocusto() const { return *custo_; }
  platform::db::Query& qryitorcamentodesenho() const { return *desenho_; }
  platform::db::Query& qryorcamentotpag() const { return *tpag_; }
  platform::db::Query& qryorcamentoentrega() const { return *entrega_; }
  // The representatives the header's choice lists.
  platform::db::Query& qryrepresentante() const { return *representantes_; }
  platform::widgets::DataGrid& tbv() const { return *tbv_; }
  TControllerFormOrcamento& regras() const { return *regras_; }
  // The sums behind the "Resumo" and "Gráfico" tabs.
  TModelComercialOrcamento& resumo() const { return *resumo_; }

  // The "Consulta" tab: the documents made from the quotation's items
  // ("pedido", "ordproducao", "entrada", "saida"); a double-click opens the
  // row's document, or its product on the product code.
  void AbrirConsulta(const std::string& tabela);
  platform::db::Query& qryconsulta() const { return *consulta_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }
  // The record a double-click on `campo` of the related row opens (nothing
  // while the quotation is edited).
  std::pair<std::string, std::int64_t> AbrirEmConsulta(const std::string& campo) const;
  // The product a double-click on the focused item's code opens.
  std::pair<std::string, std::int64_t> AbrirProdutoDoItem() const;
  // The form row under which the item grid's user reports are registered.
  static constexpr const char* kFormItens = "FRMITORCAMENTO";

  static TfrmOrcamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarDados();
  void criarCampos();
  void criarPaginas();
  void criarAcoes();
  void criarStatus(QWidget* menu);
  void criarConsulta(QWidget* pagina);
  void criarExibir();
  void criarImpressao();

  std::unique_ptr<platform::db::Query> qry_, qrydetail_, recurso_, material_, custo_, frete_, desenho_, periodicidade_,
      historico_, tpag_, entrega_, contatos_, representantes_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  std::unique_ptr<platform::db::Query> consulta_;
  // The payment terms and collection types the header offers: the sales
  // ones, or those of the customer when the customer has his own.
  std::unique_ptr<platform::db::Query> listacondpagto_, listatpcobranca_;
  void listasCliente(std::int64_t cdcliente, bool condpagto, bool tpcobranca);
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::string ftbl_consulta_;
  // The "Consulta" kind buttons, one of which may be down.
  std::vector<QAction*> acoesConsulta_;
  std::unique_ptr<TControllerFormOrcamento> regras_;
  std::unique_ptr<TModelComercialOrcamento> resumo_;
};

}  // namespace orvane::sales::view

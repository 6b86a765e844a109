#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QMenu;
class QTabWidget;

class QLineEdit;

namespace orvane::platform::db {
class Query;
class Transaction;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::production {
class TApontamento;
class TControllerFormOrdProducao;
class TControllerChecklists;
class TControllerEstrutura;
class iAbaConsulta;
}

namespace orvane::production::view {

// "Ordem Produção": the production order on screen. The header (type,
// emission, status) over the product, quantities, dates, customer and
// carrier; the lines of finished products, raw materials, resources,
// outsourced services and freight, each a cached detail saved with the order;
// the quality page and the remarks. What shows follows the company's settings
// and the order's type; the line rules and totals are the controller's
// (production/orders/controller/form_ordproducao.h). "Opções" runs the
// order's generations (requisition, purchase orders, purchase request, stock
// moves, forecast) through the model, each reopening the order; "Status"
// moves the order to a status by hand.
class TfrmOrdProducao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmOrdProducao(QWidget* owner = nullptr);
  ~TfrmOrdProducao() override;

  bool Abrir(std::int64_t cdordproducao);
  // "Gerar baixa de estoque de Matéria-Prima" and "Gerar entrada de estoque
  // do Produto" enabled by what the order still has to issue and to enter.
  void AtualizarAcoesEstoque();
  void actSalvarExecute();
  // The type's flags applied to the screen (also after each scroll and on a
  // change of type), then the quantity lock.
  void ConfigurarTipo();
  // Row counts in the captions of the line pages.
  void AtualizarTitulosAbas();

  // The generations of "Opções".
  void GerarRequisicao();
  // `tipo` "material", "custo" or "frete".
  void GerarOrdCompra(const std::string& tipo);
  void GerarSolicitacao();
  // The quotation of the raw material, the cut into the output items and
  // the lines copied from another order: each one unit, the order reopened.
  void GerarCotacao();
  void GerarCorte();
  void CopiarDe();
  // The raw materials of the product's process method in place of the order's.
  void GerarMaterialMetodoProcesso();
  void GerarBaixaMateriaPrima();
  void GerarBaixaItEntrada();
  // "Gerar baixa de estoque da ordem de compra": the delivery period asked.
  void GerarBaixaEstoqueOrdCompra();
  void GerarEstoqueProdutoAcabado();
  void GerarEntradaProdutoAcabado();
  void CalcularPrevisao();
  // "Pedido": the first sales-order item chosen in the item search gives the
  // order its item, product and the quantity still to serve.
  void BuscarItemPedido();
  // "Nota Fiscal" and "Compra" (`tabela` "saida" or "entrada"): the document
  // chosen in its search, and the number typed into `editor` looked up on Enter
  // (the choice among documents of one number cancelled clears the code box;
  // a number of no document is refused).
  void DocumentoEscolhido(const std::string& tabela, std::int64_t codigo);
  void DocumentoPorNumero(const std::string& tabela, QLineEdit& editor);
  void MudarStatus(std::int32_t cdstordproducao);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitordproducao() const { return *qryproduto_; }
  platform::db::Query& qryitordproducaomaterial() const { return *qrymaterial_; }
  platform::db::Query& qryitordproducaorecurso() const { return *qryrecurso_; }
  platform::db::Query& qryitordproducaocusto() const { return *qrycusto_; }
  platform::db::Query& qryitordproducaofrete() const { return *qryfrete_; }
  platform::db::Query& qryitordproducaolotesaida() const { return *qrylote_; }
  platform::db::Query& qryapontamento() const { return *qryapontamento_; }
  platform::db::Query& qryitdetalhe() const { return *qryitdetalhe_; }
  platform::db::Query& qryapontamentotratamento() const { return *qryapontamentotratamento_; }
  // "Consulta": the list of the pressed toggle for the order on screen (none
  // pressed: nothing); the list's text run for the order and its view shown;
  // the pressed list printed.
  void atualizar_consulta();
  void exibir_consulta(const std::string& tabela, const std::string& sql);
  void abrir_consulta(const std::string& sql);
  void ImprimirConsulta();
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::widgets::DataGrid& grdconsulta() const { return *grdconsulta_; }
  const std::string& tabelaConsulta() const { return tblconsulta_; }
  // The sales figures of the value group, again for the order on screen.
  void AtualizarPainel();
  TControllerFormOrdProducao& regras() const { return *regras_; }
  TControllerChecklists& checklists() const { return *checklists_; }
  TControllerEstrutura& estrutura() const { return *estrutura_; }
  static TfrmOrdProducao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  void criarPaginas();
  void criarAcoes();
  void abrir_tabela_ordproducao(const char* tabela);
  void aplicarEmpresa();
  void bloquearQuantidades();
  void mostrarControle(const std::string& nome, bool visivel);
  std::int32_t cdordproducao() const;
  bool temOrdem() const;
  // The order on screen again after a generation changed it on the server.
  void reabrir();

  std::unique_ptr<platform::db::Query> qry_, qryproduto_, qrymaterial_, qryrecurso_, qrycusto_, qryfrete_, qrylote_,
      qryapontamento_, qryitdetalhe_, qryapontamentotratamento_;
  std::int32_t excluida_ = 0;  // the order being deleted
  std::vector<TApontamento> apontamentosNovos_;  // of the save running
  std::unique_ptr<TControllerFormOrdProducao> regras_;
  std::unique_ptr<TControllerChecklists> checklists_;
  std::unique_ptr<TControllerEstrutura> estrutura_;
  void criarChecklists(QTabWidget* pgc);
  void criarConsulta(QWidget* pagina);
  // The record a double click on a "Consulta" cell names.
  void abrirDaConsulta();
  std::shared_ptr<iAbaConsulta> abaconsulta_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::string tblconsulta_;
  std::map<std::string, bool> empresa_;  // the company's settings the form reads
  platform::widgets::DataGrid* grdmaterial_ = nullptr;
  platform::widgets::DataGrid* grdapontamento_ = nullptr;
  QMenu* status_ = nullptr;
  std::map<std::string, std::string> flags_;  // of the order's type
};

}  // namespace orvane::production::view

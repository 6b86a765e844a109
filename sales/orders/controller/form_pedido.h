#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/pedido.h"

namespace orvane::stock {
class TProduto;
}
namespace orvane::sales {
class TitorcamentoList;
}

namespace orvane::ui {
class TRegistro;
}

namespace orvane::sales {

// The datasets of the sales-order form: the header row, its items, payment
// lines and the lots of the current item, applied together in one
// transaction by the record-form controller.
struct DatasetsPedido {
  platform::db::Query& qry;
  platform::db::Query& qryitpedido;
  platform::db::Query& qrypedidotpag;
  platform::db::Query& qryitlotepedido;
};

// What the order type does to the item grid's columns, by column name; the
// form's grid implements it.
class ColunasItens {
 public:
  virtual ~ColunasItens() = default;
  virtual void setColumnVisible(const std::string& coluna, bool visivel) = 0;
  virtual void setColumnReadOnly(const std::string& coluna, bool somenteLeitura) = 0;
  virtual void setColumnFocusable(const std::string& coluna, bool focavel) = 0;
  virtual bool columnVisible(const std::string& coluna) const = 0;
};

// The rules of the sales-order form over its datasets, without widgets: the
// screen by order type (setrecord), the new-record, before-post and
// after-scroll events of the header, the totals step (Calcular) and the save
// with every check in its order (Salvar). It sees the form only through its
// FormSurface and the item columns, and the person only through the session's
// Interaction. The form is sales/orders/view/pedido.h.
class TControllerFormPedido {
 public:
  TControllerFormPedido(platform::widgets::FormSurface& tela, ui::TRegistro& registro, DatasetsPedido ds,
                        ColunasItens* colunas = nullptr);
  ~TControllerFormPedido();
  TControllerFormPedido(const TControllerFormPedido&) = delete;
  TControllerFormPedido& operator=(const TControllerFormPedido&) = delete;

  const std::string fExibe = "Pedido Venda";
  bool fbosalvar = false;
  // The order as on screen (`ftela.ftela`) and as last stored (`ftela.fdado`).
  TControllerPedido ftela;
  // "Editar" and "Excluir" off for a stored order whose items are all served.
  void BloquearPedidoAtendido();

  // ---- screen by order type
  // Loads the type into the screen order and applies it; code 0 does nothing.
  void setrecord(std::int32_t cdtppedido);
  // The settings of the company applied once as the form is made.
  void ConfigurarEmpresa();

  // ---- record lifecycle
  // "Novo": a new order with its defaults, a typed number when the company
  // numbers orders by hand; false when nothing was started.
  bool Novo();
  bool Editar();
  bool Cancelar();
  bool Excluir();
  bool Abrir(std::int64_t cdpedido);
  // Prints and e-mails: the request of a report number for the order on
  // screen, handed to the report runner (sales/orders/controller/impressao_pedido.h).
  reports::TParamReport RequisicaoImpressao(std::int32_t cdreport) const;
  reports::TParamReport RequisicaoEmail(std::int32_t cdreport) const;
  bool Imprimir(std::int32_t cdreport);
  // Distributing the order into NFC-e invoices is refused and creates nothing.
  [[noreturn]] void Distribuir();
  bool EnviarEmail(std::int32_t cdreport);

  // ---- saving
  // Every check in its order, then the record controller's apply with the
  // order controller's counters, the status, the patient and the production
  // orders in the same transaction; false when a check stopped silently.
  bool Salvar();
  // The totals from the rows, written back into them with every rule suspended.
  void Calcular();

  // ---- fields
  // "Nº dias" from the delivery date, and the delivery date from "Nº dias".
  void SairEntrega();
  void SairNudias();
  void ExibirSituacaoCliente(std::int64_t cdcliente);
  // The descriptions of the header's customer and supplier: the hints of the
  // customer's caption and name and of the supplier's name. Each is built the
  // first time it is asked for after its code changed or another order was
  // shown, so the customer record's own notice (no person type) reaches the
  // person as the hint is looked at, never in the middle of a save or an open.
  std::string HintCliente();
  std::string HintFornecedor();

  // The rule groups of the datasets: suspended together around bulk changes.
  static constexpr const char* kGrupoPedido = "pedido";
  static constexpr const char* kGrupoItem = "itpedido";
  static constexpr const char* kGrupoTpag = "pedidotpag";
  void DesligarEventos();
  void LigarEventos();

  // ---- item pricing (form_itpedido.cpp)
  // Total = quantity x unit price, cut to three decimals and rounded to cents
  // by the third.
  void CalcularTotalItem();
  void CalcularDimensaoItem();
  void ConsistirMultiploItem();

  // ---- actions on an open order (form_pedido_acoes.cpp)
  struct EstadoItem {
    bool declinar = false, reabrir = false, atendido = false;
  };
  // Which item actions the focused item row offers (each shown when enabled).
  EstadoItem AcoesItem() const;
  void aplicarAcoesItem();
  void Declinar();
  void Reabrir();
  void Atendido();
  void VincularOrcamento(std::int32_t cditorcamento);
  void DesvincularOrcamento();
  // The chosen quotation items become new item rows, in the order given.
  void ImportarItensOrcamento(const std::vector<std::int32_t>& cditorcamentos);
  // The stored copy's code (0: nothing copied); the copy is opened.
  std::int32_t Copiar();
  // A new order built from a quotation as a person would type it, saved
  // with every check and opened; `previsao` empty for no delivery forecast.
  void NovoOrcamento(std::int32_t cdorcamento, TitorcamentoList& itens, core::Date previsao, std::int32_t cdtppedido,
                     const std::string& nucotacao);

  // ---- documents and status changes of an open order (form_pedido_documentos.cpp)
  // "Gerar Nota": the checks of the order, then the invoice screens' dialog.
  bool GerarNotaDisponivel() const;
  void GerarNota();
  // "Gerar Requisição": one requisition of the production orders' materials.
  void GerarRequisicaoPedido();
  // "Gerar Requisição Material": of the production orders that have none yet.
  void GerarRequisicaoMaterial();
  // "Gerar Ordem Produção" (the focused row) and "... todas" (every row, in
  // grid order): the items by code.
  void GerarOrdemProducao(const std::vector<std::int64_t>& cditpedidos);
  // "Gerar entrada de estoque do Produto": the current item's first
  // production order and the quantity offered, asked of the person, entered.
  struct EntradaProduto {
    std::int32_t cdordproducao = 0;
    double qtitem = 0;
  };
  std::optional<EntradaProduto> PrepararEntradaProdutoAcabado() const;
  bool GerarEntradaProdutoAcabado(const EntradaProduto& e, core::Date data, double qtitem, core::Currency vlunitario,
                                  const std::string& observacao);
  // "Importar Itens de Pedido da PAVO": the items of the order's Pavo order
  // (its mobile code, else its number) that it lacks.
  void ImportarItensPavo();
  // The delivery address from one of the customer's, or from its postal code.
  void AtribuirEnderecoEntrega(std::int32_t cdclienteentrega);
  void BuscarEnderecoCep();
  // "Inserir" beside the contact: `novo` inserts a contact of the customer
  // (given as text) and gives its code, empty when cancelled.
  void InserirContato(const std::function<std::string(const std::string& cdcliente)>& novo);
  // Reloads the customer's contacts (installed by the form).
  std::function<void(std::int64_t cdcliente)> abrirContatos;
  // Runs the consult tab's last consult again for the order shown (installed by the form).
  std::function<void()> atualizarConsulta;
  // Opens a record the order made (its invoice, its requisition) in that
  // record's form (installed by the form: through the main window).
  std::function<void(const std::string& tabela, std::int64_t codigo)> abrirDocumento;
  // Lists in the payment-terms and collection-type combo boxes the customer's
  // own rows (`condpagto`, `tpcobranca` true) or every row (false; customer 0:
  // none chosen) (installed by the form).
  std::function<void(std::int64_t cdcliente, bool condpagto, bool tpcobranca)> listasCliente;
  // Shows the items' discount columns ("Exibir" > "Desconto" checked) when
  // they are hidden (installed by the form).
  std::function<void()> exibirDescontoItem;
  // Runs after an order type was applied to the screen, for what the form
  // itself shows by the type (installed by the form).
  std::function<void()> tipoAplicado;
  // The "Status" menu and the items' "Alterar Status Ord Produção".
  void MudarStatusPedido(std::int32_t cdstpedido);
  void MudarStatusOrdProducao(std::int32_t cdstordproducao, const std::vector<std::int64_t>& cditpedidos);

  // ---- header pricing (form_pedido_cabecalho.cpp)
  // The payment lines rebuilt from the payment terms for the order's total.
  void GerarPagamentos();
  // Enables the combo box, then disables it when the customer's blocking
  // flag holds anything but "N".
  void Habilitar(const std::string& combo, const std::string& bloqueio);
  // The header's account ("plconta") or cost centre ("cntcusto") on every item.
  void CopiarContaItens(const std::string& tipo);

 private:
  class Silencio;
  bool calado(const std::string& campo) const;
  void instalarEventos();
  void instalarRegrasItem();
  void instalarRegrasCabecalho();
  void cabecalhoCliente(platform::db::Field& f);
  void cabecalhoTipo(platform::db::Field& f);
  void cabecalhoCondpagto(platform::db::Field& f);
  void cabecalhoTpag(platform::db::Field& f);
  // The collection type: its payment means and card brand, and the item
  // prices when the type prices by cash or term collection.
  void cabecalhoTpcobranca(platform::db::Field& f);
  void AtualizarPrecoTpCobranca(bool avista);
  // The header discount and surcharge edits: disabled only while both the
  // payment terms and the payment means set the percentage; the discount
  // values also while the discount is typed per item, whose columns then show.
  void HabilitarDesconto(bool habilitado);
  void HabilitarAcrescimo(bool habilitado);
  void HabilitarDescontoItem();
  void HabilitarPelasOrigens();
  void cabecalhoPrDesconto(platform::db::Field& f);
  void cabecalhoVlDesconto(platform::db::Field& f);
  void cabecalhoPrAcrescimo(platform::db::Field& f);
  void cabecalhoVlAcrescimo(platform::db::Field& f);
  // The header fields that name other records (form_pedido_cadastros.cpp).
  void instalarRegrasCadastros();
  void cabecalhoRepresentante(platform::db::Field& f);
  void cabecalhoComissao(platform::db::Field& f);
  void cabecalhoTransportadora(platform::db::Field& f);
  void cabecalhoFornecedor(platform::db::Field& f);
  void cabecalhoPaciente(platform::db::Field& f);
  void cabecalhoProfissional(platform::db::Field& f, const char* campoNome, const char* controle);
  void cabecalhoMunicipio(platform::db::Field& f);
  void cabecalhoProduto(platform::db::Field& f);
  void cabecalhoNucotacao(platform::db::Field& f);
  void itemOrcamento(platform::db::Field& f);
  void liberarClienteAtrasado(std::int64_t cdcliente);
  void bloqueiosCliente();
  bool mudarItem(const std::function<void(platform::db::Dataset&)>& mudar);
  void itemProduto(platform::db::Field& f);
  void itemQuantidade(platform::db::Field& f);
  void itemUnitario(platform::db::Field& f);
  void itemPrDesconto(platform::db::Field& f);
  void itemVlDesconto(platform::db::Field& f);
  void itemPrAcrescimo(platform::db::Field& f);
  void itemUnidade(platform::db::Field& f);
  void itemVlAcrescimo(platform::db::Field& f);
  void ConsistirDescontoMaximoItem(double prdesconto, const std::string& controle);
  core::Currency precoGrade(stock::TProduto& produto);
  std::pair<std::int32_t, std::int32_t> ufRegimeDoCliente();
  void qryNewRecord(platform::db::Dataset& ds);
  void qryBeforePost(platform::db::Dataset& ds);
  void qryAfterScroll();
  void itpedidoNewRecord(platform::db::Dataset& ds);
  void itpedidoBeforePost(platform::db::Dataset& ds);
  void pedidotpagNewRecord(platform::db::Dataset& ds);
  void carregarTela(TPedido& p);
  void carregarListaPreco(TPedido& p, std::int64_t cdlistapreco);
  void gerarLinhasPagamento();
  void passosNaTransacao(platform::db::Transaction& tr);
  bool Executar(const reports::TParamReport& p);
  void passoExcluir(platform::db::Transaction& tr, const TPedido& armazenado);
  void consistirNumeroPedido();
  void consistirCadastros();
  bool consistirLotes();
  void mostrar(const std::string& controle, bool visivel);
  void habilitar(const std::string& controle, bool habilitado);
  [[noreturn]] void recusar(const std::string& controle, const std::string& mensagem);
  // The same for a field whose list comes from `tabela`: while the table has
  // no row (none that satisfies `condicao`) the refusal names it, so the
  // person is offered to make one.
  [[noreturn]] void recusarCadastro(const std::string& controle, const std::string& mensagem, const std::string& tabela,
                                    const std::string& condicao = {});

  platform::widgets::FormSurface& tela_;
  ui::TRegistro& registro_;
  DatasetsPedido ds_;
  ColunasItens* colunas_;
  // Remembered by the save for the steps run after the apply.
  bool demitirPaciente_ = false;
  std::int32_t cdprofissao_ = 0;
  std::int32_t cdsetor_ = 0;
  std::int32_t cdstpedidoAntigo_ = 0;
  // The customer an overdue release was signed for, and the order it was
  // signed on (the release covers that customer only).
  std::int64_t pedidoLiberado_ = 0, clienteLiberado_ = 0;
  // What the record-form controller's apply is doing: only the form's own
  // save and delete run their steps in its transaction.
  enum class Aplicacao { nenhuma, salvar, excluir };
  Aplicacao aplicacao_ = Aplicacao::nenhuma;
  const TPedido* armazenado_ = nullptr;
  // The last hints built, by the code they describe.
  struct Hint {
    std::int64_t codigo = -1;
    std::string texto;
  };
  Hint hintCliente_, hintFornecedor_;
  int desligado_ = 0;
  std::array<std::function<void(platform::db::Dataset&)>, 5> eventosItem_;
  std::set<std::string> calados_;  // fields whose rule is off for one assignment
};

}  // namespace orvane::sales

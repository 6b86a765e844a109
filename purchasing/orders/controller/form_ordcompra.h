#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "purchasing/orders/controller/ordcompra.h"
#include "reports/print/classe/print.h"

namespace orvane::ui {
class TRegistro;
}

namespace orvane::purchasing {

// The datasets of the purchase-order form: the header row and its details,
// applied together in one transaction by the record-form controller.
struct DatasetsOrdCompra {
  platform::db::Query& qry;
  platform::db::Query& qryitordcompra;
  platform::db::Query& qryordcompraautpagto;
  platform::db::Query& qryordcompraadntfornecedor;
  platform::db::Query& qryordcompraconta;
  platform::db::Query& qryordcompraentrega;
};

// What the order type and the header's flags do to the item grid's columns,
// by field name; the form's grid implements it.
class ColunasOrdCompra {
 public:
  virtual ~ColunasOrdCompra() = default;
  virtual void setColumnVisible(const std::string& coluna, bool visivel) = 0;
  virtual void setColumnReadOnly(const std::string& coluna, bool somenteLeitura) = 0;
  // The display format of a column's values; empty gives the column its own again.
  virtual void setColumnMask(const std::string& coluna, const std::string& mascara) = 0;
  virtual bool columnVisible(const std::string& coluna) const = 0;
};

// The rules of the purchase-order form over its datasets, without widgets:
// the screen by order type, the new order's defaults, the header, item and
// advance-link field rules, the item post checks, the recalculation, the
// payables from the payment terms, the save with every check in its order and
// the consequences of the save in the apply's transaction, the delete, and
// the order actions by status. It sees the form only through its FormSurface
// and the item columns, and the person only through the session's
// Interaction. The form is purchasing/orders/view/ordcompra.h.
class TControllerFormOrdCompra {
 public:
  TControllerFormOrdCompra(platform::widgets::FormSurface& tela, ui::TRegistro& registro, DatasetsOrdCompra ds,
                           ColunasOrdCompra* colunas = nullptr);
  ~TControllerFormOrdCompra();
  TControllerFormOrdCompra(const TControllerFormOrdCompra&) = delete;
  TControllerFormOrdCompra& operator=(const TControllerFormOrdCompra&) = delete;

  static constexpr const char* kExibe = "Ordem de Compra";
  // The order as on screen (`ftela.tela`) and as shown last (`ftela.dado`).
  TControllerOrdCompra ftela;
  // Reopens the stored order by its code (the form's Abrir).
  std::function<bool(std::int32_t)> abrir;
  // Lays the supplier group's shown pairs again after the type or the company
  // hid or showed some (the form's refluirPares), so that a hidden pair leaves
  // no hole.
  std::function<void()> refluir;

  // ---- the screen by order type
  // A control of the form and the order-type flag that shows it.
  struct ControleDoTipo {
    std::vector<const char*> controles;
    std::function<bool(const TTpOrdCompra&)> mostrar;
  };
  static const std::vector<ControleDoTipo>& ControlesDoTipo();
  // Loads the type and applies it (tabs, header fields, actions and item
  // columns); code 0 does nothing.
  void AplicarTipo(std::int32_t cdtpordcompra);
  // The freight controls (hidden for freight type "9") and the per-item boxes.
  void AplicarFrete();
  void AplicarPorItem();

  // ---- the actions by status
  struct AcoesStatus {
    bool atendido = false, declinar = false, reabrir = false;
  };
  // `incompleto`: some item not fully received.
  static AcoesStatus AcoesDoStatus(std::int32_t cdstordcompra, bool incompleto);
  // The action rules of the order shown; "Editar" and "Excluir" off when
  // every item was received.
  void AplicarAcoes();

  // ---- record lifecycle
  // The header's after-scroll: the order loaded twice, the type, the actions.
  void Mostrar();
  // The header's new row: smallest type, no freight, server dates, new status.
  void NovoRegistro(platform::db::Dataset& ds);
  // The item rules suspended, the rows read into `ftela.tela`, the totals and
  // shares recomputed and written back into the rows.
  void Calcular();
  // The payable rows rewritten from the instalments of `ftela.tela`; with
  // `manterSomaIgual`, rows whose sum already equals the total stay.
  void ReescreverParcelas(bool manterSomaIgual);
  // Every check in its order, the recalculation and the payables, then the
  // apply with the revision number, the source steps, the notice, the
  // revision row and the quotation link in the same transaction; false when
  // nothing was saved.
  bool Salvar();
  // The record controller's delete, with the order's sources returned in its
  // transaction.
  bool Excluir();
  // "Nº dias" from the delivery date, and the delivery date from "Nº dias".
  // The logged-in user's employee as the buyer contact of an order without one.
  void PadraoContato(platform::db::Dataset& ds);
  void SairEntrega();
  void SairNudias();

  // ---- order actions (each reopens the order when it changed something)
  bool Aprovar();
  bool Desaprovar();
  bool Atendido();
  bool Declinar();
  bool Reabrir();
  std::int32_t Copiar();
  // "IQF" of the order (`item` false) or of the focused item: the supplier's
  // rating rules, then `avaliar` (the rating dialog) with the order code and
  // the item code or 0; the order reopened when a rating was written.
  bool AvaliarIQF(bool item, const std::function<bool(std::int32_t, std::int32_t)>& avaliar);
  // "Gerar Nota Fiscal": the supplier's status, the items' prices, the terms
  // and, for types with lots, the items' colour and humidity, then `gerar`
  // (the generate-invoice dialog) with the order code; the order reopened when
  // an invoice was made.
  bool GerarSaida(const std::function<bool(std::int32_t)>& gerar);
  // "Gerar compra": the goods receipt made from the order by the goods-receipt
  // screens, which install the routine as they register their forms (true
  // when a receipt was made); the order is opened again after it.
  static std::function<bool(std::int32_t cdordcompra)>& gerarCompra();
  bool GerarCompra();
  // "Informar CR", only while the order is not being edited: the number asked
  // goes to the focused item alone and the order is read again; false when
  // nothing was written.
  bool InformarCR();
  // The chosen items of purchase requests (of material requisitions) as item
  // rows, in order: the request's product, quantities, price, formula,
  // remark, account and production order, the header's account when the
  // item has none and the header's cost centre whenever it has one; each row
  // posted as it is filled, a refused one stopping the import with the rows
  // before it kept.
  void ImportarSolicitacao(const std::vector<std::int64_t>& itens);
  // The products chosen in the product search (codes one a line), one item
  // row each, posted in order.
  void AdicionarProdutos(const std::string& codigos);
  void ImportarRequisicao(const std::vector<std::int64_t>& itens);
  // "Buscar endereço CEP no Site dos Correios": the delivery address of its
  // postal code, while the order is edited; false when nothing was filled.
  bool BuscarEnderecoCep();
  // The fixed e-mail models (323, 313, 314, 337): the request of the report
  // for the order shown, to the contact's e-mail or else the supplier's, with
  // the type's copy list, title and subject; an order whose type needs an
  // approval it lacks is refused.
  reports::TParamReport RequisicaoEmail(std::int32_t cdreport);
  bool EnviarEmail(std::int32_t cdreport);

  // The rule groups of the datasets, suspended together around bulk changes.
  static constexpr const char* kGrupoOrdem = "ordcompra";
  static constexpr const char* kGrupoItem = "itordcompra";

 private:
  void ligarCabecalho();
  void ligarItens();
  void ligarAdiantamentos();
  struct LinhaImportada;
  void importarLinha(const LinhaImportada& l);
  void carregar(TOrdCompra& o);
  void carregarTipo(TOrdCompra& o);
  std::int32_t codigoMostrado() const;
  void mostrar(std::string_view controle, bool sim);
  void habilitar(std::string_view controle, bool sim);
  void copiarParaItens(const char* nucampo, const char* cdcampo);
  void passoGravacao(platform::db::Transaction& tr);

  platform::widgets::FormSurface& tela_;
  ui::TRegistro& registro_;
  DatasetsOrdCompra ds_;
  ColunasOrdCompra* colunas_;
  bool novo_ = false;
  bool calculando_ = false;
  bool excluindo_ = false;
  bool gravando_ = false;
};

}  // namespace orvane::purchasing

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/formsurface.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/controller_entrada.h"

namespace orvane::ui {
class TRegistro;
}
namespace orvane::purchasing {
class TOrdCompra;
}

namespace orvane::receipts {

// What the entry type and the header's flags do to the item grid's columns,
// by field name; the form's grid implements it.
class ColunasEntrada {
 public:
  virtual ~ColunasEntrada() = default;
  virtual void setColumnVisible(const std::string& coluna, bool visivel) = 0;
  virtual bool columnVisible(const std::string& coluna) const = 0;
  // The column of the payables grid over the field.
  virtual void setPayableColumnVisible(const std::string& coluna, bool visivel) = 0;
};

// The rules of the goods-receipt form over its datasets, without widgets: the
// screen by entry type, the new entry's defaults, the header, item, lot and
// payables field and row rules, the save with every check in its order and
// the effects of the save in the apply's transaction, and the delete with
// its guards. It sees the form only through its FormSurface and the item
// columns, and the person only through the session's Interaction. The form
// is receipts/entries/view/entrada.h.
class TControllerFormEntrada {
 public:
  TControllerFormEntrada(platform::widgets::FormSurface& tela, ui::TRegistro& registro, DatasetsEntrada ds,
                         ColunasEntrada* colunas = nullptr);
  ~TControllerFormEntrada();
  TControllerFormEntrada(const TControllerFormEntrada&) = delete;
  TControllerFormEntrada& operator=(const TControllerFormEntrada&) = delete;

  // The entry as on screen (`ftela.Ftela`) and as stored when shown (`ftela.Fdados`).
  TControllerEntrada ftela;
  // Reopens the stored entry by its code (the form's Abrir).
  std::function<bool(std::int32_t)> abrir;
  // Lays the header groups out again after controls were shown or hidden,
  // so that a hidden caption and box leave no hole among the others.
  std::function<void()> refluir;

  // The header's after-scroll: both copies loaded, the type, the actions.
  void Mostrar();
  // The controls and item columns the entry type shows; code 0 shows none of them.
  void AplicarTipo(std::int32_t cdtpentrada);
  // The partner kind's edits ("C" customer, "F" supplier).
  // An apportioned entry keeps its accounts and cost centres in its
  // apportionment: the item columns and the item apportionment go, and,
  // unless the company keeps them, the header's and the payables' too.
  void ConfigurarRateio();
  void ConfigurarEmitente(const std::string& tpforncliente);
  // The freight controls (hidden for freight mode "9").
  void AplicarFrete();
  // The header's per-item flags: a value typed by item disables its header
  // box and shows its item column, and the reverse.
  void ConfigurarPorItem();
  // The retained PIS and COFINS boxes, by the header's retention flags.
  void ExibirRetidos();
  // The transport document's purpose and type boxes, shown for model "57".
  void AplicarModeloCTe();
  // The save road: every check in its order, the totals and payables, then
  // the apply with the effects in the same transaction; false when nothing
  // was saved.
  bool Salvar();
  // The delete with its guards; the effects run in the delete's transaction.
  bool Excluir();
  // The payables' actions (approvals, "Excluir"), the copy and the XML tab's caption.
  void AplicarAcoes();
  // An entry whose date a fiscal book covers, or that a fiscal book lists.
  bool PeriodoFechado();
  // The header's boxes, the freight group, the side tabs and the item grid's
  // typing, inserting and deleting, on or off together. Off leaves of the
  // items only the cost centre and account, changed through their searches.
  void HabilitarCabecalho(bool sim);
  bool cabecalhoHabilitado() const { return cabecalho_; }
  // "Editar": the entry goes to edit; one of a closed period with its header locked.
  void Editar();
  // "Cancelar": the item and payable rows being typed are dropped and the
  // stored entry shown again when the user confirms; whatever the answer the
  // payables part and the header are free again.
  void Cancelar();
  // "Vincular Nota Fiscal": the stored item under the cursor comes back
  // from the outgoing-invoice item `cditsaida`, whose returned quantity
  // grows by it; refused beyond what the invoice item has left to return.
  // "Desvincular Nota Fiscal" gives the quantity back. Both rows are written
  // in one transaction and the entry is opened again.
  bool Vincular(std::int32_t cditsaida);
  bool Desvincular();
  // "Substituir Produto": the stored item under the cursor, and the
  // purchase-order item it came from, take the product `cdproduto` (its
  // code typed as the code); both in one transaction, then the entry is
  // opened again. False for 0.
  bool SubstituirProduto(std::int32_t cdproduto);
  // "Novo" from a purchase order: a new entry with the header from the order
  // and the document data typed for it (`entrada`), one item per order item,
  // the order's planned payables instead of those of the terms and, when
  // given, the document's XML; then saved through the save road. False when
  // nothing was saved.
  bool NovoOrdCompra(const purchasing::TOrdCompra& ordem, const TEntrada& entrada, const std::string& dsxml = {});
  // The purchase-order search of the item column "Ordem de Compra": the
  // header's supplier, whose orders are offered; refused without one.
  std::string FornecedorOrdCompra();
  // The order items chosen (their codes, in the order chosen): one takes the
  // current item row, several a new row each; the row takes the order item's
  // product, quantity still to receive, price, freight, other expenses and
  // insurance (with the header's per-item flags), production order, cost
  // centre and account, and is posted.
  void InserirItensOrdCompra(const std::vector<std::string>& itens);
  // The outgoing-invoice search of the item column "Nota Fiscal" (returns):
  // the header's supplier and customer codes, the one the entry type's partner
  // kind asks for required.
  std::pair<std::int64_t, std::int64_t> ParceiroSaida();
  // The invoice items chosen in it: a new row each (the row being inserted
  // takes the first) with the invoice item's product, the quantity it has
  // still to be returned, its price, its discount for that quantity and its
  // ICMS and IPI rates, posted; with none chosen, the current row takes the
  // invoice's number.
  void InserirItensSaida(std::int64_t cdsaida, const std::vector<std::int64_t>& itens);
  // The order's planned payables replace the payables rows (none: the rows stay).
  void GerarAutpagtoOrdCompra(const purchasing::TOrdCompra& ordem);
  // "Devolução": the return invoice of the entry shown, made by `gerar`
  // (the outgoing invoice's dialog); nothing for a partner without a state,
  // refused for a service entry (ISS withheld). The invoice's code or 0.
  std::int32_t Devolucao(const std::function<std::int32_t(std::int32_t)>& gerar);
  // "Gerar Contas a Pagar": the payables rebuilt from the payment terms. An
  // entry being typed gets new payables rows, saved with it; a stored one has
  // its payables written again at once ("Contas a Pagar gerada!", nothing
  // when one of them is settled) and is opened again.
  void GerarAutpagto();
  // "Donwload XML": the NF-e of the key typed, from the national distribution
  // service, becomes the entry's stored XML (saved with the entry) when it is
  // the authorised document of that key with a signature that verifies;
  // anything else is refused with its reason and the XML stays as it was.
  // False when nothing came.
  bool DownloadXML();
  // The download is offered while the entry is being typed and its model
  // carries an access key.
  void VisualizarDownloadXML();
  // "Importar" of the XML tab: the supplier's NF-e or CT-e `texto` (the file
  // as read) for the entry shown. The document must be the one the
  // authority processed (as the XML import takes it) and agree with the
  // header (CheckXML, CheckCTECML); then the entry takes its access key and
  // the text as its stored XML, and is saved. False when nothing was saved.
  bool ImportarXML(const std::string& texto);

 private:
  void ligarCabecalho();
  void ligarItens();
  void ligarLotes();
  void ligarAutpagto();
  // The substitution, rate, date and utility-code rules (form_entrada_regras.cpp).
  void ligarRegrasFiscais();
  void novoCabecalho(platform::db::Dataset& d);
  void antesDePostarCabecalho(platform::db::Dataset& d);
  void lerTela();
  void lerTipo(std::int32_t cdtpentrada);
  // The entry type's CFOP for the partner's state; a supplier keeps a header
  // CFOP that is already one of the type's two in-state ones.
  void cfopDoParceiro(std::int64_t cduf, bool fornecedor);
  void totais();
  // The totals while an item row is being typed (its quantity or unit price changed).
  void totaisEmEdicao();
  void mostrar(std::string_view controle, bool sim);
  void habilitar(std::string_view controle, bool sim);
  void focar(const char* controle);
  std::int32_t codigoMostrado() const;

  platform::widgets::FormSurface& tela_;
  ui::TRegistro& registro_;
  DatasetsEntrada ds_;
  ColunasEntrada* colunas_;
  bool gravando_ = false;
  bool excluindo_ = false;
  bool cabecalho_ = true;
  bool calculando_ = false;
  // The linked transport document's chooser was cancelled: its number is emptied.
  bool esvaziarCt_ = false;
  // The stored payables whose balance the save works out again.
  std::vector<std::int32_t> saldosPendentes_;
};

}  // namespace orvane::receipts

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::production {

class TOrdProducao;
class TordproducaoArquivo;

// Class-level operations on production orders that load what they need.
class TModelOrdProducao {
 public:
  // Replaces the order's material, resource and cost lines by those of its
  // product's current process method, scaled by the order's quantity, and
  // writes the budgeted hours and cost days they give; one transaction, so a
  // failure leaves the order's former lines. The order must be loaded.
  static void RecriarOPMetodoProcessoProduto(TOrdProducao& ordem);

  // Appends to the order's lists (nothing written) the lines of the product's
  // process method: the active resource steps, the materials valued at their
  // last purchase price and the costs. `cdproduto` is the order's product.
  static void GerarRecursoProduto(TOrdProducao& ordem, std::int32_t cdproduto);
  static bool GerarMaterialProduto(TOrdProducao& ordem, std::int32_t cdproduto);
  // "Gerar Material do Método Processo": the order's raw-material lines
  // replaced by those of its product's process method, in one transaction;
  // false (the lines as they were) when the product has none.
  static bool GerarMaterialMetodoProcesso(std::int32_t cdordproducao);
  static void GerarCustodoProduto(TOrdProducao& ordem, std::int32_t cdproduto);

  // Replace the order's lists of that kind (nothing written) by the lines of
  // the quotation item, which hold quantities per piece: quantities and
  // values are multiplied by the order's quantity, unless the order's type is
  // a boilermaking one (its lines are copied as they are). The resources give
  // the budgeted hours, the costs the cost days. True when lines were made.
  static bool GerarRecursodoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento);
  static bool GerarMaterialItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento);
  static bool GerarCustodoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento);

  // The freight lines of the quotation item, as the other lines (the
  // boilermaking rule does not apply to freight); true when lines were made.
  static bool GerarFretedoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento);

  // The files of the quotation item for the order, when the company copies
  // them: a row per file (appended to `arquivos`, nothing written) and the
  // pair of files to copy (`copias`), both in the company's production-order
  // folder, each named by its digits-only row code and the extension of the
  // quotation file's name when that is plain letters and digits.
  struct CopiaArquivo {
    std::string origem, destino;
  };
  static void GerarArquivoItorcamento(const TOrdProducao& ordem, std::int32_t cditorcamento,
                                      std::vector<TordproducaoArquivo>& arquivos, std::vector<CopiaArquivo>& copias);
  // Copies each file, never over an existing one; a copy that fails is told
  // ("Erro ao copiar " + source + " para " + target) and the others go on.
  static void CopiarArquivos(const std::vector<CopiaArquivo>& copias);

  // What a changed sales-order item does to its production order, in the
  // caller's transaction (the item's save): the first order of the item
  // takes the item's product and typed code; and, when the item has a single
  // order, its quantity, with the material, resource and cost lines that
  // match the quotation item's (same product; same equipment type and
  // sequence) rescaled from the quotation's quantities per unit and the
  // order's figures recomputed. Nothing for an item without orders.
  static void AlterarProduto(platform::db::Transaction& tr, std::int32_t cditpedido, std::int32_t cdproduto,
                             const std::string& cddigitado);
  static void AlterarQuantidadeOP(platform::db::Transaction& tr, std::int32_t cditpedido, double qtitem,
                                  std::int32_t cditorcamento);

  // The products the company's output items yield get their code, name and
  // description generated again as beneficiated products (their other
  // columns are left as they are), all in one transaction; false when no
  // output item names a product.
  static bool CorrigirNomeProdutoBeneficiado();
  // Whether a stock entry (a move of a type that enters) names the order.
  static bool OrdemProducaoTemEntradaEstoque(std::int32_t cdordproducao, std::int64_t cdempresa);
  // The product's orders in status 1 and of type 1, in code order.
  static std::vector<std::int32_t> OrdensAbertasDoProduto(std::int32_t cdproduto);

  // The history row of the status the order (loaded, with its new status)
  // entered, written in the caller's transaction that writes the order; once
  // that transaction commits, the type's e-mail event of the status
  // (dispararEventoEmailMudancaStatus), a failure of it told to the person.
  static void RegistrarMudancaStatus(platform::db::Transaction& tr, const TOrdProducao& ordem);
  // A status change a document or a production step makes, recorded in the
  // caller's transaction: the history row and, at the status the order's
  // type marks for the stock entry, what is left to make (quantity less
  // produced) entered into stock at the order's unit cost
  // (CustoUnitarioProduto) on the order's issue date, its
  // produced quantity raised; a product the stock moves refuse is refused
  // with the product's message. A rolled-back change leaves no entry.
  static void RegistrarMudancaStatusComEstoque(platform::db::Transaction& tr, const TOrdProducao& ordem);

  // The status chosen by hand for the order of that code: the order and its
  // history row in one transaction; false (nothing written) when the order
  // does not exist or already has the status, or when it is invoiced (8) and
  // no user allowed by approval process 12 signs. At the status its type marks
  // for the stock entry the product must take stock moves (services and item
  // type "00" aside) and what is left to make (quantity less produced) enters
  // stock at the order's unit cost (CustoUnitarioProduto) on the server's
  // date, in the same transaction. At the
  // status its type names for its e-mail event the event's mail goes after
  // the commit, as after every recorded change (RegistrarMudancaStatus).
  static bool SetStatus(std::int32_t cdordproducao, std::int32_t cdstordproducao);
  // Every order whose finishing step (resource lines of equipment type 2) is
  // concluded (line status 4) moves to status 7, each as SetStatus does;
  // true when some order changed.
  static bool AcabamentoConcluido();

  // The mail of the order type's e-mail event for the order entering
  // `cdstordproducao`: nothing unless the type names that status and an
  // event with a query. The query (its ":cdempresa" and ":cdordproducao"
  // the order's) fills the title and the body; the body goes as HTML, sent
  // at once when the event sends silently, else shown in the composer. A
  // query that fails is refused with the event and the type named.
  static void dispararEventoEmailMudancaStatus(const TOrdProducao& ordem, std::int32_t cdstordproducao);

  // The finished product of the order enters stock: a move of type 2 for
  // the order on `data` with one item of the order's product (quantity,
  // unit value, total and remark), and with `somarProducao` the quantity
  // added to the order's produced quantity, in one transaction. False, with
  // nothing written, for an order without product, a quantity not above 0
  // or a service product (item type "09"); a product the stock moves refuse
  // is refused with the product's message.
  static bool GerarEntradaEstoqueProdutoOP(TOrdProducao& ordem, const std::string& observacao, bool somarProducao,
                                           core::Currency vlunitario, double qtitem, core::Date data);
  // The unit cost of the order's product: the material the order takes at
  // each material's average cost (what was issued, else what the line asks
  // for) over the order's quantity; the order's own unit production value
  // when it has no material at a cost. The value a stock entry of the
  // product proposes.
  static core::Currency CustoUnitarioProduto(platform::db::Transaction& tr, const TOrdProducao& ordem);
  // After a stock entry of the product: an order whose quantity is all
  // produced leaves a status still open (one that takes new orders) for its
  // type's stock status, else for the concluded status (7), recorded as a
  // status chosen by hand. True when the status changed.
  static bool ConcluirProduzida(std::int32_t cdordproducao);

  // The issue of what the order's material lines still need on `data`
  // (gerarBaixaEstoque), then the status the type sets after the material
  // issue, with its history row, in one transaction. True when something
  // was issued.
  static bool GerarMovtoItordproducaoMaterial(std::int32_t cdordproducao, core::Date data);

  // The stock moves of the order's output items, in one transaction: the
  // items' earlier moves go; each item yielding a product other than its raw
  // material enters it (quantity produced, the server's date) and the raw
  // material leaves stock on the order's issue date; then the order takes
  // the status its type sets after these moves (with its history row). True
  // when the order has output items.
  static bool GerarMovtoItordproducao(std::int32_t cdordproducao);

  // The goods-receipt items bought for the order leave stock for it: each
  // item without a stock move yet whose product is not a service (item type
  // "09") gets an exit move (type 1) of the order and the item, on the
  // server's date, with the product, typed code and received quantity; each
  // move with its item in one transaction. True when the order has
  // goods-receipt items.
  static bool GerarMovtoItEntrada(std::int32_t cdordproducao);
  // The same in the caller's transaction (the status change's).
  static bool GerarMovtoItEntrada(platform::db::Transaction& tr, std::int32_t cdordproducao);
  // The orders of the company delivered between the dates issue again what
  // was bought for them: the moves of each order's material lines are
  // deleted, then each purchase-order item of the order leaves stock for it
  // on the order's delivery date (TModelMovto::GerarBaixa). True.
  static bool GerarBaixaEstoqueOrdCompra(core::Date fim, core::Date inicio);

  // A material requisition of the order's material lines not yet in one: a
  // line with quantity 0 is told and left out; each item takes the line's
  // product, typed code, quantity, pieces, unit weight, formula and expected
  // delivery date. The requisition's code; -1 when the order has no material
  // lines; 0 when the database refused it (the person was told why and nothing
  // was saved). Raises when no line gave an item.
  static std::int32_t GerarRequisicao(std::int32_t cdordproducao);

  // The generators of requisitions, purchase orders and material orders refuse
  // a line of a negative quantity (stored before the form refused them), naming
  // its product, before anything is written.
  static void ConferirQuantidadeLinha(double qtitem, const std::string& cddigitado);

  // A purchase order (no supplier) of the order's material, cost or freight
  // lines not yet on one: a line of quantity 0 is told and left out; each
  // item keeps the order and its line. The purchase order, its items and the
  // order's status move (AtualizarStatusOrdCompra) in one transaction. Its
  // code; -1 when the order has no lines of that kind; 0 when the database
  // refused it (the person was told why and nothing was saved). Refuses when
  // no line gave an item: "Ordem de compra já foi gerada." when every line has one.
  static std::int32_t GerarOrdCompraMaterial(std::int32_t cdordproducao);
  static std::int32_t GerarOrdCompraCusto(std::int32_t cdordproducao);
  static std::int32_t GerarOrdCompraFrete(std::int32_t cdordproducao);
  // The purchase orders bought for the order against the raw material of the
  // quotation item it was made from: empty while the purchase items naming
  // the order (their IPI left out with `bosemipi` "S") do not cost more than
  // that raw material, else one line, ended by "\r", with both values.
  static std::string ValorItOrdcompraMaiorItOrcamentoMaterial(std::int32_t cdordproducao, const std::string& bosemipi);
  // The raw-material value of the quotation item behind an order (0 when it
  // has none), which the quotations give; installed at start-up.
  using ValorMateriaPrimaOrcamento = std::function<core::Currency(std::int32_t cdordproducao,
                                                                  const std::string& bosemipi)>;
  static void instalarValorMateriaPrimaOrcamento(ValorMateriaPrimaOrcamento valor);

  // A material order (quotation) of the order's material lines that no
  // material-order item names yet, zero quantities included: status the new
  // one of `pedidomaterial`, type 1, issued on the server's date and needed
  // the day after, asked by the user's employee; each item with the line's
  // product, quantities, formula and remark, the product's last winning
  // quote price and its last purchase; then the order's status moves
  // (AtualizarStatusPedidoMaterial). All in one transaction. Its code; 0
  // when no line was left (nothing written).
  static std::int32_t GerarCotacao(std::int32_t cdordproducao);

  // The cut of the order's product into its output items, in one
  // transaction: the items may not add up to more than the order's quantity
  // (to four decimals); what they leave becomes an item of the type's cut
  // product; an item without typed code becomes a new sheet product of its
  // dimensions made from the order's product; each item enters stock (what
  // it produces, its product if not its raw material) and the order's
  // product leaves stock for the whole quantity, on the server's date.
  // False when the order does not exist.
  static bool GerarCorte(std::int32_t cdordproducao);

  // The outsourced-service, resource and material lines of order `origem`
  // copied to order `destino`, each a new row with a new code stamped by the
  // user, in one transaction; the target's own lines stay.
  static void copiarde(std::int32_t origem, std::int32_t destino);

  // The order as the transaction sees it; false when it does not exist.
  static bool LerOrdem(platform::db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao,
                       TOrdProducao& ordem);

  // The automatic moves of purchasing, requisitions and goods receipts, in
  // the caller's transaction: nothing unless the company has
  // `bostordproducaoautomatico` "S" and the order's current status lets it
  // move to that document's status (its `boalterarpara…` flag). Forward
  // moves go to 3 (material order), 4 (purchase order), 11 (requisition),
  // 12 (purchase request) unless already there, and to 5 (goods received)
  // even when already there; the return moves go back to the status the
  // order had before its current one. Each move writes the order and its
  // history row; true when the status changed.
  static bool AtualizarStatusPedidoMaterial(platform::db::Transaction& tr, std::int32_t cdordproducao);
  static bool AtualizarStatusOrdCompra(platform::db::Transaction& tr, std::int32_t cdordproducao);
  static bool AtualizarStatusRequisicao(platform::db::Transaction& tr, std::int32_t cdordproducao);
  static bool AtualizarStatusSolicitacao(platform::db::Transaction& tr, std::int32_t cdordproducao);
  static bool MudarParaStatusCompra(platform::db::Transaction& tr, std::int32_t cdordproducao);
  static bool VoltarStatusPedidoMaterial(platform::db::Transaction& tr, std::int32_t cdordproducao, std::int64_t cdempresa);
  static bool VoltarStatusOrdCompra(platform::db::Transaction& tr, std::int32_t cdordproducao, std::int64_t cdempresa);
  static bool VoltarStatusRequisicao(platform::db::Transaction& tr, std::int32_t cdordproducao, std::int64_t cdempresa);
  static bool VoltarStatusSolicitacao(platform::db::Transaction& tr, std::int32_t cdordproducao, std::int64_t cdempresa);

  // The forward plan of the order's steps from its issue date at 07:00
  // (operation hours only, a step that does not fit the rest of the day
  // starts the next working day; release days after a step), written to the
  // steps in one transaction. The order must be loaded.
  static void CalcularTempoPrevisto(TOrdProducao& ordem);

  // When every step of the order is concluded: the order concluded (7) and
  // what is left to make entered into stock on `data` (the server's date
  // when empty), with the history row, in one transaction. True when it
  // was concluded.
  static bool ConcluirOPSeTodosRecursoConcluido(std::int32_t cdordproducao, core::Date data);
  static bool ConcluirOPSeTodosRecursoConcluido(platform::db::Transaction& tr, std::int32_t cdordproducao,
                                                core::Date data);

  // The delivery date of the company's orders issued in the period from the
  // first invoice of their sales-order item; an order not yet invoiced in
  // full (8) becomes so, with its history row. Each order in its own
  // transaction; true when any order changed.
  static bool AtualizarDtentrega(core::Date fim, core::Date inicio);

  // The order concluded (7) with its history row and without its equipment
  // type, in the caller's transaction; false when it does not exist or is
  // concluded already.
  static bool Concluir(platform::db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao);
  // The sales order behind an order of the session's company (the sales
  // order of its sales-order item), as text; empty when none.
  static std::string getCdpedido(const std::string& cdordproducao);

  // The orders of the company in a planning status scheduled back from
  // their promised date: each planned (its open steps), written at once.
  // False when there is no planning status or no such order.
  static bool GerarPlanejamento();
};

}  // namespace orvane::production

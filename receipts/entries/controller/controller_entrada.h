#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Transaction;
}
namespace orvane::invoicing {
class TSaida;
}

namespace orvane::receipts {

// The goods receipt's operations that work on the stored entry: the payment
// approvals of its payables and the production-book stock moves.
class TControllerEntrada {
 public:
  // ---- the goods-receipt form's entry: as on the screen and as it was stored
  // when it was shown.
  TEntrada Ftela;
  TEntrada Fdados;
  // What follows a save of `Ftela` over `Fdados`, in the transaction that
  // writes the form's rows (after them): the quantities returned on the
  // outgoing-invoice items the items name and those invoices' return state,
  // the product and purchase-order balances, the production orders the items
  // name received, and the item and medicine lots. A failure leaves nothing.
  void salvar(platform::db::Transaction& tr);
  // What follows the delete of `Fdados` (its rows deleted in `tr`).
  void Excluir(platform::db::Transaction& tr);
  // The same effects of any pair of copies (the headless save uses them).
  static void Efeitos(platform::db::Transaction& tr, std::int64_t cdempresa, TEntrada& atela, const TEntrada& adado);

  // ---- storing and deleting (controller_entrada_gravar.cpp), each in one
  // transaction with everything that follows the entry: its items and their
  // lot rows as on the screen, the product's stock and value balance through
  // the stock rules (by the difference of the quantities and real costs of
  // the items whose CFOP moves stock, on the entry date: refused on or before
  // the initial stock date or the latest fiscal book, pending for the
  // average-cost replay), the by-products the items issue, the received
  // quantity of the purchase orders named by the items with the status it
  // gives them (through the order's status change and its history), and the
  // item and medicine lots. `adado` is the entry as it was stored (no code
  // for a new one); a new entry takes its code here.
  static void Salvar(TEntrada& atela, const TEntrada& adado);
  // The same within the caller's transaction, which commits it.
  static void Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado);
  // Refused while a payable of the entry is settled; its payables go with it.
  static void Excluir(TEntrada& adado);
  // The same deletion within the caller's transaction (`adado` read with
  // LerTudo): what the entry moved taken back and its rows deleted; a settled
  // payable refuses it (the database's rule).
  static void Excluir(platform::db::Transaction& tr, TEntrada& adado);
  // Refused while a payable of the entry stands in a status that may not be
  // deleted with its document (or, by then, has a settlement).
  static void VerificarTitulosExclusao(std::int32_t acdentrada);
  // The lots of every medicine item add up to its quantity: the message that
  // names the first item whose lots do not, empty when every one does. The
  // form and the supplier's XML import both refuse with it.
  static std::string LotesMedicamentoDivergentes(const TEntrada& e);

  // ---- approvals of every payable of the entry (its `autpagto` loaded)
  // Each asks a signature with the entry's number, supplier and total; the
  // signer must hold the right of the action on the goods-receipt form. The
  // payables and their history rows (type 1, "A" or "D", by the logged-in
  // user) are written in one transaction. False, with nothing written, when
  // the signature is not given.
  static bool Aprovacao(TEntrada& entrada);
  static bool AprovacaoAutpagto(TEntrada& entrada);
  static bool AprovacaoFinanceiro(TEntrada& entrada);
  static bool Desaprovacao(TEntrada& entrada);
  static bool DesaprovacaoAutpagto(TEntrada& entrada);
  static bool DesaprovacaoFinanceiro(TEntrada& entrada);

  // ---- return of an outgoing invoice
  // A stored goods receipt of the goods `saida` (its items as the person
  // kept them, with the quantities coming back) brings back: `entrada`
  // carries the type, CFOP, number, series, model, issue date and key typed;
  // the invoice gives the partner, the collection type, the freight mode and
  // the document situation when the entry has none. Each item takes the
  // invoice item's values and the entry rules of its product; the invoice's
  // ICMS situation and rate stay with an item taxed in full ("00") or with a
  // reduced base ("20"), its base and value computed for the quantity back. The entry, its
  // items, the invoice items' returned quantities and return state, the
  // stock and `dsxml` (when given) are written in one transaction. Answers
  // the new entry's code.
  static std::int32_t gerarDevolucaoSimples(invoicing::TSaida& saida, TEntrada& entrada,
                                            const std::string& dsxml = std::string());

  // ---- production book
  // For the company's entries whose entry date lies in [dti, dtf]: each item
  // under a CFOP of the production book gets one issue move dated `nudias`
  // after the entry (the last day of the entry's month at most); an item whose
  // move holds another quantity has its moves redone. The statements of one
  // entry run in one transaction. True when done.
  static bool BaixarProdutoData(std::int32_t nudias, core::Date dtf, core::Date dti);
  // Takes back the stock issues "Baixar Estoque" wrote for the receipt's items
  // (not its by-product issues), in the caller's transaction.
  static void ExcluirBaixasLivroProducao(platform::db::Transaction& tr, std::int64_t empresa, const TEntrada& entrada);
  // The date of the move of an entry on `dtentrada`.
  static core::Date DataBaixaLivroProducao(core::Date dtentrada, std::int32_t nudias);

  // The form and the actions whose rights the approvals ask of the signer.
  static constexpr const char* kFormulario = "frmentrada";
};

}  // namespace orvane::receipts

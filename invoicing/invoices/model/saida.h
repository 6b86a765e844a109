#pragma once
#include <cstdint>
#include <string>

#include "invoicing/invoices/orm/saida.h"
#include "platform/db/connection.h"

namespace orvane::sales {
class TPedidoTPagList;
}

namespace orvane::invoicing {

// Operations on one outgoing invoice that the screens, the invoice controller
// and the builders call; the class keeps no state.
class TModelSaida {
 public:
  // ---- money records (in memory unless said otherwise)
  // Receivables from the invoice's payment terms; false without terms.
  static bool GerarDuplicata(TSaida& saida);
  // Receivables, one per payment row of the sales order; false without rows.
  static bool GerarDuplicata(TSaida& saida, const sales::TPedidoTPagList& linhas);
  // Payables from the invoice's payment terms; false without terms.
  static bool Gerarautpagto(TSaida& saida);
  // Spreads the invoice commission over its receivables.
  static void DistribuicaoComissaoDuplicata(TSaida& saida);
  // The title number: the invoice number with the suffix of the style for
  // instalment i of n (none for a single title).
  static std::string NumeroTitulo(std::int64_t nusaida, std::int32_t estilo, std::int32_t n, std::int32_t i);

  // ---- cancellation and checks
  // Cancels the invoice in one transaction: the row keeps its number and
  // series with the status given, zero amounts and `vlcancelamento` = the
  // former total; its items, titles, payables, stock moves, collection items,
  // return links and referenced documents are deleted, the quantities it
  // returned given back and its service orders unlinked. False when the
  // invoice does not exist.
  static bool CancelarNF(std::int32_t acdsaida, const std::string& nustdocumento);
  // True for a model other than "55", else only with a 44-character key.
  static bool NFEEnviada(std::int32_t acdsaida, std::int64_t acdempresa);
  // Empty when the invoice CFOP fits the recipient's state, else the message.
  static std::string ConsistirCFOPDestinatario(TSaida& saida);
  static bool DuplicidadeNotaFiscal(std::int32_t acdsaida, std::int64_t anusaida, std::int32_t acdserie);

  // The cash titles (due on their issue date) of an NFC-e (model "65") settled
  // at once: per title, in one transaction through the balance service, a
  // credit bank move on the account and movement of the collection type of
  // the title's payment means, and its settlement. A missing link is told in
  // an information box and the title skipped; a partly settled title is
  // skipped. Whether a title was settled.
  static bool BaixaAutomaticaNFCe(TSaida& saida);

  // ---- period maintenance (Part 7.147)
  // Each item's qtentrada := the quantity of the goods-receipt items linked
  // to it, and the invoice's boretorno from its items, in one transaction;
  // whether the invoice exists.
  static bool AjustarQtEntrada(std::int32_t acdsaida);
  // AjustarQtEntrada over the session company's NF-e invoices (model "55")
  // issued in the period, status "05" skipped. Refuses an unset date.
  static bool AjustarControleRetorno(core::Date fim, core::Date inicio);
};

}  // namespace orvane::invoicing

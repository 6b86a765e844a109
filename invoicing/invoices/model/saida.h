#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/invoices/orm/saida.h"
#include "platform/db/connection.h"

namespace orvane::sales {
class TPedidoTPagList;
}
namespace orvane::services {
class TLocacao;
class TItLocacao;
}

namespace orvane::invoicing {

// Operations on one outgoing invoice that the screens, the invoice controller
// and the builders call; the class keeps no state.
// A row of the invoice list by document status.
struct TSaidaPorStatus {
  std::int64_t nusaida = 0;
  std::string nmserie;
  core::Date dtemissao;
  core::Date dtsaida;
  std::string nmreduzido;  // the invoice type's short name
  core::Currency vltotal;
  std::string nmfornecedor;
  std::string nmcliente;
  std::int32_t cdsaida = 0;
};

// The purposes of an NF-e (table nfefinalidade).
class TModelNfeFinalidade {
 public:
  // Asks whether the purpose `value` of an invoice with a return CFOP is to
  // become "Devolução"; true on Yes.
  static bool AlterarCFOPFinalidadeDevolucao(std::int32_t value);
};

class TModelSaida {
 public:
  // ---- money records (in memory unless said otherwise)
  // Receivables from the invoice's payment terms; false without terms.
  static bool GerarDuplicata(TSaida& saida);
  // Receivables, one per payment row of the sales order; false without rows.
  // Rows that do not sum to the invoice's net value (an invoice of part of the
  // order) are shared in proportion to it, the last taking the remainder.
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
  // invoice does not exist. What the invoice moved is taken back as its
  // status had it: `nustdocumentoanterior` when given (the status before the
  // authority's cancellation was recorded on the row), else the row's.
  static bool CancelarNF(std::int32_t acdsaida, const std::string& nustdocumento,
                         const std::string& nustdocumentoanterior = {});
  // The same in the caller's transaction (the invoice is read as committed).
  static bool CancelarNF(platform::db::Transaction& tr, std::int32_t acdsaida, const std::string& nustdocumento,
                         const std::string& nustdocumentoanterior = {});
  // The authority's cancellation of the invoice recorded in one transaction: its
  // justification, protocol and status "02" on the row, the answer stored as
  // the invoice's cancellation XML (kind 2, replacing one stored before), so
  // that the invoice is cancelled as the authority has it before anything is
  // undone locally. Without a protocol (a paper invoice cancelled in the
  // system only) only the justification.
  static void AtualizarCancelamentoNota(const std::string& nuprotocolo, const std::string& dsxml,
                                        const std::string& dscancelamento, std::int32_t acdsaida);
  // The same in the caller's transaction; an empty justification keeps the stored one.
  static void AtualizarCancelamentoNota(platform::db::Transaction& tr, const std::string& nuprotocolo,
                                        const std::string& dsxml, const std::string& dscancelamento,
                                        std::int32_t acdsaida);
  // The recipients of an invoice e-mail: the addresses of its customer, its
  // supplier and its carrier, in that order and each once; the first is
  // `email`, the others make `listaemail` joined by "; ", followed by the
  // invoice type's copy address `emailcopia` unless it is already there.
  static void set_lista_cco(const TSaida& saida, std::string& email, std::string& listaemail);
  // True for a model other than "55", else only with a 44-character key.
  static bool NFEEnviada(std::int32_t acdsaida, std::int64_t acdempresa);
  // The checks before an NF-e is filled, in this order: a return (purpose 4)
  // needs a referenced document; a type that makes receivables needs the
  // titles of the payment terms (not an NF-e of nothing to receive); the
  // recipient's NF-e data (customer, its person type corrected first, or
  // supplier); per item the product's name and NCM and the item's own NF-e
  // checks for the invoice's ICMS regime (its ICMS, PIS, COFINS and IPI
  // situations among them). An item of a return CFOP on an invoice of another
  // purpose asks whether to go on; No stops silently (core::Abort).
  static void ConsistirNFE(TSaida& saida);
  // Only for CFOP 5201: a return (purpose 4) must have its referenced
  // documents; another purpose becomes 4, and is saved, when the person agrees.
  static void VerifidarFinalidadeDevolucao(TSaida& saida);
  // Empty when the invoice CFOP fits the recipient's state, else the message.
  static std::string ConsistirCFOPDestinatario(TSaida& saida);
  static bool DuplicidadeNotaFiscal(std::int32_t acdsaida, std::int64_t anusaida, std::int32_t acdserie);
  // The service's codes for a service document: the first item's (its
  // product's, else, on a rental item, the equipment type's), else the
  // invoice type's; neither refuses naming what to fill.
  static std::string ObterItemListaServico(TSaida& saida);
  static std::string ObterItemNBS(TSaida& saida);

  // The cash titles (due on their issue date) of an NFC-e (model "65") settled
  // at once: per title, in one transaction through the balance service, a
  // credit bank move on the account and movement of the collection type of
  // the title's payment means (the first of its types that names both), and
  // its settlement. A missing link is told once in an information box naming
  // the payment means without a type or the type without its account or
  // movement, and the title skipped; a partly settled title is skipped.
  // Whether a title was settled.
  static bool BaixaAutomaticaNFCe(TSaida& saida);

  // Prepares the invoice for the NF-e and updates its row when anything
  // changed: the program's version in verproc when empty; with customer and
  // supplier, the one the type does not address cleared; a cnf of 0 drawn
  // from the cryptographic generator, 8 digits, never 0 and never the
  // invoice's number. Its type object is loaded when its code differs.
  // With `ensaio` (a validation, the XML shown) only a numeric code drawn now is
  // written: the key shown stays the one that is sent.
  static void AtualizarDadosSaidaParaNFE(TSaida& saida, bool ensaio = false);
  // A municipal query answer normalised: every DataEmissao element whose first
  // child is a date text dd-mm-yyyy or dd/mm/yyyy gets yyyy-mm-dd (same
  // separator); elements named CNPJ and CPF (also within longer names) are
  // renamed Cnpj and Cpf in the document, texts and attribute values
  // untouched; the list wrappers of ConsultarNfseServicoPrestadoResposta are
  // removed from the text.
  static std::string TratarDataEmissaoNFSEXML(const std::string& xml);

  // The session company's invoices of models 55, 65 and 98 in the document
  // status: with a start date and no end date those of that issue date, with
  // both the issue dates between them, without start date all; newest first.
  // The rows the form's document-selection list shows.
  static std::vector<TSaidaPorStatus> ListaSaidaporStatus(const std::string& nustdocumento, core::Date fim,
                                                         core::Date inicio);
  // The same selection as a statement for the document-selection list.
  static std::string SqlSaidaporStatus(const std::string& nustdocumento, core::Date fim, core::Date inicio);

  // The retentions spread again (TSaida::DistribuirRetencao, each in its own
  // transaction) over the invoices of the session company's receivables that
  // have a settlement with dtapuracao in the period; whether a receivable was
  // found.
  static bool DistribuirRetencao(core::Date fim, core::Date inicio);

  // ---- rentals
  // Appends to the invoice's items (in memory) the item that bills `quantidade`
  // units of a rental item. The invoice's type decides: `boduplicata` "S"
  // bills the rental (the rental type's product, the item's rental values, a
  // daily value divided by the quantity, the last period, an open return of
  // an item in status 5, 6 or 7 with its quantity and values, and, for types
  // without ISS rate, the rental item's `qtsaida` raised in the record); any
  // other value invoices the equipment itself (its product and value, the
  // serial number, no financial effect). The invoice's type, series, rule
  // request and the rental's type must be loaded.
  static void AdicionarItLocacao(TSaida& saida, const services::TLocacao& locacao, services::TItLocacao& itlocacao,
                                 std::int32_t quantidade);
  // One rental item added to a saved invoice with its balance (`qtitem` −
  // `qtsaida`): the new item, the invoice's totals and receivables again, the
  // rental item's invoiced units and its status after invoicing, in one
  // transaction. Refuses a missing invoice or rental item and a rental of
  // another customer; a model "01" invoice for an item without balance only
  // tells so.
  static void adicionarcditlocacao(std::int32_t acdsaida, std::int32_t acditlocacao);

  // ---- period maintenance
  // The authorised and cancellation XML still in the invoice columns dsxml and
  // dsxmlcancel copied into the XML store (kinds 1 and 2) for the session
  // company's invoices issued in the period: kind 1 only for an invoice with
  // no stored row at all, kind 2 only for one without a kind-2 row; the text
  // copied inside the database. One transaction per invoice. True.
  static bool AtualizarXML(core::Date fim, core::Date inicio);
  // Each item's vltotal and vlicms re-read from the invoice's authorised XML
  // (vProd and vICMS of the document item of the same number), for the
  // company's invoices issued in the period; invoices without authorised XML
  // or with a cancellation answer are left alone; one whose items and
  // document items do not pair one to one by number, or whose stored XML
  // does not load, is skipped and listed (shown at the end with the reader's
  // reason, and returned in `ignoradas`). One transaction per
  // invoice. True.
  static bool CorrigirVltotalVlICMS(core::Date fim, core::Date inicio, std::int64_t acdempresa,
                                    std::vector<std::int64_t>* ignoradas = nullptr);
  // Each item's qtentrada := the quantity of the goods-receipt items linked
  // to it, and the invoice's boretorno from its items, in one transaction;
  // whether the invoice exists.
  static bool AjustarQtEntrada(std::int32_t acdsaida);
  // AjustarQtEntrada over the session company's NF-e invoices (model "55")
  // issued in the period, status "05" skipped. Refuses an unset date.
  static bool AjustarControleRetorno(core::Date fim, core::Date inicio);
  // Each item's vlcustoreal recomputed from its stored values, for the session
  // company's invoices whose exit date lies in the period; one transaction per
  // invoice. Refuses an unset date. True.
  static bool AjustarCustoReal(core::Date fim, core::Date inicio);
  // The receivables of the session company's invoices issued in the period
  // that have payment terms and no receivable yet, generated from the terms
  // and inserted, each invoice in one transaction. Invoices whose type keeps
  // no receivables and cancelled, denied or voided invoices are left alone.
  // Refuses an unset date. True.
  static bool GerarContasAReceber(core::Date fim, core::Date inicio);
};

}  // namespace orvane::invoicing

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"

namespace orvane::invoicing {

struct EntradaDevolucao;

// Inserts the records with one array write in the caller's transaction,
// naming only the columns some record fills: an invoice item has some three
// hundred columns and most stay empty, and a narrower statement packs many
// more rows into each round trip.
template <class R>
void inserirEmLote(platform::db::Transaction& tr, const std::vector<const R*>& registros) {
  if (registros.empty()) return;
  const persistence::RecordMeta& meta = registros.front()->meta();
  std::vector<const persistence::Column*> colunas;
  for (const persistence::Column* c : meta.columns()) {
    if (c->has(persistence::Ignore)) continue;
    for (const R* r : registros)
      if (!core::isNull(r->SqlValue(*c))) {
        colunas.push_back(c);
        break;
      }
  }
  std::string nomes, marcas;
  for (const persistence::Column* c : colunas) {
    nomes += (nomes.empty() ? "" : ", ") + c->name();
    marcas += (marcas.empty() ? ":" : ", :") + c->name();
  }
  platform::db::ArrayWriter w(tr, "insert into " + meta.table() + " (" + nomes + ") values (" + marcas + ")");
  std::vector<std::vector<core::Value>> linhas;
  linhas.reserve(registros.size());
  for (const R* r : registros) {
    std::vector<core::Value> v;
    v.reserve(colunas.size());
    for (const persistence::Column* c : colunas) v.push_back(r->SqlValue(*c));
    linhas.push_back(std::move(v));
  }
  w.execute(linhas);
}
// The records of a list, the same way.
template <class L>
auto inserirEmLote(platform::db::Transaction& tr, const L& lista) -> decltype(lista.items, void()) {
  using R = std::remove_cv_t<std::remove_reference_t<decltype(*lista.items.front())>>;
  std::vector<const R*> registros;
  registros.reserve(lista.items.size());
  for (const auto& r : lista.items) registros.push_back(r.get());
  inserirEmLote<R>(tr, registros);
}

// The rules behind the outgoing-invoice form and the invoice builders: the
// invoice being saved (`tela`) and the invoice as it was stored (`dado`),
// the checks run before a save and before a delete, and the synchronisation
// of every counter the invoice's items move (sales orders, purchase-order
// items, product stock, goods-receipt items, returned invoice items, lots).
//
// `salvar` and `excluir` write only through the caller's transaction: the
// invoice rows and every counter commit or roll back together. Counters move
// by relative updates with the full-precision quantity bound (`x = x + ?`),
// so two invoices saved at once on one lot both count. Every counter moves by
// the difference between what the stored version and the saved version of
// the invoice put on it, so a link moved from one record to another, a
// cleared link and a changed quantity all come out right.
class TControllerSaida {
 public:
  TControllerSaida() = default;
  TControllerSaida(const TControllerSaida&) = delete;
  TControllerSaida& operator=(const TControllerSaida&) = delete;

  TSaida tela;  // the invoice being saved, with its items
  TSaida dado;  // the invoice as stored before (no items for a new invoice)

  // Brings every counter in line with the change from `dado` to `tela`.
  void salvar(platform::db::Transaction& tr);
  // Takes back everything the deleted invoice (`tela`) had added. Called
  // after the invoice's rows were deleted, in the same transaction. Without
  // `locacaoEOrdens` the rental items and production orders are left to the
  // caller (a cancellation has steps of its own for them).
  void excluir(platform::db::Transaction& tr, bool locacaoEOrdens = true);

  // New invoices built outside the form (a billing run's), each with its
  // items and receivables, written in the caller's transaction: the rows with
  // array writes, then what each one's items move (stock with its date, the
  // orders' served quantities and statuses, lots) as the save moves it for
  // an invoice with no stored version.
  // `passo`, when given, is told each of the three writes as it starts
  // ("Inserir Nota Fiscal", "Inserir Item da Nota Fiscal", "Inserir Contas a Receber").
  static void gravarNovas(platform::db::Transaction& tr, const TSaidaList& notas,
                          const std::function<void(const std::string&)>& passo = {});
  // The delete of a stored invoice outside the form, in the caller's
  // transaction: its sending mark taken (refused while a workstation sends
  // it), what it moved taken back as `excluir` does (`nota` read with its
  // items and their lots), and its rows deleted with everything that hangs
  // on it.
  static void excluirNota(platform::db::Transaction& tr, const TSaida& nota);
  // Takes the invoice's sending mark and drops it in `tr`: refused while
  // another workstation sends the invoice, so that none sends it while it is
  // deleted.
  static void tomarEnvio(platform::db::Transaction& tr, std::int32_t cdsaida);
  // Deletes in `tr` the rows that hang on the invoice: item lots, the stock
  // moves made for its items, fuel
  // origins, EFD lines, commissions, referenced documents, receivables,
  // payables and items (the header is the caller's).
  static void excluirDetalhes(platform::db::Transaction& tr, std::int32_t cdsaida);
  // The state, in the person's words, of an invoice whose electronic document
  // (NF-e, NFC-e, NFCom, NFS-e) the service may hold: sent without an answer,
  // issued offline, held under another key, authorised, cancelled or denied;
  // nullptr when it can hold none. Such an invoice is never deleted and its
  // number never goes back to its series (the database refuses its delete too).
  static const char* situacaoNoServico(const std::string& modelo, const std::string& st);
  // "A nota <number> está na situação <st> (<state>) e <service> pode ter o
  // documento..." for such an invoice.
  static std::string recusaNoServico(const std::string& numero, const std::string& modelo, const std::string& st);

  // A return of `origem`: its type object holds the return's invoice type
  // and its items only those to return, each with the quantity to return in
  // `qtitem`. The new invoice (left in `tela`), its reference to `origem`,
  // the returned quantities and the stock the return moves are written in
  // one transaction; the new `cdsaida`.
  std::int32_t gerarDevolucao(TSaida& origem);
  // A return of a goods receipt to its supplier: every item returned in full
  // on an invoice of type `acdtpsaida` (left in `tela`), with its reference
  // to the receipt, the receipt items' issued quantity and the receipt's
  // return control, in one transaction; the new `cdsaida`.
  std::int32_t gerarDevolucao(EntradaDevolucao& entrada, std::int32_t acdtpsaida);

  // ---- checks before saving (each raises its message; ValidationError::field
  // names the field to focus)
  static void CheckCDUFPlaca(const std::string& nuplaca, std::int32_t cdufplaca);
  static void CheckNuPlaca(const std::string& nuplaca, std::int32_t cdufplaca);
  static void CheckTpFrete(const std::string& tpfrete, const std::string& nudocfiscalicms);
  // The goods-receipt items the saved items would take beyond their quantity.
  void consistirqtditentrada();

  // ---- checks before deleting
  static void verificarPosssibilidadeExclusaoDeAcordoComStatusDuplicata(const finance::TduplicataList& duplicatas);
  static void verificarExistenciaBaixaMovbancario(const finance::TduplicataList& duplicatas);
  // For the rentals of the stored invoice's items (`dado`): refuses a rental
  // in status 9 ("Renovada"); else the first rental also billed by a later
  // invoice (higher number) of the same series, as text; empty when none.
  std::string getLocacaoPosterior();
  // The delete's rental check: for an invoice of a rental type (`bolocacao`
  // "S") whose model is not "55", refuses the delete when a later invoice of
  // the series bills one of its rentals (and a renewed rental in any case).
  void verificarLocacaoPosterior();

  // ---- tax situations from the tax rules
  // The request of the rule engine from the invoice: the type's six CFOPs,
  // table "saida", the recipient's state and regime, the direction.
  static void setRegistroRegraST(fiscal::TRegistroRegraST& r, TSaida& saida);
  // The ICMS, IPI, PIS and COFINS situations of the item's product and CFOP,
  // where the rules give one.
  static void setst(TITSaida& item);

  // ---- queries
  static bool ExistebaixaDuplicata(const std::string& cdsaida);
  static bool AchouBaixa(const finance::TduplicataList& duplicatas);
  // The invoice of the session company with that series and number; 0 when none.
  static std::int32_t CodigoNotaFiscal(std::int64_t nusaida, std::int32_t cdserie);
  static std::int32_t CodigoNotaFiscal(platform::db::Transaction& tr, std::int64_t nusaida, std::int32_t cdserie);

  // ---- period maintenance
  // Every production order named by an item of an invoice of the session
  // company issued between the dates takes that invoice's issue date as
  // `dtentrega` and status 8, recorded in its history; one transaction.
  // False (nothing done) unless the company's `bostordproducaoautomatico` is "S".
  static bool AtualizarStatusOrdProducaoFaturado(core::Date fim, core::Date inicio);

 private:
  static void salvarVersoes(platform::db::Transaction& tr, const TSaida& nova, const TSaida& antiga);
  static void excluirVersao(platform::db::Transaction& tr, const TSaida& nota, bool locacaoEOrdens);
  static void sincronizar(platform::db::Transaction& tr, const TSaida* nova, const TSaida* antiga, bool exclusao);
};

}  // namespace orvane::invoicing

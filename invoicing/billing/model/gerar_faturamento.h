#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/reference/orm/salariominimo.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "invoicing/types/orm/tpsaida.h"
#include "masterdata/customers/orm/cliente.h"
#include "services/billing/orm/faturamento.h"
#include "services/billing/orm/listas.h"
#include "stock/products/orm/produto.h"

namespace orvane::platform::db {
class Transaction;
class Params;
}
namespace orvane::core {
class Progress;
}

namespace orvane::services {

// Turns a billing run's orders into one outgoing invoice per customer (a type
// that bills no orders: the run's product list, to every customer of customer
// type 3, or to the customers listed on the run when the type bills listed
// customers), one receivable per invoice and the slip numbers of the
// receivables. The invoices are written through the invoice controller, so
// their items move stock (with its date) and serve their orders as an invoice
// saved in its form does. Everything the run writes (invoices, items,
// receivables, stock, orders, the series' and slip settings' counters and the
// run's status) goes in one transaction: a run that fails leaves the database
// as it was and spends no invoice or slip number. Invoice,
// item and receivable codes come from one generator step per table; invoice
// numbers from the series and "nosso número" from the slip setting, each taken
// in that transaction, so two workstations billing at once never share one;
// and the run's row is taken first in that transaction, so a run is billed
// once even when two workstations generate it at the same time.
class TGerarFaturamento {
 public:
  explicit TGerarFaturamento(std::int32_t cdfaturamento);
  ~TGerarFaturamento();

  // Generates the run; true when its invoices, items and receivables were
  // written and the run set to status 4, false when the run has no orders
  // (no products, or no customers to bill, on the other paths).
  static bool GerarFaturamento(std::int32_t cdfaturamento);
  bool Gerar();

  TFaturamento faturamento;
  invoicing::TTpSaida tpsaida;
  invoicing::TSaidaList saida;
  invoicing::TItsaidaList itsaida;
  finance::TduplicataList duplicata;

 private:
  void Verificar();
  // Takes the run's row in the run's transaction and refuses a run already
  // billed: a second workstation generating the same run at once waits here
  // until the first ends, then finds it billed (or, when the first failed,
  // generates it itself).
  void TomarFaturamento(platform::db::Transaction& tr);
  bool GerarNotaPedido(platform::db::Transaction& tr);
  // The run's product list billed to each customer given, in that order.
  bool GerarNotaProdutos(platform::db::Transaction& tr, const std::vector<std::int64_t>& clientes);
  void InserirItensProduto(invoicing::TSaida& nota, std::int32_t cditsaida);
  // The run's items by invoice, in their order.
  std::map<std::int32_t, std::vector<const invoicing::TITSaida*>> itensPorNota() const;
  // Invoice totals from their items: products and services apart.
  void TotalizarNotas();
  void Gravar(platform::db::Transaction& tr);
  invoicing::TSaida& InserirSaida(platform::db::Transaction& tr, std::int32_t cdsaida, std::int64_t cdcliente);
  void AplicarIss(invoicing::TITSaida& item, invoicing::TSaida& nota);
  void CalcularTotalNota();
  void VerificarNotaZerada();
  void GerarContasReceber(const std::vector<std::int32_t>& codigos);
  void AplicarDiaMensalidade();
  void GerarBoleto(platform::db::Transaction& tr);
  void GerarBoletoContaCliente(platform::db::Transaction& tr);
  void RemoverItemReembolso();
  // The run's customers, read by one query before their invoices are made;
  // cliente() reads one the run did not name.
  void LerClientes(platform::db::Transaction& tr, const std::string& sql, const platform::db::Params& p);
  const masterdata::TCliente& cliente(std::int64_t cdcliente);
  std::string mensagemZerada(const invoicing::TSaida& nota);

  // The run's progress window: a phase of `total` records, then one step
  // with its text per record (or the phase's text alone).
  void fase(std::size_t total, const std::string& texto = {});
  void passo(const std::string& texto);
  std::unique_ptr<core::Progress> pgb_;
  std::int32_t cdfaturamento_;
  core::DateTime tsinclusao_;
  core::Time hrsaida_;
  std::map<std::int64_t, std::unique_ptr<masterdata::TCliente>> clientes_;
  std::map<std::int32_t, std::unique_ptr<stock::TProduto>> produtos_;
  TitfatprodutoList itfatproduto_;
  hr::TsalariominimoList salarios_{true};
};

// The run's orders take no ordered-quantity commitment when they are made,
// so billing them must take none away either: the invoice controller lowers
// a product's ordered quantity by what an invoice serves of an order, and
// this gives it back for the invoice's order items (`sinal` +1 before a run's
// invoice is written, -1 after it is deleted), in the caller's transaction.
void compensarPedidos(platform::db::Transaction& tr, const invoicing::TSaida& nota, int sinal);
// The same for all the invoices of a run: one statement per product.
void compensarPedidos(platform::db::Transaction& tr, const invoicing::TSaidaList& notas, int sinal);

// Takes the run's row for the caller's transaction, waiting for a workstation
// that holds it (one generating the run's invoices), and refuses a run that
// does not exist or is billed already.
void TomarFaturamentoAberto(platform::db::Transaction& tr, std::int32_t cdfaturamento);
// The run's orders are in, in the caller's transaction: the run is taken as
// above and stands at "orders generated", the status whose invoices may be
// generated.
void MarcarPedidosGerados(platform::db::Transaction& tr, std::int32_t cdfaturamento);

}  // namespace orvane::services

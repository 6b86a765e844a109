/*
 * Bills one run: it turns the run's orders, or its product list, into invoices with their items
 * and receivables, and saves them in one transaction. Gerar checks the setup, takes the run's row
 * so no other workstation bills it meanwhile, and builds everything in memory. The steps share the
 * lists saida, itsaida and duplicata: items point to their invoice by cdsaida, while a receivable
 * belongs to the invoice at the same index. That pairing and the order of the steps must be kept
 * until Gravar moves items and receivables into their invoices, writes them and commits.
 */
#include "invoicing/billing/model/gerar_faturamento.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/customers/orm/pessoa.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/products/orm/listas_produtos.h"

namespace orvane::services {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

namespace {

// Two decimals, halves to even.
Currency centavos(Currency v) {
  // The raw value counts ten-thousandths, so 100 of them make a cent: 1.2350 is raw 12350, which
  // gives q 123 and r 50; the half goes to the even neighbour, 1.24. 1.2450 gives q 124 and r 50
  // and stays at 1.24.
  const std::int64_t raw = v.raw();
  const std::int64_t passo = 100;
  std::int64_t q = raw / passo, r = raw % passo;
  // C++ division truncates toward zero, so a negative value leaves a negative remainder. Moving it
  // to the floor lets one rounding test serve both signs: -1.2350 becomes q -124 with r 50, and
  // the even -124 stays, giving -1.24.
  if (r < 0) {
    r += passo;
    --q;
  }
  if (r > passo / 2 || (r == passo / 2 && (q % 2 != 0))) ++q;
  return Currency::fromRaw(q * passo);
}

// A value times a percentage, rounded once to two decimals, halves to even:
// the product is not first rounded to the four decimals of the currency, which
// would turn 0.005005 into an even half and round it down.
Currency centavosDoProduto(Currency v, double percentual) {
  // A rate such as 2.01 is no exact binary fraction: the product is first
  // held in millionths of a cent, so that noise never makes or breaks a half.
  const std::int64_t milionesimos =
      std::llround(static_cast<long double>(v.raw()) * percentual / 10000.0L * 1000000.0L);
  // One cent in the millionths used here. 0.25 at 2.01% is 0.5025 of a cent, held as 502500: q is
  // 0 and the remainder is over half, so the result is 0.01.
  constexpr std::int64_t kCentavo = 1000000;
  std::int64_t q = milionesimos / kCentavo, r = milionesimos % kCentavo;
  // The same floor step as in centavos, needed for negative values.
  if (r < 0) {
    r += kCentavo;
    --q;
  }
  if (r > kCentavo / 2 || (r == kCentavo / 2 && q % 2 != 0)) ++q;
  // q counts whole cents and the raw value ten-thousandths, hence the factor of 100.
  return Currency::fromRaw(q * 100);
}

}  // namespace

TGerarFaturamento::TGerarFaturamento(std::int32_t cdfaturamento) : cdfaturamento_(cdfaturamento) {}
TGerarFaturamento::~TGerarFaturamento() = default;

// Starts a phase on the single progress window, which is opened on first use and then reused, with
// its bar back at zero. An empty text leaves the text of the previous phase in place.
void TGerarFaturamento::fase(std::size_t total, const std::string& texto) {
  if (!pgb_) pgb_ = session().interaction().startProgress("", 1);
  pgb_->setMax(0, static_cast<double>(total));
  pgb_->setPosition(0, 0);
  if (!texto.empty()) pgb_->setText(0, texto);
}

void TGerarFaturamento::passo(const std::string& texto) {
  if (!pgb_) fase(0);
  pgb_->step(0, texto);
}

// False means there was nothing to bill and nothing was committed; a broken rule comes out as a
// ValidationError instead.
bool TGerarFaturamento::GerarFaturamento(std::int32_t cdfaturamento) {
  TGerarFaturamento g(cdfaturamento);
  return g.Gerar();
}

// Reads a customer once and keeps it for the run. The code is set again after the select, so the
// entry carries its key whatever the select found. The reference points into the cache and stays
// good until LerClientes or Gerar puts another record under the same code.
const masterdata::TCliente& TGerarFaturamento::cliente(std::int64_t cdcliente) {
  auto& c = clientes_[cdcliente];
  if (!c) {
    c = std::make_unique<masterdata::TCliente>();
    masterdata::selecionar(*c, "cdcliente=:c", {{"c", cdcliente}});
    c->cdcliente = cdcliente;
  }
  return *c;
}

// Fills the cache with one query, so that the later calls to cliente() for these customers need no
// select of their own. It replaces entries already there, so call it before references from
// cliente() are held.
void TGerarFaturamento::LerClientes(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  masterdata::TclienteList lidos;
  lidos.LerSql(tr, sql, p);
  for (auto& c : lidos.items) clientes_[c->cdcliente] = std::move(c);
}

// Loads the run, its type and the invoice type that InserirSaida and AplicarIss read later, so it
// must come first. It runs before the transaction is opened: a missing setting stops the run
// before any row is taken or number used.
void TGerarFaturamento::Verificar() {
  if (!faturamento.Carregar(cdfaturamento_))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento_) + " inexistente.");
  if (faturamento.tpfaturamento.cdtpsaida == 0)
    throw core::ValidationError("Não está configurado o tipo de nota fiscal no tipo de faturamento.");
  tpsaida.Select(session().cdempresa(), faturamento.tpfaturamento.cdtpsaida);
  if (tpsaida.cdserie != 0) tpsaida.serie.Select(session().cdempresa(), tpsaida.cdserie);
  if (tpsaida.cdcfopduf == 0)
    throw core::ValidationError("Não está definido o cfop no tipo de nota fiscal do tipo de faturamento.");
}

bool TGerarFaturamento::Gerar() {
  Verificar();
  // One server time serves the whole run: the insertion stamp of invoices, items and receivables,
  // their departure hour and the run's change stamp all come from it.
  tsinclusao_ = session().serverTimestamp();
  hrsaida_ = core::Time(tsinclusao_);

  db::Transaction tr(session().confire());
  // Taken before orders, products or customers are read, and held by this transaction to its end.
  // A second workstation billing the same run waits or retries here, then finds it already billed.
  TomarFaturamento(tr);
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  if (tp.bopedido != "S") {
    // The run's product list, to the customers of type 3 or to those listed
    // on the run.
    std::vector<std::int64_t> clientes;
    const db::Params p = {{"e", session().cdempresa()}, {"f", cdfaturamento_}};
    if (tp.bocliente != "S") {
      masterdata::TclienteList lidos;
      lidos.LerSql(tr, "select * from cliente where cdempresa=:e and cdtpcliente=3 order by cdcliente",
                   {{"e", session().cdempresa()}});
      for (auto& c : lidos.items) {
        clientes.push_back(c->cdcliente);
        clientes_[c->cdcliente] = std::move(c);
      }
    } else {
      TitfatclienteList listados;
      listados.LerSql(tr, "select * from itfatcliente where cdempresa=:e and cdfaturamento=:f order by cditfatcliente",
                      p);
      for (const auto& c : listados) clientes.push_back(c->cdcliente);
      LerClientes(tr,
                  "select * from cliente where cdempresa=:e and cdcliente in (select cdcliente from itfatcliente "
                  "where cdempresa=:e and cdfaturamento=:f)",
                  p);
    }
    // No product or no customer: the function leaves without a commit, and the run keeps its
    // status.
    if (!GerarNotaProdutos(tr, clientes)) return false;
    // The two totals differ: TotalizarNotas splits products from services by product type, while
    // CalcularTotalNota counts every item as a service and handles the subtotal product.
    if (tp.bocliente != "S")
      TotalizarNotas();
    else
      CalcularTotalNota();
    // One code per invoice, since GerarContasReceber makes exactly one receivable for each and
    // takes the codes by position.
    GerarContasReceber(TGerar::GerarCodigos("duplicata", saida.Count()));
    if (faturamento.cdsetboleto != 0)
      GerarBoleto(tr);
    else
      GerarBoletoContaCliente(tr);
    Gravar(tr);
    return true;
  }

  // From here on the run bills its orders. The receivables need the totals, and the due dates and
  // slip numbers need the receivables, so these calls can't change places.
  if (!GerarNotaPedido(tr)) return false;
  CalcularTotalNota();
  VerificarNotaZerada();
  GerarContasReceber(TGerar::GerarCodigos("duplicata", saida.Count()));
  AplicarDiaMensalidade();
  if (faturamento.cdsetboleto != 0)
    GerarBoleto(tr);
  else
    GerarBoletoContaCliente(tr);
  // Reimbursement items leave the invoice only after the receivables have taken its total. With
  // items of 100.00 and a reimbursement of 30.00, the customer owes 130.00 and the invoice is
  // totalled again at 100.00. The second check stops the run when an invoice held nothing but
  // reimbursements.
  RemoverItemReembolso();
  CalcularTotalNota();
  VerificarNotaZerada();
  Gravar(tr);
  return true;
}

void TGerarFaturamento::TomarFaturamento(db::Transaction& tr) { TomarFaturamentoAberto(tr, cdfaturamento_); }

void TomarFaturamentoAberto(db::Transaction& tr, std::int32_t cdfaturamento) {
  // How often the statement runs again after the run's row changed under a
  // workstation that committed meanwhile, or after a lock timeout while a long
  // run of another workstation still holds it.
  constexpr int kTentativas = 1000;
  const db::Params chave{{"e", session().cdempresa()}, {"f", cdfaturamento}};
  // The row is taken by an update, then its status read in the same
  // transaction, which holds it from the update on: an UPDATE ... RETURNING the
  // server restarts after a concurrent commit may answer "no current record for
  // fetch", or no row, instead of the status.
  for (int tentativa = 1;; ++tentativa) {
    try {
      // The update sets the status to itself: its purpose is the row lock, not a change of data.
      db::Statement st(tr,
                       "update faturamento set cdstfaturamento=cdstfaturamento where cdempresa=:e and "
                       "cdfaturamento=:f");
      st.setAll(chave);
      const bool tomado = st.execute() != 0;
      db::Statement lido(tr, "select cdstfaturamento from faturamento where cdempresa=:e and cdfaturamento=:f");
      lido.setAll(chave);
      lido.execute();
      if (!lido.fetch())
        throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " inexistente.");
      // The update reached no row, yet the select found it, so the run exists but was not taken.
      // It tries again, and after the last attempt tells the person that another station is
      // billing it.
      if (!tomado) {
        if (tentativa >= kTentativas)
          throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) +
                                      " está sendo faturado em outra estação.");
        continue;
      }
      // A null status counts as open. Only the billed status refuses the run, so one whose orders
      // were generated can still be taken.
      if (!lido.isNull(0) && lido.asInt64(0) == kStFaturamentoFaturado)
        throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " já está faturado.");
      return;
    } catch (const db::DbError& e) {
      // Only conflicts with another transaction are worth another attempt; other database errors,
      // and a conflict on the last attempt, go up to the caller.
      if (!e.isConflict() || tentativa >= kTentativas) throw;
    }
  }
}

// Takes the run first, so a run already billed is refused rather than set back to the orders
// status. It doesn't commit: the status becomes final with the caller's transaction.
void MarcarPedidosGerados(db::Transaction& tr, std::int32_t cdfaturamento) {
  TomarFaturamentoAberto(tr, cdfaturamento);
  tr.execute("update faturamento set cdstfaturamento=:st, tsalteracao=:ts, cdusuarioa=:u, cdcomputadora=:cp "
             "where cdempresa=:e and cdfaturamento=:f",
             {{"st", kStFaturamentoPedidos},
              {"ts", session().serverTimestamp()},
              {"u", session().cdusuario()},
              {"cp", session().cdcomputador()},
              {"e", session().cdempresa()},
              {"f", cdfaturamento}});
}

void TGerarFaturamento::Gravar(db::Transaction& tr) {
  // Called while itsaida still holds the items of all invoices; the lines below empty that list.
  itsaida.ConfigurarBoGerarFinanceiro();
  // Each invoice takes its items and its receivable (the one at its place),
  // and the invoices are written through the invoice controller, which moves
  // what their items move (stock with its date, the orders' served quantities
  // and statuses) as the invoice form's save does.
  std::map<std::int32_t, invoicing::TSaida*> notas;
  for (auto& n : saida.items) notas[n->cdsaida] = n.get();
  // An item whose cdsaida matches no invoice makes at() throw, so the run stops rather than losing
  // the item.
  for (auto& it : itsaida.items) notas.at(it->cdsaida)->itsaida.items.push_back(std::move(it));
  itsaida.items.clear();
  // Pairs by position: receivable i goes to invoice i. Adding, removing or sorting either list
  // after GerarContasReceber would attach receivables to the wrong invoices.
  for (std::size_t i = 0; i < duplicata.items.size(); ++i)
    saida.items[i]->duplicata.items.push_back(std::move(duplicata.items[i]));
  duplicata.items.clear();
  // Must follow the move of the items above, because compensar reads them from inside each
  // invoice; earlier it would find none.
  compensarPedidos(tr, saida, +1);
  fase(3);
  invoicing::TControllerSaida::gravarNovas(tr, saida, [this](const std::string& texto) { passo(texto); });
  tr.execute(
      "update faturamento set cdstfaturamento=:st, tsalteracao=:ts, cdusuarioa=:u, cdcomputadora=:cp "
      "where cdempresa=:e and cdfaturamento=:f",
      {{"st", kStFaturamentoFaturado},
       {"ts", tsinclusao_},
       {"u", session().cdusuario()},
       {"cp", session().cdcomputador()},
       {"e", session().cdempresa()},
       {"f", cdfaturamento_}});
  tr.commit();
  // Set in memory only after the commit, so a failed save leaves the object with the status it
  // had.
  faturamento.cdstfaturamento = kStFaturamentoFaturado;
}

namespace {

// Adds up the quantities per product over all the invoices, then makes one stock move for each, in
// ascending product code. Two invoices with 2 and 3 units of one product and a sign of +1 give a
// single move of 5. Items that come from no order or have no product are left out.
void compensar(db::Transaction& tr, const std::vector<const invoicing::TSaida*>& notas, int sinal) {
  std::map<std::int32_t, double> servido;
  for (const invoicing::TSaida* nota : notas)
    for (const auto& it : nota->itsaida.items)
      if (it->cditpedido != 0 && it->cdproduto != 0) servido[it->cdproduto] += it->qtitem;
  // Through the stock module, so what is available follows.
  for (const auto& [produto, q] : servido) stock::MoverCompromisso(tr, session().cdempresa(), produto, sinal * q, 0);
}

}  // namespace

void compensarPedidos(db::Transaction& tr, const invoicing::TSaida& nota, int sinal) { compensar(tr, {&nota}, sinal); }

// Passes the run's invoices together, so a product found in several of them is moved once with its
// sum.
void compensarPedidos(db::Transaction& tr, const invoicing::TSaidaList& notas, int sinal) {
  std::vector<const invoicing::TSaida*> todas;
  for (const auto& n : notas.items) todas.push_back(n.get());
  compensar(tr, todas, sinal);
}

// Makes one invoice per entry of `clientes`, each with the whole product list; a customer listed
// twice gets two invoices. An empty list on either side returns false before any code is drawn.
bool TGerarFaturamento::GerarNotaProdutos(db::Transaction& tr, const std::vector<std::int64_t>& clientes) {
  itfatproduto_.LerSql(tr,
                       "select * from itfatproduto where cdempresa=:e and cdfaturamento=:f order by cditfatproduto",
                       {{"e", session().cdempresa()}, {"f", cdfaturamento_}});
  if (itfatproduto_.empty() || clientes.empty()) return false;
  for (const auto& r : itfatproduto_) {
    auto& p = produtos_[r->cdproduto];
    if (p) continue;
    p = std::make_unique<stock::TProduto>();
    p->SelectEmpresa(session().cdempresa(), r->cdproduto);
  }
  const std::vector<std::int32_t> cdsaidas = TGerar::GerarCodigos("saida", static_cast<std::int32_t>(clientes.size()));
  // Item codes are laid out in blocks, one per invoice: with 3 customers and 4 products there are
  // 12 codes, and the invoices start at positions 0, 4 and 8.
  const std::vector<std::int32_t> cditsaidas =
      TGerar::GerarCodigos("itsaida", static_cast<std::int32_t>(clientes.size() * itfatproduto_.items.size()));
  std::size_t item = 0;
  for (std::size_t i = 0; i < clientes.size(); ++i) {
    invoicing::TSaida& nota = InserirSaida(tr, cdsaidas[i], clientes[i]);
    InserirItensProduto(nota, cditsaidas[item]);
    item += itfatproduto_.items.size();
  }
  return true;
}

// Receives only the first code of the invoice's block and counts up from it, so it relies on the
// codes within a block being consecutive.
void TGerarFaturamento::InserirItensProduto(invoicing::TSaida& nota, std::int32_t cditsaida) {
  const masterdata::TCliente& c = cliente(nota.cdcliente);
  std::int32_t codigo = cditsaida;
  for (const auto& r : itfatproduto_) {
    invoicing::TITSaida& it = *itsaida.New();
    it.AtribuirInsercao(tsinclusao_);
    it.cditsaida = codigo++;
    it.cdsaida = nota.cdsaida;
    it.cdcfop = nota.cdcfop;
    it.cdproduto = r->cdproduto;
    it.cddigitado = r->cddigitado;
    it.qtitem = r->qtitem;
    // Without a contract percentage the row's own price and total are copied as they stand.
    // Otherwise, with a minimum wage of 1000.00, a customer at 50% and a row at 20%, the unit is
    // 100.00 and a quantity of 2 totals 200.00.
    if (r->prcontrato <= 0) {
      it.vlunitario = r->vlunitario.toDouble();
      it.vltotal = r->vltotal;
    } else {
      // The row's share of the customer's contract, itself a share of the
      // latest minimum wage. The unit keeps the four decimals of the currency:
      // only the row's total is rounded to the cent.
      if (c.prcontrato <= 0)
        throw core::ValidationError("Cliente " + core::formatInt(c.cdcliente) + " - " + c.nmcliente + "\r" +
                                    "Não está configurado a % do contrato.");
      const Currency unitario = salarios_.PorcentagemSalarioMinimo(c.prcontrato).times(r->prcontrato / 100);
      it.vlunitario = unitario.toDouble();
      it.vltotal = centavos(unitario.times(r->qtitem));
    }
    const stock::TProduto& p = *produtos_[r->cdproduto];
    // The product's account and cost centre win over the invoice's, which came from the customer.
    // Code and number are chosen by the same test, so they always come from the same source.
    it.cdplconta = p.cdplcontasaida != 0 ? p.cdplcontasaida : nota.cdplconta;
    it.nuplconta = p.cdplcontasaida != 0 ? p.nuplcontasaida : nota.nuplconta;
    it.cdcntcusto = p.cdcntcustosaida != 0 ? p.cdcntcustosaida : nota.cdcntcusto;
    it.nucntcusto = p.cdcntcustosaida != 0 ? p.nucntcustosaida : nota.nucntcusto;
    AplicarIss(it, nota);
  }
}

// Groups the items by invoice in one pass, so totalling doesn't search the full list for each
// invoice. The pointers belong to itsaida and die when an item is erased, so each totalling builds
// the map afresh.
std::map<std::int32_t, std::vector<const invoicing::TITSaida*>> TGerarFaturamento::itensPorNota() const {
  std::map<std::int32_t, std::vector<const invoicing::TITSaida*>> r;
  for (const auto& it : itsaida.items) r[it->cdsaida].push_back(it.get());
  return r;
}

// The ISS sums are not touched here: they stay as AplicarIss built them up while the items were
// inserted.
void TGerarFaturamento::TotalizarNotas() {
  auto& tipos = stock::listasProdutos().tpproduto;
  auto itens = itensPorNota();
  for (auto& n : saida) {
    n->vltotal = n->vlproduto = n->vlservico = Currency();
    for (const invoicing::TITSaida* it : itens[n->cdsaida]) {
      n->vltotal += it->vltotal;
      auto p = produtos_.find(it->cdproduto);
      const std::int32_t tipo = p != produtos_.end() && p->second ? p->second->cdtpproduto : 0;
      // A product with no type gets index -1 and is counted as a product, not a service.
      const int i = tipo != 0 ? tipos.AdicionarSeNaoExistir(tipo) : -1;
      const bool servico = i >= 0 && tipos[static_cast<std::size_t>(i)].boservico == "S";
      (servico ? n->vlservico : n->vlproduto) += it->vltotal;
    }
    // Without a text on the run's type, the invoice keeps the customer's billing note set by
    // InserirSaida.
    if (!faturamento.tpfaturamento.dshistorico.empty()) n->dshistorico = faturamento.GerarDSHistoricoTipo();
    n->vlliquido = n->vltotal;
  }
}

// Makes one invoice per customer, whatever the number of orders: orders 1 and 2 of the same
// customer end up as items of one invoice. Returns false when the run has no orders.
bool TGerarFaturamento::GerarNotaPedido(db::Transaction& tr) {
  const db::Params p = {{"e", session().cdempresa()}, {"f", cdfaturamento_}};
  persistence::TRecordList<sales::TPedido> pedidos;
  fase(0, "Lendo pedidos...");
  pedidos.LerSql(tr,
                 "select pedido.* from pedido where pedido.cdempresa=:e and pedido.cdfaturamento=:f "
                 "order by pedido.cdcliente,pedido.cdpedido",
                 p);
  if (pedidos.empty()) return false;
  LerClientes(tr,
              "select * from cliente where cdempresa=:e and cdcliente in (select cdcliente from pedido where "
              "cdempresa=:e and cdfaturamento=:f)",
              p);
  persistence::TRecordList<sales::TITPedido> itens;
  fase(0, "Lendo item dos pedidos...");
  itens.LerSql(tr,
               "select itpedido.* from itpedido inner join pedido on pedido.cdempresa=itpedido.cdempresa and "
               "pedido.cdpedido=itpedido.cdpedido where pedido.cdempresa=:e and pedido.cdfaturamento=:f "
               "order by pedido.cdcliente,pedido.cdpedido,itpedido.cditpedido",
               p);

  // Counts the customers first, because exactly one invoice code is drawn for each of them.
  std::set<std::int64_t> distintos;
  for (const auto& o : pedidos) distintos.insert(o->cdcliente);
  const std::vector<std::int32_t> cdsaidas = TGerar::GerarCodigos("saida", static_cast<std::int32_t>(distintos.size()));
  const std::vector<std::int32_t> cditsaidas = TGerar::GerarCodigos("itsaida", itens.Count());
  std::size_t proximaSaida = 0, proximoItem = 0, frente = 0;

  std::map<std::int64_t, invoicing::TSaida*> notaDoCliente;
  fase(pedidos.items.size());
  for (const auto& o : pedidos) {
    passo("Gerar nota fiscal a partir do pedido");
    invoicing::TSaida*& nota = notaDoCliente[o->cdcliente];
    // The invoice is created at the customer's first order, even if that order has no items. If
    // none of the orders has any, its total stays zero and VerificarNotaZerada stops the run.
    if (!nota) nota = &InserirSaida(tr, cdsaidas[proximaSaida++], o->cdcliente);
    // `frente` walks the items once, side by side with the orders. This works only because both
    // queries sort by customer and then order; with different sorting, the loop would stop early
    // and leave items unbilled.
    for (; frente < itens.items.size() && itens[frente].cdpedido == o->cdpedido; ++frente) {
      const sales::TITPedido& ip = itens[frente];
      invoicing::TITSaida& it = *itsaida.New();
      it.AtribuirInsercao(tsinclusao_);
      it.cditsaida = cditsaidas[proximoItem++];
      it.cdsaida = nota->cdsaida;
      it.cdcfop = nota->cdcfop;
      it.cdproduto = ip.cdproduto;
      it.cddigitado = ip.cddigitado;
      it.qtitem = ip.qtitem;
      it.vlunitario = ip.vlunitario.toDouble();
      it.vltotal = ip.vltotal;
      it.cditpedido = ip.cditpedido;
      it.cdpedido = o->cdpedido;
      it.nupedido = o->nupedido;
      it.cdplconta = ip.cdplconta != 0 ? ip.cdplconta : nota->cdplconta;
      it.nuplconta = ip.cdplconta != 0 ? ip.nuplconta : nota->nuplconta;
      it.cdcntcusto = ip.cdcntcusto != 0 ? ip.cdcntcusto : nota->cdcntcusto;
      it.nucntcusto = ip.cdcntcusto != 0 ? ip.nucntcusto : nota->nucntcusto;
      // An invoice whose customer has no account takes that of the first item that has one, and
      // later items without their own then inherit it. Items already passed keep their empty
      // account. The cost centre below follows the same rule.
      if (nota->cdplconta == 0) {
        nota->cdplconta = it.cdplconta;
        nota->nuplconta = it.nuplconta;
      }
      if (nota->cdcntcusto == 0) {
        nota->cdcntcusto = it.cdcntcusto;
        nota->nucntcusto = it.nucntcusto;
      }
      AplicarIss(it, *nota);
    }
  }
  return true;
}

// Appends an invoice headed with data from the run, its type and the customer, and leaves the
// totals to the totalling methods. The record lives on the heap, owned by saida, so the reference
// stays good while more invoices are added.
invoicing::TSaida& TGerarFaturamento::InserirSaida(db::Transaction& tr, std::int32_t cdsaida, std::int64_t cdcliente) {
  const masterdata::TCliente& c = cliente(cdcliente);
  invoicing::TSaida& s = *saida.New();
  s.AtribuirInsercao(tsinclusao_);
  s.cdsaida = cdsaida;
  s.cdserie = tpsaida.cdserie;
  s.nudocfiscalicms = tpsaida.serie.nudocfiscalicms;
  // The series number is taken in the run's transaction: the row stays locked
  // until the run ends, and a failed run gives every number back.
  s.nusaida = TGerar::GerarCodigo(tr, "serie", core::formatInt(tpsaida.cdserie));
  s.cdtpsaida = faturamento.tpfaturamento.cdtpsaida;
  s.cdcliente = cdcliente;
  s.tpforncliente = "C";
  // The fiscal operation depends on the customer's state, so invoices of the same run may carry
  // different ones.
  s.cdcfop = tpsaida.ObterCfop(c.cduf);
  const masterdata::TcfopList& cfops = invoicing::sessionLists().Cfop();
  const int i = cfops.indice(s.cdcfop);
  s.dsnaturezaoperacao = i >= 0 ? cfops[static_cast<std::size_t>(i)].nmcfop : std::string();
  s.nustdocumento = invoicing::TModelDocFiscalICMS::NotaEnvio(s.nudocfiscalicms) ? "98" : "00";
  s.cdcondpagto = faturamento.tpfaturamento.cdcondpagto;
  s.cdtpcobranca = faturamento.tpfaturamento.cdtpcobranca;
  s.tpentsai = "S";
  s.dtemissao = faturamento.dtfaturamento;
  s.dtsaida = faturamento.dtfaturamento;
  s.hrsaida = hrsaida_;
  s.cdfaturamento = cdfaturamento_;
  s.dsobservacao = c.dsobservacaofaturamento;
  s.dshistorico = c.dsobservacaofaturamento;
  s.cdplconta = c.cdplconta;
  s.nuplconta = c.nuplconta;
  s.cdcntcusto = c.cdcntcusto;
  s.nucntcusto = c.nucntcusto;
  return s;
}

// Needs the item's total already set. The tax is rounded per item and the invoice adds up the
// rounded values, so it always equals the sum of its items: 10.25 at 2% is 0.205, an even half,
// which gives 0.20.
void TGerarFaturamento::AplicarIss(invoicing::TITSaida& it, invoicing::TSaida& nota) {
  if (tpsaida.aliss == 0) return;
  it.aliss = tpsaida.aliss;
  it.vlbaseiss = it.vltotal;
  it.vliss = centavosDoProduto(it.vltotal, tpsaida.aliss);
  nota.vlbaseiss += it.vlbaseiss;
  nota.vliss += it.vliss;
}

void TGerarFaturamento::CalcularTotalNota() {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  auto itens = itensPorNota();
  for (auto& n : saida) {
    // The sums start again from zero, so the method can run a second time after items are removed.
    n->vltotal = n->vlservico = n->vlbaseiss = n->vliss = Currency();
    Currency subtotal;
    bool achou = false;
    for (const invoicing::TITSaida* it : itens[n->cdsaida]) {
      n->vltotal += it->vltotal;
      n->vlservico += it->vltotal;
      n->vlbaseiss += it->vlbaseiss;
      n->vliss += it->vliss;
      if (!achou && tp.cdprodutosubtotal != 0 && it->cdproduto == tp.cdprodutosubtotal) {
        subtotal = it->vltotal;
        achou = true;
      }
    }
    // The subtotal item repeats the value of items it stands for, so it comes off twice: once for
    // itself and once for them. Usage of 300.00, a subtotal of 300.00 and a package of 200.00 add
    // up to 800.00, and less 600.00 the invoice is 200.00. Only the first item of that product is
    // treated so.
    n->vltotal -= subtotal * 2;
    n->vlservico -= subtotal * 2;
    if (!tp.dshistorico.empty()) n->dshistorico = faturamento.GerarDSHistoricoTipo();
    n->vlliquido = n->vltotal;
  }
}

std::string TGerarFaturamento::mensagemZerada(const invoicing::TSaida& nota) {
  const masterdata::TCliente& c = cliente(nota.cdcliente);
  return "Não é possível gerar Contas a Receber com valor menor ou igual a zero.\rCliente: " +
         core::formatInt(nota.cdcliente) + " - " + c.nmcliente + "\r" +
         "Valor : " + app::TXStr::FormatarMoeda(nota.vltotal, 20, "E") + ".";
}

void TGerarFaturamento::VerificarNotaZerada() {
  fase(saida.items.size());
  for (const auto& n : saida) {
    passo("Verificar Nota zerada");
    if (n->vltotal <= Currency()) throw core::ValidationError(mensagemZerada(*n));
  }
}

// Creates the receivables in the order of saida, one each, which is what lets the later steps find
// them by the invoice's index. `codigos` must hold at least one code per invoice.
void TGerarFaturamento::GerarContasReceber(const std::vector<std::int32_t>& codigos) {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  // The company's interest and fine rates, read once for the run.
  const db::Params e{{"e", session().cdempresa()}};
  const double prmoradiaria = persistence::TGetSQL::getDouble("select prmoradiaria from empresa where cdempresa=:e", e);
  const double prmulta = persistence::TGetSQL::getDouble("select prmulta from empresa where cdempresa=:e", e);
  std::size_t i = 0;
  fase(saida.items.size());
  for (const auto& n : saida) {
    passo("Gerar contas a receber de notas fiscais");
    // Runs billed from a product list don't pass through VerificarNotaZerada, so this is their
    // only check for a zero or negative total.
    if (n->vltotal <= Currency()) throw core::ValidationError(mensagemZerada(*n));
    finance::TDuplicata& d = *duplicata.New(prmoradiaria, prmulta);
    d.AtribuirInsercao(tsinclusao_);
    d.cdduplicata = codigos[i++];
    d.cdtpcobranca = n->cdtpcobranca;
    d.cdsaida = n->cdsaida;
    d.cdcliente = n->cdcliente;
    d.nuduplicata = core::formatInt(n->nusaida);
    // Amount and balance are copied now; later changes to the invoice's total don't reach them.
    d.vlduplicata = n->vltotal;
    d.vlsaldo = n->vltotal;
    d.cdplconta = n->cdplconta;
    d.nuplconta = n->nuplconta;
    d.cdcntcusto = n->cdcntcusto;
    d.nucntcusto = n->nucntcusto;
    d.dtentrada = faturamento.dtfaturamento;
    d.dtemissao = faturamento.dtfaturamento;
    d.dtvencimento = faturamento.dtvencimento;
    d.dtprorrogacao = faturamento.dtvencimento;
    if (!tp.dshistorico.empty()) d.dshistorico = faturamento.GerarDSHistoricoTipo();
  }
}

void TGerarFaturamento::AplicarDiaMensalidade() {
  fase(saida.items.size());
  for (std::size_t i = 0; i < saida.items.size(); ++i) {
    passo("Aplicar dia da mensalidade no vencimento do contas a receber");
    // A customer without a monthly day keeps the due date of the run.
    const std::int32_t dia = cliente(saida[i].cdcliente).nudiamensalidade;
    if (dia <= 0) continue;
    duplicata[i].dtvencimento = faturamento.ObterDtvencimento(dia);
    duplicata[i].dtprorrogacao = duplicata[i].dtvencimento;
  }
}

namespace {

// The slip numbers of a setting for its receivables, in their order, taken
// by one step of its counter in the run's transaction.
void numerarBoletos(db::Transaction& tr, std::int32_t cdsetboleto, const std::vector<finance::TDuplicata*>& duplicatas) {
  if (duplicatas.empty()) return;
  const auto n = static_cast<std::int32_t>(duplicatas.size());
  // The counter moves once by the number of receivables and the last number of the block comes
  // back.
  const std::int32_t ultimo = finance::TSetBoleto::Incrementar(tr, session().cdempresa(), cdsetboleto, "nuboleta", n);
  // The bank's layout bounds the slip number: the largest one of the run must
  // fit, or the run writes nothing (an account without a collection bank has
  // no layout to hold it against).
  finance::TBoletoZazi glue;
  glue.Carregar(cdsetboleto);
  if (finance::TBoletoZazi::LayoutDoBanco(glue.Conta.cdbanco) != finance::bankslips::cobNenhum) {
    glue.Configurarbanco();
    const std::string numero = core::formatInt(ultimo);
    // A layout that needs more of the setting to size the number (a bank's
    // agreement code) tells the person so when the slip is printed.
    int largura = 0;
    // Width 0 means that no limit is known, and the length check below is then skipped.
    try {
      largura = glue.ZAZiBoleto().Banco().CalcularTamMaximoNossoNumero(
          core::trimBlanks(glue.SetBoleto.nucarteira), numero, core::trimBlanks(glue.SetBoleto.nuconvenio));
    } catch (const finance::bankslips::EZAZiBoleto&) {
      largura = 0;
    }
    if (largura > 0 && static_cast<int>(numero.size()) > largura)
      throw core::ValidationError("Tamanho Máximo do Nosso Número é: " + std::to_string(largura));
  }
  // The block is handed out from its first number: with 3 receivables and 120 as the last number,
  // they get 118, 119 and 120.
  std::int32_t proximo = ultimo - n + 1;
  for (finance::TDuplicata* d : duplicatas) {
    d->nunossonumero = core::formatInt(proximo++);
    d->cdsetboleto = cdsetboleto;
  }
}

}  // namespace

void TGerarFaturamento::GerarBoleto(db::Transaction& tr) {
  std::vector<finance::TDuplicata*> comBoleto;
  fase(duplicata.items.size());
  for (auto& d : duplicata) {
    passo("Gerar boleto");
    // Customers marked "S" keep their receivable but get no slip number, and they leave no gap in
    // the sequence because they are not counted.
    if (cliente(d->cdcliente).bongerarboletofaturamento != "S") comBoleto.push_back(d.get());
  }
  numerarBoletos(tr, faturamento.cdsetboleto, comBoleto);
}

// Used when the run names no slip setting: each receivable takes the first setting of its
// customer's account. They are grouped by setting before numbering, so each counter is stepped
// once however many customers share it.
void TGerarFaturamento::GerarBoletoContaCliente(db::Transaction& tr) {
  std::map<std::int32_t, std::int32_t> settingDaConta;  // account → its first slip setting (0: none)
  std::map<std::int32_t, std::vector<finance::TDuplicata*>> porSetting;
  fase(saida.items.size());
  for (std::size_t i = 0; i < saida.items.size(); ++i) {
    passo("Gerar boleto");
    const masterdata::TCliente& c = cliente(saida[i].cdcliente);
    // A customer without an account stops the whole run, unlike an account without a slip setting,
    // whose receivables merely stay unnumbered.
    if (c.cdconta == 0)
      throw core::ValidationError("Não está definido a conta para o cliente " + core::formatInt(c.cdcliente) +
                                  " - " + c.nmcliente + ".");
    auto it = settingDaConta.find(c.cdconta);
    if (it == settingDaConta.end()) {
      finance::TsetboletoList settings;
      settings.LerSql(tr, "select * from setboleto where cdempresa=:e and cdconta=:c order by cdsetboleto",
                      {{"e", session().cdempresa()}, {"c", c.cdconta}});
      // An account with no setting is remembered as 0, so it is not queried again for the next
      // customer.
      it = settingDaConta.emplace(c.cdconta, settings.empty() ? 0 : settings[0].cdsetboleto).first;
    }
    if (it->second != 0) porSetting[it->second].push_back(&duplicata[i]);
  }
  for (const auto& [cdsetboleto, duplicatas] : porSetting) numerarBoletos(tr, cdsetboleto, duplicatas);
}

void TGerarFaturamento::RemoverItemReembolso() {
  // A type without a reimbursement product has 0 here, and the items are left as they are.
  const std::int32_t reembolso = faturamento.tpfaturamento.cdprodutoreembolso;
  if (reembolso == 0) return;
  auto& v = itsaida.items;
  v.erase(std::remove_if(v.begin(), v.end(), [reembolso](const auto& it) { return it->cdproduto == reembolso; }),
          v.end());
}

}  // namespace orvane::services

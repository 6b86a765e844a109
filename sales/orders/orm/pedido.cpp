/*
 * Maps orders, their payment lines and their delivery address to database tables, and holds the
 * rules that price an order and manage lists of orders. An order owns its items and payment lines.
 * Calcular spreads the header amounts over the items, then sums the items back into the header, so
 * header and items must be changed together. The payment side relies on the result: gerarparcelas
 * splits the total into lines, and CheckTpag compares those lines with the total and the change
 * that Calcular left. The list methods load orders with their items, look them up, build
 * monthly-fee orders and prepare inserts.
 */
#include "sales/orders/orm/pedido.h"

#include <map>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/payment/orm/condpagto.h"
#include "stock/products/orm/produto.h"
#include "masterdata/representatives/orm/representante.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/pricelists/orm/listapreco.h"

namespace orvane::sales {

using namespace persistence;
namespace db = platform::db;
using core::Currency;

// The description is built once, on the first call, and shared by every payment line. Each entry
// ties a member to its column. The parent's Meta links the common record columns, and the lambda
// lets generic code create an empty line.
const RecordMeta& TPedidoTPag::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoTPag::cdpedidotpag, "cdpedidotpag", Pk));
    c.push_back(col(&TPedidoTPag::cdpedido, "cdpedido", FK));
    c.push_back(col(&TPedidoTPag::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TPedidoTPag::cdtpag, "cdtpag", FK));
    c.push_back(col(&TPedidoTPag::cdtband, "cdtband", FK));
    // The amount is the one column marked mandatory here. The due date stays optional.
    c.push_back(col(&TPedidoTPag::vlpedidotpag, "vlpedidotpag", AObrigatorio));
    c.push_back(col(&TPedidoTPag::dtprorrogacao, "dtprorrogacao"));
    return RecordMeta("pedidotpag", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoTPag>(); });
  }();
  return meta;
}

// The order's code is itself the primary key, so the address has no code of its own and an order
// has at most one address row under its key.
const RecordMeta& TPedidoEntrega::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoEntrega::cdpedido, "cdpedido", Pk));
    c.push_back(col(&TPedidoEntrega::cduf, "cduf", FK));
    c.push_back(col(&TPedidoEntrega::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TPedidoEntrega::dsendereco, "dsendereco"));
    c.push_back(col(&TPedidoEntrega::dsnumero, "dsnumero"));
    c.push_back(col(&TPedidoEntrega::dscomplemento, "dscomplemento"));
    c.push_back(col(&TPedidoEntrega::nmbairro, "nmbairro"));
    c.push_back(col(&TPedidoEntrega::nucxpostal, "nucxpostal"));
    c.push_back(col(&TPedidoEntrega::nucep, "nucep"));
    c.push_back(col(&TPedidoEntrega::dsreferencia, "dsreferencia"));
    c.push_back(col(&TPedidoEntrega::nufax, "nufax"));
    c.push_back(col(&TPedidoEntrega::nufone, "nufone"));
    return RecordMeta("pedidoentrega", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoEntrega>(); });
  }();
  return meta;
}

// A persisted member of the order needs its entry here, under the exact column name; a member
// without one is not part of this mapping. The order of the entries is the order in which the
// columns are handed to RecordMeta.
const RecordMeta& TPedido::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedido::cdpedido, "cdpedido", Pk));
    c.push_back(col(&TPedido::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TPedido::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TPedido::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TPedido::cdtppedido, "cdtppedido", FK));
    c.push_back(col(&TPedido::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TPedido::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TPedido::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TPedido::cdpaciente, "cdpaciente", FK));
    c.push_back(col(&TPedido::cdusuariol, "cdusuariol", FK));
    c.push_back(col(&TPedido::cdcomputadorl, "cdcomputadorl", FK));
    c.push_back(col(&TPedido::cditcontcliente, "cditcontcliente", FK));
    c.push_back(col(&TPedido::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TPedido::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&TPedido::cdprofissional, "cdprofissional", FK));
    c.push_back(col(&TPedido::cdfaturista, "cdfaturista", FK));
    c.push_back(col(&TPedido::cdfaturamento, "cdfaturamento", FK));
    c.push_back(col(&TPedido::cdprofissionalcoordenador, "cdprofissionalcoordenador", FK));
    c.push_back(col(&TPedido::cdtpag, "cdtpag", FK));
    c.push_back(col(&TPedido::cdplconta, "cdplconta", FK));
    c.push_back(col(&TPedido::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TPedido::cdcliente, "cdcliente", FK));
    c.push_back(col(&TPedido::cdorcamentoatravesde, "cdorcamentoatravesde", FK));
    c.push_back(col(&TPedido::cdtppreco, "cdtppreco", FK));
    c.push_back(col(&TPedido::cdtppedidoorigem, "cdtppedidoorigem", FK));
    c.push_back(col(&TPedido::cdvendedoremissor, "cdvendedoremissor", FK));
    c.push_back(col(&TPedido::cdlistapreco, "cdlistapreco", FK));
    c.push_back(col(&TPedido::cdtpespecie, "cdtpespecie", FK));
    c.push_back(col(&TPedido::cdtband, "cdtband", FK));
    c.push_back(col(&TPedido::cdproduto, "cdproduto", FK));
    c.push_back(col(&TPedido::cduf, "cduf", FK));
    c.push_back(col(&TPedido::cdmunicipio, "cdmunicipio", FK));
    // Flags combine: the status is both a foreign key and mandatory, while the other foreign keys
    // in this table may stay unset.
    c.push_back(col(&TPedido::cdstpedido, "cdstpedido", FK | AObrigatorio));
    c.push_back(col(&TPedido::nupedido, "nupedido", AObrigatorio));
    c.push_back(col(&TPedido::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TPedido::nuplconta, "nuplconta"));
    c.push_back(col(&TPedido::nucntcusto, "nucntcusto"));
    c.push_back(col(&TPedido::prcomissao, "prcomissao"));
    c.push_back(col(&TPedido::boconsumidorfinal, "boconsumidorfinal"));
    c.push_back(col(&TPedido::dshistorico, "dshistorico"));
    c.push_back(col(&TPedido::nupedidonuvem, "nupedidonuvem"));
    c.push_back(col(&TPedido::dtfechamento, "dtfechamento"));
    c.push_back(col(&TPedido::hremissao, "hremissao"));
    c.push_back(col(&TPedido::dtprventrega, "dtprventrega"));
    c.push_back(col(&TPedido::vlliquido, "vlliquido"));
    c.push_back(col(&TPedido::vltotal, "vltotal"));
    c.push_back(col(&TPedido::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TPedido::vlipi, "vlipi"));
    c.push_back(col(&TPedido::vltotalcipi, "vltotalcipi"));
    c.push_back(col(&TPedido::vldesconto, "vldesconto"));
    c.push_back(col(&TPedido::prdesconto, "prdesconto"));
    c.push_back(col(&TPedido::psbruto, "psbruto"));
    c.push_back(col(&TPedido::psliquido, "psliquido"));
    c.push_back(col(&TPedido::vlproduto, "vlproduto"));
    c.push_back(col(&TPedido::dsobservacao, "dsobservacao"));
    c.push_back(col(&TPedido::dsobsinterna, "dsobsinterna"));
    c.push_back(col(&TPedido::nucotacao, "nucotacao"));
    c.push_back(col(&TPedido::bocertificado, "bocertificado"));
    c.push_back(col(&TPedido::nudias, "nudias"));
    c.push_back(col(&TPedido::vlfrete, "vlfrete"));
    c.push_back(col(&TPedido::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TPedido::qtpedido, "qtpedido"));
    c.push_back(col(&TPedido::vlcomissao, "vlcomissao"));
    c.push_back(col(&TPedido::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&TPedido::vlicms, "vlicms"));
    c.push_back(col(&TPedido::tsliberado, "tsliberado"));
    c.push_back(col(&TPedido::nmredespacho, "nmredespacho"));
    c.push_back(col(&TPedido::nmcontato, "nmcontato"));
    c.push_back(col(&TPedido::boapto, "boapto"));
    c.push_back(col(&TPedido::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TPedido::vliss, "vliss"));
    c.push_back(col(&TPedido::cdpedidomobile, "cdpedidomobile"));
    c.push_back(col(&TPedido::pracrescimo, "pracrescimo"));
    c.push_back(col(&TPedido::qtmetrocubico, "qtmetrocubico"));
    c.push_back(col(&TPedido::qtvolume, "qtvolume"));
    c.push_back(col(&TPedido::dsespecie, "dsespecie"));
    c.push_back(col(&TPedido::bodescontoitem, "bodescontoitem"));
    c.push_back(col(&TPedido::vltroco, "vltroco"));
    c.push_back(col(&TPedido::botpagmanual, "botpagmanual"));
    c.push_back(col(&TPedido::bofreteitem, "bofreteitem"));
    c.push_back(col(&TPedido::boacrescimocondpagto, "boacrescimocondpagto"));
    c.push_back(col(&TPedido::bodescontocondpagto, "bodescontocondpagto"));
    c.push_back(col(&TPedido::boacrescimotpag, "boacrescimotpag"));
    c.push_back(col(&TPedido::bodescontotpag, "bodescontotpag"));
    c.push_back(col(&TPedido::cdpedidoapp, "cdpedidoapp"));
    c.push_back(col(&TPedido::nupedidoapp, "nupedidoapp"));
    c.push_back(col(&TPedido::nuimei, "nuimei"));
    c.push_back(col(&TPedido::vlprodutocdescacres, "vlprodutocdescacres"));
    c.push_back(col(&TPedido::vlprodutosdescacres, "vlprodutosdescacres"));
    c.push_back(col(&TPedido::dsobservacaoapp, "dsobservacaoapp"));
    c.push_back(col(&TPedido::tpdesconto, "tpdesconto"));
    c.push_back(col(&TPedido::prjurosdescontocondpagto, "prjurosdescontocondpagto"));
    c.push_back(col(&TPedido::dsmotivobloqueio, "dsmotivobloqueio"));
    c.push_back(col(&TPedido::dsmotivoliberacao, "dsmotivoliberacao"));
    c.push_back(col(&TPedido::cdusuarioliberacao, "cdusuarioliberacao"));
    c.push_back(col(&TPedido::cdclienteid, "cdclienteid"));
    c.push_back(col(&TPedido::prdescontosobredesconto, "prdescontosobredesconto"));
    c.push_back(col(&TPedido::qtitem, "qtitem"));
    c.push_back(col(&TPedido::qtatendida, "qtatendida"));
    c.push_back(col(&TPedido::qtcancelada, "qtcancelada"));
    c.push_back(col(&TPedido::cddigitado, "cddigitado"));
    c.push_back(col(&TPedido::nucotacaoorcamento, "nucotacaoorcamento"));
    c.push_back(col(&TPedido::dsendereco, "dsendereco"));
    c.push_back(col(&TPedido::dsnumero, "dsnumero"));
    c.push_back(col(&TPedido::dscomplemento, "dscomplemento"));
    c.push_back(col(&TPedido::nmbairro, "nmbairro"));
    c.push_back(col(&TPedido::nucxpostal, "nucxpostal"));
    c.push_back(col(&TPedido::nucep, "nucep"));
    c.push_back(col(&TPedido::dsreferencia, "dsreferencia"));
    c.push_back(col(&TPedido::nufax, "nufax"));
    c.push_back(col(&TPedido::nufone, "nufone"));
    return RecordMeta("pedido", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TPedido>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- payment lines

Currency TPedidoTPagList::vlpedidotpag() const {
  // An order without payment lines gives zero, which CheckTpag takes as nothing to check.
  Currency s;
  for (const auto& l : items) s += l->vlpedidotpag;
  return s;
}

// Takes the first line with payment means 1 and stops there, even when its amount is zero. With
// cash lines of 0 and 50 it answers 0, whereas f_vltroco counts the 50.
Currency TPedidoTPagList::F_vldinheiro() const {
  for (const auto& l : items)
    if (l->cdtpag == 1) return l->vlpedidotpag;
  // No cash line at all gives zero, the same answer as an empty cash line.
  return {};
}

// The change due for a given total. With a total of 100, 80 by card and 50 in cash, the lines sum
// to 130 and the change is 30. Without an excess or without cash it is zero.
Currency TPedidoTPagList::f_vltroco(Currency vltotal) const {
  Currency s = vlpedidotpag();
  // Every cash line counts: an empty one first hides no later cash payment.
  Currency dinheiro;
  // Lines of zero or less are left out, so a negative cash line cannot lower the cash that limits
  // the change.
  for (const auto& l : items)
    if (l->cdtpag == 1 && l->vlpedidotpag > Currency()) dinheiro += l->vlpedidotpag;
  if (s <= vltotal || dinheiro <= Currency()) return {};
  // Change is given back out of the cash handed over: what the other means
  // pay above the total is no change, and the payment check refuses it.
  const Currency troco = s - vltotal;
  // The excess is capped at the cash received. With a total of 100, 120 by card and 10 in cash,
  // the excess is 30 but the change is only 10.
  return troco > dinheiro ? dinheiro : troco;
}

// ---------------------------------------------------------------- the order

TPedido::TPedido() = default;
// Destroying the records held by unique_ptr needs their full types, which the includes above bring
// in.
TPedido::~TPedido() = default;
// Hands over to the assignment, so the list of what is copied is kept in one place.
TPedido::TPedido(const TPedido& o) : TRegistroOrvane(o) { *this = o; }
// Makes a deep copy: items and payment lines are cloned one by one, so that neither order sees
// later changes to the other's lines. A new member that is not a mapped column must be added here
// by hand.
TPedido& TPedido::operator=(const TPedido& o) {
  // Without this test, assigning an order to itself would clear its items before they could be
  // copied.
  if (this != &o) {
    TRegistroOrvane::operator=(o);
    CopiarObjeto(o);
    stpedido = o.stpedido;
    tppedido = o.tppedido;
    pedidoentrega = o.pedidoentrega;
    itpedido.Clear();
    for (const auto& i : o.itpedido.items) itpedido.items.push_back(std::make_unique<TITPedido>(*i));
    pedidotpag.Clear();
    for (const auto& l : o.pedidotpag.items) pedidotpag.items.push_back(std::make_unique<TPedidoTPag>(*l));
  }
  return *this;
}

// Creates an empty customer on first use and returns the same object afterwards. Nothing is read
// from the database here, so the caller must load it before relying on its fields. The three
// accessors below work the same way.
masterdata::TCliente& TPedido::cliente() {
  if (!cliente_) cliente_ = std::make_unique<masterdata::TCliente>();
  return *cliente_;
}
masterdata::TRepresentante& TPedido::Representante() {
  if (!representante_) representante_ = std::make_unique<masterdata::TRepresentante>();
  return *representante_;
}
masterdata::TCondpagto& TPedido::condpagto() {
  if (!condpagto_) condpagto_ = std::make_unique<masterdata::TCondpagto>();
  return *condpagto_;
}
TListaPreco& TPedido::listapreco() {
  if (!listapreco_) listapreco_ = std::make_unique<TListaPreco>();
  return *listapreco_;
}

// Prepares a new order with its dates, user and computer stamps, codes and defaults. It must run
// before ConfigurarItPedido, which copies the stamps and the order code from here.
void TPedido::ConfigurarPedido() {
  SessionContext& s = session();
  // One reading of the server's clock feeds the issue date, the issue time and the record stamps,
  // so they agree with each other and do not depend on the workstation's clock.
  core::DateTime agora = s.serverTimestamp();
  dtemissao = core::Date(agora);
  hremissao = core::Time(agora);
  boconsumidorfinal = "S";
  vldesconto = Currency();
  cdempresa = s.cdempresa();
  cdusuarioi = cdusuarioa = s.cdusuario();
  cdcomputadori = cdcomputadora = s.cdcomputador();
  tsinclusao = tsalteracao = agora;
  // Two separate codes are drawn: the internal key, and the order number kept in its own column.
  cdpedido = TGerar::GerarCodigo("pedido");
  nupedido = TGerar::GerarCodigo("nupedido", "nupedido", "pedido");
  // Payment means 1 is the one the payment lines treat as cash.
  cdtpag = 1;
  cdtpfrete = "9";
  cdstpedido = 1;
}

// Gives an item the order's company, stamps and code, then its own key and status 1 (open). The
// order must already have its code, or the item would be tied to order 0.
void TPedido::ConfigurarItPedido(TITPedido& item) {
  item.cdempresa = cdempresa;
  item.cdusuarioi = cdusuarioi;
  item.cdusuarioa = cdusuarioa;
  item.cdcomputadori = cdcomputadori;
  item.cdcomputadora = cdcomputadora;
  item.tsinclusao = tsinclusao;
  item.tsalteracao = tsalteracao;
  item.cdpedido = cdpedido;
  // Every call draws a new code, so calling this on an item that is already stored would change
  // its key.
  item.cditpedido = TGerar::GerarCodigo("itpedido");
  item.cdstitpedido = 1;
  item.alicms = 0;
  item.vlicms = Currency();
}

// Looks up the tax regime of the session's company on each call. Regimes 1 and 2 count as
// simplified, any other value as normal. Callers that already know the regime can use the other
// overload and spare the query.
void TPedido::Calcular() {
  std::int64_t regime =
      TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  Calcular(regime == 1 || regime == 2);
}

// Recomputes the whole order in a fixed sequence, because later steps read what earlier ones left
// in the items. It changes both header and items, and can raise an error when the discount cannot
// be apportioned or is refused.
void TPedido::Calcular(bool simplesNacional) {
  TITPedidoList& it = itpedido;
  // 1. Freight: typed per item, or the header's apportioned.
  if (bofreteitem == "S")
    vlfrete = it.VlFrete();
  else if (it.VlTotal() > Currency())
    it.RatearFrete(vlfrete, it.VlTotal());
  // 2. Item taxes.
  it.CalcularIPI();
  // Under the simplified regime the items keep their ICMS base but get no ICMS amount.
  it.CalcularICMS(simplesNacional);
  it.CalcularICMSSubTrib();
  // 3. Discount.
  auto desconto = [&] {
    // With discounts typed per item the apportioning is skipped and the items are only summed. In
    // both cases the header ends up with the sum of the items' shares, so the two agree.
    if (bodescontoitem != "S") it.RatearPRDesconto(vldesconto, prdesconto, bodescontoitem);
    vldesconto = it.VlDesconto();
  };
  // First pass, with the discount amount as the header holds it. Step 6 may replace that amount,
  // which is why the pass is repeated below.
  desconto();
  // 4. Surcharge.
  if (tppedido.boitemacrescimo != "S" && it.VlTotal() > Currency()) it.RatearAcrescimo(it.VlTotal(), vlacrescimo);
  // 5. Weights and quantities.
  psbruto = it.PsBruto();
  // These sums, like the product value below, leave out cancelled items; only qtcancelada counts
  // them.
  psliquido = it.PsLiquido();
  qtmetrocubico = it.QtMetroCubico();
  vlproduto = it.VlTotal();
  qtitem = it.Qtitem();
  qtatendida = it.QtAtendida();
  qtcancelada = it.QtCancelada();
  // 6. Header rates over the products; 7. apportioned again.
  if (!vlproduto.isZero()) {
    // A rate above zero overrides the typed amount: 10% over products of 250.00 gives a discount
    // of 25.00. A zero rate keeps the amount as it was. The test on vlproduto skips this for an
    // order worth nothing.
    if (prdesconto > 0) vldesconto = terceiroDigito(ld(vlproduto) * static_cast<long double>(prdesconto) / 100.0L, true);
    if (pracrescimo > 0)
      vlacrescimo = terceiroDigito(ld(vlproduto) * static_cast<long double>(pracrescimo) / 100.0L, true);
  }
  // Second pass, so that the items carry shares of the amount just derived from the rate.
  desconto();
  // 8. Commission.
  if (tppedido.bocomissao != "S" || cdrepresentante == 0) {
    // Without a representative, or with an order type that pays no commission, header and items
    // are both cleared, so values from an earlier calculation do not survive.
    prcomissao = 0;
    vlcomissao = Currency();
    it.ZerarComissao();
  } else {
    // Runs after the second discount pass, when the items' discount shares are settled.
    it.CalcularComissao(tppedido.bodescontocomissao);
    vlcomissao = it.VlComissao();
  }
  // 9, 10.
  vlicmssubtrib = it.Vlicmssubtrib();
  // The taxes were computed per item in step 2; the header only gathers them here, before the
  // total needs them.
  vlipi = it.VlIPI();
  if (bodescontoitem == "S") vldesconto = it.VlDesconto();
  if (tppedido.boitemacrescimo == "S") vlacrescimo = it.VlAcrescimo();
  // 11, 12. The total; freight outside it when the type says so.
  vltotal = moeda(ld(it.VlTotal()) - ld(vldesconto) + ld(vlacrescimo) + ld(vlicmssubtrib) + ld(vlipi) + ld(vlfrete) +
                  ld(it.vfcpst()));
  // The freight was added just above and is taken out again. Items of 200, discount 20, surcharge
  // 5 and freight 15 without taxes give 200, or 185 when this applies. The freight stays in
  // vlfrete either way.
  if (tppedido.bofretentotal == "S") vltotal -= vlfrete;
  // 13, 14.
  vltotalcipi = it.VlTotalCIPI();
  // Must come after the total is final, since the change is measured against it. CheckTpag later
  // reads this stored value.
  vltroco = pedidotpag.f_vltroco(vltotal);
}

// Sets the total to the plain sum of the items, without discount, surcharge, freight or taxes.
// Called after Calcular, it replaces the full total.
void TPedido::CalcularValores() { vltotal = itpedido.VlTotal(); }

// Replaces the payment lines with one line per instalment of the payment terms. The terms must
// already be loaded into condpagto(), and vltotal must be current, because neither is refreshed
// here.
void TPedido::gerarparcelas() {
  pedidotpag.Clear();
  masterdata::TRecParcela r;
  // The instalments are dated from the expected delivery, not from the order's issue date.
  r.dtemissao = dtprventrega;
  r.valor = vltotal;
  masterdata::TCondpagto& c = condpagto();
  c.GerarParcela(r);
  // With no terms chosen, a zero total or terms without instalments, the order is left with no
  // payment lines, as the old ones have already been cleared.
  if (cdcondpagto == 0 || vltotal.isZero() || c.itcondpagto.Count() == 0) return;
  for (const auto& p : c.parcela.items) {
    TPedidoTPag* l = pedidotpag.New();
    l->cdpedido = cdpedido;
    l->dtprorrogacao = core::Date(p->dtvencimento.dateTime());
    // An order without payment means gets code 99 on its lines instead of 0.
    l->cdtpag = cdtpag == 0 ? 99 : cdtpag;
    l->vlpedidotpag = p->valor;
  }
}

// Raises an error unless the payments cover the total and exceed it by no more than the change. It
// relies on the stored vltroco, so Calcular must have run since the payment lines last changed.
void TPedido::CheckTpag() const {
  Currency s = pedidotpag.vlpedidotpag();
  // Payments that sum to zero pass, so an order may be kept before its payment is entered.
  if (s.isZero()) return;
  if (s < vltotal) throw core::ValidationError("Valor do Pagamento não pode ser menor do que o valor do Pedido.");
  // With a total of 100, 80 by card and 50 in cash leave change of 30, and 130 is accepted. With
  // 120 by card and 10 in cash the change is 10, so 130 exceeds the limit of 110 and is refused.
  if (s > vltotal + vltroco) throw core::ValidationError("Valor do Pagamento não pode ser maior do que o valor do Pedido.");
}

// Refuses a customer other than the one on the quotations the items came from. Order types that
// allow a different customer skip the check, and so do orders without items.
void TPedido::ConsistirClienteOrcamento(std::int64_t acdcliente) const {
  if (itpedido.empty() || tppedido.boclientediferente == "S") return;
  for (const auto& i : itpedido.items) {
    // Items typed directly into the order have no quotation to compare with. The others cost one
    // query each, and the first mismatch ends the check.
    if (i->cditorcamento == 0) continue;
    std::int64_t c = TGetSQL::getInt(
        "select cdcliente from orcamento inner join itorcamento on itorcamento.cdempresa=orcamento.cdempresa and "
        "itorcamento.cdorcamento=orcamento.cdorcamento where itorcamento.cdempresa=:e and itorcamento.cditorcamento=:i",
        {{"e", session().cdempresa()}, {"i", i->cditorcamento}});
    if (c != acdcliente)
      throw core::ValidationError("No orçamento está o cliente " + std::to_string(c) + " - " +
                                  XRegistro::CodeToName("cliente", c) + "\r" +
                                  "não pode alterar no pedido para um cliente diferente");
  }
}

// For order types that use production orders, the type's own setting decides. For the others the
// quantity shows once the order has a code, so not on a blank order.
bool TPedido::VisivelQtitem() const {
  if (tppedido.boordproducao == "S") return tppedido.boordproducaoqtitem == "S";
  return cdpedido > 0;
}

// Builds a statement that writes the served quantity alone, leaving the order's other columns
// untouched. It uses the company stored in the order, not the session's.
std::string TPedido::SQLAtualizarQtAtendida() const {
  return "update pedido set qtatendida=" + core::formatDouble(qtatendida) + " " +
         "where cdempresa=" + std::to_string(cdempresa) + " " + "and cdpedido=" + std::to_string(cdpedido);
}

// ---------------------------------------------------------------- the list

bool TPedidoList::LerItems(const std::string& sql, const db::Params& params) {
  // Reads the items of all listed orders with one query and hands them out by order code, instead
  // of querying once per order. The sequence of the query is kept within each order.
  TITPedidoList todos;
  todos.LerSql(sql, params);
  std::map<std::int32_t, TPedido*> porCodigo;
  for (auto& p : items) {
    p->itpedido.Clear();
    // Items held before are dropped, so a second load does not double them. If an order code is
    // listed twice, emplace keeps the first, and only that one receives items.
    porCodigo.emplace(p->cdpedido, p.get());
  }
  for (auto& i : todos.items)
    if (auto dono = porCodigo.find(i->cdpedido); dono != porCodigo.end())
      dono->second->itpedido.items.push_back(std::move(i));
  // Items whose order is not in the list are discarded with the temporary list. The answer is true
  // even when no item was found.
  return true;
}

// Loads the orders of one invoicing run with their items. If the orders' select answers false, the
// items are not read.
bool TPedidoList::LoadFaturamento(std::int32_t cdfaturamento) {
  const db::Params p{{"e", session().cdempresa()}, {"f", cdfaturamento}};
  if (!Select("select * from pedido where cdempresa=:e and cdfaturamento=:f order by cdcliente,cdpedido", p))
    return false;
  return LerItems(
      "select itpedido.* from pedido inner join itpedido on pedido.cdempresa=itpedido.cdempresa and "
      "pedido.cdpedido=itpedido.cdpedido where pedido.cdempresa=:e and pedido.cdfaturamento=:f "
      "order by pedido.cdcliente,pedido.cdpedido,itpedido.cditpedido",
      p);
}

// Looks only at items already in memory; an order whose items were not loaded counts as not having
// the product.
bool TPedidoList::ExisteClienteProduto(std::int64_t cdcliente, std::int32_t cdproduto) const {
  for (const auto& p : items)
    if (p->cdcliente == cdcliente && p->itpedido.ExisteProduto(cdproduto)) return true;
  return false;
}

// Same question as ExisteClienteProduto, but it loads missing items first, which is why it is not
// const.
bool TPedidoList::pedido_campanha_ja_existe(std::int64_t cdcliente, std::int32_t cdproduto) {
  for (auto& p : items) {
    if (p->cdcliente != cdcliente) continue;
    // Only orders of the right customer reach this read. An order that truly has no items is
    // queried again on each call.
    if (p->itpedido.empty()) p->itpedido.Ler(p->cdpedido);
    if (p->itpedido.ExisteProduto(cdproduto)) return true;
  }
  return false;
}

// True means the code was already listed, false that it has just been added. The added order
// carries nothing but its code; use AdicionarSeNaoExistir to get one read from the database.
bool TPedidoList::AdicionarCodigoSenaoExistir(std::int32_t cdpedido) {
  if (Indice(cdpedido) >= 0) return true;
  New()->cdpedido = cdpedido;
  return false;
}

// Puts orders and loaded items in status 2 in memory; nothing is saved here.
void TPedidoList::AtualizarStatusPedido(std::int32_t) {
  for (auto& p : items) {
    p->cdstpedido = 2;
    for (auto& i : p->itpedido.items) i->cdstitpedido = 2;
  }
}

// Adds one monthly-fee order with a single item, using codes and dates the caller has prepared in
// r. The list owns the order, so the returned reference holds only while the order stays in the
// list.
TPedido& TPedidoList::GerarPedidoMensalidade(const RGerarPedidoMensalidade& r) {
  TPedido& o = *New();
  o.cdpedido = r.cdpedidogenerator;
  o.cdfaturamento = r.cdfaturamento;
  o.cdstpedido = r.cdstpedido;
  o.cdcliente = r.cdcliente;
  o.cdtppedido = r.cdtppedidomensalidade;
  o.nupedido = core::formatInt(r.nupedidogenerator);
  o.dtemissao = r.dtf;
  o.vltotal = r.vlmensalidade;
  o.AtribuirInsercao(r.tsinclusao);
  TITPedido& i = *o.itpedido.New();
  i.cdpedido = o.cdpedido;
  i.cditpedido = r.cditpedidogenerator;
  i.cdstitpedido = r.cdstitpedido;
  // With a quantity of 1, the fee is at once unit price, item total and order total, so Calcular
  // is not needed to make them agree.
  i.qtitem = 1;
  i.vlunitario = i.vltotal = r.vlmensalidade;
  // Without a product the item keeps product code 0 and no accounts.
  if (r.produto) {
    const stock::TProduto& pr = *r.produto;
    i.cdproduto = pr.cdproduto;
    i.cddigitado = core::formatInt(pr.cdproduto);
    // The product's outgoing account and cost centre are copied only when set, each code together
    // with its number; otherwise the item keeps its empty defaults.
    if (pr.cdplcontasaida > 0) {
      i.cdplconta = pr.cdplcontasaida;
      i.nuplconta = pr.nuplcontasaida;
    }
    if (pr.cdcntcustosaida > 0) {
      i.cdcntcusto = pr.cdcntcustosaida;
      i.nucntcusto = pr.nucntcustosaida;
    }
  }
  i.AtribuirInsercao(r.tsinclusao);
  return o;
}

// Adds one command per order followed by one per item. The order comes before its items because
// they refer to it by code.
void TPedidoList::GerarSQLInsert(persistence::TCmdSQLList& script) {
  for (auto& o : items) {
    std::string t = o->Insert(true);
    script.Adicionar(persistence::SqlCommand{t, o->SQLInsert(), o->AllParams()});
    for (auto& i : o->itpedido.items) {
      t = i->Insert(true);
      script.Adicionar(persistence::SqlCommand{t, i->SQLInsert(), i->AllParams()});
    }
  }
}

// Calls Insert on each order in list sequence; an empty list also answers true.
bool TPedidoList::InserirRegistro() {
  for (auto& o : items) o->Insert();
  return true;
}

// Answers a position in the list, not an order code: the first order matching both customer and
// type, or -1.
int TPedidoList::ObterCdPedidoAtivado(std::int64_t cdcliente, std::int32_t cdtppedido) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcliente == cdcliente && items[i]->cdtppedido == cdtppedido) return static_cast<int>(i);
  return -1;
}

// Gives the position of the order, reading it from the database if it is not listed yet. Code 0
// and an order that cannot be read both give -1.
int TPedidoList::AdicionarSeNaoExistir(std::int32_t cdpedido) {
  if (cdpedido == 0) return -1;
  int i = Indice(cdpedido);
  if (i >= 0) return i;
  // The order is read before it joins the list, so a failed read leaves the list as it was.
  auto p = std::make_unique<TPedido>();
  if (!p->Select(session().cdempresa(), cdpedido)) return -1;
  items.push_back(std::move(p));
  return Count() - 1;
}

// For callers that cannot go on without the order: the -1 becomes an error, for code 0 as well.
TPedido& TPedidoList::AdicionarSeNaoExistirPedido(std::int32_t cdpedido) {
  int i = AdicionarSeNaoExistir(cdpedido);
  if (i < 0) throw core::ValidationError("Pedido " + std::to_string(cdpedido) + " inexistente.");
  return (*this)[static_cast<std::size_t>(i)];
}

}  // namespace orvane::sales

/*
 * Computes an order item's amounts and spreads order-wide freight, surcharge and discount over the
 * items. The amounts build on each other: CalcularValores gives vltotal, CalcularIPI adds vlipi,
 * CalcularICMS needs both for vlbaseicms, and CalcularICMSSubTrib starts from that base, so a
 * changed price or quantity means running them in this order. Each item lazily holds its product,
 * read again when the product code changes. The list repeats the item calculations and totals the
 * items that are not cancelled. The discount approver is the one state shared by all lists.
 */
#include "sales/orders/orm/itpedido.h"

#include <cmath>

#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/arredondamento.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

using namespace persistence;
using core::Currency;

// Built once, on the first call, and shared by all items afterwards. Each line ties a field to its
// column name and flags (Pk, FK, AObrigatorio); the parent's metadata and a factory of empty items
// complete the record. The product held by the item is not a column and so does not appear.
const RecordMeta& TITPedido::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TITPedido::cditpedido, "cditpedido", Pk));
    c.push_back(col(&TITPedido::cdpedido, "cdpedido", FK | AObrigatorio));
    c.push_back(col(&TITPedido::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TITPedido::cdstitpedido, "cdstitpedido", FK | AObrigatorio));
    c.push_back(col(&TITPedido::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&TITPedido::cditorcamento, "cditorcamento", FK));
    c.push_back(col(&TITPedido::cdtprevisaocomercial, "cdtprevisaocomercial", FK));
    c.push_back(col(&TITPedido::cdtpitpedido, "cdtpitpedido", FK));
    c.push_back(col(&TITPedido::cdplconta, "cdplconta", FK));
    c.push_back(col(&TITPedido::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TITPedido::cdtpitordcompra, "cdtpitordcompra", FK));
    c.push_back(col(&TITPedido::cdtpcomissao, "cdtpcomissao", FK));
    c.push_back(col(&TITPedido::cdunidade, "cdunidade", FK));
    c.push_back(col(&TITPedido::cdusuariodesconto, "cdusuariodesconto", FK));
    c.push_back(col(&TITPedido::cdcomputadordesconto, "cdcomputadordesconto", FK));
    c.push_back(col(&TITPedido::cditlote, "cditlote", FK));
    c.push_back(col(&TITPedido::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&TITPedido::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&TITPedido::qtatendida, "qtatendida", AObrigatorio));
    c.push_back(col(&TITPedido::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&TITPedido::nuplconta, "nuplconta"));
    c.push_back(col(&TITPedido::nucntcusto, "nucntcusto"));
    c.push_back(col(&TITPedido::vltotal, "vltotal"));
    c.push_back(col(&TITPedido::vlipi, "vlipi"));
    c.push_back(col(&TITPedido::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TITPedido::alipi, "alipi"));
    c.push_back(col(&TITPedido::vltotalcipi, "vltotalcipi"));
    c.push_back(col(&TITPedido::dtprventrega, "dtprventrega"));
    c.push_back(col(&TITPedido::qtlargura, "qtlargura"));
    c.push_back(col(&TITPedido::qtaltura, "qtaltura"));
    c.push_back(col(&TITPedido::qtcomprimento, "qtcomprimento"));
    c.push_back(col(&TITPedido::dsformula, "dsformula"));
    c.push_back(col(&TITPedido::vlquilo, "vlquilo"));
    c.push_back(col(&TITPedido::dsdesenho, "dsdesenho"));
    c.push_back(col(&TITPedido::almva, "almva"));
    c.push_back(col(&TITPedido::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TITPedido::vlfrete, "vlfrete"));
    c.push_back(col(&TITPedido::vldesconto, "vldesconto"));
    c.push_back(col(&TITPedido::alicms, "alicms"));
    c.push_back(col(&TITPedido::alicmsred, "alicmsred"));
    c.push_back(col(&TITPedido::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&TITPedido::nucotacao, "nucotacao"));
    c.push_back(col(&TITPedido::nuitem, "nuitem"));
    c.push_back(col(&TITPedido::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&TITPedido::vlicms, "vlicms"));
    c.push_back(col(&TITPedido::qtpeca, "qtpeca"));
    c.push_back(col(&TITPedido::dsobservacao, "dsobservacao"));
    c.push_back(col(&TITPedido::aliss, "aliss"));
    c.push_back(col(&TITPedido::vliss, "vliss"));
    c.push_back(col(&TITPedido::boipibcicms, "boipibcicms"));
    c.push_back(col(&TITPedido::nuitpedido, "nuitpedido"));
    c.push_back(col(&TITPedido::prdesconto, "prdesconto"));
    c.push_back(col(&TITPedido::qtconferencia, "qtconferencia"));
    c.push_back(col(&TITPedido::dtrevisao, "dtrevisao"));
    c.push_back(col(&TITPedido::nurevisao, "nurevisao"));
    c.push_back(col(&TITPedido::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TITPedido::dtemissao, "dtemissao"));
    c.push_back(col(&TITPedido::qtpecaatendida, "qtpecaatendida"));
    c.push_back(col(&TITPedido::dsobservacaointerna, "dsobservacaointerna"));
    c.push_back(col(&TITPedido::dsitpedido, "dsitpedido"));
    c.push_back(col(&TITPedido::prcomissao, "prcomissao"));
    c.push_back(col(&TITPedido::vlcomissao, "vlcomissao"));
    c.push_back(col(&TITPedido::vlbasecomissao, "vlbasecomissao"));
    c.push_back(col(&TITPedido::bocomissao, "bocomissao"));
    c.push_back(col(&TITPedido::pracrescimo, "pracrescimo"));
    c.push_back(col(&TITPedido::psbruto, "psbruto"));
    c.push_back(col(&TITPedido::psliquido, "psliquido"));
    c.push_back(col(&TITPedido::qtmetrocubico, "qtmetrocubico"));
    c.push_back(col(&TITPedido::nucor, "nucor"));
    c.push_back(col(&TITPedido::qtumidade, "qtumidade"));
    c.push_back(col(&TITPedido::hmf, "hmf"));
    c.push_back(col(&TITPedido::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TITPedido::tsdesconto, "tsdesconto"));
    c.push_back(col(&TITPedido::prdescontoaprovado, "prdescontoaprovado"));
    c.push_back(col(&TITPedido::qtpeso, "qtpeso"));
    c.push_back(col(&TITPedido::pfcpst, "pfcpst"));
    c.push_back(col(&TITPedido::cditpedidoapp, "cditpedidoapp"));
    c.push_back(col(&TITPedido::cdpedidoapp, "cdpedidoapp"));
    c.push_back(col(&TITPedido::qtcancelado, "qtcancelado"));
    c.push_back(col(&TITPedido::vfcpst, "vfcpst"));
    c.push_back(col(&TITPedido::nulote, "nulote"));
    return RecordMeta("itpedido", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TITPedido>(); });
  }();
  return meta;
}

TITPedido::TITPedido() = default;
TITPedido::~TITPedido() = default;
// The product is not taken over: the copy starts without one and reads its own when
// produtoCarregado is first called.
TITPedido::TITPedido(const TITPedido& o) : TRegistroOrvane(o) { CopiarObjeto(o); }
TITPedido& TITPedido::operator=(const TITPedido& o) {
  if (this != &o) {
    TRegistroOrvane::operator=(o);
    CopiarObjeto(o);
    // The product held belongs to the item's former contents. Dropping it also ends the life of
    // any reference obtained earlier from produto(), so fetch the reference again after an
    // assignment.
    produto_.reset();
  }
  return *this;
}

// Makes an empty product on first use and reads nothing; code that needs the product's data goes
// through produtoCarregado.
stock::TProduto& TITPedido::produto() {
  if (!produto_) produto_ = std::make_unique<stock::TProduto>();
  return *produto_;
}

// Reads the product only when the one held has another code or was never read (company still 0).
// While cdproduto stays the same the held data is reused, so its stock figures are those of the
// last read, not of this moment.
stock::TProduto& TITPedido::produtoCarregado() {
  stock::TProduto& p = produto();
  if (p.cdproduto != cdproduto || p.cdempresa == 0) p.Select(session().cdempresa(), cdproduto);
  return p;
}

// Kept to four decimals, with a tie going to the even digit: 0.5 × 0.3333 = 0.16665 becomes
// 0.1666.
void TITPedido::CalcularValores() { vltotal = moeda(static_cast<long double>(qtitem) * ld(vlunitario)); }

// Freight is part of the taxed amount, but vltotalcipi adds the tax to vltotal alone. The tax goes
// to the cent with ties to even: 33.50 at 5% is 1.675 and gives 1.68, while 34.50 gives 1.725 and
// 1.72.
void TITPedido::CalcularIPI() {
  vlipi = centavo((ld(vltotal) + ld(vlfrete)) * static_cast<long double>(alipi) / 100.0L);
  vltotalcipi = vltotal + vlipi;
}

// Needs vltotal, vlfrete, vldesconto and vlipi already set. With 1000 of goods, 50 of freight, 50
// of discount and 100 of IPI the base is 1000, or 1100 when boipibcicms is "S"; at 18% the tax is
// 180 or 198.
void TITPedido::CalcularICMS(bool simplesNacional) {
  vlbaseicms = vltotal + vlfrete - vldesconto;
  if (boipibcicms == "S") vlbaseicms += vlipi;
  // alicmsred is the percentage taken off the base, not the part that remains. A third decimal of
  // 5 raises the reduction: 50% of 10.05 is 5.025, so 5.03 comes off and 5.02 is left.
  if (alicmsred > 0)
    vlbaseicms -= terceiroDigito(static_cast<long double>(alicmsred) * ld(vlbaseicms) / 100.0L, false);
  vlicms = centavo(ld(vlbaseicms) * static_cast<long double>(alicms) / 100.0L);
  // Only the tax is cleared; the base stays filled for whoever reads it next.
  if (simplesNacional) vlicms = Currency();
}

// The tax on the marked-up base less the item's own ICMS. With a base of 1000, almva 40 and both
// rates 18, the marked-up base is 1400, its tax 252, the own tax 180 and the result 72.
void TITPedido::CalcularICMSSubTrib() {
  vlicmssubtrib = Currency();
  if (almva == 0) return;
  // The own tax is worked out again from the base instead of taken from vlicms, which CalcularICMS
  // sets to zero under simplesNacional.
  long double proprio = ld(centavo(ld(vlbaseicms) * static_cast<long double>(alicms) / 100.0L));
  Currency base = terceiroDigito((static_cast<long double>(almva) / 100.0L + 1.0L) * ld(vlbaseicms), false);
  vlicmssubtrib =
      terceiroDigito(ld(base) * static_cast<long double>(alicmssubtrib) / 100.0L - proprio, false);
  vfcpst = centavo(ld(base) * static_cast<long double>(pfcpst) / 100.0L);
}

// Needs the final vltotal and vldesconto. For a total of 200, a discount of 20 and 5%, the
// commission is 9 when bodescontocomissao is "S" and 10 otherwise. An item without a percentage,
// or whose bocomissao is not "S", gets zeros rather than keeping earlier amounts.
void TITPedido::CalcularComissao(const std::string& bodescontocomissao) {
  if (prcomissao == 0 || bocomissao != "S") {
    vlbasecomissao = Currency();
    vlcomissao = Currency();
    return;
  }
  vlbasecomissao = vltotal;
  if (bodescontocomissao == "S") vlbasecomissao -= vldesconto;
  vlcomissao = moeda(ld(vlbasecomissao) * static_cast<long double>(prcomissao) / 100.0L);
}

// The percentage is cleared as well, so a later CalcularComissao leaves the item at zero.
void TITPedido::ZerarComissao() {
  vlcomissao = Currency();
  prcomissao = 0;
  vlbasecomissao = Currency();
}

// Acts only on products with nusticms "00"; other items keep their rate and tax. The tax here is
// on the total less the discount, without freight, IPI or reduction, and vlbaseicms is not
// touched: 200 less 20 at 18% gives 32.40.
void TITPedido::ConfigurarItPedidoProduto() {
  stock::TProduto& p = produtoCarregado();
  if (p.nusticms != "00") return;
  alicms = p.alicms;
  vlicms = moeda(static_cast<long double>(alicms) * (ld(vltotal) - ld(vldesconto)) / 100.0L);
}

// A maximum of 0 means no limit. With a maximum of 5, a discount of 8 needs approval until 8 or
// more has been approved; the approved percentage then covers any discount up to it.
bool TITPedido::aprovarDesconto() const {
  return prdescontomaximo > 0 && prdesconto > prdescontomaximo && prdesconto > prdescontoaprovado;
}

// True also when nothing was approved yet, whatever the discount; false once the approved
// percentage reaches the current one.
bool TITPedido::SeRegistrarDesconto() const { return !(prdescontoaprovado != 0 && prdescontoaprovado >= prdesconto); }

// Statuses 2 and 4 close an item whatever was served. In any other status, an item with qtatendida
// at or above a positive qtitem is neither open nor partial.
bool TITPedido::ItemAberto() const { return cdstitpedido != 2 && cdstitpedido != 4 && qtatendida == 0; }

bool TITPedido::itemparcial() const {
  return cdstitpedido != 2 && cdstitpedido != 4 && qtatendida > 0 && qtatendida < qtitem;
}

// Checks only when tipo is "S" and the product's type keeps stock. Stock exactly equal to the
// quantity passes; a shortage throws, with the stock expressed in the item's unit.
void TITPedido::check_estoque_produto(const std::string& tipo) {
  if (tipo != "S") return;
  stock::TProduto& p = produtoCarregado();
  if (!stock::listasProdutos().tpproduto.boestoque(p.cdtpproduto)) return;
  double mostrado = p.qtestoque;
  bool falta = false;
  if (cdunidade == 0) {
    falta = p.qtestoque - qtitem < 0;
  } else if (p.bodividir == "S") {
    // Here one item unit is worth prunidade stock units: with prunidade 12, 5 units need 60, and a
    // stock of 100 is shown as 8.333.
    falta = p.qtestoque - qtitem * p.prunidade < 0;
    mostrado = p.prunidade != 0 ? p.qtestoque / p.prunidade : 0;
  } else {
    // Here prunidade item units make one stock unit: with prunidade 12, a quantity of 24 needs 2,
    // and a stock of 100 is shown as 1200. A prunidade of 0 cannot be divided by and reports no
    // shortage.
    falta = p.prunidade != 0 && p.qtestoque - qtitem / p.prunidade < 0;
    mostrado = p.qtestoque * p.prunidade;
  }
  if (!falta) return;
  throw core::ValidationError("Produto " + std::to_string(p.cdproduto) + " - " + p.nmproduto + "\r" + "com estoque " +
                              app::formatNumber("###,###,##0.000", mostrado) + "." + "\r" +
                              "Digite um produto que tenha o estoque acima do pedido para continuar");
}

// ------------------------------------------------------------------ approval

namespace {
// A static inside the function exists from its first use, so an approver can be registered during
// program start whatever the order in which source files are initialised.
AprovadorDesconto& aprovador() {
  static AprovadorDesconto a;
  return a;
}
}  // namespace

// Replaces the approver for the whole program; an empty one means RatearPRDesconto asks nobody.
void setAprovadorDesconto(AprovadorDesconto a) { aprovador() = std::move(a); }

// ------------------------------------------------------------------ the list

TITPedido* TITPedidoList::New() {
  TITPedido* i = TListaEstoque<TITPedido>::New();
  i->qtitem = 1;
  i->qtatendida = 0;
  return i;
}

// The item's code is drawn here, before anything is written, so other records can refer to it at
// once. The Insert state marks it as a new row.
TITPedido* TITPedidoList::Insert(std::int32_t cdpedido) {
  TITPedido* i = New();
  i->state = platform::db::Dataset::State::Insert;
  i->cdpedido = cdpedido;
  i->cditpedido = TGerar::GerarCodigo("itpedido");
  return i;
}

bool TITPedidoList::Ler(std::int32_t cdpedido) { return LerMestre("cdpedido", cdpedido); }

void TITPedidoList::InserirDireto() {
  for (auto& i : items) i->Insert();
}

// Product and grade must both match; the first match wins and -1 means none. ExisteProduto looks
// at the product alone.
int TITPedidoList::Indice(std::int32_t cdproduto, std::int32_t cdtpgradevalor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdproduto == cdproduto && items[i]->cdtpgradevalor == cdtpgradevalor) return static_cast<int>(i);
  return -1;
}

bool TITPedidoList::ExisteProduto(std::int32_t cdproduto) const { return indiceDe(&TITPedido::cdproduto, cdproduto) >= 0; }

bool TITPedidoList::cntcustopreenchido() const {
  for (const auto& i : items)
    if (i->cdcntcusto == 0) return false;
  return true;
}

bool TITPedidoList::plcontapreenchido() const {
  for (const auto& i : items)
    if (i->cdplconta == 0) return false;
  return true;
}

bool TITPedidoList::TodosComStatusCanceladoLiquidado() const {
  for (const auto& i : items)
    if (!i->cancelado() && !i->liquidado()) return false;
  return true;
}

// True only when at least one live item is of a type that keeps stock and no such item has any.
// One product with stock settles the answer as false, and a list of services alone is false too.
bool TITPedidoList::TodosSemEstoque(bool bocheck) {
  if (!bocheck) return false;
  bool r = false;
  auto& tipos = stock::listasProdutos().tpproduto;
  for (auto& i : items) {
    if (i->cancelado() || i->liquidado()) continue;
    stock::TProduto& p = i->produtoCarregado();
    tipos.AdicionarSeNaoExistir(p.cdtpproduto);
    if (tipos.boservico(p.cdtpproduto) || !tipos.boestoque(p.cdtpproduto)) continue;
    if (p.qtestoque > 0) return false;
    r = true;
  }
  return r;
}

// True as soon as one item has something left to serve. Cancelled items are compared like the
// others.
bool TITPedidoList::CheckQtitemQtAtendida() const {
  for (const auto& i : items)
    if (i->qtatendida < i->qtitem) return true;
  return false;
}

// Leaves one line in msg per item whose unserved quantity exceeds the product's
// qttransportedisponivel, separated by carriage returns; an empty msg means none does. The
// quantity quoted is the one still to serve, not the one available.
void TITPedidoList::CheckQtdDisponivel(std::string& msg) {
  msg.clear();
  for (auto& i : items) {
    double aberto = i->qtitem - i->qtatendida;
    stock::TProduto& p = i->produtoCarregado();
    if (aberto <= p.qttransportedisponivel) continue;
    if (!msg.empty()) msg += "\r";
    msg += "Quantidade disponível " + core::formatDouble(aberto) + " " + "insuficiente para o produto " + i->cddigitado +
           " - " + p.nmproduto;
  }
}

// Cancelled items stay in the list with their amounts, so the skip here is what keeps them out of
// every total below.
template <class F>
Currency TITPedidoList::somaMoeda(F f) const {
  Currency s;
  for (const auto& i : items)
    if (!i->cancelado()) s += f(*i);
  return s;
}

template <class F>
double TITPedidoList::somaQt(F f) const {
  double s = 0;
  for (const auto& i : items)
    if (!i->cancelado()) s += f(*i);
  return s;
}

Currency TITPedidoList::VlTotal() const { return somaMoeda([](const TITPedido& i) { return i.vltotal; }); }
Currency TITPedidoList::VlDesconto() const { return somaMoeda([](const TITPedido& i) { return i.vldesconto; }); }
Currency TITPedidoList::VlAcrescimo() const { return somaMoeda([](const TITPedido& i) { return i.vlacrescimo; }); }
Currency TITPedidoList::VlFrete() const { return somaMoeda([](const TITPedido& i) { return i.vlfrete; }); }
Currency TITPedidoList::VlIPI() const { return somaMoeda([](const TITPedido& i) { return i.vlipi; }); }
Currency TITPedidoList::VlTotalCIPI() const { return somaMoeda([](const TITPedido& i) { return i.vltotalcipi; }); }
Currency TITPedidoList::Vlicmssubtrib() const { return somaMoeda([](const TITPedido& i) { return i.vlicmssubtrib; }); }
Currency TITPedidoList::Vlicms() const { return somaMoeda([](const TITPedido& i) { return i.vlicms; }); }
Currency TITPedidoList::vfcpst() const { return somaMoeda([](const TITPedido& i) { return i.vfcpst; }); }
Currency TITPedidoList::VlComissao() const { return somaMoeda([](const TITPedido& i) { return i.vlcomissao; }); }
double TITPedidoList::Qtitem() const { return somaQt([](const TITPedido& i) { return i.qtitem; }); }
double TITPedidoList::QtAtendida() const { return somaQt([](const TITPedido& i) { return i.qtatendida; }); }
double TITPedidoList::PsBruto() const { return somaQt([](const TITPedido& i) { return i.psbruto; }); }
double TITPedidoList::PsLiquido() const { return somaQt([](const TITPedido& i) { return i.psliquido; }); }
double TITPedidoList::QtMetroCubico() const { return somaQt([](const TITPedido& i) { return i.qtmetrocubico; }); }

// The counterpart of Qtitem: it adds the full ordered quantity of the cancelled items, so the two
// together cover the whole list. The qtcancelado field plays no part.
double TITPedidoList::QtCancelada() const {
  double s = 0;
  for (const auto& i : items)
    if (i->cancelado()) s += i->qtitem;
  return s;
}

// This and the following passes also work on cancelled items; only the totals leave them out.
void TITPedidoList::CalcularIPI() {
  for (auto& i : items) i->CalcularIPI();
}
void TITPedidoList::CalcularICMS(bool simplesNacional) {
  for (auto& i : items) i->CalcularICMS(simplesNacional);
}
void TITPedidoList::CalcularICMSSubTrib() {
  for (auto& i : items) i->CalcularICMSSubTrib();
}
void TITPedidoList::CalcularComissao(const std::string& f) {
  for (auto& i : items) i->CalcularComissao(f);
}
void TITPedidoList::ZerarComissao() {
  for (auto& i : items) i->ZerarComissao();
}
// Only price and total are cleared. Taxes, commission and discount keep their values until they
// are calculated again.
void TITPedidoList::ZerarVlTotalUnitario() {
  for (auto& i : items) {
    i->vlunitario = Currency();
    i->vltotal = Currency();
  }
}

// The item that takes the rounding difference of a shared amount; null when the list is empty or
// wholly cancelled, which callers must test.
TITPedido* TITPedidoList::ultimoAtivo() {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (!(*it)->cancelado()) return it->get();
  return nullptr;
}

void TITPedidoList::RatearFrete(Currency vlfrete, Currency vltotal) {
  // Clearing all items first leaves cancelled ones without freight, and all of them without it
  // when there is no total to divide by.
  for (auto& i : items) i->vlfrete = Currency();
  TITPedido* ultimo = ultimoAtivo();
  if (!ultimo || vltotal.isZero()) return;
  Currency soma;
  for (auto& i : items) {
    if (i->cancelado()) continue;
    i->vlfrete = terceiroDigito(static_cast<long double>(i->qtitem) * ld(i->vlunitario) / ld(vltotal) * ld(vlfrete),
                                false);
    soma += i->vlfrete;
  }
  // The difference may be negative: 20 over three equal items gives 6.67 each, 20.01 in all, and
  // the last falls to 6.66.
  ultimo->vlfrete += vlfrete - soma;
}

void TITPedidoList::RatearAcrescimo(Currency vltotal, Currency vlacrescimo) {
  Currency soma;
  TITPedido* ultimo = nullptr;
  for (auto& i : items) {
    if (i->cancelado()) continue;
    // A zero total gives zero shares instead of a division by zero; the whole surcharge then goes
    // to the last active item after the loop.
    i->vlacrescimo =
        vltotal.isZero()
            ? Currency()
            : centavo(static_cast<long double>(i->qtitem) * ld(i->vlunitario) / ld(vltotal) * ld(vlacrescimo));
    soma += i->vlacrescimo;
    if (soma > vlacrescimo) i->vlacrescimo -= soma - vlacrescimo;
    ultimo = i.get();
  }
  if (ultimo && vlacrescimo > soma) ultimo->vlacrescimo += vlacrescimo - soma;
}

// Sets the same percentage on each live item, then brings the sum to vldesconto. When
// bodescontoitem is "S" the items' own discounts stand and nothing is changed.
void TITPedidoList::RatearPRDesconto(Currency vldesconto, double prdesconto, const std::string& bodescontoitem) {
  if (bodescontoitem == "S" || items.empty()) return;
  std::vector<TITPedido*> aprovados;
  AprovacaoDesconto aprovacao;
  bool perguntado = false;
  for (auto& ip : items) {
    TITPedido& i = *ip;
    if (i.cancelado() || prdesconto == 0 || i.vltotal.isZero()) {
      i.vldesconto = Currency();
      i.prdesconto = 0;
      continue;
    }
    i.prdesconto = prdesconto;
    // The substitution tax is part of the discounted amount, so vlicmssubtrib must be current: 200
    // plus 20 of it at 10% gives 22.
    i.vldesconto = centavo((ld(i.vltotal) + ld(i.vlicmssubtrib)) * static_cast<long double>(prdesconto) / 100.0L);
    if (!i.aprovarDesconto()) continue;
    // The approver is asked once, with the first item over its limit, and that answer holds for
    // all the others.
    if (!perguntado) {
      perguntado = true;
      if (aprovador()) aprovacao = aprovador()(i, prdesconto);
    }
    if (!aprovacao.aprovado) {
      i.vldesconto = Currency();
      i.prdesconto = 0;
      if (!aprovacao.recusa.empty()) throw core::ValidationError(aprovacao.recusa);
      throw core::ValidationError(
          "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (" +
          app::TXStr::FormatarDecimal(moeda(static_cast<long double>(i.prdescontomaximo)), 0, "") + " %).");
    }
    aprovados.push_back(&i);
  }
  // Approvals are stamped only after the loop, so a refusal stamps no item, and all approved items
  // share one server time. Storing the percentage makes aprovarDesconto false for the same
  // discount next time.
  if (!aprovados.empty()) {
    core::DateTime agora = session().serverTimestamp();
    for (TITPedido* i : aprovados) {
      i->cdusuariodesconto = aprovacao.cdusuario;
      i->cdcomputadordesconto = session().cdcomputador();
      i->tsdesconto = agora;
      i->prdescontoaprovado = i->prdesconto;
    }
  }
  Currency soma = VlDesconto();
  TITPedido* ultimo = ultimoAtivo();
  // With no share at all there is nothing to correct by a rounding difference, as when an amount
  // comes with a percentage of 0.
  if (soma < vldesconto && soma.isZero()) throw core::ValidationError("Não foi possível ratear o desconto.");
  if (!ultimo) return;
  // The last active item absorbs the difference: 10 against three shares of 3.33 makes its share
  // 3.34. Its prdesconto remains the common percentage.
  if (soma < vldesconto) ultimo->vldesconto += vldesconto - soma;
  if (soma > vldesconto) ultimo->vldesconto -= soma - vldesconto;
}

}  // namespace orvane::sales

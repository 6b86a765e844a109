/*
 * Maps purchase orders with their items, approvals, planned payables, status history and revisions
 * to tables, and holds the arithmetic and checks that run before an order is stored. Amounts start
 * in TITordcompra::Calcular, are added up or apportioned by TOrdCompra::gravartotais, and the
 * resulting vltotal feeds gerarparcelas, so those steps run in that order before an insert. The
 * inserts copy the header's cdordcompra onto the child rows and take a transaction, which salvar
 * opens itself. The approval checks depend on the order type, which tipo() keeps in memory. Rule
 * violations raise core::ValidationError with a message for the user.
 */
#include "purchasing/orders/orm/ordcompra.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <map>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

using namespace persistence;
using core::Currency;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

// The system's rounding of item values: half up on the third decimal.
double R(double v) { return app::TXRotinas::roundzv(v, true, false); }

Currency dinheiro(double v) { return Currency::fromDouble(v); }

}  // namespace

// The description is built once, on the first call, and the same object is returned from then on.
// A field becomes a column only through its col entry, so a field added to the class needs a line
// here as well. cdempresa has no entry because the class inherits it rather than declaring it.
const RecordMeta& TITordcompra::Meta() {
  static const RecordMeta meta = [] {
    using T = TITordcompra;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditordcompra, "cditordcompra", Pk));
    c.push_back(col(&T::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    c.push_back(col(&T::cdproduto, "cdproduto", FK));
    c.push_back(col(&T::cddigitado, "cddigitado"));
    c.push_back(col(&T::cdtpaplicacao, "cdtpaplicacao", FK));
    c.push_back(col(&T::cditpedido, "cditpedido", FK));
    c.push_back(col(&T::cdpedido, "cdpedido", FK));
    c.push_back(col(&T::nupedido, "nupedido"));
    c.push_back(col(&T::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&T::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&T::cditordproducaofrete, "cditordproducaofrete", FK));
    c.push_back(col(&T::cditordproducaocusto, "cditordproducaocusto", FK));
    c.push_back(col(&T::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&T::cdtpitordcompra, "cdtpitordcompra", FK));
    // The status is a required column; the member starts at 1, so a new item already carries a
    // value.
    c.push_back(col(&T::cdstitordcompra, "cdstitordcompra", FK | AObrigatorio));
    c.push_back(col(&T::cdrequisicao, "cdrequisicao", FK));
    c.push_back(col(&T::cditrequisicao, "cditrequisicao", FK));
    c.push_back(col(&T::cdsolicitacao, "cdsolicitacao", FK));
    c.push_back(col(&T::cditsolicitacao, "cditsolicitacao", FK));
    c.push_back(col(&T::cditpedidomaterial, "cditpedidomaterial", FK));
    c.push_back(col(&T::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&T::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&T::qtatendida, "qtatendida"));
    c.push_back(col(&T::qtpeca, "qtpeca"));
    c.push_back(col(&T::vlpeca, "vlpeca"));
    c.push_back(col(&T::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&T::vlunitario, "vlunitario"));
    c.push_back(col(&T::vltotal, "vltotal"));
    c.push_back(col(&T::alicms, "alicms"));
    c.push_back(col(&T::vlicms, "vlicms"));
    c.push_back(col(&T::alicmsred, "alicmsred"));
    c.push_back(col(&T::alipi, "alipi"));
    c.push_back(col(&T::vlipi, "vlipi"));
    c.push_back(col(&T::boipibcicms, "boipibcicms"));
    c.push_back(col(&T::vldesconto, "vldesconto"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::vlseguro, "vlseguro"));
    c.push_back(col(&T::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&T::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&T::dtpreventrega, "dtpreventrega"));
    c.push_back(col(&T::dsformula, "dsformula"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::bocertificado, "bocertificado"));
    c.push_back(col(&T::nuitordcompra, "nuitordcompra"));
    c.push_back(col(&T::nusequencia, "nusequencia"));
    c.push_back(col(&T::borateio, "borateio"));
    c.push_back(col(&T::nunf, "nunf"));
    c.push_back(col(&T::nucr, "nucr"));
    c.push_back(col(&T::cdcertificacao, "cdcertificacao", FK));
    c.push_back(col(&T::psbruto, "psbruto"));
    c.push_back(col(&T::pstara, "pstara"));
    c.push_back(col(&T::qtumidade, "qtumidade"));
    c.push_back(col(&T::qtumidadecorrigida, "qtumidadecorrigida"));
    c.push_back(col(&T::nucor, "nucor"));
    c.push_back(col(&T::nucorcorrigida, "nucorcorrigida"));
    c.push_back(col(&T::nulote, "nulote"));
    c.push_back(col(&T::qthmf, "qthmf"));
    c.push_back(col(&T::qtglifosato, "qtglifosato"));
    c.push_back(col(&T::qtcarbono, "qtcarbono"));
    c.push_back(col(&T::nuetiquetarevisada, "nuetiquetarevisada"));
    c.push_back(col(&T::cdtpflorada, "cdtpflorada", FK));
    c.push_back(col(&T::cdtpitordcompraestado, "cdtpitordcompraestado", FK));
    c.push_back(col(&T::cdtpestadomel, "cdtpestadomel", FK));
    c.push_back(col(&T::cdtppreestufa, "cdtppreestufa", FK));
    return RecordMeta("itordcompra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TITordcompra>(); });
  }();
  return meta;
}

// An item received beyond its quantity owes nothing: 10 ordered and 12 received give -2, which is
// returned as 0. recebido() compares this result with exactly 0, so the cut to a true zero is what
// lets a rounding residue count as complete.
double TITordcompra::qtareceber() const {
  const double resto = qtitem - qtatendida;
  return resto < 1e-6 ? 0 : resto;
}

// Recomputes the derived values from the typed ones, and the order of the steps matters: quantity
// and unit value first, then the item total, then the piece value and the taxes that use that
// total. With 4 pieces of 2.5 each at a piece value of 10, qtitem becomes 10, vlunitario 4 and
// vltotal 40, and the piece value comes back as 10.
void TITordcompra::Calcular() {
  if (qtpeca > 0 && qtpesounitario > 0) {
    qtitem = qtpeca * qtpesounitario;
    // A piece value above zero takes precedence over the typed unit value; without one, the unit
    // value stays as entered. Both factors of qtitem were just found to be positive, which keeps
    // the divisor above zero.
    if (vlpeca.toDouble() > 0) vlunitario = qtpeca * vlpeca.toDouble() / qtitem;
  }
  // Checked after the pieces step, so it judges the quantity that will be used, whether typed or
  // derived. It does not undo anything: on an exception the fields assigned above keep their new
  // values.
  if (qtitem < 0) throw core::ValidationError("Quantidade do item não pode ser negativo.");
  // A negative price gives the order, its payables and the receipt made from it
  // a negative value; every save of an order (the form, a generation, a copy,
  // a weighing) passes here.
  if (vlunitario < 0) throw core::ValidationError("Valor unitário do item não pode ser negativo.");
  vltotal = dinheiro(R(qtitem * vlunitario));
  // Derived back from the rounded total, so piece value and total agree after a typed unit value
  // or quantity. It does not go through R and keeps the finer precision of Currency. Without
  // pieces the value is cleared, which also avoids a division by zero.
  vlpeca = qtpeca != 0 ? dinheiro(vltotal.toDouble() / qtpeca) : Currency{};
  // ICMS base: the item with insurance, other expenses and freight, and the
  // IPI from before this calculation when it belongs to the base; the
  // discount is in neither base.
  double base = vltotal.toDouble() + vlseguro.toDouble() + vloutdespesa.toDouble() + vlfrete.toDouble();
  if (boipibcicms == "S") base += vlipi.toDouble();
  // alicmsred is the percentage taken off the base, not the part that remains: a base of 1000 with
  // a reduction of 20 becomes 800, and a rate of 18 then gives an ICMS of 144.
  if (alicmsred > 0) base = R((100 - alicmsred) / 100 * base);
  vlicms = dinheiro(R(base * alicms / 100));
  // The IPI base is narrower than the ICMS one: the item total and its freight, without insurance
  // or other expenses. Any change to an item's freight therefore calls for another Calcular.
  vlipi = dinheiro(R((vlfrete.toDouble() + vltotal.toDouble()) * alipi / 100));
}

namespace {

// The member pointer selects the column to add, so the list totals share one loop. An empty list
// gives a zero amount.
Currency somar(const TItOrdCompraList& l, Currency TITordcompra::*m) {
  Currency s;
  for (const auto& i : l) s += (*i).*m;
  return s;
}

// False for an empty list. The methods that negate it, such as PlanoContasPreenchido, therefore
// answer true when there are no items.
template <typename Pred>
bool algum(const TItOrdCompraList& l, Pred p) {
  return std::any_of(l.begin(), l.end(), [&](const auto& i) { return p(*i); });
}

// Codes of 0 mean no link and are skipped. Items with 7, 0, 7 and 3 give 7 and 3, each followed by
// a line break, the last one included. The search through vistos is linear, which keeps the order
// of first appearance without a second structure.
std::string distintos(const TItOrdCompraList& l, std::int32_t TITordcompra::*m) {
  std::vector<std::int32_t> vistos;
  std::string out;
  for (const auto& i : l) {
    const std::int32_t v = (*i).*m;
    if (v == 0 || std::find(vistos.begin(), vistos.end(), v) != vistos.end()) continue;
    vistos.push_back(v);
    out += std::to_string(v) + "\n";
  }
  return out;
}

}  // namespace

void TItOrdCompraList::Calcular() {
  for (auto& i : *this) i->Calcular();
}

// With an item of 10 without a unit value and another of 5 priced at 2, the sum is 5 for "S" and
// 15 for any other argument.
double TItOrdCompraList::qtitem(const std::string& boqtitemvlunitario) const {
  double s = 0;
  for (const auto& i : *this)
    if (boqtitemvlunitario != "S" || i->vlunitario != 0) s += i->qtitem;
  return s;
}

Currency TItOrdCompraList::vltotal() const { return somar(*this, &TITordcompra::vltotal); }
Currency TItOrdCompraList::vldesconto() const { return somar(*this, &TITordcompra::vldesconto); }
Currency TItOrdCompraList::vlfrete() const { return somar(*this, &TITordcompra::vlfrete); }
Currency TItOrdCompraList::vlicmssubtrib() const { return somar(*this, &TITordcompra::vlicmssubtrib); }
Currency TItOrdCompraList::vlipi() const { return somar(*this, &TITordcompra::vlipi); }
Currency TItOrdCompraList::vloutdespesa() const { return somar(*this, &TITordcompra::vloutdespesa); }
Currency TItOrdCompraList::vlseguro() const { return somar(*this, &TITordcompra::vlseguro); }

// Insurance and other expenses are left out here, although gravartotais adds them to the order
// total, so the two figures differ for an order that has either.
Currency TItOrdCompraList::vlbruto() const {
  return vltotal() - vldesconto() + vlicmssubtrib() + vlfrete() + vlipi();
}

// Each item is recalculated because its freight is part of both tax bases; clearing the field
// alone would leave ICMS and IPI computed on the old freight.
void TItOrdCompraList::zerarfrete() {
  for (auto& i : *this) {
    i->vlfrete = {};
    i->Calcular();
  }
}

// Changes only the list in memory; deleting the stored row is the work of
// TITordcompra::DeleteDireto. An unknown code leaves the list as it is. Items not yet given a code
// all have 0, so a call with 0 removes just the first of them.
void TItOrdCompraList::ExcluirItem(std::int32_t cditordcompra) {
  const int i = indice(cditordcompra);
  if (i >= 0) items.erase(items.begin() + i);
}

// An item with a quantity of 0 counts as received too, since nothing remains to come, and is
// dropped with the others.
void TItOrdCompraList::ExcluirItensJaAtendidos() {
  std::erase_if(items, [](const auto& i) { return i->recebido(); });
}

// Returns a position in the list, valid until an item is added or removed, or -1 when no item has
// the code.
int TItOrdCompraList::indice(std::int32_t cditordcompra) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[static_cast<std::size_t>(i)].cditordcompra == cditordcompra) return i;
  return -1;
}

std::string TItOrdCompraList::ListaCdRequisicao() const { return distintos(*this, &TITordcompra::cdrequisicao); }
std::string TItOrdCompraList::Listacditsolicitacao() const {
  return distintos(*this, &TITordcompra::cditsolicitacao);
}
std::string TItOrdCompraList::ListaCdOrdproducao() const { return distintos(*this, &TITordcompra::cdordproducao); }

// Looks for discounts above zero, so a negative discount does not count.
bool TItOrdCompraList::AlgumItemComDesconto() const {
  return algum(*this, [](const TITordcompra& i) { return i.vldesconto > Currency{}; });
}
bool TItOrdCompraList::AlgumUmidadeZerada() const {
  return algum(*this, [](const TITordcompra& i) { return i.qtumidade == 0; });
}
bool TItOrdCompraList::AlgumValorUnitarioZerado() const {
  return algum(*this, [](const TITordcompra& i) { return i.vlunitario == 0; });
}
bool TItOrdCompraList::AlgumaCorVazio() const {
  return algum(*this, [](const TITordcompra& i) { return i.nucor == 0; });
}
// Tests the code alone, whereas CentroCustoPreenchido also wants nucntcusto filled in. An item
// with a code but an empty number makes both methods answer false, so neither is the plain
// opposite of the other.
bool TItOrdCompraList::CntCustoNaoPreenchido() const {
  return algum(*this, [](const TITordcompra& i) { return i.cdcntcusto == 0; });
}
bool TItOrdCompraList::CentroCustoPreenchido() const {
  return !algum(*this, [](const TITordcompra& i) { return i.cdcntcusto == 0 || i.nucntcusto.empty(); });
}
bool TItOrdCompraList::PlanoContasPreenchido() const {
  return !algum(*this, [](const TITordcompra& i) { return i.cdplconta == 0 || i.nuplconta.empty(); });
}

const RecordMeta& TOrdcompraAprovacao::Meta() {
  static const RecordMeta meta = [] {
    using T = TOrdcompraAprovacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdordcompraaprovacao, "cdordcompraaprovacao", Pk));
    c.push_back(col(&T::cdusuario, "cdusuario", FK));
    c.push_back(col(&T::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&T::boaprovado, "boaprovado"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::bofinanceiro, "bofinanceiro"));
    return RecordMeta("ordcompraaprovacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TOrdcompraAprovacao>(); });
  }();
  return meta;
}

// One finance approval among the rows is enough; boaprovado is not looked at.
bool TordcompraaprovacaoList::bofinanceiro() const {
  return std::any_of(begin(), end(), [](const auto& a) { return a->bofinanceiro == "S"; });
}

const RecordMeta& TOrdCompraAutpagto::Meta() {
  static const RecordMeta meta = [] {
    using T = TOrdCompraAutpagto;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdordcompraautpagto, "cdordcompraautpagto", Pk));
    // The order code is required, so it must be set before the row is written: TOrdCompra::Inserir
    // copies it from the header just before this list is inserted.
    c.push_back(col(&T::cdordcompra, "cdordcompra", FK | AObrigatorio));
    c.push_back(col(&T::vlordcompraautpagto, "vlordcompraautpagto", AObrigatorio));
    c.push_back(col(&T::dtprorrogacao, "dtprorrogacao", AObrigatorio));
    c.push_back(col(&T::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&T::vlsaldo, "vlsaldo", AObrigatorio));
    return RecordMeta("ordcompraautpagto", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TOrdCompraAutpagto>(); });
  }();
  return meta;
}

Currency TordcompraautpagtoList::vlordcompraautpagto() const {
  Currency s;
  for (const auto& p : *this) s += p->vlordcompraautpagto;
  return s;
}

const RecordMeta& THstordcompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&THstordcompra::cdhstordcompra, "cdhstordcompra", Pk));
    c.push_back(col(&THstordcompra::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&THstordcompra::cdstordcompra, "cdstordcompra", FK));
    c.push_back(col(&THstordcompra::dsjustificativa, "dsjustificativa"));
    return RecordMeta("hstordcompra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<THstordcompra>(); });
  }();
  return meta;
}

// Covers the header row alone. The items and payables held in the order are records with tables of
// their own and are written through their lists' Inserir.
const RecordMeta& TOrdCompra::Meta() {
  static const RecordMeta meta = [] {
    using T = TOrdCompra;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdordcompra, "cdordcompra", Pk));
    c.push_back(col(&T::cdstordcompra, "cdstordcompra", FK));
    c.push_back(col(&T::cdpedidomaterial, "cdpedidomaterial", FK));
    c.push_back(col(&T::cdfornecedortransportadora, "cdfornecedortransportadora", FK));
    c.push_back(col(&T::cdtpordcompra, "cdtpordcompra", FK));
    c.push_back(col(&T::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&T::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&T::cdfuncionariosolicitante, "cdfuncionariosolicitante", FK));
    c.push_back(col(&T::cdfuncionarioaprovacao, "cdfuncionarioaprovacao", FK));
    c.push_back(col(&T::cdfuncionariofinanceiro, "cdfuncionariofinanceiro", FK));
    c.push_back(col(&T::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&T::cdfuncionariocontato, "cdfuncionariocontato", FK));
    c.push_back(col(&T::cdtpaplicacao, "cdtpaplicacao", FK));
    c.push_back(col(&T::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&T::cdfinalidadeordcompra, "cdfinalidadeordcompra", FK));
    c.push_back(col(&T::cdtpfornecedor, "cdtpfornecedor", FK));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::cdtpipi, "cdtpipi", FK));
    c.push_back(col(&T::cditcontfornecedor, "cditcontfornecedor", FK));
    c.push_back(col(&T::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&T::cdcomputadoraprovacao, "cdcomputadoraprovacao", FK));
    c.push_back(col(&T::cdcomputadorfinanceiro, "cdcomputadorfinanceiro", FK));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::cdtpag, "cdtpag", FK));
    c.push_back(col(&T::cdtransportadorafornecedor, "cdtransportadorafornecedor", FK));
    c.push_back(col(&T::dtemissao, "dtemissao"));
    c.push_back(col(&T::dtentrega, "dtentrega"));
    c.push_back(col(&T::nudias, "nudias"));
    c.push_back(col(&T::nusolicitacao, "nusolicitacao"));
    c.push_back(col(&T::vltotal, "vltotal"));
    c.push_back(col(&T::prentrega, "prentrega"));
    c.push_back(col(&T::alipi, "alipi"));
    c.push_back(col(&T::alicms, "alicms"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::dsaplicacao, "dsaplicacao"));
    c.push_back(col(&T::dslocal, "dslocal"));
    c.push_back(col(&T::dssolicitante, "dssolicitante"));
    c.push_back(col(&T::vldesconto, "vldesconto"));
    c.push_back(col(&T::dtfechamento, "dtfechamento"));
    c.push_back(col(&T::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&T::bocertificado, "bocertificado"));
    c.push_back(col(&T::psfrete, "psfrete"));
    c.push_back(col(&T::bofinanceiro, "bofinanceiro"));
    c.push_back(col(&T::bocontrolerecebimento, "bocontrolerecebimento"));
    c.push_back(col(&T::bofreteitem, "bofreteitem"));
    c.push_back(col(&T::bodescontoitem, "bodescontoitem"));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    c.push_back(col(&T::tsaprovacao, "tsaprovacao"));
    c.push_back(col(&T::tsaprovacaofinanceiro, "tsaprovacaofinanceiro"));
    c.push_back(col(&T::nulote, "nulote"));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::qtitem, "qtitem"));
    c.push_back(col(&T::nurevisao, "nurevisao"));
    c.push_back(col(&T::vlseguro, "vlseguro"));
    c.push_back(col(&T::vloutdespesa, "vloutdespesa"));
    c.push_back(col(&T::booutdespesaitem, "booutdespesaitem"));
    c.push_back(col(&T::boseguroitem, "boseguroitem"));
    return RecordMeta("ordcompra", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrdCompra>(); });
  }();
  return meta;
}

namespace {

// Spreads `valor` over the items by quantity, every item counting; each share
// is rounded to `casas` decimals (ties to even) and the last item takes what
// the rounding left, so the shares add up to `valor`.
void distribuir(TItOrdCompraList& itens, Currency valor, Currency TITordcompra::*destino, int casas,
                const char* nome) {
  // Without items nothing is assigned or checked, and the header amount stays as typed even when
  // it is not zero.
  if (itens.empty()) return;
  // "N" makes unpriced items count as well, whatever the order type says about the header
  // quantity.
  const double n = itens.qtitem("N");
  if (n == 0) {
    if (!valor.isZero())
      throw core::ValidationError("Não é possível ratear " + std::string(nome) + " de " +
                                  core::formatDouble(valor.toDouble(), ',') +
                                  " entre os itens: a soma das quantidades é 0.");
    // An amount of zero needs no division, so the shares are simply reset, which clears any left
    // from an earlier apportionment.
    for (auto& i : itens) (*i).*destino = {};
    return;
  }
  // Currency's raw value counts ten-thousandths, so two decimals give a step of 100 raw units and
  // four decimals a step of 1.
  const double passo = std::pow(10.0, 4 - casas);  // raw units of the rounding step
  Currency soma;
  for (int k = 0; k < itens.Count(); ++k) {
    TITordcompra& i = itens[static_cast<std::size_t>(k)];
    // Spreading 10.00 (raw 100000) over three items of quantity 1 at two decimals gives 33333.33
    // each; divided by 100, rounded to 333 and multiplied back, that is 33300, or 3.33.
    const double bruto = static_cast<double>(valor.raw()) / n * i.qtitem;
    Currency parte = Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(bruto / passo) * passo));
    soma += parte;
    // soma already holds the last item's own rounded share, so the difference is the pure rounding
    // error and may have either sign. For 10.00 over three equal items the sum is 9.99 and the
    // last share becomes 3.34; for 2.00 it is 2.01 and the last share falls from 0.67 to 0.66.
    if (k == itens.Count() - 1 && soma != valor) parte += valor - soma;
    i.*destino = parte;
  }
}

}  // namespace

// The discount is split in whole cents, while freight, insurance and other expenses keep four
// decimals.
void TOrdCompra::DistribuicaoDescontoItem() {
  distribuir(ItOrdCompra, vldesconto, &TITordcompra::vldesconto, 2, "o desconto");
}
void TOrdCompra::DistribuicaoFreteItem() { distribuir(ItOrdCompra, vlfrete, &TITordcompra::vlfrete, 4, "o frete"); }
void TOrdCompra::DistribuicaoseguroItem() {
  distribuir(ItOrdCompra, vlseguro, &TITordcompra::vlseguro, 4, "o seguro");
}
void TOrdCompra::DistribuicaooutdespesaItem() {
  distribuir(ItOrdCompra, vloutdespesa, &TITordcompra::vloutdespesa, 4, "as outras despesas");
}

// Reads the type only when the order's code differs from the one in memory, so repeated calls cost
// one query. With no type code it returns whatever tpordcompra holds. It returns a reference to
// the member, so a later call after a change of cdtpordcompra replaces the contents the caller is
// looking at.
TTpOrdCompra& TOrdCompra::tipo() {
  if (cdtpordcompra != 0 && tpordcompra.cdtpordcompra != cdtpordcompra) {
    tpordcompra = TTpOrdCompra();
    // The old type was discarded first, so its flags cannot be taken for those of the new code.
    // When the read fails, the code is still noted on the blank type, which stops each later call
    // from querying again.
    if (!tpordcompra.Select(cdempresa, cdtpordcompra)) tpordcompra.cdtpordcompra = cdtpordcompra;
  }
  return tpordcompra;
}

// Each charge runs in one of two directions: with its flag at "S" the items are the source and the
// header receives their sum; otherwise the header is the source and the items receive shares.
// Whichever side is the target is overwritten.
void TOrdCompra::gravartotais() {
  // Brings item totals and IPI up to date, and stops on a negative quantity or unit value before
  // any header field is changed.
  ItOrdCompra.Calcular();
  // This freight type admits no freight at all: the amounts on items and header, the carrier codes
  // and the per-item flag are all cleared, so values left from another freight type do not reach
  // the total.
  if (cdtpfrete == "9") {
    ItOrdCompra.zerarfrete();
    vlfrete = {};
    cdfornecedortransportadora = 0;
    cdtransportadorafornecedor = 0;
    cdtransportadora = 0;
    bofreteitem.clear();
  } else if (bofreteitem == "S") {
    vlfrete = ItOrdCompra.vlfrete();
  } else {
    DistribuicaoFreteItem();
    // The shares just assigned enter the IPI base, so the items are computed again before their
    // IPI is summed below. In the per-item branch the first Calcular already saw the typed
    // freight.
    ItOrdCompra.Calcular();
  }
  if (bodescontoitem == "S")
    vldesconto = ItOrdCompra.vldesconto();
  else
    DistribuicaoDescontoItem();
  if (booutdespesaitem == "S")
    vloutdespesa = ItOrdCompra.vloutdespesa();
  else
    DistribuicaooutdespesaItem();
  if (boseguroitem == "S")
    vlseguro = ItOrdCompra.vlseguro();
  else
    DistribuicaoseguroItem();
  // Freight, insurance, other expenses and discount are final by now on the header, while goods,
  // ICMS substitution and IPI come from the items. Goods of 1000 with IPI of 50, insurance of 10,
  // freight of 20 and a discount of 30 give 1050. ICMS itself is not added.
  vltotal = ItOrdCompra.vltotal() + ItOrdCompra.vlicmssubtrib() + ItOrdCompra.vlipi() + vlseguro + vloutdespesa +
            vlfrete - vldesconto;
  // The order type decides whether items without a unit value count in the header quantity.
  qtitem = ItOrdCompra.qtitem(tipo().boqtitemvlunitario);
}

// An order received in full answers 3 as well; ordcompraNaoAtendidoCompletamente tells that case
// apart from a partial receipt. Both look at the items in memory, so these must be loaded first.
std::int32_t TOrdCompra::statusAtendimento() const {
  return std::any_of(ItOrdCompra.begin(), ItOrdCompra.end(), [](const auto& i) { return i->algoRecebido(); }) ? 3 : 1;
}

// An order without items answers false, the same as one received in full.
bool TOrdCompra::ordcompraNaoAtendidoCompletamente() const {
  return std::any_of(ItOrdCompra.begin(), ItOrdCompra.end(),
                     [](const auto& i) { return !i->recebido(); });
}

void TOrdCompra::VerificarSePodeAprovar() const {
  if (cdstordcompra != 1)
    throw core::ValidationError("Não pode aprovar a ordem de compra " + std::to_string(cdordcompra) +
                                " se status for diferente de \"Aberto\".");
}

namespace {

namespace db = platform::db;

// A record not yet tied to a company falls back to the one of the session.
std::int64_t empresaDe(std::int64_t cdempresa) { return cdempresa != 0 ? cdempresa : session().cdempresa(); }

// The stamped INSERT of a company record, in `tr`.
template <class R>
void inserir(db::Transaction& tr, R& r) {
  r.Insert(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}

}  // namespace

// Items that already have a code keep it. Each item's cdordcompra must be set beforehand, as
// TOrdCompra::Inserir and salvar do. The new codes are assigned in memory and stay on the items
// even if the transaction is later undone.
void TItOrdCompraList::Inserir(db::Transaction& tr) {
  for (auto& i : items) {
    if (i->cditordcompra == 0) i->cditordcompra = TGerar::GerarCodigo(tr, "itordcompra");
    inserir(tr, *i);
  }
}

Currency TItOrdCompraList::ValorOrdCompra(std::int32_t cdordproducao, const std::string& bosemipi) {
  TItOrdCompraList l;
  l.LerSql("select * from itordcompra where cdempresa=:e and cdordproducao=:p",
           {{"e", session().cdempresa()}, {"p", cdordproducao}});
  Currency v = l.vlbruto();
  // vlbruto includes the IPI, so taking the same sum off leaves the value without it.
  if (bosemipi == "S") v -= l.vlipi();
  return v;
}

namespace {

const char* const kItensSemAvaliacao =
    "select count(*) from itordcompra i where i.cdempresa=:e and i.cdordcompra=:o and not exists "
    "(select 1 from avaliacaoiqf a where a.cdempresa=i.cdempresa and a.cditordcompra=i.cditordcompra)";

}  // namespace

// Counts the items that lack a rating, so zero means that all are rated; an order without items
// also answers true. The query runs in the caller's transaction and therefore takes in ratings
// that transaction has written but not yet committed.
bool TItOrdCompraList::TodosItensAvaliados(db::Transaction& tr, std::int32_t cdordcompra) {
  const core::Value v = tr.scalar(kItensSemAvaliacao, {{"e", session().cdempresa()}, {"o", cdordcompra}});
  return core::isNull(v) || std::get<std::int64_t>(v) == 0;
}

// The same question for callers without a transaction; one that has just written ratings in an
// open transaction needs the other overload.
bool TItOrdCompraList::TodosItensAvaliados(std::int32_t cdordcompra) {
  return TGetSQL::getInt("select count(*) from itordcompra i where i.cdempresa=:e and i.cdordcompra=:o and not exists "
                         "(select 1 from avaliacaoiqf a where a.cdempresa=i.cdempresa and "
                         "a.cditordcompra=i.cditordcompra)",
                         {{"e", session().cdempresa()}, {"o", cdordcompra}}) == 0;
}

void TordcompraautpagtoList::Inserir(db::Transaction& tr) {
  for (auto& p : items) {
    if (p->cdordcompraautpagto == 0) p->cdordcompraautpagto = TGerar::GerarCodigo(tr, "ordcompraautpagto");
    inserir(tr, *p);
  }
}

// Relies on a final vltotal and on dtentrega, so it belongs after gravartotais; a later change to
// either leaves the instalments out of date until it runs again.
void TOrdCompra::gerarparcelas() {
  // Cleared before the early returns, so an order that lost its terms or its total does not keep
  // its former instalments.
  OrdCompraAutpagto.Clear();
  if (cdcondpagto == 0 || vltotal.isZero()) return;
  masterdata::TCondpagto condpagto;
  if (!condpagto.Select(empresaDe(cdempresa), cdcondpagto)) return;
  if (!condpagto.itcondpagto.Ler("cdcondpagto=" + std::to_string(cdcondpagto), "nudias")) return;
  masterdata::TRecParcela pedido;
  // The delivery date takes the place of the issue date in the request, so the due dates are
  // worked out from delivery and not from the day the order was issued.
  pedido.dtemissao = dtentrega;
  pedido.valor = vltotal;
  condpagto.GerarParcela(pedido);
  for (const auto& parcela : condpagto.parcela.items) {
    TOrdCompraAutpagto& p = *OrdCompraAutpagto.New();
    p.cdempresa = cdempresa;
    p.cdordcompra = cdordcompra;
    p.dtprorrogacao = parcela->dtvencimento;
    p.dtemissao = dtentrega;
    p.vlordcompraautpagto = parcela->valor;
    // Nothing has been paid yet, so the balance starts equal to the instalment.
    p.vlsaldo = parcela->valor;
  }
}

// The header goes in first and its code is copied to items and payables afterwards, so the
// children carry the code the header was inserted with. Any code they held from elsewhere, for
// example from a copied order, is replaced. Committing is left to the caller.
void TOrdCompra::Inserir(db::Transaction& tr) {
  inserir(tr, *this);
  for (auto& i : ItOrdCompra) i->cdordcompra = cdordcompra;
  ItOrdCompra.Inserir(tr);
  for (auto& p : OrdCompraAutpagto) p->cdordcompra = cdordcompra;
  OrdCompraAutpagto.Inserir(tr);
}

// Never returns false: a failure leaves as an exception before the commit is reached.
bool TOrdCompra::salvar() {
  db::Transaction tr(session().confire());
  inserir(tr, *this);
  for (auto& i : ItOrdCompra) i->cdordcompra = cdordcompra;
  ItOrdCompra.Inserir(tr);
  tr.commit();
  return true;
}

// Also never returns false, so a caller has to be ready for the exception. The approver codes
// decide, not the status, and either of the two is enough.
bool TOrdCompra::EstaAprovada() {
  if (tipo().boaprovacao != "S") return true;
  if (cdfuncionariofinanceiro != 0 || cdfuncionarioaprovacao != 0) return true;
  throw core::ValidationError("Ordem de compra não está aprovada pelo Gestor ou pelo Financeiro.");
}

// Only the unapproved order of a type with the watermark flag is settled here; the remaining cases
// go to EstaAprovada, which returns true or raises.
bool TOrdCompra::EstaAprovadaOuMarcaDagua() {
  if (tipo().boaprovacao == "S" && cdfuncionariofinanceiro == 0 && cdfuncionarioaprovacao == 0 &&
      tipo().boaprovacaomarcadagua == "S")
    return true;
  return EstaAprovada();
}

// Goes by the stored status, not by the approver codes that EstaAprovada reads. Because the order
// is loaded afresh, changes still in memory elsewhere have no effect on the answer.
void TOrdCompra::AprovadaParaCompra(std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!o.Select(session().cdempresa(), cdordcompra)) return;
  if (o.tipo().bogerarcompraaprovada == "S" && o.cdstordcompra != 5 && o.cdstordcompra != 3)
    throw core::ValidationError("Ordem de compra " + std::to_string(cdordcompra) + " não está aprovada.");
}

void TOrdCompra::AtualizarPedidoMaterialFornecedor(db::Transaction& tr) {
  // An order that did not come from a quotation has no supplier row to update.
  if (cdpedidomaterial == 0) return;
  tr.execute("update pedidomaterialfornecedor set cdordcompra=:o where cdempresa=:e and cdpedidomaterial=:p and "
             "cdfornecedor=:f",
             {{"o", cdordcompra}, {"e", empresaDe(cdempresa)}, {"p", cdpedidomaterial}, {"f", cdfornecedor}});
}

void TITordcompra::DeleteDireto(std::int32_t cditordcompra) {
  TITordcompra i;
  if (i.Select(session().cdempresa(), cditordcompra)) i.Delete();
}

// Both addresses are trimmed, so a contact e-mail made only of blanks counts as empty and the
// supplier's own is used. The result may still be empty when neither is filled in.
std::string TOrdCompra::ObterEmail() const {
  const std::int64_t e = empresaDe(cdempresa);
  std::string email;
  if (cditcontfornecedor != 0)
    email = core::trimBlanks(TGetSQL::getStr(
        "select email from itcontfornecedor where cdempresa=:e and cditcontfornecedor=:c",
        {{"e", e}, {"c", cditcontfornecedor}}));
  if (email.empty() && cdfornecedor != 0)
    email = core::trimBlanks(TGetSQL::getStr("select email from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                             {{"e", e}, {"f", cdfornecedor}}));
  return email;
}

// The number rises in memory before the write, so if Update raises, the object is already one
// ahead of its row.
void TOrdCompra::GerarNumeroRevisao() {
  ++nurevisao;
  Update();
}

// Works in two phases: it first adds up in memory what each product still has to receive, then
// replaces the stored figures. Only statuses 1 and 3 are read, so an order in any other status
// contributes nothing.
void TordcompraList::Ajustarqtordcompra(std::int64_t cdempresa) {
  core::Interaction& pessoa = session().interaction();
  TordcompraList ordens;
  ordens.LerSql("select * from ordcompra where cdempresa=:e and cdstordcompra in (1, 3) order by cdordcompra",
                {{"e", cdempresa}});
  std::map<std::int32_t, double> quantidades;
  {
    // The enclosing block ends this progress display before the second one starts.
    auto progresso = pessoa.startProgress("Gerando a quantidade de ordem de compra do produto", ordens.Count());
    for (auto& o : ordens) {
      progresso->step(0, "Gerando a quantidade de ordem de compra do produto");
      o->ItOrdCompra.Ler("cdempresa=" + std::to_string(cdempresa) + " and cdordcompra=" +
                         std::to_string(o->cdordcompra));
      // Items without a product have no stock figure to feed. For one product, an item of 10 with
      // 4 received and another of 5 fully received add up to 6.
      for (const auto& i : o->ItOrdCompra)
        if (i->cdproduto != 0) quantidades[i->cdproduto] += i->qtareceber();
    }
  }
  db::Transaction tr(session().confire());
  // Products no longer on any open order are absent from the map and would keep their old figure,
  // so all of the company's products are set to 0 first. Doing it in the same transaction means a
  // failure part way leaves the former quantities in place.
  tr.execute("update produto set qtordcompra=0 where cdempresa=:e", {{"e", cdempresa}});
  auto progresso = pessoa.startProgress("Adicionando a quantidade do item da ordem de compra",
                                        static_cast<int>(quantidades.size()));
  for (const auto& [cdproduto, qt] : quantidades) {
    progresso->step(0, "Adicionando a quantidade do item da ordem de compra");
    tr.execute("update produto set qtordcompra=:q where cdempresa=:e and cdproduto=:p",
               {{"q", qt}, {"e", cdempresa}, {"p", cdproduto}});
  }
  tr.commit();
}

// This record derives from TPersistentObject directly, so it declares cdempresa itself and lists
// it as part of a two-column key, unlike the other records described above.
const RecordMeta& Tordcomprarevisao::Meta() {
  static const RecordMeta meta = [] {
    using R = Tordcomprarevisao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdordcomprarevisao, "cdordcomprarevisao", Pk));
    c.push_back(col(&R::cdordcompra, "cdordcompra", FK | AObrigatorio));
    c.push_back(col(&R::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&R::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&R::dsrevisao, "dsrevisao", AObrigatorio));
    return RecordMeta("ordcomprarevisao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<Tordcomprarevisao>(); });
  }();
  return meta;
}

// A record type added to this module needs its own line here. Calling Meta() also builds each
// description at this point if nothing has asked for it earlier.
void registerPurchaseOrderRecords() {
  registerRecord(Tordcomprarevisao::Meta());
  registerRecord(TOrdCompra::Meta());
  registerRecord(TITordcompra::Meta());
  registerRecord(TOrdcompraAprovacao::Meta());
  registerRecord(TOrdCompraAutpagto::Meta());
  registerRecord(THstordcompra::Meta());
  registerRecord(TTpOrdCompra::Meta());
  registerRecord(TStOrdCompra::Meta());
  registerRecord(Tstitordcompra::Meta());
  registerRecord(TTpItordcompra::Meta());
}

}  // namespace orvane::purchasing

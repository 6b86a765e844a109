// The five average-cost rules over the running values of a product.
#include "stock/cost/recalculo/custo_medio.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock::regra {

namespace {
// At or below zero the value is 0 and the cost stays; above it the cost is the
// value over the quantity.
void media(SaldoCusto& s) {
  if (s.qtestoque <= 0)
    s.vlsaldovalor = {};
  else
    s.vlcustomedio = dividir(s.vlsaldovalor, s.qtestoque);
}
// The running value and cost written on the move item.
void noItem(ValorItemMovto& item, const SaldoCusto& s) {
  item.vlsaldovalor = s.vlsaldovalor;
  item.vlcustomedio = s.vlcustomedio;
}
}  // namespace

ValorItem compra(SaldoCusto& s, double n, core::Currency vlcustoreal) {
  s.qtestoque += n;
  s.vlsaldovalor += vlcustoreal;
  media(s);
  return {s.vlcustomedio, s.vlsaldovalor};
}

ValorItem notaEntrada(SaldoCusto& s, double n, core::Currency vlcustoreal, bool custoDaNota) {
  s.qtestoque += n;
  if (!custoDaNota && !s.vlcustomedio.isZero()) {
    s.vlsaldovalor += vezes(s.vlcustomedio, n);
    return {s.vlcustomedio, s.vlsaldovalor};
  }
  s.vlsaldovalor += vlcustoreal;
  // The stock was negative before the item: only the quantity left above zero
  // brings value. An item of quantity 0 there divides nothing; the stock stays
  // at or below zero and the value goes to 0 below.
  if (n > s.qtestoque && n != 0) s.vlsaldovalor = vezes(dividir(vlcustoreal, n), s.qtestoque);
  if (s.qtestoque <= 0) {
    s.vlcustomedio = {};
    s.vlsaldovalor = {};
  } else {
    s.vlcustomedio = dividir(s.vlsaldovalor, s.qtestoque);
  }
  return {s.vlcustomedio, s.vlsaldovalor};
}

ValorItem notaSaida(SaldoCusto& s, double n) {
  s.qtestoque -= n;
  s.vlsaldovalor -= vezes(s.vlcustomedio, n);
  if (s.qtestoque <= 0) {
    s.vlsaldovalor = {};
    s.vlcustomedio = {};
  }
  return {s.vlcustomedio, s.vlsaldovalor};
}

ValorItemMovto movtoEntrada(SaldoCusto& s, double n, core::Currency vlunitario, core::Currency vltotal, bool bovalor,
                            core::Currency& w) {
  w = vltotal;
  if (s.qtestoque < 0 && s.qtestoque + n > 0) w = vezes(vlunitario, s.qtestoque + n);
  s.qtestoque += n;
  ValorItemMovto item{true, vlunitario, vltotal, {}, {}};
  if (bovalor) {
    item.vlunitario = s.vlcustomedio;
    item.vltotal = vezes(s.vlcustomedio, n);
    s.vlsaldovalor += item.vltotal;
  } else {
    s.vlsaldovalor += w;
    media(s);
  }
  noItem(item, s);
  return item;
}

void movtoEntradaProducao(SaldoCusto& s, ValorItemMovto& item, double n, core::Currency w, core::Currency m) {
  item.vltotal = m;
  item.vlunitario = dividir(m, n);
  s.vlsaldovalor = s.vlsaldovalor - w + m;
  media(s);
  noItem(item, s);
}

ValorItemMovto movtoSaida(SaldoCusto& s, double n, core::Currency vltotal, bool bovalor) {
  ValorItemMovto item;
  if (bovalor) {
    item.atualizar = true;
    item.vlunitario = item.vlcustomedio = s.vlcustomedio;
    item.vltotal = vezes(s.vlcustomedio, n);
    s.vlsaldovalor -= item.vltotal;
    item.vlsaldovalor = s.vlsaldovalor;
  } else {
    s.vlsaldovalor -= vltotal;
  }
  s.qtestoque -= n;
  if (s.qtestoque <= 0) s.vlsaldovalor = {};
  return item;
}

}  // namespace orvane::stock::regra

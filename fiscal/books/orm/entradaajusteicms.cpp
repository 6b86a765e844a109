/*
 * Totals ICMS adjustments as credits or debits, and describes the tables of the codes and of the
 * purchase adjustments. An adjustment holds just a code; its kind is read from the
 * Tspedc197AjusteList that the caller passes to each total. That list must be filled first, for
 * instance through AdicionarSeNaoExistir, because a code it lacks counts as neither credit nor
 * debit and its value drops out without an error.
 */
#include "fiscal/books/orm/entradaajusteicms.h"

namespace orvane::fiscal {

using namespace persistence;

const RecordMeta& TSpedC197Ajuste::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSpedC197Ajuste::cdspedc197ajuste, "cdspedc197ajuste", Pk));
    c.push_back(col(&TSpedC197Ajuste::cdtpspedc197ajuste, "cdtpspedc197ajuste"));
    c.push_back(col(&TSpedC197Ajuste::nuspedc197ajuste, "nuspedc197ajuste"));
    c.push_back(col(&TSpedC197Ajuste::nmspedc197ajuste, "nmspedc197ajuste"));
    c.push_back(col(&TSpedC197Ajuste::boicmssubtrib, "boicmssubtrib"));
    c.push_back(col(&TSpedC197Ajuste::cdsped0460, "cdsped0460", FK));
    return RecordMeta("spedc197ajuste", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSpedC197Ajuste>(); });
  }();
  return meta;
}

const RecordMeta& TEntradaAjusteICMS::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEntradaAjusteICMS::cdentradaajusteicms, "cdentradaajusteicms", Pk));
    c.push_back(col(&TEntradaAjusteICMS::cdentrada, "cdentrada", FK | AObrigatorio));
    c.push_back(col(&TEntradaAjusteICMS::cdspedc197ajuste, "cdspedc197ajuste", FK | AObrigatorio));
    // Not AObrigatorio, unlike the purchase and the code: an adjustment is typed on the purchase
    // before a book takes it, and cdlp1a starts at 0.
    c.push_back(col(&TEntradaAjusteICMS::cdlp1a, "cdlp1a", FK));
    c.push_back(col(&TEntradaAjusteICMS::vlbaseicmsajuste, "vlbaseicmsajuste"));
    c.push_back(col(&TEntradaAjusteICMS::vlicmsajuste, "vlicmsajuste"));
    c.push_back(col(&TEntradaAjusteICMS::alicmsajuste, "alicmsajuste"));
    return RecordMeta("entradaajusteicms", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEntradaAjusteICMS>(); });
  }();
  return meta;
}

int Tspedc197AjusteList::indice(std::int32_t value) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdspedc197ajuste == value) return static_cast<int>(i);
  return -1;
}

// A result of -1 covers two outcomes: the record was read and appended at the end, or Select
// returned false and the list stays as it was. A caller that needs the position after an add has
// to ask indice again.
int Tspedc197AjusteList::AdicionarSeNaoExistir(std::int32_t value) {
  const int i = indice(value);
  if (i >= 0) return i;
  auto r = std::make_unique<TSpedC197Ajuste>();
  if (r->Select(std::int64_t{value})) items.push_back(std::move(r));
  return -1;
}

bool Tspedc197AjusteList::bocredito(std::int32_t c) const {
  const int i = indice(c);
  // An unknown code gives -1, so i >= 0 must be tested before items[i] is read.
  return i >= 0 && items[i]->cdtpspedc197ajuste == 1;
}

bool Tspedc197AjusteList::bodebito(std::int32_t c) const {
  const int i = indice(c);
  return i >= 0 && items[i]->cdtpspedc197ajuste == 2;
}

bool Tspedc197AjusteList::boicmssubtrib(std::int32_t c) const {
  const int i = indice(c);
  return i >= 0 && items[i]->boicmssubtrib == "S";
}

// With code 5 of kind 1 and code 6 of kind 2, rows of 10.00 and 4.00 give 10.00 here and 4.00 in
// vlicmsajusteDebito.
core::Currency TEntradaAjusteICMSList::vlicmsajusteCredito(const Tspedc197AjusteList& codigos) const {
  core::Currency v;
  for (const auto& r : items)
    if (r->cdspedc197ajuste != 0 && codigos.bocredito(r->cdspedc197ajuste)) v += r->vlicmsajuste;
  return v;
}

core::Currency TEntradaAjusteICMSList::vlicmsajusteDebito(const Tspedc197AjusteList& codigos) const {
  core::Currency v;
  for (const auto& r : items)
    if (r->cdspedc197ajuste != 0 && codigos.bodebito(r->cdspedc197ajuste)) v += r->vlicmsajuste;
  return v;
}

core::Currency TItemAjusteICMSList::vlicmsajusteCredito(const Tspedc197AjusteList& codigos) const {
  core::Currency v;
  for (const auto& r : items)
    if (codigos.bocredito(r.cdspedc197ajuste)) v += r.vlicmsajuste;
  return v;
}

// Take two debits, 30.00 whose code has boicmssubtrib "S" and 20.00 whose code has not: semicmsst
// true gives 20.00, false gives 50.00, and vlicmsajusteDebitost gives the other 30.00. Adding
// vlicmsajusteDebitost to the false form would count the 30.00 twice.
core::Currency TItemAjusteICMSList::vlicmsajusteDebito(const Tspedc197AjusteList& codigos, bool semicmsst) const {
  core::Currency v;
  for (const auto& r : items)
    if (codigos.bodebito(r.cdspedc197ajuste) && !(semicmsst && codigos.boicmssubtrib(r.cdspedc197ajuste)))
      v += r.vlicmsajuste;
  return v;
}

core::Currency TItemAjusteICMSList::vlicmsajusteDebitost(const Tspedc197AjusteList& codigos) const {
  core::Currency v;
  for (const auto& r : items)
    if (codigos.bodebito(r.cdspedc197ajuste) && codigos.boicmssubtrib(r.cdspedc197ajuste)) v += r.vlicmsajuste;
  return v;
}

}  // namespace orvane::fiscal

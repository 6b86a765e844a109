/*
 * Maps the price-list records to their tables and answers questions about a loaded list: which
 * price, which discount, which limits and which payment terms. The lookups work on the rows
 * already in memory and run no query. Price and automatic discount share one choice of line, so
 * both come from the same row for the same product and quantity. The limit checks instead go
 * through the product's lines without looking at the quantity.
 */
#include "sales/pricelists/orm/listapreco.h"

namespace orvane::sales {

using namespace persistence;

// The description is built on the first call and shared afterwards, since the static is
// initialised once. A new persistent field needs its line here as well as in the class, because
// columns are listed by hand. The last argument is the factory for an empty record of this type.
const RecordMeta& TItListapreco::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItListapreco::cditlistapreco, "cditlistapreco", Pk));
    c.push_back(col(&TItListapreco::cdlistapreco, "cdlistapreco", FK | AObrigatorio));
    c.push_back(col(&TItListapreco::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TItListapreco::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&TItListapreco::vlvenda, "vlvenda", AObrigatorio));
    c.push_back(col(&TItListapreco::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TItListapreco::prdescontoautomatico, "prdescontoautomatico"));
    c.push_back(col(&TItListapreco::vlpromocional, "vlpromocional"));
    c.push_back(col(&TItListapreco::dtiniciopromocao, "dtiniciopromocao"));
    c.push_back(col(&TItListapreco::dtfimpromocao, "dtfimpromocao"));
    c.push_back(col(&TItListapreco::dtlancamentoate, "dtlancamentoate"));
    c.push_back(col(&TItListapreco::vlipi, "vlipi"));
    c.push_back(col(&TItListapreco::vlprecotravado, "vlprecotravado"));
    c.push_back(col(&TItListapreco::pracrescimo, "pracrescimo"));
    c.push_back(col(&TItListapreco::qtembalagem, "qtembalagem"));
    c.push_back(col(&TItListapreco::qtiteminicial, "qtiteminicial"));
    c.push_back(col(&TItListapreco::qtitemfinal, "qtitemfinal"));
    c.push_back(col(&TItListapreco::bovendafracionada, "bovendafracionada"));
    return RecordMeta("itlistapreco", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItListapreco>(); });
  }();
  return meta;
}

const RecordMeta& TStListaPreco::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStListaPreco::cdstlistapreco, "cdstlistapreco", Pk));
    c.push_back(col(&TStListaPreco::nmstlistapreco, "nmstlistapreco"));
    c.push_back(col(&TStListaPreco::bonovo, "bonovo"));
    c.push_back(col(&TStListaPreco::boalterar, "boalterar"));
    c.push_back(col(&TStListaPreco::boexcluir, "boexcluir"));
    return RecordMeta("stlistapreco", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TStListaPreco>(); });
  }();
  return meta;
}

// The itlistapreco member has no column here: the lines live in their own table and must be loaded
// separately, as Copiar does.
const RecordMeta& TListaPreco::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TListaPreco::cdlistapreco, "cdlistapreco", Pk));
    c.push_back(col(&TListaPreco::cdstlistapreco, "cdstlistapreco", FK | AObrigatorio));
    c.push_back(col(&TListaPreco::nmlistapreco, "nmlistapreco", AObrigatorio));
    c.push_back(col(&TListaPreco::vlminimo, "vlminimo"));
    c.push_back(col(&TListaPreco::bofreteembutido, "bofreteembutido"));
    c.push_back(col(&TListaPreco::boprecocomimpostos, "boprecocomimpostos"));
    c.push_back(col(&TListaPreco::dscondpagto, "dscondpagto"));
    c.push_back(col(&TListaPreco::bolimpardescontoautomatico, "bolimpardescontoautomatico"));
    return RecordMeta("listapreco", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TListaPreco>(); });
  }();
  return meta;
}

const RecordMeta& TListaPrecoCondpagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TListaPrecoCondpagto::cdlistaprecocondpagto, "cdlistaprecocondpagto", Pk));
    c.push_back(col(&TListaPrecoCondpagto::cdlistapreco, "cdlistapreco", FK | AObrigatorio));
    c.push_back(col(&TListaPrecoCondpagto::cdcondpagto, "cdcondpagto", FK | AObrigatorio));
    return RecordMeta("listaprecocondpagto", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TListaPrecoCondpagto>(); });
  }();
  return meta;
}

// List order decides when bands overlap, because the first match wins. With bands 1 to 10 and 10
// to 20, a quantity of 10 gets whichever line was loaded first. A line without a band placed first
// hides the later lines of its product. The pointer belongs to the list and is valid only while
// that row stays in it.
const TItListapreco* TitlistaprecoList::linha(std::int32_t cdproduto, double qtitem) const {
  for (const auto& l : items)
    if (l->cdproduto == cdproduto && l->contem(qtitem)) return l.get();
  return nullptr;
}

core::Currency TitlistaprecoList::vlvendaEvlpromocional(std::int32_t cdproduto, core::Date data, double qtitem) const {
  const TItListapreco* l = linha(cdproduto, qtitem);
  if (!l) return {};
  // Both dates must be filled for a promotion to count; a period with an open end falls back to
  // vlvenda. From the 1st to the 10th, a document of the 10th still gets vlpromocional and one of
  // the 11th does not.
  bool promocao = !l->dtiniciopromocao.isEmpty() && !l->dtfimpromocao.isEmpty() && l->dtiniciopromocao <= data &&
                  data <= l->dtfimpromocao;
  return promocao ? l->vlpromocional : l->vlvenda;
}

// The promotion's period governs the price only: the automatic rate applies on any date.
double TitlistaprecoList::prdescontoAutomatico(std::int32_t cdproduto, core::Date, double qtitem) const {
  const TItListapreco* l = linha(cdproduto, qtitem);
  return l ? l->prdescontoautomatico : 0;
}

// Returns the limit that was exceeded, not a yes or no. With a limit of 10, a rate of 12 gives 10,
// while a rate of exactly 10 gives 0 and passes. A limit of 0 restricts nothing.
double TitlistaprecoList::CheckDescontoMaximo(std::int32_t cdproduto, double prdesconto) const {
  for (const auto& l : items)
    if (l->cdproduto == cdproduto && l->prdescontomaximo > 0 && l->prdescontomaximo < prdesconto)
      return l->prdescontomaximo;
  return 0;
}

// Works like the discount check: with pracrescimo at 5 in the line, a requested 8 returns 5 and a
// requested 5 returns 0.
double TitlistaprecoList::CheckAcrescimoMaximo(std::int32_t cdproduto, double pracrescimo) const {
  for (const auto& l : items)
    if (l->cdproduto == cdproduto && l->pracrescimo > 0 && l->pracrescimo < pracrescimo) return l->pracrescimo;
  return 0;
}

// Codes 3, 7 and 12 give "3,7,12". Testing the text for emptiness is enough to place the commas,
// since a converted number is never empty. Without rows the result is an empty string.
std::string TlistaprecocondpagtoList::dscondpagto() const {
  std::string s;
  for (const auto& r : items) {
    if (!s.empty()) s += ",";
    s += std::to_string(r->cdcondpagto);
  }
  return s;
}

bool TlistaprecocondpagtoList::Existecondpagto(std::int32_t cdcondpagto) const {
  return items.empty() || indiceDe(&TListaPrecoCondpagto::cdcondpagto, cdcondpagto) >= 0;
}

}  // namespace orvane::sales

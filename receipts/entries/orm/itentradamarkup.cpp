/*
 * Describes the markup record to the persistence layer and works out its figures in place.
 * calcularmarkup runs CalcularCusto first, then either derives the sale price from the fresh
 * vlcusto or turns a typed price back into prlucro, and splits the price into tax, expenses and
 * profit. The inputs and boprecovendadigitado must be set before the call, and a refusal leaves as
 * core::ValidationError.
 */
#include "receipts/entries/orm/itentradamarkup.h"

#include "core/errors.h"
#include "persistence/orm/persistentobject.h"
#include "receipts/entries/orm/arredondamento.h"

namespace orvane::receipts {

using namespace persistence;
using core::Currency;

const RecordMeta& TItEntradaMarkup::Meta() {
  // Built on the first call and shared from then on. Each column ties a member to its name in the
  // table, so a new persistent field needs its own line here.
  static const RecordMeta m = [] {
    using R = TItEntradaMarkup;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditentradamarkup, "cditentradamarkup", Pk));
    c.push_back(col(&R::cditentrada, "cditentrada", FK | AObrigatorio));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::prreajuste, "prreajuste"));
    c.push_back(col(&R::vlipiitem, "vlipiitem"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::vlfreteitem, "vlfreteitem"));
    c.push_back(col(&R::prfreteitem, "prfreteitem"));
    c.push_back(col(&R::vloutdespesaitem, "vloutdespesaitem"));
    c.push_back(col(&R::vlicmssubtribitem, "vlicmssubtribitem"));
    c.push_back(col(&R::vlicmsdifaliquotaitem, "vlicmsdifaliquotaitem"));
    c.push_back(col(&R::vldescontoitem, "vldescontoitem"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::prfrete, "prfrete"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::pricmssubtrib, "pricmssubtrib"));
    c.push_back(col(&R::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&R::pricmsdifaliquota, "pricmsdifaliquota"));
    c.push_back(col(&R::vlicmsdifaliquota, "vlicmsdifaliquota"));
    c.push_back(col(&R::vlcustoextra, "vlcustoextra"));
    c.push_back(col(&R::vlcusto, "vlcusto"));
    c.push_back(col(&R::alsimples, "alsimples"));
    c.push_back(col(&R::vlsimples, "vlsimples"));
    c.push_back(col(&R::vlimposto, "vlimposto"));
    c.push_back(col(&R::prdespesaadministrativa, "prdespesaadministrativa"));
    c.push_back(col(&R::vldespesaadministrativa, "vldespesaadministrativa"));
    c.push_back(col(&R::prdespesafrete, "prdespesafrete"));
    c.push_back(col(&R::vldespesafrete, "vldespesafrete"));
    c.push_back(col(&R::prdespesacomercial, "prdespesacomercial"));
    c.push_back(col(&R::vldespesacomercial, "vldespesacomercial"));
    c.push_back(col(&R::prdespesaembalagem, "prdespesaembalagem"));
    c.push_back(col(&R::vldespesaembalagem, "vldespesaembalagem"));
    c.push_back(col(&R::prdespesaseguro, "prdespesaseguro"));
    c.push_back(col(&R::vldespesaseguro, "vldespesaseguro"));
    c.push_back(col(&R::vldespesa, "vldespesa"));
    c.push_back(col(&R::prlucro, "prlucro"));
    c.push_back(col(&R::vllucro, "vllucro"));
    c.push_back(col(&R::vlprecovenda, "vlprecovenda"));
    c.push_back(col(&R::vlprecoanterior, "vlprecoanterior"));
    c.push_back(col(&R::vlvendaliquida, "vlvendaliquida"));
    c.push_back(col(&R::vllucrobruto, "vllucrobruto"));
    return RecordMeta("itentradamarkup", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItEntradaMarkup>(); });
  }();
  return m;
}

namespace {
// The share is taken in double and rounded once, at the end: a base of 200 at 7.5 gives 15.
Currency por(Currency base, double percentual) { return arredondarTerceira(base.toDouble() * percentual / 100); }
}  // namespace

void TItEntradaMarkup::CalcularCusto() {
  // The percentages below apply to this base, not to the running total: vlunitario 100 with
  // prreajuste 10 gives 110, and prfrete 5 then gives 5.50. vlunitario itself stays unchanged, so
  // repeating the call does not adjust twice. A prreajuste of zero or less is ignored.
  Currency base = vlunitario;
  if (prreajuste > 0) base = moeda(vlunitario.toDouble() + vlunitario.toDouble() * prreajuste / 100);
  vlfrete = por(base, prfrete);
  vlicmssubtrib = por(base, pricmssubtrib);
  vlicmsdifaliquota = por(base, pricmsdifaliquota);
  vlcustoextra = vlicmssubtrib + vlfrete + vlicmsdifaliquota;
  vlcusto = base + vlcustoextra + vlipiitem + vlfreteitem + vlicmssubtribitem + vloutdespesaitem +
            vlicmsdifaliquotaitem - vldescontoitem;
}

void TItEntradaMarkup::calcularmarkup() {
  CalcularCusto();
  const double despesas =
      prdespesaadministrativa + prdespesafrete + prdespesacomercial + prdespesaembalagem + prdespesaseguro;
  // With a typed price the profit is the remainder: cost 60, price 100, alsimples 6 and expenses
  // 14 give prlucro 20. A price under the cost gives a negative profit and is accepted. The zero
  // check comes first because the price is the divisor.
  if (boprecovendadigitado) {
    if (vlprecovenda <= Currency{})
      throw core::ValidationError("Preço de venda deve ser maior do que zero.", "vlprecovenda");
    prlucro = 100 - vlcusto.toDouble() / vlprecovenda.toDouble() * 100 - alsimples - despesas;
  }
  const double p = alsimples + prlucro + despesas;
  // The price is the cost over what the percentages leave of it: they must leave
  // something. A typed price is no share of the cost, so only percentages past 100 are
  // refused there (an item of no cost sold at a typed price is all margin).
  if (boprecovendadigitado ? p > 100 + 1e-9 : p >= 100 - 1e-9)
    throw core::ValidationError(
        "Porcentagem do markup não pode ser maior do que 100.\rFavor revisar as porcentagens do item do orçamento.");
  // For the same figures without a typed price, p is 40 and 60 * 100 / (100 - 40) gives 100 again.
  const double preco = boprecovendadigitado ? vlprecovenda.toDouble() : vlcusto.toDouble() * 100 / (100 - p);
  vlsimples = moeda(alsimples * preco / 100);
  vlimposto = vlsimples;
  // The tax above uses the unrounded price and the expenses below the rounded one, so the place of
  // this assignment matters.
  vlprecovenda = arredondarPar(preco);
  vlvendaliquida = vlprecovenda - vlimposto;
  vllucrobruto = vlprecovenda - vlcusto;
  vldespesaadministrativa = moeda(vlprecovenda.toDouble() * prdespesaadministrativa / 100);
  vldespesafrete = moeda(vlprecovenda.toDouble() * prdespesafrete / 100);
  vldespesacomercial = moeda(vlprecovenda.toDouble() * prdespesacomercial / 100);
  vldespesaembalagem = moeda(vlprecovenda.toDouble() * prdespesaembalagem / 100);
  vldespesaseguro = moeda(vlprecovenda.toDouble() * prdespesaseguro / 100);
  vldespesa = vldespesaadministrativa + vldespesafrete + vldespesacomercial + vldespesaembalagem + vldespesaseguro;
  // Profit is what is left, 100 - 60 - 14 - 6 = 20, so it takes up the rounding of the other
  // parts.
  vllucro = vllucrobruto - vldespesa - vlimposto;
  // Reached only on success: after a refusal the price still counts as typed.
  boprecovendadigitado = false;
}

void registerReceiptMarkupRecords() { registerRecord(TItEntradaMarkup::Meta()); }

}  // namespace orvane::receipts

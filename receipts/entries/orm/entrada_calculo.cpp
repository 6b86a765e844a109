// The recalculation of a goods receipt: header totals from the items and the
// header amounts spread over the items.
#include <functional>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "session/reference/orm/cfop.h"
#include "receipts/entries/orm/arredondamento.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using core::Currency;

namespace {

using Shares = std::vector<Currency>;

// Throws and never returns, so the weight functions can call it just before a division without
// handling a result.
[[noreturn]] void recusarDivisor(const std::string& nome, const std::string& divisor) {
  throw core::ValidationError("Não é possível ratear o valor de " + nome + " entre os produtos: " + divisor +
                              " é zero.");
}

// The running remainder stops as soon as nothing positive is left, so a negative amount would
// silently give every item 0. It is refused instead.
void recusarNegativo(Currency h, const std::string& nome) {
  if (h < Currency())
    throw core::ValidationError("Não é possível ratear um valor negativo de " + nome + " entre os produtos.");
}

// The weight of an item in a running-remainder spread: none gives the item 0
// and leaves the remainder as it was. The last item's weight is asked only to
// know whether it takes part; it takes what remains.
using Peso = std::function<std::optional<double>(const TITentrada&, bool ultimo)>;

// Running remainder: every item but the last takes R(weight × H) of what
// remains, never more than remains; the last item that takes part takes the
// rest, so that the shares add up to H even when items after it take no part
// (an ICMS ST spread whose last item has no ST CFOP). The shares are only
// computed here; the caller assigns them once all came out.
Shares ratearRestante(Currency h, const TItEntradaList& itens, const Peso& peso, const std::string& boarredondar) {
  // Every share starts at zero; items that are skipped, or that come after the remainder runs out,
  // simply keep it.
  Shares v(itens.items.size());
  if (h.isZero()) return v;
  // Ends one past the last item that takes part. With items A, B and C where C has no weight, fim
  // is 2 and B takes the rest. If no item takes part, fim is 0 and the amount stays unspread.
  std::size_t fim = itens.items.size();
  while (fim > 0 && !peso(*itens.items[fim - 1], true)) --fim;
  Currency resta = h;
  for (std::size_t i = 0; i < fim; ++i) {
    const bool ultimo = i + 1 == fim;
    if (resta <= Currency()) break;  // nothing left: this item and every later one get 0
    const std::optional<double> p = peso(*itens.items[i], ultimo);
    if (!p) continue;
    // Taking the rest instead of a rounded share absorbs the rounding differences. If 10.00 over
    // three equal weights rounds to 3.33 twice, the last item gets 3.34.
    if (ultimo) {
      v[i] = resta;
      break;
    }
    Currency valor = arredondar(*p * h.toDouble(), boarredondar);
    // Rounding up can ask for more than is left; the cap keeps the remainder from going below
    // zero.
    if (resta - valor < Currency()) valor = resta;
    resta -= valor;
    v[i] = valor;
  }
  return v;
}

// Expects exactly one share per item, in item order, and does not check it. The column is a member
// pointer, so one loop serves every spread field.
void distribuir(TItEntradaList& itens, Currency TITentrada::*coluna, const Shares& v) {
  for (std::size_t i = 0; i < itens.items.size(); ++i) (*itens.items[i]).*coluna = v[i];
}

void zerar(TItEntradaList& itens, Currency TITentrada::*coluna) { distribuir(itens, coluna, Shares(itens.items.size())); }

// Proportional by the items' totals over the goods and services, to the cent,
// the last item corrected so that the shares add up to H. Empty when there is
// nothing to spread it over. `antes` receives the shares before the correction.
Shares ratearProporcional(Currency h, const TItEntradaList& itens, Currency soma, const std::string& nome,
                          Shares* antes = nullptr) {
  Shares v(itens.items.size());
  // A zero amount returns before the divisor is tested, so a document without goods value passes
  // as long as there is nothing to spread.
  if (h.isZero() || v.empty()) return v;
  if (soma.isZero()) recusarDivisor(nome, "o valor dos produtos e serviços");
  Currency total;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Each share is rounded by itself and summed for the correction below. For 10.00 over three
    // equal items that is 3.33 each, 9.99 in total.
    v[i] = arredondarPar(itens.items[i]->vltotal.toDouble() / soma.toDouble() * h.toDouble());
    total += v[i];
  }
  if (antes) *antes = v;
  // The last item gets the difference, here 0.01, and ends at 3.34. The correction also works
  // downwards: 0.02 over three equal items rounds to 0.01 each, and the last falls to 0.00.
  v.back() += h - total;
  return v;
}

}  // namespace

// ---------------------------------------------------------------- totals

Currency TEntrada::CalcularRetencao() const {
  // COFINS and PIS count only when their withholding flag is on, the same flags that decide in
  // CalcularCofinsret and CalcularPISRET whether the items get a share.
  Currency r = vliss + vlinss + vlirrf + vlcontribsocial;
  if (ligado(boretencaocofins)) r += vlcofinsret;
  if (ligado(boretencaopis)) r += vlpisret;
  return r;
}

// ICMS ST is added unless boicmssubtribntotal is on. Goods of 100, IPI of 10, a discount of 5 and
// ICMS ST of 8 make 113, or 105 with the flag on. It reads the header amounts as they stand, so
// they must be settled first.
Currency TEntrada::CalcularVlTotal() const {
  Currency t = vlproduto + vlservico + vfcpst + vlfrete + vlipi - vldesconto + vlseguro + vloutdespesa;
  if (!ligado(boicmssubtribntotal)) t += vlicmssubtrib;
  // The ICMS the document desonerates and deducts from its lines.
  for (const auto& it : itentrada) t -= it->vlicmsdesonDeduzido();
  return t;
}

// Starts from the items' net value, not from vltotal, and takes off the withheld taxes.
Currency TEntrada::CalcularVlliquido() const { return itentrada.VlLiquido() - vlretencao; }

// Supplies the divisor for RatearFrete, so it has to run before it. Types with boretencaoiss keep
// both weights at 0.
void TEntrada::Calcularpeso() {
  psbruto = psliquido = 0;
  if (ligado(tpentrada.boretencaoiss)) return;
  for (const auto& it : itentrada) {
    psbruto += it->psbruto;
    psliquido += it->psliquido;
  }
}

// Runs the whole recalculation, and the order of the steps matters: later steps read header sums
// and item shares left by earlier ones. The flags of tpentrada are read without loading it, so the
// type must be loaded before the call.
TEntrada& TEntrada::Calcular() {
  boretorno = itentrada.boretorno();
  itentrada.AjustarCFOP15561407STICMS90();
  // The items' total goes whole into one of the two fields, by the type's flag, and the other
  // stays 0. Their sum is therefore always the items' total, which the spreads by value use as
  // divisor.
  vlproduto = vlservico = Currency();
  (ligado(tpentrada.boretencaoiss) ? vlservico : vlproduto) = itentrada.vltotal();
  // Needed this early because RatearRetencao spreads it and CalcularVlliquido subtracts it at the
  // end.
  vlretencao = CalcularRetencao();
  Calcularpeso();
  // The item flag decides which side is the source. When it is on, the header becomes the sum of
  // the items; when it is off, the header amount is spread over them. Insurance, discount and the
  // ICMS adjustment below work the same way.
  if (ligado(booutdespesaitem))
    vloutdespesa = itentrada.vloutdespesa();
  else
    RatearOutDespesa();
  if (ligado(boseguroitem))
    vlseguro = itentrada.vlseguro();
  else
    RatearSeguro();
  RatearFrete();
  // Has to come before the total is taken, since it sets vlipi and vfcpst, and both are part of
  // CalcularVlTotal.
  CalcularIPI();
  RatearRetencao();
  if (ligado(bodescontoitem))
    vldesconto = itentrada.vldesconto();
  else
    RatearDesconto();
  if (ligado(boicmsajusteitem)) {
    vlicmsajuste = itentrada.Soma(&TITentrada::vlicmsajuste);
    vlbaseicmsajuste = itentrada.Soma(&TITentrada::vlbaseicmsajuste);
  } else {
    RatearICMSAjuste();
  }
  // The withheld taxes go by the document total as this calculation makes it
  // (every part of it is settled by now), not by the total stored before.
  const Currency total = CalcularVlTotal();
  CalcularContribSocial(total);
  CalcularIRRF(total);
  CalcularISS(total);
  CalcularIBSCBSItens();
  CalcularInss(total);
  CalcularPISRET(total);
  CalcularCofinsret(total);
  RatearICMSSubTrib();
  CalcularICMS_();
  CalcularPIs();
  CalcularCOFINS();
  CalcularVlContabil();
  CalcularCustoRealItens();
  // These header sums rest on what CalcularIBSCBSItens wrote to the items, so they must stay after
  // it.
  vbcibscbs = itentrada.Soma(&TITentrada::vbcibscbs);
  vcbs = itentrada.Soma(&TITentrada::vcbs);
  vibsuf = itentrada.Soma(&TITentrada::vibsuf);
  vibsmun = itentrada.Soma(&TITentrada::vibsmun);
  // This is the amount that GerarAutpagto later splits into payables.
  vlliquido = CalcularVlliquido();
  vltotal = CalcularVlTotal();
  return *this;
}

// ---------------------------------------------------------------- item passes

void TEntrada::CalcularIPI() {
  // The items are calculated first and the header is rebuilt from them, so values set directly on
  // the header are overwritten. The ICMS, PIS and COFINS passes follow the same pattern.
  for (auto& it : itentrada) it->CalcularImpostoIpiItem(tpentrada.boipi, boarredondar);
  vlipi = itentrada.Vlipi();
  vlbaseipi = itentrada.Vlbaseipi();
  vfcpst = itentrada.vfcpst();
}

void TEntrada::CalcularICMS_() {
  // Read once, so that every item is calculated with the same internal rate.
  const double interna = listasCompra().alicmsInterna();
  for (auto& it : itentrada) it->CalcularImpostoIcmsItem_(tpentrada.boicms, boipibcicms, interna, boarredondar);
  vlbaseicms = itentrada.Soma(&TITentrada::vlbaseicms);
  vlicms = itentrada.Soma(&TITentrada::vlicms);
}

void TEntrada::CalcularPIs() {
  for (auto& it : itentrada) it->CalcularPis(boarredondar, tpentrada.bopis);
  vlbasepis = itentrada.Soma(&TITentrada::vlbasepis);
  vlpis = itentrada.Soma(&TITentrada::vlpis);
}

void TEntrada::CalcularCOFINS() {
  for (auto& it : itentrada) it->CalcularCofins(boarredondar, tpentrada.bocofins);
  vlbasecofins = itentrada.Soma(&TITentrada::vlbasecofins);
  vlcofins = itentrada.Soma(&TITentrada::vlcofins);
}

void TEntrada::CalcularVlContabil() {
  // Hands the items the same ICMS ST flag that CalcularVlTotal uses for the header.
  for (auto& it : itentrada) it->vlcontabil = it->CalcularVlContabil(ligado(boicmssubtribntotal));
}

void TEntrada::CalcularCustoRealItens() {
  for (auto& it : itentrada) it->vlcustoreal = it->CalcularVlCustoReal();
}

void TEntrada::CalcularIBSCBSItens() {
  for (auto& it : itentrada) it->calcularIBSCBS();
}

// ---------------------------------------------------------------- spreads

void TEntrada::RatearFrete() {
  // With freight kept per item, neither the items nor the header amount are changed here.
  if (ligado(bofreteitem)) return;
  // Old shares are cleared when the type has no freight or the amount is zero, so none survive
  // from an earlier calculation.
  if (!ligado(tpentrada.bofrete) || vlfrete.isZero()) {
    zerar(itentrada, &TITentrada::vlfrete);
    return;
  }
  recusarNegativo(vlfrete, "frete");
  const Shares v = ratearRestante(
      vlfrete, itentrada,
      [this](const TITentrada& it, bool ultimo) -> std::optional<double> {
        // The last item takes the rest and its weight is never used, so it may lack one; a receipt
        // with a single item needs no gross weight at all.
        if (ultimo) return 0.0;
        if (it.psbruto == 0)
          throw core::ValidationError(
              "Para ratear o frete entre os produtos o sistema precisa que o pesso bruto esteja preenchido.\r"
              "Preencha o peso bruto para continuar.");
        // The item can have a weight while the total is still 0, because Calcularpeso leaves
        // psbruto at 0 for types with boretencaoiss.
        if (psbruto == 0) recusarDivisor("frete", "o peso bruto da compra");
        return it.psbruto / psbruto;
      },
      boarredondar);
  for (std::size_t i = 0; i < v.size(); ++i) {
    TITentrada& it = *itentrada.items[i];
    // Must compare before the new share is stored. The percentage is renewed only where the share
    // changes: 50 out of a freight of 200 gives 25. The division cannot meet zero, as a zero
    // freight has returned above.
    if (it.vlfrete != v[i]) it.prfrete = v[i].toDouble() / vlfrete.toDouble() * 100;
    it.vlfrete = v[i];
  }
}

namespace {

// Insurance and the withheld total: by quantity times price over the goods and
// services; an item before the last without quantity and price takes none.
Shares ratearPorValor(Currency h, const TItEntradaList& itens, Currency soma, const std::string& boarredondar) {
  // Without a positive goods value there is no basis for a spread, so every item gets 0 and no
  // error is raised, unlike in ratearProporcional.
  if (h > Currency() && soma <= Currency()) return Shares(itens.items.size());
  return ratearRestante(
      h, itens,
      [soma](const TITentrada& it, bool ultimo) -> std::optional<double> {
        // The last item is exempt from this test, so it always takes part and the remainder always
        // has a taker.
        if (!ultimo && it.qtitem == 0 && it.vlunitario == 0) return std::nullopt;
        if (soma.isZero()) return 0.0;
        // An item of 2 units at 10.00 in goods of 50.00 weighs 0.4 and takes 12.00 of an amount of
        // 30.00.
        return it.qtitem * it.vlunitario / soma.toDouble();
      },
      boarredondar);
}

}  // namespace

void TEntrada::RatearSeguro() {
  recusarNegativo(vlseguro, "seguro");
  distribuir(itentrada, &TITentrada::vlseguro, ratearPorValor(vlseguro, itentrada, vlproduto + vlservico, boarredondar));
}

// Spreads the withheld taxes as one sum over the goods value. The single taxes are spread
// separately, by the document total, so their item shares need not add up to this column item by
// item.
void TEntrada::RatearRetencao() {
  if (vlretencao.isZero()) {
    zerar(itentrada, &TITentrada::vlretencao);
    return;
  }
  recusarNegativo(vlretencao, "retenção");
  distribuir(itentrada, &TITentrada::vlretencao,
           ratearPorValor(vlretencao, itentrada, vlproduto + vlservico, boarredondar));
}

namespace {

// A withheld tax by the items' totals over the document total.
void ratearRetido(TEntrada& e, Currency h, bool aplica, Currency TITentrada::*coluna, const std::string& nome,
                  Currency total) {
  // A tax that does not apply is cleared from the items even if the header still holds an amount
  // for it.
  if (!aplica || h.isZero()) {
    zerar(e.itentrada, coluna);
    return;
  }
  recusarNegativo(h, nome);
  distribuir(e.itentrada, coluna,
           ratearRestante(
               h, e.itentrada,
               [total](const TITentrada& it, bool) -> std::optional<double> {
                 // The document total can differ from the sum of the items, for instance by
                 // freight or IPI, and the last item absorbs that difference. Items of 60 and 40,
                 // a document total of 110 and a tax of 11 give 6 to the first and 5 to the last.
                 // With a total of zero, the last item takes everything.
                 return total.isZero() ? 0.0 : it.vltotal.toDouble() / total.toDouble();
               },
               e.boarredondar));
}

}  // namespace

// Applies whenever the header holds an amount; the IRRF, ISS and INSS versions do the same,
// matching the taxes that CalcularRetencao always counts. The total comes in as a parameter
// because vltotal is only renewed at the end of Calcular.
void TEntrada::CalcularContribSocial(Currency avltotal) {
  ratearRetido(*this, vlcontribsocial, true, &TITentrada::vlcontribsocial, "contribuição social", avltotal);
}
void TEntrada::CalcularIRRF(Currency avltotal) {
  ratearRetido(*this, vlirrf, true, &TITentrada::vlirrf, "IRRF", avltotal);
}
void TEntrada::CalcularISS(Currency avltotal) {
  ratearRetido(*this, vliss, true, &TITentrada::vliss, "ISS", avltotal);
}
void TEntrada::CalcularInss(Currency avltotal) {
  ratearRetido(*this, vlinss, true, &TITentrada::vlinss, "INSS", avltotal);
}
void TEntrada::CalcularPISRET(Currency avltotal) {
  ratearRetido(*this, vlpisret, ligado(boretencaopis), &TITentrada::vlpisret, "PIS retido", avltotal);
}
void TEntrada::CalcularCofinsret(Currency avltotal) {
  ratearRetido(*this, vlcofinsret, ligado(boretencaocofins), &TITentrada::vlcofinsret, "COFINS retido", avltotal);
}

void TEntrada::RatearICMSSubTrib() {
  // ICMS ST kept per item is left exactly as it is, base included.
  if (ligado(boicmsstitem)) return;
  recusarNegativo(vlicmssubtrib, "ICMS ST");
  recusarNegativo(vlbaseicmssubtrib, "base do ICMS ST");
  const masterdata::TcfopList& cfop = listasCompra().Cfop();
  const Currency somaValor = itentrada.get_vl2403_1403();
  const double somaQt = itentrada.get_qt2403_1403();
  // Builds a weight function for each of the two amounts; they differ only in the name shown if a
  // divisor is zero.
  auto peso = [&](const std::string& nome) {
    return [&cfop, somaValor, somaQt, nome](const TITentrada& it, bool ultimo) -> std::optional<double> {
      // Must come before the test for the last item: this is how ratearRestante finds the last
      // item that takes part and gives it the rest.
      if (!cfop.boicmssubtrib_Ou_boaceitaicmssubtrib(it.cdcfop)) return std::nullopt;
      if (ultimo) return 0.0;
      // An item without a unit price would weigh nothing by value, so it is weighed by its share
      // of the quantity instead.
      if (it.vlunitario == 0) {
        if (somaQt == 0) recusarDivisor(nome, "a quantidade dos produtos com CFOP de substituição tributária");
        return it.qtitem / somaQt;
      }
      if (somaValor.isZero()) recusarDivisor(nome, "o valor dos produtos com CFOP de substituição tributária");
      return it.qtitem * it.vlunitario / somaValor.toDouble();
    };
  };
  // Both spreads are computed before either is stored, so a refusal in the second leaves the items
  // with their old value and base together.
  const Shares valor = ratearRestante(vlicmssubtrib, itentrada, peso("ICMS ST"), boarredondar);
  const Shares base = ratearRestante(vlbaseicmssubtrib, itentrada, peso("base do ICMS ST"), boarredondar);
  distribuir(itentrada, &TITentrada::vlicmssubtrib, valor);
  distribuir(itentrada, &TITentrada::vlbaseicmssubtrib, base);
}

void TEntrada::RatearDesconto() {
  if (itentrada.empty()) return;
  // Item discounts that already add up to the header amount are kept. If they do not, the header
  // amount is spread again even with the flag on.
  if (ligado(bodescontoitem) && itentrada.vldesconto() == vldesconto) return;
  // Zero-filled up front, because ratearProporcional returns early on a zero amount without
  // writing to it.
  Shares antes(itentrada.items.size());
  const Shares v = ratearProporcional(vldesconto, itentrada, vlproduto + vlservico, "desconto", &antes);
  // With a discount of 10.00 over three equal items, each gets a percentage of 33.3, while the
  // last one's value is corrected to 3.34.
  for (std::size_t i = 0; i < v.size(); ++i) {
    TITentrada& it = *itentrada.items[i];
    // The percentage is the share's before the last item's correction.
    it.prdesconto = vldesconto.isZero() ? 0 : antes[i].toDouble() * 100 / vldesconto.toDouble();
    it.vldesconto = v[i];
  }
}

void TEntrada::RatearOutDespesa() {
  if (itentrada.empty()) return;
  // Same rule as for the discount: matching item amounts stay, others are replaced by the
  // header's.
  if (ligado(booutdespesaitem) && itentrada.vloutdespesa() == vloutdespesa) return;
  distribuir(itentrada, &TITentrada::vloutdespesa,
           ratearProporcional(vloutdespesa, itentrada, vlproduto + vlservico, "outras despesas"));
}

void TEntrada::RatearICMSAjuste() {
  // The header value is derived from base and rate unless boajustevlicmsajuste is on: a base of
  // 1000.00 at 2.5 gives 25.00. It stands before the test for items, so the header is updated even
  // on an empty receipt.
  if (vlbaseicmsajuste > Currency() && alicmsajuste > 0 && !ligado(boajustevlicmsajuste))
    vlicmsajuste = arredondarPar(vlbaseicmsajuste.toDouble() * alicmsajuste / 100);
  if (itentrada.empty()) return;
  if (ligado(boicmsajusteitem) && itentrada.Soma(&TITentrada::vlicmsajuste) == vlicmsajuste) return;
  // Without an adjustment the rate, the code and the credit flag are cleared along with the
  // amounts, so no item keeps a trace of an earlier one.
  if (vlicmsajuste.isZero()) {
    for (auto& it : itentrada) {
      it->vlicmsajuste = it->vlbaseicmsajuste = Currency();
      it->alicmsajuste = 0;
      it->cdspedc197ajuste = 0;
      it->boicmscreditoajuste = "N";
    }
    return;
  }
  const Currency soma = vlproduto + vlservico;
  // Value and base are both computed before the loop stores anything, so a zero divisor leaves the
  // items unchanged.
  const Shares valor = ratearProporcional(vlicmsajuste, itentrada, soma, "ICMS de ajuste");
  const Shares base = ratearProporcional(vlbaseicmsajuste, itentrada, soma, "base do ICMS de ajuste");
  for (std::size_t i = 0; i < valor.size(); ++i) {
    TITentrada& it = *itentrada.items[i];
    it.vlicmsajuste = valor[i];
    it.vlbaseicmsajuste = base[i];
    // Rate and code are copied whole to each item; only the value and the base are split.
    it.alicmsajuste = alicmsajuste;
    it.cdspedc197ajuste = cdspedc197ajuste;
    it.boicmscreditoajuste = "S";
  }
}

// ---------------------------------------------------------------- values for the fiscal files

std::string TEntrada::ConfigurarIPIBCICMS() const {
  // "S" needs the ICMS base to exceed the goods by exactly the IPI. Goods of 100, IPI of 10 and a
  // base of 110 give "S"; a base of 115, with 5 of freight in it, gives "N".
  return vlipi > Currency() && vlipi == vlbaseicms - vlproduto ? "S" : "N";
}

std::string TEntrada::ind_frtSped() const { return cdtpfrete.empty() || cdtpfrete == " " ? "9" : cdtpfrete; }

// Turns the freight code into a number: "0" to "4" keep their digit, "9" becomes 5 and anything
// else 6. An empty code arrives here as "9" and so gives 5.
int TEntrada::IND_FRT() const {
  const std::string f = ind_frtSped();
  if (f.size() == 1 && f[0] >= '0' && f[0] <= '4') return f[0] - '0';
  return f == "9" ? 5 : 6;
}

int TEntrada::IND_PGTO() { return static_cast<int>(autpagto.IND_PGTO(cdentrada, dtemissao)); }

// Judged by the payables in memory: 3 for none, 0 for a single one due on the issue date, 1 for a
// later or earlier date or for several payables.
int TEntrada::ObterIndPag() const {
  if (autpagto.items.empty()) return 3;
  if (autpagto.items.size() > 1) return 1;
  return autpagto.items.front()->dtvencimento != dtemissao ? 1 : 0;
}

// The supplier's state wins and the customer's is used only when the supplier has none. Both
// objects must have been loaded, which AtualizarParceiros does.
std::int32_t TEntrada::cdufdestinatario() const { return fornecedor.cduf != 0 ? fornecedor.cduf : cliente.cduf; }

// Asks the customer first, the reverse of cdufdestinatario, so with both partners loaded the state
// and the regime come from different ones.
std::int32_t TEntrada::tpregimedestinatario() const {
  return cliente.cduf != 0 ? cliente.obtertpregime() : fornecedor.Obtertpregime();
}

// Picks one of the type's four CFOPs, by whether the partner is in the company's state and whether
// ICMS ST applies.
std::int32_t TEntrada::CdcfopDoTipo(bool aboicmssubtrib) const {
  const bool mesmaUf = cdufdestinatario() == listasCompra().Empresa().cduf;
  if (aboicmssubtrib) return mesmaUf ? tpentrada.cdcfopdufsubtrib : tpentrada.cdcfopfufsubtrib;
  return mesmaUf ? tpentrada.cdcfopduf : tpentrada.cdcfopfuf;
}

// Keeps the given CFOP when its ICMS ST nature already fits. Otherwise the type's CFOP replaces
// it, unless the type has none, in which case the given one stays, even if it is 0.
std::int32_t TEntrada::cdcfopdotipo2(std::int32_t acdcfop, bool aboicmssubtrib) const {
  if (acdcfop != 0 && listasCompra().Cfop().boicmssubtrib(acdcfop) == aboicmssubtrib) return acdcfop;
  const std::int32_t tipo = CdcfopDoTipo(aboicmssubtrib);
  return tipo != 0 ? tipo : acdcfop;
}

bool TEntrada::nudocfiscalicmsC100SpedFiscal() const {
  return nudocfiscalicms == "55" || nudocfiscalicms == "01" || nudocfiscalicms == "04" || nudocfiscalicms == "1B";
}

namespace {

// Adds the column only over items whose own flag is on; an empty receipt gives zero.
Currency somaRecuperada(const TItEntradaList& itens, std::string TITentrada::*flag, Currency TITentrada::*coluna) {
  Currency s;
  for (const auto& it : itens)
    if (ligado((*it).*flag)) s += (*it).*coluna;
  return s;
}

}  // namespace

// Uses the same flag as vlicmsrecupera, so base and tax always cover the same items.
Currency TEntrada::vlbaseicmsrecupera() const {
  return somaRecuperada(itentrada, &TITentrada::borecuperaicms, &TITentrada::vlbaseicms);
}
Currency TEntrada::vlicmsrecupera() const {
  return somaRecuperada(itentrada, &TITentrada::borecuperaicms, &TITentrada::vlicms);
}
Currency TEntrada::vlipirecupera() const {
  return somaRecuperada(itentrada, &TITentrada::borecuperaipi, &TITentrada::vlipi);
}
Currency TEntrada::vlpisrecupera() const {
  return somaRecuperada(itentrada, &TITentrada::borecuperapis, &TITentrada::vlpis);
}
Currency TEntrada::vlcofinsrecupera() const {
  return somaRecuperada(itentrada, &TITentrada::borecuperacofins, &TITentrada::vlcofins);
}

}  // namespace orvane::receipts

/*
 * Copies tax columns one by one between an invoice item and the item that the tax rules work on.
 * ItemParaRegraST has to run before the rules are asked and RegraSTParaItem after, because the
 * second overwrites the invoice item with whatever the rule item then holds.
 */
#include "invoicing/invoices/controller/saida_regrast.h"

namespace orvane::invoicing {

void ItemParaRegraST(const TITSaida& it, fiscal::TaxItem& t) {
  t.cdproduto = it.cdproduto;
  t.cdcfop = it.cdcfop;
  t.nusticms = it.nusticms;
  t.nustipi = it.nustipi;
  t.nustpis = it.nustpis;
  t.nustcofins = it.nustcofins;
  t.alicms = it.alicms;
  t.alipi = it.alipi;
  t.boipibcicms = it.boipibcicms;
  t.alcofins = it.alcofins;
  t.alpis = it.alpis;
  t.alicmsred = it.alicmsred;
  t.borecuperaicms = it.borecuperaicms;
  t.borecuperaipi = it.borecuperaipi;
  t.borecuperapis = it.borecuperapis;
  t.borecuperacofins = it.borecuperacofins;
  t.cdbccalculocredito = it.cdbccalculocredito;
  t.alicmssubtrib = it.alicmssubtrib;
  t.prmrgvladicionadoicmssubtrib = it.prmrgvladicionadoicmssubtrib;
  t.pfcpst = it.pfcpst;
}

// Each column filled by ItemParaRegraST comes back except `cdproduto`, which is input only. The
// copy is unconditional, so a column added here but not there would replace the item's value with
// one that never came from it.
void RegraSTParaItem(const fiscal::TaxItem& t, TITSaida& it) {
  it.cdcfop = t.cdcfop;
  it.nusticms = t.nusticms;
  it.nustipi = t.nustipi;
  it.nustpis = t.nustpis;
  it.nustcofins = t.nustcofins;
  it.alicms = t.alicms;
  it.alipi = t.alipi;
  it.boipibcicms = t.boipibcicms;
  it.alcofins = t.alcofins;
  it.alpis = t.alpis;
  it.alicmsred = t.alicmsred;
  it.borecuperaicms = t.borecuperaicms;
  it.borecuperaipi = t.borecuperaipi;
  it.borecuperapis = t.borecuperapis;
  it.borecuperacofins = t.borecuperacofins;
  it.cdbccalculocredito = t.cdbccalculocredito;
  it.alicmssubtrib = t.alicmssubtrib;
  it.prmrgvladicionadoicmssubtrib = t.prmrgvladicionadoicmssubtrib;
  it.pfcpst = t.pfcpst;
}

}  // namespace orvane::invoicing

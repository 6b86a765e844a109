// The writers of the tax-rule engine: what a chosen rule line, and its ST row
// for the destination state, write into each kind of item (rows of the invoice,
// entry and order grids, and the item struct of invoice, entry and order items).
#include <utility>

#include "fiscal/taxrules/model/regrast_impl.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal::regra {

namespace {

// The item's ICMS code: a final consumer gets "102" where the line says "101".
std::string codigoIcms(const TItRegraST& l, bool consumidorFinal) {
  return l.nusticms == "101" && consumidorFinal ? "102" : l.nusticms;
}

// A line of code "00" without a rate leaves a rate the item already has.
bool mantemAliquota(const TItRegraST& l, double atual) { return l.nusticms == "00" && l.alicms == 0 && atual != 0; }

void texto(platform::db::Dataset& ds, const char* campo, const std::string& v) { ds.field(campo).setAsString(v); }
void real(platform::db::Dataset& ds, const char* campo, double v) { ds.field(campo).setDouble(v); }

void recuperacao(TaxItem& item, const TItRegraST& l) {
  item.borecuperaicms = l.borecuperaicms;
  item.borecuperaipi = l.borecuperaipi;
  item.borecuperacofins = l.borecuperacofins;
  item.borecuperapis = l.borecuperapis;
}

void situacoes(TaxItem& item, const TItRegraST& l) {
  item.nustipi = l.nustipi;
  item.nustcofins = l.nustcofins;
  item.nustpis = l.nustpis;
}

// The ST fields of invoice and entry items: the margin goes to
// prmrgvladicionadoicmssubtrib, the FCP-ST to four decimals.
void stItem(TaxItem& item, const TItRegraStMVA& m) {
  item.alicmssubtrib = m.alicmssubtrib;
  item.prmrgvladicionadoicmssubtrib = m.almva;
  item.pfcpst = core::Currency::fromDouble(m.pfcpst);
}

}  // namespace

Destino linhaDataset(platform::db::Dataset& ds, bool consumidorFinal, std::string devolvido) {
  Destino d;
  d.linha = [&ds, consumidorFinal, devolvido = std::move(devolvido)](const TItRegraST& l) {
    if (!devolvido.empty() && ds.hasField("nusticmsproduto")) texto(ds, "nusticmsproduto", l.nusticms);
    texto(ds, "nusticms", codigoIcms(l, consumidorFinal));
    if (ds.field("cdcfop").asInteger() != l.cdcfop) ds.field("cdcfop").setInteger(l.cdcfop);
    texto(ds, "nustipi", l.nustipi);
    texto(ds, "nustcofins", l.nustcofins);
    texto(ds, "nustpis", l.nustpis);
    if (!mantemAliquota(l, ds.field("alicms").asDouble())) real(ds, "alicms", l.alicms);
    real(ds, "alipi", l.alipi);
    texto(ds, "boipibcicms", l.boipibcicms);
    real(ds, "alcofins", l.alcofins);
    real(ds, "alpis", l.alpis);
    if (l.alicmsred > 0) real(ds, "alicmsred", l.alicmsred);
    texto(ds, "borecuperaicms", l.borecuperaicms);
    texto(ds, "borecuperaipi", l.borecuperaipi);
    texto(ds, "borecuperacofins", l.borecuperacofins);
    texto(ds, "borecuperapis", l.borecuperapis);
    if (!l.cdbccalculocredito.empty()) texto(ds, "cdbccalculocredito", l.cdbccalculocredito);
    // The destination state's rate and FCP exist on invoice rows only.
    if (l.alicmsdestino > 0 && ds.hasField("picmsufdest")) real(ds, "picmsufdest", l.alicmsdestino);
    if (l.alfcp > 0 && ds.hasField("pfcp")) real(ds, "pfcp", l.alfcp);
  };
  d.st = [&ds](const TItRegraStMVA& m) {
    real(ds, "alicmssubtrib", m.alicmssubtrib);
    real(ds, "prmrgvladicionadoicmssubtrib", m.almva);
    real(ds, "pfcpst", m.pfcpst);
  };
  return d;
}

namespace {

// What the plain copies of invoice (W2) and entry (W4) items share.
void copiaSimples(TaxItem& item, const TItRegraST& l) {
  item.cdcfop = l.cdcfop;
  item.nusticms = l.nusticms;
  situacoes(item, l);
  item.alicms = l.alicms;
  item.alipi = l.alipi;
  item.boipibcicms = l.boipibcicms;
  item.alcofins = l.alcofins;
  item.alpis = l.alpis;
  recuperacao(item, l);
}

// What the final-consumer writers of invoice (W3) and entry (W5) items share.
void copiaConsumidor(TaxItem& item, const TItRegraST& l, bool consumidorFinal) {
  item.nusticms = codigoIcms(l, consumidorFinal);
  item.cdcfop = l.cdcfop;
  situacoes(item, l);
  if (!mantemAliquota(l, item.alicms)) item.alicms = l.alicms;
  item.alcofins = l.alcofins;
  item.alpis = l.alpis;
  if (l.alicmsred > 0) item.alicmsred = l.alicmsred;
  recuperacao(item, l);
  if (!l.cdbccalculocredito.empty()) item.cdbccalculocredito = l.cdbccalculocredito;
}

// An item struct written by `linha`, with the ST fields of invoice and entry items.
Destino destinoItem(TaxItem& item, std::function<void(const TItRegraST&)> linha) {
  Destino d;
  d.linha = std::move(linha);
  d.st = [&item](const TItRegraStMVA& m) { stItem(item, m); };
  return d;
}

}  // namespace

Destino itemSaida(TaxItem& item) {
  return destinoItem(item, [&item](const TItRegraST& l) {
    copiaSimples(item, l);
    item.alicmsred = l.alicmsred;
    item.pICMSUFDest = l.alicmsdestino;
    item.pfcp = l.alfcp;
  });
}

Destino itemSaidaConsumidor(TaxItem& item, bool consumidorFinal) {
  return destinoItem(item, [&item, consumidorFinal](const TItRegraST& l) {
    copiaConsumidor(item, l, consumidorFinal);
    item.alipi = l.alipi;
    item.boipibcicms = l.boipibcicms;
    if (l.alicmsdestino > 0) item.pICMSUFDest = l.alicmsdestino;
    if (l.alfcp > 0) item.pfcp = l.alfcp;
  });
}

Destino itemEntrada(TaxItem& item) {
  return destinoItem(item, [&item](const TItRegraST& l) {
    copiaSimples(item, l);
    if (l.alicmsred > 0) item.alicmsred = l.alicmsred;
  });
}

// The IPI rate and boipibcicms are not written.
Destino itemEntradaConsumidor(TaxItem& item, bool consumidorFinal, std::string devolvido) {
  return destinoItem(item, [&item, consumidorFinal, devolvido = std::move(devolvido)](const TItRegraST& l) {
    if (!devolvido.empty()) item.nusticmsproduto = l.nusticms;
    copiaConsumidor(item, l, consumidorFinal);
  });
}

Destino pedidoDataset(platform::db::Dataset& ds) {
  Destino d;
  d.linha = [&ds](const TItRegraST& l) {
    real(ds, "alicms", l.alicms);
    real(ds, "alipi", l.alipi);
    texto(ds, "boipibcicms", l.boipibcicms);
    real(ds, "alicmsred", l.alicmsred);
  };
  d.st = [&ds](const TItRegraStMVA& m) {
    real(ds, "alicmssubtrib", m.alicmssubtrib);
    real(ds, "almva", m.almva);
    real(ds, "pfcpst", m.pfcpst);
  };
  return d;
}

Destino itemPedido(TaxItem& item) {
  Destino d;
  d.linha = [&item](const TItRegraST& l) {
    item.alicms = l.alicms;
    item.alipi = l.alipi;
    item.boipibcicms = l.boipibcicms;
    item.alicmsred = l.alicmsred;
  };
  d.st = [&item](const TItRegraStMVA& m) {
    item.alicmssubtrib = m.alicmssubtrib;
    item.almva = m.almva;
    item.pfcpst = core::Currency::fromDouble(m.pfcpst);
  };
  return d;
}

}  // namespace orvane::fiscal::regra

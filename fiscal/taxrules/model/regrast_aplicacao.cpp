// The tax-rule engine applied to one document item: the rule of the item's
// product, the steps that take a line restricted to the request's state and
// regime, and the scans over the rule's lines in key order that pick the line
// whose codes and rates the item gets. Values written by a line a scan passes
// over stay written.
#include <string>

#include "session/classe/sessao.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/model/regrast_impl.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "session/reference/orm/cfop.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

using regra::Destino;

namespace {

// The product's rule read into `linhas`: false (nothing read) for product 0,
// a product without a rule or a rule without lines.
bool lerRegraDoProduto(std::int32_t cdproduto, bool comST, TitregrastList& linhas, std::int32_t* cdregrast = nullptr) {
  if (cdproduto == 0) return false;
  const std::int32_t regra = TModelRegraSt::ObterCdRegraST(cdproduto);
  // Stored before the test for 0, so the caller learns the code even when there is no rule. For
  // product 0 it is not written, which is why callers start it at 0.
  if (cdregrast) *cdregrast = regra;
  if (regra == 0) return false;
  // The local variable does not hide the namespace here: a name before :: is looked up among
  // namespaces and types, not variables.
  regra::lerLinhas(regra, comST, linhas);
  return !linhas.empty();
}

// The product of an item row: an empty "cdproduto" is none.
std::int32_t produtoDaLinha(platform::db::Dataset& ds) {
  platform::db::Field f = ds.field("cdproduto");
  return f.asString().empty() ? 0 : f.asInteger();
}

bool restringeUfERegime(const TitregrastList& linhas) {
  return linhas.RestricaoUF() && linhas.RestricaoTpRegimeitregrast();
}

// The first line of the request's state (as passed) and regime, when the rule
// restricts both and that line fits: written, true.
bool passoUfRegime(const TitregrastList& linhas, const TRegistroRegraST& r, std::int32_t s, const Destino& d) {
  if (!restringeUfERegime(linhas)) return false;
  const int i = linhas.IndiceUfTPRegimeitregrast(r.cduf, r.tpregime);
  // Just this one candidate is tried. If it does not fit, later lines of the same state and regime
  // are left to the scan that follows. On success the ST writer is not called, so the item's ST
  // fields stay as they were.
  if (i < 0 || !regra::cabe(linhas[i], r, s)) return false;
  d.linha(linhas[i]);
  return true;
}

// The same with the typed CFOP as a third condition.
bool passoUfRegimeCfop(const TitregrastList& linhas, const TRegistroRegraST& r, std::int32_t s, std::int32_t cdcfop,
                       const Destino& d) {
  // Without a typed CFOP there is no third condition to apply, and the caller goes on to
  // passoUfRegime.
  if (!restringeUfERegime(linhas) || cdcfop == 0) return false;
  const int i = linhas.IndiceUfTPRegimeitregrast(r.cduf, r.tpregime, cdcfop);
  if (i < 0 || !regra::cabe(linhas[i], r, s)) return false;
  d.linha(linhas[i]);
  return true;
}

// Judges by length alone: entries take two-character codes, outgoing items two or three, and any
// other table name accepts none.
bool codigoAceito(const std::string& tabela, const std::string& nusticms) {
  const std::size_t n = nusticms.size();
  return (tabela == "entrada" && n == 2) || (tabela == "saida" && (n == 2 || n == 3));
}

// Scans A (`primeiroAceito` false) and B (true) over lines with their ST rows.
bool varreduraAB(const TitregrastList& linhas, const TRegistroRegraST& r, std::int32_t s, std::int32_t c,
                 const Destino& d, bool varreduraB) {
  const app::TSessao& sessao = regra::sessao();
  bool resultado = false;
  bool normal = false;
  if (c != 0) {
    const bool cfopComST = sessao.cfop.boicmssubtrib(c);
    for (const auto& p : linhas) {
      const TItRegraST& l = *p;
      if (l.cdcfop != c || !regra::cabe(l, r, s)) continue;
      // Written before it is known whether the scan stops here, so a later line of the same CFOP
      // overwrites it. Say s is 35: a line with ST rows for state 31 alone is written and passed
      // over, then a line with a row for 35 replaces it and, if the CFOP carries substitution,
      // adds its ST data.
      d.linha(l);
      const int j = l.itregrastmva.indicecduf(s);
      if (cfopComST && j >= 0) {
        d.st(l.itregrastmva[j]);
        return true;
      }
      // A line without ST rows holds for every state and ends the scan, as does one with a row for
      // the state as passed.
      if (l.itregrastmva.empty() || l.itregrastmva.indicecduf(r.cduf) >= 0) return true;
    }
    // Still false here, even if lines passed over have already been written to the item.
    return resultado;
  }
  const TsticmsList& sticms = listasFiscais().sticms;
  for (const auto& p : linhas) {
    const TItRegraST& l = *p;
    if (!regra::cabe(l, r, s)) continue;
    const int j = l.itregrastmva.indicecduf(s);
    // Without a CFOP, a line with an ST row for the destination wins over whatever was written
    // earlier, so the loop keeps looking for one after a provisional choice.
    if (j >= 0) {
      d.st(l.itregrastmva[j]);
      d.linha(l);
      return true;
    }
    // The first debit-and-credit line becomes the provisional choice, and from then on just a line
    // with an ST row can replace it. Scan A already counts it as found; scan B answers true
    // afterwards only through such an ST line.
    if (!normal && r.tabela != "entrada" && sticms.debitocredito(l.nusticms)) {
      d.linha(l);
      if (!varreduraB) resultado = true;
      normal = true;
      continue;
    }
    if (normal) continue;
    // If two lines without a matching ST row qualify here, scan A writes both and the second one's
    // values remain, while scan B stops at the first.
    if (codigoAceito(r.tabela, l.nusticms) && l.cdcfop != 6401) {
      d.linha(l);
      resultado = true;
      if (varreduraB) return true;
    }
  }
  return resultado;
}

// Scan C, over lines without ST rows.
bool varreduraC(const TitregrastList& linhas, const TRegistroRegraST& r, std::int32_t s, std::int32_t c,
                const Destino& d) {
  bool resultado = false;
  bool escrito = false;
  for (const auto& p : linhas) {
    const TItRegraST& l = *p;
    if (!regra::cabe(l, r, s)) continue;
    // Set before the CFOP is compared: true says that some line fitted, not that one was written.
    // With c given and no line of that CFOP, the item stays unchanged.
    resultado = true;
    if (c != 0) {
      if (l.cdcfop != c) continue;
      d.linha(l);
      return true;
    }
    // Without a CFOP the first fitting line is kept; the rest of the loop changes nothing.
    if (!escrito) d.linha(l);
    escrito = true;
  }
  return resultado;
}

// Scan D: the first fitting line (of CFOP c when there is one).
bool varreduraD(const TitregrastList& linhas, const TRegistroRegraST& r, std::int32_t s, std::int32_t c,
                const Destino& d) {
  // Unlike scan C, true here means exactly that a line was written.
  for (const auto& p : linhas) {
    const TItRegraST& l = *p;
    if ((c != 0 && l.cdcfop != c) || !regra::cabe(l, r, s)) continue;
    d.linha(l);
    return true;
  }
  return false;
}

// std::to_string gives at least one character, so front() is valid; CFOP 0 yields '0', which none
// of the digit tests accept.
char primeiroDigito(std::int32_t cdcfop) { return std::to_string(cdcfop).front(); }

bool digitoEm(char d, char a, char b) { return d == a || d == b; }

bool cfopDePedido(const app::TSessao& sessao, std::int32_t cdcfop) {
  return sessao.cfop.bopedido(cdcfop) && masterdata::TCFOP::tpentsai(cdcfop) == "S";
}

// The order state step and scan E of order and quotation items.
bool aplicarPedido(const TitregrastList& linhas, std::int32_t cduf, std::int32_t regime, const Destino& d) {
  const app::TSessao& sessao = regra::sessao();
  const std::int32_t s = TModelRegraSt::ObterCdUF(cduf);
  const bool propria = s == regra::ufEmpresa();
  if (restringeUfERegime(linhas)) {
    // Searches with the state as passed, while `propria` and the scan below use the resolved one.
    // A candidate that fails the checks is dropped and the scan starts from the first line.
    const int i = linhas.IndiceUfTPRegimeitregrast(cduf, regime);
    if (i >= 0 && cfopDePedido(sessao, linhas[i].cdcfop)) {
      const char dg = primeiroDigito(linhas[i].cdcfop);
      if ((!propria && digitoEm(dg, '6', '2')) || (propria && digitoEm(dg, '5', '1'))) {
        d.linha(linhas[i]);
        return true;
      }
    }
  }
  bool resultado = false;
  bool geral = false;
  for (const auto& p : linhas) {
    const TItRegraST& l = *p;
    if (!cfopDePedido(sessao, l.cdcfop)) continue;
    const char dg = primeiroDigito(l.cdcfop);
    // With company state 35 and destination 31, CFOPs 5102 and 7102 are passed over and 6102
    // stays; destination 99 lets 7102 through.
    if (!propria && s != 99 && digitoEm(dg, '7', '3')) continue;
    if (propria && digitoEm(dg, '6', '2')) continue;
    if (!propria && digitoEm(dg, '5', '1')) continue;
    if (l.cdtpregimeitregrast != 0) {
      if (l.cdtpregimeitregrast != regime) continue;
      // Lets a line of the customer's own regime overwrite a general one. Regimes 0, 1, 0 for a
      // customer of regime 1, all without ST rows: the first is written, the second replaces it,
      // the third is skipped because `geral` is set again.
      geral = false;
    }
    const int j = l.itregrastmva.indicecduf(s);
    if (j >= 0) {
      d.st(l.itregrastmva[j]);
      d.linha(l);
      return true;
    }
    // A line that has ST rows, but none for this state, is not written, though it still makes the
    // result true below.
    if (!geral && l.itregrastmva.empty()) {
      d.linha(l);
      geral = true;
    }
    resultado = true;
  }
  return resultado;
}

}  // namespace

// 1
bool TModelRegraSt::GetRegraST(bool boconsumidorfinal, platform::db::Dataset& item, const TRegistroRegraST& r) {
  TitregrastList linhas;
  std::int32_t cdregrast = 0;
  if (!lerRegraDoProduto(produtoDaLinha(item), true, linhas, &cdregrast)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  if (passoUfRegime(linhas, r, s, regra::linhaDataset(item, boconsumidorfinal, {}))) return true;
  std::string devolvido;
  const std::int32_t c = ObterCFOP(r, &linhas, cdregrast, item.field("nusticmsproduto").asString(), devolvido);
  // The writer is built after ObterCFOP because it takes its own copy of `devolvido`; when that is
  // not empty, the row's nusticmsproduto is written too. The state step above passes an empty text
  // since no CFOP has been chosen yet.
  return varreduraAB(linhas, r, s, c, regra::linhaDataset(item, boconsumidorfinal, devolvido), false);
}

// 2
bool TModelRegraSt::GetRegraST(std::int32_t cdcfop, bool boconsumidorfinal, platform::db::Dataset& item,
                               const TRegistroRegraST& r, bool preenchidoUmCFOP, std::int32_t cdcfopCabecalho) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(produtoDaLinha(item), true, linhas)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  const Destino d = regra::linhaDataset(item, boconsumidorfinal, {});
  // The header CFOP's line is taken as it is, without the direction, state and regime checks of
  // regra::cabe. When the rule has no such line, the usual steps follow.
  if (preenchidoUmCFOP) {
    const int i = linhas.IndiceCFOP(cdcfopCabecalho);
    if (i >= 0) {
      d.linha(linhas[i]);
      return true;
    }
  }
  // The stricter step goes first, and the short circuit keeps the second from overwriting what the
  // first wrote.
  if (passoUfRegimeCfop(linhas, r, s, cdcfop, d) || passoUfRegime(linhas, r, s, d)) return true;
  return varreduraAB(linhas, r, s, cdcfop, d, true);
}

// 3
bool TModelRegraSt::GetRegraST(std::int32_t cdcfop, bool boconsumidorfinal, platform::db::Dataset& item,
                               const TRegistroRegraST& r) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(produtoDaLinha(item), true, linhas)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  const Destino d = regra::linhaDataset(item, boconsumidorfinal, {});
  // The same steps as for an invoice row, without the header CFOP.
  if (passoUfRegimeCfop(linhas, r, s, cdcfop, d) || passoUfRegime(linhas, r, s, d)) return true;
  return varreduraAB(linhas, r, s, cdcfop, d, true);
}

// 4
bool TModelRegraSt::GetRegraSTItEntradaCFOP(std::int32_t cdcfop, bool boconsumidorfinal, const TRegistroRegraST& r,
                                            TaxItem& item) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(item.cdproduto, true, linhas)) return false;
  // No state-and-regime step here: the supplier's CFOP goes straight to scan B, and a CFOP of 0
  // makes the scan choose by ST row and ICMS code.
  return varreduraAB(linhas, r, ObterCdUF(r.cduf), cdcfop, regra::itemEntradaConsumidor(item, boconsumidorfinal, {}),
                     true);
}

// 5
bool TModelRegraSt::GetRegraST(const std::string& nusticms, TaxItem& item, const TRegistroRegraST& r) {
  TitregrastList linhas;
  std::int32_t cdregrast = 0;
  // Read without ST rows, which scan C does not use, so the item's ST fields are not touched here.
  if (!lerRegraDoProduto(item.cdproduto, false, linhas, &cdregrast)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  const Destino d = regra::itemSaida(item);
  if (passoUfRegime(linhas, r, s, d)) return true;
  std::string devolvido;
  const std::int32_t c = ObterCFOP(r, &linhas, cdregrast, nusticms, devolvido);
  const bool resultado = varreduraC(linhas, r, s, c, d);
  // Must follow the scan: a written line has already set the item's CFOP, and the request's fills
  // in just where that left 0. This happens even when the result is false.
  if (item.cdcfop == 0) item.cdcfop = c;
  return resultado;
}

// 6
bool TModelRegraSt::GetRegraST(std::int32_t cdcfop, const std::string& /*nusticms*/, const TRegistroRegraST& r,
                               TaxItem& item) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(item.cdproduto, false, linhas)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  const Destino d = regra::itemSaida(item);
  // The item's CFOP is not consulted in this step, so a line of another CFOP can be written and
  // replace it.
  if (passoUfRegime(linhas, r, s, d)) return true;
  return varreduraC(linhas, r, s, cdcfop, d);
}

// 7
bool TModelRegraSt::GetRegraSTItEntrada(const std::string& nusticms, TaxItem& item, const TRegistroRegraST& r) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(item.cdproduto, false, linhas)) return false;
  std::string devolvido;
  // Rule 0 and no lines make the per-state lookup answer 0 without a query, so the CFOP comes from
  // the request's own fields.
  const std::int32_t c = ObterCFOP(r, nullptr, 0, nusticms, devolvido);
  return varreduraD(linhas, r, ObterCdUF(r.cduf), c, regra::itemEntrada(item));
}

// 8
bool TModelRegraSt::GetRegraST(bool boconsumidorfinal, TaxItem& item, const TRegistroRegraST& r,
                               const std::string& nusticmsProduto) {
  TitregrastList linhas;
  std::int32_t cdregrast = 0;
  if (!lerRegraDoProduto(item.cdproduto, true, linhas, &cdregrast)) return false;
  const std::int32_t s = ObterCdUF(r.cduf);
  const Destino d = regra::itemSaidaConsumidor(item, boconsumidorfinal);
  if (passoUfRegime(linhas, r, s, d)) return true;
  std::string devolvido;
  // `devolvido` is required by the call but goes no further: this item's writer does not take it.
  const std::int32_t c = ObterCFOP(r, &linhas, cdregrast, nusticmsProduto, devolvido);
  return varreduraAB(linhas, r, s, c, d, false);
}

// 9
bool TModelRegraSt::GetRegraSTPedidoOrcamento(platform::db::Dataset& item, std::int32_t cduf, std::int32_t tpregime) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(produtoDaLinha(item), true, linhas)) return false;
  // The order writer sets rates and boipibcicms but no CFOP or situation codes, so the chosen
  // line's CFOP serves for selection alone.
  return aplicarPedido(linhas, cduf, tpregime, regra::pedidoDataset(item));
}

// 10
bool TModelRegraSt::GetRegraSTPedidoOrcamento(TaxItem& item, std::int32_t cduf, std::int32_t tpregime) {
  TitregrastList linhas;
  if (!lerRegraDoProduto(item.cdproduto, true, linhas)) return false;
  // Same selection as for the row version; the writer fills the struct's fields instead, the
  // margin going to almva.
  return aplicarPedido(linhas, cduf, tpregime, regra::itemPedido(item));
}

}  // namespace orvane::fiscal

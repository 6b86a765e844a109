#pragma once
// The code lists the goods-receipt calculation reads, built in memory: CFOP
// 1102 (plain), 1403 (ICMS-ST), 1201 (return), 1556 (ICMS situation "90"),
// company 1 in state 35 (internal ICMS 18 %), IBS/CBS situation "000" that
// calculates and "410" that does not; and builders of receipts and items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receiptstest {

using core::Currency;
using receipts::TEntrada;
using receipts::TITentrada;

inline Currency C(const char* v) { return Currency::parse(v); }

// The text of the refusal `f` raises; "" when it raises nothing.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

class CompraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cfop = [&](std::int32_t cd, const char* st, const char* sub, const char* ret) {
      masterdata::TCFOP* c = cfops.New();
      c->cdcfop = cd;
      c->nusticms = st;
      c->boicmssubtrib = sub;
      c->boretorno = ret;
    };
    cfop(1102, "", "N", "N");
    cfop(1403, "", "S", "N");
    cfop(1201, "", "N", "S");
    cfop(1556, "90", "N", "N");
    empresa.cdempresa = 1;
    empresa.cduf = 35;
    masterdata::TUF* sp = ufs.New();
    sp->cduf = 35;
    sp->alicms = 18;
    receipts::ListasCompra& l = receipts::listasCompra();
    l.empresa = &empresa;
    l.cfop = &cfops;
    l.uf = &ufs;
    auto cst = [](const char* nu, const char* calc) {
      fiscal::TCstIbsCbs* c = fiscal::listasFiscais().cstibscbs.New();
      c->nucstibscbs = nu;
      c->bocalcular = calc;
    };
    cst("000", "S");
    cst("410", "N");
  }
  void TearDown() override {
    receipts::listasCompra() = receipts::ListasCompra();
    fiscal::listasFiscais().Clear();
  }

  // An item of `qt` × `vu` (its total), weighing `ps`, with CFOP `cfop`, whose
  // accounting value goes to the payables.
  static TITentrada& item(TEntrada& e, double qt, double vu, double ps = 1, std::int32_t cfop = 1102) {
    TITentrada& it = *e.itentrada.New();
    it.cditentrada = e.itentrada.Count();
    it.qtitem = qt;
    it.vlunitario = vu;
    it.vltotal = Currency::fromDouble(qt * vu);
    it.psbruto = it.psliquido = ps;
    it.cdcfop = cfop;
    it.bogerafinanceiro = "S";
    return it;
  }
  // The item column of every item, in order.
  static std::vector<Currency> col(const TEntrada& e, Currency TITentrada::*c) {
    std::vector<Currency> v;
    for (const auto& it : e.itentrada) v.push_back((*it).*c);
    return v;
  }

  masterdata::TcfopList cfops;
  masterdata::TEmpresa empresa;
  masterdata::TufList ufs;
};

}  // namespace orvane::receiptstest

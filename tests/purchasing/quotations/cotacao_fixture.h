/*
 * Seeds quotations with plain SQL, going past the model and the form, so that a test decides what
 * the tables hold before the code under test reads them. SetUp adds two order types to the data of
 * the base fixture, and the helpers then write rows of company 1 that refer to each other through
 * the codes passed in. A quote row hangs on an item code and a supplier code, not on a supplier
 * row, so the test has to keep those codes consistent itself.
 */
#pragma once
// Material orders written straight into the tables: the header, its items,
// the suppliers asked and their quote rows.
#include <string>
#include <vector>

#include "tests/purchasing/compras_fixture.h"

namespace orvane::purchasingtest {

class CotacaoFixture : public ComprasFixture {
 protected:
  void SetUp() override {
    ComprasFixture::SetUp();
    exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, "
         "bojustificarmudancastatus) values (1, 1, 'COMPRA', 'N')");
    exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, "
         "bojustificarmudancastatus) values (1, 2, 'JUSTIFICADA', 'S')");
  }

  void cotacao(std::int32_t cd, std::int32_t cdst = 1, std::int32_t cdtp = 1) {
    // Status 7 also stores approver 1 and any other status stores approver 0, so cotacao(1, 7)
    // gives a header that already looks approved.
    exec("insert into pedidomaterial (cdempresa, cdpedidomaterial, cdtppedidomaterial, cdstpedidomaterial, "
         "dtemissao, dtemprego, vltotal, cdusuarioaprovador) values (1, :c, :t, :s, '2025-03-01', '2025-03-05', 0, "
         ":a)",
         {{"c", cd}, {"t", cdtp}, {"s", cdst}, {"a", cdst == 7 ? 1 : 0}});
  }
  struct Item {
    std::int32_t cditpedidomaterial;
    std::int32_t cdproduto;
    double qtsolicitada = 1;
    std::int32_t cdsolicitacao = 0;
    std::int32_t cdordproducao = 0;
  };
  void item(std::int32_t cdpedidomaterial, const Item& i) {
    // A request or production order of 0 is stored as null. For example, {11, 5, 3, 40, 60} writes
    // item 11 of product 5, quantity 3, request 40 and production order 60.
    exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, cddigitado, "
         "qtsolicitada, cdsolicitacao, cdordproducao) values (1, :i, :c, :p, :d, :q, :s, :o)",
         {{"i", i.cditpedidomaterial}, {"c", cdpedidomaterial}, {"p", i.cdproduto},
          {"d", std::to_string(i.cdproduto)}, {"q", i.qtsolicitada},
          {"s", i.cdsolicitacao == 0 ? core::Value() : core::Value(i.cdsolicitacao)},
          {"o", i.cdordproducao == 0 ? core::Value() : core::Value(i.cdordproducao)}});
  }
  void linhaFornecedor(std::int32_t cd, std::int32_t cdpedidomaterial, std::int64_t cdfornecedor,
                       std::int32_t cdordcompra = 0) {
    // Terms 3, the delivery date and number 44 are the same on each row, so a test can tell which
    // of them a later operation clears or keeps.
    exec("insert into pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, "
         "cdfornecedor, cdordcompra, cdcondpagto, dtprventrega, nucotacao) values (1, :c, :p, :f, :o, 3, "
         "'2025-03-20', 44)",
         {{"c", cd}, {"p", cdpedidomaterial}, {"f", cdfornecedor},
          {"o", cdordcompra == 0 ? core::Value() : core::Value(cdordcompra)}});
  }
  // One supplier's quote of an item: its final value and winner flag.
  void preco(std::int32_t cditpedidomaterial, std::int64_t cdfornecedor, const std::string& vlfinal,
             const std::string& bovencedor = "N") {
    // One value fills the unit, total and final price, which agrees with the fixed quantity of 1.
    exec("insert into itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, vlunitario, vltotal, "
         "vlfinal, bovencedor, qtitem) values (1, :i, :f, :v, :v, :v, :b, 1)",
         {{"i", cditpedidomaterial}, {"f", cdfornecedor}, {"v", core::Currency::parse(vlfinal)}, {"b", bovencedor}});
  }
  // The winner flags of an item's rows, by supplier code.
  std::string vencedores(std::int32_t cditpedidomaterial) {
    std::string out;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdfornecedor, bovencedor from itpedidomaterialfornecedor where cdempresa=1 and "
                         "cditpedidomaterial=:i order by cdfornecedor");
    st.set("i", cditpedidomaterial);
    st.execute();
    while (st.fetch()) out += std::to_string(st.asInt64(0)) + (st.isNull(1) ? std::string("?") : st.asString(1)) + " ";
    tr.commit();
    return out;
  }
};

}  // namespace orvane::purchasingtest

/*
 * Gives each order test its own session and seeded rows, plus the means to build, save, reread and
 * delete an order and to read a product's counters. SetUp opens the session that the helpers share
 * through s, so nothing here works before it or after TearDown. A typical test builds an order
 * with novo, stores it with salvar, reads it back with lido, edits a copy and passes both to
 * salvar. contadores then shows what the controller moved.
 */
#pragma once
// A private copy of the template database (company 1) with products, order
// types and statuses for the order tests, and helpers that write orders the
// way the sales-order form does: the order and its items applied, then the
// controller's move of the counters, in one transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "sales/orders/controller/pedido.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "tests/support/testsession.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace orvane::salestest {

namespace db = platform::db;
using sales::TITPedido;
using sales::TPedido;

// Returns the message of the ValidationError that f throws, or an empty string when f finishes
// normally. Any other exception passes through and fails the test.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

// The four counters of a product.
struct Contadores {
  // With 10 in stock, an order for 5 gives {5, 5, 5, 5} in a status that holds for shipping and
  // {5, 5, 0, 10} in one that does not.
  double qtpedido, qtdisponivel, qttransporte, qttransportedisponivel;
  // Compares doubles exactly, which suits the whole quantities the tests use.
  bool operator==(const Contadores&) const = default;
};
// Lets a failed EXPECT_EQ print the four values in field order.
inline std::ostream& operator<<(std::ostream& o, const Contadores& c) {
  return o << "{" << c.qtpedido << ", " << c.qtdisponivel << ", " << c.qttransporte << ", "
           << c.qttransportedisponivel << "}";
}

class PedidoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, because every insert below goes through this session.
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) "
         "values (1, 1, 'MERCADORIA', 'S', 'N')");
    // Products 1 to 3 each start at {0, 10, 0, 10}; the service below starts with all four at
    // zero.
    for (int p : {1, 2, 3}) produto(p, "PRODUTO " + std::to_string(p), 10, "00");
    produto(9, "SERVICO", 0, "09");
    // 5 holds stock for shipping; 6 takes only fully served orders.
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, boestoquedisponivel) values (1, 5, 'RESERVADO', 'S')");
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bobloquearqtitemqtatendida) "
         "values (1, 6, 'ENTREGUE', 'S')");
    exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto) values (1, 1, 'VENDA', 'S')");
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  double num(const std::string& sql, const db::Params& p = {}) {
    const core::Value v = s->confire().scalar(sql, p);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
    // A value of none of these types, text for instance, also reads as 0.
    return 0;
  }

  // The one quantity fills the stock and both available columns, so a new product has nothing
  // ordered and everything available.
  void produto(std::int32_t cd, const std::string& nome, double estoque, const std::string& tpitem) {
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, qtestoque, qtpedido, "
         "qtdisponivel, qttransporte, qttransportedisponivel) values (1, :c, :n, 'S', 1, :t, :q, 0, :q, 0, :q)",
         {{"c", cd}, {"n", nome}, {"t", tpitem}, {"q", estoque}});
  }

  Contadores contadores(std::int32_t cd) {
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select qtpedido, qtdisponivel, qttransporte, qttransportedisponivel from produto where "
                     "cdempresa=1 and cdproduto=:c");
    st.set("c", cd);
    st.execute();
    // A failed expectation does not stop the function, so a missing product is reported here and
    // the reads below still run.
    EXPECT_TRUE(st.fetch());
    // Columns are read by position, so the select list must keep the order of the struct's fields.
    Contadores c{st.asDouble(0), st.asDouble(1), st.asDouble(2), st.asDouble(3)};
    st.closeCursor();
    tr.commit();
    return c;
  }

  // A new order in the status with items of (product, quantity).
  TPedido novo(std::int32_t cdstpedido, std::vector<std::pair<std::int32_t, double>> itens) {
    TPedido p;
    p.ConfigurarPedido();
    p.cdtppedido = 1;
    p.cdstpedido = cdstpedido;
    for (auto [produto, qt] : itens) {
      TITPedido* i = p.itpedido.New();
      p.ConfigurarItPedido(*i);
      i->cdproduto = produto;
      i->cddigitado = std::to_string(produto);
      i->qtitem = qt;
      i->vlunitario = core::Currency::fromUnits(10);
      i->CalcularValores();
    }
    return p;
  }

  // The order as stored, with its items.
  TPedido lido(std::int32_t cdpedido) {
    TPedido p;
    EXPECT_TRUE(p.Select(1, cdpedido));
    p.itpedido.Ler(cdpedido);
    return p;
  }

  // Saves the shown order over the stored one as the form does: header and
  // items applied (inserted, updated, deleted), then the controller, one transaction.
  void salvar(const TPedido& tela, const TPedido* dado, db::Connection* con = nullptr) {
    db::Connection& c = con ? *con : s->confire();
    sales::TControllerPedido ctl;
    ctl.ftela = tela;
    if (dado) ctl.fdado = *dado;
    db::Transaction tr(c);
    core::DateTime agora = sales::agoraEm(tr);
    // Runs before any row is written, so a refusal leaves the order and the counters as they were.
    ctl.CheckQtDisponivel(tr);
    if (dado)
      sales::atualizarEm(tr, ctl.ftela, agora);
    else
      sales::inserirEm(tr, ctl.ftela, agora);
    for (auto& i : ctl.ftela.itpedido.items) {
      // Items are matched by cditpedido, not by product, so an item whose product changed is
      // updated rather than replaced.
      bool existia = false;
      if (dado)
        for (auto& d : dado->itpedido.items) existia = existia || d->cditpedido == i->cditpedido;
      if (existia)
        sales::atualizarEm(tr, *i, agora);
      else
        sales::inserirEm(tr, *i, agora);
    }
    if (dado)
      for (auto& d : dado->itpedido.items) {
        // With items 1, 2 and 3 stored and 1 and 3 on the screen, only 2 is deleted.
        bool fica = false;
        for (auto& i : ctl.ftela.itpedido.items) fica = fica || d->cditpedido == i->cditpedido;
        if (!fica) tr.execute(d->SQLDelete(), d->KeyParams());
      }
    // Shares the transaction with the rows above, so the counters and the order are committed
    // together or not at all.
    ctl.Salvar(tr);
    tr.commit();
  }

  void excluir(const TPedido& dado, db::Connection* con = nullptr) {
    db::Connection& c = con ? *con : s->confire();
    sales::TControllerPedido ctl;
    // The controller gets the order as read beforehand, since its rows are already gone when
    // Excluir runs.
    ctl.fdado = dado;
    db::Transaction tr(c);
    tr.execute("delete from itpedido where cdempresa=1 and cdpedido=:p", {{"p", dado.cdpedido}});
    tr.execute("delete from pedido where cdempresa=1 and cdpedido=:p", {{"p", dado.cdpedido}});
    ctl.Excluir(tr);
    tr.commit();
  }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::salestest

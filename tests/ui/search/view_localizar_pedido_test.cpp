// The sales-order search offscreen on a seeded database: a search by
// customer through the panel, the chosen order by the entry routine, the view
// with items reading the items, and the status change of the order rules'
// hook on the current order refreshing once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_pedido.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarPedido;
using Visao = ui::TLocalizarPedido::Visao;

class ConduzirLocalizarPedido : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

class BuscaPedido : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'UM')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'P1')");
    for (int p : {1, 2})
      exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido) values "
           "(1, :c, :l, :n, 10, '2026-01-01', 1)",
           {{"c", p}, {"l", p == 1 ? 1 : 0}, {"n", std::to_string(p * 100)}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 11, 1, 1, '1', 2, 0)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 21, 2, 1, '1', 1, 0)");
  }
  void TearDown() override {
    ui::view::registrarStatusPedido({});
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  persistence::Tdtmmain dtm;
  ConduzirLocalizarPedido conduzir;
};

TEST_F(BuscaPedido, TheCustomerFindsItsOrderAndOkGivesIt) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    f.edtcdcliente()->setText("1");
    f.btnFindClick();
    ASSERT_TRUE(f.modeloPedido().query().active());
    EXPECT_EQ(f.modeloPedido().query().recordCount(), 1);
    d.accept();
  };
  EXPECT_EQ(ui::view::LocalizarPedido(""), 1);
}

TEST_F(BuscaPedido, TheViewWithItemsReadsThemAndAStatusChangeRefreshesOnce) {
  std::vector<std::int64_t> chamados;
  ui::view::registrarStatusPedido([&](std::int64_t cd, std::int64_t) {
    chamados.push_back(cd);
    return true;
  });
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  f.escolherVisao(Visao::PedidoItens);
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_TRUE(f.modeloPedido().itens().active());
  EXPECT_EQ(f.modeloPedido().itens().recordCount(), 1);
  f.alterarStatus(2);
  EXPECT_EQ(chamados, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(f.modeloPedido().atualizacoes(), 1);
}

}  // namespace
}  // namespace orvane::uitest

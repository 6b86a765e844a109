// The sales-order form driven by keys and clicks, as a person writes an
// order: the customer typed into its edit, two items entered cell by cell in
// the item grid after "Inserir", and the save.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/sales/orders/view_pedido_fixture.h"

namespace {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;
using State = db::Dataset::State;

// Keys go where the focus is, one at a time, as from a keyboard.
void digitar(const char* texto) {
  for (const char* c = texto; *c; ++c) {
    QTest::keyClick(QApplication::focusWidget(), *c);
    QApplication::processEvents();
  }
}

void tecla(Qt::Key k) {
  QTest::keyClick(QApplication::focusWidget(), k);
  QApplication::processEvents();
}

class DigitacaoPedido : public FormularioPedido {
 protected:
  std::string mensagens() const {
    std::string t;
    for (const auto& m : person.messages()) t += m.text + " | ";
    return t;
  }
  // "Inserir" of the item grid, then the product code and the quantity typed
  // into their cells.
  void itemDigitado(TfrmPedido& f, const char* codigo, const char* quantidade) {
    f.findChild<QAction*>("actitpedidoinserir")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(f.qryitpedido().state(), State::Insert) << mensagens();
    widgets::DataGrid& g = f.tbv();
    widgets::GridView* v = g.view();
    const int linha = g.rows().rowCount() - 1;
    auto celula = [&](const char* c) { return g.rows().index(linha, g.model().columnOf(c)); };
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celula("cddigitado")).center());
    QApplication::processEvents();
    digitar(codigo);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(f.qryitpedido().state(), State::Insert) << "moving inside the row does not post it; " << mensagens();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celula("qtitem")).center());
    QApplication::processEvents();
    digitar(quantidade);
    tecla(Qt::Key_Return);
  }
};

TEST_F(DigitacaoPedido, ATwoItemOrderTypedIntoTheFormIsSaved) {
  TfrmPedido form;
  form.resize(1200, 850);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << mensagens();
  auto* cliente = form.findChild<QLineEdit*>("edtCDCLIENTE");
  ASSERT_NE(cliente, nullptr);
  QTest::mouseClick(cliente, Qt::LeftButton);
  digitar("1");
  tecla(Qt::Key_Tab);
  EXPECT_EQ(form.qry().field("nmcliente").asString(), "CLIENTE UM") << mensagens();

  itemDigitado(form, "1", "10");
  itemDigitado(form, "2", "2");
  // The second row is still being typed; the save posts it.
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << mensagens();
  EXPECT_EQ(getInt("select count(*) from pedido"), 1);
  EXPECT_EQ(getStr("select list(cdproduto || 'x' || cast(qtitem as integer), ' ') from "
                   "(select cdproduto, qtitem from itpedido order by cdproduto)"),
            "1x10 2x2");
  EXPECT_EQ(getStr("select cast(vltotal as varchar(20)) from pedido"), "900.0200");
}

}  // namespace

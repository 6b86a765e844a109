// The order type a sales order needs, made from the order form: by F2 on the
// type box, or from the refusal of "Novo" when there is none yet; and a type
// saved in its own form while the order form is open, in its type box at once.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "session/view/formularios.h"
#include "sales/orders/view/tppedido.h"
#include "tests/sales/orders/view_pedido_fixture.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::pedidotest {
namespace {

using orvane::sales::view::Tfrmtppedido;

using Janelas = orvane::uitest::JanelasEmPassos;

class CadastroPedido : public FormularioPedido {
 protected:
  void SetUp() override {
    FormularioPedido::SetUp();
    orvane::app::view::registerModuleForm("actTpPedido",
                                          [](QWidget* o) -> QWidget* { return new Tfrmtppedido(o); });
    orvane::ui::view::setExecucaoDialogo(&janelas);
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    FormularioPedido::TearDown();
  }
  // In the window over the order: the order type `nome`, active, typed and
  // saved with the toolbar's "Salvar".
  std::function<void(QDialog&)> tipoNovo(const char* nome) {
    return [this, nome](QDialog& d) {
      auto* t = d.findChild<Tfrmtppedido*>();
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->qry().state(), State::Insert) << ultima();
      auto* edt = t->findChild<QLineEdit*>("edtnmtppedido");
      ASSERT_NE(edt, nullptr);
      edt->setFocus();
      QTest::keyClicks(edt, QString::fromUtf8(nome));
      QTest::keyClick(edt, Qt::Key_Return);
      t->qry().field("boativar").setString("S");
      auto* tb = t->findChild<QToolBar*>("tlb");
      ASSERT_NE(tb, nullptr);
      QTest::mouseClick(tb->widgetForAction(t->acao("actsalvar")), Qt::LeftButton);
      EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
    };
  }
  std::int64_t tipo(const char* nome) {
    return getInt("select cdtppedido from tppedido where cdempresa=1 and nmtppedido=:n", {{"n", std::string(nome)}});
  }
  Janelas janelas;
};

// F2 opens the order-type form over the order being typed, in "Novo"; once
// saved the order has the new type in its box and everything else as typed.
// Insert, with the window cancelled, changes nothing.
TEST_F(CadastroPedido, F2OnTheTypeBoxMakesATypeOverTheOrderBeingTyped) {
  TfrmPedido form;
  form.show();
  novo(form);
  auto* cbx = form.findChild<QComboBox*>("cbxcdtppedido");
  ASSERT_NE(cbx, nullptr);
  const int antes = cbx->count();
  janelas.passos.push_back(tipoNovo("ATACADO"));
  cbx->setFocus();
  QTest::keyClick(cbx, Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 1);
  const std::int64_t cd = tipo("ATACADO");
  ASSERT_GT(cd, 0) << ultima();
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_EQ(form.qry().field("cdtppedido").asInt64(), cd);
  EXPECT_EQ(form.qry().field("cdcliente").asInt64(), 1) << "what was typed stays";
  EXPECT_EQ(form.qry().field("dtemissao").asDate(), Date::fromCivil(2026, 1, 1));
  EXPECT_EQ(cbx->count(), antes + 1);
  EXPECT_EQ(cbx->currentText(), QStringLiteral("ATACADO"));

  QTest::keyClick(cbx, Qt::Key_Insert);  // the window closed without a save
  EXPECT_EQ(janelas.vistas, 2);
  EXPECT_EQ(getInt("select count(*) from tppedido"), 2);
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_EQ(form.qry().field("cdtppedido").asInt64(), cd);
}

// A type saved in the order-type form shows in the open order form's type box.
TEST_F(CadastroPedido, ATypeSavedInItsFormShowsInTheOpenOrderForm) {
  TfrmPedido form;
  form.show();
  auto* cbx = form.findChild<QComboBox*>("cbxcdtppedido");
  ASSERT_NE(cbx, nullptr);
  const int antes = cbx->count();
  Tfrmtppedido t;
  t.show();
  executar(t, "actnovo");
  t.qry().field("nmtppedido").setString("BALCAO");
  t.qry().field("boativar").setString("S");
  executar(t, "actsalvar");
  ASSERT_FALSE(t.qry().editing()) << ultima();
  EXPECT_EQ(cbx->count(), antes + 1);
  EXPECT_GE(cbx->findText(QStringLiteral("BALCAO")), 0);
}

// With no order type, "Novo" says so and asks "Deseja cadastrar agora?": No
// opens nothing; Yes opens the type form, and after its save a new order
// starts with it, its payment terms on screen.
TEST_F(CadastroPedido, NoOrderTypeYetOffersToMakeOneFromNovo) {
  exec("delete from tppedido");
  TfrmPedido form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text,
            "Não há tipo de Pedido Venda cadastrado.\rCrie um tipo de Pedido Venda antes de continuar.\rDeseja "
            "cadastrar agora?");
  EXPECT_EQ(person.messages()[0].buttons, orvane::core::ButtonYes | orvane::core::ButtonNo);
  EXPECT_EQ(janelas.vistas, 0);
  EXPECT_FALSE(form.qry().editing());

  janelas.passos.push_back(tipoNovo("VAREJO"));
  person.answer(orvane::core::ButtonYes);
  executar(form, "actnovo");
  EXPECT_EQ(janelas.vistas, 1);
  ASSERT_GT(tipo("VAREJO"), 0) << ultima();
  executar(form, "actnovo");
  EXPECT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("cdtppedido").asInt64(), tipo("VAREJO"));
  // A type made for the order carries its payment terms: the order shows their box.
  EXPECT_EQ(getStr("select bocondpagto from tppedido where cdtppedido=:t", {{"t", tipo("VAREJO")}}), "S");
  auto* condicao = form.findChild<QComboBox*>("cbxcdcondpagto");
  ASSERT_NE(condicao, nullptr);
  EXPECT_TRUE(condicao->isVisible());
}

// A user whose rights keep "Novo" of the order-type form off is told so and
// nothing opens.
TEST_F(CadastroPedido, WithoutTheRightToInsertTypesNothingOpens) {
  direitos({{"FRMTPPEDIDO", "ACTNOVO", "N", "S"}});
  TfrmPedido form;
  form.show();
  novo(form);
  auto* cbx = form.findChild<QComboBox*>("cbxcdtppedido");
  ASSERT_NE(cbx, nullptr);
  person.clear();
  QTest::keyClick(cbx, Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 0);
  EXPECT_EQ(ultima(), "Usuário sem permissão para cadastrar Tipo de Pedido.");
  EXPECT_EQ(form.qry().state(), State::Insert);
}

}  // namespace
}  // namespace orvane::pedidotest

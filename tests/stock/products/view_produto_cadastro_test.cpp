// What the product form needs and the database does not have yet, made from
// the product form itself: a product type by F2 on its box, the company's
// group mask and a group from the "Grupo" link, a type from the refusal of
// the save. Each opens over the product form, which keeps what was typed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <iostream>

#include "session/orm/usuario.h"
#include "session/view/formularios.h"
#include "masterdata/company/view/empresa.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/view/tpproduto.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::stock::teste {
namespace {

using State = db::Dataset::State;

// The record form a make-one window holds.
template <class F>
F* formDa(QDialog& d) {
  F* f = d.findChild<F*>();
  EXPECT_NE(f, nullptr) << d.objectName().toStdString();
  return f;
}

// A click on the form's toolbar button of that action.
void clicar(ui::view::registro::RecordFormWindow& f, const char* acao) {
  auto* tb = f.findChild<QToolBar*>("tlb");
  ASSERT_NE(tb, nullptr);
  QWidget* b = tb->widgetForAction(f.acao(acao));
  ASSERT_NE(b, nullptr) << acao;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types into an edit and leaves it (Enter, or Tab where Enter does nothing),
// as the person does.
void digitar(QWidget* w, const char* texto, Qt::Key sai = Qt::Key_Return) {
  ASSERT_NE(w, nullptr);
  w->setFocus();
  QTest::keyClicks(w, QString::fromUtf8(texto));
  QTest::keyClick(w, sai);
}

class CadastroProduto : public TelaProduto {
 protected:
  void SetUp() override {
    TelaProduto::SetUp();
    // The product screens' registration: the type form and the group's maker.
    view::registerProductForms();
    app::view::registerModuleForm("actempresa",
                                  [](QWidget* o) -> QWidget* { return new masterdata::view::TfrmEmpresa(o); });
  }
  // In the make-one window: a product type of that name that keeps stock,
  // typed and saved.
  std::function<void(QDialog&)> tipoNovo(const char* nome) {
    return [this, nome](QDialog& d) {
      auto* f = formDa<view::Tfrmtpproduto>(d);
      if (!f) return;
      EXPECT_EQ(f->qry().state(), State::Insert) << ultima();
      digitar(f->findChild<QWidget*>("nmtpproduto"), nome);
      f->qry().field("boestoque").setString("S");
      clicar(*f, "actsalvar");
      EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
    };
  }
  // The user may not insert product types (actnovo of frmtpproduto disabled).
  void semNovoTipo() {
    exec("insert into grupos (cdgrupos, nmgrupos) values (900, 'DIREITOS')");
    exec("insert into grpusu (cdusuario, cdgrupos) values (1, 900)");
    exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (900, 1, 'DIREITOS')");
    exec("insert into grppapel (cdpapel, cdgrupos) values (900, 900)");
    exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values "
         "(901, 1, 'FRMTPPRODUTO', 'ACTNOVO', 'ACTNOVO')");
    exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (901, 900, 'N', 'S')");
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    app::TModelUsuario::CarregarPermissoes(sessao->usuario);
  }
  // The product in insert with its name typed.
  void novoComNome() {
    view::TfrmProduto& f = abrirForm();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.acao("actnovo")->trigger();
    ASSERT_EQ(qry().state(), State::Insert) << ultima();
    digitar(f.findChild<QWidget*>("nmproduto"), "CAFE", Qt::Key_Tab);
  }
};

// F2 on the type box opens the product-type form over the product, in
// "Novo"; its save closes it and the type box has the new type, in the
// form's list and the session's; Insert and Cancel leave the product as it
// was; a user without the right to insert types is told so.
TEST_F(CadastroProduto, F2OnTheTypeBoxMakesATypeAndTheProductKeepsWhatWasTyped) {
  novoComNome();
  auto* tipo = form->findChild<QComboBox*>("cdtpproduto");
  ASSERT_NE(tipo, nullptr);
  const int antes = tipo->count();
  passos.passos.push_back(tipoNovo("BEBIDAS"));
  tipo->setFocus();
  QTest::keyClick(tipo, Qt::Key_F2);
  EXPECT_EQ(passos.mostrados, 1);
  const std::int64_t cd = num("select cdtpproduto from tpproduto where cdempresa=1 and nmtpproduto='BEBIDAS'");
  ASSERT_GT(cd, 0) << ultima();
  EXPECT_EQ(qry().state(), State::Insert);
  EXPECT_EQ(campo("nmproduto"), "CAFE");
  EXPECT_EQ(campo("cdtpproduto"), std::to_string(cd));
  EXPECT_EQ(tipo->count(), antes + 1);
  EXPECT_EQ(tipo->currentText(), QStringLiteral("BEBIDAS"));
  EXPECT_GE(listasProdutos().tpproduto.indiceDe(&TTPProduto::nmtpproduto, std::string("BEBIDAS")), 0)
      << "the session's list of types follows the table";
  // A new type shows the product's values and taxes unless unticked: the
  // product of this type keeps its price box.
  EXPECT_EQ(str("select bovalor || bost || botributacao || boservico from tpproduto where cdtpproduto=" +
                std::to_string(cd)),
            "SSSN");
  ASSERT_NE(form->findChild<QWidget*>("vlvenda"), nullptr);
  EXPECT_TRUE(form->findChild<QWidget*>("vlvenda")->isVisibleTo(form.get())) << "the price box";

  // Insert, then the window closed: nothing made, the product as it was.
  QTest::keyClick(tipo, Qt::Key_Insert);
  EXPECT_EQ(passos.mostrados, 2);
  EXPECT_EQ(num("select count(*) from tpproduto where cdempresa=1"), 2);
  EXPECT_EQ(qry().state(), State::Insert);
  EXPECT_EQ(campo("cdtpproduto"), std::to_string(cd));

  semNovoTipo();
  person.clear();
  QTest::keyClick(tipo, Qt::Key_F2);
  EXPECT_EQ(passos.mostrados, 2) << "nothing opens";
  EXPECT_EQ(ultima(), "Usuário sem permissão para cadastrar Tipo Produto.");
}

// A type saved in its own form while the product form is open shows in the
// product's type box at once.
TEST_F(CadastroProduto, ATypeSavedElsewhereShowsInTheOpenProductForm) {
  abrirForm();
  auto* tipo = form->findChild<QComboBox*>("cdtpproduto");
  ASSERT_NE(tipo, nullptr);
  const int antes = tipo->count();
  view::Tfrmtpproduto t;
  t.show();
  t.acao("actnovo")->trigger();
  t.qry().field("nmtpproduto").setString("LIMPEZA");
  t.acao("actsalvar")->trigger();
  ASSERT_FALSE(t.qry().editing()) << ultima();
  EXPECT_EQ(tipo->count(), antes + 1);
  EXPECT_GE(tipo->findText(QStringLiteral("LIMPEZA")), 0);
}

// Without a group mask, a click on "Grupo" says the mask is made in the
// company form and offers it: the company opens in edit, the mask is typed
// and saved, and the next click makes the group, which the product takes.
TEST_F(CadastroProduto, TheGroupLinkAsksForTheMaskInTheCompanyFormThenMakesTheGroup) {
  exec("update empresa set dsmaskgrupo=null where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  novoComNome();
  auto* link = form->findChild<QLabel*>("lblgrupo");
  ASSERT_NE(link, nullptr);
  passos.passos.push_back([this](QDialog& d) {
    auto* f = formDa<masterdata::view::TfrmEmpresa>(d);
    if (!f) return;
    EXPECT_EQ(f->qry().state(), State::Edit) << ultima();
    QApplication::processEvents();
    QWidget* mascara = ui::view::registro::controleDoCampo(f, "dsmaskgrupo");
    EXPECT_EQ(d.focusWidget(), mascara) << "the company opens at its group mask";
    f->qry().field("nuinscest").setString("110.042.490.114");
    digitar(ui::view::registro::controleDoCampo(f, "dsmaskgrupo"), "99.99");
    clicar(*f, "actsalvar");
    EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
  });
  person.answer(core::ButtonYes);
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text,
            "A máscara do grupo não está definida no cadastro da empresa.\rDeseja cadastrar agora?");
  EXPECT_EQ(person.messages().front().buttons, core::ButtonYes | core::ButtonNo);
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(str("select dsmaskgrupo from empresa where cdempresa=1"), "99.99");
  EXPECT_EQ(sessao->empresa.dsmaskgrupo, "99.99") << "the session's company follows its row";
  EXPECT_EQ(qry().state(), State::Insert);
  EXPECT_EQ(campo("nmproduto"), "CAFE");

  person.answerText("Bebidas");
  QTest::mouseClick(link, Qt::LeftButton);
  const std::string nivel = str("select nunivel from grupo where cdempresa=1 and nmgrupo='BEBIDAS'");
  ASSERT_FALSE(nivel.empty()) << ultima();
  EXPECT_EQ(campo("nunivel"), nivel);
  EXPECT_EQ(campo("cdgrupo"), std::to_string(num("select cdgrupo from grupo where cdempresa=1 and nmgrupo='BEBIDAS'")));
  EXPECT_EQ(qry().state(), State::Insert);
}

// The save refused because no product type keeps stock offers to make one;
// the type made goes into the product, which saves then.
TEST_F(CadastroProduto, TheRefusalForATypeThatKeepsStockOffersToMakeOne) {
  exec("update tpproduto set boestoque='N' where cdempresa=1");
  novoComNome();
  for (auto [c, v] : {std::pair{"cdtpproduto", "1"}, {"cdtpitem", "00"}, {"cdunidade", "1"}, {"cdorigem", "0"},
                      {"nuclfiscal", "84713012"}, {"nunivel", "1"}})
    por(c, v);
  // Answered No, nothing opens and the product stays as typed.
  form->acao("actsalvar")->trigger();
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_NE(person.messages()[0].text.find("tem que ser de um tipo de produto que controla estoque.\rNenhum tipo de "
                                           "produto cadastrado controla estoque.\rDeseja cadastrar agora?"),
            std::string::npos)
      << person.messages()[0].text;
  EXPECT_EQ(passos.mostrados, 0);
  EXPECT_TRUE(qry().editing());

  passos.passos.push_back(tipoNovo("MERCADORIA"));
  person.answer(core::ButtonYes);
  form->acao("actsalvar")->trigger();
  EXPECT_EQ(passos.mostrados, 1);
  const std::int64_t cd = num("select cdtpproduto from tpproduto where cdempresa=1 and nmtpproduto='MERCADORIA'");
  ASSERT_GT(cd, 0);
  EXPECT_EQ(campo("cdtpproduto"), std::to_string(cd)) << "the refused field takes the type made";
  EXPECT_EQ(campo("nmproduto"), "CAFE");
  EXPECT_EQ(qry().state(), State::Insert);
  form->acao("actsalvar")->trigger();
  EXPECT_FALSE(qry().editing()) << ultima();
}

}  // namespace
}  // namespace orvane::stock::teste

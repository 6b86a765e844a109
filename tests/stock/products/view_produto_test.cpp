// The product form offscreen: the layout the product type and the company
// decide (every row of both tables), the new product's defaults, the code
// modes of the code edit, and the product form opened by code from the main
// window's opener.
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

#include "session/classe/catalogo.h"
#include "stock/products/controller/frm_produto.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "tests/ui/foto.h"
#include "ui/record/classe/registro.h"

namespace orvane::stock::teste {
namespace {

class FormProduto : public TelaProduto {
 protected:
  void SetUp() override {
    TelaProduto::SetUp();
    sessao->empresa.cdtpregime = 3;
    sessao->empresa.bomovto = "S";
  }
  // Product 50 of type `cdtipo`, opened in a new form.
  void abrirDoTipo(std::int32_t cdtipo) {
    exec("delete from produto where cdempresa=1 and cdproduto=50");
    produto(50, "PRODUTO DO TIPO");
    exec("update produto set cdtpproduto=:t where cdempresa=1 and cdproduto=50", {{"t", cdtipo}});
    abrirForm();
    ASSERT_TRUE(form->Abrir(50));
  }
  // The state a rule gives its controls when its flags are `sim`, with
  // actions the form withholds (their table is not in this database) hidden.
  bool esperado(const RegraVisibilidade& r, const std::string& c, bool sim) {
    if (c.rfind("act", 0) == 0 && form->controlador().retida(c)) return false;
    return r.esconde ? !sim : sim;
  }
  // The first group of the registration page shown with an empty place among
  // its pairs, with the line; empty when none has.
  std::string buraco() {
    for (const char* g : {"gbxcomissao", "gbxestoque", "gbxvalor", "gbxcadastro", "gbxpeso", "gbxpis", "gbxcofins",
                          "gbxipi", "gbxicms", "gbxoutros", "gbxibscbs"}) {
      auto* grupo = form->findChild<QWidget*>(g);
      if (!grupo || grupo->isHidden()) continue;
      if (const std::string b = uitest::buracoNaGrade(grupo); !b.empty()) return std::string(g) + " " + b;
    }
    // The groups shown on the page: none starts right of an empty place.
    auto* pagina = form->findChild<QWidget*>("pnlcadastro");
    auto* grade = pagina ? qobject_cast<QGridLayout*>(pagina->layout()) : nullptr;
    if (!grade) return "sem pagina";
    std::map<int, std::set<int>> ocupadas, inicios;
    for (int i = 0; i < grade->count(); ++i) {
      QWidget* w = grade->itemAt(i)->widget();
      if (!w || w->isHidden()) continue;
      int l = 0, c = 0, ls = 0, cs = 0;
      grade->getItemPosition(i, &l, &c, &ls, &cs);
      inicios[l].insert(c);
      for (int r = l; r < l + ls; ++r)
        for (int k = c; k < c + cs; ++k) ocupadas[r].insert(k);
    }
    for (const auto& [linha, colunas] : inicios)
      if (!ocupadas[linha].count(0)) return "pnlcadastro linha " + std::to_string(linha);
    return {};
  }
  void tecla(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
};

TEST_F(FormProduto, EachTypeFlagShowsAndHidesItsControls) {
  for (const RegraVisibilidade& r : TControllerFrmProduto::RegrasTipo()) {
    std::map<std::string, std::string> so, menos;
    for (const std::string& f : r.flags) so[f] = "S";
    for (const std::string& f : flagsTipo())
      if (!so.count(f)) menos[f] = "S";
    for (bool sim : {true, false}) {
      SCOPED_TRACE(r.flags.front() + (sim ? " S" : " N"));
      abrirDoTipo(tipo(sim ? so : menos));
      for (const std::string& c : r.controles) EXPECT_EQ(mostrado(c), esperado(r, c, sim)) << c;
      EXPECT_EQ(buraco(), "");
    }
  }
}

TEST_F(FormProduto, TheUnitBoxNarrowsWithASecondUnitAndAServiceHidesIcmsAndIpi) {
  abrirDoTipo(tipo({{"bounidade2", "S"}}));
  EXPECT_EQ(form->findChild<QWidget*>("cdunidade")->width(), 60);
  EXPECT_TRUE(mostrado("cdunidade2"));
  abrirDoTipo(tipo({}));
  EXPECT_EQ(form->findChild<QWidget*>("cdunidade")->width(), 318);
  EXPECT_FALSE(mostrado("bodividir"));
  abrirDoTipo(tipo({{"boservico", "S"}, {"botributacao", "S"}}));
  form->resize(1366, 768);
  uitest::fotografar(*form, "produto-servico");
  EXPECT_FALSE(mostrado("gbxicms"));
  EXPECT_FALSE(mostrado("gbxipi"));
  EXPECT_TRUE(mostrado("gbxpis"));
}

TEST_F(FormProduto, EachCompanySettingShowsAndHidesItsControls) {
  masterdata::TEmpresa& e = sessao->empresa;
  // A type that hides nothing: every flag but "Serviço".
  std::map<std::string, std::string> todas;
  for (const std::string& f : flagsTipo()) todas[f] = f == "boservico" ? "N" : "S";
  const std::int32_t tipoQueMostraTudo = tipo(todas);
  abrirDoTipo(tipoQueMostraTudo);
  uitest::fotografar(*form, "produto-tudo");
  for (const RegraVisibilidade& r : TControllerFrmProduto::RegrasEmpresa()) {
    for (bool sim : {true, false}) {
      SCOPED_TRACE(r.flags.front() + (sim ? " S" : " N"));
      std::vector<std::pair<const persistence::Column*, core::Value>> antes;
      for (const std::string& f : r.flags) {
        if (f == "simples") {
          e.cdtpregime = sim ? 1 : 3;
          continue;
        }
        const persistence::Column* c = e.meta().find(f);
        ASSERT_NE(c, nullptr) << f;
        antes.emplace_back(c, c->get(e));
        c->set(e, std::string(sim ? "S" : "N"));
      }
      abrirDoTipo(tipoQueMostraTudo);
      for (const std::string& c : r.controles) EXPECT_EQ(mostrado(c), esperado(r, c, sim)) << c;
      EXPECT_EQ(buraco(), "");
      for (auto& [c, v] : antes) c->set(e, v);
      e.cdtpregime = 3;
    }
  }
}

TEST_F(FormProduto, ANewProductStartsActiveReleasedWithWeightsOneAndIcms90) {
  abrirForm();
  form->acao("actnovo")->trigger();
  ASSERT_EQ(qry().state(), db::Dataset::State::Insert);
  EXPECT_EQ(campo("boativar"), "S");
  for (const char* c : {"bosaida", "bopedido", "boentrada", "boordcompra", "boorcamento", "bopedidomaterial",
                        "boordserv", "bomovto", "borequisicao"})
    EXPECT_EQ(campo(c), "S") << c;
  EXPECT_EQ(campo("psliquido"), "1");
  EXPECT_EQ(campo("psbruto"), "1");
  EXPECT_EQ(campo("nusticms"), "90");
  EXPECT_EQ(campo("cdproduto"), "-1");
  for (const char* c : {"boicms", "borecuperaicms", "bocritico", "bodividir"}) EXPECT_EQ(campo(c), "N") << c;
  EXPECT_FALSE(mostrado("tbsconsulta"));
}

TEST_F(FormProduto, F8CyclesTheCodeModesAndAnUnknownAlternativeCodeKeepsTheProduct) {
  produto(11, "PARAFUSO");
  produto(12, "PORCA");
  exec("update produto set cdalternativo='ALT-12', cdcodfornecedor='F-12' where cdempresa=1 and cdproduto=12");
  abrirForm();
  ASSERT_TRUE(form->Abrir(11));
  QLineEdit* e = form->edtcodigo();
  auto* rotulo = form->findChild<QLabel*>("lblcodigo");
  ASSERT_NE(rotulo, nullptr);
  std::vector<std::string> modos;
  for (int i = 0; i < 3; ++i) {
    tecla(e, Qt::Key_F8);
    modos.push_back(rotulo->text().toStdString());
  }
  EXPECT_EQ(modos, (std::vector<std::string>{"Alternativo", "Cód Fornecedor", "Código"}));

  tecla(e, Qt::Key_F8);
  e->setText("NAO-EXISTE");
  tecla(e, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código NAO-EXISTE inexistente na tabela Produto");
  EXPECT_EQ(campo("cdproduto"), "11");
  EXPECT_EQ(e->text(), "11");
  EXPECT_EQ(rotulo->text(), "Alternativo");

  e->setText("ALT-12");
  tecla(e, Qt::Key_Return);
  EXPECT_EQ(campo("cdproduto"), "12");
  EXPECT_EQ(rotulo->text(), "Código") << "a code found brings the mode back";

  // In "Código" a code that does not exist, with "Novo" answered No, keeps 12.
  e->setText("999");
  person.answer(core::ButtonNo);
  tecla(e, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 999 inexistente na tabela Produto.\rDeseja inserí-lo?");
  EXPECT_EQ(campo("cdproduto"), "12");
  EXPECT_EQ(e->text(), "12");
}

// "Cor Localizar" shows the colour the search paints the product with, and is
// chosen in the colour dialog, never typed.
TEST_F(FormProduto, TheSearchColourShowsAsAColour) {
  abrirDoTipo(tipo({{"bocaracteristicas", "S"}}));
  exec("update produto set nucor=255 where cdempresa=1 and cdproduto=50");
  ASSERT_TRUE(form->Abrir(50));
  auto* cor = form->findChild<QLineEdit*>("nucor");
  ASSERT_NE(cor, nullptr);
  EXPECT_TRUE(cor->isReadOnly());
  EXPECT_TRUE(cor->styleSheet().contains("rgb(255,0,0)")) << cor->styleSheet().toStdString();
  // With ORVANE_SCREENSHOT_DIR set, the page at 1366x768 as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form->resize(1366, 768);
    if (auto* pgc = form->findChild<QTabWidget*>()) {
      if (QWidget* pagina = form->findChild<QWidget*>("tbscaracteristicas")) pgc->setCurrentWidget(pagina);
    }
    QCoreApplication::processEvents();
    form->grab().save(QString::fromUtf8(dir) + "/produto-cor-localizar.png");
  }
}

// The price typed into "Venda" as a person types it: entered by Tab (the box
// shows the number to type over, all of it chosen), the type and the group
// chosen after it, another page and back; the price stays what was typed.
TEST_F(FormProduto, TheSalePriceKeepsWhatIsTypedOverIt) {
  const std::int32_t t = tipo({{"bovalor", "S"}, {"boestoque", "S"}, {"botpcliente", "S"}});
  exec("update grupo set cdtpproduto=:t, cdunidade=1, nuclfiscal='73181500' where cdempresa=1 and cdgrupo=1", {{"t", t}});
  abrirForm();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->acao("actnovo")->trigger();
  auto* venda = form->findChild<QLineEdit*>("vlvenda");
  ASSERT_NE(venda, nullptr);
  EXPECT_EQ(venda->text(), "0,0000");
  auto digitar = [&](QLineEdit* e, const char* texto) {
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
  };
  digitar(venda, "12,5");
  EXPECT_EQ(campo("vlvenda"), "12,5");
  EXPECT_EQ(venda->text(), "12,5000");

  auto* tp = form->findChild<QComboBox*>("cdtpproduto");
  tp->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tp, Qt::Key_Down);
  digitar(form->findChild<QLineEdit*>("nunivel"), "1");
  EXPECT_EQ(campo("cdtpproduto"), std::to_string(t)) << "the group's type";
  EXPECT_EQ(campo("vlvenda"), "12,5");
  QTabBar* abas = form->paginas()->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
  EXPECT_EQ(venda->text(), "12,5000");

  // A price typed over the one the box holds replaces it.
  digitar(venda, "13");
  EXPECT_EQ(campo("vlvenda"), "13");
  EXPECT_EQ(venda->text(), "13,0000");
}

// Prices typed into the boxes in the order a person may: a sale price typed
// before the cost stays what was typed, the markup following from the two; a
// markup typed afterwards prices by the markup again when the cost changes.
TEST_F(FormProduto, ASalePriceTypedBeforeTheCostStays) {
  abrirForm();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->acao("actnovo")->trigger();
  auto digitar = [&](const char* caixa, const char* texto) {
    auto* e = form->findChild<QLineEdit*>(caixa);
    ASSERT_NE(e, nullptr) << caixa;
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
  };
  auto precos = [&] { return campo("vlcusto") + " " + campo("prlucro") + " " + campo("vlvenda"); };
  digitar("vlvenda", "100");
  EXPECT_EQ(precos(), "100 0 100") << "a price on no cost stands for the cost";
  digitar("vlcusto", "60");
  EXPECT_EQ(precos(), "60 66,67 100");
  digitar("prlucro", "50");
  EXPECT_EQ(precos(), "60 50 90");
  digitar("vlcusto", "70");
  EXPECT_EQ(precos(), "70 50 105");

  // A stored price with no markup is the person's too: a cost typed over it
  // on "Editar" leaves it and shows the markup; with a markup kept, the cost
  // prices by it.
  for (const char* lucro : {"0", "25"}) {
    SCOPED_TRACE(lucro);
    form->acao("actcancelar")->trigger();
    exec("delete from produto where cdempresa=1 and cdproduto=51");
    produto(51, "PRECO GRAVADO");
    exec(std::string("update produto set vlvenda=100, vlcusto=80, prlucro=") + lucro +
         " where cdempresa=1 and cdproduto=51");
    ASSERT_TRUE(form->Abrir(51));
    form->acao("acteditar")->trigger();
    digitar("vlcusto", "60");
    EXPECT_EQ(precos(), *lucro == '0' ? "60 66,67 100" : "60 25 75");
  }
}

TEST_F(FormProduto, TheMainWindowOpensAProductByItsCode) {
  produto(11, "PARAFUSO");
  view::registerProductForms();
  abrirForm();
  const app::ActionCatalogue::Opener* o = app::ActionCatalogue::instance().opener("produto");
  ASSERT_NE(o, nullptr) << "registered by the stock screens";
  (*o)(11);
  app::registerOpener("produto", {});
  EXPECT_EQ(campo("nmproduto"), "PARAFUSO");
  EXPECT_EQ(form->findChild<QLabel*>("pnl")->text(), "Produto 11 - PARAFUSO");
}

}  // namespace
}  // namespace orvane::stock::teste

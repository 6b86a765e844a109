// "Movimentação de Estoque" offscreen: the stock limit of an exit (today's
// stock, the stock at the end of an earlier day), the moves that cannot be
// edited or deleted, a new move saved, a lot item edited and a move deleted.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <QLabel>
#include <set>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "stock/moves/view/movto.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::teste {
namespace {

using view::Tfrmmovto;
namespace widgets = platform::widgets;

// Keys go where the focus is, as from a keyboard: the first one opens the
// cell's editor, the rest reach that editor.
void typeText(const char* text) {
  // The focused widget is looked up again for each character, since the first key can open an
  // editor that takes the focus. Events are pumped after each key so that the change has happened
  // before the next character is sent; with a widget kept from the start, the second "1" of "11"
  // would go to the grid and not to its editor.
  for (const char* c = text; *c; ++c) {
    QTest::keyClick(QApplication::focusWidget(), *c);
    QApplication::processEvents();
  }
}

class FormMovto : public TelaEstoque {
 protected:
  // An action the form does not have counts as off, so a false result alone does not prove that
  // the name exists. The tests that expect false also expect true for the same name on another
  // move or before a change.
  static bool ativa(Tfrmmovto& f, const char* acao) { return f.acao(acao) && f.acao(acao)->isEnabled(); }
  // Reads the lot's balance in company 1 from the table and not from the form, so the value shows
  // what the save wrote.
  double lote(std::int32_t cditlote) {
    return persistence::TGetSQL::getDouble("select qtestoque from itlote where cdempresa=1 and cditlote=:l",
                                           {{"l", cditlote}});
  }
  // The refusal of a quantity typed on the current item, or "" when it passes.
  static std::string quantidade(Tfrmmovto& f, double q) {
    // The check runs on assignment, before any post. A quantity that passes stays in the field,
    // and later steps build on it. Only a ValidationError becomes text; any other exception leaves
    // the helper and fails the test.
    try {
      f.qrydetail().field("qtitem").setDouble(q);
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return "";
  }
};

// The same open item is tried against three limits in turn: today's stock of 3, yesterday's
// closing stock of 1 and, once the move is an entry, none. Neither the change of date nor the
// change of type needs a new item.
TEST_F(FormMovto, SaidaAcimaDoEstoqueRecusadaComOEstoqueDoDia) {
  comEstoque(11, 3);
  Tfrmmovto f;
  f.show();
  f.acao("actnovo")->trigger();
  ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert) << mensagens();
  EXPECT_EQ(f.qry().field("cdtpmovto").asInteger(), 1);  // the lowest type, an exit
  f.NovoItem();
  // The code goes in before the quantity, because the limit is that of the product on the line.
  f.qrydetail().field("cddigitado").setString("11");
  EXPECT_EQ(quantidade(f, 5), "Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a 3,000.");
  EXPECT_EQ(quantidade(f, 3), "");

  // Dated yesterday: the stock at the end of yesterday.
  historico(11, antes(1), 1);
  f.qry().field("dtemissao").setDate(antes(1));
  // 2 would have passed a moment ago against today's 3; with the move dated yesterday the limit is
  // 1.
  EXPECT_EQ(quantidade(f, 2), "Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a 1,000.");
  EXPECT_EQ(quantidade(f, 1), "");

  // An entry accepts any quantity.
  f.qry().field("cdtpmovto").setInteger(2);
  // The date is still yesterday, where an exit stops at 1, so it is the type alone that lifts the
  // limit.
  EXPECT_EQ(quantidade(f, 50), "");
}

// Two lines of one product share its stock: the second sees what the first
// already takes, and a saved line gives back only what it held.
TEST_F(FormMovto, LinhasDoMesmoProdutoDividemOEstoque) {
  comEstoque(11, 10);
  movto(50, 1, hoje(), {{501, 11, 4}});  // 6 left in stock
  // Written by SQL so that the line already carries its typed code when the form opens the move.
  exec("update itmovto set cddigitado='11' where cditmovto=501");
  Tfrmmovto f;
  f.show();
  ASSERT_TRUE(f.Abrir(50));
  f.acao("acteditar")->trigger();
  ASSERT_TRUE(f.qry().editing()) << mensagens();
  f.qrydetail().edit();
  // The limit for this line is the 6 left plus the 4 it held, 10 in all, so 6 passes. Posting it
  // leaves 10 - 6 = 4 for any other line of product 11, although nothing is saved yet.
  EXPECT_EQ(quantidade(f, 6), "");  // 2 more than it held
  f.qrydetail().post();
  f.NovoItem();
  f.qrydetail().field("cddigitado").setString("11");
  EXPECT_EQ(quantidade(f, 5), "Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a 4,000.");
  EXPECT_EQ(quantidade(f, 4), "");
  f.qrydetail().post();
  // Back to the first line: the second now takes 4, which leaves 10 - 4 = 6 for this one. The
  // limit therefore follows the posted lines of the open move and not just the stock in the table.
  f.qrydetail().first();
  f.qrydetail().edit();
  EXPECT_EQ(quantidade(f, 7), "Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a 6,000.");
}

TEST_F(FormMovto, DataFuturaRecusada) {
  Tfrmmovto f;
  f.show();
  f.acao("actnovo")->trigger();
  // Tomorrow is refused as soon as it is assigned, without waiting for the save.
  EXPECT_THROW(f.qry().field("dtemissao").setDate(core::Date(hoje().dateTime().addDays(1))), core::ValidationError);
}

TEST_F(FormMovto, NovoMovimentoSalvo) {
  comEstoque(11, 10);
  Tfrmmovto f;
  f.show();
  f.acao("actnovo")->trigger();
  f.NovoItem();
  f.qrydetail().field("cddigitado").setString("11");
  f.qrydetail().field("qtitem").setDouble(4);
  f.qrydetail().field("vlunitario").setDouble(2.5);
  // 4 x 2.50 = 10: the total is worked out while the line is being edited, before the post.
  EXPECT_EQ(f.qrydetail().field("vltotal").asDouble(), 10);
  f.qrydetail().post();
  f.acao("actsalvar")->trigger();
  // A refused save would leave the dataset in edit, so this stops the test there and prints the
  // messages shown.
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  // The number is given during the save, so the test looks for the highest one. Moves whose
  // cdusuarioi is null are left out, which keeps a row inserted without it from being taken for
  // the new move.
  const std::int64_t cd = num("select max(cdmovto) from movto where cdempresa=1 and cdusuarioi is not null");
  ASSERT_GT(cd, 0);
  EXPECT_EQ(str("select qtestoque from produto where cdempresa=1 and cdproduto=11"), "6");
  EXPECT_EQ(f.qry().field("cdmovto").asInt64(), cd);
  EXPECT_EQ(f.qrydetail().recordCount(), 1);
}

TEST_F(FormMovto, MovimentoDeRequisicaoOuNoLivroNaoSeEditaNemExclui) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  movto(50, 1, hoje(), {{501, 11, 2}});
  exec("update movto set cditrequisicao=1 where cdmovto=50");
  // Only the second item, 602, gets a row in itlivro. One such item is enough to lock the whole
  // move, so a check of the first item alone would fail here.
  movto(60, 1, hoje(), {{601, 11, 1}, {602, 11, 1}});
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cdproduto, cditmovto) values (1, 1, 1, 11, 602)");
  movto(70, 1, hoje(), {{701, 11, 1}});
  Tfrmmovto f;
  f.show();
  for (std::int32_t cd : {50, 60}) {
    ASSERT_TRUE(f.Abrir(cd));
    EXPECT_FALSE(ativa(f, "acteditar")) << cd;
    EXPECT_FALSE(ativa(f, "actexcluir")) << cd;
    EXPECT_THROW(f.actEditarExecute(), core::ValidationError) << cd;  // refused even when called
    EXPECT_FALSE(f.qry().editing());
  }
  // The control case: move 70 has neither link, which shows that the two actions were off for 50
  // and 60 because of their links.
  ASSERT_TRUE(f.Abrir(70));
  EXPECT_TRUE(ativa(f, "acteditar"));
  EXPECT_TRUE(ativa(f, "actexcluir"));
}

TEST_F(FormMovto, LoteDoItemEditadoSegueADiferenca) {
  comEstoque(11, 10);
  // The qualified name picks the function that takes an SQL text, as opposed to the plain
  // comEstoque(11, 10) of the line above.
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, "
                                     "qtentrada, qtsaida) values (1, 5, 11, 'L5', 10, 10, 0)"));
  movto(50, 1, hoje(), {{501, 11, 5, 0, kCfopEstoque, 0, 5}});
  exec("update itmovto set cddigitado='11' where cditmovto=501");
  Tfrmmovto f;
  f.show();
  ASSERT_TRUE(f.Abrir(50));
  f.acao("acteditar")->trigger();
  ASSERT_TRUE(f.qry().editing()) << mensagens();
  // Editing starts on the move's date.
  QWidget* data = f.findChild<QWidget*>("dtemissao");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(f.focusWidget(), nullptr);
  // The focus may sit on the date control itself or on an editor inside it, so both are accepted.
  EXPECT_TRUE(f.focusWidget() == data || data->isAncestorOf(f.focusWidget()));
  f.qrydetail().edit();
  // The item's own 5 are out of the stock already: 10 are there for it.
  EXPECT_EQ(quantidade(f, 8), "");
  EXPECT_EQ(quantidade(f, 11), "Quantidade acima da quantidade em estoque!\rDigite um valor menor ou igual a 10,000.");
  // Set directly and not through quantidade(), so that a refusal would leave the test as an
  // exception and not be swallowed.
  f.qrydetail().field("qtitem").setDouble(3);
  f.qrydetail().post();
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  // Lot 5 started with 10 and the item now takes 3, so 7 remain. Taking out the new 3 without
  // giving back the old 5 would leave 2.
  EXPECT_EQ(lote(5), 7);
  EXPECT_EQ(str("select qtitem from itmovto where cditmovto=501"), "3");
}

TEST_F(FormMovto, ExcluirPergunta) {
  comEstoque(11, 10);
  movto(70, 1, hoje(), {{701, 11, 1}});
  Tfrmmovto f;
  f.show();
  ASSERT_TRUE(f.Abrir(70));
  // The answer is queued before the action is triggered, because the question is asked while the
  // action runs.
  person.answer(core::ButtonNo);
  f.acao("actexcluir")->trigger();
  EXPECT_EQ(num("select count(*) from movto where cdmovto=70"), 1);
  person.answer(core::ButtonYes);
  f.acao("actexcluir")->trigger();
  EXPECT_EQ(num("select count(*) from movto where cdmovto=70"), 0) << mensagens();
  // The deleted exit of 1 goes back to the product, which returns to the 10 it started with.
  EXPECT_EQ(str("select qtestoque from produto where cdempresa=1 and cdproduto=11"), "10");
}

// The item row as a person enters it: "Incluir", a click on the code cell,
// the code and (Tab on to the quantity) the quantity typed, then saved.
TEST_F(FormMovto, ItemDigitadoNaGrade) {
  comEstoque(11, 10);
  Tfrmmovto f;
  f.resize(1000, 700);
  f.show();
  // The clicks below are aimed at cell rectangles and the keys at the focused widget, so the
  // window has to be on screen and laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.acao("actnovo")->trigger();
  f.qry().field("cdtpmovto").setInteger(2);
  auto* incluir = f.findChild<QPushButton*>("btnincluiritem");
  ASSERT_NE(incluir, nullptr);
  QTest::mouseClick(incluir, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(f.qrydetail().state(), db::Dataset::State::Insert) << mensagens();
  widgets::DataGrid& g = f.grade();
  widgets::GridView* v = g.view();
  const int row = g.rows().rowCount() - 1;
  // The column is found by field name, so the test does not depend on the order of the grid's
  // columns. The row is the last one, where the insert has just put the new item.
  auto cell = [&](const char* c) { return g.rows().index(row, g.model().columnOf(c)); };
  // A Qt item view receives its mouse events on the viewport, and visualRect() is in viewport
  // coordinates.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell("cddigitado")).center());
  QApplication::processEvents();
  EXPECT_EQ(f.qrydetail().state(), db::Dataset::State::Insert) << mensagens();
  EXPECT_EQ(v->currentIndex(), cell("cddigitado"));
  typeText("11");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(f.qrydetail().state(), db::Dataset::State::Insert) << mensagens();
  EXPECT_EQ(f.qrydetail().field("cdproduto").asInt64(), 11) << mensagens();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell("qtitem")).center());
  QApplication::processEvents();
  typeText("4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(f.qrydetail().field("qtitem").asDouble(), 4) << mensagens();
  // The test never posts the item itself: the Return key and the save action have to get the typed
  // row into the table between them.
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  EXPECT_EQ(str("select qtestoque from produto where cdempresa=1 and cdproduto=11"), "14");
}

// A main window that runs the actions it has and keeps what it ran; the
// records opened are kept by the openers the test installs.
class JanelaTeste : public QWidget, public app::JanelaPrincipal {
 public:
  // Names are kept in lower case, because acaoDisponivel() lowers the name it is asked for but not
  // those in the set. A test erases a name to play a window without that form.
  std::set<std::string> acoes = {"actrequisicao", "actproduto"};
  std::vector<std::string> executadas;
  bool acaoDisponivel(std::string_view a) const override { return acoes.count(core::lowerAscii(a)) > 0; }
  // Keeps the name as it was given and reports success for any name, even one that is not in
  // `acoes`.
  bool executarAcao(std::string_view a) override {
    executadas.emplace_back(a);
    return true;
  }
  std::string formularioAtual() const override { return {}; }
};

class FormMovtoAberturas : public FormMovto {
 protected:
  void SetUp() override {
    FormMovto::SetUp();
    for (const char* palavra : {"requisicao", "produto"}) {
      // The current opener is copied before the recording one replaces it. A word without an
      // opener is kept as an empty one, and TearDown() registers that again. The new openers
      // capture `this`, so they must not stay registered after the fixture is gone.
      const auto* o = app::ActionCatalogue::instance().opener(palavra);
      antigos_[palavra] = o ? *o : app::ActionCatalogue::Opener{};
      app::registerOpener(palavra, [this, p = std::string(palavra)](std::int64_t cd) {
        abertos.push_back(p + " " + std::to_string(cd));
      });
    }
  }
  void TearDown() override {
    for (auto& [palavra, o] : antigos_) app::registerOpener(palavra, o);
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    FormMovto::TearDown();
  }
  std::vector<std::string> abertos;
  std::map<std::string, app::ActionCatalogue::Opener> antigos_;
};

TEST_F(FormMovtoAberturas, VinculoEProdutoAbremNosSeusFormularios) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  exec("update movto set cditrequisicao=1 where cdempresa=1 and cdmovto=911");
  JanelaTeste janela;
  // The window is the Qt parent and deletes the form, so the test must not. Showing the window
  // shows the form with it, which the isVisible() checks depend on.
  auto* f = new Tfrmmovto(&janela);
  janela.resize(1000, 700);
  janela.show();
  ASSERT_TRUE(f->Abrir(911));
  auto* requisicao = f->findChild<QLabel*>("lblcdrequisicao");
  ASSERT_NE(requisicao, nullptr);
  EXPECT_TRUE(requisicao->isVisible());
  EXPECT_EQ(requisicao->text(), "1");
  EXPECT_FALSE(f->findChild<QLabel*>("lblnusaida")->isVisible());
  EXPECT_FALSE(f->findChild<QLabel*>("lblnuordserv")->isVisible());
  QTest::mouseDClick(requisicao, Qt::LeftButton);
  EXPECT_EQ(janela.executadas, (std::vector<std::string>{"actrequisicao"}));

  // A move of a service order's item shows the order's number.
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv) values (1, 7, 4321)");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv) values (1, 70, 7)");
  exec("update movto set cditordserv=70 where cdempresa=1 and cdmovto=911");
  ASSERT_TRUE(f->Abrir(911));
  auto* ordserv = f->findChild<QLabel*>("lblnuordserv");
  EXPECT_TRUE(ordserv->isVisible());
  // The link runs from the move to item 70 and from there to order 7; the label shows that order's
  // nuordserv, 4321, and neither of the two keys.
  EXPECT_EQ(ordserv->text(), "4321");
  exec("update movto set cditordserv=null where cdempresa=1 and cdmovto=911");
  ASSERT_TRUE(f->Abrir(911));

  ASSERT_TRUE(ativa(*f, "actabrirproduto"));
  f->acao("actabrirproduto")->trigger();
  emit f->grade().rowActivated(f->qrydetail().bookmark());  // a double click on the item
  // In order: the double click on the label, the action, and the row activated in the grid. Record
  // and form go through different calls, so `executadas` was checked apart from `abertos`.
  EXPECT_EQ(abertos, (std::vector<std::string>{"requisicao 1", "produto 11", "produto 11"}));

  // Without the product form the action is off.
  janela.acoes.erase("actproduto");
  // The move is opened again so that the form asks the window once more which actions it has.
  ASSERT_TRUE(f->Abrir(911));
  EXPECT_FALSE(ativa(*f, "actabrirproduto"));
}

TEST_F(FormMovtoAberturas, F11NoCodigoEscolheOProduto) {
  comEstoque(11, 10, "PARAFUSO");
  Tfrmmovto f;
  f.resize(1000, 700);
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("cdtpmovto").setInteger(2);
  f.NovoItem();
  widgets::DataGrid& g = f.grade();
  g.view()->setCurrentIndex(g.rows().index(g.rows().rowCount() - 1, g.model().columnOf("cddigitado")));
  // The script is set before F11 is pressed, because the dialog is shown and closed inside that
  // key press. The cast to a reference throws if a dialog of another type appears, and "PARAF" is
  // only the start of the name, so the search has to match on a part.
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<ui::view::TfrmLocalizarProduto&>(d);
    l.edit(ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("PARAF");
    l.disparar(ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    l.btnOk()->click();
  }};
  QTest::keyClick(g.view(), Qt::Key_F11);
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(f.qrydetail().field("cdproduto").asInt64(), 11) << mensagens();
  EXPECT_EQ(f.qrydetail().field("nmproduto").asString(), "PARAFUSO");
}

}  // namespace
}  // namespace orvane::stock::teste

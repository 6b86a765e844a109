// "Método Processo" offscreen: refused for a product type without process
// method; the new rows' defaults (the next sequence number, one unit of
// packaging), the material's typed code, its quantity from pieces and unit
// weight and its second unit; a disabled or missing resource type refused;
// "OK" writes everything at once; the product search's entry opens it.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/gridmodel.h"
#include "stock/products/controller/metodo_processo.h"
#include "stock/products/view/metodo_processo.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::teste {
namespace {

using view::Tfrmdlgmetodoprocesso;

// Sets up product 11, whose type has the process method, and product 12 as the material the tests
// type. A test queues functions in passos.passos before calling Executar; each one drives one
// shown dialog, in order, and has to close it so that the call can return.
class MetodoProcesso : public TelaEstoque {
 protected:
  // The base set-up comes first because the data module opens from the settings of its connection.
  // The global data module pointer has to be set before a dialog is created.
  void SetUp() override {
    TelaEstoque::SetUp();
    dtm.confire.open(conn.settings());
    persistence::setDtmmain(&dtm);
    // Type 5 turns on the method and its packaging. Only product 11 is moved to this type, so
    // product 12 can serve as the product whose dialog is refused.
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bometodoprocesso, "
         "bometodoprocessoembalagem) values (1, 5, 'FABRICADO', 'S', 'S', 'S')");
    comEstoque(11, 0, "MESA");
    comEstoque(12, 10, "CHAPA");
    exec("update produto set cdtpproduto = 5, bodividir = 'N' where cdempresa = 1 and cdproduto = 11");
    // Twelve second units to one unit, and an IPI rate of 5: the material tests expect both values
    // to arrive in the row once code 12 is typed.
    exec("update produto set prunidade = 12, alipi = 5 where cdempresa = 1 and cdproduto = 12");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 1, 'SERRA', "
         "'S')");
    // TORNO is disabled on purpose: choosing type 2 must be refused by name, while type 1 goes
    // through.
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 2, 'TORNO', "
         "'N')");
    int cd = 0;
    // The gaps in 1, 2, 7, 9 tell the numbering rules apart. With four rows the next number
    // expected is 5; the highest plus one would give 10, and the first free number 3.
    for (int seq : {1, 2, 7, 9})
      exec("insert into itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto, cdtpequipamento, nusequencia) "
           "values (1, :c, 11, 1, :s)",
           {{"c", ++cd}, {"s", seq}});
    // Puts the dialog behind the product search's entry. TearDown installs an empty function in
    // its place, so the entry does not carry over to the next test.
    Tfrmdlgmetodoprocesso::Instalar();
  }
  // Undoes SetUp before the base closes down: the kept search dialogs are dropped while the data
  // module is still set, and the global pointer is cleared before the member it points to is
  // destroyed.
  void TearDown() override {
    ui::instalarMetodoProcesso({});
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    TelaEstoque::TearDown();
  }
  // Runs f and gives back the text of the validation error it throws, or an empty string when
  // nothing is refused. Only ValidationError is caught, so an exception of another kind still
  // fails the test.
  static std::string refusal(const std::function<void()>& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  // Owned by the fixture but reached by the program through the global pointer, which is why the
  // pointer may not outlive it.
  persistence::Tdtmmain dtm;
};

TEST_F(MetodoProcesso, SemMetodoNoTipoNadaAbre) {
  // The refusal comes before a dialog exists: the call returns false, leaves its message, and the
  // count of shown dialogs stays at 0.
  EXPECT_FALSE(Tfrmdlgmetodoprocesso::Executar(12));
  EXPECT_EQ(ultima(), "Não está ativado o método processo para o produto.");
  EXPECT_EQ(passos.mostrados, 0);
}

TEST_F(MetodoProcesso, LinhasNovasRegrasEOkGravaTudo) {
  // This function runs while Executar waits on the dialog. The checks of the database come after
  // the call, because the rows posted here are written only by the OK button at the end.
  passos.passos = {[this](QDialog& d) {
    auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
    TControllerMetodoProcesso& c = f.controlador();
    EXPECT_EQ(f.abas()->tabText(1), "&Recursos (4)");
    db::Query& r = c.recurso();
    r.append();
    // Four rows are there from SetUp, so the appended one takes number 5, which was free between 2
    // and 7.
    EXPECT_EQ(r.field("nusequencia").asInteger(), 5);
    EXPECT_EQ(r.field("boativado").asString(), "S");
    // A refused post leaves the row in insertion, so the next lines go on filling the same one.
    // The disabled type is refused earlier, as the field is set, and the row still accepts type 1
    // afterwards.
    EXPECT_EQ(refusal([&] { r.post(); }), "Tipo de Equipamento é um campo obrigatório.");
    EXPECT_EQ(refusal([&] { r.field("cdtpequipamento").setInt64(2); }), "Tipo de equipamento TORNO está desativado.");
    r.field("cdtpequipamento").setInt64(1);
    r.post();
    db::Query& m = c.material();
    m.append();
    // Typing the code as text is what looks the product up: its number, name and IPI rate come
    // into the row, and the second quantity is worked out from the starting quantity, 1 x 12 = 12.
    m.field("cddigitado").setString("12");
    EXPECT_EQ(m.field("cdprodutomaterial").asInteger(), 12);
    EXPECT_EQ(m.field("nmproduto").asString(), "CHAPA");
    EXPECT_DOUBLE_EQ(m.field("alipi").asDouble(), 5);
    EXPECT_DOUBLE_EQ(m.field("qtitem2").asDouble(), 12) << "the typed material's factor on the quantity 1";
    // Pieces times unit weight gives the quantity: 3 x 2.5 = 7.5. It is a calculated proposal, not
    // a lock, since the next step types another quantity over it.
    m.field("qtpeca").setDouble(3);
    m.field("qtpesounitario").setDouble(2.5);
    EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 7.5);
    // The two quantities follow each other in both directions: 2 x 12 = 24 going forward, then 36
    // / 12 = 3 going back. The row is therefore posted with 3 and 36, the values the query at the
    // end looks for.
    m.field("qtitem").setDouble(2);
    EXPECT_DOUBLE_EQ(m.field("qtitem2").asDouble(), 24);  // factor 12, not dividing
    m.field("qtitem2").setDouble(36);
    EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 3);
    m.post();
    db::Query& e = c.embalagem();
    // The quantity is left alone here, so the 1 read back from the packaging table is the new
    // row's default.
    e.append();
    e.field("cddigitado").setString("12");
    e.post();
    // A field of the product itself, not of a grid: the same OK has to write it along with the
    // rows.
    c.produto().field("dsdesenho").setString("D-1");
    // The multiplication factor is typed with a comma and reads as a percentage.
    auto* fator = f.findChild<QLineEdit*>("prqtitem");
    ASSERT_NE(fator, nullptr);
    // Focus moves only within an active window, and the edit formats its text as the focus leaves
    // it; hence the wait before typing.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    fator->setFocus();
    fator->selectAll();
    // Typed as "2,5", the text becomes "2,50" once Tab leaves the edit, and the product is saved
    // with 2.5, read below as 25 tenths.
    QTest::keyClicks(fator, "2,5");
    QTest::keyClick(fator, Qt::Key_Tab);
    EXPECT_EQ(fator->text().toStdString(), "2,50");
    // The order-quantity choice: one production order per unit.
    ASSERT_NE(f.findChild<QWidget*>("cbxcdtpqtitemordproducao"), nullptr);
    c.produto().field("cdtpqtitemordproducao").setInteger(2);
    // The tab's caption counts the rows, so the material posted above has to show in it before
    // anything is saved.
    EXPECT_EQ(f.abas()->tabText(0), "&Matéria-Prima (1)");
    f.findChild<QPushButton*>("btnok")->click();
  }};
  EXPECT_TRUE(Tfrmdlgmetodoprocesso::Executar(11)) << mensagens();
  EXPECT_EQ(num("select count(*) from itprodutorecurso where cdempresa = 1 and cdproduto = 11 and nusequencia = 5"), 1);
  // The quantity is multiplied by 10 and cast to an integer so that the text does not depend on
  // how many decimals the database prints: 3 becomes 30, and a wrong 3.4 would show as 34.
  EXPECT_EQ(str("select cdprodutomaterial || '|' || cast(qtitem * 10 as integer) || '|' || cast(qtitem2 as integer) "
                "from itprodutomaterial where cdempresa = 1 and cdproduto = 11"),
            "12|30|36");
  EXPECT_EQ(str("select cdprodutoembalagem || '|' || cast(qtitem as integer) from itprodutoembalagem where "
                "cdempresa = 1 and cdproduto = 11"),
            "12|1");
  EXPECT_EQ(str("select dsdesenho || '|' || cdtpqtitemordproducao || '|' || cast(prqtitem * 10 as integer) from "
                "produto where cdempresa = 1 and cdproduto = 11"),
            "D-1|2|25");
}

// The orders of the product take the method's quantities times their own: a
// negative quantity is refused on each grid and the row keeps its own.
TEST_F(MetodoProcesso, ANegativeQuantityIsRefusedOnEveryGridThatGivesTheOrdersTheirLines) {
  // Results are gathered inside the dialog and compared after it closes, four refusals and four
  // kept values, one for each pair below.
  std::vector<std::string> recusas;
  std::vector<double> ficaram;
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
    TControllerMetodoProcesso& c = f.controlador();
    // The material's second quantity has its own entry because it feeds the first one through the
    // unit factor, so a negative value could come in that way as well.
    for (auto [q, campo] : {std::pair{&c.material(), "qtitem"}, std::pair{&c.material(), "qtitem2"},
                            std::pair{&c.custo(), "qtitem"}, std::pair{&c.embalagem(), "qtitem"}}) {
      // The row starts from a valid 2, which differs from both the default 1 and the refused -1,
      // so the value read afterwards proves that the field kept what it had. Cancelling drops the
      // row before the next pair, which may use the same grid.
      q->append();
      q->field(campo).setDouble(2);
      recusas.push_back(refusal([&] { q->field(campo).setDouble(-1); }));
      ficaram.push_back(q->field(campo).asDouble());
      q->cancel();
    }
    d.reject();
  }};
  EXPECT_FALSE(Tfrmdlgmetodoprocesso::Executar(11));
  EXPECT_EQ(recusas, std::vector<std::string>(4, "Quantidade não pode ser negativa."));
  EXPECT_EQ(ficaram, std::vector<double>(4, 2));
}

// "OK" refused by a rule of the database: the rule's own text (never the
// engine's), the dialog stays open with what was typed, nothing is written.
TEST_F(MetodoProcesso, OkRecusadoPorRegraDoBancoMostraOTextoDaRegra) {
  // The trigger fires on every insert into the table, yet the post inside the dialog succeeds:
  // posted rows are held back and reach the database only with OK, where the rule then refuses
  // them.
  exec("create trigger tbi_itprodutorecurso_teste for itprodutorecurso before insert as begin "
       "exception orvane_grupo_em_uso; end");
  bool aberto = false;
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
    db::Query& r = f.controlador().recurso();
    r.append();
    r.field("cdtpequipamento").setInt64(1);
    r.post();
    f.findChild<QPushButton*>("btnok")->click();
    // Has to be read before reject(), which hides the dialog. An accepted dialog would be hidden
    // with result 1, making both halves false.
    aberto = d.isVisible() || d.result() == 0;
    d.reject();
  }};
  EXPECT_FALSE(Tfrmdlgmetodoprocesso::Executar(11));
  exec("drop trigger tbi_itprodutorecurso_teste");
  EXPECT_TRUE(aberto);
  EXPECT_EQ(ultima(), "O grupo tem produtos ou sub-grupos.") << mensagens();
  // The four rows of SetUp and no fifth: the refused OK left nothing behind.
  EXPECT_EQ(num("select count(*) from itprodutorecurso where cdempresa = 1 and cdproduto = 11"), 4);
}

// Cancelling writes nothing; the product search's "Método Processo" opens the
// dialog of the current row's product.
TEST_F(MetodoProcesso, PelaPesquisaDeProdutoECancelarNaoGrava) {
  // The two steps are nested. Triggering the action in the first opens the method dialog, the
  // second step runs and closes it, and only then does the first go on to reject the search.
  std::string aberto;
  passos.passos = {[](QDialog& d) {
                     auto& l = dynamic_cast<ui::view::TfrmLocalizarProduto&>(d);
                     l.edit(ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("MESA");
                     // Setting the text alone does not search; this runs the search so that MESA
                     // is the current row, which the action needs in order to know its product.
                     l.disparar(ui::view::TfrmLocalizarProduto::Texto::nmproduto);
                     QAction* a = l.findChild<QAction*>("actmetodoprocesso");
                     ASSERT_TRUE(a->isEnabled());
                     a->trigger();
                     l.reject();
                   },
                   [&aberto](QDialog& d) {
                     auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
                     aberto = f.controlador().produto().field("nmproduto").asString();
                     f.controlador().recurso().append();
                     f.controlador().recurso().field("cdtpequipamento").setInt64(1);
                     // The row is complete and posted, so the unchanged count of 4 at the end
                     // comes from the cancel and not from an invalid row.
                     f.controlador().recurso().post();
                     d.reject();
                   }};
  ui::view::LocalizarProduto();
  EXPECT_EQ(aberto, "MESA") << mensagens();
  EXPECT_EQ(num("select count(*) from itprodutorecurso where cdempresa = 1 and cdproduto = 11"), 4);
}

// F11 in a material's code opens the product search; the chosen product
// becomes the material.
TEST_F(MetodoProcesso, F11NoCodigoDaMateriaPrimaBuscaOProduto) {
  passos.passos = {[this](QDialog& d) {
                     auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
                     platform::widgets::DataGrid* g = f.grade("grdmaterial");
                     ASSERT_NE(g, nullptr);
                     f.controlador().material().append();
                     // F11 acts on the current cell, so the cell must be in the code column.
                     // Product 11 has no materials yet, which makes the appended row number 0.
                     g->view()->setCurrentIndex(g->rows().index(0, g->model().columnOf("cddigitado")));
                     // Does not return until the search opened by the key has closed, so the next
                     // line already sees the chosen product.
                     QTest::keyClick(g->view(), Qt::Key_F11);
                     EXPECT_EQ(f.controlador().material().field("cdprodutomaterial").asInteger(), 12) << mensagens();
                     d.reject();
                   },
                   [](QDialog& d) {
                     auto& l = dynamic_cast<ui::view::TfrmLocalizarProduto&>(d);
                     l.edit(ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("CHAPA");
                     l.disparar(ui::view::TfrmLocalizarProduto::Texto::nmproduto);
                     l.btnOk()->click();
                   }};
  Tfrmdlgmetodoprocesso::Executar(11);
  // One for the method dialog and one for the search: the key did open a second dialog.
  EXPECT_EQ(passos.mostrados, 2);
}

// A material shows its units; "Quantidade 2" takes the focus only with a unit
// factor, and without one a new quantity leaves it as it was.
TEST_F(MetodoProcesso, AMaterialShowsItsUnitsAndItsSecondQuantityNeedsAUnitFactor) {
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 91, 'KG')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 92, 'CX')");
  exec("update produto set cdunidade = 91, cdunidade2 = 92 where cdempresa = 1 and cdproduto = 12");
  // Product 13 is created without a unit factor, in contrast to product 12 with its 12 units.
  comEstoque(13, 10, "PARAFUSO");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
    platform::widgets::DataGrid* g = f.grade("grdmaterial");
    ASSERT_NE(g, nullptr);
    const int segunda = g->model().columnOf("qtitem2");
    db::Query& m = f.controlador().material();
    m.append();
    m.field("cddigitado").setString("12");
    EXPECT_EQ(m.field("nmunidade").asString() + "/" + m.field("nmunidade2").asString(), "KG/CX");
    // The rule answers for the current row, not for the column as a whole: it allows the cell for
    // material 12 and refuses it for material 13 further down.
    EXPECT_TRUE(g->view()->cellFocusRule(segunda));
    m.post();
    m.append();
    m.field("cddigitado").setString("13");
    EXPECT_FALSE(g->view()->cellFocusRule(segunda)) << "no unit factor";
    m.field("qtitem").setDouble(4);
    // An empty and a zero second quantity both count as untouched; what must not appear is a
    // number worked out from the 4.
    EXPECT_TRUE(m.field("qtitem2").isNull() || m.field("qtitem2").asDouble() == 0);
    // The material's tax rates read as rates ("18,00"), not as bare numbers.
    m.field("alicms").setDouble(18);
    m.field("alpis").setDouble(1.65);
    // Read through the grid's display role, since the formatting belongs to the grid and not to
    // the field. Row 1 is the second material, the one being filled.
    for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"alpis", "1,65"}})
      EXPECT_EQ(g->rows().index(1, g->model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
          << campo;
    m.post();
    // The release time of a resource has its own unit.
    EXPECT_GE(f.grade("grdrecurso")->model().columnOf("cdtpduracaoliberacao"), 0);
    // A picture is saved only when the variable names a folder; pending events are handled first
    // so that it shows the finished layout.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(dir) + "/metodo-processo.png");
    }
    d.reject();
  }};
  Tfrmdlgmetodoprocesso::Executar(11);
  EXPECT_EQ(passos.mostrados, 1) << mensagens();
}

// With every column of the type shown, the range, each tax's rate and
// recovery and the resources' set-up stand under their bands.
TEST_F(MetodoProcesso, TheRangeTaxAndSetUpColumnsStandUnderTheirBands) {
  // These flags of the product type decide which columns the grids show, so they must be set
  // before the dialog opens.
  exec("update tpproduto set bometodoprocessofaixa = 'S', bometodoprocessoicms = 'S', bometodoprocessoipi = 'S', "
       "bometodoprocessopis = 'S', bometodoprocessocofins = 'S', bometodoprocessopreparacao = 'S' "
       "where cdempresa = 1 and cdtpproduto = 5");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<Tfrmdlgmetodoprocesso&>(d);
    // Each case ties a field of a grid to the caption expected above it; a rate and its recovery
    // flag share the band of their tax.
    const struct {
      const char* grade;
      const char* campo;
      const char* banda;
    } casos[] = {{"grdmaterial", "qtfaixai", "Faixa"},       {"grdmaterial", "qtfaixaf", "Faixa"},
                 {"grdmaterial", "alicms", "ICMS"},          {"grdmaterial", "borecuperaicms", "ICMS"},
                 {"grdmaterial", "alipi", "IPI"},            {"grdmaterial", "borecuperaipi", "IPI"},
                 {"grdmaterial", "alpis", "PIS"},            {"grdmaterial", "borecuperapis", "PIS"},
                 {"grdmaterial", "alcofins", "COFINS"},      {"grdmaterial", "borecuperacofins", "COFINS"},
                 {"grdrecurso", "qtpreparacao", "Preparação"}};
    // A column that is not there stops the step before its iterator is read. The band's text alone
    // would not be enough, so the header is also asked whether it shows its bands.
    for (const auto& c : casos) {
      platform::widgets::DataGrid* g = f.grade(c.grade);
      ASSERT_NE(g, nullptr) << c.grade;
      const auto& cols = g->columns();
      const auto i = std::find_if(cols.begin(), cols.end(), [&](const auto& x) { return x.field == c.campo; });
      ASSERT_NE(i, cols.end()) << c.campo;
      EXPECT_EQ(i->band, c.banda) << c.campo;
      EXPECT_TRUE(g->header()->bandsVisible()) << c.grade;
    }
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 768);
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(dir) + "/metodo-processo-bandas.png");
    }
    d.reject();
  }};
  Tfrmdlgmetodoprocesso::Executar(11);
  EXPECT_EQ(passos.mostrados, 1) << mensagens();
}

}  // namespace
}  // namespace orvane::stock::teste

// The production-order form offscreen over a real database copy: the screen
// by the order type's flags, a new order's defaults, an order opened, edited
// through its header and line grids and saved, the line rules and the header
// totals they keep, the row counts in the page captions, the generations
// of "Opções" with their refusals, and the "Consulta" lists shown and printed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QBrush>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "session/classe/catalogo.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "production/orders/controller/checklist.h"
#include "production/orders/controller/estrutura.h"
#include "production/orders/controller/form_ordproducao.h"
#include "production/orders/view/ordproducao.h"
#include "production/orders/view/registro.h"
#include "stock/weight/view/calculo_peso.h"
#include "stock/products/orm/listas_produtos.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "core/errors.h"
#include "core/text.h"
#include "platform/report/engine.h"
#include "reports/production/impressao/relatorios_producao.h"
#include "tests/platform/report/reading.h"
#include "tests/production/orders/tela_ordproducao.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_itordcompra.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/search/view/localizar_veiculo.h"
#include "ui/search/controller/localizar_produto.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"

namespace {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
using orvane::production::telatest::TelaOrdProducao;
using orvane::production::telatest::TelaOrdProducaoLinhas;
using namespace orvane::production;
using namespace orvane::production::view;

// With ORVANE_SCREENSHOT_DIR set, the screen as a 1366×700 picture there.
void foto(QWidget& w, const char* nome) {
  // An unset or empty variable ends the helper here, before the resize, so an ordinary run neither
  // changes the window's size nor writes a file.
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  w.resize(1366, 700);
  // The resize is only queued work for the layouts until the events run; grabbing earlier would
  // picture the widgets where they stood before it.
  QApplication::processEvents();
  // The result of save is not looked at, so a directory that cannot be written leaves no picture
  // and fails no test.
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// The cases come from the controller's own rule table, so a rule added there is tried here without
// touching the test. The shape of a control's name picks the check: a dot means a grid column,
// "act" an action, "tbs" a page of the tab widget, and the rest are plain widgets looked up by
// object name.
TEST_F(TelaOrdProducao, EveryTypeFlagShowsItsControlsExactlyWhenOn) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // One form goes through both values, S first, so the N round also shows that controls already on
  // screen are hidden again and not merely left out from the start.
  for (const char* valor : {"S", "N"}) {
    SCOPED_TRACE(valor);
    std::string sets;
    // The flags are joined into one set list, such as a='S', b='S' for two rules; the comma goes
    // before each flag but the first. A flag that is no column of the type's table makes the
    // update itself fail.
    for (const auto& r : TControllerFormOrdProducao::RegrasTipo())
      sets += std::string(sets.empty() ? "" : ", ") + r.flag + "='" + valor + "'";
    exec("update tpordproducao set " + sets + " where cdempresa=1 and cdtpordproducao=3");
    // The order was opened before the flags changed, so the screen would still follow the old
    // ones; ConfigurarTipo reads the order's type again and applies it without reopening the
    // order.
    form.ConfigurarTipo();
    const bool on = std::string(valor) == "S";
    // Counts the controls judged in this round, so that an emptied or badly read rule table cannot
    // pass by having nothing to check.
    int conferidos = 0;
    for (const auto& r : TControllerFormOrdProducao::RegrasTipo())
      for (const std::string c : r.controles) {
        SCOPED_TRACE(c);
        // A name like "grdmaterial.alpis" is cut at its dot: the part before it finds the grid,
        // the part after it is compared with the column keys. The test comes first because the
        // prefixes below would say nothing about a column.
        if (const auto ponto = c.find('.'); ponto != std::string::npos) {
          widgets::DataGrid& g = grade(form, c.substr(0, ponto).c_str());
          // The visibility is judged inside the loop only when the key matches, so a rule naming a
          // column the grid lacks would otherwise run no expectation; the flag turns that into a
          // failure.
          bool achou = false;
          for (const auto& coluna : g.columns())
            if (coluna.key() == c.substr(ponto + 1)) {
              achou = true;
              EXPECT_EQ(coluna.visible, on);
            }
          EXPECT_TRUE(achou);
        } else if (c.rfind("act", 0) == 0) {
          // The pointer is asserted before use because a misspelt action in the rule table gives
          // null, and the next line would then crash the whole run instead of failing this test.
          ASSERT_NE(form.acao(c), nullptr);
          EXPECT_EQ(form.acao(c)->isVisible(), on);
        } else if (c.rfind("tbs", 0) == 0) {
          // A page is asked through the tab widget, whose tab is shown or hidden, since the page
          // widget itself is also hidden whenever another tab is the current one.
          EXPECT_EQ(paginaVisivel(form, c.c_str()), on);
        } else {
          QWidget* w = form.findChild<QWidget*>(QString::fromStdString(c));
          ASSERT_NE(w, nullptr);
          // isHidden tells only whether the widget itself was hidden. isVisible would be false too
          // for a control on a tab that is not the current one, and would fail here for controls
          // the type does show.
          EXPECT_EQ(!w->isHidden(), on);
        }
        ++conferidos;
      }
    EXPECT_GT(conferidos, 100);
    // The pictures belong to the S round, when the controls named by the rules are on screen; in
    // the N round there would be little to see.
    if (on) {
      form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbscadastro"));
      foto(form, "ordproducao-cadastro-tudo");
      form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsoutros"));
      foto(form, "ordproducao-outros");
    }
  }
  // Start and end as timestamps or as the day's hours.
  for (const char* valor : {"S", "N"}) {
    exec(std::string("update tpordproducao set boapontamentodatahora='") + valor +
         "' where cdempresa=1 and cdtpordproducao=3");
    // The flag was written straight into the table, so the open form has to be told to read its
    // type again before the columns are judged.
    form.ConfigurarTipo();
    const bool datahora = std::string(valor) == "S";
    // The two pairs exclude each other: with S the columns tsinicio and tsfim show and hrinicio
    // and hrfim hide, with N the reverse. Other columns of the grid are passed over.
    for (const auto& coluna : grade(form, "grdapontamento").columns()) {
      if (coluna.key() == "tsinicio" || coluna.key() == "tsfim") {
        EXPECT_EQ(coluna.visible, datahora) << coluna.key();
      }
      if (coluna.key() == "hrinicio" || coluna.key() == "hrfim") {
        EXPECT_EQ(coluna.visible, !datahora) << coluna.key();
      }
    }
  }
  // The quantity lock of a type that takes its product from stock.
  exec("update tpordproducao set boprodutobuscarestoque='S' where cdempresa=1 and cdtpordproducao=3");
  // The lock has to be lifted as well as set: S disables the quantity box, and N on the same form
  // must enable it again.
  form.ConfigurarTipo();
  EXPECT_FALSE(form.findChild<QWidget*>("edtqtitem")->isEnabled());
  exec("update tpordproducao set boprodutobuscarestoque='N' where cdempresa=1 and cdtpordproducao=3");
  form.ConfigurarTipo();
  EXPECT_TRUE(form.findChild<QWidget*>("edtqtitem")->isEnabled());
}

// Unlike the type's flags above, the company's settings are written before the form is built, and
// each value gets a form of its own, so the test asks nothing about a form already open when a
// setting changes.
TEST_F(TelaOrdProducao, EveryCompanySettingShowsItsControlsExactlyWhenOn) {
  for (const char* valor : {"S", "N"}) {
    SCOPED_TRACE(valor);
    const bool on = std::string(valor) == "S";
    // These two flags start the list by hand because the list columns checked at the end of the
    // round depend on them; the flags of the rule table follow, each with its own comma in front.
    std::string sets = std::string("boplconta='") + valor + "', bocntcusto='" + valor + "'";
    for (const auto& r : TControllerFormOrdProducao::RegrasEmpresa()) sets += std::string(", ") + r.flag + "='" + valor + "'";
    exec("update empresa set " + sets + " where cdempresa=1");
    // The requisition action the type decides last, after the company.
    exec(std::string("update tpordproducao set boconsulta='S', bogerarrequisicao='") + valor + "' where cdempresa=1");
    // With the type's bogerarrequisicao set to the same value as the company's flags, the
    // requisition action has one expected answer, so it can be judged by the same "on" as the
    // other controls.
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    // The names are read as in the type's test, by dot or "act" prefix, but a page has no case of
    // its own here: any other name is looked up as a widget.
    for (const auto& r : TControllerFormOrdProducao::RegrasEmpresa())
      for (const std::string c : r.controles) {
        SCOPED_TRACE(c);
        if (const auto ponto = c.find('.'); ponto != std::string::npos) {
          bool achou = false;
          for (const auto& coluna : grade(form, c.substr(0, ponto).c_str()).columns())
            if (coluna.key() == c.substr(ponto + 1)) {
              achou = true;
              EXPECT_EQ(coluna.visible, on);
            }
          EXPECT_TRUE(achou);
        } else if (c.rfind("act", 0) == 0) {
          ASSERT_NE(form.acao(c), nullptr);
          EXPECT_EQ(form.acao(c)->isVisible(), on);
        } else {
          QWidget* w = form.findChild<QWidget*>(QString::fromStdString(c));
          ASSERT_NE(w, nullptr);
          EXPECT_EQ(!w->isHidden(), on);
        }
      }
    // The columns of the "Consulta" lists that follow the company.
    struct Coluna {
      // The action that brings up the list, and below it the key of the column looked for in that
      // list.
      const char* lista;
      const char* campo;
    };
    for (const Coluna& c : {Coluna{"actconsultamovto", "cdrequisicao"}, Coluna{"actconsultarim", "nuplconta"},
                            Coluna{"actconsultarim", "nmplconta"}, Coluna{"actconsultaordcompra", "nuplconta"},
                            Coluna{"actconsultaordcompra", "nucntcusto"}, Coluna{"actconsultaordcompra", "nmcntcusto"}}) {
      SCOPED_TRACE(std::string(c.lista) + " " + c.campo);
      // The lists share one grid, whose columns are those of the list pressed last, so the action
      // has to run before the columns are read.
      acionar(form, c.lista);
      bool achou = false;
      for (const auto& coluna : form.grdconsulta().columns())
        if (coluna.key() == c.campo) {
          achou = true;
          EXPECT_EQ(coluna.visible, on);
        }
      EXPECT_TRUE(achou);
    }
  }
}

TEST_F(TelaOrdProducao, ANewOrderTakesTheLowestTypeOneUnitAndTheServerDate) {
  TfrmOrdProducao form;
  form.show();
  acionar(form, "actnovo");
  // The remaining checks read defaults, which mean something only while the new row is still being
  // typed; in any other state the fields would be those of another record.
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert);
  // The database holds the types 3 and 7, so 3 is the lowest.
  EXPECT_EQ(form.qry().field("cdtpordproducao").asInteger(), 3);
  EXPECT_DOUBLE_EQ(form.qry().field("qtitem").asDouble(), 1.0);
  EXPECT_DOUBLE_EQ(form.qry().field("qtquociente").asDouble(), 1.0);
  for (const char* zero : {"qthoraorcada", "qtproducao"}) {
    // Null is ruled out before the value is read, so that a field nobody filled cannot pass for
    // the zero expected.
    ASSERT_FALSE(form.qry().field(zero).isNull()) << zero;
    EXPECT_DOUBLE_EQ(form.qry().field(zero).asDouble(), 0.0) << zero;
  }
  // The expected day comes from the database server's clock, as the default does, and not from the
  // clock of the machine running the test.
  EXPECT_EQ(form.qry().field("dtemissao").asDate(),
            orvane::core::Date(orvane::persistence::TGetSQL::getTimeStamp("select current_timestamp from rdb$database")));
  EXPECT_EQ(form.qry().field("cdstordproducao").asInteger(), 1);
  // The forecast starts on the emission date itself, which is why the count of days beside it is
  // "0": emission plus no days.
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), form.qry().field("dtemissao").asDate());
  EXPECT_EQ(form.qry().field("nudias").asString(), "0");
  // Entering the type box reads the types again.
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 77, 'RECEM CRIADO')");
  auto* tipo = form.findChild<QComboBox*>("cbxcdtpordproducao");
  ASSERT_NE(tipo, nullptr);
  // The type was stored after the form had filled the box, so it must be missing now; without this
  // the later check would prove nothing about the reading on entry.
  EXPECT_EQ(tipo->findText("RECEM CRIADO"), -1) << "not entered yet";
  // The focus event is sent straight to the box, so the test does not depend on the offscreen
  // window being active.
  QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(tipo, &entrada);
  EXPECT_NE(tipo->findText("RECEM CRIADO"), -1);
}

// The header shows the product's description only where it has one, the
// quotation's main product and the sales-order item's purchase order.
TEST_F(TelaOrdProducao, TheHeaderShowsTheProductsDescriptionTheQuotationsMainProductAndThePurchaseOrder) {
  // Only product 500 gets a description. Order 41 below is of product 502, which has none, and its
  // quotation names a third product, 501, so the three texts of the header cannot be mistaken for
  // one another.
  exec("update produto set dsproduto = 'MESA 2 X 1 M' where cdempresa = 1 and cdproduto = 500");
  exec("insert into orcamento (cdempresa, cdorcamento, cdproduto) values (1, 60, 501)");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
       "qtitem, dtemissao, cdorcamento) values (1, 41, 3, 1, 502, '502', 1, '2027-03-01', 60)");
  exec("update tpordproducao set bocadastro='S', boorcamento='S', bopedido='S' where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  for (auto [ordem, descricao, principal] :
       {std::tuple{40, "MESA 2 X 1 M", ""}, std::tuple{41, "", "CHAPA"}}) {
    SCOPED_TRACE(ordem);
    ASSERT_TRUE(form.Abrir(ordem));
    // Order 40 expects the label and the text shown with "MESA 2 X 1 M"; order 41 expects both
    // hidden. Opening 41 after 40 on the same form shows that the description's widgets are hidden
    // again.
    const bool tem = std::string(descricao) != "";
    EXPECT_EQ(!form.findChild<QWidget*>("lbldsproduto")->isHidden(), tem);
    EXPECT_EQ(!form.findChild<QWidget*>("txtdsproduto")->isHidden(), tem);
    EXPECT_EQ(form.qry().field("dsproduto").asString(), descricao);
    EXPECT_EQ(form.qry().field("nmprodutoprincipal").asString(), principal);
    // These two stay on screen even when empty, as for order 40, which has no quotation; only the
    // description hides with its content.
    EXPECT_FALSE(form.findChild<QWidget*>("txtnmprodutoprincipal")->isHidden());
    EXPECT_FALSE(form.findChild<QWidget*>("txtnucotacao")->isHidden());
  }
}

// The whole way of an edit: header text, a combo box, a material, two resources, then the save.
// The quantities are chosen so that the stored totals can be worked out by hand from the records
// of the fixture: product 501 costs 100, equipment type 1 charges 50 an hour for set-up and 40 for
// operation, and the order is of 10 units.
TEST_F(TelaOrdProducao, AnOrderEditedThroughItsWidgetsIsSavedWithItsLinesAndTotals) {
  exec("insert into ordproducaoclassificacao (cdempresa, cdordproducaoclassificacao, nmordproducaoclassificacao) "
       "values (1, 3, 'URGENTE')");
  exec("insert into tpmotivoapontamento (cdempresa, cdtpmotivoapontamento, nmtpmotivoapontamento) "
       "values (1, 4, 'QUEBRA')");
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao, "
       "cdtpmotivoapontamento) values (1, 902, 40, 1, '2027-03-01', 4)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  foto(form, "ordproducao");
  // The appointment's reason by its name.
  widgets::DataGrid& apontamentos = grade(form, "grdapontamento");
  // A missing column would give a negative index and the next line would read an invalid cell, so
  // its presence is asserted first.
  ASSERT_GE(apontamentos.model().columnOf("cdtpmotivoapontamento"), 0);
  // The row stores the code 4; the grid shows the name found for it, so the displayed text is
  // compared and not the field.
  EXPECT_EQ(apontamentos.rows().index(0, apontamentos.model().columnOf("cdtpmotivoapontamento")).data().toString(),
            QStringLiteral("QUEBRA"));
  acionar(form, "acteditar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Edit);
  digitar(form, "edtdstag", "TAG-9");
  // The classification chosen as a person does.
  auto* classificacao = form.findChild<QComboBox*>("cbxcdordproducaoclassificacao");
  ASSERT_NE(classificacao, nullptr);
  // The entry is found by its text because its place in the box depends on the other records; a
  // missing one gives -1, stopped by the next line.
  const int urgente = classificacao->findText(QStringLiteral("URGENTE"));
  ASSERT_GE(urgente, 0);
  classificacao->setCurrentIndex(urgente);
  // Changing the index from code does not emit "activated", which Qt keeps for a choice made by
  // the user, so the test emits it itself.
  emit classificacao->activated(urgente);

  // A raw material typed into the grid: its cost, its unit factor and the
  // second quantity by it.
  acionar(form, "actmaterialinserir");
  widgets::DataGrid& mat = grade(form, "grdmaterial");
  celula(mat, "cddigitado", "501");
  // The typed code has already brought the product's name, before any post: the lookup works while
  // the row is being typed.
  EXPECT_EQ(form.qryitordproducaomaterial().field("nmproduto").asString(), "CHAPA");
  // Product 501 has a factor of 1000 and divides, so 2000 of the first unit make 2000 / 1000 = 2
  // of the second.
  celula(mat, "qtitem", 2000);
  EXPECT_DOUBLE_EQ(form.qryitordproducaomaterial().field("qtitem2").asDouble(), 2.0);
  // The conversion runs both ways: 0.5 of the second unit gives 0.5 × 1000 = 500 of the first,
  // replacing the 2000 typed before.
  celula(mat, "qtitem2", 0.5);
  EXPECT_DOUBLE_EQ(form.qryitordproducaomaterial().field("qtitem").asDouble(), 500.0);
  // Back to one unit, so that the material's value per unit is just the product's cost, 100, when
  // the totals are checked after the save.
  celula(mat, "qtitem", 1);
  // The line's sequence number was never typed; the first material of an order without any takes
  // 1.
  EXPECT_EQ(form.qryitordproducaomaterial().field("nusequencia").asInteger(), 1);
  // Its tax rates read as rates ("18,00"), not as bare numbers.
  celula(mat, "alicms", 18);
  celula(mat, "alpis", 1.65);
  // The displayed text is compared, with its decimal comma and two places; the field itself keeps
  // the number. Row 0 is the line just typed, the only material of the order.
  for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"alpis", "1,65"}})
    EXPECT_EQ(mat.rows().index(0, mat.model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
        << campo;

  // Two resources of the equipment type's hourly values.
  for (double preparacao : {2.0, 0.0}) {
    // Two rounds give two rows: the first has 2 hours of set-up and none of operation, the second
    // none of set-up and 3 of operation, so each kind of hour can be traced to one row.
    acionar(form, "actrecursoinserir");
    widgets::DataGrid& rec = grade(form, "grdrecurso");
    celula(rec, "cdtpequipamento", 1);
    celula(rec, "qtpreparacao", preparacao);
    celula(rec, "qtoperacao", preparacao == 2.0 ? 0.0 : 3.0);
  }
  // The last resource row is still being typed at this point; the test posts no line by itself and
  // expects the save to take them.
  acionar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse);
  EXPECT_EQ(getStr("select dstag from ordproducao where cdempresa=1 and cdordproducao=40"), "TAG-9");
  EXPECT_EQ(getInt("select cdordproducaoclassificacao from ordproducao where cdempresa=1 and cdordproducao=40"), 3);
  EXPECT_EQ(getInt("select count(*) from itordproducaomaterial where cdempresa=1 and cdordproducao=40 and "
                   "cdproduto=501 and qtitem=1"),
            1);
  // Hours times the equipment type's hourly value: 2 × 50 = 100 for the set-up of the first step
  // and 3 × 40 = 120 for the operation of the second, each with zero in the other column. Both add
  // up to the 220 per unit of the next check, and to 2200 for the ten units.
  EXPECT_EQ(getStr("select list(vltotalpreparacao || '/' || vltotaloperacao, ' ') from (select vltotalpreparacao, "
                   "vltotaloperacao from itordproducaorecurso where cdordproducao=40 order by nusequencia)"),
            "100.0000/0.0000 0.0000/120.0000");
  // Set-up 2 h at 50 and operation 3 h at 40 on 10 units.
  EXPECT_EQ(getStr("select vlrecursop || ' ' || vlrecurso || ' ' || qthorap || ' ' || qthora from ordproducao where "
                   "cdempresa=1 and cdordproducao=40"),
            "220.0000 2200.0000 5.000000000000000 50.00000000000000");
  // One unit of material at a cost of 100 for each product made, and 100 × 10 = 1000 for the
  // order. The tax rates typed into the line do not change these two figures.
  EXPECT_EQ(getStr("select vlmaterialp || ' ' || vlmaterial from ordproducao where cdempresa=1 and cdordproducao=40"),
            "100.0000 1000.0000");
  // The number in brackets counts the rows of the page. The pages without rows, as the last two,
  // keep the bare caption and do not show a zero. The ampersands mark the shortcut letters.
  EXPECT_EQ(titulo(form, "tbsrecurso"), QString::fromUtf8("R&ecurso (2)"));
  EXPECT_EQ(titulo(form, "tbsmaterial"), QString::fromUtf8("&Matéria-Prima (1)"));
  EXPECT_EQ(titulo(form, "tbscusto"), QString::fromUtf8("&Serviço Terceirizado"));
  EXPECT_EQ(titulo(form, "tbslotesaida"), QString::fromUtf8("Lote Saida"));
}

// The calculation is a plain function of the controller, so it is tried with values alone and no
// form is opened.
TEST_F(TelaOrdProducao, TheFinalValueOfARawMaterialTakesFreightAndIPIAndLeavesTheRecoveredTaxes) {
  struct Caso {
    bool icms, ipi, pis, cofins;
    double vlfinal;
  };
  // 100 with ICMS 18 %, IPI 10 %, PIS 1.65 %, COFINS 7.6 % and freight 5.
  for (const Caso& c : {Caso{true, false, true, true, 87.75}, Caso{false, false, false, false, 115.0},
                        Caso{true, true, true, true, 77.75}}) {
    // The sum behind the cases: 100 plus freight 5 plus IPI 10 is 115. Recovering ICMS 18, PIS
    // 1.65 and COFINS 7.6 takes off 27.25 and leaves 87.75; recovering the IPI as well takes off
    // another 10 and leaves 77.75; recovering nothing keeps 115.
    TControllerFormOrdProducao::ImpostosMaterial m;
    m.vltotal = orvane::core::Currency::fromUnits(100);
    m.vlfrete = orvane::core::Currency::fromUnits(5);
    m.alicms = 18;
    m.alipi = 10;
    m.alpis = 1.65;
    m.alcofins = 7.6;
    m.recuperaicms = c.icms;
    m.recuperaipi = c.ipi;
    m.recuperapis = c.pis;
    m.recuperacofins = c.cofins;
    EXPECT_DOUBLE_EQ(TControllerFormOrdProducao::CalcularVlFinal(m).vlfinal.toDouble(), c.vlfinal);
  }
}

// The material's refusals are looked at from two sides: a field set by code throws, while a value
// typed into the grid ends as a message to the person. Both must leave the row without the refused
// value.
TEST_F(TelaOrdProducao, ASecondUnitThatMultipliesAndAnUnknownEquipmentTypeAreTold) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  acionar(form, "actmaterialinserir");
  widgets::DataGrid& mat = grade(form, "grdmaterial");
  celula(mat, "cddigitado", "502");
  // Product 502 has the factor 12 and does not divide, so 2 of the first unit make 2 × 12 = 24 of
  // the second, the opposite direction of product 501.
  celula(mat, "qtitem", 2);
  EXPECT_DOUBLE_EQ(form.qryitordproducaomaterial().field("qtitem2").asDouble(), 24.0);
  // An emptied or negative quantity is refused: the one typed stays.
  for (const auto& [valor, texto] : {std::pair{orvane::core::Value(), "quantidade é um campo obrigatório."},
                                     std::pair{orvane::core::Value(-3.0), "Quantidade não pode ser negativa."}}) {
    // The text starts empty in each round, so a value that is wrongly accepted shows up as an
    // empty message against the one expected.
    std::string recusa;
    try {
      form.qryitordproducaomaterial().field("qtitem").setValue(valor);
    } catch (const orvane::core::ValidationError& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, texto);
    // The refusal comes before the value is taken: the 2 typed earlier is still there after both
    // the empty and the negative quantity.
    EXPECT_DOUBLE_EQ(form.qryitordproducaomaterial().field("qtitem").asDouble(), 2.0);
  }
  acionar(form, "actrecursoinserir");
  person.clear();
  widgets::DataGrid& rec = grade(form, "grdrecurso");
  const auto& cols = rec.columns();
  int i = 0;
  while (cols[i].key() != "cdtpequipamento") ++i;
  // The helper celula asserts that the cell takes its value, so a value that is meant to be
  // refused goes to the model directly. The row being appended is the model's last, hence rowCount
  // minus one.
  rec.model().setData(rec.model().index(rec.model().rowCount() - 1, i), 99, Qt::EditRole);
  EXPECT_TRUE(mensagem("Código do Tipo de equipamento 99 inexistente."));
  // The raw material's refused type does not stay on the row either.
  std::string recusa;
  // Set on the field and not through the grid, the same unknown code comes back as an exception
  // with the same words.
  try {
    form.qryitordproducaomaterial().field("cdtpequipamento").setInt64(99);
  } catch (const orvane::core::ValidationError& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa, "Código do Tipo de equipamento 99 inexistente.");
  EXPECT_TRUE(form.qryitordproducaomaterial().field("cdtpequipamento").isNull());
  acionar(form, "actcancelar");
}

// "Gerar Requisição Material" is offered until a requisition of the
// company names the order.
TEST_F(TelaOrdProducao, TheRequisitionIsOfferedUntilTheOrderHasOne) {
  std::string sets = "boplconta='S'";
  // The company's flags are switched on first, so that the only thing left to hide the action is a
  // requisition of the order.
  for (const auto& r : TControllerFormOrdProducao::RegrasEmpresa()) sets += std::string(", ") + r.flag + "='S'";
  exec("update empresa set " + sets + " where cdempresa=1");
  exec("update tpordproducao set bogerarrequisicao='S' where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  ASSERT_NE(form.acao("actgerarrequisicao"), nullptr);
  EXPECT_TRUE(form.acao("actgerarrequisicao")->isVisible());
  // The requisition and its item are stored behind the form's back, and the item names order 41,
  // so the first check must still find the action offered.
  exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, dtemissao) values (1, 200, 1, '2027-03-03')");
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, cdordproducao, "
       "qtitem) values (1, 2001, 200, 502, '502', 41, 24)");
  form.ConfigurarTipo();
  EXPECT_TRUE(form.acao("actgerarrequisicao")->isVisible()) << "a requisition of another order";
  // The same item is moved to order 40 and nothing else changes; the next reading of the type has
  // to find it and withdraw the action.
  exec("update itrequisicao set cdordproducao=40 where cdempresa=1 and cditrequisicao=2001");
  form.ConfigurarTipo();
  EXPECT_FALSE(form.acao("actgerarrequisicao")->isVisible());
}

// The order starts without lines, so the first three actions have nothing to generate. Then it
// gets one material and the database is made to refuse the documents' items, to tell a failed save
// from a document that already exists. The change of status closes the test.
TEST_F(TelaOrdProducao, GenerationsAndTheirRefusals) {
  exec("update empresa set boordcompra='S' where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The messages pile up from one action to the next, so they are cleared before each; otherwise a
  // text told earlier would satisfy a later check.
  person.clear();
  acionar(form, "actgerarordcompra");
  EXPECT_TRUE(mensagem("Nao existe matéria-prima para gerar Ordem de Compra"));
  person.clear();
  acionar(form, "actgerarordcomprafrete");
  EXPECT_TRUE(mensagem("Nao existe frete para gerar Ordem de Compra"));
  person.clear();
  acionar(form, "actgerarrequisicao");
  EXPECT_TRUE(mensagem("Nao existe matéria-prima para gerar Requisição de Material"));
  // A requisition the database refuses is told as not saved, never as made before.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 801, 40, 501, '501', 4)");
  // One exception serves both triggers of this test, so only the triggers are dropped on the way
  // and the exception stays until the end.
  exec("create exception e_teste_requisicao 'recusado'");
  // The trigger refuses the requisition's items and not its header, so the failure comes after the
  // work has begun.
  exec("create trigger t_teste_requisicao for itrequisicao before insert as begin exception e_teste_requisicao; end");
  person.clear();
  acionar(form, "actgerarrequisicao");
  EXPECT_TRUE(mensagem("Requisição não foi gerada.\rNão foi possível gravar a requisição."));
  // The header has to be undone together with the refused item: no requisition may remain.
  EXPECT_EQ(getInt("select count(*) from requisicao where cdempresa=1"), 0);
  // The trigger goes before the next action, so the purchase order meets only the refusal made for
  // it.
  exec("drop trigger t_teste_requisicao");
  // So is a purchase order the database refuses.
  exec("create trigger t_teste_compra for itordcompra before insert as begin exception e_teste_requisicao; end");
  person.clear();
  acionar(form, "actgerarordcompra");
  EXPECT_TRUE(mensagem("Ordem de compra não foi gerada.\rNão foi possível gravar a ordem de compra."));
  // A refused save and an order generated earlier have separate messages; mixing them up would
  // make the person believe the purchase order exists.
  EXPECT_FALSE(mensagem("Ordem de compra já foi gerada."));
  EXPECT_EQ(getInt("select count(*) from ordcompra where cdempresa=1"), 0);
  exec("drop trigger t_teste_compra");

  // The status chosen from the "Status" menu, with its history row.
  QAction* st = form.findChild<QAction*>("actmudarstatus3");
  // The action carries the code of the status at the end of its name, here 3, and a name that is
  // not found must stop the test before it is triggered.
  ASSERT_NE(st, nullptr);
  st->trigger();
  // The change is checked in three places: the stored order, the field of the open form, which
  // must not keep the old status, and the single history row.
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao where cdempresa=1 and cdordproducao=40"), 3);
  EXPECT_EQ(form.qry().field("cdstordproducao").asInteger(), 3);
  EXPECT_EQ(getInt("select count(*) from hstordproducao where cdempresa=1 and cdordproducao=40 and cdstordproducao=3"),
            1);
}

// "Gerar Cotação": one material order of the lines no quotation holds yet,
// zero quantities included; the second time there is nothing left; a failure
// on an item leaves no material order and says what failed.
TEST_F(TelaOrdProducao, TheQuotationOfTheRawMaterialIsMadeOnceAndAFailureWritesNothing) {
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtpeca, dsformula) values (1, 801, 40, 501, '501', 4, 2, 'A*B')");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 802, 40, 502, '502', 0)");
  const char* contar = "select count(*) from pedidomaterial where cdempresa=1";
  // The count before the first try is the mark for the later checks: the same after the failure,
  // one more after the success, and still one more after the repeat.
  const std::int64_t antes = getInt(contar);
  // The item of product 502 refused by the database.
  exec("create exception e_teste_cotacao 'recusado'");
  // Only the item of product 502 is refused; the one of 501 would be accepted. The checks after
  // the failure therefore also show that an item already accepted does not stay.
  exec("create trigger t_teste_cotacao for itpedidomaterial before insert as begin "
       "if (new.cdproduto = 502) then exception e_teste_cotacao; end");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  person.clear();
  acionar(form, "actGerarCotacao");
  bool disse = false;
  // Only the start of the message is compared, because what follows tells the cause of the
  // failure.
  for (const auto& m : person.messages()) disse = disse || m.text.rfind("A cotação não foi gerada.", 0) == 0;
  EXPECT_TRUE(disse);
  EXPECT_EQ(getInt(contar), antes);
  EXPECT_EQ(getInt("select count(*) from itpedidomaterial where cdempresa=1 and cdordproducao=40"), 0);

  exec("drop trigger t_teste_cotacao");
  // The approvers of process 3 hear of it through template 2.
  exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial) values (1, 1, 'COMPRA')");
  // The marks in angle brackets are filled in when the message is made: the quotation's number in
  // the title and in the text, its emission date in the title.
  exec("insert into mensagempadrao (cdmensagempadrao, nmmensagempadrao, dsobservacao) values "
       "(2, 'Cotação <cdpedidomaterial> de <dtemissao>', 'Aprovar a cotação <cdpedidomaterial>.')");
  // Approval type 31 belongs to process 3 and lists user 1, who is the recipient expected in the
  // check below.
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao) "
       "values (1, 31, 3, 'COTACAO')");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 31, 1)");
  person.clear();
  acionar(form, "actGerarCotacao");
  // The quotation made last has the highest number; the later queries use it as their key.
  const std::int64_t cd = getInt("select max(cdpedidomaterial) from pedidomaterial where cdempresa=1");
  // The day is read back from the stored quotation and written in the display format, so the
  // expected title does not depend on the day the test runs.
  const std::string dia = orvane::core::displayDate(orvane::core::Date(orvane::persistence::TGetSQL::getTimeStamp(
      "select cast(dtemissao as timestamp) from pedidomaterial where cdempresa=1 and cdpedidomaterial=" +
      std::to_string(cd))));
  // Title, text and recipient are joined into one string, such as "Cotação 7 de ...|Aprovar a
  // cotação 7.|1" if the quotation were number 7. The join with the link table brings one row for
  // each recipient.
  EXPECT_EQ(getStr("select m.nmmensagem || '|' || m.dsmensagem || '|' || l.cdusuario from mensagem m join link l on "
                   "l.cdempresa=m.cdempresa and l.cdmensagem=m.cdmensagem where m.cdpedidomaterial=" +
                   std::to_string(cd)),
            "Cotação " + std::to_string(cd) + " de " + dia + "|Aprovar a cotação " + std::to_string(cd) + ".|1");
  EXPECT_TRUE(mensagem("Cotação " + std::to_string(cd) + " gerada."));
  EXPECT_EQ(getInt(contar), antes + 1);
  EXPECT_EQ(getInt("select cdtppedidomaterial from pedidomaterial where cdempresa=1 and cdpedidomaterial=" +
                   std::to_string(cd)),
            1);
  // The date of use is set one day after the emission.
  EXPECT_EQ(getInt("select datediff(day from dtemissao to dtemprego) from pedidomaterial where cdempresa=1 and "
                   "cdpedidomaterial=" + std::to_string(cd)),
            1);
  EXPECT_EQ(getInt("select count(*) from itpedidomaterial where cdempresa=1 and cdpedidomaterial=" +
                   std::to_string(cd) + " and cdordproducao=40"),
            2);
  EXPECT_EQ(getInt("select qtsolicitada from itpedidomaterial where cdempresa=1 and cditordproducaomaterial=801"), 4);
  EXPECT_EQ(getInt("select qtpeca from itpedidomaterial where cdempresa=1 and cditordproducaomaterial=801"), 2);
  EXPECT_EQ(getInt("select qtsolicitada from itpedidomaterial where cdempresa=1 and cditordproducaomaterial=802"), 0);
  EXPECT_EQ(form.qry().field("cdordproducao").asInteger(), 40);

  // With both lines already held by a quotation the second run finds nothing free: it tells so,
  // makes no quotation and sends no second message.
  person.clear();
  acionar(form, "actGerarCotacao");
  EXPECT_TRUE(mensagem("Cotação já foi gerada."));
  EXPECT_EQ(getInt(contar), antes + 1);
  EXPECT_EQ(getInt("select count(*) from mensagem where cdpedidomaterial is not null"), 1);
}

// "Gerar Corte": what the items leave becomes an item of the type's cut
// product, an item without typed code a new sheet of its dimensions; every
// item enters stock and the order's product leaves it; items over the
// order's quantity stop it with nothing written.
TEST_F(TelaOrdProducao, TheCutMakesTheRemainderAndTheSheetsAndMovesTheStockOrNothing) {
  exec("update tpordproducao set bogerarcorte='S', cdprodutocorte=502 where cdempresa=1 and cdtpordproducao=3");
  // Item 701 has a typed code, so it is an existing product. Item 702, stored next, has only
  // thickness, width and length, from which its product is still to be made.
  exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, cddigitado, qtitem, "
       "qtproducao) values (1, 701, 40, 501, '501', 6, 6)");
  exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, qtitem, qtespessura, qtlargura, "
       "qtcomprimento) values (1, 702, 40, 8, 2, 1000, 2000)");
  const char* movtos = "select count(*) from movto where cdempresa=1 and cdordproducao=40";
  const char* itens = "select count(*) from itordproducao where cdempresa=1 and cdordproducao=40";
  // The count before the cut is kept so that the sheet's new product can be seen as exactly one
  // more afterwards.
  const std::int64_t produtos = getInt("select count(*) from produto where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  form.ConfigurarTipo();
  ASSERT_NE(form.acao("actgerarcorte"), nullptr);

  person.clear();
  acionar(form, "actgerarcorte");  // 6 + 8 of 10
  EXPECT_TRUE(mensagem("O corte não foi realizado.\n"
                       "A quantidade dos itens não pode ser maior do que a quantidade da Ordem de Produção."));
  // The refusal is complete: no stock move was written and the order keeps its two items, without
  // a remainder.
  EXPECT_EQ(getInt(movtos), 0);
  EXPECT_EQ(getInt(itens), 2);

  // With 3 instead of 8 the items add up to 9, which leaves 1 of the order's 10 for the remainder.
  exec("update itordproducao set qtitem=3 where cdempresa=1 and cditordproducao=702");
  person.clear();
  acionar(form, "actgerarcorte");  // 6 + 3 of 10
  EXPECT_TRUE(mensagem("Corte realizado.")) << (person.messages().empty() ? "" : person.messages().back().text);
  // The two items typed plus the remainder: 10 - 6 - 3 = 1 of product 502, the type's cut product.
  EXPECT_EQ(getInt(itens), 3);
  EXPECT_EQ(getInt("select qtitem from itordproducao where cdempresa=1 and cdordproducao=40 and cdproduto=502"), 1);
  EXPECT_EQ(getInt("select count(*) from produto where cdempresa=1"), produtos + 1);
  // Item 702 was stored without a product; after the cut it points to the sheet created for it,
  // which the following checks read by this code.
  const std::int64_t placa = getInt("select cdproduto from itordproducao where cdempresa=1 and cditordproducao=702");
  EXPECT_NE(placa, 0);
  EXPECT_EQ(getInt("select qtproducao from itordproducao where cdempresa=1 and cditordproducao=702"), 3);
  // The new product takes the dimensions of its item, shown here by the thickness of 2.
  EXPECT_EQ(getInt("select qtespessura from produto where cdempresa=1 and cdproduto=" + std::to_string(placa)), 2);
  // Three entries and the issue of the order's product.
  EXPECT_EQ(getInt("select count(*) from movto where cdempresa=1 and cdordproducao=40 and cdtpmovto=2"), 3);
  // The entries balance the issue: 6 of product 501, 3 of the new sheet and 1 of the remainder
  // come in, 10 in all, and the next query finds the same 10 of product 500 leaving.
  EXPECT_EQ(getInt("select sum(i.qtitem) from itmovto i join movto m on m.cdempresa=i.cdempresa and "
                   "m.cdmovto=i.cdmovto where m.cdempresa=1 and m.cdordproducao=40 and m.cdtpmovto=2"),
            10);
  EXPECT_EQ(getInt("select sum(i.qtitem) from itmovto i join movto m on m.cdempresa=i.cdempresa and "
                   "m.cdmovto=i.cdmovto where m.cdempresa=1 and m.cdordproducao=40 and i.cdproduto=500"),
            10);
  // The open form has read its items again and shows the remainder too.
  EXPECT_EQ(form.qryitordproducao().recordCount(), 3);
}

// "Copiar de": the costs, resources and materials of the order chosen join
// the open order as new lines; the open order itself or no choice do nothing.
TEST_F(TelaOrdProducao, CopyingFromAnotherOrderAddsItsLinesAsNewOnes) {
  // Order 41 gets one line of each of the three kinds, so each table of the copy can be checked by
  // a count of one.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, qtitem, "
       "dtemissao) values (1, 41, 3, 1, 500, 5, '2027-03-01')");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 811, 41, 501, '501', 7)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "nusequencia, qtoperacao) values (1, 812, 41, 1, 1, 2)");
  exec("insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 813, 41, 502, '502', 3)");
  auto linhas = [this](const char* tabela, int ordem) {
    return getInt(std::string("select count(*) from ") + tabela + " where cdempresa=1 and cdordproducao=" +
                  std::to_string(ordem));
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // 0 stands for a search closed without a choice, and 40 is the order on screen, which cannot be
  // copied onto itself.
  for (std::int64_t escolha : {std::int64_t{0}, std::int64_t{40}}) {
    busca.codigos = {escolha};
    person.clear();
    acionar(form, "actcopiarde");
    EXPECT_FALSE(mensagem("Cópia concluída!"));
    EXPECT_EQ(linhas("itordproducaomaterial", 40), 0);
  }
  busca.codigos = {41};
  acionar(form, "actcopiarde");
  EXPECT_TRUE(mensagem("Cópia concluída!"));
  for (const char* t : {"itordproducaomaterial", "itordproducaorecurso", "itordproducaocusto"}) {
    SCOPED_TRACE(t);
    // One line in each order: the lines were copied and not moved away from order 41.
    EXPECT_EQ(linhas(t, 40), 1);
    EXPECT_EQ(linhas(t, 41), 1);
  }
  EXPECT_EQ(getInt("select qtitem from itordproducaomaterial where cdempresa=1 and cdordproducao=40"), 7);
  // The quantity comes along but the key does not: the copy has its own key, different from 811.
  EXPECT_NE(getInt("select cditordproducaomaterial from itordproducaomaterial where cdempresa=1 and cdordproducao=40"),
            811);
  // The copied line names the user of the session as the one who inserted it.
  EXPECT_EQ(getInt("select cdusuarioi from itordproducaocusto where cdempresa=1 and cdordproducao=40"),
            orvane::persistence::session().cdusuario());
  EXPECT_EQ(form.qryitordproducaomaterial().recordCount(), 1);
}

// F11 in a material's "Peso Unitário" runs the weight calculator over the
// material's product: its weight and measures come back into the line while
// the order is edited; outside editing the calculator only shows them.
TEST_F(TelaOrdProducao, TheWeightCalculatorFillsTheMaterialsUnitWeightAndMeasures) {
  exec("insert into forma (cdforma, nmforma) values (1, 'barra quadrada')");
  // With this density of 7.85 the calculator's result can be checked by hand: a square bar of 20 ×
  // 20 × 500 mm is 200 cm³, and 200 × 7.85 g is 1570 g, the 1.57 expected below.
  exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) values (1, 1, "
       "'ACO 1045', 7.85, 0)");
  exec("update produto set cdmaterial=1, cdforma=1, qtdiametro=20, qtcomprimento=500 where cdproduto=501");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 811, 40, 501, '501', 7)");
  // Counts how often the dialog opened, so that the test notices when the search did nothing at
  // all.
  int vistos = 0;
  bool leitura = false;
  // Stands in for the modal run of a dialog: it shows the window, lets the test look at it,
  // presses its OK and gives back the result, so nothing waits for a person. The cast by reference
  // throws if another dialog is opened in place of the calculator.
  struct Passo : orvane::ui::view::ExecucaoDialogo {
    std::function<void(QDialog&)> ver;
    int executar(QDialog& d) override {
      d.show();
      ver(d);
      dynamic_cast<orvane::stock::view::Tfrmcalculopeso&>(d).btnok()->click();
      d.hide();
      return d.result();
    }
  } passo;
  passo.ver = [&](QDialog& d) {
    ++vistos;
    auto* caixa = d.findChild<QLineEdit*>("edtdiametrobarraredonda");
    // The box's state tells the calculator's mode: disabled means read-only. It is read before the
    // OK button is pressed.
    leitura = caixa && !caixa->isEnabled();
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  widgets::DataGrid& g = grade(form, "grdmaterial");
  db::Query& m = form.qryitordproducaomaterial();
  ASSERT_EQ(m.recordCount(), 1);
  // The search acts on the grid's current cell, so the weight's column has to be current before
  // the signal is emitted; on another column it would be another search.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("qtpesounitario")));
  orvane::ui::view::setExecucaoDialogo(&passo);
  emit g.searchRequested();
  EXPECT_EQ(vistos, 1);
  EXPECT_TRUE(leitura) << "outside editing the calculator opens read-only";
  // Empty and zero are both taken as "nothing written", since either may stand in a line whose
  // weight was never given.
  EXPECT_TRUE(m.field("qtpesounitario").isNull() || m.field("qtpesounitario").asDouble() == 0)
      << "outside editing nothing is written";
  acionar(form, "acteditar");
  // The cell is made current again after the form has gone into edit, so the second search does
  // not depend on what the change of state did to the grid.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("qtpesounitario")));
  emit g.searchRequested();
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(vistos, 2);
  EXPECT_FALSE(leitura);
  EXPECT_NEAR(m.field("qtpesounitario").asDouble(), 1.57, 1e-9);
  // The line also gets the measures as a text of diameter and length, 20 and 500 mm, as registered
  // for the product.
  EXPECT_EQ(m.field("dsformula").asString(), "Ø:20XCo:500mm");
  // The weight was written into a row that may still be open; posting it first lets the save start
  // from a finished line.
  if (m.editing()) m.post();
  acionar(form, "actsalvar");
  EXPECT_EQ(getStr("select dsformula from itordproducaomaterial where cdempresa=1 and cditordproducaomaterial=811"),
            "Ø:20XCo:500mm");
}

// "Estrutura": a drawing needs its revision, a part its item number; a part's
// totals follow its quantity, unit weight and painted area; weights are never
// negative; the drawing, its part and its step are saved with the order.
TEST_F(TelaOrdProducao, TheStructureKeepsItsDrawingsPartsAndStepsWithTheOrder) {
  exec("update tpordproducao set boestrutura='S' where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_TRUE(paginaVisivel(form, "tbsestrutura"));
  acionar(form, "acteditar");
  // The two datasets are master and detail: the parts shown are those of the current drawing,
  // which the later steps with two drawings rely on.
  db::Query& estrutura = form.estrutura().estrutura();
  db::Query& parte = form.estrutura().detalhe();

  acionar(form, "actordproducaoestruturainserir");
  widgets::DataGrid& ge = grade(form, "grdordproducaoestrutura");
  celula(ge, "nmdesenho", "DES-100");
  try {
    estrutura.post();
    // Reached only when the post raises nothing; without it a missing refusal would pass unseen.
    ADD_FAILURE() << "posted without revision";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Nº Revisão é um campo obrigatório.");
  }
  // A negative weight is refused when it is set, while the missing revision was refused only on
  // the post.
  EXPECT_THROW(estrutura.field("qtpeso").setDouble(-1), orvane::core::ValidationError);
  // The refused post left the drawing's row open, so the missing revision is typed into the same
  // row.
  celula(ge, "nurevisao", 2);
  celula(ge, "qtpeso", 12.5);

  acionar(form, "actopestruturadetalheinserir");
  widgets::DataGrid& gd = grade(form, "grdopestruturadetalhe");
  celula(gd, "nmdescricao", "CHAPA LATERAL");
  celula(gd, "qtitem", 4);
  celula(gd, "qtpesounitario", 2.5);
  celula(gd, "qtpinturam2", 1.5);
  // Four pieces of 2.5 each weigh 10, and their painted area is 4 × 1.5 = 6.
  EXPECT_DOUBLE_EQ(parte.field("qtpesototal").asDouble(), 10.0);
  EXPECT_DOUBLE_EQ(parte.field("qtpinturam2total").asDouble(), 6.0);
  // Changing only the quantity works both totals out again: 2 × 2.5 = 5 and 2 × 1.5 = 3.
  celula(gd, "qtitem", 2);
  EXPECT_DOUBLE_EQ(parte.field("qtpesototal").asDouble(), 5.0);
  EXPECT_DOUBLE_EQ(parte.field("qtpinturam2total").asDouble(), 3.0);
  // The total is worked out from the other fields, but set directly it keeps the same rule and
  // refuses a negative value.
  EXPECT_THROW(parte.field("qtpesototal").setDouble(-5), orvane::core::ValidationError);
  try {
    parte.post();
    ADD_FAILURE() << "posted without item number";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Nº item é um campo obrigatório.");
  }
  celula(gd, "nuitem", 1);

  acionar(form, "actopestruturarecursoinserir");
  // The step hangs on the current drawing, as the part does. The test posts neither of them; the
  // actions and the save have to do it.
  celula(grade(form, "grdopestruturarecurso"), "cdtpequipamento", 1);

  acionar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse);
  const std::int64_t cd = getInt("select cdordproducaoestrutura from ordproducaoestrutura where cdempresa=1 and "
                                 "cdordproducao=40 and nmdesenho='DES-100' and nurevisao=2");
  // No drawing found would read as 0, and the queries below would then look for the parts of a
  // drawing that does not exist.
  ASSERT_NE(cd, 0);
  EXPECT_EQ(getStr("select nuitem || ' ' || qtitem || ' ' || qtpesototal || ' ' || qtpinturam2total from "
                   "opestruturadetalhe where cdempresa=1 and cdordproducaoestrutura=" + std::to_string(cd)),
            "1 2.000000000000000 5.000000000000000 3.000000000000000");
  EXPECT_EQ(getInt("select count(*) from opestruturarecurso where cdempresa=1 and cdtpequipamento=1 and "
                   "cdordproducaoestrutura=" + std::to_string(cd)),
            1);
  EXPECT_EQ(estrutura.recordCount(), 1);
  EXPECT_EQ(parte.recordCount(), 1);

  // A second drawing shows only its own parts and steps; back on the first,
  // its part and step are there alone.
  acionar(form, "acteditar");
  acionar(form, "actordproducaoestruturainserir");
  celula(ge, "nmdesenho", "DES-200");
  celula(ge, "nurevisao", 1);
  // The new drawing becomes the current one, so the parts of the first leave the grid; they are
  // only out of sight, as the walk over both drawings shows later.
  EXPECT_EQ(parte.recordCount(), 0);
  acionar(form, "actopestruturadetalheinserir");
  celula(gd, "nuitem", 1);
  celula(gd, "nmdescricao", "BASE");
  celula(gd, "qtitem", 3);
  // Inserting a second part while the first is still being typed must keep the first: the count
  // after the post is 2.
  acionar(form, "actopestruturadetalheinserir");
  celula(gd, "nuitem", 2);
  celula(gd, "nmdescricao", "TAMPA");
  parte.post();
  EXPECT_EQ(parte.recordCount(), 2);
  EXPECT_EQ(form.estrutura().recurso().recordCount(), 0);
  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse);
  // Moving the drawings' cursor is enough to change the parts and steps: DES-100 has one part and
  // one step, DES-200 two parts and no step.
  for (estrutura.first(); !estrutura.eof(); estrutura.next()) {
    const bool primeiro = estrutura.field("nmdesenho").asString() == "DES-100";
    EXPECT_EQ(parte.recordCount(), primeiro ? 1 : 2) << estrutura.field("nmdesenho").asString();
    EXPECT_EQ(form.estrutura().recurso().recordCount(), primeiro ? 1 : 0);
    // The counts alone could hide rows of the wrong drawing, so the key of each part is compared
    // with the drawing it is shown under.
    for (parte.first(); !parte.eof(); parte.next())
      EXPECT_EQ(parte.field("cdordproducaoestrutura").asInt64(), estrutura.field("cdordproducaoestrutura").asInt64());
  }
  // The same is read from the database, in the order of the parts' keys, to show that the new
  // parts were not stored under the first drawing.
  EXPECT_EQ(getStr("select list(x.nmdesenho || ':' || x.nmdescricao, ' ') from (select e.nmdesenho, d.nmdescricao from "
                   "opestruturadetalhe d join ordproducaoestrutura e on e.cdempresa=d.cdempresa and "
                   "e.cdordproducaoestrutura=d.cdordproducaoestrutura where e.cdordproducao=40 order by "
                   "d.cdopestruturadetalhe) x"),
            "DES-100:CHAPA LATERAL DES-200:BASE DES-200:TAMPA");

  // A drawing deleted takes its parts along; the other keeps its own.
  acionar(form, "acteditar");
  // Places the cursor on the drawing to delete; both drawings exist at this point, so the search
  // by name ends on DES-200.
  for (estrutura.first(); estrutura.field("nmdesenho").asString() != "DES-200";) estrutura.next();
  estrutura.deleteRecord();
  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse);
  EXPECT_EQ(getStr("select list(nmdescricao, ' ') from opestruturadetalhe where cdempresa=1"), "CHAPA LATERAL");
  // The step of DES-100 outlives the deletion of the other drawing.
  EXPECT_EQ(getInt("select count(*) from opestruturarecurso where cdempresa=1"), 1);
}

// "Detalhe": each line typed takes the number after the lines above it and is
// saved with the order.
TEST_F(TelaOrdProducao, DetailLinesAreNumberedInTheirOrderAndSavedWithTheOrder) {
  exec("update tpordproducao set bodetalhe='S' where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_TRUE(paginaVisivel(form, "tbsdetalhe"));
  acionar(form, "acteditar");
  // The second line is inserted while the first is still open, and neither is posted by the test.
  // Their numbers, 1 and 2, are taken from the rows above and never typed.
  for (const char* texto : {"SOLDAR AS ABAS", "PINTAR DE AZUL"}) {
    acionar(form, "actitdetalheinserir");
    celula(grade(form, "grditdetalhe"), "dsdetalhe", QString::fromUtf8(texto));
  }
  acionar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse);
  EXPECT_EQ(getStr("select list(nusequencia || ':' || dsdetalhe, ' ') from (select nusequencia, dsdetalhe from "
                   "itdetalhe where cdempresa=1 and cdordproducao=40 order by cditdetalhe)"),
            "1:SOLDAR AS ABAS 2:PINTAR DE AZUL");
  EXPECT_EQ(form.qryitdetalhe().recordCount(), 2);
}

// A refused confirmation must leave both sides alone: the row in the database and the order still
// on screen.
TEST_F(TelaOrdProducao, CancellingTheDeleteConfirmationChangesNothing) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The answer has to be given before the action, because the question is asked and answered
  // inside the action's run.
  person.answer(orvane::core::ButtonNo);
  acionar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdempresa=1 and cdordproducao=40"), 1);
  EXPECT_EQ(form.qry().field("cdordproducao").asInteger(), 40);
}

}  // namespace

namespace {

// These rules are static functions of the controller, so a plain test without database or form is
// enough.
TEST(RegrasOrdProducao, DaysOfTheForecastAndTheLossOfAFillingRun) {
  struct Dias {
    int corridos, uteis;
  };
  // A full week counts five working days and the days left over count as they are: 14 days are 10,
  // 7 are 5, and 6 stay 6 because no week is full.
  for (const Dias& d : {Dias{6, 6}, Dias{14, 10}, Dias{7, 5}, Dias{0, 0}})
    EXPECT_EQ(TControllerFormOrdProducao::DiasUteis(d.corridos), d.uteis) << d.corridos;
  // The way back turns each five working days into seven and adds the rest: 8 comes from 5 + 1.
  // The two are not exact inverses: 6 running days give 6 working days, which give 8 running days.
  for (const Dias& d : {Dias{7, 5}, Dias{14, 10}, Dias{4, 4}, Dias{8, 6}})
    EXPECT_EQ(TControllerFormOrdProducao::DiasCorridos(d.uteis), d.corridos) << d.uteis;
  // Both figures come out if 285 is taken off for each unit of the second argument, and then the
  // last two arguments: 1000 - 855 - 100 - 25 = 20, and 385.125 - 285 = 100.125, which is kept to
  // two places as 100.12.
  EXPECT_DOUBLE_EQ(TControllerFormOrdProducao::CalcularPerda(1000, 3, 100, 25), 20.0);
  EXPECT_DOUBLE_EQ(TControllerFormOrdProducao::CalcularPerda(385.125, 1, 0, 0), 100.12);
  // No drum filled: no filling run, nothing lost (not the whole quantity).
  EXPECT_DOUBLE_EQ(TControllerFormOrdProducao::CalcularPerda(20, 0, 0, 0), 0.0);
  // With the second argument at zero the answer is zero even when another quantity is given; the
  // rule is decided by the count alone.
  EXPECT_DOUBLE_EQ(TControllerFormOrdProducao::CalcularPerda(20, 0, 5, 0), 0.0);
}

// The two day counts and the forecast date move together. The order was issued on 1 March 2027,
// and the dates expected are counted from there.
TEST_F(TelaOrdProducao, TheForecastFollowsTheDaysTypedAndRefusesADateBeforeTheEmission) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  digitar(form, "edtnudiasuteis", "10");
  // Ten working days are two full weeks, so the running days become 14 and the forecast 1 March
  // plus 14 days, the 15th.
  EXPECT_EQ(form.qry().field("nudias").asString(), "14");
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 15));
  digitar(form, "edtnudias", "6");
  // Typed from the other side, 6 running days hold no full week and give 6 working days; the
  // forecast follows to 7 March.
  EXPECT_EQ(form.qry().field("nudiasuteis").asString(), "6");
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 7));
  // A count that is no whole number of days is refused, the counts and the
  // date staying as they were.
  for (const auto& [campo, texto, recusa] :
       {std::tuple{"nudias", "abc", "Nº dias deve ser um número inteiro de 0 a 36500."},
        {"nudias", "-3", "Nº dias deve ser um número inteiro de 0 a 36500."},
        {"nudiasuteis", "99999999999", "Nº dias úteis deve ser um número inteiro de 0 a 36500."}}) {
    std::string dito;
    try {
      // The value is set on the field, where the refusal arrives as an exception with its text.
      // The last of the cases is also too large for a 32-bit integer, and must be refused like the
      // others and not wrap into a valid count.
      form.qry().field(campo).setString(texto);
    } catch (const orvane::core::ValidationError& e) {
      dito = e.what();
    }
    EXPECT_EQ(dito, recusa) << texto;
    // Both counts and the date are checked after each refusal, because a change of one normally
    // moves the other two.
    EXPECT_EQ(form.qry().field("nudias").asString(), "6") << texto;
    EXPECT_EQ(form.qry().field("nudiasuteis").asString(), "6") << texto;
    EXPECT_EQ(form.qry().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 7)) << texto;
  }
  person.clear();
  // 26 February lies before the emission of 1 March. The exception is not enough: the earlier
  // forecast must still stand afterwards.
  EXPECT_THROW(form.qry().field("dtprventrega").setDate(orvane::core::Date::fromCivil(2027, 2, 26)),
               orvane::core::ValidationError);
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 7));
  // "Qt Perda" of an order with no drum filled: nothing lost, not its whole quantity.
  digitar(form, "edtqttamborenvasado", "0");
  // The count of filled drums was typed as 0 into an order of 10 units, which must not make those
  // 10 a loss.
  EXPECT_DOUBLE_EQ(form.qry().field("qtperda").asDouble(), 0.0);
  acionar(form, "actcancelar");
}

// The header's carrier, analyst and inspector are codes of the company's
// records, whose names show; the quotation brings its product and customer;
// the unit value and the quantity give the order's total.
TEST_F(TelaOrdProducao, TheHeadersCodesNameTheirRecordsAndTheQuotationGivesItsProduct) {
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'TRANSPORTES')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 6, 'ANA', 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 9, 'CLIENTE DO ORCAMENTO')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, vlcusto, "
       "cdtpproduto, cdgrupo, cdorigem) values (1, 503, 'CADEIRA DE ACO', 'S', 'S', '04', 901, 0, 1, 1, '0')");
  // The quotation names product 503 and customer 9, neither of which is on order 40, so what shows
  // up later can only have come from it.
  exec("insert into orcamento (cdempresa, cdorcamento, cdproduto, cddigitado, cdcliente) values (1, 60, 503, '503', 9)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  db::Query& q = form.qry();
  // One row for each code set: the field, the field where the name should appear, the code, the
  // name expected and the refusal expected. Exactly one of the last two is filled.
  struct Caso {
    const char* campo;
    const char* nome;
    std::int64_t codigo;
    const char* mostrado;  // empty: refused
    const char* recusa;
  };
  // Each unknown code comes before a valid one of the same field, which also shows that a refusal
  // leaves the field ready for the next value.
  for (const Caso& c : {Caso{"cdtransportadora", "nmtransportadora", 77, "", "Código 77 inexistente na tabela Transportadora"},
                        Caso{"cdtransportadora", "nmtransportadora", 5, "TRANSPORTES", ""},
                        Caso{"cdfuncionarioanalista", "nmfuncionarioanalista", 77, "",
                             "Código 77 inexistente na tabela Funcionário"},
                        Caso{"cdfuncionarioanalista", "nmfuncionarioanalista", 6, "ANA", ""},
                        Caso{"cdfuncionarioinspecao", "nmfuncionarioinspecao", 6, "ANA", ""},
                        Caso{"cdorcamento", "nmcliente", 61, "", "Código 61 inexistente na tabela Orçamento"},
                        Caso{"cdorcamento", "nmcliente", 60, "CLIENTE DO ORCAMENTO", ""}}) {
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.codigo));
    std::string recusa;
    try {
      q.field(c.campo).setInt64(c.codigo);
    } catch (const orvane::core::ValidationError& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.recusa);
    // A refused code has no name to compare, so the round ends after checking that the code was
    // not kept.
    if (*c.recusa) {
      EXPECT_NE(q.field(c.campo).asString(), std::to_string(c.codigo)) << "the refused code does not stay";
      continue;
    }
    EXPECT_EQ(q.field(c.nome).asString(), c.mostrado);
  }
  // Choosing the quotation put its product in place of product 500, with the name that belongs to
  // it.
  EXPECT_EQ(q.field("cdproduto").asInt64(), 503);
  EXPECT_EQ(q.field("nmproduto").asString(), "CADEIRA DE ACO");
  // Emptying the code must empty the name as well; otherwise the header would show a carrier the
  // order no longer has.
  q.field("cdtransportadora").setNull();
  EXPECT_TRUE(q.field("nmtransportadora").isNull());
  // Typed with a decimal comma. 12.50 × 10 units is 125; when the quantity is then typed as 4, the
  // total follows to 50 without the price being touched.
  digitar(form, "edtvlunitario", "12,50");
  EXPECT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::parse("125"));
  digitar(form, "edtqtitem", "4");
  EXPECT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::parse("50"));
  acionar(form, "actcancelar");
}

}  // namespace

namespace {

TEST_F(TelaOrdProducaoLinhas, ThreeResourcesCountInTheirCaptionAndTheAppointmentsKeepTheirs) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  for (int i = 0; i < 3; ++i) {
    acionar(form, "actrecursoinserir");
    celula(grade(form, "grdrecurso"), "cdtpequipamento", 1);
  }
  acionar(form, "actsalvar");
  // The caption counts rows, not kinds: the three resources are of the same equipment type. The
  // appointments have no row and show no number.
  EXPECT_EQ(titulo(form, "tbsrecurso"), QString::fromUtf8("R&ecurso (3)"));
  EXPECT_EQ(titulo(form, "tbsapontamento"), QString::fromUtf8("&Apontamento"));
}

// Saving plans the order as typed: the budgeted hours and each step's planned
// dates; an order scheduled automatically also takes its start, raw-material
// and end dates, worked back from the promised date.
TEST_F(TelaOrdProducaoLinhas, SavingPlansTheStepsAndTheAutomaticallyScheduledDates) {
  for (const char* automatico : {"S", "N"}) {
    SCOPED_TRACE(automatico);
    // The steps of the first round would still be there in the second, and the hours checked below
    // would be 16 instead of 8.
    exec("delete from itordproducaorecurso");
    // The dates and the tick are put back before the form opens, so whatever is found after the
    // save was written by this round. The promised date is the end the automatic schedule works
    // back from.
    exec("update ordproducao set bodtinicio='N', dtinicio=null, dtmatprima=null, dtterminoprevista=null, "
         "dtprventrega='2027-03-19' where cdordproducao=40");
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    acionar(form, "acteditar");
    // "Calcular automaticamente" ticked by the person.
    auto* automaticamente = form.findChild<QCheckBox*>("ckbbodtinicio");
    ASSERT_NE(automaticamente, nullptr);
    EXPECT_EQ(automaticamente->text(), "Calcular automaticamente");
    EXPECT_FALSE(automaticamente->isChecked());
    // The tick is made with the mouse, so the change takes the same way as a person's; in the N
    // round the box is left alone.
    if (std::string(automatico) == "S") QTest::mouseClick(automaticamente, Qt::LeftButton);
    for (double horas : {2.0, 6.0}) {
      acionar(form, "actrecursoinserir");
      celula(grade(form, "grdrecurso"), "cdtpequipamento", 1);
      celula(grade(form, "grdrecurso"), "qtoperacao", horas);
    }
    acionar(form, "actsalvar");
    // 2 + 6 hours of operation. The order's quantity of 10 does not multiply this figure.
    EXPECT_EQ(getInt("select cast(qthrorcada as integer) from ordproducao where cdordproducao=40"), 8);
    // The steps get their planned dates in both rounds; the tick only decides about the dates of
    // the order itself.
    EXPECT_EQ(getInt("select count(*) from itordproducaorecurso where cdordproducao=40 and dtinicioprevista is not null "
                     "and hrinicioprevista is not null and dtterminoprevista is not null"),
              2);
    // The conditions are joined into a single yes or no: start, raw material on the start date,
    // and end are filled, and the start is no later than the promised 19 March. In the N round the
    // dates stay null, the comparison fails and the count is 0.
    const bool datas = getInt("select count(*) from ordproducao where cdordproducao=40 and dtinicio is not null and "
                              "dtmatprima=dtinicio and dtterminoprevista is not null and dtinicio<='2027-03-19'") == 1;
    EXPECT_EQ(datas, std::string(automatico) == "S");
    // The tick itself is stored as S or N, so the next opening shows the same choice.
    EXPECT_EQ(getInt(std::string("select count(*) from ordproducao where cdordproducao=40 and bodtinicio='") +
                     automatico + "'"),
              1);
  }
}

// An appointment typed without a step takes the order's first step of its
// equipment's type; an equipment whose type has no step leaves it empty.
TEST_F(TelaOrdProducaoLinhas, AnAppointmentTakesTheFirstStepOfItsEquipmentsType) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 8, 'SERRA', 1)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 9, 'SOLDA', 2)");
  // The keys run against the sequence: 901 is the second step and 902 the first. Expecting 902
  // shows that the sequence decides and not the order in which the steps were stored.
  for (const auto& [cd, seq] : {std::pair{901, 2}, std::pair{902, 1}})
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
         "nusequencia, cdstitordproducaorecurso) values (1, :c, 40, 1, :s, 1)",
         {{"c", cd}, {"s", seq}});
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  widgets::DataGrid& g = grade(form, "grdapontamento");
  db::Query& a = form.qryapontamento();
  // Equipment 9 is of type 2, for which the order has no step; equipment 8 is of type 1, which has
  // both.
  for (const auto& [equipamento, etapa] : {std::pair{9, std::int64_t{0}}, std::pair{8, std::int64_t{902}}}) {
    SCOPED_TRACE(equipamento);
    acionar(form, "actapontamentoinserir");
    celula(g, "cdequipamento", equipamento);
    // An empty step is written as 0 so that one comparison serves both cases.
    EXPECT_EQ(a.field("cditordproducaorecurso").isNull() ? 0 : a.field("cditordproducaorecurso").asInt64(), etapa);
    // The row is dropped before the next round, so that its equipment cannot affect the next one.
    a.cancel();
  }
  acionar(form, "actcancelar");
}

// The duration has three sources: start and end hours, a duration typed, and start and end
// timestamps. The test goes through them in turn on one order, and between them checks the hourly
// value, the overtime types, the employees allowed and the refused spans.
TEST_F(TelaOrdProducaoLinhas, AppointmentHoursFromTheHourFieldsTheTypedDurationAndTheTimestamps) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 8, 'SERRA', 1)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 1, 'NORMAL', 0)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 2, '50%', 50)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  widgets::DataGrid& g = grade(form, "grdapontamento");
  db::Query& a = form.qryapontamento();
  acionar(form, "actapontamentoinserir");
  ASSERT_EQ(a.state(), db::Dataset::State::Insert);
  celula(g, "dtemissao", QDate(2027, 3, 1));
  celula(g, "hrinicio", hora("08:00"));
  celula(g, "hrfim", hora("09:20"));
  // From 08:00 to 09:20 there are 80 minutes, 80 / 60 = 1.333... hours, kept here without
  // rounding.
  EXPECT_NEAR(a.field("qtduracao").asDouble(), 4.0 / 3.0, 1e-9);
  // The equipment's hourly value, with the overtime surcharge.
  celula(g, "cdequipamento", 8);
  // The equipment's type charges 40 an hour for operation; the overtime type chosen next adds its
  // 50 %, giving 40 × 1.5 = 60.
  EXPECT_DOUBLE_EQ(a.field("vlunitario").asDouble(), 40.0);
  celula(g, "cdtphoraextra", 2);
  EXPECT_DOUBLE_EQ(a.field("vlunitario").asDouble(), 60.0);
  celula(g, "hrduracao", hora("01:20"));
  // A typed duration is rounded to two places, 1.33, unlike the one worked out from the hours a
  // moment ago.
  EXPECT_DOUBLE_EQ(a.field("qtduracao").asDouble(), 1.33);
  a.post();
  // The total uses the rounded hours: 1.33 × 60 = 79.80, where the exact 80 minutes would have
  // given 80.
  EXPECT_DOUBLE_EQ(a.field("vltotal").asDouble(), 79.8);
  // The timestamp was never typed: it is put together from the appointment's date and its start
  // hour.
  EXPECT_EQ(a.field("tsinicio").asDateTime(), orvane::core::DateTime::fromCivil(2027, 3, 1, 8, 0, 0));
  // Reaching the overtime type's cell reads the types again.
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 3, '100%', 100)");
  // The column keeps the list of overtime types it looks names up in; the test holds that dataset
  // to see when it is read again.
  db::Dataset* horas = nullptr;
  for (const auto& c : g.columns())
    if (c.field == "cdtphoraextra") horas = c.lookup;
  ASSERT_NE(horas, nullptr);
  EXPECT_FALSE(horas->locate("cdtphoraextra", db::Value(std::int64_t{3}))) << "not reached yet";
  QAbstractItemModel* vista = g.view()->model();
  // The cursor is first sent to another cell, because making a cell current that already is
  // current changes nothing and would trigger no reading.
  g.view()->setCurrentIndex(vista->index(0, 0));
  g.view()->setCurrentIndex(vista->index(0, g.model().columnOf("cdtphoraextra")));
  EXPECT_TRUE(horas->locate("cdtphoraextra", db::Value(std::int64_t{3})));

  // Only an employee whose function appoints may be chosen.
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 1, 'OPERADOR', 'S')");
  // The two functions differ only in the flag that allows appointing; each employee stored next
  // has one of them.
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 2, 'VENDEDOR', 'N')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 5, 'JOAO', 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 6, 'PEDRO', 2)");
  acionar(form, "actapontamentoinserir");
  try {
    a.field("cdfuncionario").setInt64(6);
    ADD_FAILURE() << "an employee whose function does not appoint was taken";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Função do funcionário não permite apontar.");
  }
  // The refusal has to empty the field too, or a later post would store the employee just refused.
  EXPECT_TRUE(a.field("cdfuncionario").isNull()) << "the refused employee is not kept";
  a.field("cdfuncionario").setInt64(5);
  EXPECT_EQ(a.field("nmfuncionario").asString(), "JOAO");
  a.cancel();

  // An end before the start on the same day is refused.
  acionar(form, "actapontamentoinserir");
  celula(g, "dtemissao", QDate(2027, 3, 1));
  celula(g, "hrinicio", hora("10:00"));
  celula(g, "hrfim", hora("09:00"));
  // Both hours are accepted while they are typed, and the pair is judged only when the row is
  // posted, since the end may still be missing before that.
  EXPECT_THROW(a.post(), orvane::core::ValidationError);
  a.cancel();

  // Start and end as timestamps: a span past midnight belongs to its first
  // day, and one of a day or more is kept whole.
  exec("update tpordproducao set boapontamentodatahora='S' where cdempresa=1 and cdtpordproducao=3");
  // The change of mode reaches a form already in edit: the rows after this point are given by
  // timestamps.
  form.ConfigurarTipo();
  struct Caso {
    orvane::core::DateTime inicio, fim;
    double horas;
  };
  // From 23:00 to 01:30 of the next day there are 2.5 hours, dated 1 March; from 06:00 on the 3rd
  // to 07:15 on the 4th there are 25.25 hours, dated the 3rd.
  for (const Caso& c : {Caso{orvane::core::DateTime::fromCivil(2027, 3, 1, 23, 0, 0),
                             orvane::core::DateTime::fromCivil(2027, 3, 2, 1, 30, 0), 2.5},
                        Caso{orvane::core::DateTime::fromCivil(2027, 3, 3, 6, 0, 0),
                             orvane::core::DateTime::fromCivil(2027, 3, 4, 7, 15, 0), 25.25}}) {
    acionar(form, "actapontamentoinserir");
    a.field("tsinicio").setDateTime(c.inicio);
    a.field("tsfim").setDateTime(c.fim);
    a.post();
    EXPECT_EQ(a.field("dtemissao").asDate(), orvane::core::Date(c.inicio));
    EXPECT_DOUBLE_EQ(a.field("qtduracao").asDouble(), c.horas);
  }
  // The duration as a time of day cannot hold a whole day: 25 h 15 min is kept as 01:15. Only
  // qtduracao carries the full 25.25 hours.
  EXPECT_EQ(a.field("hrduracao").asTime(), orvane::core::Time::fromCivil(1, 15, 0));
  acionar(form, "actapontamentoinserir");
  a.field("tsinicio").setDateTime(orvane::core::DateTime::fromCivil(2027, 3, 5, 9, 0, 0));
  a.field("tsfim").setDateTime(orvane::core::DateTime::fromCivil(2027, 3, 5, 8, 0, 0));
  person.clear();
  EXPECT_THROW(a.post(), orvane::core::ValidationError);
  a.cancel();
  acionar(form, "actsalvar");
  // One appointment from the hour fields and two from the timestamps; the refused and cancelled
  // rows left nothing behind.
  EXPECT_EQ(getInt("select count(*) from apontamento where cdempresa=1 and cdordproducao=40"), 3);
  EXPECT_EQ(titulo(form, "tbsapontamento"), QString::fromUtf8("&Apontamento (3)"));
}

// The durations are stored as times of day, but their sum may pass 24 hours, so the footer cannot
// be a time itself.
TEST_F(TelaOrdProducaoLinhas, TheDurationFooterShowsHoursAndMinutesPastADay) {
  struct Caso {
    std::vector<std::pair<int, int>> duracoes;  // hours, minutes
    const char* rodape;
  };
  // 20:00 and 6:05 add up to 26:05, not 02:05; 45 and 20 minutes carry over into 1:05, with the
  // hour unpadded; a sum of zero leaves the footer empty.
  for (const Caso& c : {Caso{{{20, 0}, {6, 5}}, "26:05"}, Caso{{{0, 0}}, ""}, Caso{{{0, 45}, {0, 20}}, "1:05"}}) {
    SCOPED_TRACE(c.rodape);
    // Each round starts without appointments and with a new form, so the footer sums only the
    // durations of its own case.
    exec("delete from apontamento");
    int cd = 0;
    for (const auto& [h, m] : c.duracoes)
      exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao, hrduracao) "
           "values (1, :c, 40, 1, '2027-03-01', :d)",
           {{"c", ++cd}, {"d", orvane::core::Time::fromCivil(h, m, 0)}});
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    EXPECT_EQ(grade(form, "grdapontamento").footerText("hrduracao"), QString::fromUtf8(c.rodape));
  }
}

TEST_F(TelaOrdProducaoLinhas, LotsSetTheQuantityAndALotOfAnotherOrderIsRefused) {
  exec("insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 1, 'TAMBOR')");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, qtitem, dtemissao) "
       "values (1, 45, 3, 1, 1, '2027-03-01')");
  // A lot is an item of a purchase order with a number, a quantity and the production order that
  // holds it; 0 means it is free.
  struct Lote {
    int cd;
    double qt;
    int ordem;
  };
  // The gross weight is made as quantity plus the tare of 20, so the net weight of each lot is its
  // quantity. Lot 73 already belongs to order 45.
  for (const Lote& l : {Lote{71, 280, 0}, Lote{72, 300, 0}, Lote{73, 150, 45}})
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdtpitordcompra, qtitem, psbruto, pstara, "
         "vlunitario, vltotal, nulote, cdordproducao) values (1, :c, 9, 1, :q, :b, 20, 2, :t, :l, :o)",
         {{"c", l.cd}, {"q", l.qt}, {"b", l.qt + 20}, {"t", l.qt * 2}, {"l", "L" + std::to_string(l.cd)},
          {"o", l.ordem}});
  // Bought for the order's materials: it names the order without being one of its lots.
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, cdordproducao, cdstitordcompra, "
       "cditordproducaomaterial) values (1, 74, 9, 5, 40, 3, 1)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  widgets::DataGrid& g = grade(form, "grdlotesaida");
  db::Query& l = form.qryitordproducaolotesaida();
  for (int cd : {71, 72}) {
    acionar(form, "actlotesaidainserir");
    celula(g, "cditordcompra", cd);
    // The focus is put into the lots' grid before the post, so that the check below can tell
    // whether updating the order's quantity took it away.
    form.activateWindow();
    g.view()->setFocus();
    l.post();
    // The order took the weight and stays in edit, the new lot current and
    // the lots' grid still in hand.
    EXPECT_TRUE(g.view()->hasFocus()) << (QApplication::focusWidget()
                                              ? QApplication::focusWidget()->objectName().toStdString()
                                              : std::string("nothing"));
    // Posting a lot writes into the order, which must not end its editing; nor may the cursor
    // leave the lot just added, or the person would go on typing into another row.
    EXPECT_EQ(form.qry().state(), db::Dataset::State::Edit);
    EXPECT_EQ(l.field("cditordcompra").asInteger(), cd);
  }
  // The order's quantity of 10 is replaced by the sum of its lots, 280 + 300 = 580.
  EXPECT_DOUBLE_EQ(form.qry().field("qtitem").asDouble(), 580.0);
  EXPECT_EQ(l.field("nmtpitordcompra").asString(), "TAMBOR");

  // The lot of order 45: refused naming it, its weights emptied.
  acionar(form, "actlotesaidainserir");
  // "Nº Lote" is chosen with the search: digits typed in its cell are
  // dropped, while the weight's cell takes them.
  for (const auto& [campo, fica] : {std::pair{"cditordcompra", ""}, std::pair{"qtitem", "73"}}) {
    SCOPED_TRACE(campo);
    QAbstractItemModel& m = *g.view()->model();
    int coluna = 0;
    while (g.columns()[static_cast<std::size_t>(coluna)].field != campo) ++coluna;
    // The row being appended is the last of the view.
    const QModelIndex celulaLote = m.index(m.rowCount() - 1, coluna);
    g.view()->setCurrentIndex(celulaLote);
    g.view()->edit(celulaLote);
    // The editor is either the line edit itself or a widget that contains one, so both are tried
    // before the pointer is asserted.
    auto* editor = qobject_cast<QLineEdit*>(g.view()->indexWidget(celulaLote));
    if (!editor) editor = g.view()->indexWidget(celulaLote)->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // What the editor opened with is removed first, so that any text found afterwards was typed
    // here.
    editor->clear();
    QTest::keyClicks(editor, "73");
    if (*fica) EXPECT_TRUE(editor->text().contains(QString::fromUtf8(fica))) << editor->text().toStdString();
    else EXPECT_TRUE(editor->text().isEmpty()) << editor->text().toStdString();
    // Escape closes the editor without writing its text into the row, which leaves the weight
    // untouched for the checks that follow.
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  person.clear();
  const auto& cols = g.columns();
  int i = 0;
  while (cols[i].key() != "cditordcompra") ++i;
  // The value goes straight to the model because celula would fail on a refused one.
  g.model().setData(g.model().index(g.model().rowCount() - 1, i), 73, Qt::EditRole);
  EXPECT_TRUE(mensagem("Lote 73 já foi usado na ordem de produção 45."));
  // The refusal clears more than the lot's number: the weights it would have brought are gone too,
  // so the row cannot be posted as if it had a lot.
  EXPECT_TRUE(l.field("psbruto").isNull());
  EXPECT_TRUE(l.field("cditordcompra").isNull());
  EXPECT_THROW(l.post(), orvane::core::ValidationError);  // weight 0
  l.cancel();

  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse);
  // Each entry is lot, order and status. The two lots taken name order 40 with status 2, lot 73
  // keeps its order 45, and item 74, bought for a material, keeps its status 3.
  EXPECT_EQ(getStr("select list(cditordcompra || '/' || cdordproducao || '/' || cdstitordcompra, ' ') from (select * "
                   "from itordcompra order by cditordcompra)"),
            "71/40/2 72/40/2 73/45/1 74/40/3");
  EXPECT_DOUBLE_EQ(getInt("select qtitem from ordproducao where cdempresa=1 and cdordproducao=40"), 580);

  // A lot taken off the order gives its item back; deleting the order gives
  // back the rest.
  acionar(form, "acteditar");
  // The first lot is 71, so that is the one the delete action takes off.
  l.first();
  acionar(form, "actlotesaidaexcluir");
  acionar(form, "actsalvar");
  // Lot 71 is free again, with order 0 and status 1, once the order is saved; lot 72 stays taken.
  EXPECT_EQ(getStr("select list(cditordcompra || '/' || cdordproducao || '/' || cdstitordcompra, ' ') from (select * "
                   "from itordcompra order by cditordcompra)"),
            "71/0/1 72/40/2 73/45/1 74/40/3");
  person.answer(orvane::core::ButtonYes);
  acionar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdempresa=1 and cdordproducao=40"), 0);
  // Deleting the order frees lot 72 as well. Item 74 still names order 40 and keeps its status,
  // because it was never one of the order's lots.
  EXPECT_EQ(getStr("select list(cditordcompra || '/' || cdordproducao || '/' || cdstitordcompra, ' ') from (select * "
                   "from itordcompra order by cditordcompra)"),
            "71/0/1 72/0/1 73/45/1 74/40/3");
}

TEST_F(TelaOrdProducaoLinhas, TheLotSearchFillsOneLotRowPerChosenLot) {
  // Both lots have colour number 35, inside the range from 30 to 40 that the search is given
  // below, and 100 units each.
  for (int cd : {71, 72})
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, psbruto, pstara, vlunitario, "
         "vltotal, nulote, nucor) values (1, :c, 9, 100, 120, 20, 2, 200, :l, 35)",
         {{"c", cd}, {"l", "L" + std::to_string(cd)}});
  orvane::uitest::ConduzirDialogo conduzir;
  orvane::ui::view::setExecucaoDialogo(&conduzir);
  int vistos = 0;
  conduzir.passo = [&](QDialog& d) {
    ++vistos;
    // The cast by reference throws if the grid opened some other search, so a wrong dialog cannot
    // pass unnoticed.
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarItOrdCompra&>(d);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Localizar Lote de Entrada"));
    d.findChild<QLineEdit*>("edtnucori")->setText("30");
    d.findChild<QLineEdit*>("edtnucorf")->setText("40");
    f.btnFindClick();
    // Both rows found are marked before the search is accepted, which is what makes it give back
    // more than one lot.
    f.grd()->view()->selectAll();
    f.accept();
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  widgets::DataGrid& g = grade(form, "grdlotesaida");
  // The same signal is sent before and after the edit starts; the count of dialogs seen, 0 and
  // then 1, shows that only the second opens the search.
  emit g.searchRequested();
  EXPECT_EQ(vistos, 0) << "only while the order is edited";
  acionar(form, "acteditar");
  emit g.searchRequested();
  EXPECT_EQ(vistos, 1);
  db::Query& l = form.qryitordproducaolotesaida();
  // The row of the last lot may still be open after the search, and is closed before the save.
  if (l.editing()) l.post();
  acionar(form, "actsalvar");
  EXPECT_EQ(getStr("select list(cditordcompra, ' ') from (select cditordcompra from itordproducaolotesaida where "
                   "cdempresa=1 and cdordproducao=40 order by cditordcompra)"),
            "71 72");
  // Two lots of 100 give the order its 200.
  EXPECT_DOUBLE_EQ(getInt("select qtitem from ordproducao where cdempresa=1 and cdordproducao=40"), 200);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  // The search windows are kept for later use, so this one is thrown away here and its filled-in
  // colours do not reach another test.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// Finished products carry start and end times from which the save makes the appointments. A
// missing end or a missing employee stops the save, turns to the page where the data is missing
// and changes nothing in the database.
TEST_F(TelaOrdProducaoLinhas, FinishedProductTimesBecomeTheAppointmentsOrStopTheSave) {
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao, boapontamento) values (1, 1, 'OPERADOR', 'S')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdfuncao) values (1, 5, 'JOAO', 1)");
  exec("update tpordproducao set boapontamentoprodutoacabado='S', boprodutoacabado='S' where cdempresa=1 and "
       "cdtpordproducao=3");
  exec("update ordproducao set cdfuncionario=5 where cdempresa=1 and cdordproducao=40");
  // An earlier appointment of the order, from February. It must survive the stopped save and is
  // gone after the good one, when the times take its place.
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao) values (1, 900, "
       "40, 1, '2027-02-01')");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  widgets::DataGrid& g = grade(form, "grditordproducao");
  // The second row gets a start but no end: the null pointer skips the cell, and the post of the
  // row accepts it. Only the save of the order objects.
  for (const char* fim : std::vector<const char*>{"10:00", nullptr}) {
    acionar(form, "actitordproducaoinserir");
    celula(g, "hrinicio", hora("08:00"));
    if (fim) celula(g, "hrfim", hora(fim));
    form.qryitordproducao().post();
  }
  person.clear();
  acionar(form, "actsalvar");
  EXPECT_TRUE(mensagem("Horário é um campo obrigatório no produto acabado."));
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Edit);
  // The person is taken to the finished products' page, where the missing time can be typed.
  EXPECT_EQ(form.paginas()->currentWidget(), form.findChild<QWidget*>("tbsitordproducao"));
  // Nothing of the order was stored: not the first row either, although it was complete.
  EXPECT_EQ(getInt("select count(*) from itordproducao where cdempresa=1 and cdordproducao=40"), 0);
  EXPECT_EQ(getStr("select list(cdapontamento) from apontamento where cdordproducao=40"), "900");

  // The last row is the one without its end; it is opened again and completed.
  form.qryitordproducao().last();
  form.qryitordproducao().edit();
  celula(g, "hrfim", hora("11:30"));
  form.qryitordproducao().post();
  acionar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse);
  // One appointment for each finished product, with its times, the order's employee 5 and the
  // order's emission date. Appointment 900 is no longer there.
  EXPECT_EQ(getStr("select list(cdfuncionario || ' ' || hrinicio || '-' || hrfim || ' ' || dtemissao, ', ') from "
                   "(select * from apontamento where cdempresa=1 and cdordproducao=40 order by hrfim)"),
            "5 08:00:00.0000-10:00:00.0000 2027-03-01, 5 08:00:00.0000-11:30:00.0000 2027-03-01");

  // An order without its employee is sent to "Outros".
  acionar(form, "acteditar");
  // With the times complete, only the employee is missing now, so the page the form turns to shows
  // which of the two checks stopped the save.
  form.qry().field("cdfuncionario").setNull();
  person.clear();
  acionar(form, "actsalvar");
  EXPECT_TRUE(mensagem("Funcionário é um campo obrigatório."));
  EXPECT_EQ(form.paginas()->currentWidget(), form.findChild<QWidget*>("tbsoutros"));
  acionar(form, "actcancelar");
}

// The group's figures are those of the quotation's item multiplied by the order's quantity,
// together with what was appointed. It is shown here because an approval type of process 13 lists
// user 1.
TEST_F(TelaOrdProducaoLinhas, TheValueGroupSellsAtTheQuotationItemsPriceForTheUsersOfProcess13) {
  exec("update or insert into tpprocessointerno (cdtpprocessointerno, nmtpprocessointerno) values (13, 'VALORES OP')");
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao) values (1, 1, 13, 'V')");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 1, 1)");
  // Price 10, material 2 and tax 1 for one unit. The order below, of 3 units, reaches them through
  // its sales-order item 61, which names this quotation item 60.
  exec("insert into itorcamento (cdempresa, cditorcamento, vlunitario, vlmaterialp, vlimpostop) values (1, 60, 10, 2, 1)");
  exec("insert into itpedido (cdempresa, cditpedido, cditorcamento) values (1, 61, 60)");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, qtitem, dtemissao, "
       "cditpedido) values (1, 41, 3, 1, 3, '2027-03-01', 61)");
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao, vltotal, "
       "qtduracao) values (1, 1, 41, 1, '2027-03-01', 4, 1.5)");
  // Every page and field of the type on, as the screen's picture shows them.
  std::string sets;
  for (const auto& r : TControllerFormOrdProducao::RegrasTipo())
    sets += std::string(sets.empty() ? "" : ", ") + r.flag + "='S'";
  exec("update tpordproducao set " + sets + " where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(41));
  foto(form, "ordproducao-valores");
  ASSERT_FALSE(form.findChild<QWidget*>("gbxvalor")->isHidden());
  auto texto = [&](const char* nome) { return form.findChild<QLineEdit*>(nome)->text(); };
  // The amounts follow from the 3 units: 3 × 10 = 30 sold, 3 × 2 = 6 of material, 4 appointed and
  // 3 × 1 = 3 of tax. The 6 of material is shown but not taken off in the net value of 23.
  EXPECT_EQ(texto("txtvlvenda"), QString::fromUtf8("30,00"));
  EXPECT_EQ(texto("txtvlmateriaprima"), QString::fromUtf8("6,00"));
  EXPECT_EQ(texto("txtvlapontamento"), QString::fromUtf8("4,00"));
  EXPECT_EQ(texto("txtvlliquido"), QString::fromUtf8("23,00"));  // 30 - 0 - 4 - 3
  // An order of no sales-order item shows nothing.
  ASSERT_TRUE(form.Abrir(40));
  // The form showed 30,00 for the order before; opening one without a sales-order item must empty
  // the box and not keep the old amount.
  EXPECT_EQ(texto("txtvlvenda"), QString());
  // The same figures can be had without a form, from the order, its sales-order item and the
  // quantity.
  const auto p = TControllerFormOrdProducao::CalcularPainel(41, 61, 3);
  EXPECT_DOUBLE_EQ(p.vlvenda.toDouble(), 30.0);
}

// The test adds no approval type of process 13, so the user is listed in none and the group stays
// hidden.
TEST_F(TelaOrdProducao, TheValueGroupIsHiddenFromAUserNoApprovalTypeOfProcess13Lists) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_TRUE(form.findChild<QWidget*>("gbxvalor")->isHidden());
}

// Posting the header of a checklist makes its items from the registered questions. The first
// assembly's questions go to two datasets split by number, a third dataset takes the pistons, and
// a checklist without questions gets a header alone.
TEST_F(TelaOrdProducaoLinhas, AChecklistHeaderMakesOneItemPerQuestionOnItsPages) {
  for (int n = 1; n <= 30; ++n)
    exec("insert into tpperguntalleve (cdtpperguntalleve, nmtpperguntalleve, nusequencia) values (:c, :n, :s)",
         {{"c", 100 + n}, {"n", "PERGUNTA " + std::to_string(n)}, {"s", n}});
  // The pistons are stored as B with code 2 and then A with code 1, so finding A first below shows
  // that the items do not follow the order of storing.
  exec("insert into tpperguntapiston (cdtpperguntapiston, nmtpperguntapiston) values (2, 'PISTON B')");
  exec("insert into tpperguntapiston (cdtpperguntapiston, nmtpperguntapiston) values (1, 'PISTON A')");
  exec("update tpordproducao set booplinhaleve='S', boopacabamento='S' where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_TRUE(paginaVisivel(form, "tbsoplinhaleve"));
  // The assembly page, whose flag was not switched on, has to stay hidden beside the one that was.
  EXPECT_FALSE(paginaVisivel(form, "tbsopmontagem"));
  acionar(form, "acteditar");
  acionar(form, "actoplinhaleveinserir");
  auto* c = form.checklists().conjunto("oplinhaleve");
  ASSERT_NE(c, nullptr);
  c->cabecalho->field("nuregistro").setString("R-1");
  // The items appear only with this post; the header just typed has none to check before it.
  c->cabecalho->post();
  // Of the 30 questions 25 go to the first dataset and the other 5, numbers 26 to 30, to the
  // second.
  EXPECT_EQ(c->itens[0]->recordCount(), 25);
  EXPECT_EQ(c->itens[1]->recordCount(), 5);
  c->itens[1]->first();
  EXPECT_EQ(c->itens[1]->field("nusequencia").asInteger(), 26);
  EXPECT_EQ(c->itens[1]->field("nmtpperguntalleve").asString(), "PERGUNTA 26");
  EXPECT_EQ(c->itens[2]->field("nmtpperguntapiston").asString(), "PISTON A");
  // Questions 1 to 25 on "Montagem Hidraúlica", 26 on on "Montagem Mesa".
  auto* paginas = form.findChild<QTabWidget*>("pgcoplinhaleve");
  ASSERT_NE(paginas, nullptr);
  EXPECT_EQ(paginas->tabText(0), QString::fromUtf8("Montagem Hidraúlica"));
  EXPECT_EQ(paginas->tabText(1), QString::fromUtf8("Montagem Mesa"));
  // The grids of the two pages are compared with the datasets by address, so that a page showing
  // the other one's questions would be found out.
  EXPECT_EQ(grade(form, "grditoplinhaleve").dataset(), static_cast<db::Dataset*>(c->itens[0].get()));
  EXPECT_EQ(grade(form, "grditoplinhaleve1").dataset(), static_cast<db::Dataset*>(c->itens[1].get()));
  // The header's people, dates and release flags of both assemblies.
  for (const char* campo : {"dtiniciohidraulica", "hrterminohidraulica", "cdfuncionarioinspecaoh",
                            "dtmanutencaomesa", "cdfuncionariomanutencaom"})
    EXPECT_GE(grade(form, "grdoplinhaleve").model().columnOf(campo), 0) << campo;
  // Finishing without questions gets no item.
  acionar(form, "actopacabamentoinserir");
  form.checklists().conjunto("opacabamento")->cabecalho->post();
  // No question was registered for the finishing, so its header stands without items, and the save
  // below still accepts it.
  EXPECT_EQ(form.checklists().conjunto("opacabamento")->itens[0]->recordCount(), 0);
  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse);
  // The rows as stored, in the order of the query: 25 and 5 questions, 2 pistons and the one
  // header with its record number.
  EXPECT_EQ(getStr("select list(n, ' ') from (select count(*) n from itoplinhaleve union all select count(*) from "
                   "itoplinhaleve1 union all select count(*) from itoplinhalevepiston union all select count(*) from "
                   "oplinhaleve where cdordproducao=40 and nuregistro='R-1')"),
            "25 5 2 1");
  EXPECT_EQ(getStr("select min(nusequencia) || '-' || max(nusequencia) from itoplinhaleve1"), "26-30");
}

// A type with "Cadastro" and "Matéria-Prima" ticked (the group "Produto"
// not): the order's product and quantity stand on "Cadastro" all the same.
TEST_F(TelaOrdProducao, ANewOrderTypedIntoItsWidgetsIsSavedAndOpenedAgain) {
  // These flags are the point of the test: with "boproduto" off the product group is hidden, and
  // yet the new order needs a place for its product and quantity.
  exec("update tpordproducao set bocadastro='S', boproduto='N', bomaterial='S' where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  acionar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert);
  for (const char* c : {"edtcddigitado", "edtqtitem"}) {
    QWidget* w = form.findChild<QWidget*>(c);
    ASSERT_NE(w, nullptr) << c;
    // isVisible is asked here, and not isHidden, because the boxes must really be on the page the
    // person sees.
    EXPECT_TRUE(w->isVisible()) << c;
  }
  EXPECT_TRUE(form.findChild<QWidget*>("gbxproduto")->isHidden());
  digitar(form, "edtcddigitado", "500");
  EXPECT_EQ(form.qry().field("nmproduto").asString(), "MESA DE ACO");
  EXPECT_EQ(form.qry().field("nmunidade").asString(), "KG");
  EXPECT_DOUBLE_EQ(form.qry().field("qtitem").asDouble(), 1.0) << "the quantity typed stays";
  // A type that makes what is in stock takes the product's stock.
  orvane::testkit::comMarcaDeEstoque(conn, "update produto set qtestoque=7 where cdempresa=1 and cdproduto=500");
  // The switch is turned on in the middle of the typing, and the type is read again so that the
  // next product chosen follows it.
  exec("update tpordproducao set boprodutobuscarestoque='S' where cdempresa=1");
  form.ConfigurarTipo();
  // The code is emptied and typed again so that the product is chosen anew under the new flag; its
  // stock of 7 then replaces the quantity of 1.
  digitar(form, "edtcddigitado", "");
  digitar(form, "edtcddigitado", "500");
  EXPECT_DOUBLE_EQ(form.qry().field("qtitem").asDouble(), 7.0);
  // The switch goes off again before the save, so the order is stored under the flags the test
  // began with.
  exec("update tpordproducao set boprodutobuscarestoque='N' where cdempresa=1");
  form.ConfigurarTipo();
  person.clear();
  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << (person.messages().empty() ? "" : person.messages().back().text);
  // The order's number exists only after the save; the queries that follow need it to find the new
  // row among the others.
  const std::int64_t cd = form.qry().field("cdordproducao").asInt64();
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdempresa=1 and cdordproducao=:c and cdproduto=500",
                   {{"c", cd}}),
            1);
  // A material added to it afterwards.
  acionar(form, "acteditar");
  // The order is opened for editing a second time on the same form, to show that a line can be
  // added to an order that was new a moment ago.
  acionar(form, "actmaterialinserir");
  celula(grade(form, "grdmaterial"), "cddigitado", "501");
  acionar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse);
  EXPECT_EQ(getInt("select count(*) from itordproducaomaterial where cdordproducao=:c and cdproduto=501", {{"c", cd}}),
            1);
}

// What the order's places refuse, so that its stock moves never meet a line
// they cannot move: each refused in the Part's words, the place left empty.
TEST_F(TelaOrdProducao, EachPlaceOfTheOrderRefusesAProductItsStockMovesCannotTake) {
  exec("update tpordproducao set bocadastro='S', boproduto='S', bomaterial='S' where cdempresa=1");
  // 510: a type without stock; 511: an item type orders do not take; 512: no
  // stock moves; 513: no group (an incomplete product).
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdtpproduto, "
       "cdgrupo, cdorigem) values (1, 510, 'MONTAGEM', 'S', 'S', '04', 901, 2, 1, '0')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdtpproduto, "
       "cdgrupo, cdorigem) values (1, 511, 'ATIVO', 'S', 'S', '08', 901, 1, 1, '0')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdtpproduto, "
       "cdgrupo, cdorigem) values (1, 512, 'AMOSTRA', 'S', 'N', '01', 901, 1, 1, '0')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdtpproduto, "
       "cdorigem) values (1, 513, 'SEM GRUPO', 'S', 'S', '01', 901, 1, '0')");
  // The item type's name is part of the expected message, so it is read from the database and not
  // written into the test.
  const std::string tipoItem = getStr("select nmtpitem from tpitem where cdtpitem='08'");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  // The same product may be refused in one place and accepted in another: 510, whose type keeps no
  // stock, is refused for the header and for the raw materials, with different words, but taken as
  // a finished product.
  struct Caso {
    const char* lugar;  // header, finished product row or raw material row
    const char* codigo;
    std::string mensagem;  // empty: accepted
  } casos[] = {
      {"cabecalho", "510", "Produto está configurado com o tipo SERVICO\rcomo não controla estoque."},
      {"cabecalho", "511", "Produto está configurado com o tipo  de item " + tipoItem +
                               "\rque não pode ser usado na ordem de produção."},
      {"cabecalho", "500", ""},
      {"acabado", "513", "Grupo é um campo obrigatório"},
      {"acabado", "510", ""},
      {"materia", "510", "Este produto está configurado como não controla estoque."},
      {"materia", "512", "Este produto está configurado para não dar baixa em movimentação de estoque.."},
      {"materia", "513", "Grupo é um campo obrigatório"},
      {"materia", "501", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lugar) + " " + c.codigo);
    // The place decides the dataset: the order itself, the finished products or the raw materials.
    // The header is edited as it stands; the other two get a new row for each case, which is
    // cancelled at the end of the round.
    db::Dataset& d = std::string(c.lugar) == "cabecalho" ? static_cast<db::Dataset&>(form.qry())
                     : std::string(c.lugar) == "acabado" ? static_cast<db::Dataset&>(form.qryitordproducao())
                                                         : *grade(form, "grdmaterial").dataset();
    if (&d != &static_cast<db::Dataset&>(form.qry())) d.append();
    if (c.mensagem.empty()) {
      EXPECT_NO_THROW(d.field("cddigitado").setString(c.codigo));
      EXPECT_EQ(d.field("cdproduto").asInteger(), std::stoi(c.codigo));
    } else {
      try {
        d.field("cddigitado").setString(c.codigo);
        ADD_FAILURE() << "accepted";
      } catch (const orvane::core::ValidationError& e) {
        // Only a part of the message is looked for, since the text may hold more than the sentence
        // named in the case.
        EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
      }
      // The new row of a line has to stay without the refused product; otherwise a later post
      // would store it.
      if (&d != &static_cast<db::Dataset&>(form.qry())) {
        EXPECT_TRUE(d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != std::stoi(c.codigo));
      }
    }
    if (&d != &static_cast<db::Dataset&>(form.qry())) d.cancel();
  }
  acionar(form, "actcancelar");
}

// A type that shows the header's product refuses an order without it (a
// quantity of zero the quantity box refuses as it is typed).
TEST_F(TelaOrdProducao, AnOrderWithoutItsProductIsNotSaved) {
  exec("update tpordproducao set bocadastro='S' where cdempresa=1");
  TfrmOrdProducao form;
  form.show();
  acionar(form, "actnovo");
  person.clear();
  acionar(form, "actsalvar");
  // The new order is still being typed after the refusal, so what the person filled in is not
  // lost.
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Insert);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Produto é um campo obrigatório.");
  acionar(form, "actcancelar");
  // The one order counted is the fixture's number 40; the refused one left no row.
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdempresa=1"), 1);
}

TEST_F(TelaOrdProducao, FinishedProductRowsCopyTheLotAndProductBeforeThemAndTheirRequiredFields) {
  // Three switches of the type are on together: copy the lot, copy the typed code, and require a
  // raw material on the finished product's row.
  exec("update tpordproducao set boprodutocopiarlote='S', boprodutocopiarcddigitado='S', "
       "boprodutomateriaprima='S' where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  db::Query& p = form.qryitordproducao();
  p.append();
  p.field("cddigitado").setString("500");
  p.field("nulote").setString("L1");
  EXPECT_EQ(p.field("nmunidade").asString(), "KG");
  EXPECT_THROW(p.post(), orvane::core::ValidationError);  // no raw material
  p.field("cddigitadomateriaprima").setString("501");
  EXPECT_EQ(p.field("nmprodutomateriaprima").asString(), "CHAPA");
  // A negative width is refused as soon as it is set, and the row can still be posted afterwards.
  EXPECT_THROW(p.field("qtlargura").setDouble(-1), orvane::core::ValidationError);
  p.post();
  p.append();
  // The new row starts with the lot and the product of the row before it, and the product's name
  // comes along, without anything typed.
  EXPECT_EQ(p.field("nulote").asString(), "L1");
  EXPECT_EQ(p.field("cdproduto").asInteger(), 500);
  EXPECT_EQ(p.field("nmproduto").asString(), "MESA DE ACO");
  p.cancel();
  // The emission date moves the dates the type leaves to it.
  form.qry().field("dtemissao").setDate(orvane::core::Date::fromCivil(2027, 3, 4));
  // The order had its emission on 1 March; moving it to the 4th takes both the forecast and the
  // delivery date along.
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 4));
  EXPECT_EQ(form.qry().field("dtentrega").asDate(), orvane::core::Date::fromCivil(2027, 3, 4));
  acionar(form, "actcancelar");
}

// A type that copies the order product's dimensions weighs each finished
// product row from its measures; one that adds the production to the
// consumption writes the rows' produced total into the only raw material.
TEST_F(TelaOrdProducao, FinishedProductRowsWeighTheirMeasuresAndFeedTheOnlyRawMaterialsConsumption) {
  exec("insert into forma (cdforma, nmforma) values (1, 'chapa')");
  exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) values (1, 1, "
       "'ACO 1020', 7.85, 0)");
  exec("update produto set cdmaterial=1, cdforma=1 where cdproduto=500");
  exec("update tpordproducao set boprodutocopiardimensional='S', boprodutoaddqtproducaoqtconsumo='S' "
       "where cdempresa=1 and cdtpordproducao=3");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 811, 40, 501, '501', 7, 0)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  db::Query& p = form.qryitordproducao();
  db::Query& m = form.qryitordproducaomaterial();
  p.append();
  p.field("cddigitado").setString("500");
  // The three measures are in millimetres: 1000 × 2 × 2000 mm is 4000 cm³, and at the density of
  // 7.85 that is 31,400 g. The row's quantity becomes the 31.4 checked below.
  p.field("qtlargura").setDouble(1000);
  p.field("qtespessura").setDouble(2);
  p.field("qtcomprimento").setDouble(2000);
  EXPECT_DOUBLE_EQ(p.field("qtitem").asDouble(), 31.4);
  p.field("qtproducao").setDouble(4);
  // The consumption is written when the row is posted, not while the production is being typed.
  p.post();
  EXPECT_DOUBLE_EQ(m.field("qtconsumo").asDouble(), 4);
  p.append();
  p.field("cddigitado").setString("500");
  p.field("qtproducao").setDouble(6);
  p.post();
  // The raw material gets the total of the rows, 4 + 6 = 10, and not just the production of the
  // last one posted.
  EXPECT_DOUBLE_EQ(m.field("qtconsumo").asDouble(), 10);
  acionar(form, "actsalvar");
  EXPECT_EQ(getStr("select cast(qtconsumo as integer) from itordproducaomaterial where cdempresa=1 and "
                   "cditordproducaomaterial=811"),
            "10");
  // With a second raw material nothing says which one consumes it.
  acionar(form, "acteditar");
  // From here on the order has two raw materials, which is what switches the rule off.
  m.append();
  m.field("cddigitado").setString("502");
  m.post();
  // The cursor goes back to the first material, whose consumption is read at the end; the row just
  // added would otherwise be the current one.
  m.first();
  p.append();
  p.field("cddigitado").setString("500");
  p.field("qtproducao").setDouble(5);
  p.post();
  // The 5 just produced would have made it 15; with two materials the figure stays as it was.
  EXPECT_DOUBLE_EQ(m.field("qtconsumo").asDouble(), 10);
  acionar(form, "actcancelar");
}

// The raw-material issue is offered while a line has raw material left to
// issue, the product's entry while less than the order was produced.
TEST_F(TelaOrdProducao, TheStockActionsFollowWhatIsLeftToIssueAndToEnter) {
  exec("update tpordproducao set bomaterialbaixarestoque='S', boentradaestoque='S' where cdempresa=1 and "
       "cdtpordproducao=3");
  // Each case's statement is run on top of those before it, so their order matters: the material
  // added by the second is the one the third marks as consumed.
  struct Caso {
    const char* sql;
    bool baixa, entrada;
  };
  const Caso casos[] = {
      {"update ordproducao set qtproducao=null where cdordproducao=40", false, true},
      {"insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo, vlunitario, vltotal) values (1, 901, 40, 501, '501', 5, 0, 0, 0)",
       true, true},
      {"update itordproducaomaterial set qtconsumo=5 where cditordproducaomaterial=901", false, true},
      {"update ordproducao set qtproducao=10 where cdordproducao=40", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    exec(c.sql);
    // The form is built after the statement of the case, so the actions are judged as they stand
    // when the order is opened.
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    // The issue needs something left over: there is no material in the first case, 5 with nothing
    // consumed in the second, and 5 of 5 consumed from the third on.
    EXPECT_EQ(form.findChild<QAction*>("actgerarbaixaMateriaPrima")->isEnabled(), c.baixa);
    // The entry is offered while the 10 units of the order are not all produced: a null production
    // counts as none, and 10 of 10 closes it.
    EXPECT_EQ(form.findChild<QAction*>("actGerarEntradaProdutoAcabado")->isEnabled(), c.entrada);
  }
  // A product whose type is a service takes no stock entry, whatever its item kind says.
  exec("update ordproducao set qtproducao=null where cdordproducao=40");
  // Product 500 is of this type. Its own item kind is left as it was, so the refusal below can
  // only come from the type's service flag.
  exec("update tpproduto set boservico='S' where cdempresa=1 and cdtpproduto=1");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  person.clear();
  acionar(form, "actGerarEntradaProdutoAcabado");
  EXPECT_TRUE(mensagem("Produto está configurado como serviço. Não é possível gerar entrada de estoque."));
  EXPECT_EQ(getInt("select count(*) from movto"), 0);
}

// With "Inserir produto similar na matéria-prima" the product's first similar
// one becomes the raw material, by its alternative code when it has one; with
// the switch off the raw material stays as typed.
TEST_F(TelaOrdProducao, AFinishedProductBringsItsFirstSimilarOneAsRawMaterial) {
  // Product 502 is stored first as a similar one, yet 501 is expected in the cases below, so
  // "first" does not mean the one stored first. The third row belongs to product 502 and not to
  // the product typed.
  exec("insert into produtosimilar (cdempresa, cdprodutoorigem, cdproduto) values (1, 500, 502)");
  exec("insert into produtosimilar (cdempresa, cdprodutoorigem, cdproduto) values (1, 500, 501)");
  exec("insert into produtosimilar (cdempresa, cdprodutoorigem, cdproduto) values (1, 502, 501)");
  // One row for each setting: the switch, the alternative code of product 501, the code expected
  // in the raw material's cell and the product expected behind it.
  struct Caso {
    const char* similar;
    const char* alternativo;  // of product 501
    const char* digitado;     // the raw material's code that follows
    std::int64_t materia;
  };
  const Caso casos[] = {{"S", nullptr, "501", 501}, {"S", "CH-501", "CH-501", 501}, {"N", nullptr, "", 0}};
  for (const Caso& c : casos) {
    exec(std::string("update tpordproducao set boprodutosimilarmateria='") + c.similar +
         "', boprodutocopiarmateriaprima='S' where cdempresa=1 and cdtpordproducao=3");
    // The alternative code is set or removed in each round, so the one given in the second case
    // does not stay for the third.
    exec(c.alternativo ? std::string("update produto set cdalternativo='") + c.alternativo + "' where cdproduto=501"
                       : std::string("update produto set cdalternativo=null where cdproduto=501"));
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    acionar(form, "acteditar");
    db::Query& p = form.qryitordproducao();
    p.append();
    p.field("cddigitado").setString("500");
    // With the switch off the raw material is empty; null is written as an empty text so it can be
    // compared like the codes.
    EXPECT_EQ(p.field("cddigitadomateriaprima").isNull() ? "" : p.field("cddigitadomateriaprima").asString(),
              c.digitado)
        << c.similar;
    // Whichever code is shown, "501" or "CH-501", the product behind it is the same 501; 0 stands
    // for none.
    EXPECT_EQ(p.field("cdprodutomateriaprima").isNull() ? 0 : p.field("cdprodutomateriaprima").asInt64(), c.materia);
    EXPECT_EQ(p.field("cdproduto").asInteger(), 500) << "the copy back leaves the product as typed";
    if (c.materia) {
      EXPECT_EQ(p.field("nmprodutomateriaprima").asString(), "CHAPA");
    }
    p.cancel();
    acionar(form, "actcancelar");
  }
}

}  // namespace

// The preview written to a PDF, as a reader sees it.
class LeitorOrdProducao : public orvane::platform::report::Previewer {
 public:
  // The reader takes the path of the file it will own: it writes the print there and removes it
  // when it goes out of scope.
  explicit LeitorOrdProducao(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  ~LeitorOrdProducao() override {
    // The file calls below report into this variable and do not throw; an exception leaving a
    // destructor would end the whole program. A missing file is therefore passed over in silence.
    std::error_code ec;
    // With ORVANE_SCREENSHOT_DIR set, the print is kept there to be looked at.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir && vezes > 0)
      std::filesystem::copy_file(arquivo_, std::filesystem::path(dir) / nome, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(arquivo_, ec);
  }
  // The name the print is kept under when a picture directory is set. Tests that print more than
  // once give each print its own name, since an existing file is overwritten.
  std::string nome = "consulta.pdf";
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    // The document is written as a PDF in place of being shown on a screen, and the options of the
    // preview are left aside. A second print would replace the first.
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  // The text is taken from the written file, so a preview must have run before this is called.
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  // Counts the prints, so that a test can ask for exactly one, or for none when nothing should be
  // printed.
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

// The documents other modules made for order 40: a purchase order received
// on time, a requisition of another product, an entry and an issue of stock,
// an outgoing invoice, a goods receipt, a purchase request and a status change.
class TelaOrdProducaoConsulta : public TelaOrdProducao {
 protected:
  void SetUp() override {
    TelaOrdProducao::SetUp();
    orvane::reports::registrarRelatoriosProducao();  // as the program's modules do at start
    exec("update empresa set boordcompra='S', borequisicao='S', bosaida='S', bomovto='S', boentrada='S', "
         "bosolicitacaocompra='S', boplconta='S', bocntcusto='S' where cdempresa=1");
    exec("update tpordproducao set boconsulta='S' where cdempresa=1");
    // Order 41 stays without documents; it is what the tests open to see the lists come back
    // empty.
    exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, "
         "cddigitado, qtitem, dtemissao) values (1, 41, 3, 1, 500, '500', 1, '2027-03-02')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 70, 'ACOS DO VALE')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 80, 'METALURGICA SUL')");
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdfornecedor, dtemissao) "
         "values (1, 300, 1, 70, '2027-03-02')");
    // Two units ordered and two served, promised for 10 March. Together with the entry of the 9th
    // stored next, this is the deadline kept that the purchase list shows.
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, cdordproducao, "
         "qtitem, qtatendida, vlunitario, vltotal, dtpreventrega) values (1, 3001, 300, 501, '501', 40, 2, 2, 100, 200, "
         "'2027-03-10')");
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, dtemissao, dtsaida) "
         "values (1, 600, 9911, 70, '2027-03-08', '2027-03-09')");
    // The entry's item does not name the order: it leads to it only through the purchase order's
    // item 3001.
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdordcompra, cditordcompra, "
         "qtitem, vlunitario, vltotal) values (1, 6001, 600, 501, '501', 300, 3001, 2, 100, 200)");
    exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, dtemissao) values (1, 200, 1, '2027-03-03')");
    // The requisition is of product 502, neither the order's own product nor the material bought
    // above, so a test can tell which of them a double click opens.
    exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, cdordproducao, "
         "qtitem) values (1, 2001, 200, 502, '502', 40, 24)");
    exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 91, 'ENTRADA OP', 'E')");
    exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 92, 'SAIDA OP', 'S')");
    // Move 700 is the entry and 701 the issue. The items take ten times the number of their move,
    // 7000 and 7010, which keeps their keys apart.
    for (const auto& [cd, tipo] : {std::pair{700, 91}, std::pair{701, 92}}) {
      exec("insert into movto (cdempresa, cdmovto, cdtpmovto, cdordproducao, dtemissao) values (1, " +
           std::to_string(cd) + ", " + std::to_string(tipo) + ", 40, '2027-03-04')");
      exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, cddigitado, qtitem) values (1, " +
           std::to_string(cd * 10) + ", " + std::to_string(cd) + ", 501, '501', 1)");
    }
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, dtemissao) values (1, 800, 5501, 80, "
         "'2027-03-11')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdordproducao, qtitem) "
         "values (1, 8001, 800, 500, 40, 10)");
    exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao) "
         "values (1, 900, 1, 1, 1, '2027-03-05')");
    // The purchase request of the order's material: 3 units in request 900, the number looked for
    // in its list.
    exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, "
         "cdordproducao, qtitem) values (1, 9001, 900, 501, '501', 40, 3)");
    exec("insert into hstordproducao (cdempresa, cdhstordproducao, cdordproducao, cdstordproducao, dsjustificativa, "
         "tsinclusao) values (1, 1, 40, 1, 'PRAZO DO CLIENTE', '2027-03-06 10:00:00')");
  }
  // The row of the query whose field has that value, as the grid shows it.
  static int linha(db::Query& c, const char* campo, const std::string& valor) {
    // The rows are counted from zero while the query moves, so the number can be used as the
    // grid's row. The query stays on the row found, or past the end when -1 is given back.
    int i = 0;
    for (c.first(); !c.eof(); c.next(), ++i)
      if (c.field(campo).asString() == valor) return i;
    return -1;
  }
};

// Each list of the query tab keeps the user's own column layout: a column
// resized in one list comes back in that list, the others keep theirs.
TEST_F(TelaOrdProducaoConsulta, EachListKeepsTheUsersColumnLayout) {
  const auto largura = [](widgets::DataGrid& g, const char* coluna) {
    for (const widgets::ColumnLayout& c : g.layout().columns)
      if (c.name == coluna) return c.width;
    return -1;
  };
  {
    // The first form lives in a block of its own and is destroyed before the second one opens, so
    // the width found later must have been stored.
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    acionar(form, "actconsultaordcompra");
    widgets::GridLayout l = form.grdconsulta().layout();
    // The column "dtemissao" is in both lists used here. Only its width in the purchase orders is
    // changed, so a layout shared between the lists would show at once in the invoices.
    for (widgets::ColumnLayout& c : l.columns)
      if (c.name == "dtemissao") c.width = 233;
    // Applying the layout changes the grid on screen; saving it is a step of its own, which the
    // next form depends on.
    form.grdconsulta().applyLayout(l);
    form.grdconsulta().saveLayout();
    acionar(form, "actconsultasaida");
    EXPECT_NE(largura(form.grdconsulta(), "dtemissao"), 233) << "the invoices keep their own";
  }
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The untouched list is opened first on the new form, so its width is read before the changed
  // layout has been loaded there.
  acionar(form, "actconsultasaida");
  EXPECT_NE(largura(form.grdconsulta(), "dtemissao"), 233);
  acionar(form, "actconsultaordcompra");
  EXPECT_EQ(largura(form.grdconsulta(), "dtemissao"), 233);
}

TEST_F(TelaOrdProducaoConsulta, EveryListShowsTheOrdersDocumentsInItsView) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // Nothing pressed: nothing read.
  EXPECT_FALSE(form.qryconsulta().active());
  // One row for each list: the action, the table it belongs to, a field and value found only if
  // the order's document is read, and the caption of a column in its view.
  struct Lista {
    const char* acao;
    const char* tabela;
    const char* campo;  // a field of the order's row
    const char* valor;
    const char* coluna;  // a caption of the list's view
  };
  for (const Lista& l : {Lista{"actconsultasaida", "saida", "nusaida", "5501", "Nota Fiscal"},
                         Lista{"actconsultamovto", "movto", "cdmovto", "701", "Código Produto"},
                         Lista{"actconsultaordcompra", "ordcompra", "status", "ATENDIDO", "Status Prazo"},
                         Lista{"actconsultarim", "requisicao", "cddigitado", "502", "Dt Baixa"},
                         Lista{"actconsultasolicitacao", "solicitacao", "cdsolicitacao", "900", "Cotação"},
                         Lista{"actconsultaentrada", "entrada", "nuentrada", "9911", "ICMS ST"},
                         Lista{"actconsultahstordproducao", "hstordproducao", "dsjustificativa", "PRAZO DO CLIENTE",
                               "Justificativa"}}) {
    SCOPED_TRACE(l.acao);
    person.clear();
    ASSERT_TRUE(form.acao(l.acao)->isVisible());
    acionar(form, l.acao);
    // A list that fails tells the person, so the messages have to be empty after the action; the
    // first text is printed when they are not.
    EXPECT_TRUE(person.messages().empty()) << person.messages().front().text;
    EXPECT_EQ(form.tabelaConsulta(), l.tabela);
    db::Query& c = form.qryconsulta();
    ASSERT_TRUE(c.active());
    EXPECT_GE(linha(c, l.campo, l.valor), 0);
    // Every column of the view is a field of the stored query.
    bool titulo = false;
    for (const auto& coluna : form.grdconsulta().columns()) {
      // A column whose key is no field of the query would stand empty in the grid without any
      // error, so each one is checked against the query.
      EXPECT_TRUE(c.hasField(coluna.key())) << coluna.key();
      titulo = titulo || coluna.caption == l.coluna;
    }
    EXPECT_TRUE(titulo) << l.coluna;
  }
  // The requisitions' cost-centre code column, captioned as the screen writes it.
  acionar(form, "actconsultarim");
  std::string centro;
  for (const auto& coluna : form.grdconsulta().columns())
    if (coluna.key() == "nunivel") centro = coluna.caption;
  EXPECT_EQ(centro, "C ód Centro Custo");
  acionar(form, "actconsultaordcompra");
  form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsconsulta"));
  foto(form, "ordproducao-consulta");
  // Another order on screen reruns the pressed list for it.
  ASSERT_TRUE(form.Abrir(41));
  // The query still belongs to the list pressed last, the purchase orders. Order 41 has none, and
  // going back to 40 finds its one purchase order again without the action being pressed.
  EXPECT_EQ(form.qryconsulta().recordCount(), 0);
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_EQ(form.qryconsulta().recordCount(), 1);
}

TEST_F(TelaOrdProducaoConsulta, ColoursDoubleClicksAndAListWithoutItsReport) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  widgets::DataGrid& g = form.grdconsulta();
  db::Query& c = form.qryconsulta();
  // A stock entry's type in blue, an issue's in red.
  acionar(form, "actconsultamovto");
  const int tipo = g.model().columnOf("nmtpmovto");
  // The colour numbers keep blue in the highest byte and red in the lowest, the reverse of the
  // usual notation: 0xFF0000 is blue and 0x0000FF is red.
  EXPECT_EQ(g.model().cellStyle(linha(c, "cdmovto", "700"), tipo).color, std::optional<unsigned>(0xFF0000u));
  EXPECT_EQ(g.model().cellStyle(linha(c, "cdmovto", "701"), tipo).color, std::optional<unsigned>(0x0000FFu));
  // A deadline met: bold and green.
  acionar(form, "actconsultaordcompra");
  // The deadline's colour belongs to one cell, so the style is asked for the status column of the
  // first row, the only purchase order of this order.
  const widgets::RowStyle prazo = g.model().cellStyle(0, g.model().columnOf("status"));
  EXPECT_TRUE(prazo.bold);
  EXPECT_EQ(prazo.color, std::optional<unsigned>(0x008000u));

  // The product code of a requisition row opens that row's product, not the
  // order's; nothing opens while the order is edited.
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  // Each opener only records its table and the code it was given. Four tables are listened to
  // although two openings are expected, so that a record opened by mistake is noted as well.
  for (const char* t : {"produto", "requisicao", "funcionario", "ordcompra"})
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t cd) { abertos.emplace_back(t, cd); });
  acionar(form, "actconsultarim");
  // What opens depends on the current cell: the product code's column leads to the product, the
  // requisition's column to the requisition, both from the same row.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cddigitado")));
  // The signal is what the grid sends for a row the person opens; it carries the mark of the
  // query's current row.
  emit g.rowActivated(c.bookmark());
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cdrequisicao")));
  emit g.rowActivated(c.bookmark());
  acionar(form, "acteditar");
  // The same cell as before, now with the order in edit: nothing may be added to the record.
  emit g.rowActivated(c.bookmark());
  acionar(form, "actcancelar");
  // The openers refer to the vector of this test, so they are emptied before it is gone.
  for (const char* t : {"produto", "requisicao", "funcionario", "ordcompra"}) orvane::app::registerOpener(t, {});
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"produto", 502}, {"requisicao", 200}}));

  // Without report 1003 the list's run fails, the person is told and the grid stays empty.
  ASSERT_TRUE(form.Abrir(40));
  // The list takes its query from the stored report, and the test's database copy is the one that
  // loses it.
  exec("delete from report where cdreport=1003");
  person.clear();
  acionar(form, "actconsultarim");
  EXPECT_FALSE(person.messages().empty());
  EXPECT_FALSE(c.active());
  // The list counts as pressed even though its run failed.
  EXPECT_EQ(form.tabelaConsulta(), "requisicao");
}

TEST_F(TelaOrdProducaoConsulta, ANewOrderShowsTheViewWithoutRunningAnyList) {
  TfrmOrdProducao form;
  form.show();
  acionar(form, "actnovo");
  exec("delete from report where cdreport=1005");  // a run would fail
  person.clear();
  // The report behind this list was deleted above, so the empty messages prove that no run was
  // tried for an order that has no number yet.
  acionar(form, "actconsultaentrada");
  EXPECT_TRUE(person.messages().empty());
  EXPECT_EQ(form.tabelaConsulta(), "entrada");
  EXPECT_FALSE(form.qryconsulta().active());
  // The columns of the list are there all the same: the view does not wait for the query.
  EXPECT_NE(form.grdconsulta().model().columnOf("nuentrada"), -1);
  acionar(form, "actcancelar");
}

TEST_F(TelaOrdProducaoConsulta, ThePressedListPrintsThroughTheReportEngine) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  struct Impresso {
    const char* acao;
    // Texts that must appear in the print: the title with the order's number, and values from the
    // order's documents written in the display format.
    std::vector<std::string> textos;
  };
  for (const Impresso& i :
       {Impresso{"actconsultaordcompra", {"Ordens de Compra da Ordem Produção 40", "ACOS DO VALE", "200,00", "ATENDIDO"}},
        Impresso{"actconsultahstordproducao", {"Histórico de Status da Ordem Produção 40", "PRAZO DO CLIENTE",
                                               "06/03/2027 10:00"}},
        Impresso{"actconsultasaida", {"Notas Fiscais da Ordem Produção 40", "5501", "METALURGICA SUL"}}}) {
    SCOPED_TRACE(i.acao);
    acionar(form, i.acao);
    // The number of the process is part of the file's name, so test programs running side by side
    // do not write over each other's prints.
    LeitorOrdProducao leitor(std::filesystem::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR")
                                                                                   : "/tmp") /
                             ("consulta-op-" + std::to_string(::getpid()) + ".pdf"));
    leitor.nome = std::string(i.acao) + ".pdf";
    // The reader is installed only for the one action and taken out before any check can leave the
    // test, since it lives inside this round of the loop.
    orvane::platform::report::setPreviewer(&leitor);
    person.clear();
    acionar(form, "actimprimirconsulta");
    orvane::platform::report::setPreviewer(nullptr);
    // The file exists only after a print, so its count is asserted before its text is read.
    ASSERT_EQ(leitor.vezes, 1) << (person.messages().empty() ? "" : person.messages().back().text);
    const std::string texto = leitor.texto();
    for (const std::string& t : i.textos) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  }
}

// The production-order search's fixed prints: each prints the marked orders
// only, in the session company; without a marked row nothing is printed.
TEST_F(TelaOrdProducao, TheSearchsFixedPrintsShowTheMarkedOrders) {
  // A search window left by an earlier test would come with its old filters and without the prints
  // registered next, so the kept ones are dropped first.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
  registerOrderForms();  // installs the search's print drop-down, as the program does
  // Order 41 falls into the searched period too, so both orders are found and only the marking can
  // keep it out of the prints.
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
       "qtitem, dtemissao) values (1, 41, 3, 1, 501, '501', 2, '2027-03-02')");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 1, 40, 502, '502', 24)");
  // The weighing's figures for lot 71: gross 300 less tare 20 is net 280, which are the numbers
  // expected in the printed line.
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, psbruto, pstara, nulote, nusequencia) "
       "values (1, 71, 9, 280, 300, 20, 'MEL-71', 3)");
  exec("insert into itordproducaolotesaida (cdempresa, cditordproducaolotesaida, cdordproducao, cditordcompra, qtitem) "
       "values (1, 1, 40, 71, 280)");
  // This name hides the fixture's member of the same name for the rest of the test; here it is the
  // real search window.
  auto& busca = orvane::ui::view::TfrmLocalizarBase::Instancia<orvane::ui::view::TfrmLocalizarOrdProducao>();
  busca.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2027, 3, 1));
  busca.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2027, 3, 31));
  busca.btnFindClick();
  auto& q = busca.modelo().query();
  ASSERT_EQ(q.recordCount(), 2) << (person.messages().empty() ? "" : person.messages().back().text);
  struct Caso {
    const char* acao;
    std::vector<std::string> linhas, ausentes;
  };
  const std::string ordem40 = "Ordem de Produção 40 - MESA DE ACO";
  // Each print lists lines it must have and texts it must not: order 41 by its number, or "CHAPA",
  // which is that order's product.
  for (const Caso& c :
       {Caso{"actimprimir22", {"Pesagem Página 1 de 1", ordem40, "MEL-71 3 300,000 20,000 280,000", "Peso líquido da ordem: 280,000"},
             {"Ordem de Produção 41"}},
        Caso{"actimprimir503", {"Ordem de Produção 40", "502 PARAFUSO 24,000"}, {"Ordem de Produção 41"}},
        Caso{"actimprimir279", {"Ordens de Produção Página 1 de 1", "Ordens: 1"}, {"CHAPA"}}}) {
    SCOPED_TRACE(c.acao);
    QAction* a = busca.findChild<QAction*>(c.acao);
    ASSERT_NE(a, nullptr);
    LeitorOrdProducao leitor(std::filesystem::temp_directory_path() /
                             ("impressao_" + std::to_string(::getpid()) + "_" + c.acao + ".pdf"));
    orvane::platform::report::setPreviewer(&leitor);
    // The first try is made without any marked row and must print nothing; only then is order 40
    // marked.
    busca.grd()->view()->clearSelection();
    a->trigger();
    EXPECT_EQ(leitor.vezes, 0) << "no order marked";
    // The loop has no body: it only moves the query and stops on order 40, or at the end.
    for (q.first(); !q.eof() && q.field("cdordproducao").asInt64() != 40; q.next()) {
    }
    // The record number counts from one and the view's rows from zero.
    busca.grd()->view()->selectRow(q.recNo() - 1);
    person.clear();
    a->trigger();
    orvane::platform::report::setPreviewer(nullptr);
    ASSERT_EQ(leitor.vezes, 1) << (person.messages().empty() ? "" : person.messages().back().text);
    const auto linhas = orvane::testreport::lines(leitor.texto());
    for (const std::string& l : c.linhas)
      EXPECT_TRUE(orvane::testreport::hasLine(linhas, l)) << l << "\n" << orvane::testreport::joinLines(linhas);
    for (const std::string& l : c.ausentes)
      EXPECT_EQ(leitor.texto().find(l), std::string::npos) << l;
  }
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

TEST_F(TelaOrdProducao, TreatmentReadingsTypedOnANewOrderAreSavedWithIt) {
  exec("update tpordproducao set boapontamentotratamento='S' where cdempresa=1");
  // The one treatment the new order's reading refers to.
  exec("insert into tpordproducaotratamento (cdempresa, cdtpordproducaotratamento, nmtpordproducaotratamento) "
       "values (1, 5, 'TEMPERA')");
  TfrmOrdProducao form;
  form.show();
  acionar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert);
  EXPECT_TRUE(paginaVisivel(form, "tbsapontamentotratamento"));
  // The reading is typed before the order has been stored, so it has no order number to refer to
  // until the save gives one.
  acionar(form, "actapontamentotratamentoinserir");
  widgets::DataGrid& g = grade(form, "grdapontamentotratamento");
  celula(g, "cdtpordproducaotratamento", 5);
  celula(g, "dsdurezainicial", QStringLiteral("28 HRC"));
  celula(g, "dstempopatamar", QStringLiteral("2 h"));
  form.paginas()->setCurrentWidget(form.findChild<QWidget*>("tbsapontamentotratamento"));
  foto(form, "ordproducao-tratamento");
  // The reading's row is still open here; the save has to post it along with the new order.
  acionar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse)
      << (person.messages().empty() ? "" : person.messages().back().text);
  const std::int64_t cd = form.qry().field("cdordproducao").asInt64();
  // Besides the typed values, the query asks for what the save adds by itself: a key above zero
  // and the time of insertion, joined into the single S.
  EXPECT_EQ(getStr("select cdtpordproducaotratamento || ' ' || dsdurezainicial || ' ' || dstempopatamar || ' ' || "
                   "iif(cdapontamentotratamento > 0 and tsinclusao is not null, 'S', 'N') from apontamentotratamento "
                   "where cdempresa=1 and cdordproducao=:o",
                   {{"o", cd}}),
            "5 28 HRC 2 h S");
  EXPECT_EQ(form.qryapontamentotratamento().recordCount(), 1);
}

TEST_F(TelaOrdProducao, CellsTakeTheFocusOnlyWhereTheTypeOrTheProductAllowsIt) {
  // The two lines differ in the product's units: 501 has a second unit with the factor 1000, while
  // 500 has neither second unit nor factor.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 811, 40, 501, '501', 1)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 812, 40, 500, '500', 1)");
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao) "
       "values (1, 901, 40, 1, '2027-03-01')");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  exec("update tpordproducao set boproduto='S', bocadastro='S', botpgradevalor='S', boetapa='S', bosaida='S', "
       "boentrada='S', boorcamento='S', borecurso='S', bopedido='S', boveiculo='S', boprodutovlunitario='S' "
       "where cdempresa=1");
  form.ConfigurarTipo();
  form.paginas()->setCurrentIndex(0);
  foto(form, "ordproducao-cadastro");
  widgets::DataGrid& material = grade(form, "grdmaterial");
  widgets::DataGrid& apontamento = grade(form, "grdapontamento");
  // Asks the rule the view uses to decide whether a cell may take the focus. It is given only the
  // column, and the answer depends on the dataset's current row, so the row has to be chosen
  // first.
  auto foco = [](widgets::DataGrid& g, const char* campo) {
    return g.view()->cellFocusRule(g.model().columnOf(campo));
  };
  // Moves the materials to the line with this key and stays there; the rule asked next reads that
  // line.
  auto linha = [](db::Query& d, std::int64_t cd) {
    for (d.first(); !d.eof(); d.next())
      if (d.field("cditordproducaomaterial").asInt64() == cd) return;
  };
  for (const char* valor : {"S", "N"}) {
    SCOPED_TRACE(valor);
    const bool on = std::string(valor) == "S";
    exec(std::string("update tpordproducao set bomaterialqtconsumodigitar='") + valor +
         "', boapontamentoalterarvlunitario='" + valor + "' where cdempresa=1 and cdtpordproducao=3");
    form.ConfigurarTipo();
    // The second quantity by the product's unit factor (1000 and none).
    linha(form.qryitordproducaomaterial(), 811);
    // Expected true in both rounds: the second quantity follows the product of the line and not
    // the type's flags.
    EXPECT_TRUE(foco(material, "qtitem2"));
    EXPECT_EQ(foco(material, "qtconsumo"), on);
    // The same column on the line of product 500, which has no factor to convert by, so the cell
    // may not be entered.
    linha(form.qryitordproducaomaterial(), 812);
    EXPECT_FALSE(foco(material, "qtitem2"));
    EXPECT_EQ(foco(apontamento, "vlunitario"), on);
    // A cell without a rule of the type takes the focus whatever the flags say.
    EXPECT_TRUE(foco(apontamento, "qtproducao"));
  }
}

TEST_F(TelaOrdProducao, OrdersWhoseFinishingIsConcludedMoveToConcludedOnce) {
  exec("update empresa set boacabamentoconcluido='S' where cdempresa=1");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
       "qtitem, dtemissao) values (1, 41, 3, 1, 500, '500', 1, '2027-03-01')");
  // Order 40's finishing step concluded, order 41's still open.
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "cdstitordproducaorecurso) values (1, 401, 40, 2, 4)");
  // The step of order 41 has the same equipment type as that of order 40 and differs only in its
  // status, 2 against 4, so the status alone keeps order 41 where it is.
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "cdstitordproducaorecurso) values (1, 411, 41, 2, 2)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  ASSERT_TRUE(form.acao("actacabamentoconcluido")->isVisible());
  person.clear();
  // The action runs over the orders of the company, not just the one on screen, which is why the
  // result is read for both.
  acionar(form, "actacabamentoconcluido");
  EXPECT_TRUE(mensagem("Dados ajustados!"));
  EXPECT_EQ(getStr("select list(cdordproducao || ':' || cdstordproducao, ' ') from (select cdordproducao, "
                   "cdstordproducao from ordproducao where cdempresa=1 and cdordproducao in (40, 41) order by 1)"),
            "40:7 41:1");
  // The new status 7 comes with one history row, as a change made by hand does.
  EXPECT_EQ(getInt("select count(*) from hstordproducao where cdempresa=1 and cdordproducao=40 and cdstordproducao=7"),
            1);
  person.clear();
  acionar(form, "actacabamentoconcluido");
  // Order 40 was already moved, so the second run has nothing to adjust and does not claim that it
  // did.
  EXPECT_FALSE(mensagem("Dados ajustados!"));
}

TEST_F(TelaOrdProducao, TheTaxColumnsFollowTheRegimeUntilAnOrdersTypeDecides) {
  // Gives the visibility of a material column by its key. An unknown key is reported as a failure,
  // because the false given back would look like a hidden column.
  auto visivel = [](TfrmOrdProducao& f, const char* campo) {
    for (const auto& c : grade(f, "grdmaterial").columns())
      if (c.key() == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  struct Caso {
    int regime;
    bool pis, recupera;
  };
  // Regime 4 shows both the PIS and COFINS columns and the recovery ticks, regime 1 neither, and
  // regime 3 only the recovery ticks.
  for (const Caso& c : {Caso{4, true, true}, Caso{1, false, false}, Caso{3, false, true}}) {
    SCOPED_TRACE(c.regime);
    exec("update empresa set cdtpregime=:r where cdempresa=1", {{"r", c.regime}});
    // No order is opened yet, so there is no type to follow and the columns can only come from the
    // company's regime.
    TfrmOrdProducao form;
    form.show();
    EXPECT_EQ(visivel(form, "alpis"), c.pis);
    EXPECT_EQ(visivel(form, "vlcofins"), c.pis);
    EXPECT_EQ(visivel(form, "borecuperaipi"), c.recupera);
    EXPECT_EQ(visivel(form, "borecuperaicms"), c.recupera);
    // An order whose type shows no PIS.
    exec("update tpordproducao set bomaterialpis='N' where cdempresa=1 and cdtpordproducao=3");
    // With the order on screen its type has the last word: the PIS column is hidden even under
    // regime 4, where it was visible before.
    ASSERT_TRUE(form.Abrir(40));
    EXPECT_FALSE(visivel(form, "alpis"));
  }
}

// Runs a dialog without waiting for a person: it shows the window and hands it to the test's
// steps, whose answer becomes the result. Without steps the dialog counts as rejected.
struct RoteiroOrdProducao : orvane::ui::view::ExecucaoDialogo {
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

TEST_F(TelaOrdProducao, TheProcessMethodsMaterialsReplaceTheOrdersAndItsListsAreTheOrdersOwn) {
  // The process method of product 500 takes 2 of product 501 for one unit; the order's 10 units
  // make the 20 expected below.
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, "
       "qtitem) values (1, 1, 500, 501, '501', 2)");
  // A line of another product already on the order. It has to disappear, because the materials of
  // the method replace the order's and are not added to them.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 801, 40, 502, '502', 4)");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
       "qtitem, dtemissao) values (1, 41, 3, 1, 502, '502', 1, '2027-03-01')");
  // Order 41 is of product 502, which has no method; its own line must come through the action
  // unchanged.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 811, 41, 501, '501', 3)");
  // The lines as "product:quantity" in one text, with the order's number as a parameter so the
  // same query serves both orders.
  const char* linhas = "select list(cdproduto || ':' || cast(qtitem as integer), ' ') from itordproducaomaterial "
                       "where cdempresa=1 and cdordproducao=:o";
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  person.clear();
  acionar(form, "actgerarmaterialmetodoprocesso");
  EXPECT_TRUE(mensagem("Matéria-prima inserida."));
  EXPECT_EQ(getStr(linhas, {{"o", 40}}), "501:20");
  EXPECT_EQ(form.qryitordproducaomaterial().recordCount(), 1);
  // A product without process method leaves the order's lines.
  ASSERT_TRUE(form.Abrir(41));
  person.clear();
  acionar(form, "actgerarmaterialmetodoprocesso");
  EXPECT_FALSE(mensagem("Matéria-prima inserida."));
  EXPECT_EQ(getStr(linhas, {{"o", 41}}), "501:3");

  // "Certificado", "Dimensional", "Inspeção" and "Tratamento": the rows of the
  // open order, a new one its own.
  for (const auto& [acao, tabela] : {std::pair{"actcertificado", "ordproducaocertificado"},
                                     std::pair{"actdimensional", "ordproducaodimensional"},
                                     std::pair{"actinspecao", "ordproducaoinspecao"},
                                     std::pair{"acttratamento", "ordproducaotratamento"}}) {
    // The table's name also builds its field names, "cd" and "nm" in front of it, so one body
    // serves the four dialogs.
    SCOPED_TRACE(acao);
    const std::string t = tabela;
    // This row belongs to order 40 while order 41 is on screen, so the dialog must open empty.
    exec("insert into " + t + " (cdempresa, cd" + t + ", cdordproducao, nm" + t + ") values (1, 1, 40, 'DE OUTRA')");
    RoteiroOrdProducao roteiro;
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Starts at -1, which no count can give, so a dialog that never opened is told apart from one
    // that opened empty.
    int antes = -1;
    roteiro.passos = [&](QDialog& d) -> int {
      auto* dlg = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
      if (!dlg) return QDialog::Rejected;
      db::Dataset& ds = dlg->grade().modelo().dados();
      antes = ds.recordCount();
      // The test fills only the name of the new row; that it belongs to order 41 must be set by
      // the dialog.
      dlg->grade().actinserir()->trigger();
      ds.field("nm" + t).setString("REGISTRO-41");
      dlg->grade().actgravar()->trigger();
      // The dialog is closed by its own button before the steps give back their result.
      dlg->btnfecharClick();
      return QDialog::Accepted;
    };
    acionar(form, acao);
    orvane::ui::view::setExecucaoDialogo(nullptr);
    EXPECT_EQ(antes, 0);
    EXPECT_EQ(getStr("select list(cdordproducao, ' ') from " + t + " where nm" + t + "='REGISTRO-41'"), "41");
  }
  // In the options menu "Dimensional" follows "Copiar de", and "Tratamento" the status submenu.
  EXPECT_EQ(form.acao("actopcoes")->text(), QStringLiteral("Opcoes")) << "the button's caption as this form writes it";
  const QList<QAction*> menu = form.acao("actopcoes")->menu()->actions();
  auto posicao = [&](const char* nome) {
    // A submenu has its name either on its action or on the menu itself, as the status submenu, so
    // both are compared.
    for (qsizetype i = 0; i < menu.size(); ++i)
      if (menu[i]->objectName() == nome || (menu[i]->menu() && menu[i]->menu()->objectName() == nome)) return i;
    return qsizetype{-1};
  };
  EXPECT_EQ(posicao("actdimensional"), posicao("actcopiarde") + 1);
  EXPECT_EQ(posicao("actinspecao"), posicao("actgerarSolicitacao") + 1);
  EXPECT_EQ(posicao("acttratamento"), posicao("bsiStatus") + 1);
  EXPECT_EQ(posicao("acttratamento"), menu.size() - 1);
}

TEST_F(TelaOrdProducao, RelatedRecordsOpenFromTheirCaptionsAndNothingWhileTheOrderIsEdited) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 80, 'METALURGICA SUL')");
  exec("update ordproducao set cdcliente=80 where cdempresa=1 and cdordproducao=40");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 801, 40, 501, '501', 4)");
  // These switches put the customer, the general data and the product on screen; the captions
  // double clicked below belong to them.
  exec("update tpordproducao set bocliente='S', bocadastro='S', boproduto='S' where cdempresa=1");
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  for (const char* t : {"produto", "cliente", "tpordproducao"})
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t cd) { abertos.emplace_back(t, cd); });
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The caption of the product's code opens the order's product 500, while the action for the raw
  // material further down opens 501.
  QTest::mouseDClick(form.findChild<QWidget*>("lblcddigitado"), Qt::LeftButton);
  QTest::mouseDClick(form.findChild<QWidget*>("txtnmcliente"), Qt::LeftButton);
  QTest::mouseDClick(form.findChild<QWidget*>("lblcdtpordproducao"), Qt::LeftButton);
  acionar(form, "actabrirprodutomateriaprima");  // the raw material's product, not the order's
  acionar(form, "acteditar");
  // The order is in edit, so this opening must not reach the record: the expected list ends with
  // the raw material's product.
  acionar(form, "actabrircliente");
  acionar(form, "actcancelar");
  for (const char* t : {"produto", "cliente", "tpordproducao"}) orvane::app::registerOpener(t, {});
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{
                         {"produto", 500}, {"cliente", 80}, {"tpordproducao", 3}, {"produto", 501}}));
}

// "Outros" keeps the second equipment and the requesting employee; as their
// first twins, their captions open the order's equipment and employee.
TEST_F(TelaOrdProducao, TheSecondEquipmentAndTheRequesterAreKeptAndTheirCaptionsOpenTheOrdersOwn) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, cdstequipamento) values "
       "(1, 8, 'SERRA', 1, 1)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, cdstequipamento) values "
       "(1, 9, 'SOLDA', 1, 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 5, 'ANA')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 6, 'BRUNO')");
  exec("update ordproducao set cdequipamento=8, cdfuncionario=5 where cdempresa=1 and cdordproducao=40");
  // The second box follows its own switch while the first equipment's stays on, so it is the
  // switch "boequipamento2" that hides it.
  for (const char* valor : {"N", "S"}) {
    exec(std::string("update tpordproducao set booutros='S', boequipamento='S', boequipamento2='") + valor +
         "' where cdempresa=1");
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    EXPECT_EQ(!form.findChild<QWidget*>("cbxcdequipamento2")->isHidden(), std::string(valor) == "S") << valor;
  }
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  for (const char* t : {"equipamento", "funcionario"})
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t cd) { abertos.emplace_back(t, cd); });
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  form.qry().field("cdequipamento2").setInt64(9);
  form.qry().field("cdfuncionariosolicitante").setInt64(6);
  // The codes were set on the fields; the boxes beside them have to follow and show the names at
  // once.
  EXPECT_EQ(form.findChild<QComboBox*>("cbxcdequipamento2")->currentText(), "SOLDA");
  EXPECT_EQ(form.findChild<QComboBox*>("cbxcdfuncionariosolicitante")->currentText(), "BRUNO");
  acionar(form, "actsalvar");
  EXPECT_EQ(getStr("select cdequipamento2 || '-' || cdfuncionariosolicitante from ordproducao where cdempresa=1 and "
                   "cdordproducao=40"),
            "9-6");
  // The order was saved just before, so the captions are double clicked outside editing.
  for (const char* rotulo : {"lblcdequipamento", "lblcdequipamento2", "lblcdfuncionario", "lblcdfuncionariosolicitante"})
    QTest::mouseDClick(form.findChild<QWidget*>(rotulo), Qt::LeftButton);
  for (const char* t : {"equipamento", "funcionario"}) orvane::app::registerOpener(t, {});
  // The second captions open the same records as the first ones, 8 and 5, and not the 9 and 6 that
  // were just stored in the second fields.
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{
                         {"equipamento", 8}, {"equipamento", 8}, {"funcionario", 5}, {"funcionario", 5}}));
}

// Each detail grid's navigator shows and hides its own filter row and
// group-by box; the resources and the freight have no group-by box.
TEST_F(TelaOrdProducao, EachGridsNavigatorShowsItsOwnFilterRowAndGroupByBox) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The grids that have both switches. The names are also the tail of each grid's and each
  // navigator's object name.
  const std::vector<std::string> nomes = {"itordproducao", "material",    "custo",    "lotesaida",
                                          "apontamento",   "apontamentotratamento", "itdetalhe", "consulta"};
  for (const std::string& nome : nomes) {
    SCOPED_TRACE(nome);
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(QString::fromStdString("grd" + nome));
    ASSERT_NE(g, nullptr);
    // The navigator of the query page has a name of its own form; the others are "tlb" followed by
    // the grid's name.
    const QString nav = QString::fromStdString(nome == "consulta" ? "tlbconsultanavegador" : "tlb" + nome);
    auto* filtrar = form.findChild<QAction*>(nav + "filtrar");
    auto* agrupar = form.findChild<QAction*>(nav + "agrupar");
    ASSERT_NE(filtrar, nullptr);
    ASSERT_NE(agrupar, nullptr);
    EXPECT_EQ(agrupar->text(), "Agrupar");
    // The state before is noted and compared with the state after, so the test does not assume
    // whether a row or a box is shown at the start.
    const bool filtro = g->filterRowVisible(), grupo = g->groupBoxVisible();
    filtrar->trigger();
    agrupar->trigger();
    EXPECT_NE(g->filterRowVisible(), filtro);
    EXPECT_NE(g->groupBoxVisible(), grupo);
    // With this grid's box open, the other grids must have none: a navigator wired to the wrong
    // grid would be seen here.
    for (const std::string& outro : nomes) {
      if (outro == nome) continue;
      auto* o = form.findChild<orvane::platform::widgets::DataGrid*>(QString::fromStdString("grd" + outro));
      EXPECT_FALSE(o->groupBoxVisible()) << outro;
    }
    // Both are switched back before the next grid, since the check above relies on the other boxes
    // being closed.
    agrupar->trigger();
    filtrar->trigger();
  }
  // The resources and the freight are not in the list above; for them even the action must be
  // missing.
  for (const char* nome : {"tlbrecursoagrupar", "tlbfreteagrupar"}) EXPECT_EQ(form.findChild<QAction*>(nome), nullptr);
}

// The "Veículo" group shows the plate's vehicle as registered; a plate typed
// brings its make, model and colour; every vehicle text opens the customer.
// The "Pedido" group shows the item's number and the sales order's freight.
TEST_F(TelaOrdProducao, TheVehicleGroupShowsThePlatesVehicleAndItsTextsOpenTheCustomer) {
  // The vehicle uses entry 1 for its make, model and colour and entry 2 for the platform's colour
  // and the gearbox, so two texts exchanged by mistake would show different names.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 80, 'TRANSPORTES NORTE')");
  exec("insert into marca (cdempresa, cdmarca, nmmarca) values (1, 1, 'VOLVO')");
  exec("insert into marca (cdempresa, cdmarca, nmmarca) values (1, 2, 'EATON')");
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 1, 'FH 540')");
  exec("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 2, 'FS-5306')");
  exec("insert into cor (cdempresa, cdcor, nmcor) values (1, 1, 'BRANCO')");
  exec("insert into cor (cdempresa, cdcor, nmcor) values (1, 2, 'PRETO')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdmarca, cdmodelo, cdcor, cdcorplataforma, cdmarcamarcha, "
       "cdmodelomarcha, nuchassi, nuano, dsmodeloplataforma, numarcha, nuseriemarcha, nuanomarcha) values (1, 10, "
       "'ABC1234', 1, 1, 1, 2, 2, 2, '9BWZZZ377VT004251', 2020, 'BAU', 'M-12', 'S-998', 2019)");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdmarca, cdmodelo, cdcor) values (1, 11, 'XYZ9876', 2, 2, 2)");
  // The freight's name is taken from the database and must not be empty, for an empty expected
  // text would also match a box that was never filled.
  const std::string semFrete = getStr("select nmtpfrete from tpfrete where cdtpfrete='9'");
  ASSERT_FALSE(semFrete.empty());
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido, cdtpfrete) values "
       "(1, 5, 80, '555', 10, '2027-03-01', 1, '9')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, nuitem) values "
       "(1, 51, 5, 500, '500', 10, '3')");
  // The order gets the customer, the vehicle with its plate and the sales-order item; the texts
  // checked below come from these references.
  exec("update ordproducao set cdcliente=80, cdveiculo=10, nuplaca='ABC1234', cditpedido=51 where cdempresa=1 and "
       "cdordproducao=40");
  exec("update tpordproducao set bocadastro='S', bopedido='S', boveiculo='S' where cdempresa=1");
  std::vector<std::int64_t> clientes;
  orvane::app::registerOpener("cliente", [&clientes](std::int64_t cd) { clientes.push_back(cd); });
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  auto texto = [&form](const char* nome) {
    auto* e = form.findChild<QLineEdit*>(nome);
    return e ? e->text().toStdString() : std::string("<none>");
  };
  // The order of this list matters: its first twelve entries are the vehicle's texts, which are
  // double clicked one after the other below; the last two belong to the sales order.
  const std::vector<std::pair<const char*, std::string>> esperados = {
      {"txtnmmarca", "VOLVO"},          {"txtnmmodelo", "FH 540"},       {"txtnmcor", "BRANCO"},
      {"txtnuchassi", "9BWZZZ377VT004251"}, {"txtnuano", "2020"},      {"txtdsmodeloplataforma", "BAU"},
      {"txtnmcorplataforma", "PRETO"},  {"txtnmmarcamarcha", "EATON"},   {"txtnmmodelomarcha", "FS-5306"},
      {"txtnuanomarcha", "2019"},       {"txtnumarcha", "M-12"},         {"txtnuseriemarcha", "S-998"},
      {"txtnuitem", "3"},               {"txtnmtpfrete", semFrete}};
  for (const auto& [nome, valor] : esperados) EXPECT_EQ(texto(nome), valor) << nome;
  // The twelve vehicle texts, the first twelve of the list.
  for (std::size_t i = 0; i < 12; ++i) QTest::mouseDClick(form.findChild<QWidget*>(esperados[i].first), Qt::LeftButton);
  EXPECT_EQ(clientes.size(), 12u) << "each vehicle text double clicked opens the customer";
  // The vehicle's texts lead to the order's customer, 80, and not to the vehicle.
  for (std::int64_t c : clientes) EXPECT_EQ(c, 80);
  // Another plate typed: its vehicle's make, model and colour.
  acionar(form, "acteditar");
  form.qry().field("nuplaca").setString("XYZ9876");
  // The typed plate was looked up at once: the vehicle's code changed with it, from 10 to 11, and
  // the three texts follow.
  EXPECT_EQ(form.qry().field("cdveiculo").asInt64(), 11);
  EXPECT_EQ(texto("txtnmmarca"), "EATON");
  EXPECT_EQ(texto("txtnmmodelo"), "FS-5306");
  EXPECT_EQ(texto("txtnmcor"), "PRETO");
  acionar(form, "actsalvar");
  EXPECT_EQ(getInt("select cdveiculo from ordproducao where cdempresa=1 and cdordproducao=40"), 11);
  // The opener writes into a vector of this test and is removed before that vector goes.
  orvane::app::registerOpener("cliente", {});
}

namespace {

using orvane::production::telatest::TelaOrdProducao;

// The searches of the header and of the grid cells write the person's choice
// while the order is typed: "Pedido" gives the order the sales-order item, its
// product and what is still to serve; "Placa" the chosen vehicle's plate, whose
// vehicle follows (a plate of no vehicle is refused); "Código Matéria-Prima"
// the first chosen raw material into the row and each further one into a row
// of its own; "Código" of a raw material its product.
// The controls a type hides leave no holes: the pairs shown in the "Ordem"
// group follow each other four a row, in their order.
TEST_F(TelaOrdProducao, TheOrderGroupClosesOverTheControlsTheTypeHides) {
  exec("update tpordproducao set bocadastro='S', bosaida='S' where cdempresa=1 and cdtpordproducao=3");
  TfrmOrdProducao form;
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The group's layout is arranged again while the events run; the positions read below are those
  // after the type has hidden its controls.
  QApplication::processEvents();
  auto* grupo = form.findChild<QWidget*>("gbxordem");
  ASSERT_TRUE(grupo);
  auto* g = grupo->findChild<QGridLayout*>();
  ASSERT_TRUE(g);
  // Row, column and text of each caption. As a tuple they sort by row and then by column, which is
  // the order in which the group is read.
  std::vector<std::tuple<int, int, std::string>> vistos;
  for (int i = 0; i < g->count(); ++i) {
    auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget());
    // Only the captions in sight are collected; the boxes beside them and whatever the type hides
    // are passed over.
    if (!l || l->isHidden()) continue;
    int linha = 0, col = 0, rs = 0, cs = 0;
    g->getItemPosition(i, &linha, &col, &rs, &cs);
    vistos.emplace_back(linha, col, l->text().toStdString());
  }
  std::sort(vistos.begin(), vistos.end());
  // With a single caption the positions would say little about gaps, so at least two are asked
  // for.
  ASSERT_GE(vistos.size(), 2u);
  for (std::size_t k = 0; k < vistos.size(); ++k) {
    SCOPED_TRACE(std::get<2>(vistos[k]));
    // Four pairs fill a row and each pair takes three columns of the grid: the fourth caption
    // stands in row 0, column 9, and the fifth in row 1, column 0. A hidden pair that kept its
    // place would shift the ones after it.
    EXPECT_EQ(std::get<0>(vistos[k]), static_cast<int>(k / 4));
    EXPECT_EQ(std::get<1>(vistos[k]), static_cast<int>(k % 4) * 3);
  }
}

TEST_F(TelaOrdProducao, HeaderAndCellSearchesWriteThePersonsChoiceWhileTheOrderIsTyped) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 9, 'CLIENTE DO PEDIDO')");
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido) values "
       "(1, 5, 9, '555', 10, '2027-03-01', 1)");
  // Of the 10 units sold 4 were served, so the order should take over the remaining 6 and not the
  // 10.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 51, 5, 500, '500', 10, 4)");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 10, 'ABC1234')");
  exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, cddigitado, qtitem) values "
       "(1, 401, 40, 500, '500', 1)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 811, 40, 501, '501', 7, 2)");
  // The search for several products answers without a window, with one code on each line; the two
  // lines become two rows further down.
  orvane::ui::instalarPesquisaProdutosMultiplos([](const std::string&, bool) { return std::string("501\n502"); });
  exec("update produto set cdalternativo='MESA-A' where cdempresa=1 and cdproduto=500");
  // The answer of the product search is held by reference, so the test can change what is "chosen"
  // between one search and the next.
  std::int64_t escolhido = 500;
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto&) { return escolhido; });
  orvane::uitest::ConduzirDialogo conduzir;
  orvane::ui::view::setExecucaoDialogo(&conduzir);
  struct Volta {
    ~Volta() {
      orvane::ui::view::setExecucaoDialogo(nullptr);
      orvane::ui::instalarPesquisaProdutosMultiplos(nullptr);
      orvane::ui::instalarPesquisaProdutoParametros(nullptr);
      orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    }
  } volta;
  exec("update tpordproducao set bocadastro='S', bopedido='S', boveiculo='S', bosaida='S' where cdempresa=1 and "
       "cdtpordproducao=3");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 70, 1234)");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  db::Query& q = form.qry();
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/ordem-producao-cadastro.png");
  }
  auto* pedido = form.findChild<orvane::platform::widgets::DbButtonEdit*>("txtnupedido");
  auto* placa = form.findChild<orvane::platform::widgets::DbButtonEdit*>("edtnuplaca");
  ASSERT_TRUE(pedido && placa);
  int dialogos = 0;
  // In this part the dialogs are only counted; the steps that fill them in are given when the
  // order is in edit.
  conduzir.passo = [&](QDialog&) { ++dialogos; };
  pedido->button()->trigger();
  emit placa->searchRequested();
  EXPECT_EQ(dialogos, 0) << "nothing is searched outside editing";

  acionar(form, "acteditar");
  conduzir.passo = [&](QDialog& d) {
    // The cast makes sure that the sales-order search was opened; any other window would throw.
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarPedido&>(d);
    f.edtcdcliente()->setText("9");
    f.btnFindClick();
    // One item must be found, so accepting the window can only give item 51.
    ASSERT_EQ(f.modeloPedido().itens().recordCount(), 1);
    d.accept();
  };
  pedido->button()->trigger();
  EXPECT_EQ(q.field("cditpedido").asInt64(), 51);
  EXPECT_EQ(q.field("nupedido").asString(), "555");
  EXPECT_EQ(q.field("nmcliente2").asString(), "CLIENTE DO PEDIDO");
  // 10 sold less 4 served, in place of the order's former quantity of 10.
  EXPECT_DOUBLE_EQ(q.field("qtitem").asDouble(), 6);

  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarVeiculo&>(d);
    // Part of the plate in small letters is enough to find ABC1234.
    f.findChild<QLineEdit*>("edtnuplaca")->setText("abc");
    f.btnFindClick();
    d.accept();
  };
  emit placa->searchRequested();
  EXPECT_EQ(q.field("nuplaca").asString(), "ABC1234");
  EXPECT_EQ(q.field("cdveiculo").asInt64(), 10);
  // A plate that belongs to no vehicle is refused, while an empty one is allowed and takes the
  // vehicle off the order.
  EXPECT_THROW(q.field("nuplaca").setString("XYZ9999"), orvane::core::ValidationError);
  q.field("nuplaca").setString("");
  EXPECT_TRUE(q.field("cdveiculo").isNull());

  // The order's product by its alternative code.
  auto* produto = form.findChild<orvane::platform::widgets::DbButtonEdit*>("edtcddigitado");
  ASSERT_NE(produto, nullptr);
  emit produto->searchRequested();
  // The search gave product 500, and the code written into the box is its alternative one, by
  // which the product is found again.
  EXPECT_EQ(q.field("cddigitado").asString(), "MESA-A");
  EXPECT_EQ(q.field("cdproduto").asInt64(), 500);
  // The next product search will be the one of the raw materials' grid; it answers with 502.
  escolhido = 502;

  // The invoice by its number: letters are dropped; a number of no invoice is refused.
  digitar(form, "txtnusaida", "12a34");
  // The letter is dropped while typing, which leaves 1234, the number of invoice 70; the field
  // holds the invoice's code and not its number.
  EXPECT_EQ(q.field("cdsaida").asInt64(), 70);
  person.clear();
  digitar(form, "txtnusaida", "999");
  EXPECT_TRUE(mensagem("Código 999 inexistente na tabela saida")) << (person.messages().empty() ? "" : person.messages().back().text);
  // The refused number leaves the invoice found before.
  EXPECT_EQ(q.field("cdsaida").asInt64(), 70);

  widgets::DataGrid& acabado = grade(form, "grditordproducao");
  // The cell made current decides which search the signal starts, here the one for several raw
  // materials.
  acabado.view()->setCurrentIndex(acabado.rows().index(0, acabado.model().columnOf("cddigitadomateriaprima")));
  emit acabado.searchRequested();
  db::Query& p = form.qryitordproducao();
  if (p.editing()) p.post();
  // The order had one finished product; the first code went into that row and the second into a
  // new one.
  ASSERT_EQ(p.recordCount(), 2);
  std::vector<std::int64_t> materias;
  for (p.first(); !p.eof(); p.next()) materias.push_back(p.field("cdprodutomateriaprima").asInt64());
  EXPECT_EQ(materias, (std::vector<std::int64_t>{501, 502}));

  widgets::DataGrid& material = grade(form, "grdmaterial");
  // A consumption above zero is drawn in blue and bold; the other cells as they are.
  const auto cor = [&](const char* campo) {
    // The text colour of a cell in the first material row, as the grid would draw it. A cell
    // without a colour of its own gives an invalid value.
    return material.model().data(material.model().index(0, material.model().columnOf(campo)), Qt::ForegroundRole);
  };
  // The line has a consumption of 2, which is above zero.
  EXPECT_EQ(cor("qtconsumo").value<QBrush>().color(), QColor(0, 0, 255));
  EXPECT_TRUE(material.model()
                  .data(material.model().index(0, material.model().columnOf("qtconsumo")), Qt::FontRole)
                  .value<QFont>()
                  .bold());
  EXPECT_FALSE(cor("qtitem").isValid() && cor("qtitem").value<QBrush>().color() == QColor(0, 0, 255));
  material.view()->setCurrentIndex(material.rows().index(0, material.model().columnOf("cddigitado")));
  emit material.searchRequested();
  // The current row's product is replaced by the one the search answered with, 502 in place of
  // 501.
  EXPECT_EQ(form.qryitordproducaomaterial().field("cdproduto").asInt64(), 502);
  acionar(form, "actcancelar");
}

}  // namespace

namespace {

using orvane::production::telatest::TelaOrdProducao;

// The lines that carry money besides the materials: a service or a freight
// takes the product of its typed code once the product passes its checks, at
// its sale price; their running totals move the order at once (the freight its
// own totals only), and posting or deleting sums them again; a resource's
// employees are named by their codes.
TEST_F(TelaOrdProducao, ServicesFreightAndResourcesKeepTheOrdersTotalsAndNames) {
  // Product 503 is active and sells at 30, the price its lines should start with; 504 is the same
  // but for being deactivated, so only that can be the reason for its refusal.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, vlvenda, "
       "cdtpproduto, cdgrupo, cdorigem) values (1, 503, 'USINAGEM', 'S', 'N', '09', 901, 30, 2, 1, '0')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, vlvenda, "
       "cdtpproduto, cdgrupo, cdorigem) values (1, 504, 'ANTIGO', 'N', 'N', '09', 901, 30, 2, 1, '0')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 7, 'JOAO')");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  db::Query& q = form.qry();
  // Reads a header field with null as zero, so the differences below can be worked out before a
  // total has been filled for the first time.
  const auto valor = [&](const char* campo) { return q.field(campo).isNull() ? 0.0 : q.field(campo).asDouble(); };

  // A service of 2 × 30, then 3 × 30: 30 more a unit, 300 more for the ten units.
  acionar(form, "actcustoinserir");
  widgets::DataGrid& custo = grade(form, "grdcusto");
  db::Query& c = form.qryitordproducaocusto();
  // A value the grid refuses, as the person types it.
  const auto recusada = [](widgets::DataGrid& g, const char* campo, const QVariant& v) {
    // The model gives back false for a value it did not take; the helper turns this into "refused"
    // and leaves the message for the test to look at.
    widgets::DatasetModel& m = g.model();
    return !m.setData(m.index(m.rowCount() - 1, m.columnOf(campo)), v, Qt::EditRole);
  };
  person.clear();
  EXPECT_TRUE(recusada(custo, "cddigitado", "504"));
  EXPECT_FALSE(person.messages().empty()) << "an inactive product is refused";
  EXPECT_TRUE(c.field("cdproduto").isNull());
  celula(custo, "cddigitado", "503");
  EXPECT_EQ(c.field("cdproduto").asInt64(), 503);
  EXPECT_EQ(c.field("nmproduto").asString(), "USINAGEM");
  // Only the code was typed, and the line already stands at 30: one unit at the product's sale
  // price.
  EXPECT_DOUBLE_EQ(c.field("vltotal").asDouble(), 30);
  celula(custo, "qtitem", 2);
  celula(custo, "vlunitario", 30);
  // Taken while the line stands at 2 × 30 = 60, so the two checks below measure just the step to 3
  // × 30 = 90.
  const double producaop = valor("vlproducaop"), producao = valor("vlproducao");
  celula(custo, "qtitem", 3);
  // The header moves while the row is still open: 30 more for one unit and 30 × 10 = 300 more for
  // the order.
  EXPECT_DOUBLE_EQ(valor("vlproducaop") - producaop, 30);
  EXPECT_DOUBLE_EQ(valor("vlproducao") - producao, 300);
  c.post();
  // After the post the total is summed from the lines again and must agree with the steps added
  // while typing: 90 for a unit and 900 for the ten.
  EXPECT_DOUBLE_EQ(valor("vlcustop"), 90);
  EXPECT_DOUBLE_EQ(valor("vlcusto"), 900);

  // A freight at its sale price, then 2 × 20: its totals move, the production value does not.
  acionar(form, "actfreteinserir");
  widgets::DataGrid& frete = grade(form, "grdfrete");
  db::Query& f = form.qryitordproducaofrete();
  celula(frete, "cddigitado", "503");
  EXPECT_EQ(f.field("cdproduto").asInt64(), 503);
  EXPECT_DOUBLE_EQ(f.field("vltotal").asDouble(), 30);
  // The starting marks are taken with the freight at 30; going to 2 × 20 = 40 has to move the two
  // freight totals by 10 each and leave the production value where it was.
  const double antesp = valor("vlproducaop"), fretep = valor("vlfretep"), fretet = valor("vlfrete");
  celula(frete, "qtitem", 2);
  celula(frete, "vlunitario", 20);
  EXPECT_DOUBLE_EQ(f.field("vltotal").asDouble(), 40);
  // A freight line is the whole order's: the order's freight is the lines'
  // sum, not that times the order's quantity (10).
  EXPECT_DOUBLE_EQ(valor("vlfretep") - fretep, 10);
  EXPECT_DOUBLE_EQ(valor("vlfrete") - fretet, 10);
  EXPECT_DOUBLE_EQ(valor("vlproducaop"), antesp);
  f.post();
  EXPECT_DOUBLE_EQ(valor("vlfretep"), 40);
  EXPECT_DOUBLE_EQ(valor("vlfrete"), 40);
  form.qry().field("qtitem").setDouble(5);
  // The quantity was halved and the freight stays 40, for it does not belong to the single unit;
  // the quantity goes back to 10 on the next line.
  EXPECT_DOUBLE_EQ(valor("vlfrete"), 40);
  form.qry().field("qtitem").setDouble(10);
  // Deleting the only freight line has to bring both totals back to zero.
  f.deleteRecord();
  EXPECT_DOUBLE_EQ(valor("vlfretep"), 0);
  EXPECT_DOUBLE_EQ(valor("vlfrete"), 0);

  // The resource's employees.
  acionar(form, "actrecursoinserir");
  widgets::DataGrid& recurso = grade(form, "grdrecurso");
  db::Query& r = form.qryitordproducaorecurso();
  celula(recurso, "cdfuncionarioexecucao", 7);
  EXPECT_EQ(r.field("nmfuncionarioexecucao").asString(), "JOAO");
  person.clear();
  // The inspector's code 99 has no employee: the grid gives the message and keeps neither the code
  // nor a name.
  EXPECT_TRUE(recusada(recurso, "cdfuncionarioinspecao", 99));
  EXPECT_TRUE(mensagem("Código 99 inexistente na tabela Funcionário."));
  EXPECT_TRUE(r.field("nmfuncionarioinspecao").isNull());
  EXPECT_TRUE(r.field("cdfuncionarioinspecao").isNull()) << "the unknown code is not kept";
  // The equipment type gives its hourly values; an unknown or deactivated one
  // is refused and the values stay.
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
       "values (1, 5, 'VELHA', 'N', 90, 90)");
  celula(recurso, "cdtpequipamento", 1);
  // Choosing type 1 filled in its two hourly values, 50 and 40; they are the mark for the refusals
  // that follow.
  EXPECT_DOUBLE_EQ(r.field("vlpreparacao").asDouble(), 50);
  EXPECT_DOUBLE_EQ(r.field("vloperacao").asDouble(), 40);
  struct Caso {
    int tipo;
    const char* mensagem;
  };
  // 98 does not exist, and 5 exists but is deactivated; the two get different messages.
  for (const Caso& k : {Caso{98, "Código do Tipo de equipamento 98 inexistente."},
                        Caso{5, "Tipo de equipamento VELHA está desativado."}}) {
    person.clear();
    EXPECT_TRUE(recusada(recurso, "cdtpequipamento", k.tipo)) << k.tipo;
    EXPECT_TRUE(mensagem(k.mensagem)) << k.tipo;
    // After each refusal the row still has type 1 with its values. The 90 and 90 of type 5 would
    // show if the values had been taken before the type was judged.
    EXPECT_EQ(r.field("cdtpequipamento").asInt64(), 1) << k.tipo;
    EXPECT_DOUBLE_EQ(r.field("vlpreparacao").asDouble(), 50) << k.tipo;
    EXPECT_DOUBLE_EQ(r.field("vloperacao").asDouble(), 40) << k.tipo;
  }
  acionar(form, "actcancelar");
}

}  // namespace

namespace {

using orvane::production::telatest::TelaOrdProducao;

// A step of the routing is drawn in its status's colour, bold unless the
// colour is black; a status without a colour draws it as it is. Its status
// shows by name.
TEST_F(TelaOrdProducao, AStepIsDrawnInItsStatussColour) {
  exec("update stitordproducaorecurso set nucor = 16711680 where cdstitordproducaorecurso = 4");  // blue
  // 0 is black, a colour that was set, and differs from a status that has none: the first gives a
  // cell colour, the second gives nothing.
  exec("update stitordproducaorecurso set nucor = 0 where cdstitordproducaorecurso = 3");
  // Each step takes its own key as its sequence number, 91, 92 and 93, so the steps stand in the
  // grid's rows 0, 1 and 2 in this order.
  for (auto [cd, status] : {std::pair{91, 4}, {92, 3}, {93, 1}})
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, nusequencia, "
         "cdstitordproducaorecurso, cdtpequipamento) values (1, :c, 40, :c, :s, 1)",
         {{"c", cd}, {"s", status}});
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  widgets::DataGrid& g = grade(form, "grdrecurso");
  ASSERT_EQ(g.dataset()->recordCount(), 3);
  struct Caso {
    int linha;
    bool colorida, negrito;
    QColor cor;
  };
  // Status 4 is drawn blue and bold, status 3 black and not bold, and status 1 without a colour of
  // its own. The stored 16711680 is 0xFF0000, read with blue in the highest byte.
  for (const Caso& c : {Caso{0, true, true, QColor(0, 0, 255)}, Caso{1, true, false, QColor(0, 0, 0)},
                        Caso{2, false, false, QColor()}}) {
    SCOPED_TRACE(c.linha);
    const QModelIndex i = g.model().index(c.linha, g.model().columnOf("nusequencia"));
    const QVariant cor = g.model().data(i, Qt::ForegroundRole);
    // Whether a colour is given at all is checked before the colour itself, since an invalid value
    // holds no brush to compare.
    EXPECT_EQ(cor.isValid(), c.colorida);
    if (c.colorida) {
      EXPECT_EQ(cor.value<QBrush>().color(), c.cor);
    }
    EXPECT_EQ(g.model().data(i, Qt::FontRole).value<QFont>().bold(), c.negrito);
  }
  // The first row stores the status 4 and the cell shows its name.
  EXPECT_EQ(g.model().data(g.model().index(0, g.model().columnOf("cdstitordproducaorecurso")), Qt::DisplayRole).toString(),
            QString::fromUtf8("CONCLUIDO"));
  if (QWidget* p = form.findChild<QWidget*>("tbsrecurso")) form.paginas()->setCurrentWidget(p);
  foto(form, "ordproducao-recurso");
}

// A column moved or resized in a line grid is the user's: the next form shows it so.
TEST_F(TelaOrdProducao, TheUsersColumnLayoutOfALineGridComesBack) {
  const auto largura = [](widgets::DataGrid& g, const char* coluna) {
    for (const widgets::ColumnLayout& c : g.layout().columns)
      if (c.name == coluna) return c.width;
    return -1;
  };
  {
    // This form is closed at the end of the block, so the second one can only know the width from
    // what was stored.
    TfrmOrdProducao form;
    form.show();
    ASSERT_TRUE(form.Abrir(40));
    // The form enters the form register as it is used.
    acionar(form, "acteditar");
    // The edit is cancelled at once; it was needed only to have the form used, and leaves the
    // order as it was.
    acionar(form, "actcancelar");
    widgets::DataGrid& g = grade(form, "grdcusto");
    widgets::GridLayout l = g.layout();
    for (widgets::ColumnLayout& c : l.columns)
      if (c.name == "qtdias") c.width = 222;
    g.applyLayout(l);
    // Without this call the width would change only on the form about to close.
    g.saveLayout();
  }
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  EXPECT_EQ(largura(grade(form, "grdcusto"), "qtdias"), 222);
  // The width of 222 was given to one grid; a second grid of the same form must not have taken it
  // over.
  EXPECT_NE(largura(grade(form, "grdapontamento"), "hrduracao"), 222) << "each grid keeps its own";
}

// F12 in a line grid shows who inserted and who changed its current row.
TEST_F(TelaOrdProducao, F12InALineGridShowsItsRowsRecordInformation) {
  exec("insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, cddigitado, qtitem, "
       "vlunitario, vltotal, qtdias, cdusuarioi, tsinclusao) values (1, 901, 40, 500, '500', 1, 2, 2, 1, 1, "
       "'2027-03-02 10:00:00')");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  widgets::DataGrid& g = grade(form, "grdcusto");
  // The row has to be there, since the key asks for the information of the grid's current row.
  ASSERT_EQ(g.dataset()->recordCount(), 1);
  // The form may have shown other texts before, so only the one added by the key press is judged.
  const std::size_t antes = person.shownTexts().size();
  QTest::keyClick(g.view(), Qt::Key_F12);
  ASSERT_EQ(person.shownTexts().size(), antes + 1);
  // The date of insertion is looked for as the person reads it, day first: 2 March 2027 is
  // 02/03/2027. The rest of the text is left open.
  EXPECT_NE(person.shownTexts().back().find("02/03/2027"), std::string::npos) << person.shownTexts().back();
}

}  // namespace

// The service-order screens offscreen over a real database copy: the order
// form opened by number with the controls its type's switches show, a new
// order saved with its number and first stage, "Gerar Nota" stopped by an
// incomplete check-list and otherwise handed the order's terms; the work
// queue's tree; the type and stage forms.
#include <algorithm>
#include <optional>
#include <QAction>
#include <QMenuBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QDialog>
#include <QDateEdit>
#include <QAbstractItemView>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "platform/db/query.h"
#include "services/orders/controller/layout.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "services/orders/view/ordserv.h"
#include "services/orders/view/tipos.h"
#include "services/orders/view/workbox.h"
#include "tests/services/orders/fixture_telas.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/view/localizar_contrato.h"
#include "ui/search/view/localizar_ordserv.h"
#include "ui/search/view/seletor_itens.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using namespace orvane::services;
using namespace orvane::services::view;
using namespace orvane::servicestest;

// Order 500, of type 1, is opened without being inserted here, so it must already be in the test
// database. The check then works from both ends: the layout table tells which targets to expect
// and how, and the widgets are asked for their actual state, once with the switches on and once
// with them off.
TEST_F(TelasOrdserv, TheFormOpensAnOrderAndShowsWhatItsTypeSwitchesOn) {
  TfrmOrdServ form;
  form.show();
  // Asserted rather than expected, because what follows reads the fields of the open order and
  // would only pile up misleading failures without one.
  ASSERT_TRUE(form.Abrir(500));
  foto(form, "ordserv");
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 500);
  EXPECT_EQ(form.qry().field("nmcliente").asString(), "OFICINA BETA");

  // Every target of the switch table stands on the form (a page among the
  // form's or "Geral"'s own pages) and follows its switch, all on and then
  // all off.
  std::vector<std::string> flags;
  {
    TTPOrdserv todos;
    // The switches are taken from the mapper's own column list, so a switch column added to the
    // table joins the test by itself. The rfind call with position 0 is a prefix test: "boentrada"
    // is kept, while "cdetapa" is passed over.
    for (const orvane::persistence::Column* c : todos.meta().columns())
      if (c->name().rfind("bo", 0) == 0) flags.push_back(c->name());
  }
  // Both passes are needed. A control that ignores its switch and stays visible would satisfy the
  // "S" pass and is caught by the "N" pass; one that stays hidden is caught the other way round.
  for (const char* valor : {"S", "N"}) {
    SCOPED_TRACE(valor);
    std::string sets;
    // The comma goes in front of each assignment but the first, so the flags boentrada and bosaida
    // with the value S become "boentrada='S', bosaida='S'". Names cannot be bound as SQL
    // parameters, which is why the statement is put together as text from the metadata.
    for (const std::string& f : flags) sets += std::string(sets.empty() ? "" : ", ") + f + "='" + valor + "'";
    exec("update tpordserv set " + sets + " where cdempresa=1 and cdtpordserv=1");
    // The order was opened before the update, so the form has to be told to apply its type again.
    // The test then loads the same row into its own mapper, and both sides of the comparison rest
    // on the values just written.
    form.AplicarTipoOrdserv();
    TTPOrdserv t;
    t.Select(1, 1);
    int conferidos = 0;
    for (const auto& [alvo, visivel] : TLayoutOrdserv::Alvos(t, false)) {
      // A target is written as a kind, a colon and a name, and is cut at the first colon:
      // "acao:actnovo" gives the kind "acao" and the name "actnovo". The kind picks the branch
      // below, and whatever is neither a page, an action nor a column is looked up as a widget.
      const std::string tipo = alvo.substr(0, alvo.find(':')), nome = alvo.substr(alvo.find(':') + 1);
      SCOPED_TRACE(alvo);
      if (tipo == "pagina") {
        bool achada = false;
        // A page may sit in either tab widget, so both are searched by the title on the tab. The
        // second one is looked up by name and may come back null, which the loop condition absorbs
        // by running no turns; a page that is then found nowhere still fails below.
        for (QTabWidget* p : {form.paginas(), form.findChild<QTabWidget*>("pgcgeral")})
          for (int i = 0; p && i < p->count(); ++i)
            if (p->tabText(i).toStdString() == nome) {
              EXPECT_EQ(p->isTabVisible(i), visivel);
              achada = true;
              ++conferidos;
            }
        EXPECT_TRUE(achada) << "no page " << nome;
      } else if (tipo == "acao") {
        QAction* a = form.findChild<QAction*>(QString::fromStdString(nome));
        ASSERT_NE(a, nullptr) << "no action " << nome;
        EXPECT_EQ(a->isVisible(), visivel);
        ++conferidos;
      } else if (tipo == "coluna") {
        // A column target may carry a prefix up to a dot. "itens.vltotal" gives "vltotal", and a
        // name without a dot is kept whole, because npos plus one wraps round to 0. Columns are
        // matched by field rather than caption.
        const std::string coluna = nome.substr(nome.find('.') + 1);
        bool achada = false;
        for (const auto& c : form.grdItens().columns())
          if (c.field == coluna) {
            EXPECT_EQ(c.visible, visivel);
            achada = true;
          }
        EXPECT_TRUE(achada) << "no item column " << coluna;
      } else {
        QWidget* w = form.findChild<QWidget*>(QString::fromStdString(nome));
        ASSERT_NE(w, nullptr) << "no control " << nome;
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control that is switched on but lies on a tab page not in front, so it would report
        // the wrong state for most of the form's pages.
        EXPECT_EQ(!w->isHidden(), visivel);
        ++conferidos;
      }
    }
    // A floor under the number of targets looked at, since the loop would also pass with an empty
    // switch table. Pages, actions and plain controls add to the count; item columns do not, so
    // they cannot make up for missing controls.
    EXPECT_GE(conferidos, 15);
    if (std::string(valor) == "S") foto(form, "ordserv-tudo");
    // With all the switches off the tab widget disappears as a whole, not just its pages.
    // isVisible is usable here because the form itself has been shown.
    EXPECT_EQ(form.paginas()->isVisible(), std::string(valor) == "S");
  }
}

// The caption panel names the order's stage, red for an equipment under
// contract; the number edit takes digits only and opens an order by its
// number, and a number of no order is offered as a new one (No gives the
// current number back).
TEST_F(TelasOrdserv, TheCaptionNamesTheStageAndTheNumberEditOpensByNumber) {
  // Gives the text of the latest message, or an empty string when nothing was said, since calling
  // back() on an empty list is undefined.
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  // The key is 501 and the number 21. Because they differ, the checks below can tell whether the
  // edit searches by the number a person types or by the key. The contract flag is what should
  // turn the caption red.
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdstordserv, cdcliente, "
       "dtentrada, bocontrato) values (1, 501, 21, 1, 1, 1, 7, '2027-03-02', 'S')");
  // The stage's name is read from the database so that the caption is compared with the data in
  // use. An empty name would reduce the expected caption to its fixed part, hence the assertion.
  const std::string etapa = getStr("select trim(nmetapa) from etapa where cdempresa=1 and cdetapa=1");
  ASSERT_FALSE(etapa.empty());
  TfrmOrdServ form;
  form.show();
  auto* pnl = form.findChild<QLabel*>("pnl");
  ASSERT_NE(pnl, nullptr);
  ASSERT_TRUE(form.Abrir(500));
  EXPECT_EQ(pnl->text().toStdString(), "Ordem de Serviço - " + etapa);
  EXPECT_FALSE(pnl->styleSheet().contains("red"));
  QLineEdit* edt = form.edtcodigo();
  edt->clear();
  // The keys are sent one at a time so that each passes through the edit's own handling: of "2x1"
  // the x is refused and 21 remains. Return then finds order 501 by that number.
  QTest::keyClicks(edt, "2x1");
  EXPECT_EQ(edt->text(), QStringLiteral("21")) << "letters are dropped";
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 501);
  EXPECT_EQ(pnl->text().toStdString(), "Ordem de Serviço - " + etapa) << "the stage once";
  EXPECT_TRUE(pnl->styleSheet().contains("red"));
  edt->setText("99");
  // The reply has to be ready before Return is pressed, because the question comes up while the
  // key press is still being handled and control does not return to the test in between.
  person.answer(orvane::core::ButtonNo);
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 99 inexistente na tabela Ordem de Serviço.\rDeseja inserí-lo?");
  EXPECT_EQ(edt->text(), QStringLiteral("21"));
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 501);
  // Without the right to insert there is no question: the error, and the current number back.
  QAction* novo = form.findChild<QAction*>("actnovo");
  // Disabling the action takes the place of a user without the right to insert. No reply is
  // prepared, as this path is expected to give a plain message; the action is enabled again
  // afterwards for the case that starts a new order.
  novo->setEnabled(false);
  edt->setText("98");
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 98 inexistente na tabela Ordem de Serviço");
  EXPECT_EQ(edt->text(), QStringLiteral("21"));
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 501);
  novo->setEnabled(true);
  // Enter on an empty edit does nothing; Yes starts a new order of the number.
  const std::size_t ditas = person.messages().size();
  // An emptied edit must be told apart from a number that does not exist. Comparing the count of
  // messages before and after shows that nothing was asked or reported, not merely that the order
  // stayed open.
  edt->clear();
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(person.messages().size(), ditas);
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 501);
  edt->setText("99");
  person.answer(orvane::core::ButtonYes);
  QTest::keyClick(edt, Qt::Key_Return);
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert) << ultima();
  // The number typed is carried into the new record, so 99 need not be entered a second time.
  EXPECT_EQ(form.qry().field("nuordserv").asInt64(), 99);
  // Only the beginning of the caption is compared, since the test takes no position on what
  // follows it while the order is new. The cancel after it leaves the insert, so no unsaved record
  // is pending when the form is destroyed.
  EXPECT_EQ(pnl->text().toStdString().rfind("Ordem de Serviço", 0), 0u);
  form.findChild<QAction*>("actcancelar")->trigger();
}

// A double click on a caption, the customer's name or an item's code cell
// opens the record it names in its own form.
TEST_F(TelasOrdserv, CaptionsNamesAndCodeCellsOpenTheRecordsTheyName) {
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 9, 'TECNICO')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 10, 'ROLAMENTO', 'S')");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario, vltotal) "
       "values (1, 5001, 500, 10, '10', 1, 5, 5)");
  // Order 500 is given a technician so that the technician's caption has a code to open; 9 is the
  // employee inserted above.
  exec("update ordserv set cdfuncionariotecnico=9 where cdempresa=1 and cdordserv=500");
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  const char* tabelas[] = {"cliente", "tpordserv", "tpequipamento", "condpagto", "funcionario", "produto"};
  std::vector<std::pair<std::string, orvane::app::ActionCatalogue::Opener>> guardados;
  for (const char* t : tabelas) {
    // The openers live in a catalogue shared by the whole process. Each one is copied before it is
    // replaced, with an empty opener kept where none was registered, so that it can be put back
    // later. The replacement opens no form and just notes the table and the code.
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    guardados.emplace_back(t, o ? *o : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(500));
  // Captions have no names to search by here, so a caption is found through the control it is the
  // buddy of. Null is returned when no label leads to that control, and the loop below asserts on
  // it under the name of the case.
  const auto legenda = [&](const char* controle) -> QWidget* {
    for (QLabel* l : form.findChildren<QLabel*>())
      if (l->buddy() && l->buddy()->objectName() == QString::fromLatin1(controle)) return l;
    return nullptr;
  };
  struct Caso {
    QWidget* w;
    const char* nome;
    std::pair<std::string, std::int64_t> esperado;
  };
  // The customer is listed twice because both its caption and its name must open it. The codes are
  // those held by order 500, so each case proves that the code came from the open order and the
  // table from the widget clicked.
  const Caso casos[] = {{legenda("pnlcdcliente"), "customer caption", {"cliente", 7}},
                        {form.findChild<QWidget*>("nmcliente"), "customer name", {"cliente", 7}},
                        {legenda("cdtpordserv"), "type caption", {"tpordserv", 1}},
                        {legenda("pnlcdtpequipamento"), "equipment type caption", {"tpequipamento", 1}},
                        {legenda("cdcondpagto"), "terms caption", {"condpagto", 3}},
                        {legenda("pnlcdfuncionariotecnico"), "technician caption", {"funcionario", 9}}};
  for (const Caso& c : casos) {
    abertos.clear();
    ASSERT_NE(c.w, nullptr) << c.nome;
    QTest::mouseDClick(c.w, Qt::LeftButton);
    // The whole list is compared, not just its last entry: one double click must cause one
    // opening, so a second opening or one of another table also fails. That is why the list is
    // emptied before each case.
    EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{c.esperado})) << c.nome;
  }
  abertos.clear();
  auto* v = form.grdItens().view();
  ASSERT_GT(v->model()->rowCount(), 0);
  // The signal is emitted directly, which spares the test from working out where the cell lies on
  // screen. The item's key is 5001 and its product is 10, so the expected 10 shows that the code
  // cell opens the product and not the item.
  emit v->doubleClicked(v->model()->index(0, 0));
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"produto", 10}}));
  // Puts the saved openers back. The recorders hold a reference to a local list and must not be
  // left in the shared catalogue after the test ends.
  for (auto& [t, o] : guardados) orvane::app::registerOpener(t, o);

  // The customer's group in its status colour; its description comes on the
  // name as the mouse comes over it; "Gerar Nota" with the one order shown.
  auto* grupo = form.findChild<QGroupBox*>("grpcliente");
  ASSERT_NE(grupo, nullptr);
  // The baseline before the customer has a coloured status; without it, the later check could be
  // met by a style that was there all along.
  EXPECT_TRUE(grupo->styleSheet().isEmpty());
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 3, 'BLOQUEADO', 255)");
  // The status colour is a number with red in its lowest byte, so 255, which is 0x0000FF, must
  // come out as rgb(255, 0, 0) and not as blue. The order is opened again afterwards so that the
  // form reads the customer's new status.
  exec("update cliente set cdstcliente=3, tppessoa='F', nucpf='12345678909' where cdempresa=1 and cdcliente=7");
  ASSERT_TRUE(form.Abrir(500));
  EXPECT_TRUE(grupo->styleSheet().contains("rgb(255, 0, 0)")) << grupo->styleSheet().toStdString();
  QWidget* nome = form.findChild<QWidget*>("nmcliente");
  // An enter event is sent to the name edit by hand, as no real pointer moves in an offscreen run.
  // The tool tip is read only after it, since that is the moment the description is filled in.
  QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(nome, &entra);
  EXPECT_TRUE(nome->toolTip().contains("CPF: 12345678909")) << nome->toolTip().toStdString();
  EXPECT_TRUE(form.findChild<QAction*>("actgerarnota")->isEnabled());
}

// The new order is followed from the insert to the rows it leaves behind, first with a plain type
// and then with the type's other switches turned on one group at a time. The same form is used
// throughout, so each part also relies on the previous save having left it ready for another
// insert.
TEST_F(TelasOrdserv, ANewOrderIsNumberedAtItsFirstSaveAndEntersItsStartStage) {
  exec("update tpordserv set boentrada='N' where cdempresa=1");
  TfrmOrdServ form;
  form.show();
  form.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert) << (person.messages().empty() ? "" : person.messages().back().text);
  // The number stays null while the order is being typed and appears with the save. An order that
  // is given up therefore shows no number that it would not use.
  EXPECT_TRUE(form.qry().field("nuordserv").isNull());
  // The customer is the one field the test fills in; the rest of what the save needs comes from
  // the form's own defaults.
  form.qry().field("cdcliente").setInt64(7);
  form.actSalvarExecute();
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse) << (person.messages().empty() ? "" : person.messages().back().text);
  const std::int64_t codigo = form.qry().field("cdordserv").asInt64();
  EXPECT_GT(getInt("select nuordserv from ordserv where cdempresa=1 and cdordserv=:o", {{"o", codigo}}), 0);
  EXPECT_EQ(getInt("select cdetapa from ordserv where cdempresa=1 and cdordserv=:o", {{"o", codigo}}), 1);
  // Entering a stage leaves a trace in a second table. There must be exactly one passage for stage
  // 1 with no end, so both a missing row and a doubled one fail, which the stage column on the
  // order alone would not show.
  EXPECT_EQ(getInt("select count(*) from itetapa where cdempresa=1 and cdordserv=:o and cdetapa=1 and dtfinal is null",
                   {{"o", codigo}}),
            1);

  // The type's numbering step moves the number on; a type that prints the opening offers it
  // after a new order's save, and printing it ends the save (no revision question). "Não"
  // goes on with the save as usual.
  const std::int64_t primeiro = getInt("select nuordserv from ordserv where cdempresa=1 and cdordserv=:o", {{"o", codigo}});
  exec("update tpordserv set nugerarcodigo=5, boreportaberturasalvar='S', bonurevisao='S' where cdempresa=1");
  // Declared before the loop so that it counts the prints of both rounds. The expected count is 1
  // after each: the first round prints, and the second must not add to it.
  LeitorOrdserv leitor;
  std::int64_t anterior = primeiro;
  for (const orvane::core::Button resposta : {orvane::core::ButtonYes, orvane::core::ButtonNo}) {
    person.clear();
    // Two replies are lined up in the order of the questions. The first answers whether to print
    // the opening, the second declines the revision number. The second question is expected only
    // when printing was refused, which is what the check on "revisao" compares.
    person.answer(resposta);
    person.answer(orvane::core::ButtonNo);
    form.findChild<QAction*>("actnovo")->trigger();
    form.qry().field("cdcliente").setInt64(7);
    form.actSalvarExecute();
    ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse);
    const std::int64_t numero = form.qry().field("nuordserv").asInt64();
    // The step is a lower bound: after an order numbered 40, the next must be 45 or higher. The
    // number just given becomes the base for the next round, so the step is tested from one saved
    // order to the next.
    EXPECT_GE(numero, anterior + 5);
    anterior = numero;
    std::vector<std::string> perguntas;
    for (const auto& m : person.messages()) perguntas.push_back(m.text);
    ASSERT_FALSE(perguntas.empty());
    EXPECT_EQ(perguntas.front(), "Imprimir a Abertura?");
    const bool revisao = std::find(perguntas.begin(), perguntas.end(), "Gerar número de revisão?") != perguntas.end();
    EXPECT_EQ(revisao, resposta == orvane::core::ButtonNo);
    EXPECT_EQ(leitor.vezes, 1) << "printed once, on Sim";
  }

  // A type that makes the km mandatory refuses an order without it or with none run.
  exec("update tpordserv set bonukmobrigatorio='S', boreportaberturasalvar='N', bonurevisao='N' where cdempresa=1");
  // The empty case must come first. It leaves the field untouched, whereas the other two write
  // into the same unsaved record, so a case without a value placed after them would find the km of
  // the case before it. Empty and zero are kept apart because they are refused with different
  // messages.
  const struct {
    const char* caso;
    std::optional<std::int64_t> km;
    std::string mensagem;
  } kms[] = {{"empty", std::nullopt, "quilometragem é um campo obrigatório."},
             {"zero", 0, "Quilometragem deve ser mairo que zero!"},
             {"below zero", -3, "Quilometragem deve ser mairo que zero!"}};
  person.clear();
  form.findChild<QAction*>("actnovo")->trigger();
  form.qry().field("cdcliente").setInt64(7);
  for (const auto& k : kms) {
    if (k.km) form.qry().field("nukm").setInt64(*k.km);
    std::string recusa;
    // The refusal reaches the caller as an exception. Should the save go through, the text stays
    // empty and the comparison fails under the name of the case.
    try {
      form.actSalvarExecute();
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, k.mensagem) << k.caso;
    EXPECT_NE(form.qry().state(), db::Dataset::State::Browse) << k.caso << ": not saved";
  }
  // The same record that was refused three times is saved once its km is 12, so a refusal must
  // leave the order open and still fit to be saved.
  form.qry().field("nukm").setInt64(12);
  form.actSalvarExecute();
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse) << "km above zero passes";
}

// The same button is pressed three times while the data is completed between the presses, so each
// press gets one step further: stopped by the check-list, stopped by the missing product, and
// finally handed on to make the invoice.
TEST_F(TelasOrdserv, GerarNotaWaitsForTheCheckListAndHandsTheOrdersTerms) {
  struct Pedido {
    std::int32_t o, condpagto, tpcobranca, tpag;
    std::string cliente;
  };
  std::vector<Pedido> pedidos;
  // The hook receives the call that would make the invoice and keeps its arguments instead. The
  // customer arrives second but is the last member of the record, so the values are reordered as
  // they are stored.
  TControllerOrdserv::gerarNotaHook() = [&](std::int32_t o, const std::string& c, std::int32_t cp, std::int32_t tc,
                                            std::int32_t tp) {
    pedidos.push_back({o, cp, tc, tp, c});
    return false;
  };
  int listas = 0;
  // The check-list dialog is replaced by a counter that answers nothing. The list is therefore
  // still incomplete after it was shown, and the first press has to stop there.
  TModelOrdserv::dialogoCheckListHook() = [&](const std::string&, std::int32_t, bool) { ++listas; };
  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(500));
  form.findChild<QAction*>("actgerarnota")->trigger();
  EXPECT_TRUE(pedidos.empty()) << "the check-list is not answered";
  EXPECT_EQ(listas, 1);
  // The answer is written straight to the database with the form left open, so the next press must
  // read the check-list afresh to get past it. The messages are cleared so that the text found
  // next belongs to this press.
  exec("update ordserventrada set cdtprespostachecklist=1 where cdempresa=1 and cdordserv=500");
  person.clear();
  form.findChild<QAction*>("actgerarnota")->trigger();
  EXPECT_TRUE(pedidos.empty()) << "no product yet";
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Para gerar nota fiscal é necessário o preenchimento do Produto.");
  // The item has a description but no product code, and that is enough for the check on the
  // product: the third press goes through.
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, nmitordserv, qtitem, vltotal) values (1, 5001, 500, "
       "'MOTOR REBOBINADO', 1, 10)");
  form.findChild<QAction*>("actgerarnota")->trigger();
  // Asserted before the first element is read. The terms 3, 4 and 5 are all different, so a pair
  // of arguments passed in the wrong order would show up here.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].o, 500);
  EXPECT_EQ(pedidos[0].cliente, "7");
  EXPECT_EQ(pedidos[0].condpagto, 3);
  EXPECT_EQ(pedidos[0].tpcobranca, 4);
  EXPECT_EQ(pedidos[0].tpag, 5);
}

// The queue is followed as a person would use it: refresh, choose a stage in the tree, read the
// list of orders, then look at and edit the details of the current one. Each part depends on the
// selection made before it, which is why several checks are assertions.
TEST_F(TelasOrdserv, TheWorkQueueAndTheTypeAndStageFormsOpen) {
  // These rows prepare the queue: the switch is set on both the company and the employee, the
  // employee is tied to user 1, that user is assigned to stage 1, and order 500 has a passage in
  // that stage with no end.
  exec("update empresa set boworkboxordserv='S' where cdempresa=1");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxordserv) values (1, 1, "
       "'ANA', 1, 'S')");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, 1, 500, 1, 1, "
       "'2027-03-01')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 10, 'ROLAMENTO', 'S')");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vltotal) values (1, "
       "5001, 500, 10, '10', 2, 5)");
  TfrmWorkBox wb;
  wb.show();
  // The "&Registro" menu holds the record actions of the bar; "Imprimir" prints nothing.
  {
    auto* barra = wb.findChild<QMenuBar*>("mnuworkbox");
    ASSERT_NE(barra, nullptr);
    ASSERT_EQ(barra->actions().size(), 1);
    EXPECT_EQ(barra->actions()[0]->text().toStdString(), "&Registro");
    std::vector<std::string> itens;
    for (QAction* a : barra->actions()[0]->menu()->actions()) itens.push_back(a->text().toStdString());
    // The whole list is compared, so an action that is missing, added or out of place in the menu
    // fails alike.
    EXPECT_EQ(itens, (std::vector<std::string>{"Atualizar", "Editar", "Salvar", "Cancelar", "Imprimir", "Fechar"}));
    EXPECT_FALSE(wb.findChild<QAction*>("actimprimir")->isEnabled());
  }
  // The tree is looked at after a refresh. Its stages lie two levels below the top item, and a
  // stage's text is its name, the count in brackets and a closing blank, all of which the
  // comparison needs.
  wb.findChild<QAction*>("actatualizar")->trigger();
  ASSERT_EQ(wb.arvore().topLevelItemCount(), 1);
  QTreeWidgetItem* geral = wb.arvore().topLevelItem(0)->child(0);
  ASSERT_NE(geral, nullptr);
  ASSERT_EQ(geral->childCount(), 1);
  EXPECT_EQ(geral->child(0)->text(0).toStdString(), "ABERTA (1) ");
  // Choosing the node is what fills the list; no further call is made. Order 500 shows up there
  // under its number, 20.
  wb.arvore().setCurrentItem(geral->child(0));
  ASSERT_TRUE(wb.lista().active());
  EXPECT_EQ(wb.lista().recordCount(), 1);
  EXPECT_EQ(wb.lista().field("nuordserv").asInt64(), 20);
  {
    std::vector<std::string> titulos;
    for (const auto& c : wb.findChild<orvane::platform::widgets::DataGrid*>("grdlista")->columns())
      if (c.visible) titulos.push_back(c.caption);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Prioridade", "Ord Serviço", "Dt Entrada", "Hr Entrada", "Contraro"}));
  }
  // The order's pages: those its type has, its products listed.
  QTabWidget* paginas = wb.findChild<QTabWidget*>("pgcdetalhe");
  std::vector<std::string> visiveis;
  // Pages that do not apply stay in the tab widget with their tabs hidden, so only the visible
  // ones are collected before their order is compared.
  for (int i = 0; i < paginas->count(); ++i)
    if (paginas->isTabVisible(i)) visiveis.push_back(paginas->tabText(i).toStdString());
  EXPECT_EQ(visiveis, (std::vector<std::string>{"Produtos", "Observação"}));
  auto* produtos = wb.findChild<orvane::platform::widgets::DataGrid*>("grdprodutos");
  ASSERT_TRUE(produtos->dataset()->active());
  ASSERT_EQ(produtos->dataset()->recordCount(), 1);
  EXPECT_EQ(produtos->dataset()->field("nmproduto").asString(), "ROLAMENTO");

  // "Editar" types the remark in place; "Cancelar" drops it, "Salvar" writes it
  // with the total recomputed from the items.
  auto* obs = wb.findChild<QPlainTextEdit*>("memdsobservacao");
  ASSERT_TRUE(wb.findChild<QAction*>("acteditar")->isEnabled());
  EXPECT_FALSE(wb.findChild<QAction*>("actsalvar")->isEnabled());
  wb.findChild<QAction*>("acteditar")->trigger();
  EXPECT_FALSE(obs->isReadOnly());
  // The tree is locked while the remark is being edited, so another stage cannot be chosen and
  // replace the order under the unsaved text. Saving unlocks it again.
  EXPECT_FALSE(wb.arvore().isEnabled());
  obs->setPlainText("CABO TROCADO");
  wb.findChild<QAction*>("actcancelar")->trigger();
  EXPECT_TRUE(obs->isReadOnly());
  // Cancelling must bring back the stored remark, which is empty here, and not simply make the
  // edit read-only with the dropped text still in it.
  EXPECT_EQ(obs->toPlainText().toStdString(), "");
  wb.findChild<QAction*>("acteditar")->trigger();
  QTest::keyClicks(obs, "CABO TROCADO");
  wb.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_TRUE(wb.arvore().isEnabled());
  EXPECT_EQ(getStr("select dsobservacao from ordserv where cdordserv=500"), "CABO TROCADO");
  // The total was not typed by the test. The order has a single item worth 5, so 5 is what adding
  // up the items on saving has to give.
  EXPECT_EQ(getStr("select vltotal from ordserv where cdordserv=500"), "5");
  EXPECT_EQ(obs->toPlainText().toStdString(), "CABO TROCADO");

  foto(wb, "workbox");
  Tfrmtpordserv tipo;
  tipo.show();
  EXPECT_TRUE(tipo.Abrir(1));
  foto(tipo, "tpordserv");
  TfrmEtapa etapa;
  etapa.show();
  EXPECT_TRUE(etapa.Abrir(1));
  foto(etapa, "etapa");
  Tfrmtpanotacao anotacao;
  // This form is shown without a record, unlike the two before it, so it also has to cope with
  // having nothing open.
  anotacao.show();
  foto(anotacao, "tpanotacao");
}

// Two forms are tested on the same pattern: a new record is refused for one missing or clashing
// value, nothing reaches the table, and the same unsaved record is accepted once that value is put
// right.
TEST_F(TelasOrdserv, AStageNeedsItsOwnLevelAndATypeItsStartStage) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  TfrmEtapa etapa;
  etapa.show();
  // The level, the order and the two exit stamps are fields of the header;
  // no settings grid is left.
  EXPECT_TRUE(etapa.findChild<QWidget*>("vgd")->isHidden());
  for (const char* n : {"nunivel", "nuordem", "bodtsaida", "bohrsaida"})
    ASSERT_NE(etapa.findChild<QWidget*>(n), nullptr) << n;
  etapa.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(etapa.qry().state(), db::Dataset::State::Insert) << ultima();
  // A real click sends the value through the control's binding to the field. The neighbouring
  // stamp, which nobody touched, must still read "N": the two boxes must not share a field, and a
  // new stage starts with them off.
  etapa.findChild<QCheckBox*>("bohrsaida")->click();
  EXPECT_EQ(etapa.qry().field("bohrsaida").asString(), "S");
  EXPECT_EQ(etapa.qry().field("bodtsaida").asString(), "N");
  etapa.qry().field("nmetapa").setString("REVISAO");
  etapa.qry().field("nunivel").setString("1");  // the level of ABERTA
  etapa.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Nível repetido em outra etapa.\rFavor alterar para poder prosseguir.");
  // The message alone does not prove a refusal, so the table is checked as well. The level is then
  // changed to 9 without starting over.
  EXPECT_EQ(getInt("select count(*) from etapa where cdempresa=1 and nmetapa='REVISAO'"), 0);
  etapa.qry().field("nunivel").setString("9");
  etapa.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(getInt("select count(*) from etapa where cdempresa=1 and nmetapa='REVISAO' and nunivel='9'"), 1) << ultima();

  Tfrmtpordserv tipo;
  tipo.show();
  tipo.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(tipo.qry().state(), db::Dataset::State::Insert) << ultima();
  tipo.qry().field("nmtpordserv").setString("EXTERNO");
  // "Tipo de Pessoa" names the party of the order: "C" Cliente, "F" Fornecedor.
  const auto& linhas = tipo.grade().model();
  // The row is looked up by field name and column 1 holds its value. The index is kept and read
  // again after the field changes, so the grid has to follow the record by itself: a new type
  // shows "Cliente", and "F" turns the same cell into "Fornecedor".
  const QModelIndex pessoa = linhas.index(linhas.rowOf("tpforncliente"), 1);
  EXPECT_EQ(pessoa.data(Qt::DisplayRole).toString(), QStringLiteral("Cliente"));
  tipo.qry().field("tpforncliente").setString("F");
  EXPECT_EQ(pessoa.data(Qt::DisplayRole).toString(), QStringLiteral("Fornecedor"));
  tipo.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "etapa é um campo obrigatório.");
  EXPECT_EQ(getInt("select count(*) from tpordserv where cdempresa=1 and nmtpordserv='EXTERNO'"), 0);
  tipo.qry().field("cdetapa").setInteger(1);
  tipo.findChild<QAction*>("actsalvar")->trigger();
  // The active flag is part of the condition although the test never sets it, so a new type has to
  // be saved as active by default.
  EXPECT_EQ(getInt("select count(*) from tpordserv where cdempresa=1 and nmtpordserv='EXTERNO' and boativar='S'"), 1)
      << ultima();
}

// The page "Usuário" of a stage: a user typed by code takes its name, an
// unknown code is refused, the code cell's button writes the chosen user; the
// users are saved with the stage (a new stage's too), dropped with its
// cancel, and go with the stage when it is deleted.
TEST_F(TelasOrdserv, AStagesUsersAreTypedOnItsPageAndSavedWithIt) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  exec("insert into usuario (cdusuario, usulogin, nmusuario) values (77, 'MARIA', 'MARIA SILVA')");
  // The user of the running session serves as the second user, so besides 77 no other needs to be
  // inserted.
  const std::int64_t eu = sessao->usuario.cdusuario;
  TfrmEtapa etapa;
  etapa.show();
  db::Query& u = etapa.qryetapausuario();
  auto* grade = etapa.findChild<orvane::platform::widgets::DataGrid*>("grdetapausuario");
  ASSERT_NE(grade, nullptr);
  ASSERT_TRUE(etapa.Abrir(1));
  // The stage is put into edit first, as its users are changed as part of it.
  etapa.findChild<QAction*>("acteditar")->trigger();
  u.append();
  try {
    // The lookup happens as the code is assigned, before any post. The failure line after it is
    // reached only if 9999 was taken. The new row stays open, and the valid code 77 is assigned to
    // that same row next.
    u.field("cdusuario").setInt64(9999);
    ADD_FAILURE() << "an unknown user taken";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Código 9999 inexistente na tabela Usuário");
  }
  u.field("cdusuario").setInt64(77);
  EXPECT_EQ(u.field("nmusuario").asString(), "MARIA SILVA");
  u.post();
  u.append();
  // Sets the code the search will give back. It has to be in place before the button is pressed,
  // since the search runs within that press.
  busca.codigos = {eu};
  {  // the code cell's button
    QTableView* v = grade->view();
    // Column 0 of the current row is the code cell of the user just appended. The button belongs
    // to the cell's editor and exists only while the cell is being edited, hence the call to edit
    // before the editor is fetched.
    const QModelIndex i = v->model()->index(v->currentIndex().row(), 0);
    v->setCurrentIndex(i);
    v->edit(i);
    QWidget* editor = v->indexWidget(i);
    ASSERT_NE(editor, nullptr);
    auto* botao = editor->findChild<QAction*>("btnsearch_cdusuario");
    ASSERT_NE(botao, nullptr);
    botao->trigger();
  }
  EXPECT_EQ(u.field("cdusuario").asInt64(), eu);
  u.post();
  etapa.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(etapa.qry().state(), db::Dataset::State::Browse) << ultima();
  // The inner query sorts by the row's key before the codes are joined, so the text has a fixed
  // order: user 77 first, as it was typed first, and then the session's user.
  EXPECT_EQ(getStr("select list(cdusuario, ' ') from (select cdusuario from etapausuario where cdempresa=1 and "
                   "cdetapa=1 order by cdetapausuario)"),
            "77 " + std::to_string(eu));
  // Cancelled, a user typed is not kept.
  etapa.findChild<QAction*>("acteditar")->trigger();
  // The first row is that of user 77. It is changed to the other user and posted, yet the post
  // must stay inside the form until the stage is saved: after the cancel, the table still has its
  // one row for 77.
  u.first();
  u.edit();
  u.field("cdusuario").setInt64(eu);
  u.post();
  etapa.findChild<QAction*>("actcancelar")->trigger();
  EXPECT_EQ(getInt("select count(*) from etapausuario where cdetapa=1 and cdusuario=77"), 1);
  // A new stage with its user typed before it was saved; deleted with it.
  etapa.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(etapa.qry().state(), db::Dataset::State::Insert) << ultima();
  etapa.qry().field("nmetapa").setString("REVISAO");
  etapa.qry().field("nunivel").setString("9");
  // The user is added while the stage has no row in the database yet. On saving, the stage's code
  // has to be carried into the user's row, which is what the query by the new code proves.
  u.append();
  u.field("cdusuario").setInt64(77);
  u.post();
  etapa.findChild<QAction*>("actsalvar")->trigger();
  const std::int64_t nova = getInt("select cdetapa from etapa where cdempresa=1 and nmetapa='REVISAO'");
  ASSERT_NE(nova, 0) << ultima();
  EXPECT_EQ(getInt("select count(*) from etapausuario where cdempresa=1 and cdetapa=:c and cdusuario=77",
                   {{"c", nova}}),
            1);
  foto(etapa, "etapa-usuarios");
  person.answer(orvane::core::ButtonYes);
  person.clear();
  etapa.findChild<QAction*>("actexcluir")->trigger();
  // The question may not be the last message, so all of them are searched. The code is part of the
  // text, which ties the question to the stage just created.
  bool perguntou = false;  // the shared question speaks of the stage in the feminine
  for (const auto& m : person.messages())
    perguntou |= m.text == "Tem certeza que deseja excluir\ra Etapa " + std::to_string(nova) + "?";
  EXPECT_TRUE(perguntou) << ultima();
  // Both tables are checked, because users left behind by a deleted stage would be rows pointing
  // at nothing.
  EXPECT_EQ(getInt("select count(*) from etapa where cdetapa=:c", {{"c", nova}}), 0) << ultima();
  EXPECT_EQ(getInt("select count(*) from etapausuario where cdetapa=:c", {{"c", nova}}), 0);
}

// The page "Ordem de Produção" of a stage, shown only to a company with
// production orders: each event code typed takes the event's name (emptied,
// no name; unknown, refused), the search writes the chosen event, the codes
// are saved and cancelled with the stage, and a double click on a name opens
// the event.
TEST_F(TelasOrdserv, AStagesEmailEventsAreTypedOnTheProductionPage) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  // Events 5 and 6 belong to company 1 and event 7 to company 2. The last one exists, yet must be
  // as unknown to this form as a code that was never used.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail) values (1, 5, 'OP NA ETAPA')");
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail) values (1, 6, 'AVISO INTERNO')");
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail) values (2, 7, 'OUTRA EMPRESA')");
  // Three answers are kept apart: 1 for a visible page, 0 for a hidden one and -1 for no such
  // page. Comparing with 0 therefore fails if the page was dropped instead of hidden.
  const auto pagina = [](TfrmEtapa& f) {
    auto* pgc = f.findChild<QTabWidget*>("pgc");
    for (int i = 0; i < pgc->count(); ++i)
      if (pgc->tabText(i) == QString::fromUtf8("Ordem de Produção")) return pgc->isTabVisible(i) ? 1 : 0;
    return -1;
  };
  {
    exec("update empresa set boordproducao='N' where cdempresa=1");
    // The form is created after the switch is written and is gone at the end of the block. A
    // second one is built once the switch is turned on, so each form meets the company's setting
    // from its beginning.
    TfrmEtapa sem;
    EXPECT_EQ(pagina(sem), 0);
    EXPECT_FALSE(sem.linhaVisivel("cdeventoemail"));  // no longer a row of the settings
  }
  exec("update empresa set boordproducao='S' where cdempresa=1");
  // A minimal main window for the form to live in: it is a widget and at the same time answers the
  // application's interface, allowing all actions and naming no current form. The form is created
  // with it as parent.
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  std::vector<std::int64_t> abertos;
  const auto* antigo = orvane::app::ActionCatalogue::instance().opener("eventoemail");
  const orvane::app::ActionCatalogue::Opener guardado = antigo ? *antigo : orvane::app::ActionCatalogue::Opener{};
  orvane::app::registerOpener("eventoemail", [&abertos](std::int64_t c) { abertos.push_back(c); });
  auto* etapa = new TfrmEtapa(&janela);
  janela.resize(1100, 700);
  janela.show();
  etapa->show();
  EXPECT_EQ(pagina(*etapa), 1);
  db::Query& q = etapa->qry();
  ASSERT_TRUE(etapa->Abrir(1));
  etapa->findChild<QAction*>("acteditar")->trigger();
  for (const char* codigo : {"cdeventoemail", "cdeventoemailmensagem"}) {
    SCOPED_TRACE(codigo);
    for (const char* estranho : {"9999", "7"}) {  // none, and another company's
      try {
        // The code is given as text so that the same literal serves for the number assigned and
        // for the expected message. Both code fields go through it, as each has its own lookup.
        q.field(codigo).setInt64(std::stoll(estranho));
        ADD_FAILURE() << "an unknown event taken";
      } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Código ") + estranho + " inexistente na tabela eventoemail");
      }
    }
  }
  q.field("cdeventoemail").setInt64(5);
  EXPECT_EQ(q.field("nmeventoemail").asString(), "OP NA ETAPA");
  // Emptying the code has to empty the name too; otherwise the old event's name would stand beside
  // no code. The code is set to 5 again because the save below is expected to store it.
  q.field("cdeventoemail").setNull();
  EXPECT_TRUE(q.field("nmeventoemail").isNull());
  q.field("cdeventoemail").setInt64(5);
  busca.codigos = {6};
  auto* mensagem = etapa->findChild<orvane::platform::widgets::DbButtonEdit*>("cdeventoemailmensagem");
  ASSERT_NE(mensagem, nullptr);
  // The edit's search request is emitted directly and picks up the 6 prepared above. The name must
  // be filled in on this path as well as when a code is typed.
  emit mensagem->searchRequested();
  EXPECT_EQ(q.field("cdeventoemailmensagem").asInt64(), 6);
  EXPECT_EQ(q.field("nmeventoemailmensagem").asString(), "AVISO INTERNO");
  etapa->findChild<QTabWidget*>("pgc")->setCurrentWidget(etapa->findChild<QWidget*>("tbsordproducao"));
  foto(*etapa, "etapa-eventos");
  etapa->findChild<QAction*>("actsalvar")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Browse) << ultima();
  // Joining both codes in one text checks them together: in SQL a null on either side makes the
  // whole result null, so "5/6" needs both to be stored.
  EXPECT_EQ(getStr("select cdeventoemail || '/' || cdeventoemailmensagem from etapa where cdempresa=1 and cdetapa=1"),
            "5/6");
  // Opened again, the names come with the stage; cancelled, a change is not kept.
  ASSERT_TRUE(etapa->Abrir(1));
  EXPECT_EQ(q.field("nmeventoemailmensagem").asString(), "AVISO INTERNO");
  etapa->findChild<QAction*>("acteditar")->trigger();
  q.field("cdeventoemail").setNull();
  etapa->findChild<QAction*>("actcancelar")->trigger();
  EXPECT_EQ(getInt("select cdeventoemail from etapa where cdempresa=1 and cdetapa=1"), 5);
  QTest::mouseDClick(etapa->findChild<QWidget*>("edtnmeventoemailmensagem"), Qt::LeftButton);
  // The name edit of the message event opens 6, while the stage's other event is 5, so the two
  // fields cannot be mixed up unnoticed.
  EXPECT_EQ(abertos, std::vector<std::int64_t>{6});
  orvane::app::registerOpener("eventoemail", guardado);
}

// The criteria are added one after another in the same dialog, so each search also carries those
// entered before it: first none, then a period, then the customer, and at last a stage date that
// is refused.
TEST_F(TelasOrdserv, TheOrderSearchFindsOrdersByCustomer) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OUTRO')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, dtentrada) values (1, "
       "501, 21, 1, 1, 8, '2027-03-02')");
  // Instancia hands out one dialog that is kept and shared. It is discarded at the end so that the
  // next user gets a fresh one without the criteria typed here.
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
  orvane::uitest::somasInteiras(*d.grd());  // the sums read whole before any search
  d.btnFindClick();
  EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  d.findChild<QDateEdit*>("edtdtentradai")->setDate(QDate(2027, 1, 1));
  d.findChild<QDateEdit*>("edtdtentradaf")->setDate(QDate(2027, 12, 31));
  d.btnFindClick();
  // The period spans both orders, 500 of customer 7 and 501 of customer 8. Adding the customer
  // afterwards leaves only the first, which shows that the criteria are combined.
  EXPECT_EQ(d.modelo().query().recordCount(), 2);
  EXPECT_EQ(d.modelo().query().field("nuordserv").asInt64(), 21);  // newest number first
  d.findChild<QLineEdit*>("edtcdcliente")->setText("7");
  d.btnFindClick();
  ASSERT_EQ(d.modelo().query().recordCount(), 1);
  EXPECT_EQ(d.modelo().query().field("cdordserv").asInt64(), 500);
  EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Ordem de Serviço");
  // "Pessoa" leads to its box (its ampersand is the mnemonic, not shown).
  auto* pessoa = d.findChild<QLabel*>("lbltppessoa");
  ASSERT_NE(pessoa, nullptr);
  EXPECT_EQ(pessoa->buddy(), d.findChild<QComboBox*>("cbxtppessoa"));
  // A stage start date needs the stage.
  d.findChild<QDateEdit*>("edtdtinicioetapai")->setDate(QDate(2027, 3, 1));
  d.btnFindClick();
  EXPECT_EQ(ultima(), "Para data de início da etapa, o campo Etapa é obrigatório.");
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// Without person-based order types the person criterion is hidden and the
// criteria of its column start at the top, beside "Entrada".
TEST_F(TelasOrdserv, TheOrderSearchsCriteriaStartAtTheTopWithoutAPerson) {
  for (const char* v : {"S", "N"}) {
    exec("update tpordserv set bopessoa=:v where cdempresa=1", {{"v", std::string(v)}});
    // The dialog is kept between uses and lays out its criteria when it is built, so the kept one
    // must be dropped after the switch changes or it would still show the previous layout.
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
    // Finds the grid row a control stands in. The control may lie inside a container that is
    // itself the grid's item, so the search climbs from the control through its parents until a
    // grid knows one of them. It gives -1 when none does, which cannot pass for a row.
    auto linha = [&d](const char* nome) {
      QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(nome));
      for (QGridLayout* g : d.findChildren<QGridLayout*>())
        for (QWidget* x = w; x && x != &d; x = x->parentWidget())
          if (const int i = g->indexOf(x); i >= 0) {
            int l = 0, c = 0, ls = 0, cs = 0;
            g->getItemPosition(i, &l, &c, &ls, &cs);
            return l;
          }
      return -1;
    };
    const bool pessoa = std::string(v) == "S";
    EXPECT_EQ(d.findChild<QWidget*>("edtcdcliente")->isHidden(), !pessoa);
    const int topo = linha("edtdtentradai");
    EXPECT_EQ(linha(pessoa ? "edtcdcliente" : "cbxcdtpordserv"), topo) << v;
    // The remark's position shows that the column closes up. With the person criterion it lies
    // five rows below the top, and without it four, so hiding that criterion leaves no empty row
    // behind.
    EXPECT_EQ(linha("edtdsobservacao"), topo + (pessoa ? 5 : 4)) << v;
  }
  // Equipment with asset numbers and no serial numbers: the asset number
  // stands first on the equipment page.
  exec("update empresa set boequipamento='S' where cdempresa=1");
  exec("update tpequipamento set bonuserie='N', bonupatrimonio='S' where cdempresa=1");
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
  auto* patrimonio = d.findChild<QWidget*>("edtnupatrimonio");
  ASSERT_FALSE(patrimonio->isHidden());
  EXPECT_TRUE(d.findChild<QWidget*>("edtnuserie")->isHidden());
  auto* g = qobject_cast<QGridLayout*>(patrimonio->parentWidget()->layout());
  ASSERT_NE(g, nullptr);
  int l = 0, c = 0, ls = 0, cs = 0;
  // getItemPosition gives its result through the four variables. Column 1 is the first place for a
  // control, with the caption in column 0.
  g->getItemPosition(g->indexOf(patrimonio), &l, &c, &ls, &cs);
  EXPECT_EQ(c, 1) << "beside its caption at the left";
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// "Localizar Contrato": the customer narrows the list to its contracts, and
// the patients per date are offered only where a contract type carries patients.
TEST_F(TelasOrdserv, TheContractSearchNarrowsByCustomerAndOffersPatientsWhereATypeHasThem) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OUTRO')");
  exec("insert into contrato (cdempresa, cdcontrato, nmcontrato, cdcliente) values (1, 1, 'MANUTENCAO', 8)");
  exec("insert into contrato (cdempresa, cdcontrato, nmcontrato, cdcliente) values (1, 2, 'LIMPEZA', 7)");
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarContrato>();
  // No contract type has been inserted yet, so the action starts hidden. Once a type with patients
  // exists, the dialog is discarded and built again before the action is looked at.
  EXPECT_FALSE(d.actpacientes()->isVisible());
  d.findChild<QLineEdit*>("edtcdcliente")->setText("7");
  d.btnFindClick();
  ASSERT_EQ(d.modelo().query().recordCount(), 1);
  EXPECT_EQ(d.modelo().query().field("nmcontrato").asString(), "LIMPEZA");
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato, bopaciente) values (1, 1, 'CLINICA', 'S')");
  EXPECT_TRUE(ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarContrato>().actpacientes()->isVisible());
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// "Opções": the entry check list is offered while the current order's type
// has one, the exit one while it has that one; each opens the order's own
// answers in the table editor.
TEST_F(TelasOrdserv, TheSearchsCheckListsFollowTheOrdersTypeAndShowItsAnswers) {
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa, bosaida, tpforncliente, bopessoa) values "
       "(1, 2, 'ENTREGA', 1, 'S', 'C', 'S')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, dtentrada) values (1, "
       "502, 22, 2, 1, 7, '2027-03-03')");
  // The rows are chosen to expose a wrong filter. Order 500 has two entry answers and order 502
  // has one, though its type offers only the exit list. Opening the entry list for 500 must give 2
  // rows; 3 would mean that the order was not taken into account. The name of the key column is
  // the table's name with "cd" in front.
  for (auto [tabela, cd, ordem] : {std::tuple{"ordserventrada", 1, 500}, {"ordserventrada", 2, 500},
                                    {"ordserventrada", 3, 502}, {"ordservsaida", 4, 502}})
    exec(std::string("insert into ") + tabela + " (cdempresa, cd" + tabela + ", cdordserv) values (1, :c, :o)",
         {{"c", cd}, {"o", ordem}});
  // Takes the place of running a dialog: it notes which table the editor was opened for and how
  // many rows it holds, then rejects. A dialog of another kind is noted by its title with -1 rows,
  // so it fails the comparison visibly and not through a bad cast.
  struct Visto : ui::view::ExecucaoDialogo {
    std::vector<std::pair<std::string, int>> vistos;
    int executar(QDialog& d) override {
      auto* t = dynamic_cast<ui::view::Tfrmdlttabela*>(&d);
      vistos.emplace_back(t ? t->grade().modelo().opcoes().nmtabela : d.windowTitle().toStdString(),
                          t ? t->grade().grd()->dataset()->recordCount() : -1);
      return QDialog::Rejected;
    }
  } visto;
  ui::view::setExecucaoDialogo(&visto);
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
  auto* entrada = d.findChild<QAction*>("actchecklistentrada");
  auto* saida = d.findChild<QAction*>("actchecklistsaida");
  ASSERT_TRUE(entrada && saida);
  EXPECT_FALSE(entrada->isVisible() || saida->isVisible()) << "no order listed";
  d.findChild<QLineEdit*>("edtcdcliente")->setText("7");
  d.btnFindClick();
  auto& q = d.modelo().query();
  ASSERT_EQ(q.recordCount(), 2);
  struct Caso {
    int nuordserv;
    bool entrada, saida;
    const char* tabela;
    int linhas;
  };
  for (const Caso& c : {Caso{22, false, true, "ordservsaida", 1}, Caso{20, true, false, "ordserventrada", 2}}) {
    SCOPED_TRACE(c.nuordserv);
    // Moves the cursor to the row with the wanted number; the body is empty because the condition
    // does the work. The visibility of the two actions is read right after, so it has to follow
    // the cursor without another search.
    for (q.first(); !q.eof() && q.field("nuordserv").asInt64() != c.nuordserv; q.next()) {
    }
    EXPECT_EQ(entrada->isVisible(), c.entrada);
    EXPECT_EQ(saida->isVisible(), c.saida);
    EXPECT_EQ(d.modelo().Codigo(), c.nuordserv == 22 ? 502 : 500) << "the chosen code still follows the row";
    visto.vistos.clear();
    (c.entrada ? d.actCheckListEntradaExecute() : d.actCheckListSaidaExecute());
    ASSERT_EQ(visto.vistos.size(), 1u);
    EXPECT_EQ(visto.vistos[0], (std::pair<std::string, int>{c.tabela, c.linhas}));
  }
  // The runner set above is a local object, so the usual one is put back before it goes out of
  // scope.
  ui::view::setExecucaoDialogo(&fechar);
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// The picker is run twice through the same kept dialog: first for customer 7, where two items are
// collected and accepted, then for customer 8, where nothing of the first run may still be on
// offer.
TEST_F(TelasOrdserv, TheItemPickerCollectsEachItemOnceAndNeverAnotherCustomersOrders) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 30, 'ROLAMENTO')");
  for (int i : {1, 2})
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario, vltotal) "
         "values (1, :i, 500, 30, '30', 1, 10, 10)",
         {{"i", i}});
  // A typed equipment-type code that does not exist clears the combo.
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
  if (auto* e = d.findChild<QLineEdit*>("edtcdtpequipamento")) {
    auto* combo = d.findChild<QComboBox*>("cbxcdtpequipamento");
    e->setText("1");
    // The call does what leaving the code edit would do. Code 1 selects its entry in the combo; 99
    // has none, and the combo must fall back to an entry without data, which reads as 0, instead
    // of staying on 1.
    d.SairCodigo("tpequipamento");
    EXPECT_EQ(combo->currentData().toLongLong(), 1);
    e->setText("99");
    d.SairCodigo("tpequipamento");
    EXPECT_EQ(combo->currentData().toLongLong(), 0);
  }
  // Runs a step of the test where the dialog would wait for a person. The step accepts or rejects
  // the dialog, and the result is passed on, so the caller sees the same outcome as from a real
  // session.
  struct Passo : ui::view::ExecucaoDialogo {
    std::function<void(QDialog&)> f;
    int executar(QDialog& dlg) override {
      if (f) f(dlg);
      return dlg.result();
    }
  } passo;
  ui::view::setExecucaoDialogo(&passo);
  std::vector<std::int64_t> itens;
  std::string cdordserv;
  passo.f = [&](QDialog& dlg) {
    // The cast to a reference throws if another kind of dialog turns up, which ends the step at
    // once.
    auto& f = dynamic_cast<ui::view::TfrmLocalizarOrdserv&>(dlg);
    dlg.findChild<QDateEdit*>("edtdtentradai")->setDate(QDate(2027, 1, 1));
    dlg.findChild<QDateEdit*>("edtdtentradaf")->setDate(QDate(2027, 12, 31));
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    ASSERT_TRUE(f.modeloOrdserv().itens().active()) << ultima();
    EXPECT_EQ(f.modeloOrdserv().itens().recordCount(), 2);
    f.SoltarOrdserv();
    // The same order is dropped a second time on purpose. Its two items are already collected, so
    // the count must stay at 2 and not grow to 4.
    f.SoltarOrdserv();
    EXPECT_EQ(f.modeloOrdserv().escolhidos().dataset().recordCount(), 2) << "each item once";
    // The collected items under the bands of the order, the product, the quantity and the values.
    orvane::platform::widgets::DataGrid& escolhidos = *f.seletor().gradeEscolhidos();
    for (auto [campo, banda] : {std::pair{"NUORDSERV", "Ordem Serviço"}, {"NMPRODUTO", "Produto"},
                                {"QTITEM", "Quantidade"}, {"VLTOTAL", "Valor"}}) {
      // columnOf gives a negative result for a field that is not in the grid, so it is checked
      // before being used as an index.
      const int k = escolhidos.model().columnOf(campo);
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(escolhidos.model().column(k).band, banda) << campo;
    }
    orvane::uitest::fotografar(f, "localizar-ordserv-escolhidos");
    f.accept();
    return;
  };
  ui::view::LocalizarItensOrdserv("7", itens, cdordserv);
  EXPECT_EQ(itens, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(cdordserv, "500");
  // For another customer while customer 7's orders are open: searched again for 8, none of 7's.
  passo.f = [&](QDialog& dlg) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarOrdserv&>(dlg);
    auto& q = f.modelo().query();
    // The condition tests active() first, so a query that was closed ends the loop before eof() is
    // asked.
    for (q.first(); q.active() && !q.eof(); q.next()) EXPECT_EQ(q.field("cdcliente").asInt64(), 8);
    EXPECT_TRUE(f.modeloOrdserv().escolhidos().dataset().isEmpty());
    dlg.reject();
  };
  // Emptied before the second run, so that the items of the first cannot be taken for its result.
  itens.clear();
  ui::view::LocalizarItensOrdserv("8", itens, cdordserv);
  EXPECT_TRUE(itens.empty());
  ui::view::setExecucaoDialogo(&fechar);
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// A stage holding more orders than the company's threshold offers the filter:
// the typed conditions are counted and asked about, "No" shows the dialog again
// with what was typed, "Yes" narrows the list; cancelling lists the whole stage.
TEST_F(TelasOrdserv, ALongStageIsNarrowedByTheConfirmedFilter) {
  // The threshold is 1 and two orders will stand in the stage, so choosing it is enough to bring
  // up the filter.
  exec("update empresa set boworkboxordserv='S', boworkboxfiltrar='S', workboxqtfiltro=1 where cdempresa=1");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxordserv) values (1, 1, "
       "'ANA', 1, 'S')");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'SERRARIA GAMA')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdstordserv, cdcliente, "
       "dtentrada) values (1, 501, 21, 1, 1, 1, 8, '2027-03-02')");
  for (int o : {500, 501})
    exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, :i, :o, 1, "
         "1, '2027-03-01')",
         {{"i", o}, {"o", o}});

  // Each showing of the dialog gets the next step; the step's answer closes it.
  struct Passos : ui::view::ExecucaoDialogo {
    std::vector<std::function<int(QDialog&)>> passos;
    std::size_t vez = 0;
    int executar(QDialog& d) override {
      d.show();
      // Steps are used up in order, and the counter later shows how many showings there were. A
      // showing beyond the last step is rejected, so an unexpected extra dialog cannot leave the
      // test waiting.
      return vez < passos.size() ? passos[vez++](d) : QDialog::Rejected;
    }
  } passos;
  const auto campo = [](QDialog& d, const char* nome) { return d.findChild<QLineEdit*>(nome); };
  std::string etapa, clienteNaVolta;
  qlonglong tipoNaVolta = 0;
  bool tipoNovo = false;
  // The four steps make two visits to the stage. The first visit takes three: an impossible date
  // sends the dialog back, the corrected filter is declined at the question, and the third showing
  // is confirmed. The fourth step cancels the second visit.
  passos.passos = {
      [&](QDialog& d) {
        auto* c = d.findChild<QComboBox*>("cbxcdetapa");
        etapa = c->currentText().toStdString() + (c->isEnabled() ? " editable" : "");
        orvane::uitest::fotografar(d, "filtro-ordserv", false);
        // A code longer than any customer's is told unknown on leaving the field.
        QTest::keyClicks(campo(d, "edtcdcliente"), "123456789012345678901");
        // The signal is emitted by hand because the focus does not really leave the edit. The
        // field is then emptied, so the refused code does not remain as a criterion.
        emit campo(d, "edtcdcliente")->editingFinished();
        campo(d, "edtcdcliente")->clear();
        QTest::keyClicks(campo(d, "edtcdcliente"), "8");
        // February has no day 31, so accepting the dialog must be answered with a message and
        // another showing, not with a search.
        QTest::keyClicks(campo(d, "edtdtentrada"), "31/2/2027");
        return QDialog::Accepted;
      },
      [&](QDialog& d) {
        campo(d, "edtdtentrada")->setText("2/3/2027");
        return QDialog::Accepted;
      },
      [&](QDialog& d) {
        clienteNaVolta = campo(d, "edtcdcliente")->text().toStdString();
        // A type added meanwhile is listed as the list is entered; the type chosen stays.
        auto* tipo = d.findChild<QComboBox*>("cbxcdtpordserv");
        // Type 1 is chosen before the new type is added, so the refresh on focus has a choice to
        // preserve. The new entry's position must be above 0: -1 would mean it is not listed.
        tipo->setCurrentIndex(tipo->findData(QVariant::fromValue<qlonglong>(1)));
        exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv) values (1, 9, 'ZELADORIA')");
        QFocusEvent entrar(QEvent::FocusIn);
        QApplication::sendEvent(tipo, &entrar);
        tipoNaVolta = tipo->currentData().toLongLong();
        tipoNovo = tipo->findText("ZELADORIA") > 0;
        return QDialog::Accepted;
      },
      [&](QDialog&) { return QDialog::Rejected; },
  };
  ui::view::setExecucaoDialogo(&passos);
  // The replies are queued in the order the messages will come: two to dismiss the refusals, then
  // No and Yes to the same question. They must all be there before the node is chosen.
  person.answer(orvane::core::ButtonOk);  // the code refused
  person.answer(orvane::core::ButtonOk);  // the date refused
  person.answer(orvane::core::ButtonNo);
  person.answer(orvane::core::ButtonYes);

  TfrmWorkBox wb;
  wb.show();
  wb.findChild<QAction*>("actatualizar")->trigger();
  QTreeWidgetItem* no = wb.arvore().topLevelItem(0)->child(0)->child(0);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->text(0).toStdString(), "ABERTA (2) ");
  // The entire exchange of dialogs and messages happens inside this call, so the variables filled
  // by the steps can be read straight after it.
  wb.arvore().setCurrentItem(no);
  EXPECT_EQ(etapa, "ABERTA");
  std::vector<std::string> textos;
  for (const auto& m : person.messages()) textos.push_back(m.text);
  EXPECT_EQ(textos, (std::vector<std::string>{"Código 123456789012345678901 inexistente na tabela Cliente",
                                              "31/2/2027 não é uma data válida em Data Entrada.",
                                              "Filtro retorna 1. Deseja prosseguir?",
                                              "Filtro retorna 1. Deseja prosseguir?"}));
  EXPECT_EQ(clienteNaVolta, "8");
  EXPECT_EQ(tipoNaVolta, 1);
  EXPECT_TRUE(tipoNovo);
  ASSERT_TRUE(wb.lista().active());
  ASSERT_EQ(wb.lista().recordCount(), 1);
  EXPECT_EQ(wb.lista().field("nuordserv").asInt64(), 21);

  // Chosen again and cancelled: the whole stage.
  wb.arvore().setCurrentItem(wb.arvore().topLevelItem(0));
  // The selection was moved to the top item first, because choosing the node that is already
  // current changes nothing and would not bring up the filter again.
  wb.arvore().setCurrentItem(no);
  EXPECT_EQ(passos.vez, 4u);
  EXPECT_EQ(wb.lista().recordCount(), 2);
  ui::view::setExecucaoDialogo(&fechar);
}

// An order row dropped on another stage's node moves there and the node shown
// counts what is left; dropped on its own stage or a node without one, nothing
// moves. A double click on the order or customer cell opens its form, on any
// other cell nothing; the customer columns show only when the company wants.
TEST_F(TelasOrdserv, AnOrderDroppedOnAStageMovesAndItsCellsOpenTheirForms) {
  exec("update empresa set boworkboxordserv='S' where cdempresa=1");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxordserv) values (1, 1, "
       "'ANA', 1, 'S')");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 2, 2, 1)");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdstordserv, cdcliente, "
       "dtentrada) values (1, 502, 22, 1, 2, 2, 7, '2027-03-02')");
  // Each order gets an open passage in the stage it stands in, 500 in stage 1 and 502 in stage 2,
  // so that both stages appear in the tree with one order.
  for (auto [i, o, e] : {std::tuple{1, 500, 1}, {2, 502, 2}})
    exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, :i, :o, :e, "
         "1, '2027-03-01')",
         {{"i", i}, {"o", o}, {"e", e}});
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  std::vector<std::pair<const char*, orvane::app::ActionCatalogue::Opener>> guardados;
  for (const char* t : {"ordserv", "cliente"}) {
    const auto* antigo = orvane::app::ActionCatalogue::instance().opener(t);
    guardados.emplace_back(t, antigo ? *antigo : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  auto* wb = new TfrmWorkBox(&janela);
  janela.resize(1100, 700);
  janela.show();
  wb->show();
  const auto comCliente = [&] {
    for (const auto& c : wb->findChild<orvane::platform::widgets::DataGrid*>("grdlista")->columns())
      if (c.caption == "Cliente") return true;
    return false;
  };
  // Looks the column up by its title and emits a double click on the first row there, so the test
  // does not depend on the order of columns. A title that is not in the header is reported as a
  // failure; otherwise a missing column would look like a cell that opens nothing.
  const auto clicar = [&](const char* titulo) {
    auto* g = wb->findChild<orvane::platform::widgets::DataGrid*>("grdlista");
    QAbstractItemModel* m = g->view()->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo)) {
        emit g->view()->doubleClicked(m->index(0, c));
        return;
      }
    ADD_FAILURE() << titulo;
  };
  // Plays a drag from the list to a tree node. The data carries the format's name with empty
  // content, and the middle of the node's rectangle decides where it lands. The enter event goes
  // first, as in a real drag, and both go to the viewport, which is what receives them in a
  // scrolling view.
  const auto soltar = [&](QTreeWidgetItem* alvo) {
    orvane::platform::widgets::RowsMimeData dados;
    dados.setData(orvane::platform::widgets::RowsMimeData::kMimeType, QByteArray());
    QWidget* v = wb->arvore().viewport();
    const QPointF ponto = wb->arvore().visualItemRect(alvo).center();
    QDragEnterEvent entra(ponto.toPoint(), Qt::MoveAction, &dados, Qt::LeftButton, {});
    QApplication::sendEvent(v, &entra);
    QDropEvent solta(ponto, Qt::MoveAction, &dados, Qt::LeftButton, {});
    QApplication::sendEvent(v, &solta);
  };

  wb->findChild<QAction*>("actatualizar")->trigger();
  QTreeWidgetItem* geral = wb->arvore().topLevelItem(0)->child(0);
  ASSERT_EQ(geral->childCount(), 2);
  QTreeWidgetItem *aberta = geral->child(0), *entregue = geral->child(1);
  EXPECT_EQ(entregue->text(0).toStdString(), "ENTREGUE (1) ");
  wb->arvore().setCurrentItem(aberta);
  ASSERT_EQ(wb->lista().recordCount(), 1);
  EXPECT_FALSE(comCliente());
  clicar("Ord Serviço");
  clicar("Dt Entrada");
  // One entry after two clicks: the order's cell opened order 500 and the date's cell opened
  // nothing.
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"ordserv", 500}}));

  // The order's own stage and the group above the stages are tried first, while the order is still
  // in stage 1, so the unchanged stage really comes from these two drops.
  soltar(aberta);
  soltar(geral);
  EXPECT_EQ(getInt("select cdetapa from ordserv where cdempresa=1 and cdordserv=500"), 1);
  soltar(entregue);
  EXPECT_EQ(getInt("select cdetapa from ordserv where cdempresa=1 and cdordserv=500"), 2);
  // A move has to open a passage in the new stage as well as change the order's column, and there
  // must be exactly one that has no end.
  EXPECT_EQ(getInt("select count(*) from itetapa where cdempresa=1 and cdordserv=500 and dtfinal is null and cdetapa=2"), 1);
  EXPECT_EQ(wb->lista().recordCount(), 0);
  EXPECT_EQ(aberta->text(0).toStdString(), "ABERTA (0) ");

  // The stage node's print reads the stage left empty.
  person.clear();
  wb->findChild<QAction*>("actimprimirordserv")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Não existem Registros para este Relatório.");

  exec("update empresa set boexibircliente='S' where cdempresa=1");
  wb->findChild<QAction*>("actatualizar")->trigger();
  // The nodes are taken from the tree again after the refresh instead of using the earlier
  // pointers. Stage 1 has been emptied, so the first stage node is now "ENTREGUE", holding orders
  // 500 and 502. Both belong to customer 7, so it does not matter which of them is in the first
  // row.
  wb->arvore().setCurrentItem(wb->arvore().topLevelItem(0)->child(0)->child(0));
  ASSERT_EQ(wb->lista().recordCount(), 2);
  EXPECT_TRUE(comCliente());
  abertos.clear();
  clicar("Cod Cliente");
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"cliente", 7}}));

  // "Etapa...": the order goes to the stage chosen with its justification; the
  // node counts what its stage still holds and the list is closed.
  QTreeWidgetItem* no = wb->arvore().topLevelItem(0)->child(0)->child(0);
  ASSERT_EQ(no->text(0).toStdString(), "ENTREGUE (2) ");
  // Acts for the person in the stage dialog: it picks "ABERTA", writes a justification and presses
  // the button, so the dialog's own checks run before it closes. Any other dialog is rejected.
  struct Escolha : ui::view::ExecucaoDialogo {
    int executar(QDialog& d) override {
      auto* m = dynamic_cast<ui::view::Tfrmmudaretapa*>(&d);
      if (!m) return int{QDialog::Rejected};
      m->cbx()->setCurrentIndex(m->cbx()->findText("ABERTA"));
      m->memdsjutificativa()->setPlainText("VOLTOU PARA O ORCAMENTO");
      m->btnok()->click();
      return d.result();
    }
  } escolha;
  ui::view::setExecucaoDialogo(&escolha);
  wb->findChild<QAction*>("actetapa")->trigger();
  ui::view::setExecucaoDialogo(&fechar);
  // One of the two orders must have gone back to stage 1. The query counts and does not name the
  // order, since the current row decides which one moves.
  EXPECT_EQ(getInt("select count(*) from ordserv where cdempresa=1 and cdetapa=1"), 1)
      << (person.messages().empty() ? std::string() : person.messages().back().text);
  EXPECT_EQ(no->text(0).toStdString(), "ENTREGUE (1) ");
  EXPECT_FALSE(wb->lista().active());
  // The list's navigator: position, filter and export.
  for (const char* n : {"navlistaposicao", "navlistafiltrar", "navlistaexportar"})
    EXPECT_NE(wb->findChild<QObject*>(n), nullptr) << n;
  for (auto& [t, o] : guardados) orvane::app::registerOpener(t, o);
}


// "Imprimir": the opening print waits for the entry check-list, then prints
// report 315 of the order; the A5 opening asks for none. "Arquivo(s)" heads
// "Opções".
TEST_F(TelasOrdserv, ThePrintsWaitForTheirCheckListAndAskForTheOrdersReport) {
  LeitorOrdserv leitor;
  int listas = 0;
  TModelOrdserv::dialogoCheckListHook() = [&](const std::string&, std::int32_t, bool) { ++listas; };
  exec("update tpordserv set boreportabertura='S' where cdempresa=1");
  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(500));
  // Clears the messages, triggers one action and returns the last thing said, so an empty result
  // means that the print raised no complaint.
  const auto imprimir = [&](const char* acao) {
    person.clear();
    form.findChild<QAction*>(acao)->trigger();
    return person.messages().empty() ? std::string() : person.messages().back().text;
  };
  EXPECT_EQ(imprimir("actabertura"), "");
  // With the list unanswered it is shown once and nothing is printed. After the answer is stored
  // the count rises to 2 and the print goes ahead, so the list is shown before its answers are
  // judged.
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(leitor.vezes, 0);
  exec("update ordserventrada set cdtprespostachecklist=1 where cdempresa=1 and cdordserv=500");
  EXPECT_EQ(imprimir("actabertura"), "");
  EXPECT_EQ(listas, 2) << "shown again, then found answered";
  EXPECT_NE(leitor.texto.find("Abertura da Ordem de Serviço"), std::string::npos) << leitor.texto;
  EXPECT_EQ(imprimir("actaberturaa5"), "");
  EXPECT_EQ(listas, 2);
  // Two prints in all: the opening after the answer was stored, and the A5 one, which left the
  // count of check-lists at 2.
  EXPECT_EQ(leitor.vezes, 2);
  QMenu* opcoes = nullptr;
  for (QMenu* m : form.findChildren<QMenu*>())
    if (m->title() == QString::fromUtf8("Opções") || (m->menuAction() && m->menuAction()->text() == QString::fromUtf8("Opções")))
      opcoes = m;
  ASSERT_NE(opcoes, nullptr);
  EXPECT_EQ(opcoes->actions().first()->text().toStdString(), "Arquivo(s)");
}


// "OS Anterior" lists the other orders of the equipment's serial, whatever
// their equipment, and nothing for an equipment without one; "Consulta" with
// "Nota Fiscal" down lists each invoice made from the order's items once, its
// items below it.
TEST_F(TelasOrdserv, TheConsultationsListEarlierOrdersOfTheSerialAndTheOrdersInvoices) {
  exec("update tpordserv set boosanterior='S' where cdempresa=1");
  // Equipment 1 and 2 share a serial, while 3 and 4 both have an empty one. The second pair
  // matters as much as the first: comparing serials without leaving out the empty ones would make
  // 3 and 4 look like the same equipment.
  for (auto [q, serie] : {std::pair{1, "SN-1"}, {2, "SN-1"}, {3, ""}, {4, ""}})
    exec("insert into equipamento (cdempresa, cdequipamento, nuserie) values (1, :q, :s)", {{"q", q}, {"s", serie}});
  exec("update ordserv set cdequipamento=1 where cdordserv=500");
  // Order 501 has other equipment than order 500 but the same serial, so it is the one expected in
  // the list, under its number 30.
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, cdequipamento) values "
       "(1, 501, 30, 1, 1, 7, 2)");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, cdequipamento) values "
       "(1, 502, 40, 1, 1, 7, 3)");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, cdequipamento) values "
       "(1, 503, 50, 1, 1, 7, 4)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 10, 'ROLAMENTO', 'S')");
  for (int i : {1, 2})
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vltotal) values (1, :i, 500, 10, "
         "1, 5)",
         {{"i", 5000 + i}});
  exec("insert into saida (cdempresa, cdsaida, nusaida, vltotal) values (1, 40, 1234, 10)");
  // Both lines belong to invoice 40, and each comes from a different item of order 500. A plain
  // join from the items to the invoices would therefore give the invoice twice, while the list
  // must show it once.
  for (int i : {1, 2})
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "cditordserv, cdordserv) values (1, :i, 40, 10, '10', 1, 5, 5, :o, 500)",
         {{"i", 400 + i}, {"o", 5000 + i}});

  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(500));
  QTabWidget* p = form.paginas();
  const auto pagina = [&](const char* t) {
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == QString::fromUtf8(t)) return i;
    return -1;
  };
  ASSERT_GE(pagina("OS Anterior"), 0);
  p->setCurrentIndex(pagina("OS Anterior"));
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grdosanterior");
  // The reference is kept while the form moves to another order, so the later check looks at the
  // same dataset after it has been refreshed for order 502.
  db::Dataset& anteriores = *grade->dataset();
  ASSERT_TRUE(anteriores.active());
  ASSERT_EQ(anteriores.recordCount(), 1);
  EXPECT_EQ(anteriores.field("nuordserv").asInt64(), 30);
  ASSERT_TRUE(form.Abrir(502));
  // Either outcome counts as listing nothing: a closed dataset or an open one without rows. What
  // must not appear is order 503, whose serial is just as empty.
  EXPECT_FALSE(anteriores.active() && !anteriores.isEmpty()) << "an empty serial lists nothing";

  ASSERT_TRUE(form.Abrir(500));
  auto* notas = form.findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  EXPECT_FALSE(notas->dataset()->active()) << "read only with the toggle down";
  form.findChild<QPushButton*>("btnnotafiscal")->click();
  ASSERT_TRUE(notas->dataset()->active());
  ASSERT_EQ(notas->dataset()->recordCount(), 1);
  EXPECT_EQ(notas->dataset()->field("nusaida").asInt64(), 1234);
}


// The work queue's priority cell: black regular, red bold and struck out,
// any other colour bold in that colour.
TEST(PrioridadeWorkbox, TheColourSetsTheCellsStyle) {
  struct Caso {
    unsigned cor;
    bool negrito, riscado;
  };
  // Red is 0x0000FF, with the red part in the lowest byte. The green 0x008000 represents the other
  // colours: it must be bold like red but without the line through it.
  for (const Caso& c : {Caso{0, false, false}, Caso{0x0000FF, true, true}, Caso{0x008000, true, false}}) {
    SCOPED_TRACE(c.cor);
    const orvane::platform::widgets::RowStyle s = EstiloPrioridade(c.cor);
    EXPECT_EQ(s.bold, c.negrito);
    EXPECT_EQ(s.strikeOut, c.riscado);
    // For 0 the style carries no colour at all, instead of an explicit black, so the optional must
    // be empty. The value is read only after checking that there is one.
    EXPECT_EQ(s.color.has_value(), c.cor != 0);
    if (s.color) {
      EXPECT_EQ(*s.color, c.cor);
    }
  }
}

}  // namespace

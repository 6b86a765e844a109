// The title report screens offscreen, opened from the main window's
// registry: the filters a node shows, the refused dates, "Gerar" reaching the
// print form, and a bulk function run from the tree.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "session/view/formularios.h"
#include "finance/titles/payables/view/consulta_autpagto.h"
#include "finance/titles/receivables/view/consulta_duplicata.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/record/view/lista_codigos.h"

namespace {

namespace fv = orvane::finance::view;

// Each test gets its own `Tdtmmain`, opened on the settings of the fixture's database `file` and
// published through `setDtmmain`. The screens come out of the form registry by action name, so a
// test also covers the registration and not just the form class.
class TelaConsultaDuplicata : public orvane::uitest::SessionFixture {
 protected:
  // The order matters: the base class has to run first because `script` and `file` come from it,
  // and the company flags are written before any screen exists to read them. With
  // `borepresentante` at 'N' the receivables tree is expected to lack the representative report.
  void SetUp() override {
    SessionFixture::SetUp();
    script("UPDATE empresa SET borepresentante='N', bofaturamento='N', bormatividade='N' WHERE cdempresa=1;");
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
    // The registry outlives a single test, so it is emptied before the title forms are registered
    // again; each test then starts from the same set of entries.
    orvane::app::view::clearFormRegistrations();
    fv::registerTitleForms();
  }
  // Undoes `SetUp` backwards. The shared pointer is cleared before the object is destroyed, so
  // nothing can reach a dead `Tdtmmain`, and the base class goes last.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    SessionFixture::TearDown();
  }
  // Text of the latest message shown to the user, or an empty string when there was none, which
  // spares the tests a `back()` on an empty list. Messages from earlier steps remain readable
  // here, so a check means most when the step before it left a different text.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Owned here while `setDtmmain` holds the bare pointer, so it has to stay alive until `TearDown`
  // has cleared that pointer.
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

// One screen is carried through several nodes, and what was typed for one node is still in the
// fields at the next. The steps therefore depend on their order: the issue date set for 433 is the
// one that reappears in the condition of 212 at the end.
TEST_F(TelaConsultaDuplicata, FiltrosDatasObrigatoriasEGerar) {
  const auto* r = orvane::app::view::moduleForm("actconsultaduplicata");
  ASSERT_NE(r, nullptr);
  // `criar` returns a general pointer; the cast gives null if the registry built some other form,
  // which the next assertion reports.
  std::unique_ptr<fv::TfrmConsultaDuplicata> f(dynamic_cast<fv::TfrmConsultaDuplicata*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  // The `unique_ptr` owns the form. If closing it also deleted it, the form would be destroyed
  // twice.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  // The search descends through all levels and compares the whole caption, so a node with a longer
  // or shorter text would not count as found.
  EXPECT_TRUE(f->trv()->findItems(QStringLiteral("531 - Posição das Receitas Representante"), Qt::MatchRecursive)
                  .isEmpty())
      << "a company without representatives";
  // No node has been chosen yet, so there is nothing to generate; the same action is enabled once
  // 212 is picked below.
  EXPECT_FALSE(f->actGerar()->isEnabled());

  // `escolher` takes the captions from the top level down to the node, and the panel shows that
  // same path behind the title of the screen.
  ASSERT_TRUE(f->escolher({"Relatório", "212 - Aberta"}));
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Contas a Receber \\ Relatório \\ 212 - Aberta"));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  // Comparing vectors checks the order of the tabs as well as their presence.
  EXPECT_EQ(f->abasVisiveis(),
            (std::vector<std::string>{"cliente", "tpcobranca", "stcliente", "plconta", "tpcliente", "empresa"}));
  EXPECT_TRUE(f->cbxclassificar()->isVisible());
  EXPECT_FALSE(f->data("edtinicial")->isVisible());

  // "Mensal" refuses an empty "Final"; "Diário" does not.
  ASSERT_TRUE(f->escolher({"Relatório", "529 - Mensal"}));
  EXPECT_TRUE(f->cbxtpdata()->isVisible());
  EXPECT_FALSE(f->cbxclassificar()->isVisible());
  // Only the start is filled in. The same pair of fields then gives two outcomes: 529 refuses the
  // open end, while 521 closes the range on the start date.
  f->data("edtinicial")->setDate(QDate(2026, 3, 1));
  // Runs the query anew at each call, so the count can be compared before and after a step.
  auto usos = [] { return orvane::persistence::TGetSQL::getInt("select count(*) from zvaction"); };
  const std::int64_t antes = usos();
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "data é um campo obrigatório.");
  // No report has been accepted on this form so far, so the last request is still empty; after the
  // first accepted one this check would no longer tell a refusal apart.
  EXPECT_FALSE(f->ultimoPedido());
  EXPECT_EQ(usos(), antes) << "a refused report is not logged as used";
  ASSERT_TRUE(f->escolher({"Relatório", "521 - Diário"}));
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(usos(), antes + 1);
  EXPECT_TRUE(f->ultimoPedido()->parametro);
  // Dates are written month first: 1 March 2026 becomes '03/01/2026', and it stands at both ends
  // because "edtfinal" was left empty.
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where duplicata.dtemissao between '03/01/2026' and '03/01/2026' and duplicata.cdempresa=1");

  // The print form receives the number and reads the stored definition.
  ASSERT_TRUE(f->escolher({"Relatório", "433 - Sintético"}));
  // "edtdtemissaoi" is a different field from the "edtinicial" used above. Its partner
  // "edtdtemissaof" stays empty, so 5 January 2025 again serves as both ends of the range.
  f->data("edtdtemissaoi")->setDate(QDate(2025, 1, 5));
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 433);
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where duplicata.dtemissao between '01/05/2025' and '01/05/2025' and duplicata.cdempresa=1 order by "
            "duplicata.nuduplicata");
  // The shipped definition runs the condition: no title of that day.
  EXPECT_EQ(ultima().rfind("Não existem Registros para este Relatório.", 0), 0u) << ultima();

  // A settlement range typed for a node that shows it does not reach one that
  // does not; the issue range both show goes on.
  ASSERT_TRUE(f->escolher({"Relatório", "102 - Analítico Produto"}));
  // These values stay in their fields when the next node hides them, so the condition must be
  // built from what the chosen node shows, not from whatever is filled in.
  f->data("edtdtbaixai")->setDate(QDate(2025, 2, 1));
  f->data("edtdtbaixaf")->setDate(QDate(2025, 2, 28));
  ASSERT_TRUE(f->escolher({"Relatório", "212 - Aberta"}));
  EXPECT_FALSE(f->data("edtdtbaixai")->isVisible());
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  // The balance test `vlsaldo>0` belongs to node 212: the otherwise identical condition of 433
  // above does not have it.
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where duplicata.dtemissao between '01/05/2025' and '01/05/2025' and duplicata.cdempresa=1 and "
            "duplicata.vlsaldo>0 order by duplicata.nuduplicata");
}

// As a person walks it: the node clicked in the tree, a customer typed into
// its tab and added with Enter, the issue range picked, "Gerar" pressed on
// the tool bar; the customer and its branches and the range reach the report.
TEST_F(TelaConsultaDuplicata, AnOpenReportChosenTypedAndGeneratedThroughTheWidgets) {
  // The `clientefilial` row ties 41 to customer 40. Only 40 is typed later, so a 41 in the
  // condition can have come from this row alone.
  script(R"(
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 40, 'ACME');
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 41, 'ACME FILIAL');
    INSERT INTO clientefilial (cdempresa, cdclientefilial, cdcliente) VALUES (1, 41, 40);
  )");
  std::unique_ptr<fv::TfrmConsultaDuplicata> f(dynamic_cast<fv::TfrmConsultaDuplicata*>(
      orvane::app::view::moduleForm("actconsultaduplicata")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->resize(1366, 768);
  f->show();
  QTreeWidget* trv = f->trv();
  const auto nos = trv->findItems(QStringLiteral("212 - Aberta"), Qt::MatchRecursive);
  // Guards the `nos[0]` below and makes sure the caption points to a single node.
  ASSERT_EQ(nos.size(), 1);
  // `visualItemRect` answers in viewport coordinates for the current scroll position. The item is
  // therefore scrolled into view first, and the click goes to the viewport rather than to the tree
  // itself.
  trv->scrollToItem(nos[0]);
  QTest::mouseClick(trv->viewport(), Qt::LeftButton, {}, trv->visualItemRect(nos[0]).center());
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Contas a Receber \\ Relatório \\ 212 - Aberta"));
  QLineEdit* cd = f->aba("cliente")->edtcd();
  orvane::uitest::mostrarPaginaDe(cd);
  QTest::keyClicks(cd, QStringLiteral("40"));
  // Enter is what moves the typed code into the list that `codigos` reads; text merely left in the
  // field is not yet a criterion.
  QTest::keyClick(cd, Qt::Key_Return);
  EXPECT_EQ(f->codigos("cliente"), (std::vector<std::string>{"40"}));
  f->data("edtdtemissaoi")->setDate(QDate(2025, 1, 1));
  f->data("edtdtemissaof")->setDate(QDate(2025, 1, 31));
  orvane::uitest::fotografar(*f, "consulta-contas-a-receber");
  QWidget* gerar = nullptr;
  // `widgetForAction` returns null for a tool bar that does not carry the action, so every bar is
  // asked. Clicking the button found, instead of calling `actGerarExecute`, also checks that the
  // action is wired to it.
  for (QToolBar* tb : f->findChildren<QToolBar*>())
    if (QWidget* w = tb->widgetForAction(f->actGerar())) gerar = w;
  ASSERT_NE(gerar, nullptr) << "\"Gerar\" is on the tool bar";
  QTest::mouseClick(gerar, Qt::LeftButton);
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 212);
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where duplicata.dtemissao between '01/01/2025' and '01/31/2025' and duplicata.cdcliente in (40,41) and "
            "duplicata.cdempresa=1 and duplicata.vlsaldo>0 order by duplicata.nuduplicata");
}

// A node under "Função" goes through the same `actGerarExecute` as a report, but changes rows:
// here '40917-3' must end up as '40917'.
TEST_F(TelaConsultaDuplicata, RemoverDigitoPeloArvore) {
  // The issue, due and extended dates all fall in March 2026, so the title lies inside the range
  // typed below whichever of them the function filters by.
  script(R"(
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtemissao, dtvencimento,
      dtprorrogacao, vlduplicata, vlsaldo, nunossonumero)
      VALUES (1, 1, '1/1', 1, '2026-03-02', '2026-03-10', '2026-03-10', 10, 10, '40917-3');
  )");
  std::unique_ptr<fv::TfrmConsultaDuplicata> f(dynamic_cast<fv::TfrmConsultaDuplicata*>(
      orvane::app::view::moduleForm("actconsultaduplicata")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Função", "Remover dígito de nosso número"}));
  EXPECT_TRUE(f->data("edtfinal")->isVisible());
  f->data("edtinicial")->setDate(QDate(2026, 3, 1));
  f->data("edtfinal")->setDate(QDate(2026, 3, 31));
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Sistema atualizado!");
  // Trailing blanks are cut before comparing, so padding in the returned column does not decide
  // the result.
  EXPECT_EQ(orvane::core::trimRight(orvane::persistence::TGetSQL::getStr(
                "select nunossonumero from duplicata where cdduplicata=1")),
            "40917");
}

// F8 steps the customer field through modes 0, 1, 2 and back to 0. In mode 1 Enter looks the
// customer up by CNPJ and returns the field to mode 0.
TEST_F(TelaConsultaDuplicata, ClientePorCnpjComF8) {
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, nucnpj) VALUES (1, 40, 'ACME', '12.345.678/0001-90');");
  std::unique_ptr<fv::TfrmConsultaDuplicata> f(dynamic_cast<fv::TfrmConsultaDuplicata*>(
      orvane::app::view::moduleForm("actconsultaduplicata")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "433 - Sintético"}));
  QLineEdit* cd = f->aba("cliente")->edtcd();
  QTest::keyClick(cd, Qt::Key_F8);
  EXPECT_EQ(f->modoCliente(), 1);
  // Enters the same customer twice. The first pass uses the F8 pressed above; the second needs its
  // own, because the first Enter has already put the mode back to 0.
  for (int vez = 0; vez < 2; ++vez) {
    if (vez == 1) QTest::keyClick(cd, Qt::Key_F8);
    // Typed as bare digits although the row stores '12.345.678/0001-90', so the lookup has to
    // bridge the punctuation. The list then receives the code 40, not the number.
    cd->setText(QStringLiteral("12345678000190"));
    QTest::keyClick(cd, Qt::Key_Return);
    EXPECT_EQ(f->modoCliente(), 0) << "back to the code";
  }
  EXPECT_EQ(f->codigos("cliente"), (std::vector<std::string>{"40"})) << "the customer once";
  // The focus events are sent by hand, so the colour check does not depend on the offscreen window
  // being active. `sendEvent` delivers at once and does not take ownership, which is why they can
  // live on the stack.
  QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
  QCoreApplication::sendEvent(cd, &entra);
  EXPECT_EQ(cd->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x93)) << "a focused field is light yellow";
  QCoreApplication::sendEvent(cd, &sai);
  EXPECT_EQ(cd->palette().color(QPalette::Base), QColor(Qt::white));
  // Two presses without an Enter between them go from 0 past 1 to 2; the third closes the cycle.
  QTest::keyClick(cd, Qt::Key_F8);
  QTest::keyClick(cd, Qt::Key_F8);
  EXPECT_EQ(f->modoCliente(), 2);
  QTest::keyClick(cd, Qt::Key_F8);
  EXPECT_EQ(f->modoCliente(), 0);
}

TEST_F(TelaConsultaDuplicata, ContasAPagarMantemAbasEGera) {
  // With `boplconta` at 'N' and `bocntcusto` at 'S', the tab lists below contain "cntcusto" and no
  // "plconta".
  script("UPDATE empresa SET boplconta='N', bocntcusto='S' WHERE cdempresa=1;");
  const auto* r = orvane::app::view::moduleForm("actconsultaautpagto");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaAutpagto> f(dynamic_cast<fv::TfrmConsultaAutpagto*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "429 - Gráfico Por Fornecedor"}));
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"fornecedor", "stautpagto", "cntcusto", "empresa"}));
  EXPECT_TRUE(f->edthistorico()->isVisible());
  // Node 182 keeps the tabs of the node chosen before it, so this expectation holds because 429
  // came first. The history field does not follow that rule and is hidden.
  ASSERT_TRUE(f->escolher({"Relatório", "182 - Curva ABC Valor por Fornecedor"}));
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"fornecedor", "stautpagto", "cntcusto", "empresa"}))
      << "the tabs the previous node left";
  EXPECT_FALSE(f->edthistorico()->isVisible());

  // A history typed for a node that shows it narrows that node's report, and
  // not the report of a node that does not show it.
  ASSERT_TRUE(f->escolher({"Relatório", "353 - Diário Emissão"}));
  // The text survives the detour through 561, which hides the field and leaves it out of its
  // condition. Back on 353 it takes effect again without retyping, with the apostrophe doubled for
  // SQL.
  f->edthistorico()->setText(QStringLiteral("D'ÁVILA"));
  ASSERT_TRUE(f->escolher({"Relatório", "561 - Sintético (Contas Prorrogadas)"}));
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->sqlwhere, "where autpagto.cdempresa=1 and dtvencimento<>dtprorrogacao");
  // `rfind` with position 0 can match only at the start of the text, so this reads as "begins
  // with" and ignores whatever follows the sentence.
  EXPECT_EQ(ultima().rfind("Não existem Registros para este Relatório.", 0), 0u) << ultima();
  ASSERT_TRUE(f->escolher({"Relatório", "353 - Diário Emissão"}));
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->sqlwhere.rfind("where autpagto.dshistorico starting with 'D''ÁVILA' and ", 0), 0u)
      << f->ultimoPedido()->sqlwhere;

  ASSERT_TRUE(f->escolher({"Relatório", "558 - Posição das Despesas"}));
  f->actGerarExecute();
  // This screen words its refusal with a capital "D", unlike the receivables screen, and the
  // comparison is case sensitive.
  EXPECT_EQ(ultima(), "Data é um campo obrigatório.");
}

// The payables screen walked by hand: "342 - Sintético" clicked, supplier 15
// typed with Enter, "Seleção inversa" clicked, "Jurídica" chosen, a history
// with an apostrophe typed, "Gerar" on the tool bar.
TEST_F(TelaConsultaDuplicata, ThePayablesScreenTypedWithAnInvertedSupplierAndAPerson) {
  script(R"(
    UPDATE empresa SET boplconta='S', bocntcusto='S' WHERE cdempresa=1;
    INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) VALUES (1, 15, 'ACO FORTE', 'J');
  )");
  std::unique_ptr<fv::TfrmConsultaAutpagto> f(dynamic_cast<fv::TfrmConsultaAutpagto*>(
      orvane::app::view::moduleForm("actconsultaautpagto")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->resize(1366, 768);
  f->show();
  QTreeWidget* trv = f->trv();
  const auto nos = trv->findItems(QStringLiteral("342 - Sintético"), Qt::MatchRecursive);
  ASSERT_EQ(nos.size(), 1);
  trv->scrollToItem(nos[0]);
  QTest::mouseClick(trv->viewport(), Qt::LeftButton, {}, trv->visualItemRect(nos[0]).center());
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Contas a Pagar \\ Relatório \\ 342 - Sintético"));
  QLineEdit* cd = f->aba("fornecedor")->edtcd();
  orvane::uitest::mostrarPaginaDe(cd);
  QTest::keyClicks(cd, QStringLiteral("15"));
  QTest::keyClick(cd, Qt::Key_Return);
  // Looked up by object name. `findChild` gives null when there is no such child, so both pointers
  // are asserted before use.
  auto* inversa = f->findChild<QCheckBox*>(QStringLiteral("ckbinversa"));
  auto* pessoa = f->findChild<QComboBox*>(QStringLiteral("cbxpessoa"));
  ASSERT_TRUE(inversa && pessoa);
  EXPECT_TRUE(inversa->isVisible() && pessoa->isVisible());
  // Clicks near the left edge at half height, where the box itself is drawn; the centre of a
  // stretched check box can lie beyond its text and miss.
  QTest::mouseClick(inversa, Qt::LeftButton, {}, QPoint(6, inversa->height() / 2));
  pessoa->setCurrentIndex(pessoa->findText(QStringLiteral("Jurídica")));
  QTest::keyClicks(f->edthistorico(), QStringLiteral("D'ÁVILA"));
  orvane::uitest::fotografar(*f, "consulta-contas-a-pagar");
  QWidget* gerar = nullptr;
  for (QToolBar* tb : f->findChildren<QToolBar*>())
    if (QWidget* w = tb->widgetForAction(f->actGerar())) gerar = w;
  ASSERT_NE(gerar, nullptr);
  QTest::mouseClick(gerar, Qt::LeftButton);
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 342);
  // The inverted selection turns the supplier list into `not ... in ( 15)`. Choosing "Jurídica"
  // adds the person type 'J' together with a CNPJ pattern that is a bare '%', since no number was
  // typed.
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where autpagto.dshistorico starting with 'D''ÁVILA' and not autpagto.cdfornecedor in ( 15) and "
            "autpagto.cdempresa=1 and fornecedor.tppessoa='J' and fornecedor.nucnpj like '%' order by "
            "autpagto.cdautpagto");
}

// "Plano Contas" takes accounts by their level number; "Gerar" hands the print
// form their codes, each with its sub-accounts.
TEST_F(TelaConsultaDuplicata, PlanoDeContasPeloNivelChegaComoCodigos) {
  // Account 8 hangs below 7 through `cdplcontapai`, and its level 1.01.001 also extends 1.01.
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta) VALUES (1, 7, '1.01', 'RECEITAS');
    INSERT INTO plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) VALUES (1, 8, 7, '1.01.001', 'VENDAS');
  )");
  std::unique_ptr<fv::TfrmConsultaDuplicata> f(dynamic_cast<fv::TfrmConsultaDuplicata*>(
      orvane::app::view::moduleForm("actconsultaduplicata")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "433 - Sintético"}));
  orvane::ui::view::CriterioLista* contas = f->aba("plconta");
  ASSERT_NE(contas, nullptr);
  contas->edtcd()->setText(QStringLiteral("1.01"));
  QTest::keyClick(contas->edtcd(), Qt::Key_Return);
  // The list keeps the level number as typed; the translation to codes 7 and 8 shows up only in
  // the condition.
  EXPECT_EQ(contas->codigos(), "1.01");
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido()) << ultima();
  const std::string w = f->ultimoPedido()->sqlwhere;
  // The search for 8 starts where the account list was found, so an 8 earlier in the condition
  // cannot satisfy it. Splitting the check in two also leaves the spacing between the codes open.
  const std::size_t contasEm = w.find("duplicata.cdplconta in ( 7,");
  ASSERT_NE(contasEm, std::string::npos) << w;
  EXPECT_NE(w.find(" 8)", contasEm), std::string::npos) << "with its sub-account: " << w;
}

// The payables screen takes cost centres and accounts by their level number
// too; "Gerar" hands the print form their codes, each with the ones below it.
TEST_F(TelaConsultaDuplicata, ContasAPagarCentroEPlanoPeloNivelChegamComoCodigos) {
  // Unlike the accounts, the cost centres are inserted without a parent code: 22 can be recognised
  // as lying below 21 only by its level, 2.01.001 under 2.01.
  script(R"(
    UPDATE empresa SET boplconta='S', bocntcusto='S' WHERE cdempresa=1;
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta) VALUES (1, 7, '1.01', 'DESPESAS');
    INSERT INTO plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) VALUES (1, 8, 7, '1.01.001', 'ALUGUEL');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) VALUES (1, 21, '2.01', 'ADM');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) VALUES (1, 22, '2.01.001', 'RH');
  )");
  std::unique_ptr<fv::TfrmConsultaAutpagto> f(dynamic_cast<fv::TfrmConsultaAutpagto*>(
      orvane::app::view::moduleForm("actconsultaautpagto")->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->resize(1366, 768);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "342 - Sintético"}));
  for (const auto& [aba, nivel] : {std::pair<const char*, const char*>{"plconta", "1.01"}, {"cntcusto", "2.01"}}) {
    orvane::ui::view::CriterioLista* l = f->aba(aba);
    ASSERT_NE(l, nullptr) << aba;
    l->edtcd()->setText(QString::fromUtf8(nivel));
    QTest::keyClick(l->edtcd(), Qt::Key_Return);
    EXPECT_EQ(l->codigos(), nivel) << aba;
  }
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido()) << ultima();
  const std::string w = f->ultimoPedido()->sqlwhere;
  // Each pair holds the opening of a list with the parent's code and the ending expected after it,
  // so both fields go through the same two-step search.
  for (const auto& [campo, sub] : {std::pair<const char*, const char*>{"autpagto.cdplconta in ( 7,", " 8)"},
                                   {"autpagto.cdcntcusto in ( 21,", " 22)"}}) {
    const std::size_t em = w.find(campo);
    ASSERT_NE(em, std::string::npos) << w;
    EXPECT_NE(w.find(sub, em), std::string::npos) << "with the one below it: " << w;
  }
}

// "Empresa" of both screens takes only the companies the user works in: the
// session company and those listed for the user in `usuarioempresa`.
TEST_F(TelaConsultaDuplicata, EmpresaTakesOnlyTheUsersCompanies) {
  // Company 3 exists but has no `usuarioempresa` row, so its refusal below comes from the user's
  // rights and not from an unknown code.
  script(R"(
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL NORTE', '98.765.432/0001-10');
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (3, 'OUTRO GRUPO', '11.444.777/0001-61');
    INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard');
  )");
  // Runs the same steps on either screen. `tela` carries just the form type and is not
  // dereferenced, so callers pass a typed null pointer. A failed `ASSERT` leaves the lambda alone,
  // so the second screen is still checked, and the trace names the action that failed.
  auto conferir = [&](auto* tela, const char* acao, std::vector<std::string> no, const char* condicao) {
    SCOPED_TRACE(acao);
    const auto* r = orvane::app::view::moduleForm(acao);
    ASSERT_NE(r, nullptr);
    std::unique_ptr<std::remove_pointer_t<decltype(tela)>> f(
        dynamic_cast<std::remove_pointer_t<decltype(tela)>*>(r->criar(nullptr)));
    ASSERT_NE(f, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    ASSERT_TRUE(f->escolher(no));
    orvane::ui::view::CriterioLista* empresas = f->aba("empresa");
    ASSERT_NE(empresas, nullptr);
    auto digitar = [&](const char* codigo) {
      empresas->edtcd()->setText(QString::fromLatin1(codigo));
      QTest::keyClick(empresas->edtcd(), Qt::Key_Return);
    };
    digitar("3");
    EXPECT_EQ(empresas->codigos(), "") << "company 3 is not the user's";
    EXPECT_EQ(empresas->edtcd()->text().toStdString(), "3") << "the refused code stays typed";
    // Typing 2, 1, 2 must leave 2 and 1 in the order first typed, one per line, without a second
    // 2.
    for (const char* codigo : {"2", "1", "2"}) digitar(codigo);
    EXPECT_EQ(empresas->codigos(), "2\n1") << "2 is listed once";
    f->actGerarExecute();
    ASSERT_TRUE(f->ultimoPedido());
    // No dates are typed, so the company list comes directly after `where`. The expected text
    // includes the exact spacing, with two blanks before the 1.
    EXPECT_NE(f->ultimoPedido()->sqlwhere.find(condicao), std::string::npos) << f->ultimoPedido()->sqlwhere;
  };
  conferir(static_cast<fv::TfrmConsultaDuplicata*>(nullptr), "actconsultaduplicata", {"Relatório", "212 - Aberta"},
           "where duplicata.cdempresa in ( 2,  1) and");
  conferir(static_cast<fv::TfrmConsultaAutpagto*>(nullptr), "actconsultaautpagto",
           {"Relatório", "429 - Gráfico Por Fornecedor"}, "where autpagto.cdempresa in ( 2,  1)");
}

}  // namespace

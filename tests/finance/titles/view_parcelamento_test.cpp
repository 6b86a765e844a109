// The split dialogs offscreen, reached from "Parcelamento" of the receivable
// and payable forms: typed header, "Gerar", a refusal shown with the dialog
// left open, "OK" writing the titles and the form opening the first one.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/errors.h"
#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "finance/titles/instalments/view/parcelamento.h"
#include "finance/titles/payables/view/autpagto.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "finance/titles/renegotiations/view/negociacao.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_duplicata.h"
#include "ui/search/view/localizar_negociacao.h"
#include <QCheckBox>

namespace orvane::finance::titulostela {
namespace {

using RoteiroParcelamento = orvane::uitest::RoteiroDialogo;

// QLineEdit::setText does not emit editingFinished, so the helper emits it itself; without it the
// handlers that run when a person leaves the edit, such as the lookup of the customer's name,
// would not fire. The ASSERT returns from this helper and not from the calling test, which goes on
// with the edit untouched.
void digitarGp(QDialog& d, const char* nome, const QString& texto) {
  auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(nome));
  ASSERT_NE(e, nullptr) << nome;
  e->setText(texto);
  Q_EMIT e->editingFinished();
}
// QPushButton::click runs the connected slots before it returns, so a message or a result code can
// be read on the next line. A disabled button ignores the click, and the helper reports nothing in
// that case.
void clicarGp(QDialog& d, const char* nome) {
  auto* b = d.findChild<QPushButton*>(QString::fromLatin1(nome));
  ASSERT_NE(b, nullptr) << nome;
  b->click();
}

// Whether the caption `texto` of group `grupo` is shown (the company's settings
// hide the account and the cost centre with their captions).
bool rotuloVisivel(QWidget& f, const char* grupo, const char* texto) {
  // False stands for several cases: no such group, no such caption, a hidden label, a label
  // without a buddy, or a hidden buddy. The first label with the text decides. isVisibleTo(&f)
  // asks whether the widget would show if the form did, so the answer does not depend on the
  // window really being on screen.
  QWidget* g = f.findChild<QWidget*>(QString::fromLatin1(grupo));
  if (!g) return false;
  for (QLabel* l : g->findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8(texto)) return l->isVisibleTo(&f) && l->buddy() && l->buddy()->isVisibleTo(&f);
  return false;
}
// The columns of grid `grade` that are hidden, by field.
std::vector<std::string> colunasOcultas(QWidget& f, const char* grade) {
  // The position in the model's column list is used as the view's column index. The result keeps
  // the column order, so the expected lists in the tests are compared by order as well as by
  // content.
  auto* g = f.findChild<platform::widgets::DataGrid*>(QString::fromLatin1(grade));
  std::vector<std::string> r;
  if (!g) return r;
  const auto& cols = g->model().columns();
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (g->view()->isColumnHidden(static_cast<int>(i))) r.push_back(cols[i].field);
  return r;
}

// The columns of grid `grade` that are read-only, and those summed in the footer.
std::vector<std::string> colunasDe(QWidget& f, const char* grade, bool somadas) {
  // With `somadas` true a column counts when it has a footer summary, otherwise when it is
  // read-only. A missing grid gives an empty list, which then differs from any expected list that
  // names a column.
  auto* g = f.findChild<platform::widgets::DataGrid*>(QString::fromLatin1(grade));
  std::vector<std::string> r;
  if (!g) return r;
  for (const auto& c : g->model().columns())
    if (somadas ? c.footer != platform::widgets::Summary::None : c.readOnly) r.push_back(c.field);
  return r;
}

// The texts of the form's boxes named `nomes`, and the text of a grid cell.
std::vector<std::string> textos(QWidget& f, std::initializer_list<const char*> nomes) {
  // A box that is not found yields "(sem name)" in its place, so the list keeps its length and a
  // failed comparison names the missing box where a null pointer would have crashed the test.
  std::vector<std::string> r;
  for (const char* n : nomes) {
    auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(n));
    r.push_back(e ? e->text().toStdString() : std::string("(sem ") + n + ")");
  }
  return r;
}
// Reads the display role, so the result is the formatted text a person sees, such as "0,00" for a
// zero amount, and not the stored value. `linha` counts from zero. A missing grid or an unknown
// column gives an empty string.
std::string celulaDe(QWidget& f, const char* grade, int linha, const char* campo) {
  auto* g = f.findChild<platform::widgets::DataGrid*>(QString::fromLatin1(grade));
  if (!g) return {};
  const int c = g->model().columnOf(campo);
  return c < 0 ? std::string() : g->rows().index(linha, c).data(Qt::DisplayRole).toString().toStdString();
}

// The new titles' grid is named beside its navigator; with ORVANE_SCREENSHOT_DIR
// set the form is saved as a picture at 1366x768.
void gradeDeSaidaNomeada(QWidget& f, const char* foto) {
  // The ASSERT protects the dereference below, but it leaves this helper alone: the calling test
  // continues after a missing label, with the failure already recorded.
  auto* rotulo = f.findChild<QLabel*>(QStringLiteral("grdsaidaTitulo"));
  ASSERT_NE(rotulo, nullptr);
  EXPECT_EQ(rotulo->text().toStdString(), "Títulos negociados");
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    // The resize only queues layout work; the events are processed before the grab so that the
    // picture shows the form laid out at the new size.
    f.resize(1366, 768);
    QApplication::processEvents();
    f.grab().save(QString::fromUtf8(dir) + "/" + QString::fromLatin1(foto) + ".png");
  }
}

// Base of the tests that open dialogs. A test stores its steps in roteiro.passos and then triggers
// the action; the dialog is handed to those steps instead of waiting for a person, and what the
// program says is collected in `person`. A test may replace the steps between two openings.
class TelaParcelamento : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base goes first because the script and `sessao` used below need the session it prepares.
    SessionFixture::SetUp();
    // Every test starts from a company with accounts, cost centres, representative and credit
    // limit switched off, one customer (10) and one supplier (20). The tests refer to these two
    // keys directly, and their own scripts add titles that point at them.
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N', boduplicatalimitecredito='N'
        WHERE cdempresa=1;
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
        VALUES (1, 10, 'COMERCIO ACAO', 'COMERCIO ACAO LTDA', 'J', 1);
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
        VALUES (1, 20, 'ACO FORTE', 'ACO FORTE LTDA', 'J', 1);
    )");
    // The settings were just changed by SQL, so the company is loaded into the session after the
    // script. The order matters: loaded before it, the session would not have picked up these
    // values, on which the visibility of the account and cost centre depends.
    sessao->empresa.CarregarEmpresa(1);
    ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    // The hook holds a plain pointer to `roteiro`, a member of this fixture, so it is cleared
    // before the fixture is destroyed. Left in place, it would point at a dead object when the
    // next dialog opened.
    ui::view::setExecucaoDialogo(nullptr);
    // The search dialogs live on between calls; none outlives the test's session.
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    SessionFixture::TearDown();
  }
  // Text of the newest message, or an empty string when nothing was said. It is also streamed into
  // several assertions, so that a failure shows what the form complained about. Messages pile up
  // during a test, so a refusal has to be copied before the next one is added.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The steps receive the open dialog and end by returning a dialog result code, mostly d.result()
  // after a button was clicked.
  RoteiroParcelamento roteiro;
};

// Splits 1.000,00 into three. 1000 / 3 gives 333.33, and three times that is 999.99, so the last
// title takes the missing cent and is written with 333.34. A second opening, cancelled, must leave
// both the table and the messages as they were.
TEST_F(TelaParcelamento, TheReceivableFormSplitsAnAmountAndOpensTheFirstTitle) {
  view::TfrmDuplicata f;
  f.show();
  int linhas = -1;
  std::string recusa;
  std::vector<std::string> legendas;
  // The steps run while trigger() below is still executing, so capturing the test's locals by
  // reference is sound: they outlive the call. The results are checked after the dialog has
  // returned.
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoDuplicata*>(&d);
    EXPECT_NE(dlg, nullptr);
    // A plain return is used because the ASSERT macros return without a value and cannot be used
    // in a lambda that returns int. The EXPECT above has already recorded the failure.
    if (!dlg) return int(QDialog::Rejected);
    EXPECT_FALSE(dlg->cbxcondpagto->isVisible()) << "the term belongs to a re-split";
    digitarGp(d, "edtcdcliente", QStringLiteral("10"));
    EXPECT_EQ(dlg->lblnmcliente->text(), QStringLiteral("COMERCIO ACAO"));
    // Amounts are typed in the Brazilian format, with a point for thousands and a comma for
    // decimals: this is one thousand, not one.
    digitarGp(d, "edtvltotal", QStringLiteral("1.000,00"));
    dlg->edtnuparcela->setValue(3);
    // 32 is the first value above the limit of 31. The first "Gerar" is therefore refused, and the
    // text is copied to `recusa` at once, because later messages would take its place as the last
    // one.
    digitarGp(d, "edtnudiavencimento", QStringLiteral("32"));
    clicarGp(d, "btngerar");
    recusa = ultima();
    digitarGp(d, "edtnudiavencimento", QStringLiteral("10"));
    clicarGp(d, "btngerar");
    // The row count and the captions belong to the open dialog, so they are copied into the test's
    // variables here and not looked up after trigger() has returned.
    linhas = dlg->controller().mtb().recordCount();
    if (auto* g = d.findChild<platform::widgets::DataGrid*>(QStringLiteral("grd")))
      for (const auto& c : g->model().columns()) legendas.push_back(c.caption);
    uitest::fotografar(d, "parcelamento-contas-a-receber", false);
    clicarGp(d, "btnok");
    return d.result();
  };
  // Runs the whole dialog, steps included, before it returns. The expectations below therefore see
  // the titles already written and the form already moved to the first one.
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(recusa, "Dia de vencimento não pode ser maior do que 31.");
  EXPECT_EQ(linhas, 3);
  // The captions come from all the model's columns, hidden or not. That is why "Plano Contas" and
  // "Centro Custo" are listed although this company books neither.
  EXPECT_EQ(legendas, (std::vector<std::string>{"Vencimento", "Valor", "Tipo Cobranca", "Histórico", "Plano Contas",
                                                "Tipo de Pagamento", "Centro Custo"}));
  EXPECT_EQ(ultima(), "Parcelamento de contas a receber gerado!");
  // The inner select orders the rows by key so that the joined text has a fixed order; without it
  // the comparison would depend on how the database happens to deliver the rows.
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || vlsaldo || ' ' || cdcliente, '; ') from (select * from duplicata "
                   "order by cdduplicata)"),
            "1/3 333.3300 10; 2/3 333.3300 10; 3/3 333.3400 10");
  // The form must stand on the title with the lowest key, which is the first instalment, and not
  // on the last one written.
  EXPECT_EQ(f.qry().field("cdduplicata").asInt64(), getInt("select min(cdduplicata) from duplicata"));

  // Cancelled: nothing written, nothing said.
  const std::size_t ditas = person.messages().size();
  roteiro.passos = [](QDialog& d) {
    clicarGp(d, "btncancelar");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(person.messages().size(), ditas);
  EXPECT_EQ(getInt("select count(*) from duplicata"), 3);
}

// The total is 900 over instalments 4 to 6, so 300 each. Lowering the first to 200 makes the sum
// 800, which is refused; raising it to 400 makes 1000, which is accepted and written as it stands.
// The rule is one-sided: only a sum below the total is refused.
TEST_F(TelaParcelamento, ThePayableFormRefusesASumBelowTheTotalAndWritesOneAbove) {
  view::TfrmAutPagto f;
  f.show();
  std::string recusa;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoAutpagto*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return int(QDialog::Rejected);
    digitarGp(d, "edtcdfornecedor", QStringLiteral("20"));
    EXPECT_EQ(dlg->lblnmfornecedor->text(), QStringLiteral("ACO FORTE"));
    digitarGp(d, "edtnudocumento", QStringLiteral("77"));
    digitarGp(d, "edtvltotal", QStringLiteral("900,00"));
    // The second number is the last instalment and not a count: 4 to 6 gives three titles,
    // numbered 77/4, 77/5 and 77/6.
    dlg->edtnuparcelainicial->setValue(4);
    dlg->edtnuparcela->setValue(6);
    // With this box ticked each title's issue and entry dates equal its due date; the query at the
    // end turns that into the 'S' beside each title.
    dlg->ckbemissaovencimento->setChecked(true);
    clicarGp(d, "btngerar");
    platform::db::Dataset& m = dlg->controller().mtb();
    // The row is changed through the dataset behind the grid. first() fixes which row that is, and
    // edit() with post() frame the change so that the sum checked by "OK" includes it.
    m.first();
    m.edit();
    m.field("vlautpagto").setCurrency(core::Currency::fromDouble(200));
    m.post();
    clicarGp(d, "btnok");
    // Copied now, since the accepted "OK" further down adds a message of its own and ultima()
    // would then return that one.
    recusa = ultima();
    EXPECT_FALSE(d.result() == QDialog::Accepted) << "the dialog stays open";
    // More than the total is taken as typed.
    m.edit();
    // The cursor is still on the first row, so the same instalment goes from 200 to 400: 400 + 300
    // + 300 = 1000. The second click also shows that a refusal leaves the dialog usable.
    m.field("vlautpagto").setCurrency(core::Currency::fromDouble(400));
    m.post();
    clicarGp(d, "btnok");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(recusa, "A soma dos valores do contas a pagar (R$ 800,00) é menor do que o valor total (R$ 900,00).");
  EXPECT_EQ(ultima(), "Parcelamento de contas a pagar gerado!");
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || vlsaldo || ' ' || cdfornecedor || ' ' || "
                   "iif(dtemissao=dtvencimento and dtentrada=dtvencimento, 'S', 'N'), '; ') from (select * from "
                   "autpagto order by cdautpagto)"),
            "77/4 400.0000 20 S; 77/5 300.0000 20 S; 77/6 300.0000 20 S");
  EXPECT_EQ(f.qry().field("cdautpagto").asInt64(), getInt("select min(cdautpagto) from autpagto"));
}

// The free split as a person types it, in a company that books accounts and
// cost centres: the supplier brings its own account and cost centre, the
// total and the count are typed and confirmed with Enter, the rows carry them
// and the grid's footer sums the values.
TEST_F(TelaParcelamento, ThePayableSplitTypedWithTheSuppliersAccountAndCostCentre) {
  // Turns both settings on, against the fixture's default, and gives supplier 20 an account and a
  // cost centre. Keys and level numbers differ on purpose (7 and '2.01', 92 and '9.01'), so a grid
  // showing the key could not pass for one showing the level number.
  script(R"(
    UPDATE empresa SET boplconta='S', bocntcusto='S' WHERE cdempresa=1;
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, boativar, bobloqueio)
      VALUES (1, 7, '2.01', 'FORNECEDORES', 'S', 'N');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar, bobloqueio)
      VALUES (1, 92, '9.01', 'COMPRAS', 'S', 'N');
    UPDATE fornecedor SET cdplconta=7, cdcntcusto=92 WHERE cdfornecedor=20;
  )");
  // The fixture loaded the company with both settings off. It has to be loaded again before the
  // form is built, so that the form and its dialog see the new values.
  sessao->empresa.CarregarEmpresa(1);
  view::TfrmAutPagto f;
  f.show();
  std::vector<std::string> cabecalho, linha, colunas;
  QString rodape, parcela;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoAutpagto*>(&d);
    if (!dlg) return int(QDialog::Rejected);
    // Sends real key events instead of setting the text. selectAll comes first so that the typed
    // text replaces what the edit holds; just one of the two casts matches a given widget. The
    // closing Enter confirms the value as a person would.
    auto digitar = [](QWidget* w, const QString& t) {
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      if (auto* s = qobject_cast<QSpinBox*>(w)) s->selectAll();
      QTest::keyClicks(w, t);
      QTest::keyClick(w, Qt::Key_Return);
    };
    digitar(dlg->edtcdfornecedor, QStringLiteral("20"));
    // Read right after the supplier is confirmed and before anything else is typed, so these
    // values can only come from the supplier's record.
    cabecalho = textos(d, {"edtnuplconta", "edtnucntcusto"});
    cabecalho.push_back(dlg->lblnmplconta->text().toStdString());
    cabecalho.push_back(dlg->lblnmcntcusto->text().toStdString());
    digitar(dlg->edtnuparcela, QStringLiteral("3"));
    digitar(dlg->edtvltotal, QStringLiteral("900,00"));
    // The instalment follows from the count and the total typed just before: 900,00 over 3 gives
    // 300,00, with no button pressed yet.
    parcela = dlg->edtvlparcela->text();
    clicarGp(d, "btngerar");
    auto* g = d.findChild<platform::widgets::DataGrid*>(QStringLiteral("grd"));
    // Row 2 counts from zero, so it is the last of the three instalments and its number must read
    // "3/3".
    for (const char* c : {"NUAUTPAGTO", "CDPLCONTA", "CDCNTCUSTO"}) linha.push_back(celulaDe(d, "grd", 2, c));
    // Hidden columns are left out here, unlike in the receivable test. Account and cost centre
    // must appear among the captions because this company books both.
    for (const auto& c : g->model().columns())
      if (!g->view()->isColumnHidden(g->model().columnOf(c.field))) colunas.push_back(c.caption);
    // An empty text stands for a hidden footer, so the comparison with "900,00" checks at once
    // that the footer shows and that it sums the three rows of 300.
    rodape = g->footerVisible() ? g->footerText("vlautpagto") : QString();
    uitest::fotografar(d, "parcelamento-contas-a-pagar");
    clicarGp(d, "btnok");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(cabecalho, (std::vector<std::string>{"2.01", "9.01", "FORNECEDORES", "COMPRAS"}));
  EXPECT_EQ(parcela, QStringLiteral("300,00"));
  EXPECT_EQ(linha, (std::vector<std::string>{"3/3", "2.01", "9.01"})) << "level numbers, not the keys";
  EXPECT_EQ(colunas, (std::vector<std::string>{"Vencimento", "Valor", "Documento", "Emissão", "Entrada",
                                               "Centro Custo", "Plano Contas", "Histórico", "Tp Cobrança",
                                               "Tp Pagto"}));
  EXPECT_EQ(rodape, QStringLiteral("900,00"));
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || vlautpagto || ' ' || nuplconta || ' ' || nucntcusto, '; ') "
                   "from (select * from autpagto order by cdautpagto)"),
            "1/3 300.0000 2.01 9.01; 2/3 300.0000 2.01 9.01; 3/3 300.0000 2.01 9.01");
  EXPECT_EQ(ultima(), "Parcelamento de contas a pagar gerado!");
}

// Walks the dataset from the first row and leaves the cursor past the last one; a caller that
// needs a certain row must position it again. An empty dataset gives zero.
core::Currency somaCampo(platform::db::Dataset& d, const char* campo) {
  core::Currency s;
  for (d.first(); !d.eof(); d.next()) s += d.field(campo).asCurrency();
  return s;
}

// Runs `f` and turns a validation refusal into its text, so that refusals can be compared like any
// other value. "(aceito)" means nothing was thrown. Other exceptions are not caught and make the
// test fail, so an unexpected database error is not mistaken for a refusal.
std::string recusaPl(const std::function<void()>& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return "(aceito)";
}

// Follows one plan through its life: header, two titles taken in, three generated, saved,
// processed, undone. The steps depend on each other, since each reads the state left by the one
// before; that is why a failed ASSERT ends the test while a failed EXPECT lets it go on.
TEST_F(TelaParcelamento, ThePlanFormChecksItsTitlesGeneratesProcessesAndOffersUndo) {
  // One title for each case below: 901 is open and belongs to supplier 20, 902 is settled with no
  // balance, and 903 is open but belongs to supplier 21. Dates are relative to current_date, so
  // the test does not age.
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
      VALUES (1, 21, 'OUTRO', 'OUTRO LTDA', 'J', 1);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 901, 'NF901', 1, 20, current_date - 30,
      current_date - 5, current_date - 5, 100, 100, 0, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 902, 'NF902', 2, 20, current_date - 30,
      current_date - 5, current_date - 5, 100, 0, 100, 100);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 903, 'NF903', 1, 21, current_date - 30,
      current_date - 5, current_date - 5, 200, 200, 0, 0);
  )");
  view::Tfrmparcelamento f;
  f.show();
  gradeDeSaidaNomeada(f, "parcelamento");
  // Neither account nor cost centre in this company: the plan shows neither.
  EXPECT_FALSE(rotuloVisivel(f, "gbxparcelamento", "Plano Contas"));
  EXPECT_FALSE(rotuloVisivel(f, "gbxparcelamento", "Centro Custo"));
  EXPECT_TRUE(rotuloVisivel(f, "gbxparcelamento", "Desconto"));
  EXPECT_EQ(colunasOcultas(f, "grdsaida"),
            (std::vector<std::string>{"nucntcusto", "nmcntcusto", "nuplconta", "nmplconta"}));
  EXPECT_EQ(colunasOcultas(f, "grdentrada"), std::vector<std::string>{"vljuros"});
  // What the rows take from their titles is read-only, and only the amounts are summed.
  EXPECT_EQ(colunasDe(f, "grdentrada", false),
            (std::vector<std::string>{"nmfornecedor", "vlautpagto", "dtemissao", "dtprorrogacao", "vltotal", "vljuros"}));
  EXPECT_EQ(colunasDe(f, "grdentrada", true), (std::vector<std::string>{"vlautpagto", "vltotal", "vljuros"}));
  EXPECT_EQ(colunasDe(f, "grdsaida", false), (std::vector<std::string>{"nuautpagto", "cdstautpagto", "nmcntcusto", "nmplconta"}));
  EXPECT_EQ(colunasDe(f, "grdsaida", true), std::vector<std::string>{"vlautpagto"});
  platform::db::Query& q = f.qry();
  platform::db::Dataset& e = f.qryentrada();
  platform::db::Dataset& s = f.qrysaida();
  f.findChild<QAction*>(QStringLiteral("actnovo"))->trigger();
  // Everything below writes into this new header, so the test stops here if the insert did not
  // start, and prints the last message as the likely reason.
  ASSERT_EQ(q.state(), platform::db::Dataset::State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstparcelamento").asInt64(), 1);
  // Setting the code is enough to bring the name: the header fills nmfornecedor in reaction to the
  // change, before the row is posted.
  q.field("cdfornecedor").setInt64(20);
  EXPECT_EQ(q.field("nmfornecedor").asString(), "ACO FORTE");
  // The refusal is thrown by the assignment itself and not by a later post, hence the wrapper
  // around a single setInt64.
  EXPECT_EQ(recusaPl([&] { q.field("cdfornecedor2").setInt64(20); }),
            "Fornecedor da transferência não pode ser o mesmo fornecedor do parcelamento.");

  e.append();
  // The number alone identifies the title. Its amount comes with it, and after the post the
  // header's total is already 100, without the header having been saved.
  e.field("nuautpagto").setString("NF901");
  e.post();
  EXPECT_EQ(q.field("vltotal").asCurrency(), core::Currency::fromDouble(100));
  // This one new row stays open through the three refused numbers and then takes NF903. A refusal
  // must therefore leave the row in a state where another number can be given.
  e.append();
  // NF901 is already in the first row, NF902 is settled, and NF903 belongs to supplier 21 while
  // the row still carries the plan's supplier 20. The \r in the last text is the line break of the
  // message.
  struct Caso {
    const char* numero;
    std::string mensagem;
  } casos[] = {
      {"NF901", "Contas a pagar repetido."},
      {"NF902", "Contas a pagar NF902 não está aberta."},
      {"NF903", "Fornecedor do contas a Pagar (21 - OUTRO)\rdiferente do fornecedor do parcelamento."},
  };
  for (const Caso& c : casos) EXPECT_EQ(recusaPl([&] { e.field("nuautpagto").setString(c.numero); }), c.mensagem);
  // The row's supplier changed first, the title is taken.
  e.field("cdfornecedor").setInt64(21);
  // The same number that was refused a moment ago is accepted now, since the row's supplier
  // matches the title's. A plan can thus hold titles of several suppliers: 100 + 200 gives the 300
  // checked below.
  e.field("nuautpagto").setString("NF903");
  e.post();
  EXPECT_EQ(q.field("vltotal").asCurrency(), core::Currency::fromDouble(300));

  q.field("nuparcela").setInteger(3);
  q.field("nudiavencimento").setInteger(10);
  QAction* gerar = f.findChild<QAction*>(QStringLiteral("actgerar"));
  // Triggered twice on purpose. If the second run added to the rows of the first there would be
  // six, and their sum would no longer match the total of 300.
  gerar->trigger();
  gerar->trigger();
  EXPECT_EQ(s.recordCount(), 3) << "a second run replaces the rows";
  uitest::fotografar(f, "parcelamento");
  // The plan's amounts show as money, not as bare numbers.
  EXPECT_EQ(textos(f, {"vldesconto", "vlacrescimo", "vltotal"}), (std::vector<std::string>{"0,00", "0,00", "300,00"}));
  EXPECT_EQ(q.field("vlsaida").asCurrency(), core::Currency::fromDouble(300));
  s.first();
  s.edit();
  // One day before the plan's issue date, the nearest value that breaks the rule. Here the
  // assignment passes and the post refuses, so the post is what gets wrapped.
  s.field("dtvencimento").setDate(core::Date(q.field("dtemissao").asDate().dateTime().addDays(-1)));
  EXPECT_EQ(recusaPl([&] { s.post(); }), "Data vencimento não pode ser menor do que a data de Emissão.");
  // Drops the refused date. Otherwise the row would still be in edit with an invalid date when the
  // plan is saved next.
  s.cancel();

  f.findChild<QAction*>(QStringLiteral("actsalvar"))->trigger();
  ASSERT_FALSE(q.editing()) << ultima();
  // The highest key is the plan just saved; nothing else in this test creates one.
  const std::int64_t cd = getInt("select max(cdparcelamento) from parcelamento");
  EXPECT_EQ(getInt("select count(*) from parcelamentoentrada where cdparcelamento=:c", {{"c", cd}}), 2);
  EXPECT_EQ(getStr("select vlentrada || ' ' || vltotal || ' ' || vlsaida from parcelamento where cdparcelamento=:c",
                   {{"c", cd}}),
            "300.0000 300.0000 300.0000");
  QAction* processar = f.findChild<QAction*>(QStringLiteral("actprocessar"));
  QAction* desfazer = f.findChild<QAction*>(QStringLiteral("actdesfazer"));
  // An open, saved plan offers processing and not undoing; once processed the two actions change
  // places. Visibility and enabling are checked separately because both take part in what a person
  // can reach.
  EXPECT_TRUE(processar->isVisible() && processar->isEnabled());
  EXPECT_FALSE(desfazer->isVisible());

  processar->trigger();
  // Processing writes the new titles, named "PA", the plan's key and a letter per instalment: plan
  // 1 would give PA1/A, PA1/B and PA1/C, each with 300 / 3 = 100. They are recognised by
  // cdparcelamentosaida being filled.
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || vlsaldo, '; ') from (select * from autpagto where "
                   "cdparcelamentosaida is not null order by nuautpagto)"),
            "PA" + std::to_string(cd) + "/A 100.0000; PA" + std::to_string(cd) + "/B 100.0000; PA" +
                std::to_string(cd) + "/C 100.0000");
  // Both titles taken in, 901 and 903, leave the open status 1 for status 2, so the debt is not
  // counted once in the old titles and again in the new.
  EXPECT_EQ(getStr("select list(cdstautpagto, ' ') from (select * from autpagto where cdautpagto in (901, 903) order "
                   "by cdautpagto)"),
            "2 2");
  EXPECT_FALSE(processar->isVisible());
  EXPECT_TRUE(desfazer->isVisible() && desfazer->isEnabled());
  // A new title paid off: undo is no longer offered.
  testkit::comMarcaDeSaldos(conn, "update autpagto set cdstautpagto=2 where nuautpagto=:n", {{"n", "PA" + std::to_string(cd) + "/A"}});
  // The title was changed by SQL behind the form's back, so the plan is opened again to make the
  // form read the new status and set its actions anew.
  ASSERT_TRUE(f.Abrir(cd));
  EXPECT_FALSE(processar->isVisible());
  EXPECT_FALSE(desfazer->isVisible() || desfazer->isEnabled()) << "undo is no longer offered";
  testkit::comMarcaDeSaldos(conn, "update autpagto set cdstautpagto=1 where nuautpagto=:n", {{"n", "PA" + std::to_string(cd) + "/A"}});
  // The title is back at status 1 and the plan is reloaded, so undo is offered again; without the
  // reload the action would still be hidden and disabled when triggered below.
  ASSERT_TRUE(f.Abrir(cd));
  desfazer->trigger();
  // Undoing removes the generated titles and puts the plan back to status 1, the state it had
  // before processing, so it can be processed once more.
  EXPECT_EQ(getInt("select count(*) from autpagto where cdparcelamentosaida is not null"), 0);
  EXPECT_EQ(getInt("select cdstparcelamento from parcelamento where cdparcelamento=:c", {{"c", cd}}), 1);
  EXPECT_TRUE(processar->isVisible());
}

// Fills the plan's title grid from the search dialog instead of by number. Both titles belong to
// supplier 20 and are open, with 100 and 250, so taking both must bring the total to 350.
TEST_F(TelaParcelamento, ThePlanFormTakesTheSuppliersOpenPayablesFromTheSearch) {
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 905, 'NF905', 1, 20, current_date - 30,
      current_date - 5, current_date - 5, 100, 100, 0, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 906, 'NF906', 1, 20, current_date - 20,
      current_date - 5, current_date - 5, 250, 250, 0, 0);
  )");
  view::Tfrmparcelamento f;
  f.show();
  platform::db::Query& q = f.qry();
  f.findChild<QAction*>(QStringLiteral("actnovo"))->trigger();
  ASSERT_EQ(q.state(), platform::db::Dataset::State::Insert) << ultima();
  auto* grade = f.findChild<platform::widgets::DataGrid*>(QStringLiteral("grdentrada"));
  ASSERT_NE(grade, nullptr);
  // Without the row's supplier the search does not open.
  Q_EMIT grade->searchRequested();
  EXPECT_EQ(ultima(), "Informe o fornecedor antes de continuar.");
  // Discards whatever row the refused request may have begun, so that the supplier is set on the
  // header with no half-made detail row pending.
  f.qryentrada().cancel();
  q.field("cdfornecedor").setInt64(20);
  std::string fornecedor;
  roteiro.passos = [&](QDialog& d) {
    // The cast is to a reference, so a dialog of another type throws std::bad_cast and fails the
    // test; no null check is needed.
    auto& s = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    // Read before anything is typed: the code must already have been put there by the form that
    // asked for the search.
    fornecedor = d.findChild<QLineEdit*>("edtcdfornecedor")->text().toStdString();
    // The fixed supplier is shown by name, as when its code is typed and left.
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text(), QStringLiteral("ACO FORTE"));
    s.btnFindClick();
    // Selects all the rows found, because the search accepts several titles at once and each
    // selected one becomes a row of the plan.
    s.grd()->view()->selectAll();
    s.btnOk()->click();
    return d.result();
  };
  Q_EMIT grade->searchRequested();
  EXPECT_EQ(fornecedor, "20");
  EXPECT_EQ(f.qryentrada().recordCount(), 2) << ultima();
  EXPECT_EQ(q.field("vltotal").asCurrency(), core::Currency::fromDouble(350));
  // Table searches are registered by table name outside the fixture and would still be there for
  // the next test, so this one removes what was registered while it ran.
  ui::removerPesquisaTabela("autpagto");
}

// Two things are checked together: the search is limited to the plan's customer, and a result left
// by an earlier search does not leak into it. Titles 811 and 812 belong to customer 10, the second
// partly received (status 4, balance 200); 813 belongs to customer 11.
TEST_F(TelaParcelamento, TheRenegotiationFormTakesTheCustomersOpenReceivablesFromTheSearch) {
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 811, 'D811', 1, 1, 10, current_date - 30, current_date - 5, current_date - 5, 300, 300, 0, 0, 3, 3);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 812, 'D812', 4, 1, 10, current_date - 30, current_date - 5, current_date - 5, 300, 200, 100, 0, 2, 2);
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
      VALUES (1, 11, 'OUTRO CLIENTE', 'OUTRO CLIENTE LTDA', 'J', 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 813, 'D813', 1, 1, 11, current_date - 30, current_date - 5, current_date - 5, 900, 900, 0, 0, 9, 9);
  )");
  // A search of another customer's receivables made before, from the menu.
  roteiro.passos = [&](QDialog& d) {
    auto& s = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    // Only the text is set, without the signal of leaving the edit, so the search itself has to
    // read the box when it runs. It must find D813 alone.
    d.findChild<QLineEdit*>("edtcdcliente")->setText("11");
    s.btnFindClick();
    EXPECT_EQ(s.modelo().query().recordCount(), 1);
    return 0;
  };
  ui::view::LocalizarDuplicata("", "");
  view::Tfrmnegociacao f;
  f.show();
  f.findChild<QAction*>(QStringLiteral("actnovo"))->trigger();
  f.qry().field("cdcliente").setInt64(10);
  std::string cliente;
  roteiro.passos = [&](QDialog& d) {
    auto& s = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    // The dialog now opens for customer 10 although 11 was the last code typed into it: the
    // caller's filter has replaced the earlier one.
    cliente = d.findChild<QLineEdit*>("edtcdcliente")->text().toStdString();
    // The other customer's titles found before are not on offer.
    EXPECT_FALSE(s.modelo().query().active());
    EXPECT_EQ(d.findChild<QLabel*>("lblnmcliente")->text(), QStringLiteral("COMERCIO ACAO"));
    s.btnFindClick();
    s.grd()->view()->selectAll();
    s.btnOk()->click();
    return d.result();
  };
  Q_EMIT f.findChild<platform::widgets::DataGrid*>(QStringLiteral("grdentrada"))->searchRequested();
  EXPECT_EQ(cliente, "10");
  EXPECT_EQ(f.qryentrada().recordCount(), 2) << ultima();
  // Each title brings its commission along, 3 from D811 and 2 from the partly received D812, so
  // the sum is 5.
  EXPECT_EQ(somaCampo(f.qryentrada(), "vlcomissao"), core::Currency::fromDouble(5));
  ui::removerPesquisaTabela("duplicata");
}

// The receivable counterpart of the plan test, with the commission added. Titles of 600 and 400
// carry commissions of 6 and 4; the three new titles must share out both 1000 and 10 without
// losing a cent.
TEST_F(TelaParcelamento, TheRenegotiationFormChecksItsTitlesGeneratesProcessesAndOffersUndo) {
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 801, 'D801', 1, 1, 10, current_date - 30, current_date - 5, current_date - 5, 600, 600, 0, 0, 6, 6);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 802, 'D802', 2, 1, 10, current_date - 30, current_date - 5, current_date - 5, 100, 0, 100, 0, 0, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vljuros, vlcomissao, vlcomissaoaberta)
      VALUES (1, 803, 'D803', 1, 1, 10, current_date - 30, current_date - 5, current_date - 5, 400, 400, 0, 0, 4, 4);
  )");
  view::Tfrmnegociacao f;
  f.show();
  gradeDeSaidaNomeada(f, "negociacao");
  // The header's account stays; the cost centre goes with its caption.
  EXPECT_TRUE(rotuloVisivel(f, "gbxnegociacao", "Plano Contas"));
  EXPECT_FALSE(rotuloVisivel(f, "gbxnegociacao", "Centro Custo"));
  // An empty string from buracoNaGrade means that no gap was found; otherwise the text would show
  // up in the failure. Hiding the cost centre must also close the space it took in the layout.
  EXPECT_EQ(uitest::buracoNaGrade(f.findChild<QWidget*>("gbxnegociacao")), "") << "no hole where it stood";
  platform::db::Query& q = f.qry();
  platform::db::Dataset& e = f.qryentrada();
  platform::db::Dataset& s = f.qrysaida();
  f.findChild<QAction*>(QStringLiteral("actnovo"))->trigger();
  auto* nmplconta = f.findChild<QLineEdit*>(QStringLiteral("nmplconta"));
  ASSERT_NE(nmplconta, nullptr) << "the account's name beside its level number";
  EXPECT_TRUE(nmplconta->isVisibleTo(&f));
  // F11 or the button of the account: the accounts of receivables, and the name beside.
  script("INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 40, '1.01', 'VENDAS', 1)");
  // `busca` stands in for the search here: it answers with these texts and records each call in
  // `chamadas`, so the test sees both what was asked and what the form did with the answer.
  busca.textos = {"1.01"};
  auto* nuplconta = f.findChild<platform::widgets::DbButtonEdit*>(QStringLiteral("nuplconta"));
  ASSERT_NE(nuplconta, nullptr);
  Q_EMIT nuplconta->searchRequested();
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar plconta 1");
  // The answer has to reach the dataset's field as well as the box with the account's name, which
  // shows that the choice is stored and not merely displayed.
  EXPECT_EQ(q.field("nuplconta").asString(), "1.01");
  EXPECT_EQ(nmplconta->text().toStdString(), "VENDAS");
  ASSERT_EQ(q.state(), platform::db::Dataset::State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstnegociacao").asInt64(), 1);
  q.field("cdcliente").setInt64(10);
  EXPECT_EQ(q.field("nmcliente").asString(), "COMERCIO ACAO");
  e.append();
  e.field("nuduplicata").setString("D801");
  e.post();
  e.append();
  // D801 is already in the plan and D802 is settled. For NENHUM no title exists, and the number in
  // the message is blank, which leaves two spaces in a row in the expected text.
  struct Caso {
    const char* numero;
    std::string mensagem;
  } casos[] = {{"D801", "Contas a receber repetido."},
               {"D802", "Contas a receber D802 não está aberta."},
               {"NENHUM", "Contas a receber  não está aberta."}};
  for (const Caso& c : casos) EXPECT_EQ(recusaPl([&] { e.field("nuduplicata").setString(c.numero); }), c.mensagem);
  e.field("nuduplicata").setString("D803");
  e.post();
  // The total follows the discount and the surcharge, and "Gerar".
  q.field("vlacrescimo").setCurrency(core::Currency());
  // 600 + 400 with no discount and a surcharge of zero. Assigning the surcharge is what makes the
  // header work out its total at this point.
  EXPECT_EQ(q.field("vltotal").asCurrency(), core::Currency::fromDouble(1000));
  q.field("nuparcela").setInteger(3);
  q.field("nudiavencimento").setInteger(10);
  QAction* gerar = f.findChild<QAction*>(QStringLiteral("actgerar"));
  gerar->trigger();
  gerar->trigger();
  EXPECT_EQ(s.recordCount(), 3) << "a second run replaces the rows";
  uitest::fotografar(f, "negociacao");
  // The amounts, and the new titles' monthly rate, show as money, not as bare numbers.
  EXPECT_EQ(textos(f, {"vldesconto", "vlacrescimo", "vltotal"}), (std::vector<std::string>{"0,00", "0,00", "1.000,00"}));
  EXPECT_EQ(celulaDe(f, "grdsaida", 0, "prmoradiaria"), "0,00");
  // Same check as in the payable plan: the day before the issue date is refused on post, and the
  // row is then cancelled so that the save below meets a valid one.
  s.first();
  s.edit();
  s.field("dtvencimento").setDate(core::Date(q.field("dtemissao").asDate().dateTime().addDays(-1)));
  EXPECT_EQ(recusaPl([&] { s.post(); }), "Data vencimento não pode ser menor do que a data de Emissão.");
  s.cancel();
  f.findChild<QAction*>(QStringLiteral("actsalvar"))->trigger();
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = getInt("select max(cdnegociacao) from negociacao");
  QAction* processar = f.findChild<QAction*>(QStringLiteral("actprocessar"));
  QAction* desfazer = f.findChild<QAction*>(QStringLiteral("actdesfazer"));
  EXPECT_TRUE(processar->isVisible() && processar->isEnabled());
  EXPECT_FALSE(desfazer->isVisible());
  processar->trigger();
  const std::string ng = "NG" + std::to_string(cd);
  // 1000 / 3 is 333.33 and 10 / 3 is 3.33. The last title takes both remainders, 333.34 and 3.34,
  // so the sums come back to exactly 1000 and 10.
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || vlsaldo || ' ' || vlcomissao, '; ') from (select * from "
                   "duplicata where cdnegociacaosaida is not null order by nuduplicata)"),
            ng + "/A 333.3300 3.3300; " + ng + "/B 333.3300 3.3300; " + ng + "/C 333.3400 3.3400");
  EXPECT_FALSE(processar->isVisible());
  EXPECT_TRUE(desfazer->isVisible() && desfazer->isEnabled());
  testkit::comMarcaDeSaldos(conn, "update duplicata set cdstduplicata=2 where nuduplicata=:n", {{"n", ng + "/B"}});
  // One settled title out of the three is enough to withdraw the undo, here the middle one. The
  // plan is opened again because the status was changed directly in the database.
  ASSERT_TRUE(f.Abrir(cd));
  EXPECT_FALSE(processar->isVisible());
  EXPECT_FALSE(desfazer->isVisible() || desfazer->isEnabled()) << "undo is no longer offered";
  testkit::comMarcaDeSaldos(conn, "update duplicata set cdstduplicata=1 where nuduplicata=:n", {{"n", ng + "/B"}});
  ASSERT_TRUE(f.Abrir(cd));
  desfazer->trigger();
  EXPECT_EQ(getInt("select count(*) from duplicata where cdnegociacaosaida is not null"), 0);
  // After the undo both original titles are back at status 1. D802 is not listed, since it was
  // refused and never entered the plan.
  EXPECT_EQ(getStr("select list(cdstduplicata, ' ') from (select * from duplicata where cdduplicata in (801, 803) "
                   "order by cdduplicata)"),
            "1 1");
  EXPECT_TRUE(processar->isVisible());
}

// Both searches are put through the same five cases, so a difference between the receivable and
// the payable side shows up with the table's name in the failure.
TEST_F(TelaParcelamento, TheRenegotiationAndPlanSearchesFindAPlanExactlyByATitleOnEachSide) {
  // Renegotiation 5 and plan 6 share the same title numbers: '10' and '11' going in, '20' coming
  // out. Telling the tables apart by key (5 or 6) shows which one was really searched.
  script(R"(
    INSERT INTO negociacao (cdempresa, cdnegociacao, cdcliente, cdstnegociacao, dtemissao, vlentrada, vlsaida,
      vldesconto, vljuros, vlacrescimo, vlcomissao, vltotal) VALUES (1, 5, 10, 1, '2025-03-01', 30, 30, 0, 0, 0, 0, 30);
    INSERT INTO negociacaoentrada (cdempresa, cdnegociacaoentrada, cdduplicata, cdnegociacao, vlduplicata, vljuros,
      nuduplicata, vltotal, vlcomissao) VALUES (1, 1, 1, 5, 10, 0, '10', 10, 0);
    INSERT INTO negociacaoentrada (cdempresa, cdnegociacaoentrada, cdduplicata, cdnegociacao, vlduplicata, vljuros,
      nuduplicata, vltotal, vlcomissao) VALUES (1, 2, 2, 5, 20, 0, '11', 20, 0);
    INSERT INTO negociacaosaida (cdempresa, cdnegociacaosaida, cdnegociacao, vlduplicata, dtvencimento, prmoradiaria,
      vlcomissao, nuduplicata) VALUES (1, 1, 5, 30, '2025-04-01', 0, 0, '20');
    INSERT INTO parcelamento (cdempresa, cdparcelamento, cdfornecedor, cdstparcelamento, dtemissao, vlentrada, vlsaida,
      vldesconto, vljuros, vlacrescimo, vltotal) VALUES (1, 6, 20, 1, '2025-03-01', 30, 30, 0, 0, 0, 30);
    INSERT INTO parcelamentoentrada (cdempresa, cdparcelamentoentrada, cdautpagto, cdparcelamento, cdfornecedor,
      vlautpagto, vljuros, nuautpagto, vltotal) VALUES (1, 1, 1, 6, 20, 10, 0, '10', 10);
    INSERT INTO parcelamentoentrada (cdempresa, cdparcelamentoentrada, cdautpagto, cdparcelamento, cdfornecedor,
      vlautpagto, vljuros, nuautpagto, vltotal) VALUES (1, 2, 2, 6, 20, 20, 0, '11', 20);
    INSERT INTO parcelamentosaida (cdempresa, cdparcelamentosaida, cdparcelamento, vlautpagto, dtvencimento, nuautpagto)
      VALUES (1, 1, 6, 30, '2025-04-01', '20');
  )");
  ui::view::registrarPesquisasNegociacao();
  // Number on the entry side, number on the exit side, and the rows expected. "20" exists only as
  // an exit, so it finds nothing as an entry; "1" is merely the start of "10" and must not match;
  // -1 stands for a search refused because both boxes are empty.
  struct Caso {
    const char* entrada;
    const char* saida;
    int linhas;
  } casos[] = {{"10", "", 1}, {"", "20", 1}, {"20", "", 0}, {"1", "", 0}, {"", "", -1}};
  for (const char* tabela : {"negociacao", "parcelamento"}) {
    for (const Caso& c : casos) {
      // Starts at -2, a value no case expects, so a dialog that never opened cannot be taken for
      // an empty result or a refusal.
      int linhas = -2;
      std::string titulo;
      roteiro.passos = [&](QDialog& d) {
        // One dialog class serves both tables, so the cast cannot tell them apart; the window
        // title, copied above the search, is what distinguishes them.
        auto& f = dynamic_cast<ui::view::TfrmLocalizarNegociacao&>(d);
        titulo = d.windowTitle().toStdString();
        d.findChild<QLineEdit*>("edtentrada")->setText(QString::fromLatin1(c.entrada));
        d.findChild<QLineEdit*>("edtsaida")->setText(QString::fromLatin1(c.saida));
        const std::size_t antes = person.messages().size();
        f.btnFindClick();
        // A new message means that the search was refused. The record count is then not read at
        // all, because no query was run for this case.
        linhas = person.messages().size() > antes ? -1 : f.modelo().query().recordCount();
        if (linhas != 1) return int(QDialog::Rejected);
        f.btnOk()->click();
        return d.result();
      };
      // Returns the key of the chosen row, or 0 when the dialog was left without a choice, as in
      // the three cases that do not find exactly one row.
      const std::int64_t cd = ui::PesquisarTabela(tabela);
      EXPECT_EQ(linhas, c.linhas) << tabela << " " << c.entrada << "/" << c.saida;
      EXPECT_EQ(cd, c.linhas == 1 ? (std::string(tabela) == "negociacao" ? 5 : 6) : 0) << tabela;
      EXPECT_EQ(titulo, std::string(tabela) == "negociacao" ? "Localizar Negociação Contas a Receber"
                                                             : "Localizar Parcelamento Contas a Pagar");
    }
  }
  // The table of cases ends with the two empty boxes, so the refusal is the last message of the
  // whole loop.
  EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  ui::removerPesquisaTabela("negociacao");
  ui::removerPesquisaTabela("parcelamento");
}

// Needs neither database nor session, hence the plain TEST: the checks are static functions
// working on rows built by hand.
TEST(BuscaDuplicata, BaixarAndSlipRefusalsInOrder) {
  using L = ui::TLocalizarDuplicata;
  // Builds a row with just the fields the checks look at. A title tied to an invoice (`saida` not
  // zero) gets document model "55"; whether the invoice was sent is told by `chave55` being
  // filled, and likewise `cte` and `chave57` for the freight document.
  auto linha = [](const char* nu, std::int64_t st, std::int64_t saida, const char* chave55, std::int64_t cte,
                  const char* chave57) {
    L::Linha l;
    l.nuduplicata = nu;
    l.cdstduplicata = st;
    l.cdsaida = saida;
    l.nudocfiscalicms = saida ? "55" : "";
    l.nuchavenfe55 = chave55;
    l.cdcte = cte;
    l.nuchavenfe57 = chave57;
    return l;
  };
  // Status 1 and 4 may be settled together, while a single row of status 2 refuses the whole
  // selection. Title A4 appears twice, without and with its NF-e key, so the key alone makes the
  // difference between refusal and acceptance. An empty text means accepted.
  struct Caso {
    std::vector<L::Linha> linhas;
    std::string mensagem;
  } casos[] = {
      {{linha("A1", 1, 0, "", 0, ""), linha("A2", 4, 0, "", 0, "")}, ""},
      {{linha("A1", 1, 0, "", 0, ""), linha("A3", 2, 0, "", 0, "")},
       "Não é possível baixar.\rSelecione somente documentos abertos ou parciais."},
      {{linha("A4", 1, 7, "", 0, "")},
       "Não é possível baixar contas a receber (A4) de uma nota fiscal eletrônica que não tenha sido enviada."},
      {{linha("A4", 1, 7, "3525", 0, "")}, ""},
      {{linha("A5", 4, 0, "", 9, "")},
       "Não é possível baixar o contas a receber (A5) de um CTE que não tenha sido enviado."},
  };
  for (const Caso& c : casos) EXPECT_EQ(recusaPl([&] { L::ConferirBaixa(c.linhas); }), c.mensagem.empty() ? "(aceito)" : c.mensagem);
  // Slips of settings 0 and 5 go together under 5; 5 and 6 do not; a carnet keeps one customer.
  std::vector<L::Linha> boletos{linha("B1", 1, 0, "", 0, ""), linha("B2", 1, 0, "", 0, "")};
  boletos[1].cdsetboleto = 5;
  // A title without a setting (0) adapts to the others, so 0 and 5 give 5, the value to print
  // with. Two different settings that are both filled, as 6 and 5 below, are refused.
  EXPECT_EQ(L::ConferirBoletos(boletos, false), 5);
  boletos[0].cdsetboleto = 6;
  EXPECT_EQ(recusaPl([&] { L::ConferirBoletos(boletos, false); }),
            "Não é possível emitir boleto de configurações diferentes.\rFavor selecionar contas a receber somente de uma "
            "configuração de boleto.");
  // Back to the pair that was accepted above, so that the different customers are the one
  // remaining reason for the next refusal.
  boletos[0].cdsetboleto = 0;
  boletos[0].cdcliente = 10;
  boletos[1].cdcliente = 11;
  EXPECT_EQ(recusaPl([&] { L::ConferirBoletos(boletos, true); }),
            "Não é possível emitir carne de clientes diferentes.\rFavor selecionar contas a receber somente de um cliente.");
  // A slip or a carnet of an NF-e not yet sent is refused, each with its own word.
  const std::vector<L::Linha> naoEnviada{linha("C1", 1, 7, "", 0, "")};
  EXPECT_EQ(recusaPl([&] { L::ConferirBoletos(naoEnviada, false); }),
            "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota "
            "para depois imprimir o boleto.");
  EXPECT_EQ(recusaPl([&] { L::ConferirBoletos(naoEnviada, true); }),
            "Não é possível emitir carne de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota "
            "para depois imprimir o boleto.");
  // The fine of a day: from the prorogation, else the due date, once past.
  const core::Date hoje = core::Date::fromCivil(2025, 5, 10);
  // Fine of 2 percent as seen on 10 May. A balance of 100 prorogued to the 9th owes 2; prorogued
  // to the 10th or 11th it owes nothing, even though the due date of 1 May is past; with no
  // prorogation the due date counts and 2 is owed again. A zero balance owes nothing.
  struct Multa {
    double saldo;
    core::Date prorrogacao, vencimento;
    double esperado;
  } multas[] = {
      {100, core::Date::fromCivil(2025, 5, 9), core::Date::fromCivil(2025, 5, 1), 2},
      {100, core::Date::fromCivil(2025, 5, 10), core::Date::fromCivil(2025, 5, 1), 0},
      {100, core::Date::fromCivil(2025, 5, 11), core::Date::fromCivil(2025, 5, 1), 0},
      {100, core::Date(), core::Date::fromCivil(2025, 5, 1), 2},
      {0, core::Date::fromCivil(2025, 5, 1), core::Date::fromCivil(2025, 5, 1), 0},
  };
  for (const Multa& m : multas)
    EXPECT_EQ(L::MultaDia(core::Currency::fromDouble(m.saldo), 2, m.prorrogacao, m.vencimento, hoje),
              core::Currency::fromDouble(m.esperado));
}

// Four titles cover the cases: A1 open and overdue, A2 partly received, A3 settled, and A4 tied to
// an NF-e without a key. They decide which rows are listed, which can be settled and which can be
// deleted.
TEST_F(TelaParcelamento, TheReceivablesSearchListsOpenTitlesWithTheirFineAndSettlesOrDeletesThem) {
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO saida (cdempresa, cdsaida, nusaida, nudocfiscalicms, cdcliente) VALUES (1, 7, 700, '55', 10);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, prmulta, prmoradiaria)
      VALUES (1, 1, 'A1', 1, 1, 10, current_date - 30, current_date - 1, current_date - 1, 100, 100, 0, 2, 3);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, prmulta, prmoradiaria)
      VALUES (1, 2, 'A2', 4, 1, 10, current_date - 20, current_date + 1, current_date + 1, 80, 50, 30, 2, 3);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, prmulta, prmoradiaria)
      VALUES (1, 3, 'A3', 2, 1, 10, current_date - 10, current_date - 5, current_date - 5, 70, 0, 70, 2, 3);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, cdsaida,
      dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, prmulta, prmoradiaria)
      VALUES (1, 4, 'A4', 1, 1, 10, 7, current_date - 5, current_date + 5, current_date + 5, 60, 60, 0, 2, 3);
  )");
  // Done before the search opens, because "Baixar" in the search leads to a form of this module
  // that has to be registered by then.
  view::registerTitleForms();
  std::vector<std::string> vistos;
  // A second executor for dialogs opened from within the search. It notes the window title and
  // rejects at once. The current steps could not take that part: they cast to the search dialog
  // and would throw on the settlement form.
  struct Registro : ui::view::ExecucaoDialogo {
    std::vector<std::string>* vistos;
    int executar(QDialog& d) override {
      vistos->push_back(d.windowTitle().toStdString());
      return QDialog::Rejected;
    }
  } registro;
  registro.vistos = &vistos;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    platform::db::Query& q = f.modelo().query();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    const std::size_t antes = person.messages().size();
    f.btnFindClick();
    EXPECT_EQ(person.messages().size(), antes) << "the open-balance box alone is a criterion";
    std::vector<std::string> linhas;
    for (q.first(); !q.eof(); q.next())
      linhas.push_back(q.field("NUDUPLICATA").asString() + " " +
                       core::Currency::fromDouble(q.field("VLMULTADIA").asCurrency().toDouble()).toString());
    // A3 is settled and stays out. The rows run from the latest issue to the oldest. A1 fell due
    // yesterday, so 2 percent of 100 gives a fine of 2; the other two are not yet due.
    EXPECT_EQ(linhas, (std::vector<std::string>{"A4 0", "A2 0", "A1 2"}));
    // Moves the query's cursor to the title with the given number. The actions work on the current
    // row, so this is how the test chooses a title; an unknown number leaves the cursor at the
    // end.
    auto ir = [&](const char* nu) {
      for (q.first(); !q.eof(); q.next())
        if (q.field("NUDUPLICATA").asString() == nu) return;
    };
    QAction* baixar = f.findChild<QAction*>("actbaixar");
    QAction* excluir = f.findChild<QAction*>("actexcluir");
    ir("A4");
    EXPECT_FALSE(excluir->isEnabled()) << "an invoice's title";
    baixar->trigger();
    EXPECT_EQ(ultima(),
              "Não é possível baixar contas a receber (A4) de uma nota fiscal eletrônica que não tenha sido enviada.");
    ir("A2");
    EXPECT_FALSE(excluir->isEnabled()) << "partly received";
    // Swapped in just for this click and put back right after it, so that the settlement form goes
    // to the recorder and later dialogs reach the steps again.
    ui::view::setExecucaoDialogo(&registro);
    baixar->trigger();
    ui::view::setExecucaoDialogo(&roteiro);
    ir("A1");
    EXPECT_TRUE(excluir->isEnabled());
    // The answer is set before the action is triggered, since the question is asked and answered
    // inside trigger(). Each deletion needs its own answer: first No, with the row kept, then Yes.
    person.answer(core::ButtonNo);
    excluir->trigger();
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=1"), 1);
    person.answer(core::ButtonYes);
    excluir->trigger();
    EXPECT_EQ(person.messages().back().text, "Deseja realmente excluir?");
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=1"), 0);
    // Three rows were listed and one was deleted, so the search must have refreshed its result by
    // itself.
    EXPECT_EQ(q.recordCount(), 2);
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(ui::PesquisarTabela("duplicata"), 0);
  EXPECT_EQ(vistos.size(), 1u) << "Baixar opened the settlement form";
  // Clears the searches this test leaves registered, including those of tables it did not open, so
  // the tests that follow do not find them.
  ui::removerPesquisaTabela("duplicata");
  ui::removerPesquisaTabela("negociacao");
  ui::removerPesquisaTabela("parcelamento");
}

// Three titles with one status each: P1 open, P2 partly paid, P3 settled. The print selection is
// checked first, without a dialog; the status boxes, the settlement and the deletion follow inside
// the search.
TEST_F(TelaParcelamento, ThePayablesSearchGroupsItsStatusBoxesAsksBeforeDeletingAndPrintsWithTheCompany) {
  testkit::comMarcaDeSaldos(conn, R"(
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 71, 'P1', 1, 20, current_date - 3,
      current_date + 3, current_date + 3, 100, 100, 0, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 72, 'P2', 4, 20, current_date - 2,
      current_date + 3, current_date + 3, 100, 60, 40, 40);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) VALUES (1, 73, 'P3', 2, 20, current_date - 1,
      current_date + 3, current_date + 3, 100, 0, 100, 100);
  )");
  using L = ui::TLocalizarAutpagto;
  const std::vector<L::Linha> tres{{71, 1, 1, "P1"}, {72, 4, 1, "P2"}, {73, 2, 1, "P3"}};
  // A receipt covers all the chosen titles in one print with their keys in a single filter,
  // whereas the matrix print makes one entry per title. Each entry pairs a number with a filter,
  // and the filter also names the company, because keys are looked up per company.
  const auto recibo = L::Impressoes(L::Impressao::Recibo, tres, 1);
  ASSERT_EQ(recibo.size(), 1u);
  EXPECT_EQ(recibo[0].first, 542);
  EXPECT_EQ(recibo[0].second, "where autpagto.cdautpagto in(71,72,73) and autpagto.cdempresa=1");
  const auto matricial = L::Impressoes(L::Impressao::Matricial, tres, 1);
  // The size is asserted before the third element is read; with fewer entries the index below
  // would run past the end.
  ASSERT_EQ(matricial.size(), 3u);
  EXPECT_EQ(matricial[2].second, "where a.cdautpagto=73 and a.cdempresa=1");
  EXPECT_EQ(L::Impressoes(L::Impressao::Autorizacao, tres, 1)[0].first, 500);
  EXPECT_TRUE(L::Impressoes(L::Impressao::Recibo, {}, 1).empty());

  view::registerTitleForms();
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    platform::db::Query& q = f.modelo().query();
    auto listar = [&] {
      std::vector<std::string> out;
      for (q.first(); !q.eof(); q.next()) out.push_back(q.field("NUAUTPAGTO").asString());
      return out;
    };
    // The open-balance box lists status 1 and 4, the other one 2 and 4. Ticked together they
    // narrow the result instead of widening it, so only P2, which meets both, remains.
    struct Caixas {
      bool aberto, quitado;
      std::vector<std::string> esperado;
    } caixas[] = {{true, false, {"P2", "P1"}}, {false, true, {"P3", "P2"}}, {true, true, {"P2"}}};
    for (const Caixas& c : caixas) {
      f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(c.aberto);
      f.findChild<QCheckBox*>("ckbquitadoparcial")->setChecked(c.quitado);
      f.btnFindClick();
      EXPECT_EQ(listar(), c.esperado) << c.aberto << c.quitado;
    }
    // With both boxes off the supplier becomes the criterion, and all three titles are listed
    // again, so that the settled P3 can be chosen next.
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(false);
    f.findChild<QCheckBox*>("ckbquitadoparcial")->setChecked(false);
    d.findChild<QLineEdit*>("edtcdfornecedor")->setText("20");
    f.btnFindClick();
    // The empty body is intended: the loop only moves the cursor until it stands on P3, the row on
    // which the action will work.
    for (q.first(); !q.eof() && q.field("NUAUTPAGTO").asString() != "P3"; q.next()) {
    }
    f.findChild<QAction*>("actbaixa")->trigger();
    EXPECT_EQ(ultima(), "Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
    for (q.first(); !q.eof() && q.field("NUAUTPAGTO").asString() != "P1"; q.next()) {
    }
    person.answer(core::ButtonNo);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(ultima(), "Deseja realmente excluir?");
    EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=71"), 1);
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=71"), 0);
    // A partly paid title is kept.
    for (q.first(); !q.eof() && q.field("NUAUTPAGTO").asString() != "P2"; q.next()) {
    }
    // The answer is Yes, so if the row survives it is because of the title's partial payment and
    // not because the person declined.
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=72"), 1);
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(ui::PesquisarTabela("autpagto"), 0);
  for (const char* t : {"autpagto", "duplicata", "negociacao", "parcelamento"}) ui::removerPesquisaTabela(t);
}

// F11 in the split dialogs' code edits opens their searches: the chosen
// customer or supplier goes in and is taken as on leaving; the account asks
// the chart of the title's nature.
TEST_F(TelaParcelamento, F11InTheSplitDialogsOpensTheSearchOfTheEdit) {
  // Stands in for the real searches: F11 gets a fixed key, 10 or 20, without a dialog opening, so
  // the steps below meet nothing but the split dialogs.
  ui::registrarPesquisaTabela("cliente", [] { return std::int64_t{10}; });
  ui::registrarPesquisaTabela("fornecedor", [] { return std::int64_t{20}; });
  // The destructor removes both searches however the test ends, even after an exception, so that
  // the fixed keys never reach another test.
  struct Limpar {
    ~Limpar() {
      ui::removerPesquisaTabela("cliente");
      ui::removerPesquisaTabela("fornecedor");
    }
  } limpar;
  QString nome;
  // All start false, so a dialog of the wrong type, which returns early from the steps, still
  // fails the expectations after the call.
  bool amarelo = false, branco = false, seguinte = false;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoDuplicata*>(&d);
    if (!dlg) return int(QDialog::Rejected);
    QTest::keyClick(dlg->edtcdcliente, Qt::Key_F11);
    nome = dlg->lblnmcliente->text();
    // A focused edit is light yellow, white again once left.
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    // The focus events are sent by hand, so the change of colour is checked without relying on the
    // offscreen window being the active one. The events only exercise the handler; the real focus
    // is moved further down.
    QCoreApplication::sendEvent(dlg->edtcdcliente, &entra);
    amarelo = dlg->edtcdcliente->palette().color(QPalette::Base) == QColor(0xFF, 0xFF, 0x93);
    QCoreApplication::sendEvent(dlg->edtcdcliente, &sai);
    branco = dlg->edtcdcliente->palette().color(QPalette::Base) == QColor(Qt::white);
    QTest::keyClick(dlg->edtnuplconta, Qt::Key_F11);
    // Enter in the customer edit goes on to the document number.
    dlg->edtcdcliente->setFocus();
    // Enter could also have pressed a default button. Unchanged messages and a still empty set of
    // instalments show that "Gerar" did not run, and focusWidget() shows where the cursor went.
    const std::size_t ditas = person.messages().size();
    QTest::keyClick(dlg->edtcdcliente, Qt::Key_Return);
    seguinte = dlg->focusWidget() == dlg->edtnudocumento && person.messages().size() == ditas &&
               dlg->controller().mtb().isEmpty();
    clicarGp(d, "btncancelar");
    return d.result();
  };
  // Called directly, without the receivable form. The result is 0 because the dialog was cancelled
  // and there is no first title to open.
  EXPECT_EQ(view::TfrmdlgGerarParcelamentoDuplicata::GerarParcelamentoDuplicata(), 0);
  EXPECT_TRUE(seguinte);
  EXPECT_EQ(nome, QStringLiteral("COMERCIO ACAO"));
  EXPECT_TRUE(amarelo);
  EXPECT_TRUE(branco);
  QString fornecedor;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoAutpagto*>(&d);
    if (!dlg) return int(QDialog::Rejected);
    QTest::keyClick(dlg->edtcdfornecedor, Qt::Key_F11);
    fornecedor = dlg->lblnmfornecedor->text();
    QTest::keyClick(dlg->edtnuplconta, Qt::Key_F11);
    clicarGp(d, "btncancelar");
    return d.result();
  };
  view::TfrmdlgGerarParcelamentoAutpagto::GerarParcelamento();
  EXPECT_EQ(fornecedor, QStringLiteral("ACO FORTE"));
  // The account's search is asked with 1 from the receivable dialog and 2 from the payable one, so
  // each offers accounts of its own nature. Customer and supplier do not appear here, since they
  // went through the registered table searches.
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 1", "Pesquisar plconta 2"}));
}

}  // namespace
}  // namespace orvane::finance::titulostela

// The search-dialog family's standard criteria and its single-instance life,
// offscreen on a seeded database: the customer search as a member (a status
// lookup and a registration period narrowing a real search, then kept for the
// next call), and a small member over payment terms with a range of values.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/filtros.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarcliente;

// Shows a dialog without a modal loop and lets the test drive it.
class ConduzirCliente : public ui::view::ExecucaoDialogo {
 public:
  // Runs while the dialog is visible and plays the user's part. An ASSERT that fails inside it
  // leaves only the step, so executar still hides the dialog and returns a result.
  std::function<void(QDialog&)> passo;
  // Addresses of the dialogs run so far, in call order and not owned; they serve to tell whether
  // two calls got the same dialog.
  std::vector<QDialog*> vistos;
  // The result is set to Rejected before the step runs, so a step that presses nothing ends as a
  // cancel and the search gives 0. Events are processed after show() so that the step meets a
  // dialog already laid out and visible. The final hide() leaves the result as the step set it.
  int executar(QDialog& d) override {
    vistos.push_back(&d);
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

// The seed is chosen so that each criterion drops a different customer: status ATIVO drops 15,
// March 2026 drops 12, and both together leave only 10.
class Familia : public SessionFixture {
 protected:
  // The base runs first, and the connection is open on the test's database before setDtmmain
  // publishes it, because the dialogs made later search through it.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 1, 'ATIVO')");
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 2, 'BLOQUEADO')");
    struct C {
      int cd;
      const char* nome;
      const char* cadastro;
      int status;
    };
    // The one parameter :n fills both nmcliente and rzsocial, so a customer's two names are equal
    // in these tests.
    for (const C& c : {C{10, "SILVA", "2026-03-10", 1}, C{12, "SOUZA", "2026-04-01", 1},
                       C{15, "SANTOS", "2026-03-20", 2}})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, dtcadastro, cdstcliente) "
           "values (1, :c, :n, :n, '" + std::string(c.cadastro) + "', :s)",
           {{"c", c.cd}, {"n", std::string(c.nome)}, {"s", c.status}});
  }
  // Dialogs outlive the call that showed them, so they are discarded first, while the connection
  // they search through is still published. The pointers to conduzir and dtm are then withdrawn
  // before the fixture destroys both members.
  void TearDown() override {
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Walking the list moves the query to its end. The guard puts the current row back on return, so
  // a test can read all the codes and still check, or choose, the row that was current before.
  static std::vector<std::int64_t> codigos(platform::db::Query& q) {
    std::vector<std::int64_t> out;
    platform::db::DatasetPositionGuard guarda(q);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("cdcliente").asInt64());
    return out;
  }
  persistence::Tdtmmain dtm;
  ConduzirCliente conduzir;
};

TEST_F(Familia, TheCustomerSearchNarrowsByLookupAndPeriodAndIsKeptForTheNextCall) {
  // InstanciaAtual only looks and creates nothing, so it gives null until a search has been
  // opened.
  EXPECT_EQ(TfrmLocalizarBase::InstanciaAtual<TfrmLocalizarcliente>(), nullptr);
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    // The key goes to the name edit, where a user would be typing, and the page must change from
    // there.
    QTest::keyClick(f.findChild<QLineEdit*>("edtNome"), Qt::Key_F8);
    ASSERT_EQ(f.paginas()->currentIndex(), 1) << "F8 shows \"Normal\"";
    auto* status = f.findChild<QComboBox*>("cbxcdstcliente");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->itemText(0), "") << "no choice first";
    // Chosen by its text, so the test does not depend on the order in which the lookup lists the
    // statuses.
    status->setCurrentIndex(status->findText("ATIVO"));
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10, 12}));

    auto* de = f.findChild<QDateEdit*>("edtdtcadastroi");
    auto* ate = f.findChild<QDateEdit*>("edtdtcadastrof");
    ASSERT_TRUE(de && ate);
    EXPECT_EQ(de->text().trimmed(), "") << "a period starts empty";
    // The status is still ATIVO, so the two criteria must hold together: 12 falls out for its
    // April date and 15 for its status, leaving 10.
    de->setDate(QDate(2026, 3, 1));
    ate->setDate(QDate(2026, 3, 31));
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10}));
    // Index 0 is the empty choice and takes the status criterion away. The period stays, so 15
    // comes back while 12 remains outside March.
    status->setCurrentIndex(0);
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10, 15}));
    // Ok returns the code of the current row. Moving to the last one makes the expected answer 15,
    // which could not come from simply taking the first row.
    f.listaNormal().last();
    auto* ok = f.findChild<QPushButton*>("btnOkt");
    ASSERT_TRUE(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
  };
  EXPECT_EQ(ui::view::LocalizarCliente(false), 15);
  TfrmLocalizarcliente* primeira = TfrmLocalizarBase::InstanciaAtual<TfrmLocalizarcliente>();
  ASSERT_TRUE(primeira) << "closing only hid it";

  // The second call finds the same dialog as it was left; cancelled, it gives 0.
  conduzir.passo = [&](QDialog& d) {
    // Nothing is typed or searched in this step: the page, the period, the rows and the current
    // row all come from the first call.
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    EXPECT_EQ(&f, primeira);
    EXPECT_EQ(f.paginas()->currentIndex(), 1);
    EXPECT_EQ(f.findChild<QDateEdit*>("edtdtcadastroi")->date(), QDate(2026, 3, 1));
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10, 15}));
    EXPECT_EQ(f.listaNormal().field("cdcliente").asInt64(), 15) << "the current row stays";
    EXPECT_TRUE(f.findChild<QPushButton*>("btnOkt")->isEnabled());
    // Ok is enabled and a row is current at this point, so the 0 expected below can come only from
    // the cancel.
    QTest::mouseClick(f.findChild<QPushButton*>("btnCancelart"), Qt::LeftButton);
  };
  EXPECT_EQ(ui::view::LocalizarCliente(false), 0) << "cancelled even though a row is current";
  ASSERT_EQ(conduzir.vistos.size(), 2u);
  EXPECT_EQ(conduzir.vistos[0], conduzir.vistos[1]);

  // "Limpar Critério" empties the period and the lookup; the search finds everyone again.
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    f.limparCriterio();
    EXPECT_EQ(f.findChild<QDateEdit*>("edtdtcadastroi")->text().trimmed(), "");
    EXPECT_EQ(f.findChild<QComboBox*>("cbxcdstcliente")->currentIndex(), 0);
    // With no criterion left the customer search lists everyone, whereas the payment-terms member
    // further down answers an empty search with a message.
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10, 12, 15}));
  };
  // The step presses no button, so the Rejected set beforehand by executar gives the 0.
  EXPECT_EQ(ui::view::LocalizarCliente(false), 0);
}

// Customer rows take their status colour on both pages: red bold and struck
// out, blue bold, any other colour only the colour, no status the default font.
TEST_F(Familia, CustomerRowsArePaintedInTheirStatusColour) {
  // The low byte of nucor is red, the next green, the third blue: 255 gives (255, 0, 0), 16711680
  // (hex FF0000) gives (0, 0, 255) and 32768 (hex 8000) gives (0, 128, 0).
  exec("update stcliente set nucor=255 where cdstcliente=2");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 3, 'VIP', 16711680)");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 4, 'NOVO', 32768)");
  exec("update cliente set cdstcliente=3 where cdcliente=12");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 20, 'SAMPAIO', 4)");
  // Two ways of having no colour are covered: 30 has no status at all, while 10 keeps ATIVO, a
  // status seeded without a nucor.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 30, 'SOARES')");
  // The look expected of one row. The colour is compared only when pintada is set, so unpainted
  // rows leave it default.
  struct Linha {
    std::int64_t cdcliente;
    bool pintada, negrito, riscada;
    QColor cor;
  };
  const Linha esperadas[] = {{10, false, false, false, {}},
                             {12, true, true, false, QColor(0, 0, 255)},
                             {15, true, true, true, QColor(255, 0, 0)},
                             {20, true, false, false, QColor(0, 128, 0)},
                             {30, false, false, false, {}}};
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    f.paginas()->setCurrentIndex(1);
    f.localizarNormal();
    // The loop below pairs grid row i with esperadas[i], so both the count and the order must
    // match before any row is looked at.
    ASSERT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{10, 12, 15, 20, 30}));
    auto* modelo = f.gradeNormal()->view()->model();
    for (int i = 0; i < 5; ++i) {
      const Linha& e = esperadas[i];
      SCOPED_TRACE(e.cdcliente);
      // An unstyled cell may give no font at all. The isValid() tests below make that read as
      // neither bold nor struck out.
      const QVariant fonte = modelo->index(i, 1).data(Qt::FontRole);
      const QVariant cor = modelo->index(i, 1).data(Qt::ForegroundRole);
      EXPECT_EQ(fonte.isValid() && fonte.value<QFont>().bold(), e.negrito);
      EXPECT_EQ(fonte.isValid() && fonte.value<QFont>().strikeOut(), e.riscada);
      EXPECT_EQ(cor.isValid(), e.pintada);
      if (e.pintada) {
        EXPECT_EQ(cor.value<QBrush>().color(), e.cor);
      }
    }
    // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 700);
      d.grab().save(QString::fromUtf8(dir) + "/localizar-cliente-cores.png");
    }
  };
  EXPECT_EQ(ui::view::LocalizarCliente(false), 0);
  // The rule itself: a colour that is no whole number keeps the default font.
  platform::db::Dataset ds;
  // Declared as text so that the field can hold a value that is not a number.
  ds.defineFields({platform::db::FieldDef::text("nucor", 10)});
  ds.open();
  ds.append();
  ds.field("nucor").setString("azul");
  ds.post();
  // The style is worked out from the current row of any dataset with a nucor field, so neither a
  // dialog nor a database is needed here.
  const platform::widgets::RowStyle s = ui::view::TfrmLocalizarPessoa::EstiloCliente(ds);
  EXPECT_FALSE(s.color.has_value());
  EXPECT_FALSE(s.bold);
}

// What the master-data screens install reaches the search: the customer's
// financial figures for the current "Simples" row, and "&Novo" giving the
// partner just created; without them the search still works.
TEST_F(Familia, TheInstalledFinancialFiguresAndQuickInsertServeTheCurrentCall) {
  std::vector<std::int64_t> figuras;
  // The function is kept by the class, not by one dialog, and refers to the local figuras; the end
  // of the test therefore installs an empty one in its place.
  ui::view::TfrmLocalizarPessoa::setEstatisticaFinanceira(
      [&](std::int64_t cd, QWidget* pai) {
        EXPECT_TRUE(pai);
        figuras.push_back(cd);
      });
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    QTest::keyClicks(f.findChild<QLineEdit*>("edtNome"), "SOU");
    EXPECT_TRUE(f.timer()->isActive());
    // Typing only starts the timer. Calling the query directly gives the rows at once, without
    // waiting for it to fire. "SOU" matches SOUZA alone, hence one row and code 12.
    f.consultarSimples();
    ASSERT_EQ(f.listaSimples().recordCount(), 1);
    QAction* a = f.findChild<QAction*>("actestatisticafinanceira");
    ASSERT_TRUE(a);
    a->trigger();
    EXPECT_FALSE(f.findChild<QPushButton*>("btnnovo")->isVisible()) << "no quick insert installed";
    QTest::mouseClick(f.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  };
  EXPECT_EQ(ui::view::LocalizarCliente(true), 12);
  EXPECT_EQ(figuras, (std::vector<std::int64_t>{12}));

  // Installed between two calls, it must show the button at the next one. No customer has code 77,
  // so that answer can come only from this function.
  ui::view::TfrmLocalizarPessoa::setNovo("cliente", [] { return std::int64_t{77}; });
  conduzir.passo = [&](QDialog& d) {
    auto* novo = d.findChild<QPushButton*>("btnnovo");
    ASSERT_TRUE(novo && novo->isVisible());
    QTest::mouseClick(novo, Qt::LeftButton);
  };
  EXPECT_EQ(ui::view::LocalizarCliente(true), 77) << "the partner just created, not the current row";
  // An empty function takes the quick insert away again, so that later tests find none installed.
  ui::view::TfrmLocalizarPessoa::setNovo("cliente", {});
  ui::view::TfrmLocalizarPessoa::setEstatisticaFinanceira({});
}

// A member of its own: payment terms by a range of minimum values and their status.
class BuscaValor : public ui::TLocalizarBase {
 public:
  // Each field declared here is a criterion the model accepts; the dialog below adds the matching
  // edits under the same field names.
  explicit BuscaValor(platform::db::Connection& c) : TLocalizarBase(c, "condpagto", "c") {
    DeclararFaixaValor("vlminimo");
    DeclararLookup("stcondpagto");
    DeclararFaixaValor("prjurosdesconto");
  }
  std::string SelectBase() const override { return "select c.cdcondpagto, c.nmcondpagto from condpagto c"; }
  std::string OrderBy() const override { return "order by c.cdcondpagto"; }
  // This member has no criteria of its own beyond the declared ones, so it only passes the where
  // clause on.
  void Criterios(std::string& where) const override { AdicionarCriterios(where); }
};

// Holds the model in a base class of its own, because bases are built before members and the
// search dialog's constructor already needs a reference to it.
struct ModeloValor {
  BuscaValor busca{persistence::session().confire()};
};

// ModeloValor must stay first in the list: bases are built in this order and destroyed in reverse,
// so busca exists before the dialog base receives it and outlives that base.
class DialogoValor : private ModeloValor, public TfrmLocalizarBase {
 public:
  DialogoValor() : TfrmLocalizarBase(busca, "Localizar Valor") {
    faixa = AdicionarFaixaValor("Mínimo", "vlminimo");
    status = AdicionarLookup("Status", "cdstcondpagto", "nmstcondpagto");
    // The explicit format replaces the money one: 2.5 reads "2,50" here, while 1234.5 in the
    // minimum value reads "R$ 1.234,50".
    taxa = AdicionarFaixaValor("Juros", "prjurosdesconto", {}, {}, " ,0.00;- ,0.00");
  }
  // In each pair, first is the lower end of the range and second the upper.
  std::pair<QDoubleSpinBox*, QDoubleSpinBox*> faixa, taxa;
  QComboBox* status;
};

// The lookups a company setting hides leave no empty place among the
// criteria shown: the customer's other criteria close up, the supplier's
// type stands first on the line of the IQF class.
TEST_F(Familia, TheCriteriaACompanyDoesNotUseLeaveNoHole) {
  for (const char* v : {"S", "N"}) {
    // Instancia hands back a live dialog when there is one, so without this the "N" round would
    // look at the dialogs made under "S".
    TfrmLocalizarBase::DescartarInstancias();
    masterdata::TEmpresa& e = sessao->empresa;
    e.borepresentante = e.boclientermatividade = e.boclientetpcliente = e.boclientemensalidade = v;
    e.bofornecedoriqf = v;
    auto& c = TfrmLocalizarBase::Instancia<TfrmLocalizarcliente>();
    // The dialog has not been shown yet, so isVisible() would be false for every widget.
    // isHidden() tells whether this one was hidden itself.
    EXPECT_EQ(c.findChild<QWidget*>("cbxcdrepresentante")->isHidden(), std::string(v) == "N");
    EXPECT_EQ(buracoNaGrade(c.findChild<QWidget*>("tbsoutras")), "") << v;
    mostrarPaginaDe(c.findChild<QWidget*>("tbsoutras"));
    fotografar(c, (std::string("localizar-cliente-outras-") + v).c_str());
    auto& f = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarFornecedor>();
    QWidget* tipo = f.findChild<QWidget*>("cbxCDTPFORNECEDOR");
    // The lookup may sit in a grid nested in others; indexOf gives -1 for any layout that does not
    // hold it directly, which leaves the one that does.
    QGridLayout* g = nullptr;
    for (QGridLayout* l : f.findChildren<QGridLayout*>())
      if (l->indexOf(tipo) >= 0) g = l;
    ASSERT_NE(g, nullptr);
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(tipo), &linha, &coluna, &linhas, &colunas);
    // The same column is expected whether the IQF class lookup is shown or hidden, so the setting
    // does not move the type.
    EXPECT_EQ(coluna, 1) << v;
    EXPECT_EQ(f.findChild<QWidget*>("cbxcdclfornecedor")->isHidden(), std::string(v) == "N");
  }
}

TEST_F(Familia, ARangeOfValuesAndALookupFeedTheSearchOfAnyMember) {
  exec("insert into stcondpagto (cdstcondpagto, nmstcondpagto) values (77, 'ESPECIAL')");
  struct T {
    int cd;
    const char* nome;
    const char* minimo;
    int status;
  };
  // Status 0 in this table means no status and is stored as null, so 60 DIAS must drop out
  // whenever the lookup is used.
  for (const T& t : {T{1, "A VISTA", "0", 77}, T{2, "30 DIAS", "150.50", 77}, T{3, "60 DIAS", "1234.50", 0}})
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, vlminimo, cdstcondpagto) values "
         "(1, :c, :n, :v, :s)",
         {{"c", t.cd},
          {"n", std::string(t.nome)},
          {"v", std::string(t.minimo)},
          {"s", t.status == 0 ? core::Value{} : core::Value{t.status}}});
  DialogoValor& d = TfrmLocalizarBase::Instancia<DialogoValor>();
  EXPECT_EQ(&TfrmLocalizarBase::Instancia<DialogoValor>(), &d) << "one live instance";
  ASSERT_EQ(d.faixa.first->objectName(), "edtvlminimoi");
  ASSERT_EQ(d.faixa.second->objectName(), "edtvlminimof");
  EXPECT_EQ(d.status->objectName(), "cbxcdstcondpagto");
  d.faixa.first->setValue(1234.5);
  EXPECT_EQ(d.faixa.first->text(), "R$ 1.234,50");
  d.taxa.second->setValue(2.5);
  EXPECT_EQ(d.taxa.second->text(), "2,50") << "a rate shows no money sign";
  // Zero is the empty state of a range edit. A rate left at 2.5 would join every search below as
  // one more criterion.
  d.taxa.second->setValue(0);

  auto rows = [&] {
    std::vector<std::int64_t> out;
    platform::db::Query& q = d.modelo().query();
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("cdcondpagto").asInt64());
    return out;
  };
  // What the cases fix: both ends are inclusive and may be given in either order, so 2000 to 100
  // finds the same as 100 to 2000. A lower value alone asks for exactly that value: 150.5 finds
  // term 2 and not term 3 at 1234.50. An upper value alone takes everything up to it: 200 finds 0
  // and 150.50. A status narrows the range further.
  struct Caso {
    double de, ate;
    const char* status;
    std::vector<std::int64_t> codigos;
  } casos[] = {
      {100, 2000, "", {2, 3}},  {2000, 100, "", {2, 3}},  {150.5, 0, "", {2}},
      {0, 200, "", {1, 2}},     {0, 0, "ESPECIAL", {1, 2}},  {100, 2000, "ESPECIAL", {2}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.de) + " " + std::to_string(c.ate) + " " + c.status);
    d.faixa.first->setValue(c.de);
    d.faixa.second->setValue(c.ate);
    // findText gives -1 for a text not in the list, and max turns that into index 0, the empty
    // choice.
    d.status->setCurrentIndex(std::max(0, d.status->findText(c.status)));
    d.btnFindClick();
    EXPECT_EQ(rows(), c.codigos);
  }
  // Nothing filled: the family asks for a criterion.
  d.LimparCriterio();
  EXPECT_EQ(d.faixa.first->value(), 0);
  // With both ranges at zero and no status chosen there is no criterion, so the click must end in
  // the message rather than list every term.
  d.btnFindClick();
  EXPECT_EQ(person.messages().back().text,
            "É obrigatório o preenchimento de algum critério para realizar a consulta.");
}

}  // namespace
}  // namespace orvane::uitest

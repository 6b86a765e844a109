// "Distribuição DFE" offscreen on a real session: registered as the main
// window's Gerenciador entry, the keys under each status filter with its
// caption, the month tree, the actions a key's packets allow, the row colours
// and the user's rights on the actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QFont>
#include <QLabel>
#include <QTreeWidget>

#include "session/view/formularios.h"
#include "tests/ui/foto.h"
#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "einvoice/issue/view/registro.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/ui/fixture.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::TfrmmanagerDistribuicaoDFE;

// Three keys go into the database before each test, so a form built in the test finds them when it
// opens. The lists expected below rest on each key's status, month and number of packets.
class GerenciadorDFe : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    // An open key (its summary only), an available one (summary and document) and a cancelled one.
    const char* chaves[] = {"35250611222333000181550010000000011000000011", "35250611222333000181550010000000021000000021",
                            "35250511222333000181550010000000031000000031"};
    const core::Date datas[] = {core::Date::fromCivil(2025, 6, 10), core::Date::fromCivil(2025, 6, 11),
                                core::Date::fromCivil(2025, 5, 2)};
    // Keys 1 and 2 share status 1, so the status column alone can't tell Aberto from Disponível;
    // what differs between them is the count in `pacotes`. Key 3, with status 2, is the one listed
    // under Cancelada.
    const int status[] = {1, 1, 2};
    const int pacotes[] = {1, 2, 1};
    int nsu = 0;
    for (int i = 0; i < 3; ++i) {
      exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdtpchavedfe, cdstchavedfe, bolancado, nmemitente, "
           "dtemissao, nuserie, nudocumento, vltotal) values (1, :c, :k, 1, :s, 'N', 'FORNECEDOR', :d, 1, :n, 10)",
           {{"c", i + 1}, {"k", std::string(chaves[i])}, {"s", status[i]}, {"d", datas[i]}, {"n", i + 1}});
      // The packet number runs on across the keys: key 1 gets 1, key 2 gets 2 and 3, key 3 gets 4.
      // It serves as the row's code and as `nusu`, so it must not restart for a new key.
      for (int p = 0; p < pacotes[i]; ++p)
        exec("insert into distribuicaodfe (cdempresa, cddistribuicaodfe, cdchavedfe, nusu, nuchavenfe, dsxml) values "
             "(1, :d, :c, :n, :k, '<resNFe/>')",
             {{"d", ++nsu}, {"c", i + 1}, {"n", nsu}, {"k", std::string(chaves[i])}});
    }
    // 4 is the number of the last packet written above; 9 differs from it so that the two labels
    // can't pass with their values swapped.
    exec("update empresa set nunsu = 4, numaxnsu = 9 where cdempresa = 1");
  }
  // Walks the form's own dataset, so it sees the filter in force, then returns to the first row
  // because the checks that follow look at the current key.
  static std::vector<std::string> chaves(TfrmmanagerDistribuicaoDFE& f) {
    std::vector<std::string> out;
    auto& q = f.qry();
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("NUCHAVENFE").asString());
    q.first();
    return out;
  }
};

TEST_F(GerenciadorDFe, TheFiltersTheTreeAndTheActionsOfAKey) {
  // Emptied first, so that the entry found by the ASSERT can only come from this `registerForms`
  // call.
  app::view::clearFormRegistrations();
  einvoice::view::registerForms();
  ASSERT_NE(app::view::moduleForm("actmanagerdistribuicaodfe"), nullptr);

  TfrmmanagerDistribuicaoDFE form(nullptr);
  form.show();
  EXPECT_EQ(chaves(form).size(), 3u) << "it opens with \"Todas\"";
  EXPECT_TRUE(form.findChild<QAction*>("acttodas")->isChecked());
  EXPECT_EQ(form.rotulo("lblnunsu")->text(), QStringLiteral("4"));
  EXPECT_EQ(form.rotulo("lblnumaxnsu")->text(), QStringLiteral("9"));

  form.findChild<QAction*>("actaberto")->trigger();
  EXPECT_EQ(form.rotulo("pnl")->text(), QStringLiteral("Distribuição DFE - Aberto"));
  EXPECT_EQ(chaves(form), std::vector<std::string>{"35250611222333000181550010000000011000000011"});
  EXPECT_FALSE(form.findChild<QAction*>("actimprimir")->isEnabled()) << "a summary alone prints nothing";
  form.findChild<QAction*>("actdisponivel")->trigger();
  EXPECT_EQ(chaves(form), std::vector<std::string>{"35250611222333000181550010000000021000000021"});
  EXPECT_TRUE(form.findChild<QAction*>("actimprimir")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actexportar")->isEnabled());
  EXPECT_EQ(form.qrydistribuicao().recordCount(), 2);
  form.findChild<QAction*>("actcancelada")->trigger();
  EXPECT_EQ(chaves(form), std::vector<std::string>{"35250511222333000181550010000000031000000031"});
  // Row 0 is the cancelled key only because the Cancelada filter leaves a single row.
  auto& m = form.grade()->model();
  const QFont fonte = m.data(m.index(0, 1), Qt::FontRole).value<QFont>();
  EXPECT_TRUE(fonte.strikeOut() && fonte.bold());
  EXPECT_EQ(m.data(m.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  form.findChild<QAction*>("acttodas")->trigger();
  uitest::fotografar(form, "distribuicao-dfe");
  form.findChild<QAction*>("actcancelada")->trigger();

  // The month tree: a month of the NF-e branch lists that month's keys only.
  QTreeWidgetItem* maio = nullptr;
  // A named `std::function` lets the lambda call itself for the children. It doesn't stop at a
  // match, so the last "MAIO" under the first branch wins.
  std::function<void(QTreeWidgetItem*)> achar = [&](QTreeWidgetItem* i) {
    if (i->text(0) == QStringLiteral("MAIO")) maio = i;
    for (int c = 0; c < i->childCount(); ++c) achar(i->child(c));
  };
  achar(form.trv()->topLevelItem(0));
  ASSERT_NE(maio, nullptr);
  // Back to Todas before the month is chosen: under Cancelada the list would already hold just the
  // May key, and the tree would prove nothing.
  form.findChild<QAction*>("acttodas")->trigger();
  form.trv()->setCurrentItem(maio);
  EXPECT_EQ(chaves(form), std::vector<std::string>{"35250511222333000181550010000000031000000031"});
}

TEST_F(GerenciadorDFe, TheRightsOfTheUserHoldOnTheManager) {
  // The rights are written before the form is built. They name one action, and `actexportar`,
  // which has no row here, stays visible.
  direitos({{"frmmanagerdistribuicaodfe", "actConsultarDFe", "N", "S"}});
  TfrmmanagerDistribuicaoDFE form(nullptr);
  form.show();
  EXPECT_FALSE(form.findChild<QAction*>("actConsultarDFe")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actexportar")->isVisible());
}

}  // namespace
}  // namespace orvane::einvoicetest

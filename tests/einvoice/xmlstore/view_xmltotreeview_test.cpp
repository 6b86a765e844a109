// The XML viewer offscreen: the tree under the root element (elements with
// elements as their names, leaves as "name = value", empty elements left out),
// the text without accents, nothing shown for an empty text, the parser's
// error for a text that is not XML.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

#include "einvoice/xmlstore/view/xmltotreeview.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::Tfrmdlgxmltotreeview;

struct ContaDialogos : ui::view::ExecucaoDialogo {
  int vezes = 0;
  std::vector<std::string> linhas;
  int executar(QDialog& d) override {
    ++vezes;
    auto* v = dynamic_cast<Tfrmdlgxmltotreeview*>(&d);
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* i, int nivel) {
      linhas.push_back(std::string(static_cast<std::size_t>(nivel) * 2, ' ') + i->text(0).toStdString());
      for (int c = 0; c < i->childCount(); ++c) walk(i->child(c), nivel + 1);
    };
    for (int t = 0; v && t < v->trv()->topLevelItemCount(); ++t) walk(v->trv()->topLevelItem(t), 0);
    return QDialog::Accepted;
  }
};

class VisualizadorXml : public uitest::SessionFixture {};

TEST_F(VisualizadorXml, TheTreeTheTextAndNothingForAnEmptyText) {
  ContaDialogos conta;
  ui::view::setExecucaoDialogo(&conta);
  const std::string xml =
      "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência"
      "</xMotivo><vazio/><infCad><IE>110042490114</IE><xNome>AÇÚCAR LTDA</xNome></infCad></infCons></retConsCad>";
  Tfrmdlgxmltotreeview::ExibirXMLEmArvore("Consulta Cadastro", xml);
  EXPECT_EQ(conta.vezes, 1);
  EXPECT_EQ(conta.linhas, (std::vector<std::string>{"infCons", "  cStat = 111",
                                                    "  xMotivo = Consulta cadastro com uma ocorrencia", "  infCad",
                                                    "    IE = 110042490114", "    xNome = ACUCAR LTDA"}));
  Tfrmdlgxmltotreeview d;
  ASSERT_TRUE(d.carregar("Consulta Cadastro", xml));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Consulta Cadastro"));
  EXPECT_NE(d.mem()->toPlainText().indexOf(QStringLiteral("ACUCAR LTDA")), -1);
  // The three pages, the document laid out one element a line on "XML".
  QStringList paginas;
  for (int i = 0; i < d.pgc()->count(); ++i) paginas << d.pgc()->tabText(i);
  EXPECT_EQ(paginas, (QStringList{"Tree View", "XML", "Texto"}));
  EXPECT_NE(d.wbxml()->toPlainText().indexOf(QStringLiteral("\n    <infCad>\n      <IE>110042490114</IE>\n      "
                                                            "<xNome>ACUCAR LTDA</xNome>")),
            -1)
      << d.wbxml()->toPlainText().toStdString();
  // With ORVANE_SCREENSHOT_DIR set, the "XML" page as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    d.pgc()->setCurrentIndex(1);
    d.resize(1366, 768);
    d.grab().save(QString::fromUtf8(dir) + "/xml-visualizador.png");
  }
  // "Fechar" clicked closes the dialog with OK.
  d.show();
  auto* fechar = d.findChild<QPushButton*>(QStringLiteral("btnfechar"));
  ASSERT_NE(fechar, nullptr);
  EXPECT_EQ(fechar->text(), QStringLiteral("Fechar"));
  QTest::mouseClick(fechar, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);

  Tfrmdlgxmltotreeview::ExibirXMLEmArvore("Exibir XML", "");
  EXPECT_EQ(conta.vezes, 1) << "nothing shown";
  EXPECT_ANY_THROW(Tfrmdlgxmltotreeview::ExibirXMLEmArvore("Exibir XML", "<a><b></a>"));
  EXPECT_EQ(conta.vezes, 1);
  // A lone root element is a document with a node: shown, with an empty tree.
  conta.linhas.clear();
  Tfrmdlgxmltotreeview::ExibirXMLEmArvore("Exibir XML", "<retorno/>");
  EXPECT_EQ(conta.vezes, 2);
  EXPECT_TRUE(conta.linhas.empty());
  ui::view::setExecucaoDialogo(nullptr);
}

}  // namespace
}  // namespace orvane::einvoicetest

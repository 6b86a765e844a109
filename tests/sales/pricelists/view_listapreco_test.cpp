// The price-list form offscreen over a real database copy: a new list with
// its default status, lines added from the product search, the refusals of a
// line's sale price, list and lines saved together, the copy, and the form's
// place in the main window.
#include <cstdlib>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/db/query.h"
#include "sales/orders/view/registro.h"
#include "sales/pricelists/view/listapreco.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::sales::view::TfrmListaPreco;
using State = db::Dataset::State;

class FormularioListaPreco : public orvane::uitest::SessionFixture {
 protected:
  // A product needs a type and a group, so those rows go in before it. The two products cost 10.5
  // and 21, the prices that the search copies into the lines.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The persistence code reaches the database through this pointer to a member, which TearDown
    // takes back before the base closes.
    orvane::persistence::setDtmmain(&dtm);
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 1, 'GERAL', '1')");
    for (int p : {1, 2})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, "
           "nuclfiscal, cdgrupo, cdunidade, vlvenda) values (1, :p, :n, 'S', 1, '00', '0', '12345679', 1, 1, :v)",
           {{"p", p}, {"n", "PRODUTO " + std::to_string(p)}, {"v", 10.5 * p}});
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Empty when nothing has been said, so it can be streamed into an assertion at any time.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    // Leaves only this helper when the action is missing; the test that called it goes on.
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
};

TEST_F(FormularioListaPreco, UmaListaNovaComLinhasDaBuscaDeProdutosGravaTudoJunto) {
  TfrmListaPreco form;
  form.show();
  bool contrato = false;
  // The label is looked for by its text among the form's children, so the check does not depend on
  // its object name.
  for (QLabel* l : form.findChildren<QLabel*>()) contrato = contrato || l->text() == "Contrato";
  EXPECT_TRUE(contrato);
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("cdstlistapreco").asInteger(), 1) << "the status marked for new lists";
  form.qry().field("nmlistapreco").setString("ATACADO");
  // The fixture's search answers from this queue, one product code to a line, so the answer has to
  // be there before the action is triggered.
  busca.textos.push_back("1\n2\n");
  executar(form, "actprodutositlistapreco");
  // One multi-select search for the whole choice, not one search for each product.
  ASSERT_EQ(busca.chamadas.size(), 1u);
  EXPECT_EQ(busca.chamadas[0], "LocalizarMultiSelect produto");
  db::Query& it = form.qrydetail();
  ASSERT_EQ(it.recordCount(), 2) << ultima();
  // Moves to the first line, which is product 1. The edits and the grid's row 0 below refer to
  // this line.
  it.first();
  EXPECT_EQ(it.field("cdproduto").asInteger(), 1);
  // The search gave only the code. The name and the price of 10.5 were taken from the product.
  EXPECT_EQ(it.field("nmproduto").asString(), "PRODUTO 1");
  EXPECT_DOUBLE_EQ(it.field("vlvenda").asDouble(), 10.5);
  EXPECT_DOUBLE_EQ(it.field("prdescontomaximo").asDouble(), 0);
  {
    // The prices and rates of a line read as money ("10,50", "5,00"), not as bare numbers.
    it.edit();
    // A discount of 5 is set just to see how the grid writes it, and is put back to 0 afterwards
    // so that the rest of the test starts from the line as it was added.
    it.field("prdescontomaximo").setDouble(5);
    it.post();
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("tbv");
    ASSERT_NE(g, nullptr);
    // Compares the text the grid displays, not the value in the dataset: 10.5 has to read "10,50"
    // and 5 has to read "5,00".
    for (auto [campo, texto] : {std::pair{"vlvenda", "10,50"}, {"prdescontomaximo", "5,00"}})
      EXPECT_EQ(g->rows().index(0, g->model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
          << campo;
    it.edit();
    it.field("prdescontomaximo").setDouble(0);
    it.post();
  }
  // The lines already carry the code of a list that is not yet in the database, which is what ties
  // them together at the save.
  EXPECT_EQ(it.field("cdlistapreco").asInt64(), form.qry().field("cdlistapreco").asInt64());
  EXPECT_EQ(getInt("select count(*) from listapreco"), 0) << "nothing is written before the save";

  // The sale price of a line: not negative, not empty.
  it.edit();
  it.field("vlvenda").setDouble(-1);
  // A refused post leaves the line in edit, so the next value can be set without calling edit
  // again.
  EXPECT_THROW(it.post(), orvane::core::ValidationError);
  it.field("vlvenda").setNull();
  try {
    it.post();
    ADD_FAILURE() << "an empty price is refused";
  } catch (const orvane::core::ValidationError& e) {
    // The empty and the negative price have separate messages, so the exact text is compared and
    // not just the type of the exception.
    EXPECT_STREQ(e.what(), "Valor de venda é um campo obrigatório.");
  }
  it.field("vlvenda").setDouble(-1);
  try {
    it.post();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Valor de venda não pode ser negativo.");
  }
  // A valid price ends the edit. The 9 also marks this line for the count after the save.
  it.field("vlvenda").setDouble(9);
  it.post();

  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // Read after the save and kept, because the form moves on to another list when the copy opens.
  const std::int64_t cd = form.qry().field("cdlistapreco").asInt64();
  EXPECT_EQ(getStr("select nmlistapreco from listapreco where cdempresa=1 and cdlistapreco=:l", {{"l", cd}}), "ATACADO");
  EXPECT_EQ(getInt("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=:l and cdusuarioi=1",
                   {{"l", cd}}),
            2);
  // Exactly one line has the edited price; the second keeps the 21 of its product.
  EXPECT_EQ(getInt("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=:l and vlvenda=9",
                   {{"l", cd}}),
            1);

  // "Copiar" opens the copy.
  executar(form, "actcopiar");
  // A different code means that the form now shows the copy and no longer the source. The count of
  // two lists further down shows that the copy is stored as well.
  EXPECT_NE(form.qry().field("cdlistapreco").asInt64(), cd) << ultima();
  EXPECT_EQ(form.qrydetail().recordCount(), 2);
  EXPECT_EQ(getInt("select count(*) from listapreco"), 2);
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    // Lets the resize and the layout finish before the picture is taken.
    QCoreApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/listapreco.png");
  }
}

TEST_F(FormularioListaPreco, UmCodigoDigitadoQueNaoEProdutoNaoPreencheALinha) {
  TfrmListaPreco form;
  form.show();
  executar(form, "actnovo");
  form.qry().field("nmlistapreco").setString("VAREJO");
  // The setup creates only products 1 and 2, so 777 finds nothing.
  busca.textos.push_back("777\n");
  executar(form, "actprodutositlistapreco");
  EXPECT_EQ(getInt("select count(*) from listapreco"), 0);
  // The unknown code must not reach the line: cdproduto reads as 0.
  EXPECT_EQ(form.qrydetail().field("cdproduto").asInteger(), 0);
}

// "Imprimir" drops down the user reports of the price-list form, each on the
// list shown.
TEST_F(FormularioListaPreco, ImprimirListaOsRelatoriosDoUsuarioDoFormulario) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  // The report is tied to the form through cdform 99, whose component name is that of the
  // price-list form. The rows go in before the form is built, so the menu can find them.
  exec("insert into form (cdform, nmform, nmcomponente) values (99, 'FRMLISTAPRECO', 'FRMLISTAPRECO')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 902, 1, 1, 99, 'R', 'TABELA DE PRECOS', 1, "
       "'S', 'N', 'V')");
  TfrmListaPreco form;
  form.show();
  QAction* imprimir = form.findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->shortcut(), QKeySequence("Ctrl+I"));
  ASSERT_NE(imprimir->menu(), nullptr);
  const QList<QAction*> entradas = imprimir->menu()->actions();
  ASSERT_FALSE(entradas.isEmpty());
  // The entry is made of the report's code and its title, not of its name 'R'. Only the last entry
  // is compared, so others may come before it.
  EXPECT_EQ(entradas.back()->text().toStdString(), "902 - TABELA DE PRECOS");
  // The entry carries the address of its dataset as a number in the "dados" property. It must be
  // the form's own dataset, which is how the report gets the list on screen.
  EXPECT_EQ(reinterpret_cast<orvane::platform::db::Dataset*>(entradas.back()->property("dados").value<quintptr>()),
            &form.qry());
}

TEST_F(FormularioListaPreco, OMenuAbreOFormularioEAImportacaoDoAplicativoEstaConstruida) {
  // Starts from empty registrations, so the form found below comes from this call of
  // registerForms.
  orvane::app::view::clearFormRegistrations();
  orvane::sales::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("actlistapreco"));
  EXPECT_TRUE(catalogo.isBuilt("actProcessarPedidoApp"));
  // Being a menu entry is not enough: isBuilt still answers false for an action without anything
  // built behind it.
  EXPECT_FALSE(catalogo.isBuilt("actProcessarPedidoNuvem"));
  // "Utilitários > Importação > Pavo": silent with nothing waiting, then told.
  ASSERT_TRUE(catalogo.isBuilt("actimportacaopavo"));
  // Earlier messages are dropped, so the empty check below speaks only for the import.
  person.clear();
  (*catalogo.handler("actimportacaopavo"))();
  EXPECT_TRUE(person.messages().empty());
  // One order with importado at 0 is waiting, so the same handler now has work to do and reports
  // the end with a single message.
  exec("insert into pavo_pedidos (codigo_pedido, importado, codclassificacaoped) values (1, 0, 2)");
  (*catalogo.handler("actimportacaopavo"))();
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Importação concluída!");
  const auto* r = orvane::app::view::moduleForm("actlistapreco");
  ASSERT_NE(r, nullptr);
  // No parent is given, so the unique_ptr owns the form and deletes it at the end of the test.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmlistapreco");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace

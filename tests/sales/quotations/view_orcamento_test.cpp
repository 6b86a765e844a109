// The quotation form offscreen over a real database copy: the save's type
// checks, the revision question, the fully approved quotation, the status
// menu's decline; the header rules (the customer's ICMS rate, the days to
// delivery, the payment lines after the save, the customer's note); the
// item rules (multiple, maximum discount with its approval, promotional
// limit, ICMS reduction); the production cost (drawing weights, roundings,
// the product structure per unit of the multiplier); and "Gerar Pedido".
#include <fstream>

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QCheckBox>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/sales/regra_venda_fixture.h"
#include "session/classe/senha.h"
#include "session/rotina/datahora.h"
#include "session/view/formularios.h"
#include "session/view/permissaoform.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/view/pedido.h"
#include "sales/orders/view/registro.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/controller/gerarpedido.h"
#include "core/text.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/view/detalheorcamento.h"
#include "sales/quotations/view/orcamento.h"
#include "reports/menu/view/menu_relat.h"
#include "sales/quotations/controller/detalheorcamento.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/weight/view/calculo_peso.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"
#include "tests/ui/foto.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using orvane::core::Date;
using orvane::sales::view::TfrmOrcamento;
using State = db::Dataset::State;

using RoteiroOrcamento = orvane::uitest::RoteiroDialogo;

// Common ground for the quotation tests. It installs hooks that outlive a single call (main data
// module, dialog script, signature, decline handler), seeds one company with products, a customer,
// a quotation type and a payment term, and offers helpers that drive the form as a person would.
// Tests switch further options on with SQL, so a changed seed value here moves the expected
// amounts in many of them.
class FormularioOrcamento : public orvane::uitest::SessionFixture {
 protected:
  // The base SetUp comes first because the database file, the connection and the session it
  // prepares are used by every line after it. The hooks are installed before any form is built,
  // and the seeds run in dependency order: product types before products, the term before its
  // instalment.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // Dialogs run through this hook are handed to the script instead of waiting for a person, so a
    // test that opens one sets `roteiro.passos` first. The pointer refers to a member of the
    // fixture, which is why TearDown takes it back.
    ui::view::setExecucaoDialogo(&roteiro);
    orvane::sales::view::registerForms();
    // Signatures are asked of the person as login and password.
    orvane::sales::setAssinatura(nullptr);
    // State 35 makes the company's own state the one the ICMS tests treat as internal, and regime
    // 3 is the one a quotation type is compared with: a type of regime 4 counts as another regime,
    // a type of regime 3 does not.
    exec("update empresa set cdtpregime=3, cduf=35 where cdempresa=1");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bodescontopromocional) values "
         "(1, 1, 'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bodescontopromocional) values "
         "(1, 2, 'PROMOCAO', 'S', 'S')");
    // Read after both inserts so that the list in memory holds the two product types before the
    // first product that refers to them is created.
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    // The sale prices 10, 5, 20 and 100 are the base of nearly every expected amount below: two of
    // product 1 make 20.00. Product 4 is the one whose type allows a promotional discount.
    produto(1, 1, 10);
    produto(2, 1, 5);
    produto(3, 1, 20);
    produto(4, 2, 100);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 1, 'CLIENTE UM', 0)");
    // The type starts with few options set. A test that needs another one (main product, revision,
    // production cost, taxes) updates this row, and must do so before the form reads it or else
    // change the form's copy as well.
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, bodesconto, botpag) values "
         "(1, 1, 'COMERCIAL', 'S', 'S', 'N')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 1, 'A VISTA', 1)");
    // One instalment at zero days gives a quotation a single payment line; the payment test relies
    // on counting exactly one.
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 0)");
  }
  // The pointers installed by SetUp refer to members of this fixture, so they are cleared while
  // those members still exist. Left in place they would dangle into the next test. The base goes
  // last because it takes down the session and database the hooks belong to.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    orvane::sales::setDeclinarOrcamento(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Inserts a sellable product whose typed code equals its number, which is why the tests type "1"
  // or "3" to get products 1 and 3. The insert goes through the stock wrapper because it writes a
  // stock quantity. Item type '04' is one the production-cost rules accept, so a test that wants a
  // refusal changes it afterwards.
  void produto(int cd, int tipo, double preco) {
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, vlvenda, qtestoque, "
         "cdtpitem, cdorigem, nuclfiscal, cdgrupo, cdunidade, boorcamento) values (1, :c, :d, :n, 'S', :t, :v, 100, '04', "
         "'0', '84818099', 1, 1, 'S')",
         {{"c", cd}, {"d", std::to_string(cd)}, {"n", "PRODUTO " + std::to_string(cd)}, {"t", tipo}, {"v", preco}});
  }
  // Gives an empty text when nothing was said, because calling `back()` on an empty list is
  // undefined. It is also streamed into many assertions so that a failure shows what the form
  // answered.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The assertion ends this helper only, not the test that called it: a wrong action name is
  // recorded as a failure and the caller goes on with its next line.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Starts a quotation and fills the two header fields the tests share. Setting them runs the
  // header rules of the customer and of the payment term. The quotation type is not set here: the
  // tests that switch options on in type 1 count on the new quotation having that type.
  void novo(TfrmOrcamento& f) {
    executar(f, "actnovo");
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("cdcliente").setInt64(1);
    f.qry().field("cdcondpagto").setInt64(1);
  }
  // Adds and posts one item. The product is typed before the quantity, so its rules have already
  // filled the price when the quantity makes the total. Tests that need the other order, or an
  // item still being edited, write the fields themselves.
  void item(TfrmOrcamento& f, const char* produto, double qt) {
    db::Query& i = f.qrydetail();
    i.append();
    i.field("cddigitado").setString(produto);
    i.field("qtitem").setDouble(qt);
    i.post();
  }
  // Returns what the form said during this save, or an empty text when it saved silently. The
  // count is taken first because messages of earlier steps stay in the list; without it an old
  // message would be read as the answer to this save. When several come, the last one is returned.
  std::string salvar(TfrmOrcamento& f) {
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    return person.messages().size() > antes ? ultima() : "";
  }
  // Turns a refusal into a comparable value. Field rules refuse by throwing, so the text of the
  // exception is the message for the person, and an empty text means the change was accepted. An
  // exception not derived from std::exception passes through and fails the test.
  static std::string recusa(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // The script that answers dialogs. A test assigns `passos`, which receives the dialog and
  // returns its result, and may replace it halfway; `mostrados` counts the dialogs that came up.
  // Functions assigned here often capture locals by reference, so no dialog may open after those
  // locals are gone.
  RoteiroOrcamento roteiro;
  orvane::persistence::Tdtmmain dtm;
};

// The texts a person reads in the boxes named `nomes` of `w`.
std::vector<std::string> textosDe(QWidget& w, std::initializer_list<const char*> nomes) {
  // The result keeps the order of the names asked for, so one comparison checks several boxes at
  // once.
  std::vector<std::string> r;
  for (const char* n : nomes) {
    auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(n));
    // A box that does not exist gives a marker with its name instead of a crash, so the failed
    // comparison shows which one is absent.
    r.push_back(e ? e->text().toStdString() : std::string("(sem ") + n + ")");
  }
  return r;
}

// Walks one quotation through four saves: refused without items, accepted once the type quotes a
// main product, silent on revisions while the type does not number them, and asking when it does.
// Each phase uses the row the previous one stored, so their order matters.
TEST_F(FormularioOrcamento, TheSaveFollowsTheTypeAndAsksTheRevisionOnlyWhenTheTypeNumbersThem) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  EXPECT_EQ(salvar(form), "Preenchimento dos produtos do Orçamento obrigatório!");
  // A refused save leaves the form in Insert with nothing written, so the same quotation can be
  // completed and saved again below.
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_EQ(getInt("select count(*) from orcamento"), 0);

  // A type for a main product saves without items.
  exec("update tporcamento set boproduto='S' where cdtporcamento=1");
  // The open form keeps its own copy of the type's flags, so the SQL update alone would not reach
  // the quotation already being written. Both are changed to keep the copy and the row in
  // agreement.
  form.regras().ftela.Ftela.tporcamento.boproduto = "S";
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(form.qry().state(), State::Browse);
  ASSERT_EQ(getInt("select count(*) from orcamento"), 1);
  const std::int64_t cd = getInt("select cdorcamento from orcamento");

  // Without the type's revision flag nothing is asked and no revision row is written.
  executar(form, "acteditar");
  item(form, "1", 2);
  // Taken before the save so that the loop looks only at messages this save produced; any of them
  // may come except the revision question.
  const std::size_t perguntas = person.messages().size();
  EXPECT_EQ(salvar(form), "");
  for (std::size_t k = perguntas; k < person.messages().size(); ++k)
    EXPECT_NE(person.messages()[k].text, "Gerar número de revisão?");
  EXPECT_EQ(getInt("select count(*) from orcamentorevisao"), 0);
  // Two of product 1 at 10.00. The cast shows the four decimals with which the column stores
  // money, hence "20.0000" rather than "20,00".
  EXPECT_EQ(getStr("select cast(vltotal as varchar(20)) from orcamento"), "20.0000");

  exec("update tporcamento set bonurevisao='S' where cdtporcamento=1");
  // Reopening makes the form read the type again, now with the revision flag. After the SQL update
  // alone it would still save without asking.
  form.Abrir(cd);
  executar(form, "acteditar");
  form.qrydetail().edit();
  form.qrydetail().field("qtitem").setDouble(3);
  form.qrydetail().post();
  // Answers are queued before the action that asks, because the question comes up inside the save
  // and is answered from the queue.
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(salvar(form), "Gerar número de revisão?");
  // Saying yes moves the quotation from revision 0 to 1, while the history row carries the number
  // being left, 0, and a description of the change.
  EXPECT_EQ(getInt("select nurevisao from orcamento"), 1);
  EXPECT_EQ(getInt("select count(*) from orcamentorevisao where nurevisao=0"), 1);
  EXPECT_NE(getStr("select dsrevisao from orcamentorevisao"), "");

  // No keeps the number.
  executar(form, "acteditar");
  person.answer(orvane::core::ButtonNo);
  EXPECT_EQ(salvar(form), "Gerar número de revisão?");
  EXPECT_EQ(getInt("select nurevisao from orcamento"), 1);

  // A new quotation's title line shows no placeholder code, also under a type without a name.
  exec("update tporcamento set nmtporcamento='' where cdtporcamento=1");
  // A second form is built after the type lost its name, since the title is put together from what
  // the form reads when the new quotation starts. The bare word is expected, with no dangling code
  // or separator.
  TfrmOrcamento outro;
  outro.show();
  novo(outro);
  ASSERT_NE(outro.findChild<QLabel*>("pnl"), nullptr);
  EXPECT_EQ(outro.findChild<QLabel*>("pnl")->text().toStdString(), "Orçamento");
}

// A representative with price lists of its own quotes only by them.
TEST_F(FormularioOrcamento, ARepresentativeQuotesOnlyByItsOwnPriceLists) {
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'N', 'S', 'S', "
       "'S', 'S', 'S', 'S')");
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 1, 1, "
       "'REPRESENTANTE')");
  // Both lists price product 1 at 10, so the two refusals and the final save cannot differ because
  // of the price; what changes is the list itself.
  for (int l : {1, 2}) {
    exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, " + std::to_string(l) +
         ", 'LISTA " + std::to_string(l) + "')");
    exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda) values (1, " +
         std::to_string(l) + ", " + std::to_string(l) + ", 1, 10)");
  }
  // Only list 2 is tied to the representative. Having at least one row here is what limits him, so
  // list 1 becomes refusable.
  exec("insert into representantelistapreco (cdempresa, cdrepresentantelistapreco, cdrepresentante, cdlistapreco) "
       "values (1, 1, 1, 2)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  form.qry().field("cdrepresentante").setInt64(1);
  form.qry().field("cdlistapreco").setInt64(1);
  item(form, "1", 2);
  // The list's minimum comes first, in the system's own words.
  exec("update listapreco set vlminimo=1000 where cdempresa=1 and cdlistapreco=1");
  // Two at 10.00 stay far below the minimum of 1,000.00. The text is matched by its beginning and
  // its end because the quotation's own amount stands in the middle; `rfind(..., 0) == 0` is the
  // test for "starts with".
  const std::string minimo = salvar(form);
  EXPECT_EQ(minimo.rfind("Valor do orcamento (R$ ", 0), 0u) << minimo;
  EXPECT_NE(minimo.find(") não pode ser menor que o valor mínimo R$ 1.000,00 da lista de preço."), std::string::npos)
      << minimo;
  // With the minimum back at zero the next check is reached, which shows the order of the two
  // rules. The form stayed in Insert through both refusals, so changing the list is enough for the
  // third save to succeed.
  exec("update listapreco set vlminimo=0 where cdempresa=1 and cdlistapreco=1");
  EXPECT_EQ(salvar(form), "A lista preço LISTA 1 não é permitido para o representante REPRESENTANTE.");
  EXPECT_EQ(getInt("select count(*) from orcamento"), 0);
  form.qry().field("cdlistapreco").setInt64(2);
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select count(*) from orcamento where cdlistapreco=2 and cdrepresentante=1"), 1);
}

// The "Comercial" tab's deadline time, extra tags and marks, as typed and clicked.
TEST_F(FormularioOrcamento, TheCommercialTabKeepsTheDeadlineTimeTagsAndMarks) {
  exec("update tporcamento set boproduto='S' where cdtporcamento=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  // Lets the save go through without any item, so that the test is about the header's fields
  // alone.
  form.regras().ftela.Ftela.tporcamento.boproduto = "S";
  auto* pagina = form.findChild<QWidget*>("tbsComercial");
  ASSERT_NE(pagina, nullptr);
  // The page is brought to the front first because a widget on a hidden page cannot take the
  // focus, and the simulated keys are meant for a box as a person would reach it. Searching every
  // tab control spares the test from knowing which one holds the page.
  for (auto* abas : form.findChildren<QTabWidget*>())
    if (abas->indexOf(pagina) >= 0) abas->setCurrentWidget(pagina);
  auto* hora = form.findChild<QLineEdit*>("edthrprazo");
  auto* tag5 = form.findChild<QLineEdit*>("edtdstag5");
  auto* resposta = form.findChild<QLineEdit*>("edthrresposta");
  auto* fim = form.findChild<QLineEdit*>("edthrfim");
  auto* garantia = form.findChild<QLineEdit*>("edtnudiasgarantia");
  for (QLineEdit* e : {hora, tag5, resposta, fim, garantia}) ASSERT_NE(e, nullptr);
  // Each text goes in key by key and ends with Return, so the box's own input handling and the
  // commit to the field both take part. Setting the field directly would skip them.
  for (auto [edt, texto] : {std::pair{hora, "14:30"}, std::pair{tag5, "QUINTA"}, std::pair{resposta, "08:15"},
                            std::pair{fim, "17:45"}, std::pair{garantia, "90"}}) {
    edt->setFocus();
    QTest::keyClicks(edt, texto);
    QTest::keyClick(edt, Qt::Key_Return);
  }
  for (const char* nome : {"chkboalmoco", "chkbomanutencao"}) {
    auto* c = form.findChild<QCheckBox*>(nome);
    ASSERT_NE(c, nullptr) << nome;
    c->click();
  }
  EXPECT_EQ(salvar(form), "");
  // The expected text is read from left to right: the two clicked marks "S" and "S", the untouched
  // delivered mark "N", the fifth tag, and the time cut to hours and minutes. Each column has a
  // coalesce because one null would turn the whole concatenation into null and hide which value is
  // absent.
  EXPECT_EQ(getStr("select coalesce(boalmoco, '-') || coalesce(bomanutencao, '-') || coalesce(boentregue, 'N') || "
                   "coalesce(dstag5, '-') || ' ' || coalesce(substring(cast(hrprazo as varchar(20)) from 1 for 5), "
                   "'-') from orcamento"),
            "SSNQUINTA 14:30");
  EXPECT_EQ(getStr("select substring(cast(hrresposta as varchar(20)) from 1 for 5) || ' ' || "
                   "substring(cast(hrfim as varchar(20)) from 1 for 5) || ' ' || nudiasgarantia from orcamento"),
            "08:15 17:45 90");
}

// The buttons are judged when the quotation is opened. The same quotation is opened twice, before
// and after the approval, so the difference can come from nothing else.
TEST_F(FormularioOrcamento, AFullyApprovedQuotationOpensWithEditAndDeleteDisabled) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  EXPECT_TRUE(form.findChild<QAction*>("acteditar")->isEnabled());
  // Written directly to the rows: approved equals quoted on every item, which is what "fully
  // approved" means here. The open form does not notice until it is opened again.
  exec("update itorcamento set qtaprovado=qtitem");
  form.Abrir(cd);
  EXPECT_FALSE(form.findChild<QAction*>("acteditar")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actexcluir")->isEnabled());
}

// Another type on a stored quotation: the company's fine and interest, and
// the taxes the type does not carry leave every item.
TEST_F(FormularioOrcamento, AnotherTypeTakesTheCompanysFineAndClearsTheTaxesItDoesNotCarry) {
  exec("update tporcamento set boicms='S', boipi='S', boiss='S' where cdtporcamento=1");
  // Type 2 carries none of the three taxes, while type 1 has just been given all of them. The
  // change of type therefore has something to remove.
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, bodesconto, botpag, boicms, boipi, "
       "boiss) values (1, 2, 'SEM IMPOSTOS', 'S', 'S', 'N', 'N', 'N', 'N')");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  // The rates are put straight into the stored items, past the item rules, so the values to be
  // cleared are known and do not depend on the customer's state.
  exec("update itorcamento set alicms=18, alipi=5, aliss=2");
  exec("update empresa set prmulta=2, prmoradiaria=0.033 where cdempresa=1");
  form.Abrir(getInt("select cdorcamento from orcamento"));
  {
    // The item rates read as money ("18,00", not "18").
    orvane::platform::widgets::DataGrid& g = form.tbv();
    for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"alipi", "5,00"}, {"aliss", "2,00"}})
      EXPECT_EQ(g.rows().index(0, g.model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
          << campo;
  }
  executar(form, "acteditar");
  ASSERT_EQ(form.qry().state(), State::Edit) << ultima();
  // Assigning the type runs its header rule at once, without a save: fine and interest are copied
  // from the company and the items are rewritten in the open dataset. Everything checked below is
  // still unsaved.
  form.qry().field("cdtporcamento").setInt64(2);
  EXPECT_EQ(form.qry().field("prmulta").asDouble(), 2);
  EXPECT_EQ(textosDe(form, {"edtprmulta"}), std::vector<std::string>{"2,00"});
  EXPECT_DOUBLE_EQ(form.qry().field("prmoradiaria").asDouble(), 0.033);
  db::Query& i = form.qrydetail();
  // Counts the rows walked, which proves the loop ran and that clearing the taxes did not drop an
  // item. Null and zero are both accepted as "no tax".
  int linhas = 0;
  for (i.first(); !i.eof(); i.next(), ++linhas)
    for (const char* c : {"alicms", "alipi", "aliss"})
      EXPECT_TRUE(i.field(c).isNull() || i.field(c).asDouble() == 0) << c;
  EXPECT_EQ(linhas, 2);
}

// "Desconto por item" turns the header's discount edits off and shows the
// items' discount columns; the customer's name shows his description.
TEST_F(FormularioOrcamento, DiscountsPerItemShowTheItemColumnsAndTheCustomersNameItsDescription) {
  exec("update cliente set tppessoa='F', nucpf='12345678909' where cdcliente=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  // Answers whether a column is shown now. A name the grid does not have reads as hidden, so the
  // checks for a shown column are the ones that prove it exists.
  auto visivel = [&](const char* campo) {
    for (const auto& c : form.tbv().columns())
      if (c.field == campo) return c.visible;
    return false;
  };
  // The rule hangs on the field itself: each assignment switches the discount boxes of the header
  // and the columns of the items in opposite directions, so exactly one of the two places takes
  // discounts.
  form.qry().field("bodescontoitem").setString("S");
  EXPECT_FALSE(form.findChild<QWidget*>("edtvldesconto")->isEnabled());
  EXPECT_TRUE(visivel("vldesconto") && visivel("prdesconto"));
  form.qry().field("bodescontoitem").setString("N");
  EXPECT_TRUE(form.findChild<QWidget*>("edtvldesconto")->isEnabled());
  EXPECT_FALSE(visivel("vldesconto") || visivel("prdesconto"));
  // The user's own toggle keeps the columns shown.
  form.findChild<QAction*>("actexibirdesconto")->trigger();
  // Going to "S" and back to "N" would hide the columns, as seen just above; after the user's
  // toggle they must survive the same round trip.
  form.qry().field("bodescontoitem").setString("S");
  form.qry().field("bodescontoitem").setString("N");
  EXPECT_TRUE(visivel("vldesconto"));
  QWidget* nome = form.findChild<QWidget*>("txtnmcliente");
  // No mouse moves over an offscreen form, so the enter event is sent by hand. The description is
  // looked for after it, which is the moment a person would see the tooltip.
  QEvent entrar(QEvent::Enter);
  QApplication::sendEvent(nome, &entrar);
  EXPECT_TRUE(nome->toolTip().contains("CPF: 12345678909")) << nome->toolTip().toStdString();
}

// The header offers the sales payment terms, and a customer with terms or
// collection types of his own those only.
TEST_F(FormularioOrcamento, ACustomersOwnTermsAndCollectionTypesAreAllTheHeaderOffers) {
  // Terms 1 and 2 are for sales and term 3 is not, so "COMPRA" must stay out of every list
  // compared below, whichever customer is chosen.
  exec("update condpagto set bosaida='S' where cdcondpagto=1");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 2, '30 DIAS', 1, 'S')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 3, 'COMPRA', 1, 'N')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 1, 'CARTEIRA')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 2, 'BOLETO')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  // Customer 2 gets one term and one collection type of his own. Customer 1 has none, so he is
  // offered the general lists.
  exec("insert into clientecondpagto (cdempresa, cdclientecondpagto, cdcliente, cdcondpagto) values (1, 1, 2, 2)");
  exec("insert into clientetpcobranca (cdempresa, cdclientetpcobranca, cdcliente, cdtpcobranca) values (1, 1, 2, 2)");
  using Nomes = std::vector<std::string>;
  TfrmOrcamento form;
  form.show();
  // Reads the captions in the order the box shows them, so the comparisons check the order too. A
  // box that is not found gives an empty list, which matches none of the expected ones.
  auto nomes = [&form](const char* combo) {
    Nomes r;
    if (auto* c = form.findChild<QComboBox*>(combo))
      for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
    return r;
  };
  novo(form);
  // "30 DIAS" comes before "A VISTA" although its code is higher: the offer is ordered by name,
  // and so are the collection types.
  EXPECT_EQ(nomes("cbxcdcondpagto"), (Nomes{"30 DIAS", "A VISTA"}));
  EXPECT_EQ(nomes("cbxcdtpcobranca"), (Nomes{"BOLETO", "CARTEIRA"}));
  form.qry().field("cdcliente").setInt64(2);
  EXPECT_EQ(nomes("cbxcdcondpagto"), Nomes{"30 DIAS"});
  EXPECT_EQ(nomes("cbxcdtpcobranca"), Nomes{"BOLETO"});
  // Taking the customer away must bring the general list back. If the previous customer's
  // restriction lingered, the next one would be offered too little.
  form.qry().field("cdcliente").setNull();
  EXPECT_EQ(nomes("cbxcdcondpagto"), (Nomes{"30 DIAS", "A VISTA"}));
}

// A quotation being written is offered the active quotation types only.
TEST_F(FormularioOrcamento, ANewQuotationIsOfferedTheActiveTypesOnly) {
  // The inactive type would be the second entry of the box if the offer were not filtered.
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 2, 'ANTIGO', 'N')");
  TfrmOrcamento form;
  form.show();
  novo(form);
  auto* c = form.findChild<QComboBox*>("cbxcdtporcamento");
  ASSERT_NE(c, nullptr);
  std::vector<std::string> tipos;
  for (int i = 0; i < c->count(); ++i) tipos.push_back(c->itemText(i).toStdString());
  EXPECT_EQ(tipos, std::vector<std::string>{"COMERCIAL"});
}

// Fixes the order of the options menu and of the item toolbar, compared as whole lists so that an
// added, moved or dropped entry fails. Separators are left out, which leaves their placement free.
TEST_F(FormularioOrcamento, TheOptionsMenuListsItsEntriesInOrderWithStatusLast) {
  TfrmOrcamento form;
  form.show();
  std::vector<std::string> textos;
  for (QAction* a : form.findChild<QAction*>("actopcoes")->menu()->actions())
    if (!a->isSeparator()) textos.push_back(a->text().toStdString());
  const std::vector<std::string> esperado = {"Análise Critica",
                                             "Arquivo(s)",
                                             "Criar método processo",
                                             "Exibir motivo de Declinar Orçamento",
                                             "Gerar cotação do MP do item do orçamento",
                                             "Gerar cotação do MP do método processo do produto",
                                             "Gerar Requisição",
                                             "Gerar Requisição Produção",
                                             "Grade de Produtos",
                                             "Log",
                                             "Recalcular",
                                             "Revisão",
                                             "Status"};
  EXPECT_EQ(textos, esperado);
  EXPECT_EQ(form.findChild<QAction*>("actcopiar")->shortcut(), QKeySequence("Ctrl+B"));
  // The item toolbar from "Excluir" on, buttons by their names.
  QToolBar* itens = form.findChild<QToolBar*>("itorcamento");
  std::vector<std::string> barra;
  bool contar = false;
  for (QAction* a : itens->actions()) {
    QWidget* w = itens->widgetForAction(a);
    // Some buttons are widgets placed in the toolbar and carry the name themselves, while the
    // others take it from their action. The widget's own name wins when it has one.
    const std::string nome = (w && !w->objectName().isEmpty() ? w->objectName() : a->objectName()).toStdString();
    // Once "actitemexcluir" has been seen the flag stays on, so the buttons before it are ignored
    // and all after it are compared.
    contar = contar || nome == "actitemexcluir";
    if (contar && !a->isSeparator()) barra.push_back(nome);
  }
  const std::vector<std::string> ordem = {
      "actitemexcluir", "actitdeclinar",  "actitreabrir",      "actdetalhar",     "actcopiaritem",
      "actduplicaritem", "btnexibir",     "actagrupar",        "btnmetodoprocesso", "actalteraricms",
      "actarquivoitem", "actalturaautomatica", "actprodutosubstituir"};
  EXPECT_EQ(barra, ordem);
  form.resize(1366, 768);
  // The resize takes effect only when the events are processed. A toolbar moves buttons that do
  // not fit into its overflow, where they are not visible, so the check below needs the final
  // width.
  QApplication::processEvents();
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) form.grab().save(QString::fromUtf8(dir) + "/orcamento.png");
  for (const char* b : {"btnexibir", "btnmetodoprocesso"}) EXPECT_TRUE(form.findChild<QWidget*>(b)->isVisible()) << b;
}

// Follows one quotation through the decline: dialog refused, dialog accepted, declined a second
// time, and the read-only view when no decline exists. The counts in the tables show at each step
// what was written and what was not.
TEST_F(FormularioOrcamento, CanceladoGoesThroughTheDeclineDialogAndItsCancelChangesNothing) {
  // The status menu names its actions after the status code, so code 50 gives the action
  // "actmudarstatus50" that the test looks for.
  exec("insert into storcamento (cdempresa, cdstorcamento, nmstorcamento, boativar, nuordem) values "
       "(1, 50, 'CANCELADO', 'S', 50)");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 1, 'PRECO', 'S')");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 2, 'PRAZO', 'S')");
  exec("insert into tpdeclinarorcamento (cdempresa, cdtpdeclinarorcamento, nmtpdeclinarorcamento, boativo) values "
       "(1, 3, 'ANTIGO', 'N')");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  QAction* cancelado = form.findChild<QAction*>("actmudarstatus50");
  ASSERT_NE(cancelado, nullptr);

  // Rejecting the dialog has to undo the whole change of status: the dialog was shown once, the
  // status is still 1 and no decline row was left behind.
  roteiro.passos = [](QDialog&) { return QDialog::Rejected; };
  cancelado->trigger();
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_EQ(getInt("select cdstorcamento from orcamento"), 1);
  EXPECT_EQ(getInt("select count(*) from declinarorcamento"), 0);

  // Emptied so that the check further down proves the change of status stamped the user and the
  // time itself; the save of the quotation had its own chance to fill them.
  exec("update orcamento set cdusuarioa=null, tsalteracao=null");
  roteiro.passos = [](QDialog& d) {
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  cancelado->trigger();
  // The accepted dialog leaves its trace in five places: the quotation's status, the stamp, the
  // decline row dated today, its reasons and the status history. The open form has to show the new
  // status as well.
  EXPECT_EQ(getInt("select cdstorcamento from orcamento"), 50);
  EXPECT_EQ(getInt("select count(*) from orcamento where cdusuarioa is not null and tsalteracao is not null"), 1);
  EXPECT_EQ(getInt("select count(*) from declinarorcamento where dtemissao=current_date"), 1);
  // The script only presses OK, yet both active reasons are stored as answered, while the inactive
  // "ANTIGO" is not among them.
  EXPECT_EQ(getInt("select count(*) from itdeclinarorcamento where boresposta='S'"), 2);
  EXPECT_EQ(getInt("select count(*) from hstorcamento where cdstorcamento=50"), 1);
  EXPECT_EQ(form.qry().field("cdstorcamento").asInt64(), 50);
  // Declined again: the existing row and reasons come back for editing, nothing new is made.
  int motivos = -1;
  roteiro.passos = [&motivos](QDialog& d) {
    if (auto* dd = dynamic_cast<orvane::sales::view::Tfrmdlgdeclinarorcamento*>(&d)) motivos = dd->qrydetail().recordCount();
    if (motivos > 0) orvane::uitest::fotografar(d, "declinarorcamento", false);
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  cancelado->trigger();
  EXPECT_EQ(motivos, 2);
  EXPECT_EQ(getInt("select count(*) from declinarorcamento"), 1);
  EXPECT_EQ(getInt("select count(*) from itdeclinarorcamento"), 2);

  // Shown read-only for a quotation never declined: nothing is created.
  exec("delete from itdeclinarorcamento");
  exec("delete from declinarorcamento");
  // Opening the reasons must not create the rows it would show. The parent and child tables were
  // emptied just before, so any row found here came from the viewing.
  executar(form, "actexibirmotivodeclinarorcamento");
  EXPECT_EQ(getInt("select count(*) from declinarorcamento"), 0);
}

// The status history wants a justification. It comes from the observation typed in the decline
// dialog when there is one, and otherwise from a second dialog, where the type demands it.
TEST_F(FormularioOrcamento, ADeclineWithoutObservationAsksTheJustificationTheTypeWants) {
  exec("insert into storcamento (cdempresa, cdstorcamento, nmstorcamento, boativar, nuordem) values "
       "(1, 50, 'CANCELADO', 'S', 50)");
  exec("update tporcamento set bojustificarmudancastatus='S' where cdtporcamento=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  form.Abrir(getInt("select cdorcamento from orcamento"));
  QAction* cancelado = form.findChild<QAction*>("actmudarstatus50");
  ASSERT_NE(cancelado, nullptr);
  // One pass through the decline: what is typed in each dialog, how many times the second one must
  // appear, and the text the history must end up with.
  struct Caso {
    const char* observacao;  // typed in the decline dialog
    const char* justificativa;  // typed in the justification dialog when it comes
    int perguntas;
    const char* gravada;
  };
  // The second case gives the justification dialog a text of its own, "NADA". Finding "PRECO ALTO"
  // in the history therefore shows that the observation was used and the second dialog stayed
  // away.
  for (const Caso& c : {Caso{"", "CLIENTE DESISTIU", 1, "CLIENTE DESISTIU"}, Caso{"PRECO ALTO", "NADA", 0, "PRECO ALTO"}}) {
    // Reasons are deleted before the decline row they belong to. With the tables empty the second
    // case starts from a blank decline dialog instead of editing the first case's observation.
    exec("delete from hstorcamento");
    exec("delete from itdeclinarorcamento");
    exec("delete from declinarorcamento");
    int perguntas = 0;
    // Both dialogs pass through the same script, so it tells them apart by object name. The
    // counter grows only for the justification dialog.
    roteiro.passos = [&](QDialog& d) {
      if (d.objectName() == "frmdlgjustificativa") {
        ++perguntas;
        d.findChild<QPlainTextEdit*>("memjustificativa")->setPlainText(QString::fromUtf8(c.justificativa));
        return QDialog::Accepted;
      }
      auto* memo = d.findChild<orvane::platform::widgets::DbMemo*>("memdsobservacao");
      QTest::keyClicks(memo, QString::fromUtf8(c.observacao));
      // Puts the typed text into the field before OK is pressed. Without it the text would sit in
      // the box alone, since the click comes from code and takes no focus away from the memo.
      memo->commit();
      d.findChild<QPushButton*>("btnok")->click();
      // A lambda has one return type, and the branch above returns a dialog code, so the plain
      // integer result is converted to the same type.
      return static_cast<QDialog::DialogCode>(d.result());
    };
    cancelado->trigger();
    EXPECT_EQ(perguntas, c.perguntas) << c.observacao;
    EXPECT_EQ(getStr("select dsjustificativa from hstorcamento where cdstorcamento=50"), c.gravada) << c.observacao;
  }
}

// Four pairs of customer and product show where a typed product gets its rates: from the states
// when no rule applies, and from the tax rule when the product has one, whose lines differ for the
// own state and for another.
TEST_F(FormularioOrcamento, ATypedProductTakesTheRateOfTheCustomersStateAndThenItsTaxRule) {
  exec("update tporcamento set boicms='S' where cdtporcamento=1");
  const orvane::salestest::Executar porSql = [this](const std::string& sql) { exec(sql); };
  orvane::salestest::estadosSpMg(porSql);
  // The session keeps the company, the states and the fiscal codes in memory. They are read again
  // after the SQL seeds; otherwise the rates would be worked out from the values loaded before.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  sessao->uf.LerTudo();
  sessao->cfop.Ler("", false);
  orvane::salestest::regraVendaSpMg(porSql);
  struct Caso {
    std::int64_t cliente;
    const char* produto;
    double alicms, alicmssubtrib, almva, pfcpst;
  };
  const Caso casos[] = {
      {1, "1", 18, 0, 0, 0},   // no rule: the internal rate of the company's state
      {2, "1", 12, 0, 0, 0},   // no rule: the interstate rate to MG
      {1, "2", 17, 0, 0, 0},   // the rule's own-state line
      {2, "2", 7, 18, 40, 2},  // the interstate line and its substitution row for MG
  };
  // Each case has a form of its own, so no rate can remain from the previous customer or item.
  for (const Caso& c : casos) {
    TfrmOrcamento form;
    form.show();
    novo(form);
    form.qry().field("cdcliente").setInt64(c.cliente);
    db::Query& i = form.qrydetail();
    i.append();
    // Typing the product is what fetches the rates, so the row is neither given a quantity nor
    // posted; the values are read from the open row, which is then cancelled.
    i.field("cddigitado").setString(c.produto);
    const std::string onde = "customer " + std::to_string(c.cliente) + ", product " + c.produto;
    // A tax that does not apply may be left null or set to zero. Both read as zero here, so the
    // table of cases needs no distinction.
    auto real = [&i](const char* campo) { return i.field(campo).isNull() ? 0.0 : i.field(campo).asDouble(); };
    EXPECT_DOUBLE_EQ(real("alicms"), c.alicms) << onde;
    EXPECT_DOUBLE_EQ(real("alicmssubtrib"), c.alicmssubtrib) << onde;
    EXPECT_DOUBLE_EQ(real("almva"), c.almva) << onde;
    EXPECT_DOUBLE_EQ(real("pfcpst"), c.pfcpst) << onde;
    i.cancel();
  }
}

// Two header rules: choosing a customer sets the quotation's ICMS rate, and the delivery date and
// the number of days to it follow each other.
TEST_F(FormularioOrcamento, HeaderRulesOfTheCustomerAndTheDates) {
  exec("update uf set alicms=12 where cduf=31");
  exec("update uf set alicms=17 where cduf=35");
  // Customers 2 and 4 share state 31 and differ in the purchase type; customer 3 is in the
  // company's own state 35. That separates the influence of the state from that of the customer.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 2, 'FORA', 31, 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 3, 'DENTRO', 35, 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpclientecompra) values (1, 4, 'OUTRO', 31, 2)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& q = form.qry();
  struct Caso {
    int cliente;
    double alicms;
  };
  // Customer 3 takes the 17 of his state and customer 4 the 12 of state 31. Customer 2, in the
  // same state 31 but with purchase type 1, gets 18, a rate that neither of the two updated rows
  // holds.
  for (Caso c : {Caso{2, 18}, Caso{3, 17}, Caso{4, 12}}) {
    q.field("cdcliente").setInt64(c.cliente);
    EXPECT_DOUBLE_EQ(q.field("alicms").asDouble(), c.alicms) << c.cliente;
  }
  q.field("dtemissao").setDate(Date::fromCivil(2026, 1, 1));
  // The delivery date is counted from the issue date: 1200 days later gives 1200. A span of more
  // than three years also shows that the count is in whole days, not limited to a month or a year.
  q.field("dtprventrega").setDate(Date(Date::fromCivil(2026, 1, 1).dateTime().addDays(1200)));
  EXPECT_EQ(q.field("nudias").asInt64(), 1200);
  // The opposite direction: 10 days from January 1 give January 11, so the issue day itself is not
  // counted. Each field writes the other, and the pair has to settle instead of calling back and
  // forth.
  q.field("nudias").setInt64(10);
  EXPECT_EQ(q.field("dtprventrega").asDate(), Date::fromCivil(2026, 1, 11));
}

// Two things a save adds to a quotation, the customer's note and the payment lines, must not pile
// up when it is saved again.
TEST_F(FormularioOrcamento, TheCustomersNoteIsAppendedOnceAndPaymentLinesAreRebuiltOnlyWhenTheyDiffer) {
  exec("update tporcamento set bodsobservacaocliente='S' where cdtporcamento=1");
  // The customer's payment means gives the save something to build the payment line with; the note
  // is what the type's option copies into the quotation.
  exec("update cliente set dsobservacao='PAGA EM DIA', cdtpag=1 where cdcliente=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  // The note is stored inside a fixed phrase and ends with a carriage return. The exact text
  // matters, since the final comparison after a second save would show a repeated note.
  const std::string nota = "Observação do Cliente: (PAGA EM DIA)\r";
  EXPECT_EQ(getStr("select dsobservacao from orcamento"), nota);
  ASSERT_EQ(getInt("select count(*) from orcamentotpag"), 1);
  EXPECT_EQ(getStr("select cast(sum(vlorcamentotpag) as varchar(20)) from orcamentotpag"), "20.0000");
  const std::int64_t linha = getInt("select cdorcamentotpag from orcamentotpag");
  // Lines that add up to the total stay as they are.
  EXPECT_FALSE(form.regras().ConferirParcelas());
  EXPECT_EQ(getInt("select cdorcamentotpag from orcamentotpag"), linha);
  // A stored sum that differs is rebuilt in one step.
  exec("update orcamentotpag set vlorcamentotpag=5");
  // With 5 stored against a total of 20 the lines are made anew. The sum returns to 20, the count
  // stays at one and the key changes, so the old line was replaced and not corrected in place.
  EXPECT_TRUE(form.regras().ConferirParcelas());
  EXPECT_EQ(getStr("select cast(sum(vlorcamentotpag) as varchar(20)) from orcamentotpag"), "20.0000");
  EXPECT_EQ(getInt("select count(*) from orcamentotpag"), 1);
  EXPECT_NE(getInt("select cdorcamentotpag from orcamentotpag"), linha);
  // Saving again does not append the note a second time.
  executar(form, "acteditar");
  ASSERT_EQ(salvar(form), "");
  EXPECT_EQ(getStr("select dsobservacao from orcamento"), nota);
}

// A long walk over the header rules on a single quotation that is not saved. Items added in one
// part are counted in the next, so the record numbers further down depend on every append before
// them.
TEST_F(FormularioOrcamento, HeaderRulesOfPricesMainProductPaymentMeansEmployeesAndRepresentatives) {
  // Each product now has three prices. Product 1 sells at 10, wholesale at 8 and on terms at 12;
  // product 2 at 5, 4 and 6. The price found on an item tells which of them was used.
  exec("update produto set vlatacado=8, vlprazo=12 where cdproduto=1");
  exec("update produto set vlatacado=4, vlprazo=6 where cdproduto=2");
  // A price list of product 1 in two quantity bands.
  exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, 1, 'LISTA')");
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda, qtiteminicial, "
       "qtitemfinal) values (1, 1, 1, 1, 9, 1, 9)");
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda, qtiteminicial, "
       "qtitemfinal) values (1, 2, 1, 1, 7, 10, 1000)");
  // Product 3 is made of two of product 1 and one of product 2.
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem, "
       "qtpeca) values (1, 1, 3, 1, '1', 2, 2)");
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem, "
       "qtpeca) values (1, 2, 3, 2, '2', 1, 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario) values (1, 7, 'VENDEDOR', 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario) values (1, 8, 'SAIU', 3)");
  // Two representative statuses that differ in whether they may give documents. One representative
  // is put in each, so the filter has exactly one row to drop.
  for (auto [cd, nome, info] : {std::tuple{1, "ATIVO", "S"}, std::tuple{2, "INATIVO", "N"}})
    exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, :c, :n, 0, 'N', 'S', 'S', "
         ":i, 'S', 'S', 'S')",
         {{"c", cd}, {"n", std::string(nome)}, {"i", std::string(info)}});
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 1, 1, 'A')");
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 2, 2, 'B')");
  exec("update tpag set boativar='N' where cdtpag=2");
  // The payment means are held in memory by the session and are read again after one of them is
  // switched off, so the rule sees the change.
  sessao->tpag.Ler("", false);
  TfrmOrcamento form;
  form.show();
  db::Query& reps = form.qryrepresentante();
  // While browsing, both representatives are listed, since a stored quotation may name one who is
  // no longer allowed. Starting a new quotation narrows the choice to one.
  EXPECT_EQ(reps.recordCount(), 2);
  novo(form);
  db::Query& q = form.qry();
  db::Query& i = form.qrydetail();
  EXPECT_EQ(reps.recordCount(), 1) << "only representatives whose status gives documents while editing";

  // The seller and the estimator must exist and be allowed documents.
  EXPECT_EQ(recusa([&] { q.field("cdfuncionario").setInt64(99); }), "Código 99 inexistente na tabela Funcionario");
  EXPECT_EQ(recusa([&] { q.field("cdfuncionarioorcamentista").setInt64(8); }),
            "Funcionário está no status DEMITIDO\rque não permite ser inserido no Orçamento.");
  q.field("cdfuncionario").setInt64(7);
  EXPECT_EQ(q.field("nmfuncionario").asString(), "VENDEDOR");
  // A payment means the revenue service withdrew is refused, on the header and on a line.
  EXPECT_EQ(recusa([&] { q.field("cdtpag").setInt64(2); }), "Tipo de pagamento CHEQUE está desativado pela receita federal.");

  // The price type reprices every item from its product.
  item(form, "1", 2);
  item(form, "2", 1);
  // Price type 2 takes the wholesale price: the items already posted go to 8 and 4, and the total
  // becomes 2 x 8 + 1 x 4 = 20. The header total is recomputed without a save.
  q.field("cdtppreco").setInt64(2);
  i.first();
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(8));
  i.next();
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(4));
  EXPECT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(20));

  // With a price list the list prices a typed product and follows its quantity bands.
  q.field("cdtppreco").setNull();
  q.field("cdlistapreco").setInt64(1);
  i.append();
  i.field("cddigitado").setString("1");
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(9));
  // Twelve falls in the band from 10 to 1000, so the unit price drops from 9 to 7. Changing the
  // quantity alone has to look the price up again.
  i.field("qtitem").setDouble(12);
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(7));
  i.post();

  // The main product typed on the header brings one item per raw material.
  exec("update tporcamento set boproduto='S' where cdtporcamento=1");
  // The flag is set in the form's copy of the type too, because the quotation is already open and
  // the product on the header is accepted for such types.
  form.regras().ftela.Ftela.tporcamento.boproduto = "S";
  q.field("cdlistapreco").setNull();
  q.field("cddigitado").setString("3");
  EXPECT_EQ(q.field("cdproduto").asInt64(), 3);
  // Three items were added by hand, and product 3 brings one for each of its two materials. Those
  // come after the existing ones, as records 4 and 5.
  ASSERT_EQ(i.recordCount(), 5);
  i.setRecNo(4);
  EXPECT_EQ(i.field("cdproduto").asInt64(), 1);
  EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), 2);
  // Two of product 1 at its sale price of 10. The price list was cleared before the main product
  // was typed, so the bands no longer apply.
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(20));
  i.setRecNo(5);
  EXPECT_EQ(i.field("cdproduto").asInt64(), 2);
  EXPECT_DOUBLE_EQ(i.field("qtpeca").asDouble(), 1);
  EXPECT_EQ(i.state(), State::Browse) << "each item is posted";

  // After a cancel the choice lists every representative again.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  EXPECT_EQ(reps.recordCount(), 2);
}

// Covers the parts around the items: the report menus, the quick insert of a contact, the copy of
// a delivery address and the periodicity of each item. The type's options are switched on before
// the form is built, because it lays itself out from them.
TEST_F(FormularioOrcamento, PrintMenusContactQuickAddDeliveryAddressAndPeriodicity) {
  // The user reports of the form, of its e-mail and of the item grid.
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (22, 'FRMORCAMENTO', 'FRMORCAMENTO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (79, 'FRMITORCAMENTO', 'FRMITORCAMENTO')");
  // Three reports that differ in form and in use. 100 prints from the quotation form, 101 goes by
  // its e-mail menu and 102 prints from the item grid, so each menu must show exactly one of them.
  for (auto [cd, form, imprimir, email] : {std::tuple{100, 22, "S", "N"}, std::tuple{101, 22, "N", "S"},
                                           std::tuple{102, 79, "S", "N"}})
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, :c, 1, 1, :f, 'R', :t, 1, :i, :e, 'V')",
         {{"c", cd}, {"f", form}, {"t", "RELATORIO " + std::to_string(cd)}, {"i", std::string(imprimir)},
          {"e", std::string(email)}});
  exec("update tporcamento set boitcontcliente='S', boclienteentrega='S', boitemperiodicidade='S' where cdtporcamento=1");
  exec("insert into clienteentrega (cdempresa, cdclienteentrega, cdcliente, dsendereco, dsnumero, nmbairro, nucep) "
       "values (1, 5, 1, 'RUA DA ENTREGA', '10', 'CENTRO', '01001-000')");
  // The form asks for a delivery address through this hook, which here opens the customer's
  // address dialog. The dialog answers with text, empty when nothing is chosen, and that is turned
  // into 0. The hook is cleared at the end of the test.
  orvane::sales::setEnderecoEntregaCliente([](std::int64_t cdcliente) {
    const std::string cd = orvane::masterdata::view::SelecionarEnderecoEntrega(std::to_string(cdcliente));
    return cd.empty() ? 0 : static_cast<std::int32_t>(orvane::core::parseInt64(cd));
  });
  TfrmOrcamento form;
  form.show();
  auto legendas = [&](const char* acao) {
    std::vector<std::string> v;
    for (QAction* a : form.findChild<QAction*>(acao)->menu()->actions())
      if (!a->isSeparator()) v.push_back(a->text().toStdString());
    return v;
  };
  EXPECT_EQ(legendas("actimprimir"), std::vector<std::string>{"100 - RELATORIO 100"});
  EXPECT_EQ(legendas("actemail"), std::vector<std::string>{"101 - RELATORIO 101"});
  EXPECT_EQ(legendas("actimprimiritem"), std::vector<std::string>{"102 - RELATORIO 102"});
  // The action carries the address of its dataset as a number in a property. It is turned back
  // into a pointer and compared by identity, since equal content would not prove that the report
  // follows the focused item.
  QAction* doItem = form.findChild<QAction*>("actimprimiritem")->menu()->actions().back();
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(doItem->property("dados").value<quintptr>()), &form.qrydetail())
      << "the item reports print the focused item";

  // "Inserir" contact: refused without a customer, then the quick insert adds it to the customer.
  executar(form, "actnovo");
  ASSERT_TRUE(form.findChild<QAction*>("actinserircontato")->isEnabled());
  executar(form, "actinserircontato");
  EXPECT_EQ(ultima(), "Preencha o cliente antes de inserir um contato.");
  form.qry().field("cdcliente").setInt64(1);
  form.qry().field("cdcondpagto").setInt64(1);
  // Any dialog other than the quick insert is rejected, so an unexpected one leaves no contact and
  // the assertion below fails with the last message.
  roteiro.passos = [](QDialog& d) {
    auto* n = dynamic_cast<ui::view::TfrmNovoTabela*>(&d);
    if (!n) return static_cast<int>(QDialog::Rejected);
    n->edtNome()->setText("FULANO");
    // `setText` clears the modified mark and sends no editing signal. Both are supplied by hand so
    // that the dialog takes the name as typed by a person before its save action runs.
    n->edtNome()->setModified(true);  // as typed
    emit n->edtNome()->editingFinished();
    n->actSalvar1Execute();
    return d.result();
  };
  executar(form, "actinserircontato");
  const std::int64_t contato = getInt("select cditcontcliente from itcontcliente where cdcliente=1");
  ASSERT_GT(contato, 0) << ultima();
  // The new contact is stored at once, though the quotation is not saved yet, and is chosen on the
  // header as well.
  EXPECT_EQ(form.qry().field("cditcontcliente").asInt64(), contato);

  // One of the customer's delivery addresses copied into the quotation's.
  roteiro.passos = [](QDialog& d) {
    if (d.objectName() != "frmSelecionarEndereco") return static_cast<int>(QDialog::Rejected);
    // Accepting without choosing takes the row in focus, which is the customer's only delivery
    // address.
    d.accept();
    return d.result();
  };
  executar(form, "actlocalizarentrega");
  db::Query& e = form.qryorcamentoentrega();
  EXPECT_EQ(e.field("dsendereco").asString(), "RUA DA ENTREGA");
  EXPECT_EQ(e.field("nucep").asString(), "01001-000");
  // The postal-code service is not configured here: the person is told, nothing changes.
  executar(form, "actenderecocep");
  // Only the beginning of the message is compared; what follows it is left free. The address
  // copied before has to be untouched by the failed lookup.
  EXPECT_EQ(ultima().rfind("Serviço de consulta de CEP não configurado.", 0), 0u) << ultima();
  EXPECT_EQ(e.field("dsendereco").asString(), "RUA DA ENTREGA");

  // The periodicity grid beside the items shows the focused item's rows.
  EXPECT_TRUE(form.findChild<QWidget*>("pnlcalculo")->isVisibleTo(&form));
  item(form, "1", 1);
  db::Query& p = form.qrydetail();
  orvane::platform::db::Dataset& periodicidade =
      *form.findChild<orvane::platform::widgets::DataGrid*>("tbvitorcamentoperiodicidade")->dataset();
  periodicidade.append();
  periodicidade.field("cdperiodicidade").setInt64(1);
  periodicidade.field("qtitem").setDouble(12);
  periodicidade.post();
  // Kept to come back to the item by key. The item has its key before the quotation is saved,
  // which lets the periodicity row refer to it now.
  const std::int64_t primeiro = p.field("cditorcamento").asInt64();
  item(form, "2", 1);
  EXPECT_EQ(periodicidade.recordCount(), 0) << "the second item has none";
  // Moving back to the first item brings its row back. The rows are filtered by the focused item,
  // so the empty list seen on the second one was not a loss.
  ASSERT_TRUE(p.locate("cditorcamento", primeiro));
  EXPECT_EQ(periodicidade.recordCount(), 1);
  ASSERT_EQ(salvar(form), "");
  // The stored row holds the same key that was read before the save: items are not renumbered when
  // they are written.
  EXPECT_EQ(getInt("select cditorcamento from itorcamentoperiodicidade"), primeiro);
  EXPECT_EQ(getStr("select dsendereco from orcamentoentrega"), "RUA DA ENTREGA");
  // F12 on the periodicity grid tells who put the row in.
  ASSERT_TRUE(p.locate("cditorcamento", primeiro));
  // Cleared so that the one text counted below is the answer to the key press and nothing said
  // earlier.
  person.clear();
  QTest::keyClick(form.findChild<orvane::platform::widgets::DataGrid*>("tbvitorcamentoperiodicidade")->view(),
                  Qt::Key_F12);
  ASSERT_EQ(person.shownTexts().size(), 1u);
  // The expected text comes from the same function that the record information uses, so the test
  // fixes which table and row are described and not the wording.
  EXPECT_EQ(person.shownTexts()[0], orvane::ui::TRegistro::TextoInformacaoRegistro(periodicidade, "itorcamentoperiodicidade"));
  orvane::sales::setEnderecoEntregaCliente(nullptr);
}

// Checks how the item grid looks and what it opens on a stored quotation of three items, one fully
// approved, one partly and one cancelled. The rows keep the order of entry, so grid rows 0, 1 and
// 2 are products 1, 2 and 3.
TEST_F(FormularioOrcamento, GridDisplayTogglesColoursGroupingAndOpenersWhileBrowsing) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 5);
  item(form, "2", 5);
  item(form, "3", 5);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  exec("insert into stitorcamento (cdempresa, cdstitorcamento, nmstitorcamento) values (1, 9, 'Cancelado')");
  // Against a quantity of 5, approving 5 is all of it and approving 2 is part. The third item
  // keeps no approval and gets the cancelled status instead, so each colour rule has one row.
  exec("update itorcamento set qtaprovado=5 where cdproduto=1");
  exec("update itorcamento set qtaprovado=2 where cdproduto=2");
  exec("update itorcamento set cdstitorcamento=9 where cdproduto=3");
  form.Abrir(cd);
  orvane::platform::widgets::DataGrid& g = form.tbv();
  // Addresses a cell by field name, so the checks do not depend on a column's position; the order
  // of the columns is compared separately below.
  auto celula = [&](int linha, const char* campo) { return g.rows().index(linha, g.model().columnOf(campo)); };
  // The item columns in their order; the product chosen by name hidden while
  // the company does not type names in the grid.
  std::vector<std::string> campos;
  for (const auto& c : g.columns()) campos.push_back(c.field);
  EXPECT_EQ(campos,
            (std::vector<std::string>{
                "nusequencia", "nmtpproduto", "cddigitado", "nmproduto", "cdunidade", "cdproduto", "dsproduto",
                "cdtpitorcamento", "dtprventrega", "dsformula", "dsobservacao", "cdstitorcamento", "cdtpgradevalor",
                "bocertificado", "boinftecnica", "cddureza", "cdmaterial", "nucotacao", "nuitem", "cdcondpagto",
                "qtpeca", "qtcomprimento1", "qtlargura1", "qtaltura1", "qtpeso", "dsdesenho", "dsdesenhoposicao",
                "dsdesenhorevisao", "cdperiodicidade", "nuperiodicidade", "qtitem", "qtaprovado", "nuprazoentrega",
                "dtaprovacao", "vlcustoproduto", "vlcustototal", "vlunitario", "vltotal", "vlfrete", "vldesconto",
                "prdesconto", "prdescontoaprovado", "vlacrescimo", "vlprecoinicial", "vlprecofinal",
                "nuclassificacaoleilao", "pracrescimo", "cdtpicms", "alicms", "alicmsred", "vlicms", "nuclfiscal",
                "almva", "vlicmssubtrib", "alicmssubtrib", "cdtpipi", "alipi", "vlipi", "vltotalcipi", "aliss",
                "vliss", "qtestoque", "vlprazo", "vltotalprazo", "cdinterno", "cditorcamento", "pfcpst",
                "vlunitariokg", "boipibcicms"}));
  // The grid has both columns and shows one of them: the plain name here, the choice by name when
  // the company types names.
  for (const auto& c : g.columns())
    if (c.field == "cdproduto" || c.field == "nmproduto") {
      EXPECT_EQ(c.visible, c.field == "nmproduto") << c.field;
    }
  // Money sums in reais under the grid; the cells and the quantity sums plain.
  EXPECT_TRUE(g.footerText("vltotal").startsWith("R$ ")) << g.footerText("vltotal").toStdString();
  EXPECT_FALSE(celula(0, "vltotal").data(Qt::DisplayRole).toString().contains("R$"));
  EXPECT_FALSE(g.footerText("qtitem").contains("R$"));
  auto cor = [&](int linha, const char* campo) {
    const QVariant v = celula(linha, campo).data(Qt::ForegroundRole);
    // A cell without a colour of its own returns no brush and is taken as black, the plain look.
    return v.isValid() ? v.value<QBrush>().color() : QColor(0, 0, 0);
  };
  // Approved: all of it blue, part of it green, none plain; a cancelled item struck out in red.
  EXPECT_EQ(cor(0, "qtaprovado"), QColor(0, 0, 255));
  EXPECT_EQ(cor(1, "qtaprovado"), QColor(0, 128, 0));
  // This cell has no approval colour, so the red comes from the cancelled status, which paints
  // every cell of the row.
  EXPECT_EQ(cor(2, "qtaprovado"), QColor(255, 0, 0));
  // Approval colours the approved quantity alone; the other cells of the same row stay black.
  EXPECT_EQ(cor(0, "nmproduto"), QColor(0, 0, 0));
  for (const char* campo : {"cddigitado", "qtitem", "vltotal"}) {
    EXPECT_EQ(cor(2, campo), QColor(255, 0, 0)) << campo;
    EXPECT_TRUE(celula(2, campo).data(Qt::FontRole).value<QFont>().strikeOut()) << campo;
  }
  EXPECT_FALSE(celula(0, "cddigitado").data(Qt::FontRole).value<QFont>().strikeOut());

  // Every toggle of "Exibir" shows its columns while checked and is kept for the user.
  auto visivel = [&](const char* campo) {
    for (const auto& c : g.columns())
      if (c.field == campo) return c.visible;
    return false;
  };
  for (auto [acao, campo] : {std::pair{"actexibircdinterno", "cdinterno"}, std::pair{"actexibirdtaprovacao", "dtaprovacao"},
                             std::pair{"actexibircddureza", "cddureza"}, std::pair{"actexibirPFCPST", "pfcpst"},
                             std::pair{"actexibircdmaterial", "cdmaterial"}, std::pair{"actexibirnuitem", "nuitem"},
                             std::pair{"actexibirdsdesenhorevisao", "dsdesenhorevisao"},
                             std::pair{"actexibirqtestoque", "qtestoque"}, std::pair{"actexibirnmtpproduto", "nmtpproduto"},
                             std::pair{"actexibirvlunitariokg", "vlunitariokg"}, std::pair{"actexibirvlprazo", "vlprazo"},
                             std::pair{"actexibirvltotalprazo", "vltotalprazo"},
                             std::pair{"actexibirprdescontoaprovado", "prdescontoaprovado"}}) {
    // Hidden before and shown after: without the first check a column that was visible from the
    // start would pass.
    EXPECT_FALSE(visivel(campo)) << campo;
    executar(form, acao);
    EXPECT_TRUE(visivel(campo)) << campo;
  }
  // Run twice to come back to the unchecked state, which has to hide all three IPI columns again.
  executar(form, "actexibiripi");
  executar(form, "actexibiripi");
  for (const char* c : {"vlipi", "alipi", "vltotalcipi"}) EXPECT_FALSE(visivel(c)) << c;
  {
    TfrmOrcamento outro;
    outro.show();
    for (const auto& c : outro.tbv().columns())
      if (c.field == "nuitem") {
        EXPECT_TRUE(c.visible) << "kept for the same user";
      }
  }
  {
    // The layout is kept per user code, so changing the code in the session is enough to stand for
    // another person. It is put back afterwards, as later steps belong to the first user.
    const std::int64_t usuario = sessao->usuario.cdusuario;
    sessao->usuario.cdusuario = 77;
    TfrmOrcamento outro;
    outro.show();
    for (const auto& c : outro.tbv().columns())
      if (c.field == "nuitem") {
        EXPECT_FALSE(c.visible) << "another user keeps his own";
      }
    sessao->usuario.cdusuario = usuario;
  }

  // "Agrupar" shows the group-by box while down; "Altura automática" sizes the rows to their text.
  executar(form, "actagrupar");
  EXPECT_TRUE(g.groupBoxVisible());
  executar(form, "actagrupar");
  EXPECT_FALSE(g.groupBoxVisible());
  executar(form, "actalturaautomatica");
  EXPECT_EQ(g.view()->verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);

  // Openers: the header's customer and the item's product, only while browsing.
  ASSERT_TRUE(form.qrydetail().locate("cdproduto", std::int64_t{2}));
  EXPECT_EQ(form.regras().AbrirDoCabecalho("cliente"), (std::pair<std::string, std::int64_t>{"cliente", 1}));
  EXPECT_EQ(form.AbrirProdutoDoItem(), (std::pair<std::string, std::int64_t>{"produto", 2}));
  // The approvals are removed and the quotation reopened before editing, so the edit action
  // depends on nothing set earlier in this test.
  exec("update itorcamento set qtaprovado=0");
  form.Abrir(cd);
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing());
  // While editing both openers give an empty name, which means nothing is to be opened: leaving
  // for another form would abandon the changes.
  EXPECT_EQ(form.regras().AbrirDoCabecalho("cliente").first, "");
  EXPECT_EQ(form.AbrirProdutoDoItem().first, "");
  form.controlador().Cancelar(false);
}

// A company that types product names in the grid chooses the item's product
// by name there, in place of the plain name.
TEST_F(FormularioOrcamento, TheProductIsChosenByNameWhereTheCompanyTypesNames) {
  exec("update empresa set boorcamentonmproduto='S' where cdempresa=1");
  TfrmOrcamento form;
  form.show();
  // Both start at the wrong answer, so a grid that lacks one of the columns fails instead of
  // passing unnoticed.
  bool porNome = false, nome = true;
  for (const auto& c : form.tbv().columns()) {
    // Visible is not enough: the column has to be a lookup that lists the product names, otherwise
    // a person would be typing a code in it.
    if (c.field == "cdproduto") porNome = c.visible && c.lookup && c.lookupList == "nmproduto";
    if (c.field == "nmproduto") nome = c.visible;
  }
  EXPECT_TRUE(porNome);
  EXPECT_FALSE(nome);
}

// The tab lists what was made out of this quotation: orders, production orders, purchase orders,
// purchases and sales. For most kinds a second row that belongs elsewhere is added, so a missing
// filter shows up as one row too many.
TEST_F(FormularioOrcamento, TheConsultaTabListsOnlyWhatCameFromThisQuotationAndOpensItWhileBrowsing) {
  // Purchase and production orders are offered where the company uses them, the purchase
  // orders only with a purchase-order type taking quotation items.
  const auto oferecidas = [] {
    // A new form at each call, because these options are read when the form is built. The pair is
    // purchase orders first, production orders second.
    TfrmOrcamento f;
    return std::pair{f.findChild<QAction*>("actconsultaordcompra")->isVisible(),
                     f.findChild<QAction*>("actconsultaordproducao")->isVisible()};
  };
  exec("update empresa set boordcompra='N', boordproducao='N' where cdempresa=1");
  EXPECT_EQ(oferecidas(), (std::pair{false, false}));
  exec("update empresa set boordcompra='S', boordproducao='S' where cdempresa=1");
  // The company uses both kinds now, yet purchase orders stay hidden until a purchase-order type
  // takes quotation items. That row is inserted next and turns the first value on.
  EXPECT_EQ(oferecidas(), (std::pair{false, true}));
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boitemorcamento) values (1, 1, 'C', 'S')");
  EXPECT_EQ(oferecidas(), (std::pair{true, true}));

  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  const std::int64_t it = getInt("select cditorcamento from itorcamento");
  // Nothing made from it yet: every kind is empty.
  for (const char* a :
       {"actconsultapedido", "actconsultaordproducao", "actconsultaordcompra", "actconsultaentrada", "actconsultasaida"}) {
    // The empty lists are checked before any row exists, which also runs the query of each kind
    // once without data.
    executar(form, a);
    EXPECT_EQ(form.qryconsulta().recordCount(), 0) << a;
  }
  // An order item from this quotation's item and one from nothing, each invoiced.
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 1, '1')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cditorcamento) values (1, 1, 1, 1, :i)",
       {{"i", it}});
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto) values (1, 2, 1, 1)");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 1, 10)");
  // The first sale line comes from the order item linked to the quotation and the second from the
  // unlinked one. The different quantities, 2 and 3, tell which of them was listed.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cditpedido, qtitem) values (1, 1, 1, 1, 1, 2)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cditpedido, qtitem) values (1, 2, 1, 1, 2, 3)");
  // Purchases naming this quotation and another one.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 1, 20)");
  // The purchases name the quotation directly, without an order in between. The second line uses a
  // code 100 higher, which belongs to no quotation stored here.
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdorcamento, qtitem) values "
       "(1, 1, 1, 1, :o, 1)",
       {{"o", cd}});
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdorcamento, qtitem) values "
       "(1, 2, 1, 1, :o, 1)",
       {{"o", cd + 100}});
  // Purchase orders whose items name this quotation and another one.
  exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra) values (1, 30, 1)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cdorcamento, qtitem) values "
       "(1, 1, 30, 1, :o, 4)",
       {{"o", cd}});
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cdorcamento, qtitem) values "
       "(1, 2, 30, 1, :o, 5)",
       {{"o", cd + 100}});
  form.Abrir(cd);
  executar(form, "actconsultaordcompra");
  ASSERT_EQ(form.qryconsulta().recordCount(), 1);
  EXPECT_DOUBLE_EQ(form.qryconsulta().field("qtitem").asDouble(), 4);
  EXPECT_EQ(form.qryconsulta().field("nmstordcompra").asString(), "Aberto");
  // The clicked column decides what is opened: the form's name and the key to show in it. A column
  // that leads nowhere gives an empty name. The same column may differ by kind: the typed code
  // opens nothing here and opens the product among the purchases.
  EXPECT_EQ(form.AbrirEmConsulta("cdordcompra"), (std::pair<std::string, std::int64_t>{"ordcompra", 30}));
  EXPECT_EQ(form.AbrirEmConsulta("cddigitado").first, "");
  {
    std::vector<std::string> legendas;
    for (const auto& c : form.grdconsulta().columns()) legendas.push_back(c.caption);
    EXPECT_EQ(legendas, (std::vector<std::string>{"Ord Compra", "Status", "Emissão", "Cód Produto", "Produto",
                                                  "Quantidade", "Vl Unitário", "Vl Total"}));
  }
  QAction* exportar = form.findChild<QAction*>("navconsultaexportar");
  ASSERT_NE(exportar, nullptr);
  EXPECT_TRUE(exportar->isVisible());
  executar(form, "actconsultasaida");
  ASSERT_EQ(form.qryconsulta().recordCount(), 1);
  EXPECT_DOUBLE_EQ(form.qryconsulta().field("qtitem").asDouble(), 2);
  executar(form, "actconsultaentrada");
  ASSERT_EQ(form.qryconsulta().recordCount(), 1);
  EXPECT_EQ(form.AbrirEmConsulta("nuentrada"), (std::pair<std::string, std::int64_t>{"entrada", 1}));
  EXPECT_EQ(form.AbrirEmConsulta("cddigitado"), (std::pair<std::string, std::int64_t>{"produto", 1}));
  EXPECT_FALSE(exportar->isVisible()) << "the purchase invoices have no export button";
  // Another quotation shown lists its own purchases under the kind still chosen,
  // and this one's again when it comes back.
  novo(form);
  // Saving another quotation leaves the kind of list chosen before as it was, which is what the
  // next steps rely on.
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t outro = getInt("select max(cdorcamento) from orcamento");
  for (int k : {3, 4})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdorcamento, qtitem) values "
         "(1, :k, 1, 1, :o, :k)",
         {{"k", k}, {"o", outro}});
  // No list action is run between the two openings. The list has to follow the quotation shown by
  // itself, two rows for the new one and one for the first.
  form.Abrir(outro);
  EXPECT_EQ(form.qryconsulta().recordCount(), 2);
  form.Abrir(cd);
  ASSERT_EQ(form.qryconsulta().recordCount(), 1);
  EXPECT_DOUBLE_EQ(form.qryconsulta().field("qtitem").asDouble(), 1);
  // With ORVANE_SCREENSHOT_DIR set, the Consulta tab with its navigator as a picture.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    auto* pagina = form.findChild<QWidget*>("tbsConsulta");
    for (auto* abas : form.findChildren<QTabWidget*>())
      if (abas->indexOf(pagina) >= 0) abas->setCurrentWidget(pagina);
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/orcamento-consulta.png");
  }
  // While the quotation is edited the same cell opens nothing.
  executar(form, "acteditar");
  ASSERT_TRUE(form.qry().editing());
  // The same column opened the purchase a moment ago, so the empty answer comes from the edit
  // mode; after the cancel it opens again.
  EXPECT_EQ(form.AbrirEmConsulta("nuentrada").first, "");
  form.controlador().Cancelar(false);
  EXPECT_EQ(form.AbrirEmConsulta("nuentrada").first, "entrada");
}

// Works on one unsaved quotation with an item for each rule: the multiple, the maximum discount
// with its approver, the ICMS reduction and the promotional limit. Refusals come as exceptions
// from the field assignments, so `recusa` reads them.
TEST_F(FormularioOrcamento, ItemRulesOfMultipleDiscountAndIcms) {
  exec("update produto set qtmultiplo=3 where cdproduto=2");
  // Products 1 and 4 share the maximum of 10. What separates them is product 4's type, which
  // allows promotional discounts, and its promotion of 15 with dates wide enough to contain today.
  exec("update produto set prdescontomaximo=10 where cdproduto in (1, 4)");
  exec("update tporcamento set boitemdescontomaximo='S' where cdtporcamento=1");
  exec("insert into descontopromocional (cdempresa, cddescontopromocional, cdproduto, prdesconto, dtinicio, dttermino) "
       "values (1, 1, 4, 15, '2000-01-01', '2100-01-01')");
  // User 20 approves discounts (internal process 9).
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
       "(20, 'GERENTE', :s, 'A', 'GERENTE', current_date)",
       {{"s", orvane::app::TSenha::encriptarsenha("Gerente-1")}});
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 9, 9, 'DESCONTO', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 9, 20)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();

  // Multiple 3: the product brings 3; 4 is refused, 6 accepted.
  i.append();
  i.field("cddigitado").setString("2");
  // The quantity starts at the multiple itself, so a product just typed already satisfies its own
  // rule.
  EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), 3);
  // The row shows the product's type and unit as it is typed.
  EXPECT_EQ(i.field("nmtpproduto").asString(),
            getStr("select nmtpproduto from tpproduto t join produto p on p.cdempresa=t.cdempresa and "
                   "p.cdtpproduto=t.cdtpproduto where p.cdproduto=2"));
  EXPECT_FALSE(i.field("nmtpproduto").asString().empty());
  EXPECT_EQ(i.field("nmunidade").asString(), getStr("select nmunidade from unidade where cdunidade=1"));
  EXPECT_FALSE(i.field("nmunidade").asString().empty());
  // 4 leaves a remainder over 3 and is refused as it is typed, while 6 is twice the multiple. The
  // row stays open after the refusal, so the next value can be tried on it.
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(4); }), "Prencher produto com quantidade de múltiplo de 3.");
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(6); }), "");
  i.post();

  // Maximum 10: 10 goes through, 12 asks the approver, 11 then asks nothing.
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(10);
  // The limit itself is allowed: exactly 10 passes without anyone being asked.
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(10); }), "");
  person.answerText("GERENTE");
  person.answerText("Gerente-1");
  // Clears what has been shown so far, so the first prompt below belongs to this discount. The two
  // answers queued just before are still used by it, login first and password second.
  person.clear();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(12); }), "");
  ASSERT_FALSE(person.prompts().empty());
  EXPECT_EQ(person.prompts().front(), "Favor informar usuario e senha para aprovar desconto acima do permitido\rUsuário:");
  EXPECT_EQ(i.field("cdusuariodesconto").asInt64(), 20);
  // The approval is stored on the item with its percentage. It is a new ceiling for this row,
  // which is why 11 passes below without a further question.
  EXPECT_DOUBLE_EQ(i.field("prdescontoaprovado").asDouble(), 12);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(11); }), "");
  // 11 % of 10 x 10.00 = 100.00.
  EXPECT_EQ(i.field("vldesconto").asCurrency(), orvane::core::Currency::fromDouble(11));

  // ICMS reduction: none takes the whole total, 100 leaves no base.
  i.field("alicms").setDouble(18);
  // 18 % of the whole 100.00. The base is the total before the discount of 11.00, since the
  // reduced amount would give 16.02.
  EXPECT_EQ(i.field("vlicms").asCurrency(), orvane::core::Currency::fromDouble(18));
  // A reduction of 100 % leaves a base of zero, and the tax follows as soon as the reduction is
  // typed, with no need to post the row.
  i.field("alicmsred").setDouble(100);
  EXPECT_TRUE(i.field("vlicms").asCurrency().isZero());
  i.post();

  // Promotional 15 on a maximum of 10: 15 accepted, 16 refused.
  i.append();
  i.field("cddigitado").setString("4");
  // For this product the promotional 15 takes the place of the maximum of 10, again with the limit
  // itself allowed. Beyond it the value is refused outright, without offering the approval that
  // product 1 gets.
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(15); }), "");
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(16); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto PROMOCIONAL permitido para o produto "
            "(15,000 %).");
  i.cancel();
}

// A type that asks a critical analysis per item refuses a price until the
// item has one, and refuses it again while that analysis is rejected (3).
// The IPI and ISS of a posted item go to the nearest cent of their decimal
// value, a half cent to the even one, though the double of the product lies
// on the other side of the half.
TEST_F(FormularioOrcamento, ThePostedItemsIpiAndIssRoundTheirHalfCentToEven) {
  exec("update tporcamento set boiss='S', boicms='S' where cdtporcamento=1");
  // The inputs of one item followed by the amounts they must give. They are chosen so that most of
  // the products fall on half a cent, where the kind of rounding decides the result.
  struct Caso {
    double unitario, alipi, aliss;
    double ipi, iss;
  };
  for (const Caso& c : {Caso{4.10, 15, 5, 0.62, 0.20},    // 0.615 up; 0.205 down
                        Caso{5.45, 10, 2, 0.54, 0.11},    // 0.545 down; 0.109
                        Caso{8.30, 15, 0, 1.24, 0},       // 1.245 down
                        Caso{10.90, 0, 5, 0, 0.54},       // ISS 0.545 down
                        Caso{11.50, 0, 5, 0, 0.58}}) {    // ISS 0.575 up
    TfrmOrcamento form;
    form.show();
    novo(form);
    db::Query& i = form.qrydetail();
    i.append();
    i.field("cddigitado").setString("1");
    // With a quantity of one the item's total equals its unit price, so the tax can be followed
    // directly: 15 % of 4.10 is 0.615.
    i.field("qtitem").setDouble(1);
    i.field("vlunitario").setDouble(c.unitario);
    i.field("alipi").setDouble(c.alipi);
    i.field("aliss").setDouble(c.aliss);
    i.field("cdtpipi").setInt64(1);
    // The amounts are read after the post because the rule under test is about the posted item.
    i.post();
    EXPECT_EQ(i.field("vlipi").asCurrency(), orvane::core::Currency::fromDouble(c.ipi)) << c.unitario;
    EXPECT_EQ(i.field("vliss").asCurrency(), orvane::core::Currency::fromDouble(c.iss)) << c.unitario;
    // The IPI is added to the total and the ISS is not: 4.10 with an IPI of 0.62 makes 4.72,
    // whatever the 0.20 of ISS.
    EXPECT_EQ(i.field("vltotalcipi").asCurrency(), orvane::core::Currency::fromDouble(c.unitario + c.ipi))
        << c.unitario;
    form.controlador().Cancelar(false);
  }
}

// The same price is typed into the same open item again and again while its critical analysis
// changes in the database. The answer must follow the current row each time, so the state cannot
// be remembered from the first try.
TEST_F(FormularioOrcamento, APricedItemNeedsItsCriticalAnalysisApproved) {
  exec("update tporcamento set boitemanalisecritica='S' where cdtporcamento=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  // The key is assigned when the item is started, so an analysis can be stored for it before the
  // item itself is posted.
  const std::int64_t item = i.field("cditorcamento").asInt64();
  EXPECT_EQ(recusa([&] { i.field("vlunitario").setDouble(5); }), "Análise crítica do item não foi feita.");
  exec("insert into analisecritica (cdempresa, cdanalisecritica, cditorcamento, cdstanalisecritica) values "
       "(1, 1, :i, 3)",
       {{"i", item}});
  EXPECT_EQ(recusa([&] { i.field("vlunitario").setDouble(5); }), "Análise crítica do item foi reprovada.");
  exec("update analisecritica set cdstanalisecritica=1");
  EXPECT_EQ(recusa([&] { i.field("vlunitario").setDouble(5); }), "");
  // Another company's analysis of the same item code counts for nothing.
  exec("update analisecritica set cdempresa=2");
  EXPECT_EQ(recusa([&] { i.field("vlunitario").setDouble(5); }), "Análise crítica do item não foi feita.");
  i.cancel();
}

// The quotation type lays out the screen: the item columns it names appear
// only with their settings, the product's cost only where the user's rights
// leave it, the labels take the type's captions, and the Comercial tab shows
// the contract's days, tags and periodicity the type asks for.
TEST_F(FormularioOrcamento, TheTypeShowsItsItemColumnsAndHeaderFieldsAndTheRightsKeepTheCostHidden) {
  auto visivel = [](TfrmOrcamento& f, const char* campo) {
    for (const auto& c : f.tbv().columns())
      if (c.field == campo) return c.visible;
    // Unlike the helpers of the other tests, this one reports an unknown column. Many checks here
    // expect a hidden column, and a misspelt name would satisfy them silently.
    ADD_FAILURE() << "no column " << campo;
    return false;
  };
  auto coluna = [](TfrmOrcamento& f, const char* campo) {
    for (const auto& c : f.tbv().columns())
      if (c.field == campo) return c;
    return orvane::platform::widgets::Column{};
  };
  // Pairs each option of the type with the item columns it governs. The table is used twice, with
  // the options off and then on, so a new option needs one line here to be checked both ways.
  const std::vector<std::pair<const char*, std::vector<const char*>>> porOpcao = {
      {"boitemcustoproduto", {"vlcustoproduto", "vlcustototal"}},
      {"boitemprecoinicialfinal", {"vlprecoinicial", "vlprecofinal", "nuclassificacaoleilao"}},
      {"boitemtp", {"cdtpitorcamento"}},
      {"boitemcondpagto", {"cdcondpagto"}},
      {"boitemcdperiodicidade", {"cdperiodicidade", "nuperiodicidade"}},
      {"bocertificado", {"bocertificado"}},
      {"boinftecnica", {"boinftecnica"}},
      {"bocotacaoitem", {"nucotacao"}},
      {"botpgrade", {"cdtpgradevalor"}},
      {"bomadeira", {"qtlargura1", "qtaltura1", "qtcomprimento1"}},
      {"boiss", {"aliss", "vliss"}},
      {"boicmssubtrib", {"vlicmssubtrib", "alicmssubtrib", "almva"}},
      {"boitemtpipi", {"cdtpipi"}},
      {"boitemtpicms", {"cdtpicms"}},
  };
  {
    // This form lives in its own block and is gone before the type is changed, so the layout
    // without options is read first and cannot mix with the second form's.
    TfrmOrcamento form;
    form.show();
    novo(form);
    for (const auto& [opcao, campos] : porOpcao)
      for (const char* c : campos) EXPECT_FALSE(visivel(form, c)) << c << " without " << opcao;
    EXPECT_TRUE(form.findChild<QWidget*>("edtnudiasmedicao")->isHidden());
    EXPECT_TRUE(coluna(form, "vlunitario").readOnly) << "the unit price is typed only where the type allows it";
    EXPECT_TRUE(coluna(form, "qtitem").focusable);
  }
  std::string sets = "bocomercial='S', boitemalterarvalor='S', boitemqtpecamultiplo='S', bonudiasmedicao='S', "
                     "bonudiasrescisao='S', bodstag2='S', nmdstag2='LOTE', dslbldtentrega='Instalação', "
                     "dsresponsavel='Gestor', botpag='S', boicms='S', bocontrato='S', boclientereferencia='S', "
                     "dsreferencia='Obra', bocotacao='S', bonudias='S', boprioridade='S', boipi='S', bofrete='S', "
                     "botransportadora='S', bodesconto='S', boacrescimo='S', botpcobranca='S', botppreco='S', "
                     "bofuncionario='S', bofuncionarioorcamentista='S'";
  // The column options are appended to the same update, so the table above stays the one place
  // where they are listed.
  for (const auto& p : porOpcao) sets += std::string(", ") + p.first + "='S'";
  exec("update tporcamento set " + sets + " where cdtporcamento=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  for (const auto& [opcao, campos] : porOpcao)
    for (const char* c : campos) EXPECT_TRUE(visivel(form, c)) << c << " with " << opcao;
  // Here and in the next checks the options also change how a column behaves: the unit price
  // becomes editable, while the quantity can no longer be reached because it is worked out from
  // the pieces.
  EXPECT_FALSE(coluna(form, "vlunitario").readOnly);
  EXPECT_FALSE(coluna(form, "qtitem").focusable) << "pieces times the multiple give the quantity";
  EXPECT_TRUE(coluna(form, "vlcustoproduto").readOnly);
  auto texto = [&form](const char* nome) { return form.findChild<QLabel*>(nome)->text().toStdString(); };
  EXPECT_EQ(texto("lbldtprventrega"), "Instalação");
  EXPECT_EQ(texto("lbldstag2"), "LOTE");
  EXPECT_EQ(texto("lblcditcontclienteresponsavel"), "Gestor");
  EXPECT_EQ(texto("lblnudiasmedicao"), "Nº dias medição");
  EXPECT_EQ(texto("lblnudiasrescisao"), "Nº dias rescisão");
  EXPECT_EQ(texto("lblreferencia"), "Obra");
  for (const char* w : {"edtnudiasmedicao", "edtnudiasrescisao", "edtdstag2", "cbxcdtpag", "edtdsreferencia",
                        "edtnucontrato", "edtvltotalcipi", "edtcdtransportadora"})
    EXPECT_FALSE(form.findChild<QWidget*>(w)->isHidden()) << w;
  // The type switches on the second tag and leaves the third alone, so its box must remain hidden.
  EXPECT_TRUE(form.findChild<QWidget*>("edtdstag3")->isHidden());
  // With ORVANE_SCREENSHOT_DIR set, the quotation with the type's columns and the Comercial tab as pictures.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/orcamento-tipo.png");
    auto* pagina = form.findChild<QWidget*>("tbsComercial");
    for (auto* abas : form.findChildren<QTabWidget*>())
      if (abas->indexOf(pagina) >= 0) abas->setCurrentWidget(pagina);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/orcamento-comercial.png");
  }
  // The typed days are stored with the quotation.
  form.qry().field("nudiasmedicao").setInt64(30);
  form.qry().field("nudiasrescisao").setInt64(60);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  // Both numbers are checked in one value: 30 x 1000 + 60 = 30060. Swapped or absent days would
  // give something else.
  EXPECT_EQ(getInt("select nudiasmedicao * 1000 + nudiasrescisao from orcamento"), 30060);

  // Rights that hide the cost column keep it hidden whatever the type says.
  sessao->usuario.Formulario = {"FRMORCAMENTO"};
  sessao->usuario.Componente = {"vlcustoproduto"};
  sessao->usuario.Ativar = {"S"};
  sessao->usuario.visivel = {"N"};
  TfrmOrcamento restrito;
  restrito.show();
  // The rights are applied before the quotation is opened, and opening lays the columns out by the
  // type, which asks for this one. The column must still be hidden afterwards.
  orvane::app::view::AplicarPermissoesFormulario(&restrito, sessao->usuario);
  ASSERT_TRUE(restrito.Abrir(getInt("select cdorcamento from orcamento")));
  EXPECT_FALSE(visivel(restrito, "vlcustoproduto"));
  // The total cost belongs to the same option of the type and no right names it, so it stays: a
  // right hides its own column and not the group.
  EXPECT_TRUE(visivel(restrito, "vlcustototal"));
  // The rights belong to the session and not to the form, so they are emptied again when the check
  // is done.
  sessao->usuario.Formulario.clear();
  sessao->usuario.Componente.clear();
  sessao->usuario.Ativar.clear();
  sessao->usuario.visivel.clear();
}

// The header surcharge stays between nothing and the quotation's total; a
// payment line needs its means where the type carries payment means, and a
// card brand only with a means that takes one.
TEST_F(FormularioOrcamento, TheHeaderSurchargeAndThePaymentLinesAreChecked) {
  exec("update tporcamento set botpag='S', boacrescimo='S' where cdtporcamento=1");
  // Updates the row when the code exists in the database copy and inserts it otherwise, so the
  // test does not depend on which payment means the copy already has.
  exec("update or insert into tpag (cdtpag, nmtpag, botband, boativar) values (3, 'CARTAO', 'S', 'S') matching (cdtpag)");
  exec("update or insert into tpag (cdtpag, nmtpag, botband, boativar) values (15, 'BOLETO', 'N', 'S') matching (cdtpag)");
  exec("update or insert into tband (cdtband, nmtband) values (1, 'VISA') matching (cdtband)");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  db::Query& q = form.qry();
  // The limits tested below are measured against this 20.00, so the test stops here when the item
  // did not produce it.
  ASSERT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(20)) << ultima();
  struct Caso {
    double valor;
    const char* recusa;
  };
  // Just outside on both sides, then the limit itself. A refused value leaves the field usable for
  // the next one, and the last case stays in place for the percentage check.
  for (const Caso& c : {Caso{-1, "Valor de acréscimo não pode ser negativo."},
                        Caso{20.01, "Valor de acréscimo não pode ser maior do que o valor total."},
                        Caso{20, ""}}) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(recusa([&] { q.field("vlacrescimo").setCurrency(orvane::core::Currency::fromDouble(c.valor)); }),
              c.recusa);
  }
  // 20.00 on a total of 20.00. The amount and the percentage follow each other, and the next loop
  // goes the other way.
  EXPECT_DOUBLE_EQ(q.field("pracrescimo").asDouble(), 100);
  // A percentage of the 20.00 of products: the nearest cent, a half cent to
  // the even one (2.725 % is 0.545, though its double lies above the half).
  for (const auto& [pr, valor] : {std::pair{2.725, 0.54}, std::pair{2.875, 0.58}, std::pair{6.125, 1.22}}) {
    SCOPED_TRACE(pr);
    q.field("pracrescimo").setDouble(pr);
    EXPECT_EQ(q.field("vlacrescimo").asCurrency(), orvane::core::Currency::fromDouble(valor));
  }
  q.field("vlacrescimo").setCurrency(orvane::core::Currency::fromDouble(20));
  // The header discount stays between nothing and the products' value.
  for (const auto& [campo, valor, texto] :
       {std::tuple{"vldesconto", -1.0, "Valor de desconto não pode ser negativo."},
        std::tuple{"vldesconto", 20.01, "Valor de desconto não pode ser maior do que o valor dos produtos."},
        std::tuple{"prdesconto", 100.5, "Percentual de desconto deve estar entre 0 e 100."},
        std::tuple{"prdesconto", -0.5, "Percentual de desconto deve estar entre 0 e 100."}}) {
    SCOPED_TRACE(valor);
    // The loop variables are structured bindings, which C++17 does not let a lambda capture by
    // reference, so they are copied under the same names.
    EXPECT_EQ(recusa([&, campo = campo, valor = valor] {
                if (std::string(campo) == "vldesconto") q.field(campo).setCurrency(orvane::core::Currency::fromDouble(valor));
                else q.field(campo).setDouble(valor);
              }),
              texto);
  }
  q.field("vldesconto").setCurrency(orvane::core::Currency());
  // The header's amounts and rates read as money, not as bare numbers.
  EXPECT_EQ(textosDe(form, {"edtvlacrescimo", "edtpracrescimo", "edtvldesconto", "edtprdesconto", "edtvltotal"}),
            (std::vector<std::string>{"20,00", "100,00", "0,00", "0,00", "40,00"}));

  db::Query& pg = form.qryorcamentotpag();
  struct Linha {
    // An empty value means the field is not touched, which is different from assigning zero: the
    // first case needs a line without any payment means.
    std::optional<int> tpag, tband;
    const char* recusa;
  };
  for (const Linha& l : {Linha{std::nullopt, std::nullopt, "Tipo de Pagamento é um campo obrigatório."},
                         Linha{15, 1, "Tipo de pagamento não permite Bandeira do Cartão."}, Linha{3, 1, ""},
                         Linha{15, std::nullopt, ""}}) {
    SCOPED_TRACE(l.tpag ? *l.tpag : 0);
    pg.append();
    pg.field("vlorcamentotpag").setCurrency(orvane::core::Currency::fromDouble(10));
    if (l.tpag) pg.field("cdtpag").setInt64(*l.tpag);
    if (l.tband) pg.field("cdtband").setInt64(*l.tband);
    // These checks run when the line is posted, not when a field is typed, because the card brand
    // can be judged only together with the payment means.
    EXPECT_EQ(recusa([&] { pg.post(); }), l.recusa);
    // A refused post leaves the line open, and it has to be discarded before the next append. An
    // accepted one is no longer being edited and stays, which gives the two lines counted at the
    // end.
    if (pg.editing()) pg.cancel();
  }
  EXPECT_EQ(pg.recordCount(), 2);
}

// The user's column layout of the items is applied when the form opens and
// kept as the columns move: a column the user showed stays shown.
TEST_F(FormularioOrcamento, TheUsersItemColumnLayoutIsAppliedAndKept) {
  // Layouts belong to a registered form, so it is registered when the database copy does not have
  // it yet.
  if (getInt("select count(*) from form where nmcomponente='FRMORCAMENTO'") == 0)
    exec("insert into form (cdform, nmform, nmcomponente) values (922, 'FRMORCAMENTO', 'FRMORCAMENTO')");
  std::vector<orvane::platform::widgets::Column> colunas;
  {
    // The first form serves only to obtain the default columns, and it is closed before the layout
    // is stored so that it cannot write its own over it.
    TfrmOrcamento form;
    form.show();
    colunas = form.tbv().columns();
  }
  for (auto& c : colunas)
    if (c.field == "dsobservacao") c.visible = true;
  // A layout is found by user, form and grid together. The names have to match those the form
  // uses, or the saved layout would not be found.
  const orvane::platform::widgets::LayoutKey chave{sessao->usuario.cdusuario, "frmorcamento", "tbv"};
  orvane::ui::TControllerCxGrid layouts;
  layouts.save(chave, orvane::platform::widgets::layoutOf(colunas));
  TfrmOrcamento form;
  form.show();
  bool observacao = false;
  // The column was changed from whatever it was to visible in the stored layout alone, so seeing
  // it here means the second form read that layout while opening.
  for (const auto& c : form.tbv().columns())
    if (c.field == "dsobservacao") observacao = c.visible;
  EXPECT_TRUE(observacao);
  exec("delete from usuariogrid");
}

// The grade value type of an item must exist, and its grade price becomes
// the unit price without the terms' surcharge.
TEST_F(FormularioOrcamento, TheGradeValueTypeMustExistAndGivesItsPrice) {
  // The grade gives product 1 the price 8.50 for 1 to 10 units; the quantity of 2 set below falls
  // within it. The payment term's surcharge of 10 % is there to be ignored.
  exec("insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 1, 'VAREJO')");
  exec("insert into itgradevalor (cdempresa, cditgradevalor, cdproduto, cdtpgradevalor, nufaixainicial, "
       "nufaixafinal, vlgradevalor) values (1, 1, 1, 1, 1, 10, 8.5)");
  exec("update condpagto set pracrescimo=10 where cdcondpagto=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(2);
  EXPECT_EQ(recusa([&] { i.field("cdtpgradevalor").setInt64(7); }), "Código 7 inexistente na tabela Tipo Grade Valor");
  // An empty code is refused like an unknown one. The two blanks in the expected text are the
  // place where the code would stand.
  EXPECT_EQ(recusa([&] { i.field("cdtpgradevalor").setNull(); }), "Código  inexistente na tabela Tipo Grade Valor");
  EXPECT_EQ(recusa([&] { i.field("cdtpgradevalor").setInt64(1); }), "");
  // 8.50 as stored in the grade; with the term's 10 % it would have been 9.35. Two units make the
  // 17.00 checked next.
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(8.5));
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(17));
  i.cancel();
}

// A production-cost quotation takes only products it can make: an item type
// that goes into production orders, and stock kept by the product's type
// where the item type keeps it.
TEST_F(FormularioOrcamento, AProductionCostQuotationRefusesProductsItCannotMake) {
  exec("update tporcamento set bocalculo='S' where cdtporcamento=1");
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 3, 'SEM ESTOQUE', 'N')");
  struct Caso {
    const char* cdtpitem;
    int cdtpproduto;
    const char* recusa;
  };
  // The first case passes, and the others each break one condition: the item type in the second,
  // the stock control of the product type in the third. That tells which check gave the message.
  const Caso casos[] = {
      {"04", 1, ""},
      {"00", 1,
       "Produto está configurado com o tipo  de item Mercadoria para Revenda\rque não pode ser usado na ordem de "
       "produção."},
      {"04", 3, "Produto está configurado com o tipo SEM ESTOQUE\rcomo não controla estoque."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cdtpitem) + "/" + std::to_string(c.cdtpproduto));
    // The product is changed before the form is built and the code typed, because the rule looks
    // at the product when it is chosen.
    exec("update produto set cdtpitem=:i, cdtpproduto=:t where cdproduto=1", {{"i", c.cdtpitem}, {"t", c.cdtpproduto}});
    TfrmOrcamento form;
    form.show();
    novo(form);
    db::Query& i = form.qrydetail();
    i.append();
    // The refusal comes while the product code is typed, so no item that cannot be produced gets
    // as far as being posted.
    EXPECT_EQ(recusa([&] { i.field("cddigitado").setString("1"); }), c.recusa);
    i.cancel();
  }
}

// Three calculations of a production-cost quotation: how the product structure is brought into an
// item, how the item totals round, and how the weights of the drawings add up to the item's
// weight.
TEST_F(FormularioOrcamento, ProductionCostWeightsRoundingsAndTheStructurePerUnitOfTheMultiplier) {
  exec("update tporcamento set bocalculo='S', boproduto='N' where cdtporcamento=1");
  // Product 3 is made of products 1 (10.00) and 2 (5.00), one of each per piece.
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem) "
       "values (1, 1, 3, 1, '1', 1)");
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, qtitem) "
       "values (1, 2, 3, 2, '2', 1)");
  struct Caso {
    const char* bocaldeiraria;
    double qtmaterial;
    double total1, total2;
  };
  // With 3 pieces, a normal type keeps the materials per piece (1 x 10 and 1 x 5) and a
  // boilermaking type stores them for all pieces (3 x 10 and 3 x 5). The unit price is 15 and the
  // item total 45 in both, so the division by the pieces must match the way the materials are
  // stored.
  for (Caso c : {Caso{"N", 1, 10, 5}, Caso{"S", 3, 30, 15}}) {
    exec("update tporcamento set bocaldeiraria=:b where cdtporcamento=1", {{"b", std::string(c.bocaldeiraria)}});
    TfrmOrcamento form;
    form.show();
    novo(form);
    db::Query& i = form.qrydetail();
    i.append();
    // The quantity goes in before the product, because the structure is expanded when the code is
    // typed and the boilermaking case multiplies by the quantity found at that moment.
    i.field("qtitem").setDouble(3);
    i.field("cddigitado").setString("3");
    db::Query& m = form.qryitorcamentomaterial();
    ASSERT_EQ(m.recordCount(), 2) << c.bocaldeiraria;
    m.first();
    EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), c.qtmaterial) << c.bocaldeiraria;
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total1)) << c.bocaldeiraria;
    m.next();
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total2)) << c.bocaldeiraria;
    EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(15)) << c.bocaldeiraria;
    EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(45)) << c.bocaldeiraria;
    form.controlador().Cancelar(false);
  }

  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(10);
  // The item totals cut at the third decimal, then round that digit half up.
  struct Total {
    double unitario, qt;
    double total;
  };
  // 1.2345 x 3 = 3.7035 is cut to 3.703 and gives 3.70; 0.823 x 3 = 2.469 keeps its third decimal
  // and gives 2.47.
  for (Total t : {Total{1.2345, 3, 3.70}, Total{0.823, 3, 2.47}}) {
    i.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(t.unitario));
    i.field("qtitem").setDouble(t.qt);
    // Called directly so that the rounding is checked on the last values, whatever each field
    // assignment has already computed on its way.
    form.regras().CalcularTotaisItem();
    EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(t.total)) << t.unitario;
  }
  i.field("qtitem").setDouble(10);
  i.post();
  db::Query& d = form.qryitorcamentodesenho();
  for (double peso : {2.5, 1.5}) {
    d.append();
    // Gives each drawing its own code from its weight, D-25 and D-15, so the two rows cannot be
    // taken for the same drawing.
    d.field("dsdesenho").setString("D-" + std::to_string(static_cast<int>(peso * 10)));
    d.field("nurevisao").setInt64(0);
    d.field("qtpeso").setDouble(peso);
    d.post();
  }
  // Posting the drawings updates the item they belong to: 2.5 + 1.5 = 4 per piece, and 4 x 10
  // pieces = 40 for the whole item.
  EXPECT_DOUBLE_EQ(i.field("qtpesop").asDouble(), 4);
  EXPECT_DOUBLE_EQ(i.field("qtpeso").asDouble(), 40);
}

// Goes from the saved quotation to a stored sales order. The first part uses the rule object
// without any window, and the second goes through the dialog and the order form.
TEST_F(FormularioOrcamento, GerarPedidoOffersTheEligibleItemsAndStoresTheChosenOnesInSequence) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, boorcamento) values "
       "(1, 1, 'VENDA', 'S', 'S', 'S')");
  // Allows the products to be ordered and gives them enough free stock. The statement goes through
  // the stock wrapper because it writes stock quantities.
  exec(::orvane::testkit::comEstoque("update produto set bopedido='S', qtdisponivel=100, qtpedido=0, qttransporte=0, qttransportedisponivel=100"));
  exec("update cliente set cdtpag=1 where cdcliente=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  item(form, "3", 4);
  item(form, "1", 5);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  // Sequences 3, 1, 2 for the first three; the fourth fully approved.
  exec("update itorcamento set nusequencia=3 where cdproduto=1 and qtitem=2");
  exec("update itorcamento set nusequencia=1 where cdproduto=2");
  exec("update itorcamento set nusequencia=2 where cdproduto=3");
  exec("update itorcamento set nusequencia=4, qtaprovado=5 where cdproduto=1 and qtitem=5");

  orvane::sales::TGerarPedidoOrcamento g;
  EXPECT_EQ(g.Preparar("pedido", static_cast<std::int32_t>(cd)), 1) << "the single type is chosen";
  EXPECT_EQ(g.mtb.recordCount(), 3) << "the approved item is not offered";
  g.Previsao("amanhã");
  // Tomorrow is counted from the database's date, the clock the rule uses, so the test does not
  // depend on the local clock agreeing with the server.
  const Date amanha(orvane::app::TXDataHora::DtBanco().dateTime().addDays(1));
  for (g.mtb.first(); !g.mtb.eof(); g.mtb.next()) EXPECT_EQ(g.mtb.field("dtprventrega").asDate(), amanha);
  // The forecast is understood as a word too, and the result is checked against today: "ontem" is
  // read correctly and refused for being in the past.
  EXPECT_EQ(recusa([&] { g.Previsao("ontem"); }), "Data de previsão de entrega não pode ser menor do que data atual.");
  orvane::sales::TGerarPedidoOrcamento um;
  // A separate object, because this part empties the list the other one has just been checked on.
  // Rows are removed down to one, and the last cannot go.
  um.Preparar("pedido", static_cast<std::int32_t>(cd));
  while (um.mtb.recordCount() > 1) um.ExcluirLinha();
  EXPECT_EQ(recusa([&] { um.ExcluirLinha(); }), "É necessário que exista ao menos um ítem para continuar.");
  // Unselects every row. The row is still in the list, so the refusal is about the selection and
  // not about an empty list.
  um.Selecionar('N');
  EXPECT_EQ(recusa([&] { um.Confirmar(1, ""); }), "Seleção de algum produto é obrigatório!");

  // Through the dialog and the sales-order form.
  orvane::sales::view::TfrmPedido pedido;
  pedido.show();
  form.Abrir(cd);
  ASSERT_TRUE(form.findChild<QAction*>("actgerarpedido")->isEnabled());
  roteiro.passos = [](QDialog& d) {
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actgerarpedido");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  db::Query it(conn);
  // The lines are read in the order of their keys, which is the order in which they were written:
  // products 2, 3 and 1 carry the sequences 1, 2 and 3.
  it.setSql("select p.cdproduto from itpedido p order by p.cditpedido");
  it.open();
  std::vector<std::int64_t> produtos;
  for (it.first(); !it.eof(); it.next()) produtos.push_back(it.field("cdproduto").asInt64());
  EXPECT_EQ(produtos, (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(pedido.qry().field("cdorcamento").asInt64(), cd) << "the order is open in its form";

  // The quotation's "Consulta" lists the order's lines and opens the order.
  form.findChild<QAction*>("actconsultapedido")->trigger();
  EXPECT_EQ(form.qryconsulta().recordCount(), 3);
  const std::int64_t cdpedido = getInt("select cdpedido from pedido");
  EXPECT_EQ(form.AbrirEmConsulta("nupedido"), (std::pair<std::string, std::int64_t>{"pedido", cdpedido}));
  EXPECT_EQ(form.AbrirEmConsulta("nmproduto").first, "");
  form.findChild<QAction*>("actconsultasaida")->trigger();
  EXPECT_EQ(form.qryconsulta().recordCount(), 0);
  // An "Exibir" toggle shows its columns.
  form.findChild<QAction*>("actexibirdesconto")->trigger();
  for (const auto& c : form.tbv().columns())
    if (c.field == "prdesconto" || c.field == "vldesconto") {
      EXPECT_TRUE(c.visible) << c.field;
    }
}

// An item of a production-cost quotation stored with one material row.
class DetalheOrcamento : public FormularioOrcamento {
 protected:
  // The base seeds come first. The quotation, its item and the material row are then written by
  // SQL, which leaves the amounts exactly as given: no rule has touched the zero price and total.
  // The profit markup of zero means the price to expect from the composition is the cost itself.
  void SetUp() override {
    FormularioOrcamento::SetUp();
    exec("update tporcamento set bocalculo='S', boitemcusto='S', prmarkuplucro=0 where cdtporcamento=1");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto) values (1, 1, 1, 1, 1, current_date, 0, 0)");
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vlunitario, vltotal, cdstitorcamento, prlucro) values (1, 1, 1, 3, '3', 1, 0, 0, 0, 1, 0)");
    // One unit at 10.00 makes the material total 10.00. The item's code is 1, and `param` points
    // at it.
    exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
         "qtitem, vlunitario, vltotal, nufator, vlfinal) values (1, 1, 1, 1, '1', 1, 10, 10, 1, 10)");
  }
  // The parameters with which the quotation form opens the detail of an item. `editar` says
  // whether the caller allows changes; the detail may still decide to open for viewing only.
  orvane::sales::TparamDetalheOrcamento param(bool editar = true) {
    orvane::sales::TparamDetalheOrcamento p;
    p.boeditar = editar;
    p.cditorcamento = 1;
    p.cdtporcamento = 1;
    return p;
  }
};

// Uses the controller without a window, since the calculations hang on the fields of its datasets.
// `Abrir` has to run first: it loads the rows and decides whether they may be edited.
TEST_F(DetalheOrcamento, RoundingsOfMaterialsAndTheIcmsBaseReduction) {
  orvane::sales::TControllerDetalheOrcamento d(param());
  d.Abrir();
  ASSERT_TRUE(d.editando());
  db::Query& m = d.qryitorcamentomaterial;
  struct Caso {
    double qt, unitario, total;
  };
  // The same rounding as for the quotation's items, here with the fraction in the quantity: 1.2345
  // x 3.00 = 3.7035 is cut to 3.703 and gives 3.70, and 2.469 gives 2.47.
  for (Caso c : {Caso{1.2345, 3.00, 3.70}, Caso{0.823, 3, 2.47}}) {
    m.edit();
    m.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(c.unitario));
    m.field("qtitem").setDouble(c.qt);
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(c.total)) << c.qt;
    m.post();
  }
  exec("update tporcamento set bocalculo='N' where cdtporcamento=1");
  // A second controller, because the type's options are read on opening and the first one still
  // works as a production-cost type.
  orvane::sales::TControllerDetalheOrcamento sem(param());
  sem.Abrir();
  db::Query& i = sem.qrydetail;
  i.field("vltotal").setCurrency(orvane::core::Currency::fromDouble(100));
  i.field("alicmsred").setDouble(41.176);
  // The rate is set last, so the tax is computed with the total and the reduction already in
  // place: half of the reduced base of 58.82 is 29.41.
  i.field("alicms").setDouble(50);
  EXPECT_EQ(i.field("vlicms").asCurrency(), orvane::core::Currency::fromDouble(29.41)) << "base 58.82";
}

// A raw material is a product that leaves stock: its product type keeps
// stock and its item type moves it (a service is exempt); an accepted one
// brings its cost, rates and the taxes that give a credit.
TEST_F(DetalheOrcamento, ARawMaterialMustLeaveStockAndBringsItsRatesAndCredits) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 5, 'SEM ESTOQUE', 'N')");
  // The cost of 4 differs from the sale price of 5, and the four credit marks are not all equal.
  // The checks below can therefore tell the cost from the price and each mark from the others.
  exec("update produto set vlcusto=4, alicms=12, alipi=5, alpis=1.65, alcofins=7.6, borecuperaicms='S', "
       "borecuperapis='S', borecuperacofins='N', borecuperaipi='N' where cdproduto=2");
  orvane::sales::TControllerDetalheOrcamento d(param());
  d.Abrir();
  ASSERT_TRUE(d.editando());
  db::Query& m = d.qryitorcamentomaterial;
  struct Caso {
    const char* cdtpitem;
    int cdtpproduto;
    const char* recusa;
  };
  // Type 5 keeps no stock, so '04' is refused with it and accepted with type 1. Item type '08' is
  // refused although its product type keeps stock. '09' passes with the type that was refused
  // before, which is the exemption for services.
  for (const Caso& c : {Caso{"04", 5, "Este produto está configurado como não controla estoque."},
                        Caso{"08", 1, "Este produto está configurado para não dar baixa em movimentação de estoque.."},
                        Caso{"09", 5, ""}, Caso{"04", 1, ""}}) {
    SCOPED_TRACE(std::string(c.cdtpitem) + "/" + std::to_string(c.cdtpproduto));
    exec("update produto set cdtpitem=:i, cdtpproduto=:t where cdproduto=2", {{"i", c.cdtpitem}, {"t", c.cdtpproduto}});
    m.append();
    // The quantity is set before the product, so the total is ready as soon as the product brings
    // its cost: 2 x 4.00 = 8.00.
    m.field("qtitem").setDouble(2);
    EXPECT_EQ(recusa([&] { m.field("cddigitado").setString("2"); }), c.recusa);
    if (*c.recusa) {
      // A refused product leaves the new row open. It is cancelled before the next case appends
      // its own.
      m.cancel();
      continue;
    }
    EXPECT_EQ(m.field("cdproduto").asInt64(), 2);
    EXPECT_EQ(m.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(4));
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(8));
    // The four marks are joined into one text, in the order ICMS, PIS, COFINS and IPI.
    EXPECT_EQ(m.field("borecuperaicms").asString() + m.field("borecuperapis").asString() +
                  m.field("borecuperacofins").asString() + m.field("borecuperaipi").asString(),
              "SSNN");
    EXPECT_DOUBLE_EQ(m.field("alpis").asDouble(), 1.65);
    EXPECT_DOUBLE_EQ(m.field("alcofins").asDouble(), 7.6);
    m.cancel();
  }
}

// A quotation type of another tax regime than the company's brings its rates
// to the item when the dialog opens for editing, unless the item keeps the
// markup free of taxes; a type of the company's regime brings none.
TEST_F(DetalheOrcamento, ATypeOfAnotherRegimeBringsItsRatesUnlessTheMarkupKeepsNoTaxes) {
  // The rates start at zero, so any value found after opening was brought by the quotation type.
  exec("update itorcamento set alpis=0, alcofins=0, alipi=0, aliss=2");
  struct Caso {
    int regime;
    const char* semImpostos;
    double pis, cofins, ipi;
  };
  // The company has regime 3. A type of regime 4 therefore brings 1.65, 7.6 and 10, the same type
  // brings nothing when the item keeps its markup free of taxes, and a type of regime 3 brings
  // nothing either.
  for (const Caso& c : {Caso{4, "N", 1.65, 7.6, 10}, Caso{4, "S", 0, 0, 0}, Caso{3, "N", 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.regime) + c.semImpostos);
    exec("update tporcamento set cdtpregime=:r, alpis=1.65, alcofins=7.6, alipi=10, alirpj=15, alcsll=9 "
         "where cdtporcamento=1",
         {{"r", c.regime}});
    exec("update itorcamento set bonaplicarimpostomarckup=:s", {{"s", c.semImpostos}});
    orvane::sales::TControllerDetalheOrcamento d(param());
    // The rates are taken over while opening, so they are checked on the open item with nothing
    // typed and nothing confirmed.
    d.Abrir();
    ASSERT_TRUE(d.editando());
    EXPECT_DOUBLE_EQ(d.qrydetail.field("alpis").asDouble(), c.pis);
    EXPECT_DOUBLE_EQ(d.qrydetail.field("alcofins").asDouble(), c.cofins);
    EXPECT_DOUBLE_EQ(d.qrydetail.field("alipi").asDouble(), c.ipi);
  }
}

// The price composition shows the tax rows of the item's regime: under
// Lucro Real the profit before IR/CS and IR/CS, no Simples.
TEST_F(DetalheOrcamento, ThePriceCompositionShowsTheTaxRowsOfTheRegime) {
  exec("update tporcamento set cdtpregime=4 where cdtporcamento=1");
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  dlg.resize(1366, 768);
  dlg.show();
  auto* pgc = dlg.findChild<QTabWidget*>("pgc");
  ASSERT_NE(pgc, nullptr);
  // A widget on a page behind another counts as not visible, so the page has to be in front before
  // the rows are checked, and the events processed so that the change has taken place.
  pgc->setCurrentWidget(dlg.findChild<QWidget*>("tbscomposicaopreco"));
  QApplication::processEvents();
  for (const char* w : {"edtvllucroircsp", "edtvlircsllp", "edtvlpisp", "edtvlipip", "edtvlicmsp"})
    EXPECT_TRUE(dlg.findChild<QWidget*>(w)->isVisible()) << w;
  for (const char* w : {"edtvlsimplesp", "edtvlissp"}) EXPECT_FALSE(dlg.findChild<QWidget*>(w)->isVisible()) << w;
  EXPECT_FALSE(dlg.findChild<QWidget*>("edtvlpisp")->isEnabled()) << "a tax value is shown only";
  EXPECT_FALSE(dlg.findChild<QWidget*>("edtalirpj2")->isEnabled()) << "the type does not let IR/CS be typed";
  {
    // Each rate row is captioned by the label beside it; PIS's reads "Alíqutoa", as stored.
    QWidget* alpis = dlg.findChild<QWidget*>("edtalpis");
    auto* grade = qobject_cast<QGridLayout*>(alpis->parentWidget()->layout());
    ASSERT_NE(grade, nullptr);
    int linha = 0, coluna = 0, ls = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(alpis), &linha, &coluna, &ls, &cs);
    // The caption is found by position, in the first column of the row where the rate's box
    // stands. That checks what a person reads beside the box without relying on the label's name.
    auto* rotulo = qobject_cast<QLabel*>(grade->itemAtPosition(linha, 0)->widget());
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text().trimmed(), QString::fromUtf8("Alíqutoa"));
  }
  // The composition's amounts and rates, and the footer's price, read as money.
  EXPECT_EQ(textosDe(dlg, {"edtvlunitario", "edtalpis", "edtvlpisp", "edtprlucro", "vlunitario", "vltotal"}),
            (std::vector<std::string>{"10,00", "0,00", "0,00", "0,00", "10,00", "10,00"}));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    dlg.grab().save(QString::fromUtf8(dir) + "/detalhe-orcamento-preco.png");
    pgc->setCurrentWidget(dlg.findChild<QWidget*>("tbsitem"));
    QApplication::processEvents();
    dlg.grab().save(QString::fromUtf8(dir) + "/detalhe-orcamento-item.png");
    pgc->setCurrentIndex(0);
    QApplication::processEvents();
    dlg.grab().save(QString::fromUtf8(dir) + "/detalhe-orcamento.png");
  }
  // Closes the dialog without writing, so the composition that was worked out for display does not
  // reach the database.
  dlg.reject();
}

// The resources choose among every equipment type, or only the active ones
// while editing where the quotation type hides the others.
TEST_F(DetalheOrcamento, TheEquipmentTypesOfferedFollowTheModeAndTheType) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 71, 'TORNO', 'S')");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar) values (1, 72, 'FRESA', 'N')");
  struct Caso {
    const char* esconder;
    bool editar;
    int oferecidos;
  };
  // The inactive type disappears only when both conditions meet, an edit and a quotation type that
  // hides it. Each of the other two cases drops one condition and finds both rows again.
  for (const Caso& c : {Caso{"S", true, 1}, Caso{"S", false, 2}, Caso{"N", true, 2}}) {
    SCOPED_TRACE(std::string(c.esconder) + (c.editar ? " editing" : " view-only"));
    exec("update tporcamento set bohidetpequipamentodisable=:h where cdtporcamento=1", {{"h", c.esconder}});
    orvane::sales::TControllerDetalheOrcamento d(param(c.editar));
    d.Abrir();
    EXPECT_EQ(d.qrytpequipamento.recordCount(), c.oferecidos);
  }
}

// Three openings of the same item show what decides between editing and viewing: the approved
// quantity, the user's listing under process 14, and the permission handed over by the form.
TEST_F(DetalheOrcamento, AnApprovedItemOpensViewOnlyOutsideProcess14) {
  exec("update itorcamento set qtaprovado=1");
  // Even with this option of the type switched on, the approved item opens for viewing, so the
  // option alone does not lift the restriction.
  exec("update tporcamento set boitematendidoalterar='S' where cdtporcamento=1");
  orvane::sales::TControllerDetalheOrcamento d(param());
  d.Abrir();
  EXPECT_FALSE(d.editando());
  EXPECT_FALSE(d.Confirmar()) << "a view-only dialog writes nothing";
  // Listed by the approval rule of process 14, the same user edits it.
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
       "values (1, 14, 14, 'EXIBIR', 0, 0)");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 14, 1)");
  orvane::sales::TControllerDetalheOrcamento e(param());
  e.Abrir();
  EXPECT_TRUE(e.editando());
  // Without the form's edit, view-only whatever the item.
  exec("update itorcamento set qtaprovado=0");
  orvane::sales::TControllerDetalheOrcamento f(param(false));
  f.Abrir();
  EXPECT_FALSE(f.editando());
}

// OK has to be all or nothing. The test lets it fail twice, once by a rule and once by the
// database, and checks that the edits stay in the dialog and nothing was written, before a last OK
// stores everything.
TEST_F(DetalheOrcamento, OkWritesInOneStepRefusesAnInactiveEquipmentAndKeepsTheEditsOfAFailedWrite) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
       "values (1, 1, 'TORNO', 'S', 10, 20)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
       "values (1, 2, 'PRENSA', 'N', 10, 20)");
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  orvane::sales::TControllerDetalheOrcamento& d = dlg.regras();
  ASSERT_TRUE(d.editando());
  db::Query& r = d.qryitorcamentorecurso;
  r.append();
  // An inactive type is refused as it is chosen. The new row stays open, so the active type can be
  // put into it next.
  EXPECT_EQ(recusa([&] { r.field("cdtpequipamento").setInt64(2); }), "Tipo de equipamento PRENSA está desativado.");
  r.field("cdtpequipamento").setInt64(1);
  r.field("qtoperacao").setDouble(2);
  r.post();
  // Two hours of operation at the 20.00 that the equipment type brought into the row.
  EXPECT_EQ(r.field("vltotaloperacao").asCurrency(), orvane::core::Currency::fromDouble(40));
  // A row whose type was switched off since: OK stops with the message.
  exec("update tpequipamento set boativar='N' where cdtpequipamento=1");
  r.edit();
  // OK looks at the mark held in the row, so the row is changed along with the table to stand for
  // a type that was switched off after it was chosen.
  r.field("boativar").setString("N");
  r.post();
  EXPECT_EQ(recusa([&] { d.Confirmar(); }), "Tipo de Equipamento 1 - TORNO\restá desativado.");
  r.edit();
  r.field("boativar").setString("S");
  r.post();
  // A write the database refuses: the dialog keeps the edits and answers false.
  exec("alter table itorcamentomaterial add constraint ck_teste_material check (vlunitario < 1000)");
  db::Query& m = d.qryitorcamentomaterial;
  m.edit();
  m.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(5000));
  m.post();
  dlg.show();
  QPushButton* ok = dlg.findChild<QPushButton*>("btnok");
  ok->click();
  EXPECT_FALSE(dlg.gravado());
  EXPECT_EQ(ultima(), "Ocorreram erros na atualização no banco de dados.");
  EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open with the error";
  EXPECT_EQ(m.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(5000));
  // The resource row itself was valid. Finding none shows that the failed write was undone as a
  // whole and not left half done.
  EXPECT_EQ(getInt("select count(*) from itorcamentorecurso"), 0);
  exec("alter table itorcamentomaterial drop constraint ck_teste_material");
  // The same dialog is confirmed again once the obstacle is gone. That works only because the
  // edits and their pending state survived the failure; both the resource and the price of 5000
  // arrive now.
  ok->click();
  EXPECT_TRUE(dlg.gravado());
  EXPECT_EQ(getInt("select count(*) from itorcamentorecurso"), 1);
  EXPECT_EQ(getStr("select cast(vlunitario as varchar(20)) from itorcamentomaterial"), "5000.0000");
}

// The item's quantity reads as a quantity; what is typed with a comma is what
// OK writes.
TEST_F(DetalheOrcamento, TheQuantityIsTypedWithACommaAndReadsAsAQuantity) {
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  dlg.show();
  auto* qt = dlg.findChild<QLineEdit*>("edtqtitem");
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->text().toStdString(), "1,000");
  dlg.activateWindow();
  // Keys and focus changes reach a box reliably only in the active window, so the test waits until
  // the dialog is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  qt->setFocus();
  // Selecting everything makes the typed text replace the "1,000"; without it the digits would be
  // added to the old value.
  qt->selectAll();
  QTest::keyClicks(qt, "2,5");
  // Leaving the box with Tab commits the value and shows it again with three decimals, as "2,500".
  QTest::keyClick(qt, Qt::Key_Tab);
  EXPECT_EQ(qt->text().toStdString(), "2,500");
  dlg.findChild<QPushButton*>("btnok")->click();
  EXPECT_TRUE(dlg.gravado()) << ultima();
  // Compared as a number in the database, so the comma typed in the box has really become the
  // fraction 2.5.
  EXPECT_EQ(getInt("select count(*) from itorcamento where cditorcamento=1 and qtitem=2.5"), 1);
}

// F11 in a material's "Peso Unitário" runs the weight calculator over the
// material's product; its weight and measures come back into the line of an
// editable item and are only shown for a view-only one.
TEST_F(DetalheOrcamento, TheWeightCalculatorFillsTheMaterialsUnitWeightAndMeasures) {
  exec("insert into forma (cdforma, nmforma) values (1, 'barra quadrada')");
  exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) values (1, 1, "
       "'ACO 1045', 7.85, 0)");
  // Gives the calculator a known result: a square bar of 20 mm by 500 mm is 2 x 2 x 50 = 200 cubic
  // centimetres, and at 7.85 grams each that is 1570 grams, or the 1.57 kg expected below.
  exec("update produto set cdmaterial=1, cdforma=1, qtdiametro=20, qtcomprimento=500 where cdproduto=1");
  // A dialog script of its own, in place of the fixture's. It shows the calculator, presses its OK
  // and counts the visits. The cast is to a reference, so a dialog of another kind throws instead
  // of being taken for the calculator.
  struct Passo : ui::view::ExecucaoDialogo {
    int vistos = 0;
    int executar(QDialog& d) override {
      ++vistos;
      d.show();
      dynamic_cast<orvane::stock::view::Tfrmcalculopeso&>(d).btnok()->click();
      d.hide();
      return d.result();
    }
  } passo;
  for (bool editar : {false, true}) {
    SCOPED_TRACE(editar);
    orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param(editar));
    dlg.show();
    db::Query& m = dlg.regras().qryitorcamentomaterial;
    auto* g = dlg.findChild<orvane::platform::widgets::DataGrid*>("grdmaterial");
    ASSERT_NE(g, nullptr);
    // The search acts on the cell in focus, and the calculator belongs to the unit weight column,
    // so the cell is chosen before the search is asked for.
    g->view()->setCurrentIndex(g->rows().index(0, g->model().columnOf("qtpesounitario")));
    passo.vistos = 0;
    // Installed around this one request. The pointer refers to a local object, so it is cleared
    // right after it instead of being left for the rest of the test.
    ui::view::setExecucaoDialogo(&passo);
    emit g->searchRequested();
    ui::view::setExecucaoDialogo(nullptr);
    // The calculator comes up in both modes; what differs is whether its result is written into
    // the line.
    EXPECT_EQ(passo.vistos, 1);
    if (editar) {
      EXPECT_NEAR(m.field("qtpesounitario").asDouble(), 1.57, 1e-9);
      EXPECT_EQ(m.field("dsformula").asString(), "Ø:20XCo:500mm");
    } else {
      // The view-only run goes first, so an empty formula here cannot be a value left over from
      // the editable one.
      EXPECT_TRUE(m.field("dsformula").isNull() || m.field("dsformula").asString().empty());
    }
  }
}

// Opening the detail already prices the item: the stored unit price was zero, and the one material
// row of 10.00 gives the composition its first amount.
TEST_F(DetalheOrcamento, TheMarkupPricesTheItemFromItsRowsAndThePiesLeaveOutZeroSlices) {
  orvane::sales::view::Tfrmdlgdetalheorcamento dlg(param());
  orvane::sales::TControllerDetalheOrcamento& d = dlg.regras();
  EXPECT_EQ(d.qrydetail.field("vlmaterialp").asCurrency(), orvane::core::Currency::fromDouble(10));
  EXPECT_GT(d.qrydetail.field("vlunitario").asCurrency(), orvane::core::Currency());
  dlg.show();
  auto* pgc = dlg.findChild<QTabWidget*>("pgc");
  pgc->setCurrentWidget(dlg.findChild<QWidget*>("tbscomposicaocusto"));
  db::Dataset& pizza = dlg.graficos().dcpizzapeca;
  // Resources, freight and outside services have no value in this item. A slice of zero would add
  // an entry to the legend without any area, so one slice is all there is.
  ASSERT_EQ(pizza.recordCount(), 1) << "only the material has a value";
  pizza.first();
  EXPECT_EQ(pizza.field("nome").asString(), "Material R$ 10,00");
}

// A production-cost quotation sums its items' per-piece composition times
// their quantities in "Resumo" and pies the cost in "Gráfico", filled as the
// tab comes to the front; another type shows neither tab.
TEST_F(DetalheOrcamento, TheSummaryTabsSumTheItemsCompositionByQuantity) {
  // The first item counts twice and the second three times. Their per-piece amounts are different
  // in every line, so a sum that forgot the quantities or one of the items could not come out
  // right.
  exec("update itorcamento set qtitem=2, vlproducaop=30, vlfreteitemp=5, vlmaterialp=10, vlrecursop=12, vlcustop=3, "
       "qthorap=1.5, vlunitario=50, vlimpostop=5, vlvendaliquidap=45, vllucrobrutop=15, vldespesap=4, vllucrop=11 "
       "where cditorcamento=1");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
       "vlunitario, vltotal, cdstitorcamento, prlucro, nusequencia, vlproducaop, vlfreteitemp, vlmaterialp, vlrecursop, "
       "vlcustop, qthorap, vlimpostop, vlvendaliquidap, vllucrobrutop, vldespesap, vllucrop) values (1, 2, 1, 2, '2', "
       "3, 0, 40, 120, 1, 0, 2, 20, 0, 8, 10, 2, 0.5, 4, 36, 16, 3, 13)");
  // The boxes in the order of the amounts in `resumo` below; the two lists are compared position
  // by position.
  const std::vector<std::string> caixas = {
      "edtvlproducaopresumo",   "edtvlfreteitempresumo",    "edtvlmaterialpresumo",   "edtvlrecursopresumo",
      "edtvlcustopresumo",      "edtqthorapresumo",         "edtvlunitarioresumo",    "edtvlimpostopresumo",
      "edtvlvendaliquidapresumo", "edtvllucrobrutopresumo", "edtvldespesapresumo",    "edtvllucropresumo",
      "edtprlucroresumo"};
  struct Caso {
    const char* calculo;
    const char* caldeiraria;
    std::vector<std::string> resumo;
  };
  // Followed by hand for the normal type: production 2 x 30 + 3 x 20 = 120, material 2 x 10 + 3 x
  // 8 = 44, sale 2 x 50 + 3 x 40 = 220, profit 2 x 11 + 3 x 13 = 61, and 61 / 220 = 27.73 %. For
  // the boilermaking type the amounts are added once: 30 + 20 = 50, profit 11 + 13 = 24, and 24 /
  // 220 = 10.91 %.
  const std::vector<Caso> casos = {
      // Priced per piece: the per-piece values are the item's whole values; the
      // sale price still counts every unit.
      {"S", "S", {"50,00", "5,00", "18,00", "22,00", "5,00", "2,000", "220,00", "9,00", "81,00", "31,00", "7,00",
                  "24,00", "10,91"}},
      {"S", "N", {"120,00", "10,00", "44,00", "54,00", "12,00", "4,500", "220,00", "22,00", "198,00", "78,00", "17,00",
                  "61,00", "27,73"}},
      {"N", "N", {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.calculo) + caso.caldeiraria);
    exec(std::string("update tporcamento set bocalculo='") + caso.calculo + "', bocaldeiraria='" + caso.caldeiraria +
         "' where cdtporcamento=1");
    TfrmOrcamento form;
    form.show();
    ASSERT_TRUE(form.Abrir(1)) << ultima();
    QWidget* resumo = form.findChild<QWidget*>("tbsResumo");
    QWidget* grafico = form.findChild<QWidget*>("tbsGrafico");
    ASSERT_TRUE(resumo && grafico);
    QTabWidget* abas = nullptr;
    for (auto* t : form.findChildren<QTabWidget*>())
      if (t->indexOf(resumo) >= 0) abas = t;
    ASSERT_NE(abas, nullptr);
    const bool mostra = !caso.resumo.empty();
    EXPECT_EQ(abas->isTabVisible(abas->indexOf(resumo)), mostra);
    EXPECT_EQ(abas->isTabVisible(abas->indexOf(grafico)), mostra);
    // The last case has no summary, so its test ends with both tabs hidden.
    if (!mostra) continue;
    // The focused item stays where it was.
    form.qrydetail().last();
    abas->setCurrentWidget(resumo);
    EXPECT_EQ(form.qrydetail().field("cditorcamento").asInt64(), 2);
    std::vector<std::string> lidos;
    for (const std::string& c : caixas) {
      auto* e = form.findChild<QLineEdit*>(QString::fromStdString(c));
      // An absent box is reported by name in the comparison and does not stop the test.
      lidos.push_back(e ? e->text().toStdString() : "(sem " + c + ")");
    }
    EXPECT_EQ(lidos, caso.resumo);
    if (std::string(caso.caldeiraria) == "S") continue;
    // A changed item is in the sums the next time the tab comes to the front.
    abas->setCurrentIndex(0);
    // With the first item's material at zero the sum is 3 x 8 = 24. Coming to the chart tab has to
    // compute it again, since the summary read before held 44.
    exec("update itorcamento set vlmaterialp=0 where cditorcamento=1");
    ASSERT_TRUE(form.Abrir(1));
    abas->setCurrentWidget(grafico);
    db::Dataset& pizza = form.resumo().dcpizzapeca;
    std::vector<std::string> fatias;
    for (pizza.first(); !pizza.eof(); pizza.next()) fatias.push_back(pizza.field("nome").asString());
    EXPECT_EQ(fatias, (std::vector<std::string>{"Recurso R$ 54,00", "Material R$ 24,00", "Frete R$ 10,00",
                                                "Serviço Terceiro R$ 12,00"}));
    EXPECT_EQ(textosDe(form, {"edtvlmaterialpresumo"}), std::vector<std::string>{"24,00"});
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      form.resize(1366, 768);
      QApplication::processEvents();
      form.grab().save(QString::fromUtf8(dir) + "/orcamento-grafico.png");
      abas->setCurrentWidget(resumo);
      QApplication::processEvents();
      form.grab().save(QString::fromUtf8(dir) + "/orcamento-resumo.png");
    }
  }
}

// The sale unit of an item is one of its product's two units: the second one
// sells at the wholesale price, the first at the sale price; another unit is
// refused.
TEST_F(FormularioOrcamento, TheSaleUnitIsOneOfTheProductsUnitsAndSetsItsPrice) {
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 97, 'CX')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 98, 'PCT')");
  // The product's first unit is 1 and the second 97; unit 98 exists but is not one of the
  // product's, so its refusal is about the link and not about an unknown code.
  exec("update produto set cdunidade2=97, vlatacado=8 where cdproduto=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(2);
  // Changing the unit alone sets the price, 8.00 for the second unit and back to 10.00 for the
  // first, so the rule works in both directions on the same open row.
  i.field("cdunidade").setInt64(97);
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(8));
  i.field("cdunidade").setInt64(1);
  EXPECT_EQ(i.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(10));
  EXPECT_EQ(recusa([&] { i.field("cdunidade").setInt64(98); }), "Unidade PCT não está assoaciado ao produto.");
}

// A quotation's report sent by e-mail is addressed to its contact, else to its
// customer, as the row on the form names them.
TEST_F(FormularioOrcamento, TheEmailReportGoesToTheContactElseToTheCustomer) {
  exec("update cliente set email='compras@cliente.com.br' where cdempresa=1 and cdcliente=1");
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, email) values "
       "(1, 5, 1, 'JOANA', 'joana@cliente.com.br')");
  // This contact has no e-mail address, which is the case where the customer's has to step in
  // although a contact is named.
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente) values (1, 6, 1, 'RUI')");
  struct Caso {
    std::int64_t contato;
    const char* email;
  };
  for (Caso c : {Caso{5, "joana@cliente.com.br"}, Caso{6, "compras@cliente.com.br"}, Caso{0, "compras@cliente.com.br"}}) {
    // The address is worked out from a report row, so a small dataset in memory with the two key
    // fields is enough and no quotation has to be stored.
    db::Dataset linha;
    linha.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt),
                        db::FieldDef::of("cditcontcliente", db::FieldType::Integer)});
    linha.open();
    linha.append();
    linha["cdcliente"].setInt64(1);
    // Zero stands for no contact: the field is left null, as in a quotation without one.
    if (c.contato != 0) linha["cditcontcliente"].setInt64(c.contato);
    linha.post();
    EXPECT_EQ(orvane::reports::view::TDTModuleMenuRelat::EnderecoEmailDe("orcamento", linha).email, c.email) << c.contato;
  }
  // The copies, title and subject come from the e-mail event of the quotation's type.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, emailcopia, dstitulo, dsassunto) values "
       "(1, 4, 'ORCAMENTO', 'vendas@empresa.com.br', 'Orçamento <CDCLIENTE>', 'Segue o orçamento.')");
  exec("update tporcamento set cdeventoemail=4 where cdempresa=1 and cdtporcamento=1");
  db::Dataset linha;
  linha.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt),
                      db::FieldDef::of("cdtporcamento", db::FieldType::Integer)});
  linha.open();
  linha.append();
  linha["cdcliente"].setInt64(1);
  linha["cdtporcamento"].setInt64(1);
  linha.post();
  const auto e = orvane::reports::view::TDTModuleMenuRelat::EnderecoEmailDe("orcamento", linha);
  EXPECT_EQ(e.email, "compras@cliente.com.br");
  EXPECT_EQ(e.listaemail, "vendas@empresa.com.br");
  // The title is a template: the field name between angle brackets is replaced by the value of
  // that field in the row, here customer 1.
  EXPECT_EQ(e.dstitulo, "Orçamento 1");
  EXPECT_EQ(e.dsassunto, "Segue o orçamento.");
}

// Runs the actions of the item toolbar on one stored quotation through the controller, without
// windows. They write to the database at once, so each part starts from what the previous one
// left, and the item counts go from 2 to 3, 2 and 1.
TEST_F(FormularioOrcamento, ItemActionsOfTheSavedQuotation) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  form.Abrir(cd);
  orvane::sales::TControllerFormOrcamento& r = form.regras();
  // Keys are kept for both items because the products change along the way: after the swap,
  // product 1 would no longer find its item.
  const std::int64_t i1 = getInt("select cditorcamento from itorcamento where cdproduto=1");
  const std::int64_t i2 = getInt("select cditorcamento from itorcamento where cdproduto=2");

  // Declining: offered only for an open item without approved quantity.
  struct Caso {
    int status;
    double aprovado;
    bool declinar, reabrir;
  };
  // An open item (1) can be declined until any quantity of it is approved, and a declined one (4)
  // can be reopened. With status 2 neither is offered, although nothing is approved.
  for (Caso c : {Caso{1, 0, true, false}, Caso{1, 1, false, false}, Caso{2, 0, false, false}, Caso{4, 0, false, true}}) {
    exec("update itorcamento set cdstitorcamento=:s, qtaprovado=:a where cditorcamento=:i",
         {{"s", c.status}, {"a", c.aprovado}, {"i", i1}});
    form.Abrir(cd);
    // The actions are judged for the focused item, and opening the quotation puts the cursor back
    // at its start.
    ASSERT_TRUE(form.qrydetail().locate("cditorcamento", i1));
    const auto e = r.AcoesItem();
    EXPECT_EQ(e.declinar, c.declinar) << c.status << " " << c.aprovado;
    EXPECT_EQ(e.reabrir, c.reabrir) << c.status << " " << c.aprovado;
  }
  exec("update itorcamento set cdstitorcamento=1, qtaprovado=0");
  form.Abrir(cd);
  EXPECT_TRUE(r.MudarStatusItens({i1, i2}, 4));
  EXPECT_EQ(getInt("select count(*) from itorcamento where cdstitorcamento=4"), 2);
  // The answer says whether anything changed, so a selection that has the status already gives
  // false.
  EXPECT_FALSE(r.MudarStatusItens({i1, i2}, 4)) << "all declined already: nothing to do";
  EXPECT_TRUE(r.MudarStatusItens({i1}, 1));
  EXPECT_EQ(getInt("select cdstitorcamento from itorcamento where cditorcamento=:i", {{"i", i1}}), 1);

  // The ICMS rate every selected item has already changes nothing. (The
  // rate change writes items of types that compute their cost.)
  exec("update tporcamento set boitemcusto='S' where cdtporcamento=1");
  exec("update itorcamento set alicms=18");
  form.Abrir(cd);
  // The rate is asked of the person and the answer is queued as typed text. 18 is what the item
  // has, so nothing is written.
  person.answerText("18");
  EXPECT_FALSE(r.AlterarAliquotaIcms({i1}));
  // An answer that is no rate is refused whole and writes nothing.
  for (auto [resposta, mensagem] : {std::pair{"12abc", "'12abc' não é um número válido."},
                                    std::pair{"nan", "'nan' não é um número válido."},
                                    std::pair{"100,5", "Alíquota do ICMS não pode ser maior do que 100."}}) {
    person.answerText(resposta);
    EXPECT_EQ(recusa([&] { r.AlterarAliquotaIcms({i1}); }), mensagem);
  }
  // Checked over all items after the refused answers, so no part of a refused answer can have been
  // written.
  EXPECT_EQ(getInt("select count(*) from itorcamento where alicms<>18"), 0);
  person.answerText("12");
  EXPECT_TRUE(r.AlterarAliquotaIcms({i1}));
  EXPECT_EQ(getInt("select cast(alicms as integer) from itorcamento where cditorcamento=:i", {{"i", i1}}), 12);

  // The product swap keeps the prices.
  ASSERT_TRUE(form.qrydetail().locate("cditorcamento", i1));
  const std::string preco = getStr("select cast(vlunitario as varchar(20)) from itorcamento where cditorcamento=:i",
                                   {{"i", i1}});
  // Acts on the focused item, located just above. The code and the typed code change to product 3,
  // whose own price is 20; the stored price is read before and after to show that it is kept.
  EXPECT_TRUE(r.SubstituirProduto(3));
  EXPECT_EQ(getInt("select cdproduto from itorcamento where cditorcamento=:i", {{"i", i1}}), 3);
  EXPECT_EQ(getStr("select cddigitado from itorcamento where cditorcamento=:i", {{"i", i1}}), "3");
  EXPECT_EQ(getStr("select cast(vlunitario as varchar(20)) from itorcamento where cditorcamento=:i", {{"i", i1}}), preco);

  // A copied item comes after the quotation's last.
  EXPECT_EQ(r.CopiarItens({i2}), 1);
  EXPECT_EQ(getInt("select count(*) from itorcamento"), 3);
  EXPECT_EQ(getInt("select max(nusequencia) from itorcamento"),
            getInt("select nusequencia from itorcamento where cditorcamento=(select max(cditorcamento) from itorcamento)"));
  // Deleting the focused item asks first.
  person.answer(orvane::core::ButtonNo);
  EXPECT_FALSE(r.ExcluirItem());
  person.answer(orvane::core::ButtonYes);
  EXPECT_TRUE(r.ExcluirItem());
  EXPECT_EQ(getInt("select count(*) from itorcamento"), 2);

  // The purchase quotation of the items' materials is made once.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal) values (1, 900, :i, 2, '2', 3, 5, 15)",
       {{"i", i2}});
  // Starts at true, the opposite of what the first call must report, so a call that left it alone
  // would be noticed. The second call returns the same number and turns it to true.
  bool existente = true;
  const std::int32_t cotacao = r.GerarCotacaoItem(existente);
  EXPECT_FALSE(existente);
  ASSERT_NE(cotacao, 0);
  EXPECT_EQ(r.GerarCotacaoItem(existente), cotacao);
  EXPECT_TRUE(existente);
  EXPECT_EQ(getInt("select count(*) from pedidomaterial"), 1);

  // The item bar holds one "Excluir", the item's own, and it deletes while browsing.
  std::vector<QAction*> excluir;
  // Compares the captions a person reads, so a general delete button of the record standing in the
  // item bar would be counted as well.
  for (QAction* a : form.findChild<QToolBar*>("itorcamento")->actions())
    if (a->text() == "Excluir") excluir.push_back(a);
  ASSERT_EQ(excluir.size(), 1u);
  EXPECT_EQ(excluir[0]->objectName(), "actitemexcluir");
  ASSERT_TRUE(excluir[0]->isEnabled());
  person.answer(orvane::core::ButtonYes);
  excluir[0]->trigger();
  EXPECT_EQ(getInt("select count(*) from itorcamento"), 1);
}

// The visibility of the cost actions depends on the type and on the state of the form. The same
// quotation is looked at with a commercial type, with a cost type, and with that type while
// editing.
TEST_F(FormularioOrcamento, TheProductionCostActionsAreOfferedOnlyForCostTypesWhileBrowsing) {
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  const char* const acoes[] = {"actdetalhar", "actcopiaritem", "actduplicaritem", "actcreatemetodoprocessoitorcamento"};
  form.Abrir(cd);
  for (const char* a : acoes) EXPECT_FALSE(form.findChild<QAction*>(a)->isVisible()) << a << " of a commercial type";
  exec("update tporcamento set bocalculo='S' where cdtporcamento=1");
  // Opened again because the type is read on opening; the update alone would leave the actions
  // hidden.
  form.Abrir(cd);
  for (const char* a : acoes) EXPECT_TRUE(form.findChild<QAction*>(a)->isVisible()) << a;
  executar(form, "acteditar");
  for (const char* a : acoes) EXPECT_FALSE(form.findChild<QAction*>(a)->isVisible()) << a << " while editing";
  form.controlador().Cancelar(false);
}

// Copies the process method of a quotation item, its materials, resources and outside costs, into
// the production orders made from it. Two orders with different types show the factor by which the
// lines are multiplied.
TEST_F(FormularioOrcamento, AtualizarMetodoProcessoCopiesTheItemsLinesIntoItsProductionOrders) {
  exec("update tporcamento set bocalculo='S' where cdtporcamento=1");
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 3);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = getInt("select cdorcamento from orcamento");
  const std::int64_t i1 = getInt("select cditorcamento from itorcamento where cdproduto=1");
  const std::int64_t i2 = getInt("select cditorcamento from itorcamento where cdproduto=2");
  // The item's lines, per piece.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, qtitem, "
       "qtpeca, vlunitario, vltotal, vlicms, vlfinal, borecuperaicms, dsposicao, nusequencia) values "
       "(1, 900, :i, 2, '2', 2, 1, 5, 10, 1.2, 11, 'S', 'A1', 0)",
       {{"i", i1}});
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, nusequencia) values (1, 900, :i, 1, 1, 0.5, 1, 40, 60, 1)",
       {{"i", i1}});
  exec("insert into itorcamentocusto (cdempresa, cditorcamentocusto, cditorcamento, cdproduto, cddigitado, qtitem, "
       "vlunitario, vltotal, qtdias, nusequencia) values (1, 900, :i, 3, '3', 1, 7, 7, 4, 2)",
       {{"i", i1}});
  // Two production orders of 3 made from order items of the first item, one
  // of a boilermaking type; each with a former material line.
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, bocaldeiraria) values (1, 1, 'NORMAL', 'N')");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, bocaldeiraria) values "
       "(1, 2, 'CALDEIRARIA', 'S')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdorcamento) values (1, 1, '1', :o)", {{"o", cd}});
  // Makes order 10 of the normal type and order 11 of the boilermaking type, each for 3 pieces.
  // The old material line of 99 and the 9 in hours and days are stale on purpose, so that a value
  // that was not replaced can be recognised.
  for (int k : {1, 2}) {
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cditorcamento) values (1, :k, 1, 1, :i)",
         {{"k", k}, {"i", i1}});
    exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, cdtpordproducao, cdstordproducao, "
         "qtitem, qthoraorcada, nudiascusto) values (1, :o, :k, 1, :k, 1, 3, 9, 9)",
         {{"o", 9 + k}, {"k", k}});
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem) "
         "values (1, :m, :o, 4, 99)",
         {{"m", 800 + k}, {"o", 9 + k}});
  }
  form.Abrir(cd);
  ASSERT_TRUE(form.qrydetail().locate("cditorcamento", i1));
  QAction* umItem = form.findChild<QAction*>("actatualizarmetodoprocessoitem");
  ASSERT_TRUE(umItem->isEnabled());
  umItem->trigger();
  EXPECT_EQ(ultima(), "Método processo atualizado no item!");
  auto valor = [](const std::string& sql, std::int64_t ordem) {
    return orvane::persistence::TGetSQL::getDouble(sql, {{"o", ordem}});
  };
  struct Caso {
    std::int64_t ordem;
    double n;  // the factor: the order's quantity, 1 for boilermaking
  };
  // For order 10 the factor is 3, which gives a material quantity of 2 x 3 = 6, a total of 30 and
  // an ICMS of 3.6. For order 11 it is 1, because the lines of a boilermaking item already stand
  // for all the pieces.
  for (const Caso& c : {Caso{10, 3}, Caso{11, 1}}) {
    SCOPED_TRACE(c.ordem);
    // One line means the old one was removed before the copy; had it been kept there would be two.
    EXPECT_EQ(getInt("select count(*) from itordproducaomaterial where cdordproducao=:o", {{"o", c.ordem}}), 1);
    EXPECT_DOUBLE_EQ(valor("select qtitem from itordproducaomaterial where cdordproducao=:o", c.ordem), 2 * c.n);
    EXPECT_DOUBLE_EQ(valor("select vltotal from itordproducaomaterial where cdordproducao=:o", c.ordem), 10 * c.n);
    EXPECT_DOUBLE_EQ(valor("select vlicms from itordproducaomaterial where cdordproducao=:o", c.ordem), 1.2 * c.n);
    // The unit price is the one amount that is not multiplied, since the quantity and the total
    // have already grown by the factor.
    EXPECT_DOUBLE_EQ(valor("select vlunitario from itordproducaomaterial where cdordproducao=:o", c.ordem), 5);
    // The credit mark "S", the position "A1" and the sequence 1. The source line has sequence 0,
    // so the copy numbers the lines anew.
    EXPECT_EQ(getStr("select borecuperaicms || dsposicao || nusequencia from itordproducaomaterial where "
                     "cdordproducao=:o",
                     {{"o", c.ordem}}),
              "SA11");
    EXPECT_DOUBLE_EQ(valor("select qtoperacao from itordproducaorecurso where cdordproducao=:o", c.ordem), c.n);
    // Per piece the resource costs 0.5 x 40 + 1 x 60 = 80, which then takes the factor.
    EXPECT_DOUBLE_EQ(valor("select vltotal from itordproducaorecurso where cdordproducao=:o", c.ordem), 80 * c.n);
    EXPECT_EQ(getInt("select cdstitordproducaorecurso from itordproducaorecurso where cdordproducao=:o",
                     {{"o", c.ordem}}),
              2);
    EXPECT_DOUBLE_EQ(valor("select vltotal from itordproducaocusto where cdordproducao=:o", c.ordem), 7 * c.n);
    // Preparation and operation together, 0.5 + 1 = 1.5 hours, times the factor. The days of the
    // outside cost are checked next and stay at 4: they are a term of delivery and do not grow
    // with the pieces.
    EXPECT_DOUBLE_EQ(valor("select qthoraorcada from ordproducao where cdordproducao=:o", c.ordem), 1.5 * c.n);
    EXPECT_EQ(getInt("select nudiascusto from ordproducao where cdordproducao=:o", {{"o", c.ordem}}), 4);
  }
  // "(todos)" stops at the second item, which has no production order, and
  // says nothing; with one it updates both.
  const std::size_t antes = person.messages().size();
  executar(form, "actatualizarmetodoprocessotodos");
  EXPECT_EQ(person.messages().size(), antes);
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cditorcamento) values (1, 3, 1, 2, :i)",
       {{"i", i2}});
  // With an order for the second item the action runs through to its message. The item has no
  // lines, so its order ends up with none.
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, cdtpordproducao, cdstordproducao, "
       "qtitem) values (1, 12, 3, 2, 1, 1, 1)");
  executar(form, "actatualizarmetodoprocessotodos");
  EXPECT_EQ(ultima(), "Método processo atualizado em todos os itens!");
  EXPECT_EQ(getInt("select count(*) from itordproducaomaterial where cdordproducao=12"), 0)
      << "the second item has no lines of its own";
}

// Writes the quotation and its items by SQL, because several of these states could not be typed
// into the form, such as an item without a total or with a blank code.
TEST_F(FormularioOrcamento, GerarPedidoNeverOffersWhatCannotBecomeAnOrder) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, boorcamento) values "
       "(1, 1, 'VENDA', 'S', 'S', 'S')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, cdcondpagto, dtemissao, "
       "vltotal, vlproduto) values (1, 1, 1, 1, 1, 1, current_date, 0, 0)");
  // One item and whether it must be offered. Each of the refused ones differs from a good item in
  // a single value, so the reason for leaving it out is known.
  struct Caso {
    int item;
    const char* cddigitado;
    double qt, aprovado, total;
    int status;
    bool oferecido;
  };
  const Caso casos[] = {{1, "1", 5, 2, 50, 1, true},    // partly approved: offered with its whole quantity
                        {2, "1", 5, 5, 50, 1, false},   // all approved
                        {3, "1", 5, 0, 0, 1, false},    // no total
                        {4, "1", 5, 0, 50, 4, false},   // declined
                        {5, " ", 5, 0, 50, 1, false},   // no product code
                        {6, "2", 5, 0, 50, 3, true}};  // partly served
  for (const Caso& c : casos)
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vlunitario, vltotal, cdstitorcamento, nusequencia) values (1, :i, 1, 1, :d, :q, :a, 10, :t, :s, :i)",
         {{"i", c.item}, {"d", std::string(c.cddigitado)}, {"q", c.qt}, {"a", c.aprovado}, {"t", c.total},
          {"s", c.status}});
  orvane::sales::TGerarPedidoOrcamento g;
  g.Preparar("pedido", 1);
  // Collected by item key, so both the presence of an item and its quantity can be looked up. Item
  // 1 is offered with its full 5 although 2 are approved already.
  std::map<std::int64_t, double> oferecidos;
  for (g.mtb.first(); !g.mtb.eof(); g.mtb.next())
    oferecidos[g.mtb.field("cdittabela").asInt64()] = g.mtb.field("qtitem").asDouble();
  for (const Caso& c : casos) {
    EXPECT_EQ(oferecidos.count(c.item) == 1, c.oferecido) << c.item;
    if (c.oferecido) {
      EXPECT_DOUBLE_EQ(oferecidos[c.item], c.qt) << c.item;
    }
  }
}

// The order type decides which items may go into the order, services by ISS and goods by ICMS, and
// whether the customer's purchase-order number is taken and must be unique.
TEST_F(FormularioOrcamento, GerarPedidoFiltersByTheOrderTypesTaxesAndRefusesARepeatedPurchaseOrderNumber) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values "
       "(1, 3, 'SERVICO', 'N', 'S')");
  // A product of the service type just inserted. The quotation gets one item of it and one of a
  // stocked product, so each kind of tax has an item.
  produto(5, 3, 30);
  // Types: ISS only, ICMS only, both, neither, neither with a unique purchase-order number.
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar, boorcamento, boiss, boicms, bocotacao, "
       "boordcompraunico) values (1, 1, 'SERVICO', 'S', 'S', 'S', 'N', 'N', 'N')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar, boorcamento, boiss, boicms, bocotacao, "
       "boordcompraunico) values (1, 2, 'VENDA', 'S', 'S', 'N', 'S', 'N', 'N')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar, boorcamento, boiss, boicms, bocotacao, "
       "boordcompraunico) values (1, 3, 'MISTO', 'S', 'S', 'S', 'S', 'N', 'N')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar, boorcamento, boiss, boicms, bocotacao, "
       "boordcompraunico) values (1, 4, 'LIVRE', 'S', 'S', 'N', 'N', 'S', 'N')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar, boorcamento, boiss, boicms, bocotacao, "
       "boordcompraunico) values (1, 5, 'UNICO', 'S', 'S', 'N', 'N', 'S', 'S')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, cdcondpagto, dtemissao, "
       "vltotal, vlproduto) values (1, 1, 1, 1, 1, 1, current_date, 0, 0)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
       "vlunitario, vltotal, cdstitorcamento, nusequencia) values (1, 1, 1, 1, '1', 2, 0, 10, 20, 1, 1)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
       "vlunitario, vltotal, cdstitorcamento, nusequencia) values (1, 2, 1, 5, '5', 1, 0, 30, 30, 1, 2)");
  // The same kind of number is stored in two places, on the header of order 77 and on a line of
  // order 78. Both places have to be searched.
  exec("insert into pedido (cdempresa, cdpedido, nupedido, nucotacao) values (1, 9, '77', 'OC-1')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 10, '78')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, nucotacao) values (1, 1, 10, 'OC-2')");

  orvane::sales::TGerarPedidoOrcamento g;
  EXPECT_EQ(g.Preparar("pedido", 1), 0) << "several types: none chosen";
  EXPECT_EQ(g.mtb.recordCount(), 2) << "no type chosen offers every item";
  struct Caso {
    int tipo;
    std::vector<std::string> produtos;
    bool ordemCompra;
  };
  for (const Caso& c : {Caso{1, {"5"}, false}, Caso{2, {"1"}, false}, Caso{3, {"1", "5"}, false},
                        Caso{4, {"1", "5"}, true}}) {
    // Changing the type filters the items again. The cases follow one another on the same object,
    // so an item dropped by one type must come back with the next.
    EXPECT_EQ(g.MudarTipo(c.tipo).ordemCompra, c.ordemCompra) << c.tipo;
    std::vector<std::string> oferecidos;
    for (g.mtb.first(); !g.mtb.eof(); g.mtb.next()) oferecidos.push_back(g.mtb.field("cddigitado").asString());
    EXPECT_EQ(oferecidos, c.produtos) << c.tipo;
  }
  // A purchase-order number used by an order or an order item is refused
  // only by a type that wants it unique; a quote in it is only text.
  struct Repetido {
    int tipo;
    const char* numero;
    const char* recusa;
  };
  for (const Repetido& r : {Repetido{5, "OC-1", "Número de cotação OC-1 repetido no pedido 77."},
                            Repetido{5, "OC-2", "Número de cotação OC-2 repetido no pedido 78."},
                            Repetido{5, "O'C", ""}, Repetido{4, "OC-1", ""}}) {
    // The type is set again before each confirmation, as its rule about repeated numbers is what
    // is tested. The last case repeats a number that is taken, with a type that does not mind.
    g.MudarTipo(r.tipo);
    EXPECT_EQ(recusa([&] { g.Confirmar(r.tipo, r.numero); }), r.recusa) << r.tipo << " " << r.numero;
  }
}

// "Compra Produto" lists the product's purchases with their unit prices, the
// latest first; a product never bought opens an empty list. The grids of the
// three quotation dialogs carry the navigator (its filter row and export).
TEST_F(FormularioOrcamento, ThePurchaseDialogListsTheProductsReceiptsAndTheDialogsGridsHaveNavigators) {
  // The older purchase is entered first and has the lower key, and its date lies ten days back, so
  // listing the newer one first is a choice of the query.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, 801, '501', "
       "current_date - 10, 10)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, 802, '502', "
       "current_date, 10)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vlunitario) values "
       "(1, 8011, 801, 1, 1, 4.5)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vlunitario) values "
       "(1, 8021, 802, 1, 2, 5.25)");
  {
    // The product is passed to the constructor, which already loads the list; the dialog does not
    // have to be shown.
    orvane::sales::view::Tfrmdlgentradaproduto d(1);
    orvane::platform::db::Query& q = d.qryitentrada();
    std::vector<std::string> compras;
    for (q.first(); !q.eof(); q.next())
      compras.push_back(q.field("nuentrada").asString() + " " +
                        orvane::core::formatDouble(q.field("vlunitario").asDouble()));
    EXPECT_EQ(compras, (std::vector<std::string>{"502 5.25", "501 4.5"}));
    EXPECT_NE(d.findChild<QAction*>("grdentradanavexportar"), nullptr);
  }
  {
    orvane::sales::view::Tfrmdlgentradaproduto d(2);
    EXPECT_TRUE(d.qryitentrada().isEmpty());
  }
  {
    // These two dialogs are built without a stored item or quotation behind them, because only the
    // buttons of their grids are looked for.
    orvane::sales::view::Tfrmdlgdesenhoorcamento d(0, "D-9", true);
    EXPECT_NE(d.findChild<QAction*>("grditensnavfiltrar"), nullptr);
  }
  {
    orvane::sales::view::Tfrmdlgdeclinarorcamento d(0, false);
    EXPECT_NE(d.findChild<QAction*>("grdmotivonavexportar"), nullptr);
  }
}

// A drawing code that other items already have can bring their rows into the current item. The
// test goes through the drawing dialog by itself, then through the quotation form, and last
// through the item detail.
TEST_F(FormularioOrcamento, ADrawingTypedAgainOffersTheOtherItemsAndCopiesTheirRows) {
  exec("update tporcamento set boitemdesenhoanterior='S' where cdtporcamento=1");
  exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
       "vlproduto) values (1, 900, 1, 1, 1, current_date, 0, 0)");
  // Two stored items share the drawing D-1, and only item 900 has a material row. What is copied
  // later shows which item was chosen.
  for (int i : {900, 901})
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vltotal, cdstitorcamento, dsdesenho) values (1, :i, 900, 1, '1', 1, 0, 0, 1, 'D-1')",
         {{"i", i}});
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal) values (1, 900, 900, 2, '2', 4, 5, 20)");
  // The drawing dialog lists the other items with the drawing, never the asking one.
  int listados = -1;
  roteiro.passos = [&listados](QDialog& d) {
    auto* dd = dynamic_cast<orvane::sales::view::Tfrmdlgdesenhoorcamento*>(&d);
    if (!dd) return static_cast<int>(QDialog::Rejected);
    listados = dd->qrydetail().recordCount();
    // Puts the focus on the first listed item, since pressing OK answers with the focused one.
    dd->qrydetail().first();
    // With ORVANE_SCREENSHOT_DIR set, the drawing dialog as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 768);
      d.show();
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(dir) + "/desenho-orcamento.png");
    }
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  std::string botoes;
  // The first script is kept by value so that the new one can add its check on the buttons and
  // then hand over to it. It is also put back afterwards, for the steps through the form.
  auto anterior = roteiro.passos;
  roteiro.passos = [&](QDialog& d) {
    botoes = d.findChild<QPushButton*>("btnok")->text().toStdString() +
             (d.findChild<QPushButton*>("btncancelar") ? "+cancelar" : "");
    return anterior(d);
  };
  // Asked on behalf of item 901, so one of the two items is left out: the list has one row, and
  // closing the dialog answers 900.
  EXPECT_EQ(orvane::sales::view::Tfrmdlgdesenhoorcamento::dlgdesenhoorcamento(901, "D-1", false), 900);
  EXPECT_EQ(listados, 1);
  EXPECT_EQ(botoes, "&Fechar") << "without the copy flag it can only be closed, which answers the focused item";
  roteiro.passos = anterior;

  TfrmOrcamento form;
  form.show();
  novo(form);
  db::Query& i = form.qrydetail();
  i.append();
  i.field("cddigitado").setString("1");
  const std::size_t antes = person.messages().size();
  // Blanks count as no drawing. Had they been looked up, a question would have come, and nothing
  // is queued yet to answer it.
  i.field("dsdesenho").setString("   ");
  EXPECT_EQ(person.messages().size(), antes) << "blanks look nothing up";
  person.answer(orvane::core::ButtonYes);  // show them
  person.answer(orvane::core::ButtonYes);  // copy
  // The new item is not one of the two stored ones, so both are listed now. The first, 900, is in
  // focus, and its material row is copied with the quantity 4.
  i.field("dsdesenho").setString("D-1");
  EXPECT_EQ(listados, 2);
  db::Query& m = form.qryitorcamentomaterial();
  ASSERT_EQ(m.recordCount(), 1);
  m.first();
  EXPECT_EQ(m.field("cdproduto").asInt64(), 2);
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 4);
  // The copy belongs to the item being written and not to the one it came from; otherwise saving
  // would alter the older quotation.
  EXPECT_EQ(m.field("cditorcamento").asInt64(), i.field("cditorcamento").asInt64());

  // The item detail dialog looks the drawing up the same way and copies into its own rows.
  orvane::sales::TparamDetalheOrcamento p;
  p.boeditar = true;
  p.cditorcamento = 901;
  p.cdtporcamento = 1;
  // Item 901 has the drawing stored already, but typing it again still triggers the lookup. It had
  // no materials, so the one row found afterwards was copied from 900 and carries the key of 901.
  orvane::sales::TControllerDetalheOrcamento detalhe(p);
  detalhe.Abrir();
  ASSERT_TRUE(detalhe.editando());
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);
  detalhe.qrydetail.field("dsdesenho").setString("D-1");
  ASSERT_EQ(detalhe.qryitorcamentomaterial.recordCount(), 1);
  detalhe.qryitorcamentomaterial.first();
  EXPECT_EQ(detalhe.qryitorcamentomaterial.field("cdproduto").asInt64(), 2);
  EXPECT_EQ(detalhe.qryitorcamentomaterial.field("cditorcamento").asInt64(), 901);

  // A product never bought opens an empty purchase list.
  orvane::sales::view::Tfrmdlgentradaproduto compras(2);
  EXPECT_EQ(compras.qryitentrada().recordCount(), 0);
}

// The texts of the record bar of a form, as the person reads them.
std::vector<std::string> textosDaBarra(QWidget& form) {
  // The record bar has no known name here, so it is recognised by containing the "Novo" action. A
  // form without such a bar gives an empty list.
  QAction* novo = form.findChild<QAction*>("actnovo");
  for (QToolBar* t : form.findChildren<QToolBar*>()) {
    if (!t->actions().contains(novo)) continue;
    std::vector<std::string> textos;
    for (QAction* a : t->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      QString texto = a->text();
      // Some entries are buttons put into the bar whose action has no text of its own; the caption
      // is then taken from the button.
      if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(a)); texto.isEmpty() && b) texto = b->text();
      // The ampersand marks the keyboard shortcut of a caption and is not something a person
      // reads, so it is removed.
      textos.push_back(texto.remove(QLatin1Char('&')).toStdString());
    }
    return textos;
  }
  return {};
}

// The form is reached here the way the main menu does it, by the name of its menu action in the
// module registry, which the fixture's SetUp filled.
TEST_F(FormularioOrcamento, TheFormOpensFromItsMenuEntry) {
  const orvane::app::view::RegistroModulo* r = orvane::app::view::moduleForm("actorcamento");
  ASSERT_NE(r, nullptr);
  // The form is created without a parent, so the test owns it and the smart pointer destroys it at
  // the end.
  std::unique_ptr<QWidget> f(r->criar(nullptr));
  EXPECT_NE(dynamic_cast<TfrmOrcamento*>(f.get()), nullptr);
  // The "Registro" menu holds the form's own record actions, "Copiar" and
  // "E-mail", so their enabling follows the record's state.
  auto* barra = f->findChild<QMenuBar*>("mnuorcamento");
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  EXPECT_EQ(barra->actions()[0]->text().toStdString(), "&Registro");
  const QList<QAction*> menu = barra->actions()[0]->menu()->actions();
  for (const char* n : {"actnovo", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actcopiar", "actemail"}) {
    // The actions are compared as objects and not by caption: the menu must hold the very actions
    // of the toolbar, or enabling one of them would leave the other behind.
    QAction* a = f->findChild<QAction*>(n);
    ASSERT_NE(a, nullptr) << n;
    EXPECT_TRUE(menu.contains(a)) << n;
  }
  // The record bar in its order, "Fechar" at its end.
  EXPECT_EQ(textosDaBarra(*f), (std::vector<std::string>{"Novo", "Abrir", "Editar", "Salvar", "Cancelar", "Excluir", "Primeiro", "Anterior", "Próximo", "Último", "Copiar", "Imprimir", "E-mail", "Gerar Pedido", "Opções", "Fechar"}));
}

}  // namespace

namespace {

// "Arquivo(s)" of a quotation item keeps its files in the company folder of
// the quotation items.
TEST_F(FormularioOrcamento, TheFilesOfAnItemGoToTheFolderOfTheQuotationItems) {
  // The folder takes the name of this test's database file, so tests running side by side do not
  // find each other's files.
  const std::filesystem::path base = orvane::testkit::testDir() / ("itorcamentoarquivo-" + file.stem().string());
  std::filesystem::create_directories(base / "itens");
  exec("update empresa set dspathitorcamento=:i", {{"i", (base / "itens").string()}});
  const std::filesystem::path arquivo = base / "croqui.pdf";
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the form reads it.
  std::ofstream(arquivo) << "croqui";
  TfrmOrcamento form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  form.Abrir(getInt("select cdorcamento from orcamento"));
  int adicionados = -1;
  roteiro.passos = [&](QDialog& d) {
    // Adds the file through the dialog's model, as choosing it would do, and keeps the number of
    // files taken. It starts at -1, so zero files and a dialog that never came up can be told
    // apart.
    adicionados = static_cast<ui::view::Tfrmdlgarquivo&>(d).modelo().Adicionar({arquivo});
    return QDialog::Accepted;
  };
  executar(form, "actarquivoitem");
  EXPECT_EQ(adicionados, 1) << ultima();
  EXPECT_EQ(getInt("select count(*) from itorcamentoarquivo where filename='croqui.pdf'"), 1);
  const std::int64_t chave = getInt("select cditorcamentoarquivo from itorcamentoarquivo");
  // The stored file is named after the key of its row and keeps the extension: row 7 would give
  // "7.pdf". The original name stays in the row, where it was checked above.
  EXPECT_TRUE(std::filesystem::exists(base / "itens" / (std::to_string(chave) + ".pdf")));
  // The quotation's own files: their rows and the quotations' folder.
  std::filesystem::create_directories(base / "orcamentos");
  exec("update empresa set dspathorcamento=:o", {{"o", (base / "orcamentos").string()}});
  // Set back so that the second result is not the first one read again. The same script serves
  // both dialogs; only the action, the table and the folder change.
  adicionados = -1;
  executar(form, "actarquivo");
  EXPECT_EQ(adicionados, 1) << ultima();
  EXPECT_EQ(getInt("select count(*) from orcamentoarquivo where filename='croqui.pdf' and cdorcamento=" +
                   std::to_string(getInt("select cdorcamento from orcamento"))),
            1);
  const std::int64_t doOrcamento = getInt("select cdorcamentoarquivo from orcamentoarquivo");
  EXPECT_TRUE(std::filesystem::exists(base / "orcamentos" / (std::to_string(doOrcamento) + ".pdf")));
  std::filesystem::remove_all(base);
}

}  // namespace

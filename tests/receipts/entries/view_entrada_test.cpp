// The goods-receipt form offscreen over a real database copy: reached from its
// menu entry, a new entry typed into the header, items and payables, the save
// with its refusals in their order and its effects in the apply's
// transaction, the delete guards, the item and header rules, the payables
// grid and the column views.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QDateEdit>
#include <QFont>
#include <QPushButton>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "accounting/accounts/model/servicos.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "ui/record/controller/cxgrid.h"
#include "session/rotina/datahora.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/advances/view/escolhe_pedido.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "purchasing/orders/view/ordcompra.h"
#include "receipts/entries/controller/gerar_entrada.h"
#include "receipts/entries/view/gerar_entrada.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "session/reference/orm/cfop.h"
#include "receipts/entries/controller/copiar_entrada.h"
#include "receipts/entries/controller/form_entrada.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/controller/markup_entrada.h"
#include "receipts/entries/view/copiar_entrada.h"
#include "receipts/entries/view/markup_entrada.h"
#include "receipts/entries/view/entrada.h"
#include "receipts/entries/view/registro.h"
#include "ui/dialogs/view/exibircampos.h"
#include "finance/bank/settlements/view/baixa.h"
#include "accounting/apportionment/view/rateio.h"
#include "accounting/apportionment/controller/rateio.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/record/classe/registro.h"
#include "platform/widgets/editors.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_ordcompra.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/search/view/localizar_saida.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Date;
using orvane::receipts::TControllerAquisicaoEntrada;
using orvane::receipts::TEntrada;
using orvane::receipts::view::Tfrmentrada;
using State = db::Dataset::State;

// With ORVANE_SCREENSHOT_DIR set, the form is saved there as a picture.
void foto(QWidget& w, const char* nome) {
  // Without the variable, or with it empty, nothing is drawn. The pending events are processed
  // before the grab so that layouts and repaints still queued are in the picture.
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// The shared ground of the tests: a session, a few parties, types, terms and products, and helpers
// that act on the form as a person would. Rules are reached through dataset fields, actions
// through their object names, and messages through `person`, which records what is shown and gives
// the prepared answers.
class FormularioEntrada : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture comes first, then the data module made global, then the rows, and the lists
  // last because they are read from those rows. Tests that need other rows insert them before they
  // build or reopen the form.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ufEmpresa = getInt("select cduf from empresa where cdempresa=1");
    // Any other state will do for the supplier from outside, but the ordering makes the choice the
    // same in each run. Supplier 501 uses it, so the rules on in-state and out-of-state CFOPs have
    // one party on each side.
    outraUf = getInt("select first 1 cduf from uf where cduf<>:u order by cduf", {{"u", ufEmpresa}});
    // Type 1 carries taxes, freight and payables, type 2 none of them; both give 1102 inside the
    // state and 2102 outside. Terms 1 have one instalment of 30 days, while 2 and 3 have no
    // instalment rows and differ in name. Product 7 is goods, 8 a service.
    script(R"(
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, nucnpj)
        VALUES (1, 500, 'FORNECEDOR LOCAL', 'FORNECEDOR LOCAL LTDA', 'J', )" + std::to_string(ufEmpresa) + R"(,
        '11.222.333/0001-81');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, cduf, nucnpj)
        VALUES (1, 501, 'FORNECEDOR DE FORA', 'J', )" + std::to_string(outraUf) + R"(, '11.444.777/0001-61');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, nucnpj)
        VALUES (1, 600, 'CLIENTE LOCAL', 'J', )" + std::to_string(ufEmpresa) + R"(, '11.444.777/0001-61');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf)
        VALUES (1, 609, 'CLIENTE SEM CNPJ', 'J', )" + std::to_string(ufEmpresa) + R"();
      INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
        boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf, bodshistoriconf, bodtprrogacaosegunda, bosaida)
        VALUES (1, 1, 'COMPRA', 'COMPRA', 'F', 'S', 'S', 'S', 'S', 'S', 'S', 'N', 1102, 2102, 'S', 'S', 'S');
      INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
        boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf)
        VALUES (1, 2, 'SEM FRETE', 'SEM FRETE', 'F', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 1102, 2102);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 1, '30 DIAS', 1);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 2, 'SEM PAGTO', 1);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 3, 'A VISTA', 1);
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, bomedicamento)
        VALUES (1, 1, 'MERCADORIA', 'S', 'N', 'N', 'N');
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, bomedicamento)
        VALUES (1, 2, 'SERVICO', 'N', 'S', 'N', 'N');
      INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
        nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms)
        VALUES (1, 7, '7', 'CHAPA', 'S', 1, '00', '0', '72085100', 'S', 1, 1, 1, 1, '00');
      INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
        nuclfiscal, boentrada, cdgrupo, cdunidade, nustpis, nustcofins, borecuperapis, borecuperacofins, alpis, alcofins)
        VALUES (1, 8, '8', 'MONTAGEM', 'S', 2, '09', '0', '00000000', 'S', 1, 1, '50', '50', 'S', 'S', 1.65, 7.6);
    )");
    // The parties of an NF-e or a model 01 note have their municipality and address number.
    script("UPDATE fornecedor SET cdmunicipio = 3550308, dsnumero = '100';"
           "UPDATE cliente SET cdmunicipio = 3550308, dsnumero = '100';");
    orvane::receipts::instalarListasCompra(*sessao);
    // The accounting services are installed for each test; the apportionment opened from an item
    // is one of the parts of the form that reach into accounting.
    orvane::accounting::instalarServicos();
    sessao->LerDados();
    orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  }
  // The form registrations go first, since doMenu may have added them, then the global data
  // module, then the base fixture. Each of these outlives a single test, so what stays set here
  // would be seen by the next one.
  void TearDown() override {
    orvane::app::view::clearFormRegistrations();
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Actions are found by object name, so a renamed action fails at the assertion and not in
  // silence. An action that was explicitly disabled ignores trigger, which is why tests of a
  // locked action look at the outcome or at isEnabled.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Gives the text of what the step throws, or an empty text when it passes. A rule that shows a
  // box and aborts has its text in the messages instead, so those cases read ultima.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Types into the header's number edit, as a person does.
  static void digitarNumero(Tfrmentrada& f, const QString& numero) {
    // The edit is emptied first because key clicks add to what it already holds. Typing key by key
    // keeps the edit's own handling of keys in the path, which setting its text would skip.
    f.edtcodigo()->clear();
    QTest::keyClicks(f.edtcodigo(), numero);
  }
  // A new entry of supplier 500, model 01 series 1, number 123, issued and
  // entered today.
  void novo(Tfrmentrada& f, const char* numero = "123") {
    executar(f, "actnovo");
    // The assertion leaves this helper only, not the test, so the reason shown to the person is
    // printed with it.
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    db::Query& q = f.qry();
    // The type is set first and the supplier after the model, because the supplier's checks depend
    // on the model, and the CFOP proposed depends on the type and on the supplier's state.
    q.field("cdtpentrada").setInt64(1);
    q.field("nudocfiscalicms").setString("01");
    q.field("nuserie").setString("1");
    q.field("cdfornecedor").setInt64(500);
    digitarNumero(f, numero);
    // The number goes into the field as well as the edit, so the dataset holds it without the edit
    // having to lose the focus first.
    q.field("nuentrada").setString(numero);
  }
  // The payment terms, chosen once the items give the entry its value.
  static void prazo(Tfrmentrada& f, std::int64_t cdcondpagto = 1) { f.qry().field("cdcondpagto").setInt64(cdcondpagto); }
  // An item of product 7: `qt` × `vu`.
  void item(Tfrmentrada& f, double qt, double vu, std::int32_t cditsaida = 0) {
    // The product comes before quantity and price because it brings the item's CFOP and taxes. A
    // `cditsaida` of 0 means no outgoing item; any other value links the row before the post,
    // which makes it part of what the save returns.
    db::Query& i = f.qryitentrada();
    i.append();
    i.field("cddigitado").setString("7");
    i.field("qtitem").setDouble(qt);
    i.field("vlunitario").setDouble(vu);
    if (cditsaida != 0) i.field("cditsaida").setInt64(cditsaida);
    i.post();
  }
  // The messages are counted before the save, so an older one is not taken for its result. An
  // empty text means nothing was shown, which the callers read as a save that passed; a question
  // asked on the way would be returned too.
  std::string salvar(Tfrmentrada& f) {
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    return person.messages().size() > antes ? ultima() : "";
  }
  // The refusal a save shows, the questions it asks aside.
  std::string recusaAoSalvar(Tfrmentrada& f) {
    // Walks the new messages from the last to the first and skips the confirmations, so a question
    // answered during the save does not hide the refusal and does not count as one.
    const std::size_t antes = person.messages().size();
    executar(f, "actsalvar");
    for (std::size_t i = person.messages().size(); i > antes; --i)
      if (person.messages()[i - 1].kind != orvane::core::MessageKind::Confirmation) return person.messages()[i - 1].text;
    return "";
  }
  // Goes the way of the menu: registers the forms, looks up the one of the action and lets it
  // create the widget. The caller owns the result; null means the action has no registered form.
  std::unique_ptr<QWidget> doMenu() {
    orvane::receipts::view::registerForms();
    const auto* r = orvane::app::view::moduleForm("actentrada");
    if (!r) return nullptr;
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    w->show();
    return w;
  }
  // An outgoing invoice 900 with an item 901 of `qt` units under a return
  // CFOP, `devolvido` of them already back.
  void saidaDevolvida(double qt, double devolvido) {
    // The ids 900 and 901 are fixed, so a test may call this once. What is left to return is `qt`
    // less `devolvido`: 8 and 4 leave 4 units.
    exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 900, 900, current_date)");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, qtentrada) values (1, 901, "
         "900, 7, 5201, :q, :d)",
         {{"q", qt}, {"d", devolvido}});
  }

  // A write of the titles' balances, as the balance service marks it.
  void saldos(const std::string& sql) {
    // The block sets the mark and runs the statement together because a USER_TRANSACTION variable
    // lives only as long as its transaction; set in another one it would not be seen by the write.
    exec("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); " + sql + "; end");
  }

  // Held by the fixture, the data module lives longer than the forms made inside a test, which are
  // destroyed before TearDown empties the global pointer.
  orvane::persistence::Tdtmmain dtm;
  // The two states are read in SetUp and reused for rows and expected texts, so the tests do not
  // depend on which state the company of the database copy is in.
  std::int64_t ufEmpresa = 0;
  std::int64_t outraUf = 0;
};

// ------------------------------------------------------------------ menu and layout

TEST_F(FormularioEntrada, MovimentacaoCompraOpensTheFormWithItsHeaderItemsAndPayables) {
  auto w = doMenu();
  ASSERT_NE(w, nullptr);
  // The widget comes back from the registry as a plain QWidget; the object name checked next
  // confirms it is the goods-receipt form.
  auto& f = static_cast<Tfrmentrada&>(*w);
  EXPECT_EQ(f.objectName().toStdString(), "frmentrada");
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actentrada"));
  ASSERT_NE(orvane::app::ActionCatalogue::instance().opener("entrada"), nullptr);
  for (const char* c : {"edtnuserie", "cbxnudocfiscalicms", "cbxcdtpentrada", "edtdtemissao", "edtdtsaida", "edtcdcfop",
                        "edtcdfornecedor", "cbxcdcondpagto", "grdautpagto", "tbv", "grdlote"})
    EXPECT_TRUE(f.tela().has(c)) << c;
  // The count is a lower bound, so adding a column does not break the test while losing the
  // receipt's columns does.
  std::size_t colunas = f.tbv().columns().size();
  EXPECT_GE(colunas, 100u) << "the item grid carries the receipt's columns";
  // The opener the DF-e manager waits for shows the stored entry.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 77, '4455', 1, 500, '01', '1')");
  (*orvane::app::ActionCatalogue::instance().opener("entrada"))(77);
  // The opener registered for the table acts on the form already on the screen, so the entry's
  // number is read from this same form.
  EXPECT_EQ(f.qry().field("nuentrada").asString(), "4455");
}

TEST_F(FormularioEntrada, AChangedQuantityOrUnitPriceShowsTheLineAndEntryTotalsWhileTheRowIsTyped) {
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 3, 10);
  item(f, 1, 5);
  prazo(f);
  db::Query& i = f.qryitentrada();
  db::Query& q = f.qry();
  // Two rows exist and the one of 3 units is picked by its quantity, so the other, worth 5, stays
  // as posted while this one is typed.
  ASSERT_TRUE(i.locate("qtitem", orvane::core::Value(3.0)));
  i.edit();
  i.field("vlunitario").setDouble(12.5);
  EXPECT_EQ(i.state(), State::Edit) << "the row is still being typed";
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::parse("37.50"));
  // 3 × 12.50 is 37.50, plus the 5.00 of the other row makes 42.50. With 4 units the line becomes
  // 50.00 and the entry 55.00, both before any post.
  EXPECT_EQ(q.field("vlproduto").asCurrency(), orvane::core::Currency::parse("42.50")) << "this row as typed, the other as posted";
  EXPECT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::parse("42.50"));
  i.field("qtitem").setDouble(4);
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::parse("50.00"));
  EXPECT_EQ(q.field("vlproduto").asCurrency(), orvane::core::Currency::parse("55.00"));
  // A total typed by hand stays as typed.
  i.field("boajustetotal").setString("S");
  i.field("vltotal").setDouble(49);
  // With the total marked as typed by hand, a new price no longer recalculates it: 4 × 13 would be
  // 52.00, but the 49.00 stays and the entry shows 49.00 plus 5.00. The post afterwards must not
  // change that either.
  i.field("vlunitario").setDouble(13);
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::parse("49.00"));
  EXPECT_EQ(q.field("vlproduto").asCurrency(), orvane::core::Currency::parse("54.00"));
  i.post();
  EXPECT_EQ(q.field("vlproduto").asCurrency(), orvane::core::Currency::parse("54.00"));
}

TEST_F(FormularioEntrada, ANumberTypedWithEnterOpensItsEntryAndAnUnknownOneAsksToInsertIt) {
  // The entry is inserted directly in the table, so finding it depends on the number alone and not
  // on anything the form kept from an earlier save.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 78, '4455', 1, 500, '01', '1')");
  Tfrmentrada f;
  f.show();
  digitarNumero(f, "4455");
  QTest::keyClick(f.edtcodigo(), Qt::Key_Return);
  EXPECT_EQ(f.qry().field("cdentrada").asInt64(), 78) << ultima();
  // The answer is given before the key is pressed, because the question is asked and answered
  // inside that key press. Yes leads the form to insert.
  person.answer(orvane::core::ButtonYes);
  digitarNumero(f, "999");
  QTest::keyClick(f.edtcodigo(), Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 999 inexistente na tabela Compra.\rDeseja inserí-lo?");
  EXPECT_EQ(f.qry().state(), State::Insert);
}

// ------------------------------------------------------------------ the save road

TEST_F(FormularioEntrada, ANewEntryIsSavedWithItsItemsPayablesAndTotals) {
  Tfrmentrada f;
  f.show();
  novo(f);
  // The supplier's state gives the type's CFOP; the history names the document.
  EXPECT_EQ(f.qry().field("cdcfop").asInt64(), 1102);
  // The history is built from the document number and the supplier's name, so it can only be right
  // once both are in the header.
  EXPECT_EQ(f.qry().field("dshistorico").asString(), "NF 123 - FORNECEDOR LOCAL");
  item(f, 3, 10.005);
  prazo(f);
  // 3 × 10.005 is 30.015, which becomes 30.02 in the line. The same amount is expected later in
  // the stored entry and in its payable, so the rounding is done once and carried on.
  EXPECT_EQ(f.qryitentrada().field("vltotal").asCurrency(), orvane::core::Currency::parse("30.02"));
  EXPECT_EQ(f.qryitentrada().field("nustpis").asString(), "98") << "outside the Simples";
  EXPECT_EQ(f.qryitentrada().field("nustipi").asString(), "49");
  // The payables appear when the terms are chosen, before the save. That is why the helpers post
  // the items first: terms over an entry without value have nothing to divide.
  EXPECT_EQ(f.qryautpagto().recordCount(), 1) << "the terms build the payables";
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(f.qry().state(), State::Browse);
  // The key is read now and used only after the next "Novo" was opened and cancelled, so the
  // counts below also show that starting another entry does not touch the stored one.
  const std::int64_t cd = getInt("select cdentrada from entrada where nuentrada='123'");
  // "Novo" over the stored entry starts with the lowest type and no rows of the other.
  executar(f, "actnovo");
  EXPECT_EQ(f.qry().field("cdtpentrada").asInt64(), 1);
  EXPECT_EQ(f.qry().field("tpforncliente").asString(), "F");
  EXPECT_EQ(f.qryitentrada().recordCount(), 0);
  EXPECT_EQ(f.qryautpagto().recordCount(), 0);
  executar(f, "actcancelar");
  ASSERT_NE(cd, 0);
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c", {{"c", cd}}), 1);
  // A numeric column read alone comes back with a decimal comma and no trailing zeros. Values
  // joined to a text inside the SQL keep the database's point and its four decimals, which is why
  // both spellings appear in these tests.
  EXPECT_EQ(getStr("select vltotal from entrada where cdentrada=:c", {{"c", cd}}), "30,02");
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada=:c", {{"c", cd}}), 1);
  EXPECT_EQ(getStr("select vlautpagto from autpagto where cdentrada=:c", {{"c", cd}}), "30,02");
}

// Bought at 18,00 over an opening stock of 10 at 15,00: once saved, the
// product shows the new average and its history the purchase's day.
TEST_F(FormularioEntrada, APurchaseBringsTheProductsAverageCostUpToDateWithTheSave) {
  // The opening stock is a movement of its own, dated the day before, so it comes ahead of the
  // purchase when the average is worked out.
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor) values (1, 9, 'ESTOQUE INICIAL', "
       "'E', 'N')");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 90, 9, current_date - 1)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal) values "
       "(1, 91, 90, 7, 10, 15, 150)");
  Tfrmentrada f;
  f.show();
  novo(f);
  // Type 2 asks for no payables, and terms 2 have no instalments, so the save is left with the
  // item and its cost alone.
  f.qry().field("cdtpentrada").setInt64(2);
  item(f, 10, 18);
  prazo(f, 2);
  ASSERT_EQ(salvar(f), "");
  // 10 × 18 is 180 of cost for the item. Added to the opening 10 × 15, the stock is worth 330 for
  // 20 units, an average of 16.50, which are the figures the product must show.
  EXPECT_EQ(getStr("select vlcustoreal from itentrada where cdentrada=(select cdentrada from entrada where "
                   "nuentrada='123')"),
            "180");
  EXPECT_EQ(getStr("select cast(qtestoque as integer) || ' ' || vlcustomedio || ' ' || vlsaldovalor || ' ' || "
                   "coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdempresa=1 and cdproduto=7"),
            "20 16.5000 330.0000 -");
  // One row of cost history for the day of the opening stock and one for the day of the purchase.
  EXPECT_EQ(getInt("select count(*) from hcustomedio where cdempresa=1 and cdproduto=7"), 2);
}

TEST_F(FormularioEntrada, EachInvalidEntryIsRefusedFirstWithItsOwnMessageAndNothingIsWritten) {
  struct Caso {
    const char* nome;
    std::function<void(Tfrmentrada&)> mudar;
    std::string mensagem;
  };
  // Each case starts from an entry that would be saved and spoils a single thing, so the message
  // can only come from that change. The expected texts are whole, with their \r.
  const std::vector<Caso> casos = {
      {"number zero", [](Tfrmentrada& f) { digitarNumero(f, "000"); }, "Nota Fiscal não pode ser valor 0."},
      {"series A", [](Tfrmentrada& f) { f.qry().field("nuserie").setString("A"); },
       "Série A é inválida.\rAltere a série para poder continuar."},
      {"series u is not U",
       [](Tfrmentrada& f) {
         f.qry().field("nudocfiscalicms").setString("08");
         f.qry().field("nuserie").setString("u");
       },
       "Doc Fiscal ICMS 08 (Conhecimento de Transporte) só deverá ser usado para Série U ou B.\rAltere a Série para "
       "continuar."},
      {"series U outside its models", [](Tfrmentrada& f) { f.qry().field("nuserie").setString("U"); },
       "Série U só deverá ser usado para Doc Fiscal ICMS 22, 21, 08, 07 ou 06.\rAltere o Doc Fiscal ICMS para "
       "continuar."},
      {"ten digits for model 55",
       [](Tfrmentrada& f) {
         f.qry().field("nudocfiscalicms").setString("55");
         digitarNumero(f, "1234567890");
       },
       "Número da Nota Fiscal está acima de 9 posições."},
      {"a letter in a series of model 01", [](Tfrmentrada& f) { f.qry().field("nuserie").setString("1X"); },
       "Número de Série não pode contar letra para documento fiscal 01."},
      {"ICMS-ST without base", [](Tfrmentrada& f) { f.qry().field("vlicmssubtrib").setDouble(5); },
       "Valor da Base do ICMS de Substituição Tributária obrigatório\rquando o valor do ICMS Substituição Tributária "
       "estiver preenchido."},
      {"ICMS-ST that no item takes",
       [](Tfrmentrada& f) {
         f.qry().field("vlbaseicmssubtrib").setDouble(50);
         f.qry().field("vlicmssubtrib").setDouble(5);
       },
       "Valor ICMS Substituição Tributária não foi rateado nos itens da nota.\rVerifique se o cfop dos itens é de "
       "substituiçao tributária."},
      {"no items", [](Tfrmentrada& f) {
         f.qryitentrada().first();
         f.qryitentrada().deleteRecord();
       },
       "É obrigatório a inserção de ítens na compra."},
      // The item row left in edit is posted by the save, which runs its checks.
      {"a negative unit price",
       [](Tfrmentrada& f) {
         f.qryitentrada().first();
         f.qryitentrada().edit();
         f.qryitentrada().field("vlunitario").setDouble(-1);
       },
       "Valor unitário não pode ser NEGATIVO."},
      {"no payables for a type that asks them",
       [](Tfrmentrada& f) {
         f.qryautpagto().first();
         f.qryautpagto().deleteRecord();
       },
       "Contas a pagar é obrigatório de acordo com o tipo de compra."},
  };
  // A new form per case keeps a refused entry from reaching the next one. After the refusal the
  // header must still be open for typing, and both tables must be empty, which shows the item was
  // not left behind alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Tfrmentrada f;
    f.show();
    novo(f);
    item(f, 1, 10);
    prazo(f);
    // The change is made after the terms, so the case of the removed payable has one to remove and
    // the case of the removed item starts from an entry with value.
    c.mudar(f);
    EXPECT_EQ(salvar(f), c.mensagem);
    EXPECT_NE(f.qry().state(), State::Browse);
    EXPECT_EQ(getInt("select count(*) from entrada"), 0);
    EXPECT_EQ(getInt("select count(*) from itentrada"), 0);
    executar(f, "actcancelar");
    person.answer(orvane::core::ButtonYes);
  }
  // The same number in model 01 is accepted.
  Tfrmentrada f;
  f.show();
  novo(f, "1234567890");
  item(f, 1, 10);
  prazo(f);
  EXPECT_EQ(salvar(f), "");
  // The limit of nine positions belongs to model 55; the same ten digits are stored whole under
  // model 01.
  EXPECT_EQ(getInt("select count(*) from entrada where nuentrada='1234567890'"), 1);
  // The stored document typed again with zeros on its left is the same document:
  // the first item row posts the header, which refuses it.
  Tfrmentrada g;
  g.show();
  novo(g, "001234567890");
  // The stored number has no zeros in front, and the typed one has two. No save is asked for:
  // appending an item is enough to post the header, and the duplicate shows there.
  EXPECT_EQ(recusa([&] { g.qryitentrada().append(); }),
            "Número de Nota Fiscal duplicado!\rDigite outro número para continuar.");
  EXPECT_EQ(getInt("select count(*) from entrada"), 1);
}

TEST_F(FormularioEntrada, TheEntryDateStaysWithinTheServerMonthAndOnlyTransportDocumentsPrecedeTheirIssue) {
  // The rule measures the entry date against the server's month, so the test takes the server's
  // day too and derives the month's last day from it.
  const Date hoje = orvane::app::TXDataHora::DtBanco();
  const Date fim(orvane::app::UltimoDiaDoMes(hoje.dateTime()));
  const Date seguinte(fim.dateTime().addDays(1));
  struct Caso {
    const char* modelo;
    Date emissao, entrada;
    std::string mensagem;
  };
  // The last day of the month passes and the day after it does not. An issue later than the entry
  // date is refused under model 01 but passes under 57, with the same two dates.
  const std::vector<Caso> casos = {
      {"01", hoje, fim, ""},
      {"01", hoje, seguinte, "Data de Entrada inválida!\rDigite uma nota dentro do mês corrente para continuar!"},
      {"01", Date(hoje.dateTime().addDays(1)), hoje,
       "Data de Saída inválida!\rData de Saída não pode ser menor do que a Data de Emissão!"},
      {"57", Date(hoje.dateTime().addDays(1)), hoje, ""},
  };
  for (const Caso& c : casos) {
    // The rule is called directly with a bare entry holding the model and the two dates, so no
    // form, row or other check can interfere with the result.
    TEntrada e;
    e.nudocfiscalicms = c.modelo;
    e.dtemissao = c.emissao;
    e.dtsaida = c.entrada;
    EXPECT_EQ(recusa([&] { TControllerAquisicaoEntrada::checkdtsaida(e, Date()); }), c.mensagem) << c.modelo;
  }
}

TEST_F(FormularioEntrada, PayablesThatDifferFromTheTotalStopTheSaveWhenSettledAndAreAskedOtherwise) {
  // A stored entry of 100.01 with one payable of 100.00.
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 100.01);
  prazo(f);
  // The first save must pass with nothing asked: total and payable are both 100.01. The difference
  // is made afterwards in the table.
  ASSERT_EQ(salvar(f), "");
  const std::int64_t cd = getInt("select cdentrada from entrada");
  // Value and balance go down together, leaving the payable unsettled and one cent short of the
  // entry, the smallest difference the comparison can meet.
  saldos("update autpagto set vlautpagto=100, vlsaldo=100 where cdentrada=" + std::to_string(cd));
  ASSERT_TRUE(f.Abrir(cd));
  // Not settled: the question, and No keeps the payables.
  executar(f, "acteditar");
  ASSERT_EQ(f.qry().state(), State::Edit) << ultima();
  person.answer(orvane::core::ButtonNo);
  // The question is the last message, so salvar returns it. After the No the payable is read again
  // to show it still holds 100.
  EXPECT_EQ(salvar(f), "O valor total da compra (100,01) difere do valor total do Contas a Pagar (100,00)\rO sistema "
                       "vai ajustar o valor do Contas a Pagar de acordo com o valor da compra.\rAjustar?");
  EXPECT_EQ(getStr("select vlautpagto from autpagto where cdentrada=:c", {{"c", cd}}), "100");
  // Settled: the save stops.
  const std::int64_t ap = getInt("select cdautpagto from autpagto where cdentrada=:c", {{"c", cd}});
  // A settlement of 10 is enough to change the road: with part of the payable paid the difference
  // is no longer a question and the save stops.
  saldos("insert into baixa (cdempresa, cdbaixa, cdautpagto, vlbaixa, dtbaixa) values (1, 1, " + std::to_string(ap) +
         ", 10, current_date)");
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  EXPECT_EQ(salvar(f), "O valor total da compra (100,01)\rdifere\rdo valor total do Contas a Pagar (100,00).\rO valor "
                       "da compra não pode ser alterado quando há quitação de algum contas a pagar.\rVolte a compra "
                       "para o valor original para continuar.");
  EXPECT_NE(f.qry().state(), State::Browse);
}

TEST_F(FormularioEntrada, AnEntryNamedByAnotherEntrysRelatedGridCannotBeDeleted) {
  // Entry 11 names entry 10 as its origin. The link blocks the origin, entry 10, and leaves the
  // one that names it free to go.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor) values (1, 10, '10', 1, 500)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor) values (1, 11, '11', 1, 500)");
  exec("insert into entradareferenciada (cdempresa, cdentradareferenciada, cdentrada, cdentradaorigem) values (1, 1, "
       "11, 10)");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(10));
  executar(f, "actexcluir");
  EXPECT_EQ(ultima(), "É nessário excluir a nota de compra 10 na grade de \"COMPRA RELACIONADA\" na nota de compra 11.");
  // The message alone would not prove the refusal; the row is counted as well.
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=10"), 1);
  // The other one goes.
  ASSERT_TRUE(f.Abrir(11));
  person.answer(orvane::core::ButtonYes);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=11"), 0) << ultima();
}

// A lot that holds just what the entry brought in and that an order, an
// invoice or a stock movement already uses keeps the entry; a lot entered
// again by another receipt does not.
TEST_F(FormularioEntrada, AnEntryWhoseLotIsAlreadyUsedCannotBeDeleted) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor) values (1, 20, '20', 1, 500)");
  // Lot 90 holds 5 units, exactly what this item brought in, and the movement below has already
  // taken one of them. Both facts together keep the entry.
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal) values (1, 200, 20, 7, '7', 1102, 5, 1, 5)");
  ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtentrada, "
                                             "qtestoque) values (1, 90, 7, 'L9', 5, 5)");
  exec("insert into itloteentrada (cdempresa, cditloteentrada, cditentrada, cditlote, nulote, qtitem) values (1, 1, 200, "
       "90, 'L9', 5)");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto) values (1, 77, 1)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, cditlote, qtitem) values (1, 1, 77, 7, 90, 1)");
  // The product's name is read from the table because the message quotes it.
  const std::string nome = getStr("select nmproduto from produto where cdproduto=7");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(20));
  executar(f, "actexcluir");
  EXPECT_EQ(ultima(), "O produto 7 - " + nome + "\restá na movimentação de estoque 77 com o  lote L9).");
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=20"), 1);
  // Entered again by another receipt, the lot no longer holds only this one.
  ::orvane::testkit::comMarcaDeEstoque(conn, "update itlote set qtentrada=8 where cditlote=90");
  // The lot now says 8 units came in against the 5 of this entry, so another receipt fed it too.
  // The movement still uses the lot, yet the deletion goes through once confirmed.
  person.answer(orvane::core::ButtonYes);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=20"), 0) << ultima();
}

// In a company that keeps fiscal books, an entry of a period whose book is
// generated cannot be deleted from the form: "Excluir" is not offered.
TEST_F(FormularioEntrada, ExcluirIsNotOfferedForAnEntryOfAGeneratedBook) {
  // Counted from the last day of 2025, 15 days give 15 January and 46 days give 15 February. Entry
  // 12 falls inside the January book created next and entry 13 outside it.
  for (auto [cd, dia] : {std::pair{12, 15}, std::pair{13, 46}})
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, dtsaida) values (1, :c, :c, "
         "1, 500, dateadd(:d day to date '2025-12-31'))",
         {{"c", cd}, {"d", dia}});
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 1, '2026-01-01', '2026-01-31')");
  Tfrmentrada f;
  f.show();
  struct Caso {
    const char* livro;
    int cdentrada;
    bool oferece;
  };
  // The same entry 12 is tried with the company keeping books and not keeping them; only the first
  // locks it. Entry 13 shows that with books kept the lock still depends on the period.
  for (const Caso& c : {Caso{"S", 12, false}, Caso{"S", 13, true}, Caso{"N", 12, true}}) {
    SCOPED_TRACE(std::string(c.livro) + " " + std::to_string(c.cdentrada));
    exec("update empresa set bolivrofiscal=:l where cdempresa=1", {{"l", std::string(c.livro)}});
    // The entry is opened again in each case because the action's state is worked out for the
    // entry as it is shown, after the company's flag was changed.
    ASSERT_TRUE(f.Abrir(c.cdentrada));
    EXPECT_EQ(f.tela().isEnabled("actexcluir"), c.oferece);
  }
}

// An entry of a period a fiscal book covers opens for edit with its header
// and its items locked: only the items' cost centres and accounts change
// (through their searches); "Cancelar" frees the form again.
TEST_F(FormularioEntrada, AnEntryOfAClosedPeriodChangesOnlyItsItemsCostCentresAndAccounts) {
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 21, '2.01', 'COMPRAS', 2, 'S');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 3, '01', 'OBRAS', 'S');
  )");
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 2, 10);
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  const std::int64_t cd = getInt("select cdentrada from entrada");
  exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  // The book begins and ends on the entry date of the only stored entry, so the period covers it
  // without depending on the day the test runs.
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) select 1, 7, dtsaida, dtsaida from entrada");

  // The header boxes, the freight group, two tabs and the insert and delete actions of the items.
  // The same list is checked locked, then free after the save and after the cancel, so a name
  // added here is covered in all three.
  const char* cabecalho[] = {"cbxcdtpentrada", "edtdtemissao", "edtdtsaida", "edtcdcfop", "edtnuserie",
                             "cbxnudocfiscalicms", "edtnuchavenfe", "gbxfrete", "tbsTributacao", "tbsObservacao",
                             "actitentradainserir", "actitentradaexcluir"};
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  ASSERT_NE(grade, nullptr);
  ASSERT_TRUE(f.Abrir(cd));
  // The form's own "Editar" keeps the usage log ahead of it.
  const std::int64_t usos = getInt("select count(*) from zvaction");
  // One use of the action must add exactly one row to the log, which shows the lock was added to
  // the form's own edit and did not take its place.
  executar(f, "acteditar");
  ASSERT_TRUE(f.qry().editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from zvaction"), usos + 1);
  for (const char* n : cabecalho) EXPECT_FALSE(f.tela().isEnabled(n)) << n;
  EXPECT_TRUE(f.tela().isEnabled("edtcdfornecedor")) << "the supplier is not locked";
  EXPECT_TRUE(grade->readOnly());
  // Tells whether a column may take the focus. A grid without a rule lets any column take it, so
  // the absence of the rule counts as true; that is the state expected after the cancel.
  auto foco = [grade](const char* campo) {
    return !grade->view()->cellFocusRule || grade->view()->cellFocusRule(grade->model().columnOf(campo));
  };
  EXPECT_FALSE(foco("qtitem"));
  EXPECT_TRUE(foco("nucntcusto"));
  EXPECT_TRUE(foco("nuplconta"));

  // The cost centre and account, as their searches write them, are saved.
  db::Query& it = f.qryitentrada();
  // The grid is read-only, but the searches write into the dataset. Writing the two fields
  // directly stands for them.
  it.first();
  it.edit();
  it.field("nucntcusto").setString("01");
  it.field("nuplconta").setString("2.01");
  it.post();
  person.answer(orvane::core::ButtonYes);
  ASSERT_EQ(recusaAoSalvar(f), "");
  EXPECT_EQ(getStr("select nucntcusto || '/' || nuplconta from itentrada"), "01/2.01");
  for (const char* n : cabecalho) EXPECT_TRUE(f.tela().isEnabled(n)) << n << " after the save";

  // A quantity changed behind the lock is refused by the book; nothing is written.
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  it.first();
  it.edit();
  // The lock works on the widgets, so a write into the dataset still gets through to the post. The
  // save then asks the database, where the book refuses the quantity, and the stored 2 stays.
  it.field("qtitem").setDouble(3);
  it.post();
  person.answer(orvane::core::ButtonYes);
  EXPECT_NE(recusaAoSalvar(f).find("livro fiscal 7"), std::string::npos) << ultima();
  EXPECT_EQ(getStr("select qtitem from itentrada"), "2");
  person.answer(orvane::core::ButtonYes);
  // The cancel has to undo the lock as well as the edit; a form left locked would carry it into
  // the next entry shown.
  executar(f, "actcancelar");
  EXPECT_FALSE(f.qry().editing());
  for (const char* n : cabecalho) EXPECT_TRUE(f.tela().isEnabled(n)) << n << " after the cancel";
  EXPECT_FALSE(grade->readOnly());
  EXPECT_TRUE(foco("qtitem"));
}

TEST_F(FormularioEntrada, AReturnedItemMovesTheOutgoingQuantityInTheSavesTransaction) {
  saidaDevolvida(8, 0);
  Tfrmentrada f;
  f.show();
  novo(f);
  // The last argument links the row to outgoing item 901. Nothing has moved until the save, which
  // brings the returned quantity from 0 to 2.
  item(f, 2, 10, 901);
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "2");
  const std::int64_t cd = getInt("select cdentrada from entrada");

  // Raised from 2 to 5: 3 more come back.
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  f.qryitentrada().first();
  f.qryitentrada().edit();
  // The stored quantity is 2 and the new one 5, so the difference of 3 is what the save adds.
  // Counting the whole 5 again would give 7.
  f.qryitentrada().field("qtitem").setDouble(5);
  f.qryitentrada().post();
  person.answer(orvane::core::ButtonYes);
  ASSERT_EQ(recusaAoSalvar(f), "");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "5");

  // A failure in the lot step leaves the entry, the returned quantity and the lots as they were.
  exec("update tpproduto set bolote='S' where cdtpproduto=1");
  exec("create exception falha_lote 'lote recusado'");
  // The trigger makes the insert of a lot fail inside the save, after the product type was changed
  // to ask for lots. That is a late point, so the other writes have to be undone with it.
  exec("create trigger itlote_falha for itlote before insert as begin exception falha_lote; end");
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  f.qryitentrada().first();
  f.qryitentrada().edit();
  f.qryitentrada().field("bolote").setString("S");
  f.qryitentrada().field("nulote").setString("L1");
  f.qryitentrada().field("dtfabricacao").setDate(orvane::app::TXDataHora::DtBanco());
  f.qryitentrada().field("dtvalidade").setDate(orvane::app::TXDataHora::DtBanco());
  f.qryitentrada().field("qtitem").setDouble(7);
  f.qryitentrada().post();
  person.answer(orvane::core::ButtonYes);
  EXPECT_NE(recusaAoSalvar(f), "");
  // The quantity typed was 7. Both the outgoing item and the stored item still say 5 and no lot
  // exists, so the three writes belong to one transaction.
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "5");
  EXPECT_EQ(getStr("select qtitem from itentrada where cdentrada=:c", {{"c", cd}}), "5");
  EXPECT_EQ(getInt("select count(*) from itlote"), 0);
}

// ------------------------------------------------------------------ items

TEST_F(FormularioEntrada, ItemRulesRefuseWhatTheDocumentCannotCarry) {
  Tfrmentrada f;
  f.show();
  novo(f);
  // Inserting before a type.
  f.qry().field("cdtpentrada").setNull();
  // A row cannot start without a type, because the type decides which taxes and CFOP the item
  // takes. The type is put back before the remaining rules.
  EXPECT_EQ(recusa([&] { f.qryitentrada().append(); }), "tipo é um campo obrigatório.");
  f.qry().field("cdtpentrada").setInt64(1);
  db::Query& i = f.qryitentrada();
  // A service under a type that does not retain ISS; under one that does, in
  // a model 55 entry, then in a model 01 entry (rule 1 passes, the ICMS flag
  // of the type refuses it).
  auto recarregarTipo = [&] {
    // Going to type 2 and back makes the form read type 1 again. Writing the same code over itself
    // would not show the flags just updated in the table.
    f.qry().field("cdtpentrada").setInt64(2);
    f.qry().field("cdtpentrada").setInt64(1);
  };
  f.qry().field("nudocfiscalicms").setString("55");
  i.append();
  EXPECT_EQ(recusa([&] { i.field("cddigitado").setString("8"); }),
            "Não pode lançar \"SERVIÇO\" em nota que o tipo não está configurado a retenção de ISS.");
  // Retention of ISS is turned on and ICMS, IPI and freight off, so the service passes the first
  // rule and meets the one about model 55. Under model 01 it is then accepted.
  exec("update tpentrada set boretencaoiss='S', boicms='N', boipi='N', bofrete='N' where cdtpentrada=1");
  recarregarTipo();
  EXPECT_EQ(recusa([&] { i.field("cddigitado").setString("8"); }),
            "Não pode lançar serviço em documento 55 - Nota Fiscal Eletrônica.");
  f.qry().field("nudocfiscalicms").setString("01");
  EXPECT_EQ(recusa([&] { i.field("cddigitado").setString("8"); }), "");
  // A type carrying ICMS (one that retains no ISS) refuses it by its own flag too.
  orvane::receipts::TTpEntrada comIcms;
  // The rule is called directly with a type that has only the ICMS flag set, a combination the
  // form does not reach here because the stored type now retains ISS.
  comIcms.boicms = "S";
  EXPECT_EQ(recusa([&] { TControllerAquisicaoEntrada::CheckCdDigitado(comIcms, "01", 8); }),
            "Não pode lançar serviço em documento que está marcado com ICMS.");
  exec("update tpentrada set boretencaoiss='N', boicms='S', boipi='S', bofrete='S' where cdtpentrada=1");
  recarregarTipo();
  // CFOPs: one the company does not list, then the partner's state.
  struct Cfop {
    std::int64_t fornecedor;
    std::int64_t cfop;
    std::string mensagem;
  };
  // Supplier 500 is of the company's state and 501 is not. Codes beginning with 1 suit the first,
  // with 2 the second, and 3102 is accepted for both; 9999 is refused before any state is
  // compared.
  const std::vector<Cfop> cfops = {
      {500, 9999, "Código 9999 inexistente na tabela Cfop"},
      {500, 2102,
       "Número de CFOP inválido!\rFornecedor é da mesma unidade federativa da Empresa.\rDigite um número que comece "
       "com 1 ou 3 para continuar."},
      {500, 3102, ""},
      {501, 1102,
       "Número de CFOP inválido!\rFornecedor é de uma unidade federativa diferente da Empresa.\rDigite um número que "
       "comece com 2 ou 3 para continuar."},
      {501, 3102, ""},
  };
  // The row with the service is dropped, so each CFOP below is typed on a fresh row of product 7
  // under the supplier of its case.
  i.cancel();
  for (const Cfop& c : cfops) {
    f.qry().field("cdfornecedor").setInt64(c.fornecedor);
    i.append();
    i.field("cddigitado").setString("7");
    EXPECT_EQ(recusa([&] { i.field("cdcfop").setInt64(c.cfop); }), c.mensagem) << c.cfop;
    i.cancel();
  }
  // A customer's entry (no supplier): the customer's state.
  f.qry().field("tpforncliente").setString("C");
  f.qry().field("cdcliente").setInt64(600);
  // With the supplier emptied the customer is the only party, so the state compared is the
  // customer's and the message speaks of "Cliente".
  f.qry().field("cdfornecedor").setNull();
  for (const Cfop& c : std::vector<Cfop>{{0, 2102,
                                          "Número de CFOP inválido!\rCliente é da mesma unidade federativa da "
                                          "Empresa.\rDigite um número que comece com 1 ou 3 para continuar."},
                                         {0, 3102, ""}}) {
    i.append();
    i.field("cddigitado").setString("7");
    EXPECT_EQ(recusa([&] { i.field("cdcfop").setInt64(c.cfop); }), c.mensagem) << "customer " << c.cfop;
    i.cancel();
  }
  // Situations of outgoing documents, a lot number on a product without lots
  // and documents that do not exist are refused.
  struct Recusa {
    const char* campo;
    const char* valor;
    std::string mensagem;
  };
  // One row takes all the refused values in turn. Each refusal leaves the row in insert, so the
  // next field can still be tried on it.
  i.append();
  i.field("cddigitado").setString("7");
  for (const Recusa& r : std::vector<Recusa>{
           {"nusticms", "101",
            "Situação Tributária do ICMS 101 não pode ser usado em nota de entrada de compra.\rAltere o código para "
            "continuar."},
           {"nustipi", "50",
            "Situação Tributária do IPI 50 não pode ser usado em nota de entrada de compra.\rAltere o código para "
            "continuar."},
           {"nustpis", "01", "Situaão Tributária do PIS 01 não pode ser usada em compra porque é de operação de saida."},
           {"nustcofins", "01",
            "Situaão Tributária do COFINS 01 não pode ser usada em compra porque é de operação de saida."},
           {"nulote", "L1", "Não é permitido o preenchimento do nº lote\rquando o produto não está configurado como lote."},
           {"cdorcamento", "999", "Código 999 do orçamento não existe."},
           {"cdordcompra", "999", "Código 999 da ordem de compra não existe."}})
    EXPECT_EQ(recusa([&] { i.field(r.campo).setString(r.valor); }), r.mensagem) << r.campo;
  // An incoming IPI situation sets the recovery: "00" recovers, any other does not.
  for (auto [st, recupera] : {std::pair{"00", "S"}, std::pair{"49", "N"}}) {
    // The same pair works in both directions on one row: "00" turns the recovery on, and "49"
    // written over it turns it off again.
    EXPECT_EQ(recusa([&] { i.field("nustipi").setString(st); }), "") << st;
    EXPECT_EQ(i.field("borecuperaipi").asString(), recupera) << st;
  }
  i.cancel();
}

// A rate of a tax the entry type does not carry is refused and does not stay.
TEST_F(FormularioEntrada, ARateOfATaxTheTypeDoesNotCarryIsRefused) {
  Tfrmentrada f;
  f.show();
  novo(f);
  // Type 2 was inserted with ICMS, IPI, PIS and COFINS all off, so each of the four rates has its
  // own refusal, naming the tax.
  f.qry().field("cdtpentrada").setInt64(2);
  db::Query& i = f.qryitentrada();
  i.append();
  i.field("cddigitado").setString("7");
  for (const auto& [campo, imposto] : {std::pair{"alicms", "ICMS"}, std::pair{"alipi", "IPI"},
                                       std::pair{"alpis", "PIS"}, std::pair{"alcofins", "COFINS"}}) {
    EXPECT_EQ(recusa([&] { i.field(campo).setDouble(5); }),
              std::string("Tipo de compra está desativado o imposto ") + imposto + ".")
        << campo;
    // Null reads as not greater than zero too, so the check accepts an empty field or a zero and
    // rejects only a rate that stayed.
    EXPECT_FALSE(i.field(campo).asDouble() > 0) << campo << " does not stay";
  }
  i.cancel();
}

// A typed product that follows a tax rule takes the rule's line for the
// type's CFOP; one without a rule keeps its own taxes.
TEST_F(FormularioEntrada, ATypedProductTakesItsTaxRuleElseItsOwnTaxes) {
  // Rule 1 has a single line, for CFOP 1102, and product 9 follows it. The line differs from the
  // product's own "00" and "S" for ICMS, so the origin of each value on the item can be told.
  script(R"(
    INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, 1, 'ENTRADA REVENDA');
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins, alicms,
      alipi, alpis, alcofins, borecuperaicms, borecuperaipi, borecuperapis, borecuperacofins)
      VALUES (1, 11, 1, 1102, '90', '03', '50', '50', 0, 0, 1.65, 7.6, 'N', 'S', 'S', 'S');
    INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
      nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms, borecuperaicms, cdregrast)
      VALUES (1, 9, '9', 'BOBINA', 'S', 1, '00', '0', '72085100', 'S', 1, 1, 1, 1, '00', 'S', 1);
  )");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  struct Caso {
    const char* produto;
    const char* nusticms;
    const char* nustipi;
    const char* nustpis;
    double alpis;
    const char* borecuperaicms;
    const char* borecuperaipi;
    const char* borecuperapis;
  };
  // The rule's IPI recovery without a rate is no credit: "49" without recovery.
  for (const Caso& c : {Caso{"9", "90", "49", "50", 1.65, "N", "N", "S"}, Caso{"7", "00", "49", "98", 0, "N", "N", "N"}}) {
    SCOPED_TRACE(c.produto);
    i.append();
    i.field("cddigitado").setString(c.produto);
    // The CFOP is the type's in-state one and comes with the product; the rule's line is looked up
    // by it, so it has to be there first.
    EXPECT_EQ(i.field("cdcfop").asInt64(), 1102);
    EXPECT_EQ(i.field("nusticms").asString(), c.nusticms);
    EXPECT_EQ(i.field("nustipi").asString(), c.nustipi);
    EXPECT_EQ(i.field("nustpis").asString(), c.nustpis);
    EXPECT_DOUBLE_EQ(i.field("alpis").asDouble(), c.alpis);
    EXPECT_EQ(i.field("borecuperaicms").asString(), c.borecuperaicms);
    EXPECT_EQ(i.field("borecuperaipi").asString(), c.borecuperaipi);
    EXPECT_EQ(i.field("borecuperapis").asString(), c.borecuperapis);
    // The row is cancelled so that the second product starts clean and cannot inherit a value from
    // the first.
    i.cancel();
  }
  // A CFOP typed on the item takes the rule's line for it; a CFOP the rule has
  // no line for gives no PIS or COFINS credit.
  i.append();
  i.field("cddigitado").setString("9");
  // The rule has no line for 3102, so PIS goes to "98" without rate or recovery. Typing 1102 again
  // brings the line back, "50" at 1.65, which shows the taxes follow the CFOP both ways.
  i.field("cdcfop").setInt64(3102);
  EXPECT_EQ(i.field("nustpis").asString(), "98");
  EXPECT_TRUE(i.field("alpis").isNull());
  EXPECT_EQ(i.field("borecuperapis").asString(), "N");
  i.field("cdcfop").setInt64(1102);
  EXPECT_EQ(i.field("nustpis").asString(), "50");
  EXPECT_DOUBLE_EQ(i.field("alpis").asDouble(), 1.65);
  // The rates read as money in the grid ("7,60", not "7.6").
  for (auto [campo, texto] : {std::pair{"alpis", "1,65"}, {"alcofins", "7,60"}})
    EXPECT_EQ(f.tbv().rows().index(0, f.tbv().model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(),
              texto)
        << campo;
  // The displayed texts were read while the row was still being typed, so the row is dropped here
  // and nothing of it is stored.
  i.cancel();
}

// The rule's lines by regime are chosen by the supplier's regime class (a
// company of normal regime is class 1 whatever its stored code).
TEST_F(FormularioEntrada, ATypedProductTakesTheRuleLineOfTheSuppliersRegime) {
  script(R"(
    INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, 2, 'POR REGIME');
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, cdtpregimeitregrast)
      VALUES (1, 21, 2, 1102, '90', 3);
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, cdtpregimeitregrast)
      VALUES (1, 22, 2, 1102, '20', 1);
    INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
      nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms, cdregrast)
      VALUES (1, 88, '88', 'CHAPA', 'S', 1, '00', '0', '72085100', 'S', 1, 1, 1, 1, '00', 2);
    UPDATE fornecedor SET tppessoa='J', cdtpregime=3 WHERE cdempresa=1 AND cdfornecedor=500;
  )");
  // The rule has two lines for the same CFOP: "90" for regime 3 and "20" for regime 1. The
  // supplier's stored code is 3, so picking by that code would give "90" and not the expected
  // "20".
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  i.append();
  i.field("cddigitado").setString("88");
  EXPECT_EQ(i.field("nusticms").asString(), "20") << "the line of the normal regime, not of the stored code 3";
  i.cancel();
}

// A substituted product typed on the item, and a substitution CFOP typed on
// it, take the rule's line with the line's ST rate, margin and FCP-ST for the
// supplier's state.
TEST_F(FormularioEntrada, ASubstitutedItemTakesTheRulesStRowOfTheSuppliersState) {
  // The type gains 1403 as its in-state substitution CFOP. The rule has a plain line for 1102 and
  // one for 1403, and the margin row under the second is for the company's state, which is also
  // the supplier's.
  script(R"(
    UPDATE tpentrada SET cdcfopdufsubtrib = 1403 WHERE cdtpentrada = 1;
    INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, 3, 'ENTRADA ST');
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, alicms)
      VALUES (1, 31, 3, 1102, '00', 12);
    INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, alicms)
      VALUES (1, 32, 3, 1403, '60', 18);
    INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva, pfcpst)
      VALUES (1, 321, 32, )" + std::to_string(ufEmpresa) + R"(, 18, 40.5, 2);
    INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
      nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms, cdregrast)
      VALUES (1, 89, '89', 'PNEU', 'S', 1, '00', '0', '40111000', 'S', 1, 1, 1, 1, '60', 3);
  )");
  // The ICMS situations say which product is substituted.
  struct Situacoes {
    // The list is filled when the object is made and emptied when the test leaves, even through a
    // failed assertion, so other tests do not find it loaded.
    Situacoes() { orvane::fiscal::listasFiscais().sticms.Ler("", "", false); }
    ~Situacoes() { orvane::fiscal::listasFiscais().sticms.Clear(); }
  } situacoes;
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  // The same six values are expected by two roads, the typed product and the typed CFOP. The label
  // goes into the trace so a failure tells which road it was.
  auto conferir = [&](const char* como) {
    SCOPED_TRACE(como);
    EXPECT_EQ(i.field("cdcfop").asInt64(), 1403) << ultima();
    EXPECT_EQ(i.field("nusticms").asString(), "60");
    EXPECT_DOUBLE_EQ(i.field("alicms").asDouble(), 18);
    EXPECT_DOUBLE_EQ(i.field("alicmssubtrib").asDouble(), 18);
    EXPECT_DOUBLE_EQ(i.field("prmrgvladicionadoicmssubtrib").asDouble(), 40.5);
    EXPECT_DOUBLE_EQ(i.field("pfcpst").asDouble(), 2);
  };
  i.append();
  // The typed product is "60", so the item takes 1403 in place of the type's plain 1102, and with
  // it the second line of the rule.
  i.field("cddigitado").setString("89");
  conferir("the product typed");
  // The values brought by the product are emptied along with the CFOP. What is found after typing
  // 1403 must therefore have been written by the CFOP itself.
  for (const char* c : {"alicmssubtrib", "prmrgvladicionadoicmssubtrib", "pfcpst", "cdcfop"}) i.field(c).setNull();
  i.field("cdcfop").setInt64(1403);
  conferir("the CFOP typed");
  i.cancel();
}

// The first half drives the item's posts through the form's rules. The second half suspends those
// rules and calls the spreading functions directly, with header and item figures written by hand,
// so each share can be worked out on paper.
TEST_F(FormularioEntrada, ItemPostsRoundSpreadAndSettleTheTaxSituations) {
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  db::Query& i = f.qryitentrada();
  // 3 × 10.005 = 30.02; a typed total stays.
  i.append();
  i.field("cddigitado").setString("7");
  i.field("qtitem").setDouble(3);
  i.field("vlunitario").setDouble(10.005);
  i.field("boajustetotal").setString("S");
  // The line would be 30.02; 31 is typed with the flag of a hand-made total on, and the post must
  // keep it.
  i.field("vltotal").setDouble(31);
  i.post();
  EXPECT_EQ(i.field("vltotal").asCurrency(), orvane::core::Currency::parse("31"));
  // ICMS "00": without a rate it posts as "90" without recovery, with 18 % it recovers.
  struct Icms {
    double aliquota;
    const char* st;
    const char* recupera;
  };
  // Both cases start by writing "00". Without a rate the post changes it to "90" and turns the
  // recovery off; with 18 it stays and recovers. The same row goes through both, so the second
  // also undoes the first.
  for (const Icms& c : {Icms{0, "90", "N"}, Icms{18, "00", "S"}}) {
    i.edit();
    i.field("nusticms").setString("00");
    if (c.aliquota > 0) i.field("alicms").setDouble(c.aliquota);
    else i.field("alicms").setNull();
    i.post();
    EXPECT_EQ(i.field("nusticms").asString(), c.st) << c.aliquota;
    EXPECT_EQ(i.field("borecuperaicms").asString(), c.recupera) << c.aliquota;
  }
  // PIS and COFINS go in pairs.
  i.edit();
  // 1.65 for PIS and 7.6 for COFINS belong together: either one alone is refused with a message
  // naming the other. The first post has both and passes.
  i.field("alpis").setDouble(1.65);
  i.field("alcofins").setDouble(7.6);
  EXPECT_EQ(recusa([&] { i.post(); }), "");
  i.edit();
  i.field("alpis").setNull();
  i.field("alcofins").setDouble(7.6);
  EXPECT_EQ(recusa([&] { i.post(); }),
            "Alíquota do COFINS está como 7,6 mas a alíquota do PIS não está como 1,65.");
  // The refused post leaves the row open, so the other half of the pair is tried on it straight
  // away: PIS at 1.65 with COFINS at 3.
  i.field("alpis").setDouble(1.65);
  i.field("alcofins").setDouble(3);
  EXPECT_EQ(recusa([&] { i.post(); }),
            "Alíquota do PIS está como 1,65 mas a alíquota do COFINS não está como 7,6.");
  i.cancel();
  // CFOP 1910 keeps PIS and COFINS empty.
  i.edit();
  // The rates were posted as a pair before, so the emptied situations come from the CFOP and not
  // from a row that had none.
  i.field("cdcfop").setInt64(1910);
  EXPECT_TRUE(i.field("nustpis").isNull());
  EXPECT_TRUE(i.field("nustcofins").isNull());
  i.cancel();

  // Spreads: 10 kg of a 40 kg entry with freight 100.00 gets 25.00; other
  // expenses of 10.00 over goods of 300.00 give 3 × 10.00 the value 1.00.
  db::SuspendHandlers regras(q, TControllerAquisicaoEntrada::kGrupoEntrada);
  // While these two objects live the form's reactions to header and item fields do not run.
  // Without them each value written below would set off the spreads and totals by itself and
  // change the figures being prepared.
  db::SuspendHandlers regrasItem(i, TControllerAquisicaoEntrada::kGrupoItem);
  // 10 of 40 kg is a quarter, so the freight of 100 gives 25. Later 3 × 10 is a tenth of the goods
  // of 300, so the other expenses of 10 give 1.
  q.field("psbruto").setDouble(40);
  q.field("vlfrete").setDouble(100);
  q.field("vloutdespesa").setDouble(10);
  q.field("vlproduto").setDouble(300);
  i.edit();
  i.field("psbruto").setDouble(10);
  TControllerAquisicaoEntrada::RatearValoresItensFrete("S", q, i);
  EXPECT_EQ(i.field("vlfrete").asCurrency(), orvane::core::Currency::parse("25"));
  // An entry weight of zero leaves nothing to divide by, so the share is not worked out and the
  // item keeps the 25 it had.
  q.field("psbruto").setDouble(0);
  TControllerAquisicaoEntrada::RatearValoresItensFrete("S", q, i);
  EXPECT_EQ(i.field("vlfrete").asCurrency(), orvane::core::Currency::parse("25")) << "no entry weight keeps it";
  i.field("qtitem").setDouble(3);
  i.field("vlunitario").setDouble(10);
  TControllerAquisicaoEntrada::RatearValoresItensvlOutDespesa(false, q, i);
  EXPECT_EQ(i.field("vloutdespesa").asCurrency(), orvane::core::Currency::parse("1"));
  // A share of exactly 0.125: to the even cent, or up by the third decimal
  // when the entry rounds that way.
  q.field("vlproduto").setDouble(80);
  i.field("qtitem").setDouble(1);
  i.field("vlunitario").setDouble(1);
  // 10 × 1 / 80 is exactly 0.125. Without the flag it goes to the even cent, 0.12; with it the
  // third decimal 5 lifts it to 0.13.
  for (auto [arredondar, esperado] : {std::pair{"N", "0.12"}, std::pair{"S", "0.13"}}) {
    q.field("boarredondar").setString(arredondar);
    TControllerAquisicaoEntrada::RatearValoresItensvlOutDespesa(false, q, i);
    EXPECT_EQ(i.field("vloutdespesa").asCurrency(), orvane::core::Currency::parse(esperado)) << arredondar;
  }
  // ICMS-ST of 8.00 over goods of 80.00: an item of 3 × 10.00 on a CFOP that
  // carries or accepts the substitution gets 3.00; on another CFOP, without
  // the type's ICMS-ST or without header ICMS-ST it gets none; typed per item
  // it keeps its own value, even before the header holds the items' sum.
  orvane::masterdata::TcfopList st;
  // The list is made here so the three kinds of CFOP are certain: 1403 carries the substitution,
  // 1556 only accepts it and 1102 does neither.
  for (auto [cd, sub, aceita] : {std::tuple{1403, "S", "N"}, std::tuple{1556, "N", "S"}, std::tuple{1102, "N", "N"}}) {
    orvane::masterdata::TCFOP* c = st.New();
    c->cdcfop = cd;
    c->boicmssubtrib = sub;
    c->boaceitaicmssubtrib = aceita;
  }
  // The global list is borrowed and must be given back: `st` is local to the test, and a pointer
  // left on it would outlive the list.
  const orvane::masterdata::TcfopList* antes = orvane::receipts::listasCompra().cfop;
  orvane::receipts::listasCompra().cfop = &st;
  struct St {
    const char* tipo;
    double header;
    std::int64_t cfop;
    const char* porItem;
    const char* esperado;
  };
  i.field("qtitem").setDouble(3);
  i.field("vlunitario").setDouble(10);
  q.field("boarredondar").setString("N");
  // 8 × 30 / 80 is 3. The CFOP that only accepts the substitution gets the same share; the plain
  // CFOP, a type without ICMS-ST and a zero header get none. The last two are typed per item and
  // keep 7.77, even with a zero header.
  for (const St& c : {St{"S", 8, 1403, "N", "3"}, St{"S", 8, 1556, "N", "3"}, St{"S", 8, 1102, "N", "0"},
                      St{"N", 8, 1403, "N", "0"}, St{"S", 0, 1403, "N", "0"}, St{"S", 8, 1403, "S", "7.77"},
                      St{"S", 0, 1403, "S", "7.77"}}) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.header) + " " + std::to_string(c.cfop) + " " + c.porItem);
    q.field("vlicmssubtrib").setDouble(c.header);
    q.field("boicmsstitem").setString(c.porItem);
    i.field("cdcfop").setInt64(c.cfop);
    // 7.77 is put in before each call as a mark. A result of 0 then means the value was cleared,
    // and 7.77 that it was left alone; neither can be mistaken for a share.
    i.field("vlicmssubtrib").setDouble(7.77);
    TControllerAquisicaoEntrada::RatearValoresItensICMSSubTrib(c.tipo, q, i);
    EXPECT_EQ(i.field("vlicmssubtrib").asCurrency(), orvane::core::Currency::parse(c.esperado));
  }
  // Given back before the end of the test, so neither the cancel below nor the destruction of the
  // form looks into the local list.
  orvane::receipts::listasCompra().cfop = antes;
  i.cancel();
}

// An item's weights follow its quantity (the freight is spread by them): the
// product's for each unit, none for a service; a typed product brings its
// credit base of PIS and COFINS.
TEST_F(FormularioEntrada, AnItemsWeightsFollowItsQuantityAndTheProductBringsItsCreditBase) {
  // The weights are made different from each other and from 1, so 4 units give 10 gross and 8 net,
  // and neither can be confused with the quantity.
  exec("update produto set psbruto=2.5, psliquido=2, cdbccalculocredito='13' where cdproduto=7");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  i.append();
  i.field("cddigitado").setString("7");
  EXPECT_EQ(i.field("cdbccalculocredito").asString(), "13");
  i.field("qtitem").setDouble(4);
  EXPECT_DOUBLE_EQ(i.field("psbruto").asDouble(), 10);
  EXPECT_DOUBLE_EQ(i.field("psliquido").asDouble(), 8);
  // A service weighs nothing (its row as a service entry's type takes it).
  i.field("cdproduto").setInt64(8);
  // The product is changed by its code alone, past the checks of the typed product, because this
  // entry's type would refuse a service. Writing the quantity then works out the weights again,
  // now as zero.
  i.field("qtitem").setDouble(3);
  EXPECT_DOUBLE_EQ(i.field("psbruto").asDouble(), 0);
  EXPECT_DOUBLE_EQ(i.field("psliquido").asDouble(), 0);
  i.cancel();
  f.qry().cancel();
}

// ------------------------------------------------------------------ header

TEST_F(FormularioEntrada, TheSupplierMustBeLetIntoPurchasesAndNamedByItsDocumentOnAnElectronicModel) {
  // Each supplier fails one thing: 502 its status, 503 a missing CNPJ, 504 a missing CPF, 505 a
  // CNPJ with a wrong last digit. The status row lets the supplier inform but not enter purchases.
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo, bogerarentrada) values (1, "
       "9, 'BLOQUEADO', 'S', 'N')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, cdstfornecedor, nucnpj) values (1, "
       "502, 'BLOQUEADO', 'J', 9, '11.222.333/0001-81')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (1, 503, 'SEM CNPJ', 'J')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (1, 504, 'SEM CPF', 'F')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucnpj) values (1, 505, 'CNPJ ERRADO', "
       "'J', '11.222.333/0001-80')");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  struct Caso {
    const char* modelo;
    std::int64_t fornecedor;
    std::string mensagem;
  };
  // 503 without a CNPJ is refused under model 01 but passes under 08, so the document is asked for
  // by model. A CNPJ that is there and wrong, as in 505, is refused even under 08.
  const std::vector<Caso> casos = {
      {"01", 502, "fornecedor está no status BLOQUEADO\rque não permite ser inserido na Compra."},
      {"01", 503,
       "Fornecedor não possui CNPJ preenchido.\rAltere o cadastro do fornecedor para continuar.\rCNPJ é um campo "
       "obrigatório para nota fiscal eletrônica."},
      {"55", 504,
       "Fornecedor não possui CPF preenchido.\rAltere o cadastro do fornecedor para continuar.\rCPF é um campo "
       "obrigatório para nota fiscal eletrônica."},
      {"08", 503, ""},
      {"08", 505, "CNPJ inválido do Fornecedor CNPJ ERRADO\rCNPJ 11.222.333/0001-80 inválido."},
      {"01", 500, ""},
  };
  for (const Caso& c : casos) {
    // The model is written before the supplier because the check runs when the supplier is set and
    // reads the model at that moment.
    q.field("nudocfiscalicms").setString(c.modelo);
    EXPECT_EQ(recusa([&] { q.field("cdfornecedor").setInt64(c.fornecedor); }), c.mensagem) << c.fornecedor;
  }
}

TEST_F(FormularioEntrada, HeaderRulesOfTermsFreightDiscountAndType) {
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  // Terms 2 and 3 both lack instalment rows, and their names make the difference: "SEM PAGTO" is
  // accepted as terms without payment, "A VISTA" is refused for having no days defined.
  EXPECT_EQ(recusa([&] { q.field("cdcondpagto").setInt64(2); }), "") << "SEM PAGTO without instalments";
  EXPECT_EQ(recusa([&] { q.field("cdcondpagto").setInt64(3); }),
            "Condição de Pagamento não possui definição de dias de parcelamento.");
  // Terms whose status keeps them out of purchases.
  script("INSERT INTO stcondpagto (cdstcondpagto, nmstcondpagto, bogerarentrada) VALUES (90, 'SUSPENSA', 'N');"
         "INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 4, '60 DIAS', 90);"
         "INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 4, 4, 60);");
  // These terms do have an instalment of 60 days, so the refusal can only come from the status,
  // whose name it quotes.
  EXPECT_EQ(recusa([&] { q.field("cdcondpagto").setInt64(4); }),
            "Condição de Pagamento está no status SUSPENSA\rque não permite ser inserido no Compra.");
  EXPECT_EQ(q.field("cdcondpagto").asInt64(), 2) << "the refused terms are not kept";
  // Cash terms (one row of 0 days) over a document of no value make no payables.
  script("INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 7, 'A VISTA 0', 1);"
         "INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 7, 7, 0);");
  EXPECT_EQ(recusa([&] { q.field("cdcondpagto").setInt64(7); }),
            "Condição de Pagamento possui parcelas mas o valor da nota está zerado.\r"
            "É necessário valor da nota para gerar o contas a pagar.");
  // No item was typed yet, so the entry is worth nothing. Besides the message, the payables must
  // stay empty, or a payable of zero would be left behind.
  EXPECT_EQ(f.qryautpagto().recordCount(), 0);
  q.field("cdcondpagto").setInt64(2);
  // Freight mode 9 clears value, plate, state and carrier.
  q.field("cdtpfrete").setString("0");
  q.field("vlfrete").setDouble(12);
  q.field("nuplaca").setString("ABC1234");
  q.field("cduf").setInt64(ufEmpresa);
  EXPECT_TRUE(f.tela().isVisible("edtvlfrete"));
  q.field("cdtpfrete").setString("9");
  for (const char* c : {"nuplaca", "cduf", "cdtransportadora"}) EXPECT_TRUE(q.field(c).isNull()) << c;
  // A cleared freight may be null or zero; either is taken as no freight.
  EXPECT_TRUE(q.field("vlfrete").isNull() || q.field("vlfrete").asCurrency() == orvane::core::Currency{});
  for (const char* c : {"edtvlfrete", "edtnuplaca", "cbxcduf", "edtcdtransportadora", "chkbofreteitem"})
    EXPECT_FALSE(f.tela().isVisible(c)) << c;
  EXPECT_EQ(f.findChild<QCheckBox*>("chkbofreteitem")->text(), "Lançar por item");
  EXPECT_EQ(f.findChild<QLabel*>("lblvliss")->text(), "ISS retido");
  EXPECT_EQ(f.findChild<QLabel*>("lblpsliquido")->text(), "Peso Liquido");
  EXPECT_EQ(f.findChild<QLabel*>("lblvloutdespesa")->text(), "Out Des");
  // A discount one cent above the document's components.
  item(f, 1, 100);
  // The only item is worth 100, so 100.01 passes the document's value by a cent and 100 is the
  // largest discount allowed.
  EXPECT_EQ(recusa([&] { q.field("vldesconto").setDouble(100.01); }),
            "Valor desconto não pode ser maior do que o valor total da nota.");
  EXPECT_EQ(recusa([&] { q.field("vldesconto").setDouble(100); }), "");
  // Negative header values are refused, the old value kept.
  const std::pair<const char*, const char*> negativos[] = {
      {"vldesconto", "Valor de desconto não pode ser negativo."},
      {"vloutdespesa", "Valor de outras despesas não pode ser negativo."},
      {"alicmsajuste", "Alíquota de ICMS de Ajuste não pode ser negativo."},
      {"vlbaseicmsajuste", "Valor Base de ICMS de Ajuste não pode ser negativo."}};
  for (const auto& [campo, texto] : negativos) {
    // The value before the attempt is kept for comparison, with null read as 0, because the fields
    // start in different states: the discount already holds 100 here while others are empty.
    const double antes = q.field(campo).isNull() ? 0 : q.field(campo).asDouble();
    EXPECT_EQ(recusa([&] { q.field(campo).setDouble(-1); }), texto) << campo;
    EXPECT_EQ(q.field(campo).isNull() ? 0 : q.field(campo).asDouble(), antes) << campo;
  }
  // A type without freight hides the freight group; the retained taxes show
  // by the type's retentions.
  EXPECT_TRUE(f.tela().isVisible("gbxfrete"));
  EXPECT_TRUE(f.tela().isVisible("edtqtvolume"));
  for (const char* c : {"edtvlirrf", "edtvlinss", "edtvlcontribsocial"}) EXPECT_FALSE(f.tela().isVisible(c)) << c;
  // The retentions of INSS and of the social contribution are turned on for type 2 but not the one
  // of IRRF, so two of the three boxes appear and the third shows that each follows its own flag.
  exec("update tpentrada set boretencaoinss='S', boretencaocontribsocial='S' where cdtpentrada=2");
  q.field("cdtpentrada").setInt64(2);
  EXPECT_FALSE(f.tela().isVisible("gbxfrete"));
  EXPECT_FALSE(f.tela().isVisible("edtvlirrf"));
  for (const char* c : {"edtvlinss", "edtvlcontribsocial"}) EXPECT_TRUE(f.tela().isVisible(c)) << c;
  // Each of the type's flags shows its boxes and item columns ("col" + field)
  // and hides those listed next, a type without it the reverse; the last
  // ones, of a neighbouring flag, stay hidden.
  auto coluna = [&f](const std::string& c) {
    // Looks a column up by its key and says whether it is shown. An unknown key reads as hidden,
    // so a wrong name fails on the case that expects it visible.
    for (const auto& k : f.tbv().columns())
      if (k.key() == c) return k.visible;
    return false;
  };
  // Names beginning with "col" are columns of the item grid, found by the rest of the name; the
  // others are boxes of the form. One list in the table below can then mix both.
  auto visto = [&](const std::string& n) { return n.rfind("col", 0) == 0 ? coluna(n.substr(3)) : f.tela().isVisible(n); };
  struct Flag {
    const char* flags;
    std::vector<std::string> mostra, esconde, fica = {};
  };
  // The flags of a row, one or more separated by a comma and a space, are switched together.
  // `mostra` follows them, `esconde` does the opposite and `fica` must stay hidden in both
  // positions, which catches a box tied to the wrong flag.
  const Flag porTipo[] = {
      {"bolote", {"colnulote", "coldtfabricacao", "coldtvalidade"}, {}},
      {"boicms", {"colalicms", "colvlicms", "edtvlbaseicms", "edtvlicms", "gbxicmsajuste"}, {}},
      {"boipi", {"colalipi", "colvlipi", "edtvlipi", "lblbasecalculo", "lblvalor"}, {}},
      {"boipi, boipibcicms", {"chkboipibcicms"}, {}},
      {"boicmssubst", {"edtvlbaseicmssubtrib", "edtvlicmssubtrib", "chkboicmsstitem", "chkboicmssubtribntotal"}, {}},
      {"boretencaoiss", {"edtvliss", "edtvlservico"}, {"edtvlproduto", "edtvlseguro", "edtvloutdespesa"}},
      {"bopis, boretencaopis", {"edtvlbasepis", "edtvlpis", "chkboretencaopis", "lblbasecalculo", "lblvalor"}, {}},
      {"bocofins", {"edtvlbasecofins", "edtvlcofins", "lblbasecalculo", "lblvalor"}, {}, {"chkboretencaocofins"}},
      {"boexibirvlcofins, boexibirnustcofins", {"colvlcofins", "colnustcofins"}, {}, {"colalcofins"}},
      {"boexibirsticms, boexibirrecuperaipi", {"colnusticms", "colborecuperaipi"}, {}, {"colnustipi"}},
      {"bofuncionario", {"colqthora", "colcdfuncionario", "colnmfuncionario"}, {}},
      {"bodevolucao, bokm, bonaturezafrete", {"colqtsaida", "colnukm", "colcdnaturezafrete"}, {}},
      {"boibscbs", {"colnucstibscbs", "colvbcibscbs", "colvcbs", "colvibsuf"}, {}},
      {"boexibirdesconto", {"colvldesconto", "colprdesconto"}, {}},
  };
  auto tipo2 = [&](const std::string& flags, const char* valor) {
    // Turns "a, b" into an update setting both to the given value. For "boipi, boipibcicms" and
    // "S" it builds "boipi='S', boipibcicms='S'".
    std::string sets;
    for (std::size_t i = 0, j; i < flags.size(); i = j + 2) {
      j = flags.find(", ", i);
      if (j == std::string::npos) j = flags.size();
      sets += (sets.empty() ? "" : ", ") + flags.substr(i, j - i) + "='" + valor + "'";
    }
    // The header leaves type 2 before the row is updated and comes back after it, so the form
    // reads the type anew. Staying on type 2 would leave it with the flags it already had.
    q.field("cdtpentrada").setInt64(1);
    exec("update tpentrada set " + sets + " where cdtpentrada=2");
    q.field("cdtpentrada").setInt64(2);
  };
  for (const Flag& c : porTipo) {
    // "N" is tried before "S", so each box is seen hidden and then shown within the same row,
    // whatever state the previous row left.
    for (const char* valor : {"N", "S"}) {
      tipo2(c.flags, valor);
      const bool sim = std::string(valor) == "S";
      for (const std::string& n : c.mostra) EXPECT_EQ(visto(n), sim) << c.flags << " " << valor << " " << n;
      for (const std::string& n : c.esconde) EXPECT_EQ(visto(n), !sim) << c.flags << " " << valor << " " << n;
      for (const std::string& n : c.fica) EXPECT_FALSE(visto(n)) << c.flags << " " << valor << " " << n;
    }
    // The flags are turned off again at the end of each row; otherwise boxes shared by two taxes,
    // such as the captions of base and value, would still be shown by the previous one.
    tipo2(c.flags, "N");
  }
  // A value typed by item leaves its header box and shows its item column.
  struct PorItem {
    const char *flag, *caixa, *coluna;
  };
  for (const PorItem& p : {PorItem{"booutdespesaitem", "edtvloutdespesa", "vloutdespesa"},
                           PorItem{"boseguroitem", "edtvlseguro", "vlseguro"},
                           PorItem{"bodescontoitem", "edtvldesconto", "vldesconto"},
                           PorItem{"boicmsajusteitem", "edtalicmsajuste", "alicmsajuste"},
                           PorItem{"boicmsajusteitem", "cbxcdspedc197ajuste", "cdspedc197ajuste"},
                           PorItem{"boicmsstitem", "edtvlbaseicmssubtrib", nullptr},
                           PorItem{"bofreteitem", "edtvlfrete", nullptr}}) {
    // The flag goes on and then off. The header box must be locked while the values are typed by
    // item and freed afterwards; where a column is named it does the opposite.
    for (bool item : {true, false}) {
      q.field(p.flag).setString(item ? "S" : "N");
      EXPECT_EQ(f.tela().isEnabled(p.caixa), !item) << p.flag << " " << p.caixa;
      if (p.coluna) {
        EXPECT_EQ(coluna(p.coluna), item) << p.flag;
      }
    }
  }
  // Freight by item shows the item column only for a type with freight; the
  // retained PIS and COFINS boxes follow the header's retention.
  q.field("bofreteitem").setString("S");
  EXPECT_FALSE(coluna("vlfrete")) << "type 2 has no freight";
  q.field("cdtpentrada").setInt64(1);
  EXPECT_TRUE(coluna("vlfrete"));
  EXPECT_FALSE(f.tela().isVisible("edtvlpisret"));
  q.field("boretencaopis").setString("S");
  EXPECT_TRUE(f.tela().isVisible("edtvlpisret"));
  EXPECT_FALSE(f.tela().isVisible("edtvlcofinsret"));
  q.field("boretencaopis").setString("N");
  // The type gives its document model and freight mode; a model without an
  // access key drops a typed key.
  exec("update tpentrada set nudocfiscalicms='55', cdtpfrete='1' where cdtpentrada=2");
  // Type 2 was updated while type 1 was in the header, so this change is what reads its new model
  // and transport mode.
  q.field("cdtpentrada").setInt64(2);
  EXPECT_EQ(q.field("nudocfiscalicms").asString(), "55");
  EXPECT_EQ(q.field("cdtpfrete").asString(), "1");
  exec("update tpentrada set nudocfiscalicms=null, cdtpfrete=null where cdtpentrada=2");
  // The key goes in while the model is still 55. Changing to 01 must then empty the field and hide
  // its box, so no key stays behind unseen.
  q.field("nuchavenfe").setString("35261211222333000181550010000000011000000019");
  q.field("nudocfiscalicms").setString("01");
  EXPECT_TRUE(q.field("nuchavenfe").isNull());
  EXPECT_FALSE(f.tela().isVisible("edtnuchavenfe"));
  // The tax-situation columns list their codes with names, PIS and COFINS
  // only those of incoming operations.
  for (const auto& k : f.tbv().columns()) {
    // The other columns are not looked at here. For each situation column one code must be missing
    // and one present: a made-up one and "00" for ICMS, and for PIS and COFINS "01", of outgoing
    // operations, against "50".
    if (k.field != "nustpis" && k.field != "nustcofins" && k.field != "nusticms") continue;
    ASSERT_NE(k.lookup, nullptr) << k.field;
    EXPECT_FALSE(k.lookup->locate(k.lookupKey, db::Value(std::string(k.field == "nusticms" ? "zz" : "01"))))
        << k.field;
    EXPECT_TRUE(k.lookup->locate(k.lookupKey, db::Value(std::string(k.field == "nusticms" ? "00" : "50")))) << k.field;
  }
  // The document status offers every status of its table.
  auto* situacao = f.findChild<QComboBox*>("cbxnustdocumento");
  ASSERT_NE(situacao, nullptr);
  EXPECT_GE(situacao->findText("Escrituração extemporânea de documento regular"), 0);
  // The taxes page with every box of a type that has them all.
  exec("update tpentrada set boicmssubst='S', boretencaopis='S', boretencaocofins='S', boipibcicms='S' where "
       "cdtpentrada=1");
  q.field("cdtpentrada").setInt64(1);
  // The size is fixed before the pictures and the width check below, since how much of a name fits
  // depends on it.
  f.resize(1366, 768);
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsTributacao"));
  foto(f, "entrada_tributacao");
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsInformacoesAdicionais"));
  foto(f, "entrada_informacoes");
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsProdutos"));
  foto(f, "entrada_produtos");
  // Every freight mode's name shows whole in its box at this size.
  {
    auto* frete = f.findChild<QComboBox*>("cbxcdtpfrete");
    ASSERT_NE(frete, nullptr);
    // The queued layout work is finished first; measured before it, the box could still have its
    // old width.
    QApplication::processEvents();
    // The style is asked for the part of the box that holds the text, without the arrow, because
    // the whole width would count space the text cannot use.
    QStyleOptionComboBox opcao;
    opcao.initFrom(frete);
    const int cabe =
        frete->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, frete).width();
    ASSERT_GT(frete->count(), 0);
    for (int i = 0; i < frete->count(); ++i)
      EXPECT_LE(frete->fontMetrics().horizontalAdvance(frete->itemText(i)), cabe) << frete->itemText(i).toStdString();
  }
  // The groups close over what the type hides: without services "Desconto"
  // follows "Produtos", and the freight box takes the carrier's place when
  // the freight is not hired.
  auto lugar = [&](const char* nome) {
    // Gives the row and column of a widget in its parent's grid. Without a grid layout both stay
    // at -1, a place that matches none of the expected ones.
    QWidget* w = f.findChild<QWidget*>(nome);
    auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    int r = -1, c = -1, rs = 0, cs = 0;
    if (g) g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
    return std::pair{r, c};
  };
  ASSERT_TRUE(f.findChild<QWidget*>("edtvlservico")->isHidden());
  EXPECT_EQ(lugar("lblvldesconto"), (std::pair{0, 3}));
  // The place of the species caption is remembered before the freight mode changes, since the
  // point is that it moves and then comes back, not where exactly it sits.
  const auto especie = lugar("lbldsespecie");
  const std::string frete = q.field("cdtpfrete").asString();
  ASSERT_NE(frete, "9");
  // Mode "9" hides the carrier, and the gross weight moves up into the first row. The assertion
  // above makes sure the mode was another one, or there would be no change to see.
  q.field("cdtpfrete").setString("9");
  ASSERT_TRUE(f.findChild<QWidget*>("edtcdtransportadora")->isHidden());
  EXPECT_EQ(lugar("lblpsbruto"), (std::pair{0, 3}));
  EXPECT_NE(lugar("lbldsespecie"), especie);
  q.field("cdtpfrete").setString(frete);
  EXPECT_EQ(lugar("lbldsespecie"), especie);
  // Negative adjustment rate or base are refused.
  EXPECT_EQ(recusa([&] { q.field("alicmsajuste").setDouble(-1); }), "Alíquota de ICMS de Ajuste não pode ser negativo.");
  EXPECT_EQ(recusa([&] { q.field("vlbaseicmsajuste").setDouble(-1); }),
            "Valor Base de ICMS de Ajuste não pode ser negativo.");
  // The header adjustment is base times rate unless "Não calcular valor ICMS"
  // keeps the value typed.
  q.field("vlbaseicmsajuste").setDouble(100);
  q.field("alicmsajuste").setDouble(12);
  // 100 at 12 % gives 12. With the box ticked, 15 is typed and the base raised to 200; a
  // calculation would give 24, so the 15 that stays shows it was left out. Unticked, the base of
  // 100 gives 12 again.
  EXPECT_DOUBLE_EQ(q.field("vlicmsajuste").asDouble(), 12);
  auto* naoCalcular = f.findChild<QCheckBox*>("chkboajustevlicmsajuste");
  ASSERT_NE(naoCalcular, nullptr);
  naoCalcular->click();
  EXPECT_EQ(q.field("boajustevlicmsajuste").asString(), "S");
  q.field("vlicmsajuste").setDouble(15);
  q.field("vlbaseicmsajuste").setDouble(200);
  EXPECT_DOUBLE_EQ(q.field("vlicmsajuste").asDouble(), 15);
  naoCalcular->click();
  q.field("vlbaseicmsajuste").setDouble(100);
  EXPECT_DOUBLE_EQ(q.field("vlicmsajuste").asDouble(), 12);
  // A customer of an electronic model names itself by its CNPJ.
  q.field("cdtpentrada").setInt64(1);
  q.field("nudocfiscalicms").setString("55");
  // Customer 609 was inserted with a kind and a state but no CNPJ, and the model is set to 55
  // first, as the document is asked for by model.
  EXPECT_EQ(recusa([&] { q.field("cdcliente").setInt64(609); }),
            "Cliente não possui CNPJ preenchido.\rAltere o cadastro do cliente para continuar.\rCNPJ é um campo "
            "obrigatório para nota fiscal eletrônica.");
}

// The access key is typed digit by digit.
TEST_F(FormularioEntrada, TheAccessKeyTakesDigitsAsTheyAreTyped) {
  Tfrmentrada f;
  f.show();
  novo(f);
  f.qry().field("nudocfiscalicms").setString("55");
  auto* chave = f.findChild<QLineEdit*>("edtnuchavenfe");
  ASSERT_NE(chave, nullptr);
  // The letter, the point and the hyphen are dropped as they come and the digits around them kept
  // in order, so the text ends as 3512.
  QTest::keyClicks(chave, "35a.1-2");
  EXPECT_EQ(chave->text(), "3512");
  executar(f, "actcancelar");
}

// The payment terms box offers the terms released for purchases; entering it
// posts the item being typed first, so that the payables the terms make count it.
TEST_F(FormularioEntrada, EnteringThePaymentTermsPostsTheItemBeingTyped) {
  // All terms of the company are released first; the one added next is the only one kept out, so
  // its absence from the box is due to the flag.
  exec("update condpagto set boentrada='S' where cdempresa=1");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, boentrada) values (1, 5, 'SO VENDAS', "
       "1, 'N')");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  i.append();
  i.field("cddigitado").setString("7");
  i.field("qtitem").setDouble(2);
  i.field("vlunitario").setDouble(50);
  // The row is still in insert here. The rest of the test depends on that, since it watches the
  // entering of the box post it.
  ASSERT_EQ(i.state(), State::Insert);
  auto* prazo = f.findChild<QComboBox*>("cbxcdcondpagto");
  ASSERT_NE(prazo, nullptr);
  // The box offers the terms released for purchases.
  EXPECT_GE(prazo->findText("30 DIAS"), 0);
  EXPECT_LT(prazo->findText("SO VENDAS"), 0);
  // Entering it reads the terms again, and the entry-type box the types.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, boentrada) values (1, 6, 'NOVENTA', "
       "1, 'S')");
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente) values (1, 9, "
       "'IMPORTACAO', 'IMP', 'F')");
  EXPECT_LT(prazo->findText("NOVENTA"), 0) << "not entered yet";
  // The event is sent to the box directly, so the reading does not depend on the offscreen window
  // being active.
  QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(prazo, &entrada);
  EXPECT_EQ(i.state(), State::Browse) << ultima();
  EXPECT_GE(prazo->findText("NOVENTA"), 0);
  auto* tipo = f.findChild<QComboBox*>("cbxcdtpentrada");
  ASSERT_NE(tipo, nullptr);
  EXPECT_LT(tipo->findText("IMPORTACAO"), 0) << "not entered yet";
  QApplication::sendEvent(tipo, &entrada);
  EXPECT_GE(tipo->findText("IMPORTACAO"), 0);
  f.qry().field("cdcondpagto").setInt64(1);
  EXPECT_EQ(f.qryautpagto().recordCount(), 1);
  // 2 × 50 is 100, the value of the row that was still open when the box was entered. Had it not
  // been posted, the terms would have had no value to divide.
  EXPECT_EQ(f.qryautpagto().field("vlautpagto").asCurrency(), orvane::core::Currency::parse("100"));
  executar(f, "actcancelar");
}

// The flowering and lot type columns choose from their tables' lists.
TEST_F(FormularioEntrada, TheFloweringAndLotTypeColumnsChooseFromTheirLists) {
  exec("insert into tpflorada (cdempresa, cdtpflorada, nmtpflorada) values (1, 3, 'EUCALIPTO')");
  exec("insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 4, 'TAMBOR')");
  Tfrmentrada f;
  // The form is neither shown nor given an entry: the lists have to be in place once it is built.
  for (auto [campo, codigo, nome] : {std::tuple{"cdtpflorada", 3, "EUCALIPTO"}, std::tuple{"cdtpitordcompra", 4, "TAMBOR"}}) {
    SCOPED_TRACE(campo);
    const orvane::platform::widgets::Column* k = nullptr;
    for (const auto& c : f.tbv().columns())
      if (c.field == campo) k = &c;
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k->lookup, nullptr);
    // The column stores the code and shows the name, so the row is found by its key and the name
    // read from the list's display field.
    ASSERT_TRUE(k->lookup->locate(k->lookupKey, db::Value(std::int64_t{codigo})));
    EXPECT_EQ(k->lookup->field(k->lookupList).asString(), nome);
  }
}

// The item column "Ordem de Compra" takes an order's code: digits only,
// typed or pasted.
TEST_F(FormularioEntrada, TheOrderColumnTakesDigitsOnly) {
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 10);
  auto& g = f.tbv();
  g.setColumnVisible("cdordcompra", true);
  // The last row of the grid is taken, the one of the item just posted, and the editor is opened
  // by code. The editor's object name joins a prefix to the field name.
  const QModelIndex celula = g.rows().index(g.rows().rowCount() - 1, g.model().columnOf("cdordcompra"));
  g.view()->setCurrentIndex(celula);
  g.view()->edit(celula);
  auto* editor = g.view()->findChild<QLineEdit*>("digits_cdordcompra");
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "7a0");
  EXPECT_EQ(editor->text(), "70");
  editor->setText("");
  // insert puts in the whole text at once, like a paste, so it is accepted or refused as one
  // piece. The "6" alone would have passed, but with the letter nothing goes in.
  editor->insert("6x");
  EXPECT_EQ(editor->text(), "") << "a pasted text with a letter is refused";
  executar(f, "actcancelar");
}

// "Importar NFE" makes a new entry: it is not offered while one is typed.
TEST_F(FormularioEntrada, ImportarNfeIsOfferedOnlyWhileNoEntryIsBeingTyped) {
  Tfrmentrada f;
  f.show();
  QAction* importar = f.findChild<QAction*>("actimportarnfe");
  ASSERT_NE(importar, nullptr);
  // Tried before, during and after the typing, so the action must also come back once the entry is
  // cancelled.
  EXPECT_TRUE(importar->isEnabled());
  novo(f);
  EXPECT_FALSE(importar->isEnabled());
  executar(f, "actcancelar");
  EXPECT_TRUE(importar->isEnabled());
}

// Ctrl+F7 brings the item grid forward from another tab, Ctrl+F9 goes back to
// the number.
TEST_F(FormularioEntrada, CtrlF7GoesToTheItemGridAndCtrlF9BackToTheNumber) {
  Tfrmentrada f;
  f.show();
  QAction* grade = f.findChild<QAction*>("actgrade");
  QAction* superior = f.findChild<QAction*>("actsuperior");
  ASSERT_NE(grade, nullptr);
  ASSERT_NE(superior, nullptr);
  EXPECT_EQ(grade->shortcut(), QKeySequence(QStringLiteral("Ctrl+F7")));
  EXPECT_EQ(superior->shortcut(), QKeySequence(QStringLiteral("Ctrl+F9")));
  auto* pgc = f.findChild<QTabWidget*>("pgc");
  ASSERT_NE(pgc, nullptr);
  // Another tab is brought forward first; on the item tab already, the shortcut would have nothing
  // to show.
  pgc->setCurrentWidget(f.findChild<QWidget*>("tbsObservacao"));
  grade->trigger();
  EXPECT_EQ(pgc->currentWidget(), f.findChild<QWidget*>("tbsProdutos"));
  auto* itens = f.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  ASSERT_NE(itens, nullptr);
  // The focus is read from the form's own focusWidget and not from the application, so the window
  // does not have to be the active one.
  EXPECT_EQ(f.focusWidget(), itens->view());
  superior->trigger();
  EXPECT_EQ(f.focusWidget(), f.edtcodigo());
}

// The entry type's in-state CFOPs for the partner: a supplier keeps a header
// CFOP that is already one of the two, a customer always takes the plain one.
TEST_F(FormularioEntrada, ASupplierKeepsTheTypesInStateCfopTheHeaderHasAndACustomerTakesThePlainOne) {
  // With 1403 added the type has two in-state CFOPs, the plain 1102 and the one of substitution,
  // and either may be right for a supplier.
  exec("update tpentrada set cdcfopdufsubtrib=1403 where cdtpentrada=1");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  EXPECT_EQ(q.field("cdcfop").asInt64(), 1102);
  q.field("cdcfop").setInt64(1403);
  // Writing the same supplier again makes the proposal run a second time over a header that holds
  // 1403. Being one of the type's two codes, it is left as it is.
  q.field("cdfornecedor").setInt64(500);
  EXPECT_EQ(q.field("cdcfop").asInt64(), 1403) << "the supplier keeps it";
  q.field("tpforncliente").setString("C");
  q.field("cdcliente").setInt64(600);
  EXPECT_EQ(q.field("cdcfop").asInt64(), 1102) << "the customer takes the plain one";
  executar(f, "actcancelar");
}

// The names of the supplier, the customer, the carrier and the CFOP show the
// party's document and address and the CFOP's description as their hints,
// as they are typed and for the entry shown.
TEST_F(FormularioEntrada, TheHeadersNamesHintThePartysDocumentAndTheCfopsDescription) {
  exec("update cfop set dscfop='Compras para revenda' where cdcfop=1102");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucnpj, cdmunicipio, "
       "dsnumero) values (1, 700, 'TRANSPORTES', 'J', '11.555.999/0001-01', 3550308, '1')");
  Tfrmentrada f;
  f.show();
  // The hint of a box by its name. A missing box gives a text that matches no expectation and
  // shows its name in the failure.
  auto dica = [&f](const char* nome) {
    auto* w = f.findChild<QWidget*>(nome);
    return w ? w->toolTip().toStdString() : std::string("(sem ") + nome + ")";
  };
  novo(f);
  db::Query& q = f.qry();
  // Only the beginning is compared: the party's document comes first and the address after it,
  // whose text depends on the municipality in the database copy.
  EXPECT_EQ(dica("txtnmfornecedor").rfind("CNPJ: 11.222.333/0001-81", 0), 0u) << dica("txtnmfornecedor");
  q.field("cdcfop").setInt64(1102);
  EXPECT_EQ(dica("txtnmcfop"), "Compras para revenda");
  q.field("cdtpfrete").setString("0");
  q.field("cdtransportadora").setInt64(700);
  EXPECT_EQ(dica("txtnmtransportadora").rfind("CNPJ: 11.555.999/0001-01", 0), 0u) << dica("txtnmtransportadora");
  // Turning the entry to a customer must also empty the supplier's hint, which would otherwise
  // describe a party the header no longer has.
  q.field("tpforncliente").setString("C");
  q.field("cdcliente").setInt64(600);
  EXPECT_EQ(dica("txtnmcliente").rfind("CNPJ: 11.444.777/0001-61", 0), 0u) << dica("txtnmcliente");
  EXPECT_EQ(dica("txtnmfornecedor"), "") << "the supplier went with the customer's coming";
  executar(f, "actcancelar");
  // An entry shown brings its own.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, cdcfop) values (1, 14, '14', "
       "1, 500, 1102)");
  // The entry has a supplier and a CFOP but neither customer nor carrier, so the last two hints
  // must be empty and not those of the entry typed before.
  ASSERT_TRUE(f.Abrir(14));
  EXPECT_EQ(dica("txtnmfornecedor").rfind("CNPJ: 11.222.333/0001-81", 0), 0u) << dica("txtnmfornecedor");
  EXPECT_EQ(dica("txtnmcfop"), "Compras para revenda");
  EXPECT_EQ(dica("txtnmcliente"), "");
  EXPECT_EQ(dica("txtnmtransportadora"), "");
}

// A party of an NF-e or a model 01 note without municipality or address
// number is refused after the box naming what is missing (any model for the
// carrier); the carrier brings its name and its vehicle's plate and state, a
// status closed to purchases is only noticed, an unknown one is refused.
TEST_F(FormularioEntrada, PartiesNeedTheirAddressAndTheCarrierBringsItsVehicle) {
  // Each party lacks one thing only: 510 and 610 the municipality, 511 and carrier 701 the address
  // number. Carrier 700 is complete and has a vehicle, and 702 is complete but under a status
  // closed to purchases.
  script("INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucnpj, dsnumero) VALUES (1, 510, "
         "'SEM MUNICIPIO', 'J', '11.222.333/0001-81', '1');"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucnpj, cdmunicipio) VALUES (1, 511, "
         "'SEM NUMERO', 'J', '11.222.333/0001-81', 3550308);"
         "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, dsnumero) VALUES (1, 610, "
         "'SEM MUNICIPIO', 'J', '11.444.777/0001-61', '1');"
         "INSERT INTO veiculo (cdempresa, cdveiculo, nuplaca, cduf) VALUES (1, 70, 'ABC1D23', 35);"
         "INSERT INTO sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarentrada) VALUES (1, 9, "
         "'SUSPENSA', 'N');"
         "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cdmunicipio, dsnumero, "
         "cdveiculo) VALUES (1, 700, 'TRANSPORTES ALFA', 'J', 3550308, '5', 70);"
         "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cdmunicipio) VALUES (1, "
         "701, 'SEM NUMERO', 'J', 3550308);"
         "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cdmunicipio, dsnumero, "
         "cdsttransportadora) VALUES (1, 702, 'SUSPENSA', 'J', 3550308, '5', 9);");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  // What a value set to the field shows and whether it stays.
  auto digitar = [&](const char* campo, const char* modelo, std::int64_t valor) {
    // Sets the model, empties the messages and writes the value, then joins the text shown with
    // whether the value stayed. An Abort has already shown its message, so it is passed over in
    // silence; any other exception is returned with its own text.
    q.field("nudocfiscalicms").setString(modelo);
    person.clear();
    try {
      q.field(campo).setInt64(valor);
    } catch (const orvane::core::Abort&) {
    } catch (const std::exception& e) {
      return std::string("erro: ") + e.what();
    }
    return ultima() + (q.field(campo).asInt64() == valor ? " (aceito)" : " (recusado)");
  };
  struct Caso {
    const char *campo, *modelo;
    std::int64_t valor;
    std::string resultado;
  };
  // A supplier or customer without municipality passes under model 08, while the carrier is
  // checked under 08 too. Carrier 702 is the mixed case: the message is shown and the value still
  // accepted.
  const Caso casos[] = {
      {"cdfornecedor", "55", 510, "fornecedor não está preenchido o Município. (recusado)"},
      {"cdfornecedor", "01", 511, "fornecedor não está preenchido o Número do Endereço. (recusado)"},
      {"cdfornecedor", "08", 510, " (aceito)"},
      {"cdcliente", "55", 610, "cliente não está preenchido o Município. (recusado)"},
      {"cdcliente", "08", 610, " (aceito)"},
      {"cdtransportadora", "08", 701, "transportadora não está preenchido o Número do Endereço. (recusado)"},
      {"cdtransportadora", "01", 702, "Transportadora está no status SUSPENSA\rque não permite ser inserido no Compra. (aceito)"},
      {"cdtransportadora", "01", 700, " (aceito)"},
  };
  for (const Caso& c : casos) EXPECT_EQ(digitar(c.campo, c.modelo, c.valor), c.resultado) << c.campo << " " << c.valor;
  EXPECT_EQ(q.field("nmtransportadora").asString(), "TRANSPORTES ALFA");
  EXPECT_EQ(q.field("nuplaca").asString(), "ABC1D23");
  EXPECT_EQ(q.field("cduf").asInt64(), 35);
  // The list of cases ended with carrier 700, so its code is what stays after the unknown 799. The
  // plate and the state, however, are empty after the attempt.
  EXPECT_EQ(digitar("cdtransportadora", "01", 799), "erro: Código 799 inexistente na tabela Transportadora");
  EXPECT_EQ(q.field("cdtransportadora").asInt64(), 700);
  EXPECT_TRUE(q.field("nuplaca").isNull() && q.field("cduf").isNull());
  q.field("cdtransportadora").setNull();
  EXPECT_TRUE(q.field("nmtransportadora").isNull());
}

// An entry with payables takes its supplier's account and cost centre; a
// supplier whose account is not an expense one is refused with the account's
// own message and the supplier before it stays.
TEST_F(FormularioEntrada, TheSupplierGivesAnEntryWithPayablesItsAccountAndCostCentre) {
  // Account 2.01 is of nature 2 and 1.01 of nature 1, named as purchases and sales. Supplier 501
  // gets the first account and a cost centre.
  script("INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 21, '2.01', "
         "'COMPRAS', 2, 'S');"
         "INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 11, '1.01', "
         "'VENDAS', 1, 'S');"
         "INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 3, '01', 'OBRAS', 'S');"
         "UPDATE fornecedor SET nuplconta='2.01', nucntcusto='01' WHERE cdfornecedor=501;");
  Tfrmentrada f;
  f.show();
  novo(f);
  // Supplier 500 receives its sales account only after it was put in the new entry, because the
  // check would already have refused it there.
  exec("UPDATE fornecedor SET nuplconta='1.01' WHERE cdfornecedor=500");
  db::Query& q = f.qry();
  q.field("cdfornecedor").setInt64(501);
  EXPECT_EQ(q.field("nuplconta").asString(), "2.01");
  EXPECT_EQ(q.field("cdplconta").asInt64(), 21);
  EXPECT_EQ(q.field("nucntcusto").asString(), "01");
  // The refusal must leave nothing half done: the supplier, and the account brought by it, are
  // still those of 501.
  EXPECT_NE(recusa([&] { q.field("cdfornecedor").setInt64(500); }), "");
  EXPECT_EQ(q.field("cdfornecedor").asInt64(), 501);
  EXPECT_EQ(q.field("nuplconta").asString(), "2.01");
  executar(f, "actcancelar");
}

// The linked transport document is a stored entry of a transport model found
// by its number: its dates, supplier and total come with it; another model or
// an unknown number is refused; the chooser cancelled empties the number.
TEST_F(FormularioEntrada, TheLinkedTransportDocumentIsAnEntryOfATransportModel) {
  // Entry 80 is a transport document with a total, 81 has the right kind of number but model 55,
  // and 82 and 83 share the number 4457 in different series, so that one needs a choice.
  script("INSERT INTO entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, dtemissao, dtsaida, vltotal) VALUES (1, 80, '4455', '1', 2, 'F', 501, '57', '2026-12-01', "
         "'2026-12-03', 321.5);"
         "INSERT INTO entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, dtemissao, dtsaida) VALUES (1, 81, '4456', '1', 2, 'F', 500, '55', '2026-12-01', '2026-12-01');"
         "INSERT INTO entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, dtemissao, dtsaida) VALUES (1, 82, '4457', '1', 2, 'F', 500, '57', '2026-12-01', '2026-12-01');"
         "INSERT INTO entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, dtemissao, dtsaida) VALUES (1, 83, '4457', '2', 2, 'F', 500, '57', '2026-12-02', '2026-12-02');");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& q = f.qry();
  q.field("nuentradact").setInt64(4455);
  EXPECT_EQ(q.field("cdentradact").asInt64(), 80);
  EXPECT_EQ(q.field("dtemissaoct").asDate(), orvane::core::Date::fromCivil(2026, 12, 1));
  EXPECT_EQ(q.field("dtentradact").asDate(), orvane::core::Date::fromCivil(2026, 12, 3));
  EXPECT_EQ(q.field("nmfornecedorct").asString(), "FORNECEDOR DE FORA");
  EXPECT_EQ(q.field("vltotalct").asCurrency(), orvane::core::Currency::parse("321.5"));
  EXPECT_EQ(recusa([&] { q.field("nuentradact").setInt64(4456); }),
            "Documento Fiscal da nota 4456 deve ser 07,08,67 or 57.\rDigite outro número para continuar.");
  EXPECT_EQ(recusa([&] { q.field("nuentradact").setInt64(9999); }), "Código 9999 inexistente na tabela Compra");
  // Two numbers in a row were refused, one for its model and one for not existing, and the fields
  // linked by the first are still there.
  EXPECT_EQ(q.field("cdentradact").asInt64(), 80) << "the refused numbers left the document linked";
  // Two entries with the number: the one chosen, or none when the chooser is cancelled.
  busca.codigos = {83, -1};
  // The search double gives one code per call: 83 for the first time the number is typed and -1, a
  // cancelled chooser, for the second. The cancel empties the number and the fields that came with
  // the document.
  q.field("nuentradact").setInt64(4457);
  EXPECT_EQ(q.field("cdentradact").asInt64(), 83);
  q.field("nuentradact").setInt64(4457);
  EXPECT_TRUE(q.field("nuentradact").isNull());
  for (const char* c : {"cdentradact", "dtemissaoct", "dtentradact", "nmfornecedorct", "vltotalct"})
    EXPECT_TRUE(q.field(c).isNull()) << c;
  // The edit's button: the entry found in the goods-receipt search goes in by its number.
  orvane::uitest::ConduzirDialogo conduzir;
  conduzir.passo = [](QDialog& d) {
    auto& busca = dynamic_cast<orvane::ui::view::TfrmLocalizarEntrada&>(d);
    d.findChild<QLineEdit*>("edtcdfornecedor")->setText("501");
    busca.btnFindClick();
    busca.accept();
  };
  orvane::ui::view::setExecucaoDialogo(&conduzir);
  // The dialog runner is global and `conduzir` is local, so it is taken off when the test ends,
  // however it ends.
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  auto* botao = f.findChild<orvane::platform::widgets::DbButtonEdit*>("edtnuentradact");
  ASSERT_NE(botao, nullptr);
  // The button's signal is sent by hand. The search finds entry 80 by its supplier, and its number
  // is written to the field, which links the document the same way as typing it.
  emit botao->searchRequested();
  EXPECT_EQ(q.field("nuentradact").asInt64(), 4455);
  EXPECT_EQ(q.field("cdentradact").asInt64(), 80);
  f.resize(1366, 768);
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsInformacoesAdicionais"));
  foto(f, "entrada_conhecimento");
}

// ------------------------------------------------------------------ payables

TEST_F(FormularioEntrada, PayablesFollowTheirDueDatesAndASettledOneIsKept) {
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 100);
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  const std::int64_t cd = getInt("select cdentrada from entrada");
  ASSERT_TRUE(f.Abrir(cd));
  db::Query& a = f.qryautpagto();
  ASSERT_EQ(a.recordCount(), 1);
  // Approvals shown while there are payables.
  EXPECT_TRUE(f.tela().isVisible("actaprovacao"));
  // The entry was saved and opened again before the edit, so the payable handled below is a stored
  // one with its own code.
  executar(f, "acteditar");
  // A due date one day before the issue is refused; a Saturday goes to Monday.
  const Date emissao = f.qry().field("dtemissao").asDate();
  a.edit();
  a.field("dtvencimento").setDate(Date(emissao.dateTime().addDays(-1)));
  EXPECT_EQ(recusa([&] { a.post(); }),
            "Data de vencimento não pode ser maior do que a data de emissão da nota fiscal.\rAltere a data de "
            "vencimento para continuar.");
  // The search for a Saturday begins the day after the issue, so the date found is later than the
  // issue and does not meet the refusal just seen.
  Date sabado(emissao.dateTime().addDays(1));
  // 30/12/1899, day 0, was a Saturday.
  while ((sabado.dateTime().ms() / 86400000) % 7 != 0) sabado = Date(sabado.dateTime().addDays(1));
  a.field("dtvencimento").setDate(sabado);
  a.post();
  // The due date typed stays on the Saturday; it is the extended date that goes two days on, to
  // the Monday.
  EXPECT_EQ(a.field("dtprorrogacao").asDate(), Date(sabado.dateTime().addDays(2)));
  // A collection type brings its payment means; one without any keeps the row's.
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag) values (1, 71, 'BOLETO', 15)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 72, 'CARTEIRA')");
  a.edit();
  // Type 71 brings payment means 15; type 72 has none, so the 15 already in the row must remain
  // and not be emptied.
  a.field("cdtpcobranca").setInt64(71);
  EXPECT_EQ(a.field("cdtpag").asInt64(), 15);
  a.field("cdtpcobranca").setInt64(72);
  EXPECT_EQ(a.field("cdtpag").asInt64(), 15);
  a.cancel();
  // The header's collection type brings its means and goes to every payable; cleared, it leaves them.
  f.qry().field("cdtpcobranca").setInt64(71);
  EXPECT_EQ(f.qry().field("cdtpag").asInt64(), 15);
  EXPECT_EQ(a.field("cdtpcobranca").asInt64(), 71);
  EXPECT_EQ(a.field("cdtpag").asInt64(), 15);
  f.qry().field("cdtpcobranca").setNull();
  EXPECT_TRUE(a.field("cdtpcobranca").isNull());
  // So do the header's payment means and history.
  f.qry().field("cdtpag").setInt64(1);
  EXPECT_EQ(a.field("cdtpag").asInt64(), 1);
  f.qry().field("dshistorico").setString("SERVICO DE MAIO");
  EXPECT_EQ(a.field("dshistorico").asString(), "SERVICO DE MAIO");
  executar(f, "actcancelar");
  person.answer(orvane::core::ButtonNo);

  // Settled: new terms change nothing, the value keeps the settled part, the row is read-only.
  const std::int64_t ap = a.field("cdautpagto").asInt64();
  // The stored payable is worth 100; a settlement of 40 leaves 60 open and makes it one that new
  // terms may not replace.
  saldos("insert into baixa (cdempresa, cdbaixa, cdautpagto, vlbaixa, dtbaixa) values (1, 1, " + std::to_string(ap) +
         ", 40, current_date)");
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  // Terms 2 have no instalments, so for an unsettled entry they would leave no payable. The same
  // row, by its code, must still be there.
  f.qry().field("cdcondpagto").setInt64(2);
  EXPECT_EQ(f.qryautpagto().recordCount(), 1);
  EXPECT_EQ(f.qryautpagto().field("cdautpagto").asInt64(), ap);
  f.qryautpagto().edit();
  f.qryautpagto().field("vlautpagto").setDouble(150);
  // A new value of 150 less the 40 already settled gives a balance of 110.
  EXPECT_EQ(f.qryautpagto().field("vlsaldo").asCurrency(), orvane::core::Currency::parse("110"));
  f.qryautpagto().cancel();
  // The status is written by the marked block because it touches a title that has a settlement.
  // With it the row cannot even enter edit, whatever field is meant.
  saldos("update autpagto set cdstautpagto=2 where cdautpagto=" + std::to_string(ap));
  executar(f, "actcancelar");
  person.answer(orvane::core::ButtonNo);
  ASSERT_TRUE(f.Abrir(cd));
  executar(f, "acteditar");
  EXPECT_EQ(recusa([&] { f.qryautpagto().edit(); }), "Contas a pagar quitado não pode ser alterado.");
}

// The payables of an entry edited and saved keep the company's numbering
// style: "123/A", "123/B" stay letters, and the instalment counts "1/2".
TEST_F(FormularioEntrada, AnEditedEntryNumbersItsPayablesInTheCompanysStyle) {
  exec("update empresa set tpsequencianuautpagto=1 where cdempresa=1");
  // The company was loaded with the session, so the new numbering style takes effect only after it
  // is read again.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 4, '30/60', 1)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 41, 4, 30)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 42, 4, 60)");
  auto numeros = [&] {
    // Joins number and instalment of each payable in the order they fall due, so a single text
    // shows letters, counts and order together.
    return getStr("select list(p, ' ') from (select nuautpagto || ':' || dsparcela as p from autpagto order by "
                  "dtvencimento)");
  };
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 2, 50);
  prazo(f, 4);
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(numeros(), "123/A:1/2 123/B:2/2");
  ASSERT_TRUE(f.Abrir(getInt("select cdentrada from entrada where nuentrada='123'")));
  executar(f, "acteditar");
  ASSERT_EQ(f.qry().state(), State::Edit) << ultima();
  // Only a note is changed. The save still passes over the payables, and their numbers must come
  // out as they went in, with the letters and not another numbering.
  f.qry().field("dsobservacao").setString("CONFERIDA");
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(numeros(), "123/A:1/2 123/B:2/2");
}

TEST_F(FormularioEntrada, WithoutPayablesTheApprovalActionsHide) {
  Tfrmentrada f;
  f.show();
  // The entry goes into the table without any payable, so the three approval actions have nothing
  // to act on and must all be hidden.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 30, '30', 1, 500, '01', '1')");
  ASSERT_TRUE(f.Abrir(30));
  for (const char* a : {"actaprovacao", "actaprovacaofinanceiro", "actaprovacaoautpagto"})
    EXPECT_FALSE(f.tela().isVisible(a)) << a;
}

// ------------------------------------------------------------------ views

TEST_F(FormularioEntrada, TheIcmsViewHidesItsNineColumnsAndStaysSoAtTheNextOpening) {
  // The nine columns are named here in full, so a column added to the view or lost from it has to
  // be changed in this list as well.
  const std::vector<std::string> icms = {"nusticms", "vlicms", "vlbaseicms", "alicms", "bobaseicmsajuste",
                                         "borecuperaicms", "alicmsred", "boicmsajuste", "cdmodbcicms"};
  auto visivel = [](Tfrmentrada& f, const std::string& c) {
    for (const auto& k : f.tbv().columns())
      if (k.key() == c) return k.visible;
    return false;
  };
  {
    Tfrmentrada f;
    f.show();
    QAction* a = f.findChild<QAction*>("actexibiricms");
    ASSERT_NE(a, nullptr);
    // The view starts off. The first trigger is needed to see all nine columns appear; hiding
    // columns that were never shown would prove nothing.
    a->trigger();  // on
    for (const std::string& c : icms) EXPECT_TRUE(visivel(f, c)) << c;
    a->trigger();  // off
    for (const std::string& c : icms) EXPECT_FALSE(visivel(f, c)) << c;
  }
  Tfrmentrada g;
  g.show();
  // A second form reads what the first one left, so both the tick of the action and the columns
  // are checked: one without the other would leave the menu at odds with the grid.
  EXPECT_FALSE(g.findChild<QAction*>("actexibiricms")->isChecked());
  for (const std::string& c : icms) EXPECT_FALSE(visivel(g, c)) << c;
  // The XML tab tells a stored document.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 40, '40', 1, 500, '55', '1')");
  exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 40, '<nfeProc/>')");
  ASSERT_TRUE(g.Abrir(40));
  EXPECT_EQ(g.tela().text("tbsXML"), "XML (*)");
  g.resize(1366, 768);
  g.findChild<QTabWidget*>()->setCurrentWidget(g.findChild<QWidget*>("tbsXML"));
  foto(g, "entrada_xml");
  // "Exibir XML" shows the stored document; an entry without one does not offer it.
  QAction* exibir = g.findChild<QAction*>("actExibirXML");
  ASSERT_NE(exibir, nullptr);
  EXPECT_TRUE(exibir->isVisible());
  EXPECT_TRUE(g.findChild<QAction*>("actexportarxml")->isVisible());
  exibir->trigger();
  // The stored text must have been shown before its last entry is read, or the comparison below
  // would look into an empty list.
  ASSERT_FALSE(person.shownTexts().empty());
  EXPECT_EQ(person.shownTexts().back(), "<nfeProc/>");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 39, '39', 1, 500, '01', '1')");
  // A stored row without text is no document either.
  for (const char* vazio : {"''", "'   '"}) {
    SCOPED_TRACE(vazio);
    exec("delete from entradaxml where cdentrada=39");
    exec(std::string("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 39, ") + vazio + ")");
    // The entry with a document is opened between the two, so the tab caption and the actions have
    // something to take back when entry 39, whose text is blank, is shown.
    ASSERT_TRUE(g.Abrir(40));
    ASSERT_TRUE(g.Abrir(39));
    EXPECT_EQ(g.tela().text("tbsXML"), "&XML");
    EXPECT_FALSE(exibir->isVisible());
    EXPECT_FALSE(g.findChild<QAction*>("actexportarxml")->isVisible());
  }
  for (const char* c : {"edtnuchavenfe", "tbsXML"}) EXPECT_FALSE(g.tela().isVisible(c)) << "model 01 carries no key";
  // The user's saved widths of the item columns apply when the form opens.
  if (getInt("select count(*) from form where nmcomponente='FRMENTRADA'") == 0)
    exec("insert into form (cdform, nmform, nmcomponente) values (923, 'FRMENTRADA', 'FRMENTRADA')");
  std::vector<orvane::platform::widgets::Column> colunas = g.tbv().columns();
  for (auto& c : colunas)
    if (c.field == "nmproduto") c.width = 333;
  // The layout is saved under the user, the form and the grid, as the grid's own saving does, with
  // a single width changed to a value that no column is likely to have by default.
  orvane::ui::TControllerCxGrid().save({sessao->usuario.cdusuario, "frmentrada", "tbv"},
                                       orvane::platform::widgets::layoutOf(colunas));
  Tfrmentrada h;
  h.show();
  int largura = 0;
  for (const auto& c : h.tbv().columns())
    if (c.field == "nmproduto") largura = c.width;
  EXPECT_EQ(largura, 333);
  // The saved layouts are removed, so a form opened later in the same database does not start from
  // them.
  exec("delete from usuariogrid");
}

namespace {

// Shows each dialog without a modal loop and runs the next scripted step on it.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  // One function per dialog, in the order the dialogs come up. What a step returns is the result
  // the form receives from the dialog.
  std::vector<std::function<int(QDialog&)>> passos;
  // Counts the dialogs shown and also picks the next step. Setting it to 0 makes a new list of
  // steps start from its beginning.
  int mostrados = 0;
  int executar(QDialog& d) override {
    // The dialog is shown before its step, because widgets answer differently while hidden. A
    // dialog beyond the prepared steps is rejected, so an unexpected one cannot hold the test; the
    // count then gives it away.
    d.show();
    const std::size_t i = static_cast<std::size_t>(mostrados++);
    return i < passos.size() ? passos[i](d) : QDialog::Rejected;
  }
};

// "Baixar Contas a Pagar" settles the payable in focus in the settlement
// form; it is offered for an open payable while the entry is not typed.
TEST_F(FormularioEntrada, BaixarContasAPagarSettlesThePayableInFocus) {
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 100);
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  // The entry is opened again after the save, so the settlement works on the stored payable and
  // its code.
  ASSERT_TRUE(f.Abrir(getInt("select cdentrada from entrada")));
  QAction* baixar = f.findChild<QAction*>("actbaixarautpagto");
  ASSERT_NE(baixar, nullptr);
  EXPECT_EQ(baixar->text(), "Baixar Contas a Pagar");
  ASSERT_TRUE(baixar->isEnabled());
  // "Redefinir" is on the payables' toolbar as well as in the options.
  auto* barra = f.findChild<QToolBar*>("tlbautpagto");
  ASSERT_NE(barra, nullptr);
  QAction* redefinir = f.findChild<QAction*>("actredefinir");
  ASSERT_NE(redefinir, nullptr);
  EXPECT_TRUE(barra->actions().contains(redefinir));
  Roteiro roteiro;
  roteiro.passos = {[&](QDialog& d) {
    auto& b = dynamic_cast<orvane::finance::view::Tfrmbaixa&>(d);
    // The form must come in the mode for a single title. The step rejects it, and the empty table
    // afterwards shows that opening it writes nothing by itself.
    EXPECT_EQ(b.controlador().modo(), orvane::finance::TControllerBaixa::Modo::Titulo);
    return static_cast<int>(QDialog::Rejected);
  }};
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  baixar->trigger();
  EXPECT_EQ(roteiro.mostrados, 1) << ultima();
  EXPECT_EQ(getInt("select count(*) from baixa"), 0) << "cancelled: nothing settled";
  executar(f, "acteditar");
  // Triggering during the edit must not show a dialog, so the count stays at 1. The cancel that
  // follows needs a Yes, and the answers left over are dropped so they cannot answer a later
  // question.
  baixar->trigger();
  EXPECT_EQ(roteiro.mostrados, 1) << "not while the entry is typed";
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcancelar");
  person.forgetAnswers();

  // With an open advance of the supplier it is offered first: yes, the advance
  // chosen, and the payable is settled from it, the settlement form of the
  // title never opened.
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 3, 500, 1, 30, 0, 30, current_date - 5)");
  // The dialog that chooses the advance belongs to the bank forms, which put themselves in global
  // entries; the small object below empties those when the test ends.
  orvane::finance::view::registerBankForms();
  struct Entradas {
    ~Entradas() { orvane::finance::entradasBaixa() = {}; }
  } entradas;
  std::vector<std::string> vistos;
  // The counter goes back to 0 because the steps are picked by it; without that the two new steps
  // would be passed over.
  roteiro.mostrados = 0;
  roteiro.passos = {[&](QDialog& d) {
                      vistos.push_back(d.windowTitle().toStdString());
                      auto& e = dynamic_cast<orvane::finance::view::TfrmdlgEscolhePedido&>(d);
                      // The advance is the only row of its grid, so the first row is the one to
                      // take.
                      e.grade()->selectRow(0);
                      return static_cast<int>(QDialog::Accepted);
                    },
                    [&](QDialog& d) {
                      auto& b = dynamic_cast<orvane::finance::view::Tfrmbaixa&>(d);
                      vistos.push_back(b.lblcaption()->text().toStdString());
                      // The button is clicked and the dialog's own result returned, so a
                      // settlement refused by the form would come back as not accepted.
                      b.btnok()->click();
                      return b.result();
                    }};
  person.clear();
  person.answer(orvane::core::ButtonYes);
  baixar->trigger();
  ASSERT_FALSE(person.messages().empty());
  // The question is the first message and names both the supplier and the payable's number, which
  // is taken from the row in focus.
  EXPECT_EQ(person.messages().front().text,
            "Fornecedor FORNECEDOR LOCAL possui adiantamento.\rDeseja baixar contas a pagar " +
                f.qryautpagto().field("nuautpagto").asString() + " com adiantamento?");
  ASSERT_EQ(vistos.size(), 2u) << ultima();
  EXPECT_EQ(vistos[1].rfind("Baixar Contas a Pagar com Adiantamento de ", 0), 0u) << vistos[1];
  // The advance has a balance of 30 against a payable of 100, so 30 is what gets settled, and the
  // settlement names advance 3.
  EXPECT_EQ(getStr("select cdadntfornecedor || ' ' || vlbaixa from baixa"), "3 30.0000") << ultima();
}

// The item's "Rateio" spreads the stored item's accounting value less what is
// withheld; not while the entry is typed.
TEST_F(FormularioEntrada, RateioOfTheItemSpreadsItsAccountingValue) {
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 2, 50);
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  ASSERT_TRUE(f.Abrir(getInt("select cdentrada from entrada")));
  QAction* rateio = f.findChild<QAction*>("actrateioitem");
  ASSERT_NE(rateio, nullptr);
  Roteiro roteiro;
  // The request is copied out inside the step, since the dialog and its controller do not outlast
  // the call.
  orvane::accounting::TrateioParametro pedido;
  roteiro.passos = {[&](QDialog& d) {
    pedido = dynamic_cast<orvane::accounting::view::Tfrmrateio&>(d).controlador().parametro();
    return static_cast<int>(QDialog::Rejected);
  }};
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  rateio->trigger();
  ASSERT_EQ(roteiro.mostrados, 1) << ultima();
  // The request names the table and the code of the stored item. Its value is 2 × 50, as this
  // entry withholds nothing.
  EXPECT_EQ(pedido.tabela, "itentrada");
  EXPECT_EQ(pedido.codigo, f.qryitentrada().field("cditentrada").asInt64());
  EXPECT_EQ(pedido.cdnatureza, 2);
  EXPECT_EQ(pedido.valor, orvane::core::Currency::parse("100"));
  executar(f, "acteditar");
  EXPECT_FALSE(rateio->isEnabled()) << "not offered while the entry is typed";
  // The trigger is tried on the disabled action too, and the count of dialogs must not move.
  rateio->trigger();
  EXPECT_EQ(roteiro.mostrados, 1) << "not while the entry is typed";
}

// "Exibir Campos (F8)", on the item toolbar and the item grid's pop-up menu:
// the chooser lists every item column with the visible ones ticked; OK shows
// exactly the ticked ones, Cancel changes nothing. "Altura automática" follows
// its button.
TEST_F(FormularioEntrada, ExibirCamposShowsExactlyTheTickedItemColumnsAndAlturaFollowsItsButton) {
  Tfrmentrada f;
  f.show();
  // A field that no column has is reported as a failure and not just read as hidden, so a misspelt
  // name cannot pass the checks that expect false.
  auto visivel = [&f](const std::string& campo) {
    for (const auto& c : f.tbv().columns())
      if (c.field == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  // Ticks or clears the entry by its caption, which is what the chooser lists. A caption that is
  // not found fails here, before the columns are compared.
  auto marcar = [](QListWidget* l, const QString& titulo, bool on) {
    bool achou = false;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == titulo) {
        l->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        achou = true;
      }
    EXPECT_TRUE(achou) << titulo.toStdString();
  };
  QAction* campos = f.findChild<QAction*>("actExibirCampos");
  ASSERT_NE(campos, nullptr);
  EXPECT_EQ(campos->shortcut(), QKeySequence(Qt::Key_F8));
  EXPECT_TRUE(f.tbv().view()->actions().contains(campos)) << "on the item grid's pop-up menu";
  // The ICMS column must begin hidden, as the first step ticks it; otherwise seeing it afterwards
  // would say nothing.
  ASSERT_FALSE(visivel("vlicms")) << "the ICMS view starts off";
  std::vector<QString> titulos;
  Roteiro roteiro;
  roteiro.passos = {[&](QDialog& d) {
                      auto& c = dynamic_cast<orvane::ui::view::Tfrmexibircampos&>(d);
                      // The captions are copied while the dialog is up, then compared after it
                      // closed: in ascending order and as many as the grid has columns.
                      for (int i = 0; i < c.lista()->count(); ++i) titulos.push_back(c.lista()->item(i)->text());
                      // With ORVANE_SCREENSHOT_DIR set, the form and its chooser as pictures there.
                      if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
                        f.resize(1366, 768);
                        f.grab().save(QString::fromUtf8(dir) + "/entrada-itens.png");
                        c.show();
                        c.grab().save(QString::fromUtf8(dir) + "/entrada-exibir-campos.png");
                      }
                      marcar(c.lista(), "ICMS", true);
                      marcar(c.lista(), "Quantidade", false);
                      c.btnok()->click();
                      return static_cast<int>(QDialog::Accepted);
                    },
                    [&](QDialog& d) {
                      auto& c = dynamic_cast<orvane::ui::view::Tfrmexibircampos&>(d);
                      // The second step clears the same tick and then cancels. The column still
                      // visible afterwards shows that the ticks are applied on OK alone.
                      marcar(c.lista(), "ICMS", false);
                      c.btncancel()->click();
                      return static_cast<int>(QDialog::Rejected);
                    }};
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  campos->trigger();
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_TRUE(std::is_sorted(titulos.begin(), titulos.end())) << "captions in ascending order";
  EXPECT_EQ(titulos.size(), f.tbv().columns().size());
  EXPECT_TRUE(visivel("vlicms"));
  EXPECT_FALSE(visivel("qtitem"));
  // A column that was not touched in the chooser keeps its state, besides the one ticked and the
  // one cleared.
  EXPECT_TRUE(visivel("cddigitado"));
  campos->trigger();
  EXPECT_EQ(roteiro.mostrados, 2);
  EXPECT_TRUE(visivel("vlicms")) << "Cancel changes nothing";

  QAction* altura = f.findChild<QAction*>("actalturaautomatica");
  ASSERT_NE(altura, nullptr);
  // Each trigger turns the setting over, so the second one must bring the fixed height back.
  altura->trigger();
  EXPECT_TRUE(f.tbv().autoRowHeight());
  altura->trigger();
  EXPECT_FALSE(f.tbv().autoRowHeight());
}

// ------------------------------------------------------------------ copy

TEST_F(FormularioEntrada, ACopyKeepsItsPayablesDaysAfterTheNewIssueAndRefusesTheSupplierNumberAgain) {
  // Entry 50 of supplier 500, issued on 01/12/2026, one payable due 30 days later.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop, vltotal, vlliquido, vlproduto) values (1, 50, '700', '1', 1, 500, '01', "
       "'2026-12-01', '2026-12-01', 1102, 100, 100, 100)");
  // Its item received purchase order 60, whose item counts it already.
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao) values (1, 60, 500, current_date)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario, "
       "qtatendida) values (1, 601, 60, 7, '7', 4, 100, 1)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms, cdordcompra, cditordcompra) values (1, 500, 50, 7, '7', 1102, 1, 100, 100, '00', 60, 601)");
  // The payable falls due on 31 December for an issue on 1 December, so there are 30 days between
  // them. The copy must keep that distance and not the date.
  exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
       "dtprorrogacao, vlautpagto, vlsaldo, cdstautpagto) values (1, 500, 50, 500, '700', '2026-12-01', '2026-12-31', "
       "'2026-12-31', 100, 100, 1)");
  // The stock before the copy is kept, because the rows above were written directly and only the
  // change made by the copy is of interest.
  const std::int64_t estoque = getInt("select coalesce(cast(qtestoque as integer), 0) from produto where cdproduto=7");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(50));
  EXPECT_TRUE(f.tela().isEnabled("actcopiar"));
  Roteiro roteiro;
  roteiro.passos.push_back([](QDialog& d) {
    // The first attempt repeats the origin's number with the same supplier and series, and is
    // refused. Only the number is typed; the rest is as the dialog proposes it.
    d.findChild<QLineEdit*>("edtnuentrada")->setText("700");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  });
  roteiro.passos.push_back([](QDialog& d) {
    auto* emissao = d.findChild<QDateEdit*>("edtdtemissao");
    // Setting the date by code does not send editingFinished, so it is sent by hand for the due
    // date to be worked out. 10 December plus the 30 days is 9 January.
    emissao->setDate(QDate(2026, 12, 10));
    emit emissao->editingFinished();
    EXPECT_EQ(d.findChild<QDateEdit*>("edtdtvencimento")->date(), QDate(2027, 1, 9));
    d.findChild<QLineEdit*>("edtnuentrada")->setText("701");
    orvane::uitest::fotografar(d, "copiar-entrada", false);
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  });
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcopiar");
  EXPECT_EQ(ultima(), "Número de nota fiscal e série repetida.") << "the same supplier's number and series";
  // The refused copy left no row behind. The second attempt starts the action from the beginning,
  // with a new answer and the second step.
  EXPECT_EQ(getInt("select count(*) from entrada"), 1);
  person.answer(orvane::core::ButtonYes);
  executar(f, "actcopiar");
  const std::int64_t copia = getInt("select cdentrada from entrada where nuentrada='701'");
  ASSERT_NE(copia, 0) << ultima();
  EXPECT_EQ(f.qry().field("cdentrada").asInt64(), copia) << "the copy is opened";
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c", {{"c", copia}}), 1);
  // The stored date is the one the dialog showed, so what was proposed is also what was written.
  EXPECT_EQ(getStr("select dtvencimento from autpagto where cdentrada=:c", {{"c", copia}}), "09/01/2027");
  // The copy is a receipt of its own: its item moves stock, and the order the
  // origin received is neither named by it nor received again.
  EXPECT_EQ(getInt("select coalesce(cast(qtestoque as integer), 0) from produto where cdproduto=7"), estoque + 1);
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c and cditordcompra is null and cdordcompra is null",
                   {{"c", copia}}),
            1);
  // The order's item was already counted as received once by the origin, and must still say 1.
  EXPECT_EQ(getInt("select cast(qtatendida as integer) from itordcompra where cditordcompra=601"), 1);
  // Another supplier may use the number.
  exec("update entrada set cdfornecedor=501 where cdentrada=50");
  // The controller is used directly here. The origin now belongs to supplier 501, while number 701
  // is stored only for the copy of supplier 500, so the number is free for this one.
  orvane::receipts::TControllerCopiarEntrada outro(50);
  outro.nuentrada = "701";
  EXPECT_EQ(recusa([&] { outro.Consistir(); }), "");
  // A number typed with leading zeros on the form is the same number.
  exec("update entrada set nuentrada='0702' where cdentrada=50");
  for (const char* n : {"0702", "702"}) {
    // The stored number has a zero in front. Typed with it or without it, the number is found to
    // be the same.
    outro.nuentrada = n;
    EXPECT_EQ(recusa([&] { outro.Consistir(); }), "Número de nota fiscal e série repetida.") << n;
  }
  // The electronic documents are not copied.
  exec("update entrada set nudocfiscalicms='55' where cdentrada=50");
  // The action's state is worked out when an entry is shown, so the entry is opened again after
  // its model became 55.
  ASSERT_TRUE(f.Abrir(50));
  EXPECT_FALSE(f.tela().isEnabled("actcopiar"));
}

TEST_F(FormularioEntrada, ACopyOfSeveralPayablesTakesItsTermsAndATypeWithoutPayablesCopiesNone) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop, cdcondpagto, vltotal, vlliquido, vlproduto) values (1, 60, '800', '1', 1, 500, '01', "
       "'2026-11-01', '2026-11-01', 1102, 1, 90, 90, 90)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms) values (1, 600, 60, 7, '7', 1102, 1, 90, 90, '00')");
  // Three payables of 30 falling due on 5 November, 5 December and 5 January. With more than one
  // there is no single distance in days to keep, so the terms take over.
  for (int i = 1; i <= 3; ++i)
    exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
         "dtprorrogacao, vlautpagto, vlsaldo, cdstautpagto) values (1, :c, 60, 500, '800', '2026-11-01', "
         "dateadd(:m month to date '2026-11-05'), dateadd(:m month to date '2026-11-05'), 30, 30, 1)",
         {{"c", 600 + i}, {"m", i - 1}});
  orvane::receipts::TControllerCopiarEntrada varias(60);
  // With several payables the dialog offers the terms and locks the due date, which would stand
  // for only one of them.
  EXPECT_EQ(varias.cdcondpagto, 1) << "the origin's terms are proposed";
  EXPECT_TRUE(varias.condpagtoVisivel);
  EXPECT_FALSE(varias.vencimentoHabilitado);
  varias.nuentrada = "801";
  varias.dtemissao = orvane::core::Date::fromCivil(2026, 12, 1);
  const std::int32_t copia = varias.Gravar();
  // The origin had three payables; the copy has one, since terms 1 have a single instalment of 30
  // days. From 1 December that is 31 December.
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada=:c", {{"c", copia}}), 1) << "built from the terms";
  EXPECT_EQ(getStr("select dtvencimento from autpagto where cdentrada=:c", {{"c", copia}}), "31/12/2026");

  // A type without payables asks for no due date and copies none of the origin's.
  exec("update entrada set cdtpentrada=2 where cdentrada=60");
  // A new controller is made after the type changed, because what is visible is settled when the
  // origin is loaded.
  orvane::receipts::TControllerCopiarEntrada semPagar(60);
  EXPECT_FALSE(semPagar.vencimentoVisivel);
  EXPECT_FALSE(semPagar.condpagtoVisivel);
  semPagar.nuentrada = "802";
  const std::int32_t outra = semPagar.Gravar();
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada=:c", {{"c", outra}}), 0);
  // The items are copied even though the payables are not, so the type only affects the part it
  // concerns.
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c", {{"c", outra}}), 1);
}

TEST_F(FormularioEntrada, MedicineLotsShortOfTheItemStopTheSaveAndALotOnAnInvoiceKeepsTheEntry) {
  // The product type asks for medicine control, which makes the lots of an item have to add up to
  // its quantity. It is changed before the form is built.
  exec("update tpproduto set bomedicamento='S' where cdtpproduto=1");
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 10, 1);
  db::Query& l = f.qryitloteentrada();
  l.append();
  l.field("nulote").setString("M1");
  // The item has 10 units and its only lot 9, one short. The message gives both figures, and
  // nothing of the entry is stored.
  l.field("qtitem").setDouble(9);
  l.field("dtfabricacao").setDate(orvane::app::TXDataHora::DtBanco());
  l.field("dtvalidade").setDate(orvane::app::TXDataHora::DtBanco());
  l.post();
  prazo(f);
  EXPECT_EQ(salvar(f), "O produto 7 - CHAPA\rest\u00e1 com a quantidade (10) divergente do lote (9).");
  EXPECT_EQ(getInt("select count(*) from entrada"), 0);
  executar(f, "actcancelar");
  person.answer(orvane::core::ButtonYes);

  // A stored entry whose lot an invoice took.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor) values (1, 60, '60', 1, 500)");
  ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) "
                                             "values (1, 61, 7, 'L9', 1)");
  // Here the lot is named on the item itself and not in the item's lot table, so the use of the
  // lot has to be found by that road as well.
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, cditlote, "
       "nulote) values (1, 60, 60, 7, '7', 1102, 1, 61, 'L9')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 62, 862, current_date)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, 63, 62, 7, 1)");
  exec("insert into itlotesaida (cdempresa, cditlotesaida, cditsaida, cditlote, nulote, qtitem) values (1, 64, 63, 61, "
       "'L9', 1)");
  ASSERT_TRUE(f.Abrir(60));
  executar(f, "actexcluir");
  // Only the part with the invoice number is looked for, as the rest of the message names product
  // and lot.
  EXPECT_NE(ultima().find("est\u00e1 na nota 862"), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=60"), 1);
}

// ------------------------------------------------------------------ markup

TEST_F(FormularioEntrada, MarkupPrecoPricesTheStoredItemAndWritesTheProduct) {
  exec("update tpentrada set bomarkup='S' where cdtpentrada=1");
  // The product starts at 90, so the previous price in the dialog and the new one after the save
  // cannot be confused.
  exec("update produto set vlvenda=90, prlucro=10 where cdproduto=7");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop) values (1, 80, '800', '1', 1, 500, '01', current_date, current_date, 1102)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, vlfrete, nusticms) values (1, 800, 80, 7, '7', 1102, 10, 80, 800, 15, '00')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(80));
  EXPECT_TRUE(f.tela().isVisible("actmarkup"));
  Roteiro roteiro;
  roteiro.passos.push_back([this](QDialog& d) {
    // The step knows which dialog this is, since the action opens only this one, and reads the
    // figures from its rules while it is open.
    auto& m = static_cast<orvane::receipts::view::Tfrmmarkupentrada&>(d);
    const orvane::receipts::TItEntradaMarkup& mk = m.regras().markup;
    // Freight of 15.00 over 10 units, the product's profit and sale price.
    EXPECT_EQ(mk.vlfreteitem, orvane::core::Currency::parse("1.5"));
    // The unit price of 80 plus 1.50 of freight per unit makes the cost 81.50.
    EXPECT_EQ(mk.vlcusto, orvane::core::Currency::parse("81.5"));
    EXPECT_EQ(mk.vlprecoanterior, orvane::core::Currency::parse("90"));
    // A sale price typed into its row gives the profit.
    const auto& linhas = orvane::receipts::TControllerMarkupEntrada::Linhas();
    // The row of the sale price is found by its field name, so the test does not depend on the
    // order of the rows.
    int preco = -1;
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].campo == "vlprecovenda") preco = static_cast<int>(i);
    // 163 is twice the cost of 81.50, so half of the sale price is profit: the percentage is 50
    // and is measured on the price, not on the cost.
    m.grade()->item(preco, 0)->setText("163,00");
    EXPECT_NEAR(mk.prlucro, 50.0, 1e-9);
    EXPECT_EQ(mk.vlprecovenda, orvane::core::Currency::parse("163"));
    // The price's composition reads its shares with a decimal comma.
    int fatias = 0;
    for (QChartView* v : d.findChildren<QChartView*>())
      for (QAbstractSeries* serie : v->chart()->series())
        if (auto* pizza = qobject_cast<QPieSeries*>(serie))
          for (QPieSlice* fatia : pizza->slices()) {
            ++fatias;
            EXPECT_TRUE(QRegularExpression(",\\d\\d%$").match(fatia->label()).hasMatch()) << fatia->label().toStdString();
          }
    EXPECT_GT(fatias, 0);
    orvane::uitest::fotografar(d, "markup-entrada", false);
    // Every value of the grid in sight: the column ends inside the grid.
    EXPECT_LE(m.grade()->columnWidth(0), m.grade()->viewport()->width());
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  });
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  executar(f, "actmarkup");
  EXPECT_EQ(roteiro.mostrados, 1) << ultima();
  // The new price reaches both places, the product itself and the markup stored for the item.
  EXPECT_EQ(getStr("select vlvenda from produto where cdproduto=7"), "163");
  EXPECT_EQ(getStr("select vlprecovenda from itentradamarkup where cditentrada=800"), "163");
}

// ------------------------------------------------------------------ linking an outgoing item

TEST_F(FormularioEntrada, AnItemLinksToAnOutgoingItemOnlyWithinWhatItHasLeftToReturn) {
  // 8 units went out and 4 are back, so 4 can still return.
  saidaDevolvida(8, 4);
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop) values (1, 90, '900', '1', 1, 500, '01', current_date, current_date, 1102)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms) values (1, 900, 90, 7, '7', 1102, 5, 10, 50, '00')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(90));
  EXPECT_TRUE(f.tela().isEnabled("actvincularsaida"));
  // The item has 5 units and only 4 are left, so the link is refused and the outgoing quantity
  // stays at 4.
  EXPECT_EQ(recusa([&] { f.regras().Vincular(901); }),
            "A quantidade do item da compra (5) é maior do a quantidade disponível de devolução da nota (4).");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "4");
  // With 3 back, 5 are left, exactly the size of the item. The link then brings the returned
  // quantity to the full 8.
  exec("update itsaida set qtentrada=3 where cditsaida=901");
  EXPECT_TRUE(f.regras().Vincular(901));
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "8");
  EXPECT_EQ(getInt("select cditsaida from itentrada where cditentrada=900"), 901);
  // Besides the outgoing item, its invoice number is written on the stored item, so the grid can
  // show it.
  EXPECT_EQ(getInt("select nusaida from itentrada where cditentrada=900"), 900);
  EXPECT_FALSE(f.tela().isEnabled("actvincularsaida"));
  EXPECT_TRUE(f.tela().isEnabled("actdesvincularsaida"));
  // Linked again, to the same item nothing changes; to another one the first
  // gets its units back.
  EXPECT_FALSE(f.regras().Vincular(901));
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "8");
  // The second outgoing item has 6 units and none back, which is room for the 5. Moving the link
  // takes them off 901, from 8 to 3, and puts them on 902.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, qtentrada) values (1, 902, "
       "900, 7, 5201, 6, 0)");
  EXPECT_TRUE(f.regras().Vincular(902));
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "3");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=902"), "5");
  EXPECT_TRUE(f.regras().Desvincular());
  // Undoing the link returns the 5 units of 902 and touches no other row: 901 stays at 3.
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=902"), "0");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "3");
}

// The item cells: the quantity returned blue when it covers the item, green
// for a part, plain for none; the values typed by hand and what they give
// purple (the ICMS and IPI values also by their bases), all bold; the ICMS
// value and base and the IPI base typed only where their flag is on; F12
// shows the item record's information.
TEST_F(FormularioEntrada, ItemCellsShowTheReturnedQuantityAndTheValuesTypedByHand) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop) values (1, 91, '910', '1', 1, 500, '01', current_date, current_date, 1102)");
  struct Item {
    int cd;
    double qtsaida;
    const char* flags;
  };
  // Each row differs in the quantity returned out of 4 units, all, half or none, and in which
  // values are marked as typed by hand.
  for (const Item& i : {Item{911, 4, "bobaseicmsajuste"}, Item{912, 2, "boicmsajuste, bobasepisajuste, boajustetotal"},
                        Item{913, 0, "bobaseipiajuste, bobasecofinsajuste"}}) {
    std::string sets;
    // Builds the flags in the order of the insert's columns, "S" for those named in the row's list
    // and "N" for the rest. The last one, for the IPI value, is "N" in all three rows, so the IPI
    // colours come from the base.
    for (const char* c : {"bobaseicmsajuste", "boicmsajuste", "bobasepisajuste", "boajustetotal", "bobaseipiajuste",
                          "bobasecofinsajuste", "boajusteipi"})
      sets += std::string(", '") + (std::string(i.flags).find(c) != std::string::npos ? "S" : "N") + "'";
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
         "vltotal, qtsaida, bobaseicmsajuste, boicmsajuste, bobasepisajuste, boajustetotal, bobaseipiajuste, "
         "bobasecofinsajuste, boajusteipi) values (1, :c, 91, 7, '7', 1102, 4, 10, 40, :s" + sets + ")",
         {{"c", i.cd}, {"s", i.qtsaida}});
  }
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(91));
  const auto& modelo = f.tbv().model();
  ASSERT_EQ(modelo.rowCount(), 3);
  // The values are in blue, green, red order, as the cell style keeps them: 0xFF0000 is blue here
  // and not red.
  constexpr unsigned azul = 0xFF0000u, verde = 0x008000u, roxo = 0x800080u;
  struct Celula {
    int linha;
    const char* campo;
    std::optional<unsigned> cor;
  };
  // Row 0 has the ICMS base by hand: situation, base and value are purple, PIS base and total are
  // not. Row 1 has the ICMS value without its base, the PIS base and the total, which colours
  // quantity and price too. Row 2 has the bases of IPI and COFINS.
  for (const Celula& c : {Celula{0, "qtsaida", azul}, Celula{1, "qtsaida", verde}, Celula{2, "qtsaida", {}},
                          Celula{0, "vlbaseicms", roxo}, Celula{0, "nusticms", roxo}, Celula{0, "vlicms", roxo},
                          Celula{0, "vlbasepis", {}}, Celula{0, "vltotal", {}},
                          Celula{1, "vlicms", roxo}, Celula{1, "vlbaseicms", {}}, Celula{1, "alpis", roxo},
                          Celula{1, "qtitem", roxo}, Celula{1, "vlunitario", roxo}, Celula{1, "vltotal", roxo},
                          Celula{2, "vlipi", roxo}, Celula{2, "alipi", roxo}, Celula{2, "nustcofins", roxo},
                          Celula{2, "vlicms", {}}, Celula{2, "nmproduto", {}}}) {
    SCOPED_TRACE(std::to_string(c.linha) + " " + c.campo);
    const int coluna = modelo.columnOf(c.campo);
    ASSERT_GE(coluna, 0);
    const auto estilo = modelo.cellStyle(c.linha, coluna);
    EXPECT_EQ(estilo.color, c.cor);
    // Bold goes with colour: a cell without a colour must not be bold either, so one check covers
    // both sides.
    EXPECT_EQ(estilo.bold, c.cor.has_value());
  }
  // F12 on an item shows its record's information.
  person.clear();
  // The texts shown are emptied before the key, so exactly one means that this key press showed
  // it.
  QTest::keyClick(f.tbv().view(), Qt::Key_F12);
  EXPECT_EQ(person.shownTexts().size(), 1u);
  // The ICMS value, its base and the IPI base take the focus, and so are
  // typed, only on a row whose flag says they are typed by hand.
  auto toma = [&f](const char* coluna) { return f.tbv().view()->cellFocusRule(f.tbv().model().columnOf(coluna)); };
  db::Query& it = f.qryitentrada();
  it.first();
  // In row order: the first item has the ICMS base by hand, the second the ICMS value and the
  // third the IPI base. The unit price takes the focus in all three.
  for (auto [vlicms, vlbaseicms, vlbaseipi] :
       {std::tuple{false, true, false}, std::tuple{true, false, false}, std::tuple{false, false, true}}) {
    SCOPED_TRACE(it.field("cditentrada").asInt64());
    EXPECT_EQ(toma("vlicms"), vlicms);
    EXPECT_EQ(toma("vlbaseicms"), vlbaseicms);
    EXPECT_EQ(toma("vlbaseipi"), vlbaseipi);
    EXPECT_TRUE(toma("vlunitario"));
    it.next();
  }
}

// ------------------------------------------------------------------ print

// The preview as a reader sees it: the pages written to a PDF.
class Leitor : public orvane::platform::report::Previewer {
 public:
  // The object owns the file: it keeps the path given, writes the pages there and removes it when
  // it goes out of use.
  explicit Leitor(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  // The removal reports its error in a code and does not throw, as a destructor must not, and a
  // file that was never written is no problem either.
  ~Leitor() override {
    std::error_code ec;
    std::filesystem::remove(arquivo_, ec);
  }
  // Stands in the place of the preview window, so nothing waits for a person. The count tells how
  // many times a print was asked for; the file holds the last one.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

TEST_F(FormularioEntrada, CompraPrintsTheEntryShownWithItsItems) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, cdcfop, vltotal) values (1, 95, '98765', '1', 1, 500, '01', current_date, current_date, "
       "1102, 50)");
  // A second entry of the same supplier is there only to be missing from the print.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 96, '55555', '1', 1, 500, '01')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, nusticms) values (1, 950, 95, 7, '7', 1102, 5, 10, 50, '00')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(95));
  // The process number in the name keeps two runs at the same time from writing to the same file.
  Leitor leitor(std::filesystem::temp_directory_path() / ("compra324-" + std::to_string(::getpid()) + ".pdf"));
  orvane::platform::report::setPreviewer(&leitor);
  // The previewer is global and points to a local object, so it is emptied when the test leaves
  // the block, even by a failed assertion.
  struct Volta {
    ~Volta() { orvane::platform::report::setPreviewer(nullptr); }
  } volta;
  executar(f, "actimprimir324");
  ASSERT_EQ(leitor.vezes, 1) << ultima();
  const std::string texto = leitor.texto();
  EXPECT_NE(texto.find("Nota Fiscal 98765"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CHAPA"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("55555"), std::string::npos) << "only the entry shown";
}

TEST_F(FormularioEntrada, ExportarXmlNamesTheFileAfterTheKeyOrTheNumberInsideTheChosenFolder) {
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("entrada-xml-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  // The folder and what is in it are removed at the end of the test, with errors passed over, so a
  // failed check does not leave files behind.
  struct Limpa {
    std::filesystem::path p;
    ~Limpa() {
      std::error_code ec;
      std::filesystem::remove_all(p, ec);
    }
  } limpa{pasta};
  // Reads the file in binary, so the content is compared byte for byte, with no change of line
  // ends.
  auto ler = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  struct Caso {
    const char* chave;
    const char* numero;
    const char* arquivo;
  };
  // From the key only the digits remain, without its points. Without a key the number names the
  // file, and the points, slashes and the space are dropped, so "../../x 7-A" becomes "x7-A".
  for (const Caso& c : {Caso{"3526.1211.2222", "10", "35261211 2222"}, Caso{"", "../../x 7-A", "x7-A"}}) {
    std::string esperado = c.arquivo;
    // The space in the expected name is only there to make the digits easier to read and is taken
    // out before the comparison.
    esperado.erase(std::remove(esperado.begin(), esperado.end(), ' '), esperado.end());
    const std::filesystem::path p = TControllerAquisicaoEntrada::ExportarXML(pasta, "<nfeProc/>", c.chave, c.numero);
    // The whole path is compared, so the file must lie directly in the folder chosen.
    EXPECT_EQ(p, pasta / (esperado + ".xml"));
    EXPECT_EQ(ler(p), "<nfeProc/>");
  }
  EXPECT_EQ(recusa([&] { TControllerAquisicaoEntrada::ExportarXML(pasta, "", "1", "1"); }),
            "Não há nota fiscal para ser exportada.");
  // From the form's XML tab, into the folder the person chooses.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 41, '4141', 1, 500, '01', '1')");
  exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 41, '<cteProc/>')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(41));
  // The folder is prepared as the person's answer before the action asks for it. The entry has no
  // key, so its number names the file.
  person.answerPath(pasta);
  executar(f, "actexportarxml");
  EXPECT_EQ(ultima(), "Exportação concluída!");
  EXPECT_EQ(ler(pasta / "4141.xml"), "<cteProc/>");
}

// The search's XML export of the chosen receipts: only authorised NF-e and CT-e that
// keep their XML, each under its key (or its number without one).
TEST_F(FormularioEntrada, TheSearchExportWritesTheAuthorisedNFeAndCTeOnly) {
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("entrada-xmls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  struct Limpa {
    std::filesystem::path p;
    ~Limpa() {
      std::error_code ec;
      std::filesystem::remove_all(p, ec);
    }
  } limpa{pasta};
  const std::string chave = "35240512345678000195550010000000421000000421";
  struct Caso {
    int cd;
    const char* modelo;
    const char* situacao;
    std::string chave;
    bool xml;
    const char* arquivo;  // empty: not exported
  } casos[] = {
      {42, "55", "00", chave, true, "35240512345678000195550010000000421000000421.xml"},
      {43, "57", "00", "", true, "43.xml"},
      {44, "55", "02", "", true, ""},
      {45, "01", "00", "", true, ""},
      {46, "55", "00", "", false, ""},
  };
  std::vector<std::int64_t> codigos;
  for (const Caso& c : casos) {
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie, "
         "nustdocumento, nuchavenfe) values (1, :c, :c, 1, 500, :m, '1', :s, :k)",
         {{"c", c.cd}, {"m", c.modelo}, {"s", c.situacao}, {"k", c.chave.empty() ? orvane::core::Value() : orvane::core::Value(c.chave)}});
    if (c.xml)
      exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, :c, :x)",
           {{"c", c.cd}, {"x", "<doc" + std::to_string(c.cd) + "/>"}});
    codigos.push_back(c.cd);
  }
  EXPECT_TRUE(TControllerAquisicaoEntrada::ExportarEntradaXML(pasta, codigos));
  std::size_t esperados = 0;
  for (const Caso& c : casos) {
    // An empty file name marks a receipt that must not be exported; it is not read here, and the
    // count of files below covers it.
    if (!*c.arquivo) continue;
    ++esperados;
    std::ifstream in(pasta / c.arquivo, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "<doc" + std::to_string(c.cd) + "/>")
        << c.cd;
  }
  // Counting the folder shows that nothing else was written, which reading the expected files
  // alone would not.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(pasta),
                                                   std::filesystem::directory_iterator())),
            esperados);
  // When none of the chosen receipts can be exported the answer is false, so the caller can tell
  // an empty export from one that wrote something.
  EXPECT_FALSE(TControllerAquisicaoEntrada::ExportarEntradaXML(pasta, {44, 45, 46}));
}

// ------------------------------------------------------------------ accounts and cost centres

// The header's, an item's and a payable's account must be an expense account
// of the chart and their cost centre one of the company's; the header's pass
// to the payables and items that have none of their own.
// An apportioned entry shows no account or cost centre on its items and no
// item apportionment; the header's fields and the payables' columns go too
// unless the company keeps them; an entry not apportioned shows them all.
TEST_F(FormularioEntrada, AnApportionedEntryHidesItsAccountsAndCostCentres) {
  // The type and the company both have accounts and cost centres turned on, so what is hidden
  // below is hidden by the apportionment and not for lack of use.
  exec("update tpentrada set boplconta='S', bocntcusto='S' where cdtpentrada=2");
  exec("update empresa set boplconta='S', bocntcusto='S' where cdempresa=1");
  // Two entries alike but for the apportionment flag, so any difference between them comes from
  // it.
  for (auto [cd, rateio] : {std::pair{71, "S"}, std::pair{72, "N"}})
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, dtemissao, dtsaida, cdtpfrete, borateio) values (1, :c, :c, '1', 2, 'F', 500, '01', "
         "current_date, current_date, '9', :r)",
         {{"c", cd}, {"r", std::string(rateio)}});
  Tfrmentrada f;
  f.show();
  auto* pagar = f.findChild<orvane::platform::widgets::DataGrid*>("grdautpagto");
  ASSERT_NE(pagar, nullptr);
  auto coluna = [](const orvane::platform::widgets::DataGrid& g, const std::string& c) {
    for (const auto& k : g.columns())
      if (k.key() == c) return k.visible;
    return false;
  };
  struct Caso {
    int cdentrada;
    const char* remover;
    bool itens, cabecalho;
  };
  // Apportioned and without the company's option, all is hidden. With the option the header and
  // the payables stay and the items are still hidden. The entry not apportioned shows everything.
  for (const Caso& c : {Caso{71, "N", false, false}, Caso{71, "S", false, true}, Caso{72, "N", true, true}}) {
    SCOPED_TRACE(std::to_string(c.cdentrada) + " " + c.remover);
    exec("update empresa set boentradarateionremover=:r where cdempresa=1", {{"r", std::string(c.remover)}});
    // The payables' columns as the person left them: shown.
    for (const char* k : {"nuplconta", "nucntcusto"}) pagar->setColumnVisible(k, true);
    ASSERT_TRUE(f.Abrir(c.cdentrada));
    // The names are checked along with the numbers, as a name left alone beside a hidden number
    // would make no sense.
    for (const char* k : {"nuplconta", "nmplconta", "nucntcusto", "nmcntcusto"})
      EXPECT_EQ(coluna(f.tbv(), k), c.itens) << k;
    EXPECT_EQ(f.tela().isVisible("actrateioitem"), c.itens);
    for (const char* n : {"edtnuplconta", "lblnuplconta", "edtnucntcusto", "lblnucntcusto"})
      EXPECT_EQ(f.tela().isVisible(n), c.cabecalho) << n;
    for (const char* k : {"nuplconta", "nucntcusto"}) EXPECT_EQ(coluna(*pagar, k), c.cabecalho) << k;
  }
}

// The same checks are run on three datasets, header, item and payable, and then the header's
// account is sent down to the rows that lack one.
TEST_F(FormularioEntrada, AccountsAndCostCentresAreCheckedOnEveryRowAndTheHeadersGoToTheRows) {
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 21, '2.01', 'COMPRAS', 2, 'S');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 22, '2.02', 'FRETES', 2, 'S');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 11, '1.01', 'VENDAS', 1, 'S');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 3, '01', 'OBRAS', 'S');
  )");
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 10);
  item(f, 2, 10);
  prazo(f);
  ASSERT_EQ(f.qryautpagto().recordCount(), 1);
  db::Query& it = f.qryitentrada();
  it.first();
  // The first item gets an account of its own before the header has any. It is the one that must
  // not be overwritten at the end.
  it.edit();
  it.field("nuplconta").setString("2.02");
  it.post();
  EXPECT_EQ(it.field("cdplconta").asInt64(), 22);

  // The dataset is held by reference, so the loop works on the form's own rows and not on copies.
  struct Linha {
    const char* nome;
    db::Query& ds;
  };
  for (const Linha& l : {Linha{"header", f.qry()}, Linha{"item", it}, Linha{"payable", f.qryautpagto()}}) {
    // The header is already being typed, while the item and the payable have to be put in edit
    // first.
    if (!l.ds.editing()) l.ds.edit();
    EXPECT_EQ(recusa([&] { l.ds.field("nuplconta").setString("9.99"); }), "Código 9.99 inexistente na tabela Plano Contas")
        << l.nome;
    EXPECT_EQ(recusa([&] { l.ds.field("nuplconta").setString("1.01"); }).rfind("O plano de contas de receita 1.01 - VENDAS", 0),
              0u)
        << l.nome << ": a revenue account";
    const std::size_t antes = person.messages().size();
    // A wrong cost centre is told in a message and ends in an Abort, unlike the account, whose
    // text is in the exception itself. That is why this one is checked in the messages.
    EXPECT_THROW(l.ds.field("nucntcusto").setString("77"), orvane::core::Abort) << l.nome;
    EXPECT_GT(person.messages().size(), antes) << l.nome;
    EXPECT_NE(ultima().find("77"), std::string::npos) << l.nome << ": " << ultima();
    // The code behind the number must stay empty after the refusal; the valid "01" then fills it
    // with 3.
    EXPECT_TRUE(l.ds.field("cdcntcusto").isNull()) << l.nome;
    l.ds.field("nucntcusto").setString("01");
    EXPECT_EQ(l.ds.field("cdcntcusto").asInt64(), 3) << l.nome;
    // Item and payable go back to what they were, so what they hold later can only have come from
    // the header. The header stays open to be typed next.
    if (&l.ds != &f.qry()) l.ds.cancel();
  }
  f.qry().field("nuplconta").setString("2.01");
  EXPECT_EQ(f.qry().field("cdplconta").asInt64(), 21);
  EXPECT_EQ(f.qry().field("nmplconta").asString(), "COMPRAS");
  f.qryautpagto().first();
  // The account's code and name go down together, not just the number typed.
  EXPECT_EQ(f.qryautpagto().field("cdplconta").asInt64(), 21);
  EXPECT_EQ(f.qryautpagto().field("nmplconta").asString(), "COMPRAS");
  it.first();
  EXPECT_EQ(it.field("cdplconta").asInt64(), 22) << "the item's own account stays";
  // The second item had no account and takes the header's 2.01, while the first kept its 2.02.
  it.next();
  EXPECT_EQ(it.field("nuplconta").asString(), "2.01");
  EXPECT_EQ(it.field("cdplconta").asInt64(), 21);
}

// ------------------------------------------------------------------ "Consulta"

// "Nota Fiscal" lists the outgoing-invoice items that came from the entry's
// items, and the list follows the entry shown.
TEST_F(FormularioEntrada, ConsultaListsTheInvoicesOfTheEntrysItemsAndFollowsTheEntryShown) {
  // Two entries with an item each. The invoice has three items: two came from the first entry's
  // item, of 2 and 1 units, and the third names no receipt item at all.
  script(R"(
    INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie)
      VALUES (1, 41, '4141', 1, 500, '01', '1');
    INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie)
      VALUES (1, 42, '4242', 1, 500, '01', '1');
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vlunitario)
      VALUES (1, 4101, 41, 7, '7', 5, 10);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vlunitario)
      VALUES (1, 4201, 42, 7, '7', 5, 10);
    INSERT INTO serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) VALUES (1, 9, '55', 'SERIE 9', '9', 1);
    INSERT INTO tpsaida (cdempresa, cdtpsaida, nmtpsaida) VALUES (1, 9, 'DEVOLUCAO');
    INSERT INTO saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, dtemissao) VALUES (1, 910, 910, 9, 9, current_date);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cditentrada, qtitem, vlunitario, vltotal)
      VALUES (1, 911, 910, 7, '7', 4101, 2, 10, 20);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cditentrada, qtitem, vlunitario, vltotal)
      VALUES (1, 912, 910, 7, '7', 4101, 1, 10, 10);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal)
      VALUES (1, 913, 910, 7, '7', 4, 10, 40);
  )");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(41));
  db::Query& c = f.qryconsulta();
  EXPECT_FALSE(c.active()) << "empty until a list is asked for";
  executar(f, "actconsultasaida");
  ASSERT_TRUE(c.active()) << ultima();
  // The third item of the same invoice is left out, so the list is made by the link of the items
  // and not by the invoice.
  ASSERT_EQ(c.recordCount(), 2) << "the items of this entry only";
  double qt = 0;
  // Each row is checked for the fields joined from other tables, type, series and product. The
  // quantities are added because the order of the rows is not part of the rule: 2 and 1 make 3.
  for (c.first(); !c.eof(); c.next()) {
    EXPECT_EQ(c.field("nusaida").asInt64(), 910);
    EXPECT_EQ(c.field("nmtpsaida").asString(), "DEVOLUCAO");
    EXPECT_EQ(c.field("nuserie").asString(), "9");
    EXPECT_EQ(c.field("nmproduto").asString(), "CHAPA");
    qt += c.field("qtitem").asDouble();
  }
  EXPECT_EQ(qt, 3);
  f.resize(1366, 768);
  f.findChild<QTabWidget*>("pgc")->setCurrentWidget(f.findChild<QWidget*>("tbsConsulta"));
  foto(f, "entrada_consulta");
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  ASSERT_NE(grade, nullptr);
  EXPECT_FALSE(grade->columns().empty());
  // The list stays open when another entry is shown; it is filled again for that one, here with
  // nothing, and again with two rows on the way back.
  ASSERT_TRUE(f.Abrir(42));
  EXPECT_TRUE(c.active());
  EXPECT_EQ(c.recordCount(), 0) << "the list follows the entry shown";
  ASSERT_TRUE(f.Abrir(41));
  EXPECT_EQ(c.recordCount(), 2);
}

// ------------------------------------------------------------------ production orders

TEST_F(FormularioEntrada, AProductionOrderTypedOnAnItemIsReceivedWithTheSave) {
  // The company lets the status change by itself, and the order's present status allows it to be
  // received. Without these two the save would have no reason to touch the order.
  exec("update empresa set bostordproducaoautomatico='S' where cdempresa=1");
  exec("update stordproducao set boentrada='S', boalterarparaentrada='S' where cdstordproducao=1");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao) values (1, 70, 1)");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  i.append();
  i.field("cddigitado").setString("7");
  i.field("qtitem").setDouble(1);
  i.field("vlunitario").setDouble(10);
  i.field("cdordproducao").setInt64(70);
  i.post();
  // Read from the table after the item's post and before the save: the order must not change for
  // an entry that may still be cancelled.
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao where cdordproducao=70"), 1) << "not when typed";
  prazo(f);
  ASSERT_EQ(salvar(f), "");
  // The status is 1 before the save and 5 after it, which is how the receipt of the order shows.
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao where cdordproducao=70"), 5);
}

TEST_F(FormularioEntrada, DevolucaoRefusesAServiceEntryAndHandsTheOthersToTheReturnInvoice) {
  // The entry belongs to supplier 501, of another state, whose state is taken away further down.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, nudocfiscalicms, nuserie) "
       "values (1, 97, '97', 1, 501, '01', '1')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(97));
  // Remembers the entry that was handed over. A value of 0 at the end means the function given was
  // not called.
  std::int32_t pedida = 0;
  auto gerar = [&pedida](std::int32_t cd) {
    pedida = cd;
    return 4321;
  };
  // The number the function returns is passed on as the result, so the caller gets the code of the
  // invoice that was made.
  EXPECT_EQ(f.regras().Devolucao(gerar), 4321);
  EXPECT_EQ(pedida, 97);
  // A partner without a state has no return.
  exec("update fornecedor set cduf=null where cdfornecedor=501");
  pedida = 0;
  // Here there is no exception: the answer is 0 and nothing is handed over.
  EXPECT_EQ(f.regras().Devolucao(gerar), 0);
  EXPECT_EQ(pedida, 0);
  exec("update fornecedor set cduf=:u where cdfornecedor=501", {{"u", outraUf}});
  exec("update tpentrada set boretencaoiss='S' where cdtpentrada=1");
  // The state is given back and the type now retains ISS. The entry is opened again so the form
  // works with the type as it is stored now.
  ASSERT_TRUE(f.Abrir(97));
  EXPECT_EQ(recusa([&] { f.regras().Devolucao(gerar); }), "Não pode fazer devolução de nota fiscal de serviço.");
}

}  // namespace

// ------------------------------------------------------------------ related records, products, orders

// The openers of the records the entry names, recorded instead of opened.
class Aberturas {
 public:
  // Each table's opener is replaced by one that only notes the table and the code. The one found
  // before is kept, or an empty one if there was none, to be put back later.
  explicit Aberturas(std::vector<std::string> tabelas) {
    for (const std::string& t : tabelas) {
      const auto* o = orvane::app::ActionCatalogue::instance().opener(t);
      antigos_.emplace_back(t, o ? *o : orvane::app::ActionCatalogue::Opener{});
      orvane::app::registerOpener(t, [this, t](std::int64_t cd) { abertos.push_back(t + " " + std::to_string(cd)); });
    }
  }
  // The openers are global, and the ones installed here write into this object, so they must go
  // before it does.
  ~Aberturas() {
    for (auto& [t, o] : antigos_) orvane::app::registerOpener(t, o);
  }
  // In the order of the clicks, as "table code", so one comparison covers what was opened, how
  // often and in which order.
  std::vector<std::string> abertos;

 private:
  std::vector<std::pair<std::string, orvane::app::ActionCatalogue::Opener>> antigos_;
};

// A double click on a cell of `grade` in the column of `coluna`, on its first row.
void clicarDuasVezes(orvane::platform::widgets::DataGrid& grade, const char* coluna) {
  // The index is taken from the view's own model, since the view may show its rows through another
  // model than the grid's. The column number is the same in both.
  const QModelIndex i = grade.view()->model()->index(0, grade.model().columnOf(coluna));
  ASSERT_TRUE(i.isValid()) << coluna;
  grade.view()->setCurrentIndex(i);
  // The middle of the cell, in the coordinates of the viewport, which is where the click has to be
  // sent. The grid's tab must be in front for the cell to have a place.
  const QPoint p = grade.view()->visualRect(i).center();
  QTest::mouseDClick(grade.view()->viewport(), Qt::LeftButton, {}, p);
}

TEST_F(FormularioEntrada, DoubleClicksOpenTheRecordsTheEntryNamesWhileItIsNotBeingTyped) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "cdcondpagto, dtemissao, dtsaida) values (1, 97, '321', '1', 1, 500, '01', 1, current_date, current_date)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal) values (1, 970, 97, 7, '7', 1102, 1, 10, 10)");
  exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
       "dtprorrogacao, vlautpagto, cdstautpagto) values (1, 971, 97, 500, '321/1', current_date, current_date, "
       "current_date, 10, 1)");
  // The openers are replaced before the form is built and stay so until the test ends, since this
  // object is declared first and destroyed last.
  Aberturas aberturas({"fornecedor", "cliente", "condpagto", "tpentrada", "produto", "cfop", "autpagto"});
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(97));
  // The captions are plain widgets, and the double click is sent to them as to any other.
  for (const char* rotulo : {"lblcodigo", "lblcdcondpagto", "lblcdtpentrada"}) {
    auto* w = f.findChild<QWidget*>(rotulo);
    ASSERT_NE(w, nullptr) << rotulo;
    QTest::mouseDClick(w, Qt::LeftButton);
  }
  clicarDuasVezes(f.tbv(), "cddigitado");
  clicarDuasVezes(f.tbv(), "cdcfop");
  clicarDuasVezes(f.tbv(), "qtitem");
  // The payables are on another tab, which is brought forward so that their cells are laid out
  // before the click.
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsAutpagto"));
  clicarDuasVezes(f.grdautpagto(), "nuautpagto");
  clicarDuasVezes(f.grdautpagto(), "vlautpagto");
  // Eight clicks give six openings. The customer is among the recorded tables and does not appear,
  // because the entry has a supplier.
  EXPECT_EQ(aberturas.abertos, (std::vector<std::string>{"fornecedor 500", "condpagto 1", "tpentrada 1", "produto 7",
                                                         "cfop 1102", "autpagto 971"}))
      << "the issuer caption opens the supplier of a supplier's entry; quantity and value cells open nothing";
  // The notes are emptied before the edit, so anything found afterwards was opened while the entry
  // was being typed.
  aberturas.abertos.clear();
  executar(f, "acteditar");
  ASSERT_TRUE(f.qry().editing());
  QTest::mouseDClick(f.findChild<QWidget*>("lblcdtpentrada"), Qt::LeftButton);
  EXPECT_TRUE(aberturas.abertos.empty()) << "nothing opens while the entry is typed";
}

// Dialogs shown without a modal loop while it lives; each step plays the
// person in the next one.
class PassosDialogo : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Puts itself in place when it is made and takes itself away when it is destroyed, so a test
  // needs only to declare it before the action that opens the dialog.
  PassosDialogo() { orvane::ui::view::setExecucaoDialogo(this); }
  ~PassosDialogo() override { orvane::ui::view::setExecucaoDialogo(nullptr); }
  // One step per dialog, in order. A step acts on the dialog and returns nothing: the result is
  // the one the dialog itself holds after being accepted or rejected.
  std::vector<std::function<void(QDialog&)>> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    d.show();
    // A dialog without a step is only shown and hidden; its count still goes up, so an unexpected
    // one is noticed. The count moves on after the step, which lets the step read its own
    // position.
    if (static_cast<std::size_t>(mostrados) < passos.size()) passos[static_cast<std::size_t>(mostrados)](d);
    ++mostrados;
    d.hide();
    return d.result();
  }
};

// The item's employee and taxable unit bring their names (an unknown employee
// is refused); F11 in the item columns opens their searches and writes the
// choice: the product's code, the employee with his name, the CFOP, the unit.
TEST_F(FormularioEntrada, TheItemColumnsSearchTheirTablesAndTheEmployeeAndUnitBringTheirNames) {
  script("INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario) VALUES (1, 30, 'JOAO');"
         "INSERT INTO unidade (cdempresa, cdunidade, nmunidade) VALUES (1, 919, 'CAIXA');"
         "INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, "
         "cdorigem, nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms) VALUES (1, 41, '41', "
         "'PARAFUSO', 'S', 1, '00', '0', '73181500', 'S', 1, 1, 1, 1, '00');");
  // The searches are replaced by ones that answer without a dialog: the employee's takes the next
  // code from the search double, and the product's gives 41 each time.
  orvane::ui::registrarPesquisaTabela("funcionario", [this] { return busca.Localizar("funcionario", false, ""); });
  orvane::ui::instalarPesquisaProdutoParametros([](const orvane::ui::TParametroLocalizarProduto&) { return std::int64_t{41}; });
  // The searches installed above are global, and one of them uses this fixture, so they are taken
  // away when the test ends.
  struct Volta {
    ~Volta() {
      orvane::ui::removerPesquisaTabela("funcionario");
      orvane::ui::instalarPesquisaProdutoParametros(nullptr);
    }
  } volta;
  Tfrmentrada f;
  f.show();
  novo(f);
  item(f, 1, 10);
  db::Query& it = f.qryitentrada();
  it.edit();
  // The refused employee is tried first, on a row that has none, and the valid one is then
  // accepted by the same field.
  EXPECT_EQ(recusa([&] { it.field("cdfuncionario").setInt64(999); }), "Código 999 inexistente na tabela Funcionário");
  it.field("cdfuncionario").setInt64(30);
  EXPECT_EQ(it.field("nmfuncionario").asString(), "JOAO");
  it.field("cdunidadetributavel").setInt64(919);
  EXPECT_EQ(it.field("nmunidadetributavel").asString(), "CAIXA");
  // Emptying the code must empty the name too; a name left alone would show someone the item no
  // longer has.
  it.field("cdfuncionario").setNull();
  it.field("cdunidadetributavel").setNull();
  EXPECT_TRUE(it.field("nmfuncionario").isNull() && it.field("nmunidadetributavel").isNull());
  it.post();
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  ASSERT_NE(grade, nullptr);
  struct Caso {
    const char *coluna, *campo, *nome;
    std::int64_t escolhido;
    std::string valor, nomeEsperado;
  };
  // The employee, the unit and the CFOP take their code from the search double. The product has
  // its own search, so its entry carries 0 and no code is prepared for it.
  const Caso casos[] = {{"cdfuncionario", "cdfuncionario", "nmfuncionario", 30, "30", "JOAO"},
                        {"cdunidadetributavel", "cdunidadetributavel", "nmunidadetributavel", 919, "919", "CAIXA"},
                        {"cdcfop", "cdcfop", "", 1101, "1101", ""},
                        {"cddigitado", "cddigitado", "nmproduto", 0, "41", "PARAFUSO"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    // Some of these columns may start hidden, and a hidden one cannot be made current, so each is
    // shown first.
    grade->setColumnVisible(c.coluna, true);
    const int k = grade->model().columnOf(c.coluna);
    ASSERT_GE(k, 0);
    grade->view()->setFocus();
    grade->view()->setCurrentIndex(grade->view()->model()->index(0, k));
    if (c.escolhido) busca.codigos = {c.escolhido};
    QTest::keyClick(grade->view(), Qt::Key_F11);
    // The choice is read from the dataset and not from the cell, so it must have been written to
    // the row and not just displayed.
    EXPECT_EQ(it.field(c.campo).asString(), c.valor) << ultima();
    if (*c.nome) {
      EXPECT_EQ(it.field(c.nome).asString(), c.nomeEsperado);
    }
  }
  executar(f, "actcancelar");
}

// The recovery flags: no tax is recovered in a Simples Nacional company; the
// IPI recovered goes with its situation "00"; the ICMS credit of a fixed
// asset (CIAPI) needs ICMS or a rate difference, a product, a fixed-asset
// product and its asset account.
TEST_F(FormularioEntrada, RecoveryFlagsFollowTheRegimeAndTheFixedAssetCreditNeedsAnAssetProduct) {
  // Both products are of the fixed-asset kind. The first has no asset account; the second has the
  // account and the rest of its asset data.
  script("INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, "
         "cdorigem, nuclfiscal, boentrada, cdgrupo, cdunidade, nusticms) VALUES (1, 20, '20', 'TORNO', 'S', 1, '08', "
         "'0', '84581100', 'S', 1, 1, '00');"
         "INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, "
         "cdorigem, nuclfiscal, boentrada, cdgrupo, cdunidade, nusticms, cdcontaativo, nucontaativo, nmcontaativo, "
         "cdnaturezaconta, cdindicadortpconta, cdcntcusto, nuvidautil, dsfuncaobem) VALUES (1, 21, '21', 'PRENSA', "
         "'S', 1, '08', '0', '84621100', 'S', 1, 1, '00', '1.2.3', 123, 'MAQUINAS', '01', 'A', 1, 10, 'PRENSAR');");
  Tfrmentrada f;
  f.show();
  novo(f);
  db::Query& i = f.qryitentrada();
  i.append();
  // Writes the flag and returns the refusal, so each line below reads as one attempt and its
  // answer.
  auto marcar = [&](const char* campo, const char* valor) {
    return recusa([&] { i.field(campo).setString(valor); });
  };
  // The ICMS value is filled before the product is, so the refusal that follows is about the
  // missing product and not about the missing ICMS.
  i.field("vlicms").setDouble(18);
  EXPECT_EQ(marcar("borecuperaajusteicms", "S"), "Preencha o produto antes de continuar.") << "no product yet";
  i.field("cddigitado").setString("7");
  // IPI recovered makes its situation "00"; not recovered, "00" becomes "49".
  i.field("nustipi").setString("49");
  EXPECT_EQ(marcar("borecuperaipi", "S"), "");
  // The situation is set to "49" just before, so the "00" comes from the recovery. Turning it off
  // brings "49" back.
  EXPECT_EQ(i.field("nustipi").asString(), "00");
  EXPECT_EQ(marcar("borecuperaipi", "N"), "");
  EXPECT_EQ(i.field("nustipi").asString(), "49");
  struct Caso {
    const char* produto;
    double vlicms, vlicmsdifaliquota;
    std::string mensagem;
  };
  // Product 7 with no ICMS at all is refused for that. With 18 of ICMS it is refused for not being
  // an asset. Product 20 gets past both by the rate difference alone and stops at its missing
  // account. Product 21 has everything and passes.
  const Caso casos[] = {
      {"7", 0, 0,
       "Para recuperar ICMS CIAPI é necessário que haja destaque de ICMS ou ICMS Diferencial de alíquota."},
      {"7", 18, 0,
       "O produto não está identificado como Ativo Imobilizado.\rFavor alterar o cadastro do produto antes de "
       "continuar."},
      {"20", 0, 5, "Obrigatório o preencimento do campo Conta Ativo no produto\r20 - TORNO."},
      {"21", 18, 0, ""},
  };
  for (const Caso& c : casos) {
    i.field("cddigitado").setString(c.produto);
    i.field("vlicms").setDouble(c.vlicms);
    i.field("vlicmsdifaliquota").setDouble(c.vlicmsdifaliquota);
    // The flag goes to "N" before each attempt, so the "S" of an accepted one was set by that
    // attempt, and a refused one is seen to leave it off.
    i.field("borecuperaajusteicms").setString("N");
    EXPECT_EQ(marcar("borecuperaajusteicms", "S"), c.mensagem) << c.produto;
    EXPECT_EQ(i.field("borecuperaajusteicms").asString(), c.mensagem.empty() ? "S" : "N") << c.produto;
  }
  i.cancel();
  // A Simples Nacional company marks nothing as recovered.
  exec("update empresa set cdtpregime=1 where cdempresa=1");
  i.append();
  i.field("cddigitado").setString("7");
  for (const char* c : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"}) {
    // Marking does not raise a refusal in such a company; the value is quietly kept at "N" for
    // each of the four taxes.
    EXPECT_EQ(marcar(c, "S"), "") << c;
    EXPECT_EQ(i.field(c).asString(), "N") << c;
  }
  i.cancel();
}

// The search of the item column "Nota Fiscal": the invoice items dropped in
// it come back as rows with what is left to return, the price, the discount
// for that quantity and the rates; an invoice taken without items gives the
// current row its number; without the partner the search is not offered.
TEST_F(FormularioEntrada, TheNotaFiscalColumnBringsTheReturnedInvoiceItemsAsRows) {
  // The invoice item sold 8 units at 10 with a discount of 4, and 3 units are already back. Its
  // type is one of return, for the same supplier as the entry.
  script("INSERT INTO tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, bodevolucao) VALUES (1, 90, 'REMESSA', "
         "'REM', 'S');"
         "INSERT INTO saida (cdempresa, cdsaida, nusaida, cdfornecedor, tpforncliente, cdtpsaida, tpentsai, dtemissao) "
         "VALUES (1, 910, 4321, 500, 'F', 90, 'S', current_date);"
         "INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, qtentrada, vlunitario, "
         "vltotal, vldesconto, alicms, alipi, cdcfop) VALUES (1, 911, 910, 7, '7', 8, 3, 10, 80, 4, 12, 5, 5201);");
  Tfrmentrada f;
  f.show();
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  ASSERT_NE(grade, nullptr);
  grade->setColumnVisible("nusaida", true);
  // Puts the cursor on the invoice column of the current row and presses F11. When the grid has no
  // current row the first is taken, since a negative row has no cell.
  auto f11NaNota = [&] {
    const int c = grade->model().columnOf("nusaida");
    ASSERT_GE(c, 0);
    grade->view()->setFocus();
    grade->view()->setCurrentIndex(grade->view()->model()->index(std::max(0, grade->model().currentRow()), c));
    QTest::keyClick(grade->view(), Qt::Key_F11);
  };
  novo(f, "625");
  db::Query& q = f.qry();
  db::Query& it = f.qryitentrada();
  PassosDialogo passos;
  // Makes a step that searches and accepts. With `soltar` the invoice's items are dropped in the
  // choice first; without it only the invoice is taken.
  auto escolher = [](bool soltar) {
    return [soltar](QDialog& d) {
      auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarSaida&>(d);
      l.btnFindClick();
      if (soltar) l.soltarNota();
      l.accept();
    };
  };
  item(f, 1, 10);
  // Without the supplier the entry type asks for, nothing is searched.
  q.field("cdfornecedor").setNull();
  f11NaNota();
  // The steps object is already in place with no steps, so a count of 0 means that no dialog came
  // up at all.
  EXPECT_EQ(passos.mostrados, 0);
  EXPECT_EQ(ultima(), "Selecione um fornecedor antes de selecionar a compra.");
  q.field("cdfornecedor").setInt64(500);
  // The items keep their own discounts ("Desconto por item").
  q.field("bodescontoitem").setString("S");
  passos.passos = {escolher(true), escolher(false)};
  it.append();
  f11NaNota();
  ASSERT_EQ(passos.mostrados, 1);
  ASSERT_EQ(it.recordCount(), 2) << ultima();
  EXPECT_EQ(it.state(), State::Browse) << "posted";
  EXPECT_EQ(it.field("cditsaida").asInt64(), 911);
  EXPECT_EQ(it.field("cdsaida").asInt64(), 910);
  EXPECT_EQ(it.field("nusaida").asInt64(), 4321);
  EXPECT_EQ(it.field("cdproduto").asInt64(), 7);
  // 8 sold less 3 back leaves 5. The discount goes in the same measure: 4 for 8 units makes 2.50
  // for 5.
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 5);
  EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), 10);
  EXPECT_EQ(it.field("vldesconto").asCurrency(), orvane::core::Currency::parse("2.5"));
  EXPECT_DOUBLE_EQ(it.field("alicms").asDouble(), 12);
  EXPECT_DOUBLE_EQ(it.field("alipi").asDouble(), 5);
  // Taken without items: the row shown takes the invoice's number only.
  it.first();
  f11NaNota();
  EXPECT_EQ(passos.mostrados, 2);
  EXPECT_EQ(it.recordCount(), 2);
  EXPECT_EQ(it.field("nusaida").asInt64(), 4321);
  // The first row was typed by hand, and taking the invoice without items must not link it to any
  // of them.
  EXPECT_TRUE(it.field("cditsaida").isNull());
  executar(f, "actcancelar");
  // The search windows are kept between uses, so they are thrown away here and the next test does
  // not start from this search.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

TEST_F(FormularioEntrada, SubstituirProdutoGivesTheStoredItemAndItsOrderItemTheProductChosen) {
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao) values (1, 60, 500, current_date)");
  // The order's item has the same product and is named by the stored receipt item, which is how
  // the change has to find it.
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario) "
       "values (1, 601, 60, 7, '7', 4, 10)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 98, '654', '1', 1, 500, '01')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, cdordcompra, cditordcompra) values (1, 980, 98, 7, '7', 1102, 4, 10, 40, 60, 601)");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(98));
  QAction* a = f.findChild<QAction*>("actsubstituirproduto");
  ASSERT_NE(a, nullptr);
  // The action is offered for a stored entry that is only being shown; the last check covers the
  // opposite.
  EXPECT_TRUE(a->isVisible() && a->isEnabled());
  PassosDialogo passos;
  // Cancelling the search changes nothing.
  passos.passos = {[](QDialog& d) { d.reject(); },
                   [](QDialog& d) {
                     auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
                     l.edit(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("MONTAGEM");
                     l.disparar(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto);
                     l.btnOk()->click();
                   }};
  a->trigger();
  // The first step rejected the search, so the item must still have its product 7.
  EXPECT_EQ(getInt("select cdproduto from itentrada where cditentrada=980"), 7);
  a->trigger();
  EXPECT_EQ(passos.mostrados, 2);
  EXPECT_EQ(getInt("select cdproduto from itentrada where cditentrada=980"), 8) << ultima();
  // The code as typed changes along with the product, and so does the product of the order's item.
  EXPECT_EQ(getStr("select cddigitado from itentrada where cditentrada=980"), "8");
  EXPECT_EQ(getInt("select cdproduto from itordcompra where cditordcompra=601"), 8);
  EXPECT_EQ(f.qryitentrada().field("nmproduto").asString(), "MONTAGEM") << "the entry is shown again";
  executar(f, "acteditar");
  EXPECT_FALSE(a->isVisible()) << "hidden while the entry is typed";
}

// The stock a saved item brought in goes with the product that replaces it;
// an item with lots keeps its product.
TEST_F(FormularioEntrada, SubstituirProdutoMovesTheItemsStockToTheProductChosen) {
  // The new product is goods that move stock, like product 7. With a service there would be no
  // stock to follow.
  exec("insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, "
       "nuclfiscal, boentrada, cdgrupo, cdunidade, nusticms) values (1, 9, '9', 'BOBINA', 'S', 1, '00', '0', "
       "'72085100', 'S', 1, 1, '00')");
  // The product search as a person first opens it.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
  struct Volta {
    ~Volta() { orvane::ui::view::TfrmLocalizarBase::DescartarInstancias(); }
  } volta;
  Tfrmentrada f;
  f.show();
  novo(f);
  // Type 2 and terms without instalments keep taxes and payables out, so the value in stock is
  // just 4 × 10.
  f.qry().field("cdtpentrada").setInt64(2);
  item(f, 4, 10);
  prazo(f, 2);
  ASSERT_EQ(salvar(f), "");
  // Joins quantity and stock value of a product in one text, with nulls as zero, because a product
  // that never moved may have neither.
  auto estoque = [&](int produto) {
    return getStr("select cast(coalesce(qtestoque, 0) as integer) || ' ' || coalesce(vlsaldovalor, 0) from produto "
                  "where cdempresa=1 and cdproduto=:p",
                  {{"p", produto}});
  };
  // The save brought in 4 units worth 40. This has to be true first, or moving the stock would
  // have nothing to move.
  ASSERT_EQ(estoque(7), "4 40.0000");
  QAction* a = f.findChild<QAction*>("actsubstituirproduto");
  ASSERT_NE(a, nullptr);
  PassosDialogo passos;
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
    l.edit(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("BOBINA");
    l.disparar(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    l.btnOk()->click();
  }};
  a->trigger();
  ASSERT_EQ(passos.mostrados, 1);
  EXPECT_EQ(getInt("select cdproduto from itentrada where cdentrada=(select cdentrada from entrada where "
                   "nuentrada='123')"),
            9) << ultima();
  // Product 7 is left with nothing and product 9 has the same 4 units and 40, so quantity and
  // value both moved.
  EXPECT_EQ(estoque(7), "0 0.0000");
  EXPECT_EQ(estoque(9), "4 40.0000");
  // Saved again as it stands, the stock stays where it is.
  executar(f, "acteditar");
  // A note is changed so there is something to save. The new save must neither bring the stock
  // back to product 7 nor count it again on product 9.
  f.qry().field("dsobservacao").setString("CONFERIDA");
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(estoque(7), "0 0.0000");
  EXPECT_EQ(estoque(9), "4 40.0000");
  // An item whose lot is the product's own is not given another product.
  exec("update itentrada set cditlote=1 where cdentrada=(select cdentrada from entrada where nuentrada='123')");
  passos.mostrados = 0;
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
    l.edit(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("CHAPA");
    l.disparar(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    l.btnOk()->click();
  }};
  ASSERT_TRUE(f.Abrir(getInt("select cdentrada from entrada where nuentrada='123'")));
  a->trigger();
  // The refusal comes after the product was chosen in the search, and the stock shows that nothing
  // was moved.
  EXPECT_EQ(ultima(), "Não é possível substituir o produto de um item com lote.");
  EXPECT_EQ(estoque(9), "4 40.0000");
}

TEST_F(FormularioEntrada, ANewEntryFromAPurchaseOrderTakesItsItemsAndPayablesAndIsSaved) {
  // The order has terms of 30 days and, apart from them, a payable of its own due in 45. The two
  // differ so that the source of the receipt's payable can be told.
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdcondpagto, cdtpfrete, vlfrete, "
       "cdstordcompra) values (1, 61, 500, current_date, 1, '9', 0, 1)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario, "
       "vltotal, qtatendida) values (1, 611, 61, 7, '7', 3, 10, 30, 0)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario, "
       "vltotal, qtatendida) values (1, 612, 61, 7, '7', 2, 5, 10, 0)");
  exec("insert into ordcompraautpagto (cdempresa, cdordcompraautpagto, cdordcompra, vlordcompraautpagto, "
       "dtprorrogacao, dtemissao, vlsaldo) values (1, 613, 61, 40, current_date + 45, current_date, 40)");
  // The order is loaded with its items and payables before the form receives it. The items are
  // read in the order of their code, which is the order expected in the receipt.
  orvane::purchasing::TOrdCompra ordem;
  ASSERT_TRUE(ordem.Select(1, std::int64_t{61}));
  ordem.ItOrdCompra.LerSql("select * from itordcompra where cdempresa=1 and cdordcompra=61 order by cditordcompra");
  ordem.OrdCompraAutpagto.LerSql("select * from ordcompraautpagto where cdempresa=1 and cdordcompra=61");
  TEntrada e;
  // The entry given carries only what the order does not know: the document's number, series,
  // model, type, CFOP and issue date. The supplier must come from the order.
  e.nuentrada = "7788";
  e.nuserie = "1";
  e.nudocfiscalicms = "01";
  e.cdtpentrada = 1;
  e.cdcfop = 1102;
  e.dtemissao = orvane::app::TXDataHora::DtBanco();
  Tfrmentrada f;
  f.show();
  // One call fills, posts and saves the entry, so afterwards the form is only showing it and
  // everything can be read from the tables.
  ASSERT_TRUE(f.Novo(ordem, e, "<nfe/>")) << ultima();
  const std::int64_t cd = getInt("select cdentrada from entrada where nuentrada='7788'");
  ASSERT_NE(cd, 0);
  EXPECT_EQ(f.qry().state(), State::Browse);
  EXPECT_EQ(getInt("select cdfornecedor from entrada where cdentrada=:c", {{"c", cd}}), 500);
  EXPECT_EQ(getStr("select bonaoconferido from entrada where cdentrada=:c", {{"c", cd}}), "S");
  // The order's two items are worth 30 and 10, so the entry is worth 40.
  EXPECT_EQ(getStr("select vltotal from entrada where cdentrada=:c", {{"c", cd}}), "40");
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c and cdordcompra=61", {{"c", cd}}), 2);
  // The inner query fixes the order of the items before they are joined, so the text also shows
  // that they kept the order of the purchase order.
  EXPECT_EQ(getStr("select list(cditordcompra) from (select cditordcompra from itentrada where cdentrada=:c order by "
                   "cditentrada)",
                   {{"c", cd}}),
            "611,612");
  // The order's payable, not those of its 30-day terms.
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada=:c", {{"c", cd}}), 1);
  // 45 days from today is the order's own payable; its terms would have given 30.
  EXPECT_EQ(getInt("select dtvencimento - current_date from autpagto where cdentrada=:c", {{"c", cd}}), 45);
  EXPECT_EQ(getStr("select nuautpagto from autpagto where cdentrada=:c", {{"c", cd}}).rfind("7788", 0), 0u);
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdentrada=:c", {{"c", cd}}), "<nfe/>");
  // The save received the order.
  EXPECT_EQ(getStr("select qtatendida from itordcompra where cditordcompra=611"), "3");
  // Both items were received in full, 3 of 3 and 2 of 2, and the order leaves status 1 for 2.
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=61"), 2);
}

// F11 in the item column "Ordem de Compra" offers the supplier's order
// items: two items chosen become two rows (the row being typed and a new
// one) with the order item's product, quantity still to receive and price.
TEST_F(FormularioEntrada, TwoPurchaseOrderItemsChosenInTheOrderColumnInsertTwoRows) {
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdstordcompra) values (1, 62, 500, "
       "current_date, 1)");
  // The first order item has 5 units with 2 already received and some freight. The second has 4
  // units, none received, at a price with decimals.
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario, "
       "vltotal, qtatendida, vlfrete) values (1, 621, 62, 7, '7', 5, 10, 50, 2, 3)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, vlunitario, "
       "vltotal, qtatendida) values (1, 622, 62, 7, '7', 4, 2.5, 10, 0)");
  Tfrmentrada f;
  f.show();
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  ASSERT_NE(grade, nullptr);
  grade->setColumnVisible("cdordcompra", true);
  // Puts the cursor on the order column of the first row and presses F11, as a person asking for
  // the search would.
  auto f11NaOrdem = [&] {
    const int c = grade->model().columnOf("cdordcompra");
    ASSERT_GE(c, 0);
    grade->view()->setFocus();
    grade->view()->setCurrentIndex(grade->view()->model()->index(0, c));
    QTest::keyClick(grade->view(), Qt::Key_F11);
  };
  novo(f, "624");
  // The person starts a row and asks for the orders in its column.
  f.qryitentrada().append();
  PassosDialogo passos;
  // The step searches with what the form proposes, takes the order with its items and accepts. No
  // filter is typed, so the supplier's order is found by the proposal.
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarOrdCompra&>(d);
    l.btnFindClick();
    l.SoltarOrdCompra();
    l.accept();
  }};
  f11NaOrdem();
  EXPECT_EQ(passos.mostrados, 1) << ultima();
  db::Query& it = f.qryitentrada();
  // One row had been started empty and the count is 2, so the first order item filled that row and
  // only the second made a new one.
  ASSERT_EQ(it.recordCount(), 2) << ultima();
  struct Linha {
    std::int64_t cditordcompra;
    double qtitem, vlunitario;
  } esperadas[] = {{621, 3, 10}, {622, 4, 2.5}};
  // What is left to receive is 5 less 2 for the first item and all 4 for the second; the price is
  // each item's own.
  it.first();
  for (const Linha& l : esperadas) {
    SCOPED_TRACE(l.cditordcompra);
    EXPECT_EQ(it.field("cditordcompra").asInt64(), l.cditordcompra);
    EXPECT_EQ(it.field("cdordcompra").asInt64(), 62);
    EXPECT_EQ(it.field("cdproduto").asInt64(), 7);
    EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), l.qtitem);
    EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), l.vlunitario);
    it.next();
  }
  EXPECT_EQ(f.qry().field("bofreteitem").asString(), "S") << "the first item carries freight";
  // The rows were only being typed, so the entry is cancelled; the search windows are discarded
  // after it.
  executar(f, "actcancelar");
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// "500 - Autorização de Pagamento" prints the payables of the entry shown;
// "Contas a Pagar" the payable under the cursor of the payables grid.
TEST_F(FormularioEntrada, AutorizacaoAndContasAPagarPrintThePayablesOfTheEntryShown) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida, vltotal) values (1, 93, '24680', '1', 1, 500, '01', current_date, current_date, 30)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 94, '13579', '1', 1, 501, '01')");
  // One statement serves the three payables. The due and extended dates are the same number of
  // days from today, and the cast tells the database the type of the parameter used in the date
  // sum.
  const char* titulo =
      "insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
      "dtprorrogacao, vlautpagto, cdstautpagto) values (1, :c, :e, :f, :n, current_date, current_date + cast(:d as integer), "
      "current_date + cast(:d as integer), :v, 1)";
  // Two payables of 10 and 20 for the entry shown, and one of another entry and supplier which
  // must not be printed.
  exec(titulo, {{"c", 931}, {"e", 93}, {"f", 500}, {"n", "24680/1"}, {"d", 30}, {"v", 10}});
  exec(titulo, {{"c", 932}, {"e", 93}, {"f", 500}, {"n", "24680/2"}, {"d", 60}, {"v", 20}});
  exec(titulo, {{"c", 941}, {"e", 94}, {"f", 501}, {"n", "13579/1"}, {"d", 30}, {"v", 5}});
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(93));
  Leitor leitor(std::filesystem::temp_directory_path() / ("compra500-" + std::to_string(::getpid()) + ".pdf"));
  orvane::platform::report::setPreviewer(&leitor);
  struct Volta {
    ~Volta() { orvane::platform::report::setPreviewer(nullptr); }
  } volta;
  executar(f, "actimprimir500");
  ASSERT_EQ(leitor.vezes, 1) << ultima();
  std::string texto = leitor.texto();
  EXPECT_NE(texto.find("Autorização de Pagamento"), std::string::npos) << texto;
  EXPECT_NE(texto.find("24680/1"), std::string::npos) << texto;
  EXPECT_NE(texto.find("24680/2"), std::string::npos) << texto;
  // 10 and 20 make the 30 of the total. It is also the entry's value.
  EXPECT_NE(texto.find("30,00"), std::string::npos) << "the entry's total authorised\n" << texto;
  EXPECT_EQ(texto.find("13579"), std::string::npos) << "only the entry shown";

  // The cursor is put on the second payable, so a print of the first, or of both, would be
  // noticed.
  f.qryautpagto().locate("cdautpagto", std::int64_t{932});
  executar(f, "actimprimirautpagto");
  ASSERT_EQ(leitor.vezes, 2) << ultima();
  // The previewer writes over the same file, so the text is read again after the second print.
  texto = leitor.texto();
  EXPECT_NE(texto.find("Contas a Pagar 24680/2"), std::string::npos) << texto;
  EXPECT_NE(texto.find("FORNECEDOR LOCAL LTDA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Nota Fiscal: 24680"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("24680/1"), std::string::npos) << "only the payable under the cursor";
  // The print menu in its order.
  QMenu* menu = f.findChild<QMenu*>("pumimprimir");
  ASSERT_NE(menu, nullptr);
  // At least three actions are needed before their texts are read by position. More may follow
  // without breaking the test.
  ASSERT_GE(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text().toStdString(), "324 - Compra");
  EXPECT_EQ(menu->actions()[1]->text().toStdString(), "Contas a Pagar");
  EXPECT_EQ(menu->actions()[2]->text().toStdString(), "500 - Autorização de Pagamento");
}

// ------------------------------------------------------------------ EFD notes, ICMS adjustments, CT-e codes

TEST_F(FormularioEntrada, TheEfdNotesWithTheirProcessesAndTheIcmsAdjustmentsAreTypedSavedAndDeletedWithTheEntry) {
  exec("insert into efd0450 (cdempresa, cdefd0450, nmefd0450) values (1, 5, 'PROCESSO JUDICIAL')");
  exec("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, nuspedc197ajuste, nmspedc197ajuste) values (1, 6, "
       "'SP10090718', 'ESTORNO DE CREDITO')");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, dtemissao, dtsaida, cdcfop, nustdocumento, cdtpfrete) values (1, 99, '1357', '1', 2, 'F', 500, "
       "'01', current_date, current_date, 1102, '00', '9')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, vlcontabil) values (1, 990, 99, 7, '7', 1102, 1, 10, 10, 10)");
  // The entry is of type 2 and already has its item, so the save below is only about the notes and
  // adjustments added to it.
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(99));
  for (const char* c : {"grdentradaefd0450", "grdentradac111", "grdentradaajusteicms", "tbsInformacoesComplementares",
                        "tbsAjusteICMS"})
    EXPECT_TRUE(f.tela().has(c)) << c;
  executar(f, "acteditar");
  db::Query& n = f.qryentradaefd0450();
  db::Query& p = f.qryentradac111();
  db::Query& a = f.qryentradaajusteicms();
  // A process needs its note first.
  executar(f, "actentradac111inserir");
  EXPECT_EQ(ultima(), "Informe a informação complementar antes do processo.");
  // Each note is posted before its process is started, because the process takes the note that is
  // current. The two processes get different kinds, 1 and 9, to tell them apart.
  for (const char* texto : {"PRIMEIRA", "SEGUNDA"}) {
    executar(f, "actentradaefd0450inserir");
    ASSERT_EQ(n.state(), State::Insert) << ultima();
    n.field("cdefd0450").setInt64(5);
    n.field("dscomplemento").setString(texto);
    n.post();
    executar(f, "actentradac111inserir");
    ASSERT_EQ(p.state(), State::Insert) << ultima();
    p.field("cdtpc111").setInt64(texto[0] == 'P' ? 1 : 9);
    p.field("nuprocesso").setString(std::string("PROC-") + texto);
    p.post();
  }
  executar(f, "actentradaajusteicmsinserir");
  ASSERT_EQ(a.state(), State::Insert) << ultima();
  a.field("cdspedc197ajuste").setInt64(6);
  a.field("vlbaseicmsajuste").setCurrency(orvane::core::Currency::fromUnits(100));
  a.field("alicmsajuste").setDouble(12);
  // Base, rate and value agree, 12 % of 100, so the row has nothing for a check to object to.
  a.field("vlicmsajuste").setCurrency(orvane::core::Currency::fromUnits(12));
  a.post();
  ASSERT_EQ(salvar(f), "");
  EXPECT_EQ(getInt("select count(*) from entradaefd0450 where cdentrada=99"), 2);
  // The process is looked up through its note, which proves the link that was stored and not
  // merely that two processes exist.
  EXPECT_EQ(getStr("select c.nuprocesso from entradac111 c join entradaefd0450 n on n.cdempresa=c.cdempresa and "
                   "n.cdentradaefd0450=c.cdentradaefd0450 where n.cdentrada=99 and n.dscomplemento='SEGUNDA'"),
            "PROC-SEGUNDA")
      << "each process under the note it was typed for";
  EXPECT_EQ(getInt("select cdtpc111 from entradac111 where nuprocesso='PROC-SEGUNDA'"), 9);
  EXPECT_EQ(getStr("select vlicmsajuste from entradaajusteicms where cdentrada=99 and cdspedc197ajuste=6"), "12");
  // The user who inserted the row is not typed anywhere above, so a value here was written by the
  // save.
  EXPECT_NE(getInt("select cdusuarioi from entradaajusteicms where cdentrada=99"), 0) << "stamped";

  // Shown again, the process grid follows the current note.
  ASSERT_TRUE(f.Abrir(99));
  ASSERT_EQ(n.field("dscomplemento").asString(), "PRIMEIRA");
  EXPECT_EQ(p.recordCount(), 1) << "the first note's process as the entry opens";
  // The grid is compared with the dataset, since it is the grid's rows that the person sees.
  EXPECT_EQ(f.findChild<orvane::platform::widgets::DataGrid*>("grdentradac111")->rows().rowCount(), 1);
  {
    // A second form takes the other road, the number and Enter, because the detail of the first
    // note has to be loaded there too.
    Tfrmentrada g;
    g.show();
    digitarNumero(g, "1357");
    QTest::keyClick(g.edtcodigo(), Qt::Key_Return);
    ASSERT_EQ(g.qry().field("cdentrada").asInt64(), 99) << ultima();
    EXPECT_EQ(g.qryentradac111().recordCount(), 1) << "opened by its number";
  }
  // The cursor goes away from the first note and back, so the process shown after it was loaded by
  // the move and is not the one from the opening.
  n.locate("dscomplemento", std::string("SEGUNDA"));
  n.locate("dscomplemento", std::string("PRIMEIRA"));
  EXPECT_EQ(p.recordCount(), 1);
  EXPECT_EQ(p.field("nuprocesso").asString(), "PROC-PRIMEIRA");
  n.locate("dscomplemento", std::string("SEGUNDA"));
  EXPECT_EQ(p.field("nuprocesso").asString(), "PROC-SEGUNDA");

  person.answer(orvane::core::ButtonYes);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=99"), 0) << ultima();
  EXPECT_EQ(getInt("select count(*) from entradaefd0450 where cdentrada=99"), 0);
  // The processes have no column for the entry in this query, so they are looked for by their
  // number; they must go with the note they hang from.
  EXPECT_EQ(getInt("select count(*) from entradac111 where nuprocesso starting 'PROC-'"), 0);
  EXPECT_EQ(getInt("select count(*) from entradaajusteicms where cdentrada=99"), 0);
}

TEST_F(FormularioEntrada, ATransportDocumentShowsItsPurposeAndTypeAndStartsAsANormalOne) {
  Tfrmentrada f;
  f.show();
  novo(f);
  const char* caixas[] = {"cbxcdctefinalidadeemissao", "cbxCDTPCTEBPE", "lblcdctefinalidadeemissao", "lblcdtpctebpe"};
  // Model 01 is in the header, so the two boxes and their captions are hidden at first.
  for (const char* c : caixas) EXPECT_FALSE(f.tela().isVisible(c)) << c;
  auto* modelo = f.findChild<QWidget*>("cbxnudocfiscalicms");
  ASSERT_NE(modelo, nullptr);
  f.qry().field("nudocfiscalicms").setString("57");
  for (const char* c : caixas) EXPECT_TRUE(f.tela().isVisible(c)) << c;
  // The purpose was not typed; the change to model 57 gives it "0", which the box shows as
  // "Normal".
  EXPECT_EQ(f.qry().field("cdctefinalidadeemissao").asString(), "0");
  auto* finalidade = f.findChild<QComboBox*>("cbxcdctefinalidadeemissao");
  ASSERT_NE(finalidade, nullptr) << "a list of the purposes";
  EXPECT_EQ(finalidade->currentText().toStdString(), "Normal");
  EXPECT_GE(finalidade->count(), 4);
  auto* tipo = f.findChild<QComboBox*>("cbxCDTPCTEBPE");
  ASSERT_NE(tipo, nullptr);
  EXPECT_GE(tipo->count(), 4);
  // The purpose is changed to another value before the model leaves the transport ones, so the
  // check can tell a value kept from the one set at the start.
  f.qry().field("cdctefinalidadeemissao").setString("2");
  f.qry().field("nudocfiscalicms").setString("55");
  for (const char* c : caixas) EXPECT_FALSE(f.tela().isVisible(c)) << c;
  EXPECT_EQ(f.qry().field("cdctefinalidadeemissao").asString(), "2") << "the stored value stays";
}

// Opened by its number in a form just shown, the lot grid holds the lots of
// the current item only.
TEST_F(FormularioEntrada, ALotGridOpenedByTheNumberShowsTheCurrentItemsLots) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 91, '8642', '1', 1, 500, '01')");
  // Each item has a lot of its own with a different name. A grid that showed the lots of the whole
  // entry would have two rows.
  for (int i : {1, 2}) {
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
         "vltotal) values (1, :i, 91, 7, '7', 1102, 1, 10, 10)",
         {{"i", 910 + i}});
    exec("insert into itloteentrada (cdempresa, cditloteentrada, cditentrada, nulote, qtitem) values (1, :l, :i, :n, 1)",
         {{"l", 920 + i}, {"i", 910 + i}, {"n", "L" + std::to_string(i)}});
  }
  Tfrmentrada f;
  f.show();
  digitarNumero(f, "8642");
  // The number is typed with Enter in a form that has shown no entry before, so the lots have to
  // follow the first item with no move of the cursor to help.
  QTest::keyClick(f.edtcodigo(), Qt::Key_Return);
  ASSERT_EQ(f.qry().field("cdentrada").asInt64(), 91) << ultima();
  ASSERT_EQ(f.qryitentrada().field("cditentrada").asInt64(), 911);
  EXPECT_EQ(f.qryitloteentrada().recordCount(), 1);
  EXPECT_EQ(f.qryitloteentrada().field("nulote").asString(), "L1");
}

// ------------------------------------------------------------------ Gerar Compra

// A key of supplier 500 for model 55, series 1, number 123, issued today.
std::string chaveDe(std::int64_t uf, const Date& emissao, const std::string& cnpj = "11222333000181",
                    const std::string& modelo = "55", const std::string& serie = "001",
                    const std::string& numero = "000000123") {
  // The parts in their places: state in 2 digits, year and month in 4, issuer in 14, model in 2,
  // series in 3 and number in 9. The ten digits at the end complete the 44; the last one is not
  // worked out here.
  const auto c = emissao.civil();
  char aamm[24];
  std::snprintf(aamm, sizeof aamm, "%02d%02d", c.year % 100, c.month);
  char estado[12];
  // The remainder by 100 keeps the state within two digits, so it fits the buffer and the two
  // positions of the key.
  std::snprintf(estado, sizeof estado, "%02d", static_cast<int>(uf % 100));
  return estado + std::string(aamm) + cnpj + modelo + serie + numero + "1000000010";
}

// The access key of an NF-e entry saved from the form agrees with the
// issuer, month, model, series and number, and ends in the modulus-11 digit
// of the other 43; a stand-alone note (situation 08) carries the tax office's
// CNPJ but the rest of its key still has to agree.
TEST_F(FormularioEntrada, TheSavedAccessKeyAgreesWithTheDocumentAndEndsInItsCheckDigit) {
  const Date hoje = orvane::app::TXDataHora::DtBanco();
  // The published rule: weights 2 to 9 from the right, remainder below 2 gives 0.
  auto comDigito = [](const std::string& k43) {
    // From the last digit to the first the weights go 2, 3 and on to 9, then start again at 2. A
    // sum leaving 3 over 11 gives 8 as the digit; one leaving 0 or 1 gives 0.
    int soma = 0, peso = 2;
    for (auto i = k43.rbegin(); i != k43.rend(); ++i) {
      soma += (*i - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k43 + static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
  };
  auto chave = [&](std::int64_t uf, const std::string& cnpj, const std::string& serie) {
    // The key is cut at 43 digits and the digit worked out for them, so the fixed last digit of
    // chaveDe is not used here.
    return comDigito(chaveDe(uf, hoje, cnpj, "55", serie).substr(0, 43));
  };
  const std::string certa = chave(ufEmpresa, "11222333000181", "001");
  const char ultimo = certa[43];
  // A 9 becomes 0 and any other digit goes up by one, so the result is a digit that is certain to
  // be wrong.
  const std::string errada = certa.substr(0, 43) + (ultimo == '9' ? '0' : static_cast<char>(ultimo + 1));
  const std::string invalida = "Número da Chave Eletrônica inválido.\r";
  struct Caso {
    const char* nome;
    std::string chave;
    const char* situacao;
    std::string mensagem;
  };
  // Apart from the one with the wrong digit, each key ends in a right check digit, so the refusal
  // is about the part that differs. The series of another note is refused even under situation 08,
  // where the issuer is not compared.
  const std::vector<Caso> casos = {
      {"the key of the document", certa, "00", ""},
      {"a wrong check digit", errada, "00",
       "Dígito verificador da da Chave Eletrônica inválido.\rO dígito (" + std::string(1, ultimo) +
           ") da nota não confere com a posição 44 (" + errada.substr(43) + ")."},
      {"another state", chave(outraUf, "11222333000181", "001"), "00",
       invalida + "O código da unidade federativa do emitente (" + certa.substr(0, 2) +
           ") não confere com a posição 1 e 2 (" + chave(outraUf, "11222333000181", "001").substr(0, 2) + ")."},
      {"another issuer", chave(ufEmpresa, "99999999000191", "001"), "00",
       invalida + "O CNPJ (11222333000181) do emitente da nota não confere com a posição 7 até a 20 (99999999000191)."},
      {"a stand-alone note under the tax office's CNPJ", chave(ufEmpresa, "99999999000191", "001"), "08", ""},
      {"a stand-alone note of another series", chave(ufEmpresa, "99999999000191", "002"), "08",
       invalida + "A série (001) da nota não confere com a posição 23 até a 25 (002)."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Tfrmentrada f;
    f.show();
    novo(f);
    f.qry().field("nudocfiscalicms").setString("55");
    f.qry().field("nustdocumento").setString(c.situacao);
    // Model and situation are written before the key: a model without a key would drop it, and the
    // situation decides whether the issuer counts.
    f.qry().field("nuchavenfe").setString(c.chave);
    item(f, 1, 10);
    prazo(f);
    EXPECT_EQ(recusaAoSalvar(f), c.mensagem);
    if (c.mensagem.empty()) {
      EXPECT_EQ(f.qry().state(), State::Browse);
      EXPECT_EQ(getStr("select nuchavenfe from entrada where nuentrada='123'"), c.chave);
      // The accepted entry is removed, payables and items before the entry they belong to, so the
      // next case can use the number 123 again and the counts of 0 hold.
      exec("delete from autpagto");
      exec("delete from itentrada");
      exec("delete from entrada");
    } else {
      EXPECT_NE(f.qry().state(), State::Browse);
      EXPECT_EQ(getInt("select count(*) from entrada"), 0);
      executar(f, "actcancelar");
      person.answer(orvane::core::ButtonYes);
    }
  }
}

TEST_F(FormularioEntrada, GerarCompraChecksTheDocumentDataAndTheAccessKeyAndKeepsOnlyTheTickedItems) {
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdcondpagto, cdstordcompra) values "
       "(1, 62, 500, current_date, 1, 1)");
  // One statement for the three order items, with quantity and quantity received given by each: 3
  // left of the first, 2 of the second and none of the third.
  const char* item =
      "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
      "vlunitario) values (1, :i, 62, 7, '7', :q, :a, 10)";
  exec(item, {{"i", 621}, {"q", 4}, {"a", 1}});
  exec(item, {{"i", 622}, {"q", 2}, {"a", 0}});
  exec(item, {{"i", 623}, {"q", 3}, {"a", 3}});
  orvane::receipts::TControllerGerarEntrada g;
  ASSERT_TRUE(g.CarregarOrdCompra(62));
  db::Dataset& m = g.mtb();
  ASSERT_EQ(m.recordCount(), 2) << "a delivered item gives no row";
  m.first();
  // The row shows 4 less the 1 already received and not the quantity ordered.
  EXPECT_EQ(m.field("qtitem").asDouble(), 3) << "what is left to deliver";
  EXPECT_EQ(g.CfopProposto(1), 1102) << "the type's CFOP for a supplier of the company's state";
  // The CFOP of another state is refused before anything is confirmed, by the same rule as on the
  // entry form. Only the start of the message is compared.
  EXPECT_EQ(recusa([&] { g.ConferirCfop(2102); }).rfind("Número de CFOP inválido!\rFornecedor é da mesma", 0), 0u);

  const Date hoje = orvane::app::TXDataHora::DtBanco();
  orvane::receipts::TControllerGerarEntrada::Dados d;
  // A complete set of data that would be accepted. Each case below works on a copy of it and
  // changes one thing.
  d.cdtpentrada = 1;
  d.cdcfop = 1102;
  d.nuentrada = "123";
  d.nuserie = "1";
  d.dtemissao = hoje;
  d.dtentrada = hoje;
  d.nudocfiscalicms = "55";
  d.nuchave = chaveDe(ufEmpresa, hoje);
  struct Caso {
    const char* nome;
    std::function<void(orvane::receipts::TControllerGerarEntrada::Dados&)> mudar;
    std::string mensagem;
  };
  const std::string invalida = "Número da Chave Eletrônica inválido.\r";
  // The key is compared part by part with the data, and each message names the positions that
  // differ. The same foreign issuer is refused in one case and accepted in another, where the note
  // is marked as a stand-alone one.
  const std::vector<Caso> casos = {
      {"no type", [](auto& x) { x.cdtpentrada = 0; }, "documento é um campo obrigatório."},
      {"no series", [](auto& x) { x.nuserie.clear(); }, "número série é um campo obrigatório."},
      {"no key for model 55", [](auto& x) { x.nuchave.clear(); }, "chave é um campo obrigatório."},
      {"another state", [&](auto& x) { x.nuchave = chaveDe(outraUf, hoje); },
       invalida + "O código da unidade federativa do emitente (" + chaveDe(ufEmpresa, hoje).substr(0, 2) +
           ") não confere com a posição 1 e 2 (" + chaveDe(outraUf, hoje).substr(0, 2) + ")."},
      {"another issuer", [&](auto& x) { x.nuchave = chaveDe(ufEmpresa, hoje, "99999999000191"); },
       invalida + "O CNPJ (11222333000181) do emitente da nota não confere com a posição 7 até a 20 (99999999000191)."},
      {"another series", [](auto& x) { x.nuserie = "2"; },
       invalida + "A série (002) da nota não confere com a posição 23 até a 25 (001)."},
      {"another number", [](auto& x) { x.nuentrada = "124"; },
       invalida + "O número (000000124) da nota não confere com a posição 26 até a 34 (000000123)."},
      {"a stand-alone note passes the issuer", [&](auto& x) {
         x.nuchave = chaveDe(ufEmpresa, hoje, "99999999000191");
         x.boavulsa = true;
       }, ""},
      {"a model without key needs none", [](auto& x) {
         x.nudocfiscalicms = "01";
         x.nuchave.clear();
       }, ""},
  };
  for (const Caso& c : casos) {
    auto x = d;
    c.mudar(x);
    // A new controller for each case, as confirming changes the order and the entry it holds.
    orvane::receipts::TControllerGerarEntrada h;
    ASSERT_TRUE(h.CarregarOrdCompra(62));
    EXPECT_EQ(recusa([&] { h.Confirmar(x); }), c.mensagem) << c.nome;
  }
  // Series "1" matches the key's "001"; the unticked item leaves the order.
  m.last();
  m.edit();
  m.field("boativar").setString("N");
  m.post();
  m.first();
  m.edit();
  // The quantity is lowered from the 3 that are left to 2, so the result can show that the typed
  // one counts.
  m.field("qtitem").setDouble(2);
  m.post();
  ASSERT_EQ(recusa([&] { g.Confirmar(d); }), "");
  // Of three items one remains: the third had nothing left to deliver and the second was unticked.
  ASSERT_EQ(g.fordcompra.ItOrdCompra.Count(), 1);
  EXPECT_EQ(g.fordcompra.ItOrdCompra.items[0]->cditordcompra, 621);
  EXPECT_EQ(g.fordcompra.ItOrdCompra.items[0]->qtitem, 2) << "the quantity typed";
  EXPECT_EQ(g.fentrada.nuchavenfe, d.nuchave);
  // The note is not a stand-alone one, so its situation is "00".
  EXPECT_EQ(g.fentrada.nustdocumento, "00");
  EXPECT_EQ(g.fentrada.nuentrada, "123");
}

TEST_F(FormularioEntrada, GerarCompraOfThePurchaseOrderFormMakesTheReceiptOnTheGoodsReceiptForm) {
  // The order has status 5, with which the action is offered. Its two items have had nothing
  // received yet.
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdcondpagto, cdstordcompra) values "
       "(1, 63, 500, current_date, 1, 5)");
  const char* item =
      "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
      "vlunitario, vltotal) values (1, :i, 63, 7, '7', :q, 0, 10, :t)";
  exec(item, {{"i", 631}, {"q", 4}, {"t", 40}});
  exec(item, {{"i", 632}, {"q", 2}, {"t", 20}});
  orvane::receipts::view::registerForms();
  Tfrmentrada entrada;
  // The goods-receipt form is made and shown beforehand. The receipt has to appear on this one,
  // which is how the test can look at it.
  entrada.show();
  orvane::purchasing::view::TfrmOrdCompra ordem;
  ordem.show();
  ASSERT_TRUE(ordem.Abrir(63)) << ultima();
  QAction* gerar = ordem.findChild<QAction*>("actGerarCompra");
  ASSERT_NE(gerar, nullptr);
  EXPECT_TRUE(gerar->isVisible() && gerar->isEnabled()) << "an approved order gives its receipt";
  // The action may be on any of the form's toolbars, so all of them are searched.
  bool naBarra = false;
  for (QToolBar* t : ordem.findChildren<QToolBar*>()) naBarra = naBarra || t->actions().contains(gerar);
  EXPECT_TRUE(naBarra);
  PassosDialogo passos;
  passos.passos = {[&](QDialog& dlg) {
    auto& g = dynamic_cast<orvane::receipts::view::TfrmgerarEntrada&>(dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Gerar Compra");
    EXPECT_EQ(g.regras().mtb().recordCount(), 2);
    // The second item stays out.
    g.regras().mtb().last();
    g.regras().mtb().edit();
    g.regras().mtb().field("boativar").setString("N");
    // The unticked row is posted before the confirmation, so the mark is in the data the dialog
    // confirms and not still in an open row.
    g.regras().mtb().post();
    auto* tipo = dlg.findChild<QComboBox*>("cbxcdtpentrada");
    tipo->setCurrentIndex(tipo->findData(QVariant::fromValue<qlonglong>(1)));
    // The signal that Qt keeps for a person's choice is sent by hand; it is what makes the dialog
    // propose the type's CFOP, checked just after.
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(tipo->currentText().toStdString(), "COMPRA - COMPRA") << "the short name, then the name";
    EXPECT_EQ(dlg.findChild<QLineEdit*>("cbxcdcfop")->text().toStdString(), "1102");
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtnuentrada"), "5566");
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtnuserie"), "1");
    auto* modelo = dlg.findChild<QComboBox*>("cbxnudocfiscalicms");
    // Model 01 is found by the value kept with the row, so the text shown in the list does not
    // matter.
    modelo->setCurrentIndex(modelo->findData(QStringLiteral("01")));
    EXPECT_FALSE(dlg.findChild<QLineEdit*>("edtnuchave")->isVisible()) << "model 01 takes no key";
    orvane::uitest::fotografar(dlg, "gerar-compra", false);
    dlg.findChild<QPushButton*>("btnOk")->click();
  }};
  gerar->trigger();
  EXPECT_EQ(passos.mostrados, 1);
  const std::int64_t cd = getInt("select cdentrada from entrada where nuentrada='5566'");
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(entrada.qry().field("cdentrada").asInt64(), cd) << "shown on the goods-receipt form";
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c", {{"c", cd}}), 1);
  // The item names the first order item, the ticked one, so the choice made in the dialog reached
  // the stored receipt.
  EXPECT_EQ(getInt("select cditordcompra from itentrada where cdentrada=:c", {{"c", cd}}), 631);
  // The first item was received whole and the second not at all, which leaves the order received
  // in part.
  EXPECT_EQ(getStr("select qtatendida from itordcompra where cditordcompra=631"), "4");
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdordcompra=63"), 3) << "received in part";
}

// ------------------------------------------------------------------ Desacordo CTE

TEST_F(FormularioEntrada, DesacordoCteStoresTheRequestWithTheKeysDigitsAndAJustificationOfFifteenCharacters) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 92, '7531', '1', 1, 500, '01')");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(92));
  QAction* a = f.findChild<QAction*>("actctedesacordo");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isVisible() && a->isEnabled());
  // 44 digits in the layout of an access key, written without separators. The edit shows it
  // through a mask, and the stored value must be this text again.
  const std::string chave = "35261211222333000181570010000001231000000010";
  PassosDialogo passos;
  std::vector<std::string> depois;
  // Builds a step that fills the whole dialog and differs only in the justification. The message
  // is noted right after the click, since the next attempt would replace it as the last one.
  auto preencher = [&](const char* justificativa) {
    return [&, justificativa](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Desacordo Prestação Serviço CTE");
      auto* uf = d.findChild<QComboBox*>("cbxcduf");
      uf->setCurrentIndex(1);
      auto* k = d.findChild<QLineEdit*>("edtnuchavenfe");
      k->setFocus();
      // The edit has a mask, so the cursor is taken to its beginning before typing; the digits
      // would otherwise start wherever it stood.
      k->home(false);
      QTest::keyClicks(k, QString::fromStdString(chave));
      d.findChild<QPlainTextEdit*>("memjustificativa")->setPlainText(QString::fromUtf8(justificativa));
      orvane::uitest::fotografar(d, "desacordo-cte", false);
      d.findChild<QPushButton*>("btnok")->click();
      depois.push_back(ultima());
      EXPECT_TRUE(d.isVisible()) << "without the CT-e road the dialog stays open";
    };
  };
  // 256 characters, one more than the largest justification accepted. The first text has 14, one
  // less than the smallest, and the last one 15.
  const std::string longa(256, 'x');
  passos.passos = {preencher("quatorze letra"), preencher(longa.c_str()), preencher("quinze letras!!")};
  a->trigger();
  a->trigger();
  a->trigger();
  ASSERT_EQ(depois.size(), 3u);
  EXPECT_EQ(depois[0], "Justificativa tem que ter mais que 14 caracteres.");
  EXPECT_EQ(depois[1], "Justificativa tem que ter no máximo 255 caracteres.") << "the event's xObs holds 255";
  EXPECT_EQ(depois[2], "Desacordo registrado.\rO envio do evento à Sefaz ainda não está disponível.");
  // Two attempts were refused and one accepted. One row shows that the refusals stored nothing.
  EXPECT_EQ(getInt("select count(*) from ctedesacordo"), 1) << "only the accepted request is stored";
  EXPECT_EQ(getStr("select nuchavenfe from ctedesacordo"), chave) << "the key's 44 digits, without the mask's dots";
  EXPECT_EQ(getStr("select dsobservacao from ctedesacordo"), "quinze letras!!");
}

// "Compra Referenciada": the table editor over the entry's referenced purchases only.
TEST_F(FormularioEntrada, CompraReferenciadaEditsTheReferencedPurchasesOfTheEntryShown) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 89, '9753', '1', 1, 500, '01')");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms) "
       "values (1, 82, '820', '1', 1, 500, '01')");
  // One reference belongs to the entry shown and the next to another entry. The editor must list
  // only the first.
  exec("insert into entradareferenciada (cdempresa, cdentradareferenciada, cdentrada, cdentradaorigem, "
       "nuentradaorigem) values (1, 891, 89, 80, 800)");
  exec("insert into entradareferenciada (cdempresa, cdentradareferenciada, cdentrada, cdentradaorigem, "
       "nuentradaorigem) values (1, 881, 88, 81, 810)");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(89));
  orvane::uitest::RoteiroDialogo roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  int linhas = -1;
  roteiro.passos = [&](QDialog& d) -> int {
    // Any dialog other than the table editor is rejected, and the count of rows stays at -1, a
    // value that fails the check below.
    auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
    if (!t) return QDialog::Rejected;
    db::Dataset& ds = t->grade().modelo().dados();
    linhas = ds.recordCount();
    t->grade().actinserir()->trigger();
    // Only the origin and its number are typed. The entry the row belongs to is filled by the
    // editor, which the final count by entry confirms.
    ds.field("cdentradaorigem").setInt64(82);
    ds.field("nuentradaorigem").setInt64(820);
    t->grade().actgravar()->trigger();
    t->btnfecharClick();
    return QDialog::Accepted;
  };
  executar(f, "actentradareferenciada");
  EXPECT_EQ(linhas, 1) << "another entry's references are not shown; " << ultima();
  EXPECT_EQ(getInt("select count(*) from entradareferenciada where cdentrada=89"), 2) << ultima();
  EXPECT_EQ(getInt("select count(*) from entradareferenciada where cdentrada=89 and nuentradaorigem=820"), 1);
}

// "Compra Relacionada": a number typed finds the stored entry and shows its
// dates, supplier and totals; the origin cannot be deleted while it is named.
TEST_F(FormularioEntrada, CompraRelacionadaTakesAnEntryByItsNumberAndKeepsItFromBeingDeleted) {
  // Entry 85 is the origin, with total, ICMS and IPI, and 86 the one that will name it. Both
  // belong to the same supplier.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, dtemissao, dtsaida, cdcfop, nustdocumento, cdtpfrete, vltotal, vlicms, vlipi) values (1, 85, "
       "'8585', '1', 2, 'F', 500, '01', current_date, current_date, 1102, '00', '9', 77, 7, 1)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, dtemissao, dtsaida, cdcfop, nustdocumento, cdtpfrete) values (1, 86, '8686', '1', 2, 'F', "
       "500, '01', current_date, current_date, 1102, '00', '9')");
  for (auto [i, e] : {std::pair{850, 85}, std::pair{860, 86}})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, "
         "vlunitario, vltotal, vlcontabil) values (1, :i, :e, 7, '7', 1102, 1, 10, 10, 10)",
         {{"i", i}, {"e", e}});
  // The openers are only recorded, so the double clicks at the end do not change the entry on this
  // form.
  Aberturas aberturas({"entrada", "fornecedor"});
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(86));
  EXPECT_TRUE(f.tela().has("tbsCompraRelacionada"));
  executar(f, "acteditar");
  executar(f, "actentradarelacionadainserir");
  db::Query& r = f.qryentradarelacionada();
  ASSERT_EQ(r.state(), State::Insert) << ultima();
  r.field("nuentradaorigem").setString("8585");
  EXPECT_EQ(r.field("cdentradaorigem").asInt64(), 85);
  EXPECT_EQ(r.field("nmfornecedor").asString(), "FORNECEDOR LOCAL");
  // The number alone was typed; the code, the supplier's name and the total came from the stored
  // entry.
  EXPECT_EQ(r.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(77));
  // The refused number leaves the row as it was, so the post after it stores the link to entry 85.
  EXPECT_EQ(recusa([&] { r.field("nuentradaorigem").setString("4242"); }), "Compra 4242 não encontrada.");
  r.post();
  auto* g = f.findChild<orvane::platform::widgets::DataGrid*>("grdentradarelacionada");
  ASSERT_NE(g, nullptr);
  // The "Compra" cell's search: the entry chosen fills a new row.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, dtemissao, dtsaida, cdcfop, nustdocumento, cdtpfrete, vltotal) values (1, 84, '8484', '1', 2, "
       "'F', 501, '01', current_date, current_date, 1102, '00', '9', 44)");
  {
    orvane::uitest::ConduzirDialogo conduzir;
    conduzir.passo = [](QDialog& d) {
      auto& busca = dynamic_cast<orvane::ui::view::TfrmLocalizarEntrada&>(d);
      // The search is narrowed to supplier 501, and entry 84 is the only one it has, so accepting
      // takes that one.
      d.findChild<QLineEdit*>("edtcdfornecedor")->setText("501");
      busca.btnFindClick();
      busca.accept();
    };
    orvane::ui::view::setExecucaoDialogo(&conduzir);
    struct Volta {
      ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
    } volta;
    executar(f, "actentradarelacionadainserir");
    // The search is asked for on the last row, the one just inserted, with the cursor in the
    // column that holds the number.
    g->view()->setCurrentIndex(g->rows().index(g->rows().rowCount() - 1, g->model().columnOf("nuentradaorigem")));
    emit g->searchRequested();
  }
  EXPECT_EQ(r.field("cdentradaorigem").asInt64(), 84) << ultima();
  EXPECT_EQ(r.field("nuentradaorigem").asString(), "8484");
  EXPECT_EQ(r.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(44));
  r.post();
  ASSERT_EQ(salvar(f), "");
  // Both rows are stored, the one typed by number and the one brought by the search.
  EXPECT_EQ(getInt("select count(*) from entradarelacionada where cdentrada=86 and cdentradaorigem in (84, 85)"), 2);
  // Opened from the grid.
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsCompraRelacionada"));
  // The tab is in front, so the cells have their place. The first row is the one of entry 85,
  // whose entry and supplier are expected.
  clicarDuasVezes(*g, "nuentradaorigem");
  clicarDuasVezes(*g, "cdfornecedor");
  EXPECT_EQ(aberturas.abertos, (std::vector<std::string>{"entrada 85", "fornecedor 500"}));
  // The origin stays while the other names it.
  ASSERT_TRUE(f.Abrir(85));
  person.answer(orvane::core::ButtonYes);
  // The Yes is already given, so the deletion would go on if it were only a matter of confirming;
  // the link is what stops it, and the message names both entries.
  executar(f, "actexcluir");
  EXPECT_EQ(ultima(), "É nessário excluir a nota de compra 8585 na grade de \"COMPRA RELACIONADA\" na nota de compra "
                      "8686.");
  EXPECT_EQ(getInt("select count(*) from entrada where cdentrada=85"), 1);
}

// ------------------------------------------------------------------ return of an outgoing invoice

namespace devolucao_compra {

// The main window as far as opening a record needs it: every action is
// available; the goods-receipt form's action brings the form made beforehand.
class Janela : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Nothing is locked in this window, so whether a record opens depends on the code that asks for
  // it.
  bool acaoDisponivel(std::string_view) const override { return true; }
  // Notes each action and gives the name of the form that would be in front. Only the
  // goods-receipt action answers true; for any other the caller is told that nothing was opened.
  bool executarAcao(std::string_view acao) override {
    acoes.emplace_back(acao);
    atual = acao == "actentrada" ? "frmentrada" : std::string(acao);
    return acao == "actentrada";
  }
  std::string formularioAtual() const override { return atual; }
  // The actions asked for, in order.
  std::vector<std::string> acoes;
  // The name that formularioAtual returns: the goods-receipt form after its action, or the
  // action's own name after another one.
  std::string atual;
};

}  // namespace devolucao_compra

// An invoice to a customer of another state with two items (901: 5 sold, 1
// back already, full ICMS; 902: 2 sold): "Devolução" > "Compra" of the
// invoice form opens "Gerar Compra" for the customer, and the ticked item
// with the quantity typed becomes a stored goods receipt shown on its form.
TEST_F(FormularioEntrada, DevolucaoCompraOfTheInvoiceFormStoresTheReturnOfTheTickedItemsAndShowsIt) {
  // Customer 601 is of another state, so the return enters under 2202 and not 1202. Type 3 is for
  // customers and asks for no payables. The first invoice item has 5 units with 1 back, the second
  // 2 units with none.
  script(R"(
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cduf, nucnpj)
      VALUES (1, 601, 'CLIENTE DE FORA', 'CLIENTE DE FORA SA', 'J', )" + std::to_string(outraUf) + R"(,
      '11.444.777/0001-61');
    INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
      boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf)
      VALUES (1, 3, 'DEVOLUCAO DE CLIENTE', 'DEVOLUCAO', 'C', 'N', 'N', 'S', 'S', 'S', 'S', 'N', 1202, 2202);
    INSERT INTO serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar)
      VALUES (1, 1, '55', 'SERIE 1', 100, 'S');
    INSERT INTO tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, boicms)
      VALUES (1, 1, 'VENDA', 1, 'S', 'C', 5102, 6102, 'S');
    INSERT INTO saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, tpentsai, dtemissao, cdcfop,
      nustdocumento, tpforncliente)
      VALUES (1, 900, 900, 1, 1, 601, 'S', current_date, 6102, '00', 'C');
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, qtentrada, vlunitario,
      vltotal, nusticms, alicms, vlbaseicms, vlicms, borecuperaicms, alipi, vlbaseicmsred)
      VALUES (1, 901, 900, 7, '7', 6102, 5, 1, 10, 50, '00', 12, 50, 6, 'N', 0, 7);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, qtentrada, vlunitario,
      vltotal, nusticms)
      VALUES (1, 902, 900, 7, '7', 6102, 2, 0, 10, 20, '40');
  )");
  // Registering the forms also puts the "Compra" entry in the invoice form, so it comes before
  // that form is built.
  orvane::receipts::view::registerForms();
  devolucao_compra::Janela janela;
  // The window stands for the main one while the record is opened. It and the goods-receipt form
  // are made before the action that needs them.
  janela.show();
  Tfrmentrada entrada;
  entrada.show();
  orvane::invoicing::view::Tfrmsaida saida;
  saida.show();
  ASSERT_TRUE(saida.Abrir(900)) << ultima();
  QAction* compra = saida.findChild<QAction*>("actGerarDevolucaoEntrada");
  ASSERT_NE(compra, nullptr);
  EXPECT_TRUE(compra->isVisible() && compra->isEnabled()) << "installed by the goods receipt";

  const Date hoje = orvane::app::TXDataHora::DtBanco();
  PassosDialogo passos;
  std::vector<std::string> recusas;
  passos.passos = {[&](QDialog& dlg) {
    auto& g = dynamic_cast<orvane::receipts::view::TfrmgerarEntrada&>(dlg);
    EXPECT_EQ(dlg.findChild<QLabel*>("lblcdfornecedor")->text().toStdString(), "Cliente");
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edtcdfornecedor")->text().toStdString(), "601");
    // The customer comes from the invoice and cannot be changed in the dialog, so its edit is
    // locked.
    EXPECT_FALSE(dlg.findChild<QLineEdit*>("edtcdfornecedor")->isEnabled());
    EXPECT_EQ(dlg.findChild<QLabel*>("lblrzsocial")->text().toStdString(), "CLIENTE DE FORA SA");
    EXPECT_FALSE(dlg.findChild<QLineEdit*>("edtcdcondpagto")->isVisible()) << "a return takes no terms";
    db::Dataset& m = g.regras().mtb();
    ASSERT_EQ(m.recordCount(), 2);
    m.first();
    // 5 sold less 1 already back leaves 4, which is also the limit quoted by the refusal below.
    EXPECT_EQ(m.field("qtitem").asDouble(), 4) << "what has not come back yet";
    EXPECT_EQ(m.field("nuclfiscal").asString(), "72085100");
    m.edit();
    // 5 is one more than what is left and -2 is below zero. Both are refused on the open row, and
    // the 2 typed after them is accepted.
    recusas.push_back(recusa([&] { m.field("qtitem").setDouble(5); }));
    recusas.push_back(recusa([&] { m.field("qtitem").setDouble(-2); }));
    m.field("qtitem").setDouble(2);
    m.post();
    m.last();
    m.edit();
    m.field("boativar").setString("N");
    m.post();
    // A supplier's type is refused for a customer; the customer's type
    // proposes the other-state CFOP, and a CFOP of the own state is refused.
    auto* tipo = dlg.findChild<QComboBox*>("cbxcdtpentrada");
    // The refused type is tried first and its message noted, because the choice of the right type
    // would put other messages after it.
    tipo->setCurrentIndex(tipo->findData(QVariant::fromValue<qlonglong>(1)));
    emit tipo->activated(tipo->currentIndex());
    recusas.push_back(ultima());
    tipo->setCurrentIndex(tipo->findData(QVariant::fromValue<qlonglong>(3)));
    emit tipo->activated(tipo->currentIndex());
    auto* cfop = dlg.findChild<QLineEdit*>("cbxcdcfop");
    EXPECT_EQ(cfop->text().toStdString(), "2202");
    // The rule is asked directly with the in-state CFOP. The customer is of another state, so only
    // codes beginning with 2 or 3 will do.
    recusas.push_back(recusa([&] { g.regras().ConferirCfop(1202); }));
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtnuentrada"), "777");
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtnuserie"), "1");
    auto* modelo = dlg.findChild<QComboBox*>("cbxnudocfiscalicms");
    modelo->setCurrentIndex(modelo->findData(QStringLiteral("55")));
    EXPECT_TRUE(dlg.findChild<QLineEdit*>("edtnuchave")->isVisible());
    EXPECT_TRUE(dlg.findChild<QLineEdit*>("edtnmfile")->isVisible()) << "the file with the key";
    // A stand-alone note: the tax office's CNPJ in the key.
    dlg.findChild<QCheckBox*>("ckbboavulsa")->setChecked(true);
    // The key has the customer's state and the number typed above, but the issuer of another
    // party. It is accepted because the stand-alone box was ticked before.
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtnuchave"),
                     QString::fromStdString(chaveDe(outraUf, hoje, "99999999000191", "55", "001", "000000777")));
    dlg.findChild<QPushButton*>("btnOk")->click();
  }};
  compra->trigger();
  ASSERT_EQ(passos.mostrados, 1);
  // The four refusals are counted before they are read by position, so a missing one fails here
  // and not by reading past the end.
  ASSERT_EQ(recusas.size(), 4u);
  EXPECT_EQ(recusas[0], "Quantidade não pode ser maior do que a quantidade disponível para devolução (4).");
  EXPECT_EQ(recusas[1], "Quantidade não pode ser NEGATIVO.\rAltere o valor para continuar.");
  EXPECT_EQ(recusas[2], "Tipo de compra é de fornecedor.");
  EXPECT_EQ(recusas[3], "Número de CFOP inválido!\rCliente é de uma unidade federativa diferente da Empresa.\rDigite "
                        "um número que comece com 2 ou 3 para continuar.");

  const std::int64_t cd = getInt("select cdentrada from entrada where nuentrada='777'");
  ASSERT_NE(cd, 0) << ultima();
  const db::Params e{{"c", cd}};
  // The entry has the customer and no supplier, type 3 and its other-state CFOP. The situation
  // comes from the stand-alone box and the series from what was typed.
  EXPECT_EQ(getStr("select cdcliente || ' ' || coalesce(cdfornecedor, 0) || ' ' || cdtpentrada || ' ' || cdcfop || ' '"
                   " || nustdocumento || ' ' || nudocfiscalicms || ' ' || nuserie from entrada where cdentrada=:c", e),
            "601 0 3 2202 08 55 1")
      << "a stand-alone note is of situation 08";
  // Two rows were in the dialog and one was unticked, so one item is stored.
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=:c", e), 1) << "the unticked item stays out";
  // The item keeps the invoice's full ICMS (its rate, on the base of the
  // quantity returned) and recovers it; without a tax rule PIS and COFINS go
  // out of the credit and the IPI it did not charge.
  EXPECT_EQ(getStr("select cditsaida || ' ' || cdsaida || ' ' || cast(qtitem as integer) || ' ' || vltotal || ' ' || "
                   "nusticms || ' ' || cast(alicms as numeric(9, 2)) || ' ' || vlbaseicms || ' ' || vlicms || ' ' || borecuperaicms || ' ' || "
                   "nustpis || nustcofins || ' ' || nustipi || ' ' || vlbaseicmsred || ' ' || cdcfop from itentrada "
                   "where cdentrada=:c", e),
            "901 900 2 20.0000 00 12.00 20.0000 2.4000 S 9898 49 7.0000 2202");
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=901"), "3") << "1 back before, 2 now";
  EXPECT_EQ(getInt("select cdentrada from itsaida where cditsaida=901"), cd);
  EXPECT_EQ(getStr("select qtentrada from itsaida where cditsaida=902"), "0");
  // The form made at the beginning is the one that shows the new entry, so no second form was
  // needed.
  EXPECT_EQ(entrada.qry().field("cdentrada").asInt64(), cd) << "shown on the goods-receipt form";
}

// "Gerar Compra"'s keys: F11 in the terms opens their search and shows the
// name of the terms chosen; Enter in the number moves on instead of pressing
// "&Ok".
TEST_F(FormularioEntrada, GerarCompraSearchesTheTermsWithF11AndEnterMovesOn) {
  // The order has terms 1, which the dialog proposes; the search below changes them to 3.
  exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdcondpagto, cdstordcompra) values "
       "(1, 64, 500, current_date, 1, 1)");
  exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida) "
       "values (1, 641, 64, 7, '7', 2, 0)");
  // The code the search will answer with, prepared before the key is pressed.
  busca.codigos.push_back(3);
  PassosDialogo passos;
  std::string termos, nome;
  bool fechou = true;
  passos.passos = {[&](QDialog& dlg) {
    auto* cond = dlg.findChild<QLineEdit*>("edtcdcondpagto");
    EXPECT_EQ(cond->text().toStdString(), "1") << "the order's terms";
    cond->setFocus();
    // F11 must both write the code in the edit and show the name beside it. The two texts are
    // copied inside the step, since the dialog does not outlast the call.
    QTest::keyClick(cond, Qt::Key_F11);
    termos = cond->text().toStdString();
    nome = dlg.findChild<QLabel*>("lblnmcondpagto")->text().toStdString();
    auto* numero = dlg.findChild<QLineEdit*>("edtnuentrada");
    numero->setFocus();
    QTest::keyClicks(numero, "77");
    // Enter in a dialog would normally press its default button. Here it has to leave the number
    // for another box, with the dialog still open.
    QTest::keyClick(numero, Qt::Key_Return);
    fechou = !dlg.isVisible();
    EXPECT_NE(QApplication::focusWidget(), numero);
    dlg.reject();
  }};
  // The step rejects the dialog, so the call gives 0 and no entry is stored.
  EXPECT_EQ(orvane::receipts::view::TfrmgerarEntrada::Gerarentrada(64), 0);
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(termos, "3");
  EXPECT_EQ(nome, "A VISTA");
  EXPECT_FALSE(fechou);
  EXPECT_EQ(getInt("select count(*) from entrada"), 0);
}


// The payables take the colour of their status: red bold and struck out,
// blue bold, any other colour plain, none black; the names of the account
// and cost centre sit hidden beside their numbers.
TEST_F(FormularioEntrada, PayablesAreDrawnInTheColourOfTheirStatus) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
       "dtemissao, dtsaida) values (1, 95, '11223', '1', 1, 500, '01', current_date, current_date)");
  exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, nuautpagto, dtemissao, dtvencimento, "
       "dtprorrogacao, vlautpagto, cdstautpagto) values (1, 951, 95, 500, '11223/1', current_date, current_date, "
       "current_date, 10, 1)");
  // The stored number and how it should look. The colour is kept in blue, green, red order: 255 is
  // red and 0xFF0000 is blue.
  struct Caso {
    std::optional<int> nucor;
    QColor cor;
    bool negrito, riscado;
  };
  Tfrmentrada f;
  f.show();
  for (const Caso& c : {Caso{std::nullopt, QColor(0, 0, 0), false, false}, Caso{255, QColor(255, 0, 0), true, true},
                        Caso{0xFF0000, QColor(0, 0, 255), true, false}, Caso{0x008000, QColor(0, 128, 0), false, false}}) {
    SCOPED_TRACE(c.nucor ? std::to_string(*c.nucor) : "none");
    // The status row is changed for each case, with a null for the one without a colour, and the
    // entry is opened again so the payable takes the new value.
    exec("update stautpagto set nucor = :c where cdstautpagto = 1",
         {{"c", c.nucor ? orvane::core::Value(std::int64_t{*c.nucor}) : orvane::core::Value()}});
    ASSERT_TRUE(f.Abrir(95));
    auto& g = f.grdautpagto();
    for (const char* k : {"nmcntcusto", "nmplconta", "nucor"}) EXPECT_GE(g.model().columnOf(k), 0) << k;
    ASSERT_EQ(g.rows().rowCount(), 1);
    const QModelIndex i = g.rows().index(0, g.model().columnOf("nuautpagto"));
    // A cell without a colour of its own may give no value at all, which is read as black, the
    // colour it is then drawn in.
    const QVariant v = i.data(Qt::ForegroundRole);
    EXPECT_EQ(v.isValid() ? v.value<QBrush>().color() : QColor(0, 0, 0), c.cor);
    const QFont fonte = i.data(Qt::FontRole).value<QFont>();
    // Red has both marks, blue only the bold, and the green neither, so the font goes by the
    // colour and not by there being one.
    EXPECT_EQ(fonte.bold(), c.negrito);
    EXPECT_EQ(fonte.strikeOut(), c.riscado);
  }
  f.resize(1366, 768);
  f.findChild<QTabWidget*>()->setCurrentWidget(f.findChild<QWidget*>("tbsAutpagto"));
  foto(f, "entrada_contas_a_pagar");
}

// The navigators of the entry's grids: "Filtrar" shows the filter row and
// "Agrupar" the group-by box of their own grid only, and a second click hides
// them again.
TEST_F(FormularioEntrada, EachGridsNavigatorShowsItsOwnFilterRowAndGroupByBox) {
  // Seven grids, each with its navigator. Both actions are found by the navigator's name followed
  // by the word for the action, so that naming must be kept.
  Tfrmentrada f;
  f.show();
  const std::vector<std::pair<const char*, const char*>> grades = {
      {"tbvNavigator", nullptr},       {"tlbautpagto", "grdautpagto"},
      {"tlbentradaefd0450", "grdentradaefd0450"}, {"tlbentradac111", "grdentradac111"},
      {"tlbentradarelacionada", "grdentradarelacionada"}, {"tlbentradaajusteicms", "grdentradaajusteicms"},
      {"tlbconsultanavegador", "grdconsulta"}};
  // The item grid is reached through the form and has no name in the list; a null name stands for
  // it.
  auto grade = [&f](const char* nome) -> orvane::platform::widgets::DataGrid& {
    return nome ? *f.findChild<orvane::platform::widgets::DataGrid*>(nome) : f.tbv();
  };
  for (auto [nav, nome] : grades) {
    SCOPED_TRACE(nav);
    ASSERT_NE(nome ? f.findChild<orvane::platform::widgets::DataGrid*>(nome) : &f.tbv(), nullptr);
    auto* filtrar = f.findChild<QAction*>(QString(nav) + "filtrar");
    auto* agrupar = f.findChild<QAction*>(QString(nav) + "agrupar");
    ASSERT_NE(filtrar, nullptr);
    ASSERT_NE(agrupar, nullptr);
    EXPECT_EQ(agrupar->text(), "Agrupar");
    orvane::platform::widgets::DataGrid& g = grade(nome);
    // The state before the clicks is kept and compared, so it does not matter whether a grid
    // starts with its filter row or group box shown.
    const bool filtro = g.filterRowVisible(), grupo = g.groupBoxVisible();
    std::vector<bool> outros;
    // The group boxes of all seven are noted, so the loop after the clicks can tell whether any
    // other grid changed along.
    for (const auto& o : grades) outros.push_back(grade(o.second).groupBoxVisible());
    filtrar->trigger();
    agrupar->trigger();
    EXPECT_NE(g.filterRowVisible(), filtro);
    EXPECT_NE(g.groupBoxVisible(), grupo);
    for (std::size_t i = 0; i < grades.size(); ++i) {
      // The names come from the same list, so comparing the pointers is enough to pass over the
      // grid under test.
      if (grades[i].second == nome) continue;
      EXPECT_EQ(grade(grades[i].second).groupBoxVisible(), outros[i]) << grades[i].first;
    }
    // The second click on each must bring back the state noted at the start, which also leaves the
    // grid as it was for the next round.
    agrupar->trigger();
    filtrar->trigger();
    EXPECT_EQ(g.filterRowVisible(), filtro);
    EXPECT_EQ(g.groupBoxVisible(), grupo);
  }
}

}  // namespace

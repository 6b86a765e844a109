// The point of sale offscreen on a company that issues NFC-e against the local
// tax authority: the keys of a sale, the item adjustments, the payments with
// change, discounts and card brands, the NFC-e it issues, the CFOP of its
// items, a closed cash account and a send that fails.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "session/classe/catalogo.h"
#include "core/errors.h"
#include "einvoice/issue/view/registro.h"
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "einvoice/settings/zazi/dfe.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/classe/gerar.h"
#include "session/reference/orm/cfop.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "tests/support/testkit.h"
#include "tests/ui/foto.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFCE;
using einvoice::TStatusPDV;
using einvoice::view::Tfrmnfce;

// The value dialogs of F8 to F10 answered with the next value, without a modal loop.
class Valores : public ui::view::ExecucaoDialogo {
 public:
  // Answers are used up from the front, one for each value dialog, so their order is the order of
  // the keys pressed.
  std::vector<QString> respostas;
  // Takes the title of every dialog that is run, those refused below included, so a test can check
  // which ones were opened and in what order.
  std::vector<QString> titulos;
  // Stands in for the modal loop: writes the next answer into the dialog and accepts it. Another
  // kind of dialog, or a value dialog with no answer left, is rejected as if the user had
  // cancelled, so a test does not hang on it.
  int executar(QDialog& d) override {
    titulos.push_back(d.windowTitle());
    auto* v = qobject_cast<finance::view::Tfrmdlgtransferiradntcliente*>(&d);
    if (!v || respostas.empty()) return QDialog::Rejected;
    v->edtvalor()->setText(respostas.front());
    respostas.erase(respostas.begin());
    return QDialog::Accepted;
  }
};

// The products, types and lists are set up once for the suite, while the dialog runner is set for
// each test. A test that changes a shared row such as an item type or the series puts it back,
// because the tests after it count on it.
class Pdv : public IssueFixture {
 protected:
  // The rows go in before the lists are read, because the lists hold in memory what the tables had
  // at the time of reading. A row changed later is not seen through a list until its Ler runs
  // again.
  static void SetUpTestSuite() {
    IssueFixture::SetUpTestSuite();
    exec("update serie set boativar = 'S' where cdempresa = 1");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
         "'MERCADORIA', 'S', 'N')");
    // The sale type sits on series 2, which is why the tests read the invoice number from that
    // series. With that series inactive the screen finds no type for the NFC-e and refuses to
    // open.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, boduplicata, "
         "bovlduplicatadiferentevltotal) values (1, 2, 'VENDA NFCE', 2, 'S', 'C', 'S', 'N')");
    // extra adds column names and valores their values; each starts with a comma and both must
    // name the same number in the same order. Every product costs 90 and starts with 100 in stock,
    // the figures behind the totals and refusals in the tests.
    auto produto = [](int cd, const char* nome, const char* nusticms, const char* extra, const char* valores) {
      exec(::orvane::testkit::comEstoque(
          std::string("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bosaida, nuclfiscal, cdunidade, "
                      "cdorigem, cdtpitem, vlvenda, qtestoque, nusticms, alicms, cdgrupo, cdtpproduto") +
          extra + ") values (1, " + std::to_string(cd) + ", '" + nome + "', 'S', 'S', '84713012', 1, '0', '00', 90, "
          "100, '" + nusticms + "', 18, 100, 1" + valores + ")"));
    };
    // The three differ in what decides their CFOP: 10 is plain goods and gives 5102, 11 has
    // bocombustivel and gives 5656, 12 has nusticms 60 and gives 5405.
    produto(10, "CANETA AZUL", "00", "", "");
    produto(11, "GASOLINA COMUM", "00", ", bocombustivel", ", 'S'");
    produto(12, "REFRIGERANTE", "60", ", nucest", ", '0300100'");
    fiscal::listasFiscais().sticms.Ler("", "", false);
    stock::listasProdutos().tpitem.Ler("", "", false);
    stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, nudias) values (1, 1, 'A VISTA', 0)");
    // The suite owns this list and the session lists hold just the pointer, so it has to live
    // until the last test is over.
    cfops = new masterdata::TcfopList();
    cfops->Ler("", false);
    invoicing::sessionLists().cfop = cfops;
  }
  static void TearDownTestSuite() {
    // The session's settings object keeps what it read for this company.
    einvoice::TDfeZazi::sessao() = einvoice::TDfeZazi();
    delete cfops;
    cfops = nullptr;
    // These lists are shared by the whole process; emptied here, they do not carry this suite's
    // products and item types into the next one.
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    IssueFixture::TearDownTestSuite();
  }
  // gtest builds a new fixture object for each test, and valores with it, so the runner has to be
  // pointed at the new one each time.
  void SetUp() override {
    IssueFixture::SetUp();
    ui::view::setExecucaoDialogo(&valores);
    // The catalogue outlives a single test, so the forms are registered just when the action is
    // not there yet.
    if (!app::ActionCatalogue::instance().handler("actpdv")) einvoice::view::registerForms();
  }
  // The runner is taken away before the fixture object, and valores with it, is destroyed.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    IssueFixture::TearDown();
  }

  std::unique_ptr<Tfrmnfce> abrir() {
    auto f = std::make_unique<Tfrmnfce>();
    f->show();
    f->activateWindow();
    // The keys of the sale need an active window to reach their shortcuts. This is an EXPECT
    // because the ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // Triggering a disabled QAction does nothing and reports nothing, so the state is checked first.
  // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
  // next line.
  static void acionar(Tfrmnfce& f, const char* nome) {
    QAction* a = f.acao(nome);
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  }
  // Sends the text as key events, as a cashier would, so what the field does while typing happens
  // too. The keys add to what the field holds unless that text is selected, hence the clear()
  // before some calls.
  static void digitar(QLineEdit* e, const QString& texto) {
    e->setFocus();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  // A sale of the products typed, paid by the entries (action, value).
  static void vender(Tfrmnfce& f, const std::vector<QString>& produtos,
                     const std::vector<std::pair<const char*, QString>>& entradas) {
    // Stops when the payments are entered: nothing is issued until the caller presses F7 or
    // triggers actFinalizarVenda. A step that fails in here does not stop the test, so callers
    // check the status afterwards.
    acionar(f, "actAbrirVenda");
    for (const QString& p : produtos) digitar(f.edProduto(), p);
    acionar(f, "actpagamento");
    for (const auto& [acao, valor] : entradas) {
      acionar(f, acao);
      // A card takes its brand before its value. The name is wrapped in a std::string because
      // comparing two const char* would compare addresses.
      if (std::string(acao) == "actcartaocredito") acionar(f, "actbandeira1");
      if (std::string(acao) == "actcartaodebito") acionar(f, "actbandeira2");
      f.edtvalor()->setText(valor);
      QTest::keyClick(f.edtvalor(), Qt::Key_Return);
    }
  }
  // Joins everything the user was told, mostly to explain a failed check.
  std::string mensagens() const {
    std::string r;
    for (const auto& m : s->person.messages()) r += m.text + " | ";
    return r;
  }
  // Gives an empty string when nothing was said, so the comparison fails with a readable text
  // instead of calling back() on an empty list.
  std::string ultimaMensagem() const {
    return s->person.messages().empty() ? std::string() : s->person.messages().back().text;
  }

  Valores valores;
  // Static because SetUpTestSuite fills it before any fixture object exists.
  static masterdata::TcfopList* cfops;
};

masterdata::TcfopList* Pdv::cfops = nullptr;

TEST_F(Pdv, TheKeysOfASaleAndTheItemAdjustments) {
  auto f = abrir();
  EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE");
  EXPECT_FALSE(f->pnlproduto()->isVisible());
  QTest::keyClick(f.get(), Qt::Key_F2);
  EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvvenda);
  EXPECT_EQ(f->lbMensagem()->text(), "INFORME O PRODUTO");
  EXPECT_TRUE(f->pnlproduto()->isVisible());

  // "2*" then the code sells two; the next product one again.
  f->edProduto()->setFocus();
  // No Return is sent: the asterisk alone takes the number as the quantity and empties the field
  // for the code.
  QTest::keyClicks(f->edProduto(), "2*");
  EXPECT_TRUE(f->edProduto()->text().isEmpty());
  digitar(f->edProduto(), "10");
  digitar(f->edProduto(), "10");
  // The same code typed twice makes two rows, not one with three units. The first is 2 x 90 = 180
  // and the second 90, together 270.
  ASSERT_EQ(f->grditem()->rowCount(), 2);
  EXPECT_EQ(f->grditem()->item(0, 3)->text(), "2");
  EXPECT_EQ(f->grditem()->item(0, 5)->text(), "180,00");
  EXPECT_EQ(f->grditem()->item(1, 3)->text(), "1");
  EXPECT_EQ(f->rotulo("lbltotal")->text(), "270,00");
  EXPECT_EQ(f->lbMensagem()->text(), "CANETA AZUL");
  uitest::fotografar(*f, "pdv-venda", false);
  // At the screen's fixed size the row's number to its total are in sight, and the
  // description has room for a name of some length.
  {
    QTableWidget* g = f->grditem();
    // The left edge of the total column plus its width is its right edge inside the viewport; if
    // that passes the viewport's width, the total is cut off or needs scrolling.
    const int ateTotal = g->columnViewportPosition(5) + g->columnWidth(5);
    EXPECT_LE(ateTotal, g->viewport()->width());
    EXPECT_GE(g->columnWidth(2), g->fontMetrics().horizontalAdvance("GASOLINA COMUM") + 8);
    const QFontMetrics cabecalho(g->horizontalHeader()->font());
    for (int k = 0; k <= 5; ++k)
      EXPECT_LE(cabecalho.horizontalAdvance(g->horizontalHeaderItem(k)->text()) + 8, g->columnWidth(k))
          << g->horizontalHeaderItem(k)->text().toStdString();
  }

  // On the second item: a discount given twice keeps the second, an increase twice adds both.
  valores.respostas = {"5", "3", "1", "2"};
  QTest::keyClick(f.get(), Qt::Key_F8);
  QTest::keyClick(f.get(), Qt::Key_F8);
  QTest::keyClick(f.get(), Qt::Key_F9);
  QTest::keyClick(f.get(), Qt::Key_F9);
  EXPECT_EQ(valores.titulos, (std::vector<QString>{"Informe o desconto", "Informe o desconto", "Informe o acréscimo",
                                                   "Informe o acréscimo"}));
  EXPECT_EQ(f->grditem()->item(1, 6)->text(), "3,00");
  EXPECT_EQ(f->grditem()->item(1, 7)->text(), "3,00");
  EXPECT_TRUE(f->rotulo("lbldesconto")->isVisible());
  EXPECT_EQ(f->rotulo("lbltotal")->text(), "270,00");
  // Ctrl+Del deletes the current item; the total follows.
  QTest::keyClick(f.get(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f->grditem()->rowCount(), 1);
  EXPECT_EQ(f->rotulo("lbltotal")->text(), "180,00");

  // F3 drops the sale.
  QTest::keyClick(f.get(), Qt::Key_F3);
  EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE");
  EXPECT_EQ(f->grditem()->rowCount(), 0);

  // F10: a quantity that leaves the sale negative or at zero is refused and undone.
  QTest::keyClick(f.get(), Qt::Key_F2);
  digitar(f->edProduto(), "10");
  // The first answer is the discount of F8, the rest are quantities for F10. With 2 the sale is
  // 180 - 90 = 90 and stands. With 0,5 it would be 45 - 90 = -45, and with 1 it would be 90 - 90 =
  // 0, so both are refused. The item therefore still shows 2 at the end.
  valores.respostas = {"90", "2", "0,5", "1", "0"};
  QTest::keyClick(f.get(), Qt::Key_F8);
  QTest::keyClick(f.get(), Qt::Key_F10);
  EXPECT_EQ(f->rotulo("lbltotal")->text(), "90,00");
  // Cleared here so that the count below covers the last three quantities alone; the 0 adds no
  // message.
  s->person.clear();
  QTest::keyClick(f.get(), Qt::Key_F10);
  QTest::keyClick(f.get(), Qt::Key_F10);
  QTest::keyClick(f.get(), Qt::Key_F10);  // 0: nothing
  ASSERT_EQ(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages()[0].text, "Valor total negativo.\rFavor verificar o desconto.");
  EXPECT_EQ(s->person.messages()[1].text, "Valor total zerado.\rFavor verificar o desconto.");
  EXPECT_EQ(f->grditem()->item(0, 3)->text(), "2");
  EXPECT_EQ(f->rotulo("lbltotal")->text(), "90,00");
}

TEST_F(Pdv, RefusalsLeaveTheSaleAsItWas) {
  auto f = abrir();
  acionar(*f, "actAbrirVenda");
  // Without an item the payment does not begin and the status stays at the sale.
  acionar(*f, "actpagamento");
  EXPECT_EQ(ultimaMensagem(), "Venda algum produto antes de finalizar a venda.");
  EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvvenda);
  f->edProduto()->setFocus();
  // 200 is more than the 100 in stock.
  QTest::keyClicks(f->edProduto(), "200*");
  digitar(f->edProduto(), "10");
  EXPECT_EQ(ultimaMensagem(), "Estoque insuficiente para o produto\r10 - CANETA AZUL");
  // The refused code stays selected, so the next typing replaces it: the screen looks for 999 and
  // not for 10999.
  EXPECT_EQ(f->edProduto()->selectedText(), "10");
  digitar(f->edProduto(), "999");
  EXPECT_EQ(ultimaMensagem(), "Código 999 inexistente na tabela Produto");
  EXPECT_EQ(f->grditem()->rowCount(), 0);
  // An item type not sold by NFC-e.
  exec("update tpitem set bonfce = 'N' where cdtpitem = '00'");
  // The screen judges the item type by the list in memory, so the list is read again after the
  // change, and once more after the change is undone.
  stock::listasProdutos().tpitem.Ler("", "", false);
  const std::string tipo = texto("select nmtpitem from tpitem where cdtpitem = '00'");
  f->edProduto()->clear();
  digitar(f->edProduto(), "10");
  exec("update tpitem set bonfce = 'S' where cdtpitem = '00'");
  stock::listasProdutos().tpitem.Ler("", "", false);
  EXPECT_EQ(ultimaMensagem(), "Não está habilitado venda de nfce para\rTipo de item " + tipo +
                                  " para o\rproduto 10 - CANETA AZUL");
  EXPECT_EQ(f->grditem()->rowCount(), 0);
  // Stock 100: 60 taken, 50 more of the same product is refused on what the sale holds.
  f->edProduto()->clear();
  QTest::keyClicks(f->edProduto(), "60*");
  digitar(f->edProduto(), "10");
  // 60 of the 100 are now held by the open sale and not yet taken from the stored stock. The 50
  // that follow would fit the stored 100, but 60 + 50 = 110 does not.
  ASSERT_EQ(f->grditem()->rowCount(), 1) << ultimaMensagem();
  f->edProduto()->clear();
  QTest::keyClicks(f->edProduto(), "50*");
  digitar(f->edProduto(), "10");
  EXPECT_EQ(ultimaMensagem(), "Estoque insuficiente para o produto\r10 - CANETA AZUL");
  EXPECT_EQ(f->grditem()->rowCount(), 1);
  acionar(*f, "actexcluiritem");
  ASSERT_EQ(f->grditem()->rowCount(), 0);
  // An increase above the subtotal.
  f->edProduto()->clear();
  // The quantity is typed again, so that this item does not depend on what the refused 50 left
  // behind.
  QTest::keyClicks(f->edProduto(), "1*");
  digitar(f->edProduto(), "10");
  ASSERT_EQ(f->grditem()->rowCount(), 1) << ultimaMensagem();
  acionar(*f, "actpagamento");
  acionar(*f, "actacrescimo");
  // One cent above the subtotal of 90,00. The entry is refused and the screen stays in the
  // payment.
  f->edtvalor()->setText("90,01");
  QTest::keyClick(f->edtvalor(), Qt::Key_Return);
  EXPECT_EQ(ultimaMensagem(), "Desconto não pode ser maior do que o SUBTOTAL.");
  EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvpagamento);
}

TEST_F(Pdv, CashAboveTheTotalLeavesChangeAndTheNFCeIssuedDeclaresWhatWasTendered) {
  auto f = abrir();
  vender(*f, {"10"}, {{"actdinheiro", "100,00"}});
  // With 100 tendered for 90 nothing is left to pay, and the sale waits to be issued.
  EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar);
  EXPECT_EQ(f->rotulo("lbltroco")->text(), "10,00");
  EXPECT_EQ(f->rotulo("lbltotalapagar")->text(), "0,00") << "never negative";
  EXPECT_EQ(f->lbMensagem()->text(), "Emitir NFC-e");
  ASSERT_EQ(f->controlador().pagamentos().size(), 1u);
  // The payment keeps the amount handed over and the change apart, since the NFC-e declares both.
  EXPECT_EQ(f->controlador().pagamentos()[0].Valor, core::Currency::fromUnits(100));
  EXPECT_EQ(f->controlador().pagamentos()[0].vltroco, core::Currency::fromUnits(10));

  QTest::keyClick(f.get(), Qt::Key_F7);
  EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE");
  // The highest code is the sale just issued. The tests further down find their invoice in the
  // same way.
  const std::int64_t cd = numero("select max(cdsaida) from saida where cdempresa = 1 and nudocfiscalicms = '65'");
  EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "nustdocumento"), "00");
  EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "cast(vltotal as varchar(20)) || '|' || cast(vltroco as varchar(20))"),
            "90.0000|10.0000");
  // The title is worth what the company keeps, 100 - 10 = 90, and not the 100 tendered.
  EXPECT_EQ(texto("select list(cdtpag || ':' || cast(vlduplicata as varchar(20))) from duplicata where cdsaida = :c",
                  {{"c", cd}}),
            "1:90.0000");
  EXPECT_EQ(texto("select cdcfop || '|' || nusticms || '|' || cast(qtitem as integer) from itsaida where cdsaida = :c",
                  {{"c", cd}}),
            "5102|00|1");
  const std::string enviado = authority->requests().front().message;
  // The message sent carries the tendered 100.00 and the change 10.00, whose difference is the
  // invoice total 90.00.
  EXPECT_EQ(testdfe::tagIn(enviado, "pag", "vPag"), "100.00");
  EXPECT_EQ(testdfe::tagIn(enviado, "pag", "vTroco"), "10.00");
  EXPECT_EQ(testdfe::tagIn(enviado, "ICMSTot", "vNF"), "90.00");
  EXPECT_EQ(authority->requests().front().cStat, 104);
  // The product's stock went down with the sale.
  EXPECT_EQ(numero("select cast(qtestoque as integer) from produto where cdproduto = 10"), 99);
}

// A device typed by its IMEI is sold with its lot: the invoice item names the
// lot, the lot's stock goes down with the product's, and the same IMEI is not
// sold twice (neither in one sale nor after it).
TEST_F(Pdv, ADeviceSoldByItsImeiLeavesItsLot) {
  exec("insert into itlote (cdempresa, cditlote, cdproduto, nulote, nuimei) values (1, 501, 10, '356938035643809', "
       "'356938035643809')");
  // Puts one unit in lot 501; the sale below has to bring it down to 0.
  exec("execute procedure estoque_lote (1, 501, 1, 1, 0, null)");
  auto f = abrir();
  acionar(*f, "actAbrirVenda");
  digitar(f->edProduto(), "356938035643809");
  ASSERT_EQ(f->grditem()->rowCount(), 1) << mensagens();
  // The description carries the IMEI after the product's name, so two devices of one product can
  // be told apart on the screen.
  EXPECT_EQ(f->grditem()->item(0, 2)->text(), "CANETA AZUL 356938035643809");
  s->person.clear();
  // The single unit of the lot is already in the open sale, so the second is refused although
  // product 10 itself was given 100 units.
  digitar(f->edProduto(), "356938035643809");
  EXPECT_EQ(ultimaMensagem(), "Estoque insuficiente para o produto\r356938035643809 - CANETA AZUL");
  EXPECT_EQ(f->grditem()->rowCount(), 1);
  acionar(*f, "actpagamento");
  acionar(*f, "actdinheiro");
  f->edtvalor()->setText("90,00");
  QTest::keyClick(f->edtvalor(), Qt::Key_Return);
  acionar(*f, "actFinalizarVenda");
  // A free cashier means the NFC-e was issued. Without that the queries below would read the
  // invoice of an earlier sale.
  ASSERT_EQ(f->controlador().status(), TStatusPDV::stpdvcaixalivre) << mensagens();
  const std::int64_t cd = numero("select max(cdsaida) from saida where cdempresa = 1 and nudocfiscalicms = '65'");
  EXPECT_EQ(numero("select cditlote from itsaida where cdsaida = :c", {{"c", cd}}), 501);
  EXPECT_EQ(numero("select cast(qtestoque as integer) from itlote where cditlote = 501"), 0);
  s->person.clear();
  acionar(*f, "actAbrirVenda");
  // No open sale holds the device now: this time the refusal comes from the lot's stored stock of
  // 0.
  digitar(f->edProduto(), "356938035643809");
  EXPECT_EQ(ultimaMensagem(), "Estoque insuficiente para o produto\r356938035643809 - CANETA AZUL");
  EXPECT_EQ(f->grditem()->rowCount(), 0);
}

// A dynamic PIX asks its description first (an empty one cancels it) and
// its title keeps it with the brand 99; a type with fuel origins gives each
// item its product's origin rows.
TEST_F(Pdv, ADynamicPixKeepsItsDescriptionAndTheItemsTakeTheirFuelOrigins) {
  // The sale type has to ask for the fuel origins; the two rows below split product 10 into 60
  // from cduf 35 and 40 from cduf 31.
  exec("update tpsaida set boorigcomb = 'S' where cdempresa = 1 and cdtpsaida = 2");
  exec("insert into produtoorigcomb (cdempresa, cdprodutoorigcomb, cdproduto, cduf, porig) values (1, 1, 10, 35, 60)");
  exec("insert into produtoorigcomb (cdempresa, cdprodutoorigcomb, cdproduto, cduf, porig) values (1, 2, 10, 31, 40)");
  // The destructor undoes the changes even when a failed ASSERT leaves the test early, so the
  // other tests find the type and the table as they were.
  struct Volta {
    ~Volta() {
      exec("update tpsaida set boorigcomb = 'N' where cdempresa = 1 and cdtpsaida = 2");
      exec("delete from produtoorigcomb");
    }
  } volta;
  auto f = abrir();
  acionar(*f, "actAbrirVenda");
  digitar(f->edProduto(), "10");
  acionar(*f, "actpagamento");
  // The answer is queued before the action, because the question is asked while the action runs.
  s->person.answerText("");
  acionar(*f, "actpixruzavezo");
  // Choosing a means disables the others, so cash being enabled shows that none was chosen.
  EXPECT_TRUE(f->acao("actdinheiro")->isEnabled()) << "an empty description cancels the choice";
  s->person.answerText("PIX LOJA 2");
  acionar(*f, "actpixruzavezo");
  EXPECT_EQ(f->lbMensagem()->text(), "PAGAMENTO - PIX Dinâmico");
  f->edtvalor()->setText("90,00");
  QTest::keyClick(f->edtvalor(), Qt::Key_Return);
  acionar(*f, "actFinalizarVenda");
  ASSERT_EQ(f->controlador().status(), TStatusPDV::stpdvcaixalivre) << mensagens();
  const std::int64_t cd = numero("select max(cdsaida) from saida where cdempresa = 1 and nudocfiscalicms = '65'");
  EXPECT_EQ(texto("select cdtpag || ':' || cdtband || ':' || xpag from duplicata where cdsaida = :c", {{"c", cd}}),
            "17:99:PIX LOJA 2");
  // The inner select sorts the rows because list() takes them as they come. The result keeps the
  // order of the product's own rows, 35:60 and then 31:40.
  EXPECT_EQ(texto("select list(o.cduf || ':' || cast(o.porig as integer), ',') from (select o.* from origcomb o join "
                  "itsaida i on i.cdempresa = o.cdempresa and i.cditsaida = o.cditsaida where i.cdsaida = :c order by "
                  "o.cdorigcomb) o",
                  {{"c", cd}}),
            "35:60,31:40");
}

TEST_F(Pdv, PaymentEntriesDiscountsAndCardBrands) {
  struct Caso {
    // The entries go to vender as pairs of action and typed value. titulos is the text expected
    // from the stored titles, each as cdtpag:cdtband:value and empty when there should be none.
    const char* nome;
    std::vector<std::pair<const char*, QString>> entradas;
    std::string titulos;
    // True expects a free cashier and an invoice in "00"; false expects the sale still on the
    // screen and "98". Both rows below expect true.
    bool autorizada;
  } casos[] = {
      // Nothing is left to pay: the sale is saved without a title, and an
      // NFC-e of nothing paid is not issued.
      {"discount of the amount due", {{"actdesconto", "90,00"}}, "", true},
      {"two card brands", {{"actcartaocredito", "40,00"}, {"actcartaodebito", "50,00"}}, "3:1:40.0000,4:2:50.0000",
       true},
  };
  for (const Caso& c : casos) {
    s->person.clear();
    auto f = abrir();
    vender(*f, {"10"}, c.entradas);
    // vender cannot stop the test by itself, so a payment that did not go through is caught here,
    // before the issue.
    ASSERT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar) << c.nome << mensagens();
    uitest::fotografar(*f, c.autorizada && !c.titulos.empty() ? "pdv-pagamento" : "pdv-desconto", false);
    // Each entry's means stands on one line of its row.
    QTableWidget* pagamentos = f->findChild<QTableWidget*>("grdpagamento");
    // Checked before use, since findChild gives null when no table has that name.
    ASSERT_NE(pagamentos, nullptr);
    for (int r = 0; r < pagamentos->rowCount(); ++r)
      EXPECT_LE(pagamentos->fontMetrics().horizontalAdvance(pagamentos->item(r, 0)->text()) + 8,
                pagamentos->columnWidth(0))
          << c.nome << " " << pagamentos->item(r, 0)->text().toStdString();
    acionar(*f, "actFinalizarVenda");
    EXPECT_EQ(f->controlador().status(), c.autorizada ? TStatusPDV::stpdvcaixalivre : TStatusPDV::stpdvfinalizar)
        << c.nome << mensagens();
    const std::int64_t cd = numero("select max(cdsaida) from saida where cdempresa = 1 and nudocfiscalicms = '65'");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "nustdocumento"), c.autorizada ? "00" : "98") << c.nome;
    // list() over no rows is null, and coalesce turns it into the empty text expected for the
    // discount. The cards give 40 + 50 = 90, one title each, in the order they were entered.
    EXPECT_EQ(texto("select coalesce(list(cdtpag || ':' || cdtband || ':' || cast(vlduplicata as varchar(20)), ','), "
                    "'') from (select * from duplicata where cdsaida = :c order by cdduplicata)",
                    {{"c", cd}}),
              c.titulos)
        << c.nome;
  }
}

TEST_F(Pdv, ChoosingAndDroppingAPaymentMeans) {
  auto f = abrir();
  acionar(*f, "actAbrirVenda");
  digitar(f->edProduto(), "10");
  acionar(*f, "actpagamento");
  // The payment is page 1 of the stack; the consultation is page 2.
  EXPECT_EQ(f->nb1()->currentIndex(), 1);
  EXPECT_EQ(f->lbMensagem()->text(), "PAGAMENTO");
  acionar(*f, "actcartaocredito");
  EXPECT_EQ(f->lbMensagem()->text(), "PAGAMENTO - CARTÃO CRÉDITO");
  EXPECT_FALSE(f->acao("actdinheiro")->isEnabled());
  EXPECT_TRUE(f->findChild<QWidget*>("pnlbandeira")->isVisible());
  // Escape closes a plain QDialog. Here it drops the chosen means first, and the window stays open
  // with the other means enabled again.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->acao("actdinheiro")->isEnabled());
  EXPECT_FALSE(f->findChild<QWidget*>("pnlbandeira")->isVisible());
  // A card above what is due is refused; "Outros" asks its text and keeps it.
  acionar(*f, "actcartaodebito");
  // Every brand button names the brand its code has in the brands table.
  for (QAction* a : f->findChildren<QAction*>()) {
    // The brand's code travels in the action's data and selects the row of tband. Comparing three
    // letters lets the caption be shorter than the stored name, or worded differently after them.
    if (!a->objectName().startsWith("actbandeira")) continue;
    const std::string nome = texto("select nmtband from tband where cdtband = :c", {{"c", a->data().toInt()}});
    EXPECT_EQ(a->text().toUpper().left(3).toStdString(), nome.substr(0, 3)) << a->objectName().toStdString();
  }
  acionar(*f, "actbandeira6");
  EXPECT_EQ(f->lbMensagem()->text(), "PAGAMENTO - CARTÃO CRÉDITO - ELO");
  // The field proposes the whole amount due, so a single payment needs no typing.
  EXPECT_EQ(f->edtvalor()->text(), "90,00");
  // 95 is above the 90 due. Cash may exceed the total and leaves change, but a card may not, and
  // the refused entry adds no payment.
  f->edtvalor()->setText("95,00");
  QTest::keyClick(f->edtvalor(), Qt::Key_Return);
  EXPECT_EQ(ultimaMensagem(), "Desconto não pode ser maior do que o TOTAL A PAGAR.");
  EXPECT_TRUE(f->controlador().pagamentos().empty());
  QTest::keyClick(f.get(), Qt::Key_Escape);
  // The text answers the prompt "Outra". It becomes the caption of the action and is kept as xpag
  // of the payment.
  s->person.answerText("VALE DA EMPRESA");
  acionar(*f, "actoutros");
  EXPECT_EQ(f->acao("actoutros")->text(), "VALE DA EMPRESA");
  EXPECT_EQ(s->person.prompts().back(), "Outra");
  // "90" without cents counts as 90,00. It covers the amount due, so the sale moves on to be
  // issued.
  f->edtvalor()->setText("90");
  QTest::keyClick(f->edtvalor(), Qt::Key_Return);
  ASSERT_EQ(f->controlador().pagamentos().size(), 1u);
  EXPECT_EQ(f->controlador().pagamentos()[0].cdtpag, 99);
  EXPECT_EQ(f->controlador().pagamentos()[0].xpag, "VALE DA EMPRESA");
  EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar);
}

// A sale whose NFC-e is not issued stays on the screen with nothing of it
// stored (no invoice, title or stock move, the series' number not spent):
// corrected and issued again with F7, or dropped with F3.
TEST_F(Pdv, ASaleNotIssuedStaysOnTheScreenWithNothingOfItStored) {
  struct Caso {
    const char* nome;
    // falha makes the next issue fail and correcao takes the cause away. It is empty for the
    // rejections, where the 778 set up is spent on the first attempt.
    std::function<void()> falha, correcao;
    const char* motivo;
    // True ends the case with F3, false issues the same sale a second time.
    bool cancelar;
  } casos[] = {
      // Without the company's NFC-e security code the document cannot be signed.
      {"validation error", [] { exec("update empresanfe set dsidtoken = null where cdempresa = 1"); },
       [] { exec("update empresanfe set dsidtoken = '0123456789ABCDEF0123456789ABCDEF0123' where cdempresa = 1"); },
       "CSC", false},
      {"rejection", [this] { authority->outcomes({778}); }, [] {}, "Código de retorno: 778", false},
      {"rejection, the sale dropped", [this] { authority->outcomes({778}); }, [] {}, "Código de retorno: 778", true},
  };
  for (const Caso& c : casos) {
    s->person.clear();
    auto f = abrir();
    vender(*f, {"10"}, {{"actdinheiro", "100"}});
    // Four figures joined by "|": invoices, titles, stock of product 10 and the last number of
    // series 2. They are read with the sale on the screen but before F7, so equality later means
    // the failed issue left nothing behind. rdb$database has a single row, which makes the select
    // give one line.
    const std::string antes = texto(
        "select (select count(*) from saida where nudocfiscalicms = '65') || '|' || (select count(*) from duplicata) "
        "|| '|' || (select cast(qtestoque as integer) from produto where cdproduto = 10) || '|' || (select nusequencia "
        "from serie where cdserie = 2) from rdb$database");
    c.falha();
    QTest::keyClick(f.get(), Qt::Key_F7);
    EXPECT_NE(mensagens().find(c.motivo), std::string::npos) << c.nome << ": " << mensagens();
    EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar) << c.nome;
    EXPECT_EQ(f->lbMensagem()->text().toStdString(), "NFC-e NÃO EMITIDA (F7 EMITIR, F3 CANCELAR)") << c.nome;
    EXPECT_TRUE(f->acao("actFinalizarVenda")->isEnabled()) << c.nome;
    EXPECT_TRUE(f->acao("actCancelarVenda")->isEnabled()) << c.nome;
    // Zero says that no invoice is waiting for an answer. A rejection is an answer; an authority
    // out of reach leaves a code here instead.
    EXPECT_EQ(f->controlador().notaPendente(), 0) << c.nome;
    const std::string agora = texto(
        "select (select count(*) from saida where nudocfiscalicms = '65') || '|' || (select count(*) from duplicata) "
        "|| '|' || (select cast(qtestoque as integer) from produto where cdproduto = 10) || '|' || (select nusequencia "
        "from serie where cdserie = 2) from rdb$database");
    EXPECT_EQ(agora, antes) << c.nome << ": invoices|titles|stock|series";
    c.correcao();
    if (c.cancelar) {
      QTest::keyClick(f.get(), Qt::Key_F3);
      EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE") << c.nome;
      EXPECT_EQ(f->grditem()->rowCount(), 0) << c.nome;
      // F3 must not undo a second time what the failed issue already gave back, so the figures are
      // still those of before.
      EXPECT_EQ(texto("select (select count(*) from saida where nudocfiscalicms = '65') || '|' || (select count(*) "
                      "from duplicata) || '|' || (select cast(qtestoque as integer) from produto where cdproduto = 10) "
                      "|| '|' || (select nusequencia from serie where cdserie = 2) from rdb$database"),
                antes)
          << c.nome;
      continue;
    }
    s->person.clear();
    QTest::keyClick(f.get(), Qt::Key_F7);
    EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvcaixalivre) << c.nome << ": " << mensagens();
    const std::int64_t cd = numero("select max(cdsaida) from saida where nudocfiscalicms = '65'");
    EXPECT_EQ(coluna(static_cast<std::int32_t>(cd), "nustdocumento"), "00") << c.nome;
    // The invoice carries the number the series now ends on, so none was skipped between the
    // failed attempt and this one.
    EXPECT_EQ(numero("select nusaida from saida where cdsaida = :c", {{"c", cd}}),
              numero("select nusequencia from serie where cdserie = 2"))
        << c.nome << ": the number the failed issue gave back";
    // The text after the last "|" is the series' number before the failure. If that was 5, the
    // failed issue took 6 and returned it, and this one takes 6 again, so the series ends on 6 and
    // not on 7.
    EXPECT_EQ(numero("select nusequencia from serie where cdserie = 2"),
              core::parseInt64(antes.substr(antes.rfind('|') + 1)) + 1)
        << c.nome;
  }
}

// The number of a sale not issued goes back to the series once, and only while
// it is the series' last: a number another workstation took while the cashier
// read the rejection stays with it.
TEST_F(Pdv, ASaleNotIssuedGivesItsNumberBackOnlyWhileItIsTheSeriesLast) {
  auto sequencia = [] { return numero("select nusequencia from serie where cdempresa = 1 and cdserie = 2"); };
  for (bool outraEstacao : {false, true}) {
    SCOPED_TRACE(outraEstacao ? "another workstation took the next number" : "alone");
    s->person.clear();
    auto f = abrir();
    vender(*f, {"10"}, {{"actdinheiro", "100"}});
    // Read after the payment and before F7, because the number is taken while issuing.
    const std::int64_t antes = sequencia();
    authority->outcomes({778});
    std::int64_t daOutra = 0;
    // The step runs while the rejection is on the screen, when the sale still holds its number.
    // With the series at 5, the sale has 6 and the other workstation gets 7. Going back to 5 would
    // hand out 7 again, so the series stays at 7 and 6 is not returned.
    if (outraEstacao)
      s->person.onMessage("Código de retorno: 778",
                          [&] { daOutra = persistence::TGerar::GerarCodigo("serie", "2", 1, "saida"); });
    QTest::keyClick(f.get(), Qt::Key_F7);
    // The step refers to daOutra, a local of this pass, so it is dropped before that variable goes
    // away.
    s->person.forgetSteps();
    ASSERT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar) << mensagens();
    if (outraEstacao) {
      EXPECT_EQ(daOutra, antes + 2) << "the sale had taken " << antes + 1;
      EXPECT_EQ(sequencia(), antes + 2) << "the other workstation's number is not handed out again";
    } else {
      EXPECT_EQ(sequencia(), antes);
    }
    QTest::keyClick(f.get(), Qt::Key_F3);
    // The failed issue has already settled the number, so F3 leaves the series as it is in both
    // passes.
    EXPECT_EQ(sequencia(), outraEstacao ? antes + 2 : antes) << "dropping the sale gives nothing back twice";
  }
}

// The authority out of reach: with the series' offline contingency the NFC-e
// is issued offline ("96") after the confirmed resends and sent once the
// authority authorises the next sale; without it the invoice sent without an
// answer stays in "99" with what it moved, and F3 frees the cashier.
TEST_F(Pdv, TheAuthorityOutOfReach) {
  authority->unreachable(true);
  // Zero attempts turn the offline contingency off for the first half of the test.
  exec("update serie set nutentativaoffline = 0 where cdserie = 2");
  {
    auto f = abrir();
    vender(*f, {"10"}, {{"actdinheiro", "90"}});
    // The answers are taken in the order the questions come up, so they are queued before F7.
    s->person.answer(core::ButtonOk);  // homologation
    s->person.answer(core::ButtonNo);  // not sent again now
    QTest::keyClick(f.get(), Qt::Key_F7);
    // The invoice was sent and no answer came, so the controller keeps its code and the sale stays
    // on the screen.
    const std::int32_t cd = f->controlador().notaPendente();
    ASSERT_NE(cd, 0) << mensagens();
    EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
    EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvfinalizar);
    // Unlike after a rejection, the title stays stored: the authority may have received the NFC-e
    // before the connection failed.
    EXPECT_EQ(numero("select count(*) from duplicata where cdsaida = :c", {{"c", cd}}), 1) << "it may be issued";
    s->person.clear();
    // Answers the question "Liberar o caixa?" that F3 asks while an invoice is pending.
    s->person.answer(core::ButtonYes);
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_NE(ultimaMensagem().find("Liberar o caixa?"), std::string::npos) << mensagens();
    EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE");
    EXPECT_EQ(coluna(cd, "nustdocumento"), "99") << "left to the invoice's query";
  }
  // With two attempts allowed, the two confirmed resends below use them up and the NFC-e goes
  // offline.
  exec("update serie set nutentativaoffline = 2 where cdserie = 2");
  auto f = abrir();
  vender(*f, {"10"}, {{"actdinheiro", "90"}});
  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // sent again
  s->person.answer(core::ButtonYes);  // and again: offline
  QTest::keyClick(f.get(), Qt::Key_F7);
  EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE") << mensagens();
  const std::int32_t offline =
      static_cast<std::int32_t>(numero("select max(cdsaida) from saida where nudocfiscalicms = '65'"));
  ASSERT_EQ(coluna(offline, "nustdocumento"), "96") << mensagens();
  // The authority was out of reach all this time, so any request it recorded is an error, reported
  // with its kind and status.
  for (const auto& r : authority->requests()) ADD_FAILURE() << r.root << " " << r.cStat;

  authority->unreachable(false);
  s->person.clear();
  // The same screen is used again: the offline issue freed the cashier, as an authorised one does.
  vender(*f, {"10"}, {{"actdinheiro", "90"}});
  QTest::keyClick(f.get(), Qt::Key_F7);
  EXPECT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE") << mensagens();
  // The invoice issued offline was sent along after the new sale was authorised, without a key
  // pressed for it.
  ASSERT_EQ(coluna(offline, "nustdocumento"), "00") << mensagens();
  const std::string chave = coluna(offline, "nuchavenfe");
  // Checked before chave[34] is read. The parts of the key before that digit take 2 + 4 + 14 + 2 +
  // 3 + 9 = 34 places, so index 34 is the kind of issue.
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave[34], '9') << "issued offline";
  // Exactly one authorisation shows that the offline NFC-e was not sent twice.
  EXPECT_EQ(authority->authorisations(chave), 1);
  // The one later invoice is the sale that brought the authority back.
  EXPECT_EQ(numero("select count(*) from saida where cdsaida > :c and nudocfiscalicms = '65' and nustdocumento = '00'",
                   {{"c", offline}}),
            1);
}

TEST_F(Pdv, TheCfopOfAnItemFollowsItsProduct) {
  struct Caso {
    int produto;
    int cfop;
  } casos[] = {{11, 5656}, {12, 5405}, {10, 5102}};
  for (const Caso& c : casos) EXPECT_EQ(TControllerFaturamentoNFCE::cfopDoProduto(c.produto), c.cfop) << c.produto;
  exec("update produto set cdtpitem = '04' where cdproduto = 10");
  exec("update tpitem set cdcfop = null where cdtpitem = '04'");
  // The item type comes from the list and has to be read again; the product's new type is seen
  // without that.
  stock::listasProdutos().tpitem.Ler("", "", false);
  // The call has to throw. Reaching the ADD_FAILURE means that a CFOP was returned for a type that
  // has none.
  try {
    TControllerFaturamentoNFCE::cfopDoProduto(10);
    ADD_FAILURE() << "no CFOP for the item type";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Para o produto 10 - CANETA AZUL\nNão está definido o cfop para o tipo de item 04.");
  }
  exec("update tpitem set cdcfop = 5101 where cdtpitem = '04'");
  stock::listasProdutos().tpitem.Ler("", "", false);
  // With a CFOP on its type, the product takes that one: 5101 for type 04, where type 00 gave
  // 5102.
  EXPECT_EQ(TControllerFaturamentoNFCE::cfopDoProduto(10), 5101);
  // Product 10 goes back to type 00, which the other tests sell it under.
  exec("update produto set cdtpitem = '00' where cdproduto = 10");
}

TEST_F(Pdv, TheCustomerOfTheSale) {
  TControllerFaturamentoNFCE c;
  struct Caso {
    // A piece of SQL set into the update below; each row spoils one thing in a customer that is
    // otherwise accepted.
    const char* dados;
    const char* erro;
  } casos[] = {
      {"nucep = null", "Nº CEP não preenchido no cadastro do cliente."},
      {"tppessoa = 'F', nucpf = null", "Nº CPF não preenchido no cadastro do cliente."},
      {"cdindiedest = 1", "Não é permitido nfce para quem possui inscrição estadual."},
  };
  for (const Caso& k : casos) {
    // Customer 1 is made acceptable again before each row, so that one reason for refusal does not
    // hide the next.
    exec("update cliente set nucep = '01310-100', tppessoa = 'J', cdindiedest = 9 where cdcliente = 1");
    exec(std::string("update cliente set ") + k.dados + " where cdcliente = 1");
    try {
      c.cliente(1);
      ADD_FAILURE() << k.erro;
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), k.erro);
    }
  }
  // Without any of the three defects the same customer is taken.
  exec("update cliente set nucep = '01310-100', tppessoa = 'J', cdindiedest = 9 where cdcliente = 1");
  c.cliente(1);
  EXPECT_EQ(c.cdcliente(), 1);
  c.cliente(0);  // a cancelled search
  EXPECT_EQ(c.cdcliente(), 0);
  exec("update cliente set cdindiedest = 1 where cdcliente = 1");
}

TEST_F(Pdv, AClosedCashAccountKeepsTheCashierClosedAndTheConsultationAddsUpTheSeries) {
  // The date comes from the session's server, not from this machine's clock, so that the closing
  // falls on the day the screen checks.
  const core::Date hoje(s->serverTimestamp());
  exec("insert into conta (cdempresa, cdconta, cdstconta, nmconta) values (1, 1, 1, 'CAIXA')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, cdconta, nmtpcobranca) values (1, 1, 1, 'DINHEIRO')");
  // Account 1, tied to the payment type 'DINHEIRO' above, is closed for today.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, :d)", {{"d", hoje}});
  {
    // This screen lives in its own block and opens while the account is closed: it can neither
    // sell nor consult. A new one is opened once the closing is deleted.
    auto f = abrir();
    EXPECT_EQ(ultimaMensagem(), "A conta do pdv está fechada.");
    EXPECT_EQ(f->controlador().status(), TStatusPDV::stpdvfechado);
    EXPECT_FALSE(f->acao("actAbrirVenda")->isEnabled());
    EXPECT_FALSE(f->acao("actConsulta")->isEnabled());
    EXPECT_FALSE(f->edProduto()->isEnabled());
  }
  exec("delete from contafechada");
  auto f = abrir();
  // A sale of its own, so the consultation has one whichever tests ran before.
  vender(*f, {"10"}, {{"actdinheiro", "100,00"}});
  QTest::keyClick(f.get(), Qt::Key_F7);
  ASSERT_EQ(f->lbMensagem()->text(), "CAIXA LIVRE") << mensagens();
  acionar(*f, "actConsulta");
  EXPECT_EQ(f->nb1()->currentIndex(), 2);
  const QDate d(hoje.civil().year, hoje.civil().month, hoje.civil().day);
  // The period runs up to today and so takes in the sale just issued.
  f->edtdtinicial()->setDate(d.addDays(-30));
  f->edtdtfinal()->setDate(d);
  EXPECT_EQ(f->edtdtfinal()->text(), d.toString("dd/MM/yyyy"));
  // Every caption and value of a consultation in sight, on one line, at the screen's size.
  auto inteira = [](QTableWidget* g, const char* qual) {
    int largura = 0;
    for (int k = 0; k < g->columnCount(); ++k) {
      largura += g->columnWidth(k);
      const QFontMetrics cabecalho(g->horizontalHeader()->font());
      EXPECT_LE(cabecalho.horizontalAdvance(g->horizontalHeaderItem(k)->text()), g->columnWidth(k)) << qual << k;
      for (int r = 0; r < g->rowCount(); ++r) {
        if (const QTableWidgetItem* i = g->item(r, k)) {
          EXPECT_LE(QFontMetrics(i->font()).horizontalAdvance(i->text()), g->columnWidth(k))
              << qual << " " << i->text().toStdString();
        }
      }
    }
    EXPECT_LE(largura, g->viewport()->width()) << qual;
  };
  acionar(*f, "actmovimentacaofinanceira");
  QTableWidget* g = f->grdconsulta();
  inteira(g, "movimentação");
  // One payment type and the total row are the least a period with a sale can show.
  ASSERT_GE(g->rowCount(), 2);
  EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Tipo de Pagamento");
  EXPECT_EQ(g->item(g->rowCount() - 1, 0)->text(), "Total");
  uitest::fotografar(*f, "pdv-movimentacao", false);
  acionar(*f, "actMapaResumo");
  uitest::fotografar(*f, "pdv-mapa", false);
  // The second consultation fills the same table, so it is measured again with its own columns.
  inteira(g, "mapa");
  EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "Venda");
  // Summed in whole cents so that no rounding enters the comparison. A sum of 18005 is written as
  // "180,05": the cents are padded to two digits and the thousands get no separator.
  const std::int64_t soma = numero("select cast(sum(vltotal) * 100 as bigint) from saida where cdserie = 2");
  ASSERT_GT(soma, 0);
  EXPECT_EQ(g->item(g->rowCount() - 1, 4)->text(),
            QString("%1,%2").arg(soma / 100).arg(soma % 100, 2, 10, QChar('0')));
}

TEST_F(Pdv, TheMainWindowsPdvShowsTheScreenUnlessThereIsNoNFCeType) {
  // "PDV" of the main window runs the screen through the dialogs' runner (which applies the rights).
  const auto* pdv = app::ActionCatalogue::instance().handler("actpdv");
  ASSERT_NE(pdv, nullptr);
  (*pdv)();
  // The runner records the title and rejects the screen, since it is no value dialog, so the
  // handler returns at once.
  EXPECT_EQ(valores.titulos, (std::vector<QString>{"PDV"}));
  // The sale type is still there, but its series is inactive, so the screen finds no type for the
  // NFC-e.
  exec("update serie set boativar = 'N' where cdserie = 2");
  try {
    // The constructor itself throws, so no half-made screen is left to show.
    Tfrmnfce f;
    ADD_FAILURE() << "shown without a type";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não está definido o tipo de nota fiscal para NFCE.");
  }
  // The series is shared by the suite, so it is made active again.
  exec("update serie set boativar = 'S' where cdserie = 2");
}

}  // namespace
}  // namespace orvane::einvoicetest

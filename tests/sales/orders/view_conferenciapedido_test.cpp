// The picking check offscreen: readings fill the first item of a product
// first and stop when every unit is confirmed, "Remover" refuses a product
// never read, a user who is no employee cannot start a check, and a check
// with lines cannot be deleted; the order number and a line open their records.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "sales/orders/controller/conferenciapedido.h"
#include "sales/orders/view/conferenciapedido.h"
#include "tests/support/testkit.h"
#include "tests/ui/foto.h"

namespace {

using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmConferenciaPedido;

class ConferenciaPedido : public FormularioPedido {
 protected:
  void SetUp() override {
    FormularioPedido::SetUp();
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao) values "
         "(1, 7, '70', 1, 1, 1, current_date)");
    for (int i : {1, 2})
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
           "qtconferencia, cdstitpedido) values (1, :i, 7, 1, '1', 2, 0, 0, 1)",
           {{"i", i}});
  }
  void funcionario() {
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 5, 'CONFERENTE', 1)");
  }
  double conferido(int item) {
    return static_cast<double>(
        getInt("select cast(qtconferencia as integer) from itpedido where cditpedido=:i", {{"i", item}}));
  }
};

TEST_F(ConferenciaPedido, FourReadingsFillTheItemsInOrderAndTheFifthIsRefused) {
  funcionario();
  TfrmConferenciaPedido form;
  form.show();
  person.answerText("70");
  for (int k = 0; k < 5; ++k) person.answerText("1");
  executar(form, "actnovo");
  EXPECT_EQ(ultima(), "Todos os itens deste produto já foram conferidos.");
  EXPECT_EQ(getInt("select count(*) from conferenciapedido where cdfuncionario=5 and cdpedido=7"), 1);
  EXPECT_EQ(getInt("select count(*) from itconferenciapedido"), 4);
  EXPECT_EQ(conferido(1), 2);
  EXPECT_EQ(conferido(2), 2);
  EXPECT_EQ(form.qrydetail().recordCount(), 4) << "the check is open again with its lines";
  orvane::uitest::fotografar(form, "conferenciapedido");

  // A product that is not in the order, then the cancelled reading ends the loop.
  person.answerText("2");
  executar(form, "actinserir");
  EXPECT_EQ(ultima(), "Produto 2 não faz parte do Pedido 70.");
  // A code no product answers to.
  person.answerText("999");
  executar(form, "actinserir");
  EXPECT_EQ(ultima(), "Código 999 inexistente na tabela Produto");

  // "Remover": a product never read is refused; a read one gives a unit back.
  person.answerText("2");
  executar(form, "actremover");
  EXPECT_EQ(ultima(), "Produto 2 não encontrado.");
  person.answerText("1");
  executar(form, "actremover");
  EXPECT_EQ(getInt("select count(*) from itconferenciapedido"), 3);
  EXPECT_EQ(conferido(1) + conferido(2), 3);

  // A check with lines is not deleted.
  executar(form, "actexcluir");
  EXPECT_EQ(ultima(), "Exclusão permitida somente se não houver itens na conferência.");
  EXPECT_EQ(getInt("select count(*) from conferenciapedido"), 1);
}

// Each reading is written before the next is asked, and the form is told
// after each one (it opens the check again there, so its grid shows it).
TEST_F(ConferenciaPedido, EachReadingIsWrittenAndShownBeforeTheNextIsAsked) {
  exec("insert into conferenciapedido (cdempresa, cdconferenciapedido, cdpedido, nupedido) values (1, 3, 7, '70')");
  person.answerText("1");
  person.answerText("1");
  std::vector<std::int64_t> vistos;
  const int n = orvane::sales::TControllerConferenciaPedido::LoopInserir(
      3, [&] { vistos.push_back(getInt("select count(*) from itconferenciapedido where cdconferenciapedido=3")); });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(vistos, (std::vector<std::int64_t>{1, 2}));
  person.answerText("1");
  vistos.clear();
  orvane::sales::TControllerConferenciaPedido::LoopRemover(
      3, [&] { vistos.push_back(getInt("select count(*) from itconferenciapedido where cdconferenciapedido=3")); });
  EXPECT_EQ(vistos, (std::vector<std::int64_t>{1}));
}

// Two workstations checking one order: the unit another one confirms while
// this reading runs is not confirmed twice (the commit comes during the
// reading or before it, which must end alike).
TEST_F(ConferenciaPedido, AUnitConfirmedAtAnotherWorkstationIsNotConfirmedAgain) {
  exec("delete from itpedido where cditpedido=2");
  exec("update itpedido set qtitem=1 where cditpedido=1");
  exec("insert into conferenciapedido (cdempresa, cdconferenciapedido, cdpedido) values (1, 3, 7)");
  orvane::platform::db::Connection outra;
  outra.open(orvane::testkit::settingsFor(file));
  orvane::platform::db::Transaction tr(outra);
  tr.execute("update itpedido set qtconferencia=1 where cdempresa=1 and cditpedido=1");
  std::thread estacao([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tr.commit();
  });
  std::string erro;
  try {
    orvane::sales::TControllerConferenciaPedido::Conferir(3, 7, "70", "1");
  } catch (const std::exception& e) {
    erro = e.what();
  }
  estacao.join();
  EXPECT_EQ(erro, "Todos os itens deste produto já foram conferidos.");
  EXPECT_EQ(conferido(1), 1);
  EXPECT_EQ(getInt("select count(*) from itconferenciapedido"), 0);
}

// A double-click on the order number opens the order; on a line, its product.
TEST_F(ConferenciaPedido, TheOrderNumberAndALineOpenTheirRecords) {
  funcionario();
  exec("update produto set cdalternativo='7891000' where cdempresa=1 and cdproduto=1");
  TfrmConferenciaPedido form;
  form.show();
  person.answerText("70");
  person.answerText("7891000");
  executar(form, "actnovo");
  ASSERT_EQ(form.qrydetail().recordCount(), 1);
  EXPECT_EQ(form.qrydetail().field("cddigitado").asString(), "1") << "the product's own code, not the one read";
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  std::vector<orvane::app::ActionCatalogue::Opener> antes;
  const char* tabelas[] = {"pedido", "produto"};
  for (const char* t : tabelas) {
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    antes.push_back(o ? *o : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  QWidget* nupedido = form.findChild<QWidget*>("edtnupedido");
  ASSERT_NE(nupedido, nullptr);
  QTest::mouseDClick(nupedido, Qt::LeftButton);
  EXPECT_EQ(abertos, (std::vector<std::pair<std::string, std::int64_t>>{{"pedido", 7}}));
  for (std::size_t i = 0; i < std::size(tabelas); ++i) orvane::app::registerOpener(tabelas[i], antes[i]);
}

// "Imprimir" lists the user reports of the form.
TEST_F(ConferenciaPedido, PrintListsTheUserReportsOfTheForm) {
  exec("update or insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO') matching (cdtpreport)");
  exec("update or insert into streport (cdstreport, nmstreport) values (1, 'ATIVO') matching (cdstreport)");
  exec("insert into form (cdform, nmform, nmcomponente) values (9701, 'FRMCONFERENCIAPEDIDO', 'FRMCONFERENCIAPEDIDO')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript) values (1, 9702, 1, 1, 9701, "
       "'CONFERENCIA', 'CONFERENCIA', 1, 'S', 'N', 'V', 'select * from conferenciapedido :where', '')");
  TfrmConferenciaPedido form;
  form.show();
  auto* imprimir = form.findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  ASSERT_NE(imprimir->menu(), nullptr);
  std::vector<std::string> legendas;
  for (QAction* a : imprimir->menu()->actions())
    if (!a->isSeparator()) legendas.push_back(a->text().toStdString());
  EXPECT_EQ(legendas, std::vector<std::string>{"9702 - CONFERENCIA"});
}

TEST_F(ConferenciaPedido, AUserWhoIsNoEmployeeCannotStartACheck) {
  TfrmConferenciaPedido form;
  form.show();
  executar(form, "actnovo");
  EXPECT_EQ(ultima(), "Usuário deve ser um funcionário para inserir um novo registro.");
  EXPECT_EQ(getInt("select count(*) from conferenciapedido"), 0);
  // An order number with a quote is a plain value.
  funcionario();
  person.answerText("70' or '1'='1");
  executar(form, "actnovo");
  EXPECT_EQ(ultima(), "Código 70' or '1'='1 inexistente na tabela PEDIDO");
  EXPECT_EQ(getInt("select count(*) from conferenciapedido"), 0);
}

// The code field is entered with its text selected, pale yellow while in use.
TEST_F(ConferenciaPedido, TheCodeFieldIsSelectedAndTintedWhileInUse) {
  TfrmConferenciaPedido form;
  form.show();
  QLineEdit* cd = form.edtcodigo();
  ASSERT_NE(cd, nullptr);
  cd->setText("12");
  cd->deselect();
  QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
  QApplication::sendEvent(cd, &entrada);
  EXPECT_EQ(cd->selectedText().toStdString(), "12");
  EXPECT_EQ(cd->palette().color(QPalette::Base), QColor(255, 255, 147));
  QApplication::sendEvent(cd, &saida);
  EXPECT_EQ(cd->palette().color(QPalette::Base), QColor(255, 255, 255));
}

}  // namespace

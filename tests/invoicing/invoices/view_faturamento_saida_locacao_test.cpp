// The outgoing-invoice form's delete of a rental invoice, offscreen over a
// real database copy with the person scripted: refused while a later invoice
// of the series bills the same rental; otherwise the delete releases the
// rental item the invoice billed; "Adicionar Locação Código" adds the one
// item of a rental typed by its number, refusing another customer's rental
// and one of several items.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/view/localizar_locacao.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/roteiro_dialogo.h"
#include <QItemSelectionModel>
#include <QAbstractItemView>

namespace {

using orvane::invoicing::view::Tfrmsaida;

// Rental 80 is billed by two invoices of one series: 801, number 11, takes rental item 8001, and
// 802, number 12, takes 8002. Seen from 801 there is a later invoice of the same rental, and seen
// from 802 there is none, which separates the refused delete from the accepted one.
class FormularioSaidaLocacao : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture goes first because it provides the database copy and the session. The rows
  // come next and the lists are loaded after them, so whatever the lists read already includes
  // series 3, type 3 and customer 1.
  void SetUp() override {
    SessionFixture::SetUp();
    // Series 3 of model 01; type 3 bills rentals; customer 1 in SP; rental
    // 80 of customer 1 with two invoiced items.
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, "
        "'SERVICO', 'N', 'S');"
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 3, '01', 'SERIE 3', 20, 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
        "bolocacao) values (1, 3, 'LOCACAO', 3, 'S', 'C', 5949, 6949, 'S');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, nucpf, cdindiedest) values (1, 1, "
        "'CLIENTE SP', 'F', 35, '12345678909', 9);"
        "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdunidade) values "
        "(1, 1, 'LOCACAO', 'S', 2, '09', 1);"
        "insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao) values (1, 80, 1, 4);"
        "insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, qtitem, qtsaldo, qtsaida) values "
        "(1, 8001, 80, 8, 1, 1, 1);"
        "insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, qtitem, qtsaldo, qtsaida) values "
        "(1, 8002, 80, 8, 1, 1, 1);");
    // Both rental items are stored with status 8 and qtsaida 1, as billed items. The accepted
    // delete of 802 has to undo that for 8002 and leave 8001 as it is.
    nota(801, 11, 8001);
    nota(802, 12, 8002);
    sessao->empresa.cduf = 35;
    sessao->empresa.cdtpregimetributario = "3";
    sessao->cfop.Ler("", false);
    sessao->stipi.Ler("");
    sessao->stpis.Ler("");
    sessao->stcofins.Ler("");
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The program gets the address of a member of this fixture, so TearDown has to take it back
    // before the object is destroyed.
    orvane::persistence::setDtmmain(&dtm);
  }
  // Undoes the process-wide state of SetUp while the session still exists. The lists are reached
  // through functions that return shared objects, so rows of this database copy would otherwise
  // still be there for the next test in the process.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  // Invoice `cd` number `nu` of type 3 billing rental item `it` of rental 80.
  void nota(int cd, int nu, int it) {
    // Header and item carry the same amount, one unit at 100, so the invoice is consistent with
    // its single item.
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, dtemissao, dtsaida, cdcfop, tpentsai, vltotal, vlliquido, vlproduto) values (1, :c, :n, 3, 3, "
         "1, '01', '00', current_date, current_date, 5949, 'S', 100, 100, 100)",
         {{"c", cd}, {"n", nu}});
    // The item's code is derived from the invoice's, cd * 10: invoice 801 gets item 8010 and 802
    // gets 8020. The codes stay distinct as long as each invoice is stored once.
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "cdcfop, cdlocacao, cditlocacao) values (1, :i, :c, 1, '1', 1, 100, 100, 5949, 80, :l)",
         {{"i", cd * 10}, {"c", cd}, {"l", it}});
  }
  // The action is looked up by its object name. ASSERT_NE returns from this helper alone, so when
  // the action is missing the test is marked failed but the caller's next lines still run.
  void excluir(Tfrmsaida& f) {
    QAction* a = f.findChild<QAction*>("actexcluir");
    ASSERT_NE(a, nullptr);
    a->trigger();
  }
  // An empty string when no message was recorded. Streamed into an expectation, it puts the
  // program's own refusal into the failure report.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  orvane::persistence::Tdtmmain dtm;
};

// The refusal has to come first: it depends on 802 still being stored, and deleting 802 takes away
// the later invoice that blocks 801.
TEST_F(FormularioSaidaLocacao, TheDeleteIsRefusedForALaterInvoiceAndOtherwiseReleasesTheRentalItem) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(801));
  excluir(form);
  EXPECT_EQ(ultima(), "A locação 80 está inserido em uma nota posterior.");
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida = 801"), 1);

  ASSERT_TRUE(form.Abrir(802));
  // The Yes is queued before the trigger because the question is asked and answered inside it.
  person.answer(orvane::core::ButtonYes);
  excluir(form);
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida = 802"), 0) << ultima();
  // Item 8002 goes back from status 8 to 4 and from qtsaida 1 to 0, while 8001, billed by the
  // invoice that stays, keeps status 8.
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 8002"), 4);
  EXPECT_EQ(getInt("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 8002"), 0);
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = 8001"), 8);
}

// The rental's number typed into the dialog and "&Ok"; a refusal leaves the
// dialog open, and it is then cancelled.
struct NumeroLocacao : orvane::ui::view::ExecucaoDialogo {
  std::string numero;
  // Plays the dialog without exec(), so no nested event loop waits for a person. The cast to a
  // reference throws std::bad_cast when a different dialog arrives, so the number is not typed
  // into the wrong one.
  int executar(QDialog& d) override {
    auto& n = dynamic_cast<orvane::ui::view::TfrmdlginfNumIntervencao&>(d);
    // Set before the click, so that a refusal, which does not close the dialog, reads as Rejected.
    // Accepting the dialog replaces this value.
    n.setResult(QDialog::Rejected);
    n.show();
    n.edtcdintervencao()->setText(QString::fromStdString(numero));
    n.btnok()->click();
    const int r = n.result();
    n.hide();
    return r;
  }
};

TEST_F(FormularioSaidaLocacao, TheRentalItemsChosenByCodeOrInTheSearchGoOntoTheStoredInvoice) {
  // Without reference rows whose PIS/COFINS 98 asks a rate, the rental item without tax rule computes.
  exec("update stpis set boaliquota = 'N' where nustpis = '98'");
  exec("update stcofins set boaliquota = 'N' where nustcofins = '98'");
  // Changing the rows is not enough: the session keeps the tables it read in SetUp, so both are
  // read again.
  sessao->stpis.Ler("");
  sessao->stcofins.Ler("");
  // Rental 81 is the one that can be added: customer 1 and a single item. Its item is priced at
  // 150 while equipment 90 is worth 500, so the amount that reaches the invoice tells which of the
  // two was billed.
  script(
      "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, nucpf, cdindiedest) values (1, 2, "
      "'OUTRO', 'F', 35, '11144477735', 9);"
      "insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, cdproduto, bodiaria) values (1, 81, 'MENSAL', 1, "
      "'N');"
      "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdproduto, vlequipamento) values (1, 90, "
      "'ANDAIME', 1, 500);"
      "insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao) values (1, 81, 1, 4, 81);"
      "insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, cddigitado, qtitem, "
      "qtsaldo, qtsaida, vlunitario, vltotal) values (1, 8101, 81, 4, 90, '90', 1, 1, 0, 150, 150);"
      "insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao) values (1, 82, 2, 4, 81);"
      "insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo, "
      "qtsaida) values (1, 8201, 82, 4, 90, 1, 1, 0);");
  sessao->empresa.bolocacao = "S";
  NumeroLocacao pessoa;
  // From here on the dialogs are played by pessoa, until another executor is set further down.
  orvane::ui::view::setExecucaoDialogo(&pessoa);
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(802));
  QAction* a = form.findChild<QAction*>("actadicionarlocacaocodigo");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  struct Caso {
    const char* numero;
    const char* recusa;
  };
  // Rental 99 has no row, 82 belongs to customer 2 while the invoice is customer 1's, and 80 has
  // the two items 8001 and 8002. The refusal is looked for as a part of the message, so text
  // around it does not matter.
  for (const Caso& c : {Caso{"99", "Código 99 inexistente na tabela Locação"},
                        Caso{"82", "A locação não pertence ao cliente da nota."},
                        Caso{"80", "A locação possui mais de um item."}}) {
    // Cleared in each round, so that ultima() cannot return the refusal of the round before.
    person.clear();
    pessoa.numero = c.numero;
    a->trigger();
    EXPECT_NE(ultima().find(c.recusa), std::string::npos) << c.numero << ": " << ultima();
  }
  // Still the one item stored by nota: none of the three refusals added anything.
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 802"), 1);
  person.clear();
  pessoa.numero = "81";
  a->trigger();
  // Type 3 bills the equipment itself: the equipment's product at its value.
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 802 and cdlocacao = 81 and "
                   "cdproduto = 1 and vlunitario = 500"),
            1)
      << ultima();
  EXPECT_EQ(form.regras().qryitsaida().recordCount(), 2);  // reopened with its new item

  // "Adicionar Locação": the items chosen in the rental search of the invoice's customer.
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, cdtplocacao) values (1, 83, 1, 4, 81)");
  // Stored after the rental 81 part, so the search finds an item that is not billed yet: status 4
  // and qtsaida 0, as item 8101 was.
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, cddigitado, qtitem, "
       "qtsaldo, qtsaida, vlunitario, vltotal) values (1, 8301, 83, 4, 90, '90', 1, 1, 0, 150, 150)");
  QAction* busca = form.findChild<QAction*>("actadicionarLocacao");
  ASSERT_NE(busca, nullptr);
  ASSERT_TRUE(busca->isEnabled());
  orvane::uitest::ConduzirDialogo conduzir;
  std::string cliente;
  // The lambda returns void, which the ASSERT macros inside it need, and it closes the dialog
  // itself with accept(). A failed ASSERT leaves the lambda and not the test, so the checks after
  // the trigger still run.
  conduzir.passo = [&](QDialog& d) {
    cliente = d.findChild<QLineEdit*>("edtcdcliente")->text().toStdString();
    auto* grade = d.findChild<orvane::platform::widgets::DataGrid*>("grditens");
    ASSERT_NE(grade, nullptr);
    auto& q = dynamic_cast<orvane::ui::view::TfrmLocalizarLocacao&>(d).modelo().query();
    ASSERT_TRUE(q.active()) << ultima();
    // linha counts the records passed before item 8301, so it is 0 when that item comes first. It
    // then serves as the grid's row, which relies on the grid listing the records in the query's
    // order.
    int linha = 0;
    for (q.first(); !q.eof() && q.field("cditlocacao").asInt64() != 8301; q.next()) ++linha;
    ASSERT_FALSE(q.eof()) << "the customer's rental item listed";
    // The Rows flag widens the selection from the one cell to its whole row, so the item counts as
    // a chosen row.
    grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.accept();
  };
  orvane::ui::view::setExecucaoDialogo(&conduzir);
  busca->trigger();
  EXPECT_EQ(cliente, "1") << "the invoice's customer";
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 802 and cdlocacao = 83"), 1)
      << ultima();
  EXPECT_EQ(form.regras().qryitsaida().recordCount(), 3);
  // Both executors are local objects, so the program's pointer is cleared before they go out of
  // scope.
  orvane::ui::view::setExecucaoDialogo(nullptr);
}

}  // namespace

// The customer and supplier forms and their searches, offscreen over a real
// database copy: the road of a person who creates a customer and finds it
// again, the refusals of "Salvar", the type-ahead with its timer, the multiple
// selection and the registration in the main window's registry.
#include <QAbstractItemView>
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include <unistd.h>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "masterdata/customers/controller/consulta_cliente.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include <QPushButton>
#include <QPlainTextEdit>
#include "masterdata/customers/model/itproprietario.h"
#include "session/view/dialogos.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/ui/fixture.h"
#include "ui/record/controller/exportar.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente.h"

#include "tests/masterdata/view_fixture.h"

namespace {

// One form instance is carried through the whole road, so each step rests on the one before: the
// save gives the customer the code 11222333000181, the search brings that customer back, the code
// change moves it to 500 and the supplier is generated from the moved row. An early failure
// therefore brings later ones with it.
TEST_F(FormulariosPessoa, ACustomerIsCreatedOnTheFormAndFoundAgain) {
  mv::TfrmCliente form;
  form.show();
  // The history page is there only while a customer is browsed.
  auto historico = [&form] {
    // The tab is asked, not the page widget: a page that is not the current one is invisible even
    // while its tab is offered, so isVisible on the page would give the wrong answer from any
    // other page.
    return form.paginas()->isTabVisible(form.paginas()->indexOf(form.findChild<QWidget*>("tbsconsulta")));
  };
  EXPECT_FALSE(historico()) << "no customer yet";
  form.acao("actnovo")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert);
  // Saving the untouched record must leave the dataset in Insert, since the steps below go on
  // typing into this same record.
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Insert);

  auto* nome = form.findChild<QLineEdit*>("nmcliente");
  ASSERT_NE(nome, nullptr);
  // Typed in lower case and with a quote. The field ends up with "MERCADO D'OESTE", and the quote
  // then has to survive the insert, the search and the generation of the supplier.
  QTest::keyClicks(nome, "mercado d'oeste");
  QTest::keyClick(nome, Qt::Key_Return);  // Enter writes the edit to its field
  auto* rz = form.findChild<QLineEdit*>("rzsocial");
  EXPECT_EQ(form.qry().field("rzsocial").asString(), "MERCADO D'OESTE") << "the trade name given to the empty one";
  // The box already shows the name copied from the trade name, so it is emptied first; otherwise
  // the keys would be added to that text.
  rz->clear();
  QTest::keyClicks(rz, "MERCADO D'OESTE LTDA");
  QTest::keyClick(rz, Qt::Key_Return);
  // The trade name is confirmed a second time, now with a company name present. The copy may
  // happen only into an empty company name, or this Enter would wipe out the "LTDA" just typed.
  nome->setFocus();
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(form.qry().field("rzsocial").asString(), "MERCADO D'OESTE LTDA") << "a typed one is kept";
  auto* cnpj = form.findChild<QLineEdit*>("nucnpj");
  ASSERT_NE(cnpj, nullptr);
  cnpj->setFocus();
  QTest::keyClicks(cnpj, "11222333000181");
  QTest::keyClick(cnpj, Qt::Key_Return);
  EXPECT_EQ(form.qry().field("nucnpj").asString(), "11.222.333/0001-81") << cnpj->text().toStdString();
  // These three go straight to the dataset, so their lookup controls take no part in this test.
  // They must be set before the save.
  form.qry().field("cduf").setInteger(35);
  form.qry().field("cdmunicipio").setInteger(3550308);
  form.qry().field("cdindiedest").setInteger(2);
  EXPECT_FALSE(historico()) << "while the new customer is typed";
  // Taken before the save because the save brings the history tab back. Comparing the index
  // afterwards shows that the returning tab does not pull the user away from the page in use.
  const int pagina = form.paginas()->currentIndex();
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse) << ultima();
  // The new code is the CNPJ without its mask: 11.222.333/0001-81 becomes 11222333000181. The
  // number needs 64 bits, which is why codes are read with asInt64 further down.
  EXPECT_EQ(form.findChild<QLineEdit*>("edtcodigo")->text().toStdString(), "11222333000181");
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=11222333000181"), "MERCADO D'OESTE");
  EXPECT_TRUE(historico()) << "shown again by the save";
  EXPECT_EQ(form.paginas()->currentIndex(), pagina) << "the page on screen stays";
  form.acao("acteditar")->trigger();
  EXPECT_FALSE(historico()) << "while editing";
  form.acao("actcancelar")->trigger();
  EXPECT_TRUE(historico()) << "shown again by the cancel";
  form.paginas()->setCurrentIndex(0);
  foto(form, "1-cliente-salvo");

  // Find it again: "Abrir" opens the customer search, the name is typed with
  // its quote and the list follows the timer.
  mv::registerForms();
  // Starts and drops an empty record, so that "Abrir" is pressed after a cancelled insert and not
  // straight after the save.
  form.acao("actnovo")->trigger();
  form.acao("actcancelar")->trigger();
  // The script is handed the dialog opened by the next action, and its return value stands as that
  // dialog's result. It must be in place before the action is triggered. The cast to the search
  // form is unchecked, so this script fits only an action that opens that search.
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    auto* edt = f.findChild<QLineEdit*>("edtNome");
    // Four keys from the middle of the name, in lower case: they match "MERCADO D'OESTE" only if
    // the text is compared without regard to the case typed and the quote does not end the
    // statement's literal.
    QTest::keyClicks(edt, "d'oe");
    EXPECT_TRUE(f.timer()->isActive());
    EXPECT_EQ(f.timer()->interval(), 500);
    // The run must also stop the timer that the typing started, as the check after it shows; a
    // timer left active would query the list a second time.
    f.consultarSimples();  // the timer's run, without waiting for it
    EXPECT_FALSE(f.timer()->isActive());
    EXPECT_EQ(f.listaSimples().recordCount(), 1);
    foto(f, "2-localizar-cliente");
    return int(QDialog::Accepted);
  };
  form.acao("actabrir")->trigger();
  EXPECT_EQ(form.qry().field("nmcliente").asString(), "MERCADO D'OESTE") << ultima();
  foto(form, "3-cliente-encontrado");

  // "Alterar Código": a text that is not a number is refused; a number moves the customer.
  person.answerText("12A");
  // The prompt takes the text queued just before, so each answerText belongs to the trigger that
  // follows it. "12A" starts with digits but is not a whole number, and the code must stay
  // unchanged for the next attempt.
  form.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Favor digitar um número inteiro para continuar.");
  person.answerText("500");
  form.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Código alterado.");
  EXPECT_EQ(form.qry().field("cdcliente").asInt64(), 500);
  // The old code has to be gone as well: the customer is moved to 500, not copied.
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=11222333000181"), 0);
  form.acao("actgerarfornecedor")->trigger();
  EXPECT_EQ(ultima(), "Fornecedor gerado.\rDeseja abrí-lo?");
  // The supplier is already written when the question about opening it appears. The doubled quote
  // in the statement is SQL's way of writing the single one in the name.
  EXPECT_EQ(getInt("select count(*) from fornecedor where nmfornecedor='MERCADO D''OESTE'"), 1);
}

// The search dialog is kept between calls, and the scripts here depend on it: the name "SIL" and
// the start-of-name mode set by the first script are still there for the second and third. Moving
// a script, or discarding the instance earlier, changes what the later ones find.
TEST_F(FormulariosPessoa, TheSearchModesAndAMultipleSelection) {
  // Of the four names, three contain "SIL" and two begin with it, so the two modes give different
  // counts: 3 for anywhere, 2 for the start. "OUTRO" matches neither.
  for (auto [cd, nome] : {std::pair{10, "SILVA"}, {15, "SILVEIRA"}, {30, "ANA SIL"}, {40, "OUTRO"}})
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, :c, :n, :n)",
         {{"c", cd}, {"n", std::string(nome)}});
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    QTest::keyClicks(f.findChild<QLineEdit*>("edtNome"), "SIL");
    f.consultarSimples();
    EXPECT_EQ(f.listaSimples().recordCount(), 3) << "anywhere in the name";
    f.findChild<QRadioButton*>("rdgopcoes0")->click();
    f.consultarSimples();
    EXPECT_EQ(f.listaSimples().recordCount(), 2) << "at the start";
    // Row 1 is selected before row 0 on purpose of order: the expected "10\r\n15" holds only if
    // the result is collected by grid position and not by the order of the clicks.
    QAbstractItemView* v = f.gradeSimples()->view();
    v->selectionModel()->select(v->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v->selectionModel()->select(v->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(orvane::ui::view::LocalizarClientesMultiplos(false), "10\r\n15") << "in grid order, one per line";
  // The code lists take that selection as two customers.
  mv::registerForms();
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    // Nothing is typed here. The remembered "SIL" at the start of the name leaves SILVA and
    // SILVEIRA as rows 0 and 1, the two rows selected next.
    f.consultarSimples();
    QAbstractItemView* v = f.gradeSimples()->view();
    for (int linha : {0, 1})
      v->selectionModel()->select(v->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return int(QDialog::Accepted);
  };
  orvane::ui::ListaCodigos lista;
  orvane::ui::TFrm::AdicionarListView(lista, "lsvcliente");
  // Must stop the test when the count is wrong, because the next line reads the second item.
  ASSERT_EQ(lista.itens.size(), 2u);
  EXPECT_EQ(lista.itens[1].nome, "SILVEIRA");
  // The kept instance remembers the name and the mode; cancelling gives nothing.
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    EXPECT_EQ(f.findChild<QLineEdit*>("edtNome")->text().toStdString(), "SIL");
    return int(QDialog::Rejected);
  };
  // A cancelled search gives 0, the value that stands for no customer chosen.
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(true), 0);
  // "Normal": no criterion lists every customer; "&Novo" returns the new code.
  orvane::ui::view::TfrmLocalizarPessoa::setNovo("cliente", [] { return std::int64_t{99}; });
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    f.paginas()->setCurrentIndex(1);
    // The remembered "SIL" belongs to the first page only. The criteria of "Normal" are still
    // empty, so all four customers are listed.
    f.localizarNormal();
    EXPECT_EQ(f.listaNormal().recordCount(), 4);
    EXPECT_TRUE(f.findChild<QWidget*>("btnnovot")->isVisible());
    // The callback's code closes the dialog by itself. The script then returns f.result() instead
    // of a fixed value, so that it does not replace the result novo() has set. No customer 99
    // exists in the table: the code is passed on as it came.
    f.novo();
    return f.result();
  };
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(true), 99);
  // A cancelled new customer leaves the search open; "&Ok" on "Normal"
  // before any search chooses nothing.
  orvane::ui::view::TfrmLocalizarPessoa::descartarInstancias();
  orvane::ui::view::TfrmLocalizarPessoa::setNovo("cliente", [] { return std::int64_t{0}; });
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    // A callback that returns 0 means that no customer was created, so novo() must leave the
    // dialog open for the user to go on searching.
    f.novo();
    EXPECT_TRUE(f.isVisible());
    f.paginas()->setCurrentIndex(1);
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(true), 0);
  // The callback is registered on the class and not on one dialog, so it would outlive this test.
  // An empty one takes the stub away.
  orvane::ui::view::TfrmLocalizarPessoa::setNovo("cliente", {});
}

// The customer's "Normal" page: criteria typed into its controls reach the
// statement, the person type brings its document edit, the state filters the
// shared municipality list only while the dialog is open, the range edits copy
// each other, "Limpar Critério" empties them, and the company's options hide
// what it does not use.
TEST_F(FormulariosPessoa, TheCustomerCriteriaPageDrivesTheList) {
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 2, 'BLOQUEADO', 255)");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 3, 'ESPECIAL', 16711680)");
  struct C {
    int cd;
    const char* nome;
    const char* rz;
    int status;
    const char* cpf;
  };
  // The word "SILVA" stands in a different place in each row: at the start of the name in 10, only
  // in the company name in 12, inside the name in 15. A search by name for "silva" must therefore
  // give "10 15" and leave 12 out.
  for (const C& c : {C{10, "SILVA", "SILVA E FILHOS", 1, "123.456.789-09"}, C{12, "SOUZA", "MERCADO SILVA", 2, ""},
                     C{15, "ANA SILVA", "ANA", 3, ""}}) {
    // The person type follows from the CPF: customer 10 has one and becomes "F", the two with an
    // empty text become "J". Those two get an empty string in nucpf, not null.
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, cdstcliente, tppessoa, nucpf) values "
         "(1, :c, :n, :r, :s, :t, :d)",
         {{"c", c.cd}, {"n", std::string(c.nome)}, {"r", std::string(c.rz)}, {"s", c.status},
          {"t", std::string(*c.cpf ? "F" : "J")}, {"d", std::string(c.cpf)}});
  }
  // Only customer 10 gets a state and a municipality, so a search by state has exactly one
  // possible answer.
  exec("update cliente set cduf=35, cdmunicipio=3550308 where cdcliente=10");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, cdstcliente, tppessoa, nucnpj) values "
       "(1, 16, 'LOJA', 'LOJA LTDA', 1, 'J', '12.ABC.345/01DE-35')");
  // The lookups read the main data module's lists; the company uses neither
  // representatives nor accounting codes.
  ListasPrincipais listas(file);
  // Both options are turned off before the dialog opens; the last checks of the script look for
  // the representative box and the accounting column to be hidden.
  sessao->empresa.borepresentante = "N";
  sessao->empresa.bocodigocontabil = "N";
  // Joins the codes in list order with single spaces, and gives an empty text for an empty list,
  // so one comparison checks content, order and count together. It walks the list itself and
  // leaves the cursor at its end.
  auto codigos = [](db::Query& q) {
    std::string out;
    for (q.first(); !q.eof(); q.next()) out += (out.empty() ? "" : " ") + q.field("cdcliente").asString();
    return out;
  };
  // Filled inside the script and read after the dialog has closed, to see whether the filter was
  // taken off again. That works because the list is the shared one and not the dialog's own.
  db::Query* municipios = nullptr;
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    QTest::keyClick(f.findChild<QLineEdit*>("edtNome"), Qt::Key_F8);
    EXPECT_EQ(f.paginas()->currentIndex(), 1) << "F8 switches the page";
    auto* nome = f.findChild<QLineEdit*>("edtNmcliente");
    QTest::keyClicks(nome, "silva");
    EXPECT_EQ(nome->text().toStdString(), "SILVA");
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "10 15") << "anywhere in the name";
    // The mode changes from anywhere to the start of the name. ANA SILVA drops out and only 10 is
    // left; the list changes when localizarNormal runs again.
    f.findChild<QRadioButton*>("rdgnome0")->click();
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "10") << "at the start";
    EXPECT_TRUE(f.findChild<QPushButton*>("btnOkt")->isEnabled());

    // The document edit follows the person type.
    auto* tipo = f.findChild<QComboBox*>("cbxTpPessoa");
    auto* lbl = f.findChild<QLabel*>("lblnucnpjcpf");
    auto* doc = f.findChild<QLineEdit*>("edtnucnpjcpf");
    EXPECT_TRUE(lbl->isHidden());
    // Index 0 is the natural person with its CPF, index 1 the legal person with its CNPJ, and -1
    // no choice, which hides the edit. isHidden reads the widget's own flag, so the answer does
    // not depend on whether the page around it is on screen.
    tipo->setCurrentIndex(0);
    EXPECT_FALSE(lbl->isHidden());
    EXPECT_EQ(lbl->text().toStdString(), "CPF");
    // The document is matched from its start with as many characters as are typed. "999" fits no
    // one, while "123456" fits 123.456.789-09 in spite of the stored mask. The name criterion
    // still applies beside it, so 10 must meet both.
    QTest::keyClicks(doc, "999");
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "") << "a CPF typed so far that no one has";
    doc->clear();
    QTest::keyClicks(doc, "123456");
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "10");
    tipo->setCurrentIndex(1);
    EXPECT_EQ(lbl->text().toStdString(), "CNPJ");
    // The name is emptied because the customer looked for now is LOJA, which does not start with
    // "SILVA"; criteria add up, and the old one would leave the list empty.
    nome->clear();
    doc->clear();
    QTest::keyClicks(doc, "12abc3");
    // Only the first eight characters are compared, because displayText goes on with the mask's
    // unfilled places. The six keys "12abc3" fill "12.ABC.3", with the two dots added by the mask.
    EXPECT_EQ(doc->displayText().left(8).toStdString(), "12.ABC.3");
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "16") << "the start of a CNPJ with letters, typed in lower case";
    tipo->setCurrentIndex(-1);
    EXPECT_TRUE(doc->isHidden());

    // Status and state: lookups of the company's lists.
    nome->clear();
    auto* status = f.findChild<QComboBox*>("cbxcdstcliente");
    // The entry is looked up by its code and not by its position. Status 2 belongs to customer 12
    // alone; index 0, chosen afterwards, is the empty entry that takes the criterion away.
    status->setCurrentIndex(status->findData(2));
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "12");
    status->setCurrentIndex(0);
    // A status registered meanwhile is there when the combo is entered again.
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 4, 'NOVO')");
    // findData gives -1 for a code that is not in the combo. The row is in the table by now, but
    // the combo still shows the list it read earlier and reads it again on FocusIn.
    EXPECT_LT(status->findData(4), 0);
    QFocusEvent entra(QEvent::FocusIn);
    // sendEvent runs the handlers before it returns, so the next line already sees the refreshed
    // list. The event is made by hand, without depending on a window being activated offscreen.
    QApplication::sendEvent(status, &entra);
    EXPECT_GE(status->findData(4), 0);
    auto* uf = f.findChild<QComboBox*>("cbxcduf");
    uf->setCurrentIndex(uf->findData(35));
    QFocusEvent sai(QEvent::FocusOut);
    // The municipality list is filtered when the state box is left, not when its index changes, so
    // this event has to come before the list is looked at.
    QApplication::sendEvent(uf, &sai);
    municipios = f.listaMunicipios();
    EXPECT_TRUE(municipios && municipios->filtered()) << "municipalities of the chosen state";
    auto* municipio = f.findChild<QComboBox*>("cbxcdmunicipio");
    EXPECT_GE(municipio->findData(3550308), 0);
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "10");

    // The range: the first code alone is copied into the last on leaving it.
    auto* de = f.findChild<QLineEdit*>("edtcdclientei");
    auto* ate = f.findChild<QLineEdit*>("edtcdclientef");
    f.findChild<QAction*>("actlimparcriterion")->trigger();
    EXPECT_EQ(uf->currentIndex(), 0) << "Limpar Critério empties the lookups";
    // setText only fills the box; leaving it is what copies "12" into the empty last code. The
    // range then runs from 12 to 12 and finds a single customer, which is also the one the search
    // returns at the end.
    de->setText("12");
    QApplication::sendEvent(de, &sai);
    EXPECT_EQ(ate->text().toStdString(), "12");
    f.localizarNormal();
    EXPECT_EQ(codigos(f.listaNormal()), "12");

    // A company without these options sees neither the controls nor the columns.
    EXPECT_TRUE(f.findChild<QWidget*>("cbxcdrepresentante")->isHidden());
    // Starts as true so that the check also fails when the column is missing altogether, not only
    // when it is visible.
    bool contabil = true;
    for (const auto& c : f.gradeNormal()->columns())
      if (c.field == "NUCNTCONTABIL") contabil = c.visible;
    EXPECT_FALSE(contabil);
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(false), 12) << "the current row of the active page";
  ASSERT_NE(municipios, nullptr);
  // The filter was put on a list that other screens read too, so closing the dialog has to take it
  // off. Left on, those screens would offer only the municipalities of state 35.
  EXPECT_FALSE(municipios->filtered()) << "other screens see every municipality again";
}

// Arrows move the active list one row at a time from any control, Esc
// cancels, status colours paint the rows, and a supplier search with nothing
// selected gives nothing.
TEST_F(FormulariosPessoa, TheSearchKeysRowColoursAndAnEmptySupplierSelection) {
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 2, 'BLOQUEADO', 255)");
  // The colour number keeps red in its lowest byte: 255 is 0x0000FF and paints red, 16711680 is
  // 0xFF0000 and paints blue. Status 1, used by the first customer, has no colour to show.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, nucor) values (1, 3, 'ESPECIAL', 16711680)");
  for (auto [cd, nome, st] : {std::tuple{10, "ANA", 1}, {11, "BETO", 2}, {12, "CAIO", 3}})
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, :c, :n, :s)",
         {{"c", cd}, {"n", std::string(nome)}, {"s", st}});
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    auto* edt = f.findChild<QLineEdit*>("edtNome");
    f.consultarSimples();
    EXPECT_EQ(f.listaSimples().recordCount(), 3);
    f.listaSimples().first();
    QTest::keyClick(edt, Qt::Key_Down);
    EXPECT_EQ(f.listaSimples().field("cdcliente").asInt64(), 11) << "one row per key press";
    // The key goes to a radio button, where an arrow normally moves the choice within the group.
    // The dialog has to take it first, so the list moves on to 12.
    QTest::keyClick(f.findChild<QRadioButton*>("rdgnmpesquisa0"), Qt::Key_Down);
    EXPECT_EQ(f.listaSimples().field("cdcliente").asInt64(), 12);
    QTest::keyClick(edt, Qt::Key_Up);
    EXPECT_EQ(f.listaSimples().field("cdcliente").asInt64(), 11);

    QAbstractItemModel* m = f.gradeSimples()->view()->model();
    auto fonte = [&](int linha) { return m->index(linha, 1).data(Qt::FontRole).value<QFont>(); };
    EXPECT_TRUE(fonte(1).bold() && fonte(1).strikeOut()) << "red: bold and struck out";
    EXPECT_TRUE(fonte(2).bold() && !fonte(2).strikeOut()) << "blue: bold";
    // An invalid value, not a plain font, is what lets the view fall back on its own default font.
    EXPECT_FALSE(m->index(0, 1).data(Qt::FontRole).isValid()) << "no colour: the default font";
    // Esc closes the dialog by itself with Rejected, and the script hands that result on. The
    // search then gives 0 although a row was current.
    QTest::keyClick(edt, Qt::Key_Escape);
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    return f.result();
  };
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(false), 0);

  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor) values (1, 7, 'FORN', 1)");
  sessao->empresa.bofornecedoriqf = "N";
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    f.consultarSimples();
    EXPECT_EQ(f.listaSimples().recordCount(), 1);
    EXPECT_TRUE(f.findChild<QWidget*>("rdgcritico")->isHidden()) << "no IQF option, no critical choice";
    EXPECT_FALSE(f.findChild<QWidget*>("btnnovo")->isVisible());
    return int(QDialog::Accepted);
  };
  // The dialog is accepted with one supplier listed but none selected. The multiple search goes by
  // the selection, so it gives an empty text, unlike the single search, which takes the current
  // row.
  EXPECT_EQ(orvane::ui::view::LocalizarFornecedoresMultiplos(false), "");

  // With the IQF option the critical choice filters, "Todas" does not.
  orvane::ui::view::TfrmLocalizarPessoa::descartarInstancias();
  sessao->empresa.bofornecedoriqf = "S";
  // The only supplier is marked as not critical, so the three choices are told apart by count:
  // "Todas" lists 1, "Sim" 0 and "Não" 1.
  exec("update fornecedor set bocritico='N' where cdfornecedor=7");
  roteiro.passos = [](QDialog& d) {
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    EXPECT_FALSE(f.findChild<QWidget*>("rdgcritico")->isHidden());
    f.localizarNormal();
    EXPECT_EQ(f.listaNormal().recordCount(), 1) << "Todas";
    f.findChild<QRadioButton*>("rdgcritico0")->click();
    f.localizarNormal();
    EXPECT_EQ(f.listaNormal().recordCount(), 0) << "Sim";
    f.findChild<QRadioButton*>("rdgcritico1")->click();
    f.localizarNormal();
    EXPECT_EQ(f.listaNormal().recordCount(), 1) << "Não";
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(orvane::ui::view::LocalizarFornecedor(false), 0);
}

TEST_F(FormulariosPessoa, FormsAreRegisteredForTheMainWindow) {
  // The registry is emptied first, so that what is found below comes from the registerForms call
  // here and not from an earlier test in the same process.
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  for (const char* acao : {"actCliente", "actFornecedor"}) {
    const auto* r = orvane::app::view::moduleForm(acao);
    ASSERT_NE(r, nullptr) << acao;
    // The form is created without a parent, so nothing in Qt would delete it; the unique_ptr owns
    // it and frees it at the end of each turn.
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    EXPECT_EQ(w->objectName().left(3).toStdString(), "frm");
    auto* modulo = dynamic_cast<orvane::app::FormularioModulo*>(w.get());
    ASSERT_NE(modulo, nullptr);
    EXPECT_NE(modulo->registro(), nullptr);
  }
  EXPECT_NE(orvane::ui::pesquisaTabela("cliente"), nullptr);
  EXPECT_NE(orvane::ui::pesquisaTabela("fornecedor"), nullptr);
  {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 77, 'ABERTO', 1)");
    mv::TfrmCliente cliente;
    // The opener is asked for while a customer form exists, and calling it with 77 must bring the
    // record up in that very form. The surrounding block ends the form before the supplier part
    // starts.
    const auto* abrir = orvane::app::ActionCatalogue::instance().opener("cliente");
    ASSERT_NE(abrir, nullptr);
    (*abrir)(77);
    EXPECT_EQ(cliente.qry().field("nmcliente").asString(), "ABERTO") << "a record opened by table word";
  }

  mv::TfrmFornecedor forn;
  forn.show();
  forn.acao("actnovo")->trigger();
  ASSERT_EQ(forn.qry().state(), db::Dataset::State::Insert) << ultima();
  forn.qry().field("nmfornecedor").setString("FORNECEDOR UM");
  forn.qry().field("rzsocial").setString("FORNECEDOR UM LTDA");
  forn.qry().field("tppessoa").setString("F");
  // A wrong check digit: for 123456789 the weighted sums are 210 and 255, with remainders 1 and 2
  // modulo 11, which give the digits 0 and 9. The valid ending is therefore 09, as set further
  // down, and not 00.
  forn.qry().field("nucpf").setString("123.456.789-00");
  forn.qry().field("cduf").setInteger(35);
  forn.qry().field("cdmunicipio").setInteger(3550308);
  forn.acao("actsalvar")->trigger();
  // rfind with position 0 tests only whether the message begins with this text; what follows it is
  // not compared.
  EXPECT_EQ(ultima().rfind("CPF inválido do Fornecedor FORNECEDOR UM", 0), 0u) << ultima();
  forn.qry().field("nucpf").setString("123.456.789-09");
  // The status row must exist before its code goes into the record. The refused save has kept what
  // was typed, so only the CPF and the status are added before the second attempt.
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values (1, 1, 'ATIVO', 'S')");
  forn.qry().field("cdstfornecedor").setInteger(1);
  forn.acao("actsalvar")->trigger();
  EXPECT_EQ(forn.qry().state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from fornecedor where nmfornecedor='FORNECEDOR UM'"), 1);
}

}  // namespace

namespace {

// "Salvar" on the supplier form: the refusals in their order with their
// texts, the defaults of a new supplier, the abroad rules, and a changed
// classification that asks its reason.
TEST_F(FormulariosPessoa, TheSupplierFormRefusesInOrderAndRecordsAClassChange) {
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo, boalterar, boexcluir) values (1, 4, 'NOVO', 'S', 'S', 'S')");
  // The two classes differ in their maximum, 100 and 79. The supplier's score is expected to take
  // the maximum of its class, so the score tells which class the save really used.
  exec("insert into clfornecedor (cdclfornecedor, nmclfornecedor, vlmaximo) values (1, 'A', 100)");
  exec("insert into clfornecedor (cdclfornecedor, nmclfornecedor, vlmaximo) values (2, 'B', 79)");
  mv::TfrmFornecedor forn;
  forn.show();
  db::Dataset& q = forn.qry();
  forn.acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Insert) << ultima();
  // Values that a new supplier has before anything is typed. Status 4 is the row inserted above
  // with bonovo 'S', so that row has to exist before "actnovo" is triggered.
  EXPECT_EQ(q.field("tppessoa").asString(), "J");
  EXPECT_EQ(q.field("cdpais").asInt64(), 1058);
  EXPECT_EQ(q.field("cdstfornecedor").asInt64(), 4);
  EXPECT_FALSE(q.field("dtcadastro").isNull());
  q.field("nmfornecedor").setString("ACME");
  EXPECT_EQ(q.field("rzsocial").asString(), "ACME") << "the company name takes the trade name";

  struct Caso {
    std::function<void()> preparar;
    std::string mensagem;
  };
  // The cases run on one record and their order matters. Each one mends what the previous case was
  // refused for and brings up the next refusal. For example, country 230 with state 35 is refused
  // as abroad without "EX", and 1058 with 99 as the opposite mistake. A case inserted or moved
  // must leave the record ready for the one after it.
  const Caso casos[] = {
      {[&] { q.field("tppessoa").setNull(); }, "Tipo Pessoal é um campo obrigatório."},
      {[&] {
         q.field("tppessoa").setString("J");
         q.field("cdindiedest").setInteger(1);
       },
       "Incrição Estadual obrigatório para \"CONTRIBUINTE\"."},
      {[&] { q.field("cdindiedest").setNull(); }, "UF é um campo obrigatório."},
      {[&] {
         q.field("cduf").setInteger(35);
         q.field("cdpais").setNull();
       },
       "País é um campo obrigatório."},
      {[&] { q.field("cdpais").setInteger(230); }, "Para país estrangeiro favor selecionar UF com \"EX\" (exterior)."},
      {[&] {
         q.field("cdpais").setInteger(1058);
         q.field("cduf").setInteger(99);
       },
       "Não pode selecionar a UF com \"EX\" (exterior) para o país Brasil."},
      {[&] {
         q.field("cduf").setInteger(35);
         sessao->empresa.bofornecedortpobrigatorio = "S";
       },
       "Tipo de Fornecedor é um campo obrigatório."},
      {[&] {
         sessao->empresa.bofornecedortpobrigatorio = "N";
         q.field("rzsocial").setString(" ACME");
       },
       "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar."},
      {[&] {
         q.field("rzsocial").setString("ACME LTDA");
         sessao->empresa.bofornecedorcnpjobrigatorio = "S";
       },
       "cnpj é um campo obrigatório."},
      {[&] { q.field("nucnpj").setString("11.222.333/0001-81"); },
       "Indicador de Inscrição Estadual é um campo obrigatório."},
      {[&] {
         // The year 2999 keeps the date in the future on whatever day the test runs.
         q.field("cdindiedest").setInteger(9);
         q.field("dtcadastro").setDate(orvane::core::Date::fromCivil(2999, 1, 1));
       },
       "Data do Cadastro do Fornecedor não pode ser maior do que a data atual.\rDigite outra data para continuar."},
  };
  // A refusal must leave the record in Insert with its values, or the next case would start from
  // something else.
  for (const Caso& c : casos) {
    c.preparar();
    forn.acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), c.mensagem);
    EXPECT_EQ(q.state(), db::Dataset::State::Insert) << c.mensagem;
  }

  // Abroad: a foreign juridical supplier in state 99 needs no CNPJ even when
  // the company requires one. The class chosen asks its reason; the score
  // becomes the class's maximum.
  q.field("dtcadastro").setNull();
  // The setting that requires a CNPJ is still "S" from the cases above, so this save goes through
  // only because of country 230 together with state 99. The registration date is also left null,
  // and the row is expected to have one after the save.
  q.field("nucnpj").setNull();
  q.field("cdpais").setInteger(230);
  q.field("cduf").setInteger(99);
  q.field("cdclfornecedor").setInteger(2);
  person.answerText("PRIMEIRA AVALIACAO");
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Browse) << ultima();
  const std::int64_t cd = q.field("cdfornecedor").asInt64();
  EXPECT_EQ(getInt("select nupontuacaoiqf from fornecedor where cdfornecedor=:c", {{"c", cd}}), 79);
  EXPECT_FALSE(getStr("select dtcadastro from fornecedor where cdfornecedor=:c", {{"c", cd}}).empty());
  sessao->empresa.bofornecedorcnpjobrigatorio = "N";

  // Cancelling the reason keeps the class the supplier had.
  forn.acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Edit) << ultima();
  // No answer is queued for the reason this time, which counts as cancelling the prompt. The save
  // still ends in Browse, but the class goes back to 2 instead of taking 1.
  q.field("cdclfornecedor").setInteger(1);
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdclfornecedor from fornecedor where cdfornecedor=:c", {{"c", cd}}), 2);
  forn.acao("acteditar")->trigger();
  q.field("cdclfornecedor").setInteger(1);
  person.answerText("MELHOROU");
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdclfornecedor from fornecedor where cdfornecedor=:c", {{"c", cd}}), 1);
  // The score follows the class once a reason is given: from 79 for class 2 to 100 for class 1.
  EXPECT_EQ(getInt("select nupontuacaoiqf from fornecedor where cdfornecedor=:c", {{"c", cd}}), 100);

  // A supplier whose code is its CNPJ keeps the CNPJ and the person type read only.
  exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, "
       "cdpais, cduf, cdindiedest) values (1, 11222333000181, 4, 'DOC', 'DOC', 'J', '11.222.333/0001-81', 1058, 35, 9)");
  ASSERT_TRUE(forn.Abrir(11222333000181));
  // The boxes are checked while editing, because that is when they would otherwise be open. The
  // code 11222333000181 is made of the CNPJ's digits, and a changed CNPJ would no longer agree
  // with it.
  forn.acao("acteditar")->trigger();
  EXPECT_FALSE(forn.findChild<QWidget*>("nucnpj")->isEnabled());
  EXPECT_FALSE(forn.findChild<QWidget*>("rdgtppessoa")->isEnabled());
  forn.acao("actcancelar")->trigger();

  // The options: a code that is not a number is refused; a number moves the supplier.
  person.answerText("X1");
  forn.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Favor digitar um número inteiro para continuar.");
  person.answerText("900");
  forn.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Código alterado.");
  // The supplier moved here is the one opened last, so its code goes from 11222333000181 to 900;
  // the supplier of the earlier steps is not touched.
  EXPECT_EQ(q.field("cdfornecedor").asInt64(), 900);
}

TEST_F(FormulariosPessoa, TheQuickFormsReturnTheNewCode) {
  mv::registerForms();
  std::vector<std::string> recusas;
  // One script serves two dialogs, one inside the other. It is called for the search first, whose
  // novo() opens the quick form; it is then called again for that form before the first call has
  // returned. The dynamic_cast tells which of the two has arrived.
  roteiro.passos = [&](QDialog& d) -> int {
    if (auto* novo = dynamic_cast<mv::TfrmNovoPessoa*>(&d)) {
      db::Dataset& q = novo->qry();
      // A refusal of the quick form leaves salvar() as a ValidationError. It is caught here and
      // its text kept, so that the form stays open and the script can correct the record and try
      // again.
      auto tentar = [&] {
        try {
          novo->salvar();
        } catch (const orvane::core::ValidationError& e) {
          recusas.push_back(e.what());
        }
      };
      tentar();
      q.field("nmcliente").setString("RAPIDO");
      EXPECT_EQ(q.field("rzsocial").asString(), "RAPIDO") << "an empty company name takes the name";
      // The name has just filled the company name, so it is emptied again; otherwise the second
      // attempt would never reach the refusal for a missing company name.
      q.field("rzsocial").setString("");
      tentar();
      q.field("rzsocial").setString("RAPIDO LTDA");
      q.field("nucnpj").setString("11.222.333/0001-81");
      q.field("cdindiedest").setInteger(2);
      tentar();
      return novo->result();
    }
    auto& f = static_cast<orvane::ui::view::TfrmLocalizarPessoa&>(d);
    f.novo();  // "&Novo" opens the quick form; its code closes the search with Ok
    return f.result();
  };
  EXPECT_EQ(orvane::ui::view::LocalizarCliente(true), 11222333000181);
  // Exactly two refusals for three attempts: the third one was saved.
  EXPECT_EQ(recusas, (std::vector<std::string>{"nome é um campo obrigatório.", "razão social é um campo obrigatório."}));
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=11222333000181"), "RAPIDO");

  // What the save leaves of a typed customer: a natural person loses a typed
  // CNPJ, a legal person without an indicator its typed registration (the
  // indicator is then derived from what is left).
  struct Rapido {
    // The fields up to nuinscest are what is typed; the last three are what the saved row must
    // show.
    const char* nome;
    const char* tppessoa;
    const char* cnpj;
    const char* cpf;
    const char* nuinscest;
    std::int64_t codigo;
    const char* nucnpj;
    int cdindiedest;
  };
  for (const Rapido& c : {Rapido{"FISICA", "F", "11.444.777/0001-61", "529.982.247-25", "", 52998224725, "", 3},
                          Rapido{"SEM INDICADOR", "J", "11.444.777/0001-61", "", "110.042.490.114", 11444777000161,
                                 "11.444.777/0001-61", 2}}) {
    SCOPED_TRACE(c.nome);
    roteiro.passos = [&](QDialog& d) -> int {
      auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
      db::Dataset& q = novo.qry();
      q.field("nmcliente").setString(c.nome);
      q.field("rzsocial").setString(c.nome);
      q.field("tppessoa").setString(c.tppessoa);
      q.field("nucnpj").setString(c.cnpj);
      // An empty text in the table means that the field is not touched at all, which is not the
      // same as writing an empty string into it.
      if (*c.cpf) q.field("nucpf").setString(c.cpf);
      if (*c.nuinscest) q.field("nuinscest").setString(c.nuinscest);
      q.field("cdindiedest").setNull();
      novo.salvar();
      return novo.result();
    };
    ASSERT_EQ(mv::TfrmNovoPessoa::NovoCliente(), c.codigo) << ultima();
    // coalesce makes a null and an empty string read alike, since either counts as removed. The
    // natural person's row reads "||3", the legal person's "11.444.777/0001-61||2".
    EXPECT_EQ(getStr("select coalesce(nucnpj, '') || '|' || coalesce(nuinscest, '') || '|' || cdindiedest from cliente "
                     "where cdcliente=" + std::to_string(c.codigo)),
              std::string(c.nucnpj) + "||" + std::to_string(c.cdindiedest));
  }

  // A natural person's marital status is chosen among the rows of estcivil and
  // kept by its code, as the full customer form keeps it.
  exec("update or insert into estcivil (cdestcivil, nmestcivil) values (1, 'SOLTEIRO') matching (cdestcivil)");
  exec("update or insert into estcivil (cdestcivil, nmestcivil) values (2, 'CASADO') matching (cdestcivil)");
  {
  // The marital status lookup reads these lists. They are made after the two rows are in the table
  // and must last as long as the quick form is open.
  ListasPrincipais listas(file);
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    q.field("nmcliente").setString("CASADA");
    q.field("tppessoa").setString("F");
    q.field("nucpf").setString("111.444.777-35");
    auto* estado = d.findChild<QComboBox*>("cdestcivil");
    EXPECT_NE(estado, nullptr);
    try {
      if (estado) {
        const int i = estado->findText("CASADO");
        EXPECT_GE(i, 0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user. It is emitted by hand so that the box writes the chosen row's code to its
        // field.
        emit estado->activated(i);
      }
      novo.salvar();
    } catch (const std::exception& e) {
      // An exception is turned into a failure here, inside the script, so that it does not travel
      // out through the running dialog.
      ADD_FAILURE() << e.what();
    }
    return novo.result();
  };
  ASSERT_EQ(mv::TfrmNovoPessoa::NovoCliente(), 11144477735) << ultima();
  EXPECT_EQ(getInt("select cdestcivil from cliente where cdcliente=11144477735"), 2);
  }

  // The quick supplier: without document settings a generator code, the status
  // marked new; cancelling writes nothing.
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo) values (1, 6, 'NOVO', 'S')");
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    // The whole person and address, the company name only for a legal person.
    for (const char* c : {"cdsexo", "nmconjuge", "cdestcivil", "dtnascimento", "cduf", "cdmunicipio", "nucxpostal",
                          "nufone2", "nufone3", "nufax", "email", "dtcadastro"})
      EXPECT_NE(d.findChild<QWidget*>(c), nullptr) << c;
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      // The picture is taken at the size the form asks for, cut to 1366 by 768. The two checks
      // after it require the form to fit that screen without being cut.
      d.resize(d.sizeHint().boundedTo(QSize(1366, 768)));
      d.grab().save(QString::fromUtf8(dir) + "/novo-fornecedor.png");
    }
    EXPECT_LE(d.sizeHint().height(), 768);
    EXPECT_LE(d.sizeHint().width(), 1366);
    // The edit in use pale yellow, white when left.
    for (const char* c : {"nmfornecedor", "nucnpj", "dsendereco"}) {
      QWidget* e = d.findChild<QWidget*>(c);
      QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
      // The base colour is read right after each event, since sendEvent has run the handlers by
      // then. FocusOut must give white back, not merely drop the yellow.
      QApplication::sendEvent(e, &entrada);
      EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 147)) << c;
      QApplication::sendEvent(e, &saida);
      EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 255)) << c;
    }
    novo.qry().field("tppessoa").setString("F");
    EXPECT_TRUE(d.findChild<QWidget*>("rzsocial")->isHidden());
    novo.qry().field("nmfornecedor").setString("PESSOA FISICA");
    EXPECT_EQ(novo.qry().field("rzsocial").asString(), "PESSOA FISICA") << "a natural person's company name";
    // Going back to a legal person shows the company name again, still holding the text copied
    // while the type was "F". That is why it is set expressly below: the name is copied only into
    // an empty one or for a natural person.
    novo.qry().field("tppessoa").setString("J");
    EXPECT_FALSE(d.findChild<QWidget*>("rzsocial")->isHidden());
    novo.qry().field("nmfornecedor").setString("FORNECEDOR RAPIDO");
    novo.qry().field("rzsocial").setString("FORNECEDOR RAPIDO LTDA");
    novo.qry().field("nucnpj").setString("11.222.333/0001-81");
    novo.qry().field("cdindiedest").setInteger(2);
    novo.salvar();
    return novo.result();
  };
  const std::int64_t cd = mv::TfrmNovoPessoa::NovoFornecedor();
  EXPECT_GT(cd, 0);
  // The valid CNPJ must not become the code here, because the settings do not ask for it. The
  // status 6 read below comes from the row marked with bonovo 'S'.
  EXPECT_NE(cd, 11222333000181);
  EXPECT_EQ(getStr("select nmfornecedor || '|' || cdstfornecedor from fornecedor where cdfornecedor=" + std::to_string(cd)),
            "FORNECEDOR RAPIDO|6");
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    novo.qry().field("nmfornecedor").setString("DESISTIU");
    // Cancelling gives the code 0 to the caller, and the name already set on the dataset must not
    // reach the table.
    novo.cancelar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoPessoa::NovoFornecedor(), 0);
  EXPECT_EQ(getInt("select count(*) from fornecedor where nmfornecedor='DESISTIU'"), 0);

  // A CNPJ the company lets two suppliers share: the second, confirmed, is saved
  // under the generator's code, the first keeping the CNPJ's.
  exec("update empresa set bofornecedorcpfobrigatorio='S', bofornecedorcnpjrepetido='S' where cdempresa=1");
  // The update changed only the table; the session works with its own copy of the company, which
  // has to be loaded again for the two settings to count.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cdstfornecedor) "
       "values (1, 11444777000161, 'PRIMEIRO', 'PRIMEIRO LTDA', 'J', '11.444.777/0001-61', 6)");
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    novo.qry().field("tppessoa").setString("J");
    novo.qry().field("nmfornecedor").setString("SEGUNDO");
    novo.qry().field("rzsocial").setString("SEGUNDO LTDA");
    novo.qry().field("nucnpj").setString("11.444.777/0001-61");
    novo.qry().field("cdindiedest").setInteger(2);
    // The answer is queued before the save, because the question about the repeated CNPJ is asked
    // inside it. The code 11444777000161 already belongs to the first supplier, so the second
    // needs one from the generator.
    person.answer(orvane::core::ButtonYes);
    try {
      novo.salvar();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    return novo.result();
  };
  const std::int64_t segundo = mv::TfrmNovoPessoa::NovoFornecedor();
  EXPECT_GT(segundo, 0) << ultima();
  EXPECT_NE(segundo, 11444777000161);
  EXPECT_EQ(getStr("select nmfornecedor from fornecedor where cdfornecedor=11444777000161"), "PRIMEIRO");
  EXPECT_EQ(getInt("select count(*) from fornecedor where nucnpj='11.444.777/0001-61'"), 2);

  // Filled from a document's issuer with a CPF only: a natural person, the
  // address number without its leading zeros.
  orvane::masterdata::TFornecedor emitente;
  // Only the CPF is filled and no CNPJ, which is what makes the form choose "F" and show the group
  // of a natural person. The number "0123" must arrive as "123".
  emitente.nmfornecedor = "EMITENTE PF";
  emitente.rzsocial = "EMITENTE PF";
  emitente.nucpf = "529.982.247-25";
  emitente.dsnumero = "0123";
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    EXPECT_EQ(novo.qry().field("tppessoa").asString(), "F");
    EXPECT_EQ(novo.qry().field("dsnumero").asString(), "123");
    EXPECT_FALSE(d.findChild<QWidget*>("gbxfisica")->isHidden());
    EXPECT_TRUE(d.findChild<QWidget*>("gbxjuridica")->isHidden());
    EXPECT_EQ(novo.qry().field("nucpf").asString(), "529.982.247-25");
    novo.cancelar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoPessoa::NovoFornecedor(&emitente), 0);
}

TEST_F(FormulariosPessoa, TheQuickCustomerFormShowsItsGroupsByTheCompanysSettings) {
  mv::registerForms();
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 77, 'JA EXISTE')");
  const std::vector<const char*> sempre = {
      "cdcliente", "nmcliente",  "rzsocial",    "tppessoa",  "nucpf",   "nmmae",     "nmpai",      "cdsexo",
      "nmconjuge", "nuidentid",  "cdestcivil",  "dtnascimento", "nucnpj", "nuinscest", "dtfundacao", "cdindiedest",
      "nuinscmunicipal", "nucae", "nucep", "dsendereco", "dsnumero", "dscomplemento", "nmbairro", "nucxpostal",
      "cduf", "cdmunicipio", "nufone1", "nufone2", "nufone3", "nufax", "homepage", "email", "cdstcliente",
      "dtcadastro", "cdtpclientecompra"};
  // With their option off these controls are not created at all: the check below looks for null
  // from findChild, not for a hidden widget.
  const std::vector<const char*> porOpcao = {"cdrmatividade", "btnnovormatividade", "cdrepresentante", "cdtpcliente",
                                             "cdfuncionariovendedor", "nucntcontabil", "cdtpregime"};
  struct Caso {
    const char* nome;
    const char* sim;
    int cdtpregime;
  };
  for (const Caso& c : {Caso{"settings on, regime outside the Simples", "S", 3}, Caso{"settings off, Simples", "N", 1}}) {
    SCOPED_TRACE(c.nome);
    // One letter goes into five settings at once, and the tax regime changes with it. The regime
    // box counts as one more optional control: it is there with regime 3 and absent with regime 1.
    exec(std::string("update empresa set boclientermatividade='") + c.sim + "', borepresentante='" + c.sim +
         "', boclientetpcliente='" + c.sim + "', bocodigocontabil='" + c.sim + "', boclientefuncionariovendedor='" +
         c.sim + "', cdtpregime=" + std::to_string(c.cdtpregime) + " where cdempresa=1");
    const bool on = std::string(c.sim) == "S";
    roteiro.passos = [&](QDialog& d) -> int {
      auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
      for (const char* n : sempre) EXPECT_NE(d.findChild<QWidget*>(n), nullptr) << n;
      for (const char* n : porOpcao) EXPECT_EQ(d.findChild<QWidget*>(n) != nullptr, on) << n;
      EXPECT_EQ(d.findChild<QLineEdit*>("nucxpostal")->maxLength(), 5) << "the post-office box takes five digits";
      // The indicator is chosen as on the full form, non-contributor 3 included.
      auto* ie = d.findChild<QComboBox*>("cdindiedest");
      // findText gives -1 when the entry is missing, and the test on the pointer keeps a missing
      // combo from being dereferenced. The text has an accent, so it is read as UTF-8.
      EXPECT_TRUE(ie && ie->findText(QString::fromUtf8("3 - NÃO CONTRIBUINTE")) >= 0);
      // Only the pass with the options on takes the picture; the second pass would write over the
      // same file with fewer controls.
      if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && on) {
        d.resize(d.sizeHint().boundedTo(QSize(1366, 768)));
        d.grab().save(QString::fromUtf8(dir) + "/novo-cliente.png");
      }
      EXPECT_LE(d.sizeHint().height(), 768);
      EXPECT_LE(d.sizeHint().width(), 1366);
      db::Dataset& q = novo.qry();
      // A natural person: no company name box, the name copied into it.
      q.field("tppessoa").setString("F");
      EXPECT_TRUE(d.findChild<QWidget*>("rzsocial")->isHidden());
      q.field("nmcliente").setString("PESSOA RAPIDA");
      EXPECT_EQ(q.field("rzsocial").asString(), "PESSOA RAPIDA");
      // A code already taken is refused as it is typed; a free one is the new customer's.
      try {
        // The rule sits on the field, so the refusal comes from setInt64 itself and not from the
        // save. The line after it is reached only if the taken code was accepted.
        q.field("cdcliente").setInt64(77);
        ADD_FAILURE() << "a taken code was accepted";
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Código do Cliente já existe.");
      }
      // Each pass uses its own code, because customer 78 from the first pass is still in the table
      // when the second one runs.
      q.field("cdcliente").setInt64(on ? 78 : 79);
      novo.salvar();
      return novo.result();
    };
    EXPECT_EQ(mv::TfrmNovoPessoa::NovoCliente(), on ? 78 : 79) << ultima();
  }
  EXPECT_EQ(getStr("select rzsocial from cliente where cdcliente=78"), "PESSOA RAPIDA");
}

}  // namespace

namespace {

TEST_F(FormulariosPessoa, TheCustomersCteRetentionAndDeliveryAddressDialogs) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 10, 'CLIENTE', 1)");
  exec("insert into clienteentrega (cdempresa, cdclienteentrega, cdcliente, dsendereco) values (1, 3, 10, 'RUA B')");
  roteiro.passos = [this](QDialog& d) -> int {
    auto* apolice = d.findChild<QLineEdit*>("nuapolice");
    // Nothing is filled yet, so the save is refused and the dialog stays open for the same script
    // to go on.
    d.findChild<QPushButton*>("btnsalvar")->click();
    EXPECT_EQ(ultima(), "Para salvar é necessário preencher algum campo.");
    QTest::keyClicks(apolice, "AP-1");
    // Enter has to come before the click: clicking the button from code does not move the focus,
    // so nothing else would write the typed text to its field.
    QTest::keyClick(apolice, Qt::Key_Return);
    d.findChild<QPushButton*>("btnsalvar")->click();
    return d.result();
  };
  EXPECT_TRUE(mv::ConfigurarClienteCTE(10, 1));
  EXPECT_EQ(getStr("select nuapolice from clientecte where cdempresa=1 and cdcliente=10"), "AP-1");
  roteiro.passos = [](QDialog&) { return int(QDialog::Accepted); };
  // No row is chosen in the script; accepting the dialog gives the code of the customer's single
  // address. Cancelling gives an empty text.
  EXPECT_EQ(mv::SelecionarEnderecoEntrega("10"), "3");
  roteiro.passos = [](QDialog&) { return int(QDialog::Rejected); };
  EXPECT_EQ(mv::SelecionarEnderecoEntrega("10"), "");

  // Retention: a customer without a row gets one as the boxes are left; the
  // next call edits that row; a cancel writes nothing.
  const std::string retencao =
      "select boiss || bopis || bocofins || bocsll from clienteretencao where cdempresa=1 and cdcliente=10";
  roteiro.passos = [](QDialog& d) -> int {
    EXPECT_EQ(d.windowTitle().toStdString(), "Configuração Retenção de Impostos");
    d.findChild<QCheckBox*>("bopis")->click();
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(mv::ConfigurarRetencao(10));
  // The four letters stand for boiss, bopis, bocofins and bocsll in that order, so "NSNN" means
  // that only the second box was ticked. Joining a null would make the whole text null, so this
  // also shows that the unticked boxes were written as 'N'.
  EXPECT_EQ(getStr(retencao), "NSNN");
  roteiro.passos = [](QDialog& d) -> int {
    EXPECT_TRUE(d.findChild<QCheckBox*>("bopis")->isChecked());
    d.findChild<QCheckBox*>("bocsll")->click();
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(mv::ConfigurarRetencao(10));
  // The earlier tick is still there beside the new one: the second call worked on the stored row,
  // and the count at the end confirms that no second row was added.
  EXPECT_EQ(getStr(retencao), "NSNS");
  roteiro.passos = [](QDialog& d) -> int {
    d.findChild<QCheckBox*>("boiss")->click();
    // The box is changed before the cancel, so an unchanged "NSNS" afterwards shows that the
    // change was dropped.
    d.findChild<QPushButton*>("btncancelar")->click();
    return d.result();
  };
  EXPECT_FALSE(mv::ConfigurarRetencao(10));
  EXPECT_EQ(getStr(retencao), "NSNS");
  EXPECT_EQ(getInt("select count(*) from clienteretencao"), 1);
}

}  // namespace

// The credit in use on "&Financeiro" is read only while that page is on
// screen, for each customer that comes up; the history grid sums its values
// and keeps the user's columns from one customer form to the next.
TEST_F(FormulariosPessoa, TheCustomersCreditFigureAndHistoryGrids) {
  // The system catalogue is asked first, so the table is created only in a database that lacks it,
  // with just the columns this test needs.
  if (getInt("select count(*) from rdb$relations where rdb$relation_name='DUPLICATA'") == 0)
    exec("CREATE TABLE duplicata (cdempresa BIGINT NOT NULL, cdduplicata INTEGER NOT NULL PRIMARY KEY, "
         "cdcliente BIGINT, cdstduplicata INTEGER, vlsaldo NUMERIC(18,4))");
  // Tables are made before any form holds them open.
  if (getInt("select count(*) from rdb$relations where rdb$relation_name='ADNTCLIENTE'") == 0)
    exec("CREATE TABLE adntcliente (cdempresa BIGINT NOT NULL, cdadntcliente INTEGER NOT NULL PRIMARY KEY, "
         "cdcliente BIGINT, dtemissao DATE, dtentrada DATE, vladntcliente NUMERIC(18,2), vlsaldo NUMERIC(18,2), "
         "vlutilizado NUMERIC(18,2))");
  // Customer 10 gets the receivables and customer 11 none, so moving from one to the other must
  // change the figure.
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'UM', 'UM', 'J');"
         "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 11, 'DOIS', 'DOIS', 'J');");
  // Balances as the figure reads them, under the balance service's mark.
  orvane::testkit::comMarcaDeSaldos(conn,
         "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlsaldo) VALUES (1, 1, 10, 1, 1000);"
         "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlsaldo) VALUES (1, 2, 10, 4, 234.5);"
         "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlsaldo) VALUES (1, 3, 10, 2, 999);"
         "INSERT INTO duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlsaldo) VALUES (2, 4, 10, 1, 7);");
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  EXPECT_EQ(form.creditoUtilizado(), "") << "read only on its page";
  QWidget* fin = form.findChild<QWidget*>("tbsfinanceiro");
  ASSERT_NE(fin, nullptr);
  form.paginas()->setCurrentWidget(fin);
  // The figure is 1.000 + 234,50 = 1.234,50. The 999 of the receivable in status 2 is left out,
  // and so is the 7 that belongs to company 2.
  EXPECT_EQ(form.creditoUtilizado(), "1.234,50");
  // The financial page is still on screen, so opening another customer has to read the figure
  // again; a value kept from customer 10 would show here.
  ASSERT_TRUE(form.controlador().RegistroAbrir(11));
  EXPECT_EQ(form.creditoUtilizado(), "0,00");
  form.acao("actnovo")->trigger();
  EXPECT_EQ(form.creditoUtilizado(), "0,00") << "a new customer has no figure";
  form.acao("actcancelar")->trigger();

  orvane::testkit::comMarcaDeSaldos(conn, "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, vlsaldo, vlutilizado) "
         "VALUES (1, 1, 10, 10, 10, 0);"
         "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, vlsaldo, vlutilizado) "
         "VALUES (1, 2, 10, 20.5, 0, 20.5);");
  exec("insert into form (cdform, nmform, nmcomponente) values (77, 'Cliente', 'FRMCLIENTE')");
  const std::string chave = "adntcliente";
  ASSERT_TRUE(orvane::masterdata::TControllerClienteConsulta::Disponivel(chave));
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  form.SetQuery(chave);
  auto* grd = form.findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  ASSERT_NE(grd, nullptr);
  EXPECT_TRUE(grd->footerVisible());
  std::string somada, outra;
  // The columns are picked by what they do, not by name: the first one that is summed and the
  // first visible one that is not. The second is the one hidden below, so the test does not depend
  // on how the columns are ordered.
  for (const auto& c : grd->columns()) {
    if (somada.empty() && c.footer == orvane::platform::widgets::Summary::Sum) somada = c.field;
    if (outra.empty() && c.visible && c.footer != orvane::platform::widgets::Summary::Sum) outra = c.field;
  }
  EXPECT_FALSE(somada.empty()) << chave << " sums no column";
  // The two advances add up to 10 + 20,50 = 30,50; only the leading "30" is looked for, whatever
  // the format around it.
  EXPECT_NE(grd->footerText("vladntcliente").indexOf("30"), -1) << grd->footerText("vladntcliente").toStdString();
  ASSERT_FALSE(outra.empty());
  grd->setColumnVisible(outra, false);
  // The layout is stored before the second form is made. That form shares nothing with the first
  // grid, so a hidden column there can only have come from the stored layout.
  grd->saveLayout();
  mv::TfrmCliente segunda;
  ASSERT_TRUE(segunda.controlador().RegistroAbrir(10));
  segunda.SetQuery(chave);
  auto* grd2 = segunda.findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  for (const auto& c : grd2->columns()) {
    if (c.field != outra) continue;
    EXPECT_FALSE(c.visible) << "the user's hidden column comes back hidden";
  }

  // The receivables show the day's fine and the updated value beside the balance:
  // 2 % of 1.000,00 overdue is 20,00 (none charged yet), 1.020,00 in all; a fine
  // already charged above it leaves nothing more. Another kind has no such columns.
  orvane::testkit::comMarcaDeSaldos(conn,
         "update duplicata set dtprorrogacao='2020-01-10', prmulta=2, vlmulta=0 where cdduplicata=1;"
         "update duplicata set dtprorrogacao='2020-01-10', prmulta=2, vlmulta=10 where cdduplicata=2;");
  ASSERT_TRUE(orvane::masterdata::TControllerClienteConsulta::Disponivel("duplicata"));
  form.SetQuery("duplicata");
  // Captions by field name. Asking the map for a field without a column gives an empty text, so a
  // missing column fails the comparison instead of breaking the test.
  std::map<std::string, std::string> legenda;
  for (const auto& c : grd->columns()) legenda[c.field] = c.caption;
  EXPECT_EQ(legenda["vlmultadia"], "Multa dia");
  EXPECT_EQ(legenda["vljurosdia"], "Juros dia");
  EXPECT_EQ(legenda["vltotal"], "Valor Atualizado");
  // The same query object serves each kind of history in turn, so this reference is still used
  // after later SetQuery calls, when it holds other fields.
  auto& q = form.qryconsulta();
  std::map<std::int64_t, std::pair<std::string, std::string>> calculo;
  for (q.first(); !q.eof(); q.next())
    calculo[q.field("cdduplicata").asInt64()] = {q.field("vlmultadia").asCurrency().toString(),
                                                 q.field("vltotal").asCurrency().toString()};
  EXPECT_EQ(calculo[1], (std::pair<std::string, std::string>{"20", "1020"}));
  // The fine on the second one would be 2 % of 234,50, that is 4,69. With 10 already charged the
  // difference falls below zero and counts as 0, so the total stays at the balance.
  EXPECT_EQ(calculo[2], (std::pair<std::string, std::string>{"0", "234.5"}));
  EXPECT_EQ(legenda["nuduplicata"], "Código");
  EXPECT_EQ(legenda["vlduplicata"], "Original");
  // The status colour paints every cell of a receivable but its number; red is
  // bold and struck out. Only the kinds that offer them carry "Filtro" and
  // "Exportar Excel" under the history.
  auto* filtrar = form.findChild<QAction*>("nvgconsultafiltrar");
  ASSERT_NE(filtrar, nullptr);
  EXPECT_EQ(filtrar->text(), QString("Filtro"));
  EXPECT_FALSE(filtrar->isVisible());
  exec("update stduplicata set nucor=255 where cdstduplicata=1");
  // The kind is chosen again after the colour has changed in the table, so that the rows are read
  // anew with it.
  form.SetQuery("duplicata");
  // The row is found by the receivable's code, without assuming an order in the grid. It stays at
  // -1 when nothing matches, and the assertion stops the test before a cell is read. celula uses
  // the row found, so it comes after the search.
  int linha = -1;
  for (int r = 0; r < grd->rows().rowCount(); ++r)
    if (grd->rows().index(r, grd->model().columnOf("CDDUPLICATA")).data(Qt::DisplayRole).toInt() == 1) linha = r;
  ASSERT_GE(linha, 0);
  auto celula = [&](const char* campo) { return grd->rows().index(linha, grd->model().columnOf(campo)); };
  EXPECT_EQ(celula("VLSALDO").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_TRUE(celula("VLSALDO").data(Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_FALSE(celula("NUDUPLICATA").data(Qt::ForegroundRole).isValid());
  form.SetQuery(chave);
  // A stored column with the same name would be acceptable for another kind; what must not stay
  // behind is the calculated one added for receivables.
  EXPECT_FALSE(q.hasField("vltotal") && q.fieldDef(q.fieldIndex("vltotal")).kind == orvane::platform::db::FieldKind::Calculated);
  EXPECT_FALSE(grd->rows().index(0, 0).data(Qt::ForegroundRole).isValid());
  form.SetQuery("movbancario");
  EXPECT_TRUE(filtrar->isVisible());
  // With ORVANE_SCREENSHOT_DIR set, the history page as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    // The query goes back to the receivables because the last kind shown was another. The pending
    // events are processed before the picture is taken, so that the new size and page are drawn.
    form.SetQuery("duplicata");
    if (auto* pgc = form.findChild<QTabWidget*>()) pgc->setCurrentWidget(form.findChild<QWidget*>("tbsconsulta"));
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/cliente-consulta.png");
  }
}

// The documents with items list under each document its own items; a kind
// without items, shown next, leaves no item level behind.
TEST_F(FormulariosPessoa, TheHistoryListsEachDocumentsItemsUnderIt) {
  // Quotation 1 has two items, 10 + 20 = 30, quotation 2 has one of 5, and quotation 3 belongs to
  // the other customer. Customer 10 must therefore show 2 documents and 3 items, without the one
  // of 7.
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'UM', 'UM', 'J');"
         "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 11, 'DOIS', 'DOIS', 'J');"
         "INSERT INTO orcamento (cdempresa, cdorcamento, cdcliente, vltotal) VALUES (1, 1, 10, 30);"
         "INSERT INTO orcamento (cdempresa, cdorcamento, cdcliente, vltotal) VALUES (1, 2, 10, 5);"
         "INSERT INTO orcamento (cdempresa, cdorcamento, cdcliente, vltotal) VALUES (1, 3, 11, 7);"
         "INSERT INTO itorcamento (cdempresa, cditorcamento, cdorcamento, cddigitado, qtitem, vltotal) "
         "VALUES (1, 1, 1, 'A', 1, 10);"
         "INSERT INTO itorcamento (cdempresa, cditorcamento, cdorcamento, cddigitado, qtitem, vltotal) "
         "VALUES (1, 2, 1, 'B', 2, 20);"
         "INSERT INTO itorcamento (cdempresa, cditorcamento, cdorcamento, cddigitado, qtitem, vltotal) "
         "VALUES (1, 3, 2, 'C', 1, 5);"
         "INSERT INTO itorcamento (cdempresa, cditorcamento, cdorcamento, cddigitado, qtitem, vltotal) "
         "VALUES (1, 4, 3, 'D', 1, 7);");
  ASSERT_TRUE(orvane::masterdata::TControllerClienteConsulta::Disponivel("orcamento"));
  mv::TfrmCliente form;
  form.show();
  ASSERT_TRUE(form.controlador().RegistroAbrir(10));
  form.SetQuery("orcamento");
  orvane::platform::widgets::DataGrid& g = form.grdconsulta();
  auto& q = form.qryconsulta();
  ASSERT_TRUE(q.active()) << ultima();
  ASSERT_EQ(g.model().rowCount(), 2);
  EXPECT_EQ(form.qryitconsulta().recordCount(), 3) << "only this customer's items";
  std::map<std::int64_t, int> itens;
  std::map<std::int64_t, std::string> somas;
  for (int r = 0; r < g.model().rowCount(); ++r) {
    // The row is opened before its item grid is asked for, as the detail belongs to an expanded
    // row.
    g.setExpanded(r, true);
    orvane::platform::widgets::DataGrid* d = g.detailGrid(r);
    ASSERT_NE(d, nullptr) << "row " << r;
    // The query is moved to the record behind the grid row, so that counts and sums are filed
    // under the document's code. The expectations then do not depend on the order of the rows.
    q.gotoBookmark(g.model().bookmarkAt(r));
    itens[q.field("cdorcamento").asInt64()] = d->model().rowCount();
    somas[q.field("cdorcamento").asInt64()] = d->footerText("vltotal").toStdString();
  }
  EXPECT_EQ(itens, (std::map<std::int64_t, int>{{1, 2}, {2, 1}}));
  EXPECT_EQ(somas, (std::map<std::int64_t, std::string>{{1, "30,00"}, {2, "5,00"}})) << "each document's own items";
  if (QWidget* consulta = form.findChild<QWidget*>("tbsconsulta")) form.paginas()->setCurrentWidget(consulta);
  foto(form, "cliente-historico-itens");
  {
    // F7 on a quotation's items writes them to a spreadsheet and opens it.
    struct Abridor : orvane::ui::AbridorArquivos {
      // Keeps the paths it is asked to open and starts no program; returning true reports the file
      // as opened.
      std::vector<std::filesystem::path> abertos;
      bool abrir(const std::filesystem::path& a) override {
        abertos.push_back(a);
        return true;
      }
    } abridor;
    // The address of a local object is installed here, so it has to be taken out again before the
    // block ends, or a later export would call an object that no longer exists.
    orvane::ui::setAbridorArquivos(&abridor);
    const std::filesystem::path pasta =
        orvane::testkit::testDir() / ("historico-itens-" + std::to_string(::getpid()));
    // The process number in the folder's name keeps test runs going on at the same time from
    // deleting each other's files.
    std::filesystem::create_directories(pasta);
    exec("update empresa set dspathexportarexcel = :p", {{"p", pasta.string()}});
    orvane::platform::widgets::DataGrid* d = g.detailGrid(0);
    ASSERT_NE(d, nullptr);
    // The key is sent to the items' own view, so the export concerns the items of the first
    // document and not the list of documents above them.
    d->view()->setFocus();
    QTest::keyClick(d->view(), Qt::Key_F7);
    orvane::ui::setAbridorArquivos(nullptr);
    exec("update empresa set dspathexportarexcel = null");
    std::filesystem::remove_all(pasta);
    // Comes after the opener, the setting and the folder have been put back: a failed ASSERT
    // leaves the test at once and would skip that work.
    ASSERT_EQ(abridor.abertos.size(), 1u) << ultima();
    EXPECT_EQ(abridor.abertos[0].parent_path(), pasta);
  }

  form.SetQuery("adntcliente");
  // The item query must be closed, not just empty, when the kind has no items; otherwise the rows
  // of the quotations could be shown under an advance.
  EXPECT_FALSE(form.qryitconsulta().active());
  if (g.model().rowCount() > 0) {
    g.setExpanded(0, true);
    EXPECT_EQ(g.detailGrid(0), nullptr) << "advances have no items";
  }
  // Another customer with the kind pressed: its own documents and items.
  form.SetQuery("orcamento");
  // SetQuery is not called again: opening the customer alone must refresh both levels for the kind
  // in use. Customer 11 has quotation 3 with its single item.
  ASSERT_TRUE(form.controlador().RegistroAbrir(11));
  ASSERT_EQ(g.model().rowCount(), 1);
  EXPECT_EQ(form.qryitconsulta().recordCount(), 1);
}

// The customer forms' registration releases a partner in debt through the
// approval signature dialog, the justification in its memo.
TEST_F(FormulariosPessoa, APartnersReleaseOpensTheSignatureDialog) {
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  // The dialog runner is installed for the whole process, so it is taken out again after the
  // release, together with the approval that registerForms put in place.
  orvane::app::view::instalarExecucaoDialogos(&orvane::ui::view::executarDialogo);
  std::string memo;
  int tentativas = 0;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<orvane::app::view::TfrmAssinaturaDigital*>(&d);
    // Any dialog other than the signature is turned down, so the controls looked up below are
    // those of the signature form.
    if (!f) return int{QDialog::Rejected};
    if (auto* m = d.findChild<QPlainTextEdit*>()) memo = m->toPlainText().toStdString();
    d.findChild<QLineEdit*>("edtusuario")->setText("ADMINISTRADOR");
    auto* senha = d.findChild<QLineEdit*>("edtsenha");
    auto* ok = d.findChild<QPushButton*>("btnok");
    senha->setText("errada");
    // The first attempt is refused and the dialog stays open for the second, which is accepted.
    // Both count, so the expected number is 2. It is copied out here because the controller is
    // reached through the dialog.
    ok->click();
    senha->setText("teste-admin");
    ok->click();
    tentativas = f->controller().tentativas();
    return d.result();
  };
  // A dataset in memory with just the three fields checked here; no table stands behind it. The
  // append leaves a record open for writing, which the release needs to put in the user and the
  // time.
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdusuariol", db::FieldType::Integer),
                   db::FieldDef::of("cdcomputadorl", db::FieldType::Integer),
                   db::FieldDef::of("tsliberado", db::FieldType::Timestamp)});
  ds.open();
  ds.append();
  orvane::masterdata::TModelItProprietario::LiberarcomAssinatura(ds, "Assine para liberar.");
  orvane::app::view::instalarExecucaoDialogos(nullptr);
  orvane::masterdata::setAprovacaoAssinatura(nullptr);
  EXPECT_EQ(tentativas, 2);
  EXPECT_EQ(memo, "Assine para liberar.");
  // The release records the user who signed, code 1, and a time, on the very record that was
  // passed in.
  EXPECT_EQ(ds["cdusuariol"].asInteger(), 1);
  EXPECT_FALSE(ds["tsliberado"].isNull());
}

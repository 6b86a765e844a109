// The CT-e form's money actions offscreen: the receipt of the carrier line
// (report 326) with its checks and the approval of a reprint, the carrier-
// freight editor, the payable of the focused line and the copy of a CT-e; the
// CT-e of a shipment's open items, from "Embarque" through the main window.
#include <QAction>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/settlements/view/baixa.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/controller/editor_frete.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/model/model_cte.h"
#include "transport/cte/model/ctetransportadora.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/embarque.h"
#include "transport/cte/view/ctetransportadora.h"
#include "transport/cte/view/registro.h"
#include "transport/cte/view/tabirpf.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar.h"
#include "ui/search/view/pesquisas_qt.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridheader.h"
#include <QTableView>

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::transport::view::TfrmCTE;

// Takes the amount as text with a decimal point, so "33.33" becomes a Currency without passing
// through a binary fraction.
Currency reais(const char* v) { return Currency::parse(v); }

// Takes the place of the preview window: the report is written to a PDF whose text the test can
// read, and each preview is counted, so "nothing was printed" can be checked as an unchanged
// count. It is registered by address, so it has to be unregistered before it goes out of scope.
class LeitorRpa : public orvane::platform::report::Previewer {
 public:
  explicit LeitorRpa(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    // Counted after the write, so a document that fails with an exception while being written does
    // not pass for a printed one.
    ++vezes;
  }
  int vezes = 0;

 private:
  // Each preview writes to this same path; the test that chose it removes the file.
  std::filesystem::path arquivo_;
};

// Gives each test a database with one authorised CT-e (code 10, number 130), its open title 70 and
// one carrier line of 1000, and points the program's global hooks at members of the fixture. Those
// hooks are plain pointers, so TearDown has to clear them while the members still exist.
class TelaDinheiroCte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base comes first: the database file, the session and the exec helper used below belong
    // to it.
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // Dialogs opened by the forms go to this script. A test sets passos, which receives the
    // dialog, works its fields and returns the result the caller will see.
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Written before CarregarEmpresa, which reads the row into the session; a later change to the
    // company needs another load to be seen.
    exec("update empresa set nurntrc='12345678', cduf=35, cdtpregime=3 where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    // The CT-e module reaches company, CFOP and state data through these pointers into the
    // session. They own nothing and are emptied in TearDown before the session goes.
    auto& sc = orvane::transport::sessaoCte();
    sc.empresa = &sessao->empresa;
    sc.cfop = &sessao->cfop;
    sc.uf = &sessao->uf;
    // The sequence stands at 130, the number the CT-e below already has, so the next candidate is
    // 131. The copy test builds on this.
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 1, 'CTE', "
         "'57', 130, 'S')");
    exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 1)");
    // Term 1 has a single instalment of 30 days: issued on 2024-03-05 it falls due on 2024-04-04,
    // the date title 70 carries. A CT-e made from this term therefore gets one title.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30')");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30)");
    // The carrier is a natural person ('F'). The same CPF digits come back as the supplier code in
    // the freight editor test.
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
         "nuinss) values (1, 5, 'JOSE MOTORISTA', 'JOSE MOTORISTA', 'F', '11122233344', '123')");
    // CT-e 130, authorised, with its key, a receivable and a carrier line.
    exec("insert into cte (cdempresa, cdcte, cdserie, cdtpcte, nucte, nudocfiscalicms, nustdocumento, dtemissao, "
         "nuchavenfe, vlreceber, vlfrete, cdcondpagto, nuprotocolo, dsxml) values (1, 10, 1, 1, 130, '57', '00', "
         "'2024-03-05', '35240312345678000195570010000001301000001301', 1000, 2000, 1, '135240000000001', '<cte/>')");
    exec("insert into duplicata (cdempresa, cdduplicata, cdcte, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
         "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 70, 10, '130', 1, 1, '2024-03-05', "
         "'2024-04-04', '2024-04-04', 1000, 1000)");
    // Carrier and owner are both 5, and freight 1000 without a discount leaves a balance of 1000.
    // The discounts typed in the tests are taken from these figures.
    exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario, vlfrete, vldesconto, "
         "prdesconto, vlsaldo, bocalcularimposto, nuplaca) values (1, 10, 5, 5, 1000, 0, 0, 1000, 'N', 'ABC1234')");
  }
  // Undoes SetUp before the base does its own part: the globals let go of the session, the dialog
  // script and dtm first, so nothing is left pointing at an object that is gone when the next test
  // starts.
  void TearDown() override {
    orvane::transport::sessaoCte() = {};
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Text of the last message shown to the person, or an empty string when there was none. Most
  // checks also print it on failure, because a message from the form usually tells why an action
  // stopped.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Looks an action up by its object name. The check is an EXPECT because an ASSERT can only be
  // used in a function that returns void; the name goes into the failure text.
  QAction* acao(QWidget& f, const char* nome) {
    QAction* a = f.findChild<QAction*>(nome);
    EXPECT_NE(a, nullptr) << nome;
    return a;
  }
  // Registered by address with setDtmmain, so it has to live as long as the test does.
  orvane::persistence::Tdtmmain dtm;
  // Besides running passos it counts the dialogs in mostrados, which adds up over the whole test.
  orvane::uitest::RoteiroDialogo roteiro;
};

// Title 70 gets a customer who still has 50 of an advance open. Slip and booklet each have to ask
// exactly one question, and the "No" ends the action there: a further message would make the count
// 2.
TEST_F(TelaDinheiroCte, SlipsAndCarneOfACustomerWithAnAdvanceAskFirst) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa) values (1, 2, 'TOMADOR', 'J')");
  exec("update duplicata set cdcliente=2 where cdduplicata=70");
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, vlsaldo, dtemissao) values (1, 1, "
       "2, 50, 50, '2024-03-01')");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(10));
  for (const char* a : {"actimprimirboleto", "actimprimircarne"}) {
    // Messages of the previous action are dropped, so the size checked below counts this one
    // alone.
    person.clear();
    // Queued before the trigger, since the question is asked and answered inside that call.
    person.answer(orvane::core::ButtonNo);
    acao(form, a)->trigger();
    ASSERT_EQ(person.messages().size(), 1u) << a;
    EXPECT_EQ(person.messages()[0].text, "Cliente possui adiantamento.\rDeseja realmente imprimir a boleta?") << a;
  }
}

// Three stages on one CT-e: the first print goes through and is recorded, the second is held back
// for lack of a signature, and the third is refused because the key is gone. The preview count
// stays at 1 after the first stage.
TEST_F(TelaDinheiroCte, TheReceiptNeedsTheKeyAndAnApprovalToPrintAgain) {
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(10));
  // The process id in the name keeps test runs at the same time from writing over each other's
  // PDF.
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path() / ("rpa-326-" + std::to_string(::getpid()) + ".pdf");
  LeitorRpa leitor(pdf);
  // A global pointer to a local object; it is set back to nullptr at the end of the test, before
  // leitor is destroyed.
  orvane::platform::report::setPreviewer(&leitor);
  acao(form, "actrpa")->trigger();
  EXPECT_EQ(leitor.vezes, 1) << ultima();
  const std::string texto = orvane::testreport::pdfText(pdf);
  EXPECT_NE(texto.find("CT-e 130"), std::string::npos) << texto;
  EXPECT_NE(texto.find("JOSE MOTORISTA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Saldo a pagar: 1.000,00"), std::string::npos) << texto;
  // The first print leaves this mark on the CT-e, and the next stage depends on it: only a receipt
  // already printed counts as a reprint.
  EXPECT_EQ(getStr("select boimpressaorpa from cte where cdcte=10"), "S");

  // Printed again where the company asks an approval: no signature, no receipt.
  exec("update empresa set bocteimpressaorpa='S' where cdempresa=1");
  // The form works with the company held by the session, so the new setting has to be loaded
  // again.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  // Counted beforehand, so that exactly one new prompt proves the signature was asked. No answer
  // is queued for it, which leaves the reprint unsigned.
  const std::size_t pedidos = person.prompts().size();
  acao(form, "actrpa")->trigger();
  ASSERT_EQ(person.prompts().size(), pedidos + 1) << "the signature was asked";
  EXPECT_NE(person.prompts().back().find("Usuário:"), std::string::npos);
  EXPECT_EQ(leitor.vezes, 1) << "not signed: nothing printed";

  // Without the key the receipt is refused.
  exec("update cte set nuchavenfe=null where cdcte=10");
  // Opened again so the form's own record has the empty key too, not just the table.
  ASSERT_TRUE(form.Abrir(10));
  acao(form, "actrpa")->trigger();
  EXPECT_EQ(ultima(), "CTE ainda não foi enviado.");
  EXPECT_EQ(leitor.vezes, 1);
  orvane::platform::report::setPreviewer(nullptr);
  std::filesystem::remove(pdf);
}

// Title 70 (130/A) and 71 (130/B) are open, 72 (130/C) is not. The first action settles the
// focused title, the second gathers the open ones in a single dialog; both are cancelled. The
// observation text follows another rule and names all three.
TEST_F(TelaDinheiroCte, TheTitlesAreSettledOneOrAllOpenOnesTogetherAndGoIntoTheObservation) {
  exec("update duplicata set nuduplicata='130/A' where cdduplicata=70");
  exec("insert into duplicata (cdempresa, cdduplicata, cdcte, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
       "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 71, 10, '130/B', 1, 1, '2024-03-05', "
       "'2024-05-04', '2024-05-04', 500, 500)");
  // A title that is not open (status 3) stays out of the settlement.
  exec("insert into duplicata (cdempresa, cdduplicata, cdcte, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
       "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 72, 10, '130/C', 3, 1, '2024-03-05', "
       "'2024-06-03', '2024-06-03', 300, 0)");
  // Makes the settlement dialog available to the CT-e form. The registration is global, so the
  // last two lines of the test take it back.
  orvane::finance::view::registerBankForms();
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(10));
  std::vector<std::string> vistos;
  // Notes the caption and the document codes of each settlement dialog, then cancels it. For two
  // open titles the note reads "Baixar Contas a Receber: 70 71"; with an empty list only the
  // caption and colon remain.
  roteiro.passos = [&](QDialog& d) {
    if (auto* b = dynamic_cast<orvane::finance::view::Tfrmbaixa*>(&d)) {
      std::string t = b->lblcaption()->text().toStdString() + ":";
      for (const auto& l : b->controlador().lista) t += " " + std::to_string(l.CDDOCUMENTO);
      vistos.push_back(t);
    }
    return static_cast<int>(QDialog::Rejected);
  };
  acao(form, "actbaixaduplicata")->trigger();
  acao(form, "actbaixaduplicataall")->trigger();
  // A single title does not go through lista, so the first entry has no codes. The second leaves
  // out 72 because of its status.
  EXPECT_EQ(vistos, (std::vector<std::string>{"Baixar Contas a Receber:", "Baixar Contas a Receber: 70 71"})) << ultima();
  EXPECT_EQ(getInt("select count(*) from baixa"), 0) << "the person cancelled";

  // While editing, the titles go into the observation once.
  acao(form, "acteditar")->trigger();
  // The form's own dataset, not a copy: it has to be in Edit before the field can be set, and it
  // shows what the actions below write.
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), db::Dataset::State::Edit) << ultima();
  q.field("dsobservacao").setString("CARGA FRAGIL");
  acao(form, "actadicionarduplicata")->trigger();
  // Triggered a second time on purpose: the list of titles must not be added again.
  acao(form, "actadicionarduplicata")->trigger();
  // The text already there is kept and the titles follow on a new line, each with its date as
  // dd/mm/yyyy. 130/C is listed although the settlement left it out.
  EXPECT_EQ(q.field("dsobservacao").asString(),
            "CARGA FRAGIL\r\nContas a Receber 130/A (04/04/2024), 130/B (04/05/2024), 130/C (03/06/2024)");
  orvane::finance::entradasBaixa() = {};
  orvane::app::view::clearFormRegistrations();
}

// Follows one search through its four ways in: F11 and the cell button on the carrier column, then
// both again on the account column of the titles. The counter buscas goes from 0 to 4 and shows
// that each way opens the search dialog exactly once.
TEST_F(TelaDinheiroCte, F11OnTheCarrierAndAccountColumnsFillsTheNewLineAndTheTitle) {
  // The real search dialog, answered by the person.
  orvane::ui::view::InstalarPesquisas();
  exec("update cte set boindicadorlotacao='S' where cdcte=10");
  // Without the old line, the one inserted later is the only row, so row 0 is the new line.
  exec("delete from ctetransportadora where cdcte=10");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(10));
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grdctetransportadora");
  ASSERT_NE(g, nullptr);
  // Presses F11 on the carrier cell of the first row. The page is brought forward and events are
  // processed first, so the grid is on screen when it gets the focus. The column is looked up by
  // key, so its position may change without breaking the key press.
  auto f11 = [&] {
    form.mostrarPagina("Rodo&viário");
    QApplication::processEvents();
    g->view()->setFocus();
    int c = 0;
    for (std::size_t i = 0; i < g->columns().size(); ++i)
      if (g->columns()[i].key() == "cdtransportadora") c = static_cast<int>(i);
    g->view()->setCurrentIndex(g->view()->model()->index(0, c));
    QTest::keyClick(g->view(), Qt::Key_F11);
    QApplication::processEvents();
  };
  int buscas = 0;
  // Answers the search as a person would: type JOSE, run the filter, accept the row found. Other
  // dialogs are rejected and not counted.
  roteiro.passos = [&](QDialog& d) {
    auto* busca = qobject_cast<orvane::ui::view::TfrmLocalizar*>(&d);
    if (!busca) return static_cast<int>(QDialog::Rejected);
    ++buscas;
    busca->edtnome()->setText("JOSE");
    // The change handler is called directly, so the list is filtered by the new text before the
    // dialog is accepted.
    busca->edtnomePropertiesChange();
    busca->accept();
    return busca->result();
  };
  // Pressed while the CT-e is only being browsed: the key must not open a search for a line that
  // cannot be changed.
  f11();
  EXPECT_EQ(buscas, 0) << "no search while the CT-e is browsed";
  acao(form, "acteditar")->trigger();
  ASSERT_EQ(form.consultas().qry->state(), db::Dataset::State::Edit) << ultima();
  acao(form, "actctetransportadorainserir")->trigger();
  f11();
  EXPECT_EQ(buscas, 1) << ultima();
  db::Dataset& t = *form.consultas().ctetransportadora;
  // The search has filled the line but not posted it; it is still pending and can be cancelled.
  ASSERT_EQ(t.state(), db::Dataset::State::Insert);
  EXPECT_EQ(t.field("cdtransportadora").asInt64(), 5);
  EXPECT_EQ(t.field("nmtransportadora").asString(), "JOSE MOTORISTA");
  // The driver's cell has the button that searches as F11 does; the lines show in their bands.
  {
    // Emptied so that the 5 checked below can only come from the button's search, not from the F11
    // before it.
    t.field("cdtransportadora").setNull();
    QTableView* v = g->view();
    // Column 0 is expected to be the driver's cell; the button is looked up by the name of that
    // column, so another order of columns fails here.
    const QModelIndex i = v->model()->index(0, 0);
    v->setCurrentIndex(i);
    v->edit(i);
    // Once edit has opened the cell, indexWidget returns its editor, and the search button is an
    // action inside that line edit.
    auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    auto* botao = editor->findChild<QAction*>("btnsearch_cdtransportadora");
    ASSERT_NE(botao, nullptr);
    botao->trigger();
    QApplication::processEvents();
  }
  EXPECT_EQ(buscas, 2) << ultima();
  EXPECT_EQ(t.field("cdtransportadora").asInt64(), 5);
  EXPECT_TRUE(g->header()->bandsVisible());
  // Neighbouring columns of the same band are folded into one entry. A band split in two by a
  // stray column would appear twice and fail the comparison.
  std::vector<std::string> bandas;
  for (const auto& c : g->columns())
    if (bandas.empty() || bandas.back() != c.band) bandas.push_back(c.band);
  EXPECT_EQ(bandas, (std::vector<std::string>{"Motorista", "Valores", "Observação", "Veículo", "Adiantamento Fornecedor"}));
  // The line's CIOT payment kind, chosen from the CIOT payment types.
  const auto ciot = std::find_if(g->columns().begin(), g->columns().end(),
                                 [](const auto& c) { return c.field == "cdtppagamentociot"; });
  ASSERT_NE(ciot, g->columns().end());
  EXPECT_EQ(ciot->band, "Valores");
  EXPECT_EQ(orvane::platform::widgets::lookupText(*ciot, "2"), "eFrete");
  // Pictures are saved only when this variable names a directory; a normal run skips the step.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/cte-rodoviario.png");
  }
  // Drops the pending line. The CT-e itself stays in Edit, which the title's search below still
  // needs.
  t.cancel();

  // The same key on the title's account column: the account search fills its level and name.
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 7, '3.1.01', 'JOSE FRETES')");
  auto* titulos = form.findChild<orvane::platform::widgets::DataGrid*>("grdduplicata");
  ASSERT_NE(titulos, nullptr);
  // Starts at -1 so that a missing column stops the test at the check below instead of sending the
  // key to the first column.
  int conta = -1;
  for (std::size_t i = 0; i < titulos->columns().size(); ++i)
    if (titulos->columns()[i].key() == "nuplconta") conta = static_cast<int>(i);
  ASSERT_GE(conta, 0);
  form.mostrarPagina("&Serviços");
  QApplication::processEvents();
  titulos->view()->setFocus();
  titulos->view()->setCurrentIndex(titulos->view()->model()->index(0, conta));
  QTest::keyClick(titulos->view(), Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_EQ(buscas, 3) << ultima();
  // One search fills three fields of the title: the level shown in the cell, the code 7 behind it
  // and the account's name.
  db::Dataset& d = *form.consultas().duplicata;
  EXPECT_EQ(d.field("nuplconta").asString(), "3.1.01");
  EXPECT_EQ(d.field("cdplconta").asInteger(), 7);
  EXPECT_EQ(d.field("nmplconta").asString(), "JOSE FRETES");
  // The cell's button searches as F11 does.
  {
    QTableView* v = titulos->view();
    const QModelIndex i = v->model()->index(0, conta);
    v->setCurrentIndex(i);
    v->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    auto* botao = editor->findChild<QAction*>("btnsearch_nuplconta");
    ASSERT_NE(botao, nullptr);
    botao->trigger();
    QApplication::processEvents();
  }
  // Here only the count shows that the button searched, because the fields already hold the values
  // from the F11.
  EXPECT_EQ(buscas, 4) << ultima();
  // InstalarPesquisas put the real dialogs in place; the fixture's own search goes back for
  // whatever runs next.
  orvane::ui::setPesquisas(&busca);
}

// The same action is triggered twice on the same line: after "No" the line is still there, after
// "Yes" the dataset is empty. Status 98 is the one a new, unsent copy gets.
TEST_F(TelaDinheiroCte, ACarrierLineGoesOnlyWhenThePersonConfirms) {
  exec("update cte set boindicadorlotacao='S', nustdocumento='98' where cdcte=10");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(10));
  acao(form, "acteditar")->trigger();
  ASSERT_EQ(form.consultas().qry->state(), db::Dataset::State::Edit) << ultima();
  db::Dataset& t = *form.consultas().ctetransportadora;
  ASSERT_EQ(t.recordCount(), 1);
  person.answer(orvane::core::ButtonNo);
  acao(form, "actctetransportadoraexcluir")->trigger();
  EXPECT_EQ(t.recordCount(), 1) << "No keeps the line";
  EXPECT_EQ(ultima(), "Tem certeza que deseja excluir?");
  person.answer(orvane::core::ButtonYes);
  acao(form, "actctetransportadoraexcluir")->trigger();
  EXPECT_EQ(t.recordCount(), 0) << ultima();
}

// The editor is run twice with the same discount. Cancelled, it returns false and the row keeps
// its 0; confirmed, it returns true and the row has both discount and balance.
TEST_F(TelaDinheiroCte, TheFreightEditorWritesOnOkOnly) {
  // The supplier's code is the carrier's CPF read as a number, which ties the advance to the owner
  // of the freight.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucpf) values "
       "(1, 11122233344, 'JOSE MOTORISTA', 'JOSE MOTORISTA', 'F', '11122233344')");
  // An advance of 200 with nothing used yet. It is smaller than the freight balance, so each of
  // the two limits can be reached by itself.
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao, dshistorico) values (1, 4, 11122233344, 1, 200, 0, 200, '2024-03-01', "
       "'ADTO 4')");
  exec("update ctetransportadora set cdadntfornecedor=4 where cdcte=10");
  // A typed discount sets its rate rounded; "&Cancelar" changes nothing.
  roteiro.passos = [](QDialog& d) {
    auto& editor = static_cast<orvane::transport::view::Tfrmctetransportadora&>(d);
    // Setting the field fires the rules: 33.33 of 1000 is 3.333 %, kept as 3.33, and the balance
    // becomes 1000 - 33.33 = 966.67. The balance follows the typed amount, not the rounded rate,
    // which would give 966.70.
    editor.regras().qry().field("vldesconto").setCurrency(reais("33.33"));
    EXPECT_DOUBLE_EQ(editor.regras().qry().field("prdesconto").asDouble(), 3.33);
    EXPECT_EQ(editor.regras().qry().field("vlsaldo").asCurrency(), reais("966.67"));
    // The value used of the owner's advance stays within both balances.
    auto utilizado = [&](const char* v) {
      try {
        editor.regras().qry().field("vlutilizado").setCurrency(reais(v));
      } catch (const orvane::core::ValidationError& e) {
        return std::string(e.what());
      }
      return std::string();
    };
    // 1000 is above both balances and the freight's message comes first. 250 fits into 966.67 but
    // not into the 200 of the advance; 150 fits into both.
    EXPECT_EQ(utilizado("1000"), "Valor utilizado (R$ 1.000,00) maior do que o saldo (R$ 966,67) do frete.");
    EXPECT_EQ(utilizado("250"), "Valor utilizado (R$ 250,00) maior do que o saldo (R$ 200,00) do adiantamento.");
    EXPECT_EQ(utilizado("150"), "");
    // The button closes the dialog and sets its result, which the script has to hand back as the
    // outcome of the dialog.
    d.findChild<QPushButton*>("btncancelar")->click();
    return d.result();
  };
  // The second argument is the code of the line's payable: 0 here, as there is none, and 40 in the
  // test of the settled payable.
  EXPECT_FALSE(orvane::transport::view::Tfrmctetransportadora::ExibirCTETransportadora(
      10, 0, false, orvane::core::Date::fromCivil(2024, 3, 5), reais("2000"), 5));
  EXPECT_EQ(getStr("select vldesconto from ctetransportadora where cdcte=10"), "0");

  roteiro.passos = [](QDialog& d) {
    auto& editor = static_cast<orvane::transport::view::Tfrmctetransportadora&>(d);
    // Typed again, because cancelling the first dialog threw the value away.
    editor.regras().qry().field("vldesconto").setCurrency(reais("33.33"));
    EXPECT_FALSE(d.findChild<QWidget*>("edtvldescontoextra")->isVisible()) << "the type has no extra discount";
    auto* observacao = d.findChild<QLabel*>("lbldsobservacao");
    // If the label is not found, the text compared is empty, so the check fails with a message
    // instead of reading through a null pointer.
    EXPECT_EQ(observacao ? observacao->text().toStdString() : std::string(), "Observação");
    // With ORVANE_SCREENSHOT_DIR set, the editor as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) d.grab().save(QString::fromUtf8(dir) + "/editor-frete.png");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(orvane::transport::view::Tfrmctetransportadora::ExibirCTETransportadora(
      10, 0, false, orvane::core::Date::fromCivil(2024, 3, 5), reais("2000"), 5));
  // Joined inside the query, the numbers become text with the four decimals of their columns,
  // hence 33.3300. A column read alone comes back short, as the "0" above.
  EXPECT_EQ(getStr("select vldesconto || ' ' || vlsaldo from ctetransportadora where cdcte=10"),
            "33.3300 966.6700");
}

// The payable is made from the line first, then the line is corrected twice through the form.
// Amount and balance of the payable have to follow each time: 1000, then 900, then 800.
TEST_F(TelaDinheiroCte, EditarRpaCorrectsTheLineAndItsOpenPayable) {
  // Makes the payable for the line of carrier 5 on CT-e 10; without it the edits below would have
  // nothing to correct.
  ASSERT_TRUE(orvane::transport::TModelCTETransportadora::GerarAutpagtoLinha(10, 5));
  EXPECT_EQ(getStr("select vlautpagto from autpagto"), "1000");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(10));
  roteiro.passos = [](QDialog& d) {
    auto& editor = static_cast<orvane::transport::view::Tfrmctetransportadora&>(d);
    // The discount is a total, not an addition: 100 leaves 900 now, and the 200 typed later leaves
    // 1000 - 200 = 800, not 700.
    editor.regras().qry().field("vldesconto").setCurrency(reais("100"));
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  acao(form, "acteditarrpa")->trigger();
  EXPECT_EQ(roteiro.mostrados, 1) << ultima();
  EXPECT_EQ(getStr("select vldesconto from ctetransportadora where cdcte=10"), "100");
  EXPECT_EQ(getStr("select vlautpagto || ' ' || vlsaldo from autpagto"), "900.0000 900.0000")
      << "the payable follows while nothing is paid";
  // The line moved to another carrier keeps its payable, which still follows it.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
       "nuinss) values (1, 6, 'MARIA MOTORISTA', 'MARIA MOTORISTA', 'F', '22233344455', '456')");
  roteiro.passos = [](QDialog& d) {
    auto& editor = static_cast<orvane::transport::view::Tfrmctetransportadora&>(d);
    // Carrier and discount change in the same edit, so the payable has to be found again although
    // the line no longer carries the code it was made with.
    editor.regras().qry().field("cdtransportadora").setInt64(6);
    editor.regras().qry().field("vldesconto").setCurrency(reais("200"));
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  acao(form, "acteditarrpa")->trigger();
  EXPECT_EQ(roteiro.mostrados, 2) << ultima();
  EXPECT_EQ(getStr("select cdtransportadora || ' ' || vldesconto from ctetransportadora where cdcte=10"), "6 200.0000");
  EXPECT_EQ(getStr("select vlautpagto || ' ' || vlsaldo from autpagto"), "800.0000 800.0000")
      << "the payable of the line moved to another carrier";
}

// A settlement of 100 out of 1000 is enough to lock the amounts: a part payment already ties the
// payable to the figures it was paid by.
TEST_F(TelaDinheiroCte, ASettledPayableLeavesOnlyObservationAndCarrier) {
  exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, vlautpagto, vlsaldo, dtemissao, "
       "dtvencimento) values (1, 40, '130/RPA', 1, 1000, 1000, '2024-03-05', '2024-03-05')");
  // The settlement goes through the balance service inside a transaction, so the payable is
  // changed by the same rules as in the program, not by a hand-written update.
  orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& sv) {
    orvane::finance::TBaixa b;
    b.cdautpagto = 40;
    b.vlbaixa = b.vlliquido = reais("100");
    b.dtbaixa = orvane::core::Date::fromCivil(2024, 3, 6);
    sv.incluirBaixa(b);
  });
  roteiro.passos = [](QDialog& d) {
    // The amounts that make up the payable are locked one by one; the loop names the field that
    // fails.
    for (const char* n : {"edtvlfrete", "edtvlacrescimo", "edtvlpedagio", "edtvldesconto", "edtvladiantamento"})
      EXPECT_FALSE(d.findChild<QWidget*>(n)->isEnabled()) << n;
    EXPECT_TRUE(d.findChild<QWidget*>("mmodsobservacao")->isEnabled());
    EXPECT_TRUE(d.findChild<QWidget*>("edtcdtransportadora")->isEnabled());
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(orvane::transport::view::Tfrmctetransportadora::ExibirCTETransportadora(
      10, 40, true, orvane::core::Date::fromCivil(2024, 3, 5), reais("2000"), 5));
}

// Goes from declining the copy, through a copy that breaks off halfway, to one that succeeds. The
// counts in between prove that the first two leave nothing behind.
TEST_F(TelaDinheiroCte, ACopyIsANewUnsentCteWithTheNextFreeNumber) {
  // Number 131 is taken by another CT-e of the series.
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento) values (1, 11, 1, 131, "
       "'57', '00')");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(10));
  person.answer(orvane::core::ButtonNo);
  acao(form, "actcopiar")->trigger();
  EXPECT_EQ(getInt("select count(*) from cte"), 2) << "No changes nothing";
  // A copy whose carrier row the database refuses leaves no header, no other
  // detail row and no receivable of it behind.
  exec("create exception e_copia_recusada 'recusada'");
  // Makes the database refuse any carrier line. The copy then fails at a detail row, when a header
  // may already have been written, which is the case a rollback has to cover.
  exec("create trigger t_copia_recusada for ctetransportadora before insert as begin exception e_copia_recusada; end");
  const std::int64_t titulos = getInt("select count(*) from duplicata");
  const std::int64_t prestacoes = getInt("select count(*) from ctevlprestacao");
  // Called on the model, without the form and its question, so that the exception reaches the
  // test.
  EXPECT_THROW(orvane::transport::TModelCTE::Copiar(10), std::exception);
  // The trigger goes before the exception, because the database does not drop an exception that a
  // trigger still uses.
  exec("drop trigger t_copia_recusada");
  exec("drop exception e_copia_recusada");
  EXPECT_EQ(getInt("select count(*) from cte"), 2);
  EXPECT_EQ(getInt("select count(*) from duplicata"), titulos);
  EXPECT_EQ(getInt("select count(*) from ctevlprestacao"), prestacoes);
  // A source with an IBS/CBS base: the copy's document total is that base.
  exec("update cte set vbcibscbs = 100, vtotdfe = 250 where cdempresa = 1 and cdcte = 10");
  person.answer(orvane::core::ButtonYes);
  acao(form, "actcopiar")->trigger();
  // The sequence is at 130 and 131 is taken, so the copy has to be 132. Looking it up by number
  // checks that as well.
  const std::int64_t copia = getInt("select cdcte from cte where nucte=132");
  ASSERT_NE(copia, 0) << ultima();
  EXPECT_EQ(form.consultas().qry->field("cdcte").asInt64(), copia) << "the form opens the copy";
  // Key and protocol go through coalesce because one null would turn the whole joined text into
  // null. "98|||1" is status 98, two empty fields and series 1.
  EXPECT_EQ(getStr("select nustdocumento || '|' || coalesce(nuchavenfe, '') || '|' || coalesce(nuprotocolo, '') || '|' "
                   "|| cdserie from cte where cdcte=:c",
                   {{"c", copia}}),
            "98|||1");
  EXPECT_EQ(getInt("select count(*) from ctetransportadora where cdcte=:c", {{"c", copia}}), 1);
  // The title is numbered after the copy, not after the source, and the single instalment of term
  // 1 carries the full 1000 to be received.
  EXPECT_EQ(getStr("select nuduplicata || ' ' || vlduplicata from duplicata where cdcte=:c", {{"c", copia}}),
            "132 1000.0000") << "titles regenerated from the terms";
  // Cast to two decimals first, so the text compared does not depend on the scale of the column.
  EXPECT_EQ(getStr("select cast(cast(vtotdfe as numeric(18, 2)) as varchar(20)) from cte where cdcte=:c",
                   {{"c", copia}}),
            "100.00");
  // An unknown source gives 0 instead of an exception; a real copy has a code other than 0.
  EXPECT_EQ(orvane::transport::TModelCTE::Copiar(999), 0);
}

// The action opens a dialog on the focused table, and the script counts the bracket rows in its
// grid.
TEST_F(TelaDinheiroCte, IncomeTaxTablesWithTheirBrackets) {
  exec("insert into tabirpf (cdtabirpf, nmtabirpf, dtemissao, prbasecalculoir) values (3, 'IRPF 2025', '2025-01-01', "
       "100)");
  exec("insert into ittabirpf (cdtabirpf, cdittabirpf, vlittabirpf, alittabirpf, vldeducao) values (3, 1, 2259.21, 0, 0)");
  orvane::transport::view::Tfrmtabirpf form;
  form.show();
  orvane::platform::db::Dataset& d = form.grade().modelo().dados();
  ASSERT_EQ(d.recordCount(), 1);
  EXPECT_EQ(d.field("nmtabirpf").asString(), "IRPF 2025");
  int mostrados = 0;
  // Starts at -1, so a dialog without a grid can be told from a grid without brackets.
  std::int64_t faixas = -1;
  roteiro.passos = [&](QDialog& dlg) {
    ++mostrados;
    if (auto* g = dlg.findChild<orvane::ui::view::TabelaGrade*>()) faixas = g->modelo().dados().recordCount();
    return int(QDialog::Accepted);
  };
  QAction* a = form.findChild<QAction*>("actfaixas");
  ASSERT_NE(a, nullptr);
  a->trigger();
  EXPECT_EQ(mostrados, 1) << ultima();
  EXPECT_EQ(faixas, 1) << "the brackets of the focused table";
}

// Adds shipment 3 with four items: 1 to 3 are open, 4 is already bound to CT-e 10. A run over the
// shipment therefore has to make exactly three CT-es.
class TelaEmbarqueCte : public TelaDinheiroCte {
 protected:
  void SetUp() override {
    TelaDinheiroCte::SetUp();
    // The CFOP is added to the session's list in memory, the one sessaoCte points to, and not to
    // the database.
    auto* f = sessao->cfop.New();
    f->cdcfop = 5353;
    f->nusticms = "00";
    f->alicms = 12;
    f->bocte = "S";
    // Product 4 is the one inserted below. The company is loaded again afterwards so that the
    // session has these values.
    exec("update empresa set bofretepedagio='N', cdprodutocte=4, nuapolice='AP1', cdtpcteresponsavelseguro='1' where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 4, 'SOJA')");
    // A term of its own with code 8, so that a generated CT-e carrying 8 cannot be mistaken for
    // one that took term 1.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 8, 'EMBARQUE')");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 8, 8, 15)");
    // Customer 1 is the sender and 2 the recipient of every item below.
    for (int cd : {1, 2})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
           "cdindiedest, cdrmatividade) values (1, :c, :n, 'J', 35, 3550308, 1058, '10', 1, 1)",
           {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}});
    // Carrier 6 drives vehicle 1, owned by carrier 5.
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cduf, nurntrc, cdctetpveiculo, cdctetprodado, "
         "cdctetpcarroceria, nueixos, cdtransportadora, cdctetpproprietario) values (1, 1, 'ABC1D23', 35, '12345678', "
         "'0', '03', '00', 3, 5, 0)");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
         "cdveiculo) values (1, 6, 'EMBARCADOR', 'EMBARCADOR', 'F', '55566677788', 1)");
    exec("insert into embarque (cdempresa, cdembarque, cdtransportadora, vlfretepeso) values (1, 3, 6, 0)");
    // Item i has note 700 + i and a key of 44 digits: 31 fixed ones, then 100 + i, seven fixed
    // ones and 100 + i again. Starting from 100 keeps the length the same for each item. The CT-e
    // code is null except for item 4.
    for (int i : {1, 2, 3, 4})
      exec("insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, cddestinatario, nuchavenfe, "
           "nuserie, nunota, dtemissao, vltotal, vlfrete, psliquido, psbruto, vlpedagio, cdcte) values (1, :i, 3, 1, "
           "2, :k, '1', :n, '2024-03-01', 5000, 300, 10, 12, 0, :c)",
           {{"i", i}, {"k", "3524031234567800019555001000000" + std::to_string(100 + i) + "1000000" +
                                 std::to_string(100 + i)},
            {"n", std::to_string(700 + i)}, {"c", i == 4 ? orvane::core::Value(std::int64_t{10}) : orvane::core::Value()}});
  }
};

// Each open item gets a CT-e of its own with its own note, and none is made twice.
TEST_F(TelaEmbarqueCte, OneCteForEachOpenItemAndNoneTwice) {
  TfrmCTE form;
  form.show();
  const std::int64_t antes = getInt("select count(*) from cte");
  // The result is 1 here and also in the calls below that make nothing, so the number of rows is
  // what tells whether CT-es were made.
  EXPECT_EQ(form.Gerar_CTE("3"), 1);
  ASSERT_EQ(getInt("select count(*) from cte"), antes + 3) << ultima();
  for (int i : {1, 2, 3}) {
    SCOPED_TRACE(i);
    // The item is bound to its CT-e by this code, and the binding is what keeps a rerun from
    // making another one.
    const std::int64_t cte = getInt("select cdcte from itembarque where cditembarque=:i", {{"i", i}});
    ASSERT_NE(cte, 0);
    const db::Params p{{"c", cte}};
    EXPECT_EQ(getStr("select cdctetptomador || ' ' || cdcondpagto || ' ' || nustdocumento from cte where cdcte=:c", p),
              "1 8 98");
    // Delivery is expected three days after the issue date, whatever day the test runs on.
    EXPECT_EQ(getInt("select datediff(day from dtemissao to dtprevisaoentrega) from cte where cdcte=:c", p), 3);
    // Notes 701, 702 and 703, one to each CT-e: a note on the wrong CT-e or gathered with others
    // fails here or in the count that follows.
    EXPECT_EQ(getStr("select nunota from cteinfdocnfe where cdcte=:c", p), std::to_string(700 + i));
    EXPECT_EQ(getInt("select count(*) from cteinfdocnfe where cdcte=:c", p), 1);
    // Carrier 6 comes from the shipment and owner 5 from the vehicle that carrier drives.
    EXPECT_EQ(getStr("select cdtransportadora || ' ' || cdproprietario from ctetransportadora where cdcte=:c", p),
              "6 5");
    EXPECT_GE(getInt("select count(*) from duplicata where cdcte=:c", p), 1);
  }
  EXPECT_EQ(getInt("select cdcte from itembarque where cditembarque=4"), 10) << "the bound item stays bound";
  // A rerun, an item already bound or unknown, and a code that is no number start nothing.
  EXPECT_EQ(form.Gerar_CTE("3"), 1);
  EXPECT_EQ(form.Novo("2"), 1);
  EXPECT_EQ(form.Novo("99"), 1);
  EXPECT_EQ(form.Novo("2 or 1=1"), 1);
  EXPECT_EQ(getInt("select count(*) from cte"), antes + 3);
  // A call that makes nothing must not leave the form in the middle of an insert.
  EXPECT_NE(form.consultas().qry->state(), db::Dataset::State::Insert);
}

// The main window's part in a CT-e from a shipment: its CT-e action brings the
// CT-e form registered for it forward, as the program's window does.
class JanelaCte : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Offers the CT-e action alone; a request for another action is turned down and not counted.
  bool acaoDisponivel(std::string_view acao) const override { return acao == "actcte"; }
  bool executarAcao(std::string_view acao) override {
    if (acao != "actcte") return false;
    // Counts the times the CT-e form was asked for, which shows whether a command got as far as
    // opening it.
    ++execucoes;
    // A form is created only when none is active, so repeated requests bring the same one forward.
    if (!TfrmCTE::ativo()) form.reset(orvane::app::view::moduleForm("actcte")->criar(this));
    TfrmCTE::ativo()->show();
    return true;
  }
  std::string formularioAtual() const override { return {}; }
  // Owns the form. As a member it is destroyed before the QWidget base, so a form that is also a
  // child of this window has left it by then and is not deleted twice.
  std::unique_ptr<QWidget> form;
  int execucoes = 0;
};

// Runs the menu command from end to end: choose a shipment, bring the CT-e form forward through
// the main window, make the CT-es. It is then repeated with nothing open, and a single item is
// made by its code.
TEST_F(TelaEmbarqueCte, EmbarqueMakesTheCteOfTheOpenItemsOfTheShipmentChosenOnTheCteFormOfTheMainWindow) {
  orvane::transport::view::registerForms();
  // The destructor also runs when an ASSERT leaves the test early, so the registrations and the
  // dialog script do not reach the next test.
  struct Limpar {
    ~Limpar() {
      orvane::ui::view::setExecucaoDialogo(nullptr);
      orvane::app::view::clearFormRegistrations();
      orvane::app::ActionCatalogue::instance().clearRegistrations();
    }
  } limpar;
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  ASSERT_TRUE(catalogo.isBuilt("actembarque"));
  // Compares only the start of the path, that is, the menu under which the command is placed.
  EXPECT_EQ(catalogo.menuPath("actembarque").rfind("Movimenta", 0), 0u) << catalogo.menuPath("actembarque");
  // The command's handler is called without arguments, so the window has to exist before it runs
  // for the handler to find it.
  JanelaCte janela;
  janela.show();
  // The person picks the one shipment with open items, shown with its carrier and their count.
  std::vector<std::string> listados;
  // Hides the fixture's member of the same name, so it has to be installed explicitly below.
  orvane::uitest::RoteiroDialogo roteiro;
  roteiro.passos = [&](QDialog& d) {
    // A cast to a reference throws if another dialog turns up, which makes the test fail.
    auto& busca = dynamic_cast<orvane::ui::view::TfrmLocalizar&>(d);
    db::Query& q = busca.query();
    for (q.first(); !q.eof(); q.next()) listados.push_back(q.field(0).asString() + " " + q.field(1).asString());
    if (listados.empty()) return int(QDialog::Rejected);
    // The loop has left the query at its end; it goes back to the first row so that accepting
    // takes a shipment.
    q.first();
    busca.accept();
    return busca.result();
  };
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  const std::int64_t antes = getInt("select count(*) from cte");
  (*catalogo.handler("actembarque"))();
  ASSERT_EQ(listados.size(), 1u);
  // Three of the four items: the one already bound is not counted.
  EXPECT_EQ(listados[0], "3 EMBARCADOR (3 item(ns) em aberto)");
  // The form is brought forward once for the shipment, not once for each item.
  EXPECT_EQ(janela.execucoes, 1);
  EXPECT_EQ(getInt("select count(*) from cte"), antes + 3) << ultima();
  EXPECT_EQ(getInt("select count(*) from itembarque where cdembarque=3 and cdcte is null"), 0);
  // With every item bound there is nothing to choose and nothing is made.
  listados.clear();
  (*catalogo.handler("actembarque"))();
  // Holds whether no dialog opens at all or one opens with no rows.
  EXPECT_TRUE(listados.empty());
  // Still 1: with nothing chosen, the main window is not even asked for the form.
  EXPECT_EQ(janela.execucoes, 1);
  EXPECT_EQ(getInt("select count(*) from cte"), antes + 3);
  // One item added later, made by its own code through the main window; once bound, never again.
  exec("insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, cddestinatario, nuchavenfe, "
       "nuserie, nunota, dtemissao, vltotal, vlfrete, psliquido, psbruto, vlpedagio) values (1, 5, 3, 1, 2, "
       "'35240312345678000195550010000001051000001051', '1', '705', '2024-03-01', 5000, 300, 10, 12, 0)");
  // The window is passed in here, and the code is that of the item, not of the shipment.
  EXPECT_EQ(orvane::transport::view::NovoCTE(janela, "5"), 1);
  EXPECT_EQ(getInt("select count(*) from cte"), antes + 4) << ultima();
  EXPECT_NE(getInt("select coalesce(cdcte, 0) from itembarque where cditembarque=5"), 0);
  // The second call gives 1 as well; the unchanged count below shows that the bound item was left
  // alone.
  EXPECT_EQ(orvane::transport::view::NovoCTE(janela, "5"), 1);
  EXPECT_EQ(getInt("select count(*) from cte"), antes + 4);
}

}  // namespace

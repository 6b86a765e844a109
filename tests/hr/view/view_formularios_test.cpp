// The HR record forms offscreen, opened from the main window's registrations:
// the shift with its items, the occurrence's past-month date, the master's
// generation, the hour document's delete answered No, its item grid's cell
// searches and per-user columns, the forms' user reports, the training's
// participant still being typed and the professional's marital status.
#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "accounting/accounts/model/servicos.h"
#include "session/classe/abertura.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/hourbank/view/rhhora.h"
#include "hr/occurrences/view/rhmaster.h"
#include "hr/occurrences/view/rhocorrencia.h"
#include "hr/occurrences/view/turno.h"
#include "hr/training/view/profissional.h"
#include "hr/training/view/treinamento.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/hr/view/view_fixture.h"
#include "tests/platform/report/reading.h"
#include "tests/road/robo.h"
#include "tests/ui/foto.h"
#include "ui/search/controller/pesquisas.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace hv = orvane::hr::view;
using State = db::Dataset::State;

// Opens the HR forms through the registrations the main window uses, on top of the session and
// data module that TelasRh prepares.
class FormulariosRh : public hrtest::TelasRh {
 protected:
  void SetUp() override {
    TelasRh::SetUp();
    // The registrations are cleared before the HR ones are added, so each test starts from the
    // same set whatever ran before it.
    orvane::app::view::clearFormRegistrations();
    hv::registerForms();
  }
  // Looks the action up, creates the form without a parent and hands it over shown. An unknown
  // action or a form of another class records a failure and gives null, so callers must check the
  // pointer before using it.
  template <class F>
  std::unique_ptr<F> abrir(const char* acao) {
    const auto* r = orvane::app::view::moduleForm(acao);
    EXPECT_NE(r, nullptr) << acao;
    if (!r) return nullptr;
    std::unique_ptr<F> f(dynamic_cast<F*>(r->criar(nullptr)));
    EXPECT_NE(f, nullptr) << acao;
    if (f) f->show();
    return f;
  }
};

TEST_F(FormulariosRh, AShiftIsSavedWithItsWeekdays) {
  auto f = abrir<hv::TfrmTurno>("actTurno");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->qry().field("nmturno").setString("NOITE");
  db::Dataset& it = f->qryitturno();
  it.append();
  it.field("cddia").setInt64(3);
  it.field("hrinicio1").setAsString("18:00");
  it.field("hrtermino1").setAsString("00:00");
  // The item is posted by hand here. The training test below leaves its item open and lets the
  // save post it.
  it.post();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The shift's code is read after the save, and the count uses it, so the item must have been
  // stored under its own shift. The fixture's shift 1 also has a row for weekday 3 and would
  // satisfy a looser query.
  const std::int64_t cd = f->qry().field("cdturno").asInt64();
  EXPECT_EQ(getInt("select count(*) from itturno where cdempresa=1 and cddia=3 and cdturno=" + std::to_string(cd)), 1);
  hrtest::foto(*f, "turno");
}

TEST_F(FormulariosRh, APastMonthOccurrenceNeedsTheApprovalRight) {
  auto f = abrir<hv::TfrmRHOcorrencia>("actrhocorrencia");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  EXPECT_EQ(f->qry().field("dtemissao").asDate(), core::Date(sessao->serverTimestamp()));
  // Seventy days is longer than any two months together, so the date falls in an earlier month
  // whatever day the test runs.
  const core::Date passado = core::Date(sessao->serverTimestamp().addDays(-70));
  // The refusal is thrown by the assignment itself, not by the save, and the field must still hold
  // today's date afterwards.
  EXPECT_THROW(f->qry().field("dtemissao").setDate(passado), core::ValidationError);
  EXPECT_EQ(f->qry().field("dtemissao").asDate(), core::Date(sessao->serverTimestamp())) << "not accepted";
  try {
    // Caught by hand because the message is checked as well as the type. ADD_FAILURE does not
    // leave the test, so the valid employee is still tried.
    f->qry().field("cdfuncionario").setInt64(99);
    ADD_FAILURE() << "unknown employee accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Código 99 inexistente na tabela Funcionario");
  }
  f->qry().field("cdfuncionario").setInt64(7);
  // The name is filled from the code at once, before anything is posted.
  EXPECT_EQ(f->qry().field("nmfuncionario").asString(), "ANA PONTO");
  hrtest::foto(*f, "rhocorrencia");
}

// The shift typed as a person does: its name, the flag, a weekday chosen in
// the item's list and its times typed into the cells, then "Salvar".
TEST_F(FormulariosRh, AShiftTypedIntoItsBoxesAndGridIsSaved) {
  namespace rt = orvane::roadtest;
  auto f = abrir<hv::TfrmTurno>("actTurno");
  ASSERT_TRUE(f);
  f->resize(1366, 768);
  ASSERT_TRUE(rt::clicarAcao(f.get(), "actnovo"));
  rt::digitar(rt::controle(f.get(), "nmturno"), QStringLiteral("NOITE"));
  rt::clicar(rt::controle(f.get(), "bopreencherhorariomeio"));
  auto* g = f->findChild<orvane::platform::widgets::DataGrid*>(QStringLiteral("grditturno"));
  ASSERT_NE(g, nullptr);
  // The Insert key on the grid opens the new item row that the cells below are typed into.
  rt::tecla(g->view(), Qt::Key_Insert);
  // Enter hands a cell's value over on the next turn of the event loop, as
  // between a person's keys.
  auto celula = [&](const char* campo, const char* texto) {
    const bool ok = rt::digitarCelula(g, campo, QString::fromUtf8(texto));
    QApplication::processEvents();
    return ok;
  };
  // Typing the start of a weekday's name is enough: the cell shows "Quarta-feira" and the row
  // stores its code, 4.
  ASSERT_TRUE(celula("cddia", "Quarta"));
  ASSERT_TRUE(celula("hrinicio1", "18:00"));
  ASSERT_TRUE(celula("hrtermino1", "22:00"));
  ASSERT_TRUE(celula("hrinicio2", "23:00"));
  // The second period ends at 03:00, earlier than its start at 23:00, and must be saved just as
  // typed.
  ASSERT_TRUE(celula("hrtermino2", "03:00"));
  EXPECT_EQ(rt::textoDaCelula(g, "cddia"), QStringLiteral("Quarta-feira"));
  orvane::uitest::fotografar(*f, "turno-digitado");
  ASSERT_TRUE(rt::clicarAcao(f.get(), "actsalvar"));
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The condition leaves out the fixture's shift 1, so the list holds the typed shift alone. It
  // covers the name, the flag set to S by the click, the weekday code and the four times in one
  // comparison.
  EXPECT_EQ(getStr("select list(t.nmturno || ' ' || t.bopreencherhorariomeio || ' ' || i.cddia || ' ' || "
                   "i.hrinicio1 || ' ' || i.hrtermino1 || ' ' || i.hrinicio2 || ' ' || i.hrtermino2, '; ') "
                   "from turno t join itturno i on i.cdempresa=t.cdempresa and i.cdturno=t.cdturno "
                   "where t.cdempresa=1 and t.cdturno<>1"),
            "NOITE S 4 18:00:00.0000 22:00:00.0000 23:00:00.0000 03:00:00.0000");
}

// The text of the message box `acao` brings up, closed with its button as a
// person does; empty when none comes.
std::string aviso(const std::function<void()>& acao) {
  std::string texto;
  // The action does not return while a message box is open, because the box runs an event loop of
  // its own. The timer fires inside that loop, reads the box and closes it; without it the test
  // would hang.
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // The text is taken before the box is accepted. If the action brings up more than one box,
      // the text of the last one is returned.
      texto = m->text().toStdString();
      m->accept();
    }
  });
  vigia.start(10);
  acao();
  // Runs events still waiting after the action while the timer is alive, so a box opened by one of
  // them is read and closed too.
  QApplication::processEvents();
  return texto;
}

// The occurrence typed as a person does. The kind is saved elsewhere after the
// form opened: entering "Tipo" lists it. A past-month date and an unknown
// employee are refused with their messages and leave what was there.
TEST_F(FormulariosRh, AnOccurrenceTypedIntoItsBoxesIsSaved) {
  namespace rt = orvane::roadtest;
  auto f = abrir<hv::TfrmRHOcorrencia>("actrhocorrencia");
  ASSERT_TRUE(f);
  f->resize(1366, 768);
  ASSERT_TRUE(rt::clicarAcao(f.get(), "actnovo"));
  QApplication::processEvents();
  QWidget* emissao = rt::controle(f.get(), "dtemissao");
  ASSERT_NE(emissao, nullptr);
  // The control may keep the focus in an inner widget, so a focused descendant counts as well.
  EXPECT_TRUE(emissao == QApplication::focusWidget() || emissao->isAncestorOf(QApplication::focusWidget()))
      << "a new occurrence starts at \"Emissão\"";
  const core::Date hoje(sessao->serverTimestamp());
  // The date typed from its first section on, as the edit walks its sections.
  rt::clicar(emissao);
  QTest::keyClick(emissao, Qt::Key_Home);
  QTest::keyClicks(emissao,
                   QString::fromStdString(core::displayDate(core::Date(sessao->serverTimestamp().addDays(-70)))));
  // The date is handed over only when Tab leaves the box, so the refusal is awaited around that
  // key and not around the typing.
  EXPECT_EQ(aviso([&] { QTest::keyClick(emissao, Qt::Key_Tab); }), "Data não pode ser menor do que mês atual.");
  EXPECT_EQ(f->qry().field("dtemissao").asDate(), hoje);
  // Inserted while the form is already open, so a list that was filled only at opening would not
  // have this kind.
  script("INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) VALUES (1, 3, 'ATESTADO');");
  rt::digitar(rt::controle(f.get(), "hremissao"), QStringLiteral("08:30"));
  // The refusal comes while the code is being entered. The valid code typed next must then replace
  // it and bring the name.
  EXPECT_EQ(aviso([&] { rt::digitar(rt::controle(f.get(), "cdfuncionario"), QStringLiteral("99")); }),
            "Código 99 inexistente na tabela Funcionario");
  rt::digitar(rt::controle(f.get(), "cdfuncionario"), QStringLiteral("7"));
  EXPECT_EQ(rt::filho<QLineEdit>(f.get(), "nmfuncionario")->text(), QStringLiteral("ANA PONTO"));
  auto* tipo = rt::filho<QComboBox>(f.get(), "cdtprhocorrencia");
  ASSERT_NE(tipo, nullptr);
  // Focus is given as a Tab key would give it, and the events are run before choosing, so that
  // entering the box has refreshed its list.
  tipo->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(rt::escolher(tipo, QStringLiteral("ATESTADO"))) << "the kind saved meanwhile is listed";
  QWidget* obs = rt::controle(f.get(), "dsobservacao");
  rt::clicar(obs);
  QTest::keyClicks(obs, QStringLiteral("CONSULTA"));
  orvane::uitest::fotografar(*f, "rhocorrencia-digitada");
  ASSERT_TRUE(rt::clicarAcao(f.get(), "actsalvar"));
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // A date equal to the database's current date is turned into "hoje", so the expected text does
  // not depend on the day of the run.
  EXPECT_EQ(getStr("select iif(dtemissao = current_date, 'hoje', dtemissao) || ' ' || hremissao || ' ' || "
                   "cdfuncionario || ' ' || cdtprhocorrencia || ' ' || dsobservacao from rhocorrencia where cdempresa=1"),
            "hoje 08:30:00.0000 7 3 CONSULTA");
}

// A main window that records the actions it is asked to run.
class JanelaFalsa : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Says yes to every action, so a missing one can't be the reason that nothing is recorded.
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view acao) override {
    // Stored as a string of its own, because a string_view may not outlive the call. The false
    // returned below tells the caller that nothing was opened.
    acoes.emplace_back(acao);
    return false;
  }
  std::string formularioAtual() const override { return {}; }
  std::vector<std::string> acoes;
};

TEST_F(FormulariosRh, DoubleClickingTheEmployeesNameOpensTheEmployeeForm) {
  JanelaFalsa janela;
  const auto* r = orvane::app::view::moduleForm("actrhocorrencia");
  ASSERT_NE(r, nullptr);
  // The form is created with the window, where abrir passes null. That is how the double click
  // reaches the window and its list of actions.
  auto* f = dynamic_cast<hv::TfrmRHOcorrencia*>(r->criar(&janela));
  ASSERT_NE(f, nullptr);
  janela.show();
  f->show();
  QWidget* nome = f->findChild<QWidget*>("nmfuncionario");
  ASSERT_NE(nome, nullptr);
  QTest::mouseDClick(nome, Qt::LeftButton);
  // The form has just been opened and no employee is chosen, so the double click has no one to
  // show.
  EXPECT_TRUE(janela.acoes.empty()) << "no employee: nothing opens";
  f->acao("actnovo")->trigger();
  f->qry().field("cdfuncionario").setInt64(7);
  QTest::mouseDClick(nome, Qt::LeftButton);
  // The expected action is looked up by table instead of written out, so the test holds if the
  // action gets another name. The size of 1 also shows that the first double click left nothing
  // behind.
  const auto p = orvane::app::PalavraDaTabela("funcionario");
  ASSERT_TRUE(p);
  ASSERT_EQ(janela.acoes.size(), 1u);
  EXPECT_EQ(janela.acoes[0], p->acao);
}

TEST_F(FormulariosRh, AMasterGeneratesItsOccurrencesOnce) {
  script("INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) VALUES (1, 1, 'CURSO');"
         "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario) VALUES (1, 9, 'BRUNO');");
  auto f = abrir<hv::Tfrmrhmaster>("actrhmaster");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  EXPECT_EQ(f->qry().field("cdstrhmaster").asInt64(), 1) << "the new status";
  f->qry().field("cdtprhocorrencia").setInt64(1);
  f->qry().field("dtinicio").setDate(core::Date::fromCivil(2026, 2, 3));
  // The end is set before the start on purpose. The field takes it, and the refusal comes only
  // when the form is saved.
  f->qry().field("dttermino").setDate(core::Date::fromCivil(2026, 2, 1));
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Dt Término não pode ser menor do que Dt Início.");
  // The form is still open after the refusal, so correcting the date is enough and nothing has to
  // be typed again. The period is now 3 to 5 February, three days.
  f->qry().field("dttermino").setDate(core::Date::fromCivil(2026, 2, 5));
  for (int func : {7, 9}) {
    f->qryitrhmaster().append();
    f->qryitrhmaster().field("cdfuncionario").setInt64(func);
    f->qryitrhmaster().post();
  }
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f->qry().field("cdrhmaster").asInt64();
  // Messages add up in the session's person, so they are cleared to make sure that the next one
  // read comes from the generation.
  person.clear();
  f->acao("actGerarRHOcorrencia")->trigger();
  EXPECT_EQ(ultima(), "Rh Ocorrência gerado.");
  // Two employees on three days each make 6 occurrences.
  EXPECT_EQ(getInt("select count(*) from rhocorrencia where cdrhmaster=" + std::to_string(cd)), 6);
  person.clear();
  // The count after this second run must still be 6 and not 12.
  f->acao("actGerarRHOcorrencia")->trigger();
  EXPECT_EQ(ultima(), "") << "generated already: nothing, no message";
  hrtest::foto(*f, "rhmaster");
  EXPECT_EQ(getInt("select count(*) from rhocorrencia where cdrhmaster=" + std::to_string(cd)), 6);
}

TEST_F(FormulariosRh, AnHourDocumentMovesTheBalancesWithItsSaveAndDelete) {
  script("INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 1, 'CREDITO', 'E');"
         "INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 2, 'FOLGA', 'S');"
         "INSERT INTO tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) VALUES (1, 1, 'T', 50);");
  // The balance is kept in two places, the employee's own total and the sum by kind of overtime.
  // Reading both as one text, with null taken as 0, shows that they move together.
  auto saldo = [this] {
    return getStr("select coalesce(qthoraextra, 0) || '/' || coalesce((select sum(qtitem) from funcionariotphoraextra "
                  "where cdempresa=1 and cdfuncionario=7 and cdtphoraextra=1), 0) from funcionario where cdempresa=1 "
                  "and cdfuncionario=7");
  };
  auto f = abrir<hv::Tfrmrhhora>("actrhhora");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->qry().field("cdtprhhora").setInt64(1);
  f->qry().field("dtemissao").setDate(core::Date::fromCivil(2026, 2, 3));
  db::Dataset& it = f->qryitrhhora();
  it.append();
  // Unknown codes are refused naming the table, and the name is cleared.
  for (const auto& [campo, nome, tabela] : {std::tuple{"cdfuncionario", "nmfuncionario", "Funcionário"},
                                           std::tuple{"cdcliente", "nmcliente", "Cliente"}}) {
    try {
      // A refused code must not leave the name of an earlier employee or client beside it, which
      // is why the name is checked for null after each refusal.
      it.field(campo).setInt64(999);
      ADD_FAILURE() << campo;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Código 999 inexistente na tabela ") + tabela);
    }
    EXPECT_TRUE(it.field(nome).isNull()) << nome;
  }
  // The client is cleared because the item is meant to have an employee only.
  it.field("cdcliente").setNull();
  it.field("cdfuncionario").setInt64(7);
  EXPECT_EQ(it.field("nmfuncionario").asString(), "ANA PONTO");
  it.field("cdtphoraextra").setInt64(1);
  it.field("qtitem").setDouble(2.5);
  it.post();
  // The document stays in edit after its first item, so "Inserir" adds the next.
  EXPECT_TRUE(f->qry().editing());
  QAction* inserir = f->findChild<QAction*>("actitrhhorainserir");
  ASSERT_NE(inserir, nullptr);
  inserir->trigger();
  EXPECT_EQ(it.state(), State::Insert);
  // The extra row was opened only to show that "Inserir" works. Cancelling it keeps the document
  // at one item, so the balance below is 2.5.
  it.cancel();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(saldo(), "2.500000000000000/2.500000000000000");
  // Changed to 3 hours: +0.5.
  f->acao("acteditar")->trigger();
  it.first();
  it.edit();
  it.field("qtitem").setDouble(3);
  it.post();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // Only the difference may be added: 2.5 plus 0.5 gives 3. Adding the whole new amount to the old
  // balance would give 5.5.
  EXPECT_EQ(saldo(), "3.000000000000000/3.000000000000000");
  // Deleting answered No changes nothing.
  person.answer(core::ButtonNo);
  f->acao("actexcluir")->trigger();
  EXPECT_EQ(saldo(), "3.000000000000000/3.000000000000000");
  person.answer(core::ButtonYes);
  f->acao("actexcluir")->trigger();
  // Deleting takes the item's 3 hours back out of both balances, which return to 0.
  EXPECT_EQ(saldo(), "0.000000000000000/0.000000000000000") << ultima();
  hrtest::foto(*f, "rhhora");
}

// F11 in an item cell searches what that cell takes, into the current item,
// only while the document is edited; a cell without a search does nothing.
TEST_F(FormulariosRh, F11InAnHourItemCellSearchesThatCell) {
  script("INSERT INTO tprhhora (cdempresa, cdtprhhora, nmtprhhora, tpentsai) VALUES (1, 1, 'CREDITO', 'E');"
         "INSERT INTO tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) VALUES (1, 1, 'T', 50);"
         "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 10, 'ALFA', 'J');"
         "INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) VALUES (1, 3, '01', 'OBRAS');");
  // Set before the form is opened, since the cost centre columns are hidden for a company that
  // does not keep them.
  sessao->empresa.bocntcusto = "S";
  orvane::accounting::instalarServicos();
  // These stand in for the search screens of the two tables and return a fixed code, so no window
  // opens and the result is known.
  orvane::ui::registrarPesquisaTabela("funcionario", [] { return std::int64_t{7}; });
  orvane::ui::registrarPesquisaTabela("cliente", [] { return std::int64_t{10}; });
  auto f = abrir<hv::Tfrmrhhora>("actrhhora");
  ASSERT_TRUE(f);
  auto* grade = f->grade();
  ASSERT_NE(grade, nullptr);
  db::Dataset& it = f->qryitrhhora();
  // The column is found by its field name, because its position can change with the layout. The
  // cell is made current first, as F11 acts on the current cell; row 0 is the only item.
  auto f11 = [&](const char* campo) {
    const int coluna = grade->model().columnOf(campo);
    EXPECT_GE(coluna, 0) << campo;
    grade->view()->setCurrentIndex(grade->view()->model()->index(0, coluna));
    QTest::keyClick(grade->view(), Qt::Key_F11);
  };
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->qry().field("cdtprhhora").setInt64(1);
  f->qry().field("dtemissao").setDate(core::Date::fromCivil(2026, 2, 3));
  it.append();
  it.field("cdtphoraextra").setInt64(1);
  it.field("qtitem").setDouble(2);
  // The answer waiting for the general search. The typed level "01" leads to cost centre 3, whose
  // name is OBRAS.
  busca.textos.push_back("01");
  struct Caso {
    const char* coluna;
    const char* campo;
    std::string esperado;
  };
  // The first three cells end up with the name that belongs to the code found. The quantity has no
  // search, so it keeps the 2 set above.
  for (const Caso& c : {Caso{"cdfuncionario", "nmfuncionario", "ANA PONTO"}, Caso{"cdcliente", "nmcliente", "ALFA"},
                        Caso{"nucntcusto", "nmcntcusto", "OBRAS"}, Caso{"qtitem", "qtitem", "2"}}) {
    SCOPED_TRACE(c.coluna);
    f11(c.coluna);
    EXPECT_EQ(it.field(c.campo).asString(), c.esperado) << ultima();
  }
  // Only the cost centre went through the general search. The employee and the client were
  // answered by the searches registered for their tables, and the quantity asked for nothing.
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"PesquisarSql cntcusto"}));
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The names seen in the grid could be right while the codes were not, so the stored codes are
  // compared too.
  EXPECT_EQ(getStr("select cdfuncionario || '/' || cdcliente || '/' || cdcntcusto from itrhhora"), "7/10/3");
  // Browsing, the cell's search does not open.
  orvane::ui::registrarPesquisaTabela("funcionario", [] {
    ADD_FAILURE() << "no search while browsing";
    return std::int64_t{8};
  });
  f11("cdfuncionario");
  EXPECT_EQ(it.state(), State::Browse);
  // The registered searches are not tied to this form, so they are removed to keep later tests
  // from getting these answers.
  orvane::ui::removerPesquisaTabela("funcionario");
  orvane::ui::removerPesquisaTabela("cliente");
}

// The item grid's columns as a user left them, moved and widened, come back
// for that user only; where the company keeps no cost centres their columns
// stay hidden whatever the layout says.
TEST_F(FormulariosRh, TheHourGridKeepsEachUsersColumns) {
  // A second user with no saved layout, to compare with user 1.
  exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'BETO', 'BETO')");
  sessao->empresa.bocntcusto = "S";
  // Reads the model's first column. It follows a moved header section, as the two checks around
  // moveSection show, so columns have to be looked up again by name after a move.
  auto primeira = [](hv::Tfrmrhhora& f) { return f.grade()->model().column(0).field; };
  auto largura = [](hv::Tfrmrhhora& f, const char* campo) {
    return f.grade()->model().column(f.grade()->model().columnOf(campo)).width;
  };
  {
    auto f = abrir<hv::Tfrmrhhora>("actrhhora");
    ASSERT_TRUE(f);
    EXPECT_EQ(primeira(*f), "cdfuncionario");
    QHeaderView* h = f->grade()->view()->horizontalHeader();
    // An odd width that is easy to tell from the default one; the cases below look for exactly
    // 201.
    h->resizeSection(f->grade()->model().columnOf("cdcliente"), 201);
    // moveSection counts positions on the screen, so the column number is first turned into its
    // visual index.
    h->moveSection(h->visualIndex(f->grade()->model().columnOf("dsobservacao")), 0);
    EXPECT_EQ(primeira(*f), "dsobservacao");
  }
  // Looked up after the block has ended and the form is gone. One row is expected for user 1,
  // filed under the grid's name and the form's code in the form register.
  EXPECT_EQ(getInt("select count(*) from usuariogrid where cdusuario=1 and nmgrid='TBV' and cdform=(select cdform "
                   "from form where nmcomponente='FRMRHHORA')"),
            1);
  struct Caso {
    std::int64_t usuario;
    const char* bocntcusto;
    const char* primeira;
    // A width of 0 means that the user has no width of his own, so the column only has to differ
    // from 201.
    int largura;
    bool centroVisivel;
  };
  for (const Caso& c : {Caso{1, "S", "dsobservacao", 201, true}, Caso{1, "N", "dsobservacao", 201, false},
                        Caso{2, "S", "cdfuncionario", 0, true}}) {
    SCOPED_TRACE(std::to_string(c.usuario) + c.bocntcusto);
    // User and company setting are put in place before the form is opened, so that the form comes
    // up with them.
    ASSERT_TRUE(sessao->usuario.Select(c.usuario));
    sessao->empresa.bocntcusto = c.bocntcusto;
    auto f = abrir<hv::Tfrmrhhora>("actrhhora");
    ASSERT_TRUE(f);
    EXPECT_EQ(primeira(*f), c.primeira);
    if (c.largura) {
      EXPECT_EQ(largura(*f, "cdcliente"), c.largura);
    } else {
      EXPECT_NE(largura(*f, "cdcliente"), 201);
    }
    // The column is looked up after the layout has been applied, since it may have moved. In the
    // second case the saved order and width still hold while the cost centre is hidden.
    const int centro = f->grade()->model().columnOf("nucntcusto");
    EXPECT_EQ(!f->grade()->view()->isColumnHidden(centro), c.centroVisivel);
  }
  ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
}

// The preview as a reader sees it: the pages written to a PDF.
class LeitorRh : public orvane::platform::report::Previewer {
 public:
  explicit LeitorRh(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    // Each preview overwrites the same file, so texto gives the last one. The counter tells a
    // report that never came from one with the wrong text.
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

// "Imprimir" (Ctrl+I) of each HR record form drops down, after a separator,
// the user reports of the form's code in the form register (here the codes a
// register carried over from an older installation holds); an entry prints
// the record shown.
TEST_F(FormulariosRh, TheHrFormsPrintTheirUserReports) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  // The status may already be in the template, and a second row with the same code would be
  // refused, so it is added only when absent.
  if (getInt("select count(*) from streport where cdstreport=1") == 0)
    exec("insert into streport (cdstreport, nmstreport) values (1, 'ATIVO')");
  script("INSERT INTO especialidade (cdempresa, cdespecialidade, nmespecialidade) VALUES (1, 1, 'CARDIOLOGIA');"
         "INSERT INTO profissional (cdempresa, cdprofissional, nmprofissional, cdespecialidade) "
         "  VALUES (1, 4, 'DRA. LUCIA', 1);"
         "INSERT INTO profissional (cdempresa, cdprofissional, nmprofissional, cdespecialidade) "
         "  VALUES (1, 5, 'DR. OUTRO', 1);");
  struct Caso {
    const char* acao;
    const char* componente;
    int cdform;
  };
  const Caso casos[] = {{"actrhocorrencia", "FRMRHOCORRENCIA", 29}, {"actprofissional", "FRMPROFISSIONAL", 57},
                        {"acttreinamento", "FRMTREINAMENTO", 65},   {"actrhmaster", "FRMRHMASTER", 75},
                        {"actrhhora", "FRMRHHORA", 80}};
  for (const Caso& c : casos) {
    exec("insert into form (cdform, nmform, nmcomponente) values (:f, :n, :n)", {{"f", c.cdform}, {"n", c.componente}});
    // Each form gets one report, coded 900 plus the form's code: form 80 has report 980, listed as
    // "980 - FICHA 80". All of them use the professional's query, because only the professional's
    // report is printed and the others are just read in the menu.
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript) values (1, :c, 1, 1, :f, "
         "'FICHA', :t, 1, 'S', 'N', 'V', :r, :m)",
         {{"c", 900 + c.cdform}, {"f", c.cdform}, {"t", "FICHA " + std::to_string(c.cdform)},
          {"r", "select cdprofissional, nmprofissional from profissional :where"},
          {"m", "band master P data=frxDBDataset1 height=6\n"
                "  text N x=0 y=0 w=190 h=6 value=\"Ficha [frxDBDataset1.CDPROFISSIONAL] "
                "[frxDBDataset1.NMPROFISSIONAL]\"\n"}});
  }
  // Gives the menu as texts, with "-" for a separator, so that order and content can be compared
  // in one go.
  auto legendas = [](QAction* b) {
    std::vector<std::string> t;
    for (QAction* a : b->menu()->actions()) t.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return t;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    const auto* r = orvane::app::view::moduleForm(c.acao);
    ASSERT_NE(r, nullptr);
    std::unique_ptr<QWidget> f(r->criar(nullptr));
    f->show();
    auto* imprimir = f->findChild<QAction*>("actimprimir");
    ASSERT_NE(imprimir, nullptr);
    EXPECT_EQ(imprimir->shortcut(), QKeySequence("Ctrl+I"));
    ASSERT_NE(imprimir->menu(), nullptr);
    // The whole list is compared, so a report that belongs to another form would show up here as
    // an extra entry.
    EXPECT_EQ(legendas(imprimir),
              (std::vector<std::string>{"-", std::to_string(900 + c.cdform) + " - FICHA " + std::to_string(c.cdform)}));
  }
  // The professional shown, and only that one, printed.
  const std::filesystem::path pdf =
      orvane::testkit::testDir() / ("profissional-" + std::to_string(::getpid()) + ".pdf");
  LeitorRh leitor(pdf);
  // The previewer is kept as a plain pointer to a local object, so it is set back to null after
  // the printing, before the object goes away.
  orvane::platform::report::setPreviewer(&leitor);
  auto f = abrir<hv::TfrmProfissional>("actprofissional");
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->Abrir(4)) << ultima();
  // The separator comes first and there is a single report, so the last action is that report.
  f->findChild<QAction*>("actimprimir")->menu()->actions().back()->trigger();
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_EQ(leitor.vezes, 1) << ultima();
  const std::string t = leitor.texto();
  EXPECT_NE(t.find("Ficha 4 DRA. LUCIA"), std::string::npos) << t;
  // The report's query has no condition of its own, only the ":where" mark. The second
  // professional stays out only if that mark is replaced by the record shown.
  EXPECT_EQ(t.find("OUTRO"), std::string::npos) << t;
  std::filesystem::remove(pdf);
}

TEST_F(FormulariosRh, TheParticipantBeingTypedIsSavedWithTheTraining) {
  auto f = abrir<hv::TfrmTreinamento>("acttreinamento");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->qry().field("nminstrutor").setString("PAULA");
  db::Dataset& it = f->qryittreinamento();
  it.append();
  it.field("cdfuncionario").setInt64(7);
  // The item has not been posted, and this makes sure of it. The save has to post it before
  // writing, or the participant would be lost.
  ASSERT_EQ(it.state(), State::Insert);
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f->qry().field("cdtreinamento").asInt64();
  EXPECT_EQ(getInt("select count(*) from ittreinamento where cdfuncionario=7 and cdtreinamento=" + std::to_string(cd)),
            1);
  hrtest::foto(*f, "treinamento");
}

TEST_F(FormulariosRh, AProfessionalKeepsTheFirstLetterOfTheMaritalStatus) {
  script("INSERT INTO especialidade (cdempresa, cdespecialidade, nmespecialidade) VALUES (1, 1, 'CARDIOLOGIA');");
  auto f = abrir<hv::TfrmProfissional>("actprofissional");
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->acao("actsalvar")->trigger();
  // The required name stops the save, and the form stays open with the new record, which is then
  // completed and saved.
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  f->qry().field("nmprofissional").setString("DRA. LUCIA");
  f->qry().field("cdespecialidade").setInt64(1);
  auto* civil = f->findChild<QComboBox*>("cdestcivil");
  ASSERT_NE(civil, nullptr);
  // The captions as the form has always shown them: three "Fone", "Conjuge".
  int fones = 0;
  bool conjuge = false;
  for (const QLabel* l : f->findChildren<QLabel*>()) {
    // The comparison counts as 1 when true, so this adds up the labels that read "Fone".
    fones += l->text() == QStringLiteral("Fone");
    conjuge = conjuge || l->text() == QStringLiteral("Conjuge");
  }
  EXPECT_EQ(fones, 3);
  EXPECT_TRUE(conjuge);
  // The phones follow the state's digit count at once.
  auto* fone = f->findChild<QLineEdit*>("nufone1");
  ASSERT_NE(fone, nullptr);
  // No phone is typed and nothing is saved in between: the mask must change as soon as the state
  // is set, and change back with the next one.
  f->qry().field("cduf").setInt64(35);  // São Paulo: nine digits
  EXPECT_EQ(fone->placeholderText().toStdString(), "(99)99999-9999");
  f->qry().field("cduf").setInt64(99);  // abroad: eight
  EXPECT_EQ(fone->placeholderText().toStdString(), "(99)9999-9999");
  civil->setCurrentIndex(civil->findText("SOLTEIRO"));
  // Qt sends activated only when a person picks an entry, not when the index is set from code, so
  // the signal is sent by hand for the form to take the choice.
  emit civil->activated(civil->currentIndex());
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The box shows the whole word "SOLTEIRO" and the table keeps "S".
  EXPECT_EQ(getStr("select cdestcivil from profissional where nmprofissional='DRA. LUCIA'"), "S");
  hrtest::foto(*f, "profissional");
}

}  // namespace

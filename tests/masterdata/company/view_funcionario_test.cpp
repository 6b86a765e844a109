// The employee form offscreen over a real database copy: a new employee's
// admission date and status, the save refusals on the page that holds the
// field, the code change from "Opções", the detail tables whose tables this
// database lacks, and "Abrir" through the employee search.
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/company/view/funcionario.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"
#include "ui/search/view/localizar_funcionario.h"

namespace {

using State = db::Dataset::State;

// Adds the employee forms to the person forms fixture. Base setup runs first and the forms are
// registered on top of it, so each test can construct TfrmFuncionario directly.
class FormularioFuncionario : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    mv::registerEmployeeForms();
  }
  // Runs in the reverse order of SetUp: the employee search state goes first and the base teardown
  // comes last, so one test's search setup does not carry over into the next.
  void TearDown() override {
    orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    orvane::ui::removerPesquisaTabela("funcionario");
    FormulariosPessoa::TearDown();
  }
  // Reads the caption of the current tab, so a test can name the page it expects instead of
  // relying on a tab index.
  static std::string pagina(QTabWidget* p) { return p->tabText(p->currentIndex()).toStdString(); }
};

// One insert is carried through the whole test. Each refused save must leave the dataset in
// Insert, because the next step corrects only the offending field and saves the same record again.
TEST_F(FormularioFuncionario, ANewEmployeeIsCheckedOnItsPageAndSaved) {
  ListasPrincipais listas(file);
  mv::TfrmFuncionario form;
  form.show();
  form.resize(1366, 768);
  foto(form, "funcionario");
  // The personal data and each of the three phones under the captions the form gives them.
  auto* pessoais = form.findChild<QGroupBox*>("gbxdadospessoal");
  ASSERT_NE(pessoais, nullptr);
  EXPECT_EQ(pessoais->title().toStdString(), "Dados Pessoal");
  // Only the first element spells out std::pair. The list's element type is deduced from it, and
  // the plain braces after it are converted to that type.
  for (auto [campo, texto] : {std::pair{"nufone1", "Fone"}, {"nufone2", "Fone"}, {"nufone3", "Fone"}}) {
    QWidget* e = form.findChild<QWidget*>(campo);
    QLabel* rotulo = nullptr;
    // The label is found through its buddy link, not by object name. A missing field or a field
    // without a buddy label leaves rotulo null, and the assertion then reports the field's name.
    for (QLabel* l : form.findChildren<QLabel*>())
      if (e && l->buddy() == e) rotulo = l;
    ASSERT_NE(rotulo, nullptr) << campo;
    EXPECT_EQ(rotulo->text().toStdString(), texto) << campo;
  }
  // "Imprimir" (Ctrl+I), the user's reports of the employee, waits for one to be shown.
  QAction* imprimir = form.acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
  EXPECT_FALSE(imprimir->isEnabled());
  db::Dataset& q = form.qry();
  form.acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // The expected date comes from the session's server timestamp, not from this machine's clock.
  EXPECT_EQ(q.field("dtadmissao").asDate(), orvane::core::Date(sessao->serverTimestamp()));
  EXPECT_EQ(q.field("cdstfuncionario").asInt64(), 1) << "the status for new employees";

  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_EQ(q.state(), State::Insert);

  q.field("nmfuncionario").setString("CARLOS TORRES");
  q.field("dtadmissao").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
  q.field("dtdemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 9));
  // The page is set explicitly before the save, so the caption checked after the refusal does not
  // depend on where earlier steps left the tabs.
  form.paginas()->setCurrentIndex(1);
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Data de admissão não pode ser maior do que a data de demissão.");
  EXPECT_EQ(pagina(form.paginas()), "Cadastro");
  EXPECT_EQ(q.state(), State::Insert) << "nothing written";

  // Equal dates are the boundary: a dismissal on the 9th was refused against an admission on the
  // 10th, while the 10th passes. The next message is about the salary, which shows the date check
  // no longer stops the save.
  q.field("dtdemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
  q.field("vlsalario").setCurrency(orvane::core::Currency::parse("-0.01"));
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Valor do Salário Fixo não pode ser negativo.");
  q.field("vlsalario").setCurrency(orvane::core::Currency::parse("1850.5"));
  q.field("prcomissao").setDouble(3);
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_TRUE(imprimir->isEnabled()) << "a saved employee is shown";
  // The salary and the commission read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"vlsalario", "1.850,50"}, {"prcomissao", "3,00"}})
    EXPECT_EQ(form.findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  orvane::uitest::mostrarPaginaDe(form.findChild<QLineEdit*>("vlsalario"));
  foto(form, "funcionario-cadastro");
  // The test never sets the employee code, so it is read back from the saved record to find the
  // row in the database.
  const std::int64_t cd = q.field("cdfuncionario").asInt64();
  // All conditions sit in one query, so a count of 1 means that the name, the dismissal date and
  // the audit user were written to the same row.
  EXPECT_EQ(getInt("select count(*) from funcionario where cdempresa=1 and cdfuncionario=" + std::to_string(cd) +
                   " and nmfuncionario='CARLOS TORRES' and dtdemissao='2026-03-10' and cdusuarioi=1"),
            1);
}

TEST_F(FormularioFuncionario, TheCodeChangeOfOpcoesAndTheEmployeeSearch) {
  ListasPrincipais listas(file);
  // Employee 5 is the one whose code changes. Employee 7 occupies the code used for the duplicate
  // refusal and is later the one found by the search.
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario) values (1, 5, 'ANA', 1)");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario) values (1, 7, 'BIA', 1)");
  mv::TfrmFuncionario form;
  form.show();
  ASSERT_TRUE(form.Abrir(5));

  struct Caso {
    const char* digitado;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"8a", "Favor digitar um número inteiro para continuar."},
                        Caso{"7", "Código (7) novo do funcionario já existe."}}) {
    // The answer is set before the action is triggered, because the prompt is answered while
    // trigger() is still running.
    person.answerText(c.digitado);
    form.acao("actalterarcodigo")->trigger();
    EXPECT_EQ(ultima(), c.mensagem);
    EXPECT_EQ(getInt("select count(*) from funcionario where cdfuncionario=5"), 1);
  }
  person.answerText("8");
  form.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Código alterado.");
  EXPECT_EQ(form.qry().field("cdfuncionario").asInt64(), 8) << "the form shows the new code";
  // With the form already on 8, a count of zero for 5 shows that the employee was moved to the new
  // code and not copied.
  EXPECT_EQ(getInt("select count(*) from funcionario where cdfuncionario=5"), 0);

  EXPECT_TRUE(form.acao("actarquivo")->isEnabled());

  // "Abrir" picks the employee in the employee search.
  roteiro.passos = [](QDialog& d) {
    auto& s = static_cast<orvane::ui::view::TfrmLocalizarFuncionario&>(d);
    EXPECT_EQ(s.windowTitle().toStdString(), "Localizar Funcionário");
    s.edtNome()->setText("BIA");
    s.nomeAlterado();
    // Only BIA may match; ANA, now under code 8, must be filtered out. Accepting the dialog then
    // brings code 7 into the form.
    EXPECT_EQ(s.listaSimples().recordCount(), 1);
    return int(QDialog::Accepted);
  };
  form.acao("actabrir")->trigger();
  EXPECT_EQ(form.qry().field("cdfuncionario").asInt64(), 7) << ultima();
}

// Every detail table of "Opções" opens on the employee in the company, a kind
// picked by its name; a row
// typed there is kept for the employee with its audit columns (a medical
// certificate counts its days), and the employee's deletion takes its rows
// along while another employee's stay.
TEST_F(FormularioFuncionario, TheDetailTablesKeepTheEmployeesRowsAndGoWithItsDeletion) {
  ListasPrincipais listas(file);
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario) values (1, 5, 'ANA', 1)");
  // A column each row gets, typed as text, and the kind column picked by name.
  struct Caso {
    const char* tabela;
    const char* campo;
    const char* valor;
    const char* lista;
  };
  // The table name also yields the action and key column names: periodocontrato gives
  // actperiodocontrato and cdperiodocontrato. A new entry must follow that pattern. A null last
  // member means that no lookup column is expected.
  const Caso casos[] = {
      {"atestadomedico", "dtinicio", "2026-03-09", "cdtpatestadomedico"},
      {"avisotrabalhado", "dtinicial", "2026-04-01", nullptr},
      {"funcionariotpconvenio", "vlfixo", "80", nullptr},
      {"contribuicaosindical", "vlcontribuicao", "45.3", nullptr},
      {"funcionariocurso", "nmfuncionariocurso", "NR-10", "cdtpfuncionariocurso"},
      {"itfuncionariodependente", "nmitfuncionariodependente", "LIA", "cdgrauparentesco"},
      {"exameperiodico", "dtrealizada", "2026-02-02", "cdtpexameperiodico"},
      {"funcionarioferias", "dtinicial", "2026-07-01", nullptr},
      {"itfuncionariofuncao", "dtinicial", "2025-01-02", "cdfuncao"},
      {"itfuncionariosalario", "vlsalario", "3200", nullptr},
      {"periodocontrato", "dtfinal", "2026-05-30", nullptr},
  };
  mv::TfrmFuncionario form;
  form.show();
  ASSERT_TRUE(form.Abrir(5));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    const std::string t = c.tabela;
    // This row belongs to employee 7. It must stay hidden in employee 5's grid and survive that
    // employee's deletion.
    exec("insert into " + t + " (cdempresa, cd" + t + ", cdfuncionario) values (1, 900, 7)");
    QAction* a = form.acao("act" + t);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    std::string filtro;
    // Starting at -1 keeps a dialog that never opened distinct from one that opened with no rows.
    int linhas = -1;
    std::vector<std::string> listas;
    roteiro.passos = [&](QDialog& d) -> int {
      auto& g = dynamic_cast<orvane::ui::view::Tfrmdlttabela&>(d).grade();
      const orvane::ui::TRecTabela& o = g.modelo().opcoes();
      filtro = o.nmcodigo + "=" + std::to_string(o.codigo);
      // Field names are lowercased before being collected, since the expected names in the table
      // are lowercase.
      for (const orvane::platform::widgets::Column& col : g.grd()->columns())
        if (col.lookup) listas.push_back(orvane::core::lowerAscii(col.field));
      db::Dataset& ds = g.modelo().dados();
      // The count is taken before the insert, otherwise the new row would be included.
      linhas = ds.recordCount();
      g.actinserir()->trigger();
      // Setting the value as text lets the same line serve date, number and name columns.
      ds.field(c.campo).setAsString(c.valor);
      if (t == "atestadomedico") ds.field("dtfinal").setAsString("2026-03-11");
      g.actgravar()->trigger();
      // The row was already saved through the grid, so rejecting the dialog must not undo it; the
      // count after the trigger confirms this.
      d.reject();
      return int(QDialog::Rejected);
    };
    a->trigger();
    // The script holds references to this iteration's locals, so it is cleared before they go out
    // of scope.
    roteiro.passos = nullptr;
    EXPECT_EQ(filtro, "cdfuncionario=5");
    EXPECT_EQ(linhas, 0) << "another employee's rows are not shown";
    EXPECT_EQ(listas, c.lista ? std::vector<std::string>{c.lista} : std::vector<std::string>{});
    EXPECT_EQ(getInt("select count(*) from " + t + " where cdempresa=1 and cdfuncionario=5 and cd" + t +
                     " <> 900 and cdusuarioi=1 and tsinclusao is not null"),
              1)
        << ultima();
  }
  EXPECT_EQ(getInt("select nudias from atestadomedico where cdfuncionario=5"), 3) << "the 9th to the 11th";

  // The deletion asks for confirmation, so the Yes has to be in place before the trigger.
  person.answer(orvane::core::ButtonYes);
  form.acao("actexcluir")->trigger();
  ASSERT_EQ(getInt("select count(*) from funcionario where cdfuncionario=5"), 0) << ultima();
  for (const Caso& c : casos) {
    const std::string t = c.tabela;
    EXPECT_EQ(getInt("select count(*) from " + t + " where cdfuncionario=5"), 0) << t;
    EXPECT_EQ(getInt("select count(*) from " + t + " where cdfuncionario=7"), 1) << t;
  }
}

}  // namespace

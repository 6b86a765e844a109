// The employee form offscreen over a real database copy: a new employee's
// admission date and status, the save refusals on the page that holds the
// field, the code change from "Opções", the detail tables whose tables this
// database lacks, and "Abrir" through the employee search.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/errors.h"
#include "masterdata/company/view/funcionario.h"
#include "persistence/model/main.h"
#include "tests/masterdata/view_fixture.h"
#include "ui/search/view/localizar_funcionario.h"

namespace {

using State = db::Dataset::State;

class FormularioFuncionario : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    mv::registerEmployeeForms();
  }
  void TearDown() override {
    orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    orvane::ui::removerPesquisaTabela("funcionario");
    FormulariosPessoa::TearDown();
  }
  static std::string pagina(QTabWidget* p) { return p->tabText(p->currentIndex()).toStdString(); }
};

TEST_F(FormularioFuncionario, ANewEmployeeIsCheckedOnItsPageAndSaved) {
  ListasPrincipais listas(file);
  mv::TfrmFuncionario form;
  form.show();
  foto(form, "funcionario");
  db::Dataset& q = form.qry();
  form.acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("dtadmissao").asDate(), orvane::core::Date(sessao->serverTimestamp()));
  EXPECT_EQ(q.field("cdstfuncionario").asInt64(), 1) << "the status for new employees";

  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_EQ(q.state(), State::Insert);

  q.field("nmfuncionario").setString("CARLOS TORRES");
  q.field("dtadmissao").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
  q.field("dtdemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 9));
  form.paginas()->setCurrentIndex(1);
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Data de admissão não pode ser maior do que a data de demissão.");
  EXPECT_EQ(pagina(form.paginas()), "Cadastro");
  EXPECT_EQ(q.state(), State::Insert) << "nothing written";

  q.field("dtdemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
  q.field("vlsalario").setCurrency(orvane::core::Currency::parse("-0.01"));
  form.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Valor do Salário Fixo não pode ser negativo.");
  q.field("vlsalario").setCurrency(orvane::core::Currency::parse("0"));
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdfuncionario").asInt64();
  EXPECT_EQ(getInt("select count(*) from funcionario where cdempresa=1 and cdfuncionario=" + std::to_string(cd) +
                   " and nmfuncionario='CARLOS TORRES' and dtdemissao='2026-03-10' and cdusuarioi=1"),
            1);
}

TEST_F(FormularioFuncionario, TheCodeChangeAndTheDetailTablesOfOpcoes) {
  ListasPrincipais listas(file);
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
    person.answerText(c.digitado);
    form.acao("actalterarcodigo")->trigger();
    EXPECT_EQ(ultima(), c.mensagem);
    EXPECT_EQ(getInt("select count(*) from funcionario where cdfuncionario=5"), 1);
  }
  person.answerText("8");
  form.acao("actalterarcodigo")->trigger();
  EXPECT_EQ(ultima(), "Código alterado.");
  EXPECT_EQ(form.qry().field("cdfuncionario").asInt64(), 8) << "the form shows the new code";
  EXPECT_EQ(getInt("select count(*) from funcionario where cdfuncionario=5"), 0);

  // The bank accounts, the agreements and the vacations stand among the detail tables.
  for (const char* t : {"atestadomedico", "avisotrabalhado", "contribuicaosindical", "funcionariocurso",
                        "itfuncionariodependente", "exameperiodico", "itfuncionariofuncao", "itfuncionariosalario",
                        "periodocontrato"}) {
    QAction* a = form.acao(std::string("act") + t);
    ASSERT_NE(a, nullptr) << t;
    EXPECT_FALSE(a->isEnabled()) << t;
  }
  for (const char* t : {"actfuncionariobancario", "actfuncionariotpconvenio", "actfuncionarioferias"})
    EXPECT_TRUE(form.acao(t)->isEnabled()) << t;
  EXPECT_TRUE(form.acao("actarquivo")->isEnabled());

  // "Abrir" picks the employee in the employee search.
  roteiro.passos = [](QDialog& d) {
    auto& s = static_cast<orvane::ui::view::TfrmLocalizarFuncionario&>(d);
    EXPECT_EQ(s.windowTitle().toStdString(), "Localizar Funcionário");
    s.edtNome()->setText("BIA");
    s.nomeAlterado();
    EXPECT_EQ(s.listaSimples().recordCount(), 1);
    return int(QDialog::Accepted);
  };
  form.acao("actabrir")->trigger();
  EXPECT_EQ(form.qry().field("cdfuncionario").asInt64(), 7) << ultima();
}

}  // namespace

// The customer status a new customer needs, made from the refusal of the
// customer's save while there is none: the main window's table form of the
// statuses opens over the customer, its first written row closes it and the
// customer takes it.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/reference/view/tabela1.h"
#include "tests/masterdata/pessoas_fixture.h"
#include "tests/masterdata/view_fixture.h"
#include "ui/dialogs/view/dlttabela.h"

namespace {

// Starts each test with an empty status table, so a customer's save has no status to fall back on.
class CadastroCliente : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("delete from stcliente");
    orvane::app::view::registerTableForm(&mv::AbrirFrmTabela1);
  }
};

TEST_F(CadastroCliente, NoCustomerStatusYetOffersTheStatusTableFormAndTheCustomerTakesTheRow) {
  ListasPrincipais listas(file);
  mv::TfrmCliente form;
  form.show();
  form.acao("actnovo")->trigger();
  db::Query& q = form.qry();
  ASSERT_EQ(q.state(), db::Dataset::State::Insert) << ultima();
  // Fills in the customer's other data, leaving the status as the field the save refuses. The
  // first entry names std::pair because the braced ones after it take their type from it.
  for (auto [c, v] : {std::pair{"nmcliente", "MERCADO BOM"}, {"rzsocial", "MERCADO BOM LTDA"},
                      {"nucnpj", "11.222.333/0001-81"}, {"cduf", "35"}, {"cdmunicipio", "3550308"},
                      {"cdindiedest", "2"}})
    q.field(c).setAsString(v);
  // Cleared explicitly, so the refusal does not depend on what "Novo" put there.
  q.field("cdstcliente").setNull();

  int vistas = 0;
  // Plays the person inside the dialog while the save is still running. ASSERT macros need a void
  // function, so a missing grid is reported with EXPECT and left by a return.
  roteiro.passos = [&](QDialog& d) {
    ++vistas;
    auto* grade = d.findChild<orvane::ui::view::TabelaGrade*>();
    EXPECT_NE(grade, nullptr);
    if (!grade) return static_cast<int>(QDialog::Rejected);
    db::Dataset& linhas = grade->modelo().dados();
    EXPECT_EQ(linhas.state(), db::Dataset::State::Insert) << "the form starts a new row";
    linhas.field("nmstcliente").setString("ATIVO");
    linhas.field("bonovo").setString("S");
    auto* barra = grade->findChild<QToolBar*>();
    EXPECT_NE(barra, nullptr);
    if (barra) QTest::mouseClick(barra->widgetForAction(grade->actgravar()), Qt::LeftButton);
    // Hands back the result the click left on the dialog, so the test never accepts it by itself.
    return d.result();
  };
  // Set before the save, because the question is asked inside trigger().
  person.answer(orvane::core::ButtonYes);
  form.acao("actsalvar")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text,
            "status do cliente é um campo obrigatório.\rAinda não há cadastro de Status do Cliente.\rDeseja "
            "cadastrar agora?");
  EXPECT_EQ(vistas, 1);
  const std::int64_t cd = getInt("select cdstcliente from stcliente where cdempresa=1 and nmstcliente='ATIVO'");
  ASSERT_GT(cd, 0) << ultima();
  // Taking the status does not finish the save: the customer is still a new, unwritten row with
  // its typed name intact.
  EXPECT_EQ(q.state(), db::Dataset::State::Insert);
  EXPECT_EQ(q.field("cdstcliente").asInt64(), cd);
  EXPECT_EQ(q.field("nmcliente").asString(), "MERCADO BOM");
  auto* status = form.findChild<QComboBox*>("cdstcliente");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->currentText(), QStringLiteral("ATIVO")) << "the shared list of statuses follows the table";
}

}  // namespace

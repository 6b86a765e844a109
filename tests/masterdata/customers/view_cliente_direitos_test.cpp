// The customer form under the rights of the user logged in, offscreen over a
// real database copy: the role of one of the user's groups takes away
// "Excluir", hides the consultation page and a column of the owners' grid.
#include <QAction>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "masterdata/customers/view/cliente.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/masterdata/view_fixture.h"
#include "ui/record/classe/registro.h"

namespace {

using orvane::platform::widgets::DataGrid;

class DireitosCliente : public FormulariosPessoa {
 protected:
  void cliente(int cd, const char* nome, const char* cnpj) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, cdstcliente, cduf, "
         "cdmunicipio, cdpais, cdindiedest) values (1, :c, :n, :n, 'J', :d, 1, 35, 3550308, 1058, 2)",
         {{"c", cd}, {"n", std::string(nome)}, {"d", std::string(cnpj)}});
  }
  static bool pagina(mv::TfrmCliente& form, const char* objeto) {
    QTabWidget* p = form.paginas();
    return p->isTabVisible(p->indexOf(form.findChild<QWidget*>(objeto)));
  }
  static bool coluna(mv::TfrmCliente& form, const char* grade, const char* campo) {
    for (const auto& c : form.findChild<DataGrid*>(grade)->columns())
      if (c.key() == campo) return c.visible;
    ADD_FAILURE() << "no column " << campo;
    return true;
  }
};

// The form is built before the user logs in and takes the rights as it is
// shown; opening, moving, new, cancel, edit and save never give back what
// they took, while "Editar" keeps following the record. Shown again after the
// user's rights change, it takes the rights in force then.
TEST_F(DireitosCliente, TheUsersRightsHoldOnTheCustomerFormThroughEveryStateOfTheRecord) {
  cliente(10, "UM", "11.222.333/0001-81");
  cliente(20, "DOIS", "11.444.777/0001-61");
  mv::TfrmCliente form;
  ASSERT_TRUE(form.acao("actexcluir"));
  direitos({{"FRMCLIENTE", "ACTEXCLUIR", "N", "S"},
            {"FRMCLIENTE", "TBSCONSULTA", "S", "N"},
            {"FRMCLIENTE", "NUCPFCNPJ", "S", "N"}});
  form.show();
  auto restritos = [&](const char* passo) {
    EXPECT_FALSE(form.acao("actexcluir")->isEnabled()) << passo;
    EXPECT_FALSE(pagina(form, "tbsconsulta")) << passo;
    EXPECT_FALSE(coluna(form, "grdproprietario", "nucpfcnpj")) << passo;
  };
  restritos("shown");
  EXPECT_TRUE(coluna(form, "grdproprietario", "nmproprietario"));
  EXPECT_TRUE(pagina(form, "tbsproprietario"));

  ASSERT_TRUE(form.controlador().RegistroAbrir(10)) << ultima();
  restritos("open");
  EXPECT_TRUE(form.acao("acteditar")->isEnabled());
  form.acao("actproximo")->trigger();
  ASSERT_EQ(form.qry().field("cdcliente").asInt64(), 20) << ultima();
  restritos("next");
  form.acao("actnovo")->trigger();
  ASSERT_EQ(form.qry().state(), orvane::platform::db::Dataset::State::Insert) << ultima();
  restritos("new");
  form.acao("actcancelar")->trigger();
  restritos("cancel");
  form.acao("actprimeiro")->trigger();
  form.acao("acteditar")->trigger();
  ASSERT_TRUE(form.qry().editing()) << ultima();
  restritos("edit");
  form.qry().field("nmcliente").setString("UM ALTERADO");
  form.acao("actsalvar")->trigger();
  ASSERT_EQ(form.qry().state(), orvane::platform::db::Dataset::State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=10"), "UM ALTERADO");
  restritos("save");
  EXPECT_TRUE(form.acao("acteditar")->isEnabled());
  form.acao("actultimo")->trigger();
  restritos("last");

  // The user's rights change (a new login); the form shown again follows them.
  form.hide();
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (990, 1, 'FRMCLIENTE', "
       "'ACTNOVO', 'ACTNOVO')");
  exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (990, 900, 'N', 'S')");
  orvane::app::TModelUsuario::CarregarPermissoes(sessao->usuario);
  form.show();
  EXPECT_FALSE(form.acao("actnovo")->isEnabled());
  form.acao("actanterior")->trigger();
  ASSERT_EQ(form.qry().field("cdcliente").asInt64(), 10) << ultima();
  EXPECT_FALSE(form.acao("actnovo")->isEnabled()) << "browsing enables it unless the rights say no";
  restritos("shown again");
}

}  // namespace

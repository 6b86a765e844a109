// What the user's rights forbid on a form, and the record-form controller's
// state rules writing through the surface that keeps it: an action or a page
// the rights take away stays so through every state of the record.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/form_rights.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"

namespace {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
using orvane::ui::FormRights;
using orvane::ui::RightsSurface;
using orvane::ui::TRegistro;
using orvane::uitest::FakeSurface;
using widgets::ControlKind;

class Direitos : public orvane::uitest::SessionFixture {};

// Entries of several forms and kinds: names compare trimmed and in any case,
// a dataset field names its dataset, the last entry of a component decides,
// tree-view entries restrict nodes only.
TEST_F(Direitos, TheEntriesOfTheFormSayWhatMayNotBeEnabledOrShown) {
  direitos({{"FRMCLIENTE", "ACTEXCLUIR", "N", "S"},
            {"FRMCLIENTE", " TBSCONSULTA ", "S", "N"},
            {"FRMCLIENTE", "QRYCLIENTE.NMCLIENTE", "N", "N"},
            {"FRMCLIENTE", "TRV", "N", "N", "RELATORIO"},
            {"FRMFORNECEDOR", "ACTSALVAR", "N", "N"}});
  // Two roles of the user's groups: the second grants what the first refuses.
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (950, 1, 'FRMCLIENTE', "
       "'ACTEDITAR', 'ACTEDITAR')");
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (901, 1, 'OUTRO')");
  exec("insert into grppapel (cdpapel, cdgrupos) values (901, 900)");
  exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (950, 900, 'N', 'N')");
  exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (950, 901, 'S', 'N')");
  orvane::app::TModelUsuario::CarregarPermissoes(sessao->usuario);

  const FormRights r = FormRights::of(sessao->usuario, "frmCliente");
  struct Caso {
    const char* nome;
    bool ativar, mostrar;
  };
  for (const Caso& c : {Caso{"actexcluir", false, true}, Caso{"ActExcluir", false, true},
                        Caso{"tbsconsulta", true, false}, Caso{"qrycliente", false, false},
                        Caso{"acteditar", true, false}, Caso{"trv", true, true}, Caso{"actsalvar", true, true},
                        Caso{"actnovo", true, true}}) {
    EXPECT_EQ(r.mayEnable(c.nome), c.ativar) << c.nome;
    EXPECT_EQ(r.mayShow(c.nome), c.mostrar) << c.nome;
  }
  EXPECT_FALSE(FormRights::of(sessao->usuario, "frmfornecedor").mayEnable("actsalvar"));
  EXPECT_TRUE(FormRights::of(sessao->usuario, "frmproduto").empty());
  EXPECT_TRUE(FormRights::of(sessao->usuario, "").empty());
}

// The customer form as the controller sees it, its surface keeping the rights:
// "Excluir" and "Próximo" taken away, the consultation page and an option
// (tag 2) hidden. Opening, navigating, new, cancel, edit and save run every
// state, status and tag rule; none of them gives back what the rights took,
// while the actions the rights leave alone keep following the record.
TEST_F(Direitos, NoStateOfTheRecordGivesBackWhatTheRightsTookAway) {
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
       "values (1, 1, 'ATIVO', 'S', 'S', 'S')");
  for (int c : {10, 20, 30})
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, :c, :n, 1)",
         {{"c", std::int64_t{c}}, {"n", "CLIENTE " + std::to_string(c)}});
  direitos({{"FRMCLIENTE", "ACTEXCLUIR", "N", "S"},
            {"FRMCLIENTE", "ACTPROXIMO", "N", "S"},
            {"FRMCLIENTE", "TBSCONSULTA", "S", "N"},
            {"FRMCLIENTE", "ACTARQUIVO", "N", "N"}});

  FakeSurface controles;
  controles.add("edtcodigo", ControlKind::Editor);
  controles.add("edtnmcliente", ControlKind::Editor);
  controles.add("pnl", ControlKind::Panel);
  controles.add("tbscadastro", ControlKind::TabSheet);
  controles.add("tbsconsulta", ControlKind::TabSheet);
  for (const char* a : {"actnovo", "actabrir", "actsalvar", "acteditar", "actexcluir", "actcancelar", "actprimeiro",
                        "actanterior", "actproximo", "actultimo"})
    controles.action(a);
  controles.action("actarquivo", 2);
  RightsSurface tela(controles);
  tela.setRights(FormRights::of(sessao->usuario, "frmcliente"));
  // As the form opened: what the rights take away was applied to the controls.
  for (const char* a : {"actexcluir", "actproximo", "actarquivo"}) controles.at(a).enabled = false;
  for (const char* a : {"tbsconsulta", "actarquivo"}) controles.at(a).visible = false;

  db::Query qry(conn);
  qry.setSql(orvane::ui::TControllerForm::ConfigurarSelect("cliente"));
  qry.setUpdateTable("cliente");
  TRegistro reg(&tela, "cliente", "Cliente", "o", qry, "edtcodigo");

  auto restritos = [&](const char* passo) {
    EXPECT_FALSE(controles.at("actexcluir").enabled) << passo;
    EXPECT_FALSE(controles.at("actproximo").enabled) << passo;
    EXPECT_FALSE(controles.at("tbsconsulta").visible) << passo;
    EXPECT_FALSE(controles.at("actarquivo").visible) << passo;
    EXPECT_FALSE(controles.at("actarquivo").enabled) << passo;
  };
  ASSERT_TRUE(reg.RegistroAbrir(20));
  restritos("open");
  EXPECT_TRUE(controles.at("acteditar").enabled);
  EXPECT_TRUE(controles.at("actanterior").enabled);
  ASSERT_TRUE(reg.Proximo());
  EXPECT_EQ(qry.field("cdcliente").asInt64(), 30);
  restritos("next");
  ASSERT_TRUE(reg.Primeiro());
  restritos("first");
  ASSERT_TRUE(reg.Novo());
  EXPECT_TRUE(controles.at("actsalvar").enabled);
  EXPECT_FALSE(controles.at("acteditar").enabled);
  restritos("new");
  ASSERT_TRUE(reg.Cancelar(false));
  restritos("cancel");
  ASSERT_TRUE(reg.RegistroAbrir(10));
  ASSERT_TRUE(reg.Editar());
  restritos("edit");
  qry.field("nmcliente").setString("CLIENTE DEZ");
  ASSERT_TRUE(reg.Salvar(true));
  EXPECT_EQ(getStr("select nmcliente from cliente where cdempresa=1 and cdcliente=10"), "CLIENTE DEZ");
  EXPECT_TRUE(controles.at("acteditar").enabled);
  restritos("save");
  ASSERT_TRUE(reg.Ultimo());
  restritos("last");
  EXPECT_TRUE(person.messages().empty()) << person.messages().back().text;
}

}  // namespace

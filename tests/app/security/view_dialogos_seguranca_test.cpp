// The security property dialogs, offscreen over a real database copy, run
// from the manager window by a scripted person: the user dialog's checks and
// saves, the role with its rights, and the rights of a role reaching a form
// once its user logs in.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "app/classe/login.h"
#include "session/classe/senha.h"
#include "session/orm/usuario.h"
#include "app/view/dialogos_seguranca.h"
#include "app/view/manageruser.h"
#include "masterdata/customers/view/cliente.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/app/security/fixture.h"

namespace {

using namespace orvane;
using namespace orvane::securitytest;
namespace av = orvane::app::view;

struct Usuario {
  Usuario(std::string l, std::string s, std::string n, QDate d = {}, std::string e = {}, std::string es = {},
          bool c = false, bool a = true)
      : login(std::move(l)), senha(std::move(s)), nome(std::move(n)), data(d), email(std::move(e)),
        emailsenha(std::move(es)), continuar(c), ativado(a) {}
  std::string login, senha, nome;
  QDate data;
  std::string email, emailsenha;
  bool continuar;
  bool ativado;
};

class Dialogos : public SegurancaFixture {
 protected:
  std::unique_ptr<av::TfrmManagerUser> abrir() {
    auto f = std::make_unique<av::TfrmManagerUser>(nullptr);
    f->show();
    return f;
  }
  void clicar(av::TfrmManagerUser& f, const std::vector<std::string>& c) {
    QTreeWidgetItem* n = f.no(c);
    ASSERT_NE(n, nullptr) << (c.empty() ? "" : c.back());
    f.clicar(n);
  }
  // Fills the user dialog as the person types and presses "&Ok"; the
  // dialog's result. `vistos` keeps what the boxes held when it was shown.
  std::function<int(QDialog&)> preencher(Usuario u, std::vector<Usuario>* vistos = nullptr) {
    return [u, vistos](QDialog& d) {
      auto& f = static_cast<av::TfrmUsuario&>(d);
      if (vistos)
        vistos->push_back({f.edtusulogin->text().toStdString(), f.edtususenha->text().toStdString(),
                           f.edtnmusuario->text().toStdString(), f.edtdtsenha->date(),
                           f.edtemail->text().toStdString(), f.edtEMAILSENHA->text().toStdString(),
                           f.ckbinsercao->isChecked(), f.ckbusustatus->isChecked()});
      f.edtusulogin->setText(QString::fromStdString(u.login));
      f.edtususenha->setText(QString::fromStdString(u.senha));
      f.edtnmusuario->setText(QString::fromStdString(u.nome));
      if (u.data.isValid()) f.edtdtsenha->setDate(u.data);
      f.edtemail->setText(QString::fromStdString(u.email));
      f.edtEMAILSENHA->setText(QString::fromStdString(u.emailsenha));
      f.ckbinsercao->setChecked(u.continuar);
      f.ckbusustatus->setChecked(u.ativado);
      f.btnok->click();
      return d.result();
    };
  }
  QDate hoje() {
    const auto c = core::Date(sessao->serverTimestamp()).civil();
    return QDate(c.year, c.month, c.day);
  }
};

// The checks run in the dialog's order, each keeping the dialog open with
// its text; the password keeps its case, the login goes upper case.
TEST_F(Dialogos, TheUserDialogRefusesInItsOrder) {
  exec("insert into usuario (cdusuario, usulogin, nmusuario, usustatus) values (5, 'JOSE', 'JOSE', 'A')");
  struct Caso {
    Usuario u;
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {{"", "x", "N"}, "Login é um campo obrigatório.", "edtusulogin"},
      {{"ANA MARIA", "x", "N"}, "Login do usuário não pode conter espaços.", "edtusulogin"},
      {{"JOSE", "", ""}, "Login repetido.", "edtusulogin"},
      {{"ANA", "", "N"}, "senha é um campo obrigatório.", "edtususenha"},
      {{"ANA", "x", " "}, "nome é um campo obrigatório.", "edtnmusuario"},
      {{"ANA", "x", "N", QDate()}, "Data da senha não pode ser maior do que a atual.", "edtdtsenha"},
  };
  casos[5].u.data = hoje().addDays(1);
  for (const Caso& c : casos) {
    person.clear();
    av::TfrmUsuario d;
    d.fstatus = "inserir";
    roteiro.passos.push_back(preencher(c.u));
    ui::view::executarDialogo(d);
    EXPECT_EQ(d.result(), QDialog::Rejected) << c.mensagem;
    EXPECT_EQ(textos(), (std::vector<std::string>{c.mensagem}));
  }
  EXPECT_EQ(count("select count(*) from usuario"), 2);

  // A typed blank never reaches the login box; a typed lower case login is upper-cased.
  av::TfrmUsuario d;
  d.show();
  d.edtusulogin->setFocus();
  QTest::keyClicks(d.edtusulogin, "an a");
  EXPECT_EQ(d.edtusulogin->text().toStdString(), "ANA");
  QTest::keyClicks(d.edtususenha, "Abc");
  EXPECT_EQ(d.edtususenha->text().toStdString(), "Abc");
}

// "Continuar Inserção" offers a cleared dialog with "Ativado" checked for
// each new user; "Abc123" logs in through the real login; the mail password
// is kept protected; Yes gives access to the program.
TEST_F(Dialogos, NewUsersFromTheManagerLogInWithTheirPassword) {
  auto f = abrir();
  clicar(*f, {"Usuários"});
  std::vector<Usuario> vistos;
  roteiro.passos.push_back(preencher({"ana", "Abc123", "ANA", QDate(), "ANA@EX.COM", "correio-Secreto", true}, &vistos));
  roteiro.passos.push_back(preencher({"BETO", "Xyz789", "BETO", QDate(), "", "", false, false}, &vistos));
  person.answer(core::ButtonYes);
  person.answer(core::ButtonNo);
  f->acao("actNovo")->trigger();
  ASSERT_EQ(roteiro.mostrados, 2) << (person.messages().empty() ? "" : person.messages().back().text);
  ASSERT_EQ(vistos.size(), 2u);
  for (const Usuario& v : vistos) {
    EXPECT_EQ(v.login + v.senha + v.nome + v.email + v.emailsenha, "");
    EXPECT_TRUE(v.ativado);
  }
  EXPECT_EQ(textos(), (std::vector<std::string>{"Dá acesso administrador ao usuário?", "Dá acesso administrador ao usuário?"}));

  const std::int64_t ana = count("select cdusuario from usuario where usulogin='ANA'");
  ASSERT_GT(ana, 1);
  EXPECT_EQ(getStr("select usustatus from usuario where cdusuario=:c", {{"c", ana}}), "A");
  EXPECT_EQ(getStr("select usustatus from usuario where usulogin='BETO'"), "D");
  const std::string hash = getStr("select ususenha from usuario where cdusuario=:c", {{"c", ana}});
  EXPECT_TRUE(app::TSenha::ehHash(hash));
  const std::string correio = getStr("select emailsenha from usuario where cdusuario=:c", {{"c", ana}});
  EXPECT_EQ(correio.find("correio-Secreto"), std::string::npos);
  EXPECT_FALSE(correio.empty());
  app::TUsuario u;
  ASSERT_TRUE(u.Select(ana));
  EXPECT_EQ(u.SenhaEmail(), "correio-Secreto");
  EXPECT_EQ(count("select count(*) from aplusu a join aplicacao p on p.cdaplicacao=a.cdaplicacao "
                  "where a.cdusuario=:c and p.aplexe='ORVANE.EXE'", {{"c", ana}}), 1);
  EXPECT_EQ(count("select count(*) from aplusu a join usuario u on u.cdusuario=a.cdusuario where u.usulogin='BETO'"), 0);
  // The list shows both.
  EXPECT_EQ(f->lista()->rowCount(), 3);

  // The real login, in a new session.
  sessao.reset();
  sessao = std::make_unique<app::TSessao>(conn, web, "orvane_security_test", person);
  sessao->Tabela.Ler("", false);
  sessao->LerParametro();
  person.clear();
  app::LoginController login(*sessao, person);
  login.abrir();
  EXPECT_EQ(login.ok("ANA", "abc123", 0), app::LoginController::Resultado::Ficar);
  EXPECT_EQ(login.ok("ANA", "Abc123", 0), app::LoginController::Resultado::Fechar) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(sessao->usuario.cdusuario, ana);
}

// Saving an existing user with empty password boxes keeps both stored
// values; another user's login is refused for a changed login as well.
TEST_F(Dialogos, AnExistingUserKeepsItsPasswordsAndItsLoginStaysItsOwn) {
  app::TUsuario u;
  u.cdusuario = 5;
  u.usulogin = "JOSE";
  u.nmusuario = "JOSE";
  u.usustatus = "A";
  u.ususenha = app::TSenha::encriptarsenha("Velha1");
  u.setSenhaEmail("correio");
  u.Insert();
  const std::string senha = getStr("select ususenha from usuario where cdusuario=5");
  const std::string correio = getStr("select emailsenha from usuario where cdusuario=5");

  std::vector<Usuario> vistos;
  roteiro.passos.push_back(preencher({"ADMINISTRADOR", "", "JOSE"}, &vistos));
  roteiro.passos.push_back(preencher({"JOSE", "", "JOSE DA SILVA"}));
  av::TfrmUsuario::ExibirUsuario(5, "exibir");
  EXPECT_EQ(textos(), (std::vector<std::string>{"Login repetido."}));
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].login, "JOSE");
  EXPECT_EQ(vistos[0].senha, "");
  EXPECT_EQ(vistos[0].emailsenha, "");
  // A dialog shown once: its second step is never used.
  EXPECT_EQ(roteiro.mostrados, 1);
  roteiro.passos.clear();
  roteiro.passos.push_back(preencher({"JOSE", "", "JOSE DA SILVA"}));
  av::TfrmUsuario::ExibirUsuario(5, "exibir");
  EXPECT_EQ(getStr("select nmusuario from usuario where cdusuario=5"), "JOSE DA SILVA");
  EXPECT_EQ(getStr("select ususenha from usuario where cdusuario=5"), senha);
  EXPECT_EQ(getStr("select emailsenha from usuario where cdusuario=5"), correio);
}

// Deactivating the last active user who may open the program would lock
// everyone out, as deleting would: refused with nothing stored, until another
// active user has access.
TEST_F(Dialogos, TheLastActiveUserWithAccessStaysActive) {
  roteiro.passos.push_back(preencher({"ADMINISTRADOR", "", "ADMINISTRADOR", {}, {}, {}, false, false}));
  av::TfrmUsuario::ExibirUsuario(1, "exibir");
  EXPECT_EQ(textos(), (std::vector<std::string>{"O usuário ADMINISTRADOR é o último usuário ativo com acesso a "
                                                "ORVANE.EXE e não pode ser desativado."}));
  EXPECT_EQ(getStr("select usustatus from usuario where cdusuario=1"), "A");

  exec("insert into usuario (cdusuario, usulogin, nmusuario, usustatus) values (5, 'JOSE', 'JOSE', 'A')");
  exec("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
  person.clear();
  roteiro.passos.clear();
  roteiro.passos.push_back(preencher({"ADMINISTRADOR", "", "ADMINISTRADOR", {}, {}, {}, false, false}));
  av::TfrmUsuario::ExibirUsuario(1, "exibir");
  EXPECT_TRUE(textos().empty());
  EXPECT_EQ(getStr("select usustatus from usuario where cdusuario=1"), "D");
}

// A new role holds no rights until saved, then one per permission of its
// application, disabled and hidden. "Ativar" marks every right enabled and
// says so; Cancel stores nothing, Ok stores it.
TEST_F(Dialogos, ARoleAndTheRightsOfItsPermissions) {
  exec("insert into aplicacao (cdaplicacao, aplexe) values (2, 'OUTRO.EXE')");
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (1, 1, 'FRMCLIENTE', 'ACTEXCLUIR', 'EXCLUIR CLIENTE')");
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (2, 1, 'FRMCLIENTE', 'ACTNOVO', 'NOVO CLIENTE')");
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (3, 2, 'FRMX', 'ACTX', 'OUTRA')");
  auto f = abrir();
  clicar(*f, {"Aplicação"});
  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Papel"});
  std::int64_t antes = -1;
  roteiro.passos.push_back([&](QDialog& d) {
    auto& p = static_cast<av::TfrmPapel&>(d);
    EXPECT_EQ(p.windowTitle().toStdString(), "Novo Papel");
    EXPECT_EQ(p.qrycomatrib->recordCount(), 0);
    p.edtnmpapel->setText("CAIXA");
    antes = count("select count(*) from comatrib");
    p.btnok->click();
    return d.result();
  });
  f->acao("actNovo")->trigger();
  EXPECT_EQ(antes, 0);
  const std::int64_t papel = count("select cdpapel from papel where nmpapel='CAIXA'");
  ASSERT_GT(papel, 0) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(count("select cdaplicacao from papel where cdpapel=:p", {{"p", papel}}), 1);
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=:p and comenabled='N' and comvisible='N'", {{"p", papel}}), 2);
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=:p", {{"p", papel}}), 2);
  // The list and the role nodes show the new role.
  EXPECT_EQ(f->lista()->rowCount(), 1);
  ASSERT_NE(f->no({"Aplicação", "ORVANE.EXE", "Papel", "CAIXA"}), nullptr);

  auto ativar = [&](bool ok) {
    return [&, ok](QDialog& d) {
      auto& p = static_cast<av::TfrmPapel&>(d);
      EXPECT_EQ(p.qrycomatrib->recordCount(), 2);
      // The rights as check boxes, the filter row from the navigator.
      EXPECT_EQ(p.grd->columns().at(1).kind, platform::widgets::ColumnKind::Check);
      EXPECT_EQ(p.grd->columns().at(2).caption, "Visível");
      QAction* filtrar = p.findChild<QAction*>("navfiltrar");
      EXPECT_NE(filtrar, nullptr);
      if (filtrar) {
        filtrar->trigger();
        EXPECT_TRUE(p.grd->filterRowVisible());
      }
      p.ckbativar->click();
      return ok ? (p.btnok->click(), d.result()) : (p.btn2->click(), int(QDialog::Rejected));
    };
  };
  f->selecionar({"CAIXA"});
  person.clear();
  roteiro.passos.push_back(ativar(false));
  f->acao("actPropriedades")->trigger();
  EXPECT_EQ(textos(), (std::vector<std::string>{"Atualizado!"}));
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=:p and comenabled='S'", {{"p", papel}}), 0);

  // Enter in the list opens the properties too.
  f->selecionar({"CAIXA"});
  roteiro.passos.push_back(ativar(true));
  QTest::keyClick(f->lvwReport(), Qt::Key_Return);
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=:p and comenabled='S' and comvisible='N'", {{"p", papel}}), 2);
}

// A new application takes its code from the table's generator with the
// flag as ticked; Cancel ends the dialog even with "Continuar Inserção"
// checked. Continued permissions keep description and form and clear the
// component; none is added to the application's existing roles.
TEST_F(Dialogos, ApplicationsAndPermissionsFromTheManager) {
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (7, 1, 'CAIXA')");
  auto f = abrir();
  clicar(*f, {"Aplicação"});
  roteiro.passos.push_back([](QDialog& d) {
    auto& a = static_cast<av::TfrmAplicacao&>(d);
    EXPECT_EQ(a.windowTitle().toStdString(), "Nova Aplicação");
    a.edtaplexe->setText("balanca.exe");
    a.cxDBCheckBox1->click();
    a.ckbinsercao->setChecked(true);
    a.btnok->click();
    return d.result();
  });
  roteiro.passos.push_back([](QDialog& d) {
    auto& a = static_cast<av::TfrmAplicacao&>(d);
    a.edtaplexe->setText("NAO.EXE");
    a.ckbinsercao->setChecked(true);
    a.btncancelar->click();
    return d.result();
  });
  f->acao("actNovo")->trigger();
  EXPECT_EQ(roteiro.mostrados, 2);
  EXPECT_EQ(count("select count(*) from aplicacao"), 2);
  const std::int64_t nova = count("select cdaplicacao from aplicacao where aplexe='BALANCA.EXE'");
  EXPECT_GT(nova, 1) << ultima();
  EXPECT_EQ(getStr("select boexibirusuariologin from aplicacao where cdaplicacao=:c", {{"c", nova}}), "S");
  ASSERT_NE(f->no({"Aplicação", "BALANCA.EXE"}), nullptr);

  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Permissão"});
  std::vector<std::string> vistos;
  auto permissao = [&](const char* componente, bool continuar) {
    return [&, componente, continuar](QDialog& d) {
      auto& p = static_cast<av::TfrmPermissao&>(d);
      vistos.push_back(p.EDTCOMDESC->text().toStdString() + "|" + p.edtcomform->text().toStdString() + "|" +
                       p.edtcomnome->text().toStdString());
      if (vistos.size() == 1) {
        p.EDTCOMDESC->setText("IMPRIMIR");
        p.edtcomform->setText("frmcliente");
      }
      p.edtcomnome->setText(componente);
      p.ckbInsercao->setChecked(continuar);
      p.btnOk->click();
      return d.result();
    };
  };
  roteiro.passos.push_back(permissao("ACTIMPRIMIR", true));
  roteiro.passos.push_back(permissao("ACTVISUALIZAR", false));
  f->acao("actNovo")->trigger();
  EXPECT_EQ(vistos, (std::vector<std::string>{"||", "IMPRIMIR|FRMCLIENTE|"}));
  EXPECT_EQ(count("select count(*) from comreg where cdaplicacao=1 and comdesc='IMPRIMIR' and comform='FRMCLIENTE'"), 2);
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=7"), 0);
  EXPECT_EQ(f->lista()->rowCount(), 2);
}

// End to end through the manager: a permission for the customer form's
// "Excluir", left disabled in a role given to a group of a new user, takes
// "Excluir" away once that user logs in.
TEST_F(Dialogos, ARoleOfTheUsersGroupTakesExcluirFromTheCustomerForm) {
  auto f = abrir();
  // The user, with access to the program.
  clicar(*f, {"Usuários"});
  roteiro.passos.push_back(preencher({"CAIXA1", "Abc123", "OPERADOR"}));
  person.answer(core::ButtonYes);
  f->acao("actNovo")->trigger();
  // The group.
  clicar(*f, {"Grupos"});
  roteiro.passos.push_back([](QDialog& d) {
    auto& g = static_cast<av::TfrmGrupos&>(d);
    g.edtnmgrupos->setText("CAIXAS");
    g.btnok->click();
    return d.result();
  });
  f->acao("actNovo")->trigger();
  ASSERT_EQ(count("select count(*) from grupos where nmgrupos='CAIXAS'"), 1) << textos().back();
  // The permission.
  clicar(*f, {"Aplicação"});
  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Permissão"});
  roteiro.passos.push_back([](QDialog& d) {
    auto& p = static_cast<av::TfrmPermissao&>(d);
    p.EDTCOMDESC->setText("EXCLUIR CLIENTE");
    p.edtcomform->setText("FRMCLIENTE");
    p.edtcomnome->setText("ACTEXCLUIR");
    p.btnOk->click();
    return d.result();
  });
  f->acao("actNovo")->trigger();
  ASSERT_EQ(f->lista()->rowCount(), 1) << textos().back();
  // The role: shown but not enabled.
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Papel"});
  roteiro.passos.push_back([](QDialog& d) {
    auto& p = static_cast<av::TfrmPapel&>(d);
    p.edtnmpapel->setText("OPERACAO");
    p.btnok->click();
    return d.result();
  });
  f->acao("actNovo")->trigger();
  f->selecionar({"OPERACAO"});
  roteiro.passos.push_back([](QDialog& d) {
    auto& p = static_cast<av::TfrmPapel&>(d);
    p.ckbvisivel->click();
    p.btnok->click();
    return d.result();
  });
  f->acao("actPropriedades")->trigger();
  // The links: the role to the group, the user to the group.
  clicar(*f, {"Grupos"});
  f->selecionar({"CAIXAS"});
  f->soltar(f->no({"Aplicação", "ORVANE.EXE", "Papel", "OPERACAO"}));
  clicar(*f, {"Usuários"});
  f->selecionar({"CAIXA1"});
  f->soltar(f->no({"Grupos", "CAIXAS"}));
  EXPECT_EQ(count("select count(*) from grpusu gu join grppapel gp on gp.cdgrupos=gu.cdgrupos "
                  "join comatrib c on c.cdpapel=gp.cdpapel join comreg r on r.comcod=c.comcod "
                  "join usuario u on u.cdusuario=gu.cdusuario "
                  "where u.usulogin='CAIXA1' and r.comnome='ACTEXCLUIR' and c.comenabled='N' and c.comvisible='S'"),
            1)
      << textos().back();
  f.reset();

  // The user logs in and opens the customer form.
  sessao.reset();
  sessao = std::make_unique<app::TSessao>(conn, web, "orvane_security_test", person);
  sessao->Tabela.Ler("", false);
  sessao->LerParametro();
  app::LoginController login(*sessao, person);
  login.abrir();
  ASSERT_EQ(login.ok("CAIXA1", "Abc123", 0), app::LoginController::Resultado::Fechar) << textos().back();
  // What the start-up's login attempt does after the form closes with Ok.
  app::TModelUsuario::SetUser(sessao->usuario.cdusuario, sessao->usuario);
  masterdata::view::TfrmCliente cliente;
  cliente.show();
  ASSERT_NE(cliente.acao("actexcluir"), nullptr);
  EXPECT_FALSE(cliente.acao("actexcluir")->isEnabled());
  // What the role says of the form: "Excluir" may be shown, not enabled.
  EXPECT_TRUE(cliente.direitos().mayShow("actexcluir"));
  EXPECT_FALSE(cliente.direitos().mayEnable("actexcluir"));
  EXPECT_TRUE(cliente.acao("actnovo")->isEnabled());
}

}  // namespace

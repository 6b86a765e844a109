// The login's rules on a real database: lockout, expiry, password change.
#include "app/classe/login.h"

#include "session/classe/assinatura.h"
#include "session/orm/usuario.h"

#include "session/classe/senha.h"
#include "core/errors.h"
#include "core/text.h"
#include "platform/os/system.h"
#include "platform/db/errors.h"
#include "tests/app/startup/fixture.h"

using namespace orvane;
using app::LoginController;
using R = LoginController::Resultado;

namespace {

class LoginFixture : public startuptest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(5, 'JOSE', :s, 'A', 'José', current_date)",
         {{"s", app::TSenha::encriptarsenha("certa")}});
    exec("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
  }
  void TearDown() override {
    // Accounts the logins made on the database server, while its file is there.
    if (testkit::useServer()) {
      platform::db::Connection admin;
      admin.open(testkit::settingsFor(file));
      for (const char* u : {"JOSE", "ADMINISTRADOR"}) {
        try {
          admin.execute(std::string("drop user ") + u);
        } catch (const platform::db::DbError&) {
        }
      }
    }
    SessionFixture::TearDown();
  }
  void bloqueio(int n) {
    exec("update parametro set bobloqueiousuariosenhaerrada = 'S', qterrosenhaerrada = :n", {{"n", n}});
  }
  // A new start of the program: a new session and a new form.
  void reiniciar() {
    sessao.reset();
    sessao = std::make_unique<app::TSessao>(conn, web, startuptest::kChave, person);
    sessao->Tabela.Ler("", false);
  }
  std::unique_ptr<LoginController> abrir() {
    sessao->LerParametro();
    auto c = std::make_unique<LoginController>(*sessao, person);
    c->abrir();
    return c;
  }
  std::vector<std::string> textos() {
    std::vector<std::string> t;
    for (const auto& m : person.messages()) t.push_back(m.text);
    return t;
  }
  std::string status() { return persistence::TGetSQL::getStr("select usustatus from usuario where cdusuario = 5"); }
};

TEST_F(LoginFixture, ThreeWrongPasswordsBlockTheUserAlsoAcrossRestarts) {
  bloqueio(3);
  auto c = abrir();
  EXPECT_EQ(c->ok("JOSE", "errada", 0), R::Ficar);
  EXPECT_EQ(c->campoErro(), LoginController::Campo::Senha);
  EXPECT_EQ(c->ok("JOSE", "errada", 0), R::Ficar);
  EXPECT_EQ(textos(), (std::vector<std::string>{"Senha incorreta.", "Senha incorreta.", app::kAvisoBloqueio}));
  EXPECT_EQ(status(), "A");

  reiniciar();
  person.clear();
  c = abrir();
  EXPECT_EQ(c->ok("JOSE", "errada", 0), R::Ficar);
  EXPECT_EQ(textos(), (std::vector<std::string>{"Senha incorreta.", "Usuario JOSE bloqueado."}));
  EXPECT_EQ(status(), "D");

  person.clear();
  EXPECT_EQ(c->ok("JOSE", "certa", 0), R::Ficar);
  EXPECT_EQ(textos(), std::vector<std::string>{"Usuário JOSE não está ativado."});
}

// The warning comes at the second wrong password whatever the parameter says;
// the block comes at the parameter's count. Typing another login in between
// does not start the first user's count again: it is kept per user.
TEST_F(LoginFixture, TheWarningComesAtTheSecondWrongPasswordAndTheBlockAtTheParametersCount) {
  bloqueio(5);
  auto c = abrir();
  std::vector<std::string> esperado;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(c->ok("JOSE", "errada", 0), R::Ficar);
    esperado.push_back("Senha incorreta.");
    if (i == 2) esperado.push_back(app::kAvisoBloqueio);
    if (i == 3) {
      EXPECT_EQ(c->ok("ADMINISTRADOR", "errada", 0), R::Ficar);
      esperado.push_back("Senha incorreta.");
    }
    EXPECT_EQ(status(), i < 5 ? "A" : "D") << i;
  }
  esperado.push_back("Usuario JOSE bloqueado.");
  EXPECT_EQ(textos(), esperado);
}

TEST_F(LoginFixture, AGoodPasswordStartsTheCountAgainAndTheAdministratorIsNeverBlocked) {
  bloqueio(3);
  auto c = abrir();
  c->ok("JOSE", "errada", 0);
  c->ok("JOSE", "errada", 0);
  EXPECT_EQ(c->ok("JOSE", "certa", 0), R::Fechar);
  EXPECT_EQ(c->cdempresa(), 1);
  EXPECT_EQ(count("select qtsenhaerrada from usuario where cdusuario = 5"), 0);
  c = abrir();
  c->ok("JOSE", "errada", 0);
  c->ok("JOSE", "errada", 0);
  EXPECT_EQ(status(), "A");

  for (int i = 0; i < 5; ++i) EXPECT_EQ(c->ok("ADMINISTRADOR", "errada", 0), R::Ficar);
  EXPECT_EQ(persistence::TGetSQL::getStr("select usustatus from usuario where cdusuario = 1"), "A");
  EXPECT_EQ(c->ok("ADMINISTRADOR", "teste-admin", 0), R::Fechar);

  // Without the option nothing is counted.
  exec("update parametro set bobloqueiousuariosenhaerrada = 'N'");
  c = abrir();
  for (int i = 0; i < 4; ++i) c->ok("JOSE", "errada", 0);
  EXPECT_EQ(status(), "A");
}

// The signature of an approval asks for a user's password too: reopening its
// dialog for three more attempts must not give endless guesses at another
// user's password, so its wrong passwords count toward the login's lock.
TEST_F(LoginFixture, WrongPasswordsAtASignatureCountTowardTheSameLock) {
  bloqueio(3);
  sessao->LerParametro();
  auto assinar = [&](const char* senha) {
    app::SignatureController dialogo(person);  // one dialog a try: its own three attempts never run out
    return dialogo.ok("JOSE", senha);
  };
  using S = app::SignatureController::Resultado;
  EXPECT_EQ(assinar("errada"), S::Ficar);
  EXPECT_EQ(assinar("certa"), S::Assinado);  // a good password starts the count again
  EXPECT_EQ(count("select qtsenhaerrada from usuario where cdusuario = 5"), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(assinar("errada"), S::Ficar);
  EXPECT_EQ(textos(), (std::vector<std::string>{"Senha incorreta.\rMude sua senha e tente novamente.",
                                                "Senha incorreta.\rMude sua senha e tente novamente.",
                                                "Senha incorreta.\rMude sua senha e tente novamente.",
                                                app::kAvisoBloqueio,
                                                "Senha incorreta.\rMude sua senha e tente novamente.",
                                                "Usuario JOSE bloqueado."}));
  EXPECT_EQ(status(), "D");
  EXPECT_EQ(assinar("certa"), S::Ficar);
  person.clear();
  EXPECT_EQ(abrir()->ok("JOSE", "certa", 0), R::Ficar);
  EXPECT_EQ(textos(), std::vector<std::string>{"Usuário JOSE não está ativado."});

  // Counted only with the lock on, and never for the administrator.
  exec("update usuario set usustatus = 'A' where cdusuario = 5");
  exec("update parametro set bobloqueiousuariosenhaerrada = 'N'");
  sessao->LerParametro();
  for (int i = 0; i < 4; ++i) assinar("errada");
  EXPECT_EQ(status(), "A");
  bloqueio(3);
  sessao->LerParametro();
  for (int i = 0; i < 4; ++i) app::SignatureController(person).ok("ADMINISTRADOR", "errada");
  EXPECT_EQ(persistence::TGetSQL::getStr("select usustatus from usuario where cdusuario = 1"), "A");
}

TEST_F(LoginFixture, AnExpiredPasswordForcesAChangeAndAReusedOneIsRefused) {
  exec("update empresa set nudiasvalidadesenha = 30 where cdempresa = 1");
  exec("update usuario set dtsenha = current_date - 31 where cdusuario = 5");
  auto c = abrir();
  EXPECT_EQ(c->ok("JOSE", "certa", 0), R::TrocarSenha);
  EXPECT_TRUE(c->modoTroca());
  EXPECT_EQ(person.messages().back().text,
            "Número de dias (30) de validade da senha expirada.\rFavor alterar a sua senha.");
  EXPECT_EQ(c->cdempresa(), 0);

  EXPECT_FALSE(c->trocarSenha("JOSE", "certa", "certa", "certa"));
  EXPECT_EQ(person.messages().back().text, "A nova senha já foi usada. Altere por favor.");
  EXPECT_TRUE(c->modoTroca());
  EXPECT_TRUE(c->trocarSenha("JOSE", "certa", "nova-senha", "nova-senha"));
  EXPECT_EQ(person.messages().back().text, "Senha alterada com sucesso.");
  EXPECT_FALSE(c->modoTroca());
  EXPECT_EQ(c->ok("JOSE", "nova-senha", 0), R::Fechar);
  EXPECT_EQ(c->cdempresa(), 1);
  // Back to the first password is refused too.
  EXPECT_THROW(app::TModelUsuario::AlterarSenha("JOSE", "nova-senha", "certa", "certa"), core::ValidationError);
}

TEST_F(LoginFixture, RefusalsNameTheLoginAndEveryActionIsLogged) {
  auto c = abrir();
  struct Case {
    const char* login;
    const char* senha;
    const char* message;
    LoginController::Campo campo;
  } cases[] = {
      {"", "x", "Nome do Usuário em branco.", LoginController::Campo::Usuario},
      {"JOSE", "", "Senha do usuário obrigatório.", LoginController::Campo::Senha},
      {"NINGUEM", "x", "Usuário NINGUEM não cadastrado.", LoginController::Campo::Usuario},
  };
  for (const Case& k : cases) {
    person.clear();
    EXPECT_EQ(c->ok(k.login, k.senha, 0), R::Ficar);
    ASSERT_EQ(person.messages().size(), 1u);
    EXPECT_EQ(person.messages()[0].text, k.message);
    EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
    EXPECT_EQ(c->campoErro(), k.campo);
  }
  exec("delete from aplusu where cdusuario = 5");
  person.clear();
  EXPECT_EQ(c->ok("JOSE", "certa", 0), R::Ficar);
  EXPECT_EQ(person.messages()[0].text,
            "Usuário JOSE não pode acessar esta aplicação.\rEntre em contato com o Administrador do Sistema.");
  person.clear();
  EXPECT_EQ(c->ok("ADMINISTRADOR", "teste-admin", 7), R::Ficar);  // no such company entry
  EXPECT_EQ(person.messages()[0].text, "Selecione a empresa.");

  c->configurar();
  EXPECT_EQ(c->cdempresa(), -1);
  EXPECT_EQ(count("select count(*) from zvaction"), 6);
  EXPECT_EQ(count("select count(*) from form where nmform = 'FRMLOGIN'"), 1);
  EXPECT_EQ(count("select count(*) from formaction"), 2);  // ACTOK, ACTCONFIGURAR
}

TEST_F(LoginFixture, TheFormProposesTheWorkstationsLastUserAndItsCompany) {
  auto c = abrir();
  EXPECT_EQ(c->caption.rfind("Login - ", 0), 0u);
  ASSERT_EQ(c->empresas.size(), 1u);
  EXPECT_EQ(c->empresas[0].texto, "1 - EMPRESA");
  EXPECT_NE(sessao->cdcomputador(), 0);
  // Nobody logged in here yet, and the system's user is no user of the
  // database: the administrator, selected to be typed over.
  EXPECT_EQ(c->usuarioInicial, "ADMINISTRADOR");
  EXPECT_FALSE(c->focoSenha);
  EXPECT_TRUE(c->selecionarUsuario);
  // The system's user once the database has a user of that login.
  const std::string sistema = core::upperLatin(platform::os::userName());
  ASSERT_FALSE(sistema.empty());
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
       "(6, :l, 'x', 'A', 'Sistema', current_date)",
       {{"l", sistema}});
  c = abrir();
  EXPECT_EQ(c->usuarioInicial, sistema);
  EXPECT_TRUE(c->selecionarUsuario);

  app::TModelComputador::setcomputador(sessao->cdcomputador(), 5);
  exec("update usuario set cdempresa = 1 where cdusuario = 5");
  c = abrir();
  EXPECT_EQ(c->usuarioInicial, "JOSE");
  EXPECT_TRUE(c->focoSenha);
  EXPECT_EQ(c->empresaInicial, 0);
}

TEST_F(LoginFixture, OnAServerTheLoginConnectsWithTheUsersOwnAccount) {
  auto c = abrir();
  ASSERT_EQ(c->ok("JOSE", "certa", 0), R::Fechar);
  if (!testkit::useServer()) {
    // The embedded engine has no accounts: the connection stays as it was.
    EXPECT_EQ(conn.settings().user, "SYSDBA");
    return;
  }
  EXPECT_EQ(conn.settings().user, "JOSE");
  EXPECT_EQ(persistence::TGetSQL::getStr("select current_user from rdb$database"), "JOSE");
  EXPECT_EQ(persistence::TGetSQL::getStr("select current_role from rdb$database"), "RDB$ADMIN");
  // A second login finds the account and connects again.
  c = abrir();
  ASSERT_EQ(c->ok("JOSE", "certa", 0), R::Fechar);
  EXPECT_EQ(persistence::TGetSQL::getStr("select current_user from rdb$database"), "JOSE");
}

}  // namespace

// Users, application grants, component rights and password changes.
#include "session/orm/usuario.h"

#include <openssl/evp.h>

#include "session/classe/senha.h"
#include "core/errors.h"
#include "tests/app/startup/fixture.h"

using namespace orvane;
using app::ConferenciaSenha;
using app::TModelUsuario;

namespace {

// Builds the rows that rights are resolved from. A user reaches a role (papel) directly through
// usupapel, or through a group by way of grpusu and grppapel; a role belongs to one application
// and carries component rights in comatrib. The helpers insert by plain SQL with keys chosen by
// the test, and application 1 is the default.
class UserFixture : public startuptest::SessionFixture {
 protected:
  // A user with a password, no grants.
  void usuario(int cd, const std::string& login, const std::string& senha, const std::string& status = "A") {
    // The login doubles as the user's name, and the password goes in as the hash made by TSenha,
    // so that the model's own checks accept the plain value.
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:c, :l, :s, :st, :l, current_date)",
         {{"c", cd}, {"l", login}, {"s", app::TSenha::encriptarsenha(senha)}, {"st", status}});
  }
  void grupo(int cd) { exec("insert into grupos (cdgrupos, nmgrupos) values (:c, 'G')", {{"c", cd}}); }
  void noGrupo(int u, int g) { exec("insert into grpusu (cdusuario, cdgrupos) values (:u, :g)", {{"u", u}, {"g", g}}); }
  void papel(int cd, int app = 1) {
    exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (:c, :a, 'P')", {{"c", cd}, {"a", app}});
  }
  // The code is the key here, so one form and name pair can be registered twice under different
  // codes, which the tree rows below depend on.
  void componente(int cod, const std::string& form, const std::string& nome, int app = 1) {
    exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (:c, :a, :f, :n, :n)",
         {{"c", cod}, {"a", app}, {"f", form}, {"n", nome}});
  }
  // Rights hang on a role, never directly on a user; 'S' grants and 'N' refuses, separately for
  // enabled and visible.
  void atributo(int cod, int pap, const char* enabled, const char* visible) {
    exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (:c, :p, :e, :v)",
         {{"c", cod}, {"p", pap}, {"e", std::string(enabled)}, {"v", std::string(visible)}});
  }
};

// One user per path: 10 by aplusu, 11 by a group in aplgr, 12 by a role of application 1, 13 by a
// role held through a group. User 14 has no path and must be refused.
TEST_F(UserFixture, ApplicationAccessComesFromAnyOfTheFourGrants) {
  usuario(10, "DIRETO", "x");
  exec("insert into aplusu (cdusuario, cdaplicacao) values (10, 1)");
  usuario(11, "GRUPO", "x");
  grupo(1);
  noGrupo(11, 1);
  exec("insert into aplgr (cdaplicacao, cdgrupos) values (1, 1)");
  usuario(12, "PAPEL", "x");
  papel(1);
  exec("insert into usupapel (cdpapel, cdusuario) values (1, 12)");
  usuario(13, "PAPELGRUPO", "x");
  grupo(2);
  noGrupo(13, 2);
  papel(2);
  exec("insert into grppapel (cdpapel, cdgrupos) values (2, 2)");
  usuario(14, "NADA", "x");

  // ADMINISTRADOR gets in although this test grants it nothing. The program name is given in lower
  // case here and in upper case below, so its case must not matter.
  for (const char* l : {"DIRETO", "GRUPO", "PAPEL", "PAPELGRUPO", "ADMINISTRADOR"})
    EXPECT_TRUE(TModelUsuario::AcessaAplicacao(l, "orvane.exe")) << l;
  EXPECT_FALSE(TModelUsuario::AcessaAplicacao("NADA", "ORVANE.EXE"));
  EXPECT_FALSE(TModelUsuario::AcessaAplicacao("NINGUEM", "ORVANE.EXE"));

  // An installation that still names the program by its old file name.
  exec("update aplicacao set aplexe = 'TURNSTILE.EXE' where cdaplicacao = 1");
  // This check also writes: once it has run, the application row carries the current program name
  // again.
  EXPECT_TRUE(TModelUsuario::AcessaAplicacao("DIRETO", "ORVANE.EXE"));
  EXPECT_EQ(persistence::TGetSQL::getStr("select aplexe from aplicacao where cdaplicacao = 1"), "ORVANE.EXE");
}

// Rights from several roles merge per component and per flag, with 'S' beating 'N'. Only roles
// held through groups count for components: user 20 gets roles 1 and 2 that way, and role 3
// directly.
TEST_F(UserFixture, AGrantWinsOverARefusalAndTreeRowsStayApart) {
  usuario(20, "JOAO", "x");
  grupo(1);
  grupo(2);
  noGrupo(20, 1);
  noGrupo(20, 2);
  papel(1);
  papel(2);
  papel(3);
  exec("insert into grppapel (cdpapel, cdgrupos) values (1, 1)");
  exec("insert into grppapel (cdpapel, cdgrupos) values (2, 2)");
  exec("insert into usupapel (cdpapel, cdusuario) values (3, 20)");  // direct role: no component rights
  componente(1, "FRMCLIENTE", "BTNEXCLUIR");
  componente(2, "FRMCLIENTE", "BTNSALVAR");
  componente(3, "FRMRELATORIO", "TRV");
  componente(4, "FRMRELATORIO", "TRV");
  componente(5, "FRMPEDIDO", "BTNAPROVAR");
  // Button 1 gets N/N from role 1 and S/N from role 2. The flags merge separately, giving enabled
  // but not visible.
  atributo(1, 1, "N", "N");
  atributo(1, 2, "S", "N");  // enabled by the second role, whatever the order
  atributo(2, 1, "N", "S");
  atributo(2, 2, "N", "S");
  // Codes 3 and 4 share form and name, yet they must remain two entries instead of merging into
  // one.
  atributo(3, 1, "S", "S");
  atributo(4, 2, "N", "S");
  atributo(5, 3, "N", "N");

  app::TUsuario u;
  ASSERT_TRUE(u.Select(std::int64_t{20}));
  TModelUsuario::CarregarPermissoes(u);
  EXPECT_TRUE(u.TemPermissaoEnabled("frmCliente", "btnExcluir"));
  EXPECT_FALSE(u.TemPermissaoVisible("frmCliente", "btnExcluir"));
  EXPECT_FALSE(u.TemPermissaoEnabled("frmCliente", "btnSalvar"));
  EXPECT_TRUE(u.TemPermissaoVisible("frmCliente", "btnSalvar"));
  EXPECT_TRUE(u.TemPermissaoEnabled("frmPedido", "btnAprovar"));  // the direct role gives nothing here
  // A component with no entry in the lists counts as allowed, so rights only ever restrict what is
  // registered for the user's roles.
  EXPECT_TRUE(u.TemPermissaoEnabled("frmOutro", "qualquer"));
  int trv = 0;
  for (const auto& c : u.Componente) trv += c == "TRV";
  EXPECT_EQ(trv, 2);
  // One merged entry each for BTNEXCLUIR and BTNSALVAR plus two for TRV make 4; BTNAPROVAR, known
  // only to the direct role, adds none.
  EXPECT_EQ(u.Formulario.size(), 4u);

  u.ZerarVariaveisConexao();
  EXPECT_EQ(u.cdusuario, 0);
  EXPECT_TRUE(u.Formulario.empty());
}

// A successful change adds one history row and a refused one adds none. The new password is
// compared with the current one as well as with the history, since "primeira" is refused while the
// history is still empty.
TEST_F(UserFixture, PasswordChangesKeepAHistoryThatBarsEveryEarlierPassword) {
  usuario(30, "MARIA", "primeira");
  sessao->cdcomputadorValue = 4;
  auto stored = [&] { return persistence::TGetSQL::getStr("select ususenha from usuario where cdusuario = 30"); };
  auto history = [&] { return count("select count(*) from husuariosenha where cdusuario = 30"); };

  // Each row trips a single rule. "Segunda" against "segunda" shows that the confirmation is
  // case-sensitive, and the blank pair matches itself, so the blank rule is the one that answers.
  struct Refusal {
    const char* senha;
    const char* nova;
    const char* confirma;
    const char* message;
  } refusals[] = {
      {"errada", "segunda", "segunda", "Senha do Usuário não confere.\rTroque a senha e tente novamente."},
      {"primeira", "segunda", "Segunda", "A nova senha e a senha confirmada não coincidem. Digite-as novamente."},
      {"primeira", "", "", "A nova senha não pode ficar em branco."},
      {"primeira", "primeira", "primeira", "A nova senha já foi usada. Altere por favor."},
  };
  // The stored hash is kept for comparison, because a refusal must leave both the user row and the
  // history untouched.
  const std::string before = stored();
  for (const Refusal& r : refusals) {
    try {
      TModelUsuario::AlterarSenha("MARIA", r.senha, r.nova, r.confirma);
      ADD_FAILURE() << r.nova;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
  EXPECT_THROW(TModelUsuario::AlterarSenha("NINGUEM", "a", "b", "b"), core::ValidationError);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(history(), 0);

  TModelUsuario::AlterarSenha("MARIA", "primeira", "Segunda Senha", "Segunda Senha");
  EXPECT_TRUE(TModelUsuario::SenhaCorreta("MARIA", "Segunda Senha"));
  EXPECT_FALSE(TModelUsuario::SenhaCorreta("MARIA", "SEGUNDA SENHA"));  // never upper-cased
  EXPECT_EQ(history(), 1);
  // The history row also records the computer of the session in use, set to 4 at the top of the
  // test.
  EXPECT_EQ(count("select cdcomputador from husuariosenha where cdusuario = 30"), 4);
  // After this change "primeira" is two passwords back. Refusing it below requires the history to
  // hold the replaced passwords, not just the latest one.
  TModelUsuario::AlterarSenha("MARIA", "Segunda Senha", "terceira", "terceira");
  // The first password, however old, stays barred.
  EXPECT_THROW(TModelUsuario::AlterarSenha("MARIA", "terceira", "primeira", "primeira"), core::ValidationError);
  EXPECT_THROW(TModelUsuario::AlterarSenha("MARIA", "terceira", "Segunda Senha", "Segunda Senha"),
               core::ValidationError);
  EXPECT_EQ(history(), 2);
  EXPECT_TRUE(app::TSenha::ehHash(stored()));
}

TEST_F(UserFixture, AnOlderEncipheredPasswordIsNeverTakenForAPlainOne) {
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus) values (40, 'ANTIGO', 'kF3s9QwzXy0=', 'A')");
  // Typing the stored text itself must not log anyone in. The old form has its own result,
  // distinct from a plain mismatch, so that callers can react to it differently.
  EXPECT_EQ(TModelUsuario::ConferirSenha("kF3s9QwzXy0=", "kF3s9QwzXy0="), ConferenciaSenha::FormaAntiga);
  EXPECT_FALSE(TModelUsuario::SenhaCorreta("ANTIGO", "kF3s9QwzXy0="));
  // Such a user cannot change the password alone: whatever is typed, the change is refused with a
  // message that mentions the Administrador.
  try {
    TModelUsuario::AlterarSenha("ANTIGO", "qualquer", "nova", "nova");
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("Administrador"), std::string::npos);
  }
  EXPECT_EQ(TModelUsuario::ConferirSenha("x", ""), ConferenciaSenha::NaoConfere);
}

// setSenhaEmail turns the plain password into the protected text kept in emailsenha, and
// SenhaEmail turns it back. Code that reads the field directly gets the protected form.
TEST_F(UserFixture, TheMailPasswordIsKeptProtectedAndOlderPlainValuesStillRead) {
  usuario(45, "MARIA", "x");
  app::TUsuario u;
  ASSERT_TRUE(u.Select(std::int64_t{45}));
  u.setSenhaEmail("segredo do correio");
  u.Update();
  const std::string gravada = persistence::TGetSQL::getStr("select emailsenha from usuario where cdusuario = 45");
  EXPECT_EQ(gravada.find("segredo"), std::string::npos) << gravada;
  app::TUsuario lida;
  ASSERT_TRUE(lida.Select(std::int64_t{45}));
  EXPECT_EQ(lida.SenhaEmail(), "segredo do correio");

  // Values stored before protection existed come back unchanged, so the reader must tell the two
  // forms apart.
  exec("update usuario set emailsenha = 'antiga-em-claro' where cdusuario = 45");
  ASSERT_TRUE(lida.Select(std::int64_t{45}));
  EXPECT_EQ(lida.SenhaEmail(), "antiga-em-claro");
  // An empty password stays an empty field instead of becoming a protected form of nothing.
  lida.setSenhaEmail("");
  EXPECT_EQ(lida.emailsenha, "");
}

TEST_F(UserFixture, TheUserListAndTheGrantOfTheProgram) {
  usuario(61, "ZECA", "x");
  usuario(62, "BIA", "x");
  exec("update usuario set nmusuario = 'Zeca', email = 'zeca@exemplo.com.br' where cdusuario = 61");
  exec("update usuario set nmusuario = 'Bia' where cdusuario = 62");
  app::TUsuarioList todos;
  todos.LerSql("select * from usuario order by cdusuario desc", {});
  // The names come out in alphabetical order, each ended by CRLF, although the query read the
  // users by descending code.
  EXPECT_EQ(todos.listaPeloNome(), "Administrador\r\nBia\r\nZeca\r\n");
  EXPECT_EQ(todos.codigodoNome("Zeca"), 61);
  EXPECT_EQ(todos.codigodoNome("zeca"), -1);
  EXPECT_EQ(todos.email(61), "zeca@exemplo.com.br");
  // The index is the position in reading order: 62 is at 0 and 61 at 1. An unknown code gives -1.
  EXPECT_EQ(todos.indice(61), 1);  // read newest first
  EXPECT_EQ(todos.indice(99), -1);

  EXPECT_FALSE(TModelUsuario::AcessaAplicacao("BIA", app::kAplicacaoOrvane));
  // The grant is what turns the refusal above into access; BIA has no group or role that could do
  // it.
  TModelUsuario::AdicionarUsuarioAoOrvane(62);
  EXPECT_TRUE(TModelUsuario::AcessaAplicacao("BIA", app::kAplicacaoOrvane));
}

// The stored passwords' derivation is the standard PBKDF2 with HMAC-SHA256:
// the same bytes as the TLS library's own, for passwords shorter and longer
// than a hash block, salts of any size, one round and many, and more bytes
// than one digest; and a value stored by that library's derivation verifies.
TEST(StoredPasswords, DeriveAsTheStandardPbkdf2) {
  // SHA-256 works on 64-byte blocks, so a 64-byte password is used as it is, while those of 65 and
  // 200 bytes are hashed first by HMAC. The output comes in 32-byte digests: 20 cuts the first one
  // short, 33 takes one byte of a second, and 64 uses two in full.
  struct Caso {
    std::string senha;
    std::string sal;
    int rodadas;
    std::size_t tamanho;
  } casos[] = {{"", "sal", 1, 32},
               {"segredo", "", 2, 32},
               {"açúcar-ção", "0123456789abcdef", 1000, 32},
               {std::string(64, 'x'), "sal", 3, 20},
               {std::string(65, 'y'), "sal", 3, 33},
               {std::string(200, 'z'), std::string(100, 's'), 5, 64}};
  for (const Caso& c : casos) {
    // Lengths are passed explicitly and count bytes, not letters, which matters for the accented
    // password.
    const auto* sal = reinterpret_cast<const unsigned char*>(c.sal.data());
    std::vector<unsigned char> esperado(c.tamanho);
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.senha.data(), static_cast<int>(c.senha.size()), sal, static_cast<int>(c.sal.size()),
                                c.rodadas, EVP_sha256(), static_cast<int>(c.tamanho), esperado.data()),
              1);
    EXPECT_EQ(app::TSenha::pbkdf2Sha256(c.senha, sal, c.sal.size(), c.rodadas, c.tamanho), esperado)
        << c.senha.size() << "/" << c.sal.size() << "/" << c.rodadas << "/" << c.tamanho;
  }
  // "$pbkdf2-sha256$1000$<salt>$<hash>" with salt "0123456789abcdef" and the
  // library's hash of "antiga".
  const std::string salB64 = "MDEyMzQ1Njc4OWFiY2RlZg==";
  unsigned char hash[32];
  ASSERT_EQ(PKCS5_PBKDF2_HMAC("antiga", 6, reinterpret_cast<const unsigned char*>("0123456789abcdef"), 16, 1000,
                              EVP_sha256(), 32, hash),
            1);
  // The 32 bytes encode to 44 characters plus the terminating zero that EVP_EncodeBlock writes;
  // that zero is what lets the buffer be read as a C string below.
  unsigned char texto[64] = {};
  EVP_EncodeBlock(texto, hash, 32);
  const std::string guardada = "$pbkdf2-sha256$1000$" + salB64 + "$" + reinterpret_cast<const char*>(texto);
  EXPECT_TRUE(app::TSenha::confere("antiga", guardada));
  EXPECT_FALSE(app::TSenha::confere("antigo", guardada));
}

TEST(PasswordValidity, CountsWholeDaysFromTheDateItWasSet) {
  const core::Date set = core::Date::fromCivil(2026, 1, 10);
  // With a limit of 30 days, a password set on 10 January is still valid on 9 February and expires
  // on the 10th. A limit of zero or less means no expiry, even after 1000 days.
  struct Case {
    int dias;
    int depois;
    bool expirada;
  } cases[] = {{30, 30, false}, {30, 31, true}, {0, 1000, false}, {-1, 1000, false}, {1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TModelUsuario::SenhaExpirada(set, c.dias, core::Date(set.dateTime().addDays(c.depois))), c.expirada)
        << c.dias << "/" << c.depois;
  // A user with no recorded password date counts as expired when a limit applies.
  EXPECT_TRUE(TModelUsuario::SenhaExpirada(core::Date(), 30, set));
}

TEST_F(UserFixture, UserLookupsOfTheLogin) {
  // Status "D" makes the user inactive but not unknown: Ativado refuses it while the other lookups
  // still find it.
  usuario(50, "PEDRO", "x", "D");
  exec("insert into computador (cdcomputador, cdusuario, nmcomputador) values (9, 50, 'ESTACAO')");
  exec("update usuario set cdempresa = 1 where cdusuario = 50");
  EXPECT_FALSE(TModelUsuario::Ativado("PEDRO"));
  EXPECT_TRUE(TModelUsuario::Ativado("ADMINISTRADOR"));
  EXPECT_TRUE(TModelUsuario::ExisteUsuario("PEDRO"));
  EXPECT_FALSE(TModelUsuario::ExisteUsuario("pedro"));
  EXPECT_EQ(TModelUsuario::CodigoUsuario("PEDRO"), 50);
  // This variant returns the code as text, with an empty string for an unknown login.
  EXPECT_EQ(TModelUsuario::CodigoUsuarioLogin("PEDRO"), "50");
  EXPECT_EQ(TModelUsuario::CodigoUsuarioLogin("NINGUEM"), "");
  EXPECT_EQ(TModelUsuario::getcdempresa("PEDRO"), "1");
  EXPECT_EQ(TModelUsuario::getlogincomputador(9), "PEDRO");
  EXPECT_EQ(TModelUsuario::getlogincomputador(99), "");
  EXPECT_EQ(app::TModelComputador::Codigo_Computador("ESTACAO"), 9);
  // A station name not seen before still yields a code, and the second call must return the same
  // one instead of registering the station again.
  std::int32_t novo = app::TModelComputador::Codigo_Computador("OUTRA");
  EXPECT_EQ(app::TModelComputador::Codigo_Computador("OUTRA"), novo);
  app::TModelComputador::setcomputador(novo, 50);
  EXPECT_EQ(TModelUsuario::getlogincomputador(novo), "PEDRO");
}

}  // namespace

namespace {

// SetUser loads more than the user row: it also attaches the employee linked to the user in the
// session's company and fills the SMTP login from the user's mail address and password.
TEST_F(UserFixture, AfterLoginTheUserCarriesItsEmployeeAndMailLogin) {
  sessao->empresa.cdempresa = 1;
  usuario(46, "JOANA", "x");
  app::TUsuario u;
  ASSERT_TRUE(u.Select(std::int64_t{46}));
  u.email = "joana@orvane.test";
  u.setSenhaEmail("senha do correio");
  u.Update();
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, nucpf, cdusuario, cdsetor) values "
       "(1, 31, 'JOANA D''ARC', '123.456.789-09', 46, 4)");
  // The same user is linked to an employee of company 2 as well; with the session in company 1,
  // SetUser must pick 31 and not 99.
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (2, 99, 'OUTRA', 46)");

  app::TUsuario logado;
  TModelUsuario::SetUser(46, logado);
  EXPECT_EQ(logado.funcionario.cdfuncionario, 31) << "the employee of the session's company";
  EXPECT_EQ(logado.funcionario.nmfuncionario, "JOANA D'ARC");
  EXPECT_EQ(logado.funcionario.cdsetor, 4);
  EXPECT_EQ(logado.email_.SmtpUser, "joana@orvane.test");
  EXPECT_EQ(logado.email_.SmtpPass, "senha do correio");
  EXPECT_NO_THROW(logado.VerificarSeTemFuncionarioAssociadoParaAprovacao());

  // These two lookups take the employee's full name, not the login, so "JOANA" finds nothing.
  EXPECT_EQ(TModelUsuario::UsuarioConectado("JOANA D'ARC"), "31");
  EXPECT_EQ(TModelUsuario::Nucpffuncionariologado("JOANA D'ARC"), "123.456.789-09");
  EXPECT_EQ(TModelUsuario::UsuarioConectado("JOANA"), "");
  EXPECT_EQ(TModelUsuario::Nucpffuncionariologado("OUTRA"), "") << "another company's employee";

  usuario(47, "SEMFUNC", "x");
  app::TUsuario sem;
  TModelUsuario::SetUser(47, sem);
  // Having no employee is no error at login and leaves code 0; only the check made for approvals
  // throws.
  EXPECT_EQ(sem.funcionario.cdfuncionario, 0);
  try {
    sem.VerificarSeTemFuncionarioAssociadoParaAprovacao();
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Usuario SEMFUNC não tem um funcionário associado para aprovação.");
  }
  logado.ZerarVariaveisConexao();
  EXPECT_EQ(logado.funcionario.cdfuncionario, 0);

  // A mail password this workstation cannot read (damaged, or protected with
  // another installation's key) leaves the mail password out and nothing else.
  const std::string protegida = persistence::TGetSQL::getStr("select emailsenha from usuario where cdusuario = 46");
  std::string danificada = protegida;
  // Swaps one character in the middle for another that is sure to differ, 'A' becoming 'B' and
  // anything else 'A', so the length stays the same and only the content is damaged.
  danificada[danificada.size() / 2] = danificada[danificada.size() / 2] == 'A' ? 'B' : 'A';
  exec("update usuario set emailsenha = :s where cdusuario = 46", {{"s", danificada}});
  app::TUsuario outra;
  EXPECT_NO_THROW(TModelUsuario::SetUser(46, outra));
  EXPECT_EQ(outra.usulogin, "JOANA");
  EXPECT_EQ(outra.funcionario.cdfuncionario, 31);
  EXPECT_EQ(outra.email_.SmtpUser, "joana@orvane.test");
  EXPECT_EQ(outra.email_.SmtpPass, "");
  // logado was emptied by ZerarVariaveisConexao and not loaded since, so this shows that the reset
  // clears the mail password too.
  EXPECT_EQ(logado.email_.SmtpPass, "");
}

}  // namespace

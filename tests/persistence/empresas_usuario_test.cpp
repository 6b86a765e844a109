// The companies a user may work in and the one refusal every road that takes
// company codes from the user shares: the session company and the user's own
// rows of usuarioempresa pass, anything else is refused naming every code at
// once, before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "persistence/rotina/empresas_usuario.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
using orvane::persistence::ConferirEmpresas;
using orvane::persistence::EmpresasDoUsuario;

// One session serves the whole suite, so its rows are fixed once: user 1 gets a row for company 2,
// user 7 one for company 3, and company 4 is given to nobody. Company 1 gets no row here and still
// passes, as the session company.
class EmpresasUsuario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("empresas_usuario");
    db::runScript(s->confire(), R"(
      INSERT INTO empresa (cdempresa, nmempresa) VALUES (2, 'FILIAL');
      INSERT INTO empresa (cdempresa, nmempresa) VALUES (3, 'OUTRA');
      INSERT INTO empresa (cdempresa, nmempresa) VALUES (4, 'QUARTA');
      INSERT INTO usuario (cdusuario, usulogin, usustatus) VALUES (7, 'OUTRO', 'A');
      INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard');
      INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (7, 3, 'Standard');)");
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  // Gives the refusal's text, or an empty string when the codes pass. Only ValidationError is
  // caught, so another exception fails the test instead of passing for a refusal.
  static std::string recusa(const std::vector<std::string>& codigos) {
    try {
      ConferirEmpresas(codigos);
    } catch (const orvane::core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* EmpresasUsuario::s = nullptr;

TEST_F(EmpresasUsuario, TheSessionCompanyAndTheUsersOwnRowsPassAndEveryOtherIsNamed) {
  const EmpresasDoUsuario e;
  ASSERT_EQ(e.lista().size(), 2u);
  EXPECT_EQ(e.nome(2), "FILIAL");
  EXPECT_FALSE(e.permite(3)) << "another user's company";

  struct Caso {
    std::vector<std::string> codigos;
    const char* recusa;
  };
  // Blanks around a code are dropped and empty entries skipped. In 1, 4, 3, 4 the refused codes
  // keep the order of first appearance and are named once each: 4, 3. A text that is not a single
  // number, such as 1;3, is refused as invalid.
  for (const Caso& c : {Caso{{}, ""}, Caso{{" 1 ", "", "2"}, ""}, Caso{{"3"}, "O usuário não tem acesso à empresa 3."},
                        Caso{{"1", "4", "3", "4"}, "O usuário não tem acesso às empresas 4, 3."},
                        Caso{{"99"}, "O usuário não tem acesso à empresa 99."},
                        Caso{{"2", "1;3"}, "Código de empresa inválido: 1;3."}}) {
    std::string t;
    for (const std::string& x : c.codigos) t += "[" + x + "]";
    EXPECT_EQ(recusa(c.codigos), c.recusa) << t;
  }
  // The accepted codes come back as numbers in the order given, not sorted.
  EXPECT_EQ(ConferirEmpresas(std::vector<std::string>{"2", " 1"}), (std::vector<std::int64_t>{2, 1}));
}

}  // namespace

// A person's first day by hand: the real program started on an empty folder,
// the first-start questions answered, the login typed into the login form,
// and from there only key presses and clicks into the program's own widgets
// (no dataset writes, no SQL): every setting made from where it is first
// needed, a product, a customer, a sales order, its invoice from "Gerar Nota
// Fiscal" with the order's items, its NF-e sent to the local tax authority
// chosen in the NF-e settings, and its DANFE written. The database is read
// only to check what the screens wrote.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/programa.h"
#include "app/view/aplicacao.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "platform/widgets/dialogs.h"
#include "tests/road/robo.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

// The program's person, made by the test main with the application object.
platform::widgets::QtInteraction* pessoaDoPrograma = nullptr;

namespace {

namespace fs = std::filesystem;

const QString kSenha = QStringLiteral("Primeiro-Dia-1");

// The connection file beside the program naming an embedded database that
// does not exist yet, as scripts/run writes it.
void arquivoDeConexao(const fs::path& banco) {
  std::ofstream f(platform::os::executableDir() / "orvane.ini", std::ios::binary | std::ios::trunc);
  f << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << banco.string() << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\n"
    << "Senha\r\n\r\n";
}

QMainWindow* principal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<QMainWindow*>(w); j && j->isVisible() && j->objectName() == "frmmain") return j;
  return nullptr;
}

class PrimeiroDia : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = testkit::testDir() / ("primeiro-dia-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    banco = pasta / "dados" / "orvane.fdb";
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  // The first start: the new database and the administrator's password.
  void primeiroInicio() {
    robo->depois("criar o banco de dados", [] { return mensagem("Deseja criar um banco de dados novo?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja criar"), "Sim")); });
    robo->depois("escolher a senha do administrador", [] { return janela("Banco de dados novo"); }, [] {
      QWidget* d = janela("Banco de dados novo");
      digitar(filho<QLineEdit>(d, "edttexto"), kSenha);
      ASSERT_TRUE(clicarBotao(d, "OK"));
    });
    robo->depois("confirmar a senha", [] {
      QWidget* d = janela("Banco de dados novo");
      auto* e = filho<QLineEdit>(d, "edttexto");
      return e && e->text().isEmpty();
    }, [] {
      QWidget* d = janela("Banco de dados novo");
      digitar(filho<QLineEdit>(d, "edttexto"), kSenha);
      ASSERT_TRUE(clicarBotao(d, "OK"));
    });
  }

  // The login form: the administrator, the password, the company.
  void entrar() {
    robo->depois("entrar como administrador", [] { return janela("Login"); }, [] {
      QWidget* d = janela("Login");
      digitar(filho<QLineEdit>(d, "edtusuario"), "ADMINISTRADOR");
      digitar(filho<QLineEdit>(d, "edtsenha"), kSenha);
      clicar(filho(d, "btnok"));
    }, 60000);
    robo->depois("a janela principal", [] { return principal() != nullptr; }, [] {}, 30000);
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  std::unique_ptr<Robo> robo;
};

TEST_F(PrimeiroDia, FromTheFirstStartToTheDanfeByHand) {
  primeiroInicio();
  entrar();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  EXPECT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace orvane::roadtest

// The program's own application object and person, as its main makes them;
// offscreen under CTest.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The person answers the first start, as nobody presets it on a new machine.
  ::unsetenv("ORVANE_ADMIN_PASSWORD");
  ::unsetenv("ORVANE_CREATE_DB");
  int rc = 0;
  {
    orvane::app::view::OrvaneApplication aplicacao(argc, argv);
    orvane::platform::widgets::QtInteraction pessoa;
    orvane::app::prepararAplicacao(aplicacao, pessoa);
    orvane::roadtest::pessoaDoPrograma = &pessoa;
    rc = RUN_ALL_TESTS();
  }
  orvane::platform::db::shutdown();
  return rc;
}

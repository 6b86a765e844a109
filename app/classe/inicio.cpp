/*
 * Gets a local database ready before the program connects: it creates a missing embedded database
 * after asking for consent and an administrator password, and gives the embedded engine folders of
 * its own. Environment variables can replace both the question and the password prompts. Failures
 * are written to the log, and those that stop the creation are also told to the person and
 * returned as a result instead of an exception.
 */
#include "app/classe/inicio.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "persistence/rotina/erro_banco.h"
#include "platform/os/secret.h"
#include "platform/os/system.h"
#include "session/classe/erros.h"
#include "session/classe/novobanco.h"

namespace orvane::app {

namespace {
// An unset variable reads as empty, so callers need one test for both; building a std::string from
// the null pointer would be undefined.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

PreparoBanco prepararBancoLocal(const platform::db::ConnectionSettings& settings, core::Interaction& who) {
  if (!settings.embedded || std::filesystem::exists(settings.database)) return PreparoBanco::Existente;
  bool unattended = env("ORVANE_CREATE_DB") == "1";
  if (!unattended &&
      !who.confirm("O banco de dados " + settings.database + " não existe.\rDeseja criar um banco de dados novo?"))
    return PreparoBanco::Recusado;
  // A password from the environment skips the loop and so is not asked for twice. Otherwise the
  // loop ends only with two equal, non-empty entries, or with Recusado when either prompt returns
  // no value.
  std::string senha = env("ORVANE_ADMIN_PASSWORD");
  while (senha.empty()) {
    auto first = who.askText("Banco de dados novo", "Escolha a senha do usuário ADMINISTRADOR:", true);
    if (!first) return PreparoBanco::Recusado;
    if (first->empty()) {
      who.warn("A senha do administrador não pode ficar vazia.");
      continue;
    }
    auto again = who.askText("Banco de dados novo", "Confirme a senha do usuário ADMINISTRADOR:", true);
    if (!again) return PreparoBanco::Recusado;
    if (*again != *first) {
      who.warn("As senhas não coincidem. Digite-as novamente.");
      continue;
    }
    senha = *first;
  }
  // Creating the schema takes a while (every step is written through to the
  // disk): the person sees what is happening instead of an empty screen.
  std::unique_ptr<core::Progress> aviso = who.startProgress("Banco de dados novo", 1);
  aviso->setMax(0, 0);
  aviso->setText(0, "Criando o banco de dados " + settings.database + "...");
  aviso->setPosition(0, 0);
  try {
    std::filesystem::path folder = std::filesystem::path(settings.database).parent_path();
    // A bare file name has an empty parent path, which names no folder to create.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    criarBancoDados(settings, senha);
  } catch (const std::exception& e) {
    // The progress display is released before the error is shown, so the two are not on the screen
    // together.
    aviso.reset();
    who.error(AnotarFalhaAbertura(settings.database, e.what()));
    return PreparoBanco::Falhou;
  }
  // The installation's key comes with the installation's database: the
  // administrator copies it to the other workstations.
  try {
    // A failure here is only logged: the database already exists by now, so the result stays
    // Criado.
    platform::os::ensureInstallationKey();
  } catch (const std::exception& e) {
    AnotarLog(std::string("Chave da instalação não criada: ") + e.what());
  }
  return PreparoBanco::Criado;
}

void PrepararMotorEmbutido() {
  const bool temLock = !env("FIREBIRD_LOCK").empty(), temTmp = !env("FIREBIRD_TMP").empty();
  if (temLock && temTmp) return;
  try {
    const std::filesystem::path base = platform::os::userTempDir() / "firebird";
    // The base comes first because create_directory makes a single level. A folder that already
    // exists is no error, and its permissions are set again to the owner alone.
    for (const std::filesystem::path& p : {base, base / "lock", base / "tmp"}) {
      std::filesystem::create_directory(p);
      std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    }
    // Each variable is set only when it was empty, so a folder chosen for one of them survives
    // while the other gets the default. setenv copies the text, so the temporary path may go away.
    if (!temLock) ::setenv("FIREBIRD_LOCK", (base / "lock").c_str(), 1);
    if (!temTmp) ::setenv("FIREBIRD_TMP", (base / "tmp").c_str(), 1);
  } catch (const std::exception& e) {
    AnotarLog(std::string("Pastas do motor do banco de dados embutido: ") + e.what());
  }
}

// Shows nothing itself; the caller passes the returned text on, as prepararBancoLocal does with
// who.error.
std::string AnotarFalhaAbertura(const std::string& banco, const std::string& tecnico) {
  AnotarLog("Banco de dados " + banco + " não aberto:\r" + tecnico);
  return persistence::MensagemFalhaAbertura(banco, tecnico).texto + "\rO motivo técnico ficou anotado em " +
         (pastaLogErros() / kArquivoLog).string() + ".";
}

}  // namespace orvane::app

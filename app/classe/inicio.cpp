#include "app/classe/inicio.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "session/classe/novobanco.h"

namespace orvane::app {

namespace {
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
  std::filesystem::path folder = std::filesystem::path(settings.database).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  // Creating the schema takes a while (every step is written through to the
  // disk): the person sees what is happening instead of an empty screen.
  std::unique_ptr<core::Progress> aviso = who.startProgress("Banco de dados novo", 1);
  aviso->setMax(0, 0);
  aviso->setText(0, "Criando o banco de dados " + settings.database + "...");
  aviso->setPosition(0, 0);
  criarBancoDados(settings, senha);
  return PreparoBanco::Criado;
}

}  // namespace orvane::app

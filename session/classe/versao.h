#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/interaction.h"
#include "platform/db/connection.h"

namespace orvane::app {

// What the version check hands to the rest of the program: the update
// download, the remote support, and the restart after an update. The program
// installs them; tests replace them.
struct GanchosVersao {
  std::function<void()> abrirDownload;
  std::function<void()> suporteRemoto;
  // Starts the program again: its own absolute path and the arguments ("n").
  std::function<void(const std::filesystem::path& programa, const std::vector<std::string>& argumentos)> reiniciar;
};
GanchosVersao& ganchosVersao();

// Set when a step asked the program to end (the update ran or failed).
bool encerramentoSolicitado();
void solicitarEncerramento(bool sim = true);

// The application's title (the start-up and the update change it).
const std::string& tituloAplicacao();
void setTituloAplicacao(std::string titulo);

// The check of the company database's version against the executable's, and
// the update scripts of every release in between (folder "atualizacao" beside
// the executable, one file per release, run statement by statement).
class TVersao {
 public:
  // `pasta` empty: the "atualizacao" folder beside the executable.
  TVersao(platform::db::Connection& confire, core::Interaction& person, std::filesystem::path pasta = {});

  // The release list of this build, in release order ("24.1.0.0.sql" ... ).
  static const std::vector<std::string>& ListaVersoes();
  static std::string NomeVersao(const std::string& script);

  // True when executable and database agree and the start-up may go on.
  bool VerificarVersao();
  // True when the database's version is the executable's: VerificarVersao
  // will neither ask nor change anything. Reads only, asks nothing.
  bool VersaoConfere();
  bool AtualizarBanco(const std::vector<std::string>& arquivos, const std::vector<std::string>& versoes,
                      const std::string& versaobanco, const std::filesystem::path& pasta);
  // Stores the shipped report definitions the database lacks (every start on a
  // database of this executable's version).
  void AcrescentarRelatoriosNovos();
  // Runs one script; false when the update must stop.
  bool ExecutarScript(const std::filesystem::path& arquivo, const std::string& nome);
  bool TabelasNoLimite();
  bool ServidorVersao3(int conectados);
  static void ListarArquivos(std::vector<std::string>& lista, const std::filesystem::path& pasta, bool recursivo);

  const std::string& versaobanco() const { return fversaobanco; }
  const std::string& versaoprojeto() const { return fversaoprojeto; }
  const std::filesystem::path& pasta() const { return pasta_; }

 private:
  platform::db::Connection& confire_;
  core::Interaction& person_;
  std::filesystem::path pasta_;
  std::string fversaobanco;
  std::string fversaoprojeto;
  core::Progress* progresso_ = nullptr;  // the update's window while it runs

  // Reads the database's version: the positions of the database's and the
  // executable's versions in the release list (-1 when not there).
  std::pair<int, int> posicoes();
};

}  // namespace orvane::app

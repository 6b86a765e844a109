#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::core {
class Interaction;
}

namespace orvane::app {

// General routines. The members marked "(app)" are defined in the app library:
// they use the session, the person or the operating system.
class TXRotinas {
 public:
  TXRotinas() = delete;

  // `valor` to two decimals. With `boarrendonda` false: the nearest cent of the exact
  // binary value, an exact tie to the even cent (2.675 is stored below 2.675 and gives
  // 2.67). With it true: cut at the third decimal and raised by one cent
  // when that digit is above 5, or is 5 and `boamenor` is false; later digits never
  // count. Negative values round as their magnitude does.
  static double roundzv(double valor, bool boarrendonda, bool boamenor);

  // The caption of a tree node without its count: "Aberto (12)" gives "Aberto" (the
  // text before the first "(" less the character just before it); empty when there
  // is no "(" or it stands first or second.
  static std::string nome_status_treeview(std::string_view texto);

  // Appends caminho + "/" + name for every entry of the folder (files and folders,
  // hidden ones too, "." and ".." left out), in the order the file system gives them.
  // A folder that cannot be read adds nothing.
  static void ListarArquivo(const std::string& caminho, std::vector<std::string>& arquivo);

  // The display form of an access key: a text of 43 characters or fewer unchanged;
  // otherwise upper-cased, without its first three characters when it holds "NFE",
  // and characters 1-4, 5-8, ..., 41-44 joined with ".".
  static std::string getchave(std::string_view nuchave);

  // The separators of the program's format settings (Brazilian, fixed).
  static std::string GetDateSeparator();
  static std::string SetDecimalSeparator();

  // (app) The folder the person chooses, or an empty text when cancelled.
  static std::string SelecionarDiretorio(const std::string& path);
  // (app) The same; a start folder (`path`, or the spreadsheet export folder when
  // empty) that does not exist is reported ("Diretório ... não encontrado.") and the
  // choice starts again at the desktop.
  static std::string SelecionarDiretorioAntigo(const std::string& path);
  // (app) The executable's folder + "temp/" (not created here).
  static std::string GetDiretorioTemporario();
  // (app) Waits at least `dwMilliseconds` by the monotonic clock, letting pending
  // window work run (the message pump installed by the screen layer) at least once
  // and sleeping 1 ms between checks.
  static void Delay(std::int64_t dwMilliseconds);
  static void setMessagePump(std::function<void()> pump);
};

// ---- plain routines (app)

// When another instance runs, asks "Já existe uma instância desta aplicação em
// execução." + CR + "Deseja abrir outra instância?"; false when the person answers
// No (the caller then ends the run), true in every other case.
bool VerificarInstanciaUnica(core::Interaction& person, std::string_view titulo);
// Takes the single-instance guard named after the application title and keeps it for
// the rest of the run; true when another process (or an earlier call) holds it.
bool InstanciaEmExecucao(std::string_view titulo);
// The computer's name, or "Não foi possível obter o nome deste computador...".
std::string NomeComputador();
// The user of the session, or "GUEST" when the system gives none.
std::string NomeUsuarioWindows();
// The session company's `dspathexportarexcel` when set, else the desktop folder.
std::string PastaExportacaoExcel();
// The user's desktop folder; "Diretório não Encontrado" (information) and an empty
// text when there is none.
std::string PastaAreaDeTrabalho();

}  // namespace orvane::app

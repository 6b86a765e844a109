#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/datetime.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::app {

// The call stack at one moment: return addresses only; names, files and lines
// are read from the executable's debug information when the stack is written.
class CallStack {
 public:
  // The stack of the caller (the capture's own frames left out).
  static std::shared_ptr<const CallStack> capture();
  virtual ~CallStack() = default;
  // One line per frame: "  [i] unit.function (linha n)" for a frame of the
  // program, "  [i] (endereço externo: 0x...)" for a frame outside it and
  // "  [i] (erro ao resolver)" when a frame cannot be read. The unit is the
  // source file's name without its extension.
  virtual std::vector<std::string> lines() const = 0;
};

// The project's exception base: it keeps the stack where it was thrown, so
// the error log names the throwing function. Exceptions of other kinds are
// logged without stack lines.
class TracedError : public std::runtime_error {
 public:
  explicit TracedError(const std::string& message);
  const std::shared_ptr<const CallStack>& stack() const { return stack_; }

 private:
  std::shared_ptr<const CallStack> stack_;
};

// The folder of "erros.log" and "erros_fallback.log": the executable's, or the
// user's data folder (created) when the executable's cannot be written (an
// installed program), unless replaced (tests).
std::filesystem::path pastaLogErros();
void setPastaLogErros(std::filesystem::path pasta);

inline constexpr const char* kArquivoLog = "erros.log";
inline constexpr const char* kArquivoFallback = "erros_fallback.log";

// The error handler: every exception that no action handles reaches it.
class TErrorHandler {
 public:
  // RegistrarErro, then the error box with the message.
  static void HandlerGlobalDeExcecoes(std::exception_ptr e, core::Interaction& person);
  // Writes the `logerro` row (user, workstation, server date and time,
  // version, message, stack lines); when that fails, a line "ERRO NO HANDLER: "
  // + the failure's message goes to "erros_fallback.log". Never throws.
  static void RegistrarErro(std::exception_ptr e);
  static void RegistrarErro(const std::string& mensagem, const CallStack* stack);
  // The message of an exception as the person reads it: an error of the
  // database told in the person's words (persistence::MensagemErroBanco).
  static std::string Mensagem(std::exception_ptr e);
  // Its text as raised, which the log keeps.
  static std::string TextoTecnico(std::exception_ptr e);
};

// Installs the handler once, after the login: notes in "erros.log" when the
// executable carries no debug information (the stack lines then have no
// source lines), and purges "erros.log" of the blocks older than 30 days.
void InstalarTratadorErros();
// Whether the file carries the debug information the stack lines are read from.
bool TemInformacaoDepuracao(const std::filesystem::path& executavel);
bool tratadorInstalado();

// Keeps in `arquivo` only the blocks whose header ("====..." then
// "DATA/HORA : dd/mm/yyyy hh:mm:ss", the date and time in characters 13 to 31)
// is at or after `agora` - `dias`; a header whose date cannot be read keeps its
// block; lines before the first header go. Nothing happens when the file is missing.
void LimparLog(const std::filesystem::path& arquivo, int dias, core::DateTime agora);
// The local clock as a civil date and time.
core::DateTime agoraLocal();

// A start-up note in "erros.log": a block with its header and the text.
void AnotarLog(const std::string& texto);

// Runs one action of the person: a silent abort ends it quietly, a refusal
// (ValidationError) shows its text as an error, a lost connection of the
// company database asks what to do (Tdtmmain::confireRecover; after Yes the
// connection is new and the person is told to do the action again, since the
// interrupted one was rolled back), anything else reaches the error handler.
// Nothing escapes.
void ExecutarAcao(core::Interaction& person, const std::function<void()>& acao);

inline constexpr std::string_view kAvisoConexaoRestabelecida =
    "Conexão com o banco de dados restabelecida.\rA operação interrompida não foi gravada: faça-a de novo.";

}  // namespace orvane::app

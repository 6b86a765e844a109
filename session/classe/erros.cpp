#include "session/classe/erros.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>
#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

#include "session/classe/zvversao.h"
#include "session/orm/registros.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace {

// The program's own code: the executable and its libraries (liborvane_*.so);
// Qt, the C library and the other system libraries are external.
bool doPrograma(void* addr) {
  // The first object dl_iterate_phdr reports is the executable; dladdr gives
  // the address of its first loaded segment as its base.
  static const void* executavel = [] {
    const void* base = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
          ElfW(Addr) menor = ~ElfW(Addr){0};
          for (int i = 0; i < info->dlpi_phnum; ++i)
            if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < menor)
              menor = info->dlpi_phdr[i].p_vaddr;
          *static_cast<const void**>(out) = reinterpret_cast<const void*>(info->dlpi_addr + (menor & ~ElfW(Addr){0xfff}));
          return 1;
        },
        &base);
    return base;
  }();
  Dl_info info{};
  if (dladdr(addr, &info) == 0) return false;
  if (info.dli_fbase == executavel) return true;
  if (info.dli_fname == nullptr) return false;
  return std::filesystem::path(info.dli_fname).filename().string().rfind("liborvane_", 0) == 0;
}

std::string hex(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

// Frames of the capture itself, left out of the lines.
bool daCaptura(const backward::ResolvedTrace& t) {
  for (const std::string* f : {&t.object_function, &t.source.function})
    if (f->find("backward::") != std::string::npos || f->find("CallStack::capture") != std::string::npos ||
        f->find("TracedError::TracedError") != std::string::npos || f->find("BacktraceStack") != std::string::npos ||
        f->find("guardarPilha") != std::string::npos || *f == "__cxa_throw" || *f == "capture" ||
        *f == "TracedError" || *f == "load_here" || *f == "BacktraceStack")
      return true;
  return false;
}

std::string unidade(const std::string& arquivo) {
  if (arquivo.empty()) return "?";
  return std::filesystem::path(arquivo).stem().string();
}

class BacktraceStack final : public CallStack {
 public:
  BacktraceStack() { trace_.load_here(64); }

  std::vector<std::string> lines() const override {
    std::vector<std::string> out;
    // The resolver reads the debug information; one at a time.
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    backward::TraceResolver resolver;
    resolver.load_stacktrace(trace_);
    bool inicio = true;
    int index = 0;
    for (std::size_t i = 0; i < trace_.size(); ++i) {
      std::string line;
      try {
        backward::ResolvedTrace t = resolver.resolve(trace_[i]);
        // The function's own name as the debug information gives it; a
        // compiler builtin inlined at the frame stands for its caller.
        std::string fn = t.source.function;
        if (fn.empty() || core::startsWith(fn, "__builtin")) fn = t.object_function;
        if (inicio && daCaptura(t)) continue;
        inicio = false;
        char head[32];
        std::snprintf(head, sizeof head, "  [%d] ", index);
        if (!doPrograma(trace_[i].addr) || fn.empty()) {
          line = std::string(head) + "(endereço externo: " + hex(trace_[i].addr) + ")";
        } else {
          line = std::string(head) + unidade(t.source.filename) + "." + fn + " (linha " +
                 core::formatInt(t.source.line) + ")";
        }
      } catch (...) {
        inicio = false;
        line = "  [" + core::formatInt(index) + "] (erro ao resolver)";
      }
      out.push_back(std::move(line));
      ++index;
    }
    return out;
  }

 private:
  backward::StackTrace trace_;
};

// The stacks of the last exceptions thrown, by the address of the thrown
// object: the throw itself records them (below), so an error that reaches the
// handler names the function that threw it, whatever its type.
struct Lancamento {
  const void* objeto = nullptr;
  std::shared_ptr<const CallStack> pilha;
};
struct Lancamentos {
  std::mutex mutex;
  std::array<Lancamento, 16> itens;
  std::size_t proximo = 0;
};
// Never destroyed: a throw while the program ends still finds it.
Lancamentos& lancamentos() {
  static Lancamentos* l = new Lancamentos;
  return *l;
}
thread_local bool capturando = false;

// Refusals and silent aborts never reach the log: their throws cost nothing extra.
bool semPilha(const std::type_info* tipo) {
  return tipo == nullptr || *tipo == typeid(core::Abort) || *tipo == typeid(core::ValidationError);
}

[[gnu::noinline]] void guardarPilha(void* objeto, const std::type_info* tipo) {
  if (capturando || semPilha(tipo)) return;
  capturando = true;
  try {
    std::shared_ptr<const CallStack> pilha = CallStack::capture();
    Lancamentos& l = lancamentos();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.itens[l.proximo] = Lancamento{objeto, std::move(pilha)};
    l.proximo = (l.proximo + 1) % l.itens.size();
  } catch (...) {
  }
  capturando = false;
}

std::shared_ptr<const CallStack> pilhaDoLancamento(const void* objeto) {
  Lancamentos& l = lancamentos();
  std::lock_guard<std::mutex> lock(l.mutex);
  // The newest first: an address may be used again by a later exception.
  for (std::size_t k = 0; k < l.itens.size(); ++k) {
    const Lancamento& e = l.itens[(l.proximo + l.itens.size() - 1 - k) % l.itens.size()];
    if (e.pilha && e.objeto == objeto) return e.pilha;
  }
  return nullptr;
}

std::filesystem::path& pastaSubstituta() {
  static std::filesystem::path p;
  return p;
}

bool instalado = false;

void acrescentar(const std::filesystem::path& arquivo, const std::string& texto) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::app);
  out << texto;
}

std::string doisDigitos(int v) {
  std::string s = core::formatInt(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string dataHora(core::DateTime t) {
  core::CivilDateTime c = t.civil();
  return doisDigitos(c.day) + "/" + doisDigitos(c.month) + "/" + core::formatInt(c.year) + " " + doisDigitos(c.hour) +
         ":" + doisDigitos(c.minute) + ":" + doisDigitos(c.second);
}

}  // namespace

std::shared_ptr<const CallStack> CallStack::capture() { return std::make_shared<BacktraceStack>(); }

TracedError::TracedError(const std::string& message) : std::runtime_error(message), stack_(CallStack::capture()) {}

std::filesystem::path pastaLogErros() {
  if (!pastaSubstituta().empty()) return pastaSubstituta();
  std::filesystem::path programa = platform::os::executableDir();
  if (platform::os::isWritableFolder(programa)) return programa;
  // Installed, the program's folder cannot be written: the user's data folder.
  std::filesystem::path dados = platform::os::dataDir();
  std::error_code ec;
  std::filesystem::create_directories(dados, ec);
  return dados;
}
void setPastaLogErros(std::filesystem::path pasta) { pastaSubstituta() = std::move(pasta); }

std::string TErrorHandler::Mensagem(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return persistence::MensagemErro(x);
  } catch (const core::Abort&) {
    return {};
  } catch (...) {
  }
  return "Erro desconhecido.";
}

std::string TErrorHandler::TextoTecnico(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    // A refusal written for the person keeps the error it was raised over
    // nested: its text goes to the log as well.
    std::string texto = x.what();
    if (const auto* n = dynamic_cast<const std::nested_exception*>(&x); n && n->nested_ptr())
      texto += "\n" + TextoTecnico(n->nested_ptr());
    return texto;
  } catch (...) {
  }
  return Mensagem(e);
}

void TErrorHandler::RegistrarErro(std::exception_ptr e) {
  std::shared_ptr<const CallStack> stack;
  try {
    if (e) std::rethrow_exception(e);
  } catch (const TracedError& t) {
    stack = t.stack();
  } catch (const std::exception& x) {
    // The thrown object itself (the most derived one) is what the throw recorded.
    stack = pilhaDoLancamento(dynamic_cast<const void*>(&x));
  } catch (...) {
  }
  RegistrarErro(TextoTecnico(e), stack.get());
}

void TErrorHandler::RegistrarErro(const std::string& mensagem, const CallStack* stack) {
  try {
    TLogErro l;
    l.inicializar(mensagem, TControllerZVVersao::NuVersao());
    if (stack)
      for (const std::string& line : stack->lines()) l.AddLinha(line);
    // The stack text keeps its leading blanks (the record mapping trims texts).
    const platform::db::Params todos = l.AllParams();
    platform::db::Params p;
    for (const auto& [n, v] : todos.items())
      p.add(n, n == "dsstacktrace" && !l.dsstacktrace.empty() ? core::Value(l.dsstacktrace) : v);
    platform::db::Transaction tr(persistence::session().confire());
    tr.execute(l.SQLInsert(), p);
    tr.commit();
    return;
  } catch (const std::exception& x) {
    try {
      acrescentar(pastaLogErros() / kArquivoFallback, std::string("ERRO NO HANDLER: ") + x.what() + "\r\n");
    } catch (...) {
    }
  } catch (...) {
    try {
      acrescentar(pastaLogErros() / kArquivoFallback, "ERRO NO HANDLER: erro desconhecido\r\n");
    } catch (...) {
    }
  }
}

void TErrorHandler::HandlerGlobalDeExcecoes(std::exception_ptr e, core::Interaction& person) {
  RegistrarErro(e);
  try {
    person.error(Mensagem(e));
  } catch (...) {
  }
}

core::DateTime agoraLocal() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return core::DateTime::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool TemInformacaoDepuracao(const std::filesystem::path& executavel) {
  // The section headers only: whether the line tables are there, without
  // reading (and inflating) the debug information itself, which a program
  // carrying its libraries holds by the hundred megabytes.
  const int fd = ::open(executavel.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool tem = false;
  elf_version(EV_CURRENT);
  if (Elf* elf = elf_begin(fd, ELF_C_READ, nullptr)) {
    std::size_t nomes = 0;
    if (elf_kind(elf) == ELF_K_ELF && elf_getshdrstrndx(elf, &nomes) == 0) {
      for (Elf_Scn* secao = elf_nextscn(elf, nullptr); secao && !tem; secao = elf_nextscn(elf, secao)) {
        GElf_Shdr cabecalho;
        if (!gelf_getshdr(secao, &cabecalho) || cabecalho.sh_type == SHT_NOBITS) continue;
        const char* nome = elf_strptr(elf, nomes, cabecalho.sh_name);
        tem = nome && (std::strcmp(nome, ".debug_info") == 0 || std::strcmp(nome, ".zdebug_info") == 0);
      }
    }
    elf_end(elf);
  }
  ::close(fd);
  return tem;
}

void InstalarTratadorErros() {
  if (instalado) return;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !TemInformacaoDepuracao(exe))
    AnotarLog("AVISO: informações de depuração não encontradas em: " + exe.string());
  try {
    LimparLog(pastaLogErros() / kArquivoLog, 30, agoraLocal());
  } catch (const std::exception&) {
    // A log that cannot be purged is left as it is.
  }
  instalado = true;
}

bool tratadorInstalado() { return instalado; }

void LimparLog(const std::filesystem::path& arquivo, int dias, core::DateTime agora) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return;
  // Read line by line and write what stays to a new file beside the log, which then
  // takes the log's name: a log of any size is never held whole, and a write that fails
  // leaves the old log as it was.
  const std::filesystem::path novo = arquivo.string() + ".limpeza-" + std::to_string(::getpid());
  std::ofstream w(novo, std::ios::binary | std::ios::trunc);
  if (!w) throw std::runtime_error("não foi possível criar " + novo.string());
  const core::DateTime limite = agora.addDays(-dias);
  auto proxima = [&in](std::string& l) {
    if (!std::getline(in, l)) return false;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return true;
  };
  bool manter = false;
  std::string linha, seguinte;
  bool temLinha = proxima(linha);
  while (temLinha && w) {
    const bool temSeguinte = proxima(seguinte);
    if (core::startsWith(linha, "====") && temSeguinte && core::startsWith(seguinte, "DATA/HORA")) {
      core::DateTime quando;
      const std::string campo = seguinte.size() > 12 ? seguinte.substr(12, 19) : std::string();
      manter = !core::parseDateTimeText(campo, quando) || quando >= limite;
    }
    if (manter) w << linha << "\r\n";
    linha.swap(seguinte);
    temLinha = temSeguinte;
  }
  const bool lido = !in.bad();
  in.close();
  w.close();
  std::error_code ec;
  if (!lido || !w) {
    std::filesystem::remove(novo, ec);
    throw std::runtime_error("não foi possível limpar " + arquivo.string());
  }
  std::filesystem::rename(novo, arquivo, ec);
  if (ec) {
    std::filesystem::remove(novo, ec);
    throw std::runtime_error("não foi possível limpar " + arquivo.string());
  }
}

void AnotarLog(const std::string& texto) {
  try {
    std::string t = core::replaceAll(core::replaceAll(texto, "\r\n", "\n"), "\r", "\n");
    t = core::replaceAll(t, "\n", "\r\n");
    acrescentar(pastaLogErros() / kArquivoLog,
                "====================\r\nDATA/HORA : " + dataHora(agoraLocal()) + "\r\n" + t + "\r\n");
  } catch (...) {
  }
}

namespace {

void mostrarErro(core::Interaction& person, std::exception_ptr e) {
  if (tratadorInstalado()) {
    TErrorHandler::HandlerGlobalDeExcecoes(e, person);
  } else {
    try {
      person.error(TErrorHandler::Mensagem(e));
    } catch (...) {
    }
  }
}

// A lost connection of the company database: the error says so and the
// attachment no longer answers (a web database that dropped its session, or
// an error left over from an attachment already replaced, is shown as it is).
bool conexaoPerdida(const platform::db::DbError& e) {
  return e.kind() == platform::db::DbErrorKind::ConnectionLost && persistence::hasDtmmain() &&
         !persistence::dtmmain().confire.alive();
}

// The person decides: Yes reconnects (the interrupted action's transaction
// went with the old attachment, so it is told to do it again), No ends the
// action quietly, Cancel and a reconnection that fails show the error.
void recuperarConexao(core::Interaction& person, const platform::db::DbError& e) {
  try {
    persistence::dtmmain().confireRecover(e, person);
    person.inform(kAvisoConexaoRestabelecida);
  } catch (const core::Abort&) {
  } catch (const platform::db::DbError& falha) {
    // Cancel gives back the lost connection's error; a reconnection that
    // failed, the reason the database could not be opened, told as at the start.
    if (falha.code() == e.code() && std::string_view(falha.what()) == e.what()) {
      mostrarErro(person, std::current_exception());
      return;
    }
    const std::string banco = persistence::dtmmain().confire.settings().database;
    AnotarLog("Banco de dados " + banco + " não reaberto:\r" + falha.what());
    try {
      person.error(persistence::MensagemFalhaAbertura(banco, falha.what()).texto);
    } catch (...) {
    }
  } catch (...) {
    mostrarErro(person, std::current_exception());
  }
}

}  // namespace

void ExecutarAcao(core::Interaction& person, const std::function<void()>& acao) {
  try {
    acao();
  } catch (const core::Abort&) {
  } catch (const core::ValidationError& e) {
    try {
      person.error(e.what());
    } catch (...) {
    }
  } catch (const platform::db::DbError& e) {
    if (conexaoPerdida(e))
      recuperarConexao(person, e);
    else
      mostrarErro(person, std::current_exception());
  } catch (...) {
    mostrarErro(person, std::current_exception());
  }
}

}  // namespace orvane::app

// Every throw of the program passes here before the C++ run time's own
// __cxa_throw: the stack is taken where the exception is thrown, while the
// throwing function is still on it.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* objeto, std::type_info* tipo, void (*destrutor)(void*)) {
  using Real = void (*)(void*, std::type_info*, void (*)(void*));
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (real == nullptr) std::abort();
  orvane::app::guardarPilha(objeto, tipo);
  real(objeto, tipo, destrutor);
  __builtin_unreachable();
}
}  // namespace __cxxabiv1

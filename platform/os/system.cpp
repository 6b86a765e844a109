/*
 * Tells who the user is, which machine this is and where the standard folders lie, and hands URLs,
 * files and mail drafts to the desktop's helper programs. homeDir underlies the configuration,
 * data and desktop folders, with environment settings tried before the defaults; the override set
 * by setConfigDir goes ahead of them for configDir. Helpers get an argument vector, not a shell
 * line, after their input has been checked. startOpener returns once the child runs and leaves the
 * reaping to a thread, while composeMail waits for the exit status.
 */
#include "platform/os/system.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/os/posixfile.h"

extern char** environ;

namespace orvane::platform::os {
namespace fs = std::filesystem;

namespace {

// Guards configOverride, where an empty path means that no override is set.
std::mutex configMutex;
fs::path configOverride;

// The passwd entry of the effective user, through a caller-owned buffer.
bool ownPasswd(passwd& pw, std::vector<char>& buf) {
  // sysconf gives -1 when there is no fixed limit, hence the starting size of 16384. On success
  // the strings of `pw` point into `buf`, so the caller must keep the buffer alive and unresized
  // while using them.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  buf.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd* result = nullptr;
  for (;;) {
    int rc = ::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &result);
    // ERANGE means the buffer was too small: it doubles until it reaches 1 MiB, and then the
    // lookup counts as failed.
    if (rc == ERANGE && buf.size() < (1u << 20)) {
      buf.resize(buf.size() * 2);
      continue;
    }
    // A missing entry is not an error for getpwuid_r: it returns 0 with a null result.
    return rc == 0 && result != nullptr;
  }
}

fs::path xdgConfigHome() {
  fs::path p = detail::envPath("XDG_CONFIG_HOME");
  return p.empty() ? homeDir() / ".config" : p;
}

bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// XDG_DESKTOP_DIR of a user-dirs.dirs file: a shell assignment whose value is
// "$HOME/..." or an absolute path, in double quotes, with backslash escapes.
fs::path desktopFromUserDirs(const std::string& text, const fs::path& home) {
  fs::path found;
  for (const std::string& raw : core::split(text, '\n')) {
    std::string line = core::trimBlanks(raw);
    constexpr std::string_view kName = "XDG_DESKTOP_DIR=";
    if (!core::startsWith(line, kName)) continue;
    std::string_view v = std::string_view(line).substr(kName.size());
    if (v.size() < 2 || v.front() != '"') continue;
    std::string value;
    bool closed = false;
    for (std::size_t i = 1; i < v.size(); ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) {
        // The escaped character is taken literally, so \" adds a quote to the value and does not
        // close it.
        value += v[++i];
      } else if (v[i] == '"') {
        closed = true;
        break;
      } else {
        value += v[i];
      }
    }
    // An assignment without its closing quote is passed over and leaves an earlier one standing.
    if (!closed) continue;
    if (value == "$HOME") {
      found = home;
    } else if (core::startsWith(value, "$HOME/")) {
      // substr(6) drops "$HOME/" with its slash: "$HOME/Mesa" leaves "Mesa". With the slash kept,
      // the part would be absolute and the / operator would discard `home`.
      found = home / value.substr(6);
    } else if (!value.empty() && value.front() == '/') {
      found = value;
    }
    // A later assignment wins, as when the shell reads the file.
  }
  return found;
}

// Starts xdg-open with one argument, never through a shell. The child is reaped by
// a detached thread so that neither a zombie is left nor the caller waits for it.
bool startOpener(const std::string& argument) {
  posix_spawnattr_t attr;
  if (::posix_spawnattr_init(&attr) != 0) return false;
  // A child inherits the signal mask, and ignored signals stay ignored across exec. Without this
  // reset it would start with SIGTERM and SIGINT blocked, as TerminationSignals::block leaves them
  // here.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &all);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::string program = "xdg-open";
  // The pointers borrow from `program` and `argument`, which both outlive the call; the cast only
  // satisfies the argv type.
  std::vector<char*> argv{program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  // posix_spawnp returns its error number directly and does not report through errno. Success
  // means the opener was started, not that it could open the argument.
  if (rc != 0) return false;
  // `pid` is captured by value because the thread outlives this function.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

std::string userName() {
  passwd pw;
  std::vector<char> buf;
  // The account entry goes first; the environment variables serve only when it gives no name.
  if (ownPasswd(pw, buf) && pw.pw_name != nullptr && pw.pw_name[0] != '\0') return pw.pw_name;
  for (const char* var : {"USER", "LOGNAME"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && v[0] != '\0') return v;
  }
  return {};
}

std::string computerName() {
  // The zeroed buffer and the byte held back from gethostname keep the name terminated even if it
  // is cut short.
  char buf[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return std::string(kUnknownComputerName);
  return buf;
}

fs::path executableDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

bool isWritableFolder(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // access() alone would grant root a folder of mode 0555; requiring some write bit makes it count
  // as read-only for root too.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(dir.c_str(), W_OK) == 0;
}

fs::path homeDir() {
  fs::path home = detail::envPath("HOME");
  if (!home.empty()) return home;
  passwd pw;
  std::vector<char> buf;
  if (ownPasswd(pw, buf) && pw.pw_dir != nullptr && pw.pw_dir[0] == '/') return pw.pw_dir;
  // The last resort, so that callers building on the home folder do not get an empty path.
  return "/";
}

fs::path configDir() {
  {
    // Held while the override is copied for the caller, and released before the environment is
    // consulted.
    std::lock_guard lock(configMutex);
    if (!configOverride.empty()) return configOverride;
  }
  return xdgConfigHome() / "orvane";
}

void setConfigDir(fs::path dir) {
  std::lock_guard lock(configMutex);
  // Made absolute at once, so a later change of working directory does not move the folder. An
  // empty `dir` clears the override.
  configOverride = dir.empty() ? fs::path() : fs::absolute(dir);
}

fs::path dataDir() {
  fs::path p = detail::envPath("XDG_DATA_HOME");
  return (p.empty() ? homeDir() / ".local" / "share" : p) / "orvane";
}

fs::path desktopDir() {
  fs::path home = homeDir();
  try {
    if (auto text = detail::readFile(xdgConfigHome() / "user-dirs.dirs")) {
      fs::path p = desktopFromUserDirs(*text, home);
      // A configured folder that no longer exists falls through to ~/Desktop and then to the home
      // folder.
      if (isDirectory(p)) return p;
    }
  } catch (const std::system_error&) {
    // An unreadable file is the same as none.
  }
  if (isDirectory(home / "Desktop")) return home / "Desktop";
  return home;
}

fs::path tempDir() {
  fs::path p = detail::envPath("TMPDIR");
  if (isDirectory(p)) return p;
  return "/tmp";
}

fs::path userTempDir() {
  const fs::path dir = tempDir() / ("orvane-" + std::to_string(::getuid()));
  // Creates first and accepts EEXIST, which leaves no gap between a test and the creation. What
  // already bears the name is examined below.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) detail::throwErrno("Não foi possível criar a pasta", dir);
  struct stat st;
  // lstat and not stat: a symbolic link under this name is seen as a link, fails the directory
  // test and is refused instead of followed.
  if (::lstat(dir.c_str(), &st) != 0) detail::throwErrno("Não foi possível ler a pasta", dir);
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    // No system call has failed at this point, so errno is set by hand for the report.
    errno = EACCES;
    detail::throwErrno("A pasta temporária pertence a outro usuário", dir);
  }
  // 077 covers the bits of group and others: a folder of mode 0755 gives 055 here and is narrowed
  // to 0700.
  if ((st.st_mode & 077) != 0) ::chmod(dir.c_str(), 0700);
  return dir;
}

bool isOpenableUrl(std::string_view url) {
  for (char c : url) {
    // Without the cast, a signed char would make the bytes of UTF-8 text negative and so refuse
    // them as control characters.
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = core::lowerAscii(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && core::startsWith(rest, "//") && rest[2] != '/';
  if (scheme == "mailto") return !rest.empty();
  return false;
}

bool openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) return false;
  return startOpener(std::string(url));
}

bool openFile(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec || !fs::exists(full, ec)) return false;
  // An absolute path begins with '/', so the opener can never take it for an option.
  return startOpener(full.string());
}

namespace {

// A mailbox the mail client cannot take for an option or split: no blanks,
// no control characters, not starting with '-'.
bool plainMailbox(const std::string& a) {
  if (a.empty() || a[0] == '-' || a.find('@') == std::string::npos) return false;
  for (unsigned char c : a)
    if (c <= ' ' || c == 0x7f || c == ',' || c == ';' || c == '<' || c == '>' || c == '"') return false;
  return true;
}

}  // namespace

// Collects and checks all arguments before starting anything, so a bad mailbox or attachment
// launches no mail client. Options come first and the main recipients last, as bare arguments. The
// call blocks until xdg-email ends.
bool composeMail(const MailDraft& d, std::string& error) {
  std::vector<std::string> args{"xdg-email", "--utf8"};
  for (const auto& [lista, opcao] : {std::pair{&d.cc, "--cc"}, std::pair{&d.bcc, "--bcc"}})
    for (const auto& a : *lista) {
      if (!plainMailbox(a)) {
        error = "endereço de e-mail inválido: " + a;
        return false;
      }
      args.insert(args.end(), {opcao, a});
    }
  if (!d.subject.empty()) args.insert(args.end(), {"--subject", d.subject});
  if (!d.body.empty()) args.insert(args.end(), {"--body", d.body});
  for (const auto& f : d.attachments) {
    std::error_code ec;
    const fs::path full = fs::absolute(f, ec);
    // A folder is refused like a missing file, since only regular files can be attached.
    if (ec || !fs::is_regular_file(full, ec)) {
      error = "anexo não encontrado: " + f.string();
      return false;
    }
    args.insert(args.end(), {"--attach", full.string()});
  }
  for (const auto& a : d.to) {
    if (!plainMailbox(a)) {
      error = "endereço de e-mail inválido: " + a;
      return false;
    }
    args.push_back(a);
  }
  // The program blocks the termination signals in every thread: the child
  // starts with them unblocked and at their defaults.
  posix_spawnattr_t attr;
  if (::posix_spawnattr_init(&attr) != 0) {
    error = "o programa xdg-email não pôde ser iniciado";
    return false;
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &all);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Built only once `args` is complete: adding to it later could move its strings and leave these
  // pointers dangling.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = "o programa xdg-email não pôde ser iniciado";
    return false;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has no exit code and is reported as -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "o cliente de e-mail da área de trabalho não recebeu a mensagem (xdg-email terminou com o código " +
            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return false;
  }
  return true;
}

std::uint64_t tickCountMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // 5 s and 250900000 ns give 5250: the fraction of a millisecond is cut off. The monotonic clock
  // does not jump when the system time is set, so the values suit measuring intervals, not dates.
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

void sleepMs(std::int64_t ms) {
  // Zero and negative times return at once, so a caller may pass a remaining time that has already
  // run out.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace orvane::platform::os

/*
 * Runs a Python SMTP server as a child process and reads back the mail it stored. The constructor
 * creates a temporary folder, spawns the script with two pipes and waits for the port on the
 * child's standard output. The other pipe, the child's standard input, stays open for the object's
 * lifetime, and closing it asks the child to end. Messages travel through numbered files in the
 * folder, which is deleted at shutdown, so they must be read while the object lives.
 */
#include "tests/support/smtp_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

extern char** environ;

namespace orvane::testkit {

namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string lerArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// create_directory returns false when the name already exists, so a collision draws another
// number, up to 16 times.
std::filesystem::path novaPasta() {
  std::mt19937_64 gen{std::random_device{}()};
  for (int i = 0; i < 16; ++i) {
    auto p = std::filesystem::temp_directory_path() / ("orvane-smtp-" + std::to_string(gen() % 1000000000));
    if (std::filesystem::create_directory(p)) return p;
  }
  throw std::runtime_error("cannot create a folder for the SMTP server");
}

}  // namespace

SmtpServer::SmtpServer(SmtpServerOptions options) : options_(std::move(options)), out_(novaPasta()) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
  const char* mode = options_.mode == SmtpServerOptions::Mode::ImplicitTls ? "implicit"
                     : options_.mode == SmtpServerOptions::Mode::StartTls  ? "starttls"
                                                                           : "plain";
  std::vector<std::string> argv{"/usr/bin/python3", ORVANE_SMTP_SERVER_SCRIPT, "--mode", mode, "--user", options_.user,
                                "--password", options_.password, "--out", out_.string()};
  if (!options_.cert.empty()) argv.insert(argv.end(), {"--cert", options_.cert.string(), "--key", options_.key.string()});
  // These pointers refer into the strings of argv, which must not change or go away before the
  // spawn; the null pointer ends the list.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child must not keep the write end of its own input, or closing stdin_ in stop() would
  // never reach it as end of file.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(out[0]);
    throw std::runtime_error("cannot start the SMTP server (python3-aiosmtpd)");
  }
  pid_ = pid;
  stdin_ = in[1];
  // "READY <port>": at once as a rule, within two minutes on a loaded machine.
  std::string line;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limite) {
    // The 200 ms wait lets the loop recheck the deadline while the child is silent.
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // A throwing constructor runs no destructor, so the child and folder are released here first.
  if (line.rfind("READY ", 0) != 0) {
    stop();
    throw std::runtime_error("the SMTP server did not start: " + line);
  }
  // For "READY 2525\n" the text from position 6 is "2525\n", and stoi stops at the newline, giving
  // 2525.
  port_ = std::stoi(line.substr(6));
}

SmtpServer::~SmtpServer() { stop(); }

// Input is closed first, then the child gets about 5 seconds (50 waits of 100 ms) before SIGKILL.
// The folder goes last, once the child has been waited for. Resetting stdin_ and pid_ keeps a
// repeated call from touching a reused descriptor or process.
void SmtpServer::stop() {
  if (stdin_ >= 0) {
    ::close(stdin_);
    stdin_ = -1;
  }
  if (pid_ > 0) {
    int status = 0;
    // It ends when its standard input closes; a server that hangs is stopped.
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      ::usleep(100000);
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  // The error_code overload reports failure without throwing, as this also runs in the destructor.
  std::error_code ec;
  std::filesystem::remove_all(out_, ec);
}

std::vector<ReceivedMail> SmtpServer::received() const {
  std::vector<ReceivedMail> out;
  // Files are numbered from 1 and the first missing .json ends the list, so a gap would hide later
  // messages. Each call reads everything again.
  for (int i = 1;; ++i) {
    const auto base = out_ / std::to_string(i);
    if (!std::filesystem::exists(base.string() + ".json")) break;
    const auto j = nlohmann::json::parse(lerArquivo(base.string() + ".json"));
    ReceivedMail m;
    m.mailFrom = j.value("mail_from", "");
    m.rcptTo = j.value("rcpt_tos", std::vector<std::string>{});
    m.login = j.value("login", "");
    m.from = j.value("from", std::vector<std::string>{});
    m.to = j.value("to", std::vector<std::string>{});
    m.cc = j.value("cc", std::vector<std::string>{});
    m.replyTo = j.value("reply_to", std::vector<std::string>{});
    m.bccHeader = j.value("bcc_header", false);
    m.subject = j.value("subject", "");
    m.bodyType = j.value("body_type", "");
    m.body = j.value("body", "");
    // The JSON holds only the path of each attachment's content, and the bytes are loaded from
    // there.
    for (const auto& a : j["attachments"])
      m.attachments.push_back({a.value("filename", ""), a.value("content_type", ""), lerArquivo(a.value("file", ""))});
    m.raw = lerArquivo(base.string() + ".eml");
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace orvane::testkit

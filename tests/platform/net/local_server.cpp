/*
 * Runs a scripted HTTP/1.1 server on the loopback address and makes the certificates its TLS mode
 * can use. One thread accepts connections and starts a worker per connection; the worker reads a
 * request, records it, passes it to the handler and writes the reply, until one side ends. The
 * mutex guards the records, the open descriptors and the stop flag, and the destructor relies on
 * that to wake and join every thread. Certificates come from openssl commands started through
 * runProgram, which judges a child by its own exit status.
 */
#include "tests/platform/net/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/text.h"
#include "tests/support/testkit.h"

extern char** environ;

namespace orvane::nettest {

// The first match wins when a header is repeated; nullopt means absent, while a header sent
// without a value gives an empty string.
std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (core::equalsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

Reply respond(int status, std::string_view body, const Headers& headers) {
  std::string raw = "HTTP/1.1 " + core::formatInt(status) + " Status\r\n";
  for (const auto& [n, v] : headers) raw += n + ": " + v + "\r\n";
  // Content-Length follows the caller's headers, so respond(200, "ok") ends with "Content-Length:
  // 2", a blank line and "ok".
  raw += "Content-Length: " + core::formatInt(body.size()) + "\r\n\r\n";
  raw += body;
  return Reply{raw};
}

namespace {

// Takes the oldest queued error for the text, then empties this thread's queue so that leftovers
// are not blamed on a later call.
std::runtime_error sslError(const std::string& what) {
  char buf[256] = {};
  ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
  ERR_clear_error();
  return std::runtime_error(what + ": " + buf);
}

// One accepted connection, plain or TLS.
struct Conn {
  // Conn borrows both handles; serve() frees and closes them.
  int fd = -1;
  SSL* ssl = nullptr;
  // Bytes received but not yet consumed. They outlive a request, so the start of the next one,
  // read along with this one, is kept.
  std::string pending;

  int read(char* buf, int n) {
    if (ssl) return SSL_read(ssl, buf, n);
    ssize_t r = ::recv(fd, buf, static_cast<std::size_t>(n), 0);
    return static_cast<int>(r);
  }
  // A write may take only part of the data, so the loop drops what was sent and goes on with the
  // rest.
  bool writeAll(std::string_view data) {
    while (!data.empty()) {
      int n = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                  : static_cast<int>(::send(fd, data.data(), data.size(), MSG_NOSIGNAL));
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  bool fill() {
    char buf[16384];
    int n = read(buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  // One request with a Content-Length body (all the client under test sends).
  bool readRequest(ReceivedRequest& rq) {
    std::size_t end;
    // Searching the whole buffer after each read finds a blank line that was split between two
    // reads.
    while ((end = pending.find("\r\n\r\n")) == std::string::npos)
      if (!fill()) return false;
    std::string head = pending.substr(0, end);
    pending.erase(0, end + 4);
    auto lines = core::split(head, '\n');
    // Splitting on '\n' leaves a '\r' on each line but the last, whose line ending was cut off
    // with the blank line.
    for (auto& l : lines)
      if (!l.empty() && l.back() == '\r') l.pop_back();
    auto first = core::split(lines.at(0), ' ');
    if (first.size() < 3) return false;
    rq.method = first[0];
    rq.target = first[1];
    // Stays 0 without a Content-Length header or when its value does not parse, as from_chars then
    // leaves it untouched; the body is then empty.
    std::size_t length = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      auto colon = lines[i].find(':');
      if (colon == std::string::npos) continue;
      std::string name = lines[i].substr(0, colon);
      std::string value = core::trimBlanks(lines[i].substr(colon + 1));
      if (core::equalsIgnoreCase(name, "Content-Length")) std::from_chars(value.data(), value.data() + value.size(), length);
      rq.headers.emplace_back(name, value);
    }
    // Part of the body may have come with the head: with length 10 and 4 bytes pending, it reads
    // until at least 10 are there.
    while (pending.size() < length)
      if (!fill()) return false;
    rq.body = pending.substr(0, length);
    pending.erase(0, length);
    return true;
  }
};

}  // namespace

// A constructor that throws gets no destructor call, so each failure path releases what it has
// opened; the thread starts last, when nothing more can fail before it. SIGPIPE is ignored for the
// whole process because SSL_write, unlike the plain send, cannot pass MSG_NOSIGNAL.
LocalServer::LocalServer(Handler handler, std::optional<ServerTls> tls) : handler_(std::move(handler)) {
  ::signal(SIGPIPE, SIG_IGN);
  if (tls) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_) throw sslError("SSL_CTX_new");
    // Set before the certificate is loaded, since OpenSSL checks key strength at loading: level 2
    // would refuse a 1024-bit RSA key.
    SSL_CTX_set_security_level(ctx_, tls->securityLevel);
    if (SSL_CTX_use_certificate_chain_file(ctx_, tls->certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx_, tls->keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx_) != 1) {
      auto e = sslError("server certificate");
      SSL_CTX_free(ctx_);
      throw e;
    }
    if (tls->maxVersion) SSL_CTX_set_max_proto_version(ctx_, tls->maxVersion);
    if (!tls->clientCaFile.empty()) {
      SSL_CTX_load_verify_locations(ctx_, tls->clientCaFile.c_str(), nullptr);
      SSL_CTX_set_client_CA_list(ctx_, SSL_load_client_CA_file(tls->clientCaFile.c_str()));
      // With SSL_VERIFY_PEER alone a client may send no certificate, but one that it does send
      // must still verify.
      SSL_CTX_set_verify(ctx_, tls->clientCertOptional ? SSL_VERIFY_PEER : SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                         nullptr);
    }
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listenFd_ >= 0) ::close(listenFd_);
    if (ctx_) SSL_CTX_free(ctx_);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(addr.sin_port);
  // Listening already: a client that connects from now on is queued, so no wait is needed.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. The shutdowns wake threads blocked in accept or recv; the acceptor is joined
// first because it alone adds to workers_; the workers are joined without the lock, which they
// need to finish. A handler that never returns would block here.
LocalServer::~LocalServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    // Only shut down, not closed: the descriptor stays the worker's to close.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  acceptor_.join();
  for (auto& w : workers_) w.join();
  ::close(listenFd_);
  if (ctx_) SSL_CTX_free(ctx_);
}

std::string LocalServer::url(std::string_view path) const {
  return std::string(ctx_ ? "https" : "http") + "://127.0.0.1:" + core::formatInt(port_) + std::string(path);
}

std::vector<ReceivedRequest> LocalServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LocalServer::clientNames() const {
  std::lock_guard lock(mutex_);
  return clientNames_;
}

void LocalServer::acceptLoop() {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard lock(mutex_);
    if (fd < 0) {
      // An interrupted call or a client that left the queue early is passed over; any other error
      // ends the loop.
      if (stopping_ || (errno != EINTR && errno != ECONNABORTED)) return;
      continue;
    }
    // This connection was accepted too late for the destructor's pass over open_, so nothing would
    // wake a worker serving it.
    if (stopping_) {
      ::close(fd);
      return;
    }
    // Refused connections are not counted: after refuseConnections(2) on a new server, the third
    // client is served and connections() gives 1.
    if (refuse_ > 0) {
      --refuse_;
      ::close(fd);
      continue;
    }
    // Each reply goes out as written: with Nagle's algorithm a small reply after the
    // TLS session tickets waits for the client's delayed acknowledgement (40 ms).
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ++connections_;
    // Registered under the same lock that starts the worker, so the destructor sees both or
    // neither.
    open_.insert(fd);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LocalServer::serve(int fd) {
  Conn conn;
  conn.fd = fd;
  // Tells whether the connection may end with a TLS close-notify; a failed handshake, a failed
  // write or a requested drop clears it.
  bool clean = true;
  std::string certificate;
  if (ctx_) {
    conn.ssl = SSL_new(ctx_);
    SSL_set_fd(conn.ssl, fd);
    if (SSL_accept(conn.ssl) != 1) {
      ERR_clear_error();
      clean = false;
    } else if (X509* peer = SSL_get_peer_certificate(conn.ssl)) {
      char cn[256] = {};
      X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
      // Given a null pointer, i2d_X509 allocates the buffer itself, hence the OPENSSL_free; the
      // peer certificate is a counted reference and is released too.
      unsigned char* der = nullptr;
      const int n = i2d_X509(peer, &der);
      if (n > 0) certificate.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n));
      OPENSSL_free(der);
      X509_free(peer);
      std::lock_guard lock(mutex_);
      clientNames_.emplace_back(cn);
    }
  }
  while (clean) {
    ReceivedRequest rq;
    if (!conn.readRequest(rq)) break;
    rq.clientCertificate = certificate;
    {
      // Recorded before the handler runs, so a client holding its reply finds the request in
      // requests(). The lock ends with this block, which lets a handler call requests() without
      // deadlock.
      std::lock_guard lock(mutex_);
      requests_.push_back(rq);
    }
    Reply reply = handler_(rq);
    if (reply.hang) {
      // Discards the wish to answer and reads until the client closes or the destructor shuts the
      // socket down.
      while (conn.fill()) {
      }
      break;
    }
    // With drop the raw bytes are still written; only the orderly ending is left out.
    if (!conn.writeAll(reply.raw) || reply.drop) {
      clean = false;
      break;
    }
    if (reply.close) break;
  }
  if (conn.ssl) {
    if (clean) SSL_shutdown(conn.ssl);
    SSL_free(conn.ssl);
    ERR_clear_error();
  }
  // Erasing and closing under one lock keeps the destructor from shutting down a reused descriptor
  // number.
  std::lock_guard lock(mutex_);
  open_.erase(fd);
  ::close(fd);
}

int closedPort() { return testkit::closedLocalPort(); }

// Output goes to a file rather than a pipe, so a child that writes a lot cannot block while this
// process only waits for it. argv must hold at least the program name.
bool runProgram(const std::vector<std::string>& argv, std::string* output) {
  std::string outName = (std::filesystem::temp_directory_path() / "orvane-net-outXXXXXX").string();
  int out = ::mkstemp(outName.data());
  if (out < 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // An empty standard input gives a program that prompts an end of file instead of a hang.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, so rc alone tells whether
  // there is a child to wait for.
  int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  pid_t waited = -1;
  if (rc == 0) {
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
  }
  // ECHILD: something else in this process waited for any child and took this
  // one; its exit status is gone, so no verdict can be given on it.
  const bool reapedElsewhere = rc == 0 && waited < 0 && errno == ECHILD;
  // True only for a normal exit with status 0; "exit 3" or death by a signal gives false.
  bool ok = rc == 0 && waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  ::close(out);
  if (output) {
    // Opened anew by name to read from the start, as the offset of out was moved by the child's
    // writes.
    std::ifstream in(outName, std::ios::binary);
    output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (reapedElsewhere)
      *output = "process " + std::to_string(pid) + " (" + argv.front() +
                ") was reaped by another wait of this process, its exit status lost; its output: " + *output;
  }
  ::unlink(outName.c_str());
  return ok;
}

namespace {

std::filesystem::path newTempDir(const char* prefix) {
  std::mt19937_64 gen{std::random_device{}()};
  for (int i = 0; i < 16; ++i) {
    auto p = std::filesystem::temp_directory_path() / (prefix + core::formatInt(gen()));
    // create_directory gives false when the name exists, so another random name is tried, up to 16
    // in all.
    if (std::filesystem::create_directory(p)) return p;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

void openssl(std::vector<std::string> args) {
  args.insert(args.begin(), "openssl");
  std::string out;
  if (!runProgram(args, &out)) {
    std::string cmd;
    for (const auto& a : args) cmd += a + " ";
    throw std::runtime_error("failed: " + cmd + "\n" + out);
  }
}

// The -subj option replaces the CN here, and -extensions picks one of the three extension
// sections.
const char* kConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
[client_ext]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = clientAuth
)";

struct PkiHolder {
  Pki pki;
  // False when the folder came from testkit, in which case the destructor leaves it in place.
  bool propria = false;  // made in a folder of this process, removed with it
  PkiHolder() {
    Pki& p = pki;
    const testkit::ConjuntoDeCertificados conjunto = testkit::conjuntoDeCertificados("pki");
    propria = conjunto.pasta.empty();
    p.dir = propria ? newTempDir("orvane-net-pki-") : conjunto.pasta;
    auto f = [&](const char* name) { return p.dir / name; };
    p.caCert = f("ca.pem");
    p.caKey = f("ca.key");
    p.serverCert = f("server.pem");
    p.serverKey = f("server.key");
    p.weakCert = f("weak.pem");
    p.weakKey = f("weak.key");
    p.clientCert = f("client.pem");
    p.clientKey = f("client.key");
    p.clientKeyEncrypted = f("client-encrypted.key");
    p.clientP12 = f("client.p12");
    p.clientP12Legacy = f("client-legacy.p12");
    p.caFolder = f("cafolder");
    // The files exist already, so filling in the paths is enough.
    if (conjunto.feito) return;
    const std::string cnf = f("openssl.cnf").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(cnf) << kConfig;
    openssl({"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", p.caKey, "-out", p.caCert, "-days",
             "2", "-subj", "/CN=Orvane Test CA", "-config", cnf, "-extensions", "ca_ext"});
    // Makes a key and a request, then signs the request with the CA. The extensions are given at
    // signing, and each certificate gets its own serial.
    auto issue = [&](const std::string& stem, const std::string& bits, const std::string& cn, const std::string& ext,
                     int serial, const std::filesystem::path& cert, const std::filesystem::path& key) {
      const std::string csr = f((stem + ".csr").c_str()).string();
      openssl({"req", "-new", "-newkey", "rsa:" + bits, "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=" + cn,
               "-config", cnf});
      openssl({"x509", "-req", "-in", csr, "-CA", p.caCert, "-CAkey", p.caKey, "-set_serial", core::formatInt(serial),
               "-days", "2", "-out", cert, "-extfile", cnf, "-extensions", ext});
    };
    issue("server", "2048", "127.0.0.1", "server_ext", 2, p.serverCert, p.serverKey);
    issue("weak", "1024", "127.0.0.1", "server_ext", 3, p.weakCert, p.weakKey);
    issue("client", "2048", p.clientName, "client_ext", 4, p.clientCert, p.clientKey);
    openssl({"pkey", "-in", p.clientKey, "-aes256", "-passout", "pass:" + p.password, "-out", p.clientKeyEncrypted});
    openssl({"pkcs12", "-export", "-in", p.clientCert, "-inkey", p.clientKey, "-certfile", p.caCert, "-passout",
             "pass:" + p.password, "-out", p.clientP12});
    // The same key and certificate again, packed with the older algorithms that -legacy enables.
    openssl({"pkcs12", "-export", "-legacy", "-in", p.clientCert, "-inkey", p.clientKey, "-certfile", p.caCert,
             "-passout", "pass:" + p.password, "-out", p.clientP12Legacy});
    std::filesystem::create_directory(p.caFolder);
    std::filesystem::copy_file(p.caCert, p.caFolder / "ca.pem");
    // Adds the links named by subject hash through which OpenSSL looks up a CA in a folder.
    openssl({"rehash", p.caFolder});
  }
  ~PkiHolder() {
    if (!propria) return;
    std::error_code ec;
    std::filesystem::remove_all(pki.dir, ec);
  }
};

}  // namespace

const Pki& pki() {
  // Built on the first call, once even with several threads; if that throws, the next call tries
  // again.
  static PkiHolder holder;
  return holder.pki;
}

TempDir::TempDir() : path_(newTempDir("orvane-net-")) {}
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orvane::nettest

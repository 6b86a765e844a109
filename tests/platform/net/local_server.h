#pragma once
// Real peers for the HTTP layer's tests: a small HTTP/1.1 server on 127.0.0.1 (plain or
// TLS, optionally requiring a client certificate) and a throw-away certificate
// authority made with the openssl command line.
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct ssl_ctx_st;

namespace orvane::nettest {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
  std::string method;
  std::string target;
  Headers headers;
  std::string body;
  // The DER of the client certificate presented on the connection (empty when none).
  std::string clientCertificate;
  std::optional<std::string> header(std::string_view name) const;
};

struct Reply {
  std::string raw;     // bytes written as they are
  bool close = false;  // close the connection after writing
  bool drop = false;   // close without a TLS close-notify, as a broken link would
  bool hang = false;   // never answer; wait until the client gives up
};
using Handler = std::function<Reply(const ReceivedRequest&)>;

// A complete answer with Content-Length.
Reply respond(int status, std::string_view body, const Headers& headers = {});

struct ServerTls {
  std::filesystem::path certFile;
  std::filesystem::path keyFile;
  std::filesystem::path clientCaFile;  // set: a client certificate from this CA is required
  bool clientCertOptional = false;     // with clientCaFile: asked for, a connection without one goes on
  int maxVersion = 0;                  // e.g. TLS1_2_VERSION; 0 = highest
  int securityLevel = 0;               // the test server accepts anything we hand it
};

class LocalServer {
 public:
  explicit LocalServer(Handler handler, std::optional<ServerTls> tls = std::nullopt);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  // "http(s)://127.0.0.1:<port><path>"
  std::string url(std::string_view path = "/") const;
  int connections() const { return connections_; }
  // The next `n` connections are closed as soon as they are accepted, before any TLS
  // handshake or request is read: a link that fails before the request is written.
  void refuseConnections(int n) { refuse_ = n; }
  std::vector<ReceivedRequest> requests() const;
  // Common names of the client certificates presented on completed handshakes.
  std::vector<std::string> clientNames() const;

 private:
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  ssl_ctx_st* ctx_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<int> refuse_{0};
  mutable std::mutex mutex_;
  bool stopping_ = false;
  std::set<int> open_;
  std::vector<std::thread> workers_;
  std::vector<ReceivedRequest> requests_;
  std::vector<std::string> clientNames_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that nothing listens on (held bound by this process).
int closedPort();

// Runs a program (found through PATH) with its output kept; false when it fails.
bool runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

// A throw-away CA with a server certificate for 127.0.0.1 (SAN IP:127.0.0.1), one
// with a 1024-bit key, and a client certificate as PEM files and PKCS#12 files.
// Those of the ctest run when its fixture made them (testkit::conjuntoDeCertificados),
// else made once per process in a temporary folder removed at exit.
struct Pki {
  std::filesystem::path dir;
  std::filesystem::path caCert, caKey, caFolder;  // caFolder: hashed, for CAPATH
  std::filesystem::path serverCert, serverKey;
  std::filesystem::path weakCert, weakKey;
  std::filesystem::path clientCert, clientKey, clientKeyEncrypted;
  std::filesystem::path clientP12, clientP12Legacy;
  std::string password = "Senha-Do-Certificado-42";
  std::string clientName = "ORVANE TESTE LTDA:12345678000195";
};
const Pki& pki();

// A new empty folder under the temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> entries() const;  // names, sorted

 private:
  std::filesystem::path path_;
};

}  // namespace orvane::nettest

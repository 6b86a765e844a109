/*
 * Sends HTTP requests through one libcurl handle per client and turns failed exchanges into
 * NetError. The get, postJson and postSoap calls build a request for send; send and download check
 * the address with parseTarget, take the client's mutex and run Impl::perform. Since the handle is
 * reused, perform sets its options afresh each time, and curl then calls back into onSslContext,
 * onHeader, onBody and onTransferInfo, which leave their results in the Transfer and the Impl. If
 * curl fails, describe reads that state to choose kind and message, and classify works out whether
 * the request was sent. What one exchange observed must therefore be cleared before the next, and
 * the mutex held throughout.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <system_error>

#include "core/text.h"
#include "platform/net/tlscontext.h"

namespace orvane::platform::net {

namespace {

[[noreturn]] void raise(NetErrorKind kind, const std::string& host, const std::string& message, long status = 0) {
  throw NetError(kind, host, message, status);
}

// Threads that arrive together wait until the one initialisation is over. A result other than
// CURLE_OK is kept and not retried, so each later call throws the same error.
void globalInit() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (result != CURLE_OK) raise(NetErrorKind::Other, {}, "Não foi possível iniciar a biblioteca de rede.");
}

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlFree>;

// An absent part gives an empty string, the same as an empty one. Flags 0 leave percent-escapes as
// written. curl allocates the text, so it goes back through curl_free once copied.
std::string urlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

// True for "scheme://" followed directly by the path, or by a port or user without host.
bool hasEmptyAuthority(std::string_view url) {
  auto start = url.find("://");
  if (start == std::string_view::npos) return true;
  std::string_view authority = url.substr(start + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() != '[') authority = authority.substr(0, authority.find(':'));
  return authority.empty();
}

// The checked form of an address. curl still gets the trimmed text in url; scheme decides which
// redirects are allowed, and host names the server in messages.
struct Target {
  std::string url;  // as handed to curl
  std::string scheme;
  std::string host;
  std::string password;  // of "user:password@" in the address, to keep it out of messages
};

// Checks an address before anything is contacted.
Target parseTarget(const std::string& url) {
  Target t;
  t.url = core::trimControl(url);
  if (t.url.empty()) raise(NetErrorKind::NotConfigured, {}, "Endereço não configurado.");
  UrlPtr u(curl_url());
  if (!u) raise(NetErrorKind::Other, {}, "Memória insuficiente.");
  CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, t.url.c_str(), 0);
  // A missing host counts as a setting not filled in, so callers can tell it by its kind from an
  // address that is malformed.
  if (rc == CURLUE_NO_HOST) raise(NetErrorKind::NotConfigured, {}, "Endereço não configurado.");
  if (rc != CURLUE_OK) raise(NetErrorKind::Other, {}, "Endereço inválido: informe um endereço http:// ou https:// completo.");
  t.scheme = core::lowerAscii(urlPart(u.get(), CURLUPART_SCHEME));
  t.host = urlPart(u.get(), CURLUPART_HOST);
  t.password = urlPart(u.get(), CURLUPART_PASSWORD);
  // curl parses other schemes too, such as ftp, so they are turned away here before any exchange.
  if (t.scheme != "http" && t.scheme != "https")
    raise(NetErrorKind::Other, t.host, "Protocolo não suportado (" + t.scheme + "): use http ou https.");
  // curl reads "http:///path" as host "path"; an address built from an empty host
  // setting looks just like that.
  if (t.host.empty() || hasEmptyAuthority(t.url)) raise(NetErrorKind::NotConfigured, {}, "Endereço não configurado.");
  return t;
}

// The address without "user:password@", for results that may be shown or logged.
std::string withoutCredentials(const std::string& url) {
  UrlPtr u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url;
  curl_url_set(u.get(), CURLUPART_USER, nullptr, 0);
  curl_url_set(u.get(), CURLUPART_PASSWORD, nullptr, 0);
  std::string out = urlPart(u.get(), CURLUPART_URL);
  return out.empty() ? url : out;
}

std::string hostOf(const std::string& url) {
  UrlPtr u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  return urlPart(u.get(), CURLUPART_HOST);
}

// Method and header names must pass this, because a space, colon or line break inside one would
// change the shape of the request. An empty name fails.
bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

bool hasLineBreak(std::string_view s) {
  // The explicit length 3 keeps the NUL in the set; as a plain C string the literal would end
  // before it. NUL matters because header lines reach curl as C strings and would be cut there.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

struct SlistFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistFree>;

// Where the body of one exchange goes, and what went wrong while it arrived.
struct Transfer {
  // One of body and file is set, by send and download respectively, and onBody looks at file
  // first. Neither is owned here.
  std::string* body = nullptr;
  std::FILE* file = nullptr;
  // Zero switches off both the count in onBody and curl's own size check.
  std::uint64_t limit = 0;
  std::uint64_t received = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  Headers headers;
  // A download's listener, and the received count it last heard.
  const HttpClient::DownloadProgress* progress = nullptr;
  std::uint64_t told = 0;
  bool progressFailed = false;
};

// curl's transfer report: the listener hears each growth of the received bytes.
// A listener that throws stops the transfer.
int onTransferInfo(void* userdata, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) noexcept {
  auto* t = static_cast<Transfer*>(userdata);
  // curl also reports when nothing new has arrived. With told at 4096, a dlnow of 4096 is passed
  // over and one of 8192 reaches the listener.
  if (!t->progress || !*t->progress || dlnow <= 0 || static_cast<std::uint64_t>(dlnow) == t->told) return 0;
  t->told = static_cast<std::uint64_t>(dlnow);
  try {
    (*t->progress)(dltotal > 0 ? static_cast<std::uint64_t>(dltotal) : 0, t->told);
  } catch (...) {
    // The exception has to end here: this function is noexcept and called from C code, so letting
    // it out would end the program. Returning 1 makes curl stop with CURLE_ABORTED_BY_CALLBACK,
    // which describe words as an interrupted transfer.
    t->progressFailed = true;
    return 1;
  }
  return 0;
}

// curl hands over the body in pieces. A return value other than len stops the exchange with
// CURLE_WRITE_ERROR, and describe uses tooLarge to tell an oversized answer from a failed write.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* userdata) noexcept {
  auto* t = static_cast<Transfer*>(userdata);
  const std::size_t len = size * count;
  // Needed beside CURLOPT_MAXFILESIZE_LARGE because a server may announce no length. The test
  // comes before the write, so nothing past the limit is stored: with limit 100 and 90 received, a
  // piece of 10 is taken and one of 11 refused.
  if (t->limit && t->received + len > t->limit) {
    t->tooLarge = true;
    return 0;
  }
  t->received += len;
  try {
    if (t->file) {
      if (std::fwrite(data, 1, len, t->file) != len) {
        t->writeFailed = true;
        return 0;
      }
    } else {
      t->body->append(data, len);
    }
  } catch (...) {
    t->writeFailed = true;
    return 0;
  }
  return len;
}

// curl passes one header line per call, without a terminating NUL, and includes the status line
// and the closing blank line. Lines with no colon, or with nothing before it, are not stored.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* userdata) noexcept {
  auto* t = static_cast<Transfer*>(userdata);
  const std::size_t len = size * count;
  try {
    std::string_view line(data, len);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
      t->headers.clear();  // a new answer: an interim one or a redirect came before
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
      t->headers.emplace_back(core::trimBlanks(line.substr(0, colon)),
                              core::trimControl(line.substr(colon + 1)));
    }
  } catch (...) {
    // A value other than len makes curl give up with CURLE_WRITE_ERROR, so an answer with headers
    // missing is not returned as complete.
    return 0;
  }
  return len;
}

// Writes 64 random bits as 16 hex digits, lowest four bits first, so a value ending in 2f starts
// with "f2". Each thread has its own generator and needs no lock. A repeated name does no harm,
// since download opens the file exclusively and tries another.
std::string randomSuffix() {
  thread_local std::mt19937_64 gen{std::random_device{}()};
  static const char hex[] = "0123456789abcdef";
  std::uint64_t v = gen();
  std::string s(16, '0');
  for (auto& c : s) {
    c = hex[v & 0xf];
    v >>= 4;
  }
  return s;
}

// These curl constants set the lowest version accepted and leave the highest to the library.
long tlsVersionOption(TlsVersion v) {
  switch (v) {
    case TlsVersion::Tls1_0: return CURL_SSLVERSION_TLSv1_0;
    case TlsVersion::Tls1_1: return CURL_SSLVERSION_TLSv1_1;
    case TlsVersion::Tls1_2: return CURL_SSLVERSION_TLSv1_2;
    case TlsVersion::Tls1_3: return CURL_SSLVERSION_TLSv1_3;
  }
  // Reached only by a value outside the enumerators.
  return CURL_SSLVERSION_TLSv1_2;
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (core::equalsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

void HttpResponse::raiseForStatus() const {
  // Redirect codes pass as well, so a 302 that was not followed does not throw here; download is
  // stricter.
  if (status < 400) return;
  const std::string host = hostOf(effectiveUrl);
  raise(NetErrorKind::Http, host, host + " respondeu com o código HTTP " + core::formatInt(status) + ".", status);
}

// Holds what outlives an exchange, above all the handle with its open connections and the loaded
// identity. curl keeps the addresses of this object and of errorBuffer, so it must stay in place
// while the handle is in use.
struct HttpClient::Impl {
  HttpSettings settings;
  // Null until the first perform creates it.
  CURL* curl = nullptr;
  std::mutex mutex;
  // Kept apart from identity because a null identity does not mean "not loaded yet": describe
  // reads it as having no client certificate.
  bool identityLoaded = false;
  std::shared_ptr<const ClientIdentity> identity;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string tlsSetupError;  // why our side of a TLS context could not be prepared
  detail::TlsObservation tlsSeen;  // what the peer said during the exchange's handshakes

  explicit Impl(HttpSettings s) : settings(std::move(s)) {}
  ~Impl() {
    if (curl) curl_easy_cleanup(curl);
  }

  // curl calls this while preparing a new TLS connection, so a reused connection does not pass
  // here. Only a code can go back through curl; the reason stays in tlsSetupError, where describe
  // finds it under CURLE_SSL_CERTPROBLEM.
  static CURLcode onSslContext(CURL*, void* sslctx, void* userptr) noexcept {
    auto* self = static_cast<Impl*>(userptr);
    if (!detail::configureContext(static_cast<ssl_ctx_st*>(sslctx), self->settings.tls, self->identity.get(),
                                  &self->tlsSeen, self->tlsSetupError))
      return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
  }

  // Passwords of the settings and of the address never reach a message.
  std::string scrub(std::string text, const Target& target) const {
    // Empty passwords are skipped: there is nothing to mask, and an empty search text matches at
    // every position. With the password "x1", "ana:x1" becomes "ana:***".
    for (const std::string* secret : {&settings.proxyPassword, &settings.tls.clientKeyPassword,
                                      &settings.tls.pkcs12Password, &target.password})
      if (!secret->empty()) text = core::replaceAll(std::move(text), *secret, "***");
    return text;
  }

  // Loads the identity once per client. A failure leaves identityLoaded false, so the next
  // exchange tries again. The error is rebuilt because the loader is given no target and cannot
  // name the host.
  void ensureIdentity(const Target& target) {
    if (identityLoaded) return;
    try {
      identity = detail::loadClientIdentity(settings.tls);
    } catch (const NetError& e) {
      raise(e.kind(), target.host, scrub(e.what(), target));
    }
    identityLoaded = true;
  }

  // The value goes through a variadic function, which converts nothing to the option's type.
  // Callers must pass exactly what curl expects: 1L and not 1, and curl_off_t for the options
  // ending in _LARGE.
  template <typename T>
  void set(CURLoption option, T value) {
    CURLcode rc = curl_easy_setopt(curl, option, value);
    if (rc != CURLE_OK)
      raise(NetErrorKind::Other, {},
            std::string("Opção da biblioteca de rede não disponível: ") + curl_easy_strerror(rc) + ".");
  }

  // Takes kind and words from describe and adds whether the request left this machine. NetError
  // has no setters, so a changed answer means building a new one.
  NetError classify(CURLcode rc, const Target& target, const Transfer& t, bool toFile,
                    const std::filesystem::path& file) const {
    NetError e = describe(rc, target, t, toFile, file);
    // The bytes of requests written to the server: none, and the server cannot
    // hold this one (the connection, or its TLS handshake, never got that far).
    long written = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &written);
    if (written > 0) return e;
    // A link that failed while it was being made (not a certificate refused) is told
    // in the same words as a server that cannot be reached.
    const bool elo = e.kind() == NetErrorKind::ConnectFailed ||
                     (rc == CURLE_SSL_CONNECT_ERROR && tlsSeen.peerAlert.empty() && !tlsSeen.certificateRequested);
    // Only the words change, not the kind: a handshake that broke without an alert or a
    // certificate request still has kind TlsFailed. An unresolved host also ends here, unless an
    // earlier request of the exchange, such as one that was redirected, had already been written.
    if (elo)
      return NetError(e.kind(), e.host(),
                      "Não foi possível conectar ao servidor " + e.host() + ": verifique o endereço e a rede.",
                      e.status(), false);
    return NetError(e.kind(), e.host(), e.what(), e.status(), false);
  }

  // Works in two passes. The first looks for what the peer said during the handshake, because curl
  // reports a refused certificate under general codes; the second goes by the code alone. The
  // order matters: CURLE_RECV_ERROR after a TLS alert must become TlsFailed, not ConnectFailed.
  NetError describe(CURLcode rc, const Target& target, const Transfer& t, bool toFile,
                    const std::filesystem::path& file) const {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const std::string& host = target.host;
    // curl does not fill the buffer on every failure; the general text for the code then stands
    // in. Either one may quote the address, hence the masking on the next line.
    std::string detail = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
    detail = scrub(core::trimControl(detail), target);
    auto with = [&](std::string text) { return text + " (" + detail + ")."; };
    auto tooLarge = [&] {
      return NetError(NetErrorKind::TooLarge, host,
                      "A resposta de " + host + " excede o limite de " +
                          core::formatInt(static_cast<std::int64_t>(t.limit)) + " bytes.");
    };
    switch (rc) {
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR:
      case CURLE_GOT_NOTHING:
      case CURLE_COULDNT_CONNECT:
        // The server asked for our certificate and then closed without an answer: it
        // refused its absence, or the certificate we sent with an alert saying so. A
        // server that took our certificate and closed later dropped the connection.
        if (tlsSeen.certificateRequested && status == 0 && (!identity || !tlsSeen.peerAlert.empty())) {
          if (!tlsSeen.peerAlert.empty()) detail = tlsSeen.peerAlert + "; " + detail;
          return NetError(NetErrorKind::TlsFailed, host,
                          with(identity ? "O servidor " + host + " recusou o certificado digital do cliente"
                                        : "O servidor " + host + " exige o certificado digital do cliente"));
        }
        if (!tlsSeen.peerAlert.empty())
          return NetError(NetErrorKind::TlsFailed, host,
                          with("O servidor " + host + " recusou a conexão segura: " + tlsSeen.peerAlert));
        break;
      default:
        break;
    }
    switch (rc) {
      case CURLE_OPERATION_TIMEDOUT:
        return NetError(NetErrorKind::Timeout, host, "Tempo esgotado na comunicação com " + host + ".");
      case CURLE_COULDNT_RESOLVE_HOST:
        return NetError(NetErrorKind::ConnectFailed, host, with("Não foi possível localizar o servidor " + host));
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
        return NetError(NetErrorKind::ConnectFailed, host,
                        with("Não foi possível conectar a " + host + (settings.proxy.empty() ? "" : " pelo proxy")));
      case CURLE_PEER_FAILED_VERIFICATION:
        return NetError(NetErrorKind::TlsFailed, host, with("O certificado do servidor " + host + " não foi aceito"));
      case CURLE_SSL_CERTPROBLEM:
        if (!tlsSetupError.empty()) detail = scrub(tlsSetupError, target);
        return NetError(NetErrorKind::TlsFailed, host,
                        with("O certificado digital do cliente não pôde ser usado com " + host));
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_SSL_CIPHER:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_ISSUER_ERROR:
      case CURLE_SSL_CRL_BADFILE:
      case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      case CURLE_SSL_INVALIDCERTSTATUS:
      case CURLE_SSL_ENGINE_NOTFOUND:
      case CURLE_SSL_ENGINE_SETFAILED:
      case CURLE_SSL_ENGINE_INITFAILED:
      case CURLE_SSL_CLIENTCERT:
      case CURLE_USE_SSL_FAILED:
        return NetError(NetErrorKind::TlsFailed, host, with("Falha na conexão segura com " + host));
      // curl gives this code when it applies the limit itself. A refusal by onBody arrives as
      // CURLE_WRITE_ERROR with tooLarge set, and both get the same message.
      case CURLE_FILESIZE_EXCEEDED:
        return tooLarge();
      case CURLE_WRITE_ERROR:
        if (t.tooLarge) return tooLarge();
        if (toFile)
          return NetError(NetErrorKind::Other, host, "Não foi possível gravar o arquivo " + file.string() + ".");
        return NetError(NetErrorKind::Other, host, "Memória insuficiente para a resposta de " + host + ".");
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR:
      case CURLE_GOT_NOTHING:
        return NetError(NetErrorKind::ConnectFailed, host, with("A conexão com " + host + " foi interrompida"));
      case CURLE_ABORTED_BY_CALLBACK:
        return NetError(NetErrorKind::Other, host, "A transferência de " + host + " foi interrompida.");
      case CURLE_PARTIAL_FILE:
        return NetError(NetErrorKind::Other, host, with("A transferência de " + host + " foi interrompida antes do fim"));
      // parseTarget has already turned away other schemes in the first address, so this code
      // points to a redirect outside CURLOPT_REDIR_PROTOCOLS_STR, such as from https to http.
      case CURLE_UNSUPPORTED_PROTOCOL:
        return NetError(NetErrorKind::Other, host, with(host + " redirecionou para um endereço não permitido"));
      case CURLE_TOO_MANY_REDIRECTS:
        return NetError(NetErrorKind::Other, host, with("Redirecionamentos demais a partir de " + host));
      default:
        return NetError(NetErrorKind::Other, host, with("Erro na comunicação com " + host));
    }
  }

  // One exchange; the body goes to t.body or t.file.
  HttpResponse perform(const HttpRequest& rq, const Target& target, Transfer& t, bool toFile,
                       const std::filesystem::path& file = {}) {
    // The request is checked before the handle is created or reset, so a bad method, level or
    // header fails with nothing sent.
    if (!isToken(rq.method)) raise(NetErrorKind::Other, target.host, "Método HTTP inválido.");
    if (const auto& level = settings.tls.securityLevel; level && (*level < 0 || *level > 5))
      raise(NetErrorKind::Other, target.host, "Nível de segurança TLS inválido: " + core::formatInt(*level) + ".");
    bool callerExpect = false;
    for (const auto& [name, value] : rq.headers) {
      // A line break in a value would start a further header line in the request.
      if (!isToken(name) || hasLineBreak(value))
        raise(NetErrorKind::Other, target.host, "Cabeçalho HTTP inválido na requisição para " + target.host + ".");
      if (core::equalsIgnoreCase(name, "Expect")) callerExpect = true;
    }

    globalInit();
    if (!curl) curl = curl_easy_init();
    if (!curl) raise(NetErrorKind::Other, target.host, "Não foi possível iniciar a biblioteca de rede.");
    // Reset the options, not the connection: a kept-alive connection stays in the handle.
    curl_easy_reset(curl);
    ensureIdentity(target);
    // These outlive an exchange and must be emptied: an alert left in tlsSeen would make describe
    // blame TLS for a connection that was merely dropped.
    errorBuffer[0] = '\0';
    tlsSetupError.clear();
    tlsSeen.clear();

    // CURLOPT_NOSIGNAL keeps curl from using signals for its timeouts, which would disturb a
    // program with several threads. An http address may redirect to either scheme, an https one
    // only to https.
    const HttpSettings& s = settings;
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_URL, target.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, target.scheme == "https" ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, s.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, 10L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
    // The low-speed time is in whole seconds, so milliseconds are rounded up: 1500 gives (1500 +
    // 999) / 1000 = 2, and 60000 stays 60. Less than one byte a second for that long ends in
    // CURLE_OPERATION_TIMEDOUT. For send, a zero goes to curl as it is and means no limit.
    if (toFile) {
      // A large download may take long: what counts is that data keeps arriving.
      if (s.timeout.count() > 0) {
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, std::max<long>(1, static_cast<long>((s.timeout.count() + 999) / 1000)));
      }
    } else {
      set(CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeout.count()));
    }
    // Always set, so that proxy variables of the environment are never used.
    set(CURLOPT_PROXY, s.proxy.c_str());
    // CURLAUTH_ANY lets curl choose among the methods the proxy offers, which can cost an extra
    // round trip.
    if (!s.proxy.empty()) {
      set(CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_ANY));
      // Name and password are set apart, not joined as "user:password", so a colon in the name is
      // not taken for the separator.
      if (!s.proxyUser.empty()) set(CURLOPT_PROXYUSERNAME, s.proxyUser.c_str());
      if (!s.proxyPassword.empty()) set(CURLOPT_PROXYPASSWORD, s.proxyPassword.c_str());
    }
    if (!s.userAgent.empty()) set(CURLOPT_USERAGENT, s.userAgent.c_str());

    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, tlsVersionOption(s.tls.minVersion));
    // A configured store replaces the system one entirely (curl would otherwise keep
    // its built-in bundle or folder beside it).
    const std::string caFile = s.tls.caFile.string(), caPath = s.tls.caPath.string();
    if (!caFile.empty() || !caPath.empty()) {
      set(CURLOPT_CAINFO, caFile.empty() ? nullptr : caFile.c_str());
      set(CURLOPT_CAPATH, caPath.empty() ? nullptr : caPath.c_str());
    }
    set(CURLOPT_SSL_CTX_FUNCTION, &Impl::onSslContext);
    set(CURLOPT_SSL_CTX_DATA, static_cast<void*>(this));

    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    // Lets curl refuse an answer by its announced length, before any of the body arrives.
    if (t.limit) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    // Both tests are needed: send leaves the pointer null, while download always sets it, even to
    // an empty function. curl makes no progress calls unless CURLOPT_NOPROGRESS is turned off.
    if (t.progress && *t.progress) {
      set(CURLOPT_NOPROGRESS, 0L);
      set(CURLOPT_XFERINFOFUNCTION, &onTransferInfo);
      set(CURLOPT_XFERINFODATA, static_cast<void*>(&t));
    }

    // A GET with a body takes the last branch. CURLOPT_NOBODY makes curl send HEAD and not wait
    // for a body that will not come.
    if (rq.method == "GET" && rq.body.empty()) {
      set(CURLOPT_HTTPGET, 1L);
    } else if (rq.method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else {
      // CURLOPT_POSTFIELDS makes the request a POST, and the custom method, say PUT, only replaces
      // the word. The explicit size lets a body hold NUL bytes. curl does not copy the body, so rq
      // must live until the exchange ends.
      if (rq.method != "POST") set(CURLOPT_CUSTOMREQUEST, rq.method.c_str());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
      set(CURLOPT_POSTFIELDS, rq.body.data());
    }

    // curl keeps only a pointer to this list, so it must live until curl_easy_perform returns.
    SlistPtr list;
    auto add = [&](const std::string& line) {
      // On failure the old list is intact and still owned, so raise frees it. From the second line
      // on, head is the very pointer list holds; reset without the release before it would free
      // the list just extended.
      curl_slist* head = curl_slist_append(list.get(), line.c_str());
      if (!head) raise(NetErrorKind::Other, target.host, "Memória insuficiente.");
      (void)list.release();
      list.reset(head);
    };
    // In curl's notation "Name;" sends a header with an empty value, whereas "Name:" removes the
    // header, as is done with Expect below.
    for (const auto& [name, value] : rq.headers)
      add(value.empty() ? name + ";" : name + ": " + value);
    // Servers behind old proxies answer "100 Continue" late or never.
    if (!callerExpect) add("Expect:");
    set(CURLOPT_HTTPHEADER, list.get());

    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) throw classify(rc, target, t, toFile, file);

    // Error statuses arrive here too, because curl is not told to fail on them: a 404 is an
    // ordinary response.
    HttpResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // The text belongs to the handle and is only lent, so it is copied at once.
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    response.effectiveUrl = withoutCredentials(effective ? effective : target.url);
    response.headers = std::move(t.headers);
    return response;
  }
};

HttpClient::HttpClient(HttpSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Impl to destroy it.
HttpClient::~HttpClient() = default;

const HttpSettings& HttpClient::settings() const { return impl_->settings; }

HttpResponse HttpClient::send(const HttpRequest& request) {
  // Checked before the lock, so a bad address fails without waiting for another thread's exchange.
  const Target target = parseTarget(request.url);
  std::lock_guard lock(impl_->mutex);
  std::string body;
  Transfer t;
  t.body = &body;
  t.limit = impl_->settings.maxResponseSize;
  HttpResponse response = impl_->perform(request, target, t, false);
  response.body = std::move(body);
  return response;
}

HttpResponse HttpClient::get(const std::string& url, const Headers& headers) {
  return send(HttpRequest{"GET", url, headers, {}});
}

HttpResponse HttpClient::postJson(const std::string& url, const std::string& json, const Headers& headers) {
  HttpRequest rq{"POST", url, {{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json"}}, json};
  // The caller's headers are added after the fixed ones and do not replace one of the same name.
  rq.headers.insert(rq.headers.end(), headers.begin(), headers.end());
  return send(rq);
}

HttpResponse HttpClient::postSoap(const std::string& url, const std::string& soapAction, const std::string& envelope,
                                  bool soap12, const Headers& headers) {
  // The action is written between quotes in a header, so a quote would end it early and a line
  // break would start another line. The length 4 keeps the NUL in the set.
  if (soapAction.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string::npos)
    raise(NetErrorKind::Other, {}, "Ação SOAP inválida.");
  HttpRequest rq{"POST", url, {}, envelope};
  // SOAP 1.2 carries the action as a parameter of the content type and drops it when empty. SOAP
  // 1.1 sends its header even then, as a pair of quotes.
  if (soap12) {
    std::string type = "application/soap+xml; charset=utf-8";
    if (!soapAction.empty()) type += "; action=\"" + soapAction + "\"";
    rq.headers.emplace_back("Content-Type", type);
  } else {
    rq.headers.emplace_back("Content-Type", "text/xml; charset=utf-8");
    rq.headers.emplace_back("SOAPAction", "\"" + soapAction + "\"");
  }
  rq.headers.insert(rq.headers.end(), headers.begin(), headers.end());
  return send(rq);
}

HttpResponse HttpClient::download(const std::string& url, const std::filesystem::path& target,
                                  const Headers& headers, const DownloadProgress& progress) {
  const Target where = parseTarget(url);
  if (target.empty() || !target.has_filename())
    raise(NetErrorKind::Other, where.host, "Arquivo de destino do download não informado.");
  std::lock_guard lock(impl_->mutex);

  // Beside the target, so that the final rename stays on one file system.
  std::filesystem::path temp;
  std::FILE* file = nullptr;
  // Only a name already taken earns another try, up to eight; any other error, such as a missing
  // folder, ends the loop.
  for (int attempt = 0; attempt < 8 && !file; ++attempt) {
    // For "/d/a.zip" this is "/d/.a.zip.", then 16 hex digits, then ".part".
    temp = target.parent_path() / ("." + target.filename().string() + "." + randomSuffix() + ".part");
    file = std::fopen(temp.string().c_str(), "wbx");  // fails if the name exists
    if (!file && errno != EEXIST) break;
  }
  if (!file) raise(NetErrorKind::Other, where.host, "Não foi possível criar o arquivo " + target.string() + ".");

  // Closes the file only if it is still open, since the path below sets file to null after its own
  // fclose. The error_code form of remove keeps a failed removal from replacing the exception
  // under way.
  auto discard = [&] {
    if (file) std::fclose(file);
    file = nullptr;
    std::error_code ec;
    std::filesystem::remove(temp, ec);
  };
  try {
    Transfer t;
    t.file = file;
    t.limit = impl_->settings.maxDownloadSize;
    t.progress = &progress;
    HttpResponse response = impl_->perform(HttpRequest{"GET", url, headers, {}}, where, t, true, target);
    // Narrower than raiseForStatus: the body of an unfollowed 302 is not the file asked for and
    // must not replace the target. What was written goes with the temporary file.
    if (response.status < 200 || response.status > 299)
      raise(NetErrorKind::Http, where.host,
            where.host + " respondeu com o código HTTP " + core::formatInt(response.status) + ".", response.status);
    // Writes are buffered, so a full disk may show only at fflush or fclose. Both are checked
    // before the rename, and fclose runs even after a failed flush so that the file is not left
    // open.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed)
      raise(NetErrorKind::Other, where.host, "Não foi possível gravar o arquivo " + target.string() + ".");
    std::error_code ec;
    // The last step, so until here an existing target is untouched. If it fails, the raise below
    // leads to discard.
    std::filesystem::rename(temp, target, ec);
    if (ec) raise(NetErrorKind::Other, where.host, "Não foi possível gravar o arquivo " + target.string() + ".");
    return response;
  } catch (...) {
    discard();
    throw;
  }
}

}  // namespace orvane::platform::net

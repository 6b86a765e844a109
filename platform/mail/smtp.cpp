/*
 * Delivers one message by SMTP with libcurl. send() first checks settings and addresses and opens
 * the attachments, so these errors surface before any connection, then runs a blocking transfer.
 * Meanwhile curl calls back to pull message bytes from the MimeStream, to report the server's
 * replies and to set up the TLS context. The callbacks share one Transfer and leave their error
 * texts there instead of throwing; after the transfer, send() combines them with curl's result
 * code into a MailError.
 */
#include "platform/mail/smtp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/text.h"
#include "platform/net/tlscontext.h"

namespace orvane::platform::mail {

namespace {

void globalInit() {
  static std::once_flag once;
  // The result is kept, so after a failed start each later call throws too, although the
  // initialisation runs once. Threads arriving together wait in call_once until it is set.
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (result != CURLE_OK) throw MailError(MailErrorKind::Other, "Não foi possível iniciar a biblioteca de rede.");
}

struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The pointers are borrowed from send(). Each string is filled by one callback and read by send()
// once the transfer has returned; an empty string means there is nothing to report.
struct Transfer {
  MimeStream* stream = nullptr;
  const SmtpSettings* settings = nullptr;
  std::string lastReply;   // the server's last reply line
  std::string readError;   // an attachment that failed while streaming
  std::string tlsError;
};

std::size_t onRead(char* buffer, std::size_t size, std::size_t count, void* userdata) noexcept {
  auto* t = static_cast<Transfer*>(userdata);
  // An exception must not cross curl's C frames, and in this noexcept function it would end the
  // process. The text is kept and the abort code stops the upload; returning 0 instead would tell
  // curl that the message is complete.
  try {
    return t->stream->read(buffer, size * count);
  } catch (const std::exception& e) {
    t->readError = e.what();
    return CURL_READFUNC_ABORT;
  }
}

// Keeps what the server said (never what we sent: that holds the login).
int onDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* userdata) noexcept {
  // curl reports server replies as incoming headers; the other kinds include the commands and data
  // sent.
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* t = static_cast<Transfer*>(userdata);
  try {
    // The data has no terminating zero, so its size must be passed.
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Each line replaces the one before, so a reply of several lines leaves its last one.
    if (!line.empty()) t->lastReply = line;
  } catch (...) {
  }
  return 0;
}

CURLcode onSslContext(CURL*, void* sslctx, void* userdata) noexcept {
  // Runs before the handshake, on the context curl has prepared. On failure the certificate code
  // stops the connection, kindOf() maps it to TlsFailed, and tlsError gives send() a more exact
  // reason than curl's text.
  auto* t = static_cast<Transfer*>(userdata);
  if (!net::detail::configureContext(static_cast<ssl_ctx_st*>(sslctx), t->settings->tls, nullptr, nullptr,
                                     t->tlsError))
    return CURLE_SSL_CERTPROBLEM;
  return CURLE_OK;
}

// These curl constants set the lowest version accepted, not the only one: Tls1_2 also allows 1.3.
// A value outside the enum falls back to 1.2.
long tlsVersion(net::TlsVersion v) {
  switch (v) {
    case net::TlsVersion::Tls1_0: return CURL_SSLVERSION_TLSv1_0;
    case net::TlsVersion::Tls1_1: return CURL_SSLVERSION_TLSv1_1;
    case net::TlsVersion::Tls1_2: return CURL_SSLVERSION_TLSv1_2;
    case net::TlsVersion::Tls1_3: return CURL_SSLVERSION_TLSv1_3;
  }
  return CURL_SSLVERSION_TLSv1_2;
}

// A mailbox that goes as it is into the envelope and the headers: not empty,
// with no blank, no control character, no angle bracket and no list separator,
// which would end the command or the header line or open another address.
bool plainMailbox(const std::string& a) {
  if (a.empty()) return false;
  // Read as unsigned, UTF-8 bytes from 0x80 up are not taken for control characters and pass.
  // "a@b,c@d" is refused at the comma. An '@' is not required.
  for (unsigned char c : a)
    if (c <= ' ' || c == 0x7F || c == '<' || c == '>' || c == ',' || c == ';') return false;
  return true;
}

// The text shown in a message, control characters as blanks.
std::string semControles(std::string s) {
  // The cast keeps the bytes of accented letters, which are negative where char is signed, from
  // being blanked.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
  return s;
}

// A text that cannot carry the password (should a reply ever echo it).
std::string semSenha(std::string s, const std::string& senha) {
  // The search goes on after each mask: a password of asterisks would find itself
  // in the mask again and never end.
  return core::replaceAll(std::move(s), senha, "****");
}

MailErrorKind kindOf(CURLcode c) {
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return MailErrorKind::ConnectFailed;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return MailErrorKind::TlsFailed;
    case CURLE_LOGIN_DENIED:
      return MailErrorKind::LoginDenied;
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
      return MailErrorKind::Refused;
    // Codes not listed, such as lack of memory, become Other, for which motivo() returns curl's
    // own text unchanged.
    default:
      return MailErrorKind::Other;
  }
}

// Gives a fragment without a final full stop, since send() puts it after the server's name and
// adds the stop. The login and refusal texts leave out the detail; the server's reply is appended
// by send().
std::string motivo(MailErrorKind k, CURLcode c, const char* detail) {
  switch (k) {
    case MailErrorKind::ConnectFailed: return "não foi possível conectar ao servidor (" + std::string(detail) + ")";
    case MailErrorKind::TlsFailed:
      if (c == CURLE_USE_SSL_FAILED) return "o servidor não oferece conexão segura (STARTTLS)";
      return "a conexão segura foi recusada (" + std::string(detail) + ")";
    case MailErrorKind::LoginDenied: return "usuário ou senha do e-mail recusados pelo servidor";
    case MailErrorKind::Refused: return "o servidor recusou a mensagem";
    default: return detail;
  }
}

}  // namespace

void send(const SmtpSettings& s, const Message& m) {
  const std::string servidor = s.host + ":" + std::to_string(s.port);
  if (s.host.empty()) throw MailError(MailErrorKind::NotConfigured, "Servidor de e-mail (host) não informado.");
  if (s.port <= 0 || s.port > 65535)
    throw MailError(MailErrorKind::NotConfigured, "Porta do servidor de e-mail inválida: " + std::to_string(s.port) + ".");
  // An empty sender is caught here to get its own message; plainMailbox() below would report it as
  // an invalid address.
  if (m.from.address.empty()) throw MailError(MailErrorKind::NotConfigured, "Remetente do e-mail não informado.");
  if (m.to.empty() && m.cc.empty() && m.bcc.empty())
    throw MailError(MailErrorKind::NotConfigured, "Destinatário do e-mail não informado.");
  // Reply-To is checked as well: it is no envelope recipient, but it is written into a header.
  // Blind copies are the reverse case, absent from the headers but used in the envelope.
  for (const auto* list : {&m.to, &m.cc, &m.bcc, &m.replyTo})
    for (const Address& a : *list)
      if (!plainMailbox(a.address))
        throw MailError(MailErrorKind::NotConfigured, "Endereço de e-mail inválido: \"" + semControles(a.address) + "\".");
  if (!plainMailbox(m.from.address))
    throw MailError(MailErrorKind::NotConfigured,
                    "Endereço de e-mail do remetente inválido: \"" + semControles(m.from.address) + "\".");
  // Without a user name an unencrypted connection is allowed, as there is no login to expose.
  if (s.security == Security::None && !s.user.empty())
    throw MailError(MailErrorKind::Insecure, "O servidor de e-mail " + servidor +
                                                 " está configurado sem SSL e sem TLS: o usuário e a senha não são "
                                                 "enviados por uma conexão sem criptografia.");
  MimeStream stream(m);
  try {
    // Opening all files now reports a missing attachment before the server is contacted. A read
    // that fails later, during the transfer, comes back through onRead().
    stream.check();
  } catch (const std::exception& e) {
    throw MailError(MailErrorKind::Attachment, e.what());
  }

  globalInit();
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) throw MailError(MailErrorKind::Other, "Não foi possível iniciar a biblioteca de rede.");
  CURL* h = curl.get();
  Transfer t;
  t.stream = &stream;
  t.settings = &s;
  // Starts empty so that the code after the transfer can tell whether curl wrote a text of its
  // own.
  char errbuf[CURL_ERROR_SIZE] = {0};

  const std::string url = std::string(s.security == Security::ImplicitTls ? "smtps://" : "smtp://") + s.host + ":" +
                          std::to_string(s.port);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  // Keeps curl from using signals for timeouts, which would disturb the other threads of the
  // process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeout.count()));
  // CURLUSESSL_ALL makes the STARTTLS upgrade compulsory: if the server does not offer it, the
  // transfer fails before the login instead of going on in plain text.
  curl_easy_setopt(h, CURLOPT_USE_SSL, s.security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl compare the certificate's name with the host.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, tlsVersion(s.tls.minVersion));
  const std::string caFile = s.tls.caFile.string(), caPath = s.tls.caPath.string();
  // With neither set, curl's default trust store stays. With only one set, the other is cleared,
  // so that a default location does not add authorities to the chosen ones.
  if (!caFile.empty() || !caPath.empty()) {
    curl_easy_setopt(h, CURLOPT_CAINFO, caFile.empty() ? nullptr : caFile.c_str());
    curl_easy_setopt(h, CURLOPT_CAPATH, caPath.empty() ? nullptr : caPath.c_str());
  }
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &onSslContext);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, static_cast<void*>(&t));
  if (!s.user.empty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, s.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, s.password.c_str());
  }
  const std::string from = "<" + m.from.address + ">";
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
  std::unique_ptr<curl_slist, SlistFree> rcpt;
  // Blind copies are recipients of the envelope only: the message names none.
  for (const auto* list : {&m.to, &m.cc, &m.bcc})
    for (const Address& a : *list) {
      // An address in both To and Cc is added twice. On failure the append returns null and leaves
      // the old list alone, which `rcpt` still owns and frees.
      curl_slist* n = curl_slist_append(rcpt.get(), ("<" + a.address + ">").c_str());
      if (!n) throw MailError(MailErrorKind::Other, "Memória insuficiente.");
      // The append returns the head of the same, now longer list. Ownership is given up before the
      // reset, which would otherwise free the list it is about to hold.
      rcpt.release();
      rcpt.reset(n);
    }
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());
  // Makes curl send a mail from the read callback; without it the recipients would be used for a
  // VRFY command.
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &onRead);
  curl_easy_setopt(h, CURLOPT_READDATA, static_cast<void*>(&t));
  // curl calls the debug function only in verbose mode; with onDebug installed, nothing is printed
  // to stderr.
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &onDebug);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, static_cast<void*>(&t));

  const CURLcode rc = curl_easy_perform(h);
  if (rc == CURLE_OK) return;
  // Comes first because an aborted read reaches kindOf() as a code it does not list, and the
  // attachment's error would be reported as Other.
  if (!t.readError.empty()) throw MailError(MailErrorKind::Attachment, t.readError);
  const MailErrorKind kind = kindOf(rc);
  // The general description of the code serves when curl left no specific text; a reason recorded
  // by onSslContext() replaces either.
  std::string detail = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  if (!t.tlsError.empty()) detail = t.tlsError;
  std::string message = "Falha ao enviar o e-mail pelo servidor " + servidor + ": " + motivo(kind, rc, detail.c_str()) + ".";
  // This is the last line received, not necessarily a refusal: if the handshake fails after
  // STARTTLS, it is the server's go-ahead. When no connection was made it is empty and nothing is
  // appended.
  const std::string reply = semSenha(t.lastReply, s.password);
  if (!reply.empty()) message += "\rResposta do servidor: " + reply;
  // The whole message is masked again because curl's detail has also gone into it, not just the
  // masked reply.
  throw MailError(kind, semSenha(message, s.password), reply);
}

}  // namespace orvane::platform::mail

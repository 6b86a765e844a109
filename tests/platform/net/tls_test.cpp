/*
 * Drives the HTTP client against local servers and checks how TLS success and failure come out.
 * The tabled cases start from trusting(), change the settings under test and go through attempt(),
 * which turns a request into either nothing or the NetError it raised. What the servers recorded
 * (client names, requests, connections) then shows how far the client got, so a refusal before the
 * request can be told from one after it.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <functional>

#include "core/text.h"
#include "platform/net/http.h"
#include "tests/platform/net/local_server.h"

namespace net = orvane::platform::net;
using namespace orvane::nettest;
using net::NetErrorKind;

namespace {

net::HttpSettings trusting() {
  net::HttpSettings s;
  // Both limits make a stalled connect or handshake end in an error instead of hanging the test
  // run.
  s.connectTimeout = std::chrono::seconds(5);
  s.timeout = std::chrono::seconds(10);
  s.tls.caFile = pki().caCert;
  return s;
}

// attempt() compares the body with this exact text, so the two must change together.
Reply hello(const ReceivedRequest&) { return respond(200, "olá"); }

ServerTls serverTls(std::filesystem::path cert = pki().serverCert, std::filesystem::path key = pki().serverKey) {
  ServerTls t;
  t.certFile = std::move(cert);
  t.keyFile = std::move(key);
  return t;
}

// With clientCaFile set, the server wants a certificate from the client. A maxVersion of 0 sets no
// ceiling, which ClientCertificateInEveryForm counts on for its TLS 1.3 round.
ServerTls mutualTls(int maxVersion = 0) {
  ServerTls t = serverTls();
  t.clientCaFile = pki().caCert;
  t.maxVersion = maxVersion;
  return t;
}

// What a send to `url` with `s` ended in: empty when it worked, the error otherwise.
std::optional<net::NetError> attempt(const net::HttpSettings& s, const std::string& url) {
  // Building the client is inside the try as well, so a NetError counts the same whether the
  // settings or the request raised it. A wrong status or body is recorded as a test failure but
  // still returns empty, and an exception of another type goes on to the test framework.
  try {
    net::HttpClient client(s);
    net::HttpResponse r = client.get(url);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "olá");
    return std::nullopt;
  } catch (const net::NetError& e) {
    return e;
  }
}

std::shared_ptr<const net::ClientIdentity> loadedIdentity() {
  BIO* kb = BIO_new_file(pki().clientKey.c_str(), "r");
  // No password callback is given, so the file must hold the unencrypted key: for an encrypted one
  // OpenSSL would ask at the terminal.
  EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
  BIO_free(kb);
  BIO* cb = BIO_new_file(pki().clientCert.c_str(), "r");
  X509* cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
  BIO_free(cb);
  if (!key || !cert) throw std::runtime_error("cannot read the client key or certificate");
  auto identity = std::make_shared<const net::ClientIdentity>(key, cert);
  // The identity holds its own references.
  EVP_PKEY_free(key);
  X509_free(cert);
  return identity;
}

}  // namespace

TEST(HttpsClient, ServerCertificateIsAlwaysChecked) {
  LocalServer strong(hello, serverTls());
  // The same weak server answers the cases at level 1 and at level 2, so only the client's setting
  // decides. Level 2 in OpenSSL asks for 112 bits of security, which a 1024-bit RSA key doesn't
  // reach; level 1 accepts it.
  LocalServer weak(hello, serverTls(pki().weakCert, pki().weakKey));
  ServerTls only12 = serverTls();
  only12.maxVersion = TLS1_2_VERSION;
  LocalServer tls12(hello, only12);
  // Same server and port as strong.url(), so the chain is good and only the host name can be the
  // reason for the refusal.
  const std::string localhostUrl = "https://localhost:" + orvane::core::formatInt(strong.port()) + "/";

  struct Case {
    const char* name;
    std::function<void(net::HttpSettings&)> configure;
    std::string url;
    bool works;
  } cases[] = {
      {"our CA as bundle file", [](net::HttpSettings&) {}, strong.url(), true},
      {"our CA in a hashed folder",
       [](net::HttpSettings& s) {
         // The bundle has to go, or it would supply the trust by itself and the folder lookup
         // would not be tested.
         s.tls.caFile.clear();
         s.tls.caPath = pki().caFolder;
       },
       strong.url(), true},
      {"system store only", [](net::HttpSettings& s) { s.tls = {}; }, strong.url(), false},
      {"a bundle without our CA", [](net::HttpSettings& s) { s.tls.caFile = pki().clientCert; }, strong.url(), false},
      {"name not in the certificate", [](net::HttpSettings&) {}, localhostUrl, false},
      {"1024-bit key at level 2", [](net::HttpSettings& s) { s.tls.securityLevel = 2; }, weak.url(), false},
      {"1024-bit key at level 1", [](net::HttpSettings& s) { s.tls.securityLevel = 1; }, weak.url(), true},
      {"TLS 1.2 server, 1.2 allowed", [](net::HttpSettings&) {}, tls12.url(), true},
      {"TLS 1.2 server, 1.3 required",
       [](net::HttpSettings& s) { s.tls.minVersion = net::TlsVersion::Tls1_3; }, tls12.url(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net::HttpSettings s = trusting();
    c.configure(s);
    auto error = attempt(s, c.url);
    if (c.works) {
      if (error) ADD_FAILURE() << error->what();
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->kind(), NetErrorKind::TlsFailed) << error->what();
      // Checked before the search below, because find() of an empty host returns 0 and that
      // expectation would pass without proving anything.
      EXPECT_FALSE(error->host().empty());
      EXPECT_NE(std::string(error->what()).find(error->host()), std::string::npos) << error->what();
    }
  }
}

TEST(HttpsClient, ClientCertificateInEveryForm) {
  const Pki& p = pki();
  struct Case {
    const char* name;
    std::function<void(net::TlsSettings&)> configure;
  } cases[] = {
      {"PEM certificate and key",
       [&](net::TlsSettings& t) {
         t.clientCertFile = p.clientCert;
         t.clientKeyFile = p.clientKey;
       }},
      {"PEM with encrypted key",
       [&](net::TlsSettings& t) {
         t.clientCertFile = p.clientCert;
         t.clientKeyFile = p.clientKeyEncrypted;
         t.clientKeyPassword = p.password;
       }},
      {"PKCS#12",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.clientP12;
         t.pkcs12Password = p.password;
       }},
      {"PKCS#12 with RC2-40 (legacy)",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.clientP12Legacy;
         t.pkcs12Password = p.password;
       }},
      {"key and certificate already loaded", [&](net::TlsSettings& t) { t.clientIdentity = loadedIdentity(); }},
  };
  for (int maxVersion : {TLS1_2_VERSION, 0}) {
    // One server per protocol version, so its lists start empty and the counts below are per
    // round.
    LocalServer server(hello, mutualTls(maxVersion));
    // attempt() builds a new client each time, so no connection is reused and each case adds
    // exactly one name to the server's list.
    std::size_t handshakes = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (maxVersion ? " over TLS 1.2" : " over TLS 1.3"));
      net::HttpSettings s = trusting();
      c.configure(s.tls);
      auto error = attempt(s, server.url("/"));
      if (error) ADD_FAILURE() << error->what();
      // The server saw this client's certificate.
      ASSERT_EQ(server.clientNames().size(), ++handshakes);
      EXPECT_EQ(server.clientNames().back(), p.clientName);
    }
    // TLS 1.3 servers refuse a missing certificate only after the client's handshake
    // has finished: that must still be a TLS failure, not a dropped connection.
    SCOPED_TRACE(maxVersion ? "no certificate over TLS 1.2" : "no certificate over TLS 1.3");
    auto error = attempt(trusting(), server.url("/"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), NetErrorKind::TlsFailed) << error->what();
    // Five cases give five requests. The attempt without a certificate must not add a sixth, even
    // where TLS 1.3 let the client finish its handshake first.
    EXPECT_EQ(server.requests().size(), std::size(cases));
  }
}

TEST(HttpsClient, UnusableClientCertificateNamesTheFileNeverThePassword) {
  const Pki& p = pki();
  LocalServer server(hello, mutualTls());
  const std::string wrong = "Senha-Errada-Do-Usuario";
  struct Case {
    const char* name;
    std::function<void(net::TlsSettings&)> configure;
    // The path the error text must contain. It is left empty where no single file is at fault,
    // which skips that check.
    std::filesystem::path file;
  } cases[] = {
      {"PKCS#12 with a wrong password",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.clientP12;
         t.pkcs12Password = wrong;
       },
       p.clientP12},
      {"legacy PKCS#12 with a wrong password",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.clientP12Legacy;
         t.pkcs12Password = wrong;
       },
       p.clientP12Legacy},
      {"encrypted PEM key with a wrong password",
       [&](net::TlsSettings& t) {
         t.clientCertFile = p.clientCert;
         t.clientKeyFile = p.clientKeyEncrypted;
         t.clientKeyPassword = wrong;
       },
       p.clientKeyEncrypted},
      {"key of another certificate",
       [&](net::TlsSettings& t) {
         // Both files are readable and valid alone; the refusal has to come from comparing the key
         // with the certificate.
         t.clientCertFile = p.clientCert;
         t.clientKeyFile = p.serverKey;
       },
       {}},
      {"not a PKCS#12 file",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.caCert;
         t.pkcs12Password = wrong;
       },
       p.caCert},
      {"missing file",
       [&](net::TlsSettings& t) {
         t.pkcs12File = p.dir / "nao-existe.pfx";
         t.pkcs12Password = wrong;
       },
       p.dir / "nao-existe.pfx"},
      // A device named as the certificate is refused once past any certificate's
      // size, not read without end.
      {"a device",
       [&](net::TlsSettings& t) {
         t.clientCertFile = "/dev/zero";
         t.clientKeyFile = p.clientKey;
       },
       "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net::HttpSettings s = trusting();
    c.configure(s.tls);
    auto error = attempt(s, server.url("/"));
    ASSERT_TRUE(error);
    const std::string text = error->what();
    EXPECT_EQ(error->kind(), NetErrorKind::TlsFailed) << text;
    EXPECT_EQ(text.find(wrong), std::string::npos) << text;
    EXPECT_EQ(text.find(p.password), std::string::npos) << text;
    if (!c.file.empty()) {
      EXPECT_NE(text.find(c.file.string()), std::string::npos) << text;
    }
  }
  // Looked at once after the loop: none of the seven refused identities may have let a request
  // through.
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpsClient, RedirectNeverLeavesHttps) {
  // Declared before secure, whose handler refers to it, so that it is destroyed after it.
  LocalServer plain(hello);
  LocalServer secure([&](const ReceivedRequest& rq) {
    if (rq.target == "/seguro") return respond(302, "", {{"Location", "/final"}});
    if (rq.target == "/final") return respond(200, "olá");
    // Taken by every other target. /rebaixar lands here and is sent to the server without TLS.
    return respond(302, "", {{"Location", plain.url("/aberto")}});
  }, serverTls());
  net::HttpSettings s = trusting();
  s.followRedirects = true;
  net::HttpClient client(s);
  // Called directly rather than through attempt(), because the final URL is needed: /seguro
  // answers 302 to /final, and the relative Location stays on the same https server.
  net::HttpResponse r = client.get(secure.url("/seguro"));
  EXPECT_EQ(r.body, "olá");
  EXPECT_EQ(r.effectiveUrl, secure.url("/final"));

  auto error = attempt(s, secure.url("/rebaixar"));
  ASSERT_TRUE(error);
  // Not TlsFailed: the TLS connection worked, and it is the redirect's target that is refused.
  EXPECT_EQ(error->kind(), NetErrorKind::Other) << error->what();
  // Zero connections shows the refusal comes before the client dials the plain server, not after a
  // request has already gone out in the open.
  EXPECT_EQ(plain.connections(), 0);
}

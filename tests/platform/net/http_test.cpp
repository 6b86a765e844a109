#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/text.h"
#include "platform/net/http.h"
#include "tests/platform/net/local_server.h"

namespace net = orvane::platform::net;
using namespace orvane::nettest;
using net::NetErrorKind;

namespace {

net::HttpSettings quick() {
  net::HttpSettings s;
  s.connectTimeout = std::chrono::seconds(5);
  s.timeout = std::chrono::seconds(10);
  return s;
}

// Runs `f`, which must throw NetError; returns it for further checks.
template <typename F>
net::NetError expectNetError(F&& f) {
  try {
    f();
  } catch (const net::NetError& e) {
    return e;
  }
  ADD_FAILURE() << "no NetError thrown";
  return net::NetError(NetErrorKind::Other, {}, "none");
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string chunked(const std::vector<std::string>& chunks) {
  std::string raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  static const char hex[] = "0123456789abcdef";
  for (const auto& c : chunks) {
    std::string size;
    for (std::size_t n = c.size(); n; n >>= 4) size.insert(size.begin(), hex[n & 0xf]);
    raw += size + "\r\n" + c + "\r\n";
  }
  return raw + "0\r\n\r\n";
}

}  // namespace

// First in the binary, so that the library's one-time start-up runs from several threads.
TEST(HttpClient, ClientsOnSeveralThreads) {
  LocalServer server([](const ReceivedRequest& rq) { return respond(200, rq.target); });
  net::HttpClient shared(quick());
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&, i] {
      net::HttpClient own(quick());
      for (int j = 0; j < 5; ++j) {
        const std::string path = "/t" + orvane::core::formatInt(i) + "-" + orvane::core::formatInt(j);
        try {
          if (own.get(server.url(path)).body == path) ++good;
          if (shared.get(server.url(path)).body == path) ++good;
        } catch (const std::exception&) {
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(good, 60);
}

TEST(HttpClient, RoundTripCarriesMethodHeadersAndBody) {
  LocalServer server([](const ReceivedRequest& rq) {
    return respond(201, "resposta de " + rq.method + ": " + rq.body, {{"X-Reply", "ok"}, {"Content-Type", "text/plain"}});
  });
  net::HttpClient client(quick());
  struct Case {
    std::string method, body;
  };
  for (const Case& c : {Case{"GET", ""}, Case{"POST", "{\"nome\":\"Ação São João\"}"}, Case{"PUT", "x=1"},
                        Case{"DELETE", ""}, Case{"PATCH", "parcial"}}) {
    SCOPED_TRACE(c.method);
    net::HttpRequest rq{c.method, server.url("/api/consulta?cnpj=123&uf=SP"), {{"X-Test", "açúcar"}, {"Accept", "text/plain"}}, c.body};
    net::HttpResponse r = client.send(rq);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "resposta de " + c.method + ": " + c.body);
    EXPECT_EQ(r.header("x-reply").value_or("-"), "ok");
    EXPECT_EQ(r.header("content-type").value_or("-"), "text/plain");
    EXPECT_FALSE(r.header("X-Absent").has_value());
    EXPECT_EQ(r.effectiveUrl, rq.url);

    const ReceivedRequest seen = server.requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.target, "/api/consulta?cnpj=123&uf=SP");
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.header("X-Test").value_or("-"), "açúcar");
    EXPECT_EQ(seen.header("User-Agent").value_or("-"), "Orvane");
    EXPECT_FALSE(seen.header("Expect").has_value());
    if (c.method != "GET") {
      EXPECT_EQ(seen.header("Content-Length").value_or("-"), orvane::core::formatInt(c.body.size()));
    }
  }
  // One handle, one kept-alive connection for all of them.
  EXPECT_EQ(server.connections(), 1);
}

TEST(HttpClient, HelpersSetContentTypes) {
  LocalServer server([](const ReceivedRequest&) { return respond(200, "ok"); });
  net::HttpClient client(quick());
  const std::string action = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
  const std::string envelope = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"/>";

  client.postSoap(server.url("/ws"), action, envelope, true);
  client.postSoap(server.url("/ws"), action, envelope, false);
  client.postJson(server.url("/json"), "{\"a\":1}", {{"Authorization", "Bearer t0ken"}});
  client.get(server.url("/plain"));

  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, envelope);
  EXPECT_EQ(seen[0].header("Content-Type").value_or("-"), "application/soap+xml; charset=utf-8; action=\"" + action + "\"");
  EXPECT_FALSE(seen[0].header("SOAPAction").has_value());
  EXPECT_EQ(seen[1].header("Content-Type").value_or("-"), "text/xml; charset=utf-8");
  EXPECT_EQ(seen[1].header("SOAPAction").value_or("-"), "\"" + action + "\"");
  EXPECT_EQ(seen[2].header("Content-Type").value_or("-"), "application/json; charset=utf-8");
  EXPECT_EQ(seen[2].header("Accept").value_or("-"), "application/json");
  EXPECT_EQ(seen[2].header("Authorization").value_or("-"), "Bearer t0ken");
  EXPECT_EQ(seen[3].method, "GET");
  EXPECT_TRUE(seen[3].body.empty());
}

TEST(HttpClient, ErrorStatusIsAnAnswerUntilRaised) {
  LocalServer server([](const ReceivedRequest& rq) {
    if (rq.target == "/fault") return respond(500, "<soap:Fault/>");
    if (rq.target == "/missing") return respond(404, "não encontrado");
    return respond(200, "ok");
  });
  net::HttpClient client(quick());
  net::HttpResponse fault = client.get(server.url("/fault"));
  EXPECT_EQ(fault.status, 500);
  EXPECT_EQ(fault.body, "<soap:Fault/>");

  net::HttpResponse missing = client.get(server.url("/missing"));
  net::NetError e = expectNetError([&] { missing.raiseForStatus(); });
  EXPECT_EQ(e.kind(), NetErrorKind::Http);
  EXPECT_EQ(e.status(), 404);
  EXPECT_EQ(e.host(), "127.0.0.1");
  EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos);
  EXPECT_NE(std::string(e.what()).find("404"), std::string::npos);

  EXPECT_NO_THROW(client.get(server.url("/")).raiseForStatus());
}

TEST(HttpClient, MissingAddressIsNotConfiguredAndContactsNothing) {
  TempDir dir;
  net::HttpClient client(quick());
  for (const std::string url : {"", "   ", "https://", "http:///consulta"}) {
    SCOPED_TRACE("url '" + url + "'");
    for (int call = 0; call < 3; ++call) {
      net::NetError e = expectNetError([&] {
        if (call == 0) client.get(url);
        if (call == 1) client.postSoap(url, "acao", "<x/>");
        if (call == 2) client.download(url, dir.path() / "arquivo.zip");
      });
      EXPECT_EQ(e.kind(), NetErrorKind::NotConfigured);
      EXPECT_STREQ(e.what(), "Endereço não configurado.");
    }
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(HttpClient, UnsafeRequestsAreRefusedBeforeSending) {
  LocalServer server([](const ReceivedRequest&) { return respond(200, "ok"); });
  net::HttpClient client(quick());
  std::vector<net::HttpRequest> bad = {
      {"GET", server.url("/"), {{"X-Injected", "a\r\nX-Evil: 1"}}, ""},
      {"GET", server.url("/"), {{"Bad Name", "v"}}, ""},
      {"GET /x HTTP/1.1\r\n", server.url("/"), {}, ""},
      {"GET", "ftp://127.0.0.1:" + orvane::core::formatInt(server.port()) + "/", {}, ""},
      {"GET", "file:///etc/passwd", {}, ""},
      {"GET", "127.0.0.1:" + orvane::core::formatInt(server.port()) + "/sem-protocolo", {}, ""},
  };
  for (const auto& rq : bad) {
    SCOPED_TRACE(rq.method + " " + rq.url);
    EXPECT_EQ(expectNetError([&] { client.send(rq); }).kind(), NetErrorKind::Other);
  }
  EXPECT_EQ(expectNetError([&] { client.postSoap(server.url("/"), "a\"\r\nX: 1", "<x/>"); }).kind(),
            NetErrorKind::Other);
  EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClient, RefusedConnectionAndSilentServer) {
  net::HttpClient client(quick());
  net::NetError refused = expectNetError([&] { client.get("http://127.0.0.1:" + orvane::core::formatInt(closedPort()) + "/"); });
  EXPECT_EQ(refused.kind(), NetErrorKind::ConnectFailed);
  EXPECT_EQ(refused.host(), "127.0.0.1");
  EXPECT_NE(std::string(refused.what()).find("127.0.0.1"), std::string::npos);

  // Accepts, reads the request, never answers.
  LocalServer silent([](const ReceivedRequest&) { return Reply{"", false, false, true}; });
  net::HttpSettings s = quick();
  s.timeout = std::chrono::milliseconds(400);
  net::HttpClient impatient(s);
  auto start = std::chrono::steady_clock::now();
  net::NetError timeout = expectNetError([&] { impatient.get(silent.url("/")); });
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(timeout.kind(), NetErrorKind::Timeout);
  EXPECT_NE(std::string(timeout.what()).find("127.0.0.1"), std::string::npos);
  EXPECT_GE(elapsed, std::chrono::milliseconds(350));
  // Well under the ten seconds of quick(), with room for a loaded machine.
  EXPECT_LT(elapsed, std::chrono::seconds(8));
  EXPECT_EQ(silent.requests().size(), 1u);
  EXPECT_TRUE(timeout.sent()) << "the request was read";
}

// Whether a request left this machine: never for a name that does not resolve, a
// refused connection or a TLS handshake the link broke (told in Portuguese, without
// the library's English); always once it was written, even if no answer came.
TEST(HttpClient, AFailureSaysWhetherTheRequestLeftThisMachine) {
  net::HttpClient client(quick());
  const std::string porta = orvane::core::formatInt(closedPort());
  LocalServer fechaAntes([](const ReceivedRequest&) { return respond(200, "ok"); },
                         ServerTls{pki().serverCert, pki().serverKey, {}, false, 0, 0});
  fechaAntes.refuseConnections(1000);
  LocalServer leEFecha([](const ReceivedRequest&) { return Reply{"", true, true, false}; });
  net::HttpSettings tls = quick();
  tls.tls.caFile = pki().caCert;
  net::HttpClient seguro(tls);
  const struct {
    const char* nome;
    std::function<void()> pedido;
    bool saiu;
    const char* texto;  // the message when nothing left
  } casos[] = {
      {"a refused connection", [&] { client.postSoap("http://127.0.0.1:" + porta + "/", "a", "<x/>"); }, false,
       "Não foi possível conectar ao servidor 127.0.0.1: verifique o endereço e a rede."},
      {"a name that does not resolve", [&] { client.postSoap("http://servidor-inexistente.invalid/", "a", "<x/>"); },
       false, "Não foi possível conectar ao servidor servidor-inexistente.invalid: verifique o endereço e a rede."},
      {"the TLS handshake broken", [&] { seguro.postSoap(fechaAntes.url("/"), "a", "<x/>"); }, false,
       "Não foi possível conectar ao servidor 127.0.0.1: verifique o endereço e a rede."},
      {"the request read, the connection dropped", [&] { client.postSoap(leEFecha.url("/"), "a", "<x/>"); }, true, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const net::NetError e = expectNetError(c.pedido);
    EXPECT_EQ(e.sent(), c.saiu);
    if (!c.saiu) {
      EXPECT_STREQ(e.what(), c.texto);
    }
  }
  EXPECT_EQ(fechaAntes.requests().size(), 0u);
  EXPECT_EQ(leEFecha.requests().size(), 1u);
}

TEST(HttpClient, ResponseSizeLimitIsAnErrorNeverATruncation) {
  const std::string exact(1000, 'a'), over(1001, 'b');
  struct Case {
    const char* name;
    std::string raw;
    bool fits;
  } cases[] = {
      {"length at the limit", respond(200, exact).raw, true},
      {"length above the limit", respond(200, over).raw, false},
      {"chunked at the limit", chunked({exact.substr(0, 600), exact.substr(600)}), true},
      {"chunked above the limit", chunked({over.substr(0, 600), over.substr(600)}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server([&](const ReceivedRequest&) { return Reply{c.raw}; });
    net::HttpSettings s = quick();
    s.maxResponseSize = 1000;
    net::HttpClient client(s);
    if (c.fits) {
      EXPECT_EQ(client.get(server.url("/")).body, exact);
    } else {
      net::NetError e = expectNetError([&] { client.get(server.url("/")); });
      EXPECT_EQ(e.kind(), NetErrorKind::TooLarge);
      EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos);
    }
  }
}

TEST(HttpClient, DownloadReplacesTheTargetOnlyWhenComplete) {
  std::string payload;
  for (int i = 0; i < 20000; ++i) payload += static_cast<char>(i * 7 % 256);
  LocalServer server([&](const ReceivedRequest& rq) {
    if (rq.target == "/ok") return respond(200, payload);
    if (rq.target == "/missing") return respond(404, "página de erro");
    if (rq.target == "/moved") return respond(302, "", {{"Location", "/ok"}});
    // Announces the whole file, sends a part of it, and the link breaks.
    std::string raw = "HTTP/1.1 200 OK\r\nContent-Length: " + orvane::core::formatInt(payload.size()) + "\r\n\r\n";
    raw += payload.substr(0, 5000);
    return Reply{raw, true, true};
  });
  TempDir dir;
  const auto target = dir.path() / "atualizacao.bin";
  std::ofstream(target) << "versão anterior";

  struct Case {
    const char* path;
    NetErrorKind kind;
    std::uint64_t limit;
  } failures[] = {
      {"/broken", NetErrorKind::Other, 0},
      {"/missing", NetErrorKind::Http, 0},
      {"/moved", NetErrorKind::Http, 0},
      {"/ok", NetErrorKind::TooLarge, 10000},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.path);
    net::HttpSettings s = quick();
    if (c.limit) s.maxDownloadSize = c.limit;
    net::HttpClient client(s);
    EXPECT_EQ(expectNetError([&] { client.download(server.url(c.path), target); }).kind(), c.kind);
    EXPECT_EQ(readFile(target), "versão anterior");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"atualizacao.bin"});
  }

  net::HttpClient client(quick());
  net::HttpResponse r = client.download(server.url("/ok"), target);
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(readFile(target), payload);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"atualizacao.bin"});

  // A new file in a folder that does not exist: nothing is created anywhere.
  EXPECT_EQ(expectNetError([&] { client.download(server.url("/ok"), dir.path() / "nao-existe" / "a.bin"); }).kind(),
            NetErrorKind::Other);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"atualizacao.bin"});
}

TEST(HttpClient, RedirectsAreFollowedOnlyWhenAsked) {
  LocalServer destination([](const ReceivedRequest&) { return respond(200, "destino"); });
  LocalServer origin([&](const ReceivedRequest&) { return respond(301, "", {{"Location", destination.url("/novo")}}); });

  net::HttpClient plain(quick());
  net::HttpResponse r = plain.get(origin.url("/antigo"));
  EXPECT_EQ(r.status, 301);
  EXPECT_EQ(r.header("Location").value_or("-"), destination.url("/novo"));
  EXPECT_TRUE(destination.requests().empty());

  net::HttpSettings s = quick();
  s.followRedirects = true;
  net::HttpClient following(s);
  r = following.get(origin.url("/antigo"));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "destino");
  EXPECT_EQ(r.effectiveUrl, destination.url("/novo"));
  EXPECT_FALSE(r.header("Location").has_value());  // headers of the final answer only
}

TEST(HttpClient, ProxyGetsTheRequestAndItsCredentialsNeverShow) {
  const std::string expectedAuth = "Basic dXN1YXJpbzpzZWdyM2Rv";  // usuario:segr3do
  LocalServer proxy([&](const ReceivedRequest& rq) {
    if (rq.header("Proxy-Authorization").value_or("") != expectedAuth)
      return respond(407, "", {{"Proxy-Authenticate", "Basic realm=\"empresa\""}});
    return respond(200, "via proxy");
  });
  net::HttpSettings s = quick();
  s.proxy = "127.0.0.1:" + orvane::core::formatInt(proxy.port());
  s.proxyUser = "usuario";
  s.proxyPassword = "segr3do";
  // Nothing listens on this loopback address: only the proxy can answer.
  const std::string target = "http://127.0.0.2:9/consulta";
  net::HttpClient client(s);
  net::HttpResponse r = client.get(target);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "via proxy");
  ASSERT_FALSE(proxy.requests().empty());
  EXPECT_EQ(proxy.requests().back().target, target);

  s.proxyPassword = "errada";
  net::HttpClient wrong(s);
  EXPECT_EQ(wrong.get(target).status, 407);

  s.proxy = "127.0.0.1:" + orvane::core::formatInt(closedPort());
  s.proxyPassword = "segr3do";
  net::HttpClient dead(s);
  net::NetError e = expectNetError([&] { dead.get(target); });
  EXPECT_EQ(e.kind(), NetErrorKind::ConnectFailed);
  EXPECT_EQ(std::string(e.what()).find("segr3do"), std::string::npos) << e.what();
}

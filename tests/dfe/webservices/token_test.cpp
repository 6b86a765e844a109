// Every signer of the NF-e family on a token (SoftHSM2, a real PKCS#11 module): the
// invoice, its cancellation event and a number voiding, each signed with the token's
// key and sent over the mutual TLS whose handshake the token signs too; the local
// authority checks every signature against the test CA, as the real one does; and the
// client handshake signed on the token over TLS 1.2 and 1.3.
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <algorithm>
#include <fstream>

#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/token.h"
#include "platform/net/http.h"
#include "platform/os/system.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/scripted_choice.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;

namespace {

class TokenSigningTest : public t::AuthorityTest {
 protected:
  void SetUp() override {
    t::authorityToken("ASSINA");
    t::AuthorityTest::SetUp();
    orvane::platform::os::setConfigDir(folder / "usuario");
  }
  void TearDown() override {
    orvane::platform::os::setConfigDir({});
    t::AuthorityTest::TearDown();
  }
  orvane::testkit::ScriptedPersonWithChoice person;
};

TEST_F(TokenSigningTest, TheInvoiceItsCancellationAndAVoidingAreSignedOnTheTokenAndAccepted) {
  const t::TestToken& tk = t::authorityToken("ASSINA");
  person.answerText(tk.pin, false);
  comp->SetCertificado(nullptr);
  comp->Configuracoes.Certificados.NumeroSerie = tk.certificateSerial;
  comp->Configuracoes.Certificados.ModuloPKCS11 = t::softHsm().module();
  comp->Pessoa = &person;

  NotaFiscal& n = addInvoice(90);
  ASSERT_TRUE(comp->WebServices().Envia(1, true)) << comp->WebServices().Enviar.Msg;
  EXPECT_EQ(n.cStat(), 100);
  ASSERT_TRUE(comp->Cancelamento("Cancelamento a pedido do cliente", 2));
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
  ASSERT_TRUE(comp->WebServices().Inutiliza("12345678000195", "Numeracao pulada por falha", 2026, 55, 3, 100, 120));
  EXPECT_EQ(comp->WebServices().Inutilizacao.cStat, 102);

  // Each document carries the token's certificate, not the file one the fixture loads.
  const std::string own = comp->Certificado()->certificateBase64();
  EXPECT_EQ(comp->Certificado()->tokenLabel(), "ASSINA");
  EXPECT_EQ(own, orvane::platform::dfe::Certificate::fromPkcs12File(tk.p12, t::testCertificates().password)
                     .certificateBase64());
  for (const std::string& signedXml : {n.XMLOriginal(), comp->WebServices().Inutilizacao.XML_ProcInutNFe})
    EXPECT_NE(signedXml.find("<X509Certificate>" + own + "</X509Certificate>"), std::string::npos);
  const auto sent = authority->requests();
  auto event = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.root == "envEvento"; });
  ASSERT_NE(event, sent.end());
  EXPECT_NE(event->message.find("<X509Certificate>" + own + "</X509Certificate>"), std::string::npos)
      << "the cancellation event";
  auto file = folder / "nfeproc.xml";
  std::ofstream(file, std::ios::binary) << n.XMLOriginal();
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infNFe", &out)) << out;

  // One PIN for the token, for every signature and handshake of the run.
  EXPECT_EQ(person.textQuestions().size(), 1u);
  auto names = authority->clientNames();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::all_of(names.begin(), names.end(),
                          [](const std::string& c) { return c == "EMPRESA TESTE:12345678000195"; }))
      << "every handshake made with the token's certificate";
  for (const std::string& line : log) EXPECT_EQ(line.find(tk.pin), std::string::npos) << "the PIN is never logged";
}

TEST_F(TokenSigningTest, TheTokensKeySignsTheClientHandshakeOverTls12AndTls13) {
  // TLS 1.3 signs the handshake with RSA-PSS only; TLS 1.2, what most authorities
  // speak, may sign it with PKCS#1 v1.5: both go through the token.
  const t::TestToken& tk = t::authorityToken("ASSINA");
  person.answerText(tk.pin, false);  // unless an earlier test of this run logged in
  auto cert = orvane::platform::dfe::TokenStore::ofModules({t::softHsm().module()})
                  .open(tk.certificateSerial, {&person, nullptr});
  auto identity = std::make_shared<const orvane::platform::net::ClientIdentity>(cert->nativeKey(),
                                                                               cert->nativeCertificate());
  for (int maxVersion : {TLS1_2_VERSION, 0}) {
    SCOPED_TRACE(maxVersion ? "TLS 1.2" : "TLS 1.3");
    orvane::nettest::ServerTls tls;
    tls.certFile = orvane::nettest::pki().serverCert;
    tls.keyFile = orvane::nettest::pki().serverKey;
    tls.clientCaFile = t::testCertificates().caPem;
    tls.maxVersion = maxVersion;
    orvane::nettest::LocalServer server([](const auto&) { return orvane::nettest::respond(200, "ok"); }, tls);
    orvane::platform::net::HttpSettings settings;
    settings.tls.caFile = orvane::nettest::pki().caCert;
    settings.tls.clientIdentity = identity;
    orvane::platform::net::HttpClient client(settings);
    EXPECT_EQ(client.get(server.url("/")).body, "ok");
    EXPECT_EQ(server.clientNames(), std::vector<std::string>{"EMPRESA TESTE:12345678000195"});
  }
}

}  // namespace

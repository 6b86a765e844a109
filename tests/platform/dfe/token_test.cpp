// Certificates on tokens, against SoftHSM2 (a real PKCS#11 module): the listing of the
// store, the login with the person's PIN, the key that stays on the token, and the
// failures of a wrong PIN and of a token pulled out.
#include <gtest/gtest.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/dfe/certificate_source.h"
#include "platform/dfe/secretstore.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/token.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/dfe/softhsm.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/scripted_choice.h"

namespace pd = orvane::platform::dfe;
namespace os = orvane::platform::os;
namespace t = orvane::testdfe;

namespace {

// Every token of these tests, made before the module is first loaded.
const t::TestToken& token(const std::string& label) {
  // The first call makes the whole list at once, so a test that needs another token adds it here
  // instead of creating it later. The PINs all differ, so one sent to the wrong token would be
  // refused. An unknown label throws std::out_of_range from at().
  static const std::map<std::string, t::TestToken> tokens = t::softHsm().createTokens({
      {"LISTA-A", "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE:12345678000195", "1234"},
      {"LISTA-B", "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA:11222333000181", "3434"},
      {"PIN-A", "/CN=EMPRESA TESTE:12345678000195", "1111"},
      {"PIN-B", "/CN=EMPRESA TESTE:12345678000195", "2222"},
      {"GUARDADO", "/CN=EMPRESA TESTE:12345678000195", "3333"},
      {"TROCADO", "/CN=EMPRESA TESTE:12345678000195", "4444"},
      {"ERRADO", "/CN=EMPRESA TESTE:12345678000195", "5555"},
      {"RETIRADO", "/CN=EMPRESA TESTE:12345678000195", "7777"},
      {"FONTES", "/CN=EMPRESA TESTE:12345678000195", "8888"},
  });
  return tokens.at(label);
}

// Gives each test an empty settings folder and a scripted person of its own. The tokens, and what
// the process remembers of their logins, are shared between tests, so tests that count PIN
// questions use tokens of their own.
class TokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hsm = &t::softHsm();
    // Called for its effect: it makes all the tokens before the test body can load the module.
    token("LISTA-A");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // scratchFolder empties a folder that exists, so the test's name keeps the folders of
    // different tests apart.
    config = t::scratchFolder("token-config-" + name);
    os::setConfigDir(config);
  }
  // Clears the override, so that a test's folder is not still set after it ends.
  void TearDown() override { os::setConfigDir({}); }

  // A new store at each call, limited to the SoftHSM2 module. A PIN remembered between two calls
  // is therefore not kept in the store object.
  pd::TokenStore store() const { return pd::TokenStore::ofModules({hsm->module()}); }
  // Gives the text of the DfeError that f throws, or "(no error)" when it returns, so a missing
  // refusal shows up as a failed comparison. Exceptions of other types pass through and fail the
  // test.
  std::string message(const std::function<void()>& f) const {
    try {
      f();
    } catch (const pd::DfeError& e) {
      return e.what();
    }
    return "(no error)";
  }
  // The PIN the person types next, and whether the person ticks keeping it.
  void types(const std::string& pin, bool keep) { person.answerText(pin, keep); }
  // The PIN questions asked so far.
  int pinQuestions() const {
    // Counts by title, so other text questions do not disturb the number. The title must match the
    // one the token code uses.
    return static_cast<int>(std::count_if(person.textQuestions().begin(), person.textQuestions().end(),
                                          [](const auto& q) { return q.title == "PIN do token"; }));
  }
  // Joins the raw bytes of the files in the settings folder, so one search tells whether a PIN was
  // written there in clear.
  std::string configFiles() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(config)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      all += s.str();
    }
    return all;
  }

  t::SoftHsm* hsm = nullptr;
  std::filesystem::path config;
  // Answers are queued by types() before the call that asks. A question that finds none left is
  // taken as the person closing the dialog.
  orvane::testkit::ScriptedPersonWithChoice person;
};

// The pointer goes into the caller's list and lasts as long as that list; nullptr means not found.
// Serials are compared as exact text, without normalizing.
const pd::TokenCertificate* find(const std::vector<pd::TokenCertificate>& list, const std::string& serial) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const pd::TokenCertificate& c) { return c.certificate.serialNumber == serial; });
  return it == list.end() ? nullptr : &*it;
}

TEST_F(TokenTest, TheStoreListsEveryTokensCertificatesOnceWithSerialHolderCnpjIssuerAndValidity) {
  const t::TestToken& a = token("LISTA-A");
  const t::TestToken& b = token("LISTA-B");
  auto registered = pd::TokenStore::registeredModules();
  EXPECT_NE(std::find(registered.begin(), registered.end(), hsm->module()), registered.end())
      << "p11-kit registers the module";
  EXPECT_TRUE(std::none_of(registered.begin(), registered.end(),
                           [](const auto& m) { return m.filename().string().find("trust") != std::string::npos; }))
      << "the trust module holds the system's roots, no one's signing certificate";

  // The module named in the settings is also in p11-kit's list: it is read once.
  pd::TokenStore both({hsm->module()});
  auto list = both.certificates();
  // The module reaches the store by two routes, so 2 here would mean the same certificate was read
  // twice.
  EXPECT_EQ(std::count_if(list.begin(), list.end(),
                          [&](const auto& c) { return c.certificate.serialNumber == a.certificateSerial; }),
            1);
  const pd::TokenCertificate* ca = find(list, a.certificateSerial);
  const pd::TokenCertificate* cb = find(list, b.certificateSerial);
  // Stops the test before the pointers are used below.
  ASSERT_TRUE(ca && cb);
  // The validity depends on when openssl ran, so the expected dates come from the PKCS#12 file of
  // the same certificate.
  auto file = pd::Certificate::fromPkcs12File(a.p12, t::testCertificates().password);
  EXPECT_EQ(ca->certificate.holderName, "EMPRESA TESTE");
  EXPECT_EQ(ca->certificate.cnpj, "12345678000195");
  EXPECT_EQ(ca->certificate.authority, "AC TESTE ORVANE");
  EXPECT_EQ(ca->certificate.notBefore, file.notBefore());
  EXPECT_EQ(ca->certificate.notAfter, file.notAfter());
  EXPECT_EQ(ca->tokenLabel, "LISTA-A");
  EXPECT_EQ(ca->tokenSerial, a.serial);
  EXPECT_EQ(ca->module, hsm->module());
  EXPECT_EQ(cb->certificate.holderName, "OUTRA EMPRESA");
  EXPECT_EQ(cb->certificate.cnpj, "11222333000181");
  EXPECT_EQ(cb->tokenLabel, "LISTA-B");
  EXPECT_NE(a.serial, b.serial);
  EXPECT_TRUE(person.messages().empty()) << "listing asks for no PIN";
}

TEST_F(TokenTest, TheKeySignsOnTheTokenAsTheFileKeyDoesAndNeverComesOut) {
  const t::TestToken& tk = token("LISTA-A");
  // The answer has to be queued before open, which is where the PIN is asked.
  types(tk.pin, false);
  pd::SecretStore secrets;
  auto onToken = store().open(tk.certificateSerial, {&person, &secrets});
  // Key and certificate are the same as on the token, which makes this the reference for the
  // comparisons below.
  auto fromFile = std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(tk.p12, t::testCertificates().password));
  EXPECT_EQ(onToken->tokenLabel(), "LISTA-A");
  EXPECT_EQ(onToken->certificateBase64(), fromFile->certificateBase64());
  // RSA PKCS#1 v1.5 is deterministic: the same key gives the same bytes.
  EXPECT_EQ(onToken->signSha1("conteúdo"), fromFile->signSha1("conteúdo"));
  EXPECT_EQ(onToken->signSha256("conteúdo"), fromFile->signSha256("conteúdo"));
  // The process holds only the token's handle: no private exponent.
  BIGNUM* d = nullptr;
  // The query returns 0 when the key does not give out the exponent; d then stays null, which
  // BN_free accepts.
  EXPECT_EQ(EVP_PKEY_get_bn_param(onToken->nativeKey(), OSSL_PKEY_PARAM_RSA_D, &d), 0);
  BN_free(d);
  // The control for the check above: the same query does find the exponent in a key that has one,
  // so the 0 is no mistake in the query.
  ASSERT_EQ(EVP_PKEY_get_bn_param(fromFile->nativeKey(), OSSL_PKEY_PARAM_RSA_D, &d), 1) << "the file key has one";
  BN_free(d);

  const std::string xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                          "<ide><cUF>35</cUF></ide></infNFe></NFe>";
  std::string byToken = pd::XmlSigner(onToken).signText(xml, "NFe", "infNFe");
  // The whole signed documents can be compared, since the signature bytes and the embedded
  // certificate are the same on both sides.
  EXPECT_EQ(byToken, pd::XmlSigner(fromFile).signText(xml, "NFe", "infNFe"));
  auto dir = t::scratchFolder("token-signed");
  std::ofstream(dir / "nfe.xml", std::ios::binary) << byToken;
  std::string out;
  // xmlsec1 judges the result independently of the signer under test, and checks the chain up to
  // the test CA.
  EXPECT_TRUE(t::xmlsecCommandVerifies(dir / "nfe.xml", "infNFe", &out)) << out;
}

TEST_F(TokenTest, ThePinIsAskedOncePerTokenAndKeptOnlyWhenThePersonTicksIt) {
  const t::TestToken& a = token("PIN-A");
  const t::TestToken& b = token("PIN-B");
  pd::SecretStore secrets;
  pd::TokenLogin login{&person, &secrets};
  types("1111", false);
  // The store is a temporary and is gone at the end of this statement; the login has to outlive it
  // for the next line to pass.
  store().open(a.certificateSerial, login)->signSha1("x");
  // A second question would find no PIN typed and fail.
  EXPECT_NO_THROW(store().open(a.certificateSerial, login)->signSha1("y")) << "once for the whole run";
  // An assertion that stops the test, because the next line takes the first question without
  // looking.
  ASSERT_EQ(pinQuestions(), 1);
  const auto& q = person.textQuestions()[0];
  EXPECT_EQ(q.prompt, "Digite o PIN do token \"PIN-A\" para usar o certificado de EMPRESA TESTE:");
  EXPECT_TRUE(q.secret);
  EXPECT_EQ(q.choice, "Guardar o PIN neste computador") << "the choice is offered beside the PIN";
  EXPECT_TRUE(person.messages().empty()) << "no second question after the PIN";
  // A kept PIN is filed under the serial number of the token, not that of the certificate.
  EXPECT_FALSE(secrets.contains(pd::TokenStore::pinReference(a.serial))) << "not ticked: not kept";

  types("2222", true);
  // PIN-A and PIN-B carry the same subject, so the certificate's serial number alone decides which
  // token is opened and whose PIN is asked.
  store().open(b.certificateSerial, login)->signSha1("x");
  EXPECT_EQ(pinQuestions(), 2) << "another token, another PIN";
  EXPECT_EQ(secrets.secret(pd::TokenStore::pinReference(b.serial)), "2222");
  EXPECT_EQ(configFiles().find("2222"), std::string::npos) << "kept protected, never in clear";
}

TEST_F(TokenTest, AKeptPinOpensTheTokenWithoutAskingAndOneTheTokenRefusesIsDropped) {
  const t::TestToken& a = token("GUARDADO");
  const t::TestToken& b = token("TROCADO");
  pd::SecretStore secrets;
  secrets.store(pd::TokenStore::pinReference(a.serial), "3333");
  // The token's real PIN is 4444; 0000 plays a PIN that was changed after it was kept.
  secrets.store(pd::TokenStore::pinReference(b.serial), "0000");
  // With no person to ask, this passes only if the kept PIN is enough.
  store().open(a.certificateSerial, {nullptr, &secrets})->signSha1("x");

  // The kept PIN no longer opens the token: dropped, and the person is asked.
  types("4444", false);
  store().open(b.certificateSerial, {&person, &secrets})->signSha1("x");
  EXPECT_EQ(pinQuestions(), 1);
  // The PIN typed was not ticked for keeping, so nothing takes the place of the one dropped.
  EXPECT_FALSE(secrets.contains(pd::TokenStore::pinReference(b.serial)));
}

TEST_F(TokenTest, AWrongOrMissingPinIsRefusedWithTheTokensMessageAndNothingIsOpened) {
  const t::TestToken& tk = token("ERRADO");
  pd::SecretStore secrets;
  // Ticked on purpose: the refusal must win over the wish to keep the PIN.
  types("9999", true);
  std::string m = message([&] { store().open(tk.certificateSerial, {&person, &secrets}); });
  // rfind with position 0 tests how the text starts. What follows the parenthesis comes from the
  // module and is not fixed here.
  EXPECT_EQ(m.rfind("O token \"ERRADO\" recusou o PIN: PIN incorreto (", 0), 0u) << m;
  EXPECT_NE(m.find("Nada foi assinado."), std::string::npos) << m;
  EXPECT_EQ(m.find("9999"), std::string::npos) << "the PIN itself is never in a message";
  EXPECT_FALSE(secrets.contains(pd::TokenStore::pinReference(tk.serial))) << "a refused PIN is not kept, ticked or not";

  // The person closes the dialog; nobody there at all.
  EXPECT_EQ(message([&] { store().open(tk.certificateSerial, {&person, &secrets}); }),
            "O PIN do token \"ERRADO\" não foi informado. Nada foi assinado.");
  // An empty login has neither a person nor a secret store, and gets another message than a person
  // who gives no PIN.
  EXPECT_EQ(message([&] { store().open(tk.certificateSerial, {}); }),
            "O token \"ERRADO\" pede o PIN, e não há quem o digite. Nada foi assinado.");

  // The right PIN after all this still opens it.
  types("5555", false);
  // Shows that the failed attempts left nothing behind that blocks a later login: the PIN is asked
  // again and accepted.
  EXPECT_NO_THROW(store().open(tk.certificateSerial, {&person, &secrets}));
}

TEST_F(TokenTest, TwoTokensAreToldApartBySerialNumberWrittenAnyWay) {
  const t::TestToken& b = token("LISTA-B");
  types(b.pin, false);
  // As Windows shows it: lower case, in pairs, with a leading zero.
  std::string spaced = "0";
  // A blank goes before each even position but the first: "70A1F3" becomes "070 a1 f3", the extra
  // zero making the first group three digits long.
  for (std::size_t i = 0; i < b.certificateSerial.size(); ++i) {
    if (i && i % 2 == 0) spaced += ' ';
    // tolower is undefined for negative values, hence the step through unsigned char.
    spaced += static_cast<char>(std::tolower(static_cast<unsigned char>(b.certificateSerial[i])));
  }
  auto cert = store().open(spaced, {&person, nullptr});
  ASSERT_FALSE(person.textQuestions().empty());
  EXPECT_EQ(person.textQuestions().back().choice, "") << "no secret store: nowhere to keep the PIN, no box";
  EXPECT_EQ(cert->tokenLabel(), "LISTA-B");
  // The certificate gives its serial in the usual form, whatever way it was written in the
  // request.
  EXPECT_EQ(cert->serialNumber(), b.certificateSerial);

  EXPECT_EQ(message([&] { store().open("ABCDEF0123", {&person, nullptr}); }),
            "Nenhum token conectado tem o certificado de número de série ABCDEF0123: conecte o token e tente de novo.");
  // A serial of blanks counts as not given, which is a different error from one that no token
  // holds.
  EXPECT_EQ(message([&] { store().open(" ", {&person, nullptr}); }),
            "O número de série do certificado do token não foi informado.");
}

// The company's certificate sources asked in order: the stored file, the file on
// disk, then the tokens; by serial number the one that holds it, without one the
// first file. Before the token pulled out below (SoftHSM2 lists no token after it).
TEST_F(TokenTest, TheCertificateSourcesAreAskedInOrderStoredFileFileThenTokens) {
  // Nothing has logged in to this token before, so the single PIN question counted below belongs
  // to this test.
  const t::TestToken& tk = token("FONTES");
  const auto& certs = t::testCertificates();
  std::ifstream in(certs.otherP12, std::ios::binary);
  // The whole file as bytes, the form in which storedPkcs12Source takes it. The extra parentheses
  // keep the line from being read as a function declaration.
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string issuer = pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password).serialNumber();
  const std::string other = pd::Certificate::fromPkcs12File(certs.otherP12, certs.password).serialNumber();
  const std::string senha = certs.password;
  // Captures its own copy of the password, so the sources can call it later whatever happens to
  // the local variable.
  auto password = [senha] { return senha; };
  auto wrong = [] { return std::string("errada"); };
  pd::SecretStore secrets;
  const auto guardado = pd::storedPkcs12Source(stored, password);
  const auto arquivo = pd::pkcs12FileSource(certs.issuerP12, password);
  const auto tokens = pd::tokenSource({hsm->module(), {}}, {&person, &secrets});
  // One row per request. An empty `used` means a refusal is expected, and an empty `error` beside
  // it means any message will do. For an issuer serial of 4F2A the row with blanks and colons asks
  // for "00 4F:2A" and must still find it.
  struct Case {
    const char* what;
    pd::CertificateSources sources;
    std::string serial;
    std::string used;   // the serial number of the certificate given; empty: refused
    std::string error;  // the refusal, or the start of it
    bool pin;           // the token's key (its PIN asked once for the whole run)
  } cases[] = {
      {"no serial: the stored file before the file", {guardado, arquivo, tokens}, "", other, "", false},
      {"no serial, nothing stored: the file", {arquivo, tokens}, "", issuer, "", false},
      {"no serial and only tokens: nothing to use", {tokens}, "", "", "Nenhum certificado digital configurado.", false},
      {"the file's serial written with blanks and colons", {guardado, arquivo, tokens},
       "00 " + issuer.substr(0, 2) + ":" + issuer.substr(2), issuer, "", false},
      {"a serial the files do not hold: the token's", {guardado, arquivo, tokens}, tk.certificateSerial,
       tk.certificateSerial, "", true},
      {"a stored file that does not open is passed over for the token",
       {pd::storedPkcs12Source("nao e um pfx", password), tokens}, tk.certificateSerial, tk.certificateSerial, "",
       true},
      {"a serial no source holds: the tokens say so", {guardado, arquivo, tokens}, "ABCDEF0123", "",
       "Nenhum token conectado tem o certificado de número de série ABCDEF0123: conecte o token e tente de novo.",
       false},
      {"a serial the only file does not hold", {arquivo}, "ABCDEF0123", "",
       "O certificado do arquivo " + certs.issuerP12.string() + " não é o de número de série ABCDEF0123.", false},
      {"no serial and a wrong password: refused, not the next file",
       {pd::storedPkcs12Source(stored, wrong), arquivo}, "", "", "", false},
  };
  // One answer for the whole table: two rows use the token's key, and the second must get by on
  // the first one's login.
  types(tk.pin, false);
  for (const Case& c : cases) {
    // Adds the row's description to a failure, which would otherwise show only the line in the
    // loop.
    SCOPED_TRACE(c.what);
    if (c.used.empty()) {
      const std::string m = message([&] { pd::openCertificate(c.sources, c.serial); });
      EXPECT_NE(m, "(no error)");
      // The row with the wrong password alone leaves the message open; what counts there is that
      // the next file is not used instead.
      if (!c.error.empty()) {
        EXPECT_EQ(m, c.error);
      }
      continue;
    }
    auto used = pd::openCertificate(c.sources, c.serial);
    EXPECT_EQ(pd::normalizedSerial(used->serialNumber()), pd::normalizedSerial(c.used));
    // A certificate from a file has an empty token label, which tells the two kinds of source
    // apart.
    EXPECT_EQ(used->tokenLabel(), c.pin ? "FONTES" : "");
  }
  EXPECT_EQ(pinQuestions(), 1);

  // The chooser's list: each serial once, where the sources first find it; a file
  // that does not open is told and the others listed; no PIN asked.
  std::vector<std::string> failures;
  // tk.p12 holds the same certificate as the FONTES token and stands before the tokens, so the
  // list has to drop the second find. The stored file gets the wrong password to produce the one
  // failure.
  const auto list = pd::listCertificates(
      {pd::storedPkcs12Source(stored, wrong), pd::pkcs12FileSource(tk.p12, password), arquivo, tokens}, &failures);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("O certificado guardado no banco de dados não pôde ser lido: ", 0), 0u) << failures[0];
  // Compares normalized serials, since the sources need not write them alike. The result points
  // into `list`, or is nullptr.
  auto where = [&](const std::string& serial) -> const pd::SourcedCertificate* {
    for (const auto& c : list)
      if (pd::normalizedSerial(c.certificate.serialNumber) == pd::normalizedSerial(serial)) return &c;
    return nullptr;
  };
  const auto* own = where(tk.certificateSerial);
  ASSERT_TRUE(own && where(issuer));
  EXPECT_EQ(std::count_if(list.begin(), list.end(),
                          [&](const auto& c) {
                            return pd::normalizedSerial(c.certificate.serialNumber) ==
                                   pd::normalizedSerial(tk.certificateSerial);
                          }),
            1);
  // The file comes first in the order of the sources, so it is the origin shown even though the
  // token holds the certificate too.
  EXPECT_EQ(own->origin, pd::CertificateOrigin::File);
  EXPECT_EQ(own->location, tk.p12.string());
  EXPECT_EQ(where(issuer)->origin, pd::CertificateOrigin::File);
  // This certificate is in none of the files listed, so it can come only from its token. It has
  // the issuer's subject but another serial, and therefore an entry of its own.
  const auto* onToken = where(token("LISTA-A").certificateSerial);
  ASSERT_TRUE(onToken);
  EXPECT_EQ(onToken->origin, pd::CertificateOrigin::Token);
  EXPECT_EQ(onToken->location, "LISTA-A");
  // The serial in `other` is held by the stored file alone, so failing to open that file must
  // leave it out.
  EXPECT_EQ(where(other), nullptr) << "the stored file did not open";
  // Still the one question from the table: listing added none.
  EXPECT_EQ(pinQuestions(), 1);
}

// Has to stay the last test: it deletes a token, and listings in this process fail after that.
// GoogleTest runs the tests of a suite in the order they are written unless told to shuffle.
TEST_F(TokenTest, ATokenPulledOutBetweenTwoSignaturesGivesAClearErrorOnTheSecond) {
  const t::TestToken& tk = token("RETIRADO");
  types("7777", false);
  auto cert = store().open(tk.certificateSerial, {&person, nullptr});
  pd::XmlSigner signer(cert);
  const std::string xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                          "<ide/></infNFe></NFe>";
  // Proves that the login and the key work while the token is there, so the later failure can be
  // put down to its removal.
  EXPECT_NO_THROW(signer.signText(xml, "NFe", "infNFe"));
  // The certificate and the signer stay open across this, as when a token is pulled out of a
  // running program.
  hsm->deleteToken(tk);
  std::string m = message([&] { signer.signText(xml, "NFe", "infNFe"); });
  EXPECT_EQ(m.rfind("O token \"RETIRADO\" não assinou: foi retirado, bloqueado ou não responde (", 0), 0u) << m;
  // SoftHSM2 answers the next listing with a general error; a module whose token is
  // pulled out says the token is absent.
  m = message([&] { store().open(tk.certificateSerial, {&person, nullptr}); });
  EXPECT_TRUE(m.find("Nenhum token conectado tem o certificado") == 0 ||
              m.find("não conseguiu listar os tokens (") != std::string::npos)
      << m;
}

}  // namespace

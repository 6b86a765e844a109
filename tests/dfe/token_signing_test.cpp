// NF-e signed with a certificate on a token (SoftHSM2, a real PKCS#11 module), as the
// settings name it: by serial number, with the PIN the person types.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfe/component.h"
#include "platform/dfe/certificate.h"
#include "platform/os/system.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/softhsm.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/testkit.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

namespace {

// Every token of these tests, made before the module is first loaded.
const t::TestToken& token(const std::string& label) {
  // Built once, at the first call, with both tokens together, so asking for either label also
  // makes the other.
  static const std::map<std::string, t::TestToken> tokens = t::softHsm().createTokens({
      {"NFE", "/C=BR/O=ICP-Brasil/OU=Certificado PJ A3/CN=EMPRESA TESTE:12345678000195", "2468"},
      {"NFE-RETIRADO", "/C=BR/O=ICP-Brasil/OU=Certificado PJ A3/CN=EMPRESA TESTE:12345678000195", "1357"},
  });
  // at() throws on a label that is not in the table, so a misspelt one fails at once.
  return tokens.at(label);
}

class NFeTokenSigning : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called for its effect only: it makes the tokens before a test body can load the module.
    token("NFE");
    // The folder carries the name of the running test, so what one test leaves in its
    // configuration is not found by another.
    orvane::platform::os::setConfigDir(t::scratchFolder(
        std::string("token-nfe-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { orvane::platform::os::setConfigDir({}); }

  // A component whose settings name the token's certificate by serial number.
  std::unique_ptr<TZAZiNFe> onToken(const t::TestToken& tk) {
    auto comp = t::makeComponent();
    // With the certificate of makeComponent() still in place the settings would not be consulted,
    // and the token would never be reached.
    comp->SetCertificado(nullptr);
    comp->Configuracoes.Certificados.NumeroSerie = tk.certificateSerial;
    comp->Configuracoes.Certificados.ModuloPKCS11 = t::softHsm().module();
    // The component keeps a plain pointer to the fixture's member. The tests hold the component in
    // a local variable, so it is gone before the fixture is.
    comp->Pessoa = &person;
    return comp;
  }
  // Stands for the person at the keyboard: a test gives the PIN with answerText() before the call
  // that asks for it.
  orvane::testkit::ScriptedInteraction person;
};

TEST_F(NFeTokenSigning, AWrongPinSignsNothingAndTheRightOneSignsAsTheFileKeyWould) {
  const t::TestToken& tk = token("NFE");
  auto comp = onToken(tk);
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  person.answerText("0000");
  try {
    n.Assinar();
    ADD_FAILURE() << "signed with a wrong PIN";
  } catch (const EZAZiNFeException& e) {
    // Compared only up to the opening parenthesis; the detail that follows is left open.
    EXPECT_EQ(std::string(e.what()).rfind("O token \"NFE\" recusou o PIN: PIN incorreto (", 0), 0u) << e.what();
  }
  EXPECT_TRUE(n.NFe().signature.DigestValue.empty());
  EXPECT_TRUE(n.XMLOriginal().empty()) << "nothing generated for signing either";

  // The same component and invoice are used again, so a refused PIN must leave the token open to
  // another try.
  person.answerText(tk.pin);
  ASSERT_NO_THROW(n.Assinar());
  EXPECT_EQ(comp->Certificado()->tokenLabel(), "NFE");

  auto fromFile = t::makeComponent();
  // The file holds the same key as the token, so the two components differ only in where the key
  // is kept.
  fromFile->SetCertificado(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(tk.p12, t::testCertificates().password)));
  NotaFiscal& f = fromFile->NotasFiscais.Add();
  t::fillBase(f.NFe(), 55);
  f.Assinar();
  // Equality of the whole text needs two things: fillBase() giving both invoices the same content,
  // and a signature that has no random part.
  EXPECT_EQ(n.XMLAssinado(), f.XMLAssinado()) << "the same key signs the same bytes, on the token or in a file";

  auto dir = t::scratchFolder("token-nfe");
  std::ofstream(dir / "nfe.xml", std::ios::binary) << n.XMLAssinado();
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(dir / "nfe.xml", "infNFe", &out)) << out;
  EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao();
}

// Before the token pulled out below: SoftHSM2 lists no token of the process after a deletion.
TEST_F(NFeTokenSigning, TheSerialNumberNamesTheStoredFileTheFileOrElseATokensCertificate) {
  const t::TestToken& tk = token("NFE");
  const auto& certs = t::testCertificates();
  std::ifstream in(certs.otherP12, std::ios::binary);
  // The bytes of the other certificate's file, to be given to the settings as stored data and not
  // as a path.
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string issuer = pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password).serialNumber();
  const std::string other = pd::Certificate::fromPkcs12File(certs.otherP12, certs.password).serialNumber();
  // The cases cover three sources: stored data, a file path and the token. Without a serial number
  // the stored data wins over the path. With one, the source that holds that certificate is used,
  // and the token is turned to when neither file has it. A certificate found in a file is used
  // from there even if the token has it too, and then no PIN is asked.
  struct Case {
    const char* what;
    bool withStored;
    std::filesystem::path file;
    std::string serial;
    std::string used;       // the serial number of the certificate used
    bool onToken;           // its key on the token (the PIN asked)
  } cases[] = {
      {"no serial: the stored file before the file", true, certs.issuerP12, "", other, false},
      {"no serial, nothing stored: the file", false, certs.issuerP12, "", issuer, false},
      {"the stored file's serial", true, certs.issuerP12, other, other, false},
      {"the file's serial, written as Windows shows it", true, certs.issuerP12, "00" + issuer, issuer, false},
      {"the file holds the token's certificate: the file, no PIN", false, tk.p12, tk.certificateSerial,
       tk.certificateSerial, false},
      {"another serial: the token that holds it", true, certs.issuerP12, tk.certificateSerial, tk.certificateSerial,
       true},
      {"a file that does not open is passed over for the token", false, "/nao/existe.pfx", tk.certificateSerial,
       tk.certificateSerial, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto comp = onToken(tk);
    auto& cfg = comp->Configuracoes;
    cfg.Certificados.NumeroSerie = c.serial;
    cfg.Certificados.ArquivoPFX = c.file;
    // Empty data stands for nothing stored.
    cfg.Certificados.DadosPFX = c.withStored ? stored : std::string();
    cfg.Certificados.Senha = "ref:pfx";
    const std::string password = certs.password;
    // The one password serves both the stored data and the file, whichever is opened. It is
    // captured by value, so the resolver does not depend on a local of this loop.
    cfg.Segredos = [password](std::string_view ref) {
      if (ref != "ref:pfx") throw std::runtime_error("segredo desconhecido");
      return password;
    };
    // Drops what an earlier case left unanswered, so that a case meant to stay with a file has no
    // PIN waiting.
    person.clear();
    if (c.onToken) person.answerText(tk.pin);
    auto used = comp->Certificado();
    // Both sides are normalised because the same number can be written in different ways, as in
    // the case with "00" in front.
    EXPECT_EQ(pd::normalizedSerial(used->serialNumber()), pd::normalizedSerial(c.used));
    // A label means the key is on a token. An empty one is expected exactly in the cases that ask
    // for no PIN.
    EXPECT_EQ(used->tokenLabel().empty(), !c.onToken);
  }
}

TEST_F(NFeTokenSigning, ATokenPulledOutBetweenTwoInvoicesFailsTheSecondClearly) {
  // This test has a token of its own because it deletes it; the other tests use "NFE".
  const t::TestToken& tk = token("NFE-RETIRADO");
  auto comp = onToken(tk);
  person.answerText(tk.pin);
  NotaFiscal& first = comp->NotasFiscais.Add();
  t::fillBase(first.NFe(), 55);
  ASSERT_NO_THROW(first.Assinar());
  // Deleted after the component has already signed with it, so the second invoice meets a token
  // that was open and is now gone.
  t::softHsm().deleteToken(tk);

  NotaFiscal& second = comp->NotasFiscais.Add();
  t::fillBase(second.NFe(), 55);
  // Another number makes it a different invoice from the first, which keeps the number fillBase()
  // gave it.
  second.NFe().Ide.nNF = 1235;
  try {
    second.Assinar();
    ADD_FAILURE() << "signed without the token";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha ao assinar a nota: O token \"NFE-RETIRADO\" não assinou: foi "
                                          "retirado, bloqueado ou não responde (", 0),
              0u)
        << e.what();
  }
  EXPECT_TRUE(second.NFe().signature.DigestValue.empty());
  // Verification works from the signed document, so it still succeeds without the token.
  EXPECT_TRUE(first.VerificarAssinatura()) << "the first stays signed";
  // The next try opens the token again from the settings, and says it is missing.
  EXPECT_THROW(second.Assinar(), EZAZiNFeException);
}

}  // namespace

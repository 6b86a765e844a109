/*
 * Signs invoices filled by the fixture and judges the result by the XML, the signature fields of
 * the model, VerificarAssinatura() and, in one test, the xmlsec command. The usual order is
 * component, certificate, Add(), fillBase(), then Assinar(), because signing works on what the
 * model and settings hold at that moment. A certificate is either handed over with
 * SetCertificado() or named in the settings, and a refused one must leave the digest empty. The
 * test of the secret store also moves the configuration folder, which lies outside the component,
 * and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/secretstore.h"
#include "platform/os/system.h"
#include "dfe/common/inifile.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

TEST(NFeSigning, OneChangedByteOfInfNFeBreaksTheSignatureForTheCommandLineChecker) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.Assinar();
  std::string xml = n.XMLAssinado();
  auto dir = t::scratchFolder("tamper");
  std::ofstream(dir / "ok.xml", std::ios::binary) << xml;
  std::string out;
  // The untouched document has to pass first; without that, the failure of the changed one would
  // prove nothing about the change.
  ASSERT_TRUE(t::xmlsecCommandVerifies(dir / "ok.xml", "infNFe", &out)) << out;

  std::string tampered = xml;
  // "<xNome>" is 7 characters long, so p + 7 is the E of EMPRESA, which becomes FMPRESA. The
  // length and the tags stay the same, and the document is still well-formed XML.
  std::size_t p = tampered.find("<xNome>EMPRESA TESTE LTDA");
  ASSERT_NE(p, std::string::npos);
  tampered[p + 7] = 'F';  // one byte inside infNFe
  std::ofstream(dir / "bad.xml", std::ios::binary) << tampered;
  EXPECT_FALSE(t::xmlsecCommandVerifies(dir / "bad.xml", "infNFe"));
  // Puts the changed text into the same invoice, so the component's own check judges the very
  // bytes the command refused.
  n.SetXMLOriginal(tampered);
  EXPECT_FALSE(n.VerificarAssinatura());
  // rfind with position 0 compares only the start of the message. 1234 is the invoice number; what
  // follows the line break is left open.
  EXPECT_EQ(n.ErroValidacao().rfind("Falha na validação da assinatura da nota: 1234\n", 0), 0u) << n.ErroValidacao();
}

TEST(NFeSigning, SignatureValuesGoBackIntoTheModelAndAreWrittenAgainUnchanged) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.Assinar();
  const TSignature& s = n.NFe().signature;
  EXPECT_EQ(s.URI, "#" + n.NFe().infNFe.ID);
  // Base64 writes the 20 bytes of a SHA-1 digest as 28 characters: seven groups of four, the last
  // one padded.
  EXPECT_EQ(s.DigestValue.size(), 28u);
  EXPECT_FALSE(s.SignatureValue.empty());
  EXPECT_FALSE(s.X509Certificate.empty());
  // A copy, taken before the text is generated again, so the comparisons below have a fixed value
  // to go by.
  std::string signedText = n.XMLAssinado();
  // Generating again from the model reproduces the signed document byte for byte.
  EXPECT_EQ(n.GerarXML(), signedText);
  // Verified after the regeneration, and the text is compared once more because checking a
  // signature must not rewrite it.
  EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao();
  EXPECT_EQ(n.XMLAssinado(), signedText);
}

TEST(NFeSigning, CertificateOfAnotherCompanyIsRefused) {
  auto comp = t::makeComponent();
  const auto& certs = t::testCertificates();
  // Takes the place of the certificate makeComponent() set up; the issuer of the invoice stays the
  // same, so the two no longer match.
  comp->SetCertificado(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(certs.otherP12, certs.password)));
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  try {
    n.Assinar();
    FAIL() << "signed with a certificate of another CNPJ";
  } catch (const EZAZiNFeException& e) {
    EXPECT_NE(std::string(e.what()).find("11222333000181"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(n.NFe().signature.DigestValue.empty());
}

TEST(NFeSigning, ABranchSignsWithItsHeadOfficesCertificate) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  // A CNPJ has 8 digits for the company, 4 for the branch and 2 check digits: 12345678, 0002, 76.
  // The certificate shares the first eight, and that is enough to sign.
  n.NFe().Emit.CNPJCPF = "12345678000276";  // branch 0002 of the certificate's company
  ASSERT_NO_THROW(n.Assinar());
  EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao();
  // The key must carry the CNPJ of the branch that issues, not that of the head office named by
  // the certificate.
  EXPECT_NE(n.NumID().find("12345678000276"), std::string::npos);
}

TEST(NFeSigning, ACertificateOutsideItsValidityIsRefusedWithItsDatesAndNothingIsSignedOrSaved) {
  const auto& more = t::moreCertificates();
  struct Case {
    std::filesystem::path p12;
    const char* dates;
  } cases[] = {{more.expiredP12, "venceu em 01/01/2021 (válido de 01/01/2020 a 01/01/2021)"},
               {more.notYetValidP12, "vale a partir de 01/01/2040 (válido de 01/01/2040 a 01/01/2041)"}};
  for (const auto& c : cases) {
    auto comp = t::makeComponent();
    comp->SetCertificado(std::make_shared<const pd::Certificate>(
        pd::Certificate::fromPkcs12File(c.p12, t::testCertificates().password)));
    auto dir = t::scratchFolder("vencido");
    // With saving on and the folder fresh, a file written before the refusal would show in the
    // emptiness check below.
    comp->Configuracoes.Arquivos.Salvar = true;
    comp->Configuracoes.Arquivos.PathNFe = dir;
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    try {
      n.Assinar();
      ADD_FAILURE() << "signed with " << c.p12;
    } catch (const EZAZiNFeException& e) {
      EXPECT_NE(std::string(e.what()).find(c.dates), std::string::npos) << e.what();
    }
    EXPECT_TRUE(n.NFe().signature.DigestValue.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
  }
}

TEST(NFeSigning, CertificateFromSettingsResolvesItsPasswordThroughTheSecretStore) {
  auto comp = t::makeComponent();
  const auto& certs = t::testCertificates();
  // Clears the certificate set by makeComponent(), so that signing has to load the one the
  // settings name.
  comp->SetCertificado(nullptr);
  comp->Configuracoes.Certificados.ArquivoPFX = certs.issuerLegacyP12;
  comp->Configuracoes.Certificados.Senha = "ref:pfx";
  // The setting holds a reference, not the password. The resolver throws on any other text, so
  // signing succeeds only if the reference arrives exactly as it was set.
  comp->Configuracoes.Segredos = [&](std::string_view ref) {
    if (ref != "ref:pfx") throw std::runtime_error("referência desconhecida");
    return certs.password;
  };
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  EXPECT_NO_THROW(n.Assinar());
  EXPECT_TRUE(n.VerificarAssinatura());

  // A component left with its own settings reads the installation's secret store.
  orvane::platform::os::setConfigDir(t::scratchFolder("signing-secret-store"));
  TZAZiNFe own;
  own.Configuracoes.Certificados.ArquivoPFX = certs.issuerP12;
  own.Configuracoes.Certificados.Senha = "certificado.senha";
  NotaFiscal& m = own.NotasFiscais.Add();
  t::fillBase(m.NFe(), 55);
  try {
    m.Assinar();
    ADD_FAILURE() << "signed without the password in the store";
  } catch (const EZAZiNFeException& e) {
    EXPECT_NE(std::string(e.what()).find("repositório de segredos"), std::string::npos) << e.what();
  }
  // Once the password is stored, the same invoice on the same component signs: the failed try must
  // not be remembered.
  orvane::platform::dfe::SecretStore().store("certificado.senha", certs.password);
  EXPECT_NO_THROW(m.Assinar());
  EXPECT_TRUE(m.VerificarAssinatura());
  TIniFile ini;
  // The settings are written out after the password has been used, to show that it does not end up
  // in their text.
  own.Configuracoes.GravarIni(ini);
  EXPECT_EQ(ini.toText().find(certs.password), std::string::npos);
  // The folder is not part of the component, so it would stay set for the tests that run after
  // this one.
  orvane::platform::os::setConfigDir({});
}

TEST(NFeSigning, XmlTextsFollowTheSignatureMarker) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  // The encoding in the declaration is replaced by UTF-8 while the rest of the text stays as
  // given.
  n.SetXMLOriginal("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe><x/></NFe>");
  EXPECT_EQ(n.XMLOriginal(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><x/></NFe>");
  // An empty Signature element is enough for the text to be handed back as the signed one; its
  // content is not checked at this point.
  n.SetXMLOriginal("<NFe><Signature/></NFe>");
  EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
  // A text without an invoice to check gives false and a reason in ErroValidacao(), not an
  // exception.
  n.SetXMLOriginal("<NFe/>");
  EXPECT_FALSE(n.VerificarAssinatura());
  EXPECT_EQ(n.ErroValidacao(), "NFe não encontrada no XML");
  std::string erros;
  // An empty list does not count as verified: the answer is false, with its own message.
  TZAZiNFe empty;
  EXPECT_FALSE(empty.NotasFiscais.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhuma NFe carregada");
}

/*
 * Certificates are opened from PKCS#12 files, checked for holder and validity, and then used to
 * sign XML that is verified again. Certificate does the reading and the checks; XmlSigner shares
 * ownership of one and adds a Signature to a parsed document or a text; verifySignature reports
 * its verdict as a result with a message instead of throwing. Several signatures are also handed
 * to an external xmlsec command through files in scratch folders, so that signer and verifier
 * cannot merely agree on the same mistake. The certificates come from the shared test helpers,
 * apart from one made on the spot with the openssl tool.
 */
#include <gtest/gtest.h>
#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <fstream>
#include <memory>

#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "tests/platform/dfe/testcert.h"

namespace dfe = orvane::platform::dfe;
using orvane::testdfe::moreCertificates;
using orvane::testdfe::testCertificates;

namespace {

// The signer takes a shared pointer to a constant certificate, hence the wrapping. The file must
// use the common test password.
std::shared_ptr<const dfe::Certificate> load(const std::filesystem::path& p) {
  return std::make_shared<const dfe::Certificate>(dfe::Certificate::fromPkcs12File(p, testCertificates().password));
}

// The escaped ampersand and the accented name must come through parsing and writing unchanged, or
// the digest would no longer match. The Id is what the signature refers to, and tampering tests
// search this text for the literal <cUF>35.
const char* kDoc =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<infNFe Id=\"NFe35240512345678000195550010000001231123456786\" versao=\"4.00\"><ide><cUF>35</cUF>"
    "<natOp>VENDA &amp; REMESSA</natOp></ide><emit><xNome>Açúcar União</xNome></emit></infNFe></NFe>";

// The temporary stream is closed at the end of the statement, so the file is complete before an
// external command reads it.
void save(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

}  // namespace

TEST(Certificate, OpensDefaultAndLegacyPkcs12AndReadsTheHolder) {
  const auto& c = testCertificates();
  auto modern = dfe::Certificate::fromPkcs12File(c.issuerP12, c.password);
  auto legacy = dfe::Certificate::fromPkcs12File(c.issuerLegacyP12, c.password);
  EXPECT_EQ(modern.cnpj(), "12345678000195");
  EXPECT_EQ(legacy.cnpj(), "12345678000195");
  // Both containers hold the same certificate, so a difference here would point to the reading of
  // the container format.
  EXPECT_EQ(modern.certificateBase64(), legacy.certificateBase64());
  EXPECT_NE(modern.subjectName().find("EMPRESA TESTE:12345678000195"), std::string::npos);
  EXPECT_LT(modern.notBefore(), modern.notAfter());
  EXPECT_EQ(dfe::Certificate::fromPkcs12File(c.sanP12, c.password).cnpj(), "11444777000161");
}

TEST(Certificate, RefusesWrongPasswordMissingFileAndForeignIssuer) {
  const auto& c = testCertificates();
  try {
    dfe::Certificate::fromPkcs12File(c.issuerP12, "errada");
    // FAIL leaves the test at once; it is reached only if the wrong password was accepted.
    FAIL();
  } catch (const dfe::DfeError& e) {
    EXPECT_STREQ(e.what(), "Senha do certificado incorreta.");
  }
  EXPECT_THROW(dfe::Certificate::fromPkcs12File(c.folder / "none.p12", c.password), dfe::DfeError);
  EXPECT_THROW(dfe::Certificate::fromPkcs12Data("not a pfx", c.password), dfe::DfeError);
  auto cert = dfe::Certificate::fromPkcs12File(c.issuerP12, c.password);
  EXPECT_NO_THROW(cert.checkHolder("12.345.678/0001-95"));
  // This CNPJ and the CPF below are well formed, so they are refused for not matching the
  // certificate and not for their digits.
  EXPECT_THROW(cert.checkHolder("11222333000181"), dfe::DfeError);
  EXPECT_THROW(cert.checkHolder("11144477735"), dfe::DfeError);
}

// What is not a signer's certificate is told as such: a folder chosen as the file, a
// file far larger than any PFX or a device that never ends, and a certificate of an EC
// key, which cannot sign the documents (their signature is RSA).
TEST(Certificate, RefusesAFolderAHugeFileAndAKeyThatIsNotRsa) {
  const auto pasta = orvane::testdfe::scratchFolder("certificados-recusados");
  const std::string d = pasta.string();
  // Makes a self-signed EC certificate and packs it with the same password the loop uses, so that
  // the file opens and only its kind of key is left to complain about. The openssl program must be
  // available to the shell.
  ASSERT_EQ(orvane::testdfe::runCommand("cd '" + d + "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                "-nodes -keyout ec.key -out ec.pem -days 30 -subj '/CN=EMPRESA EC:12345678000195' && "
                                "openssl pkcs12 -export -inkey ec.key -in ec.pem -out ec.p12 -passout pass:senha-teste"),
            0);
  std::ofstream(pasta / "grande.p12", std::ios::binary) << std::string(2 * 1024 * 1024, '\x30');
  // The folder is reported with its path, while the oversized file and the endless device get the
  // same answer as any other content that is no PKCS#12. Reading /dev/zero to its end would never
  // return, so this case finishes only if the amount read is limited.
  const std::pair<std::filesystem::path, std::string> casos[] = {
      {pasta, "O caminho do certificado é uma pasta, não um arquivo: " + d},
      {pasta / "grande.p12", "O arquivo não é um certificado PKCS#12 (PFX) válido."},
      {"/dev/zero", "O arquivo não é um certificado PKCS#12 (PFX) válido."},
      {pasta / "ec.p12", "O certificado não tem chave RSA e não pode assinar documentos fiscais; use um certificado "
                         "ICP-Brasil com chave RSA."}};
  for (const auto& [arquivo, texto] : casos) {
    try {
      dfe::Certificate::fromPkcs12File(arquivo, "senha-teste");
      // ADD_FAILURE records the problem and carries on, so the remaining cases and the removal of
      // the folder still run.
      ADD_FAILURE() << arquivo << " was opened";
    } catch (const dfe::DfeError& e) {
      EXPECT_EQ(e.what(), texto);
    }
  }
  std::filesystem::remove_all(pasta);
}

TEST(Certificate, BelongsToTheCompanyOfItsCnpjBaseAndToThePersonOfItsWholeCpf) {
  const auto& c = testCertificates();
  auto company = dfe::Certificate::fromPkcs12File(c.issuerP12, c.password);
  auto person = dfe::Certificate::fromPkcs12File(moreCertificates().personP12, c.password);
  EXPECT_EQ(person.cpf(), "11144477735");
  // A company certificate is matched on the first eight digits: 12345678000276 shares 12345678
  // with the certificate and is accepted, 12345679000130 does not. For a person the whole number
  // counts, so 11144477700 fails although its first nine digits agree. The table holds references,
  // so both certificates must outlive it.
  struct Case {
    const dfe::Certificate& cert;
    const char* holder;
    bool accepted;
  } cases[] = {
      {company, "12.345.678/0001-95", true},  // the head office itself
      {company, "12345678000276", true},      // its branch 0002
      {company, "12345679000130", false},     // another company
      {company, "1234567800019", false},      // no CNPJ
      {company, "", false},
      {company, "11144477735", false},  // a CPF against a company's certificate
      {person, "111.444.777-35", true},
      {person, "11144477700", false},  // all 11 digits count
      {person, "12345678000195", false},
  };
  for (const auto& k : cases) {
    if (k.accepted) {
      EXPECT_NO_THROW(k.cert.checkHolder(k.holder)) << k.holder;
    } else {
      EXPECT_THROW(k.cert.checkHolder(k.holder), dfe::DfeError) << k.holder;
    }
  }
  try {
    company.checkHolder("12345679000130");
  } catch (const dfe::DfeError& e) {
    // The message has to name the CNPJ of the certificate itself, so the user can see which one
    // was loaded. That this holder is refused at all is already covered by the table.
    EXPECT_NE(std::string(e.what()).find("12345678000195"), std::string::npos) << e.what();
  }
}

TEST(Certificate, OutsideItsValidityItIsRefusedWithItsDatesAndSignsNothing) {
  const auto& c = testCertificates();
  const auto& more = moreCertificates();
  auto expired = dfe::Certificate::fromPkcs12File(more.expiredP12, c.password);
  auto future = dfe::Certificate::fromPkcs12File(more.notYetValidP12, c.password);
  struct Case {
    const dfe::Certificate& cert;
    const char* message;
  } cases[] = {
      {expired, "O certificado digital venceu em 01/01/2021 (válido de 01/01/2020 a 01/01/2021)"},
      {future, "O certificado digital ainda não é válido: vale a partir de 01/01/2040 (válido de 01/01/2040 a "
               "01/01/2041)"},
  };
  for (const auto& k : cases) {
    try {
      // Called without an argument, the check uses the current time; the calls further down pass a
      // moment of their own and do not depend on the clock.
      k.cert.checkValidity();
      ADD_FAILURE() << "accepted: " << k.message;
    } catch (const dfe::DfeError& e) {
      // Only part of the message is compared, which leaves room for text around the dates.
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(expired.checkValidity(orvane::core::DateTime::fromCivil(2020, 6, 1)));
  // One second into the last day is already too late, so the time of day counts although the
  // message shows only dates.
  EXPECT_THROW(expired.checkValidity(orvane::core::DateTime::fromCivil(2021, 1, 1, 0, 0, 1)), dfe::DfeError);
  EXPECT_NO_THROW(dfe::Certificate::fromPkcs12File(c.issuerP12, c.password).checkValidity());

  // The certificate is moved into the signer here. The table above refers to the same object, so
  // nothing may use it after this point.
  dfe::XmlSigner signer(std::make_shared<const dfe::Certificate>(std::move(expired)));
  auto doc = dfe::XmlDocument::parseUntrusted(kDoc);
  EXPECT_THROW(signer.sign(doc, "NFe", "infNFe"), dfe::DfeError);
  // A refused signature must leave the document as it was, without a half-built Signature element.
  EXPECT_EQ(doc.toString(true, false).find("Signature"), std::string::npos);
}

// A certificate from outside (a token, a file) may carry a GeneralizedTime of the
// year 0000, before the calendar: its summary reads it as no time instead of
// failing, so a start there has begun and an end there has passed.
TEST(Certificate, AValidityBeforeTheCalendarReadsAsNoTime) {
  // Each round puts the year 0000 at one end of the validity and 2030 at the other, so both ends
  // are tried.
  for (const bool inicio : {true, false}) {
    SCOPED_TRACE(inicio ? "notBefore" : "notAfter");
    // The certificate is bare apart from its validity: no subject or key is set, and the summary
    // has to cope with that.
    std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), &X509_free);
    ASSERT_TRUE(x);
    std::unique_ptr<ASN1_TIME, decltype(&ASN1_TIME_free)> zero(ASN1_TIME_new(), &ASN1_TIME_free),
        fim(ASN1_TIME_new(), &ASN1_TIME_free);
    ASSERT_EQ(ASN1_TIME_set_string(zero.get(), "00000101000000Z"), 1);
    ASSERT_EQ(ASN1_TIME_set_string(fim.get(), "20300101000000Z"), 1);
    // The set1 functions of OpenSSL copy the time, so both values stay owned by their smart
    // pointers and are freed once.
    X509_set1_notBefore(x.get(), inicio ? zero.get() : fim.get());
    X509_set1_notAfter(x.get(), inicio ? fim.get() : zero.get());
    dfe::CertificateSummary s;
    ASSERT_NO_THROW(s = dfe::summarizeCertificate(x.get()));
    // A default DateTime is the mark for no time. The other end must still be read normally, which
    // the next line checks.
    EXPECT_EQ(inicio ? s.notBefore : s.notAfter, orvane::core::DateTime());
    EXPECT_EQ(inicio ? s.notAfter : s.notBefore, orvane::core::DateTime::fromCivil(2030, 1, 1));
  }
}

TEST(XmlSigner, SignatureVerifiesHereAndWithTheCommandLineAndBreaksOnAnyChange) {
  const auto& c = testCertificates();
  dfe::XmlSigner signer(load(c.issuerP12));
  dfe::SignatureValues v;
  std::string signedXml = signer.signText(kDoc, "NFe", "infNFe", &v);
  // The reference is the Id of the signed element with a # in front.
  EXPECT_EQ(v.uri, "#NFe35240512345678000195550010000001231123456786");
  // 20 bytes, the size of a SHA-1 digest, take 28 characters in Base64.
  EXPECT_EQ(v.digestValue.size(), 28u);
  EXPECT_FALSE(v.signatureValue.empty());
  EXPECT_EQ(v.certificate, signer.certificate().certificateBase64());
  EXPECT_NE(signedXml.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), std::string::npos);
  // The signature follows the signed element as its sibling and is not placed inside it.
  EXPECT_NE(signedXml.find("</infNFe><Signature"), std::string::npos);

  EXPECT_TRUE(dfe::verifySignature(signedXml, "infNFe").valid);
  // With a CA file the chain of the certificate is checked as well; the call above looks at the
  // signature alone.
  EXPECT_TRUE(dfe::verifySignature(signedXml, "infNFe", c.caPem).valid);
  auto dir = orvane::testdfe::scratchFolder("signer");
  save(dir / "signed.xml", signedXml);
  std::string out;
  EXPECT_TRUE(orvane::testdfe::xmlsecCommandVerifies(dir / "signed.xml", "infNFe", &out)) << out;

  std::string tampered = signedXml;
  // The replacement has the same seven characters in length and changes a single digit, which must
  // be enough to break the digest.
  tampered.replace(tampered.find("<cUF>35"), 7, "<cUF>36");
  auto check = dfe::verifySignature(tampered, "infNFe");
  EXPECT_FALSE(check.valid);
  EXPECT_FALSE(check.message.empty());
  save(dir / "tampered.xml", tampered);
  EXPECT_FALSE(orvane::testdfe::xmlsecCommandVerifies(dir / "tampered.xml", "infNFe"));
}

// A message whose root carries no Id is signed whole (Reference URI ""), and the command
// line verifies it; any other element without an Id is still refused.
TEST(XmlSigner, ARootWithoutIdIsSignedWhole) {
  dfe::XmlSigner signer(load(testCertificates().issuerP12));
  dfe::SignatureValues v;
  const std::string xml = "<Consulta xmlns=\"http://nfse.test/consulta\"><Protocolo>P1</Protocolo></Consulta>";
  // Parent and signed element are both the root here, so the Signature ends up inside the content
  // it covers.
  const std::string signedXml = signer.signText(xml, "Consulta", "Consulta", &v);
  EXPECT_EQ(v.uri, "");
  EXPECT_NE(signedXml.find("<Reference URI=\"\">"), std::string::npos) << signedXml;
  auto dir = orvane::testdfe::scratchFolder("signer-inteiro");
  save(dir / "signed.xml", signedXml);
  std::string out;
  EXPECT_TRUE(orvane::testdfe::xmlsecCommandVerifies(dir / "signed.xml", "Consulta", &out)) << out;
  std::string tampered = signedXml;
  tampered.replace(tampered.find(">P1<"), 4, ">P2<");
  save(dir / "tampered.xml", tampered);
  EXPECT_FALSE(orvane::testdfe::xmlsecCommandVerifies(dir / "tampered.xml", "Consulta"));
  // Pedido is not the root and has no Id, so there is nothing to refer to and the signer throws.
  EXPECT_THROW(signer.signText("<Consulta><Pedido>1</Pedido></Consulta>", "Consulta", "Pedido"), dfe::DfeError);
}

// The layouts whose signed element carries no Id: the empty Reference URI covers the
// whole document, which the command line verifies and any change breaks; without the
// switch such an element is refused.
TEST(XmlSigner, AnElementWithoutIdIsSignedThroughAnEmptyUriOnlyWhenAsked) {
  const auto& c = testCertificates();
  dfe::XmlSigner signer(load(c.issuerP12));
  const char* doc = "<EnviarLoteRpsEnvio xmlns=\"urn:lote\"><LoteRps><NumeroLote>7</NumeroLote></LoteRps>"
                    "<Outro>fora do lote</Outro></EnviarLoteRpsEnvio>";
  // With the default options the missing Id is an error; the same call succeeds below once
  // emptyUriWithoutId is set.
  EXPECT_THROW(signer.signText(doc, "EnviarLoteRpsEnvio", "LoteRps"), std::exception);
  dfe::SignatureOptions o;
  o.emptyUriWithoutId = true;
  dfe::SignatureValues v;
  const std::string assinado = signer.signText(doc, "EnviarLoteRpsEnvio", "LoteRps", &v, o);
  EXPECT_EQ(v.uri, "");
  EXPECT_NE(assinado.find("<Reference URI=\"\">"), std::string::npos) << assinado;
  auto dir = orvane::testdfe::scratchFolder("signer-uri-vazia");
  save(dir / "assinado.xml", assinado);
  std::string out;
  EXPECT_TRUE(orvane::testdfe::xmlsecCommandVerifies(dir / "assinado.xml", "LoteRps", &out)) << out;
  std::string mudado = assinado;
  // The change is made in Outro, outside the element named for signing, and still breaks the
  // signature, because an empty URI refers to the whole document.
  mudado.replace(mudado.find("fora do lote"), 4, "FORA");
  save(dir / "mudado.xml", mudado);
  EXPECT_FALSE(orvane::testdfe::xmlsecCommandVerifies(dir / "mudado.xml", "LoteRps"));
}

TEST(XmlSigner, SigningAgainReplacesTheSignatureAndRejectsForeignChains) {
  const auto& c = testCertificates();
  dfe::XmlSigner signer(load(c.issuerLegacyP12));
  auto doc = dfe::XmlDocument::parseUntrusted(kDoc);
  signer.sign(doc, "NFe", "infNFe");
  // The second call works on a tree that already carries a signature. It must take that one's
  // place, or the count below would be 2.
  signer.sign(doc, "NFe", "infNFe");
  EXPECT_EQ(doc.root().children("Signature").size(), 1u);
  EXPECT_TRUE(dfe::verifySignature(doc.toString(), "infNFe").valid);

  // A CA file that did not issue the certificate makes the chain check fail.
  auto other = dfe::Certificate::fromPkcs12File(c.otherP12, c.password);
  auto dir = orvane::testdfe::scratchFolder("chain");
  std::ofstream(dir / "wrong-ca.pem") << "-----BEGIN CERTIFICATE-----\n"
                                      << other.certificateBase64() << "\n-----END CERTIFICATE-----\n";
  // The same document was accepted just above without a CA file, so what changes the verdict is
  // the file passed here.
  EXPECT_FALSE(dfe::verifySignature(doc.toString(), "infNFe", dir / "wrong-ca.pem").valid);
}

TEST(XmlSigner, VerificationRefusesHostileOrMisdirectedSignatures) {
  const auto& c = testCertificates();
  dfe::XmlSigner signer(load(c.issuerP12));
  std::string signedXml = signer.signText(kDoc, "NFe", "infNFe");
  // A reference to some other element than the one asked for.
  std::string moved = signedXml;
  // Both texts are nine characters long. After the change the reference names an Id that no
  // element has, while infNFe itself is untouched.
  moved.replace(moved.find("URI=\"#NFe"), 9, "URI=\"#XXe");
  EXPECT_FALSE(dfe::verifySignature(moved, "infNFe").valid);
  // A text with no signature, one with a document type declaration and an empty one all give an
  // invalid result. None of them may throw, since an exception would fail these checks too.
  EXPECT_FALSE(dfe::verifySignature("<NFe/>", "infNFe").valid);
  EXPECT_FALSE(dfe::verifySignature("<!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;</a>", "infNFe").valid);
  EXPECT_FALSE(dfe::verifySignature("", "infNFe").valid);
  EXPECT_THROW(signer.signText("<a><b/></a>", "a", "b"), dfe::DfeError);  // no Id to reference
}

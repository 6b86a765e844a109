// The certificate chooser's rules: the rows of the stored file, the file and the
// tokens (SoftHSM2) with their status on the server's date, and what "OK" accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "einvoice/settings/controller/selecionar_certificado.h"
#include "platform/dfe/certificate.h"
#include "tests/einvoice/settings/tokens.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/scripted_choice.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::LinhaCertificado;
using einvoice::TControllerSelecionarCertificado;
using Origem = dfe::nfe::TZAZiNFe::OrigemCertificado;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A component whose settings name a stored file and a file, with their password.
void configure(dfe::nfe::TZAZiNFe& c, const std::string& stored, const std::filesystem::path& file) {
  const std::string password = testdfe::testCertificates().password;
  c.Configuracoes.Certificados.DadosPFX = stored;
  c.Configuracoes.Certificados.ArquivoPFX = file;
  c.Configuracoes.Certificados.Senha = "ref:pfx";
  c.Configuracoes.Segredos = [password](std::string_view) { return password; };
}

const LinhaCertificado* row(const std::vector<LinhaCertificado>& rows, const std::string& serial) {
  for (const LinhaCertificado& r : rows)
    if (r.nuserie == serial) return &r;
  return nullptr;
}

TEST(SelecionarCertificado, RowsComeFromTheStoredFileTheFileAndEveryTokenEachSerialOnce) {
  const testdfe::TestToken& a = token("ESCOLHA-A");
  const testdfe::TestToken& b = token("ESCOLHA-B");
  const testdfe::TestToken& none = token("SEM-CNPJ");
  dfe::nfe::TZAZiNFe c;
  // The file holds token A's certificate: listed once, as the file.
  configure(c, bytesOf(testdfe::moreCertificates().expiredP12), a.p12);
  testkit::ScriptedPersonWithChoice person;
  const auto expired = platform::dfe::Certificate::fromPkcs12File(testdfe::moreCertificates().expiredP12,
                                                                  testdfe::testCertificates().password);
  const core::Date today = core::Date::fromCivil(2026, 12, 17);
  auto rows = TControllerSelecionarCertificado::Ler(c, today, person);

  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].nuserie, expired.serialNumber());
  EXPECT_EQ(rows[0].origem, Origem::Armazenado);
  EXPECT_EQ(rows[0].status, "desativado");
  EXPECT_EQ(rows[0].dtvalidade, core::Date(expired.notAfter()));
  EXPECT_EQ(rows[1].nuserie, a.certificateSerial);
  EXPECT_EQ(rows[1].origem, Origem::Arquivo);
  EXPECT_EQ(rows[1].rzsocial, "EMPRESA TESTE");
  EXPECT_EQ(rows[1].nucnpj, "12.345.678/0001-95");
  EXPECT_EQ(rows[1].nmcertificadora, "AC TESTE ORVANE");
  EXPECT_EQ(rows[1].status, "ativo");
  int listedA = 0;
  for (const LinhaCertificado& r : rows) listedA += r.nuserie == a.certificateSerial;
  EXPECT_EQ(listedA, 1) << "the token's copy of the file's certificate is not listed again";
  const LinhaCertificado* rb = row(rows, b.certificateSerial);
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->origem, Origem::Token);
  EXPECT_EQ(rb->local, "ESCOLHA-B");
  EXPECT_EQ(rb->rzsocial, "OUTRA EMPRESA");
  EXPECT_EQ(rb->nucnpj, "11.222.333/0001-81");
  EXPECT_EQ(row(rows, none.certificateSerial), nullptr) << "a certificate without a CNPJ is left out";
  EXPECT_TRUE(person.messages().empty()) << "no PIN, no message: listing opens no key";
  EXPECT_TRUE(person.textQuestions().empty());

  // Valid through its expiry date, the server's date against it.
  const core::Date last = rb->dtvalidade;
  EXPECT_EQ(row(TControllerSelecionarCertificado::Ler(c, last, person), b.certificateSerial)->status, "ativo");
  const core::Date after(last.dateTime().addDays(1));
  EXPECT_EQ(row(TControllerSelecionarCertificado::Ler(c, after, person), b.certificateSerial)->status, "desativado");
}

TEST(SelecionarCertificado, AFileThatDoesNotOpenIsLeftOutAndThePersonToldWhy) {
  const testdfe::TestToken& b = token("ESCOLHA-B");
  dfe::nfe::TZAZiNFe c;
  configure(c, "não é um PKCS#12", "/nao/existe/certificado.pfx");
  testkit::ScriptedInteraction person;
  auto rows = TControllerSelecionarCertificado::Ler(c, core::Date::fromCivil(2026, 12, 17), person);
  EXPECT_TRUE(row(rows, b.certificateSerial)) << "the tokens are listed all the same";
  for (const LinhaCertificado& r : rows) EXPECT_EQ(r.origem, Origem::Token);
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Warning);
  EXPECT_EQ(person.messages()[0].text.rfind("O certificado guardado no banco de dados não pôde ser lido: ", 0), 0u)
      << person.messages()[0].text;
  EXPECT_EQ(person.messages()[1].text.rfind(
                "O certificado do arquivo /nao/existe/certificado.pfx não pôde ser lido: ", 0),
            0u)
      << person.messages()[1].text;
}

TEST(SelecionarCertificado, AnExpiredCertificateIsRefusedAndOneOfAnotherCnpjOnlyWarned) {
  struct Case {
    const char* status;
    const char* cnpj;
    const char* empresa;
    bool accepted;
    const char* message;  // empty: none
  } cases[] = {
      {"desativado", "12.345.678/0001-95", "12.345.678/0001-95", false, "Certificado está vencido."},
      {"ativo", "11.222.333/0001-81", "12.345.678/0001-95", true,
       "CNPJ (11.222.333/0001-81) do Certificado é diferente do\rCNPJ (12.345.678/0001-95) da empresa."},
      {"ativo", "12.345.678/0001-95", "12.345.678/0001-95", true, ""},
      {"ativo", "12.345.678/0001-95", "12345678000195", true, ""},  // the company's CNPJ kept unmasked
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.status) + " " + k.cnpj + " " + k.empresa);
    LinhaCertificado l;
    l.status = k.status;
    l.nucnpj = k.cnpj;
    testkit::ScriptedInteraction person;
    bool accepted = true;
    try {
      TControllerSelecionarCertificado::Confirmar(l, k.empresa, person);
    } catch (const core::Abort&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, k.accepted);
    if (*k.message) {
      ASSERT_EQ(person.messages().size(), 1u);
      EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Information);
      EXPECT_EQ(person.messages()[0].text, k.message);
    } else {
      EXPECT_TRUE(person.messages().empty());
    }
  }
}

}  // namespace
}  // namespace orvane::einvoicetest

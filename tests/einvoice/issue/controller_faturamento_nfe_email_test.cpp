// E-mailing an issued NF-e through the company's settings to the local SMTP
// server: after the authorisation to the recipient (with the invoice type's copy
// address), with or without the DANFE PDF, and the recipient without address.
#include <filesystem>
#include <fstream>

#include "einvoice/issue/controller/faturamento_nfe.h"
#include "platform/os/system.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/report/reading.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFE;

class EmailNFe : public IssueFixture {
 protected:
  void TearDown() override {
    exec("update cliente set email = null where cdempresa = 1 and cdcliente = 1");
    exec("update tpsaida set emailcopia = null where cdempresa = 1 and cdtpsaida = 1");
    IssueFixture::TearDown();
  }
};

TEST_F(EmailNFe, AfterTheAuthorisationTheRecipientReceivesTheXmlAndThePdfWithTheCompanysTexts) {
  exec("update cliente set email = 'compras@cliente.test' where cdempresa = 1 and cdcliente = 1");
  exec("update tpsaida set emailcopia = 'arquivo@empresa.test' where cdempresa = 1 and cdtpsaida = 1");
  for (const bool pdf : {true, false}) {
    usarSmtp(pdf);
    const std::int32_t cd = nota();
    s->person.answer(core::ButtonOk);   // homologation
    s->person.answer(core::ButtonYes);  // "Enviar email destinatário?"
    ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
    const std::string chave = coluna(cd, "nuchavenfe");
    std::filesystem::remove(platform::os::userTempDir() / (chave + "-nfe.pdf"));  // the print's

    const auto mails = smtp->received();
    ASSERT_EQ(mails.size(), 1u) << pdf;
    const auto& m = mails[0];
    EXPECT_EQ(m.to, std::vector<std::string>{"compras@cliente.test"});
    EXPECT_EQ(m.cc, std::vector<std::string>{"arquivo@empresa.test"});
    EXPECT_EQ(m.subject, "Nota fiscal eletrônica da EMPRESA TESTE");
    EXPECT_NE(m.body.find("Segue em anexo a nota fiscal eletrônica."), std::string::npos);
    ASSERT_EQ(m.attachments.size(), pdf ? 2u : 1u);
    EXPECT_EQ(m.attachments[0].filename, chave + ".xml");
    EXPECT_EQ(m.attachments[0].bytes, einvoice::TModelSaidaXML::dsxml(cd, 1));
    if (pdf) {
      EXPECT_EQ(m.attachments[1].filename, chave + "-nfe.pdf");
      const auto arquivo = pasta / "anexo.pdf";
      std::ofstream(arquivo, std::ios::binary) << m.attachments[1].bytes;
      const std::string texto = testreport::pdfText(arquivo);
      EXPECT_NE(texto.find("DANFE"), std::string::npos) << texto;
      EXPECT_NE(texto.find(coluna(cd, "nuprotocoloautorizacao")), std::string::npos) << texto;
    }
    EXPECT_FALSE(std::filesystem::exists(platform::os::userTempDir() / (chave + ".xml"))) << "deleted once sent";
    s->person.clear();
  }
}

TEST_F(EmailNFe, ARecipientWithoutAnAddressIsToldSoAndTheAuthorisationStays) {
  usarSmtp();
  const std::int32_t cd = nota();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Enviar email destinatário?"
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  bool disse = false;
  for (const auto& m : s->person.messages())
    disse |= m.text ==
             "Destinatário não possui e-mail para envio automático.\rAdicione um e-mail para envio da Nota Fiscal "
             "Eletrônica.";
  EXPECT_TRUE(disse);
  EXPECT_TRUE(smtp->received().empty());
  std::filesystem::remove(platform::os::userTempDir() / (coluna(cd, "nuchavenfe") + "-nfe.pdf"));

  // The same from the form's "Enviar Email Destinatário".
  try {
    TControllerFaturamentoNFE::EnviarEmailDestinatario(cd);
    ADD_FAILURE() << "no address, no mail";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Destinatário não possui e-mail para envio automático.", 0), 0u);
  }
  EXPECT_TRUE(smtp->received().empty());
}

}  // namespace
}  // namespace orvane::einvoicetest

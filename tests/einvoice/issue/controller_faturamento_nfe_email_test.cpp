// E-mailing an issued NF-e through the company's settings to the local SMTP
// server: after the authorisation to the recipient (with the invoice type's copy
// address), with or without the DANFE PDF, and the recipient without address.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/modulos.h"
#include "core/errors.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "platform/os/system.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/empresa_detalhe.h"
#include "messaging/email/classe/formatar_email.h"
#include "platform/db/query.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/report/reading.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFE;

// Drives TControllerFaturamentoNFE from an invoice row to what leaves the program, along two
// routes. Three tests call Enviar, with the user's answers queued beforehand, and then look at
// what the SMTP server received and which messages were shown. The other two start from an
// authorised invoice, swap the e-mail composer for a callback that records the request, and read
// the attached files from disk. They all change the same rows of company 1, so each change has to
// be undone: TearDown resets the two addresses, and the composer tests reset the texts and
// accounts they write.
class EmailNFe : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    // The slips print through the printed form the program installs.
    app::registerSlipPrinting();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when an ASSERT ends the test early, so no later test finds
    // these addresses. The address test depends on customer 1 being back at null.
    exec("update cliente set email = null where cdempresa = 1 and cdcliente = 1");
    exec("update tpsaida set emailcopia = null where cdempresa = 1 and cdtpsaida = 1");
    IssueFixture::TearDown();
  }
};

TEST_F(EmailNFe, AfterTheAuthorisationTheRecipientReceivesTheXmlAndThePdfWithTheCompanysTexts) {
  exec("update cliente set email = 'compras@cliente.test' where cdempresa = 1 and cdcliente = 1");
  exec("update tpsaida set emailcopia = 'arquivo@empresa.test' where cdempresa = 1 and cdtpsaida = 1");
  // Each round issues a new invoice and expects exactly one mail, so the first round's mail must
  // not be counted in the second.
  for (const bool pdf : {true, false}) {
    usarSmtp(pdf);
    const std::int32_t cd = nota();
    // Answers are queued before Enviar runs and in the order its dialogs appear: first the
    // homologation notice, then the question about the e-mail.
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
    // The XML comes first and the PDF, when wanted, second. This has to be an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(m.attachments.size(), pdf ? 2u : 1u);
    EXPECT_EQ(m.attachments[0].filename, chave + ".xml");
    // Compared byte for byte with the stored document, so re-encoding or reformatting the XML on
    // its way to the mail would fail here.
    EXPECT_EQ(m.attachments[0].bytes, einvoice::TModelSaidaXML::dsxml(cd, 1));
    if (pdf) {
      EXPECT_EQ(m.attachments[1].filename, chave + "-nfe.pdf");
      const auto arquivo = pasta / "anexo.pdf";
      // pdfText reads from a path, so the attachment goes to disk first. The unnamed stream closes
      // at the end of this statement, which flushes the file before it is read.
      std::ofstream(arquivo, std::ios::binary) << m.attachments[1].bytes;
      const std::string texto = testreport::pdfText(arquivo);
      EXPECT_NE(texto.find("DANFE"), std::string::npos) << texto;
      // The protocol number exists only after authorisation, so finding it ties the PDF to this
      // invoice and not just to some DANFE.
      EXPECT_NE(texto.find(coluna(cd, "nuprotocoloautorizacao")), std::string::npos) << texto;
    }
    EXPECT_FALSE(std::filesystem::exists(platform::os::userTempDir() / (chave + ".xml"))) << "deleted once sent";
    s->person.clear();
  }
}

TEST_F(EmailNFe, AMailTheServerRefusesIsShownAndTheAuthorisationStaysRecorded) {
  exec("update cliente set email = 'compras@cliente.test' where cdempresa = 1 and cdcliente = 1");
  usarSmtp();
  masterdata::TEmpresaEmail e;
  // The row is loaded after usarSmtp and only its password is changed, so the refusal comes from
  // the login and not from another setting.
  ASSERT_TRUE(e.Select(1, 1));
  e.smtppass.set("senha-errada-9");
  e.Update();
  const std::int32_t cd = nota();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Enviar email destinatário?"
  // Still true although the mail fails: the result stands for the authorisation, not for the mail
  // that follows it.
  EXPECT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe").size(), 44u);
  EXPECT_FALSE(einvoice::TModelSaidaXML::dsxml(cd, 1).empty());
  std::string erro;
  // Error texts are joined so the checks don't depend on how many messages came or in what order.
  // The second check keeps the password out of everything shown as an error.
  for (const auto& m : s->person.messages())
    if (m.kind == core::MessageKind::Error) erro += m.text;
  EXPECT_NE(erro.find("usuário ou senha do e-mail recusados pelo servidor"), std::string::npos) << erro;
  EXPECT_EQ(erro.find("senha-errada-9"), std::string::npos) << erro;
  EXPECT_TRUE(smtp->received().empty());
  std::filesystem::remove(platform::os::userTempDir() / (coluna(cd, "nuchavenfe") + "-nfe.pdf"));
}

TEST_F(EmailNFe, ARecipientWithoutAnAddressIsToldSoAndTheAuthorisationStays) {
  // No address is set in this test; it relies on customer 1 having none.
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
    // Enviar reports the missing address as a message and returns true, while this call must
    // throw. ADD_FAILURE is reached only if it does not.
    TControllerFaturamentoNFE::EnviarEmailDestinatario(cd);
    ADD_FAILURE() << "no address, no mail";
  } catch (const std::exception& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test and leaves room
    // for further text after the first sentence.
    EXPECT_EQ(std::string(e.what()).rfind("Destinatário não possui e-mail para envio automático.", 0), 0u);
  }
  EXPECT_TRUE(smtp->received().empty());
}

// The composer's NF-e e-mail ("NF-e" of the invoice form): the stored XML and
// the PDF attached, the invoice's parties, the type's texts with the
// invoice's columns filled; refused without the type's texts or the document.
TEST_F(EmailNFe, TheComposerReceivesTheXmlAndPdfWithTheTypesTextsFilled) {
  usarSmtp();
  exec("update cliente set email = 'compras@cliente.test' where cdempresa = 1 and cdcliente = 1");
  exec("update tpsaida set emailcopia = 'arquivo@empresa.test', dstituloemail = 'NF-e <NUSAIDA>', "
       "dsassuntoemail = 'Total <VLTOTAL>' where cdempresa = 1 and cdtpsaida = 1");
  const std::int32_t cd = autorizada();
  std::vector<messaging::TPFormatarEmail> pedidos;
  // The callback copies each request but holds pedidos by reference, so it must be uninstalled
  // before that vector goes out of scope.
  messaging::instalarComposerEmail([&pedidos](const messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  platform::db::Query qry(s->confire());
  qry.setSql("select * from saida where cdempresa = 1 and cdsaida = :c");
  qry.setParam("c", std::int64_t{cd});
  qry.open();
  TControllerFaturamentoNFE::EnviarEmailNFE(cd, qry);
  // Uninstalled before the first ASSERT, which could return from the test and leave a callback
  // pointing at a dead local.
  messaging::instalarComposerEmail(nullptr);
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.email, "compras@cliente.test");
  EXPECT_EQ(p.listaemail, "arquivo@empresa.test");
  EXPECT_EQ(p.dstitulo, "NF-e " + coluna(cd, "nusaida"));
  // The amount is filled in with a decimal comma and two places: a total of 100 turns "Total
  // <VLTOTAL>" into "Total 100,00".
  EXPECT_EQ(p.dsassunto, "Total 100,00");
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::filesystem::path xml = platform::os::userTempDir() / (chave + ".xml");
  // listfile separates its paths with a carriage return; position 0 requires the XML to be the
  // first.
  EXPECT_EQ(p.listfile.rfind(xml.string() + "\r", 0), 0u) << p.listfile;
  std::ifstream in(xml, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(texto, einvoice::TModelSaidaXML::dsxml(cd, 1));
  EXPECT_NE(p.listfile.find(chave + "-nfe.pdf"), std::string::npos) << p.listfile;
  // Unlike the mail sent directly, which deletes its XML, the composer route leaves its files in
  // place, so the test removes them.
  std::filesystem::remove(xml);
  std::filesystem::remove(platform::os::userTempDir() / (chave + "-nfe.pdf"));

  exec("update tpsaida set dstituloemail = null where cdempresa = 1 and cdtpsaida = 1");
  EXPECT_THROW(TControllerFaturamentoNFE::EnviarEmailNFE(cd, qry), core::ValidationError);
  // The title is put back so that the next refusal can come only from the missing document.
  exec("update tpsaida set dstituloemail = 'NF-e' where cdempresa = 1 and cdtpsaida = 1");
  const std::int32_t semDocumento = nota();
  try {
    // qry still holds the first invoice, which has a document. The refusal therefore has to follow
    // the code passed in, not the open row.
    TControllerFaturamentoNFE::EnviarEmailNFE(semDocumento, qry);
    ADD_FAILURE() << "no stored document, no e-mail";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
  }
  exec("update tpsaida set dstituloemail = null, dsassuntoemail = null where cdempresa = 1 and cdtpsaida = 1");
}

// "NF-e + Boleto(s)": after the XML and the PDF, the slip of every receivable
// of the invoice, and the company's send kind.
TEST_F(EmailNFe, TheComposerNfeWithSlipsAttachesOneSlipPerReceivable) {
  usarSmtp();
  exec("update tpsaida set dstituloemail = 'NF-e <NUSAIDA>', dsassuntoemail = 'Segue' where cdempresa = 1 and "
       "cdtpsaida = 1");
  // Account 9 and slip setup 9 exist only for this test, and the setup points to the account, so
  // the account is inserted first.
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
       "vlsaldoinicial, vlsaldo) values (1, 9, 1, 1, 237, 'BRADESCO', '0372-1', '70431-6', current_date, 0, 0)");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
       "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
       "nuconvenio, dsespecie, boaceite, dsboleto) values (1, 9, 9, 'BRADESCO 09', 'S', 0, 0, '400', 1, 1, 1, '09', "
       "'4827316', '4827316', 'DM', 'N', 'modelo')");
  const std::int32_t cd = autorizada();
  // An open receivable as the title code writes it.
  exec("update duplicata set cdstduplicata = 1, nuduplicata = cdsaida || '/1', vlsaldo = vlduplicata, dtprorrogacao = "
       "dtvencimento where cdempresa = 1 and cdsaida = :c",
       {{"c", cd}});
  std::vector<messaging::TPFormatarEmail> pedidos;
  messaging::instalarComposerEmail([&pedidos](const messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  platform::db::Query qry(s->confire());
  qry.setSql("select * from saida where cdempresa = 1 and cdsaida = :c");
  qry.setParam("c", std::int64_t{cd});
  qry.open();
  std::string erro;
  // The error is kept as text so that the clean-up below runs before anything is asserted.
  try {
    TControllerFaturamentoNFE::EnviarEmailNFEBoleto(cd, qry);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  messaging::instalarComposerEmail(nullptr);
  // Read back before the clean-up; the number is the invoice code plus "/1", so invoice 12 would
  // give "12/1".
  const std::string numero = texto("select nuduplicata from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // Clean-up goes from the row that refers to the row referred to: receivables let go of the
  // setup, then the setup is deleted, then its account.
  exec("update duplicata set cdsetboleto = null where cdempresa = 1 and cdsetboleto = 9");
  exec("delete from setboleto where cdempresa = 1 and cdsetboleto = 9");
  exec("delete from conta where cdempresa = 1 and cdconta = 9");
  exec("update tpsaida set dstituloemail = null, dsassuntoemail = null where cdempresa = 1 and cdtpsaida = 1");
  ASSERT_EQ(erro, "");
  ASSERT_EQ(pedidos.size(), 1u);
  std::vector<std::string> anexos;
  std::stringstream lista(pedidos[0].listfile);
  // A list such as "a.xml\rb.pdf\r" yields two paths; the check drops empty pieces left by doubled
  // separators.
  for (std::string a; std::getline(lista, a, '\r');)
    if (!a.empty()) anexos.push_back(a);
  const std::string chave = coluna(cd, "nuchavenfe");
  // XML, DANFE and one slip, as the invoice has one receivable.
  ASSERT_EQ(anexos.size(), 3u) << pedidos[0].listfile;
  EXPECT_EQ(std::filesystem::path(anexos[0]).filename(), chave + ".xml");
  EXPECT_EQ(std::filesystem::path(anexos[1]).filename(), chave + "-nfe.pdf");
  EXPECT_NE(testreport::pdfText(anexos[2]).find(numero), std::string::npos) << anexos[2];
  // An unset send kind is expected to reach the composer as 0, hence the coalesce.
  EXPECT_EQ(pedidos[0].tpenvio, texto("select coalesce(tpenvio, 0) from empresaemail where cdempresa = 1"));
  for (const std::string& a : anexos) std::filesystem::remove(a);
}

}  // namespace
}  // namespace orvane::einvoicetest

// An NFS-e note mailed through the company's account: the recipient and the copies in
// the envelope, the DANFSe's PDF and the NFS-e attached; the PDF is deleted unless it
// is to be kept. Without the mail link the note refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "einvoice/settings/zazi/dfe.h"
#include "printforms/nfse/classe/danfse_fr.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::einvoicetest {
namespace {

namespace nfse = dfe::nfse;
namespace fs = std::filesystem;

using ConfiguracaoNFSe = IssueFixture;

// The component is set up by hand here and not through AplicarConfiguracao, so its mail link stays
// unset until the test assigns it. That gives the refusal case first and the two real sends after
// it.
TEST_F(ConfiguracaoNFSe, TheNotesMailLeavesThroughTheCompanysAccount) {
  usarSmtp(false);
  einvoice::TDfeZazi::sessao().LerConfiguracao();
  const fs::path pasta = testdfe::scratchFolder("nfse-email");
  // A national-standard city: nothing is sent to a municipality here.
  std::ofstream(pasta / "cidades.ini", std::ios::binary)
      << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=https://127.0.0.1:1\r\n"
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
  nfse::TZAZiNFSeX c;
  // The temporary stream above closes at the end of its statement, so the city file is complete by
  // now. Its path is set before SetCodigoMunicipio, whose code 3550308 is the name of a section in
  // that file.
  c.Configuracoes.Arquivos.IniServicos = pasta / "cidades.ini";
  c.Configuracoes.Arquivos.PathSalvar = pasta;
  c.Configuracoes.Geral.SetCodigoMunicipio(3550308);
  nfse::TNotaFiscal& nota = c.NotasFiscais.New();
  nfse::TNFSe& n = nota.NFSe();
  n.Numero = "123";
  n.IdentificacaoRps.Numero = "77";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  // This ID is used twice more: behind the prefix "NFS" in the XML's Id attribute, and followed by
  // "-nfse.xml" as the attachment's name.
  n.infNFSe.ID = "35503082211222333000181000000000012324039000000014";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.RazaoSocial = "Prestadora Teste Ltda";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Servico.Discriminacao = "Consultoria";
  n.Servico.Valores.ValorServicos = 1234.5;
  // Both XML texts are assigned directly, since no request is made that would produce them.
  nota.XmlRps = "<DPS/>";
  nota.XmlNfse = "<NFSe><infNFSe Id=\"NFS" + n.infNFSe.ID + "\"/></NFSe>";

  try {
    nota.EnviarEmail("cliente@teste.test", "NFS-e", {"Segue"}, false);
    FAIL() << "mail without a link";
  } catch (const nfse::EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiMail não associado");
  }
  c.MAIL = &einvoice::TDfeZazi::sessao().ZAZiMail;

  printforms::TZAZiNFSeXDANFSeFR danfse;
  danfse.SetZAZiNFSe(&c);
  danfse.FastFile = (fs::path(ORVANE_TEST_SOURCE_DIR) / "printforms/nfse/modelos/DANFSEPadrao.fr3").string();
  danfse.PathPDF = (pasta / "pdf").string();
  const std::string xml = n.infNFSe.ID + "-nfse.xml";
  // The first pass keeps the PDF and the second must delete it. The messages add up across passes,
  // so one is expected and then two, with the newest at the back.
  for (bool manter : {true, false}) {
    SCOPED_TRACE(manter);
    nota.EnviarEmail("cliente@teste.test", "NFS-e 123", {"Segue a nota.", "Obrigado."}, true, {"fiscal@teste.test"},
                     {}, {"servicos@prestadora.test"}, manter, {"arquivo@prestadora.test"});
    const auto mails = smtp->received();
    ASSERT_EQ(mails.size(), manter ? 1u : 2u);
    const testkit::ReceivedMail& m = mails.back();
    // All three addresses are in the envelope, while the headers show the copy but have no blind
    // copy field.
    EXPECT_EQ(m.rcptTo,
              (std::vector<std::string>{"cliente@teste.test", "fiscal@teste.test", "arquivo@prestadora.test"}));
    EXPECT_EQ(m.cc, std::vector<std::string>{"fiscal@teste.test"});
    EXPECT_FALSE(m.bccHeader);
    EXPECT_EQ(m.replyTo, std::vector<std::string>{"servicos@prestadora.test"});
    EXPECT_EQ(m.subject, "NFS-e 123");
    EXPECT_NE(m.body.find("Segue a nota.\r\nObrigado."), std::string::npos) << m.body;
    ASSERT_EQ(m.attachments.size(), 2u);
    // The PDF is recognised by its leading signature alone, as its bytes are not compared with a
    // fixed document.
    EXPECT_EQ(m.attachments[0].bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(m.attachments[1].filename, xml);
    // The attachment must equal what XmlNfseComDeclaracao() returns, not simply the XmlNfse text
    // assigned above.
    EXPECT_EQ(m.attachments[1].bytes, nota.XmlNfseComDeclaracao());
    // The report itself is asked where it wrote the PDF, so the check does not repeat the naming
    // rule.
    EXPECT_EQ(fs::exists(danfse.ArquivoPDF()), manter);
  }
  EXPECT_EQ(c.Status(), nfse::TStatusZAZiNFSe::stNFSeIdle);
  // The report is unlinked before the two objects are destroyed, and the folder is removed last,
  // once nothing more is read from it.
  danfse.SetZAZiNFSe(nullptr);
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::einvoicetest

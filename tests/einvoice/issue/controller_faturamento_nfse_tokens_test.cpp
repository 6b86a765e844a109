// The NFS-e of a service invoice in a city served by SigISSWeb, against the local
// SigISSWeb service: the invoice's send action logs in first (the family's calls carry
// the login's bearer text), and the NFS-e of the answer is recorded on the invoice.
#include <gtest/gtest.h>

#include <fstream>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/segredo.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/prescon_service.h"
#include "tests/support/sigissweb_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

class NFSeSigISSWeb : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    servico_ = std::make_unique<testkit::ServicoSigISSWeb>();
    servico_->senha = "segredo";
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=SigISSWeb\r\nHomRecepcionar=" << servico_->base() << "\r\n";
    pastaNFSe = pasta / "nfse" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(pastaNFSe);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, boarquivosalvar, userweb, "
         "senhaweb, pathpdf, patharquivodanfse) values (1, 1, 'Prefeitura de São Paulo', :p, 'S', '111.444.777-35', :s, "
         ":f, :d)",
         {{"p", pastaNFSe.string()},
          {"s", masterdata::TSegredo("segredo").armazenado()},
          {"f", (pastaNFSe / "pdf").string()},
          {"d", std::string(ORVANE_TEST_SOURCE_DIR) + "/printforms/nfse/modelos/DANFSEPadrao.fr3"}});
    exec("update empresa set nuinscmunicipal = '12345' where cdempresa = 1");
    // The RPS takes the registration from the company as loaded for the session.
    empresa->CarregarEmpresa(1);
    exec("update or insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0) matching (cdempresa, cdserie)");
    exec("update or insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal, "
         "cdlistaservico, cdnbs) values (1, 9, 'SERVICO', 'N', 'N', 101, 115011000) matching (cdempresa, cdtpsaida)");
  }
  void TearDown() override {
    servico_.reset();
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    IssueFixture::TearDown();
  }
  std::unique_ptr<testkit::ServicoSigISSWeb> servico_;
  std::filesystem::path pastaNFSe;
};

TEST_F(NFSeSigISSWeb, InvoiceSentAfterTheLoginAndRecorded) {
  const std::int32_t cd = servico(9301);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  const auto pedidos = servico_->pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].target, "/sigissweb/rest/login");
  EXPECT_EQ(pedidos[1].target, "/sigissweb/rest/nfes");
  EXPECT_EQ(pedidos[1].authorization, "Bearer " + servico_->token);
  EXPECT_NE(pedidos[1].body.find("<rps>9301</rps>"), std::string::npos) << pedidos[1].body;
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "701");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<numero_nf>701</numero_nf>"), std::string::npos);
}

TEST_F(NFSeSigISSWeb, RefusedLoginSendsNothing) {
  servico_->senha = "outra";
  const std::int32_t cd = servico(9302);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  const auto pedidos = servico_->pedidos();
  ASSERT_EQ(pedidos.size(), 1u) << "only the login";
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
}

TEST_F(NFSeSigISSWeb, CancelledAtTheCityTheInvoiceIsCancelled) {
  // The service's notes are of series "A".
  exec("update serie set nuserie = 'A' where cdempresa = 1 and cdserie = 9");
  const std::int32_t cd = servico(9303);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  ASSERT_EQ(coluna(cd, "nunfse"), "701");
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(servico_->pedidos().back().target.rfind("/sigissweb/rest/nfes/cancela/701/serie/A/motivo/", 0), 0u)
      << servico_->pedidos().back().target;
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  // Refused (already cancelled there): the invoice is not touched again.
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  EXPECT_FALSE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// Prescon hands out the NFS-e number: the invoice's send asks for it after the token
// and sends the RPS with it. Its answer holds only the number and the authentication
// code: the NFS-e page is fetched by that code and the invoice recorded with it.
TEST_F(NFSeSigISSWeb, PresconSendAsksTheNextNumberFirstAndRecordsTheNoteByItsCode) {
  testkit::ServicoPrescon prescon(testdfe::testCertificates().caPem);
  prescon.im = "12345";
  prescon.senha = "segredo";
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=Prescon\r\nVersao=1.00\r\nHomRecepcionar=" << prescon.url()
      << "\r\nProRecepcionar=" << prescon.url() << "\r\n";
  const std::int32_t cd = servico(9304);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  std::vector<std::string> operacoes;
  for (const auto& c : prescon.chamadas())
    if (!c.operacao.empty()) operacoes.push_back(c.operacao);
  ASSERT_GE(operacoes.size(), 3u) << ::testing::PrintToString(operacoes);
  EXPECT_EQ(operacoes[0], "getToken");
  EXPECT_EQ(operacoes[1], "getNextInvoice");
  EXPECT_EQ(operacoes[2], "setInvoice");
  // The RPS carries the number the city handed out.
  const std::string corpo = prescon.chamadas()[2].corpo;
  const std::size_t campo = corpo.find("NumeroNota");
  ASSERT_NE(campo, std::string::npos) << corpo;
  EXPECT_NE(corpo.substr(campo, 40).find("123"), std::string::npos) << corpo.substr(campo, 40);
  // The page of the code the send answered, and the invoice recorded with its NFS-e.
  const auto chamadas = prescon.chamadas();
  ASSERT_EQ(chamadas.size(), 4u);
  EXPECT_EQ(chamadas[3].method, "GET");
  EXPECT_EQ(chamadas[3].target, "/prescon/ws.php?codigo=AB123&nome=xml");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "123");
  const std::string xml = TModelSaidaXML::dsxml(cd, 1);
  EXPECT_NE(xml.find("<numeroNota>123</numeroNota>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<codigoAutenticacao>AB123</codigoAutenticacao>"), std::string::npos) << xml;
}

// A code whose page the city does not give yet leaves the invoice unrecorded with the
// code kept: the next send asks for that page (no second NFS-e) and records it.
TEST_F(NFSeSigISSWeb, PresconPageNotGivenKeepsTheCodeAndTheNextSendFetchesIt) {
  testkit::ServicoPrescon prescon(testdfe::testCertificates().caPem);
  prescon.im = "12345";
  prescon.senha = "segredo";
  prescon.semPagina = true;
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=Prescon\r\nVersao=1.00\r\nHomRecepcionar=" << prescon.url()
      << "\r\nProRecepcionar=" << prescon.url() << "\r\n";
  const std::int32_t cd = servico(9305);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(prescon.chamadas().back().method, "GET");
  EXPECT_EQ(coluna(cd, "nunfse"), "");
  EXPECT_EQ(coluna(cd, "nurecibonfe"), "AB123");
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
  // Still no page: nothing sent, nothing recorded.
  const std::size_t antes = prescon.chamadas().size();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
  prescon.semPagina = false;
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  const auto chamadas = prescon.chamadas();
  for (std::size_t i = antes; i < chamadas.size(); ++i) EXPECT_NE(chamadas[i].operacao, "setInvoice") << i;
  EXPECT_EQ(chamadas.back().target, "/prescon/ws.php?codigo=AB123&nome=xml");
  EXPECT_EQ(coluna(cd, "nunfse"), "123");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nurecibonfe"), "");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<codigoAutenticacao>AB123</codigoAutenticacao>"), std::string::npos);
}

}  // namespace

}  // namespace orvane::einvoicetest

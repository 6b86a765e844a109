// The NFS-e of a service invoice against the local national interface: the invoice
// filled, sent and recorded with the interface's key and its document as received,
// the DANFSe printed from the stored document, the XML exported and the note
// cancelled by an event.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/report/reading.h"
#include "tests/support/national_interface.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

std::string lerArquivoNFSe(const std::filesystem::path& p) {
  std::ifstream i(p, std::ios::binary);
  std::stringstream s;
  s << i.rdbuf();
  return s.str();
}

class NFSeNacional : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    interface_ = std::make_unique<testkit::NationalInterface>(testkit::NationalInterfaceConfig{
        std::filesystem::path(ORVANE_NFSE_SCHEMAS_DIR) / "PadraoNacional" / "1.01", testdfe::testCertificates().caPem});
    // The city table beside the program: São Paulo on the national standard.
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=" << interface_->url("/SefinNacional")
        << "\r\nHomLinkURL=https://www.nfse.gov.br/consultapublica?chave=%ChaveAcesso%\r\n"
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
    pastaNFSe = pasta / "nfse" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(pastaNFSe);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, pathschemas, "
         "boarquivosalvar, bomontarpathschema, pathpdf, patharquivodanfse) values (1, 1, 'Prefeitura de São Paulo', "
         ":p, :s, 'S', 'S', :f, :d)",
         {{"p", pastaNFSe.string()},
          {"s", std::string(ORVANE_NFSE_SCHEMAS_DIR)},
          {"f", (pastaNFSe / "pdf").string()},
          {"d", std::string(ORVANE_TEST_SOURCE_DIR) + "/printforms/nfse/modelos/DANFSEPadrao.fr3"}});
    exec("update empresa set nuinscmunicipal = '12345' where cdempresa = 1");
    exec("update cliente set email = 'cliente@teste.test' where cdcliente = 1");
    exec("update or insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0) matching (cdempresa, cdserie)");
    exec("update or insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal, "
         "cdlistaservico, cdnbs) values (1, 9, 'SERVICO', 'N', 'N', 101, 115011000) matching (cdempresa, cdtpsaida)");
  }
  void TearDown() override {
    interface_.reset();
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    IssueFixture::TearDown();
  }
  // A service invoice of 100.00 at 2 % ISS for customer 1; its code.
  std::int32_t servico(std::int32_t cd) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, tpentsai, dtemissao, hremissao, dtsaida, cdtpregimeicms, cdnfsetribnac, vlservico, vltotal, "
         "vlliquido, vliss) values (1, :c, :c, 9, 9, 1, '98', '98', 'S', current_date, current_time, current_date, 1, "
         "10101, 100, 100, 100, 2)",
         {{"c", cd}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "aliss, vliss) values (1, :c, :c, 1, 'P1', 1, 100, 100, 2, 2)",
         {{"c", cd}});
    return cd;
  }
  std::unique_ptr<testkit::NationalInterface> interface_;
  std::filesystem::path pastaNFSe;
};

TEST_F(NFSeNacional, SentRecordedPrintedExportedAndCancelled) {
  const std::int32_t cd = servico(9101);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
  ASSERT_EQ(interface_->notas().size(), 1u);
  const testkit::NationalInterface::Nota nota = interface_->notas().begin()->second;
  // The invoice carries the interface's number and key; the document as received.
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_EQ(coluna(cd, "nunfse"), "5001");
  EXPECT_EQ(coluna(cd, "nusaida"), "5001");
  EXPECT_EQ(coluna(cd, "nurps"), "9101");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);
  // The DPS the interface took: the invoice's service, taker and provider.
  const std::string dps = interface_->membros().front();
  EXPECT_NE(dps.find("<cTribNac>010101</cTribNac>"), std::string::npos) << dps;
  EXPECT_NE(dps.find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
  EXPECT_NE(dps.find("<toma><CNPJ>11222333000181</CNPJ>"), std::string::npos);

  // The DANFSe of the stored document, named by the key.
  const std::string pdf = TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf");
  EXPECT_EQ(std::filesystem::path(pdf).filename().string(), nota.chave + "-nfse.pdf");
  const std::string texto = testreport::pdfText(pdf);
  EXPECT_NE(texto.find("0000.00000005001"), std::string::npos) << texto;
  EXPECT_NE(texto.find("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), std::string::npos);
  EXPECT_NE(texto.find("EMPRESA TESTE LTDA"), std::string::npos);

  const std::string xml = TControllerFaturamentoNFSE::ExportarXML(cd, pastaNFSe / "export");
  EXPECT_EQ(std::filesystem::path(xml).filename().string(), nota.chave + "-nfse.xml");
  EXPECT_EQ(lerArquivoNFSe(xml), nota.nfse);

  // Cancelled by the event on the key: the invoice is cancelled and prints so.
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  ASSERT_EQ(interface_->notas().begin()->second.eventos.size(), 1u);
  EXPECT_NE(interface_->caminhos().back().find("/nfse/" + nota.chave + "/eventos"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(testreport::pdfText(TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf")).find("NFSe CANCELADA"),
            std::string::npos);
}

// A send whose answer was lost leaves the invoice unrecorded; the next send (another
// worker, another component) is refused by the interface as a repeated DPS, and the
// NFS-e it holds is asked for and recorded instead; the query by RPS finds it too.
TEST_F(NFSeNacional, ALostAnswerIsRecoveredNotIssuedTwice) {
  const std::int32_t cd = servico(9104);
  interface_->falhar(testkit::FalhaNacional::NFSeIlegivel);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nuchavenfse"), "");
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->caminhos());
  ASSERT_EQ(interface_->notas().size(), 1u);
  const testkit::NationalInterface::Nota nota = interface_->notas().begin()->second;
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);

  const std::int32_t outra = servico(9105);
  interface_->falhar(testkit::FalhaNacional::NFSeIlegivel);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(outra, true));
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  EXPECT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(outra, true));
  EXPECT_EQ(interface_->notas().size(), 2u);
  EXPECT_EQ(coluna(outra, "nustdocumento"), "00");
  EXPECT_FALSE(coluna(outra, "nuchavenfse").empty());
}

TEST_F(NFSeNacional, RefusedSendRecordsNothing) {
  const std::int32_t cd = servico(9102);
  interface_->falhar(testkit::FalhaNacional::ErrosDuplos);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nuchavenfse"), "");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), "");
  // A letter series is refused before anything is sent (the DPS series is a number).
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  exec("update serie set nuserie = 'A1' where cdserie = 9");
  const std::size_t antes = interface_->caminhos().size();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(servico(9103), true));
  EXPECT_EQ(interface_->caminhos().size(), antes);
  EXPECT_EQ(coluna(9103, "nustdocumento"), "99");
}

}  // namespace

}  // namespace orvane::einvoicetest

// The NFS-e of a service invoice in a city served by IPM (layout 1.01), against the
// local IPM service: the invoice's actions reach the IPM classes through the city
// table; the NFS-e is recorded from the service's answer, its DANFSe is the
// municipality's (the program's own for an NFS-e without the national key), and it is
// cancelled with a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/segredo.h"
#include "platform/dfe/crypto.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/report/reading.h"
#include "tests/support/ipm_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

class NFSeIPM : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    servico_ = std::make_unique<testkit::ServicoIPM>();
    servico_->autorizacao = "Basic " + platform::dfe::base64Encode("usuario.ipm:segredo");
    servico_->consultaEsperada = "?eletron=1";
    // The requests name São Paulo by its TOM code, from the table the program ships.
    servico_->cidade = "7107";
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[IPM]\r\nVersao=1.01\r\nHomRecepcionar=" << servico_->url() << "\r\n"
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=IPM\r\nVersao=1.01\r\n";
    pastaNFSe = pasta / "nfse" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(pastaNFSe);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, boarquivosalvar, userweb, "
         "senhaweb, pathpdf, patharquivodanfse) values (1, 1, 'Prefeitura de São Paulo', :p, 'S', 'usuario.ipm', :s, "
         ":f, :d)",
         {{"p", pastaNFSe.string()},
          {"s", masterdata::TSegredo("segredo").armazenado()},
          {"f", (pastaNFSe / "pdf").string()},
          {"d", std::string(ORVANE_TEST_SOURCE_DIR) + "/printforms/nfse/modelos/DANFSEPadrao.fr3"}});
    exec("update empresa set nuinscmunicipal = '12345' where cdempresa = 1");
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
  std::unique_ptr<testkit::ServicoIPM> servico_;
  std::filesystem::path pastaNFSe;
};

TEST_F(NFSeIPM, InvoiceSentRecordedAndCancelledThroughTheCitysProvider) {
  const std::int32_t cd = servico(9201);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(servico_->recusas());
  EXPECT_TRUE(servico_->recusas().empty()) << ::testing::PrintToString(servico_->recusas());
  // The posted RPS: the invoice's number, series and value, in the IPM layout.
  const std::string rps = servico_->corpos().front();
  EXPECT_NE(rps.find("<nro_recibo_provisorio>9201</nro_recibo_provisorio><serie_recibo_provisorio>1<"),
            std::string::npos)
      << rps;
  EXPECT_NE(rps.find("<valor_total>100,00</valor_total>"), std::string::npos) << rps;
  // Recorded with the service's number; the stored document is its NFS-e.
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "501");
  EXPECT_EQ(coluna(cd, "nurps"), "9201");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<numero_nfse>501</numero_nfse>"), std::string::npos);

  // The DANFSe is the municipality's, fetched by the NFS-e's national key without the
  // credentials; the PDF action (and so the e-mail) writes that file.
  const std::string xml = TModelSaidaXML::dsxml(cd, 1);
  const std::string marca = "<chave_acesso_nfse_nacional>";
  const std::size_t ini = xml.find(marca) + marca.size();
  const std::string chave = xml.substr(ini, xml.find('<', ini) - ini);
  ASSERT_FALSE(chave.empty()) << xml;
  servico_->pdfChave = chave;
  const std::filesystem::path pdf = TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf");
  EXPECT_EQ(pdf.filename().string(), chave + "-nfse.pdf");
  std::ifstream lido(pdf, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(lido)), std::istreambuf_iterator<char>()).rfind("%PDF-", 0),
            0u);
  EXPECT_EQ(servico_->alvos().back(), "GET /ipm/danfse/" + chave);
  // An NFS-e without the national key: the program's own DANFSe, its number and code.
  exec("update saidaxml set dsxml = :x where cdsaida = :c and cdtpsaidaxml = 1",
       {{"x", xml.substr(0, ini - marca.size()) + xml.substr(xml.find("</chave_acesso_nfse_nacional>") + 29)},
        {"c", cd}});
  const std::size_t pedidos = servico_->alvos().size();
  const std::string texto = testreport::pdfText(TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf"));
  EXPECT_NE(texto.find("501"), std::string::npos) << texto;
  EXPECT_NE(texto.find("AB501"), std::string::npos) << texto;
  EXPECT_EQ(servico_->alvos().size(), pedidos) << "nothing asked of the municipality";

  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << (s->person.messages().empty() ? std::string() : s->person.messages().back().text);
  // The request goes as the company's settings say: accents removed.
  const std::string canc = servico_->corpos().back();
  EXPECT_NE(canc.find("<nf><numero>501</numero><serie_nfse>1</serie_nfse><situacao>C</situacao>"
                      "<observacao>Erro na emissao da nota fiscal de servico</observacao>"),
            std::string::npos)
      << canc;
  EXPECT_TRUE(servico_->recusas().empty()) << ::testing::PrintToString(servico_->recusas());
}

}  // namespace

}  // namespace orvane::einvoicetest

// The NFS-e of a service invoice in a city of an ABRASF 2.0x family (Citta 2.03),
// against the local ABRASF 2 service: the invoice is sent from the form's action,
// recorded with the number of the NFS-e the service built from its RPS, and cancelled.
#include <gtest/gtest.h>

#include <fstream>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

class NFSeAbrasf2 : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    const std::filesystem::path base = pasta / "nfse-abrasf2" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(base);
    testkit::Abrasf2ServiceConfig sc;
    sc.familia = testkit::FamiliaAbrasf2::Citta;
    sc.schemaRps = base / "servico.xsd";
    testkit::Abrasf2Service::escreverSchema(sc.schemaRps, "");
    sc.signerCa = testdfe::testCertificates().caPem;
    servico_ = std::make_unique<testkit::Abrasf2Service>(sc);
    // The schema of the family's messages where the component looks for it.
    testkit::Abrasf2Service::escreverSchema(base / "schemas" / "Citta" / "2.03" / "nfse.xsd",
                                            "http://www.abrasf.org.br/nfse.xsd");
    // The city table beside the program: São Paulo served by Citta 2.03.
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=Citta\r\nVersao=2.03\r\nHomRecepcionar="
        << servico_->url() << "\r\n";
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, pathschemas, "
         "boarquivosalvar, bomontarpathschema) values (1, 1, 'Prefeitura de São Paulo', :p, :s, 'S', 'S')",
         {{"p", (base / "salvar").string()}, {"s", (base / "schemas").string()}});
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
  std::unique_ptr<testkit::Abrasf2Service> servico_;
};

TEST_F(NFSeAbrasf2, SentRecordedAndCancelled) {
  const std::int32_t cd = servico(9201);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(servico_->recusas());
  ASSERT_EQ(servico_->mensagens().size(), 1u);
  // The RPS the service took carries the invoice; the invoice carries the NFS-e number.
  const std::string rps = servico_->mensagens().front();
  EXPECT_NE(rps.find("<nfse:RecepcionarLoteRpsSincronoEnvio"), std::string::npos) << rps;
  EXPECT_NE(rps.find("<Numero>9201</Numero>"), std::string::npos) << rps;
  EXPECT_NE(rps.find("<ValorServicos>100.00</ValorServicos>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "1");
  EXPECT_EQ(coluna(cd, "nurps"), "9201");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<Numero>1</Numero>"), std::string::npos);

  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_NE(servico_->mensagens().back().find("<CodigoCancelamento>1</CodigoCancelamento>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(::testing::PrintToString(servico_->recusas()), "{}");
}

}  // namespace

}  // namespace orvane::einvoicetest

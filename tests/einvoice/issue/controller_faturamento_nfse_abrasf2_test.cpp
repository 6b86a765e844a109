// The NFS-e of a service invoice in a city of an ABRASF 2.0x family (Citta 2.03),
// against the local ABRASF 2 service: the invoice is sent from the form's action,
// recorded with the number of the NFS-e the service built from its RPS, and cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/errors.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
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

// The service cancelled the NFS-e and its answer was lost: the road asks for the RPS at
// once, finds the note cancelled and records it; the cancellation goes once.
TEST_F(NFSeAbrasf2, ALostCancellationAnswerIsSettledByTheRpsQuery) {
  const std::int32_t cd = servico(9230);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(servico_->recusas());
  const auto cancelamentos = [this] {
    const std::vector<std::string> m = servico_->mensagens();
    return std::count_if(m.begin(), m.end(), [](const std::string& t) { return t.find("CancelarNfseEnvio") != std::string::npos; });
  };
  servico_->perderResposta(testkit::municipal::PerdaResposta::Conexao);
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << ::testing::PrintToString(servico_->mensagens());
  EXPECT_EQ(cancelamentos(), 1);
  EXPECT_NE(servico_->mensagens().back().find("ConsultarNfseRps"), std::string::npos) << servico_->mensagens().back();
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 2).find("NfseCancelamento"), std::string::npos) << TModelSaidaXML::dsxml(cd, 2);
  EXPECT_THROW(TControllerFaturamentoNFSE::Cancelar(cd), core::ValidationError);
  EXPECT_EQ(cancelamentos(), 1);
}

// The service issued the NFS-e of the RPS and its answer was lost (the connection
// dropped, an empty answer, an HTTP 500 page); the customer's data then changed. The
// invoice stays "99" with the message that went; the next send (or the same one, when
// the person asks to send again) asks the service for the RPS first and records the
// NFS-e it issued: the RPS never goes a second time.
TEST_F(NFSeAbrasf2, ALostAnswerIsSettledByTheRpsQueryNotIssuedTwice) {
  struct Caso {
    testkit::municipal::PerdaResposta perda;
    bool enviarDeNovo;  // the person answers "Enviar novamente?" with yes
  };
  const Caso casos[] = {
      {testkit::municipal::PerdaResposta::Conexao, false},
      {testkit::municipal::PerdaResposta::Vazia, false},
      {testkit::municipal::PerdaResposta::Http500, false},
      {testkit::municipal::PerdaResposta::Conexao, true},
  };
  const auto contar = [this](const char* raiz) {
    const std::vector<std::string> m = servico_->mensagens();
    return std::count_if(m.begin(), m.end(), [raiz](const std::string& t) { return t.find(raiz) != std::string::npos; });
  };
  const auto vistas = [this] {
    std::string t;
    for (const auto& m : s->person.messages()) t += m.text + "\n";
    return t;
  };
  std::int32_t cd = 9240;
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.perda) * 10 + k.enviarDeNovo);
    servico(++cd);
    exec("update cliente set rzsocial = 'CLIENTE TESTE SA' where cdcliente = 1");
    const auto envios = contar("RecepcionarLoteRpsSincronoEnvio");
    s->person.clear();
    s->person.forgetAnswers();
    servico_->perderResposta(k.perda);
    if (k.enviarDeNovo) {
      s->person.answer(core::ButtonOk);  // "Está no ambiente de homologação."
      s->person.answer(core::ButtonYes);
      ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << vistas();
      EXPECT_NE(vistas().find("Enviar novamente?"), std::string::npos) << vistas();
    } else {
      EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
      EXPECT_EQ(contar("RecepcionarLoteRpsSincronoEnvio"), envios + 1);
      EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
      EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), "");
      // The copy kept is the RPS the service took, as it went.
      const std::string copia = TModelSaidaXML::dsxml(cd, 3);
      EXPECT_NE(copia.find("<Numero>" + std::to_string(cd) + "</Numero>"), std::string::npos) << copia;
      EXPECT_NE(copia.find("CLIENTE TESTE SA"), std::string::npos) << copia;

      exec("update cliente set rzsocial = 'CLIENTE MUDADO SA' where cdcliente = 1");
      ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << vistas();
    }
    EXPECT_EQ(contar("RecepcionarLoteRpsSincronoEnvio"), envios + 1) << ::testing::PrintToString(servico_->mensagens());
    EXPECT_NE(servico_->mensagens().back().find("ConsultarNfseRps"), std::string::npos) << servico_->mensagens().back();
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    const std::string nfse = TModelSaidaXML::dsxml(cd, 1);
    EXPECT_NE(nfse.find("<Numero>" + std::to_string(cd) + "</Numero>"), std::string::npos) << nfse;
    EXPECT_EQ(nfse.find("MUDADO"), std::string::npos) << nfse;
    EXPECT_FALSE(coluna(cd, "nunfse").empty());
  }
  EXPECT_EQ(::testing::PrintToString(servico_->recusas()), "{}");
  exec("update cliente set rzsocial = 'CLIENTE TESTE SA' where cdcliente = 1");
}

}  // namespace

}  // namespace orvane::einvoicetest

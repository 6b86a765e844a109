// The NFS-e of a service invoice in cities of the second group's ABRASF 2.0x families,
// against the local ABRASF 2 service that knows each family's operations: the invoice is
// sent from the form's action, recorded with the number of the NFS-e the service built
// from its RPS, and cancelled.
#include <gtest/gtest.h>

#include <fstream>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/os/system.h"
#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

// Runs the program's NFS-e actions end to end against a local service standing in for one city,
// whose family is switched by configuration alone. servirPor starts the service, then writes the
// schema, city table and database rows that lead the controller to it, so it must run before an
// invoice is sent. The tests then send through the controller and compare two sides: what the
// service received or refused, and what the invoice's row and stored XML say. TearDown stops the
// service and removes the city table.
class NFSeGrupo2 : public IssueFixture {
 protected:
  // The city of São Paulo served by the family `nome`.
  void servirPor(const std::string& nome) {
    const testnfse::Grupo2& f = testnfse::familiaGrupo2(nome);
    const std::filesystem::path base = pasta / "nfse-grupo2" / nome;
    std::filesystem::create_directories(base);
    testkit::Abrasf2ServiceConfig sc;
    sc.familia = testkit::FamiliaAbrasf2::Tabela;
    sc.tabela = f.tabela();
    sc.schemaRps = base / "servico.xsd";
    // The service's own schema; a family without namespace gets an empty one here, whatever its
    // nsMensagens holds.
    testkit::Abrasf2Service::escreverSchema(sc.schemaRps, f.semNamespace ? "" : f.nsMensagens);
    sc.signerCa = testdfe::testCertificates().caPem;
    servico_ = std::make_unique<testkit::Abrasf2Service>(sc);
    // The program's copy, laid out as schemas/provedor/versao/xsd under the folder given as
    // pathschemas below. A null xmlNameSpace falls back to nsMensagens.
    testkit::Abrasf2Service::escreverSchema(base / "schemas" / f.provedor / f.versao / f.xsd,
                                            f.xmlNameSpace ? f.xmlNameSpace : f.nsMensagens);
    {
      // Opening truncates the file, so each family replaces the city left by the previous one; the
      // enclosing block closes the stream, and so flushes it, before any send reads the table.
      std::ofstream o(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary);
      o << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=" << f.provedor << "\r\nVersao=" << f.versao
        << "\r\nHomRecepcionar=" << servico_->url() << "\r\n";
      // An empty string means the family has no such entry and the line is left out; the pointer
      // itself must not be null, since it is dereferenced.
      if (*f.soapAction) o << "HomSoapAction=" << f.soapAction << "\r\n";
      if (*f.params) o << "Params=" << f.params << "\r\n";
    }
    // Deleted first so that a repeated call leaves one row, pointing at the current family's
    // folders.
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
    // The table lies beside the executable, not in the test's folder, so other tests of the same
    // program would find it.
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    IssueFixture::TearDown();
  }
  std::unique_ptr<testkit::Abrasf2Service> servico_;
};

TEST_F(NFSeGrupo2, EachFamilysCitySendsRecordsAndCancels) {
  std::int32_t cd = 9300;
  for (const char* nome : {"Coplan", "Sintese", "GovDigital 2.01", "Fisco", "NEAInformatica", "ISSVitoria", "Link3",
                           "SisPMJP", "ISSCamacari", "Sistemas4R", "Isaneto", "ISSe", "Etherium 2.03", "SiapNet",
                           "Tiplan 2.03", "Infisc 2.03"}) {
    SCOPED_TRACE(nome);
    servirPor(nome);
    // Raised before use: Coplan sends invoice 9301 and Infisc 2.03, the sixteenth, 9316.
    ++cd;
    servico(cd);
    if (!TControllerFaturamentoNFSE::Enviar(cd, true)) {
      // The answer's report says why.
      s->person.clear();
      // Sent a second time, not silently, only to collect the messages; FAIL then leaves the test,
      // so later families do not run.
      TControllerFaturamentoNFSE::Enviar(cd, false);
      std::string relatorio;
      for (const auto& m : s->person.messages()) relatorio += m.text + "\n";
      FAIL() << relatorio << ::testing::PrintToString(servico_->recusas());
    }
    // Exactly one, because servirPor made a new service for this family.
    ASSERT_EQ(servico_->mensagens().size(), 1u);
    const std::string rps = servico_->mensagens().front();
    EXPECT_NE(rps.find("<Numero>" + std::to_string(cd) + "</Numero>"), std::string::npos) << rps;
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    // Two numberings meet here: for Coplan the RPS is 9301, the invoice's code, while the NFS-e is
    // 1, the new service's first.
    EXPECT_EQ(coluna(cd, "nunfse"), "1");
    EXPECT_EQ(coluna(cd, "nurps"), std::to_string(cd));
    EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<Numero>1</Numero>"), std::string::npos);
    EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
    // Checked last so that it covers the cancellation as well as the send; an empty list prints as
    // {}.
    EXPECT_EQ(::testing::PrintToString(servico_->recusas()), "{}");
  }
}

// Goiânia's RPS always carries the city's taxation code of the service, and its
// service refuses it empty: the invoice takes it from its type.
TEST_F(NFSeGrupo2, AnISSGoianiaInvoiceCarriesTheMunicipalTaxationCodeOfItsType) {
  servirPor("ISSGoiania");
  servico(9401);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(9401, true)) << "a type without the code";
  EXPECT_NE(coluna(9401, "nustdocumento"), "00");
  EXPECT_NE(::testing::PrintToString(servico_->recusas()).find("CodigoTributacaoMunicipio"), std::string::npos)
      << ::testing::PrintToString(servico_->recusas());
  // The blanks around the code must be gone in the RPS and its leading zero kept, as the exact
  // element expected below shows.
  exec("update tpsaida set nutribmunicipio = ' 010700188 ' where cdempresa = 1 and cdtpsaida = 9");
  s->person.clear();
  servico(9402);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(9402, true)) << ::testing::PrintToString(servico_->recusas());
  // The last message, since this service has already dealt with invoice 9401.
  const std::string rps = servico_->mensagens().back();
  EXPECT_NE(rps.find("<CodigoTributacaoMunicipio>010700188</CodigoTributacaoMunicipio>"), std::string::npos) << rps;
  EXPECT_EQ(coluna(9402, "nustdocumento"), "00");
}

}  // namespace

}  // namespace orvane::einvoicetest

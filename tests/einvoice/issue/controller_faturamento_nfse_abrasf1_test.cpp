// The NFS-e of a service invoice in a city of an ABRASF 1.00 family (GovBr), against the
// local municipal service that checks the family's operations: the invoice sent in a
// batch, the NFS-e brought by the batch query and recorded as received, then found
// again by the query by RPS.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/text.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/issue/controller/pesquisa_saida.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/segredo.h"
#include "platform/os/system.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/report/reading.h"
#include "ui/search/controller/localizar_saida.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf1_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

class NFSeAbrasf1 : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    familia_ = testnfse::familia("GovBr");
    servico_ = std::make_unique<testkit::Abrasf1Service>(familia_.servico);
    // The city table beside the program: São Paulo served by a GovBr municipality.
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=GovBr\r\nVersao=1.00\r\nHomRecepcionar="
        << servico_->url("/GovBr") << "\r\nHomNameSpace=" << familia_.nsTabela << "\r\n";
    pastaNFSe = pasta / "nfse" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(pastaNFSe);
    testkit::Abrasf1Service::escreverSchema(pastaNFSe / "schemas", familia_.servico.nsMensagens,
                                            familia_.servico.revisaoSchema);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, pathschemas, "
         "boarquivosalvar, bomontarpathschema, boconsultaloteaposenvio, pathpdf, patharquivodanfse) values (1, 1, "
         "'Prefeitura de São Paulo', :p, :s, 'S', 'N', 'S', :f, :d)",
         {{"p", pastaNFSe.string()},
          {"s", (pastaNFSe / "schemas").string()},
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
  testnfse::Familia familia_;
  std::unique_ptr<testkit::Abrasf1Service> servico_;
  std::filesystem::path pastaNFSe;
};

TEST_F(NFSeAbrasf1, InvoiceSentInABatchAndRecordedFromTheBatchQuery) {
  const std::int32_t cd = servico(9201);
  const bool enviado = TControllerFaturamentoNFSE::Enviar(cd, true);
  std::string vistas;
  for (const auto& m : s->person.messages()) vistas += m.text + "\n";
  ASSERT_TRUE(enviado) << vistas << ::testing::PrintToString(servico_->recusas())
                       << ::testing::PrintToString(servico_->operacoes());
  EXPECT_TRUE(servico_->recusas().empty()) << ::testing::PrintToString(servico_->recusas());
  const auto ops = servico_->operacoes();
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0], "RecepcionarLoteRps");
  EXPECT_EQ(ops.back(), "ConsultarLoteRps");
  // The RPS the municipality took: the invoice's number, the provider and the value.
  const std::string lote = servico_->mensagens().front();
  EXPECT_NE(lote.find("<Numero>9201</Numero>"), std::string::npos) << lote;
  EXPECT_NE(lote.find("<Cnpj>12345678000195</Cnpj>"), std::string::npos);
  EXPECT_NE(lote.find("<ValorServicos>100"), std::string::npos);
  // The invoice carries the municipality's number; the NFS-e is stored as received.
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "1");
  const std::string nfse = TModelSaidaXML::dsxml(cd, 1);
  EXPECT_NE(nfse.find("<CompNfse"), std::string::npos) << nfse;
  EXPECT_NE(nfse.find("<CodigoVerificacao>CV1</CodigoVerificacao>"), std::string::npos);

  // The DANFSe of the stored NFS-e, from the invoice search's "NFS-e" print and as PDF.
  einvoice::InstalarAcoesPesquisaSaida();
  ASSERT_TRUE(ui::acoesNotaFiscal().imprimirNFSe);
  ui::acoesNotaFiscal().imprimirNFSe(cd);
  EXPECT_EQ(previas.size(), 1u);
  // The invoice's print of a model "98" invoice with its NFS-e is the DANFSe too.
  einvoice::TControllerFaturamentoNFE::ImprimirSaida(cd);
  EXPECT_EQ(previas.size(), 2u);
  const std::string texto = testreport::pdfText(TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf"));
  EXPECT_NE(texto.find("CLIENTE TESTE SA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CV1"), std::string::npos) << texto;

  // Asked again by its RPS, the same NFS-e.
  EXPECT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true)) << ::testing::PrintToString(servico_->recusas());
  EXPECT_EQ(servico_->operacoes().back(), "ConsultarNfsePorRps");
  EXPECT_EQ(coluna(cd, "nunfse"), "1");

  // Cancelled with the municipality's confirmation: the invoice is cancelled.
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << ::testing::PrintToString(servico_->recusas());
  const auto todas = servico_->operacoes();
  const auto canc = std::find(todas.begin(), todas.end(), "CancelarNfse");
  ASSERT_NE(canc, todas.end());
  const std::string pedido = servico_->mensagens().at(canc - todas.begin());
  EXPECT_NE(pedido.find("<Numero>1</Numero>"), std::string::npos) << pedido;
  EXPECT_NE(pedido.find("<CodigoCancelamento>1</CodigoCancelamento>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
}

// Sent not silently: the report of the batch situation tells the protocol and the
// situation of the batch, not the lines of a cancellation.
TEST_F(NFSeAbrasf1, TheBatchSituationReportTellsTheProtocolAndTheSituation) {
  const std::int32_t cd = servico(9205);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, false)) << ::testing::PrintToString(servico_->recusas());
  std::string situacao;
  for (const auto& m : s->person.messages())
    if (m.text.rfind("Método Executado: Consultar a Situacao\r", 0) == 0) situacao = m.text;
  EXPECT_NE(situacao.find("\rParâmetros de Envio\rParâmetros de Retorno\rNumero do Prot: PR00000001\rSituação Lote : 4"
                          "\rSucesso       : True\r"),
            std::string::npos)
      << situacao;
  EXPECT_EQ(situacao.find("Cancelamento"), std::string::npos) << situacao;
}

TEST_F(NFSeAbrasf1, CancellationWithoutConfirmationLeavesTheInvoiceAuthorised) {
  const std::int32_t cd = servico(9202);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(servico_->recusas());
  servico_->proximoDocumento("<CancelarNfseResposta xmlns=\"" + std::string(testnfse::kLongo) +
                             "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e já "
                             "cancelada.</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>");
  EXPECT_FALSE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// The municipality took the batch and issued its NFS-e, and an answer was lost: the
// send's (the connection dropped) or the batch query's (an empty answer, the protocol
// then kept on the invoice). The invoice stays "99" with the batch that went; the next
// send asks for the RPS, the screen's query follows the kept protocol, and the NFS-e
// the municipality issued is recorded: the batch never goes a second time.
TEST_F(NFSeAbrasf1, ALostAnswerIsSettledByTheQueryNotIssuedTwice) {
  using testkit::municipal::PerdaResposta;
  struct Caso {
    PerdaResposta perda;
    const char* operacao;    // the operation whose answer is lost
    bool protocoloGuardado;  // the invoice keeps the batch's protocol
    bool pelaConsulta;       // settled by "Consultar NFSe por RPS", else by "Enviar"
    const char* consulta;    // the operation that brings the NFS-e
  };
  const Caso casos[] = {
      {PerdaResposta::Conexao, "RecepcionarLoteRps", false, false, "ConsultarNfsePorRps"},
      {PerdaResposta::Vazia, "ConsultarLoteRps", true, true, "ConsultarLoteRps"},
  };
  const auto contar = [this](const char* op) {
    const std::vector<std::string> o = servico_->operacoes();
    return std::count(o.begin(), o.end(), op);
  };
  std::int32_t cd = 9210;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.operacao);
    servico(++cd);
    const auto lotes = contar("RecepcionarLoteRps");
    servico_->perderResposta(k.perda, k.operacao);
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
    EXPECT_EQ(contar("RecepcionarLoteRps"), lotes + 1);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
    EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), "");
    EXPECT_NE(TModelSaidaXML::dsxml(cd, 3).find("<Numero>" + std::to_string(cd) + "</Numero>"), std::string::npos);
    EXPECT_EQ(coluna(cd, "nurecibonfe").empty(), !k.protocoloGuardado) << coluna(cd, "nurecibonfe");

    const bool registrado = k.pelaConsulta ? TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true)
                                           : TControllerFaturamentoNFSE::Enviar(cd, true);
    ASSERT_TRUE(registrado) << ::testing::PrintToString(servico_->operacoes());
    EXPECT_EQ(contar("RecepcionarLoteRps"), lotes + 1) << ::testing::PrintToString(servico_->operacoes());
    EXPECT_EQ(servico_->operacoes().back(), k.consulta);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nurecibonfe"), "");
    EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<CompNfse"), std::string::npos);
  }
  EXPECT_TRUE(servico_->recusas().empty()) << ::testing::PrintToString(servico_->recusas());
}

// The families with documents (or, Tiplan, operations) of their own, each in a city of the
// table: the invoice sent through its family's operations, the NFS-e the municipality
// issued from that RPS recorded with its number.
TEST_F(NFSeAbrasf1, InvoiceSentInCitiesOfTheFamiliesWithDocumentsOfTheirOwn) {
  std::int32_t cd = 9300;
  for (const char* nome : {"ISSFortaleza", "Publica", "SpeedGov", "Tiplan"}) {
    SCOPED_TRACE(nome);
    const testnfse::Familia f = testnfse::familia(nome);
    testkit::Abrasf1Service municipio(f.servico);
    {
      std::ofstream o(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary);
      o << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=" << nome << "\r\nVersao=1.00\r\nHomRecepcionar="
        << municipio.url("/" + std::string(nome)) << "\r\n";
      if (!f.nsTabela.empty()) o << "HomNameSpace=" << f.nsTabela << "\r\n";
      if (!f.xmlNsTabela.empty()) o << "HomXMLNameSpace=" << f.xmlNsTabela << "\r\n";
    }
    testnfse::escreverSchemasFamilia(f, pastaNFSe / "schemas");
    servico(++cd);
    const bool enviado = TControllerFaturamentoNFSE::Enviar(cd, true);
    std::string vistas;
    for (const auto& m : s->person.messages()) vistas += m.text + "\n";
    ASSERT_TRUE(enviado) << vistas << ::testing::PrintToString(municipio.recusas());
    EXPECT_TRUE(municipio.recusas().empty()) << ::testing::PrintToString(municipio.recusas());
    EXPECT_EQ(municipio.operacoes().front(), f.servico.operacoes.front().elemento);
    // A family may write its RPS in a prefix of its own ("ns4:" of ISS Fortaleza).
    const auto semPrefixo = [](const std::string& x) { return core::replaceAll(x, "ns4:", ""); };
    EXPECT_NE(semPrefixo(municipio.mensagens().front()).find("<Numero>" + std::to_string(cd) + "</Numero>"),
              std::string::npos);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_FALSE(coluna(cd, "nunfse").empty());
    const std::string nfse = TModelSaidaXML::dsxml(cd, 1);
    EXPECT_NE(nfse.find("CompNfse"), std::string::npos) << nfse;
    // The RPS number the municipality took back into its NFS-e.
    EXPECT_NE(semPrefixo(nfse).find(">" + std::to_string(cd) + "</Numero><Serie"), std::string::npos) << nfse;
  }
}

// SimplISS 1.00 from the invoice: the web-service user and password of the company's NFS-e
// settings travel in the user block after the message, the password escaped there.
TEST_F(NFSeAbrasf1, InvoiceSentInASimplIssCityWithTheSettingsCredentials) {
  const testnfse::Familia f = testnfse::familia("SimplISS");
  testkit::Abrasf1Service municipio(f.servico);
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=SimplISS\r\nVersao=1.00\r\nHomRecepcionar="
      << municipio.url("/SimplISS") << "\r\n";
  testnfse::escreverSchemasFamilia(f, pastaNFSe / "schemas");
  const std::filesystem::path cliente = pastaNFSe / "cliente";
  std::filesystem::create_directories(cliente);
  // The provider's own schema knows the service items the invoice's lines become.
  std::filesystem::copy_file(testkit::Abrasf1Service::escreverSchema(cliente, f.nsSchemaCliente, f.servico.revisaoSchema),
                             pastaNFSe / "schemas" / f.schemaCliente, std::filesystem::copy_options::overwrite_existing);
  exec("update empresanfse set userweb = :u, senhaweb = :s where cdempresa = 1",
       {{"u", f.servico.usuario}, {"s", masterdata::TSegredo(f.servico.senha).armazenado()}});
  const std::int32_t cd = servico(9401);
  const bool enviado = TControllerFaturamentoNFSE::Enviar(cd, true);
  std::string vistas;
  for (const auto& m : s->person.messages()) vistas += m.text + "\n";
  ASSERT_TRUE(enviado) << vistas << ::testing::PrintToString(municipio.recusas());
  EXPECT_TRUE(municipio.recusas().empty()) << ::testing::PrintToString(municipio.recusas());
  EXPECT_EQ(municipio.operacoes().front(), "RecepcionarLoteRps");
  EXPECT_NE(municipio.mensagens().front().find("<nfse:Numero>9401</nfse:Numero>"), std::string::npos);
  // The invoice's line as the service's item.
  EXPECT_NE(municipio.mensagens().front().find("<nfse:ItensServico><nfse:Descricao>"), std::string::npos)
      << municipio.mensagens().front();
  EXPECT_NE(municipio.pedidos().front().body.find("<sis1:P1>usuario-simpliss</sis1:P1><sis1:P2>s&amp;n&lt;ha&quot;&#39;1"
                                                  "</sis1:P2>"),
            std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_FALSE(coluna(cd, "nunfse").empty());
}

}  // namespace

}  // namespace orvane::einvoicetest

// The NFS-e of a service invoice in a city served by ISSBarueri, against the local
// ISSBarueri service: the send gives only a protocol, so the invoice's send follows it
// with the status query and the download of the return file the status names; a file
// not processed yet leaves the invoice waiting for the next send or query. A
// cancellation is a remessa too: the invoice is cancelled when the city's return file
// shows the NFS-e cancelled, and stays authorised, its protocol kept, while the city has
// not processed it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "core/text.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/os/system.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/issbarueri_service.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

class NFSeBarueri : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    servico_ = std::make_unique<testkit::ServicoBarueri>(testdfe::testCertificates().caPem);
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSBarueri\r\nHomRecepcionar=" << servico_->url()
        << "\r\n";
    const std::filesystem::path base = pasta / "nfse-barueri" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(base);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, boarquivosalvar) "
         "values (1, 1, 'Prefeitura de Barueri', :p, 'S')",
         {{"p", base.string()}});
    exec("update empresa set nuinscmunicipal = '1234567' where cdempresa = 1");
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
  std::vector<std::string> operacoes() const {
    std::vector<std::string> r;
    for (const auto& c : servico_->chamadas()) r.push_back(c.operacao + (c.problema.empty() ? "" : " " + c.problema));
    return r;
  }
  int remessas() const {
    int n = 0;
    for (const auto& c : servico_->chamadas()) n += c.operacao == "NFeLoteEnviarArquivo" ? 1 : 0;
    return n;
  }
  std::string mensagens() const {
    std::string t;
    for (const auto& m : s->person.messages()) t += m.text + "\n";
    return t;
  }
  std::string protocolo(std::int32_t cd) {
    return texto("select coalesce(nurecibonfe, '') from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  }
  std::unique_ptr<testkit::ServicoBarueri> servico_;
};

TEST_F(NFSeBarueri, SendFollowsTheProtocolToTheReturnFileAndRecordsTheNFSe) {
  const std::int32_t cd = servico(9401);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(operacoes());
  const std::vector<std::string> esperadas = {"NFeLoteEnviarArquivo", "NFeLoteStatusArquivo", "NFeLoteBaixarArquivo"};
  EXPECT_EQ(operacoes(), esperadas);
  const auto chamadas = servico_->chamadas();
  // The status is asked by the send's protocol, the download by the file name it gave.
  EXPECT_NE(chamadas[1].mensagem.find("<ProtocoloRemessa>PR1</ProtocoloRemessa>"), std::string::npos);
  EXPECT_NE(chamadas[2].mensagem.find("<NomeArqRetorno>RET-PR1</NomeArqRetorno>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "701");
  EXPECT_EQ(protocolo(cd), "");
  EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty());
}

TEST_F(NFSeBarueri, FileNotProcessedWaitsAndALaterSendOrQueryPicksItUp) {
  servico_->situacao = "-1";
  const std::int32_t cd = servico(9402);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(protocolo(cd), "PR1");
  EXPECT_NE(coluna(cd, "nustdocumento"), "00");
  // Sent again while still being processed: the status is asked, nothing sent twice.
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(protocolo(cd), "PR1");
  servico_->situacao = "1";
  ASSERT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true));
  const std::vector<std::string> esperadas = {"NFeLoteEnviarArquivo", "NFeLoteStatusArquivo", "NFeLoteStatusArquivo",
                                              "NFeLoteStatusArquivo", "NFeLoteBaixarArquivo"};
  EXPECT_EQ(operacoes(), esperadas);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nunfse"), "701");
  EXPECT_EQ(protocolo(cd), "");
}

TEST_F(NFSeBarueri, BillingRunSendKeepsTheProtocolForTheLaterQuery) {
  const std::int32_t cd = servico(9404);
  EXPECT_FALSE(TControllerFaturamentoNFSE::EnviarSomente(cd, true));
  EXPECT_EQ(operacoes(), std::vector<std::string>{"NFeLoteEnviarArquivo"});
  EXPECT_EQ(protocolo(cd), "PR1");
  ASSERT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true));
  EXPECT_EQ(coluna(cd, "nunfse"), "701");
  EXPECT_EQ(protocolo(cd), "");
}

TEST_F(NFSeBarueri, FileWithErrorsLeavesTheInvoiceToBeSentAgain) {
  servico_->situacao = "2";
  const std::int32_t cd = servico(9403);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(operacoes().back(), "NFeLoteBaixarArquivo");
  EXPECT_EQ(protocolo(cd), "");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
  // The next send is a new file.
  servico_->situacao = "1";
  EXPECT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(operacoes()[3], "NFeLoteEnviarArquivo");
}

TEST_F(NFSeBarueri, ACancellationTheCityProcessedMarksTheInvoiceCancelled) {
  const std::int32_t cd = servico(9405);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(operacoes());
  s->person.clear();
  ASSERT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << mensagens() << ::testing::PrintToString(operacoes());
  const std::vector<std::string> esperadas = {"NFeLoteEnviarArquivo", "NFeLoteStatusArquivo", "NFeLoteBaixarArquivo",
                                              "NFeLoteEnviarArquivo", "NFeLoteStatusArquivo", "NFeLoteBaixarArquivo"};
  EXPECT_EQ(operacoes(), esperadas);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(protocolo(cd), "");
  EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 2).empty()) << "the return file that showed it cancelled";
  // The cancellation names the RPS as it went: its detail line is the one sent, with the
  // situation "C", the reason's code, the NFS-e's number, series and date and the reason.
  const auto chamadas = servico_->chamadas();
  const auto detalhe = [](const std::string& arquivo) {
    const std::size_t i = arquivo.find("\r\n2");
    return i == std::string::npos ? std::string() : arquivo.substr(i + 2, arquivo.find("\r\n", i + 2) - i - 2);
  };
  const std::string enviada = detalhe(chamadas[0].arquivo), cancelada = detalhe(chamadas[3].arquivo);
  using testkit::barueriservico::brsPos;
  ASSERT_EQ(core::utf8Length(enviada), 1970u);
  ASSERT_EQ(core::utf8Length(cancelada), 1970u);
  EXPECT_EQ(brsPos(cancelada, 1, 39), brsPos(enviada, 1, 39));
  EXPECT_EQ(brsPos(cancelada, 40, 23), "C1 000701 U    20240310");
  EXPECT_EQ(core::trimControl(brsPos(cancelada, 63, 180)), "Erro na emissao da nota fiscal de servico");
  EXPECT_EQ(brsPos(cancelada, 243, 1728), brsPos(enviada, 243, 1728));
}

// Taken but not processed: the invoice stays authorised with the cancellation's protocol,
// the person told; asked again, the same protocol is followed (no second cancellation)
// until the city's return file shows the NFS-e cancelled, to a new "Cancelar NFSe" or to
// the invoice's query alike.
TEST_F(NFSeBarueri, ACancellationNotProcessedYetKeepsTheInvoiceAuthorisedUntilTheCityConfirmsIt) {
  const struct {
    const char* depois;
    std::function<bool(std::int32_t)> acao;
  } casos[] = {
      {"Cancelar NFSe", [](std::int32_t cd) { return TControllerFaturamentoNFSE::Cancelar(cd); }},
      {"Consultar NFSe por RPS", [](std::int32_t cd) { return TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true); }},
  };
  std::int32_t cd = 9410;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.depois);
    servico(++cd);
    servico_->situacao = "1";
    ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
    const std::string pedido = "PR" + std::to_string(remessas() + 1);
    const int antes = remessas() + 1;
    servico_->situacao = "-1";
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      s->person.clear();
      EXPECT_FALSE(TControllerFaturamentoNFSE::Cancelar(cd));
      EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
      EXPECT_EQ(protocolo(cd), pedido);
      EXPECT_NE(mensagens().find("ainda não processou o pedido de cancelamento"), std::string::npos) << mensagens();
      EXPECT_NE(mensagens().find("continua autorizada"), std::string::npos) << mensagens();
      EXPECT_EQ(remessas(), antes);
    }
    // The query of the invoice follows it too: still nothing to record.
    EXPECT_FALSE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    servico_->situacao = "1";
    s->person.clear();
    ASSERT_TRUE(k.acao(cd)) << mensagens() << ::testing::PrintToString(operacoes());
    EXPECT_EQ(remessas(), antes);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
    EXPECT_EQ(protocolo(cd), "");
    EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 2).empty());
  }
}

// A cancellation file the city found in error cancelled nothing: the invoice stays
// authorised, the protocol is let go, the person asked about the portal; the next
// cancellation is a new remessa.
TEST_F(NFSeBarueri, ACancellationTheCityRefusedLeavesTheInvoiceAuthorisedAndANewOneIsSent) {
  const std::int32_t cd = servico(9407);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  servico_->situacao = "2";
  servico_->codigosErro = "253";
  s->person.clear();
  s->person.answer(core::ButtonNo);  // the portal does not show it cancelled
  EXPECT_FALSE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(protocolo(cd), "");
  EXPECT_NE(mensagens().find("253"), std::string::npos) << mensagens();
  servico_->situacao = "1";
  s->person.clear();
  ASSERT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << mensagens() << ::testing::PrintToString(operacoes());
  EXPECT_EQ(remessas(), 3);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
}

}  // namespace

}  // namespace orvane::einvoicetest

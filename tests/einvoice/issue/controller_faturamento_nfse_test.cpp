// The NFS-e of a service invoice against the local national interface: the invoice
// filled, sent and recorded with the interface's key and its document as received,
// the DANFSe printed from the stored document, the XML exported and the note
// cancelled by an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/errors.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/issue/controller/pesquisa_saida.h"
#include "einvoice/issue/zazi/nfse_gerar.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "messaging/email/classe/formatar_email.h"
#include "platform/os/system.h"
#include "session/company/orm/empresa_detalhe.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/report/reading.h"
#include "tests/support/national_interface.h"
#include "ui/search/controller/localizar_saida.h"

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
  // The invoice's own document key: SP, the issue month, the CNPJ, model 56, the number.
  const core::CivilDateTime hoje = s->serverTimestamp().civil();
  char aamm[8];
  std::snprintf(aamm, sizeof aamm, "%02d%02d", hoje.year % 100, hoje.month);
  EXPECT_EQ(coluna(cd, "nuchavenfe"), std::string("35") + aamm + "12345678000195" + "56" + "000000000005001");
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
  EXPECT_EQ(std::filesystem::path(xml).filename().string(), coluna(cd, "nuchavenfe") + "-nfse.xml")
      << "the note's long key";
  EXPECT_EQ(lerArquivoNFSe(xml), nota.nfse);

  // Cancelled by the event on the key: the invoice is cancelled and prints so.
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  ASSERT_EQ(interface_->notas().begin()->second.eventos.size(), 1u);
  EXPECT_NE(interface_->caminhos().back().find("/nfse/" + nota.chave + "/eventos"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(testreport::pdfText(TControllerFaturamentoNFSE::ImprimirPDF(cd, pastaNFSe / "pdf")).find("NFSe CANCELADA"),
            std::string::npos);
}

// The NFS-e e-mail: without a stored NFS-e the person is told and nothing is composed
// (the slip variant refuses); once issued, the composer gets the type's texts and the
// NFS-e's XML and PDF named by its key.
TEST_F(NFSeNacional, TheEmailComposesTheXmlAndPdfOfTheStoredNfse) {
  exec("update tpsaida set dstituloemail = 'NFS-e <NUSAIDA>', dsassuntoemail = 'Segue' where cdempresa = 1 and "
       "cdtpsaida = 9");
  std::vector<messaging::TPFormatarEmail> pedidos;
  messaging::instalarComposerEmail([&pedidos](const messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  struct Volta {
    ~Volta() { messaging::instalarComposerEmail(nullptr); }
  } volta;
  const std::int32_t cd = servico(9120);
  platform::db::Query qry(s->confire());
  qry.setSql("select * from saida where cdempresa = 1 and cdsaida = :c");
  qry.setParam("c", std::int64_t{cd});
  qry.open();
  const std::string semNota = "Nota Fiscal eletrônica de serviço inexistente.\rNão é possível enviar e-mail.";
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoNFSE::EnviarEmailNFSE(cd, qry));
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, semNota);
  try {
    TControllerFaturamentoNFSE::EnviarEmailNFSEBoleto(cd, qry);
    ADD_FAILURE() << "the slip variant refuses";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), semNota);
  }
  EXPECT_TRUE(pedidos.empty());

  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
  qry.close();
  qry.open();
  EXPECT_TRUE(TControllerFaturamentoNFSE::EnviarEmailNFSE(cd, qry));
  ASSERT_EQ(pedidos.size(), 1u);
  const messaging::TPFormatarEmail& p = pedidos[0];
  EXPECT_EQ(p.dstitulo, "NFS-e " + coluna(cd, "nusaida"));
  EXPECT_EQ(p.dsassunto, "Segue");
  EXPECT_EQ(p.email, "cliente@teste.test");
  // The XML by the note's long key, the DANFSe by the national identifier.
  const std::string chave = coluna(cd, "nuchavenfse");
  const std::string longa = coluna(cd, "nuchavenfe");
  EXPECT_NE(p.listfile.find(longa + "-nfse.xml\r"), std::string::npos) << p.listfile;
  EXPECT_NE(p.listfile.find(chave + "-nfse.pdf\r"), std::string::npos) << p.listfile;
  std::filesystem::remove(platform::os::userTempDir() / (longa + "-nfse.xml"));
  std::filesystem::remove(platform::os::userTempDir() / (chave + "-nfse.pdf"));
}

// The interface issued the NFS-e but its answer was lost (the connection dropped after
// the issue, an NFS-e that cannot be read): the invoice stays "99" with the DPS that
// went; the customer's data then changes. The next send (another worker, another
// component) or the query asks the interface by the DPS Id first and records the NFS-e
// it holds, issued from the kept DPS: nothing is sent again, nothing rebuilt.
TEST_F(NFSeNacional, ALostAnswerIsSettledByTheKeptDpsNotIssuedTwice) {
  struct Caso {
    testkit::FalhaNacional falha;
    bool pelaConsulta;
  };
  const Caso casos[] = {
      {testkit::FalhaNacional::EmitidaSemResposta, false},
      {testkit::FalhaNacional::NFSeIlegivel, false},
      {testkit::FalhaNacional::EmitidaSemResposta, true},
      // A gateway's page after the interface issued it: no refusal of the DPS.
      {testkit::FalhaNacional::EmitidaComGateway502, false},
      {testkit::FalhaNacional::EmitidaComGateway504, true},
  };
  std::int32_t cd = 9140;
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.falha) * 10 + k.pelaConsulta);
    servico(++cd);
    exec("update cliente set rzsocial = 'CLIENTE TESTE SA' where cdcliente = 1");
    const std::size_t emitidas = interface_->notas().size();
    const auto envios = [this] {
      const std::vector<std::string> c = interface_->caminhos();
      return std::count(c.begin(), c.end(), "POST /SefinNacional/nfse");
    };
    const auto enviadas = envios();
    interface_->falhar(k.falha);
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
    ASSERT_EQ(interface_->notas().size(), emitidas + 1) << "the interface issued it";
    EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
    EXPECT_EQ(coluna(cd, "nuchavenfse"), "");
    EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), "");
    const std::string copia = TModelSaidaXML::dsxml(cd, 3);
    const std::string dps = interface_->membros().back();
    std::string emitida;
    for (const auto& [chave, n] : interface_->notas())
      if (dps.find(n.idDps) != std::string::npos) emitida = chave;
    ASSERT_FALSE(emitida.empty());
    const testkit::NationalInterface::Nota nota = interface_->notas().at(emitida);
    EXPECT_NE(copia.find("Id=\"" + nota.idDps + "\""), std::string::npos) << copia;
    EXPECT_NE(copia.find("CLIENTE TESTE SA"), std::string::npos);

    exec("update cliente set rzsocial = 'CLIENTE MUDADO SA' where cdcliente = 1");
    interface_->falhar(testkit::FalhaNacional::Nenhuma);
    if (k.pelaConsulta)
      ASSERT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true)) << ::testing::PrintToString(interface_->caminhos());
    else
      ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->caminhos());
    EXPECT_EQ(envios(), enviadas + 1) << ::testing::PrintToString(interface_->caminhos());
    EXPECT_EQ(interface_->notas().size(), emitidas + 1);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
    EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);
    EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1).find("MUDADO"), std::string::npos);
    // Recorded, the invoice is never sent again.
    EXPECT_THROW(TControllerFaturamentoNFSE::Enviar(cd, true), core::ValidationError);
    EXPECT_EQ(envios(), enviadas + 1);
  }
  exec("update cliente set rzsocial = 'CLIENTE TESTE SA' where cdcliente = 1");
}

// The interface registered the cancellation event and its answer was lost: the road
// asks the interface for the note's events at once and records the event it holds; a
// second "Cancelar" is refused, nothing is sent twice.
TEST_F(NFSeNacional, ALostCancellationAnswerIsSettledByTheEventsQuery) {
  const std::int32_t cd = servico(9150);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
  const std::string chave = coluna(cd, "nuchavenfse");
  const std::string eventos = "/SefinNacional/nfse/" + chave + "/eventos";
  const auto pedidosDeEvento = [this, &eventos] {
    const std::vector<std::string> c = interface_->caminhos();
    return std::count(c.begin(), c.end(), "POST " + eventos);
  };
  interface_->falhar(testkit::FalhaNacional::EventoSemResposta);
  const std::size_t antes = interface_->caminhos().size();
  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << ::testing::PrintToString(interface_->caminhos());
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  const std::vector<std::string> todos = interface_->caminhos();
  const std::vector<std::string> depois(todos.begin() + static_cast<std::ptrdiff_t>(antes), todos.end());
  ASSERT_FALSE(depois.empty());
  EXPECT_EQ(depois.front(), "POST " + eventos);
  bool consultou = false;
  for (const std::string& c : depois) consultou = consultou || (c.rfind("GET ", 0) == 0 && c.find(eventos) != std::string::npos);
  EXPECT_TRUE(consultou) << ::testing::PrintToString(depois);
  ASSERT_EQ(interface_->notas().at(chave).eventos.size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 2), interface_->notas().at(chave).eventos.front());

  EXPECT_THROW(TControllerFaturamentoNFSE::Cancelar(cd), core::ValidationError);
  EXPECT_EQ(pedidosDeEvento(), 1) << ::testing::PrintToString(interface_->caminhos());
}

TEST_F(NFSeNacional, RefusedSendRecordsNothing) {
  const std::int32_t cd = servico(9102);
  interface_->falhar(testkit::FalhaNacional::ErrosDuplos);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nuchavenfse"), "");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), "");
  // Not silent, the answer's report is shown with the interface's errors of both lists.
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, false));
  std::string relatorio;
  for (const auto& m : s->person.messages())
    if (m.text.rfind("Método Executado: Automatico\rParâmetros de Envio\rData de Envio : ", 0) == 0) relatorio = m.text;
  // "Erros" is read before "erros".
  EXPECT_NE(relatorio.find("\rSucesso       : False\rErro(s):\rCódigo  : E0620\rMensagem: Alíquota não informada."
                           "\rCorreção: \rCódigo  : E0310\rMensagem: Código de tributação inválido."),
            std::string::npos)
      << relatorio;
  EXPECT_NE(relatorio.find("\rTomador.........: CLIENTE TESTE SA"), std::string::npos);
  // A letter series is refused before anything is sent (the DPS series is a number).
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  exec("update serie set nuserie = 'A1' where cdserie = 9");
  const std::size_t antes = interface_->caminhos().size();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(servico(9103), true));
  EXPECT_EQ(interface_->caminhos().size(), antes);
  EXPECT_EQ(coluna(9103, "nustdocumento"), "98");
  EXPECT_EQ(TModelSaidaXML::dsxml(9103, 3), "");
}


// A send that never left this machine (the link broken before the TLS handshake, as a
// name that does not resolve or a refused connection): the invoice stays not sent,
// without a kept DPS and deletable, and the person reads why in Portuguese; the next
// send issues it.
TEST_F(NFSeNacional, ASendThatNeverLeftLeavesTheInvoiceNotSent) {
  const std::int32_t cd = servico(9198);
  const std::size_t antes = interface_->caminhos().size();
  interface_->recusarConexoes(1);
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, false));
  EXPECT_EQ(interface_->caminhos().size(), antes);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 3), "");
  std::string textos;
  for (const auto& m : s->person.messages()) textos += m.text + "\n";
  EXPECT_NE(textos.find("Não foi possível conectar ao servidor 127.0.0.1: verifique o endereço e a rede."),
            std::string::npos)
      << textos;
  EXPECT_EQ(textos.find("situação 99"), std::string::npos) << textos;
  s->person.forgetAnswers();
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// Mid-send the connection drops: the person is asked whether to send again and, once
// the line is back, the same worker sends and records the NFS-e; left alone, nothing
// is sent again.
TEST_F(NFSeNacional, ALostConnectionIsSentAgainWhenThePersonAsks) {
  const std::int32_t cd = servico(9106);
  interface_->falhar(testkit::FalhaNacional::ConexaoPerdida);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  const std::size_t tentativas = interface_->caminhos().size();
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().caption, "Envio");
  EXPECT_NE(s->person.messages().back().text.find("X999"), std::string::npos) << s->person.messages().back().text;
  EXPECT_NE(s->person.messages().back().text.find("\rEnviar novamente?"), std::string::npos);
  EXPECT_EQ(interface_->notas().size(), 0u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");

  s->person.onMessage("Enviar novamente?", [this] { interface_->falhar(testkit::FalhaNacional::Nenhuma); });
  interface_->falhar(testkit::FalhaNacional::ConexaoPerdida);
  s->person.answer(core::ButtonOk);  // "Está no ambiente de homologação."
  s->person.answer(core::ButtonYes);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->caminhos()) << [this] {
    std::string t;
    for (const auto& m : s->person.messages()) t += m.text + "\n";
    return t;
  }();
  EXPECT_GT(interface_->caminhos().size(), tentativas + 1);
  ASSERT_EQ(interface_->notas().size(), 1u);
  EXPECT_EQ(coluna(cd, "nuchavenfse"), interface_->notas().begin()->second.chave);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  s->person.forgetAnswers();
}

// A refused send takes the invoice back to not sent at once, nothing queried; a send
// whose DPS never reached the interface stays "99" until the query finds no record of
// it: then the invoice goes back to not sent and the person is asked whether to send it
// again, which builds and records it.
TEST_F(NFSeNacional, ARefusalIsNotSentAndAnUnknownDpsIsSentAgainWhenThePersonAsks) {
  const std::int32_t cd = servico(9107);
  interface_->falhar(testkit::FalhaNacional::ErrosDuplos);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 3), "");
  for (const std::string& c : interface_->caminhos()) EXPECT_NE(c.find("GET /SefinNacional/dps/DPS"), 0u) << c;

  interface_->falhar(testkit::FalhaNacional::ConexaoPerdida);
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true, false));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  EXPECT_TRUE(interface_->notas().empty());
  interface_->falhar(testkit::FalhaNacional::Nenhuma);
  s->person.clear();
  // The homologation notice of the query, then the question; and of the send.
  for (core::Button b : {core::ButtonOk, core::ButtonYes, core::ButtonOk}) s->person.answer(b);
  EXPECT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true, true));
  bool perguntou = false;
  for (const auto& m : s->person.messages())
    if (m.text.rfind("Não foi encontrado a nota fiscal 9107\rdo cliente 1 - ", 0) == 0) {
      perguntou = true;
      EXPECT_NE(m.text.find(" com valor R$ 100,00 pelo RPS.\rGostaria de enviar novamente?"), std::string::npos)
          << m.text;
    }
  EXPECT_TRUE(perguntou);
  ASSERT_EQ(interface_->notas().size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  s->person.forgetAnswers();
}

// The DANFSe PDFs of the authorised service invoices: by period (of a customer or
// all), one by one from the invoices chosen in the search, and the invoice's print
// of a service invoice is its DANFSe.
TEST_F(NFSeNacional, ExportedByPeriodAndFromTheChosenInvoicesAndPrinted) {
  const std::int32_t cd = servico(9108);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true));
  const std::int32_t pendente = servico(9109);
  const std::string chave = coluna(cd, "nuchavenfse");
  // A day of its own, apart from the other tests' notes.
  exec("update saida set dtemissao = '2026-01-15' where cdempresa = 1 and cdsaida in (:a, :b)",
       {{"a", cd}, {"b", pendente}});
  const core::Date hoje = core::Date::fromCivil(2026, 1, 15);

  const std::filesystem::path periodo = pastaNFSe / "periodo";
  EXPECT_TRUE(TControllerFaturamentoNFSE::exportarpdfnfse(periodo, "", hoje, hoje));
  std::vector<std::string> arquivos;
  for (const auto& e : std::filesystem::directory_iterator(periodo)) arquivos.push_back(e.path().filename().string());
  EXPECT_EQ(arquivos, std::vector<std::string>{chave + "-nfse.pdf"});
  EXPECT_NE(testreport::pdfText(periodo / (chave + "-nfse.pdf")).find("0000.00000005001"), std::string::npos);
  EXPECT_FALSE(TControllerFaturamentoNFSE::exportarpdfnfse(pastaNFSe / "outro", "2", hoje, hoje));
  EXPECT_FALSE(TControllerFaturamentoNFSE::exportarpdfnfse(pastaNFSe / "ontem", "", core::Date::fromCivil(2026, 1, 13),
                                                         core::Date::fromCivil(2026, 1, 14)));
  EXPECT_FALSE(TControllerFaturamentoNFSE::exportarpdfnfse(pastaNFSe / "pendente", pendente));

  // The invoice search's "Exportar PDF" and "Imprimir > NFS-e", as the program installs them.
  einvoice::InstalarAcoesPesquisaSaida();
  const ui::AcoesNotaFiscal& acoes = ui::acoesNotaFiscal();
  const std::filesystem::path escolhidas = pastaNFSe / "escolhidas";
  EXPECT_TRUE(acoes.exportarPdf(escolhidas.string(), {cd, pendente}));
  EXPECT_TRUE(std::filesystem::exists(escolhidas / (chave + "-nfse.pdf")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(escolhidas), std::filesystem::directory_iterator()), 1);
  previas.clear();
  acoes.imprimirNFSe(cd);
  EXPECT_EQ(previas.size(), 1u);

  // The invoice's own print ("Imprimir > Nota Fiscal").
  einvoice::TControllerFaturamentoNFE::ImprimirSaida(cd);
  EXPECT_EQ(previas.size(), 2u);
}

// The RPS filled from service invoices: the national code padded to six digits, the
// services value falling back to the total, the observation between bars, the taker's
// municipal registration only in the company's own municipality, and a company outside
// Simples Nacional with no rate in the service values while the totals keep the
// first item's rate and the invoice's ISS; a federal tax is flagged withheld only when the
// invoice withholds it.
TEST_F(NFSeNacional, TheRpsIsFilledFromTheInvoice) {
  struct Caso {
    std::int32_t cd;
    std::int64_t tribnac;
    double vlservico;
    const char* obs;
    std::int32_t municipioCliente;
    const char* item;
    double servicos;
    const char* im;
    const char* retemPis;
    double qtitem;
    const char* texto;  // the item's text in the discrimination
  };
  const std::vector<Caso> casos{
      {9121, 10101, 100, "", 3550308, "010101", 100, "778899", "N", 1, "PRODUTO DE TESTE Qtd 1 Total R$ 100,00\r"},
      {9122, 101010, 0, "PEDIDO 7", 3550308, "101010", 100, "778899", "S", 1, "PRODUTO DE TESTE Qtd 1 Total R$ 100,00\r"},
      // A fraction of hours is written the way the program shows numbers, like the total.
      {9123, 1234, 80, "", 3304557, "01234", 80, "", "N", 2.5, "PRODUTO DE TESTE Qtd 2,5 Total R$ 100,00\r"},
  };
  exec("update cliente set nuinscmunicipal = '778899' where cdcliente = 1");
  for (const Caso& c : casos) {
    servico(c.cd);
    exec("update saida set cdnfsetribnac = :t, vlservico = :v, dsobservacao = :o, boretencaopis = :p "
         "where cdempresa = 1 and cdsaida = :c",
         {{"t", c.tribnac}, {"v", c.vlservico}, {"o", std::string(c.obs)}, {"p", std::string(c.retemPis)}, {"c", c.cd}});
    exec("update cliente set cdmunicipio = :m where cdcliente = 1", {{"m", c.municipioCliente}});
    exec("update itsaida set qtitem = :q where cdempresa = 1 and cdsaida = :c", {{"q", c.qtitem}, {"c", c.cd}});
    dfe::nfse::TZAZiNFSeX componente;
    ASSERT_TRUE(einvoice::TNFSEGerar::Executar(c.cd, componente)) << c.cd;
    ASSERT_EQ(componente.NotasFiscais.Count(), 1u);
    const dfe::nfse::TNFSe& n = componente.NotasFiscais[0].NFSe();
    EXPECT_EQ(n.Servico.ItemListaServico, c.item) << c.cd;
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, c.servicos) << c.cd;
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoMunicipal, c.im) << c.cd;
    const std::string discr = n.Servico.Discriminacao;
    EXPECT_EQ(discr.rfind(c.texto, 0), 0u) << discr;
    if (*c.obs) {
      EXPECT_EQ(discr.substr(discr.size() - 10), "|PEDIDO 7|") << discr;
      EXPECT_EQ(n.OutrasInformacoes, c.obs);
    } else {
      EXPECT_EQ(discr.find('|'), std::string::npos) << discr;
    }
    EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 0);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 0);
    EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 2);
    EXPECT_DOUBLE_EQ(n.ValoresNfse.ValorIss, 2);
    EXPECT_EQ(n.IdentificacaoRps.Numero, std::to_string(c.cd));
    using dfe::nfse::TnfseSimNao;
    const dfe::nfse::TValores& v = n.Servico.Valores;
    EXPECT_EQ(v.RetidoPis, *c.retemPis == 'S' ? TnfseSimNao::snSim : TnfseSimNao::snNao) << c.cd;
    for (TnfseSimNao r : {v.RetidoCofins, v.RetidoInss, v.RetidoIr, v.RetidoCsll, v.RetidoCpp})
      EXPECT_EQ(r, TnfseSimNao::snNao) << c.cd;
  }
  exec("update cliente set cdmunicipio = 3550308, nuinscmunicipal = null where cdcliente = 1");
  // An invoice without items is refused before the component is touched.
  {
    dfe::nfse::TZAZiNFSeX componente;
    componente.NotasFiscais.New();
    exec("delete from itsaida where cdempresa = 1 and cdsaida = 9123");
    try {
      einvoice::TNFSEGerar::Executar(9123, componente);
      ADD_FAILURE() << "an invoice without items was filled";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "Nota fiscal 9123 não possui itens.");
    }
    EXPECT_EQ(componente.NotasFiscais.Count(), 1u) << "the component untouched";
  }
  // The ISS rounded half up at the third decimal.
  for (const auto& [valor, esperado] : std::vector<std::pair<double, double>>{{12.345, 12.35}, {12.344, 12.34},
                                                                               {0.005, 0.01}, {7, 7}})
    EXPECT_DOUBLE_EQ(einvoice::TNFSEGerar::ArredondarISS(valor), esperado) << valor;
}

// A rental's item names the equipment and the billed period: to the delivery of its return,
// or to the period's expected date while the return is missing; an item whose rental
// period is gone keeps the product's name.
TEST_F(NFSeNacional, ARentalItemNamesTheEquipmentAndThePeriodBilled) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (1, 71, 'BETONEIRA 400L')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo) "
       "values (1, 72, 73, 4, 71, 1, 1)");
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao, dtinicio, dtprevista) "
       "values (1, 74, 72, '2026-11-03', '2026-12-02')");
  exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, dtentrega) "
       "values (1, 75, 72, '2026-11-20')");
  struct Caso {
    std::int32_t cd;
    std::int32_t periodo;
    std::int32_t devolucao;
    const char* inicio;
  };
  const std::vector<Caso> casos{
      {9171, 74, 75, "BETONEIRA 400L (PERIODO 03/11/2026 A 20/11/2026) Qtd 1 Total R$ 100,00\r"},
      {9172, 74, 0, "BETONEIRA 400L (PERIODO 03/11/2026 A 02/12/2026) Qtd 1 Total R$ 100,00\r"},
      {9173, 74, 79, "BETONEIRA 400L (PERIODO 03/11/2026 A 02/12/2026) Qtd 1 Total R$ 100,00\r"},
      {9174, 78, 75, "PRODUTO DE TESTE Qtd 1 Total R$ 100,00\r"},
  };
  for (const Caso& c : casos) {
    servico(c.cd);
    exec("update itsaida set cdlocacao = 73, cditlocacao = 72, cdlocacaoperiodo = :p, cdlocacaodevolucao = :d "
         "where cdempresa = 1 and cdsaida = :c",
         {{"p", c.periodo}, {"d", c.devolucao}, {"c", c.cd}});
    dfe::nfse::TZAZiNFSeX componente;
    ASSERT_TRUE(einvoice::TNFSEGerar::Executar(c.cd, componente)) << c.cd;
    const dfe::nfse::TNFSe& n = componente.NotasFiscais[0].NFSe();
    EXPECT_EQ(n.Servico.Discriminacao, c.inicio) << c.cd;
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1u);
    EXPECT_EQ(n.Servico.ItemServico[0].Descricao, c.inicio) << c.cd;
  }
}

// The RPS falls due on the invoice's first instalment, whatever order its receivables were
// made in, and on the issue date when it has none (a sale paid at once).
TEST_F(NFSeNacional, TheRpsFallsDueOnTheFirstInstalmentElseOnTheIssueDate) {
  const struct {
    std::int32_t cd;
    std::vector<int> dias;  // the instalments' due dates, days after the issue
    int vence;
  } casos[] = {{9161, {}, 0}, {9162, {60, 30, 90}, 30}};
  for (const auto& c : casos) {
    servico(c.cd);
    int i = 0;
    for (int d : c.dias)
      exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata, vlsaldo, "
           "dtemissao, dtvencimento) values (1, :d, :n, 1, :c, 25, 25, current_date, dateadd(:x day to current_date))",
           {{"d", c.cd * 10 + i}, {"n", std::to_string(c.cd) + "/" + std::to_string(++i)}, {"c", c.cd}, {"x", d}});
    dfe::nfse::TZAZiNFSeX componente;
    ASSERT_TRUE(einvoice::TNFSEGerar::Executar(c.cd, componente)) << c.cd;
    const dfe::nfse::TNFSe& n = componente.NotasFiscais[0].NFSe();
    EXPECT_EQ(core::Date(n.Vencimento), core::Date(n.DataEmissao.addDays(c.vence))) << c.cd;
  }
}

// The billing run's send: the NFS-e the interface issued is recorded at once; the later
// query by RPS finds that one and records nothing else.
TEST_F(NFSeNacional, SentOnlyAndRecordedTheQueryFindsTheSameNote) {
  const std::int32_t cd = servico(9110);
  EXPECT_FALSE(TControllerFaturamentoNFSE::EnviarSomente(cd, true));
  ASSERT_EQ(interface_->notas().size(), 1u) << ::testing::PrintToString(interface_->recusas());
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfse"), interface_->notas().begin()->second.chave);
  ASSERT_TRUE(TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, true));
  EXPECT_EQ(interface_->notas().size(), 1u);
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), interface_->notas().begin()->second.nfse);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// A city of SpeedGov on its own interface over the national documents: the invoice's
// DPS posted as plain XML, the NFS-e recorded under the interface's key, the invoice
// cancelled by the event on that key.
TEST_F(NFSeNacional, SpeedGovOwnInterfaceSentRecordedAndCancelled) {
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[SpeedGov]\r\nVersao=1.00\r\nParams=APIPropria:\r\n[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\n"
      << "Provedor=SpeedGov\r\nVersao=1.01\r\nHomRecepcionar=" << interface_->url("/SpeedGov") << "\r\n";
  const std::int32_t cd = servico(9111);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->caminhos());
  ASSERT_EQ(interface_->notas().size(), 1u);
  const testkit::NationalInterface::Nota nota = interface_->notas().begin()->second;
  EXPECT_EQ(interface_->caminhos().front(), "POST /SpeedGov/v101");
  EXPECT_NE(interface_->membros().front().find("<nDPS>9111</nDPS>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_EQ(coluna(cd, "nunfse"), "5001");
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);

  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(interface_->caminhos().back(), "POST /SpeedGov");
  ASSERT_EQ(interface_->notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(::testing::PrintToString(interface_->recusas()), "{}");
}

// A city of Pronim on its own interface: the invoice goes as the packed, signed DPS in the
// lot member, recorded as the NFS-e the interface built from it, cancelled by its event.
TEST_F(NFSeNacional, PronimOwnInterfaceSentRecordedAndCancelled) {
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[Pronim]\r\nVersao=2.03\r\nParams=APIPropria:\r\n[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\n"
      << "Provedor=Pronim\r\nVersao=1.01\r\nHomRecepcionar=" << interface_->url("/Pronim") << "\r\n";
  const std::int32_t cd = servico(9113);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
  ASSERT_EQ(interface_->notas().size(), 1u);
  const testkit::NationalInterface::Nota nota = interface_->notas().begin()->second;
  EXPECT_EQ(interface_->caminhos().front(), "POST /Pronim/EnviarSincrono");
  EXPECT_NE(interface_->membros().front().find("<nDPS>9113</nDPS>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);

  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(interface_->caminhos().back(), "POST /Pronim/EnviarSincrono");
  ASSERT_EQ(interface_->notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(::testing::PrintToString(interface_->recusas()), "{}");
}

// Cities of Coplan and Fiorilli on their own interfaces over the national documents:
// the invoice's signed DPS in the family's SOAP envelope, the NFS-e the interface built
// from it recorded under its key, the invoice cancelled by the event on that key.
TEST_F(NFSeNacional, CoplanAndFiorilliOwnInterfacesSentRecordedAndCancelled) {
  struct Caso {
    const char* provedor;
    const char* versaoProvedor;
    int numero;
  };
  for (const Caso& k : {Caso{"Coplan", "2.01", 9131}, Caso{"Fiorilli", "2.00", 9132}}) {
    SCOPED_TRACE(k.provedor);
    const std::string caminho = std::string("/") + k.provedor;
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[" << k.provedor << "]\r\nVersao=" << k.versaoProvedor << "\r\nParams=APIPropria:\r\n[3550308]\r\n"
        << "Nome=Sao Paulo\r\nUF=SP\r\nProvedor=" << k.provedor << "\r\nVersao=1.01\r\nHomRecepcionar="
        << interface_->url(caminho) << "\r\n";
    const std::size_t antes = interface_->notas().size();
    const std::int32_t cd = servico(k.numero);
    ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
    ASSERT_EQ(interface_->notas().size(), antes + 1);
    EXPECT_EQ(interface_->caminhos().back(), "POST " + caminho);
    std::string chave;
    for (const auto& [c, n] : interface_->notas())
      if (n.nfse.find("<nDPS>" + std::to_string(k.numero) + "</nDPS>") != std::string::npos) chave = c;
    ASSERT_FALSE(chave.empty());
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nuchavenfse"), chave);
    EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<infNFSe Id=\"NFS" + chave + "\">"), std::string::npos);

    EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
    EXPECT_EQ(interface_->caminhos().back(), "POST " + caminho + "/nfse/" + chave + "/eventos");
    EXPECT_EQ(interface_->notas().at(chave).eventos.size(), 1u);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  }
  EXPECT_EQ(::testing::PrintToString(interface_->recusas()), "{}");
}

// A city of Citta on its own interface: the invoice goes as the signed national NFS-e
// in the lot member, recorded as the municipality returned it, cancelled by its event.
TEST_F(NFSeNacional, CittaOwnInterfaceSentRecordedAndCancelled) {
  std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[Citta]\r\nVersao=2.03\r\nParams=APIPropria:\r\n[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\n"
      << "Provedor=Citta\r\nVersao=1.01\r\nHomRecepcionar=" << interface_->url("/Citta") << "\r\n";
  // The national taxation code's description, which the NFS-e document carries.
  exec("update or insert into nfsetribnac (cdnfsetribnac, nmnfsetribnac) values (10101, "
       "'Análise e desenvolvimento de sistemas') matching (cdnfsetribnac)");
  const std::int32_t cd = servico(9112);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << ::testing::PrintToString(interface_->recusas());
  ASSERT_EQ(interface_->notas().size(), 1u);
  const testkit::NationalInterface::Nota nota = interface_->notas().begin()->second;
  EXPECT_EQ(interface_->caminhos().front(), "POST /Citta");
  EXPECT_NE(nota.nfse.find("<nDPS>9112</nDPS>"), std::string::npos) << nota.nfse;
  EXPECT_NE(nota.nfse.find("<toma><CNPJ>11222333000181</CNPJ>"), std::string::npos);
  // The company removes the accents of what it sends.
  EXPECT_NE(nota.nfse.find("<xTribNac>Analise e desenvolvimento de sistemas</xTribNac>"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_EQ(TModelSaidaXML::dsxml(cd, 1), nota.nfse);

  EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd));
  EXPECT_EQ(interface_->caminhos().back(), "POST /Citta/eventos");
  ASSERT_EQ(interface_->notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_EQ(::testing::PrintToString(interface_->recusas()), "{}");
}

// The component's own mail, configured from the company, leaves through the company's
// SMTP account with the document attached, the blind copy in the envelope only and the
// reply-to address as a header; the mail status is shown meanwhile and idle
// follows also when the server refuses the account.
TEST_F(NFSeNacional, TheComponentsMailLeavesThroughTheCompanysAccount) {
  using dfe::nfse::TStatusZAZiNFSe;
  usarSmtp(false);
  einvoice::TDfeZazi& zazi = einvoice::TDfeZazi::sessao();
  zazi.LerConfiguracao();
  dfe::nfse::TZAZiNFSeX c;
  zazi.AplicarConfiguracao(c);
  std::vector<TStatusZAZiNFSe> mudancas;
  c.OnStatusChange = [&] { mudancas.push_back(c.Status()); };
  dfe::TMensagemDFe m;
  m.Para = "cliente@teste.test";
  m.CC = {"fiscal@teste.test"};
  m.BCC = {"arquivo@teste.test"};
  m.ReplyTo = {"faturamento@teste.test"};
  m.Assunto = "NFS-e 5001";
  m.Mensagem = {"Segue a nota.", "Obrigado."};
  m.Documento = "<Nfse><infNFSe Id=\"NFS1\"/></Nfse>";
  m.NomeDocumento = "5001-nfse.xml";
  c.EnviarEmail(m);
  auto mails = smtp->received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].rcptTo,
            (std::vector<std::string>{"cliente@teste.test", "fiscal@teste.test", "arquivo@teste.test"}));
  // The blind copy is named in no header; replies go to the reply-to address.
  EXPECT_FALSE(mails[0].bccHeader);
  EXPECT_EQ(mails[0].raw.find("arquivo@teste.test"), std::string::npos);
  EXPECT_EQ(mails[0].replyTo, std::vector<std::string>{"faturamento@teste.test"});
  EXPECT_EQ(mails[0].subject, "NFS-e 5001");
  EXPECT_NE(mails[0].body.find("Segue a nota."), std::string::npos) << mails[0].body;
  ASSERT_EQ(mails[0].attachments.size(), 1u);
  EXPECT_EQ(mails[0].attachments[0].filename, "5001-nfse.xml");
  EXPECT_EQ(mails[0].attachments[0].bytes, m.Documento);

  // The account's password no longer holds: refused, and nothing left.
  exec("delete from empresaemail where cdempresa = 1");
  masterdata::TEmpresaEmail e;
  e.cdempresa = 1;
  e.tpenvio = 4;
  e.smtphost = "127.0.0.1";
  e.smtpport = std::to_string(smtp->port());
  e.smtpuser = smtp->options().user;
  e.smtppass.set("senha-antiga");
  e.bossl = "S";
  e.Insert();
  zazi.LerConfiguracao();
  EXPECT_ANY_THROW(c.EnviarEmail(m));
  EXPECT_EQ(smtp->received().size(), 1u);
  EXPECT_EQ(mudancas, (std::vector<TStatusZAZiNFSe>{TStatusZAZiNFSe::stNFSeEmail, TStatusZAZiNFSe::stNFSeIdle,
                                                    TStatusZAZiNFSe::stNFSeEmail, TStatusZAZiNFSe::stNFSeIdle}));
}

}  // namespace

}  // namespace orvane::einvoicetest

// The web-service frame and the service status against the local authority: the
// request and its envelope as the authority receives them, the answer's reading, the
// saved copies, and the failures of transport and configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "core/datetime.h"
#include "platform/dfe/certificate.h"
#include "tests/platform/dfe/softhsm.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/testkit.h"
#include "dfe/nfe/webservices/webservices.h"
#include "tests/dfe/webservices/authority_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::DateTime;
using orvane::testkit::Fault;
namespace t = orvane::testdfe;

using FrameTest = t::AuthorityTest;

// Follows one status call from end to end: the message built, the envelope and client certificate
// as the authority saw them, the fields read back, the log and the component's state.
TEST_F(FrameTest, TheStatusRequestGoesByteExactOverMutualTlsAndReads107) {
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg;
  // Compared as a whole string, so a change in spacing, attribute order or element order fails
  // even if the XML means the same.
  EXPECT_EQ(s.DadosMsg,
            "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
            "<xServ>STATUS</xServ></consStatServ>");
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].root, "consStatServ");
  EXPECT_EQ(rq[0].cStat, 107);
  EXPECT_EQ(rq[0].bodyElement, "nfeDadosMsg");
  EXPECT_EQ(rq[0].bodyNamespace, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
  // The action is the body's namespace with the operation's name added after a slash.
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  EXPECT_TRUE(rq[0].header.empty()) << "layout 4.00 sends no SOAP header";
  EXPECT_EQ(rq[0].envelope.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope", 0), 0u);
  // The name comes from the certificate shown in the handshake, which proves that the client
  // identified itself on the connection.
  EXPECT_EQ(authority->clientNames(), std::vector<std::string>{"EMPRESA TESTE:12345678000195"});
  EXPECT_EQ(s.cStat, 107);
  EXPECT_EQ(s.xMotivo, "Serviço em Operação");
  EXPECT_EQ(s.cUF, 35);
  EXPECT_EQ(s.versao, "4.00");
  EXPECT_EQ(s.Msg, "Serviço em Operação\r\n") << "an empty xObs still ends Msg with a line break";
  EXPECT_TRUE(logHas("Inicio TNFeStatusServico"));
  EXPECT_TRUE(logHas("Status Código: 107"));
  // The status is set back after the call; the time-out test asks the same after an exception.
  EXPECT_EQ(comp->Status(), TStatusZAZiNFe::stIdle);
  EXPECT_TRUE(savedFiles().empty()) << "both save switches are off";
}

// The three values given to the authority are the code, the average time and the observation. Msg
// joins reason and observation with a line break.
TEST_F(FrameTest, TheAverageTimeSetsTheWaitAndTheObservationFollowsTheReason) {
  authority->statusAnswer(107, 3, "Ambiente de testes");
  // With the switch on, the average time replaces the wait before the query: 3 seconds become 3000
  // milliseconds.
  comp->Configuracoes.WebServices.AjustaAguardaConsultaRet = true;
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.TMed, 3);
  EXPECT_EQ(comp->Configuracoes.WebServices.AguardarConsultaRet, 3000);
  EXPECT_EQ(s.Msg, "Serviço em Operação\r\nAmbiente de testes");

  // Code 108 makes Executar return false without throwing, so the caller can read the reason from
  // the same object.
  authority->statusAnswer(108, 0, "");
  EXPECT_FALSE(s.Executar()) << "a paralysed service is a result, not an error";
  EXPECT_EQ(s.cStat, 108);
}

// The clock is fixed at 10:00 and the authority answers 11:05, 65 minutes ahead. Under another
// host the time is kept; under the configured SVRS host one hour comes off, giving 10:05. An
// answer of 10:30 is 30 minutes ahead and is kept.
TEST_F(FrameTest, TheSouthernHostsHourAheadIsTakenBackAndOtherHostsAreKept) {
  authority->fixTime("2026-05-05T11:05:00");
  comp->Relogio.Agora = [] { return DateTime::fromCivil(2026, 5, 5, 10, 0, 0); };
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  comp->Configuracoes.WebServices.HostSVRS = "svrs.rs.gov.br";
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.dhRecbto, DateTime::fromCivil(2026, 5, 5, 11, 5, 0));
  // Names the host on which the local authority answers, so the rule for the southern host now
  // applies to it.
  comp->Configuracoes.WebServices.HostSVRS = "127.0.0.1";
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.dhRecbto, DateTime::fromCivil(2026, 5, 5, 10, 5, 0));
  authority->fixTime("2026-05-05T10:30:00");
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.dhRecbto, DateTime::fromCivil(2026, 5, 5, 10, 30, 0)) << "within 50 minutes nothing is corrected";
}

TEST_F(FrameTest, Layout310SendsTheHeaderAndAStarActionSendsNone) {
  auto& c = comp->Configuracoes;
  // The address is listed under version 3.10 only, while the line with "*" carries no version and
  // so is there for both runs.
  c.WebServices.ArquivoServicos = authority->writeServicesFile(
      folder / "config310", "SP", false,
      "NfeStatusServico_3.10=" + authority->url("/NFe/NfeStatusServico2") + "\nNfeStatusServico_SoapAction=*\n");
  c.Geral.SetVersaoDF(TpcnVersaoDF::ve310);
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg;
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].header, "<cUF>35</cUF><versaoDados>3.10</versaoDados>");
  EXPECT_EQ(rq[0].bodyNamespace, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2");
  // In layout 3.10 the action is the namespace alone, without the operation's name.
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2");
  EXPECT_EQ(s.versao, "3.10");
  EXPECT_EQ(s.HeaderElement, "nfeCabecMsg") << "the header is restored after the call";

  // Layout 4.00: no header, and the table's action "*" means none at all.
  c.Geral.SetVersaoDF(TpcnVersaoDF::ve400);
  ASSERT_TRUE(s.Executar());
  rq = authority->requests();
  EXPECT_TRUE(rq.back().header.empty());
  EXPECT_EQ(rq.back().action, "");
  // SOAP 1.2 carries the action as a parameter of the content type; with none to send, the
  // parameter is left out and not sent empty.
  EXPECT_EQ(rq.back().contentType, "application/soap+xml; charset=utf-8");
  EXPECT_EQ(s.HeaderElement, "nfeCabecMsg");
}

// One switch saves the SOAP envelopes, the other the bare messages. File names start with the
// clock's time, so the clock is fixed, and moved on one second for the second call to keep its
// files apart from the first.
TEST_F(FrameTest, SavedCopiesFollowTheTwoSwitches) {
  comp->Relogio.Agora = [] { return DateTime::fromCivil(2026, 5, 5, 10, 0, 1); };
  comp->Configuracoes.WebServices.Salvar = true;
  ASSERT_TRUE(comp->WebServices().StatusServico.Executar());
  EXPECT_EQ(savedFiles(), (std::vector<std::string>{"20260505100001-ped-sta-soap.xml", "20260505100001-sta-soap.xml"}));
  comp->Configuracoes.Geral.Salvar = true;
  comp->Relogio.Agora = [] { return DateTime::fromCivil(2026, 5, 5, 10, 0, 2); };
  ASSERT_TRUE(comp->WebServices().StatusServico.Executar());
  // The bare copies must equal what the service holds in memory, DadosMsg for the request and
  // RetWS for the answer.
  EXPECT_EQ(readSaved("20260505100002-ped-sta.xml"), comp->WebServices().StatusServico.DadosMsg);
  EXPECT_EQ(readSaved("20260505100002-sta.xml"), comp->WebServices().StatusServico.RetWS);
  // The envelope copy still has the wrapper element, which shows that it was saved before the
  // answer was taken out.
  EXPECT_NE(readSaved("20260505100002-sta-soap.xml").find("<nfeResultMsg"), std::string::npos);
}

// Here the answer stands inside the wrapper as escaped text and not as child elements, so it has
// to be unescaped before its fields can be found.
TEST_F(FrameTest, AnAnswerSentEscapedAsTextIsRead) {
  authority->escapeAnswers(true);
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg;
  EXPECT_EQ(s.xMotivo, "Serviço em Operação");
}

// Each fault is paired with a part of the message it must give. Entities and an external DTD share
// one refusal; an answer that is too large is reported by its limit.
TEST_F(FrameTest, HostileAnswersAreRefusedClearly) {
  struct Case {
    Fault fault;
    const char* says;
  };
  for (Case c : {Case{Fault::Entities, "Resposta do webservice recusada"},
                 Case{Fault::ExternalDtd, "Resposta do webservice recusada"},
                 Case{Fault::Oversized, "limite"}}) {
    authority->fault("consStatServ", c.fault);
    try {
      comp->WebServices().StatusServico.Executar();
      ADD_FAILURE() << "accepted";
    } catch (const EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The message must give both the root element and the field, here retConsStatServ and cStat, so
// that the damaged place can be found.
TEST_F(FrameTest, AStatusAnswerWithAFieldThatIsNoNumberIsRefusedNamingIt) {
  authority->fault("consStatServ", Fault::BadNumber);
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  try {
    s.Executar();
    ADD_FAILURE() << "a damaged status answer was taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("retConsStatServ): Conteúdo inválido para um número inteiro em cStat"),
              std::string::npos)
        << e.what();
  }
  // The service has not run before, so 0 is the initial value: the failed reading stored nothing.
  EXPECT_EQ(s.cStat, 0);
}

// Three ways of getting no answer, each with its own error: a time-out type, a message naming the
// service with the transport's reason, and a fixed text for an empty answer.
TEST_F(FrameTest, AHangEndsAtTheTimeOutAndADropOrAnEmptyAnswerFailWithTheirMessages) {
  comp->Configuracoes.WebServices.TimeOut = 700;
  authority->fault("consStatServ", Fault::Hang);
  // steady_clock does not jump when the system time is changed, which a measured duration needs.
  auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(comp->WebServices().StatusServico.Executar(), EZAZiDFeExceptionTimeOut);
  auto took = std::chrono::steady_clock::now() - start;
  // The limit is 700 ms. The lower bound leaves a little room for timers and shows that the call
  // really waited; the upper one shows that it did not wait on long after the limit.
  EXPECT_GE(took, std::chrono::milliseconds(650));
  EXPECT_LT(took, std::chrono::milliseconds(3000));
  EXPECT_TRUE(logHas("ERRO: Connection Time Out"));
  EXPECT_EQ(comp->Status(), TStatusZAZiNFe::stIdle);

  // A longer limit for the next two cases, so that a slow machine does not turn them into
  // time-outs.
  comp->Configuracoes.WebServices.TimeOut = 4000;
  authority->fault("consStatServ", Fault::Drop);
  try {
    comp->WebServices().StatusServico.Executar();
    ADD_FAILURE() << "a dropped connection was accepted";
  } catch (const EZAZiDFeException& e) {
    std::string m = e.what();
    EXPECT_EQ(m.rfind("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n", 0), 0u) << m;
    // The service's name and the general advice come first, and the cause from the transport must
    // still follow them.
    EXPECT_NE(m.find("interrompida"), std::string::npos) << m;
  }
  authority->fault("consStatServ", Fault::Empty);
  try {
    comp->WebServices().StatusServico.Executar();
    ADD_FAILURE() << "an empty answer was accepted";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Erro ao obter resposta do webservice.");
  }
}

// A state with no address anywhere must fail before the network is touched, first as an exception
// and then, with errors handled, as a false result with the same text in Msg.
TEST_F(FrameTest, WithoutAnAddressNothingIsSentAndAHandledErrorStillStops) {
  comp->Configuracoes.WebServices.UF = "RJ";
  comp->Configuracoes.WebServices.ArquivoServicos.clear();
  // Clearing the services file is not enough, because addresses are also looked up in this folder;
  // it is pointed at tables made for the test.
  comp->Configuracoes.WebServices.PathServicos = folder / "none";
  std::filesystem::create_directories(folder / "none");
  // Each table gets its heading row and nothing else, so the lookup can read all three and still
  // finds no address. The stream closes at the end of each turn, so the files are complete before
  // the service runs.
  for (const char* f : {"servicos.csv", "autorizadores.csv", "nfce_consulta.csv"}) {
    std::ofstream out(folder / "none" / f);
    out << (std::string(f) == "servicos.csv" ? "modelo;autorizador;ambiente;servico;operacao;versao;url\n"
            : std::string(f) == "autorizadores.csv" ? "uf;cuf;modelo;autorizador\n"
                                                     : "uf;ambiente;url_qrcode;versao_qrcode;url_consulta\n");
  }
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  try {
    s.Executar();
    ADD_FAILURE() << "no address, yet no error";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "URL não definida para: TNFeStatusServico");
  }
  EXPECT_TRUE(logHas("ERRO: URL não definida para: TNFeStatusServico"));
  // With handling on, Executar no longer throws, yet it must not go on to send; the count at the
  // end covers both runs.
  handleErrors = true;
  EXPECT_FALSE(s.Executar());
  EXPECT_EQ(s.Msg, "URL não definida para: TNFeStatusServico");
  EXPECT_EQ(authority->requestCount(), 0u);
}

// The certificate can be loaded without an error; it is Executar that refuses it. The message
// begins with the expiry date, and the request count shows that the check came before the
// connection.
TEST_F(FrameTest, AnExpiredCertificateIsRefusedBeforeAnythingIsSent) {
  const auto& more = t::moreCertificates();
  comp->SetCertificado(std::make_shared<const orvane::platform::dfe::Certificate>(
      orvane::platform::dfe::Certificate::fromPkcs12File(more.expiredP12, t::testCertificates().password)));
  try {
    comp->WebServices().StatusServico.Executar();
    ADD_FAILURE() << "an expired certificate went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Data de Validade do Certificado já expirou: 01/01/2021", 0), 0u) << e.what();
  }
  EXPECT_EQ(authority->requestCount(), 0u);
}

// The first half connects with a key held on a PKCS#11 token, the second with no certificate at
// all.
TEST_F(FrameTest, TheTokensKeyMakesTheMutualTlsHandshakeAndNoCertificateIsRefused) {
  const t::TestToken& tk = t::authorityToken("TLS");
  orvane::testkit::ScriptedInteraction person;
  // The PIN is answered by script in place of a person, since the token asks for it when its key
  // is used.
  person.answerText(tk.pin);
  // Drops the certificate set earlier, so that the component has to find one from the serial
  // number and the module configured below.
  comp->SetCertificado(nullptr);
  comp->Configuracoes.Certificados.NumeroSerie = tk.certificateSerial;
  comp->Configuracoes.Certificados.ModuloPKCS11 = t::softHsm().module();
  comp->Pessoa = &person;
  TNFeStatusServico& s = comp->WebServices().StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg;
  EXPECT_EQ(s.cStat, 107);
  EXPECT_EQ(comp->Certificado()->tokenLabel(), "TLS") << "the handshake was signed on the token";
  // The name is the one in the token's certificate and differs from that of the other tests, so
  // the file certificate cannot have been used here.
  EXPECT_EQ(authority->clientNames(), std::vector<std::string>{"EMPRESA DO TOKEN:12345678000195"});

  // The certificate and the serial number must both go: with the serial still set, the component
  // could fetch the token's certificate again.
  comp->SetCertificado(nullptr);
  comp->Configuracoes.Certificados.NumeroSerie.clear();
  try {
    s.Executar();
    ADD_FAILURE() << "the authority answered a connection without a client certificate";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("exige o certificado digital do cliente"), std::string::npos) << e.what();
  }
  // The single request is the one from the first half; the refused connection added none.
  EXPECT_EQ(authority->requestCount(), 1u) << "the authority read nothing without a client certificate";
}

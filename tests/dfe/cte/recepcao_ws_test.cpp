// Sending CT-e to the local authority: the synchronous 4.00 reception, the 3.00 batch
// with its receipt polling, the message limit, and the failures that must leave true
// states.
#include <gtest/gtest.h>

#include "platform/dfe/schema.h"
#include "tests/dfe/cte/authority_fixture.h"
#include "tests/dfe/cte/cte_fixture.h"

namespace orvane::testcte {
namespace {

namespace cte = dfe::cte;

// Gives the first n bytes as two uppercase hex digits each. It stops early when the string is
// shorter, so a short payload yields a short result and fails the comparison instead of being read
// past its end.
std::string hexOf(const std::string& bytes, std::size_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < n && i < bytes.size(); ++i) {
    // A plain char may be signed, and a byte such as 0x8B would then shift to a negative index
    // into the digit table. As unsigned it splits into 8 and 11 and comes out as "8B".
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

TEST_F(CteAuthorityTest, SynchronousReceptionSendsOneCompressedCTeAndKeepsTheProcessedDocument) {
  cte::Conhecimento& doc = addCTe(1);
  ASSERT_TRUE(comp->Enviar(1));

  auto sent = requestsOf("CTe");
  // The count is asserted, not just expected, because the next line takes a reference to the first
  // element and an empty result has none.
  ASSERT_EQ(sent.size(), 1u);
  const testkit::CteRequest& r = sent[0];
  EXPECT_EQ(r.path, "/SP/CTeRecepcaoSinc");
  EXPECT_EQ(r.action, "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4/cteRecepcao");
  EXPECT_EQ(r.bodyElement, "cteDadosMsg");
  EXPECT_TRUE(r.header.empty()) << r.header;
  EXPECT_EQ(hexOf(r.compressed, 10), "1F8B08000000000000FF");
  // What the authority inflated is the signed document, byte for byte.
  EXPECT_EQ(r.message, comp->WebServices().Enviar.MsgUnZip);
  EXPECT_EQ(r.cStat, 100);

  EXPECT_TRUE(doc.Confirmado());
  EXPECT_EQ(doc.CTe().procCTe.nProt, authority->protocolOf(doc.NumID()));
  EXPECT_NE(doc.XMLOriginal().find("<cteProc"), std::string::npos);
  std::string saved = readSaved(doc.NumID() + "-cte.xml");
  ASSERT_FALSE(saved.empty());
  // The saved file is validated as a processed document, so the CT-e alone, without the protocol
  // around it, does not pass.
  auto check = platform::dfe::XmlSchema::load(std::filesystem::path(pastaSchemas()) / "procCTe_v4.00.xsd")->validate(saved);
  EXPECT_TRUE(check.valid) << check.message;
  // The signature has to verify after the answer was merged in, which shows that adding the
  // protocol left the signed content alone.
  EXPECT_TRUE(doc.VerificarAssinatura()) << doc.ErroValidacao();
}

TEST_F(CteAuthorityTest, EachModelGoesToItsOwnReception) {
  // One row per model: the configured model, the number and type written in the document, and the
  // path, action and root element the request must then carry. The first three have to describe
  // the same model, since signing refuses a document whose number differs from the configured one.
  struct Case {
    cte::TModeloCTe modelo;
    int mod;
    cte::TpcteTipoCTe tipo;
    std::string path, action, root;
  };
  const std::string base = "http://www.portalfiscal.inf.br/cte/wsdl/";
  const Case cases[] = {
      {cte::TModeloCTe::moCTeOS, 67, cte::TpcteTipoCTe::tcNormal, "/SP/CTeRecepcaoOS", base + "CTeRecepcaoOSV4/cteRecepcaoOS", "CTeOS"},
      {cte::TModeloCTe::moGTVe, 64, cte::TpcteTipoCTe::tcGTVe, "/SP/CTeRecepcaoGTVe", base + "CTeRecepcaoGTVeV4/cteRecepcaoGTVe", "GTVe"},
      {cte::TModeloCTe::moCTeSimp, 57, cte::TpcteTipoCTe::tcCTeSimp, "/SP/CTeRecepcaoSimp", base + "CTeRecepcaoSimpV4/cteRecepcaoSimp", "CTeSimp"},
  };
  handleErrors = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    // Each round starts from an empty list, otherwise the document of the previous model would be
    // sent along with this one.
    comp->Conhecimentos.Clear();
    comp->Configuracoes.Geral.SetModeloDF(c.modelo);
    cte::Conhecimento& d = addCTe(7);
    d.CTe().ide.modelo = c.mod;
    d.CTe().ide.tpCTe = c.tipo;
    // Sent without the schema check of Enviar: the road is what is looked at here.
    comp->WebServices().Envia(7, true);
    // The authority's list of requests grows over the rounds, so the selection by root element is
    // what keeps the expected count at one.
    auto sent = requestsOf(c.root);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, c.path);
    EXPECT_EQ(sent[0].action, c.action);
    EXPECT_FALSE(sent[0].compressed.empty());
  }
}

TEST_F(CteAuthorityTest, ADocumentOfAnotherModelIsNotSignedUnderTheConfiguredOne) {
  cte::Conhecimento& d = addCTe(8);
  d.CTe().ide.modelo = 67;
  EXPECT_THROW(d.Assinar(), cte::EZAZiCTeException);
  // The refusal has to come before any XML is stored, so a failed signing leaves no half-made
  // document behind.
  EXPECT_TRUE(d.XMLOriginal().empty());
}

TEST_F(CteAuthorityTest, BatchOfLayout300IsReceivedThenPolledUntilProcessed) {
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  // Deliberately below what the component will use: the pauses recorded further down are 1000
  // each, not 500.
  comp->Configuracoes.WebServices.IntervaloTentativas = 500;
  for (int n : {1, 2, 3}) addCTe(n, 3.00);
  // One outcome per document, in the order they were added: numbers 1 and 2 are authorised and
  // number 3 is refused with 539.
  authority->outcomes({100, 100, 539});
  authority->processingRounds(2);
  comp->Conhecimentos.Assinar();
  // Layout 3.00 has no published schema here: the authority checks it by structure.
  ASSERT_TRUE(comp->WebServices().Envia(5));

  auto batch = requestsOf("enviCTe");
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].path, "/SP/CTeRecepcao");
  EXPECT_EQ(batch[0].action, "http://www.portalfiscal.inf.br/cte/wsdl/CteRecepcao/cteRecepcaoLote");
  EXPECT_TRUE(batch[0].compressed.empty());
  EXPECT_NE(batch[0].header.find("<versaoDados>3.00</versaoDados>"), std::string::npos) << batch[0].header;
  EXPECT_NE(batch[0].header.find("<cUF>35</cUF>"), std::string::npos);
  EXPECT_NE(batch[0].message.find("<idLote>5</idLote>"), std::string::npos);
  auto polls = requestsOf("consReciCTe");
  // Two rounds still in processing and one with the result make three polls: 105 first, 104 last,
  // with a pause between one and the next.
  ASSERT_EQ(polls.size(), 3u);
  EXPECT_EQ(polls[0].cStat, 105);
  EXPECT_EQ(polls[2].cStat, 104);
  EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));

  cte::TConhecimentos& docs = comp->Conhecimentos;
  EXPECT_TRUE(docs.Items(0).Confirmado());
  EXPECT_TRUE(docs.Items(1).Confirmado());
  // One refused document does not undo the others: each takes its own result from the receipt, and
  // only the authorised ones gain the processed wrapper.
  EXPECT_FALSE(docs.Items(2).Confirmado());
  EXPECT_EQ(docs.Items(2).cStat(), 539);
  EXPECT_NE(docs.Items(0).XMLOriginal().find("<cteProc"), std::string::npos);
  EXPECT_EQ(docs.Items(2).XMLOriginal().find("<cteProc"), std::string::npos);
  // The message names the document by its number, 3, not by its index in the list, 2.
  EXPECT_EQ(comp->WebServices().Retorno.Msg,
            "Conhecimento(s) não confirmados:\r\n3->539-Rejeição: Duplicidade de CT-e, com diferença na Chave de "
            "Acesso\r\n");
}

TEST_F(CteAuthorityTest, PollingStopsAfterTheConfiguredAttempts) {
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  addCTe(1, 3.00);
  // Twenty rounds outlast the attempts, so only the count of attempts can end the polling. The
  // test does not set that count itself; the six requests expected below depend on the setup it
  // inherits.
  authority->processingRounds(20);
  comp->Conhecimentos.Assinar();
  handleErrors = true;
  EXPECT_FALSE(comp->WebServices().Envia(6));
  EXPECT_EQ(requestsOf("consReciCTe").size(), 6u);
  EXPECT_FALSE(comp->Conhecimentos.Items(0).Confirmado());
}

TEST_F(CteAuthorityTest, TheDataMessageLimitIs512000Characters) {
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  addCTe(1, 3.00);
  comp->Conhecimentos.Assinar();
  cte::TWebServices& ws = comp->WebServices();
  ASSERT_TRUE(ws.Envia("1"));
  std::size_t base = ws.Enviar.DadosMsg.size();
  // Guards the unsigned subtraction below, which would wrap to a huge length if the message were
  // already over the limit.
  ASSERT_LT(base, 512000u);
  // The batch number is written as it is: it makes the message as long as wanted.
  std::string lote(512000 - base + 1, '7');
  // The authority refuses the same CT-e again (204): what counts is that it was sent.
  std::size_t antes = requestsOf("enviCTe").size();
  // While this is set a failure comes back as a result and not as an exception, which lets the
  // expected 204 pass. It is cleared again because the next attempt must throw.
  handleErrors = true;
  ws.Envia(lote);
  handleErrors = false;
  EXPECT_EQ(ws.Enviar.DadosMsg.size(), 512000u);
  ASSERT_EQ(requestsOf("enviCTe").size(), antes + 1);
  // Reused with a wider meaning: it now counts requests of every kind, so the check at the end
  // proves that nothing at all went out.
  antes = authority->requests().size();
  try {
    // One more digit gives 512001 characters. That is still 500 when expressed in units of 1024,
    // which is why the message reports 500 as both the limit and the size.
    ws.Envia(lote + "7");
    FAIL() << "a message over the limit was sent";
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes");
  }
  EXPECT_EQ(authority->requests().size(), antes);
}

TEST_F(CteAuthorityTest, FailedChecksEndTheCallEvenWhenTheLogTakesThem) {
  handleErrors = true;
  EXPECT_FALSE(comp->Enviar(1));  // nothing loaded
  EXPECT_EQ(comp->WebServices().Enviar.Msg, "ERRO: Nenhum CT-e adicionado ao Lote");
  EXPECT_FALSE(comp->Consultar(""));  // nothing loaded and no key
  // The log line carries the prefix twice, while the service's own message carries it once. Both
  // forms are fixed by this test.
  EXPECT_TRUE(logHas("ERRO: ERRO: Nenhum CT-e ou Chave Informada!"));
  for (int n = 1; n <= 2; ++n) addCTe(n);
  // The same two documents would fit in a batch; it is the synchronous form that allows only one.
  EXPECT_FALSE(comp->Enviar(1, false, true));  // two documents, synchronous
  EXPECT_EQ(comp->WebServices().Enviar.Msg,
            "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2");
  // Adds 49 to the two already there, the smallest number that breaks the limit of 50.
  for (int n = 3; n <= 51; ++n) addCTe(n);
  EXPECT_FALSE(comp->Enviar(1));  // 51 documents in a batch
  EXPECT_EQ(comp->WebServices().Enviar.Msg,
            "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51");
  EXPECT_TRUE(authority->requests().empty());
  EXPECT_TRUE(logHas("ERRO: ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"));
  // A service without an address is not configured: nothing is sent.
  comp->Conhecimentos.Clear();
  addCTe(3);
  comp->Configuracoes.WebServices.ArquivoServicos.clear();
  comp->Configuracoes.WebServices.UF = "AC";
  // The document's state and layout follow the configuration, so that the absent address is what
  // stops the call and not a mismatch between the two.
  comp->Conhecimentos.Items(0).CTe().ide.cUF = 12;
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  comp->Conhecimentos.Items(0).CTe().infCTe.versao = 3.00;
  EXPECT_FALSE(comp->WebServices().Envia(1));
  EXPECT_TRUE(logHas("não configurado")) << log.back();
  EXPECT_TRUE(authority->requests().empty());
}

TEST_F(CteAuthorityTest, AnotherEnvironmentIsRefusedBeforeAnythingIsSent) {
  cte::Conhecimento& d = addCTe(1);
  d.CTe().ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao;
  // Signing accepts the other environment; the refusal belongs to the sending step. The field is
  // set first because the signature covers it.
  d.Assinar();
  try {
    comp->WebServices().Envia(1);
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it.
    FAIL();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(),
                 "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  EXPECT_TRUE(authority->requests().empty());
}

TEST_F(CteAuthorityTest, ADigestThatIsNotTheDocumentsIsRefused) {
  cte::Conhecimento& d = addCTe(1);
  authority->wrongDigestNext();
  try {
    comp->Enviar(1);
    FAIL();
  } catch (const cte::EZAZiCTeException& e) {
    EXPECT_EQ(std::string(e.what()), "DigestValue do documento " + d.NumID() + " não confere.");
  }
  // The request did reach the authority, but an answer whose digest differs must not be merged
  // into the document.
  EXPECT_FALSE(d.Confirmado());
  EXPECT_EQ(d.XMLOriginal().find("<cteProc"), std::string::npos);
}

TEST_F(CteAuthorityTest, AHangEndsAtTheTimeOutAndTheQueryFindsTheOneAuthorisation) {
  cte::Conhecimento& d = addCTe(1);
  comp->Configuracoes.WebServices.TimeOut = 1500;
  authority->fault("CTe", testkit::Fault::Hang);
  EXPECT_THROW(comp->Enviar(1), dfe::EZAZiDFeExceptionTimeOut);
  EXPECT_FALSE(d.Confirmado());
  std::string key = d.NumID();
  // The authority has authorised the CT-e although the client saw only a time-out. This is the
  // state the query has to recover from.
  ASSERT_EQ(authority->authorisations(key), 1);
  // A later query by the document's key finds the authorisation and completes it.
  ASSERT_TRUE(comp->Consultar());
  EXPECT_TRUE(d.Confirmado());
  EXPECT_EQ(d.CTe().procCTe.nProt, authority->protocolOf(key));
  EXPECT_NE(d.XMLOriginal().find("<cteProc"), std::string::npos);
  EXPECT_EQ(authority->authorisations(key), 1);
  // Still one reception request: the document was completed by asking, not by sending it a second
  // time.
  EXPECT_EQ(requestsOf("CTe").size(), 1u);
}

TEST_F(CteAuthorityTest, HostileAnswersAreRefusedAndLeaveTheDocumentUnconfirmed) {
  const testkit::Fault faults[] = {testkit::Fault::Entities, testkit::Fault::Oversized,
                                      testkit::Fault::Garbage, testkit::Fault::Empty};
  int n = 1;
  for (testkit::Fault f : faults) {
    SCOPED_TRACE(n);
    comp->Conhecimentos.Clear();
    // A new number each round keeps the documents distinct. The reference is taken afresh because
    // the list was cleared just before.
    cte::Conhecimento& d = addCTe(n++);
    authority->fault("CTe", f);
    EXPECT_THROW(comp->Enviar(1), dfe::EZAZiDFeException);
    EXPECT_FALSE(d.Confirmado());
    EXPECT_EQ(d.XMLOriginal().find("<cteProc"), std::string::npos);
  }
  // The batch of layout 3.00 alike: a receipt answer that does not read is said so,
  // never a quiet false with no message and no receipt polled.
  comp->Conhecimentos.Clear();
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  cte::Conhecimento& lote = addCTe(n, 3.00);
  comp->Conhecimentos.Assinar();
  authority->fault("enviCTe", testkit::Fault::BadNumber);
  try {
    comp->WebServices().Envia(1);
    // Unlike FAIL this does not leave the test, so the checks on polling and on the document's
    // state still run.
    ADD_FAILURE() << "an unreadable receipt answer was taken";
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("retorno ilegível"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(requestsOf("consReciCTe").empty());
  EXPECT_FALSE(lote.Confirmado());
}

}  // namespace
}  // namespace orvane::testcte

// Batch authorisation and the receipt query against the local authority: the limits of
// a batch, the synchronous answer applied to its invoice, the receipt redeemed after
// rounds of processing, and the refusals the authority gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/text.h"
#include "dfe/nfe/webservices/protocolo.h"
#include "dfe/nfe/webservices/webservices.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::testkit::Fault;
namespace t = orvane::testdfe;

using BatchTest = t::AuthorityTest;
using t::validNFeProc;

// Both routes are tried on the same 51 invoices, one over the limit of 50: Envia raises the
// refusal, while Executar with handleErrors on returns false and leaves the same text in Msg. The
// request count of 0 shows that the limit is checked before the transmission.
TEST_F(BatchTest, ABatchOverTheLimitOfItsModelIsRefusedBeforeAnythingGoes) {
  for (int i = 1; i <= 51; ++i) addInvoice(i);
  TNFeRecepcao& r = comp->WebServices().Enviar;
  try {
    comp->WebServices().Envia(1);
    // Reached when Envia returns without raising, so a missing refusal fails the test instead of
    // passing silently. The other try blocks here use the same guard.
    ADD_FAILURE() << "51 NF-e went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
  }
  handleErrors = true;
  EXPECT_FALSE(r.Executar()) << "a handled error still stops the call";
  EXPECT_EQ(r.Msg, "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
  EXPECT_EQ(authority->requestCount(), 0u);

  // The 51 invoices would still be counted against the next limit, so the collection is emptied
  // first. useNFCe comes before addInvoice so that the new invoices belong to the model whose
  // limit is 1, and handleErrors goes back to false because the next refusal is expected as an
  // exception.
  comp->NotasFiscais.Clear();
  handleErrors = false;
  useNFCe();
  addInvoice(1);
  addInvoice(2);
  try {
    comp->WebServices().Envia(2, false);
    ADD_FAILURE() << "2 NFC-e went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2");
  }
  // The count runs from the start of the test, so 0 here covers the refusals of both models.
  EXPECT_EQ(authority->requestCount(), 0u);

  comp->NotasFiscais.Clear();
  NotaFiscal& n = addInvoice(3);
  ASSERT_TRUE(comp->WebServices().Envia(3, false)) << "one NFC-e goes, synchronously whatever was asked";
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  // Envia was called with false, yet the message carries indSinc 1. The answer therefore brings
  // the protocol itself, which is why one request is enough and no receipt query follows.
  EXPECT_NE(rq[0].message.find("<indSinc>1</indSinc>"), std::string::npos);
  EXPECT_EQ(rq[0].path, "/NFCe/NfeAutorizacao");
  EXPECT_EQ(n.cStat(), 100);
}

TEST_F(BatchTest, ASynchronousAuthorisationBecomesTheInvoicesProcessedXmlAndItsFiles) {
  comp->Configuracoes.Geral.Salvar = true;
  NotaFiscal& n = addInvoice(10);
  std::string key = n.NumID();
  ASSERT_TRUE(comp->WebServices().Envia(77, true));
  TNFeRecepcao& r = comp->WebServices().Enviar;
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.Msg, "Autorizado o uso da NF-e");
  EXPECT_EQ(r.Protocolo, authority->protocolOf(key));
  // The protocol number has to agree in three places: the service's result, the authority's own
  // record and the invoice in the collection.
  EXPECT_EQ(n.NFe().procNFe.nProt, r.Protocolo);
  EXPECT_TRUE(n.Confirmada());
  EXPECT_EQ(authority->requestCount(), 1u) << "no receipt query after a synchronous authorisation";

  const std::string& xml = n.XMLOriginal();
  EXPECT_NE(xml.find("<nfeProc versao=\"4.00\""), std::string::npos);
  std::string why;
  EXPECT_TRUE(validNFeProc(xml, &why)) << why;
  // The processed XML is checked in two ways, by validNFeProc and by an xmlsec command that needs
  // a file. Binary mode writes the text byte for byte, so the signature is verified over exactly
  // what the invoice holds.
  auto file = folder / "nfeproc.xml";
  std::ofstream(file, std::ios::binary) << xml;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infNFe", &out)) << out;

  // The protocol goes into the processed XML as the authority wrote it; only the
  // situation query's answer has its apostrophes turned into double quotes.
  const std::size_t ini = xml.find("<protNFe"), fim = xml.find("</protNFe>");
  ASSERT_NE(fim, std::string::npos);
  // The 10 added to fim is the length of "</protNFe>", so the cut ends just after the closing tag.
  // The status text is given an apostrophe to make the two calls below distinguishable. The
  // fragment is a string of its own, so both calls start from the same input.
  const std::string protocolo = orvane::core::replaceAll(xml.substr(ini, fim + 10 - ini), "Autorizado o uso da NF-e",
                                                         "Autorizado o uso da NF-e d'agora");
  orvane::dfe::nfe::GerarNFeProc(*comp, n, protocolo, "4.00");
  EXPECT_NE(n.XMLOriginal().find("NF-e d'agora"), std::string::npos);
  // The extra true is the switch for the quote replacement: the same fragment that kept d'agora
  // above now comes out as d"agora.
  orvane::dfe::nfe::GerarNFeProc(*comp, n, protocolo, "4.00", true);
  EXPECT_NE(n.XMLOriginal().find("NF-e d\"agora"), std::string::npos);

  // Both names start with the batch number given to Envia, 77. The env-lot file must equal
  // DadosMsg, the message of the request, and the pro-lot file goes with the answer.
  auto files = savedFiles();
  EXPECT_TRUE(std::count(files.begin(), files.end(), "77-env-lot.xml")) << orvane::core::join(files, ", ");
  EXPECT_TRUE(std::count(files.begin(), files.end(), "77-pro-lot.xml")) << orvane::core::join(files, ", ");
  EXPECT_EQ(readSaved("77-env-lot.xml"), r.DadosMsg);
}

// A synchronous answer holds one protocol: the authority refuses a batch of two
// asking for it, and neither invoice is authorised.
TEST_F(BatchTest, ASynchronousBatchOfTwoIsRefusedWholeByTheAuthority) {
  NotaFiscal& a = addInvoice(21);
  NotaFiscal& b = addInvoice(22);
  // With errors handled, the refusal comes back as false and the status can be read from the
  // service afterwards.
  handleErrors = true;
  EXPECT_FALSE(comp->WebServices().Envia(78, true));
  TNFeRecepcao& r = comp->WebServices().Enviar;
  EXPECT_EQ(r.cStat, 452);
  EXPECT_EQ(r.Msg, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)");
  // The refusal is of the batch as a whole, so the authority must hold a protocol for neither key,
  // not just fail to report one.
  EXPECT_TRUE(authority->protocolOf(a.NumID()).empty());
  EXPECT_TRUE(authority->protocolOf(b.NumID()).empty());
  EXPECT_FALSE(a.Confirmada());
  EXPECT_EQ(authority->requestCount(), 1u) << "no receipt query after a refused batch";

  handleErrors = false;
  // The two invoices are sent again as they stand, neither signed anew nor added again. This works
  // because the refused batch registered nothing; a key already authorised would be turned down as
  // a duplicate.
  ASSERT_TRUE(comp->WebServices().Envia(79, false)) << "the same two go asynchronously";
  EXPECT_TRUE(a.Confirmada());
  EXPECT_TRUE(b.Confirmada());
}

TEST_F(BatchTest, ADeniedInvoiceKeepsItsXmlAndADigestMismatchIsAnError) {
  NotaFiscal& n = addInvoice(11);
  std::string signedXml = n.XMLOriginal();
  authority->outcomes({110});
  TNFeRecepcao& r = comp->WebServices().Enviar;
  // Executar is called on the service directly, so the batch number and the mode that Envia takes
  // as arguments are set by hand. A denial then shows as a false return with the status left in
  // cStat.
  r.Lote = "5";
  r.Sincrono = true;
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.cStat, 110);
  EXPECT_EQ(r.Msg, "Uso Denegado");
  EXPECT_EQ(n.XMLOriginal(), signedXml);
  EXPECT_EQ(n.cStat(), 0) << "a denied invoice takes no protocol from a synchronous answer";

  comp->NotasFiscais.Clear();
  comp->Configuracoes.Geral.Salvar = true;
  // Lote "5" and Sincrono true are still set on the service from the first half, so this invoice
  // also goes as batch 5, synchronously. That is where the name 5-pro-lot.xml below comes from.
  NotaFiscal& m = addInvoice(12);
  authority->wrongDigestNext();
  try {
    r.Executar();
    ADD_FAILURE() << "a protocol of another digest was taken";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "DigestValue do documento " + m.NumID() + " não confere.");
  }
  // The order inside the call matters: the answer is logged and saved before the digest is
  // compared. The log therefore shows status 100 although the call ended in an error, and a
  // maintainer can still see what the authority replied.
  EXPECT_TRUE(logHas("ERRO: DigestValue do documento"));
  EXPECT_TRUE(logHas("Status Código: 100")) << "the answer read so far is logged";
  EXPECT_FALSE(readSaved("5-pro-lot.xml").empty()) << "and its file written";
}

TEST_F(BatchTest, AnAuthorisationOfAKeyOutsideTheBatchIsAnErrorNamingIt) {
  NotaFiscal& n = addInvoice(13);
  std::string sent = n.NumID();
  // The ID is changed in memory after the invoice was signed, so the message still carries the
  // original key while the collection now knows the invoice by 44 nines. The authorisation comes
  // back for a key that matches nothing, and the error must name that key, saved beforehand in
  // sent.
  n.NFe().infNFe.ID = "NFe" + std::string(44, '9');
  try {
    comp->WebServices().Envia(6, true);
    ADD_FAILURE() << "an authorisation of no document of the batch was a success";
  } catch (const EZAZiNFeException& e) {
    EXPECT_NE(std::string(e.what()).find(sent), std::string::npos) << e.what();
  }
}

TEST_F(BatchTest, AReceiptInProcessingIsAskedAgainWithPausesOfAtLeastASecond) {
  // An interval of 200 is below the minimum and is raised to 1000, as the recorded pauses show.
  comp->Configuracoes.WebServices.IntervaloTentativas = 200;
  authority->processingRounds(2);
  NotaFiscal& n = addInvoice(20);
  ASSERT_TRUE(comp->WebServices().Envia(8, false));
  auto rq = authority->requests();
  // One send and three queries: the send gets 103 with a receipt, two queries get 105 while the
  // batch is in processing, and the third gets 104. Two pauses fit three queries, one after each
  // 105 and none after the final answer.
  ASSERT_EQ(rq.size(), 4u);
  EXPECT_EQ(rq[0].root, "enviNFe");
  EXPECT_EQ(rq[0].cStat, 103);
  for (int i : {1, 2}) EXPECT_EQ(rq[i].cStat, 105);
  EXPECT_EQ(rq[3].cStat, 104);
  EXPECT_EQ(rq[3].root, "consReciNFe");
  EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));
  EXPECT_TRUE(n.Confirmada());
  EXPECT_TRUE(validNFeProc(n.XMLOriginal()));
  EXPECT_EQ(comp->WebServices().Retorno.Protocolo, authority->protocolOf(n.NumID()));
}

TEST_F(BatchTest, TheReceiptQueryStopsAfterItsAttempts) {
  // Ten rounds are more than the six queries made by default, so the batch never leaves processing
  // within this call and the limit of attempts is what ends it.
  authority->processingRounds(10);
  addInvoice(21);
  try {
    comp->WebServices().Envia(9, false);
    ADD_FAILURE() << "a batch still in processing was taken as done";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Lote em processamento");
  }
  EXPECT_EQ(authority->requestCount(), 1u + 6u) << "one send and at most six queries by default";
  // Six queries have five gaps between them, and no pause follows the last one.
  EXPECT_EQ(pauses.size(), 5u);

  comp->NotasFiscais.Clear();
  pauses.clear();
  // AguardarConsultaRet is the wait before the first query and is separate from the interval
  // between attempts. With Tentativas 0 there is a single query, so the one recorded pause is the
  // 2500 set here.
  comp->Configuracoes.WebServices.Tentativas = 0;
  comp->Configuracoes.WebServices.AguardarConsultaRet = 2500;
  authority->processingRounds(10);
  addInvoice(22);
  EXPECT_THROW(comp->WebServices().Envia(10, false), EZAZiDFeException);
  // The authority's count is not reset between the halves: 7 requests from the first, then one
  // send and one query, 9 in all. The pauses were cleared, so they are counted afresh.
  EXPECT_EQ(authority->requestCount(), 7u + 2u) << "with Tentativas 0 one query only";
  EXPECT_EQ(pauses, (std::vector<int>{2500}));
}

TEST_F(BatchTest, ABatchOfThreeWithOneRefusalListsTheUnconfirmedInvoice) {
  // The outcomes are taken in the order of the invoices: a and b are authorised and c gets 539.
  authority->outcomes({100, 100, 539});
  NotaFiscal& a = addInvoice(31);
  NotaFiscal& b = addInvoice(32);
  NotaFiscal& c = addInvoice(33);
  std::string signedC = c.XMLOriginal();
  // Envia succeeds although one invoice was refused, so true does not mean that the whole batch
  // was authorised. Callers have to look at each invoice or at the list in Msg.
  ASSERT_TRUE(comp->WebServices().Envia(11, false));
  TNFeRetRecepcao& r = comp->WebServices().Retorno;
  EXPECT_TRUE(a.Confirmada());
  EXPECT_TRUE(b.Confirmada());
  EXPECT_NE(a.XMLOriginal().find("<nfeProc"), std::string::npos);
  EXPECT_NE(b.XMLOriginal().find("<nfeProc"), std::string::npos);
  EXPECT_EQ(c.XMLOriginal(), signedC);
  // A refusal in a receipt answer does reach the invoice: its status becomes 539 while its signed
  // XML stays as it was, without an nfeProc around it.
  EXPECT_EQ(c.cStat(), 539);
  // Each unconfirmed invoice takes one line made of number, status and text, here 33, 539 and the
  // text kept in c.Msg().
  EXPECT_EQ(r.Msg, "Nota(s) não confirmadas:\r\n33->539-" + c.Msg() + "\r\n");
  // rfind with position 0 tests for a prefix, so the authority may add details after this
  // sentence.
  EXPECT_EQ(c.Msg().rfind("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso", 0), 0u) << c.Msg();
  EXPECT_EQ(r.ChaveNFe, a.NumID());
}

// A receipt answer that cannot be read whole applies none of its protocols: half an
// answer would leave an authorised invoice without its protocol.
TEST_F(BatchTest, AReceiptAnswerThatCannotBeReadWholeTouchesNoInvoice) {
  NotaFiscal& a = addInvoice(41);
  NotaFiscal& b = addInvoice(42);
  const std::string signedA = a.XMLOriginal(), signedB = b.XMLOriginal();
  // The fault is tied to the receipt query, so the batch itself is sent and received normally and
  // the failure falls in the second stage of Envia.
  authority->fault("consReciNFe", orvane::testkit::Fault::BadNumber);
  try {
    comp->WebServices().Envia(16, false);
    ADD_FAILURE() << "a damaged receipt answer was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("retConsReciNFe"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("em cStat"), std::string::npos) << e.what();
  }
  EXPECT_EQ(a.XMLOriginal(), signedA);
  EXPECT_EQ(b.XMLOriginal(), signedB);
  EXPECT_EQ(a.cStat(), 0);
  EXPECT_EQ(b.cStat(), 0);
}

// A batch answer that cannot be read whole is refused naming the field: read in part, a
// synchronous authorisation whose protocol status is damaged would pass for a rejection,
// and an asynchronous one for a batch received without its receipt.
TEST_F(BatchTest, ABatchAnswerThatCannotBeReadWholeIsRefusedAndTouchesNoInvoice) {
  for (bool sincrono : {true, false}) {
    comp->NotasFiscais.Clear();
    // Each round uses its own invoice number, so the second does not send a key that the authority
    // has already seen in the first.
    NotaFiscal& a = addInvoice(sincrono ? 61 : 62);
    const std::string signedA = a.XMLOriginal();
    authority->fault("enviNFe", orvane::testkit::Fault::BadNumber);
    try {
      comp->WebServices().Envia(sincrono ? 17 : 18, sincrono);
      ADD_FAILURE() << "a damaged batch answer was taken, synchronous " << sincrono;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("(retEnviNFe): Conteúdo inválido para um número inteiro em cStat"),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(a.XMLOriginal(), signedA);
    EXPECT_EQ(a.cStat(), 0);
    // No receipt may be left behind in either mode, or a later query could start from an answer
    // that was refused.
    EXPECT_TRUE(comp->WebServices().Enviar.Recibo.empty());
  }
}

// A receipt answer whose protocols match no invoice of the collection changes none; the
// query still succeeds when an invoice of the collection was authorised before it.
TEST_F(BatchTest, AProtocolOfNoInvoiceIsIgnoredAndAnInvoiceAuthorisedBeforeCounts) {
  addInvoice(50);
  ASSERT_TRUE(comp->WebServices().Envia(14, false));
  // The receipt is kept because it belongs to invoice 50, which is about to leave the collection.
  // Querying it with invoice 51 loaded gives an answer whose protocol matches nothing there.
  std::string recibo = comp->WebServices().Enviar.Recibo;
  ASSERT_FALSE(recibo.empty());
  comp->NotasFiscais.Clear();
  NotaFiscal& a = addInvoice(51);
  std::string signedA = a.XMLOriginal();
  TNFeRetRecepcao& r = comp->WebServices().Retorno;
  r.Clear();
  // Recibo is assigned after Clear, so the query starts without earlier results but with this
  // receipt.
  r.Recibo = recibo;
  EXPECT_FALSE(r.Executar()) << "nothing of the collection is authorised";
  EXPECT_EQ(a.XMLOriginal(), signedA);
  EXPECT_EQ(a.cStat(), 0);

  ASSERT_TRUE(comp->WebServices().Envia(15, true));
  ASSERT_TRUE(a.Confirmada());
  std::string authorisedA = a.XMLOriginal();
  // The receipt is the same as before and still matches no invoice. What turns the result from
  // false to true is that invoice 51 was authorised in between, and its XML and protocol must come
  // through the query unchanged.
  r.Recibo = recibo;
  EXPECT_TRUE(r.Executar()) << "the invoice authorised before counts";
  EXPECT_EQ(a.XMLOriginal(), authorisedA);
  EXPECT_EQ(a.NFe().procNFe.nProt, authority->protocolOf(a.NumID()));
}

TEST_F(BatchTest, ASynchronousBatchTheAuthorityKeepsForLaterGoesOnToItsReceipt) {
  // The authority now answers 103 with a receipt although the batch asked for a synchronous reply.
  // Envia has to follow the answer rather than its own argument, hence the second request.
  authority->answerAsync(true);
  NotaFiscal& n = addInvoice(40);
  ASSERT_TRUE(comp->WebServices().Envia(12, true));
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 2u);
  EXPECT_EQ(rq[0].cStat, 103);
  EXPECT_EQ(rq[1].root, "consReciNFe");
  EXPECT_TRUE(n.Confirmada());
}

TEST_F(BatchTest, AZippedBatchIsInflatedByTheAuthority) {
  NotaFiscal& n = addInvoice(41);
  ASSERT_TRUE(comp->WebServices().Envia(13, true, true));
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  // Zipping changes the body element and the SOAP action as well as the content. The message
  // recorded by the authority is the inflated text, so it can be compared with plain XML.
  EXPECT_EQ(rq[0].bodyElement, "nfeDadosMsgZip");
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLoteZIP");
  EXPECT_EQ(rq[0].message.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe", 0), 0u);
  // 104 is the status of the batch; the invoice's own result is in its protocol, which Confirmada
  // reflects.
  EXPECT_EQ(rq[0].cStat, 104);
  EXPECT_TRUE(n.Confirmada());
}

TEST_F(BatchTest, SchemaAndSignatureFailuresComeBackAsRefusals) {
  addInvoice(50);
  TNFeRecepcao& r = comp->WebServices().Enviar;
  // Envia builds the batch number from an integer, so a value that breaks the schema has to be set
  // on the service directly.
  r.Lote = "LOTE-A";
  r.Sincrono = true;
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.cStat, 225);
  EXPECT_EQ(r.Msg, "Rejeição: Falha no Schema XML do lote de NFe");

  comp->NotasFiscais.Clear();
  NotaFiscal& n = addInvoice(51);
  // The address is altered after signing, so the digest in the signature no longer matches the
  // content. The assertion below makes sure the replacement found its text; otherwise an intact
  // invoice would be sent and the test would prove nothing.
  n.SetXMLAssinado(orvane::core::replaceAll(n.XMLAssinado(), "AVENIDA BRASIL", "AVENIDA PAULISTA"));
  ASSERT_NE(n.XMLAssinado().find("AVENIDA PAULISTA"), std::string::npos);
  r.Lote = "14";
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.cStat, 297);
  EXPECT_EQ(r.Msg, "Rejeição: Assinatura difere do calculado");
  // The service still has Sincrono true from above, and the authority must have recorded no
  // authorisation for the altered invoice.
  EXPECT_EQ(authority->authorisations(n.NumID()), 0);
}

// A receipt answer that gives one key two protocols (authorised, then denied) applies
// neither: the processed file would say one and the invoice's situation the other.
TEST_F(BatchTest, AReceiptAnswerWithTwoProtocolsForOneKeyTouchesNoInvoice) {
  NotaFiscal& a = addInvoice(52);
  const std::string signedA = a.XMLOriginal();
  ASSERT_TRUE(comp->WebServices().Envia(18, false));
  TNFeRetRecepcao& r = comp->WebServices().Retorno;
  const std::string recibo = comp->WebServices().Enviar.Recibo;
  // The doubled answer is built from a real one. The raw text is copied here, before Clear is
  // called on the service further down.
  std::string resposta = r.RetornoWS;
  const std::size_t ini = resposta.find("<protNFe"), fim = resposta.find("</protNFe>") + 10;
  ASSERT_NE(ini, std::string::npos) << resposta;
  std::string negada = resposta.substr(ini, fim - ini);
  // 18 is the length of "<cStat>100</cStat>", so the copied protocol differs from the first in its
  // status alone. It is inserted at fim, directly after the original.
  negada.replace(negada.find("<cStat>100</cStat>"), 18, "<cStat>110</cStat>");
  resposta.insert(fim, negada);

  comp->NotasFiscais.Clear();
  // Loading the signed XML again gives an invoice with the same key but no protocol, so anything
  // applied from the doubled answer would show.
  ASSERT_TRUE(comp->NotasFiscais.LoadFromString(signedA));
  NotaFiscal& b = comp->NotasFiscais.Items(0);
  const std::string carregada = b.XMLOriginal();
  // OnTransmit stands in for the network: it reports HTTP 200 with no internal error and hands
  // back the doubled answer, so the query treats it as a normal reply.
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& texto) {
    http = 200;
    interno = 0;
    texto = resposta;
  };
  r.Clear();
  r.Recibo = recibo;
  try {
    r.Executar();
    ADD_FAILURE() << "two protocols of one key were applied";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("mais de um protocolo para a chave " + b.NumID()), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(b.XMLOriginal(), carregada);
  EXPECT_EQ(b.cStat(), 0);
  EXPECT_TRUE(b.NFe().procNFe.nProt.empty());
}

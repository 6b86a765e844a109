// The protocol query against the local authority: a key refused before anything goes,
// an unknown key, the authorisation of an interrupted send found again, a cancelled
// document and the files of its events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "core/text.h"
#include "platform/dfe/checks.h"
#include "dfe/nfe/webservices/webservices.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::testkit::Fault;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

using QueryTest = t::AuthorityTest;
using t::validNFeProc;

namespace {

// The length is compared first because the sizes are unsigned: with s shorter than tail the
// subtraction would wrap round to a huge position. An empty tail matches every string.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(QueryTest, AKeyWithABadCheckDigitIsRefusedBeforeAnyRequest) {
  NotaFiscal& n = addInvoice(60);
  std::string key = n.NumID();
  // Positions 0 to 42 are kept and the last digit, the check digit, is moved up by one, with 9
  // going to 0. A key ending in 4 becomes one ending in 5, so the check digit is the one thing
  // wrong with it.
  std::string bad = key.substr(0, 43) + (key[43] == '9' ? "0" : std::string(1, char(key[43] + 1)));
  TNFeConsulta& q = comp->WebServices().Consulta;
  try {
    q.SetNFeChave(bad);
    ADD_FAILURE() << "a key with a wrong check digit was taken";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "Chave \"" + bad + "\" inválida.");
  }
  // The key is given with its NFe prefix, a space after it and another after 22 digits, as it
  // might be pasted from a printed document. SetNFeChave has to reduce it to the bare key.
  std::string spaced = "NFe " + key.substr(0, 22) + " " + key.substr(22);
  q.SetNFeChave(spaced);
  EXPECT_EQ(q.NFeChave(), key) << "the digits of a valid key are kept";
  // An issuer with an alphanumeric CNPJ: its letters are part of the key.
  const std::string alfa = orvane::platform::dfe::montarChaveAcesso(35, 26, 7, "12ABC34501DE35", 55, 1, 7, 1, 12345678);
  q.SetNFeChave("NFe" + alfa);
  EXPECT_EQ(q.NFeChave(), alfa);
  // SetNFeChave does its checking locally, so neither the refused key nor the accepted ones cause
  // a request.
  EXPECT_EQ(authority->requestCount(), 0u);
}

TEST_F(QueryTest, AnUnknownKeyIsFalseWithTheAuthoritysTextAndTouchesNoInvoice) {
  NotaFiscal& n = addInvoice(61);
  std::string signedXml = n.XMLOriginal();
  TNFeConsulta& q = comp->WebServices().Consulta;
  // The invoice is signed but was never sent, so its key is well formed and still unknown to the
  // authority.
  q.SetNFeChave(n.NumID());
  EXPECT_FALSE(q.Executar());
  EXPECT_EQ(q.cStat, 217);
  EXPECT_EQ(q.Msg, "Rejeição: NF-e não consta na base de dados da SEFAZ");
  EXPECT_EQ(n.XMLOriginal(), signedXml);
  // The 217 belongs to the query and must not be copied to the invoice, which could otherwise look
  // as if it had been judged.
  EXPECT_EQ(n.cStat(), 0);
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].root, "consSitNFe");
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF");
  EXPECT_NE(rq[0].message.find("<chNFe>" + n.NumID() + "</chNFe>"), std::string::npos);
}

TEST_F(QueryTest, AfterAHangTheQueryFindsTheAuthorisationWhichTheAuthorityHoldsOnce) {
  // The short time-out ends the hanging send quickly. It is raised again before the query, which
  // has to receive a full answer.
  comp->Configuracoes.WebServices.TimeOut = 700;
  authority->fault("enviNFe", Fault::Hang);
  NotaFiscal& n = addInvoice(62);
  std::string key = n.NumID();
  EXPECT_THROW(comp->WebServices().Envia(20, true), EZAZiDFeExceptionTimeOut);
  EXPECT_TRUE(logHas("ERRO: Connection Time Out"));
  EXPECT_FALSE(n.Confirmada());
  // The two sides disagree here: the authority has authorised the document while the local invoice
  // is unconfirmed. Sending again would be the wrong way out, and the query below is what brings
  // them together.
  EXPECT_EQ(authority->authorisations(key), 1) << "the authority did authorise it";

  comp->Configuracoes.WebServices.TimeOut = 4000;
  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(key);
  ASSERT_TRUE(q.Executar()) << q.Msg;
  EXPECT_EQ(q.cStat, 100);
  EXPECT_EQ(q.Protocolo, authority->protocolOf(key));
  EXPECT_EQ(q.Msg, "Autorizado o uso da NF-e");
  // The query finds the invoice in the collection by its key and completes it as a send would have
  // done, with the protocol number and a valid nfeProc.
  EXPECT_TRUE(n.Confirmada());
  EXPECT_EQ(n.NFe().procNFe.nProt, authority->protocolOf(key));
  std::string why;
  EXPECT_TRUE(validNFeProc(n.XMLOriginal(), &why)) << why;
  EXPECT_TRUE(q.RetNFeDFe.empty()) << "no events, no NFeDFe";

  // Sent again, the document is a duplicate: the authority still holds it once.
  EXPECT_THROW(comp->WebServices().Envia(21, true), EZAZiDFeException);
  // The status can still be read from the service after Envia has raised.
  EXPECT_EQ(comp->WebServices().Enviar.cStat, 204);
  EXPECT_EQ(authority->authorisations(key), 1);
}

TEST_F(QueryTest, ACancelledDocumentGives101WithTheProtocolOfItsCancellation) {
  comp->Configuracoes.Arquivos.Salvar = true;
  NotaFiscal& n = addInvoice(63);
  std::string key = n.NumID();
  ASSERT_TRUE(comp->WebServices().Envia(22, true));
  std::string authorised = n.XMLOriginal();
  // The cancellation happens on the authority's side, so the component learns of it through the
  // query alone.
  authority->cancel(key, "Cancelamento por erro de digitacao");

  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(key);
  ASSERT_TRUE(q.Executar()) << q.Msg;
  EXPECT_EQ(q.cStat, 101);
  ASSERT_EQ(q.procEventoNFe().Count(), 1u);
  // The event is copied by value, since the second Executar below fills the service again and the
  // copy is compared after it.
  const TRetInfEvento ev = q.procEventoNFe()[0].RetEventoNFe.retEvento[0].RetInfEvento;
  EXPECT_EQ(ev.tpEvento, TZAZiTipoEvento::teCancelamento);
  // Two protocols are in play: Protocolo, DhRecbto and Msg come from the cancellation event, while
  // protNFe still gives the protocol of the authorisation.
  EXPECT_EQ(q.Protocolo, ev.nProt);
  EXPECT_NE(q.Protocolo, authority->protocolOf(key));
  EXPECT_EQ(q.DhRecbto, ev.dhRegEvento);
  EXPECT_EQ(q.Msg, "Evento registrado e vinculado a NF-e");
  EXPECT_EQ(q.protNFe().nProt, authority->protocolOf(key));

  // AtualizarXMLCancelado off: the authorisation nfeProc stays, the code tells.
  EXPECT_NE(n.XMLOriginal().find("<nProt>" + authority->protocolOf(key) + "</nProt>"), std::string::npos);
  EXPECT_TRUE(validNFeProc(n.XMLOriginal()));
  // Status and document part ways here: the invoice counts as cancelled although its XML is still
  // the authorisation, so code that needs the situation must ask Cancelada and not read the XML.
  EXPECT_EQ(n.cStat(), 101);
  EXPECT_TRUE(n.Cancelada());

  // The document with its events.
  EXPECT_EQ(q.RetNFeDFe.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"><NFe", 0), 0u)
      << q.RetNFeDFe.substr(0, 200);
  EXPECT_NE(q.RetNFeDFe.find("<procEventoNFe"), std::string::npos);
  EXPECT_TRUE(endsWith(q.RetNFeDFe, "</NFeDFe>"));
  // The text is joined from several documents, so parsing it shows that no inner XML declaration
  // or unclosed element was left in it.
  EXPECT_NO_THROW(pd::XmlDocument::parseUntrusted(q.RetNFeDFe));
  EXPECT_EQ(readSaved(key + "-NFeDFe.xml"), q.RetNFeDFe);

  // With AtualizarXMLCancelado on the document carries the cancellation.
  comp->Configuracoes.Geral.AtualizarXMLCancelado = true;
  // The same query is repeated with one setting changed. The invoice's protocol and status are now
  // those of the cancellation, and its XML is rewritten to match.
  ASSERT_TRUE(q.Executar());
  EXPECT_EQ(n.NFe().procNFe.nProt, ev.nProt);
  EXPECT_EQ(n.NFe().procNFe.cStat, 101);
  EXPECT_NE(n.XMLOriginal().find("<nProt>" + ev.nProt + "</nProt>"), std::string::npos);
  EXPECT_NE(n.XMLOriginal(), authorised);
}

// A document whose digest is not the one the authority holds is refused with its
// number, and neither its protocol nor its XML change.
TEST_F(QueryTest, ADigestThatDiffersFromTheAuthoritysIsRefusedAndTouchesNothing) {
  NotaFiscal& n = addInvoice(64);
  std::string key = n.NumID();
  ASSERT_TRUE(comp->WebServices().Envia(23, true));
  // The check is turned on and the digest altered after the send, so the authorisation goes
  // through normally and the difference first appears at the query.
  comp->Configuracoes.Geral.ValidarDigest = true;
  n.NFe().signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
  const std::string xml = n.XMLOriginal();
  const std::string protocolo = n.NFe().procNFe.nProt;
  // The status is set to 0 because the send has left a value there; a query that wrote the same
  // value again could not be told from one that wrote nothing.
  n.NFe().procNFe.cStat = 0;
  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(key);
  try {
    q.Executar();
    ADD_FAILURE() << "a document with another digest was brought up to date";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "DigestValue do documento " + key + " não confere.");
  }
  EXPECT_EQ(n.XMLOriginal(), xml);
  EXPECT_EQ(n.NFe().procNFe.nProt, protocolo);
  EXPECT_EQ(n.NFe().procNFe.cStat, 0);
}

TEST_F(QueryTest, TwoCorrectionLettersWithExtrairEventosGiveTwoEventFiles) {
  NotaFiscal& n = addInvoice(64);
  std::string key = n.NumID();
  ASSERT_TRUE(comp->WebServices().Envia(23, true));
  authority->correctionLetter(key, "Correcao do endereco do destinatario");
  authority->correctionLetter(key, "Correcao do telefone do destinatario");
  // With the collection empty, the event files can come from the authority's answer alone and need
  // no invoice loaded.
  comp->NotasFiscais.Clear();
  comp->Configuracoes.Arquivos.SalvarEvento = true;

  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(key);
  q.ExtrairEventos = true;
  ASSERT_TRUE(q.Executar()) << q.Msg;
  EXPECT_EQ(q.cStat, 100);
  EXPECT_EQ(q.procEventoNFe().Count(), 2u);
  std::vector<std::string> events;
  for (const auto& f : savedFiles())
    if (endsWith(f, "-procEventoNFe.xml")) events.push_back(f);
  ASSERT_EQ(events.size(), 2u) << orvane::core::join(savedFiles(), ", ");
  for (int seq : {1, 2}) {
    // The name is made of 110110, the key and the sequence in two digits, 01 and 02. The sequence
    // keeps the second letter from overwriting the first.
    std::string name = "110110" + key + (seq == 1 ? "01" : "02") + "-procEventoNFe.xml";
    EXPECT_EQ(events[seq - 1], name);
    std::string text = readSaved(name);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    auto file = folder / name;
    // The saved text is written out byte for byte so that the xmlsec command can check the
    // signature of each event, this time over infEvento.
    std::ofstream(file, std::ios::binary) << text;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infEvento", &out)) << out;
  }
}

TEST_F(QueryTest, SavingWritesTheRequestAndTheAnswerUnderTheKey) {
  comp->Configuracoes.Geral.Salvar = true;
  NotaFiscal& n = addInvoice(65);
  std::string key = n.NumID();
  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(key);
  // The query is refused, and its files are expected all the same: ped-sit holds the request and
  // sit the answer, here with status 217.
  EXPECT_FALSE(q.Executar());
  EXPECT_FALSE(readSaved(key + "-ped-sit.xml").empty());
  EXPECT_NE(readSaved(key + "-sit.xml").find("<cStat>217</cStat>"), std::string::npos);
  EXPECT_TRUE(logHas("Chave Acesso: " + key));
}

TEST_F(QueryTest, TheComponentsCallsRefuseEmptyWorkAndReachTheServices) {
  try {
    comp->Enviar(1);
    ADD_FAILURE() << "an empty batch went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Nenhuma NF-e adicionada ao Lote");
  }
  try {
    comp->Consultar();
    ADD_FAILURE() << "a query of nothing went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  }
  // Over the limit nothing is even signed.
  for (int i = 1; i <= 51; ++i) {
    // The invoices are added and filled by hand, without signing, so that the digest can show
    // below whether Enviar signed anything.
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    n.NFe().Ide.nNF = i;
  }
  handleErrors = true;
  EXPECT_FALSE(comp->Enviar(2));
  // ERRO appears twice because the log puts its own prefix before a message that already begins
  // with one.
  EXPECT_TRUE(logHas("ERRO: ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
  // An empty digest on the first invoice shows that the limit is checked before the signing
  // starts.
  EXPECT_TRUE(comp->NotasFiscais.Items(0).NFe().signature.DigestValue.empty());
  EXPECT_EQ(authority->requestCount(), 0u);
  handleErrors = false;

  // One invoice is signed, validated and sent; the query by key empties the collection.
  comp->NotasFiscais.Clear();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().Ide.nNF = 70;
  ASSERT_TRUE(comp->Enviar(3, true));
  // The key is copied out now because Consultar(key) empties the collection, after which it could
  // no longer be read from the invoice.
  std::string key = comp->NotasFiscais.Items(0).NumID();
  EXPECT_TRUE(comp->NotasFiscais.Items(0).Confirmada());
  EXPECT_TRUE(comp->Consultar()) << "every invoice by its own key";
  EXPECT_TRUE(comp->Consultar(key));
  EXPECT_EQ(comp->NotasFiscais.Count(), 0u);
  EXPECT_EQ(comp->WebServices().Consulta.Protocolo, authority->protocolOf(key));
  EXPECT_TRUE(comp->Inutilizar("12345678000195", "Numeracao pulada por falha", 26, 1, 80, 81));
  EXPECT_EQ(comp->WebServices().Inutilizacao.cStat, 102);
}

// The answer of one document's query, handed back for another key (a proxy's or a
// cache's mistake), brings neither its situation nor its protocol to that document.
TEST_F(QueryTest, AnAnswerOfAnotherKeyIsRefusedAndTouchesNothing) {
  NotaFiscal& a = addInvoice(70);
  const std::string chaveA = a.NumID();
  ASSERT_TRUE(comp->WebServices().Envia(31, true));
  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(chaveA);
  ASSERT_TRUE(q.Executar()) << q.Msg;
  // The raw answer about the first document is kept so that it can be replayed as the reply to a
  // query about the second.
  const std::string respostaDeA = q.RetornoWS;

  comp->NotasFiscais.Clear();
  NotaFiscal& b = addInvoice(71);
  const std::string chaveB = b.NumID();
  const std::string xml = b.XMLOriginal();
  // From here on each request gets the first document's answer with HTTP 200 and no internal
  // error. Nothing in the transport gives it away, so the key inside the answer has to be compared
  // with the one asked for.
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = respostaDeA;
  };
  q.SetNFeChave(chaveB);
  try {
    q.Executar();
    ADD_FAILURE() << "the answer of another key was taken";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()),
              "A resposta da consulta traz a situação da chave " + chaveA + ", não da chave consultada " + chaveB + ".");
  }
  // The invoice was added but not sent, so an empty protocol and unchanged XML mean that nothing
  // of the foreign answer reached it.
  EXPECT_TRUE(b.NFe().procNFe.nProt.empty());
  EXPECT_EQ(b.XMLOriginal(), xml);
}

// The CT-e services beside the reception against the local authority: events (one
// per request, answers matched to their event), the query by key, number voiding,
// the register query, distribution, the generic send and the contingency key.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/dfe/checks.h"
#include "tests/dfe/cte/authority_fixture.h"
#include "tests/dfe/cte/cte_fixture.h"

namespace orvane::testcte {
namespace {

namespace cte = dfe::cte;
using E = dfe::TZAZiTipoEvento;

// Fixture on top of the authority fixture: its helpers write into the one component that a test
// shares with the local authority. A test first loads a document with authorised(), then fills
// events with newEvent() for that document's key, sends them, and compares the component's state
// with the requests the authority recorded.
class CteServicesTest : public CteAuthorityTest {
 protected:
  // An authorised CT-e of that number, loaded in the component.
  cte::Conhecimento& authorised(int n) {
    // The reference points into the component's own list of documents, so tests that call
    // Conhecimentos.Clear() copy the key and the XML out first. A failed Enviar is only reported,
    // and the reference is returned all the same.
    cte::Conhecimento& d = addCTe(n);
    EXPECT_TRUE(comp->Enviar(n));
    return d;
  }
  // Appends to the component's event list and never empties it. A test that sends more than once
  // has to call Evento.Clear() in between, or the earlier events go along again.
  cte::TInfEvento& newEvent(E tipo, const std::string& chave) {
    cte::TInfEvento& ev = comp->EventoCTe.Evento.New().InfEvento;
    ev.tpEvento = tipo;
    ev.chCTe = chave;
    ev.CNPJ = "12345678000195";
    ev.dhEvento = core::DateTime::fromCivil(2024, 6, 1, 10, 0, 0);
    ev.setcOrgao(35);
    return ev;
  }
};

// Two events are queued for one document and sent with one EnviarEvento call. The cancellation is
// filled without a protocol number, so the test can see the component supply it.
TEST_F(CteServicesTest, CancellationAndCorrectionLetterAreSentOneByOneAndStoredAsProcessedEvents) {
  cte::Conhecimento& d = authorised(1);
  std::string key = d.NumID();
  cte::TInfEvento& cce = newEvent(E::teCCe, key);
  cte::TInfCorrecaoCollectionItem& c = cce.detEvento.infCorrecao.New();
  c.grupoAlterado = "ide";
  c.campoAlterado = "natOp";
  c.valorAlterado = "PRESTACAO DE SERVICO";
  cce.detEvento.setxCondUso("");
  cte::TInfEvento& canc = newEvent(E::teCancelamento, key);
  canc.detEvento.xJust = "Cancelamento por erro de digitação";
  ASSERT_TRUE(comp->EnviarEvento(1));

  auto sent = requestsOf("eventoCTe");
  // Two events make two requests. This is an ASSERT because sent[0] is read right after it.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/SP/RecepcaoEvento");
  EXPECT_EQ(sent[0].action, "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4/cteRecepcaoEvento");
  // The authority lists events as type/sequence, in order of arrival. Neither event was given a
  // sequence number here, and both arrive as 1.
  EXPECT_EQ(authority->eventsOf(key), (std::vector<std::string>{"110110/1", "110111/1"}));
  // The cancellation took the document's protocol; each event its own answer.
  EXPECT_EQ(comp->EventoCTe.Evento[1].InfEvento.detEvento.nProt, d.CTe().procCTe.nProt);
  const cte::TRetInfEvento& r0 = comp->EventoCTe.Evento[0].RetInfEvento;
  const cte::TRetInfEvento& r1 = comp->EventoCTe.Evento[1].RetInfEvento;
  EXPECT_EQ(r0.tpEvento, E::teCCe);
  EXPECT_EQ(r1.tpEvento, E::teCancelamento);
  // Different protocols show that each answer went to its own event and that the last one was not
  // copied over both.
  EXPECT_NE(r0.nProt, r1.nProt);
  EXPECT_EQ(r1.cStat, 135);
  // rfind with position 0 can match only at the start, so this tests that the stored XML begins
  // with the declaration.
  EXPECT_EQ(r1.XML.rfind("<?xml", 0), 0u);
  EXPECT_NE(r1.XML.find("<procEventoCTe"), std::string::npos);
  // The event's Id carries letters in front of its digits; the saved file is named by the digits
  // alone.
  std::string file = platform::dfe::onlyDigits(comp->EventoCTe.Evento[1].InfEvento.Id) + "-procEventoCTe.xml";
  EXPECT_NE(readSaved(file).find("<retEventoCTe"), std::string::npos) << file;
}

// The authority replies with an answer that belongs to a different event. The send must fail and
// leave the queued event without a protocol, so that a foreign answer cannot mark it as
// registered.
TEST_F(CteServicesTest, AnAnswerForAnotherEventIsNoAnswerToThisOne) {
  cte::Conhecimento& d = authorised(1);
  cte::TInfEvento& cce = newEvent(E::teCCe, d.NumID());
  cte::TInfCorrecaoCollectionItem& c = cce.detEvento.infCorrecao.New();
  c.grupoAlterado = "ide";
  c.campoAlterado = "natOp";
  c.valorAlterado = "OUTRA";
  authority->fault("eventoCTe", testkit::Fault::OtherEvent);
  // With this set a failing call comes back as false and its message can be looked up in the log;
  // tests that leave it unset expect an exception for the same kind of failure.
  handleErrors = true;
  EXPECT_FALSE(comp->EnviarEvento(2));
  EXPECT_TRUE(comp->EventoCTe.Evento[0].RetInfEvento.nProt.empty());
  EXPECT_TRUE(logHas("não corresponde ao evento enviado"));
}

// The reply is damaged in a value that is read after an entry has already been started. Reading
// must be all or nothing: the error names the field, and the returned object stays as if no reply
// had come.
TEST_F(CteServicesTest, AnAnswerThatCannotBeReadWholeHandsOnNothingOfIt) {
  cte::Conhecimento& d = authorised(1);
  cte::TInfEvento& cce = newEvent(E::teCCe, d.NumID());
  cte::TInfCorrecaoCollectionItem& c = cce.detEvento.infCorrecao.New();
  c.grupoAlterado = "ide";
  c.campoAlterado = "natOp";
  c.valorAlterado = "OUTRA";
  authority->fault("eventoCTe", testkit::Fault::BadNumber);
  try {
    comp->EnviarEvento(1);
    // Reached only when EnviarEvento did not throw. ADD_FAILURE records the failure without
    // leaving the test, so the state checks below still run.
    ADD_FAILURE() << "a damaged answer taken";
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("dhRegEvento"), std::string::npos) << e.what();
  }
  const cte::TRetEventoCTe& r = *comp->WebServices().EnvEvento.EventoRetorno;
  EXPECT_EQ(r.retEvento.Count(), 0u) << "the entry read before the damaged value";
  // The status of the reply as a whole is held back too, not just the entry that was damaged.
  EXPECT_EQ(r.cStat, 0);
  EXPECT_TRUE(comp->EventoCTe.Evento[0].RetInfEvento.nProt.empty());
}

// Cancelamento works from the loaded documents, so no event is built here. The single consSitCTe
// request counted below is the protocol query made ahead of the event.
TEST_F(CteServicesTest, CancellationOfTheLoadedDocumentsQueriesTheProtocolFirst) {
  cte::Conhecimento& d = authorised(3);
  ASSERT_TRUE(comp->Cancelamento("Cancelamento por erro de digitação", 9));
  EXPECT_EQ(requestsOf("consSitCTe").size(), 1u);
  EXPECT_EQ(authority->eventsOf(d.NumID()), (std::vector<std::string>{"110111/1"}));
  // The query now finds the document cancelled, with its event beside it.
  ASSERT_TRUE(comp->Consultar({}, true));
  // 101 is the situation of a cancelled CT-e, where an authorised one has 100. The saved query
  // result must also hold the cancellation event.
  EXPECT_EQ(comp->WebServices().Consulta.cStat, 101);
  EXPECT_NE(readSaved(d.NumID() + "-CTeDFe.xml").find("<retEventoCTe"), std::string::npos);
  // A second cancellation is a duplicate: the authority's reason is raised, the
  // failure kept as its cause.
  try {
    comp->Cancelamento("Cancelamento por erro de digitação", 10);
    FAIL();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade de Evento"), std::string::npos) << e.what();
    try {
      // Rethrows the inner exception if e carries one and does nothing otherwise, so reaching the
      // FAIL below means that the cause was lost.
      std::rethrow_if_nested(e);
      FAIL() << "no cause";
    } catch (const std::exception& cause) {
      EXPECT_NE(std::string(cause.what()).find("Duplicidade"), std::string::npos);
    }
  }
}

// An EPEC is sent for a key that has no loaded document, so the event itself must carry the
// values, the taker and the route. The event type alone moves the request to the /AN/ address: the
// emission form is normal, and other events of this fixture go to /SP/.
TEST_F(CteServicesTest, EpecGoesToTheNationalService) {
  comp->Configuracoes.Geral.FormaEmissao = dfe::TZAZiTipoEmissao::teNormal;
  cte::TInfEvento& ev = newEvent(E::teEPEC, chaveValida(57, 77));
  cte::TDetEvento& d = ev.detEvento;
  d.xJust = "Falha de comunicação com a SEFAZ autorizadora";
  d.vICMS = moeda(180);
  d.vTPrest = moeda(1500);
  d.vCarga = moeda(10000);
  d.toma = cte::TpcteTomador::tmRemetente;
  d.UF = "SP";
  d.CNPJCPF = "11222333000181";
  d.IE = "ISENTO";
  d.modal = dfe::TModal::mdRodoviario;
  d.UFIni = "SP";
  d.UFFim = "RJ";
  d.tpCTe = cte::TpcteTipoCTe::tcNormal;
  d.dhEmi = core::DateTime::fromCivil(2024, 5, 31, 10, 0, 0);
  ASSERT_TRUE(comp->EnviarEvento(3));
  auto sent = requestsOf("eventoCTe");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/AN/RecepcaoEventoAN");
  EXPECT_EQ(sent[0].cStat, 135);
}

// One document gets a correction letter under each of two configured states, and only the envelope
// prefix may differ: soap12 for SP, soap for MT.
TEST_F(CteServicesTest, TheEnvelopeOfState51TakesTheSoapPrefixAndNoneHasAHeader) {
  cte::Conhecimento& d = authorised(4);
  for (const char* uf : {"SP", "MT"}) {
    SCOPED_TRACE(uf);
    comp->Configuracoes.WebServices.UF = uf;
    // newEvent() appends, so without this the second round would send the first round's event
    // again.
    comp->EventoCTe.Evento.Clear();
    cte::TInfEvento& cce = newEvent(E::teCCe, d.NumID());
    // Both rounds use the same key and event type. The sequence number 1 and then 2 keeps the
    // second from being a repeat of the first.
    cce.nSeqEvento = std::string(uf) == "SP" ? 1 : 2;
    cte::TInfCorrecaoCollectionItem& c = cce.detEvento.infCorrecao.New();
    c.grupoAlterado = "ide";
    c.campoAlterado = "natOp";
    c.valorAlterado = uf;
    ASSERT_TRUE(comp->EnviarEvento(5));
    auto sent = requestsOf("eventoCTe");
    // The recorded requests pile up over both rounds, so the current one is the last.
    EXPECT_EQ(sent.back().prefix, std::string(uf) == "MT" ? "soap" : "soap12");
    EXPECT_TRUE(sent.back().header.empty());
  }
}

// Takes a document through three queries: one that confirms it, one for an unknown key, and one
// answered with the reply for another document. Only the first may change the loaded CT-e.
TEST_F(CteServicesTest, TheQueryByKeyUpdatesTheLoadedDocument) {
  cte::Conhecimento& original = authorised(5);
  std::string key = original.NumID();
  // The signed document without its protocol, as another workstation holds it.
  std::string signedText = original.XMLAssinado();
  // Cuts the bare CTe element out of its wrapper. The space in the search text keeps longer names
  // that begin with CTe from matching, and the 6 added below is the length of the closing tag, so
  // that it is kept.
  std::size_t a = signedText.find("<CTe "), b = signedText.find("</CTe>");
  std::string bare = signedText.substr(a, b + 6 - a);
  comp->Conhecimentos.Clear();
  ASSERT_TRUE(comp->Conhecimentos.LoadFromString(bare));
  cte::Conhecimento& loaded = comp->Conhecimentos.Items(0);
  // If the document were already confirmed on loading, the query below would prove nothing.
  ASSERT_FALSE(loaded.Confirmado());
  ASSERT_TRUE(comp->Consultar());
  EXPECT_TRUE(loaded.Confirmado());
  EXPECT_EQ(loaded.CTe().procCTe.nProt, authority->protocolOf(key));
  // Besides the protocol fields, the document's XML itself is now the processed form with its
  // wrapper.
  EXPECT_NE(loaded.XMLOriginal().find("<cteProc"), std::string::npos);
  // A key the authority does not hold: the query's own result, not true.
  handleErrors = true;
  EXPECT_FALSE(comp->Consultar(chaveValida(57, 999)));
  EXPECT_EQ(comp->WebServices().Consulta.cStat, 217);
  handleErrors = false;

  // That answer handed back for another CT-e (a proxy's or a cache's mistake) brings
  // neither its situation nor its protocol to that one.
  ASSERT_TRUE(comp->Consultar(key));
  // Copied because the next query overwrites RetornoWS, and this reply is needed later as the
  // wrong answer for document B.
  const std::string respostaDeA = comp->WebServices().Consulta.RetornoWS;
  comp->Conhecimentos.Clear();
  cte::Conhecimento& outro = authorised(6);
  const std::string chaveB = outro.NumID();
  const std::string t = outro.XMLAssinado();
  comp->Conhecimentos.Clear();
  {
    std::size_t i = t.find("<CTe "), f = t.find("</CTe>");
    ASSERT_TRUE(comp->Conhecimentos.LoadFromString(t.substr(i, f + 6 - i)));
  }
  cte::Conhecimento& docB = comp->Conhecimentos.Items(0);
  // Taken before the query, so that the check at the end can show that the refused answer changed
  // no byte of the XML.
  const std::string xmlB = docB.XMLOriginal();
  // Replaces the transmission: nothing reaches the authority, and every request gets A's reply as
  // a normal HTTP 200. Only the key inside the reply can then give the mismatch away.
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = respostaDeA;
  };
  try {
    comp->Consultar();
    ADD_FAILURE() << "the answer of another key was taken";
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()),
              "A resposta da consulta traz o protocolo da chave " + key + ", não da chave consultada " + chaveB + ".");
  }
  // Gives the transmission back to the component; the handler refers to local variables of this
  // test.
  comp->OnTransmit = nullptr;
  EXPECT_FALSE(docB.Confirmado());
  EXPECT_TRUE(docB.CTe().procCTe.nProt.empty());
  EXPECT_EQ(docB.XMLOriginal(), xmlB);
}

// The key decides where a query goes: its model picks the section of the service
// table, its state the region, whatever state is configured.
TEST_F(CteServicesTest, TheQueryFollowsTheModelAndStateOfTheKey) {
  auto file = comp->Configuracoes.WebServices.ArquivoServicos;
  std::string servicos;
  {
    // The inner block closes the input file before anything else touches it.
    std::ifstream in(file);
    servicos.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t os = servicos.find("[CTeOS_MT_H]");
  ASSERT_NE(os, std::string::npos);
  // The section ends where the next line starting with a bracket begins; addresses beyond that
  // point belong to other models or states and must stay as they are.
  std::size_t fim = servicos.find("\n[", os + 1);
  // Each replacement turns the 4 characters /MT/ into the 7 of /MT/OS/, so the text grows by 3.
  // The search goes on 7 characters further, and the section's end moves by 3 as well, or the last
  // address of the section could fall outside the limit. When nothing more is found, npos is not
  // below the limit and the loop ends.
  for (std::size_t linha = servicos.find("/MT/CTeConsultaProtocolo", os); linha < fim;
       linha = servicos.find("/MT/CTeConsultaProtocolo", linha + 7), fim += 3)
    servicos.replace(linha, 4, "/MT/OS/");
  auto outro = file.parent_path() / "servicos-cte-os.ini";
  // The temporary stream is destroyed at the end of this statement, so the file is complete before
  // the component reads it.
  std::ofstream(outro) << servicos;
  comp->Configuracoes.WebServices.ArquivoServicos = outro;

  handleErrors = true;
  struct Caso {
    int modelo;
    const char* path;
  } casos[] = {{67, "/MT/OS/CTeConsultaProtocolo"}, {57, "/MT/CTeConsultaProtocolo"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    // The key begins with state 51 and carries the model of the case. The authority holds no such
    // document, so 217 is the expected answer and only the path matters.
    std::string chave = platform::dfe::montarChaveAcesso(51, 24, 5, "12345678000195", c.modelo, 1, 77, 1, 10000539);
    comp->Consultar(chave);
    auto sent = requestsOf("consSitCTe");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().path, c.path);
    EXPECT_EQ(comp->WebServices().Consulta.cStat, 217);
  }
}

// Runs number voiding through its refusals, one approval, a repeat, foreign approvals and the
// switch to layout 4.00. The count of inutCTe requests is checked along the way to prove which
// calls were stopped before sending.
TEST_F(CteServicesTest, VoidingOfLayout300IsSignedSentAndKeptAndLayout400HasNone) {
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  // An invalid CNPJ and a justification under 15 or over 255 characters go nowhere.
  EXPECT_THROW(comp->Inutilizar("12345678000100", "Numeracao pulada por falha", 2024, 1, 10, 20), cte::EZAZiCTeException);
  // The first text has 18 characters but only 14 without its blanks, so it falls under the minimum
  // of 15. The second has 256, one over the maximum.
  for (const std::string& j : {std::string("  Justificativa1  "), std::string(256, 'j')}) {
    try {
      comp->Inutilizar("12345678000195", j, 2024, 1, 10, 20);
      ADD_FAILURE() << j.size();
    } catch (const dfe::EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find(j.size() > 255 ? "no máximo 255" : "no minimo 15"), std::string::npos);
    }
  }
  // The setter holds the same bounds for a caller that fills the request itself.
  comp->WebServices().Inutilizacao.SetJustificativa("Numeracao pulada por falha do sistema");
  EXPECT_THROW(comp->WebServices().Inutilizacao.SetJustificativa(std::string(256, 'j')), dfe::EZAZiDFeException);
  // The refused text did not replace the one set before it.
  EXPECT_EQ(comp->WebServices().Inutilizacao.Justificativa(), "Numeracao pulada por falha do sistema");
  // A model that is not a CT-e's has no voiding service.
  try {
    // Called one level below Inutilizar, because here the model is an argument of its own.
    comp->WebServices().Inutiliza("12345678000195", "Numeracao pulada por falha do sistema", 2024, 58, 1, 10, 20);
    FAIL();
  } catch (const cte::EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "Modelo Inválido: 58");
  }
  // None of the refused calls above reached the authority.
  EXPECT_TRUE(requestsOf("inutCTe").empty());
  ASSERT_TRUE(comp->Inutilizar("12.345.678/0001-95", "Numeracao pulada por falha do sistema", 2024, 1, 10, 20));
  cte::TCTeInutilizacao& inu = comp->WebServices().Inutilizacao;
  // Built as ID, state 35, the 14 digits of the CNPJ without punctuation, model 57, series 001,
  // then first and last number in 9 digits each: 2+2+14+2+3+9+9 = 41 characters. The year is not
  // part of it.
  EXPECT_EQ(inu.ID, "ID351234567800019557001000000010000000020");
  EXPECT_EQ(inu.ID.size(), 41u);
  EXPECT_EQ(inu.cStat, 102);
  auto sent = requestsOf("inutCTe");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].action, "http://www.portalfiscal.inf.br/cte/wsdl/CteInutilizacao/cteInutilizacaoCT");
  std::string proc = readSaved("351234567800019557001000000010000000020-procInutCTe.xml");
  EXPECT_NE(proc.find("<ProcInutCTe"), std::string::npos);
  EXPECT_NE(proc.find("<retInutCTe"), std::string::npos);

  // The same range again: 682 keeps the processed voiding but fails.
  EXPECT_THROW(comp->Inutilizar("12345678000195", "Numeracao pulada por falha do sistema", 2024, 1, 10, 20),
               dfe::EZAZiDFeException);
  EXPECT_EQ(inu.cStat, 682);
  // An approval of another range, series or CNPJ (the answer to another request) is
  // refused, and nothing is kept as voided.
  {
    // The handler below captures this by reference, so assigning a new text changes the next
    // answer without installing the handler again.
    std::string resposta;
    comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                           int& interno, std::string& r) {
      http = 200;
      interno = 0;
      r = resposta;
    };
    // Builds an approval (102) whose first number is always 50; only CNPJ, series and last number
    // vary, so each case can differ from the request in a single field.
    auto aprovacao = [](const std::string& cnpj, const std::string& serie, const std::string& fin) {
      return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
             "<cteInutilizacaoCTResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CteInutilizacao\"><retInutCTe "
             "versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut Id=\"ID135240000000009\"><tpAmb>2"
             "</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
             "<cUF>35</cUF><ano>24</ano><CNPJ>" + cnpj + "</CNPJ><mod>57</mod><serie>" + serie + "</serie><nCTIni>50"
             "</nCTIni><nCTFin>" + fin + "</nCTFin><dhRecbto>2024-05-31T10:00:00-03:00</dhRecbto><nProt>"
             "135240000000009</nProt></infInut></retInutCTe></cteInutilizacaoCTResult></soap:Body></soap:Envelope>";
    };
    // The request is always CNPJ 12345678000195, series 1, numbers 50 to 60. The last member is
    // the end of the expected message, which names the field, the value received and the value
    // asked for.
    const struct {
      std::string cnpj, serie, fin, diz;
    } casos[] = {{"12345678000195", "1", "70", "nCTFin 70, pedido 60"},
                 {"12345678000195", "2", "60", "serie 2, pedido 1"},
                 {"11222333000181", "1", "60", "CNPJ 11222333000181, pedido 12345678000195"}};
    for (const auto& c : casos) {
      resposta = aprovacao(c.cnpj, c.serie, c.fin);
      // Emptied before each call, so that the check after it cannot be misled by the text of an
      // earlier voiding.
      inu.XML_procInutCTe.clear();
      try {
        comp->Inutilizar("12345678000195", "Numeracao pulada por falha do sistema", 2024, 1, 50, 60);
        ADD_FAILURE() << "an approval of another range was taken: " << c.diz;
      } catch (const dfe::EZAZiDFeException& e) {
        EXPECT_NE(std::string(e.what()).find("outra faixa: " + c.diz), std::string::npos) << e.what();
      }
      EXPECT_TRUE(inu.XML_procInutCTe.empty()) << c.diz;
    }
    // Series 001 in the answer matches the requested 1, so the series is compared as a number and
    // not as text. This shows that the check does not refuse a rightful approval.
    resposta = aprovacao("12345678000195", "001", "60");
    EXPECT_TRUE(comp->Inutilizar("12345678000195", "Numeracao pulada por falha do sistema", 2024, 1, 50, 60));
    comp->OnTransmit = nullptr;
  }
  // A request the writer warns about (the last number before the first) is not sent.
  handleErrors = true;
  EXPECT_FALSE(comp->Inutilizar("12345678000195", "Numeracao pulada por falha do sistema", 2024, 1, 30, 25));
  // The two are the first approval and its repeat. The calls answered by the handler never reached
  // the authority, and the range 30 to 25 was stopped before sending.
  EXPECT_EQ(requestsOf("inutCTe").size(), 2u);
  handleErrors = false;
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve400;
  try {
    comp->Inutilizar("12345678000195", "Numeracao pulada por falha do sistema", 2024, 1, 40, 41);
    FAIL();
  } catch (const cte::EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado.");
  }
  EXPECT_EQ(requestsOf("inutCTe").size(), 2u);
  // A missing or short justification (counted trimmed) is refused before any request.
  for (const auto& [just, msg] : std::vector<std::pair<std::string, std::string>>{
           {"   ", "Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico"},
           {"  Falha sistema  ", "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve "
                                 "ter no minimo 15 caracteres"}}) {
    try {
      // The layout is still 4.00 here, yet the message is about the justification, so that check
      // comes before the one on the layout. The second text has 13 characters once trimmed, 17 as
      // given.
      comp->Inutilizar("12345678000195", just, 2024, 1, 40, 41);
      ADD_FAILURE() << just;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(requestsOf("inutCTe").size(), 2u);
}

// Runs the same register query for two states on one service object. The body element differs by
// state, and the count of one entry in both rounds shows that results are replaced and not added
// up.
TEST_F(CteServicesTest, TheRegisterQueryOfMatoGrossoSendsItsOwnBody) {
  comp->Configuracoes.Geral.VersaoDF = cte::TVersaoCTe::ve300;
  authority->registerTaxpayer("11222333000181", "TRANSPORTES TESTE");
  cte::TCTeConsultaCadastro& c = comp->WebServices().ConsultaCadastro;
  for (const char* uf : {"MT", "SP"}) {
    SCOPED_TRACE(uf);
    c.UF = uf;
    c.SetCNPJ("11222333000181");
    ASSERT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat, 111);
    auto sent = requestsOf("ConsCad");
    EXPECT_EQ(sent.back().bodyElement, std::string(uf) == "MT" ? "consultaCadastro" : "nfeDadosMsg");
    EXPECT_EQ(c.RetConsCad->InfCad.Count(), 1u);
  }
}

// The authority offers one processed CT-e, which the component fetches by the last sequence number
// it knows. The saved name comes from the key inside the document, and the list of names describes
// the latest call only.
TEST_F(CteServicesTest, DistributionSavesItsDocumentsUnderNamesOfTheirKeys) {
  cte::Conhecimento& d = authorised(6);
  std::string key = d.NumID();
  authority->distribution({{"000000000000101", "procCTe_v4.00.xsd", d.XMLOriginal()}}, "000000000000101",
                          "000000000000101");
  ASSERT_TRUE(comp->DistribuicaoDFePorUltNSU(35, "12345678000195", "000000000000100"));
  cte::TDistribuicaoDFe& dist = comp->WebServices().DistribuicaoDFe;
  EXPECT_EQ(dist.ListaArqs, (std::vector<std::string>{key + "-cte.xml"}));
  auto sent = requestsOf("distDFeInt");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/AN/CTeDistribuicaoDFe");
  EXPECT_EQ(sent[0].bodyElement, "cteDistDFeInteresse");
  ASSERT_TRUE(std::filesystem::is_regular_file(dist.NomeArq)) << dist.NomeArq;
  // The distributed copy gets a path of its own and does not overwrite the file of the document
  // that was sent.
  EXPECT_NE(dist.NomeArq, d.NomeArq);
  // Nothing more to fetch: 137, no file, true.
  ASSERT_TRUE(comp->DistribuicaoDFePorNSU(35, "12345678000195", "000000000000102"));
  EXPECT_TRUE(dist.ListaArqs.empty());
  handleErrors = true;
  EXPECT_FALSE(comp->DistribuicaoDFePorChaveCTe(35, "12345678000195", key));
  EXPECT_FALSE(comp->DistribuicaoDFe(35, "12345678000195", "", "", key));
  // Only the two calls by number were sent; both calls by key returned false without a request.
  EXPECT_EQ(requestsOf("distDFeInt").size(), 2u);
}

// Sends a hand-written status request to an address given by the caller. One good call sets the
// baseline, then two refused addresses must leave the request count at 1.
TEST_F(CteServicesTest, TheGenericSendGoesOnlyToTheTablesHostsOverHttps) {
  cte::TCTeEnvioWebService& e = comp->WebServices().EnvioWebService;
  e.XMLEnvio = "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>";
  e.SoapActionEnvio = "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT";
  e.URLEnvio = authority->url("/SP/CTeStatusServico");
  ASSERT_TRUE(e.Executar());
  EXPECT_NE(e.RetWS.find("<cStat>107</cStat>"), std::string::npos) << e.RetWS;
  EXPECT_EQ(requestsOf("consStatServCTe").back().action, e.SoapActionEnvio);
  handleErrors = true;
  for (const std::string& url : {std::string("https://example.org/ws"), "http://" + authority->url().substr(8)}) {
    SCOPED_TRACE(url);
    e.URLEnvio = url;
    EXPECT_FALSE(e.Executar());
  }
  EXPECT_EQ(requestsOf("consStatServCTe").size(), 1u);
}

TEST_F(CteServicesTest, StatusOfTheServiceAnswers107AndItsAverageTimeWaitsAtMost30Seconds) {
  cte::TCTeStatusServico& s = comp->WebServices().StatusServico;
  comp->Configuracoes.WebServices.AjustaAguardaConsultaRet = true;
  // The average time is in seconds and the wait in milliseconds: 2 gives 2000, while 3600 would
  // give 3600000 and is held at 30000. TMed itself keeps the value that was received.
  for (auto [tMed, espera] : {std::pair{2, 2000}, std::pair{3600, 30000}}) {
    authority->statusTMed(tMed);
    ASSERT_TRUE(s.Executar());
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.TMed, tMed);
    EXPECT_EQ(comp->Configuracoes.WebServices.AguardarConsultaRet, espera);
  }
  EXPECT_EQ(requestsOf("consStatServCTe").back().action,
            "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT");
}

// Needs no authority, since the key is computed from the document alone. The taker is the sender,
// so the sender's CNPJ and state go into it.
TEST(CteContingencyKey, IsBuiltFromTheTakerTheValuesAndTheDay) {
  cte::TZAZiCTe comp;
  cte::TCTe c;
  c.ide.modelo = 57;
  c.ide.tpEmis = dfe::TZAZiTipoEmissao::teFSDA;
  c.ide.toma03.Toma = cte::TpcteTomador::tmRemetente;
  c.rem.CNPJCPF = "11222333000181";
  c.rem.enderReme.cMun = 3550308;
  c.rem.enderReme.UF = "SP";
  c.vPrest.vTPrest = moeda(987.65);
  c.imp.ICMS.ICMS00.vICMS = moeda(118.52);
  struct Case {
    int day;
    std::string uf;
    std::string key;
  };
  // The first key reads 35, 5, the CNPJ, 987.65 as 98765 in 14 digits, 1, 2, day 05 and a check
  // digit. Modulo 11 with weights 2 to 9 from the right gives a sum of 408, remainder 1, written
  // as 0; day 06 gives 410, remainder 3, hence 11 - 3 = 8.
  const Case cases[] = {
      {5, "SP", "355112223330001810000000009876512050"},
      {6, "SP", "355112223330001810000000009876512068"},
  };
  for (const Case& k : cases) {
    c.ide.dhEmi = core::DateTime::fromCivil(2024, 5, k.day, 10, 0, 0);
    EXPECT_EQ(comp.GerarChaveContingencia(c), k.key) << k.day;
  }
  c.rem.enderReme.UF = "EX";
  std::string abroad = comp.GerarChaveContingencia(c);
  // For a taker abroad the state becomes 99 and the document 14 zeros, although the sender's CNPJ
  // is still filled in.
  EXPECT_EQ(abroad.substr(0, 17), "995" + std::string(14, '0'));
  EXPECT_EQ(abroad.size(), 36u);
  // A taker without a document gives no 35 digits: there is no key to check.
  c.ide.toma03.Toma = cte::TpcteTomador::tmOutros;
  EXPECT_THROW(comp.GerarChaveContingencia(c), cte::EZAZiCTeException);
}

// Answers the component never met before, made from a real one by cutting, repeating
// and changing bytes: each call ends with a result or an error, and nothing is
// confirmed without the authority's protocol for the document's own key.
TEST_F(CteServicesTest, FuzzedAnswersNeverConfirmADocument) {
  cte::Conhecimento& d = addCTe(9);
  d.Assinar();
  std::string key = d.NumID();
  // The base answer is well formed and approves, but for another key than the loaded document's.
  // Even a round whose changes happen to alter nothing must therefore leave the document
  // unconfirmed.
  std::string valid =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
      "<soap:Body><cteRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">"
      "<retCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>35</cUF>"
      "<verAplic>X</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><protCTe versao=\"4.00\"><infProt>"
      "<tpAmb>2</tpAmb><verAplic>X</verAplic><chCTe>" + chaveValida(57, 4321) + "</chCTe>"
      "<dhRecbto>2024-05-31T10:00:00-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>AAAA</digVal>"
      "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe></retCTe></cteRecepcaoResult>"
      "</soap:Body></soap:Envelope>";
  // A fixed seed makes each run go through the same 300 answers, so a failure can be repeated.
  std::mt19937 rng(20240531);
  std::string answer;
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& out) {
    http = 200;
    interno = 0;
    out = answer;
  };
  handleErrors = true;
  for (int i = 0; i < 300; ++i) {
    answer = valid;
    int mutations = 1 + static_cast<int>(rng() % 4);
    for (int m = 0; m < mutations; ++m) {
      std::size_t at = rng() % answer.size();
      switch (rng() % 4) {
        case 0: answer.resize(at); break;
        case 1: answer[at] = static_cast<char>(rng() % 256); break;
        // substr makes a copy before the insertion, so repeating a piece of the string within
        // itself is well defined.
        case 2: answer.insert(at, answer.substr(at, rng() % 80)); break;
        case 3: answer.erase(at, rng() % 40); break;
      }
      // Cutting or erasing from position 0 can leave nothing, and the next change would then take
      // a remainder by size zero.
      if (answer.empty()) answer = "<";
    }
    // Starts each round without a protocol, so that a confirmation could only come from the
    // current answer.
    d.CTe().procCTe = cte::TProcCTe{};
    try {
      comp->WebServices().Envia(1, true);
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(d.Confirmado()) << answer;
  }
  EXPECT_EQ(d.NumID(), key);
}

}  // namespace
}  // namespace orvane::testcte

namespace orvane::testcte {
namespace {

// Hostile answers to the query, the events and the distribution: refused, and nothing
// of the document, the events or the files changes.
TEST_F(CteServicesTest, HostileAnswersOfTheOtherServicesChangeNothing) {
  cte::Conhecimento& d = authorised(11);
  std::string key = d.NumID();
  std::vector<std::string> antes = savedFiles();
  std::string xml = d.XMLOriginal();
  for (testkit::Fault f : {testkit::Fault::Entities, testkit::Fault::Garbage, testkit::Fault::Empty}) {
    // A value that no good answer would leave behind: if the query took over anything, cStat would
    // no longer be 0.
    d.CTe().procCTe.cStat = 0;
    authority->fault("consSitCTe", f);
    EXPECT_THROW(comp->Consultar(), dfe::EZAZiDFeException);
    EXPECT_EQ(d.cStat(), 0);
    EXPECT_EQ(d.XMLOriginal(), xml);

    comp->EventoCTe.Evento.Clear();
    cte::TInfEvento& ev = comp->EventoCTe.Evento.New().InfEvento;
    ev.tpEvento = E::teCCe;
    ev.chCTe = key;
    // Gives each kind of failure a sequence number of its own, so that no event repeats that of an
    // earlier round.
    ev.nSeqEvento = 1 + static_cast<int>(f);
    cte::TInfCorrecaoCollectionItem& c = ev.detEvento.infCorrecao.New();
    c.grupoAlterado = "ide";
    c.campoAlterado = "natOp";
    c.valorAlterado = "X";
    authority->fault("eventoCTe", f);
    EXPECT_THROW(comp->EnviarEvento(1), dfe::EZAZiDFeException);
    EXPECT_TRUE(comp->EventoCTe.Evento[0].RetInfEvento.nProt.empty());

    // A sound document is waiting at the authority, so the failure can only come from the damaged
    // transmission.
    authority->distribution({{"000000000000201", "procCTe_v4.00.xsd", xml}}, "000000000000201", "000000000000201");
    authority->fault("distDFeInt", f);
    EXPECT_THROW(comp->DistribuicaoDFePorUltNSU(35, "12345678000195", "0"), dfe::EZAZiDFeException);

    authority->fault("ConsCad", f);
    cte::TCTeConsultaCadastro& cad = comp->WebServices().ConsultaCadastro;
    cad.UF = "SP";
    cad.SetCNPJ("11222333000181");
    EXPECT_THROW(cad.Executar(), std::exception);
  }
  // A reply of one sound document and one that cannot be read: refused whole, naming
  // the document, before the sound one is written.
  authority->distribution({{"000000000000301", "procCTe_v4.00.xsd", xml},
                           {"000000000000302", "procCTe_v4.00.xsd", "<cteProc versao=\"4.00\"><CTe>"}},
                          "000000000000302", "000000000000302");
  try {
    comp->DistribuicaoDFePorUltNSU(35, "12345678000195", "0");
    ADD_FAILURE();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("NSU 000000000000302"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(comp->WebServices().DistribuicaoDFe.ListaArqs.empty());
  // Puts back the status that the loop had set to 0.
  d.CTe().procCTe.cStat = 100;
  EXPECT_EQ(savedFiles(), antes);
}

}  // namespace
}  // namespace orvane::testcte

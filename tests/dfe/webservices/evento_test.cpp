// The event service against the local authority: where each kind of event goes, the
// registered events it writes, the answers per event, and the batch checks of the
// component's EnviarEvento and Cancelamento.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "dfe/integrator/integrador.h"
#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/schema.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

using EventTest = t::AuthorityTest;

namespace {

// Adds one event to the component's batch and returns a reference into it, so what a test sets
// afterwards is what EnviarEvento sends. The sequence number is left alone; a test that needs a
// second event of one type on one key sets nSeqEvento itself.
TInfEvento& addEvent(TZAZiNFe& c, const std::string& key, TZAZiTipoEvento tipo) {
  TInfEvento& e = c.EventoNFe.Evento.New().InfEvento;
  e.chNFe = key;
  // Takes the issuer from the key: for 35240512345678000195... the 14 digits from offset 6 are
  // 12345678000195. A key of another length, such as the empty one used for the batch limit,
  // leaves CNPJ as it was.
  if (key.size() == 44) e.CNPJ = key.substr(6, 14);
  e.tpEvento = tipo;
  // Now: the authority refuses an event dated before the document's authorisation.
  e.dhEvento = c.Relogio.agora();
  return e;
}

// Fills in what a correction letter needs beyond addEvent. The length of the text matters: "curta"
// is refused by the schema check before sending, which one test relies on.
void correction(TInfEvento& e, const std::string& text) {
  e.detEvento.xCorrecao = text;
  e.detEvento.setxCondUso("");
}

// Needs at least one recorded request, since back() on an empty list is undefined. The path is
// returned as a copy and does not depend on the list it came from.
std::string lastPath(const orvane::testkit::TaxAuthority& a) { return a.requests().back().path; }

// Binary mode keeps line ends as they are, so the result can be compared byte for byte with the
// XML held in memory. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The first part sends three batches and reads the path the authority recorded; the second asks
// DestinoDoEvento for the route without sending. The invoice only lends its key and is removed
// before the events go.
TEST_F(EventTest, EachKindOfEventReachesItsEndpoint) {
  std::string key = addInvoice(70).NumID();
  comp->NotasFiscais.Clear();

  correction(addEvent(*comp, key, TZAZiTipoEvento::teCCe), "Corrige o endereco do destinatario");
  ASSERT_TRUE(comp->EnviarEvento(1));
  EXPECT_EQ(lastPath(*authority), "/NFe/SP/RecepcaoEvento");

  comp->EventoNFe.Evento.Clear();
  // The manifestation is the recipient's act, so the issuer's CNPJ that addEvent cut from the key
  // is replaced by another one.
  addEvent(*comp, key, TZAZiTipoEvento::teManifDestConfirmacao).CNPJ = "11222333000181";
  ASSERT_TRUE(comp->EnviarEvento(2));
  EXPECT_EQ(lastPath(*authority), "/NFe/AN/RecepcaoEvento");

  comp->EventoNFe.Evento.Clear();
  // The key belongs to an NF-e of state 35, yet this kind goes to SVRS and not to the state's own
  // service, as the correction letter did.
  TInfEvento& conc = addEvent(*comp, key, TZAZiTipoEvento::teConcFinanceira);
  conc.detEvento.verAplic = "Orvane 1.0";
  TdetPagCollectionItem& pag = conc.detEvento.detPag.New();
  pag.tPag = TpcnFormaPagamento::fpDinheiro;
  pag.vPag = orvane::core::Currency::fromUnits(10);
  pag.dPag = DateTime::fromCivil(2026, 12, 18);
  ASSERT_TRUE(comp->EnviarEvento(3));
  EXPECT_EQ(lastPath(*authority), "/NFe/SVRS/RecepcaoEvento");

  // The routes of the other kinds, by the same rule.
  TNFeEnvEvento& ws = comp->WebServices().EnvEvento;
  // Copies are changed from here on, so the batch itself keeps the event that was sent.
  TInfEvento nfce = conc;
  // Characters 20 and 21 of the key hold the model; "65" in their place makes it an NFC-e key. The
  // check digit is not worked out again, which routing does not mind.
  nfce.chNFe = key.substr(0, 20) + "65" + key.substr(22);
  // The component is still set to NF-e here, so it is the model inside the key that moves the
  // reconciliation from SVRS to the state.
  EXPECT_EQ(ws.DestinoDoEvento(nfce).regiao, "SP");
  TInfEvento entrega = conc;
  entrega.tpEvento = TZAZiTipoEvento::teInsucessoEntregaNFe;
  EXPECT_EQ(ws.DestinoDoEvento(entrega).regiao, "SVRS");
  // Copied from the NFC-e event, so its key says 65 throughout the next checks.
  TInfEvento epec = nfce;
  epec.tpEvento = TZAZiTipoEvento::teEPECNFe;
  EXPECT_EQ(ws.DestinoDoEvento(epec).layout, TLayOut::LayNFeEventoAN);
  // The order counts: the same event gave the national layout before this switch and gives the
  // NFC-e one after it. For the EPEC the component's model decides, not the key.
  useNFCe();
  EXPECT_EQ(ws.DestinoDoEvento(epec).layout, TLayOut::LayNFCeEPEC);
  EXPECT_EQ(ws.DestinoDoEvento(epec).regiao, "SP");
  // Starts again from conc, whose key has model 55, so the route is SVRS even though the component
  // is now set to NFC-e.
  TInfEvento reforma = conc;
  reforma.tpEvento = TZAZiTipoEvento::teImobilizacaoItem;
  EXPECT_EQ(ws.DestinoDoEvento(reforma).regiao, "SVRS");
}

// The switch to NFC-e comes before the invoice is added, so that the key is made for that model.
// The same event sent for an NF-e goes to SVRS; here the recorded path is the state's.
TEST_F(EventTest, AnNFCeReconciliationGoesToItsState) {
  useNFCe();
  std::string key = addInvoice(71).NumID();
  comp->NotasFiscais.Clear();
  TInfEvento& conc = addEvent(*comp, key, TZAZiTipoEvento::teConcFinanceira);
  conc.detEvento.verAplic = "Orvane 1.0";
  TdetPagCollectionItem& pag = conc.detEvento.detPag.New();
  pag.vPag = orvane::core::Currency::fromUnits(5);
  pag.dPag = DateTime::fromCivil(2026, 12, 18);
  ASSERT_TRUE(comp->EnviarEvento(4));
  EXPECT_EQ(lastPath(*authority), "/NFCe/SP/RecepcaoEvento");
}

// Four attempts use one event: three with an incomplete buyer, which must throw, then a complete
// one, which must be sent once.
TEST_F(EventTest, AnNFCeContingencyOfSaoPauloUsesTheStatesEPECService) {
  useNFCe();
  std::string key = addInvoice(76).NumID();
  comp->NotasFiscais.Clear();
  TInfEvento& epec = addEvent(*comp, key, TZAZiTipoEvento::teEPECNFe);
  epec.detEvento.cOrgaoAutor = 35;
  epec.detEvento.verAplic = "Orvane 1.0";
  epec.detEvento.dhEmi = DateTime::fromCivil(2026, 12, 18, 9, 0, 0);
  epec.detEvento.tpNF = TTipoNFe::tnSaida;
  epec.detEvento.IE = "123456789110";
  epec.detEvento.vNF = orvane::core::Currency::fromUnits(25);
  // The NFC-e detail schema requires the buyer: without one, or with half of one, the
  // service stops before anything is sent, saying what is missing.
  std::size_t sent = authority->requests().size();
  // Neither field, only the state, only the document: the three ways in which the pair can be
  // incomplete.
  const struct {
    const char* uf;
    const char* doc;
  } incompletos[] = {{"", ""}, {"SP", ""}, {"", "11144477735"}};
  for (const auto& c : incompletos) {
    // Both fields are set on each turn, so nothing from the turn before can complete the pair.
    epec.detEvento.dest.UF = c.uf;
    epec.detEvento.dest.CNPJCPF = c.doc;
    try {
      comp->EnviarEvento(5);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << "sent with UF '" << c.uf << "' and document '" << c.doc << "'";
    } catch (const EZAZiNFeException& e) {
      EXPECT_STREQ(e.what(),
                   "Falha na validação dos dados do Evento: o EPEC da NFC-e exige o destinatário identificado "
                   "(UF e CNPJ, CPF ou identificação do estrangeiro)");
    }
  }
  EXPECT_EQ(authority->requests().size(), sent);
  epec.detEvento.dest.UF = "SP";
  epec.detEvento.dest.CNPJCPF = "11144477735";
  ASSERT_TRUE(comp->EnviarEvento(5));
  EXPECT_EQ(authority->requests().size(), sent + 1);
  EXPECT_EQ(lastPath(*authority), "/NFCe/SP/EventoEPEC");
  // The authority checked the batch against eventoEPEC and the detail against
  // e110140NFCe, and registered it (a document it has not seen: 136).
  EXPECT_EQ(authority->requests().back().cStat, 128);
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 136);
}

// The registered event is the sent event joined with its registration. The test reads each file
// back and checks it against memory, the schema, the keys of both documents and the signature.
TEST_F(EventTest, TwoCorrectionLettersWriteTwoRegisteredEventsThatValidateAndVerify) {
  comp->Configuracoes.Arquivos.SalvarEvento = true;
  // Both documents authorised; the second letter registered but not linked (136).
  std::string a = addInvoice(72).NumID();
  // Both invoices are really sent, so the authority knows them when the letters arrive. The list
  // is emptied between the two calls so that the second batch holds only b.
  ASSERT_TRUE(comp->Enviar(1, true));
  comp->NotasFiscais.Clear();
  std::string b = addInvoice(73).NumID();
  ASSERT_TRUE(comp->Enviar(2, true));
  comp->NotasFiscais.Clear();
  // The codes are handed out in the order of the events: 135 for the letter on a, 136 for the one
  // on b. Both count as registered, so both must leave a file.
  authority->eventOutcomes({135, 136});
  // An empty retEvento ahead of the registrations takes no event's place.
  authority->fault("envEvento", orvane::testkit::Fault::StrayRetEvento);
  correction(addEvent(*comp, a, TZAZiTipoEvento::teCCe), "Corrige a razao social do destinatario");
  correction(addEvent(*comp, b, TZAZiTipoEvento::teCCe), "Corrige o numero do endereco de entrega");
  ASSERT_TRUE(comp->EnviarEvento(10));

  // The schema of the joined document, not the one of the request; it is loaded once and used for
  // both files.
  auto schema = pd::XmlSchema::load(t::schemaFolder() / "procEventoNFe_v1.00.xsd");
  for (std::size_t i = 0; i < 2; ++i) {
    const TInfEventoCollectionItem& ev = comp->EventoNFe.Evento[i];
    const std::string key = i == 0 ? a : b;
    EXPECT_EQ(ev.RetInfEvento.cStat, i == 0 ? 135 : 136);
    ASSERT_FALSE(ev.RetInfEvento.NomeArquivo.empty());
    std::filesystem::path file = ev.RetInfEvento.NomeArquivo;
    // Type, key and a two-digit sequence; nSeqEvento is 1 for both letters, so the key alone keeps
    // the two names apart.
    EXPECT_EQ(file.filename().string(), "110110" + key + "01-procEventoNFe.xml");
    std::string xml = readFile(file);
    // The file and the XML kept in the result must be the same bytes, so a caller may use either.
    EXPECT_EQ(xml, ev.RetInfEvento.XML);
    pd::SchemaCheck c = schema->validate(xml);
    EXPECT_TRUE(c.valid) << c.message;
    // Its own event and its own registration.
    EXPECT_NE(xml.find("<chNFe>" + key + "</chNFe>"), std::string::npos);
    // Looks for the other letter's key: an answer paired by position would be one place off
    // because of the stray element, and could join one letter with the other's registration.
    EXPECT_EQ(xml.find("<chNFe>" + (i == 0 ? b : a) + "</chNFe>"), std::string::npos);
    EXPECT_NE(xml.find("<nProt>" + ev.RetInfEvento.nProt + "</nProt>"), std::string::npos);
    std::string out;
    // The signature is checked by the xmlsec command on the saved file, apart from the code that
    // made it; its output is shown if the check fails.
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infEvento", &out)) << out;
  }
}

// Both letters have the same key and type, so only the sequence tells their answers apart.
// EnviarEvento returns true although the second was refused, so a caller must look at the result
// of each event.
TEST_F(EventTest, EventAnswersAreMatchedByKeyTypeAndSequenceAndARefusedOneWritesNothing) {
  comp->Configuracoes.Arquivos.SalvarEvento = true;
  std::string key = addInvoice(74).NumID();
  ASSERT_TRUE(comp->Enviar(1, true));
  comp->NotasFiscais.Clear();
  // Two letters on one document: each gets its own result; the second is a duplicate.
  authority->eventOutcomes({136, 573});
  TInfEvento& first = addEvent(*comp, key, TZAZiTipoEvento::teCCe);
  correction(first, "Primeira correcao do documento");
  TInfEvento& second = addEvent(*comp, key, TZAZiTipoEvento::teCCe);
  correction(second, "Segunda correcao do documento");
  // Without a sequence of its own the second letter would be the same event as the first.
  second.nSeqEvento = 2;
  ASSERT_TRUE(comp->EnviarEvento(11));
  const auto& r1 = comp->EventoNFe.Evento[0].RetInfEvento;
  const auto& r2 = comp->EventoNFe.Evento[1].RetInfEvento;
  EXPECT_EQ(r1.cStat, 136);
  EXPECT_FALSE(r1.XML.empty());
  EXPECT_EQ(r2.cStat, 573);
  EXPECT_EQ(r2.xMotivo, "Rejeição: Duplicidade de evento");
  EXPECT_TRUE(r2.XML.empty());
  EXPECT_TRUE(r2.NomeArquivo.empty());
  // The whole list is compared, so a file ending in "02-procEventoNFe.xml" for the refused letter
  // would fail here.
  EXPECT_EQ(savedFiles(), std::vector<std::string>{"110110" + key + "01-procEventoNFe.xml"});
}

// The answer read as the service reads it, without a transmission.
struct AnswerReader : TNFeEnvEvento {
  using TNFeEnvEvento::TNFeEnvEvento;
  using TNFeEnvEvento::TratarResposta;
};

// Two events on one key are answered by two refusals that give the key but neither type nor
// sequence. The key fits both events, so the order has to settle it: 574 goes to the first and 580
// to the second.
TEST(EventAnswer, ARefusalThatLeavesOutTypeAndSequenceStillReachesItsEvent) {
  auto comp = t::makeComponent();
  const std::string key = "35240512345678000195550010000001231123456786";
  addEvent(*comp, key, TZAZiTipoEvento::teCCe);
  addEvent(*comp, key, TZAZiTipoEvento::teCCe).nSeqEvento = 2;
  // Builds one refusal around the key. The last argument is the place for tpEvento and nSeqEvento,
  // and both calls below leave it empty.
  auto ret = [&](const std::string& cStat, const std::string& xMotivo, const std::string& typeAndSeq) {
    return "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>" +
           cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chNFe>" + key + "</chNFe>" + typeAndSeq +
           "</infEvento></retEvento>";
  };
  // The reader works on the component's own batch, so the results are read from comp->EventoNFe
  // afterwards.
  AnswerReader r(*comp, comp->EventoNFe);
  // RetornoWS is set by hand to the full SOAP envelope, the form in which the reading step expects
  // an answer.
  r.RetornoWS = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\"><retEnvEvento "
                "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado"
                "</xMotivo>" +
                ret("574", "Rejeição: O autor do evento diverge do emissor da NF-e", "") +
                ret("580", "Rejeição: O evento exige uma NF-e autorizada", "") +
                "</retEnvEvento></nfeResultMsg></soap12:Body></soap12:Envelope>";
  // True although both events were refused: the batch as a whole was processed, code 128.
  ASSERT_TRUE(r.TratarResposta()) << r.Msg;
  const auto& r1 = comp->EventoNFe.Evento[0].RetInfEvento;
  const auto& r2 = comp->EventoNFe.Evento[1].RetInfEvento;
  EXPECT_EQ(r1.cStat, 574);
  EXPECT_EQ(r2.cStat, 580);
  EXPECT_EQ(r2.xMotivo, "Rejeição: O evento exige uma NF-e autorizada");
  EXPECT_TRUE(r1.XML.empty());
}

// The damage is a cStat that is no number. The error must name that field, and the event's result
// must still have its initial 0, so nothing is stored from an answer that was read only in part.
TEST_F(EventTest, AnAnswerThatCannotBeReadWholeIsRefusedBeforeAnythingIsStored) {
  comp->Configuracoes.Arquivos.SalvarEvento = true;
  std::string key = addInvoice(75).NumID();
  // Sending first makes sure that the damaged answer, and not an unknown document, is what fails.
  ASSERT_TRUE(comp->Enviar(1, true));
  comp->NotasFiscais.Clear();
  authority->fault("envEvento", orvane::testkit::Fault::BadNumber);
  correction(addEvent(*comp, key, TZAZiTipoEvento::teCCe), "Correcao com resposta danificada");
  try {
    comp->EnviarEvento(12);
    ADD_FAILURE() << "a damaged answer was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("em cStat"), std::string::npos) << e.what();
  }
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 0);
  EXPECT_TRUE(savedFiles().empty());
}

// One batch carries two kinds of event whose details have different schemas, so one schema for the
// whole batch could not pass both.
TEST_F(EventTest, ACancellationAndACorrectionShareABatchEachCheckedByItsOwnSchema) {
  std::string key = addInvoice(75).NumID();
  ASSERT_TRUE(comp->Enviar(1, true));
  comp->NotasFiscais.Clear();
  // The letter before the cancellation: the authority takes no letter of a cancelled NF-e.
  correction(addEvent(*comp, key, TZAZiTipoEvento::teCCe), "Corrige a descricao do produto");
  TInfEvento& canc = addEvent(*comp, key, TZAZiTipoEvento::teCancelamento);
  // A cancellation names the protocol under which the document was authorised; here it comes from
  // the authority itself, as the invoice is no longer loaded.
  canc.detEvento.nProt = authority->protocolOf(key);
  canc.detEvento.xJust = "Cancelamento por erro de digitacao";
  ASSERT_TRUE(comp->EnviarEvento(12));
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
  EXPECT_EQ(comp->EventoNFe.Evento[1].RetInfEvento.cStat, 135);

  // A correction text too short for its schema stops the batch before it is sent.
  std::size_t before = authority->requestCount();
  comp->EventoNFe.Evento.Clear();
  correction(addEvent(*comp, key, TZAZiTipoEvento::teCCe), "curta");
  try {
    comp->EnviarEvento(13);
    FAIL() << "a short correction was sent";
  } catch (const EZAZiNFeException& e) {
    // Only the start of the message is fixed; what follows depends on the schema's own report.
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação dos dados do Evento: ", 0), 0u) << e.what();
  }
  EXPECT_EQ(authority->requestCount(), before);
}

// An unmapped type leaves no schema to check the batch against. That is an error and not a reason
// to skip the check, and it comes before any request.
TEST_F(EventTest, ALoneEventOfAnUnknownTypeHasNoSchema) {
  std::string key = addInvoice(76).NumID();
  comp->NotasFiscais.Clear();
  addEvent(*comp, key, TZAZiTipoEvento::teNaoMapeado);
  try {
    comp->EnviarEvento(14);
    FAIL() << "sent";
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
  }
  EXPECT_EQ(authority->requestCount(), 0u);
}

TEST_F(EventTest, TheComponentCompletesTheBatchFromTheLoadedInvoices) {
  // 21 events are refused before anything is sent.
  for (int i = 0; i < 21; ++i) addEvent(*comp, "", TZAZiTipoEvento::teCCe);
  try {
    comp->EnviarEvento(20);
    FAIL() << "21 events were taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
  }
  EXPECT_EQ(authority->requestCount(), 0u);

  // An empty key takes the first invoice's key and issuer; a cancellation without its
  // protocol asks the authority for it first.
  NotaFiscal& n = addInvoice(77);
  ASSERT_TRUE(comp->Enviar(2, true));
  std::string protocol = authority->protocolOf(n.NumID());
  // Forgets the protocol that sending stored, which forces the query; the authority still has it,
  // and the copy taken above is what must come back.
  n.NFe().procNFe.nProt.clear();
  comp->EventoNFe.Evento.Clear();
  // Only type, time and justification are given. The reference stays on the batch's own item, so
  // the values filled in by EnviarEvento can be read through e.
  TInfEvento& e = comp->EventoNFe.Evento.New().InfEvento;
  e.tpEvento = TZAZiTipoEvento::teCancelamento;
  e.dhEvento = comp->Relogio.agora();
  e.detEvento.xJust = "Cancelamento a pedido do cliente";
  ASSERT_TRUE(comp->EnviarEvento(21));
  EXPECT_EQ(e.chNFe, n.NumID());
  EXPECT_EQ(e.CNPJ, n.NFe().Emit.CNPJCPF);
  EXPECT_EQ(e.nSeqEvento, 1);
  EXPECT_EQ(e.detEvento.nProt, protocol);
  auto rq = authority->requests();
  ASSERT_GE(rq.size(), 2u);
  // The query must be the request just before the event, since its answer supplies the protocol
  // that the event carries.
  EXPECT_EQ(rq[rq.size() - 2].root, "consSitNFe");
  EXPECT_EQ(rq.back().root, "envEvento");
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 135);

  // Sending 51 invoices is refused before anything is signed.
  comp->NotasFiscais.Clear();
  for (int i = 0; i < 51; ++i) comp->NotasFiscais.Add();
  EXPECT_THROW(comp->Enviar(3), EZAZiDFeException);
  EXPECT_TRUE(comp->NotasFiscais.Items(0).XMLOriginal().empty());
}

// Goes through the shortcut that builds the batch itself: no event is added here, yet after the
// call event 0 exists with the protocol of the loaded invoice.
TEST_F(EventTest, CancelamentoGivesTheAuthoritysReasonAndKeepsTheCause) {
  // Nothing loaded: nothing to cancel, and nothing is consulted or sent.
  try {
    comp->Cancelamento("Cancelamento a pedido do cliente", 29);
    ADD_FAILURE() << "cancelled without an invoice";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
  }
  // A refusal for want of an invoice must leave no half-made event behind for a later EnviarEvento
  // to send.
  EXPECT_EQ(comp->EventoNFe.Evento.Count(), 0u);
  NotaFiscal& n = addInvoice(78);
  ASSERT_TRUE(comp->Enviar(4, true));
  ASSERT_TRUE(comp->Cancelamento("Cancelamento a pedido do cliente", 30));
  EXPECT_EQ(comp->EventoNFe.Evento[0].RetInfEvento.cStat, 135);
  EXPECT_EQ(comp->EventoNFe.Evento[0].InfEvento.detEvento.nProt, authority->protocolOf(n.NumID()));

  // A justification the schema refuses: the message is the failure's, kept as the cause.
  try {
    // The invoice is already cancelled, but the text fails the schema check first, so the error is
    // a local one.
    comp->Cancelamento("curta", 31);
    FAIL() << "sent";
  } catch (const EZAZiDFeException& e) {
    bool nested = false;
    try {
      // rethrow_if_nested does nothing when no cause is attached, so the flag is needed to notice
      // that. A cause of another type is not caught here and fails the test.
      std::rethrow_if_nested(e);
    } catch (const EZAZiNFeException& cause) {
      nested = true;
      EXPECT_NE(std::string(cause.what()).find("Falha na validação dos dados do Evento"), std::string::npos);
    }
    EXPECT_TRUE(nested);
  }
}

namespace {
// Opens the integrator step of the event service to the test.
struct EnvioAberto : TNFeEnvEvento {
  using TNFeEnvEvento::TNFeEnvEvento;
  using TNFeEnvEvento::PrepararIntegrador;
};
}  // namespace

// Calls only the step that prepares the integrator, so nothing is sent. The number and value
// parameters must be there for a cancellation and missing for a correction letter.
TEST_F(EventTest, OnlyACancellationTellsTheIntegratorWhichDocumentItCancels) {
  orvane::dfe::integrator::TZAZiIntegrador integrador;
  // The component keeps a bare pointer to a local object and outlives it, so the pointer is taken
  // back at the end. The checks are EXPECTs, which do not leave the test early.
  comp->Integrador = &integrador;
  NotaFiscal& n = addInvoice(78);
  struct Caso {
    TZAZiTipoEvento tipo;
    bool comNota;
  } casos[] = {{TZAZiTipoEvento::teCancelamento, true}, {TZAZiTipoEvento::teCCe, false}};
  // The cancellation comes first on purpose of the check: if its parameters were left in the
  // integrator, the letter's turn would find NumeroNFCe and fail.
  for (const Caso& c : casos) {
    comp->EventoNFe.Evento.Clear();
    addEvent(*comp, n.NumID(), c.tipo);
    EnvioAberto envio(*comp, comp->EventoNFe);
    envio.PrepararIntegrador();
    std::string todos;
    // All parameters are joined into one text, which serves for the search and as the message of a
    // failed check.
    for (const std::string& p : integrador.Parametros) todos += p + ";";
    // Compares found with expected, so one line checks presence for the cancellation and absence
    // for the letter.
    EXPECT_EQ(todos.find("NumeroNFCe=" + n.NumID()) != std::string::npos, c.comNota) << todos;
    EXPECT_EQ(todos.find("ValorNFCe=") != std::string::npos, c.comNota) << todos;
    EXPECT_NE(integrador.NomeMetodo.find("RecepcaoEvento"), std::string::npos);
  }
  comp->Integrador = nullptr;
}

// Three kinds of unreadable answer must end in an exception and leave the event's result
// untouched, with no code, XML or file name.
TEST_F(EventTest, ADamagedAnswerIsAnErrorAndRegistersNothing) {
  comp->Configuracoes.Arquivos.SalvarEvento = true;
  std::string key = addInvoice(79).NumID();
  ASSERT_TRUE(comp->Enviar(1, true));
  comp->NotasFiscais.Clear();
  for (orvane::testkit::Fault f : {orvane::testkit::Fault::Garbage, orvane::testkit::Fault::Empty,
                                   orvane::testkit::Fault::Entities}) {
    // A new event for each fault, so the 0 and the empty texts belong to this turn and not to the
    // one before.
    comp->EventoNFe.Evento.Clear();
    correction(addEvent(*comp, key, TZAZiTipoEvento::teCCe), "Corrige a razao social do destinatario");
    authority->fault("envEvento", f);
    // The fault is printed as its number in the enumeration, which tells the turns apart when a
    // check fails.
    EXPECT_THROW(comp->EnviarEvento(30), EZAZiDFeException) << static_cast<int>(f);
    const TRetInfEvento& r = comp->EventoNFe.Evento[0].RetInfEvento;
    EXPECT_EQ(r.cStat, 0) << static_cast<int>(f);
    EXPECT_TRUE(r.XML.empty()) << static_cast<int>(f);
    EXPECT_TRUE(r.NomeArquivo.empty()) << static_cast<int>(f);
  }
}

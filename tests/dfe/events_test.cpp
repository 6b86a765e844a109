/*
 * Exercises the NF-e event batch end to end: TEventoNFe is filled by hand or from XML, INI or JSON
 * text, GerarXml writes XmlEnvio and gathers alerts, and Assinar then signs what was written. The
 * results are held against the XSD schemas, the signature verifier and literal fragments, and
 * TRetEventoNFe reads processed events and batch answers back. The order matters: GerarXml has to
 * run after the last change to the batch and before Assinar. A large share of the tests is about
 * refusal, where a reader has to report an exact message and leave the batch as it was. The tests
 * share the access key kChave, one lazily loaded signer and the helpers that cut single events out
 * of a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/text.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/events/retevento.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/testkit.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::Currency;
using orvane::core::DateTime;
using E = TZAZiTipoEvento;

namespace {

// Built from its parts, in order: state 35, year 25, month 6, the CNPJ, model 55, series 1, number
// 1234, emission type 1 and the numeric code 10203040. The result has 44 digits, the last one a
// check digit. Several tests below cut it by position or expect its state and CNPJ, so changing a
// part here changes their expected values.
const std::string kChave = pd::montarChaveAcesso(35, 25, 6, "12345678000195", 55, 1, 1234, 1, 10203040);
// Spliced into the root tag of each handwritten message, so that its children inherit the default
// namespace.
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// The certificate is read from disk on the first call and the one signer is shared by the tests
// after it. A load that throws does so inside the calling test, and the next call tries again,
// because a function-local static counts as initialised only once its constructor returns.
const pd::XmlSigner& signer() {
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

// Takes the message as text, which suits whole batches. To check an inner node such as detEvento
// against its own schema, the tests load the schema themselves and pass a node of the document.
pd::SchemaCheck schema(const std::string& file, const std::string& xml) {
  return pd::XmlSchema::load(t::schemaFolder() / file)->validate(xml);
}

// Appends an event with a valid frame and leaves detEvento for the caller to fill through the
// returned reference. The CNPJ is given with punctuation on purpose: the schemas take digits
// alone, so the writer has to strip it. dhEvento carries no offset, which the writer has to
// supply. Events on the same key and type need different seq values to get different ids.
TInfEventoCollectionItem& addEvent(TEventoNFe& b, E tipo, int seq = 1, const std::string& key = kChave) {
  TInfEventoCollectionItem& i = b.Evento.New();
  TInfEvento& e = i.InfEvento;
  e.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  e.CNPJ = "12.345.678/0001-95";
  e.chNFe = key;
  e.dhEvento = DateTime::fromCivil(2025, 6, 11, 9, 0, 0);
  e.tpEvento = tipo;
  e.nSeqEvento = seq;
  e.versaoEvento = "1.00";
  return i;
}

// The evento elements of a message, each as a text of its own.
std::vector<std::string> eventos(const std::string& xml) {
  // Direct children of the root are taken, in document order, so entry n belongs to Evento[n] of
  // the batch that was written. A message whose root is itself an evento gives an empty list.
  std::vector<std::string> out;
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  for (auto e : doc.root().children("evento")) out.push_back(e.outerXml());
  return out;
}

// Gives the detail block of one event as text, so that a test can look for fragments without
// matching the same tag elsewhere in the message. An index past the last event gives an empty
// text, in which a search finds nothing.
std::string detEvento(const std::string& xml, std::size_t index = 0) {
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  auto evs = doc.root().children("evento");
  if (index >= evs.size()) return {};
  auto inf = evs[index].child("infEvento");
  return inf.child("detEvento").outerXml();
}

}  // namespace

// Takes a cancellation and then two corrections through writing, signing, the batch schema,
// signature verification and file naming. The cancellation shows the fields derived from the key,
// the corrections show escaping and one signature per event.
TEST(NFeEvents, CancellationAndCorrectionBatchesAreSignedAndValidateAgainstTheirSchemas) {
  TEventoNFe can;
  can.idLote = 1;
  TDetEvento& d = addEvent(can, E::teCancelamento).InfEvento.detEvento;
  d.nProt = "135250000000001";
  d.xJust = "Erro na emissao da nota fiscal";
  ASSERT_TRUE(can.GerarXml());
  // The streamed front() is evaluated when the expectation fails, which means the list has an
  // entry, so it is not called on an empty list.
  EXPECT_TRUE(can.ListaDeAlertas().empty()) << can.ListaDeAlertas().front();
  const std::string& id = can.Evento[0].InfEvento.id;
  // The id is ID, the event type, the key and the sequence padded to two digits. Its length is 2 +
  // 6 + 44 + 2 = 54, and the signature refers to the event by it.
  EXPECT_EQ(id, "ID110111" + kChave + "01");
  EXPECT_EQ(id.size(), 54u);
  EXPECT_EQ(t::tagIn(can.XmlEnvio, "infEvento", "cOrgao"), "35");  // from the key
  EXPECT_EQ(t::tagIn(can.XmlEnvio, "infEvento", "dhEvento"), "2025-06-11T09:00:00-03:00");
  // The message has to come out as one line, since whitespace between elements is part of what a
  // digest covers.
  EXPECT_EQ(can.XmlEnvio.find('\n'), std::string::npos);
  // Signing puts the signatures into XmlEnvio itself, so the checks after this line read the
  // signed text. The batch schema is applied after signing because it expects a Signature in each
  // event.
  can.Assinar(signer());
  pd::SchemaCheck c = schema("envEventoCancNFe_v1.00.xsd", can.XmlEnvio);
  EXPECT_TRUE(c.valid) << c.message << "\n" << can.XmlEnvio;
  // The batch schema and the detail schema are separate files. This one describes detEvento as a
  // root, so it gets the node from the parsed document and not the message text.
  c = pd::XmlSchema::load(t::schemaFolder() / "e110111_v1.00.xsd")->validate(can.Document().root().find("detEvento"));
  EXPECT_TRUE(c.valid) << c.message;
  EXPECT_TRUE(pd::verifySignature(can.XmlEnvio, "infEvento").valid);
  // The name starts with the batch number, here 1, and ends by type. The correction batch with
  // idLote 15 gives 15-cce.xml in the same way, whereas an EPEC is named by its key further down.
  EXPECT_EQ(can.ObterNomeArquivo(E::teCancelamento), "1-can-eve.xml");

  TEventoNFe cce;
  cce.idLote = 15;
  // Both corrections concern the same key, so the sequence alone tells their ids apart: one ends
  // in 01, the other in 02.
  for (int seq = 1; seq <= 2; ++seq) {
    TDetEvento& x = addEvent(cce, E::teCCe, seq).InfEvento.detEvento;
    // A text holding the XML's own marks goes escaped, and still signs and validates.
    x.xCorrecao = "Endereco de entrega: Rua A & B <bloco 2> \"fundos\" - item " + std::to_string(seq);
    x.setxCondUso("");
  }
  cce.GerarXml();
  EXPECT_TRUE(cce.ListaDeAlertas().empty());
  cce.Assinar(signer());
  c = schema("envCCe_v1.00.xsd", cce.XmlEnvio);
  EXPECT_TRUE(c.valid) << c.message << "\n" << cce.XmlEnvio;
  // The usage condition that reaches the message has to be the fixed text kCondicaoUsoCCe, whose
  // wording belongs to the event layout.
  EXPECT_EQ(t::tagIn(cce.XmlEnvio, "detEvento", "xCondUso"), kCondicaoUsoCCe);
  EXPECT_NE(cce.XmlEnvio.find("Rua A &amp; B &lt;bloco 2&gt;"), std::string::npos) << cce.XmlEnvio;
  std::vector<std::string> evs = eventos(cce.XmlEnvio);
  ASSERT_EQ(evs.size(), 2u);
  // Each event is verified after being cut out of the batch, because each carries its own
  // signature over its own infEvento. The extracted text must therefore keep the namespace it was
  // signed under, or the digest would differ.
  for (std::size_t i = 0; i < evs.size(); ++i) {
    EXPECT_EQ(cce.Evento[i].InfEvento.id.size(), 54u);
    EXPECT_TRUE(pd::verifySignature(evs[i], "infEvento").valid) << i;
    // The reference is a hash sign plus the id, and it has to be stored in the model as well as in
    // the message.
    EXPECT_EQ(cce.Evento[i].signature.URI, "#" + cce.Evento[i].InfEvento.id);
  }
  // The second event, checked by the xmlsec1 command as well.
  auto file = t::scratchFolder("events") / "cce2.xml";
  // Binary mode keeps the bytes equal to those signed. The stream is a temporary, so it is flushed
  // and closed at the semicolon, before the xmlsec command opens the file.
  std::ofstream(file, std::ios::binary) << evs[1];
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infEvento", &out)) << out;
  EXPECT_EQ(cce.ObterNomeArquivo(E::teCCe), "15-cce.xml");
  // The batch holds corrections and the name is asked for another type: that is an exception, not
  // an empty name.
  EXPECT_THROW(cce.ObterNomeArquivo(E::teConcFinanceira), EventoException);
}

// Round trip of a signed event: it is joined to an authority answer, read back, read again inside
// a distribution wrapper and rewritten. The same test then reads a batch answer and ends with
// texts that must be refused, using two readers: TEventoNFe appends to a batch, TRetEventoNFe
// holds one answer and puts its reason in Erro.
TEST(NFeEvents, ProcessedEventsAndBatchAnswersReadBack) {
  TEventoNFe can;
  TDetEvento& d = addEvent(can, E::teCancelamento).InfEvento.detEvento;
  d.nProt = "135250000000001";
  d.xJust = "Erro na emissao da nota fiscal";
  can.GerarXml();
  can.Assinar(signer());
  std::string evento = eventos(can.XmlEnvio)[0];
  // Builds one authority answer. The doc argument lands between nSeqEvento and dhRegEvento and
  // tail comes last, because the schemas fix the order of elements. The sequence completes a
  // 14-digit stem, so 1 gives protocol 135250000000001 with its 15 digits; it has to be a single
  // digit.
  auto retEvento = [](const std::string& key, const std::string& doc, int seq, const std::string& tail = {}) {
    return "<retEvento versao=\"1.00\"><infEvento Id=\"ID13525000000000" + std::to_string(seq) +
           "\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
           "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + key +
           "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento><nSeqEvento>" +
           std::to_string(seq) + "</nSeqEvento>" + doc +
           "<dhRegEvento>2025-06-11T09:00:05-03:00</dhRegEvento><nProt>13525000000000" + std::to_string(seq) +
           "</nProt>" + tail + "</infEvento></retEvento>";
  };
  // The event goes in exactly as signed, without being written again, followed by the answer with
  // the recipient's CNPJ.
  std::string proc = "<procEventoNFe " + kNs + " versao=\"1.00\">" + evento +
                     retEvento(kChave, "<CNPJDest>11222333000181</CNPJDest>", 1) + "</procEventoNFe>";
  pd::SchemaCheck c = schema("procEventoNFe_v1.00.xsd", proc);
  EXPECT_TRUE(c.valid) << c.message;

  TEventoNFe back;
  ASSERT_TRUE(back.LerXMLFromString(proc));
  ASSERT_EQ(back.Evento.Count(), 1u);
  const TInfEventoCollectionItem& i = back.Evento[0];
  EXPECT_EQ(i.InfEvento.tpEvento, E::teCancelamento);
  EXPECT_EQ(i.InfEvento.id, can.Evento[0].InfEvento.id);
  EXPECT_EQ(i.InfEvento.detEvento.nProt, "135250000000001");
  EXPECT_EQ(i.InfEvento.detEvento.xJust, "Erro na emissao da nota fiscal");
  EXPECT_EQ(i.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCe);  // through the setter
  // The offset is kept in minutes: -03:00 is -3 x 60 = -180.
  EXPECT_EQ(i.InfEvento.dhEventoOffset, -180);
  EXPECT_EQ(i.RetInfEvento.cStat, 135);
  EXPECT_EQ(i.RetInfEvento.nProt, "135250000000001");
  // The registration time is five seconds later than dhEvento, so reading the event's own time by
  // mistake would show here.
  EXPECT_EQ(i.RetInfEvento.dhRegEvento, DateTime::fromCivil(2025, 6, 11, 9, 0, 5));
  EXPECT_EQ(i.RetInfEvento.CNPJDest, "11222333000181");
  EXPECT_TRUE(i.signature.URI.empty());  // not a direct child of the root
  // The item keeps the full text it was read from, not a rewritten form.
  EXPECT_EQ(i.XML, proc);
  // Wrapped as the distribution hands it, the event and its version are the inner ones.
  TRetEventoNFe wrapped;
  // The wrapper uses the name procEventoNFe for an outer element that has no version, around a
  // complete inner one. The reader has to go down to the inner element for the version and the
  // event.
  wrapped.XmlRetorno = "<NFeDFe><procEventoNFe>" + proc + "</procEventoNFe></NFeDFe>";
  ASSERT_TRUE(wrapped.LerXml()) << wrapped.Erro;
  EXPECT_EQ(wrapped.versao, "1.00");
  EXPECT_EQ(wrapped.InfEvento.id, can.Evento[0].InfEvento.id);
  // Written again, the event is the one that was read, signature aside.
  back.GerarXml();
  // Just the detail blocks are compared, since the second message was never signed while the first
  // one was.
  EXPECT_EQ(detEvento(back.XmlEnvio), detEvento(can.XmlEnvio));

  TRetEventoNFe ret;
  // A batch answer with two registrations. The first names a recipient by CPF, which the model
  // stores in CNPJDest as well; the second names nobody and adds a pending key.
  ret.XmlRetorno = "<retEnvEvento " + kNs + " versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb>"
                   "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de evento "
                   "processado</xMotivo>" + retEvento(kChave, "<CPFDest>11144477735</CPFDest>", 1) +
                   retEvento(kChave, "", 2, "<chNFePend>35250612345678000195550010000012351102030405</chNFePend>") +
                   "</retEnvEvento>";
  // The pending keys stand outside the published answer schema; the rest validates.
  std::string published = ret.XmlRetorno;
  // Removes the whole pending element: 11 characters for the opening tag, 12 for the closing one
  // and 44 for the key, which makes 67. This works on a copy, and the reader still gets the text
  // with the key in it.
  published.erase(published.find("<chNFePend>"), 44 + 23);
  c = schema("retEnvEvento_v1.00.xsd", published);
  EXPECT_TRUE(c.valid) << c.message << published;
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.idLote, 7);
  EXPECT_EQ(ret.cStat, 128);
  EXPECT_EQ(ret.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  ASSERT_EQ(ret.retEvento.Count(), 2u);
  EXPECT_EQ(ret.retEvento[0].RetInfEvento.CNPJDest, "11144477735");
  EXPECT_EQ(ret.retEvento[1].RetInfEvento.nProt, "135250000000002");
  ASSERT_EQ(ret.retEvento[1].RetInfEvento.chNFePend.Count(), 1u);
  EXPECT_EQ(ret.retEvento[1].RetInfEvento.chNFePend[0].ChavePend, "35250612345678000195550010000012351102030405");
  // Each registration keeps its own piece of the answer, so the text has to start at its retEvento
  // and not at the batch root.
  EXPECT_EQ(ret.retEvento[0].RetInfEvento.XML.rfind("<retEvento", 0), 0u);
  // A batch answer contains no evento, so the single-event part of the model stays untouched.
  EXPECT_TRUE(ret.InfEvento.id.empty());

  // Only what could be read joins the batch.
  TEventoNFe none;
  EXPECT_FALSE(none.LerXMLFromString(""));
  // Broken XML is reported by a false result here and adds nothing to the batch.
  EXPECT_FALSE(none.LerXMLFromString("<procEventoNFe><evento>"));
  // This text is well formed, yet the type 211128 with an empty detEvento is refused. The code
  // 999999 without any detail is accepted near the end of this test, so an unknown type is no
  // reason to refuse while a bare detail of a known one can be.
  EXPECT_FALSE(none.LerXMLFromString("<evento " + kNs + "><infEvento Id=\"x\"><tpEvento>211128</tpEvento>"
                                     "<detEvento/></infEvento></evento>"));
  EXPECT_EQ(none.Evento.Count(), 0u);
  // Nor does an event that gives a value twice: its protocol, justification, key or type
  // would be the first copy's.
  auto dobrar = [&](const std::string& de, const std::string& mais) {
    // Inserts right after the first match in proc. The evento comes before the retEvento there, so
    // the doubled nProt, chNFe or tpEvento is the event's own and not the answer's. The local t
    // hides the namespace alias of that name inside this lambda.
    std::string t = proc;
    return t.insert(t.find(de) + de.size(), mais);
  };
  // The second chNFe is equal to the first and is refused all the same: repetition alone is the
  // reason, whether or not the copies differ.
  for (const auto& [texto, tag] : {std::pair{dobrar("</nProt>", "<nProt>135250000000009</nProt>"), "nProt"},
                                   std::pair{dobrar("</xJust>", "<xJust>Outra justificativa qualquer</xJust>"), "xJust"},
                                   std::pair{dobrar("</chNFe>", "<chNFe>" + kChave + "</chNFe>"), "chNFe"},
                                   std::pair{dobrar("</tpEvento>", "<tpEvento>110110</tpEvento>"), "tpEvento"},
                                   std::pair{dobrar("</detEvento>", "<detEvento/>"), "detEvento"}}) {
    TRetEventoNFe r;
    r.XmlRetorno = texto;
    EXPECT_FALSE(r.LerXml()) << tag;
    // The message has to name the repeated tag, so that a refusal for some other reason does not
    // count.
    EXPECT_NE(r.Erro.find(std::string("A tag ") + tag + " de "), std::string::npos) << r.Erro;
    // The batch reader gets the same text, and the count after the loop shows that none of the
    // five joined it.
    EXPECT_FALSE(none.LerXMLFromString(texto)) << tag;
  }
  EXPECT_EQ(none.Evento.Count(), 0u);
  EXPECT_TRUE(none.LerXMLFromString("<evento " + kNs + "><infEvento Id=\"x\"><tpEvento>999999</tpEvento>"
                                    "</infEvento></evento>"));
  ASSERT_EQ(none.Evento.Count(), 1u);
  // The unknown code is kept as teNaoMapeado instead of being refused.
  EXPECT_EQ(none.Evento[0].InfEvento.tpEvento, E::teNaoMapeado);
}

// A series of small batches, each aimed at one rule of the writer: batch limits, the id, the
// author taken from the key, and tags that depend on the model, on another field or on the state.
// Problems in the data come out as alerts and the XML is still produced.
TEST(NFeEvents, WriterRulesForIdentifierAuthorAndEventDetails) {
  TEventoNFe b;
  // One event more than the 20 a batch admits. The events share key, type and sequence, and the
  // batch number is left unset, yet the limit is the single alert expected: repeated ids raise
  // none here.
  for (int i = 0; i < 21; ++i) addEvent(b, E::teManifDestCiencia, 1);
  b.GerarXml();
  ASSERT_EQ(b.ListaDeAlertas().size(), 1u);
  EXPECT_NE(b.ListaDeAlertas()[0].find("Máximo 20"), std::string::npos) << b.ListaDeAlertas()[0];
  // A batch number longer than its 15 digits is reported under its description.
  TEventoNFe longo;
  addEvent(longo, E::teManifDestCiencia, 1);
  // Sixteen digits, one more than allowed.
  longo.idLote = 1234567890123456;
  longo.GerarXml();
  bool loteAlert = false;
  // An alert is searched by its path, its tag and its description, as others may be in the list
  // too.
  for (const auto& a : longo.ListaDeAlertas()) loteAlert |= a.find("#1/idLote(Numero do Lote)") != std::string::npos;
  EXPECT_TRUE(loteAlert);

  TEventoNFe s;
  addEvent(s, E::teCancelamento, 1, kChave.substr(0, 43));
  s.GerarXml();
  // With 43 digits in the key the id comes to 2 + 6 + 43 + 2 = 53, one short of 54. It is built
  // from the key as given, without padding, and the alert reports it.
  EXPECT_EQ(s.Evento[0].InfEvento.id.size(), 53u);
  bool idAlert = false;
  for (const auto& a : s.ListaDeAlertas()) idAlert |= a.find("ID de Evento inválido") != std::string::npos;
  EXPECT_TRUE(idAlert);

  // A substitution naming a malformed replacement key is written and reported.
  TEventoNFe subst;
  addEvent(subst, E::teCancSubst).InfEvento.detEvento.chNFeRef = kChave.substr(0, 43);
  subst.GerarXml();
  bool refAlert = false;
  for (const auto& a : subst.ListaDeAlertas())
    refAlert |= a.find("HP31") != std::string::npos && a.find("Chave de NF-e Refenciada inválida") != std::string::npos;
  EXPECT_TRUE(refAlert);
  // The short key is in the message as it was given: an alert does not drop or repair the value.
  EXPECT_NE(detEvento(subst.XmlEnvio).find("<chNFeRef>" + kChave.substr(0, 43) + "</chNFeRef>"), std::string::npos);
  EXPECT_THROW(subst.ObterNomeArquivo(E::teConcFinanceira), EventoException);

  // Series 920 under a document of three leading zeros: a CPF issuer, except for the
  // recipient's manifestations.
  std::string cpfKey = "3525060001114447773555920000001234110203040" + std::string("5");
  // The key reads 35, 2506, 00011144477735, 55, 920 and so on. Without its three leading zeros the
  // 14-digit document is the CPF 11144477735. The events clear their CNPJ so that the author has
  // to come from the key.
  TEventoNFe cpf;
  addEvent(cpf, E::teCancelamento, 1, cpfKey).InfEvento.CNPJ.clear();
  addEvent(cpf, E::teManifDestCiencia, 1, cpfKey).InfEvento.CNPJ.clear();
  cpf.GerarXml();
  auto doc = pd::XmlDocument::parseUntrusted(cpf.XmlEnvio);
  auto evs = doc.root().children("evento");
  EXPECT_EQ(evs[0].child("infEvento").child("CPF").text(), "11144477735");
  // For the recipient's manifestation the same 14 digits are written as a CNPJ, zeros included.
  EXPECT_EQ(evs[1].child("infEvento").child("CNPJ").text(), "00011144477735");

  TEventoNFe epec;
  // The model stands after state, year and month and document, at offset 2 + 4 + 14 = 20. Its two
  // digits change from 55 to 65 and the rest of the key stays as it is.
  std::string key65 = kChave.substr(0, 20) + "65" + kChave.substr(22);
  TDetEvento& e65 = addEvent(epec, E::teEPECNFe, 1, key65).InfEvento.detEvento;
  e65.cOrgaoAutor = 35;
  e65.verAplic = "1.0";
  e65.dhEmi = DateTime::fromCivil(2025, 6, 11, 8, 0, 0);
  e65.tpNF = TTipoNFe::tnSaida;
  e65.IE = "123456789110";
  e65.vNF = Currency::fromUnits(100);
  TDetEvento& e55 = addEvent(epec, E::teEPECNFe).InfEvento.detEvento;
  // The first detail is copied through a reference taken before the second event was added. The
  // collection therefore has to keep its items in place while it grows; one that moved them would
  // leave e65 dangling.
  e55 = e65;
  e55.dest.UF = "RJ";
  e55.dest.CNPJCPF = "11222333000181";
  epec.GerarXml();
  std::string d65 = detEvento(epec.XmlEnvio, 0), d55 = detEvento(epec.XmlEnvio, 1);
  // The model in the key decides the layout. Under 65, with no recipient given, dest is left out
  // and the totals follow IE directly; under 55 the totals move inside dest and vST joins them.
  EXPECT_EQ(d65.find("<dest>"), std::string::npos);
  EXPECT_NE(d65.find("<IE>123456789110</IE><vNF>100.00</vNF><vICMS>0.00</vICMS></detEvento>"), std::string::npos) << d65;
  EXPECT_NE(d55.find("<dest><UF>RJ</UF><CNPJ>11222333000181</CNPJ><vNF>100.00</vNF><vICMS>0.00</vICMS>"
                     "<vST>0.00</vST></dest>"),
            std::string::npos)
      << d55;
  // An EPEC file is named by a key instead of the batch number, and with two events it is the key
  // of the first.
  EXPECT_EQ(epec.ObterNomeArquivo(E::teEPECNFe), key65 + "-ped-epec.xml");

  // The same event type with and without an authorisation. An 11-digit document has to come out as
  // CPF, a 14-digit one as CNPJ.
  TEventoNFe ator;
  TDetEvento& a1 = addEvent(ator, E::teAtorInteressadoNFe).InfEvento.detEvento;
  a1.autXML.New().CNPJCPF = "11222333000181";
  a1.tpAutorizacao = TAutorizacao::taNaoInformar;
  TDetEvento& a2 = addEvent(ator, E::teAtorInteressadoNFe, 2).InfEvento.detEvento;
  a2.autXML.New().CNPJCPF = "11144477735";
  a2.tpAutorizacao = TAutorizacao::taPermite;
  ator.GerarXml();
  std::string x1 = detEvento(ator.XmlEnvio, 0), x2 = detEvento(ator.XmlEnvio, 1);
  // With taNaoInformar the authorisation tag and the usage condition are both left out, as the
  // condition belongs to the permission. With taPermite, in the second event, both are written.
  EXPECT_EQ(x1.find("tpAutorizacao"), std::string::npos);
  EXPECT_EQ(x1.find("xCondUso"), std::string::npos);
  EXPECT_NE(x2.find("<autXML><CPF>11144477735</CPF></autXML><tpAutorizacao>1</tpAutorizacao><xCondUso>O emitente ou "
                    "destinatário da NF-e"),
            std::string::npos)
      << x2;
  // Read back, an interested-party event keeps only its first authorised reader.
  TEventoNFe dois;
  TDetEvento& a3 = addEvent(dois, E::teAtorInteressadoNFe).InfEvento.detEvento;
  a3.autXML.New().CNPJCPF = "11222333000181";
  a3.autXML.New().CNPJCPF = "11144477735";
  a3.tpAutorizacao = TAutorizacao::taPermite;
  dois.GerarXml();
  TEventoNFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(dois.XmlEnvio));
  // Two readers were written and one comes back, so an event that is read and written again does
  // not keep the whole list.
  ASSERT_EQ(lido.Evento[0].InfEvento.detEvento.autXML.Count(), 1u);
  EXPECT_EQ(lido.Evento[0].InfEvento.detEvento.autXML[0].CNPJCPF, "11222333000181");

  TEventoNFe ins;
  TDetEvento& i1 = addEvent(ins, E::teInsucessoEntregaNFe).InfEvento.detEvento;
  // Written with three digits, so 2 becomes 002.
  i1.nTentativa = 2;
  i1.tpMotivo = TtpMotivo::tmRecusa;
  // This text is set together with a reason that is not the free one. The writer has to leave it
  // out, and the check below looks for the missing tag.
  i1.xJustMotivo = "nao deve sair porque o motivo nao e outro";
  i1.UF = "AM";
  i1.dhTentativaEntrega = DateTime::fromCivil(2025, 6, 11, 14, 0, 0);
  ins.GerarXml();
  std::string xi = detEvento(ins.XmlEnvio);
  EXPECT_NE(xi.find("<nTentativa>002</nTentativa>"), std::string::npos) << xi;
  EXPECT_EQ(xi.find("xJustMotivo"), std::string::npos);
  EXPECT_EQ(xi.find("tpAutor"), std::string::npos);
  // The offset comes from the UF of the detail, AM, which gives -04:00, although the key belongs
  // to state 35 and its events are written with -03:00.
  EXPECT_NE(xi.find("<dhTentativaEntrega>2025-06-11T14:00:00-04:00</dhTentativaEntrega>"), std::string::npos);
}

// Writes six of the tax reform event types in one batch, checks their fragments by position and
// then reads two of them back. The index passed to detEvento follows the order of the addEvent
// calls, so a new event belongs at the end.
TEST(NFeEvents, TaxReformEventsFollowTheirStructure) {
  TEventoNFe b;
  TDetEvento& cp = addEvent(b, E::teSolicApropCredPres).InfEvento.detEvento;
  auto& g = cp.gCredPres.New();
  g.nItem = 1;
  g.vBC = 100;
  // Only the CBS half of the item is filled. The IBS half has to stay out of the message and read
  // back as cpNenhum.
  g.gCBS.cCredPres = TcCredPres::cp01;
  g.gCBS.pCredPres = 1.5;
  g.gCBS.vCredPres = 1.5;
  addEvent(b, E::teAceiteDebitoApuracaoNotaCredito, 2).InfEvento.detEvento.indAceitacao = TIndAceitacao::iaNaoAceite;
  addEvent(b, E::teManifPedTransfCredIBSSucessao, 3).InfEvento.detEvento.indAceitacao = TIndAceitacao::iaAceite;
  TDetEvento& gen = addEvent(b, E::teCancGenerico, 4).InfEvento.detEvento;
  gen.tpEventoAut = "211110";
  gen.nProtEvento = "135250000000009";
  addEvent(b, E::teAtualizacaoDataPrevisaoEntrega, 5).InfEvento.detEvento.dPrevEntrega = DateTime::fromCivil(2025, 7, 1);
  TDetEvento& cr = addEvent(b, E::teSolicApropCredBensServicos, 6).InfEvento.detEvento;
  // One item past the limit of 990, which has to give exactly one occurrence alert.
  for (int i = 1; i <= 991; ++i) cr.gCredito.New().nItem = i;
  // The template fixes the form of the alerts compared below: the path, a slash, the tag, a dash
  // and the message, as in #1/gCredito - Número de ocorrências...
  b.Opcoes.FormatoAlerta = "%ID%/%TAG% - %MSG%";
  for (auto& e : b.Evento) e.InfEvento.detEvento.verAplic = "ORVANE";
  b.GerarXml();
  std::vector<std::string> limits;
  // The events are filled sparsely and may raise other alerts, so just those about occurrences are
  // collected for the exact comparison.
  for (const auto& a : b.ListaDeAlertas())
    if (a.find("ocorrências") != std::string::npos) limits.push_back(a);
  EXPECT_EQ(limits, std::vector<std::string>{"#1/gCredito - Número de ocorrências maior que o máximo permitido - Máximo 990"});
  // A date without a time must pass the writer's own check for this tag.
  for (const auto& a : b.ListaDeAlertas()) EXPECT_EQ(a.find("dPrevEntrega"), std::string::npos) << a;

  std::string d0 = detEvento(b.XmlEnvio, 0);
  EXPECT_NE(d0.find("<descEvento>Solicitação de Apropriação de crédito presumido</descEvento>"), std::string::npos)
      << d0;
  EXPECT_NE(d0.find("<gCredPres nItem=\"1\"><vBC>100.00</vBC><gCBS><cCredPres>01</cCredPres><pCredPres>1.50</pCredPres>"
                    "<vCredPres>1.50</vCredPres></gCBS></gCredPres>"),
            std::string::npos)
      << d0;
  // The two enum values are written as 0 for a refusal and 1 for an acceptance. The zero has to
  // appear in the message, not be dropped as an empty value.
  EXPECT_NE(detEvento(b.XmlEnvio, 1).find("<indAceitacao>0</indAceitacao>"), std::string::npos);
  EXPECT_NE(detEvento(b.XmlEnvio, 2).find("<indAceitacao>1</indAceitacao>"), std::string::npos);
  std::string d3 = detEvento(b.XmlEnvio, 3);
  // An author's body left unset is still written, as 0, because the tag has a fixed place in this
  // event.
  EXPECT_NE(d3.find("<descEvento>Cancelamento de Evento</descEvento><cOrgaoAutor>0</cOrgaoAutor><verAplic>ORVANE</verAplic>"
                    "<tpEventoAut>211110</tpEventoAut><nProtEvento>135250000000009</nProtEvento>"),
            std::string::npos)
      << d3;
  EXPECT_NE(detEvento(b.XmlEnvio, 4).find("<dPrevEntrega>2025-07-01</dPrevEntrega>"), std::string::npos);
  // No detail schema of these events is shipped: the signed batch is held against the
  // frame of every event.
  b.idLote = 7;
  // Written a second time, since the first text was made before idLote was set. Writing starts
  // over from the model, so the events do not pile up.
  b.GerarXml();
  b.Assinar(signer());
  pd::SchemaCheck frame = schema("envEvento_v1.00.xsd", b.XmlEnvio);
  EXPECT_TRUE(frame.valid) << frame.message;
  for (const auto& e : eventos(b.XmlEnvio)) EXPECT_TRUE(pd::verifySignature(e, "infEvento").valid);

  // Read back through the answer reader, item groups numbered by position.
  TEventoNFe back;
  // Each signed event is read on its own, with evento as the root and no answer next to it.
  auto docs = eventos(b.XmlEnvio);
  ASSERT_TRUE(back.LerXMLFromString(docs[0]));
  ASSERT_EQ(back.Evento[0].InfEvento.detEvento.gCredPres.Count(), 1u);
  EXPECT_EQ(back.Evento[0].InfEvento.detEvento.gCredPres[0].gCBS.cCredPres, TcCredPres::cp01);
  EXPECT_EQ(back.Evento[0].InfEvento.detEvento.gCredPres[0].gIBS.cCredPres, TcCredPres::cpNenhum);
  // Reading appends to the batch: the third document lands at index 1, behind the one read before
  // it.
  ASSERT_TRUE(back.LerXMLFromString(docs[2]));
  EXPECT_EQ(back.Evento[1].InfEvento.detEvento.indAceitacao, TIndAceitacao::iaAceite);
}

namespace {

// Turns a refusal into a text that can be compared, so a test can expect the exact message. An
// empty result means that nothing derived from std::exception was thrown; the return value of the
// call is dropped. Anything else that is thrown goes on to the test framework.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// A repeated group of a detail reads up to its schema's maximum; one more refuses the
// event, naming the group and its parent.
TEST(NFeEvents, DetailGroupsPastTheirSchemaMaximumAreRefused) {
  // One row per repeated group: the event type, one copy of the group, how to count what was read,
  // and the maximum. The counter is a plain function pointer, so its lambda cannot capture
  // anything.
  struct Caso {
    const char* tpEvento;
    const char* grupo;
    std::size_t (*lidos)(const TDetEvento&);
    std::size_t maximo;
  } casos[] = {
      {"111500", "<itemPedido numItem=\"1\"><qtdeItem>1.00</qtdeItem></itemPedido>",
       [](const TDetEvento& d) { return d.itemPedido.Count(); }, 990},
      {"110750", "<detPag><tPag>01</tPag><vPag>1.00</vPag></detPag>",
       [](const TDetEvento& d) { return d.detPag.Count(); }, 100},
      {"211120", "<gConsumo nItem=\"1\"><vIBS>1.00</vIBS><vCBS>1.00</vCBS></gConsumo>",
       [](const TDetEvento& d) { return d.gConsumo.Count(); }, 990},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tpEvento);
    // Answers with the number of groups read, or with the error text when the reading fails. Both
    // outcomes can then be compared as strings, and an unexpected refusal shows its reason.
    auto ler = [&](std::size_t n) {
      std::string grupos;
      for (std::size_t k = 0; k < n; ++k) grupos += c.grupo;
      TRetEventoNFe r;
      r.XmlRetorno = "<evento " + kNs + " versao=\"1.00\"><infEvento Id=\"x\"><tpEvento>" + c.tpEvento +
                     "</tpEvento><detEvento versao=\"1.00\">" + grupos + "</detEvento></infEvento></evento>";
      return r.LerXml() ? std::to_string(c.lidos(r.InfEvento.detEvento)) : r.Erro;
    };
    // Takes the tag name from the sample. In the itemPedido sample the first blank is at position
    // 11, so 10 characters are taken from position 1; in the detPag sample the closing bracket at
    // 7 gives 6.
    const std::string tag = std::string(c.grupo).substr(1, std::string(c.grupo).find_first_of(" >") - 1);
    // Both sides of the limit are tried. For detPag, 100 groups give the text 100, and 101 give
    // the refusal with both numbers in it.
    EXPECT_EQ(ler(c.maximo), std::to_string(c.maximo));
    EXPECT_EQ(ler(c.maximo + 1), "O grupo " + tag + " de detEvento se repete " + std::to_string(c.maximo + 1) +
                                     " vezes; o leiaute admite até " + std::to_string(c.maximo) + ".");
  }
}

// The answer to a batch registers at most the batch's 20 events, and an EPEC answer
// names at most 50 pending keys; past that the answer is refused whole.
TEST(NFeEvents, AnswerListsPastTheirSchemaMaximumAreRefused) {
  // The pending keys all go into the first registration, so there has to be at least one. The
  // result reads as registrations, slash, pending keys of the first, as in 20/50, or is the error
  // text.
  auto ler = [](int registros, int pendentes) {
    std::string pend;
    for (int k = 0; k < pendentes; ++k) pend += "<chNFePend>" + kChave + "</chNFePend>";
    std::string regs;
    for (int k = 0; k < registros; ++k)
      regs += "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>" + kChave +
              "</chNFe>" + (k == 0 ? pend : std::string()) + "</infEvento></retEvento>";
    TRetEventoNFe r;
    r.XmlRetorno = "<retEnvEvento " + kNs + " versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb><cStat>128</cStat>" +
                   regs + "</retEnvEvento>";
    if (!r.LerXml()) return r.Erro;
    return std::to_string(r.retEvento.Count()) + "/" + std::to_string(r.retEvento[0].RetInfEvento.chNFePend.Count());
  };
  EXPECT_EQ(ler(20, 50), "20/50");
  EXPECT_EQ(ler(21, 0), "O grupo retEvento de retEnvEvento se repete 21 vezes; o leiaute admite até 20.");
  EXPECT_EQ(ler(1, 51), "O grupo chNFePend de infEvento se repete 51 vezes; o leiaute admite até 50.");

  // An answer code, protocol or key given twice is no answer: the first copy is
  // never taken as what the authority said.
  const std::string ev = "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>" + kChave +
                         "</chNFe><nProt>135250000000001</nProt></infEvento></retEvento>";
  // The replaced lengths match the text they take out: 18 characters for the whole cStat element
  // with 135 and 7 for the opening nProt tag. Each variant doubles one tag, and the expected
  // message names the level where that happened: retEnvEvento for the batch status, infEvento for
  // a registration.
  const struct {
    std::string corpo, erro;
  } duplicados[] = {
      {"<cStat>128</cStat><cStat>999</cStat>" + ev, "A tag cStat de retEnvEvento aparece 2 vezes; o leiaute admite uma só."},
      {"<cStat>128</cStat>" + std::string(ev).replace(ev.find("<cStat>135</cStat>"), 18,
                                                      "<cStat>135</cStat><cStat>573</cStat>"),
       "A tag cStat de infEvento aparece 2 vezes; o leiaute admite uma só."},
      {"<cStat>128</cStat>" + std::string(ev).replace(ev.find("<nProt>"), 7, "<nProt>1</nProt><nProt>"),
       "A tag nProt de infEvento aparece 2 vezes; o leiaute admite uma só."},
  };
  for (const auto& d : duplicados) {
    TRetEventoNFe r;
    r.XmlRetorno = "<retEnvEvento " + kNs + " versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb>" + d.corpo +
                   "</retEnvEvento>";
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.Erro, d.erro);
  }
}

// Reads batches from INI text: the numbering of sections, the values filled in when the text
// leaves them out, and the refusals. Each accepted text replaces the batch, and a refused one
// leaves it alone.
TEST(NFeEvents, IniTextsFillTheBatchAsTheInterchangeLayoutSays) {
  TEventoNFe b;
  ASSERT_TRUE(b.LerFromIni("[CCE]\nidLote=15\n"
                           "[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=111500\ndhEvento=11/06/2025 09:00:00\n"
                           "[itemPedido001]\nqtdeItem=2.5\nnumItem=1\n[itemPedido002]\nqtdeItem=FIM\n"
                           "[EVENTO003]\nchNFe=" + kChave + "\ntpEvento=110111\n"));
  EXPECT_EQ(b.idLote, 15);
  ASSERT_EQ(b.Evento.Count(), 1u);  // the counter stops at the missing 002
  const TInfEvento& e = b.Evento[0].InfEvento;
  EXPECT_EQ(e.tpEvento, E::tePedProrrog1);
  // Neither the sequence nor the version is in the text, so these values are the reader's
  // defaults.
  EXPECT_EQ(e.nSeqEvento, 1);
  EXPECT_EQ(e.versaoEvento, "1.00");
  EXPECT_EQ(e.dhEvento, DateTime::fromCivil(2025, 6, 11, 9, 0, 0));
  // The value FIM ends the list of items, so its section adds none.
  ASSERT_EQ(e.detEvento.itemPedido.Count(), 1u);
  EXPECT_EQ(e.detEvento.itemPedido[0].qtdeItem, Currency::parse("2.5"));
  EXPECT_EQ(e.detEvento.xCondUso(), kCondicaoUsoCCe);

  // The count is 2 and not 3, so a new text replaces the events of the one before. Both events
  // leave out values that the reader then fills by type, which the next checks show: cOrgaoAutor
  // becomes 92 rather than the 35 of the key, and tpAutor becomes 8.
  ASSERT_TRUE(b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110192\n[EVENTO002]\nchNFe=" + kChave +
                           "\ntpEvento=212110\nindAceitacao=1\n"));
  ASSERT_EQ(b.Evento.Count(), 2u);
  EXPECT_EQ(b.Evento[0].InfEvento.detEvento.cOrgaoAutor, 92);
  EXPECT_EQ(tpAutorToStr(b.Evento[1].InfEvento.detEvento.tpAutor), "8");
  EXPECT_EQ(b.Evento[1].InfEvento.detEvento.indAceitacao, TIndAceitacao::iaAceite);

  // The same type was accepted above with indAceitacao=1. Without that line it is refused instead
  // of being taken as one of the two answers.
  EXPECT_NE(errorOf([&] { b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=212110\n"); }), "");
  // A gIBS section with a percentage but no credit code is refused as well. Here it matters that
  // something is thrown, not what the message says.
  EXPECT_NE(errorOf([&] {
              b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=211110\n[gCredPres001]\nnItem=1\n[gIBS001]\n"
                           "pCredPres=1\n");
            }),
            "");
  // A value that is no number refuses the text, naming its place, instead of reading 0.
  EXPECT_EQ(errorOf([&] { b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110140\nvNF=12a\n"); }),
            "Conteúdo inválido para um número em [EVENTO001] vNF: \"12a\"");
  // The word nan is text that a floating-point parser could accept, and it has to be refused like
  // any other non-number. The message names the group's section and not the event's.
  EXPECT_EQ(errorOf([&] {
              b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=211110\n[gCredPres001]\nnItem=1\nvBC=nan\n");
            }),
            "Conteúdo inválido para um número em [gCredPres001] vBC: \"nan\"");
  // A key given twice in one event is neither of its values: the text is refused.
  EXPECT_EQ(errorOf([&] {
              b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110111\nxJust=Primeira\nxJust=Segunda\n");
            }),
            "Linha 5 do INI: a chave \"xJust\" da seção [EVENTO001] aparece mais de uma vez; o texto não diz qual "
            "valor vale.");
  // A text refused at its second event leaves the batch read before it whole.
  ASSERT_TRUE(b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110111\nidLote=4\n"));
  // The first event here is valid and has another type than the one in the batch, so a reader that
  // filled the batch while going along would leave visible traces.
  EXPECT_EQ(errorOf([&] {
              b.LerFromIni("[EVENTO]\nidLote=7\n[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110110\n"
                           "[EVENTO002]\nchNFe=" + kChave + "\ntpEvento=110140\nvNF=12a\n");
            }),
            "Conteúdo inválido para um número em [EVENTO002] vNF: \"12a\"");
  ASSERT_EQ(b.Evento.Count(), 1u);
  EXPECT_EQ(b.Evento[0].InfEvento.tpEvento, E::teCancelamento);
  // The idLote=4 read earlier stood in the event's section, where it does not count as the batch
  // number, and the 7 belongs to the refused text. That leaves 0.
  EXPECT_EQ(b.idLote, 0);
  // A file name passed to the text reader is not opened; files have their own method, tried on the
  // next line.
  EXPECT_EQ(errorOf([&] { b.LerFromIni("eventos.ini"); }), "String INI informada não é válida.");
  EXPECT_EQ(errorOf([&] { b.LerFromIniArquivo("/nao/existe.ini"); }), "Arquivo: /nao/existe.ini não encontrado.");
  TEventoNFe cce;
  // With true as the second argument the event is taken as a correction, even though the text says
  // 110111.
  cce.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110111\nxCorrecao=Texto da correcao\n", true);
  EXPECT_EQ(cce.Evento[0].InfEvento.tpEvento, E::teCCe);
}

// Checks the size bounds of the three file readers, first with a file whose size is known and then
// with an endless device. Every refusal has to name the path and must not disturb the batch.
TEST(NFeEvents, FilesLargerThanAnyEventTextAreRefusedUnread) {
  // A sparse file of 65 MiB: past the XML reader's and the INI loader's sizes.
  orvane::testkit::PastaTemporaria pasta;
  const std::filesystem::path file = pasta / "eventos-enormes.txt";
  { std::ofstream(file, std::ios::binary) << "[EVENTO001]\n"; }
  // Extends the closed file to 65 x 1048576 = 68157440 bytes. That is past both bounds met below,
  // 16777216 and 67108864, while the real content is one short line.
  std::filesystem::resize_file(file, std::uintmax_t{65} << 20);
  const std::string tamanho = " tem " + std::to_string(std::uintmax_t{65} << 20) + " bytes, mais do que ";
  TEventoNFe b;
  // Gives the batch one event beforehand, so that the count after the refusals can show that it
  // was kept.
  ASSERT_TRUE(b.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110111\n"));
  // Each row pairs a reading with the end of its message, as the start with path and size is
  // common to all three.
  const std::pair<std::function<void()>, std::string> leituras[] = {
      {[&] { b.LerXML(file); }, "um documento XML."},
      {[&] { b.LerFromIniArquivo(file); }, "um arquivo de eventos."},
      {[&] { b.LerFromJSONArquivo(file); }, "um arquivo de eventos."},
  };
  for (const auto& [ler, fim] : leituras) EXPECT_EQ(errorOf(ler), "O arquivo " + file.string() + tamanho + fim);
  // A device that never ends shows no size: it is refused once it passes the same ones.
  const std::pair<std::function<void()>, std::string> dispositivo[] = {
      {[&] { b.LerXML("/dev/zero"); }, "16777216 bytes, mais do que um documento XML."},
      {[&] { b.LerFromIniArquivo("/dev/zero"); }, "67108864 bytes, mais do que um arquivo de eventos."},
      {[&] { b.LerFromJSONArquivo("/dev/zero"); }, "16777216 bytes, mais do que um arquivo de eventos."},
  };
  // With no size to report, the message gives the bound that was passed. INI has the larger one,
  // 67108864 bytes, while XML and JSON stop at 16777216.
  for (const auto& [ler, fim] : dispositivo) EXPECT_EQ(errorOf(ler), "O arquivo /dev/zero tem mais de " + fim);
  EXPECT_EQ(b.Evento.Count(), 1u);  // the batch as it was
  // A device without a size and without an end is refused at the XML reader's bound.
  if (std::filesystem::exists("/dev/zero")) {
    // The bound is taken from ParseLimits, so the message has to follow the default of the XML
    // parser and not a number of its own.
    EXPECT_EQ(errorOf([&] { b.LerXML("/dev/zero"); }),
              "O arquivo /dev/zero tem mais de " + std::to_string(orvane::platform::dfe::ParseLimits{}.maxBytes) +
                  " bytes, mais do que um documento XML.");
    EXPECT_EQ(b.Evento.Count(), 1u);
  }
}

// Reads batches from JSON text and checks the message of each kind of refusal. The first text
// leaves three events in b, and the refusals after it must keep that count until another text is
// accepted near the end.
TEST(NFeEvents, JsonTextsFillTheBatchAndBadOnesAreRefusedWithTheirMessages) {
  auto envelope = [](const std::string& eventos) { return "{\"envEvento\":{\"idLote\":\"9\",\"evento\":[" + eventos + "]}}"; };
  auto evento = [](const std::string& tp, const std::string& det) {
    return "{\"versao\":\"1.00\",\"infEvento\":{\"cOrgao\":35,\"chNFe\":\"" + kChave +
           "\",\"dhEvento\":\"2025-06-11T09:00:00-03:00\",\"tpEvento\":\"" + tp + "\",\"nSeqEvento\":\"1\","
           "\"detEvento\":" + det + "}}";
  };
  TEventoNFe b;
  ASSERT_TRUE(b.LerFromJSON(envelope(
      "5," + evento("110112", "{\"cOrgaoAutor\":35,\"tpAutor\":\"1\",\"verAplic\":\"1.0\",\"nProt\":\"135250000000001\","
                              "\"xJust\":\"Substituida por outra nota\",\"chNFeRef\":\"" + kChave + "\"}") + "," +
      evento("110140", "{\"vNF\":0,\"vICMS\":0,\"dest\":{\"UF\":\"RJ\",\"vNF\":100,\"vICMS\":18}}") + "," +
      evento("110140", "{\"vNF\":50,\"vICMS\":9,\"dest\":{\"UF\":\"RJ\",\"vNF\":100}}"))));
  EXPECT_EQ(b.idLote, 9);
  ASSERT_EQ(b.Evento.Count(), 3u);  // the number in the array is skipped
  EXPECT_EQ(b.Evento[0].InfEvento.detEvento.nProt, "135250000000001");
  // The outer total is 0, so the recipient's 100 takes its place. In the third event the outer 50
  // is kept although dest says 100.
  EXPECT_EQ(b.Evento[1].InfEvento.detEvento.vNF, Currency::fromUnits(100));
  EXPECT_EQ(b.Evento[2].InfEvento.detEvento.vNF, Currency::fromUnits(50));
  b.GerarXml();
  EXPECT_NE(detEvento(b.XmlEnvio, 0).find("<nProt>135250000000001</nProt>"), std::string::npos);

  struct Bad {
    std::string text, message;
  } bad[] = {
      {"eventos.json", "String JSON informada não é válida"},
      {"{\"envEvento\": ", "Objeto JSON incorreto ou inválido"},
      {"{\"outro\":{}}", "Objeto JSON incorreto. Chave \"envEvento\" não encontrada"},
      {"{\"envEvento\":{\"idLote\":1}}", "Objeto JSON incorreto. Chave \"evento\" não encontrada"},
      // Nested past any batch: once shown in a message it took the stack down.
      {"{\"envEvento\":{\"evento\":[{\"versao\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}]}}",
       "Objeto JSON incorreto ou inválido"},
      // A key given twice in one group is neither of its values: the text is refused.
      {"{\"envEvento\":{\"idLote\":1,\"evento\":[{\"infEvento\":{\"chNFe\":\"" + kChave +
           "\",\"tpEvento\":\"110111\",\"chNFe\":\"35000000000000000000550010000000011000000000\"}}]}}",
       "Objeto JSON incorreto: a chave \"chNFe\" se repete no mesmo grupo."},
      {"{\"envEvento\":{\"evento\":[],\"evento\":[]}}", "Objeto JSON incorreto: a chave \"evento\" se repete no mesmo grupo."},
  };
  // The trace shows the first 60 characters, because one of these texts is two million brackets
  // long.
  for (const auto& x : bad) EXPECT_EQ(errorOf([&] { b.LerFromJSON(x.text); }), x.message) << x.text.substr(0, 60);
  EXPECT_NE(errorOf([&] { b.LerFromJSON(envelope(evento("212120", "{}"))); }), "");
  // Numbers that are none refuse the text, naming the member.
  EXPECT_EQ(errorOf([&] { b.LerFromJSON(envelope(evento("110140", "{\"vNF\":\"12a\"}"))); }),
            "Conteúdo inválido para um número em vNF: \"12a\"");
  // The first event is good and the second is not, which makes the count below prove that a text
  // is taken whole or not at all. The value true is shown without quotes, as it stood in the text.
  EXPECT_EQ(errorOf([&] { b.LerFromJSON(envelope(evento("110112", "{}") + "," + evento("110140", "{\"vICMS\":true}"))); }),
            "Conteúdo inválido para um número em vICMS: true");
  EXPECT_EQ(b.Evento.Count(), 3u);  // the refused text took none of its events
  EXPECT_EQ(errorOf([&] {
              b.LerFromJSON(envelope(evento("211110", "{\"gCredPres\":[{\"nItem\":\"1x\",\"vBC\":1}]}")));
            }),
            "Conteúdo inválido para um número inteiro em nItem: \"1x\"");
  // An integer past the field's range is refused, not cut into another number.
  EXPECT_EQ(errorOf([&] {
              // 4294967297 is 2^32 + 1, which cut to 32 bits would pass for item 1.
              b.LerFromJSON(envelope(evento("211110", "{\"gCredPres\":[{\"nItem\":4294967297,\"vBC\":1}]}")));
            }),
            "Conteúdo inválido para um número inteiro em nItem: 4294967297");
  // 18446744073709551615 is 2^64 - 1, which would read as -1 in a signed 64-bit integer.
  EXPECT_EQ(errorOf([&] { b.LerFromJSON(envelope(evento("110140", "{\"cOrgaoAutor\":18446744073709551615}"))); }),
            "Conteúdo inválido para um número inteiro em cOrgaoAutor: 18446744073709551615");
  // A group or a list where a text, a code or a date goes is damage, not an empty value;
  // a huge one is shown cut.
  const std::string longo(200, 'x');
  // Each row is an event with a group or a list in a text's place, and the message that shows it.
  // A long value is cut after 60 characters: an opening bracket, a quote and 58 of the 200
  // letters, then the ellipsis. Small groups appear whole.
  struct Texto {
    std::string eventos, message;
  } textos[] = {
      {evento("110111", "{\"nProt\":{\"n\":1},\"xJust\":\"Cancelada por erro de digitacao\"}"),
       "Conteúdo inválido para um texto em nProt: {\"n\":1}"},
      {evento("110111", "{\"versao\":[\"1.00\"]}"), "Conteúdo inválido para um texto em versao: [\"1.00\"]"},
      {"{\"versao\":{},\"infEvento\":{}}", "Conteúdo inválido para um texto em versao: {}"},
      {"{\"infEvento\":{\"chNFe\":[\"" + kChave + "\"]}}",
       "Conteúdo inválido para um texto em chNFe: [\"" + kChave + "\"]"},
      {"{\"infEvento\":{\"tpEvento\":{\"c\":\"110111\"}}}", "Conteúdo inválido para um texto em tpEvento: {\"c\":\"110111\"}"},
      {"{\"infEvento\":{\"dhEvento\":[]}}", "Conteúdo inválido para um texto em dhEvento: []"},
      {evento("211110", "{\"gCredPres\":[{\"nItem\":1,\"gIBS\":{\"cCredPres\":[1]}}]}"),
       "Conteúdo inválido para um texto em cCredPres: [1]"},
      {evento("110111", "{\"xJust\":[\"" + longo + "\"]}"),
       "Conteúdo inválido para um texto em xJust: [\"" + longo.substr(0, 58) + "…"},
      // A group deep or wide shows as its brackets: it is never written out whole.
      {evento("110111", "{\"xJust\":" + std::string(20, '[') + std::string(20, ']') + "}"),
       "Conteúdo inválido para um texto em xJust: […]"},
      {evento("110111", "{\"xJust\":{\"a\":[" + [] {
         // Builds the list 0,1,...,99, which is wide but not deep, while the row before it is deep
         // but not wide.
         std::string v = "0";
         for (int i = 1; i < 100; ++i) v += "," + std::to_string(i);
         return v;
       }() + "]}}"),
       "Conteúdo inválido para um texto em xJust: {…}"},
  };
  // A good event goes ahead of each damaged one, so the count of 3 after the loop also shows that
  // no good half was taken.
  for (const auto& x : textos)
    EXPECT_EQ(errorOf([&] { b.LerFromJSON(envelope(evento("110111", "{}") + "," + x.eventos)); }), x.message)
        << x.eventos;
  EXPECT_EQ(b.Evento.Count(), 3u);
  // A whole number past a signed integer where a text goes is that number, not a negative one.
  ASSERT_TRUE(b.LerFromJSON(envelope(evento("110111", "{\"nProt\":18446744073709551615}"))));
  // The digits must arrive unchanged; passed through a signed 64-bit integer, they would come out
  // as -1.
  EXPECT_EQ(b.Evento[0].InfEvento.detEvento.nProt, "18446744073709551615");
  // So does a batch number that is none, as in the INI text.
  EXPECT_EQ(errorOf([&] { b.LerFromJSON("{\"envEvento\":{\"idLote\":\"9a\",\"evento\":[" + evento("110111", "{}") + "]}}"); }),
            "Conteúdo inválido para um número inteiro em idLote: \"9a\"");
  // This 9 was read with the last accepted text, and the refused one does not reset it.
  EXPECT_EQ(b.idLote, 9);
}

// Tries each repeated group at its maximum and one past it, through the INI and the JSON reader.
// The small builders below make texts of any length, so a case states just its group, its parent
// and its limit.
TEST(NFeEvents, IniAndJsonTextsRepeatingAGroupPastTheLayoutAreRefusedWhole) {
  // Calls um with 1 up to n, as the section numbers of the INI text start at 1.
  auto vezes = [](std::size_t n, const std::function<std::string(std::size_t)>& um) {
    std::string s;
    for (std::size_t k = 1; k <= n; ++k) s += um(k);
    return s;
  };
  // Pads to three digits, so 7 gives 007 and 42 gives 042, while 990 stays as it is. The INI
  // sections are looked up by such numbers, and a gap in them would end the list early.
  auto tres = [](std::size_t k) {
    std::string s = std::to_string(k);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
  };
  auto iniEvento = [&](std::size_t k, const std::string& tp) {
    return "[EVENTO" + tres(k) + "]\nchNFe=" + kChave + "\ntpEvento=" + tp + "\n";
  };
  auto jsonEvento = [](const std::string& tp, const std::string& det) {
    return "{\"infEvento\":{\"chNFe\":\"" + kChave + "\",\"tpEvento\":\"" + tp + "\",\"detEvento\":" + det + "}}";
  };
  // Puts a comma before each element but the first, so the list can go straight between brackets.
  auto lista = [&](std::size_t n, const std::string& um) {
    return vezes(n, [&](std::size_t k) { return (k > 1 ? "," : "") + um; });
  };
  auto envelope = [](const std::string& eventos) { return "{\"envEvento\":{\"evento\":[" + eventos + "]}}"; };
  // The parent in the message depends on the format: an item group belongs to the section
  // EVENTO001 in INI text and to detEvento in JSON. The reading is a function of the number of
  // groups.
  struct Caso {
    std::string grupo, pai;
    std::size_t maximo;
    std::function<bool(TEventoNFe&, std::size_t)> ler;
  } casos[] = {
      {"evento", "envEvento", 20,
       [&](TEventoNFe& b, std::size_t n) {
         return b.LerFromIni(vezes(n, [&](std::size_t k) { return iniEvento(k, "110111"); }));
       }},
      {"itemPedido", "EVENTO001", 990,
       [&](TEventoNFe& b, std::size_t n) {
         return b.LerFromIni(iniEvento(1, "111500") + vezes(n, [&](std::size_t k) {
                               return "[itemPedido" + tres(k) + "]\nqtdeItem=1\nnumItem=" + std::to_string(k) + "\n";
                             }));
       }},
      {"detPag", "EVENTO001", 100,
       [&](TEventoNFe& b, std::size_t n) {
         return b.LerFromIni(iniEvento(1, "110750") +
                             vezes(n, [&](std::size_t k) { return "[detPag" + tres(k) + "]\nvPag=1.00\n"; }));
       }},
      {"evento", "envEvento", 20,
       // A member that adds no event is not one of the batch's.
       [&](TEventoNFe& b, std::size_t n) { return b.LerFromJSON(envelope("7,{}," + lista(n, jsonEvento("110111", "{}")))); }},
      {"itemPedido", "detEvento", 990,
       [&](TEventoNFe& b, std::size_t n) {
         return b.LerFromJSON(envelope(jsonEvento("111500", "{\"itemPedido\":[" + lista(n, "{\"numItem\":1,\"qtdeItem\":1}") + "]}")));
       }},
      {"gConsumo", "detEvento", 990,
       [&](TEventoNFe& b, std::size_t n) {
         return b.LerFromJSON(envelope(jsonEvento("211120", "{\"gConsumo\":[" + lista(n, "{\"nItem\":1}") + "]}")));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo + " de " + c.pai);
    TEventoNFe b;
    // The maximum has to be accepted before one more is tried; otherwise a reader that refuses
    // everything would pass the second half.
    ASSERT_TRUE(c.ler(b, c.maximo));
    ASSERT_FALSE(b.Evento.Count() == 0);
    // The count is 20 for the event lists and 1 for the item groups, so it is taken from the batch
    // and not written out.
    const std::size_t antes = b.Evento.Count();
    EXPECT_EQ(errorOf([&] { c.ler(b, c.maximo + 1); }), "O grupo " + c.grupo + " de " + c.pai + " se repete " +
                                                            std::to_string(c.maximo + 1) + " vezes; o leiaute admite até " +
                                                            std::to_string(c.maximo) + ".");
    EXPECT_EQ(b.Evento.Count(), antes);  // the batch as it was
  }
}

// Checks the model without any XML: where the authority code comes from, and the code and two
// texts of a type. DescEvento is the text that goes into the message, DescricaoTipoEvento the
// title, and the two can differ for one type.
TEST(NFeEvents, ModelNamesTheAuthorityAndTheTextsOfEachType) {
  TInfEvento e;
  e.chNFe = kChave;
  EXPECT_EQ(e.cOrgao(), 35);  // none set: the state of the key
  e.chNFe = "NFe" + kChave;
  // The state is read from the start of the key. With the NFe prefix in front there is no number
  // in that place and the result is 0, so the key has to be given bare.
  EXPECT_EQ(e.cOrgao(), 0);
  e.setcOrgao(91);
  // A value that was set goes before the one from the key.
  EXPECT_EQ(e.cOrgao(), 91);

  // descEvento is written as it stands here, so each text must be the layout's own.
  struct Row {
    // A null codigo means that the code is not checked for that row; the two texts still are.
    E tipo;
    const char* codigo;
    const char* desc;
    const char* titulo;
  } rows[] = {
      {E::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
      {E::teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DE NF-e"},
      {E::teCancSubst, "110112", "Cancelamento por substituicao", "Cancelamento por substituicao"},
      {E::teManifDestOperNaoRealizada, "210240", "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
      {E::teCanPedProrrog2, "111503", "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
      {E::teCancGenerico, "110001", "Cancelamento de Evento", "Evento de Cancelamento"},
      {E::teAtualizacaoDataPrevisaoEntrega, "112150", "Atualização da Data de Previsão de Entrega", "Não Definido"},
      {E::teManifPedTransfCredCBSSucessao, "212120",
       "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão",
       "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão"},
      {E::teMDFeCancelado2, nullptr, "MDF-e Cancelado", "MDF-e Cancelado"},
      {E::teNaoMapeado, nullptr, "", "Não Definido"},
  };
  for (const auto& r : rows) {
    e.tpEvento = r.tipo;
    EXPECT_EQ(e.DescEvento(), r.desc) << r.desc;
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(r.tipo), r.titulo) << r.desc;
    if (r.codigo) {
      EXPECT_EQ(e.TipoEvento(), r.codigo) << r.desc;
    }
  }
}

// Writes one event per row and expects no alert, a detail valid under its own schema and, once
// signed, a valid batch. Some types have several rows, because their layout changes with the
// recipient, the model or the reason.
TEST(NFeEvents, EveryEventWithAPublishedSchemaIsWrittenAsItsSchemaSays) {
  // Another number and another numeric code than kChave, so the replacement is a different
  // document.
  const std::string ref = pd::montarChaveAcesso(35, 25, 6, "12345678000195", 55, 1, 1300, 1, 10203041);
  const std::string hash = "YWJjZGVmZ2hpamtsbW5vcHFyc3Q=";  // 28 characters of base64
  const DateTime quando = DateTime::fromCivil(2025, 6, 11, 8, 30, 0);
  auto autor = [](TDetEvento& d) {
    d.cOrgaoAutor = 35;
    d.verAplic = "ORVANE 1.0";
  };
  // Built from its parts again, so the check digit fits model 65. The key tried in the writer's
  // test just had its two model digits exchanged.
  const std::string nfce = pd::montarChaveAcesso(35, 25, 6, "12345678000195", 65, 1, 1234, 1, 10203040);
  // The rows are filled by position. One that names an absent tag therefore has to spell out
  // kChave, even though it is the default, because chave comes first.
  struct Case {
    E tipo;
    const char* esquema;
    std::function<void(TDetEvento&)> fill;
    std::string chave = kChave;
    const char* ausente = nullptr;  // a tag its condition leaves out
  } cases[] = {
      {E::teCancSubst, "e110112", [&](TDetEvento& d) {
         autor(d);
         d.nProt = "135250000000001";
         d.xJust = "Nota substituida por outra";
         d.chNFeRef = ref;
       }},
      {E::teEPECNFe, "e110140NFe", [&](TDetEvento& d) {
         autor(d);
         d.dhEmi = quando;
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "110042490114";
         d.dest.UF = "RJ";
         d.dest.CNPJCPF = "11222333000181";
         d.vNF = Currency::fromUnits(100);
         d.vICMS = Currency::fromUnits(18);
       }},
      {E::teEPECNFe, "e110140NFe", [&](TDetEvento& d) {  // a recipient abroad
         autor(d);
         d.dhEmi = quando;
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "110042490114";
         // EX stands in for the state, and the document goes into idEstrangeiro instead of
         // CNPJCPF.
         d.dest.UF = "EX";
         d.dest.idEstrangeiro = "A1234567";
         d.vNF = Currency::fromUnits(100);
       }},
      {E::teEPECNFe, "e110140NFCe", [&](TDetEvento& d) {  // a consumer identified by CPF
         // Model 65 has its own detail schema, so this row needs both the NFCe file name and the
         // nfce key; one without the other would not match.
         autor(d);
         d.dhEmi = quando;
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "110042490114";
         d.dest.UF = "SP";
         d.dest.CNPJCPF = "11144477735";
         d.vNF = Currency::fromUnits(100);
       }, nfce},
      {E::teManifDestConfirmacao, "e210200", [](TDetEvento&) {}},
      {E::teManifDestCiencia, "e210210", [](TDetEvento&) {}},
      {E::teManifDestDesconhecimento, "e210220", [](TDetEvento&) {}},
      {E::teManifDestOperNaoRealizada, "e210240",
       [](TDetEvento& d) { d.xJust = "Mercadoria devolvida ao emitente"; }},
      {E::tePedProrrog1, "e111500", [](TDetEvento& d) {
         d.nProt = "135250000000001";
         auto& i = d.itemPedido.New();
         i.numItem = 1;
         i.qtdeItem = Currency::fromUnits(2);
       }},
      {E::teCanPedProrrog1, "e111502", [&](TDetEvento& d) {
         // Names the request being cancelled by its event id: ID, the type 111500, the key and the
         // sequence 01. The cancellation of the second kind refers to 111501 in the same way.
         d.idPedidoCancelado = "ID111500" + kChave + "01";
         d.nProt = "135250000000002";
       }},
      {E::tePedProrrog2, "e111501", [](TDetEvento& d) {
         d.nProt = "135250000000001";
         // Two items, so the schema also sees the group repeated.
         for (int n : {1, 2}) {
           auto& i = d.itemPedido.New();
           i.numItem = n;
           i.qtdeItem = Currency::parse("1.5");
         }
       }},
      {E::teCanPedProrrog2, "e111503", [&](TDetEvento& d) {
         d.idPedidoCancelado = "ID111501" + kChave + "01";
         d.nProt = "135250000000002";
       }},
      {E::teEPECNFe, "e110140NFCe", [&](TDetEvento& d) {  // a consumer from abroad
         autor(d);
         d.dhEmi = quando;
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "110042490114";
         d.dest.UF = "EX";
         d.dest.idEstrangeiro = "P1234567";
         d.vNF = Currency::fromUnits(100);
       }, nfce},
      {E::teComprEntregaNFe, "e110130", [&](TDetEvento& d) {
         autor(d);
         d.dhEntrega = quando;
         d.nDoc = "12345678909";
         d.xNome = "RECEBEDOR DA MERCADORIA";
         d.latGPS = -23.5505;
         d.longGPS = -46.6333;
         d.hashComprovante = hash;
         d.dhHashComprovante = quando;
       }},
      {E::teCancComprEntregaNFe, "e110131", [&](TDetEvento& d) {
         autor(d);
         d.nProtEvento = "135250000000003";
       }},
      {E::teAtorInteressadoNFe, "e110150", [&](TDetEvento& d) {
         autor(d);
         d.autXML.New().CNPJCPF = "11222333000181";
         d.tpAutorizacao = TAutorizacao::taPermite;
       }},
      {E::teInsucessoEntregaNFe, "e110192", [&](TDetEvento& d) {
         autor(d);
         d.dhTentativaEntrega = quando;
         d.nTentativa = 1;
         // With tmOutro the explanation belongs in the message. A later row keeps a text under
         // tmRecusa and expects the tag to be missing.
         d.tpMotivo = TtpMotivo::tmOutro;
         d.xJustMotivo = "Endereco do destinatario fechado";
         d.hashTentativaEntrega = hash;
         d.dhHashTentativaEntrega = quando;
       }},
      {E::teAtorInteressadoNFe, "e110150", [&](TDetEvento& d) {
         autor(d);
         d.autXML.New().CNPJCPF = "11144477735";
         // Without an authorisation the usage condition has to be left out, and the schema must
         // still accept the event.
         d.tpAutorizacao = TAutorizacao::taNaoInformar;
       }, kChave, "xCondUso"},
      {E::teInsucessoEntregaNFe, "e110192", [&](TDetEvento& d) {  // a reason of the list, without a text
         autor(d);
         d.dhTentativaEntrega = quando;
         // The attempt number and the time of the hash are left unset here; the event must still
         // pass without an alert.
         d.tpMotivo = TtpMotivo::tmRecusa;
         d.xJustMotivo = "Texto guardado que nao vai";
         d.hashTentativaEntrega = hash;
       }, kChave, "xJustMotivo"},
      {E::teCancInsucessoEntregaNFe, "e110193", [&](TDetEvento& d) {
         autor(d);
         d.nProtEvento = "135250000000004";
       }},
      {E::teConcFinanceira, "e110750", [&](TDetEvento& d) {
         autor(d);
         // The smallest payment the test expects to pass: means, value and date. The next row
         // fills the optional places as well, with a description that needs escaping.
         auto& p = d.detPag.New();
         p.tPag = TpcnFormaPagamento::fpDinheiro;
         p.vPag = Currency::fromUnits(100);
         p.dPag = DateTime::fromCivil(2025, 6, 10);
       }},
      {E::teConcFinanceira, "e110750", [&](TDetEvento& d) {  // a card payment with its places
         autor(d);
         auto& p = d.detPag.New();
         p.indPag = TpcnIndicadorPagamento::ipVista;
         p.tPag = TpcnFormaPagamento::fpCartaoCredito;
         p.xPag = "Cartao & <credito>";
         p.vPag = Currency::fromUnits(100);
         p.dPag = DateTime::fromCivil(2025, 6, 10);
         p.CNPJPag = "11222333000181";
         p.UFPag = "SP";
         p.CNPJIF = "99888777000166";
         p.tBand = TpcnBandeiraCartao::bcVisa;
         p.cAut = "A1B2";
         p.CNPJReceb = "12345678000195";
         p.UFReceb = "RJ";
       }},
      {E::teCancConcFinanceira, "e110751", [&](TDetEvento& d) {
         autor(d);
         d.nProtEvento = "135250000000005";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.esquema);
    TEventoNFe b;
    b.idLote = 3;
    // The fill writes straight into the item inside the batch, through the reference addEvent
    // returns.
    c.fill(addEvent(b, c.tipo, 1, c.chave).InfEvento.detEvento);
    ASSERT_TRUE(b.GerarXml());
    EXPECT_TRUE(b.ListaDeAlertas().empty()) << b.ListaDeAlertas().front();
    // The detail is checked on the parsed document before signing, since its schema knows nothing
    // of the frame or the signature.
    pd::SchemaCheck d = pd::XmlSchema::load(t::schemaFolder() / (std::string(c.esquema) + "_v1.00.xsd"))
                            ->validate(b.Document().root().find("detEvento"));
    EXPECT_TRUE(d.valid) << d.message << "\n" << detEvento(b.XmlEnvio);
    // The search is for the opening bracket and the name, which also matches a tag with attributes
    // or an empty one.
    if (c.ausente) {
      EXPECT_EQ(detEvento(b.XmlEnvio).find(std::string("<") + c.ausente), std::string::npos);
    }
    b.Assinar(signer());
    // The batch schema runs last, because the frame is complete only once the signature is in
    // place.
    pd::SchemaCheck f = schema("envEvento_v1.00.xsd", b.XmlEnvio);
    EXPECT_TRUE(f.valid) << f.message;
  }
}


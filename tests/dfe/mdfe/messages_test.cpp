/*
 * Checks the MDF-e web service messages: the query requests are compared as exact text and
 * validated against their schemas, and the answers are read from hand-built XML. Main fixtures
 * pass schema validation before being read, so a failed read points at the reader and not at the
 * sample. Damaged copies are then made by replacing or cutting text. Much of the checking is about
 * state: a refused answer must leave the object as the last good read left it, which is why
 * several tests reuse one object and depend on the order of their steps.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/messages/respostas.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"

using namespace orvane::testmdfe;
namespace pd = orvane::platform::dfe;
using EV = orvane::dfe::TZAZiTipoEvento;

namespace {

// Requests are compared character by character, so this must be exactly the namespace attribute
// the generators write.
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// A processed closing event as the authority returns it inside a status answer.
std::string procEvento(const std::string& chave, const std::string& nProt) {
  TEventoMDFe h;
  TInfEvento& e = h.Evento.New().InfEvento;
  e.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  e.chMDFe = chave;
  e.dhEvento = orvane::core::DateTime::fromCivil(2026, 3, 6, 14, 7, 9);
  e.tpEvento = EV::teEncerramento;
  e.nSeqEvento = 1;
  e.detEvento.nProt = "935260000012345";
  e.detEvento.dtEnc = orvane::core::DateTime::fromCivil(2026, 3, 6);
  e.detEvento.cUF = 33;
  e.detEvento.cMun = 3304557;
  // Fills XmlEnvio, which the signing below takes as its input.
  h.GerarXml();
  std::string assinado = signer().signText(h.XmlEnvio, "eventoMDFe", "infEvento");
  // Drops the XML declaration, since one is not allowed in the middle of the document this event
  // is embedded in. The signed text has to begin with a declaration for this to cut at the right
  // place.
  assinado.erase(0, assinado.find("?>") + 2);
  // The reply half is written by hand. Its event type 110112 is the closing code, matching
  // teEncerramento above, and nProt is what tells two events of one answer apart.
  return "<procEventoMDFe " + kNs + " versao=\"3.00\">" + assinado +
         "<retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cOrgao>35</cOrgao>"
         "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>" + chave +
         "</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>"
         "<dhRegEvento>2026-03-06T14:08:00-03:00</dhRegEvento><nProt>" + nProt +
         "</nProt></infEvento></retEventoMDFe></procEventoMDFe>";
}

// Only the outer status varies. The protocol group is written whatever cStat is, with its own
// status 100, so a reader that leaves the protocol empty for 217 has chosen to skip it rather than
// not found it.
std::string retConsSit(int cStat, bool eventos) {
  std::string chave = chaveValida(58, 123);
  std::string s = "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><cStat>" +
                  std::to_string(cStat) + "</cStat><xMotivo>Situacao</xMotivo><cUF>35</cUF>"
                  "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><chMDFe>" + chave +
                  "</chMDFe><dhRecbto>2026-03-05T08:10:00-03:00</dhRecbto><nProt>935260000012345</nProt>"
                  "<digVal>AAECAwQFBgcICQoLDA0ODxAREhM=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
                  "</xMotivo></infProt></protMDFe>";
  // The two events differ only in their protocol number, which lets a test check their order. The
  // event sits inside an outer element of the same name, so procEventoMDFe appears twice per
  // event.
  if (eventos)
    for (const char* n : {"935260000000001", "935260000000002"})
      s += "<procEventoMDFe versao=\"3.00\">" + procEvento(chave, n) + "</procEventoMDFe>";
  s += "<procInfraSA><nProtDTe>935260000777777</nProtDTe><dhProt>2026-03-05T09:00:00-03:00</dhProt></procInfraSA>";
  return s + "</retConsSitMDFe>";
}

}  // namespace

// The two query requests, byte for byte, and valid against their schemas.
TEST(MDFeMensagens, QueryRequestsAreExact) {
  TConsSitMDFe c;
  c.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  c.chMDFe = chaveValida(58, 123);
  const std::string sit = "<consSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" +
                          c.chMDFe + "</chMDFe></consSitMDFe>";
  EXPECT_EQ(c.GerarXML(), sit);
  EXPECT_EQ(c.ObterNomeArquivo(), c.chMDFe + "-ped-sit.xml");
  // Validates the expected text; the comparison above ties it to the generated one.
  pd::SchemaCheck s = schema("consSitMDFe_v3.00.xsd")->validate(sit);
  EXPECT_TRUE(s.valid) << s.message;

  struct Caso {
    const char* doc;
    const char* esperado;
  };
  // The punctuation has to be stripped, and the digits left choose the element: 14 give CNPJ, 11
  // give CPF.
  const Caso casos[] = {{"12.345.678/0001-95", "<CNPJ>12345678000195</CNPJ>"},
                        {"111.444.777-35", "<CPF>11144477735</CPF>"}};
  for (const Caso& k : casos) {
    TConsMDFeNaoEnc n;
    n.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    n.CNPJCPF = k.doc;
    const std::string esperado = "<consMDFeNaoEnc " + kNs +
                                 " versao=\"3.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ>" +
                                 k.esperado + "</consMDFeNaoEnc>";
    EXPECT_EQ(n.GerarXML(), esperado);
    pd::SchemaCheck v = schema("consMDFeNaoEnc_v3.00.xsd")->validate(esperado);
    EXPECT_TRUE(v.valid) << v.message;
  }
  // With no document set, the request still carries an empty CPF element instead of leaving it
  // out.
  TConsMDFeNaoEnc vazio;
  EXPECT_NE(vazio.GerarXML().find("<CPF></CPF></consMDFeNaoEnc>"), std::string::npos);
}

// The status answer: protocol only for the states that carry one, events replaced at
// each read, the infrastructure protocol; truncated answers give false and no events.
TEST(MDFeMensagens, StatusAnswer) {
  const std::string completo = retConsSit(100, true);
  pd::SchemaCheck v = schema("retConsSitMDFe_v3.00.xsd")->validate(completo);
  ASSERT_TRUE(v.valid) << v.message;

  TRetConsSitMDFe r;
  r.XmlRetorno = completo;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.cUF, 35);
  EXPECT_EQ(r.protMDFe.nProt, "935260000012345");
  EXPECT_EQ(r.protMDFe.chDFe, chaveValida(58, 123));
  EXPECT_NE(r.XMLprotMDFe.find("<infProt>"), std::string::npos);
  EXPECT_EQ(r.procInfraSA.nProtDTe, "935260000777777");
  ASSERT_EQ(r.procEventoMDFe.Count(), 2u);
  // Index 1 is the second event, so the protocol ending in 2 checked below also proves that order
  // is kept.
  const TRetEventoMDFe& ev = r.procEventoMDFe.Items(1).RetEventoMDFe;
  EXPECT_EQ(ev.InfEvento.tpEvento, EV::teEncerramento);
  ASSERT_EQ(ev.retEvento.Count(), 1u);
  EXPECT_EQ(ev.retEvento.Items(0).nProt, "935260000000002");

  TRetConsSitMDFe outro;
  // The text does hold a protocol, but status 217 must leave both the parsed fields and the raw
  // XML empty.
  outro.XmlRetorno = retConsSit(217, false);
  ASSERT_TRUE(outro.LerXml());
  EXPECT_EQ(outro.cStat, 217);
  EXPECT_EQ(outro.protMDFe.nProt, "");
  EXPECT_EQ(outro.XMLprotMDFe, "");

  // Reuses the object that held two events: a count of 0 shows that the list is replaced and not
  // added to.
  r.XmlRetorno = retConsSit(100, false);
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.procEventoMDFe.Count(), 0u);

  // The last 40 characters are exactly the closing tags of dhProt, procInfraSA and the root (9 +
  // 14 + 17), so the values are complete and only the structure is broken.
  r.XmlRetorno = completo.substr(0, completo.size() - 40);
  EXPECT_FALSE(r.LerXml());
  EXPECT_EQ(r.procEventoMDFe.Count(), 0u);
  r.XmlRetorno.clear();
  EXPECT_FALSE(r.LerXml());

  // An event of the answer that does not read refuses the whole answer: a closing
  // with a damaged time or code is never half taken, and nothing read before changes.
  auto estraga = [](std::string t, const std::string& de, const std::string& para) {
    // Searching from the end damages the second event, leaving the first one readable; a reader
    // that stored events as it went would be caught holding one. The text to replace must be
    // present, or replace throws.
    return t.replace(t.rfind(de), de.size(), para);
  };
  // Day 36 does not exist, and 13S starts with digits but is not a number.
  const std::pair<std::string, std::string> danos[] = {{"2026-03-06T14:08:00", "2026-03-36T14:08:00"},
                                                        {"<cStat>135</cStat>", "<cStat>13S</cStat>"}};
  for (const auto& [de, para] : danos) {
    SCOPED_TRACE(para);
    TRetConsSitMDFe d;
    // Reads a 217 answer first, so that a leak from the damaged one, which carries 100, a protocol
    // and events, would be visible.
    d.XmlRetorno = retConsSit(217, false);
    ASSERT_TRUE(d.LerXml());
    d.XmlRetorno = estraga(completo, de, para);
    EXPECT_FALSE(d.LerXml());
    EXPECT_EQ(d.cStat, 217);
    EXPECT_EQ(d.protMDFe.nProt, "");
    EXPECT_EQ(d.procEventoMDFe.Count(), 0u);
  }
  // A list of events no manifest has is refused before one is read.
  std::string mil;
  // Together with the two real events this makes 1002 in the answer.
  for (int i = 0; i < 1000; ++i) mil += "<procEventoMDFe/>";
  TRetConsSitMDFe muitos;
  muitos.XmlRetorno = estraga(completo, "<procInfraSA>", mil + "<procInfraSA>");
  EXPECT_FALSE(muitos.LerXml());
  EXPECT_EQ(muitos.procEventoMDFe.Count(), 0u);
}

// The not-closed answer and the event reply, fixtures validated first.
TEST(MDFeMensagens, NotClosedAndEventAnswers) {
  std::string naoEnc = "<retConsMDFeNaoEnc " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                       "<cStat>111</cStat><xMotivo>Consulta com MDF-e nao encerrado</xMotivo><cUF>35</cUF>";
  // The fixed part has 14 digits, so n must stay a single digit for a 15-digit protocol.
  for (int n = 1; n <= 3; ++n)
    naoEnc += "<infMDFe><chMDFe>" + chaveValida(58, n) + "</chMDFe><nProt>93526000000000" + std::to_string(n) +
              "</nProt></infMDFe>";
  naoEnc += "</retConsMDFeNaoEnc>";
  pd::SchemaCheck v = schema("retConsMDFeNaoEnc_v3.00.xsd")->validate(naoEnc);
  ASSERT_TRUE(v.valid) << v.message;
  TRetConsMDFeNaoEnc ne;
  ne.XmlRetorno = naoEnc;
  ASSERT_TRUE(ne.LerXml());
  EXPECT_EQ(ne.cStat, 111);
  ASSERT_EQ(ne.InfMDFe.Count(), 3u);
  EXPECT_EQ(ne.InfMDFe.Items(2).nProt, "935260000000003");
  // A cut answer is refused whole: the answer read before stays as it was.
  ne.XmlRetorno = naoEnc.substr(0, naoEnc.size() / 2);
  EXPECT_FALSE(ne.LerXml());
  EXPECT_EQ(ne.InfMDFe.Count(), 3u);
  EXPECT_EQ(ne.cStat, 111);
  // One listing more MDF-e than an answer may hold is refused naming the group.
  std::string demais = "<retConsMDFeNaoEnc " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><cStat>111</cStat>";
  // Counting from 0 through 20000 gives 20001 groups, one over the limit.
  for (int n = 0; n <= 20000; ++n) demais += "<infMDFe/>";
  ne.XmlRetorno = demais + "</retConsMDFeNaoEnc>";
  // Going over this limit raises an exception, while the cut text above gave false; callers meet
  // both ways of refusal.
  try {
    ne.LerXml();
    ADD_FAILURE() << "accepted";
  } catch (const EZAZiMDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("infMDFe de retConsMDFeNaoEnc se repete 20001 vezes"), std::string::npos)
        << e.what();
  }
  // The three manifests of the first good read are still there.
  EXPECT_EQ(ne.InfMDFe.Count(), 3u);

  const std::string ret = "<retEventoMDFe " + kNs + " versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS"
                          "</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
                          "<chMDFe>" + chaveValida(58, 123) + "</chMDFe><tpEvento>110111</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-06T14:08:00-03:00</dhRegEvento>"
                          "<nProt>935260000099999</nProt></infEvento></retEventoMDFe>";
  v = schema("retEventoMDFe_v3.00.xsd")->validate(ret);
  ASSERT_TRUE(v.valid) << v.message;
  TRetEventoMDFe re;
  re.XmlRetorno = ret;
  ASSERT_TRUE(re.LerXml());
  EXPECT_EQ(re.cStat, 135);
  ASSERT_EQ(re.retEvento.Count(), 1u);
  // Type 110111 is read as a cancellation.
  EXPECT_EQ(re.retEvento.Items(0).tpEvento, EV::teCancelamento);
  // The key in the reply belongs to the retEvento item; InfEvento describes the event itself,
  // which this text does not include.
  EXPECT_EQ(re.InfEvento.chMDFe, "");
  // A second read starts from empty lists.
  ASSERT_TRUE(re.LerXml());
  EXPECT_EQ(re.retEvento.Count(), 1u);
  // A reply registers the one event sent: a second result refuses it whole; and an
  // event whose documents repeat past any answer is refused, not held item by item.
  std::string dois = ret;
  // Copies the whole infEvento group and places it just before the closing tag, giving two results
  // in one reply.
  dois.insert(dois.find("</retEventoMDFe>"), ret.substr(ret.find("<infEvento>"),
                                                        ret.find("</retEventoMDFe>") - ret.find("<infEvento>")));
  re.XmlRetorno = dois;
  EXPECT_FALSE(re.LerXml());
  // The same reader is given an event document here, not a reply. Its 20001 infDoc items must be
  // refused with false, without any being kept in InfEvento.
  std::string docs = "<eventoMDFe " + kNs + " versao=\"3.00\"><infEvento Id=\"ID1101153526\"><tpAmb>2</tpAmb>"
                     "<tpEvento>110115</tpEvento><detEvento versaoEvento=\"3.00\"><evIncDFeMDFe>";
  for (int n = 0; n <= 20000; ++n) docs += "<infDoc/>";
  re.XmlRetorno = docs + "</evIncDFeMDFe></detEvento></infEvento></eventoMDFe>";
  EXPECT_FALSE(re.LerXml());
  EXPECT_EQ(re.retEvento.Count(), 1u);
  EXPECT_EQ(re.InfEvento.detEvento.infDoc.Count(), 0u);

  std::string amb3 = ret;
  // The 8 is the length of <tpAmb>2, so only the environment digit changes, to a code that is not
  // accepted.
  amb3.replace(amb3.find("<tpAmb>2"), 8, "<tpAmb>3");
  re.XmlRetorno = amb3;
  EXPECT_FALSE(re.LerXml());
  re.XmlRetorno = ret.substr(0, 120);
  EXPECT_FALSE(re.LerXml());
  // After five refusals the object still shows the one result and the status 135 of the last good
  // read.
  EXPECT_EQ(re.retEvento.Count(), 1u);
  EXPECT_EQ(re.cStat, 135);

  // A status or number that is no number makes the answer unreadable: it never reads
  // as 0 and is never taken for a status.
  auto estraga = [](std::string t, const std::string& de, const std::string& para) {
    // Unlike the helper of the status test, this one changes the first occurrence, which picks the
    // outer status in texts that also have one inside the protocol.
    return t.replace(t.find(de), de.size(), para);
  };
  re.XmlRetorno = estraga(ret, "<cStat>135", "<cStat>13S");
  EXPECT_FALSE(re.LerXml());
  re.XmlRetorno = estraga(ret, "<nSeqEvento>1", "<nSeqEvento>x");
  EXPECT_FALSE(re.LerXml());
  // The status or the protocol given twice.
  re.XmlRetorno = estraga(ret, "<cStat>135</cStat>", "<cStat>135</cStat><cStat>573</cStat>");
  EXPECT_FALSE(re.LerXml());
  re.XmlRetorno = estraga(ret, "<nProt>", "<nProt>1</nProt><nProt>");
  EXPECT_FALSE(re.LerXml());
  // The middle character is a letter l, not a digit.
  ne.XmlRetorno = estraga(naoEnc, "<cStat>111", "<cStat>1l1");
  EXPECT_FALSE(ne.LerXml());
  TRetConsSitMDFe sit("3.00");
  // The status ends in the letter O, so reading only its leading digits would give 10.
  sit.XmlRetorno = "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                   "<cStat>10O</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF></retConsSitMDFe>";
  EXPECT_FALSE(sit.LerXml());
  // The situation, its protocol or the protocol's number said twice.
  const std::string autorizado =
      "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>100</cStat>"
      "<xMotivo>Autorizado</xMotivo><cUF>35</cUF><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb>"
      "<nProt>935240000000001</nProt><cStat>100</cStat></infProt></protMDFe></retConsSitMDFe>";
  // The undamaged text is read first, so the refusals below can only come from the doubled parts.
  sit.XmlRetorno = autorizado;
  ASSERT_TRUE(sit.LerXml());
  EXPECT_EQ(sit.protMDFe.nProt, "935240000000001");
  // In turn: the outer status, the protocol group, the protocol number and the status inside the
  // protocol. The extra value differs from the real one except in the second case, where the group
  // itself is repeated.
  for (const auto& [de, para] : std::initializer_list<std::pair<std::string, std::string>>{
           {"<cStat>100</cStat><xMotivo>", "<cStat>100</cStat><cStat>217</cStat><xMotivo>"},
           {"</protMDFe>", "</protMDFe><protMDFe versao=\"3.00\"><infProt><cStat>100</cStat></infProt></protMDFe>"},
           {"<nProt>", "<nProt>935240000000002</nProt><nProt>"},
           {"<infProt>", "<infProt><cStat>110</cStat>"}}) {
    // A new object for every case, so no earlier result plays a part.
    TRetConsSitMDFe dobrada("3.00");
    dobrada.XmlRetorno = estraga(autorizado, de, para);
    EXPECT_FALSE(dobrada.LerXml()) << para;
  }
  TEventoMDFe h;
  // A bad number in cOrgao also refuses the text when read through the event class, and no
  // half-read event stays in its list.
  EXPECT_FALSE(h.LerXMLFromString(estraga(ret, "<cOrgao>35", "<cOrgao>S5")));
  EXPECT_EQ(h.Evento.Count(), 0u);
}

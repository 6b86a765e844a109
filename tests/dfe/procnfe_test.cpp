/*
 * Checks how a signed NF-e and its authorization protocol are joined into one nfeProc document.
 * Most tests start from one fixture note, signed once, and build a protocol around its key; the
 * joiner gets these as texts, as files in a scratch folder or as single fields. TProcNFe reports
 * through a bool, with the result and the alerts in its Gerador, while TProcDFe returns the text
 * and throws on most refusals. The key ties the two halves together: a protocol of another key
 * must not be joined. Results are checked against the schema, and in one test the signature is
 * verified as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/common/procdfe.h"
#include "dfe/nfe/xml/procnfe.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;

namespace {

// The infProt has no Id and no cMsg/xMsg. The key and number are pasted in as given, so a test can
// make a protocol for any key or tell two protocols apart by number.
std::string prot(const std::string& key, const std::string& nProt = "135250000012345") {
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic><chNFe>" + key +
         "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>" + nProt +
         "</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}

// The two belong together: key is the access key of the note in xml. The order matters, since the
// struct is filled by position.
struct Signed {
  std::string xml, key;
};

// The note is built and signed on the first call and kept for the whole run. The strings are
// copies, so they outlive the component that made them. Returning by value lets a test change its
// copy without touching the others.
Signed signedNFe() {
  static Signed s = [] {
    auto comp = t::makeComponent();
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    // Must come before XMLAssinado is read on the next line, which is meant to hold the signed
    // text.
    n.Assinar();
    return Signed{n.XMLAssinado(), n.NumID()};
  }();
  return s;
}

}  // namespace

TEST(ProcNFe, JoinsTheSignedDocumentAndItsProtocolIntoAValidSignedNfeProc) {
  Signed s = signedNFe();
  TProcNFe p;
  p.XML_NFe = s.xml;
  p.XML_prot = prot(s.key);
  p.Versao = "4.00";
  // The message looks at the first alert only if there is one, so a failure without alerts does
  // not index an empty list.
  ASSERT_TRUE(p.GerarXML()) << (p.Gerador.ListaDeAlertas.empty() ? "" : p.Gerador.ListaDeAlertas[0]);
  const std::string& out = p.Gerador.ArquivoFormatoXML;
  // rfind from position 0 can match only at the start, so a result of 0 means "begins with".
  // TProcNFe writes the XML declaration, and versao before xmlns; TProcDFe further down does
  // neither.
  EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns",
                      0),
            0u)
      << out.substr(0, 200);
  // The processed document validates against its schema and the signature still holds.
  auto schema = orvane::platform::dfe::XmlSchema::load(t::schemaFolder() / "procNFe_v4.00.xsd");
  auto check = schema->validate(out);
  EXPECT_TRUE(check.valid) << check.message;
  auto dir = t::scratchFolder("nfeproc");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // xmlsec command reads it. Binary mode keeps the bytes as generated, which matters for a
  // signature.
  std::ofstream(dir / "proc.xml", std::ios::binary) << out;
  std::string cmd;
  EXPECT_TRUE(t::xmlsecCommandVerifies(dir / "proc.xml", "infNFe", &cmd)) << cmd;

  // A text that already holds an nfeProc gives a new one around the inner NFe only.
  TProcNFe again;
  // The input is now the finished document, with a second protocol number to tell the new protocol
  // from the old.
  again.XML_NFe = out;
  again.XML_prot = prot(s.key, "135250000099999");
  again.Versao = "4.00";
  ASSERT_TRUE(again.GerarXML());
  const std::string& twice = again.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(twice.find("135250000012345"), std::string::npos);
  // The second search starts one character after the first match, so npos means there is a single
  // nfeProc and no nesting.
  EXPECT_EQ(twice.find("<nfeProc", twice.find("<nfeProc") + 1), std::string::npos);
}

TEST(ProcNFe, AProtocolOfAnotherKeyIsNotJoined) {
  Signed s = signedNFe();
  TProcNFe p;
  p.XML_NFe = s.xml;
  std::string other = s.key;
  // Changes one character to a digit that is certain to differ. The key keeps its length, so only
  // a comparison of the content can notice it.
  other[30] = other[30] == '9' ? '8' : '9';
  p.XML_prot = prot(other);
  p.Versao = "4.00";
  EXPECT_FALSE(p.GerarXML());
  // A refusal leaves no partial output that a caller could save by mistake.
  EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());
  ASSERT_EQ(p.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_NE(p.Gerador.ListaDeAlertas[0].find("difere da chave da NF-e"), std::string::npos);
}

TEST(ProcNFe, HostileOrMalformedTextsAreRefusedWithAReason) {
  Signed s = signedNFe();
  struct Case {
    // The first three rows spoil the protocol, the other four the document. expect is a part of
    // the first alert, so each row also fixes which check stops it. The NF-e without a namespace
    // is reported as not found, and 17 MiB of trailing spaces go over the size limit although the
    // document itself is good.
    std::string nfe, protocol, expect;
  } cases[] = {
      {s.xml, "<!DOCTYPE p [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><protNFe>&b;</protNFe>", "DTD"},
      {s.xml, "<protNFe><infProt><chNFe>" + s.key + "</chNFe></infProt>", "mal formado"},
      {s.xml, "<outra/>", "Protocolo"},
      {"<!DOCTYPE NFe SYSTEM \"file:///etc/passwd\"><NFe xmlns=\"x\"/>", prot(s.key), "DTD"},
      {"<NFe><infNFe Id=\"NFe" + s.key + "\"/></NFe>", prot(s.key), "NF-e não encontrada"},
      {s.xml + std::string(17u * 1024u * 1024u, ' '), prot(s.key), "limite"},
      // Markup hidden in a comment must not survive into the joined text.
      {"<!--<NFe xmlns--><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + s.key + "\"/></NFe>",
       prot(s.key), "mal formado"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so the first alert belongs to this row.
    TProcNFe p;
    p.XML_NFe = c.nfe;
    p.XML_prot = c.protocol;
    p.Versao = "4.00";
    EXPECT_FALSE(p.GerarXML()) << c.expect;
    EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.empty());
    ASSERT_FALSE(p.Gerador.ListaDeAlertas.empty()) << c.expect;
    EXPECT_NE(p.Gerador.ListaDeAlertas[0].find(c.expect), std::string::npos) << p.Gerador.ListaDeAlertas[0];
  }
}

TEST(ProcNFe, AssemblesTheProtocolFromFieldsReceiptAndSituationAnswers) {
  Signed s = signedNFe();
  auto dir = t::scratchFolder("procnfe-files");
  // Written once; the objects below read the document from this path, each with another source for
  // its protocol.
  std::ofstream(dir / "nfe.xml", std::ios::binary) << s.xml;

  // First source: single fields. No protocol text or file is given, so GerarXML builds the
  // protocol, leaves it in XML_prot and takes the key from the document.
  TProcNFe f;
  f.PathNFe = (dir / "nfe.xml").string();
  f.Versao = "4.00";
  f.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  f.verAplic = "SP_NFE";
  f.nProt = "135250000012345";
  // The value has no offset of its own; the protocol shows it as 2025-06-10T10:31:00-03:00.
  f.dhRecbto = DateTime::fromCivil(2025, 6, 10, 10, 31, 0);
  f.cStat = 100;
  f.xMotivo = "Autorizado o uso da NF-e";
  ASSERT_TRUE(f.GerarXML()) << f.Gerador.ListaDeAlertas.size();
  EXPECT_EQ(f.chNFe, s.key);
  // The Id is "ID" followed by the protocol number.
  EXPECT_NE(f.XML_prot.find("<infProt Id=\"ID135250000012345\">"), std::string::npos);
  EXPECT_NE(f.XML_prot.find("<dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto>"), std::string::npos);
  // Without a message of the authority the optional pair cMsg/xMsg is left out (the
  // layout has no empty form of it), as is an empty digest; with one it is written.
  EXPECT_EQ(f.XML_prot.find("<cMsg>"), std::string::npos) << f.XML_prot;
  EXPECT_EQ(f.XML_prot.find("<digVal>"), std::string::npos) << f.XML_prot;
  TProcNFe m;
  m.PathNFe = f.PathNFe;
  m.Versao = "4.00";
  m.verAplic = "SP_NFE";
  m.nProt = "135250000012346";
  m.dhRecbto = f.dhRecbto;
  m.cStat = 100;
  m.xMotivo = "Autorizado o uso da NF-e";
  // The counterpart of the case above: with both values set, the pair is written, code first.
  m.cMsg = 203;
  m.xMsg = "Mensagem da SEFAZ";
  ASSERT_TRUE(m.GerarXML());
  EXPECT_NE(m.XML_prot.find("<cMsg>203</cMsg><xMsg>Mensagem da SEFAZ</xMsg>"), std::string::npos) << m.XML_prot;

  // Second source: a receipt answer with two protocols. The one for another key stands first, so
  // taking the first found would give number 1 in place of 135250000077777.
  std::ofstream(dir / "ret.xml") << "<retConsReciNFe>" << prot("35000000000000000000000000000000000000000000", "1")
                                 << prot(s.key, "135250000077777") << "</retConsReciNFe>";
  TProcNFe r;
  r.PathNFe = (dir / "nfe.xml").string();
  r.PathRetConsReciNFe = (dir / "ret.xml").string();
  r.Versao = "4.00";
  ASSERT_TRUE(r.GerarXML());
  EXPECT_NE(r.XML_prot.find("135250000077777"), std::string::npos);
  EXPECT_NE(r.XML_prot.find("<infProt Id=\"ID135250000077777\">"), std::string::npos);

  // Third source: a situation answer of a cancelled note. It holds two protocol numbers, and the
  // result must carry the one from retCancNFe, 135250000088888, and not the 1 from protNFe. The
  // status 101 comes from the answer itself.
  std::ofstream(dir / "sit.xml") << "<retConsSitNFe><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat>"
                                    "<xMotivo>Cancelamento homologado</xMotivo><chNFe>"
                                 << s.key
                                 << "</chNFe><protNFe><infProt><nProt>1</nProt></infProt></protNFe>"
                                    "<retCancNFe><infCanc><dhRecbto>2025-06-11T09:00:00-03:00</dhRecbto>"
                                    "<nProt>135250000088888</nProt></infCanc></retCancNFe></retConsSitNFe>";
  TProcNFe c;
  c.PathNFe = (dir / "nfe.xml").string();
  c.PathRetConsSitNFe = (dir / "sit.xml").string();
  c.Versao = "4.00";
  ASSERT_TRUE(c.GerarXML());
  EXPECT_NE(c.XML_prot.find("<infProt Id=\"ID135250000088888\">"), std::string::npos);
  EXPECT_NE(c.XML_prot.find("<cStat>101</cStat>"), std::string::npos);

  // Each processed document assembled here passes the published schema, also from a
  // situation answer without digest or message of the authority.
  auto schema = orvane::platform::dfe::XmlSchema::load(t::schemaFolder() / "procNFe_v4.00.xsd");
  // Pointers, so the loop looks at the four objects already filled above and does not copy them.
  for (TProcNFe* p : {&f, &m, &r, &c}) {
    auto check = schema->validate(p->Gerador.ArquivoFormatoXML);
    EXPECT_TRUE(check.valid) << check.message << "\n" << p->XML_prot;
  }

  // A situation answer larger than any the reader takes is refused unread, with an
  // alert that says so.
  {
    const auto grande = dir / "sit-grande.xml";
    std::ofstream(grande).put('<');
    // Sets the size without writing the content: 16 x 1048576 + 1 = 16777217 bytes, the figure the
    // alert must quote. The stream above is already closed at this point.
    std::filesystem::resize_file(grande, (16u << 20) + 1);
    TProcNFe g;
    g.PathNFe = (dir / "nfe.xml").string();
    g.PathRetConsSitNFe = grande.string();
    g.Versao = "4.00";
    EXPECT_FALSE(g.GerarXML());
    ASSERT_EQ(g.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(g.Gerador.ListaDeAlertas[0].find("XR06"), std::string::npos);
    EXPECT_NE(g.Gerador.ListaDeAlertas[0].find("tem 16777217 bytes, mais do que um documento XML."), std::string::npos)
        << g.Gerador.ListaDeAlertas[0];
    // Keeps a file of this size from staying in the scratch folder.
    std::filesystem::remove(grande);
  }

  // With nothing filled in, GerarXML does not stop at the first gap. It collects three alerts, in
  // this order.
  TProcNFe none;
  EXPECT_FALSE(none.GerarXML());
  ASSERT_EQ(none.Gerador.ListaDeAlertas.size(), 3u);
  EXPECT_NE(none.Gerador.ListaDeAlertas[0].find("XR04"), std::string::npos);
  EXPECT_NE(none.Gerador.ListaDeAlertas[1].find("XR01"), std::string::npos);
  EXPECT_NE(none.Gerador.ListaDeAlertas[2].find("XR06"), std::string::npos);
}

TEST(ProcDFe, WritesAnyFamilyAndRefusesAForeignProtocol) {
  Signed s = signedNFe();
  // The arguments are the version, the namespace as a complete attribute, the name of the wrapper
  // and the name of the document element. The last two are what make the class serve more than one
  // family.
  TProcDFe p("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
  p.XML_DFe = s.xml;
  p.XML_prot = prot(s.key);
  std::string out = p.GerarXML();
  EXPECT_EQ(out.rfind("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe xmlns", 0), 0u);
  EXPECT_EQ(out.find("<?xml"), std::string::npos);
  TProcDFe q("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
  q.XML_DFe = s.xml;
  // As long as a real key but with other digits, so the refusal comes from the comparison with the
  // document. TProcDFe throws here, where TProcNFe returns false.
  q.XML_prot = prot(std::string(44, '1'));
  EXPECT_THROW(q.GerarXML(), std::runtime_error);
  TProcDFe r("4.00", "", "nfeProc", "NFe");
  EXPECT_THROW(r.GerarXML(), std::runtime_error);  // no file, no texts
}

TEST(ProcDFe, AssemblesTheProtocolFromAnswerFilesOrFields) {
  Signed s = signedNFe();
  auto dir = t::scratchFolder("procdfe-files");
  std::ofstream(dir / "nfe.xml", std::ios::binary) << s.xml;
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
  // Gives a new joiner with only the document path set, so each case below adds just its own
  // source for the protocol.
  auto proc = [&] {
    TProcDFe p("4.00", ns, "nfeProc", "NFe");
    p.PathDFe = (dir / "nfe.xml").string();
    return p;
  };
  const std::string other(44, '3');

  // A receipt answer: the protocol of the document's key, wherever it stands.
  std::ofstream(dir / "reci.xml") << "<retConsReciNFe>" << prot(other, "135250000000001")
                                  << prot(s.key, "135250000077777") << "</retConsReciNFe>";
  TProcDFe r = proc();
  r.PathRetConsReciDFe = (dir / "reci.xml").string();
  std::string out = r.GerarXML();
  EXPECT_EQ(out.rfind("<nfeProc " + ns + " versao=\"4.00\"><NFe xmlns", 0), 0u) << out;
  EXPECT_NE(out.find("<infProt Id=\"ID135250000077777\">"), std::string::npos) << out;
  // The key was not set by the test; it was read from the document and then used to choose the
  // protocol.
  EXPECT_EQ(r.chDFe, s.key);

  // No protocol for the key: nothing joined, and no exception.
  std::ofstream(dir / "reci-outra.xml") << "<retConsReciNFe>" << prot(other) << "</retConsReciNFe>";
  TProcDFe n = proc();
  n.PathRetConsReciDFe = (dir / "reci-outra.xml").string();
  // An answer file without the key gives an empty result, unlike a foreign protocol passed as
  // text, which throws in the test above. Callers have to handle both outcomes.
  EXPECT_EQ(n.GerarXML(), "");
  EXPECT_EQ(n.XML_prot, "");
  EXPECT_EQ(n.XML_DFe, s.xml);  // the document read stays

  // A situation answer of a cancelled document: the protocol from the cancellation.
  std::ofstream(dir / "sit.xml") << "<retConsSitNFe><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat>"
                                    "<xMotivo>Cancelamento homologado</xMotivo><chNFe>"
                                 << s.key
                                 << "</chNFe><retCancNFe><infCanc><dhRecbto>2025-06-11T09:00:00-03:00</dhRecbto>"
                                    "<nProt>135250000088888</nProt></infCanc></retCancNFe></retConsSitNFe>";
  TProcDFe c = proc();
  c.PathRetConsSitDFe = (dir / "sit.xml").string();
  out = c.GerarXML();
  // The answer has no protNFe at all, so this element is built: environment and status from the
  // answer, number and time from the cancellation.
  EXPECT_NE(out.find("<protNFe versao=\"4.00\"><infProt Id=\"ID135250000088888\"><tpAmb>2</tpAmb>"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("<dhRecbto>2025-06-11T09:00:00-03:00</dhRecbto><nProt>135250000088888</nProt>"),
            std::string::npos);

  // From the fields: only the digits of the protocol number, the receipt time with the
  // offset of the key's state.
  TProcDFe f = proc();
  f.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  f.verAplic = "SP_NFE";
  // The separators are dropped, so the Id and nProt both read 135250000012345.
  f.nProt = "135.250.000/012-345";
  f.dhRecbto = DateTime::fromCivil(2025, 6, 10, 10, 31, 0);
  f.cStat = 100;
  f.xMotivo = "Autorizado o uso da NF-e";
  out = f.GerarXML();
  EXPECT_NE(out.find("<infProt Id=\"ID135250000012345\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><chNFe>" + s.key +
                     "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>135250000012345</nProt>"),
            std::string::npos)
      << out;
  // Without digest or message of the authority (the situation answer above has neither)
  // the optional elements are left out, so both documents pass the published schema.
  auto schema = orvane::platform::dfe::XmlSchema::load(t::schemaFolder() / "procNFe_v4.00.xsd");
  // GerarXML is called on c a second time here, so the check also covers a repeated call on an
  // object that already holds its document and protocol.
  for (const std::string& x : {c.GerarXML(), out}) {
    EXPECT_EQ(x.find("<cMsg>"), std::string::npos) << x;
    auto check = schema->validate(x);
    EXPECT_TRUE(check.valid) << check.message;
  }

  // A receipt answer larger than any the reader takes is refused unread.
  {
    const auto grande = dir / "reci-grande.xml";
    std::ofstream(grande).put('<');
    std::filesystem::resize_file(grande, (16u << 20) + 1);
    TProcDFe g = proc();
    g.PathRetConsReciDFe = grande.string();
    // A try block in place of EXPECT_THROW, since the exact message with path and size is checked
    // as well.
    try {
      g.GerarXML();
      ADD_FAILURE() << "a file of any size is read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "O arquivo " + grande.string() + " tem 16777217 bytes, mais do que um documento XML.");
    }
    std::filesystem::remove(grande);
  }

  // No document file: refused before anything else is read.
  TProcDFe vazio("4.00", ns, "nfeProc", "NFe");
  // A protocol number is given, so the missing document is what stops the join.
  vazio.nProt = "135250000012345";
  try {
    vazio.GerarXML();
    ADD_FAILURE() << "joined without a document";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Arquivo não encontrado");
  }

  // A document file that carries no key of its family.
  std::ofstream(dir / "sem-chave.xml") << "<NFe xmlns=\"x\"><infNFe Id=\"CTe1\"/></NFe>";
  TProcDFe semChave("4.00", ns, "nfeProc", "NFe");
  semChave.PathDFe = (dir / "sem-chave.xml").string();
  semChave.nProt = "135250000012345";
  try {
    semChave.GerarXML();
    ADD_FAILURE() << "joined without a key";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Numero da chave da DFe:Nenhum valor informado");
  }
}

// Here the note's own writer makes the wrapper: no TProcNFe takes part and the note is not signed.
// Filling procNFe in the model is enough for GerarXML to put the document inside an nfeProc.
TEST(ProcNFe, TheWriterPutsAProtocolOfTheModelAfterTheDocument) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().procNFe.nProt = "135250000012345";
  n.NFe().procNFe.cStat = 100;
  n.NFe().procNFe.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  n.NFe().procNFe.dhRecbto = DateTime::fromCivil(2025, 6, 10, 10, 31, 0);
  std::string x = n.GerarXML();
  EXPECT_NE(x.find("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe xmlns="), std::string::npos);
  // The infProt of this writer has no Id, unlike the protocols assembled in the tests above.
  EXPECT_NE(x.find("</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"), std::string::npos);
  EXPECT_NE(x.find("<digVal/>"), std::string::npos);  // written even when empty
}

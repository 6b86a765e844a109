#include <gtest/gtest.h>

#include <fstream>

#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"

namespace dfe = orvane::platform::dfe;

namespace {

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string refusal(const std::string& xml, dfe::ParseLimits limits = {}) {
  try {
    dfe::XmlDocument::parseUntrusted(xml, limits);
  } catch (const dfe::XmlParseError& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(XmlDocument, BuildsNamespacedTreeAndWritesItUnchanged) {
  dfe::XmlDocument doc;
  auto root = doc.createRoot("NFe", "http://www.portalfiscal.inf.br/nfe");
  auto inf = root.addChild("infNFe");
  inf.setAttribute("Id", "NFe1");
  inf.addChild("xNome", "A & B <C>");
  inf.addChild("vazio");
  root.addChild("qrCode").setCData("https://x/?a=1&b=2");
  EXPECT_EQ(doc.toString(false),
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"><xNome>A &amp; B &lt;C&gt;</xNome>"
            "<vazio/></infNFe><qrCode><![CDATA[https://x/?a=1&b=2]]></qrCode></NFe>");
  EXPECT_EQ(inf.namespaceUri(), "http://www.portalfiscal.inf.br/nfe");
  EXPECT_EQ(root.find("xNome").text(), "A & B <C>");
  EXPECT_EQ(doc.toString(true).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

// What a writer puts in a text, an attribute or a CDATA section comes out as a
// document that reads back: characters XML leaves out become blanks, bytes that are
// no UTF-8 question marks, and everything else stays as given.
TEST(XmlDocument, TextsXmlCannotCarryAreWrittenSoTheDocumentReadsBack) {
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"controls", std::string("A\x01" "B\x08" "C\x0b" "D\x1f" "E") + '\0' + "F", "A B C D E F"},
      {"tab and line feed", "A\tB\nC", "A\tB\nC"},
      {"non-characters", "A\xef\xbf\xbe" "B\xef\xbf\xbf" "C", "A B C"},
      {"accents, a C1 control and a character past the basic plane", "Ação\xc2\x85\xf0\x9f\x98\x80",
       "Ação\xc2\x85\xf0\x9f\x98\x80"},
      {"bytes that are no UTF-8", "A\xff" "B\xc3" "C\xed\xa0\x80" "D\xc0\xaf" "E\xf8\x88\x80\x80\x80",
       "A?B?C???D??E?????"},
      {"a sequence cut at the end", "A\xe2\x82", "A??"},
  };
  for (const auto& c : cases) {
    dfe::XmlDocument doc;
    auto root = doc.createRoot("r", "urn:x");
    root.addChild("t", c.in);
    root.addChild("c").setCData(c.in);
    root.addChild("a").setAttribute("v", c.in);
    std::string text = doc.toString(true);
    dfe::XmlDocument back;
    ASSERT_NO_THROW(back = dfe::XmlDocument::parseUntrusted(text)) << c.name << "\n" << text;
    EXPECT_EQ(back.root().child("t").text(), c.out) << c.name;
    EXPECT_EQ(back.root().child("c").text(), c.out) << c.name;
    EXPECT_EQ(back.root().child("a").attribute("v"), c.out) << c.name;
  }
}

TEST(XmlDocument, ParsesOutsideTextAndReadsIt) {
  auto doc = dfe::XmlDocument::parseUntrusted(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a xmlns=\"urn:x\"><b k=\"v\">çã</b><b>2</b></a>");
  auto a = doc.root();
  EXPECT_EQ(a.name(), "a");
  ASSERT_EQ(a.children("b").size(), 2u);
  EXPECT_EQ(a.child("b").attribute("k"), "v");
  EXPECT_EQ(a.child("b").text(), "çã");
}

TEST(XmlDocument, HostileAndMalformedTextIsRefusedWithAReason) {
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>";
  EXPECT_NE(refusal(laughs).find("DTD"), std::string::npos);
  const std::string external = "<!-- c --><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>";
  EXPECT_NE(refusal(external).find("DTD"), std::string::npos);
  EXPECT_NE(refusal("<r>&x;</r>").find("mal formado"), std::string::npos);
  EXPECT_NE(refusal("<a><b></a>").find("mal formado"), std::string::npos);
  EXPECT_NE(refusal("   ").find("vazio"), std::string::npos);
  EXPECT_NE(refusal(std::string(2000, ' ') + "<a/>", dfe::ParseLimits{1000}).find("limite"), std::string::npos);
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  EXPECT_NE(refusal(deep).find("mal formado"), std::string::npos);
  // The reason reads in Portuguese, naming the line, whatever the parser's own words.
  for (const auto& [texto, razao] :
       {std::pair{"<a>\n<b>x</b>", "linha 2: o documento acaba"}, std::pair{"<a></b>", "não corresponde à tag aberta"},
        std::pair{"<a/><b/>", "conteúdo depois do fim"}, std::pair{"<a>A & B</a>", "use &amp;"},
        std::pair{"<a k=\"<\"/>", "um < dentro do valor"}, std::pair{"<a k=\"1\" k=\"2\"/>", "atributo repetido"}}) {
    SCOPED_TRACE(texto);
    const std::string r = refusal(texto);
    EXPECT_NE(r.find(razao), std::string::npos) << r;
    for (const char* ingles : {"Premature", "mismatch", "Extra content", "not defined", "expected"})
      EXPECT_EQ(r.find(ingles), std::string::npos) << r;
  }
}

class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = orvane::testdfe::scratchFolder("schema");
    writeFile(dir / "tipos.xsd",
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
              "xmlns=\"urn:t\" elementFormDefault=\"qualified\">"
              "<xs:simpleType name=\"TCod\"><xs:restriction base=\"xs:string\"><xs:pattern value=\"[0-9]{3}\"/>"
              "</xs:restriction></xs:simpleType></xs:schema>");
    writeFile(dir / "doc_v1.00.xsd",
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
              "xmlns=\"urn:t\" elementFormDefault=\"qualified\"><xs:include schemaLocation=\"tipos.xsd\"/>"
              "<xs:element name=\"doc\"><xs:complexType><xs:sequence><xs:element name=\"cod\" type=\"TCod\"/>"
              "</xs:sequence></xs:complexType></xs:element></xs:schema>");
  }
  std::filesystem::path dir;
};

TEST_F(SchemaTest, CompilesOnceWithRelativeIncludesAndValidates) {
  auto s = dfe::XmlSchema::load(dir / "doc_v1.00.xsd");
  EXPECT_EQ(s.get(), dfe::XmlSchema::load(dir / "doc_v1.00.xsd").get());
  EXPECT_TRUE(s->validate("<doc xmlns=\"urn:t\"><cod>123</cod></doc>").valid);
  auto bad = s->validate("<doc xmlns=\"urn:t\"><cod>12</cod></doc>");
  EXPECT_FALSE(bad.valid);
  EXPECT_NE(bad.message.find("cod"), std::string::npos);

  dfe::XmlDocument doc;
  doc.createRoot("doc", "urn:t").addChild("cod", "999");
  EXPECT_TRUE(s->validate(doc).valid);
}

TEST_F(SchemaTest, HostileInputToTheCheckIsRefusedNotExpanded) {
  auto s = dfe::XmlSchema::load(dir / "doc_v1.00.xsd");
  auto r = s->validate("<!DOCTYPE doc [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><doc xmlns=\"urn:t\"><cod>&e;</cod></doc>");
  EXPECT_FALSE(r.valid);
  EXPECT_NE(r.message.find("DTD"), std::string::npos);
  EXPECT_FALSE(s->validate("<doc xmlns=\"urn:t\"><cod>123</cod>").valid);
}

TEST_F(SchemaTest, MissingFileAndNetworkImportsAreErrors) {
  EXPECT_THROW(dfe::XmlSchema::load(dir / "none.xsd"), dfe::DfeError);
  writeFile(dir / "net.xsd",
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:n\" xmlns:o=\"urn:o\">"
            "<xs:import namespace=\"urn:o\" schemaLocation=\"http://127.0.0.1:9/o.xsd\"/>"
            "<xs:element name=\"n\" type=\"o:T\"/></xs:schema>");
  EXPECT_THROW(dfe::XmlSchema::load(dir / "net.xsd"), dfe::DfeError);
}

TEST(XmlDocument, AnElementTakenAsATextOfItsOwnDeclaresTheNamespacesItUses) {
  auto doc = dfe::XmlDocument::parseUntrusted(
      "<a:root xmlns:a=\"urn:a\" xmlns=\"urn:d\"><a:prot v=\"1\"><inf><x>1</x></inf></a:prot></a:root>");
  auto prot = doc.root().child("prot");
  std::string inside = prot.outerXml();
  std::string alone = prot.standaloneXml();
  EXPECT_EQ(inside.find("xmlns"), std::string::npos) << inside;
  auto again = dfe::XmlDocument::parseUntrusted(alone);
  EXPECT_EQ(again.root().name(), "prot");
  EXPECT_EQ(again.root().namespaceUri(), "urn:a");
  EXPECT_EQ(again.root().child("inf").namespaceUri(), "urn:d");
  EXPECT_EQ(again.root().child("inf").child("x").text(), "1");
}

/*
 * Checks how TProcCTe joins a CT-e and its authorisation protocol into one processed document.
 * GerarXML is run with the protocol given as text, as separate fields, or inside an answer file,
 * and the result is read from Gerador.ArquivoFormatoXML. Its return value tells whether assembly
 * failed, not whether there is output: some cases return true with an empty text. Failures are
 * checked through Gerador's alert list. Small documents come from documento, and arquivo puts
 * texts on disk for the cases that work with paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "dfe/cte/xml/proccte.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using orvane::dfe::cte::TProcCTe;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;

namespace {

// The two keys differ in the model, the 21st and 22nd digits (57 or 67), and in the last digit.
// The model digits matter because the wrapper's name is chosen from them.
const std::string kChave57 = "35240512345678000195570010000012341123456787";
const std::string kChave67 = "35240512345678000195670010000012341123456780";

// Builds the smallest document the assembly needs: a root, the namespace, and an Id of "CTe"
// followed by the key.
std::string documento(const std::string& root, const std::string& chave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + " xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" +
         chave + "\" versao=\"4.00\"/></" + root + ">";
}

const std::string kProt = "<protCTe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protCTe>";

// Writes the text in binary mode to a scratch folder named after the file and returns its path.
// The temporary stream is closed before the return, so the caller can read the file at once.
std::string arquivo(const std::string& name, const std::string& text) {
  auto f = t::scratchFolder("proccte-" + name) / name;
  std::ofstream(f, std::ios::binary) << text;
  return f.string();
}

}  // namespace

TEST(TProcCTe, WrapperByModelFromBothTexts) {
  struct Caso {
    std::string root, chave, wrapper;
  };
  for (const Caso& c : {Caso{"CTeOS", kChave67, "cteOSProc"}, Caso{"CTe", kChave57, "cteProc"},
                        Caso{"CTeSimp", kChave57, "cteSimpProc"}}) {
    TProcCTe p;
    p.Versao = "4.00";
    // The trailing comment lies outside the root element and must not reach the output.
    p.XML_CTe = documento(c.root, c.chave) + "<!-- depois -->";
    p.XML_prot = kProt;
    EXPECT_TRUE(p.GerarXML());
    // Compares the whole text: the document's own XML declaration is gone, a single one opens the
    // result, and the protocol stands last inside the wrapper. The CTeSimp case shares its key
    // with CTe, so there the root's name decides the wrapper.
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + c.wrapper +
                  " versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><" + c.root +
                  " xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" + c.chave + "\" versao=\"4.00\"/></" +
                  c.root + ">" + kProt + "</" + c.wrapper + ">");
    EXPECT_EQ(p.chCTe, c.chave);
  }
  // No identifier: the key is empty and the model falls back to 57.
  TProcCTe semId;
  semId.XML_CTe = "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte/></CTe>";
  semId.XML_prot = kProt;
  EXPECT_TRUE(semId.GerarXML());
  EXPECT_EQ(semId.chCTe, "");
  EXPECT_NE(semId.Gerador.ArquivoFormatoXML.find("<cteProc"), std::string::npos);
  // Only one of the texts: nothing is assembled or written.
  TProcCTe um;
  um.XML_CTe = documento("CTe", kChave57);
  // Returns true although nothing was produced, so a caller has to look at the text as well as the
  // result.
  EXPECT_TRUE(um.GerarXML());
  EXPECT_EQ(um.Gerador.ArquivoFormatoXML, "");
}

TEST(TProcCTe, FieldModeEscapesTheValuesAndWritesInfFiscoWhenAsked) {
  TProcCTe p;
  // No protocol text and no answer file are given, so the protocol is built from the fields set
  // below.
  p.PathCTe = arquivo("cte.xml", documento("CTe", kChave57));
  p.Versao = "4.00";
  p.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  p.verAplic = "SP";
  p.nProt = "135240000012345";
  p.cStat = 100;
  // Holds characters that XML reserves. Parsing the output and getting the same text back shows
  // that they were escaped once.
  p.xMotivo = "A & B <autorizado>";
  p.dhRecbto = orvane::core::DateTime::fromCivil(2024, 5, 31, 14, 6, 10);
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.size();
  const std::string& out = p.Gerador.ArquivoFormatoXML;
  auto doc = pd::XmlDocument::parseUntrusted(out);
  EXPECT_EQ(doc.root().find("xMotivo").text(), "A & B <autorizado>");
  // The reception time with the state's offset, the protocol number given kept.
  EXPECT_EQ(doc.root().find("dhRecbto").text(), "2024-05-31T14:06:10-03:00");
  EXPECT_EQ(doc.root().find("chCTe").text(), kChave57);
  EXPECT_EQ(doc.root().find("nProt").text(), "135240000012345");
  EXPECT_FALSE(doc.root().find("digVal")) << "an empty digest has no empty form";
  EXPECT_FALSE(doc.root().find("infFisco"));

  // The authority's message goes with its code and its text, never half of it.
  TProcCTe f = p;
  f.XML_CTe.clear();
  f.XML_prot.clear();
  // A code without its text: xMsg is still empty, so infFisco must not appear.
  f.cMsg = 205;
  ASSERT_TRUE(f.GerarXML());
  EXPECT_FALSE(pd::XmlDocument::parseUntrusted(f.Gerador.ArquivoFormatoXML).root().find("infFisco"));
  // Copied from f, so code 205 is already set and adding the text completes the pair.
  TProcCTe m = f;
  m.XML_CTe.clear();
  m.XML_prot.clear();
  m.xMsg = "Aviso do fisco";
  ASSERT_TRUE(m.GerarXML());
  auto d2 = pd::XmlDocument::parseUntrusted(m.Gerador.ArquivoFormatoXML);
  ASSERT_TRUE(d2.root().find("infFisco"));
  EXPECT_EQ(d2.root().find("cMsg").text(), "205");
  EXPECT_EQ(d2.root().find("xMsg").text(), "Aviso do fisco");
  // Each assembled protocol passes the published type of the processed CT-e's
  // protocol (TProtCTe), declared here as an element of its own.
  const std::filesystem::path tipos = std::filesystem::absolute(std::filesystem::path(pastaSchemas()) / "cteTiposBasico_v4.00.xsd");
  const std::string xsd = arquivo("protcte.xsd",
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"http://www.portalfiscal.inf.br/cte\" "
      "targetNamespace=\"http://www.portalfiscal.inf.br/cte\" elementFormDefault=\"qualified\">"
      "<xs:include schemaLocation=\"" + tipos.string() + "\"/><xs:element name=\"protCTe\" type=\"TProtCTe\"/></xs:schema>");
  auto schema = pd::XmlSchema::load(xsd);
  for (const TProcCTe* x : {&p, &f, &m}) {
    // Inside the wrapper the protocol inherits the namespace; standing alone it has to declare it.
    // The space after the name keeps the closing tag from matching.
    const std::string prot = orvane::core::replaceAll(x->XML_prot, "<protCTe ",
                                                      "<protCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" ");
    auto check = schema->validate(prot);
    EXPECT_TRUE(check.valid) << check.message << "\n" << x->XML_prot;
  }
}

TEST(TProcCTe, AssemblyAlertsAndAnswerFiles) {
  // Reduces an alert to four parts separated by bars, which lets the lists below be compared
  // exactly, order included.
  const std::string fmt = "%ID%|%TAG%|%DESCRICAO%|%MSG%";
  // Missing document file: XR04 and, the key being blank, XR01 and XR06.
  TProcCTe semArquivo;
  semArquivo.Gerador.FormatoAlerta = fmt;
  semArquivo.PathCTe = "/nao/existe/cte.xml";
  EXPECT_FALSE(semArquivo.GerarXML());
  EXPECT_EQ(semArquivo.Gerador.ListaDeAlertas,
            (std::vector<std::string>{"XR04|CTe|CTe|Arquivo não encontrado",
                                      "XR01|ID/CTe|Numero da chave do CTe|Nenhum valor informado",
                                      "XR06|RECIBO/SITUAÇÃO|RECIBO/SITUAÇÃO|Arquivo não encontrado"}));

  std::string doc = arquivo("doc.xml", documento("CTe", kChave57));
  TProcCTe semRecibo;
  semRecibo.Gerador.FormatoAlerta = fmt;
  semRecibo.PathCTe = doc;
  // The document exists and gives its key, so the missing answer file leaves a single alert.
  semRecibo.PathRetConsReciCTe = "/nao/existe/ret.xml";
  EXPECT_FALSE(semRecibo.GerarXML());
  EXPECT_EQ(semRecibo.Gerador.ListaDeAlertas,
            (std::vector<std::string>{"XR06|PROTOCOLO|PROTOCOLO|Arquivo não encontrado"}));
  // An answer file larger than any answer is not read: its alert tells its size.
  const std::string grande = arquivo("grande.xml", "");
  // Extends the empty file to 1 << 30 = 1073741824 bytes, the number quoted in the alert, without
  // writing that much content.
  std::filesystem::resize_file(grande, 1ull << 30);
  TProcCTe enorme;
  enorme.Gerador.FormatoAlerta = fmt;
  enorme.PathCTe = doc;
  enorme.PathRetConsSitCTe = grande;
  EXPECT_FALSE(enorme.GerarXML());
  EXPECT_EQ(enorme.Gerador.ListaDeAlertas,
            (std::vector<std::string>{"XR06|SITUAÇÃO|SITUAÇÃO|Arquivo com 1073741824 bytes, maior que o permitido"}));
  std::filesystem::remove(grande);

  // The first protocol belongs to another key: one alert, cleared by the second.
  std::string outro = "<protCTe versao=\"4.00\"><infProt><chCTe>35000000000000000000570000000000001000000000</chCTe>"
                      "<nProt>9</nProt></infProt></protCTe>";
  std::string certo = "<protCTe versao=\"4.00\"><infProt><chCTe>" + kChave57 +
                      "</chCTe><nProt>135240000012345</nProt></infProt></protCTe>";
  TProcCTe recibo;
  recibo.PathCTe = doc;
  recibo.PathRetConsReciCTe = arquivo("ret.xml", "<retConsReciCTe>" + outro + certo + "</retConsReciCTe>");
  recibo.Versao = "4.00";
  EXPECT_TRUE(recibo.GerarXML());
  // The matching protocol is carried over character for character and stands directly before the
  // closing tag.
  EXPECT_NE(recibo.Gerador.ArquivoFormatoXML.find(certo + "</cteProc>"), std::string::npos);
  EXPECT_EQ(recibo.Gerador.ArquivoFormatoXML.find(outro), std::string::npos);

  // Situation answer: the protocol copied from infProt with its Id and infFisco.
  TProcCTe sit;
  sit.PathCTe = doc;
  sit.Versao = "4.00";
  sit.PathRetConsSitCTe = arquivo(
      "sit.xml", "<retConsSitCTe><cStat>100</cStat><protCTe versao=\"4.00\"><infProt Id=\"CTe135\"><tpAmb>2</tpAmb>"
                 "<nProt>135</nProt><cStat>100</cStat><xMotivo>A &amp; B</xMotivo><cMsg>7</cMsg><xMsg>Aviso</xMsg>"
                 "</infProt></protCTe></retConsSitCTe>");
  EXPECT_TRUE(sit.GerarXML());
  auto d = pd::XmlDocument::parseUntrusted(sit.Gerador.ArquivoFormatoXML);
  EXPECT_EQ(d.root().find("infProt").attribute("Id"), "CTe135");
  // The answer holds the ampersand escaped, so the copied value must still be valid XML in the
  // output and read as a plain ampersand.
  EXPECT_EQ(d.root().find("xMotivo").text(), "A & B");
  EXPECT_EQ(d.root().find("verAplic").text(), "");
  EXPECT_EQ(d.root().find("infFisco").child("xMsg").text(), "Aviso");

  // Both answer files named: no protocol, no output, true.
  TProcCTe ambos;
  ambos.PathCTe = doc;
  // Neither path needs to exist: naming both is enough to leave the output empty, and the result
  // stays true, unlike the missing files above.
  ambos.PathRetConsReciCTe = "/a";
  ambos.PathRetConsSitCTe = "/b";
  EXPECT_TRUE(ambos.GerarXML());
  EXPECT_EQ(ambos.Gerador.ArquivoFormatoXML, "");
}

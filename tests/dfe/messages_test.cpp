/*
 * Checks the NF-e service messages in both directions: requests are filled, written and compared
 * with exact text or a schema, and answers are given as text, read and inspected field by field.
 * The readers return false on empty, damaged or contradictory XML, and where a reason is kept the
 * tests look for the element's name in Erro. Several tests double a tag that may occur once, since
 * taking the first copy would hide the conflict. The helpers supply a shared access key and
 * protocol fragments to place in answers. Voiding is followed furthest, from the request through
 * its signature to reading it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dfe/common/messages.h"
#include "dfe/common/retconsreci.h"
#include "dfe/nfe/messages/admcsc.h"
#include "dfe/nfe/messages/conssit.h"
#include "dfe/nfe/messages/inut.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
// The key is for state 35, June 2025, model 55, series 1 and number 1234. The function supplies
// the final check digit, so it is not written out by hand.
const std::string kChave = pd::montarChaveAcesso(35, 25, 6, "12345678000195", 55, 1, 1234, 1, 10203040);

pd::SchemaCheck schema(const std::string& file, const std::string& xml) {
  return pd::XmlSchema::load(t::schemaFolder() / file)->validate(xml);
}

// The fragment declares no namespace and takes that of the answer it is placed in. This matters
// where the protocol is cut out again and must carry a declaration of its own.
std::string prot(const std::string& key, int cStat) {
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><chNFe>" + key +
         "</chNFe><dhRecbto>2025-06-10T10:31:02-03:00</dhRecbto><nProt>135250000000001</nProt><digVal>abc=</digVal>"
         "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Motivo</xMotivo></infProt></protNFe>";
}

}  // namespace

TEST(NFeMessages, SituationQueryRequestValidatesAndEscapesItsValues) {
  TConsSitNFe c;
  c.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  c.chNFe = kChave;
  c.Versao = "4.00";
  std::string xml = c.GerarXML();
  EXPECT_EQ(xml, "<consSitNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + kChave +
                     "</chNFe></consSitNFe>");
  pd::SchemaCheck s = schema("consSitNFe_v4.00.xsd", xml);
  EXPECT_TRUE(s.valid) << s.message;
  // A value with markup in it is treated in two ways. The file name keeps letters and digits
  // alone, in upper case, which gives 3525061234CHNFEX, so a path separator cannot get into it.
  // The XML keeps every character and escapes the angle brackets, so the value cannot close its
  // element or open another.
  c.chNFe = "35 2506.1234</chNFe><x>";
  EXPECT_EQ(c.ObterNomeArquivo(), "3525061234CHNFEX-ped-sit.xml");
  EXPECT_NE(c.GerarXML().find("<chNFe>35 2506.1234&lt;/chNFe&gt;&lt;x&gt;</chNFe>"), std::string::npos);
  // Two keys that differ only in the letters of their CNPJ are two files.
  c.chNFe = "35250612ABC34501DE35550010000012341102030401";
  EXPECT_EQ(c.ObterNomeArquivo(), c.chNFe + "-ped-sit.xml");
}

TEST(NFeMessages, SituationAnswersReadProtocolsCancellationsAndEvents) {
  auto answer = [](int cStat, const std::string& body) {
    return "<retConsSitNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>x</xMotivo><cUF>35</cUF><dhRecbto>2025-06-10T10:40:00-03:00"
           "</dhRecbto><chNFe>" + kChave + "</chNFe>" + body + "</retConsSitNFe>";
  };
  const std::string canc = "<retCancNFe versao=\"1.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                           "<cStat>101</cStat><xMotivo>Cancelada</xMotivo><cUF>35</cUF><chNFe>" + kChave +
                           "</chNFe><dhRecbto>2025-06-11T09:00:05-03:00</dhRecbto><nProt>135250000000002</nProt>"
                           "</infCanc></retCancNFe>";
  const std::string evento = "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1\"><cOrgao>35"
                             "</cOrgao><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></evento>"
                             "</procEventoNFe>";
  // The protocol field tells whether a protocol is taken, not whether the answer has one. Statuses
  // 100, 101, 110 and 302 let it be read; the last row is a rejection, 217, whose protocol is
  // ignored although its three events are still counted.
  struct Case {
    const char* name;
    int cStat;
    std::string body;
    bool protocol;
    int cancStat;
    std::size_t events;
  } cases[] = {
      {"authorised", 100, prot(kChave, 100), true, 0, 0},
      {"cancelled", 101, prot(kChave, 100) + canc + evento, true, 101, 1},
      {"denied", 110, prot(kChave, 110), true, 0, 0},
      {"denied by the recipient's situation", 302, prot(kChave, 302), true, 0, 0},
      {"rejected", 217, prot(kChave, 100) + evento + evento + evento, false, 0, 3},
  };
  for (const auto& c : cases) {
    TRetConsSitNFe r("4.00");
    r.XmlRetorno = answer(c.cStat, c.body);
    ASSERT_TRUE(r.LerXml()) << c.name;
    EXPECT_EQ(r.cStat, c.cStat) << c.name;
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.protNFe.nProt.empty(), !c.protocol) << c.name;
    EXPECT_EQ(r.XMLprotNFe.empty(), !c.protocol) << c.name;
    if (c.protocol) {
      // The text cut out must begin at the element itself and repeat the namespace it inherited,
      // or it could not be stored and parsed apart from the answer.
      EXPECT_EQ(r.XMLprotNFe.rfind("<protNFe", 0), 0u) << r.XMLprotNFe;
      EXPECT_NE(r.XMLprotNFe.find(kNs), std::string::npos) << "a text of its own";
    }
    EXPECT_EQ(r.retCancNFe.cStat, c.cancStat) << c.name;
    // The list exists after a successful read even when the answer has no events, as in the first
    // row. On an object that has read nothing it is null, as shown further down.
    ASSERT_TRUE(r.procEventoNFe) << c.name;
    ASSERT_EQ(r.procEventoNFe->Count(), c.events) << c.name;
    for (const auto& e : *r.procEventoNFe) EXPECT_EQ(e.RetEventoNFe.InfEvento.tpEvento, TZAZiTipoEvento::teCancelamento);
  }
  TRetConsSitNFe empty("4.00");
  EXPECT_FALSE(empty.LerXml());
  EXPECT_FALSE(empty.procEventoNFe);
  // The whole value has to be a number: "1x" makes the read fail instead of giving 1.
  empty.XmlRetorno = "<retConsSitNFe><cStat>1x</cStat></retConsSitNFe>";
  EXPECT_FALSE(empty.LerXml());
  // A damaged event makes the whole answer unreadable, the event named.
  TRetConsSitNFe damaged("4.00");
  std::string bad = evento;
  // The thirteen characters replaced are the start tag (12) and the 1. The end tag stays, which
  // gives <nSeqEvento>1x</nSeqEvento>: the XML is still well formed and the number alone is bad.
  bad.replace(bad.find("<nSeqEvento>1<"), 13, "<nSeqEvento>1x");
  damaged.XmlRetorno = answer(101, prot(kChave, 100) + canc + evento + bad);
  EXPECT_FALSE(damaged.LerXml());
  EXPECT_EQ(damaged.Erro.rfind("procEventoNFe: ", 0), 0u) << damaged.Erro;
  EXPECT_NE(damaged.Erro.find("nSeqEvento"), std::string::npos) << damaged.Erro;
  // So does a list of events no document has: it is refused before one is read.
  std::string mil;
  for (int i = 0; i < 1000; ++i) mil += "<procEventoNFe/>";
  damaged.XmlRetorno = answer(101, prot(kChave, 100) + canc + mil);
  EXPECT_FALSE(damaged.LerXml());
  EXPECT_NE(damaged.Erro.find("procEventoNFe de retConsSitNFe se repete 1000 vezes"), std::string::npos)
      << damaged.Erro;
  // A protocol, a cancellation or the key given twice is no answer: the situation would
  // be the first copy's.
  const std::string outra = kChave.substr(0, 43) + (kChave[43] == '1' ? "2" : "1");
  // The third text names two different keys. They differ in the last digit alone, where 1 becomes
  // 2 and anything else becomes 1, so the two can never be equal by chance.
  for (const std::string& dobrado : {answer(100, prot(kChave, 100) + prot(kChave, 110)),
                                     answer(101, prot(kChave, 100) + canc + canc),
                                     answer(100, "<chNFe>" + outra + "</chNFe>" + prot(kChave, 100))}) {
    TRetConsSitNFe d("4.00");
    d.XmlRetorno = dobrado;
    EXPECT_FALSE(d.LerXml()) << dobrado;
    EXPECT_NE(d.Erro.find("aparece 2 vezes"), std::string::npos) << d.Erro;
  }
  // Elements of another namespace are found by their local name.
  TRetConsSitNFe other("4.00");
  other.XmlRetorno = "<r:retConsSitNFe xmlns:r=\"urn:x\"><r:cStat>100</r:cStat></r:retConsSitNFe>";
  ASSERT_TRUE(other.LerXml());
  EXPECT_EQ(other.cStat, 100);
}

TEST(NFeMessages, VoidingBuildsItsIdentifierSignsValidatesAndReadsBack) {
  TinutNFe i;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  i.cUF = 35;
  // The first run reduces the year to its last two digits and writes it back into the object, so
  // 2024 is 24 afterwards.
  i.ano = 2024;
  i.CNPJ = "12.345.678/0001-95";
  i.modelo = 55;
  i.serie = 1;
  i.nNFIni = 10;
  i.nNFFin = 20;
  i.xJust = "Falha no sistema & numeracao pulada";
  i.Versao = "4.00";
  std::string xml = i.GerarXML();
  // After "ID" come state 35, year 24, the 14 characters of the CNPJ, model 55, series 001 and the
  // range as 000000010 and 000000020: 2 + 2 + 2 + 14 + 2 + 3 + 9 + 9 = 43 characters.
  EXPECT_EQ(i.ID, "ID352412345678000195550010000000100000000" "20");
  {
    // An alphanumeric CNPJ keeps its letters in the voiding's id.
    TinutNFe alfa = i;
    alfa.CNPJ = "12.ABC.345/01DE-35";
    alfa.ano = 2024;
    alfa.GerarXML();
    EXPECT_EQ(alfa.ID, "ID352412ABC34501DE35550010000000100000000" "20");
    EXPECT_EQ(alfa.ObterNomeArquivo(), alfa.ID.substr(2) + "-ped-inu.xml");
  }
  EXPECT_EQ(i.ID.size(), 43u);
  EXPECT_EQ(i.ano, 24);
  EXPECT_EQ(i.ObterNomeArquivo(), i.ID.substr(2) + "-ped-inu.xml");
  EXPECT_NE(xml.find("<ano>24</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                     "<nNFFin>20</nNFFin><xJust>Falha no sistema &amp; numeracao pulada</xJust>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("Signature"), std::string::npos);
  EXPECT_EQ(i.GerarXML(), xml);  // a two-digit year gives the same request

  pd::XmlSigner signer(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  // Signing comes before validation because the signature is part of the inutNFe layout, and the
  // text written by GerarXML for a new request has none.
  std::string signedXml = signer.signText(xml, "inutNFe", "infInut");
  pd::SchemaCheck s = schema("inutNFe_v4.00.xsd", signedXml);
  EXPECT_TRUE(s.valid) << s.message << "\n" << signedXml;
  EXPECT_TRUE(pd::verifySignature(signedXml, "infInut").valid);

  TinutNFe back;
  back.Versao = "keep";
  ASSERT_TRUE(back.LerXMLFromString(signedXml));
  EXPECT_EQ(back.ID, i.ID);
  EXPECT_EQ(back.Versao, "keep");  // a bare request leaves it
  EXPECT_EQ(back.CNPJ, "12345678000195");
  EXPECT_EQ(back.xJust, i.xJust);
  EXPECT_EQ(back.signature.URI, "#" + i.ID);
  // With no answer in the text the status stays 0, while the answer's Id is filled from the
  // request.
  EXPECT_EQ(back.RetInutNFe.cStat, 0);
  EXPECT_EQ(back.RetInutNFe.Id, i.ID);
  // Written again it carries its signature, which still verifies.
  std::string again = back.GerarXML();
  EXPECT_NE(again.find("<Signature"), std::string::npos);
  EXPECT_TRUE(pd::verifySignature(again, "infInut").valid);

  // The request is taken from its start tag on, because an XML declaration may not stand inside
  // another element.
  std::string proc = "<procInutNFe " + kNs + " versao=\"4.00\">" + signedXml.substr(signedXml.find("<inutNFe")) +
                     "<retInutNFe versao=\"4.00\"><infInut Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>SP"
                     "</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF>"
                     "<ano>24</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                     "<nNFFin>20</nNFFin><dhRecbto>2025-06-11T09:00:05-03:00</dhRecbto><nProt>135240000000001"
                     "</nProt></infInut></retInutNFe></procInutNFe>";
  TinutNFe p;
  ASSERT_TRUE(p.LerXMLFromString(proc));
  EXPECT_EQ(p.Versao, "4.00");
  EXPECT_EQ(p.RetInutNFe.cStat, 102);
  EXPECT_EQ(p.RetInutNFe.nProt, "135240000000001");
  EXPECT_EQ(p.RetInutNFe.xJust, i.xJust);  // the answer has none: the request's

  // The same processed voiding from a file; grown past the limit of outside XML it is
  // refused without being loaded.
  {
    // The process id in the folder's name keeps test runs in parallel from overwriting or deleting
    // each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nfe_inut_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path f = dir / "proc-inu.xml";
    // The three leading bytes are a UTF-8 byte order mark, which the reader has to accept. The
    // stream is a temporary that closes at the end of the statement, so the file is complete when
    // LerXML opens it.
    std::ofstream(f, std::ios::binary) << "\xEF\xBB\xBF" << proc;
    TinutNFe arquivo;
    EXPECT_TRUE(arquivo.LerXML(f));
    EXPECT_EQ(arquivo.RetInutNFe.nProt, "135240000000001");
    // Extends the file with zero bytes to one byte past the limit. The ID left empty below shows
    // that nothing was taken from the valid text at its start.
    std::filesystem::resize_file(f, pd::ParseLimits{}.maxBytes + 1);
    TinutNFe grande;
    EXPECT_FALSE(grande.LerXML(f));
    EXPECT_TRUE(grande.ID.empty());
    EXPECT_FALSE(TinutNFe().LerXML(dir / "nao-existe.xml"));
    std::filesystem::remove_all(dir);
  }

  TRetInutNFe ret;
  for (const char* bad : {"", "   ", "sem raiz", "<retInutNFe><infInut><cStat>-1</cStat></infInut></retInutNFe>",
                          // the voided range, or the whole answer, given twice
                          "<retInutNFe><infInut><cStat>102</cStat><nNFIni>1</nNFIni><nNFFin>5</nNFFin>"
                          "<nNFFin>9</nNFFin></infInut></retInutNFe>",
                          "<retInutNFe><infInut><cStat>102</cStat><serie>1</serie><serie>2</serie></infInut>"
                          "</retInutNFe>",
                          "<retInutNFe><infInut><cStat>102</cStat></infInut><infInut><cStat>241</cStat></infInut>"
                          "</retInutNFe>"}) {
    ret.XmlRetorno = bad;
    EXPECT_FALSE(ret.LerXml()) << bad;
  }
}

TEST(NFeMessages, VoidingRefusesIdentifiersThatWouldNameOtherNumbers) {
  // A complete voiding from which each row changes one field, so a refusal can be put down to that
  // field.
  auto base = [] {
    TinutNFe i;
    i.cUF = 35;
    i.ano = 2024;
    i.CNPJ = "12345678000195";
    i.modelo = 55;
    i.serie = 1;
    i.nNFIni = 10;
    i.nNFFin = 20;
    return i;
  };
  struct Case {
    const char* name;
    std::function<void(TinutNFe&)> change;
    const char* message;
  } cases[] = {
      {"series of four digits", [](TinutNFe& i) { i.serie = 1000; }, "série 1000"},
      {"number of ten digits", [](TinutNFe& i) { i.nNFFin = 1000000000; }, "número final"},
      {"start above the end", [](TinutNFe& i) { i.nNFIni = 21; }, "maior que o final"},
      {"empty CNPJ", [](TinutNFe& i) { i.CNPJ.clear(); }, "CNPJ"},
      {"CPF outside MT", [](TinutNFe& i) { i.CNPJ = "11144477735"; }, "CNPJ"},
  };
  // The identifier has three digits for the series and nine for each number. A series of 1000 or a
  // number of 1000000000 would need one more and push the digits after it along, so the identifier
  // would read as another series or range.
  for (const auto& c : cases) {
    TinutNFe i = base();
    c.change(i);
    // A try block is used in place of EXPECT_THROW because the message is checked too and has to
    // point at the field. ADD_FAILURE reports a missing exception and lets the remaining rows run.
    try {
      i.GerarXML();
      ADD_FAILURE() << c.name;
    } catch (const EZAZiException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // The CPF refused for state 35 is accepted for 51. The identifier pads it to fourteen digits
  // with three zeros, found after "ID", the state and the year (2 + 2 + 2 = 6), while the XML
  // holds the plain eleven digits in a CPF element.
  TinutNFe mt = base();
  mt.cUF = 51;
  mt.CNPJ = "111.444.777-35";
  std::string xml = mt.GerarXML();
  EXPECT_EQ(mt.ID.substr(6, 14), "00011144477735");
  EXPECT_NE(xml.find("<CPF>11144477735</CPF>"), std::string::npos);
}

TEST(NFeMessages, CscAdministrationIsCheckedByStructureAndNeverShowsTheCodeWhenMasked) {
  TAdmCSCNFCe q;
  q.Versao = "1.00";
  q.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  q.raizCNPJ = "12345678";
  // No operation is set on q, and it is written as 1, without a dadosCsc group.
  EXPECT_EQ(q.GerarXML(), "<admCscNFCe " + kNs + " versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
                          "<raizCNPJ>12345678</raizCNPJ></admCscNFCe>");
  TAdmCSCNFCe r = q;
  r.indOP = TpcnIndOperacao::ioRevogaCSC;
  r.idCsc = 2;
  r.codigoCsc = "SEGREDO-0123456789<&>";
  std::string xml = r.GerarXML();
  // Reading the request back as XML shows that the <, & and > in the code come through as content
  // and that the id 2 is written with six digits.
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  EXPECT_EQ(doc.root().child("dadosCsc").child("idCsc").text(), "000002");
  EXPECT_EQ(doc.root().child("dadosCsc").child("codigoCsc").text(), "SEGREDO-0123456789<&>");
  std::string masked = r.GerarXMLMascarado();
  EXPECT_EQ(masked.find("SEGREDO"), std::string::npos) << masked;
  // The code has 21 characters and the mask eight, so the masked text does not give away the
  // length either.
  EXPECT_NE(masked.find("<codigoCsc>********</codigoCsc>"), std::string::npos) << masked;
  EXPECT_EQ(TAdmCSCNFCe::ObterNomeArquivo(DateTime::fromCivil(2025, 6, 11, 9, 5, 7)), "20250611090507-ped-csc.xml");

  TRetAdmCSCNFCe a;
  a.XmlRetorno = "<retAdmCscNFCe " + kNs + " versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>150</cStat>"
                 "<xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001</idCsc><codigoCsc>AAAA1111</codigoCsc>"
                 "</dadosCsc><dadosCsc><idCsc>000002</idCsc><codigoCsc>BBBB2222</codigoCsc></dadosCsc></retAdmCscNFCe>";
  ASSERT_TRUE(a.LerXml());
  EXPECT_EQ(a.cStat, 150);
  ASSERT_EQ(a.dadosCsc.Count(), 2u);
  EXPECT_EQ(a.dadosCsc[1].idCsc, 2);
  EXPECT_EQ(a.dadosCsc[1].codigoCsc, "BBBB2222");
  std::string shown = a.XmlRetornoMascarado();
  EXPECT_EQ(shown.find("AAAA1111"), std::string::npos);
  EXPECT_EQ(shown.find("BBBB2222"), std::string::npos);
  // However the answer wraps the code, none of it shows.
  // A section or a comment that holds the element's name does not end the masking;
  // what follows the element's end tag is kept.
  for (std::string wrapped : {"<codigoCsc><![CDATA[CCCC<3333]]></codigoCsc>",
                              "<codigoCsc>CCCC<!-- x -->3333</codigoCsc>", "<ns:codigoCsc>CCCC3333</ns:codigoCsc>",
                              "<codigoCsc>CCCC<!-- codigoCsc -->3333</codigoCsc>",
                              "<codigoCsc><![CDATA[CCCC</codigoCsc>3333]]></codigoCsc>",
                              "<codigoCsc>CCCC3333"}) {
    // The masking works on raw text and has to hold for a code in a CDATA section, one split by a
    // comment, one under a namespace prefix and one whose element is never closed.
    std::string m = TRetAdmCSCNFCe::MascararCSC("<retAdmCscNFCe><dadosCsc>" + wrapped +
                                                "<idCsc>7</idCsc></dadosCsc></retAdmCscNFCe>");
    EXPECT_EQ(m.find("CCCC"), std::string::npos) << m;
    EXPECT_EQ(m.find("3333"), std::string::npos) << m;
    // The last variant has no end tag, so nothing tells where the code stops. Whether the id after
    // it survives is therefore left unchecked for that one.
    if (wrapped.find("</") != std::string::npos) {
      EXPECT_NE(m.find("<idCsc>7</idCsc>"), std::string::npos) << m;
    }
  }
  // An answer of the largest size taken, made of names that open no element before a
  // single '>', is gone through once and comes back as it was.
  std::string nomes = "<retAdmCscNFCe>";
  while (nomes.size() < (std::size_t{8} << 20)) nomes += "<codigoCsc/";
  nomes += ">";
  // Each name takes 11 characters, so 8 MiB hold about 760 thousand of them. Searching the rest of
  // the text anew for each name would take quadratic time, and the test would seem to hang.
  EXPECT_EQ(TRetAdmCSCNFCe::MascararCSC(nomes), nomes);
  a.XmlRetorno = "<retAdmCscNFCe><cStat>151</cStat><dadosCsc><idCsc>3</idCsc></dadosCsc></retAdmCscNFCe>";
  ASSERT_TRUE(a.LerXml());
  // A new read replaces the entries of the one before: the list held two and now holds one. An
  // entry without a code still counts.
  EXPECT_EQ(a.dadosCsc.Count(), 1u);
  a.XmlRetorno = "<retAdmCscNFCe>";
  EXPECT_FALSE(a.LerXml());
  // A code or its id given twice in one entry is no answer: the QR codes would be
  // signed with whichever copy came first.
  for (const char* dobrado : {"<idCsc>1</idCsc><idCsc>2</idCsc><codigoCsc>AAAA1111</codigoCsc>",
                              "<idCsc>1</idCsc><codigoCsc>AAAA1111</codigoCsc><codigoCsc>BBBB2222</codigoCsc>"}) {
    TRetAdmCSCNFCe d;
    d.XmlRetorno = std::string("<retAdmCscNFCe><cStat>150</cStat><dadosCsc>") + dobrado + "</dadosCsc></retAdmCscNFCe>";
    EXPECT_FALSE(d.LerXml()) << dobrado;
    EXPECT_NE(d.Erro.find(" de dadosCsc aparece 2 vezes"), std::string::npos) << d.Erro;
  }
}

TEST(DFeAnswers, ReceiptAndRegisterAnswersReadTheirGroups) {
  std::string protocols = prot(kChave, 100) + prot(kChave, 100) + prot(kChave, 110);
  auto reci = [&](int cStat) {
    return "<retConsReciNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><nRec>351000000000001"
           "</nRec><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>x</xMotivo><cUF>35</cUF>" + protocols +
           "</retConsReciNFe>";
  };
  // The reader is shared between kinds of document; given "NFe", it looks for protocols named
  // protNFe and keeps each as a text from its start tag to its end tag.
  TRetConsReciDFe r("NFe");
  r.Leitor.Arquivo = reci(104);
  ASSERT_TRUE(r.LerXML());
  ASSERT_EQ(r.ProtDFe.Count(), 3u);
  EXPECT_EQ(r.ProtDFe[2].cStat, 110);
  EXPECT_EQ(r.ProtDFe[0].chDFe, kChave);
  for (const auto& p : r.ProtDFe) {
    EXPECT_EQ(p.XMLprotDFe.rfind("<protNFe", 0), 0u);
    EXPECT_EQ(p.XMLprotDFe.substr(p.XMLprotDFe.size() - 10), "</protNFe>");
  }
  TRetConsReciDFe waiting("NFe");
  waiting.Leitor.Arquivo = reci(105);
  ASSERT_TRUE(waiting.LerXML());
  EXPECT_EQ(waiting.nRec, "351000000000001");
  // The text with status 105 holds the same three protocols as the one with 104, yet none is
  // taken. The receipt number is still read, so the caller can ask for the batch again.
  EXPECT_EQ(waiting.ProtDFe.Count(), 0u);
  TRetConsReciDFe none("NFe");
  none.Leitor.Arquivo = "<retConsSitNFe/>";
  EXPECT_FALSE(none.LerXML());

  TRetConsCad c;
  c.XmlRetorno = "<retConsCad " + kNs + " versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat>"
                 "<xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>SP</UF><CNPJ>1234567000195</CNPJ>"
                 "<dhCons>2025-06-11T09:00:00-03:00</dhCons><cUF>35</cUF><infCad><IE>123456789110</IE>"
                 "<CNPJ>1234567000195</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4"
                 "</indCredCTe><xNome>EMPRESA TESTE</xNome><dIniAtiv>2001-02-03</dIniAtiv><ender><xLgr>RUA A</xLgr>"
                 "<cMun>3550308</cMun><CEP>01001000</CEP></ender></infCad><infCad><CPF>1144477735</CPF><UF>SP</UF>"
                 "</infCad></infCons></retConsCad>";
  ASSERT_TRUE(c.LerXML());
  EXPECT_EQ(c.cStat, 111);
  // The answer gives 13 digits, and a zero is put in front to make 14. The CPF of the second entry
  // goes from 10 digits to 11 in the same way.
  EXPECT_EQ(c.CNPJ, "01234567000195");
  ASSERT_EQ(c.InfCad.Count(), 2u);
  EXPECT_EQ(c.InfCad[0].CNPJ, "01234567000195");
  EXPECT_EQ(c.InfCad[0].cMun, 3550308);
  EXPECT_EQ(c.InfCad[0].dIniAtiv, DateTime::fromCivil(2001, 2, 3));
  EXPECT_EQ(c.InfCad[1].CPF, "01144477735");
  // A CNPJ that is not given stays empty; filled up with zeros it would pass for a number.
  EXPECT_EQ(c.InfCad[1].CNPJ, "");

  // An answer without infCons reads only its version and keeps the entries;
  // an empty or broken text gives false and leaves what was read.
  c.XmlRetorno = "<retConsCad " + kNs + " versao=\"2.01\"/>";
  ASSERT_TRUE(c.LerXML());
  EXPECT_EQ(c.versao, "2.01");
  EXPECT_EQ(c.InfCad.Count(), 2u);
  EXPECT_EQ(c.cStat, 111);
  for (const char* damaged : {"", "<retConsCad versao=\"2.00\"><infCons><cStat>111", "not xml"}) {
    c.XmlRetorno = damaged;
    EXPECT_FALSE(c.LerXML()) << damaged;
    EXPECT_EQ(c.InfCad.Count(), 2u) << damaged;
  }
  TRetConsReciDFe broken("NFe");
  // The first 120 characters end before the root element is closed, so the text is not well formed
  // and no protocol may be taken from it.
  broken.Leitor.Arquivo = reci(104).substr(0, 120);
  EXPECT_FALSE(broken.LerXML());
  EXPECT_EQ(broken.ProtDFe.Count(), 0u);

  // A status or protocol given twice is no answer: neither copy is taken.
  const std::string uma = reci(104);
  const std::string p100 = prot(kChave, 100);
  // Each text is a copy of the good answer with one status doubled. The 18 characters replaced are
  // the length of "<cStat>104</cStat>". The second text doubles the status inside the first of the
  // three protocols, and that is enough to refuse the whole answer.
  const struct {
    std::string texto, erro;
  } duplicados[] = {
      {std::string(uma).replace(uma.find("<cStat>104</cStat>"), 18, "<cStat>104</cStat><cStat>225</cStat>"),
       "A tag cStat de retConsReciNFe aparece 2 vezes; o leiaute admite uma só."},
      {std::string(uma).replace(uma.find(p100), p100.size(),
                                std::string(p100).replace(p100.find("<cStat>100</cStat>"), 18,
                                                          "<cStat>100</cStat><cStat>539</cStat>")),
       "A tag cStat de infProt aparece 2 vezes; o leiaute admite uma só."},
  };
  for (const auto& d : duplicados) {
    TRetConsReciDFe dup("NFe");
    dup.Leitor.Arquivo = d.texto;
    EXPECT_FALSE(dup.LerXML());
    EXPECT_EQ(dup.Erro, d.erro);
  }
  TRetConsStatServ status;
  status.XmlRetorno = "<retConsStatServ " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><cStat>108</cStat>"
                      "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF></retConsStatServ>";
  EXPECT_FALSE(status.LerXml());
  EXPECT_EQ(status.Erro, "A tag cStat de retConsStatServ aparece 2 vezes; o leiaute admite uma só.");
  // So is a register whose status, group, or an entry's situation, credit or town is given twice.
  const std::string cons = "<retConsCad " + kNs + " versao=\"2.00\">";
  // Left open after the IE and the UF, so that each row using it can add its duplicate and then
  // close infCad and infCons.
  const std::string cad = "<infCons><cStat>111</cStat><infCad><IE>123456789110</IE><UF>SP</UF>";
  const std::pair<std::string, const char*> cadastros[] = {
      {cons + "<infCons><cStat>111</cStat><cStat>259</cStat></infCons></retConsCad>", "cStat de infCons"},
      {cons + cad + "<cSit>0</cSit><cSit>1</cSit></infCad></infCons></retConsCad>", "cSit de infCad"},
      {cons + cad + "<cSit>1</cSit><indCredNFe>0</indCredNFe><indCredNFe>1</indCredNFe></infCad></infCons>"
                    "</retConsCad>", "indCredNFe de infCad"},
      {cons + cad + "<IE>987654321000</IE></infCad></infCons></retConsCad>", "IE de infCad"},
      {cons + cad + "<ender><cMun>3550308</cMun><cMun>3304557</cMun></ender></infCad></infCons></retConsCad>",
       "cMun de ender"},
      {cons + cad + "<ender/><ender/></infCad></infCons></retConsCad>", "ender de infCad"},
      {cons + "<infCons><cStat>259</cStat></infCons>" + cad + "</infCad></infCons></retConsCad>",
       "infCons de retConsCad"},
  };
  for (const auto& [texto, tag] : cadastros) {
    TRetConsCad dupCad;
    dupCad.XmlRetorno = texto;
    EXPECT_FALSE(dupCad.LerXML()) << texto;
    EXPECT_EQ(dupCad.Erro, std::string("A tag ") + tag + " aparece 2 vezes; o leiaute admite uma só.");
  }
}

TEST(DFeAnswers, SharedRequestsAreWrittenInOrderAndAnswersReadWhateverTheirPrefix) {
  TConsStatServ status("4.00", true, "", kNs);
  status.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  status.cUF = 35;
  EXPECT_EQ(status.GerarXML(),
            "<consStatServ " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");

  TConsCad cad;
  cad.Versao = "2.00";
  cad.UF = "SP";
  cad.IE = "123456789110";
  cad.CNPJ = "11222333000181";
  // Both IE and CNPJ are set, but one identification is written: the IE goes first and the CNPJ is
  // left out.
  EXPECT_EQ(cad.GerarXML(), "<ConsCad " + kNs + " versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>SP</UF>"
                            "<IE>123456789110</IE></infCons></ConsCad>");

  TretEnvDFe semRecibo;
  semRecibo.XmlRetorno = "<retEnviNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                         "<cStat>225</cStat><xMotivo>Rejeição</xMotivo><cUF>35</cUF></retEnviNFe>";
  ASSERT_TRUE(semRecibo.LerXml());
  EXPECT_EQ(semRecibo.cStat, 225);
  // A rejected batch has no receipt. The read still succeeds, and the receipt's fields keep their
  // empty values.
  EXPECT_EQ(semRecibo.infRec.nRec, "");
  EXPECT_EQ(semRecibo.infRec.tMed, 0);

  TretEnvDFe prefixado;
  prefixado.XmlRetorno = "<n:retEnviNFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><n:tpAmb>2"
                         "</n:tpAmb><n:cStat>103</n:cStat><n:xMotivo>Lote recebido com sucesso</n:xMotivo><n:cUF>35"
                         "</n:cUF><n:infRec><n:nRec>351000000000001</n:nRec><n:tMed>3</n:tMed></n:infRec>"
                         "</n:retEnviNFe>";
  ASSERT_TRUE(prefixado.LerXml());
  EXPECT_EQ(prefixado.versao, "4.00");
  EXPECT_EQ(prefixado.cStat, 103);
  EXPECT_EQ(prefixado.cUF, 35);
  EXPECT_EQ(prefixado.infRec.nRec, "351000000000001");
  EXPECT_EQ(prefixado.infRec.tMed, 3);
  // A receipt said twice names two batches to poll: neither is taken.
  for (const std::string& dobrado :
       {std::string("<infRec><nRec>351000000000001</nRec><nRec>351000000000002</nRec></infRec>"),
        std::string("<infRec><nRec>351000000000001</nRec></infRec><infRec><nRec>351000000000002</nRec></infRec>")}) {
    TretEnvDFe d;
    d.XmlRetorno = "<retEnviNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat><xMotivo>Lote recebido"
                   "</xMotivo><cUF>35</cUF>" + dobrado + "</retEnviNFe>";
    // The first text repeats nRec inside one infRec and the second repeats infRec itself, so the
    // check has to be made at both levels.
    EXPECT_FALSE(d.LerXml()) << dobrado;
    EXPECT_NE(d.Erro.find(" vezes; o leiaute admite"), std::string::npos) << d.Erro;
  }

  TRetConsStatServ st;
  st.XmlRetorno = "<s:retConsStatServ xmlns:s=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><s:tpAmb>2"
                  "</s:tpAmb><s:cStat>107</s:cStat><s:xMotivo>Serviço em Operação</s:xMotivo><s:cUF>35</s:cUF>"
                  "<s:tMed>1</s:tMed></s:retConsStatServ>";
  ASSERT_TRUE(st.LerXml());
  EXPECT_EQ(st.cStat, 107);
  EXPECT_EQ(st.tMed, 1);
  TRetConsStatServ vazio;
  EXPECT_FALSE(vazio.LerXml());
  // The first status has the letter O in place of a zero, the second text names month 13 and day
  // 45, and the third never closes its root.
  for (const char* damaged : {"<retConsStatServ versao=\"4.00\"><cStat>1O7</cStat></retConsStatServ>",
                              "<retConsStatServ versao=\"4.00\"><dhRecbto>2026-13-45T10:00:00-03:00</dhRecbto>"
                              "</retConsStatServ>",
                              "<retConsStatServ versao=\"4.00\"><cStat>107</cStat>",
                              // an average time past the layout's four digits would set a wait of days
                              "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><tMed>3000000</tMed>"
                              "</retConsStatServ>",
                              // nor is a negative one a time at all
                              "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><tMed>-5</tMed>"
                              "</retConsStatServ>"}) {
    TRetConsStatServ d;
    d.XmlRetorno = damaged;
    EXPECT_FALSE(d.LerXml()) << damaged;
    EXPECT_FALSE(d.Erro.empty()) << damaged;
  }
  TretEnvDFe lento;
  // The value 10000 is the smallest with five digits, so it lies just past the limit of four.
  lento.XmlRetorno = "<retEnviNFe " + kNs + " versao=\"4.00\"><cStat>103</cStat><infRec><nRec>351000000000001</nRec>"
                     "<tMed>10000</tMed></infRec></retEnviNFe>";
  EXPECT_FALSE(lento.LerXml());
  EXPECT_NE(lento.Erro.find("tMed"), std::string::npos) << lento.Erro;
}

TEST(DFeAnswers, ReceiptRequestRecordsASizeAlertForAReceiptNumberNotOfFifteenCharacters) {
  struct Caso {
    std::string nRec;
    const char* alerta;
  };
  // The receipt numbers have fifteen, five and sixteen characters: the right length, too short,
  // and too long by one.
  for (const Caso& c : {Caso{"351000000000001", nullptr}, Caso{"35100", "nRec: Tamanho menor que o mínimo permitido"},
                        Caso{"3510000000000012", "nRec: Tamanho maior que o máximo permitido"}}) {
    TConsReciDFe m("4.00", "NFe", kNs);
    m.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    m.nRec = c.nRec;
    // GerarXML returns a bool here and keeps the text for Xml(). False means that an alert was
    // recorded, not that nothing was written: the number stands in the XML in all three cases.
    EXPECT_EQ(m.GerarXML(), c.alerta == nullptr) << c.nRec;
    EXPECT_NE(m.Xml().find("<consReciNFe " + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" + c.nRec + "</nRec>"),
              std::string::npos)
        << c.nRec;
    if (c.alerta) {
      EXPECT_EQ(m.ListaDeAlertas(), std::vector<std::string>{c.alerta});
    }
    EXPECT_EQ(m.ObterNomeArquivo(), c.nRec + "-ped-rec.xml");
  }
}

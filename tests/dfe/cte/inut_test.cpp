// The number-voiding request and its answer, and the status-query request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "dfe/cte/messages/inut.h"

namespace orvane::dfe::cte {
namespace {

// The match is by substring, so a caller can give just a stable piece of an alert. An empty alert
// list gives false.
bool temAlerta(const TinutCTe& w, const std::string& trecho) {
  const auto& a = w.ListaDeAlertas();
  return std::any_of(a.begin(), a.end(), [&](const std::string& l) { return l.find(trecho) != std::string::npos; });
}

// Fills a voiding request that GerarXML accepts without alerts. The CNPJ is punctuated on purpose,
// so that tests see it stripped, and ID is left unset because GerarXML derives it. Tests start
// from this and then spoil one field.
void pedido(TinutCTe& w) {
  w.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  w.cUF = 35;
  w.ano = 2025;
  w.CNPJ = "12.345.678/0001-95";
  w.modelo = 57;
  w.serie = 1;
  w.nCTIni = 10;
  w.nCTFin = 20;
  w.xJust = "Numeracao pulada por falha do sistema";
}

TEST(CteInutilizacao, TheRequestCarriesTheRangeAndItsIdentifier) {
  TinutCTe w;
  pedido(w);
  EXPECT_TRUE(w.GerarXML()) << (w.ListaDeAlertas().empty() ? "" : w.ListaDeAlertas().front());
  // The identifier is "ID" followed by fixed-width parts: 35 (cUF), 12345678000195 (CNPJ without
  // punctuation), 57 (modelo), 001 (serie), 000000010 (nCTIni) and 000000020 (nCTFin), 41
  // characters in all. The year is not part of it, though it does appear in the XML, as 25.
  EXPECT_EQ(w.ID, "ID351234567800019557001000000010000000020");
  std::string xml = w.XmlTexto();
  for (const char* parte : {"<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">",
                            "<infInut Id=\"ID351234567800019557001000000010000000020\">", "<tpAmb>2</tpAmb>",
                            "<xServ>INUTILIZAR</xServ>", "<cUF>35</cUF>", "<ano>25</ano>",
                            "<CNPJ>12345678000195</CNPJ>", "<mod>57</mod>", "<serie>1</serie>",
                            "<nCTIni>10</nCTIni>", "<nCTFin>20</nCTFin>"})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
  // GerarXML only builds the request; signing is not part of it.
  EXPECT_EQ(xml.find("<Signature"), std::string::npos);
  // An alphanumeric CNPJ keeps its letters in the identifier and its element.
  TinutCTe alfa;
  pedido(alfa);
  // Stripping punctuation must not strip letters: 12.ABC.345/01DE-35 becomes 12ABC34501DE35, still
  // 14 characters, so the identifier keeps its length.
  alfa.CNPJ = "12.ABC.345/01DE-35";
  EXPECT_TRUE(alfa.GerarXML()) << (alfa.ListaDeAlertas().empty() ? "" : alfa.ListaDeAlertas().front());
  EXPECT_EQ(alfa.ID, "ID3512ABC34501DE3557001000000010000000020");
  EXPECT_NE(alfa.XmlTexto().find("<CNPJ>12ABC34501DE35</CNPJ>"), std::string::npos) << alfa.XmlTexto();
}

// Content problems never stop the writer: each becomes its alert and the element is
// still written.
TEST(CteInutilizacao, FaultsOfContentBecomeAlertsAndAreStillWritten) {
  // One way to spoil the request. A null alerta means the change is acceptable and GerarXML must
  // return true; otherwise it must return false and raise an alert containing that text. In both
  // cases escrito must be in the XML.
  struct Caso {
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*mudar)(TinutCTe&);
    const char* alerta;
    const char* escrito;
  } casos[] = {
      {"ano de um dígito", [](TinutCTe& w) { w.ano = 5; }, nullptr, "<ano>05</ano>"},
      {"faixa invertida", [](TinutCTe& w) { w.nCTIni = 20, w.nCTFin = 10; },
       "O numero final não pode ser menor que o inicial", "<nCTIni>20</nCTIni><nCTFin>10</nCTFin>"},
      {"CPF no lugar do CNPJ", [](TinutCTe& w) { w.CNPJ = "12345678909"; }, "ID de inutilização inválido",
       "<CNPJ>12345678909</CNPJ>"},
      {"UF desconhecida", [](TinutCTe& w) { w.cUF = 99; }, "Conteúdo inválido", "<cUF>99</cUF>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TinutCTe w;
  pedido(w);
    c.mudar(w);
    // The return value reports whether the content was acceptable, not whether XML was produced,
    // so the text is checked below even after false.
    EXPECT_EQ(w.GerarXML(), c.alerta == nullptr);
    if (c.alerta) {
      EXPECT_TRUE(temAlerta(w, c.alerta));
    }
    EXPECT_NE(w.XmlTexto().find(c.escrito), std::string::npos) << w.XmlTexto();
  }
  TinutCTe curto;
  pedido(curto);
  curto.CNPJ = "12345678909";
  curto.GerarXML();
  // An 11-digit CPF is not padded to the 14 places of a CNPJ, so the identifier comes out three
  // characters short: 41 - 3 = 38. That is what makes it invalid, and the number also gets an
  // alert of its own.
  EXPECT_EQ(curto.ID.size(), 38u);
  EXPECT_TRUE(temAlerta(curto, "CNPJ"));
}

TEST(CteInutilizacao, TheJustificationIsFilteredBeforeItIsWritten) {
  TinutCTe w;
  pedido(w);
  // One string exercises every step of the filter: outer spaces are trimmed, the double space
  // collapses to one, accents are dropped, the line break becomes a semicolon and the ampersand is
  // escaped.
  w.xJust = "  Falha  na emissão & no\nsistema  ";
  w.GerarXML();
  EXPECT_NE(w.XmlTexto().find("<xJust>Falha na emissao &amp; no;sistema</xJust>"), std::string::npos) << w.XmlTexto();
}

TEST(CteInutilizacao, AnswersAreReadWhetherAcceptedRefusedOrBare) {
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/cte\"";
  // A refusal with neither Id, protocol nor receipt date. It does carry the range 10 to 20, which
  // matters for the checks on nCTIni and nCTFin below.
  std::string recusa = "<retInutCTe " + ns + " versao=\"3.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP-1</verAplic>"
                       "<cStat>241</cStat><xMotivo>Rejeição: Um número da faixa já foi utilizado</xMotivo><cUF>35</cUF>"
                       "<ano>25</ano><CNPJ>12345678000195</CNPJ><mod>57</mod><serie>1</serie><nCTIni>10</nCTIni>"
                       "<nCTFin>20</nCTFin></infInut></retInutCTe>";
  TRetInutCTe r;
  // Arquivo takes the XML text itself, not a path.
  r.Arquivo = recusa;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 241);
  EXPECT_EQ(r.xMotivo, "Rejeição: Um número da faixa já foi utilizado");
  EXPECT_EQ(r.cUF, 35);
  EXPECT_EQ(r.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  EXPECT_EQ(r.verAplic, "SP-1");
  EXPECT_EQ(r.versao, "3.00");
  EXPECT_TRUE(r.nProt.empty());
  EXPECT_TRUE(r.dhRecbto.isEmpty());
  // The range in a refused answer is not taken, although the text has it: nothing was voided. The
  // accepted answer below does fill both numbers.
  EXPECT_EQ(r.nCTIni, 0);
  EXPECT_EQ(r.nCTFin, 0);

  std::string aceita = "<retInutCTe " + ns + " versao=\"3.00\"><infInut Id=\"ID135000000000001\"><tpAmb>2</tpAmb>"
                       "<verAplic>SP-1</verAplic><cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo>"
                       "<cUF>35</cUF><ano>25</ano><CNPJ>12345678000195</CNPJ><mod>57</mod><serie>1</serie>"
                       "<nCTIni>10</nCTIni><nCTFin>20</nCTFin><dhRecbto>2025-03-01T10:00:00-03:00</dhRecbto>"
                       "<nProt>135000000000001</nProt></infInut></retInutCTe>";
  TinutCTe w;
  // A bare answer can be read through the request object too: its Id and environment go to the
  // request, and the outcome goes to RetInutCTe.
  ASSERT_TRUE(w.LerXMLFromString(aceita));
  EXPECT_EQ(w.ID, "ID135000000000001");
  EXPECT_EQ(w.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  EXPECT_EQ(w.RetInutCTe.cStat, 102);
  EXPECT_EQ(w.RetInutCTe.nProt, "135000000000001");
  EXPECT_EQ(w.RetInutCTe.nCTIni, 10);
  EXPECT_EQ(w.RetInutCTe.nCTFin, 20);
  EXPECT_FALSE(w.RetInutCTe.dhRecbto.isEmpty());

  TRetInutCTe nada;
  nada.Arquivo = "<outro/>";
  EXPECT_FALSE(nada.LerXml());
  EXPECT_EQ(nada.erro, "elemento retInutCTe/infInut ausente");
  // Text cut off in mid-element fails in the parser, so the error gives a position instead of a
  // missing element.
  nada.Arquivo = "<retInutCTe><infInut>";
  EXPECT_FALSE(nada.LerXml());
  EXPECT_NE(nada.erro.find("linha 1"), std::string::npos) << nada.erro;

  // A number that is not one refuses the answer, naming the element: a damaged code is
  // never read as the part of it that looks like a number.
  struct Danificada {
    // The fragment de of the accepted answer is replaced by para, and the reading must fail with
    // an error containing erro. 2O ends in a letter, and 30 February is well formed but is not a
    // date.
    std::string de, para, erro;
  } danificadas[] = {{"<cStat>102</cStat>", "<cStat>102abc</cStat>", "conteúdo inválido em cStat: \"102abc\""},
                     {"<nCTFin>20</nCTFin>", "<nCTFin>2O</nCTFin>", "conteúdo inválido em nCTFin: \"2O\""},
                     {"<tpAmb>2</tpAmb>", "<tpAmb>7</tpAmb>", "conteúdo inválido em tpAmb: \"7\""},
                     {"2025-03-01T10:00:00-03:00", "2025-02-30T10:00:00-03:00", "dhRecbto"},
                     // The outcome or the range said twice says two things.
                     {"<cStat>102</cStat>", "<cStat>241</cStat><cStat>102</cStat>",
                      "A tag cStat de infInut aparece 2 vezes; o leiaute admite uma só."},
                     {"<nCTFin>20</nCTFin>", "<nCTFin>20</nCTFin><nCTFin>99</nCTFin>",
                      "A tag nCTFin de infInut aparece 2 vezes; o leiaute admite uma só."}};
  for (const auto& d : danificadas) {
    std::string t = aceita;
    // Each de must occur in aceita; otherwise find gives npos and replace throws
    // std::out_of_range.
    t.replace(t.find(d.de), d.de.size(), d.para);
    // Objects that already hold an earlier reading keep it whole: nothing of the
    // damaged text before the fault is taken.
    TRetInutCTe x;
    x.Arquivo = recusa;
    ASSERT_TRUE(x.LerXml());
    x.Arquivo = t;
    EXPECT_FALSE(x.LerXml()) << d.para;
    EXPECT_NE(x.erro.find(d.erro), std::string::npos) << x.erro;
    EXPECT_EQ(x.cStat, 241);
    // The accepted text has a protocol and the earlier refusal has none, so an empty nProt shows
    // that nothing was taken. The code alone could not tell in the case where 241 comes first and
    // 102 second.
    EXPECT_TRUE(x.nProt.empty());
    TinutCTe y;
    ASSERT_TRUE(y.LerXMLFromString(recusa));
    EXPECT_FALSE(y.LerXMLFromString(t)) << d.para;
    EXPECT_EQ(y.RetInutCTe.cStat, 241);
    // The refusal had no Id, so an ID here could only have come from the damaged text.
    EXPECT_TRUE(y.ID.empty());
  }
  // A request whose own part is damaged changes nothing either.
  std::string proc = "<procInutCTe " + ns + " versao=\"3.00\"><inutCTe versao=\"3.00\"><infInut Id=\"ID35X\">"
                     "<tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>25</ano><CNPJ>12345678000195</CNPJ>"
                     "<mod>57</mod><serie>1x</serie><nCTIni>10</nCTIni><nCTFin>20</nCTFin>"
                     "<xJust>Falha do sistema emissor</xJust></infInut></inutCTe>" +
                     aceita.substr(0, aceita.size()) + "</procInutCTe>";
  TinutCTe z;
  pedido(z);
  EXPECT_FALSE(z.LerXMLFromString(proc));
  EXPECT_EQ(z.serie, 1);
  // This is the telling check: the wrapper holds another justification, whereas the leading digit
  // of 1x equals the serie already set.
  EXPECT_EQ(z.xJust, "Numeracao pulada por falha do sistema");
  EXPECT_TRUE(z.ID.empty());
  // 17 is the length of the fragment being replaced.
  proc.replace(proc.find("<serie>1x</serie>"), 17, "<serie>1</serie>");
  ASSERT_TRUE(z.LerXMLFromString(proc));
  // With both parts present, the identifier is the request's and not the Id of the answer.
  EXPECT_EQ(z.ID, "ID35X");
  EXPECT_EQ(z.xJust, "Falha do sistema emissor");
  // The answer has no justification of its own, so it is given the request's.
  EXPECT_EQ(z.RetInutCTe.xJust, "Falha do sistema emissor");
  EXPECT_EQ(z.RetInutCTe.nProt, "135000000000001");
}

TEST(CteInutilizacao, AFileIsReadWhenItFitsTheLimit) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("inut_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path f = dir / "proc.xml";
  {
    // The inner scope closes the stream, so the whole text is on disk before LerXML opens the
    // file.
    std::ofstream o(f, std::ios::binary);
    o << "<retInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infInut Id=\"ID1\">"
         "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>241</cStat><xMotivo>Rejeição</xMotivo><cUF>35</cUF>"
         "</infInut></retInutCTe>";
  }
  TinutCTe w;
  EXPECT_TRUE(w.LerXML(f));
  EXPECT_EQ(w.RetInutCTe.cStat, 241);
  // Grown past the limit of outside XML: refused without being loaded.
  fs::resize_file(f, 17u * 1024u * 1024u);
  TinutCTe grande;
  EXPECT_FALSE(grande.LerXML(f));
  EXPECT_TRUE(grande.ID.empty());
  TinutCTe ausente;
  // A missing file is reported by the result, not by an exception.
  EXPECT_FALSE(ausente.LerXML(dir / "nao-existe.xml"));
  fs::remove_all(dir);
}

TEST(CteConsultaSituacao, TheRequestIsOneLineAndItsFileIsNamedByTheKey) {
  TConsSitCTe c;
  c.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  c.chCTe = "35240512345678000195570010000012341123456787";
  c.Versao = "4.00";
  // The whole text is compared, so an XML declaration, a line break or a change in element order
  // would fail here.
  EXPECT_EQ(c.GerarXML(),
            "<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<xServ>CONSULTAR</xServ><chCTe>35240512345678000195570010000012341123456787</chCTe></consSitCTe>");
  // The key may be typed in groups of four; the spaces must not reach the file name.
  c.chCTe = "3524 0512 3456 7800 0195 5700 1000 0012 3411 2345 6787";
  EXPECT_EQ(c.ObterNomeArquivo(), "35240512345678000195570010000012341123456787-ped-sit.xml");
}

}  // namespace
}  // namespace orvane::dfe::cte

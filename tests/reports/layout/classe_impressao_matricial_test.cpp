// The text layout engine: pieces, paging with LINHAS=, page counters, COUNT,
// the expansion of a message line and the paragraph wrapping.
#include <gtest/gtest.h>

#include "platform/db/dataset.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "tests/reports/fixture.h"

namespace orvane::reports {
namespace {

using reportstest::recusa;
using reportstest::ReportsFixture;
namespace fs = std::filesystem;

// Cuts the text at CR LF and returns the lines without it. After the loop p stands behind the last
// break, so an unfinished last line makes the check fail. An empty text gives no lines and passes.
std::vector<std::string> linhas(const std::string& t) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t e = t.find("\r\n"); e != std::string::npos; e = t.find("\r\n", p)) {
    out.push_back(t.substr(p, e - p));
    p = e + 2;
  }
  EXPECT_EQ(p, t.size()) << "every line ends with CR LF";
  return out;
}

// Runs one piece against a dataset of a single row whose only field, nmcliente, holds v. The page
// is 0 and the report name is fixed, which is what the relatorio pieces below give back.
std::string peca(const std::string& lin, const core::Value& v) {
  platform::db::Dataset ds;
  ds.defineFields({platform::db::FieldDef::text("nmcliente", 40)});
  ds.open();
  ds.appendValues({v});
  ds.first();
  std::string t;
  TImpressaoMatricial::processarLinha(lin, t, 0, "Relatório X", &ds);
  return t;
}

TEST(TextLayout, Pieces) {
  struct Caso {
    std::string lin, valor, texto;
  };
  // The number is the width and the letter the side: e fills on the right, d on the left, c on
  // both with the odd space on the right, and x leaves the value alone. Text is cut to the width,
  // counted in characters and not bytes, but a formatted number is not: 123.456,70 keeps its ten
  // characters in a width of 4. An unknown number format gives only blanks. Names match in either
  // case.
  for (const Caso& c : std::vector<Caso>{{"SQL1.nmcliente(5,e)", "ABCDEFGH", "ABCDE"},
                                         {"SQL1.nmcliente(5,e)", "AB", "AB   "},
                                         {"SQL1.nmcliente(5,d)", "AB", "   AB"},
                                         {"SQL1.nmcliente(5,c)", "AB", " AB  "},
                                         {"sql1.NMCLIENTE(5,x)", "AB", "AB"},
                                         {"SQL1.nmcliente(4,d,f,n,moeda)", "123456.7", "123.456,70"},
                                         {"SQL1.nmcliente(12,d,f,n,decimal3)", "2.5", "       2,500"},
                                         {"SQL1.nmcliente(8,e,f,n,outro)", "2.5", "        "},
                                         {"SQL1.nmcliente(10,e,f,d,dd/mm/yy)", "31/03/2024", "31/03/24  "},
                                         {"SQL1.nmcliente(5,e)", "ÁÉÍÓÚÇ", "ÁÉÍÓÚ"},
                                         {"ESPACO(3)", "", "   "},
                                         {"Total: ", "", "Total: "},
                                         {"relatorio.pagina", "", "0"},
                                         {"relatorio.nome(14,d)", "", "   Relatório X"}})
    EXPECT_EQ(peca(c.lin, c.valor), c.texto) << c.lin;
  // A null fills its width with blanks, so the columns after it stay in place.
  EXPECT_EQ(peca("SQL1.nmcliente(5,e)", core::Null{}), "     ");
  EXPECT_NE(recusa([] { peca("ESPACO(x)", ""); }).find("não é um número inteiro"), std::string::npos);
  // A width or a count of spaces the text could not hold is refused, naming the piece.
  for (const char* grande : {"ESPACO(10001)", "SQL1.nmcliente(2000000000,e)", "SQL1.nmcliente(99999999999999999999,e)"})
    EXPECT_NE(recusa([&] { peca(grande, "AB"); }).find(std::string("é maior do que 10000 (") + grande + ")"),
              std::string::npos)
        << grande;
  // The limit itself is still accepted.
  EXPECT_EQ(peca("ESPACO(10000)", "").size(), 10000u);
  EXPECT_NE(recusa([] { peca("SQL1.nmoutro(5,e)", ""); }).find("nmoutro"), std::string::npos);
}

class Layout : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // Twenty rows at seven per page split into 7, 7 and 6, which leaves the last page one row
    // short.
    for (int i = 1; i <= 20; ++i) cliente(i, "CLIENTE " + std::to_string(i));
  }
  // Builds a script with a query whose :where takes the condition, two header lines, one detail
  // line and one footer line. The plus signs separate literal text from pieces. config goes into
  // the configuration section, and extra follows the footer, so it can open a section of its own.
  std::string roteiro(const std::string& config, const std::string& extra = {}) {
    return "[SQL1]\nselect cdcliente, nmcliente from cliente :where\n[LAYOUT]\n[CONFIGURACAO]\n" + config +
           "\n[CABECALHO]\nCab +relatorio.pagina\n----\n[DETALHE]\n+SQL1.cdcliente(3,d)+ +SQL1.nmcliente(12,e)\n"
           "[RODAPE]\nPag +relatorio.pagina\n" +
           extra;
  }
};

TEST_F(Layout, PagesOfLinhasWithRepeatedHeadersAndCounters) {
  const std::vector<std::string> l =
      linhas(TImpressaoMatricial::Impressao(conn, roteiro("NOME=Clientes\nLINHAS=10"), "order by cdcliente", false));
  // Twenty rows need three pages of ten lines each.
  ASSERT_EQ(l.size(), 30u);
  // Each page: header (2), 7 rows, footer; the last page is filled to line 9.
  EXPECT_EQ(l[0], "Cab 0");
  // Three columns for the code, the literal space, then twelve for the name: nine characters and
  // three blanks.
  EXPECT_EQ(l[2], "  1 CLIENTE 1   ");
  // The page counter goes up between the header and the footer, so the first page reads Cab 0
  // above and Pag 1 below, and the next header reads Cab 1.
  EXPECT_EQ(l[9], "Pag 1");
  EXPECT_EQ(l[10], "Cab 1");
  EXPECT_EQ(l[19], "Pag 2");
  EXPECT_EQ(l[20], "Cab 2");
  EXPECT_EQ(l[27], " 20 CLIENTE 20  ");
  // The last page has two header lines and six rows, so this blank line pushes the footer down to
  // the tenth line.
  EXPECT_EQ(l[28], "");
  EXPECT_EQ(l[29], "Pag 3");
  // Without LINHAS= the header and the footer come once, without fill lines.
  const std::vector<std::string> s = linhas(TImpressaoMatricial::Impressao(
      conn, roteiro("NOME=X", "[RODAPE RELATORIO]\nTotal +SQL1.COUNT(4,d)\n"), "where cdcliente<=3 order by cdcliente", false));
  // The report footer comes before the page footer. COUNT gives the three rows printed, set right
  // in four columns after the literal "Total ".
  EXPECT_EQ(s, (std::vector<std::string>{"Cab 0", "----", "  1 CLIENTE 1   ", "  2 CLIENTE 2   ",
                                         "  3 CLIENTE 3   ", "Total    3", "Pag 1"}));
  // LINHAS= at most the footer's lines: the page never breaks (the test is an equality).
  EXPECT_EQ(linhas(TImpressaoMatricial::Impressao(conn, roteiro("LINHAS=1"), "", false)).size(), 23u);
  // A page that cannot hold its header and footer is refused instead of breaking without end.
  EXPECT_NE(recusa([&] { TImpressaoMatricial::Impressao(conn, roteiro("LINHAS=3"), "", false); })
                .find("LINHAS=3 não comporta"),
            std::string::npos);
  EXPECT_NE(recusa([&] { TImpressaoMatricial::Impressao(conn, roteiro("LINHAS=999999999"), "", false); })
                .find("é maior do que 10000 (LINHAS=999999999)"),
            std::string::npos)
      << "a page of more lines than the text can hold";
  // Without rows not even the header is written, so the caller can tell an empty report by its
  // empty text.
  EXPECT_EQ(TImpressaoMatricial::Impressao(conn, roteiro(""), "where cdcliente=99", false), "") << "no row";
  // A script may start with the bare query, without [SQL1], and its fields are still called SQL1.
  // The placeholder is named :w here and takes the condition all the same. The last argument,
  // true, wraps each line in a paragraph.
  const std::vector<std::string> p =
      linhas(TImpressaoMatricial::Impressao(conn, "select nmcliente from cliente :w\n[LAYOUT]\n[DETALHE]\n+SQL1.nmcliente(3,e)",
                                            "where cdcliente<=3 order by cdcliente", true));
  EXPECT_EQ(p, (std::vector<std::string>{"<p>CLI</p>", "<p>CLI</p>", "<p>CLI</p>"}));
  // A value with & < > is text of the paragraph, not markup.
  EXPECT_EQ(linhas(TImpressaoMatricial::Impressao(
                conn, "select cast('A & B <LTDA>' as varchar(20)) nome from rdb$database :w\n[LAYOUT]\n[DETALHE]\n"
                      "+SQL1.nome(12,e)",
                "", true)),
            (std::vector<std::string>{"<p>A &amp; B &lt;LTDA&gt;</p>"}));
}

// In HTML paragraphs a value of the data is text, whatever it holds; the script's
// own markup stays markup.
TEST_F(Layout, ValuesInParagraphsAreHtmlText) {
  // The value has 21 characters, so a width of 30 adds nine blanks. The count is taken on the
  // value itself: the longer entities do not shorten the padding.
  cliente(21, "A & B <img src=x> \"C\"");
  const std::string r = "select nmcliente from cliente :w\n[LAYOUT]\n[DETALHE]\n<b>+SQL1.nmcliente(30,e)+</b>";
  EXPECT_EQ(TImpressaoMatricial::Impressao(conn, r, "where cdcliente=21", true),
            "<p><b>A &amp; B &lt;img src=x&gt; &quot;C&quot;         </b></p>\r\n");
  EXPECT_EQ(TImpressaoMatricial::Impressao(conn, r, "where cdcliente=21", false),
            "<b>A & B <img src=x> \"C\"         </b>\r\n")
      << "plain text keeps the value as it is";
}

TEST_F(Layout, TheQueryAsAWorkbook) {
  // Returns the path of the workbook it wrote, or an empty text if the query has no rows. The file
  // is left to the caller, hence the removal below.
  const std::string arquivo =
      TImpressaoMatricial::ArquivoExcel(conn, roteiro(""), "where cdcliente<=2 order by cdcliente", false);
  ASSERT_FALSE(arquivo.empty());
  EXPECT_EQ(fs::path(arquivo).extension(), ".xlsx");
  // A workbook is a zip archive, so the parts are read with Python's zipfile. This needs python3
  // on the machine that runs the test.
  auto parte = [&](const std::string& nome) {
    return reportstest::run("python3 -c \"import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())\" '" +
                                 arquivo + "' " + nome);
  };
  const std::string textos = parte("xl/sharedStrings.xml");
  // The column name is the heading, in capitals although the query writes it in small letters.
  EXPECT_NE(textos.find("NMCLIENTE"), std::string::npos) << textos;
  EXPECT_NE(textos.find("CLIENTE 2"), std::string::npos) << textos;
  EXPECT_NE(parte("xl/worksheets/sheet1.xml").find("<v>2</v>"), std::string::npos) << "codes as numbers";
  fs::remove(arquivo);
  EXPECT_EQ(TImpressaoMatricial::ArquivoExcel(conn, roteiro(""), "where cdcliente=99", false), "");
}

TEST_F(Layout, ATypedParameterEntersAsAQuotedLiteral) {
  const std::string r = "select nmcliente from cliente where nmcliente = :nome\n[LAYOUT]\n[DETALHE]\n+SQL1.nmcliente(20,e)";
  // The value of :nome comes from the person's answer, so an answer is set before each run. If the
  // quotes in this one ended the literal, the OR would select all twenty customers; as one value
  // it matches none.
  person.answerText("CLIENTE 2' or '1'='1");
  EXPECT_EQ(TImpressaoMatricial::Impressao(conn, r, "", false), "") << "the typed text is only a value";
  person.answerText("CLIENTE 2");
  EXPECT_EQ(TImpressaoMatricial::Impressao(conn, r, "", false), "CLIENTE 2           \r\n");
  // A script may only read: a statement that is not a query is refused, even with an empty layout.
  EXPECT_NE(recusa([&] { TImpressaoMatricial::Impressao(conn, "delete from cliente\n[LAYOUT]\n", "", false); })
                .find("consultas"),
            std::string::npos);
}

// The record supplies :inicio = 18, so the query yields customers 18 and 19. Only the line with an
// sql1. field is repeated; the others are copied once. The body is changed in place and every
// line, the last one too, ends with CR LF.
TEST_F(Layout, AMessageLineExpandsToOneLinePerRow) {
  platform::db::Dataset registro;
  registro.defineFields({platform::db::FieldDef::of("inicio", platform::db::FieldType::BigInt)});
  registro.open();
  registro.appendValues({std::int64_t{18}});
  registro.first();
  std::string corpo = "Prezado,\nItem: +sql1.nmcliente(12,e)+!\nAtenciosamente";
  TImpressaoMatricial::ProcessarDataSet(conn, registro, corpo,
                                        "select nmcliente from cliente where cdcliente>=:inicio and cdcliente<=19 "
                                        "order by cdcliente");
  EXPECT_EQ(corpo, "Prezado,\r\nItem: CLIENTE 18  !\r\nItem: CLIENTE 19  !\r\nAtenciosamente\r\n");
  std::string vazio = "Prezado,\nItem: +sql1.nmcliente(12,e)\nAtenciosamente";
  // The condition asks for codes above 90 + 18 = 108, which no customer has. The line with the
  // field then disappears entirely, without leaving a blank one.
  TImpressaoMatricial::ProcessarDataSet(conn, registro, vazio, "select nmcliente from cliente where cdcliente>90+:inicio");
  EXPECT_EQ(vazio, "Prezado,\r\nAtenciosamente\r\n");
}

}  // namespace
}  // namespace orvane::reports

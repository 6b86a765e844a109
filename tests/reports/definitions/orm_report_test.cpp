// Report definitions: the command text, the parameter replacement, the user
// reports' options, the active flag and the date column of a caption.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "persistence/rotina/xregistro.h"
#include "reports/definitions/model/modelreport.h"
#include "reports/definitions/orm/report.h"
#include "tests/reports/fixture.h"

namespace orvane::reports {
namespace {

using reportstest::ReportsFixture;

TEST(ReportDefinition, CommandsLinkFieldsAndParameters) {
  struct Caso {
    std::string texto;
    std::vector<std::string> comandos;
  };
  for (const Caso& c : std::vector<Caso>{{"A+===+B+===+", {"A", "B"}},
                                         {"A+===+B", {"A"}},
                                         {"A", {"A"}},
                                         {"campo conexao=cdcliente\nA+===+B+===+", {"A", "B"}}}) {
    std::vector<std::string> l;
    persistence::XRegistro::getsqlcommandText(c.texto, l);
    for (std::string& s : l) s = core::trimBlanks(s);
    EXPECT_EQ(l, c.comandos) << c.texto;
  }
  EXPECT_EQ(TReport::getsql("A+===+B+===+"), "A");
  EXPECT_EQ(TReport::getsql("+===+B"), "");
  EXPECT_EQ(TReport::getsql("A"), "A");
  EXPECT_EQ(TReport::SubstituiParametrosSQL("select * from x where nm = 'abc' :where", ":WHERE", "1=1"),
            "SELECT * FROM X WHERE NM = 'ABC' 1=1");
  TReportUser u;
  u.dsrelatorio = "select * from y :where";
  EXPECT_EQ(u.makesql("where a=1"), "SELECT * FROM Y where a=1");
}

TEST(ReportDefinition, UserReportOptions) {
  TReportUser u;
  u.dsopcoes = "[DATASET]\nQryItens\n[parametro]\nsaida.cdsaida\nitsaida.nuitem";
  EXPECT_EQ(u.ObterDsopcoes("[dataset]"), "qryitens");
  EXPECT_EQ(u.ObterDsopcoes("[nada]"), "");
  EXPECT_EQ(u.ObterDsopcoesParametro(), "saida.cdsaida\ritsaida.nuitem\r");
  u.dsopcoes = "saida.cdsaida\ncliente.nmcliente";
  EXPECT_EQ(u.ListaCampoFiltro(), "cdsaida\rnmcliente");
  EXPECT_EQ(u.ListaTabelaFiltro(), "saida\rcliente");
  EXPECT_EQ(TReportUser::ObterNmfield("semponto"), "semponto");
}

TEST_F(ReportsFixture, ActiveReportsAndTheirUserList) {
  definir(10, "select 1 from rdb$database", "", "V", 0, 1);
  definir(11, "select 1 from rdb$database", "", "V", 0, 2);
  EXPECT_TRUE(TModelReport::Ativado(10));
  EXPECT_FALSE(TModelReport::Ativado(11));
  EXPECT_FALSE(TModelReport::Ativado(12));
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, nmreportuser, dsopcoes, boimprimir) "
       "values (1, 5, 1, 'VENDAS', '[dataset]' || ascii_char(10) || 'QrySaida', 'S')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, nmreportuser) values (2, 6, 1, 'OUTRA')");
  TreportuserList l;
  ASSERT_TRUE(l.Ler("cdstreport=1", "cdreportuser", false));
  ASSERT_EQ(l.Count(), 1) << "only the session company's reports";
  EXPECT_EQ(l.indice(5), 0);
  EXPECT_EQ(l.indice(6), -1);
  EXPECT_EQ(l[0].ObterDsopcoes("[dataset]"), "qrysaida");
  EXPECT_EQ(l.dsopcoes(6), "");
}

TEST_F(ReportsFixture, ExportOfADefinitionsRowsAsCsvLines) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  definir(30, "select cdcliente, nmcliente from cliente where cdcliente>=: order by cdcliente", "");
  person.answerPath(pasta / "clientes");
  EXPECT_TRUE(TModelReport::ExportarDataset(30, "1"));
  std::ifstream in(pasta / "clientes.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "1;ANA;\r\n2;BIA;\r\n");
  EXPECT_FALSE(TModelReport::ExportarDataset(30, "1")) << "no file chosen";
  person.answerPath(pasta / "x");
  EXPECT_EQ(reportstest::recusa([] { TModelReport::ExportarDataset(9999, "1"); }),
            "Código 9999 inexistente na tabela de Relatório.");
  person.answerPath(pasta / "x");
  EXPECT_EQ(reportstest::recusa([] { TModelReport::ExportarDataset(30, "9"); }),
            "Não existem registros para o critério selecionado.");
}

TEST_F(ReportsFixture, TextReportHelper) {
  TRelatorio r;
  struct Caso {
    std::string tpdata, tbl, coluna;
  };
  for (const Caso& c : std::vector<Caso>{{"Vencimento", "cheque", "dtvencimento"},
                                         {"Vencimento", "duplicata", "dtprorrogacao"},
                                         {"EMISSÃO", "duplicata", "dtemissao"},
                                         {"Entrada", "autpagto", "dtsaida"},
                                         {"Entrada", "movto", "dtentrada"},
                                         {"Outra", "duplicata", ""}}) {
    r.tpdata = c.tpdata;
    r.tbl = c.tbl;
    EXPECT_EQ(r.nmdata(), c.coluna) << c.tpdata << " " << c.tbl;
  }
  r.SetTempTable("cdx\nnmx\nvlx\nzz", "integer\nstring\ncurrency\nblob", "\n30\n\n");
  ASSERT_EQ(r.qt.fieldCount(), 3);
  EXPECT_EQ(r.qt.fieldDef(1).size, 30);
  r.nucol = 5;
  r.FillLine("-");
  EXPECT_EQ(r.linha.back(), "-----");
  r.c->open("select 1 from rdb$database where 1=0");
  EXPECT_TRUE(r.NaoExisteRegistro());
  EXPECT_EQ(person.messages().back().text, "Não existem registros para este critério.");
  definir(20, "", "band title T height=5\n");
  EXPECT_EQ(TRelatorio::get_script(20), "band title T height=5\n");
}

}  // namespace
}  // namespace orvane::reports

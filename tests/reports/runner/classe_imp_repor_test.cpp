// The stored-report runner: parameters of the first command, detail queries,
// the blank lines of whole pages and groups, stored statements that are not
// queries, and the criteria text.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "reports/runner/classe/criterio_report.h"
#include "reports/runner/classe/imp_repor.h"
#include "tests/reports/fixture.h"

namespace orvane::reports {
namespace {

using reportstest::recusa;
using reportstest::ReportsFixture;

// Fixture that gives TImp_repor::run what it needs: five queries on the fixture's connection, a
// memory table and a DadosRelatorio that points at them. A test inserts rows, calls rodar and then
// reads d, qry or mtbl, which keep the outcome of the latest run.
class Runner : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    for (auto& q : qry) q = std::make_unique<platform::db::Query>(conn);
    // d only borrows the queries; qry keeps ownership. The bound must stay equal to the size of
    // the qry array.
    for (std::size_t i = 0; i < 5; ++i) d.qry[i] = qry[i].get();
    d.mtbl = &mtbl;
  }
  // The period is always March 2024, so :dti stands for 03/01/2024 in these tests. A refused
  // command leaves run as an exception, which the tests catch through recusa.
  bool rodar(const std::string& dsrelatorio, const std::string& where = {}, const std::string& where2 = {},
             std::int32_t code = 1) {
    return TImp_repor::run(d, dsrelatorio, code, where, where2, {}, core::Date::fromCivil(2024, 3, 1),
                           core::Date::fromCivil(2024, 3, 31), nullptr);
  }
  // Rewinds the dataset first and leaves it at its end, so a caller that needs a current row must
  // position it again. A null field comes out as an empty string.
  std::vector<std::string> coluna(platform::db::Dataset& ds, const std::string& c) {
    std::vector<std::string> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(c).asString());
    return out;
  }
  // Declared before d, so the borrowed pointers in d are destroyed before the queries they point
  // to.
  std::array<std::unique_ptr<platform::db::Query>, 5> qry;
  platform::db::Dataset mtbl;
  DadosRelatorio d;
};

TEST(RunnerText, WherePiecesReplaceTheirMarkers) {
  // Each piece ends with "#" and :whereN takes piece N, in either case: 12 goes to :where1 and 34
  // to :WHERE2. The unused 5 and 6 are dropped.
  EXPECT_EQ(TImp_repor::substituir("select * from x where a=:where1 and b=:WHERE2", "12#34#5#6#"),
            "select * from x where a=12 and b=34");
  EXPECT_EQ(TImp_repor::substituir("select :where3 :Where4", "1#2#3#4#"), "select 3 4");
  // The first piece is empty and only two of the four are there. The whole command comes back
  // empty instead of partly filled.
  EXPECT_EQ(TImp_repor::substituir("select :where1", "#34#"), "");
}

TEST_F(Runner, FirstCommandParametersAndLinkedDetails) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  titulo(10, 1, "5");
  titulo(11, 1, "7");
  titulo(12, 2, "9");
  // One command: dates and the conditions replaced, bound to the first dataset.
  ASSERT_TRUE(rodar("select nmcliente, :dti as dti from cliente :where order by cdcliente", "where cdcliente=2"));
  // Without blank lines to add, the report reads the query itself;
  // BlankLinesFillWholePagesAndGroups shows the case where mtbl takes its place.
  EXPECT_EQ(d.dbd1, qry[0].get());
  EXPECT_EQ(coluna(*qry[0], "nmcliente"), (std::vector<std::string>{"BIA"}));
  EXPECT_EQ(qry[0]->field("dti").asString(), "03/01/2024") << "the date as an mm/dd/yyyy literal";
  // "#" pieces: no other replacement, no check for rows.
  ASSERT_TRUE(rodar("select nmcliente from cliente where cdcliente=:where1 or cdcliente=:where2", "3#4#5#6#"));
  // Pieces 3 and 4 match neither client, yet the run succeeds. With a plain condition the same
  // empty result is refused, as NoRowsAndStatementsThatAreNotQueries checks.
  EXPECT_TRUE(qry[0]->isEmpty());
  // Link fields: the detail follows the master's row.
  ASSERT_TRUE(rodar("campo conexao=cdcliente\nselect cdcliente, nmcliente from cliente order by cdcliente+===+"
                    "select nuduplicata from duplicata where cdcliente=:cdcliente order by cdduplicata+===+"));
  qry[0]->first();
  EXPECT_EQ(coluna(*qry[1], "nuduplicata"), (std::vector<std::string>{"DP10", "DP11"}));
  // Reading the detail to its end did not move the master, so one step goes from ANA to BIA and
  // the detail is selected again for client 2.
  qry[0]->next();
  EXPECT_EQ(coluna(*qry[1], "nuduplicata"), (std::vector<std::string>{"DP12"}));
  // Without link fields the other commands take the first condition.
  ASSERT_TRUE(rodar("select nmcliente from cliente :where+===+select count(*) as n from duplicata :where+===+",
                    "where cdcliente=1"));
  // Titles 10 and 11 belong to client 1; a count of 3 would mean the condition never reached the
  // second command.
  EXPECT_EQ(qry[1]->field("n").asInteger(), 2);
}

// Values a person typed into a filter (a contact name, a tag) reach the
// command inside the conditions, quoted: whatever they hold, they select by
// their own value and change nothing else of the command.
TEST_F(Runner, TypedValuesInsideTheConditionsStayTheirOwnValue) {
  cliente(1, "ANA");
  cliente(2, "Lote:7 #2");
  cliente(3, "Nota:WHERE");
  // Both markers are in the command, so each case also shows that an empty second condition simply
  // disappears.
  const std::string comando = "select nmcliente from cliente :where :where2 order by cdcliente";
  struct Caso {
    std::string where, where2, esperado;
  };
  for (const Caso& c : std::vector<Caso>{
           // A colon and a "#" inside the literal: neither a parameter nor the four-piece form.
           {"where nmcliente in ( 'Lote:7 #2' ) ", "", "Lote:7 #2"},
           // A marker inside the second condition's literal is not filled with the first
           // condition, and the value keeps its case.
           {"where cdcliente>0 ", "and nmcliente in ( 'Nota:WHERE' ) ", "Nota:WHERE"},
           {"where cdcliente>0 ", "and nmcliente in ( 'Lote:7 #2' , 'x:where2' ) ", "Lote:7 #2"},
       }) {
    ASSERT_TRUE(rodar(comando, c.where, c.where2)) << c.where << c.where2;
    // The whole list is compared, so a value that widened the selection fails as surely as one
    // that matched nothing.
    EXPECT_EQ(coluna(*qry[0], "nmcliente"), (std::vector<std::string>{c.esperado})) << c.where << c.where2;
  }
  // The command's own parameters are still filled.
  EXPECT_EQ(TImp_repor::preencherParametros("select :dti, :p from x :where :where2 :where3", "'03/01/2024'", "",
                                            "where a=':b'", "and c=':where'", ""),
            "SELECT '03/01/2024', where a=':b' FROM X where a=':b' and c=':where' ");
}

TEST_F(Runner, NoRowsAndStatementsThatAreNotQueries) {
  cliente(1, "ANA");
  EXPECT_EQ(recusa([&] { rodar("select nmcliente from cliente :where", "where cdcliente=99"); }),
            "Não existem Registros para este Relatório.");
  // The third text puts the delete behind a valid first query, so every command has to be checked,
  // not just the first one.
  for (const std::string& s : {std::string("delete from cliente"), std::string("update cliente set nmcliente='X'"),
                               std::string("select 1 from rdb$database+===+delete from cliente+===+"),
                               std::string("execute block as begin delete from cliente; end")})
    EXPECT_NE(recusa([&] { rodar(s); }).find("só pode executar consultas"), std::string::npos) << s;
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=1"), "ANA") << "nothing changed";
  EXPECT_TRUE(rodar("with c as (select nmcliente from cliente) select * from c"));
  EXPECT_TRUE(rodar("")) << "an empty definition prints without data";
}

TEST_F(Runner, BlankLinesFillWholePagesAndGroups) {
  for (int i = 1; i <= 12; ++i) cliente(i, "C" + std::to_string(i));
  // Runs the report over clients 1 to ate, one row each, and returns how many lines were added:
  // the records in mtbl less those ate rows.
  auto paginas = [&](int linhas, int ate, int nulinha, int nupagina) {
    rodar("select cdcliente, nmcliente as nmcliente_, " + std::to_string(linhas) + " as nulinhas, " +
          std::to_string(nulinha) + " as nulinha, " + std::to_string(nupagina) +
          " as nupagina from cliente where cdcliente<=" + std::to_string(ate) + " order by cdcliente");
    EXPECT_EQ(d.dbd1, &mtbl);
    return mtbl.recordCount() - ate;
  };
  // Three rows on a page of 10 lines leave 7 to fill. Twelve rows need a second page, so the next
  // case adds 20 - 12 = 8.
  EXPECT_EQ(paginas(10, 3, 1, 0), 7);
  EXPECT_EQ(paginas(10, 12, 1, 0), 8) << "capacity 20";
  EXPECT_EQ(paginas(10, 12, 1, 2), 10) << "plus nupagina";
  EXPECT_EQ(paginas(10, 3, 2, 0), 2) << "(10 - 6) div 2";
  mtbl.last();
  EXPECT_TRUE(mtbl.field("nmcliente_").isNull()) << "a column ending in _ stays empty in added lines";
  // The added lines repeat the last real row, client 3, in columns whose name has no trailing
  // underscore.
  EXPECT_EQ(mtbl.field("cdcliente").asInteger(), 3);
  // Groups of 2 and 1 become 3 and 3.
  rodar("select case when cdcliente<=2 then 'A' else 'B' end as grupo, nmcliente as nmcliente_, 3 as nugrupolinha, "
        "'grupo' as cdgrupolinha from cliente where cdcliente<=3 order by cdcliente");
  // Group A gets one line and B gets two. They repeat the group value, so each added line stays
  // inside its own group.
  EXPECT_EQ(coluna(mtbl, "grupo"), (std::vector<std::string>{"A", "A", "A", "B", "B", "B"}));
  EXPECT_EQ(coluna(mtbl, "nmcliente_"), (std::vector<std::string>{"C1", "C2", "", "C3", "", ""}));
}

TEST_F(Runner, CriteriaText) {
  cliente(7, "JOSE DA SILVA");
  struct Caso {
    std::int32_t code;
    std::string where, where2, texto;
  };
  // The label comes from the date column, without its table prefix, and is "Data" when there is no
  // column. Dates go in as mm/dd/yyyy and come out as dd/mm/yyyy. Client 7 exists, so its name
  // follows the code; no carrier 7 is inserted, so only the blanks remain.
  for (const Caso& c : std::vector<Caso>{
           {575, "", "03/31/2024", "Data 31/03/2024"},
           {1, " between '01/01/2024' and '01/31/2024'", "", "Data 01/01/2024 ate 31/01/2024"},
           {1, "where dtemissao between '02/01/2024' and '02/29/2024'", "",
            "Emissao 01/02/2024 ate 29/02/2024"},
           {1, "where duplicata.dtvencimento between '03/01/2024' and '03/31/2024' and cdcliente in ( 7) ", "",
            "Vencimento 01/03/2024 ate 31/03/2024 - Cliente  7 JOSE DA SILVA "},
           {1,
            "where ordproducao.dtemissao between '03/01/2024' and '03/31/2024' and ordproducao.dtentrega between "
            "'04/01/2024' and '04/30/2024' and cdtransportadora in ( 7) ",
            "", "Emissao 01/03/2024 ate 31/03/2024 - Entrega 01/04/2024 ate 30/04/2024 - Transportadora  7  "},
           {1, "where dtbaixa<='05/10/2024'", "", "Baixa menor ou igual a 10/05/2024"},
           {90, "", "'12/25/2024'", "Data 25/12/2024"},
       })
    EXPECT_EQ(TCriterioReport(c.code, c.where, c.where2).get_criterio(), c.texto) << c.where;
  // The free function returns the text as a quoted SQL literal, but an empty text stays empty,
  // without quotes.
  EXPECT_EQ(criterio(575, "", "03/31/2024"), "'Data 31/03/2024'");
  EXPECT_EQ(criterio(1, "", ""), "");
}

}  // namespace
}  // namespace orvane::reports

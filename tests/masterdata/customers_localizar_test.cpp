// The customer and supplier searches' statements on real rows: the type-ahead
// in its two modes, quotes and wildcards, the criteria list and the codes of a
// multiple selection.
#include <gtest/gtest.h>

#include "masterdata/customers/localizarcliente.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TLocalizarClienteSql;
using md::TLocalizarFornecedorSql;

// The rows go in before each test and are read back through the statements the search classes
// build, so the tests compare the rows found and their order.
class LocalizarPessoa : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    struct C {
      int empresa, cd;
      const char* nome;
      const char* rz;
    };
    // The row of company 2 is bait: its name begins with SIL and its code 11 lies between 10 and
    // 15, so a statement that forgot the company would return it in the name and range tests
    // alike.
    for (const C& c : {C{1, 10, "SILVA", "ZETA LTDA"}, C{1, 12, "D'AVILA", "ALFA"}, C{1, 15, "SILVEIRA", "BETA"},
                       C{1, 30, "ANA SIL", "GAMA"}, C{2, 11, "SILVA OUTRA EMPRESA", "X"}}) {
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (:e, :c, :n, :r)",
           {{"e", c.empresa}, {"c", c.cd}, {"n", c.nome}, {"r", c.rz}});
      exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdstfornecedor) values "
           "(:e, :c, :n, :r, 1)",
           {{"e", c.empresa}, {"c", c.cd}, {"n", c.nome}, {"r", c.rz}});
    }
  }
  // Keeps the rows in the order the statement returns them, so each comparison checks the sorting
  // as well as the matches. The statement must select campo.
  std::vector<std::string> nomes(const std::string& sql, const char* campo = "NMCLIENTE") {
    std::vector<std::string> out;
    db::Query q(conn);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(LocalizarPessoa, TypeAheadContainsAndPrefix) {
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "SIL", true)), (V{"ANA SIL", "SILVA", "SILVEIRA"}));
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "SIL", false)), (V{"SILVA", "SILVEIRA"}));
  EXPECT_EQ(TLocalizarClienteSql::ConsultaSimples("nmcliente", "", false), "") << "prefix and no name: no query";
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "", true)).size(), 4u);
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "D'AV", false)), (V{"D'AVILA"}));
  // A percent sign typed by the user still works as a wildcard: S, then ILVEI, then RA matches
  // SILVEIRA, while SILVA has no RA.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "S%RA", false)), (V{"SILVEIRA"}));
  // All four legal names contain an A. Their order follows ANA SIL, D'AVILA, SILVA, SILVEIRA,
  // which gives GAMA, ALFA, ZETA LTDA, BETA.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("rzsocial", "A", true), "RZSOCIAL"),
            (V{"GAMA", "ALFA", "ZETA LTDA", "BETA"}))
      << "the legal names, still ordered by the trade name";
  EXPECT_EQ(nomes(TLocalizarFornecedorSql::ConsultaSimples("nmfornecedor", "SIL", true), "NMFORNECEDOR"),
            (V{"ANA SIL", "SILVA", "SILVEIRA"}));
  EXPECT_EQ(nomes(TLocalizarFornecedorSql::ConsultaSimples("nmfornecedor", "D'", false), "NMFORNECEDOR"),
            (V{"D'AVILA"}));
}

TEST_F(LocalizarPessoa, CriteriaAndMultipleSelection) {
  TLocalizarClienteSql::Criterios c;
  EXPECT_EQ(nomes(TLocalizarClienteSql::MontarConsulta(c)).size(), 4u) << "no criterion: every customer";
  // Both ends of the range are included, and the rows come in code order 10, 12, 15; by name
  // D'AVILA would be first.
  c.cdclientei = 10;
  c.cdclientef = 15;
  EXPECT_EQ(nomes(TLocalizarClienteSql::MontarConsulta(c)), (V{"SILVA", "D'AVILA", "SILVEIRA"}));
  // A zero end is not an open range, which would return all four rows.
  c.cdclientef = 0;
  EXPECT_EQ(nomes(TLocalizarClienteSql::MontarConsulta(c)), (V{"SILVA"})) << "the first code alone";
  // Without this reset the first code 10 would still apply and leave only SILVA.
  c = {};
  c.nmcliente = "SIL";
  c.nmclienteContem = false;
  EXPECT_EQ(nomes(TLocalizarClienteSql::MontarConsulta(c)), (V{"SILVA", "SILVEIRA"}));
  TLocalizarFornecedorSql::Criterios f;
  f.nmfornecedor = "SIL";
  EXPECT_EQ(nomes(TLocalizarFornecedorSql::MontarConsulta(f), "NMFORNECEDOR"), (V{"SILVA", "SILVEIRA"}));
  // Zero is a criterion of its own and differs from the default, with which the same name has just
  // found two suppliers.
  f.critico = 0;
  EXPECT_TRUE(nomes(TLocalizarFornecedorSql::MontarConsulta(f), "NMFORNECEDOR").empty());

  db::Query q(conn);
  q.open(TLocalizarClienteSql::MontarConsulta({}));
  std::vector<db::Bookmark> marcas;
  for (q.first(); !q.eof(); q.next())
    if (q.field("CDCLIENTE").asInt64() != 12) marcas.push_back(q.bookmark());
  // The bookmarks belong to this query, so it must still be open here. The codes are joined by
  // carriage returns with none at the end, and 12 is absent because its row was not marked.
  EXPECT_EQ(md::CodigosSelecionados(q, "CDCLIENTE", marcas), "10\r15\r30");
}

}  // namespace

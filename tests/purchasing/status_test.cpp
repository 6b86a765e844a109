// The status rows purchasing relies on, as a new database holds them: the
// codes the operations set or test, the status of new documents (bonovo), and
// the request statuses a company created later receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/rotina/xregistro.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
using orvane::persistence::XRegistro;

// Runs the query in its own read-only transaction and returns the first column of each row in the
// order the rows come. The callers compare whole vectors, so a missing, extra or reordered code
// fails, and a query that yields several codes needs its order by.
std::vector<std::int64_t> codigos(orvane::testkit::TestSession& s, const std::string& sql) {
  std::vector<std::int64_t> out;
  db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.execute();
  while (st.fetch()) out.push_back(st.asInt64(0));
  tr.commit();
  return out;
}

TEST(StatusCompras, FixedCodesAndTheStatusOfNewDocuments) {
  orvane::testkit::TestSession s{"status_compras"};
  struct Caso {
    const char* tabela;
    const char* sql;
    std::vector<std::int64_t> esperado;
  } casos[] = {
      {"ordcompra", "select cdstordcompra from stordcompra order by 1", {1, 2, 3, 4, 5, 6}},
      {"pedidomaterial", "select cdstpedidomaterial from stpedidomaterial order by 1", {1, 2, 7}},
      {"solicitacao", "select cdstsolicitacao from stsolicitacao where cdempresa=1 order by 1", {1, 2, 5, 6}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    EXPECT_EQ(codigos(s, c.sql), c.esperado);
    EXPECT_EQ(XRegistro::Codigo_status_novo(c.tabela), 1);
  }
  // Neither query is ordered because one row is expected of each: a single status marked bonovo,
  // and a single status in the whole of stitordcompra.
  EXPECT_EQ(codigos(s, "select cdstitsolicitacao from stitsolicitacao where bonovo='S'"), std::vector<std::int64_t>{1});
  EXPECT_EQ(codigos(s, "select cdstitordcompra from stitordcompra"), std::vector<std::int64_t>{1});
}

TEST(StatusCompras, ANewCompanyGetsTheRequestStatusesAndKeepsItsOwn) {
  orvane::testkit::TestSession s{"status_compras_empresa"};
  // The company's own status 1 goes in before the company itself. Creating company 2 must then add
  // 2, 5 and 6 and step over the 1 that is already there, with neither a duplicate nor a key
  // error.
  db::runScript(s.confire(), R"(
    INSERT INTO stsolicitacao (cdempresa, cdstsolicitacao, nmstsolicitacao, bonovo, boalterar, boexcluir,
                               bogerarinfo, boentregue, nucor)
      VALUES (2, 1, 'ABERTA', 'S', 'S', 'S', 'S', 'N', 0);
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda Empresa', '98.765.432/0001-10');
  )");
  EXPECT_EQ(codigos(s, "select cdstsolicitacao from stsolicitacao where cdempresa=2 order by 1"),
            (std::vector<std::int64_t>{1, 2, 5, 6}));
  db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nmstsolicitacao from stsolicitacao where cdempresa=2 and cdstsolicitacao=1");
  st.execute();
  ASSERT_TRUE(st.fetch());
  // The code alone would not tell a kept row from a replaced one; the name does.
  EXPECT_EQ(st.asString(0), "ABERTA");
  tr.commit();
}

}  // namespace

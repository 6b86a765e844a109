// The group numbering of product codes and the product list's lookups.
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "platform/db/retry.h"
#include "stock/products/model/grupo.h"
#include "stock/products/orm/produto_list.h"
#include "tests/stock/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::stocktest {
namespace {

using stock::TModelGrupo;
using stock::TProdutoList;

class Grupos : public ProdutoFixture {
 protected:
  void grupo(std::int32_t cd, std::int32_t pai, std::int32_t contador) {
    exec("insert into grupo (cdempresa, cdgrupo, cdgrupopai, nucdproduto) values (1, :c, :p, :n)",
         {{"c", cd}, {"p", pai}, {"n", contador}});
  }
};

TEST_F(Grupos, NumberingTakesTheParentsCounterAndSkipsUsedCodes) {
  exec("update empresa set bonucdproduto='S' where cdempresa=1");
  grupo(1, 0, 120);
  grupo(2, 1, 0);
  EXPECT_EQ(TModelGrupo::nucdproduto(2), 121);
  EXPECT_EQ(num("select nucdproduto from grupo where cdgrupo=1"), 121);
  EXPECT_EQ(num("select nucdproduto from grupo where cdgrupo=2"), 0);
  produto(122, "USADO");
  produto(123, "USADO TAMBEM");
  EXPECT_EQ(TModelGrupo::nucdproduto(2), 124);
  EXPECT_EQ(TModelGrupo::nucdproduto(99), 0) << "a group that does not exist";
  grupo(3, 0, 0);
  EXPECT_EQ(TModelGrupo::nucdproduto(3), 0) << "no counter up to the top";
  exec("update empresa set bonucdproduto='N' where cdempresa=1");
  EXPECT_EQ(TModelGrupo::nucdproduto(1), 0);
  EXPECT_EQ(num("select nucdproduto from grupo where cdgrupo=1"), 124) << "nothing stored with the setting off";
}

TEST_F(Grupos, TwoWorkstationsNeverTakeTheSameCodeOfAGroup) {
  grupo(1, 0, 500);
  produto(503, "USADO");
  std::vector<std::int32_t> codigos[2];
  auto estacao = [&](int e) {
    db::Connection con;
    con.open(testkit::settingsFor(s->file()));
    db::RetryPolicy politica;
    politica.attempts = 500;
    politica.delay = std::chrono::milliseconds(1);
    for (int k = 0; k < 40; ++k)
      codigos[e].push_back(db::retryOnConflict(
          [&] {
            db::Transaction tr(con);
            const std::int32_t c = TModelGrupo::ProximoCodigo(tr, 1, 1);
            tr.commit();
            return c;
          },
          politica));
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  std::set<std::int32_t> todos(codigos[0].begin(), codigos[0].end());
  todos.insert(codigos[1].begin(), codigos[1].end());
  EXPECT_EQ(todos.size(), 80u);
  EXPECT_EQ(todos.count(503), 0u) << "a code a product holds is passed over";
  EXPECT_EQ(*todos.rbegin(), 581);
  EXPECT_EQ(num("select nucdproduto from grupo where cdgrupo=1"), 581);
}

TEST_F(Grupos, ProductListLoadsByBoundTextsAndKeepsNoFailedEntry) {
  produto(1, "O'BRIEN");
  produto(2, "PORCA");
  produto(3, "OUTRA EMPRESA", 2);
  exec("update produto set cdalternativo='123', cdcodfornecedor='X''1' where cdproduto=2");
  TProdutoList l;
  EXPECT_EQ(l.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(l.AdicionarSeNaoExistir(99), -1);
  EXPECT_EQ(l.Count(), 0) << "a failed load leaves nothing";
  EXPECT_EQ(l.AdicionarSeNaoExistirNome("O'BRIEN"), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistircdcodfornecedor("X'1"), 2);
  EXPECT_EQ(l.AdicionarSeNaoExistirCdAlternativo("123"), 2) << "found in the list";
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.AdicionarSeNaoExistirCdAlternativo("' or 1=1 --"), -1);
  EXPECT_EQ(l.ObterProduto("-"), nullptr);
  EXPECT_EQ(l.CodigodoString("123", "cdalternativo"), 2);
  EXPECT_EQ(l.CodigodoString("123", "cdcodfornecedor"), 0);
  EXPECT_EQ(l.nomedocodigo(77), "");
  bool novo = true;
  EXPECT_EQ(l.AdicionarProduto(1, novo)->nmproduto, "O'BRIEN");
  EXPECT_FALSE(novo);
  l.New()->cdproduto = 1;
  EXPECT_EQ(l.Indice(1), 0);
  EXPECT_EQ(l.getIndiceProduto(1), 2);
  EXPECT_EQ(l.RetornarCarregarRegistro(55), nullptr);
  EXPECT_EQ(l.Count(), 4) << "the empty entry stays";

  EXPECT_TRUE(l.Ler("", "cdproduto", false));
  EXPECT_EQ(l.Count(), 2) << "an empty WHERE text reads the logged-in company's rows";
  EXPECT_EQ(l.nomedocodigo(2, 3), "OUTRA EMPRESA");
}

}  // namespace
}  // namespace orvane::stocktest

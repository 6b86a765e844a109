// The purchase request's records: the status its items imply, when purchase
// orders may be generated, the request list that loads what it lacks, and the
// lookup of the request that holds an item's source.
#include <gtest/gtest.h>

#include <vector>

#include "core/errors.h"
#include "platform/db/script.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "tests/support/testsession.h"

namespace {

using orvane::purchasing::TitsolicitacaoList;
using orvane::purchasing::TSolicitacao;
using orvane::purchasing::TsolicitacaoList;

TEST(Solicitacao, TheItemsServedGiveTheRequestStatus) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<double, double>> itens;  // qtitem, qtatendida
    int status;
  } casos[] = {
      {"sem itens", {}, 1},
      {"nada atendido", {{3, 0}, {2, 0}}, 1},
      {"tudo atendido", {{3, 3}}, 5},
      {"atendido além da quantidade", {{3, 4}, {1, 1}}, 5},
      {"parte atendida", {{3, 2}, {1, 0}}, 6},
      {"um atendido, outro não", {{3, 3}, {1, 0}}, 6},
      // Received quantities come as sums of the order items' quantities:
      // ten items of 0.1 serve 1 in full, and what they gave back is nothing.
      {"dez de 0,1 atendem 1", {{1, 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1}}, 5},
      {"0,7 e 0,1 atendem 0,8", {{0.8, 0.7 + 0.1}}, 5},
      {"0,1 e 0,2 devolvidos", {{1, 0.1 + 0.2 - 0.1 - 0.2}}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TitsolicitacaoList l;
    for (auto [qt, atendida] : c.itens) {
      auto* i = l.New();
      i->qtitem = qt;
      i->qtatendida = atendida;
    }
    EXPECT_EQ(l.CodigoStatus(), c.status);
  }
  TSolicitacao s;
  std::vector<int> permitem;
  for (int st : {1, 2, 5, 6}) {
    s.cdstsolicitacao = st;
    if (s.StatusPermiteGerarOrdCompra()) permitem.push_back(st);
  }
  EXPECT_EQ(permitem, (std::vector<int>{1, 6}));
}

TEST(Solicitacao, TheListLoadsOnlyRequestsItLacksAndTheLookupFindsTheRequest) {
  orvane::testkit::TestSession s{"solicitacao"};
  orvane::platform::db::runScript(s.confire(), R"(
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 40, 1, 1, 1, '2025-03-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, qtitem, cddigitado, cdrequisicao)
      VALUES (1, 400, 40, 1, 2, '1', 77);
  )");
  TsolicitacaoList l;
  EXPECT_EQ(l.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(l.AdicionarSeNaoExistir(41), -1);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistir(40), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistir(40), 0);
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].dtemissao, orvane::core::Date::fromCivil(2025, 3, 1));

  EXPECT_EQ(TitsolicitacaoList::ExisteSolicitacao("cdrequisicao", 77), 40);
  EXPECT_EQ(TitsolicitacaoList::ExisteSolicitacao("cdrequisicao", 78), 0);
  EXPECT_THROW(TitsolicitacaoList::ExisteSolicitacao("1=1 or cdrequisicao", 1), orvane::core::ValidationError);

  l[0].GerarNumeroRevisao();
  TSolicitacao lida;
  ASSERT_TRUE(lida.Select(40));
  EXPECT_EQ(lida.nurevisao, 1);
}

}  // namespace

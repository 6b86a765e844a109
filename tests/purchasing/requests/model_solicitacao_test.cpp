// The request operations: a new request, the copy, the quotation made of a
// request's items and the request made of a requisition's items; each in one
// transaction.
#include <gtest/gtest.h>

#include "purchasing/quotations/model/pedidomaterial.h"
#include "purchasing/requests/model/solicitacao.h"
#include "stock/requisitions/orm/requisicao.h"
#include "tests/purchasing/requests/solicitacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

using purchasing::TModelPedidoMaterial;
using purchasing::TModelSolicitacao;
using purchasing::TPedidoMaterial;
using purchasing::TSolicitacao;

class ModelSolicitacao : public SolicitacaoFixture {
 protected:
  // The clock is fixed after the base SetUp, through the session `s` of the base fixture. The last
  // day of March makes "the next day" cross into another month.
  void SetUp() override {
    SolicitacaoFixture::SetUp();
    s->fixedNow = core::DateTime::fromCivil(2025, 3, 31, 16, 0);
  }
};

TEST_F(ModelSolicitacao, ACopyKeepsQuantitiesAndValuesButNoApprovalOrLink) {
  solicitacao(1, 5);
  // In the order of Item's members: product 5, quantity 4 with 3 served, requisition 77 and its
  // item 770, no account, production order 60. The links and the served quantity are set so that
  // the copy has something to drop.
  item(1, {11, 5, 4, 3, 77, 770, 0, 60});
  // Zero characters around and inside the note; the copy must read back as plain "NOTA".
  exec("update itsolicitacao set dsobservacao=ascii_char(0) || 'NO' || ascii_char(0) || 'TA' where cditsolicitacao=11");
  // A request that does not exist gives -1 and adds no row.
  EXPECT_EQ(TModelSolicitacao::Copiar(99), -1);
  EXPECT_EQ(inteiro("select count(*) from solicitacao"), 1);

  const std::int32_t cd = TModelSolicitacao::Copiar(1);
  TSolicitacao c;
  ler(c, cd);
  EXPECT_EQ(c.cdstsolicitacao, 1);  // the status of new requests
  EXPECT_EQ(c.dtemissao, core::Date::fromCivil(2025, 3, 31));
  EXPECT_EQ(c.cdfuncionarioaprova, 0);
  EXPECT_TRUE(c.dtaprovacao.isEmpty());
  EXPECT_TRUE(c.dtprevista.isEmpty());
  EXPECT_EQ(c.cdfuncionario, 7);
  EXPECT_EQ(c.dsobservacao, "URGENTE");
  ASSERT_EQ(c.itsolicitacao.Count(), 1);
  const auto& i = c.itsolicitacao[0];
  // The copied item gets a key of its own, so the source item is neither moved nor overwritten.
  EXPECT_NE(i.cditsolicitacao, 11);
  EXPECT_EQ(i.qtitem, 4);
  EXPECT_EQ(i.qtatendida, 0) << "nothing serves the copy";
  EXPECT_EQ(i.vlunitario, core::Currency::parse("4.5"));
  EXPECT_EQ(i.cdstitsolicitacao, 1) << "a served item is copied as a new one";
  EXPECT_EQ(i.dsobservacao, "NOTA");
  EXPECT_EQ(i.boaprovado, "N");
  EXPECT_TRUE(i.dsaprovacao.empty() && i.dsjustificativa.empty());
  EXPECT_TRUE(i.tsaprovacao.isEmpty() && i.dtnecessidade.isEmpty());
  // The source row holds 8, 77, 770 and 60 in the first four of these fields, so a zero there
  // shows that the value was dropped.
  for (std::int32_t v : {i.cdfuncionarioaprovacao, i.cdrequisicao, i.cditrequisicao, i.cdordproducao,
                         i.cditordproducaomaterial})
    EXPECT_EQ(v, 0);
}

TEST_F(ModelSolicitacao, AQuotationOfTwoItemsOfOneProductHasTwoItemsAndIsNeededTheNextDay) {
  solicitacao(1);
  // Two items of product 5 with quantities 2 and 3: they must stay two lines and not become one of
  // 5. Only item 11 has an account, 30.
  item(1, {11, 5, 2, 0, 0, 0, 30});
  item(1, {12, 5, 3});
  TSolicitacao r;
  ler(r, 1);
  const std::int32_t cd = TModelSolicitacao::GerarCotacao(3, r);
  ASSERT_GT(cd, 0);
  TPedidoMaterial p;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(p, cd));
  EXPECT_EQ(p.cdstpedidomaterial, 1);
  EXPECT_EQ(p.cdtppedidomaterial, 3);
  EXPECT_EQ(p.dtemissao, core::Date::fromCivil(2025, 3, 31));
  // One day after the fixed 31 March.
  EXPECT_EQ(p.dtemprego, core::Date::fromCivil(2025, 4, 1));
  EXPECT_EQ(p.cdfuncionariosolicitante, 7);
  EXPECT_EQ(p.cdtpaplicacao, 9);
  ASSERT_EQ(p.ItPedidoMaterial.Count(), 2);
  struct Esperado {
    std::int32_t cditsolicitacao;
    double qtsolicitada;
    std::int32_t cdplconta;
    const char* nuplconta;
  } esperados[] = {{11, 2, 30, "1.1"}, {12, 3, 0, ""}};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& i = p.ItPedidoMaterial[k];
    // The row to expect is picked by the source item, so the test does not depend on the order in
    // which the quotation's items are read.
    const Esperado& e = esperados[i.cditsolicitacao == 11 ? 0 : 1];
    EXPECT_EQ(i.cdsolicitacao, 1);
    EXPECT_EQ(i.cdproduto, 5);
    EXPECT_EQ(i.qtsolicitada, e.qtsolicitada);
    EXPECT_EQ(i.cdplconta, e.cdplconta);
    EXPECT_EQ(i.nuplconta, e.nuplconta);
  }
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=1"), 2);
  EXPECT_EQ(r.cdstsolicitacao, 2);

  // A request without items gives 0 instead of an empty quotation.
  TSolicitacao vazia;
  vazia.cdsolicitacao = 2;
  EXPECT_EQ(TModelSolicitacao::GerarCotacao(3, vazia), 0);
}

TEST_F(ModelSolicitacao, AFailingQuotationWritesNothing) {
  solicitacao(1);
  item(1, {11, 5, 2});
  item(1, {12, 6, 3});
  // The second item's insert fails in the database.
  exec("create exception e_teste_cotacao 'falha de teste'");
  // The trigger refuses product 6 alone, so the header and the item of product 5 can be written
  // before the failure. The zero counts below then show a rollback.
  exec("create trigger t_teste_cotacao for itpedidomaterial before insert as begin if (new.cdproduto = 6) then "
       "exception e_teste_cotacao; end");
  TSolicitacao r;
  ler(r, 1);
  EXPECT_ANY_THROW(TModelSolicitacao::GerarCotacao(3, r));
  EXPECT_EQ(inteiro("select count(*) from pedidomaterial"), 0);
  EXPECT_EQ(inteiro("select count(*) from itpedidomaterial"), 0);
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=1"), 1);
  // The object in memory must not run ahead of the database: after the failure it still has status
  // 1.
  EXPECT_EQ(r.cdstsolicitacao, 1);
}

TEST_F(ModelSolicitacao, NewRequestsFromTheFormAndFromARequisition) {
  TSolicitacao n;
  n.cdtpsolicitacao = 1;
  n.cdfuncionario = 7;
  // A status set by the caller is not kept: the row is stored with 1.
  n.cdstsolicitacao = 6;
  for (std::int32_t p : {5, 6}) {
    auto* i = n.itsolicitacao.New();
    i->cdproduto = p;
    i->cddigitado = std::to_string(p);
    i->qtitem = 2;
  }
  const std::int32_t cd = TModelSolicitacao::Novo(n);
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=:c", {{"c", cd}}), 1);
  // The items were added without keys, so two distinct ones show that Novo numbers each item.
  EXPECT_EQ(inteiro("select count(distinct cditsolicitacao) from itsolicitacao where cdsolicitacao=:c", {{"c", cd}}),
            2);

  requisicao(77, 1);
  stock::TRequisicao r;
  ASSERT_TRUE(r.Ler(77));
  // These items exist only in memory; the request is made from the object passed in, not from
  // stored requisition items.
  for (std::int32_t k : {1, 2}) {
    auto* i = r.itrequisicao.New();
    i->cdempresa = 1;
    i->cdrequisicao = 77;
    i->cditrequisicao = 700 + k;
    i->cdproduto = 5;
    i->cddigitado = "5";
    i->qtitem = k;
    // Item 701 has cost centre 4 and item 702 has none, yet both carry the text "9.9". The request
    // must keep the text only where there is a code, so 702 ends with an empty one.
    i->cdcntcusto = k == 1 ? 4 : 0;
    i->nucntcusto = "9.9";
  }
  const std::int32_t g = TModelSolicitacao::GerarSolicitacaoRequisicao(1, r);
  TSolicitacao s2;
  ler(s2, g);
  EXPECT_EQ(s2.cdstsolicitacao, 1);
  // The employee, note and expected date come from the requisition's header as the fixture wrote
  // it.
  EXPECT_EQ(s2.cdfuncionario, 7);
  EXPECT_EQ(s2.dsobservacao, "OBRA");
  EXPECT_EQ(s2.dtprevista, core::Date::fromCivil(2025, 1, 30));
  ASSERT_EQ(s2.itsolicitacao.Count(), 2);
  for (const auto& i : s2.itsolicitacao) {
    EXPECT_EQ(i->cdstitsolicitacao, 1);
    EXPECT_EQ(i->cdrequisicao, 77);
    EXPECT_EQ(i->cdcntcusto, i->cditrequisicao == 701 ? 4 : 0);
    EXPECT_EQ(i->nucntcusto, i->cditrequisicao == 701 ? "9.9" : "");
  }
  EXPECT_EQ(statusRequisicao(77), 8);

  // A requisition item of a production-order material another request holds
  // refuses the whole request from the requisition; the requisition stays as it was.
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 90)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, nusequencia) values (1, 901, 90, 5, '5', 3, 1)");
  TSolicitacao direta;
  direta.cdtpsolicitacao = 1;
  direta.cdfuncionario = 7;
  auto* m = direta.itsolicitacao.New();
  m->cdproduto = 5;
  m->cddigitado = "5";
  m->qtitem = 3;
  m->cdordproducao = 90;
  m->cditordproducaomaterial = 901;
  m->nusequencia = 1;
  // This request takes material 901 of order 90 first, which makes the requisition item below the
  // second claim on it.
  TModelSolicitacao::Novo(direta);
  requisicao(78, 1);
  stock::TRequisicao r2;
  ASSERT_TRUE(r2.Ler(78));
  auto* ri = r2.itrequisicao.New();
  ri->cdempresa = 1;
  ri->cdrequisicao = 78;
  ri->cditrequisicao = 781;
  ri->cdproduto = 5;
  ri->cddigitado = "5";
  ri->qtitem = 3;
  ri->cdordproducao = 90;
  ri->cditordproducaomaterial = 901;
  // Counted after `direta` is saved, so that a difference can come only from the refused call.
  const std::int64_t antes = inteiro("select count(*) from solicitacao");
  // A try block instead of EXPECT_THROW, because the text of the refusal is checked too.
  try {
    TModelSolicitacao::GerarSolicitacaoRequisicao(1, r2);
    ADD_FAILURE() << "the material is already in a request";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O material do item 1 da ordem de produção 90 já está em outra solicitação de compra.");
  }
  EXPECT_EQ(inteiro("select count(*) from solicitacao"), antes);
  EXPECT_NE(statusRequisicao(78), 8);
}

}  // namespace
}  // namespace orvane::purchasingtest

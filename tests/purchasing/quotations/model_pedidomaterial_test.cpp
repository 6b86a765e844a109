// The material order's status changes with the approver's signature and
// their history, the copy of a quotation and the open-winner check.
#include <gtest/gtest.h>

#include "messaging/email/classe/formatar_email.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "tests/purchasing/quotations/cotacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

using purchasing::TModelPedidoMaterial;
using purchasing::TPedidoMaterial;

class ModelPedidoMaterial : public CotacaoFixture {
 protected:
  std::int64_t historicos(std::int32_t cd) {
    return inteiro("select count(*) from hstpedidomaterial where cdempresa=1 and cdpedidomaterial=:c", {{"c", cd}});
  }
  std::int64_t status(std::int32_t cd) {
    return inteiro("select cdstpedidomaterial from pedidomaterial where cdempresa=1 and cdpedidomaterial=:c",
                   {{"c", cd}});
  }
};

// The cases below share quotation 1 and run in order, so their expected values add up: no history
// row after the two refusals, one after the first approval and two after the second.
TEST_F(ModelPedidoMaterial, ApprovalNeedsASupplierRowAndASignerEachTimeAndEveryChangeLeavesHistory) {
  usuario(20, "COMPRADOR", "Compra-1");
  usuario(21, "ESTAGIARIO", "Estagio-2");
  aprovador(1, 3, 20);
  cotacao(1);
  item(1, {11, 5});

  // No supplier row: refused before anyone is asked, nothing written.
  TPedidoMaterial semFornecedor;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(semFornecedor, 1));
  // The supplier check comes before the signature. No answer has been queued at this point, and
  // the refusal still carries the text about the supplier.
  EXPECT_EQ(recusa([&] { TModelPedidoMaterial::SetStatus(semFornecedor, 7); }),
            "Não pode aprovar Cotação porque não foi informado o fornecedor.");
  EXPECT_EQ(historicos(1), 0);

  linhaFornecedor(1, 1, 100);
  struct Caso {
    const char* quem;
    std::string login, senha;
    bool aprova;
    std::int64_t historicos, status, aprovador;
  } casos[] = {
      {"not listed in the approval type", "ESTAGIARIO", "Estagio-2", false, 0, 1, 0},
      {"cancelled signature", "", "", false, 0, 1, 0},
      {"approver", "COMPRADOR", "Compra-1", true, 1, 7, 20},
      {"approver again", "COMPRADOR", "Compra-1", true, 2, 7, 20},
  };
  // The order of the table matters. The refused cases must come while the stored status is still
  // 1, and the last case needs the approval made by the one before it.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quem);
    // An answer left from the previous case must not sign for this one. The cancelled case queues
    // nothing, which stands for a person who gives no signature.
    s->person.forgetAnswers();
    if (!c.login.empty()) assina(c.login, c.senha);
    TPedidoMaterial p;
    // The order is loaded again for each case, so SetStatus starts from what is stored. In the
    // last case that is already status 7, and setting 7 again still needs a signature and adds a
    // history row.
    ASSERT_TRUE(TModelPedidoMaterial::Ler(p, 1));
    EXPECT_EQ(TModelPedidoMaterial::SetStatus(p, 7), c.aprova);
    EXPECT_EQ(historicos(1), c.historicos);
    EXPECT_EQ(status(1), c.status);
    // The fixture stores 0 for an unapproved order, and coalesce lets a null count as the same "no
    // approver".
    EXPECT_EQ(inteiro("select coalesce(cdusuarioaprovador, 0) from pedidomaterial where cdempresa=1 and "
                      "cdpedidomaterial=1"),
              c.aprovador);
  }
  // The refused signer was told why.
  bool avisado = false;
  // rfind with position 0 tests for a prefix, so the rest of the message may vary. The loop looks
  // through all messages because later cases may have added others after the refusal.
  for (const auto& m : s->person.messages()) avisado = avisado || m.text.rfind("Usuário não pode aprovar ", 0) == 0;
  EXPECT_TRUE(avisado);

  // Another status asks for no signature; the type that asks for a
  // justification stores the person's text in the history row.
  cotacao(2, 1, 2);
  // No signature is queued here, only the text of the justification. Type 2 was seeded with
  // bojustificarmudancastatus 'S', which is what makes the change to status 2 ask for it.
  s->person.forgetAnswers();
  s->person.answerText("fornecedor atrasou");
  TPedidoMaterial j;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(j, 2));
  EXPECT_TRUE(TModelPedidoMaterial::SetStatus(j, 2));
  EXPECT_EQ(texto("select dsjustificativa from hstpedidomaterial where cdempresa=1 and cdpedidomaterial=2"),
            "fornecedor atrasou");
  EXPECT_EQ(inteiro("select cdstpedidomaterial from hstpedidomaterial where cdempresa=1 and cdpedidomaterial=2"), 2);
}

TEST_F(ModelPedidoMaterial, ACopyOfAnApprovedQuotationIsOpenWithoutWinnersApproverOrOrders) {
  // The fixed clock makes the dates of the copy predictable: the source has 2025-03-01 and
  // 2025-03-05, and the copy must show 2025-04-10 in both fields.
  s->fixedNow = core::DateTime::fromCivil(2025, 4, 10, 9, 30);
  cotacao(1, 7);
  item(1, {11, 5, 3, 40, 60});
  preco(11, 100, "12.5", "S");
  preco(11, 200, "13", "N");
  // Supplier 100 already has purchase order 900 and supplier 200 has none, so the copy is checked
  // against a source where one row has an order to lose.
  linhaFornecedor(1, 1, 100, 900);
  linhaFornecedor(2, 1, 200);

  // An unknown code gives 0 instead of a new quotation.
  EXPECT_EQ(TModelPedidoMaterial::Copiar(99), 0);
  const std::int32_t cd = TModelPedidoMaterial::Copiar(1);
  ASSERT_GT(cd, 1);
  TPedidoMaterial c;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(c, cd));
  EXPECT_EQ(c.cdstpedidomaterial, 1);
  EXPECT_EQ(c.cdusuarioaprovador, 0);
  EXPECT_EQ(c.dtemissao, core::Date::fromCivil(2025, 4, 10));
  EXPECT_EQ(c.dtemprego, core::Date::fromCivil(2025, 4, 10));
  ASSERT_EQ(c.ItPedidoMaterial.Count(), 1);
  const auto& i = c.ItPedidoMaterial[0];
  // The copied item gets a code of its own, since its quote rows are keyed by it. Its quantity and
  // its links to request 40 and production order 60 are carried over.
  EXPECT_NE(i.cditpedidomaterial, 11);
  EXPECT_EQ(i.qtsolicitada, 3);
  EXPECT_EQ(i.cdsolicitacao, 40);
  EXPECT_EQ(i.cdordproducao, 60);
  ASSERT_EQ(i.itpedidomaterialfornecedor.Count(), 2);
  // The suppliers asked for the item are kept, but their answers are not: flag, prices and
  // quantity start again, even for supplier 100, who won the source item at 12.5.
  for (const auto& q : i.itpedidomaterialfornecedor) {
    EXPECT_EQ(q->bovencedor, "N");
    EXPECT_TRUE(q->vlfinal.isZero());
    EXPECT_TRUE(q->vlunitario.isZero());
    EXPECT_EQ(q->qtitem, 0);
  }
  ASSERT_EQ(c.PedidoMaterialFornecedor.Count(), 2);
  // What belonged to the old negotiation is dropped: order 900, terms 3 and the delivery date. The
  // number 44 is kept.
  for (const auto& f : c.PedidoMaterialFornecedor) {
    EXPECT_EQ(f->cdordcompra, 0);
    EXPECT_EQ(f->cdcondpagto, 0);
    EXPECT_TRUE(f->dtprventrega.isEmpty());
    EXPECT_EQ(f->nucotacao, 44);
  }
  // The source stays as it was, and no history row is written.
  EXPECT_EQ(vencedores(11), "100S 200N ");
  EXPECT_EQ(inteiro("select count(*) from hstpedidomaterial"), 0);
}

// Both halves of the condition are split at first: supplier 100 wins item 11 but has order 900,
// while supplier 200 has no order but wins nothing. Neither row is an open winner.
TEST_F(ModelPedidoMaterial, AnOpenWinnerIsAWinningQuoteOfASupplierWithoutPurchaseOrder) {
  cotacao(1, 7);
  item(1, {11, 5});
  item(1, {12, 6});
  linhaFornecedor(1, 1, 100, 900);
  linhaFornecedor(2, 1, 200);
  preco(11, 100, "10", "S");
  preco(12, 200, "10", "N");
  TPedidoMaterial p;
  // Just the code is set and nothing is loaded, so the lists in p are empty and the answer has to
  // come from the tables.
  p.cdpedidomaterial = 1;
  EXPECT_FALSE(TModelPedidoMaterial::ExisteVencedorEmAberto(p));
  // Supplier 200 now wins item 12 and still has no purchase order, so one row meets both halves of
  // the condition.
  exec("update itpedidomaterialfornecedor set bovencedor='S' where cditpedidomaterial=12");
  EXPECT_TRUE(TModelPedidoMaterial::ExisteVencedorEmAberto(p));
}

// The last winning price of a product: the winner of its newest item that
// has one (an item nobody won is passed over), and 0 for a product quoted
// but never won.
TEST_F(ModelPedidoMaterial, TheLastWinningPriceComesFromTheNewestItemWithAWinner) {
  using purchasing::TModelItPedidoMaterial;
  cotacao(1);
  item(1, {11, 5});
  item(1, {12, 5});
  item(1, {13, 5});
  item(1, {14, 6});
  preco(11, 100, "9", "S");
  preco(12, 100, "7.5");
  preco(12, 200, "8", "S");
  preco(13, 100, "4");  // newer, but nobody won it
  preco(14, 100, "3");
  exec("update itpedidomaterialfornecedor set vlunitario=vlfinal");
  // Item 13 is the newest of product 5 but has no winner, so item 12 decides. Its winner asked 8,
  // which is returned although the losing quote was 7.5 and the older item 11 was won at 9.
  EXPECT_EQ(TModelItPedidoMaterial::VlUltimaCotacao(5, 1), core::Currency::parse("8"));
  EXPECT_EQ(TModelItPedidoMaterial::VlUltimaCotacao(6, 1), core::Currency());
  EXPECT_EQ(TModelItPedidoMaterial::VlUltimaCotacao(5, 2), core::Currency()) << "another company";
}

// The contact a new supplier row takes: the supplier's first contact marked
// for quotations.
TEST_F(ModelPedidoMaterial, TheQuotationContactIsTheFirstOneMarkedForQuotations) {
  using purchasing::TModelItContFornecedor;
  // Supplier 100 gets codes 9, 5 and 8 in that order. Code 5 is lower but not marked, and 9 was
  // inserted first, so the answer 8 shows that the lowest marked code wins, not the first row
  // written. Supplier 200 has a null mark, which does not count, and gives 0.
  fornecedor(100);
  fornecedor(200);
  const struct {
    int cd;
    std::int64_t fornecedor;
    const char* bocotacao;
  } contatos[] = {{9, 100, "S"}, {5, 100, "N"}, {8, 100, "S"}, {3, 200, nullptr}};
  for (const auto& c : contatos)
    exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor, bocotacao) "
         "values (1, :c, :f, 'CONTATO', :b)",
         {{"c", c.cd}, {"f", c.fornecedor}, {"b", c.bocotacao ? core::Value(std::string(c.bocotacao)) : core::Value()}});
  EXPECT_EQ(TModelItContFornecedor::ObterContatoCotacao(100, 1), 8);
  EXPECT_EQ(TModelItContFornecedor::ObterContatoCotacao(200, 1), 0);
  EXPECT_EQ(TModelItContFornecedor::ObterContatoCotacao(100, 2), 0) << "another company";
}

TEST_F(ModelPedidoMaterial, TheQuotationRequestOfASupplierRowOpensInTheComposer) {
  reports::instalarMotorLayoutEventos();
  std::vector<messaging::TPFormatarEmail> abertos;  // what the person sees in the composer
  messaging::instalarComposerEmail([&](const messaging::TPFormatarEmail& m) {
    abertos.push_back(m);
    return true;
  });
  // The event holds a query and a layout in one text. Its :where has to be narrowed to one
  // supplier row: both rows of quotation 8 get a contact name below, and the text for row 82 may
  // contain only the name of that row.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dssql) values (1, 4, 'COTACAO', :sql)",
       {{"sql", std::string("[SQL1]\r\nselect nmitcontfornecedor from pedidomaterialfornecedor where :where\r\n"
                            "[LAYOUT]\r\n[DETALHE]\r\n+SQL1.nmitcontfornecedor(10,e)\r\n")}});
  exec("update tppedidomaterial set cdeventoemail=4 where cdtppedidomaterial=1");
  cotacao(8);
  linhaFornecedor(81, 8, 100);
  linhaFornecedor(82, 8, 200);
  exec("update pedidomaterialfornecedor set nmitcontfornecedor=iif(cdfornecedor=100, 'ANA', 'BETO')");
  TPedidoMaterial p;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(p, 8));
  EXPECT_TRUE(TModelPedidoMaterial::Enviar_Email_Cotacao(p, 82, "beto@fornecedor.test"));
  // The installed function holds a reference to the local list, so it is removed before the
  // assertions, one of which can leave the test early.
  messaging::instalarComposerEmail(nullptr);
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(abertos[0].dstitulo, "Cotação 8");
  EXPECT_EQ(abertos[0].email, "beto@fornecedor.test");
  EXPECT_EQ(abertos[0].nmtabela, "Cotação");
  EXPECT_EQ(abertos[0].cdtabela, "8");
  EXPECT_FALSE(abertos[0].bodireto);
  EXPECT_NE(abertos[0].dsassunto.find("BETO"), std::string::npos) << "[" << abertos[0].dsassunto << "]";
  EXPECT_EQ(abertos[0].dsassunto.find("ANA"), std::string::npos);
  EXPECT_TRUE(abertos[0].nmusuario.empty() && abertos[0].listaemail.empty());
}

}  // namespace
}  // namespace orvane::purchasingtest

// The sales-order form's item actions and quotation links offscreen: which
// of "Declinar", "Atendido" and "Reabrir" a row offers and what each saves,
// a declined item's production orders, linking to a quotation item by its
// free quantity, quotation items of another customer, and the order built
// from a quotation (sequence order, the quotation type's ICMS rate, items
// with ISS, materials as items, the header discount).
#include "tests/sales/orders/view_pedido_fixture.h"

#include "sales/quotations/orm/itorcamento.h"

namespace {

namespace db = orvane::platform::db;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;

class AcoesPedido : public FormularioPedido {
 protected:
  // A saved order of customer 1 with one item of product 1; its code.
  std::int64_t gravado(TfrmPedido& f, double qt) {
    novo(f);
    item(f, "1", qt);
    EXPECT_EQ(salvar(f), "");
    return f.qry().field("cdpedido").asInt64();
  }
  bool oferece(TfrmPedido& f, const char* acao) { return f.findChild<QAction*>(acao)->isVisible(); }
  void orcamento(int cd, int cliente, int tipo = 0) {
    exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, cdcondpagto, cdtporcamento) values "
         "(1, :o, :c, 1, :t)",
         {{"o", cd}, {"c", cliente}, {"t", tipo}});
  }
  void itemOrcamento(int cd, int orc, int produto, double qt, double aprovado, int sequencia = 0,
                     double alicms = 0, double aliss = 0) {
    const double preco = produto == 2 ? 200.01 : 50;
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vlunitario, vltotal, nusequencia, alicms, aliss, alipi) values (1, :i, :o, :p, :d, :q, :a, :v, :t, :s, :ic, "
         ":is, 10)",
         {{"i", cd}, {"o", orc}, {"p", produto}, {"d", std::to_string(produto)}, {"q", qt}, {"a", aprovado},
          {"v", preco}, {"t", preco * qt}, {"s", sequencia}, {"ic", alicms}, {"is", aliss}});
  }
};

TEST_F(AcoesPedido, APartlyServedItemIsServedByHandNotDeclinedAndReopens) {
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 5);
  exec("update itpedido set qtatendida=3");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_FALSE(oferece(form, "actitdeclinar"));
  EXPECT_TRUE(oferece(form, "actitatendido"));
  EXPECT_FALSE(oferece(form, "actitreabrir"));
  EXPECT_EQ(recusa([&] { form.regras().Declinar(); }),
            "Não é possível declinar porque a quantidade atendida é maior do que zero.");

  executar(form, "actitatendido");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 2) << ultima();
  EXPECT_FALSE(form.qry().editing());
  EXPECT_TRUE(oferece(form, "actitreabrir"));
  executar(form, "actitreabrir");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 1) << ultima();

  // Served in full but still open: none of the three.
  exec("update itpedido set qtatendida=5");
  ASSERT_TRUE(form.Abrir(cd));
  for (const char* a : {"actitdeclinar", "actitatendido", "actitreabrir"}) EXPECT_FALSE(oferece(form, a)) << a;
}

TEST_F(AcoesPedido, ADeclinedItemKeepsItsProductionOrdersUnlinkedWhenTheyAreNotDeleted) {
  TfrmPedido form;
  form.show();
  // Two items, so the order stays open (a cancelled order loses its
  // untouched production orders on the save).
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = form.qry().field("cdpedido").asInt64();
  const std::int64_t item = getInt("select cditpedido from itpedido where cdproduto=1");
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido) values (1, 1, :i)", {{"i", item}});
  ASSERT_TRUE(form.Abrir(cd));
  form.qryitpedido().first();
  ASSERT_TRUE(oferece(form, "actitdeclinar"));
  person.answer(orvane::core::ButtonYes);  // decline it all the same
  person.answer(orvane::core::ButtonNo);   // keep the production order
  executar(form, "actitdeclinar");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido where cditpedido=:i", {{"i", item}}), 4) << ultima();
  EXPECT_EQ(getInt("select count(*) from ordproducao where cditpedido is null"), 1);
}

TEST_F(AcoesPedido, AnItemLinksToAQuotationItemOnlyWithinItsFreeQuantity) {
  orcamento(5, 1);
  itemOrcamento(51, 5, 1, 10, 5);
  TfrmPedido form;
  form.show();
  gravado(form, 10);
  EXPECT_EQ(recusa([&] { form.regras().VincularOrcamento(51); }),
            "A quantidade do item do pedido (10) é maior do a quantidade disponível do orçamento (5).");
  EXPECT_EQ(getInt("select count(*) from itpedido where cditorcamento is not null"), 0);
  exec("update itorcamento set qtaprovado=0");
  form.regras().VincularOrcamento(51);
  EXPECT_EQ(getInt("select cditorcamento from itpedido"), 51);
  EXPECT_EQ(form.qryitpedido().field("cdorcamento").asInt64(), 5) << "the order shown again";
  form.regras().DesvincularOrcamento();
  EXPECT_EQ(getInt("select count(*) from itpedido where cditorcamento is not null"), 0);
}

TEST_F(AcoesPedido, QuotationItemsOfAnotherCustomerStopTheTakingAfterTheOnesBefore) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  orcamento(5, 1);
  orcamento(6, 2);
  itemOrcamento(51, 5, 1, 2, 0);
  itemOrcamento(61, 6, 1, 1, 0);
  itemOrcamento(52, 5, 1, 3, 1);
  TfrmPedido form;
  form.show();
  novo(form);
  EXPECT_EQ(recusa([&] { form.regras().ImportarItensOrcamento({51, 61, 52}); }),
            "O cliente do orçamento é diferente do pedido.");
  db::Query& i = form.qryitpedido();
  ASSERT_EQ(i.recordCount(), 1);
  i.first();
  EXPECT_EQ(i.field("cditorcamento").asInt64(), 51);
  EXPECT_EQ(i.field("qtitem").asDouble(), 2);
}

TEST_F(AcoesPedido, AnOrderBuiltFromAQuotationFollowsTheSequenceAndTheTypesICMSRate) {
  exec("update tppedido set boicms='S', boipi='S' where cdtppedido=1");
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, alicmsret, alicmsretnormal) values "
       "(1, 1, 'NORMAL', 12, 18)");
  orcamento(7, 1, 1);
  exec("update orcamento set prdesconto=5, bodescontoitem='N' where cdorcamento=7");
  // Code order 71, 72, 73 is sequence order 3, 1, 2.
  itemOrcamento(71, 7, 1, 1, 0, 3, 12);
  itemOrcamento(72, 7, 1, 1, 0, 1, 7);
  itemOrcamento(73, 7, 1, 1, 0, 2, 12, 5);
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(7));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(7, itens, orvane::core::Date(), 1, "OC-1");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  EXPECT_EQ(getStr("select list(cditorcamento, ' ') from (select cditorcamento from itpedido order by cditpedido)"),
            "72 73 71");
  EXPECT_EQ(getInt("select cast(alicms as integer) from itpedido where cditorcamento=71"), 18) << "12 % becomes 18 %";
  EXPECT_EQ(getInt("select cast(alicms as integer) from itpedido where cditorcamento=72"), 7);
  EXPECT_EQ(getInt("select cast(coalesce(alipi, 0) as integer) from itpedido where cditorcamento=73"), 0)
      << "an ISS item takes no IPI from the quotation";
  EXPECT_EQ(getStr("select nucotacao from pedido"), "OC-1");
  EXPECT_EQ(getInt("select cast(prdesconto as integer) from pedido"), 5);
  EXPECT_EQ(form.qry().field("cdorcamento").asInt64(), 7) << "the new order shown";
}

TEST_F(AcoesPedido, AQuotationTypeOfMaterialsGivesOneOrderItemPerMaterial) {
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boitemmaterialmetodoprocesso) values "
       "(1, 2, 'MATERIAIS', 'S')");
  orcamento(8, 1, 2);
  itemOrcamento(81, 8, 1, 2, 0, 1);
  for (int m : {1, 2})
    exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
         "qtitem, vlunitario, vltotal) values (1, :m, 81, :p, :d, 3, :v, :v)",
         {{"m", m}, {"p", m}, {"d", std::to_string(m)}, {"v", m == 2 ? 200.01 : 50}});
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(8));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(8, itens, orvane::core::Date(), 1, "");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  EXPECT_EQ(getStr("select list(cdproduto || ':' || cditorcamento || 'x' || cast(qtitem as integer), ' ') from "
                   "(select cdproduto, cditorcamento, qtitem from itpedido order by cditpedido)"),
            "1:81x6 2:81x6");
}

}  // namespace

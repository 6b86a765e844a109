// The production orders of an order item (one per unit with the remainder
// last, or one for the whole quantity; none when the item has one) and the
// requisition of the materials of the order's production orders.
#include <set>

#include "sales/orders/controller/impressao_pedido.h"
#include "sales/orders/model/pedido.h"
#include "tests/sales/orders/fixture.h"

namespace orvane::salestest {
namespace {

using sales::TModelPedido;

class ProducaoPedido : public PedidoFixture {
 protected:
  void SetUp() override {
    PedidoFixture::SetUp();
    // The statuses of this test in place of the database's own.
    exec("delete from stordproducao");
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (3, 'ABERTA', 'S')");
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (1, 'ANTIGA', 'N')");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, cdfuncionarioresponsavel) "
         "values (1, 1, 'PRODUCAO', 7)");
    // Product 1 is made one unit at a time, product 2 in one order; each
    // unit of either takes 2 of product 3.
    exec("update produto set cdtpqtitemordproducao=2 where cdempresa=1 and cdproduto=1");
    for (int p : {1, 2})
      exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, qtitem, "
           "qtpeca, cddigitado) values (1, :c, :p, 3, 2, 1, '3')",
           {{"c", p}, {"p", p}});
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, qtdias) values (1, 100, 'CLIENTE', 'F', 12)");
  }
  TPedido gravado(std::vector<std::pair<std::int32_t, double>> itens) {
    TPedido p = novo(1, std::move(itens));
    p.cdcliente = 100;
    p.cdtransportadora = 40;
    for (auto& i : p.itpedido.items) i->cdplconta = 55;
    salvar(p, nullptr);
    return lido(p.cdpedido);
  }
  std::vector<double> quantidades(std::int32_t cditpedido) {
    std::vector<double> q;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select qtitem from ordproducao where cdempresa=1 and cditpedido=:i order by cdordproducao");
    st.set("i", cditpedido);
    st.execute();
    while (st.fetch()) q.push_back(st.asDouble(0));
    st.closeCursor();
    tr.commit();
    return q;
  }
};

// The order search's "503 - Ordem Produção" prints production orders: each
// item's own, made first with the order type's production type for an item
// that has none, one print per item; printing again makes nothing new.
TEST_F(ProducaoPedido, TheProductionOrderPrintOfAnOrderMakesTheMissingOrdersAndPrintsEachItemsOwn) {
  TPedido p = gravado({{2, 4}, {2, 1}});
  exec("update tppedido set cdtpordproducao=1 where cdempresa=1 and cdtppedido=1");
  p.itpedido[0].GerarOrdemProducao(1);
  const auto ordem = [&](std::int32_t cditpedido) {
    return static_cast<std::int64_t>(
        num("select max(cdordproducao) from ordproducao where cdempresa=1 and cditpedido=" + std::to_string(cditpedido)));
  };
  const std::int64_t primeira = ordem(p.itpedido[0].cditpedido);
  ASSERT_GT(primeira, 0);
  ASSERT_EQ(ordem(p.itpedido[1].cditpedido), 0);
  std::vector<reports::TParamReport> impressos;
  sales::registrarExecutorRelatorio([&](const reports::TParamReport& r) {
    impressos.push_back(r);
    return true;
  });
  EXPECT_TRUE(sales::ImprimirPedido(503, p.cdpedido, false));
  const std::int64_t segunda = ordem(p.itpedido[1].cditpedido);
  ASSERT_GT(segunda, 0) << "the item without a production order got one";
  std::set<std::string> condicoes;
  for (const auto& r : impressos) {
    EXPECT_EQ(r.cdreport, 503);
    EXPECT_FALSE(r.bomostrarpreview);
    condicoes.insert(r.sqlwhere);
  }
  const std::string e = "where ordproducao.cdempresa=1 and ordproducao.cdordproducao=";
  EXPECT_EQ(condicoes, (std::set<std::string>{e + std::to_string(primeira), e + std::to_string(segunda)}));
  EXPECT_EQ(impressos.size(), 2u);
  const double antes = num("select count(*) from ordproducao where cdempresa=1");
  EXPECT_TRUE(sales::ImprimirPedido(503, p.cdpedido, true));
  EXPECT_EQ(num("select count(*) from ordproducao where cdempresa=1"), antes);
  // An order type without a production type refuses to make one.
  TPedido outro = gravado({{2, 1}});
  exec("update tppedido set cdtpordproducao=null where cdempresa=1 and cdtppedido=1");
  EXPECT_THROW(sales::ImprimirPedido(503, outro.cdpedido, true), core::ValidationError);
  sales::registrarExecutorRelatorio({});
}

TEST_F(ProducaoPedido, OneOrderPerUnitGivesTheLastTheRemainderAndAnItemGetsItsOrdersOnce) {
  TPedido p = gravado({{1, 2.5}, {2, 4}});
  const std::string itemUnidade = std::to_string(p.itpedido[0].cditpedido);
  const std::int32_t ultima = p.itpedido[0].GerarOrdemProducao(1);
  EXPECT_EQ(quantidades(p.itpedido[0].cditpedido), (std::vector<double>{1, 1, 0.5}));
  EXPECT_EQ(ultima, num("select max(cdordproducao) from ordproducao where cditpedido=" + itemUnidade));
  EXPECT_EQ(num("select count(*) from ordproducao where cditpedido=" + itemUnidade +
                " and cdstordproducao=3 and cdtpordproducao=1 and cdfuncionario=7 and bodtinicio='S' and "
                "qtquociente=1 and qtdiascliente=12 and cdtransportadora=40 and cdproduto=1 and dtemissao=(select "
                "dtemissao from pedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido) + ")"),
            3);
  // The product's materials, scaled by each order's quantity.
  EXPECT_EQ(num("select sum(m.qtitem) from itordproducaomaterial m join ordproducao o on o.cdempresa=m.cdempresa "
                "and o.cdordproducao=m.cdordproducao where o.cditpedido=" + itemUnidade),
            5);
  EXPECT_EQ(p.itpedido[0].GerarOrdemProducao(1), 0) << "the item has its orders";
  EXPECT_EQ(quantidades(p.itpedido[0].cditpedido).size(), 3u);

  p.itpedido[1].GerarOrdemProducao(1);
  EXPECT_EQ(quantidades(p.itpedido[1].cditpedido), (std::vector<double>{4}));

  // One order per unit has a bound: beyond it the item is refused whole, and
  // a quantity of another product is one order however large.
  TPedido grande = gravado({{1, 10000.5}, {2, 1e9}});
  EXPECT_THROW(grande.itpedido[0].GerarOrdemProducao(1), core::ValidationError);
  EXPECT_TRUE(quantidades(grande.itpedido[0].cditpedido).empty());
  grande.itpedido[1].GerarOrdemProducao(1);
  EXPECT_EQ(quantidades(grande.itpedido[1].cditpedido), (std::vector<double>{1e9}));
}

// The orders of an item are written together with their lines: a line
// refused on the last order leaves no order at all.
TEST_F(ProducaoPedido, AFailureWritingTheLinesLeavesNoOrder) {
  TPedido p = gravado({{1, 3}});
  exec("CREATE EXCEPTION e_material_teste 'recusado'");
  exec("CREATE TRIGGER t_material_teste FOR itordproducaomaterial BEFORE INSERT AS BEGIN "
       "IF ((SELECT COUNT(*) FROM itordproducaomaterial) >= 2) THEN EXCEPTION e_material_teste; END");
  s->person.answer(core::ButtonNo);
  EXPECT_THROW(p.itpedido[0].GerarOrdemProducao(1), core::Abort);
  EXPECT_EQ(num("select count(*) from ordproducao"), 0);
  EXPECT_EQ(num("select count(*) from itordproducaomaterial"), 0);
  exec("DROP TRIGGER t_material_teste");
  p.itpedido[0].GerarOrdemProducao(1);
  EXPECT_EQ(quantidades(p.itpedido[0].cditpedido), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(num("select count(*) from ordproducao o where exists (select 1 from itordproducaomaterial m where "
                "m.cdempresa=o.cdempresa and m.cdordproducao=o.cdordproducao)"),
            3) << "each with its lines";
}

TEST_F(ProducaoPedido, AnItemFromAQuotationTakesTheQuotationItemsLinesAndOtherwiseTheProducts) {
  TPedido p = gravado({{2, 4}, {2, 1}});
  // The first item came from a quotation item with one material line (per
  // piece); the second from one without lines.
  exec("update itpedido set cditorcamento=900 where cditpedido=:i", {{"i", p.itpedido[0].cditpedido}});
  exec("update itpedido set cditorcamento=901 where cditpedido=:i", {{"i", p.itpedido[1].cditpedido}});
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal) values (1, 1, 900, 1, '1', 1.5, 4, 6)");
  p = lido(p.cdpedido);
  for (auto& i : p.itpedido.items) i->GerarOrdemProducao(1);
  struct Caso {
    std::int32_t cditpedido;
    std::int64_t produto, quantidade;
  };
  for (const Caso& c : {Caso{p.itpedido[0].cditpedido, 1, 6}, Caso{p.itpedido[1].cditpedido, 3, 2}}) {
    const std::string onde = " from itordproducaomaterial m join ordproducao o on o.cdempresa=m.cdempresa and "
                             "o.cdordproducao=m.cdordproducao where o.cditpedido=" + std::to_string(c.cditpedido);
    EXPECT_EQ(num("select count(*)" + onde), 1) << c.cditpedido;
    EXPECT_EQ(num("select m.cdproduto" + onde), c.produto) << c.cditpedido;
    EXPECT_EQ(num("select cast(m.qtitem as integer)" + onde), c.quantidade) << c.cditpedido;
  }
  EXPECT_EQ(num("select cast(m.vltotal as integer) from itordproducaomaterial m join ordproducao o on "
                "o.cdempresa=m.cdempresa and o.cdordproducao=m.cdordproducao where o.cditpedido=" +
                std::to_string(p.itpedido[0].cditpedido)),
            24) << "the quotation's value per piece times the order's quantity";
}

TEST_F(ProducaoPedido, TheRequisitionTakesTheMaterialsOfTheOrdersProductionOrdersOnce) {
  TPedido p = gravado({{1, 2}, {9, 1}});
  EXPECT_EQ(TModelPedido::GerarRequisicao(p.cdpedido), 0) << "no production order: nothing to ask for";
  EXPECT_EQ(num("select count(*) from requisicao"), 0);
  EXPECT_EQ(num("select count(*) from itrequisicao"), 0);

  p.itpedido[0].GerarOrdemProducao(1);
  // The user's employee asks for it; each line is wanted by its material's forecast delivery.
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 31, 'REQUISITANTE', :u)",
       {{"u", s->cdusuario()}});
  exec("update itordproducaomaterial set dtpreventrega='2026-05-20' where cdempresa=1");
  const std::int32_t r = TModelPedido::GerarRequisicao(p.cdpedido);
  ASSERT_GT(r, 0);
  const std::string cd = std::to_string(r), item = std::to_string(p.itpedido[0].cditpedido);
  EXPECT_EQ(num("select count(*) from requisicao where cdempresa=1 and cdrequisicao=" + cd +
                " and cdtprequisicao=1 and cdstrequisicao=1 and dtemissao=current_date and cdfuncionario=31"),
            1);
  EXPECT_EQ(num("select count(*) from itrequisicao i join itordproducaomaterial m on m.cdempresa=i.cdempresa and "
                "m.cditordproducaomaterial=i.cditordproducaomaterial and m.cdordproducao=i.cdordproducao where "
                "i.cdrequisicao=" + cd + " and i.cdproduto=3 and i.qtitem=2 and i.cddigitado='3' and i.cdplconta=55 "
                "and i.dtprevista='2026-05-20' and i.cditpedido=" + item),
            2) << "one line per material of each of the two orders";

  EXPECT_EQ(recusa([&] { TModelPedido::GerarRequisicao(p.cdpedido); }),
            "Já foi gerado a requisição " + cd + " para este pedido.");
  EXPECT_EQ(num("select count(*) from requisicao"), 1);
  EXPECT_EQ(num("select count(*) from itrequisicao"), 2);
}


// What keeps an item out of an invoice: an unsettled requisition of its
// production order when the order's type asks for settled ones, and a
// production order held in a status that does not allow shipping.
TEST_F(ProducaoPedido, AnItemIsNotInvoicedWhileItsRequisitionOrProductionOrderWaits) {
  using sales::TModelItPedido;
  TPedido p = gravado({{2, 1}, {9, 1}});
  const std::int64_t item = p.itpedido[0].cditpedido, outro = p.itpedido[1].cditpedido;
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(item)) << "no production order";
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(item));

  p.itpedido[0].GerarOrdemProducao(1);
  exec("update stordproducao set bosaida='N' where cdstordproducao=3");
  EXPECT_TRUE(TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(item)) << "held in status 3";
  exec("update stordproducao set bosaida='S' where cdstordproducao=3");
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(item)) << "the status allows shipping";
  exec("update stordproducao set bosaida='N' where cdstordproducao=3");
  exec("insert into stordproducao (cdstordproducao, nmstordproducao, bosaida) values (7, 'CONCLUIDA', 'N')");
  exec("update ordproducao set cdstordproducao=7 where cdempresa=1");
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(item)) << "concluded";
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(outro));

  const std::int32_t r = TModelPedido::GerarRequisicao(p.cdpedido);
  ASSERT_GT(r, 0);
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(item)) << "the type does not ask for it";
  exec("update tppedido set borequisicaobaixada='S' where cdempresa=1");
  EXPECT_TRUE(TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(item));
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(outro)) << "an item without production order";
  exec("update requisicao set cdstrequisicao=2 where cdempresa=1 and cdrequisicao=" + std::to_string(r));
  EXPECT_FALSE(TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(item)) << "settled";
}

}  // namespace
}  // namespace orvane::salestest

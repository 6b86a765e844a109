// The quotation rules over a whole material order: winners by the lowest
// final value and by supplier, the suppliers that sold the products, what a
// save and a delete give back to the requests, and the production orders the
// items move; the approvers' notice of an open material order.
#include <gtest/gtest.h>

#include "purchasing/quotations/controller/pedidomaterial.h"
#include "purchasing/quotations/controller/pedidomaterial_aviso.h"
#include "purchasing/quotations/controller/stordproducao.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "tests/purchasing/quotations/cotacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

using purchasing::OrdensProducaoDocumento;
using purchasing::TControllerPedidoMaterial;
using purchasing::TModelPedidoMaterial;

// Each database test builds small material orders with the fixture's helpers, runs the controllers
// on them and reads the outcome back with queries. The winner rules and the approvers' notice take
// just the order code, while the supplier, save and delete tests first read the order into the
// controller's tela, and for a save also into dado. The last test compares plain in-memory lists
// and so does without the fixture.
class ControllerPedidoMaterial : public CotacaoFixture {};

// Prices are listed in the order the rows are written and results in supplier order. In the tie
// case two rows stand at 11, and the one written first, of supplier 10, wins.
TEST_F(ControllerPedidoMaterial, TheLowestFinalValueAboveZeroWinsEachItem) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::int64_t, std::string>> precos;  // supplier, final value, in the order written
    std::string antes;    // stored flags before the rule, one per row
    std::string depois;   // flags by supplier code after the rule
  } casos[] = {
      {"lowest wins", {{10, "12"}, {20, "11.5"}, {30, "13"}}, "NNN", "10N 20S 30N "},
      {"equal lowest: the first row read", {{10, "11"}, {20, "11"}}, "NN", "10S 20N "},
      {"all zero: no winner, the earlier flags stay", {{10, "0"}, {20, "0"}}, "NS", "10N 20S "},
      {"zero never wins", {{10, "0"}, {20, "5"}}, "SN", "10N 20S "},
      {"the ceiling never wins", {{10, "999999999.99"}}, "S", "10S "},
  };
  // Raised before use, so the cases get orders 1 to 5 with items 101 to 105 and can share one
  // database without touching each other's rows.
  std::int32_t cd = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++cd;
    cotacao(cd);
    item(cd, {100 + cd, 5});
    for (std::size_t k = 0; k < c.precos.size(); ++k)
      preco(100 + cd, c.precos[k].first, c.precos[k].second, std::string(1, c.antes[k]));
    TControllerPedidoMaterial::DefinirVencedorMenorPreco(cd);
    // In the fourth case supplier 10 enters with S at price 0 and supplier 20 with N at 5; the
    // result 10N 20S shows that a new winner also takes the flag from the old one. With two zero
    // prices there is no new winner, and NS comes back unchanged.
    EXPECT_EQ(vencedores(100 + cd), c.depois);
  }
  // A code without material order changes nothing.
  TControllerPedidoMaterial::DefinirVencedorMenorPreco(999);
}

TEST_F(ControllerPedidoMaterial, ASupplierWinsEveryItemOfItsQuotationOnly) {
  cotacao(1);
  item(1, {11, 5});
  item(1, {12, 6});
  cotacao(2);
  item(2, {21, 5});
  for (std::int32_t i : {11, 12, 21}) {
    preco(i, 10, "5", "S");
    preco(i, 20, "6", "N");
  }
  // Supplier 20 asks 6 against the 5 of supplier 10 and still wins: this choice does not look at
  // the price.
  TControllerPedidoMaterial::DefinirVencedorFornecedor(1, 20);
  EXPECT_EQ(vencedores(11), "10N 20S ");
  EXPECT_EQ(vencedores(12), "10N 20S ");
  EXPECT_EQ(vencedores(21), "10S 20N ");
}

TEST_F(ControllerPedidoMaterial, TheSuppliersThatSoldTheProductsAreAskedOnce) {
  produto(5);
  produto(6);
  produto(7);
  fornecedor(100);
  fornecedor(200, 3);
  fornecedor(300);
  entrada(1, 200, 5, 9.5, core::Date::fromCivil(2025, 1, 10));
  entrada(2, 300, 6, 4, core::Date::fromCivil(2025, 1, 11));
  entrada(3, 100, 5, 9, core::Date::fromCivil(2025, 1, 12));
  cotacao(1);
  item(1, {11, 5, 2});
  item(1, {12, 6, 3});
  // Supplier 100 is already on the order and also has a receipt of product 5, so the run must not
  // add it again: this row plus suppliers 200 and 300 makes three.
  linhaFornecedor(1, 1, 100);

  TControllerPedidoMaterial c;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(c.tela, 1));
  c.AddFornecedorEntrada();
  EXPECT_EQ(inteiro("select count(*) from pedidomaterialfornecedor where cdpedidomaterial=1"), 3);
  EXPECT_EQ(inteiro("select count(*) from pedidomaterialfornecedor where cdpedidomaterial=1 and cdfornecedor=100"), 1);
  EXPECT_EQ(inteiro("select cdclfornecedor from pedidomaterialfornecedor where cdpedidomaterial=1 and "
                    "cdfornecedor=200"),
            3);
  // Each new supplier gets a quote row per item with the quantity asked.
  EXPECT_EQ(inteiro("select count(*) from itpedidomaterialfornecedor where cdfornecedor in (200, 300)"), 4);
  // Supplier 200 had sold only product 5 and supplier 300 only product 6, yet both are asked for
  // both items, which gives the four rows.
  EXPECT_EQ(inteiro("select cast(qtitem as integer) from itpedidomaterialfornecedor where cdfornecedor=300 and "
                    "cditpedidomaterial=12"),
            3);

  // A product never received adds nobody; a second run adds nothing.
  cotacao(2);
  item(2, {21, 7});
  TControllerPedidoMaterial d;
  ASSERT_TRUE(TModelPedidoMaterial::Ler(d.tela, 2));
  d.AddFornecedorEntrada();
  EXPECT_EQ(inteiro("select count(*) from pedidomaterialfornecedor where cdpedidomaterial=2"), 0);
  // Read again so that the second run starts from the suppliers the first one stored.
  ASSERT_TRUE(TModelPedidoMaterial::Ler(c.tela, 1));
  c.AddFornecedorEntrada();
  EXPECT_EQ(inteiro("select count(*) from pedidomaterialfornecedor where cdpedidomaterial=1"), 3);
}

TEST_F(ControllerPedidoMaterial, ASaveReleasesTheRequestsNoItemHoldsAndRecordsTheLastPurchase) {
  produto(5);
  fornecedor(100);
  entrada(1, 100, 5, 9.5, core::Date::fromCivil(2025, 1, 10));
  // Both requests start at status 2, so a release shows as 1 and a request still held stays at 2.
  for (std::int32_t r : {40, 41})
    exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
         "dtemissao) values (1, :r, 1, 2, 1, '2025-01-01')",
         {{"r", r}});
  cotacao(1);
  item(1, {11, 5, 1, 40});
  item(1, {12, 5, 1, 41});
  item(1, {13, 5, 1, 41});

  TControllerPedidoMaterial c;
  // dado must be read before the rows are deleted and tela after: the difference between them
  // shows that items 11 and 12 are gone. Read after the delete, dado would no longer name request
  // 40.
  ASSERT_TRUE(TModelPedidoMaterial::Ler(c.dado, 1));
  // The form removed the only item of request 40 and one of the two of request 41.
  exec("delete from itpedidomaterial where cditpedidomaterial in (11, 12)");
  ASSERT_TRUE(TModelPedidoMaterial::Ler(c.tela, 1));
  c.Salvar();
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=40"), 1);
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=41"), 2);
  EXPECT_EQ(texto("select nmfornecedor || ' ' || nuentrada || ' ' || cast(vlunitario as numeric(18,2)) from "
                  "itpedidomaterialultimacompra where cditpedidomaterial=13"),
            "FORNECEDOR 100 10 9.50");

  // A later receipt does not replace a last purchase of the same product.
  entrada(2, 100, 5, 7, core::Date::fromCivil(2025, 2, 10));
  // The new receipt is later and cheaper, 7 against 9.50, and the number kept must still be the 10
  // of the first receipt.
  c.Salvar();
  EXPECT_EQ(inteiro("select count(*) from itpedidomaterialultimacompra"), 1);
  EXPECT_EQ(inteiro("select nuentrada from itpedidomaterialultimacompra"), 10);

  // A delete releases every request of the stored items.
  c.Delete();
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=41"), 1);
}

TEST_F(ControllerPedidoMaterial, AnOpenMaterialOrderOfAKnownTypeTellsTheApproversOnce) {
  using purchasing::TControllerpedidomaterialAvisoMensagem;
  // The names between angle brackets are placeholders that the notice fills in from the order; the
  // issue date comes out as day/month/year.
  exec("insert into mensagempadrao (cdmensagempadrao, nmmensagempadrao, dsobservacao) values "
       "(2, 'Cotação <cdpedidomaterial> de <dtemissao>', 'Aprovar a cotação <cdpedidomaterial>.')");
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao) "
       "values (1, 31, 3, 'COTACAO')");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 31, 1)");
  struct Caso {
    const char* nome;
    std::int32_t status, tipo;
    bool aviso;
  } casos[] = {
      {"open, its type found", 1, 1, true},
      {"approved", 7, 1, false},
      {"a type that does not exist", 1, 99, false},
  };
  // Raised before use: the cases take orders 51, 52 and 53, and the checks after the loop go back
  // to 51, the one that got a notice.
  std::int32_t cd = 50;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cotacao(++cd, c.status, c.tipo);
    EXPECT_EQ(TControllerpedidomaterialAvisoMensagem::Executar(cd), c.aviso);
    EXPECT_EQ(inteiro("select count(*) from mensagem where cdpedidomaterial=:c", {{"c", cd}}), c.aviso ? 1 : 0);
  }
  EXPECT_EQ(texto("select m.nmmensagem || '|' || m.dsmensagem || '|' || l.cdusuario from mensagem m join link l on "
                  "l.cdempresa=m.cdempresa and l.cdmensagem=m.cdmensagem where m.cdpedidomaterial=51"),
            "Cotação 51 de 01/03/2025|Aprovar a cotação 51.|1");
  // Once: a message about the order already exists.
  EXPECT_FALSE(TControllerpedidomaterialAvisoMensagem::Executar(51));
  EXPECT_EQ(inteiro("select count(*) from mensagem where cdpedidomaterial=51"), 1);
}

TEST(OrdensProducaoDocumento, WhichProductionOrdersMoveOnAndBack) {
  struct Item {
    std::int32_t codigo;
    std::int32_t cdordproducao;
  };
  struct Lista {
    std::vector<std::unique_ptr<Item>> itens;
    // Elements of an initializer list are const, so each one is copied into its own allocation.
    // The empty braces in the cases also end up here, with an empty list, as there is no default
    // constructor.
    Lista(std::initializer_list<Item> l) {
      for (const Item& i : l) itens.push_back(std::make_unique<Item>(i));
    }
    auto begin() const { return itens.begin(); }
    auto end() const { return itens.end(); }
  };
  // The key that pairs an item of the form with its stored self: in the first case item 1 has
  // order 11 in tela and 10 in dado, so 11 moves on and 10 goes back.
  auto codigo = [](const Item& i) { return i.codigo; };
  struct Caso {
    const char* nome;
    Lista tela, dado;
    std::vector<std::int32_t> incluir, excluir;
  } casos[] = {
      {"an item moved from order 10 to 11", {{1, 11}}, {{1, 10}}, {11}, {10}},
      {"two items, the one of order 11 removed", {{1, 10}}, {{1, 10}, {2, 11}}, {10}, {11}},
      {"a first save", {{1, 10}, {2, 11}}, {}, {10, 11}, {}},
      {"an item added beside the stored one keeps its order", {{1, 10}, {2, 12}}, {{1, 10}}, {12}, {}},
      {"every item removed", {}, {{1, 10}, {2, 11}}, {}, {10, 11}},
      {"items without orders", {{1, 0}}, {{2, 0}}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    OrdensProducaoDocumento o = OrdensProducaoDocumento::Salvar(c.tela, c.dado, codigo);
    // Vectors compare element by element, so the sequence counts as well: 10 before 11. An order
    // code of 0 stands for no order and must appear in neither list, as the last case shows.
    EXPECT_EQ(o.paraIncluir(), c.incluir);
    EXPECT_EQ(o.paraExcluir(), c.excluir);
  }
  // Three generated items of one order advance it once; a delete returns each order once.
  Lista tres{{1, 10}, {2, 10}, {3, 10}};
  EXPECT_EQ(OrdensProducaoDocumento::Gerar(tres).paraIncluir(), std::vector<std::int32_t>{10});
  EXPECT_EQ(OrdensProducaoDocumento::Excluir(tres).paraExcluir(), std::vector<std::int32_t>{10});
}

}  // namespace
}  // namespace orvane::purchasingtest

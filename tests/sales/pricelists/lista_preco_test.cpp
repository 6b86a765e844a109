// The price lists: the line a product's quantity takes (bands, the bandless
// line), the promotion dates, the price step on a document's header and line
// datasets, the copy of a list and the text of its payment terms.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "sales/pricelists/model/lista_preco.h"
#include "sales/pricelists/orm/listapreco.h"
#include "stock/products/orm/produto.h"
#include "tests/sales/orders/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::sales::TItListapreco;
using orvane::sales::TListaPreco;
using orvane::sales::TModelListaPreco;
using orvane::sales::TParamAtribuir;

// Adds one line at the end of the list and returns a reference into it, so a test can set further
// fields on it. With de and ate left at 0 the line has no band and fits whatever quantity is
// asked. The order of the calls is the order of the lines, which matters to the price lookup.
TItListapreco& linha(TListaPreco& l, std::int32_t produto, double vlvenda, double de = 0, double ate = 0) {
  TItListapreco& i = *l.itlistapreco.New();
  i.cdproduto = produto;
  i.vlvenda = Currency::fromDouble(vlvenda);
  i.qtiteminicial = de;
  i.qtitemfinal = ate;
  return i;
}

// A fixed day, so the promotion tests do not depend on the clock.
const Date kDia = Date::fromCivil(2026, 3, 10);

TEST(ListaPrecoLinhas, AFaixaQueContemAQuantidadeOuALinhaSemFaixaNaOrdemDaLista) {
  TListaPreco l;
  linha(l, 1, 8, 1, 10);
  linha(l, 1, 10);
  // 5 lies between 1 and 10, so the band's price of 8 applies. The 20 below lies outside it, so
  // the search goes on to the bandless line and gives 10.
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 5), Currency::fromDouble(8));
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 20), Currency::fromDouble(10));
  // Below every band the bandless line answers.
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 0.5), Currency::fromDouble(10));
  // A product the list does not have costs 0.
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(2, kDia, 5), Currency());
}

// The same two lines as in the test before, in the opposite order. The quantity 5 would fit the
// band, but the bandless line is met first and answers with 10, so a list has to keep its bands
// ahead of its bandless line.
TEST(ListaPrecoLinhas, ALinhaSemFaixaPrimeiroEscondeAsFaixasSeguintes) {
  TListaPreco l;
  linha(l, 1, 10);
  linha(l, 1, 8, 1, 10);
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 5), Currency::fromDouble(10));
}

TEST(ListaPrecoLinhas, SoBandasSemQuantidadeDentroNaoDaoPreco) {
  TListaPreco l;
  linha(l, 1, 8, 1, 10);
  linha(l, 1, 7, 11, 100);
  // The first band ends at 10 and is passed over; the second runs from 11 to 100 and holds 50. The
  // 0.5 below is under both, and with no bandless line to fall back on the price is zero.
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 50), Currency::fromDouble(7));
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 0.5), Currency());
  // The automatic discount goes by the same choice of line, so it is 0 too when no line fits.
  EXPECT_EQ(l.itlistapreco.prdescontoAutomatico(1, kDia, 0.5), 0);
}

TEST(ListaPrecoLinhas, APromocaoValeAteOUltimoDiaInclusive) {
  TListaPreco l;
  TItListapreco& i = linha(l, 1, 10);
  i.vlpromocional = Currency::fromDouble(9);
  // Both ends belong to the promotion. March 1 and March 10 give 9, while February 28 and March
  // 11, one day outside on either side, give the normal 10.
  i.dtiniciopromocao = Date::fromCivil(2026, 3, 1);
  i.dtfimpromocao = kDia;
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, Date::fromCivil(2026, 3, 1), 1), Currency::fromDouble(9));
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, kDia, 1), Currency::fromDouble(9));
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, Date::fromCivil(2026, 3, 11), 1), Currency::fromDouble(10));
  EXPECT_EQ(l.itlistapreco.vlvendaEvlpromocional(1, Date::fromCivil(2026, 2, 28), 1), Currency::fromDouble(10));
}

// ---------------------------------------------------------------- the price step

class ListaPrecoBanco : public orvane::salestest::PedidoFixture {
 protected:
  void SetUp() override {
    PedidoFixture::SetUp();
    cab = std::make_unique<db::Query>(s->confire());
    // The key -1 is there to match no row. The query opens empty but still brings the real
    // columns, so the appended row acts as the header of a document; the line dataset below is
    // made the same way.
    cab->setSql("select cdlistapreco, dtemissao, bodescontoitem from pedido where cdempresa=1 and cdpedido=-1");
    cab->open();
    cab->append();
    cab->field("dtemissao").setValue(kDia.dateTime());
    // Starts at "N", so a test can see whether the price step turned discount per item on.
    cab->field("bodescontoitem").setString("N");
    cab->post();
    it = std::make_unique<db::Query>(s->confire());
    it->setSql("select qtitem, vlunitario, prdesconto from itpedido where cdempresa=1 and cditpedido=-1");
    it->open();
    it->append();
    it->field("qtitem").setDouble(5);
    // The price 12 and the discount 3 stand for typed values. The lists in these tests use other
    // numbers, so it is clear whether the step replaced a value or left it.
    it->field("vlunitario").setDouble(12);
    it->field("prdesconto").setDouble(3);
    it->post();
    produto.cdproduto = 1;
  }
  // Puts the list's code on the header and posts it before the price step runs, because the step
  // works on the datasets it is given. The lines come from the lista in memory; the 7 the tests
  // pass is just a code other than 0.
  bool atribuir(std::int32_t cdlistapreco) {
    cab->edit();
    cab->field("cdlistapreco").setInteger(cdlistapreco);
    cab->post();
    return TModelListaPreco::AtribuirListaPreco(TParamAtribuir{cab.get(), it.get(), &produto, &lista});
  }
  std::unique_ptr<db::Query> cab, it;
  orvane::stock::TProduto produto;
  TListaPreco lista;
};

TEST_F(ListaPrecoBanco, SemListaNadaMuda) {
  // The list does have a price for the product, so what stops the step is the 0 on the header, not
  // a missing line.
  linha(lista, 1, 8);
  EXPECT_FALSE(atribuir(0));
  EXPECT_DOUBLE_EQ(it->field("vlunitario").asDouble(), 12);
  EXPECT_DOUBLE_EQ(it->field("prdesconto").asDouble(), 3);
}

TEST_F(ListaPrecoBanco, ODescontoAutomaticoPassaODocumentoAoDescontoPorItem) {
  // One line with more decimals than a price keeps and with an automatic discount. The price
  // arrives as 8.1235, rounded to four decimals, and the 5 replaces the typed 3.
  linha(lista, 1, 8.12345).prdescontoautomatico = 5;
  EXPECT_TRUE(atribuir(7));
  EXPECT_DOUBLE_EQ(it->field("vlunitario").asDouble(), 8.1235);
  EXPECT_DOUBLE_EQ(it->field("prdesconto").asDouble(), 5);
  // A discount set by the list belongs to the item, so the header switch goes from "N" to "S"
  // along with it.
  EXPECT_EQ(cab->field("bodescontoitem").asString(), "S");
}

TEST_F(ListaPrecoBanco, SemDescontoAutomaticoAListaQueLimpaZeraODescontoDigitado) {
  linha(lista, 1, 8);
  // With no automatic discount on the line, this switch decides what becomes of the typed 3: "S"
  // sets it to 0, and "N", in the next test, keeps it. The header stays at "N" here.
  lista.bolimpardescontoautomatico = "S";
  EXPECT_TRUE(atribuir(7));
  EXPECT_DOUBLE_EQ(it->field("vlunitario").asDouble(), 8);
  EXPECT_DOUBLE_EQ(it->field("prdesconto").asDouble(), 0);
  EXPECT_EQ(cab->field("bodescontoitem").asString(), "N");
}

TEST_F(ListaPrecoBanco, SemDescontoAutomaticoOutraListaMantemODescontoDigitado) {
  linha(lista, 1, 8);
  lista.bolimpardescontoautomatico = "N";
  EXPECT_TRUE(atribuir(7));
  EXPECT_DOUBLE_EQ(it->field("prdesconto").asDouble(), 3);
}

TEST_F(ListaPrecoBanco, UmProdutoForaDaListaFicaComPrecoZero) {
  // The list only has product 2, while the line is for product 1. The step still returns true and
  // writes the price 0 over the typed 12, so true means that a list was applied, not that a price
  // was found.
  linha(lista, 2, 8);
  EXPECT_TRUE(atribuir(7));
  EXPECT_DOUBLE_EQ(it->field("vlunitario").asDouble(), 0);
}

// ---------------------------------------------------------------- copy and payment terms

class ListaPrecoGravada : public orvane::salestest::PedidoFixture {
 protected:
  void SetUp() override {
    PedidoFixture::SetUp();
    exec("insert into listapreco (cdempresa, cdlistapreco, cdstlistapreco, nmlistapreco, bolimpardescontoautomatico, "
         "cdusuarioi) values (1, 1, 1, 'ATACADO', 'S', 1)");
    // Two lines with codes 1 and 2, for products 1 and 2, at 10 and 20. The copy test relies on
    // these codes and on their sum of 30.
    for (int i : {1, 2})
      exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda, qtiteminicial, "
           "qtitemfinal, cdusuarioi) values (1, :i, 1, :p, :v, 1, 10, 1)",
           {{"i", i}, {"p", i}, {"v", 10.0 * i}});
  }
  // scalar returns a variant. A null or a number comes back as an empty string, so a comparison
  // with the expected text fails instead of throwing.
  std::string texto(const std::string& sql) {
    const auto v = s->confire().scalar(sql);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  }
};

TEST_F(ListaPrecoGravada, ACopiaTemNovoCodigoAsMesmasLinhasComNovosCodigosEOCopiadorComoCriador) {
  // The source rows carry user 1. Copying as user 7 shows whether the stamps were made anew or
  // taken over from the source.
  s->user = 7;
  const std::int32_t nova = TModelListaPreco::Copiar(1);
  ASSERT_GT(nova, 1);
  EXPECT_EQ(texto("select nmlistapreco from listapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova)),
            "ATACADO");
  EXPECT_EQ(num("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova)), 2);
  // None of the new lines may keep the code 1 or 2 of its source line.
  EXPECT_EQ(num("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova) +
                " and cditlistapreco in (1, 2)"),
            0);
  // 10 + 20: the prices came across with the lines.
  EXPECT_EQ(num("select sum(vlvenda) from itlistapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova)),
            30);
  EXPECT_EQ(num("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova) +
                " and cdusuarioi=7 and cdusuarioa=7 and tsinclusao is not null"),
            2);
  EXPECT_EQ(num("select count(*) from listapreco where cdempresa=1 and cdlistapreco=" + std::to_string(nova) +
                " and cdusuarioi=7"),
            1);
  // The source is untouched.
  EXPECT_EQ(num("select count(*) from itlistapreco where cdempresa=1 and cdlistapreco=1"), 2);
}

TEST_F(ListaPrecoGravada, CopiarUmaListaQueNaoExisteDaZeroENadaGrava) {
  // Counted before the call, so the test does not need to know how many lists the database already
  // holds.
  const double antes = num("select count(*) from listapreco");
  EXPECT_EQ(TModelListaPreco::Copiar(99), 0);
  EXPECT_EQ(num("select count(*) from listapreco"), antes);
}

TEST_F(ListaPrecoGravada, AsCondicoesDaListaNaOrdemLidaSeparadasPorVirgulaSemEspacos) {
  int cd = 0;
  // The terms go in as 3, 1, 2 under their own rising codes 1, 2, 3. The text must read "3,1,2",
  // so a version sorted by term would fail.
  for (int c : {3, 1, 2})
    exec("insert into listaprecocondpagto (cdempresa, cdlistaprecocondpagto, cdlistapreco, cdcondpagto) "
         "values (1, :k, 1, :c)",
         {{"k", ++cd}, {"c", c}});
  TModelListaPreco::Atualizarcondpagto(1);
  EXPECT_EQ(texto("select dscondpagto from listapreco where cdempresa=1 and cdlistapreco=1"), "3,1,2");
  orvane::sales::TlistaprecocondpagtoList l;
  // Loads the terms whose cdlistapreco is 1. Once a list has terms only those are accepted: 2 is,
  // 4 is not.
  l.Ler(1, "cdlistapreco");
  EXPECT_TRUE(l.Existecondpagto(2));
  EXPECT_FALSE(l.Existecondpagto(4));
}

TEST_F(ListaPrecoGravada, SemCondicoesOTextoNaoMudaEUmaListaQueNaoExisteNadaFaz) {
  // A text already stored shows the difference between leaving it alone and clearing it; with no
  // terms to join, the "5" stays.
  exec("update listapreco set dscondpagto='5' where cdempresa=1 and cdlistapreco=1");
  TModelListaPreco::Atualizarcondpagto(1);
  EXPECT_EQ(texto("select dscondpagto from listapreco where cdempresa=1 and cdlistapreco=1"), "5");
  EXPECT_NO_THROW(TModelListaPreco::Atualizarcondpagto(99));
  // An empty list of terms restricts nothing.
  orvane::sales::TlistaprecocondpagtoList vazia;
  EXPECT_TRUE(vazia.Existecondpagto(4));
}

}  // namespace

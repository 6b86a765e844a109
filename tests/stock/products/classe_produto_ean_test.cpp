// The GTIN import from the suppliers' NF-e XML of the goods receipts.
#include <vector>

#include "core/errors.h"

#include "dfe/nfe/xml/writer.h"
#include "stock/products/classe/produto_ean.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/stock/products/regras_fixture.h"

namespace orvane::stock::teste {
namespace {

namespace nfe = dfe::nfe;

// qTrib is text so that it can be parsed to an exact decimal: "4.0001" must reach the XML with its
// fourth place intact.
struct ItemNota {
  std::string cean, ceantrib;
  double vUnTrib;
  const char* qTrib;
};

// A supplier's NF-e, written by the project's writer, with these items.
std::string notaFornecedor(const std::vector<ItemNota>& itens) {
  nfe::TNFe n;
  testdfe::fillBase(n);
  // fillBase() already leaves one item in the note, so only the second and later ones are added:
  // two items mean a single call, with number 2.
  for (std::size_t i = 1; i < itens.size(); ++i) testdfe::addItem(n, static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < itens.size(); ++i) {
    auto& p = n.Det[i].Prod;
    p.cEAN = itens[i].cean;
    p.cEANTrib = itens[i].ceantrib;
    p.vUnTrib = itens[i].vUnTrib;
    p.qTrib = core::Currency::parse(itens[i].qTrib);
  }
  nfe::TNFeXmlWriter w(n);
  w.GerarXml();
  return w.XmlText();
}

class ProdutoEAN : public RegrasFixture {
 protected:
  void compra(std::int32_t cdentrada, const std::string& xml) {
    exec("insert into entrada (cdempresa, cdentrada) values (1, :c)", {{"c", std::int64_t{cdentrada}}});
    // An empty text records a receipt with no XML row at all, which is a different case from an
    // XML that cannot be read.
    if (!xml.empty())
      exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, :c, :x)",
           {{"c", std::int64_t{cdentrada}}, {"x", xml}});
  }
  void item(std::int32_t cditentrada, std::int32_t cdentrada, std::int32_t cdproduto, double vl, double qt) {
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario, qtitem) values (1, :i, "
         ":c, :p, :v, :q)",
         {{"i", std::int64_t{cditentrada}},
          {"c", std::int64_t{cdentrada}},
          {"p", std::int64_t{cdproduto}},
          {"v", vl},
          {"q", qt}});
  }
  // In SQL a null joined to a text gives null, so each missing GTIN becomes "-" first; a product
  // with neither reads "-/-".
  std::string gtins(std::int32_t cd) {
    return str("select coalesce(cean, '-') || '/' || coalesce(ceantrib, '-') from produto where cdproduto=:p",
               {{"p", std::int64_t{cd}}});
  }
};

TEST_F(ProdutoEAN, SoOSegundoRecebimentoCombinaEDaOsSeusGtins) {
  TProduto completo = novo(1, "COMPLETO");
  completo.cean = "1111111111116";
  completo.ceantrib = "2222222222222";
  gravar(completo);
  TProduto meio = novo(2, "SO COMERCIAL");
  meio.cean = "3333333333333";
  gravar(meio);
  gravar(novo(3, "OUTRA QUANTIDADE"));
  gravar(novo(4, "SEM XML"));
  // Receipt 10: the price of product 2 differs; 11 matches it. Product 1 would
  // match 11 too, but has both GTINs. Product 3: same price, other quantity.
  compra(10, notaFornecedor({{"7891000100103", "7891000100110", 7.25, "3"}}));
  // Two items in one note: the first fits product 2 at 5.50 x 3, the second has product 3's price
  // of 2.125 but a quantity of 4.0001 against the 4 received.
  compra(11, notaFornecedor({{"7891000053508", "17891000053505", 5.5, "3"},
                             {"7896004000015", "7896004000022", 2.125, "4.0001"}}));
  compra(12, "");
  item(1, 10, 2, 7.5, 3);
  item(2, 11, 2, 5.5, 3);
  item(3, 11, 1, 5.5, 3);
  item(4, 11, 3, 2.125, 4);
  item(5, 12, 4, 1, 1);
  // Receipt 12 has no XML and does not stop the run; its product 4 just stays without GTINs.
  EXPECT_TRUE(TClasseProdutoEAN::Executar());
  EXPECT_EQ(gtins(1), "1111111111116/2222222222222");
  EXPECT_EQ(gtins(2), "7891000053508/17891000053505");
  EXPECT_EQ(gtins(3), "-/-");
  EXPECT_EQ(gtins(4), "-/-");
}

TEST_F(ProdutoEAN, QuantidadeIgualAteQuatroCasas) {
  gravar(novo(2));
  compra(11, notaFornecedor({{"7891000053508", "7891000053508", 5.5, "3.1234"}}));
  // 3.12344 and the note's 3.1234 are equal at four places, while 4 and 4.0001 in the test above
  // still differ there.
  item(1, 11, 2, 5.5, 3.12344);
  TClasseProdutoEAN::Executar();
  EXPECT_EQ(gtins(2), "7891000053508/7891000053508");
}

// A stored XML that cannot be read stops the run naming its receipt, and no
// product is changed, not even one matched before it.
TEST_F(ProdutoEAN, UmXmlIlegivelRecusaTudoENomeiaACompra) {
  gravar(novo(2, "CASA NA PRIMEIRA"));
  gravar(novo(3, "XML QUEBRADO"));
  compra(11, notaFornecedor({{"7891000053508", "7891000053508", 5.5, "3"}}));
  // Well-formed XML, but without the content of an invoice, so it is the reading of the note that
  // fails.
  compra(13, "<NFe><semInfNFe/></NFe>");
  // Product 2 has a full match in receipt 11. Its GTINs staying empty is what shows that the
  // refusal of receipt 13 came before any write.
  item(1, 11, 2, 5.5, 3);
  item(2, 13, 3, 1, 1);
  try {
    TClasseProdutoEAN::Executar();
    // Without this line a run that refuses nothing would pass, since the text is checked only in
    // the catch.
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("O XML da compra 13 não pôde ser lido"), std::string::npos) << e.what();
  }
  EXPECT_EQ(gtins(2), "-/-");
  EXPECT_EQ(gtins(3), "-/-");
}

// The GTINs taken must be those of the NF-e layout (8, 12, 13 or 14 digits, or
// "SEM GTIN"): a matched item with any other value refuses its receipt by name
// and the field, before any product is written.
TEST_F(ProdutoEAN, UmGtinForaDoLeiauteRecusaACompraSemGravarNada) {
  struct Caso {
    const char* campo;
    std::string valor;
    bool aceito;
  };
  // The values cover the fixed text, a run of 25 digits, a good length of 12, a bad length of 9,
  // and 12 characters of which one is the letter O.
  const std::vector<Caso> casos = {
      {"cEAN", "SEM GTIN", true},
      {"cEAN", std::string(25, '7'), false},
      {"cEAN", "789100005350", true},
      {"cEAN", "789100005", false},
      {"cEANTrib", "7891000O5350", false},
  };
  gravar(novo(2, "CASA NA PRIMEIRA"));
  gravar(novo(3, "GTIN DA NOTA"));
  compra(11, notaFornecedor({{"7891000053508", "7891000053508", 5.5, "3"}}));
  item(1, 11, 2, 5.5, 3);
  // Both counters are raised before use, so the first case gets receipt 21 and item 3 and no case
  // meets the keys of receipt 11 and item 1.
  std::int32_t proxima = 20, itens = 2;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    // An accepted case fills both GTINs, and a product that has both is not matched again, so each
    // case starts from empty ones.
    exec("update produto set cean=null, ceantrib=null where cdempresa=1");
    std::string xml = notaFornecedor({{"7896004000015", "7896004000015", 2.5, "1"}});
    // The note is written with a valid GTIN and the value is then swapped in the finished text, so
    // the value under test does not pass through the writer.
    const std::string de = std::string("<") + c.campo + ">7896004000015</" + c.campo + ">";
    const std::size_t p = xml.find(de);
    // Without the tag there would be nothing to swap, and replace() at npos throws.
    ASSERT_NE(p, std::string::npos);
    xml.replace(p, de.size(), std::string("<") + c.campo + ">" + c.valor + "</" + c.campo + ">");
    // The item of the case before is removed, or a receipt already refused would match again and
    // stop this run as well.
    exec("delete from itentrada where cdempresa=1 and cdproduto=3");
    compra(++proxima, xml);
    item(++itens, proxima, 3, 2.5, 1);
    std::string recusa;
    try {
      TClasseProdutoEAN::Executar();
    } catch (const core::ValidationError& e) {
      recusa = e.what();
    }
    if (c.aceito) {
      EXPECT_EQ(recusa, "");
      // Only one of the two fields was changed and the other still holds a valid GTIN, so the
      // check is just that something was taken.
      EXPECT_NE(gtins(3), "-/-");
      EXPECT_EQ(gtins(2), "7891000053508/7891000053508");
    } else {
      EXPECT_NE(recusa.find("O XML da compra " + std::to_string(proxima) + " não pôde ser lido"), std::string::npos)
          << recusa;
      EXPECT_NE(recusa.find(std::string("GTIN em ") + c.campo), std::string::npos) << recusa;
      EXPECT_EQ(gtins(2), "-/-") << "nothing is written";
      EXPECT_EQ(gtins(3), "-/-");
    }
  }
}

}  // namespace
}  // namespace orvane::stock::teste

// The rules of the weight dialog: the page and first box of every shape, the
// square bar's caption, the recalculation that waits for every box, and the
// product's material, shape and dimensions read from a real database (the
// logged-in company only; a code that is not a number reads as no product).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "stock/weight/controller/calculo_peso.h"
#include "tests/support/testsession.h"

namespace orvane::stock {
namespace {

// paginaDaForma gives a page even for a name it does not know: "", "tarugo" and "triangulo" open
// the round bar's page. Several shapes may share one page, as "viga", "perfil U" and "barra
// retangular" do with "forma", so a new shape needs a row here but not necessarily a new page.
TEST(PaginasPeso, EveryShapeOpensItsPageWithTheFocusOnItsFirstBox) {
  const struct {
    const char* forma;
    const char* pagina;
    const char* foco;
  } casos[] = {
      {"barra redonda", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"barra sextavada", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"barra quadrada", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"tarugo", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"triangulo", "BARRA REDONDA", "edtdiametrobarraredonda"},
      {"barra chata", "BARRA CHATA", "edtcomprimentobarrachata"},
      {"perfil U", "forma", "edtkiloforma"},
      {"viga", "forma", "edtkiloforma"},
      {"barra retangular", "forma", "edtkiloforma"},
      {"CHAPA", "CHAPA", "edtcomprimentochapa"},
      {"bobina", "BOBINA", "edtlargurabobina"},
      {"bucha", "BUCHA", "edtdiametrointernobucha"},
      {"anel chapa", "BUCHA", "edtdiametrointernobucha"},
      {"disco chapa", "DISCO CHAPA", "edtdiametrodisco"},
      {"bucha flangeada", "BUCHA FLANGEADA", "edtdiametroexternoflangeada"},
      {"bucha 2 flanges", "BUCHA 2 FLANGES", "edtdiametroflange1"},
      {"tubo retangular", "TUBO RETANGULAR", "edtlado1"},
  };
  for (const auto& c : casos) {
    // The two checks below are the same lines for every row, so the trace is what tells a failing
    // shape from the others.
    SCOPED_TRACE(c.forma);
    const PaginaPeso& p = paginaDaForma(c.forma);
    EXPECT_EQ(p.nome, c.pagina);
    EXPECT_EQ(p.foco, c.foco);
  }
}

TEST(PaginasPeso, TheSquareBarMeasuresItsHeightWhereTheRoundBarHasItsDiameter) {
  const PaginaPeso& p = paginaDaForma("barra quadrada");
  EXPECT_EQ(legendaCaixa(p.caixas.at(0), "barra quadrada"), "Altura");
  EXPECT_EQ(legendaCaixa(p.caixas.at(1), "barra quadrada"), "Comprimento");
  for (const char* outra : {"barra redonda", "barra sextavada", "", "tarugo"})
    EXPECT_EQ(legendaCaixa(p.caixas.at(0), outra), "Diâmetro") << outra;
  // The caption depends on the box as well as on the shape: "barra quadrada" asked of the disc's
  // first box still gives "Diâmetro", so the shape's name by itself does not change a caption.
  EXPECT_EQ(legendaCaixa(paginaDaForma("disco chapa").caixas.at(0), "barra quadrada"), "Diâmetro");
}

TEST(PaginasPeso, EveryBoxNameIsUniqueAcrossThePages) {
  // The dialog finds a box by its name without saying the page, so a name used on two pages would
  // be ambiguous. The increment comes before the comparison: a first sighting gives 1 and passes,
  // a second gives 2 and fails.
  std::map<std::string, int> vistos;
  for (const PaginaPeso& p : paginasPeso())
    for (const CaixaPeso& c : p.caixas) EXPECT_EQ(++vistos[c.nome], 1) << c.nome;
  for (const std::string& nome : caixasDoProduto()) EXPECT_EQ(vistos.count(nome), 1u) << nome;
  // The names alone are checked, so the product may stay at its defaults; a name in its mapping
  // that no page has would fail.
  ProdutoPeso vazio;
  for (const auto& [nome, v] : valoresDoProduto(vazio)) EXPECT_EQ(vistos.count(nome), 1u) << nome;
}

TEST(RecalcularPeso, WaitsForEveryBoxOfThePageAndFeedsEachItsField) {
  TCalculoPeso calculo;
  calculo.nmforma = "barra chata";
  calculo.qtpesoespecifico = 7.85;
  // A marker text: if recalcularPeso wrote a formula while a box is still empty, the check after
  // the first call would see it change.
  calculo.dsformula = "anterior";
  const PaginaPeso& pagina = paginaDaForma("barra chata");
  std::map<std::string, std::optional<double>> caixas = {
      {"edtcomprimentobarrachata", 1000}, {"edtlargurabarrachata", 50}, {"edtespessurabarrachata", std::nullopt}};
  // The lambda holds the map by reference, so a change to caixas is seen by the next call. at()
  // throws for a name outside the map, which makes a page asking for an unlisted box fail the
  // test.
  auto valor = [&](const std::string& nome) { return caixas.at(nome); };
  EXPECT_EQ(recalcularPeso(calculo, pagina, valor), 0);
  EXPECT_EQ(calculo.dsformula, "anterior");
  EXPECT_EQ(calculo.diametro, 0);

  // The flat bar's thickness is the engine's diameter.
  caixas["edtespessurabarrachata"] = 10;
  // 1000 x 50 x 10 mm at 7.85 gives 500000 x 7.85 / 1000000 = 3.925. The tolerance allows for
  // floating-point rounding.
  EXPECT_NEAR(recalcularPeso(calculo, pagina, valor), 3.925, 1e-12);
  EXPECT_EQ(calculo.diametro, 10);
  EXPECT_EQ(calculo.dsformula, "# 10x50x1000mm");

  // A box emptied again takes the weight back to 0.
  caixas["edtlargurabarrachata"] = std::nullopt;
  EXPECT_EQ(recalcularPeso(calculo, pagina, valor), 0);
}

// The seven inputs all differ, so two boxes wired to each other's fields would show in the
// formula, which lists flange 1 (100x20), flange 2 (90x15), the body (60 by 80) and then the hole
// (40).
TEST(RecalcularPeso, TheTwoFlangeBushFeedsItsSevenBoxesToTheirFields) {
  TCalculoPeso calculo;
  calculo.nmforma = "bucha 2 flanges";
  const std::map<std::string, double> caixas = {
      {"edtdiametroflange1", 100},      {"edtcomprimentoflange1", 20},     {"edtdiametroflange2", 90},
      {"edtcomprimentoflange2", 15},    {"edtdiametrofuro2flanges", 40},   {"edtdiametrocorpo2flanges", 60},
      {"edtcomprimentocorpo2flanges", 80}};
  EXPECT_NEAR(recalcularPeso(calculo, paginaDaForma("bucha 2 flanges"),
                             [&](const std::string& n) -> std::optional<double> { return caixas.at(n); }),
              2.960903022, 1e-9);
  EXPECT_EQ(calculo.dsformula, "Ø100x20xØ90x15x60xØ80x40mm");
}

// "0" gives the value 0.0 while empty or blank text gives no value. The difference matters to
// recalcularPeso, which holds back on a missing value. A text with two commas is refused whole,
// not read as far as it parses.
TEST(ValorCaixa, ANumberWithCommaOrPointIsAValueAndAnythingElseIsNone) {
  const struct {
    const char* texto;
    std::optional<double> valor;
  } casos[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" 3 ", 3.0}, {"0", 0.0}, {"", std::nullopt},
               {"  ", std::nullopt}, {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(valorCaixa(c.texto), c.valor) << c.texto;
}

class ProdutoPesoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Shapes are inserted without a company; materials and products carry cdempresa, which is what
    // the reads below must filter by.
    exec("insert into forma (cdforma, nmforma) values (1, 'CHAPA')");
    exec("insert into forma (cdforma, nmforma) values (2, 'Barra Quadrada')");
    exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) "
         "values (1, 1, 'ACO 1020', 7.85, 1.5)");
    exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) "
         "values (2, 2, 'ALUMINIO', 2.7, 0)");
    // Company 1: a sheet of steel, a square bar whose material only company 2
    // has, and a product with neither; company 2 has its own product 10 and
    // a product 20.
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtlargura, qtcomprimento, qtespessura, "
         "qtdiametro, qtkilometro) values (1, 10, 1, 1, 1000, 2000, 2, 0, 0)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtdiametro, qtcomprimento) "
         "values (1, 11, 2, 2, 20, 500)");
    exec("insert into produto (cdempresa, cdproduto) values (1, 12)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtlargura) values (2, 10, 2, 2, 9)");
    exec("insert into produto (cdempresa, cdproduto, cdmaterial, cdforma, qtlargura) values (2, 20, 2, 2, 9)");
  }
  void TearDown() override { s.reset(); }
  void exec(const std::string& sql) { s->confire().execute(sql, {}); }
  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(ProdutoPesoTest, ReadsTheProductsMaterialShapeAndDimensionsInTheLoggedInCompany) {
  // The spaces around the code are ignored, unlike the one inside "1 0" in the last test.
  const ProdutoPeso p = carregarProdutoPeso(" 10 ");
  ASSERT_TRUE(p.encontrado);
  EXPECT_EQ(p.nmmaterial, "ACO 1020");
  EXPECT_EQ(p.qtpesoespecifico, 7.85);
  EXPECT_EQ(p.numultiplicar, 1.5);
  EXPECT_EQ(p.nmforma, "CHAPA");
  EXPECT_EQ(p.qtlargura, 1000);
  EXPECT_EQ(p.qtcomprimento, 2000);
  EXPECT_EQ(p.qtespessura, 2);

  TCalculoPeso calculo;
  prepararCalculo(calculo, p);
  // prepararCalculo lowers the case of the shape's name: the table has "CHAPA" and the calculation
  // gets "chapa", while ProdutoPeso keeps the name as stored.
  EXPECT_EQ(calculo.nmforma, "chapa");
  EXPECT_EQ(calculo.qtpesoespecifico, 7.85);
  EXPECT_EQ(calculo.numultiplicar, 1.5);
  const auto valores = valoresDoProduto(p);
  const std::map<std::string, double> mapa(valores.begin(), valores.end());
  EXPECT_EQ(mapa.at("edtlargurachapa"), 1000);
  EXPECT_EQ(mapa.at("edtespessurachapa"), 2);
  // One dimension can feed a box on a page other than the product's own: the sheet's length 2000
  // reaches the flat bar's box, yet the sheet's length box is left out and has to be typed.
  EXPECT_EQ(mapa.at("edtcomprimentobarrachata"), 2000);
  EXPECT_EQ(mapa.count("edtcomprimentochapa"), 0u);

  // carregarProdutoPeso takes no company, so switching the session's is enough: code 10 now finds
  // the other row, with width 9 instead of 1000.
  s->company = 2;
  const ProdutoPeso outra = carregarProdutoPeso("10");
  ASSERT_TRUE(outra.encontrado);
  EXPECT_EQ(outra.nmmaterial, "ALUMINIO");
  EXPECT_EQ(outra.qtlargura, 9);
}

TEST_F(ProdutoPesoTest, AMaterialOfAnotherCompanyOrNoneLeavesTheSpecificWeightAtZero) {
  // Product 11 names material 2, which exists in company 2 but not in company 1. The missing match
  // must not drop the product: its shape and its diameter 20 are still read, and the material's
  // fields stay empty or 0.
  const ProdutoPeso quadrada = carregarProdutoPeso("11");
  ASSERT_TRUE(quadrada.encontrado);
  EXPECT_EQ(quadrada.nmforma, "Barra Quadrada");
  EXPECT_EQ(quadrada.nmmaterial, "");
  EXPECT_EQ(quadrada.qtpesoespecifico, 0);
  EXPECT_EQ(quadrada.qtdiametro, 20);

  const ProdutoPeso nada = carregarProdutoPeso("12");
  ASSERT_TRUE(nada.encontrado);
  EXPECT_EQ(nada.nmforma, "");
  EXPECT_EQ(paginaDaForma(nada.nmforma).nome, "BARRA REDONDA");
}

TEST_F(ProdutoPesoTest, ACodeThatIsNotAProductReadsAsNoProduct) {
  // 20 is a product of company 2 only.
  for (const char* codigo : {"20", "", "abc", "10a", "-10", "1 0", "99", "10' or '1'='1", "99999999999999999999", "999999999999999999", "2147483648"}) {
    // A code counts whole or not at all: "10a" must not read as 10. Some of the long numbers pass
    // the limits of 32 or 64 bits (2147483648 is one above the largest signed 32-bit value), and
    // none may wrap round to an existing product or throw.
    SCOPED_TRACE(codigo);
    const ProdutoPeso p = carregarProdutoPeso(codigo);
    EXPECT_FALSE(p.encontrado);
    EXPECT_EQ(p.nmmaterial, "");
    EXPECT_EQ(p.qtlargura, 0);
  }
}

}  // namespace
}  // namespace orvane::stock

// The colours: lookups by code and name, and the colour of a name created
// when no colour has it.
#include "stock/products/orm/cor.h"

#include "tests/stock/fixture.h"

namespace orvane::stocktest {
namespace {

using stock::TCorList;

class Cores : public ProdutoFixture {
 protected:
  void cor(std::int64_t e, std::int32_t cd, const std::string& nome) {
    exec("insert into cor (cdempresa, cdcor, nmcor) values (:e, :c, :n)", {{"e", e}, {"c", cd}, {"n", nome}});
  }
  std::int64_t cores() { return num("select count(*) from cor"); }
};

TEST_F(Cores, LookupsByCodeAndName) {
  cor(1, 1, "AZUL");
  cor(1, 2, "VERDE");
  cor(1, 3, "AZUL");
  cor(2, 4, "PRETO");
  TCorList l;
  ASSERT_TRUE(l.Ler("", "cdcor", false));
  ASSERT_EQ(l.Count(), 3) << "the logged-in company's colours";

  struct Caso {
    const char* nome;
    std::int32_t codigo, codigodonome;
  } casos[] = {
      {"AZUL", 3, 1},  // two colours share the name: the last, the first
      {"VERDE", 2, 2},
      {"azul", -1, -1},  // compared exactly
      {"AZUL ", -1, -1},
      {"", -1, -1},
      {"PRETO", -1, -1},  // another company's
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(l.Codigo(c.nome), c.codigo) << c.nome;
    EXPECT_EQ(l.codigodonome(c.nome), c.codigodonome) << c.nome;
  }
  EXPECT_EQ(l.Nome(2), "VERDE");
  EXPECT_EQ(l.Nome(4), "");
  EXPECT_EQ(l.indice(3), 2);
  EXPECT_EQ(l.indice(9), -1);

  EXPECT_EQ(l.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(l.AdicionarSeNaoExistir(2), 1) << "listed already";
  cor(1, 5, "AMARELO");
  EXPECT_EQ(l.AdicionarSeNaoExistir(5), 3) << "loaded by code";
  EXPECT_EQ(l.Nome(5), "AMARELO");
  EXPECT_EQ(l.AdicionarSeNaoExistir(4), -1) << "another company's colour is not loaded";
  EXPECT_EQ(l.AdicionarSeNaoExistir(99), -1);
  EXPECT_EQ(l.Count(), 4) << "nothing kept of a code without a colour";
}

TEST_F(Cores, ColourOfANameIsFoundInUpperCaseOrCreatedOnce) {
  cor(1, 1, "AZUL");
  cor(1, 2, "CORAÇÃO");
  TCorList l;
  ASSERT_TRUE(l.Ler("", "cdcor", false));

  struct Caso {
    const char* nome;
    std::int64_t codigo;  // 0: none; -1: the colour created for the first "Vinho"
    std::int64_t cores;   // rows of `cor` afterwards
  } casos[] = {
      {"azul", 1, 2},
      {"AZUL", 1, 2},
      {"coração", 2, 2},  // upper case of the accented letters too
      {"   ", 0, 2},
      {" \t\r\n", 0, 2},
      {"", 0, 2},
      {"Vinho", -1, 3},
      {"vinho", -1, 3},  // the colour just created, not a second one
      {"VINHO", -1, 3},
  };
  std::int64_t novo = 0;
  for (const Caso& c : casos) {
    const std::int32_t cd = l.InserirSeNaoExistirRetornaCodigo(c.nome);
    if (c.codigo < 0 && novo == 0) novo = cd;
    EXPECT_EQ(cd, c.codigo < 0 ? novo : c.codigo) << c.nome;
    EXPECT_EQ(cores(), c.cores) << c.nome;
  }
  EXPECT_GT(novo, 2) << "a code of the generator, beside the colours there are";
  EXPECT_EQ(str("select nmcor from cor where cdempresa=1 and cdcor=:c", {{"c", novo}}), "VINHO");
  EXPECT_EQ(l.Nome(static_cast<std::int32_t>(novo)), "VINHO");
  for (const auto& m : s->person.messages()) ADD_FAILURE() << m.text;
}

}  // namespace
}  // namespace orvane::stocktest

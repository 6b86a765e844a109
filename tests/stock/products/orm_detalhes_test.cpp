// The detail lists of a product: loading by key, by WHERE text and by a whole
// SELECT, the removal of a process method in one transaction, the key list of
// the customer-type prices and the price of a quantity band.
#include "stock/products/orm/detalhes.h"

#include <functional>
#include <vector>

#include "core/currency.h"
#include "platform/db/script.h"
#include "tests/stock/fixture.h"

namespace orvane::stocktest {
namespace {

using core::Currency;
using stock::TitgradevalorList;
using stock::TitprodutocustoList;
using stock::TitprodutoList;
using stock::TitprodutomaterialList;
using stock::TitprodutorecursoList;
using stock::TprodutotpclienteList;

class Detalhes : public ProdutoFixture {
 protected:
  void material(std::int64_t e, std::int32_t cd, std::int32_t produto, double qt = 1) {
    exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, qtitem) values (:e, :c, :p, :q)",
         {{"e", e}, {"c", cd}, {"p", produto}, {"q", qt}});
  }
  std::int64_t materiais(std::int64_t e) {
    return num("select count(*) from itprodutomaterial where cdempresa=:e", {{"e", e}});
  }
  void script(const std::string& sql) { platform::db::runScript(s->confire(), sql); }
};

// Every way of loading reads the logged-in company's rows only, except a
// complete SELECT, which runs as given; each load empties the list first.
TEST_F(Detalhes, ListsReadTheLoggedInCompanysRows) {
  material(1, 1, 10, 2);
  material(1, 2, 10, 3);
  material(1, 3, 11);
  material(2, 4, 10);
  material(2, 1, 12);

  struct Caso {
    const char* como;
    std::function<bool(TitprodutomaterialList&)> ler;
    std::vector<std::int32_t> codigos;  // cditprodutomaterial in list order
  };
  const Caso casos[] = {
      {"by product", [](auto& l) { return l.Ler(10, "cdproduto"); }, {1, 2}},
      {"by the table's own key (empty column)", [](auto& l) { return l.Ler(1, ""); }, {1}},
      {"by a product of another company", [](auto& l) { return l.Ler(12, "cdproduto"); }, {}},
      {"by a product without rows", [](auto& l) { return l.Ler(99, "cdproduto"); }, {}},
      {"empty WHERE text", [](auto& l) { return l.Ler("", "cditprodutomaterial", false); }, {1, 2, 3}},
      {"WHERE text", [](auto& l) { return l.Ler("qtitem>1", "cditprodutomaterial desc", false); }, {2, 1}},
      {"WHERE text with its own company condition",
       [](auto& l) { return l.Ler("cdempresa=2", "cditprodutomaterial", false); }, {1, 4}},
      {"complete SELECT",
       [](auto& l) {
         return l.Ler("select * from itprodutomaterial where cdproduto=10 order by cdempresa, cditprodutomaterial", "",
                      true);
       },
       {1, 2, 4}},
  };
  for (const Caso& c : casos) {
    TitprodutomaterialList l;
    for (int i = 0; i < 3; ++i) l.New()->cditprodutomaterial = 77;  // left over from an earlier load
    EXPECT_EQ(c.ler(l), !c.codigos.empty()) << c.como;
    std::vector<std::int32_t> lidos;
    for (const auto& r : l) lidos.push_back(r->cditprodutomaterial);
    EXPECT_EQ(lidos, c.codigos) << c.como;
  }

  // The component lines are always read by product, of the logged-in company.
  exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 10, 20, 2)");
  exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 20, 10, 1)");
  exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (2, 10, 30, 1)");
  TitprodutoList componentes;
  ASSERT_TRUE(componentes.Ler(10));
  ASSERT_EQ(componentes.Count(), 1);
  EXPECT_EQ(componentes[0].cdsubproduto, 20);
  EXPECT_DOUBLE_EQ(componentes[0].qtitem, 2);
  EXPECT_FALSE(componentes.Ler(30));
  EXPECT_TRUE(componentes.empty());
}

// The three process-method lists remove their rows in one transaction, each
// by its own key and company: the same key of another company stays, and a
// row the database refuses to remove leaves every row where it was.
TEST_F(Detalhes, ProcessMethodRemovalIsOneTransactionOverTheRowsKeys) {
  material(1, 1, 10);
  material(1, 2, 10);
  material(1, 3, 10);
  material(1, 5, 11);
  material(2, 1, 10);
  material(2, 2, 10);

  TitprodutomaterialList vazia;
  vazia.Excluir();
  EXPECT_TRUE(s->person.messages().empty()) << "an empty list does nothing";
  EXPECT_EQ(materiais(1), 4);

  // The database refuses the removal of the second row.
  script("CREATE EXCEPTION e_material 'Material em uso.'");
  script("SET TERM ^ ;\nCREATE TRIGGER itprodutomaterial_uso FOR itprodutomaterial BEFORE DELETE AS "
         "BEGIN IF (OLD.cdempresa = 1 AND OLD.cditprodutomaterial = 2) THEN EXCEPTION e_material; END^\nSET TERM ; ^");
  TitprodutomaterialList l;
  ASSERT_TRUE(l.Ler(10, "cdproduto"));
  ASSERT_EQ(l.Count(), 3);
  s->person.answer(core::ButtonNo);
  EXPECT_THROW(l.Excluir(), core::Abort);
  EXPECT_EQ(materiais(1), 4) << "the first row's removal went back with the failing one";
  EXPECT_EQ(l.Count(), 3) << "the list keeps what it could not remove";
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text.rfind("Erro na instrução SQL.", 0), 0u) << s->person.messages().back().text;

  script("DROP TRIGGER itprodutomaterial_uso");
  s->person.clear();
  l.Excluir();
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=10"), 0);
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=11"), 1);
  EXPECT_EQ(materiais(2), 2) << "the same keys of another company stay";
  for (const auto& m : s->person.messages()) ADD_FAILURE() << m.text;

  // Resources and costs the same way.
  exec("insert into itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto) values (1, 1, 10)");
  exec("insert into itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto) values (2, 1, 10)");
  exec("insert into itprodutocusto (cdempresa, cditprodutocusto, cdproduto, cdprodutocusto, qtitem) "
       "values (1, 1, 10, 11, 1)");
  exec("insert into itprodutocusto (cdempresa, cditprodutocusto, cdproduto, cdprodutocusto, qtitem) "
       "values (1, 2, 10, 12, 1)");
  exec("insert into itprodutocusto (cdempresa, cditprodutocusto, cdproduto, cdprodutocusto, qtitem) "
       "values (2, 2, 10, 12, 1)");
  TitprodutorecursoList recursos;
  ASSERT_TRUE(recursos.Ler(10, "cdproduto"));
  recursos.Excluir();
  TitprodutocustoList custos;
  ASSERT_TRUE(custos.Ler(10, "cdproduto"));
  custos.Excluir();
  EXPECT_TRUE(recursos.empty());
  EXPECT_TRUE(custos.empty());
  EXPECT_EQ(num("select count(*) from itprodutorecurso"), 1);
  EXPECT_EQ(num("select count(*) from itprodutocusto where cdempresa=2 and cditprodutocusto=2"), 1);
  EXPECT_EQ(num("select count(*) from itprodutocusto"), 1);
}

TEST_F(Detalhes, CustomerTypePriceKeysJoinedInListOrder) {
  struct Caso {
    std::vector<std::int32_t> chaves;
    const char* texto;
  };
  const Caso casos[] = {{{}, ""}, {{3}, "3"}, {{3, 7, 12}, "3,7,12"}, {{12, 3, 1000000}, "12,3,1000000"}};
  for (const Caso& c : casos) {
    TprodutotpclienteList l;
    for (std::int32_t k : c.chaves) l.New()->cdprodutotpcliente = k;
    EXPECT_EQ(l.CodigoIn(), c.texto);
  }
  // And as read from the database, in the order asked for.
  for (auto [k, t] : {std::pair{12, 1}, {3, 2}, {7, 3}})
    exec("insert into produtotpcliente (cdempresa, cdprodutotpcliente, cdproduto, cdtpcliente) values (1, :k, 10, :t)",
         {{"k", std::int64_t{k}}, {"t", std::int64_t{t}}});
  TprodutotpclienteList l;
  ASSERT_TRUE(l.Ler("cdproduto=10", "cdtpcliente", false));
  EXPECT_EQ(l.CodigoIn(), "12,3,7");
}

TEST_F(Detalhes, BandPriceOfTheFirstRowOfTheProductHoldingTheQuantity) {
  TitgradevalorList l;
  auto banda = [&](std::int32_t produto, std::int32_t tipo, double de, double ate, const char* valor) {
    auto* r = l.New();
    r->cdproduto = produto;
    r->cdtpgradevalor = tipo;
    r->nufaixainicial = de;
    r->nufaixafinal = ate;
    r->vlgradevalor = Currency::parse(valor);
  };
  banda(10, 1, 1, 10, "5,00");
  banda(10, 1, 20, 30, "4,00");
  banda(10, 2, 25, 40, "3,50");  // overlaps the band before, another grade-value type
  banda(11, 1, 0, 100, "9,99");
  struct Caso {
    std::int32_t produto;
    double qt;
    const char* valor;
  } casos[] = {
      {10, 1, "5,00"},      // lower end included
      {10, 10, "5,00"},     // upper end included
      {10, 10.5, "0,00"},   // between two bands that do not touch
      {10, 0.5, "0,00"},    // below every band
      {10, 25, "4,00"},     // two bands hold it: the first row
      {10, 35, "3,50"},     // the type of the row is not compared
      {10, 41, "0,00"},     // above every band
      {11, 10.5, "9,99"},   // another product's band
      {12, 5, "0,00"},      // a product without bands
  };
  for (const Caso& c : casos)
    EXPECT_EQ(l.Valor(c.produto, c.qt), Currency::parse(c.valor)) << c.produto << " qt " << c.qt;
  EXPECT_EQ(TitgradevalorList().Valor(10, 1), Currency());
}

}  // namespace
}  // namespace orvane::stocktest

// The company's product types: the flag lookups the documents call, their
// refusal of a type the company lacks, and the entries added on demand.
#include "stock/products/orm/tpproduto.h"

#include <functional>

#include "tests/stock/fixture.h"

namespace orvane::stocktest {
namespace {

using stock::TTPProduto;
using stock::TtpprodutoList;

// Checks the product type list and record against rows in the database. Each test starts from a
// list holding three types of company 1, while a type of company 2 sits in the same table to show
// what must stay out of reach. The first test reads flags, texts and positions from that loaded
// list. The second starts from an empty list and an empty record, which fetch rows by code as they
// are asked for.
class TiposProduto : public ProdutoFixture {
 protected:
  void SetUp() override {
    ProdutoFixture::SetUp();
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, bolote, bomedicamento, bometodoprocesso, "
         "bogradevalor, botpcliente, bodescontopromocional, bogerarnomeautomatico, bounidade2) "
         "values (1, 3, 'LOTE', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'S')");
    // The only medicine belongs to company 2, so a list that let other companies' rows in would
    // answer ExisteMedicamento differently.
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, bomedicamento) "
         "values (2, 4, 'OUTRA EMPRESA', 'S', 'S')");
    // The order by code matters: the tests rely on type 1 at position 0 and type 3 at position 2.
    ASSERT_TRUE(l.Ler("", "cdtpproduto", false));
  }
  TtpprodutoList l;
};

TEST_F(TiposProduto, FlagLookupsOfTheCompanysTypes) {
  ASSERT_EQ(l.Count(), 3) << "types 1, 2 and 3 of the logged-in company";
  using Flag = bool (TtpprodutoList::*)(std::int32_t) const;
  // Pointers to members let one loop put every flag through the same checks; t1 to t3 are the
  // answers expected for codes 1 to 3.
  struct Caso {
    const char* flag;
    Flag f;
    bool t1, t2, t3;  // MERCADORIA, SERVICO, LOTE
  } casos[] = {
      {"boestoque", &TtpprodutoList::boestoque, true, false, false},
      {"boservico", &TtpprodutoList::boservico, false, true, false},
      {"bolote", &TtpprodutoList::bolote, false, false, true},
      {"bomedicamento", &TtpprodutoList::bomedicamento, false, false, false},
      {"bometodoprocesso", &TtpprodutoList::bometodoprocesso, false, false, true},
      {"bogradevalor", &TtpprodutoList::bogradevalor, false, false, true},
      {"botpcliente", &TtpprodutoList::botpcliente, false, false, true},
      {"bodescontopromocional", &TtpprodutoList::bodescontopromocional, false, false, true},
      {"bogerarnomeautomatico", &TtpprodutoList::bogerarnomeautomatico, false, false, true},
  };
  // Never loaded, so it separates the two rules: code 0 answers false even here, while code 1 is
  // refused.
  TtpprodutoList vazia;
  for (const Caso& c : casos) {
    EXPECT_EQ((l.*c.f)(1), c.t1) << c.flag;
    EXPECT_EQ((l.*c.f)(2), c.t2) << c.flag;
    EXPECT_EQ((l.*c.f)(3), c.t3) << c.flag;
    EXPECT_FALSE((l.*c.f)(0)) << c.flag;
    EXPECT_FALSE((vazia.*c.f)(0)) << c.flag << ": code 0 does not look at the list";
    // Another company's type and a code without a type are refused.
    EXPECT_EQ(recusa([&] { (l.*c.f)(4); }), "Não foi encontrado o tipo de produto 4.") << c.flag;
    EXPECT_EQ(recusa([&] { (vazia.*c.f)(1); }), "Não foi encontrado o tipo de produto 1.") << c.flag;
  }
  // Only 0 means "no type"; a negative code is looked up and refused like an unknown one.
  EXPECT_EQ(recusa([&] { l.indice(-7); }), "Não foi encontrado o tipo de produto -7.");
  EXPECT_EQ(l.indice(3), 2);

  // The String variants return the column's text, so an unset flag gives "" where the bool lookup
  // gives false.
  const std::pair<std::int32_t, const char*> lote[] = {{0, ""}, {1, ""}, {3, "S"}};
  for (auto [c, t] : lote) EXPECT_EQ(l.boloteString(c), t) << c;
  EXPECT_EQ(l.bomedicamentoString(3), "N");
  EXPECT_EQ(l.nmtpproduto(2), "SERVICO");
  EXPECT_EQ(l.nmtpproduto(0), "");
  EXPECT_EQ(recusa([&] { l.nmtpproduto(9); }), "Não foi encontrado o tipo de produto 9.");

  EXPECT_TRUE(l.bogradevalorAtivadoEmAlgum());
  EXPECT_FALSE(l.ExisteMedicamento()) << "only another company's type is a medicine";
  // An explicit filter on company 2 loads type 4 alone, which reverses both answers above.
  TtpprodutoList outra;
  ASSERT_TRUE(outra.Ler("cdempresa=2", "", false));
  EXPECT_TRUE(outra.ExisteMedicamento());
  EXPECT_FALSE(outra.bogradevalorAtivadoEmAlgum());

  // The width of the unit box follows the second unit only.
  EXPECT_EQ(l[0].get_widthunidade2(), 318) << "empty flag";
  EXPECT_EQ(l[2].get_widthunidade2(), 60);
  TTPProduto n;
  // "N" counts like an empty flag; only "S" on type 3 gave the narrow box.
  n.bounidade2 = "N";
  EXPECT_EQ(n.get_widthunidade2(), 318);
}

TEST_F(TiposProduto, EntriesAddedOnDemand) {
  TtpprodutoList d;
  EXPECT_EQ(d.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(d.AdicionarSeNaoExistirTpProduto(0), nullptr);
  EXPECT_EQ(d.AdicionarSeNaoExistir(2), 0) << "loaded by code";
  EXPECT_EQ(d.AdicionarSeNaoExistir(3), 1);
  EXPECT_EQ(d.AdicionarSeNaoExistir(2), 0) << "listed already";
  // Type 3 is already at position 1, so nothing is appended and the next new entry gets position
  // 2.
  EXPECT_EQ(d.AdicionarSeNaoExistirTpProduto(3)->nmtpproduto, "LOTE");
  EXPECT_TRUE(d.boservico(2));
  // A code without a type of the company leaves an empty entry.
  EXPECT_EQ(d.AdicionarSeNaoExistir(4), 2);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d[2].cdtpproduto, 0);
  EXPECT_EQ(d[2].nmtpproduto, "");
  // The blank entry left by code 4 holds code 0, so it does not match 8 and a second blank is
  // appended.
  TTPProduto* vazio = d.AdicionarSeNaoExistirTpProduto(8);
  ASSERT_NE(vazio, nullptr);
  EXPECT_EQ(vazio->cdtpproduto, 0);
  EXPECT_EQ(d.Count(), 4);

  // A record loads another type only when its code differs.
  TTPProduto t;
  t.SeCodigoDiferenteSelect(3);
  EXPECT_EQ(t.nmtpproduto, "LOTE");
  // A mark kept only in memory: it survives the next call only if the row is not read again.
  t.nmtpproduto = "MUDADO";
  t.SeCodigoDiferenteSelect(3);
  EXPECT_EQ(t.nmtpproduto, "MUDADO") << "the same code is not read again";
  t.SeCodigoDiferenteSelect(1);
  EXPECT_EQ(t.nmtpproduto, "MERCADORIA");
  EXPECT_EQ(t.boestoque, "S");
}

}  // namespace
}  // namespace orvane::stocktest

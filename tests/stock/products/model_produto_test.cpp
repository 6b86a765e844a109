// The SQL-level product operations: stock from the average-cost history,
// stock issue, the substitution check of a line, the account applications,
// the last purchase, the promotional discount and the price by unit.
#include <vector>

#include "core/text.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "platform/db/dataset.h"
#include "stock/products/model/produto.h"
#include "tests/stock/products/regras_fixture.h"

namespace orvane::stock::teste {
namespace {

using M = TModelProduto;

// Day comes first and the month defaults to March, so dia(5) is 5 March 2026 and dia(1, 2) is 1
// February.
core::Date dia(int d, int m = 3) { return core::Date::fromCivil(2026, m, d); }

// Adds to the shared rules fixture the product types and tax flags that the product operations
// read; each test then writes its own products and movements.
class ModelProduto : public RegrasFixture {
 protected:
  // Type 2 is a service that is nevertheless marked as controlling stock, and type 3 controls no
  // stock, so the two reasons for refusing a stock issue can be told apart. The tax flags are set
  // by UPDATE, which changes nothing when the row is absent: the CFOP and CST rows must exist
  // before this runs.
  void preparar(db::Connection& c) override {
    db::runScript(c, R"(
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) VALUES (1, 2, 'SERVICO', 'S', 'S');
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) VALUES (1, 3, 'SEM ESTOQUE', 'N', 'N');
      UPDATE cfop SET boicmssubtrib = 'N', boaceitaicmssubtrib = 'N' WHERE cdcfop = 5102;
      UPDATE cfop SET boicmssubtrib = 'N', boaceitaicmssubtrib = 'S' WHERE cdcfop = 5101;
      UPDATE cfop SET boicmssubtrib = 'S', boaceitaicmssubtrib = 'N' WHERE cdcfop = 5405;
      UPDATE sticms SET boicmssubtrib = 'N', bocfopsubtrib = 'N' WHERE nusticms = '00';
      UPDATE sticms SET boicmssubtrib = 'S', bocfopsubtrib = 'N' WHERE nusticms = '10';
      UPDATE sticms SET boicmssubtrib = 'N', bocfopsubtrib = 'S' WHERE nusticms = '60';
    )");
  }
  // The company is a parameter so that a test can write another company's history beside the one
  // under test. qt is the stock of that day, not a movement: the tests expect it back as it was
  // written.
  void historico(std::int64_t empresa, std::int32_t produto, core::Date d, double qt) {
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque) values (:e, :p, :d, :q)",
         {{"e", empresa}, {"p", std::int64_t{produto}}, {"d", d}, {"q", qt}});
  }
};

// ================================================================ stock history

TEST_F(ModelProduto, MenorEstoqueContaTodoDiaInclusiveONegativo) {
  // The balances 10, -2, 4 and 8 hold from their own day until the next row. A start date between
  // two rows therefore begins with the balance of the row before it.
  historico(1, 1, dia(1), 10);
  historico(1, 1, dia(5), -2);
  historico(1, 1, dia(10), 4);
  historico(1, 1, dia(15), 8);
  // Day 12 lies inside the range searched by most cases below, so a query that forgot the company
  // would answer -50 instead of -2 or 4.
  historico(2, 1, dia(12), -50);  // another company
  struct Caso {
    const char* nome;
    core::Date data;
    bool comQuantidade;
    double qt;
    double esperado;
    core::Date dataFinal;
  };
  // From day 11 the balances in force are 4 (the row of day 10) and 8. Asking for 3, the lowest
  // balance is enough and the date stays at day 11; asking for 5, 4 is too little and the date
  // goes back to day 10, where that balance was written. Without a quantity the date moves to the
  // lowest row in any case. Before the first row the stock is 0 and the date is left alone.
  const std::vector<Caso> casos = {
      {"from the negative day", dia(5), true, 1, -2, dia(5)},
      {"between rows, the day before counts", dia(6), true, 3, -2, dia(5)},
      {"before the negative day", dia(3), true, 1, -2, dia(5)},
      {"every row holds the quantity", dia(11), true, 3, 4, dia(11)},
      {"the lowest row is below the quantity", dia(11), true, 5, 4, dia(10)},
      {"without quantity the date moves", dia(11), false, 0, 4, dia(10)},
      {"without quantity, the negative day", dia(2), false, 0, -2, dia(5)},
      {"after the last row", dia(20), true, 1, 8, dia(20)},
      {"before the first row", dia(1, 2), true, 1, 0, dia(1, 2)},
  };
  for (const Caso& k : casos) {
    // The date is passed by reference and may come back changed, so each case works on its own
    // copy and compares it after the call.
    core::Date d = k.data;
    const double r = k.comQuantidade ? M::MenorEstoqueAPartirdaData(1, 1, k.qt, d)
                                     : M::MenorEstoqueAPartirdaData(1, 1, d);
    EXPECT_DOUBLE_EQ(r, k.esperado) << k.nome;
    EXPECT_EQ(d, k.dataFinal) << k.nome;
  }
  core::Date d = dia(1);
  EXPECT_DOUBLE_EQ(M::MenorEstoqueAPartirdaData(1, 2, 1, d), 0);  // no history
  // Day 9 has no row and carries the -2 of day 5, while day 10 already sees its own row. A day
  // before the first row gives 0.
  EXPECT_DOUBLE_EQ(M::EstoqueNaData(1, 1, dia(9)), -2);
  EXPECT_DOUBLE_EQ(M::EstoqueNaData(1, 1, dia(10)), 4);
  EXPECT_DOUBLE_EQ(M::EstoqueNaData(1, 1, dia(1, 1)), 0);
  EXPECT_DOUBLE_EQ(M::EstoqueNaData(2, 1, dia(20)), -50);
}

// Both ends of the period count: 1 and 10 March give 12.5, while 28 February and 11 March, one day
// outside on either side, give 0.
TEST_F(ModelProduto, DescontoPromocionalNoUltimoDia) {
  gravar(novo(1));
  exec("insert into descontopromocional (cdempresa, cddescontopromocional, cdproduto, prdesconto, dtinicio, "
       "dttermino) values (1, 1, 1, 12.5, '2026-03-01', '2026-03-10')");
  EXPECT_DOUBLE_EQ(M::PorcentagemDescontoPromocional(1, dia(1)), 12.5);
  EXPECT_DOUBLE_EQ(M::PorcentagemDescontoPromocional(1, dia(10)), 12.5);
  EXPECT_DOUBLE_EQ(M::PorcentagemDescontoPromocional(1, dia(11)), 0);
  EXPECT_DOUBLE_EQ(M::PorcentagemDescontoPromocional(1, dia(28, 2)), 0);
}

// ================================================================ stock issue

TEST_F(ModelProduto, AceitaBaixaSoDeProdutoComEstoqueQueNaoEServico) {
  gravar(novo(1));
  // The type of this product controls stock, so the refusal expected for code 2 can come from
  // nothing but its being a service.
  TProduto servico = novo(2);
  servico.cdtpproduto = 2;
  gravar(servico);
  TProduto semEstoque = novo(3);
  semEstoque.cdtpproduto = 3;
  gravar(semEstoque);
  // The code arrives as text. A code without a product, an empty text and a text that is not a
  // number are all answered with false, not with an exception. Product 1 exists, so reading just
  // the leading digit of "1 or 1=1" would wrongly give true.
  for (const auto& [codigo, esperado] : std::vector<std::pair<std::string, bool>>{
           {"1", true}, {"2", false}, {"3", false}, {"4", false}, {"", false}, {"1 or 1=1", false}, {"ABC", false}})
    EXPECT_EQ(M::AceitaBaixa(codigo), esperado) << codigo;
  EXPECT_FALSE(M::SeProdutoServico(1));
  EXPECT_TRUE(M::SeProdutoServico(2));
  // No product has code 4, and the answer is a plain false, the same as for a product that is not
  // a service.
  EXPECT_FALSE(M::SeProdutoServico(4));
}

// ================================================================ substitution check

TEST_F(ModelProduto, CheckCFOPSTICMS) {
  const std::string naoSt =
      "Produto está configurado como Substituição Tributária mas está sendo lançado em um CFOP que não é "
      "Substituição Tributária.\rFavor alterar o CFOP.";
  const std::string st =
      "Produto não está configurado como Substituição Tributária mas está sendo lançado em um CFOP que é "
      "Substituição Tributária.\rFavor alterar o CFOP.";
  struct Caso {
    std::int32_t cfop;
    std::string cst;
    std::string recusa;
  };
  // CST 10 is refused in 5102, which neither is a substitution CFOP nor accepts one, but passes in
  // 5101, which accepts it. In the other direction 5405 refuses CST 00 and takes 60, whose
  // bocfopsubtrib flag is enough although its boicmssubtrib is 'N'. CFOP 9999 and CST ZZ, which
  // preparar gives no flags, pass without a refusal.
  const std::vector<Caso> casos = {
      {5102, "00", ""},  {5102, "10", naoSt}, {5101, "10", ""},     {5405, "10", ""},
      {5405, "00", st},  {5405, "60", ""},    {9999, "10", ""},     {5102, "ZZ", ""},
  };
  for (const Caso& k : casos) {
    // The last argument chooses how a refusal is reported: true returns it as false, false raises
    // it with the text. Both forms run over the same cases so that they cannot drift apart.
    EXPECT_EQ(M::CheckCFOPSTICMS(k.cfop, k.cst, true), k.recusa.empty()) << k.cfop << " " << k.cst;
    EXPECT_EQ(recusa([&] { M::CheckCFOPSTICMS(k.cfop, k.cst, false); }), k.recusa) << k.cfop << " " << k.cst;
  }
}

// The checks run in order on one product: an empty code, then one of 6 characters, then the 7 that
// pass.
TEST_F(ModelProduto, CestDeProdutoDeSubstituicao) {
  TProduto p = novo(1, "X");
  p.nusticms = "10";
  EXPECT_EQ(recusa([&] { M::CheckCestPreenchidoSubstituicaoTributaria(p); }),
            "Código cest não preenchido no produto de Substituição Tributária.");
  p.nucest = "123456";
  EXPECT_EQ(recusa([&] { M::CheckCestPreenchidoSubstituicaoTributaria(p); }),
            "Código cest está com menos de 7 caracteres no produto 1 - X.");
  p.nucest = "1234567";
  EXPECT_EQ(recusa([&] { M::CheckCestPreenchidoSubstituicaoTributaria(p); }), "");
  // With CST 00 the same empty code that was refused under CST 10 passes, so the requirement
  // depends on the tax situation and not on the code alone.
  p.nusticms = "00";
  p.nucest = "";
  EXPECT_EQ(recusa([&] { M::CheckCestPreenchidoSubstituicaoTributaria(p); }), "");
}

// ================================================================ applications

TEST_F(ModelProduto, AplicarContasACadaItemDoProduto) {
  // Product 1 has an account for purchases and a cost centre for sales, and product 2 is saved
  // without them. The lines of product 2 are there to show that an application stays within its
  // own product.
  TProduto p = novo(1);
  p.cdplconta = 5;
  p.nuplconta = "1.01";
  p.cdcntcustosaida = 7;
  p.nucntcustosaida = "2.02";
  gravar(p);
  gravar(novo(2));
  db::runScript(conn, R"(
    INSERT INTO entrada (cdempresa, cdentrada) VALUES (1, 1);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 1, 1, 1);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 2, 1, 1);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 3, 1, 2);
    INSERT INTO saida (cdempresa, cdsaida) VALUES (1, 1);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto) VALUES (1, 1, 1, 1);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto) VALUES (1, 2, 1, 2);
  )");
  M::aplicarplcontaentrada(1);
  EXPECT_EQ(str("select list(cditentrada || ':' || coalesce(cdplconta, 0) || ':' || coalesce(nuplconta, '-'), ' ') "
                "from (select * from itentrada order by cditentrada)"),
            "1:5:1.01 2:5:1.01 3:0:-");
  M::aplicarcntcustosaida(1);
  EXPECT_EQ(str("select list(cditsaida || ':' || coalesce(cdcntcusto, 0) || ':' || coalesce(nucntcusto, '-'), ' ') "
                "from (select * from itsaida order by cditsaida)"),
            "1:7:2.02 2:0:-");
  // Two applications that had something to apply gave one message each. The size is asserted
  // because the next line indexes the list.
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[0].text, "Aplicado.");
  person.clear();
  // These four calls have nothing to apply: an account not filled in on the product, twice, then
  // code 0 and a code without a product. None of them may report "Applied" or touch a line.
  M::aplicarcntcustoentrada(1);  // the product has no purchase cost centre
  M::aplicarplcontasaida(2);
  M::aplicarplcontaentrada(0);
  M::aplicarplcontaentrada(99);
  EXPECT_TRUE(person.messages().empty());
  EXPECT_EQ(num("select count(*) from itentrada where cdcntcusto is not null"), 0);
}

// ================================================================ last purchase and suppliers

TEST_F(ModelProduto, UltimaCompraDeTipoQueGeraContasAPagar) {
  gravar(novo(1));
  // Entry 2 is the latest, of 20 March, but its type has boautpagto 'N'. The last purchase is
  // therefore entry 3, of 10 March at 11.25, and not the first one found, of 1 March at 9.5.
  db::runScript(conn, R"(
    INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 501, 'F1');
    INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 502, 'F2');
    INSERT INTO tpentrada (cdempresa, cdtpentrada, boautpagto) VALUES (1, 1, 'S');
    INSERT INTO tpentrada (cdempresa, cdtpentrada, boautpagto) VALUES (1, 2, 'N');
    INSERT INTO entrada (cdempresa, cdentrada, cdtpentrada, dtemissao, cdfornecedor) VALUES (1, 1, 1, '2026-03-01', 501);
    INSERT INTO entrada (cdempresa, cdentrada, cdtpentrada, dtemissao, cdfornecedor) VALUES (1, 2, 2, '2026-03-20', 502);
    INSERT INTO entrada (cdempresa, cdentrada, cdtpentrada, dtemissao, cdfornecedor) VALUES (1, 3, 1, '2026-03-10', 501);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario, qtitem) VALUES (1, 1, 1, 1, 9.5, 1);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario, qtitem) VALUES (1, 2, 2, 1, 1, 1);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario, qtitem) VALUES (1, 3, 3, 1, 11.25, 1);
  )");
  EXPECT_EQ(M::DTUltimaCompra(1), dia(10));
  EXPECT_EQ(M::VlUltimaCompra(1), core::Currency::parse("11.25"));
  // A product never bought gives the empty date and a zero price, so a caller must test the date
  // before taking the zero for a real price.
  EXPECT_EQ(M::DTUltimaCompra(2), core::Date());
  EXPECT_EQ(M::VlUltimaCompra(2), core::Currency());
  masterdata::TfornecedorList fornecedores;
  // Three entries come from two suppliers, and the second call finds them already listed: the
  // count stays 2. Supplier 502 is included although the type of its entry is ignored for the last
  // purchase.
  M::AddFornecedorEntrada(1, fornecedores);
  M::AddFornecedorEntrada(1, fornecedores);
  EXPECT_EQ(fornecedores.Count(), 2);
}

// ================================================================ price by unit

TEST_F(ModelProduto, ValorVendaUnidadeEValidacao) {
  TProduto p = novo(1);
  p.vlvenda = core::Currency::parse("10");
  p.vlatacado = core::Currency::parse("8");
  gravar(p);
  TProduto semAtacado = novo(2);
  semAtacado.vlvenda = core::Currency::parse("10");
  gravar(semAtacado);
  // An in-memory dataset plays the part of the detail line being edited. It carries the fields set
  // or read below, and append() gives it the record whose fields the cases fill.
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer),
                   db::FieldDef::of("cdunidade", db::FieldType::Integer),
                   db::FieldDef::of("cdunidade2", db::FieldType::Integer),
                   db::FieldDef::of("cdunidadeproduto", db::FieldType::Integer),
                   db::FieldDef::numeric("vlunitario", 4)});
  ds.open();
  ds.append();
  struct Caso {
    std::int32_t produto, unidade, unidade2, unidadeProduto;
    const char* preco;
    std::string recusa;
  };
  // The unit picks the price: the product's own unit or no unit gives the sale price 10, the
  // second unit gives the wholesale price 8. When both units are the same the sale price is tried
  // first, so product 2 passes there without a wholesale price and is refused only when unit 2 is
  // the second unit alone. The price of that refused row is never compared.
  const std::vector<Caso> casos = {
      {1, 1, 2, 1, "10", ""},
      {1, 2, 2, 1, "8", ""},
      {1, 0, 2, 1, "10", ""},
      {1, 1, 1, 1, "10", ""},  // both units: the sale price
      {2, 1, 1, 1, "10", ""},  // ... also without a wholesale price
      {2, 2, 2, 1, "0", "Não está definido o valor de atacado para a Unidade KG."},
  };
  for (const Caso& k : casos) {
    ds.field("cdproduto").setInteger(k.produto);
    ds.field("cdunidade").setInteger(k.unidade);
    ds.field("cdunidade2").setInteger(k.unidade2);
    ds.field("cdunidadeproduto").setInteger(k.unidadeProduto);
    // The price is cleared before each case, otherwise the 10 left by one case could satisfy the
    // next without the validation having written anything.
    ds.field("vlunitario").setCurrency(core::Currency());
    try {
      M::qrydetailCDUNIDADEValidate(ds);
      // Reaching this line means nothing was refused, so a case that expects a text fails here. A
      // refusal goes to the handler, which also checks that the error names the unit field.
      EXPECT_EQ(k.recusa, "");
      EXPECT_EQ(ds.field("vlunitario").asCurrency(), core::Currency::parse(k.preco)) << k.unidade;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(e.what(), k.recusa);
      EXPECT_EQ(e.field(), "cdunidade");
    }
  }
  // Unit 99 is neither the product's unit 1, still set from the last case, nor the second unit 2.
  // Asking for the price gives zero without an exception; refusing the unit is left to the
  // validation.
  ds.field("cdproduto").setInteger(1);
  ds.field("cdunidade").setInteger(99);
  ds.field("cdunidade2").setInteger(2);
  EXPECT_EQ(M::ValorVendaUnidade(ds), core::Currency());
  // The refusal quotes the unit's name, so the unit has to be registered although it does not
  // belong to the product.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 99, 'CX')");
  EXPECT_EQ(recusa([&] { M::qrydetailCDUNIDADEValidate(ds); }), "Unidade CX não está assoaciado ao produto.");
}

}  // namespace
}  // namespace orvane::stock::teste

// ================================================================ sheet weight and copy

namespace orvane::stock::teste {
namespace {

// Supplies two materials of equal specific weight, one in each company, so that the company is
// what separates a weight from none.
class Chapa : public RegrasFixture {
 protected:
  void preparar(db::Connection& c) override {
    db::runScript(c, R"(
      INSERT INTO material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico) VALUES (1, 1, 'ACO 1020', 7.85);
      INSERT INTO material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico) VALUES (2, 2, 'ACO 1045', 7.85);
      INSERT INTO forma (cdforma, nmforma) VALUES (1, 'CHAPA');
    )");
  }
  // Both weights start at 5, a value the calculation does not give for these dimensions, so a test
  // can tell a weight that was written from one left alone.
  TProduto chapa(std::int32_t cd, std::int32_t material) {
    TProduto p = novo(cd, "CHAPA 3MM");
    p.cdmaterial = material;
    p.cdforma = 1;
    p.qtespessura = 2;
    p.qtlargura = 1000;
    p.qtcomprimento = 2000;
    p.psliquido = p.psbruto = 5;
    return p;
  }
};

// The weight is the material's: none without a material or with one the
// company lacks; with one, both weights take it.
TEST_F(Chapa, TheTheoreticalWeightComesFromTheMaterialAndTheShape) {
  TProduto p = chapa(1, 1);
  ASSERT_TRUE(p.forma.Select(std::int64_t{1}));
  // 2 x 1000 x 2000 is 4,000,000; times 7.85 and divided by 1,000,000 it gives 31.4.
  EXPECT_DOUBLE_EQ(p.PesoTeorico(), 31.4);
  p.calcularPesoChapa();
  EXPECT_DOUBLE_EQ(p.psliquido, 31.4);
  EXPECT_DOUBLE_EQ(p.psbruto, 31.4);

  TProduto sem = chapa(2, 0);
  // The shape is copied from the first product, which leaves the missing material as the reason
  // for the zero.
  sem.forma = p.forma;
  EXPECT_DOUBLE_EQ(sem.PesoTeorico(), 0);
  sem.calcularPesoChapa();
  EXPECT_DOUBLE_EQ(sem.psliquido, 5) << "without a material the weights stay";

  TProduto outra = chapa(3, 2);  // company 2's material
  outra.forma = p.forma;
  EXPECT_DOUBLE_EQ(outra.PesoTeorico(), 0);
}

// The copy takes the new dimensions, a new code, no stock or average cost and
// the weight of its dimensions; it is handed back as a statement, not written.
TEST_F(Chapa, ASheetCopyIsTheStatementOfANewProductWithTheNewDimensions) {
  // The source's dimensions, 3 x 1200 x 3000, would weigh 84.78. The 31.4 expected of the copy can
  // therefore come neither from them nor from the 5 set by chapa.
  TProduto origem = chapa(10, 1);
  origem.qtespessura = 3;
  origem.qtlargura = 1200;
  origem.qtcomprimento = 3000;
  // Stock and average cost are given values here because a copy that failed to clear them would go
  // unnoticed if the source had zeros.
  origem.qtestoque = 50;
  origem.vlcustomedio = core::Currency::fromDouble(12.5);
  gravar(origem);
  const std::int64_t antes = num("select count(*) from produto");
  TProduto copia;
  // The arguments after the source code are thickness, width and length. The new product comes
  // back in copia and the statement that would insert it as the return value.
  const std::string sql = TModelProduto::copiarPlaca(copia, 10, 2, 1000, 2000);
  EXPECT_NE(copia.cdproduto, 10);
  EXPECT_GT(copia.cdproduto, 0);
  EXPECT_DOUBLE_EQ(copia.qtespessura, 2);
  EXPECT_DOUBLE_EQ(copia.qtestoque, 0);
  EXPECT_EQ(copia.vlcustomedio, core::Currency());
  EXPECT_DOUBLE_EQ(copia.psliquido, 31.4);
  EXPECT_DOUBLE_EQ(copia.psbruto, 31.4);
  // rfind from position 0 tests for a prefix, and the upper-casing leaves the letter case of the
  // statement open.
  EXPECT_EQ(core::upperAscii(sql).rfind("INSERT INTO PRODUTO", 0), 0u) << sql;
  EXPECT_NE(sql.find(std::to_string(copia.cdproduto)), std::string::npos) << sql;
  EXPECT_EQ(num("select count(*) from produto"), antes) << "the caller runs the statement";
  // A source that does not exist raises a validation error instead of giving an empty statement
  // that the caller might run.
  EXPECT_THROW(TModelProduto::copiarPlaca(copia, 999, 1, 1, 1), core::ValidationError);
}

}  // namespace
}  // namespace orvane::stock::teste

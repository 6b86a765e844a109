// The customer-type price rows of every product: only the missing ones, all
// in one script.
#include "stock/products/model/produto_tpcliente.h"
#include "tests/stock/products/regras_fixture.h"

namespace orvane::stock::teste {
namespace {

// Starts from two products, three customer types of company 1 and a single price row, which leaves
// five rows to be added.
class ProdutoTpCliente : public RegrasFixture {
 protected:
  void preparar(db::Connection& c) override {
    db::runScript(c, R"(
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (1, 1, 'A');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (1, 2, 'B');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (1, 3, 'C');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (2, 4, 'OUTRA EMPRESA');
    )");
  }
  // The base set-up comes first because the products are written through what it prepares. The
  // existing row has price 9, so overwriting it would show.
  void SetUp() override {
    RegrasFixture::SetUp();
    gravar(novo(1));
    gravar(novo(2));
    exec("insert into produtotpcliente (cdempresa, cdprodutotpcliente, cdproduto, cdtpcliente, vlvenda) values (1, "
         "1, 1, 2, 9)");
  }
  // Writes each row as product:type:price in a fixed order. A null price would read -1, which
  // keeps it apart from the 0 of a new row.
  std::string linhas() {
    return str("select list(cdproduto || ':' || cdtpcliente || ':' || cast(coalesce(vlvenda, -1) as integer), ' ') from (select * "
               "from produtotpcliente order by cdproduto, cdtpcliente)");
  }
};

TEST_F(ProdutoTpCliente, AcrescentaSoOQueFaltaEUmaSegundaVezNada) {
  EXPECT_TRUE(TModelProdutoTpCliente::InserirProdutoTpCliente());
  EXPECT_EQ(linhas(), "1:1:0 1:2:9 1:3:0 2:1:0 2:2:0 2:3:0");
  EXPECT_EQ(num("select count(distinct cdprodutotpcliente) from produtotpcliente"), 6);
  // Row 1 is left out because SetUp inserts it without the inclusion stamp and user.
  EXPECT_EQ(num("select count(*) from produtotpcliente where cdprodutotpcliente<>1 and (tsinclusao is null or "
                "cdusuarioi is null)"),
            0);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Produto atualizados.");
  EXPECT_TRUE(TModelProdutoTpCliente::InserirProdutoTpCliente());
  EXPECT_EQ(linhas(), "1:1:0 1:2:9 1:3:0 2:1:0 2:2:0 2:3:0");
}

TEST_F(ProdutoTpCliente, InsercaoQueFalhaNaoDeixaNenhumaLinha) {
  exec("CREATE EXCEPTION e_tpcliente_teste 'recusado'");
  exec("CREATE TRIGGER t_tpcliente_teste FOR produtotpcliente BEFORE INSERT AS BEGIN "
       "IF (NEW.cdproduto = 2 AND NEW.cdtpcliente = 3) THEN EXCEPTION e_tpcliente_teste; END");
  // The answer is queued before the call, since the failing insert asks a question while it runs.
  person.answer(core::ButtonNo);
  bool abortou = false;
  try {
    TModelProdutoTpCliente::InserirProdutoTpCliente();
  } catch (const core::Abort&) {
    abortou = true;
  }
  EXPECT_TRUE(abortou);
  // Product 2 with type 3 is refused, and the other missing rows go with it: what remains is the
  // row from SetUp.
  EXPECT_EQ(linhas(), "1:2:9");
  for (const auto& m : person.messages()) EXPECT_NE(m.text, "Produto atualizados.");
}

}  // namespace
}  // namespace orvane::stock::teste

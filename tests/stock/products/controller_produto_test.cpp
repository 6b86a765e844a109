// The product rules of document lines: the typed code, the checks, the line
// price, the duplicate checks, the fixed-asset data, the two units
// and the re-application of accounts to a period.
#include <functional>
#include <vector>

#include "core/text.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/servicos.h"
#include "tests/stock/products/regras_fixture.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"

namespace orvane::stock::teste {
namespace {

using Ctrl = TControllerProduto;

class ControllerProduto : public RegrasFixture {};

// ================================================================ typed code

TEST_F(ControllerProduto, CodigoDigitadoResolveNaOrdemFabricaCodigoAlternativo) {
  TProduto a = novo(10, "A");
  a.cdcodfornecedor = "20";  // the factory code of 10 is the code of 20
  gravar(a);
  gravar(novo(20, "B"));
  TProduto c = novo(30, "C");
  c.cdalternativo = "555";  // digits, but no product has code 555
  gravar(c);
  TProduto d = novo(40, "D");
  d.cdalternativo = "AB-1";
  // The quotes are part of the code. The lookup has to treat the text as a value: it must find
  // product 40, which it would not do if the text were read as part of the SQL.
  d.cdcodfornecedor = "X' or '1'='1";
  gravar(d);
  struct Caso {
    std::string texto;
    std::int32_t esperado;
  };
  // The lookup tries the factory code, then the product code, then the alternative code. "20"
  // stops at the first, "30" at the second, and "555" falls through to the third since no product
  // has that number. An empty text gives 0 and is not refused.
  for (const Caso& k : std::vector<Caso>{{"20", 10},  // the factory code wins over product 20
                                         {"30", 30},
                                         {"555", 30},
                                         {"AB-1", 40},
                                         {"X' or '1'='1", 40},
                                         {"", 0}}) {
    EXPECT_EQ(Ctrl::CodigoProdutoDigitado(k.texto), k.esperado) << k.texto;
  }
  // A text longer than the code columns is no code either.
  for (const std::string& texto : {std::string("XYZ"), std::string("ab-1"), std::string(" 30"),
                                  std::string("99999999999999999999"), std::string(61, 'Z')})
    EXPECT_EQ(recusa([&] { Ctrl::CodigoProdutoDigitado(texto); }),
              std::string("Código ") + texto + " inexistente na tabela Produto")
        << texto;
}

TEST_F(ControllerProduto, CodigoDigitadoSoDaEmpresaDaSessao) {
  // Product 50 belongs to company 2 while the session is in company 1, so neither its number nor
  // its alternative code is found.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (2, 50, 'X', 'OUTRA')");
  EXPECT_NE(recusa([] { Ctrl::CodigoProdutoDigitado("50"); }), "");
  EXPECT_NE(recusa([] { Ctrl::CodigoProdutoDigitado("OUTRA"); }), "");
}

// ================================================================ checks

TEST_F(ControllerProduto, CheckDadosRecusaNaOrdemComOsSeusTextos) {
  // The product starts with every fault at once. Each step expects the text of the first fault
  // still present and then repairs that one alone, so the test fixes the order of the checks as
  // well as their wording.
  TProduto p = novo(7, "PARAFUSO");
  p.boativar = "N";
  p.boauxiliar = "S";
  p.cdtpitem = "";
  p.cdorigem = "";
  p.nuclfiscal = "";
  p.cdalternativo = "ALT";
  p.bomovto = "N";
  const std::string msg = "Código: 7\rNome: PARAFUSOCód Alternativo: ALT";
  const std::string fim = "\rAltere o cadastro do produto para continuar.";
  struct Passo {
    std::string texto;
    std::function<void(TProduto&)> corrigir;
  };
  // The rows stand in the order of the checks, so a new check needs its row at the right place.
  // Some repairs bring on the next refusal: item type "04" makes the NCM required, "8471.30.12.9"
  // has nine digits and fails on length, and "12345678" has the right length but is refused as
  // invalid.
  const std::vector<Passo> passos = {
      {"Produto está desativado.\r" + msg, [](TProduto& x) { x.boativar = "S"; }},
      {"Produto auxiliar.\r" + msg, [](TProduto& x) { x.boauxiliar = "N"; }},
      {"Produto 7 - PARAFUSO\rtipo de item é um campo obrigatório no cadastro de produto." + fim,
       [](TProduto& x) { x.cdtpitem = "04"; }},
      {"Produto 7 - PARAFUSO\rorigem é um campo obrigatório no cadastro de produto." + fim,
       [](TProduto& x) { x.cdorigem = "0"; }},
      {"NCM é um campo obrigatório no cadastro do produto\rquando o tipo de item for \"04\".\r"
       "Favor alterar o produto 7 - PARAFUSO\rpara poder continuar.",
       [](TProduto& x) { x.nuclfiscal = "8471.30.12.9"; }},
      {"O NCM deve ter 8 caracteres se for preenchido.\rAltere o cadastro do produto para poder continuar.",
       [](TProduto& x) { x.nuclfiscal = "12345678"; }},
      {"NCM 12345678 inválido no produto PARAFUSO.", [](TProduto& x) { x.nuclfiscal = "8471.30.12"; }},
      {"Produto 7 - PARAFUSO\rtipo de produto é um campo obrigatório no cadastro de produto." + fim,
       [](TProduto& x) { x.cdtpproduto = 1; }},
      {"Produto 7 - PARAFUSO\rGrupo é um campo obrigatório no cadastro de produto." + fim,
       [](TProduto& x) { x.cdgrupo = 1; }},
      {"Produto 7 - PARAFUSO\runidade é um campo obrigatório no cadastro de produto." + fim,
       [](TProduto& x) { x.cdunidade = 1; }},
      {"Produto 7 - PARAFUSO\rCódigo alternativo ALT\rnão está liberado para " +
           sessao->Tabela.nmexibe("movto") + ".",
       [](TProduto& x) { x.bomovto = "S"; }},
  };
  // These three are set back to zero so that the steps for product type, group and unit have
  // something to refuse.
  p.cdtpproduto = p.cdgrupo = p.cdunidade = 0;
  for (const Passo& passo : passos) {
    EXPECT_EQ(recusa([&] { Ctrl::CheckDados(p, "movto", true); }), passo.texto);
    passo.corrigir(p);
  }
  // With all the repairs made nothing is left to refuse, which also shows that "8471.30.12" is
  // accepted with its dots.
  EXPECT_EQ(recusa([&] { Ctrl::CheckDados(p, "movto", true); }), "");
}

TEST_F(ControllerProduto, CheckDadosLiberacaoPorTabelaENcm) {
  struct Caso {
    std::string tabela;
    std::string tpitem;
    std::string ncm;
    bool bonuclfiscal;
    bool recusa;
  };
  // The first four rows test the release by table: bomovto "N" stops "movto" in either letter
  // case, while an unknown or empty table name is not checked. The "saida" rows pass the release,
  // so their result comes from the NCM: "00" is accepted for item type "09" but not for "04", and
  // an empty NCM passes when the check is off or the item type does not ask for one.
  const std::vector<Caso> casos = {
      {"movto", "00", "84713012", true, true},   // bomovto "N"
      {"MOVTO", "00", "84713012", true, true},
      {"xyz", "00", "84713012", true, false},    // no release check
      {"", "00", "84713012", true, false},
      {"saida", "09", "00", true, false},        // "00" for services
      {"saida", "04", "00", true, true},
      {"saida", "04", "8471.30.12", true, false},
      {"saida", "04", "847130", true, true},     // short NCM, item type asks for one
      {"saida", "04", "", false, false},         // NCM check switched off
      {"saida", "09", "", true, false},          // item type without NCM
      {"saida", "04", "1234.5678", true, true},  // the placeholder with dots
  };
  for (const Caso& k : casos) {
    TProduto p = novo(8);
    p.bomovto = "N";
    p.cdtpitem = k.tpitem;
    p.nuclfiscal = k.ncm;
    // recusa() gives back an empty text when nothing is thrown, so a text that is not empty means
    // a refusal.
    EXPECT_EQ(!recusa([&] { Ctrl::CheckDados(p, k.tabela, k.bonuclfiscal); }).empty(), k.recusa)
        << k.tabela << " " << k.tpitem << " " << k.ncm;
  }
}

// What instalarServicos() put in place, taken away again.
void desinstalar() {
  // The registry outlives the test that filled it; without the reset the product services would
  // still be in place for the tests that follow.
  ui::ServicosRegistro& s = ui::servicosRegistro();
  s.nucdproduto = nullptr;
  s.ProdutoDigitado = nullptr;
  s.ConfigurarDatasetProduto = nullptr;
}

// A product code typed into an item grid's cell: an existing product's code
// goes into `cdproduto`; an unknown code, a text that is no whole number and
// an emptied cell (which first clears `cdproduto`) are refused.
TEST_F(ControllerProduto, OCodigoDigitadoNaGradeVaiParaOProdutoOuERecusado) {
  gravar(novo(10, "A"));
  instalarServicos();
  db::Dataset ds;
  // A dataset in memory with this single field is enough, as the validation writes only to
  // `cdproduto`.
  ds.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer)});
  ds.open();
  ds.append();
  struct Caso {
    std::string texto, erro, cdproduto;
  };
  // The cases share one dataset and depend on their order. The 10 set by the first is still there
  // after "99" and "X1" are refused, and only the empty text clears it, although that text is
  // refused too.
  for (const Caso& c : std::vector<Caso>{{"10", "", "10"},
                                         {"99", "Código 99 inexistente na tabela Produto.", "10"},
                                         {"X1", "'X1' não é um número inteiro válido.", "10"},
                                         {"", "'' não é um número inteiro válido.", ""}}) {
    std::string texto = c.texto;
    // Starts as true so that the false expected after a good code must have been set by the call.
    bool naoAchou = true;
    EXPECT_EQ(recusa([&] { ui::TControllerForm::edtcdprodutoEditPropertiesValidate(ds, texto, naoAchou); }), c.erro)
        << c.texto;
    EXPECT_EQ(ds.field("cdproduto").asString(), c.cdproduto) << c.texto;
    if (c.erro.empty()) {
      EXPECT_FALSE(naoAchou);
    }
  }
  desinstalar();
}

// A table of item rows with a typed product code, edited in the generic
// table editor.
class EditorDeTabela : public RegrasFixture {
 protected:
  void preparar(db::Connection& c) override {
    // Firebird carries out DDL at the commit, so the table is committed before the procedure that
    // catalogues it is called.
    db::runScript(c, R"(
      CREATE TABLE tstitem (cdempresa BIGINT NOT NULL, cdtstitem INTEGER NOT NULL, cddigitado VARCHAR(30),
        cdproduto INTEGER, nmproduto VARCHAR(100), vlunitario NUMERIC(18,4), PRIMARY KEY (cdempresa, cdtstitem));
      COMMIT;
      EXECUTE PROCEDURE catalogar_tabela (793, 'tstitem', 'Item de Teste');
      COMMIT;
    )");
  }
  void TearDown() override {
    // Done here and not at the end of the test, so that the services are also removed when a
    // failed ASSERT ends the test early.
    desinstalar();
    RegrasFixture::TearDown();
  }
};

// The typed code is read as an order line reads it: the product it names,
// released for orders, its sale price when it replaces the row's product,
// and its name; an unknown or unreleased product is refused with the row
// left as it was, an empty text is abandoned without a word.
TEST_F(EditorDeTabela, OCodigoDigitadoTrazOProdutoSeuPrecoENome) {
  TProduto a = novo(10, "PARAFUSO");
  a.cdcodfornecedor = "REF-10";
  a.vlvenda = core::Currency::fromUnits(12);
  gravar(a);
  TProduto b = novo(20, "PORCA");
  // Only the release for orders is taken away: product 20 exists and has a price, so its refusal
  // further down can come only from the release.
  b.bopedido = "N";
  gravar(b);
  // The services are installed before the table is configured, so that the editor finds them when
  // it sets up its dataset.
  instalarServicos();
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "tstitem";
  ui::TDltTabela t(r);
  t.ConfigurarTabela();
  ASSERT_TRUE(t.editavel());
  auto& ds = t.dados();
  ds.append();
  // One assignment fills three fields: "REF-10" is the factory code of product 10, whose price of
  // 12 and name come with it.
  ds.field("cddigitado").setString("REF-10");
  EXPECT_EQ(ds.field("cdproduto").asInt64(), 10);
  EXPECT_EQ(ds.field("vlunitario").asCurrency(), core::Currency::fromUnits(12));
  EXPECT_EQ(ds.field("nmproduto").asString(), "PARAFUSO");
  // A price typed by hand, which differs from the product's 12, so that the next step can tell a
  // price that was kept from one that was fetched again.
  ds.field("vlunitario").setCurrency(core::Currency::fromUnits(15));
  ds.field("cddigitado").setString("10");  // the same product keeps the typed price
  EXPECT_EQ(ds.field("vlunitario").asCurrency(), core::Currency::fromUnits(15));
  EXPECT_EQ(recusa([&] { ds.field("cddigitado").setString("XYZ"); }), "Código XYZ inexistente na tabela Produto");
  EXPECT_NE(recusa([&] { ds.field("cddigitado").setString("20"); }).find("não está liberado para"), std::string::npos);
  // An Abort and not a ValidationError: the edit is dropped with no text to show, which is why
  // this line does not go through recusa().
  EXPECT_THROW(ds.field("cddigitado").setString(""), core::Abort);  // silent
  // After three refused texts the row still has the last accepted code, "10", together with its
  // product.
  EXPECT_EQ(ds.field("cddigitado").asString(), "10");
  EXPECT_EQ(ds.field("cdproduto").asInt64(), 10);
}

TEST_F(ControllerProduto, VerificarTblOrigemInformaANaoLiberacao) {
  TProduto p = novo(9);
  p.bopedido = "N";
  gravar(p);
  // An empty table name means there is no release to check, and "saida" is released; neither may
  // show a message, or the count of one below would be wrong.
  EXPECT_TRUE(Ctrl::VerificarTblOrigem(9, ""));
  EXPECT_TRUE(Ctrl::VerificarTblOrigem(9, "saida"));
  EXPECT_TRUE(person.messages().empty());
  // Unlike CheckDados(), this check does not throw: it shows the text to the person and returns
  // false, so a caller has to look at the result.
  EXPECT_FALSE(Ctrl::VerificarTblOrigem(9, "pedido"));
  // An ASSERT, because the next line reads the first message and there must be one.
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Produto não está liberado para " + sessao->Tabela.nmexibe("pedido") + ".");
}

// ================================================================ prices

class PrecoLinha : public ControllerProduto {
 protected:
  // Product type 2 is priced by customer type, with markups of 10 and 5 percent, 20 for type 3 in
  // group 1, and wholesale for type 2. Customers 104 and 105 have their own rows for product 2: a
  // grade with bands 1 to 10 and 20 to 30, which leaves a gap, and a fixed 77. Customers 106 and
  // 107 have contracts, of which only the first has a status with bogerarinfo 'S'. Customer 108
  // has no contract of its own but names contract 3, which is in the name of customer 101.
  void preparar(db::Connection& c) override {
    db::runScript(c, R"(
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, botpcliente, bogradevalor) VALUES (1, 2, 'CLIENTE', 'S', 'S', 'N');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente, prvenda, bovlatacado) VALUES (1, 1, 'MARKUP', 10, 'N');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente, prvenda, bovlatacado) VALUES (1, 2, 'ATACADO', 0, 'S');
      INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente, prvenda, bovlatacado) VALUES (1, 3, 'GRUPO', 5, 'N');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) VALUES (1, 101, 'M', 1);
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) VALUES (1, 102, 'A', 2);
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) VALUES (1, 103, 'G', 3);
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 104, 'FAIXAS');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 105, 'FIXO');
      INSERT INTO grupotpcliente (cdempresa, cdgrupotpcliente, cdgrupo, cdtpcliente, prvenda) VALUES (1, 1, 1, 3, 20);
      INSERT INTO grade (cdempresa, cdgrade, nmgrade) VALUES (1, 1, 'G1');
      INSERT INTO itgrade (cdempresa, cditgrade, cdgrade, cdtpgradevalor, nufaixainicial, nufaixafinal, vlgradevalor) VALUES (1, 1, 1, 1, 1, 10, 90);
      INSERT INTO itgrade (cdempresa, cditgrade, cdgrade, cdtpgradevalor, nufaixainicial, nufaixafinal, vlgradevalor) VALUES (1, 2, 1, 2, 20, 30, 80);
      INSERT INTO itclienteproduto (cdempresa, cditclienteproduto, cdcliente, cdproduto, cdgrade, vlvenda) VALUES (1, 1, 104, 2, 1, 0);
      INSERT INTO itclienteproduto (cdempresa, cditclienteproduto, cdcliente, cdproduto, vlvenda) VALUES (1, 2, 105, 2, 77);
      UPDATE OR INSERT INTO stcontrato (cdempresa, cdstcontrato, bogerarinfo) VALUES (1, 1, 'S') MATCHING (cdempresa, cdstcontrato);
      UPDATE OR INSERT INTO stcontrato (cdempresa, cdstcontrato, bogerarinfo) VALUES (1, 2, 'N') MATCHING (cdempresa, cdstcontrato);
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 106, 'CONTRATO');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 107, 'SUSPENSO');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, cdcontrato) VALUES (1, 108, 'VINCULADO', 3);
      INSERT INTO contrato (cdempresa, cdcontrato, cdcliente, cdstcontrato) VALUES (1, 1, 106, 1);
      INSERT INTO contrato (cdempresa, cdcontrato, cdcliente, cdstcontrato) VALUES (1, 2, 107, 2);
      INSERT INTO contrato (cdempresa, cdcontrato, cdcliente, cdstcontrato) VALUES (1, 3, 101, 1);
      INSERT INTO itcontrato (cdempresa, cditcontrato, cdcontrato, cdproduto, vlunitario) VALUES (1, 1, 1, 2, 66);
      INSERT INTO itcontrato (cdempresa, cditcontrato, cdcontrato, cdproduto, vlunitario) VALUES (1, 2, 2, 2, 44);
      INSERT INTO itcontrato (cdempresa, cditcontrato, cdcontrato, cdproduto, vlunitario) VALUES (1, 3, 3, 2, 55);
    )");
  }
  void SetUp() override {
    // The base runs first: the products below are saved through the open database and session.
    RegrasFixture::SetUp();
    TProduto tipo = novo(1, "POR CLIENTE");
    tipo.cdtpproduto = 2;
    tipo.vlvenda = core::Currency::parse("100.00");
    tipo.vlatacado = core::Currency::parse("95");
    gravar(tipo);
    TProduto faixas = novo(2, "FAIXAS");
    faixas.vlvenda = core::Currency::parse("50");
    faixas.vlatacado = core::Currency::parse("45");
    faixas.cdunidade2 = 2;
    gravar(faixas);
    // Product 2 also has a band of its own, 100 to 200 at 40, of grade type 1. It is the one that
    // applies when no customer is given.
    exec("insert into itgradevalor (cdempresa, cditgradevalor, cdproduto, cdtpgradevalor, nufaixainicial, "
         "nufaixafinal, vlgradevalor) values (1, 1, 2, 1, 100, 200, 40)");
  }
  core::Currency preco(std::int32_t cd, std::int32_t tpgrade, const std::string& cliente, double qt,
                       std::int32_t unidade = 0) {
    TProduto p;
    // The product is read back from the table, so the price comes from what was saved. Code 0
    // finds no product, and the price is then zero.
    p.Select(std::int64_t{cd});
    return Ctrl::GetValorGrade(p, tpgrade, cliente, qt, unidade);
  }
};

TEST_F(PrecoLinha, CadaCaminhoDaSuaResposta) {
  struct Caso {
    const char* nome;
    std::int32_t produto, tpgrade;
    std::string cliente;
    double qt;
    std::int32_t unidade;
    const char* esperado;
  };
  // The sale price of product 1 is 100: 10 percent makes 110, and the group's 20 percent makes 120
  // where the type's own 5 would make 105. A quantity of 15 falls in the gap of the customer's
  // grade and gives 0, not the sale price of 50. The contract at 44 does not bill, so 50 applies.
  // The upper end of a band belongs to it, so 200 still costs 40, and asking for grade type 2
  // finds no band and gives 0. A customer that is not a number is priced as if there were none.
  const std::vector<Caso> casos = {
      {"markup of the customer type", 1, 0, "101", 1, 0, "110"},
      {"wholesale customer type", 1, 0, "102", 1, 0, "95"},
      {"group markup before the type's", 1, 0, "103", 1, 0, "120"},
      {"customer grade holding the quantity", 2, 0, "104", 5, 0, "90"},
      {"customer grade missing the quantity", 2, 0, "104", 15, 0, "0"},
      {"customer fixed price", 2, 0, "105", 1, 0, "77"},
      {"customer type path skips the customer's own rows", 1, 0, "104", 5, 0, "100"},
      {"contract of the customer that bills", 2, 0, "106", 5, 0, "66"},
      {"contract whose status does not bill", 2, 0, "107", 5, 0, "50"},
      {"contract linked to the customer record", 2, 0, "108", 5, 0, "55"},
      {"no customer, own band", 2, 0, "", 150, 0, "40"},
      {"no customer, no band", 2, 0, "", 5, 0, "50"},
      {"no customer, second unit", 2, 0, "", 5, 2, "45"},
      {"no customer, band of another type", 2, 2, "", 150, 0, "0"},
      {"no customer, band of its type", 2, 1, "", 200, 0, "40"},
      {"letters as customer", 2, 0, "ABC", 5, 0, "50"},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(preco(k.produto, k.tpgrade, k.cliente, k.qt, k.unidade), core::Currency::parse(k.esperado)) << k.nome;
  EXPECT_EQ(preco(0, 0, "", 1), core::Currency());
  TProduto semTipo = novo(3);
  // A type that cannot be found is refused by its number; the price does not quietly fall back to
  // the sale price.
  semTipo.cdtpproduto = 77;  // a type the company lacks
  gravar(semTipo);
  EXPECT_EQ(recusa([&] { Ctrl::GetValorGrade(semTipo, 0, "101", 1, 0); }),
            "Não foi encontrado o tipo de produto 77.");
}

TEST_F(PrecoLinha, ProprioPrecoDoTipoDeClienteVence) {
  // The row gives product 1 a price for customer type 1. It goes before the type's markup, which
  // made 110 for the same customer above.
  exec("insert into produtotpcliente (cdempresa, cdprodutotpcliente, cdproduto, cdtpcliente, vlvenda) "
       "values (1, 1, 1, 1, 123.45)");
  EXPECT_EQ(preco(1, 0, "101", 1), core::Currency::parse("123.45"));
}

// ================================================================ duplicates

TEST_F(ControllerProduto, RepeteCodigosComOutroProduto) {
  TProduto a = novo(11, "A");
  a.cdalternativo = "ALT";
  a.cdcodfornecedor = "FAB";
  gravar(a);
  struct Caso {
    std::string texto, produto;
    bool alternativo;
    std::string mensagem;
  };
  const std::string fa = ".\rDigite um código alternativo diferente para prosseguir.";
  const std::string ff = ".\rDigite um código de fábrica diferente para prosseguir.";
  // Product 12 is the one being edited and 11 the one it may clash with. Each text is compared
  // with the alternative code, the factory code and the number of the other product, and each
  // clash has its own wording. The row with "ALT" and product "11" shows that a product does not
  // clash with itself.
  const std::vector<Caso> casos = {
      {"ALT", "12", true, "Código Alternativo igual ao produto \r11 - A" + fa},
      {"FAB", "12", true, "Código Alternativo igual ao código de fábrica no produto \r11 - A" + fa},
      {"11", "12", true, "Código Alternativo igual ao código do produto \r11 - A" + fa},
      {"ALT", "11", true, ""},
      {"FAB", "12", false, "Código de Fábrica igual ao produto\r11 - A.\rDigite um código fábrica diferente para prosseguir."},
      {"ALT", "12", false, "Código de Fábrica igual ao código alternativo no produto\r11 - A" + ff},
      {"11", "12", false, "Código de fábrica igual ao código do produto\r11 - A" + ff},
      {"NOVO", "12", false, ""},
  };
  for (const Caso& k : casos) {
    // The text put in beforehand shows that the message is left alone when there is no clash, so a
    // caller must go by the result and not by an empty message.
    std::string m = "inalterada";
    const bool r = k.alternativo ? Ctrl::RepeteCdDigitado(k.texto, k.produto, m)
                                 : Ctrl::RepeteCdProdFabrica(k.texto, k.produto, m);
    EXPECT_EQ(r, !k.mensagem.empty()) << k.texto;
    EXPECT_EQ(m, k.mensagem.empty() ? "inalterada" : k.mensagem) << k.texto;
  }
}

TEST_F(ControllerProduto, ExisteNomeProduto) {
  gravar(novo(13, "CANETA AZUL"));
  TProduto inativo = novo(14, "Lapis");
  inativo.boativar = "N";
  gravar(inativo);
  // The name is compared without regard to case. The second argument is the product to leave out,
  // so that a product saved again under its own name is no duplicate; left empty, it leaves none
  // out.
  EXPECT_TRUE(Ctrl::existeNomeProduto("caneta azul", ""));
  EXPECT_TRUE(Ctrl::existeNomeProduto("CANETA AZUL", "99"));
  EXPECT_FALSE(Ctrl::existeNomeProduto("CANETA AZUL", "13"));
  EXPECT_FALSE(Ctrl::existeNomeProduto("Lapis", "99"));  // only active ones
}

// ================================================================ units, commission, fixed assets

TEST_F(ControllerProduto, DuasUnidadesECommissao) {
  struct Caso {
    std::string dividir;
    double qt, fator, qtitem, qtitem2;
  };
  // With "S" the first quantity is 10 x 4 = 40 and the second 10 / 4 = 2.5; with "N" the two
  // change places. A factor of zero gives 0 for both, so the division is never tried.
  for (const Caso& k : std::vector<Caso>{{"S", 10, 4, 40, 2.5}, {"N", 10, 4, 2.5, 40}, {"S", 10, 0, 0, 0}, {"N", 10, 0, 0, 0}}) {
    EXPECT_DOUBLE_EQ(Ctrl::CalcularQtitem(k.dividir, k.qt, k.fator), k.qtitem) << k.dividir << k.fator;
    EXPECT_DOUBLE_EQ(Ctrl::CalcularQtItem2(k.dividir, k.qt, k.fator), k.qtitem2) << k.dividir << k.fator;
  }
  TProduto c = novo(15);
  c.bocomissao = "S";
  gravar(c);
  TProduto d = novo(16);
  d.bocomissao = "S";
  d.prcomissao = 3;
  gravar(d);
  gravar(novo(17));
  // Product 15 earns commission but has no rate, so the 7 passed in applies; 16 has its own 3,
  // which wins; 17 is not marked for commission and gives 0 whatever is passed.
  EXPECT_DOUBLE_EQ(Ctrl::VerificarComissao(15, 7), 7);
  EXPECT_DOUBLE_EQ(Ctrl::VerificarComissao(16, 7), 3);
  EXPECT_DOUBLE_EQ(Ctrl::VerificarComissao(17, 7), 0);
}

TEST_F(ControllerProduto, ContaAtivoListaSoOQueFalta) {
  // The group gets all of its account data, so what is still missing can only be the product's own
  // fields.
  exec("update grupo set cdcontaativo='1.2', nucontaativo=3, nmcontaativo='MAQ', cdnaturezaconta='01', "
       "cdindicadortpconta='A' where cdgrupo=1");
  TProduto p = novo(18, "TORNO");
  const auto linha = [](const char* campo) {
    return std::string("Obrigatório o preencimento do campo ") + campo + " no produto\r18 - TORNO.";
  };
  // With true the missing fields come back as one text, a sentence each and joined by a carriage
  // return. With false the first one is thrown and the rest are not reported.
  EXPECT_EQ(Ctrl::checkContaAtivo(p, true), linha("Centro de Custo") + "\r" + linha("Vida Util") + "\r" +
                                                 linha("Função do Bem"));
  EXPECT_EQ(recusa([&] { Ctrl::checkContaAtivo(p, false); }), linha("Centro de Custo"));
  p.cdcntcusto = 1;
  p.nuvidautil = 10;
  p.dsfuncaobem = "TORNEAR";
  EXPECT_EQ(Ctrl::checkContaAtivo(p, true), "");
  // The asset account comes from the group. Without a group it is the first thing missing, even
  // though the product's own fields are now filled in.
  p.cdgrupo = 0;
  EXPECT_EQ(recusa([&] { Ctrl::checkContaAtivo(p, false); }), linha("Conta Ativo"));
}

TEST_F(ControllerProduto, ParcelaAproximadaDosTributos) {
  exec("update cfop set bocalcularibpt='S' where cdcfop=5102");
  exec("update cfop set bocalcularibpt='N' where cdcfop=5101");
  exec("insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) values "
       "(35, 84713012, 13.45, 15.2, 18, 0.5)");
  // The same NCM with another cduf and rates of 1: if the row were not chosen by the company's
  // cduf, the sums below would not come out.
  exec("insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) values "
       "(41, 84713012, 1, 1, 1, 1)");
  // The CFOP flags were changed by SQL, so the session's copy is read again; otherwise the rule
  // would still see the old ones.
  sessao->cfop.Ler("", false);
  sessao->empresa.cduf = 35;
  struct Caso {
    std::int32_t cfop;
    std::string ncm, origem;
    double esperado;
  };
  // Origin "0" adds the national, state and municipal rates, 13.45 + 18 + 0.5 = 31.95; origin "1"
  // takes the imported rate in place of the national one, 15.2 + 18 + 0.5 = 33.7. Dots in the NCM
  // make no difference. A CFOP that is not marked, an empty NCM or origin and an NCM without a row
  // all give 0, not an error.
  for (const Caso& k : std::vector<Caso>{{5102, "84713012", "0", 31.95},
                                         {5102, "8471.30.12", "0", 31.95},
                                         {5102, "84713012", "1", 33.7},
                                         {5101, "84713012", "0", 0},
                                         {0, "84713012", "0", 0},
                                         {5102, "", "0", 0},
                                         {5102, "84713012", "", 0},
                                         {5102, "99999999", "0", 0}})
    EXPECT_NEAR(Ctrl::ObterPrtotaltributo(k.cfop, k.ncm, k.origem), k.esperado, 1e-9) << k.cfop << " " << k.ncm
                                                                                      << " " << k.origem;
}

TEST_F(ControllerProduto, UltimaCompraComCfopDeCompraAteADataNaEmpresa) {
  exec("update cfop set bocompra='S' where cdcfop in (1102, 2102)");
  exec("update cfop set bocompra='N' where cdcfop=1949");
  // Two receipts are there to be passed over: number 3 has CFOP 1949, which is not marked as a
  // purchase, and number 5 belongs to company 2. Receipt 2 has an ICMS rate of zero, which parts
  // the price lookup from the rate lookup.
  db::runScript(conn, R"(
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 1, '2026-03-01');
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 2, '2026-03-10');
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 3, '2026-03-15');
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 4, '2026-03-20');
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (2, 5, '2026-03-12');
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, vlunitario, alicms) VALUES (1, 1, 1, 30, 1102, 10, 12);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, vlunitario, alicms) VALUES (1, 2, 2, 30, 2102, 11, 0);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, vlunitario, alicms) VALUES (1, 3, 3, 30, 1949, 99, 18);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, vlunitario, alicms) VALUES (1, 4, 4, 30, 1102, 13, 4);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, vlunitario, alicms) VALUES (2, 5, 5, 30, 1102, 77, 7);
  )");
  struct Caso {
    core::Date data;
    const char* valor;
    const char* aliquota;
  };
  // On the 12th the last purchase is receipt 2: the price is its 11, but its rate is zero, so the
  // rate comes from receipt 1, 12. On the 16th the answer is the same, since receipt 3 does not
  // count. A purchase made on the date itself does count, as the 20th shows, and before the first
  // purchase both values are zero.
  for (const Caso& k : std::vector<Caso>{{core::Date::fromCivil(2026, 3, 9), "10", "12"},
                                         {core::Date::fromCivil(2026, 3, 12), "11", "12"},
                                         {core::Date::fromCivil(2026, 3, 16), "11", "12"},
                                         {core::Date::fromCivil(2026, 3, 20), "13", "4"},
                                         {core::Date::fromCivil(2026, 2, 1), "0", "0"}}) {
    EXPECT_EQ(Ctrl::getVlUltimaCompra(30, k.data), core::Currency::parse(k.valor)) << core::displayDate(k.data);
    EXPECT_EQ(Ctrl::getAlICMSUltimaCompra(30, k.data), core::Currency::parse(k.aliquota)) << core::displayDate(k.data);
  }
  exec("insert into itprodutoembalagem (cdempresa, cditprodutoembalagem, cdproduto, cdprodutoembalagem) values "
       "(1, 1, 30, 31)");
  // The relation has a direction: 31 is packaging of 30, and asking the other way round gives
  // false.
  EXPECT_TRUE(Ctrl::embalagemFazParteProduto(30, 31));
  EXPECT_FALSE(Ctrl::embalagemFazParteProduto(31, 30));
}

// ================================================================ a period

TEST_F(ControllerProduto, AplicarContaAoPeriodoSoNosItensDoPeriodoEDoTipo) {
  TProduto p = novo(19);
  // The entry and exit accounts differ, so the results show which of the two was written to each
  // item.
  p.cdplconta = 5;
  p.nuplconta = "1.01";
  p.cdplcontasaida = 6;
  p.nuplcontasaida = "3.01";
  gravar(p);
  // Each row tests one condition: receipt 2 falls a day after the period, item 3 is of product 20,
  // and the two rows in saida, one marked 'E' and one 'S', stand on the last and the first day.
  db::runScript(conn, R"(
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 1, '2026-03-10');
    INSERT INTO entrada (cdempresa, cdentrada, dtsaida) VALUES (1, 2, '2026-04-01');
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 1, 1, 19);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 2, 2, 19);
    INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto) VALUES (1, 3, 1, 20);
    INSERT INTO saida (cdempresa, cdsaida, dtsaida, tpentsai) VALUES (1, 1, '2026-03-31', 'E');
    INSERT INTO saida (cdempresa, cdsaida, dtsaida, tpentsai) VALUES (1, 2, '2026-03-01', 'S');
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto) VALUES (1, 1, 1, 19);
    INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cdproduto) VALUES (1, 2, 2, 19);
  )");
  const core::Date i = core::Date::fromCivil(2026, 3, 1), f = core::Date::fromCivil(2026, 3, 31);
  // Entries are found in two tables: the items of entrada, and those of saida whose tpentsai is
  // 'E'. The 'S' item must stay untouched by this call.
  EXPECT_TRUE(Ctrl::AplicarPlContaEntrada(p, i, f));
  // The inner query puts the rows in order before list() joins them, so the whole table can be
  // compared as one text. "2:0:-" is an item that received no account.
  EXPECT_EQ(str("select list(cditentrada || ':' || coalesce(cdplconta, 0) || ':' || coalesce(nuplconta, '-'), ' ') "
                "from (select * from itentrada order by cditentrada)"),
            "1:5:1.01 2:0:- 3:0:-");
  EXPECT_EQ(str("select list(cditsaida || ':' || coalesce(cdplconta, 0), ' ') from (select * from itsaida order by "
                "cditsaida)"),
            "1:5 2:0");
  EXPECT_TRUE(Ctrl::AplicarPlContaSaida(p, i, f));
  // The second call fills only the 'S' item. Item 1 keeps the entry account given by the first
  // call, so the two calls do not overwrite each other, and both ends of the period are shown to
  // be included.
  EXPECT_EQ(str("select list(cditsaida || ':' || coalesce(cdplconta, 0) || ':' || nuplconta, ' ') from (select * "
                "from itsaida order by cditsaida)"),
            "1:5:1.01 2:6:3.01");
}

}  // namespace
}  // namespace orvane::stock::teste

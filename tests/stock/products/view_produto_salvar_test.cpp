// The product form's money and save rules offscreen: cost, markup and price
// with the form's rounding, the customer-type prices, the group's defaults,
// the save road's refusals in their order with their texts, and what a save
// stores.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/errors.h"
#include "stock/products/controller/frm_produto.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace orvane::stock::teste {
namespace {

// Drives the product form by typing into its row and running its actions, then compares the
// refusal shown, the values recalculated and the rows stored. novo() starts an insert that would
// save as it stands, a test changes the values it is about, and salvar() gives back the refusal
// text or "" once the row is stored. gravado() reads the database rather than the form, so a value
// merely on screen can't pass for a saved one. The session settings and rows seeded in SetUp
// decide which rules apply, and products made in one test share one form.
class SalvarProduto : public TelaProduto {
 protected:
  // The base set-up runs first because the session and the tables changed below come from it.
  void SetUp() override {
    TelaProduto::SetUp();
    // The refusal table counts on this value: under it a PIS 50 product that is otherwise complete
    // is refused for its regime.
    sessao->empresa.cdtpregime = 3;
    // With "N" a second product of the same name is refused, so novo() numbers its names and a
    // copy has to be renamed before it saves.
    sessao->empresa.boprodutonmrepetido = "N";
    // Type 2 is the service type the tests choose with cdtpproduto "2"; type 1, which novo() uses,
    // stays the ordinary goods type.
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, botpcliente) "
         "values (1, 2, 'SERVICO', 'N', 'S', 'N')");
    // This flag and the customer type inserted next work together: typing product type 1 into a
    // new product then adds one customer-type price row to it.
    exec("update tpproduto set botpcliente='S' where cdempresa=1 and cdtpproduto=1");
    exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 1, 'VAREJO')");
  }
  // A new product every check lets through, then `valores` typed over it.
  void novo(const std::vector<std::pair<const char*, std::string>>& valores = {}) {
    // An open form is kept, because abrirForm() would replace it and leave dangling any dataset
    // reference a test took from the old one.
    if (!form) abrirForm();
    form->acao("actnovo")->trigger();
    // A failed ASSERT returns from this helper but not from the calling test, which would go on
    // with a form that is not inserting.
    ASSERT_EQ(qry().state(), db::Dataset::State::Insert);
    por("nmproduto", "ARRUELA " + std::to_string(++novos_));
    // The group goes in before the type, unit and NCM, since choosing a group copies its defaults
    // over the row; typed afterwards, these values win.
    por("nunivel", "1");
    por("cdtpproduto", "1");
    por("cdunidade", "1");
    por("cdorigem", "0");
    por("cdtpitem", "00");
    por("nuclfiscal", "84713012");
    // The person reads a refusal of a field and goes on.
    for (const auto& [c, v] : valores) recusa([&] { por(c, v); });
  }
  // The Yes is scripted before the action runs, because the form asks its question inside
  // trigger() and nobody is there to answer it.
  void cancelar() {
    person.answer(core::ButtonYes);
    form->acao("actcancelar")->trigger();
  }
  // Counts up for the whole test, so names don't collide between calls; a new fixture starts it
  // again, which makes the first product "ARRUELA 1", the name the copy test expects.
  int novos_ = 0;
  // "Salvar": the refusal shown, "" when the product was stored.
  std::string salvar() {
    // Earlier messages are dropped so that ultima() can only report what this save said.
    person.clear();
    form->acao("actsalvar")->trigger();
    // A row still in edit means the save did not go through. If no message came with it, the
    // placeholder keeps that case from looking like the "" of a stored product.
    if (qry().editing()) return ultima().empty() ? "(ainda editando)" : ultima();
    return "";
  }
  // `colunas` is pasted into the select as it stands, so a caller can join several columns with ||
  // and coalesce and compare one string. The code comes from the form's current row, so the
  // product must still be the one on screen.
  std::string gravado(const std::string& colunas) {
    return str("select " + colunas + " from produto where cdempresa=1 and cdproduto=:c",
               {{"c", form->qry().field("cdproduto").asInt64()}});
  }
};

TEST_F(SalvarProduto, MarkupAndPriceFollowTheCostWithTheFormsRounding) {
  struct Caso {
    const char* custo;
    const char* lucro;
    const char* venda;  // typed after the markup, empty: none
    double vendaEsperada, lucroEsperado, custoEsperado;
  };
  // Price is cost times (1 + markup/100): 10 at 12.345% gives 11.2345, shown as 11.23, and the
  // markup is not worked back from the rounded price. Typing a price goes the other way: 50 on a
  // cost of 40 gives (50/40 - 1) * 100 = 25.
  const Caso casos[] = {
      {"10", "12.34", "", 11.23, 12.34, 10},      // 11.234: the 4 is cut
      {"10", "12.36", "", 11.24, 12.36, 10},      // 11.236: the 6 raises the cent
      {"10", "12.345", "", 11.23, 12.345, 10},    // the typed markup stays
      {"0", "0", "50", 50, 0, 50},                // a price on no cost becomes the cost
      {"40", "0", "50", 50, 25, 40},              // on a cost, the markup
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.custo) + " " + c.lucro + " " + c.venda);
    novo();
    por("vlcusto", c.custo);
    por("prlucro", c.lucro);
    // An empty `venda` must be skipped, not typed: typing it would put an empty value over the
    // price the markup has just produced.
    if (*c.venda) por("vlvenda", c.venda);
    EXPECT_DOUBLE_EQ(qry().field("vlvenda").asDouble(), c.vendaEsperada);
    EXPECT_DOUBLE_EQ(qry().field("prlucro").asDouble(), c.lucroEsperado);
    EXPECT_DOUBLE_EQ(qry().field("vlcusto").asDouble(), c.custoEsperado);
    cancelar();
  }
  // A later cost computes the markup again from the new rounded price.
  novo();
  por("vlcusto", "10");
  por("prlucro", "12.345");
  // The first price is 11.23. The new cost gives 20 * 1.12345 = 22.469, rounded to 22.47, and this
  // time the markup is worked back from it: 22.47 / 20 - 1 is 12.35%, replacing the 12.345 typed.
  por("vlcusto", "20");
  EXPECT_DOUBLE_EQ(qry().field("vlvenda").asDouble(), 22.47);  // 22.469
  EXPECT_DOUBLE_EQ(qry().field("prlucro").asDouble(), 12.35);
}

TEST_F(SalvarProduto, CustomerTypeRowsPriceFromTheCostUnrounded) {
  novo({{"vlcusto", "10"}});
  // The row is already there because novo() typed product type 1, whose botpcliente flag is "S".
  // The reference stays good while the form is not rebuilt.
  db::Dataset& tp = form->qryprodutotpcliente();
  ASSERT_EQ(tp.recordCount(), 1) << "the company's customer type added with the type";
  EXPECT_EQ(tp.field("cdtpcliente").asInteger(), 1);
  tp.edit();
  tp.field("prlucro").setAsString("12.5");
  EXPECT_DOUBLE_EQ(tp.field("vlvenda").asDouble(), 11.25);
  // A negative markup is taken as 0 rather than refused, which brings the price back to the cost
  // of 10.
  tp.field("prlucro").setAsString("-3");
  EXPECT_DOUBLE_EQ(tp.field("prlucro").asDouble(), 0);
  EXPECT_DOUBLE_EQ(tp.field("vlvenda").asDouble(), 10);
  // A typed price sets the markup here too: 13 on a cost of 10 is 30%. That 30% is what the later
  // cost of 20 is multiplied by, giving 26.
  tp.field("vlvenda").setAsString("13");
  EXPECT_DOUBLE_EQ(tp.field("prlucro").asDouble(), 30);
  tp.post();
  // A new cost prices every row again by its markup.
  por("vlcusto", "20");
  EXPECT_DOUBLE_EQ(tp.field("vlvenda").asDouble(), 26);
  ASSERT_EQ(salvar(), "");
  EXPECT_EQ(str("select count(*) || ':' || cast(max(vlvenda) as numeric(9,2)) from produtotpcliente "
                "where cdempresa=1 and cdproduto=:c",
                {{"c", qry().field("cdproduto").asInt64()}}),
            "1:26.00");
}

TEST_F(SalvarProduto, AddingCustomerTypesAddsOnlyTheMissingOnesWhileEditingAndSavesWhenBrowsing) {
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 2, 'ATACADO')");
  // The group carries what a save needs, so the product below can be filled from its name and
  // group alone, without typing a product type.
  exec("update grupo set cdtpproduto=1, cdunidade=1, cdtpitem='00', cdorigem='0', nusticms='00', "
       "nuclfiscal='73181500' where cdgrupo=1");
  abrirForm();
  // novo() is not used here: it types the product type, and that would add the customer-type rows
  // before the action under test could.
  form->acao("actnovo")->trigger();
  por("nmproduto", "PRODUTO DO GRUPO");
  por("nunivel", "1");
  db::Dataset& tp = form->qryprodutotpcliente();
  EXPECT_EQ(tp.recordCount(), 0) << "the group's type brings its layout only";
  ASSERT_TRUE(form->acao("actadicionartpcliente")->isEnabled());
  form->acao("actadicionartpcliente")->trigger();
  EXPECT_EQ(tp.recordCount(), 2);
  form->acao("actadicionartpcliente")->trigger();
  EXPECT_EQ(tp.recordCount(), 2) << "each type once";
  ASSERT_EQ(salvar(), "");
  const std::int64_t cd = qry().field("cdproduto").asInt64();
  // The row is removed behind the form's back, and Abrir() then reads the product again, so the
  // action starts from one row and has one to add.
  exec("delete from produtotpcliente where cdempresa=1 and cdproduto=:c and cdtpcliente=2", {{"c", cd}});
  ASSERT_TRUE(form->Abrir(cd));
  form->acao("actadicionartpcliente")->trigger();
  EXPECT_FALSE(qry().editing()) << "browsing: edited, added and saved";
  EXPECT_EQ(num("select count(*) from produtotpcliente where cdempresa=1 and cdproduto=:c", {{"c", cd}}), 2);
}

// "Copiar" (its button clicked) puts a new product on screen with the values
// of the one shown, stock 0 and its customer-type prices, and writes nothing:
// "Cancelar" leaves nothing behind, and the save runs the form's checks (the
// name must differ here). Renamed in its box and saved, the copy takes a code
// of its own, the source's prices and price bands; the source is unchanged.
TEST_F(SalvarProduto, CopiarOpensTheCopyForEditingAndItsSaveWritesIt) {
  novo({{"vlcusto", "40"}, {"vlvenda", "50"}});
  db::Dataset& tp = form->qryprodutotpcliente();
  ASSERT_EQ(tp.recordCount(), 1);
  // The customer-type price is set to 60 while the product sells at 50, so a copy that
  // recalculated this row, or took the main price, would show.
  tp.edit();
  tp.field("vlvenda").setAsString("60");
  tp.post();
  ASSERT_EQ(salvar(), "");
  const std::int64_t origem = qry().field("cdproduto").asInt64();
  ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "update produto set qtestoque=50, qtdisponivel=50 where cdempresa=1 and cdproduto=:p", {{"p", origem}});
  // Key 900 is chosen by the test so that the copy's band can later be told from the source's:
  // same value of 40, different key.
  exec("insert into itgradevalor (cdempresa, cditgradevalor, cdproduto, vlgradevalor) values (1, 900, :p, 40)",
       {{"p", origem}});
  // Joins the row counts of the three tables a copy could write to into one string, so a single
  // comparison before and after covers them.
  const auto contar = [this] {
    return str("select (select count(*) from produto) || ':' || (select count(*) from produtotpcliente) || ':' || "
               "(select count(*) from itgradevalor) from rdb$database");
  };
  const std::string antes = contar();
  auto copiar = [&] {
    ASSERT_TRUE(form->Abrir(origem));
    QApplication::setActiveWindow(form.get());
    // The click goes to the tool button that carries the action, not to the action itself, so the
    // button's wiring is tested as well.
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->defaultAction() && b->defaultAction()->objectName() == "actcopiar") QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(qry().state(), db::Dataset::State::Insert) << ultima();
  };
  copiar();
  EXPECT_EQ(campo("nmproduto"), "ARRUELA 1");
  EXPECT_EQ(campo("vlvenda") + " " + campo("vlcusto") + " " + campo("qtestoque"), "50 40 0");
  ASSERT_EQ(tp.recordCount(), 1);
  EXPECT_EQ(tp.field("vlvenda").asString(), "60");
  EXPECT_EQ(contar(), antes) << "nothing is written by the copy";
  cancelar();
  EXPECT_EQ(contar(), antes) << "a copy cancelled leaves nothing";

  copiar();
  // The copy still has its source's name, so the save is refused and the row stays in edit; the
  // renaming below continues on that same copy.
  EXPECT_EQ(salvar(), "Produto ARRUELA 1 já existe no cadastro.\rAltere o nome para poder continuar.");
  auto* nome = form->findChild<QLineEdit*>("nmproduto");
  ASSERT_NE(nome, nullptr);
  nome->setFocus();
  // With the whole text selected, the keys typed replace the old name instead of adding to it.
  nome->selectAll();
  QTest::keyClicks(nome, "ARRUELA COPIA");
  ASSERT_EQ(salvar(), "");
  const std::int64_t copia = qry().field("cdproduto").asInt64();
  EXPECT_NE(copia, origem);
  const db::Params c{{"c", copia}};
  EXPECT_EQ(gravado("nmproduto || ':' || cast(vlvenda as numeric(9,2)) || ':' || cast(qtestoque as integer) || ':' || "
                    "cast(qtdisponivel as integer)"),
            "ARRUELA COPIA:50.00:0:0");
  EXPECT_EQ(str("select vlvenda from produtotpcliente where cdempresa=1 and cdproduto=:c", c), "60");
  EXPECT_EQ(str("select cast(vlgradevalor as integer) || ':' || iif(cditgradevalor = 900, 'mesma', 'outra') "
                "from itgradevalor where cdempresa=1 and cdproduto=:c",
                c),
            "40:outra");
  EXPECT_EQ(str("select nmproduto || ':' || cast(qtestoque as integer) from produto where cdempresa=1 and "
                "cdproduto=:p",
                {{"p", origem}}),
            "ARRUELA 1:50");
}

TEST_F(SalvarProduto, TheSaveRoadRefusesInItsOrderWithItsTexts) {
  // Product 30 is the one the repeated name and the repeated alternative code collide with.
  produto(30, "PARAFUSO");
  exec("update produto set cdalternativo='ALT-30' where cdempresa=1 and cdproduto=30");
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;
  };
  // Values are typed in the order listed over a product that would save, and an empty message
  // means it must be stored. The two PIS 50 rows also fix an order: the regime is the same in
  // both, yet without the recovery flag the recovery text comes first, so the regime is checked
  // after it.
  const std::vector<Caso> casos = {
      {"nome repetido", {{"nmproduto", "PARAFUSO"}},
       "Produto PARAFUSO já existe no cadastro.\rAltere o nome para poder continuar."},
      {"ncm de sete", {{"nuclfiscal", "8471301"}}, "NCM deve ter 8 caracteres."},
      {"ncm de noves", {{"nuclfiscal", "99999999"}}, "Conteúdo 99999999 não é permitido no NCM."},
      {"ncm 00 de serviço", {{"nuclfiscal", "00"}, {"cdtpitem", "09"}}, ""},
      {"ncm 00 de produto acabado", {{"nuclfiscal", "00"}, {"cdtpitem", "04"}},
       "NCM 00 só pode ser usado se o tipo de item for 09 - Serviço."},
      {"ncm obrigatório", {{"nuclfiscal", ""}, {"cdtpitem", "04"}},
       "NCM é um campo obrigatório quando o tipo de item for \"04\"."},
      {"ean de 12", {{"cean", "123456789012"}}, ""},
      {"ean de 11", {{"cean", "12345678901"}}, "Permitido somente a quantidade de 8, 12, 13 ou 14 caracteres."},
      {"pis 50 fora do lucro real",
       {{"nustpis", "50"}, {"alpis", "1.65"}, {"borecuperapis", "S"}, {"nustcofins", "50"}, {"alcofins", "7.6"},
        {"borecuperacofins", "S"}},
       "Para a situação do PIS 50 permitido somente para regime \"Lucro Real\"."},
      {"pis 50 sem recuperar", {{"nustpis", "50"}, {"alpis", "1.65"}},
       "Para situação tributária do PIS 50 a recuperação do imposto deve estar marcado.\rAltere o campo para poder "
       "continuar."},
      {"situação icms exigida", {{"nusticms", ""}, {"cdtpitem", "00"}},
       "A definição de situação tributaria é obrigatório para o tipo de item informado."},
      {"unidade 2 igual", {{"cdunidade2", "1"}}, "Unidade 2 não pode ser igual a unidade 1."},
      {"divisão sem percentual", {{"bodividir", "S"}, {"prunidade", ""}}, "% da divisão é um campo obrigatório."},
      {"divisão de zero", {{"bodividir", "S"}, {"prunidade", "0"}}, "% da divisão tem que ser diferente de zero."},
      {"múltiplo negativo", {{"qtmultiplo", "-1"}}, "Quantidade de Múltiplo não pode ser negativo."},
      {"descrição na nfe sem descrição", {{"bodescricaonfe", "S"}, {"dsproduto", ""}},
       "Quando está ativado o campo\r\"Considerar a descrição no lugar do nome do produto na nfe\"\rA descrição é "
       "obrigatório."},
      {"código alternativo de outro produto", {{"cdalternativo", "ALT-30"}},
       "Código alternativo duplicado com o produto 30.\rDigite outro código alternativo para continuar."},
      {"ipi sem enquadramento", {{"nucnpj", "11222333000181"}},
       "Quando o CNPJ do IPI está preenchido, o código de enquadramento é obrigatório.\rAltere o cadastro do "
       "produto para continuar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    novo(c.valores);
    EXPECT_EQ(salvar(), c.mensagem);
    // A stored product has already left edit, so only the refused ones need cancelling before the
    // next novo().
    if (qry().editing()) cancelar();
  }
}

TEST_F(SalvarProduto, ARateOfZeroIsStoredEmptyAndAServiceDropsItsGoodsTaxes) {
  // Item type 07 matters: with "00" an empty ICMS situation is refused, as the refusal table
  // shows.
  novo({{"alicms", "0"}, {"nusticms", ""}, {"cdtpitem", "07"}});
  ASSERT_EQ(salvar(), "") << "an empty rate asks for no situation";
  // coalesce replaces null alone, so "vazio" proves that the rate was stored as null and not as 0.
  EXPECT_EQ(gravado("coalesce(cast(alicms as varchar(10)), 'vazio') || ':' || coalesce(nusticms, 'vazio')"),
            "vazio:vazio");

  // The type is typed first and the ICMS rate, NCM and unit 2 after it, so these are on the row
  // when the save begins. The stored row has neither rate nor NCM, and its unit is back to 1.
  novo({{"cdtpproduto", "2"}, {"alicms", "18"}, {"nuclfiscal", "84713012"}, {"cdunidade", "2"}});
  EXPECT_EQ(campo("cdtpitem"), "09") << "a service type takes item type 09 as it is chosen";
  ASSERT_EQ(salvar(), "");
  EXPECT_EQ(gravado("nusticms || ':' || cdtpitem || ':' || coalesce(nuclfiscal, 'sem ncm') || ':' || "
                    "coalesce(cast(alicms as varchar(10)), 'sem icms') || ':' || bomovto || ':' || cdunidade"),
            "90:09:sem ncm:sem icms:N:1");
}

// A service's item of the service list is a published code the database
// holds no table of: it is kept as typed, without a refusal; a supplier's
// code is still checked against its table.
TEST_F(SalvarProduto, AServiceKeepsItsServiceListItemAndASupplierIsStillChecked) {
  novo();
  // Clears whatever novo() may have left, so the message read next belongs to the supplier code.
  person.clear();
  por("cdfornecedor", "987");
  EXPECT_EQ(ultima(), "Código da fornecedor 987 não encontrado no cadastro de fornecedor.");
  cancelar();
  novo({{"cdtpproduto", "2"}, {"cdunidade", "2"}});
  person.clear();
  por("cdlistaservico", "101");
  EXPECT_EQ(ultima(), "");
  ASSERT_EQ(salvar(), "");
  EXPECT_EQ(gravado("cdlistaservico"), "101");
}

TEST_F(SalvarProduto, DeactivatingNeedsNoStockAndAnItemTypeStaysWhileMovementsNeedIt) {
  produto(30, "CHAPA");
  // The stock is negative on purpose: the rule asks for exactly zero, not merely for nothing left
  // to sell. The other columns are filled so that the later saves are not stopped by a missing
  // value.
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=-1, cdtpitem='04', nunivel='1', cdorigem='0', nusticms='00' where "
       "cdempresa=1 and cdproduto=30"));
  abrirForm();
  ASSERT_TRUE(form->Abrir(30));
  form->acao("acteditar")->trigger();
  por("boativar", "N");
  EXPECT_EQ(salvar(),
            "Para desativar um produto é necessário que a quantidade em estoque esteja zerada.\rAltere a "
            "quantidade em estoque para desativar o produto.");
  form->acao("actcancelar")->trigger();
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=0 where cdempresa=1 and cdproduto=30"));
  // The product is opened again because the stock was changed in the database, and the form's row
  // still held -1.
  ASSERT_TRUE(form->Abrir(30));
  form->acao("acteditar")->trigger();
  por("boativar", "N");
  EXPECT_EQ(salvar(), "");
  EXPECT_EQ(gravado("boativar"), "N");

  movto(901, 2, antes(3), {{901, 30, 1}});
  ASSERT_TRUE(form->Abrir(30));
  form->acao("acteditar")->trigger();
  por("boativar", "S");
  // The stored item type is 04. With a movement recorded, going to 09 is refused, while going to
  // 00 further down is accepted in the same edit, so a movement does not freeze the item type
  // altogether.
  por("cdtpitem", "09");
  por("nuclfiscal", "");
  EXPECT_EQ(salvar(), "Não é possível alterar o tipo de item porque já existe movimentação para o produto.");
  por("cdtpitem", "00");
  por("nuclfiscal", "84713012");
  EXPECT_EQ(salvar(), "");
  EXPECT_EQ(gravado("cdtpitem"), "00");
}

TEST_F(SalvarProduto, TheStockDateMustComeAfterTheInitialStockDate) {
  sessao->empresa.dtestoque = core::Date::fromCivil(2024, 1, 1);
  novo();
  // The refusal comes while the date is typed, before any save. The same day is refused and the
  // next one accepted, so the comparison is strict; dates are read day first, making 02/01/2024
  // the 2nd of January.
  EXPECT_EQ(recusa([&] { por("dtestoque", "01/01/2024"); }),
            "Data de estoque tem que ser maior que a Data Estoque Inicial (01/01/2024) em Cadastro=>Empresa");
  EXPECT_EQ(recusa([&] { por("dtestoque", "02/01/2024"); }), "");
  EXPECT_EQ(qry().field("dtestoque").asDate(), core::Date::fromCivil(2024, 1, 2));
}

// A type that locks the NCM keeps it once the product is on an invoice or a
// purchase: the typed NCM is refused and the stored one stays.
TEST_F(SalvarProduto, ALockedNcmStaysOnceTheProductIsOnAnInvoiceOrAPurchase) {
  produto(30, "CHAPA");
  exec("update produto set nuclfiscal='84713012' where cdempresa=1 and cdproduto=30");
  exec("update tpproduto set bonuclfiscaltravar='S' where cdempresa=1 and cdtpproduto=1");
  struct Caso {
    const char* documento;
    std::string recusa;
  };
  // The documents add up: the purchase inserted for the second case is still there in the third.
  // That case expects the invoice text, so the invoice takes precedence when a product has both.
  const Caso casos[] = {
      {"", ""},
      {"insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto) values (1, 1, 1, 30)",
       "Este produto já possui uma nota de compra por isso não pode alterar o ncm"},
      {"insert into itsaida (cdempresa, cditsaida, cdproduto) values (1, 1, 30)",
       "Este produto já possui nota fiscal por isso não pode alterar o ncm"},
  };
  abrirForm();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.documento);
    if (*c.documento) exec(c.documento);
    ASSERT_TRUE(form->Abrir(30));
    form->acao("acteditar")->trigger();
    EXPECT_EQ(recusa([&] { por("nuclfiscal", "73181500"); }), c.recusa);
    EXPECT_EQ(qry().field("nuclfiscal").asString(), c.recusa.empty() ? "73181500" : "84713012");
    // Cancelling also throws away the NCM accepted in the first case, so the following cases still
    // start from the stored 84713012.
    cancelar();
  }
}

TEST_F(SalvarProduto, ChoosingAGroupCopiesItsDefaultsAsTheyAreFilled) {
  // Each kind of default is represented: filled values, a rate of 0 and a null PIS situation. They
  // don't behave alike, as a 0 rate is skipped while the null situation is copied.
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto, cdtpproduto, cdunidade, nuclfiscal, "
       "nusticms, alicms, alipi, nustpis, boipi, prcomissao) values (1, 2, 'FIXADORES', '2', 'S', 1, 2, "
       "'73181500', '00', 0, 5, null, 'S', 3)");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto) values (1, 3, 'FECHADO', '3', 'N')");
  // These values are there to be overwritten or kept: the unit 1 and PIS 70 must give way to the
  // group, and the ICMS rate of 12 must survive it.
  novo({{"alicms", "12"}, {"nustpis", "70"}, {"cdunidade", "1"}});
  por("nunivel", "2");
  EXPECT_EQ(campo("cdgrupo"), "2");
  EXPECT_EQ(campo("nmgrupo"), "FIXADORES");
  EXPECT_EQ(campo("cdunidade"), "2") << "a code the group has";
  EXPECT_EQ(campo("nuclfiscal"), "73181500");
  EXPECT_DOUBLE_EQ(qry().field("alicms").asDouble(), 12) << "a rate of 0 leaves the product's";
  EXPECT_DOUBLE_EQ(qry().field("alipi").asDouble(), 5);
  EXPECT_EQ(campo("nustpis"), "") << "an empty PIS situation empties the product's";
  EXPECT_EQ(campo("boipi"), "S");
  EXPECT_DOUBLE_EQ(qry().field("prcomissao").asDouble(), 3);

  // A group with boproduto "N" exists but takes no products; the refusal also empties the level
  // typed, so the row is not left pointing at it.
  EXPECT_EQ(recusa([&] { por("nunivel", "3"); }), "Este grupo não permite adicionar produto(s) nele.");
  EXPECT_EQ(campo("nunivel"), "");
  EXPECT_EQ(recusa([&] { por("nunivel", "9"); }), "Código 9 inexistente na tabela Grupo");
}

}  // namespace
}  // namespace orvane::stock::teste

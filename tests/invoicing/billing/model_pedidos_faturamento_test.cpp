// The orders a billing run is filled with, on copies of the template
// database: the association profile (usage file, prices, contract package,
// excess and subtotal, monthly fees, a second run adding nothing), the
// accounting-office profile (fees by value or share of the minimum wage,
// campaigns, open orders), the product quantities of a file, the monthly-fee
// products of a customer selection, and the price bands and pro-rata fees
// they read.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "invoicing/billing/model/faturamento_processo.h"
#include "services/billing/orm/listas.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane;
using invoicingtest::C;
using invoicingtest::recusa;
using core::Date;
using services::TFaturamentoMorvel;

// Writes the text byte for byte, in binary mode so that line ends and Windows-1252 bytes reach the
// reader as given. The stream is a temporary, closed at the end of its statement, so the file is
// complete when the path is returned. A name used again replaces the earlier file.
std::filesystem::path arquivo(const std::string& nome, const std::string& texto) {
  const std::filesystem::path p = testkit::testDir() / nome;
  std::ofstream(p, std::ios::binary) << texto;
  return p;
}

// Checks the two parsers of the usage file on plain strings, without a file or a database.
TEST(FaturamentoArquivo, MemberCodesAndBrazilianQuantities) {
  services::TFaturamentoArquivoCSV r;
  // The code is taken from the bracketed form or from what follows the dash. A text with neither
  // gives an empty string, not an error; refusing it is left to the import.
  const std::pair<const char*, const char*> membros[] = {
      {"ASSOCIACAO X [Código: 1234]", "1234"}, {"FULANO DE TAL - 5678", "5678"}, {"SEM CODIGO", ""}};
  for (auto [texto, codigo] : membros) {
    r.associado = texto;
    EXPECT_EQ(r.cdcliente(), codigo) << texto;
  }
  // A dot groups thousands and a comma marks decimals, so "1.234,5" is 1234.5, and spaces around
  // the number are dropped. Text that is no number, such as one with two commas, gives nullopt
  // rather than 0, so the import can tell an unreadable quantity from a real zero.
  const std::pair<const char*, std::optional<double>> quantidades[] = {
      {"1.234.567", 1234567.0}, {"1,5", 1.5}, {"1.234,5", 1234.5}, {" 2 ", 2.0},
      {"", std::nullopt},       {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
  for (auto [texto, valor] : quantidades) EXPECT_EQ(services::quantidadeBrasileira(texto), valor) << texto;
}

// Exercises the price bands and the pro-rata fee in memory, with no rows read from the database.
TEST(FaturamentoListas, BandsAndProRataFee) {
  services::TitgradeList bandas;
  // Appends a band and fills it in place through the pointer that New returns.
  auto banda = [&](double de, double ate, const char* vl) {
    auto* b = bandas.New();
    b->nufaixainicial = de;
    b->nufaixafinal = ate;
    b->vlgradevalor = C(vl);
  };
  // The two bands share the bound 10, which is the case the first expectation below settles.
  banda(0, 10, "5.00");
  banda(10, 20, "4.00");
  // 10 lies in both bands and takes the price of the first, 5.00, while 10.5 fits just the second
  // and takes 4.00. A quantity past the last band gives zero, which the price lookup treats as no
  // band found.
  EXPECT_EQ(bandas.Valor(10), C("5.00"));
  EXPECT_EQ(bandas.Valor(10.5), C("4.00"));
  EXPECT_EQ(bandas.Valor(25), C("0"));

  // March has 31 days. A customer registered on the 16th pays for the 16th to the 31st, both
  // included: 16 days, and 100.00 × 16 / 31 = 51.6129, kept to four decimals. Registration on the
  // first day, before the period or after its end leaves the fee whole.
  const Date inicio = Date::fromCivil(2025, 3, 1), fim = Date::fromCivil(2025, 3, 31);
  const std::pair<Date, const char*> cadastros[] = {{Date::fromCivil(2025, 3, 16), "51.6129"},
                                                    {Date::fromCivil(2025, 3, 1), "100"},
                                                    {Date::fromCivil(2025, 2, 10), "100"},
                                                    {Date::fromCivil(2025, 4, 1), "100"}};
  // The end of the period is passed before its start. Both are dates, so swapping them would still
  // compile.
  for (auto [cadastro, esperado] : cadastros)
    EXPECT_EQ(services::mensalidadeProporcional(C("100.00"), fim, inicio, cadastro), C(esperado));

  // A kind listed twice is found at its later place.
  services::TtpclientemensalidadeList tipos;
  // Positions count from zero: 7 stands at 0 and 2, and 8 at 1.
  for (std::int32_t cd : {7, 8, 7}) tipos.New()->cdtpclientemensalidade = cd;
  EXPECT_EQ(tipos.indice(7), 2);
  EXPECT_EQ(tipos.indice(8), 1);
  // A kind that is not listed gives -1, so a caller must test the result before using it as an
  // index.
  EXPECT_EQ(tipos.indice(9), -1);
}

// Data for the association profile, made once for the suite. The tests that bill open runs under
// numbers of their own, 1 to 5, and filter their counts by run, so orders of one test do not enter
// the sums of another.
class PerfisFaturamento : public invoicingtest::NotaFixture {
 protected:
  // The base set-up comes first because the session and the database are used right after it.
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    // The clock is fixed on a day after the billed period of March, so nothing here depends on the
    // day the tests run.
    s->fixedNow = core::DateTime::fromCivil(2025, 4, 2, 9, 0, 0);
    // Type 1 is charged monthly fees and type 9, below, is not. Tests that need customers free of
    // automatic fees create them with type 9.
    exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 1, 'SOCIO', 'S')");
    exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 9, 'AVULSO', 'N')");
    // This 100 is the fee that customer 3000, who has no contract, is expected to be billed.
    exec("insert into tpclientemensalidade (cdempresa, cdtpclientemensalidade, nmtpclientemensalidade, "
         "vltpclientemensalidade) values (1, 1, 'PADRAO', 100)");
    // Model 1: usage orders of type 5, monthly fees of type 6 with product 70,
    // subtotal product 900.
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, bopedido, cdtpfaturamentomodelo, "
         "cdtppedidoarquivo, cdtppedidomensalidade, cdprodutomensalidade, cdprodutosubtotal) values "
         "(1, 11, 'ASSOCIACAO', 'S', 1, 5, 6, 70, 900)");
    for (int p : {70, 80, 81, 900}) produto(p, "PRODUTO " + std::to_string(p));
    // At the sale price of 1.50 set below, a usage of 100 comes to 150.00, which is 50.00 over the
    // contract of 100.00.
    produto(60, "CONSULTA");
    exec("update produto set dsproduto='CONSULTA', vlvenda=1.5 where cdempresa=1 and cdproduto=60");
    // Contracts of 100.00 a month: package product 80, excess 81.
    for (int k : {1, 2})
      exec("insert into contrato (cdempresa, cdcontrato, nmcontrato, cdproduto, cdprodutoexcedente, vlcontrato, "
           "nudiascarencia) values (1, :k, 'PLANO', 80, 81, 100, 0)",
           {{"k", k}});
    // 1234 and 5678 hold one contract each, so that one can exceed its package while the other
    // stays inside it. The 0 of customer 3000 stands for no contract and leads to the monthly fee
    // instead.
    cliente(1234, "ASSOCIACAO X", 1, 1);
    cliente(5678, "FULANO DE TAL", 1, 2);
    cliente(3000, "SEM CONTRATO", 1, 0);
    // FULANO's agreed price of the consultation.
    exec("insert into itclienteproduto (cdempresa, cditclienteproduto, cdcliente, cdproduto, vlvenda) values "
         "(1, 1, 5678, 60, 1)");
  }
  // The registration date lies years before the billed period, so fees come out whole and not pro
  // rata. The fee kind is fixed at 1, the one of 100.00 made above.
  static void cliente(std::int64_t cd, const std::string& nome, int tipo, int contrato) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpcliente, cdtpclientemensalidade, "
         "cdcontrato, dtcadastrosocio) values (1, :c, :n, 35, :t, 1, :k, '2020-01-01')",
         {{"c", cd}, {"n", nome}, {"t", tipo}, {"k", contrato}});
  }
  // Opens a run in status 1, the state before any orders are generated. It bills March but is
  // dated 1 April, so a test can tell which of the two dates an order took.
  static void run(int cd, int tipo) {
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
         "dtvencimento, dtinicio, dttermino) values (1, :f, :t, 1, '2025-04-01', '2025-04-10', '2025-03-01', "
         "'2025-03-31')",
         {{"f", cd}, {"t", tipo}});
  }
  // Gives the items of a customer's orders in the run as "product=value" text, such as
  // "70=100.00". The inner query sorts by product because list joins rows in the order it receives
  // them, and the tests compare the whole string.
  static std::string itens(int run, std::int64_t cliente) {
    return persistence::TGetSQL::getStr(
        "select list(i.cdproduto || '=' || cast(i.vltotal as numeric(18,2)), ' ') from (select i.cdproduto, i.vltotal "
        "from itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido where p.cdempresa=1 and "
        "p.cdfaturamento=:f and p.cdcliente=:c order by i.cdproduto) i",
        {{"f", run}, {"c", cliente}});
  }
  // Sums the customer's orders in the run and returns cents as an integer, so 150.00 reads as
  // 15000 and no fractions are compared.
  static std::int64_t total(int run, std::int64_t cliente) {
    return num("select cast(sum(vltotal)*100 as integer) from pedido where cdempresa=1 and cdfaturamento=:f and "
               "cdcliente=:c",
               {{"f", run}, {"c", cliente}});
  }
};

// Follows one usage file through pricing, contracts and monthly fees, then runs the same file
// again to show that repeating it changes nothing.
TEST_F(PerfisFaturamento, AssociationUsagePackageExcessSubtotalAndMonthlyFees) {
  run(1, 11);
  // Saved as Windows-1252, as a spreadsheet here saves text ("\xF3" is "ó").
  const auto uso = arquivo("uso.csv",
                           "ASSOCIADO;X;QUANTIDADE;PRODUTO\r\n"
                           "ASSOCIACAO X [C\xF3" "digo: 1234];;100;CONSULTA\r\n"
                           "FULANO DE TAL - 5678;;50;CONSULTA\r\n"
                           "\r\n"
                           "FULANO DE TAL - 5678;;30;CONSULTA\r\n"
                           "ASSOCIACAO - 1000001;;9;CONSULTA\r\n");
  s->person.clear();
  // Counted beforehand, so the check below sees just the window this run opens.
  const std::size_t janelas = s->person.progresses().size();
  ASSERT_TRUE(TFaturamentoMorvel::Executar(1, uso));
  EXPECT_EQ(s->person.messages().back().text, "Importação concluída!");
  // One progress window follows the phases and is closed before the save.
  ASSERT_EQ(s->person.progresses().size(), janelas + 1);
  // The texts are searched for one by one, so neither their order nor other steps between them
  // matter. The one with "Código" also shows that the Windows-1252 byte of the file was turned
  // into UTF-8.
  const auto passos = s->person.progresses().back();
  EXPECT_TRUE(passos.closed);
  for (const char* texto : {"Planilha - Linha 1", "Cliente ASSOCIACAO X [Código: 1234] - Produto CONSULTA",
                            "Configurar valor unitário", "Gerando mensalidade... Cliente 3000",
                            "Gerando mensalidade de contrato... Cliente 1234", "Recalculando valor de contrato"})
    EXPECT_NE(std::find(passos.texts.begin(), passos.texts.end(), texto), passos.texts.end()) << texto;
  // Usage 150.00 against 100.00: package 100.00, excess 50.00, subtotal 150.00.
  EXPECT_EQ(itens(1, 1234), "60=150.00 80=100.00 81=50.00 900=150.00");
  // The order total is not the sum of its items, which would be 450.00. It is the package plus the
  // excess, 100.00 + 50.00; the usage and subtotal items inform without being charged again.
  EXPECT_EQ(total(1, 1234), 15000);
  // Two lines of one member and product: one item of 80 at the agreed 1.00;
  // usage 80.00 is inside the package.
  EXPECT_EQ(num("select count(*) from itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
                "where p.cdfaturamento=1 and p.cdcliente=5678 and i.cdproduto=60 and i.qtitem=80"),
            1);
  // 50 + 30 at 1.00 is 80.00, less than the contract's 100.00, so there is no excess item. The
  // subtotal shows the 80.00 used.
  EXPECT_EQ(itens(1, 5678), "60=80.00 80=100.00 900=80.00");
  // The package is charged in full although less was used: 100.00, not 80.00.
  EXPECT_EQ(total(1, 5678), 10000);
  // The member without contract gets the monthly fee of its kind.
  EXPECT_EQ(itens(1, 3000), "70=100.00");
  // The fee goes into an order of type 6, the billing type's setting for monthly fees, and not of
  // type 5 as usage does.
  EXPECT_EQ(num("select cdtppedido from pedido where cdfaturamento=1 and cdcliente=3000"), 6);
  // The file's line for member 1000001 neither stops the run nor gives an order. In contrast, an
  // unknown code such as 99999 in the next test makes the import fail.
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=1 and cdcliente=1000001"), 0);
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=1 and cdstpedido<>1"), 0);

  // A second run adds no package and no fee again.
  const std::int64_t pedidos = num("select count(*) from pedido where cdfaturamento=1");
  // The same run and the same file again, with the orders of the first pass already stored.
  ASSERT_TRUE(TFaturamentoMorvel::Executar(1, uso));
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=1"), pedidos);
  // Three is the package of 1234, the package of 5678 and the fee of 3000, as after the first
  // pass.
  EXPECT_EQ(num("select count(*) from itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
                "where p.cdfaturamento=1 and i.cdproduto in (80, 70)"),
            3);
  // The total is checked as well as the counts, because usage added a second time would raise the
  // excess without adding an order.
  EXPECT_EQ(total(1, 1234), 15000);
}

// Each data line of the file has a fault of a different kind. The import gathers them all before
// it refuses, so the user can correct the file in one go.
TEST_F(PerfisFaturamento, AnUnreadableUsageLineStopsTheRunBeforeWriting) {
  run(2, 11);
  const auto uso = arquivo("uso_erro.csv",
                           "ASSOCIADO;X;QUANTIDADE;PRODUTO\n"
                           "ASSOCIACAO X [Código: 1234];;1.2,3,4;CONSULTA\n"
                           "OUTRA - 99999;;1;CONSULTA\n"
                           "ASSOCIACAO X [Código: 1234];;1;RAIO X\n"
                           "SEM CODIGO;;1;CONSULTA\n"
                           "FULANO DE TAL - 5678;;-5;CONSULTA\n"
                           "FULANO DE TAL - 5678;;1;" + std::string(251, 'X') + "\n");
  const std::int64_t antes = num("select count(*) from pedido");
  s->person.clear();
  // The exception carries a general text; the details go to the single text shown to the user,
  // checked below.
  EXPECT_EQ(recusa([&] { TFaturamentoMorvel::Executar(2, uso); }), "Importação não concluída.");
  EXPECT_EQ(num("select count(*) from pedido"), antes);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  const std::string& erros = s->person.shownTexts()[0];
  EXPECT_NE(erros.find("Linha 2: não foi possível ler a quantidade 1.2,3,4."), std::string::npos) << erros;
  EXPECT_NE(erros.find("Cliente OUTRA - 99999 inexistente."), std::string::npos) << erros;
  EXPECT_NE(erros.find("Produto RAIO X inexistente."), std::string::npos) << erros;
  EXPECT_NE(erros.find("Linha 5: não foi possível ler o código do associado SEM CODIGO."), std::string::npos) << erros;
  EXPECT_NE(erros.find("Linha 6: a quantidade -5 não pode ser negativa."), std::string::npos) << erros;
  EXPECT_NE(erros.find("Linha 7: a descrição do produto passa de 250 caracteres."), std::string::npos) << erros;

  // A quantity whose value no amount holds is refused by its customer.
  EXPECT_EQ(recusa([&] {
              // Twenty nines parse as a quantity, so the line itself raises no error. The refusal
              // comes when the customer's usage is priced, which is why the message names the
              // customer and not a line.
              TFaturamentoMorvel::Executar(
                  2, arquivo("uso_enorme.csv", "ASSOCIADO;X;QUANTIDADE;PRODUTO\n"
                                               "FULANO DE TAL - 5678;;99999999999999999999;CONSULTA\n"));
            }),
            "Cliente 5678 - FULANO DE TAL: as quantidades do arquivo dão um valor fora do intervalo.");
  // Both refusals have to leave the table as it was, so the count is still the one taken before
  // the first.
  EXPECT_EQ(num("select count(*) from pedido"), antes);
}

// This import has no header line, and the product is an argument rather than a column of the file.
TEST_F(PerfisFaturamento, ProductQuantitiesOfAFileMakeOneOrderAndItemPerCustomer) {
  run(3, 11);
  // Type 9 and no contract keep fees and packages out of these customers' orders.
  cliente(123, "CLIENTE 123", 9, 0);
  cliente(999, "NAME", 9, 0);
  produto(65, "EXAME");
  exec("update produto set vlvenda=10 where cdempresa=1 and cdproduto=65");
  s->person.clear();
  // The two layouts differ in where the quantity stands: third field after a bare code, second
  // after "code - name". The lines of 123 add up to 2 + 3 = 5, at 10 each 50; 999 gets 4 × 10 =
  // 40.
  ASSERT_TRUE(services::TFaturamentoImportarProduto::Importar(3, arquivo("p.csv", "123;;2\n123;;3\n999 - NAME;4\n"), 65));
  EXPECT_EQ(s->person.messages().back().text, "A importação foi realizada com sucesso!");
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=3"), 2);
  // The order type 5 comes from the billing type's setting for file orders.
  EXPECT_EQ(persistence::TGetSQL::getStr("select cast(qtpedido as integer) || '/' || cast(vltotal as integer) from "
                                         "pedido where cdfaturamento=3 and cdcliente=123 and cdtppedido=5"),
            "5/50");
  // A second item would lengthen the list, so "5/50" also proves that both lines were merged into
  // one item.
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(cast(i.qtitem as integer) || '/' || cast(i.vltotal as integer)) "
                                         "from itpedido i join pedido p on p.cdempresa=i.cdempresa and "
                                         "p.cdpedido=i.cdpedido where p.cdfaturamento=3 and p.cdcliente=123"),
            "5/50");
  EXPECT_EQ(persistence::TGetSQL::getStr("select cast(qtpedido as integer) || '/' || cast(vltotal as integer) from "
                                         "pedido where cdfaturamento=3 and cdcliente=999"),
            "4/40");

  // A customer that does not exist writes nothing.
  const std::int64_t antes = num("select count(*) from pedido");
  // Answers are given before the call, since the question is asked while the import runs. No
  // declines to see the errors, and the import still returns false.
  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(services::TFaturamentoImportarProduto::Importar(3, arquivo("p2.csv", "123;;1\n888;;1\n"), 65));
  // The valid line of 123 is not written either: one unknown customer holds back the whole file.
  EXPECT_EQ(num("select count(*) from pedido"), antes);
  EXPECT_EQ(s->person.messages().back().text, "Há erro(s) na importação!\rDeseja visualizá-los?");
  // A negative quantity, or one whose value no amount holds, is refused by
  // its line of the file (blank lines counted, fields past the quantity not
  // read), also after a good line of the same customer.
  s->person.clear();
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  EXPECT_FALSE(services::TFaturamentoImportarProduto::Importar(
      3, arquivo("p3.csv", "123;;1\n\n \n123;;-5\n123;;99999999999999999999;" + std::string(100000, ';') + "\n"),
      65));
  EXPECT_EQ(num("select count(*) from pedido"), antes);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_EQ(s->person.shownTexts()[0],
            "Linha 4: a quantidade -5 não pode ser negativa.\n"
            "Linha 5: a quantidade 99999999999999999999 dá um valor fora do intervalo.\n");

  // A file far larger than any sheet is refused before it is read.
  const auto grande = arquivo("grande.csv", "123;;1\n");
  // Grows the file to one byte past 64 × 1024 × 1024 without the test writing that much itself.
  // One byte over is enough to tell the limit from anything larger.
  std::filesystem::resize_file(grande, 64u * 1024u * 1024u + 1u);
  EXPECT_EQ(recusa([&] { services::TFaturamentoImportarProduto::Importar(3, grande, 65); }),
            "O arquivo grande.csv passa do limite de 64 MB.");
  // The usage import keeps the same limit.
  EXPECT_EQ(recusa([&] { TFaturamentoMorvel::Executar(2, grande); }), "O arquivo grande.csv passa do limite de 64 MB.");
  // So is a device that never ends, read no further than the limit.
  EXPECT_EQ(recusa([&] { services::TFaturamentoImportarProduto::Importar(3, "/dev/zero", 65); }),
            "O arquivo zero passa do limite de 64 MB.");
  EXPECT_EQ(num("select count(*) from pedido"), antes);
}

// Covers the choice of customers by type and code range, and one order per customer with an item
// for each chosen product.
TEST_F(PerfisFaturamento, MonthlyFeeProductsForTheSelectedCustomers) {
  run(4, 11);
  // 450 lies outside the range asked for below, while 300 and 400 sit on its bounds.
  for (int c : {300, 350, 400, 450}) cliente(c, "SELECIONADO " + std::to_string(c), 9, 0);
  produto(66, "TAXA A");
  produto(67, "TAXA B");
  exec("update produto set vlvenda=50 where cdempresa=1 and cdproduto=66");
  exec("update produto set vlvenda=30 where cdempresa=1 and cdproduto=67");
  services::TFaturamentoProdutoMensalidadeR r;
  r.cdfaturamento = 4;
  // Two products at 50 and 30 make 80.00 per customer, and the expected psbruto of 2 goes with
  // those two items.
  r.produto = {66, 67};
  r.cdtpcliente = {9};
  r.cdclientei = 300;
  r.cdclientef = 400;
  const std::size_t janelas = s->person.progresses().size();
  ASSERT_TRUE(services::TFaturamentoProdutoMensalidade::Gerar(r));
  ASSERT_EQ(s->person.progresses().size(), janelas + 1);
  // The whole list is compared: one step per customer in code order, with both bounds included and
  // 450 absent.
  EXPECT_EQ(s->person.progresses().back().texts,
            (std::vector<std::string>{"Cliente 300", "Cliente 350", "Cliente 400"}));
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(cdcliente || '=' || cast(vltotal as numeric(18,2)) || '/' || "
                                         "cast(psbruto as integer), ' ') from (select * from pedido where "
                                         "cdfaturamento=4 order by cdcliente)"),
            "300=80.00/2 350=80.00/2 400=80.00/2");
  // Three customers times two products.
  EXPECT_EQ(num("select count(*) from itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
                "where p.cdfaturamento=4"),
            6);
  // The orders carry the run's billing date, 1 April, and not the start of the period or the fixed
  // clock's day.
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=4 and cdtppedido=5 and dtemissao='2025-04-01'"), 3);
  // Its orders in, the run's invoices may be generated.
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=4"), 2);
  // No range: every customer of the type.
  r.cdclientei = r.cdclientef = 0;
  r.cdfaturamento = 5;
  run(5, 11);
  ASSERT_TRUE(services::TFaturamentoProdutoMensalidade::Gerar(r));
  // Compared with the table and not with a fixed number, because other tests of this suite also
  // create customers of type 9.
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=5"),
            num("select count(*) from cliente where cdempresa=1 and cdtpcliente=9"));
}

// Looks up the agreed price in its order of preference: a band of the grade, then the agreed
// value, then zero.
TEST_F(PerfisFaturamento, AgreedPriceByGradeOrByValue) {
  // Grade 7 has the bands 0 to 10 at 5 and 10 to 20 at 4.
  exec("insert into itgrade (cdempresa, cditgrade, cdgrade, cdtpgradevalor, nufaixainicial, nufaixafinal, "
       "vlgradevalor) values (1, 1, 7, 1, 0, 10, 5)");
  exec("insert into itgrade (cdempresa, cditgrade, cdgrade, cdtpgradevalor, nufaixainicial, nufaixafinal, "
       "vlgradevalor) values (1, 2, 7, 1, 10, 20, 4)");
  exec("insert into itclienteproduto (cdempresa, cditclienteproduto, cdcliente, cdproduto, cdgrade, vlvenda) values "
       "(1, 2, 1234, 60, 7, 9)");
  using services::TControllerItClienteProduto;
  // 10.5 falls in the second band, so its 4 wins over the agreed 9 on the same row.
  EXPECT_EQ(TControllerItClienteProduto::ObterVlvenda(60, 10.5, 1234, 1), C("4"));
  EXPECT_EQ(TControllerItClienteProduto::ObterVlvenda(60, 25, 1234, 1), C("9"));  // no band: the agreed price
  // This agreement has no grade, so its value applies whatever the quantity.
  EXPECT_EQ(TControllerItClienteProduto::ObterVlvenda(60, 1, 5678, 1), C("1"));
  // Without an agreement the result is zero, not the product's own 1.50. A caller must take zero
  // as "nothing agreed" and turn to the sale price itself.
  EXPECT_EQ(TControllerItClienteProduto::ObterVlvenda(60, 1, 3000, 1), C("0"));
}

// Data for the accounting-office profile: three customers who differ in how their fee is set, two
// campaigns with different start dates and one open order.
class PerfilContabilidade : public invoicingtest::NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    s->fixedNow = core::DateTime::fromCivil(2025, 4, 2, 9, 0, 0);
    exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente, bogerarmensalidade) values (1, 1, 'CONT', 'S')");
    // Model 2 with campaigns turned on: fee orders are of type 6 with product 70, campaign orders
    // of type 7.
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, bopedido, cdtpfaturamentomodelo, "
         "cdtppedidoarquivo, cdtppedidomensalidade, cdprodutomensalidade, bocampanha, cdtppedidocampanha) values "
         "(1, 12, 'CONTABIL', 'S', 2, 5, 6, 70, 'S', 7)");
    produto(70, "HONORARIOS");
    produto(61, "CAMPANHA");
    // Two wages are on file so that the tests can tell which one a run takes. The later, 1412, is
    // in force in the billed period.
    exec("insert into salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) values "
         "(1, 1, '2024-01-01', 1320)");
    exec("insert into salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) values "
         "(1, 2, '2025-01-01', 1412)");
    // 7001 pays half the minimum wage, 7002 a fixed 250, and 7003 has neither, which raises the
    // error the tests rely on.
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpcliente, prcontrato) values "
         "(1, 7001, 'METADE', 35, 1, 50)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpcliente, vlcontrato) values "
         "(1, 7002, 'VALOR', 35, 1, 250)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdtpcliente) values (1, 7003, 'NADA', 35, 1)");
    // This campaign spans exactly the billed month and is worth 2 × 10 = 20.00. The next differs
    // just in its customer and in starting on the 5th.
    exec("insert into itclientecampanha (cdempresa, cditclientecampanha, cdcliente, cdproduto, cddigitado, dtinicio, "
         "dttermino, vlunitario, qtitem) values (1, 1, 7001, 61, '61', '2025-03-01', '2025-03-31', 10, 2)");
    exec("insert into itclientecampanha (cdempresa, cditclientecampanha, cdcliente, cdproduto, cddigitado, dtinicio, "
         "dttermino, vlunitario, qtitem) values (1, 2, 7002, 61, '61', '2025-03-05', '2025-03-31', 10, 2)");
    // An open order of the period joins the run.
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
         "values (1, 9100, '9100', 7002, 1, 3, '2025-03-10', 12)");
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
         "dtvencimento, dtinicio, dttermino) values (1, 1, 12, 1, '2025-04-01', '2025-04-10', '2025-03-01', "
         "'2025-03-31')");
  }
};

TEST_F(PerfilContabilidade, FeesByValueOrShareOfTheMinimumWageCampaignsAndOpenOrders) {
  s->person.clear();
  s->person.answer(core::ButtonNo);  // save despite the customer without fee
  const std::size_t janelas = s->person.progresses().size();
  ASSERT_TRUE(services::TFaturamentoContabilidade::Processar(1));
  // The question comes up because 7003 has no fee. Answering No skips the list and lets the save
  // go ahead for the others.
  EXPECT_EQ(s->person.messages().front().text, "Foram encontrados erros ao gerar o arquivo.\rDeseja visualizá-los?");
  ASSERT_EQ(s->person.progresses().size(), janelas + 1);
  const auto passos = s->person.progresses().back().texts;
  for (const char* texto : {"Gerando mensalidade... Cliente 7001", "Gerando campanha... Cliente 7001"})
    EXPECT_NE(std::find(passos.begin(), passos.end(), texto), passos.end()) << texto;
  // Just the start of the text is compared, leaving the order's number open.
  EXPECT_TRUE(std::any_of(passos.begin(), passos.end(),
                          [](const std::string& t) { return t.rfind("Inserindo pedido do Banco... Pedido ", 0) == 0; }));
  // 50% of 1412.00 is 706.00. The older wage would give 660.00.
  EXPECT_EQ(num("select cast(vltotal*100 as integer) from pedido where cdfaturamento=1 and cdcliente=7001 and "
                "cdtppedido=6"),
            70600);
  EXPECT_EQ(num("select cast(vltotal*100 as integer) from pedido where cdfaturamento=1 and cdcliente=7002 and "
                "cdtppedido=6"),
            25000);
  // Saving despite the error still leaves the customer without a fee out of the run; no order of
  // zero is made.
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=1 and cdcliente=7003"), 0);
  // The campaign covering the whole period gives an order; the one from the 5th does not.
  EXPECT_EQ(num("select cast(vltotal*100 as integer) from pedido where cdfaturamento=1 and cdcliente=7001 and "
                "cdtppedido=7"),
            2000);
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=1 and cdcliente=7002 and cdtppedido=7"), 0);
  // The open order is not copied: the existing row 9100 now carries the number of the run.
  EXPECT_EQ(num("select cdfaturamento from pedido where cdempresa=1 and cdpedido=9100"), 1);

  // Seeing the errors saves nothing.
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
       "dtvencimento, dtinicio, dttermino) values (1, 2, 12, 1, '2025-04-01', '2025-04-10', '2025-03-01', "
       "'2025-03-31')");
  s->person.clear();
  // Yes is the opposite choice to the first run: the list is shown, and the call returns false
  // instead of throwing.
  s->person.answer(core::ButtonYes);
  EXPECT_FALSE(services::TFaturamentoContabilidade::Processar(2));
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=2"), 0);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_NE(s->person.shownTexts()[0].find("Não foi preenchido nem o valor ou a % do contrato no cliente 7003 - NADA"),
            std::string::npos);
}

// A billing type without what the profile needs is refused, the first missing
// setting named, before any order is made.
TEST_F(PerfilContabilidade, ABillingTypeWithoutItsOrderTypesOrProductIsRefused) {
  // The text in colunas fills the last four columns of the insert: fee order type, fee product,
  // campaign switch and campaign order type. Case 14 lacks both the product and the campaign type,
  // and the message names the product, which shows the order of the checks.
  const struct {
    int tipo;
    const char* colunas;
    const char* recusa;
  } casos[] = {
      {13, "null, 70, 'S', 7", "Não esta definido o tipo de pedido para a mensalidade no tipo de faturamento."},
      {14, "6, null, 'S', null", "Não esta definido o produto da mensalidade no tipo de faturamento."},
      {15, "6, 70, 'S', null", "Não esta definido o tipo de pedido para a campanha no tipo de faturamento."},
  };
  for (const auto& c : casos) {
    const std::string t = std::to_string(c.tipo);
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, bopedido, cdtpfaturamentomodelo, "
         "cdtppedidoarquivo, cdtppedidomensalidade, cdprodutomensalidade, bocampanha, cdtppedidocampanha) values "
         "(1, " + t + ", 'SEM " + t + "', 'S', 2, 5, " + c.colunas + ")");
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
         "dtvencimento, dtinicio, dttermino) values (1, " + t + "0, " + t + ", 1, '2025-04-01', '2025-04-10', "
         "'2025-03-01', '2025-03-31')");
    // The insert builds the run's number by putting a 0 after the type, so 13 becomes 130. This
    // product has to give the same number.
    const int run = c.tipo * 10;
    EXPECT_EQ(recusa([run] { services::TFaturamentoContabilidade::Processar(run); }), c.recusa);
    EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=" + std::to_string(run)), 0);
  }
}

// A profile's orders go into a run only while it is not billed, and only the
// open orders no other run took meanwhile; the run then stands at "orders
// generated" in the same write.
TEST_F(PerfilContabilidade, ABilledRunTakesNoOrdersAndAnOrderTakenMeanwhileStaysWhereItWent) {
  // Opens a run of billing type 12 in the status given, since the cases below depend on it.
  const auto faturamento = [](int cd, int status) {
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
         "dtvencimento, dtinicio, dttermino) values (1, :f, 12, :s, '2025-04-01', '2025-04-10', '2025-03-01', "
         "'2025-03-31')",
         {{"f", cd}, {"s", status}});
  };
  // Status 4 is a run already billed.
  faturamento(4, 4);
  s->person.clear();
  s->person.answer(core::ButtonNo);
  EXPECT_EQ(recusa([] { services::TFaturamentoContabilidade::Processar(4); }), "Faturamento 4 já está faturado.");
  // Nor do the run's other order writers put orders into it.
  EXPECT_EQ(recusa([] { services::TFaturamentoCampanha::GerarCampanha(4); }), "Faturamento 4 já está faturado.");
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=4"), 0);
  // The refusals leave the status alone too; it does not fall back to 2.
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=4"), 4);

  // Run 6 takes the open order 9200 while run 5 is being made.
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
       "values (1, 9200, '9200', 7001, 1, 3, '2025-03-12', 8)");
  faturamento(5, 1);
  // A second run, which the trigger below uses to take the order away. The trigger fires when the
  // row of run 5 is updated, so 9200 moves at a point where run 5 has already chosen it.
  faturamento(6, 2);
  exec("create trigger t_teste_outro_faturamento for faturamento after update as begin "
       "if (new.cdfaturamento = 5) then update pedido set cdfaturamento = 6 where cdempresa = 1 and cdpedido = 9200; "
       "end");
  s->person.clear();
  // 7003 still has no fee, so the question comes up again. No is needed for the run to reach the
  // save, where the conflict arises.
  s->person.answer(core::ButtonNo);
  // The save must look again at whether the order is free when it takes it. Relying on the earlier
  // selection would move 9200 out of run 6 unnoticed.
  EXPECT_EQ(recusa([] { services::TFaturamentoContabilidade::Processar(5); }),
            "Pedido 9200 está em outro faturamento.");
  // Removed before the second attempt, which would otherwise lose the order in the same way.
  exec("drop trigger t_teste_outro_faturamento");
  EXPECT_EQ(num("select count(*) from pedido where cdfaturamento=5"), 0);
  // The status write that fired the trigger was undone with the rest, so the run stands at 1 again
  // and no order of it remains.
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=5"), 1);
  s->person.clear();
  s->person.answer(core::ButtonNo);
  // A failed save leaves the run fit to be processed again. The trigger's own change was undone
  // too, so 9200 is free and this time joins run 5.
  ASSERT_TRUE(services::TFaturamentoContabilidade::Processar(5));
  EXPECT_EQ(num("select cdfaturamento from pedido where cdempresa=1 and cdpedido=9200"), 5);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=5"), 2);
}

// Generates the campaign orders on their own, without the fees and open orders of the full
// profile.
TEST_F(PerfilContabilidade, CampaignsActiveOnTheRunsStartAreOrderedOnce) {
  // Ends on 28 February, the day before the run's period begins, to test the upper bound of a
  // campaign.
  exec("insert into itclientecampanha (cdempresa, cditclientecampanha, cdcliente, cdproduto, cddigitado, dtinicio, "
       "dttermino, vlunitario, qtitem) values (1, 3, 7003, 61, '61', '2025-02-01', '2025-02-28', 10, 1)");
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
       "dtvencimento, dtinicio, dttermino) values (1, 3, 12, 1, '2025-04-01', '2025-04-10', '2025-03-01', "
       "'2025-03-31')");
  // The whole result is one string, so it also proves that no other customer got an order. The
  // order is dated 1 March, the start of the period, unlike the file and fee-product orders, which
  // take the billing date.
  ASSERT_TRUE(services::TFaturamentoCampanha::GerarCampanha(3));
  // 7001's campaign runs on the 1st; 7002's starts on the 5th, 7003's ended the day before.
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(cdcliente || ':' || cast(vltotal as numeric(18,2)) || '/' || "
                                         "cdtppedido || '/' || dtemissao) from pedido where cdempresa=1 and "
                                         "cdfaturamento=3"),
            "7001:20.00/7/2025-03-01");
  // A repeat finds nothing left to order and reports that with false, not with an exception.
  EXPECT_FALSE(services::TFaturamentoCampanha::GerarCampanha(3));
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1 and cdfaturamento=3"), 1);
}

}  // namespace

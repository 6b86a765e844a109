// The template functions, called by name as a template calls them.
#include <gtest/gtest.h>

#include "platform/report/engine.h"
#include "reports/functions/classe/fast_functions.h"
#include "tests/reports/fixture.h"

namespace orvane::reports {
namespace {

using core::Value;
using reportstest::recusa;
using reportstest::ReportsFixture;

// Exercises the functions that report templates can call, from three sides: by registered name
// with loose values, as a template does, through a printed template, and directly as C++ calls
// against seeded tables. This helper serves the first: it looks the name up in the shared set and
// unwraps the text that comes back. An unknown name yields a readable sentence instead of a null
// call, so the failed comparison says which function is absent. A result that is not text throws,
// so it suits only functions returning strings.
std::string chamar(const std::string& nome, const std::vector<Value>& args) {
  const platform::report::ReportFunction* f = TFastFunctions::funcoes().find(nome);
  if (!f) return "(sem a função " + nome + ")";
  return std::get<std::string>((*f)(args));
}

TEST(ReportFunctions, MonthsAmountsInWordsCriteriaAndHours) {
  // A month outside the calendar gives empty text, not an error, so a template prints a blank.
  EXPECT_EQ(chamar("frNomeMes", {std::int64_t{13}}), "");
  EXPECT_EQ(chamar("frNomeMes", {std::int64_t{3}}), "MARÇO");
  EXPECT_EQ(chamar("FRNOMEMES", {std::int64_t{12}}), "DEZEMBRO") << "names without regard to case";
  struct Caso {
    std::vector<Value> args;
    std::string texto;
  };
  // The arguments are the amount, whether to name the currency, and how many "* " pairs to append.
  // The trailing space and the double space before "e cinquenta" are part of the expected text.
  // Round millions take "de" before Reais, and zero gives nothing at all. A length of 258 pads
  // like 2, since 258 mod 256 = 2: the count wraps as a single byte would.
  for (const Caso& c : std::vector<Caso>{
           {{1.0, true, std::int64_t{0}}, "Hum Real "},
           {{1.5, true, std::int64_t{0}}, "Hum Real  e cinquenta Centavos "},
           {{2000000.0, true, std::int64_t{0}}, "Dois milhoes de Reais "},
           {{1234.56, false, std::int64_t{0}}, "Hum mil, duzentos e trinta e quatro e cinquenta e seis"},
           {{0.0, true, std::int64_t{0}}, ""},
           {{100.0, true, std::int64_t{2}}, "Cem Reais * * "},
           {{100.0, true, std::int64_t{258}}, "Cem Reais * * "},
       })
    EXPECT_EQ(chamar("frExtenso", c.args), c.texto);
  // With the third argument left out, 120 pairs of two characters follow the words, so 10 + 240 =
  // 250 characters here.
  const std::string padrao = chamar("frExtenso", {100.0, true});
  EXPECT_EQ(padrao.size(), std::string("Cem Reais ").size() + 240) << "120 pairs by default";
  // Each part gets its own line ending, the last one included, so three parts give three endings
  // and not two.
  EXPECT_EQ(chamar("fr_set_criterio_report", {std::string("a|b|c")}), "a\r\nb\r\nc\r\n") << "three lines";
  // Hours run on past a day: 26 hours and 5 minutes stay 26:05 and do not become 02:05 of the next
  // day.
  EXPECT_EQ(chamar("fr_get_total_hora_minuto", {core::DateTime::fromMs(26 * 3600000LL + 5 * 60000)}), "26:05");
  // The mask is written with a comma for thousands and a point for decimals, while the result uses
  // the Brazilian separators.
  EXPECT_EQ(chamar("FormatFloat", {std::string("###,###,##0.00"), core::Currency::fromDouble(1234.5)}), "1.234,50");
  EXPECT_EQ(chamar("FormatDateTime", {std::string("dd/mm/yyyy hh:nn"), core::DateTime::fromCivil(2024, 3, 9, 8, 7)}),
            "09/03/2024 08:07");
  // Every list function answers under its registered name.
  for (const char* n : {"fr_get_numero_nota_do_cte", "fr_get_acessorio_locacao", "fr_get_contas_receber_pedido",
                        "fr_get_nfe_cte", "fr_get_defeito_ordem_servico", "fr_get_risco_pedido",
                        "fr_get_produto_ordem_servico", "fr_get_acessorio_ordem_servico",
                        "fr_get_defeito_encontrado_ordem_servico", "fr_get_check_list_ordem_servico",
                        "fr_get_tpsensor_produto", "fr_get_acessorio_produto"})
    EXPECT_NE(TFastFunctions::funcoes().find(n), nullptr) << n;
  // This name must stay unregistered: looking it up gives null, the same answer as for any unknown
  // name.
  EXPECT_EQ(TFastFunctions::funcoes().find("frRetornaConexaoFiredac"), nullptr);
}

// What the designer lists: each system function under "Funções Orvane" in the
// order offered, with its declaration and description as the templates know them.
TEST(ReportFunctions, EachIsOfferedWithItsDeclarationAndDescription) {
  struct Caso {
    const char* nome;
    const char* declaracao;
    const char* descricao;
  };
  // The order of this table is itself expected, as each entry is compared with the name at the
  // same position. Texts are compared exactly, including the leading space of the descriptions and
  // the uneven spacing and closing semicolons of the declarations.
  const Caso casos[] = {
      {"frExtenso", "function frExtenso(Valor : Extended; Monetario:Boolean; Tamanho:integer=120): String",
       " Retorna o valor extenso de um número"},
      {"frNomeMes", "function frNomeMes(mes:integer): String", " Retorna o nome do mês"},
      {"fr_set_criterio_report", "function fr_set_criterio_report(nm:string):String", " Retorna a lista de Critério"},
      {"fr_get_total_hora_minuto", "function fr_get_total_hora_minuto(Tempo:Variant):string;",
       " Retorna número de horas e minutos"},
      {"fr_get_numero_nota_do_cte", "function fr_get_numero_nota_do_cte(cdempresa, cdcte:string):string",
       " Retorna a lista de Número de Notas do CTE"},
      {"fr_get_acessorio_locacao", "function fr_get_acessorio_locacao(cdempresa, cdlocacao:string):string",
       " Retorna a lista de acessórios da Locação"},
      {"fr_get_contas_receber_pedido", "function fr_get_contas_receber_pedido(cdempresa, cdpedido:string):string",
       " Retorna a lista de Contas a Receber do Pedido"},
      {"fr_get_nfe_cte", "function fr_get_nfe_cte(cdempresa, cdcte:string):string", " Retorna a lista de NFE do CTE"},
      {"fr_get_defeito_ordem_servico", "function fr_get_defeito_ordem_servico(cdempresa,cdordserv:string):string",
       " Retorna a lista de defeito da Ordem de Serviço"},
      {"fr_get_risco_pedido", "function fr_get_risco_pedido(cdempresa,cdpedido,cdtprisco:string):string",
       " Retorna a lista de Risco do Paciente"},
      {"fr_get_produto_ordem_servico", "function fr_get_produto_ordem_servico(cdempresa, cdordserv:string):string",
       " Retorna a lista de produto da Ordem de Serviço"},
      {"fr_get_acessorio_ordem_servico",
       "function fr_get_acessorio_ordem_servico(cdempresa, cdordserv:string):string",
       " Retorna a lista de acessórios da Ordem de Serviço"},
      {"fr_get_defeito_encontrado_ordem_servico",
       "function fr_get_defeito_encontrado_ordem_servico(cdempresa, cdordserv:string):string",
       " Retorna a lista de defeito encontrado da Ordem de Serviço"},
      {"fr_get_check_list_ordem_servico",
       "function fr_get_check_list_ordem_servico(cdempresa, cdordserv, tipo:string; boativo:boolean):string",
       " Retorna o check list da Ordem de Serviço"},
      {"fr_get_tpsensor_produto", "function fr_get_tpsensor_produto(cdempresa, cdproduto:string):string",
       " Retorna o tipo de sensor do produto"},
      {"fr_get_acessorio_produto", "function fr_get_acessorio_produto(cdempresa, cdproduto:string):string",
       " Retorna o acessório do produto"},
  };
  const platform::report::FunctionSet& f = TFastFunctions::funcoes();
  const std::vector<std::string> nomes = f.names();
  // Stops the test before the loop could index past the end of the names. It asks for at least
  // this many, so further functions may be registered after these without breaking the test.
  ASSERT_GE(nomes.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const Caso& c = casos[i];
    EXPECT_EQ(nomes[i], c.nome) << "offered in this order";
    const platform::report::FunctionInfo* info = f.info(c.nome);
    // Has to be an ASSERT, because the lines below read through the pointer.
    ASSERT_NE(info, nullptr) << c.nome;
    EXPECT_EQ(info->category, "Funções Orvane") << c.nome;
    EXPECT_EQ(info->declaration, c.declaracao);
    EXPECT_EQ(info->description, c.descricao) << c.nome;
  }
}

// A printed fiscal form prepares its template with a set of its own; the
// system's functions still answer there, and a name of the form's own set wins.
TEST_F(ReportsFixture, EveryReportReachesTheFunctionsBesideItsOwnSet) {
  // The line calls one function of the form's own and the month function in two spellings, so it
  // shows both where a name is found and that case does not matter.
  const char* modelo = R"(report name="Funcoes"
page size=A4 margins=10,10,10,10
font family="DejaVu Sans" size=9
band title Titulo height=10
  text Linha x=0 y=0 w=190 h=8 value="[Marca()] [frNomeMes(3)] [FRNOMEMES(4)]"
)";
  // Builds a function that ignores its arguments and returns a fixed text. It keeps only the
  // pointer, which is enough because the callers pass string literals.
  auto fixo = [](const char* t) {
    return [t](const std::vector<Value>&) -> Value { return std::string(t); };
  };
  // The report receives a pointer to its set, so both sets are declared outside the loop and
  // outlive the reports that use them.
  platform::report::FunctionSet formulario, comMes;
  formulario.add("Marca", fixo("FORMULARIO"));
  comMes.add("Marca", fixo("PROPRIO"));
  comMes.add("frNomeMes", fixo("MES"));
  struct Caso {
    const platform::report::FunctionSet* set;
    // The first set has no month function, so months 3 and 4 come from the system's as MARÇO and
    // ABRIL. The second has its own, which answers both spellings with MES.
    const char* linha;
  } casos[] = {{&formulario, "FORMULARIO MARÇO ABRIL"}, {&comMes, "PROPRIO MES MES"}};
  for (const Caso& c : casos) {
    // A new report is made for each set, and the functions are given before it is prepared. Both
    // rounds write the same file, so its text is read before the next round replaces it.
    platform::report::Report r(platform::report::Template::parse(modelo));
    r.setFunctions(c.set);
    r.prepare().writePdf(pasta / "funcoes.pdf", {});
    const std::string t = reportstest::pdfText(pasta / "funcoes.pdf");
    EXPECT_NE(t.find(c.linha), std::string::npos) << t;
  }
}

TEST_F(ReportsFixture, ListFunctionsTakeCodesAsParametersAndNamesOnlyOfLettersAndDigits) {
  // The check-list type picks a table and columns by name, such as ordserv2 for "2", and a name
  // cannot be bound as a parameter, so it is limited to letters and digits. Searching for the
  // exact message tells this refusal from a database error, since the table does not exist in this
  // test.
  EXPECT_NE(recusa([] { TFastFunctions::fr_get_check_list_ordem_servico("1", "1", "x; delete from cliente", true); })
                .find("Tipo de check list inválido"),
            std::string::npos);
  // A code must be a plain code; a condition written after it is refused, not run.
  EXPECT_NE(recusa([] { TFastFunctions::fr_get_nfe_cte("1", "1 or 1=1"); }).find("Código inválido"), std::string::npos);
}

// The service orders' check-list table comes with their module; here the test
// makes the columns the lists read (the second equipment types, the orders and
// their items are the contracts schema's, the orders' payment lines the sales
// schema's).
TEST_F(ReportsFixture, ListsOfAnOrdersInstalmentsAServiceOrdersProductsAndItsCheckList) {
  script("CREATE TABLE ordserv2 (cdempresa BIGINT NOT NULL, cdordserv2 INTEGER NOT NULL, cdordserv INTEGER, "
         "cdtpequipamento2 INTEGER, boativo CHAR(1), nusequencia INTEGER, PRIMARY KEY (cdempresa, cdordserv2));\n");
  // The later instalment is stored first, so the numbering below can only come from the due dates.
  // The third row has the same order number in company 2, and would turn 1/2 into 1/3 if the
  // company were ignored.
  exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, dtvencimento, vlbaixa) values (1, 1, 7, '2024-05-10', 150.5)");
  exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, dtvencimento, vlbaixa) values (1, 2, 7, '2024-04-10', 1234.5)");
  exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, dtvencimento, vlbaixa) values (2, 3, 7, '2024-04-11', 9)");
  // The label "Parc. " opens the list once, and the instalments are joined by a bar with no bar at
  // the end.
  EXPECT_EQ(TFastFunctions::fr_get_contas_receber_pedido("1", "7"),
            "Parc. 1/2:10/04/2024 Valor.:R$ 1.234,50|2/2:10/05/2024 Valor.:R$ 150,50");
  EXPECT_EQ(TFastFunctions::fr_get_contas_receber_pedido("1", "8"), "");

  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 5, 'PARAFUSO SEXTAVADO')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv) values (1, 30, 30)");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, qtitem, vlunitario, vltotal) values (1, 1, "
       "30, 5, 12, 2.5, 30)");
  const std::string produtos = TFastFunctions::fr_get_produto_ordem_servico("1", "30");
  // The name column is 71 characters wide: the heading fills it with spaces (7 + 64) and the
  // product with dots (18 + 53), so the figures start at the same place. Each line ends in a
  // carriage return alone.
  EXPECT_EQ(produtos, "Produto" + std::string(64, ' ') + "   Qtd Valor Unitário        Total\r" + "PARAFUSO SEXTAVADO" +
                          std::string(53, '.') + "    12         2,50        30,00\r");
  EXPECT_EQ(TFastFunctions::fr_get_produto_ordem_servico("1", "31"), "") << "no heading without products";

  exec("insert into tpequipamento2 (cdempresa, cdtpequipamento2, nmtpequipamento2) values (1, 1, 'BALANCA')");
  exec("insert into tpequipamento2 (cdempresa, cdtpequipamento2, nmtpequipamento2) values (1, 2, 'SELO')");
  // The values go in by position, so they depend on the column order of the table created above.
  // The first line points to type 2 and the second to type 1, which makes the order of the lines
  // differ from that of the type codes.
  exec("insert into ordserv2 values (1, 1, 30, 2, 'S', 1)");
  exec("insert into ordserv2 values (1, 2, 30, 1, 'S', 2)");
  exec("insert into ordserv2 values (1, 3, 30, 1, 'N', 3)");
  // SELO comes first because its line does, although its type code is higher.
  EXPECT_EQ(TFastFunctions::fr_get_check_list_ordem_servico("1", "30", "2", true), "(SELO, BALANCA)");
  // False asks for the inactive lines only, not for all of them; otherwise SELO would appear here
  // too.
  EXPECT_EQ(TFastFunctions::fr_get_check_list_ordem_servico("1", "30", "2", false), "(BALANCA)");
  EXPECT_EQ(TFastFunctions::fr_get_check_list_ordem_servico("1", "99", "2", true), "") << "empty, not ()";
}

}  // namespace
}  // namespace orvane::reports

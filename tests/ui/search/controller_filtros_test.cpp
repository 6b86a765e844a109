// The filter builders: the exact condition texts, with a quote, ":" and "%" in
// every text criterion, the connector rules and what counts as not filled.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/fixture.h"
#include "ui/search/controller/filtros.h"

namespace {

using namespace orvane::ui;
using orvane::core::Currency;
using orvane::core::Value;

// The typed text of every text criterion below.
const std::string kTexto = "O'Ha:ra%";

// One row of the table below. The builders take their arguments in different orders and numbers,
// so each call is wrapped in a function that leaves open just the text to grow and the mark.
struct Caso {
  const char* nome;
  std::function<void(std::string& where, std::size_t marca)> filtro;
  const char* esperado;  // appended to the starting text " " with mark 1
};

// The comparison is exact down to the blanks. The starting text " " plus the connector " where "
// gives the two leading blanks of each expected string. Some conditions end with a blank (the
// likes, the ranges, the dates) and others do not (codes and single values), and both forms are
// fixed here.
TEST(FiltrosBusca, EachBuilderAppendsItsExactConditionAfterWhere) {
  const std::vector<Caso> casos = {
      {"comeco", [](std::string& w, std::size_t m) { AdicionarFiltroComeco(kTexto, "c", "nmcliente", w, m); },
       "  where c.nmcliente like 'O''Ha:ra%%' "},
      {"texto igual", [](std::string& w, std::size_t m) { AdicionarFiltroTextoIgual(kTexto, "c", "nmcliente", w, m); },
       "  where c.nmcliente='O''Ha:ra%' "},
      {"texto igual simples",
       [](std::string& w, std::size_t m) { AdicionarFiltroTextoIgualSimples(kTexto, "c", "nmcliente", w, m); },
       "  where c.nmcliente='O''Ha:ra%' "},
      {"codigo numerico", [](std::string& w, std::size_t m) { AdicionarFiltroCodigo("00", "c", "cdcliente", w, m); },
       "  where c.cdcliente=00"},
      {"codigo texto", [](std::string& w, std::size_t m) { AdicionarFiltroCodigo(kTexto, "c", "nupedido", w, m); },
       "  where c.nupedido='O''Ha:ra%'"},
      {"valor inteiro",
       [](std::string& w, std::size_t m) { AdicionarFiltroValor(Value(std::int64_t{42}), "c", "cdst", w, m, false); },
       "  where c.cdst=42"},
      {"valor texto",
       [](std::string& w, std::size_t m) { AdicionarFiltroValor(Value(kTexto), "c", "nuserie", w, m, true); },
       "  where c.nuserie='O''Ha:ra%'"},
      {"valor texto sem marca de texto",
       [](std::string& w, std::size_t m) { AdicionarFiltroValor(Value(kTexto), "c", "cdst", w, m, false); },
       "  where c.cdst='O''Ha:ra%'"},
      {"valor moeda",
       [](std::string& w, std::size_t m) {
         // A raw amount counts ten-thousandths: 125000 is 12.5, written with a point and without
         // trailing zeros.
         AdicionarFiltroValor(Value(Currency::fromRaw(125000)), "c", "vltotal", w, m, false);
       },
       "  where c.vltotal=12.5"},
      {"faixa 0 a 100",
       [](std::string& w, std::size_t m) {
         // A zero lower end still makes a range as long as the upper end is filled.
         AdicionarFiltroFaixaValor("c", "vltotal", w, Currency(), Currency::fromUnits(100), m);
       },
       "  where c.vltotal between 0 and 100 "},
      {"faixa 100 a 0",
       [](std::string& w, std::size_t m) {
         // The same two amounts the other way round are no range: a zero upper end counts as not
         // filled, so the first amount is compared for equality.
         AdicionarFiltroFaixaValor("c", "vltotal", w, Currency::fromUnits(100), Currency(), m);
       },
       "  where c.vltotal=100 "},
      {"faixa 100 a 50",
       [](std::string& w, std::size_t m) {
         // Two filled ends typed in descending order are swapped. Raw 505000 is 50.5, so 100 to
         // 50.5 becomes between 50.5 and 100; left as typed, the between would match no row.
         AdicionarFiltroFaixaValor("c", "vltotal", w, Currency::fromUnits(100), Currency::fromRaw(505000), m);
       },
       "  where c.vltotal between 50.5 and 100 "},
      {"faixa inteira 9 a 3", [](std::string& w, std::size_t m) { AdicionarFiltroFaixaInteiro(9, 3, "c", "qt", w, m); },
       "  where c.qt between 3 and 9 "},
      {"faixa inteira 3 a 0", [](std::string& w, std::size_t m) { AdicionarFiltroFaixaInteiro(3, 0, "c", "qt", w, m); },
       "  where c.qt=3 "},
      {"like", [](std::string& w, std::size_t m) { AdicionarFiltroLike(kTexto, "c", "dsobs", w, m, false); },
       "  where c.dsobs like 'O''Ha:ra%%' "},
      {"like contendo", [](std::string& w, std::size_t m) { AdicionarFiltroLike(kTexto, "c", "dsobs", w, m, true); },
       "  where c.dsobs like '%O''Ha:ra%%' "},
      {"like de brancos", [](std::string& w, std::size_t m) { AdicionarFiltroLike("  ", "c", "dsobs", w, m, false); },
       "  where c.dsobs like '  %' "},
      {"like duplo",
       [](std::string& w, std::size_t m) { AdicionarFiltroLikeDuplo(kTexto, "r", "d", "nmcliente", w, m, true); },
       "  where (r.nmcliente like '%O''Ha:ra%%' or d.nmcliente like '%O''Ha:ra%%') "},
      {"tipo de pessoa", [](std::string& w, std::size_t m) { AdicionarFiltroTipoPessoa("Jurídica", "c", w, m); },
       "  where c.tppessoa='J' "},
      {"pessoa fisica",
       [](std::string& w, std::size_t m) { AdicionarFiltroPessoa("Física", "123.45'.   -  ", "c", w, m); },
       "  where c.tppessoa='F'  and c.nucpf like  '123.45''.%' "},
      {"pessoa juridica sem documento",
       [](std::string& w, std::size_t m) { AdicionarFiltroPessoa("Jurídica", "", "c", w, m); },
       "  where c.tppessoa='J'  and c.nucnpj like '%' "},
      {"telefone ate o DDD",
       [](std::string& w, std::size_t m) {
         // The column list is split at "\r" as well as at "\r\n", and each column gets its own
         // like, joined by "or" inside one pair of parentheses so that a later "and" applies to
         // the whole group. The mask's blank part is cut, leaving the prefix "(11)".
         AdicionarFiltroTelefone("(11)    -    ", "c", "nufone1\rnufone2\r\nnufone3", w, m);
       },
       "  where (c.nufone1 like '(11)%'  or c.nufone2 like '(11)%'  or c.nufone3 like '(11)%' ) "},
      {"telefone completo com aspas",
       [](std::string& w, std::size_t m) { AdicionarFiltroTelefone("(11)3'22-1:1%", "c", "nufone1", w, m); },
       "  where (c.nufone1 like '(11)3''22-1:1%%' ) "},
      {"periodo",
       [](std::string& w, std::size_t m) { AdicionarFiltroPeriodo("01/02/2024", "1/3/2024", "c", "dtemissao", w, m); },
       "  where c.dtemissao between '02/01/2024' and '3/1/2024' "},
      {"um dia", [](std::string& w, std::size_t m) { AdicionarFiltroPeriodo("1/2/2024", "", "c", "dtemissao", w, m); },
       "  where c.dtemissao='2/1/2024' "},
      {"data com aspas",
       [](std::string& w, std::size_t m) { AdicionarFiltroPeriodo("1'/2/2024", "", "c", "dtemissao", w, m); },
       "  where c.dtemissao='2/1''/2024' "},
  };
  // Each builder runs three times, once for each connector situation: on a text as long as the
  // mark, on a text that has grown past it, and with mark 0.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // One blank has length 1, equal to the mark passed next, and that equality is what selects
    // "where".
    std::string where = " ";
    c.filtro(where, 1);
    EXPECT_EQ(where, c.esperado);
    // A second criterion on a text that already grew joins with "and".
    std::string segundo = where;
    // The mark stays 1 while the text is now longer, so the connector changes although the call is
    // the same.
    c.filtro(segundo, 1);
    // The 5 is the length of " and ": the earlier condition must be left as it was, with the
    // connector directly after it. The condition that follows was already compared above.
    EXPECT_EQ(segundo.substr(0, where.size() + 5), where + " and ");
    // Mark 0: the text holds its "where" already.
    std::string familia = "where c.cdempresa=1 ";
    c.filtro(familia, 0);
    // The family text has 20 characters and " and " adds 5, hence the 25. The two blanks before
    // "and" are the text's own last one and the connector's first.
    EXPECT_EQ(familia.substr(0, 25), "where c.cdempresa=1  and ") << familia;
  }
}

// Not filled means blank text, code 0 or "", a null or zero value, the text "0", a range with both
// ends zero, an untouched phone mask, a person filter without its type or a period without its
// first date. Blanks are not treated alike everywhere: the prefix and equality builders ignore
// them, while AdicionarFiltroLike searches for them, as the case "like de brancos" above shows.
TEST(FiltrosBusca, CriteriaThatAreNotFilledAddNothing) {
  // The mark is fixed at 1 inside each function, so these take the text alone.
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> vazios = {
      {"comeco de brancos", [](std::string& w) { AdicionarFiltroComeco("   ", "c", "nm", w, 1); }},
      {"igual de brancos", [](std::string& w) { AdicionarFiltroTextoIgual(" ", "c", "nm", w, 1); }},
      {"codigo 0", [](std::string& w) { AdicionarFiltroCodigo("0", "c", "cd", w, 1); }},
      {"codigo vazio", [](std::string& w) { AdicionarFiltroCodigo("", "c", "cd", w, 1); }},
      {"valor nulo", [](std::string& w) { AdicionarFiltroValor(Value(), "c", "cd", w, 1, false); }},
      {"valor zero", [](std::string& w) { AdicionarFiltroValor(Value(0), "c", "cd", w, 1, false); }},
      {"texto zero", [](std::string& w) { AdicionarFiltroValor(Value(std::string("0")), "c", "cd", w, 1, true); }},
      {"faixa 0 a 0", [](std::string& w) { AdicionarFiltroFaixaValor("c", "vl", w, Currency(), Currency(), 1); }},
      {"faixa inteira 0 a 0", [](std::string& w) { AdicionarFiltroFaixaInteiro(0, 0, "c", "qt", w, 1); }},
      {"like vazio", [](std::string& w) { AdicionarFiltroLike("", "c", "nm", w, 1, true); }},
      {"like duplo vazio", [](std::string& w) { AdicionarFiltroLikeDuplo("", "a", "b", "nm", w, 1, true); }},
      {"pessoa sem tipo", [](std::string& w) { AdicionarFiltroPessoa("", "123", "c", w, 1); }},
      {"telefone mascara vazia", [](std::string& w) { AdicionarFiltroTelefone("(  )    -    ", "c", "nufone1", w, 1); }},
      {"periodo so com a segunda data", [](std::string& w) { AdicionarFiltroPeriodo("", "01/01/2024", "c", "dt", w, 1); }},
      {"sim e nao: ambos", [](std::string& w) { AdicionarFiltroSimNao(2, "c", "boativo", w); }},
  };
  for (const auto& [nome, filtro] : vazios) {
    SCOPED_TRACE(nome);
    std::string where = " ";
    filtro(where);
    // The text must keep its single blank. A builder that wrote its connector before looking at
    // the value would leave a "where" with no condition behind it.
    EXPECT_EQ(where, " ");
  }
}

// AdicionarFiltroSimNao takes no mark and opens with "and", so a condition must already stand in
// the text. Choice 0 asks for 'S' and 1 for 'N'; choice 2, both, is among the unfilled criteria
// above.
TEST(FiltrosBusca, YesNoWritesAndRightAfterTheText) {
  std::string where = " ";
  AdicionarFiltroCodigo("12", "c", "cdcliente", where, 1);
  AdicionarFiltroSimNao(0, "c", "boativo", where);
  AdicionarFiltroSimNao(1, "c", "bobloqueado", where);
  EXPECT_EQ(where, "  where c.cdcliente=12and c.boativo='S' and c.bobloqueado='N' ");
  EXPECT_EQ(ConectorFiltro(0, "x"), "x and ");
  // The boundary of the rule: five characters against mark 5 give "where", and one character more
  // gives "and".
  EXPECT_EQ(ConectorFiltro(5, "12345"), "12345 where ");
  EXPECT_EQ(ConectorFiltro(5, "123456"), "123456 and ");
}

// The conversion goes by the position of the characters and does not check that they are digits,
// which is why "2024-01-02" comes out as "4-/20/1-02". A two-digit year is too short and gives an
// empty text.
TEST(FiltrosBusca, TypedDatesBecomeMonthFirst) {
  const std::vector<std::pair<std::string, std::string>> datas = {
      {"01/02/2024", "02/01/2024"}, {"1/2/2024", "2/1/2024"},   {"1/12/2024", "12/1/2024"},
      {"21/3/2024", "3/21/2024"},  {"2024-01-02", "4-/20/1-02"}, {"1/2/24", ""},
      {"", ""},                    {"123456789", ""},
  };
  // Nine characters can mean a one-digit day or a one-digit month: "1/12/2024" becomes "12/1/2024"
  // and "21/3/2024" becomes "3/21/2024". Nine characters without slashes give an empty text.
  for (const auto& [digitada, sql] : datas) EXPECT_EQ(DataFiltroSQL(digitada), sql) << digitada;
}

TEST(FiltrosBusca, APlaceholderIsReplacedOnceOutsideLiterals) {
  const std::string sql = "select * from t where a=:valor and b=':valor' and c=:valorx and d=:VALOR";
  // The value itself contains ":valor", which must not be replaced again once inserted. With the
  // last argument true the value is quoted and its apostrophe doubled. The longer name ":valorx"
  // is a different placeholder.
  EXPECT_EQ(SubstituirParametro(sql, "valor", "x:valor%'", true),
            "select * from t where a='x:valor%''' and b=':valor' and c=:valorx and d=:VALOR");
  // Nothing to replace: the text comes back as it was.
  EXPECT_EQ(SubstituirParametro("select 1 from rdb$database", "valor", "1", false), "select 1 from rdb$database");
  // Block comments and line comments are skipped like literals, so just the middle placeholder
  // becomes 7.
  EXPECT_EQ(SubstituirParametro("a=/* :valor */ :valor -- :valor\n", "valor", "7", false),
            "a=/* :valor */ 7 -- :valor\n");
}

// The branch filter reads its codes from the database, so it needs the session fixture; the tests
// above work on strings alone.
class FiltroFilial : public orvane::uitest::SessionFixture {};

TEST_F(FiltroFilial, ACustomerStandsForItselfAndItsBranches) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'MATRIZ')");
  // Branch 12 is inserted before branch 11, so that the expected list (10,11,12) proves an
  // ascending order and not the order of insertion.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 12, 'FILIAL B')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 11, 'FILIAL A')");
  exec("insert into clientefilial (cdempresa, cdclientefilial, cdcliente) values (1, 12, 10)");
  exec("insert into clientefilial (cdempresa, cdclientefilial, cdcliente) values (1, 11, 10)");
  // Another company's branch row: its customer 13 is none of this company's branches.
  exec("insert into empresa (cdempresa, nmempresa, rzsocial, nuinscest) values (2, 'OUTRA', 'OUTRA', 'ISENTO')");
  // Company 2 has a customer 10 of its own, so the branch row below points to the same code as
  // this company's head office. Reading branches by customer code alone would add 13 to the list.
  for (int c : {10, 13})
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, :c, 'OUTRA')", {{"c", std::int64_t{c}}});
  exec("insert into clientefilial (cdempresa, cdclientefilial, cdcliente) values (2, 13, 10)");
  std::string where = "where c.cdempresa=1 ";
  // The code arrives as text and is still written as a bare number.
  AdicionarFiltroClienteFilial(Value(std::string("10")), "c", "cdcliente", where, 0);
  EXPECT_EQ(where, "where c.cdempresa=1  and c.cdcliente in (10,11,12) ");
  std::string semFilial = " ";
  // The relation is followed downwards only: a branch stands for itself and does not bring in its
  // head office 10.
  AdicionarFiltroClienteFilial(Value(std::int64_t{11}), "c", "cdcliente", semFilial, 1);
  EXPECT_EQ(semFilial, "  where c.cdcliente in (11) ");
  // A code that is not a whole number stops before the text is touched.
  std::string intacto = " ";
  // The text begins with a valid number, so the whole of it has to be checked; reading up to the
  // first blank would accept it as 1.
  EXPECT_THROW(AdicionarFiltroClienteFilial(Value(std::string("1 or 1=1")), "c", "cdcliente", intacto, 1),
               std::invalid_argument);
  EXPECT_EQ(intacto, " ");
  // A null code is an unfilled criterion, not a bad one: nothing is thrown and nothing is added.
  AdicionarFiltroClienteFilial(Value(), "c", "cdcliente", intacto, 1);
  EXPECT_EQ(intacto, " ");
}

}  // namespace

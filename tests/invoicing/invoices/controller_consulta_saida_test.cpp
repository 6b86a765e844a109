// The rules of the invoice report screen over a real database copy: the
// family texts character for character with no list, the order of each
// family's list conditions, the inverse product selection, the group
// sub-levels, the company condition of the texts that had none, the report
// a Curve ABC node prints, the pruning by company settings, and the
// functions' messages and refusals.
#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/invoices/controller/consulta_saida.h"
#include "tests/invoicing/fixture.h"

namespace orvane::invoicingtest {
namespace {

using invoicing::TControllerConsultaSaida;
using F = TControllerConsultaSaida::Familia;

// Googletest builds a new fixture object for each test, so `c` starts fresh and a list or flag set
// in one test does not reach the next.
class ConsultaSaida : public NotaFixture {
 protected:
  TControllerConsultaSaida c;
  void SetUp() override {
    // The expected texts below spell out this company and period literally, so changing a value
    // here breaks those comparisons. The dates print month first: the 31st of March becomes
    // '03/31/2024'.
    c.cdempresa = 1;
    c.dti = core::Date::fromCivil(2024, 3, 1);
    c.dtf = core::Date::fromCivil(2024, 3, 31);
  }
  // Every list with one code of its own, so each condition can be found.
  void preencher() {
    // The group list is left empty on purpose of the checks: its condition depends on rows of the
    // grupo table, which the sub-group test inserts for itself. Codes are text, so "00" keeps both
    // digits.
    auto& l = c.listas;
    l.cdcliente = {"11"};
    l.cdrepresentante = {"12"};
    l.cduf = {"13"};
    l.cdproduto = {"14"};
    l.cdtpsaida = {"15"};
    l.cdfornecedor = {"18"};
    l.cdcondpagto = {"19"};
    l.cdtpcobranca = {"20"};
    l.cdcfop = {"5102"};
    l.nustdocumento = {"00"};
    l.cdserie = {"23"};
  }
};

TEST_F(ConsultaSaida, WithNoListFamilyAIsItsPrefixAndThePeriodHead) {
  // These comparisons cover spaces too: A, B, N and U end in a blank, X does not. B opens with
  // "and" instead of "where", so its text fits only behind a condition the query already has.
  EXPECT_EQ(c.Where(F::A), "where saida.cdempresa=1 and saida.dtemissao between '03/01/2024' and '03/31/2024' ");
  EXPECT_EQ(c.Where(F::B), "and saida.cdempresa=1 and saida.dtemissao between '03/01/2024' and '03/31/2024' ");
  EXPECT_EQ(c.Where(F::N),
            "where saida.cdempresa=1 and saida.dtemissao between '03/01/2024' and '03/31/2024' and "
            "tpsaida.boduplicata='S' ");
  // X takes no period, just the product's company.
  EXPECT_EQ(c.Where(F::X), "where produto.cdempresa=1");
  // U names its tables by the aliases p and h, so the query it joins must declare them, and its
  // period runs over dthistorico instead of dtemissao.
  EXPECT_EQ(c.Where(F::U),
            "where p.cdempresa=1 and h.dthistorico between '03/01/2024' and '03/31/2024' and h.cdcliente is not null ");
}

// Each family names its list columns in its own order.
TEST_F(ConsultaSaida, EveryFamilyListsItsConditionsInItsOrder) {
  // Without codes the families give just their heads, as the test above shows, so the lists must
  // be filled before any column can be looked for.
  preencher();
  // The order inside each inner list is the expectation itself: swapping two columns makes the
  // position check in the loop fail. E, for example, must name the customer, then the
  // representative, the product and the CFOP.
  const std::vector<std::pair<F, std::vector<std::string>>> casos = {
    {F::A, {"saida.cdcliente", "saida.cdtpsaida", "saida.nustdocumento", "saida.cdcondpagto", "cliente.cduf",
            "saida.cdfornecedor", "saida.cdrepresentante", "itsaida.cdproduto"}},
    {F::B, {"saida.cdcliente", "saida.cdtpsaida", "saida.nustdocumento", "saida.cdcondpagto", "cliente.cduf",
            "saida.cdfornecedor", "saida.cdrepresentante"}},
    {F::D, {"saida.cdcliente", "saida.cdtpsaida", "saida.nustdocumento", "saida.cdtpcobranca", "saida.cdcondpagto",
            "cliente.cduf", "saida.cdfornecedor", "saida.cdrepresentante", "itsaida.cdproduto"}},
    {F::E, {"saida.cdcliente", "saida.cdrepresentante", "itsaida.cdproduto", "itsaida.cdcfop"}},
    {F::G, {"saida.cdcliente", "saida.cdserie", "saida.cdtpcobranca", "saida.cdtpsaida", "saida.nustdocumento",
            "saida.cdcondpagto", "saida.cdfornecedor", "saida.cdrepresentante"}},
    {F::H, {"saida.cdcliente", "saida.cdcondpagto", "itsaida.cdproduto", "saida.cdtpsaida", "saida.nustdocumento",
            "saida.cdtpcobranca", "saida.cdrepresentante"}},
    {F::K, {"saida.cdcliente", "itsaida.cdproduto", "saida.cdtpsaida", "saida.nustdocumento"}},
    {F::N, {"saida.cdrepresentante", "saida.cdcliente", "saida.cdtpsaida", "saida.cdcondpagto"}},
    {F::P, {"itsaida.cdproduto", "saida.cdrepresentante", "saida.cdcliente", "saida.cdfornecedor", "saida.cdtpsaida",
            "cliente.cduf"}},
    {F::J, {"saida.cdrepresentante", "saida.cdcliente", "saida.cdfornecedor", "cliente.cduf", "saida.cdtpsaida",
            "saida.cdcondpagto"}},
    {F::R, {"saida.cdtpsaida", "saida.cdcondpagto", "saida.cdrepresentante", "saida.cdcliente", "cliente.cduf"}},
    {F::U, {"c.cdcliente", "p.cdproduto"}},
    {F::V, {"saida.cdcfop", "saida.cdtpsaida"}},
  };
  for (const auto& [familia, colunas] : casos) {
    const std::string w = c.Where(familia);
    // Holds where the previous column was found. Each later column must start strictly beyond it,
    // which turns a plain search into a check of order.
    std::size_t antes = 0;
    for (const std::string& col : colunas) {
      // The leading blank keeps a saida column from matching inside an itsaida one: "saida.cdcfop
      // in (" also occurs within "itsaida.cdcfop in (". The closing " in (" passes over conditions
      // of another form, such as the company's "=1".
      const std::size_t p = w.find(" " + col + " in (");
      // Stops the test at a missing column, because npos is the largest size_t and, stored in
      // `antes`, would make each later comparison fail as well.
      ASSERT_NE(p, std::string::npos) << static_cast<int>(familia) << " lacks " << col << ": " << w;
      EXPECT_GT(p, antes) << static_cast<int>(familia) << " " << col << ": " << w;
      antes = p;
    }
  }
  // Family C is A without the product.
  EXPECT_EQ(c.Where(F::C).find("itsaida.cdproduto"), std::string::npos);
}

TEST_F(ConsultaSaida, TheInverseSelectionNegatesOnlyAListedProduct) {
  c.boprodutoinversa = true;
  // Taken with the flag on and no product listed, then compared with the text made with the flag
  // off.
  const std::string vazio = c.Where(F::A);
  c.boprodutoinversa = false;
  EXPECT_EQ(vazio, c.Where(F::A)) << "an empty list changes nothing";
  c.listas.cdproduto = {"14"};
  // Searching for a bare "not" works because family A's head has none; U's "is not null" would
  // match.
  EXPECT_EQ(c.Where(F::A).find("not"), std::string::npos);
  c.boprodutoinversa = true;
  const std::string w = c.Where(F::A);
  EXPECT_NE(w.find("not itsaida.cdproduto in ("), std::string::npos) << w;
  // The flag is still on and product 14 still listed, so the missing "not" comes from the family
  // and not from the state.
  EXPECT_EQ(c.Where(F::K).find("not"), std::string::npos) << "family K's product is not invertible";
}

TEST_F(ConsultaSaida, AGroupTakesItsSubGroups) {
  // The level text decides the kinship: '09.01' continues '09', so 502 lies under 501, while '08'
  // is a branch of its own.
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 501, 'PAI', '09')");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 502, 'FILHO', '09.01')");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 503, 'OUTRO', '08')");
  // Just the parent is selected; 502 can reach the condition only through the level in the table.
  c.listas.cdgrupo = {"501"};
  const std::string w = c.Where(F::F);
  const std::size_t p = w.find("produto.cdgrupo in (");
  ASSERT_NE(p, std::string::npos) << w;
  // Cuts the text from the column to the first closing bracket after it, so the codes are looked
  // for in this one list and digits elsewhere in the text cannot match.
  const std::string lista = w.substr(p, w.find(')', p) - p);
  EXPECT_NE(lista.find("501"), std::string::npos) << lista;
  EXPECT_NE(lista.find("502"), std::string::npos) << lista;
  EXPECT_EQ(lista.find("503"), std::string::npos) << lista;
}

// The Curve ABC texts and the withholding reports carry the company too.
TEST_F(ConsultaSaida, CurveAbcNodesPrintTheirCrossedNumbersAndEveryTextHasTheCompany) {
  // The number in a node's words is not always the report it prints: 166 prints 167 and 167 prints
  // 166, while 165 and 168 print their own.
  const std::vector<std::pair<std::string, int>> casos = {{"165 - Curva ABC Valor por Cliente", 165},
                                                          {"166 - Curva ABC Valor por Produto", 167},
                                                          {"167 - Curva ABC Quantidade por Cliente", 166},
                                                          {"168 - Curva ABC Quantidade por Produto", 168},
                                                          {"146 - Sintético Retenção Baixa Contas a Receber", 146},
                                                          {"287 - Sintético Retenção Nota Fiscal", 287}};
  for (const auto& [no, numero] : casos) {
    const auto p = c.ImpressaoDe(no);
    ASSERT_TRUE(p) << no;
    EXPECT_EQ(p->cdreport, numero) << no;
    // The blank after the 1 matters: without it, company 10 or 12 would match too.
    EXPECT_NE(p->sqlwhere.find("saida.cdempresa=1 "), std::string::npos) << no << ": " << p->sqlwhere;
  }
  // Here the period comes first and the company last, the reverse of family A.
  EXPECT_EQ(c.CurvaABC(), "where saida.dtemissao between '03/01/2024' and '03/31/2024' and saida.cdempresa=1 ");
  // V opens with a blank and holds two ranges: the settlement date takes the screen's period,
  // while the issue date starts at 01/01/2020, well before it, and shares its end.
  EXPECT_EQ(c.Where(F::V),
            " where baixa.dtapuracao between '03/01/2024' and '03/31/2024' and saida.dtemissao between '01/01/2020' "
            "and '03/31/2024' and saida.cdempresa=1 ");
}

// The monthly cross tables: each node's row dimension and value, as its words say.
TEST_F(ConsultaSaida, EachMonthlyCrossTableTakesTheDimensionAndValueItNames) {
  // The node's words are the key and are matched as written, so a changed letter here asks for
  // another node. Each entry gives the node, its row dimension and its value column.
  const std::vector<std::tuple<std::string, std::string, std::string>> casos = {
      {"Valor Vendido Mensal (por Cliente)", "cliente", "vltotal"},
      {"Valor Vendido Mensal (por Produto)", "produto", "vltotal"},
      {"Valor do ICMS Mensal (por Uf)", "uf", "vlicms"},
      {"Valor da base IPI Mensal (por Uf)", "uf", "vlbaseipi"},
      {"Valor do Frente Mensal (por Uf)", "uf", "vlfrete"},
      {"Valor de Comissao Mensal (por Uf)", "uf", "vlcomissao"},
      {"Valor de Comissao Mensal (por Representante)", "representante", "vlcomissao"}};
  // Each node is also looked for in the report list, so a table that prints but is no longer
  // offered fails as well.
  const std::vector<std::string> nos = TControllerConsultaSaida::Relatorios(true);
  for (const auto& [no, linha, valor] : casos) {
    EXPECT_NE(std::find(nos.begin(), nos.end(), no), nos.end()) << no;
    const auto p = c.ImpressaoDe(no);
    ASSERT_TRUE(p) << no;
    // Joining both references lets one failure show the dimension and the value together.
    EXPECT_EQ(p->referenciaLinha + " " + p->referenciaValor, linha + " " + valor) << no;
  }
}

TEST_F(ConsultaSaida, SimplesNacionalAndNoRepresentativesPruneTheirNodes) {
  // These nodes are compared as whole texts, including the two blanks in "Valor do IPI  Mensal
  // (por Uf)".
  const auto podados = TControllerConsultaSaida::NosPodados(1, true, false, false);
  for (const char* n :
       {"364 - Aproveitamento Crédito PIS e COFINS", "363 - Apuração de PIS e COFINS", "348 - Sintético PIS e COFINS",
        "Valor do IPI  Mensal (por Uf)", "617 - Quantidade Vendida Mensal (por Representante)",
        "Recalcular Comissão", "Recalcular Comissão Faixa", "Ajustar Status da Locação"})
    EXPECT_NE(std::find(podados.begin(), podados.end(), n), podados.end()) << n;
  // With 4 and the three flags reversed nothing is pruned, so the nodes above go because of the
  // arguments and not by default.
  EXPECT_TRUE(TControllerConsultaSaida::NosPodados(4, false, true, true).empty());
  // With false the medicine report is left out of the list, and the first entry is still 308.
  const auto r = TControllerConsultaSaida::Relatorios(false);
  EXPECT_EQ(std::find(r.begin(), r.end(), "275 - Analítico Medicamento"), r.end());
  EXPECT_EQ(r.front(), "308 - Acompanhamento de Vendas");
}

TEST_F(ConsultaSaida, EachFunctionTellsItsMessageAndTheRentalAdjustmentNeedsOneType) {
  struct Caso {
    const char* no;
    // An empty optional means the function returned no message, which differs from an empty text.
    std::optional<std::string> mensagem;
  };
  for (const Caso& k : {Caso{"Ajustar controle de retorno", "Processo finalizado."},
                        Caso{"Ajustar custo real", "Processo finalizado."},
                        Caso{"Corrigir Valor Total e ICMS", "Correção efetuada."},
                        Caso{"Importar XML do banco", "Importação concluída."},
                        Caso{"Recalcular base PIS e COFINS", "Processo finalizado."},
                        Caso{"Recalcular Comissão Faixa", "Comissão recalculada!"},
                        Caso{"Recalcular Comissão", "Comissão recalculada!"},
                        // No title settled in the period, and no automatic
                        // production-order status: the calls report failure and say nothing.
                        Caso{"Distribuir Retenção", std::nullopt},
                        Caso{"Atualizar Status Faturado Ordem Produção", std::nullopt}}) {
    // Declared inside the loop so that a message from the previous function cannot stand in for a
    // silent one. The refusal text is checked apart, which tells a silent function from one that
    // threw.
    std::optional<std::string> m;
    const std::string erro = recusa([&] { m = c.ExecutarFuncao(k.no); });
    EXPECT_EQ(erro, "") << k.no;
    EXPECT_EQ(m, k.mensagem) << k.no;
  }
  // No type and two types are both refused, which pins the rule to exactly one and not to at least
  // one.
  for (std::vector<std::string> tipos : {std::vector<std::string>{}, std::vector<std::string>{"1", "2"}}) {
    c.listas.cdtpsaida = tipos;
    EXPECT_EQ(recusa([&] { c.ExecutarFuncao("Ajustar Status da Locação"); }),
              "Tipo de nota fiscal tem que ter somente um tipo.");
  }
}

}  // namespace
}  // namespace orvane::invoicingtest

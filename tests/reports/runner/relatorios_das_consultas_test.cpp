// Stored reports of the query screens whose figures come from the query
// itself: the representatives' cross references (a column per month, per
// day, per year), the customer labels two across with the address they
// name, and the quantity the orders still have to deliver. Each is printed
// as the screen asks for it and read back from the PDF.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/print/classe/print.h"
#include "reports/sales/impressao/relatorios_vendas.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

// A report and lines its PDF must show.
struct Esperado {
  int cdreport;
  std::vector<std::string> linhas;
};

class RelatoriosDasConsultas : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosVendas();
  }
  std::vector<std::string> imprimir(int cd, const std::string& sqlwhere) { return impresso(cd, sqlwhere); }
  void titulo(int cd, int representante, core::Date emissao, const char* valor, const char* comissao,
              int empresa = 1) {
    exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, cdrepresentante, dtemissao, vlduplicata, "
         "vlcomissao) values (:e, :d, 1, :r, :t, cast(:v as numeric(18,4)), cast(:k as numeric(18,4)))",
         {{"e", empresa}, {"d", cd}, {"r", representante}, {"t", emissao}, {"v", valor}, {"k", comissao}});
  }
  static core::Date dia(int ano, int mes, int d) { return core::Date::fromCivil(ano, mes, d); }
  // Each report printed with the condition, its lines looked for; `ausente`,
  // a text none of its pages may show.
  void conferir(const std::vector<Esperado>& casos, const std::string& onde, const std::string& ausente = {}) {
    for (const Esperado& c : casos) {
      SCOPED_TRACE(c.cdreport);
      const std::vector<std::string> l = imprimir(c.cdreport, onde);
      for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << testreport::joinLines(l);
      if (!ausente.empty()) {
        EXPECT_EQ(testreport::joinLines(l).find(ausente), std::string::npos);
      }
    }
  }
};

// ANA's titles in January and March 2026 and March 2025, BRUNO's in March
// 2026; another company's title never counts. Each cross reference puts the
// values in the column of their month, day or year, with the line's total and
// the column sums.
TEST_F(RelatoriosDasConsultas, CrossReferencesPutEachTitleInTheColumnOfItsTime) {
  script(
      "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'ALFA');"
      "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 1, 1, 'ANA');"
      "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, 2, 1, 'BRUNO');"
      "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (2, 1, 1, 'ANA');");
  titulo(1, 1, dia(2026, 1, 15), "100", "10");
  titulo(2, 1, dia(2026, 3, 10), "50", "5");
  titulo(3, 1, dia(2026, 3, 28), "25", "2.5");
  titulo(4, 1, dia(2025, 3, 5), "40", "4");
  titulo(5, 2, dia(2026, 3, 10), "200", "20");
  titulo(6, 1, dia(2026, 3, 10), "999", "99", 2);
  const std::string onde =
      "where duplicata.cdempresa=1 and duplicata.dtemissao between '01/01/2025' and '12/31/2026' ";
  // The cells from day (or month) `de` to `ate`, "0,00" but the ones given.
  auto celulas = [](int de, int ate, std::map<int, std::string> v) {
    std::string s;
    for (int i = de; i <= ate; ++i) s += (s.empty() ? "" : " ") + (v.count(i) ? v[i] : std::string("0,00"));
    return s;
  };
  const std::vector<Esperado> casos = {
      // The months of both years add up in their column.
      {238,
       {"1 ANA " + celulas(1, 12, {{1, "100,00"}, {3, "115,00"}}) + " 215,00",
        "2 BRUNO " + celulas(1, 12, {{3, "200,00"}}) + " 200,00",
        "Total Geral " + celulas(1, 12, {{1, "100,00"}, {3, "315,00"}}) + " 415,00"}},
      {239,
       {"1 ANA " + celulas(1, 12, {{1, "10,00"}, {3, "11,50"}}) + " 21,50",
        "2 BRUNO " + celulas(1, 12, {{3, "20,00"}}) + " 20,00",
        "Total Geral " + celulas(1, 12, {{1, "10,00"}, {3, "31,50"}}) + " 41,50"}},
      // Five years ending with the latest title's.
      {236,
       {"2022 2023 2024 2025 2026", "1 ANA 0,00 0,00 0,00 40,00 175,00 215,00",
        "2 BRUNO 0,00 0,00 0,00 0,00 200,00 200,00", "Total Geral 0,00 0,00 0,00 40,00 375,00 415,00"}},
      // A group per month; days 1 to 16 on the first line, 17 to 31 and the
      // total on the second.
      {240,
       {"Mês: MARÇO/2025", "1 ANA " + celulas(1, 16, {{5, "40,00"}}), celulas(17, 31, {}) + " 40,00",
        "Mês: JANEIRO/2026", "1 ANA " + celulas(1, 16, {{15, "100,00"}}), celulas(17, 31, {}) + " 100,00",
        "Mês: MARÇO/2026", "1 ANA " + celulas(1, 16, {{10, "50,00"}}), celulas(17, 31, {{28, "25,00"}}) + " 75,00",
        "2 BRUNO " + celulas(1, 16, {{10, "200,00"}}), celulas(17, 31, {}) + " 200,00",
        "Total do mês " + celulas(1, 16, {{10, "250,00"}}), celulas(17, 31, {{28, "25,00"}}) + " 275,00"}},
  };
  conferir(casos, onde, "999");
}

// Three customers make two rows of labels, two across in the order of their
// names; the billing label takes the billing address when the customer has
// one and the commercial one otherwise; the commercial label always the
// commercial one.
TEST_F(RelatoriosDasConsultas, LabelsPairTheCustomersAndTakeTheAddressTheyName) {
  script(
      "insert into municipio (cdmunicipio, cduf, nmmunicipio) values (9990001, 35, 'CAMPINAS');"
      "insert into municipio (cdmunicipio, cduf, nmmunicipio) values (9990002, 35, 'SOROCABA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente, dsendereco, dsnumero, nmbairro, nucep, cdmunicipio, cduf, "
      "dsendcbrnc, dsnumcbrnc, nmbaicbrnc, nucepcbrnc, cdmunicipiocbrnc, cdufcbrnc) values (1, 1, 'ALFA', 'RUA COMERCIAL', "
      "'1', 'CENTRO', '13000-000', 9990001, 35, 'RUA COBRANCA', '2', 'VILA', '18000-000', 9990002, 35);"
      "insert into cliente (cdempresa, cdcliente, nmcliente, dsendereco, dsnumero, nmbairro, nucep, cdmunicipio, cduf) "
      "values (1, 2, 'BETA', 'AV BRASIL', '30', 'JARDIM', '13001-000', 9990001, 35);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 3, 'GAMA');");
  const std::string onde = " where cliente.cdempresa=1 ";
  const std::vector<Esperado> casos = {
      {625,
       {"ALFA BETA", "RUA COBRANCA 2 AV BRASIL 30", "VILA JARDIM", "18000-000 SOROCABA SP 13001-000 CAMPINAS SP", "GAMA"}},
      {668,
       {"ALFA BETA", "RUA COMERCIAL 1 AV BRASIL 30", "CENTRO JARDIM", "13000-000 CAMPINAS SP 13001-000 CAMPINAS SP",
        "GAMA"}},
  };
  conferir(casos, onde);
}

// What the orders still have to deliver: an item's quantity less what was
// delivered and cancelled, nothing for an order whose status is cancelled;
// the order book against the product's stock.
TEST_F(RelatoriosDasConsultas, TheOrderBookLeavesOutWhatWasDeliveredOrCancelled) {
  scriptComEstoque(
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
      "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'PARAFUSO');"
      "insert into stpedido (cdempresa, cdstpedido, nmstpedido) values (1, 91, 'ABERTO');"
      "insert into stpedido (cdempresa, cdstpedido, nmstpedido, bocancelado) values (1, 92, 'CANCELADO', 'S');"
      "insert into pedido (cdempresa, cdpedido, cdcliente, cdstpedido, dtemissao) values (1, 1, 1, 91, '2026-03-10');"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, qtcancelado, vltotal) "
      "values (1, 1, 1, 1, 10, 3, 1, 200);"
      "insert into pedido (cdempresa, cdpedido, cdcliente, cdstpedido, dtemissao) values (1, 2, 1, 92, '2026-03-12');"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, vltotal) values (1, 2, 2, 1, 5, 50);");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=4 where cdempresa=1 and cdproduto=1"));
  const std::string onde = "where pedido.cdempresa=1 and pedido.dtemissao between '03/01/2026' and '03/31/2026' ";
  const std::vector<Esperado> casos = {
      {5, {"1 PARAFUSO 15,000 3,000 6,000 4,000 -2,000", "Total geral 15,000 3,000 6,000"}},
      // The open quantity valued at the item's average price (200 / 10).
      {395, {"1 ALFA PARAFUSO 10,000 3,000 6,000 120,00", "2 ALFA PARAFUSO 5,000 0,000 0,000 0,00",
             "Total geral 6,000 120,00"}},
  };
  conferir(casos, onde);
}

// The catalogue's quotation condition starts with the session company: the
// quotation reports show the session company's only, with or without the
// catalogue's filters.
TEST_F(RelatoriosDasConsultas, CatalogueQuotationsKeepToTheSessionCompany) {
  script(
      "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'OMEGA');"
      "insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao) values (1, 1, 1, '2026-03-10');"
      "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, vltotal) values (1, 1, 1, 2, 80);"
      "insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao) values (2, 1, 1, '2026-03-10');"
      "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, vltotal) values (2, 1, 1, 5, 999);");
  reports::EstadoFiltros semFiltro, marco;
  semFiltro.cdempresa = marco.cdempresa = 1;
  marco.datas["dtemissao"] = {core::Date::fromCivil(2026, 3, 1), core::Date::fromCivil(2026, 3, 31)};
  for (const reports::EstadoFiltros* e : {&semFiltro, &marco}) {
    const std::string onde = reports::criterios::Montar("WhereOrcamento", *e);
    SCOPED_TRACE(onde);
    const std::vector<std::string> l = imprimir(390, onde);
    EXPECT_TRUE(testreport::hasLine(l, "1 ALFA 1 2,000 80,00")) << testreport::joinLines(l);
    EXPECT_TRUE(testreport::hasLine(l, "Total geral 1 2,000 80,00")) << testreport::joinLines(l);
    EXPECT_EQ(testreport::joinLines(l).find("OMEGA"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvane::reportstest

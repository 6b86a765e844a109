// The report catalogue's quotation and service-order reports whose figures
// are worked out over several rows: the quotations set against the orders
// their items became (per customer, month, year and quotation, with the
// shares of the whole), and the service orders grouped by the break the user
// chose. Each is printed with the conditions the catalogue builds and read
// back from the PDF; another company's documents never count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

class OrcamentosDoCatalogo : public ReportsFixture {
 protected:
  std::string imprimir(int cd, const std::string& sqlwhere, const std::string& sqlwhere2 = {}) {
    return testreport::joinLines(impresso(cd, sqlwhere, sqlwhere2));
  }
  static void conferir(const std::string& texto, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) EXPECT_NE(texto.find(l + "\n"), std::string::npos) << l << "\n" << texto;
    EXPECT_EQ(texto.find("OUTRA"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("1.000,00"), std::string::npos) << texto;
  }
  static core::Date dia(int ano, int mes, int d) { return core::Date::fromCivil(ano, mes, d); }
};

// ALFA's quotations: 100 in January 2026 (80 of it ordered) and 50 in March
// (never ordered); BETA's: 200 in March 2026 (all ordered, in March) and 40 in
// November 2025. The other company's 1000, ordered whole, never counts.
TEST_F(OrcamentosDoCatalogo, ThePerformanceSetsWhatWasQuotedAgainstWhatBecameAnOrder) {
  script(
      "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'OUTRA ALFA');");
  struct Orcamento {
    int empresa, codigo, cliente;
    core::Date emissao;
    const char* valor;
    const char* pedido;  // the order item made from the quotation's item, when any
    core::Date emissaoPedido;
  };
  for (const Orcamento& o : std::vector<Orcamento>{{1, 1, 1, dia(2026, 1, 10), "100", "80", dia(2026, 1, 15)},
                                                   {1, 2, 1, dia(2026, 3, 5), "50", nullptr, {}},
                                                   {1, 3, 2, dia(2026, 3, 20), "200", "200", dia(2026, 3, 22)},
                                                   {1, 4, 2, dia(2025, 11, 2), "40", nullptr, {}},
                                                   {2, 1, 1, dia(2026, 3, 10), "1000", "1000", dia(2026, 3, 12)}}) {
    exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao, vltotal) values "
         "(:e, :o, :c, :d, cast(:v as numeric(18,4)))",
         {{"e", o.empresa}, {"o", o.codigo}, {"c", o.cliente}, {"d", o.emissao}, {"v", std::string(o.valor)}});
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, vltotal) values "
         "(:e, :o, :o, 1, cast(:v as numeric(18,4)))",
         {{"e", o.empresa}, {"o", o.codigo}, {"v", std::string(o.valor)}});
    if (!o.pedido) continue;
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, dtemissao) values (:e, :o, :c, :d)",
         {{"e", o.empresa}, {"o", o.codigo}, {"c", o.cliente}, {"d", o.emissaoPedido}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cditorcamento, qtitem, vltotal) values "
         "(:e, :o, :o, :o, 1, cast(:v as numeric(18,4)))",
         {{"e", o.empresa}, {"o", o.codigo}, {"v", std::string(o.pedido)}});
  }
  reports::EstadoFiltros estado;
  estado.cdempresa = 1;
  auto onde = [&] {
    return std::make_pair(reports::criterios::Montar("WhereOrcamentoProduto", estado),
                          reports::criterios::Montar("WherePedido", estado));
  };
  struct Caso {
    int cdreport;
    std::vector<std::string> linhas;
  };
  // Every quotation and order of the company.
  const auto [tudo, tudo2] = onde();
  for (const Caso& c : std::vector<Caso>{
           {271,
            {"1 ALFA 2 150,00 1 80,00 53,33 50,00", "2 BETA 2 240,00 1 200,00 83,33 50,00",
             "Total geral 4 390,00 2 280,00 71,79 50,00"}},
           {272,
            {"NOVEMBRO/2025 1 40,00 0 0,00 0,00 0,00", "JANEIRO/2026 1 100,00 1 80,00 80,00 100,00",
             "MARÇO/2026 2 250,00 1 200,00 80,00 50,00", "Total geral 4 390,00 2 280,00 71,79 50,00"}},
           {273,
            {"2025 1 40,00 0 0,00 0,00 0,00", "2026 3 350,00 2 280,00 80,00 66,67",
             "Total geral 4 390,00 2 280,00 71,79 50,00"}},
           {274,
            {"4 02/11/2025 2 BETA 40,00 0,00 0,00 0", "1 10/01/2026 1 ALFA 100,00 80,00 80,00 1",
             "2 05/03/2026 1 ALFA 50,00 0,00 0,00 0", "3 20/03/2026 2 BETA 200,00 200,00 100,00 1",
             "Total geral: 4 orçamentos, 2 em pedido 390,00 280,00 71,79", "Orçamentos que viraram pedido: 50,00 %"}},
       }) {
    SCOPED_TRACE(c.cdreport);
    conferir(imprimir(c.cdreport, tudo, tudo2), c.linhas);
  }
  // March's quotations and orders, and then BETA's alone: the screen's dates
  // and customer list reach both conditions.
  estado.datas["dtemissao"] = {dia(2026, 3, 1), dia(2026, 3, 31)};
  const auto [marco, marco2] = onde();
  conferir(imprimir(271, marco, marco2),
           {"1 ALFA 1 50,00 0 0,00 0,00 0,00", "2 BETA 1 200,00 1 200,00 100,00 100,00",
            "Total geral 2 250,00 1 200,00 80,00 50,00"});
  estado.listas["fcdcliente"] = {"2"};
  const auto [beta, beta2] = onde();
  const std::string soBeta = imprimir(271, beta, beta2);
  conferir(soBeta, {"2 BETA 1 200,00 1 200,00 100,00 100,00", "Total geral 1 200,00 1 200,00 100,00 100,00"});
  EXPECT_EQ(soBeta.find("ALFA"), std::string::npos) << soBeta;
}

// Three service orders of the company (and one of another) grouped by
// customer and then by status: each group with its orders, count and totals,
// the grand total the same either way.
TEST_F(OrcamentosDoCatalogo, TheServiceOrdersGroupByTheBreakChosen) {
  script(
      "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA');"
      "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'OUTRA ALFA');"
      "insert into stordserv (cdempresa, cdstordserv, nmstordserv) values (1, 501, 'ABERTA');"
      "insert into stordserv (cdempresa, cdstordserv, nmstordserv) values (1, 502, 'FECHADA');"
      "insert into stordserv (cdempresa, cdstordserv, nmstordserv) values (2, 501, 'OUTRA ABERTA');");
  struct Ordem {
    int empresa, codigo, cliente, status;
    const char* itens;
    const char* total;
  };
  for (const Ordem& o : std::vector<Ordem>{
           {1, 1, 1, 501, "100", "110"}, {1, 2, 2, 501, "50", "50"}, {1, 3, 1, 502, "30", "35"}, {2, 1, 1, 501, "1000", "1000"}}) {
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdcliente, cdstordserv, dtentrada, vltotal) values "
         "(:e, :o, :o, :c, :s, '2026-03-10', cast(:t as numeric(18,4)))",
         {{"e", o.empresa}, {"o", o.codigo}, {"c", o.cliente}, {"s", o.status}, {"t", std::string(o.total)}});
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, qtitem, vltotal) values "
         "(:e, :o, :o, 1, cast(:i as numeric(18,4)))",
         {{"e", o.empresa}, {"o", o.codigo}, {"i", std::string(o.itens)}});
  }
  struct Caso {
    const char* quebra;
    std::vector<std::string> linhas;
  };
  for (const Caso& c : std::vector<Caso>{
           {"Cliente",
            {"ALFA", "Total ALFA: 2 ordens 130,00 145,00", "BETA", "Total BETA: 1 ordens 50,00 50,00",
             "Total geral: 3 ordens 180,00 195,00"}},
           {"Status",
            {"ABERTA", "Total ABERTA: 2 ordens 150,00 160,00", "FECHADA", "Total FECHADA: 1 ordens 30,00 35,00",
             "Total geral: 3 ordens 180,00 195,00"}},
       }) {
    SCOPED_TRACE(c.quebra);
    reports::EstadoFiltros estado;
    estado.cdempresa = 1;
    estado.quebra = c.quebra;
    sessao->qreportvfieldquebra = "'nm" + reports::criterios::ColunaQuebra(estado.quebra) + "'";
    conferir(imprimir(55, reports::criterios::Montar("WhereOrdServQuebra", estado)), c.linhas);
  }
}

// Every filter of the reports' tabs filled at once: each clause the catalogue
// writes names a column the report's query reaches (an unknown one fails the
// print before any row is read); with nothing to match, each says so.
TEST_F(OrcamentosDoCatalogo, EveryFilterOfTheirTabsReachesAColumnOfTheQuery) {
  reports::EstadoFiltros estado;
  estado.cdempresa = 1;
  for (const char* l : {"fcdcliente", "fcdrepresentante", "fcdstorcamento", "fcdcondpagto", "fcdtpcobranca",
                        "fcdproduto", "fcdtporcamento", "fcdtppedido", "fcdtpcliente", "fcdstordserv", "fcdtpordserv",
                        "fcdprioridade", "fcdetapa", "fcdfuncionarioatendente", "fcdfuncionariotecnico"})
    estado.listas[l] = {"1"};
  for (const char* d : {"dtemissao", "dtentrada", "dtsaida"}) estado.datas[d] = {dia(2026, 3, 1), dia(2026, 3, 31)};
  estado.quebra = "Etapa";
  sessao->qreportvfieldquebra = "'nm" + reports::criterios::ColunaQuebra(estado.quebra) + "'";
  struct Caso {
    int cdreport;
    const char* where;
    const char* where2;
  };
  for (const Caso& c : std::vector<Caso>{{60, "WhereOrcamentoProduto", ""},
                                         {140, "WhereOrcamentoProduto", ""},
                                         {61, "WhereOrcamentoProduto", ""},
                                         {97, "WhereOrcamento", ""},
                                         {422, "WhereOrcamento", ""},
                                         {271, "WhereOrcamentoProduto", "WherePedido"},
                                         {272, "WhereOrcamentoProduto", "WherePedido"},
                                         {273, "WhereOrcamentoProduto", "WherePedido"},
                                         {274, "WhereOrcamentoProduto", "WherePedido"},
                                         {55, "WhereOrdServQuebra", ""}}) {
    SCOPED_TRACE(c.cdreport);
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = c.cdreport;
    r.sqlwhere = reports::criterios::Montar(c.where, estado);
    if (*c.where2) r.sqlwhere2 = reports::criterios::Montar(c.where2, estado);
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "filtros" + std::to_string(c.cdreport);
    try {
      reports::TfrmPrint::print(r);
      ADD_FAILURE() << "printed with nothing to match";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Não existem Registros para este Relatório.") << r.sqlwhere;
    }
  }
}

}  // namespace
}  // namespace orvane::reportstest

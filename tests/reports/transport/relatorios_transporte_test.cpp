// The transport reports of the report catalogue, printed with the condition
// the catalogue builds and read back from the PDF: the carriers' receipts
// (RPA) by carrier, by day and by month with their INSS, the customers each
// carrier served, the shipments' freight against their CT-e, and the PIS and
// COFINS credits of the CT-e's receipt payables. Another company's rows, a
// cancelled document and a freight of nothing never count.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/hr/impressao/relatorios_pessoal.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

// A report, the catalogue's WHERE text it is printed with, and lines its
// PDF must show.
struct Caso {
  int cdreport;
  std::string onde;
  std::vector<std::string> linhas;
};

core::Date em2026(int mes, int d) { return core::Date::fromCivil(2026, mes, d); }

class RelatoriosTransporte : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosPessoal();
    script(
        "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'ALFA');"
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf, nuinss, "
        "nudependentes) values (1, 1, 'JOAO FRETES', 'F', '12345678909', '1201', 2);"
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucnpj) values "
        "(1, 2, 'RAPIDO SUL', 'J', '11222333000181');"
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf) values "
        "(2, 1, 'JOAO FRETES', 'F', '12345678909');");
  }
  // An invoice of the company with its carrier, value, gross weight, freight
  // and document status.
  void nota(int empresa, int cd, int cliente, int transportadora, core::Date emissao, const char* valor,
            const char* peso, const char* frete, const char* situacao = "00") {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdtransportadora, dtemissao, tpentsai, vltotal, "
         "psbruto, vlfrete, nustdocumento) values (:e, :c, :n, :k, :t, :d, 'S', cast(:v as numeric(18,4)), "
         "cast(:p as double precision), cast(:f as numeric(18,4)), :s)",
         {{"e", empresa}, {"c", cd}, {"n", cd - 490}, {"k", cliente}, {"t", transportadora}, {"d", emissao},
          {"v", std::string(valor)}, {"p", std::string(peso)}, {"f", std::string(frete)},
          {"s", std::string(situacao)}});
  }
  // A CT-e of 500 whose carrier 1 was paid through a payable of the same code
  // to the supplier.
  void cteComPagamento(int empresa, int cd, core::Date emissao, const char* situacao, int fornecedor,
                       const char* valor) {
    exec("insert into autpagto (cdempresa, cdautpagto, cdfornecedor, dtemissao, vlautpagto) values "
         "(:e, :c, :f, :d, cast(:v as numeric(18,4)))",
         {{"e", empresa}, {"c", cd}, {"f", fornecedor}, {"d", emissao}, {"v", std::string(valor)}});
    exec("insert into cte (cdempresa, cdcte, nucte, dtemissao, nustdocumento, vlservico, cdremetente, cdufinicio, "
         "cdmunicipiotermino) values (:e, :c, :n, :d, :s, 500, 1, 35, 3550308)",
         {{"e", empresa}, {"c", cd}, {"n", cd}, {"d", emissao}, {"s", std::string(situacao)}});
    exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdautpagto) values (:e, :c, 1, :a)",
         {{"e", empresa}, {"c", cd}, {"a", cd}});
  }
  std::vector<std::string> imprimir(int cd, const std::string& sqlwhere) { return impresso(cd, sqlwhere); }
  // Each report printed with its condition shows its lines and nothing of
  // company 2 or of a cancelled document, whose every figure is 999.
  void conferir(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.cdreport);
      const std::vector<std::string> l = imprimir(c.cdreport, c.onde);
      for (const std::string& e : c.linhas)
        EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << testreport::joinLines(l);
      EXPECT_EQ(testreport::joinLines(l).find("999"), std::string::npos) << testreport::joinLines(l);
    }
  }
  // The catalogue's WHERE text over March and April 2026, with the codes
  // chosen on its tabs.
  static std::string onde(const std::string& texto, std::map<std::string, std::vector<std::string>> listas = {}) {
    reports::EstadoFiltros e;
    e.cdempresa = 1;
    e.datas["dtemissao"] = {em2026(3, 1), em2026(4, 30)};
    e.listas = std::move(listas);
    return reports::criterios::Montar(texto, e);
  }
};

// JOAO, a natural person, has four receipts: 1,000 and 3,000 and 1,000 in
// March, 250 in April; RAPIDO SUL, a company, one of 400 in March and an
// invoice without freight. A cancelled receipt of JOAO's and one of company
// 2 stay out. The table in force takes 20 % of the freight as the INSS base
// and 11 % of it as INSS, at most 100 a month: JOAO's March makes 110 and
// withholds 100; a company withholds none.
TEST_F(RelatoriosTransporte, TheCarriersReceiptsAddUpByCarrierDayAndMonth) {
  script(
      "insert into tabirpf (cdtabirpf, nmtabirpf, dtemissao, prbaseinss, prinss, vlinss) values "
      "(501, 'IRPF 2025', '2025-01-01', 20, 11, 80);"
      "insert into tabirpf (cdtabirpf, nmtabirpf, dtemissao, prbaseinss, prinss, vlinss) values "
      "(502, 'IRPF 2026', '2026-01-01', 20, 11, 100);");
  nota(1, 501, 1, 1, em2026(3, 10), "10000", "100", "1000");
  nota(1, 502, 1, 1, em2026(3, 20), "20000", "200", "3000");
  nota(1, 503, 2, 1, em2026(3, 20), "5000", "50", "1000");
  nota(1, 504, 1, 1, em2026(4, 2), "2500", "25", "250");
  nota(1, 505, 2, 2, em2026(3, 10), "4000", "40", "400");
  nota(1, 508, 2, 2, em2026(3, 25), "100", "1", "0");
  nota(1, 506, 1, 1, em2026(3, 15), "999", "999", "999", "02");
  nota(2, 507, 1, 1, em2026(3, 10), "999", "999", "999");
  const std::string rpa = onde("WhereRPA");
  const std::vector<Caso> casos = {
      {6,
       rpa,
       {"1 - JOAO FRETES CPF/CNPJ 12345678909 INSS 1201", "501 11 10/03/2026 ALFA 1.000,00",
        "503 13 20/03/2026 BETA 1.000,00", "504 14 02/04/2026 ALFA 250,00", "Total da transportadora (4 RPA) 5.250,00",
        "2 - RAPIDO SUL CPF/CNPJ 11222333000181 INSS", "Total da transportadora (1 RPA) 400,00",
        "Total geral (5 RPA) 5.650,00"}},
      {6,
       onde("WhereRPA", {{"fcdtransportadora", {"2"}}}),
       {"505 15 10/03/2026 BETA 400,00", "Total geral (1 RPA) 400,00"}},
      {7,
       rpa,
       {"JOAO FRETES 12345678909 2 0,00 0,00 5.000,00 250,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 5.250,00",
        "Total Geral 0,00 0,00 5.400,00 250,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 5.650,00"}},
      {8,
       rpa,
       {"1 - JOAO FRETES CPF/CNPJ 12345678909 INSS 1201", "MARÇO/2026 3 5.000,00 1.000,00 100,00",
        "ABRIL/2026 1 250,00 50,00 5,50", "Total da transportadora 4 5.250,00 1.050,00 105,50",
        "MARÇO/2026 1 400,00 0,00 0,00", "Total da transportadora 1 400,00 0,00 0,00",
        "Total geral 5 5.650,00 1.050,00 105,50"}},
      {9,
       rpa,
       {"1 JOAO FRETES 12345678909 1201 2 4 10/03/2026 02/04/2026 5.250,00",
        "2 RAPIDO SUL 11222333000181 0 1 10/03/2026 10/03/2026 400,00", "Total geral (2 transportadoras) 5 5.650,00"}},
      {10,
       rpa,
       {"Dia 10/03/2026", "501 1 JOAO FRETES 12345678909 11 ALFA 1.000,00",
        "505 2 RAPIDO SUL 11222333000181 15 BETA 400,00", "Total do dia 10/03/2026 (2 RPA) 1.400,00",
        "Total do dia 20/03/2026 (2 RPA) 4.000,00", "Total do dia 02/04/2026 (1 RPA) 250,00",
        "Total geral (5 RPA) 5.650,00"}},
      // Every invoice with a carrier, its freight or none.
      {3,
       onde("WhereSaidaTransportadora"),
       {"Transportadora 1 - JOAO FRETES", "1 ALFA 3 02/04/2026 32.500,00 325,000 4.250,00",
        "2 BETA 1 20/03/2026 5.000,00 50,000 1.000,00",
        "Total da transportadora (2 clientes) 4 37.500,00 375,000 5.250,00", "Transportadora 2 - RAPIDO SUL",
        "2 BETA 2 25/03/2026 4.100,00 41,000 400,00", "Total geral 6 41.600,00 416,000 5.650,00"}},
      {3,
       onde("WhereSaidaTransportadora", {{"fcdtransportadora", {"2"}}}),
       {"2 BETA 2 25/03/2026 4.100,00 41,000 400,00", "Total geral 2 4.100,00 41,000 400,00"}},
  };
  conferir(casos);
}

// A shipment of JOAO's carries two invoices: one became CT-e 501, whose 500
// are 8 over the invoice's 480 of freight and 12 of toll; the other has no
// CT-e yet. The CT-e's carriers were paid through payables: 400 to a natural
// person and 1,000 to a company of the real-profit regime in March, 800 to
// the person and 100 to a supplier of no person type (no credit) in April;
// a cancelled CT-e's, a company's without a regime and company 2's stay out.
TEST_F(RelatoriosTransporte, ShipmentsAndTheCtePayablesShowTheirFreightAndCredits) {
  script(
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (1, 501, 'JOAO', 'F');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, tpregime) values "
      "(1, 502, 'RAPIDO', 'J', 'R');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (1, 503, 'SEM REGIME', 'J');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 504, 'SEM TIPO');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (2, 501, 'JOAO', 'F');");
  cteComPagamento(1, 501, em2026(3, 12), "00", 501, "400");
  cteComPagamento(1, 502, em2026(3, 20), "00", 502, "1000");
  cteComPagamento(1, 503, em2026(4, 5), "00", 501, "800");
  cteComPagamento(1, 507, em2026(4, 20), "00", 504, "100");
  cteComPagamento(1, 504, em2026(3, 15), "02", 501, "999");
  cteComPagamento(1, 505, em2026(3, 15), "00", 503, "999");
  cteComPagamento(2, 506, em2026(3, 15), "00", 501, "999");
  script(
      "insert into embarque (cdempresa, cdembarque, cdtransportadora, vlfretepeso, dtemissao) values "
      "(1, 501, 1, 0.5, '2026-03-11');"
      "insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, cddestinatario, nunota, nuserie, "
      "dtemissao, vltotal, vlfrete, psbruto, vlpedagio, cdcte) values "
      "(1, 501, 501, 1, 2, '1001', '1', '2026-03-11', 10000, 480, 250, 12, 501);"
      "insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, cddestinatario, nunota, nuserie, "
      "dtemissao, vltotal, vlfrete, psbruto, vlpedagio) values "
      "(1, 502, 501, 1, 2, '1002', '1', '2026-03-11', 2000, 90, 40, 0);"
      "insert into embarque (cdempresa, cdembarque, cdtransportadora, dtemissao) values (2, 502, 1, '2026-03-11');"
      "insert into itembarque (cdempresa, cditembarque, cdembarque, cdremetente, nunota, dtemissao, vltotal, "
      "vlfrete) values (2, 503, 502, 1, '1003', '2026-03-11', 999, 999);");
  const std::string totalEmbarque = "12.000,00 290,000 570,00 12,00 500,00 8,00";
  const std::vector<Caso> casos = {
      {53,
       onde("WhereEmbarque"),
       {"Embarque 501 de 11/03/2026 - Transportadora 1 JOAO FRETES Frete peso 0,50",
        "1001 1 11/03/2026 ALFA BETA 10.000,00 250,000 480,00 12,00 501 500,00 8,00",
        "1002 1 11/03/2026 ALFA BETA 2.000,00 40,000 90,00 0,00 SEM CT-E 0,00 0,00",
        "Total do embarque (2 notas) " + totalEmbarque, "Total geral (2 notas) " + totalEmbarque}},
      {53, onde("WhereEmbarque", {{"fcdtransportadora", {"1"}}}), {"Total geral (2 notas) " + totalEmbarque}},
      {104,
       onde("WhereCTe"),
       {"Mês: MARÇO/2026", "60 1,2375 60 5,7000 1 400,00 4,95 22,80", "50 1,6500 50 7,6000 1 1.000,00 16,50 76,00",
        "Total do mês 2 1.400,00 21,45 98,80", "Mês: ABRIL/2026", "60 1,2375 60 5,7000 1 800,00 9,90 45,60",
        "50 0,0000 50 0,0000 1 100,00 0,00 0,00", "Total do mês 2 900,00 9,90 45,60",
        "Total geral 4 2.300,00 31,35 144,40"}},
      {104,
       onde("WhereCTe", {{"fcdremetente", {"1"}}, {"fcdufinicio", {"35"}}, {"fcdmunicipiotermino", {"3550308"}}}),
       {"Total geral 4 2.300,00 31,35 144,40"}},
  };
  conferir(casos);
}

}  // namespace
}  // namespace orvane::reportstest

// The shipped title reports whose figures are more than a column's sum, as the
// query screens ask for them and as the page reads: the position of the
// receivables and payables at a day (what each title still owed then, a
// settlement after that day not counted, the age bands), the products of
// the receivables' invoices (an item counted once however many titles its
// invoice has), and another company's titles left out when no company is
// chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "finance/titles/payables/controller/consulta_autpagto.h"
#include "finance/titles/receivables/controller/consulta_duplicata.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using CD = finance::TControllerConsultaDuplicata;
using CP = finance::TControllerConsultaAutpagto;

core::Date dia(int d, int m) { return core::Date::fromCivil(2026, m, d); }

class PosicaoTitulos : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'BETA');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORN');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (2, 1, 'FORN OUTRA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'PARAFUSO');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'PORCA');"
        "insert into saida (cdempresa, cdsaida, cdcliente, dtemissao, tpentsai) values (1, 1, 1, '2026-03-01', 'S');"
        "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) values (1, 1, 1, 1, 10, 100);"
        "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal) values (1, 2, 1, 2, 5, 40);"
        // A and C are the invoice's two titles; B stands alone; the other company's is due with A.
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, dtemissao, dtvencimento, "
        "dtprorrogacao, vlduplicata) values (1, 1, 'A', 1, 1, '2026-03-01', '2026-03-10', '2026-03-10', 300);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, dtemissao, dtvencimento, "
        "dtprorrogacao, vlduplicata) values (1, 2, 'B', 1, '2026-03-15', '2026-06-15', '2026-06-15', 50);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, dtemissao, dtvencimento, "
        "dtprorrogacao, vlduplicata) values (1, 3, 'C', 1, 1, '2026-03-20', '2026-04-10', '2026-04-10', 70);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, dtemissao, dtvencimento, "
        "dtprorrogacao, vlduplicata) values (2, 9, 'X', 1, '2026-03-01', '2026-03-10', '2026-03-10', 5000);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, dtemissao, dtvencimento, "
        "dtprorrogacao, vlautpagto) values (1, 1, 'P1', 1, '2026-03-02', '2026-04-10', '2026-04-10', 80);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, dtemissao, dtvencimento, "
        "dtprorrogacao, vlautpagto) values (1, 2, 'P2', 1, '2026-03-01', '2026-03-01', '2026-03-01', 40);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, dtemissao, dtvencimento, "
        "dtprorrogacao, vlautpagto) values (2, 9, 'PX', 1, '2026-03-02', '2026-04-10', '2026-04-10', 999)");
    // A: 100.00 received on the 5th of March, the rest on the 5th of April.
    // P1: 30.00 paid on the 20th of March; P2 paid in full on the 25th.
    testkit::comMarcaDeSaldos(
        conn,
        "insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, vlbaixa, vlliquido) values "
        "(1, 1, 1, '2026-03-05', 100, 100);"
        "insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, vlbaixa, vlliquido) values "
        "(1, 2, 1, '2026-04-05', 200, 200);"
        "update duplicata set vlbaixa=300, vlrecebido=300, vlsaldo=0, dtbaixa='2026-04-05', cdstduplicata=2 "
        "where cdduplicata=1;"
        "insert into baixa (cdempresa, cdbaixa, cdautpagto, dtbaixa, vlbaixa, vlliquido) values "
        "(1, 3, 1, '2026-03-20', 30, 30);"
        "update autpagto set vlbaixa=30, vlsaldo=50 where cdautpagto=1;"
        "insert into baixa (cdempresa, cdbaixa, cdautpagto, dtbaixa, vlbaixa, vlliquido) values "
        "(1, 4, 2, '2026-03-25', 40, 40);"
        "update autpagto set vlbaixa=40, vlsaldo=0, dtbaixa='2026-03-25', cdstautpagto=2 where cdautpagto=2");
  }

  // The printed lines of the node's request.
  std::vector<std::string> imprimir(const masterdata::PedidoRelatorio& p) {
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = p.cdreport;
    r.sqlwhere = p.sqlwhere;
    r.sqlwhere2 = p.sqlwhere2;
    r.sqlwhere3 = p.sqlwhere3;
    r.dti = p.dti;
    r.dtf = p.dtf;
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "r" + std::to_string(p.cdreport);
    reports::TfrmPrint::print(r);
    return testreport::lines(pdfText(pasta / (r.nucodigo + ".pdf")));
  }
};

TEST_F(PosicaoTitulos, FigurasDaPaginaPorRelatorio) {
  CD::Selecao receber;  // the position on the 31st of March, by issue date
  receber.inicial = dia(31, 3);
  receber.emissaoi = dia(1, 3);
  receber.emissaof = dia(31, 3);
  CP::Selecao pagar;
  pagar.inicial = dia(31, 3);
  struct Caso {
    const char* no;
    bool aPagar;
    std::vector<std::string> linhas;
  } casos[] = {
      {"530 - Posição das Receitas",
       false,
       {"A 1 ALFA 01/03/2026 10/03/2026 21 200,00 0,00", "C 1 ALFA 20/03/2026 10/04/2026 -10 0,00 70,00",
        "B 1 ALFA 15/03/2026 15/06/2026 -76 0,00 50,00", "Total (títulos: 3, em aberto 320,00) 200,00 120,00"}},
      {"532 - Posição das Receitas Totais",
       false,
       {"VENCIDOS ATÉ 30 DIAS 1 200,00", "A VENCER EM ATÉ 30 DIAS 1 70,00", "A VENCER EM MAIS DE 60 DIAS 1 50,00",
        "Total em aberto 3 320,00"}},
      {"598 - Sintético por Produto",
       false,
       {"1 PARAFUSO 1 10,000 100,00", "2 PORCA 1 5,000 40,00", "Total geral 15,000 140,00"}},
      {"558 - Posição das Despesas",
       true,
       {"P1 1 FORN 02/03/2026 10/04/2026 -10 0,00 50,00", "Total (títulos: 1, em aberto 50,00) 0,00 50,00"}},
      {"560 - Posição das Despesas (total)", true, {"1 FORN 1 0,00 50,00 50,00", "Total geral 1 0,00 50,00 50,00"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.no);
    const auto p = k.aPagar ? CP::Gerar({"Relatório", k.no}, pagar) : CD::Gerar({"Relatório", k.no}, receber);
    ASSERT_TRUE(p);
    const std::vector<std::string> v = imprimir(*p);
    const std::string texto = testreport::joinLines(v);
    for (const std::string& l : k.linhas) EXPECT_TRUE(testreport::hasLine(v, l)) << "no \"" << l << "\":\n" << texto;
    // The other company's titles, and what was settled by the day, stay out.
    for (const char* fora : {"BETA", "FORN OUTRA", "5.000,00", "999,00", "P2"})
      EXPECT_EQ(texto.find(fora), std::string::npos) << fora << ":\n" << texto;
  }
}

}  // namespace
}  // namespace orvane::reportstest

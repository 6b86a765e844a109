// The report catalogue's purchase-order, supplier-rating and personnel
// reports, printed with the condition the catalogue's own texts build and
// read back from the PDF: the honey weighed per order, the monthly breaks by
// supplier and product, the orders per carrier, the suppliers' ratings over a
// period and in time order. Another company's documents never show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

// Fixture with one small set of purchases and ratings that the tests share. A test fills an
// EstadoFiltros, onde turns it into a condition for company 1, imprimir prints the report with
// that condition, and the lines read back are compared with the expected ones. Changing an
// inserted amount changes the totals of several reports at once.
class RelatoriosCompras : public ReportsFixture {
 protected:
  // The orders' totals include freight and the items' do not: order 1 has items of 600 + 560 =
  // 1160 and a total of 1210 with its freight of 50, order 2 has 400 and 420 with its freight of
  // 20. This tells apart the reports that sum items from those that sum orders. Order 3 has no
  // freight, so both are 300.
  void SetUp() override {
    // The base set-up comes first because the script adds to the database it prepares. The lookup
    // rows use update or insert with matching, so a row already there under the same key is
    // updated instead of breaking the key.
    ReportsFixture::SetUp();
    // Company 2 holds an order, a weighed drum and a rating of a supplier of
    // the same code; its 999s must never print.
    script(
        "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
        "update or insert into tpfrete (cdtpfrete, nmtpfrete) values ('1', 'FOB') matching (cdtpfrete);"
        "update or insert into clfornecedor (cdclfornecedor, nmclfornecedor) values (1, 'APROVADO') matching (cdclfornecedor);"
        "update or insert into clfornecedor (cdclfornecedor, nmclfornecedor) values (2, 'RESTRICAO') matching (cdclfornecedor);"
        "update or insert into clfornecedor (cdclfornecedor, nmclfornecedor) values (3, 'REPROVADO') matching (cdclfornecedor);"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdclfornecedor, nupontuacaoiqf, bocritico) "
        "values (1, 1, 'APIARIO SUL', 2, 62.5, 'S');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdclfornecedor, nupontuacaoiqf) values "
        "(1, 2, 'APIARIO NORTE', 3, 55);"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 3, 'FRETES LTDA');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdclfornecedor) values (2, 1, 'OMEGA', 1);"
        "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 1, 'TRANSMEL');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'MEL');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'CERA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (2, 1, 'MEL');"
        "insert into tpitordcompra (cdempresa, cdtpitordcompra, nmtpitordcompra) values (1, 1, 'ORGANICO');"
        "insert into tpflorada (cdempresa, cdtpflorada, nmtpflorada) values (1, 1, 'EUCALIPTO');"
        // January: two drums of honey carried by a carrier record, wax carried
        // by a supplier; February: honey bought without weighing or carrier.
        "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, cdtransportadorafornecedor, cdtpfrete, dtemissao, "
        "dtentrega, nulote, psfrete, vlfrete, vltotal) values (1, 1, 1, 1, '1', '2026-01-10', '2026-01-10', '202600001', "
        "600, 50, 1210);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cdtpitordcompra, cdtpflorada, "
        "nusequencia, nulote, psbruto, pstara, qtitem, vltotal, qtumidade, nucor) values (1, 1, 1, 1, 1, 1, 1, "
        "'202600001', 320, 20, 300, 600, 18.5, 40);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cdtpitordcompra, cdtpflorada, "
        "nusequencia, nulote, psbruto, pstara, qtitem, vltotal, dsobservacao) values (1, 2, 1, 1, 1, 1, 2, "
        "'202600001', 300, 20, 280, 560, 'TAMBOR AMASSADO');"
        "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, cdfornecedortransportadora, dtemissao, vlfrete, "
        "vltotal) values (1, 2, 2, 3, '2026-01-20', 20, 420);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem, vltotal) values "
        "(1, 3, 2, 2, 10, 400);"
        "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, vltotal) values "
        "(1, 3, 1, '2026-02-05', 300);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem, vltotal) values "
        "(1, 4, 3, 1, 100, 300);"
        "insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, vltotal) values "
        "(2, 1, 1, '2026-01-10', 9999);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, psbruto, pstara, qtitem, vltotal) "
        "values (2, 1, 1, 1, 1019, 20, 999, 9999);"
        // The ratings: the starting row, the first order's, the third order's
        // late on the last day of January; the second supplier's once.
        "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
        "cdordcompra) values (1, 1, 1, 1, '2026-01-01 00:00:00', 100, 0);"
        "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
        "cdordcompra) values (1, 2, 1, 1, '2026-01-10 10:00:00', 100, 1);"
        "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
        "cdordcompra, dsobservacao) values (1, 3, 2, 1, '2026-01-31 16:00:00', 62.5, 3, 'ATRASO NA ENTREGA');"
        "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
        "cdordcompra) values (1, 4, 3, 2, '2026-01-20 09:00:00', 55, 2);"
        "insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
        "cdordcompra) values (2, 1, 1, 1, '2026-01-15 09:00:00', 999, 1);");
  }

  // The catalogue's text `nome` over the filters `e` (company 1).
  static std::string onde(const std::string& nome, reports::EstadoFiltros e = {}) {
    // The filters arrive by value, so setting the company here leaves the caller's copy unchanged,
    // and a test can't forget to limit its condition to company 1.
    e.cdempresa = 1;
    return reports::criterios::Montar(nome, e);
  }
  std::vector<std::string> imprimir(int cd, const std::string& sqlwhere) { return impresso(cd, sqlwhere); }
};

// Both ends belong to the period. The supplier rating of 31 January at 16:00 depends on this: an
// end taken as midnight of the 31st would lose it.
reports::Periodo janeiro() { return {core::Date::fromCivil(2026, 1, 1), core::Date::fromCivil(2026, 1, 31)}; }

// Each report with a condition and the lines it must show.
struct CasoCompra {
  int cdreport;
  std::string where;
  // Each line is looked up on its own, so neither the order of the lines nor other lines on the
  // page are checked.
  std::vector<std::string> linhas;
};

// Reports 133 to 136 sum the items: APIARIO SUL has 1160 in January and 300 in February, 1460 in
// all, and CERA's 400 brings the general total to 1860. Report 145 sums the orders instead: 1210 +
// 420 + 300 = 1930, with 50 + 20 = 70 of freight.
TEST_F(RelatoriosCompras, PurchaseReportsBreakAndTotalWhatTheirNamesSay) {
  reports::EstadoFiltros soSul;
  // Keeps supplier 1 only, used by the last case: order 2 drops out, which leaves 2 orders and
  // 1860 - 400 = 1460.
  soSul.listas["fcdfornecedor"] = {"1"};
  // No filter is set, so the condition takes the orders of company 1 from both months.
  const std::string todas = onde("WhereOrdCompra");
  // The net weight is gross less tare: 320 - 20 = 300 and 300 - 20 = 280, so 580 for the order.
  // The February honey and the wax have no gross weight and stay out of 131 and 132. The average
  // price is value over quantity, 1160 / 580 = 2,0000 for January's honey, not a mean of item
  // prices. An order without a carrier still prints, under SEM TRANSPORTADORA, so the general
  // total counts 3 orders.
  const std::vector<CasoCompra> casos = {
      // The weighed drums only, per order, with the drums and weights.
      {131, todas,
       {"Ordem de Compra: 1 - 10/01/2026 Fornecedor: 1 - APIARIO SUL Transportadora: TRANSMEL",
        "1 202600001 MEL ORGANICO EUCALIPTO 320,00 20,00 300,00 18,50 40,00",
        "2 202600001 MEL ORGANICO EUCALIPTO 300,00 20,00 280,00",
        "Total da ordem: 2 tambor(es) 620,00 40,00 580,00", "Total geral: 2 tambor(es) 620,00 40,00 580,00"}},
      {132, todas,
       {"2 202600001 MEL ORGANICO EUCALIPTO 300,00 20,00 280,00 TAMBOR AMASSADO",
        "Total geral: 2 tambor(es) 620,00 40,00 580,00"}},
      // Orders and item values per supplier, by month and by supplier.
      {133, todas,
       {"Mês: JANEIRO/2026", "2 APIARIO NORTE 1 400,00", "1 APIARIO SUL 1 1.160,00", "Total do mês 2 1.560,00",
        "Mês: FEVEREIRO/2026", "1 APIARIO SUL 1 300,00", "Total do mês 1 300,00", "Total geral 3 1.860,00"}},
      {134, todas,
       {"Fornecedor: 1 - APIARIO SUL", "JANEIRO/2026 1 1.160,00", "FEVEREIRO/2026 1 300,00",
        "Total do fornecedor 2 1.460,00", "Total geral 3 1.860,00"}},
      // Quantities, the average price of the line and values per product.
      {135, todas,
       {"2 CERA 10,000 40,0000 400,00", "1 MEL 580,000 2,0000 1.160,00", "Total do mês 590,000 1.560,00",
        "1 MEL 100,000 3,0000 300,00", "Total geral 690,000 1.860,00"}},
      {136, todas,
       {"Produto: 1 - MEL", "JANEIRO/2026 580,000 2,0000 1.160,00", "FEVEREIRO/2026 100,000 3,0000 300,00",
        "Total do produto 680,000 1.460,00", "Total geral 690,000 1.860,00"}},
      // The carrier of the order's box, a carrier record or a supplier; none.
      {145, todas,
       {"Transportadora: 3 - FRETES LTDA", "2 20/01/2026 2 - APIARIO NORTE 0,00 20,00 420,00",
        "Transportadora: SEM TRANSPORTADORA", "Transportadora: 1 - TRANSMEL",
        "1 10/01/2026 10/01/2026 1 - APIARIO SUL FOB 600,00 50,00 1.210,00",
        "Total da transportadora: 1 ordem(ns) 600,00 50,00 1.210,00", "Total geral: 3 ordem(ns) 600,00 70,00 1.930,00"}},
      {134, onde("WhereOrdCompra", soSul), {"Total geral 2 1.460,00"}},
  };
  for (const CasoCompra& c : casos) {
    // Names the report in a failure message, since all the cases share the assertions below.
    SCOPED_TRACE(c.cdreport);
    const std::vector<std::string> l = imprimir(c.cdreport, c.where);
    // The printed lines go into the message, so a failure shows what the report really held.
    for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << testreport::joinLines(l);
    // Company 2's amounts, 999 and 9999, both print with the digits 999 together, even with a
    // thousands separator. New rows for company 1 must avoid amounts with those digits, or this
    // check fails for the wrong reason.
    EXPECT_EQ(testreport::joinLines(l).find("999"), std::string::npos) << testreport::joinLines(l);
  }
}

// The ratings of January, the last one late on the 31st included: per
// supplier the count, lowest, highest, mean and last score with its
// classification, and the mean of the last scores; in time order, each
// rating's change against the one before.
TEST_F(RelatoriosCompras, SupplierRatingsSumUpThePeriodAndFollowEachChange) {
  reports::EstadoFiltros periodo, soSul;
  // Both filters get the same January period; soSul is then narrowed to supplier 1 as well.
  periodo.datas["data"] = soSul.datas["data"] = janeiro();
  soSul.listas["fcdfornecedor"] = {"1"};
  // Supplier 1 has ratings of 100, 100 and 62,50, so the mean is 262,5 / 3 = 87,50 and the last is
  // 62,50. The general mean uses only each supplier's last score, (62,5 + 55) / 2 = 58,75; over
  // all four ratings it would be about 79,38. In report 424 the first rating has no earlier one,
  // so its line ends without a change; the next shows 0,00 and the third 62,5 - 100 = -37,50. The
  // starting row's order code of 0 is not printed.
  const std::vector<CasoCompra> casos = {
      {423, onde("WhereIQFGlobal", periodo),
       {"2 APIARIO NORTE 1 55,00 55,00 55,00 20/01/2026 55,00 REPROVADO",
        "1 APIARIO SUL 3 62,50 100,00 87,50 31/01/2026 62,50 RESTRICAO", "Total geral: 2 fornecedor(es) 4 IQF médio 58,75"}},
      {423, onde("WhereIQFGlobal", soSul), {"Total geral: 1 fornecedor(es) 3 IQF médio 62,50"}},
      {424, onde("WhereFornecedorIQF", soSul),
       {"Fornecedor: 1 - APIARIO SUL Atual: RESTRICAO 62,50 - Crítico: SIM", "01/01/2026 00:00 APROVADO 100,00",
        "10/01/2026 10:00 1 APROVADO 100,00 0,00", "31/01/2026 16:00 3 RESTRICAO 62,50 -37,50 ATRASO NA ENTREGA",
        "Total do fornecedor: 3 avaliação(ões)"}},
  };
  for (const CasoCompra& c : casos) {
    // The condition is traced instead of the report number because 423 runs twice, and only the
    // condition tells the two runs apart.
    SCOPED_TRACE(c.where);
    const std::vector<std::string> l = imprimir(c.cdreport, c.where);
    for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << testreport::joinLines(l);
    // Company 2 has a rating of 999 for a supplier with the same code 1, dated inside the period.
    // A join on the supplier code without the company would bring it in.
    EXPECT_EQ(testreport::joinLines(l).find("999"), std::string::npos) << testreport::joinLines(l);
  }
}

// The personnel lists through each tab of their texts: the period, the
// employee, the kind; per employee the count and the hours or days off.
TEST_F(RelatoriosCompras, PersonnelListsKeepToTheirTabsAndTotalPerEmployee) {
  // ANA attends both trainings and BRUNO only the first, so the employee and kind filters give
  // different lists. Company 2's rows reuse the codes 1 for employee and training, with 999 hours
  // and 999 days off. These rows are inserted here and not in SetUp because the purchase tests
  // don't need them.
  script(
      "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 1, 'ANA');"
      "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 2, 'BRUNO');"
      "insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (2, 1, 'OMEGA');"
      "insert into tptreinamento (cdempresa, cdtptreinamento, nmtptreinamento) values (1, 1, 'NR-12');"
      "insert into tptreinamento (cdempresa, cdtptreinamento, nmtptreinamento) values (1, 2, 'NR-35');"
      "insert into treinamento (cdempresa, cdtreinamento, cdtptreinamento, nminstrutor, qthoras, dtinicio, dttermino) "
      "values (1, 1, 1, 'CARLOS', 8, '2026-01-10', '2026-01-11');"
      "insert into treinamento (cdempresa, cdtreinamento, cdtptreinamento, nminstrutor, qthoras, dtinicio) values "
      "(1, 2, 2, 'DORA', 4, '2026-01-20');"
      "insert into treinamento (cdempresa, cdtreinamento, qthoras, dtinicio) values (2, 1, 999, '2026-01-10');"
      "insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (1, 1, 1, 1);"
      "insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (1, 2, 1, 2);"
      "insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (1, 3, 2, 1);"
      "insert into ittreinamento (cdempresa, cdittreinamento, cdtreinamento, cdfuncionario) values (2, 1, 1, 1);"
      "insert into tpexameperiodico (cdempresa, cdtpexameperiodico, nmtpexameperiodico) values (1, 1, 'AUDIOMETRIA');"
      "insert into exameperiodico (cdempresa, cdexameperiodico, cdfuncionario, cdtpexameperiodico, dtrealizada) values "
      "(1, 1, 1, 1, '2026-01-15');"
      "insert into exameperiodico (cdempresa, cdexameperiodico, cdfuncionario, cdtpexameperiodico, dtrealizada) values "
      "(1, 2, 2, 1, '2026-02-02');"
      "insert into tpatestadomedico (cdempresa, cdtpatestadomedico, nmtpatestadomedico) values (1, 1, 'DOENCA');"
      "insert into atestadomedico (cdempresa, cdatestadomedico, cdfuncionario, cdtpatestadomedico, dtinicio, dtfinal, "
      "nudias, dsobservacao) values (1, 1, 1, 1, '2026-01-05', '2026-01-06', 2, 'GRIPE');"
      "insert into atestadomedico (cdempresa, cdatestadomedico, cdfuncionario, cdtpatestadomedico, dtinicio, dtfinal, "
      "nudias) values (1, 2, 1, 1, '2026-01-20', '2026-01-22', 3);"
      "insert into atestadomedico (cdempresa, cdatestadomedico, cdfuncionario, cdtpatestadomedico, dtinicio, nudias) "
      "values (1, 3, 2, 1, '2026-02-10', 1);"
      "insert into atestadomedico (cdempresa, cdatestadomedico, cdfuncionario, dtinicio, nudias) values "
      "(2, 1, 1, '2026-01-05', 999);");
  // Each filter stands for one way of narrowing a list: by employee, by kind of training, and by
  // period together with kind of exam.
  reports::EstadoFiltros ana, nr12, mes;
  ana.listas["fcdfuncionario"] = {"1"};
  nr12.listas["fcdtptreinamento"] = {"1"};
  // January keeps ANA's exam of the 15th and drops BRUNO's of 2 February. Both are of kind 1, so
  // it is the date that makes the total 1.
  mes.datas["data"] = janeiro();
  mes.listas["fcdtpexameperiodico"] = {"1"};
  // Hours are counted once per participant: NR-12 lasts 8 hours and has two people, which gives
  // 16,00, while ANA's two trainings give 8 + 4 = 12,00. Her certificates add up to 2 + 3 = 5 days
  // off. The NR-35 training has no end date, so its line goes straight from the start date to the
  // hours.
  const std::vector<CasoCompra> casos = {
      {72, onde("WhereTreinamento", ana),
       {"Funcionário: 1 - ANA", "1 NR-12 CARLOS 10/01/2026 11/01/2026 8,00", "2 NR-35 DORA 20/01/2026 4,00",
        "Total do funcionário: 2 treinamento(s) 12,00"}},
      {72, onde("WhereTreinamento", nr12),
       {"Funcionário: 2 - BRUNO", "Total geral: 2 treinamento(s) 16,00"}},
      {73, onde("WhereExamePeriodico", mes), {"15/01/2026 AUDIOMETRIA", "Total geral: 1 exame(s)"}},
      {151, onde("WhereAtestadoMedico", ana),
       {"DOENCA 05/01/2026 06/01/2026 2 GRIPE", "Total do funcionário: 2 atestado(s) 5", "Total geral: 2 atestado(s) 5"}},
  };
  for (const CasoCompra& c : casos) {
    SCOPED_TRACE(c.where);
    const std::vector<std::string> l = imprimir(c.cdreport, c.where);
    for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << testreport::joinLines(l);
    // Joined once here because up to three searches below use the same text.
    const std::string texto = testreport::joinLines(l);
    EXPECT_EQ(texto.find("999"), std::string::npos) << texto;
    // OMEGA is the name of company 2's employee 1. It would show a name taken from the wrong
    // company even where no 999 is printed.
    EXPECT_EQ(texto.find("OMEGA"), std::string::npos) << texto;
    // The NR-12 case expects BRUNO's group, so his absence can be required only when the condition
    // itself filters by employee. The condition's text decides this, so a new case with an
    // employee filter gets the check without further work, but it must then not select BRUNO.
    if (c.where.find("cdfuncionario") != std::string::npos) {
      EXPECT_EQ(texto.find("BRUNO"), std::string::npos) << texto;
    }
  }
}

}  // namespace
}  // namespace orvane::reportstest

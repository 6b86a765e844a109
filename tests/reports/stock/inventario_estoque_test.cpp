// The stock inventories of the product query screen (141, 191, 231, 575,
// 576, 672) as its nodes ask for them: on the server's date the products'
// stock, on an earlier date the history; the last purchase's price and ICMS
// rate up to the inventory date; the order by unit of 231; the printed page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/rotina/datahora.h"
#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/print/classe/print.h"
#include "reports/stock/impressao/inventario_estoque.h"
#include "reports/stock/impressao/relatorios_estoque.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using Linhas = std::vector<std::vector<std::string>>;

// Two products are set up so that each rule gives a different answer: ARRUELA comes first by name
// but PREGO first by unit (CX before UN), only PREGO has a positive minimum, and only PREGO has
// history and receipts.
class InventarioEstoque : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosEstoque();
    // Every relative date below comes from the database's clock, so the expectations hold on
    // whatever day the test runs.
    hoje = app::TXDataHora::DtBanco();
    ontem = Date(hoje.dateTime().addDays(-1));
    // The single history row dates from 2020, well before yesterday, and its 4 at 1.5 differs from
    // the current 10 at 2, so a result shows which source it was read from.
    scriptComEstoque(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 901, 'MERC', 'S', "
        "'N');"
        "insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 1, '01', 'FERRAGENS');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 902, 'CX');"
        "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, cdtpproduto, cdunidade, qtestmin, "
        "vlcustomedio) values (1, 1, 'PREGO', 1, 901, 902, 20, 2);"
        "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, cdtpproduto, cdunidade, qtestmin, "
        "vlcustomedio) values (1, 2, 'ARRUELA', 1, 901, 901, 0, 3);"
        "insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, "
        "1, '2020-01-01', 4, 1.5, 6);");
    // With the average costs above, today's balances become 10 x 2 = 20 for PREGO and 5 x 3 = 15
    // for ARRUELA.
    exec(::orvane::testkit::comEstoque(
        "update produto set qtestoque=case cdproduto when 1 then 10 else 5 end where cdempresa=1 and cdproduto in (1, 2)"));
    // Receipts of product 1: the latest purchase up to yesterday without ICMS,
    // an older one with 12 %; a customer's return received today is no purchase.
    exec("update cfop set bocompra=case cdcfop when 1102 then 'S' else 'N' end where cdcfop in (1102, 1202)");
    // One code serves as the key of both the receipt and its only item, so each call needs a new
    // cd. The item is always product 1, which leaves ARRUELA without purchases.
    auto compra = [&](int cd, Date dia, double unitario, double icms, int cfop = 1102) {
      exec("insert into entrada (cdempresa, cdentrada, dtemissao, dtsaida) values (1, :c, :d, :d)", {{"c", cd}, {"d", dia}});
      exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vlunitario, alicms) "
           "values (1, :c, :c, 1, :o, 1, :u, :a)",
           {{"c", cd}, {"o", cfop}, {"u", unitario}, {"a", icms}});
    };
    compra(1, Date::fromCivil(2021, 5, 1), 1.8, 12);
    // The zero rate separates the two reports: 141 takes its price of 2.2 from here, while 191
    // passes over it to the 12 % of receipt 1.
    compra(2, ontem, 2.2, 0);
    compra(3, Date(hoje.dateTime().addDays(1)), 9.9, 18);  // after the inventory date
    // Newer than receipt 2, so 7,7 would replace 2,2 in report 141 if the CFOP's bocompra were
    // ignored.
    compra(4, hoje, 7.7, 18, 1202);
  }
  // Builds the conditions the way the screen does, from the node's title and the filter. The
  // result of No is dereferenced directly, so the title must be that of an existing node.
  stock::PedidoRelatorioProduto pedido(const std::string& no, Date dia, const std::string& situacao = "Completo",
                                       const std::string& ordem = "Nome") {
    stock::FiltroConsultaProduto f;
    f.cdempresa = 1;
    f.situacao = situacao;
    f.classificar = ordem;
    f.dti = dia;
    return stock::TControllerConsultaProduto::Pedido(*stock::TControllerConsultaProduto::No(no), f);
  }
  // Keeps the dataset's row order, so comparing the result also checks the sorting. Values are
  // compared as text, with a decimal comma and no padding zeros.
  static Linhas linhas(platform::db::Dataset& m, const std::vector<std::string>& campos) {
    Linhas r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  Date hoje, ontem;
};

// The same dataset is filled again by each Processar call, so each expectation must follow its own
// call.
TEST_F(InventarioEstoque, TheLastPurchaseUpToTheInventoryDate) {
  persistence::TDataClient mtb;
  auto p = pedido("141 - Inventário de Estoque com Última compra", hoje);
  reports::TInventarioEstoque::Processar(141, mtb, p.sqlwhere, p.sqlwhere2);
  // The balance uses the average cost, not the purchase price: PREGO gives 10 x 2 = 20, not 22.
  // ARRUELA, never purchased, shows a price of 0.
  EXPECT_EQ(linhas(mtb.m, {"nmproduto", "qtestoque", "vlcompra", "vlsaldo"}),
            (Linhas{{"ARRUELA", "5", "0", "15"}, {"PREGO", "10", "2,2", "20"}}));
  p = pedido("191 - Inventário de Estoque com ICMS da Última compra", hoje);
  reports::TInventarioEstoque::Processar(191, mtb, p.sqlwhere, p.sqlwhere2);
  EXPECT_EQ(linhas(mtb.m, {"nmproduto", "alicms"}), (Linhas{{"ARRUELA", "0"}, {"PREGO", "12"}}));

  // Yesterday: the history's stock and cost; a product without history is absent.
  p = pedido("575 - Inventário de Estoque", ontem);
  reports::TInventarioEstoque::Processar(575, mtb, p.sqlwhere, p.sqlwhere2);
  EXPECT_EQ(linhas(mtb.m, {"nmproduto", "qtestoque", "vlcustomedio", "vlsaldo"}), (Linhas{{"PREGO", "4", "1,5", "6"}}));

  // "Mínimo" lists only products at or below a positive minimum; 231 orders by unit.
  p = pedido("672 - Inventário de Estoque com Mínimo, Máximo e Gatilho", hoje, "Mínimo");
  reports::TInventarioEstoque::Processar(672, mtb, p.sqlwhere, p.sqlwhere2);
  // PREGO's 10 is below its minimum of 20; ARRUELA's minimum is 0, so it is left out.
  EXPECT_EQ(linhas(mtb.m, {"nmproduto"}), (Linhas{{"PREGO"}}));
  p = pedido("231 - Inventário de Estoque por Unidade", hoje, "Completo", "Nome");
  reports::TInventarioEstoque::Processar(231, mtb, p.sqlwhere, p.sqlwhere2);
  // The filter still asks for "Nome", which alone would put ARRUELA first; the unit takes
  // precedence.
  EXPECT_EQ(linhas(mtb.m, {"nmunidade", "nmproduto"}), (Linhas{{"CX", "PREGO"}, {"UN", "ARRUELA"}}));

  reports::TParamReport r;
  r.inicializar();
  // p still holds the conditions of 231, so it is built again before printing 141.
  p = pedido("141 - Inventário de Estoque com Última compra", hoje);
  r.cdreport = 141;
  r.sqlwhere = p.sqlwhere;
  r.sqlwhere2 = p.sqlwhere2;
  r.dti = hoje;
  r.dssaida = "pdf";
  // Folder and nucodigo together name the file read back below, relatorio.pdf.
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Inventário de Estoque com Última compra Página 1 de 1")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Grupo: 01 FERRAGENS")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "1 PREGO CX 10,0000 2,2000 2,0000 20,00")) << t;
  // 20 of PREGO plus 15 of ARRUELA.
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Total geral 35,00")) << t;
}

}  // namespace
}  // namespace orvane::reportstest

// The stock position reports as the product query screen asks for them and a
// reader sees them: the memory table each step fills and the printed pages
// (549, the stock summary of a period; 232, the inventory by group and unit;
// 281, the inventory with a second unit), on the server's date and on an
// earlier one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/print/classe/print.h"
#include "reports/stock/impressao/impressao549.h"
#include "reports/stock/impressao/inventario_estoque_unidade.h"
#include "reports/stock/impressao/inventario_estoque_unidade2.h"
#include "reports/stock/impressao/relatorios_estoque.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/reports/fixture.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using reports::TfrmPrint;
using stock::FiltroConsultaProduto;
using stock::TControllerConsultaProduto;

class EstoqueRelatorios : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosEstoque();
    hoje = app::TXDataHora::DtBanco();
    ontem = Date(hoje.dateTime().addDays(-1));
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 901, 'MERC', 'S', "
        "'N');"
        "insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 1, '01', 'FERRAGENS');"
        "insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 2, '02', 'TINTAS');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 902, 'CX');"
        "update cfop set boestoque='S' where cdcfop in (1102, 5102);"
        "insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 901, 'PERDA', 'S');");
  }
  // A stock product of group `grupo` in unit UN, with `unidade2` as second unit (0: none).
  void produto(int cd, const std::string& nome, int grupo, double estoque, int unidade2 = 0, double fator = 0,
               const std::string& dividir = "N", double minimo = 0, const std::string& custo = "0") {
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, cdtpproduto, cdunidade, cdunidade2, "
         "prunidade, bodividir, qtestoque, qtestmin, vlcustomedio, nuclfiscal) values (1, :c, :n, :g, 901, 901, :u2, :f, "
         ":d, :q, :m, cast(:v as numeric(18,4)), '73181500')",
         {{"c", cd}, {"n", nome}, {"g", grupo}, {"u2", unidade2 ? core::Value(unidade2) : core::Value()},
          {"f", fator}, {"d", dividir}, {"q", estoque}, {"m", minimo}, {"v", custo}});
  }
  void historico(int cd, Date dia, double estoque, const std::string& custo) {
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
         "(1, :c, :d, :q, cast(:v as numeric(18,4)), 0)",
         {{"c", cd}, {"d", dia}, {"q", estoque}, {"v", custo}});
  }
  // The request of the product query screen's node for this filter.
  stock::PedidoRelatorioProduto pedido(const std::string& no, FiltroConsultaProduto f) {
    f.cdempresa = 1;
    const stock::NoConsultaProduto* n = TControllerConsultaProduto::No(no);
    EXPECT_NE(n, nullptr) << no;
    return TControllerConsultaProduto::Pedido(*n, f);
  }
  // Prints the request to PDF as the screen does and returns its lines, each
  // with its runs of blanks made one.
  std::vector<std::string> imprimir(const stock::PedidoRelatorioProduto& p) {
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = p.cdreport;
    r.sqlwhere = p.sqlwhere;
    r.sqlwhere2 = p.sqlwhere2;
    r.dti = p.dti;
    r.dtf = p.dtf;
    r.dssaida = "pdf";
    EXPECT_TRUE(TfrmPrint::print(r));
    // The file is named after the criteria, quotes and all: read a copy.
    const fs::path copia = pasta / "relatorio.pdf";
    fs::copy_file(TfrmPrint::PastaTemporaria() / (TfrmPrint::NomeArquivo(p.sqlwhere) + ".pdf"), copia,
                  fs::copy_options::overwrite_existing);
    return orvane::testreport::lines(pdfText(copia));
  }
  static bool tem(const std::vector<std::string>& v, const std::string& l) { return orvane::testreport::hasLine(v, l); }
  static std::string todas(const std::vector<std::string>& v) { return orvane::testreport::joinLines(v); }
  // The memory table's rows by product code: the named columns as texts.
  static std::map<int, std::vector<std::string>> linhas(platform::db::Dataset& m, const std::string& chave,
                                                        const std::vector<std::string>& campos) {
    std::map<int, std::vector<std::string>> r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r[m.field(chave).asInteger()] = v;
    }
    return r;
  }

  Date hoje, ontem;
};

// The summary of a period: opening from the history up to the day before,
// receipts, return invoices and entering moves in, invoices and leaving moves
// out; a product without any of them and without stock is left out, and so
// is what falls outside the period.
TEST_F(EstoqueRelatorios, TheStockSummaryAddsThePeriodsDocumentsToTheOpening) {
  const Date inicio = Date::fromCivil(2026, 3, 1), fim = Date::fromCivil(2026, 3, 31);
  produto(1, "PARAFUSO", 1, 0);
  produto(2, "PORCA PARADA", 1, 0);
  produto(3, "TINTA AZUL", 2, 0);
  historico(1, Date::fromCivil(2026, 2, 20), 5, "1");
  historico(3, Date::fromCivil(2026, 3, 5), 99, "1");  // inside the period: not the opening
  script(
      "insert into entrada (cdempresa, cdentrada, dtemissao, dtsaida) values (1, 1, '2026-03-02', '2026-03-03');"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem) values (1, 1, 1, 1, "
      "1102, 10);"
      "insert into entrada (cdempresa, cdentrada, dtemissao, dtsaida) values (1, 2, '2026-04-01', '2026-04-01');"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem) values (1, 2, 2, 1, "
      "1102, 500);"
      "insert into saida (cdempresa, cdsaida, tpentsai, dtemissao) values (1, 1, 'S', '2026-03-10');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem) values (1, 1, 1, 1, 5102, 3);"
      "insert into saida (cdempresa, cdsaida, tpentsai, dtemissao) values (1, 2, 'E', '2026-03-11');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem) values (1, 2, 2, 1, 5102, 2);"
      "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 901, '2026-03-12');"
      "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 1, 1, 3, 4);");
  FiltroConsultaProduto f;
  f.dti = inicio;
  f.dtf = fim;
  const auto p = pedido("549 - Movimentação por Totais de Produtos", f);
  persistence::TDataClient mtb;
  reports::TImpressao549::Processar(mtb, p.sqlwhere);
  const auto r = linhas(mtb.m, "cdproduto", {"nmproduto", "qtinicio", "qtentrada", "qtsaida", "qtsaldo", "nmgrupo"});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.at(1), (std::vector<std::string>{"PARAFUSO", "5", "12", "3", "14", "FERRAGENS"}));
  EXPECT_EQ(r.at(3), (std::vector<std::string>{"TINTA AZUL", "0", "0", "4", "-4", "TINTAS"}));

  const auto l = imprimir(p);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Movimentação por Totais de Produtos Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Grupo: 01 FERRAGENS")) << t;
  EXPECT_TRUE(tem(l, "1 PARAFUSO 5,0000 12,0000 3,0000 14,0000")) << t;
  EXPECT_TRUE(tem(l, "Total geral 12,0000 7,0000 10,0000")) << t;
  EXPECT_EQ(t.find("PORCA"), std::string::npos) << t;

  // Only the four quantities decide: a balance of 0.0001 alone keeps its row.
  exec("update report set dsrelatorio=:r where cdreport=549",
       {{"r", std::string("select 7 as cdproduto, 'ZERO' as nmproduto, '01' as nunivel, 'G' as nmgrupo, 'E' as "
                          "nmempresa, 0e0 as qtinicio, 0e0 as qtentrada, 0e0 as qtsaida, 0e0 as qtsaldo from "
                          "rdb$database union all select 8, 'QUASE', '01', 'G', 'E', 0e0, 0e0, 0e0, 0.0001e0 from "
                          "rdb$database :where1\r\n+===+\r\n")}});
  reports::TImpressao549::Processar(mtb, "where 1=1#x#x#x#");
  const auto z = linhas(mtb.m, "cdproduto", {"nmproduto"});
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z.begin()->first, 8);
}

// The second unit divides or multiplies by the product's factor and is 0
// without one; the value is the stock at the average cost. On the server's
// date the products' own stock counts, on an earlier date the latest history
// row up to it.
TEST_F(EstoqueRelatorios, TheInventoryWithASecondUnitReadsTheStockOfThePositionDate) {
  produto(1, "ARRUELA", 1, 10, 902, 4, "S", 0, "2.5");
  produto(2, "BUCHA", 1, 10, 902, 4, "N", 0, "1");
  produto(3, "ARAME", 1, 10, 0, 4, "S", 0, "1");
  historico(1, Date::fromCivil(2020, 1, 1), 8, "2");
  historico(1, ontem, 6, "3");
  historico(2, ontem, 0, "1");
  FiltroConsultaProduto f;
  f.situacao = "Completo";
  f.classificar = "Nome";
  f.dti = hoje;
  auto p = pedido("281 - Inventário de Estoque unidade 2", f);
  const std::vector<std::string> campos{"nmproduto", "qtestoque", "qtestoque2", "vlsaldo", "nmunidade2"};
  persistence::TDataClient mtb;
  reports::TInventarioEstoqueUnidade2::Processar(281, mtb, p.sqlwhere, p.sqlwhere2);
  auto r = linhas(mtb.m, "cdproduto", campos);
  EXPECT_EQ(r.at(1), (std::vector<std::string>{"ARRUELA", "10", "2,5", "25", "CX"}));
  EXPECT_EQ(r.at(2), (std::vector<std::string>{"BUCHA", "10", "40", "10", "CX"}));
  EXPECT_EQ(r.at(3), (std::vector<std::string>{"ARAME", "10", "0", "10", ""}));
  // "Nome" orders within the group by name.
  std::vector<std::string> ordem;
  for (mtb.m.first(); !mtb.m.eof(); mtb.m.next()) ordem.push_back(mtb.m.field("nmproduto").asString());
  EXPECT_EQ(ordem, (std::vector<std::string>{"ARAME", "ARRUELA", "BUCHA"}));

  const auto l = imprimir(p);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Inventário de Estoque unidade 2 Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Posição em: " + core::displayDate(hoje))) << t;
  EXPECT_TRUE(tem(l, "Grupo: 01 FERRAGENS")) << t;
  EXPECT_TRUE(tem(l, "1 ARRUELA 73181500 UN 10,0000 CX 2,5000 2,5000 25,00")) << t;
  EXPECT_TRUE(tem(l, "Total geral 45,00")) << t;

  // Yesterday: the history rows, with their cost; a product without history is absent.
  f.dti = ontem;
  f.situacao = "Estoque";
  f.classificar = "Código";
  p = pedido("281 - Inventário de Estoque unidade 2", f);
  reports::TInventarioEstoqueUnidade2::Processar(281, mtb, p.sqlwhere, p.sqlwhere2);
  r = linhas(mtb.m, "cdproduto", campos);
  ASSERT_EQ(r.size(), 1u) << "the zero stock of BUCHA is not \"Estoque\"";
  EXPECT_EQ(r.at(1), (std::vector<std::string>{"ARRUELA", "6", "1,5", "18", "CX"}));
}

// The situations test the stock column of the position's table; "Mínimo"
// never lists a product without a minimum.
TEST_F(EstoqueRelatorios, TheStockSituationsFilterTheInventory) {
  produto(1, "COM MINIMO", 1, 2, 0, 0, "N", 5);
  produto(2, "SEM MINIMO", 1, -1, 0, 0, "N", 0);
  produto(3, "ZERADO", 1, 0, 0, 0, "N", 0);
  // The trigger compares with the product's maximum and needs one above 0.
  exec("update produto set qtestmax=3 where cdproduto=1");
  struct Caso {
    const char* situacao;
    std::vector<int> codigos;
  };
  for (const Caso& c : {Caso{"Completo", {1, 2, 3}}, Caso{"Estoque", {1}}, Caso{"Zerado", {3}},
                        Caso{"Negativo", {2}}, Caso{"Mínimo", {1}},
                        Caso{"Gatilho", {1}}}) {
    SCOPED_TRACE(c.situacao);
    FiltroConsultaProduto f;
    f.situacao = c.situacao;
    f.dti = hoje;
    const auto p = pedido("281 - Inventário de Estoque unidade 2", f);
    persistence::TDataClient mtb;
    reports::TInventarioEstoqueUnidade2::Processar(281, mtb, p.sqlwhere, p.sqlwhere2);
    std::vector<int> v;
    for (const auto& [cd, _] : linhas(mtb.m, "cdproduto", {})) v.push_back(cd);
    EXPECT_EQ(v, c.codigos);
  }
}

// The inventory by group and unit sums each group's stock per unit, in group
// and unit order whatever order was chosen, on today's stock or yesterday's
// history.
TEST_F(EstoqueRelatorios, TheInventoryByUnitSumsEachGroupsStockPerUnit) {
  produto(1, "A", 1, 3);
  produto(2, "B", 1, 4);
  produto(3, "C", 2, 7);
  exec("update produto set cdunidade=902 where cdproduto=2");
  historico(3, ontem, 2, "1");
  FiltroConsultaProduto f;
  f.situacao = "Completo";
  f.classificar = "Nome";
  f.dti = hoje;
  auto p = pedido("232 - Inventário de Estoque de Unidade", f);
  persistence::TDataClient mtb;
  reports::TInventarioEstoqueUnidade::Processar(232, mtb, p.sqlwhere, p.sqlwhere2);
  std::vector<std::string> v;
  for (mtb.m.first(); !mtb.m.eof(); mtb.m.next())
    v.push_back(mtb.m.field("nunivel").asString() + " " + mtb.m.field("nmunidade").asString() + " " +
                mtb.m.field("qtestoque").asString());
  EXPECT_EQ(v, (std::vector<std::string>{"01 CX 4", "01 UN 3", "02 UN 7"}));
  const auto l = imprimir(p);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Inventário de Estoque de Unidade Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Grupo: 02 TINTAS")) << t;
  EXPECT_TRUE(tem(l, "CX 4,0000")) << t;
  EXPECT_TRUE(tem(l, "Total do grupo 7,0000")) << t;

  f.dti = ontem;
  p = pedido("232 - Inventário de Estoque de Unidade", f);
  reports::TInventarioEstoqueUnidade::Processar(232, mtb, p.sqlwhere, p.sqlwhere2);
  ASSERT_EQ(mtb.m.recordCount(), 1);
  EXPECT_EQ(mtb.m.field("qtestoque").asString(), "2");
}

// The list by validity: the lots of the chosen products whose validity falls
// in the period, per group in the order they expire.
TEST_F(EstoqueRelatorios, TheValidityListShowsTheLotsExpiringInThePeriod) {
  produto(1, "PARAFUSO", 1, 3);
  produto(2, "TINTA AZUL", 2, 9);
  produto(3, "TINTA VERDE", 2, 4);
  const Date d1 = Date::fromCivil(2026, 3, 20), d2 = Date::fromCivil(2026, 3, 5), fora = Date::fromCivil(2026, 4, 2);
  const std::tuple<int, int, const char*, Date, double> lotes[] = {
      {1, 1, "L-PAR", d1, 3}, {2, 2, "L-AZ1", d1, 5}, {3, 2, "L-AZ2", d2, 4}, {4, 3, "L-VER", fora, 4}};
  for (const auto& [cd, prod, lote, validade, qt] : lotes)
    ::orvane::testkit::comMarcaDeEstoque(
        ::orvane::persistence::session().confire(),
        "insert into itlote (cdempresa, cditlote, cdproduto, nulote, dtfabricacao, dtvalidade, qtestoque) values "
        "(1, :c, :p, :l, '2026-01-10', :v, :q)",
        {{"c", cd}, {"p", prod}, {"l", std::string(lote)}, {"v", validade}, {"q", qt}});
  FiltroConsultaProduto f;
  f.dti = Date::fromCivil(2026, 3, 1);
  f.dtf = Date::fromCivil(2026, 3, 31);
  f.grupo = {"02"};
  const auto p = pedido("022 - Lista por Data de Validade", f);
  EXPECT_EQ(p.cdreport, 673) << "22 is the production order's weighing list";
  const auto l = imprimir(p);
  const std::string t = todas(l);
  EXPECT_TRUE(tem(l, "Lista por Data de Validade Página 1 de 1")) << t;
  EXPECT_TRUE(tem(l, "Grupo: 02 TINTAS")) << t;
  const auto az2 = t.find("L-AZ2"), az1 = t.find("L-AZ1");
  ASSERT_NE(az2, std::string::npos) << t;
  ASSERT_NE(az1, std::string::npos) << t;
  EXPECT_LT(az2, az1) << "in the order they expire: " << t;
  EXPECT_TRUE(tem(l, "2 TINTA AZUL L-AZ2 10/01/2026 05/03/2026 4,000")) << t;
  EXPECT_EQ(t.find("L-VER"), std::string::npos) << "expires after the period: " << t;
  EXPECT_EQ(t.find("L-PAR"), std::string::npos) << "another group: " << t;
}

// A position date that is not one, a situation the screen does not offer and
// a definition without the dated command are refused with their message.
TEST_F(EstoqueRelatorios, BadCriteriaAreRefused) {
  produto(1, "A", 1, 3);
  persistence::TDataClient mtb;
  const std::string where = "where produto.cdempresa=1\rCompleto\rCódigo";
  EXPECT_EQ(recusa([&] { reports::TInventarioEstoqueUnidade2::Processar(281, mtb, where, "01/01/2020' or '1'='1"); }),
            "Data é um campo obrigatório.");
  EXPECT_EQ(recusa([&] { reports::TInventarioEstoqueUnidade2::Processar(281, mtb, where, ""); }),
            "Data é um campo obrigatório.");
  EXPECT_EQ(recusa([&] {
              reports::TInventarioEstoqueUnidade::Processar(232, mtb, "where produto.cdempresa=1\rTudo\rCódigo",
                                                            app::TXDataHora::DtBancos());
            }),
            "Situação de estoque desconhecida: Tudo");
  exec("update report set dsrelatorio='select 1 from rdb$database' where cdreport=232");
  EXPECT_EQ(recusa([&] { reports::TInventarioEstoqueUnidade::Processar(232, mtb, where, core::sqlDate(ontem)); }),
            "O relatório 232 precisa de 2 comando(s) SQL na sua definição.");
}

}  // namespace
}  // namespace orvane::reportstest

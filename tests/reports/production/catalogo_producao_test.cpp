// The production-order reports of the catalogue whose figures the stored
// query works out: the equipment's OEE over the appointments of the period,
// the breaks by the customer's sales order (values, planned against
// realised) and the appointments the order's structure does not back. Each
// is printed with the condition the catalogue builds and read back from the
// PDF; another company's rows never show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/catalogue/controller/criterios.h"
#include "reports/catalogue/controller/filtros.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

class CatalogoProducao : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // Company 1: orders 1 and 2 for sales order 10 of ALFA, order 3 for no
    // sales order. Order 1 plans 80 of resources, 50 of material and 40 of
    // service and realises 120 of appointments, 30 of material at 2 and a
    // service bought for 45; order 2, without material lines, realises 30 of
    // appointments. On the press (12 pieces an hour) six hours make 54 good
    // and 6 scrapped pieces, two hours are a stop, and April's appointment
    // is outside the period. Company 2 repeats the codes with 999s.
    script(
        "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'ALFA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'PECA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'CHAPA');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 3, 'PARAFUSO');"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (2, 1, 'PECA');"
        "insert into pedido (cdempresa, cdpedido, cdcliente, dtemissao) values (1, 10, 1, '2026-03-01');"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem) values (1, 10, 10, 1, 3);"
        "insert into pedido (cdempresa, cdpedido, cdcliente, dtemissao) values (2, 10, 1, '2026-03-01');"
        "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem) values (2, 10, 10, 1, 3);"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtsaldo, qtvelocidade) values "
        "(1, 1, 'PRENSA', 0, 12);"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, qtsaldo, qtvelocidade) values "
        "(2, 1, 'PRENSA', 0, 12);"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, dtemissao, qtitem, qthoraorcada, "
        "vlmaterial, vlrecurso, vlcusto, vlfrete, vlproducao, vltotal) values "
        "(1, 1, 10, 1, '2026-03-02', 1, 10, 50, 80, 40, 0, 170, 300);"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, dtemissao, qtitem, qthoraorcada, "
        "vltotal) values (1, 2, 10, 1, '2026-03-03', 1, 5, 100);"
        "insert into ordproducao (cdempresa, cdordproducao, cdproduto, dtemissao, qtitem, qthoraorcada, vltotal) values "
        "(1, 3, 1, '2026-03-04', 1, 1, 20);"
        "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, dtemissao, qtitem, qthoraorcada, "
        "vltotal) values (2, 1, 10, 1, '2026-03-02', 1, 999, 999);"
        "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, vltotaloperacao, "
        "vltotalpreparacao) values (1, 1, 1, 70, 10);"
        "insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
        "qtconsumo, vlunitario, vlfinal) values (1, 1, 1, 2, 30, 30, 2, 50);"
        "insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, vltotal) values (1, 1, 1, 40);"
        "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdordproducao, cditordproducaocusto, "
        "vltotal) values (1, 1, 1, 1, 1, 45);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, cdproduto, dtemissao, "
        "qtduracao, qtproducao, qtrefugo, vltotal) values (1, 1, 1, 1, 2, '2026-03-03', 6, 54, 6, 120);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, cdtpparada, dtemissao, "
        "qtduracao) values (1, 2, 1, 1, 1, '2026-03-04', 2);"
        "insert into apontamento (cdempresa, cdapontamento, cdequipamento, dtemissao, qtduracao, qtproducao) values "
        "(1, 3, 1, '2026-04-02', 100, 500);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdproduto, dtemissao, qtduracao) values "
        "(1, 4, 1, 3, '2026-03-05', 0);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, dtemissao, qtduracao, vltotal) values "
        "(1, 5, 2, '2026-03-05', 3, 30);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, dtemissao, qtduracao, "
        "qtproducao, vltotal) values (2, 1, 1, 1, '2026-03-03', 999, 999, 999);");
    estado.cdempresa = 1;
    estado.datas["dtemissao"] = {core::Date::fromCivil(2026, 3, 1), core::Date::fromCivil(2026, 3, 31)};
  }
  // Report `cd` printed to a PDF with the catalogue's texts `where` (and
  // `where2`, the second condition) over March 2026; its lines.
  std::vector<std::string> imprimir(int cd, const std::string& where, const std::string& where2 = {}) {
    return impresso(cd, reports::criterios::Montar(where, estado),
                    where2.empty() ? std::string() : reports::criterios::Montar(where2, estado));
  }
  reports::EstadoFiltros estado;
};

struct Caso {
  int cdreport;
  const char* where;
  const char* where2;
  std::vector<std::string> linhas;
};

TEST_F(CatalogoProducao, TheFiguresOfTheOrdersAndEquipmentComeOutOfTheirLines) {
  const std::vector<Caso> casos = {
      // Availability 6 of 8 hours, performance 60 of the 72 pieces six
      // hours make, quality 54 of 60: 75 % x 83,33 % x 90 % = 56,25 %.
      {24,
       "WhereEquipamento",
       "WhereDataEmissao",
       {"1 - PRENSA 12,00 8,00 2,00 6,00 60,000 54,000 6,000 75,00 83,33 90,00 56,25"}},
      // The values broken by sales order: the orders made for none first.
      {153,
       "WhereOrdProducao",
       "",
       {"SEM PEDIDO", "Total do pedido - OPs: 1 0,00 0,00 0,00 0,00 0,00 20,00", "PEDIDO 10 - ALFA",
        "Total do pedido - OPs: 2 50,00 80,00 40,00 0,00 170,00 400,00",
        "Total geral - OPs: 3 50,00 80,00 40,00 0,00 170,00 420,00"}},
      // Planned 80 + 50 + 40 against realised 120 + 30 x 2 + 45; order 2
      // realises its appointments' 30 on no plan.
      {154,
       "WhereOrdProducao",
       "",
       {"1 02/03/2026 1 PECA 10,00 8,00 -2,00 170,00 225,00 55,00",
        "2 03/03/2026 1 PECA 5,00 3,00 -2,00 0,00 30,00 30,00",
        "Total do pedido - OPs: 2 15,00 11,00 -4,00 170,00 255,00 85,00",
        "Total geral - OPs: 3 16,00 11,00 -5,00 170,00 255,00 85,00"}},
      // Order 2 has no material lines; order 1's appointment of PARAFUSO is
      // outside its structure, the one of its material CHAPA is not.
      {49,
       "WhereOrdProducao",
       "",
       {"1 02/03/2026 4 05/03/2026 3 PARAFUSO 0,000 PRODUTO APONTADO FORA DA ESTRUTURA",
        "2 03/03/2026 5 05/03/2026 0,000 ORDEM SEM ESTRUTURA DE MATÉRIA-PRIMA",
        "Total geral - apontamentos: 2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cdreport);
    const std::vector<std::string> l = imprimir(c.cdreport, c.where, c.where2);
    const std::string texto = testreport::joinLines(l);
    for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << texto;
    EXPECT_EQ(texto.find("999"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("CHAPA"), std::string::npos) << texto;
  }
}

// The equipment tab narrows the OEE to the equipment chosen; the period of
// the appointments moves with the issue pair (April's hundred hours).
TEST_F(CatalogoProducao, TheOeeFollowsTheEquipmentAndThePeriodChosen) {
  estado.listas["fcdequipamento"] = {"1"};
  estado.datas["dtemissao"] = {core::Date::fromCivil(2026, 4, 1), core::Date::fromCivil(2026, 4, 30)};
  const std::vector<std::string> l = imprimir(24, "WhereEquipamento", "WhereDataEmissao");
  EXPECT_TRUE(testreport::hasLine(l, "1 - PRENSA 12,00 100,00 0,00 100,00 500,000 500,000 0,000 100,00 41,67 100,00 41,67"))
      << testreport::joinLines(l);
  estado.listas["fcdequipamento"] = {"2"};
  EXPECT_EQ(recusa([&] { imprimir(24, "WhereEquipamento", "WhereDataEmissao"); }),
            "Não existem Registros para este Relatório.");
}

// Every tab and date pair the catalogue shows for these codes, filled: each
// clause the texts add names a column the query carries (the print finds
// rows or says it found none, never a database error).
TEST_F(CatalogoProducao, EachFilterTheCatalogueOffersNamesAColumnOfTheQuery) {
  for (const reports::filtros::ParData& p : reports::filtros::Pares())
    estado.datas[p.filtro] = {core::Date::fromCivil(2026, 3, 1), core::Date::fromCivil(2026, 3, 31)};
  for (int cd : {11, 18, 19, 20, 21, 23, 24, 42, 49, 52, 83, 95, 107, 138, 153, 154}) {
    SCOPED_TRACE(cd);
    for (const std::string& f : reports::filtros::FiltrosDoCodigo(cd))
      if (const reports::filtros::Aba* a = reports::filtros::AbaDoFiltro(f)) estado.listas[a->lista] = {"1"};
    const auto ex = reports::filtros::ExecucaoDoCodigo(cd);
    ASSERT_TRUE(ex);
    const std::string erro = recusa([&] { imprimir(cd, ex->where, ex->where2); });
    EXPECT_TRUE(erro.empty() || erro == "Não existem Registros para este Relatório.") << erro;
  }
}

}  // namespace
}  // namespace orvane::reportstest

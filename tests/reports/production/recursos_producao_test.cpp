// The report catalogue's reports on the production orders' routing stages
// (their resources) and the appointments made on them, printed with the
// conditions the catalogue builds and read back from the PDF: the planned
// hours of each resource against the hours appointed (100, 266, 440, each
// over its three conditions), the stages counted per product and per day
// they ended (45, 46, 47, 48) and the share reworked per equipment (96).
// Another company's order never counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

// A print: the report, the catalogue's filters and lines its PDF must show
// (and, when given, a line it must not).
struct CasoRecurso {
  int cdreport;
  reports::EstadoFiltros filtros;
  std::vector<std::string> linhas;
  std::string ausente;
};

class RecursosProducao : public ReportsFixture {
 protected:
  // Order 10 of EIXO: its turning stage (4 hours planned) ended on the 5th,
  // a day after its planned end, with 2.5 hours appointed on the 3rd and 1 on
  // the 25th; its welding stage (2 hours) is still open, planned to start on
  // the 20th; half an hour appointed on the welding equipment names no
  // stage. Order 11 of EIXO: a turning stage of 1 hour, ended on the 5th, a
  // day early, and no appointments. The appointments on order 10 produced 10
  // with 2 reworked (the 3rd), 10 with 1 (the 25th) and 5 with 1 (the
  // welding); on the 28th a second lathe, on no stage, produced 10 with 1
  // reworked. Company 2's order 10, with the same codes, has 99 everywhere.
  void SetUp() override {
    ReportsFixture::SetUp();
    script(
        "update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa);"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'EIXO');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'TORNO');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 2, 'SOLDA');"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 1, 'TORNO 1', 1);"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 2, 'SOLDA 1', 2);"
        "insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 3, 'TORNO 2', 1);"
        "insert into ordproducao (cdempresa, cdordproducao, cdproduto, qtitem, dtemissao) values "
        "(1, 10, 1, 5, '2026-03-02');"
        "insert into ordproducao (cdempresa, cdordproducao, cdproduto, qtitem, dtemissao) values "
        "(1, 11, 1, 1, '2026-03-02');"
        "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
        "cdstitordproducaorecurso, nusequencia, qtpreparacao, qtoperacao, dtinicioprevista, dtterminoprevista, "
        "dttermino) values (1, 1, 10, 1, 4, 1, 1, 3, '2026-03-03', '2026-03-04', '2026-03-05');"
        "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
        "cdstitordproducaorecurso, nusequencia, qtoperacao, dtinicioprevista, dtterminoprevista) values "
        "(1, 2, 10, 2, 2, 2, 2, '2026-03-20', '2026-03-21');"
        "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
        "cdstitordproducaorecurso, nusequencia, qtoperacao, dtinicioprevista, dtterminoprevista, dttermino) values "
        "(1, 3, 11, 1, 4, 1, 1, '2026-03-04', '2026-03-06', '2026-03-05');"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cditordproducaorecurso, cdequipamento, "
        "dtemissao, qtduracao, qtproducao, qtretrabalho) values (1, 1, 10, 1, 1, '2026-03-03', 2.5, 10, 2);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cditordproducaorecurso, cdequipamento, "
        "dtemissao, qtduracao, qtproducao, qtretrabalho) values (1, 2, 10, 1, 1, '2026-03-25', 1, 10, 1);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, dtemissao, qtduracao, "
        "qtproducao, qtretrabalho) values (1, 3, 10, 2, '2026-03-04', 0.5, 5, 1);"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, dtemissao, qtduracao, "
        "qtproducao, qtretrabalho) values (1, 4, 10, 3, '2026-03-28', 0, 10, 1);"
        "insert into produto (cdempresa, cdproduto, nmproduto) values (2, 1, 'EIXO');"
        "insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (2, 1, 'TORNO');"
        "insert into ordproducao (cdempresa, cdordproducao, cdproduto, qtitem, dtemissao) values "
        "(2, 10, 1, 99, '2026-03-02');"
        "insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
        "cdstitordproducaorecurso, nusequencia, qtpreparacao, qtoperacao, dtinicioprevista, dtterminoprevista, "
        "dttermino) values (2, 1, 10, 1, 4, 1, 90, 9, '2026-03-03', '2026-03-04', '2026-03-05');"
        "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cditordproducaorecurso, dtemissao, "
        "qtduracao, qtproducao, qtretrabalho) values (2, 1, 10, 1, '2026-03-03', 99, 99, 99);");
  }
  static reports::Periodo periodo(int de, int ate) {
    return {core::Date::fromCivil(2026, 3, de), core::Date::fromCivil(2026, 3, ate)};
  }
  // The report printed with the catalogue's texts for it (the three texts of
  // the resources against the appointments, the appointments' rework text or
  // the stages' text) over `f`.
  std::vector<std::string> imprimir(int cd, reports::EstadoFiltros f) {
    f.cdempresa = 1;
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = cd;
    if (cd == 100 || cd == 266 || cd == 440) {
      r.sqlwhere = reports::criterios::Montar("WhereRecursoApontamento", f);
      r.sqlwhere2 = reports::criterios::Montar("WhereApontamentoTpEquipamento", f);
      r.sqlwhere3 = reports::criterios::Montar("WhereRecursoPrevisto", f);
    } else {
      r.sqlwhere = reports::criterios::Montar(cd == 96 ? "WhereRetrabalho" : "WhereRecursoTermino", f);
    }
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "relatorio" + std::to_string(cd);
    EXPECT_TRUE(reports::TfrmPrint::print(r));
    return testreport::lines(pdfText(pasta / (r.nucodigo + ".pdf")));
  }
  void conferir(const std::vector<CasoRecurso>& casos) {
    for (const CasoRecurso& c : casos) {
      SCOPED_TRACE(c.cdreport);
      const std::vector<std::string> l = imprimir(c.cdreport, c.filtros);
      const std::string texto = testreport::joinLines(l);
      for (const std::string& e : c.linhas) EXPECT_TRUE(testreport::hasLine(l, e)) << e << "\n" << texto;
      if (!c.ausente.empty()) {
        EXPECT_EQ(texto.find(c.ausente), std::string::npos) << texto;
      }
      EXPECT_EQ(texto.find("99"), std::string::npos) << texto;
    }
  }
};

// The first text chooses the orders through their appointments (order 11,
// never appointed, stays out once an appointment period is given); the
// second, the appointments counted (the 25th's hour is out of the period);
// the third, the stages counted (the welding stage starts out of the
// planned-start period; the equipment type keeps one resource).
TEST_F(RecursosProducao, PlannedHoursOfEachResourceAgainstTheAppointedOnes) {
  reports::EstadoFiltros apontadas;
  apontadas.datas["dtapontamento"] = periodo(1, 15);
  reports::EstadoFiltros previstas = apontadas;
  previstas.datas["dtinicioprevista"] = periodo(1, 15);
  reports::EstadoFiltros torno = apontadas;
  torno.listas["fcdtpequipamento"] = {"1"};
  const std::vector<CasoRecurso> casos = {
      // Per order, a line per resource: stages, planned hours, appointments,
      // appointed hours and the difference.
      {100, apontadas,
       {"OP 10 - Emissão 02/03/2026 - Previsão - EIXO -", "2 - SOLDA 1 2,00 1 0,50 -1,50", "1 - TORNO 1 4,00 1 2,50 -1,50",
        "Total da OP 2 6,00 2 3,00 -3,00", "Total geral 2 6,00 2 3,00 -3,00"},
       "OP 11"},
      {100, torno, {"1 - TORNO 1 4,00 1 2,50 -1,50", "Total da OP 1 4,00 1 2,50 -1,50"}, "SOLDA"},
      // Per resource, the orders in the order of the planned start.
      {266, previstas,
       {"Recurso 2 - SOLDA", "10 EIXO 0 0,00 1 0,50 0,50", "Recurso 1 - TORNO",
        "03/03/2026 04/03/2026 10 EIXO 1 4,00 1 2,50 -1,50", "Total geral 1 4,00 2 3,00 -1,00"}},
      // Per order, a line per stage; the appointment on no stage after them.
      {440, previstas,
       {"1 1 - TORNO 03/03/2026 04/03/2026 05/03/2026 4,00 1 2,50 -1,50", "2 - SOLDA 0,00 1 0,50 0,50",
        "Total da OP 4,00 2 3,00 -1,00"},
       "20/03/2026"},
  };
  conferir(casos);
}

// Every stage counts on its product and resource, concluded or open; the
// stages that ended count on the day they ended (the open one nowhere), the
// days late against the planned end.
TEST_F(RecursosProducao, StagesCountPerProductAndPerDayTheyEnded) {
  reports::EstadoFiltros marco;
  marco.datas["dtemissao"] = periodo(1, 31);
  const std::vector<CasoRecurso> casos = {
      {45,
       {marco},
       {"Produto 1 - EIXO", "2 - SOLDA 1 1 0 1 2,00", "1 - TORNO 2 2 2 0 5,00", "Total do produto 3 2 1 7,00"}},
      {46, {marco}, {"Término: 05/03/2026", "1 - EIXO 2 2 5,00 3,50", "Total do dia 2 5,00 3,50"}},
      {47, {marco}, {"Produto 1 - EIXO", "05/03/2026 2 2 5,00 3,50", "Total do produto 2 5,00 3,50"}},
      {48,
       {marco},
       {"Término: 05/03/2026", "10 EIXO 1 TORNO 04/03/2026 1 4,00 3,50", "11 EIXO 1 TORNO 06/03/2026 -1 1,00 0,00",
        "Total do dia (2 recursos) 5,00 3,50"},
       "SOLDA"},
  };
  conferir(casos);
}

// A line per equipment with rework, a group per equipment type; an
// equipment without rework stays out, its production too; the share
// reworked of the produced for the line, its type and all.
TEST_F(RecursosProducao, ReworkSharePerEquipmentItsTypeAndAll) {
  reports::EstadoFiltros marco;
  marco.datas["dtemissao"] = periodo(1, 31);
  script("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 4, 'SOLDA 2', 2);"
         "insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdequipamento, dtemissao, qtduracao, "
         "qtproducao) values (1, 5, 10, 4, '2026-03-04', 1, 8);");
  conferir({{96,
             marco,
             {"Recurso 2 - SOLDA", "2 - SOLDA 1 1 1 0,50 5,000 1,000 20,00 0,000",
              "Total do recurso 1 0,50 5,000 1,000 20,00 0,000", "Recurso 1 - TORNO",
              "1 - TORNO 1 2 1 3,50 20,000 3,000 15,00 0,000", "3 - TORNO 2 1 1 0,00 10,000 1,000 10,00 0,000",
              "Total do recurso 3 3,50 30,000 4,000 13,33 0,000", "Total geral 4 4,00 35,000 5,000 14,29 0,000"},
             "SOLDA 2"}});
}

}  // namespace
}  // namespace orvane::reportstest

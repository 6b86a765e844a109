// The food-basket list of the report catalogue: the employees of the month's
// time clock split into those entitled, with their address, and those
// excluded with the personnel rule's reason, read from each one's full
// record; both lists printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hr/employees/controller/funcionario.h"
#include "masterdata/company/orm/funcionario.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "reports/hr/impressao/funcionario_cesta_basica.h"
#include "reports/hr/impressao/relatorios_pessoal.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using Linhas = std::vector<std::vector<std::string>>;

// Fixture with three employees who clocked in once in March 2026 and differ in what the rule looks
// at: employee 1 has nothing against her, employee 2 has a vacation row, employee 3 has status 4.
// The test splits them with Processar and then prints the same report, with the rule supplied by
// the hook SetUp installs.
class CestaBasica : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosPessoal();
    // The hook receives an employee number and the period and gives back the reason as text. The
    // record is loaded first because ObterRestricao judges a record, not a number. The literal is
    // wrapped in std::string so that both returns have one type, as the lambda's deduced return
    // type requires.
    reports::restricaoCestaBasica() = [](std::int32_t cd, Date dti, Date dtf) {
      masterdata::TFuncionario f;
      if (!f.Select(persistence::session().cdempresa(), cd)) return std::string("Funcionário não encontrado.");
      return hr::TControllerFuncionario::ObterRestricao(f, dti, dtf);
    };
    struct F {
      int cd;
      const char* nome;
      const char* numero;
      const char* complemento;
      const char* bairro;
      int status;
    };
    // ANA has no complement and no district, so her expected address shows that empty parts leave
    // no doubled separator.
    for (const F& f : {F{1, "ANA", "10", "", "", 1}, F{2, "BRUNO", "20", "AP 3", "CENTRO", 1},
                       F{3, "CARLA", "30", "", "", 4}}) {
      exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, dsendereco, dsnumero, dscomplemento, "
           "nmbairro, cdmunicipio, cduf, nucep, cdstfuncionario, dtadmissao) values (1, :c, :n, 'RUA B', :nu, :co, "
           ":b, 3550308, 35, '01310-100', :s, '2020-01-01')",
           {{"c", f.cd}, {"n", std::string(f.nome)}, {"nu", std::string(f.numero)}, {"co", std::string(f.complemento)},
            {"b", std::string(f.bairro)}, {"s", f.status}});
      exec("insert into pontotrabalho (cdempresa, cdfuncionario, dtemissao) values (1, :c, '2026-03-02')",
           {{"c", f.cd}});
    }
    // The vacation lies wholly inside March, and its two dates come back in BRUNO's reason.
    exec("insert into funcionarioferias (cdempresa, cdfuncionarioferias, cdfuncionario, dtinicial, dtfinal) values "
         "(1, 1, 2, '2026-03-10', '2026-03-24')");
  }
  void TearDown() override {
    // The hook is reached by reference and outlives the fixture, so it is emptied for the tests
    // that follow.
    reports::restricaoCestaBasica() = {};
    ReportsFixture::TearDown();
  }
  // Reads the wanted columns of the rows as text, in the order of campos. It starts from the first
  // row wherever the cursor stood and leaves the dataset at its end.
  static Linhas linhas(platform::db::Dataset& m, const std::vector<std::string>& campos) {
    Linhas r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  const Date inicio = Date::fromCivil(2026, 3, 1), fim = Date::fromCivil(2026, 3, 31);
  // The period exists twice, as dates for the rule and as text here, so both must change together.
  // The literals put the month first: '03/31/2026' is 31 March.
  const std::string where = "where pontotrabalho.cdempresa=1 and pontotrabalho.dtemissao between '03/01/2026' and "
                            "'03/31/2026' ";
};

// Vacation in the period and leave (read from the record) exclude; the
// address skips the empty parts with single separators.
TEST_F(CestaBasica, EmployeesAwayAreExcludedWithTheirReason) {
  persistence::TDataClient direito, excluido;
  std::string sql;
  {
    platform::db::Query q(conn);
    q.open("select dsrelatorio from report where cdreport=1");
    sql = q.field("dsrelatorio").asString();
  }
  // Only the text before the first +===+ is used as the query. If the mark is absent, find gives
  // npos and substr keeps the whole text.
  sql = core::replaceAll(sql.substr(0, sql.find("+===+")), ":WHERE", where);
  reports::TFuncionarioCestaBasica::Processar(direito, excluido, sql, inicio, fim);
  // The employee row holds only the codes 3550308 and 35, so SAO PAULO and SP have to be looked
  // up.
  EXPECT_EQ(linhas(direito.m, {"nmfuncionario", "dsendereco"}),
            (Linhas{{"ANA", "RUA B, 10, SAO PAULO, SP, 01310-100"}}));
  EXPECT_EQ(linhas(excluido.m, {"nmfuncionario", "nmtpabono"}),
            (Linhas{{"BRUNO", "Férias - Período 10/03/2026 até 24/03/2026"}, {"CARLA", "Funcionário está afastado."}}));

  reports::TParamReport r;
  // Runs before the assignments, since a reset after them would lose the values.
  r.inicializar();
  r.cdreport = 1;
  r.sqlwhere = where;
  r.dti = inicio;
  r.dtf = fim;
  r.dssaida = "pdf";
  r.dspath = pasta.string();
  r.nucodigo = "relatorio";
  EXPECT_TRUE(reports::TfrmPrint::print(r));
  const auto l = orvane::testreport::lines(pdfText(pasta / "relatorio.pdf"));
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Lista de Cesta Básica Página 1 de 1")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "1 ANA RUA B, 10, SAO PAULO, SP, 01310-100")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Total com direito: 1")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "3 CARLA Funcionário está afastado.")) << t;
}

}  // namespace
}  // namespace orvane::reportstest

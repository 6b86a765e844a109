// Employees: the code change along every referring column (one transaction),
// its refusals, and the save rules of the employee form on the form's row.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "masterdata/company/controller/funcionario.h"
#include "masterdata/company/model/funcionario.h"
#include "masterdata/company/orm/funcionario.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
using md::TModelFuncionario;

::testing::Environment* const kConfig = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// gtest builds a new fixture object for each test, so `s` and its connection are not carried over.
// The tests insert the same codes 5, 77 and 90 again, so no test may see the rows of another.
class FuncionarioTest : public ::testing::Test {
 protected:
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // A null scalar counts as 0. Any other type than a 64-bit integer makes std::get throw, so the
  // text has to select something like count(*).
  std::int64_t contar(const std::string& text) {
    core::Value v = s.confire().scalar(text);
    return core::isNull(v) ? 0 : std::get<std::int64_t>(v);
  }
  // Goes through the record class rather than plain SQL. Supervisor 0 stands for none here, and
  // the company defaults to 1, the one that `referencias` writes to.
  void funcionario(std::int32_t cd, const std::string& nome, std::int32_t supervisor = 0, std::int64_t empresa = 1) {
    md::TFuncionario f;
    f.cdempresa = empresa;
    f.cdfuncionario = cd;
    f.nmfuncionario = nome;
    f.cdsupervisor = supervisor;
    f.cdstfuncionario = 1;
    f.Insert();
  }
  // Rows of employee `cd`: its bank account and file, a customer it sells to,
  // another employee it supervises, and punches of a time-clock table.
  void referencias(std::int32_t cd) {
    const std::string c = std::to_string(cd);
    // The keys are fixed (account 1, file 1, customer 77), so call this once per test. The two
    // punches differ in date, which lets a test see that several rows of one table move together.
    sql("INSERT INTO funcionariobancario (cdempresa, cdfuncionariobancario, cdfuncionario, cdbanco, cdtpconta, "
        "nuagencia, nuconta) VALUES (1, 1, " + c + ", 1, 1, '0001', '123');"
        "INSERT INTO funcionarioarquivo (cdempresa, cdfuncionarioarquivo, cdfuncionario, filename) VALUES (1, 1, " + c +
        ", 'a.pdf');"
        "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, cdfuncionariovendedor) VALUES (1, 77, 'C', " + c + ");"
        "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao) VALUES (1, " + c + ", '2026-01-05');"
        "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao) VALUES (1, " + c + ", '2026-01-06');");
    // The subordinate takes code 90, so `cd` must be another code. Its cdsupervisor is a reference
    // held inside the employee table itself.
    funcionario(90, "SUBORDINADO", cd);
  }
  // Adds up the rows of company 1 that hold `cd` in the columns the model itself lists. A column
  // missing from that list goes uncounted here, so 0 proves nothing about it.
  std::int64_t referenciasA(std::int32_t cd) {
    std::int64_t n = 0;
    for (const auto& r : TModelFuncionario::ColunasReferencia())
      n += contar("select count(*) from " + r.tabela + " where cdempresa=1 and " + r.coluna + "=" + std::to_string(cd));
    return n;
  }

  orvane::testkit::TestSession s{"funcionario"};
};

TEST_F(FuncionarioTest, ACodeChangeMovesEveryReferringColumn) {
  funcionario(5, "JOSÉ D'ÁVILA");
  // The same code 5 in company 2 must survive the change, which shows that the update is bound to
  // one company.
  funcionario(5, "OUTRA EMPRESA", 0, 2);
  referencias(5);
  const auto colunas = TModelFuncionario::ColunasReferencia();
  // Checked by name because `referenciasA` walks the model's own list and could not notice a
  // column dropped from it.
  for (const md::ColunaReferencia& c : {md::ColunaReferencia{"funcionario", "cdsupervisor"},
                                        md::ColunaReferencia{"cliente", "cdfuncionariovendedor"},
                                        md::ColunaReferencia{"pontotrabalho", "cdfuncionario"}})
    EXPECT_NE(std::find(colunas.begin(), colunas.end(), c), colunas.end()) << c.tabela << "." << c.coluna;
  ASSERT_TRUE(TModelFuncionario::AlterarCodigo(5, 8));
  EXPECT_EQ(contar("select count(*) from funcionario where cdempresa=1 and cdfuncionario=5"), 0);
  // The name carries an accent and an apostrophe, doubled for SQL, so the row must arrive under
  // code 8 with its text intact.
  EXPECT_EQ(contar("select count(*) from funcionario where cdempresa=1 and cdfuncionario=8 and nmfuncionario='JOSÉ D''ÁVILA'"), 1);
  EXPECT_EQ(referenciasA(5), 0) << "no column keeps the old code";
  EXPECT_EQ(contar("select count(*) from pontotrabalho where cdfuncionario=8"), 2);
  EXPECT_EQ(contar("select count(*) from funcionario where cdfuncionario=90 and cdsupervisor=8"), 1);
  EXPECT_EQ(contar("select count(*) from cliente where cdcliente=77 and cdfuncionariovendedor=8"), 1);
  EXPECT_EQ(contar("select count(*) from funcionario where cdempresa=2 and cdfuncionario=5"), 1) << "other company";
}

TEST_F(FuncionarioTest, ACodeChangeIsRefusedBeforeAnythingIsWritten) {
  funcionario(5, "A");
  funcionario(7, "B");
  struct Caso {
    std::int64_t antigo, novo;
    const char* mensagem;
  };
  // One case per refusal: 5 to 7 hits an existing target, 6 to 9 starts from a code that has no
  // row. Each message quotes the code at fault, not the pair.
  for (const Caso& c : {Caso{5, 7, "Código (7) novo do funcionario já existe."},
                        Caso{6, 9, "Código (6) antigo do funcionario inexistente."}}) {
    try {
      TModelFuncionario::AlterarCodigo(c.antigo, c.novo);
      // ADD_FAILURE records the missing refusal and lets the loop go on to the next case, where
      // FAIL would leave the test.
      ADD_FAILURE() << c.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
  }
  EXPECT_EQ(contar("select count(*) from funcionario where cdempresa=1"), 2);
}

TEST_F(FuncionarioTest, AFailurePartWayLeavesEverythingUnderTheOldCode) {
  funcionario(5, "ANTIGO");
  referencias(5);
  // The exception has to exist before the trigger that names it is created.
  sql("CREATE EXCEPTION e_ponto 'ponto travado'");
  // The trigger body contains a semicolon, so the terminator is switched to ^ while it is created
  // and then switched back. From here on, an update of a punch row fails.
  sql("SET TERM ^ ;\nCREATE TRIGGER pontotrabalho_bu FOR pontotrabalho BEFORE UPDATE AS BEGIN EXCEPTION e_ponto; END^\n"
      "SET TERM ; ^");
  EXPECT_THROW(TModelFuncionario::AlterarCodigo(5, 8), core::Abort);
  // rfind with position 0 is a "starts with" test. What follows the prefix is left open, since it
  // comes with the database error.
  EXPECT_EQ(s.person.messages().back().text.rfind("Erro na instrução SQL.", 0), 0u);
  EXPECT_EQ(contar("select count(*) from funcionario where cdfuncionario=8"), 0);
  EXPECT_EQ(contar("select count(*) from funcionario where cdfuncionario=5"), 1);
  // Together with the next two checks this holds wherever pontotrabalho stands in the order of
  // updates: tables moved before the failure are rolled back, later ones were never reached.
  EXPECT_EQ(contar("select count(*) from funcionariobancario where cdfuncionario=5"), 1) << "moves undone";
  EXPECT_EQ(contar("select count(*) from cliente where cdfuncionariovendedor=5"), 1);
  EXPECT_EQ(contar("select count(*) from funcionario where cdfuncionario=90 and cdsupervisor=5"), 1);
}

TEST_F(FuncionarioTest, TheSaveRulesOfTheForm) {
  db::Query q(s.confire());
  // No employee has code -1, so the query opens empty and serves to give `append` a row with the
  // table's columns.
  q.open("select * from funcionario where cdempresa=1 and cdfuncionario=-1");
  struct Caso {
    const char* nome;
    core::Date admissao, demissao;
    const char* salario;
    const char* salarioHora;
    double comissao;
    const char* mensagem;  // empty: accepted
  };
  // One day apart, to pin the limit: dismissal on the admission day passes, dismissal on the day
  // before is refused.
  const core::Date d = core::Date::fromCivil(2026, 3, 10), antes = core::Date::fromCivil(2026, 3, 9);
  const std::vector<Caso> casos = {
      {"dismissed on the admission day", d, d, "0", "0", 0, ""},
      {"dismissed the day before", d, antes, "0", "0", 0,
       "Data de admissão não pode ser maior do que a data de demissão."},
      {"no dismissal", d, {}, "1500", "10", 2.5, ""},
      {"negative salary", d, {}, "-0,01", "0", 0, "Valor do Salário Fixo não pode ser negativo."},
      {"negative hourly salary", d, {}, "0", "-0,01", 0, "Valor do Salário Hora não pode ser negativo."},
      {"negative commission", d, {}, "0", "0", -0.5, "% de comissão não pode ser negativo."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    q.append();
    q.field("cdempresa").setInt64(1);
    q.field("cdfuncionario").setInteger(1);
    q.field("nmfuncionario").setString("A");
    // An empty date is not written, so the column stays as `append` left it; that is how the cases
    // without a dismissal are made.
    if (!c.admissao.isEmpty()) q.field("dtadmissao").setDate(c.admissao);
    if (!c.demissao.isEmpty()) q.field("dtdemissao").setDate(c.demissao);
    q.field("vlsalario").setCurrency(core::Currency::parse(c.salario));
    q.field("vlsalariohora").setCurrency(core::Currency::parse(c.salarioHora));
    q.field("prcomissao").setDouble(c.comissao);
    std::string pagina;
    try {
      md::TControllerFuncionario::ConsistirAntesDePostar(q, [&](const std::string& p) { pagina = p; });
      // Reached when nothing was thrown, so it fails for a case that expects a message.
      EXPECT_STREQ(c.mensagem, "");
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
      EXPECT_EQ(pagina, "Cadastro");
    }
    // The row is never posted. Cancelling drops it, so the next case appends to a clean dataset.
    q.cancel();
  }
  EXPECT_THROW(md::TControllerFuncionario::ConsistirNome("   "), core::ValidationError);
  // The last text is a whole number but lies beyond the 32-bit limit of 2147483647; it gets the
  // same message as letters, an empty text or a fraction.
  for (const char* texto : {"8a", "", "1.5", "99999999999"})
    try {
      md::TControllerFuncionario::CodigoNovo(texto);
      ADD_FAILURE() << texto;
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "Favor digitar um número inteiro para continuar.");
    }
  EXPECT_EQ(md::TControllerFuncionario::CodigoNovo("8"), 8);
}

}  // namespace

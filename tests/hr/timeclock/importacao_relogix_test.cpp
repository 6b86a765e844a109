// The import of punches from a time-attendance database: a fixture database
// with the source's tables, the mapping of its employees, schedules and
// allowance reasons, and a period replaced whole or not at all.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text.h"
#include "hr/timeclock/importacao/relogix.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using orvane::persistence::TGetSQL;

// The source's tables carry no keys and no NOT NULL, which lets a test store a punch without an
// employee. Punches, allowances and reasons come in eight numbered columns that belong together by
// number: MOTIVO2 goes with CODABONO2 and HORAPONTO2.
const char* kFonte = R"(
CREATE TABLE TBPONTO (CODFUNCIONARIO INTEGER, DTPONTO DATE,
  HORAPONTO1 TIME, HORAPONTO2 TIME, HORAPONTO3 TIME, HORAPONTO4 TIME,
  HORAPONTO5 TIME, HORAPONTO6 TIME, HORAPONTO7 TIME, HORAPONTO8 TIME,
  CODABONO1 INTEGER, CODABONO2 INTEGER, CODABONO3 INTEGER, CODABONO4 INTEGER,
  CODABONO5 INTEGER, CODABONO6 INTEGER, CODABONO7 INTEGER, CODABONO8 INTEGER,
  MOTIVO1 INTEGER, MOTIVO2 INTEGER, MOTIVO3 INTEGER, MOTIVO4 INTEGER,
  MOTIVO5 INTEGER, MOTIVO6 INTEGER, MOTIVO7 INTEGER, MOTIVO8 INTEGER);
CREATE TABLE PEDESTRES (CODIGO INTEGER, CODSETOR INTEGER, CODCARGO INTEGER, NOME VARCHAR(100),
  DTADMISSAO DATE, DTRESCISAO DATE, CRACHA VARCHAR(20), PIS VARCHAR(20), EMAIL VARCHAR(100),
  OBS VARCHAR(200), CTPS VARCHAR(20), SERIE VARCHAR(20), DATA_CADASTRO DATE, REGISTRO VARCHAR(20));
CREATE TABLE TBHISTORICO_FUNCIONARIO (CODFUNCIONARIO INTEGER, NOME_PAI VARCHAR(100), NOME_MAE VARCHAR(100),
  CPF VARCHAR(20), RG VARCHAR(20), UF VARCHAR(2), CIDADE VARCHAR(100), DT_NASCIMENTO DATE, CEP VARCHAR(10),
  BAIRRO VARCHAR(100), TEL VARCHAR(20), CEL VARCHAR(20), SEXO VARCHAR(20), EST_CIVIL VARCHAR(20),
  ENDERECO VARCHAR(100), RESERVISTA VARCHAR(20), CATEGORIA_CNH VARCHAR(5), CNH VARCHAR(20),
  VALIDADE_CNH DATE, DTEMISSAO_RG DATE, EMISSOR_RG VARCHAR(20), TITULO_ELEITOR VARCHAR(20));
CREATE TABLE TBAGENDAMENTOTABELA (CODFUNCIONARIO INTEGER, DATAINICIAL DATE, CODTABHOR INTEGER);
CREATE TABLE TBTABELAHORARIO (CODTABHOR INTEGER, DESCRICAO VARCHAR(100));
CREATE TABLE TBCONFIGURACAOSEMANA (CODTABHOR INTEGER, DIASEMANA INTEGER, ENTRADA1 TIME, SAIDA1 TIME,
  ENTRADA2 TIME, SAIDA2 TIME);
CREATE TABLE TBMOTIVOABONO (CODABONO INTEGER, DESCABONO VARCHAR(100), ABREVIATURA VARCHAR(20));
CREATE TABLE TBCARGO (CODCARGO INTEGER, DESCCARGO VARCHAR(100));
CREATE TABLE TBSETOR (CODSETOR INTEGER, DESCSETOR VARCHAR(100));
)";

// The read-only account reads every table and writes none.
const char* kConta = R"(
GRANT SELECT ON TBPONTO TO USRCONSULTA;
GRANT SELECT ON PEDESTRES TO USRCONSULTA;
GRANT SELECT ON TBHISTORICO_FUNCIONARIO TO USRCONSULTA;
GRANT SELECT ON TBAGENDAMENTOTABELA TO USRCONSULTA;
GRANT SELECT ON TBTABELAHORARIO TO USRCONSULTA;
GRANT SELECT ON TBCONFIGURACAOSEMANA TO USRCONSULTA;
GRANT SELECT ON TBMOTIVOABONO TO USRCONSULTA;
GRANT SELECT ON TBCARGO TO USRCONSULTA;
GRANT SELECT ON TBSETOR TO USRCONSULTA;
)";

// Employees 1 to 4 differ in their dismissal date: 30/12/1899, 31/12/1899, 01/01/2000 and a real
// one inside the tested period. Employee 5 is admitted inside it. Employee 6 has no row in
// TBAGENDAMENTOTABELA, so a punch of that employee cannot be given a shift. Employee 1 changes
// from schedule 1 to 2 on 1 March.
const char* kDados = R"(
INSERT INTO TBSETOR VALUES (3, 'Produção');
INSERT INTO TBCARGO VALUES (4, 'Operador');
INSERT INTO TBMOTIVOABONO VALUES (5, 'Atestado médico', 'Atest');
INSERT INTO TBTABELAHORARIO VALUES (1, 'Comercial');
INSERT INTO TBTABELAHORARIO VALUES (2, 'Tarde');
INSERT INTO PEDESTRES (CODIGO, CODSETOR, CODCARGO, NOME, DTADMISSAO, DTRESCISAO, EMAIL)
  VALUES (1, 3, 4, 'José da Conceição', '2020-01-01', '1899-12-30', 'jose@exemplo');
INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO, DTRESCISAO) VALUES (2, 'Maria', '2020-01-01', '1899-12-31');
INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO, DTRESCISAO) VALUES (3, 'Paulo', '2020-01-01', '2000-01-01');
INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO, DTRESCISAO) VALUES (4, 'Rita', '2020-01-01', '2026-02-18');
INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO) VALUES (5, 'Novo', '2026-02-18');
INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO) VALUES (6, 'Sem Horario', '2020-01-01');
INSERT INTO TBHISTORICO_FUNCIONARIO (CODFUNCIONARIO, NOME_MAE) VALUES (1, 'Ana Conceição');
INSERT INTO TBAGENDAMENTOTABELA VALUES (1, '2026-01-01', 1);
INSERT INTO TBAGENDAMENTOTABELA VALUES (1, '2026-03-01', 2);
INSERT INTO TBAGENDAMENTOTABELA VALUES (2, '2026-01-01', 1);
INSERT INTO TBAGENDAMENTOTABELA VALUES (3, '2026-01-01', 1);
INSERT INTO TBAGENDAMENTOTABELA VALUES (4, '2026-01-01', 1);
INSERT INTO TBAGENDAMENTOTABELA VALUES (5, '2026-01-01', 1);
)";

// Each test starts from a newly filled source database and a session whose company 1 points at it.
// Tests that need other source data reopen the file through fonte_ and add punches in months the
// fixture leaves empty, so one case does not disturb another.
class Relogix : public ::testing::Test {
 protected:
  void SetUp() override {
    fonte_ = orvane::testkit::emptyDatabase("relogix_fonte");
    db::Connection c;
    c.open(orvane::testkit::settingsFor(fonte_));
    // The tables come first, because the grants and the rows both name them.
    db::runScript(c, kFonte);
    db::runScript(c, kConta);
    db::runScript(c, kDados);
    std::string semana;
    // Both schedules fill all seven days of the week. Schedule 1 adds up to 4 + 5 = 9 hours a day,
    // which is the figure the calculated day is checked against.
    for (int d = 1; d <= 7; ++d) {
      semana += "INSERT INTO TBCONFIGURACAOSEMANA VALUES (1, " + std::to_string(d) +
                ", '08:00', '12:00', '13:00', '18:00');";
      semana += "INSERT INTO TBCONFIGURACAOSEMANA VALUES (2, " + std::to_string(d) +
                ", '13:00', '17:00', '18:00', '22:00');";
    }
    db::runScript(c, semana);
    // Builds one punch row of four times. A non-empty extra adds the column MOTIVO2 and its value
    // together, since one without the other would leave the column list and the values unequal.
    // CODABONO2 is never filled, so the reason has to stand in for it.
    auto ponto = [](int f, const char* dia, const char* extra = "") {
      return std::string("INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2, HORAPONTO3, "
                         "HORAPONTO4") + (*extra ? ", MOTIVO2" : "") + ") VALUES (" + std::to_string(f) + ", '" + dia +
             "', '08:00', '12:00', '13:00', '18:00'" + (*extra ? std::string(", ") + extra : "") + ");";
    };
    // February and March hold eight punches, two of them outside their employee's time in the
    // company. April holds a good punch on the 7th and, after it, one of employee 6, who has no
    // schedule. May holds none.
    db::runScript(c, ponto(1, "2026-02-17", "5") + ponto(1, "2026-03-02") + ponto(2, "2026-02-18") +
                         ponto(3, "2026-02-18") + ponto(4, "2026-02-17") + ponto(4, "2026-02-19") +
                         ponto(5, "2026-02-17") + ponto(5, "2026-02-18") + ponto(1, "2026-04-07") +
                         ponto(6, "2026-04-10"));
    c.close();
    // The import is given no more than two dates, so it must find its source through the company's
    // row. That row already exists in the session's database, hence an update.
    s.confire().execute("UPDATE empresa SET dspathrelogix=:p, dsservidorrelogix=NULL WHERE cdempresa=1",
                        {{"p", fonte_.string()}});
    // The text MANUAL marks days that did not come from the source. The one of 7 April falls on a
    // day that also has a punch, so a rebuilt day would lose the mark. No employee is inserted for
    // company 1, so one found later was written by the import.
    db::runScript(s.confire(),
                  "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, dsobservacao) "
                  "VALUES (1, 1, '2026-04-07', 'MANUAL');"
                  "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, dsobservacao) "
                  "VALUES (1, 1, '2026-05-04', 'MANUAL');");
  }
  // Counts company 1's days. The condition is joined to the SQL as it stands, so pass literals
  // written in the test.
  std::int64_t dias(const std::string& where) {
    return TGetSQL::getInt("select count(*) from pontotrabalho where cdempresa=1 and " + where);
  }
  // Kept so that a test can open the source again and change it before importing.
  std::filesystem::path fonte_;
  // Built together with the fixture, before SetUp runs, which already needs its connection.
  orvane::testkit::TestSession s{"relogix"};
};

TEST_F(Relogix, APeriodIsRebuiltFromThePunches) {
  ASSERT_TRUE(orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, 2, 1), core::Date::fromCivil(2026, 3, 31)));
  // Eight punches less the two outside employment leave six days. Employee 3 is among them in
  // spite of a dismissal date of 2000.
  EXPECT_EQ(dias("dtemissao between '2026-02-01' and '2026-03-31'"), 6);
  // Texts arrive in capitals and without accents: 'José da Conceição' is stored as JOSE DA
  // CONCEICAO. The checks on mother, department, function, shift and allowance kind expect the
  // same.
  EXPECT_EQ(TGetSQL::getStr("select nmfuncionario from funcionario where cdempresa=1 and cdfuncionario=1"),
            "JOSE DA CONCEICAO");
  EXPECT_EQ(TGetSQL::getStr("select nmmae from funcionario where cdempresa=1 and cdfuncionario=1"), "ANA CONCEICAO");
  EXPECT_EQ(TGetSQL::getStr("select nmsetor from setor where cdempresa=1 and cdsetor=3"), "PRODUCAO");
  EXPECT_EQ(TGetSQL::getStr("select nmfuncao from funcao where cdempresa=1 and cdfuncao=4"), "OPERADOR");
  // Dismissal dates.
  struct Caso {
    int f;
    // The date as displayed; an empty text means that no dismissal was stored.
    const char* demissao;
    // 0 also stands for a status left null, because the query below turns null into 0.
    int status;
  } casos[] = {{1, "", 0}, {2, "31/12/1899", 0}, {3, "01/01/2000", 0}, {4, "18/02/2026", 3}};
  // 30/12/1899 must become no date at all. 31/12/1899 and 01/01/2000 are stored but do not count
  // as a dismissal, so the status stays 0. The date of 18/02/2026 alone gives status 3.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.f);
    const std::string w = " from funcionario where cdempresa=1 and cdfuncionario=" + std::to_string(c.f);
    const core::DateTime d = TGetSQL::getTimeStamp("select dtdemissao" + w);
    EXPECT_EQ(d.isEmpty() ? std::string() : core::displayDate(core::Date(d)), c.demissao);
    EXPECT_EQ(TGetSQL::getInt("select coalesce(cdstfuncionario, 0)" + w), c.status);
  }
  // Dismissed on the 18th: the punch of the 19th is left out and the one of the 17th stays.
  EXPECT_EQ(dias("cdfuncionario=4 and dtemissao='2026-02-19'"), 0) << "after the dismissal";
  EXPECT_EQ(dias("cdfuncionario=4 and dtemissao='2026-02-17'"), 1);
  // Admitted on the 18th: the day before is left out, and the day of admission itself already
  // counts.
  EXPECT_EQ(dias("cdfuncionario=5 and dtemissao='2026-02-17'"), 0) << "before the admission";
  EXPECT_EQ(dias("cdfuncionario=5 and dtemissao='2026-02-18'"), 1);
  // The schedule in force and the shift it became.
  EXPECT_EQ(TGetSQL::getInt("select cdturno from pontotrabalho where cdempresa=1 and cdfuncionario=1 and "
                            "dtemissao='2026-02-17'"),
            1);
  // The schedule that applies is the latest one starting on or before the day. For employee 1, 17
  // February falls under the one of 1 January and 2 March under the one of 1 March. The shift
  // takes the schedule's code.
  EXPECT_EQ(TGetSQL::getInt("select cdturno from pontotrabalho where cdempresa=1 and cdfuncionario=1 and "
                            "dtemissao='2026-03-02'"),
            2);
  // The source fills seven days for schedule 1, yet the shift gets lines for days 2 to 6 only. The
  // inner query sorts first, so that the joined list has a fixed order.
  EXPECT_EQ(TGetSQL::getStr("select list(cddia, ',') from (select cddia from itturno where cdempresa=1 and "
                            "cdturno=1 order by cddia)"),
            "2,3,4,5,6");
  EXPECT_EQ(TGetSQL::getStr("select nmturno from turno where cdempresa=1 and cdturno=1"), "COMERCIAL");
  // The second reason stands for the empty second allowance; the kind is created.
  EXPECT_EQ(TGetSQL::getInt("select cdtpabono2 from pontotrabalho where cdempresa=1 and cdfuncionario=1 and "
                            "dtemissao='2026-02-17'"),
            5);
  // The kind is not in the company beforehand. Its name and short name come from TBMOTIVOABONO by
  // the code found in MOTIVO2.
  EXPECT_EQ(TGetSQL::getStr("select nmtpabono || '/' || nmabreviado from tpabono where cdempresa=1 and cdtpabono=5"),
            "ATESTADO MEDICO/ATEST");
  // Every day is calculated.
  EXPECT_EQ(TGetSQL::getStr("select hrtrabalhada from pontotrabalho where cdempresa=1 and cdfuncionario=2"),
            "09:00:00");
}

// Employee 1's punch of 7 April could be imported, but the one of employee 6 on the 10th cannot.
// The import must therefore take back whatever it did for the first, including the removal of the
// manual day.
TEST_F(Relogix, AFailingRowLeavesThePeriodAsItWas) {
  try {
    orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, 4, 1), core::Date::fromCivil(2026, 4, 30));
    FAIL() << "no refusal";
  } catch (const core::ValidationError& e) {
    // Compared to the letter, so a change of wording in the import needs one here. The name
    // appears as the import would store it, in capitals.
    EXPECT_EQ(std::string(e.what()),
              "Não foi encontrato o turno do funcionario SEM HORARIO na data menor ou igual a 10/04/2026.");
  }
  // A count alone would not tell the old day from a rebuilt one on the same date; the mark does.
  EXPECT_EQ(TGetSQL::getStr("select dsobservacao from pontotrabalho where cdempresa=1 and dtemissao='2026-04-07'"),
            "MANUAL");
  // The manual day alone: neither of April's two punches left a row.
  EXPECT_EQ(dias("dtemissao between '2026-04-01' and '2026-04-30'"), 1);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionario where cdempresa=1"), 0) << "nothing written";
}

// A punch of the period without its employee is refused whole, naming the
// row; the period keeps its days and no employee is written.
TEST_F(Relogix, APunchWithoutItsEmployeeIsRefusedNamingTheRow) {
  db::Connection c;
  c.open(orvane::testkit::settingsFor(fonte_));
  // The first punch is complete and falls on the manual day added below, so the refusal of the
  // second must also leave that day unreplaced.
  db::runScript(c, "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2) "
                   "VALUES (1, '2026-06-02', '08:00', '12:00');"
                   "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO) VALUES (NULL, '2026-06-03');");
  c.close();
  s.confire().execute("INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, dsobservacao) "
                      "VALUES (1, 1, '2026-06-02', 'MANUAL')");
  try {
    orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, 6, 1), core::Date::fromCivil(2026, 6, 30));
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    const std::string m = e.what();
    // A result of 0 from rfind with position 0 means that the message starts with this text.
    EXPECT_EQ(m.rfind("Marcação ", 0), 0u) << m;
    // The total of 2 is checked, but the punch's own number is not.
    EXPECT_NE(m.find(" de 2 do Relogix sem funcionário ou sem data; nada foi alterado."), std::string::npos) << m;
  }
  EXPECT_EQ(TGetSQL::getStr("select dsobservacao from pontotrabalho where cdempresa=1 and dtemissao='2026-06-02'"),
            "MANUAL");
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionario where cdempresa=1"), 0) << "nothing written";
}

// A source value longer than the company's column (a CEP written with its
// points) refuses the period in the person's words, naming the punch.
TEST_F(Relogix, ATextTooLongForItsColumnIsRefusedNamingTheRow) {
  db::Connection c;
  c.open(orvane::testkit::settingsFor(fonte_));
  // The CEP has 10 characters, which just fit the source's VARCHAR(10). The employee also gets an
  // admission and a schedule, so that nothing but this text stands in the way of the import.
  db::runScript(c, "INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO) VALUES (7, 'Longo', '2020-01-01');"
                   "INSERT INTO TBHISTORICO_FUNCIONARIO (CODFUNCIONARIO, CEP) VALUES (7, '12.345-678');"
                   "INSERT INTO TBAGENDAMENTOTABELA VALUES (7, '2026-01-01', 1);"
                   "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2) "
                   "VALUES (7, '2026-07-01', '08:00', '12:00');");
  c.close();
  // This day is the 2nd while the punch is of the 1st: days of the period without a punch must
  // survive a refusal too.
  s.confire().execute("INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, dsobservacao) "
                      "VALUES (1, 1, '2026-07-02', 'MANUAL')");
  try {
    orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, 7, 1), core::Date::fromCivil(2026, 7, 31));
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    const std::string m = e.what();
    // Searched for rather than compared whole, because the reason comes before it in the message.
    EXPECT_NE(m.find("Marcação 1 de 1 do Relogix; nada foi alterado."), std::string::npos) << m;
    // The database's own error wording must not reach the person.
    EXPECT_EQ(m.find("truncation"), std::string::npos) << m;
  }
  EXPECT_EQ(TGetSQL::getStr("select dsobservacao from pontotrabalho where cdempresa=1 and dtemissao='2026-07-02'"),
            "MANUAL");
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionario where cdempresa=1"), 0) << "nothing written";
}

// A source whose code columns are wider than the company's (BIGINT) may hold a
// code past 32 bits: the period is refused naming the punch, never imported with
// the code cut down to another one (4294967297 would be employee 1, 4294967301 the
// allowance kind 5).
TEST_F(Relogix, ACodePastTheCompanysIntegersIsRefusedNamingTheRow) {
  db::Connection c;
  c.open(orvane::testkit::settingsFor(fonte_));
  // The columns are widened in a script of their own, before the rows that need it, since an
  // INTEGER column could not hold these codes.
  db::runScript(c, "ALTER TABLE TBPONTO ALTER CODFUNCIONARIO TYPE BIGINT;"
                   "ALTER TABLE TBPONTO ALTER MOTIVO2 TYPE BIGINT;");
  // One month for each case, because a period stops at its refusal. August has a valid employee
  // and an oversized reason; September has an oversized employee code.
  db::runScript(c, "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2, MOTIVO2) "
                   "VALUES (1, '2026-08-03', '08:00', '12:00', 4294967301);"
                   "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2) "
                   "VALUES (4294967297, '2026-09-01', '08:00', '12:00');");
  c.close();
  // The month picks the case, and the code must appear in the message in full, not cut down.
  const struct {
    int mes;
    const char* codigo;
  } casos[] = {{8, "4294967301"}, {9, "4294967297"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    try {
      orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, caso.mes, 1),
                                       core::Date::fromCivil(2026, caso.mes, 28));
      ADD_FAILURE() << "no refusal";
    } catch (const core::ValidationError& e) {
      // The reason comes first and the punch's place after a carriage return.
      EXPECT_EQ(std::string(e.what()), std::string("O código ") + caso.codigo +
                                           " não cabe num inteiro.\rMarcação 1 de 1 do Relogix; nada foi alterado.");
    }
  }
  EXPECT_EQ(dias("dtemissao between '2026-08-01' and '2026-09-30'"), 0);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionario where cdempresa=1"), 0) << "nothing written";
  // A reason cut down to 5 would have created that allowance kind here.
  EXPECT_EQ(TGetSQL::getInt("select count(*) from tpabono where cdempresa=1"), 0);
}

// A text column where the source's layout has a time or a date is a source of
// another layout: the period is refused naming the punch and the column, never
// imported with the punch or the admission left out.
TEST_F(Relogix, ATextWhereATimeOrADateBelongsIsRefusedNamingTheRow) {
  db::Connection c;
  c.open(orvane::testkit::settingsFor(fonte_));
  // Dropping and adding a column empties it, so the employees already stored lose their admission
  // date. Employee 2 can still serve the October case: the refusal expected there is about the
  // time, not the missing admission.
  db::runScript(c, "ALTER TABLE TBPONTO DROP HORAPONTO3;"
                   "ALTER TABLE TBPONTO ADD HORAPONTO3 VARCHAR(10);"
                   "ALTER TABLE PEDESTRES DROP DTADMISSAO;"
                   "ALTER TABLE PEDESTRES ADD DTADMISSAO VARCHAR(10);");
  // 25h99 is no time and 31/02/2020 is a day that does not exist. Employee 8 has no schedule
  // either, yet the message expected is the one about the date, so the admission has to be read
  // before a shift is looked for.
  db::runScript(c, "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1, HORAPONTO2, HORAPONTO3) "
                   "VALUES (2, '2026-10-05', '08:00', '12:00', '25h99');"
                   "INSERT INTO PEDESTRES (CODIGO, NOME, DTADMISSAO) VALUES (8, 'Oito', '31/02/2020');"
                   "INSERT INTO TBPONTO (CODFUNCIONARIO, DTPONTO, HORAPONTO1) VALUES (8, '2026-11-02', '08:00');");
  c.close();
  // The month picks the case. Each message must name both the value and the source column it came
  // from.
  const struct {
    int mes;
    const char* mensagem;
  } casos[] = {{10, "O valor 25h99 da coluna HORAPONTO3 não é uma hora."},
               {11, "O valor 31/02/2020 da coluna DTADMISSAO não é uma data."}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mes);
    try {
      orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, caso.mes, 1),
                                       core::Date::fromCivil(2026, caso.mes, 28));
      ADD_FAILURE() << "no refusal";
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string(caso.mensagem) + "\rMarcação 1 de 1 do Relogix; nada foi alterado.");
    }
  }
  EXPECT_EQ(dias("dtemissao between '2026-10-01' and '2026-11-30'"), 0);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from funcionario where cdempresa=1"), 0) << "nothing written";
}

// Having no punches is not an error: the call returns false and throws nothing. The period must
// not be cleared first, or the manual day of 4 May would be replaced by nothing.
TEST_F(Relogix, APeriodWithoutPunchesChangesNothingAndSaysSo) {
  EXPECT_FALSE(orvane::hr::ImportarPontoPeriodo(core::Date::fromCivil(2026, 5, 1), core::Date::fromCivil(2026, 5, 31)));
  EXPECT_EQ(dias("dtemissao='2026-05-04'"), 1);
  // An assertion that ends the test, because back() on an empty list is undefined.
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().back().text,
            "Não há marcações no Relogix de 01/05/2026 a 31/05/2026; nada foi alterado.");
}

}  // namespace

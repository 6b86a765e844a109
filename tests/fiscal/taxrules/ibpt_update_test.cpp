// The IBPT table update from the vendor's web database (the MariaDB server that
// scripts/services starts on 127.0.0.1, with a database of this process): the
// company state's rows of the newest version stored once each, the versions
// kept by their web id, a failure part-way leaving everything as it was, and
// the web database that cannot be read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "fiscal/taxrules/controller/ibpt_update.h"
#include "fiscal/taxrules/model/tabelaibttax.h"
#include "fiscal/taxrules/orm/tabelaibttax.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/webdb.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace testkit = orvane::testkit;
using namespace orvane::fiscal;
using orvane::app::TSessao;

constexpr std::int32_t SP = 35, RJ = 33;

// The scripted person, who can do something while a progress window shows.
class Person : public testkit::ScriptedInteraction {
 public:
  std::function<void()> whileShowing;
  std::unique_ptr<core::Progress> startProgress(std::string_view title, int bars) override {
    struct Watched : core::Progress {
      std::function<void()> once;
      void setMax(int, double) override {}
      void setPosition(int, double) override {}
      void setText(int, std::string_view) override {}
      void step(int, std::string_view) override {
        if (auto f = std::exchange(once, nullptr)) f();
      }
    };
    ScriptedInteraction::startProgress(title, bars);
    auto p = std::make_unique<Watched>();
    p->once = whileShowing;
    return p;
  }
};

std::string webDatabase() { return "orvane_test_ibpt_" + std::to_string(::getpid()); }

class IbptUpdate : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + webDatabase());
    admin.execute("CREATE DATABASE " + webDatabase() + " CHARACTER SET utf8mb4");
  }
  static void TearDownTestSuite() {
    db::WebConnection admin;
    admin.setSettings(testkit::webTestSettings(""));
    admin.execute("DROP DATABASE IF EXISTS " + webDatabase());
  }

  void SetUp() override {
    conn.open(testkit::settingsFor(testkit::freshCopy("fiscal_ibpt_update")));
    sessao = std::make_unique<TSessao>(conn, web, "orvane_fiscal_ibpt_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->empresa.cduf = SP;

    web.setSettings(testkit::webTestSettings(webDatabase()));
    web.execute("DROP TABLE IF EXISTS versaoibttax");
    web.execute("DROP TABLE IF EXISTS tabelaibttax");
    web.execute("CREATE TABLE versaoibttax (id INT PRIMARY KEY, nome VARCHAR(30) NOT NULL)");
    web.execute(
        "CREATE TABLE tabelaibttax (id INT AUTO_INCREMENT PRIMARY KEY, cduf INT NOT NULL, cdncm INT NOT NULL, "
        "alnacional DECIMAL(7,2) NOT NULL, alimportado DECIMAL(7,2) NOT NULL, alestadual DECIMAL(7,2) NOT NULL, "
        "almunicipal DECIMAL(7,2) NOT NULL, cdversao INT NOT NULL)");
    web.execute("INSERT INTO versaoibttax (id, nome) VALUES (1, '26.1.A'), (2, '26.2.A')");
    // Version 2, in this order: a stored NCM of SP twice, a new one, a new one
    // twice, RJ's row of a stored NCM; version 1 has an NCM of SP of its own.
    web.execute(
        "INSERT INTO tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal, cdversao) VALUES "
        "(35, 84713012, 13.45, 22.1, 18, 0, 2), (35, 84713012, 1, 1, 1, 1, 2), (35, 22030000, 20, 30, 25, 1.5, 2), "
        "(35, 61091000, 10, 11, 12, 0, 2), (35, 61091000, 90, 91, 92, 9, 2), (33, 84713012, 5, 5, 5, 5, 2), "
        "(35, 10063021, 7, 7, 7, 7, 1)");

    // Stored: the old version, SP's and RJ's rows of one NCM.
    conn.execute("insert into versaoibttax (cdversaoibttax, nmversaoibttax) values (1, '26.1.A')");
    conn.execute(
        "insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) values "
        "(35, 84713012, 3, 4, 5, 6)");
    conn.execute(
        "insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) values "
        "(33, 84713012, 8, 9, 10, 11)");
  }
  void TearDown() override {
    sessao.reset();
    conn.close();
  }

  // The stored rows of a state, by NCM.
  TtabelaibttaxList rows(std::int32_t uf) {
    TtabelaibttaxList l;
    l.Ler("cduf=" + std::to_string(uf) + " order by cdncm", false);
    return l;
  }
  // The stored versions as "code=name" texts, by code.
  std::vector<std::string> versions() {
    std::vector<std::string> out;
    db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdversaoibttax, nmversaoibttax from versaoibttax order by cdversaoibttax");
    st.execute();
    while (st.fetch()) out.push_back(std::to_string(st.asInt64(0)) + "=" + st.asString(1));
    return out;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : person.messages()) out.push_back(m.text);
    return out;
  }

  db::Connection conn;
  db::WebConnection web;
  Person person;
  std::unique_ptr<TSessao> sessao;
};

using Strings = std::vector<std::string>;

TEST_F(IbptUpdate, StoresTheCompanyStatesRowsOfTheNewestVersionOnceThenFindsItUpToDate) {
  ASSERT_TRUE(updateIbptTable());
  EXPECT_EQ(messages(), Strings{"Tabela IBT Tax atualizada."});
  EXPECT_EQ(person.progressWindows(), 1);

  TtabelaibttaxList sp = rows(SP);
  ASSERT_EQ(sp.Count(), 3) << "version 1's NCM is not read; each NCM once";
  struct Expected {
    std::int32_t ncm;
    double nacional, importado, estadual, municipal;
  };
  // Each state and NCM with the rates of its first web row, whether it was
  // stored (changed) or not (new).
  const Expected expected[] = {{22030000, 20, 30, 25, 1.5}, {61091000, 10, 11, 12, 0}, {84713012, 13.45, 22.1, 18, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].ncm);
    EXPECT_EQ(sp[i].cdncm, expected[i].ncm);
    EXPECT_DOUBLE_EQ(sp[i].alnacional, expected[i].nacional);
    EXPECT_DOUBLE_EQ(sp[i].alimportado, expected[i].importado);
    EXPECT_DOUBLE_EQ(sp[i].alestadual, expected[i].estadual);
    EXPECT_DOUBLE_EQ(sp[i].almunicipal, expected[i].municipal);
  }
  EXPECT_NEAR(sp[2].aliquota(true), 31.45, 1e-9);
  EXPECT_NEAR(sp[2].aliquota(false), 40.1, 1e-9);

  TtabelaibttaxList rj = rows(RJ);
  ASSERT_EQ(rj.Count(), 1);
  EXPECT_DOUBLE_EQ(rj[0].alnacional, 8) << "another state's row is untouched";
  EXPECT_EQ(versions(), (Strings{"1=26.1.A", "2=26.2.A"}));

  person.clear();
  EXPECT_FALSE(updateIbptTable());
  EXPECT_EQ(messages(), Strings{"Tabela IBT Tax já está atualizada."});
  EXPECT_EQ(versions(), (Strings{"1=26.1.A", "2=26.2.A"}));
}

// Rows of several states, each matched against its own state's stored rows.
TEST_F(IbptUpdate, RowsOfSeveralStatesAreMatchedStateByState) {
  const db::WebResult linhas = web.query("select * from tabelaibttax where cdversao = 2 order by id");
  {
    db::Transaction tr(conn);
    ASSERT_TRUE(TModelTabelaIBTTax::Atualizar(linhas, tr));
    tr.commit();
  }
  TtabelaibttaxList rj = rows(RJ);
  ASSERT_EQ(rj.Count(), 1);
  EXPECT_DOUBLE_EQ(rj[0].alnacional, 5);
  EXPECT_EQ(rows(SP).Count(), 3);
  EXPECT_EQ(versions(), Strings{"1=26.1.A"}) << "the rows alone";
}

// The version stored is the one whose rows were read: a newer one published
// on the web database during the run is stored by the next run.
TEST_F(IbptUpdate, AVersionPublishedDuringTheRunIsLeftForTheNextRun) {
  person.whileShowing = [&] {
    web.execute("INSERT INTO versaoibttax (id, nome) VALUES (3, '26.3.A')");
    web.execute(
        "INSERT INTO tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal, cdversao) VALUES "
        "(35, 84713012, 2, 2, 2, 2, 3)");
  };
  ASSERT_TRUE(updateIbptTable());
  EXPECT_EQ(versions(), (Strings{"1=26.1.A", "2=26.2.A"}));
  person.whileShowing = nullptr;
  ASSERT_TRUE(updateIbptTable());
  EXPECT_EQ(versions(), (Strings{"1=26.1.A", "2=26.2.A", "3=26.3.A"}));
  TtabelaibttaxList sp = rows(SP);
  ASSERT_EQ(sp.Count(), 3);
  EXPECT_DOUBLE_EQ(sp[2].alnacional, 2);
}

// One row per web version, found by its id: the newest version's row is
// changed to its name when its id is stored, inserted otherwise.
TEST_F(IbptUpdate, KeepsOneRowPerWebVersionByItsId) {
  struct Case {
    const char* name;
    std::vector<std::string> stored;  // statements on the stored versions
    std::string webName;              // the newest web version's name
    Strings after;
  } const cases[] = {
      {"none stored", {"delete from versaoibttax"}, "26.2.A", {"2=26.2.A"}},
      {"an older one stored", {}, "26.2.A", {"1=26.1.A", "2=26.2.A"}},
      {"its id stored under another name",
       {"insert into versaoibttax (cdversaoibttax, nmversaoibttax) values (2, '26.2 provisória')"}, "26.2.A",
       {"1=26.1.A", "2=26.2.A"}},
      {"a name with quotes", {}, "26.2 'B'", {"1=26.1.A", "2=26.2 'B'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn.execute("delete from versaoibttax");
    conn.execute("insert into versaoibttax (cdversaoibttax, nmversaoibttax) values (1, '26.1.A')");
    for (const std::string& sql : c.stored) conn.execute(sql);
    web.execute("UPDATE versaoibttax SET nome = :nome WHERE id = 2", {{"nome", c.webName}});
    ASSERT_TRUE(updateIbptTable());
    EXPECT_EQ(versions(), c.after);
    EXPECT_TRUE(TModelversaoibttax::versaoatualizada(c.webName));
    person.clear();
    EXPECT_FALSE(updateIbptTable());
    EXPECT_EQ(messages(), Strings{"Tabela IBT Tax já está atualizada."});
  }
  EXPECT_FALSE(TModelversaoibttax::versaoatualizada("26.2"));
}

// The new rows, the changed rows and the version are written in one
// transaction: a failure at the changed rows (after the new rows went in) or at
// the version (after all rows went in) leaves the table and the versions as
// they were, so the next run does not find the version stored and stores it.
TEST_F(IbptUpdate, AFailurePartWayLeavesTableAndVersionsAsTheyWere) {
  conn.execute("create exception falha_ibpt 'falha injetada'");
  struct Case {
    const char* where;
    const char* trigger;
  } const cases[] = {
      {"changed rows", "create trigger falha_ibpt_tr for tabelaibttax before update as begin exception falha_ibpt; end"},
      {"version", "create trigger falha_ibpt_tr for versaoibttax before insert or update as begin exception falha_ibpt; end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    person.clear();
    conn.execute(c.trigger);
    try {
      updateIbptTable();
      ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
      EXPECT_NE(std::string(e.what()).find("falha injetada"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(messages().empty());
    TtabelaibttaxList sp = rows(SP);
    ASSERT_EQ(sp.Count(), 1) << "no new row stays";
    EXPECT_DOUBLE_EQ(sp[0].alnacional, 3) << "no changed row stays";
    EXPECT_EQ(versions(), Strings{"1=26.1.A"});
    conn.execute("drop trigger falha_ibpt_tr");
  }
  ASSERT_TRUE(updateIbptTable());
  EXPECT_EQ(rows(SP).Count(), 3);
  EXPECT_EQ(versions(), (Strings{"1=26.1.A", "2=26.2.A"}));
}

// What stops a run before anything is written, and how the person learns it.
TEST_F(IbptUpdate, AWebDatabaseThatCannotBeReadIsAClearErrorAndNothingChanges) {
  const std::string reading = "Não foi possível ler a Tabela IBT Tax do banco de dados web.\r";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string error;    // the start of the error's text; empty: none
    Strings said;         // what the person was told
  } const cases[] = {
      {"server not listening",
       [&] {
         db::WebConnectionSettings s = testkit::webTestSettings(webDatabase());
         s.port = static_cast<unsigned>(testkit::closedLocalPort());
         web.setSettings(s);
       },
       reading, {}},
      {"web database not configured", [&] { web.setSettings({}); },
       reading + "O banco de dados web não está configurado.", {}},
      {"no table on the web database", [&] { web.execute("DROP TABLE tabelaibttax"); }, reading, {}},
      {"no version on the web database", [&] { web.execute("DELETE FROM versaoibttax"); }, "",
       {"Não há versão da Tabela IBT Tax no banco de dados web."}},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {  // each case on a fresh copy and fresh web tables
      TearDown();
      person.clear();
      SetUp();
    }
    first = false;
    c.arrange();
    std::string error;
    try {
      EXPECT_FALSE(updateIbptTable());
    } catch (const db::DbError& e) {
      error = e.what();
    }
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
      EXPECT_GT(error.size(), reading.size()) << "with the server's reason";
    }
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(rows(SP).Count(), 1);
    EXPECT_EQ(versions(), Strings{"1=26.1.A"});
  }
}

// Without a state the run would read no row and still store the version.
TEST_F(IbptUpdate, ACompanyWithoutAStateIsRefused) {
  sessao->empresa.cduf = 0;
  EXPECT_THROW(updateIbptTable(), core::ValidationError);
  EXPECT_EQ(versions(), Strings{"1=26.1.A"});
}

// A damaged row of the web table refuses the whole table, naming its line and
// column, before anything is written.
TEST_F(IbptUpdate, ADamagedWebRowIsRefusedNamingItsLineAndNothingChanges) {
  struct Case {
    const char* rows;
    std::string error;
  } const cases[] = {
      {"('35', '22030000', '20', '30', '25', '1.5', '2'), ('35', 'ABC', '1', '1', '1', '1', '2')",
       "Tabela IBT Tax do banco de dados web, linha 2, coluna cdncm: Valor não pode ser convertido em número inteiro."},
      {"('35', '22030000', '-1', '30', '25', '1.5', '2')",
       "Tabela IBT Tax do banco de dados web, linha 1, coluna alnacional: alíquota fora do intervalo de 0 a 100."},
      {"('35', '22030000', '20', '30', '250', '1.5', '2')",
       "Tabela IBT Tax do banco de dados web, linha 1, coluna alestadual: alíquota fora do intervalo de 0 a 100."},
      {"('35', '22030000', '20', '30', '25', 'x', '2')",
       "Tabela IBT Tax do banco de dados web, linha 1, coluna almunicipal: Valor não pode ser convertido em número."},
      {"('35', '0', '20', '30', '25', '1', '2')", "Tabela IBT Tax do banco de dados web, linha 1, coluna cdncm: NCM inválido."},
      // A rate left empty or missing is no rate of 0.
      {"('35', '22030000', '20', '30', '25', '1.5', '2'), ('35', '61091000', '', '30', '25', '1', '2')",
       "Tabela IBT Tax do banco de dados web, linha 2, coluna alnacional: valor não informado."},
      {"('35', '22030000', '20', NULL, '25', '1.5', '2')",
       "Tabela IBT Tax do banco de dados web, linha 1, coluna alimportado: valor não informado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    person.clear();
    web.execute("DROP TABLE tabelaibttax");
    web.execute(
        "CREATE TABLE tabelaibttax (cduf VARCHAR(10), cdncm VARCHAR(10), alnacional VARCHAR(10), alimportado "
        "VARCHAR(10), alestadual VARCHAR(10), almunicipal VARCHAR(10), cdversao VARCHAR(10))");
    web.execute(std::string("INSERT INTO tabelaibttax VALUES ") + c.rows);
    try {
      updateIbptTable();
      ADD_FAILURE() << "accepted";
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_TRUE(messages().empty());
    TtabelaibttaxList sp = rows(SP);
    ASSERT_EQ(sp.Count(), 1);
    EXPECT_DOUBLE_EQ(sp[0].alnacional, 3);
    EXPECT_EQ(versions(), Strings{"1=26.1.A"});
  }
}

}  // namespace

#pragma once
// A real session on a private copy of the template database, with the
// scripted person; the installation settings live in a folder of the test run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/classe/sessao.h"
#include "app/registro.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "platform/os/system.h"
#include "tests/support/testkit.h"

namespace orvane::startuptest {

// The connection file name of these tests (another binary of this folder
// expects no "orvane.ini" beside it), one per process: the embedded and the
// server runs of this binary share its folder and run at the same time.
inline const std::string kChave = "orvane_startup_test_" + std::to_string(::getpid());

inline void usarPastaDeConfiguracao() {
  static const bool feito = [] {
    std::filesystem::path dir = testkit::testDir() / ("config-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::os::setConfigDir(dir);
    app::registerAllRecords();
    return true;
  }();
  (void)feito;
}

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    usarPastaDeConfiguracao();
    file = testkit::freshCopy("startup");
    conn.open(testkit::settingsFor(file));
    sessao = std::make_unique<app::TSessao>(conn, web, kChave, person);
    sessao->Tabela.Ler("", false);
  }
  void TearDown() override {
    sessao.reset();
    conn.close();
    testkit::discardCopy(file);
  }
  std::int64_t count(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { conn.execute(sql, p); }

  std::filesystem::path file;
  platform::db::Connection conn;
  platform::db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<app::TSessao> sessao;
};

}  // namespace orvane::startuptest

#pragma once
// A real session on a private copy of the template database, with the
// scripted person; the installation settings live in a folder of the test run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "session/classe/erros.h"
#include "app/classe/login.h"
#include "session/classe/sessao.h"
#include "app/registro.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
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

// The start-up's own way in: a connection file naming a private copy of the
// template, the main data module and the session on its connection, nothing
// open yet.
class LoopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    usarPastaDeConfiguracao();
    file = testkit::freshCopy("loop");
    persistence::TConexaoClientServer c(kChave);
    platform::db::ConnectionSettings st = testkit::settingsFor(file);
    if (st.embedded) {
      c.setServidor("127.0.0.1");
      c.setCaminho(file.string());
      c.setProtocolo("Local");
      c.setusuario("SYSDBA");
      c.setsenha("x");
    } else {
      platform::db::DatabaseLocation loc = platform::db::parseDatabaseLocation(st.database);
      c.setServidor(loc.host);
      c.setCaminho(loc.path);
      c.setProtocolo("TCP/IP");
      c.setusuario(st.user);
      c.setsenha(st.password);
    }
    c.GravarINI();
    ini = c.chave();
    dtm = std::make_unique<persistence::Tdtmmain>();
    dtm->setLockTimeoutSeconds(1);
    persistence::setDtmmain(dtm.get());
    sessao = std::make_unique<app::TSessao>(dtm->confire, dtm->consite, kChave, person);
    app::solicitarEncerramento(false);
  }
  void TearDown() override {
    sessao.reset();
    persistence::setDtmmain(nullptr);
    dtm.reset();
    std::filesystem::remove(ini);
    app::solicitarEncerramento(false);
  }
  static std::int64_t entrar(app::TSessao& s, core::Interaction& p, const char* login, const char* senha) {
    app::LoginController c(s, p);
    c.abrir();
    return c.ok(login, senha, 0) == app::LoginController::Resultado::Fechar ? c.cdempresa() : 0;
  }
  std::int64_t count(const std::string& sql) {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    core::Value v = c.scalar(sql);
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return 0;
  }

  std::filesystem::path file;
  std::string ini;
  testkit::ScriptedInteraction person;
  std::unique_ptr<persistence::Tdtmmain> dtm;
  std::unique_ptr<app::TSessao> sessao;
};

}  // namespace orvane::startuptest

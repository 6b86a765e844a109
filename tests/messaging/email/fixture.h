/*
 * Gives each test a database file, an open connection and a live session of its own, and takes
 * them apart in reverse order afterwards. The settings folder and the record registration are set
 * up once per process, so a setting written by one test is still there for the next. A sending
 * test starts its server first, because contaZ must store the port that server listens on. The
 * session is then what the messaging code under test works with.
 */
#pragma once
// A real session on a private copy of the template database (company 1, user
// 1 with an SMTP login), the installation settings in a folder of the run, and
// the local SMTP server's certificates trusted as the mail servers' store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "session/classe/sessao.h"
#include "app/registro.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"

namespace orvane::emailtest {

inline void configuracao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore store(persistence::kInstallationScope);
  store.setValue(persistence::kInstallationKey, nome, valor);
}

class EmailFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static's initialiser runs on the first SetUp only; the process id in the folder name
    // keeps test programs running side by side apart.
    static const bool feito = [] {
      std::filesystem::path dir = testkit::testDir() / ("config-email-" + std::to_string(::getpid()));
      std::filesystem::create_directories(dir);
      platform::os::setConfigDir(dir);
      app::registerAllRecords();
      return true;
    }();
    (void)feito;
    file = testkit::freshCopy("email");
    conn.open(testkit::settingsFor(file));
    sessao = std::make_unique<app::TSessao>(conn, web, "orvane_email_test_" + std::to_string(::getpid()), person);
    sessao->Tabela.Ler("", false);
    sessao->empresa.cdempresa = 1;
    sessao->usuario.cdusuario = 1;
    sessao->cdcomputadorValue = 1;
    sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
    sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
    // servidor presents a certificate from the same pki, so TLS connections to the local server
    // can be verified against this authority.
    configuracao("EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  }
  void TearDown() override {
    // The session was built on conn, so it goes before the connection closes, and the file is
    // discarded only once nothing has it open.
    sessao.reset();
    conn.close();
    testkit::discardCopy(file);
  }
  std::int64_t contar(const std::string& sql) { return persistence::TGetSQL::getInt(sql); }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { conn.execute(sql, p); }
  // The company's account: letter "Z", this host and port, SSL or TLS.
  void contaZ(int porta, bool ssl, bool tls) {
    exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl=:s, boemailtls=:t "
         "where cdempresa=1",
         {{"p", porta}, {"s", std::string(ssl ? "S" : "N")}, {"t", std::string(tls ? "S" : "N")}});
  }
  std::filesystem::path arquivo(const std::string& nome, const std::string& conteudo) {
    auto p = pasta.path() / nome;
    // The stream is a temporary, so the contents are flushed and the file closed before the path
    // is returned.
    std::ofstream(p, std::ios::binary) << conteudo;
    return p;
  }
  static testkit::SmtpServerOptions servidor(testkit::SmtpServerOptions::Mode m) {
    testkit::SmtpServerOptions o;
    o.mode = m;
    o.cert = nettest::pki().serverCert;
    o.key = nettest::pki().serverKey;
    return o;
  }

  std::filesystem::path file;
  platform::db::Connection conn;
  platform::db::WebConnection web;
  testkit::ScriptedInteraction person;
  std::unique_ptr<app::TSessao> sessao;
  nettest::TempDir pasta;
};

}  // namespace orvane::emailtest

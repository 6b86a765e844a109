#include "session/classe/sessao.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>

#include "session/classe/modulos.h"
#include "session/classe/novobanco.h"
#include "session/classe/senha.h"
#include "session/orm/login.h"
#include "session/rotina/datahora.h"
#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::app::TSessao;

namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { conn.open(orvane::testkit::settingsFor(orvane::testkit::freshCopy("sessao"))); }
  db::Connection conn;
  db::WebConnection web;
  orvane::testkit::ScriptedInteraction person;
};

TEST_F(SessionTest, OneSessionReadsItsDataAndLogsTheLogin) {
  TSessao s(conn, web, "orvane", person);
  EXPECT_THROW(TSessao(conn, web, "orvane", person), std::logic_error);
  EXPECT_EQ(TSessao::instance(), &s);
  EXPECT_FALSE(s.zv_nmcomputador.empty());

  s.Tabela.Ler("", false);
  ASSERT_TRUE(s.empresa.CarregarEmpresa(1));
  EXPECT_EQ(s.empresa.nuversao, orvane::app::versaoPrograma());
  ASSERT_TRUE(s.usuario.Select(std::int64_t{1}));
  EXPECT_EQ(s.usuario.usulogin, "ADMINISTRADOR");
  EXPECT_TRUE(orvane::app::TSenha::confere("teste-admin", s.usuario.ususenha));
  EXPECT_FALSE(orvane::app::TSenha::confere("outra", s.usuario.ususenha));

  int loaded = 0;
  s.addCodeList({"teste", [&] { ++loaded; }});
  s.LerDados();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(s.parametro.cdparametro, 1);
  EXPECT_EQ(s.usuarios.Count(), 1);
  EXPECT_FALSE(s.maisdeumaempresa());

  s.cdcomputadorValue = 7;
  s.set_registro_login();
  EXPECT_EQ(orvane::persistence::TGetSQL::getInt("select count(*) from login where cdusuario = 1 and cdcomputador = 7"),
            1);
  // Record times come from the database server; between two reads of its
  // clock they follow it on the workstation's steady clock.
  using orvane::app::TXDataHora;
  core::DateTime server = s.serverTimestamp();
  EXPECT_GT(server.civil().year, 2000);
  core::DateTime later = server;
  while (later.ms() - server.ms() < 300) later = s.serverTimestamp();  // until the server's clock has moved
  const core::DateTime read = TXDataHora::tsBanco();
    EXPECT_LE(std::abs(read.ms() - later.ms()), 2000) << "the session's clock strays from the server's";
  EXPECT_EQ(TXDataHora::DtBanco(), core::Date(TXDataHora::tsBanco()));
  EXPECT_EQ(TXDataHora::TSBancos().size(), 19u);  // mm/dd/yyyy hh:mm:ss
  EXPECT_EQ(TXDataHora::DtServer(), core::displayDate(TXDataHora::DtBanco()));
  // Holidays are the dates of table feriado; the time of day does not count.
  orvane::persistence::TCmdSQLList::Exec(
      "insert into feriado (cdferiado, dtferiado) values (1, '" + core::sqlDate(core::Date::fromCivil(2026, 11, 20)) + "')");
  EXPECT_EQ(TXDataHora::get_dia_eh_feriado(core::DateTime::fromCivil(2026, 11, 20, 15, 30, 0)), "S");
  EXPECT_EQ(TXDataHora::get_dia_eh_feriado(core::Date::fromCivil(2026, 11, 21).dateTime()), "N");
  s.ConfiguraBancoDados();  // no connection file beside the tests: the defaults
  EXPECT_EQ(s.get_param_firedac("user_name"), "SYSDBA");
  EXPECT_EQ(s.get_param_firedac("server"), "127.0.0.1");

  // nomeGenerator: "gen", the table code padded to four digits, the CNPJ's digits.
  int idx = s.Tabela.indiceNome("empresa");
  ASSERT_GE(idx, 0);
  EXPECT_EQ(s.nomeGenerator(idx, "12.345.678/0001-95"), "gen0801" "12345678000195");
}

// The idle timer follows the parameter record each time the session reads its
// data: on only with the option, its interval the minutes given.
TEST_F(SessionTest, TheIdleTimerFollowsTheParameterRecord) {
  struct Relogio : orvane::app::IdleTimer {
    void configure(bool e, std::int64_t ms) override {
      ligado = e;
      intervalo = ms;
    }
    void restart() override { ++reinicios; }
    bool enabled() const override { return ligado; }
    std::int64_t intervalMs() const override { return intervalo; }
    bool ligado = true;
    std::int64_t intervalo = -1;
    int reinicios = 0;
  } relogio;
  TSessao s(conn, web, "orvane", person);
  s.Tabela.Ler("", false);
  s.setIdleTimer(&relogio);
  struct Caso {
    const char* opcao;
    int minutos;
    bool ligado;
    std::int64_t intervalo;
  };
  const Caso casos[] = {{"N", 15, false, 900000}, {"S", 15, true, 900000}, {"S", 0, true, 0}, {"s", 5, false, 300000}};
  for (const Caso& c : casos) {
    conn.execute("update parametro set bodesativaporfaltauso = :o, qttempominutos = :m where cdparametro = 1",
                 {{"o", std::string(c.opcao)}, {"m", std::int64_t{c.minutos}}});
    s.LerDados();
    EXPECT_EQ(relogio.ligado, c.ligado) << c.opcao << " " << c.minutos;
    EXPECT_EQ(relogio.intervalo, c.intervalo) << c.opcao << " " << c.minutos;
  }
  s.AtivarDesativarTimerUso();
  EXPECT_EQ(relogio.reinicios, 1);
}

// The login record's statements as the system has always written them, and
// the row they store read back through the key and through a condition.
TEST_F(SessionTest, LoginRecordTextsAndRoundTrip) {
  TSessao s(conn, web, "orvane", person);
  s.Tabela.Ler("", false);
  orvane::app::TLogin l;
  l.cdlogin = 15;
  l.cdusuario = 3;
  l.cdcomputador = 7;
  l.tslogin = core::DateTime::fromCivil(2026, 12, 14, 23, 51, 53);
  EXPECT_EQ(l.Insert(true), "INSERT INTO login(cdlogin,cdusuario,cdcomputador,tslogin)values(15,3,7,'12/14/2026 23:51:53');");
  EXPECT_EQ(l.Update(true), "UPDATE login SET cdusuario=3,cdcomputador=7,tslogin='12/14/2026 23:51:53' WHERE cdlogin=15;");
  EXPECT_EQ(l.Delete(true), "DELETE FROM login WHERE cdlogin=15");
  EXPECT_EQ(l.SQLInsert(),
            "INSERT INTO login(cdlogin,cdusuario,cdcomputador,tslogin)values(:cdlogin,:cdusuario,:cdcomputador,:tslogin)");
  EXPECT_EQ(l.SQLUpdate(),
            "UPDATE login SET cdusuario=:cdusuario,cdcomputador=:cdcomputador,tslogin=:tslogin WHERE cdlogin=:cdlogin");

  EXPECT_EQ(l.Insert(), l.Insert(true));  // runs, and returns the same text
  orvane::app::TLogin back;
  ASSERT_TRUE(back.Select(std::int64_t{15}));
  EXPECT_EQ(back.cdusuario, 3);
  EXPECT_EQ(back.cdcomputador, 7);
  EXPECT_EQ(back.tslogin, l.tslogin);
  orvane::app::TLogin byWhere;
  ASSERT_TRUE(byWhere.SelectWhere("cdusuario=3"));
  EXPECT_EQ(byWhere.cdlogin, 15);
}

TEST(NewDatabase, AFailedCreationLeavesNoFile) {
  db::ConnectionSettings s;
  s.database = (orvane::testkit::testDir() / "nova.fdb").string();
  std::filesystem::remove(s.database);
  EXPECT_THROW(orvane::app::criarBancoDados(s, ""), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(s.database));
}

TEST(NewDatabase, IsBuiltWithoutForcedWritesAndEndsWithThemOn) {
  db::ConnectionSettings s;
  // Embedded and server runs of this binary share the folder.
  s.database = (orvane::testkit::testDir() / ("nova_fw_" + std::to_string(::getpid()) + ".fdb")).string();
  std::filesystem::remove(s.database);
  orvane::app::criarBancoDados(s, "senha-nova");
  db::Connection c;
  c.open(s);
  EXPECT_EQ(std::get<std::int64_t>(c.scalar("select cast(mon$forced_writes as bigint) from mon$database")), 1);
  EXPECT_EQ(std::get<std::string>(c.scalar("select nuversao from empresa where cdempresa = 1")),
            orvane::app::versaoPrograma());
  // The first company uses every module.
  for (const std::string& chave : orvane::app::NomesChavesModulo())
    EXPECT_EQ(std::get<std::string>(c.scalar("select " + chave + " from empresa where cdempresa = 1")), "S") << chave;
  c.close();
  std::filesystem::remove(s.database);
}

}  // namespace

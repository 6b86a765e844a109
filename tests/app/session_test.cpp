#include "app/classe/sessao.h"

#include <gtest/gtest.h>

#include "app/classe/novobanco.h"
#include "app/classe/senha.h"
#include "app/rotina/datahora.h"
#include "core/text.h"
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
  // Record times come from the database server.
  core::DateTime server = s.serverTimestamp();
  EXPECT_GT(server.civil().year, 2000);
  using orvane::app::TXDataHora;
  EXPECT_EQ(TXDataHora::DtBanco(), core::Date(TXDataHora::tsBanco()));
  EXPECT_EQ(TXDataHora::TSBancos().size(), 19u);  // mm/dd/yyyy hh:mm:ss
  EXPECT_EQ(TXDataHora::DtServer(), core::displayDate(TXDataHora::DtBanco()));
  s.ConfiguraBancoDados();  // no connection file beside the tests: the defaults
  EXPECT_EQ(s.get_param_firedac("user_name"), "SYSDBA");
  EXPECT_EQ(s.get_param_firedac("server"), "127.0.0.1");

  // nomeGenerator: "gen", the table code padded to four digits, the CNPJ's digits.
  int idx = s.Tabela.indiceNome("empresa");
  ASSERT_GE(idx, 0);
  EXPECT_EQ(s.nomeGenerator(idx, "12.345.678/0001-95"), "gen0801" "12345678000195");
}

TEST(NewDatabase, AFailedCreationLeavesNoFile) {
  db::ConnectionSettings s;
  s.database = (orvane::testkit::testDir() / "nova.fdb").string();
  std::filesystem::remove(s.database);
  EXPECT_THROW(orvane::app::criarBancoDados(s, ""), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(s.database));
}

}  // namespace

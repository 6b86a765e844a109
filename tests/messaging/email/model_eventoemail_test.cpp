// The placeholders of e-mail titles and bodies filled from a dataset's row:
// money as "###,###,##0.00", the three month forms of a date, any case, every
// occurrence, a value holding its own placeholder written once, and the
// placeholder of a column the dataset lacks kept.
#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/datetime.h"
#include "messaging/email/model/eventoemail.h"
#include "platform/db/dataset.h"

namespace {

namespace db = orvane::platform::db;
using orvane::messaging::TModelEventoEmail;

TEST(EventoEmail, PlaceholdersAreFilledFromTheCurrentRow) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("NUSAIDA", db::FieldType::Integer), db::FieldDef::text("NMCLIENTE", 40),
                   db::FieldDef::numeric("VLTOTAL", 2), db::FieldDef::of("DTEMISSAO", db::FieldType::Date)});
  ds.open();
  ds.append();
  ds["NUSAIDA"].setInteger(71);
  ds["NMCLIENTE"].setString("<NMCLIENTE> LTDA");
  ds["VLTOTAL"].setCurrency(orvane::core::Currency::parse("1234567.5"));
  ds["DTEMISSAO"].setDate(orvane::core::Date::fromCivil(2026, 3, 5));
  ds.post();
  struct Caso {
    const char* modelo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"Nota <nusaida> de <NMCLIENTE>", "Nota 71 de <NMCLIENTE> LTDA"},
                        Caso{"Total <VLTOTAL>, <vltotal>", "Total 1.234.567,50, 1.234.567,50"},
                        Caso{"<DTEMISSAO>.mm_yyyy|<DTEMISSAO>.MMMM|<DTEMISSAO>.mm|<DTEMISSAO>",
                             "03/2026|março|03|05/03/2026"},
                        Caso{"Pedido <NUPEDIDO>", "Pedido <NUPEDIDO>"}}) {
    EXPECT_EQ(TModelEventoEmail::TratarTitulo(c.modelo, ds), c.esperado) << c.modelo;
    EXPECT_EQ(TModelEventoEmail::TratarAssunto(c.modelo, ds), c.esperado) << c.modelo;
  }
}

}  // namespace

#include "messaging/email/orm/etapa.h"
#include "messaging/email/orm/logemail.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "tests/messaging/email/fixture.h"

namespace {

// The date placeholder on 5 March 2025: month/year and month quoted, the
// month's name and the long form without quotes, alone the date; any case;
// the title never touches it.
TEST(EventoEmail, TheDatePlaceholderTakesTheServersDate) {
  const auto dia = orvane::core::Date::fromCivil(2025, 3, 5);
  EXPECT_EQ(TModelEventoEmail::AssuntoTrocadoPorDate("<DATE>.mm_yyyy|<date>.MMMM|<DATE>.mm|<DATE>", dia),
            "'03/2025'|março|'03'|05/03/2025");
  EXPECT_EQ(TModelEventoEmail::AssuntoTrocadoPorDate("Em<DATE>.dd_de_MMMM_de_yyyy.", dia), "Em 05 de março de 2025.");
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("CDPEDIDO", db::FieldType::Integer)});
  ds.open();
  ds.append();
  ds["CDPEDIDO"].setInteger(1234);
  ds.post();
  EXPECT_EQ(TModelEventoEmail::TratarTitulo("Pedido <cdpedido> de <DATE>", ds), "Pedido 1234 de <DATE>");
  EXPECT_TRUE(TModelEventoEmail::ExisteCampoAssunto("Pedido <cdPedido>", "CDPEDIDO"));
}

namespace msg = orvane::messaging;
using orvane::emailtest::EmailFixture;
using Mode = orvane::testkit::SmtpServerOptions::Mode;

class EnvioEvento : public EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    orvane::reports::instalarMotorLayoutEventos();
    orvane::emailtest::configuracao(msg::kSettingEventoEmailEndereco, "vendas@orvane.test");
    orvane::emailtest::configuracao(msg::kSettingEventoEmailSenha, "Senha-SMTP-7");
  }
  // An event whose script lays out one line per row of its query.
  void evento(int cd, const std::string& condicao) {
    exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dstitulo, dsassunto, dssql) values "
         "(1, :cd, 'ETAPA', 'ORDEM NA ETAPA', 'x', :sql)",
         {{"cd", cd},
          {"sql", "[SQL1]\nselect 'Ordem pronta' as texto from ordproducao where " + condicao +
                      " :where\n[LAYOUT]\n[DETALHE]\n+SQL1.texto(12,e)\n"}});
    exec("update or insert into ordproducao (cdempresa, cdordproducao) values (1, 77) matching (cdempresa, cdordproducao)");
  }
};

// A stage of three users, one without address: one message to the two
// addresses, read receipt asked, the body the script laid out as HTML under
// the order's condition; the message event of the stage becomes one internal
// message with a new delivery for each of the three.
TEST_F(EnvioEvento, AStageSendsToItsUsersAddressesAndMessagesThem) {
  SmtpServer server(servidor(Mode::StartTls));
  contaZ(server.port(), false, true);
  exec("insert into usuario (cdusuario, usulogin, nmusuario, email) values (2, 'ANA', 'ANA', 'ana@orvane.test')");
  exec("insert into usuario (cdusuario, usulogin, nmusuario) values (3, 'BETO', 'BETO')");
  exec("insert into usuario (cdusuario, usulogin, nmusuario, email) values (4, 'CAIO', 'CAIO', 'caio@orvane.test')");
  sessao->usuarios.LerSql("select * from usuario");
  evento(5, "1=1 and");
  evento(6, "1=1 and");
  exec("insert into etapa (cdempresa, cdetapa, nmetapa, cdeventoemail, cdeventoemailmensagem) values (1, 9, 'CORTE', 5, 6)");
  for (int u : {2, 3, 4})
    exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, :c, 9, :u)",
         {{"c", 10 + u}, {"u", u}});
  msg::TModelEventoEmail::EnviarEtapa(9, 77);
  const auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].rcptTo, (std::vector<std::string>{"ana@orvane.test", "caio@orvane.test"}));
  EXPECT_EQ(got[0].subject, "ORDEM NA ETAPA");
  EXPECT_NE(got[0].body.find("<p>Ordem pronta</p>"), std::string::npos) << got[0].body;
  EXPECT_NE(got[0].raw.find("Disposition-Notification-To"), std::string::npos);
  EXPECT_EQ(contar("select count(*) from logemail"), 0);
  EXPECT_EQ(contar("select count(*) from mensagem where cdusuario=1 and nmmensagem='ORDEM NA ETAPA' and "
                   "cdstmensagem=0"),
            1);
  EXPECT_EQ(contar("select count(*) from link where cdstlink=1 and cdusuario in (2, 3, 4)"), 3);
}

// A script without rows sends nothing; an event's script that is not a query
// is refused before it runs.
TEST_F(EnvioEvento, NoRowNoMailAndOnlyQueriesRun) {
  SmtpServer server(servidor(Mode::StartTls));
  contaZ(server.port(), false, true);
  evento(5, "1=0 and");
  msg::TEventoEmail ev;
  ASSERT_TRUE(ev.Select(1, 5));
  ev.dsdestinatario = "ana@orvane.test";
  ev.dswhere = "ordproducao.cdordproducao=77";
  msg::TModelEventoEmail::EnviarEmail(ev);
  EXPECT_TRUE(server.received().empty());
  ev.dssql = "[SQL1]\ndelete from usuario where :where\n[LAYOUT]\n[DETALHE]\nx\n";
  EXPECT_THROW(msg::TModelEventoEmail::EnviarEmail(ev), orvane::core::ValidationError);
  EXPECT_EQ(contar("select count(*) from usuario"), 1);
}

}  // namespace

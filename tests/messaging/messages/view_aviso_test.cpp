// The notice form offscreen: a notice with two users and a group written
// together; a notice without its name or type, and a user code that names no
// user, refused with their messages.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>

#include "session/view/formularios.h"
#include "messaging/messages/view/aviso.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/messaging/email/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::messaging::view::Tfrmaviso;
using State = db::Dataset::State;

class FormAviso : public orvane::emailtest::EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'ANA', 'ANA')");
    exec("insert into grupos (cdgrupos, nmgrupos) values (7, 'VENDAS')");
    exec("insert into tpaviso (cdempresa, cdtpaviso, nmtpaviso) values (1, 1, 'GERAL')");
    orvane::app::view::clearFormRegistrations();
    orvane::messaging::view::registrarAviso();
    // The program's lookups, as the main window has them: "Tipo Aviso" is chosen by name.
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    EmailFixture::TearDown();
  }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

TEST_F(FormAviso, ANoticeWithItsUsersAndGroupIsWrittenTogether) {
  const auto* r = orvane::app::view::moduleForm("actaviso");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<Tfrmaviso> f(dynamic_cast<Tfrmaviso*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert);
  // Without its name, then without its type, the notice is refused by the field's caption.
  for (const auto& [nome, tipo, mensagem] :
       {std::tuple{"", 1, "Nome é um campo obrigatório."}, std::tuple{"INVENTARIO", 0, "Tipo Aviso é um campo obrigatório."}}) {
    f->qry().field("nmaviso").setString(nome);
    if (tipo) f->qry().field("cdtpaviso").setInteger(tipo);
    else f->qry().field("cdtpaviso").setNull();
    try {
      f->qry().post();
      ADD_FAILURE() << "saved without " << mensagem;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), mensagem);
    }
    ASSERT_EQ(f->qry().state(), State::Insert);
  }
  f->qry().field("nmaviso").setString("INVENTARIO");
  f->qry().field("cdtpaviso").setInteger(1);
  const auto* tipo = f->findChild<QComboBox*>("cdtpaviso");
  ASSERT_NE(tipo, nullptr) << "the notice type is chosen by name";
  EXPECT_EQ(tipo->currentText().toStdString(), "GERAL");
  db::Dataset& u = f->qryusuario();
  u.append();
  try {
    u.field("cdusuario").setInteger(99);
    ADD_FAILURE() << "a missing user is accepted";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código 99 inexistente na tabela Usuário");
  }
  u.field("cdusuario").setInteger(1);
  u.post();
  EXPECT_EQ(u.field("cdaviso").asInt64(), f->qry().field("cdaviso").asInt64());
  u.append();
  u.field("cdusuario").setInteger(2);
  EXPECT_EQ(u.field("nmusuario").asString(), "ANA") << "the name beside the code";
  u.field("cdusuario").setNull();
  EXPECT_TRUE(u.field("nmusuario").isNull()) << "a cleared code clears the name";
  u.field("cdusuario").setInteger(2);
  u.post();
  db::Dataset& g = f->qrygrupos();
  g.append();
  g.field("cdgrupos").setInteger(7);
  EXPECT_EQ(g.field("nmgrupos").asString(), "VENDAS");
  g.post();
  EXPECT_EQ(contar("select count(*) from aviso"), 0);
  f->acao("actsalvar")->trigger();
  const std::string cd = std::to_string(f->qry().field("cdaviso").asInt64());
  EXPECT_EQ(contar("select count(*) from aviso where cdempresa=1 and nmaviso='INVENTARIO' and cdaviso=" + cd), 1);
  EXPECT_EQ(contar("select count(*) from avisousuario where cdaviso=" + cd), 2);
  EXPECT_EQ(contar("select count(*) from avisogrupos where cdaviso=" + cd + " and cdgrupos=7"), 1);
  // Opened again, the lists show the names read with them.
  ASSERT_TRUE(f->Abrir(std::stoll(cd)));
  EXPECT_EQ(f->qryusuario().recordCount(), 2);
  EXPECT_EQ(f->qrygrupos().field("nmgrupos").asString(), "VENDAS");
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f->resize(1366, 700);
    f->grab().save(QString::fromUtf8(dir) + "/aviso.png");
  }
  // Deleted, the notice takes its users and groups with it: a later notice
  // given the same code starts with none of them.
  person.answer(orvane::core::ButtonYes);
  f->acao("actexcluir")->trigger();
  EXPECT_EQ(contar("select count(*) from aviso where cdaviso=" + cd), 0);
  EXPECT_EQ(contar("select count(*) from avisousuario where cdaviso=" + cd), 0);
  EXPECT_EQ(contar("select count(*) from avisogrupos where cdaviso=" + cd), 0);
}

}  // namespace

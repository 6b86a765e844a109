// The slip setting a collection needs, made from the collection form on the
// database the first start makes: the save's refusal offers to make it, the
// account form opens over the collection, the person types the bank account
// and its setting, and the collection comes back with it chosen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

#include "session/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/titles/collection/view/cobranca.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/finance/bank/conta_digitada.h"
#include "tests/road/robo.h"
#include "tests/ui/janelas_em_passos.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace robo = orvane::roadtest;
using State = platform::db::Dataset::State;

class CadastroCobranca : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm = std::make_unique<persistence::Tdtmmain>();
    dtm->confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(dtm.get());
    app::view::clearFormRegistrations();
    view::registerBankForms();
    view::registerCollectionForms();
    ui::view::setExecucaoDialogo(&janelas);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    app::view::clearFormRegistrations();
    persistence::setDtmmain(nullptr);
    dtm.reset();
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<persistence::Tdtmmain> dtm;
  uitest::JanelasEmPassos janelas;
};

// With no slip setting, "Salvar" of a new collection says so and asks
// "Deseja cadastrar agora?"; Yes opens a new bank account over it, whose save
// brings the collection back with the setting typed there in "Boleto".
TEST_F(CadastroCobranca, TheMissingSlipSettingIsMadeFromTheCollection) {
  std::unique_ptr<QWidget> w(app::view::moduleForm("actcobranca")->criar(nullptr));
  auto* f = dynamic_cast<view::TfrmCobranca*>(w.get());
  ASSERT_NE(f, nullptr);
  f->resize(1366, 620);
  f->show();
  ASSERT_TRUE(robo::clicarAcao(f, "actnovo"));
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  janelas.passos.push_back([this](QDialog& d) {
    auto* conta = d.findChild<view::TfrmConta*>();
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(conta->qry().state(), State::Insert) << ultima();
    financetest::digitarContaBancaria(conta);
    ASSERT_TRUE(robo::clicarAcao(conta, "actsalvar")) << ultima();
    EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
  });
  person.answer(core::ButtonYes);
  ASSERT_TRUE(robo::clicarAcao(f, "actsalvar"));
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text,
            "boleto é um campo obrigatório.\rAinda não há cadastro de Configuração do Boleto.\rDeseja cadastrar agora?");
  EXPECT_EQ(janelas.vistas, 1);
  const std::int64_t setboleto =
      getInt("select cdsetboleto from setboleto where cdempresa=1 and nmsetboleto='COBRANCA SIMPLES'");
  ASSERT_GT(setboleto, 0) << ultima();
  EXPECT_EQ(f->qry().state(), State::Insert) << "the collection is still being typed";
  EXPECT_EQ(f->qry().field("cdsetboleto").asInt64(), setboleto);
  EXPECT_EQ(robo::filho<QComboBox>(f, "cdsetboleto")->currentText(), QStringLiteral("COBRANCA SIMPLES"));
  ASSERT_TRUE(robo::clicarAcao(f, "actsalvar"));
  EXPECT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from cobranca where cdempresa=1 and cdsetboleto=:s", {{"s", setboleto}}), 1);
}

}  // namespace
}  // namespace orvane::finance::cobrancateste

// The rental and equipment screens offscreen over a real database copy: a
// rental written by patrimony number, saved with its balance, put under
// contract, returned through the dialog, copied and the copy deleted; the
// equipment form's fields by the type's flags and its patrimony rule; the copy
// of a rental type.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "services/equipment/view/equipamento.h"
#include "services/rental/view/dialogo_locacaodevolucao.h"
#include "services/rental/view/locacao.h"
#include "services/rental/view/tplocacao.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using namespace orvane::services::view;
using State = db::Dataset::State;

class Roteiro : public ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class TelasLocacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    exec("update empresa set bolocacao = 'S' where cdempresa = 1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CONSTRUTORA ALFA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, vllocacao, boqtitem, bonuserie, "
         "bonupatrimonio, bopertenceempresa, boautorizada) values (1, 1, 'BETONEIRA', 0, 'S', 'S', 'S', 'S', 'N')");
    exec("insert into tpequipamentopreco (cdempresa, cdtpequipamento, nudias, vlpreco) values (1, 1, 1, 20)");
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nupatrimonio, "
         "bopertenceempresa, qtitem, qtsaldo, vlequipamento, cdstequipamento) values (1, 1, 'BETONEIRA 400L', 1, "
         "'PAT-01', 'S', 5, 5, 3500, 1)");
    exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, nudias, bodiaria) values (1, 1, 'DIARIA', 10, "
         "'S')");
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::int64_t saldo() { return getInt("select qtsaldo from equipamento where cdempresa = 1 and cdequipamento = 1"); }
  bool invariante() {
    return saldo() ==
           5 - getInt("select coalesce(sum(qtsaldo), 0) from itlocacao where cdempresa = 1 and cdequipamento = 1");
  }
  Roteiro roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelasLocacao, ARentalByPatrimonyIsSavedPutUnderContractReturnedCopiedAndDeleted) {
  Tfrmlocacao form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  form.qry().field("cdcliente").setInt64(1);
  form.qry().field("cdtplocacao").setInt64(1);
  form.NovoItem();
  auto& it = form.qryitlocacao();
  it.field("cddigitado").setString("PAT-01");
  EXPECT_EQ(it.field("cdequipamento").asInt64(), 1) << ultima();
  // More units than the equipment has are refused as typed.
  EXPECT_THROW(it.field("qtitem").setInt64(6), std::exception);
  it.field("qtitem").setInt64(3);
  it.post();
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  const std::int64_t cd = form.qry().field("cdlocacao").asInt64();
  EXPECT_EQ(saldo(), 2);
  EXPECT_TRUE(invariante());

  // The contract print puts the open item under contract (report 198 itself
  // is not among this database's reports).
  executar(form, "actimprimir");
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", cd}}), 4);

  // A return of 2 units 10 days after the start.
  const std::int64_t item = getInt("select cditlocacao from itlocacao where cdempresa = 1 and cdlocacao = :l", {{"l", cd}});
  exec("update itlocacao set dtinicio = current_date - 9 where cdempresa = 1 and cditlocacao = :i", {{"i", item}});
  form.Abrir(cd);
  roteiro.passos = [&](QDialog& d) {
    auto& dlg = static_cast<TfrmdlglocacaoDevolucao&>(d);
    auto& m = dlg.linhas();
    EXPECT_EQ(m.field("nudias").asInt64(), 10);
    m.edit();
    m.field("qtitem").setInt64(2);
    m.post();
    EXPECT_EQ(m.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(4000));
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actdevolver");
  EXPECT_EQ(getInt("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", item}}), 6)
      << ultima();
  EXPECT_EQ(saldo(), 4);
  EXPECT_TRUE(invariante());

  // The copy continues the unit still out; deleting the copy gives it back.
  executar(form, "actcopiar");
  const std::int64_t copia = form.qry().field("cdlocacao").asInt64();
  ASSERT_NE(copia, cd) << ultima();
  EXPECT_EQ(saldo(), 3);
  roteiro.passos = nullptr;
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", copia}}), 0)
      << ultima();
  EXPECT_EQ(saldo(), 4);
  EXPECT_TRUE(invariante());
}

TEST_F(TelasLocacao, TheEquipmentFormShowsTheFieldsOfItsTypeAndRefusesARepeatedPatrimony) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie, bonupatrimonio, bomarca, "
       "boautorizada) values (1, 2, 'GERADOR', 'N', 'S', 'S', 'S')");
  Tfrmequipamento form;
  form.show();
  form.ConfigurarTipoEquipamento(1);
  EXPECT_TRUE(form.controle("nuserie")->isVisibleTo(&form));
  EXPECT_FALSE(form.controle("cdmarca")->isVisibleTo(&form));
  EXPECT_TRUE(form.controle("qtitem")->isVisibleTo(&form));
  form.ConfigurarTipoEquipamento(2);
  EXPECT_FALSE(form.controle("nuserie")->isVisibleTo(&form));
  EXPECT_TRUE(form.controle("cdmarca")->isVisibleTo(&form));
  EXPECT_FALSE(form.controle("qtitem")->isVisibleTo(&form));

  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  form.qry().field("cdtpequipamento").setInt64(1);
  form.qry().field("nmequipamento").setString("BETONEIRA 2");
  form.qry().field("bopertenceempresa").setString("S");
  form.qry().field("nupatrimonio").setString("PAT-01");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Número do Patrimônio é repetido em outro equipamento que pertence a empresa.");
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 1);
  form.qry().field("nupatrimonio").setString("PAT-02");
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from equipamento where cdempresa = 1"), 2);
}

TEST_F(TelasLocacao, CopyingARentalTypeOpensTheCopyUnderTheNextCode) {
  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, nudias, bodiaria) values (1, 11, 'Mensal', 30, "
       "'N')");
  Tfrmtplocacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(11));
  executar(form, "actcopiar");
  EXPECT_EQ(form.qry().field("cdtplocacao").asInt64(), 12) << ultima();
  EXPECT_EQ(form.qry().field("nmtplocacao").asString(), "Mensal12");
  EXPECT_EQ(getInt("select nudias from tplocacao where cdempresa = 1 and cdtplocacao = 12"), 30);
}

}  // namespace

// "Rateio da Ordem de Produção" offscreen: the parts of a purchased item must
// add up to its quantity, each with an order and a quantity above zero; "&OK"
// writes the rows and marks the item as apportioned in one transaction, so a
// failure leaves neither; the rows come back when the dialog opens again.
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "production/orders/view/rateio_ordproducao.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::production::TrateioParametro;
using orvane::production::view::TfrmRateioOrdproducao;

// Each showing of a dialog takes the next step, which plays the person.
struct Passos : orvane::ui::view::ExecucaoDialogo {
  std::deque<std::function<void(QDialog&)>> passos;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    if (!passos.empty()) {
      auto p = std::move(passos.front());
      passos.pop_front();
      p(d);
    }
    d.hide();
    return d.result();
  }
};

class RateioOrdProducao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&passos);
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, cdordproducao, borateio) values (1, "
         "80, 9, 100, 40, 'N')");
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  static void linha(TfrmRateioOrdproducao& f, int ordem, double qt) {
    db::Query& r = f.controlador().rateio();
    r.append();
    if (ordem != 0) r.field("cdordproducao").setInteger(ordem);
    r.field("qtitem").setDouble(qt);
    r.post();
  }
  // "&OK" clicked; the message it showed, empty when it closed the dialog.
  std::string ok(QDialog& d) {
    person.clear();
    d.findChild<QPushButton*>("btnok")->click();
    return person.messages().empty() ? "" : person.messages().back().text;
  }
  std::string marca() {
    return getStr("select borateio || '/' || coalesce(cdordproducao, 0) from itordcompra where cditordcompra=80");
  }
  Passos passos;
  orvane::persistence::Tdtmmain dtm;
  const TrateioParametro item{"itordcompra", 80, 100};
};

TEST_F(RateioOrdProducao, ThePartsMustAddUpToTheItemAndEachNeedsAnOrderAndAQuantity) {
  passos.passos = {[this](QDialog& d) {
    auto& f = dynamic_cast<TfrmRateioOrdproducao&>(d);
    EXPECT_EQ(ok(d), "Quantidade do Rateio está diferente da quantidade de origem.");  // no rows
    linha(f, 40, 60);
    linha(f, 41, 30);
    EXPECT_EQ(ok(d), "Quantidade do Rateio está diferente da quantidade de origem.");
    linha(f, 42, 0);
    EXPECT_EQ(ok(d), "Quantidade tem que ser maior que zero.");
    db::Query& r = f.controlador().rateio();
    r.edit();
    r.field("qtitem").setDouble(-10);
    EXPECT_EQ(ok(d), "Quantidade não pode ser negativo.");
    r.edit();
    r.field("qtitem").setNull();
    EXPECT_EQ(ok(d), "Quantidade é campo obrigatório.");
    r.edit();
    r.field("cdordproducao").setNull();
    r.field("qtitem").setDouble(10);
    EXPECT_EQ(ok(d), "Ordem de Produção é um campo obrigatório.");
    EXPECT_EQ(getInt("select count(*) from rateioordproducao"), 0);
    EXPECT_EQ(marca(), "N/40");
    r.edit();
    r.field("cdordproducao").setInteger(42);
    EXPECT_EQ(ok(d), "");
  }};
  EXPECT_TRUE(TfrmRateioOrdproducao::RateioQtitem(item));
  EXPECT_EQ(getStr("select list(cdordproducao || ':' || cast(qtitem as integer), ' ') from (select * from "
                   "rateioordproducao where cdempresa=1 and cditordcompra=80 order by cdrateioordproducao)"),
            "40:60 41:30 42:10");
  EXPECT_EQ(marca(), "S/0");

  // Opened again it shows the saved rows; "&Cancelar" keeps them.
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<TfrmRateioOrdproducao&>(d);
    EXPECT_EQ(f.controlador().rateio().recordCount(), 3);
    d.findChild<QPushButton*>("btncancelar")->click();
  }};
  EXPECT_FALSE(TfrmRateioOrdproducao::RateioQtitem(item));
}

TEST_F(RateioOrdProducao, AFailureWhileMarkingTheItemWritesNoRow) {
  exec("create exception e_rateio_teste 'recusado'");
  exec("create trigger t_rateio_teste for itordcompra before update as begin exception e_rateio_teste; end");
  passos.passos = {[this](QDialog& d) {
    auto& f = dynamic_cast<TfrmRateioOrdproducao&>(d);
    linha(f, 40, 60);
    linha(f, 41, 40);
    EXPECT_NE(ok(d), "");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f.controlador().rateio().recordCount(), 2);  // as typed, for another try
  }};
  EXPECT_FALSE(TfrmRateioOrdproducao::RateioQtitem(item));
  EXPECT_EQ(getInt("select count(*) from rateioordproducao"), 0);
  EXPECT_EQ(marca(), "N/40");
}

}  // namespace

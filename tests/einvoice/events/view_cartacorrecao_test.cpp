// The event-text dialog offscreen: "&OK" only from fifteen characters on, the
// text cleaned for the XML, cancel leaving the caller's text, and the quality
// index variant returning the text as typed.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include "einvoice/events/view/cartacorrecao.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::Tfrmdlgcartacorrecao;

// Shows the dialog without a modal loop and lets the step play the person.
struct PassoEvento : ui::view::ExecucaoDialogo {
  std::function<void(Tfrmdlgcartacorrecao&)> passo;
  int executar(QDialog& d) override {
    d.show();
    if (auto* c = dynamic_cast<Tfrmdlgcartacorrecao*>(&d); c && passo) passo(*c);
    d.hide();
    return d.result();
  }
};

class DialogoEvento : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    ui::view::setExecucaoDialogo(&passo);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    uitest::SessionFixture::TearDown();
  }
  PassoEvento passo;
};

TEST_F(DialogoEvento, OkFromFifteenCharactersAndTheTextCleaned) {
  passo.passo = [](Tfrmdlgcartacorrecao& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Evento"));
    EXPECT_FALSE(d.btnok()->isEnabled());
    d.mem()->setPlainText(QStringLiteral("   quatorze letra   "));
    EXPECT_FALSE(d.btnok()->isEnabled());
    d.mem()->setPlainText(QStringLiteral("  Correção do 'peso' | bruto"));
    EXPECT_TRUE(d.btnok()->isEnabled());
    d.btnok()->click();
  };
  std::string texto = "antes";
  ASSERT_TRUE(Tfrmdlgcartacorrecao::GerarCartaCorrecao(texto));
  EXPECT_EQ(texto, "Correcao do peso  bruto");

  passo.passo = [](Tfrmdlgcartacorrecao& d) {
    d.mem()->setPlainText(QStringLiteral("um texto longo o bastante"));
    d.btncancelar()->click();
  };
  texto = "antes";
  EXPECT_FALSE(Tfrmdlgcartacorrecao::GerarCartaCorrecao(texto));
  EXPECT_EQ(texto, "antes");

  passo.passo = [](Tfrmdlgcartacorrecao& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Motivo de Alteração de IQF"));
    d.mem()->setPlainText(QStringLiteral("Entregas 'atrasadas' em março"));
    d.btnok()->click();
  };
  ASSERT_TRUE(Tfrmdlgcartacorrecao::getMotivoAlteracaoIQF(texto));
  EXPECT_EQ(texto, "Entregas 'atrasadas' em março");
}

}  // namespace
}  // namespace orvane::einvoicetest

// The voiding dialog offscreen: its NF-e series, the checks as "Início" and
// "Término" are left (the field focused, the dialog open), the date taken from
// the first invoice above the start, the reprocess question, and the request.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <tuple>

#include "einvoice/voiding/view/dlginutilizarnfe.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::Tfrmdlginutilizarnfe;

// Takes the place of the normal dialog execution: it shows the dialog, runs the test's step on it,
// hides it and returns the result that step left behind. A dialog of another class, or an empty
// step, is just shown and hidden, so no test waits for a user.
struct PassoInutilizar : ui::view::ExecucaoDialogo {
  std::function<void(Tfrmdlginutilizarnfe&)> passo;
  int executar(QDialog& d) override {
    d.show();
    if (auto* c = dynamic_cast<Tfrmdlginutilizarnfe*>(&d); c && passo) passo(*c);
    d.hide();
    return d.result();
  }
};

class DialogoInutilizar : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    // The address of a member is registered, so it has to be withdrawn in TearDown before the
    // fixture is destroyed.
    ui::view::setExecucaoDialogo(&passo);
    // One series has model 55 and the other model 65, so the dialog's list can be checked for
    // leaving the second out.
    for (const auto& [cd, modelo, nome] : {std::tuple{41, "55", "NFE 41"}, std::tuple{42, "65", "NFCE 42"}})
      exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) values (1, :c, :m, :n, "
           ":s, 0)",
           {{"c", cd}, {"m", std::string(modelo)}, {"n", std::string(nome)}, {"s", std::to_string(cd)}});
    // Invoice 20 in series 41 sets the limits used below: 20 is taken, 15 to 17 is free, and 15 to
    // 21 runs across it. Its date is the one the dialog should pick up.
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, nustdocumento, tpentsai, dtemissao) "
         "values (1, 800, 20, 41, '55', '00', 'S', '2025-07-01')");
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    uitest::SessionFixture::TearDown();
  }
  PassoInutilizar passo;
};

TEST_F(DialogoInutilizar, TheFieldsAreCheckedAsTheyAreLeftAndOkGivesTheRequest) {
  // The step captures this variable by reference, so changing it later lets the same step serve
  // both answers.
  core::Button resposta = core::ButtonNo;  // to the reprocess question, after the dialog
  passo.passo = [this, &resposta](Tfrmdlginutilizarnfe& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Inutilizar NFE"));
    EXPECT_EQ(d.cbxcdserie()->findText(QStringLiteral("NFCE 42")), -1) << "NF-e series only";
    d.cbxcdserie()->setCurrentIndex(d.cbxcdserie()->findText(QStringLiteral("NFE 41")));
    d.edtnusaidai()->setText(QStringLiteral("20"));
    // The handler is called directly, as it would run on leaving the field, so the check does not
    // depend on focus events.
    d.sairInicio();
    // A failed ASSERT inside the lambda leaves only the lambda; the test body goes on from the
    // dialog's return.
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "Já existe nota com o número 20 lançada no sistema.");
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    d.edtnusaidai()->setText(QStringLiteral("15"));
    d.sairInicio();
    EXPECT_EQ(d.edtnusaidaf()->text(), QStringLiteral("15")) << "an empty end takes the start";
    EXPECT_EQ(d.edtdtemissao()->date(), QDate(2025, 7, 1));
    d.edtnusaidaf()->setText(QStringLiteral("21"));
    // Earlier messages are dropped so that the next one found can only come from the check that
    // follows.
    person.clear();
    d.sairTermino();
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text,
              "Já existe nota lançada no sistema na faixa preenchida.\rAltere o número para poder continuar.");
    d.edtnusaidaf()->setText(QStringLiteral("17"));
    person.clear();
    // The range 15 to 17 is now valid, which leaves the missing justification as the reason for
    // refusal. The dialog must not be accepted at this point.
    d.btnokClick();
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "justificativa é um campo obrigatório.");
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.memdsjustificativa()->setPlainText(QStringLiteral("Numeracao pulada por falha"));
    d.ckbboreprocessar()->setChecked(true);
    d.btnokClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The answer is queued while the dialog is still open, because the question is asked only
    // after it closes.
    person.answer(resposta);
  };
  einvoice::TTipoInutilizarNFE pedido;
  // Answering no makes the call return false and leaves the caller's request untouched: nusaidai
  // is still 0 although 15 was typed.
  EXPECT_FALSE(Tfrmdlginutilizarnfe::Inutilizar_NFE(pedido));
  EXPECT_EQ(person.messages().back().text,
            "Tem certeza que deseja reprocesar a inutilização?\rSerá processada somente no sistema e não será "
            "enviado para a SEFAZ.");
  EXPECT_EQ(pedido.nusaidai, 0);

  resposta = core::ButtonYes;
  // The same steps run again, and with yes the request receives what the fields held, including
  // the end of 17 and the date taken from invoice 20.
  ASSERT_TRUE(Tfrmdlginutilizarnfe::Inutilizar_NFE(pedido));
  EXPECT_EQ(pedido.cdserie, 41);
  EXPECT_EQ(pedido.nusaidai, 15);
  EXPECT_EQ(pedido.nusaidaf, 17);
  EXPECT_EQ(pedido.dtemissao, core::Date::fromCivil(2025, 7, 1));
  EXPECT_EQ(pedido.dsjustificativa, "Numeracao pulada por falha");
  EXPECT_TRUE(pedido.boreprocessar);
}

}  // namespace
}  // namespace orvane::einvoicetest

// The settlement form offscreen, reached through the entry points the bank
// screens install for the title screens.
#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/advances/view/escolhe_pedido.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/settlements/view/baixa.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/road/robo.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_duplicata.h"

namespace {

namespace fv = orvane::finance::view;
namespace fin = orvane::finance;

// Runs a dialog without a modal loop: the test's steps drive it.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  // Showing the dialog first lets the steps check visibility and send mouse and key events as to
  // an open window. Without steps the dialog counts as cancelled.
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class FormularioBaixa : public orvane::uitest::SessionFixture {
 protected:
  // The common data: active account 1, deactivated account 3, receiving movement 30, and
  // receivable 1/1 of 100, due in five days and so not overdue. Tests add the payables, advances
  // or further movements they need.
  void SetUp() override {
    SessionFixture::SetUp();
    script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 1, 1, 1, 'BANCO', current_date - 30, 0, 0);"
           "INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 3, 2, 1, 'DESATIVADA', current_date - 30, 0, 0);"
           "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 30, 3, 'RECEBIMENTO');"
           "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
           "INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) VALUES (1, 20, 'BETA', 'BETA SA');"
           "INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao, "
           "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) VALUES (1, 1, '1/1', 1, 1, 10, current_date - 10, "
           "current_date + 5, current_date + 5, 100, 100);"
           "UPDATE empresa SET nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1 WHERE cdempresa=1;");
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Installs the entry points through which fin::BaixarDocumento and the others reach the form.
    // TearDown empties them again, so no test finds them left over from the one before.
    fv::registerBankForms();
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    fin::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Chooses by code. A code the box does not have gives index -1, which clears the choice instead
  // of stopping the test, so a missing entry shows up later, when "&Ok" is pressed.
  static void escolher(QComboBox* c, int codigo) { c->setCurrentIndex(c->findData(codigo)); }
  Roteiro roteiro;
};

// Typed over the balance, "Baixa" comes back to it with the message; a
// deactivated account is refused as it is chosen; "&Ok" writes the move
// and the settlement.
TEST_F(FormularioBaixa, DigitadoAcimaDoSaldoVoltaAoSaldoEOkGrava) {
  script("INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO')");
  // The checks sit inside the steps, which would pass unnoticed if the form did not open. This
  // flag, tested after the call, proves that they ran.
  bool visto = false;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    visto = true;
    EXPECT_EQ(f->lblcaption()->text(), QStringLiteral("Baixar Contas a Receber"));
    EXPECT_GE(f->cbxcdmovimentacao()->findData(30), 0);
    EXPECT_EQ(f->cbxcdmovimentacao()->findData(40), -1) << "a receivable is settled by a movement of receiving";
    QLineEdit* baixa = f->edit(fin::ValorBaixa::Baixa);
    EXPECT_EQ(baixa->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->btnok()->isEnabled());
    baixa->setFocus();
    // The text is selected so that the typed digits replace "100,00"; otherwise they would be
    // inserted into it.
    baixa->selectAll();
    // The keys arrive one at a time, as from a person: 1 and 15 are within the balance of 100, and
    // 150 is the first value above it. The message and the return to 100,00 come while typing,
    // without leaving the field.
    QTest::keyClicks(baixa, "150");
    EXPECT_EQ(ultima(), "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 100,00 "
                        "para continuar.");
    EXPECT_EQ(baixa->text(), QStringLiteral("100,00"));
    // The deactivated account is in the list and can be picked; the refusal comes from the choice
    // itself, before "&Ok".
    escolher(f->cbxcdconta(), 3);
    EXPECT_EQ(ultima(), "Conta está desativada.\rSelecione outra para continuar.");
    escolher(f->cbxcdconta(), 1);
    escolher(f->cbxcdmovimentacao(), 30);
    // Drops the two refusals above, so that an empty last message after "&Ok" means the press
    // itself raised none.
    person.clear();
    f->btnok()->click();
    EXPECT_EQ(ultima(), "");
    return f->result();
  };
  EXPECT_TRUE(fin::BaixarDocumento("duplicata", 1));
  EXPECT_TRUE(visto);
  // The join proves that the settlement carries the code of the move written with it. Both amounts
  // are 100, and the move belongs to account 1, the one chosen after the refusal.
  EXPECT_EQ(getStr("select b.vlbaixa || ' ' || m.vldeposito || ' ' || m.cdconta from baixa b join movbancario m on "
                   "m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario where b.cdduplicata=1"),
            "100.0000 100.0000 1");
  // The whole balance of 100 was settled, so the title leaves status 1 for status 2.
  EXPECT_EQ(getStr("select cdstduplicata from duplicata where cdduplicata=1"), "2");
}

// A payable lists the movements of paying only.
TEST_F(FormularioBaixa, ContasAPagarOferecemAsMovimentacoesDePagamento) {
  script("INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO');"
         "INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento, "
         "dtprorrogacao, vlautpagto, vlsaldo, vlbaixa) VALUES (1, 5, 'P5', 1, 20, current_date - 10, current_date + 5, "
         "current_date + 5, 60, 60, 0)");
  bool visto = false;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    visto = true;
    EXPECT_EQ(f->lblcaption()->text(), QStringLiteral("Baixar Contas a Pagar"));
    EXPECT_GE(f->cbxcdmovimentacao()->findData(40), 0);
    // Movement 30 comes from the fixture and exists for the company, so its absence here shows the
    // list being filtered by the kind of title.
    EXPECT_EQ(f->cbxcdmovimentacao()->findData(30), -1);
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(fin::BaixarDocumento("autpagto", 5));
  EXPECT_TRUE(visto);
}

// An overdue payable settled in part by hand: its page shows "Taxa" and
// "Nominal" and not "Juros Antecipação"; typing the part paid, a discount and
// the payee, choosing account and movement and pressing "&Ok" writes a
// payment move of the net the form showed.
TEST_F(FormularioBaixa, AnOverduePayableSettledInPartByHand) {
  // The title fell due ten days ago and has a fine of 2 percent, so the form has to propose 200 x
  // 2 % = 4,00 before anything is typed.
  script("INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO');"
         "INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento, "
         "dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, prmulta) VALUES (1, 6, 'P6', 1, 20, current_date - 40, "
         "current_date - 10, current_date - 10, 200, 200, 0, 2)");
  std::string liquido, visiveis;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    // One letter per field, in the order Taxa, Juros Antecipação, Nominal, so that a single
    // comparison with "SNS" covers all three. isVisibleTo asks whether the field would show with
    // the form, whether or not the form is on screen.
    for (auto v : {fin::ValorBaixa::Taxa, fin::ValorBaixa::JurosAntecipacao})
      visiveis += f->edit(v)->isVisibleTo(f) ? "S" : "N";
    auto* nominal = f->findChild<QLineEdit*>(QStringLiteral("edtdsnominal"));
    visiveis += nominal && nominal->isVisibleTo(f) ? "S" : "N";
    EXPECT_EQ(f->edit(fin::ValorBaixa::Multa)->text(), QStringLiteral("4,00")) << "2 % of the balance, overdue";
    // Replaces the field's content and ends with Return, which makes a line edit emit
    // editingFinished. Keys alone would leave the entry unfinished.
    auto digitar = [](QLineEdit* e, const char* t) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(t));
      QTest::keyClick(e, Qt::Key_Return);
    };
    digitar(f->edit(fin::ValorBaixa::Baixa), "120,00");
    digitar(f->edit(fin::ValorBaixa::Desconto), "5,00");
    if (nominal) digitar(nominal, "beta sa");
    escolher(f->cbxcdconta(), 1);
    escolher(f->cbxcdmovimentacao(), 40);
    // Read before "&Ok" and compared after the call: 120 paid plus the fine of 4 less the discount
    // of 5 gives 119. The fine stays at 2 % of the balance of 200 although only 120 is paid.
    liquido = f->lblliquido()->text().toStdString();
    f->resize(1366, 768);
    orvane::uitest::fotografar(*f, "baixa-contas-a-pagar");
    person.clear();
    f->btnok()->click();
    EXPECT_EQ(ultima(), "");
    return f->result();
  };
  EXPECT_TRUE(fin::BaixarDocumento("autpagto", 6));
  EXPECT_EQ(visiveis, "SNS");
  EXPECT_EQ(liquido, "R$ 119,00");
  // In SQL, joining a null to text makes the whole result null, so an empty deposit is turned into
  // the word 'nulo'. It shows that the move is a payment alone. The payee typed in small letters
  // is stored in capitals.
  EXPECT_EQ(getStr("select b.vlbaixa || ' ' || b.vlmulta || ' ' || b.vldesconto || ' ' || b.vlliquido || ' ' || "
                   "m.vlpagamento || ' ' || iif(m.vldeposito is null, 'nulo', m.vldeposito) || ' ' || m.dsnominal from baixa b join movbancario m on "
                   "m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario where b.cdautpagto=6"),
            "120.0000 4.0000 5.0000 119.0000 119.0000 nulo BETA SA");
}

// Netting a payable: the button beside "Código" opens the receivables search
// with the open status fixed, and the chosen title becomes the counterpart.
TEST_F(FormularioBaixa, EncontroDeContasEscolheAContrapartidaNaBuscaDeContasAReceber) {
  script("INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtvencimento, "
         "dtprorrogacao, vlautpagto, vlsaldo, vlbaixa) VALUES (1, 5, 'P5', 1, 20, current_date - 10, current_date + 5, "
         "current_date + 5, 60, 60, 0)");
  bool buscou = false, statusFixo = false, botao = false;
  std::string codigo;
  bool valores = false;
  // These steps serve two dialogs, one inside the other. The settlement form arrives first, and
  // the click on its button opens the search, which calls the same steps again; they finish that
  // inner call before the outer one reads the chosen code.
  roteiro.passos = [&](QDialog& d) {
    if (auto* busca = dynamic_cast<orvane::ui::view::TfrmLocalizarDuplicata*>(&d)) {
      buscou = true;
      auto* status = busca->findChild<QComboBox*>("cbxstatus");
      // The status box exists but is disabled, so the person cannot widen the search to titles
      // that are not open.
      statusFixo = status && !status->isEnabled();
      busca->findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
      busca->btnFindClick();
      // Accepting with no rows would leave nothing to choose, so an empty result is reported as a
      // cancel and the comparison of the code then fails.
      return static_cast<int>(busca->modelo().query().isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    }
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    auto* b = f->findChild<QPushButton*>("btncodigo");
    botao = b && b->isVisible();
    // With ORVANE_SCREENSHOT_DIR set, the netting form as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f->grab().save(QString::fromUtf8(dir) + "/baixa-encontro.png");
    if (b) b->click();
    codigo = f->edtcodigo()->text().toStdString();
    // Read after the search has closed, so it shows that the amounts can be edited once a
    // counterpart has been chosen.
    valores = f->edit(fin::ValorBaixa::Baixa)->isEnabled();
    return static_cast<int>(QDialog::Rejected);
  };
  // The form is cancelled in the end, hence false. What the test checks was copied out of the form
  // while it was open.
  EXPECT_FALSE(fin::BaixarEncontroContas("autpagto", 5));
  EXPECT_TRUE(botao);
  EXPECT_TRUE(buscou);
  EXPECT_TRUE(statusFixo);
  EXPECT_EQ(codigo, "1/1") << ultima();
  EXPECT_TRUE(valores);
  // The search lives on with this session's connection: the next test starts afresh.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// Two selected receivables open the list page: its footer sums in reais, the
// filter button shows the filter row, and "&Ok" writes one move of the total
// with a settlement per row.
TEST_F(FormularioBaixa, ListaDeTitulosSomaEmReaisEGravaCadaLinha) {
  script("INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao, "
         "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) VALUES (1, 2, '2/1', 1, 1, 10, current_date - 10, "
         "current_date + 5, current_date + 5, 50.5, 50.5);");
  const auto venc = orvane::core::Date::fromCivil(2099, 12, 31);
  using orvane::core::Currency;
  // The selection is handed over by pointer, so it has to outlive the call. Its second entry
  // matches the title of 50.50 inserted above.
  std::vector<fin::TituloSelecionado> sel = {{"1/1", 10, 1, Currency::fromDouble(100), Currency::fromDouble(100), venc},
                                             {"2/1", 10, 2, Currency::fromDouble(50.5), Currency::fromDouble(50.5), venc}};
  bool visto = false;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    visto = true;
    EXPECT_EQ(f->pgc()->tabText(f->pgc()->currentIndex()), QStringLiteral("Baixa de Lista"));
    EXPECT_TRUE(f->grade()->footerVisible());
    // The footer adds up the amounts received: 100 + 50.50 = 150.50.
    EXPECT_EQ(f->grade()->footerText("vlrecebido"), QStringLiteral("R$ 150,50"));
    auto* filtro = f->findChild<QToolButton*>(QStringLiteral("btnfiltro"));
    EXPECT_NE(filtro, nullptr);
    EXPECT_NE(f->findChild<QToolButton*>(QStringLiteral("btnexcel")), nullptr);
    // The null check is repeated because EXPECT_NE does not stop the steps, and a click through a
    // null pointer would end the whole program.
    if (filtro) filtro->click();
    EXPECT_TRUE(f->grade()->filterRowVisible());
    // With ORVANE_SCREENSHOT_DIR set, the list page as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 700);
      d.grab().save(QString::fromUtf8(dir) + "/baixa-lista.png");
    }
    // The second row settled in part with a discount, typed into its cells.
    QTableView* v = f->grade()->view();
    // Row 1 is the second title, as model rows count from 0. The column is looked up by field
    // name, so moving columns does not break the test.
    const QModelIndex segunda = v->model()->index(1, f->grade()->model().columnOf("vlbaixa"));
    // The typing helpers below are given a column but no row, so the click makes the second
    // title's row the current one. The cell's rectangle is in viewport coordinates, which is why
    // the viewport receives the click.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(segunda).center());
    EXPECT_TRUE(orvane::roadtest::digitarCelula(f->grade(), "vlbaixa", QStringLiteral("40,00")));
    EXPECT_TRUE(orvane::roadtest::digitarCelula(f->grade(), "vldesconto", QStringLiteral("1,50")));
    QApplication::processEvents();
    // Received is the settled amount less the discount: 40 - 1.50 = 38.50. With the untouched
    // first row the footer becomes 100 + 38.50 = 138.50.
    EXPECT_EQ(orvane::roadtest::textoDaCelula(f->grade(), "vlrecebido"), QStringLiteral("38,50"));
    EXPECT_EQ(f->grade()->footerText("vlrecebido"), QStringLiteral("R$ 138,50"));
    escolher(f->cbxcdconta(), 1);
    escolher(f->cbxcdmovimentacao(), 30);
    person.clear();
    f->btnok()->click();
    EXPECT_EQ(ultima(), "");
    return f->result();
  };
  EXPECT_TRUE(fin::BaixarDocumento("duplicata", 1, &sel));
  EXPECT_TRUE(visto);
  // The sum of the two settlements equals the largest deposit, which holds only if both rows point
  // at one move of the total. With a move per title the maximum would be 100.
  EXPECT_EQ(getStr("select count(*) || ' ' || sum(b.vlliquido) || ' ' || max(m.vldeposito) from baixa b join movbancario m "
                   "on m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario"),
            "2 138.5000 138.5000");
  EXPECT_EQ(getStr("select vlbaixa || ' ' || vldesconto from baixa where cdduplicata=2"), "40.0000 1.5000");
}

// Cancelling writes nothing.
TEST_F(FormularioBaixa, CancelarNaoGrava) {
  roteiro.passos = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  EXPECT_FALSE(fin::BaixarDocumento("duplicata", 1));
  // The fixture writes no settlement and no bank move, so a count of zero in both tables shows
  // that the cancelled form left nothing behind.
  EXPECT_EQ(getInt("select count(*) from baixa"), 0);
  EXPECT_EQ(getInt("select count(*) from movbancario"), 0);
}

// The advance offer: the person says yes, chooses the second of two
// advances (50 and 20) and the settlement form opens on it with 20.
TEST_F(FormularioBaixa, OfertaDeAdiantamentoEscolheOSegundo) {
  // Two advances of the same customer as title 1/1, both with a balance below its 100. Taking the
  // second, number 6, shows that the choice is followed and not simply the first row.
  script("INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
         "vlsaldo, dtemissao) VALUES (1, 5, 10, 1, 50, 0, 50, current_date - 20);"
         "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
         "vlsaldo, dtemissao) VALUES (1, 6, 10, 1, 20, 0, 20, current_date - 20);");
  // The answer is set beforehand because the question is asked inside the call, before any dialog
  // reaches the steps.
  person.answer(orvane::core::ButtonYes);
  // Collects the caption of each dialog as it appears, so the comparison at the end checks both
  // which ones opened and in what order.
  std::vector<std::string> passos;
  roteiro.passos = [&](QDialog& d) {
    if (auto* e = dynamic_cast<fv::TfrmdlgEscolhePedido*>(&d)) {
      passos.push_back(d.windowTitle().toStdString());
      EXPECT_EQ(e->grade()->rowCount(), 2);
      EXPECT_EQ(e->grade()->item(1, 1)->text(), QStringLiteral("20,00"));
      EXPECT_TRUE(e->grade()->item(1, 1)->textAlignment() & Qt::AlignRight) << "a balance reads from the right";
      // The person clicks the second advance and presses "Ok".
      d.show();
      QTableWidget* g = e->grade();
      // The click goes to the viewport because visualItemRect gives its rectangle in viewport
      // coordinates. Row 1 is the advance of 20.
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualItemRect(g->item(1, 1)).center());
      orvane::uitest::fotografar(d, "escolha-adiantamento", false);
      if (!orvane::roadtest::clicarBotao(&d, QStringLiteral("Ok"))) ADD_FAILURE() << "no Ok button";
      return d.result();
    }
    auto* f = dynamic_cast<fv::Tfrmbaixa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    passos.push_back(f->lblcaption()->text().toStdString());
    // The title still owes 100, but the amount proposed is what the advance can cover, 20.
    EXPECT_EQ(f->edit(fin::ValorBaixa::Baixa)->text(), QStringLiteral("20,00"));
    f->btnok()->click();
    return f->result();
  };
  EXPECT_TRUE(fin::TModelAdntCliente::check_adnt_cliente(1));
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text,
            "Cliente ALFA possui adiantamento.\rDeseja baixar contas a receber 1/1 com adiantamento?");
  EXPECT_EQ(passos, (std::vector<std::string>{"Escolha o Adiantamento",
                                              "Baixar Contas a Receber com Adiantamento de Cliente"}));
  // The settlement names advance 6 and takes its 20, which brings that advance's balance to zero,
  // as the next check confirms. The title is settled only in part.
  EXPECT_EQ(getStr("select cdadntcliente || ' ' || vlbaixa from baixa where cdduplicata=1"), "6 20.0000");
  EXPECT_EQ(getInt("select count(*) from adntcliente where cdadntcliente=6 and vlsaldo=0"), 1);
}

// The bank-slip setting choice lists the settings of active accounts only,
// of one account when it is given, and returns the chosen row's code; a
// cancelled choice returns 0.
TEST_F(FormularioBaixa, EscolhaDeConfiguracaoDeBoleto) {
  // The settings are inserted out of order, so the expected A, B, D also shows that the list is
  // sorted. C belongs to account 3, which the fixture creates deactivated, and must not appear.
  script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
         "VALUES (1, 2, 1, 1, 'OUTRO BANCO', current_date - 30, 0, 0);"
         "INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 4, 2, 'D', 'S');"
         "INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 2, 1, 'B', 'S');"
         "INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 3, 3, 'C', 'S');"
         "INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) VALUES (1, 1, 1, 'A', 'S');");
  struct Caso {
    // 0 asks for the settings of all the active accounts; another value limits the list to that
    // account.
    std::int32_t conta;
    std::vector<std::string> nomes;
    int linha;  // the row chosen; -1 cancels
    std::int32_t codigo;
  };
  // In the first case row 2 of A, B, D is D, whose code is 4. In the second, account 1 has only A
  // and B, so row 1 is B with code 2. The third cancels and expects 0.
  for (const Caso& c : {Caso{0, {"A", "B", "D"}, 2, 4}, Caso{1, {"A", "B"}, 1, 2}, Caso{0, {"A", "B", "D"}, -1, 0}}) {
    // Declared inside the loop so that each case starts with an empty list; the steps only append
    // to it.
    std::vector<std::string> nomes;
    std::string titulo;
    roteiro.passos = [&](QDialog& d) {
      auto* e = dynamic_cast<fv::TfrmdlgEscolhePedido*>(&d);
      if (!e) return static_cast<int>(QDialog::Rejected);
      titulo = d.windowTitle().toStdString();
      // The two hidden columns still take up positions, so the names are read from column 2.
      EXPECT_TRUE(e->grade()->isColumnHidden(0));
      EXPECT_TRUE(e->grade()->isColumnHidden(1));
      for (int r = 0; r < e->grade()->rowCount(); ++r) nomes.push_back(e->grade()->item(r, 2)->text().toStdString());
      if (c.linha < 0) return static_cast<int>(QDialog::Rejected);
      // The steps end by returning Accepted without pressing a button, so the code returned has to
      // come from the row selected here.
      e->grade()->selectRow(c.linha);
      return static_cast<int>(QDialog::Accepted);
    };
    EXPECT_EQ(fv::TfrmdlgEscolhePedido::dlgescolhesetboleto(c.conta), c.codigo) << "conta " << c.conta;
    EXPECT_EQ(titulo, "Escolha a conta");
    EXPECT_EQ(nomes, c.nomes) << "conta " << c.conta;
  }
}

}  // namespace

// The contract screens offscreen over a real database copy: the parts a type
// hides, the item total and the customer status rule of the contract form;
// the negotiation dialog's checks, its preview and its save shown back on the
// form; the copy of a contract type; the correction form's "Reajustar".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "services/contracts/model/contrato.h"
#include "services/contracts/orm/contrato.h"
#include "services/contracts/view/contrato.h"
#include "services/contracts/view/dialogo_calculoprestacao.h"
#include "services/contracts/view/dialogo_negociacao.h"
#include "services/contracts/view/tpcontrato.h"
#include "services/contracts/view/tpcorrecao.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
namespace core = orvane::core;
using namespace orvane::services::view;
using State = db::Dataset::State;

// Runs the contract screens as a person would, through their actions, editors and buttons, and
// checks what they show, what they refuse and what ends up in the database. A dialog is not left
// waiting for input: the form hands it to the installed runner, which shows it, calls the test's
// script on it and returns the script's result as the dialog's outcome. Set-up points the global
// data module and the global dialog runner at members of the fixture, and tear-down takes both
// away again. Messages to the person are collected in a list, which the tests read and clear
// between steps.
class Roteiro : public ui::view::ExecucaoDialogo {
 public:
  // The script for the next dialog. Set it before triggering the action that opens the dialog;
  // what it captures by reference must still exist at that moment.
  std::function<int(QDialog&)> passos;
  // Runs the script in the same call, with no modal loop, so when the triggering action returns
  // the script has finished and the test can check its effects. With no script set the dialog
  // counts as rejected.
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class TelasContrato : public orvane::uitest::SessionFixture {
 protected:
  // The base goes first, since the lines below use its file and its statement helper. The two
  // setters store pointers to members of this fixture, which is why TearDown has to reset them.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    // The customer has no status, and contracts for it are accepted all the same. Its CPF and
    // address are what the summary on the customer's name is checked against.
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente, tppessoa, nucpf, dsendereco) values "
         "(1, 1, 'LOTEADORA ALFA', null, 'F', '529.982.247-25', 'RUA DAS PALMEIRAS')");
    // Types 1 and 2 are the two extremes, each flag on and each flag off, so that a switch from
    // one to the other moves each part of the form that a flag controls.
    exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato, boproduto, bocliente, bovlcontrato, "
         "bodtiniciofinal, boordserv, bovlexcedente, bocondpagto, bopaciente, bomensalidade, bonegociacao) values "
         "(1, 1, 'COMPLETO', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato, boproduto, bocliente, bovlcontrato, "
         "bodtiniciofinal, boordserv, bovlexcedente, bocondpagto, bopaciente, bomensalidade, bonegociacao) values "
         "(1, 2, 'NADA', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N')");
    exec("insert into tpcorrecao (cdempresa, cdtpcorrecao, nmtpcorrecao) values (1, 1, 'IGPM')");
  }
  // Both globals are cleared before the members they point to are destroyed, so that nothing can
  // reach a dead runner or data module afterwards.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The last message shown, or an empty text when there was none. It is mostly streamed into a
  // failed check, where it tells why the form refused.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Finds the action by its object name, not by its caption. A missing action ends only this
  // helper, as an ASSERT returns from the function it stands in; the test records the failure and
  // goes on.
  static void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // A new contract of the type saved through the form; its code.
  std::int64_t novo(TfrmContrato& form, std::int64_t tipo) {
    // These checks are EXPECT and not ASSERT because gtest allows ASSERT only in functions that
    // return void. Callers that cannot go on without a saved contract should therefore check the
    // code they get.
    executar(form, "actnovo");
    EXPECT_EQ(form.qry().state(), State::Insert) << ultima();
    form.qry().field("cdtpcontrato").setInt64(tipo);
    form.qry().field("nmcontrato").setString("LOTE 7 QUADRA B");
    form.qry().field("cdcliente").setInt64(1);
    executar(form, "actsalvar");
    EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
    return form.qry().field("cdcontrato").asInt64();
  }
  // The negotiation dialog's fields: correction type 1, monthly intermediate
  // periodicity, the name and the given balance, rate and instalments.
  static void preencher(TfrmdlgGerarNegociacaoContrato& g, const char* saldo, double juro, int parcelas) {
    // The values go straight into the dialog's dataset, except the number of instalments, which
    // goes in through its spin box. The due day is left alone; a test that depends on it sets it
    // itself.
    auto& p = g.campos();
    p.field("cdtpcorrecao").setInt64(1);
    p.field("cdperiodicidade").setInt64(1);
    p.field("nmitcontratonegociacao").setString("LOTE 7");
    p.field("vlsaldo").setCurrency(core::Currency::parse(saldo));
    p.field("prjuro").setDouble(juro);
    g.edtnuparcela()->setValue(parcelas);
  }
  // Looks the page up by its caption. A caption that is not found also gives false, so a check for
  // a hidden page needs a counterpart that sees the same caption visible, as the first test has.
  static bool paginaVisivel(TfrmContrato& f, const char* titulo) {
    QTabWidget* p = f.paginas();
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == QString::fromUtf8(titulo)) return p->isTabVisible(i);
    return false;
  }
  // Members of the fixture, so each test starts with an empty script and a data module of its own.
  Roteiro roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelasContrato, ATypeWithEveryFlagOffHidesItsPartsAndTheItemTotalFollows) {
  TfrmContrato form;
  form.show();
  const std::int64_t cd = novo(form, 2);
  ASSERT_GT(cd, 0);
  // Opens the saved contract again, so that the flags are seen to work on a loaded contract and
  // not only while a new one is typed.
  form.Abrir(cd);
  for (const char* pagina : {"Produto", "Ordem Serviço", "Negociação"})
    EXPECT_FALSE(paginaVisivel(form, pagina)) << pagina;
  for (const char* nome : {"gbxcliente", "edtdtinicio", "edtdtfinal", "edtvlcontrato", "edtcdprodutoexcedente",
                           "edtnmprodutoexcedente", "cbxbomensalidade"}) {
    QWidget* w = form.findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr) << nome;
    // isHidden and not isVisible: a widget on a page that is not in front is not visible either,
    // whatever its type's flags say, while isHidden tells that it was hidden itself.
    EXPECT_TRUE(w->isHidden()) << nome;
  }
  EXPECT_FALSE(form.findChild<QAction*>("actnegociacao")->isVisible());
  EXPECT_FALSE(form.findChild<QAction*>("actitcontratopaciente")->isVisible());

  // The full type shows them again; an item of 3 at 10.50 totals 31.50.
  executar(form, "acteditar");
  // Changing the type while editing is enough; the pages and groups return at once, before
  // anything is saved.
  form.qry().field("cdtpcontrato").setInt64(1);
  for (const char* pagina : {"Produto", "Ordem Serviço", "Negociação"}) EXPECT_TRUE(paginaVisivel(form, pagina)) << pagina;
  EXPECT_FALSE(form.findChild<QWidget*>("gbxcliente")->isHidden());
  form.NovoItem();
  form.qrydetail().field("cdproduto").setInt64(1);
  form.qrydetail().field("qtitem").setDouble(3);
  form.qrydetail().field("vlunitario").setCurrency(core::Currency::parse("10.50"));
  // The total follows the two fields as they are set, 3 × 10.50, without the item being saved
  // first.
  EXPECT_EQ(form.qrydetail().field("vltotal").asCurrency(), core::Currency::parse("31.50"));
  // The item's prices read as money, not as bare numbers.
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditcontrato");
  ASSERT_NE(g, nullptr);
  // Read through the grid's model as display text, with the decimal comma, because the field value
  // alone would not show how the column is formatted.
  for (auto [campo, texto] : {std::pair{"vlunitario", "10,50"}, {"vltotal", "31,50"}})
    EXPECT_EQ(g->rows().index(0, g->model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
        << campo;
  // The unit-price and correction captions read as the users have always seen them.
  const auto titulo = [&](const char* grade, const char* campo) {
    for (const auto& c : form.findChild<orvane::platform::widgets::DataGrid*>(grade)->columns())
      if (c.field == campo) return c.caption;
    return std::string();
  };
  EXPECT_EQ(titulo("grditcontrato", "vlunitario"), "Valor Untiário");
  // The code of the header is captioned "Contrato".
  auto* codigo = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(codigo, nullptr);
  // The caption is found through the label's buddy link to the editor, so it has to be the label
  // that belongs to this field and not just one that reads the same.
  QString rotulo;
  for (QLabel* l : form.findChildren<QLabel*>())
    if (l->buddy() == codigo) rotulo = l->text();
  EXPECT_EQ(rotulo.toStdString(), "Contrato");
  EXPECT_EQ(titulo("grdnegociacao", "cdtpcorrecao"), "Tipo Correcao");
  orvane::uitest::mostrarPaginaDe(g);
  orvane::uitest::fotografar(form, "contrato-itens");
  orvane::uitest::mostrarPaginaDe(form.findChild<QWidget*>("grdnegociacao"));
  orvane::uitest::fotografar(form, "contrato-negociacao");
}

TEST_F(TelasContrato, ACustomerWhoseStatusForbidsItIsRefusedWithTheStatusName) {
  // The flag bogerarinfo decides: status 90 has 'N' and its customer is refused, status 91 has 'S'
  // and its customer is accepted.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 90, 'BLOQUEADO', 'N')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 91, 'LIBERADO', 'S')");
  // Customer 1 starts without a status; giving it 91 makes the first choice below a test of an
  // allowed status and not of a missing one.
  exec("update cliente set cdstcliente = 91 where cdempresa = 1 and cdcliente = 1");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 2, 'DEVEDOR', 90)");
  TfrmContrato form;
  form.show();
  executar(form, "actnovo");
  form.qry().field("cdcliente").setInt64(1);
  EXPECT_EQ(form.qry().field("nmcliente").asString(), "LOTEADORA ALFA");
  // The customer's summary goes on the name.
  const QString resumo = form.findChild<QWidget*>("edtnmcliente")->toolTip();
  EXPECT_TRUE(resumo.startsWith(QString::fromUtf8("CPF: 529.982.247-25\nEndereço: RUA DAS PALMEIRAS")))
      << resumo.toStdString();
  // The refusal comes as an exception from setting the field, not at the save. The message names
  // the status, BLOQUEADO, and has a carriage return in the middle that the comparison includes.
  try {
    form.qry().field("cdcliente").setInt64(2);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Cliente está no status BLOQUEADO\rque não permite ser inserido no Contrato.");
  }
  // The refused customer does not stay in the field: the earlier choice, 1, is still there. A
  // customer code that does not exist is refused in the same way.
  EXPECT_EQ(form.qry().field("cdcliente").asInt64(), 1);
  EXPECT_THROW(form.qry().field("cdcliente").setInt64(999), core::ValidationError);
}

TEST_F(TelasContrato, TheNegotiationDialogChecksPreviewsAndSavesWhatTheFormThenShows) {
  TfrmContrato form;
  form.show();
  const std::int64_t cd = novo(form, 1);
  form.Abrir(cd);
  // Counts again at each call, so one name serves both for "still none" after a refusal and for
  // "exactly one" after the save.
  const auto negociacoes = [&] {
    return getInt("select count(*) from itcontratonegociacao where cdempresa = 1 and cdcontrato = :c", {{"c", cd}});
  };

  // Each check stops with nothing stored.
  struct Caso {
    const char* saldo;
    int parcelas;
    double juro;
    const char* mensagem;
  };
  // The limits are exclusive: one instalment is refused, and so are a balance and a rate of
  // exactly zero. Each row breaks a single rule, which leaves no doubt about the message that must
  // appear.
  const Caso casos[] = {{"1000", 1, 1, "Número de Parcelas deve ser maior do que 1."},
                        {"0", 12, 1, "Valor do Saldo deve ser maior do que zero."},
                        {"-5", 12, 1, "Valor do Saldo deve ser maior do que zero."},
                        {"1000", 12, 0, "% de Juros deve ser maior do que zero."},
                        {"1000", 12, -1, "% de Juros deve ser maior do que zero."}};
  for (const Caso& c : casos) {
    person.clear();
    // Replaced in each pass and run within it, so the reference to c is still good when the dialog
    // opens. The cast relies on actnegociacao opening this very dialog.
    roteiro.passos = [&](QDialog& d) {
      auto& g = static_cast<TfrmdlgGerarNegociacaoContrato&>(d);
      preencher(g, c.saldo, c.juro, c.parcelas);
      d.findChild<QPushButton*>("btngerar")->click();
      EXPECT_EQ(g.previa().recordCount(), 0) << c.mensagem;
      // "OK" is pressed although "Gerar" was refused. This gives a second message, so the first
      // one in the list belongs to the rule and the last one to the missing instalments.
      d.findChild<QPushButton*>("btnok")->click();
      return d.result();
    };
    executar(form, "actnegociacao");
    // An ASSERT, because front() on an empty list is undefined; without a message there is nothing
    // to compare.
    ASSERT_GE(person.messages().size(), 1u) << c.mensagem;
    EXPECT_EQ(person.messages().front().text, c.mensagem);
    EXPECT_EQ(ultima(), "Gere as parcelas antes de continuar.");
    EXPECT_EQ(negociacoes(), 0) << c.mensagem;
  }
  // Without an intermediate periodicity nothing is generated either.
  person.clear();
  roteiro.passos = [&](QDialog& d) {
    auto& g = static_cast<TfrmdlgGerarNegociacaoContrato&>(d);
    preencher(g, "1000", 1, 12);
    // The other fields are good, so the missing periodicity alone stops "Gerar". The script never
    // presses "OK", and the last message is therefore the one from "Gerar".
    g.campos().field("cdperiodicidade").setNull();
    d.findChild<QPushButton*>("btngerar")->click();
    EXPECT_EQ(g.previa().recordCount(), 0);
    return QDialog::Rejected;
  };
  executar(form, "actnegociacao");
  EXPECT_EQ(ultima(), "Intermediária é um campo obrigatório.");

  // "Gerar" twice keeps one code and shows the second preview; "OK" saves.
  person.clear();
  std::int32_t codigo = 0;
  roteiro.passos = [&](QDialog& d) {
    auto& g = static_cast<TfrmdlgGerarNegociacaoContrato&>(d);
    preencher(g, "10000", 1, 6);
    g.edtdiavencimento()->setValue(10);
    d.findChild<QPushButton*>("btngerar")->click();
    EXPECT_EQ(g.previa().recordCount(), 6) << ultima();
    // The negotiation has its code from the first "Gerar" on, before it is stored. It is kept
    // outside the script so that the queries after the dialog can look for the stored row by it.
    codigo = g.negociacao().cditcontratonegociacao;
    g.edtnuparcela()->setValue(12);
    d.findChild<QPushButton*>("btngerar")->click();
    // The second preview replaces the first: 12 rows, not 6 + 12.
    EXPECT_EQ(g.previa().recordCount(), 12);
    EXPECT_EQ(g.negociacao().cditcontratonegociacao, codigo);
    g.previa().first();
    // The same instalment as the model's French table gives for 10000 at 1% over 12, so preview
    // and model agree.
    EXPECT_EQ(g.previa().field("vlduplicata").asCurrency(), core::Currency::parse("888.4879"));
    // A balance or a number of instalments changed after "Gerar" is not stored
    // with the instalments of the old values: "OK" asks for "Gerar" again.
    for (int vez = 0; vez < 2; ++vez) {
      g.campos().edit();
      if (vez == 0) g.campos().field("vlsaldo").setCurrency(core::Currency::parse("20000"));
      else g.edtnuparcela()->setValue(10);
      d.findChild<QPushButton*>("btnok")->click();
      EXPECT_EQ(ultima(), "Gere as parcelas antes de continuar.") << vez;
      // The result stays 0, so the refused "OK" has not accepted the dialog and it can be
      // corrected and used again.
      EXPECT_EQ(d.result(), 0) << vez;
    }
    // By now the balance is 20000 and the number of instalments 10, as the two passes add up. Both
    // are set back and "Gerar" is pressed again, so that the rows to be stored belong to the
    // values on the screen.
    g.campos().edit();
    g.campos().field("vlsaldo").setCurrency(core::Currency::parse("10000"));
    g.edtnuparcela()->setValue(12);
    d.findChild<QPushButton*>("btngerar")->click();
    EXPECT_EQ(g.previa().recordCount(), 12);
    // The name may change after "Gerar": the one typed is stored.
    g.campos().edit();
    g.campos().field("nmitcontratonegociacao").setString("LOTE 8");
    // Cleared just before the last "OK", so that an empty list after the dialog proves that this
    // save raised no message.
    person.clear();
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  executar(form, "actnegociacao");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  // "Gerar" was pressed three times in this dialog and "OK" also refused twice, yet there is one
  // negotiation only, since nothing is written before the accepted "OK".
  EXPECT_EQ(negociacoes(), 1);
  EXPECT_EQ(getStr("select nmitcontratonegociacao from itcontratonegociacao where cditcontratonegociacao = :n",
                   {{"n", codigo}}),
            "LOTE 8");
  // One receivable for each of the 12 instalments; rows from the earlier preview of 6 would raise
  // the count.
  EXPECT_EQ(getInt("select count(*) from duplicata d join itcontratoparcela p on p.cdempresa = d.cdempresa and "
                   "p.cditcontratoparcela = d.cditcontratoparcela where p.cditcontratonegociacao = :n",
                   {{"n", codigo}}),
            12);
  // The form opened the contract again: the negotiation and its instalments show.
  ASSERT_EQ(form.qrynegociacao().recordCount(), 1);
  // The code on the form is the one seen inside the dialog, which shows that it was not renumbered
  // on the way to the database.
  EXPECT_EQ(form.qrynegociacao().field("cditcontratonegociacao").asInt64(), codigo);
  EXPECT_EQ(form.qryparcela().recordCount(), 12);
}

TEST_F(TelasContrato, TheCalculatorDialogFollowsItsInputs) {
  TfrmContrato form;
  form.show();
  form.Abrir(novo(form, 1));
  // Set by the script itself. If the dialog never opened, the checks inside would not run and
  // could not fail, so the flag is checked at the end.
  bool aberto = false;
  roteiro.passos = [&](QDialog& d) {
    auto& c = static_cast<TfrmdlgCalculoPrestacao&>(d);
    aberto = true;
    auto& p = c.dados();
    // Each value is set on the dataset with no button pressed afterwards: the results follow the
    // inputs. 50 × 200 gives a property value of 10000, and with nothing paid down the whole of it
    // is financed over 12 instalments at 1%.
    p.field("prjuros").setDouble(1);
    p.field("vlmetroquadrado").setCurrency(core::Currency::parse("50"));
    p.field("qttamanholote").setDouble(200);
    p.field("qtparcelas").setInteger(12);
    p.field("vlentrada").setCurrency(core::Currency());
    EXPECT_EQ(p.field("vlimovel").asCurrency(), core::Currency::parse("10000"));
    EXPECT_EQ(p.field("vlparcelamensal").asCurrency(), core::Currency::parse("888.47"));
    return QDialog::Accepted;
  };
  executar(form, "actcalculoprestacao");
  EXPECT_TRUE(aberto) << ultima();
}

// What a person types into the calculator, field by field, and what it then
// shows: the stepwise-rounded monthly instalment, the intermediate ones of a
// semiannual periodicity and the first due dates from an issue on 31 January.
TEST_F(TelasContrato, TheCalculatorShowsWhatIsTypedIntoIt) {
  TfrmContrato form;
  form.show();
  form.Abrir(novo(form, 1));
  std::vector<std::string> vistos;
  roteiro.passos = [&](QDialog& d) {
    auto& c = static_cast<TfrmdlgCalculoPrestacao&>(d);
    // Replaces the whole content of an editor and confirms it with Return, so the value takes the
    // path of real typing, including the editor's own conversion. An editor that is not found is
    // reported and skipped instead of crashing the script.
    auto digitar = [&](const char* nome, const char* texto) {
      auto* e = d.findChild<QLineEdit*>(nome);
      EXPECT_NE(e, nullptr) << nome;
      if (!e) return;
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(texto));
      QTest::keyClick(e, Qt::Key_Return);
    };
    // Returns the text on the screen, not the field value. A missing editor gives a text with its
    // name, so that the failed comparison tells which one it was.
    auto mostra = [&](const char* nome) {
      auto* e = d.findChild<QLineEdit*>(nome);
      return e ? e->text().toStdString() : std::string("(sem ") + nome + ")";
    };
    // The issue date is taken at the next recomputation, not as it changes.
    c.dados().field("dtemissao").setDate(core::Date::fromCivil(2027, 1, 31));
    c.dados().checkBrowseMode();
    digitar("edtprjuros", "1");
    digitar("edtvlmetroquadrado", "50");
    digitar("edtqttamanholote", "200");
    digitar("edtqtparcelas", "12");
    EXPECT_EQ(c.dados().field("vlimovel").asCurrency(), core::Currency::parse("10000"));
    // t = 1.1268 and f = 8.8847: 888.47, not the 888.4879 of the French table.
    EXPECT_EQ(c.dados().field("vlparcelamensal").asCurrency(), core::Currency::parse("888.47"));
    // One month after 31 January falls on 28 February, the last day of the shorter month. With no
    // periodicity chosen yet the first intermediate date stays on the issue date and the count is
    // 0.
    EXPECT_EQ(mostra("edtdtprimeiramensal"), "28/02/2027");
    EXPECT_EQ(mostra("edtdtprimeiraperiodica"), "31/01/2027");
    EXPECT_EQ(mostra("edtqtparcelaperiodica"), "0");

    // 2,000.00 every six months over 300 m² at 100.00 with 5,000.00 down and
    // 24 monthly instalments: four intermediate ones, the first in July.
    digitar("edtvlmetroquadrado", "100");
    digitar("edtqttamanholote", "300");
    digitar("edtvlentrada", "5000");
    digitar("edtqtparcelas", "24");
    digitar("edtvlparcelaperiodica", "2000");
    // Choosing an entry from code needs both steps: setCurrentIndex moves the selection, but Qt
    // sends activated only for a choice made by the person, so the test emits it.
    auto* per = d.findChild<QComboBox*>("cbxcdperiodicidade");
    EXPECT_NE(per, nullptr);
    if (per) {
      const int i = per->findText("SEMESTRAL");
      EXPECT_GE(i, 0);
      per->setCurrentIndex(i);
      emit per->activated(i);
    }
    // 24 months hold four whole periods of six. Their present value at the compounded rate is
    // 6906.4738, and 30000 - 5000 - 6906.4738 = 18093.5262 remains for the monthly instalments.
    EXPECT_EQ(mostra("edtqtparcelaperiodica"), "4");
    EXPECT_EQ(c.dados().field("vlperiodicidade").asCurrency(), core::Currency::parse("6906.4738"));
    EXPECT_EQ(c.dados().field("vlfinanciamento").asCurrency(), core::Currency::parse("18093.5262"));
    // Compares with a direct call on the financed amount, which proves that the monthly instalment
    // is based on 18093.5262 and not on the property value of 30000.
    EXPECT_EQ(c.calculo().vlparcelamensal,
              c.calculo().CalcularParcelaMensal(24, core::Currency::parse("18093.5262")));
    EXPECT_EQ(mostra("edtdtprimeiraperiodica"), "31/07/2027");
    // The share of the intermediate instalments in the property value, as a percentage, about
    // 23.02. It is a double, hence the tolerance.
    EXPECT_NEAR(c.dados().field("prperiodicidade").asDouble(), 6906.4738 / 30000 * 100, 1e-9);

    // Nº Parcelas takes 1 to 255; no plot with intermediate instalments is
    // refused (set on the fields: a refused editor asks the person in a box).
    try {
      // The range is checked as the field is set, and the refusal is an exception. The text pushed
      // when nothing is thrown makes the comparison after the dialog fail with a clear reason.
      c.dados().field("qtparcelas").setInteger(300);
      vistos.push_back("aceitou 300");
    } catch (const core::ValidationError& e) {
      vistos.push_back(e.what());
    }
    person.clear();
    // Here the refusal reaches the person as a message and not as an exception from the field, so
    // it is read from the message list, which was cleared just before.
    c.dados().field("vlmetroquadrado").setCurrency(core::Currency());
    vistos.push_back(ultima());
    return QDialog::Accepted;
  };
  executar(form, "actcalculoprestacao");
  // Also shows that the script ran to its end: with a dialog that never opened the list would be
  // empty, and the two lines below would read past it.
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0], "Nº Parcelas deve estar entre 1 e 255.");
  EXPECT_EQ(vistos[1], "Informe o Valor M2 e o Tamanho do lote antes das parcelas intermediárias.");
}

// "Copiar" on the form opens the copy with its items; without any contract
// type a new contract is refused with the controller's message.
TEST_F(TelasContrato, CopiarOpensTheCopyAndNoTypeRefusesANewContract) {
  TfrmContrato form;
  form.show();
  const std::int64_t cd = novo(form, 1);
  // The contract is saved first and gets its item in a second edit. "Copiar" is used only after
  // that is saved, when the form is back in browse state.
  executar(form, "acteditar");
  form.NovoItem();
  form.qrydetail().field("cdproduto").setInt64(1);
  form.qrydetail().field("qtitem").setDouble(2);
  form.qrydetail().field("vlunitario").setCurrency(core::Currency::parse("7.25"));
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_TRUE(form.findChild<QAction*>("actcopiar")->isEnabled());
  executar(form, "actcopiar");
  // The form has moved to the copy by itself, so the code read here is the new one; the name is
  // the same as the original's.
  const std::int64_t copia = form.qry().field("cdcontrato").asInt64();
  EXPECT_NE(copia, cd) << ultima();
  EXPECT_EQ(form.qry().field("nmcontrato").asString(), "LOTE 7 QUADRA B");
  ASSERT_EQ(form.qrydetail().recordCount(), 1);
  // 2 × 7.25 = 14.50: the copied item keeps quantity and price, and its total is there as soon as
  // the copy opens.
  EXPECT_EQ(form.qrydetail().field("vltotal").asCurrency(), core::Currency::parse("14.50"));
  // The copied item is a row with its own code, not the original's row shown under another
  // contract.
  EXPECT_NE(form.qrydetail().field("cditcontrato").asInt64(),
            getInt("select cditcontrato from itcontrato where cdempresa = 1 and cdcontrato = :c", {{"c", cd}}));

  exec("delete from contrato");
  exec("delete from itcontrato");
  // SetUp inserts types 1 and 2, so the table has to be emptied to reach the case without a type.
  exec("delete from tpcontrato");
  person.clear();
  // The answer is laid ready before the action, since the question comes up while the action runs.
  // With "No" the form must not enter the insert state.
  person.answer(core::ButtonNo);
  executar(form, "actnovo");
  EXPECT_NE(form.qry().state(), State::Insert);
  ASSERT_FALSE(person.messages().empty());
  // Position 0 means that the message begins with this sentence; what follows it is left open.
  EXPECT_EQ(person.messages().front().text.find("Não há tipo de Contrato cadastrado."), 0u)
      << person.messages().front().text;
}

TEST_F(TelasContrato, CopyingATypeGivesTheNextCodeAndTheSameFlags) {
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato, boproduto, bocliente, bonegociacao) values "
       "(1, 3, 'LOCACAO', 'S', 'N', 'S')");
  exec("insert into tpcontrato (cdempresa, cdtpcontrato, nmtpcontrato) values (1, 7, 'OUTRO')");
  // A company that keeps no patients has no "Paciente" row; one that does has it.
  exec("update empresa set bopaciente = 'S' where cdempresa = 1");
  {
    // The inner block destroys this form before the company's flag changes, and the second form is
    // created after the change, so each one is seen with a single setting.
    Tfrmtpcontrato comPacientes;
    comPacientes.show();
    EXPECT_TRUE(comPacientes.linhaVisivel("bopaciente"));
  }
  exec("update empresa set bopaciente = 'N' where cdempresa = 1");
  Tfrmtpcontrato form;
  form.show();
  EXPECT_FALSE(form.linhaVisivel("bopaciente"));
  // The copy action works on the type that is open, so nothing below makes sense if type 3 was not
  // found.
  ASSERT_TRUE(form.Abrir(3));
  executar(form, "actcopiar");
  // Types 1, 2, 3 and 7 exist, and the copy takes the number after the highest one. The form then
  // stands on the copy, and its name is the old one with the 8 appended.
  EXPECT_EQ(form.qry().field("cdtpcontrato").asInt64(), 8) << ultima();
  EXPECT_EQ(form.qry().field("nmtpcontrato").asString(), "LOCACAO8");
  EXPECT_EQ(getStr("select boproduto || bocliente || bonegociacao from tpcontrato where cdempresa = 1 and "
                   "cdtpcontrato = 8"),
            "SNS");
}

TEST_F(TelasContrato, ReajustarAppliesTheIndexRowsTypedOnTheCorrectionForm) {
  exec("insert into contrato (cdempresa, cdcontrato, cdstcontrato, cdtpcontrato, cdcliente, nmcontrato) values "
       "(1, 40, 1, 1, 1, 'LOTE 40')");
  // The negotiation is built and saved by the model, without the dialog. gerar_parcelas has to
  // come before Salvar, which refuses a negotiation without instalments. With day 10 the 12 due
  // dates run from 10 February 2027 to 10 January 2028.
  orvane::services::TItContratoNegociacao n;
  n.cdcontrato = 40;
  n.cdtpcorrecao = 1;
  n.vlsaldo = core::Currency::parse("12000");
  n.prjuro = 1;
  n.nuparcelas = 12;
  n.dtemissao = core::Date::fromCivil(2027, 1, 15);
  n.nudia = 10;
  n.nmitcontratonegociacao = "LOTE 40";
  n.boativo = "S";
  n.gerar_parcelas();
  n.Salvar();

  Tfrmtpcorrecao form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  executar(form, "acteditar");
  // A type without a name is not saved.
  form.qry().field("nmtpcorrecao").setString("");
  // The save is refused and the form stays in its edit state, so the name can be put right and the
  // same edit continued.
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_NE(form.qry().state(), State::Browse);
  form.qry().field("nmtpcorrecao").setString("IGPM");
  person.clear();
  // A new index row starts as not applied, 'N', without the person typing it.
  form.qryit().append();
  EXPECT_EQ(form.qryit().field("boreajustado").asString(), "N");
  form.qryit().field("dtemissao").setDate(core::Date::fromCivil(2027, 4, 20));
  form.qryit().field("prjuro").setDouble(2);
  // The row is saved before "Reajustar" is triggered, and the form must be back in browse state;
  // otherwise the test stops here.
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  executar(form, "actreajustar");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  form.qryit().first();
  // The applied row is marked 'S', the change from the 'N' it was created with.
  EXPECT_EQ(form.qryit().field("boreajustado").asString(), "S");
  // Of the 12 instalments exactly one carries the 2%: one index row corrects one instalment, not
  // all the remaining ones.
  EXPECT_EQ(getInt("select count(*) from itcontratoparcela where cdempresa = 1 and cditcontratonegociacao = :n and "
                   "prcorrecao = 2",
                   {{"n", n.cditcontratonegociacao}}),
            1);
}

}  // namespace

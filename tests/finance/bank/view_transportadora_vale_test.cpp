// The carrier voucher form offscreen, opened from the main window's registry:
// the new voucher, the save's refusals, the balance that follows the amount and
// the settlement rows with their sum.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "session/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/vouchers/view/transportadora_vale.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"

namespace {

namespace fv = orvane::finance::view;
namespace db = orvane::platform::db;
using orvane::core::Currency;
using State = db::Dataset::State;

// Each test gets carrier 7, two voucher statuses, one voucher type and its own data module. The
// module is reached through a global pointer, so the fixture owns the object and has to clear that
// pointer before freeing it.
class TelaVale : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Status 1 comes first but has bonovo 'N', while status 2 has 'S'. A form that simply took the
    // first status would start a new voucher with 1 and fail the check for 2. Carrier 7 is left
    // without a status, which a later test relies on.
    script("INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial) VALUES (1, 7, "
           "'RAPIDO', 'RAPIDO LTDA');"
           "INSERT INTO sttransportadoravale (cdsttransportadoravale, nmsttransportadoravale, bonovo) VALUES (1, "
           "'BAIXADO', 'N');"
           "INSERT INTO sttransportadoravale (cdsttransportadoravale, nmsttransportadoravale, bonovo, boalterar, "
           "boexcluir) VALUES (2, 'ABERTO', 'S', 'S', 'S');"
           "INSERT INTO tptransportadoravale (cdempresa, cdtptransportadoravale, nmtptransportadoravale) VALUES (1, 1, "
           "'COMBUSTIVEL');");
    // The module is configured before its pointer is published, so code that reaches it through
    // the global never finds it half set up.
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
    // SetUp runs before every test, so the registry is emptied first; otherwise registrations
    // would carry over from one test to the next.
    orvane::app::view::clearFormRegistrations();
    fv::registerBankForms();
  }
  void TearDown() override {
    // The global is cleared before the module is destroyed, or it would point at freed memory.
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    // This accessor hands out shared state that outlives the fixture, so it is put back to its
    // default value for the next test.
    orvane::finance::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  // Doubles as the text streamed into failed assertions, so it gives an empty string when no
  // message was shown instead of calling back() on an empty list.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

TEST_F(TelaVale, NovoValeSalvoComSaldoQueAcompanhaOValor) {
  const auto* r = orvane::app::view::moduleForm("acttransportadoravale");
  ASSERT_NE(r, nullptr);
  // The form has no Qt parent, so the unique_ptr is its only owner. It is destroyed when the test
  // body ends, before TearDown takes the data module away.
  std::unique_ptr<fv::TfrmTransportadoraVale> f(dynamic_cast<fv::TfrmTransportadoraVale*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // The expected date comes from the database, not from the clock of the test process.
  EXPECT_EQ(q.field("dtemissao").asString(), getStr("select current_date from rdb$database"));
  EXPECT_EQ(q.field("cdsttransportadoravale").asInt64(), 2) << "the status marked new";
  for (const char* c : {"vlvalor", "vlsaldo", "vlbaixa"}) EXPECT_EQ(q.field(c).asCurrency(), Currency()) << c;
  EXPECT_TRUE(f->findChild<QLineEdit*>("vlsaldo")->isReadOnly());

  // Type and carrier are filled in first, so that the amount is what the save refuses. Zero is
  // tried as well as -1 because the amount must be strictly positive.
  q.field("cdtptransportadoravale").setInteger(1);
  q.field("cdtransportadora").setInt64(7);
  for (const char* v : {"0", "-1"}) {
    q.field("vlvalor").setCurrency(Currency::parse(v));
    f->acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), "Valor Original deve ser maior zero.") << v;
  }
  // With a valid amount in place, the empty carrier is now the reason for the refusal. The record
  // is still being inserted, so the same voucher is corrected and saved below.
  q.field("vlvalor").setCurrency(Currency::fromUnits(150));
  q.field("cdtransportadora").setValue(orvane::core::Value());
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "transportadora é um campo obrigatório.");
  q.field("cdtransportadora").setInt64(7);
  // Only the code was set; the name shown comes from the carrier's row.
  EXPECT_EQ(f->findChild<QLineEdit*>("nmtransportadora")->text(), QStringLiteral("RAPIDO"));
  q.field("nmtransportadoravale").setString("DIESEL");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // The test never sets vlsaldo, so the stored 150 shows that the save opened the balance at the
  // full amount.
  EXPECT_EQ(getStr("select vlvalor || ' ' || vlsaldo || ' ' || nmtransportadoravale from transportadoravale"),
            "150.0000 150.0000 DIESEL");

  f->acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  q.field("vlvalor").setCurrency(Currency::fromUnits(200));
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select vlvalor || ' ' || vlsaldo from transportadoravale"), "200.0000 200.0000")
      << "the open balance follows the amount";
  EXPECT_EQ(f->findChild<QLineEdit*>("vlsaldo")->text().toStdString(), "200,00") << "and is shown so";
  EXPECT_EQ(f->qrybaixa().recordCount(), 0) << "no settlements";

  // With 80.00 of it already used, a new amount moves the balance by the
  // difference; an amount below what was used is refused and nothing changes.
  const std::int64_t cd = getInt("select cdtransportadoravale from transportadoravale");
  // Writing the balance behind the form leaves 200 - 120 = 80 used. The voucher must be opened
  // again for the form to see it.
  exec("update transportadoravale set vlsaldo = 120");
  ASSERT_TRUE(f->Abrir(cd));
  f->acao("acteditar")->trigger();
  // The balance keeps the 80 already used: 250 - 80 = 170, the same as 120 plus the increase of
  // 50.
  q.field("vlvalor").setCurrency(Currency::fromUnits(250));
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select vlvalor || ' ' || vlsaldo from transportadoravale"), "250.0000 170.0000");
  f->acao("acteditar")->trigger();
  // One below the 80 used, so just past the limit.
  q.field("vlvalor").setCurrency(Currency::fromUnits(79));
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Valor Original não pode ser menor do que o valor já baixado do vale.");
  // The refused 79 is still pending in the record, so it is cancelled before the stored row is
  // compared.
  f->acao("actcancelar")->trigger();
  EXPECT_EQ(getStr("select vlvalor || ' ' || vlsaldo from transportadoravale"), "250.0000 170.0000");

  // Settlements against two CT-e: listed with their number and summed.
  exec("insert into cte (cdempresa, cdcte, nucte, dtemissao) values (1, 3, 1234, '2026-03-10')");
  exec("insert into transportadoravalebaixa (cdempresa, cdtransportadoravalebaixa, cdtransportadoravale, cdcte, dtbaixa, "
       "vlbaixa) values (1, 1, :v, 3, '2026-03-11', 40)",
       {{"v", cd}});
  // This settlement has no CT-e. A listing that required one would show a single row and a sum of
  // 40 instead of 40 + 25.5 = 65.50.
  exec("insert into transportadoravalebaixa (cdempresa, cdtransportadoravalebaixa, cdtransportadoravale, dtbaixa, "
       "vlbaixa) values (1, 2, :v, '2026-03-12', 25.5)",
       {{"v", cd}});
  ASSERT_TRUE(f->Abrir(cd));
  ASSERT_EQ(f->qrybaixa().recordCount(), 2);
  f->qrybaixa().first();
  EXPECT_EQ(f->qrybaixa().field("NUCTE").asInt64(), 1234);
  EXPECT_EQ(f->grdbaixa()->footerText("VLBAIXA"), QStringLiteral("65,50"));
  orvane::uitest::fotografar(*f, "transportadora-vale");
  // The observation and the settlements are captioned; a settlement names its CT-e.
  auto* obs = f->findChild<QLabel*>("lbldsobservacao");
  ASSERT_NE(obs, nullptr);
  EXPECT_EQ(obs->text(), QStringLiteral("Observação"));
  // A buddy ties the caption to the control it describes, so it is more than loose text on the
  // form.
  EXPECT_NE(obs->buddy(), nullptr);
  auto* baixas = f->findChild<QLabel*>("lblbaixa");
  ASSERT_NE(baixas, nullptr);
  EXPECT_EQ(baixas->text(), QStringLiteral("Baixas"));
  std::vector<std::string> titulos;
  for (const auto& c : f->grdbaixa()->columns()) titulos.push_back(c.caption);
  // Comparing the whole list fixes the order and number of the columns as well as their captions.
  EXPECT_EQ(titulos, (std::vector<std::string>{"CTE", "Emissão", "Baixa", "Valor Baixa"}));
  // The voucher's amounts read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"vlvalor", "250,00"}, {"vlsaldo", "170,00"}})
    EXPECT_EQ(f->findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
}

// The voucher's carrier must exist and be in a status that allows its use;
// a carrier without a status is taken.
TEST_F(TelaVale, TheCarrierMustExistInAStatusThatAllowsItsUse) {
  // The two statuses differ in bogerarinfo: carrier 8 has the one with 'S' and is accepted,
  // carrier 9 the one with 'N' and is refused.
  script("INSERT INTO sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarinfo) VALUES (1, 1, "
         "'ATIVA', 'S');"
         "INSERT INTO sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarinfo) VALUES (1, 2, "
         "'PARADA', 'N');"
         "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, cdsttransportadora) "
         "VALUES (1, 8, 'ATIVA', 'ATIVA LTDA', 1);"
         "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, cdsttransportadora) "
         "VALUES (1, 9, 'PARADA', 'PARADA LTDA', 2);");
  const auto* r = orvane::app::view::moduleForm("acttransportadoravale");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmTransportadoraVale> f(dynamic_cast<fv::TfrmTransportadoraVale*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // An empty recusa means that the code is accepted; nome is the carrier name expected in the
  // voucher afterwards.
  struct Caso {
    std::int64_t codigo;
    std::string recusa;
    std::string nome;
  };
  for (const Caso& c : {Caso{99, "Código 99 inexistente na tabela Transportadora", ""},
                        Caso{9, "Transportadora está no status PARADA\rque não permite ser usado.", ""},
                        Caso{8, "", "ATIVA"}, Caso{7, "", "RAPIDO"}}) {
    SCOPED_TRACE(c.codigo);
    // Clearing the code first keeps the cases independent: a null or an empty name after a refusal
    // cannot be mistaken for what the previous case left.
    q.field("cdtransportadora").setValue(orvane::core::Value());
    std::string recusa;
    try {
      // The refusal is thrown by the assignment itself, before any save. Other exception types are
      // not caught and fail the test.
      q.field("cdtransportadora").setInt64(c.codigo);
    } catch (const orvane::core::ValidationError& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.recusa);
    EXPECT_EQ(q.field("nmtransportadora").asString(), c.nome);
    if (!c.recusa.empty()) {
      EXPECT_TRUE(q.field("cdtransportadora").isNull()) << "the value is not taken";
    }
  }
}

// "Imprimir" (Ctrl+I) drops down the user reports of the voucher form, on the
// voucher shown; it is off while a voucher is typed.
TEST_F(TelaVale, ImprimirListaOsRelatoriosDoUsuarioDoFormulario) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (69, 'FRMTRANSPORTADORAVALE', 'FRMTRANSPORTADORAVALE')");
  // The report is tied to form row 69, which carries the voucher form's name. Its title 'VALE'
  // differs from its name 'R', so the menu text below shows which one is used.
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 903, 1, 1, 69, 'R', 'VALE', 1, 'S', 'N', "
       "'V')");
  exec("insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, cdtptransportadoravale, "
       "cdsttransportadoravale, vlvalor, vlsaldo, dtemissao) values (1, 5, 7, 1, 2, 10, 10, current_date)");
  const auto* r = orvane::app::view::moduleForm("acttransportadoravale");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmTransportadoraVale> f(dynamic_cast<fv::TfrmTransportadoraVale*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  QAction* imprimir = f->findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->shortcut(), QKeySequence("Ctrl+I"));
  ASSERT_TRUE(f->Abrir(5)) << ultima();
  EXPECT_TRUE(imprimir->isEnabled());
  f->acao("actnovo")->trigger();
  EXPECT_FALSE(imprimir->isEnabled()) << "not while a voucher is typed";
  // Leaving the insert and opening voucher 5 again gives the menu a stored voucher to work on.
  f->acao("actcancelar")->trigger();
  ASSERT_TRUE(f->Abrir(5)) << ultima();
  ASSERT_NE(imprimir->menu(), nullptr);
  const QList<QAction*> entradas = imprimir->menu()->actions();
  // back() needs a non-empty list, so the test stops here if the menu has no entries.
  ASSERT_FALSE(entradas.isEmpty());
  EXPECT_EQ(entradas.back()->text().toStdString(), "903 - VALE");
  // The entry carries the address of the form's dataset as an integer, so it is valid only while
  // the form lives. Comparing addresses proves that the report gets this very dataset.
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(entradas.back()->property("dados").value<quintptr>()), &f->qry());
  // The bar with the new button still fits a 1366-wide screen.
  auto* barra = f->findChild<QToolBar*>("tlb");
  ASSERT_NE(barra, nullptr);
  EXPECT_LE(barra->sizeHint().width(), 1366);
}

}  // namespace

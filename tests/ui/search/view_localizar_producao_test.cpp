// The billing-run, production-request, chemical-run and metrology searches
// offscreen, on a seeded database: each opened as a record form's
// open-by-search opens it (the table's search), finding a row and handing back
// its code; a run, request or chemical run listed once however many rows its
// joins bring; criteria taken literally; the required-criterion rule where it
// holds; the metrology dialog following the company's equipment settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <cstdlib>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_contrato.h"
#include "ui/search/view/localizar_corridaquimica.h"
#include "ui/search/view/localizar_faturamento.h"
#include "ui/search/view/localizar_metrologia.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "ui/search/view/localizar_requisicaoproducao.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;


// Compared whole, accents included, with the last message reported, so the searches tested here
// must word their refusal identically.
constexpr const char* kCriterioObrigatorio = "É obrigatório o preenchimento de algum critério para realizar a consulta.";

// Runs the registered searches without a user: PesquisarTabela opens the dialog of a table,
// conduzir plays the stored step in it, and the accepted row's code comes back. The dialogs are
// shared instances that stay until DescartarInstancias, so a step that follows another opening
// clears the old criteria before it sets its own.
class BuscasProducao : public SessionFixture {
 protected:
  // The base SetUp comes first because the inserts and the settings opened here depend on the
  // session it prepares. The data module and the dialog driver are installed as globals that point
  // at members of this fixture.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::view::registrarPesquisaFaturamento();
    ui::view::registrarPesquisaRequisicaoProducao();
    ui::view::registrarPesquisaCorridaquimica();
    ui::view::registrarPesquisaMetrologia();
    ui::view::registrarPesquisaContrato();
    // The second company gives the tests rows that a search for company 1 must leave out, some of
    // them under the same codes.
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  }
  // Registrations and installed pointers are global, so they are undone here; otherwise a later
  // test would reach the dtm and conduzir of a destroyed fixture. The dialogs are discarded while
  // the data module is still installed.
  void TearDown() override {
    for (const char* t : {"faturamento", "requisicaoproducao", "corridaquimica", "metrologia", "contrato"})
      ui::removerPesquisaTabela(t);
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // A field the grid does not have gives false just as a hidden column does, so only a true result
  // also proves that the column exists.
  static bool colunaVisivel(TfrmLocalizarBase& f, const char* campo) {
    auto& m = f.grd()->model();
    const int c = m.columnOf(campo);
    return c >= 0 && m.column(c).visible;
  }
  // Empty when nothing was reported. The assertions also stream it, so a failed count shows the
  // message the search left behind.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The ASSERT leaves this helper only, and the calling step carries on. setText moves no focus
  // and does not emit editingFinished, which is why the tests that need the reaction to leaving an
  // edit trigger it themselves.
  static void texto(QDialog& d, const char* nome, const QString& valor) {
    auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setText(valor);
  }
  // Opens the table's search as a record form does and runs `passo` in it.
  std::int64_t abrir(const char* tabela, std::function<void(TfrmLocalizarBase&)> passo) {
    // The stored step refers to passo by reference and is therefore valid only during this call;
    // the next call replaces it. The cast to a reference throws std::bad_cast if the dialog opened
    // is not one of the search family.
    conduzir.passo = [&](QDialog& d) { passo(dynamic_cast<TfrmLocalizarBase&>(d)); };
    // Gives the key of the accepted row, or 0 when the step ends without accepting.
    return ui::PesquisarTabela(tabela);
  }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
};

// Run 7 has 3 customers, 2 products and 2 invoices. Joined plainly that makes 12 rows, with each
// invoice repeated 6 times and a total of 724.50 instead of 120.75, so the search has to collapse
// the rows without summing the repeats.
TEST_F(BuscasProducao, ABillingRunIsListedOnceWithTheTotalOfItsInvoices) {
  exec("insert into stfaturamento (cdstfaturamento, nmstfaturamento) values (90, 'EM TESTE')");
  // Run 8 gets no items and no invoices; it serves the case of the missing total at the end.
  for (int cd : {7, 8}) exec("insert into faturamento (cdempresa, cdfaturamento, cdstfaturamento, dtfaturamento) values (1, " +
                             std::to_string(cd) + ", 90, '2026-12-01')");
  // Same run code in the other company. With its invoice of 999 below, a join on the run code
  // alone would give 1119.75.
  exec("insert into faturamento (cdempresa, cdfaturamento, cdstfaturamento, dtfaturamento) values (2, 7, 90, '2026-12-01')");
  // One counter numbers both item tables: the customers take 1 to 3 and the products 4 and 5.
  int item = 0;
  for (int cliente : {101, 102, 103})
    exec("insert into itfatcliente (cdempresa, cditfatcliente, cdfaturamento, cdcliente) values (1, " +
         std::to_string(++item) + ", 7, " + std::to_string(cliente) + ")");
  for (int produto : {30, 31})
    exec("insert into itfatproduto (cdempresa, cditfatproduto, cdfaturamento, cdproduto, cddigitado, qtitem, "
         "vlunitario, vltotal) values (1, " + std::to_string(++item) + ", 7, " + std::to_string(produto) +
         ", 'P', 1, 10, 10)");
  exec("insert into saida (cdempresa, cdsaida, cdfaturamento, vltotal) values (1, 1, 7, 100.50)");
  exec("insert into saida (cdempresa, cdsaida, cdfaturamento, vltotal) values (1, 2, 7, 20.25)");
  exec("insert into saida (cdempresa, cdsaida, cdfaturamento, vltotal) values (2, 3, 7, 999)");

  // Nothing filled: the family's message, no search.
  abrir("faturamento", [&](TfrmLocalizarBase& f) {
    f.btnFindClick();
    EXPECT_EQ(ultima(), kCriterioObrigatorio);
    EXPECT_FALSE(f.modelo().OkHabilitado());
  });
  struct Caso {
    const char* campo;
    QString valor;
    int linhas;
  };
  // Customer 102 and product 31 are each one of several items of run 7, so a match on a single
  // item must still bring the whole run. Customer 104 is in no run and gives the empty result.
  for (const Caso& c : {Caso{"edtcdcliente", "102", 1}, Caso{"edtcdproduto", "31", 1}, Caso{"edtcdcliente", "104", 0}}) {
    SCOPED_TRACE(c.campo);
    const std::int64_t escolhido = abrir("faturamento", [&](TfrmLocalizarBase& f) {
      f.LimparCriterio();
      texto(f, c.campo, c.valor);
      f.btnFindClick();
      auto& q = f.modelo().query();
      // A failed ASSERT leaves only the lambda. The dialog is then not accepted, so the check on
      // the returned code fails too in the cases that expect a row.
      ASSERT_EQ(q.recordCount(), c.linhas) << ultima();
      if (c.linhas) {
        EXPECT_EQ(q.field("cdfaturamento").asInt64(), 7);
        // 100.50 + 20.25 = 120.75, although the criterion matched just one customer or product of
        // the run.
        EXPECT_DOUBLE_EQ(q.field("vlsaida").asDouble(), 120.75) << "this company's two invoices, once";
        f.accept();
      }
    });
    EXPECT_EQ(escolhido, c.linhas ? 7 : 0);
  }
  // A period names both runs; the run without invoices has no total.
  abrir("faturamento", [&](TfrmLocalizarBase& f) {
    f.LimparCriterio();
    // Both runs are dated on this very day, so the start of the period is inclusive. Run 7 of
    // company 2 has the same date and must not raise the count to 3.
    f.findChild<QDateEdit*>("edtdtfaturamentoi")->setDate(QDate(2026, 12, 1));
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 2) << ultima();
    // The two dates are equal, so the date alone cannot put 8 ahead of 7; the higher code has to
    // come first.
    EXPECT_EQ(q.field("cdfaturamento").asInt64(), 8) << "newest first";
    // No invoices means null, which is distinct from a total of zero.
    EXPECT_TRUE(q.field("vlsaida").isNull());
  });
}

// Request 5 has two items of the same product, so a criterion on product 30 matches twice and must
// still give one row. Request 6 has neither status nor items, which makes it the case for optional
// joins.
TEST_F(BuscasProducao, AProductionRequestIsListedOnceAndTakesItsStatusColour) {
  exec("insert into strequisicaoproducao (cdstrequisicaoproducao, nmstrequisicaoproducao, nucor) values (90, "
       "'CANCELADA', 255)");
  exec("insert into requisicaoproducao (cdempresa, cdrequisicaoproducao, cdstrequisicaoproducao, dtemissao, qtitem) "
       "values (1, 5, 90, '2026-12-10', 4)");
  exec("insert into requisicaoproducao (cdempresa, cdrequisicaoproducao, dtemissao, qtitem) values (1, 6, '2026-12-11', 2)");
  for (int i : {1, 2})
    exec("insert into itrequisicaoproducao (cdempresa, cditrequisicaoproducao, cdrequisicaoproducao, cdproduto, "
         "qtitem) values (1, " + std::to_string(i) + ", 5, 30, 2)");
  abrir("requisicaoproducao", [&](TfrmLocalizarBase& f) {
    f.btnFindClick();
    EXPECT_EQ(ultima(), kCriterioObrigatorio);
  });
  const std::int64_t escolhido = abrir("requisicaoproducao", [&](TfrmLocalizarBase& f) {
    texto(f, "edtcdproduto", "30");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    // Each item holds 2 and the request 4: a quantity taken from an item row would read 2, and the
    // request's own added up over both rows would read 8.
    EXPECT_EQ(q.field("qtitem").asDouble(), 4) << "the request's own quantity, not one per item";
    EXPECT_EQ(q.field("nucor").asInt64(), 255);
    auto* imprimir = dynamic_cast<ui::view::TfrmLocalizarRequisicaoProducao&>(f).actimprimir();
    ASSERT_NE(imprimir, nullptr);
    f.accept();
  });
  EXPECT_EQ(escolhido, 5);
  abrir("requisicaoproducao", [&](TfrmLocalizarBase& f) {
    // Product 30 from the previous opening has to go, since request 6 has no items and could not
    // match it.
    f.LimparCriterio();
    f.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 12, 1));
    f.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 12, 31));
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 2) << ultima();
    // Request 6 is dated 11 December and request 5 the day before, so the later one comes first.
    EXPECT_EQ(q.field("cdrequisicaoproducao").asInt64(), 6);
    EXPECT_TRUE(q.field("nucor").isNull()) << "no status: the default font";
  });
}

// Unlike the other searches opened here, this one runs with nothing filled. Run 1 carries three
// certificates and run 2 none, so the cases show both that certificates do not multiply a run and
// that a run without them is still listed.
TEST_F(BuscasProducao, AChemicalRunIsListedOnceAndNeedsNoCriterion) {
  exec("insert into corridaquimica (cdempresa, cdcorridaquimica, nucorridaquimica, dtemissao) values (1, 1, 501, "
       "'2026-11-03')");
  exec("insert into corridaquimica (cdempresa, cdcorridaquimica, nucorridaquimica, dtemissao) values (1, 2, 502, "
       "'2026-11-04')");
  exec("insert into corridaquimica (cdempresa, cdcorridaquimica, nucorridaquimica, dtemissao) values (2, 3, 900, "
       "'2026-11-04')");
  int cert = 0;
  // Each order number holds a character with a meaning in SQL: a quote ends a literal, a colon can
  // introduce a named parameter and a percent sign is a LIKE wildcard.
  for (const char* pedido : {"A'1", "10:30", "50%"}) {
    // The counter is the certificate's code and also the last digit of its date, giving 1, 2 and 3
    // December; the date pattern has room for one digit only.
    const std::string n = std::to_string(++cert);
    // The value is concatenated into the statement, so its quote is doubled here: A'1 is written
    // as A''1 and stored as A'1.
    exec("insert into certificadoqualidade (cdempresa, cdcertificadoqualidade, cdcorridaquimica, nupedido, dtemissao) "
         "values (1, " + n + ", 1, '" + core::replaceAll(pedido, "'", "''") + "', '2026-12-0" + n + "')");
  }
  struct Caso {
    const char* pedido;
    int linhas;
  };
  // The empty text lists both runs of company 1 and not run 3 of company 2. With the percent sign
  // as a wildcard, "5%" would find "50%"; taken literally it occurs in none of the three numbers.
  for (const Caso& c : {Caso{"", 2}, Caso{"A'1", 1}, Caso{"10:30", 1}, Caso{"50%", 1}, Caso{"5%", 0}}) {
    SCOPED_TRACE(c.pedido);
    abrir("corridaquimica", [&](TfrmLocalizarBase& f) {
      f.LimparCriterio();
      texto(f, "edtnupedido", QString::fromUtf8(c.pedido));
      f.btnFindClick();
      EXPECT_EQ(f.modelo().query().recordCount(), c.linhas) << ultima();
    });
  }
  // A certificate-date criterion: only runs with a certificate in the period; the key is returned.
  const std::int64_t escolhido = abrir("corridaquimica", [&](TfrmLocalizarBase& f) {
    f.LimparCriterio();
    // The period covers the certificates of 2 and 3 December, both of run 1, which is still listed
    // once. The runs themselves date from November, so a filter on the run's own date would find
    // nothing.
    f.findChild<QDateEdit*>("edtdtcertificadoi")->setDate(QDate(2026, 12, 2));
    f.findChild<QDateEdit*>("edtdtcertificadof")->setDate(QDate(2026, 12, 3));
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("nucorridaquimica").asInt64(), 501);
    f.accept();
  });
  // The caller receives the key 1, not the number 501 shown to the user.
  EXPECT_EQ(escolhido, 1);
}

// Record 11 points at equipment 9 and has no calibration date; record 12 has a calibration date
// and no equipment. Each later criterion can therefore match just one of them.
TEST_F(BuscasProducao, MetrologyFollowsTheCompanysEquipmentSettings) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie) values (1, 3, 'PAQUIMETRO', "
       "'S')");
  exec("insert into marca (cdempresa, cdmarca, nmmarca) values (1, 4, 'MITUTOYO')");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento, cdmarca, nuserie) values (1, 9, 3, 4, "
       "'AB-77')");
  exec("insert into metrologia (cdempresa, cdmetrologia, cdequipamento, dtemissao) values (1, 11, 9, '2026-12-01')");
  exec("insert into metrologia (cdempresa, cdmetrologia, dtemissao, dtultimacalibracao) values (1, 12, "
       "'2026-12-02', '2026-11-20')");
  // The update alone changes only the database. CarregarEmpresa reads the row into the session, so
  // it must run before the dialog opens.
  exec("update empresa set boequipamento='N', equipamentonuserienome='Nº Série' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  abrir("metrologia", [&](TfrmLocalizarBase& f) {
    // isVisibleTo asks whether the control would show if the dialog were shown, so the answer does
    // not depend on the dialog being on screen.
    EXPECT_FALSE(f.findChild<QWidget*>("cbxcdtpequipamento")->isVisibleTo(&f));
    EXPECT_FALSE(f.findChild<QWidget*>("edtnuserie")->isVisibleTo(&f)) << "whatever the types say";
    EXPECT_TRUE(f.findChild<QWidget*>("edtcdtpequipamento")->isVisibleTo(&f)) << "the code edits stay";
    EXPECT_FALSE(colunaVisivel(f, "NMMARCA"));
    f.btnFindClick();
    EXPECT_EQ(ultima(), kCriterioObrigatorio);
  });

  // The existing instance was set up with the equipment setting off. Discarding it makes the next
  // opening build a dialog under the new setting.
  TfrmLocalizarBase::DescartarInstancias();
  exec("update empresa set boequipamento='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  const std::int64_t escolhido = abrir("metrologia", [&](TfrmLocalizarBase& f) {
    auto& m = dynamic_cast<ui::view::TfrmLocalizarMetrologia&>(f);
    // The only equipment type seeded asks for a serial number and says nothing of an asset number,
    // so one edit appears and the other stays hidden.
    EXPECT_TRUE(m.equipamento().serie);
    EXPECT_FALSE(m.equipamento().patrimonio);
    EXPECT_TRUE(f.findChild<QWidget*>("edtnuserie")->isVisibleTo(&f));
    EXPECT_FALSE(f.findChild<QWidget*>("edtnupatrimonio")->isVisibleTo(&f));
    EXPECT_TRUE(colunaVisivel(f, "NMMARCA"));
    auto* tipo = f.findChild<QComboBox*>("cbxcdtpequipamento");
    // A code that does not exist clears the combo, so no type criterion applies.
    texto(f, "edtcdtpequipamento", "3");
    // Stands in for leaving the edit, as texto only sets the text.
    m.SairCodigo("tpequipamento");
    EXPECT_EQ(tipo->currentData().toLongLong(), 3);
    texto(f, "edtcdtpequipamento", "99");
    m.SairCodigo("tpequipamento");
    EXPECT_EQ(tipo->currentData().toLongLong(), 0);
    // Choosing a brand writes its code beside it; clearing the combo clears it.
    auto* marca = f.findChild<QComboBox*>("cbxcdmarca");
    // findData compares with the stored item data, hence the qlonglong. If brand 4 were not listed
    // it would give -1, nothing would be selected and the check on the code edit would fail.
    marca->setCurrentIndex(marca->findData(QVariant::fromValue<qlonglong>(4)));
    m.SairCombo("marca");
    EXPECT_EQ(f.findChild<QLineEdit*>("edtcdmarca")->text(), "4");
    f.btnFindClick();
    auto& q = f.modelo().query();
    // The type was cleared by code 99, so brand 4 is the criterion at work; it reaches record 11
    // through equipment 9.
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("cdmetrologia").asInt64(), 11);
    // Index 0 is the blank entry, and leaving the combo on it must empty the code edit as well.
    marca->setCurrentIndex(0);
    m.SairCombo("marca");
    EXPECT_EQ(f.findChild<QLineEdit*>("edtcdmarca")->text(), "");
    // In upper case this is "B-7", which sits inside "AB-77" and not at its start. The brand is
    // already cleared, so the serial number matches on its own.
    texto(f, "edtnuserie", "b-7");
    f.btnFindClick();
    EXPECT_EQ(q.recordCount(), 1) << "the serial number in upper case, anywhere in it";
    // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      f.grab().save(QString::fromUtf8(dir) + "/localizar-metrologia.png");
    // The calibration and maintenance dates wait on their own tab.
    texto(f, "edtnuserie", "");
    auto* abas = f.findChild<QTabWidget*>("pgccriterio");
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(abas->tabText(0), "Equipamento");
    ASSERT_EQ(abas->tabText(1), "Datas");
    // A control on a page that is not current is hidden even relative to the dialog, so the tab is
    // switched before the visibility check.
    abas->setCurrentIndex(1);
    auto* ultimaI = f.findChild<QDateEdit*>("edtdtultimacalibracaoi");
    ASSERT_TRUE(ultimaI->isVisibleTo(&f));
    ultimaI->setDate(QDate(2026, 11, 1));
    f.findChild<QDateEdit*>("edtdtultimacalibracaof")->setDate(QDate(2026, 11, 30));
    f.btnFindClick();
    // Record 12 was calibrated on 20 November, inside the period. It has no equipment, so a serial
    // number left in its edit would have excluded it.
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("cdmetrologia").asInt64(), 12);
    f.accept();
  });
  EXPECT_EQ(escolhido, 12);
}

// Contract 3 has a customer and contract 4 none. The refusal leaves the dialog open, so the same
// step goes on to fill the name and search again.
TEST_F(BuscasProducao, AContractIsFoundByPartOfItsNameAndNeedsACriterion) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 40, 'CLINICA SOL')");
  exec("insert into contrato (cdempresa, cdcontrato, nmcontrato, cdcliente, dtinicio) values (1, 3, 'MANUTENCAO ANUAL', "
       "40, '2026-01-01')");
  exec("insert into contrato (cdempresa, cdcontrato, nmcontrato, dtinicio) values (1, 4, 'LOCACAO', '2026-02-01')");
  const std::int64_t escolhido = abrir("contrato", [&](TfrmLocalizarBase& f) {
    f.btnFindClick();
    EXPECT_EQ(ultima(), kCriterioObrigatorio);
    // Lower case and only the last word of "MANUTENCAO ANUAL", so the match ignores case and may
    // start anywhere in the name.
    texto(f, "edtnmcontrato", "anual");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("nmcliente").asString(), "CLINICA SOL");
    f.accept();
  });
  EXPECT_EQ(escolhido, 3);
}

// Takes the dialog straight from Instancia instead of through abrir, so there is no returned code
// and the rows are read from the model.
TEST_F(BuscasProducao, AProductionOrderIsFoundByItsStageAndByACertificateOnce) {
  exec("insert into etapa (cdempresa, cdetapa, nmetapa) values (1, 3, 'USINAGEM')");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdetapa, dtemissao) values (1, 20, 3, '2026-12-01')");
  exec("insert into ordproducao (cdempresa, cdordproducao, dtemissao) values (1, 21, '2026-12-02')");
  // "CERT-A1" and "CERT-A2" both belong to order 20 and both match "cert-a", yet the order must
  // come once.
  for (int c : {1, 2})
    exec("insert into ordproducaocertificado (cdempresa, cdordproducaocertificado, cdordproducao, "
         "nmordproducaocertificado) values (1, " + std::to_string(c) + ", 20, 'CERT-A" + std::to_string(c) + "')");
  auto& f = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdProducao>();
  orvane::uitest::somasInteiras(*f.grd());  // the sums read whole before any search
  texto(f, "edtnmordproducaocertificado", "cert-a");
  f.btnFindClick();
  auto& q = f.modelo().query();
  ASSERT_EQ(q.recordCount(), 1) << ultima();
  EXPECT_EQ(q.field("cdordproducao").asInt64(), 20);
  EXPECT_EQ(q.field("nmetapa").asString(), "USINAGEM");
  // Emptied so that the stage alone has to find the order; order 21 has no stage and stays out.
  texto(f, "edtnmordproducaocertificado", "");
  auto* etapa = f.findChild<QComboBox*>("cbxcdetapa");
  ASSERT_NE(etapa, nullptr);
  // The dialog was not opened as a search, so its lists are prepared by hand before findData looks
  // for stage 3.
  f.ConfigurarListas();
  etapa->setCurrentIndex(etapa->findData(QVariant::fromValue<qlonglong>(3)));
  f.btnFindClick();
  ASSERT_EQ(q.recordCount(), 1) << ultima();
  EXPECT_EQ(q.field("cdordproducao").asInt64(), 20);
  EXPECT_NE(f.findChild<QMenu*>("mnuimprimir"), nullptr);

  // "Nota Fiscal": a number no invoice of the company has is refused on leaving
  // the edit; the button writes the number of the invoice chosen.
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 41, 941)");
  // Number 942 exists, but in company 2, so refusing it shows that the lookup is limited to the
  // company and does not merely check that the number exists.
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (2, 42, 942)");
  // Replaces the invoice search by one that picks key 41 at once. The button must turn that key
  // into the invoice number, 941.
  ui::registrarPesquisaTabela("saida", [] { return std::int64_t{41}; });
  f.show();
  orvane::uitest::fotografar(f, "localizar-ordproducao");
  auto* nota = f.findChild<ui::view::EdtCodigo*>("edtnusaida");
  ASSERT_NE(nota, nullptr);
  for (auto [numero, mensagem] : {std::pair{"942", "Código 942 inexistente na tabela Nota Fiscal"}, std::pair{"941", ""}}) {
    // Old messages are dropped so that the accepted number can be recognised by the absence of any
    // message.
    person.clear();
    nota->setFocus();
    nota->setText(numero);
    // The event is sent directly to the edit, so the check on leaving runs without another control
    // having to take the focus.
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(nota, &fora);
    EXPECT_EQ(person.messages().empty() ? std::string() : ultima(), mensagem) << numero;
  }
  // The loop ends with 941 in the edit; without clearing it, the check after the button would pass
  // even if the button wrote nothing.
  nota->clear();
  nota->botao()->trigger();
  EXPECT_EQ(nota->text().toStdString(), "941");
  f.hide();
  // TearDown does not cover "saida", and the registration is global, so it is removed here.
  ui::removerPesquisaTabela("saida");
}

}  // namespace
}  // namespace orvane::uitest

// The goods-receipt search offscreen, on a seeded database, opened as the
// record form opens it: the required criterion with every radio group on
// "Ambos"; "Possui XML" in each view and at the item level; a supplier-type
// criterion in the per-product mode; the return picker taking what is left of
// an item, once; the days left of the return window and their colours; Ok
// with nothing chosen leaving the caller's list alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <QTabWidget>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/layoutstore.h"
#include "session/classe/sessao.h"
#include "ui/search/view/localizar_base.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/cores_devolucao.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::uitest {
namespace {

using ui::TLocalizarEntrada;
using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarEntrada;

// Fixture over three receipts of product 30 from supplier 10. A test puts its script in
// conduzir.passo and then calls one of the search functions. The script runs against the dialog
// that opens, and its accept or reject decides what the function returns. A script that does
// neither counts as a cancel, and the function returns 0.
class BuscaEntrada : public SessionFixture {
 protected:
  // The base runs first because dtm opens on the database file it prepares. The dialog runner and
  // the "entrada" search are process-wide registrations, so TearDown has to undo them.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::view::registrarPesquisaEntrada();
    exec("insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 30, 'PARAFUSO', '73181500')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdtpfornecedor) values (1, 10, 'DEZ', 'DEZ LTDA', 3)");
    exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, bodevolucao) values (1, 91, "
         "'DEVOLUCAO', 'DEV', 'S')");
    // Receipt 1 issued 170 days ago (one item partly returned), 2 issued 200 days ago, 3 returned whole.
    entrada(1, 170, 10, 4);
    entrada(2, 200, 5, 0);
    // Two bought and two already returned leave nothing, so the picker must refuse this item,
    // while an ordinary search still lists the receipt.
    entrada(3, 30, 2, 2);
    // Only receipt 1 gets an XML row, which is why the "Possui XML" searches expect exactly one
    // record.
    exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 1, '<nfeProc/>')");
  }
  // The kept search forms are discarded while the data module is still set and its database still
  // open. The global pointers are cleared because dtm and conduzir die with the fixture.
  void TearDown() override {
    ui::removerPesquisaTabela("entrada");
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Writes a receipt and its single item under the same code, so item 1 belongs to receipt 1. The
  // issue date counts back from the current date, which keeps the expected days left the same
  // whenever the test runs. The unit price is 2.5, so ten units total 25.
  void entrada(int cd, int dias, int qtitem, int qtsaida) {
    const std::string c = std::to_string(cd);
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, dtemissao, dtsaida) values "
         "(1, " + c + ", " + std::to_string(100 + cd) + ", 91, 10, dateadd(-" + std::to_string(dias) +
         " day to current_date), current_date)");
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, qtsaida, vlunitario, "
         "vltotal) values (1, " + c + ", " + c + ", 30, '30', " + std::to_string(qtitem) + ", " +
         std::to_string(qtsaida) + ", 2.5, " + std::to_string(qtitem * 2.5) + ")");
  }
  // An empty string means no message was shown. The tests compare against it, and also print it to
  // explain a search that did not run.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Checks the first radio button of the group named "rdg" plus coluna. The group must exist and
  // hold a button, since both lookups are used without a test.
  static void sim(QDialog& d, const char* coluna) {
    d.findChild<QWidget*>(QString("rdg") + coluna)->findChildren<QRadioButton*>().value(0)->setChecked(true);
  }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
};

// "Ord Compra" and "Nota Fiscal" refuse on leaving them a code or number no
// record of the company has; their buttons write the record chosen in the
// purchase-order and outgoing-invoice searches.
TEST_F(BuscaEntrada, APurchaseOrderCodeAndAnInvoiceNumberMustNameARecord) {
  exec("update empresa set boordcompra='S' where cdempresa=1");
  // The running session holds its own copy of the company record, so the switch is set there as
  // well as in the table.
  app::TSessao::instance()->empresa.boordcompra = "S";
  exec("insert into ordcompra (cdempresa, cdordcompra) values (1, 7)");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 41, 941)");
  // Invoice 942 exists, but under company 2. A check on the number alone would accept it.
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (2, 42, 942)");
  ui::registrarPesquisaTabela("ordcompra", [] { return std::int64_t{7}; });
  // The stub answers with the record's code, 41, while the edit holds an invoice number. The form
  // therefore has to turn 41 into 941; for the purchase order the code 7 goes in as it is.
  ui::registrarPesquisaTabela("saida", [] { return std::int64_t{41}; });
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>();
  f.show();
  // Types a value, leaves the edit and returns the message this caused, or an empty string when
  // the value was accepted. Messages are cleared first so that an earlier refusal is not read
  // again. EXPECT with an early return stands in for ASSERT, which cannot be used in a lambda that
  // returns a value.
  const auto sair = [&](const char* edit, const char* texto) {
    person.clear();
    auto* e = f.findChild<QLineEdit*>(edit);
    EXPECT_NE(e, nullptr) << edit;
    if (!e) return std::string("no edit");
    e->setFocus();
    e->setText(QString::fromUtf8(texto));
    // The event is sent directly, so the check has finished when sendEvent returns and does not
    // depend on real window focus.
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    return ultima();
  };
  EXPECT_EQ(sair("edtcdordcompra", "8"), "Código 8 inexistente na tabela Ordem Compra");
  EXPECT_EQ(sair("edtcdordcompra", "7"), "");
  EXPECT_EQ(sair("edtnusaida", "942"), "Código 942 inexistente na tabela Nota Fiscal") << "another company's";
  EXPECT_EQ(sair("edtnusaida", "941"), "");
  for (auto [edit, esperado] : {std::pair{"edtcdordcompra", "7"}, std::pair{"edtnusaida", "941"}}) {
    auto* e = f.findChild<ui::view::EdtCodigo*>(edit);
    ASSERT_NE(e, nullptr);
    // Emptied first, so the text compared below can only have come from the button.
    e->clear();
    e->botao()->trigger();
    EXPECT_EQ(e->text().toStdString(), esperado) << edit;
  }
  // The return control keeps its own column layout.
  platform::widgets::GridLayout l = f.gradeDevolucao()->layout();
  ASSERT_FALSE(l.columns.empty());
  l.columns[0].width = 187;
  f.gradeDevolucao()->applyLayout(l);
  f.gradeDevolucao()->saveLayout();
  // Read back from the grid, so the later comparison is with the width it actually took and not
  // with the 187 asked for.
  const int largura = f.gradeDevolucao()->layout().columns[0].width;
  f.hide();
  // Discarding the kept form forces a new one to be built, so the width found next comes from the
  // saved layout and not from the old grid.
  TfrmLocalizarBase::DescartarInstancias();
  EXPECT_EQ(TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>().gradeDevolucao()->layout().columns[0].width, largura);
  exec("delete from usuariogrid");
  // TearDown removes only the "entrada" search, so these two stubs must be taken out here or they
  // would stay registered for later tests.
  ui::removerPesquisaTabela("ordcompra");
  ui::removerPesquisaTabela("saida");
}

TEST_F(BuscaEntrada, TheRequiredCriterionAndPossuiXmlInEveryView) {
  // An ASSERT that fails inside the step leaves only the step. The dialog then ends without
  // accept, and the check on the returned code below fails too.
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    f.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.")
        << "every radio group on \"Ambos\" and every edit empty";
    // The rate pairs of the tax tabs carry the caption the screen has always shown.
    for (const char* par : {"edtalicmsi", "edtalipii", "edtalpisi", "edtalcofinsi"}) {
      // The caption is found through the label's buddy, the edit it belongs to. With no such label
      // rotulo stays empty and the comparison fails.
      QString rotulo;
      for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy() && l->buddy()->objectName() == par) rotulo = l->text();
      EXPECT_EQ(rotulo.toStdString(), "Aliquota") << par;
    }
    orvane::uitest::mostrarPaginaDe(d.findChild<QWidget*>("edtalicmsi"));
    orvane::uitest::fotografar(d, "localizar-entrada-icms");
    // Set once and never repeated: the criterion has to survive each change of view in the loop
    // below.
    sim(d, "dsxml");
    for (auto v : {TLocalizarEntrada::Visao::Compra, TLocalizarEntrada::Visao::CompraItens,
                   TLocalizarEntrada::Visao::Devolucao}) {
      SCOPED_TRACE(static_cast<int>(v));
      f.escolherVisao(v);
      f.btnFindClick();
      auto& q = f.modelo().query();
      ASSERT_TRUE(q.active()) << ultima();
      ASSERT_EQ(q.recordCount(), 1);
      EXPECT_EQ(q.field("cdentrada").asInt64(), 1);
      // This view keeps the items in a second dataset. Receipt 1 has one item, so one row is
      // expected there as well.
      if (v == TLocalizarEntrada::Visao::CompraItens) {
        EXPECT_EQ(f.modeloEntrada().itens().recordCount(), 1) << "the item level runs the criterion too";
      }
    }
    // The search is run again in this view so that accept has a current row, receipt 1, whose code
    // becomes the result.
    f.escolherVisao(TLocalizarEntrada::Visao::Compra);
    f.btnFindClick();
    f.accept();
  };
  EXPECT_EQ(ui::PesquisarTabela("entrada"), 1);
}

TEST_F(BuscaEntrada, TheReturnWindowShowsTheDaysLeftInTheirColours) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    f.escolherVisao(TLocalizarEntrada::Visao::Devolucao);
    // All three receipts come from supplier 10, so this criterion brings every case into the list.
    d.findChild<QLineEdit*>("edtcdfornecedor")->setText("10");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 3) << ultima();
    struct Caso {
      int cdentrada;
      double dias;
      unsigned cor;
    };
    // Receipt 1 is 170 days old with 9 left, and receipt 2 is 200 days old with -21: both add up
    // to 179. Receipt 3 is only 30 days old but shows 0, as nothing of it is left to return.
    // Positive, negative and zero each have their own colour.
    for (Caso c : {Caso{1, 9, 0x008000u}, Caso{2, -21, 0x0000FFu}, Caso{3, 0, 0xFF0000u}}) {
      SCOPED_TRACE(c.cdentrada);
      // The eof test ends the scan when the receipt is missing, and the assertion after the loop
      // then reports it.
      for (q.first(); !q.eof() && q.field("cdentrada").asInt64() != c.cdentrada; q.next()) {
      }
      ASSERT_FALSE(q.eof());
      EXPECT_EQ(q.field("nudias").asDouble(), c.dias);
      EXPECT_EQ(ui::devolucao::CorDias(q.field("nudias").asDouble()), c.cor);
    }
    f.escolherVisao(TLocalizarEntrada::Visao::Compra);
    f.reject();
  };
  ui::view::LocalizarEntrada();
}

TEST_F(BuscaEntrada, ThePickerTakesWhatIsLeftOfAnItemOnce) {
  // The 77 stands for an item the caller already had. It shows that the picker appends to the list
  // and does not replace it.
  std::vector<std::int64_t> itens{77};
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdfornecedor")->isEnabled()) << "the caller's supplier";
    d.findChild<QLineEdit*>("edtnusaida")->clear();
    d.findChild<QLineEdit*>("edtcdproduto")->setText("30");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 3) << ultima();
    // The scan has no eof test, so it relies on the count of three asserted just above.
    for (q.first(); q.field("cdentrada").asInt64() != 1; q.next()) {
    }
    // Dropped twice on purpose: the second drop of the same item must leave the chosen list at one
    // row.
    f.SoltarEntrada();
    f.SoltarEntrada();
    auto& lista = f.modeloEntrada().escolhidos().dataset();
    ASSERT_EQ(lista.recordCount(), 1);
    // Ten bought less four returned leaves 6, and 6 at 2.5 makes 15, not the 25 of the whole item.
    EXPECT_DOUBLE_EQ(lista.field("qtitem").asDouble(), 6);
    EXPECT_DOUBLE_EQ(lista.field("vltotal").asDouble(), 15);
    // The chosen items under their bands, the money and quantities added up.
    platform::widgets::DataGrid& escolhidos = *f.seletor().gradeEscolhidos();
    for (auto [campo, banda] : {std::pair{"NUENTRADA", "Compra"}, {"NMPRODUTO", "Produto"},
                                {"QTSAIDA", "Quantidade"}, {"VLTOTAL", "Valor"}}) {
      const int k = escolhidos.model().columnOf(campo);
      // The column index must be checked before it is used, as a field the grid lacks gives a
      // negative one.
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(escolhidos.model().column(k).band, banda) << campo;
    }
    EXPECT_EQ(escolhidos.footerValue("VLTOTAL"), core::Value(core::Currency::fromDouble(15)));
    EXPECT_EQ(escolhidos.footerValue("QTITEM"), core::Value(6.0));
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      f.resize(1366, 768);
      QApplication::processEvents();
      f.grab().save(QString::fromUtf8(dir) + "/localizar-entrada-escolhidos.png");
    }
    // Moves to receipt 3, whose item has nothing left. The drop must show the message and leave
    // the chosen list alone.
    for (q.first(); q.field("cdentrada").asInt64() != 3; q.next()) {
    }
    f.SoltarEntrada();
    EXPECT_NE(ultima().find("A quantidade de devolução já foi realizada para o produto"), std::string::npos);
    EXPECT_EQ(lista.recordCount(), 1);
    f.accept();
  };
  // The function returns the receipt under the cursor, 3, though the item taken belongs to receipt
  // 1. The chosen items travel only through the list, which gains item 1 after 77.
  EXPECT_EQ(ui::view::LocalizarItEntrada(10, 0, itens), 3);
  EXPECT_EQ(itens, (std::vector<std::int64_t>{77, 1}));
  // Ok with nothing dropped: the current receipt, the caller's list as it was.
  conduzir.passo = [&](QDialog& d) { dynamic_cast<TfrmLocalizarBase&>(d).accept(); };
  EXPECT_NE(ui::view::LocalizarItEntrada(10, 0, itens), 0);
  EXPECT_EQ(itens.size(), 2u);
  // A cancelled choice waits for the next call of the same parties, and only for them.
  const auto escolher = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text(), "DEZ") << "the preset supplier's name";
    auto& q = f.modelo().query();
    ASSERT_TRUE(q.active()) << ultima();
    for (q.first(); !q.eof() && q.field("cdentrada").asInt64() != 1; q.next()) {
    }
    f.SoltarEntrada();
  };
  // The script drops the item but never accepts, so the call returns 0 and the caller's list keeps
  // its two entries.
  conduzir.passo = escolher;
  EXPECT_EQ(ui::view::LocalizarItEntrada(10, 0, itens), 0);
  EXPECT_EQ(itens.size(), 2u);
  // The same supplier and second argument bring the pending item back without a new drop.
  // Accepting appends it although the caller already holds item 1: the once-only rule covers the
  // chosen list, not the caller's.
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    EXPECT_EQ(f.modeloEntrada().escolhidos().dataset().recordCount(), 1);
    f.accept();
  };
  EXPECT_NE(ui::view::LocalizarItEntrada(10, 0, itens), 0);
  EXPECT_EQ(itens, (std::vector<std::int64_t>{77, 1, 1}));
  // Leaves another pending choice behind, so that the call with 5 as its second argument has
  // something it must not show.
  conduzir.passo = escolher;
  EXPECT_EQ(ui::view::LocalizarItEntrada(10, 0, itens), 0);
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    EXPECT_EQ(f.modeloEntrada().escolhidos().dataset().recordCount(), 0) << "another customer's call";
  };
  EXPECT_EQ(ui::view::LocalizarItEntrada(10, 5, itens), 0);
  EXPECT_EQ(itens.size(), 3u);
}

// The cost centre and the account are level numbers: the button opens the tree,
// leaving the edit shows the level's name or refuses a level that does not exist;
// the condition is on the item's code of that level.
TEST_F(BuscaEntrada, CostCentreAndAccountAreLevelNumbersWithTheirNames) {
  // The edit takes the level '1.01', while the item row stores the code 41. The search has to
  // translate one into the other, and only the item of receipt 2 carries that code.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 41, '1.01', 'OFICINA')");
  exec("update itentrada set cdcntcusto=41 where cditentrada=2");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>();
  f.show();
  // The account and cost-centre columns carry captions, never their field names.
  for (const auto& c : f.grd()->columns()) {
    // A rfind from position 0 that returns 0 means the field name begins with that prefix.
    if (c.field.rfind("NU", 0) == 0 || c.field.rfind("NM", 0) == 0) {
      EXPECT_NE(c.caption, c.field);
    }
  }
  auto* e = f.findChild<ui::view::EdtCodigo*>("edtnucntcusto");
  ASSERT_NE(e, nullptr);
  ASSERT_NE(f.findChild<ui::view::EdtCodigo*>("edtnuplconta"), nullptr);
  e->setText("1.01");
  // The name is filled in on leaving the edit, so setText alone would not bring up "OFICINA".
  QFocusEvent sai(QEvent::FocusOut);
  QApplication::sendEvent(e, &sai);
  EXPECT_EQ(f.findChild<QLabel*>("lblnmcntcusto")->text(), "OFICINA") << ultima();
  // With ORVANE_SCREENSHOT_DIR set, the items tab with a named cost centre as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 768);
    if (auto* abas = f.findChild<QTabWidget*>("pgccriterios")) abas->setCurrentIndex(1);
    QApplication::processEvents();
    f.grab().save(QString::fromUtf8(dir) + "/localizar-entrada-itens.png");
  }
  f.findChild<QLineEdit*>("edtnusaida")->clear();
  f.btnFindClick();
  ASSERT_TRUE(f.modelo().query().active()) << ultima();
  ASSERT_EQ(f.modelo().query().recordCount(), 1);
  EXPECT_EQ(f.modelo().query().field("cdentrada").asInt64(), 2);
}

TEST_F(BuscaEntrada, TheProductModeRunsASupplierTypeCriterion) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarEntrada&>(d);
    EXPECT_EQ(d.findChild<QLineEdit*>("edtcdproduto")->text(), "30");
    // A supplier-type condition (the supplier is joined with its company here too).
    ASSERT_NE(d.findChild<QComboBox*>("cbxcdtpfornecedor"), nullptr);
    // The box asks for suppliers without a type. Supplier 10 has type 3, so the search must run
    // and find nothing; an active query with no rows tells this apart from a refused search.
    auto* vazio = d.findChild<QCheckBox*>("ckbtpfornecedorvazio");
    vazio->setChecked(true);
    f.btnFindClick();
    ASSERT_TRUE(f.modelo().query().active()) << ultima();
    EXPECT_EQ(f.modelo().query().recordCount(), 0) << "the supplier has a type";
    vazio->setChecked(false);
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_TRUE(q.active()) << ultima();
    // Each receipt has one item of product 30, so three item rows come back.
    EXPECT_EQ(q.recordCount(), 3) << "one row per item of the product";
    EXPECT_TRUE(q.hasField("cditentrada"));
    for (q.first(); q.field("cdentrada").asInt64() != 2; q.next()) {
    }
    f.accept();
  };
  // The product passed as the third argument is the one the edit shows at opening. The result is
  // the code of the receipt the script stopped on.
  EXPECT_EQ(ui::view::LocalizarEntradaProduto(10, 0, 30), 2);
}

}  // namespace
}  // namespace orvane::uitest

// The outgoing-invoice search offscreen on a seeded database: the
// required-criterion refusal, the invoice total expression and the sums of
// the matching items only, the return control's days left with their
// colours, the customer's regime read in the one-product mode, the items
// chosen for a return by dropping invoices (each once, emptied at every
// entry), the item code of the one-product routine, and the send hook over
// the selected invoices.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/layoutstore.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_saida.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarSaida;
using VisaoSaida = ui::TLocalizarSaida::Visao;

using ConduzirLocalizarSaida = orvane::uitest::ConduzirDialogo;

class BuscaSaida : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    // Customer 1 under regime 1; type 1 expects the goods back.
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, cdtpregime) values (1, 1, 'UM', 'UM LTDA', 1)");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, bodevolucao) values (1, 1, 'REMESSA', "
         "'REM', 'S')");
    for (int p : {1, 2})
      exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, :c, :n)",
           {{"c", p}, {"n", "PRODUTO " + std::to_string(p)}});
  }
  void TearDown() override {
    ui::acoesNotaFiscal() = ui::AcoesNotaFiscal();
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // An invoice of customer 1 issued `dias` days before the server's date.
  void nota(int cdsaida, int dias) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdtpsaida, tpentsai, dtemissao) values (1, :c, "
         ":c, 1, 1, 'S', current_date - " + std::to_string(dias) + ")",
         {{"c", cdsaida}});
  }
  void item(int cditsaida, int cdsaida, int cdproduto, double qt, const char* total, double qtentrada = 0,
            const char* ipi = "0", const char* desconto = "0") {
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "vlipi, vldesconto, qtentrada) values (1, :i, :s, :p, :d, :q, 10, :t, :ipi, :desc, :e)",
         {{"i", cditsaida},
          {"s", cdsaida},
          {"p", cdproduto},
          {"d", std::to_string(cdproduto)},
          {"q", qt},
          {"t", core::Currency::parse(total)},
          {"ipi", core::Currency::parse(ipi)},
          {"desc", core::Currency::parse(desconto)},
          {"e", qtentrada}});
  }
  persistence::Tdtmmain dtm;
  ConduzirLocalizarSaida conduzir;
};

TEST_F(BuscaSaida, WithoutACriterionTheSearchIsRefusedAndTheGridStaysEmpty) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.btnFindClick();
  EXPECT_EQ(person.messages().back().text, "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  EXPECT_FALSE(f.modeloSaida().query().active());
}

// The invoice total adds IPI and takes the discount off; an invoice without
// items is found by an invoice criterion; a product criterion keeps the
// invoice and sums its matching items only.
TEST_F(BuscaSaida, TheTotalExpressionAndAnItemCriterionSumOnlyTheMatchingItems) {
  nota(1, 1);
  item(11, 1, 1, 2, "100", 0, "10", "5");
  item(12, 1, 2, 3, "50");
  nota(2, 1);
  item(21, 2, 2, 1, "30");
  nota(3, 1);
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  platform::db::Query& q = f.modeloSaida().query();
  ASSERT_TRUE(q.active()) << person.messages().back().text;
  ASSERT_EQ(q.recordCount(), 3);
  ASSERT_TRUE(q.locate("cdsaida", core::Value{std::int64_t{3}}));
  EXPECT_TRUE(q.field("QTITEM").isNull());
  ASSERT_TRUE(q.locate("cdsaida", core::Value{std::int64_t{1}}));
  EXPECT_EQ(q.field("VLTOTAL").asCurrency(), core::Currency::parse("155"));
  EXPECT_DOUBLE_EQ(q.field("QTITEM").asDouble(), 5);

  f.edtcdcliente()->clear();
  f.edtcdproduto()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(q.recordCount(), 1) << "only the invoice with product 1";
  EXPECT_EQ(q.field("cdsaida").asInt64(), 1);
  EXPECT_EQ(q.field("VLTOTAL").asCurrency(), core::Currency::parse("105"));
  EXPECT_EQ(q.field("VLPRODUTO").asCurrency(), core::Currency::parse("100"));
  EXPECT_DOUBLE_EQ(q.field("QTITEM").asDouble(), 2);
  EXPECT_EQ(q.field("VLIPI").asCurrency(), core::Currency::parse("10"));
}

// The cost centre of the items is a level number with its name beside it;
// the search keeps the invoices with an item of that centre.
TEST_F(BuscaSaida, TheItemsCostCentreIsALevelNumberWithItsName) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 41, '1.01', 'OFICINA')");
  nota(1, 1);
  item(11, 1, 1, 1, "10");
  nota(2, 1);
  item(21, 2, 1, 1, "10");
  exec("update itsaida set cdcntcusto=41 where cditsaida=21");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  for (const char* nome : {"edtnucntcusto", "edtnuplconta"}) {
    auto* e = f.findChild<ui::view::EdtCodigo*>(nome);
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_NE(e->botao(), nullptr) << nome;
  }
  // Before any search each sum under the grid is read whole in its column.
  orvane::uitest::somasInteiras(*f.grd());
  auto* e = f.findChild<ui::view::EdtCodigo*>("edtnucntcusto");
  e->setText("1.01");
  QFocusEvent sai(QEvent::FocusOut);
  QApplication::sendEvent(e, &sai);
  EXPECT_EQ(f.findChild<QLabel*>("lblnmcntcusto")->text().toStdString(), "OFICINA");
  // With ORVANE_SCREENSHOT_DIR set, the items tab with a named cost centre as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 768);
    if (auto* abas = f.findChild<QTabWidget*>("pgccriterios"))
      for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == "Itens da Nota") abas->setCurrentIndex(i);
    QApplication::processEvents();
    f.grab().save(QString::fromUtf8(dir) + "/localizar-saida-itens.png");
  }
  f.btnFindClick();
  platform::db::Query& q = f.modeloSaida().query();
  ASSERT_TRUE(q.active()) << person.messages().back().text;
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("cdsaida").asInt64(), 2);
  EXPECT_NE(f.findChild<QMenu*>("mnuvisualizar"), nullptr);
  EXPECT_EQ(f.findChild<QMenu*>("mnuvisualizar")->title().toStdString(), "Visualiazar");
}

TEST_F(BuscaSaida, TheReturnControlCountsTheDaysLeftAndPaintsThem) {
  nota(1, 179);
  item(11, 1, 1, 2, "20");
  nota(2, 200);
  item(21, 2, 1, 2, "20", 1);
  nota(3, 10);
  item(31, 3, 1, 2, "20", 2);
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.escolherVisao(VisaoSaida::Devolucao);
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  platform::db::Query& q = f.modeloSaida().query();
  ASSERT_TRUE(q.active()) << person.messages().back().text;
  ASSERT_EQ(q.recordCount(), 3);
  struct Caso {
    std::int64_t cdsaida;
    double dias;
    unsigned cor;
  };
  for (const Caso& c : {Caso{1, 0, 0xFF0000u}, Caso{2, -21, 0x0000FFu}, Caso{3, 0, 0xFF0000u}}) {
    ASSERT_TRUE(q.locate("cdsaida", core::Value{c.cdsaida}));
    EXPECT_DOUBLE_EQ(q.field("nudias").asDouble(), c.dias) << c.cdsaida;
    EXPECT_EQ(ui::TLocalizarSaida::CorDias(q.field("nudias").asDouble()), c.cor) << c.cdsaida;
  }
  EXPECT_EQ(ui::TLocalizarSaida::CorDias(15), 0x008000u);
  EXPECT_EQ(ui::TLocalizarSaida::CorDias(16), 0x008CFFu);
  EXPECT_TRUE(f.grddevolucao()->isVisible());
}

// The user's column widths of the invoice view and of the return control are
// kept apart and come back with the next dialog.
TEST_F(BuscaSaida, BothViewsKeepTheUsersColumnLayout) {
  int larguraNotas = 0, larguraDevolucao = 0;
  {
    auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
    for (auto [grade, largura] : {std::pair{f.grd(), 171}, std::pair{f.grddevolucao(), 193}}) {
      platform::widgets::GridLayout l = grade->layout();
      ASSERT_FALSE(l.columns.empty());
      l.columns[0].width = largura;
      grade->applyLayout(l);
      grade->saveLayout();
    }
    larguraNotas = f.grd()->layout().columns[0].width;
    larguraDevolucao = f.grddevolucao()->layout().columns[0].width;
  }
  ASSERT_NE(larguraNotas, larguraDevolucao);
  TfrmLocalizarBase::DescartarInstancias();
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  EXPECT_EQ(f.grd()->layout().columns[0].width, larguraNotas);
  EXPECT_EQ(f.grddevolucao()->layout().columns[0].width, larguraDevolucao);
  exec("delete from usuariogrid");
}

// "Pedido" and "Compra" refuse on leaving them a number no record of the
// company has, and their buttons write the number of the record chosen in the
// order and goods-receipt searches.
TEST_F(BuscaSaida, AnOrderOrReceiptNumberMustNameARecordOfTheCompany) {
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 5, 'A-12')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (2, 6, 'B-7')");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 8, 808)");
  ui::registrarPesquisaTabela("pedido", [] { return std::int64_t{5}; });
  ui::registrarPesquisaTabela("entrada", [] { return std::int64_t{8}; });
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  const auto sair = [&](const char* edit, const char* texto) {
    person.clear();
    auto* e = f.findChild<QLineEdit*>(edit);
    EXPECT_NE(e, nullptr) << edit;
    if (!e) return std::string("no edit");
    e->setFocus();
    e->setText(QString::fromUtf8(texto));
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    return person.messages().empty() ? std::string() : person.messages().back().text;
  };
  EXPECT_EQ(sair("edtnupedido", "B-7"), "Código B-7 inexistente na tabela Pedido") << "another company's";
  EXPECT_EQ(sair("edtnupedido", "A-12"), "");
  EXPECT_EQ(sair("edtnuentrada", "809"), "Código 809 inexistente na tabela Compra");
  EXPECT_EQ(sair("edtnuentrada", "808"), "");
  for (auto [edit, esperado] : {std::pair{"edtnupedido", "A-12"}, std::pair{"edtnuentrada", "808"}}) {
    auto* e = f.findChild<ui::view::EdtCodigo*>(edit);
    ASSERT_NE(e, nullptr);
    e->clear();
    e->botao()->trigger();
    EXPECT_EQ(e->text().toStdString(), esperado) << edit;
  }
  f.hide();
  ui::removerPesquisaTabela("pedido");
  ui::removerPesquisaTabela("entrada");
}

TEST_F(BuscaSaida, TheRegimeCriterionWorksInTheOneProductMode) {
  nota(1, 1);
  item(11, 1, 1, 2, "20");
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarSaida&>(d);
    auto* regime = f.findChild<QComboBox*>("cbxcdtpregime");
    ASSERT_NE(regime, nullptr);
    regime->setCurrentIndex(regime->findData(QVariant::fromValue<qlonglong>(1)));
    ASSERT_GT(regime->currentIndex(), 0);
    f.btnFindClick();
    ASSERT_TRUE(f.modeloSaida().query().active()) << person.messages().back().text;
    EXPECT_EQ(f.modeloSaida().query().recordCount(), 1);
    d.accept();
  };
  EXPECT_EQ(ui::view::LocalizarFornecedorCliente(0, 1, 1), 11) << "the item code, not the invoice's";
}

// A dropped invoice gives each item still out once, with what is left; an
// item back whole is told instead. A new entry starts with an empty list.
TEST_F(BuscaSaida, DroppingAnInvoiceTwiceAddsEachItemOnceAndEachEntryStartsEmpty) {
  nota(1, 1);
  item(11, 1, 1, 4, "40", 1);
  item(12, 1, 2, 2, "20", 2);
  std::vector<std::int64_t> itens;
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarSaida&>(d);
    EXPECT_TRUE(f.grddetail1()->isVisible());
    EXPECT_FALSE(f.edtcdcliente()->isEnabled());
    f.btnFindClick();
    ASSERT_TRUE(f.modeloSaida().itens().active()) << person.messages().back().text;
    f.soltarNota();
    f.soltarNota();
    platform::db::Dataset& e = f.modeloSaida().escolhidos();
    ASSERT_EQ(e.recordCount(), 1);
    e.first();
    EXPECT_EQ(e.field("CDITSAIDA").asInt64(), 11);
    EXPECT_DOUBLE_EQ(e.field("QTITEM").asDouble(), 3);
    EXPECT_EQ(e.field("VLTOTAL").asCurrency(), core::Currency::parse("30"));
    // The chosen items under the bands of the invoice, the product, the quantities and the values.
    for (auto [campo, banda] : {std::pair{"NUSAIDA", "Nota Fiscal"}, {"NMPRODUTO", "Produto"},
                                {"QTENTRADA", "Quantidade"}, {"VLTOTAL", "Valor"}}) {
      const int k = f.grddetail1()->model().columnOf(campo);
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(f.grddetail1()->model().column(k).band, banda) << campo;
    }
    orvane::uitest::fotografar(f, "localizar-saida-escolhidos");
    EXPECT_EQ(person.messages().back().text,
              "A quantidade de devolução já foi realizada para o produto \r2 - PRODUTO 2");
    d.accept();
  };
  EXPECT_EQ(ui::view::LocalizarItSaida(0, 1, itens), 1);
  EXPECT_EQ(itens, (std::vector<std::int64_t>{11}));

  // Cancelled with a chosen item: the next entry starts with an empty list.
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarSaida&>(d);
    f.soltarNota();
    EXPECT_EQ(f.modeloSaida().escolhidos().recordCount(), 1);
  };
  itens.clear();
  EXPECT_EQ(ui::view::LocalizarItSaida(0, 1, itens), 0);
  conduzir.passo = [&](QDialog& d) {
    EXPECT_EQ(static_cast<TfrmLocalizarSaida&>(d).modeloSaida().escolhidos().recordCount(), 0);
  };
  ui::view::LocalizarItSaida(0, 1, itens);
  EXPECT_TRUE(itens.empty());
}

TEST_F(BuscaSaida, SendingGoesOverEverySelectedInvoiceAndLeavesNoneSelected) {
  nota(1, 1);
  item(11, 1, 1, 1, "10");
  nota(2, 2);
  item(21, 2, 1, 1, "10");
  std::vector<std::int64_t> enviados;
  ui::acoesNotaFiscal().enviar = [&](std::int64_t cd) { enviados.push_back(cd); };
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloSaida().query().recordCount(), 2);
  f.grd()->view()->selectAll();
  f.enviar();
  std::sort(enviados.begin(), enviados.end());
  EXPECT_EQ(enviados, (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(f.grd()->selectedBookmarks().empty());
}

// "Imprimir > NFS-e" prints the DANFSe of each selected invoice, in row order.
TEST_F(BuscaSaida, TheNFSePrintGoesOverEverySelectedInvoice) {
  nota(1, 1);
  item(11, 1, 1, 1, "10");
  nota(2, 2);
  item(21, 2, 1, 1, "10");
  std::vector<std::int64_t> impressas;
  ui::acoesNotaFiscal().imprimirNFSe = [&](std::int64_t cd) { impressas.push_back(cd); };
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloSaida().query().recordCount(), 2);
  QAction* nfse = f.findChild<QAction*>("actnfse");
  ASSERT_NE(nfse, nullptr);
  EXPECT_TRUE(nfse->isEnabled());
  f.grd()->view()->selectAll();
  nfse->trigger();
  std::sort(impressas.begin(), impressas.end());
  EXPECT_EQ(impressas, (std::vector<std::int64_t>{1, 2}));
}

// "Enviar" and "Consulta" follow the user's component rights as the dialog opens.
TEST_F(BuscaSaida, TheSendActionFollowsTheUsersRights) {
  direitos({{"FRMLOCALIZARSAIDA", "ACTENVIAR", "N", "S"}});
  bool visto = false;
  conduzir.passo = [&](QDialog& d) {
    visto = true;
    EXPECT_FALSE(d.findChild<QAction*>("actenviar")->isEnabled());
    EXPECT_TRUE(d.findChild<QAction*>("actconsulta")->isEnabled());
  };
  ui::view::LocalizarSaida(0);
  EXPECT_TRUE(visto);
}

}  // namespace
}  // namespace orvane::uitest

// The sales-order form's item actions and quotation links offscreen: which
// of "Declinar", "Atendido" and "Reabrir" a row offers and what each saves,
// a declined item's production orders, linking to a quotation item by its
// free quantity, quotation items of another customer, and the order built
// from a quotation (sequence order, the quotation type's ICMS rate, items
// with ISS, materials as items, the header discount), the "Consulta" tab.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <cstdlib>
#include <QCoreApplication>
#include <QBrush>
#include <QColor>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "sales/quotations/orm/itorcamento.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_orcamento.h"

namespace {

namespace db = orvane::platform::db;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;

class AcoesPedido : public FormularioPedido {
 protected:
  // A saved order of customer 1 with one item of product 1; its code.
  std::int64_t gravado(TfrmPedido& f, double qt) {
    novo(f);
    item(f, "1", qt);
    EXPECT_EQ(salvar(f), "");
    return f.qry().field("cdpedido").asInt64();
  }
  bool oferece(TfrmPedido& f, const char* acao) { return f.findChild<QAction*>(acao)->isVisible(); }
  // The text colour of a cell of the first item row (black when unmarked).
  static QColor cor(TfrmPedido& f, const char* campo) {
    const QVariant v = f.tbv().rows().index(0, f.tbv().model().columnOf(campo)).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(0, 0, 0);
  }
  void orcamento(int cd, int cliente, int tipo = 0) {
    exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, cdcondpagto, cdtporcamento) values "
         "(1, :o, :c, 1, :t)",
         {{"o", cd}, {"c", cliente}, {"t", tipo}});
  }
  void itemOrcamento(int cd, int orc, int produto, double qt, double aprovado, int sequencia = 0,
                     double alicms = 0, double aliss = 0) {
    const double preco = produto == 2 ? 200.01 : 50;
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
         "vlunitario, vltotal, nusequencia, alicms, aliss, alipi) values (1, :i, :o, :p, :d, :q, :a, :v, :t, :s, :ic, "
         ":is, 10)",
         {{"i", cd}, {"o", orc}, {"p", produto}, {"d", std::to_string(produto)}, {"q", qt}, {"a", aprovado},
          {"v", preco}, {"t", preco * qt}, {"s", sequencia}, {"ic", alicms}, {"is", aliss}});
  }
};

TEST_F(AcoesPedido, APartlyServedItemIsServedByHandNotDeclinedAndReopens) {
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 5);
  exec("update itpedido set qtatendida=3");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_FALSE(oferece(form, "actitdeclinar"));
  EXPECT_TRUE(oferece(form, "actitatendido"));
  EXPECT_FALSE(oferece(form, "actitreabrir"));
  EXPECT_EQ(recusa([&] { form.regras().Declinar(); }),
            "Não é possível declinar porque a quantidade atendida é maior do que zero.");
  EXPECT_EQ(cor(form, "qtatendida"), QColor(0, 128, 0)) << "part served: green";

  executar(form, "actitatendido");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 2) << ultima();
  EXPECT_EQ(cor(form, "nmproduto"), QColor(0, 128, 0)) << "a settled item's row: green";
  EXPECT_FALSE(form.qry().editing());
  EXPECT_TRUE(oferece(form, "actitreabrir"));
  executar(form, "actitreabrir");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 1) << ultima();

  // Served in full but still open: none of the three.
  exec("update itpedido set qtatendida=5");
  ASSERT_TRUE(form.Abrir(cd));
  for (const char* a : {"actitdeclinar", "actitatendido", "actitreabrir"}) EXPECT_FALSE(oferece(form, a)) << a;
  EXPECT_EQ(cor(form, "qtatendida"), QColor(0, 0, 255)) << "all served: blue";
}

// While the order's status reserves stock for shipping, its items are neither
// declined nor reopened by hand, and nothing of the item changes.
TEST_F(AcoesPedido, AStatusThatReservesStockKeepsItsItemsFromDecliningAndReopening) {
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 5);
  exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, boestoquedisponivel) values (1, 55, 'RESERVA', 'S')");
  exec("update pedido set cdstpedido=55");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(recusa([&] { form.regras().Declinar(); }),
            "Não é permitido declinar porque o status do pedido RESERVA\restá ativado o parâmetro controlar estoque "
            "disponível.");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 1);
  exec("update itpedido set cdstitpedido=4");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(recusa([&] { form.regras().Reabrir(); }),
            "Não é permitido reabrir porque o status do pedido RESERVA\restá ativado o parâmetro controlar estoque "
            "disponível.");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido"), 4);
  EXPECT_FALSE(form.qry().editing());
}

// The copy asks the customer's status of the order's company: a status that
// takes no orders refuses it, whatever another company's status of that code
// says; a status that takes orders copies the order.
TEST_F(AcoesPedido, TheCopyFollowsTheCustomersStatusOfItsOwnCompany) {
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarpedido) values (2, 7, 'ATIVO', 'S')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarpedido) values (1, 7, 'BLOQUEADO', 'N')");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 2);
  exec("update cliente set cdstcliente=7 where cdempresa=1 and cdcliente=1");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(recusa([&] { form.regras().Copiar(); }),
            "Não pode copiar pedido com o cliente que está no status BLOQUEADO.");
  EXPECT_EQ(getInt("select count(*) from pedido"), 1);
  exec("update stcliente set bogerarpedido='S' where cdempresa=1 and cdstcliente=7");
  EXPECT_NE(form.regras().Copiar(), 0);
  EXPECT_EQ(getInt("select count(*) from pedido"), 2);
}

TEST_F(AcoesPedido, ADeclinedItemKeepsItsProductionOrdersUnlinkedWhenTheyAreNotDeleted) {
  TfrmPedido form;
  form.show();
  // Two items, so the order stays open (a cancelled order loses its
  // untouched production orders on the save).
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = form.qry().field("cdpedido").asInt64();
  const std::int64_t item = getInt("select cditpedido from itpedido where cdproduto=1");
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido) values (1, 1, :i)", {{"i", item}});
  ASSERT_TRUE(form.Abrir(cd));
  form.qryitpedido().first();
  ASSERT_TRUE(oferece(form, "actitdeclinar"));
  person.answer(orvane::core::ButtonYes);  // decline it all the same
  person.answer(orvane::core::ButtonNo);   // keep the production order
  executar(form, "actitdeclinar");
  EXPECT_EQ(getInt("select cdstitpedido from itpedido where cditpedido=:i", {{"i", item}}), 4) << ultima();
  form.qryitpedido().first();
  EXPECT_EQ(cor(form, "nmproduto"), QColor(255, 0, 0)) << "a cancelled item's row: red";
  EXPECT_EQ(getInt("select count(*) from ordproducao where cditpedido is null"), 1);
  EXPECT_TRUE(form.qryitpedido().field("cdordproducao").isNull() ||
              form.qryitpedido().field("cdordproducao").asInt64() == 0)
      << "the row no longer shows the production order it gave up";
}

TEST_F(AcoesPedido, AnItemLinksToAQuotationItemOnlyWithinItsFreeQuantity) {
  orcamento(5, 1);
  itemOrcamento(51, 5, 1, 10, 5);
  TfrmPedido form;
  form.show();
  gravado(form, 10);
  EXPECT_EQ(recusa([&] { form.regras().VincularOrcamento(51); }),
            "A quantidade do item do pedido (10) é maior do a quantidade disponível do orçamento (5).");
  EXPECT_EQ(getInt("select count(*) from itpedido where cditorcamento is not null"), 0);
  exec("update itorcamento set qtaprovado=0");
  form.regras().VincularOrcamento(51);
  EXPECT_EQ(getInt("select cditorcamento from itpedido"), 51);
  EXPECT_EQ(form.qryitpedido().field("cdorcamento").asInt64(), 5) << "the order shown again";
  form.regras().DesvincularOrcamento();
  EXPECT_EQ(getInt("select count(*) from itpedido where cditorcamento is not null"), 0);
}

// "Vincular Orçamento" opens the quotation-item search on the item's product
// and the order's customer; the item column's "Orçamento" the multi-select
// quotation search on the order's customer, whose collected items join the order.
TEST_F(AcoesPedido, TheQuotationLinksOpenTheQuotationSearchOnTheItemsProductAndTheOrdersCustomer) {
  orcamento(5, 1);
  itemOrcamento(51, 5, 1, 10, 0);
  orvane::uitest::RoteiroDialogo roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Fim {
    ~Fim() {
      orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
      orvane::ui::view::setExecucaoDialogo(nullptr);
    }
  } fim;
  TfrmPedido form;
  form.show();
  gravado(form, 10);
  auto& busca = orvane::ui::view::TfrmLocalizarBase::Instancia<orvane::ui::view::TfrmLocalizarOrcamento>();
  roteiro.passos = [&busca](QDialog&) {
    auto* produto = busca.findChild<QLineEdit*>("edtcdproduto");
    EXPECT_NE(produto, nullptr);
    if (produto) {
      EXPECT_EQ(produto->text(), "1");
    }
    EXPECT_EQ(busca.edtcdcliente()->text(), "1");
    EXPECT_FALSE(busca.edtcdcliente()->isEnabled()) << "the order's customer is fixed";
    busca.btnFind()->click();
    EXPECT_EQ(busca.modeloOrcamento().query().field("cditorcamento").asInt64(), 51) << "one row per quotation item";
    return QDialog::Accepted;
  };
  executar(form, "actvincularorcamento");
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_EQ(getInt("select cditorcamento from itpedido"), 51) << ultima();

  form.regras().DesvincularOrcamento();
  executar(form, "acteditar");
  roteiro.passos = [&busca](QDialog&) {
    EXPECT_EQ(busca.edtcdcliente()->text(), "1");
    busca.btnFind()->click();
    busca.SoltarOrcamento();
    return QDialog::Accepted;
  };
  executar(form, "actorcamentoitens");
  EXPECT_EQ(roteiro.mostrados, 2);
  db::Query& i = form.qryitpedido();
  ASSERT_EQ(i.recordCount(), 2) << ultima();
  i.last();
  EXPECT_EQ(i.field("cditorcamento").asInt64(), 51);
  // Cancelled, nothing is taken.
  roteiro.passos = nullptr;
  executar(form, "actorcamentoitens");
  EXPECT_EQ(i.recordCount(), 2);
}

// F11 in an item cell searches what that cell takes, into the focused row,
// only while the order is typed: the product on "Código" (on an empty grid
// the chosen product starts the first row; nothing chosen, no row stays),
// the cost centre and the account by their numbers, the quotation items on
// "Orçamento".
TEST_F(AcoesPedido, F11InAnItemCellSearchesWhatThatCellTakes) {
  exec("update empresa set bocntcusto='S', boplconta='S', boorcamento='S' where cdempresa=1");
  exec("update tppedido set bocntcusto='S', boplconta='S', boorcamento='S' where cdempresa=1");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 3, '01', 'OBRAS')");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 7, '1.01', 'VENDAS', 1)");
  std::vector<std::string> origens;
  std::deque<std::int64_t> produtos{0, 2};
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto& p) {
    origens.push_back(p.tblorigem);
    const std::int64_t c = produtos.front();
    produtos.pop_front();
    return c;
  });
  orvane::uitest::RoteiroDialogo roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  struct Fim {
    ~Fim() {
      orvane::ui::instalarPesquisaProdutoParametros(nullptr);
      orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
      orvane::ui::view::setExecucaoDialogo(nullptr);
    }
  } fim;
  TfrmPedido form;
  form.show();
  db::Query& i = form.qryitpedido();
  auto f11 = [&](const char* campo) {
    const int coluna = form.tbv().model().columnOf(campo);
    ASSERT_GE(coluna, 0) << campo;
    form.tbv().view()->setCurrentIndex(form.tbv().view()->model()->index(0, coluna));
    QTest::keyClick(form.tbv().view(), Qt::Key_F11);
  };
  novo(form);
  f11("cddigitado");
  EXPECT_EQ(i.state(), State::Browse) << "nothing chosen: no row is left behind";
  EXPECT_TRUE(i.isEmpty());
  f11("cddigitado");
  ASSERT_EQ(i.state(), State::Insert) << ultima();
  EXPECT_EQ(i.field("cdproduto").asInt64(), 2) << ultima();
  EXPECT_EQ(origens, (std::vector<std::string>{"bopedido", "bopedido"}));
  i.field("qtitem").setDouble(1);
  i.post();
  busca.textos = {"01", "1.01"};
  f11("cdcntcusto");
  EXPECT_EQ(i.field("nucntcusto").asString(), "01") << ultima();
  EXPECT_EQ(i.field("cdcntcusto").asInt64(), 3);
  f11("cdplconta");
  EXPECT_EQ(i.field("nuplconta").asString(), "1.01") << ultima();
  EXPECT_EQ(i.field("cdplconta").asInt64(), 7);
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"PesquisarSql cntcusto", "Pesquisar plconta 0"}));
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getStr("select cdproduto || '/' || cdcntcusto || '/' || cdplconta from itpedido"), "2/3/7");
  // With ORVANE_SCREENSHOT_DIR set, the order with its item's account and cost centre as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QCoreApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/pedido-item-busca.png");
  }
  // Browsing, the code's search stays shut; "Orçamento" opens the quotation items.
  f11("cddigitado");
  EXPECT_EQ(origens.size(), 2u);
  f11("cdorcamento");
  EXPECT_EQ(roteiro.mostrados, 1);
}

TEST_F(AcoesPedido, QuotationItemsOfAnotherCustomerStopTheTakingAfterTheOnesBefore) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  orcamento(5, 1);
  orcamento(6, 2);
  itemOrcamento(51, 5, 1, 2, 0);
  itemOrcamento(61, 6, 1, 1, 0);
  itemOrcamento(52, 5, 1, 3, 1);
  TfrmPedido form;
  form.show();
  novo(form);
  EXPECT_EQ(recusa([&] { form.regras().ImportarItensOrcamento({51, 61, 52}); }),
            "O cliente do orçamento é diferente do pedido.");
  db::Query& i = form.qryitpedido();
  ASSERT_EQ(i.recordCount(), 1);
  i.first();
  EXPECT_EQ(i.field("cditorcamento").asInt64(), 51);
  EXPECT_EQ(i.field("qtitem").asDouble(), 2);
}

TEST_F(AcoesPedido, AnOrderBuiltFromAQuotationFollowsTheSequenceAndTheTypesICMSRate) {
  exec("update tppedido set boicms='S', boipi='S' where cdtppedido=1");
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, alicmsret, alicmsretnormal) values "
       "(1, 1, 'NORMAL', 12, 18)");
  orcamento(7, 1, 1);
  exec("update orcamento set prdesconto=5, bodescontoitem='N' where cdorcamento=7");
  // Code order 71, 72, 73 is sequence order 3, 1, 2.
  itemOrcamento(71, 7, 1, 1, 0, 3, 12);
  itemOrcamento(72, 7, 1, 1, 0, 1, 7);
  itemOrcamento(73, 7, 1, 1, 0, 2, 12, 5);
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(7));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(7, itens, orvane::core::Date(), 1, "OC-1");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  EXPECT_EQ(getStr("select list(cditorcamento, ' ') from (select cditorcamento from itpedido order by cditpedido)"),
            "72 73 71");
  EXPECT_EQ(getInt("select cast(alicms as integer) from itpedido where cditorcamento=71"), 18) << "12 % becomes 18 %";
  EXPECT_EQ(getInt("select cast(alicms as integer) from itpedido where cditorcamento=72"), 7);
  EXPECT_EQ(getInt("select cast(coalesce(alipi, 0) as integer) from itpedido where cditorcamento=73"), 0)
      << "an ISS item takes no IPI from the quotation";
  EXPECT_EQ(getStr("select nucotacao from pedido"), "OC-1");
  EXPECT_EQ(getInt("select cast(prdesconto as integer) from pedido"), 5);
  EXPECT_EQ(form.qry().field("cdorcamento").asInt64(), 7) << "the new order shown";
  // The copy of the items shows its window, one step an item, closed after them.
  std::vector<std::size_t> passos;
  for (const auto& p : person.progresses())
    if (p.title == "Itens do orçamento") passos.push_back(p.closed ? p.texts.size() : 0);
  EXPECT_EQ(passos, std::vector<std::size_t>{3});
}

TEST_F(AcoesPedido, AQuotationTypeOfMaterialsGivesOneOrderItemPerMaterial) {
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boitemmaterialmetodoprocesso) values "
       "(1, 2, 'MATERIAIS', 'S')");
  orcamento(8, 1, 2);
  itemOrcamento(81, 8, 1, 2, 0, 1);
  for (int m : {1, 2})
    exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, "
         "qtitem, vlunitario, vltotal) values (1, :m, 81, :p, :d, 3, :v, :v)",
         {{"m", m}, {"p", m}, {"d", std::to_string(m)}, {"v", m == 2 ? 200.01 : 50}});
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(8));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(8, itens, orvane::core::Date(), 1, "");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  EXPECT_EQ(getStr("select list(cdproduto || ':' || cditorcamento || 'x' || cast(qtitem as integer), ' ') from "
                   "(select cdproduto, cditorcamento, qtitem from itpedido order by cditpedido)"),
            "1:81x6 2:81x6");
}

// A medicine's lots are typed on the order: the order built from a quotation
// stays on the screen when the save asks for them, and saves once they are in.
TEST_F(AcoesPedido, AnOrderFromAQuotationWaitingForItsLotsStaysOnTheScreen) {
  exec(::orvane::testkit::comEstoque(
      "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 1, 3, 'L1', 10)"));
  orcamento(10, 1);
  itemOrcamento(101, 10, 3, 2, 0, 1);
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(10));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(10, itens, orvane::core::Date(), 1, "");
  EXPECT_NE(ultima().find("divergente do lote (0)"), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  ASSERT_TRUE(form.qry().editing()) << "the order built is kept";
  EXPECT_EQ(form.qry().field("cdorcamento").asInt64(), 10);
  ASSERT_EQ(form.qryitpedido().recordCount(), 1);
  db::Query& l = form.qryitlotepedido();
  l.append();
  l.field("cditlote").setInt64(1);
  l.field("nulote").setString("L1");
  l.field("qtitem").setDouble(2);
  l.post();
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select count(*) from itpedido where cditorcamento=101"), 1);
}

// An order type that makes its production orders by itself: the order built
// from a quotation ends with them, one per unit of its product; it also takes
// the quotation's main product and change.
TEST_F(AcoesPedido, AnOrderFromAQuotationMakesItsProductionOrdersWhenItsTypeSaysSo) {
  exec("delete from stordproducao");
  exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (3, 'ABERTA', 'S')");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'PRODUCAO')");
  exec("update tppedido set boordproducao='S', cdtpordproducao=1, boordproducaogerarautomatico='S'");
  exec("update stpedido set bogerarordproducao='S' where cdstpedido=1");
  exec("update produto set cdtpqtitemordproducao=2 where cdproduto=1");
  orcamento(9, 1);
  exec("update orcamento set cddigitado='2' where cdorcamento=9");
  itemOrcamento(91, 9, 1, 2, 0, 1);
  orvane::sales::TitorcamentoList itens;
  ASSERT_TRUE(itens.Ler(9));
  TfrmPedido form;
  form.show();
  form.regras().NovoOrcamento(9, itens, orvane::core::Date(), 1, "");
  ASSERT_EQ(getInt("select count(*) from pedido"), 1) << ultima();
  EXPECT_EQ(getStr("select cddigitado from pedido"), "2");
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdproduto=1"), 2) << ultima();
}

// "Consulta": the invoice items made from the order's items, the customer's
// advances with a balance, the purchases made for the quotations of the
// order's items; a double-click opens the invoice on its number, the product
// on its code, nothing on another column.
TEST_F(AcoesPedido, TheConsultTabListsTheOrdersInvoicesAndTheCustomersOpenAdvances) {
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 2);
  const std::int64_t item = getInt("select cditpedido from itpedido");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 40, 1234, '2026-01-05')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditpedido, cdproduto, qtitem, vlunitario, vltotal) "
       "values (1, 41, 40, :i, 1, 2, 50, 100)",
       {{"i", item}});
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 50, 999, '2026-01-05')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, 51, 50, 1, 1)");
  // One advance open, one used up, as the balance service leaves them.
  for (auto [c, saldo] : {std::pair{1, 30.0}, std::pair{2, 0.0}})
    orvane::testkit::comMarcaDeSaldos(conn,
                                      "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, "
                                      "vlsaldo) values (1, :a, 1, 30, :s)",
                                      {{"a", c}, {"s", saldo}});
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actconsultasaida");
  db::Query& c = form.qryconsulta();
  ASSERT_EQ(c.recordCount(), 1) << ultima();
  EXPECT_EQ(c.field("nusaida").asInt64(), 1234);
  EXPECT_EQ(c.field("cddigitado").asString(), "1");
  std::vector<std::int64_t> abertas;
  orvane::app::registerOpener("saida", [&](std::int64_t codigo) { abertas.push_back(codigo); });
  std::vector<std::int64_t> produtos;
  orvane::app::registerOpener("produto", [&](std::int64_t codigo) { produtos.push_back(codigo); });
  orvane::platform::widgets::DataGrid& g = form.grdconsulta();
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("nusaida")));
  emit g.rowActivated(c.bookmark());
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cddigitado")));
  emit g.rowActivated(c.bookmark());
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("qtitem")));
  emit g.rowActivated(c.bookmark());  // opens nothing
  // Nothing kept past this test.
  orvane::app::registerOpener("saida", {});
  orvane::app::registerOpener("produto", {});
  EXPECT_EQ(abertas, std::vector<std::int64_t>{40});
  EXPECT_EQ(produtos, std::vector<std::int64_t>{1}) << "the product on its code";
  executar(form, "actconsultaadntcliente");
  ASSERT_EQ(c.recordCount(), 1);
  EXPECT_EQ(c.field("cdadntcliente").asInt64(), 1);
  // The consult follows the next order shown: another customer's advances.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, vlsaldo) values (1, 3, 2, 9, 9)");
  const std::int64_t outro = gravado(form, 1);
  exec("update pedido set cdcliente=2 where cdpedido=:c", {{"c", outro}});
  ASSERT_TRUE(form.Abrir(outro));
  ASSERT_EQ(c.recordCount(), 1);
  EXPECT_EQ(c.field("cdadntcliente").asInt64(), 3);
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actconsultaentrada");
  EXPECT_TRUE(c.active());
  EXPECT_EQ(c.recordCount(), 0) << "no item of the order comes from a quotation";
  // The order's item from quotation 15: the purchases made for quotation 15.
  orcamento(15, 1);
  itemOrcamento(151, 15, 1, 2, 0, 1);
  exec("update itpedido set cditorcamento=151 where cditpedido=:i", {{"i", item}});
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 60, '777')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vltotal, cdorcamento) "
       "values (1, 61, 60, 1, '1', 3, 30, 15)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vltotal, cdorcamento) "
       "values (1, 62, 60, 2, '2', 1, 10, 22)");
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actconsultaentrada");
  ASSERT_EQ(c.recordCount(), 1) << ultima();
  EXPECT_EQ(c.field("nuentrada").asString(), "777");
  EXPECT_EQ(c.field("cddigitado").asString(), "1");
  EXPECT_EQ(c.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(30));
}

// "Opções" > "Log": the change log of the order on screen.
// A double-click on a header caption or name opens the record it names,
// the coordinating professional by its own field; nothing while editing.
TEST_F(AcoesPedido, HeaderCaptionsAndNamesOpenTheRecordsTheyName) {
  exec("insert into profissional (cdempresa, cdprofissional, nmprofissional) values (1, 7, 'DRA. MARIA')");
  exec("insert into profissional (cdempresa, cdprofissional, nmprofissional) values (1, 8, 'DR. JOSE')");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 1);
  exec("update pedido set cdprofissional=7, cdprofissionalcoordenador=8 where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  const char* tabelas[] = {"cliente", "condpagto", "tppedido", "profissional", "transportadora"};
  std::vector<orvane::app::ActionCatalogue::Opener> antes;
  for (const char* t : tabelas) {
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    antes.push_back(o ? *o : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  struct Caso {
    const char* widget;
    std::vector<std::pair<std::string, std::int64_t>> esperado;
  };
  const Caso casos[] = {{"lblcdcliente", {{"cliente", 1}}},
                        {"txtnmcliente", {{"cliente", 1}}},
                        {"lblcdcondpagto", {{"condpagto", 1}}},
                        {"lblcdtppedido", {{"tppedido", 1}}},
                        {"txtnmprofissional", {{"profissional", 7}}},
                        {"lblcdprofissionalcoordenador", {{"profissional", 8}}},
                        {"lblcdtransportadora", {}}};  // the order names no carrier
  auto duplo = [&form](const char* nome) {
    QWidget* w = form.findChild<QWidget*>(nome);
    if (w) QTest::mouseDClick(w, Qt::LeftButton);
    return w != nullptr;
  };
  for (const Caso& c : casos) {
    abertos.clear();
    ASSERT_TRUE(duplo(c.widget)) << c.widget;
    EXPECT_EQ(abertos, c.esperado) << c.widget;
  }
  executar(form, "acteditar");
  abertos.clear();
  duplo("lblcdcliente");
  EXPECT_TRUE(abertos.empty()) << "editing";
  executar(form, "actcancelar");
  for (std::size_t i = 0; i < antes.size(); ++i) orvane::app::registerOpener(tabelas[i], antes[i]);
}

// The freight panel's cubic metres, weights, account and cost-centre names
// open the order's carrier, as its caption and name do; the account's caption
// opens nothing.
TEST_F(AcoesPedido, TheFreightPanelsVolumesWeightsAccountAndCostCentreOpenTheCarrier) {
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'TRANSPORTES')");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, 1);
  exec("update pedido set cdtransportadora=5 where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  std::vector<std::pair<std::string, std::int64_t>> abertos;
  const char* tabelas[] = {"transportadora", "plconta", "cntcusto"};
  std::vector<orvane::app::ActionCatalogue::Opener> antes;
  for (const char* t : tabelas) {
    const orvane::app::ActionCatalogue::Opener* o = orvane::app::ActionCatalogue::instance().opener(t);
    antes.push_back(o ? *o : orvane::app::ActionCatalogue::Opener{});
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.emplace_back(t, c); });
  }
  const std::vector<std::pair<std::string, std::int64_t>> transportadora{{"transportadora", 5}};
  const std::pair<const char*, std::vector<std::pair<std::string, std::int64_t>>> casos[] = {
      {"lblqtmetrocubico", transportadora}, {"edtqtmetrocubico", transportadora},
      {"lblpsbruto", transportadora},       {"edtpsbruto", transportadora},
      {"lblpsliquido", transportadora},     {"edtpsliquido", transportadora},
      {"txtnmplconta", transportadora},     {"txtnmcntcusto", transportadora},
      {"txtnmtransportadora", transportadora}, {"lblnuplconta", {}}};
  for (const auto& [nome, esperado] : casos) {
    abertos.clear();
    QWidget* w = form.findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr) << nome;
    QTest::mouseDClick(w, Qt::LeftButton);
    EXPECT_EQ(abertos, esperado) << nome;
  }
  executar(form, "acteditar");
  abertos.clear();
  QTest::mouseDClick(form.findChild<QWidget*>("edtpsbruto"), Qt::LeftButton);
  EXPECT_TRUE(abertos.empty()) << "editing";
  executar(form, "actcancelar");
  for (std::size_t i = 0; i < antes.size(); ++i) orvane::app::registerOpener(tabelas[i], antes[i]);
}

// The customer's description is the hint of its caption and name, the
// supplier's of its name. A customer without person type tells so once the
// hint is looked at, never while an order of it is saved or opened.
TEST_F(AcoesPedido, TheCustomerAndSupplierDescriptionsAreTheHintsOfTheirCaptionsAndNames) {
  exec("update cliente set nucpf='529.982.247-25', dsendereco='RUA A', dsnumero='10', nmbairro='CENTRO', "
       "nucep='79000-000' where cdcliente=1");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite, tppessoa, nucnpj, nuinscest, dsendereco) "
       "values (1, 2, 'EMPRESA DOIS', 0, 'J', '11.222.333/0001-81', '123', 'AV B')");
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values (1, 9, 'ATIVO', 'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, tppessoa, nucnpj, nuinscest, "
       "dsendereco) values (1, 3, 9, 'FORNECEDOR', 'J', '44.555.666/0001-99', 'ISENTO', 'RUA DO FORNECEDOR')");
  const std::string aviso = "Não está definido o tipo de pessoa no cadastro do cliente.";
  auto avisos = [&] {
    int n = 0;
    for (const auto& m : person.messages()) n += m.text == aviso;
    return n;
  };
  auto dica = [](TfrmPedido& f, const char* nome) {
    QWidget* w = f.findChild<QWidget*>(nome);
    if (!w) return std::string("(sem ") + nome + ")";
    QEnterEvent entrada(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &entrada);
    return w->toolTip().toStdString();
  };
  TfrmPedido form;
  form.show();
  person.clear();
  const std::int64_t cd = gravado(form, 1);
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(avisos(), 0) << "saving and opening show no hint";

  struct Caso {
    const char* widget;
    const char* comeco;  // the description's first line
    int avisos;          // the notices shown by then
  };
  const Caso casos[] = {{"lblcdcliente", "CPF: 529.982.247-25\nEndereço: RUA A, 10", 1},
                        {"txtnmcliente", "CPF: 529.982.247-25\nEndereço: RUA A, 10", 1},
                        {"txtnmfornecedor", "", 1}};
  for (const Caso& c : casos) {
    EXPECT_EQ(dica(form, c.widget).rfind(c.comeco, 0), 0u) << c.widget << ": " << dica(form, c.widget);
    EXPECT_EQ(avisos(), c.avisos) << c.widget;
  }
  EXPECT_NE(dica(form, "txtnmcliente").find("\nBairro: CENTRO"), std::string::npos);

  // Another customer and a supplier typed while editing: their descriptions.
  executar(form, "acteditar");
  form.qry().field("cdcliente").setInt64(2);
  form.qry().field("cdfornecedor").setInt64(3);
  EXPECT_EQ(dica(form, "lblcdcliente").rfind("CNPJ: 11.222.333/0001-81 Inscrição Estadual: 123\nEndereço: AV B", 0), 0u)
      << dica(form, "lblcdcliente");
  EXPECT_EQ(dica(form, "txtnmfornecedor")
                .rfind("CNPJ: 44.555.666/0001-99 Inscrição Estadual: ISENTO\nEndereço: RUA DO FORNECEDOR", 0),
            0u)
      << dica(form, "txtnmfornecedor");
  EXPECT_EQ(avisos(), 1) << ultima();
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(avisos(), 1);
  EXPECT_EQ(getInt("select cdfornecedor from pedido where cdpedido=:c", {{"c", cd}}), 3);
}

TEST_F(AcoesPedido, TheOptionsOpenTheOrdersChangeLog) {
  struct Registro : orvane::ui::view::ExecucaoDialogo {
    std::vector<std::string> abertos;
    int executar(QDialog& d) override {
      abertos.push_back(d.metaObject()->className());
      return QDialog::Rejected;
    }
  } registro;
  orvane::ui::view::setExecucaoDialogo(&registro);
  TfrmPedido form;
  form.show();
  gravado(form, 1);
  executar(form, "actlog");
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(registro.abertos, (std::vector<std::string>{"orvane::ui::view::Tfrmdlttabela"})) << ultima();
}

// "Exibir": a toggle shows its item column and the next form shows it too.
TEST_F(AcoesPedido, AnExibirToggleShowsItsColumnAndIsKeptForTheUser) {
  auto visivel = [](TfrmPedido& f, const char* campo) {
    for (const auto& c : f.tbv().columns())
      if (c.key() == campo) return c.visible;
    return false;
  };
  {
    TfrmPedido form;
    form.show();
    EXPECT_FALSE(visivel(form, "qtpeca"));
    executar(form, "actexibirqtpeca");
    EXPECT_TRUE(visivel(form, "qtpeca")) << ultima();
  }
  TfrmPedido outro;
  outro.show();
  EXPECT_TRUE(outro.findChild<QAction*>("actexibirqtpeca")->isChecked());
  EXPECT_TRUE(visivel(outro, "qtpeca"));
  EXPECT_FALSE(visivel(outro, "qtpeso"));
}

}  // namespace

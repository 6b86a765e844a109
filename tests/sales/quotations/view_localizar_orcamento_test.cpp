// The quotation and picking-check searches offscreen: the WHERE text of each
// criterion, combos by their key, the company's fixed representative, one
// report 333 for all the selected quotations, each e-mail with its own
// quotation type, the quotation printed as the customer receives it, "&Ok"
// following the collected items, and an order number with a quote in the
// picking-check search.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/impressao_pedido.h"
#include "sales/quotations/view/registro.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/localizar_orcamento.h"
#include "ui/search/view/localizar_orcamento.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;

using RoteiroLocalizar = orvane::uitest::RoteiroDialogo;

class LocalizarOrcamento : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, emailcopia, dstituloemail) values "
         "(1, 1, 'A', 'S', 'copia-a@x', 'TITULO A')");
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, emailcopia, dstituloemail) values "
         "(1, 2, 'B', 'S', 'copia-b@x', 'TITULO B')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE UM')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdalternativo) values (1, 1, 'P1', 'S', '1')");
    for (int o : {1, 2, 3}) {
      exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
           "vlproduto) values (1, :o, :t, 1, 1, current_date, 10, 10)",
           {{"o", o}, {"t", o == 2 ? 2 : 1}});
      exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
           "vltotal, cdstitorcamento) values (1, :o, :o, 1, '1', 1, 0, 10, 1)",
           {{"o", o}});
    }
  }
  void TearDown() override {
    ui::view::registrarRelatorioOrcamento(nullptr);
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  RoteiroLocalizar roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(LocalizarOrcamento, EachCriterionWritesItsCondition) {
  const std::string e = "where o.cdempresa=1 ";
  struct Caso {
    std::function<void(ui::TLocalizarOrcamento&)> preencher;
    std::string condicao;
  };
  const std::vector<Caso> casos = {
      {[](auto& m) { m.nucontrato = "C1"; }, "and O.nucontrato like '%C1%'"},
      {[](auto& m) { m.dsdesenho = "D'1"; }, "and I.dsdesenho like '%D''1%'"},
      {[](auto& m) { m.dsdesenhoposicao = "P"; }, "and I.dsdesenhoposicao='P'"},
      {[](auto& m) { m.cdproduto = "5"; }, "and I.cdproduto=5"},
      {[](auto& m) { m.cdcliente = "7"; }, "and O.cdcliente=7"},
      {[](auto& m) { m.cdmunicipio = "3"; }, "and C.cdmunicipio=3"},
      {[](auto& m) { m.criterio("cdstorcamento")->codigo = 2; }, "and o.cdstorcamento=2"},
      {[](auto& m) { m.criterio("cdtporcamento")->codigo = 1; }, "and o.cdtporcamento=1"},
  };
  for (const Caso& c : casos) {
    ui::TLocalizarOrcamento m(conn);
    c.preencher(m);
    const std::string w = m.MontarCriterio();
    EXPECT_NE(w.find(c.condicao), std::string::npos) << w << " / " << c.condicao;
    EXPECT_EQ(w.rfind(e, 0), 0u) << w;
  }
  ui::TLocalizarOrcamento vazio(conn);
  EXPECT_THROW(vazio.MontarCriterio(), orvane::core::ValidationError);
  // The company's representative for the user is a condition of every search.
  vazio.cdrepresentanteFixo = 4;
  vazio.cdcliente = "1";
  EXPECT_NE(vazio.MontarCriterio().find(" and o.cdrepresentante=4"), std::string::npos);
  // Every statement runs.
  ui::TLocalizarOrcamento m(conn);
  m.cdcliente = "1";
  m.Localizar();
  EXPECT_EQ(m.query().recordCount(), 3);
  m.fvinculo = true;
  m.Localizar();
  EXPECT_EQ(m.query().recordCount(), 3);
  m.LocalizarItens();
  EXPECT_EQ(m.itens().recordCount(), 3);
}

// A goods receipt with several items bought for one quotation shows that
// quotation once for the receipt, its item count and sums counted once.
TEST_F(LocalizarOrcamento, AReceiptWithSeveralItemsOfAQuotationCountsItsItemsOnce) {
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
       "vltotal, vlicms, cdstitorcamento) values (1, 11, 1, 1, '1', 2, 1, 20, 3, 1)");
  exec("update itorcamento set vlicms=4 where cditorcamento=1");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 1, 20)");
  for (int k : {1, 2, 3})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdorcamento, qtitem) values "
         "(1, :k, 1, 1, 1, 1)",
         {{"k", k}});
  ui::TLocalizarOrcamento m(conn);
  m.cdcliente = "1";
  m.Localizar();
  ASSERT_EQ(m.query().recordCount(), 3);
  db::Query& q = m.query();
  for (q.first(); !q.eof() && q.field("cdorcamento").asInt64() != 1; q.next()) {
  }
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.field("nuentrada").asString(), "20");
  EXPECT_EQ(q.field("quantidade").asInt64(), 2);
  EXPECT_DOUBLE_EQ(q.field("qtitem").asDouble(), 3);
  EXPECT_DOUBLE_EQ(q.field("qtaprovado").asDouble(), 1);
  EXPECT_EQ(q.field("vlicms").asCurrency().toString(), "7");

  // An item taken into two order items is still one row of the item lists.
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 1, '1')");
  for (int k : {1, 2})
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cditorcamento) values (1, :k, 1, 1, 11)",
         {{"k", k}});
  m.fvinculo = true;
  m.Localizar();
  EXPECT_EQ(m.query().recordCount(), 4);
  m.LocalizarItens();
  EXPECT_EQ(m.itens().recordCount(), 4);
  // A production order made from one of those order items finds that item in each list.
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido) values (1, 5, 2)");
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido) values (1, 6, 99)");
  m.cdordproducao = "5";
  m.Localizar();
  ASSERT_EQ(m.query().recordCount(), 1);
  EXPECT_EQ(m.query().field("cditorcamento").asInt64(), 11);
  m.LocalizarItens();
  EXPECT_EQ(m.itens().recordCount(), 1);
  m.fvinculo = false;
  m.Localizar();
  ASSERT_EQ(m.query().recordCount(), 1);
  EXPECT_EQ(m.query().field("cdorcamento").asInt64(), 1);
}

TEST_F(LocalizarOrcamento, OneReportForAllSelectedAndEachEmailWithItsOwnType) {
  std::vector<ui::view::RelatorioOrcamento> pedidos;
  ui::view::registrarRelatorioOrcamento([&](const ui::view::RelatorioOrcamento& r) {
    pedidos.push_back(r);
    return true;
  });
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloOrcamento().query().recordCount(), 3);
  f.grd()->view()->selectAll();
  f.ImprimirTodos(false);
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].cdreport, 333);
  // The session company's quotations, the selected codes in the order of the selection.
  const std::string w = pedidos[0].sqlwhere, inicio = "where orcamento.cdempresa=1 and orcamento.cdorcamento in (";
  ASSERT_EQ(w.rfind(inicio, 0), 0u) << w;
  ASSERT_EQ(w.back(), ')') << w;
  std::vector<std::string> codigos = orvane::core::split(w.substr(inicio.size(), w.size() - inicio.size() - 1), ',');
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"1", "2", "3"})) << w;

  pedidos.clear();
  person.answerText("cliente@x");
  f.EnviarEmail();
  ASSERT_EQ(pedidos.size(), 3u);
  for (const auto& p : pedidos) {
    EXPECT_TRUE(p.email);
    EXPECT_EQ(p.enderecoEmail, "cliente@x");
    EXPECT_EQ(p.listaemail,
              p.sqlwhere == "where orcamento.cdempresa=1 and orcamento.cdorcamento in (2)" ? "copia-b@x" : "copia-a@x")
        << p.sqlwhere;
  }
}

// The quotation as the customer receives it, printed from the search through
// the sales screens' report runner (a PDF stands in for the preview): each
// selected quotation alone, and the selected ones together, with the company,
// the customer, the items, the payment, the validity and the notes; the other
// company's quotation of the same code never shows.
TEST_F(LocalizarOrcamento, TheQuotationPrintsAsTheCustomerReceivesIt) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("ORVANE_TEST_DIR");
  const fs::path pasta = fs::path(base && *base ? base : "/tmp") / ("orcamento333-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  exec("update empresa set nmempresa='METALURGICA UM' where cdempresa=1");
  exec("update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA EMPRESA') matching (cdempresa)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'CLIENTE DA OUTRA')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao, vltotal, vlproduto) values "
       "(2, 1, 1, current_date, 999, 999)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, vlunitario, vltotal) values "
       "(2, 1, 1, 7, 142.71, 999)");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30/60 DIAS')");
  exec("update orcamento set cdcondpagto=1, dtvalidade='2027-02-15', dsobservacao='ENTREGA NA OBRA', nmcontato='RITA', "
       "vldesconto=1, vltotal=9 where cdempresa=1 and cdorcamento=1");
  exec("update itorcamento set vlunitario=10, qtitem=1 where cdempresa=1");
  exec("insert into orcamentotpag (cdempresa, cdorcamentotpag, cdorcamento, vlorcamentotpag) values (1, 1, 1, 9)");

  orvane::sales::view::registerQuotationForms();
  std::vector<fs::path> pdfs;
  orvane::sales::registrarExecutorRelatorio([&](const orvane::reports::TParamReport& p) {
    orvane::reports::TParamReport r = p;
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "orcamento" + std::to_string(pdfs.size());
    pdfs.push_back(pasta / (r.nucodigo + ".pdf"));
    return orvane::reports::TfrmPrint::print(r);
  });
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  f.grd()->view()->selectAll();
  f.ImprimirTodos(false);
  f.findChild<QAction*>("actimprimir333")->trigger();
  orvane::sales::registrarExecutorRelatorio({});
  ASSERT_EQ(pdfs.size(), 4u) << "all together, then each alone";

  using orvane::testreport::count;
  const std::string todos = orvane::testreport::pdfText(pdfs[0]);
  for (const char* n : {"Orçamento Nº 1", "Orçamento Nº 2", "Orçamento Nº 3"}) EXPECT_EQ(count(todos, n), 1u) << n;
  // Each alone: quotation 1 is one of the three.
  std::vector<std::string> l;
  for (std::size_t i = 1; i < pdfs.size(); ++i) {
    const std::string t = orvane::testreport::pdfText(pdfs[i]);
    EXPECT_EQ(count(t, "Orçamento Nº"), 1u) << t;
    const std::vector<std::string> v = orvane::testreport::lines(t);
    if (std::any_of(v.begin(), v.end(), [](const std::string& x) { return x.rfind("Orçamento Nº 1 ", 0) == 0; })) l = v;
  }
  const std::string texto = orvane::testreport::joinLines(l);
  ASSERT_FALSE(l.empty());
  for (const char* e : {"METALURGICA UM", "Orçamento Nº 1", "A CLIENTE UM - CNPJ/CPF", "Validade: 15/02/2027",
                        "1 P1 1,000 10,00 10,00", "Pagamento: 30/60 DIAS -", "Proposta válida até 15/02/2027",
                        "Descontos 1,00", "Total 9,00", "9,00", "ENTREGA NA OBRA"})
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(e) != std::string::npos; }))
        << e << "\n" << texto;
  for (const std::string& t : {todos, texto})
    for (const char* fora : {"OUTRA EMPRESA", "CLIENTE DA OUTRA", "999", "7,000"})
      EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  std::error_code ec;
  fs::remove_all(pasta, ec);
}

// A quotation type that computes ICMS brings its tab, one made for a main
// product brings that criterion, which finds the quotations of the product;
// "Arquivo(s)" opens the files of the current quotation.
TEST_F(LocalizarOrcamento, TaxTabsAndTheMainProductFollowTheQuotationTypes) {
  exec("update tporcamento set boicms='S', boproduto='S' where cdtporcamento=1");
  exec("update orcamento set cdproduto=1 where cdorcamento=2");
  exec("update empresa set boordproducao='N' where cdempresa=1");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  auto* abas = f.findChild<QTabWidget*>("pgccriterios");
  ASSERT_NE(abas, nullptr);
  EXPECT_TRUE(abas->isTabVisible(abas->indexOf(f.findChild<QWidget*>("tbsicms"))));
  EXPECT_FALSE(abas->isTabVisible(abas->indexOf(f.findChild<QWidget*>("tbsipi"))));
  EXPECT_EQ(abas->currentWidget()->objectName(), "tbsoutros");
  ASSERT_NE(f.edt("cdprodutoprincipal"), nullptr);
  EXPECT_FALSE(f.edt("cdprodutoprincipal")->isHidden());
  EXPECT_TRUE(f.edt("cdordproducao")->isHidden()) << "the company does not use production orders";
  // No type records the items' delivery date or drawing position: their columns are hidden.
  auto visivel = [&f](const char* grade, const char* campo) {
    auto& m = f.findChild<orvane::platform::widgets::DataGrid*>(grade)->model();
    const int c = m.columnOf(campo);
    return c >= 0 && m.column(c).visible;
  };
  for (const char* c : {"dtprventrega", "dsdesenhoposicao", "dsdesenhorevisao"}) EXPECT_FALSE(visivel("grditens", c)) << c;
  EXPECT_FALSE(visivel("grdcoletados", "dsdesenhoposicao"));
  // The collected items under the bands of the quotation, the product, the quantities and the values.
  auto& coletados = f.findChild<orvane::platform::widgets::DataGrid*>("grdcoletados")->model();
  for (auto [campo, banda] : {std::pair{"dtemissao", "Orçamento"}, {"nmproduto", "Produto"},
                              {"qtatendida", "Quantidade"}, {"vltotal", "Valor"}})
    EXPECT_EQ(coletados.column(coletados.columnOf(campo)).band, banda) << campo;
  f.edt("cdprodutoprincipal")->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloOrcamento().query().recordCount(), 1);
  EXPECT_EQ(f.modeloOrcamento().query().field("cdorcamento").asInt64(), 2);
  EXPECT_NE(f.findChild<QAction*>("actarquivo"), nullptr);
  // On a 1366 x 768 screen the criteria leave the result grid room for rows.
  f.show();
  f.resize(1366, 700);
  QApplication::processEvents();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f.grab().save(QString::fromUtf8(dir) + "/localizar-orcamento.png");
  EXPECT_GE(f.grd()->height(), 200);
  f.hide();

  exec("update tporcamento set bodtprventregaitem='S', boitemdesenhoposicao='S' where cdtporcamento=2");
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  auto& g = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  auto visivelEm = [&g](const char* grade, const char* campo) {
    auto& m = g.findChild<orvane::platform::widgets::DataGrid*>(grade)->model();
    const int c = m.columnOf(campo);
    return c >= 0 && m.column(c).visible;
  };
  for (const char* c : {"dtprventrega", "dsdesenhoposicao", "dsdesenhorevisao"}) EXPECT_TRUE(visivelEm("grditens", c)) << c;
  EXPECT_TRUE(visivelEm("grdcoletados", "dsdesenhoposicao"));
}

// The company binds its representatives to their users: the user's
// representative stands in the combo, which the user cannot change, and
// every search keeps to that representative's quotations.
TEST_F(LocalizarOrcamento, TheUsersRepresentativeIsFixedInItsCombo) {
  exec("update empresa set borepresentante='S', boorcamentorepresentanteview='S' where cdempresa=1");
  exec("update or insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, "
       "boalterar, boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'S', "
       "'S', 'S', 'S', 'S', 'S', 'S') matching (cdempresa, cdstrepresentante)");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante, cdusuario) values (1, 4, 'REP QUATRO', 1, 1)");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) values (1, 5, 'REP CINCO', 1)");
  exec("update orcamento set cdrepresentante=4 where cdorcamento=3");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  auto* rep = f.findChild<QComboBox*>("cbxcdrepresentante");
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(rep->currentText().toStdString(), "REP QUATRO");
  EXPECT_FALSE(rep->isEnabled());
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloOrcamento().query().recordCount(), 1);
  EXPECT_EQ(f.modeloOrcamento().query().field("cdorcamento").asInt64(), 3);
}

// "Tipo" offers the quotation types in use and "Cond. Pagto" the payment
// terms of sales.
TEST_F(LocalizarOrcamento, TheTypeAndTermListsOfferWhatQuotationsUse) {
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 3, 'PARADO', 'N')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 1, 'VENDA 30', 'S')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 2, 'SO COMPRA', 'N')");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  const auto itens = [&f](const char* combo) {
    std::vector<std::string> v;
    auto* c = f.findChild<QComboBox*>(combo);
    for (int i = 0; c && i < c->count(); ++i)
      if (!c->itemText(i).isEmpty()) v.push_back(c->itemText(i).toStdString());
    return v;
  };
  EXPECT_EQ(itens("cbxcdtporcamento"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(itens("cbxcdcondpagto"), (std::vector<std::string>{"VENDA 30"}));
}

// Under the grid: the quotations' totals, their items and quantities summed.
TEST_F(LocalizarOrcamento, TheFooterSumsTheQuotationsFound) {
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  // Every row read, the footer shows under the grid, each money sum whole in
  // its column before any search too.
  f.ckballrecords()->setChecked(true);
  f.show();
  orvane::uitest::somasInteiras(*f.grd());
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloOrcamento().query().recordCount(), 3);
  const auto soma = [&f](const char* coluna) {
    const orvane::core::Value v = f.grd()->footerValue(coluna);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* c = std::get_if<orvane::core::Currency>(&v)) return c->toDouble();
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(soma("vltotal"), 30);
  EXPECT_DOUBLE_EQ(soma("quantidade"), 3);
  EXPECT_DOUBLE_EQ(soma("qtitem"), 3);
  EXPECT_FALSE(f.grd()->footerText("vltotal").isEmpty());
  orvane::uitest::fotografar(f, "localizar-orcamento-rodape");
  EXPECT_TRUE(f.grd()->footer()->isVisible());
  f.hide();
  f.ckballrecords()->setChecked(false);
}

TEST_F(LocalizarOrcamento, OkFollowsTheCollectedItems) {
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  std::vector<std::int64_t> itens;
  std::string cd;
  roteiro.passos = [&f](QDialog&) {
    f.btnFind()->click();
    EXPECT_FALSE(f.btnOk()->isEnabled()) << "nothing collected yet";
    f.SoltarOrcamento();
    f.SoltarOrcamento();
    EXPECT_EQ(f.modeloOrcamento().coletados().recordCount(), 1) << "a quotation collected twice counts once";
    EXPECT_TRUE(f.btnOk()->isEnabled());
    f.modeloOrcamento().coletados().first();
    f.modeloOrcamento().coletados().deleteRecord();
    EXPECT_FALSE(f.btnOk()->isEnabled());
    f.SoltarOrcamento();
    orvane::uitest::fotografar(f, "localizar-orcamento-coletados");
    return QDialog::Accepted;
  };
  ui::view::LocalizarOrcamentosMultiplos(itens, cd, 1);
  EXPECT_EQ(itens.size(), 1u);
  EXPECT_FALSE(cd.empty());
}

// The sales order fixes its customer and product: both are shown by name, and
// what an earlier call found for another product is put away, never offered.
TEST_F(LocalizarOrcamento, AFixedCustomerAndProductAreNamedAndAnotherCallsResultPutAway) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdalternativo) values (1, 2, 'P2', 'S', '2')");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  struct Visto {
    bool aberta;
    QString cliente, produto;
  } visto{};
  roteiro.passos = [&](QDialog& d) {
    visto = {f.modeloOrcamento().query().active(), d.findChild<QLabel*>("lblnmcliente")->text(),
             d.findChild<QLabel*>("lblnmproduto")->text()};
    f.btnFind()->click();
    return QDialog::Rejected;
  };
  ui::view::LocalizarItemOrcamento(1, 1);
  EXPECT_EQ(visto.cliente, QStringLiteral("CLIENTE UM"));
  EXPECT_EQ(visto.produto, QStringLiteral("P1"));
  ASSERT_TRUE(f.modeloOrcamento().query().active());
  ui::view::LocalizarItemOrcamento(2, 1);
  EXPECT_FALSE(visto.aberta) << "product 1's items were still on offer";
  EXPECT_EQ(visto.produto, QStringLiteral("P2"));
}

// "Ord Produção" refuses, on leaving it, a code no production order of the company has.
TEST_F(LocalizarOrcamento, AProductionOrderCodeMustNameAnOrder) {
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 5)");
  exec("insert into ordproducao (cdempresa, cdordproducao) values (2, 6)");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrcamento>();
  f.show();
  auto* e = f.findChild<QLineEdit*>("edtcdordproducao");
  ASSERT_NE(e, nullptr);
  for (auto [codigo, mensagem] : {std::pair{"77", "Código 77 inexistente na tabela Ordem Produção"},
                                  std::pair{"6", "Código 6 inexistente na tabela Ordem Produção"},
                                  std::pair{"5", ""}}) {
    person.clear();
    e->setFocus();
    e->setText(codigo);
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    EXPECT_EQ(person.messages().empty() ? std::string() : person.messages().back().text, mensagem) << codigo;
  }
  f.hide();
}

TEST_F(LocalizarOrcamento, ThePickingCheckSearchTakesAnOrderNumberWithAQuote) {
  exec("insert into conferenciapedido (cdempresa, cdconferenciapedido, cdpedido, nupedido, dtemissao, qtitem) values "
       "(1, 1, 1, '7''0', current_date, 0)");
  ui::TLocalizarConferenciaPedido m(conn);
  m.nupedido = "7'0";
  EXPECT_NE(m.MontarCriterio().find("and c.nupedido='7''0'"), std::string::npos);
  m.Localizar();
  EXPECT_EQ(m.query().recordCount(), 1);
  EXPECT_EQ(m.Codigo(), 1);

  // Leaving the dialog's "Pedido" refuses a number no order has and takes one an order has.
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 5, '123')");
  auto& f = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarConferenciaPedido>();
  f.show();
  const auto sair = [&](const char* numero) {
    person.clear();
    auto* e = f.findChild<ui::view::EdtCodigo*>("edtnupedido");
    EXPECT_NE(e, nullptr);
    if (!e) return std::string("no edit");
    EXPECT_NE(e->botao(), nullptr) << "the order search's button";
    e->setFocus();
    e->setText(QString::fromUtf8(numero));
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    return person.messages().empty() ? std::string() : person.messages().back().text;
  };
  EXPECT_EQ(sair("999"), "Código 999 inexistente na tabela Pedido");
  EXPECT_EQ(sair("123"), "");
  EXPECT_EQ(sair("7'0"), "Código 7'0 inexistente na tabela Pedido");
  // At 1366 wide the emission period's boxes keep their width, "Entre" right
  // beside the first, while the codes above stretch across the row.
  f.resize(1366, 700);
  QApplication::processEvents();
  auto* de = f.findChild<QWidget*>("edtdtemissaoi");
  auto* ate = f.findChild<QWidget*>("edtdtemissaof");
  ASSERT_TRUE(de && ate);
  EXPECT_EQ(de->width(), ate->width());
  EXPECT_LT(ate->geometry().right(), 500) << "the period's second box sits beside the first";
  // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    f.grab().save(QString::fromUtf8(dir) + "/localizar-conferenciapedido.png");
  f.hide();
}

}  // namespace

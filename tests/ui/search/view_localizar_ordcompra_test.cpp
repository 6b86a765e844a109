// The purchase-order search offscreen, on a seeded database, opened as the
// record form opens it: a critical-supplier criterion in each of the three
// views; the goods-receipt form's item picker offering only the items still
// to receive, each once, and never a result of another supplier; a red status
// bold and struck out; approval handed only the open orders. The batch
// search: the honey lots with their names, the colour range only with both
// ends, the chosen lots' codes one per line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QRadioButton>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_itordcompra.h"
#include "ui/search/view/localizar_ordcompra.h"
#include "ui/search/view/seletor_itens.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"

namespace orvane::uitest {
namespace {

using ui::TLocalizarOrdCompra;
using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarOrdCompra;

class BuscaOrdCompra : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::view::registrarPesquisaOrdCompra();
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 30, 'PARAFUSO')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocritico) values (1, 10, 'DEZ', 'S')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocritico) values (1, 12, 'DOZE', 'N')");
    exec("insert into stordcompra (cdstordcompra, nmstordcompra, bonovo, nucor) values (90, 'CANCELADA', 'N', 255)");
    ordem(1, 10, 1, {{10, 4}, {5, 5}});
    ordem(2, 12, 90, {{3, 0}});
  }
  void TearDown() override {
    ui::removerPesquisaTabela("ordcompra");
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void ordem(int cd, int fornecedor, int status, std::vector<std::pair<int, int>> itens) {
    exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, cdstordcompra, dtemissao, vltotal) values (1, " +
         std::to_string(cd) + ", " + std::to_string(fornecedor) + ", " + std::to_string(status) + ", '2026-12-0" +
         std::to_string(cd) + "', 100)");
    for (auto [qtitem, qtatendida] : itens)
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
           "vlunitario, vltotal) values (1, " + std::to_string(++item_) + ", " + std::to_string(cd) + ", 30, '30', " +
           std::to_string(qtitem) + ", " + std::to_string(qtatendida) + ", 10, " + std::to_string(qtitem * 10) + ")");
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
  int item_ = 0;
};

TEST_F(BuscaOrdCompra, ACriticalSupplierCriterionRunsInEveryView) {
  for (auto v : {TLocalizarOrdCompra::Visao::OrdCompra, TLocalizarOrdCompra::Visao::OrdCompraItens,
                 TLocalizarOrdCompra::Visao::OrdCompraProduto}) {
    SCOPED_TRACE(static_cast<int>(v));
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
      f.escolherVisao(v);
      d.findChild<QWidget*>("rdgbocritico")->findChildren<QRadioButton*>().value(0)->setChecked(true);
      f.btnFindClick();
      auto& q = f.modelo().query();
      ASSERT_TRUE(q.active()) << ultima();
      // The product view lists one row per item of the critical supplier's order.
      EXPECT_EQ(q.recordCount(), v == TLocalizarOrdCompra::Visao::OrdCompraProduto ? 2 : 1);
      EXPECT_EQ(q.field("cdfornecedor").asInt64(), 10);
      if (v == TLocalizarOrdCompra::Visao::OrdCompraItens) {
        EXPECT_EQ(f.modeloOrdCompra().itens().recordCount(), 2) << "the order's items follow the search";
      }
      f.accept();
    };
    EXPECT_EQ(ui::PesquisarTabela("ordcompra"), 1);
  }
}

// The order's origins refuse on exit a code no record of the company has, each
// with its own table word; "Plano Conta" takes a level number from the account
// tree and names the account.
// The origins shown stand on the lines under "Nº CR" one after the other: a
// company that does not produce has no empty line where the production order was.
TEST_F(BuscaOrdCompra, TheOriginsTheCompanyUsesLeaveNoEmptyLine) {
  for (const char* op : {"S", "N"}) {
    sessao->empresa.boordproducao = op;
    TfrmLocalizarBase::DescartarInstancias();
    auto& f = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdCompra>();
    auto linha = [&f](const char* nome) {
      QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(nome));
      for (QGridLayout* g : f.findChildren<QGridLayout*>())
        for (QWidget* x = w; x && x != &f; x = x->parentWidget())
          if (const int i = g->indexOf(x); i >= 0) {
            int l = 0, c = 0, ls = 0, cs = 0;
            g->getItemPosition(i, &l, &c, &ls, &cs);
            return l;
          }
      return -1;
    };
    std::vector<const char*> mostrados = {"edtcdorcamento", "edtcdsolicitacao"};
    if (std::string(op) == "S") mostrados.insert(mostrados.begin(), "edtcdordproducao");
    EXPECT_EQ(f.findChild<QWidget*>("edtcdordproducao")->isHidden(), std::string(op) == "N");
    const int cr = linha("edtnucr");
    ASSERT_GE(cr, 0);
    for (std::size_t i = 0; i < mostrados.size(); ++i)
      EXPECT_EQ(linha(mostrados[i]), cr + 1 + int(i)) << op << " " << mostrados[i];
  }
}

TEST_F(BuscaOrdCompra, TheOriginCodesMustNameARecordAndTheAccountComesFromItsTree) {
  exec("insert into orcamento (cdempresa, cdorcamento) values (1, 3)");
  exec("insert into ordproducao (cdempresa, cdordproducao) values (2, 4)");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 77, '3.01', 'DESPESAS')");
  auto& f = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdCompra>();
  f.show();
  orvane::uitest::somasInteiras(*f.grd());  // before any search too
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
  EXPECT_EQ(sair("edtcdorcamento", "9"), "Código 9 inexistente na tabela Orçamento");
  EXPECT_EQ(sair("edtcdorcamento", "3"), "");
  EXPECT_EQ(sair("edtcdordproducao", "4"), "Código 4 inexistente na tabela Ordem Produção") << "another company's";
  EXPECT_EQ(sair("edtcdsolicitacao", "5"), "Código 5 inexistente na tabela Solicitação");
  ScriptedPesquisas busca;
  ui::setPesquisas(&busca);
  struct Volta {
    ~Volta() { ui::setPesquisas(nullptr); }
  } volta;
  busca.textos = {"3.01"};
  auto* conta = f.findChild<ui::view::EdtCodigo*>("edtnuplconta");
  ASSERT_NE(conta, nullptr);
  conta->botao()->trigger();
  EXPECT_EQ(conta->text().toStdString(), "3.01");
  EXPECT_EQ(f.findChild<QLabel*>("lblnmplconta")->text().toStdString(), "DESPESAS");
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar plconta 2");
  f.hide();
}

// "Aprovação" and "Desaprovacao" hand over only the chosen orders still open
// and search again when the operation changed something.
TEST_F(BuscaOrdCompra, ApprovalHandsOverOnlyTheChosenOpenOrders) {
  exec("update or insert into stordcompra (cdstordcompra, nmstordcompra, bonovo) values (1, 'ABERTA', 'S') "
       "matching (cdstordcompra)");
  std::vector<std::vector<std::int64_t>> aprovadas, desaprovadas;
  TfrmLocalizarOrdCompra::InstalarOperacoes(
      {[&](const std::vector<std::int64_t>& cds) { aprovadas.push_back(cds); return true; },
       [&](const std::vector<std::int64_t>& cds) { desaprovadas.push_back(cds); return false; }, {}});
  struct Volta {
    ~Volta() { TfrmLocalizarOrdCompra::InstalarOperacoes({}); }
  } volta;
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarOrdCompra>();
  f.show();
  f.findChild<QLineEdit*>("edtcdproduto")->setText("30");
  f.btnFindClick();
  auto& q = f.modelo().query();
  ASSERT_EQ(q.recordCount(), 2) << ultima();
  f.grd()->view()->selectAll();
  auto* aprovar = f.findChild<QAction*>("actaprovacao");
  auto* desaprovar = f.findChild<QAction*>("actdesaprovacao");
  ASSERT_NE(aprovar, nullptr);
  ASSERT_NE(desaprovar, nullptr);
  EXPECT_EQ(desaprovar->text().toStdString(), "Desaprovacao");
  aprovar->trigger();
  ASSERT_EQ(aprovadas.size(), 1u) << ultima();
  EXPECT_EQ(aprovadas[0], std::vector<std::int64_t>{1}) << "the cancelled order is not handed over";
  EXPECT_TRUE(q.active()) << "searched again";
  EXPECT_EQ(q.recordCount(), 2);
  f.grd()->view()->selectAll();
  desaprovar->trigger();
  ASSERT_EQ(desaprovadas.size(), 1u);
  EXPECT_EQ(desaprovadas[0], std::vector<std::int64_t>{1});
  f.hide();
}

TEST_F(BuscaOrdCompra, ThePickerOffersOnlyItemsStillToReceiveAndNoOtherSuppliersResult) {
  // A red status: bold and struck out.
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
    d.findChild<QLineEdit*>("edtcdfornecedor")->setText("12");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    const auto estilo = ui::TControllerCxGrid::AplicarNucor(q);
    EXPECT_TRUE(estilo.bold && estilo.strikeOut);
    EXPECT_TRUE(f.modeloOrdCompra().Abertas({2}).empty()) << "approval is handed no order that is not open";
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarOrdCompra(), 2);
  // The picker for supplier 10 while supplier 12's result is open: searched again for 10.
  std::vector<std::string> itens;
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
    auto& q = f.modelo().query();
    for (q.first(); q.active() && !q.eof(); q.next())
      EXPECT_EQ(q.field("cdfornecedor").asInt64(), 10) << "another supplier's orders are not offered";
    EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdfornecedor")->isEnabled());
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    EXPECT_EQ(f.modeloOrdCompra().Abertas({1}), (std::vector<std::int64_t>{1}));
    f.SoltarOrdCompra();
    f.SoltarOrdCompra();
    EXPECT_EQ(f.modeloOrdCompra().escolhidos().dataset().recordCount(), 1) << "only the open item, once";
    // The chosen items under the bands of the order, the product, the quantities and the values.
    platform::widgets::DataGrid& escolhidos = *f.seletor().gradeEscolhidos();
    for (auto [campo, banda] : {std::pair{"CDORDCOMPRA", "Ordem Compra"}, {"NMPRODUTO", "Produto"},
                                {"QTATENDIDA", "Quantidade"}, {"VLTOTAL", "Valor"}}) {
      const int k = escolhidos.model().columnOf(campo);
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(escolhidos.model().column(k).band, banda) << campo;
    }
    orvane::uitest::fotografar(f, "localizar-ordcompra-escolhidos");
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarItensOrdCompra("10", itens), "1");
  EXPECT_EQ(itens, (std::vector<std::string>{"1"}));
  // Handed over: the next call starts empty; a cancelled choice waits for the same
  // supplier's next call, and a call for another supplier starts empty.
  const struct {
    const char* fornecedor;
    int antes;
    bool soltar;
  } chamadas[] = {{"10", 0, true}, {"10", 1, false}, {"12", 0, false}};
  for (const auto& c : chamadas) {
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
      EXPECT_EQ(f.modeloOrdCompra().escolhidos().dataset().recordCount(), c.antes) << c.fornecedor;
      EXPECT_FALSE(d.findChild<QLabel*>("lblnmfornecedor")->text().isEmpty()) << "the preset supplier's name";
      if (c.soltar) f.SoltarOrdCompra();
      f.reject();
    };
    EXPECT_EQ(ui::view::LocalizarItensOrdCompra(c.fornecedor, itens), "");
  }
  EXPECT_EQ(itens.size(), 1u);
}


class BuscaLoteEntrada : public BuscaOrdCompra {
 protected:
  void SetUp() override {
    BuscaOrdCompra::SetUp();
    ui::view::registrarPesquisaItOrdCompra();
    exec("insert into stitordcompra (cdstitordcompra, nmstitordcompra) values (2, 'Em Produção')");
    exec("insert into tpflorada (cdempresa, cdtpflorada, nmtpflorada) values (1, 1, 'EUCALIPTO')");
    exec("insert into tpestadomel (cdempresa, cdtpestadomel, nmtpestadomel) values (1, 1, 'CRISTALIZADO')");
    exec("insert into tppreestufa (cdempresa, cdtppreestufa, nmtppreestufa) values (1, 1, 'ESTUFA A')");
    exec("insert into ordproducaoclassificacao (cdempresa, cdordproducaoclassificacao, nmordproducaoclassificacao) "
         "values (1, 1, 'EXPORTACAO')");
    exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, dtemissao, dstag, "
         "cdordproducaoclassificacao) values (1, 40, 1, 1, '2026-12-01', 'TAG-9', 1)");
    // Lots 101 to 103 of colours 10, 30 and 40; the order's own items carry no lot.
    struct Lote {
      int cd, cor, status;
      const char* ordproducao;
    };
    for (const Lote& l : {Lote{101, 10, 1, "null"}, Lote{102, 30, 2, "40"}, Lote{103, 40, 1, "null"}})
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem, psbruto, pstara, "
           "nucor, nulote, cdstitordcompra, cdtpflorada, cdtpestadomel, cdtppreestufa, cdordproducao) values (1, " +
           std::to_string(l.cd) + ", 1, 30, 100, 120, 20, " + std::to_string(l.cor) + ", 'L" + std::to_string(l.cd) +
           "', " + std::to_string(l.status) + ", 1, 1, 1, " + l.ordproducao + ")");
  }
  void TearDown() override {
    ui::removerPesquisaTabela("itordcompra");
    BuscaOrdCompra::TearDown();
  }
  static void cor(QDialog& d, const char* i, const char* f) {
    d.findChild<QLineEdit*>("edtnucori")->setText(QString::fromLatin1(i));
    d.findChild<QLineEdit*>("edtnucorf")->setText(QString::fromLatin1(f));
  }
  // A footer's figure, whatever its type.
  static double rodape(ui::view::TfrmLocalizarItOrdCompra& f, const char* coluna) {
    const core::Value v = f.grd()->footerValue(coluna);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return -1;
  }
  static std::string lotes(ui::TLocalizarItOrdCompra& m) {
    std::string v;
    auto& q = m.query();
    for (q.first(); q.active() && !q.eof(); q.next()) v += (v.empty() ? "" : " ") + q.field("nulote").asString();
    return v;
  }
};

TEST_F(BuscaLoteEntrada, TheColourRangeNeedsBothEndsAndOtherCriteriaNarrowTheLots) {
  struct Caso {
    const char *cori, *corf, *tag, *esperado;
  };
  // 40 and 20 is the range from 20 to 40; one end alone adds no condition
  // (and, being the only criterion, asks for one).
  for (const Caso& c : {Caso{"40", "20", "", "L102 L103"}, Caso{"0", "150", "", "L101 L102 L103"},
                        Caso{"40", "", "", nullptr}, Caso{"", "", "tag-9", "L102"},
                        Caso{"", "", "TAG-%", "L102"}, Caso{"", "", "10:30", ""}}) {
    SCOPED_TRACE(std::string(c.cori) + "/" + c.corf + "/" + c.tag);
    person.clear();
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarItOrdCompra&>(d);
      f.LimparCriterio();
      cor(d, c.cori, c.corf);
      d.findChild<QLineEdit*>("edtdstag")->setText(QString::fromLatin1(c.tag));
      f.btnFindClick();
      if (!c.esperado) {
        EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
        return;
      }
      EXPECT_EQ(lotes(f.modeloItOrdCompra()), c.esperado) << ultima();
      orvane::uitest::fotografar(f, "localizar-itordcompra");
    };
    EXPECT_EQ(ui::view::LocalizarItOrdCompra(), "");
  }
}

// The lot's purchase and production orders refuse on exit a code the company
// has no record of, each with its own table word.
TEST_F(BuscaLoteEntrada, TheOrderCodesMustNameARecord) {
  conduzir.passo = [&](QDialog& d) {
    const auto sair = [&](const char* edit, const char* texto) {
      person.clear();
      auto* e = d.findChild<QLineEdit*>(edit);
      EXPECT_NE(e, nullptr) << edit;
      if (!e) return std::string("no edit");
      e->setFocus();
      e->setText(QString::fromUtf8(texto));
      QFocusEvent fora(QEvent::FocusOut);
      QApplication::sendEvent(e, &fora);
      return person.messages().empty() ? std::string() : person.messages().back().text;
    };
    EXPECT_EQ(sair("edtcdordcompra", "9"), "Código 9 inexistente na tabela Ordem de Compra");
    EXPECT_EQ(sair("edtcdordcompra", "1"), "");
    EXPECT_EQ(sair("edtcdordproducao", "41"), "Código 41 inexistente na tabela ordem de produção");
    EXPECT_EQ(sair("edtcdordproducao", "40"), "");
    d.reject();
  };
  EXPECT_EQ(ui::view::LocalizarItOrdCompra(), "");
}

TEST_F(BuscaLoteEntrada, TheChosenLotsComeOnePerLineWithTheirHoneyData) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarItOrdCompra&>(d);
    cor(d, "0", "150");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 3) << ultima();
    q.first();
    q.next();
    EXPECT_EQ(q.field("nmtpflorada").asString(), "EUCALIPTO");
    EXPECT_EQ(q.field("nmtpestadomel").asString(), "CRISTALIZADO");
    EXPECT_EQ(q.field("nmtppreestufa").asString(), "ESTUFA A");
    EXPECT_EQ(q.field("nmordproducaoclassificacao").asString(), "EXPORTACAO");
    EXPECT_EQ(q.field("dstag").asString(), "TAG-9");
    // The lot of the second item status in blue bold, the others plain.
    EXPECT_TRUE(f.EstiloLinha(q).bold);
    q.first();
    EXPECT_FALSE(f.EstiloLinha(q).bold);
    // No row marked: the footer sums every lot; the marked ones then.
    f.grd()->view()->clearSelection();
    EXPECT_DOUBLE_EQ(rodape(f, "QTITEM"), 300.0);
    f.grd()->view()->selectAll();
    EXPECT_DOUBLE_EQ(rodape(f, "QTITEM"), 300.0);
    f.grd()->view()->clearSelection();
    f.grd()->view()->selectRow(0);
    EXPECT_DOUBLE_EQ(rodape(f, "QTITEM"), 100.0);
    EXPECT_DOUBLE_EQ(rodape(f, "NUCOR"), 10.0);
    f.grd()->view()->selectAll();
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarItOrdCompra(), "101\r102\r103");
  // Cancel hands nothing over; the record form's search takes the first lot.
  conduzir.passo = [&](QDialog& d) {
    dynamic_cast<ui::view::TfrmLocalizarItOrdCompra&>(d).grd()->view()->selectAll();
    d.reject();
  };
  EXPECT_EQ(ui::view::LocalizarItOrdCompra(), "");
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarItOrdCompra&>(d);
    f.grd()->view()->clearSelection();
    f.grd()->view()->selectRow(1);
    f.accept();
  };
  EXPECT_EQ(ui::PesquisarTabela("itordcompra"), 102);
}

}  // namespace
}  // namespace orvane::uitest

#pragma once
// The production-order form offscreen over a database copy: an order 40 of
// type 3 for product 500 (units KG and CX), the raw materials 501 and 502,
// the equipment type 1; helpers that type into its cells and editors, find
// its grids and pages and run its actions as a person does.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "production/orders/view/ordproducao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"

namespace orvane::production::telatest {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
using orvane::production::view::TfrmOrdProducao;

class TelaOrdProducao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'KG')");
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 902, 'CX')");
    // Complete products of a type that keeps stock: the form refuses others.
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 2, 'SERVICO', 'N')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 1, 'GERAL')");
    // The session's lists, as the login loads them.
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
    orvane::stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, vlcusto, "
         "cdtpproduto, cdgrupo, cdorigem) values (1, 500, 'MESA DE ACO', 'S', 'S', '04', 901, 0, 1, 1, '0')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdunidade2, "
         "prunidade, bodividir, vlcusto, cdtpproduto, cdgrupo, cdorigem) values (1, 501, 'CHAPA', 'S', 'S', '01', 901, "
         "902, 1000, 'S', 100, 1, 1, '0')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdunidade2, "
         "prunidade, bodividir, vlcusto, cdtpproduto, cdgrupo, cdorigem) values (1, 502, 'PARAFUSO', 'S', 'S', '01', "
         "901, 902, 12, 'N', 2, 1, 1, '0')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vlpreparacao, vloperacao) "
         "values (1, 1, 'CORTE', 'S', 50, 40)");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 3, 'SERIE')");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 7, 'CALDEIRARIA')");
    exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
         "qtitem, dtemissao) values (1, 40, 3, 1, 500, '500', 10, '2027-03-01')");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The cell of the grid's current row takes the value as typed into it.
  static void celula(widgets::DataGrid& g, const std::string& campo, const QVariant& valor) {
    const auto& cols = g.columns();
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (cols[i].key() == campo) {
        widgets::DatasetModel& m = g.model();
        // A row being appended is the model's last.
        const int linha = g.dataset()->state() == db::Dataset::State::Insert ? m.rowCount() - 1
                                                                              : g.dataset()->recNo() - 1;
        ASSERT_TRUE(m.setData(m.index(linha, static_cast<int>(i)), valor, Qt::EditRole)) << campo;
        return;
      }
    FAIL() << "no column " << campo;
  }
  static void digitar(QWidget& form, const char* nome, const QString& texto) {
    auto* e = form.findChild<QLineEdit*>(nome);
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  static widgets::DataGrid& grade(QWidget& form, const char* nome) {
    auto* g = form.findChild<widgets::DataGrid*>(nome);
    EXPECT_NE(g, nullptr) << nome;
    return *g;
  }
  static QString titulo(TfrmOrdProducao& f, const char* pagina) {
    QWidget* w = f.findChild<QWidget*>(pagina);
    return f.paginas()->tabText(f.paginas()->indexOf(w));
  }
  static bool paginaVisivel(TfrmOrdProducao& f, const char* pagina) {
    return f.paginas()->isTabVisible(f.paginas()->indexOf(f.findChild<QWidget*>(pagina)));
  }
  void acionar(TfrmOrdProducao& f, const char* acao) {
    QAction* a = f.acao(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
    QApplication::processEvents();
  }
  bool mensagem(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  }
  orvane::persistence::Tdtmmain dtm;
};

// The figures of the header and its lines as the person types them.
class TelaOrdProducaoLinhas : public TelaOrdProducao {
 protected:
  void SetUp() override {
    TelaOrdProducao::SetUp();
    exec("update tpordproducao set boapontamento='S', booutros='S', boitordproducaolotesaida='S', borecurso='S' "
         "where cdempresa=1 and cdtpordproducao=3");
  }
  // A time typed as the person types it into a cell.
  static QVariant hora(const char* texto) { return QString::fromUtf8(texto); }
};

}  // namespace orvane::production::telatest

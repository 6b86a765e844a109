// "Localizar Produto" offscreen: the name typed (anywhere, "Início"), the delay
// that makes three quick keystrokes one query, "Ativado" off, thickness, the
// stock colours, "&Novo" and the presets of each call.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/db/query.h"
#include "ui/search/view/localizar_produto.h"
#include "tests/stock/requisitions/view_fixture.h"

namespace orvane::stock::teste {
namespace {

using ui::view::TfrmLocalizarProduto;
using Texto = ui::TLocalizarProduto::Texto;

class LocalizarProduto : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    anterior_ = TfrmLocalizarProduto::intervalo();
    TfrmLocalizarProduto::intervalo() = 40;
    produto(11, "ABC PARAFUSO", 5);
    produto(12, "PORCA XABC", 0);
    produto(13, "ARRUELA", -2);
    exec("update produto set boativar='S' where cdempresa=1");
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::instalarNovoProdutoRapido({});
    TfrmLocalizarProduto::intervalo() = anterior_;
    TelaEstoque::TearDown();
  }
  static std::string nomes(TfrmLocalizarProduto& f) {
    std::string s;
    db::Query& q = f.modeloProduto().query();
    if (!q.active()) return "fechada";
    for (q.first(); !q.eof(); q.next()) s += q.field("nmproduto").asString() + "|";
    q.first();
    return s;
  }
  int anterior_ = 500;
};

TEST_F(LocalizarProduto, NomeContemOuComecaETeclasRapidasUmaConsulta) {
  TfrmLocalizarProduto f;
  QLineEdit* nome = f.edit(Texto::nmproduto);
  nome->setText("A");
  nome->setText("AB");
  nome->setText("ABC");
  EXPECT_TRUE(f.timer(Texto::nmproduto)->isActive());
  EXPECT_EQ(f.consultas(), 0);
  // The pause ends the typing: one query then, however late a loaded machine
  // fires the timer, and none after it.
  QElapsedTimer espera;
  espera.start();
  while (f.consultas() == 0 && espera.elapsed() < 20000) QTest::qWait(5);
  QTest::qWait(100);
  EXPECT_EQ(f.consultas(), 1);
  EXPECT_EQ(nomes(f), "ABC PARAFUSO|PORCA XABC|");
  EXPECT_TRUE(f.btnOk()->isEnabled());
  f.inicio(Texto::nmproduto)->setChecked(true);
  EXPECT_EQ(nomes(f), "ABC PARAFUSO|");
}

TEST_F(LocalizarProduto, DesativadosEmVermelhoRiscado) {
  exec("update produto set boativar='N' where cdproduto=12");
  TfrmLocalizarProduto f;
  f.ckbboativar()->setChecked(false);
  EXPECT_EQ(nomes(f), "PORCA XABC|");
  db::Query& q = f.modeloProduto().query();
  q.first();
  const auto s = TfrmLocalizarProduto::EstiloLinha(q);
  ASSERT_TRUE(s.color.has_value());
  EXPECT_EQ(*s.color, 0x0000FFu);
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.strikeOut);
  f.ckbboativar()->setChecked(true);
  EXPECT_EQ(nomes(f), "ABC PARAFUSO|ARRUELA|");
  q.first();
  EXPECT_FALSE(TfrmLocalizarProduto::EstiloLinha(q).strikeOut);
}

TEST_F(LocalizarProduto, EspessuraECoresDoEstoque) {
  exec("update produto set qtestmin=10 where cdproduto=11");
  exec("update produto set qtespessura=2.5 where cdproduto=13");
  TfrmLocalizarProduto f;
  f.edtqtespessura()->setValue(2.5);
  EXPECT_NE(f.modeloProduto().Consulta().find("qtespessura=2.5"), std::string::npos);
  EXPECT_EQ(nomes(f), "ARRUELA|");
  f.edtqtespessura()->setValue(0);
  for (QAction* a : f.exibir()->actions())
    if (a->objectName() == "actqtestmin") a->setChecked(true);
  f.FiltrarProdutos();
  db::Query& q = f.modeloProduto().query();
  ASSERT_TRUE(q.hasField("qtestmin"));
  std::map<std::string, platform::widgets::RowStyle> estilos;
  for (q.first(); !q.eof(); q.next())
    estilos[q.field("nmproduto").asString()] =
        TfrmLocalizarProduto::EstiloCelula(q, "QTESTOQUE", TfrmLocalizarProduto::EstiloLinha(q));
  EXPECT_EQ(estilos["ABC PARAFUSO"].color.value_or(0), 0x8B8B00u);  // 5 below the minimum 10
  EXPECT_TRUE(estilos["ABC PARAFUSO"].bold);
  EXPECT_EQ(estilos["ARRUELA"].color.value_or(0), 0x0000FFu);  // -2
  EXPECT_TRUE(estilos["ARRUELA"].underline);
  EXPECT_EQ(estilos["PORCA XABC"].color.value_or(0), 0x0000FFu);  // 0
  EXPECT_FALSE(estilos["PORCA XABC"].underline);
}

TEST_F(LocalizarProduto, NovoDevolveONovoCodigo) {
  std::string nomeRecebido;
  ui::instalarNovoProdutoRapido([&](const ui::TParametroLocalizarProduto& p) -> std::int64_t {
    nomeRecebido = p.nmproduto;
    return 77;
  });
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarProduto&>(d);
    EXPECT_TRUE(f.btnNovo()->isVisible());
    f.edit(Texto::nmproduto)->setText("novo item");
    f.btnNovo()->click();
  }};
  EXPECT_EQ(ui::view::LocalizarProdutosMultiplos("bomovto", true), "77");
  EXPECT_EQ(nomeRecebido, "NOVO ITEM");
}

TEST_F(LocalizarProduto, CadaChamadaComSeusPresets) {
  exec("update produto set bomovto='S' where cdproduto=11");
  exec("update produto set bomovto='N' where cdproduto<>11");
  std::string vistos;
  auto escolher = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarProduto&>(d);
    if (!f.modeloProduto().query().active()) f.FiltrarProdutos();
    vistos += nomes(f) + ";";
    f.btnOk()->click();
  };
  passos.passos = {escolher, escolher};
  EXPECT_EQ(ui::view::LocalizarProdutosMultiplos("bomovto", false), "11");
  EXPECT_EQ(ui::view::LocalizarProduto(), 11);
  EXPECT_EQ(vistos, "ABC PARAFUSO|;ABC PARAFUSO|ARRUELA|PORCA XABC|;");  // the module's restriction gone
}

}  // namespace
}  // namespace orvane::stock::teste

// "Localizar Produto" offscreen: the name typed (anywhere, "Início"), the delay
// that makes three quick keystrokes one query, "Ativado" off, thickness, the
// stock colours, "&Novo" and the presets of each call.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "masterdata/reference/model/tabelas.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "session/classe/sessao.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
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
  // The list once the newest search, run off the screen thread, has come.
  static std::string nomes(TfrmLocalizarProduto& f) {
    f.AguardarLocalizar();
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
  while (f.consultas() == 0 && espera.elapsed() < 120000) QTest::qWait(5);
  EXPECT_EQ(f.consultas(), 1);
  EXPECT_FALSE(f.timer(Texto::nmproduto)->isActive()) << "no second query to come";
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

// The lookups of text codes and of sizes narrow the list; the similar products
// of the current row show under it only where the company keeps them.
class LocalizarProdutoListas : public LocalizarProduto {
 protected:
  void SetUp() override {
    LocalizarProduto::SetUp();
    dtm.confire.open(conn.settings());
    persistence::setDtmmain(&dtm);
    exec("insert into tamanho (cdempresa, cdtamanho, nmtamanho) values (1, 7, 'GRANDE')");
    exec("update produto set cdtamanho=7, cdtpitem='04', nusticms='10' where cdempresa=1 and cdproduto=11");
    exec("update produto set nusticms='00' where cdempresa=1 and cdproduto<>11");
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    LocalizarProduto::TearDown();
  }
  static void escolher(QComboBox* c, const QVariant& v) { c->setCurrentIndex(std::max(0, c->findData(v))); }
  persistence::Tdtmmain dtm;
};

TEST_F(LocalizarProdutoListas, TextoETamanhoFiltram) {
  TfrmLocalizarProduto f;
  f.FiltrarProdutos();
  ASSERT_EQ(nomes(f), "ABC PARAFUSO|ARRUELA|PORCA XABC|");
  struct Caso {
    const char* combo;
    QVariant valor;
    const char* lista;
  };
  const Caso casos[] = {
      {"cbxcdtpitem", QString("04"), "ABC PARAFUSO|"},
      {"cbxcdtpitem", QString(), "ABC PARAFUSO|ARRUELA|PORCA XABC|"},
      {"cbxnusticms", QString("00"), "ARRUELA|PORCA XABC|"},
      {"cbxnusticms", QString(), "ABC PARAFUSO|ARRUELA|PORCA XABC|"},
      {"cbxcdtamanho", QVariant::fromValue<qlonglong>(7), "ABC PARAFUSO|"},
  };
  // The item-type criterion carries its own caption, accent included.
  QString rotulo;
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->buddy() == f.findChild<QComboBox*>("cbxcdtpitem")) rotulo = l->text();
  EXPECT_EQ(rotulo.toStdString(), "Tipo Ítem");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.combo) + " " + c.valor.toString().toStdString());
    auto* combo = f.findChild<QComboBox*>(c.combo);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(c.valor.toString().isEmpty() || combo->findData(c.valor) > 0);
    escolher(combo, c.valor);
    EXPECT_EQ(nomes(f), c.lista);
  }
}

// A caller's unit narrows the list to the products of that unit; a unit not
// registered yet is registered, and the list has none of its products.
TEST_F(LocalizarProdutoListas, AUnidadeDoChamadorFiltraEUmaNovaECadastrada) {
  TfrmLocalizarProduto::instalarUnidadeDoNome(&masterdata::TModelUnidade::InserirUnidadeSeNaoExistir);
  struct Volta {
    ~Volta() { TfrmLocalizarProduto::instalarUnidadeDoNome({}); }
  } volta;
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 95, 'PCTESTE')");
  exec("update produto set cdunidade=95 where cdempresa=1 and cdproduto=11");
  const struct {
    const char* nmunidade;
    const char* lista;
  } casos[] = {{"pcteste", "ABC PARAFUSO|"}, {"FARDOTESTE", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nmunidade);
    std::string vistos;
    passos.passos = {[&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarProduto&>(d);
      if (!f.modeloProduto().query().active()) f.FiltrarProdutos();
      vistos = nomes(f);
      f.btnCancelar()->click();
    }};
    ui::TParametroLocalizarProduto p;
    p.nmunidade = c.nmunidade;
    ui::view::LocalizarProdutoParametros(p);
    EXPECT_EQ(vistos, c.lista);
  }
  EXPECT_EQ(persistence::TGetSQL::getInt("select count(*) from unidade where cdempresa=1 and nmunidade='FARDOTESTE'"), 1);
}

// The result grid's captions are the columns' own (not their toggles'), and
// the code columns of the type, item type, material, shape and standard show
// the name of their row; "Tipo Produto" has its toggle.
TEST_F(LocalizarProdutoListas, ColunasComSeusTitulosENomesDasListas) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto) values (1, 3, 'REVENDA')");
  exec("update produto set cdtpproduto=3 where cdempresa=1 and cdproduto=11");
  // A company that reads every row: the footer shows its sums.
  app::TSessao& sessao = *app::TSessao::instance();
  const std::string todos = sessao.empresa.boallrecords;
  sessao.empresa.boallrecords = "S";
  TfrmLocalizarProduto f;
  f.show();
  for (const char* acao : {"actcdtpproduto", "actcdtpitem", "actnmunidade2", "actcdcodfornecedor", "actqtpedido"}) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  f.edit(Texto::nmproduto)->setText("ABC PARAFUSO");
  f.disparar(Texto::nmproduto);
  ASSERT_EQ(nomes(f), "ABC PARAFUSO|");
  platform::widgets::DataGrid& g = *f.grd();
  auto coluna = [&](const char* campo) {
    const int c = g.model().columnOf(campo);
    EXPECT_GE(c, 0) << campo;
    return c;
  };
  const struct {
    const char* campo;
    const char* titulo;
    const char* texto;  // of the row, or null
    bool soma;          // added up in the footer
  } casos[] = {{"nmunidade2", "UN2", nullptr, false},
               {"cdcodfornecedor", "Cod fornecedor", nullptr, false},
               {"qtpedido", "Pedido", nullptr, true},
               {"qtestoque", "Estoque", nullptr, true},
               {"nusticms", "ST ICMS", nullptr, false},
               {"cdtpproduto", "Tipo Produto", "REVENDA", false},
               {"cdtpitem", "Tipo Item", "Produto Acabado", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const int k = coluna(c.campo);
    if (k < 0) continue;
    EXPECT_EQ(g.model().column(k).caption, c.titulo);
    EXPECT_EQ(g.model().column(k).footer == platform::widgets::Summary::Sum, c.soma);
    if (c.texto) {
      EXPECT_TRUE(g.model().column(k).visible);
      EXPECT_EQ(g.rows().index(0, k).data(Qt::DisplayRole).toString().toStdString(), c.texto);
      EXPECT_GE(g.view()->columnWidth(k), g.view()->fontMetrics().horizontalAdvance(QString::fromUtf8(c.texto)) + 6)
          << "the name is cut";
    }
  }
  EXPECT_EQ(core::displayText(g.footerValue("qtestoque")), "5");
  EXPECT_TRUE(g.footerVisible());
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 740);
    QApplication::processEvents();
    f.grab().save(QString::fromUtf8(dir) + "/localizar-produto-colunas.png");
  }
  sessao.empresa.boallrecords = todos;
}

TEST_F(LocalizarProdutoListas, SimilaresDaLinhaAtual) {
  exec("insert into produtosimilar (cdempresa, cdprodutoorigem, cdproduto) values (1, 11, 13)");
  app::TSessao::instance()->empresa.boprodutosimilar = "S";
  TfrmLocalizarProduto f;
  f.show();
  f.edit(Texto::nmproduto)->setText("ABC");
  f.disparar(Texto::nmproduto);
  db::Query& q = f.modeloProduto().query();
  ASSERT_EQ(nomes(f), "ABC PARAFUSO|PORCA XABC|");
  q.first();
  EXPECT_TRUE(f.grdsimilar()->isVisible());
  db::Query& s = f.modeloProduto().similares();
  ASSERT_TRUE(s.active());
  EXPECT_EQ(s.recordCount(), 1);
  EXPECT_EQ(s.field("nmproduto").asString(), "ARRUELA");
  // The similar products show the fixed fields the list keeps behind its toggles.
  for (platform::widgets::DataGrid* g : {f.grd(), f.grdsimilar()}) {
    const int k = g->model().columnOf("nuclfiscal");
    ASSERT_GE(k, 0);
    EXPECT_EQ(g->model().column(k).visible, g == f.grdsimilar());
  }
  q.next();  // PORCA XABC has none
  EXPECT_FALSE(f.grdsimilar()->isVisible());
  q.first();
  EXPECT_TRUE(f.grdsimilar()->isVisible());
  // Its own caption, filter row and navigator, all inside the dialog on a
  // 1366x768 screen.
  auto* filtro = f.findChild<QAction*>("actfiltrosimilar");
  ASSERT_NE(filtro, nullptr);
  filtro->trigger();
  EXPECT_TRUE(filtro->isChecked());
  f.resize(1366, 740);
  QApplication::processEvents();
  for (const char* nome : {"bdcsimilar", "grdsimilar", "navsimilar", "grd"}) {
    auto* w = f.findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr) << nome;
    EXPECT_TRUE(w->isVisible()) << nome;
    EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint()), w->size()))) << nome;
  }
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    f.grab().save(QString::fromUtf8(dir) + "/localizar-produto-similar.png");

  app::TSessao::instance()->empresa.boprodutosimilar = "N";
  f.FiltrarProdutos();
  EXPECT_FALSE(f.modeloProduto().similares().active());
  EXPECT_FALSE(f.grdsimilar()->isVisible());
}

// A column the person shows through "Exibir" is shown again at the next
// opening of the search, for that user.
TEST_F(LocalizarProduto, ExibirGuardadoPorUsuario) {
  {
    TfrmLocalizarProduto f;
    QAction* ncm = f.findChild<QAction*>("actnuclfiscal");
    ASSERT_NE(ncm, nullptr);
    EXPECT_FALSE(ncm->isChecked());
    ncm->trigger();
    EXPECT_TRUE(ncm->isChecked());
  }
  EXPECT_EQ(num("select count(*) from usuarioaction where cdusuario=1"), 1);
  bool marcada = false;
  passos.passos = {[&](QDialog& d) {
    marcada = d.findChild<QAction*>("actnuclfiscal")->isChecked();
    d.reject();
  }};
  ui::view::LocalizarProduto();
  EXPECT_TRUE(marcada);
}

// Some toggles carry their criteria with them: the thickness calculator and
// its label follow "Espessura", and the "&Dimensional" tab shows while any of
// its columns does; "Material" brings its lookup but not the tab.
TEST_F(LocalizarProduto, ExibirLevaOsCriterios) {
  TfrmLocalizarProduto f;
  f.show();
  auto* pgc = f.findChild<QTabWidget*>("pgc");
  ASSERT_NE(pgc, nullptr);
  auto aba = [&](const char* nome) { return pgc->isTabVisible(pgc->indexOf(f.findChild<QWidget*>(nome))); };
  auto* esp = f.findChild<QDoubleSpinBox*>("edtqtespessura");
  auto* mat = f.findChild<QComboBox*>("cbxcdmaterial");
  ASSERT_NE(esp, nullptr);
  ASSERT_NE(mat, nullptr);
  EXPECT_FALSE(aba("tbsdimensional"));
  EXPECT_FALSE(aba("tbsoutros"));
  EXPECT_FALSE(aba("tbstag"));
  EXPECT_TRUE(aba("tbscaracteristicas"));
  f.findChild<QAction*>("actcdmaterial")->trigger();
  EXPECT_FALSE(mat->isHidden());
  EXPECT_FALSE(f.findChild<QLabel*>("lblcdmaterial")->isHidden());
  EXPECT_FALSE(aba("tbsdimensional"));
  EXPECT_TRUE(esp->isHidden());
  f.findChild<QAction*>("actqtespessura")->trigger();
  EXPECT_TRUE(aba("tbsdimensional"));
  EXPECT_FALSE(esp->isHidden());
  bool rotulo = false;
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->buddy() == esp) rotulo = !l->isHidden();
  EXPECT_TRUE(rotulo);
  f.findChild<QAction*>("actqtespessura")->trigger();
  EXPECT_FALSE(aba("tbsdimensional"));
  EXPECT_TRUE(esp->isHidden());
  f.findChild<QAction*>("actdstag2")->trigger();
  EXPECT_TRUE(aba("tbstag"));
  EXPECT_FALSE(f.findChild<QCheckBox*>("ckbdstag2")->isHidden());
  EXPECT_TRUE(f.findChild<QLineEdit*>("edtdstag1")->isHidden());
  // At the common screen size the colour box of "Características" is not
  // squeezed beside the size box.
  f.resize(1366, 768);
  pgc->setCurrentWidget(f.findChild<QWidget*>("tbscaracteristicas"));
  QApplication::processEvents();
  auto* tamanho = f.findChild<QComboBox*>("cbxcdtamanho");
  auto* cor = f.findChild<QComboBox*>("cbxcdcor");
  ASSERT_NE(tamanho, nullptr);
  ASSERT_NE(cor, nullptr);
  EXPECT_GE(cor->width() * 2, tamanho->width()) << cor->width() << " beside " << tamanho->width();
}

// The supplier's name typed ahead gives its code (and the list), Backspace
// empties both; the group comes from its search and an unknown level is refused.
TEST_F(LocalizarProduto, FornecedorDigitadoEGrupoPelaBusca) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, dsendereco) values "
       "(1, 5, 'ACME FERRAGENS', 'ACME FERRAGENS LTDA', 'J', 'RUA A')");
  exec("update produto set cdfornecedor=5 where cdempresa=1 and cdproduto=11");
  uitest::ScriptedPesquisas busca;
  ui::setPesquisas(&busca);
  // The supplier's hint as master data installs it with its forms.
  TfrmLocalizarProduto::instalarDicaFornecedor(&masterdata::TFornecedor::hintRzsocialDireto);
  TfrmLocalizarProduto f;
  f.show();
  const int antes = f.consultas();
  QTest::keyClicks(f.edtnmfornecedor(), "acm");
  EXPECT_EQ(f.edtnmfornecedor()->text(), "ACME FERRAGENS");
  EXPECT_EQ(f.edit(Texto::cdfornecedor)->text(), "5");
  EXPECT_NE(f.lblfornecedor()->toolTip().indexOf("RUA A"), -1) << f.lblfornecedor()->toolTip().toStdString();
  // Until the supplier's code, filled in, has had its pause and its query,
  // however late a loaded machine fires the timer.
  QElapsedTimer espera;
  espera.start();
  while ((f.consultas() == antes || f.timer(Texto::cdfornecedor)->isActive()) && espera.elapsed() < 120000)
    QTest::qWait(5);
  EXPECT_EQ(nomes(f), "ABC PARAFUSO|");
  QTest::keyClick(f.edtnmfornecedor(), Qt::Key_Backspace);
  EXPECT_EQ(f.edtnmfornecedor()->text(), "");
  EXPECT_EQ(f.edit(Texto::cdfornecedor)->text(), "");
  EXPECT_EQ(f.lblfornecedor()->toolTip(), "");

  busca.textos = {"1"};
  QTest::keyClick(f.edit(Texto::nunivel), Qt::Key_F11);
  EXPECT_EQ(f.edit(Texto::nunivel)->text(), "1");
  EXPECT_EQ(f.findChild<QLabel*>("lblnmgrupo")->text(), "GERAL");
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar grupo 0"}));
  f.edit(Texto::nunivel)->setText("9");
  emit f.edit(Texto::nunivel)->editingFinished();
  EXPECT_EQ(ultima(), "Código 9 inexistente na tabela GRUPO");
  ui::setPesquisas(nullptr);
}

}  // namespace
}  // namespace orvane::stock::teste

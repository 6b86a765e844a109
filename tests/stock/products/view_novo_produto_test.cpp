// "Novo Produto" offscreen: opened by the product search's "&Novo" with the
// typed name, saved, and the new code handed back to the search's caller; the
// factory code unique when the company says so; the required fields.
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "tests/ui/foto.h"
#include "session/classe/sessao.h"
#include "persistence/model/main.h"
#include "stock/products/view/novo_produto.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "tests/ui/fixture.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::teste {
namespace {

using ui::view::TfrmLocalizarProduto;
using view::TfrmNovoProduto;
using Texto = ui::TLocalizarProduto::Texto;

// Gives each test one existing product, number 11, against which duplicates are measured. Forms
// opened modally are driven by the functions in passos.passos; other tests hold the form
// themselves and work it step by step.
class NovoProduto : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    // The form's lists are the main data module's lookup lists.
    dtm.confire.open(conn.settings());
    persistence::setDtmmain(&dtm);
    ui::setPesquisas(&busca);
    exec("update grupo set boproduto='S' where cdempresa=1 and cdgrupo=1");
    // The only product at the start. Its name, code, factory code F-1 and alternative code ALT-1
    // are each repeated by some test to provoke a refusal.
    produto(11, "PARAFUSO ANTIGO");
    exec("update produto set cdcodfornecedor='F-1', cdalternativo='ALT-1' where cdempresa=1 and cdproduto=11");
    TfrmNovoProduto::Instalar();
  }
  // Everything installed globally is taken back before the base closes down, because the pointers
  // refer to members of this fixture that are about to be destroyed.
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::instalarNovoProdutoRapido({});
    ui::setPesquisas(nullptr);
    persistence::setDtmmain(nullptr);
    TelaEstoque::TearDown();
  }
  // A value into the edit or list of that column.
  static void por(TfrmNovoProduto& f, const std::string& coluna, const std::string& v) {
    // The widgets carry the names of their columns, so the kind of widget found decides the way
    // in: a list is chosen by its value, an edit takes the text.
    if (f.findChild<QComboBox*>(QString::fromStdString(coluna)))
      f.escolher(coluna, v);
    else
      f.edit(coluna)->setText(QString::fromStdString(v));
  }
  // Fills a form that could be saved apart from its name, then lays the test's own values over it.
  // They come last so that they win, as an empty "cdorigem" does over the "0", and they are
  // applied in the alphabetical order of the map, not in the order written.
  static void preencher(TfrmNovoProduto& f, const std::map<std::string, std::string>& valores) {
    f.edit("nunivel")->setText("1");
    // Setting text from code does not count as leaving the edit, so the step that looks the group
    // up is called by hand.
    f.grupoSaiu();
    por(f, "cdtpitem", "00");
    por(f, "cdtpproduto", "1");
    por(f, "cdorigem", "0");
    por(f, "cdunidade", "1");
    por(f, "nuclfiscal", "84713012");
    for (const auto& [coluna, v] : valores) por(f, coluna, v);
  }
  // One showing of the form: filled, saved; a refused save is cancelled.
  std::function<void(QDialog&)> salvar(std::map<std::string, std::string> valores) {
    // The values are captured by copy because the function runs later, when the form is shown, and
    // the parameter is gone by then.
    return [valores](QDialog& d) {
      auto& f = dynamic_cast<TfrmNovoProduto&>(d);
      preencher(f, valores);
      f.btnsalvar()->click();
      // A refused save leaves the form open, and the call that showed it would never return;
      // cancelling ends it.
      if (d.isVisible() && d.result() != QDialog::Accepted) f.btncancelar()->click();
    };
  }
  // Starts at 1 with product 11, so 2 means that a product was saved and 1 that nothing was.
  std::int64_t produtos() { return num("select count(*) from produto where cdempresa=1"); }
  persistence::Tdtmmain dtm;
  uitest::ScriptedPesquisas busca;
};

TEST_F(NovoProduto, PelaPesquisaSalvaEDevolveONovoCodigo) {
  // The second step runs inside the first one's click on the new-product button. Once the form is
  // saved and closed, the search hands the new code on to its own caller.
  passos.passos = {[](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarProduto&>(d);
                     ASSERT_TRUE(f.btnNovo()->isEnabled());
                     // Typed in lower case here and expected in capitals on the form.
                     f.edit(Texto::nmproduto)->setText("porca nova");
                     f.btnNovo()->click();
                   },
                   [this](QDialog& d) {
                     auto& f = dynamic_cast<TfrmNovoProduto&>(d);
                     EXPECT_EQ(d.windowTitle(), "Novo Produto");
                     EXPECT_EQ(f.edit("nmproduto")->text(), "PORCA NOVA");
                     EXPECT_FALSE(f.ckbcontinuar()->isVisible());
                     // The function is built and called at once on this dialog. Without values of
                     // its own it leaves the name brought from the search as it is.
                     salvar({})(d);
                     EXPECT_EQ(f.lblnmgrupo()->text(), "GERAL");
                   }};
  const std::string codigo = ui::view::LocalizarProdutosMultiplos("bomovto", true);
  ASSERT_FALSE(codigo.empty());
  ASSERT_NE(codigo, "0");
  // Apart from the name and the group, the test gave none of these values: active "S", 90 and the
  // gross weight 1 are what the form puts in by itself.
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select nmproduto || '|' || cdgrupo || '|' || nunivel || '|' || boativar || '|' || nusticms || '|' || "
                "cast(psbruto as integer) from produto where cdempresa=1 and cdproduto=:c",
                {{"c", std::stoll(codigo)}}),
            "PORCA NOVA|1|1|S|90|1");
}

// The type chosen with the mouse from the box's list stays chosen (the list
// the box refreshes as it takes the focus is not refreshed under the click)
// and is the saved product's.
TEST_F(NovoProduto, OTipoEscolhidoNaListaComOMouseFicaEVaiParaOProduto) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto) values (1, 7, 'SERVICO X')");
  // Shown without a modal call, so that the test can click, look and click again between the
  // events.
  TfrmNovoProduto f(false);
  f.preparar({});
  f.show();
  // The list is refreshed as the box takes the focus, and focus events need an active window;
  // without it the case would not be exercised.
  QApplication::setActiveWindow(&f);
  preencher(f, {{"nmproduto", "PRODUTO DO MOUSE"}});
  uitest::fotografar(f, "novo-produto", false);
  QComboBox* c = f.lista("cdtpproduto");
  QTest::mouseClick(c, Qt::LeftButton);
  QAbstractItemView* lista = c->view();
  ASSERT_TRUE(lista->isVisible());
  // The item's rectangle is measured in the coordinates of the list's viewport, so the mouse
  // events must be sent to the viewport and not to the list.
  const QRect r = lista->visualRect(lista->model()->index(c->findText("SERVICO X"), 0));
  QTest::mouseMove(lista->viewport(), r.center());
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_FALSE(lista->isVisible());
  EXPECT_EQ(c->currentText(), "SERVICO X");
  // Leaving the box is a second chance for the choice to be lost, hence the same check again
  // before saving.
  f.edit("vlvenda")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(c->currentText(), "SERVICO X");
  f.btnsalvar()->click();
  EXPECT_EQ(num("select cdtpproduto from produto where cdempresa=1 and nmproduto='PRODUTO DO MOUSE'"), 7)
      << mensagens();
}

TEST_F(NovoProduto, ServicoSemNcmNemPesoEForaDoEstoque) {
  // A service outside the stock, whose type also allows a gross weight of zero; the form should
  // then open that weight at "0,00".
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bopsbrutozerado) "
       "values (1, 2, 'SERVICO', 'N', 'S', 'S')");
  // The unit chosen on the form is a goods unit; the service one is "UN".
  exec("update unidade set nmunidade='CX', boservico='N' where cdempresa=1 and cdunidade=1");
  // The form is filled with unit 1, now the goods unit CX, yet the saved product must have 97: for
  // a service the unit is found by its name.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 97, 'UN')");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<TfrmNovoProduto&>(d);
    // The common values give item type "00", type 1 and an NCM first. Choosing type 2 afterwards
    // has to turn the item type into "09" and hide the NCM, so the saved product has none although
    // one was filled in.
    preencher(f, {{"nmproduto", "MONTAGEM"}, {"cdtpproduto", "2"}});
    EXPECT_EQ(f.lista("cdtpitem")->currentData().toString(), "09");
    EXPECT_EQ(f.edit("psbruto")->text(), "0,00");
    EXPECT_EQ(f.edit("psliquido")->text(), "1,00");
    EXPECT_FALSE(f.edit("nuclfiscal")->isVisible());
    f.btnsalvar()->click();
  }};
  std::int32_t codigo = 0;
  ASSERT_TRUE(TfrmNovoProduto::NovoProduto({}, codigo, false));
  // The coalesce is needed because joining a null to a text makes the whole result null.
  EXPECT_EQ(persistence::TGetSQL::getStr("select cdtpitem || '|' || coalesce(nuclfiscal, '') || '|' || nusticms || '|' "
                                         "|| bomovto || '|' || cdunidade from produto where cdempresa=1 and cdproduto=:c",
                                         {{"c", codigo}}),
            "09||90|N|97")
      << "a service goes by the unit \"UN\"";
}

TEST_F(NovoProduto, CodigoDeFabricaRepetidoSoComUnico) {
  struct Caso {
    const char* unico;
    bool grava;
  };
  // The same product is tried twice with the factory code of product 11: with "S" it is refused,
  // with "N" it is saved.
  for (const Caso& c : {Caso{"S", false}, Caso{"N", true}}) {
    SCOPED_TRACE(c.unico);
    // Back to product 11 alone, so that the count of 1 or 2 below holds whatever the previous
    // round saved.
    exec("delete from produto where cdempresa=1 and cdproduto<>11");
    app::TSessao::instance()->empresa.boprodutocodfornecedorunico = c.unico;
    person.clear();
    passos.passos = {salvar({{"nmproduto", "ARRUELA NOVA"}, {"cdcodfornecedor", "F-1"}})};
    // Starting from -1 shows that the call itself sets the code: 0 when nothing was saved, a
    // positive number otherwise.
    std::int32_t codigo = -1;
    EXPECT_EQ(TfrmNovoProduto::NovoProduto({}, codigo, false), c.grava);
    EXPECT_EQ(produtos(), c.grava ? 2 : 1);
    if (c.grava) {
      EXPECT_GT(codigo, 0);
    } else {
      EXPECT_EQ(codigo, 0);
      EXPECT_EQ(ultima(),
                "Código do fornecedor duplicado com o produto 11.\rDigite outro código de fornecedor para continuar.");
    }
  }
}

TEST_F(NovoProduto, CamposObrigatoriosRecusados) {
  struct Caso {
    std::map<std::string, std::string> valores;
    const char* msg;
  };
  // Each case spoils one value and leaves the rest as preencher fills it, so only one rule can
  // answer. The code 4294967307 is 2^32 + 11: cut to 32 bits it would turn into 11, an existing
  // product, and give the wrong message.
  const Caso casos[] = {
      {{{"nmproduto", ""}}, "nome do produto é um campo obrigatório."},
      {{{"nmproduto", "X1"}, {"cdorigem", ""}}, "origem é um campo obrigatório."},
      {{{"nmproduto", "X2"}, {"cdunidade", ""}}, "unidade é um campo obrigatório."},
      {{{"nmproduto", "X3"}, {"nuclfiscal", "1234"}}, "NCM deve ter 8 caracteres."},
      {{{"nmproduto", "X4"}, {"cdproduto", "11"}}, "Código do produto já existe."},
      // A code beyond the Integer range is refused, not stored under another number.
      {{{"nmproduto", "X5"}, {"cdproduto", "4294967307"}}, "Código do produto inválido."},
      {{{"nmproduto", "PARAFUSO ANTIGO"}},
       "Produto PARAFUSO ANTIGO já existe no cadastro.\rAltere o nome para poder continuar."},
      {{{"nmproduto", "X6"}, {"cdalternativo", "ALT-1"}},
       "Código alternativo duplicado com o produto 11.\rDigite outro código alternativo para continuar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.msg);
    // Earlier messages are cleared so that the last one can only come from this case.
    person.clear();
    passos.passos = {salvar(c.valores)};
    std::int32_t codigo = -1;
    EXPECT_FALSE(TfrmNovoProduto::NovoProduto({}, codigo, false));
    EXPECT_EQ(ultima(), c.msg);
    // Still only product 11: no case may save before it refuses.
    EXPECT_EQ(produtos(), 1);
  }
}

// The tax box, the weights, the usage boxes and the "Dimensional" tab follow
// the company's regime and documents and the chosen type.
TEST_F(NovoProduto, OQueSeMostraSegueRegimeTipoEEmpresa) {
  // Type 3 is a taxed product with dimensions, type 4 a taxed service without stock; together with
  // the plain type 1 they cover the differences in the table below.
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, botributacao, "
       "bodimensional) values (1, 3, 'TRIBUTADO', 'S', 'N', 'S', 'S')");
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, botributacao) "
       "values (1, 4, 'SERVICO TRIBUTADO', 'N', 'S', 'S')");
  // A reference into the session's company, not a copy: changing it here changes what the form
  // reads.
  masterdata::TEmpresa& e = app::TSessao::instance()->empresa;
  e.bosaida = "N";
  e.bomovto = "S";
  struct Caso {
    std::int32_t regime;
    const char* tipo;
    const char* mostrados;
  };
  // Each list names the columns expected to show, in the order of the loop below. Regime 3 shows
  // the tax columns that type 3 adds to type 1, regime 4 adds the PIS recovery and the credit
  // base, regime 1 hides them all, and the service keeps only the PIS ones. "bosaida" appears
  // nowhere because the company has it off.
  const Caso casos[] = {
      {3, "1", "boicms borecuperaicms nuclfiscal psliquido bomovto borequisicao"},
      {3, "3",
       "boicms borecuperaicms boipi borecuperaipi nustipi bopis nuclfiscal psliquido qtlargura bomovto borequisicao"},
      {4, "3",
       "boicms borecuperaicms boipi borecuperaipi nustipi bopis borecuperapis cdbccalculocredito nuclfiscal "
       "psliquido qtlargura bomovto borequisicao"},
      {1, "3", "nuclfiscal psliquido qtlargura bomovto borequisicao"},
      {4, "4", "bopis borecuperapis cdbccalculocredito borequisicao"},
  };
  TfrmNovoProduto f(false);
  f.preparar({});
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.regime) + " " + c.tipo);
    // The regime has to be set before the type is chosen, since that choice is what brings the
    // form up to date. Three cases in a row use type 3, so choosing the same type again must work
    // too.
    e.cdtpregime = c.regime;
    f.escolher("cdtpproduto", c.tipo);
    // The form is never shown in this test, so a widget's own isVisible() would be false
    // throughout; mostrado is asked instead.
    std::string vistos;
    for (const char* coluna : {"boicms", "borecuperaicms", "boipi", "borecuperaipi", "nustipi", "bopis", "borecuperapis",
                               "cdbccalculocredito", "nuclfiscal", "psliquido", "qtlargura", "bosaida", "bomovto",
                               "borequisicao"})
      if (f.mostrado(coluna)) vistos += std::string(vistos.empty() ? "" : " ") + coluna;
    EXPECT_EQ(vistos, c.mostrados);
  }
}

TEST_F(NovoProduto, GrupoPelaBuscaEUnidadeNova) {
  TfrmNovoProduto f(false);
  f.preparar({});
  // One answer for one search; it is filled again before F11, which must lead to the same search
  // as the button.
  busca.textos = {"1"};
  f.btngrupo()->click();
  EXPECT_EQ(f.lblnmgrupo()->text(), "GERAL");
  // An emptied group has to clear the name beside it, which also makes sure that the "GERAL" seen
  // after F11 is a fresh answer.
  f.edit("nunivel")->clear();
  f.grupoSaiu();
  EXPECT_EQ(f.lblnmgrupo()->text(), "");
  busca.textos = {"1"};
  QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  QCoreApplication::sendEvent(f.edit("nunivel"), &f11);
  EXPECT_EQ(f.lblnmgrupo()->text(), "GERAL");
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar grupo 0", "Pesquisar grupo 0"}));

  passos.passos = {[](QDialog& d) {
    auto& t = dynamic_cast<ui::view::TfrmNovoTabela&>(d);
    t.edtNome()->setText("CAIXA");
    // In Qt, setText clears the modified mark and does not emit editingFinished, so both are
    // supplied by hand to match real typing.
    t.edtNome()->setModified(true);  // as typed
    emit t.edtNome()->editingFinished();
    t.actSalvar1Execute();
  }};
  f.btnunidade()->click();
  // The new unit must be in the list and already chosen, with the code the database gave it as the
  // item's value.
  EXPECT_EQ(f.lista("cdunidade")->currentText(), "CAIXA") << mensagens();
  EXPECT_EQ(f.lista("cdunidade")->currentData().toString().toStdString(),
            str("select cdunidade from unidade where cdempresa=1 and nmunidade='CAIXA'"));
}

// What the tax box, the usage boxes and the "Dimensional" tab hold is written;
// the flags the form has no box for are "N".
TEST_F(NovoProduto, GravaTributacaoUsoEDimensional) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, botributacao, "
       "bodimensional) values (1, 3, 'TRIBUTADO', 'S', 'N', 'S', 'S')");
  // Set before the form opens: under this regime, type 3 shows the IPI fields that the step fills
  // in.
  app::TSessao::instance()->empresa.cdtpregime = 3;
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<TfrmNovoProduto&>(d);
    // The map applies "alipi" before "cdtpproduto", so the rate also has to survive the change of
    // type that follows it.
    preencher(f, {{"nmproduto", "CHAPA"}, {"cdtpproduto", "3"}, {"alipi", "5,5"}, {"nustipi", "50"},
                  {"qtlargura", "1,25"}, {"dstag1", "lote a"}});
    EXPECT_TRUE(f.marca("bopedido")->isChecked());  // a new product goes everywhere
    EXPECT_TRUE(f.mostrado("qtlargura"));
    // One box is ticked and one unticked, each against what the test expects elsewhere, so the
    // saved "S" and "N" come from the boxes and not from fixed values.
    f.marca("boipi")->setChecked(true);
    f.marca("bopedido")->setChecked(false);
    f.btnsalvar()->click();
  }};
  std::int32_t codigo = 0;
  ASSERT_TRUE(TfrmNovoProduto::NovoProduto({}, codigo, false)) << mensagens();
  // The decimals are compared as hundredths: 5,5 gives 550 and 1,25 gives 125. The tag is stored
  // in capitals, "bosaida" keeps its starting "S", and "boicms" is "N" because it was not ticked.
  EXPECT_EQ(str("select boipi || '|' || cast(alipi * 100 as integer) || '|' || cast(qtlargura * 100 as integer) || "
                "'|' || dstag1 || '|' || bopedido || '|' || bosaida || '|' || bocritico || '|' || boicms || '|' || "
                "nustipi from produto where cdempresa=1 and cdproduto=:c",
                {{"c", codigo}}),
            "S|550|125|LOTE A|N|S|N|N|50");
}

}  // namespace
}  // namespace orvane::stock::teste

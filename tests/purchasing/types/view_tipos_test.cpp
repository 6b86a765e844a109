// The purchasing type forms offscreen over a real database copy: the copy of
// a type keeps every setting under the next code, a new purchase-order type
// follows the company's cost centres and chart of accounts, and a request
// type's default cost centre and chart account are stored by their level
// numbers (none when left empty, refused when they do not exist).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "purchasing/types/view/tpordcompra.h"
#include "purchasing/types/view/tppedidomaterial.h"
#include "platform/widgets/verticalgrid.h"
#include "purchasing/types/view/tpsolicitacao.h"
#include "ui/search/controller/localizar_produto.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"

namespace {

namespace db = orvane::platform::db;
using namespace orvane::purchasing::view;
using State = db::Dataset::State;

class TiposCompra : public orvane::uitest::SessionFixture {
 protected:
  // The base class runs first because dtm opens the same database copy, `file`. The module is then
  // published through setDtmmain as a plain pointer to a member of this fixture.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  // Clears the shared pointer before the fixture goes: dtm dies with the test object, and a
  // pointer left behind would dangle in the next test.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    // Actions are looked up by object name. The ASSERT ends only this helper, so the calling test
    // runs on after a missing action.
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // The type 11 of `tabela` copied from its form: code 12, named "Padrão12",
  // with the settings `ajustes` (one text) as `esperado`.
  // The name being typed shows in the title after `titulo` and the code.
  template <class Form>
  void copiar(const std::string& t, const std::string& ajustes, const std::string& esperado, const std::string& titulo) {
    SCOPED_TRACE(t);
    Form form;
    form.show();
    ASSERT_TRUE(form.Abrir(11));
    executar(form, "actcopiar");
    EXPECT_EQ(form.qry().field("cd" + t).asInt64(), 12) << ultima();
    EXPECT_EQ(form.qry().field("nm" + t).asString(), "Padrão12");
    // The settings are joined in SQL, where one null makes the whole concatenation null, so a
    // single setting lost in the copy fails the comparison.
    EXPECT_EQ(getStr("select " + ajustes + " from " + t + " where cdempresa = 1 and cd" + t + " = 12"), esperado);
    // The new name is typed but not saved: the title has to follow the field while the row is
    // still being edited, and cancel then drops the change.
    executar(form, "acteditar");
    form.qry().field("nm" + t).setString("OUTRO");
    auto* painel = form.template findChild<QLabel*>("pnl");
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->text().toStdString(), titulo + " 12 - OUTRO");
    form.qry().cancel();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TiposCompra, ACopyIsNamedAfterTheNewCodeAndKeepsEverySetting) {
  // In order the values read 3, S, S, 3, 1500.0000 and the message, which the copy must give back
  // as 3SS31500.0000Sujeito a aprovação. The amount shows four decimals because the column's scale
  // decides its text.
  exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, qtfornecedor, bovendedor, "
       "boordcompraaprovada, nucasadecimalvlunitario, vllimite, dsmensagem) values (1, 11, 'Padrão', 3, 'S', 'S', 3, "
       "1500, 'Sujeito a aprovação')");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boaprovacao, nuitemcasadecimal, pstara, "
       "tpfornecedortransportadora) values (1, 11, 'Padrão', 'S', 4, 12.5, 'T')");
  exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao, boordcompra, nucntcusto) values (1, "
       "11, 'Padrão', 'S', '1.01')");
  copiar<Tfrmtppedidomaterial>("tppedidomaterial",
                               "qtfornecedor || bovendedor || boordcompraaprovada || nucasadecimalvlunitario || "
                               "vllimite || dsmensagem",
                               "3SS31500.0000Sujeito a aprovação", "Tipo Cotação");
  copiar<Tfrmtpordcompra>("tpordcompra",
                          "boaprovacao || nuitemcasadecimal || cast(pstara as numeric(9,1)) || "
                          "tpfornecedortransportadora",
                          "S412.5T", "Tipo Ordem Compra");
  copiar<Tfrmtpsolicitacao>("tpsolicitacao", "boordcompra || nucntcusto", "S1.01", "Tipo Solicitação de Compras");
}

TEST_F(TiposCompra, ANewPurchaseOrderTypeFollowsTheCompanysCostCentresAndAccounts) {
  for (const char* uso : {"S", "N"}) {
    SCOPED_TRACE(uso);
    // Both flags change together and the form opens after the update. Running with S and with N
    // shows that the four fields follow the company: a fixed default would pass one round and fail
    // the other.
    exec("update empresa set bocntcusto = :u, boplconta = :u where cdempresa = 1", {{"u", std::string(uso)}});
    Tfrmtpordcompra form;
    form.show();
    executar(form, "actnovo");
    ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
    for (const char* c : {"bocntcusto", "bocntcustoobrigatorio", "boplconta", "boplcontaobrigatorio"})
      EXPECT_EQ(form.qry().field(c).asString() == "S", std::string(uso) == "S") << c;
    EXPECT_EQ(form.qry().field("tpfornecedortransportadora").asString(), "F");
    executar(form, "actcancelar");
  }
}

// The settings grids carry the captions users know, spelling included (a
// setting under another is indented).
TEST_F(TiposCompra, TheSettingsGridsShowTheirCaptions) {
  // Collects column 0 of the top-level rows of each settings grid on the form. Trimming removes
  // the indent of a setting placed under another, so the captions compare as plain text.
  auto legendas = [](QWidget& form) {
    std::vector<std::string> r;
    for (auto* g : form.findChildren<orvane::platform::widgets::VerticalGrid*>())
      for (int i = 0; i < g->model().rowCount(); ++i)
        r.push_back(g->model().data(g->model().index(i, 0), Qt::DisplayRole).toString().trimmed().toStdString());
    return r;
  };
  auto tem = [](const std::vector<std::string>& l, const std::string& t) {
    return std::find(l.begin(), l.end(), t) != l.end();
  };
  Tfrmtpordcompra oc;
  const auto l1 = legendas(oc);
  for (const char* t : {"Geral", "Adiantamento Fornececor", "Ítens", "Produto para pesagem"})
    EXPECT_TRUE(tem(l1, t)) << t;
  Tfrmtppedidomaterial pm;
  const auto l2 = legendas(pm);
  for (const char* t : {"Justificar mudançar de status", "Quantidade Fornecedor", "Obrigatório para produto dimensional"})
    EXPECT_TRUE(tem(l2, t)) << t;
  oc.show();
  orvane::uitest::fotografar(oc, "tpordcompra");
  pm.show();
  orvane::uitest::fotografar(pm, "tppedidomaterial");
}

// The header's further fields line up under "Código" and "Nome": each caption in
// a caption column, each box where the code's or the name's box starts.
TEST_F(TiposCompra, TheHeaderFieldsStandInTheColumnsOfCodeAndName) {
  Tfrmtpordcompra oc;
  Tfrmtpsolicitacao sc;
  const std::pair<QWidget*, std::vector<const char*>> casos[] = {
      {&oc, {"Tipo Frete", "Condição de Pagamento", "Transportadora - Considerar a tabela"}},
      {&sc, {"Centro de Custo Padrão", "Plano de Contas Padrão"}}};
  for (const auto& [form, rotulos] : casos) {
    // A fixed size and one pass of the event loop let the layouts settle; positions read earlier
    // would be those before the layout ran.
    form->resize(1366, 768);
    form->show();
    QApplication::processEvents();
    // Only a label with a buddy counts, since the buddy is the box whose position is compared
    // further down. A plain label of the same text is passed over, and no match gives nullptr.
    auto rotulo = [&](const QString& texto) -> QLabel* {
      for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == texto && l->buddy()) return l;
      return nullptr;
    };
    // Positions are taken relative to the form, because widgets under different parents have
    // coordinates that cannot be compared directly.
    auto x = [&](QWidget* w) { return w->mapTo(form, QPoint()).x(); };
    QLabel* codigo = rotulo(QStringLiteral("Código"));
    QLabel* nome = rotulo(QStringLiteral("Nome"));
    ASSERT_TRUE(codigo && nome);
    for (const char* texto : rotulos) {
      SCOPED_TRACE(texto);
      QLabel* l = rotulo(QString::fromUtf8(texto));
      ASSERT_NE(l, nullptr);
      EXPECT_TRUE(x(l) == x(codigo) || x(l) == x(nome)) << x(l);
      EXPECT_TRUE(x(l->buddy()) == x(codigo->buddy()) || x(l->buddy()) == x(nome->buddy())) << x(l->buddy());
    }
  }
}

// "Produto para pesagem": F11 on its row brings the product of the search; a
// typed product that does not exist keeps the type unsaved.
TEST_F(TiposCompra, TheWeighingProductComesFromTheSearchAndMustExist) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 5, 'GRANEL')");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 11, 'PESAGEM')");
  // The search is replaced by one that answers product 5 at once, so F11 needs no window and no
  // user.
  orvane::ui::instalarPesquisaProdutoParametros(
      [](const orvane::ui::TParametroLocalizarProduto&) { return std::int64_t{5}; });
  // The replaced search is global; the destructor takes it out on every way out of the test, a
  // failed ASSERT included.
  struct Limpar {
    ~Limpar() { orvane::ui::instalarPesquisaProdutoParametros(nullptr); }
  } limpar;
  Tfrmtpordcompra form;
  form.show();
  ASSERT_TRUE(form.Abrir(11));
  executar(form, "acteditar");
  // Setting 999 is accepted; the refusal comes on saving and leaves the row in edit. F11 then puts
  // 5 over 999 in that same edit, and the second save goes through.
  form.qry().field("cdproduto").setInt64(999);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Código 999 do Produto não existe.");
  EXPECT_NE(form.qry().state(), State::Browse);
  auto& g = form.grade();
  // F11 works on the current cell, so the row is found by its field name and column 1, the value
  // beside the caption, is made current first.
  g.setCurrentIndex(g.model().index(g.model().rowOf("cdproduto"), 1));
  QTest::keyClick(&g, Qt::Key_F11);
  EXPECT_EQ(form.qry().field("cdproduto").asInt64(), 5);
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdproduto from tpordcompra where cdempresa = 1 and cdtpordcompra = 11"), 5);
}

TEST_F(TiposCompra, ARequestTypeStoresItsDefaultsByLevelNumber) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 7, '1.01', 'PRODUÇÃO')");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 8, '3.1.01', 'MATERIAIS')");
  exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao, cdcntcusto, nucntcusto, cdplconta, "
       "nuplconta) values (1, 1, 'COMPRA', 7, '1.01', 8, '3.1.01')");
  Tfrmtpsolicitacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  // One edit from start to save. It begins with acteditar, so after a refused save the caller
  // cancels before using it again.
  auto gravar = [&](const char* nucntcusto, const char* nuplconta) {
    executar(form, "acteditar");
    form.qry().field("nucntcusto").setString(nucntcusto);
    form.qry().field("nuplconta").setString(nuplconta);
    executar(form, "actsalvar");
  };
  // The empty level number clears code 7 to null, shown as 0, while 3.1.01 finds account 8: 0/8.
  gravar("", "3.1.01");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select coalesce(cdcntcusto, 0) || '/' || coalesce(cdplconta, 0) from tpsolicitacao where "
                   "cdempresa = 1 and cdtpsolicitacao = 1"),
            "0/8");
  gravar("9.99", "3.1.01");
  EXPECT_EQ(ultima(), "Centro de Custo 9.99 inexistente.");
  EXPECT_NE(form.qry().state(), State::Browse);
  executar(form, "actcancelar");
  // The cost centre 1.01 exists here, so the refusal is the account's alone. The row still reads
  // 0/8 afterwards: the valid half was not stored either.
  gravar("1.01", "4");
  EXPECT_EQ(ultima(), "Plano de Contas 4 inexistente.");
  executar(form, "actcancelar");
  EXPECT_EQ(getStr("select coalesce(cdcntcusto, 0) || '/' || coalesce(cdplconta, 0) from tpsolicitacao where "
                   "cdempresa = 1 and cdtpsolicitacao = 1"),
            "0/8");
}

}  // namespace

// "Localizar Requisição de Materiais" offscreen: the list with its item
// counts, and the item picker: a requisition dropped twice adds its items
// once, an item dropped adds itself, and the list is empty on each entry.
#include <QApplication>
#include <cstdlib>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridmodel.h"
#include "session/classe/sessao.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "ui/search/view/localizar_requisicao.h"

namespace orvane::stock::teste {
namespace {

using ui::view::TfrmLocalizarRequisicao;

class LocalizarRequisicao : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    comEstoque(11, 10, "PARAFUSO");
    comEstoque(12, 10, "PORCA");
    requisicao(1, {{1, 11, 5, 2}, {2, 12, 3}});
    requisicao(2, {{3, 12, 1}});
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    TelaEstoque::TearDown();
  }
};

TEST_F(LocalizarRequisicao, ListaComContagemEObrigaCriterio) {
  TfrmLocalizarRequisicao f;
  f.btnFind()->click();
  EXPECT_NE(mensagens().find("É obrigatório o preenchimento de algum critério"), std::string::npos) << mensagens();
  f.edtcdrequisicao()->setText("1");
  f.btnFind()->click();
  db::Query& q = f.modeloRequisicao().query();
  ASSERT_TRUE(q.active());
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("nuitem").asInteger(), 2);
  EXPECT_EQ(q.field("qtaberta").asDouble(), 6);
  EXPECT_TRUE(f.btnOk()->isEnabled());
  // The footer adds up the items, their quantities, what was met and what is open.
  for (auto [campo, soma] : {std::pair{"nuitem", 2.0}, {"qtitem", 8.0}, {"qtatendida", 2.0}, {"qtaberta", 6.0}}) {
    const core::Value v = f.grd()->footerValue(campo);
    const double d = std::holds_alternative<double>(v)         ? std::get<double>(v)
                     : std::holds_alternative<std::int64_t>(v) ? static_cast<double>(std::get<std::int64_t>(v))
                     : std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v)
                                                               : -1;
    EXPECT_EQ(d, soma) << campo;
  }
}

// Enter in a criterion goes on to the next control; it neither searches nor
// closes the dialog.
TEST_F(LocalizarRequisicao, EnterPassaAoProximoControle) {
  TfrmLocalizarRequisicao f;
  f.show();
  f.edtcdrequisicao()->setText("1");
  f.btnFind()->click();
  ASSERT_TRUE(f.btnOk()->isEnabled());
  f.edtcdrequisicao()->setFocus();
  QTest::keyClick(f.edtcdrequisicao(), Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.findChild<QWidget*>("cbxcdtprequisicao"));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), 0);
}

// The cost-centre columns show only for a company that keeps cost centres.
TEST_F(LocalizarRequisicao, CentroDeCustoSoParaQuemUsa) {
  app::TSessao& s = *app::TSessao::instance();
  const std::string antes = s.empresa.bocntcusto;
  for (const char* bo : {"N", "S"}) {
    s.empresa.bocntcusto = bo;
    TfrmLocalizarRequisicao f;
    for (const char* campo : {"nunivel", "nmcntcusto"}) {
      const int k = f.grd()->model().columnOf(campo);
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(f.grd()->model().column(k).visible, std::string(bo) == "S") << campo << " " << bo;
    }
  }
  s.empresa.bocntcusto = antes;
}

// "Ord Prod" refuses on exit a code no production order of the company has.
TEST_F(LocalizarRequisicao, OrdemDeProducaoInexistenteERecusadaAoSair) {
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 4)");
  TfrmLocalizarRequisicao f;
  f.show();
  auto* e = f.findChild<QLineEdit*>("edtcdordproducao");
  ASSERT_NE(e, nullptr);
  for (auto [codigo, esperada] : {std::pair{"5", true}, std::pair{"4", false}}) {
    const std::string antes = mensagens();
    e->setFocus();
    e->setText(codigo);
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    const std::string depois = mensagens().substr(antes.size());
    EXPECT_EQ(depois.find(std::string("Código ") + codigo + " inexistente na tabela Ordem Produção") != std::string::npos,
              esperada)
        << depois;
  }
}

TEST_F(LocalizarRequisicao, RequisicaoArrastadaDuasVezesAdicionaUmaVez) {
  std::vector<std::int64_t> itens;
  passos.passos = {[](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarRequisicao&>(d);
                     f.edtcdrequisicao()->setText("1");
                     f.btnFind()->click();
                     ASSERT_TRUE(f.modeloRequisicao().itens().active());
                     f.SoltarRequisicao();
                     f.SoltarRequisicao();
                     EXPECT_EQ(f.modeloRequisicao().escolhidos().recordCount(), 2);
                     f.modeloRequisicao().itens().first();
                     f.SoltarItem();  // already chosen
                     EXPECT_EQ(f.modeloRequisicao().escolhidos().recordCount(), 2);
                     // With ORVANE_SCREENSHOT_DIR set, the list, its items and the chosen items as a picture.
                     if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
                       f.resize(1366, 740);
                       QApplication::processEvents();
                       f.grab().save(QString::fromUtf8(dir) + "/localizar-requisicao-itens.png");
                     }
                     f.btnOk()->click();
                   },
                   [](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarRequisicao&>(d);
                     EXPECT_TRUE(f.modeloRequisicao().escolhidos().isEmpty());  // emptied on entry
                     f.SoltarRequisicao();
                     f.reject();
                   }};
  EXPECT_EQ(ui::view::LocalizarItensRequisicao(itens), 1);
  std::sort(itens.begin(), itens.end());
  EXPECT_EQ(itens, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(ui::view::LocalizarItensRequisicao(itens), 0);
  EXPECT_EQ(itens.size(), 2u);  // a cancelled call adds nothing
}

}  // namespace
}  // namespace orvane::stock::teste

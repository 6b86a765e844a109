// Records one form opens in another, from a main window where only the first
// form is open: the main window's form manager opens the second form (with the
// rights and the save question of the current one) and the record shows in it.
#include <QAbstractItemView>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "session/classe/abertura.h"
#include "app/modulos.h"
#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "masterdata/customers/view/cliente.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "production/orders/view/ordproducao.h"
#include "receipts/entries/view/entrada.h"
#include "production/requests/view/requisicaoproducao.h"
#include "sales/orders/view/pedido.h"
#include "sales/quotations/view/orcamento.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

class Aberturas : public JanelaFixture {
 protected:
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    for (const char* sql : {
             "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) values (1, 500, 'FORNECEDOR', 'J')",
             "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa) values (1, 600, 'CLIENTE', 'J')",
             "insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdfornecedor, dtemissao, dtsaida) values "
             "(1, 97, '321', '1', 500, current_date, current_date)",
             "insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdtpchavedfe, cdstchavedfe, bolancado, cdentrada, "
             "nmemitente, dtemissao, nuserie, nudocumento, vltotal) values (1, 81, "
             "'35270111222333000181550010000003211000003219', 1, 1, 'S', 97, 'FORNECEDOR', current_date, 1, 321, 10)",
             "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, dtemissao) values (1, 40, '40', 600, "
             "current_date)",
             "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem) values "
             "(1, 401, 40, 1, '1', 2)",
             "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, qtitem, dtemissao) "
             "values (1, 77, 401, 1, 2, current_date)",
             "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')",
             "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')",
             "insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 1, 'GERAL')",
             "insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, bomovto, cdtpitem, cdorigem, "
             "cdunidade, cdtpproduto, cdgrupo) values (1, 900, '900', 'MESA', 'S', 'S', '04', '0', 901, 1, 1)",
             "insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar, bogerarrequisicaoproducao) "
             "values (1, 5, 'FABRICA', 'S', 'S')",
             "insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 3, 'SERIE')",
             "insert into tprequisicaoproducao (cdempresa, cdtprequisicaoproducao, nmtprequisicaoproducao, "
             "cdtpordproducao, bojustificativastatus) values (1, 2, 'FABRICA', 3, 'N')",
             "insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdcliente, dtemissao) values "
             "(1, 30, 5, 600, current_date)",
             "insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
             "vlunitario, vltotal, cdstitorcamento) values (1, 301, 30, 900, '900', 2, 0, 50, 100, 1)",
         })
      c.execute(sql);
    c.close();
    app::registerAllForms();
    abrirJanela();
  }

  // Opens the form of `acao` alone in the main window, at record `codigo`
  // of table `tabela` (0: no record).
  QWidget* abrirSo(const char* acao, const char* tabela = "", std::int64_t codigo = 0) {
    janela->main.FecharTodosForms();
    EXPECT_TRUE(janela->main.formularios().empty());
    EXPECT_TRUE(janela->executarAcao(acao)) << acao << ": " << ultima();
    if (codigo != 0) janela->Abrirformulario(tabela, codigo);
    return janela->formulario(acao);
  }
};

// A double click on the cell of column `coluna` of the grid's first row (the
// grid may lie on a page not in front).
void clicarDuasVezes(platform::widgets::DataGrid& grade, const char* coluna) {
  const QModelIndex i = grade.view()->model()->index(0, grade.model().columnOf(coluna));
  ASSERT_TRUE(i.isValid()) << coluna;
  grade.view()->setCurrentIndex(i);
  emit grade.view()->doubleClicked(i);
}

TEST_F(Aberturas, TheDfeManagersReceiptAndTheOrdersProductionOrderOpenInTheirFormsFromAFreshWindow) {
  struct Caso {
    const char* origem;
    std::function<void(QWidget*)> abrir;  // what the person does on the first form
    const char* destino;
    const char* campo;
    std::int64_t codigo;
  };
  const Caso casos[] = {
      {"actmanagerdistribuicaodfe",
       [](QWidget* w) {
         auto* m = dynamic_cast<einvoice::view::TfrmmanagerDistribuicaoDFE*>(w);
         ASSERT_NE(m, nullptr);
         w->findChild<QAction*>("actlancada")->trigger();
         ASSERT_FALSE(m->qry().isEmpty());
         ASSERT_EQ(m->qry().field("CDENTRADA").asInt64(), 97);
         clicarDuasVezes(*w->findChild<platform::widgets::DataGrid*>("tbv"), "NUDOCUMENTO");
       },
       "actentrada", "cdentrada", 97},
      {"actPedido",
       [this](QWidget*) {
         ASSERT_TRUE(app::Abrirformulario(*janela, "pedido", 40));
         QWidget* w = janela->formulario("actPedido");
         ASSERT_NE(w, nullptr);
         w->findChild<QAction*>("actexibirordproducao")->setChecked(true);
         auto* grade = w->findChild<platform::widgets::DataGrid*>("tbvordproducao");
         ASSERT_NE(grade, nullptr);
         ASSERT_EQ(grade->view()->model()->rowCount(), 1);
         clicarDuasVezes(*grade, "cdordproducao");
       },
       "actordproducao", "cdordproducao", 77},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.origem);
    person.clear();
    QWidget* origem = abrirSo(c.origem);
    ASSERT_NE(origem, nullptr);
    c.abrir(origem);
    EXPECT_EQ(janela->formularioAtual(), std::string("frm") + (c.destino + 3)) << ultima();
    QWidget* destino = janela->formulario(c.destino);
    ASSERT_NE(destino, nullptr) << "the form was opened by the form manager";
    platform::db::Query* q = nullptr;
    if (auto* e = dynamic_cast<receipts::view::Tfrmentrada*>(destino)) q = &e->qry();
    if (auto* o = dynamic_cast<production::view::TfrmOrdProducao*>(destino)) q = &o->qry();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->active() && !q->isEmpty());
    EXPECT_EQ(q->field(c.campo).asInt64(), c.codigo);
  }
}

// A dialog made without a parent (a window of its own) that opens a record
// while its form is closed: the main window's form manager opens the form.
TEST_F(Aberturas, ADialogOfItsOwnOpensARecordInAFormThatWasClosed) {
  janela->main.FecharTodosForms();
  ASSERT_TRUE(janela->main.formularios().empty());
  QDialog solto;
  solto.show();
  EXPECT_TRUE(ui::view::AbrirRegistro(&solto, "cliente", 600)) << ultima();
  EXPECT_EQ(janela->formularioAtual(), "frmcliente") << ultima();
  auto* cliente = dynamic_cast<masterdata::view::TfrmCliente*>(janela->formulario("actCliente"));
  ASSERT_NE(cliente, nullptr);
  ASSERT_TRUE(cliente->qry().active() && !cliente->qry().isEmpty());
  EXPECT_EQ(cliente->qry().field("cdcliente").asInt64(), 600);
}

// The quotation of a type that makes production requests: "Gerar Requisição
// Produção" opens the request form with a new request saved from the items
// chosen in the dialog (none when the person stays on the edited quotation),
// "Consulta > Requisição Produção" lists it and its code's cell opens it; a
// type that makes none hides both.
TEST_F(Aberturas, TheQuotationMakesAProductionRequestAndItsConsultationOpensIt) {
  struct Ok : ui::view::ExecucaoDialogo {
    int vezes = 0;
    int executar(QDialog& d) override {
      ++vezes;
      d.show();
      d.findChild<QPushButton*>("btnok")->click();
      d.hide();
      return d.result();
    }
  } ok;
  ui::view::setExecucaoDialogo(&ok);
  struct Volta {
    ~Volta() { ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  abrirSo("actorcamento");
  ASSERT_TRUE(app::Abrirformulario(*janela, "orcamento", 30)) << ultima();
  auto* orcamento = dynamic_cast<sales::view::TfrmOrcamento*>(janela->formulario("actorcamento"));
  ASSERT_NE(orcamento, nullptr);
  QAction* gerar = orcamento->findChild<QAction*>("actgerarrequisicaoproducao");
  ASSERT_NE(gerar, nullptr);
  ASSERT_TRUE(gerar->isVisible() && gerar->isEnabled());
  gerar->trigger();
  EXPECT_EQ(ok.vezes, 1) << ultima();
  EXPECT_EQ(janela->formularioAtual(), "frmrequisicaoproducao") << ultima();
  auto* requisicao = dynamic_cast<production::view::Tfrmrequisicaoproducao*>(janela->formulario("actrequisicaoproducao"));
  ASSERT_NE(requisicao, nullptr);
  const std::int64_t cd = count("select max(cdrequisicaoproducao) from itrequisicaoproducao where cditorcamento=301");
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(requisicao->qry().field("cdrequisicaoproducao").asInt64(), cd);

  // With the quotation being edited, Cancel to the save question keeps the
  // quotation in front and makes no request, though the request form is open
  // behind it.
  ASSERT_TRUE(app::Abrirformulario(*janela, "orcamento", 30)) << ultima();
  orcamento->findChild<QAction*>("acteditar")->trigger();
  ASSERT_TRUE(orcamento->qry().editing()) << ultima();
  person.clear();
  person.answer(core::ButtonCancel);
  gerar->trigger();
  EXPECT_EQ(ok.vezes, 2) << ultima();
  EXPECT_EQ(ultima(), "Deseja salvar as alterações?");
  EXPECT_EQ(janela->formularioAtual(), "frmorcamento");
  EXPECT_EQ(count("select count(distinct cdrequisicaoproducao) from itrequisicaoproducao where cditorcamento=301"), 1);
  orcamento->findChild<QAction*>("actcancelar")->trigger();
  ASSERT_FALSE(orcamento->qry().editing()) << ultima();

  QAction* consulta = orcamento->findChild<QAction*>("actconsultarequisicaoproducao");
  ASSERT_TRUE(consulta && consulta->isVisible() && consulta->isEnabled());
  consulta->trigger();
  ASSERT_EQ(orcamento->qryconsulta().recordCount(), 1) << ultima();
  EXPECT_EQ(orcamento->qryconsulta().field("cdrequisicaoproducao").asInt64(), cd);
  EXPECT_DOUBLE_EQ(orcamento->qryconsulta().field("qtitem").asDouble(), 2);
  auto* grade = orcamento->findChild<platform::widgets::DataGrid*>("grdconsulta");
  ASSERT_NE(grade, nullptr);
  clicarDuasVezes(*grade, "cdrequisicaoproducao");
  EXPECT_EQ(janela->formularioAtual(), "frmrequisicaoproducao") << ultima();
  EXPECT_EQ(requisicao->qry().field("cdrequisicaoproducao").asInt64(), cd);

  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("update tporcamento set bogerarrequisicaoproducao='N' where cdtporcamento=5");
    c.close();
  }
  ASSERT_TRUE(app::Abrirformulario(*janela, "orcamento", 30)) << ultima();
  EXPECT_FALSE(gerar->isVisible());
  EXPECT_FALSE(consulta->isVisible());
}

}  // namespace

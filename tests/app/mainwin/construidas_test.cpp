// The main window as the program builds it, after every module's
// registrations: what no module builds is disabled and says so in its hint;
// what is built keeps its own hint, also when the switches disable it.
#include <cstdlib>

#include <QLabel>
#include <QToolBar>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "platform/office/leitor.h"
#include "app/modulos.h"
#include "core/text.h"
#include "invoicing/billing/controller/faturamento.h"
#include "reports/print/classe/print.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/controller/exportar.h"
#include "ui/record/view/exportar_dados.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/roteiro_dialogo.h"

#include <QPlainTextEdit>

using namespace orvane;
using namespace orvane::mainwintest;
using app::ActionCatalogue;

namespace {

const QString kAviso = QStringLiteral("Ainda não disponível nesta versão");

class Construidas : public JanelaFixture {};

TEST_F(Construidas, EntriesNoModuleBuildsAreDisabledWithTheirHintAndBuiltOnesKeepTheirOwn) {
  chaves(true);
  app::registerAllForms();
  abrirJanela();
  const ActionCatalogue& cat = ActionCatalogue::instance();
  int pendentes = 0, construidas = 0;
  for (const app::ActionEntry& e : cat.actions()) {
    QAction* a = janela->acao(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    if (cat.isBuilt(e.name)) {
      ++construidas;
      EXPECT_NE(a->toolTip(), kAviso) << e.name;
    } else {
      ++pendentes;
      EXPECT_FALSE(a->isEnabled()) << e.name;
      EXPECT_EQ(a->toolTip(), kAviso) << e.name;
    }
  }
  EXPECT_GT(pendentes, 0);
  EXPECT_GT(construidas, 0);
  // The billing run's "Enviar NFSE" is given its sending by the NFS-e issuing.
  EXPECT_TRUE(services::TControllerFaturamento::EnvioNFSEDisponivel());

  // Built, but the user's rights disable it: shown disabled with its own hint.
  QAction* cliente = janela->acao("actCliente");
  ASSERT_TRUE(cat.isBuilt("actCliente"));
  EXPECT_TRUE(cliente->isEnabled());
  sessao->usuario.Formulario.push_back("FRMMAIN");
  sessao->usuario.Componente.push_back("ACTCLIENTE");
  sessao->usuario.comdesc.push_back("");
  sessao->usuario.Ativar.push_back("N");
  sessao->usuario.visivel.push_back("S");
  janela->FormShow();
  EXPECT_TRUE(cliente->isVisible());
  EXPECT_FALSE(cliente->isEnabled());
  EXPECT_EQ(cliente->toolTip(), QStringLiteral("Cliente"));

  // The menus show the hints; a toolbar button shows its action's.
  for (QAction* a : janela->dxbrmenu()->actions())
    if (QMenu* m = a->menu()) {
      EXPECT_TRUE(m->toolTipsVisible()) << m->title().toStdString();
    }
  int botoes = 0;
  for (QAction* a : janela->dxbrtoolbar()->actions()) {
    if (a->menu() || a->isSeparator()) continue;
    auto* b = qobject_cast<QToolButton*>(janela->dxbrtoolbar()->widgetForAction(a));
    ASSERT_NE(b, nullptr) << a->objectName().toStdString();
    if (cat.isBuilt(a->objectName().toStdString())) {
      EXPECT_NE(b->toolTip(), kAviso) << a->objectName().toStdString();
    } else {
      EXPECT_FALSE(b->isEnabled());
      EXPECT_EQ(b->toolTip(), kAviso) << a->objectName().toStdString();
    }
    ++botoes;
  }
  EXPECT_GT(botoes, 0);

  // The window's next show (as at a new login) keeps them as they are.
  janela->FormShow();
  for (const app::ActionEntry* e : cat.pending()) {
    EXPECT_FALSE(janela->acao(e->name)->isEnabled()) << e->name;
    EXPECT_EQ(janela->acao(e->name)->toolTip(), kAviso) << e->name;
  }
  EXPECT_EQ(cliente->toolTip(), QStringLiteral("Cliente"));
}

// The small tables of the Tabelas menu that only a code and a name make: each
// entry opens the generic table form over its table, catalogued for the
// company, and a row typed there is saved under the company.
TEST_F(Construidas, TheSmallTablesOfTheTabelasMenuOpenInTheTableFormAndSaveARow) {
  const char* acoes[] = {
      "actcertificacao", "actclpedidoMaterial", "actdureza", "actfinalidadeordcompra", "actgrauparentesco",
      "acttpfuncionariocurso", "actcondentrega", "actpintura", "actservico", "actorgaoemissaocnh", "acttpsensor",
      "actredesocial", "actregiaoaplicacao", "actstembarque", "actstgarantia", "actstprojeto",
      "acttpatestadomedico", "acttpbancohoras", "acttpcombustivel", "acttpcomissaoproduto",
      "acttpcomissaorepresentante", "acttpcondentrega", "acttpconvenio", "acttpentrega", "acttpespecie",
      "acttpitordcompraestado", "acttpexameperiodico", "acttpfornecedor", "acttpfornecimento",
      "acttpitordproducaolote", "acttpveicmanut", "acttpaprovacaocotacao", "acttpmotivorevisao",
      "actorcamentoatravesde", "acttpordproducaoinspecao", "acttpparada", "acttpprojeto", "acttpprojeto1",
      "acttprepresentante", "acttprevisaocomercial", "acttprisco", "acttpservico"};
  chaves(true);
  app::registerAllForms();
  abrirJanela();
  const ActionCatalogue& cat = ActionCatalogue::instance();
  const std::int64_t empresa = sessao->cdempresa();
  for (const char* acao : acoes) {
    SCOPED_TRACE(acao);
    const app::ActionEntry* e = nullptr;
    for (const app::ActionEntry& a : cat.actions())
      if (a.name == acao) e = &a;
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->kind, app::ActionKind::TableForm);
    const std::string tabela = core::lowerAscii(e->table);
    EXPECT_TRUE(cat.isBuilt(acao));
    for (const app::ActionEntry* p : cat.pending()) EXPECT_NE(p->name, acao);
    EXPECT_TRUE(janela->acao(acao)->isEnabled());
    EXPECT_EQ(count("select count(*) from tabela where nmtabela=upper('" + tabela + "') and boempresa='S' and "
                    "nmexibe is not null"),
              1);

    executar(acao);
    QWidget* frente = janela->main.formularioNaFrente();
    ASSERT_NE(frente, nullptr);
    auto* grade = frente->findChild<ui::view::TabelaGrade*>();
    ASSERT_NE(grade, nullptr) << (person.messages().empty() ? "" : person.messages().back().text);
    grade->actinserir()->trigger();
    auto& ds = grade->modelo().dados();
    ASSERT_TRUE(ds.editing());
    ds.field("nm" + tabela).setString("LINHA NOVA");
    grade->actgravar()->trigger();
    EXPECT_EQ(count("select count(*) from " + tabela + " where nm" + tabela + "='LINHA NOVA' and cd" + tabela +
                    ">0 and cdempresa=" + std::to_string(empresa) + " and tsinclusao is not null"),
              1);
    for (const auto& m : person.messages()) ADD_FAILURE() << m.text;
    person.clear();
    executar("actFechar");
  }
}

// The code tables of the service documents whose codes the person types, each
// from its entry of "Tabelas > Tributação": a code and its name saved as typed.
TEST_F(Construidas, TheServiceCodeTablesTakeTheCodesThePersonTypes) {
  chaves(true);
  app::registerAllForms();
  abrirJanela();
  const struct {
    const char* acao;
    const char* tabela;
    std::int64_t codigo;
  } casos[] = {{"actnbs", "nbs", 101011100}, {"actlistaservico", "listaservico", 9902},
               {"actnfsetribnac", "nfsetribnac", 990401}, {"actcclass", "cclass", 100101}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.acao);
    executar(c.acao);
    QWidget* frente = janela->main.formularioNaFrente();
    ASSERT_NE(frente, nullptr);
    auto* grade = frente->findChild<ui::view::TabelaGrade*>();
    ASSERT_NE(grade, nullptr) << (person.messages().empty() ? "" : person.messages().back().text);
    grade->actinserir()->trigger();
    auto& ds = grade->modelo().dados();
    ASSERT_TRUE(ds.editing());
    ds.field(std::string("cd") + c.tabela).setInt64(c.codigo);
    ds.field(std::string("nm") + c.tabela).setString("DIGITADO");
    grade->actgravar()->trigger();
    EXPECT_EQ(count(std::string("select count(*) from ") + c.tabela + " where cd" + c.tabela + "=" +
                    std::to_string(c.codigo) + " and nm" + c.tabela + "='DIGITADO'"),
              1);
    for (const auto& m : person.messages()) ADD_FAILURE() << m.text;
    person.clear();
    executar("actFechar");
  }
}

// Utilitários > Exportar Excel, the administrator's: the statement typed is
// loaded into the grid, which is written to a new spreadsheet in the company's
// export folder and opened; "Executar" commits a statement, and a failing one
// asks whether to show it.
TEST_F(Construidas, ExportarExcelLoadsTheStatementsRowsExportsThemAndRunsAStatement) {
  struct Abridor : ui::AbridorArquivos {
    std::vector<std::filesystem::path> abertos;
    bool abrir(const std::filesystem::path& a) override {
      abertos.push_back(a);
      return true;
    }
  } abridor;
  ui::setAbridorArquivos(&abridor);
  const std::filesystem::path pasta = testkit::testDir() / ("exportar-" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  chaves(true);
  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("update empresa set dspathexportarexcel = :p", {{"p", pasta.string()}});
  }
  app::registerAllForms();
  abrirJanela();
  uitest::ConduzirDialogo conduzir;
  ui::view::setExecucaoDialogo(&conduzir);
  QAction* entrada = janela->acao("actExportarExcel");
  ASSERT_TRUE(ActionCatalogue::instance().isBuilt("actExportarExcel"));
  EXPECT_TRUE(entrada->isVisible());
  ASSERT_TRUE(entrada->isEnabled());

  int linhas = -1;
  std::string colunas;
  conduzir.passo = [&](QDialog& d) {
    auto* f = dynamic_cast<ui::view::TfrmExporExcel*>(&d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Exportar Dados para o Excel"));
    f->memsql()->setPlainText("select cdempresa, nmempresa from empresa order by cdempresa");
    f->acoes()->execute(f->acoes()->find("actcarregardados"));
    // The navigator under the grid: the position and its own export button.
    auto* posicao = f->findChild<QLabel*>("navexportarposicao");
    ASSERT_NE(posicao, nullptr);
    EXPECT_EQ(posicao->text(), QStringLiteral("1 de %1").arg(f->qry().recordCount()));
    EXPECT_NE(f->findChild<QToolBar*>("navexportar"), nullptr);
    // With ORVANE_SCREENSHOT_DIR set, the dialog with the loaded rows as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      f->show();
      f->grab().save(QString::fromUtf8(dir) + "/exportar-dados.png");
    }
    linhas = static_cast<int>(f->qry().recordCount());
    for (const auto& c : f->grd()->columns()) colunas += c.field + ";";
    f->acoes()->execute(f->acoes()->find("actexportar"));
    // "Exportar direto": the statement's rows straight into the sheet "exportar", the field
    // names first, whole numbers as text ending in a blank, real numbers as numbers.
    f->memsql()->setPlainText(
        "select cdempresa, nmempresa, cast(1.5 as double precision) real_ from empresa where cdempresa = 1");
    f->acoes()->execute(f->acoes()->find("actexportardireto"));
    f->memsql()->setPlainText("select nada from tabela_que_nao_existe");
    f->acoes()->execute(f->acoes()->find("actexportardireto"));

    f->memsql()->setPlainText("update empresa set nufone1 = 'EXPORTADA' where cdempresa = 1");
    f->acoes()->execute(f->acoes()->find("actexecutar"));
    person.answer(core::ButtonNo);  // "Deseja visualizar a instrução?"
    f->memsql()->setPlainText("update tabela_que_nao_existe set x = 1");
    f->acoes()->execute(f->acoes()->find("actexecutar"));
    f->acoes()->execute(f->acoes()->find("actfechar"));
  };
  const std::int64_t usos = count("select count(*) from zvaction");
  entrada->trigger();
  ui::view::setExecucaoDialogo(nullptr);
  ui::setAbridorArquivos(nullptr);

  EXPECT_EQ(linhas, count("select count(*) from empresa"));
  EXPECT_EQ(colunas, "CDEMPRESA;NMEMPRESA;");
  ASSERT_EQ(abridor.abertos.size(), 2u);
  EXPECT_EQ(abridor.abertos[0].parent_path(), pasta);
  EXPECT_EQ(abridor.abertos[0].extension(), ".xlsx");
  EXPECT_TRUE(std::filesystem::file_size(abridor.abertos[0]) > 0);
  {
    platform::office::WorkbookReader direto(abridor.abertos[1]);
    EXPECT_EQ(direto.cell("A1"), "CDEMPRESA");
    EXPECT_EQ(direto.cell("C1"), "REAL_");
    EXPECT_EQ(direto.cell("A2"), "1 ");
    EXPECT_EQ(direto.cell("C2"), "1.5");
    EXPECT_EQ(direto.cell("A3"), "");
  }
  EXPECT_EQ(count("select count(*) from empresa where cdempresa = 1 and nufone1 = 'EXPORTADA'"), 1);
  ASSERT_EQ(person.messages().size(), 3u);
  EXPECT_EQ(person.messages()[0].text, "Dados Exportados");
  EXPECT_EQ(person.messages()[1].text, "Comando sql inválido.");
  EXPECT_EQ(person.messages()[2].text.rfind("Erro na instrução SQL.\rupdate tabela_que_nao_existe set x = 1\r"
                                            "Deseja visualizar a instrução?", 0),
            0u)
      << person.messages()[2].text;
  // The entry and each of the dialog's actions are logged.
  EXPECT_GE(count("select count(*) from zvaction"), usos + 5);
  std::filesystem::remove_all(pasta);
}

// The product query screen's stock sheets run once the modules are
// registered, and its stock position reports print through their coded steps.
TEST_F(Construidas, TheProductQueryScreensStockReportsAreInstalled) {
  app::registerAllForms();
  using stock::TControllerConsultaProduto;
  for (const char* no : {"Estoque Diário", "Ficha de Movimentação - Estoque Terceiro (cliente)",
                         "Ficha de Movimentação - Estoque Terceiro (fornecedor)"}) {
    const stock::NoConsultaProduto* n = TControllerConsultaProduto::No(no);
    ASSERT_NE(n, nullptr) << no;
    EXPECT_TRUE(TControllerConsultaProduto::Disponivel(*n)) << no;
  }
  for (int cd : {549, 232, 281}) EXPECT_NE(reports::TRelatoriosCodificados::passo(cd), nullptr) << cd;
}

}  // namespace

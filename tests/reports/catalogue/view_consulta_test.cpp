// The report catalogue on screen, offscreen: opened from Consultas > Consulta,
// its tabs filled as the person types, and its runs read back from what the
// print form shows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "platform/report/engine.h"
#include "persistence/sessioncontext.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "tests/reports/fixture.h"
#include "tests/ui/foto.h"
#include "ui/record/view/lista_codigos.h"

using namespace orvane;
using namespace orvane::reports;
using reports::view::Tfrmconsulta;
namespace fs = std::filesystem;

namespace {

// The preview as a reader sees it: the pages written to a PDF, and whether
// the form was disabled while it printed.
class Leitor : public platform::report::Previewer {
 public:
  explicit Leitor(fs::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
    if (form) arvoreLigadaDurante = form->trv()->isEnabled();
  }
  std::string texto() const { return reportstest::pdfText(arquivo_); }
  Tfrmconsulta* form = nullptr;
  bool arvoreLigadaDurante = true;
  int vezes = 0;

 private:
  fs::path arquivo_;
};

const char* const kLista = R"(band master F data=frxDBDataset1 height=6
  text N x=0 y=0 w=150 h=6 value="[frxDBDataset1.NMFORNECEDOR]"
)";

class Tela : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    exec("update empresa set bofornecedor='S', boorcamento='S', boordproducao='S' where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    app::view::clearFormRegistrations();
    reports::view::registerForms();
    leitor = std::make_unique<Leitor>(pasta / "previa.pdf");
    platform::report::setPreviewer(leitor.get());
  }
  void TearDown() override {
    platform::report::setPreviewer(nullptr);
    form.reset();
    app::view::clearFormRegistrations();
    ReportsFixture::TearDown();
  }
  void abrir() {
    const app::view::RegistroModulo* r = app::view::moduleForm("actConsulta");
    ASSERT_NE(r, nullptr);
    form.reset(static_cast<Tfrmconsulta*>(r->criar(nullptr)));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    leitor->form = form.get();
  }
  // Typing a code and Enter in a tab's code editor.
  void digitar(const std::string& filtro, const std::string& codigo) {
    QLineEdit* e = form->aba(filtro)->edtcd();
    e->setText(QString::fromStdString(codigo));
    QTest::keyClick(e, Qt::Key_Return);
  }
  std::vector<std::string> codigos(const std::string& filtro) {
    std::vector<std::string> out;
    for (const auto& i : form->aba(filtro)->lista().itens) out.push_back(i.codigo);
    return out;
  }
  void fornecedor(std::int64_t cd, const std::string& nome) {
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, :c, :n)", {{"c", cd}, {"n", nome}});
  }

  std::unique_ptr<Leitor> leitor;
  std::unique_ptr<Tfrmconsulta> form;
};

TEST_F(Tela, ConsultaOpensTheCatalogueBuilt) {
  EXPECT_TRUE(app::ActionCatalogue::instance().isBuilt("actConsulta"));
  // A database of an installation without the resource statuses.
  exec("drop table stitordproducaorecurso");
  abrir();
  EXPECT_EQ(form->objectName(), "frmconsulta");
  EXPECT_EQ(form->pnl()->text(), "Consulta");
  EXPECT_FALSE(form->actGerar()->isEnabled());
  EXPECT_EQ(form->actfechar()->shortcut(), QKeySequence("Ctrl+F4"));
  EXPECT_EQ(form->trv()->topLevelItem(0)->text(0), QString::fromUtf8("Relatório"));
  // The tree on screen is the company's tree, node for node.
  std::vector<std::string> tela;
  for (QTreeWidgetItemIterator it(form->trv()); *it; ++it) {
    int nivel = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++nivel;
    tela.push_back(std::to_string(nivel) + "|" + (*it)->text(0).toStdString());
  }
  EXPECT_EQ(tela, arvore::Linhas(form->controlador().CarregarArvore()));
  EXPECT_GT(tela.size(), 100u);
  // The second node (the first area) is open with everything below it; the next area is not.
  EXPECT_TRUE(form->trv()->topLevelItem(0)->child(0)->isExpanded());
  EXPECT_FALSE(form->trv()->topLevelItem(0)->child(1)->isExpanded());
  // A tab whose table is not in this database is not offered.
  EXPECT_EQ(form->aba("stitordproducaorecurso"), nullptr);
  EXPECT_NE(form->aba("tpfornecedor"), nullptr);

  ASSERT_TRUE(form->escolher({"Relatório", "Fornecedor", "062 - Lista"}));
  EXPECT_EQ(form->pnl()->text(), QString::fromUtf8("Consulta \\ Relatório \\ Fornecedor \\ 062 - Lista"));
  EXPECT_TRUE(form->actGerar()->isEnabled());
  EXPECT_TRUE(form->data("edtdti")->isVisibleTo(form.get()));
  EXPECT_FALSE(form->data("edtdtemissaoi")->isVisibleTo(form.get()));
  EXPECT_EQ(form->rotuloPar("data")->text(), "Inicial");
  EXPECT_EQ(form->rotuloAte("data")->text(), "Final");
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"fornecedor", "stfornecedor", "uf", "tpfornecedor"}));
  EXPECT_EQ(form->paginas()->tabText(form->paginas()->currentIndex()), "Fornecedor");
  uitest::fotografar(*form, "consulta-fornecedor-lista");
  ASSERT_TRUE(form->escolher({"Relatório"}));
  EXPECT_FALSE(form->actGerar()->isEnabled()) << "a root runs nothing";
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"fornecedor", "stfornecedor", "uf", "tpfornecedor"}))
      << "its filters stay";
  // A long title is shown whole on a common screen, not cut at the panel's edge.
  form->resize(1366, 768);
  ASSERT_TRUE(form->escolher({"Relatório", "Ordem Produção", "226 - Acompanhamento de Faturamento de Produto"}));
  QApplication::processEvents();
  QTreeWidgetItem* longo = form->trv()->currentItem();
  EXPECT_GE(form->trv()->columnWidth(0),
            form->trv()->visualItemRect(longo).left() + form->trv()->fontMetrics().horizontalAdvance(longo->text(0)));
  ASSERT_TRUE(form->escolher({"Relatório", "Ordem Produção", "042 - Analítico - Produto"}));
  uitest::fotografar(*form, "consulta-ordproducao-produto");
}

TEST_F(Tela, TheUsersRightsTakeReportsOffTheTree) {
  direitos({{"FRMCONSULTA", "TRV", "N", "N", "062 - Lista"}});
  abrir();
  EXPECT_FALSE(form->escolher({"Relatório", "Fornecedor", "062 - Lista"}));
  EXPECT_TRUE(form->escolher({"Relatório", "Fornecedor", "093 - Lista de Cadastro"}));
}

TEST_F(Tela, TheTabsTakeExistingCodesOnce) {
  cliente(10, "ANA");
  abrir();
  digitar("cliente", "10");
  digitar("cliente", "10");
  EXPECT_EQ(codigos("cliente"), (std::vector<std::string>{"10"})) << "a listed customer is not added twice";
  EXPECT_TRUE(form->aba("cliente")->edtcd()->text().isEmpty());
  digitar("cliente", "77");
  EXPECT_EQ(codigos("cliente"), (std::vector<std::string>{"10"})) << "an unknown code adds nothing";
  EXPECT_EQ(form->aba("cliente")->edtcd()->text(), "77");
  // The free-text lists keep their own names; the tags show one column.
  EXPECT_EQ(form->aba("itcontcliente")->lsv()->objectName(), "lsvnmitcontcliente");
  EXPECT_EQ(form->aba("tag")->lsv()->objectName(), "lsvdstag");
  EXPECT_EQ(form->aba("tag")->lsv()->columnCount(), 1);
  EXPECT_EQ(form->aba("tag")->lsv()->headerItem()->text(0), "Tag");
  EXPECT_EQ(form->aba("cliente")->lsv()->objectName(), "lsvcliente");
  // The name editor completes the name and Enter adds its customer.
  QLineEdit* nome = form->aba("cliente")->edtnm();
  QTest::keyClicks(nome, "an");
  EXPECT_EQ(nome->text(), "ANA");
  EXPECT_EQ(nome->selectedText(), "A");
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(codigos("cliente"), (std::vector<std::string>{"10"}));
  EXPECT_TRUE(nome->text().isEmpty());
  // The Empresa tab takes the other companies the user works in.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'FILIAL')");
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
       {{"u", persistence::session().cdusuario()}});
  digitar("empresa", "1");
  digitar("empresa", "2");
  EXPECT_EQ(codigos("empresa"), (std::vector<std::string>{"2"})) << "never the logged-in company";
  EXPECT_EQ(form->aba("empresa")->lista().itens[0].nome, "FILIAL");
  EXPECT_EQ(form->aba("empresa")->edtcd()->text(), "");
  // Senders are customers.
  digitar("remetente", "10");
  EXPECT_EQ(codigos("remetente"), (std::vector<std::string>{"10"}));
  // "Excluir Todas".
  form->aba("cliente")->findChild<QToolButton*>("btnexcluirtodascliente")->click();
  EXPECT_TRUE(codigos("cliente").empty());
  // "Adicionar" without a supplier dialog installed: the generic multi-selection.
  fornecedor(1, "ALFA");
  fornecedor(3, "GAMA");
  busca.textos.push_back("1\r\n3");
  form->aba("fornecedor")->btnadicionar()->click();
  EXPECT_EQ(codigos("fornecedor"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(busca.chamadas.back(), "LocalizarMultiSelect fornecedor");
  // So does a carrier tab while the carrier search is not installed.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 4, 'RAPIDO')");
  busca.textos.push_back("4");
  form->aba("transportadora")->btnadicionar()->click();
  EXPECT_EQ(codigos("transportadora"), (std::vector<std::string>{"4"}));
}

TEST_F(Tela, TheChosenSuppliersArePrintedAndEveryRunIsRecorded) {
  fornecedor(1, "ALFA");
  fornecedor(2, "BETA");
  fornecedor(3, "GAMA");
  definir(62, "select nmfornecedor from fornecedor :where order by cdfornecedor", kLista);
  abrir();
  ASSERT_TRUE(form->escolher({"Relatório", "Fornecedor", "062 - Lista"}));
  digitar("fornecedor", "1");
  digitar("fornecedor", "3");
  const std::int64_t usos = getInt("select count(*) from zvaction");
  form->actGerar()->trigger();
  ASSERT_EQ(leitor->vezes, 1) << (person.messages().empty() ? "" : person.messages().back().text);
  const std::string t = leitor->texto();
  EXPECT_NE(t.find("ALFA"), std::string::npos) << t;
  EXPECT_NE(t.find("GAMA"), std::string::npos) << t;
  EXPECT_EQ(t.find("BETA"), std::string::npos) << t;
  EXPECT_FALSE(leitor->arvoreLigadaDurante) << "the form is disabled while it runs";
  EXPECT_TRUE(form->trv()->isEnabled());
  EXPECT_EQ(getInt("select count(*) from zvaction"), usos + 3) << "the action, the function step and the report step";

  // A missing definition (the shipped one taken away): its message, and the
  // form enabled again.
  exec("delete from report where cdreport=93");
  ASSERT_TRUE(form->escolher({"Relatório", "Fornecedor", "093 - Lista de Cadastro"}));
  person.clear();
  form->actGerar()->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(person.messages().back().text.find("Relatório não encontrado no banco de dados (Código 93)."), std::string::npos) << person.messages().back().text;
  EXPECT_TRUE(form->trv()->isEnabled());
  EXPECT_TRUE(form->actGerar()->isEnabled());
  EXPECT_EQ(form->trv()->currentItem()->text(0), QString::fromUtf8("093 - Lista de Cadastro"));
}

TEST_F(Tela, OnlyTheFiltersOnScreenRestrict) {
  cliente(10, "ANA");
  const char* criterios = R"(band title T height=20
  text W x=0 y=0 w=190 h=6 size=6 value="W1=[vWhere]"
  text V x=0 y=8 w=190 h=6 value="W2=[vWhere2]"
)";
  definir(271, "select 1 as x from rdb$database", criterios);
  definir(42, "select 1 as x from rdb$database", criterios);
  abrir();
  ASSERT_TRUE(form->escolher({"Relatório", "Orçamento", "271 - Performance por cliente"}));
  digitar("cliente", "10");
  form->data("edtdtemissaoi")->setDate(QDate(2024, 3, 1));
  form->data("edtdtemissaof")->setDate(QDate(2024, 3, 31));
  form->actGerar()->trigger();
  std::string t = leitor->texto();
  EXPECT_NE(t.find("W1=where orcamento.cdempresa=1 and orcamento.dtemissao between '03/01/2024' and '03/31/2024' and "
                   "orcamento.cdcliente in ( 10)"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("W2=where pedido.cdempresa=1 and pedido.dtemissao between '03/01/2024' and '03/31/2024' and pedido.cdcliente in ( 10)"),
            std::string::npos)
      << t;
  // Report 42 shows no customer tab: the customer left there adds nothing.
  ASSERT_TRUE(form->escolher({"Relatório", "Ordem Produção", "042 - Analítico - Produto"}));
  form->actGerar()->trigger();
  t = leitor->texto();
  EXPECT_EQ(t.find("cdcliente"), std::string::npos) << t;
  EXPECT_EQ(codigos("cliente"), (std::vector<std::string>{"10"})) << "the hidden tab keeps its entries";
}

}  // namespace

// What a user may reach outside the forms' own controls, as the program
// registers it: every query screen's tree (its reports, exports and
// functions) is listed by the security manager under its screen, and under a
// role that denies them all no screen shows or runs any, even when its tree
// still shows them; and a user of company 1 only who puts company 2 into any
// report, export, statement or import that takes company codes is refused
// before anything runs.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/classe/login.h"
#include "app/classe/manageruser.h"
#include "session/classe/permissao.h"
#include "session/classe/senha.h"
#include "app/modulos.h"
#include "app/view/manageruser.h"
#include "core/errors.h"
#include "core/text.h"
#include "import/spreadsheets/controller/importar_excel.h"
#include "import/spreadsheets/orm/importacao.h"
#include "platform/report/engine.h"
#include "tests/app/mainwin/fixture.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/lista_codigos.h"
#include "ui/record/view/tela_relatorio.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cliente.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

using ui::view::registro::TelaRelatorio;

const char* const kSemAcesso2 = "O usuário não tem acesso à empresa 2.";

// No dialog may open while a refused run is tried: each one is noted and closed.
class SemDialogos : public ui::view::ExecucaoDialogo {
 public:
  std::vector<std::string> abertos;
  int executar(QDialog& d) override {
    abertos.push_back(d.objectName().toStdString());
    return QDialog::Rejected;
  }
};

// The person's choice in the searches: company 2 wherever a company is asked.
class EscolheEmpresa2 : public ui::Pesquisas {
 public:
  std::int64_t Localizar(const std::string& t, bool, const std::string&) override { return t == "empresa" ? 2 : 0; }
  std::string LocalizarString(const std::string& t, bool, const std::string&) override {
    return t == "empresa" ? "2" : "";
  }
  std::string LocalizarMultiSelect(const std::string& t, bool, const std::string&) override {
    return t == "empresa" ? "2" : "";
  }
  std::string Pesquisar(const std::string&, int) override { return {}; }
  std::string PesquisarSql(const std::string&, const std::string&) override { return {}; }
  std::optional<std::int64_t> EscolherDocumento(const std::string&, const std::string&, const std::string&,
                                                const std::string&) override {
    return std::nullopt;
  }
};

// A query screen of the main window: its action and its form's name.
struct Tela {
  std::string acao, form;
};

std::vector<std::string> caminho(QTreeWidgetItem* i) {
  std::vector<std::string> c;
  for (; i; i = i->parent()) c.insert(c.begin(), i->text(0).toStdString());
  return c;
}

// The nodes below the roots that have nothing below them: what a tree runs.
std::vector<QTreeWidgetItem*> folhas(QTreeWidget* trv) {
  std::vector<QTreeWidgetItem*> r;
  for (QTreeWidgetItemIterator it(trv); *it; ++it)
    if ((*it)->parent() && (*it)->childCount() == 0) r.push_back(*it);
  return r;
}

QAction* gerar(QWidget& f) {
  for (QAction* a : f.findChildren<QAction*>())
    if (a->objectName().compare(QLatin1String("actgerar"), Qt::CaseInsensitive) == 0) return a;
  return nullptr;
}

class DireitosConsultas : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    app::registerAllForms();
    ui::view::setExecucaoDialogo(&dialogos);
    platform::report::setPreviewer(&relatorios);
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("insert into empresa (cdempresa, nmempresa, nucnpj) values (2, 'FILIAL', '98.765.432/0001-10')");
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    platform::report::setPreviewer(nullptr);
    JanelaFixture::TearDown();
  }

  // The screens whose trees the rights name, each reached from the main window.
  std::vector<Tela> telas() {
    std::set<std::string> registradas;
    for (const auto& [form, nos] : app::ArvoresDireitos()) registradas.insert(form);
    std::vector<Tela> r;
    for (const app::ActionEntry& e : app::ActionCatalogue::instance().actions()) {
      if (e.kind != app::ActionKind::ModuleForm || !app::view::moduleForm(e.name)) continue;
      const std::string form = core::upperAscii(e.objectName);
      if (registradas.count(form)) r.push_back({e.name, e.objectName});
      else EXPECT_NE(form.rfind("FRMCONSULTA", 0), 0u) << e.name << ": a query screen whose tree the rights do not name";
    }
    EXPECT_EQ(r.size(), registradas.size()) << "a registered tree no main-window entry opens";
    return r;
  }

  // The screen as the main window opens it, shown in the host panel (the
  // rights of the session user applied).
  std::unique_ptr<QWidget> abrir(const Tela& t) {
    std::unique_ptr<QWidget> f(app::view::moduleForm(t.acao)->criar(janela->pnl()));
    f->setParent(janela->pnl(), Qt::Widget);
    static_cast<QGridLayout*>(janela->pnl()->layout())->addWidget(f.get(), 0, 0);
    f->show();
    QApplication::processEvents();
    return f;
  }
  static void fechar(std::unique_ptr<QWidget>& f) {
    if (QWidget* foco = QApplication::focusWidget(); foco && f->isAncestorOf(foco)) foco->clearFocus();
    f->hide();
    QApplication::processEvents();
    f.reset();
    QApplication::processEvents();
  }

  // Chooses the node and runs "Gerar" as the person does; false when the node
  // leaves "Gerar" off (it runs nothing).
  bool gerarNo(QWidget& f, QTreeWidgetItem* no) {
    f.findChild<QTreeWidget*>("trv")->setCurrentItem(no);
    QApplication::processEvents();
    QAction* g = gerar(f);
    if (!g || !g->isEnabled()) return false;
    person.clear();
    g->trigger();
    QApplication::processEvents();
    return true;
  }
  // The one message of the run, which must be an error.
  std::string recusa() {
    if (person.messages().size() != 1) {
      std::string t;
      for (const auto& m : person.messages()) t += "[" + m.text + "]";
      return person.messages().empty() ? "(nothing shown)" : t;
    }
    return person.messages()[0].kind == core::MessageKind::Error ? person.messages()[0].text
                                                                 : "(not an error) " + person.messages()[0].text;
  }

  SemDialogos dialogos;
  SemVisualizacao relatorios;
};

// The security manager lists, under "Permissão" of the program, each node a
// query screen's tree runs, under its screen; a role made afterwards denies
// them all (as a new role is given every permission disabled and hidden); its
// user, logged in, finds no screen with a node to run, and a screen whose
// tree still shows them (built while the rights were not there yet) refuses
// every one with the rights' message, nothing else shown.
TEST_F(DireitosConsultas, ARoleDenyingEveryTreeNodeLeavesNoQueryScreenRunningAny) {
  abrirJanela();
  const std::vector<Tela> consultas = telas();
  ASSERT_FALSE(consultas.empty());
  std::map<std::string, std::vector<std::vector<std::string>>> nos;  // by form, the leaves' paths
  for (const Tela& t : consultas) {
    std::unique_ptr<QWidget> f = abrir(t);
    QTreeWidget* trv = f->findChild<QTreeWidget*>("trv");
    ASSERT_NE(trv, nullptr) << t.form;
    for (QTreeWidgetItem* i : folhas(trv)) nos[t.form].push_back(caminho(i));
    EXPECT_FALSE(nos[t.form].empty()) << t.form;
    fechar(f);
  }

  {
    app::view::TfrmManagerUser m(nullptr);
    m.show();
    m.clicar(m.no({"Aplicação"}));
    m.clicar(m.no({"Aplicação", "ORVANE.EXE"}));
    m.clicar(m.no({"Aplicação", "ORVANE.EXE", "Permissão"}));
    std::set<std::string> listadas;  // "FORM|node|component"
    for (int r = 0; r < m.lista()->rowCount(); ++r)
      listadas.insert(m.lista()->index(r, 1).data().toString().toStdString() + "|" +
                      m.lista()->index(r, 0).data().toString().toStdString() + "|" +
                      m.lista()->index(r, 2).data().toString().toStdString());
    for (const auto& [form, caminhos] : nos)
      for (const auto& c : caminhos)
        EXPECT_TRUE(listadas.count(core::upperAscii(form) + "|" + c.back() + "|TRV")) << form << ": " << c.back();
  }
  // A new role of the program, as the role dialog makes it, held by the
  // operator's group.
  const std::int32_t programa = app::TModelManagerUser::CodigoAplicacao(app::kAplicacaoOrvane);
  platform::db::Connection& c = sessao->confire();
  c.execute("insert into papel (cdpapel, cdaplicacao, nmpapel) values (60, :a, 'SEM FUNCOES')", {{"a", programa}});
  ASSERT_TRUE(app::TModelManagerUser::InserirPermissaoPapel(programa, 60));
  c.execute("insert into grupos (cdgrupos, nmgrupos) values (50, 'OPERACAO')");
  c.execute("insert into grppapel (cdpapel, cdgrupos) values (60, 50)");
  c.execute("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
            "(5, 'OPERADOR', :s, 'A', 'OPERADOR', current_date)",
            {{"s", app::TSenha::encriptarsenha("senha-o")}});
  c.execute("insert into grpusu (cdusuario, cdgrupos) values (5, 50)");
  c.execute("insert into aplusu (cdusuario, cdaplicacao) values (5, :a)", {{"a", programa}});

  person.answer(core::ButtonYes);  // "Deseja realmente efetuar logoff?"
  entrarComo("OPERADOR", "senha-o");
  executar("actLogoff");
  ASSERT_TRUE(janela->conectado()) << (person.messages().empty() ? "" : person.messages().back().text);
  ASSERT_EQ(sessao->usuario.usulogin, "OPERADOR");
  // The security parameters and the statements of the spreadsheet export are
  // the administrator's only.
  for (const char* a : {"actParametro", "actExportarExcel"}) EXPECT_FALSE(janela->acao(a)->isVisible()) << a;

  for (const Tela& t : consultas) {
    SCOPED_TRACE(t.form);
    {
      // What is left of the tree are its folders: none of the nodes that run.
      std::unique_ptr<QWidget> f = abrir(t);
      const auto& antes = nos[t.form];
      for (QTreeWidgetItem* i : folhas(f->findChild<QTreeWidget*>("trv")))
        if (std::find(antes.begin(), antes.end(), caminho(i)) != antes.end())
          ADD_FAILURE() << "shown: " << i->text(0).toStdString();
      fechar(f);
    }
    // The same screen built before the rights reached it.
    app::TUsuario& u = sessao->usuario;
    const auto direitos = std::make_tuple(u.Formulario, u.Componente, u.comdesc, u.Ativar, u.visivel);
    for (auto* l : {&u.Formulario, &u.Componente, &u.comdesc, &u.Ativar, &u.visivel}) l->clear();
    std::unique_ptr<QWidget> f = abrir(t);
    std::tie(u.Formulario, u.Componente, u.comdesc, u.Ativar, u.visivel) = direitos;
    bool algum = false;
    for (QTreeWidgetItem* i : folhas(f->findChild<QTreeWidget*>("trv"))) {
      const std::string texto = i->text(0).toStdString();
      if (!gerarNo(*f, i)) continue;
      algum = true;
      EXPECT_EQ(recusa(), "Usuário sem permissão para executar \"" + texto + "\".") << texto;
    }
    EXPECT_TRUE(algum) << "no node of the screen could be tried";
    EXPECT_TRUE(dialogos.abertos.empty()) << dialogos.abertos.front();
    EXPECT_TRUE(relatorios.vistos.empty()) << relatorios.vistos.front();
    fechar(f);
    person.forgetAnswers();
  }
}

// Logged in to company 1 with no other company of their own: every node of
// every query screen that shows a company list, run with company 2 in it,
// is refused naming it before anything runs, and the list refuses it as it
// is typed; so are the spreadsheet import with company 2 fixed or read from
// a cell, the chart of accounts copied from company 2, and a search asked
// for company 2.
TEST_F(DireitosConsultas, CompanyTwoIsRefusedWhereverAUserOfCompanyOneCanPutIt) {
  abrirJanela();
  ASSERT_EQ(count("select count(*) from usuarioempresa where cdempresa=2"), 0);
  std::set<std::string> comEmpresa;  // the screens that take company codes
  for (const Tela& t : telas()) {
    SCOPED_TRACE(t.form);
    std::unique_ptr<QWidget> f = abrir(t);
    auto* tela = dynamic_cast<TelaRelatorio*>(f.get());
    if (!tela) {
      fechar(f);
      continue;
    }
    for (QDateEdit* d : tela->findChildren<QDateEdit*>())
      d->setDate(d->objectName().endsWith(QLatin1Char('f')) ? QDate(2024, 1, 31) : QDate(2024, 1, 1));
    bool digitada = false;
    for (QTreeWidgetItem* i : folhas(tela->trv())) {
      tela->trv()->setCurrentItem(i);
      QApplication::processEvents();
      ui::view::CriterioLista* empresas = nullptr;
      std::string filtro;
      for (const std::string& a : tela->abasVisiveis())
        if (tela->aba(a)->objectName().compare(QLatin1String("crtempresa"), Qt::CaseInsensitive) == 0) {
          empresas = tela->aba(a);
          filtro = a;
        }
      if (!empresas) continue;
      comEmpresa.insert(t.form);
      const std::string texto = i->text(0).toStdString();
      if (!digitada) {
        // Typed: the list keeps none of it.
        digitada = true;
        tela->paginas()->setCurrentWidget(tela->pagina(filtro));
        empresas->edtcd()->setFocus();
        person.clear();
        empresas->edtcd()->setText("2");
        QTest::keyClick(empresas->edtcd(), Qt::Key_Return);
        EXPECT_EQ(recusa(), kSemAcesso2) << "typed";
        EXPECT_TRUE(empresas->lista().itens.empty()) << "typed";
      }
      empresas->adicionar("2");
      ASSERT_EQ(empresas->lista().itens.size(), 1u) << texto;
      if (gerarNo(*tela, i)) {
        EXPECT_EQ(recusa(), kSemAcesso2) << texto;
      }
      empresas->limpar();
    }
    EXPECT_TRUE(dialogos.abertos.empty()) << dialogos.abertos.front();
    EXPECT_TRUE(relatorios.vistos.empty()) << relatorios.vistos.front();
    fechar(f);
    person.forgetAnswers();
  }
  // Receipts, receivables, payables, bank moves (cash flow, statements 222 and
  // 223, the accounting export) and the catalogue's copies from another CNPJ.
  EXPECT_EQ(comEmpresa, (std::set<std::string>{"frmconsulta", "frmconsultaautpagto", "frmconsultaduplicata",
                                                "frmconsultaentrada", "frmconsultamovbancario"}));

  // The generic spreadsheet import: company 2 as the definition's fixed value,
  // then read from the sheet; no payable written either way.
  import::TImportacao d;
  d.cdimportacao = 1;
  d.nmtabela = "AUTPAGTO";
  d.itimportacao.lista = {{0, 1, "cdempresa", "", "2", "", ""}, {0, 1, "nuautpagto", "A", "", "", ""},
                          {0, 1, "vlautpagto", "B", "", "", ""}};
  sessao->confire().execute("update tabela set boimportavel='S' where nmtabela='AUTPAGTO'");
  auto erro = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return std::string(e.what());
    }
    return std::string("(accepted)");
  };
  EXPECT_EQ(erro([&] { import::TImportarExcel::Importar(d); }), kSemAcesso2) << "before the file is asked for";
  const std::filesystem::path planilha = testkit::testDir() / "direitos_consultas_empresa.xlsx";
  importtest::gravarPlanilha(planilha, {{"A1", std::string("T1")}, {"B1", 10.0}, {"C1", std::int32_t{2}}});
  d.itimportacao.lista = {{0, 1, "cdempresa", "C", "", "", ""}, {0, 1, "nuautpagto", "A", "", "", ""},
                          {0, 1, "vlautpagto", "B", "", "", ""}};
  EXPECT_EQ(erro([&] { import::TImportarExcel::Importar(d, planilha); }), std::string("Linha 1: ") + kSemAcesso2);
  std::filesystem::remove(planilha);
  EXPECT_EQ(count("select count(*) from autpagto where cdempresa=2"), 0);

  // The chart of accounts copied from another company, company 2 chosen.
  ui::Pesquisas& pesquisas = ui::pesquisas();
  EscolheEmpresa2 escolha;
  ui::setPesquisas(&escolha);
  {
    std::unique_ptr<QWidget> f = abrir({"actmanagerplconta", "frmmanagerplconta"});
    person.clear();
    person.answer(core::ButtonYes);  // "Importar de outra empresa?"
    f->findChild<QAction*>("actimportar")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, kSemAcesso2);
    fechar(f);
  }
  ui::setPesquisas(&pesquisas);

  // A search asked for company 2.
  auto& clientes = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarcliente>();
  EXPECT_EQ(erro([&] { clientes.modelo().DefinirEmpresa(2); }), kSemAcesso2);
  EXPECT_TRUE(dialogos.abertos.empty()) << dialogos.abertos.front();
}

}  // namespace

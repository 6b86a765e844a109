// Every entry of the main window's menus and toolbar, chosen by the
// administrator in turn: each opens a form or a dialog of its own, with a
// Portuguese title, and shows no error box nor a message of the database;
// then it is closed and the next one is chosen.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/modulos.h"
#include "core/text.h"
#include "tests/app/mainwin/fixture.h"
#include "ui/dialogs/view/dialogo.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

// What the open-file dialog says when the person cancels it.
constexpr const char* kArquivoCancelado = "Não foi possível realizar a leitura do arquivo.";

// The entries that, on a new database, first ask for a setting the
// administrator has not made yet, and what they say.
const std::map<std::string, std::string> kPreCondicoes = {
    {"actpdv", "Não está definido o tipo de nota fiscal para NFCE."},
    {"actmanagertarefa", "Usuário não está configurado como funcionário.\rVisualização dos dados não é possível."},
    {"actprocessarpedidoapp", "Não está definido o status do pedido para importação do pedido do app para o Orvane."},
};

// What a person reads as a title: not empty, not a component or table name.
bool tituloPortugues(const QString& t) {
  const std::string s = t.trimmed().toStdString();
  if (s.empty() || s.find('_') != std::string::npos) return false;
  const std::string l = core::lowerAscii(s);
  if (l.rfind("frm", 0) == 0 || l.rfind("act", 0) == 0 || l.rfind("qry", 0) == 0) return false;
  return true;
}

// A message that carries the database's own words.
bool doBanco(const std::string& m) {
  for (const char* p : {"SQL", "isc_", "Dynamic", "violation", "Column unknown", "Table unknown", "Token unknown",
                        "deadlock", "FOREIGN KEY", "PRIMARY KEY", "conversion error", "Firebird", "RDB$", "gds"})
    if (m.find(p) != std::string::npos) return true;
  return false;
}

// Every dialog run through the forms' dialog road is noted and closed; a modal
// window shown outside it (a box, a file dialog) is noted and closed too.
class Dialogos : public ui::view::ExecucaoDialogo {
 public:
  struct Aberto {
    std::string titulo, classe;
    bool caixaDeErro = false;
  };
  std::vector<Aberto> abertos;
  int executar(QDialog& d) override {
    anotar(d);
    return QDialog::Rejected;
  }
  void anotar(QWidget& w) {
    bool erro = false;
    if (auto* b = qobject_cast<QMessageBox*>(&w))
      erro = b->icon() == QMessageBox::Critical || b->icon() == QMessageBox::Warning;
    abertos.push_back({w.windowTitle().toStdString(), w.metaObject()->className(), erro});
  }
  void vigiar() {
    if (QWidget* m = QApplication::activeModalWidget()) {
      anotar(*m);
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  }
};

using VarreduraJanela = VarreduraFixture<Dialogos>;

TEST_F(VarreduraJanela, EveryEntryOpensAFormOrDialogWithAPortugueseTitleAndClosesAgain) {
  {
    // A product type with grade values offers "Tabelas > Produto > Grade".
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, bogradevalor) values (1, 90, 'GRADE', 'S')");
    c.close();
  }
  abrirJanela();
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [this] { dialogos.vigiar(); });
  vigia.start(50);
  const app::ActionCatalogue& cat = app::ActionCatalogue::instance();
  int abertas = 0;
  std::vector<std::string> foraDoAlcance;
  for (const app::ActionEntry& e : cat.actions()) {
    const std::string nome = core::lowerAscii(e.name);
    // Inert entries run nothing by design (submenu heads among them); a web
    // page opens the installation's address in the person's browser.
    if (e.kind == app::ActionKind::Inert || e.kind == app::ActionKind::WebPage || kSemJanela.count(nome)) continue;
    SCOPED_TRACE(e.name + " (" + cat.menuPath(e.name) + " > " + e.caption + ")");
    if (!cat.isBuilt(e.name)) {
      ADD_FAILURE() << "not built";
      continue;
    }
    if (!janela->acaoDisponivel(e.name)) {
      foraDoAlcance.push_back(e.name);  // hidden or disabled with every switch on
      continue;
    }
    person.clear();
    person.forgetAnswers();
    dialogos.abertos.clear();
    relatorios.vistos.clear();
    std::set<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) antes.insert(w);

    const bool rodou = janela->executarAcao(e.name);
    bool recusaPrevista = false;  // a precondition's message or a cancelled file dialog
    QApplication::processEvents();

    std::vector<std::string> titulos;  // what appeared
    QWidget* frente = janela->main.formularioNaFrente();
    if (e.kind == app::ActionKind::ModuleForm) {
      if (QWidget* f = janela->formulario(e.name)) {
        EXPECT_EQ(frente, f) << "the form is not in front";
        titulos.push_back(f->windowTitle().toStdString());
      } else {
        ADD_FAILURE() << "no form";
      }
    } else if (e.kind == app::ActionKind::TableForm) {
      if (frente && core::lowerAscii(frente->objectName().toStdString()).rfind("frmtabela", 0) == 0)
        titulos.push_back(frente->windowTitle().toStdString());
      else
        ADD_FAILURE() << "no table form";
    }
    std::vector<QPointer<QWidget>> novas;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !antes.count(w) && w != janela.get()) {
        novas.emplace_back(w);
        titulos.push_back(w->windowTitle().toStdString());
      }
    for (const auto& d : dialogos.abertos) {
      titulos.push_back(d.titulo);
      EXPECT_FALSE(d.caixaDeErro) << "an error box: " << d.titulo;
    }
    for (const auto& m : person.messages()) {
      EXPECT_FALSE(doBanco(m.text + m.details)) << m.text;
      // The file dialog the person cancelled says so (an importer's first step).
      if (m.text == kArquivoCancelado) {
        titulos.push_back("Abrir arquivo");
        recusaPrevista = true;
        continue;
      }
      if (auto p = kPreCondicoes.find(nome); p != kPreCondicoes.end() && m.text == p->second) {
        titulos.push_back("Aviso");
        recusaPrevista = true;
        continue;
      }
      EXPECT_TRUE(m.kind != core::MessageKind::Error && m.kind != core::MessageKind::Warning) << m.text;
      if (titulos.empty()) titulos.push_back(m.caption.empty() ? m.text : m.caption);
    }
    for (const std::string& p : person.prompts()) titulos.push_back(p);
    EXPECT_TRUE(rodou || recusaPrevista) << "did not run";
    EXPECT_FALSE(titulos.empty()) << "nothing appeared; in front: "
                                  << (frente ? frente->objectName().toStdString() : std::string("nothing"));
    for (const std::string& t : titulos) EXPECT_TRUE(tituloPortugues(QString::fromStdString(t))) << "title: " << t;
    if (!titulos.empty()) ++abertas;

    fecharAbertas(novas);
    EXPECT_TRUE(janela->main.formularios().empty()) << "a form stayed open";
  }
  EXPECT_GT(abertas, 300);
  for (const std::string& n : foraDoAlcance) ADD_FAILURE() << n << " is not offered to the administrator";
}

}  // namespace

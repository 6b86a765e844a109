// The designer of a definition offscreen: the parameters its commands ask,
// which errors reach the person, the link fields, and a template made by
// widget events on the live data that prints its rows and its bar codes.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <fstream>
#include <memory>
#include <regex>

#include "session/view/formularios.h"
#include "core/errors.h"
#include "platform/db/query.h"
#include "platform/report/designer/designer.h"
#include "platform/report/designer/items.h"
#include "platform/report/engine.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "reports/editors/view/report.h"
#include "reports/editors/view/reportdesigner.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "ui/dialogs/view/dialogo.h"

using namespace orvane;
using namespace orvane::reports;
namespace fs = std::filesystem;
namespace db = orvane::platform::db;
namespace pd = orvane::platform::report::designer;

namespace {

// Runs the designer form without a modal loop: the test's steps drive it.
class Conduzir : public ui::view::ExecucaoDialogo {
 public:
  // Set before the designer is opened; the number it returns becomes the dialog's result. The
  // lambdas capture locals of the test by reference, so one must be replaced before its locals go
  // out of scope and the designer opens again.
  std::function<int(view::Tfrmreportdesigner&)> passos;
  // Counts the openings over a whole test and is not reset between steps, which lets a test prove
  // that the designer never appeared.
  int vezes = 0;
  int executar(QDialog& d) override {
    ++vezes;
    d.show();
    QApplication::processEvents();
    auto* f = dynamic_cast<view::Tfrmreportdesigner*>(&d);
    // A dialog of another type, or a designer opened before any steps were set, counts as
    // cancelled instead of crashing the test.
    return f && passos ? passos(*f) : QDialog::Rejected;
  }
};

// The printed pages as a reader sees them.
class Impresso : public platform::report::Previewer {
 public:
  explicit Impresso(fs::path pasta) : pasta_(std::move(pasta)) {}
  // Writes the document twice, since the words are read back from the PDF and the bar codes from
  // an image. Only page 0 becomes an image, so codigos cannot see a code on a later page. The file
  // names are fixed: the readers below give the latest print.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(pasta_ / "impresso.pdf", {});
    const std::vector<unsigned char> png = d.pagePng(0, 200);
    std::ofstream(pasta_ / "pagina.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                   static_cast<std::streamsize>(png.size()));
  }
  std::string texto() const { return reportstest::pdfText(pasta_ / "impresso.pdf"); }
  std::string caixas() const { return reportstest::run("pdftotext -bbox '" + (pasta_ / "impresso.pdf").string() + "' -"); }
  // zbarimg prints the type and the content of what it finds, as in "CODE-128:1234", which is the
  // form the test looks for.
  std::string codigos() const { return reportstest::run("zbarimg -q '" + (pasta_ / "pagina.png").string() + "'"); }

 private:
  fs::path pasta_;
};

// Where a word starts on the page (points from the left), -1 when absent.
double inicio(const std::string& caixas, const std::string& palavra) {
  std::smatch m;
  // The word goes into the pattern unescaped, so it must hold no characters special to a regular
  // expression. The closing tag makes it match whole words: "ANA" does not find "ANABELA". With
  // several matches the first one counts.
  const std::regex r("<word xMin=\"([0-9.]+)\"[^>]*>" + palavra + "</word>");
  return std::regex_search(caixas, m, r) ? std::stod(m[1]) : -1;
}

class Designer : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
    cliente(1234, "ANA");
    cliente(5678, "BRUNO");
    // Client 1234 gets two titles and client 5678 one; the test of the link fields relies on these
    // unequal counts.
    titulo(1, 1234, "10");
    titulo(2, 1234, "20");
    titulo(3, 5678, "30");
    ui::view::setExecucaoDialogo(&conduzir);
    platform::report::setPreviewer(&impresso);
  }
  void TearDown() override {
    // Previewer and runner are members of this fixture registered by address, so both are
    // withdrawn before it is destroyed. The editors are destroyed next, while what the base
    // fixture set up still stands.
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    forms.clear();
    ReportsFixture::TearDown();
  }
  // Commands and template are passed as parameters, so apostrophes, line breaks and "+===+"
  // separators reach the row without any quoting here.
  void usuario(int cd, const std::string& comandos, const std::string& modelo = "") {
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, nmreportuser, boimprimirdireto, "
         "dsrelatorio, dsscript) values (1, :c, 1, 1, 'CLIENTES', 'V', :r, :s)",
         {{"c", cd}, {"r", comandos}, {"s", modelo}});
  }
  // Clears the registrations first so that repeated calls do not pile them up. The window belongs
  // to forms, so the reference stays good until TearDown.
  view::TfrmReportBase& editor() {
    app::view::clearFormRegistrations();
    view::registerForms();
    auto* f = dynamic_cast<view::TfrmReportBase*>(app::view::moduleForm("actreportuser")->criar(nullptr));
    forms.emplace_back(f);
    f->show();
    QApplication::processEvents();
    return *f;
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  Conduzir conduzir;
  // The folder is copied when the fixture is constructed; a later change to pasta would not reach
  // the previewer.
  Impresso impresso{pasta};
  std::vector<std::unique_ptr<QWidget>> forms;
};

// ":where1" is asked once and its answer is a condition; an empty answer ends
// the designer without a word and the definition stays; another parameter is
// asked by the command's place and enters as a number or a quoted literal.
TEST_F(Designer, TheCommandsAskTheirParameters) {
  usuario(7, "select cdcliente from cliente where :where1 order by cdcliente");
  view::TfrmReportBase& f = editor();
  ASSERT_TRUE(f.Abrir(7));
  person.answerText("");
  f.acao("actdesigner")->trigger();
  // The whole list is compared, so a second question would fail the test as much as a missing one.
  EXPECT_EQ(person.prompts(), std::vector<std::string>{"Digite o parâmetro where1"});
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(conduzir.vezes, 0);
  EXPECT_EQ(getStr("select dsscript from reportuser where cdreportuser=7"), "");

  // Stays -1 if the steps never run or the query is closed. SetUp made two clients, so the 1
  // expected below shows that the typed condition really filtered them.
  int linhas = -1;
  conduzir.passos = [&](view::Tfrmreportdesigner& d) {
    linhas = d.qry(0).active() ? d.qry(0).recordCount() : -1;
    return QDialog::Rejected;
  };
  person.clear();
  person.answerText("cdcliente = 1234");
  f.acao("actdesigner")->trigger();
  EXPECT_EQ(person.prompts(), std::vector<std::string>{"Digite o parâmetro where1"});
  EXPECT_EQ(linhas, 1);

  struct Caso {
    const char* resposta;
    const char* sql;
  } casos[] = {{"5678", "where cdcliente=5678"}, {"O'Brien", "where nmcliente='O''Brien'"}};
  for (const Caso& c : casos) {
    person.clear();
    person.answerText(c.resposta);
    std::string sql;
    conduzir.passos = [&](view::Tfrmreportdesigner& d) {
      sql = d.qry(0).sql();
      return QDialog::Rejected;
    };
    // The expected text tells which column the case is about, and the parameter takes the column's
    // name. The second case thus sends "where nmcliente=:nmcliente" and, answered with O'Brien,
    // must run with the literal 'O''Brien'.
    const std::string campo = std::string(c.sql).find("nmcliente") != std::string::npos ? "nmcliente" : "cdcliente";
    view::AbrirReportDesigner(7, "", "select nmcliente from cliente where " + campo + "=:" + campo, "dsscript");
    EXPECT_EQ(person.prompts(), std::vector<std::string>{"Digite o parâmetro 1"});
    EXPECT_NE(sql.find(c.sql), std::string::npos) << sql;
  }
}

// An error of the second command reaches the person; the first's leaves the
// designer open without its data; with link fields the others follow the first.
TEST_F(Designer, WhichErrorsReachThePersonAndTheLinkFields) {
  usuario(8, "select cdcliente from cliente+===+select * from tabela_inexistente+===+");
  view::TfrmReportBase& f = editor();
  ASSERT_TRUE(f.Abrir(8));
  person.clear();
  f.acao("actdesigner")->trigger();
  EXPECT_NE(ultima().find("TABELA_INEXISTENTE"), std::string::npos) << ultima();
  EXPECT_EQ(conduzir.vezes, 0);

  // Both start as the opposite of what is expected, so the checks also fail if the designer never
  // opens.
  bool primeira = true, segunda = false;
  conduzir.passos = [&](view::Tfrmreportdesigner& d) {
    primeira = d.qry(0).active();
    segunda = d.qry(1).active();
    return QDialog::Rejected;
  };
  view::AbrirReportDesigner(8, "", "select * from tabela_inexistente+===+select nmcliente from cliente+===+", "x");
  EXPECT_FALSE(primeira);
  EXPECT_TRUE(segunda);
  // Only queries run, as the print road runs them: a delete is refused and deletes nothing.
  person.clear();
  EXPECT_NE(reportstest::recusa([] {
              view::AbrirReportDesigner(8, "", "select cdcliente from cliente+===+delete from cliente+===+", "x");
            }).find("só pode executar consultas"),
            std::string::npos);
  EXPECT_EQ(getInt("select count(*) from cliente where cdempresa=1"), 2);
  // The account form's call: a table name instead of commands opens with no data.
  view::AbrirReportDesigner(645, "", "setboleto", "dsboleto");
  // Counts the call whose first command failed and the one with a table name. The failing second
  // command and the refused delete never reached the dialog.
  EXPECT_EQ(conduzir.vezes, 2);

  std::vector<int> titulos;
  conduzir.passos = [&](view::Tfrmreportdesigner& d) {
    // Moves through the first query and notes how many rows the second holds at each client.
    // Client 1234 gives 2 and client 5678 gives 1; a second query that did not follow the first
    // would give the same number twice.
    for (d.qry(0).first(); !d.qry(0).eof(); d.qry(0).next()) titulos.push_back(d.qry(1).recordCount());
    return QDialog::Rejected;
  };
  view::AbrirReportDesigner(8, "",
                            "campo conexao=cdcliente\nselect cdcliente from cliente order by cdcliente+===+"
                            "select nuduplicata from duplicata where cdcliente=:cdcliente+===+",
                            "dsscript");
  EXPECT_EQ(titulos, (std::vector<int>{2, 1}));
}

// Closing the designer with changes not saved asks first: "No" leaves the
// definition as it was, "Yes" saves, "Cancel" keeps the designer open.
TEST_F(Designer, ClosingWithChangesAsksToSave) {
  usuario(10, "select cdcliente, nmcliente from cliente", "band title T height=5\n");
  view::TfrmReportBase& f = editor();
  ASSERT_TRUE(f.Abrir(10));
  struct Caso {
    core::Button resposta;
    bool aberto;      // the designer still open after the first close
    bool guardado;    // the bigger title band stored
  } casos[] = {{core::ButtonNo, false, false}, {core::ButtonCancel, true, false}, {core::ButtonYes, false, true}};
  for (const Caso& c : casos) {
    // Puts the template back to height 5 and opens the row again, so that a round neither starts
    // from what the round before stored nor from what the editor still shows.
    exec("update reportuser set dsscript=:s where cdreportuser=10", {{"s", std::string("band title T height=5\n")}});
    ASSERT_TRUE(f.Abrir(10));
    bool aberto = false;
    conduzir.passos = [&](view::Tfrmreportdesigner& form) {
      // Raising the band from 5 to 9 is the unsaved change: without it there would be nothing to
      // ask about, and "height=9" in the stored row is the later proof of a save.
      form.designer().bandHeight("T", 9);
      person.clear();
      // The answer must be ready before the click, because the question is asked while the click
      // is being handled.
      person.answer(c.resposta);
      QPushButton* fechar = form.findChild<QDialogButtonBox*>("btnfechar")->button(QDialogButtonBox::Close);
      fechar->click();
      QApplication::processEvents();
      aberto = form.isVisible();
      // After "Cancel" the designer is still open, so it is closed a second time with "No". That
      // leaves the row unchanged, which is why this case expects nothing stored.
      if (aberto) {
        person.answer(core::ButtonNo);
        fechar->click();
      }
      return form.result();
    };
    f.acao("actdesigner")->trigger();
    EXPECT_EQ(aberto, c.aberto) << c.resposta;
    EXPECT_EQ(getStr("select dsscript from reportuser where cdreportuser=10").find("height=9") != std::string::npos,
              c.guardado)
        << c.resposta;
  }
}

// Works the designer as a person would, through mouse and drop events on the canvas and edits in
// the inspector. Positions are millimetres from the corner of a band. It keeps only a reference,
// so it must not outlive the designer.
class Eventos {
 public:
  explicit Eventos(pd::ReportDesigner& d) : d_(d) {}
  QWidget* vp() const { return d_.view()->viewport(); }
  // Adds the offset to the band's origin in the scene and turns the sum into viewport pixels. The
  // result holds only for the current size, scroll and zoom, so take it after the layout has
  // settled.
  QPoint ponto(const std::string& banda, double x, double y) const {
    return d_.view()->mapFromScene(d_.bandOrigin(banda) + QPointF(x, y));
  }
  // The last argument is the set of buttons held once the event has happened: the left one for a
  // press or a drag, none for a release.
  void mouse(QEvent::Type t, QPoint p, Qt::MouseButtons b) {
    QMouseEvent e(t, QPointF(p), QPointF(vp()->mapToGlobal(p)), Qt::LeftButton, b, {});
    QApplication::sendEvent(vp(), &e);
  }
  void clicar(QPoint p) {
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
    QApplication::processEvents();
  }
  // Picks the tool and then clicks where the element goes. The calls to texto that follow in the
  // test edit the element just placed, so nothing else may be selected in between.
  void por(const char* acao, const std::string& banda, double x, double y) {
    d_.action(acao)->trigger();
    clicar(ponto(banda, x, y));
  }
  void arrastar(QPoint de, QPoint para) {
    mouse(QEvent::MouseButtonPress, de, Qt::LeftButton);
    // Goes there in quarters, as a hand would, not in one jump; the last step, i = 4, lands
    // exactly on para.
    for (int i = 1; i <= 4; ++i) mouse(QEvent::MouseMove, de + (para - de) * i / 4, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, para, Qt::NoButton);
    QApplication::processEvents();
  }
  void soltar(const QString& campo, QPoint p) {
    QTreeWidget* t = d_.fieldTree();
    const auto achados = t->findItems(campo, Qt::MatchRecursive | Qt::MatchExactly);
    ASSERT_FALSE(achados.isEmpty()) << campo.toStdString();
    // The model hands over ownership of the data, and both events only point to it, so it must
    // live until the drop has been handled.
    std::unique_ptr<QMimeData> m(t->model()->mimeData({t->indexFromItem(achados.front())}));
    QDragEnterEvent entra(p, Qt::CopyAction, m.get(), Qt::LeftButton, {});
    QApplication::sendEvent(vp(), &entra);
    QDropEvent solta(QPointF(p), Qt::CopyAction, m.get(), Qt::LeftButton, {});
    QApplication::sendEvent(vp(), &solta);
    QApplication::processEvents();
  }
  template <class W>
  W* editor(const char* nome) {
    // Lets a change of selection reach the inspector before the field is looked up. The result is
    // null when the field is missing or is another kind of widget, so callers check it.
    QApplication::processEvents();
    return qobject_cast<W*>(d_.inspector()->editor(nome));
  }
  void texto(const char* nome, const std::string& v) {
    auto* l = editor<QLineEdit>(nome);
    // A fatal assertion leaves only this helper; the steps of the caller still go on.
    ASSERT_NE(l, nullptr) << nome;
    l->setText(QString::fromStdString(v));
    // Setting the text from code does not emit this signal as leaving the box does, so it is sent
    // by hand. The same holds for the spin box in medida.
    emit l->editingFinished();
    QApplication::processEvents();
  }
  void medida(const char* nome, double v) {
    auto* s = editor<QDoubleSpinBox>(nome);
    ASSERT_NE(s, nullptr) << nome;
    s->setValue(v);
    emit s->editingFinished();
    QApplication::processEvents();
  }

 private:
  pd::ReportDesigner& d_;
};

// By widget events on the live data: a master band with a dropped field, a
// text, a line, an embedded picture and a Code 128 code, saved, print their
// rows and the codes read back; a field moved 20 mm moves 20 mm on the page,
// and undo gives the text back.
TEST_F(Designer, ATemplateMadeOnScreenPrintsItsRowsAndCodes) {
  usuario(9, "select cdcliente, nmcliente from cliente where cdempresa=1 order by cdcliente");
  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(QColor(20, 120, 20));
  ASSERT_TRUE(logo.save(QString::fromStdString((pasta / "logo.png").string())));
  view::TfrmReportBase& f = editor();
  ASSERT_TRUE(f.Abrir(9));

  std::string salvo;
  conduzir.passos = [&](view::Tfrmreportdesigner& form) {
    pd::ReportDesigner& d = form.designer();
    d.resize(1300, 900);
    // The new size has to be laid out before points are mapped to pixels, or the clicks would land
    // elsewhere.
    QApplication::processEvents();
    // The system's functions under their category, each telling its
    // declaration and what it gives; the masks of the engine without one.
    if (auto* arvore = d.findChild<QTreeWidget*>("trvdados")) {
      const auto funcoes = arvore->findItems(QString::fromUtf8("Funções"), Qt::MatchExactly);
      EXPECT_EQ(funcoes.size(), 1);
      if (funcoes.size() == 1 && funcoes.front()->childCount() >= 1) {
        QTreeWidgetItem* raiz = funcoes.front();
        QTreeWidgetItem* orvane = raiz->child(0);
        EXPECT_EQ(orvane->text(0).toStdString(), "Funções Orvane");
        EXPECT_EQ(orvane->childCount(), 16);
        EXPECT_EQ(orvane->child(1)->text(0).toStdString(), "frNomeMes");
        EXPECT_EQ(orvane->child(1)->toolTip(0).toStdString(),
                  "function frNomeMes(mes:integer): String\nRetorna o nome do mês");
        std::vector<std::string> soltas;
        // Child 0 is the category checked above, so the functions without one start at 1.
        for (int i = 1; i < raiz->childCount(); ++i) soltas.push_back(raiz->child(i)->text(0).toStdString());
        EXPECT_EQ(soltas, (std::vector<std::string>{"FormatFloat", "FormatDateTime"}));
      } else {
        // ASSERT macros return without a value and cannot be used in a lambda that returns an int;
        // this records the failure and lets the steps go on.
        ADD_FAILURE() << "no function branch in the designer's tree";
      }
    } else {
      ADD_FAILURE() << "no data tree in the designer";
    }
    Eventos ev(d);
    // The height box edits whatever is selected, so the band comes first. At 16 mm it has room for
    // the line at 15 and for the bar code, which runs from 1 to 13.
    d.selectBand("MasterData1");
    ev.medida("edtaltura", 16);
    // The 0.3 keeps the pointer just inside the edge of the band; the saved text is expected to
    // have it as 0.
    ev.soltar("NMCLIENTE", ev.ponto("MasterData1", 10, 0.3));
    ev.por("acttexto", "MasterData1", 60, 0.3);
    ev.texto("edtvalor", "Código [frxDBDataset1.CDCLIENTE]");
    ev.por("actlinha", "MasterData1", 0.3, 15);
    ev.por("actfigura", "MasterData1", 170, 0.3);
    ev.texto("edtarquivo", (pasta / "logo.png").string());
    auto* embutir = ev.editor<QPushButton>("btnembutir");
    if (embutir) embutir->click();
    ev.por("actcodigobarras", "MasterData1", 100, 1);
    ev.texto("edtvalor", "[frxDBDataset1.CDCLIENTE]");
    d.action("actsalvar")->trigger();
    salvo = d.savedText();
    return QDialog::Accepted;
  };
  person.clear();
  f.acao("actdesigner")->trigger();
  ASSERT_FALSE(salvo.empty()) << ultima();
  EXPECT_TRUE(person.messages().empty()) << ultima();
  // The stored text is expected without white space at its end, so the saved text loses its own
  // before the two are compared.
  EXPECT_EQ(getStr("select dsscript from reportuser where cdreportuser=9"), core::trimRight(salvo));
  for (const char* linha : {"band master MasterData1 data=frxDBDataset1 height=16",
                            "text Texto1 x=10 y=0 w=40 h=5 value=\"[frxDBDataset1.NMCLIENTE]\"",
                            "value=\"Código [frxDBDataset1.CDCLIENTE]\"", "line Linha1 x=0 y=15 w=40 h=0",
                            "picture Figura1 x=170 y=0 w=20 h=20 image=\"",
                            "barcode CodigoBarras1 x=100 y=1 w=50 h=12 type=code128c value=\"[frxDBDataset1.CDCLIENTE]\""})
    EXPECT_NE(salvo.find(linha), std::string::npos) << linha << "\n" << salvo;

  // Prints from the stored row, so the checks below cover what was saved and not what the designer
  // held in memory.
  auto imprimir = [&] {
    TParamReport p;
    p.inicializar();
    p.cdreport = 9;
    p.Tabela = TipoTabela::ttReportUser;
    return TfrmPrint::print(p);
  };
  ASSERT_TRUE(imprimir());
  const std::string t = impresso.texto();
  EXPECT_NE(t.find("ANA"), std::string::npos) << t;
  EXPECT_NE(t.find("Código 5678"), std::string::npos);
  const std::string codigos = impresso.codigos();
  EXPECT_NE(codigos.find("CODE-128:1234"), std::string::npos) << codigos;
  EXPECT_NE(codigos.find("CODE-128:5678"), std::string::npos) << codigos;
  const double antes = inicio(impresso.caixas(), "ANA");
  // The helper gives -1 for a missing word, which would make the distance measured at the end
  // meaningless.
  ASSERT_GT(antes, 0);

  // Again in the designer: the field dragged 20 mm to the right; undo and redo.
  std::string aberto, depoisDoDesfazer;
  conduzir.passos = [&](view::Tfrmreportdesigner& form) {
    pd::ReportDesigner& d = form.designer();
    d.resize(1300, 900);
    QApplication::processEvents();
    Eventos ev(d);
    aberto = d.text();
    // The drag begins inside the dropped field, which covers 10 to 50 across and 0 to 5 down. From
    // 12 to 32 is 20 mm, so its x goes from 10 to 30.
    ev.arrastar(ev.ponto("MasterData1", 12, 2.5), ev.ponto("MasterData1", 32, 2.5));
    d.undoStack()->undo();
    depoisDoDesfazer = d.text();
    // Brings the move back before saving; saved right after the undo, the row would still have
    // x=10.
    d.undoStack()->redo();
    d.action("actsalvar")->trigger();
    return QDialog::Accepted;
  };
  f.acao("actdesigner")->trigger();
  EXPECT_EQ(depoisDoDesfazer, aberto) << "undo restores the text";
  EXPECT_NE(getStr("select dsscript from reportuser where cdreportuser=9").find("text Texto1 x=30 y=0 w=40"),
            std::string::npos);
  ASSERT_TRUE(imprimir());
  // A point is 1/72 inch and an inch 25.4 mm, so 20 mm come to about 56.7 points, with half a
  // point allowed for rounding.
  EXPECT_NEAR(inicio(impresso.caixas(), "ANA") - antes, 20 * 72 / 25.4, 0.5) << "20 mm on the page";
}

}  // namespace

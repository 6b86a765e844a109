// The designer on screen, offscreen, driven by widget events: elements put by
// clicks and drops, moved and sized by mouse and keys, copied, aligned,
// restacked, deleted and put back by undo; bands added, sized and ordered; the
// inspector's properties written where the engine reads them; the save's check.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/designer/designer.h"
#include "platform/report/designer/items.h"
#include "platform/report/engine.h"

namespace orvane::platform::report::designer {
namespace {

const char* const kBase = R"(report name="Clientes"
page size=A4 orientation=portrait margins=10,10,10,10
font family="DejaVu Sans" size=9
band title Titulo height=10
  text TituloTexto x=0 y=0 w=100 h=8 size=14 value="Relação de clientes"
band master Linha data=Clientes height=10
  text Nome x=0 y=0 w=80 h=5 value="[Clientes.NMCLIENTE]"
  text Valor x=100 y=0 w=30 h=5 align=right value="[Clientes.VALOR]"
band pagefooter Rodape height=6
  text Pagina x=0 y=0 w=190 h=6 align=right value="[Page#]"
)";

class Tela : public ::testing::Test {
 protected:
  void SetUp() override {
    clientes.defineFields({db::FieldDef::of("CDCLIENTE", db::FieldType::Integer), db::FieldDef::text("NMCLIENTE", 60),
                           db::FieldDef::of("VALOR", db::FieldType::Numeric)});
    clientes.open();
    clientes.appendValues({std::int32_t{1}, std::string("ANA"), core::Currency::fromUnits(10)});
    clientes.appendValues({std::int32_t{2}, std::string("BRUNO"), core::Currency::fromUnits(20)});
    d = std::make_unique<ReportDesigner>();
    d->setMessenger([this](const std::string& m) { mensagens.push_back(m); });
    d->setDatasets({{"Clientes", &clientes}});
    d->setVariables({{"vTitulo", std::string("T")}});
    d->load(kBase);
    d->resize(1300, 900);
    d->show();
    QApplication::processEvents();
  }
  QWidget* vp() const { return d->view()->viewport(); }
  QPoint ponto(const std::string& banda, double x, double y) const {
    return d->view()->mapFromScene(d->bandOrigin(banda) + QPointF(x, y));
  }
  void mouse(QEvent::Type t, QPoint p, Qt::MouseButtons botoes, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(t, QPointF(p), QPointF(vp()->mapToGlobal(p)), Qt::LeftButton, botoes, m);
    QApplication::sendEvent(vp(), &e);
  }
  void clicar(QPoint p, Qt::KeyboardModifiers m = {}) {
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, m);
    mouse(QEvent::MouseButtonRelease, p, Qt::NoButton, m);
    QApplication::processEvents();
  }
  void arrastar(QPoint de, QPoint para) {
    mouse(QEvent::MouseButtonPress, de, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i) mouse(QEvent::MouseMove, de + (para - de) * i / 5, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, para, Qt::NoButton);
    QApplication::processEvents();
  }
  void tecla(int k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(d->view(), static_cast<Qt::Key>(k), m);
    QApplication::processEvents();
  }
  const Element& el(const std::string& n) const { return *const_cast<Model&>(d->document()).element(n); }
  // The field of the tree dropped at a point, as the tree drags it.
  void soltar(const QString& campo, QPoint p) {
    QTreeWidget* t = d->fieldTree();
    const auto achados = t->findItems(campo, Qt::MatchRecursive | Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    std::unique_ptr<QMimeData> m(t->model()->mimeData({t->indexFromItem(achados.front())}));
    ASSERT_TRUE(m && m->hasFormat(kFieldMime));
    QDragEnterEvent entra(p, Qt::CopyAction, m.get(), Qt::LeftButton, {});
    QApplication::sendEvent(vp(), &entra);
    ASSERT_TRUE(entra.isAccepted());
    QDropEvent solta(QPointF(p), Qt::CopyAction, m.get(), Qt::LeftButton, {});
    QApplication::sendEvent(vp(), &solta);
    QApplication::processEvents();
  }
  template <class W>
  W* editor(const char* nome) {
    QApplication::processEvents();
    auto* w = qobject_cast<W*>(d->inspector()->editor(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void medida(const char* nome, double v) {
    auto* s = editor<QDoubleSpinBox>(nome);
    s->setValue(v);
    emit s->editingFinished();
    QApplication::processEvents();
  }
  void texto(const char* nome, const QString& v) {
    auto* l = editor<QLineEdit>(nome);
    l->setText(v);
    emit l->editingFinished();
    QApplication::processEvents();
  }
  void escolher(const char* nome, int i) {
    auto* c = editor<QComboBox>(nome);
    c->setCurrentIndex(i);
    emit c->activated(i);
    QApplication::processEvents();
  }
  void marcar(const char* nome, bool on) {
    editor<QCheckBox>(nome)->setChecked(on);
    QApplication::processEvents();
  }
  bool tem(const std::string& linha) const { return d->text().find(linha) != std::string::npos; }

  db::Dataset clientes;
  std::unique_ptr<ReportDesigner> d;
  std::vector<std::string> mensagens;
};

// Each kind of element is put by its action and a click inside a band (on the
// grid), a field by a drop from the tree; the whole saves and prints.
TEST_F(Tela, ElementsArePutByClicksAndFieldsByDrops) {
  struct Caso {
    const char* acao;
    double x, y;
    const char* linha;
  } casos[] = {{"acttexto", 20.3, 1.2, "  text Texto1 x=20 y=1 w=40 h=5 value=\"Texto\""},
               {"actlinha", 0.3, 9, "  line Linha1 x=0 y=9 w=40 h=0"},
               {"actcaixa", 150, 0.3, "  box Caixa1 x=150 y=0 w=30 h=10"},
               {"actfigura", 60, 0.3, "  picture Figura1 x=60 y=0 w=20 h=20"},
               {"actcodigobarras", 130, 2, "  barcode CodigoBarras1 x=130 y=2 w=50 h=12 type=code128c value=\"12345678\""}};
  for (const Caso& c : casos) {
    d->action(c.acao)->trigger();
    EXPECT_TRUE(d->insertMode());
    clicar(ponto("Linha", c.x, c.y));
    EXPECT_FALSE(d->insertMode());
    EXPECT_TRUE(tem(c.linha)) << c.acao << "\n" << d->text();
  }
  EXPECT_EQ(d->selection(), std::vector<std::string>{"CodigoBarras1"}) << "the new element is the selection";
  soltar("NMCLIENTE", ponto("Linha", 40, 5));
  EXPECT_TRUE(tem("  text Texto2 x=40 y=5 w=40 h=5 value=\"[Clientes.NMCLIENTE]\"")) << d->text();
  // A click outside every band leaves the element to be put.
  d->action("acttexto")->trigger();
  clicar(d->view()->mapFromScene(QPointF(50, -1)));
  EXPECT_TRUE(d->insertMode());
  d->startInsert(ElementKind::Text);

  ASSERT_TRUE(d->save()) << (mensagens.empty() ? "" : mensagens.back());
  EXPECT_EQ(d->savedText(), d->text());
  EXPECT_FALSE(d->modified());
  Report r(Template::parse(d->savedText()));
  r.bind("Clientes", clientes);
  r.setVariable("vTitulo", std::string("T"));
  EXPECT_EQ(r.prepare().pageCount(), 1);
}

// A field moved 20 mm by mouse moves 20 mm; one undo gives the text back as it
// was, redo moves it again. Keys nudge by the grid (one undo for a run of
// them) and size with Shift; the handle sizes by mouse.
TEST_F(Tela, MouseAndKeysMoveAndSizeAndUndoPutsBack) {
  const std::string antes = d->text();
  arrastar(ponto("Linha", 10, 2.5), ponto("Linha", 30, 2.5));
  EXPECT_DOUBLE_EQ(el("Nome").x, 20);
  EXPECT_TRUE(tem("  text Nome x=20 y=0 w=80 h=5 value=\"[Clientes.NMCLIENTE]\"")) << d->text();
  d->undoStack()->undo();
  EXPECT_EQ(d->text(), antes) << "undo restores the text";
  d->undoStack()->redo();
  EXPECT_DOUBLE_EQ(el("Nome").x, 20);

  d->select({"Valor"});
  for (int i = 0; i < 3; ++i) tecla(Qt::Key_Right);
  tecla(Qt::Key_Down);
  EXPECT_DOUBLE_EQ(el("Valor").x, 103);
  EXPECT_DOUBLE_EQ(el("Valor").y, 1);
  tecla(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(el("Valor").w, 31);
  d->undoStack()->undo();
  d->undoStack()->undo();
  EXPECT_DOUBLE_EQ(el("Valor").x, 100) << "the run of arrows is one step";
  EXPECT_DOUBLE_EQ(el("Valor").y, 0);

  d->select({"Valor"});
  arrastar(ponto("Linha", 130, 5), ponto("Linha", 140, 7));
  EXPECT_DOUBLE_EQ(el("Valor").w, 40) << "the corner handle sizes";
  EXPECT_DOUBLE_EQ(el("Valor").h, 7);
  EXPECT_DOUBLE_EQ(el("Valor").x, 100);

  d->select({"Valor"});
  tecla(Qt::Key_Delete);
  EXPECT_EQ(d->text().find("text Valor"), std::string::npos);
  d->undoStack()->undo();
  EXPECT_TRUE(tem("text Valor"));
}

// Copy and paste (the copy beside the original, a new name), alignment to
// the first chosen, restacking; an element dragged into another band moves
// into it.
TEST_F(Tela, CopyPasteAlignRestackAndMoveIntoAnotherBand) {
  clicar(ponto("Linha", 10, 2));
  clicar(ponto("Linha", 110, 2), Qt::ControlModifier);
  EXPECT_EQ(d->selection(), (std::vector<std::string>{"Nome", "Valor"}));
  tecla(Qt::Key_C, Qt::ControlModifier);
  tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(d->selection(), (std::vector<std::string>{"Nome1", "Valor1"}));
  EXPECT_TRUE(tem("  text Nome1 x=2 y=2 w=80 h=5 value=\"[Clientes.NMCLIENTE]\"")) << d->text();

  d->select({"Valor", "Nome"});
  d->action("actalinharesquerda")->trigger();
  EXPECT_DOUBLE_EQ(el("Nome").x, 100);
  d->select({"Nome"});
  d->action("actfrente")->trigger();
  EXPECT_GT(d->text().find("text Nome "), d->text().find("text Valor1 ")) << "drawn last";
  d->action("acttras")->trigger();
  EXPECT_LT(d->text().find("text Nome "), d->text().find("text Valor ")) << "drawn first";

  arrastar(ponto("Linha", 40, 4), ponto("Titulo", 40, 5));
  Band* dono = nullptr;
  ASSERT_NE(const_cast<Model&>(d->document()).element("Nome1", &dono), nullptr);
  EXPECT_EQ(dono->name, "Titulo");
  EXPECT_DOUBLE_EQ(el("Nome1").y, 3);
  EXPECT_NO_THROW(Template::parse(d->text()));
}

// Bands are added where the engine wants them, sized by their edge, moved,
// deleted; an order the engine refuses is refused with its message.
TEST_F(Tela, BandsAreAddedSizedOrderedAndChecked) {
  d->selectBand("Linha");
  d->action("actbandadetail")->trigger();
  EXPECT_TRUE(tem("band detail DetailData1 data=Clientes height=6")) << d->text();
  d->selectBand("Linha");
  d->action("actbandagroupheader")->trigger();
  EXPECT_LT(d->text().find("band groupheader GroupHeader1"), d->text().find("band master Linha"));
  EXPECT_TRUE(tem("condition=\"Clientes.CDCLIENTE\""));
  d->action("actbandasummary")->trigger();
  EXPECT_TRUE(tem("band summary ReportSummary1 height=10"));

  arrastar(ponto("Titulo", 50, 10), ponto("Titulo", 50, 16));
  QApplication::processEvents();
  EXPECT_TRUE(tem("band title Titulo height=16")) << d->text();

  mensagens.clear();
  d->selectBand("DetailData1");
  d->action("actbandaacima")->trigger();
  d->action("actbandaacima")->trigger();
  ASSERT_FALSE(mensagens.empty());
  EXPECT_NE(mensagens.back().find("banda detail sem banda master antes"), std::string::npos) << mensagens.back();
  EXPECT_NO_THROW(Template::parse(d->text())) << "the refused order is not kept";

  d->selectBand("ReportSummary1");
  tecla(Qt::Key_Delete);
  EXPECT_EQ(d->text().find("ReportSummary1"), std::string::npos);
}

// What the inspector sets is written where the engine reads it.
TEST_F(Tela, TheInspectorWritesWhatTheEngineReads) {
  d->select({"Valor"});
  medida("edtx", 120.5);
  medida("edtw", 25);
  medida("edttamanho", 11);
  marcar("ckbnegrito", true);
  marcar("ckbmoldura", true);
  marcar("ckbquebra", true);
  escolher("cbxalinhamento", 1);
  escolher("cbxvertical", 3);
  texto("edtcor", "#FF0000");
  medida("edtespessura", 0.5);
  escolher("cbxformato", 1);
  texto("edtnome", "Total");
  EXPECT_TRUE(tem("  text Total x=120.5 y=0 w=25 h=5 bold wrap border size=11 align=center valign=bottom "
                  "linewidth=0.5 color=#ff0000 value=\"[FormatFloat('###,##0.00', Clientes.VALOR)]\""))
      << d->text();
  d->select({"Total"});
  escolher("cbxformato", 0);
  EXPECT_TRUE(tem("value=\"[Clientes.VALOR]\"")) << "the mask taken off again";

  d->select({});
  texto("edtnomerelatorio", "Clientes do mês");
  escolher("cbxorientacao", 1);
  medida("edtmargemesquerda", 15);
  EXPECT_TRUE(tem("report name=\"Clientes do mês\"\npage size=A4 orientation=landscape margins=15,10,10,10\n"))
      << d->text();
  d->selectBand("Linha");
  medida("edtaltura", 12);
  texto("edtdados", "Clientes");
  EXPECT_TRUE(tem("band master Linha data=Clientes height=12"));
  Report r(Template::parse(d->text()));
  r.bind("Clientes", clientes);
  r.setVariable("vTitulo", std::string("T"));
  EXPECT_EQ(r.prepare().pageWidth(0), 297) << "landscape";
}

class Paginas : public Previewer {
 public:
  void preview(const Document& doc, const PreviewOptions&) override { paginas = doc.pageCount(); }
  int paginas = 0;
};

// The save checks every name as the engine does before printing and names
// what is wrong; nothing is saved then. The preview prints the live data.
TEST_F(Tela, TheSaveChecksNamesAndThePreviewPrints) {
  d->select({"Nome"});
  texto("edtvalor", "[Clientes.NMFORNECEDOR]");
  mensagens.clear();
  EXPECT_FALSE(d->save());
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_NE(mensagens[0].find("campo desconhecido: Clientes.NMFORNECEDOR"), std::string::npos) << mensagens[0];
  EXPECT_FALSE(d->hasSaved());
  d->undoStack()->undo();
  Paginas p;
  setPreviewer(&p);
  d->action("actvisualizar")->trigger();
  setPreviewer(nullptr);
  EXPECT_EQ(p.paginas, 1);
  EXPECT_TRUE(d->save());

  // Zoom and grid: a click off the grid stays where it was with the grid off.
  d->setZoom(2);
  EXPECT_NEAR(d->view()->transform().m11(), 2 * d->view()->logicalDpiX() / 25.4, 1e-9);
  d->action("actgrade")->trigger();
  EXPECT_FALSE(d->snap());
  d->action("acttexto")->trigger();
  clicar(ponto("Linha", 33.4, 2.7));
  EXPECT_NEAR(el("Texto1").x, 33.4, 0.2);
  EXPECT_NE(d->findChild<QWidget*>("rguhorizontal"), nullptr);
  EXPECT_NE(d->findChild<QWidget*>("rguvertical"), nullptr);
}

}  // namespace
}  // namespace orvane::platform::report::designer

// The designer window: its actions, the field tree, the scene built from the
// document, and the edits, each one step of the undo history.
#include "platform/report/designer/designer.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/designer/items.h"
#include "platform/report/engine.h"
#include "platform/report/internal.h"

namespace orvane::platform::report::designer {

namespace {

using orvane::platform::widgets::u8;

// Drags a field of the tree as its expression.
class FieldTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  // A null result keeps Qt from starting a drag, which is how headings without an expression under
  // UserRole stay put. The plain text beside kFieldMime lets the expression be dropped into
  // ordinary text fields too.
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    if (items.isEmpty()) return nullptr;
    const QString v = items.front()->data(0, Qt::UserRole).toString();
    if (v.isEmpty()) return nullptr;
    auto* m = new QMimeData;
    m->setData(kFieldMime, v.toUtf8());
    m->setText(v);
    return m;
  }
  QStringList mimeTypes() const override { return {kFieldMime}; }
};

// Embedded base64 data wins over a file name, and a relative file name is resolved against the
// folder of the report's origin. A picture that cannot be loaded gives a null image, not an error.
QImage pictureOf(const Element& e, const std::string& origin) {
  QImage img;
  if (!e.image.empty()) {
    img.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(e.image)));
  } else if (!e.file.empty()) {
    std::filesystem::path f = e.file;
    if (f.is_relative() && !origin.empty()) f = std::filesystem::path(origin).parent_path() / f;
    img.load(QString::fromStdString(f.string()));
  }
  return img;
}

// Starting height, in millimetres, of a band that addBand creates.
double defaultHeight(BandKind k) {
  switch (k) {
    case BandKind::Title:
    case BandKind::Summary: return 10;
    case BandKind::Master:
    case BandKind::Detail: return 6;
    default: return 8;
  }
}

// The stem that addBand hands to freeName to get the name of a new band.
const char* bandPrefix(BandKind k) {
  switch (k) {
    case BandKind::Title: return "ReportTitle";
    case BandKind::PageHeader: return "PageHeader";
    case BandKind::PageFooter: return "PageFooter";
    case BandKind::Header: return "Header";
    case BandKind::Master: return "MasterData";
    case BandKind::Detail: return "DetailData";
    case BandKind::Footer: return "Footer";
    case BandKind::GroupHeader: return "GroupHeader";
    case BandKind::GroupFooter: return "GroupFooter";
    case BandKind::Child: return "Child";
    case BandKind::Summary: return "ReportSummary";
  }
  return "Band";
}

// Strips the trailing digits so that a pasted copy is numbered from the same stem: "Texto12" gives
// "Texto". A name with nothing else in it, such as "12", falls back to "Elemento".
std::string prefixOf(const std::string& name) {
  std::string p = name;
  while (!p.empty() && std::isdigit(static_cast<unsigned char>(p.back()))) p.pop_back();
  return p.empty() ? std::string("Elemento") : p;
}

// The position of a band in the list, or -1.
int indexOf(const Model& d, const std::string& name) {
  for (std::size_t i = 0; i < d.bands.size(); ++i)
    if (core::equalsIgnoreCase(d.bands[i].name, name)) return static_cast<int>(i);
  return -1;
}

// Takes the element's entry out of its band.
Entry takeEntry(Band& b, const std::string& name) {
  for (auto it = b.entries.begin(); it != b.entries.end(); ++it)
    if (it->isElement && core::equalsIgnoreCase(it->element.name, name)) {
      // Moved out before the erase, which shifts the later entries: pointers to elements of this
      // band must not be used after the call.
      Entry e = std::move(*it);
      b.entries.erase(it);
      return e;
    }
  // No match gives a default Entry and leaves the band alone; the callers look the element up
  // first, so they do not push such an entry.
  return {};
}

// Wraps an element for a band's entry list, marked as changed just like the elements that the
// edits alter in place.
Entry elementEntry(Element e) {
  Entry x;
  x.isElement = true;
  e.changed = true;
  x.element = std::move(e);
  return x;
}

}  // namespace

// The undo stack offers the newly pushed command to the one before it when their ids agree. Taking
// over just the later state makes one undo go back to before the first of the merged steps. An
// empty key refuses the merge, and so does a different one.
bool SnapshotCommand::mergeWith(const QUndoCommand* other) {
  const auto* o = static_cast<const SnapshotCommand*>(other);
  if (o->key_ != key_ || key_.empty()) return false;
  after_ = o->after_;
  return true;
}

// Builds the panes first, then the actions, then sorts the actions into the two toolbars by their
// object names. The order counts: the rulers need the view, the sorting needs the finished
// actions, and the closing rebuild and setZoom work on the scene, the rulers and the zoom box.
ReportDesigner::ReportDesigner(QWidget* parent) : QWidget(parent) {
  setObjectName("frmdesigner");
  undo_ = new QUndoStack(this);
  scene_ = new DesignScene(*this);
  view_ = new DesignView(*this, scene_);
  connect(scene_, &QGraphicsScene::selectionChanged, this, [this] { sceneSelectionChanged(); });

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(2, 2, 2, 2);
  auto* barra = new QToolBar(this);
  barra->setObjectName("tlbdesigner");
  auto* barraElementos = new QToolBar(this);
  barraElementos->setObjectName("tlbelementos");
  raiz->addWidget(barra);
  raiz->addWidget(barraElementos);

  auto* divisor = new QSplitter(this);
  buildTree();
  divisor->addWidget(tree_);
  auto* centro = new QWidget(divisor);
  auto* grade = new QGridLayout(centro);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setSpacing(0);
  hruler_ = new Ruler(view_, Qt::Horizontal, centro);
  vruler_ = new Ruler(view_, Qt::Vertical, centro);
  grade->addWidget(hruler_, 0, 1);
  grade->addWidget(vruler_, 1, 0);
  view_->setParent(centro);
  grade->addWidget(view_, 1, 1);
  divisor->addWidget(centro);
  inspector_ = new Inspector(*this);
  auto* rolagem = new QScrollArea(divisor);
  rolagem->setWidget(inspector_);
  rolagem->setWidgetResizable(true);
  rolagem->setMinimumWidth(260);
  divisor->addWidget(rolagem);
  // The design view, at index 1, takes the extra width when the window grows.
  divisor->setStretchFactor(1, 1);
  divisor->setSizes({200, 700, 280});
  raiz->addWidget(divisor, 1);

  buildActions();
  for (QAction* a : findChildren<QAction*>()) {
    const QString n = a->objectName();
    // The actions that add one kind of band share the "actbanda" prefix; they are reached through
    // the menu of "actbanda" itself and get no button of their own.
    if (n.startsWith("actbanda") && n != "actbanda" && n != "actbandaacima" && n != "actbandaabaixo") continue;
    // findChildren also returns actions that Qt makes for itself, such as those of the toolbars;
    // they lack the "act" name and are passed over.
    if (n.startsWith("act") && !n.startsWith("actbanda")) {
      if (n == "acttexto" || n == "actlinha" || n == "actcaixa" || n == "actfigura" || n == "actcodigobarras" ||
          n.startsWith("actalinhar") || n.startsWith("actcentralizar") || n == "actfrente" || n == "acttras")
        barraElementos->addAction(a);
      else
        barra->addAction(a);
    } else if (n == "actbanda" || n == "actbandaacima" || n == "actbandaabaixo") {
      barraElementos->addAction(a);
    }
  }
  if (auto* b = qobject_cast<QToolButton*>(barraElementos->widgetForAction(action("actbanda"))))
    b->setPopupMode(QToolButton::InstantPopup);
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName("cbxzoom");
  // The item data holds the factor, 0.75 for 75%, which setZoom looks up again to select the
  // matching item.
  for (int z : {50, 75, 100, 150, 200, 300}) zoomBox_->addItem(QString::number(z) + "%", z / 100.0);
  // Index 2 is 100%, in step with the setZoom(1) at the end.
  zoomBox_->setCurrentIndex(2);
  // The activated signal comes from the person's choice and not from setCurrentIndex, so setZoom
  // can update the box without being called back.
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
  barra->addWidget(new QLabel(u8(" Zoom "), this));
  barra->addWidget(zoomBox_);
  auto* gradeMm = new QDoubleSpinBox(this);
  gradeMm->setObjectName("edtgrade");
  gradeMm->setRange(0.1, 20);
  gradeMm->setSingleStep(0.5);
  gradeMm->setSuffix(" mm");
  gradeMm->setValue(grid_);
  // Connected after setValue, so filling in the starting grid does not set off setGrid and its
  // rebuild.
  connect(gradeMm, &QDoubleSpinBox::valueChanged, this, [this](double v) { setGrid(v, snap_); });
  barra->addWidget(gradeMm);
  resize(1200, 800);
  rebuild();
  setZoom(1);
}

ReportDesigner::~ReportDesigner() {
  // The scene's items go after this object's members: their selection no longer reaches it.
  QObject::disconnect(scene_, nullptr, this, nullptr);
  // With this set, sceneSelectionChanged returns at once should it still be reached.
  rebuilding_ = true;
  // Destroying a QUndoStack clears it, which can emit signals; by then nothing is connected to
  // hear them.
  undo_->disconnect();
}

QGraphicsView* ReportDesigner::view() const { return view_; }
QGraphicsScene* ReportDesigner::scene() const { return scene_; }

// Finds the action by its object name; the result is null before buildActions has run or for an
// unknown name, so callers that cannot be sure test it.
QAction* ReportDesigner::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void ReportDesigner::buildActions() {
  // Creates an action, names it for action() and the toolbar sorting, and adds it to this widget.
  // The addAction is what makes the shortcut work, and the context limits it to focus inside the
  // designer, leaving the same keys free elsewhere in the window.
  auto nova = [this](const char* nome, const char* texto, const QKeySequence& atalho, auto fazer) {
    auto* a = new QAction(u8(texto), this);
    a->setObjectName(nome);
    if (!atalho.isEmpty()) {
      a->setShortcut(atalho);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(a, &QAction::triggered, this, fazer);
    addAction(a);
    return a;
  };
  nova("actsalvar", "Salvar", QKeySequence::Save, [this] { save(); });
  nova("actvisualizar", "Visualizar", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { preview(); });
  // Made by the stack, which keeps its enabled state and text in step with the history; that is
  // why it does not go through nova.
  QAction* desfazer = undo_->createUndoAction(this, u8("Desfazer"));
  desfazer->setObjectName("actdesfazer");
  desfazer->setShortcut(QKeySequence::Undo);
  desfazer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(desfazer);
  QAction* refazer = undo_->createRedoAction(this, u8("Refazer"));
  refazer->setObjectName("actrefazer");
  refazer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  refazer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(refazer);
  // Copying comes first, because deleteSelection empties the selection_ that copySelection reads.
  nova("actrecortar", "Recortar", QKeySequence::Cut, [this] {
    copySelection();
    deleteSelection();
  });
  nova("actcopiar", "Copiar", QKeySequence::Copy, [this] { copySelection(); });
  nova("actcolar", "Colar", QKeySequence::Paste, [this] { paste(); });
  nova("actexcluir", "Excluir", QKeySequence(), [this] { deleteSelection(); });
  // Each step multiplies by 1.25 up to a ceiling of 4: from 3.5 the product would be 4.375, and
  // the zoom stops at 4. Zooming out has its floor at 0.25.
  nova("actampliar", "Ampliar", QKeySequence::ZoomIn, [this] { setZoom(std::min(4.0, zoom_ * 1.25)); });
  nova("actreduzir", "Reduzir", QKeySequence::ZoomOut, [this] { setZoom(std::max(0.25, zoom_ / 1.25)); });
  // nova connects to triggered, which setChecked does not emit, so setGrid can update the check
  // mark without calling itself again.
  QAction* g = nova("actgrade", "Grade", QKeySequence(), [this](bool on) { setGrid(grid_, on); });
  g->setCheckable(true);
  g->setChecked(snap_);

  nova("acttexto", "Texto", QKeySequence(), [this] { startInsert(ElementKind::Text); });
  nova("actlinha", "Linha", QKeySequence(), [this] { startInsert(ElementKind::Line); });
  nova("actcaixa", "Caixa", QKeySequence(), [this] { startInsert(ElementKind::Box); });
  nova("actfigura", "Figura", QKeySequence(), [this] { startInsert(ElementKind::Picture); });
  nova("actcodigobarras", "Código de Barras", QKeySequence(), [this] { startInsert(ElementKind::Barcode); });

  auto* bandas = new QMenu(this);
  bandas->setObjectName("pmbandas");
  for (BandKind k : {BandKind::Title, BandKind::PageHeader, BandKind::Header, BandKind::GroupHeader, BandKind::Master,
                     BandKind::Detail, BandKind::Child, BandKind::GroupFooter, BandKind::Footer, BandKind::Summary,
                     BandKind::PageFooter}) {
    // The band's keyword goes behind "actbanda", giving the prefix by which the constructor keeps
    // these actions off the toolbars.
    QAction* a = nova((std::string("actbanda") + bandKeyword(k)).c_str(), bandCaption(k), QKeySequence(),
                      [this, k] { addBand(k); });
    bandas->addAction(a);
  }
  QAction* banda = nova("actbanda", "Banda", QKeySequence(), [this, bandas] {
    if (auto* b = qobject_cast<QToolButton*>(bandas->parentWidget())) b->showMenu();
  });
  banda->setMenu(bandas);
  nova("actbandaacima", "Subir Banda", QKeySequence(), [this] { moveBand(-1); });
  nova("actbandaabaixo", "Descer Banda", QKeySequence(), [this] { moveBand(1); });

  nova("actalinharesquerda", "Alinhar à Esquerda", QKeySequence(), [this] { align("left"); });
  nova("actalinhardireita", "Alinhar à Direita", QKeySequence(), [this] { align("right"); });
  nova("actalinhartopo", "Alinhar ao Topo", QKeySequence(), [this] { align("top"); });
  nova("actalinharbase", "Alinhar à Base", QKeySequence(), [this] { align("bottom"); });
  nova("actcentralizarh", "Centralizar na Horizontal", QKeySequence(), [this] { align("hcenter"); });
  nova("actcentralizarv", "Centralizar na Vertical", QKeySequence(), [this] { align("vcenter"); });
  nova("actfrente", "Trazer para Frente", QKeySequence(), [this] { restack(true); });
  nova("acttras", "Enviar para Trás", QKeySequence(), [this] { restack(false); });
}

void ReportDesigner::buildTree() {
  tree_ = new FieldTree(this);
  tree_->setObjectName("trvdados");
  tree_->setHeaderLabel(u8("Dados"));
  tree_->setDragEnabled(true);
  tree_->setDragDropMode(QAbstractItemView::DragOnly);
  tree_->setMinimumWidth(180);
}

// Rebuilds the whole tree from datasets_, variables_ and functions_, which is why setVariables and
// setFunctions end here too. The dataset pointers are kept and used again by save, preview and
// addBand, so the datasets must live as long as they are set here.
void ReportDesigner::setDatasets(std::vector<std::pair<std::string, db::Dataset*>> datasets) {
  datasets_ = std::move(datasets);
  tree_->clear();
  auto* dados = new QTreeWidgetItem(tree_, {u8("Datasets")});
  for (const auto& [nome, ds] : datasets_) {
    auto* item = new QTreeWidgetItem(dados, {QString::fromStdString(nome)});
    item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    // A null or inactive dataset shows its name with no fields below it.
    if (!ds || !ds->active()) continue;
    for (int i = 0; i < ds->fieldCount(); ++i) {
      const std::string f = ds->fieldDef(i).name;
      auto* campo = new QTreeWidgetItem(item, {QString::fromStdString(f)});
      // The text that a drag carries: field NOME of dataset Vendas becomes "[Vendas.NOME]".
      campo->setData(0, Qt::UserRole, QString::fromStdString("[" + nome + "." + f + "]"));
    }
  }
  auto* variaveis = new QTreeWidgetItem(tree_, {u8("Variáveis")});
  for (const auto& [nome, v] : variables_) {
    auto* item = new QTreeWidgetItem(variaveis, {QString::fromStdString(nome)});
    item->setData(0, Qt::UserRole, QString::fromStdString("[" + nome + "]"));
  }
  auto* sistema = new QTreeWidgetItem(variaveis, {u8("Page")});
  sistema->setData(0, Qt::UserRole, u8("[Page]"));
  auto* total = new QTreeWidgetItem(variaveis, {u8("TotalPages")});
  total->setData(0, Qt::UserRole, u8("[TotalPages]"));
  auto* funcoes = new QTreeWidgetItem(tree_, {u8("Funções")});
  if (functions_) {
    // Each category its own branch, in the order its first function came;
    // the declaration and the description show over the name.
    std::vector<std::pair<std::string, QTreeWidgetItem*>> categorias;
    for (const std::string& n : functions_->names()) {
      const FunctionInfo* info = functions_->info(n);
      // A function without information or without a category hangs directly under the functions
      // branch.
      QTreeWidgetItem* pai = funcoes;
      if (info && !info->category.empty()) {
        auto c = std::find_if(categorias.begin(), categorias.end(),
                              [&](const auto& x) { return x.first == info->category; });
        if (c == categorias.end()) {
          categorias.emplace_back(info->category, new QTreeWidgetItem(funcoes, {QString::fromStdString(info->category)}));
          categorias.back().second->setFlags(categorias.back().second->flags() & ~Qt::ItemIsDragEnabled);
          // Taken anew, since emplace_back may have moved the vector's storage and left the old
          // iterator dangling.
          c = categorias.end() - 1;
        }
        pai = c->second;
      }
      auto* item = new QTreeWidgetItem(pai, {QString::fromStdString(n)});
      item->setData(0, Qt::UserRole, QString::fromStdString("[" + n + "()]"));
      if (info && !info->declaration.empty())
        item->setToolTip(0, QString::fromStdString(info->declaration + "\n" + core::trimBlanks(info->description)));
    }
  }
  dados->setExpanded(true);
  for (int i = 0; i < dados->childCount(); ++i) dados->child(i)->setExpanded(true);
}

void ReportDesigner::setVariables(std::vector<std::pair<std::string, core::Value>> variables) {
  variables_ = std::move(variables);
  // The argument is passed by value, so setDatasets moves from a copy and not from datasets_
  // itself.
  setDatasets(datasets_);
}

// Keeps the pointer, and save and preview read it later, so the set must stay alive until another
// is given. Null leaves the functions branch empty.
void ReportDesigner::setFunctions(const FunctionSet* functions) {
  functions_ = functions;
  setDatasets(datasets_);
}

void ReportDesigner::setMessenger(std::function<void(const std::string&)> messenger) {
  messenger_ = std::move(messenger);
}

// Without a messenger the text goes to a message box, whose parent must be a non-const widget;
// hence the cast in a const method.
void ReportDesigner::message(const std::string& text) const {
  if (messenger_) messenger_(text);
  else QMessageBox::warning(const_cast<ReportDesigner*>(this), u8("Designer"), QString::fromStdString(text));
}

// Parsing comes first: if it throws, the open document, its history and its selection are still as
// they were. After that, everything tied to the old document is dropped before the scene is built,
// so no undo step can bring an older report back.
void ReportDesigner::load(std::string_view text, std::string origin) {
  doc_ = Model::parse(text, std::move(origin));
  undo_->clear();
  hasSaved_ = false;
  saved_.clear();
  selection_.clear();
  band_.clear();
  insertMode_ = false;
  rebuild();
  refreshInspector();
}

std::string ReportDesigner::text() const { return doc_.text(); }

// Follows the stack's clean mark, so undoing back to the last save counts as unmodified again.
bool ReportDesigner::modified() const { return !undo_->isClean(); }

// Tests the report before it counts as saved: the text is parsed as a template, given the same
// datasets, variables and functions as a preview, and checked. A ReportError is shown and leaves
// the clean mark where it was. No file is written here; the saved signal carries the text to
// whoever stores it.
bool ReportDesigner::save() {
  const std::string t = text();
  try {
    Report r(Template::parse(t, doc_.origin()));
    for (const auto& [nome, ds] : datasets_)
      if (ds) r.bind(nome, *ds);
    for (const auto& [nome, v] : variables_) r.setVariable(nome, v);
    r.setFunctions(functions_);
    r.check();
  } catch (const ReportError& e) {
    message(e.what());
    return false;
  }
  saved_ = t;
  hasSaved_ = true;
  // Marked clean before the signal, so a slot that asks modified() already gets false.
  undo_->setClean();
  emit saved(QString::fromStdString(t));
  return true;
}

// Works on the current text, unsaved edits included, and changes neither the document nor its
// clean mark.
void ReportDesigner::preview() {
  try {
    Report r(Template::parse(text(), doc_.origin()));
    for (const auto& [nome, ds] : datasets_)
      if (ds) r.bind(nome, *ds);
    for (const auto& [nome, v] : variables_) r.setVariable(nome, v);
    r.setFunctions(functions_);
    report::Document pronto = r.prepare();
    // Active datasets go back to their first record, wherever preparing the report left them.
    for (const auto& [nome, ds] : datasets_)
      if (ds && ds->active()) ds->first();
    report::preview(pronto, {doc_.name().empty() ? std::string("Visualização") : doc_.name(), 1, true});
  } catch (const ReportError& e) {
    message(e.what());
  }
}

// ---------------------------------------------------------------- the scene

void ReportDesigner::rebuild() {
  // Clearing the scene and selecting the new items emit selection signals. Without the flag,
  // sceneSelectionChanged would read a half-built scene and overwrite selection_ and band_, from
  // which the selection is restored below.
  rebuilding_ = true;
  scene_->clear();
  const PageSetup& pg = doc_.page();
  const double largura = pg.bandWidth();
  double y = 0;
  for (const Band& b : doc_.bands) {
    y += kCaption;
    auto* item = new BandItem(*this, b, largura);
    item->setPos(0, y);
    scene_->addItem(item);
    if (core::equalsIgnoreCase(b.name, band_)) item->setSelected(true);
    for (const Element* e : b.elements()) {
      auto* el = new ElementItem(*this, *e, e->kind == ElementKind::Picture ? pictureOf(*e, doc_.origin()) : QImage());
      el->setParentItem(item);
      for (const std::string& s : selection_)
        if (core::equalsIgnoreCase(s, e->name)) el->setSelected(true);
    }
    y += b.height + kGap;
  }
  // The paper around the bands: the margins left and right of them.
  auto* papel = scene_->addRect(QRectF(-pg.left, -2, pg.width(), y + 4), QPen(QColor(110, 110, 110)), QColor(250, 250, 250));
  // Behind the bands, although it is added after them.
  papel->setZValue(-10);
  // Bands start at x = 0, so a left margin of 10 puts the paper's edge at -10 and the scene's at
  // -14: a border of 4 on every side.
  scene_->setSceneRect(QRectF(-pg.left - 4, -6, pg.width() + 8, y + 12));
  rebuilding_ = false;
  if (hruler_) hruler_->update();
  if (vruler_) vruler_->update();
}

// Walks the same stacking as rebuild: the second band starts at 2 * kCaption + the first band's
// height + kGap. An unknown name gives (0, 0).
QPointF ReportDesigner::bandOrigin(const std::string& band) const {
  double y = 0;
  for (const Band& b : doc_.bands) {
    y += kCaption;
    if (core::equalsIgnoreCase(b.name, band)) return QPointF(0, y);
    y += b.height + kGap;
  }
  return QPointF(0, 0);
}

// Looks at y alone, so a point beside the paper still belongs to the band at its height. Both
// edges count as inside, while captions and gaps belong to no band and give an empty name.
std::string ReportDesigner::bandAt(QPointF p) const {
  double y = 0;
  for (const Band& b : doc_.bands) {
    y += kCaption;
    if (p.y() >= y && p.y() <= y + b.height) return b.name;
    y += b.height + kGap;
  }
  return {};
}

// Keeps the order in which elements were selected, since align takes the first as its reference
// and paste takes its band, while the scene returns its selected items in no particular order.
// With A, B selected and C, B, A reported, the result is A, B, C: known names keep their places
// and new ones follow.
void ReportDesigner::sceneSelectionChanged() {
  if (rebuilding_) return;
  std::vector<std::string> agora;
  std::string banda;
  for (QGraphicsItem* i : scene_->selectedItems()) {
    if (auto* e = dynamic_cast<ElementItem*>(i)) agora.push_back(e->name());
    else if (auto* b = dynamic_cast<BandItem*>(i)) banda = b->name();
  }
  std::vector<std::string> ordem;
  for (const std::string& s : selection_)
    if (std::find(agora.begin(), agora.end(), s) != agora.end()) ordem.push_back(s);
  for (const std::string& s : agora)
    if (std::find(ordem.begin(), ordem.end(), s) == ordem.end()) ordem.push_back(s);
  selection_ = ordem;
  // Elements and a band are not selected together: as soon as one element is selected, the band is
  // dropped.
  band_ = selection_.empty() ? banda : std::string();
  refreshInspector();
  emit selectionChanged();
}

std::vector<std::string> ReportDesigner::selection() const { return selection_; }

// Takes over the names in the order given, so the first becomes the reference for align. The flag
// silences the scene's signal for each changed item, and listeners get one selectionChanged at the
// end.
void ReportDesigner::select(const std::vector<std::string>& names) {
  selection_ = names;
  band_.clear();
  rebuilding_ = true;
  scene_->clearSelection();
  for (QGraphicsItem* i : scene_->items())
    if (auto* e = dynamic_cast<ElementItem*>(i))
      for (const std::string& s : names)
        if (core::equalsIgnoreCase(s, e->name())) e->setSelected(true);
  rebuilding_ = false;
  refreshInspector();
  emit selectionChanged();
}

// The counterpart of select for a band: it empties the element selection, so the delete, paste and
// move actions see the band alone.
void ReportDesigner::selectBand(const std::string& name) {
  selection_.clear();
  band_ = name;
  rebuilding_ = true;
  scene_->clearSelection();
  for (QGraphicsItem* i : scene_->items())
    if (auto* b = dynamic_cast<BandItem*>(i); b && core::equalsIgnoreCase(b->name(), name)) b->setSelected(true);
  rebuilding_ = false;
  refreshInspector();
  emit selectionChanged();
}

// The inspector is the receiver of the queued call, so Qt drops a call still pending when the
// inspector is destroyed.
void ReportDesigner::refreshInspector() {
  // After the event that asked for it: the inspector's own editor may be the sender.
  QMetaObject::invokeMethod(inspector_, [i = inspector_] { i->refresh(); }, Qt::QueuedConnection);
}

void ReportDesigner::setZoom(double zoom) {
  zoom_ = zoom;
  // Scene units are millimetres: at 96 dpi and zoom 1 the scale is 96 / 25.4, about 3.78 pixels
  // per millimetre.
  const double f = view_->logicalDpiX() / 25.4 * zoom;
  view_->setTransform(QTransform::fromScale(f, f));
  const int i = zoomBox_ ? zoomBox_->findData(zoom) : -1;
  if (zoomBox_) {
    if (i >= 0) zoomBox_->setCurrentIndex(i);
    else zoomBox_->setEditText(QString::number(std::lround(zoom * 100)) + "%");
  }
  if (hruler_) hruler_->update();
  if (vruler_) vruler_->update();
}

// The spin box and the check mark both end here, each passing on the other's current value.
void ReportDesigner::setGrid(double mm, bool snap) {
  grid_ = mm;
  snap_ = snap;
  if (QAction* a = action("actgrade")) a->setChecked(snap);
  rebuild();
}

// ---------------------------------------------------------------- edits

namespace {

// 1: changed; 0: nothing to change; -1: refused (the document is as before).
int applyEdit(ReportDesigner& d, Model& doc, QUndoStack& undo, const QString& what,
              const std::function<bool(Model&)>& f, int id, const std::string& key,
              const std::function<void(const std::string&)>& message) {
  // f works on the document itself, so the whole model is copied first to have a state to return
  // to.
  Model before = doc;
  if (!f(doc)) {
    // f may have altered something before it returned false.
    doc = before;
    return 0;
  }
  try {
    // The template is thrown away; parsing is a test that the edited document still makes a
    // readable report, so a refused edit does not reach the history.
    Template::parse(doc.text(), doc.origin());
  } catch (const ReportError& e) {
    doc = before;
    message(e.what());
    return -1;
  }
  // The stack takes ownership of the command, which holds both whole states. The id and the key
  // decide whether it merges with the previous one.
  undo.push(new SnapshotCommand(d, std::move(before), doc, what, id, key));
  return 1;
}

}  // namespace

// The usual path for an edit. Its id of -1 tells the stack not to merge, so each accepted call is
// an undo step of its own. The callback gets the live model and returns false to say that there
// was nothing to do.
bool ReportDesigner::edit(const QString& what, const std::function<bool(Model&)>& f) {
  const int r = applyEdit(*this, doc_, *undo_, what, f, -1, {}, [this](const std::string& m) { message(m); });
  // Nothing changed, so the scene is still right and is not rebuilt.
  if (r == 0) return false;
  // A refused edit puts the scene and the inspector back as the document is.
  rebuild();
  refreshInspector();
  return r > 0;
}

// Puts a whole snapshot in place of the document. The selection is held as names and not as
// pointers, so it carries over to the new model.
void ReportDesigner::restore(const Model& d) {
  doc_ = d;
  // What is gone from the document is no longer selected.
  std::vector<std::string> ainda;
  for (const std::string& s : selection_)
    if (doc_.element(s)) ainda.push_back(s);
  selection_ = ainda;
  if (!band_.empty() && !doc_.band(band_)) band_.clear();
  rebuild();
  refreshInspector();
}

// Just arms the insertion; insertAt places the element, then ends the mode and restores the
// cursor.
void ReportDesigner::startInsert(ElementKind kind) {
  inserting_ = kind;
  insertMode_ = true;
  view_->viewport()->setCursor(Qt::CrossCursor);
}

namespace {

// Rounds to the nearest grid line: 6.2 on a grid of 2.5 gives 5. Without snapping it rounds to
// hundredths, 6.237 to 6.24. The test for a grid of 0 or less also avoids a division by zero.
double snapTo(double v, double grid, bool on) {
  if (!on || grid <= 0) return std::round(v * 100) / 100;
  return std::round(v / grid) * grid;
}

// Starting size and content by kind, with the font taken from the document's defaults. freeName
// gives a name unused at this moment; it is taken only once the element is inserted.
Element newElement(ElementKind kind, const Model& d) {
  Element e;
  e.kind = kind;
  e.family = d.defaultFamily();
  e.size = d.defaultSize();
  switch (kind) {
    case ElementKind::Text:
      e.name = d.freeName("Texto");
      e.w = 40;
      e.h = 5;
      e.value = "Texto";
      break;
    case ElementKind::Line:
      e.name = d.freeName("Linha");
      e.w = 40;
      // No height makes the new line horizontal.
      e.h = 0;
      break;
    case ElementKind::Box:
      e.name = d.freeName("Caixa");
      e.w = 30;
      e.h = 10;
      break;
    case ElementKind::Picture:
      e.name = d.freeName("Figura");
      e.w = 20;
      e.h = 20;
      break;
    case ElementKind::Barcode:
      e.name = d.freeName("CodigoBarras");
      e.w = 50;
      e.h = 12;
      e.barcode = "code128c";
      // Sample content must be an even number of digits, or code128cShape refuses it.
      e.value = "12345678";
      break;
  }
  return e;
}

}  // namespace

void ReportDesigner::insertAt(QPointF scenePos) {
  const std::string banda = bandAt(scenePos);
  if (banda.empty()) return;  // outside the bands: the next click may still place it
  insertMode_ = false;
  view_->viewport()->unsetCursor();
  const QPointF o = bandOrigin(banda);
  Element e = newElement(inserting_, doc_);
  // The scene point becomes a distance from the band's corner and is held at 0 or more: a click 3
  // to the left of the band gives x = 0.
  e.x = std::max(0.0, snapTo(scenePos.x() - o.x(), grid_, snap_));
  e.y = std::max(0.0, snapTo(scenePos.y() - o.y(), grid_, snap_));
  // The name outlives the edit; select uses it to find the new item in the scene that the edit has
  // just rebuilt.
  const std::string nome = e.name;
  if (edit(u8("Inserir"), [&](Model& d) {
        d.band(banda)->entries.push_back(elementEntry(e));
        return true;
      }))
    select({nome});
}

// Places like insertAt, but always a text element, with the dropped value as its content. A drop
// outside the bands or without a value does nothing.
void ReportDesigner::dropAt(QPointF scenePos, const std::string& value) {
  const std::string banda = bandAt(scenePos);
  if (banda.empty() || value.empty()) return;
  const QPointF o = bandOrigin(banda);
  Element e = newElement(ElementKind::Text, doc_);
  e.value = value;
  e.x = std::max(0.0, snapTo(scenePos.x() - o.x(), grid_, snap_));
  e.y = std::max(0.0, snapTo(scenePos.y() - o.y(), grid_, snap_));
  const std::string nome = e.name;
  if (edit(u8("Inserir campo"), [&](Model& d) {
        d.band(banda)->entries.push_back(elementEntry(e));
        return true;
      }))
    select({nome});
}

// Applies all the changes as one undo step. The coordinates of each change count from the corner
// of the band it names. An element no longer in the document is skipped and the rest still go
// through.
void ReportDesigner::commitGeometry(const std::vector<Geometry>& changes, const QString& what) {
  edit(what, [&](Model& d) {
    for (const Geometry& g : changes) {
      Band* atual = nullptr;
      Element* e = d.element(g.name, &atual);
      if (!e) continue;
      Band* destino = d.band(g.band);
      if (!destino || destino == atual) {
        // In its own band it keeps its place among the others.
        e->x = std::round(g.x * 1000) / 1000;
        e->y = std::round(g.y * 1000) / 1000;
        e->w = g.w;
        e->h = g.h;
        e->changed = true;
        continue;
      }
      // From here on e no longer points at the element, which has left its band. In the new band
      // it is snapped to the grid and goes to the end of the entries, in front of the others.
      Entry en = takeEntry(*atual, g.name);
      en.element.x = snapTo(g.x, grid_, snap_);
      en.element.y = snapTo(g.y, grid_, snap_);
      en.element.w = g.w;
      en.element.h = g.h;
      en.element.changed = true;
      destino->entries.push_back(std::move(en));
    }
    return true;
  });
}

// Moves or resizes the selection by a small step. Steps in a row share id 1 and a key such as
// "posicao:Texto1;Texto2;", so they merge into one undo step; another selection, or a change
// between moving and resizing, starts a new one. It calls applyEdit directly because edit passes
// no key.
void ReportDesigner::nudge(double dx, double dy, bool resize) {
  if (selection_.empty()) return;
  std::string chave = resize ? "tamanho:" : "posicao:";
  for (const std::string& s : selection_) chave += s + ";";
  const int r = applyEdit(*this, doc_, *undo_, resize ? u8("Redimensionar") : u8("Mover"), [&](Model& d) {
    for (const std::string& s : selection_) {
      Element* e = d.element(s);
      if (!e) continue;
      if (resize) {
        // A line may have a negative extent and so run left or up from its origin; other elements
        // keep a width of at least 0.1 and a height of at least 0.
        e->w = std::max(e->kind == ElementKind::Line ? -1000.0 : 0.1, e->w + dx);
        e->h = std::max(e->kind == ElementKind::Line ? -1000.0 : 0.0, e->h + dy);
      } else {
        e->x = std::round((e->x + dx) * 1000) / 1000;
        e->y = std::round((e->y + dy) * 1000) / 1000;
      }
      e->changed = true;
    }
    return true;
  }, 1, chave, [this](const std::string& m) { message(m); });
  if (r == 0) return;
  rebuild();
  refreshInspector();
}

// Selected elements go first; the band is deleted only when no element is selected. Either way it
// is one undo step.
void ReportDesigner::deleteSelection() {
  if (!selection_.empty()) {
    // Copied because selection_ is emptied before the edit, whose rebuild would otherwise look for
    // elements that are gone.
    const std::vector<std::string> nomes = selection_;
    selection_.clear();
    edit(u8("Excluir"), [&](Model& d) {
      for (const std::string& n : nomes) {
        Band* b = nullptr;
        if (d.element(n, &b)) takeEntry(*b, n);
      }
      return true;
    });
    return;
  }
  if (band_.empty()) return;
  // band_ is cleared only after the edit went through, so a refused deletion leaves the band
  // selected.
  const std::string banda = band_;
  if (edit(u8("Excluir banda"), [&](Model& d) {
        const int i = indexOf(d, banda);
        if (i < 0) return false;
        d.bands.erase(d.bands.begin() + i);
        return true;
      }))
    band_.clear();
}

// Writes one statement per line, in the order of selection. kElementsMime is the format paste
// looks for, and the plain text serves other programs. With no element selected the clipboard
// keeps what it has.
void ReportDesigner::copySelection() {
  std::string linhas;
  for (const std::string& s : selection_)
    if (const Element* e = doc_.element(s)) linhas += elementStatement(*e, "", -1) + "\n";
  if (linhas.empty()) return;
  auto* m = new QMimeData;
  m->setData(kElementsMime, QByteArray::fromStdString(linhas));
  m->setText(QString::fromStdString(linhas));
  QApplication::clipboard()->setMimeData(m);
}

void ReportDesigner::paste() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  if (!m || !m->hasFormat(kElementsMime)) return;
  // The target is the band of the first selected element, else the selected band, else the
  // document's first; a document without bands takes nothing.
  std::string banda = band_;
  if (!selection_.empty()) {
    Band* b = nullptr;
    if (doc_.element(selection_.front(), &b)) banda = b->name;
  }
  if (banda.empty() && !doc_.bands.empty()) banda = doc_.bands.front().name;
  if (banda.empty()) return;
  // All lines are parsed before the edit begins, so one unreadable line means that nothing is
  // pasted.
  std::vector<Element> novos;
  try {
    for (const std::string& l : core::split(m->data(kElementsMime).toStdString(), '\n'))
      if (!core::trimBlanks(l).empty()) novos.push_back(parseElement(l, doc_.defaultFamily(), doc_.defaultSize()));
  } catch (const ReportError& e) {
    message(e.what());
    return;
  }
  std::vector<std::string> nomes;
  if (edit(u8("Colar"), [&](Model& d) {
        // Stays valid through the loop, which adds to this band's entries but not to the list of
        // bands.
        Band* b = d.band(banda);
        for (Element e : novos) {
          // On top of one just like it, the copy moves aside to be seen.
          for (const Element* o : b->elements())
            if (std::fabs(o->x - e.x) < 1e-6 && std::fabs(o->y - e.y) < 1e-6) {
              // A copy of an element at (10, 5) lands at (12, 7).
              e.x += 2;
              e.y += 2;
              break;
            }
          // Asked for after the previous copies were added to d, so several copies with the same
          // stem get different names.
          e.name = d.freeName(prefixOf(e.name));
          nomes.push_back(e.name);
          b->entries.push_back(elementEntry(e));
        }
        return true;
      }))
    select(nomes);
}

// The first selected element is the reference and stays where it is. With the reference at x = 10
// and 40 wide, an element 15 wide moves to x = 35 for "right" and to 22.5 for "hcenter". Sizes do
// not change, and fewer than two elements leave nothing to align.
void ReportDesigner::align(const char* how) {
  if (selection_.size() < 2) return;
  const std::string h = how;
  const std::vector<std::string> nomes = selection_;
  edit(u8("Alinhar"), [&](Model& d) {
    const Element* ref = d.element(nomes.front());
    if (!ref) return false;
    const Element r = *ref;
    for (std::size_t i = 1; i < nomes.size(); ++i) {
      Element* e = d.element(nomes[i]);
      if (!e) continue;
      if (h == "left") e->x = r.x;
      else if (h == "right") e->x = r.x + r.w - e->w;
      else if (h == "top") e->y = r.y;
      else if (h == "bottom") e->y = r.y + r.h - e->h;
      else if (h == "hcenter") e->x = r.x + (r.w - e->w) / 2;
      else if (h == "vcenter") e->y = r.y + (r.h - e->h) / 2;
      e->changed = true;
    }
    return true;
  });
}

// The order of a band's entries is its drawing order, since rebuild adds the items in that order
// and later siblings lie on top. Front therefore means the end of the list.
void ReportDesigner::restack(bool front) {
  if (selection_.empty()) return;
  const std::vector<std::string> nomes = selection_;
  edit(front ? u8("Trazer para frente") : u8("Enviar para trás"), [&](Model& d) {
    for (const std::string& n : nomes) {
      Band* b = nullptr;
      if (!d.element(n, &b)) continue;
      Entry e = takeEntry(*b, n);
      e.element.changed = true;
      if (front) {
        b->entries.push_back(std::move(e));
      } else {
        // Goes before the first element but after any leading entries that are not elements, which
        // keep their place. Sending A and then B back leaves B lowest.
        auto at = b->entries.begin();
        while (at != b->entries.end() && !at->isElement) ++at;
        b->entries.insert(at, std::move(e));
      }
    }
    return true;
  });
}

// Gives the new band what its kind needs, chooses its place from the kind and the selected band,
// and selects it once the edit is accepted.
void ReportDesigner::addBand(BandKind kind) {
  Band b;
  b.kind = kind;
  b.name = doc_.freeName(bandPrefix(kind));
  b.height = defaultHeight(kind);
  if (kind == BandKind::Master || kind == BandKind::Detail) {
    // A master band takes the first dataset and a detail band the second when there is one;
    // without datasets a stock name fills the field.
    b.data = datasets_.empty() ? std::string("frxDBDataset1") : datasets_.front().first;
    if (kind == BandKind::Detail && datasets_.size() > 1) b.data = datasets_[1].first;
  }
  if (kind == BandKind::GroupHeader) {
    // A constant holds the place unless an active dataset with fields is found; then its first
    // field is used, as in "Vendas.ID".
    b.condition = "1";
    for (const auto& [nome, ds] : datasets_)
      if (ds && ds->active() && ds->fieldCount() > 0) {
        b.condition = nome + "." + ds->fieldDef(0).name;
        break;
      }
  }
  // The selected band's position, or -1 when none is selected.
  const int atual = indexOf(doc_, band_);
  const int n = static_cast<int>(doc_.bands.size());
  int at = n;
  // With three bands and the second selected, a header goes to index 1, above it, and a footer to
  // index 2, below it. With none selected, both go to the end.
  switch (kind) {
    case BandKind::Title:
    case BandKind::PageHeader: at = 0; break;
    case BandKind::PageFooter:
    case BandKind::Summary: at = n; break;
    case BandKind::Header:
    case BandKind::GroupHeader: at = atual >= 0 ? atual : n; break;
    default: at = atual >= 0 ? atual + 1 : n; break;
  }
  // A child belongs to the band right above the place where it is inserted.
  if (kind == BandKind::Child) b.parent = at > 0 ? doc_.bands[static_cast<std::size_t>(at - 1)].name : std::string();
  const std::string nome = b.name;
  if (edit(u8("Inserir banda"), [&](Model& d) {
        // In a document without bands there is no parent to attach to, and the edit ends with no
        // undo step.
        if (kind == BandKind::Child && b.parent.empty()) return false;
        d.bands.insert(d.bands.begin() + at, b);
        return true;
      }))
    selectBand(nome);
}

// Swaps the selected band with its neighbour, -1 for up and 1 for down. band_ keeps the name, so
// the band stays selected and can be moved again.
void ReportDesigner::moveBand(int delta) {
  const int i = indexOf(doc_, band_);
  const int j = i + delta;
  // With no band selected i is -1 and a move down would give j = 0, so i needs a test of its own.
  if (i < 0 || j < 0 || j >= static_cast<int>(doc_.bands.size())) return;
  edit(u8("Mover banda"), [&](Model& d) {
    std::swap(d.bands[static_cast<std::size_t>(i)], d.bands[static_cast<std::size_t>(j)]);
    return true;
  });
}

void ReportDesigner::bandHeight(const std::string& band, double height) {
  edit(u8("Altura da banda"), [&](Model& d) {
    Band* b = d.band(band);
    if (!b) return false;
    // Rounded to thousandths of a millimetre, 12.34567 to 12.346, which keeps long fractions out
    // of the document.
    b->height = std::round(height * 1000) / 1000;
    b->changed = true;
    return true;
  });
}

}  // namespace orvane::platform::report::designer

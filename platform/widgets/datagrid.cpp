/*
 * Builds an editable grid from a chain of parts: a dataset model, a row model that adds group and
 * detail rows, and a view with its own header and delegate. Row numbers therefore come in two
 * kinds: sourceRowOf leads from the view to the dataset model and rowOfSource leads back. The view
 * turns keys and drops into signals, which the grid's constructor connects to posting, appending
 * and expanding. When the rows are rebuilt, afterRebuild restores spans, detail grids, group
 * buttons, current cell and footer. Flags in Impl keep changes made by code from being taken for
 * the user's.
 */
#include "platform/widgets/datagrid.h"
#include "platform/widgets/errortext.h"
#include "platform/widgets/qtext.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "platform/widgets/celldelegate.h"
#include "platform/widgets/cellrefusal.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/filtercriteria.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/summary.h"

namespace orvane::platform::widgets {
// Named (not file-local): DataGrid::Impl keeps members of these types.
namespace datagrid_parts {

using orvane::platform::widgets::qs;

// The box above the grid that columns are dragged into to group by them.
class GroupByBox : public QFrame {
 public:
  std::function<void(int section)> onDrop;
  QPointer<GridHeader> header;

  explicit GroupByBox(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("agrupamento"));
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(p);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);
  }

 protected:
  // Only columns of this grid's own header group it.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (header && header->columnOfMime(e->mimeData()) >= 0) e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (header && header->columnOfMime(e->mimeData()) >= 0) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    int section = header ? header->columnOfMime(e->mimeData()) : -1;
    if (section < 0) return;
    e->acceptProposedAction();
    if (onDrop) onDrop(section);
  }
};

// The summary footer under the grid, one text under each column.
class FooterBar : public QWidget {
 public:
  GridView* view = nullptr;
  std::vector<QString> texts;
  std::vector<RowStyle> styles;        // by column, as texts
  std::function<void()> beforePaint;  // brings the texts up to date

  explicit FooterBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rodape"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    setPalette(p);
  }
  QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!view) return;
    if (beforePaint) beforePaint();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    QHeaderView* h = view->horizontalHeader();
    // The footer is a sibling of the view, so the left edge of the view's cells is carried over
    // through global coordinates; the offset of the view's frame comes with it.
    int x0 = mapFromGlobal(view->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int i = 0; i < static_cast<int>(texts.size()) && i < h->count(); ++i) {
      if (texts[static_cast<std::size_t>(i)].isEmpty() || h->isSectionHidden(i)) continue;
      // Three pixels are left free on each side: a section at 100 with width 80 gives a text box
      // from 103, 74 wide. The viewport position already takes horizontal scrolling into account.
      QRect r(x0 + h->sectionViewportPosition(i) + 3, 0, h->sectionSize(i) - 6, height());
      const RowStyle st = static_cast<std::size_t>(i) < styles.size() ? styles[static_cast<std::size_t>(i)] : RowStyle{};
      p.save();
      if (st.color) {
        // The low byte is red, the reverse of the usual RGB order: 0x00FF8000 gives red 0, green
        // 128 and blue 255.
        const unsigned bgr = *st.color;
        p.setPen(QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                        static_cast<int>((bgr >> 16) & 0xFF)));
      }
      p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, texts[static_cast<std::size_t>(i)]);
      p.restore();
    }
  }
};

}  // namespace datagrid_parts

namespace {
CellRefusalHandler& cellRefusalHandler() {
  static CellRefusalHandler h;
  return h;
}
}  // namespace

void setCellRefusalHandler(CellRefusalHandler handler) { cellRefusalHandler() = std::move(handler); }

namespace detail {
CellRefusal& pendingCellRefusal() {
  static CellRefusal p;
  return p;
}
bool answerCellRefusal(DataGrid& grid) {
  // Taken out before the handler runs, so an error reported from inside the handler does not find
  // this refusal again. With no error pending, or no handler set, the tests below stop early and
  // the result is false.
  const CellRefusal refusal = std::exchange(pendingCellRefusal(), CellRefusal{});
  return refusal.error && cellRefusalHandler() && cellRefusalHandler()(grid, refusal);
}
}  // namespace detail

using datagrid_parts::FooterBar;
using datagrid_parts::GroupByBox;

// ====================================================================== GridView

GridView::GridView(QWidget* parent) : QTableView(parent) {
  // gridHeader casts the horizontal header without a check, so no other kind of header may be set
  // on this view.
  setHorizontalHeader(new GridHeader(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAlternatingRowColors(true);
  setWordWrap(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
  verticalHeader()->hide();
  setDefaultDropAction(Qt::CopyAction);
}

GridHeader* GridView::gridHeader() const { return static_cast<GridHeader*>(horizontalHeader()); }

void GridView::requestSearch() {
  // The search replaces what was being typed in the cell, which is not written first.
  if (state() == QAbstractItemView::EditingState)
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  emit searchRequested();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // F7 and F11 act even while a cell is being edited. The other keys handled here go on to
  // QTableView in that state.
  bool editing = state() == QAbstractItemView::EditingState;
  switch (event->key()) {
    case Qt::Key_F7:
      emit exportRequested();
      return;
    case Qt::Key_F11:
      requestSearch();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (editing) break;
      {
        bool consumed = false;
        emit enterPressed(&consumed);
        // Unless the grid used it, the dialog around it sees Enter too (its default button).
        if (!consumed) event->ignore();
      }
      return;
    case Qt::Key_Escape:
      if (editing) break;
      {
        bool consumed = false;
        emit escapePressed(&consumed);
        if (!consumed) event->ignore();
      }
      return;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      if (editing || !currentIndex().isValid()) break;
      emit expandRequested(currentIndex().row(), event->key() == Qt::Key_Plus);
      return;
    case Qt::Key_Insert:
      if (editing || event->modifiers() != Qt::NoModifier) break;
      emit appendRequested();
      return;
    case Qt::Key_Down:
      // Past the last row of an editable grid, as in any data grid, a new row.
      if (editing || event->modifiers() != Qt::NoModifier || !model()) break;
      // With 5 rows, Down on row 4 asks for a new one; on row 3 it just moves. No current cell, as
      // in an empty grid, counts as being past the end.
      if (!currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1) {
        emit appendRequested();
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

// Two tests in turn: the column's fixed setting, then the rule, which may depend on the current
// record. A column the model does not know, or a view without a GridModel, takes the focus.
bool GridView::focusable(int column) const {
  auto* rows = qobject_cast<GridModel*>(model());
  if (!rows || column < 0 || column >= rows->source().columnCount()) return true;
  if (!rows->source().column(column).focusable) return false;
  return !cellFocusRule || cellFocusRule(column);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex from = currentIndex();
  QModelIndex next = QTableView::moveCursor(action, modifiers);
  if (!next.isValid() || focusable(next.column())) return next;
  // Walk on in the direction of the move (back from the last column) to the
  // next column that takes the focus; none that way keeps the column.
  QHeaderView* h = horizontalHeader();
  const bool back = action == MoveLeft || action == MovePrevious || action == MoveEnd;
  // The walk goes by visual position and skips hidden sections. With columns 0 to 3 and column 2
  // not focusable, MoveRight from 1 first gives 2, then the loop starts at 3 and takes it; if 3 is
  // hidden, the cell stays in column 1 of the target row.
  for (int v = h->visualIndex(next.column()) + (back ? -1 : 1); v >= 0 && v < h->count(); v += back ? -1 : 1) {
    const int logical = h->logicalIndex(v);
    if (!h->isSectionHidden(logical) && focusable(logical)) return model()->index(next.row(), logical);
  }
  if (from.isValid() && focusable(from.column())) return model()->index(next.row(), from.column());
  return next;
}

// Remembers the pressed cell by bookmark and column, not by row number, before the base class
// handles the press: changing the current row can post the one being typed and rebuild the rows,
// and the numbers may then no longer match. mouseDoubleClickEvent uses what is kept here.
void GridView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex cell = indexAt(event->position().toPoint());
  auto* rows = qobject_cast<GridModel*>(model());
  const int src = rows && cell.isValid() ? rows->sourceRowOf(cell.row()) : -1;
  pressed_ = src >= 0;
  if (pressed_) {
    pressedInsertRow_ = rows->source().isInsertRow(src);
    pressedRow_ = rows->source().bookmarkAt(src);
    pressedColumn_ = cell.column();
  }
  QTableView::mousePressEvent(event);
  const QModelIndex at = currentIndex();
  if (!at.isValid() || focusable(at.column())) return;
  // The current index is now the cell just pressed, so the search starts there: first to the
  // right, then to the left. When neither side has a focusable column the press stands as it is.
  QModelIndex next = moveCursor(MoveRight, Qt::NoModifier);
  if (!next.isValid() || !focusable(next.column())) next = moveCursor(MoveLeft, Qt::NoModifier);
  if (next.isValid() && focusable(next.column())) {
    // NoUpdate moves the cursor alone; the row selected by the press stays selected.
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    // Kept in step, so a double click opens the cell that took the focus, not the one under the
    // mouse.
    pressedColumn_ = next.column();
  }
}

QModelIndex GridView::pressedCell() const {
  auto* rows = qobject_cast<GridModel*>(model());
  if (!pressed_ || !rows) return {};
  const DatasetModel& m = rows->source();
  // An insert row is looked for only in the last place; if it has been posted or cancelled since,
  // the result is -1 and the double click goes to the cell under the mouse.
  const int src = pressedInsertRow_ ? (m.rowCount() > 0 && m.isInsertRow(m.rowCount() - 1) ? m.rowCount() - 1 : -1)
                                    : m.rowOf(pressedRow_);
  const int row = src >= 0 ? rows->rowOfSource(src) : -1;
  return row >= 0 ? rows->index(row, pressedColumn_) : QModelIndex();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex pressed = pressedCell();
  // If the pressed record has moved from row 5 to row 2, the mouse is still over row 5. The event
  // is rebuilt at the centre of the pressed cell, after scrollTo has made it visible, so that the
  // base class acts on that cell.
  if (pressed.isValid() && indexAt(event->position().toPoint()) != pressed) {
    scrollTo(pressed);
    const QPoint there = visualRect(pressed).center();
    QMouseEvent moved(event->type(), QPointF(there), QPointF(viewport()->mapToGlobal(there)), event->button(),
                      event->buttons(), event->modifiers());
    QTableView::mouseDoubleClickEvent(&moved);
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid() && !focusable(index.column())) return false;
  return QTableView::edit(index, trigger, event);
}

// Only rows carried by RowsMimeData whose source model still exists are taken, and the address of
// that model tells this grid from the others. The cast needs a GridModel to be set; acceptRows_ is
// tested first, so a view that takes no drops does not get that far.
bool GridView::acceptable(const QMimeData* mime) const {
  auto* rows = qobject_cast<const RowsMimeData*>(mime);
  return acceptRows_ && rows && rows->source && rows->source.data() != &static_cast<GridModel*>(model())->source();
}

void GridView::dragEnterEvent(QDragEnterEvent* event) {
  // Rows come only from other grids; nothing is moved inside a grid.
  if (acceptable(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void GridView::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptable(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void GridView::dropEvent(QDropEvent* event) {
  if (!acceptable(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  emit rowsDropped(qobject_cast<const RowsMimeData*>(event->mimeData()));
}

// ====================================================================== DataGrid


struct DataGrid::Impl {
  DatasetModel* model = nullptr;
  GridModel* rows = nullptr;
  GridView* view = nullptr;
  GroupByBox* groupBox = nullptr;
  QLabel* groupHint = nullptr;
  FooterBar* footer = nullptr;
  bool appendAllowed = true;
  std::vector<db::SortKey> userSort;
  std::map<std::string, std::string> filters;  // column key -> text
  FilterTarget filterTarget = FilterTarget::Dataset;
  FooterScope footerScope = FooterScope::AllRows;
  std::vector<core::Value> footerValues;
  std::map<std::string, std::function<std::optional<core::Value>()>> footerFunctions;  // column key -> value
  DataGrid::FooterStyleRule footerStyle;
  // Set by markFooterStale and cleared by updateFooter; painting and the footer getters sum again
  // while it is true.
  bool footerDirty = false;
  bool autoRowHeight = false;
  // True while syncFromDataset moves the cursor, so that currentChanged does not send the move
  // back to the dataset.
  bool syncing = false;
  // True while code sets widths or clears filter texts; columnResized and the filter slot then
  // ignore the header's signals.
  bool applyingColumns = false;
  // The column of the current cell, kept over a reset of the rows.
  int column = -1;
  // master-detail
  db::Dataset* detail = nullptr;
  std::string masterFields, detailFields;
  std::vector<Column> detailColumns;
  // Keyed by the master's bookmark and filled by afterRebuild. QPointer, since the view deletes
  // the grids when its rows are reset.
  std::map<db::Bookmark, QPointer<DataGrid>> details;
  // layouts
  LayoutStore* store = nullptr;
  LayoutKey key;
  bool autosave = false;
  QTimer* saveTimer = nullptr;
};

DataGrid::DataGrid(db::Dataset& dataset, QWidget* parent) : QWidget(parent), d_(std::make_unique<Impl>()) {
  Impl& d = *d_;
  d.model = new DatasetModel(dataset, this);
  d.rows = new GridModel(*d.model, this);
  d.view = new GridView(this);
  d.view->setModel(d.rows);
  d.view->setItemDelegate(new CellDelegate(*d.model, *d.rows, d.view));
  d.view->setObjectName(QStringLiteral("tbv"));
  d.groupBox = new GroupByBox(this);
  d.groupBox->header = d.view->gridHeader();
  d.groupHint = new QLabel(QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna"));
  d.groupHint->setEnabled(false);
  d.groupBox->layout()->addWidget(d.groupHint);
  // The hint stays first and the stretch last; afterRebuild relies on this when it removes and
  // inserts the buttons between them.
  static_cast<QHBoxLayout*>(d.groupBox->layout())->addStretch();
  d.groupBox->hide();
  d.footer = new FooterBar(this);
  d.footer->view = d.view;
  d.footer->hide();
  d.saveTimer = new QTimer(this);
  d.saveTimer->setSingleShot(true);
  d.saveTimer->setInterval(300);
  connect(d.saveTimer, &QTimer::timeout, this, &DataGrid::saveLayout);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(d.groupBox);
  layout->addWidget(d.view, 1);
  layout->addWidget(d.footer);

  d.groupBox->onDrop = [this](int section) {
    if (section >= 0 && section < d_->model->columnCount()) groupBy(d_->model->column(section).key());
  };
  GridHeader* h = header();
  h->setSortIndicatorShown(false);
  connect(h, &QHeaderView::sectionClicked, this, [this](int section) {
    const Column& c = d_->model->column(section);
    // Descending only when this column already leads the sort in ascending order: the first click
    // on it sorts ascending, the second descending, the third ascending again. Another column
    // starts over with ascending.
    bool desc = !d_->userSort.empty() && core::equalsIgnoreCase(d_->userSort[0].field, c.field) && !d_->userSort[0].descending;
    sortBy(c.key(), desc);
  });
  connect(h, &QHeaderView::sectionMoved, this, &DataGrid::columnMoved);
  connect(h, &QHeaderView::sectionResized, this, &DataGrid::columnResized);
  connect(h, &GridHeader::filterTextChanged, this, [this](int section, const QString& text) {
    if (d_->applyingColumns || section >= d_->model->columnCount()) return;
    d_->filters[d_->model->column(section).key()] = text.toStdString();
    applyFilter();
  });
  connect(d.view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    header()->layoutEditors();
    d_->footer->update();
  });
  connect(d.model, &DatasetModel::errorRaised, this, &DataGrid::reportError);
  // After the grid went back to the refused row, the refused cell.
  connect(d.model, &DatasetModel::fieldRefused, this, [this](const QString& field) {
    // The zero timer waits for control to return to the event loop, and having the grid as context
    // drops the call if the grid is deleted meanwhile. The name is copied because the signal's
    // argument may not last until then.
    QTimer::singleShot(0, this, [this, f = field.toStdString()] { focusField(f); });
  });
  connect(&d.model->link(), &DatasetLink::scrolled, this, &DataGrid::syncFromDataset);
  connect(d.rows, &GridModel::rowsRebuilt, this, &DataGrid::afterRebuild);
  // Every changed cell marks the sums stale; they are summed again once, when
  // the footer is painted or read.
  d.footer->beforePaint = [this] {
    if (d_->footerDirty) updateFooter();
  };
  connect(d.rows, &QAbstractItemModel::rowsInserted, this, &DataGrid::markFooterStale);
  connect(d.rows, &QAbstractItemModel::dataChanged, this, &DataGrid::markFooterStale);
  // A reset makes the current index invalid; that is ignored here so the last column survives for
  // syncFromDataset.
  connect(d.view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid()) d_->column = current.column();
  });
  connect(d.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { currentChanged(current); });
  connect(d.view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (d_->footerScope == FooterScope::SelectedRows) updateFooter();
  });
  connect(d.view, &GridView::exportRequested, this, &DataGrid::exportRequested);
  connect(d.view, &GridView::searchRequested, this, &DataGrid::searchRequested);
  connect(d.view, &GridView::rowsDropped, this, &DataGrid::rowsDropped);
  // A new row at the end of an editable grid's rows: the row being typed is
  // posted first (its checks may refuse it, and then no row is added), and
  // the new one is appended where the dataset allows it (a form may refuse a
  // detail row while its record is not being edited).
  connect(d.view, &GridView::appendRequested, this, [this] {
    db::Dataset* ds = d_->model->dataset();
    // These conditions are checked before anything is posted, so a grid that takes no new row
    // leaves the one being typed alone.
    if (readOnly() || !appendAllowed() || !ds || !ds->active()) return;
    try {
      if (ds->editing()) ds->post();
      ds->append();
    } catch (const core::Abort&) {
      return;
    } catch (const std::exception& e) {
      reportError(QString::fromStdString(errorText(e)));
      return;
    }
    // The new row is taken to be the last of the view. The cursor goes to its first column that is
    // visible, focusable and not read-only: with column 0 hidden and column 1 read-only, to column
    // 2.
    const int linha = d_->view->model()->rowCount() - 1;
    int coluna = 0;
    while (coluna < d_->view->model()->columnCount() &&
           (d_->view->isColumnHidden(coluna) || !d_->view->focusable(coluna) || d_->model->column(coluna).readOnly))
      ++coluna;
    if (linha >= 0) d_->view->setCurrentIndex(d_->view->model()->index(linha, coluna));
  });
  connect(d.view, &GridView::expandRequested, this, [this](int row, bool expand) {
    if (d_->rows->rowKind(row) == GridModel::RowKind::GroupHeader || d_->detail) d_->rows->setExpanded(row, expand);
  });
  // Enter on a row being typed posts it; a double click on it only opens
  // the cell's editor (the row is checked when it is posted, not as each cell
  // is entered). On any other data row both activate it.
  auto activate = [this](int row, bool post) {
    // The result tells the Enter slot whether the key was used. Only rowActivated is followed by
    // false, so a dialog around the grid also gets that Enter; toggling a group or posting a row
    // keeps the key in the grid.
    GridModel::RowKind k = d_->rows->rowKind(row);
    if (k == GridModel::RowKind::GroupHeader) {
      d_->rows->setExpanded(row, !d_->rows->isExpanded(row));
      return true;
    }
    int src = d_->rows->sourceRowOf(row);
    if (src < 0) return true;
    db::Dataset* ds = d_->model->dataset();
    if (ds && ds->editing()) {
      if (!post) return true;
      // A failed post counts as used too, so the same Enter does not also press the default button
      // of a dialog around the grid.
      try {
        ds->post();
      } catch (const core::Abort&) {
      } catch (const std::exception& e) {
        reportError(QString::fromStdString(errorText(e)));
      }
      DatasetLink::checkAll();
      return true;
    }
    emit rowActivated(d_->model->bookmarkAt(src));
    return false;
  };
  connect(d.view, &GridView::enterPressed, this, [this, activate](bool* consumed) {
    QModelIndex cur = d_->view->currentIndex();
    *consumed = cur.isValid() && activate(cur.row(), true);
  });
  connect(d.view, &GridView::escapePressed, this, [this](bool* consumed) {
    db::Dataset* ds = d_->model->dataset();
    if (ds && ds->editing()) {
      // Escape first undoes the row's changes; a second one leaves.
      ds->cancel();
      DatasetLink::checkAll();
      *consumed = true;
    } else {
      emit escapePressed();
    }
  });
  connect(d.view, &QAbstractItemView::doubleClicked, this, [activate](const QModelIndex& i) { activate(i.row(), false); });

  connect(d.model, &DatasetModel::columnsFromFields, this, [this] { applyColumnsToView(); });
  // The models were built before these connections existed, so the first pass over columns and
  // rows is made by hand.
  applyColumnsToView();
  afterRebuild();
}

DataGrid::~DataGrid() {
  // A change made less than 300 ms ago would be lost with the timer; it is saved here, while the
  // model and header still exist. A store set with saving on change must therefore still exist at
  // this point.
  if (d_->saveTimer->isActive()) saveLayout();
}

DatasetModel& DataGrid::model() const { return *d_->model; }
GridModel& DataGrid::rows() const { return *d_->rows; }
GridView* DataGrid::view() const { return d_->view; }
GridHeader* DataGrid::header() const { return d_->view->gridHeader(); }
db::Dataset* DataGrid::dataset() const { return d_->model->dataset(); }
const std::vector<Column>& DataGrid::columns() const { return d_->model->columns(); }
QWidget* DataGrid::groupBox() const { return d_->groupBox; }
QWidget* DataGrid::footer() const { return d_->footer; }

void DataGrid::reportError(const QString& message) {
  // Three outlets in order: the program's handler for a refused cell, the interaction object if
  // one is set, and a message box. The first that takes the error ends it.
  if (detail::answerCellRefusal(*this)) return;
  if (interaction_) {
    interaction_->error(message.toStdString());
    return;
  }
  QMessageBox::warning(this, QApplication::applicationDisplayName(), message);
}

// Moves the cell cursor within the dataset's current row; it does not change records. False when
// the field has no column, the column is hidden, or the current row has no place in the view.
bool DataGrid::focusField(const std::string& field) {
  const int column = d_->model->columnOf(field);
  const int row = d_->rows->rowOfSource(d_->model->currentRow());
  if (column < 0 || row < 0 || d_->view->isColumnHidden(column)) return false;
  const QModelIndex cell = d_->rows->index(row, column);
  d_->view->setCurrentIndex(cell);
  d_->view->scrollTo(cell);
  d_->view->setFocus(Qt::OtherFocusReason);
  return true;
}

void DataGrid::setColumns(std::vector<Column> columns) { putColumns(std::move(columns), true); }

// Shared by setColumns and applyLayout. Only the first widens: a given width of 40 under a caption
// that needs 65 becomes 65, while a layout's widths are taken as they are. A width of 0 is left
// for applyColumnsToView to work out.
void DataGrid::putColumns(std::vector<Column> columns, bool widenToCaptions) {
  d_->model->setColumns(std::move(columns));
  if (widenToCaptions)
    for (int i = 0; i < d_->model->columnCount(); ++i) {
      const int w = d_->model->column(i).width;
      if (w > 0) d_->model->setColumnWidth(i, std::max(w, header()->captionWidth(i)));
    }
  applyColumnsToView();
  afterRebuild();
  emit columnsChanged();
}

void DataGrid::applyColumnsToView() {
  Impl& d = *d_;
  // resizeSection below fires sectionResized; the flag keeps those sizes from being stored as the
  // user's and saved as a layout change.
  d.applyingColumns = true;
  GridHeader* h = header();
  std::vector<QString> bands;
  for (int i = 0; i < d.model->columnCount(); ++i) {
    const Column& c = d.model->column(i);
    int w = c.width;
    if (w <= 0) {
      // From the field: its size in characters, within reason (a long text
      // column elides rather than pushing the values off a small grid).
      const db::FieldDef& f = d.model->fieldOf(i);
      // A text field of size 60 is given 24 characters, one of size 2 gets 4, one of size 10 its
      // 10; other types get 12. The width is measured in zeros of the grid's font and is not let
      // fall below the caption's.
      int chars = f.type == db::FieldType::Text ? std::clamp(f.size, 4, 24) : 12;
      w = std::max(fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))), h->captionWidth(i));
      // Kept only once the field is known: before its query opens a column
      // has no size of its own yet.
      if (d.model->fieldIndexOf(i) >= 0) d.model->setColumnWidth(i, w);
    }
    h->resizeSection(i, w);
    h->setSectionHidden(i, !c.visible);
    bands.push_back(qs(c.band));
    auto it = d.filters.find(c.key());
    if (QLineEdit* e = h->filterEdit(i)) {
      QSignalBlocker block(e);
      e->setText(it == d.filters.end() ? QString() : qs(it->second));
    }
  }
  h->setBands(std::move(bands));
  d.applyingColumns = false;
  d.footer->setVisible(!d.footer->isHidden());
  updateFooter();
}

void DataGrid::setReadOnly(bool readOnly) {
  d_->model->setReadOnly(readOnly);
  // Locked, the grid opens a memo's cell (the only cells it still opens) on a double click or F2.
  d_->view->setEditTriggers(readOnly ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);
}

bool DataGrid::readOnly() const { return d_->model->readOnly(); }

void DataGrid::setAppendAllowed(bool allowed) { d_->appendAllowed = allowed; }
bool DataGrid::appendAllowed() const { return d_->appendAllowed; }

void DataGrid::setRowStyle(RowStyleRule rule) { d_->model->setRowStyle(std::move(rule)); }
void DataGrid::setCellStyle(CellStyleRule rule) { d_->model->setCellStyle(std::move(rule)); }

// Wraps a rule about fields into the view's rule about columns. With no dataset, a closed one or
// an empty one there is no record to ask about, and the column counts as focusable. An empty rule
// takes the wrapper away.
void DataGrid::setFocusRule(std::function<bool(const db::Dataset& row, const std::string& field)> rule) {
  if (!rule) {
    d_->view->cellFocusRule = nullptr;
    return;
  }
  d_->view->cellFocusRule = [this, rule = std::move(rule)](int column) {
    const db::Dataset* ds = dataset();
    if (!ds || !ds->active() || ds->isEmpty() || column >= d_->model->columnCount()) return true;
    return rule(*ds, d_->model->column(column).field);
  };
}

void DataGrid::setAutoRowHeight(bool on) {
  QHeaderView* rows = d_->view->verticalHeader();
  d_->autoRowHeight = on;
  d_->view->setWordWrap(on);
  rows->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
  if (!on) {
    for (int r = 0; r < rows->count(); ++r) rows->resizeSection(r, rows->defaultSectionSize());
  }
}

bool DataGrid::autoRowHeight() const { return d_->autoRowHeight; }

void DataGrid::setColumnVisible(const std::string& column, bool visible) {
  int c = d_->model->columnOf(column);
  if (c < 0) return;
  d_->model->setColumnVisible(c, visible);
  applyColumnsToView();
  scheduleLayoutSave();
  emit layoutChanged();
}

void DataGrid::setColumnMask(const std::string& column, std::string mask) {
  int c = d_->model->columnOf(column);
  if (c >= 0) d_->model->setColumnMask(c, std::move(mask));
}

void DataGrid::setColumnInputPattern(const std::string& column, std::string pattern) {
  int c = d_->model->columnOf(column);
  if (c >= 0) d_->model->setColumnInputPattern(c, std::move(pattern));
}

// ---------------------------------------------------------------------- rows

void DataGrid::afterRebuild() {
  // Repairs what is tied to row numbers after the rows were rebuilt: spans, detail grids and their
  // heights. The cursor and the footer come last, when the rows are ready for them.
  Impl& d = *d_;
  GridView* v = d.view;
  // Spans are kept by row number, so those of the previous rows would join cells of unrelated
  // ones.
  v->clearSpans();
  int cols = d.model->columnCount();
  std::map<db::Bookmark, QPointer<DataGrid>> keep;
  int n = d.rows->rowCount();
  for (int r = 0; r < n && cols > 0; ++r) {
    GridModel::RowKind k = d.rows->rowKind(r);
    if (k == GridModel::RowKind::GroupHeader) {
      if (cols > 1) v->setSpan(r, 0, 1, cols);
    } else if (k == GridModel::RowKind::Detail && d.detail) {
      if (cols > 1) v->setSpan(r, 0, 1, cols);
      int master = d.rows->groupRange(r).first;
      db::Bookmark b = d.model->bookmarkAt(master);
      // Index widgets go with every reset of the rows: a fresh detail grid each time.
      auto* g = new DataGrid(*d.detail);
      g->setInteraction(interaction_);
      if (!d.detailColumns.empty()) g->setColumns(d.detailColumns);
      std::vector<std::string> mf = core::split(d.masterFields, ';'), df = core::split(d.detailFields, ';');
      std::vector<std::string> keys;
      auto values = d.model->rowValues(master);
      // The key values are taken as text, one for each master field; names are matched without
      // regard to case or surrounding blanks. A name that is not found leaves an empty text as its
      // value.
      for (const std::string& m : mf) {
        std::string want;
        for (const auto& [name, value] : values)
          if (core::equalsIgnoreCase(name, core::trimBlanks(m))) want = displayText(value, db::FieldDef::text(name, 0), {});
        keys.push_back(want);
      }
      std::vector<int> idx;
      // Looked up once, not for each row. The predicate holds its own copies of positions and
      // texts, as it outlives this loop.
      for (const std::string& f : df) idx.push_back(d.detail->fieldIndex(core::trimBlanks(f)));
      g->model().setBaseFilter([idx, keys](const db::Dataset& row) {
        // Pairs go by position: master fields "a;b" with detail fields "x;y" ask for x equal to a
        // and y equal to b. A detail field that is not found matches no row, so the detail stays
        // empty.
        for (std::size_t i = 0; i < idx.size() && i < keys.size(); ++i)
          if (idx[i] < 0 || row.field(idx[i]).asString() != keys[i]) return false;
        return true;
      });
      // The detail's filter row filters that grid alone, never the shared detail rows.
      g->setFilterTarget(FilterTarget::View);
      g->setReadOnly(d.model->readOnly());
      v->setIndexWidget(d.rows->index(r, 0), g);
      // Sent before the height is measured, so columns or a footer that a slot sets up are counted
      // below.
      emit detailGridCreated(g);
      // At least 1 row, so an empty detail still has a body, and at most 8; further rows are
      // reached by scrolling.
      int rowsShown = std::clamp(g->model().rowCount(), 1, 8);
      // With a header of 24, three rows of 20 and a frame of 1 this gives 24 + 60 + 2 + 4 = 90
      // pixels.
      int h = g->header()->sizeHint().height() + rowsShown * g->view()->verticalHeader()->defaultSectionSize() +
              2 * g->view()->frameWidth() + 4;
      // Columns wider than the master's row bring a scroll bar under them:
      // the row makes room for it, or it covers the detail's last row.
      const int largura = std::min(v->viewport()->width(), v->horizontalHeader()->length());
      if (g->view()->horizontalHeader()->length() + 2 * g->view()->frameWidth() > largura)
        h += g->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g->view());
      if (g->footerVisible()) {
        // The rows' own height, not the view's least one, so the footer under
        // a single row stays inside the row of the master.
        g->view()->setMinimumHeight(1);
        h += g->footer()->sizeHint().height();
      }
      v->verticalHeader()->resizeSection(r, h);
      keep[b] = g;
    }
  }
  d.details = std::move(keep);
  // The group box shows the grouped columns as buttons that ungroup on click.
  QLayout* gl = d.groupBox->layout();
  // Item 0 is the hint and the last one the stretch, so taking item 1 until two are left removes
  // just the buttons.
  while (gl->count() > 2) {
    QLayoutItem* item = gl->takeAt(1);
    delete item->widget();
    delete item;
  }
  const auto& groups = d.rows->groupColumns();
  d.groupHint->setVisible(groups.empty());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    int c = d.model->columnOf(groups[i]);
    auto* b = new QToolButton(d.groupBox);
    b->setText(c >= 0 ? d.model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() : qs(groups[i]));
    b->setToolTip(QStringLiteral("Desagrupar"));
    b->setAutoRaise(false);
    // A copy, since ungroup replaces the list that groups refers to.
    std::string key = groups[i];
    connect(b, &QToolButton::clicked, this, [this, key] { ungroup(key); });
    static_cast<QHBoxLayout*>(gl)->insertWidget(static_cast<int>(i) + 1, b);
  }
  syncFromDataset();
  updateFooter();
}

void DataGrid::syncFromDataset() {
  Impl& d = *d_;
  if (d.syncing) return;
  int src = d.model->currentRow();
  int row = d.rows->rowOfSource(src);
  if (row < 0) return;
  QModelIndex cur = d.view->currentIndex();
  if (cur.isValid() && cur.row() == row) return;
  d.syncing = true;
  // After a reset of the rows (a row posted) the cell stays in its column:
  // the grid does not scroll back to the first one.
  const int column = cur.isValid() ? cur.column() : d.column >= 0 && d.column < d.rows->columnCount() ? d.column : 0;
  QModelIndex target = d.rows->index(row, column);
  // With single selection the row is selected along with the cursor. With several allowed the
  // flags name no select or clear, so moving through the dataset keeps the rows already picked.
  d.view->selectionModel()->setCurrentIndex(
      target, d.view->selectionMode() == QAbstractItemView::SingleSelection
                  ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                  : QItemSelectionModel::Current | QItemSelectionModel::Rows);
  d.syncing = false;
}

// The other direction of syncFromDataset: a move of the cursor makes that row current in the
// dataset. On a row with no dataset row behind it the dataset stays on its record.
void DataGrid::currentChanged(const QModelIndex& current) {
  Impl& d = *d_;
  if (d.syncing || !current.isValid()) return;
  int src = d.rows->sourceRowOf(current.row());
  if (src < 0 || src == d.model->currentRow()) return;
  // The way back has to wait for a zero timer, since the selection model is still in the middle of
  // this change.
  if (!d.model->makeCurrent(src)) {
    // Refused (a pending edit that does not post, a detail with changes): back.
    QTimer::singleShot(0, this, [this] { syncFromDataset(); });
  }
}

// ---------------------------------------------------------------------- grouping and sorting

void DataGrid::applySort() {
  // Group columns come first, because rows of one group must lie together. Grouped by A and sorted
  // by B, the keys are A, B; grouped by A and sorted by A descending, they are A alone and
  // ascending, since the user's key is dropped for a field already there.
  std::vector<db::SortKey> keys;
  for (const std::string& g : d_->rows->groupColumns()) {
    int c = d_->model->columnOf(g);
    if (c >= 0) keys.push_back({d_->model->column(c).field, false, true});
  }
  for (const db::SortKey& k : d_->userSort) {
    bool grouped = std::any_of(keys.begin(), keys.end(), [&](const db::SortKey& g) { return core::equalsIgnoreCase(g.field, k.field); });
    if (!grouped) keys.push_back(k);
  }
  d_->model->setViewSort(std::move(keys));
}

void DataGrid::groupBy(const std::string& column) {
  if (d_->model->columnOf(column) < 0) return;
  std::vector<std::string> g = d_->rows->groupColumns();
  if (std::any_of(g.begin(), g.end(), [&](const std::string& k) { return core::equalsIgnoreCase(k, column); })) return;
  g.push_back(column);
  d_->rows->setGroupColumns(g);
  applySort();
  if (!d_->groupBox->isVisible() && !isHidden()) d_->groupBox->setVisible(true);
}

void DataGrid::ungroup(const std::string& column) {
  std::vector<std::string> g = d_->rows->groupColumns();
  g.erase(std::remove_if(g.begin(), g.end(), [&](const std::string& k) { return core::equalsIgnoreCase(k, column); }),
          g.end());
  d_->rows->setGroupColumns(g);
  applySort();
}

void DataGrid::clearGrouping() {
  d_->rows->setGroupColumns({});
  applySort();
}

const std::vector<std::string>& DataGrid::groupColumns() const { return d_->rows->groupColumns(); }
void DataGrid::setGroupBoxVisible(bool visible) { d_->groupBox->setVisible(visible); }
bool DataGrid::groupBoxVisible() const { return !d_->groupBox->isHidden(); }
void DataGrid::setGroupFootersVisible(bool visible) { d_->rows->setGroupFooters(visible); }

void DataGrid::sortBy(const std::string& column, bool descending) {
  int c = d_->model->columnOf(column);
  if (c < 0) return;
  // Replaces the previous key, so the user sorts by one column at a time. The indicator stays
  // hidden until the first sort.
  d_->userSort = {{d_->model->column(c).field, descending, true}};
  header()->setSortIndicatorShown(true);
  header()->setSortIndicator(c, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  applySort();
}

// ---------------------------------------------------------------------- filter row

void DataGrid::setFilterRowVisible(bool visible) {
  header()->setFilterRowVisible(visible);
  applyColumnsToView();
  d_->view->updateGeometry();
  // QTableView takes the header's new height at its next geometry update.
  QResizeEvent re(d_->view->size(), d_->view->size());
  QApplication::sendEvent(d_->view, &re);
  header()->layoutEditors();
}

bool DataGrid::filterRowVisible() const { return header()->filterRowVisible(); }

void DataGrid::setFilterTarget(FilterTarget target) {
  d_->filterTarget = target;
  applyFilter();
}

void DataGrid::setFilterText(const std::string& column, const std::string& text) {
  int c = d_->model->columnOf(column);
  if (c < 0) return;
  d_->filters[d_->model->column(c).key()] = text;
  if (QLineEdit* e = header()->filterEdit(c)) {
    QSignalBlocker block(e);
    e->setText(qs(text));
  }
  applyFilter();
}

std::string DataGrid::filterText(const std::string& column) const {
  int c = d_->model->columnOf(column);
  if (c < 0) return {};
  auto it = d_->filters.find(d_->model->column(c).key());
  return it == d_->filters.end() ? std::string() : it->second;
}

void DataGrid::clearFilter() {
  d_->filters.clear();
  {
    // Clearing the boxes could call the filter slot for each of them; the flag silences it so that
    // the rows are filtered once, below.
    d_->applyingColumns = true;
    header()->clearFilters();
    d_->applyingColumns = false;
  }
  applyFilter();
}

void DataGrid::applyFilter() {
  db::Dataset* ds = dataset();
  if (!ds) return;
  std::vector<FilterCriterion> criteria;
  // A text whose column is gone is passed over but not erased, so it filters again if the column
  // comes back. Blank texts set no criterion; with none left the predicate is built from an empty
  // list.
  for (const auto& [key, text] : d_->filters) {
    int c = d_->model->columnOf(key);
    if (c >= 0 && !core::trimBlanks(text).empty()) criteria.push_back({d_->model->column(c).field, text});
  }
  try {
    d_->model->setRowFilter(filterPredicate(criteria, *ds), d_->filterTarget == FilterTarget::Dataset);
  } catch (const core::Abort&) {
  } catch (const std::exception& e) {
    reportError(QString::fromStdString(errorText(e)));
  }
}

// ---------------------------------------------------------------------- footer

void DataGrid::setFooterVisible(bool visible) {
  d_->footer->setVisible(visible);
  updateFooter();
}

// isHidden rather than isVisible: in a window not shown yet the footer is not visible, though it
// may well be switched on.
bool DataGrid::footerVisible() const { return !d_->footer->isHidden(); }

void DataGrid::setFooterScope(FooterScope scope) {
  d_->footerScope = scope;
  updateFooter();
}

void DataGrid::setFooterValue(const std::string& column, std::function<std::optional<core::Value>()> value) {
  // The name must be the column's key exactly, case included, as updateFooter looks it up with
  // key(). An empty function takes the entry away and the column goes back to its own summary. The
  // value is used only where the column has a footer summary set.
  if (value) d_->footerFunctions[column] = std::move(value);
  else d_->footerFunctions.erase(column);
  markFooterStale();
}

void DataGrid::setFooterStyle(FooterStyleRule rule) {
  d_->footerStyle = std::move(rule);
  markFooterStale();
}

RowStyle DataGrid::footerStyle(const std::string& column) const {
  // The getters are const but must not return stale results, so a pending update is done here
  // first.
  if (d_->footerDirty) const_cast<DataGrid*>(this)->updateFooter();
  const int c = d_->model->columnOf(column);
  if (c < 0 || c >= static_cast<int>(d_->footer->styles.size())) return {};
  return d_->footer->styles[static_cast<std::size_t>(c)];
}

void DataGrid::markFooterStale() {
  // Cheap enough for each changed cell: it sets a flag and asks for a repaint, and Qt joins many
  // such requests into one.
  d_->footerDirty = true;
  d_->footer->update();
}

void DataGrid::updateFooter() {
  Impl& d = *d_;
  // Cleared before the work: a footer function that reads another column's footerValue gets the
  // previous result instead of starting this again.
  d.footerDirty = false;
  std::vector<QString> texts;
  std::vector<core::Value> values;
  bool any = false;
  // Without any summary no row list is built and texts, values and styles end up empty; the
  // getters then find the column out of range and return null or empty.
  for (int c = 0; c < d.model->columnCount(); ++c) any = any || d.model->column(c).footer != Summary::None;
  if (any) {
    std::vector<int> rows;
    if (d.footerScope == FooterScope::SelectedRows) {
      rows = selectedModelRows();
    } else {
      // The row being typed counts too: the sums follow what the person types.
      int n = d.model->rowCount();
      for (int r = 0; r < n; ++r) rows.push_back(r);
    }
    for (int c = 0; c < d.model->columnCount(); ++c) {
      Summary kind = d.model->column(c).footer;
      std::optional<core::Value> dado;
      if (kind != Summary::None)
        if (auto f = d.footerFunctions.find(d.model->column(c).key()); f != d.footerFunctions.end()) dado = f->second();
      // A function that returns nothing falls back to the computed summary; one that returns a
      // Null value has that Null used.
      core::Value v = kind == Summary::None ? core::Value(core::Null{}) : dado ? *dado : summarize(*d.model, c, kind, rows);
      // An entry is added for a column without a summary too, so that the position in each list is
      // the column number.
      texts.push_back(kind == Summary::None ? QString() : qs(summaryText(*d.model, c, kind, v)));
      values.push_back(std::move(v));
    }
  }
  std::vector<RowStyle> styles;
  if (d.footerStyle)
    for (std::size_t c = 0; c < values.size(); ++c)
      styles.push_back(d.footerStyle(d.model->column(static_cast<int>(c)).key(), values[c]));
  d.footer->texts = std::move(texts);
  d.footer->styles = std::move(styles);
  d.footerValues = std::move(values);
  d.footer->update();
}

core::Value DataGrid::footerValue(const std::string& column) const {
  if (d_->footerDirty) const_cast<DataGrid*>(this)->updateFooter();
  int c = d_->model->columnOf(column);
  if (c < 0 || c >= static_cast<int>(d_->footerValues.size())) return core::Null{};
  return d_->footerValues[static_cast<std::size_t>(c)];
}

QString DataGrid::footerText(const std::string& column) const {
  if (d_->footerDirty) const_cast<DataGrid*>(this)->updateFooter();
  int c = d_->model->columnOf(column);
  if (c < 0 || c >= static_cast<int>(d_->footer->texts.size())) return {};
  return d_->footer->texts[static_cast<std::size_t>(c)];
}

// ---------------------------------------------------------------------- selection

void DataGrid::setMultiSelect(bool on) {
  d_->view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> DataGrid::selectedModelRows() const {
  std::vector<int> out;
  for (const QModelIndex& i : d_->view->selectionModel()->selectedRows()) {
    int s = d_->rows->sourceRowOf(i.row());
    if (s >= 0 && !d_->model->isInsertRow(s)) out.push_back(s);
  }
  // Callers get each row once and in model order, not in the order in which the rows were picked.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<db::Bookmark> DataGrid::selectedBookmarks() const {
  std::vector<db::Bookmark> out;
  for (int r : selectedModelRows()) out.push_back(d_->model->bookmarkAt(r));
  return out;
}

// ---------------------------------------------------------------------- master-detail

void DataGrid::setDetail(db::Dataset& detail, std::string masterFields, std::string detailFields,
                         std::vector<Column> columns) {
  // The fields are stored before setHasDetail, because a rebuild of the rows makes afterRebuild
  // read them. The grid keeps the address, so the detail dataset must outlive it or be dropped
  // with clearDetail.
  d_->detail = &detail;
  d_->masterFields = std::move(masterFields);
  d_->detailFields = std::move(detailFields);
  d_->detailColumns = std::move(columns);
  d_->rows->setHasDetail(true);
}

void DataGrid::clearDetail() {
  d_->detail = nullptr;
  d_->masterFields.clear();
  d_->detailFields.clear();
  d_->detailColumns.clear();
  d_->rows->setHasDetail(false);
}

void DataGrid::setExpanded(int modelRow, bool expanded) {
  int r = d_->rows->rowOfSource(modelRow);
  if (r >= 0) d_->rows->setExpanded(r, expanded);
}

bool DataGrid::isExpanded(int modelRow) const { return d_->rows->isExpanded(d_->rows->rowOfSource(modelRow)); }

DataGrid* DataGrid::detailGrid(int modelRow) const {
  auto it = d_->details.find(d_->model->bookmarkAt(modelRow));
  return it == d_->details.end() ? nullptr : it->second.data();
}

// ---------------------------------------------------------------------- layouts

void DataGrid::columnMoved(int, int oldVisual, int newVisual) {
  // Columns move in the model, so the view's order is always the model's.
  GridHeader* h = header();
  {
    QSignalBlocker block(h);
    // Qt has already moved the section; it is put back and the model moves instead. Dragging
    // column 0 to place 2, the header goes from 2 back to 0, then the model moves 0 to 2 and the
    // view is filled again. Without the blocker, moving back would call this slot again.
    h->moveSection(newVisual, oldVisual);
  }
  d_->model->moveColumn(oldVisual, newVisual);
  applyColumnsToView();
  scheduleLayoutSave();
  emit layoutChanged();
}

void DataGrid::columnResized(int logical, int, int newSize) {
  // Sizes set by applyColumnsToView are not the user's, and a section being hidden reports 0,
  // which would wipe the column's width.
  if (d_->applyingColumns || logical >= d_->model->columnCount() || newSize <= 0) return;
  d_->model->setColumnWidth(logical, newSize);
  header()->layoutEditors();
  d_->footer->update();
  scheduleLayoutSave();
  emit layoutChanged();
}

void DataGrid::scheduleLayoutSave() {
  // Starting a running timer begins its 300 ms again, so dragging a column border stores the
  // layout once, after the last change.
  if (d_->store && d_->autosave) d_->saveTimer->start();
}

void DataGrid::setLayoutStore(LayoutStore* store, LayoutKey key, bool saveOnChange) {
  // A change not saved yet belongs to the layout it was made in, when the grid
  // moves to another one (set again to the same, the stored one is to be read).
  const bool outra = key.user != d_->key.user || key.form != d_->key.form || key.view != d_->key.view;
  if (d_->saveTimer->isActive()) {
    // Has to run before the members change below, as it writes with the store and key still held.
    if (outra) saveLayout();
    else d_->saveTimer->stop();
  }
  d_->store = store;
  d_->key = std::move(key);
  d_->autosave = saveOnChange;
}

GridLayout DataGrid::layout() const {
  std::vector<Column> cols = d_->model->columns();
  GridHeader* h = header();
  for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
    // sectionSize is 0 for a hidden section, so a hidden column keeps the width the model has for
    // it and gets it back when shown.
    if (!h->isSectionHidden(i)) cols[static_cast<std::size_t>(i)].width = h->sectionSize(i);
    cols[static_cast<std::size_t>(i)].visible = !h->isSectionHidden(i);
  }
  return layoutOf(cols);
}

void DataGrid::applyLayout(const GridLayout& layout) {
  std::vector<Column> cols = d_->model->columns();
  widgets::applyLayout(cols, layout);
  putColumns(std::move(cols), false);
}

// False covers no store, nothing saved and a failed load; the columns then stay as they were.
bool DataGrid::restoreLayout() {
  if (!d_->store) return false;
  std::optional<GridLayout> saved;
  try {
    saved = d_->store->load(d_->key);
  } catch (const core::Abort&) {
    return false;
  } catch (const std::exception& e) {
    reportError(QString::fromStdString(errorText(e)));
    return false;
  }
  if (!saved) return false;
  applyLayout(*saved);
  return true;
}

void DataGrid::saveLayout() {
  d_->saveTimer->stop();
  if (!d_->store) return;
  try {
    d_->store->save(d_->key, layout());
  } catch (const core::Abort&) {
  } catch (const std::exception& e) {
    reportError(QString::fromStdString(errorText(e)));
  }
}

// ---------------------------------------------------------------------- drag and drop

void DataGrid::setDragRows(bool on) {
  d_->view->setDragEnabled(on);
  // The mode is worked out from both switches, so that changing one keeps the other: with drops
  // accepted, turning dragging on gives DragDrop and turning it off gives DropOnly.
  d_->view->setDragDropMode(on ? (d_->view->acceptDrops() ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly)
                               : (d_->view->acceptDrops() ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop));
}

void DataGrid::setAcceptRowDrops(bool on) {
  d_->view->setAcceptRowDrops(on);
  d_->view->setAcceptDrops(on);
  d_->view->viewport()->setAcceptDrops(on);
  d_->view->setDropIndicatorShown(false);
  // Run last: it reads acceptDrops, set above, and works out the mode again for the present drag
  // setting.
  setDragRows(d_->view->dragEnabled());
}

}  // namespace orvane::platform::widgets

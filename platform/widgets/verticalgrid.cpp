/*
 * Shows the current record of a dataset as a two-column table, captions on the left and values on
 * the right, with heading rows between bands. RecordModel fixes its list of entries at
 * construction and reads values live from the dataset, so any signal from the link just repaints
 * the cells. Edits pass from the delegate's editor to setData, which puts the dataset into edit
 * mode and writes the field without posting. A refused write is undone on screen and, unless it
 * was a core::Abort, reported through errorRaised, which VerticalGrid turns into a message.
 */
#include "platform/widgets/verticalgrid.h"
#include "platform/widgets/errortext.h"
#include "platform/widgets/qtext.h"
#include "platform/widgets/campos.h"
#include "platform/widgets/celldelegate.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QStyledItemDelegate>

#include <algorithm>

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QMessageBox>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datasetlink.h"

namespace orvane::platform::widgets {
namespace {
using orvane::platform::widgets::qs;
}  // namespace

RecordModel::RecordModel(db::Dataset& dataset, std::vector<Column> rows, QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<DatasetLink>(dataset)), columns_(std::move(rows)) {
  std::string band;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    if (!c.visible) continue;
    // A heading is added whenever the band differs from that of the visible row before. Bands A,
    // A, none, A give the heading A twice, so the columns of one band have to stand together.
    if (!c.band.empty() && c.band != band) entries_.push_back({true, -1, c.band});
    band = c.band;
    std::string caption = c.caption;
    if (caption.empty()) {
      // Resolved once; a later change in the dataset's structure does not alter the captions.
      int f = dataset.fieldIndex(c.field);
      caption = f < 0 ? c.field : db::columnCaption(dataset.fieldDef(f));
    }
    // Keeps the index into columns_, which differs from the row number as soon as there is a
    // heading or a hidden column.
    entries_.push_back({false, static_cast<int>(i), caption});
  }
  for (auto sig : {&DatasetLink::scrolled, &DatasetLink::structureChanged, &DatasetLink::rowsChanged, &DatasetLink::stateChanged})
    connect(link_.get(), sig, this, &RecordModel::changed);
  connect(link_.get(), &DatasetLink::fieldChanged, this, &RecordModel::changed);
}

RecordModel::~RecordModel() = default;

db::Dataset* RecordModel::dataset() const { return link_->dataset(); }

// Moving to another record changes values but not the number of rows, so no reset is needed and
// the view keeps its current cell. Without entries there is no valid index to report.
void RecordModel::changed() {
  if (!entries_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

bool RecordModel::isCategory(int row) const {
  return row >= 0 && row < rowCount() && entries_[static_cast<std::size_t>(row)].category;
}

// Null for headings and rows out of range, so callers have to test it. The pointer leads into
// columns_ and lives as long as the model.
const Column* RecordModel::columnAt(int row) const {
  if (row < 0 || row >= rowCount() || entries_[static_cast<std::size_t>(row)].category) return nullptr;
  return &columns_[static_cast<std::size_t>(entries_[static_cast<std::size_t>(row)].column)];
}

// Returns the row in the grid, headings counted, or -1 for a field that is absent or whose column
// is hidden. Case does not matter.
int RecordModel::rowOf(std::string_view field) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].category && core::equalsIgnoreCase(columns_[static_cast<std::size_t>(entries_[i].column)].field, field))
      return static_cast<int>(i);
  return -1;
}

// Gives the field name behind a row under kCampoRole; headings yield an empty QVariant.
QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == kCampoRole && orientation == Qt::Vertical) {
    const Column* c = columnAt(section);
    return c ? QVariant(QStringList{qs(c->field)}) : QVariant();
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(entries_.size()); }
int RecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant RecordModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Entry& e = entries_[static_cast<std::size_t>(index.row())];
  if (e.category) {
    if (role == Qt::DisplayRole && index.column() == 0) return qs(e.caption);
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    if (role == Qt::BackgroundRole) return QBrush(QColor(0xE4, 0xE9, 0xF2));
    return {};
  }
  if (index.column() == 0) return role == Qt::DisplayRole ? QVariant(qs(e.caption)) : QVariant();
  db::Dataset* ds = dataset();
  const Column& c = columns_[static_cast<std::size_t>(e.column)];
  int f = ds ? ds->fieldIndex(c.field) : -1;
  // An empty dataset has no record to read, except while editing: a first row being inserted may
  // not be counted yet, and its values must show.
  if (f < 0 || !ds->active() || (!ds->editing() && ds->recordCount() == 0)) return {};
  db::Field field = ds->field(f);
  ColumnKind kind = resolveKind(c, field.def());
  switch (role) {
    case Qt::DisplayRole:
      // Only text rows give a text; a check row is drawn from CheckStateRole alone.
      if (kind != ColumnKind::Text) return QVariant();
      // A code from a list shows the list's text for it.
      if (c.lookup) return field.isNull() ? QVariant(QString()) : QVariant(qs(lookupText(c, field.asString())));
      return qs(displayText(field.value(), field.def(), c.mask));
    case Qt::EditRole:
      // The unformatted value, and for a list column the code rather than its text, which is what
      // the drop-down searches for.
      return qs(field.asString());
    case Qt::CheckStateRole:
      if (kind != ColumnKind::Check) return {};
      return field.asBoolean() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      Align a = resolveAlign(c, field.def());
      return static_cast<int>((a == Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

// Headings, captions, read-only columns or fields, and fields that are not of kind Data can be
// selected but not changed. A check row is toggled in place and so gets no editor.
Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const Entry& e = entries_[static_cast<std::size_t>(index.row())];
  db::Dataset* ds = dataset();
  if (e.category || index.column() == 0 || !ds) return fl;
  const Column& c = columns_[static_cast<std::size_t>(e.column)];
  int f = ds->fieldIndex(c.field);
  if (f < 0 || c.readOnly || ds->fieldDef(f).readOnly || ds->fieldDef(f).kind != db::FieldKind::Data) return fl;
  ColumnKind kind = resolveKind(c, ds->fieldDef(f));
  if (kind == ColumnKind::Check) fl |= Qt::ItemIsUserCheckable;
  else if (kind == ColumnKind::Text) fl |= Qt::ItemIsEditable;
  return fl;
}

bool RecordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  db::Dataset* ds = dataset();
  // An invalid index has no flags, and headings and captions have neither of these two, so past
  // this test the row surely has a column.
  if (!ds || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const Column& c = columns_[static_cast<std::size_t>(entries_[static_cast<std::size_t>(index.row())].column)];
  try {
    // Starts an edit on the first change and joins one already under way. The value stays in the
    // record being edited, as nothing here posts it.
    if (!ds->editing()) ds->edit();
    db::Field f = ds->field(c.field);
    if (role == Qt::CheckStateRole) {
      bool on = value.toInt() == Qt::Checked;
      if (f.type() == db::FieldType::Boolean) f.setBoolean(on);
      else f.setString(on ? "S" : "N");
    } else if (role == Qt::EditRole) {
      std::string t = value.toString().toStdString();
      // Only numeric fields have their text normalized; other text goes in as typed.
      f.setAsString(isNumericType(f.type()) ? normalizeNumberText(t) : t);
    } else {
      return false;
    }
  } catch (const core::Abort&) {
    // An abort counts as a refusal but raises no message. The repaint puts the field's actual
    // value back in the cell.
    ++refusals_;
    changed();
    return false;
  } catch (const std::exception& e) {
    ++refusals_;
    changed();
    emit errorRaised(QString::fromStdString(errorText(e)));
    return false;
  }
  changed();
  return true;
}

namespace {
// The value editors of the rows that choose from a list: a drop-down of the
// list's texts, the row taking the chosen code.
class RecordDelegate : public QStyledItemDelegate {
 public:
  RecordDelegate(RecordModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  // Chooses among three editors: a search edit with a button, a drop-down for a column with a
  // lookup, and Qt's default for the rest. The lookup wins when a column has both.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Column* c = model_.columnAt(index.row());
    if (c && !c->lookup && c->editor == Editor::Search) {
      QAction* button = nullptr;
      QLineEdit* e = searchEditor(parent, QString::fromStdString(c->key()), button);
      // The lambda keeps its own copy of the field name. The editor is its context object, so the
      // connection ends with the editor.
      const std::string campo = c->field;
      QObject::connect(button, &QAction::triggered, e, [e, campo] {
        // The view hands its viewport as the editor's parent, so the grid is found further up the
        // chain.
        for (QWidget* w = e->parentWidget(); w; w = w->parentWidget())
          if (auto* grade = qobject_cast<VerticalGrid*>(w)) {
            grade->requestSearch(e, campo);
            return;
          }
      });
      return e;
    }
    if (!c || !c->lookup) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("lookup_%1").arg(QString::fromStdString(c->key())));
    // The blank first entry lets the user empty the field and is also what an unmatched code falls
    // back to.
    box->addItem(QString(), QString());
    for (auto& [code, text] : lookupItems(*c)) box->addItem(QString::fromStdString(text), QString::fromStdString(code));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // findData returns -1 for a code not in the list, which max turns into 0, the blank entry.
      // Trimming lets a code padded with spaces find its entry.
      box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole).toString().trimmed())));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // Writes the code stored with the entry, not the text shown.
      model->setData(index, box->currentData().toString(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  RecordModel& model_;
};
}  // namespace

// Commits the typed text and closes the editor before the signal goes out, so a receiver finds the
// text already handed to the model and no open editor that could later write over its result. Qt
// destroys the editor with deleteLater, so it outlives the button handler this is called from.
void VerticalGrid::requestSearch(QWidget* editor, const std::string& field) {
  if (editor) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  emit searchRequested(QString::fromStdString(field));
}

VerticalGrid::VerticalGrid(db::Dataset& dataset, std::vector<Column> rows, QWidget* parent)
    : QTableView(parent), model_(new RecordModel(dataset, std::move(rows), this)) {
  setModel(model_);
  // A view does not own its delegate, so the grid is given as parent to delete it.
  setItemDelegate(new RecordDelegate(*model_, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  // The captions column takes its longest caption (within bounds), so a long
  // setting reads whole.
  int largura = 200;
  for (int r = 0; r < model_->rowCount(); ++r)
    if (!model_->isCategory(r))
      largura = std::max(largura, fontMetrics().horizontalAdvance(model_->index(r, 0).data().toString()) + 16);
  // A caption 300 pixels wide gives 316 with its margin; one of 600 would give 616 and is held to
  // 460. The width never falls below 200.
  horizontalHeader()->resizeSection(0, std::min(largura, 460));
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Headings stretch over both columns. The spans are set once, which suffices because the entries
  // do not change after construction.
  for (int r = 0; r < model_->rowCount(); ++r)
    if (model_->isCategory(r)) setSpan(r, 0, 1, 2);
  connect(model_, &RecordModel::errorRaised, this, [this](const QString& m) {
    // interaction_ is looked up when the error occurs, so it may be set after construction;
    // without one a message box is shown.
    if (interaction_) interaction_->error(m.toStdString());
    else QMessageBox::warning(this, QApplication::applicationDisplayName(), m);
  });
}

}  // namespace orvane::platform::widgets

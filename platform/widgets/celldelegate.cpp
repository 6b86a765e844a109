/*
 * Builds the editor for a grid cell, fills it from the model and writes its value back. columnOf()
 * maps the cell to its source column and decides whether it needs an editor of its own; the rest
 * goes to QStyledItemDelegate, except date fields. The load and store steps recognise the editor
 * by its widget class, and combo boxes also by their column, so a new editor kind must be handled
 * alike in createEditor, setEditorData and setModelData. Values are written back as text through
 * the edit role, and nothing is written while the dataset model is read-only.
 */
#include "platform/widgets/celldelegate.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <stdexcept>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/numberformat.h"

namespace orvane::platform::widgets {

QLineEdit* searchEditor(QWidget* parent, const QString& name, QAction*& button) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QStringLiteral("search_%1").arg(name));
  e->setFrame(false);
  // The ellipsis is painted into a transparent pixmap because a line edit's embedded action shows
  // an icon, not text.
  QPixmap dots(16, 16);
  dots.fill(Qt::transparent);
  {
    QPainter p(&dots);
    p.setPen(e->palette().color(QPalette::ButtonText));
    p.drawText(dots.rect(), Qt::AlignCenter, QStringLiteral("…"));
  }
  button = e->addAction(QIcon(dots), QLineEdit::TrailingPosition);
  button->setObjectName(QStringLiteral("btnsearch_%1").arg(name));
  button->setToolTip(QStringLiteral("Localizar"));
  return e;
}

CellDelegate::CellDelegate(DatasetModel& model, GridModel& rows, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), rows_(rows) {}

namespace {

QWidget* dateEditor(QWidget* parent, const QString& name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(QStringLiteral("date_%1").arg(name));
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setCalendarPopup(true);
  // The lowest date stands for an empty cell, shown blank.
  d->setMinimumDate(QDate(1899, 12, 30));
  // Qt shows this text in place of the minimum date. It is a space because an empty special text
  // turns the feature off and 30/12/1899 would appear.
  d->setSpecialValueText(QStringLiteral(" "));
  return d;
}

}  // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  // Tested before any column rule, so a locked grid never opens a list, calendar or number editor.
  // setModelData returns early on the same condition.
  if (model_.readOnly()) {
    // Only a memo's cell opens in a locked grid, to show its whole text.
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("memo_%1").arg(index.column()));
    e->setFrame(false);
    e->setReadOnly(true);
    return e;
  }
  const Column* c = columnOf(index);
  // Null covers both cells without a valid source column and columns with no editor setting, so
  // the source index is checked again before its field type is read.
  if (!c) {
    // A date field's cell takes its date through the date editor whatever its
    // column says, so a date typed with or without separators takes.
    const QModelIndex src = rows_.mapToSource(index);
    if (src.isValid() && src.column() >= 0 && src.column() < model_.columnCount() &&
        model_.fieldOf(src.column()).type == db::FieldType::Date)
      return dateEditor(parent, QString::fromStdString(model_.column(src.column()).key()));
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  const QString name = QString::fromStdString(c->key());
  if (c->lookup) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("lookup_%1").arg(name));
    // This blank entry must stay at index 0: setEditorData falls back to that index when the
    // stored code is not in the list.
    box->addItem(QString(), QString());  // no code
    for (auto& [code, text] : lookupItems(*c))
      box->addItem(QString::fromStdString(text), QString::fromStdString(code));
    return box;
  }
  if (c->editor == Editor::Color) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("color_%1").arg(name));
    box->addItem(QString(), QVariant());  // no colour
    for (const auto& [nome, bgr] : namedColors()) {
      QPixmap amostra(12, 12);
      // The low byte is red, the next green, the third blue: 255 is pure red and 16711680 pure
      // blue.
      amostra.fill(QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                          static_cast<int>((bgr >> 16) & 0xFF)));
      // The number is stored as decimal text, the form setEditorData searches for; pure red is
      // found as "255".
      box->addItem(QIcon(amostra), QString::fromStdString(nome), QString::number(bgr));
    }
    return box;
  }
  if (c->editor == Editor::Date) return dateEditor(parent, name);
  if (c->editor == Editor::Digits) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("digits_%1").arg(name));
    e->setFrame(false);
    // Typed or pasted, anything but digits is refused.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
  }
  // The pattern counts only with the Auto editor; a column that names another editor ignores it
  // here.
  if (c->editor == Editor::Auto && !c->inputPattern.empty()) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("pattern_%1").arg(name));
    e->setFrame(false);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromStdString(c->inputPattern)), e));
    return e;
  }
  if (c->editor == Editor::Search) {
    QAction* button = nullptr;
    QLineEdit* e = searchEditor(parent, name, button);
    QObject::connect(button, &QAction::triggered, e, [e] {
      // The grid is looked for at the click, by climbing from the editor through its parents, so
      // the editor needs no pointer to it. Without a GridView above it the click does nothing.
      for (QWidget* w = e->parentWidget(); w; w = w->parentWidget())
        if (auto* view = qobject_cast<GridView*>(w)) {
          view->requestSearch();
          return;
        }
    });
    return e;
  }
  if (c->editor == Editor::Upper) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("upper_%1").arg(name));
    e->setFrame(false);
    keepUpperCase(e);
    return e;
  }
  if (c->editor == Editor::Currency || c->editor == Editor::Calc) {
    auto* n = new QDoubleSpinBox(parent);
    n->setObjectName(QStringLiteral("number_%1").arg(name));
    n->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    n->setGroupSeparatorShown(true);
    n->setButtonSymbols(QAbstractSpinBox::NoButtons);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two decimals for money and four for calculated numbers, unless the column has a mask that
    // maskDecimals can read. A mask it rejects with invalid_argument leaves these defaults in
    // force.
    int decimals = c->editor == Editor::Currency ? 2 : 4;
    if (!c->mask.empty()) {
      try {
        decimals = maskDecimals(c->mask);
      } catch (const std::invalid_argument&) {
      }
    }
    n->setDecimals(decimals);
    // Only money editors get a prefix: "R$ " without a mask, otherwise the one formatPrefix takes
    // from the mask.
    if (c->editor == Editor::Currency)
      n->setPrefix(QString::fromStdString(c->mask.empty() ? std::string("R$ ") : formatPrefix(c->mask)));
    // A QDoubleSpinBox starts with a range of 0 to 99.99; without this, negative and larger stored
    // values would be clamped when loaded.
    n->setRange(-1e14, 1e14);
    return n;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor); box && columnOf(index) && columnOf(index)->editor == Editor::Color) {
    const QVariant v = index.data(DatasetModel::ValueRole);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // NULL or text that is not a number selects the "no colour" entry at index 0. A number that is
    // not listed gives -1 and is added below, so that closing the editor does not replace it with
    // another colour.
    int i = v.isNull() || !ok ? 0 : box->findData(QString::number(n));
    if (i < 0) {
      // A stored value no name has stays offered as it is.
      box->addItem(QString::number(n), QString::number(n));
      i = box->count() - 1;
    }
    box->setCurrentIndex(i);
    return;
  }
  if (auto* box = qobject_cast<QComboBox*>(editor); box && columnOf(index) && columnOf(index)->lookup) {
    // The codes in the list were trimmed by lookupItems, so the cell's code is trimmed to match.
    // An unknown code gives -1, which max turns into the blank entry.
    box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole).toString().trimmed())));
    return;
  }
  // Recognised by widget class alone, because a date field's cell can have this editor while
  // columnOf() returns null for it.
  if (auto* d = qobject_cast<QDateEdit*>(editor)) {
    const QDate v = index.data(DatasetModel::ValueRole).toDate();
    d->setDate(v.isValid() ? v : d->minimumDate());
    return;
  }
  if (auto* n = qobject_cast<QDoubleSpinBox*>(editor)) {
    // A NULL value converts to 0, so an empty cell opens at zero; setModelData checks for that
    // case before writing.
    n->setValue(index.data(DatasetModel::ValueRole).toDouble());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (model_.readOnly()) return;  // a memo opened to be read
  if (auto* box = qobject_cast<QComboBox*>(editor); box && columnOf(index) && columnOf(index)->editor == Editor::Color) {
    // The "no colour" entry carries an invalid variant, whose text is empty, so choosing it writes
    // an empty text.
    model->setData(index, box->currentData().toString(), Qt::EditRole);
    return;
  }
  if (auto* box = qobject_cast<QComboBox*>(editor); box && columnOf(index) && columnOf(index)->lookup) {
    model->setData(index, box->currentData().toString(), Qt::EditRole);
    return;
  }
  if (auto* d = qobject_cast<QDateEdit*>(editor)) {
    const bool vazio = d->date() == d->minimumDate();
    // The minimum date goes back as empty text, undoing the substitution made in setEditorData.
    // Other dates go as day, month and year, such as 05/03/2024.
    model->setData(index, vazio ? QString() : d->date().toString(QStringLiteral("dd/MM/yyyy")), Qt::EditRole);
    return;
  }
  if (auto* n = qobject_cast<QDoubleSpinBox*>(editor)) {
    // An empty cell left at 0 stays empty; otherwise plain digits and a
    // point, which the model reads as typed.
    if (n->value() == 0 && index.data(DatasetModel::ValueRole).isNull()) return;
    // The editor's own text would carry the prefix, grouping dots and a decimal comma. Here R$
    // 1.234,50 is written as "1234.50".
    model->setData(index, QString::number(n->value(), 'f', n->decimals()), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// The column of a cell that has an editor of its own; null for the others.
const Column* CellDelegate::columnOf(const QModelIndex& index) const {
  // The view's index belongs to the row model, so it is mapped to the dataset model before its
  // column number can be used. An invalid or out-of-range source counts as a cell without a
  // column.
  const QModelIndex src = rows_.mapToSource(index);
  if (!src.isValid() || src.column() < 0 || src.column() >= model_.columnCount()) return nullptr;
  const Column& c = model_.column(src.column());
  return c.lookup || c.editor != Editor::Auto || !c.inputPattern.empty() ? &c : nullptr;
}

}  // namespace orvane::platform::widgets

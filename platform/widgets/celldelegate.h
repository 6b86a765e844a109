#pragma once
#include <QStyledItemDelegate>

class QAction;
class QLineEdit;

#include "platform/widgets/column.h"

namespace orvane::platform::widgets {

class DatasetModel;
class GridModel;

// A search column's or row's editor (Editor::Search): a frameless text editor
// "search_<name>" with its ellipsis button "btnsearch_<name>" ("Localizar"),
// which `button` receives; what the button does is the caller's.
QLineEdit* searchEditor(QWidget* parent, const QString& name, QAction*& button);

// The cell editors of a grid: lookup columns edit with a drop-down of their
// list, money and number columns with a number editor (the mask's decimals),
// date columns with a calendar, search columns with an ellipsis button that
// asks for the grid's search; every other cell keeps the view's own editor.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(DatasetModel& model, GridModel& rows, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  // The column of a cell that has an editor of its own; null for the others.
  const Column* columnOf(const QModelIndex& index) const;
  DatasetModel& model_;
  GridModel& rows_;
};

}  // namespace orvane::platform::widgets

#pragma once
#include <QTableView>
#include <QWidget>

#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/layoutstore.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::platform::widgets {

class DatasetModel;
class GridModel;
class GridHeader;
class RowsMimeData;

// The table view of a grid: keys (F7 export, F11 search, Enter, Escape,
// + and - on group and master rows) and row drops.
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(QWidget* parent = nullptr);
  GridHeader* gridHeader() const;
  void setAcceptRowDrops(bool accept) { acceptRows_ = accept; }
  using QTableView::edit;
  // What F11 does: the cell being typed is dropped unwritten and the search asked for.
  void requestSearch();
  // Whether a column takes the focus on the current row, beyond its column's
  // own `focusable` (none: every focusable column does).
  std::function<bool(int column)> cellFocusRule;

 signals:
  void exportRequested();
  void searchRequested();
  // Set `consumed` when the grid used the key; otherwise it goes on to the parent.
  void enterPressed(bool* consumed);
  void escapePressed(bool* consumed);
  void expandRequested(int row, bool expand);
  void rowsDropped(const RowsMimeData* rows);
  // Insert, or the down arrow on the last row: a new row asked for.
  void appendRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The cursor passes over columns that take no focus.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // A click on such a column makes its neighbour the current cell.
  void mousePressEvent(QMouseEvent* event) override;
  // The cell pressed first is the one double-clicked, though the press moved
  // the rows (a row posted, the grid scrolled) and put another cell under
  // the pointer.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // A cell that takes no focus is not edited either.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 public:
  // Whether the column takes the focus (by its definition and the grid's rule).
  bool focusable(int column) const;

 private:
  bool acceptable(const QMimeData* mime) const;
  // The cell of the pressed row (by its bookmark, which outlives a reset of
  // the rows) and column, or an invalid index.
  QModelIndex pressedCell() const;
  bool acceptRows_ = false;
  bool pressed_ = false;
  bool pressedInsertRow_ = false;
  db::Bookmark pressedRow_ = db::kNoBookmark;
  int pressedColumn_ = -1;
};

enum class FooterScope { AllRows, SelectedRows };
// Whether the filter row filters the grid's rows only or the dataset itself
// (its cursor and aggregates then see the same rows as the grid).
enum class FilterTarget { View, Dataset };

// A grid over a dataset: the table view, an optional group-by box above it
// and an optional summary footer below. The grid, its editors and the form's
// controller share the dataset: moving in the grid moves the dataset's cursor
// and the other way round.
class DataGrid : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
 public:
  explicit DataGrid(db::Dataset& dataset, QWidget* parent = nullptr);
  ~DataGrid() override;

  DatasetModel& model() const;
  GridModel& rows() const;
  GridView* view() const;
  GridHeader* header() const;
  db::Dataset* dataset() const;

  // The form's columns: a width it gives is widened to the whole caption, so
  // no caption is cut before the person narrows a column.
  void setColumns(std::vector<Column> columns);
  const std::vector<Column>& columns() const;
  void setColumnVisible(const std::string& column, bool visible);
  void setColumnMask(const std::string& column, std::string mask);
  // What the column's cell editor accepts as it is typed (Column::inputPattern).
  void setColumnInputPattern(const std::string& column, std::string pattern);
  void setReadOnly(bool readOnly);
  bool readOnly() const;
  // Off: no new row is appended from the grid (Insert, or the arrow past the
  // last row), its rows still edited unless the grid is read-only.
  void setAppendAllowed(bool allowed);
  bool appendAllowed() const;
  void setRowStyle(RowStyleRule rule);
  void setCellStyle(CellStyleRule rule);
  // Which cells of the dataset's current row take the focus (and so are edited).
  void setFocusRule(std::function<bool(const db::Dataset& row, const std::string& field)> rule);
  // Shows the message of a refused edit or move (a message box without one).
  void setInteraction(core::Interaction* interaction) { interaction_ = interaction; }
  // The cell of `field` in the dataset's current row becomes the current one
  // and takes the focus (a refusal naming that field does it); false when the
  // grid shows no such column or row.
  bool focusField(const std::string& field);

  // ---- grouping
  void groupBy(const std::string& column);
  void ungroup(const std::string& column);
  void clearGrouping();
  const std::vector<std::string>& groupColumns() const;
  void setGroupBoxVisible(bool visible);
  // Rows as high as their wrapped text (on) or of the one default height (off).
  void setAutoRowHeight(bool on);
  bool autoRowHeight() const;
  bool groupBoxVisible() const;
  QWidget* groupBox() const;
  void setGroupFootersVisible(bool visible);

  // ---- filter row
  void setFilterRowVisible(bool visible);
  bool filterRowVisible() const;
  void setFilterTarget(FilterTarget target);
  void setFilterText(const std::string& column, const std::string& text);
  std::string filterText(const std::string& column) const;
  void clearFilter();

  // ---- sorting (header clicks do the same)
  void sortBy(const std::string& column, bool descending = false);

  // ---- footer summaries
  void setFooterVisible(bool visible);
  bool footerVisible() const;
  void setFooterScope(FooterScope scope);
  // The footer value of a column worked out by the form (the column's summary
  // gives its format); no value from the function keeps the column's summary.
  void setFooterValue(const std::string& column, std::function<std::optional<core::Value>()> value);
  // The footer's text under a column (empty without a summary).
  QString footerText(const std::string& column) const;
  core::Value footerValue(const std::string& column) const;
  // The colour and weight of a footer text, by its column and value (a
  // balance in blue when positive, in red when negative); none by default.
  using FooterStyleRule = std::function<RowStyle(const std::string& column, const core::Value& value)>;
  void setFooterStyle(FooterStyleRule rule);
  RowStyle footerStyle(const std::string& column) const;
  QWidget* footer() const;

  // ---- selection
  void setMultiSelect(bool on);
  // Bookmarks of the selected data rows, in row order.
  std::vector<db::Bookmark> selectedBookmarks() const;
  std::vector<int> selectedModelRows() const;

  // ---- master-detail: a grid over `detail` opens under an expanded master
  // row, showing the detail rows whose `detailFields` equal the master row's
  // `masterFields` (names separated by ';').
  void setDetail(db::Dataset& detail, std::string masterFields, std::string detailFields,
                 std::vector<Column> columns = {});
  // No detail level any more: the rows lose their expanders.
  void clearDetail();
  void setExpanded(int modelRow, bool expanded);
  bool isExpanded(int modelRow) const;
  DataGrid* detailGrid(int modelRow) const;

  // ---- per-user column layouts
  void setLayoutStore(LayoutStore* store, LayoutKey key, bool saveOnChange = true);
  GridLayout layout() const;
  void applyLayout(const GridLayout& layout);
  // Applies the stored layout, if the user has one.
  bool restoreLayout();
  void saveLayout();

  // ---- drag and drop of rows
  void setDragRows(bool on);
  void setAcceptRowDrops(bool on);

 signals:
  void exportRequested();
  void searchRequested();
  // Enter or a double click on a data row that is not being typed.
  void rowActivated(db::Bookmark bookmark);
  void escapePressed();
  void rowsDropped(const RowsMimeData* rows);
  void layoutChanged();
  // The columns were set again (setColumns, a layout applied).
  void columnsChanged();
  // A detail grid was made under an expanded master row (they are made again
  // with every rebuild of the rows).
  void detailGridCreated(DataGrid* detail);

 private:
  struct Impl;
  void reportError(const QString& message);
  void applyColumnsToView();
  // Sets the columns; a layout the person saved keeps its widths as they are.
  void putColumns(std::vector<Column> columns, bool widenToCaptions);
  void applySort();
  void applyFilter();
  void syncFromDataset();
  void currentChanged(const QModelIndex& current);
  void afterRebuild();
  void columnMoved(int logical, int oldVisual, int newVisual);
  void columnResized(int logical, int oldSize, int newSize);
  void scheduleLayoutSave();
  void updateFooter();
  void markFooterStale();
  std::unique_ptr<Impl> d_;
  core::Interaction* interaction_ = nullptr;
};

}  // namespace orvane::platform::widgets

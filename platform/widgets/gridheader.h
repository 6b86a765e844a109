#pragma once
#include <QHeaderView>

#include <vector>

class QLineEdit;
class QMimeData;

namespace orvane::platform::widgets {

// The column header of a grid: an optional band row above the captions
// (columns of one band side by side share a caption), the captions, and an
// optional filter row of one edit per column under them. Dragging a caption
// out of the header starts a drag of the column (for the group-by box).
class GridHeader : public QHeaderView {
  Q_OBJECT
 public:
  static constexpr const char* kColumnMimeType = "application/x-orvane-column";

  explicit GridHeader(QWidget* parent = nullptr);

  // The drag data of a column of this header, and the column a drag of this
  // header carries (-1 for anything else).
  QMimeData* columnMime(int section) const;
  int columnOfMime(const QMimeData* mime) const;

  void setFilterRowVisible(bool visible);
  bool filterRowVisible() const { return filterVisible_; }
  QLineEdit* filterEdit(int section) const;
  void setFilterText(int section, const QString& text);
  void clearFilters();
  // The band of each section (empty: none); bands show when any is set.
  void setBands(std::vector<QString> bands);
  bool bandsVisible() const;
  // The caption row's rectangle within the header.
  int captionTop() const;
  int captionHeight() const;
  // The width a section needs for its whole caption, as the style draws it
  // (a highlighted section's bold text included).
  int captionWidth(int section) const { return sectionSizeFromContents(section).width(); }
  void layoutEditors();

  QSize sizeHint() const override;

 signals:
  void filterTextChanged(int section, const QString& text);
  void columnDragged(int section);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  void syncEditors();
  int bandHeight() const;
  int filterHeight() const;

  bool filterVisible_ = false;
  std::vector<QLineEdit*> editors_;
  std::vector<QString> bands_;
  int pressed_ = -1;
  QPoint pressPos_;
  bool dragging_ = false;
};

}  // namespace orvane::platform::widgets

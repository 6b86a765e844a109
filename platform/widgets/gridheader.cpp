/*
 * Stacks up to three strips in one header: bands, captions and filter edits, with heights derived
 * from the base class's size hint and a line edit's. Changes of section size, order or count lead
 * to layoutEditors, which places the edits under their sections, and syncEditors keeps one edit
 * per section even while the row is hidden. Typing in an edit leaves as filterTextChanged. Mouse
 * presses count only in the caption strip; a pressed caption pulled out above or below the header
 * becomes a drag whose data columnOfMime can read back.
 */
#include "platform/widgets/gridheader.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace orvane::platform::widgets {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setSectionsMovable(true);
  setHighlightSections(true);
  setDefaultAlignment(Qt::AlignCenter);
  connect(this, &QHeaderView::sectionResized, this, &GridHeader::layoutEditors);
  connect(this, &QHeaderView::sectionMoved, this, &GridHeader::layoutEditors);
  connect(this, &QHeaderView::sectionCountChanged, this, [this] { syncEditors(); });
}

QMimeData* GridHeader::columnMime(int section) const {
  auto* mime = new QMimeData;
  // The header's address marks the drag as its own, so columnOfMime turns away a column of another
  // grid. Hex digits hold no colon, so splitting gives exactly two parts, such as "5a10:3" for
  // section 3.
  QByteArray id = QByteArray::number(reinterpret_cast<quintptr>(this), 16);
  mime->setData(QString::fromLatin1(kColumnMimeType), id + ':' + QByteArray::number(section));
  return mime;
}

int GridHeader::columnOfMime(const QMimeData* mime) const {
  if (!mime || !mime->hasFormat(QString::fromLatin1(kColumnMimeType))) return -1;
  QList<QByteArray> parts = mime->data(QString::fromLatin1(kColumnMimeType)).split(':');
  if (parts.size() != 2 || parts[0] != QByteArray::number(reinterpret_cast<quintptr>(this), 16)) return -1;
  bool ok = false;
  int section = parts[1].toInt(&ok);
  return ok && section >= 0 && section < count() ? section : -1;
}

// The base sizeHint has to be named: this class's own sizeHint adds bandHeight, so calling it here
// would recurse without end.
int GridHeader::bandHeight() const { return bandsVisible() ? QHeaderView::sizeHint().height() : 0; }

int GridHeader::filterHeight() const {
  if (!filterVisible_) return 0;
  QLineEdit probe;
  return probe.sizeHint().height();
}

int GridHeader::captionTop() const { return bandHeight(); }
int GridHeader::captionHeight() const { return QHeaderView::sizeHint().height(); }

QSize GridHeader::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  s.setHeight(s.height() + bandHeight() + filterHeight());
  return s;
}

bool GridHeader::bandsVisible() const {
  for (const QString& b : bands_)
    if (!b.isEmpty()) return true;
  return false;
}

void GridHeader::setBands(std::vector<QString> bands) {
  bands_ = std::move(bands);
  updateGeometry();
  viewport()->update();
  layoutEditors();
}

void GridHeader::setFilterRowVisible(bool visible) {
  filterVisible_ = visible;
  syncEditors();
  updateGeometry();
  if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget())) view->updateGeometry();
  // The table lays its header out again with the new height.
  QEvent relayout(QEvent::LayoutRequest);
  if (parentWidget()) QApplication::sendEvent(parentWidget(), &relayout);
  layoutEditors();
}

QLineEdit* GridHeader::filterEdit(int section) const {
  if (section < 0 || section >= static_cast<int>(editors_.size())) return nullptr;
  return editors_[static_cast<std::size_t>(section)];
}

void GridHeader::setFilterText(int section, const QString& text) {
  if (QLineEdit* e = filterEdit(section)) e->setText(text);
}

void GridHeader::clearFilters() {
  for (QLineEdit* e : editors_) e->clear();
}

void GridHeader::syncEditors() {
  int n = count();
  // Edits are added and removed at the end only, so an edit's place in editors_ stays equal to the
  // logical section its textChanged handler captured.
  while (static_cast<int>(editors_.size()) > n) {
    delete editors_.back();
    editors_.pop_back();
  }
  while (static_cast<int>(editors_.size()) < n) {
    auto* e = new QLineEdit(this);
    int section = static_cast<int>(editors_.size());
    e->setObjectName(QStringLiteral("filtro%1").arg(section));
    e->setFrame(false);
    e->setClearButtonEnabled(false);
    connect(e, &QLineEdit::textChanged, this, [this, section](const QString& t) { emit filterTextChanged(section, t); });
    editors_.push_back(e);
  }
  layoutEditors();
}

void GridHeader::layoutEditors() {
  if (!filterVisible_) {
    // Measuring the captions costs a pass over every section: not done while
    // no filter row is shown.
    for (QLineEdit* e : editors_) e->hide();
    return;
  }
  int top = bandHeight() + captionHeight();
  int h = filterHeight();
  for (int i = 0; i < static_cast<int>(editors_.size()); ++i) {
    QLineEdit* e = editors_[static_cast<std::size_t>(i)];
    if (!filterVisible_ || isSectionHidden(i)) {
      e->hide();
      continue;
    }
    // Positions follow the logical section, so edits move with reordered columns. One pixel is
    // left free on both sides: a section at 100 that is 80 wide gets an edit at 101, 78 wide.
    e->setGeometry(sectionViewportPosition(i) + 1, top, sectionSize(i) - 2, h);
    e->show();
  }
}

void GridHeader::updateGeometries() {
  QHeaderView::updateGeometries();
  layoutEditors();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QRect caption(rect.x(), captionTop(), rect.width(), captionHeight());
  QHeaderView::paintSection(painter, caption, logicalIndex);
}

void GridHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  if (!bandsVisible()) return;
  QPainter p(viewport());
  int n = count();
  int v = 0;
  // Walks in visual order, since bands_ is indexed by logical section but boxes depend on what
  // stands side by side. Bands A, A, B with widths 50, 60 and 40 give a box from 0 to 110 and one
  // from 110 to 150; moving B between the others gives three.
  while (v < n) {
    int first = logicalIndex(v);
    QString band = first < static_cast<int>(bands_.size()) ? bands_[static_cast<std::size_t>(first)] : QString();
    int left = sectionViewportPosition(first), right = left;
    int w = v;
    // Adjacent visible sections of the same band share one box.
    while (w < n) {
      int li = logicalIndex(w);
      QString b = li < static_cast<int>(bands_.size()) ? bands_[static_cast<std::size_t>(li)] : QString();
      if (b != band) break;
      if (!isSectionHidden(li)) right = sectionViewportPosition(li) + sectionSize(li);
      ++w;
    }
    // Skips runs that are hidden entirely. A run without a band is still drawn, as a blank box.
    if (right > left) {
      QStyleOptionHeader opt;
      initStyleOption(&opt);
      opt.rect = QRect(left, 0, right - left, bandHeight());
      opt.text = band;
      opt.textAlignment = Qt::AlignCenter;
      opt.position = QStyleOptionHeader::Middle;
      style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
    v = w;
  }
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
  int y = event->position().toPoint().y();
  if (y < captionTop() || y >= captionTop() + captionHeight()) return;  // bands and filters do not sort
  pressed_ = logicalIndexAt(event->position().toPoint());
  pressPos_ = event->position().toPoint();
  dragging_ = false;
  QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event) {
  QPoint pos = event->position().toPoint();
  if (pressed_ >= 0 && (event->buttons() & Qt::LeftButton) && !dragging_ && (pos.y() < 0 || pos.y() > height())) {
    // Leaving the header vertically turns the column move into a column drag:
    // the header's own move ends where it began.
    dragging_ = true;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pressPos_), mapToGlobal(QPointF(pressPos_)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Goes to the base class directly: this class's handler would see dragging_ set, clear it and
    // return without ending the move.
    QHeaderView::mouseReleaseEvent(&release);
    int section = pressed_;
    // Cleared before the signal and before exec, which runs its own event loop, so a move arriving
    // meanwhile cannot start a second drag.
    pressed_ = -1;
    emit columnDragged(section);
    auto* drag = new QDrag(this);
    drag->setMimeData(columnMime(section));
    drag->exec(Qt::MoveAction);
    return;
  }
  if (!dragging_) QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = -1;
  // The base class already had its release when the drag began, so this one stops here.
  if (dragging_) {
    dragging_ = false;
    return;
  }
  QHeaderView::mouseReleaseEvent(event);
}

}  // namespace orvane::platform::widgets

// The scene of the designer: bands with their caption strips, elements drawn
// as the engine prints them, and the mouse, keys and drops that edit them.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include <cmath>

#include "core/text.h"
#include "platform/report/designer/items.h"
#include "platform/report/internal.h"

namespace orvane::platform::report::designer {

namespace {

// Draws a report's bands and elements in millimetre coordinates and turns mouse, key and drop
// input into calls on the designer. During a drag the items change only their own position or
// size. On release, BandItem queues its new height, while DesignScene compares each element item
// with the Element it was built from and commits the differences together. Sizes and positions
// pass through one rounding helper, so moves and resizes follow the same grid. Painting scales
// back to device pixels first, so that fonts and pens get their usual units.
double snapped(double v, double grid, bool snap) {
  // Without a grid values still settle on hundredths of a millimetre, so 12.346 becomes 12.35. The
  // test on grid also keeps the division below away from zero.
  if (!snap || grid <= 0) return std::round(v * 100) / 100;
  // Rounds to the nearest grid line, not down: 7.3 on a grid of 2.5 gives 2.92, then 3, then 7.5.
  return std::round(v / grid) * grid;
}

int textFlags(const Element& e) {
  int f = 0;
  if (e.align == "center") f |= Qt::AlignHCenter;
  else if (e.align == "right") f |= Qt::AlignRight;
  else if (e.align == "justify") f |= Qt::AlignJustify;
  else f |= Qt::AlignLeft;
  // Stretching text wraps even without the wrap word.
  const bool wraps = e.wrap || e.stretch;
  if (wraps) f |= Qt::TextWordWrap;
  if (e.valign == "top") f |= Qt::AlignTop;
  else if (e.valign == "center") f |= Qt::AlignVCenter;
  else if (e.valign == "bottom") f |= Qt::AlignBottom;
  else f |= wraps ? Qt::AlignTop : Qt::AlignVCenter;
  return f;
}

// An empty colour, or one parseColor does not take, falls back to black.
QColor colorOf(const Element& e) {
  QColor c;
  if (!e.color.empty() && parseColor(e.color, c)) return c;
  return Qt::black;
}

// The device pixels of one millimetre at zoom 1.
double pixelsPerMm(const QPainter& p) { return p.device()->logicalDpiY() / 25.4; }

}  // namespace

// The caller's painter works in millimetres with the origin at the element's corner. The scale by
// 1/f makes one unit a pixel of the device again, which point sizes rely on: at 96 dpi a 9 point
// font is 12 pixels high, and f is about 3.78, so it covers about 3.2 mm as on paper.
void paintElement(QPainter& p, const Element& e, const QImage& picture) {
  const double f = pixelsPerMm(p);
  p.save();
  p.scale(1 / f, 1 / f);
  const QRectF r(0, 0, e.w * f, e.h * f);
  const QColor cor = colorOf(e);
  // Thin lines keep at least one pixel before zoom: 0.2 mm at 96 dpi is about 0.76 and is raised
  // to 1.
  const double traco = std::max(e.lineWidth * f, 1.0);
  switch (e.kind) {
    case ElementKind::Text: {
      QFont font(QString::fromStdString(e.family));
      font.setPointSizeF(e.size);
      font.setBold(e.bold);
      font.setItalic(e.italic);
      if (e.border) {
        p.setPen(QPen(cor, traco));
        p.drawRect(r);
      } else {
        // Text without a border still gets a dotted grey frame, so its extent can be seen while
        // editing.
        p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
        p.drawRect(r);
      }
      p.setFont(font);
      p.setPen(cor);
      p.drawText(r, textFlags(e), QString::fromStdString(e.value));
      break;
    }
    case ElementKind::Line:
      p.setPen(QPen(cor, traco));
      p.drawLine(QPointF(0, 0), QPointF(e.w * f, e.h * f));
      break;
    case ElementKind::Box:
      p.setPen(QPen(cor, traco));
      p.drawRect(r);
      break;
    case ElementKind::Picture:
      if (!picture.isNull()) {
        // Fits the picture inside the element with its proportions kept, at the left edge and
        // centred vertically. A 400 by 200 picture has ratio 2; in a 30 by 10 space the full width
        // would need a height of 15, so the height becomes 10 and the width 20.
        const double ratio = static_cast<double>(picture.width()) / std::max(1, picture.height());
        double w = r.width(), h = r.width() / ratio;
        if (h > r.height()) {
          h = r.height();
          w = h * ratio;
        }
        p.drawImage(QRectF(0, (r.height() - h) / 2, w, h), picture);
      } else {
        p.fillRect(r, QColor(235, 235, 235));
        p.setPen(QColor(120, 120, 120));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8("Figura") + (e.value.empty() ? QString() : "\n" + QString::fromStdString(e.value)));
      }
      break;
    case ElementKind::Barcode: {
      std::shared_ptr<BarcodeShape> s;
      if (e.value.find('[') == std::string::npos && !e.value.empty()) {
        try {
          s = std::make_shared<BarcodeShape>(e.barcode == "qr"         ? qrCodeShape(e.value)
                                             : e.barcode == "code128c" ? code128cShape(e.value)
                                                                       : interleaved2of5Shape(e.value));
        } catch (const ReportError&) {
          s.reset();
        }
      }
      if (s) {
        double sx = r.width() / s->width, sy = r.height() / s->height;
        // A shape as wide as it is high takes the smaller scale both ways, so a QR code stays
        // square in an oblong element.
        if (s->width == s->height) sx = sy = std::min(sx, sy);
        for (const BarcodeShape::Rect& b : s->rects) p.fillRect(QRectF(b.x * sx, b.y * sy, b.w * sx, b.h * sy), Qt::black);
      } else {
        // A code of an expression: stripes standing for it, and the expression.
        for (double x = 0; x < r.width(); x += 6) p.fillRect(QRectF(x, 0, 3, r.height() * 0.7), QColor(60, 60, 60));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, r.height() * 0.7, r.width(), r.height() * 0.3), Qt::AlignCenter,
                   QString::fromStdString(e.value));
      }
      break;
    }
  }
  p.restore();
}

// ---------------------------------------------------------------- bands

BandItem::BandItem(ReportDesigner& d, const Band& b, double width)
    : d_(d), name_(b.name), width_(width), height_(b.height), grid_(d.grid()), snap_(d.snap()) {
  // A master band reads like "Dados Mestre: name (data)"; a condition follows in square brackets.
  caption_ = std::string(bandCaption(b.kind)) + ": " + b.name;
  if (!b.data.empty()) caption_ += " (" + b.data + ")";
  if (!b.condition.empty()) caption_ += " [" + b.condition + "]";
  setFlags(ItemIsSelectable);
  setAcceptHoverEvents(true);
}

// The item's origin is the top left corner of the body, so the caption strip lies at negative y
// and a local y is directly a height within the band.
QRectF BandItem::boundingRect() const { return QRectF(0, -kCaption, width_, kCaption + height_ + 0.5); }

void BandItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  const double f = pixelsPerMm(*p);
  p->save();
  p->scale(1 / f, 1 / f);
  const QRectF faixa(0, -kCaption * f, width_ * f, kCaption * f);
  p->fillRect(faixa, isSelected() ? QColor(150, 180, 225) : QColor(215, 226, 243));
  QFont font = p->font();
  font.setPointSizeF(7);
  p->setFont(font);
  p->setPen(Qt::black);
  p->drawText(faixa.adjusted(1.5 * f, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(caption_));
  const QRectF corpo(0, 0, width_ * f, height_ * f);
  p->fillRect(corpo, Qt::white);
  // The grid, where its points stand far enough apart to be seen.
  const double passo = grid_ * p->worldTransform().m11() * f;
  if (snap_ && grid_ > 0 && passo >= 6) {
    p->setPen(QColor(200, 200, 200));
    // The small tolerance keeps the last row and column when repeated adding of the step ends a
    // hair beyond the edge.
    for (double x = 0; x <= width_ + 1e-9; x += grid_)
      for (double y = 0; y <= height_ + 1e-9; y += grid_) p->drawPoint(QPointF(x * f, y * f));
  }
  p->setPen(QPen(QColor(120, 140, 170), 1));
  p->drawRect(corpo);
  p->restore();
}

void BandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* e) {
  const double y = e->pos().y();
  setCursor(std::fabs(y - height_) < 0.8 ? Qt::SizeVerCursor : Qt::ArrowCursor);
  QGraphicsItem::hoverMoveEvent(e);
}

void BandItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
  // A press within 0.8 mm of the lower edge starts a resize and skips the base class, so the
  // selection stays as it was. Accepting the event makes this item receive the moves and the
  // release.
  if (e->button() == Qt::LeftButton && std::fabs(e->pos().y() - height_) < 0.8) {
    resizing_ = true;
    e->accept();
    return;
  }
  QGraphicsItem::mousePressEvent(e);
  // With Ctrl held the choice stays with Qt's own toggling of the selection, so several items can
  // be picked.
  if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ControlModifier)) d_.selectBand(name_);
}

void BandItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
  if (!resizing_) return QGraphicsItem::mouseMoveEvent(e);
  // Qt must hear of the change before height_ does, because boundingRect depends on it and the
  // scene's index would otherwise keep the old area.
  prepareGeometryChange();
  // The limit comes after the snapping: on a grid of 5, y 12.3 gives 10, and y 1.2 would give 0
  // but is held at 1.
  height_ = std::max(1.0, snapped(e->pos().y(), grid_, snap_));
  update();
}

void BandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
  if (!resizing_) return QGraphicsItem::mouseReleaseEvent(e);
  resizing_ = false;
  // After this event: the edit builds the scene again, this item included.
  QMetaObject::invokeMethod(
      &d_, [d = &d_, n = name_, h = height_] { d->bandHeight(n, h); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- elements

ElementItem::ElementItem(ReportDesigner& d, const Element& e, QImage picture)
    : d_(d), e_(e), picture_(std::move(picture)), w_(e.w), h_(e.h) {
  setPos(e.x, e.y);  // where it stands, before the grid applies to moves
  // Qt reports position changes to itemChange only once ItemSendsGeometryChanges is set. Set
  // before setPos, it would snap a stored x of 10.37 merely by showing the element.
  setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
  setAcceptHoverEvents(true);
}

QRectF ElementItem::boundingRect() const {
  // A line may run left or up with a negative w_ or h_, so the rectangle starts at the smaller
  // end. The margins leave room for the pen and the handle.
  return QRectF(std::min(0.0, w_), std::min(0.0, h_), std::fabs(w_), std::fabs(h_)).adjusted(-0.6, -0.6, kHandle, kHandle);
}

QPainterPath ElementItem::shape() const {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);  // the handle over the corner adds to the shape
  // Lines are caught a little around them.
  path.addRect(QRectF(0, 0, std::max(w_, 0.8), std::max(h_, 0.8)).adjusted(-0.4, -0.4, 0.4, 0.4));
  if (isSelected()) path.addRect(QRectF(w_ - kHandle / 2, h_ - kHandle / 2, kHandle, kHandle));
  return path;
}

void ElementItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  // A copy carries the size being dragged. e_ keeps the values the item was built with, which
  // resized() and the scene's release compare against.
  Element shown = e_;
  shown.w = w_;
  shown.h = h_;
  paintElement(*p, shown, picture_);
  if (!isSelected()) return;
  const double f = pixelsPerMm(*p);
  p->save();
  p->scale(1 / f, 1 / f);
  p->setPen(QPen(QColor(30, 90, 200), 1, Qt::DashLine));
  p->setBrush(Qt::NoBrush);
  p->drawRect(QRectF(0, 0, w_ * f, h_ * f));
  p->fillRect(QRectF((w_ - kHandle / 2) * f, (h_ - kHandle / 2) * f, kHandle * f, kHandle * f), QColor(30, 90, 200));
  p->restore();
}

// The tolerance is a whole kHandle each way, twice the half side of the square drawn at the
// corner.
bool ElementItem::onHandle(QPointF local) const {
  return std::fabs(local.x() - w_) <= kHandle && std::fabs(local.y() - h_) <= kHandle;
}

QVariant ElementItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemPositionChange) {
    const QPointF p = value.toPointF();
    // The returned point replaces the one Qt proposed. It is relative to the parent item, so
    // inside a band the grid starts at the corner of the band's body.
    return QPointF(snapped(p.x(), d_.grid(), d_.snap()), snapped(p.y(), d_.grid(), d_.snap()));
  }
  return QGraphicsItem::itemChange(change, value);
}

void ElementItem::hoverMoveEvent(QGraphicsSceneHoverEvent* e) {
  setCursor(isSelected() && onHandle(e->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
  QGraphicsItem::hoverMoveEvent(e);
}

void ElementItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
  // The handle works only on an element already selected; otherwise the same press selects it and
  // may begin a move.
  if (e->button() == Qt::LeftButton && isSelected() && onHandle(e->pos())) {
    resizing_ = true;
    e->accept();
    return;
  }
  QGraphicsItem::mousePressEvent(e);
}

void ElementItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
  if (!resizing_) return QGraphicsItem::mouseMoveEvent(e);
  prepareGeometryChange();
  // Lines may be drawn backwards, down to -1000; other kinds keep at least 0.5 mm each way.
  w_ = std::max(e_.kind == ElementKind::Line ? -1000.0 : 0.5, snapped(e->pos().x(), d_.grid(), d_.snap()));
  h_ = std::max(e_.kind == ElementKind::Line ? -1000.0 : 0.5, snapped(e->pos().y(), d_.grid(), d_.snap()));
  // Makes a nearly level line exactly level: without a grid, a height of 0.3 becomes 0.
  if (e_.kind == ElementKind::Line && std::fabs(h_) < 0.5) h_ = 0;
  update();
}

void ElementItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
  // Only the drag ends here. The new w_ and h_ stay in the item, where
  // DesignScene::mouseReleaseEvent finds them afterwards.
  resizing_ = false;
  QGraphicsItem::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- scene and view

void DesignScene::mousePressEvent(QGraphicsSceneMouseEvent* e) {
  // While the designer is inserting, a left press places the new element and never reaches the
  // items, so nothing is selected or dragged by it.
  if (e->button() == Qt::LeftButton && d_.insertMode()) {
    d_.insertAt(e->scenePos());
    e->accept();
    return;
  }
  QGraphicsScene::mousePressEvent(e);
}

void DesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
  // The items handle the release first, so their positions and sizes are final when they are
  // compared below.
  QGraphicsScene::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  std::vector<ReportDesigner::Geometry> mudancas;
  for (QGraphicsItem* i : items()) {
    auto* el = dynamic_cast<ElementItem*>(i);
    if (!el) continue;
    const Element& m = el->element();
    // The tolerance hides rounding noise, so a plain click on an element commits nothing.
    const bool moveu = std::fabs(el->pos().x() - m.x) > 1e-6 || std::fabs(el->pos().y() - m.y) > 1e-6;
    if (!moveu && !el->resized()) continue;
    auto* dono = dynamic_cast<BandItem*>(el->parentItem());
    std::string banda = dono ? dono->name() : std::string();
    const QPointF canto = el->scenePos();
    // The band under the element's top left corner becomes its owner. Where there is none, such as
    // in a gap, the element stays with its parent band.
    const std::string sob = d_.bandAt(canto);
    if (!sob.empty()) banda = sob;
    const QPointF origem = d_.bandOrigin(banda);
    // Positions are stored relative to the owning band: a corner at scene (30, 72) over a band
    // with origin (0, 60) gives x 30 and y 12.
    mudancas.push_back({m.name, banda, canto.x() - origem.x(), canto.y() - origem.y(), el->w(), el->h()});
  }
  // All moved elements go in one call, after the loop over the scene's items has ended.
  if (!mudancas.empty()) d_.commitGeometry(mudancas, QString::fromUtf8("Mover"));
}

DesignView::DesignView(ReportDesigner& d, DesignScene* scene) : QGraphicsView(scene, &d), d_(d) {
  setObjectName("grvmodelo");
  setAcceptDrops(true);
  setDragMode(QGraphicsView::RubberBandDrag);
  setRenderHint(QPainter::Antialiasing, false);
  setBackgroundBrush(QColor(160, 160, 160));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void DesignView::keyPressEvent(QKeyEvent* e) {
  // The editing keys, also when no shortcut of the window caught them.
  if (e->matches(QKeySequence::Copy)) return d_.copySelection();
  if (e->matches(QKeySequence::Paste)) return d_.paste();
  if (e->matches(QKeySequence::Cut)) {
    // The copy must come first, as the deletion takes away what it reads.
    d_.copySelection();
    return d_.deleteSelection();
  }
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool fino = e->modifiers() & Qt::ControlModifier;
  // Ctrl gives the fine step of 0.1 mm whatever the grid; otherwise a step is one grid width when
  // snapping, or 0.5 mm.
  const double passo = fino ? 0.1 : (d_.snap() && d_.grid() > 0 ? d_.grid() : 0.5);
  switch (e->key()) {
    case Qt::Key_Left: d_.nudge(-passo, 0, shift); return;
    case Qt::Key_Right: d_.nudge(passo, 0, shift); return;
    case Qt::Key_Up: d_.nudge(0, -passo, shift); return;
    case Qt::Key_Down: d_.nudge(0, passo, shift); return;
    case Qt::Key_Delete: d_.deleteSelection(); return;
    default: break;
  }
  QGraphicsView::keyPressEvent(e);
}

void DesignView::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(kFieldMime)) e->acceptProposedAction();
  else QGraphicsView::dragEnterEvent(e);
}

void DesignView::dragMoveEvent(QDragMoveEvent* e) {
  // Qt asks again at each move, so the format has to be accepted here as well as on entering for
  // the drop to arrive.
  if (e->mimeData()->hasFormat(kFieldMime)) e->acceptProposedAction();
  else QGraphicsView::dragMoveEvent(e);
}

void DesignView::dropEvent(QDropEvent* e) {
  if (!e->mimeData()->hasFormat(kFieldMime)) return QGraphicsView::dropEvent(e);
  e->acceptProposedAction();
  // The drop position is in view pixels and must become scene millimetres, whatever the zoom and
  // scroll.
  d_.dropAt(mapToScene(e->position().toPoint()), e->mimeData()->data(kFieldMime).toStdString());
}

void DesignView::scrollContentsBy(int dx, int dy) {
  QGraphicsView::scrollContentsBy(dx, dy);
  // The rulers take their marks from the view's current mapping, so each scroll makes those under
  // the same parent repaint.
  if (QWidget* p = parentWidget())
    for (Ruler* r : p->findChildren<Ruler*>()) r->update();
}

// ---------------------------------------------------------------- rulers

Ruler::Ruler(QGraphicsView* view, Qt::Orientation o, QWidget* parent) : QWidget(parent), view_(view), o_(o) {
  setObjectName(o == Qt::Horizontal ? "rguhorizontal" : "rguvertical");
}

QSize Ruler::sizeHint() const { return o_ == Qt::Horizontal ? QSize(100, 22) : QSize(26, 100); }

void Ruler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(245, 245, 240));
  p.setPen(QColor(90, 90, 90));
  QFont font = p.font();
  font.setPointSizeF(6.5);
  p.setFont(font);
  // Ruler and viewport are separate widgets. Mapping both corners to the window gives the shift
  // that turns a viewport pixel into a ruler pixel.
  const QPoint origem = view_->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
  const QRectF visivel = view_->mapToScene(view_->viewport()->rect()).boundingRect();
  const bool h = o_ == Qt::Horizontal;
  // Rounding outwards to whole millimetres keeps the marks at both ends of the visible part.
  const int inicio = static_cast<int>(std::floor(h ? visivel.left() : visivel.top()));
  const int fim = static_cast<int>(std::ceil(h ? visivel.right() : visivel.bottom()));
  const int extensao = h ? height() : width();
  for (int mm = inicio; mm <= fim; ++mm) {
    const QPoint v = view_->mapFromScene(QPointF(h ? mm : 0, h ? 0 : mm));
    const int pos = h ? v.x() + origem.x() : v.y() + origem.y();
    // Three lengths of mark: on a ruler 22 pixels high, tens get 20, fives 11 and the rest 5. Tens
    // also get their number.
    const int traco = mm % 10 == 0 ? extensao - 2 : mm % 5 == 0 ? extensao / 2 : extensao / 4;
    if (h) p.drawLine(pos, extensao - traco, pos, extensao);
    else p.drawLine(extensao - traco, pos, extensao, pos);
    if (mm % 10 == 0) {
      const QString n = QString::number(mm);
      if (h) p.drawText(pos + 2, 9, n);
      else p.drawText(1, pos - 2, n);
    }
  }
}

}  // namespace orvane::platform::report::designer

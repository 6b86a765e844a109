#pragma once
// Inside the designer only: the scene's items for the bands and elements, the
// scene and the view that turn mouse and keys into edits, and the inspector.
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QUndoCommand>
#include <QWidget>

#include <memory>

#include "platform/report/designer/designer.h"
#include "platform/report/designer/model.h"

class QFormLayout;

namespace orvane::platform::report::designer {

// The scene's layout in millimetres: each band's caption strip above its body,
// a gap between bands.
constexpr double kCaption = 5;
constexpr double kGap = 2;
constexpr double kHandle = 1.6;
constexpr const char* kFieldMime = "application/x-orvane-report-field";
constexpr const char* kElementsMime = "application/x-orvane-report-elements";

// The look of an element as the engine would print it (the expressions shown
// as written). `dpi` is the painter's device resolution.
void paintElement(QPainter& p, const Element& e, const QImage& picture);

class BandItem : public QGraphicsItem {
 public:
  BandItem(ReportDesigner& d, const Band& b, double width);
  QRectF boundingRect() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
  const std::string& name() const { return name_; }
  double height() const { return height_; }
  bool inBody(QPointF local) const { return local.x() >= 0 && local.x() <= width_ && local.y() >= 0 && local.y() <= height_; }

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;

 private:
  ReportDesigner& d_;
  std::string name_;
  std::string caption_;
  double width_, height_;
  bool resizing_ = false;
  double grid_;
  bool snap_;
};

class ElementItem : public QGraphicsItem {
 public:
  ElementItem(ReportDesigner& d, const Element& e, QImage picture);
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
  const std::string& name() const { return e_.name; }
  double w() const { return w_; }
  double h() const { return h_; }
  bool resized() const { return w_ != e_.w || h_ != e_.h; }
  const Element& element() const { return e_; }

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;

 private:
  bool onHandle(QPointF local) const;
  ReportDesigner& d_;
  Element e_;
  QImage picture_;
  double w_, h_;
  bool resizing_ = false;
};

class DesignScene : public QGraphicsScene {
 public:
  explicit DesignScene(ReportDesigner& d) : QGraphicsScene(&d), d_(d) {}

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

 private:
  ReportDesigner& d_;
};

class DesignView : public QGraphicsView {
 public:
  DesignView(ReportDesigner& d, DesignScene* scene);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  ReportDesigner& d_;
};

// Rulers in millimetres along the view, from the band's left edge and the
// scene's top.
class Ruler : public QWidget {
 public:
  Ruler(QGraphicsView* view, Qt::Orientation o, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QGraphicsView* view_;
  Qt::Orientation o_;
};

// The properties of the selected element, of the selected band or of the page.
class Inspector : public QWidget {
  Q_OBJECT
 public:
  explicit Inspector(ReportDesigner& d);
  // Shows what is selected now.
  void refresh();
  // The editor of a property by object name ("edtx", "cbxalinhamento"...).
  QWidget* editor(const char* name) const;

 private:
  void clear();
  void showPage();
  void showBand(const Band& b);
  void showElement(const Element& e);
  ReportDesigner& d_;
  QFormLayout* form_ = nullptr;
  QWidget* body_ = nullptr;
};

// One step of the undo history: the document before and after an edit.
class SnapshotCommand : public QUndoCommand {
 public:
  // Steps with the same id and key (the nudges of one selection) merge into one.
  SnapshotCommand(ReportDesigner& d, Model before, Model after, const QString& text, int id = -1,
                  std::string key = {})
      : QUndoCommand(text), d_(d), before_(std::move(before)), after_(std::move(after)), id_(id), key_(std::move(key)) {}
  void undo() override { d_.restore(before_); }
  void redo() override {
    if (first_) {
      first_ = false;
      return;
    }
    d_.restore(after_);
  }
  int id() const override { return id_; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  ReportDesigner& d_;
  Model before_, after_;
  int id_;
  std::string key_;
  bool first_ = true;
};

}  // namespace orvane::platform::report::designer

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "core/value.h"
#include "platform/report/designer/model.h"

class QAction;
class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QTreeWidget;
class QUndoStack;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::report {
class FunctionSet;
}

// The visual editor of report templates: the page with its margins, rulers in
// millimetres, zoom and a snap grid; the bands in order and their elements on
// Qt's graphics view, moved and sized by mouse or keys, aligned, copied,
// pasted, restacked and deleted, every change undone and redone; an inspector
// of the selected element, band or page; the tree of the datasets, variables
// and functions a template may use, whose fields are dropped on the bands;
// the preview with the live data, and the save that checks the template as
// the engine does.
namespace orvane::platform::report::designer {

class DesignView;
class DesignScene;
class Inspector;

class ReportDesigner : public QWidget {
  Q_OBJECT
 public:
  explicit ReportDesigner(QWidget* parent = nullptr);
  ~ReportDesigner() override;

  // What the template may read: the bound datasets by name (the field tree,
  // the preview and the check read their fields), the variables and functions.
  void setDatasets(std::vector<std::pair<std::string, db::Dataset*>> datasets);
  void setVariables(std::vector<std::pair<std::string, core::Value>> variables);
  void setFunctions(const FunctionSet* functions);
  // How a message reaches the person (the default shows a message box).
  void setMessenger(std::function<void(const std::string&)> messenger);

  // Opens a template; throws ReportError (naming the line) for one the
  // engine refuses. The undo history starts again.
  void load(std::string_view text, std::string origin = {});
  // The template as it stands.
  std::string text() const;
  // "Salvar": the template checked as the engine checks it before printing
  // (every dataset, field, variable and function it names); when it passes it
  // is the saved text and `saved` is emitted, otherwise the messenger names
  // what is wrong and nothing is saved.
  bool save();
  const std::string& savedText() const { return saved_; }
  bool hasSaved() const { return hasSaved_; }
  // Changed since it was opened or last saved.
  bool modified() const;
  // "Visualizar": the template printed with the live data in the preview.
  void preview();

  const Model& document() const { return doc_; }
  QGraphicsView* view() const;
  QGraphicsScene* scene() const;
  QUndoStack* undoStack() const { return undo_; }
  Inspector* inspector() const { return inspector_; }
  QTreeWidget* fieldTree() const { return tree_; }
  // An action by object name ("actsalvar", "acttexto", ...), or null.
  QAction* action(const char* name) const;

  // The names of the selected elements, the first chosen first; a selected
  // band or nothing gives an empty list.
  std::vector<std::string> selection() const;
  std::string selectedBand() const { return band_; }
  void select(const std::vector<std::string>& names);
  void selectBand(const std::string& name);
  // Where a band's body begins on the scene (millimetres).
  QPointF bandOrigin(const std::string& band) const;
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  double grid() const { return grid_; }
  bool snap() const { return snap_; }
  void setGrid(double mm, bool snap);

  // An edit of the template: `f` changes the document and answers whether it
  // did; the engine's reading of the result must hold, or the edit is
  // refused with its message. One step of the undo history.
  bool edit(const QString& what, const std::function<bool(Model&)>& f);
  // Puts a document back (undo and redo).
  void restore(const Model& d);
  // A message for the person, through the messenger.
  void warn(const std::string& text) const { message(text); }

  // What the scene and view report: elements placed at new places (band-
  // relative, possibly in another band) or sizes, an element of `kind` put at
  // a point, a field dropped at a point, keys.
  struct Geometry {
    std::string name;
    std::string band;  // the band it now lies in
    double x, y, w, h;
  };
  void commitGeometry(const std::vector<Geometry>& changes, const QString& what);
  void insertAt(QPointF scenePos);
  void dropAt(QPointF scenePos, const std::string& value);
  void nudge(double dx, double dy, bool resize);
  void deleteSelection();
  void copySelection();
  void paste();
  void align(const char* how);
  void restack(bool front);
  void addBand(BandKind kind);
  void moveBand(int delta);
  void bandHeight(const std::string& band, double height);
  // The band whose body holds the scene point, or empty.
  std::string bandAt(QPointF scenePos) const;
  // Whether the next click puts a new element (after "Texto", "Linha"...).
  bool insertMode() const { return insertMode_; }
  void startInsert(ElementKind kind);

 signals:
  void saved(const QString& text);
  void selectionChanged();

 private:
  void rebuild();
  void refreshInspector();
  void buildActions();
  void buildTree();
  void message(const std::string& text) const;
  void sceneSelectionChanged();

  Model doc_;
  std::string saved_;
  bool hasSaved_ = false;
  std::vector<std::pair<std::string, db::Dataset*>> datasets_;
  std::vector<std::pair<std::string, core::Value>> variables_;
  const FunctionSet* functions_ = nullptr;
  std::function<void(const std::string&)> messenger_;

  DesignScene* scene_ = nullptr;
  DesignView* view_ = nullptr;
  QWidget* hruler_ = nullptr;
  QWidget* vruler_ = nullptr;
  Inspector* inspector_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QUndoStack* undo_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  std::vector<std::string> selection_;
  std::string band_;
  ElementKind inserting_ = ElementKind::Text;
  bool insertMode_ = false;
  bool rebuilding_ = false;
  double zoom_ = 1;
  double grid_ = 1;
  bool snap_ = true;
};

}  // namespace orvane::platform::report::designer

#pragma once
#include <QStatusBar>

#include <vector>

class QLabel;

namespace orvane::platform::widgets {

// A status bar of panels in a fixed order, each a text or a container holding
// a control (an editor, a chooser, a button, a toolbar), with its width in
// pixels; the last panel takes the remaining width.
class PanelStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit PanelStatusBar(QWidget* parent = nullptr);

  struct TextStyle {
    bool bevel = true;
    bool bold = false;
    bool centred = false;
    QColor color;  // invalid: the palette's
  };
  // Adds a text panel; its index.
  int addTextPanel(int width, TextStyle style);
  int addTextPanel(int width) { return addTextPanel(width, TextStyle{}); }
  // Adds a container panel holding `control` (which it takes over); its index.
  int addControlPanel(int width, QWidget* control);

  int panelCount() const { return static_cast<int>(panels_.size()); }
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  // The panel's widget: the label of a text panel, the control of a container.
  QWidget* panelWidget(int panel) const;

 private:
  struct Panel {
    QWidget* frame;
    QLabel* label;    // text panels
    QWidget* control; // containers
  };
  void place(QWidget* frame, int width);
  std::vector<Panel> panels_;
};

}  // namespace orvane::platform::widgets

#pragma once
#include <QStatusBar>
#include <QToolBar>

#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QTabWidget;

// Thin helpers on Qt's own containers: tabs, group boxes, splitters, menus
// and bars are Qt's classes as they are; these add what the forms need.
namespace orvane::platform::widgets {

// Shows or hides the tab at `index` as QTabWidget::setTabVisible does; a page
// hidden so also stops counting in the tab widget's minimum and preferred
// size (the stack of pages asks for its largest page, shown or not), and gets
// back its own size policy when shown again. A page whose property
// kPaginaVedada is true (the user's rights hide it) is never shown here.
void setPageVisible(QTabWidget* tabs, int index, bool visible);
inline constexpr const char* kPaginaVedada = "orvanePaginaVedada";

// An action of a form's action list: its name (for the controller's rules),
// caption, tag and shortcut.
QAction* addAction(QObject* owner, const std::string& name, const QString& caption, int tag = 0,
                   const QKeySequence& shortcut = {});

// The toolbar of open forms: one checked button per open form, following its
// title, raising it when clicked, gone when the form closes.
class OpenFormsBar : public QToolBar {
  Q_OBJECT
 public:
  explicit OpenFormsBar(QWidget* parent = nullptr);
  void addForm(QWidget* form);
  QAction* actionOf(QWidget* form) const;
  int formCount() const;

 signals:
  void formActivated(QWidget* form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QActionGroup* group_;
};

// A status bar of fixed panels (texts by index).
class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusPanels(const std::vector<int>& widths, QWidget* parent = nullptr);
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  int panelCount() const { return static_cast<int>(panels_.size()); }

 private:
  std::vector<QLabel*> panels_;
};

}  // namespace orvane::platform::widgets

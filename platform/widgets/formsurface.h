#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a controller may do to the controls of its form, by name and by tag,
// without knowing the screen: enable, show, make read-only, focus, colour and
// caption them. Qt-free and header-only, so Qt-free controllers include it;
// forms implement it (WidgetSurface does it over a QWidget tree), tests with
// a double of their own.
namespace orvane::platform::widgets {

enum class ControlKind { Action, Label, Editor, Grid, GridColumn, TabSheet, PageControl, Panel, Other };

struct Color {
  unsigned char red = 255, green = 255, blue = 255;
  bool operator==(const Color&) const = default;
};
// The entry colour of focused controls and the colour they return to.
inline constexpr Color kFocusColor{255, 255, 147};
inline constexpr Color kExitColor{255, 255, 255};

class FormSurface {
 public:
  virtual ~FormSurface() = default;

  // Names (as the form gives them) of every control, or of those with the tag.
  virtual std::vector<std::string> controls(std::optional<int> tag = {}) const = 0;
  // Names compare case-insensitively.
  virtual bool has(std::string_view name) const = 0;
  virtual ControlKind kind(std::string_view name) const = 0;
  virtual int tag(std::string_view name) const = 0;
  virtual bool isEnabled(std::string_view name) const = 0;
  virtual bool isVisible(std::string_view name) const = 0;

  virtual void setEnabled(std::string_view name, bool enabled) = 0;
  virtual void setVisible(std::string_view name, bool visible) = 0;
  virtual void setReadOnly(std::string_view name, bool readOnly) = 0;
  // Whether a grid takes new rows typed at its end (other controls ignore it).
  virtual void setAppendAllowed(std::string_view name, bool allowed) {}
  virtual void setFocus(std::string_view name) = 0;
  // The background of an entry control, the text colour of a label.
  virtual void setColor(std::string_view name, Color color) = 0;
  // Captions of labels, panels, tabs and actions; the text of entries.
  virtual std::string text(std::string_view name) const = 0;
  virtual void setText(std::string_view name, std::string_view text) = 0;

  void setEnabledByTag(int tag, bool enabled) {
    for (const std::string& n : controls(tag)) setEnabled(n, enabled);
  }
  void setVisibleByTag(int tag, bool visible) {
    for (const std::string& n : controls(tag)) setVisible(n, visible);
  }
  void setReadOnlyByTag(int tag, bool readOnly) {
    for (const std::string& n : controls(tag)) setReadOnly(n, readOnly);
  }
  void setColorByTag(int tag, Color color) {
    for (const std::string& n : controls(tag)) setColor(n, color);
  }
};

}  // namespace orvane::platform::widgets

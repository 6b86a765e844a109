#pragma once
#include <QHash>
#include <QPointer>

#include "platform/widgets/formsurface.h"

class QObject;
class QWidget;

namespace orvane::platform::widgets {

// FormSurface over a form's QWidget tree: controls are the named widgets and
// actions under the form (objectName), their tag the integer property "tag".
class WidgetSurface : public FormSurface {
 public:
  explicit WidgetSurface(QWidget* form);

  // The widget or action of that name (case-insensitive), or null.
  QObject* find(std::string_view name) const;

  std::vector<std::string> controls(std::optional<int> tag = {}) const override;
  bool has(std::string_view name) const override { return find(name) != nullptr; }
  ControlKind kind(std::string_view name) const override;
  int tag(std::string_view name) const override;
  bool isEnabled(std::string_view name) const override;
  bool isVisible(std::string_view name) const override;
  void setEnabled(std::string_view name, bool enabled) override;
  void setVisible(std::string_view name, bool visible) override;
  void setReadOnly(std::string_view name, bool readOnly) override;
  void setAppendAllowed(std::string_view name, bool allowed) override;
  void setFocus(std::string_view name) override;
  void setColor(std::string_view name, Color color) override;
  std::string text(std::string_view name) const override;
  void setText(std::string_view name, std::string_view text) override;

 private:
  QObject* require(std::string_view name) const;
  QPointer<QWidget> form_;
  // The objects found by name (the name in lower case), kept while they live.
  mutable QHash<QString, QPointer<QObject>> achados_;
};

}  // namespace orvane::platform::widgets

#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/widgets/formsurface.h"

namespace orvane::app {
class TUsuario;
}

namespace orvane::ui {

// What a user's rights forbid on one form: the components that may not be
// enabled ("Ativar" "N") and those that may not be shown ("visivel" "N"),
// by the name the rights entry gives (its component key, compared without
// regard to letter case). When several entries name one component the last
// decides, as it does when the rights are applied. Entries of the form's tree
// view ("TRV") restrict its nodes, not the tree, and are left out.
class FormRights {
 public:
  FormRights() = default;
  static FormRights of(const app::TUsuario& usuario, std::string_view formName);
  // The logged-in user's; none without a session.
  static FormRights ofSession(std::string_view formName);

  bool mayEnable(std::string_view name) const;
  bool mayShow(std::string_view name) const;
  bool empty() const { return noEnable_.empty() && noShow_.empty(); }

 private:
  std::set<std::string> noEnable_;
  std::set<std::string> noShow_;
};

// A form's surface that keeps what the rights forbid: enabling or showing a
// forbidden component leaves it disabled or hidden; everything else reaches
// the surface it wraps unchanged. The record-form controller and the form's own rules write through
// it, so an action the rights disable stays disabled whatever state the
// record goes through.
class RightsSurface final : public platform::widgets::FormSurface {
 public:
  explicit RightsSurface(platform::widgets::FormSurface& inner) : inner_(inner) {}
  void setRights(FormRights rights) { rights_ = std::move(rights); }
  const FormRights& rights() const { return rights_; }

  std::vector<std::string> controls(std::optional<int> tag = {}) const override { return inner_.controls(tag); }
  bool has(std::string_view name) const override { return inner_.has(name); }
  platform::widgets::ControlKind kind(std::string_view name) const override { return inner_.kind(name); }
  int tag(std::string_view name) const override { return inner_.tag(name); }
  bool isEnabled(std::string_view name) const override { return inner_.isEnabled(name); }
  bool isVisible(std::string_view name) const override { return inner_.isVisible(name); }
  void setEnabled(std::string_view name, bool enabled) override;
  void setVisible(std::string_view name, bool visible) override;
  void setReadOnly(std::string_view name, bool readOnly) override { inner_.setReadOnly(name, readOnly); }
  void setFocus(std::string_view name) override { inner_.setFocus(name); }
  void setColor(std::string_view name, platform::widgets::Color color) override { inner_.setColor(name, color); }
  std::string text(std::string_view name) const override { return inner_.text(name); }
  void setText(std::string_view name, std::string_view text) override { inner_.setText(name, text); }

 private:
  platform::widgets::FormSurface& inner_;
  FormRights rights_;
};

}  // namespace orvane::ui

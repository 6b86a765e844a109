/*
 * Declares the Qt form of core::Interaction, whose overrides ask, show and choose through dialogs
 * opened over one stored parent window.
 */
#pragma once
#include "core/interaction.h"

class QWidget;

namespace orvane::app::view {

// The person, through Qt's modal dialogs.
class QtInteraction final : public core::Interaction {
 public:
  explicit QtInteraction(QWidget* parent = nullptr) : parent_(parent) {}
  // Takes effect with the next dialog; one already open keeps the parent it was made with. The
  // pointer is not owned, so the window must outlive its use here or be replaced first. Null gives
  // dialogs without a parent.
  void setParent(QWidget* parent) { parent_ = parent; }

  core::Button ask(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                   std::string_view caption) override;
  void showText(std::string_view text, std::string_view title) override;
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view title, std::string_view filter) override;
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view title, std::string_view filter,
                                                      std::string_view suggestedName) override;
  std::optional<std::filesystem::path> chooseFolder(std::string_view title) override;
  std::optional<std::string> askText(std::string_view title, std::string_view prompt, bool secret) override;
  std::unique_ptr<core::Progress> startProgress(std::string_view title, int bars) override;

 private:
  QWidget* parent_;
};

}  // namespace orvane::app::view

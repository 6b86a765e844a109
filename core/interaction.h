#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::core {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum Button : unsigned {
  ButtonNone = 0,
  ButtonOk = 1,
  ButtonCancel = 2,
  ButtonYes = 4,
  ButtonNo = 8,
  ButtonAbort = 16,
  ButtonRetry = 32,
  ButtonIgnore = 64,
  // "Yes" and "No" for this question and every later one of its kind.
  ButtonYesToAll = 128,
  ButtonNoToAll = 256,
};
using Buttons = unsigned;

// A progress window with up to three bars, closed when the object is destroyed.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setMax(int bar, double max) = 0;
  virtual void setPosition(int bar, double position) = 0;
  virtual void setText(int bar, std::string_view text) = 0;
  // Advances the bar by one and shows the text; lets pending window work run.
  virtual void step(int bar, std::string_view text) = 0;
  // A text shown below the bars under its caption (the statement being read,
  // for example); windows without such a box ignore it.
  virtual void setDetail(std::string_view caption, std::string_view text) {
    (void)caption;
    (void)text;
  }
  // The texts of a bar in the fixed-pitch font `family` (or the system's fixed
  // font where that one is missing), so that texts padded to one width line
  // up; windows without fonts ignore it.
  virtual void setFixedPitch(int bar, std::string_view family) {
    (void)bar;
    (void)family;
  }
};

// The person in front of the program. Controllers talk to the person only
// through this interface; the Qt program implements it with dialogs and the
// tests with scripted answers.
class Interaction {
 public:
  virtual ~Interaction() = default;

  // Shows a modal message with the given buttons and returns the one chosen.
  virtual Button ask(MessageKind kind, std::string_view text, Buttons buttons, std::string_view caption = {}) = 0;
  // The same message with a long text behind a "Detalhes" button (the
  // technical reason of a failure, for the person or the support).
  virtual Button askWithDetails(MessageKind kind, std::string_view text, std::string_view details, Buttons buttons,
                                std::string_view caption = {}) = 0;
  // A long read-only text (a statement, a report) in a viewer the person closes.
  virtual void showText(std::string_view text, std::string_view title) = 0;
  virtual std::optional<std::filesystem::path> chooseOpenFile(std::string_view title, std::string_view filter) = 0;
  // Several files to open at once; empty when none was chosen. Without a dialog
  // of its own an interaction offers the one file of chooseOpenFile.
  virtual std::vector<std::filesystem::path> chooseOpenFiles(std::string_view title, std::string_view filter) {
    auto f = chooseOpenFile(title, filter);
    return f ? std::vector<std::filesystem::path>{*f} : std::vector<std::filesystem::path>{};
  }
  virtual std::optional<std::filesystem::path> chooseSaveFile(std::string_view title, std::string_view filter,
                                                              std::string_view suggestedName) = 0;
  virtual std::optional<std::filesystem::path> chooseFolder(std::string_view title) = 0;
  // A line of text typed by the person; `secret` hides what is typed.
  virtual std::optional<std::string> askText(std::string_view title, std::string_view prompt, bool secret) = 0;
  virtual std::unique_ptr<Progress> startProgress(std::string_view title, int bars) = 0;

  void inform(std::string_view text) { ask(MessageKind::Information, text, ButtonOk); }
  void warn(std::string_view text) { ask(MessageKind::Warning, text, ButtonOk); }
  void error(std::string_view text) { ask(MessageKind::Error, text, ButtonOk); }
  bool confirm(std::string_view text) {
    return ask(MessageKind::Confirmation, text, ButtonYes | ButtonNo) == ButtonYes;
  }
  bool confirm(std::string_view text, std::string_view details) {
    return askWithDetails(MessageKind::Confirmation, text, details, ButtonYes | ButtonNo) == ButtonYes;
  }
};

// A progress that shows nothing, for silent runs.
class SilentProgress final : public Progress {
 public:
  void setMax(int, double) override {}
  void setPosition(int, double) override {}
  void setText(int, std::string_view) override {}
  void step(int, std::string_view) override {}
};

}  // namespace orvane::core

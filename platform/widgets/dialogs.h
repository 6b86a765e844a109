#pragma once
#include <QWidget>

#include <memory>

#include "core/interaction.h"
#include "core/folder_choice.h"
#include "core/text_choice.h"

class QDialog;
class QMessageBox;
class QProgressBar;
class QLabel;
class QPlainTextEdit;

namespace orvane::platform::widgets {

// The message box of a question or notice, with the Portuguese captions and
// buttons of the program ("Informação", "Atenção", "Erro", "Confirmação";
// "&Sim", "&Não", "Cancelar"...); a text whose first character is a
// lower-case letter is shown with that letter in upper case.
// The caller shows it; QtInteraction runs it modally.
// With `details`, a "Detalhes" button (object name "btndetalhes") opens them in
// a read-only text window over the box (object name "frmdetalhes") and leaves
// the question open.
std::unique_ptr<QMessageBox> messageBox(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                                        std::string_view caption = {}, QWidget* parent = nullptr,
                                        std::string_view details = {});

// The question of one line of text, with "OK" and "Cancelar": the prompt, the
// text box (object name "edttexto"; `secret` hides what is typed) and, when
// `choice` is given, an unticked box with that caption ("ckbescolha") the
// person may tick. The caller runs it; QtInteraction does so for askText and
// askTextWithChoice and reads typedText afterwards.
std::unique_ptr<QDialog> textQuestion(std::string_view title, std::string_view prompt, bool secret,
                                      std::string_view choice = {}, QWidget* parent = nullptr);
// What was typed into a textQuestion, and whether its box was ticked.
core::TypedText typedText(const QDialog& question);

// The progress strip: up to three stacked bars (outer to innermost loops), a
// frameless window on top that grows as the second and third bars come into
// use. Each step lets pending window work run once (without user input).
class ProgressWindow : public QWidget, public core::Progress {
  Q_OBJECT
 public:
  // `owner`: the window of the loop, which takes no input while the strip
  // lives (default: the active window).
  explicit ProgressWindow(int bars, QWidget* owner = nullptr);
  ~ProgressWindow() override;
  void setMax(int bar, double max) override;
  void setPosition(int bar, double position) override;
  void setText(int bar, std::string_view text) override;
  void step(int bar, std::string_view text) override;
  void setDetail(std::string_view caption, std::string_view text) override;
  void setFixedPitch(int bar, std::string_view family) override;
  QProgressBar* bar(int index) const;
  QString caption() const;

 private:
  void use(int bar);
  void pump();
  QProgressBar* bars_[3] = {};
  QLabel* label_ = nullptr;
  QLabel* detailCaption_ = nullptr;
  QPlainTextEdit* detail_ = nullptr;
  QWidget* owner_ = nullptr;
  bool ownerDisabled_ = false;
};

// Where the file and folder choosers open: the person's documents folder, or
// their home when there is none.
QString pastaInicial();

// The person through Qt's dialogs: modal message boxes, file choice, text
// input (with a box to tick beside it) and the progress window. Controllers
// reach it as core::Interaction.
class QtInteraction : public core::Interaction,
                      public core::TextWithChoice,
                      public core::TextWithDefault,
                      public core::FolderFromStart {
 public:
  explicit QtInteraction(QWidget* parent = nullptr) : parent_(parent) {}
  // The window the dialogs are centred on (the main window once it exists).
  void setParent(QWidget* parent) { parent_ = parent; }
  QWidget* parent() const { return parent_; }
  core::Button ask(core::MessageKind kind, std::string_view text, core::Buttons buttons, std::string_view caption) override;
  core::Button askWithDetails(core::MessageKind kind, std::string_view text, std::string_view details,
                              core::Buttons buttons, std::string_view caption) override;
  void showText(std::string_view text, std::string_view title) override;
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view title, std::string_view filter) override;
  std::vector<std::filesystem::path> chooseOpenFiles(std::string_view title, std::string_view filter) override;
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view title, std::string_view filter,
                                                      std::string_view suggestedName) override;
  std::optional<std::filesystem::path> chooseFolder(std::string_view title) override;
  std::optional<std::filesystem::path> chooseFolderFrom(std::string_view title,
                                                        const std::filesystem::path& start) override;
  std::optional<std::string> askText(std::string_view title, std::string_view prompt, bool secret) override;
  std::optional<std::string> askTextFrom(std::string_view title, std::string_view prompt,
                                         std::string_view initial) override;
  std::optional<core::TypedText> askTextWithChoice(std::string_view title, std::string_view prompt, bool secret,
                                                   std::string_view choice) override;
  std::unique_ptr<core::Progress> startProgress(std::string_view title, int bars) override;

 private:
  QWidget* parent_;
};

}  // namespace orvane::platform::widgets

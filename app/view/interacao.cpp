/*
 * Puts questions, texts, file choices and progress on the screen as Qt dialogs and turns the
 * person's reply into plain C++ values. Text comes in as UTF-8 and goes through q, or through
 * lines where it may hold line breaks. A question blocks until its dialog closes, and a dismissed
 * chooser or text prompt comes back as nullopt. Progress works differently: startProgress hands
 * out a window that stays open beside the running work and goes away with the returned object.
 */
#include "app/view/interacao.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::app::view {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Texts use "\r" as line break, as the system's messages are written.
QString lines(std::string_view s) {
  QString t = q(s);
  // The pair goes first: were the lone "\r" replaced before it, "a\r\nb" would become "a\n\nb" and
  // show a blank line.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

// labels_ and bars_ are filled together, so one index names the same row in both. The widgets
// belong to dialog_, which deletes them; the vectors only point at them.
class QtProgress final : public core::Progress {
 public:
  QtProgress(QWidget* parent, std::string_view title, int bars) : dialog_(parent) {
    dialog_.setWindowTitle(q(title));
    dialog_.setModal(false);
    auto* layout = new QVBoxLayout(&dialog_);
    // One to three rows, whatever is asked for: 0 gives 1 and 5 gives 3. Later calls that name a
    // row outside those made change nothing on the window.
    for (int i = 0; i < std::clamp(bars, 1, 3); ++i) {
      auto* label = new QLabel(&dialog_);
      auto* bar = new QProgressBar(&dialog_);
      layout->addWidget(label);
      layout->addWidget(bar);
      labels_.push_back(label);
      bars_.push_back(bar);
    }
    dialog_.resize(420, dialog_.sizeHint().height());
    dialog_.show();
    // Lets the window paint before the caller goes on with work that holds the thread. It also
    // delivers clicks and keys, and since the window is not modal, handlers of other windows can
    // run inside this call, as in setPosition and step.
    QApplication::processEvents();
  }
  void setMax(int bar, double max) override {
    if (auto* b = at(bar)) {
      b->setMaximum(static_cast<int>(max));
      // A fresh QProgressBar stands at -1, so without this the first step would only reach 0. It
      // also restarts a bar used for a second round.
      b->setValue(0);
    }
  }
  void setPosition(int bar, double position) override {
    if (auto* b = at(bar)) b->setValue(static_cast<int>(position));
    QApplication::processEvents();
  }
  void setText(int bar, std::string_view text) override {
    if (bar >= 0 && bar < static_cast<int>(labels_.size())) labels_[static_cast<std::size_t>(bar)]->setText(q(text));
  }
  void step(int bar, std::string_view text) override {
    // QProgressBar ignores a value above its maximum, so further steps leave the bar where it is
    // while the text still changes.
    if (auto* b = at(bar)) b->setValue(b->value() + 1);
    setText(bar, text);
    QApplication::processEvents();
  }

 private:
  QProgressBar* at(int bar) { return bar >= 0 && bar < static_cast<int>(bars_.size()) ? bars_[static_cast<std::size_t>(bar)] : nullptr; }
  QDialog dialog_;
  std::vector<QLabel*> labels_;
  std::vector<QProgressBar*> bars_;
};

}  // namespace

core::Button QtInteraction::ask(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                                std::string_view caption) {
  QMessageBox box(parent_);
  QString title = q(caption);
  switch (kind) {
    case core::MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      if (title.isEmpty()) title = QStringLiteral("Information");
      break;
    case core::MessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      if (title.isEmpty()) title = QString::fromUtf8("Atenção");
      break;
    case core::MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      if (title.isEmpty()) title = QStringLiteral("Erro");
      break;
    case core::MessageKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      if (title.isEmpty()) title = QStringLiteral("Confirm");
      break;
  }
  box.setWindowTitle(title);
  box.setText(lines(text));
  struct Choice {
    core::Button button;
    const char* caption;
    QMessageBox::ButtonRole role;
  };
  const Choice choices[] = {{core::ButtonYes, "&Sim", QMessageBox::YesRole},
                            {core::ButtonNo, "&Não", QMessageBox::NoRole},
                            {core::ButtonOk, "OK", QMessageBox::AcceptRole},
                            {core::ButtonCancel, "Cancelar", QMessageBox::RejectRole},
                            {core::ButtonAbort, "&Abortar", QMessageBox::RejectRole},
                            {core::ButtonRetry, "&Repetir", QMessageBox::AcceptRole},
                            {core::ButtonIgnore, "&Ignorar", QMessageBox::AcceptRole}};
  std::vector<std::pair<QAbstractButton*, core::Button>> made;
  for (const Choice& c : choices)
    if (buttons & c.button) made.emplace_back(box.addButton(QString::fromUtf8(c.caption), c.role), c.button);
  // With no known bit in the mask, OK is added so that the box can be answered and made.front()
  // below has an element.
  if (made.empty()) made.emplace_back(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), core::ButtonOk);
  box.exec();
  for (auto& [b, which] : made)
    if (box.clickedButton() == b) return which;
  // Reached when clickedButton matches no entry of made. Cancel is preferred, then No, then the
  // first button made: Retry with Ignore, for example, gives Retry.
  if (buttons & core::ButtonCancel) return core::ButtonCancel;
  if (buttons & core::ButtonNo) return core::ButtonNo;
  return made.front().second;
}

void QtInteraction::showText(std::string_view text, std::string_view title) {
  QDialog d(parent_);
  d.setWindowTitle(q(title));
  auto* layout = new QVBoxLayout(&d);
  auto* edit = new QPlainTextEdit(&d);
  edit->setReadOnly(true);
  edit->setPlainText(lines(text));
  layout->addWidget(edit);
  auto* close = new QPushButton(QStringLiteral("Fechar"), &d);
  QObject::connect(close, &QPushButton::clicked, &d, &QDialog::accept);
  layout->addWidget(close);
  d.resize(800, 600);
  d.exec();
}

std::optional<std::filesystem::path> QtInteraction::chooseOpenFile(std::string_view title, std::string_view filter) {
  QString f = QFileDialog::getOpenFileName(parent_, q(title), QString(), q(filter));
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::optional<std::filesystem::path> QtInteraction::chooseSaveFile(std::string_view title, std::string_view filter,
                                                                   std::string_view suggestedName) {
  QString f = QFileDialog::getSaveFileName(parent_, q(title), q(suggestedName), q(filter));
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::optional<std::filesystem::path> QtInteraction::chooseFolder(std::string_view title) {
  QString f = QFileDialog::getExistingDirectory(parent_, q(title));
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::optional<std::string> QtInteraction::askText(std::string_view title, std::string_view prompt, bool secret) {
  bool ok = false;
  QString v = QInputDialog::getText(parent_, q(title), lines(prompt), secret ? QLineEdit::Password : QLineEdit::Normal,
                                    QString(), &ok);
  // ok tells a cancelled prompt from an accepted empty one: the first gives nullopt, the second an
  // empty string.
  if (!ok) return std::nullopt;
  return v.toStdString();
}

std::unique_ptr<core::Progress> QtInteraction::startProgress(std::string_view title, int bars) {
  // The window takes the parent of this moment; a later setParent does not move it.
  return std::make_unique<QtProgress>(parent_, title, bars);
}

}  // namespace orvane::app::view

/*
 * Builds the program's Qt dialogs with Portuguese captions and runs them for callers that know
 * only the core interaction interfaces. Free functions such as messageBox and textQuestion
 * construct a dialog without showing it, and the QtInteraction methods run it modally and turn the
 * outcome into core values, an empty optional standing for a cancelled choice. Dialogs are read
 * back through object names, so the code that builds one and the code that reads it must agree on
 * them. ProgressWindow reports on a running loop: it disables the loop's window for its own
 * lifetime and runs pending events as the loop advances. A ProgressAside held around a modal call
 * keeps visible strips from covering the question.
 */
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qtext.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <vector>

#include "core/text.h"

namespace orvane::platform::widgets {
namespace {

using orvane::platform::widgets::qs;

// The program's messages break lines with "\r" (or "\r\n").
QString lines(std::string_view s) {
  QString t = qs(s);
  // The pair goes first so that it becomes one break: "a\r\nb" gives "a\nb". Replacing the single
  // "\r" first would leave "a\n\nb", a blank line between the two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

// A message shown to the person starts with a capital letter, also where its
// text begins with a lower-case name ("nome é um campo obrigatório.").
QString sentence(std::string_view s) {
  QString t = lines(s);
  // The empty test guards front(). A text that starts with a digit, a quote or a blank is left as
  // it is.
  if (!t.isEmpty() && t.front().isLower()) t.front() = t.front().toUpper();
  return t;
}

// One row ties a core button to its Qt button and caption. The table is read in both directions:
// messageBox adds buttons from it and askWithDetails translates the clicked one back, so a button
// without a row is neither shown nor reported.
struct ButtonText {
  core::Button button;
  QMessageBox::StandardButton standard;
  const char* text;
};
constexpr ButtonText kButtons[] = {
    {core::ButtonYes, QMessageBox::Yes, "&Sim"},          {core::ButtonNo, QMessageBox::No, "&Não"},
    {core::ButtonOk, QMessageBox::Ok, "OK"},              {core::ButtonCancel, QMessageBox::Cancel, "Cancelar"},
    {core::ButtonAbort, QMessageBox::Abort, "&Abortar"},  {core::ButtonRetry, QMessageBox::Retry, "&Repetir"},
    {core::ButtonIgnore, QMessageBox::Ignore, "&Ignorar"},
    {core::ButtonNoToAll, QMessageBox::NoToAll, "N&ao para Tudo"},
    {core::ButtonYesToAll, QMessageBox::YesToAll, "Sim para &Tudo"},
};

// Filters as "Planilhas (*.xlsx);;Todos (*)"; a bare "*.xlsx" works too.
QString filterText(std::string_view f) { return core::replaceAll(std::string(f), "|", ";;").c_str(); }

}  // namespace

namespace {

// A read-only text in a window of its own.
QDialog* textWindow(QWidget* parent, std::string_view text, const QString& title, bool modal) {
  // Closing this window only hides it, since it is not set to delete itself. It lives until its
  // parent or the caller destroys it, which lets the details button of messageBox find the same
  // window again.
  auto* dlg = new QDialog(parent);
  dlg->setWindowTitle(title);
  dlg->setModal(modal);
  auto* layout = new QVBoxLayout(dlg);
  auto* view = new QPlainTextEdit(lines(text));
  view->setObjectName(QStringLiteral("memtexto"));
  view->setReadOnly(true);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
  // Qt gives the Close button the reject role, so pressing it arrives here as rejected.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  layout->addWidget(buttons);
  dlg->resize(700, 500);
  return dlg;
}

}  // namespace

std::unique_ptr<QMessageBox> messageBox(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                                        std::string_view caption, QWidget* parent, std::string_view details) {
  auto box = std::make_unique<QMessageBox>(parent);
  QString title;
  switch (kind) {
    case core::MessageKind::Information: box->setIcon(QMessageBox::Information); title = QStringLiteral("Informação"); break;
    case core::MessageKind::Warning: box->setIcon(QMessageBox::Warning); title = QStringLiteral("Atenção"); break;
    case core::MessageKind::Error: box->setIcon(QMessageBox::Critical); title = QStringLiteral("Erro"); break;
    case core::MessageKind::Confirmation: box->setIcon(QMessageBox::Question); title = QStringLiteral("Confirmação"); break;
  }
  box->setWindowTitle(caption.empty() ? title : qs(caption));
  box->setText(sentence(text));
  // A request without buttons gets OK, so that the person has a way to answer.
  if (buttons == core::ButtonNone) buttons = core::ButtonOk;
  for (const ButtonText& b : kButtons) {
    // The request is a set of bits, so one pass over the table picks out its buttons.
    if (!(buttons & b.button)) continue;
    box->addButton(b.standard);
    // The standard button is added first and then looked up to replace Qt's own caption. The table
    // holds UTF-8, which "&Não" needs decoded as such.
    box->button(b.standard)->setText(QString::fromUtf8(b.text));
  }
  // The first of Yes / OK is the default; Escape takes Cancel or No.
  for (auto s : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Retry})
    if (box->button(s)) {
      // The first match wins: Yes, No and Cancel together make Yes the default, while Abort, Retry
      // and Ignore make it Retry.
      box->setDefaultButton(s);
      break;
    }
  for (auto s : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Ok})
    if (box->button(s)) {
      // Escape should land on the least committing answer. Yes, No and Cancel give Cancel, Yes and
      // No give No, and a plain notice falls through to its OK.
      box->setEscapeButton(s);
      break;
    }
  if (!details.empty()) {
    QPushButton* b = box->addButton(QStringLiteral("Detalhes"), QMessageBox::ActionRole);
    b->setObjectName(QStringLiteral("btndetalhes"));
    // Any button of a message box closes it; this one only shows the details.
    QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
    QMessageBox* owner = box.get();
    // The text is copied because the click comes after this function has returned, when the
    // characters behind the view may be gone. With the box as context object, the connection ends
    // when the box does.
    QObject::connect(b, &QAbstractButton::clicked, owner, [owner, text = std::string(details)] {
      // The first click creates the window; later clicks find it by name and bring it back instead
      // of stacking up copies.
      QDialog* w = owner->findChild<QDialog*>(QStringLiteral("frmdetalhes"), Qt::FindDirectChildrenOnly);
      if (!w) {
        w = textWindow(owner, text, QStringLiteral("Detalhes"), true);
        w->setObjectName(QStringLiteral("frmdetalhes"));
      }
      // It is shown without a nested exec, so the click returns at once and the question stays
      // open beneath it.
      w->show();
      w->raise();
    });
  }
  return box;
}

// ====================================================================== ProgressWindow

ProgressWindow::ProgressWindow(int bars, QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // The strip has no Qt parent, so its life is governed by whoever holds it and not by the loop's
  // window.
  setObjectName(QStringLiteral("frmprogressbar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    bars_[i] = new QProgressBar(this);
    bars_[i]->setObjectName(QStringLiteral("pgb%1").arg(i + 1));
    // This range holds only until setMax. Steps count in thousandths, so a step taken before
    // setMax would already fill the bar.
    bars_[i]->setRange(0, 100);
    bars_[i]->setValue(0);
    bars_[i]->setTextVisible(i > 0);
    bars_[i]->setFixedHeight(i == 0 ? 22 : 20);
    // All three bars exist from the start and the unused ones are merely hidden. With bars = 2 the
    // first two show, and use() reveals the third if the loop reaches it.
    bars_[i]->setVisible(i == 0 || i < bars);
    layout->addWidget(bars_[i]);
  }
  // The first bar draws no text of its own; this label lies on top of it and carries the caption.
  // It is outside the layout, which is why setText has to resize it by hand.
  label_ = new QLabel(bars_[0]);
  label_->setObjectName(QStringLiteral("lbl"));
  QFont f = label_->font();
  f.setBold(true);
  label_->setFont(f);
  label_->move(6, 2);
  setFixedWidth(600);
  // The size must be settled before the move below, which centres the strip by its own rectangle.
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // The loop's window is disabled while the strip lives: input that arrives
  // during the loop is dropped there instead of running the action again
  // once the loop is over.
  owner_ = owner ? owner->window() : QApplication::activeWindow();
  // Only a window that was enabled is taken over. A second strip opened over the same window finds
  // it disabled, leaves ownerDisabled_ false, and so does not enable it again while the first one
  // still runs.
  if (owner_ && owner_->isEnabled()) {
    owner_->setEnabled(false);
    ownerDisabled_ = true;
    // The window may be destroyed before the strip; clearing the pointer keeps the destructor from
    // touching it.
    connect(owner_, &QObject::destroyed, this, [this] { owner_ = nullptr; });
  }
}

ProgressWindow::~ProgressWindow() {
  if (ownerDisabled_ && owner_) owner_->setEnabled(true);
}

void ProgressWindow::pump() {
  // With the owner disabled, input can be processed because that window drops it. Without a
  // disabled owner, user input is held back in the queue, so a click cannot start an action in the
  // middle of the loop.
  QApplication::processEvents(ownerDisabled_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

// An index outside 0 to 2 gives null, and the methods taking a bar number then do nothing.
QProgressBar* ProgressWindow::bar(int index) const { return index >= 0 && index < 3 ? bars_[index] : nullptr; }
QString ProgressWindow::caption() const { return label_->text(); }

void ProgressWindow::use(int bar) {
  // Using an inner bar also reveals those before it: use(2) shows the second and the third. The
  // first is never hidden on its own.
  for (int i = 1; i <= bar && i < 3; ++i)
    if (bars_[i]->isHidden()) bars_[i]->show();
  adjustSize();
}

// Bars count in thousandths, so fractional maxima and positions keep their place.
void ProgressWindow::setMax(int bar, double max) {
  if (QProgressBar* b = this->bar(bar)) {
    // A maximum of 2.5 becomes the range 0 to 2500. The bar also goes back to zero, which readies
    // an inner bar for its next round, but it is not revealed until it is used.
    b->setRange(0, static_cast<int>(max * 1000));
    b->setValue(0);
  }
}

void ProgressWindow::setPosition(int bar, double position) {
  if (QProgressBar* b = this->bar(bar)) {
    use(bar);
    // The value is capped because QProgressBar ignores one above its maximum. With a maximum of 2,
    // position 2.3 shows as 2000, a full bar.
    b->setValue(std::min(b->maximum(), static_cast<int>(position * 1000)));
    if (bar == 0) pump();
  }
}

void ProgressWindow::setText(int bar, std::string_view text) {
  if (bar == 0) {
    label_->setText(qs(text));
    label_->adjustSize();
  } else if (QProgressBar* b = this->bar(bar)) {
    // The text becomes the bar's format, in which Qt replaces %p, %v and %m with its own numbers.
    b->setFormat(qs(text));
  }
}

void ProgressWindow::step(int bar, std::string_view text) {
  QProgressBar* b = this->bar(bar);
  if (!b) return;
  use(bar);
  // One step is one whole unit. With a maximum of 2.5 the bar goes 1000, 2000 and then 2500,
  // capped.
  b->setValue(std::min(b->maximum(), b->value() + 1000));
  setText(bar, text);
  pump();
  // The outer bar starts again when it fills, as long loops expect.
  if (bar == 0 && b->value() >= b->maximum()) b->setValue(0);
}

void ProgressWindow::setFixedPitch(int bar, std::string_view family) {
  QProgressBar* b = this->bar(bar);
  if (!b) return;
  QFont f(qs(family));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  // QFontInfo describes the font actually matched, not the one asked for. When the family is not
  // installed the match may be proportional, and the system's fixed font takes its place so that
  // columns still line up.
  if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  b->setFont(f);
}

// The caption and the read-only box below the bars come with the first detail.
void ProgressWindow::setDetail(std::string_view caption, std::string_view text) {
  // Caption and box are created together, so testing one covers both. Later calls only replace the
  // texts, and no events are run here.
  if (!detail_) {
    detailCaption_ = new QLabel(this);
    detailCaption_->setObjectName(QStringLiteral("lblcomando"));
    detailCaption_->setContentsMargins(6, 2, 0, 2);
    detail_ = new QPlainTextEdit(this);
    detail_->setObjectName(QStringLiteral("mem"));
    detail_->setReadOnly(true);
    detail_->setFixedHeight(80);
    layout()->addWidget(detailCaption_);
    layout()->addWidget(detail_);
    // Children made after the window is shown stay hidden until shown.
    detailCaption_->show();
    detail_->show();
    adjustSize();
  }
  detailCaption_->setText(qs(caption));
  detail_->setPlainText(qs(text));
}

// ====================================================================== QtInteraction

namespace {

// The progress strips on the screen step aside while the person is asked
// something (they stay on top of every window, so a question shown during a
// long run would lie under them) and come back once it is answered.
class ProgressAside {
 public:
  ProgressAside() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) {
        p->hide();
        // Only strips visible now are remembered. A nested question finds them already hidden and
        // leaves their return to the outer one. QPointer turns null if a strip is destroyed while
        // the question is open.
        hidden_.emplace_back(p);
      }
  }
  ~ProgressAside() {
    for (const QPointer<ProgressWindow>& p : hidden_)
      if (p) p->show();
  }
  ProgressAside(const ProgressAside&) = delete;
  ProgressAside& operator=(const ProgressAside&) = delete;

 private:
  std::vector<QPointer<ProgressWindow>> hidden_;
};

}  // namespace

core::Button QtInteraction::ask(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                                std::string_view caption) {
  return askWithDetails(kind, text, {}, buttons, caption);
}

core::Button QtInteraction::askWithDetails(core::MessageKind kind, std::string_view text, std::string_view details,
                                           core::Buttons buttons, std::string_view caption) {
  auto box = messageBox(kind, text, buttons, caption, parent_, details);
  // Declared after the box, this is destroyed before it; by then exec() has returned and the
  // question is no longer on the screen.
  ProgressAside aside;
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  // The test for a null click matters: button() is null for a button the box lacks, so with only
  // OK present a null click would match the row of Yes.
  for (const ButtonText& b : kButtons)
    if (clicked && clicked == box->button(b.standard)) return b.button;
  // Without a recognised click the answer is the most cautious one offered: a Yes and No question
  // gives No.
  return (buttons & core::ButtonCancel) ? core::ButtonCancel : (buttons & core::ButtonNo) ? core::ButtonNo : core::ButtonOk;
}

void QtInteraction::showText(std::string_view text, std::string_view title) {
  std::unique_ptr<QDialog> dlg(textWindow(parent_, text, qs(title), true));
  ProgressAside aside;
  dlg->exec();
}

QString pastaInicial() {
  // The person's documents folder (their home when it has none), never the
  // folder the program happens to run in.
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt can name a documents folder that does not exist on disk, so the path alone is not enough.
  if (!documentos.isEmpty() && QDir(documentos).exists()) return documentos;
  return QDir::homePath();
}

std::optional<std::filesystem::path> QtInteraction::chooseOpenFile(std::string_view title, std::string_view filter) {
  ProgressAside aside;
  QString f = QFileDialog::getOpenFileName(parent_, qs(title), pastaInicial(), filterText(filter));
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::vector<std::filesystem::path> QtInteraction::chooseOpenFiles(std::string_view title, std::string_view filter) {
  std::vector<std::filesystem::path> r;
  ProgressAside aside;
  for (const QString& f : QFileDialog::getOpenFileNames(parent_, qs(title), pastaInicial(), filterText(filter)))
    r.emplace_back(f.toStdString());
  return r;
}

std::optional<std::filesystem::path> QtInteraction::chooseSaveFile(std::string_view title, std::string_view filter,
                                                                   std::string_view suggestedName) {
  ProgressAside aside;
  // A bare name is offered in the documents folder; a path as given.
  QString sugerido = qs(suggestedName);
  // "lista.xlsx" and "sub/lista.xlsx" both end up below the documents folder; an absolute path
  // keeps its own.
  if (QFileInfo(sugerido).isRelative()) sugerido = QDir(pastaInicial()).filePath(sugerido);
  QString f = QFileDialog::getSaveFileName(parent_, qs(title), sugerido, filterText(filter));
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::optional<std::filesystem::path> QtInteraction::chooseFolder(std::string_view title) {
  return chooseFolderFrom(title, {});
}

std::optional<std::filesystem::path> QtInteraction::chooseFolderFrom(std::string_view title,
                                                                     const std::filesystem::path& start) {
  ProgressAside aside;
  std::error_code ec;
  // The error code overload does not throw, so a start folder that is gone or cannot be examined
  // falls back to the initial folder, as an empty one does.
  const QString inicio = !start.empty() && std::filesystem::is_directory(start, ec)
                             ? QString::fromStdString(start.string())
                             : pastaInicial();
  QString f = QFileDialog::getExistingDirectory(parent_, qs(title), inicio);
  if (f.isEmpty()) return std::nullopt;
  return std::filesystem::path(f.toStdString());
}

std::unique_ptr<QDialog> textQuestion(std::string_view title, std::string_view prompt, bool secret,
                                      std::string_view choice, QWidget* parent) {
  auto dlg = std::make_unique<QDialog>(parent);
  dlg->setWindowTitle(qs(title));
  auto* layout = new QVBoxLayout(dlg.get());
  auto* label = new QLabel(lines(prompt));
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* edit = new QLineEdit;
  // typedText and askTextFrom find the box by this name; changing it here alone would make them
  // silently skip it.
  edit->setObjectName(QStringLiteral("edttexto"));
  edit->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
  label->setBuddy(edit);
  layout->addWidget(edit);
  // Without a choice no box exists, and typedText then leaves ticked at its default.
  if (!choice.empty()) {
    auto* box = new QCheckBox(qs(choice));
    box->setObjectName(QStringLiteral("ckbescolha"));
    box->setChecked(false);
    layout->addWidget(box);
  }
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(
      QStringLiteral("btncancelar"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dlg.get(), &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dlg.get(), &QDialog::reject);
  layout->addWidget(buttons);
  // Focus asked for before the dialog is shown takes effect when it opens, so the person can type
  // at once.
  edit->setFocus();
  return dlg;
}

core::TypedText typedText(const QDialog& question) {
  core::TypedText t;
  if (auto* edit = question.findChild<QLineEdit*>(QStringLiteral("edttexto"))) t.text = edit->text().toStdString();
  if (auto* box = question.findChild<QCheckBox*>(QStringLiteral("ckbescolha"))) t.ticked = box->isChecked();
  return t;
}

std::optional<std::string> QtInteraction::askText(std::string_view title, std::string_view prompt, bool secret) {
  // The empty choice leaves out the tick box. A cancelled question gives no value, while OK on an
  // empty line gives an empty string; callers can tell them apart.
  std::optional<core::TypedText> t = askTextWithChoice(title, prompt, secret, {});
  if (!t) return std::nullopt;
  return std::move(t->text);
}

std::optional<std::string> QtInteraction::askTextFrom(std::string_view title, std::string_view prompt,
                                                      std::string_view initial) {
  std::unique_ptr<QDialog> dlg = textQuestion(title, prompt, false, {}, parent_);
  if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edttexto"))) {
    edit->setText(qs(initial));
    // The initial text is selected, so typing replaces it and OK alone keeps it.
    edit->selectAll();
  }
  ProgressAside aside;
  if (dlg->exec() != QDialog::Accepted) return std::nullopt;
  return typedText(*dlg).text;
}

std::optional<core::TypedText> QtInteraction::askTextWithChoice(std::string_view title, std::string_view prompt,
                                                                bool secret, std::string_view choice) {
  std::unique_ptr<QDialog> dlg = textQuestion(title, prompt, secret, choice, parent_);
  ProgressAside aside;
  // Cancel, Escape and closing the window all end here. The dialog is still alive after exec(),
  // which is what lets typedText read it.
  if (dlg->exec() != QDialog::Accepted) return std::nullopt;
  return typedText(*dlg);
}

std::unique_ptr<core::Progress> QtInteraction::startProgress(std::string_view title, int bars) {
  auto w = std::make_unique<ProgressWindow>(bars, parent_);
  w->setWindowTitle(qs(title));
  w->show();
  // Lets the strip appear before the caller's loop begins, with input left waiting. The caller
  // must keep the returned object for as long as the loop runs: destroying it removes the strip
  // and enables the owner again.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return w;
}

}  // namespace orvane::platform::widgets
